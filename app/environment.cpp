// loadenv and its parts: the parameter file of an environment, the speed and pause
// tables, the environment textures, the card size and the display dialog's clicks.
#include "app/environment.h"

#include <algorithm>
#include <charconv>

#include "app/card_textures.h"
#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "engine/chips.h"
#include "engine/poker_options.h"
#include "engine/pots.h"
#include "engine/seat_queries.h"
#include "engine/services_ai.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "engine/services_table.h"
#include "engine/panel_access.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"
#include "table/table_layout.h"

namespace hlc {

namespace {

// Turns the settings of the display and game-setup dialogs into the values the table runs on.
// loadenv is the main path: it fills the seats, copies the dialog choices into envparam, derives
// speeds and pauses from the tables below, and reloads card or environment textures when their
// choice changed or a reload is asked for. An environment change reads the parameter file first,
// then the textures, and finally places seats and chips on the new layout. The results live in the
// shared envparam, cg->gs, spieler and ChipPlaces, so later steps depend on what earlier ones
// stored there.
constexpr std::int32_t kMoveSpeed[7] = {0, 5, 10, 16, 22, 28, 44};
// Differs from the normal table at choices 1, 5 and 6. Entry 0 is a filler in all four tables,
// because the lookups reject choices outside 1..6 before indexing.
constexpr std::int32_t kMoveSpeedDebug[7] = {0, 2, 10, 16, 22, 50, 100000};
constexpr std::int32_t kPauseShort[7] = {0, 900, 600, 450, 250, 140, 20};
constexpr std::int32_t kPauseLong[7] = {0, 2800, 1700, 1000, 620, 400, 50};
// poker's "Kurz" lasts longer
constexpr double kPokerShortFactor = 1.45;

// Dereferences cg without a check, so callers, ApplyTutorialTempo included, need an existing game
// state.
bool tutorialRunning() { return cg->gs.ModeFlags[10] != 0; }
// the female flags of seats 1..8 lie before the mode flags
std::uint8_t& femaleFlag(int seat) { return cg->gs.ModeFlags[seat]; }

int chooser(int d, int e) { return panel::choice(d, e); }

// An element that does not exist yields an empty string, and ReadCaption is not called for it.
std::string captionOf(THLCApplication& app, int d, int e) {
    return panel::element(d, e) ? app.ReadCaption(d, e) : std::string();
}

}  // namespace

// Works on exactly two characters after the key: "42" gives 42, " 7" and "+7" give 7, "-7" gives
// -7, while "7 " fails because the number must reach the second character.
bool ReadParamValue(const std::string& text, std::size_t& pos, const char* key, int& value) {
    const std::size_t at = text.find(key, pos);
    if (at == std::string::npos) return false;
    // From here on pos has left the key behind even if the number turns out to be unreadable, so a
    // failed call cannot be repeated from the same pos.
    pos = at + std::char_traits<char>::length(key);
    if (pos + 2 > text.size()) return false;
    // the two characters as a number: digits, or a blank or sign before one digit
    const char* first = text.data() + pos;
    const char* last = first + 2;
    if (*first == ' ') ++first;
    if (first < last && *first == '+') ++first;
    if (first == last) return false;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return false;
    pos += 2;
    return true;
}

std::string ReadEnvParamsFile(const std::string& path, bool withGL) {
    const auto text = ReadTextFile(path);
    if (!text) return W("Die Umgebungsdatei ") + path + W(" fehlt oder ist nicht lesbar.");
    int v[14] = {};
    std::size_t pos = 0;
    // pos carries over from key to key, so each search starts behind the previous value. A key
    // that stands earlier than its predecessor in the list is therefore not found, even though the
    // file contains it.
    for (int k = 0; k < 14; ++k)
        if (!ReadParamValue(*text, pos, kEnvParamKeys[k], v[k]))
            return W("In der Umgebungsdatei ") + path + W(" fehlt \"") + kEnvParamKeys[k] +
                   W("\" mit einer zweistelligen Zahl (die Schlüssel stehen in fester Reihenfolge).");
    // Only reached once all fourteen numbers are in v. Writing to envparam any earlier would leave
    // a mix of old and new values after a bad file.
    TEnvParam& e = envparam;
    // The two digits are separate settings: "rund=23" gives rundTens 2 and tableModel 3, and
    // "rund= 3" gives 0 and 3.
    e.rundTens = v[0] / 10;
    e.tableModel = v[0] % 10;
    SetTableScale();
    e.reflection = v[1];
    e.tbreite = v[2];
    e.thoehe = v[3];
    e.kbreite = v[4];
    e.bbreite = v[5];
    e.bhoehe = v[6];
    e.blight = v[7];
    e.wbreite = v[8];
    e.whoehe = v[9];
    e.wlight = v[10];
    e.gray = v[11];
    e.transparenz = v[12];
    e.ref_weg = v[13];
    // Comes from the environment number, not from the file, so the caller must have set
    // envparam.environment beforehand, as loadenv does.
    e.tableReflection = e.environment != 5 && e.environment != 8;
    if (withGL) setgray(e.gray);
    return {};
}

int MoveSpeedOf(int animSpeed, bool debug, int current) {
    if (animSpeed < 1 || animSpeed > 6) return current;
    return debug ? kMoveSpeedDebug[animSpeed] : kMoveSpeed[animSpeed];
}

void PausesOf(int displayTime, bool debug, bool poker, std::int32_t& pauseShort, std::int32_t& pauseLong) {
    if (displayTime < 1 || displayTime > 6) return;
    pauseShort = kPauseShort[displayTime];
    pauseLong = kPauseLong[displayTime];
    // The debug build of the fastest choice has no pauses at all, where the table would give 20
    // and 50.
    if (debug && displayTime == 6) pauseShort = pauseLong = 0;
    // Choice 4 in poker stretches 620 to 899 for the long pause; the short one is 250 * 1.45 =
    // 362.5 before rounding.
    if (poker && displayTime == 4) {
        pauseShort = RoundInt(pauseShort * kPokerShortFactor);
        pauseLong = RoundInt(pauseLong * kPokerShortFactor);
    }
}

// Overrides the dialog's choices, so loadenv calls it before MoveSpeedOf and PausesOf. Choice 2
// then leads to move speed 10 and pauses of 600 and 1700.
void ApplyTutorialTempo() {
    if (!tutorialRunning()) return;
    envparam.animSpeed = envparam.displayTime = envparam.dealMode = 2;
    cg->gs.rules.Tempo = 1;
}

void LoadEnvTextures(THLCApplication& app, const std::string& folder) {
    // The ids have to be noted before the first load overwrites them; ReleaseDroppedTextures
    // compares against this list at the end.
    const std::vector<std::int32_t> before = SceneTextureIds();
    const auto load = [&](const char* name) { return app.ltexLoad(folder + "/" + name, 0, false); };
    const auto optional = [&](const char* name, std::int32_t keep) {
        return FileExists(folder + "/" + name) ? load(name) : keep;
    };
    app.SetiCaption("Umgebungstexturen laden..");
    app.SetPos(75, true);
    texWandlm = load("wandlm.jpg");
    texBodenlm = load("bodenlm.jpg");
    app.SetPos(80, true);
    texWand = load("wand.jpg");
    texOut = optional("out.jpg", texOut);
    app.SetPos(85, true);
    texBoden = load("boden.jpg");
    app.SetPos(90, true);
    texTisch = load("tisch.jpg");
    texTisch2 = optional("tisch2.jpg", texTisch2);
    texTisch3 = optional("tisch3.jpg", texTisch3);
    app.SetPos(95, true);
    texTischk = optional("tischk.jpg", texTischk);
    // Falls back to texTischk, not to its own old value, and so must come after the line that may
    // just have replaced texTischk.
    texTischk2 = optional("tischk2.jpg", texTischk);
    app.SetPos(100, true);
    texTischlm = load("tischlm.jpg");
    ReleaseDroppedTextures(app, before);
}

// Reads spieler[p].basePose as it stands now, so the stack's pose has to be set before the call.
void SetChipPlacePose(int p) {
    TChipPlatz& pl = ChipPlaces[p];
    pl.seatPose = spieler[p].basePose;
    ChipPose(0, 0, p, pl.placePose, false, 0, true);
    const int style = pl.kind != 0 || IsPokerTableModel() ? 1 : 3;
    for (int t = 0; t <= 6; ++t) ChipPoseByType(style, t, p, pl.stacks[t].basePose, t == 4, 0, true);
}

// ---- Tglapp's parts

std::string Tglapp::pictureFolder() const { return CardPictureFolder(workdir, appoptions.tdetail); }

void Tglapp::ReadEnvParams() {
    const std::string path = ProgramPath(workdir, "data/bilder" + envparam.envFolder + "/param.txt");
    const std::string error = ReadEnvParamsFile(path, window().hasGL());
    // A bad file only produces the message; loading goes on with the parameters envparam already
    // holds.
    if (!error.empty()) PlainMessageBox(kAppTitle, error);
}

void Tglapp::setksize() {
    // Set before the cg check, so the step is valid even without a game state; only CardScale
    // needs one.
    envparam.cardSizeStep = 3;
    if (!cg) return;
    cg->gs.CardScale = isPoker() ? 0.95f : 1.0f;
}

// Applies the back style at once without a full loadenv. Which element was clicked does not
// matter, since the choice is read from the dialog again.
void Tglapp::anzactualize(int element) {
    (void)element;
    envparam.backStyle = chooser(diAnzeige, elAnzRueckseite);
    cardBackCur = BackTextureOf(envparam.backStyle);
    envparam.viewMode = 3;
    ApplyPokerOptions();
}

void Tglapp::loadenv(bool reload, bool keepSeats) {
    if (!cg) return;
    TEnvParam& e = envparam;
    TGameStateData& g = cg->gs;
    const bool network = IsNetworkGame();
    const bool tournament = IsTournament();

    // 1.-3. seats: count, names and voices
    if (network) {
        // The list choice counts from 0: choice 3 means 4 players. The clamp keeps the result
        // within 2..8, so choice 0 also gives 2.
        anzspieler = cg->SeatCount = std::clamp(chooser(diNetzwerkspiel, elNetzSpielerzahl) + 1, 2, 8);
    }
    if (!keepSeats) {
        for (int i = 1; i <= 8; ++i) {
            // In a tournament only seat 1 is filled here; the other seats keep their names, voices
            // and flags.
            if (tournament && i >= 2) continue;
            if (network && netz1().slot_state(netz1().seattoslot(i)) != 0) continue;
            bool female = femaleFlag(i) != 0;
            if (i == 1) {
                female = tournament ? chooser(diNeuesTurnier, elTurnierGeschlecht) == 1
                                    : chooser(diNeuesEinzelspiel, elSetupGeschlecht) == 1;
            } else if (!network) {
                int index = 0;
                // Odd and even seats draw from different index ranges in the tutorial: seat 3
                // starts at 7, seat 2 at 34, each plus a random part. Outside the tutorial the
                // index stays 0.
                if (tutorialRunning()) index = i % 2 == 1 ? 2 * i + 1 + RandomInt(3) : 2 * i + 30 + RandomInt(3);
                const TNameRecord rec = pokersimulator().RandomPlayerName(index);
                g.PlayerNames[i] = rec.name.str();
                female = rec.female != 0;
            }
            // a network game's computer seat keeps its own gender for its voice
            g.Voices[i] = female ? 1 : 4;
            femaleFlag(i) = female ? 1 : 0;
        }
    }
    const std::string own = tournament ? captionOf(*this, diNeuesTurnier, elTurnierName)
                            : network  ? captionOf(*this, diNetzwerkspiel, elNetzName)
                                       : captionOf(*this, diNeuesEinzelspiel, elSetupName);
    // Written even with keepSeats, so a name changed in the dialog still takes effect.
    g.PlayerNames[1] = own;

    // 4.-9. the display dialog
    const int oldEnvironment = e.environment, oldFaceStyle = e.faceStyle;
    setksize();
    e.environment = chooser(diAnzeige, elAnzTisch);
    e.backStyle = chooser(diAnzeige, elAnzRueckseite);
    e.faceStyle = chooser(diAnzeige, elAnzKartenbild);
    // Choice 0 is replaced by 1 in the dialog too, so the display matches the style in use. It
    // happens before the comparison with oldFaceStyle, so 0 does not count as a change when style
    // 1 was already loaded.
    if (e.faceStyle == 0) {
        e.faceStyle = 1;
        panel::setChoice(diAnzeige, elAnzKartenbild, 1);
    }
    bildrebuild();
    e.viewMode = 3;
    e.animSpeed = chooser(diAnzeige, elAnzAnimation);
    e.displayTime = chooser(diAnzeige, elAnzAnzeigedauer);
    e.dealMode = chooser(diAnzeige, elAnzAusteilen);
    e.speechMode = chooser(diAnzeige, elAnzSprache);
    // Network games ignore the dialog's tempo and use fixed values.
    if (network) {
        e.animSpeed = 4;
        e.displayTime = 4;
        e.dealMode = 1;
    }
    g.rules.CoinDisplay = panel::checked(diAnzeige, elAnzChipsTauschen) ? 1 : 0;
    ApplyTutorialTempo();
    e.optionOne = 1;
    e.commentFreq = chooser(diAnzeige, elAnzKommentare);
    e.helpAuto = 0;

    // 10.-11. speeds and pauses
    e.moveSpeed = MoveSpeedOf(e.animSpeed, beta, e.moveSpeed);
    PausesOf(e.displayTime, beta, isPoker(), e.pauseShort, e.pauseLong);

    // 12.-13. the card textures
    if (e.environment == 0) e.environment = 1;
    cardBackCur = BackTextureOf(e.backStyle);
    if (reload || e.faceStyle != oldFaceStyle) {
        kbladen();
        lkb(false);
        if (reload) pokerJQReady = false;
        if (isPoker()) qjladen();
    }

    // 14. the environment
    if (reload || e.environment != oldEnvironment) {
        SetPos(70, true);
        // The folder must be set before ReadEnvParams, which builds its path from it: detail 2 and
        // environment 3 give "/2/env3".
        e.envFolder = "/" + std::to_string(appoptions.tdetail) + "/env" + std::to_string(e.environment);
        ReadEnvParams();
        LoadEnvTextures(*this, ProgramPath(workdir, "data/bilder" + e.envFolder));
        buildlayout(false);
        const int seats = std::clamp(anzspieler, 0, 8);
        for (int p : {kPlaceBank, kPlacePot}) {
            setplayerpos(spieler[p], 0, float(spieler[p].count));
            SetChipPlacePose(p);
        }
        for (int s = 1; s <= seats; ++s) {
            setplayerpos(spieler[s], 0, float(spieler[s].count));
            SetChipPlacePose(s);
        }
        // Seats that show their hole cards get the hand pose in both spieler and spieler2. This
        // runs after SetChipPlacePose, so the seatPose of their chip places keeps the earlier
        // pose.
        for (int s = 2; s <= seats; ++s) {
            if (!ShowHoleCards(s)) continue;
            TPose pose{};
            gethandpos(s, s, pose);
            spieler[s].basePose = pose;
            spieler2[s].basePose = pose;
        }
    }
    // Follows PausesOf on every call, so a changed display duration also reaches the step delay
    // when no texture is reloaded.
    e.stepDelay = e.pauseShort;
}

}  // namespace hlc
