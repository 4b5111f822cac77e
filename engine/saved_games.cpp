// Saved games: the name check, the contents check, SaveGame and LoadGame.
#include "engine/saved_games.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_panel.h"
#include "engine/hand_flow.h"
#include "engine/results.h"
#include "engine/seats_blinds.h"
#include "engine/services_ai.h"
#include "engine/services_shell.h"
#include "engine/services_table.h"
#include "framework/dialog_image.h"
#include "framework/hlc_application.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/process.h"
#include "engine/card_stacks.h"
#include "engine/chip_animation.h"

namespace hlc {

namespace {

// Saves and loads a game as two files: the game image with its chip counts, and a companion with
// the info panel's record. Saving gathers the live stacks, simulator and meld state into the
// record, copies it into the file image and writes temporary files that are then renamed. Loading
// runs the other way: the bytes go into a scratch record, a Checker tests them field by field, the
// companion is read, and only then are the record and the live table overwritten. Both directions
// report a failure through fail, which keeps the reason in this shared string.
std::string lastError;

// What the chips of a table can be worth: ten places of five full stacks.
constexpr long long kTableMoney = 10LL * kChipCap * (1 + 5 + 10 + 25 + 100);
// The largest tournament field.
constexpr int kLargestField = 160;

// The first value out of range, as the user is told it.
class Checker {
public:
    // Empty as long as no check has failed; ok() rests on this, so no separate flag is kept.
    const std::string& why() const { return why_; }
    bool ok() const { return why_.empty(); }

