// Slots and seats, who leads, the rule string both ways, the network table's set-up and the
// seats of lost players; the set-up dialog's choosers are the real shell's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/services_shell.h"
#include "net/netz.h"
#include "net/netz_seats.h"
#include "platform/message_box.h"
#include "tests/app/shell_fixture.h"
#include "tests/net/net_fixture.h"

namespace hlc {
namespace {

using nettest::countLog;
using nettest::hasLog;

// The seven rule choosers in the rule string's order.
const std::int32_t* const kRuleChoosers[7] = {&elNetzZeit,  &elNetzStartgeld,   &elNetzBlinds,  &elNetzBlindsErhoehen,
                                              &elNetzLimit, &elNetzSpielerzahl, &elNetzWaehrung};

// The shell started, with the set-up dialog, and a client transport with own slot 2.
struct NetSetUp : ShellFixture {
    // Declared before the transport, which is built on it and must be destroyed first.
    TcpHub hub;
    TNetz n{hub};
    // The seat count is a global that tests overwrite; this keeps the value from before so that
    // the destructor can put it back.
    int seats = anzspieler;
    NetSetUp() {
        // Set before the start-up command, so that a message box raised from then on goes to this
        // empty function and opens no window.
        SetMessageBoxSink([](const std::string&, const std::string&) {});
        command(-1, -1);
        // No connection is made. The flag alone puts the transport into a network game, which
        // turns on the mapping between slots and seats.
        n.isClient = true;
        n.ownSlot = 2;
    }
    ~NetSetUp() {
        SetMessageBoxSink(nullptr);
        anzspieler = seats;
    }
    // Choices are line numbers counted from 1, in the order of kRuleChoosers.
    void rules(const std::vector<int>& lines) {
        for (int p = 0; p < 7; ++p) panel::setChoice(diNetzwerkspiel, *kRuleChoosers[p], lines[std::size_t(p)]);
    }
    std::vector<int> rules() const {
        std::vector<int> v;
        for (const std::int32_t* e : kRuleChoosers) v.push_back(panel::choice(diNetzwerkspiel, *e));
        return v;
    }
    // The chooser array is indexed by slot, 1 to 8, while the vector starts at 0, hence s - 1 here
    // and in the helpers below.
    void strengths(const std::vector<int>& lines) {
        for (int s = 1; s <= 8; ++s) panel::setChoice(diNetzwerkspiel, elNetzSitzStaerke[s], lines[std::size_t(s - 1)]);
    }
    std::vector<int> strengths() const {
        std::vector<int> v;
        for (int s = 1; s <= 8; ++s) v.push_back(panel::choice(diNetzwerkspiel, elNetzSitzStaerke[s]));
        return v;
    }
    void states(const std::vector<TSlotState>& st) {
        for (int s = 1; s <= 8; ++s) n.slots[s].state = st[std::size_t(s - 1)];
    }
    std::vector<int> states() const {
        std::vector<int> v;
        for (int s = 1; s <= 8; ++s) v.push_back(n.slots[s].state);
        return v;
    }
};

TEST(NetzSeats, OwnSlotIsSeatOneAndTheOthersFollowInSlotOrder) {
    TcpHub hub;
    TNetz n(hub);
    const int seats = anzspieler;
    // The mapping wraps around at this global count, so it is set before any mapping and restored
    // at the end.
    anzspieler = 5;
    // outside a network game slots are seats
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(n.slottoseat(i), i);
        EXPECT_EQ(n.seattoslot(i), i);
    }
    n.isClient = true;
    n.ownSlot = 3;
    // With own slot 3 of five the seat is (slot - 3 + 5) % 5 + 1: slot 3 gives 1, slot 5 gives 3,
    // and slot 1 wraps to 4. Entry 0 is only a filler, as slots start at 1.
    const int seatOfSlot[6] = {0, 4, 5, 1, 2, 3};
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(n.slottoseat(slot), seatOfSlot[slot]) << slot;
        // The way back must undo the way there for each slot, or a message about one player would
        // act on another's seat.
        EXPECT_EQ(n.seattoslot(seatOfSlot[slot]), slot) << slot;
    }
    // a lost connection still maps
    n.isClient = false;
    n.connectionLost = true;
    EXPECT_EQ(n.slottoseat(1), 4);
    anzspieler = seats;
}

