// The engine's framework interface and its offline implementation.
#include "engine/engine_host.h"

namespace hlc {

namespace {
TOfflineEngineHost offlineHost;
TEngineHost* currentHost = &offlineHost;
}  // namespace

int TOfflineEngineHost::msgbox(std::string_view text, std::string_view title, int kind) {
    // The text is copied into strings because a string_view may not outlive the call. A Yes/No box
    // answers with question, every other kind with answer.
    boxes.push_back({std::string(text), std::string(title), kind});
    return kind == kBoxYesNo ? question : answer;
}

void TOfflineEngineHost::exceptme(std::string_view text) { errors.emplace_back(text); }

TEngineHost& engineHost() { return *currentHost; }

// Null selects the built-in host, so engineHost() can dereference without a check.
void setEngineHost(TEngineHost* host) { currentHost = host ? host : &offlineHost; }

TOfflineEngineHost& offlineEngineHost() { return offlineHost; }

void ShowMessage(std::string_view text) { engineHost().msgbox(text, "", kBoxOk); }

}  // namespace hlc
