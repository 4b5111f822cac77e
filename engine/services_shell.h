// What the game state and the poker rules read and call of the application shell:
// its globals, the environment settings, sound and speech, help and the tutorial, with
// offline (null) implementations that the shell replaces.
#pragma once

#include <cstdint>
#include <string>

#include "engine/service_slot.h"
#include "platform/checked_array.h"

namespace hlc {

// The environment and display settings, filled by the shell's settings dialogs.
// Only the string needs releasing; the rest starts zeroed.
struct TEnvParam {
    std::int32_t faceStyle = 0;      // card-picture set: 1 French, 2 English faces
    std::int32_t rundTens = 0;
    std::int32_t backStyle = 0;      // card back (deck style) 1..3
    std::int32_t cardSizeStep = 0;
    float tableScale = 0.0f;         // 1.0, 0.9 with 8 seats; 0.96 and 0.865 on the cent table
    std::int32_t animSpeed = 0;      // animation speed 1..6
    std::int32_t displayTime = 0;    // game speed 1 (slowest) .. 6 (fastest)
    std::int32_t dealMode = 0;       // 1 all hole cards and the buy-in in one step
    std::int32_t optionOne = 0;
    std::int32_t speechMode = 0;     // 1 off, 2 comments only, 3 actions as well
    std::int32_t commentFreq = 0;
    std::int32_t pauseShort = 0;     // step delay of the game speed, ms
    std::int32_t moveSpeed = 0;      // chip and card flight speed
    std::int32_t pauseLong = 0;      // speech-bubble time, ms
    std::int32_t stepDelay = 0;      // current step delay, set from pauseShort before every step
    std::int32_t environment = 0;
    std::int32_t viewMode = 0;
    std::int32_t tableModel = 0;     // poker tables 3..6
    std::int32_t reflection = 0;
    std::int32_t ref_weg = 0;
    std::int32_t tbreite = 0;
    std::int32_t thoehe = 0;
    std::int32_t kbreite = 0;
    std::int32_t bbreite = 0;
    std::int32_t bhoehe = 0;
    std::int32_t wbreite = 0;
    std::int32_t whoehe = 0;
    std::int32_t wlight = 0;
    std::int32_t blight = 0;
    std::int32_t gray = 0;
    std::int32_t transparenz = 0;
    std::string envFolder;
    std::uint8_t helpAuto = 0;       // show the help chapter in the panel
    std::uint8_t tableReflection = 0;
    std::int32_t displayChoice = 0;  // copied into DisplayOption
    std::int32_t cardSizeChoice = 0; // 1 = small cards
};

// Step delay in ms by game speed 1..6.
inline constexpr std::int32_t kPauseShortBySpeed[7] = {0, 900, 600, 450, 250, 140, 20};

extern TEnvParam envparam;

// The report of one finished hand.
struct TGameResult {
    std::uint8_t kind = 0;           // 0 a hand report
    std::int32_t winner = 0;         // highest-numbered seat with Winner set
    std::int32_t unused1 = 0;
    std::int32_t unused2 = 0;
    std::int32_t unused3 = 0;
    TArray1<std::int32_t, 8> net{};  // AmountWon - SetSum per seat
    std::int32_t unused4 = 0;
    std::string winnerText;          // the winning seat's StatusLine
    std::string text2;
};

// Globals of the shell.
extern std::int32_t anzspieler;          // seats 2..8
extern std::int32_t spielstatus;         // 0 no game, 1 running, 2 ended
extern std::int32_t GamePanelFlag;
extern std::int32_t HighscorePosition;
extern std::int32_t HighscoreShownClass; // 1..3
extern TGameResult LastGameResult;
extern bool ResultBoxShown;

// Rank names by card value 1..14 (index 0 and 15..20 empty), Windows-1252:
// [1] German, [2] German with the other deck's "Unter"/"Ober", [3] German plurals,
// [4] English.
using TRankNameTable = TArray<std::string, 0, 20>;
extern TArray1<TRankNameTable, 4> RankNames;
void FillRankNames();

// Ids of the shell's dialogs, stored when it builds them (0 before).
extern std::int32_t diIngame;
extern std::int32_t diIPanel;
extern std::int32_t diSpielliste;
extern std::int32_t diSpielergebnis;
extern std::int32_t diHelpPanel;
extern std::int32_t diTutorialPanel;
extern std::int32_t diChatPanel;
extern std::int32_t diButtonPanel;

// The card-input state of the table: asEingabe while a card pick is awaited, asAnimation
// while the picked card's move runs.
constexpr std::uint8_t asNone = 0, asEingabe = 1, asAnimation = 2;
extern std::uint8_t aStatus;
// The label mode of the network game's seat plates, 0..3.
extern std::int32_t netlabelmode;
// Set in a network game while the next hand waits for the other copies.
extern bool nexthandwait;
// Elements of diIPanel that carry per-seat state to the 3D table; 0 (no element, read as
// hidden) until the shell builds the panel.
extern TArray<std::int32_t, 0, 26> elSeatFade;
extern TArray<std::int32_t, 0, 10> elSeatPlate;
extern TArray<std::int32_t, 0, 10> elSeatAvatar;
extern TArray<std::int32_t, 0, 10> elSeatBubble;
// The extra deck element that keyboard control focuses in place of the mouse.
extern std::int32_t elIPanelStapel;

// Sound effects, speech queue and speech bubbles (TSoundContainer and Say).
// Offline there is no sound: nothing plays and speech is never busy.
class SoundService {
public:
    virtual ~SoundService() = default;
    // Effect code 1..44, placed on the table by card cardIndex of stack `stack` (volume
    // and pan follow its pose); a stack or card index below 1 plays at full level, centred.
    virtual void PlayEffect(int code, int stack, int cardIndex) {
        (void)code, (void)stack, (void)cardIndex;
    }
    // Appends to the queue of at most 5 phrases; the text is taken (and emptied when
    // seat is not -1) so only the first queued sound carries the bubble text.
    virtual void QueueSpeech(const std::string& file, std::string& text, int seat, int kind) {
        (void)file, (void)text, (void)seat, (void)kind;
    }
    // Seat 0: starts the next queued phrase and answers 3 while speech is busy, else 0.
    // A bubble slot: 3 while that slot's phrase still plays.
    virtual std::uint8_t PumpSpeech(int seat) { (void)seat; return 0; }
    virtual void SelectMusic(bool reload) { (void)reload; }
    // A remark of the seat by chance: kind 0 a mood between base and upper, 3 the phrase
    // upper; weight 0..100 (100 the likeliest). True when something was spoken.
    virtual bool PlayEmotion(int seat, int kind, int weight, int upper, int base) {
        (void)seat, (void)kind, (void)weight, (void)upper, (void)base;
        return false;
    }
    // Speaks the text for the seat and shows it in its speech bubble.
    virtual void Say(const std::string& text, int seat, int code, int keep) {
        (void)text, (void)seat, (void)code, (void)keep;
    }
};

// The in-game help container (ihc).
class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void Load(const std::string& name) { (void)name; }
    // Whether the chapter with this number exists.
    virtual bool HasChapter(int number) { (void)number; return false; }
};

