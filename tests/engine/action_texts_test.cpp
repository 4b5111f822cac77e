// Action texts, SayAction, MoneyText and the raise-amount buttons.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/action_texts.h"
#include "engine/chips.h"
#include "chip_test_support.h"
#include "engine/game_state.h"
#include "engine/poker_table.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"

using namespace hlc;

namespace {

// Runs the money, action-word and raise-button functions over tables of cases, on a four-seat game
// in which seat 2 acts. The fixture builds the game state anew for each test, and each case then
// sets the rules and seat fields it depends on. Speech and button changes are observed through
// recording services, Speaker and Buttons, which a ScopedService installs for the length of one
// case or test.
class ActionTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first, since the lines below write through cg.
        CreateGameState();
        anzspieler = 4;
        cg->SeatCount = 4;
        for (int s = 1; s <= 4; ++s) cg->gs.sitz[s].Status = kSeatInHand;
        cg->gs.akspi = 2;
        cg->gs.rules.TableChoice = 2;
        cg->gs.rules.German = 1;
        envparam.speechMode = 3;
    }
    void TearDown() override {
        // These two are globals outside cg, put back so that later tests do not inherit them.
        anzspieler = 0;
        envparam.speechMode = 0;
    }
};

struct MoneyCase {
    int table;
    std::int64_t amount;
    bool plus;
    const char* text;  // UTF-8
};

// One unit is 10 euros or dollars, but 2 cents at table choice 1. There the text changes to euros
// at 100 cents: 49 units are 98 ct, 50 are 1,00 € and 53 are 1,06 €. The last row comes to
// 3,000,000,000, more than a signed 32-bit number holds.
const MoneyCase kMoney[] = {
    {2, 0, false, "0 €"},
    {2, 0, true, "0 €"},
    {2, 15, false, "150 €"},
    {2, 15, true, "+150 €"},
    {2, -15, false, "- 150 €"},
    {2, -15, true, "- 150 €"},  // a loss never gets the "+"
    {0, 7, false, "70 €"},      // any choice but 1 and 3 is euros
    {3, 15, false, "150 $"},
    {3, 15, true, "+150 $"},
    {3, -2, false, "- 20 $"},
    {1, 0, false, "0 ct"},
    {1, 0, true, "0 ct"},
    {1, 4, true, "+8 ct"},
    {1, 15, false, "30 ct"},
    {1, 49, false, "98 ct"},
    {1, 50, false, "1,00 €"},
    {1, 53, false, "1,06 €"},
    {1, 60, false, "1,20 €"},
    {1, 60, true, "+1,20 €"},
    {1, -60, false, "- 1,20 €"},
    {2, 300000000, false, "3000000000 €"},
};

TEST_F(ActionTexts, MoneyTextInTheThreeCurrencies) {
    for (const MoneyCase& c : kMoney) {
        SCOPED_TRACE(std::to_string(c.table) + " " + std::to_string(c.amount));
        cg->gs.rules.TableChoice = c.table;
        EXPECT_EQ(MoneyText(c.amount, c.plus), W(c.text));
        EXPECT_EQ(IsCentMode(), c.table == 1);
    }
}

struct ActionCase {
    int code;
    bool betMade;
    bool owes;  // the acting seat has put in less than poteinsatz
    const char* german;  // UTF-8
    const char* english;
};

// Code 0 chooses its word by BetMade, codes 1 and 2 by whether the seat still owes; the others are
// fixed. Blanks at the end are part of the text and differ between the languages: for code 1,
// Weiter has one and Check has none. The unknown codes 11 and -1 give an empty text.
const ActionCase kActions[] = {
    {0, true, false, "Erhöhen ", "Raise "},
    {0, false, false, "Setzen ", "Bet "},
    {1, false, true, "Mitgehen ", "Call "},
    {2, false, true, "Mitgehen ", "Call "},
    {1, false, false, "Weiter ", "Check"},
    {2, false, false, "Weiter ", "Check"},
    {3, false, false, "Passen", "Fold"},
    {4, false, false, "Alles setzen", "All-In"},
    {5, false, false, "Erhöht um", "Raised"},
    {6, false, false, "Geht mit", "Called"},
    {7, false, false, "Weiter", "Checked"},
    {8, false, false, "Passt", "Folded"},
    {9, false, false, "Alles gesetzt", "All-In"},
    {10, false, false, "Setzt", "Bet"},
    {11, false, false, "", ""},
    {-1, false, false, "", ""},
};

