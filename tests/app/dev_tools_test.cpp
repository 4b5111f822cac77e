// The close query, the debug mode's restart, the developer panels' texts and buttons, the
// card consistency check, the test deals and the log panel, on the real shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dev_tools.h"
#include "app/dialog_globals.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/clipboard.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/float_text.h"
#include "platform/keymap.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "players/case_base.h"
#include "players/poker_counter.h"
#include "tests/app/recording_host.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

namespace {

// The transport of a network game: its leave question and its log.
struct FakeNet : NetService {
    bool countdown = false;  // a start countdown runs: refused without a question
    bool answerYes = true;
    int asked = 0;
    std::vector<std::string> log;
    // A running countdown returns before the counter moves, so the tests can tell a refusal
    // without a question (asked stays 0) from a question answered with no (asked is 1).
    bool askleavegame() override {
        if (countdown) return false;
        ++asked;
        return answerYes;
    }
    void add_log(const std::string& text) override { log.push_back(text); }
    int log_count() override { return static_cast<int>(log.size()); }
    // The index counts from 0, and at() throws past the end, so a panel that reads beyond
    // log_count() fails its test instead of showing garbage.
    std::string log_line(int i) override { return log.at(static_cast<std::size_t>(i)); }
};

struct FakeLobby : LobbyService {
    bool online = false;
    int lobbyState = 0;
    std::vector<int> leaves;
    std::vector<std::string> ipAsked;
    bool is_online() override { return online; }
    int state() override { return lobbyState; }
    // Each call is kept with its mode. An empty list therefore means the lobby was never told to
    // leave, and {1} means it was told once, with mode 1.
    void lobbyleave(int mode) override { leaves.push_back(mode); }
    std::string get_ip(const std::string& caption) override {
        ipAsked.push_back(caption);
        return "10.0.0.1";
    }
};

// The shell after its start-up, its boxes recorded.
struct Started : ShellFixture {
    RecordingHost boxes;
    // The recorder goes in after FormCreate, so it holds no boxes from that call, only those the
    // engine raises through it afterwards.
    Started() : ShellFixture(false) {
        app->FormCreate();
        setEngineHost(&boxes);
        command(-1, -1);
    }
    // Both variables are globals that outlive the shell. A spielstatus left at 1 would also let
    // the check at the end of startGame pass in the next test without a game having started.
    ~Started() {
        spielstatus = 0;
        aStatus = asNone;
    }
    // Starts a game the way a player does, through the menus. The player count has to be chosen
    // before the last command starts the game; index 3 is the fourth entry, as the list counts
    // from 0. A failed ASSERT only leaves this helper, so the calling test still runs on.
    void startGame() {
        // "4 Spieler"
        app->SetTopIndex(diNeuesEinzelspiel, elSetupSpielerzahl, 3);
        command(diHauptmenue, elHauptNeuesSpiel);
        command(diNeuesSpiel, elNeuesSpielEinzelspiel);
        command(diNeuesEinzelspiel, 3);
        ASSERT_EQ(spielstatus, 1);
    }
    std::string caption(int d, int e) { return app->ReadCaption(d, e); }
};

}  // namespace

TEST(CloseQuery, AsksTheNetworkGameThenLetsTheLobbyGo) {
    struct Case {
        const char* name;
        bool network, countdown, yes, online;
        int lobbyState;
        bool closes;
        int asked;
        std::vector<int> leaves;
    };
    // The network question comes first and can end the matter: in "network game, no" the lobby is
    // online in state 1, yet leaves stays empty because the refusal stops the close before the
    // lobby's turn. Lobby state 2 blocks the close by itself, without a question and without a
    // leave.
    const Case cases[] = {
        {"nothing runs", false, false, true, false, 0, true, 0, {}},
        {"lobby online", false, false, true, true, 1, true, 0, {1}},
        {"lobby connecting", false, false, true, true, 2, false, 0, {}},
        {"lobby in a room", false, false, true, true, 3, true, 0, {1}},
        {"network game, yes", true, false, true, false, 0, true, 1, {}},
        {"network game, yes, lobby", true, false, true, true, 1, true, 1, {1}},
        {"network game, no", true, false, false, true, 1, false, 1, {}},
        {"countdown", true, true, true, true, 1, false, 0, {}},
    };
    for (const Case& c : cases) {
        ShellFixture s;
        FakeNet net;
        net.isHost = c.network;
        net.countdown = c.countdown;
        net.answerYes = c.yes;
        FakeLobby lobby;
        lobby.online = c.online;
        lobby.lobbyState = c.lobbyState;
        // Declared after the two fakes, the registrations are destroyed before them, since locals
        // go in reverse order. Each case also gets a shell of its own, so a closing flag cannot
        // carry over to the next.
        ScopedService<NetService> n(net);
        ScopedService<LobbyService> l(lobby);
        // the main menu's "Ende" goes through the framework's close, which asks here
        s.app->closeme();
        EXPECT_EQ(s.app->closing(), c.closes) << c.name;
        EXPECT_EQ(net.asked, c.asked) << c.name;
        EXPECT_EQ(lobby.leaves, c.leaves) << c.name;
    }
}

