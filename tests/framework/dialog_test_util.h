// Test helpers for the dialog tests: an application with the framework's own dialogs,
// constructed in a program folder of its own so that no option file carries over.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/hlc_application.h"

namespace hlc::testing {

// The message box's buttons come at the end of the start-up, which tests do not run.
inline void ensureOwnDialogs(THLCApplication& app) {
    if (!app.diags.exists(app.appoptions.di_hlcgrafik)) app.createOwnDialogs();
    if (app.bMsgBox == 0) app.createMsgBoxButtons();
}

inline void ensureErrorDialog(THLCApplication& app) { ensureOwnDialogs(app); }

inline std::unique_ptr<THLCApplication> makeApp() {
    namespace fs = std::filesystem;
    static int n = 0;
    const fs::path home = fs::current_path() / ("app" + std::to_string(++n));
    fs::remove_all(home);
    fs::create_directories(home / "data" / "settings");
    const fs::path old = fs::current_path();
    fs::current_path(home);
    auto app = std::make_unique<THLCApplication>();
    fs::current_path(old);
    ensureOwnDialogs(*app);
    return app;
}

// The text the error dialog shows now.
inline std::string errorText(const THLCApplication& app) {
    return app.ReadCaption(app.diError, app.eErrorText);
}

}  // namespace hlc::testing
