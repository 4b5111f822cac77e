// The framework calls of the engine (message box, error dialog), behind an interface so
// the engine runs headless; the offline host records what would have been shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hlc {

// Answer codes of the message box.
constexpr int kAnswerOk = 1;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

// Kinds of the message box: 0 or 1 an OK box, 4 a Yes/No question.
constexpr int kBoxOk = 0;
constexpr int kBoxYesNo = 4;

class TEngineHost {
public:
    virtual ~TEngineHost() = default;
    // The modal message box; returns the answer code.
    virtual int msgbox(std::string_view text, std::string_view title, int kind) = 0;
    // The message box with a button caption, a position (1 moved right) and a mode; the
    // plain box where a host has no more.
    virtual int msgboxAt(std::string_view text, std::string_view title, int kind, std::string_view okcaption,
                         int position, bool nonmodal) {
        (void)okcaption, (void)position, (void)nonmodal;
        return msgbox(text, title, kind);
    }
    // The framework's error dialog (a notice, nothing is raised).
    virtual void exceptme(std::string_view text) = 0;
    // The application's beta (debug) mode.
    virtual bool beta() { return false; }
    // Leaving a network game: end the main window's waiting state and hide the network
    // game and lobby dialogs.
    virtual void closeNetworkDialogs() {}
};

// Records every box and answers with a preset code; the default host until the shell
// installs the framework's.
class TOfflineEngineHost : public TEngineHost {
public:
    struct Box {
        std::string text;
        std::string title;
        int kind;
    };
    int msgbox(std::string_view text, std::string_view title, int kind) override;
    void exceptme(std::string_view text) override;

    std::vector<Box> boxes;
    std::vector<std::string> errors;
    bool beta() override { return betaMode; }
    void closeNetworkDialogs() override { ++networkDialogsClosed; }

    int answer = kAnswerOk;     // for an OK box
    int question = kAnswerYes;  // for a Yes/No box
    bool betaMode = false;
    int networkDialogsClosed = 0;
    void reset() { *this = TOfflineEngineHost(); }
};

// The host in use; never null.
TEngineHost& engineHost();
// Installs a host (nullptr restores the offline one); the caller keeps it alive.
void setEngineHost(TEngineHost* host);
// The built-in offline host, for tests to read and clear.
TOfflineEngineHost& offlineEngineHost();

// A plain notice through the message box (the "ACHTUNG! ..." consistency messages).
void ShowMessage(std::string_view text);

}  // namespace hlc
