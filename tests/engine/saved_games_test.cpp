// Saved games: byte-exact round trips, the overwrite question, safe writes, refused
// names, damaged contents that must leave the live game untouched, the tutorial's saves
// without companion and finished games that count no hand on loading.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "chip_test_support.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/saved_games.h"
#include "engine/seats_blinds.h"
#include "engine/services_ai.h"
#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "engine/card_stacks.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

namespace {

// What a load must leave alone when it fails.
struct LiveState {
    // The highscores are held apart from the game image because they follow another rule: even a
    // successful load leaves them alone, as the round trip test checks.
    Bytes image, highscores, panel;
    TChipCounts chips{};
    int seats = 0, deck = 0, movingDeck = 0;
    std::array<std::uint8_t, kSimulatorStateBytes> sim{};

    // Copies everything by value, so the snapshot stays as it was while the globals it was read
    // from change. Take it right before the load under test, after any scrambling.
    static LiveState take() {
        LiveState l;
        l.image = gameImage(*cg);
        l.highscores = highscoreImage(*cg);
        l.panel = panelrecord().offlineRecord;
        SaveChipCounts(l.chips);
        l.seats = anzspieler;
        l.deck = spieler[kDeckStack].count;
        l.movingDeck = spieler2[kDeckStack].count;
        std::memcpy(l.sim.data(), &pokersimulator().state, kSimulatorStateBytes);
        return l;
    }
    // Compares the large blocks with == inside EXPECT_TRUE, so a mismatch reports which part
    // differs without printing thousands of bytes. The expectations don't stop the test, so one
    // run names all the parts that changed.
    void expectSame(const LiveState& o) const {
        EXPECT_TRUE(image == o.image);
        EXPECT_TRUE(highscores == o.highscores);
        EXPECT_TRUE(panel == o.panel);
        EXPECT_EQ(std::memcmp(&chips, &o.chips, sizeof chips), 0);
        EXPECT_EQ(seats, o.seats);
        EXPECT_EQ(deck, o.deck);
        EXPECT_EQ(movingDeck, o.movingDeck);
        EXPECT_TRUE(sim == o.sim);
    }
};

class SavedGames : public ::testing::Test {
protected:
    // The game, the card stacks, the chip places and the services are globals that outlive a test,
    // so all are reset first and setUpGame then builds on an empty table.
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
        clearCardStacks();
        ClearTable();
        animhandler.Reset();
        // The null instances are shared objects too; without this the panel record and meld state
        // written by one test would still be there in the next.
        Service<PanelRecordService>::nullInstance() = PanelRecordService();
        Service<MeldContainerService>::nullInstance().state.fill(0);
        std::memset(static_cast<void*>(&pokersimulator().state), 0, kSimulatorStateBytes);
        spielstatus = 1;
        GamePanelFlag = 0;
        setUpGame();
    }
    void TearDown() override { spielstatus = 0; }

