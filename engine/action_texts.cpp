// Action captions and texts, SayAction, MoneyText and the raise-amount buttons.
#include "engine/action_texts.h"

#include "engine/chips.h"
#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {

// Turns the betting state into what players read, hear and can click. Captions and money texts are
// worked out on each call from the acting seat, the bet to match and the table choice. An action
// is announced by storing its key on the seat and, with one speech option, speaking a phrase; the
// caller sets LastAction and the seat's status beforehand. Updating the raise buttons also
// rewrites the acting seat's Total.
constexpr int kCentTable = 1;
constexpr int kDollarTable = 3;
constexpr int kUnitsPerChip = 10;      // dollars or euros per chip unit
constexpr int kCentsPerChip = 2;
constexpr int kSpeechActions = 3;      // the speech option that speaks actions too
constexpr int kGermanPhraseBase = 6;

TSitz& actingSeat() { return cg->gs.sitz[cg->gs.akspi]; }

}  // namespace

std::string ActionText(int code) {
    const bool german = UseGerman();
    switch (code) {
        case 0:
            if (cg->gs.rules.BetMade) return german ? W("Erhöhen ") : "Raise ";
            return german ? "Setzen " : "Bet ";
        case 1:
        case 2:
            // Codes 1 and 2 share a caption: a seat that has put in less than poteinsatz has
            // something to call.
            if (actingSeat().SetSum < cg->gs.bet.poteinsatz) return german ? "Mitgehen " : "Call ";
            return german ? "Weiter " : "Check";
        case 3: return german ? "Passen" : "Fold";
        case 4: return german ? "Alles setzen" : "All-In";
        case 5: return german ? W("Erhöht um") : "Raised";
        case 6: return german ? "Geht mit" : "Called";
        case 7: return german ? "Weiter" : "Checked";
        case 8: return german ? "Passt" : "Folded";
        case 9: return german ? "Alles gesetzt" : "All-In";
        case 10: return german ? "Setzt" : "Bet";
        default: return "";
    }
}

void SayAction(int seat, std::string_view key) {
    TSitz& s = cg->gs.sitz[seat];
    s.ActionWord = key;
    s.WordFade = 0.0f;
    if (envparam.speechMode != kSpeechActions) return;

    // With one seat left in the hand only a fold is spoken. The fold skips this test because
    // ApplyPendingAction marks the seat folded before calling, so a single seat may remain by
    // then.
    const bool others = CountInHand() > 1;
    const char* text = nullptr;
    int n = 0;
    // ApplyPendingAction passes seErhoehen for a bet as well as a raise, so LastAction has to tell
    // them apart.
    if (key == "seErhoehen" && s.LastAction == kActRaised) {
        if (others) text = "Erhöhe", n = 10;
    } else if (key == "seSetzen" || key == "seErhoehen") {
        if (others) text = "Setze", n = 11;
    } else if (key == "seMitgehen") {
        if (others) text = "Gehe mit", n = 12;
    } else if (key == "seHalten") {
        if (others) text = "Weiter", n = 13;
    } else if (key == "sePassen") {
        text = "Passe", n = 14;
    } else if (key == "seAllIn") {
        if (others) text = "All-In", n = 15;
    }
    if (!text) return;
    const int base = UseGerman() ? kGermanPhraseBase : 0;
    Say(W(text), cg->gs.akspi, base + n, 0);
}

std::string MoneyText(std::int64_t amount, bool plus) {
    const bool negative = amount < 0;
    const std::int64_t a = negative ? -amount : amount;
    std::string text;
    if (cg->gs.rules.TableChoice == kCentTable) {
        // 52 units are 104 cents and read "1,04 €"; 7 units read "14 ct".
        const std::int64_t c = a * kCentsPerChip;
        const std::int64_t euros = c / 100;
        const std::int64_t cents = c % 100;
        if (euros > 0)
            text = std::to_string(euros) + "," + (cents < 10 ? "0" : "") + std::to_string(cents) + W(" €");
        else
            text = std::to_string(cents) + " ct";
    } else {
        text = std::to_string(a * kUnitsPerChip) + (cg->gs.rules.TableChoice == kDollarTable ? " $" : W(" €"));
    }
    // only a gain gets the "+"; a loss reads "- 150 €", not "- +150 €"
    if (plus && amount > 0) text = "+" + text;
    if (negative) text = "- " + text;
    return text;
}

bool IsCentMode() { return cg->gs.rules.TableChoice == kCentTable; }

void UpdateBetButtons() {
    const bool shown = !cg->gs.rules.SplitLimit;
    for (int e = kElBetUpSmall; e <= kElBetDownBig; ++e) {
        dialogs().SetVisible(diIngame, e, shown);
        dialogs().SetEnabled(diIngame, e, false);
    }
    const int seat = cg->gs.akspi;
    TSitz& s = cg->gs.sitz[seat];
    const TBetting& b = cg->gs.bet;
    s.Total = PlaceMoney(seat);
    const std::int64_t toCall = std::int64_t{b.poteinsatz} - s.SetSum;
    // Total is now only the chips in front, without SetSum, to match toCall. With poteinsatz 40,
    // SetSum 10 and RaiseBy 20 the seat needs 30 + 20 = 50, so with exactly 50 chips it cannot go
    // higher.
    const bool up = s.MayRaise && toCall + b.RaiseBy < s.Total && b.RaiseBy < b.MaxRaise;
    const bool down = b.rminimum < b.RaiseBy;
    dialogs().SetEnabled(diIngame, kElBetUpSmall, up);
    dialogs().SetEnabled(diIngame, kElBetUpBig, up);
    dialogs().SetEnabled(diIngame, kElBetDownSmall, down);
    dialogs().SetEnabled(diIngame, kElBetDownBig, down);
}

}  // namespace hlc