TEST(DebugKeys, RestartStartsAFreshGameOfTheSameKind) {
    Started s;
    s.startGame();
    // A mark for the restart. spielstatus is 1 before and after it, so only the fall from 7 to 0
    // shows that a new game began.
    gs().HandsPlayed = 7;
    const int kind = cg->GameKind;
    // The menu is open when the key arrives, so the last checks can show that the restart closes
    // it and does not fall back to the main menu.
    s.app->ShowDialog(diSpielmenue);
    s.key(kVkPlus);  // nothing without the debug mode
    EXPECT_EQ(gs().HandsPlayed, 7);
    s.keys("KLOMP");
    ASSERT_TRUE(s.app->beta);
    s.key(kVkPlus);
    EXPECT_EQ(spielstatus, 1);
    EXPECT_EQ(cg->GameKind, kind);
    EXPECT_EQ(gs().HandsPlayed, 0);
    EXPECT_FALSE(s.app->dlg(diHauptmenue).visible);
    EXPECT_FALSE(s.app->dlg(diSpielmenue).visible);
    EXPECT_FALSE(s.app->dlg(diPoker).visible);
}

TEST(DeveloperPanels, TheLinesFollowTheGame) {
    Started s;
    s.startGame();
    for (const auto& [status, text] : {std::pair{asNone, "aStatus: asNone"}, std::pair{asEingabe, "aStatus: asEingabe"},
                                       std::pair{asAnimation, "aStatus: asAnimation"}}) {
        // The captions are rewritten inside main, so every change of state here needs a main(true)
        // before its text can be read.
        aStatus = status;
        s.app->main(true);
        EXPECT_EQ(s.caption(diInfoPanel, 4), text);
    }
    gs().bet.AGGRESSION = 37;
    s.app->main(true);
    // The rate depends on the machine, so the expected text is built from the value the shell
    // holds after the same main call. The line break is \n\r, in that order.
    const std::string fps = "FPS: " + FloatToStr(s.app->info.fps) + "\n\rWIN1: 0";
    EXPECT_EQ(s.caption(diInfoPanel, 1), fps);
    EXPECT_EQ(s.caption(diFpsPanel, 1), fps);
    EXPECT_EQ(s.caption(diInfoPanel, 2), "Selcard:  0");
    EXPECT_EQ(s.caption(diInfoPanel, 3), "Ziehcard: 0.0");
    EXPECT_EQ(s.caption(diInfoPanel, 5), "Info: AGGRESSION: 37");
    s.app->fastsim = true;
    gs().HandsPlayed = 4;
    s.app->main(true);
    s.app->fastsim = false;
    EXPECT_EQ(s.caption(diInfoPanel, 5),
              "Info: " + std::to_string(pokc->matches) + " - 4 - live: " + std::to_string(CountSeated(false)));
    // the option shows both panels; the frame-rate panel never
    for (bool on : {true, false}) {
        s.app->appoptions.setSw(kDbgShowFps, on);
        s.app->main(true);
        EXPECT_EQ(s.app->dlg(diInfoPanel).visible != 0, on);
        EXPECT_EQ(s.app->dlg(diClusterPanel).visible != 0, on);
        EXPECT_FALSE(s.app->dlg(diFpsPanel).visible);
    }
}

TEST(CaseBasePanel, ModeLine) {
    // The mode counts only while learning is on: {false, 3, false} gives an empty line. Modes
    // without a text of their own, such as 0 and 7, fall back to "learn". The comma appears only
    // when something stands before "playing", so {false, 0, true} gives the bare word.
    const struct {
        bool learning;
        int mode;
        bool playing;
        const char* line;
    } cases[] = {
        {false, 0, false, ""},
        {false, 0, true, "playing"},
        {false, 3, false, ""},
        {true, 1, false, "learn.comp.win"},
        {true, 2, true, "learn.mensch.all, playing"},
        {true, 3, false, "learn.mensch.win"},
        {true, 4, true, "del.comp.loose, playing"},
        {true, 0, false, "learn"},
        {true, 7, true, "learn, playing"},
    };
    for (const auto& c : cases) EXPECT_EQ(ClusterModeLine(c.learning, c.mode, c.playing), c.line) << c.mode;
}

