// The tutorial's script: its reader, the placeholders of its texts, the scripted cards
// and the state code its wait sections compare with.
#include <algorithm>
#include <stdexcept>

#include "app/tutorial.h"
#include "engine/card_stacks.h"
#include "engine/game_state.h"
#include "engine/results.h"
#include "engine/stack_texts.h"
#include "platform/files.h"

namespace hlc {

TTutorialState tutorial;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::int8_t paramOf(const std::string& header, std::size_t i) {
    if (i >= header.size() || header[i] < '1' || header[i] > '9') return kTutNoParam;
    return static_cast<std::int8_t>(header[i] - '0');
}

// The complete groups of three characters as cards; a group that is no number is an error
// of the script, as is a suit or value outside a signed byte.
template <typename Put>
void forEachCard(const std::string& text, Put put) {
    for (std::size_t i = 0; i + 3 <= text.size(); i += 3) {
        const std::string g = text.substr(i, 3);
        if (!std::all_of(g.begin(), g.end(), isDigit))
            throw std::range_error("Tutorial: Karte \"" + g + "\" ist keine Zahl");
        TKarte k{};
        k.suit = static_cast<std::int8_t>(g[0] - '0');
        k.value = static_cast<std::int8_t>((g[1] - '0') * 10 + (g[2] - '0'));
        put(k);
    }
}

}  // namespace

std::string ReadTutorialToken(std::string_view bytes, std::size_t& pos) {
    std::string token;
    while (pos < bytes.size()) {
        const char c = bytes[pos++];
        if (c == '#') break;
        token += c;
    }
    return token;
}

std::string ParseTutorial(std::string_view bytes, TTutorialState& t) {
    t.current = 0;
    t.count = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (t.count > kTutMaxSection) {
            t.count = 0;
            return "mehr als " + std::to_string(kTutMaxSection + 1) + " Abschnitte";
        }
        std::string header = ReadTutorialToken(bytes, pos);
        const std::size_t first = header.find_first_of("0123456789");
        if (first == std::string::npos) {
            const int n = t.count;
            t.count = 0;
            return "Abschnitt " + std::to_string(n) + " hat keine Kennziffer";
        }
        header.erase(0, first);
        TTutAbschnitt& a = t.sections[t.count];
        a.kind = static_cast<std::int8_t>(header[0] - '0');
        a.p1 = paramOf(header, 1);
        a.p2 = paramOf(header, 2);
        a.text = ReadTutorialToken(bytes, pos);
        ++t.count;
    }
    return {};
}

std::string LoadTutorial(const std::string& path, TTutorialState& t) {
    t.current = 0;
    t.count = 0;
    const auto bytes = ReadTextFile(path);
    if (!bytes) return path + " fehlt oder ist nicht lesbar";
    if (std::string why = ParseTutorial(*bytes, t); !why.empty()) return path + ": " + why;
    if (t.count == 0) return path + " ist leer";
    return {};
}

std::string ExpandTutorialText(const std::string& text, int s) {
    const bool seat = s >= 1 && s <= 8;
    const bool female = seat && cg->gs.ModeFlags[s] != 0;
    std::string out = text;
    // the last character is never the start of a placeholder
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] != '%') continue;
        const char c = out[i + 1];
        std::string r;
        bool found = true;
        if (c >= '1' && c <= '8')
            r = PlayerName(c - '0', false);
        else if (seat && c == 'a')
            r = PlayerName(s, false);
        else if (seat && c == 'b')
            r = female ? "sie" : "er";
        else if (seat && c == 'c')
            r = female ? "Sie" : "Er";
        else if (seat && c == 'd')
            r = female ? "ihr" : "sein";
        else
            found = false;
        if (!found) continue;
        out.replace(i, 2, r);
        if (r.empty())
            --i;  // the loop's step lands on the character after the placeholder
        else
            i += r.size() - 1;
    }
    return out;
}

void FillStackTopFromText(int stack, const std::string& text) {
    TSpieler& sp = stackref(stack);
    int pos = sp.count;
    forEachCard(text, [&](TKarte k) { sp.cards[pos--].card = k; });
    spielerpack(sp);
    if (stack == kDeckStack) {
        // a card the stack text cannot carry is an error of the script
        if (!strtostapel(sp, stapeltostr(sp))) throw std::range_error("Tutorial: Karten im Stapel ungueltig");
        spielerpack(sp);
    }
}

void SetStackFromText(int stack, const std::string& text) {
    TSpieler& sp = stackref(stack);
    int pos = 0;
    forEachCard(text, [&](TKarte k) {
        ++pos;
        sp.cards[pos].card = k;
        sp.count = pos;
    });
    spielerpack(sp);
}

std::int32_t GameStateCode() {
    static constexpr std::int32_t kBase[10] = {0, 1000, 2000, 0, 3000, 4000, 5000, 6000, 7000, 8000};
    const TGameStateData& g = cg->gs;
    const std::int32_t base = g.StepState <= 9 ? kBase[g.StepState] : 0;
    return base + g.StepCounter;
}

}  // namespace hlc