    // Both bounds are allowed. Only the first failure is recorded, so checks can follow one
    // another without tests between them. SeatCount 9 against 2 to 8 gives "SeatCount = 9 (erlaubt
    // 2 bis 8)", and later failures leave that text alone.
    void range(const std::string& what, long long v, long long lo, long long hi) {
        if (ok() && (v < lo || v > hi))
            why_ = what + " = " + std::to_string(v) + " (erlaubt " + std::to_string(lo) + " bis " +
                   std::to_string(hi) + ")";
    }
    void atLeast(const std::string& what, long long v, long long lo) {
        if (ok() && v < lo) why_ = what + " = " + std::to_string(v) + W(" (erlaubt ab ") + std::to_string(lo) + ")";
    }
    template <std::size_t N>
    void text(const std::string& what, const TShortString<N>& s) {
        if (ok() && !s.valid())
            why_ = what + W(": Textlänge ") + std::to_string(s.len) + W(" über ") + std::to_string(N);
    }
    // A card code the rank table can take, or a record a move left behind (value 0).
    void card(const std::string& what, const TKarte& k) {
        // Value 0 passes with whatever suit it carries. Otherwise the value must be 1 to 14 and
        // the suit 1 to 4, so 14/4 passes while 15/1 and 14/0 fail.
        if (ok() && k.value != 0 && (k.value < 1 || k.value > 14 || k.suit < 1 || k.suit > 4))
            why_ = what + ": Karte " + std::to_string(k.value) + "/" + std::to_string(k.suit);
    }
    // For conditions that are no plain range. An empty text leaves the checker in its passing
    // state, which CheckSavedGame uses to hand on the simulator's answer directly.
    void fail(const std::string& what) {
        if (ok()) why_ = what;
    }

private:
    std::string why_;
};

// An empty name yields the bare index, so checkChips can append it to "Chips[4]" and get
// "Chips[4][2]".
std::string at(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

void checkStapel(Checker& c, const std::string& what, const TStapel& st) {
    c.range(what + ".count", st.count, 0, kStackCap);
    // The ok() test in the loop condition matters: after a bad count the loop must not run, or it
    // would read past the cards. Cards are numbered from 1.
    for (int i = 1; c.ok() && i <= st.count; ++i) c.card(what, st.cards[i]);
}

void checkChoiceBlock(Checker& c, const std::string& what, const TChoiceBlock& b) {
    // A valid menu needs at least one button; without one, 0 is accepted too.
    c.range(what + ".ButtonCount", b.ButtonCount, b.MenuValid ? 1 : 0, 8);
    checkStapel(c, what + ".selhand", b.selhand);
    c.text(what + ".MenuInfo", b.MenuInfo);
    // All eight captions are checked whatever ButtonCount says, because the whole block is copied
    // on loading.
    for (int i = 1; i <= 8; ++i) c.text(what + at(".MenuCaptions", i), b.MenuCaptions[i]);
}

void checkSeat(Checker& c, int s, const TSitz& z) {
    const std::string what = at("sitz", s);
    c.range(what + ".Status", z.Status, 0, 3);
    c.range(what + ".LastAction", z.LastAction, 0, 11);
    c.range(what + ".SetSum", z.SetSum, 0, kTableMoney);
    c.range(what + ".AmountWon", z.AmountWon, 0, kTableMoney);
    c.range(what + ".Total", z.Total, 0, kTableMoney);
    c.range(what + ".PotOrder", z.PotOrder, 0, 8);
    // A place can exceed the eight seats, since it may be a rank in a tournament field of up to
    // 160.
    c.range(what + ".Place", z.Place, 0, kLargestField);
    c.atLeast(what + ".BustHand", z.BustHand, 0);
    c.text(what + ".ActionWord", z.ActionWord);
    c.text(what + ".StatusLine", z.StatusLine);
    c.text(what + ".PreviousLine", z.PreviousLine);
}

// While a hand runs its seats are at the table, and the deck holds what is still to be
// dealt: two cards for every seat not yet dealt, and the board cards still to come.
void checkHandInProgress(Checker& c, const TCG& rec) {
    const TGameStateData& g = rec.gs;
    const TPokerRules& r = g.rules;
    const int n = rec.SeatCount;
    const bool dealing = g.StepState == 1;
    const bool betting = g.StepState == 4;
    // While dealing, the counter may be negative, down to -2; it reaches n once all seats have
    // their cards.
    if (dealing) c.range("StepCounter", g.StepCounter, -2, n);
    if (betting) c.range("StepCounter", g.StepCounter, 0, kHandOver);
    // Seat 0 passes the general check in CheckSavedGame, but here the dealer and blinds must be
    // real seats of this game. Dealing at counter -1 is exempt.
    if ((dealing && g.StepCounter != -1) || betting) {
        c.range("DealerSeat", r.DealerSeat, 1, n);
        c.range("SmallBlindSeat", r.SmallBlindSeat, 1, n);
        c.range("BigBlindSeat", r.BigBlindSeat, 1, n);
    }
    if (betting) c.range("akspi", g.akspi, 1, n);
    if (g.DecisionPhase == 2) c.range("akspi", g.akspi, 1, n);
    // The sum below relies on a seat count and counter in range, so an earlier failure ends the
    // function. Steps 3 and 5 make no demand on the deck.
    if (!c.ok() || g.StepState == 3 || g.StepState == 5) return;
    // When betting, all seats have their cards; when dealing, the counter tells how many do, with
    // negative values taken as none; in the remaining steps nobody has been dealt to.
    const int dealtSeats = betting ? n : dealing ? std::clamp(g.StepCounter, 0, n) : 0;
    const int board = rec.StackCards[kBoardStack].count;
    const bool boardToCome = !betting || g.StepCounter < 6;  // the river is dealt at step 6
    // Dealing to six seats with counter 3 and an empty board needs 2 * 3 + 5 = 11 cards. Betting
    // at step 4 with three board cards needs only 5 - 3 = 2, and from step 6 on none.
    const int need = 2 * (n - dealtSeats) + (boardToCome ? std::max(0, 5 - board) : 0);
    c.atLeast(at("StackCards", kDeckStack) + ".count", rec.StackCards[kDeckStack].count, need);
}

void checkChips(Checker& c, const TChipCounts& chips, int seatCount) {
    // Summed over all ten places, because the limit on markers holds for the table and not for one
    // place.
    int markers = 0;
    for (int p = 1; p <= 10; ++p) {
        const TChipCountBlock& b = chips.places[p];
        const std::string what = at("Chips", p);
        for (int t = 0; t <= 6; ++t) c.range(what + at("", t), b.counts[t], 0, kChipCap);
        // The slot for no chip type must stay empty, so its range is 0 to 0.
        c.range(what + at("", kNoChipType), b.counts[kNoChipType], 0, 0);
        // Places 1 to 8 belong to seats, so in a game of six, places 7 and 8 must hold no chips.
        // Places 9 and 10 are not bound to a seat.
        if (p <= 8 && p > seatCount)
            for (int t = 0; t <= 6; ++t)
                c.range(what + at("", t) + W(" (Sitz außerhalb des Spiels)"), b.counts[t], 0, 0);
        const int n = b.counts[kMarkerType];
        markers += std::max(n, 0);
        // A marker field may be set only if that many marker chips lie here: with one chip Button1
        // may be 0 to 2, but Button2 must be 0.
        c.range(what + ".Button1", b.marker1, 0, n >= 1 ? 2 : 0);
        c.range(what + ".Button2", b.marker2, 0, n >= 2 ? 2 : 0);
        // With two or more chips the fields must differ, so two zeros are refused as well.
        if (c.ok() && n >= 2 && b.marker1 == b.marker2) c.fail(what + ": zwei gleiche Buttons");
    }
    c.range("Buttons", markers, 0, 3);
}

std::string sizeText(std::size_t have, std::size_t want) {
    return W("die Datei hat ") + std::to_string(have) + " statt " + std::to_string(want) + " Bytes";
}

// Returns false in every case, so callers can leave with "return fail(...)". The reason is stored
// even when no box is shown, which is how a quiet save reports it.
bool fail(const std::string& why, const char* title, bool show) {
    lastError = why;
    if (show) engineHost().msgbox(why, title, kBoxOk);
    return false;
}

// The path without its extension; its last part is the saved game's name.
std::string checkPath(const std::string& path) {
    // The last part must pass the full name check; the folders before it are tested only for "..".
    if (std::string why = CheckSaveName(FileNameOf(path)); !why.empty()) return why;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Compares whole parts: "a/../b" is refused, while a folder called "a..b" passes. Parts
        // are split at "/" only, so callers convert the path with SlashPath first.
        if (path.compare(start, end - start, "..") == 0) return W("Der Pfad darf \"..\" nicht enthalten.");
        start = end + 1;
    }
    return {};
}

// Taken from the record in memory, so LoadGame looks for a file of the current game kind before it
// has read anything. Both callers stop on an empty extension.
std::string extensionOf(const TCG& rec) { return std::string(GameKindName(rec.GameKind)); }

// The info panel exists once the shell has built its dialogs; before that (and in tests
// without an application) the record is kept offline.
bool panelDialogBuilt() { return glapp != nullptr && glapp->diags.exists(diIPanel); }
}  // namespace

// An EDialogFileError is turned into the returned text here, so SaveGame needs only the
// empty-string test and no handler of its own.
std::string PanelRecordService::save(const std::string& file) {
    if (panelDialogBuilt()) {
        try {
            glapp->SaveExactlyToFile(diIPanel, file);
            return {};
        } catch (const EDialogFileError& e) {
            return e.what();
        }
    }
    if (WriteWholeFile(file, offlineRecord)) return {};
    return W("Die Datei kann nicht geschrieben werden: ") + file;
}

std::string PanelRecordService::load(const std::string& file) {
    if (panelDialogBuilt()) {
        try {
            glapp->LoadExactlyFromFile(diIPanel, file);
            return {};
        } catch (const EDialogFileError& e) {
            return e.what();
        }
    }
    const auto bytes = ReadWholeFile(file);
    if (!bytes) return W("Die Datei fehlt oder kann nicht gelesen werden: ") + file;
    // The size is tested before the assignment, so a file of the wrong length leaves the old
    // offline record in place.
    if (bytes->size() != kPanelRecordSize) return file + ": " + sizeText(bytes->size(), kPanelRecordSize);
    offlineRecord = *bytes;
    return {};
}

// Returns the first reason found, in the order of the tests. The length is counted in bytes.
std::string CheckSaveName(std::string_view name) {
    if (name.empty()) return W("Bitte einen Namen für den Spielstand eingeben.");
    if (name.size() > kMaxSaveName)
        return W("Der Name ist zu lang (höchstens ") + std::to_string(kMaxSaveName) + " Zeichen).";
    // Stricter than the folder test in checkPath: two dots in a row are refused anywhere, even in
    // "a..b".
    if (name.find("..") != std::string_view::npos) return W("Der Name darf \"..\" nicht enthalten.");
    if (name.front() == '.') return W("Der Name darf nicht mit einem Punkt beginnen.");
    for (const char ch : name) {
        // Plain char may be signed; without the cast, bytes above 127, such as umlauts in a
        // single-byte code page, would be negative and count as control characters.
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '/' || ch == '\\') return W("Der Name darf keine Schrägstriche enthalten.");
        if (u < 32 || u == 127 || std::strchr(":*?\"<>|", ch))
            return W("Der Name darf keine Zeichen wie : * ? \" < > | enthalten.");
    }
    return {};
}

