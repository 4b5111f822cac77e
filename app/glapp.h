// Tglapp: the game's main window on the framework's application object. Creation and the
// start-up and shut-down commands are in glapp.cpp, the command dispatcher with keys and
// table clicks in dispatcher.cpp, the per-frame game driver in game_driver.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/game_state.h"
#include "framework/hlc_application.h"

namespace hlc {

class TShellServices;
class TTableService;
class TableService;

// The application's title, also the window caption.
inline constexpr const char* kAppTitle = "Morvandeck 3D";
// The Shift value of the framework's own calls of the command hook; a real wheel event
// never carries it.
inline constexpr int kCommandShift = 56;
// The credits logo's page when the settings name none.
inline constexpr const char* kDefaultHomePage = "https://example.org/";

// A long-lived object of a later part of the game: `make` runs at its fixed place in
// FormCreate, `release` at its fixed place in the shut-down (-5). A place whose part is
// not built yet is empty and does nothing.
struct TObjectPlace {
    std::function<void()> make;
    std::function<void()> release;
    void doMake() const {
        if (make) make();
    }
    void doRelease() const {
        if (release) release();
    }
};

// The places in creation order.
struct TShellObjects {
    TObjectPlace hc, ihc;     // help viewer and in-game rule help containers
    TObjectPlace k12;         // meld container, with the card table's service
    TObjectPlace scode;       // speech phrase tables
    TObjectPlace snd;         // sound container (effects, speech, music)
    TObjectPlace pokc;        // self-play counter with the rank weights
    TObjectPlace pfp;         // LoadPreflopTable (make only)
    TObjectPlace poksim;      // tournament simulator with its statistics file
    TObjectPlace netz1, netz2;
    TObjectPlace httpserver;  // the lobby client; made when a network game is first chosen
    TObjectPlace clusterer;   // the case base, written back when it is released
    std::function<bool()> httpserverExists;  // the lobby object is made
    std::function<void()> stopMusic;         // -5: the music player is stopped and closed
    std::function<void()> lobbyleave;        // -5: leave the Internet lobby
    std::function<void()> innerhelp;         // the help panel for the current situation
    std::function<void()> devhost;           // the developer's second host on netz2 (slot 1)
    std::function<bool(int d, int e)> lobbyClick;  // the lobby dialog's clicks; true when taken
    std::function<void()> lobbyTick;               // the lobby's periodic step
    std::function<bool(int d, int e)> netClick;    // the network dialogs' clicks; true when taken
    // "Netzwerkspiel" or "Internetspiel" chosen in the "Neues Spiel" menu (its flags set)
    std::function<void(bool internet)> netGame;
};

class Tglapp : public THLCApplication {
public:
    explicit Tglapp(std::unique_ptr<IWindow> window);
    ~Tglapp() override;

    // ---- creation, start-up and shut-down (glapp.cpp)
    // The creation handler: runs after the constructor, before the first paint.
    void FormCreate();
    // The framework's command hook (the form's mouse-wheel-down handler): code and
    // parameter of a command or a click, shift kCommandShift for the framework's calls.
    void FormMouseWheelDown(int shift, int code, int param);
    // onCanClose: false while the network game is not left or the lobby connection is
    // being made (close_query.cpp).
    bool ccapp();
    void firstStartName();          // -17
    void initPanelStep();           // -17: one more dot on the initialisation panel
    void benchFrame(int kind);      // -15
    void startupCommand();          // -1
    void relayoutCommand();         // -22
    void shutdownCommand();         // -5
    void loadProgramTextures();     // -4
    // Builds every menu, dialog and panel (diagcreate.cpp).
    void diagcreate();
    // ---- seat rows and element switching (seat_rows.cpp)
    // Enables the seat rows of the game kind (none while a game runs or is held) and hides
    // seat 1's strength and voice.
    void SetSpielerMen();
    // Enables or disables a dialog's elements but its "Zurück", its note (shown while
    // locked) and the single-game set-up's rules.
    void endis(int dialog, bool enable);
    // Shows or hides the seat rows from seat 2 on; the header "Name" always shows.
    void spielermenue(bool show);
    // ---- environment and display settings (environment.cpp)
    // Applies the display dialog (and the set-up dialogs' seats unless keepSeats) to
    // envparam and the game state; reloads the card textures on reload or a new face
    // style, the environment on reload or a new environment.
    void loadenv(bool reload, bool keepSeats);
    // param.txt of envparam.envFolder into envparam; a missing or broken file is told in
    // the plain message box and changes nothing.
    void ReadEnvParams();
    // cardSizeStep 3 and the game state's card size (0.95 in poker).
    void setksize();
    // A click in the display dialog: the card back, the view mode and the poker options.
    void anzactualize(int element);
    // ---- card and chip textures (card_textures.cpp)
    void kbladen();
    void lkb(bool onlyJackQueen);
    void qjladen();
    void pk_loadchips();
    void pk_loadchips2();
    // workdir/data/bilder/<texture detail>
    std::string pictureFolder() const;
    void showinnerhelp();
    // ---- help viewer (help_viewer.cpp)
    // The poker-term filter in the chosen language.
    std::string filtertext(const std::string& text);
    // Loads the poker help into hc, fills the contents page and shows it.
    void buildhelp();
    // Lays out one chapter in the help dialog's text list, with the search word marked.
    void writehelptext(const std::string& section, const std::string& title, const std::string& text,
                       const std::string& word);
    // After a language change: the in-game help again, the seat labels through the filter.
    void bildrebuild();
    // ---- high-score list, save and load lists (game_lists.cpp)
    void buildhighscore(int mode, int list);
    void showladen();
    void showspeichern();
    void dotestsave(bool showMessage);
    // The clicks of the help, high-score, save and load dialogs and the help panel.
    bool listClick(int d, int e);
    std::int32_t hslist = 0;  // the high-score list shown, kept for the run
    // The high-score file into cg, and back.
    void loadsettz();
    void savesettz();
    void mouseover(int dialog, int element) { (void)dialog, (void)element; }
    void mouseout(int dialog, int element) { (void)dialog, (void)element; }