TEST(NetzSeats, TheLeaderIsTheHostOrOnABinaryLobbyServerTheFirstClient) {
    // This test has no shell, so it makes the game state itself before touching the mode flags.
    CreateGameState();
    // In a LAN game the leading slot is the one in state slHost, and 0 if there is none. On the
    // lobby server it is the lowest slot in state slClient: slots 3 and 4 both hold clients, so 3
    // leads and 4 does not, and a computer in slot 1 is passed over.
    const struct Case {
        const char* name;
        bool host, server;
        int own;
        std::vector<TSlotState> states;
        bool chef;
        int lead;
    } cases[] = {
        {"LAN host", true, false, 1, {slHost, slClient, slFree, slFree, slFree, slFree, slFree, slFree}, true, 1},
        {"LAN client", false, false, 2, {slHost, slClient, slFree, slFree, slFree, slFree, slFree, slFree}, false, 1},
        {"LAN client without host", false, false, 2, {slFree, slClient, slFree, slFree, slFree, slFree, slFree, slFree},
         false, 0},
        {"first client", false, true, 3, {slComputer, slFree, slClient, slClient, slFree, slFree, slFree, slFree}, true, 3},
        {"second client", false, true, 4, {slComputer, slFree, slClient, slClient, slFree, slFree, slFree, slFree}, false,
         3},
        {"no client before 8", false, true, 8, {slFree, slFree, slFree, slFree, slFree, slFree, slFree, slClient}, true, 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TcpHub hub;
        TNetz n(hub);
        n.isHost = k.host;
        n.isClient = !k.host;
        n.ownSlot = k.own;
        // The flag and the server type are set together; the lobby rules apply in the rows that
        // have both.
        cg->gs.ModeFlags[11] = k.server;
        n.lobbyServerType = k.server ? 3 : 0;
        for (int s = 1; s <= 8; ++s) n.slots[s].state = k.states[std::size_t(s - 1)];
        EXPECT_EQ(n.is_chef(), k.chef);
        EXPECT_EQ(n.lead_slot(), k.lead);
    }
    // The game state is global, so a flag left set would turn later tests into lobby games.
    cg->gs.ModeFlags[11] = 0;
}

TEST(NetzSeats, TheRuleStringCarriesTheChoosersAndTheSlotTable) {
    NetSetUp u;
    u.rules({2, 3, 1, 4, 2, 3, 1});  // 4 players
    u.strengths({2, 3, 1, 2, 2, 2, 2, 2});
    u.states({slHost, slClient, slFree, slComputer, slClosed, slClosed, slClosed, slClosed});
    u.n.slots[2].nextHost = 1;
    u.n.title = "Freitagsrunde";
    const std::string text = MakeRuleString(u.n);
    // Seven digits hold the chooser lines, then each slot has three: state code, strength and
    // next-host flag. Slot 2 is a client (2) of strength 3 with the flag set, hence 231. The codes
    // seen here are 1 computer, 2 client, 3 host, 4 free and 5 closed. The title follows after 7 +
    // 8 * 3 = 31 characters.
    EXPECT_EQ(text, "2314231" "320" "231" "410" "120" "520" "520" "520" "520" "Freitagsrunde");
    tPokerRegelStruktur r;
    // The string carries no host name, so parsing must leave this field alone.
    r.host = "Hans";
    ASSERT_TRUE(ParseRuleString(text, r));
    EXPECT_EQ(r.timeLimit, 2);
    EXPECT_EQ(r.startChips, 3);
    EXPECT_EQ(r.blinds, 1);
    EXPECT_EQ(r.blindRaise, 4);
    EXPECT_EQ(r.limit, 2);
    // This is the chooser's line, not the number of players, which is 4.
    EXPECT_EQ(r.maxPlayers, 3);
    EXPECT_EQ(r.currency, 1);
    EXPECT_EQ(r.computers, 1);
    // Host and client both count as human; the four closed slots count in none of the three sums.
    EXPECT_EQ(r.humans, 2);
    EXPECT_EQ(r.free, 1);
    EXPECT_EQ(r.host, "Hans");
    EXPECT_EQ(r.title, "Freitagsrunde");
    // a lost player counts as none of them
    ASSERT_TRUE(ParseRuleString("2314231" "320" "631" "410" "120" "520" "520" "520" "520", r));
    // Slot 2 now has code 6, so only the host is left as a human. The string ends after its 31
    // digits, which is valid and gives an empty title.
    EXPECT_EQ(r.humans, 1);
    EXPECT_EQ(r.title, "");
}

TEST(NetzSeats, AReceivedRuleStringSetsTheChoosersSlotsAndTitle) {
    NetSetUp u;
    u.rules({1, 1, 1, 1, 1, 1, 1});
    u.strengths({1, 1, 1, 1, 1, 1, 1, 1});
    // Slots and choosers start out different from the string in most places, so a value that is
    // not taken over shows up.
    u.states({slFree, slClient, slFree, slFree, slFree, slFree, slFree, slFree});
    std::vector<std::pair<int, std::string>> events;
    u.n.glue.netevent = [&](int code, const std::string& t) { events.push_back({code, t}); };
    const std::string title(33, 'T');  // cut to 32
    ASSERT_TRUE(ApplyRuleString(u.n, "7323313" "320" "231" "410" "120" "631" "520" "520" "520" + title, 1));
    EXPECT_EQ(u.rules(), (std::vector<int>{7, 3, 2, 3, 3, 1, 3}));
    EXPECT_EQ(u.strengths(), (std::vector<int>{2, 3, 1, 2, 3, 2, 2, 2}));
    EXPECT_EQ(u.states(), (std::vector<int>{slHost, slClient, slFree, slComputer, slDisconnect, slClosed, slClosed,
                                            slClosed}));
    EXPECT_EQ(u.n.slots[2].nextHost, 1);
    EXPECT_EQ(u.n.slots[5].nextHost, 1);
    EXPECT_EQ(u.n.slots[1].nextHost, 0);
    EXPECT_EQ(u.n.title.str(), std::string(32, 'T'));
    EXPECT_EQ(u.app->ReadCaption(diNetzwerkspiel, 1), std::string(32, 'T'));
    // The whole string raises a single event, not one for each changed chooser or slot.
    EXPECT_EQ(events, (std::vector<std::pair<int, std::string>>{{2, ""}}));
}

TEST(NetzSeats, TheLeaderOnALobbyServerKeepsItsChoicesAndTitle) {
    NetSetUp u;
    cg->gs.ModeFlags[11] = 1;
    u.n.lobbyServerType = 3;
    // No slot holds a host, so the first client leads, and that is the own slot 1.
    u.n.ownSlot = 1;
    u.n.title = "Mein Spiel";
    u.rules({2, 2, 2, 2, 2, 2, 2});
    u.strengths({3, 3, 3, 3, 3, 3, 3, 3});
    u.states({slClient, slComputer, slFree, slFree, slFree, slFree, slFree, slFree});
    ASSERT_TRUE(u.n.is_chef());
    // the server's copy: slot 2 free, slot 3 a client, slot 4 closed
    ASSERT_TRUE(ApplyRuleString(u.n, "1111111" "210" "410" "211" "510" "410" "410" "410" "410" "Fremd", 3));
    // Every chooser digit received was 1; the leader's own lines stay at 2.
    EXPECT_EQ(u.rules(), (std::vector<int>{2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(u.strengths(), (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 3}));
    // a client slot is taken either way; its other slot states stay
    EXPECT_EQ(u.states(), (std::vector<int>{slClient, slComputer, slClient, slFree, slFree, slFree, slFree, slFree}));
    // The next-host flag comes along with the client slot, from the last digit of 211.
    EXPECT_EQ(u.n.slots[3].nextHost, 1);
    EXPECT_EQ(u.n.title.str(), "Mein Spiel");
    // without a title of its own it takes the one received
    u.n.title = "";
    ASSERT_TRUE(ApplyRuleString(u.n, "1111111" "210" "410" "211" "510" "410" "410" "410" "410" "Fremd", 3));
    EXPECT_EQ(u.n.title.str(), "Fremd");
    cg->gs.ModeFlags[11] = 0;
}

TEST(NetzSeats, ABadRuleStringIsRefusedAndChangesNothing) {
    // Each text breaks one rule. The ranges that follow are limit 1 to 3, players 1 to 7, strength
    // 1 to 3, state code 1 to 6 and next-host digit 0 or 1, with lines counted from 1. Fewer than
    // 31 characters are refused before a title could begin. The last text is well formed and is
    // refused only because it closes the receiver's own slot.
    const struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"short", "1111111" "210" "410"},
        {"empty", ""},
        {"a letter", "11a1111" "210" "410" "410" "410" "410" "410" "410" "410"},
        {"a limit of line 4", "1111411" "210" "410" "410" "410" "410" "410" "410" "410"},
        {"eight players", "1111181" "210" "410" "410" "410" "410" "410" "410" "410"},
        {"time line 0", "0111111" "210" "410" "410" "410" "410" "410" "410" "410"},
        {"strength line 4", "1111111" "210" "440" "410" "410" "410" "410" "410" "410"},
        {"slot code 0", "1111111" "210" "410" "010" "410" "410" "410" "410" "410"},
        {"slot code 7", "1111111" "210" "410" "410" "710" "410" "410" "410" "410"},
        {"next-host digit 2", "1111111" "212" "410" "410" "410" "410" "410" "410" "410"},
        {"own slot closed", "1111111" "310" "510" "410" "410" "410" "410" "410" "410"},
    };
    NetSetUp u;
    u.rules({2, 2, 2, 2, 2, 2, 2});
    u.strengths({2, 2, 2, 2, 2, 2, 2, 2});
    u.states({slHost, slClient, slFree, slFree, slFree, slFree, slFree, slFree});
    u.n.title = "Alt";
    int logged = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(ApplyRuleString(u.n, k.text, 1));
        // The running count proves that each refusal writes exactly one log line.
        EXPECT_EQ(countLog(u.n, "Spielregeln verworfen"), ++logged);
        // A fault may sit late in the string, so all of it has to be checked before the first
        // chooser is set; otherwise a refused string would leave half of its rules behind.
        EXPECT_EQ(u.rules(), (std::vector<int>{2, 2, 2, 2, 2, 2, 2}));
        EXPECT_EQ(u.strengths(), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2}));
        EXPECT_EQ(u.states(), (std::vector<int>{slHost, slClient, slFree, slFree, slFree, slFree, slFree, slFree}));
        EXPECT_EQ(u.n.title.str(), "Alt");
        tPokerRegelStruktur r;
        // A marker value: a failed parse must leave the caller's structure as it was.
        r.timeLimit = 9;
        // The parser knows nothing of an own slot, so the text that closes slot 2 is left out
        // here.
        if (k.text.find("310" "510") == std::string::npos) {
            EXPECT_FALSE(ParseRuleString(k.text, r));
            EXPECT_EQ(r.timeLimit, 9);
        }
    }
}