TEST_F(ActionTexts, ActionTextByCodeAndLanguage) {
    for (const ActionCase& c : kActions) {
        SCOPED_TRACE(c.code);
        cg->gs.rules.BetMade = c.betMade;
        cg->gs.bet.poteinsatz = 40;
        cg->gs.sitz[2].SetSum = c.owes ? 20 : 40;
        cg->gs.rules.German = 1;
        EXPECT_EQ(ActionText(c.code), W(c.german));
        cg->gs.rules.German = 0;
        EXPECT_EQ(ActionText(c.code), c.english);
    }
}

class Speaker : public SoundService {
public:
    struct Said {
        std::string text;
        int seat;
        int code;
    };
    // Keeps the text, seat and code of each call and drops the last argument, so the tests do not
    // pin it.
    void Say(const std::string& text, int seat, int code, int) override { said.push_back({text, seat, code}); }
    std::vector<Said> said;
};

struct SayCase {
    const char* key;
    int lastAction;
    int inHand;
    bool german;
    const char* spoken;  // UTF-8, nullptr: nothing spoken
    int code;
};

// Codes with German on are 6 above those with it off: 16 and 10 for a raise, 20 and 14 for a fold;
// the spoken word stays German in both. The key seErhoehen says Setze when the last action was a
// call. With one seat left in the hand, the raise, check and all-in rows fall silent.
const SayCase kSay[] = {
    {"seErhoehen", kActRaised, 3, true, "Erhöhe", 16},
    {"seErhoehen", kActRaised, 3, false, "Erhöhe", 10},
    {"seErhoehen", kActRaised, 1, true, nullptr, 0},
    {"seErhoehen", kActCalled, 3, true, "Setze", 17},
    {"seSetzen", kActRaised, 2, false, "Setze", 11},
    {"seMitgehen", kActCalled, 2, true, "Gehe mit", 18},
    {"seHalten", kActChecked, 2, true, "Weiter", 19},
    {"seHalten", kActChecked, 1, true, nullptr, 0},
    {"sePassen", kActFolded, 1, true, "Passe", 20},  // spoken with one seat left
    {"sePassen", kActFolded, 3, false, "Passe", 14},
    {"seAllIn", kActAllIn, 2, true, "All-In", 21},
    {"seAllIn", kActAllIn, 1, true, nullptr, 0},
    {"leer", kActNone, 3, true, nullptr, 0},
};

TEST_F(ActionTexts, SayActionStoresTheKeyAndSpeaksAtTheHighestSpeechOption) {
    for (const SayCase& c : kSay) {
        SCOPED_TRACE(std::string(c.key) + " in hand " + std::to_string(c.inHand));
        Speaker speaker;
        ScopedService<SoundService> guard(speaker);
        // Seats 1 to inHand stay in the hand; with inHand 1 the speaking seat 2 is itself folded.
        for (int s = 1; s <= 4; ++s) cg->gs.sitz[s].Status = s <= c.inHand ? kSeatInHand : kSeatFolded;
        cg->gs.rules.German = c.german;
        cg->gs.sitz[2].LastAction = static_cast<std::uint8_t>(c.lastAction);
        // A value other than 0, so that the reset is visible.
        cg->gs.sitz[2].WordFade = 0.7f;
        SayAction(2, c.key);
        EXPECT_EQ(cg->gs.sitz[2].ActionWord.str(), c.key);
        EXPECT_EQ(cg->gs.sitz[2].WordFade, 0.0f);
        if (!c.spoken) {
            EXPECT_TRUE(speaker.said.empty());
            continue;
        }
        ASSERT_EQ(speaker.said.size(), 1u);
        EXPECT_EQ(speaker.said[0].text, W(c.spoken));
        EXPECT_EQ(speaker.said[0].seat, 2);
        EXPECT_EQ(speaker.said[0].code, c.code);
    }
}

