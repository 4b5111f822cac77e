// DialogService, the engine host and ShellService on the main window.
#include "app/shell_services.h"

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "app/help_viewer.h"
#include "app/shell_ids.h"
#include "app/tutorial.h"
#include "engine/engine_host.h"
#include "engine/panel_access.h"
#include "engine/services_shell.h"

namespace hlc {

namespace {

// A dialog call reaches the framework only for a dialog (and element) that was made:
// before the dialog construction every id is 0. Element 0 stands for the dialog itself.
bool made(int dialog, int element) {
    return element == 0 ? panel::dialog(dialog) != nullptr : panel::element(dialog, element) != nullptr;
}
// Refuses element 0, which made would accept as the dialog itself. An element id that has not been
// stored yet is 0, and its call is dropped here even if the dialog exists.
bool madeElement(int dialog, int element) { return element != 0 && made(dialog, element); }

// Calls for a dialog or element that does not exist are dropped silently, so the engine may call
// at any time without checking first.
class ShellDialogs final : public DialogService {
public:
    explicit ShellDialogs(Tglapp& app) : app_(app) {}
    void SetVisible(int d, int e, bool flag) override {
        if (madeElement(d, e)) app_.SetVisible(d, e, flag);
    }
    void SetVisibleAbsolute(int d, int e, bool flag) override {
        // Only this call has a form for the whole dialog: element 0 goes to VsbDialog, with the
        // flag turned into 1 or 0. The other element calls ignore element 0.
        if (e == 0 && made(d, 0))
            app_.VsbDialog(d, flag ? 1 : 0);
        else if (madeElement(d, e))
            app_.SetVisibleAbsolute(d, e, flag);
    }
    void SetEnabled(int d, int e, bool flag) override {
        if (madeElement(d, e)) app_.SetEnabled(d, e, flag);
    }
    void SetCaption(int d, int e, const std::string& text) override {
        if (madeElement(d, e)) app_.SetCaption(d, e, text);
    }
    void ShowDialog(int d) override {
        if (made(d, 0)) app_.ShowDialog(d);
    }
    void HideDialog(int d) override {
        if (made(d, 0)) app_.HideDialog(d);
    }
    // An unmade dialog counts as empty, so a loop from 1 to the count does nothing.
    int ElementCount(int d) override { return made(d, 0) ? app_.dlg(d).count : 0; }

private:
    Tglapp& app_;
};

// The engine passes string views, and each text is copied into a std::string before it goes on to
// the application.
class ShellHost final : public TEngineHost {
public:
    explicit ShellHost(Tglapp& app) : app_(app) {}
    int msgbox(std::string_view text, std::string_view title, int kind) override {
        return app_.msgbox(std::string(text), std::string(title), kind);
    }
    int msgboxAt(std::string_view text, std::string_view title, int kind, std::string_view okcaption,
                 int position, bool nonmodal) override {
        return app_.msgbox(std::string(text), std::string(title), kind, std::string(okcaption), position,
                           nonmodal);
    }
    void exceptme(std::string_view text) override { app_.exceptme(std::string(text)); }
    bool beta() override { return app_.beta; }
    void closeNetworkDialogs() override {
        // Either id may still be 0 or name a dialog that was not made, so each is checked on its
        // own.
        for (int d : {shellIds.diNetzwerkspiel, shellIds.diInternetspiel})
            if (made(d, 0)) app_.HideDialog(d);
    }

private:
    Tglapp& app_;
};

class ShellEntries final : public ShellService {
public:
    explicit ShellEntries(Tglapp& app) : app_(app) {}
    // The hlc:: prefix is needed here and in the similar calls below: inside the class the plain
    // name finds the member, which takes other arguments.
    bool tutcheckstep() override { return hlc::tutcheckstep(app_) != 0; }
    void tutfixsettings() override { hlc::tutfixsettings(app_); }
    void setksize() override { app_.setksize(); }
    void loadenv() override { app_.loadenv(false, true); }
    void kbladen() override { app_.kbladen(); }
    void lkb(bool onlyJackQueen) override { app_.lkb(onlyJackQueen); }
    void qjladen() override { app_.qjladen(); }
    void pk_loadchips() override { app_.pk_loadchips(); }
    void savesettz() override { app_.savesettz(); }
    void showinnerhelp() override { app_.showinnerhelp(); }
    void HideHelpPanel(bool clearText) override { hlc::HideHelpPanel(app_, clearText); }
    void ShowHelpButton(bool show) override {
        const int d = app_.appoptions.diFirstPanel;
        if (made(d, shellIds.elFirstHelp)) app_.SetVisible(d, shellIds.elFirstHelp, show);
    }
    // The range is tested first, so sw sees only 0 to 17. Other numbers read as switched off.
    bool debugSwitch(int n) override { return n >= 0 && n <= 17 && app_.appoptions.sw(n); }
    bool selfPlay() override { return app_.selfplay; }
    bool fastSimulation() override { return app_.fastsim; }
    void skipFramePaint() override { app_.kflag = true; }
    bool frozen() override { return app_.info.frozen; }
    // a seat's strength chooser in a single game, the difficulty of the tournament set-up
    int chosenLevel(int seat, bool tournament) override {
        // 0 means that no usable level was chosen. It stays 0 for a seat outside 1 to 8, and that
        // test also keeps the index into elSpielerStaerke in range.
        int level = 0;
        if (tournament)
            level = panel::choice(diNeuesTurnier, elTurnierSchwierigkeit);
        else if (seat >= 1 && seat <= 8)
            level = panel::choice(diSpieler, elSpielerStaerke[seat]);
        // Any value outside 1 to 3 becomes 0, so a choice of 4 is reported like no choice at all.
        return level >= 1 && level <= 3 ? level : 0;
    }

private:
    Tglapp& app_;
};

}  // namespace

// Member order matters. The scoped services refer to dialogs and entries, so they are declared
// after them; destruction runs in reverse and ends both scopes while the objects still exist.
struct TShellServices::Impl {
    explicit Impl(Tglapp& app) : dialogs(app), host(app), entries(app) {}
    ShellDialogs dialogs;
    ShellHost host;
    ShellEntries entries;
    ScopedService<DialogService> d{dialogs};
    ScopedService<ShellService> s{entries};
};

// The host is registered once Impl is complete. Impl lives on the heap, so the pointer handed over
// stays valid until the destructor.
TShellServices::TShellServices(Tglapp& app) : impl_(std::make_unique<Impl>(app)) { setEngineHost(&impl_->host); }

// The body runs before impl_ is destroyed, so the engine lets go of the host pointer while the
// host still exists. The destructor is defined here because Impl is incomplete in the header.
TShellServices::~TShellServices() { setEngineHost(nullptr); }

}  // namespace hlc
