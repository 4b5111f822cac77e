// Text input editing: the characters per mode and Shift on a German keyboard, keys as the
// window delivers them, the maximum length, the visible window with a fixed-width font,
// the guard for an input without room, and the caret under the pointer.
#include <gtest/gtest.h>

#include "input_test_util.h"
#include "platform/keymap.h"

using namespace hlc;
using hlc::testing::InputApp;

TEST(TextInputChars, EachModeTypesWhatTheGermanKeyShows) {
    struct Case {
        int mode;
        bool shift;
        int ch;
        int want;  // -1 refused
    };
    const Case cases[] = {
        // letters arrive in the case Shift gave them; digits and the blank as they are
        {0, false, 'a', 'a'},   {0, true, 'A', 'A'},     {3, false, 'z', 'z'},    {0, false, '7', '7'},
        {0, false, ' ', ' '},
        // Shift + digit: the symbol above it, in both text modes
        {3, true, '7', '/'},    {0, true, '7', '/'},     {0, true, '1', '!'},     {3, true, '0', '='},
        {0, true, '3', 0xA7},   {3, true, '2', '"'},
        // umlauts, comma, minus (code 140 is the font's dash)
        {0, false, kVkAUml, 0xE4}, {0, true, kVkAUml, 0xC4}, {3, false, kVkOUml, 0xF6}, {3, true, kVkOUml, 0xD6},
        {0, false, kVkUUml, 0xFC}, {0, true, kVkUUml, 0xDC}, {0, false, kVkComma, ','}, {0, true, kVkComma, ';'},
        {3, true, kVkComma, ';'},  {0, false, kVkMinus, 140}, {3, true, kVkMinus, '_'}, {0, true, kVkMinus, '_'},
        // the "^" key types "^"
        {3, false, kVkCaret, '^'}, {3, true, kVkCaret, '^'},  {0, false, kVkCaret, '^'},
        // keys only extended text takes
        {3, false, kVkSharpS, 0xDF}, {3, true, kVkSharpS, '?'}, {3, false, kVkPlus, '+'}, {3, true, kVkPlus, '*'},
        {3, false, kVkLess, '<'},    {3, true, kVkLess, '>'},   {3, false, kVkPeriod, '.'}, {3, true, kVkPeriod, ':'},
        {0, false, kVkSharpS, -1},   {0, false, kVkPlus, -1},   {0, false, kVkLess, -1},    {0, true, kVkPeriod, -1},
        // keys outside the table
        {0, false, kVkHash, -1},  {3, false, 27, -1}, {0, false, 200, -1}, {3, false, 123, -1},
        // digits only
        {1, false, '5', '5'}, {1, true, '5', '5'}, {2, false, '0', '0'}, {1, false, 'a', -1},
        {2, false, kVkAUml, -1}, {1, false, ' ', -1},
        // no characters at all
        {4, false, 'a', -1}, {-1, false, '1', -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " shift " << c.shift << " code " << c.ch);
        EXPECT_EQ(THLCApplication::TypedChar(c.mode, c.shift, static_cast<std::uint8_t>(c.ch)), c.want);
    }
}

namespace {
struct Input {
    InputApp app;
    int d = app.dialog(0, 0, 600, 400);
    int in;
    explicit Input(int mode, int width = 200, double maxlen = 0.0) {
        in = app.CreateCustomObject(ekEdit, 10, 10, "", width, mode, maxlen, 1.0);
        app.diags.current = d;
        app.dlg(d).pressedelement = static_cast<std::int16_t>(in);
    }
    THLCElement& E() { return app.elem(d, in); }
    std::string text() { return app.GetCaption(d, in); }
};
}  // namespace

TEST(TextInputKeys, WindowKeysTypeLettersDigitsAndKeypadDigitsButNoFunctionKeys) {
    Input t(0);
    t.app.key('H', true);
    t.app.type("ANS");
    t.app.key(kVkNumpad0 + 4);
    t.app.key(kVkNumpad0 + 2, true);
    t.app.key(kVkF1);      // would be "p"
    t.app.key(kVkF1 + 10);  // would be "z"
    t.app.key(kVkAUml);
    EXPECT_EQ(t.text(), "Hans42\xE4");
    Input digits(1);
    digits.app.key(kVkNumpad0 + 7);
    digits.app.key('3');
    digits.app.key('A');
    EXPECT_EQ(digits.text(), "73");
}