TEST_F(ActionTexts, SayActionBelowTheHighestSpeechOptionOnlyStores) {
    Speaker speaker;
    ScopedService<SoundService> guard(speaker);
    envparam.speechMode = 2;
    SayAction(3, "sePassen");
    EXPECT_EQ(cg->gs.sitz[3].ActionWord.str(), "sePassen");
    EXPECT_TRUE(speaker.said.empty());
    // ActionWord holds 150 characters; the 200 given here are cut, not refused.
    SayAction(3, std::string(200, 'x'));
    EXPECT_EQ(cg->gs.sitz[3].ActionWord.str().size(), 150u);
}

// Remembers the last flag set for each element id, and checks that each call names the in-game
// dialog.
class Buttons : public DialogService {
public:
    void SetVisible(int dialog, int element, bool flag) override {
        EXPECT_EQ(dialog, diIngame);
        visible[element] = flag;
    }
    void SetEnabled(int dialog, int element, bool flag) override {
        EXPECT_EQ(dialog, diIngame);
        enabled[element] = flag;
    }
    std::map<int, bool> visible;
    std::map<int, bool> enabled;
};

struct BetCase {
    bool split;
    bool mayRaise;
    int money, setSum, poteinsatz, raiseBy, maxRaise, rminimum;
    bool shown, up, down;
};

// Raising needs MayRaise, more money than the amount owed plus RaiseBy, and RaiseBy below
// MaxRaise: with 10 owed and RaiseBy 20, 30 is too little and 31 is enough. Lowering needs only
// RaiseBy above rminimum, so 20 over 10 enables it and 20 over 20 does not.
const BetCase kBets[] = {
    // money 100, owes 10: raising 20 leaves room, and 20 is above the minimum 10
    {false, true, 100, 10, 20, 20, 1000, 10, true, true, true},
    {true, true, 100, 10, 20, 20, 1000, 10, false, true, true},    // hidden under Split Limit
    {false, false, 100, 10, 20, 20, 1000, 10, true, false, true},  // may not raise
    {false, true, 30, 10, 20, 20, 1000, 20, true, false, false},   // 10 + 20 is all it has
    {false, true, 31, 10, 20, 20, 1000, 20, true, true, false},
    {false, true, 100, 10, 20, 20, 20, 10, true, false, true},     // at the maximum raise
};

TEST_F(ActionTexts, UpdateBetButtonsFollowsTheLimits) {
    diIngame = 5;
    for (const BetCase& c : kBets) {
        SCOPED_TRACE(std::to_string(c.money) + " split " + std::to_string(c.split));
        Buttons buttons;
        ScopedService<DialogService> guard(buttons);
        cg->gs.rules.SplitLimit = c.split;
        TSitz& s = cg->gs.sitz[2];
        s.MayRaise = c.mayRaise;
        s.SetSum = c.setSum;
        SetPlaceMoney(2, c.money);
        cg->gs.bet.poteinsatz = c.poteinsatz;
        cg->gs.bet.RaiseBy = c.raiseBy;
        cg->gs.bet.MaxRaise = c.maxRaise;
        cg->gs.bet.rminimum = c.rminimum;
        UpdateBetButtons();
        // Total is the money alone here, without SetSum, unlike after SetBetOptions, which adds
        // the two.
        EXPECT_EQ(s.Total, c.money);
        for (int e = kElBetUpSmall; e <= kElBetDownBig; ++e) EXPECT_EQ(buttons.visible[e], c.shown) << e;
        EXPECT_EQ(buttons.enabled[kElBetUpSmall], c.up);
        EXPECT_EQ(buttons.enabled[kElBetUpBig], c.up);
        EXPECT_EQ(buttons.enabled[kElBetDownSmall], c.down);
        EXPECT_EQ(buttons.enabled[kElBetDownBig], c.down);
    }
    // diIngame is global, so the id set for this test must not outlive it.
    diIngame = 0;
}

}  // namespace
