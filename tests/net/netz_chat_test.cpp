// The chat: the set-up dialog's chat list with its one split, the in-game lines per slot
// with their ageing, the chat panel and the own typed line with its commands.
#include <gtest/gtest.h>

#include "app/dialog_globals.h"
#include "engine/services_shell.h"
#include "net/netz_chat.h"
#include "net_fixture.h"
#include "platform/ticks.h"
#include "tests/app/shell_fixture.h"

namespace hlc {
namespace {

using namespace nettest;

float oneEach(const std::string&) { return 1.0f; }

TEST(NetzChat, SplitOnceWherePassingTheWidth) {
    const struct {
        const char* text;
        const char* first;
        const char* rest;
    } cases[] = {
        // passes 28 inside the fifth word: split at the blank before it, the blank dropped
        {"aaaa bbbb cccc dddd eeeeeeeeeee ff", "aaaa bbbb cccc dddd", "eeeeeeeeeee ff"},
        // one long word: split before the character that passes, nothing lost
        {"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz01", "23456789"},
        // exactly the width: no split
        {"abcdefghijklmnopqrstuvwxyz01", "abcdefghijklmnopqrstuvwxyz01", ""},
        {"kurz", "kurz", ""},
        // split once only: the rest may be longer than the width
        {"x yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
         "x", "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"},
    };
    for (const auto& k : cases) {
        const TChatSplit s = ChatSplit(k.text, oneEach);
        EXPECT_EQ(s.first, k.first) << k.text;
        EXPECT_EQ(s.rest, k.rest) << k.text;
    }
}

TEST(NetzChat, LinesNewestFirstFiveShownSixKept) {
    TcpHub hub;
    TNetz n(hub);
    EXPECT_EQ(n.chat_text(3), "");
    n.bubblestate[3] = 3;
    n.chat_add(3, "eins");
    EXPECT_EQ(n.bubblestate[3], 0);
    n.chat_add(3, "zwei");
    n.chat_add(3, "drei");
    EXPECT_EQ(n.chat_text(3), "drei\r\x8B\rzwei\r\x8B\reins");
    n.chat_add(3, "vier");
    n.chat_add(3, "fuenf");
    EXPECT_EQ(n.slots[3].chatCount, 5);
    n.chat_add(3, "sechs");
    EXPECT_EQ(n.slots[3].chatCount, 5);
    EXPECT_EQ(n.chat_text(3), "sechs\r\x8B\rfuenf\r\x8B\rvier\r\x8B\rdrei\r\x8B\rzwei");
    // a bubble that is popping in keeps its state; other slots are untouched
    n.bubblestate[3] = 2;
    n.chat_add(3, std::string(80, 'x'));
    EXPECT_EQ(n.bubblestate[3], 2);
    EXPECT_EQ(n.slots[3].chatLines[1].str(), std::string(64, 'x'));
    EXPECT_EQ(n.chat_text(4), "");
    n.chat_add(9, "niemand");
    n.chat_add(0, "niemand");
    EXPECT_EQ(n.chat_text(9), "");
}

TEST(NetzChat, AgeingByTimeThenByInputs) {
    FakeClock clock;
    TcpHub hub;
    TNetz n(hub);
    n.chat_add(2, "alt");
    // ageing by time stops at 30, at most 70 seconds of it
    for (int s = 0; s < 60; ++s) {
        clock.advance(1000);
        n.chat_age(0);
    }
    EXPECT_EQ(n.slots[2].chatTimes[1], 40);
    clock.advance(30000);
    n.chat_age(0);
    EXPECT_EQ(n.slots[2].chatTimes[1], 30);
    // a newer line, then received inputs: 15 each
    n.chat_add(2, "neu");
    n.chat_age(10);
    n.chat_age(10);
    EXPECT_EQ(n.slots[2].chatTimes[2], 0);
    EXPECT_EQ(n.slots[2].chatTimes[1], 70);
    EXPECT_EQ(n.slots[2].chatCount, 2);
    // below 0 the line goes; the newer one stays in front
    n.chat_age(10);
    EXPECT_EQ(n.slots[2].chatCount, 1);
    EXPECT_EQ(n.chat_text(2), "neu");
    // less than a second since the mark: time takes nothing
    clock.advance(999);
    n.chat_age(0);
    EXPECT_EQ(n.slots[2].chatTimes[1], 55);
    // a new hand takes 30; the oldest of several removed lines do not leave gaps
    n.chat_add(2, "b");
    n.chat_add(2, "c");
    n.slots[2].chatTimes[2] = -1 + 30;
    n.chat_age(20);
    EXPECT_EQ(n.chat_text(2), "c\r\x8B\rneu");
}

struct ShellNet {
    ShellFixture shell;
    TNetz n{shell.app->sockets};
    ShellNet() { shell.command(-1, -1); }
    THLCApplication& app() { return *shell.app; }
    std::vector<std::string> chatList() {
        std::vector<std::string> lines;
        const THLCElement& e = app().elem(diNetzwerkspiel, elNetzChat);
        for (int i = 1; i <= e.Stringscount; ++i) lines.push_back(app().GetLine(diNetzwerkspiel, elNetzChat, i));
        return lines;
    }
};

TEST(NetzChat, ChatListSplitsByTheFontAndScrollsToTheEnd) {
    ShellNet s;
    ASSERT_NE(elNetzChat, 0);
    const std::string line = "Hans: das ist eine ziemlich lange Zeile im Chat, die nicht in eine Zeile der Liste passt";
    ASSERT_GT(s.app().charwidth(line, false), 28.0f);
    chatlistadd(line);
    const std::vector<std::string> lines = s.chatList();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0] + " " + lines[1], line);
    EXPECT_LE(s.app().charwidth(lines[0], false), 28.0f);
    EXPECT_GT(s.app().charwidth(lines[0] + " " + lines[1].substr(0, lines[1].find(' ')), false), 28.0f);
    for (int i = 0; i < 12; ++i) chatlistadd("Eva: " + std::to_string(i));
    const THLCElement& e = s.app().elem(diNetzwerkspiel, elNetzChat);
    EXPECT_EQ(e.TopIndex, e.Stringscount - e.viewlines);
    EXPECT_GT(e.TopIndex, 0);
}