    // ---- clicks of the menus, the set-up and the settings (menu_clicks.cpp)
    // Mode 1 opens the game kind's rules dialog (for poker the single-game set-up, its
    // lists refreshed first), mode 2 the tournament set-up; other modes do nothing.
    void start_regelmenue(int mode);
    // Mode 1 or 3 starts a game of the kind from its rules dialog, mode 2 a tournament
    // from its set-up; other modes do nothing.
    void start_neuesspiel(int mode);
    // Opens the maker's home page (the "HomePage" setting, http or https only); in full
    // screen the window closes first, which ends the program.
    void openHomePage();
    std::string homepage;

    // ---- dispatcher (dispatcher.cpp)
    void tableClick();
    void keyCommand(int key);
    // The debug mode's keys 187 (restart the game) and 191 (test save).
    void debugRestart();
    void debugTestSave();

    // ---- developer tools (dev_tools.cpp)
    // The developer panels' lines, rewritten in every game pass; the case-base panel shows
    // while the developer-panel option is on.
    void developerTexts();
    // The clicks of the info panel (buttons 6..19) and of the case-base panel.
    bool devPanelClick(int d, int e);
    void infoPanelClick(int e);
    void clusterPanelClick(int e);
    // The fixed test deal: five board cards and seat 1's two.
    void dothebug();
    // The developer-panel option is the framework's show-FPS switch, which also shows the
    // frame-rate caption.
    bool devpanel() const { return appoptions.showFps(); }

    // ---- the log panel Panel4 (log_panel.cpp)
    // Shows the panel (the chat command's).
    void showLogPanel();
    // Its buttons: "CreateHost", "X", "ShowIp", "_", "COPY2Clpbrd", "Get_Ip", "mass".
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    bool logPanelClick(int d, int e);
    // While the panel is open, its list follows the transports' log.
    void logPanelPass();
    // The whole log, one line after the other.
    std::string logText();

    // ---- per-frame driver (game_driver.cpp)
    void main(bool modal);
    void carddone(int fromStack, int toStack, int fromIndex, int toIndex, int kind);
    // The mouse key of a window point: both halved coordinates, without overlap.
    static std::int32_t MouseKey(int x, int y);
    // Passes between picks by frames per second: 4 above 105, 3 above 65, 2 above 45, else 1.
    static int PickInterval(double fps);
    // The effect mode of paintframe: 4 reflection and shadows, 3 reflection, 2 shadows, 0.
    static int EffectMode(bool reflection, bool shadows);

    // ---- state
    TShellObjects objects;
    std::string username;     // read from the registry during a first start
    bool userfemale = false;
    std::string panini = "Initialisieren";  // caption of the initialisation panel
    bool paniniShown = false;
    std::int32_t lastclicktick = 0;
    std::string typedkeys;    // the last keys, one character each, at most 33
    std::string accesscode;   // typed, it toggles the debug mode
    bool modalpass = false;
    // The game's debug flags that the debug-mode keys switch.
    bool selfplay = false;
    bool fastsim = false;
    // The game state is the shell's own (made in FormCreate, freed in -5).
    bool ownsGameState() const { return cgOwned_ != nullptr; }

    // what the log panel's list shows: the log's line count and last line when filled
    int memoLines = -1;
    std::string memoLast;

    int faultAfter = 0;  // HOLDEM_TEST_FAULT: a range error from this paint pass on
    int paints = 0;      // -2 seen

private:
    void developerPanels();
    // The clicks by dialog; each answers whether the dialog was its own.
    bool menuClick(int d, int e);
    bool gameClick(int d, int e);
    void actionClick(int e);
    void gameMenuButton();
    void gameMenuClick(int e);
    void resultTableClick(int e);
    void handResultClick();
    void windowButtons();
    void handBackMoves();
    void pickStep();
    std::unique_ptr<TCG> cgOwned_;
    TCG* cgBefore_ = nullptr;
    const THLCOptions* chipOptionsBefore_ = nullptr;
    std::unique_ptr<TShellServices> services_;
    // the card table's service, which owns the meld container k12
    std::unique_ptr<TTableService> table_;
    TableService* tableBefore_ = nullptr;
};

}  // namespace hlc
