// Writing and reading stack texts.
#include "engine/stack_texts.h"

#include <cstdio>

#include "engine/card_stacks.h"
#include "engine/seat_queries.h"

namespace hlc {

namespace {

// h(i) turns the last 2n positions so that the four cards from position c - 2n + 1 on
// come last. Below two seats h would map two places onto one card, so it is the identity.
int stackPerm(int i, int c, int n) {
    if (n < 2) return i;
    const int b = c - 2 * n + 1;
    if (i >= b && i <= b + 3) return i + 2 * n - 4;
    if (i >= b + 4) return i - 4;
    return i;
}

int textLength(int count) { return 3 + 2 * (count >= kStackTextFirst ? count - kStackTextFirst + 1 : 0); }

bool validCard(unsigned char value, unsigned char suit) {
    return value >= 1 && value <= 14 && suit >= 1 && suit <= 4;
}

std::string writeText(const TSpieler& sp, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", sp.count);
    std::string text = digits;
    for (int i = kStackTextFirst; i <= sp.count; ++i) {
        const TKarte& k = sp.cards[stackPerm(i, sp.count, n)].card;
        text += static_cast<char>(k.value);
        text += static_cast<char>(k.suit);
    }
    return text;
}

}  // namespace

std::string stapeltostr(const TSpieler& sp) { return writeText(sp, 0); }

std::string stacktonet(const TSpieler& sp) { return writeText(sp, CountSeated(false)); }

bool strtostapel(TSpieler& sp, std::string_view text) {
    if (text.size() < 3) return false;
    int count = 0;
    for (int d = 0; d < 3; ++d) {
        if (text[d] < '0' || text[d] > '9') return false;
        count = count * 10 + (text[d] - '0');
    }
    if (count > kStackCap || static_cast<int>(text.size()) != textLength(count)) return false;
    for (std::size_t p = 3; p + 1 < text.size(); p += 2)
        if (!validCard(static_cast<unsigned char>(text[p]), static_cast<unsigned char>(text[p + 1]))) return false;

    const int n = CountSeated(false);
    sp.count = count;
    for (int i = kStackTextFirst; i <= count; ++i) {
        const std::size_t p = 3 + 2 * static_cast<std::size_t>(i - kStackTextFirst);
        TKarte& k = sp.cards[stackPerm(i, count, n)].card;
        k.value = static_cast<std::int8_t>(text[p]);
        k.suit = static_cast<std::int8_t>(text[p + 1]);
    }
    return true;
}

}  // namespace hlc