TEST(NetzChat, ReceivedLinesGoToTheListOrTheSlot) {
    ShellNet s;
    TNetzMsg m;
    MakeNetzHeader(m, 2, "Eva");
    m.kind = nkChat;
    m.sub = 1;
    m.sender = "Eva";
    m.text = "hallo";
    s.n.on_chat(m, 0);
    EXPECT_EQ(s.chatList(), std::vector<std::string>{"Eva: hallo"});
    m.sub = 2;
    m.slotBytes[0] = 2;
    s.n.on_chat(m, 0);
    EXPECT_EQ(s.n.chat_text(2), "hallo");
    EXPECT_EQ(s.chatList().size(), 1u);
}

TEST(NetzChat, HostShowsItsOwnLineClientWaitsForTheRelay) {
    ShellNet s;
    TNetz& host = s.n;
    host.gamePort = 0;
    host.ownName = "Hans";
    ASSERT_TRUE(host.h_create(1, false));
    TNetz client(s.app().sockets);
    client.ownName = "Eva";
    ASSERT_TRUE(client.c_create(host.listenPort(), "127.0.0.1", false));
    ASSERT_TRUE(pumpUntil(s.app().sockets, [&] { return client.ownSlot != 0; }));
    const int before = countLog(host, "send_msg ");
    host.send_chat("moin");
    EXPECT_EQ(s.chatList(), std::vector<std::string>{"Hans: moin"});
    EXPECT_EQ(countLog(host, "send_msg "), before + 1);
    // in the game the line is the own slot's
    host.sessionPhase = 2;
    host.send_chat("im Spiel");
    EXPECT_EQ(host.chat_text(1), "im Spiel");
    // "/" lines are not sent; a client's own line is not shown before it comes back
    host.send_chat("/2");
    client.send_chat("/x");
    EXPECT_EQ(countLog(host, "send_msg "), before + 2);
    EXPECT_EQ(countLog(client, "send_msg "), 1);  // its join request only
    client.send_chat("hi");
    EXPECT_EQ(client.chat_text(client.ownSlot), "");
    // "/1" closes the host's listening socket: nobody joins any more
    host.send_chat("/1");
    EXPECT_EQ(host.listenPort(), 0);
    EXPECT_TRUE(host.isHost);
}

TEST(NetzChat, ChatPanelOpensTakesTheLineAndCloses) {
    ShellNet s;
    THLCApplication& app = s.app();
    app.SetCaption(diChatPanel, elChatEingabe, "abc");
    s.n.chatinputopen();
    EXPECT_EQ(app.active, diChatPanel);
    EXPECT_TRUE(app.kcon);
    EXPECT_EQ(app.kcDIndex, diChatPanel);
    EXPECT_EQ(app.kcEIndex, elChatEingabe);
    EXPECT_EQ(app.elem(diChatPanel, elChatEingabe).SelIndex, 3);

    int panels = 0;
    s.n.glue.showDevPanel = [&] { ++panels; };
    app.kchandled = false;
    app.SetCaption(diChatPanel, elChatEingabe, "quiv");
    s.n.chatenter();
    EXPECT_EQ(panels, 1);
    EXPECT_TRUE(app.kchandled);
    EXPECT_EQ(app.ReadCaption(diChatPanel, elChatEingabe), "");
    EXPECT_EQ(app.dlg(diChatPanel).visible, 0);
    // "selfkick": the kick handling without a text leaves the session
    std::vector<std::pair<int, int>> clicks;
    s.n.glue.click = [&](int d, int e) { clicks.push_back({d, e}); };
    s.n.glue.messageBox = [](const std::string&, const std::string&) { ADD_FAILURE() << "no box without a text"; };
    s.n.sessionPhase = 1;
    app.SetCaption(diChatPanel, elChatEingabe, "selfkick");
    s.n.chatenter();
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{diNetzwerkspiel, elNetzAbbruch}}));
    // an empty line does nothing more; "shutdown" closes the window
    s.n.chatenter();
    EXPECT_EQ(panels, 1);
    EXPECT_FALSE(app.closing());
    app.SetCaption(diChatPanel, elChatEingabe, "shutdown");
    s.n.chatenter();
    EXPECT_TRUE(app.closing());
}

TEST(NetzChat, ErrorLineLosesTheSlotsWithoutConnection) {
    ShellNet s;
    TNetz& host = s.n;
    Recorder rec;
    rec.attach(host);
    host.gamePort = 0;
    ASSERT_TRUE(host.h_create(1, false));
    host.slots[2].state = slComputer;
    host.slots[3].state = slClient;
    host.slots[3].connection = 77;
    s.app().SetCaption(diChatPanel, elChatEingabe, "error");
    host.chatenter();
    EXPECT_TRUE(rec.has(14));
    EXPECT_EQ(host.slots[2].state, slDisconnect);
    EXPECT_EQ(host.slots[3].state, slClient);
    EXPECT_EQ(host.slots[1].state, slHost);
}

}  // namespace
}  // namespace hlc