// The shell's entry points the engine calls.
class ShellService {
public:
    virtual ~ShellService() = default;
    // The tutorial's per-frame check: may the hand flow go on?
    virtual bool tutcheckstep() { return true; }
    virtual void tutfixsettings() {}
    // Card size by game kind; offline the engine's reset sets the poker value itself.
    virtual void setksize() {}
    // Texture reloads.
    virtual void qjladen() {}
    virtual void kbladen() {}
    virtual void lkb(bool flag) { (void)flag; }
    virtual void pk_loadchips() {}
    // Applies the settings dialogs to the environment settings and the game state.
    virtual void loadenv() {}
    // Writes the high-score file.
    virtual void savesettz() {}
    // The text of the save dialog's name field (offline there is no dialog: empty).
    virtual std::string saveNameText() { return {}; }
    // Help panel: show the current chapter, or hide the panel and set the
    // title-bar "?" button; clearText empties the panel.
    virtual void showinnerhelp() {}
    virtual void HideHelpPanel(bool clearText) { (void)clearText; }
    virtual void ShowHelpButton(bool show) { (void)show; }
    // Debug switch n of the framework options (4: the computer plays seat 1 on a time-out).
    virtual bool debugSwitch(int n) { (void)n; return false; }
    // The self-play debug switch: the computer plays every seat.
    virtual bool selfPlay() { return false; }
    // The fast-simulation debug switch: self-play at 100 game ticks per frame.
    virtual bool fastSimulation() { return false; }
    // The frame loop skips its dialog drawing and buffer swap once (kflag).
    virtual void skipFramePaint() {}
    // The framework's frozen flag (a debug pause).
    virtual bool frozen() { return false; }
    // The computer level 1..3 chosen for a seat in the set-up dialog; 0 keeps the record's.
    virtual int chosenLevel(int seat, bool tournament) { (void)seat, (void)tournament; return 0; }
};

inline SoundService& snd() { return Service<SoundService>::get(); }
inline HelpService& ihc() { return Service<HelpService>::get(); }
inline ShellService& shell() { return Service<ShellService>::get(); }

inline void Say(const std::string& text, int seat, int code, int keep) {
    snd().Say(text, seat, code, keep);
}
inline bool tutcheckstep() { return shell().tutcheckstep(); }

}  // namespace hlc

namespace hlc {

// The framework's dialog calls the engine makes on the shell's dialogs. Offline there
// are no dialogs; the shell forwards these to the application object.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void SetVisible(int dialog, int element, bool flag) { (void)dialog, (void)element, (void)flag; }
    // Shows or hides an element, or (element 0) a dialog, at once without a fade.
    virtual void SetVisibleAbsolute(int dialog, int element, bool flag) {
        (void)dialog, (void)element, (void)flag;
    }
    virtual void SetEnabled(int dialog, int element, bool flag) { (void)dialog, (void)element, (void)flag; }
    virtual void SetCaption(int dialog, int element, const std::string& text) {
        (void)dialog, (void)element, (void)text;
    }
    virtual void ShowDialog(int dialog) { (void)dialog; }
    virtual void HideDialog(int dialog) { (void)dialog; }
    // Number of elements of a dialog (0 offline).
    virtual int ElementCount(int dialog) { (void)dialog; return 0; }
};

inline DialogService& dialogs() { return Service<DialogService>::get(); }

}  // namespace hlc
