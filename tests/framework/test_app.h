// A framework application on the fake window that records the command channel.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/hlc_application.h"
#include "platform/fake_window.h"

namespace hlc {

class RecordingApp : public THLCApplication {
public:
    RecordingApp() : RecordingApp(std::make_unique<FakeWindow>()) {}
    ~RecordingApp() override { shutdown(); }

    FakeWindow& fake() { return *fake_; }
    // (code, param) of every command so far
    std::vector<std::pair<int, int>> commands;
    std::function<void(int, int)> react;  // runs after a command is recorded

    int count(int code) const {
        int n = 0;
        for (auto& c : commands) n += c.first == code;
        return n;
    }
    // State as after the start-up, without opening anything: for frame-loop tests.
    void running(std::int32_t now) {
        state = 2;
        windowstart = secondstart = now;
        windowframes = 0;
    }

private:
    explicit RecordingApp(std::unique_ptr<FakeWindow> w) : THLCApplication(std::move(w)) {
        fake_ = static_cast<FakeWindow*>(&window());
        onCommand = [this](int code, int param) {
            commands.emplace_back(code, param);
            if (react) react(code, param);
        };
    }
    FakeWindow* fake_;
};

}  // namespace hlc