// The result has no extension, as SaveGame and LoadGame expect. Callers must test for "" before
// using it.
std::string SaveGamePath(std::string_view name, const std::string& workdir) {
    if (!CheckSaveName(name).empty()) return {};
    return ProgramPath(workdir, "save/" + std::string(name));
}

// Counts are tested before the entries they cover, and general ranges before the checks that build
// on them. The order also decides which of several errors the user is told.
std::string CheckSavedGame(const TCG& rec, const TChipCounts& chips) {
    Checker c;
    const TGameStateData& g = rec.gs;
    // The range has a single value: a record of any other game kind is refused.
    c.range("GameKind", rec.GameKind, kGamePoker, kGamePoker);
    c.range("SeatCount", rec.SeatCount, 2, 8);
    c.range("PanelShown", rec.PanelShown, 0, 1);
    for (int s = 1; s <= kStackCount; ++s) {
        const TStackCardsEntry& e = rec.StackCards[s];
        const std::string what = at("StackCards", s);
        c.range(what + ".count", e.count, 0, kStackCap);
        c.range(what + ".seat", e.seat, 0, kStackCount);
        if (s <= 8) c.range(what + ".PlayerKind", e.PlayerKind, 0, 2);
        for (int i = 1; c.ok() && i <= e.count; ++i) c.card(what, e.cards[i]);
    }
    c.range("GameKindCopy", g.GameKindCopy, kGamePoker, kGamePoker);
    // Written as a negated condition so that NaN is refused along with infinities and values
    // outside 0 to 4.
    if (c.ok() && !(std::isfinite(g.CardScale) && g.CardScale >= 0.0f && g.CardScale <= 4.0f))
        c.fail("CardScale = " + std::to_string(g.CardScale));
    c.atLeast("HandsPlayed", g.HandsPlayed, 0);
    for (int h = 0; h <= 200; ++h) c.text(at("HandTexts", h), g.HandTexts[h]);
    c.range("StepState", g.StepState, 0, 5);
    c.range("akspi", g.akspi, 0, 8);
    c.range("FirstSeat", g.tut.FirstSeat, 0, 8);
    c.range("DecisionPhase", g.DecisionPhase, 0, 2);
    c.range("DecisionSeat", g.DecisionSeat, 0, 8);
    // Without an application there is no dialog count to test against, so a fixed upper limit
    // stands in.
    const int dialogLimit = glapp ? glapp->diags.count : 32767;
    for (int b = 0; b <= 10; ++b) {
        c.range(at("BubbleState", b), g.BubbleState[b], 0, 3);
        c.range(at("Bubbles", b) + ".dialog", g.Bubbles[b].dialog, 0, dialogLimit);
        c.range(at("Bubbles", b) + ".element", g.Bubbles[b].element, 0, 125);
    }
    // a deal or a board card in flight: the load hands its removal back to the deck
    c.range("CardMovePending", g.CardMovePending, 0, 3);
    // With a move pending the stack must be a real one, from 1 up, because LoadGame passes it to
    // CommitCardRemoval; otherwise 0 is allowed.
    c.range("RemovalStack", g.RemovalStack, g.CardMovePending ? 1 : 0, kStackCount);
    c.range("RemovalIndex", g.RemovalIndex, 0, kStackCap);
    checkChoiceBlock(c, "bl", g.bl);
    checkChoiceBlock(c, "blCopy", g.blCopy);
    for (int s = 1; s <= 8; ++s) c.text(at("PlayerNames", s), g.PlayerNames[s]);
    c.range("TournamentChoices[3]", g.TournamentChoices[3], 0, 4);
    // Same 0 to 3 span as the seat settings below: in a tournament LowestAILevel returns this
    // value in place of their minimum.
    c.range("TournamentChoices[4]", g.TournamentChoices[4], 0, 3);
    const TPokerRules& r = g.rules;
    c.range("FirstActor", r.FirstActor, 0, 8);
    c.range("SmallBlindSeat", r.SmallBlindSeat, 0, 8);
    c.range("BigBlindSeat", r.BigBlindSeat, 0, 8);
    c.range("DealerSeat", r.DealerSeat, 0, 8);
    c.range("Round", r.Round, 0, 7);
    c.range("BettingActive", r.BettingActive, 0, 2);
    for (int s = 1; s <= 8; ++s) checkSeat(c, s, g.sitz[s]);
    const TBetting& b = g.bet;
    c.range("Pot", b.Pot, 0, kTableMoney);
    c.range("poteinsatz", b.poteinsatz, 0, kTableMoney);
    c.range("BigBlind", b.BigBlind, 0, kTableMoney);
    c.range("SmallBet", b.SmallBet, 0, kTableMoney);
    c.range("BigBet", b.BigBet, 0, kTableMoney);
    c.range("LimitBet", b.LimitBet, 0, kTableMoney);
    c.range("rminimum", b.rminimum, 0, kTableMoney);
    c.range("RaiseBy", b.RaiseBy, 0, kTableMoney);
    c.range("StartMoney", r.StartMoney, 0, kTableMoney);
    c.range("StartBlind", r.StartBlind, 0, kTableMoney);
    // Must come after the SeatCount and stack count checks, whose values it calculates with.
    checkHandInProgress(c, rec);
    for (int s = 1; s <= 8; ++s) c.range(at("SeatSettings", s), g.SeatSettings[s][0], 0, 3);
    if (c.ok()) c.fail(pokersimulator().checkState(g.SimulatorState));
    checkChips(c, chips, rec.SeatCount);
    return c.why();
}