    // A hand of four seats on the turn: cards dealt, chips at seats, pot and bank, a menu
    // open for seat 2, and every reserved area holding a pattern.
    void setUpGame() {
        TCG& r = *cg;
        anzspieler = r.SeatCount = 4;
        TGameStateData& g = r.gs;
        // The value depends on the position and wraps at 256, and the odd factor makes it repeat
        // only after 256 bytes. A reserved area that is dropped, zeroed or shifted by a few bytes
        // therefore fails the image comparison.
        for (std::size_t i = 0; i < sizeof r.reserved0; ++i) r.reserved0[i] = static_cast<std::uint8_t>(i * 13 + 1);
        for (std::size_t i = 0; i < sizeof g.reserved8; ++i) g.reserved8[i] = static_cast<std::uint8_t>(i * 5 + 2);
        g.CardScale = 0.95f;
        g.HandsPlayed = 3;
        g.HandResults[2][3] = -40;
        g.HandTexts[3] = W("Sitz 2 gewinnt mit Straße");
        g.SeatTotals[2] = 110;
        g.StepState = 4;
        g.akspi = 2;
        g.DecisionPhase = 2;
        g.DecisionSeat = 2;
        g.bl.MenuValid = 1;
        g.bl.ButtonCount = 4;
        g.bl.MenuCaptions[1] = "!Passe";
        g.bl.MenuCodes[1] = 43;
        g.bl.MenuKey = 'b';
        g.blCopy = g.bl;
        g.Bubbles[2].dialog = 3;
        g.Bubbles[2].element = 7;
        g.BubbleState[2] = 3;
        for (int s = 1; s <= 4; ++s) {
            g.PlayerNames[s] = s == 1 ? std::string("Jana") : "Spieler " + std::to_string(s);
            g.sitz[s].Status = kSeatInHand;
            g.sitz[s].SetSum = 20;
            g.sitz[s].StatusLine = W("Überlegt");
            g.SeatSettings[s][0] = 2;
            // PlayerKind is set in cg's own StackCards, while the cards below are dealt in the
            // global spieler array. SaveGame has to bring the two together.
            r.StackCards[s].PlayerKind = s == 1 ? 0 : 1;
        }
        g.bet.Pot = 80;
        g.bet.poteinsatz = 20;
        g.bet.BigBlind = 10;
        g.rules.DealerSeat = 1;
        g.rules.SmallBlindSeat = 2;
        g.rules.BigBlindSeat = 3;
        g.rules.Round = 5;
        // Stack numbers equal their index in both arrays, counted from 1; entry 0 is left out.
        for (int s = 1; s <= kStackCount; ++s) spieler[s].number = spieler2[s].number = s;
        NewShuffledDeck();
        // Deals from the global deck: 4 x 2 hole cards and 4 board cards, 12 in all, so 40 of the
        // 52 stay in the deck.
        for (int s = 1; s <= 4; ++s)
            for (int k = 1; k <= 2; ++k) moveTopCard(kDeckStack, s);
        for (int k = 1; k <= 4; ++k) moveTopCard(kDeckStack, kBoardStack);
        // A different amount for each seat, 190, 200, 210 and 220, so that swapped places would be
        // noticed. The pot of 80 below matches four stakes of 20.
        for (int s = 1; s <= 4; ++s) SetPlaceMoney(s, 180 + 10 * s);
        SetPlaceMoney(kPlacePot, 80);
        AddChips(kPlaceBank, 0, 40, -1);
        // AddChips puts a marker on the place, and the value written afterwards decides which
        // button it is. One at seat 1 and two at the bank make three buttons in all, so the "four
        // buttons" case further down has to add just one.
        AddChips(1, kMarkerType, 1, -1);
        ChipPlaces[1].stacks[kMarkerType].chips[0].value = kDealerButton;
        AddChips(kPlaceBank, kMarkerType, 2, -1);
        ChipPlaces[kPlaceBank].stacks[kMarkerType].chips[0].value = kSmallBlindButton;
        ChipPlaces[kPlaceBank].stacks[kMarkerType].chips[1].value = kBigBlindButton;
        auto* sim = reinterpret_cast<std::uint8_t*>(&pokersimulator().state);
        // The pattern repeats after 251 bytes, not at a power of two, so aligned blocks differ. It
        // also makes byte 0 zero, which the refusing simulator in a later test looks for, and byte
        // 250 equal to 250, which the round trip checks.
        for (std::size_t i = 0; i < kSimulatorStateBytes; ++i) sim[i] = static_cast<std::uint8_t>(i % 251);
        meldcontainer().state[100] = 0x77;
        for (std::size_t i = 0; i < kPanelRecordSize; ++i)
            panelrecord().offlineRecord[i] = static_cast<std::uint8_t>(i % 199);
        for (auto& cls : r.Highscores)
            for (auto& list : cls) list[1].points = 4711;
    }
    // Stacks count from 1, so cards[count] is the top card and the pre-increment writes to the
    // first free slot. The source must not be empty, and spieler2 is not touched.
    static void moveTopCard(int from, int to) {
        TSpieler& a = spieler[from];
        TSpieler& b = spieler[to];
        b.cards[++b.count].card = a.cards[a.count].card;
        --a.count;
    }

    // The path carries no extension: SaveGame and LoadGame add ".pok" for the game and "._pok" for
    // the companion.
    std::string path(const std::string& name = "spiel") const { return dir / ("save/" + name); }
    // A file that can't be read comes back as empty bytes, so tests that rely on the contents also
    // check the size or compare with known bytes.
    Bytes gameBytes(const std::string& name = "spiel") const {
        return ReadWholeFile(path(name) + ".pok").value_or(Bytes());
    }
    Bytes panelBytes(const std::string& name = "spiel") const {
        return ReadWholeFile(path(name) + "._pok").value_or(Bytes());
    }
    // Replaces the game state, the table and the panel by something else entirely.
    static void scrambleLiveGame() {
        // The values differ from those of setUpGame on purpose: seven seats, money at seat 5, 0xEE
        // and 0x55 blocks. Whatever a load forgets to restore stays visible, and whatever a
        // refused load writes by mistake does too.
        CreateGameState();
        cg->SeatCount = 7;
        anzspieler = 7;
        clearCardStacks();
        ClearTable();
        SetPlaceMoney(5, 999);
        std::memset(static_cast<void*>(&pokersimulator().state), 0xEE, kSimulatorStateBytes);
        panelrecord().offlineRecord.assign(kPanelRecordSize, 0x55);
    }
    // Needs at least one box since the last reset, because back() on an empty list is undefined.
    const std::string& lastBoxText() const { return offlineEngineHost().boxes.back().text; }

