// Hand names under a seat: the category in the table language with the deciding ranks.
#include "engine/hand_eval.h"

#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {

// Builds the text for an evaluated hand: the category name, optionally followed by its deciding
// ranks in brackets. HandName turns the result's ranks back into card values, words them through
// rankText and shortens them for style 2. An unknown category maps to index 0 and so to an empty
// name.
const std::string& categoryName(THandCategory c, bool german) {
    static const std::string kGerman[11] = {"",
                                            W("Höchste Karte"),
                                            "Paar",
                                            "Zwei Paare",
                                            "Drilling",
                                            W("Straße"),
                                            "Flush",
                                            "Full House",
                                            "Poker",
                                            "Straight Flush",
                                            "Royal Flush"};
    static const std::string kEnglish[11] = {"",          "High Card",  "Pair",          "Two Pairs",
                                             "Three Of A Kind", "Straight", "Flush",    "Full House",
                                             "Four Of A Kind",  "Straight Flush", "Royal Flush"};
    const int n = HandCategoryToInt(c);
    return german ? kGerman[n] : kEnglish[n];
}

// Values outside 1..14 give an empty text. German plurals come from their own table row, while
// English ones are formed by suffix, with "es" for the six.
std::string rankText(int value, bool plural, bool german) {
    if (value < 1 || value > 14) return "";
    if (german) return RankNames[plural ? 3 : 1][value];
    std::string t = RankNames[4][value];
    if (plural) t += value == kSix ? "es" : "s";
    return t;
}

// The ten is the one rank needing two characters; cutting it to one would leave "1". An empty text
// stays empty.
std::string shortRank(const std::string& t) {
    if (t.starts_with("10")) return "10";
    return t.substr(0, 1);
}

}  // namespace

std::string HandName(const THandResult& r, bool german, int style) {
    const THandCategory c = r.category;
    const std::string& name = categoryName(c, german);
    // An ace-high straight has the king as rank 2, so testing for the five there singles out
    // A-2-3-4-5.
    int n = RankToCard(r.rank1).value;
    // the wheel is named by its five, though its rank 1 is the ace
    if ((c == THandCategory::Straight || c == THandCategory::StraightFlush) &&
        RankToCard(r.rank1).value == kAce && RankToCard(r.rank2).value == kFive)
        n = kFive;
    const bool plural = c == THandCategory::Pair || c == THandCategory::TwoPairs ||
                        c == THandCategory::ThreeOfAKind || c == THandCategory::FullHouse ||
                        c == THandCategory::FourOfAKind;
    // Only these two categories have a second group worth naming; for the others rank 2 is left
    // out of the text.
    const bool second = c == THandCategory::TwoPairs || c == THandCategory::FullHouse;
    std::string t1 = rankText(n, plural, german);
    std::string t2 = second ? rankText(RankToCard(r.rank2).value, true, german) : "";
    if (style != 2 && style != 3) return name;
    if (style == 2) {
        t1 = shortRank(t1);
        t2 = shortRank(t2);
    }
    // If the rank names are King and Six, two pairs read "Two Pairs (K,S)" in style 2 and "?Two
    // Pairs (Kings,Sixes)" in style 3.
    std::string text = style == 3 ? "?" : "";
    text += name + " (" + t1;
    if (second) text += "," + t2;
    return text + ")";
}

std::string HandName(const THandResult& r) { return HandName(r, UseGerman(), cg->gs.rules.HandNameStyle); }

}  // namespace hlc
