// Test helpers for the dialog tests: an application with an error dialog.
#pragma once

#include <memory>

#include "framework/hlc_application.h"

namespace hlc::testing {

// The error dialog as the framework builds it, unless the application has one already.
inline void ensureErrorDialog(THLCApplication& app) {
    if (app.diags.exists(app.diError)) return;
    app.diError = app.CreateCustomDialog(100, 200, 600, 190, 1, "Fehler in holdem", 1, 0, "", 1.0);
    app.eErrorText = app.CreateCustomObject(ekLabel, 20, 45, "Unbekannter Fehler", 47, 2, 0.0, 1.0);
    app.bErrorOk = app.CreateCustomObject(ekButton, 240, 140, "!OK", 120, 32, 0.0, 1.0);
}

inline std::unique_ptr<THLCApplication> makeApp() {
    auto app = std::make_unique<THLCApplication>();
    ensureErrorDialog(*app);
    return app;
}

// The text the error dialog shows now.
inline std::string errorText(const THLCApplication& app) {
    return app.ReadCaption(app.diError, app.eErrorText);
}

}  // namespace hlc::testing