    TempFolder dir;
};

TEST_F(SavedGames, SaveWritesTheExactImagesAndTheyLoadBackByteForByte) {
    ASSERT_TRUE(SaveGame(*cg, path(), "spiel", true));
    const Bytes game = gameBytes();
    // 172768 is the game image of 172608 bytes followed by 160 bytes of chip counts, ten places of
    // 16 bytes.
    ASSERT_EQ(game.size(), 172768u);
    EXPECT_TRUE(Bytes(game.begin(), game.begin() + 172608) == gameImage(*cg));
    TChipCounts chips{};
    SaveChipCounts(chips);
    EXPECT_EQ(std::memcmp(game.data() + 172608, &chips, 160), 0);
    ASSERT_EQ(panelBytes().size(), 36184u);
    EXPECT_TRUE(panelBytes() == panelrecord().offlineRecord);
    // the stack hand-over and the simulator's state went into the image
    EXPECT_EQ(cg->StackCards[kDeckStack].count, 52 - 12);
    // setUpGame dealt in spieler and never wrote these counts, so finding them in cg->StackCards
    // shows that SaveGame copied the stacks over before it wrote the image.
    EXPECT_EQ(cg->StackCards[kBoardStack].count, 4);
    EXPECT_EQ(cg->gs.SimulatorState[250], 250);
    EXPECT_EQ(cg->gs.MeldState[100], 0x77);
    EXPECT_TRUE(offlineEngineHost().boxes.empty());

    // Taken after the save, because saving itself changes the image through the stack hand-over
    // and the simulator and meld blocks.
    const LiveState saved = LiveState::take();
    const TSpieler deck = spieler[kDeckStack];
    scrambleLiveGame();
    // Read after the scrambling: the load has to keep the highscores of the game that is live at
    // that moment, not replace them.
    const Bytes highscores = highscoreImage(*cg);
    ASSERT_TRUE(LoadGame(*cg, path()));
    EXPECT_TRUE(gameImage(*cg) == saved.image);
    EXPECT_TRUE(highscoreImage(*cg) == highscores);
    EXPECT_EQ(anzspieler, 4);
    EXPECT_EQ(PlaceMoney(3), 210);
    // Seat 5 held 999 in the scrambled game and lies outside the four loaded seats, so the load
    // must clear places it doesn't fill.
    EXPECT_EQ(PlaceMoney(5), 0);
    EXPECT_EQ(PlaceMoney(kPlacePot), 80);
    EXPECT_EQ(PlaceMarkers(kPlaceBank), (std::vector<int>{kSmallBlindButton, kBigBlindButton}));
    EXPECT_EQ(std::memcmp(&pokersimulator().state, saved.sim.data(), kSimulatorStateBytes), 0);
    EXPECT_EQ(meldcontainer().state[100], 0x77);
    EXPECT_TRUE(panelrecord().offlineRecord == saved.panel);
    ASSERT_EQ(spieler[kDeckStack].count, deck.count);
    // Both card arrays are filled from the one saved stack, and the loop checks them card by card,
    // since equal counts would also hold for a deck in another order.
    ASSERT_EQ(spieler2[kDeckStack].count, deck.count);
    for (int i = 1; i <= deck.count; ++i) {
        EXPECT_EQ(spieler[kDeckStack].cards[i].card, deck.cards[i].card);
        EXPECT_EQ(spieler2[kDeckStack].cards[i].card, deck.cards[i].card);
    }

    // loaded and saved again: the same two files
    ASSERT_TRUE(SaveGame(*cg, path("wieder"), "wieder", true));
    // The two saves have different names yet must match byte for byte, so nothing in the contents
    // may depend on the name or the moment of saving.
    EXPECT_TRUE(gameBytes("wieder") == gameBytes());
    EXPECT_TRUE(panelBytes("wieder") == panelBytes());
}