// A reference to the shared text, so the next save or load changes what it shows. Empty after a
// success.
const std::string& SavedGameError() { return lastError; }

bool SaveGame(TCG& rec, const std::string& rawPath, const std::string& name, bool quiet) {
    const char* title = "Speichern";
    const std::string path = SlashPath(rawPath);
    const std::string ext = extensionOf(rec);
    // Path and extension are tested before the record is touched, so a refused name leaves it as
    // it was.
    if (const std::string why = checkPath(path); !why.empty()) return fail(why, title, !quiet);
    if (ext.empty()) return fail("GameKind = " + std::to_string(rec.GameKind), title, !quiet);

    static_assert(sizeof rec.gs.SimulatorState == kSimulatorStateBytes);
    // Simulator and meld container keep their state outside the record; it has to be copied in
    // before the image is taken.
    std::memcpy(rec.gs.SimulatorState, &pokersimulator().state, kSimulatorStateBytes);
    std::memcpy(rec.gs.MeldState, meldcontainer().state.data(), kMeldStateBytes);
    const std::string gameFile = path + "." + ext;
    const std::string companion = path + "._" + ext;
    // A quiet save replaces an existing file without asking.
    if (FileExists(gameFile) && !quiet) {
        const std::string ask = W("Soll der Spielstand \"") + name + W("\" überschrieben werden?");
        if (engineHost().msgbox(ask, "Spielstand existiert schon", kBoxYesNo) != kAnswerYes) {
            // Declining is no error: false with an empty SavedGameError() tells the caller so.
            lastError.clear();
            return false;
        }
    }
    // The move queues of cards and chips are not saved: moves in progress end now, so the
    // saved stacks and chips are those the game goes on from.
    cardtable().finishMoves();
    animhandler.FinishMoves();
    // Runs after the moves have ended and before the image is copied; in another order the file
    // would hold stale stacks.
    for (int s = 1; s <= kStackCount; ++s) SaveStackCards(rec.StackCards[s], s);
    // Reduced to 0 or 1, the only values CheckSavedGame accepts.
    rec.PanelShown = static_cast<std::uint8_t>(GamePanelFlag != 0);

    auto file = std::make_unique<TSavedGameFile>();
    // Changes made to rec after this copy do not reach the file.
    std::memcpy(file->image, &rec, kGameImageSize);
    TidyButtonStacks();
    SaveChipCounts(file->chips);

    // both files go to temporary names first: the old pair stays whole until both are written
    const std::size_t cut = path.find_last_of('/');
    // A path without a slash names no folder, so there is none to create.
    if (cut != std::string::npos) MakeDirs(path.substr(0, cut));
    const std::string gameTemp = gameFile + ".neu";
    const std::string companionTemp = companion + ".neu";
    std::string why;
    // The companion is written only if the game file succeeded, and the renames run only if both
    // did.
    if (!WriteWholeFile(gameTemp, file.get(), sizeof *file))
        why = W("Die Datei kann nicht geschrieben werden: ") + gameFile;
    else if (!panelrecord().save(companionTemp).empty())
        why = W("Die Datei kann nicht geschrieben werden: ") + companion;
    if (why.empty() && (std::rename(companionTemp.c_str(), companion.c_str()) != 0 ||
                        std::rename(gameTemp.c_str(), gameFile.c_str()) != 0))
        why = W("Die Datei kann nicht ersetzt werden: ") + gameFile;
    if (!why.empty()) {
        // Which temporary exists depends on the step that failed, so both are deleted.
        DeleteFileAt(gameTemp);
        DeleteFileAt(companionTemp);
        return fail(W("Spielstand \"") + name + W("\" wurde nicht gespeichert: ") + why, title, !quiet);
    }
    lastError.clear();
    if (!quiet) {
        // the box names what the save dialog's name field shows; without that dialog, name
        std::string shown = shell().saveNameText();
        if (shown.empty()) shown = name;
        engineHost().msgbox(W("Spielstand \"") + shown + W("\" wurde gespeichert."), title, kBoxOk);
    }
    return true;
}

