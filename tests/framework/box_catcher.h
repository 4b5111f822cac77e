// Catches the plain message boxes ("title|text") while it exists.
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"

namespace hlc {

struct BoxCatcher {
    std::vector<std::string> boxes;
    BoxCatcher() {
        SetMessageBoxSink([this](const std::string& t, const std::string& m) { boxes.push_back(t + "|" + m); });
    }
    ~BoxCatcher() { SetMessageBoxSink(nullptr); }
    BoxCatcher(const BoxCatcher&) = delete;
    BoxCatcher& operator=(const BoxCatcher&) = delete;
};

}  // namespace hlc