TEST(CaseBasePanel, ButtonsStepTheLearningAndKeepTheBase) {
    Started s;
    TClusterer* base = clustererObject();
    ASSERT_NE(base, nullptr);
    std::vector<int> modes;
    // The first press sets mode 2 and further presses switch between 4 and 2. Four presses show
    // that the sequence wraps around and does not stop at 4.
    for (int i = 0; i < 4; ++i) {
        s.command(diClusterPanel, elClusterOn);
        modes.push_back(base->learnMode);
    }
    EXPECT_EQ(modes, (std::vector<int>{2, 4, 2, 4}));
    EXPECT_TRUE(base->learning);
    // Off also puts the mode back to 0. The mode line further down depends on this step: with
    // learning still on it would begin with a learn or del text.
    s.command(diClusterPanel, elClusterOff);
    EXPECT_FALSE(base->learning);
    EXPECT_EQ(base->learnMode, 0);
    s.command(diClusterPanel, elClusterPon);
    EXPECT_TRUE(base->deleteMode);

    s.startGame();
    // Set by hand so that the two labels can be told apart: .in shows pendingCount and .brain
    // shows count.
    base->count = 12;
    base->pendingCount = 3;
    s.app->main(true);
    EXPECT_EQ(s.caption(diClusterPanel, elClusterModus), "playing");
    EXPECT_EQ(s.caption(diClusterPanel, elClusterIn), ".in:3");
    EXPECT_EQ(s.caption(diClusterPanel, elClusterBrain), ".brain:12");
    s.command(diClusterPanel, elClusterPoff);
    EXPECT_FALSE(base->deleteMode);

    s.command(diClusterPanel, elClusterSave);
    const std::string file = s.folder / "data/brain.txt";
    // A missing file becomes an empty vector and fails on its size. The expected size is a
    // constant, not derived from the 12 cases in the base.
    ASSERT_EQ(ReadWholeFile(file).value_or(std::vector<std::uint8_t>{}).size(), kCaseFileSize);
    s.command(diClusterPanel, elClusterReset);
    EXPECT_EQ(base->count, 0);
    // Reset has emptied the base in memory, so the 12 cases read here can only come from the saved
    // file.
    TClusterer reread(file, true);
    EXPECT_EQ(reread.count, 12);
    reread.KeepFile();
}

namespace {

// Every card of the 52 once: the deck, the board and two seats.
void layFullTable() {
    // The cards are appended to each stack's count, so a second call without this clearing would
    // lay every card twice.
    clearCardStacks();
    int stack = kDeckStack, placed = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            // Cards 0 and 1 go to seat 1, 2 and 3 to seat 2, 4 to 8 to the board, and the other 43
            // to the deck. The last one laid, value 13 of suit 4, is thus the deck's top index.
            stack = placed < 2 ? 1 : placed < 4 ? 2 : placed < 9 ? kBoardStack : kDeckStack;
            TSpieler& sp = spieler[stack];
            // The count is raised before it is used as an index, so cards lie at 1 to count and
            // slot 0 stays unused.
            sp.cards[++sp.count].card = makecard(value, suit);
            ++placed;
        }
    }
}

TKarte& cardAt(int stack, int index) { return spieler[stack].cards[index].card; }

// Wherever the card lies on the table it becomes another.
void replaceCard(TKarte from, TKarte to) {
    for (int s = 1; s <= kStackCount; ++s)
        for (int i = 1; i <= spieler[s].count; ++i)
            if (cardAt(s, i).sameCard(from)) cardAt(s, i) = to;
}

}  // namespace