TEST(TextInputKeys, MaximumLengthRefusesCharactersButNotTheEditingKeys) {
    Input t(0, 200, 5.0);
    t.app.type("ABCDEFG");
    EXPECT_EQ(t.text(), "abcde");
    EXPECT_EQ(t.E().SelIndex, 5);
    t.app.key(kVkBack);
    EXPECT_EQ(t.text(), "abcd");
    t.app.key(kVkHome);
    t.app.key(kVkDelete);
    EXPECT_EQ(t.text(), "bcd");
    t.app.type("XY");
    EXPECT_EQ(t.text(), "xybcd");
    t.app.key('Z');
    EXPECT_EQ(t.text(), "xybcd");
    t.app.key(kVkEnd);
    t.app.key(kVkDelete);  // nothing after the caret
    t.app.key(kVkRight);
    EXPECT_EQ(t.E().SelIndex, 5);
    t.app.key(kVkHome);
    t.app.key(kVkBack);  // nothing before it
    t.app.key(kVkLeft);
    EXPECT_EQ(t.E().SelIndex, 0);
    EXPECT_EQ(t.text(), "xybcd");
}

TEST(TextInputWindow, CaretStaysVisibleWithAFixedWidthFontAndHomeShowsTheStart) {
    Input t(0, 130);  // room for 9.8 characters
    t.app.fixedWidthFont();
    ASSERT_EQ(t.E().viewchars, 10);
    for (int i = 0; i < 15; ++i) {
        t.app.key('A' + i);
        const THLCElement& e = t.E();
        EXPECT_LE(e.SelIndex - e.TopIndex, 9) << "after " << i + 1;
        EXPECT_GE(e.SelIndex, e.TopIndex);
        EXPECT_LE(e.maxlen, 9);
    }
    EXPECT_EQ(t.E().TopIndex, 6);
    EXPECT_EQ(t.E().maxlen, 9);
    t.app.key(kVkHome);
    EXPECT_EQ(t.E().TopIndex, 0);
    EXPECT_EQ(t.E().SelIndex, 0);
    EXPECT_EQ(t.E().maxlen, 9);
    t.app.key(kVkEnd);
    EXPECT_EQ(t.E().TopIndex, 6);
    for (int i = 0; i < 9; ++i) t.app.key(kVkLeft);
    EXPECT_EQ(t.E().SelIndex, 6);
    EXPECT_EQ(t.E().TopIndex, 6);
    t.app.key(kVkLeft);  // the caret leaves the window on the left: one step back
    EXPECT_EQ(t.E().TopIndex, 5);
    // Backspace takes the window back with the text
    t.app.key(kVkEnd);
    t.app.key(kVkBack);
    EXPECT_EQ(t.E().TopIndex, 5);
    EXPECT_EQ(t.E().SelIndex, 14);
}

