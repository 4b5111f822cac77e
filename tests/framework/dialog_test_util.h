// Test helpers for the dialog tests: an application with the framework's own dialogs.
#pragma once

#include <memory>

#include "framework/hlc_application.h"

namespace hlc::testing {

// The framework's own dialogs as the constructor builds them, unless it did already.
inline void ensureOwnDialogs(THLCApplication& app) {
    if (app.diags.exists(app.appoptions.di_hlcgrafik)) return;
    app.createOwnDialogs();
    app.createMsgBoxButtons();
}

inline std::unique_ptr<THLCApplication> makeApp() {
    auto app = std::make_unique<THLCApplication>();
    ensureOwnDialogs(*app);
    return app;
}

// The text the error dialog shows now.
inline std::string errorText(const THLCApplication& app) {
    return app.ReadCaption(app.diError, app.eErrorText);
}

}  // namespace hlc::testing