bool LoadGame(TCG& rec, const std::string& rawPath) {
    const char* title = "Laden";
    const std::string path = SlashPath(rawPath);
    const std::string ext = extensionOf(rec);
    if (const std::string why = checkPath(path); !why.empty()) return fail(why, title, true);
    if (ext.empty()) return fail("GameKind = " + std::to_string(rec.GameKind), title, true);
    const std::string gameFile = path + "." + ext;
    const std::string companion = path + "._" + ext;
    const std::string cannot = W("Der Spielstand kann nicht geladen werden: ");

    const auto bytes = ReadWholeFile(gameFile);
    if (!bytes) return fail(cannot + W("die Datei fehlt oder ist nicht lesbar: ") + gameFile, title, true);
    // The copy below takes exactly kSavedGameSize bytes, so a shorter file would be read past its
    // end.
    if (bytes->size() != kSavedGameSize)
        return fail(cannot + gameFile + ": " + sizeText(bytes->size(), kSavedGameSize), title, true);
    auto file = std::make_unique<TSavedGameFile>();
    std::memcpy(static_cast<void*>(file.get()), bytes->data(), kSavedGameSize);
    // Starts as a copy of rec because the image covers only the first kGameImageSize bytes; what
    // lies behind them keeps its current values.
    auto scratch = std::make_unique<TCG>(rec);
    std::memcpy(static_cast<void*>(scratch.get()), file->image, kGameImageSize);
    if (const std::string why = CheckSavedGame(*scratch, file->chips); !why.empty())
        return fail(cannot + gameFile + W(" ist fehlerhaft: ") + why, title, true);
    // the companion is the last thing that can fail: it replaces the panel only when sound
    if (!scratch->gs.ModeFlags[10])
        if (const std::string why = panelrecord().load(companion); !why.empty()) return fail(cannot + why, title, true);

    // From here on there is no failure return: the checks are done and the live game is being
    // replaced.
    std::memcpy(static_cast<void*>(&rec), file->image, kGameImageSize);
    for (int s = 1; s <= kStackCount; ++s) {
        LoadStackCards(rec.StackCards[s], s);
        LoadStackCards(rec.StackCards[s], spieler2[s]);
    }
    // The counterpart of the copies in SaveGame. The meld index is built from this state, so
    // IndexCards has to wait for it.
    std::memcpy(static_cast<void*>(&pokersimulator().state), rec.gs.SimulatorState, kSimulatorStateBytes);
    std::memcpy(meldcontainer().state.data(), rec.gs.MeldState, kMeldStateBytes);
    if (rec.gs.MeldGrid) meldcontainer().IndexCards();
    anzspieler = rec.SeatCount;
    // the moves of the game played before are gone with its stacks
    StopCardMoves();
    animhandler.Reset();
    // The table is reset first, then the saved chips are put on it; the other way round the reset
    // would come after the restored counts.
    ResetTableForLoad();
    RestoreChipCounts(file->chips);
    GamePanelFlag = rec.PanelShown;
    ShowGamePanel();
    // The game state is taken from the image a second time, so whatever the resets and the panel
    // call above changed in it gives way to the saved values. The offset skips the fields in front
    // of gs.
    std::memcpy(static_cast<void*>(&rec.gs), file->image + kHeaderSize, kGsSize);
    anzspieler = rec.SeatCount;
    // a card move was saved where it ended: its removal is handed back as the table would
    if (rec.gs.CardMovePending) CommitCardRemoval(rec.gs.RemovalStack, rec.gs.RemovalIndex);
    // A finished game has no decision left to make, so its menu and buttons go away and EndOfRound
    // is called with loaded set, as a load and not as a new hand.
    if (rec.gs.StepState == 5) {
        rec.gs.bl.MenuValid = 0;
        dialogs().SetVisibleAbsolute(diButtonPanel, 0, false);
        dialogs().SetVisibleAbsolute(diIngame, 0, false);
        spielstatus = 2;
        LastGameResult.kind = 0;
        EndOfRound(LastGameResult, true);
    }
    lastError.clear();
    return true;
}

}  // namespace hlc