TEST_F(SavedGames, OverwriteQuestionAndConfirmation) {
    ASSERT_TRUE(SaveGame(*cg, path(), "spiel", true));
    const Bytes oldGame = gameBytes(), oldPanel = panelBytes();
    // Makes the new image differ from the saved one; otherwise the comparisons below couldn't tell
    // a kept file from an overwritten one.
    cg->gs.HandsPlayed = 9;

    // With No, SaveGame returns false after the question alone, without a second box, and leaves
    // both files as they were.
    offlineEngineHost().question = kAnswerNo;
    EXPECT_FALSE(SaveGame(*cg, path(), "Mein Spiel", false));
    ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
    EXPECT_EQ(lastBoxText(), W("Soll der Spielstand \"Mein Spiel\" überschrieben werden?"));
    EXPECT_EQ(offlineEngineHost().boxes[0].title, "Spielstand existiert schon");
    EXPECT_EQ(offlineEngineHost().boxes[0].kind, kBoxYesNo);
    EXPECT_TRUE(gameBytes() == oldGame);
    EXPECT_TRUE(panelBytes() == oldPanel);

    // reset also drops the No, so the question is now answered with Yes and the save shows two
    // boxes: the question, then the confirmation.
    offlineEngineHost().reset();
    EXPECT_TRUE(SaveGame(*cg, path(), "Mein Spiel", false));
    ASSERT_EQ(offlineEngineHost().boxes.size(), 2u);
    EXPECT_EQ(lastBoxText(), "Spielstand \"Mein Spiel\" wurde gespeichert.");
    EXPECT_EQ(offlineEngineHost().boxes[1].title, "Speichern");
    EXPECT_FALSE(gameBytes() == oldGame);

    // the confirmation shows the save dialog's name field where the shell has one
    struct NamedShell : ShellService {
        std::string saveNameText() override { return "Im Feld"; }
    } shellWithDialog;
    {
        // The shell stands in for the normal service within this block only; the quiet save below
        // runs without it.
        ScopedService<ShellService> slot(shellWithDialog);
        offlineEngineHost().reset();
        EXPECT_TRUE(SaveGame(*cg, path(), "Mein Spiel", false));
        EXPECT_EQ(lastBoxText(), "Spielstand \"Im Feld\" wurde gespeichert.");
    }

    offlineEngineHost().reset();
    cg->gs.HandsPlayed = 10;
    // With the last argument true an existing save is overwritten with neither question nor
    // confirmation.
    EXPECT_TRUE(SaveGame(*cg, path(), "Mein Spiel", true));
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
    // Byte 17792 is the lowest byte of HandsPlayed; 10 fits into it, so one byte is enough to see
    // that the new game was written.
    EXPECT_EQ(gameBytes()[17792], 10);
}

TEST_F(SavedGames, AFailedWriteKeepsTheOldSave) {
    ASSERT_TRUE(SaveGame(*cg, path(), "spiel", true));
    const Bytes oldGame = gameBytes(), oldPanel = panelBytes();
    cg->gs.HandsPlayed = 9;
    // The panel changes as well as the game, so replacing either file by mistake would be seen.
    panelrecord().offlineRecord.assign(kPanelRecordSize, 1);
    // a folder where a temporary file would go makes that write fail
    const struct {
        const char* blocked;
        const char* named;  // the box names the save, not the temporary
    } cases[] = {{".pok.neu", ".pok"}, {"._pok.neu", "._pok"}};
    // Each case blocks one of the two temporaries. Whichever write fails, both old files must
    // survive, so neither may be replaced until both temporaries are complete: a new game file
    // beside an old companion would be a mixed save.
    for (const auto& [blocked, named] : cases) {
        SCOPED_TRACE(blocked);
        offlineEngineHost().reset();
        const std::string block = path() + blocked;
        std::filesystem::create_directory(block);
        EXPECT_FALSE(SaveGame(*cg, path(), "spiel", false));  // after a Yes to overwriting
        // The blocking folder goes first, so that the checks below see what SaveGame left behind
        // and not the obstacle itself.
        std::filesystem::remove(block);
        EXPECT_TRUE(gameBytes() == oldGame);
        EXPECT_TRUE(panelBytes() == oldPanel);
        EXPECT_FALSE(FileExists(path() + ".pok.neu"));
        EXPECT_FALSE(FileExists(path() + "._pok.neu"));
        // The first box is the overwrite question, the second the failure.
        ASSERT_EQ(offlineEngineHost().boxes.size(), 2u);
        // rfind with position 0 can match only at the start, so this tests the beginning of the
        // text; the reason follows it.
        EXPECT_EQ(lastBoxText().rfind("Spielstand \"spiel\" wurde nicht gespeichert: ", 0), 0u) << lastBoxText();
        EXPECT_NE(lastBoxText().find(path() + named), std::string::npos) << lastBoxText();
        EXPECT_EQ(lastBoxText().find(".neu"), std::string::npos) << lastBoxText();
        EXPECT_FALSE(SavedGameError().empty());
    }
}

