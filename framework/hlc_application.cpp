// THLCApplication: construction, the one-time start-up, closing, shut-down and the
// exception hook that writes errors.txt.
#include "framework/hlc_application.h"

#include <cstdio>
#include <stdexcept>

#include "framework/hlc_command_line.h"
#include "platform/fake_window.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/ticks.h"

namespace hlc {

THLCApplication* glapp = nullptr;

THLCApplication::THLCApplication(std::unique_ptr<IWindow> window) : window_(std::move(window)) {
    glapp = this;
    wrp("Load Constructor..");
    workdir = CurrentDir();
    wrp("Set Custom Exception Routines..");
    info.frozen = false;
    fratio = 1.0f;
    edrop = false;
    appoptions.folder = workdir + "/data/halcyn";
    exename = FileNameOf(ParamStr(0));
    wrp("Create Menues..");
    createOwnDialogs();
    loadcompletely();
    fillDisplayLists();
    // the normal case: the settings dialog is the active one, and the form has no border
    window_->setTitle(exename);
    wrp("OK..All constructor routines done!");
}

THLCApplication::THLCApplication() : THLCApplication(std::make_unique<FakeWindow>()) {}

THLCApplication::~THLCApplication() {
    // A derived object is gone by now: its handler must not be called any more.
    if (!shutdownDone_) onCommand = nullptr;
    try {
        shutdown();
    } catch (const std::exception& e) {
        bool keep = edrop;
        edrop = true;
        pException(e);
        edrop = keep;
    }
    wrp2(">DESTROY_FULLSCR_FREE");
    fullscr.reset();  // leaves full screen while the window still exists
    window_.reset();
    wrp2(">OK_INHERITED");
    if (glapp == this) glapp = nullptr;
}

void THLCApplication::shutdown() {
    if (shutdownDone_) return;
    shutdownDone_ = true;
    wrp2(">DESTROY_CALLUNIT1");
    command(-5, -5);
    wrp2(">DESTROY_SAVEINC");
    // a program that never had its window leaves the settings of the last run alone
    if (!noWindow_) SaveFrameworkOptions();
    wrp2(">DESTROY_FINALIZE_DIALOGS");
}

void THLCApplication::wrp(const std::string& text) const {
    if (onProgress) onProgress(text);
}

void THLCApplication::wrp2(const std::string& text) const {
    if (onProgress) onProgress(text);
}

void THLCApplication::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        pException(e);
    } catch (...) {
        pException(std::string("Unbekannter Fehler"));
    }
}

int THLCApplication::run() {
    guarded([this] { paintgoon(); });
    // An exception under edrop left the loop: the frames go on.
    while (!closing() && state != 0) guarded([this] {
        while (!closing()) Mainloop(false);
    });
    guarded([this] { finishRun(); });
    return exitCode_;
}

void THLCApplication::paintgoon() {
    if (state != 0) return;
    startup();
    while (!closing()) Mainloop(false);
    finishRun();
}

void THLCApplication::startup() {
    dowait = false;
    // run-time flags are never kept from a previous run
    for (int i = 0; i <= 5; ++i) appoptions.debugswitches[i] = 0;
    appoptions.debugview = 0;
    for (int i = kDbgNoLighting; i <= 17; ++i) appoptions.debugswitches[i] = 0;
    watchdog = -1;

    THLCCommandLine cl = ParseCommandLine(ParamStr(1), ParamStr(2), ParamStr(3));
    if (cl.firststart || markerCaption() == "first") firstStartSequence();
    if (cl.forcewindow) {
        forceWindowMode(ForcedWindowSize(window_->desktopSize().w), cl.loweffects);
        HLCOptionFromDialog(1);
    }

    command(-7, -7);
    if (!depthtoolow) InitWindow(640, 480, false);
    if (noWindow_) return;
    if (depthtoolow) {
        if (depthchanged)
            RelaunchSelf(RelaunchParameters(ParamStr(1), desktopdepth));
        else
            PlainMessageBox(exename, "Fehler: Bitte Desktop Farbtiefe auf mindestens 16 Bit einstellen.");
        state = 3;
        return;
    }
    command(-1, -1);
    // a close asked for during the first start or by the application's start-up stands
    if (closing()) return;
    state = 2;
    windowstart = secondstart = GetTickCount();
    windowframes = 20;
    createMsgBoxButtons();
    RelayoutDialogs(true);
}

void THLCApplication::finishRun() {
    if (exitDone_) return;
    exitDone_ = true;
    if (appoptions.fullscreen) nofu();
    THLCCommandLine cl = ParseCommandLine(ParamStr(1), ParamStr(2), ParamStr(3));
    if (cl.restoredepth != 0) depthx(cl.restoredepth);
    window_->hide();
}

void THLCApplication::closeme() {
    if (!onCanClose || onCanClose()) state = 3;
}

void THLCApplication::closeit() { state = 3; }

void THLCApplication::appendfile(const std::string& filename, const std::string& line) {
    if (!AppendToFile(filename, line + "\r\n")) throw std::runtime_error("Datei nicht schreibbar: " + filename);
}

void THLCApplication::pException(const std::exception& e) { pException(std::string(e.what())); }

void THLCApplication::pException(const std::string& message) {
    // Appending gives the bytes of reading and writing the whole file back; a log that
    // cannot be written must not raise out of the hook.
    if (!AppendToFile(ProgramPath(workdir, "errors.txt"), "\r\n" + message))
        std::fprintf(stderr, "errors.txt not writable: %s\n", message.c_str());
    if (edrop) return;
    PlainMessageBox(exename, message);
    exitCode_ = 1;
    closeit();
}

void THLCApplication::sException(const std::string& text) { pException(std::runtime_error(text)); }

}  // namespace hlc