TEST(CardConsistency, NamesEveryCardNotThereOnce) {
    FillDialogNameTables();
    // The player count is a global and no fixture restores it here. The checks below are all
    // EXPECTs, so the restoring at the end is reached even when one of them fails.
    const int anz = anzspieler;
    anzspieler = 2;
    layFullTable();
    EXPECT_EQ(ConsistencyMessage(CheckCardConsistency(2)), "konsistent. Summe 52");

    // the ace of clubs (value 8) becomes a second two of spades (value 9)
    replaceCard(makecard(8, 1), makecard(9, 2));
    // The sum alone would not show this swap: one card is gone and another is there twice, which
    // is still 52.
    const TCardConsistency c = CheckCardConsistency(2);
    EXPECT_EQ(c.total, 52);
    EXPECT_EQ(ConsistencyMessage(c), W("INKONSISTENT: \r Kreuz As : 0x Pik 2 : 2x\r\rSumme 52"));

    // a card of stack 14 or past a stack's count is not there; a six is missed as well
    layFullTable();
    TSpieler& deck = spieler[kDeckStack];
    const TKarte last = cardAt(kDeckStack, deck.count);
    // The deck goes from 43 cards to 42, but the card itself stays in the array behind the new
    // count. With the copy in stack 14 it exists twice, and still the total falls to 51.
    --deck.count;
    spieler[14].cards[++spieler[14].count].card = last;
    const TCardConsistency missing = CheckCardConsistency(2);
    EXPECT_EQ(missing.total, 51);
    EXPECT_NE(missing.report.find(" : 0x"), std::string::npos);
    EXPECT_EQ(last.value, 13);  // the six of diamonds, beyond the seven-to-ace deck
    EXPECT_EQ(missing.report, W(" Karo 6 : 0x"));
    clearCardStacks();
    anzspieler = anz;
}

TEST(InfoPanel, TestButtons) {
    Started s;
    s.startGame();
    const int d = diInfoPanel;

    s.command(d, 18);  // Testfall1: the fixed deal
    ASSERT_EQ(spieler[kBoardStack].count, 5);
    ASSERT_EQ(spieler[1].count, 2);
    const int board[5][2] = {{8, 1}, {10, 2}, {4, 2}, {1, 2}, {5, 2}};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(cardAt(kBoardStack, i + 1).sameCard(makecard(board[i][0], board[i][1]))) << i;
    EXPECT_TRUE(cardAt(1, 1).sameCard(makecard(3, 2)));
    EXPECT_TRUE(cardAt(1, 2).sameCard(makecard(9, 1)));

    s.command(d, 8);  // Konsistenz: two cards of the deck are on the table twice now
    ASSERT_FALSE(s.boxes.texts.empty());
    // rfind with position 0 can match only at the start of the text, so this is a starts-with
    // test; the card list after it is not compared.
    EXPECT_EQ(s.boxes.texts.back().rfind("INKONSISTENT: \r", 0), 0u) << s.boxes.texts.back();

    s.command(d, 9);  // Cheat
    for (int type = 0; type <= 1; ++type) EXPECT_EQ(ChipPlaces[kPlacePot].stacks[type].count, 0);
    EXPECT_EQ(ChipPlaces[kPlacePot].stacks[2].count, 15);

    // Testfall2: ten chips of a drawn type on the pot and each seat
    const int seats = anzspieler;
    ASSERT_GE(seats, 3);
    // Eleven entries, so that place numbers 1 to 10 index directly. The pot already holds the
    // chips of the step before, hence the later checks compare differences, not totals.
    std::vector<int> before(11);
    for (int p = 1; p <= 10; ++p) before[p] = PlaceMoney(p);
    {
        s.app->appoptions.effectslow = 1;  // the chips then take no shade by chance
        // The script fixes which chip type each place draws. Each seat beyond the third needs one
        // more number, so four seats make ten draws. Nothing left over shows that the button took
        // all of them.
        RandomScript draws{0.1, 0.5, 0.1, 0.5, 0.5, 0.2, 0.5, 0.5, 0.5};
        for (int extra = 4; extra <= seats; ++extra) draws.push(0.1);
        s.command(d, 19);
        EXPECT_EQ(draws.left(), 0u);
    }
    EXPECT_EQ(PlaceMoney(kPlacePot) - before[kPlacePot], 10 * ChipValue(1));
    EXPECT_EQ(PlaceMoney(1) - before[1], 10 * ChipValue(2));
    EXPECT_EQ(PlaceMoney(2) - before[2], 10 * ChipValue(3));
    EXPECT_EQ(PlaceMoney(3) - before[3], 10 * ChipValue(0));

    const int reflection = envparam.reflection, refWeg = envparam.ref_weg;
    // The presses are uneven so that the changes do not cancel out: in total reflection ends 5
    // higher and ref_weg 1 lower. Both are globals and are put back afterwards.
    for (int e : {12, 12, 13, 14, 15, 15}) s.command(d, e);
    EXPECT_EQ(envparam.reflection, reflection + 5);
    EXPECT_EQ(envparam.ref_weg, refWeg - 1);
    envparam.reflection = reflection;
    envparam.ref_weg = refWeg;

    s.command(d, 11);  // Save: the acting seat's autosave
    EXPECT_TRUE(FileExists(s.folder / ("save/autosave" + std::to_string(gs().akspi) + ".pok")));
}