TEST_F(SavedGames, NamesThatAreNotPlainFileNamesAreRefused) {
    // The last entry has 101 characters, one more than the longest name accepted below. A refused
    // name gives a reason from CheckSaveName and an empty path from SaveGamePath.
    const std::string refused[] = {"", ".", "..", "../spiel", "a/b", "a\\b", ".versteckt", "a..b", "c:spiel",
                                   "wer?", "a\nb", std::string(101, 'x')};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(CheckSaveName(name).empty());
        EXPECT_EQ(SaveGamePath(name, dir.path), "");
    }
    // what SaveGame and LoadGame are given is a whole path: its last part must be a plain
    // name, and no part of it may be ".."
    const std::string badPaths[] = {dir / "save/", dir / "save/..", dir / "save/../spiel", dir / "save/.versteckt",
                                    dir / "save/wer?", dir / "save/" + std::string(101, 'x'),
                                    dir.path + "\\save\\..\\spiel"};
    for (const std::string& p : badPaths) {
        SCOPED_TRACE(p);
        offlineEngineHost().reset();
        EXPECT_FALSE(SaveGame(*cg, p, "spiel", false));
        ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
        EXPECT_EQ(offlineEngineHost().boxes[0].title, "Speichern");
        // Taken between the two calls, so the comparison covers the load alone. The boxes are not
        // reset in between: one from the save and one from the load make two.
        const LiveState before = LiveState::take();
        EXPECT_FALSE(LoadGame(*cg, p));
        LiveState::take().expectSame(before);
        EXPECT_EQ(offlineEngineHost().boxes.size(), 2u);
    }
    // Refused saves must leave no trace on the disk, not even the folder, and "save/../spiel" must
    // not have landed one level up.
    EXPECT_FALSE(std::filesystem::exists(dir / "save"));
    EXPECT_FALSE(std::filesystem::exists(dir / "spiel.pok"));

    // The counterparts of the refused names: exactly 100 characters pass, and so does a single dot
    // inside the name, while "a..b" does not.
    for (const std::string& name : {std::string("Spiel 1"), W("Größe"), std::string(100, 'x'), std::string("a.b")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CheckSaveName(name), "");
        EXPECT_EQ(SaveGamePath(name, dir.path), dir / "save/" + fromCp1252(name));  // UTF-8 on the file system
    }
    EXPECT_TRUE(SaveGame(*cg, SaveGamePath(W("Größe"), dir.path), W("Größe"), true));
    EXPECT_TRUE(LoadGame(*cg, SaveGamePath(W("Größe"), dir.path)));
}

// Byte offsets in the game file of the fields a case damages.
constexpr std::size_t kSeats = 131236;
// The chip counts start where the game image ends. A place takes 16 bytes and places count from 1,
// so Chips[10] begins at 172608 + 16 * 9 = 172752.
constexpr std::size_t kChipsAt = 172608;
constexpr std::size_t kRules = 130716;
// Eight seat records of 520 bytes lie between kSeats and here: 131236 + 8 * 520 = 135396. Seat s
// therefore starts at kSeats + 520 * (s - 1).
constexpr std::size_t kBetting = 135396;

// A case changes a copy of a good file in one respect and names the text that the refusal must
// contain, so a file refused for some other reason fails the test.
struct BadCase {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* named;  // a part of the reason the user is told
};

// memcpy writes at any offset whatever its alignment, in the machine's own byte order. The offset
// isn't checked and must leave room for the value.
void put32(Bytes& b, std::size_t at, std::int32_t v) { std::memcpy(&b[at], &v, 4); }
void put16(Bytes& b, std::size_t at, std::int16_t v) { std::memcpy(&b[at], &v, 2); }

