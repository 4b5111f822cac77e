// The engine's services on the real application: its dialog calls go to glapp, its
// message box and error dialog to the framework, its shell entries to the main window.
// Installed by FormCreate, removed at the shut-down.
#pragma once

#include <memory>

namespace hlc {

class Tglapp;

class TShellServices {
public:
    explicit TShellServices(Tglapp& app);
    ~TShellServices();
    TShellServices(const TShellServices&) = delete;
    TShellServices& operator=(const TShellServices&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hlc