TEST(NetzSeats, SetupNetTableTakesTheChoosersAndTheSlots) {
    const struct Case {
        std::vector<int> lines;  // time, chips, blinds, raise, limit, players, currency
        int money, blind, interval;
        bool split, pot;
        int bigBet;
    } cases[] = {
        {{1, 1, 1, 1, 1, 4, 1}, 100, 2, 100000, true, false, 4},
        {{3, 2, 2, 2, 2, 4, 2}, 200, 4, 7, false, true, 4},
        {{7, 3, 3, 6, 3, 4, 3}, 500, 10, 25, false, false, 10},
        {{2, 3, 3, 7, 3, 4, 1}, 500, 10, 30, false, false, 10},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.lines[0]);
        NetSetUp u;
        u.rules(k.lines);
        u.strengths({1, 1, 3, 1, 2, 1, 1, 1});
        // own slot 3 of five seats; slot 7 would be a seat but comes after the first closed one
        u.n.ownSlot = 3;
        u.states({slClient, slComputer, slClient, slHost, slComputer, slClosed, slComputer, slFree});
        u.n.slots[1].name = "Anna";
        u.n.slots[3].name = "Selbst";
        u.n.slots[4].name = "Hans";
        u.n.slots[5].difficulty = 0;
        SetupNetTable(u.n);
        const TGameStateData& g = cg->gs;
        EXPECT_EQ(g.rules.TurnTime, k.lines[0]);
        EXPECT_EQ(g.rules.StartMoney, k.money);
        EXPECT_EQ(g.rules.StartBlind, k.blind);
        EXPECT_EQ(g.rules.BlindInterval, k.interval);
        EXPECT_EQ(g.rules.SplitLimit, k.split);
        EXPECT_EQ(g.rules.PotLimit, k.pot);
        EXPECT_EQ(g.rules.TableChoice, k.lines[6]);
        EXPECT_EQ(g.bet.BigBlind, k.blind);
        EXPECT_EQ(g.bet.rminimum, k.blind);
        EXPECT_EQ(g.bet.SmallBet, k.blind);
        EXPECT_EQ(g.bet.BigBet, k.bigBet);
        // The count exists twice, as a global and in the game state, and the set-up must keep both
        // equal.
        EXPECT_EQ(anzspieler, 5);
        EXPECT_EQ(cg->SeatCount, 5);
        // slot 1 is seat 4: the first dealer and the small blind
        EXPECT_EQ(g.rules.FirstDealer, 5);
        // Own slot 3 puts slot 1 on seat (1 - 3 + 5) % 5 + 1 = 4; FirstDealer holds the number one
        // above it.
        EXPECT_EQ(g.rules.DealerSeat, 4);
        EXPECT_EQ(g.rules.SmallBlindSeat, 4);
        // By seat, the slots are 3, 4, 5, 1, 2. Computers are numbered in slot order, so slot 2 is
        // Computer 1 although it sits on the last seat; counting by seat would give a different
        // name on each player's machine.
        const char* names[6] = {"", "Selbst", "Hans", "Computer 2", "Anna", "Computer 1"};
        // Kind 0 is the player at this machine, 1 a computer and 2 a human elsewhere; entry 0 is a
        // filler.
        const int kinds[6] = {0, 0, 2, 1, 2, 1};
        for (int seat = 1; seat <= 5; ++seat) {
            EXPECT_EQ(g.PlayerNames[seat].str(), names[seat]) << seat;
            EXPECT_EQ(cg->StackCards[seat].PlayerKind, kinds[seat]) << seat;
            EXPECT_EQ(g.sitz[seat].Status, kSeatInHand) << seat;
        }
        EXPECT_EQ(u.n.slots[2].difficulty, 1);
        EXPECT_EQ(u.n.slots[5].difficulty, 2);
        EXPECT_EQ(u.n.slot_difficulty(5), 2);
        // The slots after the first closed one get neither a seat nor a computer name.
        EXPECT_EQ(u.n.slots[7].name.str(), "");
    }
}