TEST_F(SavedGames, DamagedContentsAreRefusedAndTheLiveGameIsUntouched) {
    ASSERT_TRUE(SaveGame(*cg, path(), "spiel", true));
    const Bytes good = gameBytes();
    // Whether an index is used as it is or less one depends on the table. StackCards has an entry
    // 0, so stack 3 starts at 4 + 676 * 3, whereas seats count from 1 and sitz[3] starts at kSeats
    // + 520 * 2. Texts begin with a length byte: a 201-byte text holds at most 200 characters, so
    // a length of 201 is the first bad one.
    const BadCase cases[] = {
        {"short file", [](Bytes& b) { b.pop_back(); }, "172767 statt 172768"},
        {"long file", [](Bytes& b) { b.push_back(0); }, "172769 statt 172768"},
        {"empty file", [](Bytes& b) { b.clear(); }, "0 statt 172768"},
        {"game kind", [](Bytes& b) { b[0] = 3; }, "GameKind"},
        {"seat count 9", [](Bytes& b) { put32(b, 17768, 9); }, "SeatCount = 9"},
        {"seat count 1", [](Bytes& b) { put32(b, 17768, 1); }, "SeatCount = 1"},
        {"card count", [](Bytes& b) { put32(b, 4 + 676 * 3 + 664, 167); }, "StackCards[3].count"},
        {"negative card count", [](Bytes& b) { put32(b, 4 + 676 * 11 + 664, -1); }, "StackCards[11].count"},
        {"card suit", [](Bytes& b) { b[4 + 676 * 1 + 1] = 7; }, "StackCards[1]: Karte"},
        {"stack seat index", [](Bytes& b) { put32(b, 4 + 676 * 2 + 668, 21); }, "StackCards[2].seat"},
        {"player kind", [](Bytes& b) { b[4 + 676 * 4 + 672] = 3; }, "PlayerKind"},
        {"hand text length", [](Bytes& b) { b[25036 + 201 * 7] = 201; }, "HandTexts[7]"},
        {"step state", [](Bytes& b) { b[65512] = 6; }, "StepState"},
        {"akspi", [](Bytes& b) { put32(b, 65564, 9); }, "akspi = 9"},
        {"bubble element", [](Bytes& b) { put16(b, 65900 + 20 * 2 + 12, 126); }, "Bubbles[2].element"},
        {"removal stack", [](Bytes& b) { put16(b, 66138, 21); }, "RemovalStack"},
        {"removal index", [](Bytes& b) { put16(b, 66140, -1); }, "RemovalIndex"},
        {"button count", [](Bytes& b) { put32(b, 66152 + 16, 9); }, "bl.ButtonCount"},
        {"no buttons in a valid menu", [](Bytes& b) { put32(b, 66152 + 16, 0); }, "bl.ButtonCount"},
        {"selection count", [](Bytes& b) { put16(b, 66152 + 20 + 664, 200); }, "bl.selhand.count"},
        {"menu caption length", [](Bytes& b) { b[67716 + 895 + 81 * 2] = 81; }, "blCopy.MenuCaptions[3]"},
        {"player name length", [](Bytes& b) { b[69284 + 101 * 7] = 101; }, "PlayerNames[8]"},
        {"difficulty", [](Bytes& b) { put32(b, 70136 + 12, 4); }, "TournamentChoices[4]"},
        {"dealer seat", [](Bytes& b) { put32(b, kRules + 516, 9); }, "DealerSeat"},
        {"seat status", [](Bytes& b) { b[kSeats + 520 * 2] = 4; }, "sitz[3].Status"},
        {"seat text length", [](Bytes& b) { b[kSeats + 520 * 0 + 165] = 151; }, "sitz[1].StatusLine"},
        {"negative stake", [](Bytes& b) { put32(b, kSeats + 520 * 1 + 4, -5); }, "sitz[2].SetSum"},
        {"negative pot", [](Bytes& b) { put32(b, kBetting + 24, -1); }, "Pot"},
        {"computer level", [](Bytes& b) { put32(b, 154536 + 164 * 3, 4); }, "SeatSettings[3]"},
        {"chip count", [](Bytes& b) { put16(b, kChipsAt + 16 * 1 + 2 * 2, 170); }, "Chips[2][2]"},
        {"negative chip count", [](Bytes& b) { put16(b, kChipsAt + 16 * 9 + 0, -3); }, "Chips[10][0]"},
        {"chips of type 5", [](Bytes& b) { put16(b, kChipsAt + 2 * 5, 1); }, "Chips[1][5]"},
        {"chips at a seat outside the game", [](Bytes& b) { put16(b, kChipsAt + 16 * 5 + 2 * 3, 2); },
         "Chips[6][3]"},
        {"four buttons", [](Bytes& b) { put16(b, kChipsAt + 16 * 9 + 12, 1); }, "Buttons = 4"},
        {"unknown button kind", [](Bytes& b) { b[kChipsAt + 16 * 8 + 14] = 5; }, "Chips[9].Button1"},
        {"button kind without a button", [](Bytes& b) { b[kChipsAt + 16 * 1 + 14] = 1; }, "Chips[2].Button1"},
        // what the hand flow relies on a few steps later
        {"big blind seat 0 while a hand runs", [](Bytes& b) { put32(b, kRules + 512, 0); }, "BigBlindSeat = 0"},
        {"dealer beyond the seats at the table", [](Bytes& b) { put32(b, kRules + 516, 6); }, "DealerSeat = 6"},
        {"acting seat 0 while a hand runs", [](Bytes& b) { put32(b, 65564, 0); }, "akspi = 0"},
        {"deck empty before the river", [](Bytes& b) { put32(b, 4 + 676 * 11 + 664, 0); }, "StackCards[11].count = 0"},
        {"deck short of the hole cards",
         [](Bytes& b) {
             // The step has to change as well, because the card count is judged by what the hand
             // still needs. Two of the four seats are waiting for two cards each, which would use
             // up the four cards left and leave none for the board.
             b[65512] = 1;  // dealing, two seats dealt
             put32(b, 65516, 2);
             put32(b, 4 + 676 * 11 + 664, 4);
         },
         "StackCards[11].count = 4"},
        {"place near 2^31", [](Bytes& b) { put32(b, kSeats + 520 * 1 + 496, 2147483600); }, "sitz[2].Place"},
        {"big blind near 2^31", [](Bytes& b) { put32(b, kBetting + 32, 2147483600); }, "BigBlind"},
        {"stake beyond the table's chips", [](Bytes& b) { put32(b, kSeats + 4, 1000000); }, "sitz[1].SetSum"},
        {"card move without its stack", [](Bytes& b) { b[66124] = 3; }, "RemovalStack = 0"},
        {"card move flag", [](Bytes& b) { b[66124] = 4; }, "CardMovePending = 4"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the good bytes again, so damage from one case never reaches the next.
        Bytes bad = good;
        c.damage(bad);
        ASSERT_TRUE(WriteWholeFile(path("kaputt") + ".pok", bad));
        // The companion is an intact copy, which leaves the game file as the only reason to
        // refuse.
        ASSERT_TRUE(WriteWholeFile(path("kaputt") + "._pok", panelBytes()));
        // Without this the live game would equal most of the file, and a load that wrote half of
        // it before refusing could go unnoticed.
        scrambleLiveGame();
        offlineEngineHost().reset();
        const LiveState before = LiveState::take();
        EXPECT_FALSE(LoadGame(*cg, path("kaputt")));
        LiveState::take().expectSame(before);
        ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
        EXPECT_EQ(offlineEngineHost().boxes[0].title, "Laden");
        EXPECT_NE(lastBoxText().find(c.named), std::string::npos) << lastBoxText();
        // The reason stays available after the box, for callers that show no box of their own.
        EXPECT_EQ(SavedGameError(), lastBoxText());
    }
}

TEST_F(SavedGames, AMissingOrDamagedCompanionOrSimulatorStateIsRefused) {
    ASSERT_TRUE(SaveGame(*cg, path(), "spiel", true));
    // Stands in for a simulator that rejects its saved state: a text is the reason, an empty
    // string means accepted. The state saved by this fixture starts with a zero byte, so it is
    // refused here.
    struct SimulatorRefusing : PokerSimulatorService {
        std::string checkState(const std::uint8_t* block) const override {
            return block[0] == 0 ? "Tische = 0" : "";
        }
    } simulator;
    const struct {
        const char* what;
        std::function<void()> damage;
        const char* named;
    } cases[] = {
        {"companion missing", [&] { DeleteFileAt(path() + "._pok"); }, "._pok"},
        {"companion short", [&] { WriteWholeFile(path() + "._pok", Bytes(36183, 0)); }, "36183 statt 36184"},
        {"game file missing", [&] { DeleteFileAt(path() + ".pok"); }, "spiel.pok"},
        {"simulator state", [&] { Service<PokerSimulatorService>::install(&simulator); }, "Tische = 0"},
    };
    // Read once before the loop, since the cases delete or shorten the files; each round writes
    // both back before doing its own damage.
    const Bytes game = gameBytes(), panel = panelBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWholeFile(path() + ".pok", game);
        WriteWholeFile(path() + "._pok", panel);
        // The damage comes before the snapshot and the load, so a swapped service is already in
        // place for both and the comparison sees nothing but the load's effect.
        c.damage();
        scrambleLiveGame();
        offlineEngineHost().reset();
        const LiveState before = LiveState::take();
        EXPECT_FALSE(LoadGame(*cg, path()));
        LiveState::take().expectSame(before);
        ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
        EXPECT_NE(lastBoxText().find(c.named), std::string::npos) << lastBoxText();
        // The refusing simulator is a local of this test, so it is taken out of the slot again.
        Service<PokerSimulatorService>::install(nullptr);
    }
}