TEST(TextInputWindow, AnInputWithoutRoomStillTakesKeys) {
    struct Case {
        const char* name;
        int width;
        bool reset;
        int top, maxlen;  // after "abc" and End
    };
    const Case cases[] = {{"narrower than 13 units", 10, false, 3, 0},
                          {"cleared with the reset flag: the width it was made with", 200, true, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input t(0, c.width);
        t.app.fixedWidthFont();
        if (c.reset) t.app.DelStrings(t.d, t.in, true);
        ASSERT_EQ(t.E().viewchars, 0);
        t.app.type("ABC");
        t.app.key(kVkLeft);
        t.app.key(kVkHome);
        t.app.key(kVkEnd);
        EXPECT_EQ(t.text(), "abc");
        EXPECT_EQ(t.E().SelIndex, 3);
        EXPECT_EQ(t.E().TopIndex, c.top);
        EXPECT_EQ(t.E().maxlen, c.maxlen);
    }
}

TEST(TextInputCaret, PressPutsTheCaretUnderThePointerCountingScrolledCharacters) {
    struct Case {
        int top;       // characters scrolled out on the left
        int offset;    // pointer offset from the input's left edge
        int want;
    };
    // the threshold is offset / 12 x 1.065 - 0.8 characters on a 4:3 display
    const Case cases[] = {{0, 0, 0}, {0, 34, 3}, {1, 0, 1}, {4, 34, 7}, {0, 190, 10}, {8, 60, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "top " << c.top << " offset " << c.offset);
        Input t(0);
        t.app.fixedWidthFont();
        t.app.aspect = 4.0 / 3.0;
        t.app.SetCaption(t.d, t.in, "abcdefghij");
        t.E().TopIndex = static_cast<std::int16_t>(c.top);
        t.app.poll(10 + c.offset, 20);
        t.app.press();
        EXPECT_EQ(t.E().SelIndex, c.want);
        EXPECT_EQ(t.E().active, 1);
    }
}

TEST(TextInputKeys, OtherKindsIgnoreKeys) {
    InputApp app;
    int d = app.dialog(0, 0, 600, 400);
    int b = app.CreateObject(ekButton, 10, "OK", 10);
    app.CreateKeyDownEvent(d, b, false, 'a');
    app.CreateKeyDownEvent(d, b, false, kVkBack);
    EXPECT_EQ(app.GetCaption(d, b), "OK");
}

TEST(TextInputChars, TypedTextPerMode) {
    struct Case {
        int mode;
        const char* typed;  // Windows-1252
        const char* want;
    };
    const Case cases[] = {
        // both text modes take what the font shows, however it arrived; the minus is stored
        // as the font's dash, as its key stores it
        {0, "J\xFCrgen Gr\xF6\xDF" "e", "J\xFCrgen Gr\xF6\xDF" "e"},
        {0, "Caf\xE9 a-b", "Caf\xE9 a\x8C" "b"},
        {0, "@\x80{[]}\\~|", "@\x80{[]}\\~|"},  // AltGr signs
        {3, "a.b:c?d+e*f<g>h#i'", "a.b:c?d+e*f<g>h#i'"},
        // the font draws no glyph of their own: refused in both text modes
        {3, "\xE0\xF1\xB5\xA9\t\x7F", ""},
        {1, "12a3 4\xB2", "1234"},
        {2, "x9", "9"},
        {4, "abc", ""},
    };
    for (const Case& c : cases) {
        Input t(c.mode, 400, 40.0);
        t.app.FormText(c.typed);
        EXPECT_EQ(t.text(), c.want) << "mode " << c.mode << " typed " << c.typed;
        EXPECT_EQ(t.E().SelIndex, static_cast<int>(std::string(c.want).size()));
    }
}

// With a window that delivers typed characters as text, keys only edit and steer: a letter
// typed by an input method, by compose or with AltGr comes once, as the text says.
TEST(TextInputKeys, CharactersArriveAsTextAndKeysOnlyEdit) {
    Input t(0, 400, 10.0);
    t.app.fake().text = true;
    auto text = [&](const char* s) {
        WindowEvent ev;
        ev.kind = WindowEventKind::Text;
        ev.text = s;
        t.app.handleMessage(ev);
    };
    t.app.key('J', true);
    text("J");
    t.app.key(kVkUUml);  // the key position of "ü" on a German keyboard; a US one sends "["
    text("\xFC");
    t.app.key('Q');  // AltGr+Q
    text("@");
    EXPECT_EQ(t.text(), "J\xFC@");
    t.app.key(kVkBack);
    t.app.key(kVkHome);
    t.app.key(kVkDelete);
    EXPECT_EQ(t.text(), "\xFC");
    t.app.key(kVkEnd);
    text("rgen Gr\xF6\xDF" "e!!");  // an input method's whole word at once, cut at the maximum length
    EXPECT_EQ(t.text(), "\xFCrgen Gr\xF6\xDF");
    EXPECT_EQ(t.E().SelIndex, 10);
}
