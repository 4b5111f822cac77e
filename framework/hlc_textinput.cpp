// Text input editing: the editing keys, the characters of a German keyboard per input
// mode, the maximum length, the visible window and the caret under the pointer.
//
// TopIndex of a text input counts the characters scrolled out on the left, as the painter
// draws them: the visible text starts with character TopIndex + 1.
#include "framework/font_layout.h"
#include "framework/hlc_application.h"
#include "platform/keymap.h"

namespace hlc {

namespace {

constexpr int kCodeDash = 140;  // the bitmap font draws it as a dash

bool isDigit(int ch) { return ch >= '0' && ch <= '9'; }

// What a key shows on a German keyboard with and without Shift.
int germanChar(bool shift, int ch) {
    if (shift) {
        switch (ch) {
            case '1': return '!';
            case '2': return '"';
            case '3': return 0xA7;  // §
            case '4': return '$';
            case '5': return '%';
            case '6': return '&';
            case '7': return '/';
            case '8': return '(';
            case '9': return ')';
            case '0': return '=';
            case kVkLess: return '>';
            case kVkSharpS: return '?';
            case kVkPeriod: return ':';
            case kVkComma: return ';';
            case kVkPlus: return '*';
            case kVkCaret: return '^';
            case kVkAUml: return 0xC4;
            case kVkOUml: return 0xD6;
            case kVkUUml: return 0xDC;
            case kVkMinus: return '_';
            default: return ch;
        }
    }
    switch (ch) {
        case kVkPeriod: return '.';
        case kVkSharpS: return 0xDF;
        case kVkPlus: return '+';
        case kVkLess: return '<';
        case kVkCaret: return '^';
        case kVkAUml: return 0xE4;
        case kVkOUml: return 0xF6;
        case kVkUUml: return 0xFC;
        case kVkComma: return ',';
        case kVkMinus: return kCodeDash;
        default: return ch;
    }
}

bool allowedInMode(int mode, int ch) {
    if (ch >= 48 && ch <= 122) return true;
    switch (ch) {
        case kVkSpace:
        case kVkUUml:
        case kVkComma:
        case kVkMinus:
        case kVkOUml:
        case kVkCaret:
        case kVkAUml: return true;
        case kVkPlus:
        case kVkPeriod:
        case kVkSharpS:
        case kVkLess: return mode == 3;
        default: return false;
    }
}

}  // namespace

int THLCApplication::TypedChar(int mode, bool shift, std::uint8_t ch) {
    if (mode == 1 || mode == 2) return isDigit(ch) ? ch : -1;
    if (mode != 0 && mode != 3) return -1;
    if (!allowedInMode(mode, ch)) return -1;
    // text and extended text type alike; text only takes fewer keys
    return germanChar(shift, ch);
}

int THLCApplication::TextChar(int mode, std::uint8_t ch) {
    if (mode == 1 || mode == 2) return isDigit(ch) ? ch : -1;
    if (mode != 0 && mode != 3) return -1;
    if (ch == '-') return kCodeDash;  // stored as the minus key stores it
    // no key decides here: both text modes take every character the font shows
    return FontShows(ch) ? ch : -1;
}

void THLCApplication::CreateTextEvent(int d, int e, const std::string& typed) {
    THLCElement& el = elem(d, e);
    if (el.kind != ekEdit) return;
    std::string text = GetCaption(d, e);
    int sel = el.SelIndex < 0 ? 0 : (el.SelIndex > static_cast<int>(text.size()) ? static_cast<int>(text.size())
                                                                                   : el.SelIndex);
    bool changed = false;
    for (char raw : typed) {
        const int c = TextChar(el.Ti, static_cast<std::uint8_t>(raw));
        if (c < 0 || static_cast<int>(text.size()) >= el.viewlines) continue;
        text.insert(static_cast<std::size_t>(sel), 1, static_cast<char>(c));
        ++sel;
        changed = true;
    }
    if (changed) SetCaption(d, e, text);
    el.SelIndex = checked16(sel);
    fitEditWindow(el, text);
}

void THLCApplication::CreateKeyDownEvent(int d, int e, bool shift, std::uint8_t ch) {
    THLCElement& el = elem(d, e);
    if (el.kind != ekEdit) return;
    std::string text = GetCaption(d, e);
    const int len = static_cast<int>(text.size());
    int sel = el.SelIndex < 0 ? 0 : (el.SelIndex > len ? len : el.SelIndex);
    int top = el.TopIndex < 0 ? 0 : el.TopIndex;
    switch (ch) {
        case kVkHome:
            sel = 0;
            top = 0;
            break;
        case kVkEnd: sel = len; break;
        case kVkDelete:
            if (len > sel) {
                text.erase(static_cast<std::size_t>(sel), 1);
                SetCaption(d, e, text);
            }
            break;
        case kVkBack:
            if (sel > 0) {
                text.erase(static_cast<std::size_t>(sel - 1), 1);
                SetCaption(d, e, text);
                --sel;
                if (top > 0) --top;
            }
            break;
        case kVkLeft:
            if (sel > 0) --sel;
            break;
        case kVkRight:
            if (sel < len) ++sel;
            break;
        default: {
            int c = TypedChar(el.Ti, shift, ch);
            if (c >= 0 && len < el.viewlines) {
                text.insert(static_cast<std::size_t>(sel), 1, static_cast<char>(c));
                SetCaption(d, e, text);
                ++sel;
            }
            break;
        }
    }
    el.SelIndex = checked16(sel);
    el.TopIndex = checked16(top);
    fitEditWindow(el, text);
}

void THLCApplication::fitEditWindow(THLCElement& el, const std::string& text) const {
    const int len = static_cast<int>(text.size());
    const int sel = el.SelIndex;
    int top = el.TopIndex;
    if (sel < top) --top;
    // a window of no characters (an input narrower than 13 units, or one reset by
    // DelStrings) would never end the search: take the width it was made with, at least 1
    int chars = el.viewchars;
    if (chars < 1) chars = el.width / 13 >= 1 ? el.width / 13 : 1;
    const double room = chars - 0.2;
    auto beforeCaret = [&](int t) {
        return t >= sel ? 0.0 : static_cast<double>(textwidth(text.substr(static_cast<std::size_t>(t),
                                                                          static_cast<std::size_t>(sel - t))));
    };
    if (beforeCaret(top) > room) {
        top = 0;
        while (top < sel && beforeCaret(top) >= room) ++top;
    }
    int shown = len - top < 0 ? 0 : len - top;
    auto width = [&](int n) {
        return top >= len ? 0.0
                          : static_cast<double>(textwidth(
                                text.substr(static_cast<std::size_t>(top), static_cast<std::size_t>(n))));
    };
    while (shown > 0 && width(shown) > room) --shown;
    el.TopIndex = checked16(top);
    el.maxlen = checked16(shown);
}

void THLCApplication::PlaceCaret(int d, int e) {
    THLCElement& el = elem(d, e);
    std::string text = GetCaption(d, e);
    const int len = static_cast<int>(text.size());
    const int top = el.TopIndex < 0 ? 0 : el.TopIndex;
    const double ratio = aspect > 0 ? aspect : 4.0 / 3.0;
    const double threshold = el.dragmark / 12.0 * ratio / 4 * 3 * 1.065 - 0.8;
    int i = 0;
    while (i <= len) {
        std::size_t from = static_cast<std::size_t>(top < len ? top : len);
        if (textwidth(text.substr(from, static_cast<std::size_t>(i))) >= threshold) break;
        ++i;
    }
    int sel = top + i;
    el.SelIndex = checked16(sel < 0 ? 0 : (sel > len ? len : sel));
}

}  // namespace hlc