TEST_F(SavedGames, TheCompanionIsTheInfoPanelsRawRecordOnceThePanelExists) {
    THLCApplication app;
    app.workdir = dir.path;
    // With diIPanel set, the companion holds this dialog's record and no longer the offlineRecord
    // the fixture filled.
    diIPanel = app.CreateCustomDialog(0, 0, 0, 600, 0, "#ipanel", 0, 0, "", 2.0);
    const int label = app.CreateObject(ekLabel, 20, "Pot: 80", 20);
    ASSERT_TRUE(SaveGame(*cg, path(), "spiel", true));
    // A changeable copy, damaged further down and written back as a companion with a bad element
    // count.
    Bytes panel = panelBytes();
    ASSERT_EQ(panel.size(), kPanelRecordSize);

    // Moves the live caption away from the saved one, so "Pot: 80" can only come from the file.
    app.SetCaption(diIPanel, label, "anders");
    ASSERT_TRUE(LoadGame(*cg, path()));
    EXPECT_EQ(app.GetCaption(diIPanel, label), "Pot: 80");

    // a companion whose element count is out of range is refused and the panel kept
    std::int32_t count = 200;
    // Overwrites the four bytes of the count and leaves the rest valid, so the size check passes
    // and the refusal has to come from the contents.
    std::memcpy(panel.data() + 36032, &count, sizeof count);
    WriteWholeFile(path() + "._pok", panel);
    app.SetCaption(diIPanel, label, "anders");
    offlineEngineHost().reset();
    EXPECT_FALSE(LoadGame(*cg, path()));
    EXPECT_EQ(app.GetCaption(diIPanel, label), "anders");
    EXPECT_EQ(offlineEngineHost().boxes.size(), 1u);
    // The dialog belongs to the local application, so its number must not stay in the global once
    // that is gone.
    diIPanel = 0;
}