TEST(LogPanel, MadeLastHiddenAndOpensWithItsButton) {
    Started s;
    ASSERT_EQ(diPanel4, s.app->diags.count);
    EXPECT_EQ(diPanel4 - s.app->firstGameDialog(), 40);  // after the 40 stored game dialogs
    // A reference, so the heights read in the loop below follow the button presses.
    const THLCDialog& p = s.app->dlg(diPanel4);
    EXPECT_EQ(p.name.chars[0], '#');
    EXPECT_FALSE(p.visible);
    EXPECT_EQ(p.height, 17);
    s.app->showLogPanel();
    EXPECT_TRUE(s.app->dlg(diPanel4).visible);
    std::vector<int> heights;
    std::vector<bool> memo;
    // The panel starts at height 17, which is neither of the button's two heights. The first press
    // therefore only brings it to 16 with the memo hidden, and the second opens it to 400.
    for (int i = 0; i < 3; ++i) {
        s.command(diPanel4, elPanel4Button[4]);
        heights.push_back(p.height);
        memo.push_back(s.app->isVisible(diPanel4, elMemo1));
    }
    EXPECT_EQ(heights, (std::vector<int>{16, 400, 16}));
    EXPECT_EQ(memo, (std::vector<bool>{false, true, false}));
    s.command(diPanel4, elPanel4Button[2]);  // X
    EXPECT_FALSE(s.app->dlg(diPanel4).visible);
}

TEST(LogPanel, ShowsCopiesAndFloodsTheLog) {
    Started s;
    FakeNet net;
    ScopedService<NetService> n(net);
    for (int i = 1; i <= 250; ++i) net.log.push_back("Zeile " + std::to_string(i));
    s.app->showLogPanel();
    // Two presses are needed: the first one only folds the new panel, the second shows the memo.
    s.command(diPanel4, elPanel4Button[4]);
    s.command(diPanel4, elPanel4Button[4]);
    s.app->main(true);
    const THLCElement& memo = s.app->elem(diPanel4, elMemo1);
    ASSERT_EQ(memo.Stringscount, 200);  // the newest lines
    // 250 lines less the 200 shown leaves 50 dropped, so the first line in the memo is number 51.
    EXPECT_EQ(s.app->GetLine(diPanel4, elMemo1, 1), "Zeile 51");
    EXPECT_EQ(s.app->GetLine(diPanel4, elMemo1, 200), "Zeile 250");
    net.log.push_back("neu");
    s.app->main(true);
    EXPECT_EQ(s.app->GetLine(diPanel4, elMemo1, 200), "neu");

    std::string copied;
    SetClipboardSink([&](const std::string& t) { copied = t; });
    // The copy takes the whole log, including the lines the memo has dropped, joined by \r\n with
    // none after the last.
    s.command(diPanel4, elPanel4Button[5]);
    // The sink holds a reference to the local string, so it is removed before that string goes out
    // of scope.
    SetClipboardSink({});
    EXPECT_EQ(copied.rfind("Zeile 1\r\nZeile 2\r\n", 0), 0u);
    EXPECT_EQ(copied.substr(copied.size() - 5), "\r\nneu");

    // Emptied first, so that the size is exactly what the button adds. The entries are numbered
    // from 1 without padding.
    net.log.clear();
    s.command(diPanel4, elPanel4Button[7]);  // mass
    ASSERT_EQ(net.log.size(), 100000u);
    EXPECT_EQ(net.log.front(), "1" + W("..test very, very long enty hähä hoffentlich endlich mal Absturz!"));
    EXPECT_EQ(net.log.back().rfind("100000..test", 0), 0u);
}

TEST(LogPanel, AddressesAndLobbyWithoutTheirObjects) {
    Started s;
    std::vector<std::string> shown;
    // The sink catches the box text and is removed right after the press, as it refers to a local
    // vector. Without a connection the box still appears, with its four labels and no values.
    SetMessageBoxSink([&](const std::string&, const std::string& text) { shown.push_back(text); });
    s.command(diPanel4, elPanel4Button[3]);  // ShowIp: no connection in slot 2
    SetMessageBoxSink({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "LocalHost: \rLocalAddr: \rRemoteHost: \rRemoteAddr: ");
    // Get_Ip before the lobby client exists does nothing; with one it asks without a caption
    s.command(diPanel4, elPanel4Button[6]);
    FakeLobby lobby;
    ScopedService<LobbyService> l(lobby);
    s.command(diPanel4, elPanel4Button[6]);
    EXPECT_EQ(lobby.ipAsked, (std::vector<std::string>{""}));
    // CreateHost without the transports does nothing
    s.command(diPanel4, elPanel4Button[1]);
}