TEST(NetzSeats, AFreeSlotLeavesItsSeatEmptyAndNoneClosedMeansEight) {
    NetSetUp u;
    u.rules({1, 1, 1, 1, 1, 7, 1});
    u.strengths({2, 2, 2, 2, 2, 2, 2, 2});
    u.n.ownSlot = 1;
    u.states({slHost, slFree, slClient, slComputer, slFree, slFree, slFree, slDisconnect});
    // A status that the set-up gives to no seat here, so that a seat left untouched can be told
    // from one written again.
    cg->gs.sitz[8].Status = kSeatFolded;
    SetupNetTable(u.n);
    EXPECT_EQ(anzspieler, 8);
    // With own slot 1 the seat numbers equal the slot numbers, so the free slot 2 is seat 2.
    EXPECT_EQ(cg->gs.sitz[2].Status, kSeatEmpty);
    EXPECT_EQ(cg->gs.sitz[3].Status, kSeatInHand);
    EXPECT_EQ(cg->gs.sitz[8].Status, kSeatFolded);  // a lost slot's seat stays as it was
    // Slot 1 sits on seat 1, and the number is again one higher.
    EXPECT_EQ(cg->gs.rules.FirstDealer, 2);
}

TEST(NetzSeats, ALostPlayerGetsTheNextPlaceAndKeepsItWhenLostAgain) {
    NetSetUp u;
    // Makes this transport the installed network service for the length of the test.
    ScopedService<NetService> installed(u.n);
    u.n.ownSlot = 1;
    anzspieler = cg->SeatCount = 5;
    u.states({slClient, slClient, slClient, slComputer, slClient, slClosed, slClosed, slClosed});
    TGameStateData& g = cg->gs;
    g.HandsPlayed = 0;
    g.HandSteps = 0;
    for (int s = 1; s <= 5; ++s) g.sitz[s].Status = kSeatInHand;
    g.sitz[4].Status = kSeatEmpty;  // has left the table
    u.n.slots[3].name = "Carla";
    // Seat 4 still counts here although it is empty, so this count is not the one the place below
    // comes from.
    EXPECT_EQ(u.n.playingseatcount(), 5);
    // Seat 5 shows the out sign from the start, for the check on its plate further down.
    u.app->SetCaption(diIPanel, elSeatPlate[5], "\x84");
    u.n.seat_to_computer(3);
    EXPECT_EQ(u.n.slots[3].state, slDisconnect);
    EXPECT_EQ(u.n.reportedPlace[3], 4);  // seats 1, 2 and 5 still play
    EXPECT_EQ(g.sitz[3].Place, 4);
    EXPECT_TRUE(hasLog(u.n, "DISCONNECTED: Carla (3)"));
    EXPECT_EQ(u.app->ReadCaption(diIPanel, elSeatPlate[3]), "\x8D ");
    EXPECT_TRUE(u.app->elem(diIPanel, elSeatPlate[3]).visible);
    // back and lost again after another player left
    u.n.slots[3].state = slClient;
    u.n.slots[2].state = slDisconnect;
    u.n.slots[3].nextHost = 1;
    u.n.seat_to_computer(3);
    // Seats 1 and 5 are now the only others in play, so a new calculation would give place 3. The
    // place first reported stands.
    EXPECT_EQ(u.n.reportedPlace[3], 4);
    EXPECT_EQ(g.sitz[3].Place, 4);
    // A slot handed to the computer must not stay marked as next host.
    EXPECT_EQ(u.n.slots[3].nextHost, 0);
    // a plate showing the out sign keeps it and is hidden
    u.n.seat_to_computer(5);
    EXPECT_EQ(u.app->ReadCaption(diIPanel, elSeatPlate[5]), "\x84");
    EXPECT_FALSE(u.app->elem(diIPanel, elSeatPlate[5]).visible);
    // the own seat stays the player's
    u.n.seat_to_computer(1);
    EXPECT_EQ(u.n.slots[1].state, slClient);
    // Slot 3 was logged twice and slot 5 once; the call for the own seat returned without a log
    // line.
    EXPECT_EQ(countLog(u.n, "DISCONNECTED: "), 3);
}

