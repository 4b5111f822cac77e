// An engine host that records the message boxes' texts and titles and answers each with a
// set answer; installed while it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_host.h"

namespace hlc {

struct RecordingHost : TEngineHost {
    TEngineHost* before = &engineHost();
    std::vector<std::string> titles, texts;
    int answer;
    explicit RecordingHost(int answer = kAnswerYes) : answer(answer) { setEngineHost(this); }
    ~RecordingHost() override { setEngineHost(before); }
    int msgbox(std::string_view text, std::string_view title, int) override {
        texts.emplace_back(text);
        titles.emplace_back(title);
        return answer;
    }
    void exceptme(std::string_view) override {}
};

}  // namespace hlc