TEST_F(SavedGames, ATutorialSaveLoadsWithoutTouchingTheInfoPanel) {
    // Set before the save, so that the flag is part of the file and not just of the live game.
    cg->gs.ModeFlags[10] = 1;
    ASSERT_TRUE(SaveGame(*cg, dir / "data/help/tut3", "tut3", true));
    // SaveGame wrote a companion here as for any game. Removing it leaves what would be refused
    // for an ordinary save, as the test of missing companions shows.
    DeleteFileAt(dir / "data/help/tut3._pok");
    const Bytes image = gameImage(*cg);
    scrambleLiveGame();
    // Taken after the scrambling, so it holds the 0x55 bytes. They must still be there after the
    // load, which shows that the panel was left alone and not filled from somewhere else.
    const Bytes panel = panelrecord().offlineRecord;
    // the tutorial names its files with the program's own backslashes
    ASSERT_TRUE(LoadGame(*cg, dir.path + "\\data\\help\\tut3"));
    EXPECT_TRUE(gameImage(*cg) == image);
    EXPECT_TRUE(panelrecord().offlineRecord == panel);
}

TEST_F(SavedGames, LoadingAFinishedGameShowsItsEndWithoutCountingAHand) {
    TGameStateData& g = cg->gs;
    // StepState 5 marks a hand that has ended, and DecisionPhase 0 means no seat is being asked.
    g.StepState = 5;
    g.DecisionPhase = 0;
    // Showing the standings writes each seat's Total again. Storing the same amounts beforehand
    // keeps that from changing the image compared at the end.
    for (int s = 1; s <= 4; ++s) g.sitz[s].Total = PlaceMoney(s);
    ASSERT_TRUE(SaveGame(*cg, path(), "ende", true));
    const Bytes image = gameImage(*cg);
    // the button panel and the game panel are hidden at once
    struct HidingDialogs : DialogService {
        std::vector<int> hidden;
        void SetVisibleAbsolute(int dialog, int element, bool flag) override {
            // Element 0 addresses the dialog as a whole, so hiding single elements isn't recorded.
            if (element == 0 && !flag) hidden.push_back(dialog);
        }
    } shown;
    ScopedService<DialogService> slot(shown);
    // Any two different numbers would do; they let the recorded calls be told apart.
    diButtonPanel = 15;
    diIngame = 14;
    // The second round shows that a load leaves nothing behind that makes the next one count a
    // hand.
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        shown.hidden.clear();
        scrambleLiveGame();
        // Both values are set to something other than what is expected afterwards, so the 2 and
        // the 0 below must come from the load.
        spielstatus = 1;
        LastGameResult.kind = 3;
        ASSERT_TRUE(LoadGame(*cg, path()));
        EXPECT_EQ(g.HandsPlayed, 3);
        EXPECT_EQ(g.HandResults[2][3], -40);
        // Hand 4 would be the next one recorded; its entry stays zero when no hand is counted.
        EXPECT_EQ(g.HandResults[2][4], 0);
        EXPECT_EQ(g.SeatTotals[2], 110);
        EXPECT_EQ(g.StepState, 5);
        EXPECT_EQ(g.bl.MenuValid, 0);
        EXPECT_EQ(spielstatus, 2);
        EXPECT_EQ(LastGameResult.kind, 0);
        // no "Spielergebnis" box for a loaded game
        EXPECT_TRUE(offlineEngineHost().boxes.empty());
        EXPECT_NE(std::find(shown.hidden.begin(), shown.hidden.end(), 15), shown.hidden.end());
        EXPECT_NE(std::find(shown.hidden.begin(), shown.hidden.end(), 14), shown.hidden.end());
    }
    diButtonPanel = diIngame = 0;
    // apart from the closed menu, what was saved is what is loaded
    Bytes loaded = gameImage(*cg);
    // Byte 3 of the menu record at 66152 is MenuValid. It was saved as 1 and the load cleared it,
    // so putting it back must make the two images equal; any other difference is a change the load
    // shouldn't make.
    loaded[66152 + 3] = 1;
    EXPECT_TRUE(loaded == image);
}

}  // namespace