TEST(NetzSeats, OnALobbyServerTheHandInPlayEndsBeforeTheSeatGoesToTheComputer) {
    CreateGameState();
    const int seats = anzspieler;
    anzspieler = 3;
    TcpHub hub;
    TNetz n(hub);
    n.isClient = true;
    n.ownSlot = 1;
    // Own slot 1 is never lost in this test; slot 2 is the player whose connection drops.
    n.slots[2].state = slClient;
    n.slots[2].name = "Bea";
    cg->gs.ModeFlags[11] = 1;
    n.lobbyServerType = 3;
    // State 1 stands for a hand in play. The call below must wait until the state reaches 4.
    cg->gs.StepState = 1;
    int passes = 0;
    // seat_to_computer runs this pass again and again while it waits, so the function plays the
    // game's part: the third pass ends the hand. Without that change the waiting would not end, as
    // returning true means to carry on.
    n.glue.framePass = [&] {
        // the slot goes only once the hand is over
        EXPECT_EQ(n.slots[2].state, slClient);
        if (++passes == 3) cg->gs.StepState = 4;
        return true;
    };
    n.seat_to_computer(2);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(n.slots[2].state, slDisconnect);
    // a closing program runs no more passes
    cg->gs.StepState = 2;
    n.slots[2].state = slClient;
    // The comma expression counts the pass and then returns false, so the waiting stops after one
    // pass though the hand is still in state 2. The slot is handed over all the same.
    n.glue.framePass = [&] { return ++passes, false; };
    n.seat_to_computer(2);
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(n.slots[2].state, slDisconnect);
    // a LAN game runs none
    n.lobbyServerType = 0;
    // The mode flag is still set and the hand still in play; server type 0 alone makes this a LAN
    // game.
    n.seat_to_computer(2);
    EXPECT_EQ(passes, 4);
    // The mode flag, the step state and the seat count are global and are put back for the tests
    // that follow.
    cg->gs.ModeFlags[11] = 0;
    cg->gs.StepState = 0;
    anzspieler = seats;
}

}  // namespace
}  // namespace hlc
