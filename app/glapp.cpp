// The main window's creation with its long-lived objects, and the start-up and shut-down
// commands of the framework: first start (-17, -18, -15), program textures (-4), start-up
// (-1), re-layout (-22) and shut-down (-5).
#include "app/glapp.h"

#include <algorithm>
#include <cstdlib>

#include "app/dialog_globals.h"
#include "app/environment.h"
#include "app/help_container.h"
#include "app/names.h"
#include "players/player_names.h"
#include "app/shell_ids.h"
#include "app/shell_services.h"
#include "app/sound_shell.h"
#include "app/speech_shell.h"
#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/game_panel.h"
#include "engine/highscores.h"
#include "engine/panel_access.h"
#include "engine/poker_options.h"
#include "engine/pots.h"
#include "engine/services_shell.h"
#include "engine/services_table.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "players/case_base.h"
#include "players/computer_player.h"
#include "players/poker_counter.h"
#include "players/poker_simulator.h"
#include "players/preflop_table.h"
#include "table/table_service.h"
#include "table/chip_layer.h"
#include "table/scene_frame.h"
#include "table/title_cards.h"

namespace hlc {

// Sets up the game's window object and takes it down again. The constructor registers how the
// long-lived objects are made and released; FormCreate then creates the game state, runs the make
// steps in a fixed order and reads the registry settings. startupCommand builds the dialogs, loads
// settings and environment, and enters a known user name in the set-up dialogs. shutdownCommand
// saves first and releases afterwards. cg, chipOptions and the installed table service are
// globals, so the value each had before is kept and put back.
TShellIds shellIds;

Tglapp::Tglapp(std::unique_ptr<IWindow> window) : THLCApplication(std::move(window)) {
    onCommand = [this](int code, int param) { FormMouseWheelDown(kCommandShift, code, param); };
    // for the end-to-end test of the exception hook only
    if (const char* f = std::getenv("HOLDEM_TEST_FAULT")) faultAfter = std::atoi(f);
    PlaceSpeechReader(objects);
    PlaceSoundContainer(objects);
    PlaceHelpContainers(*this, objects);
    objects.k12.make = [this] {
        table_ = std::make_unique<TTableService>();
        tableBefore_ = Service<TableService>::install(table_.get());
    };
    objects.k12.release = [this] {
        // The earlier service goes back in before the object is destroyed, so the global never
        // points at a dead one.
        Service<TableService>::install(tableBefore_);
        table_.reset();
    };
    // the computer players' object comes and goes with the counter whose weights it reads
    objects.pokc.make = [] {
        CreateComputerPlayer();
        CreatePokerCounter();
    };
    objects.pokc.release = [] {
        // Freed in the reverse order of creation, so the computer players' object outlives the
        // counter at both ends.
        FreePokerCounter();
        FreeComputerPlayer();
    };
    objects.pfp.make = [this] { LoadPreflopTable(workdir); };
    objects.poksim.make = [this] { CreatePokerSimulator(ProgramPath(workdir, "data/sim.txt")); };
    objects.poksim.release = [] { FreePokerSimulator(); };
    objects.clusterer.make = [this] { CreateClusterer(ProgramPath(workdir, "data/brain.txt"), true); };
    objects.clusterer.release = [] { FreeClusterer(); };
}

Tglapp::~Tglapp() {
    shutdown();
    services_.reset();
    // Restored only while it still points at this window's options; a value set by others in the
    // meantime is left alone.
    if (chipOptions == &appoptions) chipOptions = chipOptionsBefore_;
    // The release resets table_ itself, so this runs only when the shut-down has not already
    // released k12.
    if (table_) objects.k12.doRelease();
    ClearDialogGlobals();
}

void Tglapp::FormCreate() {
    beta = false;
    full = false;
    kbcboth = true;

    // the game state: zero-filled, poker
    cgBefore_ = cg;
    cgOwned_ = std::make_unique<TCG>();
    ClearGameState(*cgOwned_);
    // From here until shutdownCommand the global cg points into cgOwned_, which belongs to this
    // object.
    cg = cgOwned_.get();
    services_ = std::make_unique<TShellServices>(*this);
    chipOptionsBefore_ = chipOptions;
    chipOptions = &appoptions;

    objects.hc.doMake();
    objects.ihc.doMake();
    objects.k12.doMake();
    objects.scode.doMake();
    objects.snd.doMake();
    animhandler.Reset();
    objects.pokc.doMake();
    objects.pfp.doMake();
    objects.poksim.doMake();
    objects.netz1.doMake();
    objects.netz2.doMake();
    // A handler set before creation is kept; ccapp is only the default.
    if (!onCanClose) onCanClose = [this] { return ccapp(); };
    objects.clusterer.doMake();

    username.clear();
    netlabelmode = 0;
    FillNameTables();
    // Both settings fall back to a built-in value when the entry comes back empty.
    accesscode = ReadRegistryValue("AccessCode", ProgramPath(workdir, "data/settings/registry.txt"));
    if (accesscode.empty()) accesscode = "KLOMP";
    homepage = ReadRegistryValue("HomePage", ProgramPath(workdir, "data/settings/registry.txt"));
    if (homepage.empty()) homepage = kDefaultHomePage;
}

// Tries the user name first and the computer name second. If both are empty, username is left
// alone and userfemale stays false; the panel still moves on one step.
void Tglapp::firstStartName() {
    userfemale = false;
    std::string name = RegistryUserName("Username", workdir);
    if (name.empty()) name = RegistryUserName("Computername", workdir);
    if (!name.empty()) {
        username = name;
        userfemale = GuessFemale(name, workdir);
    }
    initPanelStep();
}

void Tglapp::initPanelStep() {
    // the plain panel of the other system is the window's caption here
    panini += ".";
    paniniShown = true;
    window().setTitle(panini);
}

// Kinds 1 and 2 paint one frame each, without effects and with reflection plus shadows. Kind 3
// alternates the two for ten frames, and other kinds paint nothing.
void Tglapp::benchFrame(int kind) {
    switch (kind) {
        case 1: paintframe(0, true); break;
        case 2: paintframe(4, true); break;
        case 3:
            for (int i = 0; i < 5; ++i) {
                paintframe(4, true);
                paintframe(0, true);
            }
            break;
        default: break;
    }
}

void Tglapp::loadProgramTextures() {
    wrp2("Texture load callback started..OK");
    wrp2("Loadenv proc..");
    loadenv(true, true);
    wrp2("OK");
}

void Tglapp::startupCommand() {
    window().setTitle(kAppTitle);
    SetiCaption("Objekte erstellen..");
    SetPos(20, true);
    wrp("Diagcreate proc..");
    diagcreate();
    wrp("OK");
    loadsettz();
    SetiCaption("Einstellungen laden..");
    SetPos(22, true);
    wrp("Loadall proc..");
    loadall();
    ClampChooserEntries(*this);
    wrp("OK");
    wrp("Loadenv proc..");
    // loadenv takes its values from the display dialog, so the dialogs must be built and the
    // stored settings loaded before this call. The second argument keeps it from applying the
    // seats of the set-up dialogs.
    loadenv(true, true);
    ApplyPokerOptions();
    wrp("OK");
    wrp("Initk proc..");
    initflycards();
    setksize();
    wrp("OK..All Load Procs Done!");
    snd().SelectMusic(false);

    // With an empty name the whole block is skipped, and the name, gender and voice choices stay
    // as the steps above left them.
    if (!username.empty()) {
        const TShellIds& ids = shellIds;
        auto caption = [this](int d, int e) {
            if (panel::element(d, e)) SetCaption(d, e, username);
        };
        caption(ids.diNeuesEinzelspiel, ids.elSetupName);
        caption(ids.diNeuesTurnier, ids.elTurnierName);
        caption(ids.diNetzwerkspiel, ids.elNetzName);
        // The choosers count from 1: female is entry 1, male entry 2.
        const int gender = userfemale ? 1 : 2;
        panel::setChoice(ids.diNeuesEinzelspiel, ids.elSetupGeschlecht, gender);
        panel::setChoice(ids.diNeuesTurnier, ids.elTurnierGeschlecht, gender);
        panel::setChoice(ids.diNetzwerkspiel, ids.elNetzGeschlecht, gender);
        panel::setChoice(ids.diNetzwerkspielEinleiten, ids.elEinleitenGeschlecht, gender);
        const int voice = userfemale ? 1 : 4;
        panel::setChoice(ids.diSpieler, ids.elSpielerStimme[1], voice);
        // Seat 1's voice is held twice, in the dialog's chooser and in the game state, so both get
        // the same value: 1 for female, 4 otherwise.
        gs().Voices[1] = voice;
    }
    wrp("...");
    wrp("...GAMEPLAY...");
    wrp("...");
}

void Tglapp::relayoutCommand() {
    if (panel::visible(diSpielliste)) LayoutResultDialog();
    ApplyPokerOptions();
    if (diHilfe != 0 && active == diHilfe && panel::element(diHilfe, elHilfeContent)) {
        // the contents list is built again and its line clicked, so the chapter shows again
        const int line = std::max(1, ReadSelIndex(diHilfe, elHilfeContent));
        if (hc) hc->Contents(*this);
        SetSelIndex(diHilfe, elHilfeContent, line);
        FormMouseWheelDown(kCommandShift, diHilfe, elHilfeContent);
    }
    if (gs().StepState != 1) buildlayout(false);
    // Chip places from the card stacks' poses: the bank from stack 9 and the pot from
    // stack 10, then the seats (stack 0, which the pose of the bank was once taken
    // from, does not exist).
    const auto place = SetChipPlacePose;
    place(kPlaceBank);
    place(kPlacePot);
    // The clamp limits the loop to seats 1 to 8, and a count of 0 or less skips it.
    for (int s = 1; s <= std::clamp(anzspieler, 0, 8); ++s) place(s);
    // Seat 1 is left out, and so is a seat for which ShowHoleCards answers no; their base poses
    // keep their old values. For the others, spieler and spieler2 must receive the same pose.
    for (int s = 2; s <= std::clamp(anzspieler, 0, 8); ++s) {
        if (!ShowHoleCards(s)) continue;
        TPose pose{};
        gethandpos(s, s, pose);
        spieler[s].basePose = pose;
        spieler2[s].basePose = pose;
    }
}

void Tglapp::shutdownCommand() {
    try {
        if (objects.stopMusic) objects.stopMusic();
    } catch (...) {
        // stopping the music must not stop the shut-down
    }
    // The lobby is left before anything is released, while its client still exists. Calling an
    // empty std::function throws, hence the tests before each call.
    if (objects.lobbyleave && objects.httpserverExists && objects.httpserverExists()) objects.lobbyleave();
    wrp2("unit1.onclose(-5).SAVEALL");
    // Both saving steps must come before the releases: savesettz reads the scores through cg and
    // does nothing once cgOwned_ is gone.
    saveall();
    wrp2("OK");
    wrp2("unit1.onclose(-5).SAVESETTZ");
    savesettz();
    wrp2("OK");
    wrp2("unit1.onclose(-5).K12_FREE");
    objects.k12.doRelease();
    wrp2("OK");
    wrp2("unit1.onclose(-5).HC_FREE,IHC_FREE");
    objects.hc.doRelease();
    objects.ihc.doRelease();
    wrp2("OK");
    wrp2("unit1.onclose(-5).CG_FREE");
    // cg is turned back before the state is freed, so it never points at freed memory. On a
    // repeated shut-down cgOwned_ is empty and cg stays untouched.
    if (cgOwned_) cg = cgBefore_;
    cgOwned_.reset();
    wrp2("OK");
    wrp2("unit1.onclose(-5).SNDFREE");
    objects.snd.doRelease();
    wrp2("OK");
    wrp2("unit1.onclose(-5).SCODEFREE");
    objects.scode.doRelease();
    wrp2("OK");
    wrp2("unit1.onclose(-5).POKC_FREE");
    objects.pokc.doRelease();
    objects.poksim.doRelease();
    objects.netz1.doRelease();
    // The client is made only when a network game is first chosen, so its release depends on
    // whether it exists.
    if (objects.httpserverExists && objects.httpserverExists()) objects.httpserver.doRelease();
    objects.netz2.doRelease();
    wrp2("OK");
    objects.clusterer.doRelease();
}

void Tglapp::loadsettz() {
    // Without a state of its own the window loads nothing, so scores in a state that belongs to
    // others are not overwritten.
    if (cgOwned_) LoadHighscores(*cg, workdir);
}

void Tglapp::savesettz() {
    if (cgOwned_) SaveHighscores(*cg, workdir);
}

// The help panel for the current situation, filled in by the help viewer.
void Tglapp::showinnerhelp() {
    // The place may still be empty, and calling an empty std::function would throw.
    if (objects.innerhelp) objects.innerhelp();
}

}  // namespace hlc
