// The search for games on the local network over loopback: the candidates, the probe's
// description line, hosts that must not be listed, and how long failures take.
#include <gtest/gtest.h>

#include <chrono>

#include "app/dialog_globals.h"
#include "net/lan_search.h"
#include "net_fixture.h"
#include "platform/files.h"
#include "tests/app/shell_fixture.h"

namespace hlc {
namespace {

using namespace nettest;

// 20-second turns, start chips line 1, blinds 3, raise 1, Split Limit, 4 players, coins;
// the host, a computer and a client, then a free slot and four closed ones.
std::string rules(const std::string& title) { return "3131131" "320" "120" "221" "420" "520" "520" "520" "520" + title; }

struct Lan {
    ShellFixture shell;
    TNetz host{shell.app->sockets};
    std::string ruleText = rules("Hans Spiel");
    Lan() {
        shell.command(-1, -1);
        host.gamePort = 0;
        host.ownName = "Hans";
        host.glue.ruleString = [this] { return ruleText; };
        EXPECT_TRUE(host.h_create(1, false));
    }
    TcpHub& hub() { return shell.app->sockets; }
    std::string probe(int timeout = 3000) {
        tSimpleConnector c(hub());
        return c.probe("127.0.0.1", host.listenPort(), timeout);
    }
};

// Milliseconds that f takes.
template <class F>
long long timed(F f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
}

TEST(LanSearch, CandidatesFromTheSettings) {
    TempFolder f;
    MakeDirs(f / "data/settings");
    std::vector<std::string> list{"alt"};
    ASSERT_TRUE(WriteWholeFile(f / "data/settings/registry.txt",
                               std::string_view("LanNeighbours=0\r\nLanHosts=127.0.0.1, spieler2\r\n")));
    EXPECT_TRUE(getlancomputers(list, f.path));
    EXPECT_EQ(list, (std::vector<std::string>{"127.0.0.1", "spieler2"}));
    std::string many = "LanNeighbours=0\r\nLanHosts=";
    for (int i = 0; i < 600; ++i) many += "h" + std::to_string(i) + " ";
    ASSERT_TRUE(WriteWholeFile(f / "data/settings/registry.txt", std::string_view(many + "\r\n")));
    EXPECT_TRUE(getlancomputers(list, f.path));
    EXPECT_EQ(list.size(), 513u);
    EXPECT_EQ(list.back(), "h512");
}

TEST(LanSearch, AGameInSetUpIsListedWithItsLine) {
    Lan l;
    EXPECT_EQ(l.probe(), "Hans Spiel (3/4 Spieler, Split Limit, 20 Sek. pro Zug)");
    // a long title: its first 18 characters and ".. ("
    l.ruleText = rules(std::string("1234567890123456789012345"));
    EXPECT_EQ(l.probe(), "123456789012345678.. (3/4 Spieler, Split Limit, 20 Sek. pro Zug)");
    l.ruleText = rules("12345678901234567890");
    EXPECT_EQ(l.probe().substr(0, 22), "12345678901234567890 (");
    // the probe's wait leaves the error switch as it found it
    EXPECT_FALSE(l.shell.app->edrop);
}

TEST(LanSearch, HostsThatAreNotListed) {
    Lan l;
    // the game runs already
    l.host.sessionPhase = 2;
    EXPECT_EQ(l.probe(), "");
    l.host.sessionPhase = 1;
    // a digit outside its chooser: not listed, told in the log
    TNetz log(l.hub());
    ScopedService<NetService> place(log);
    l.ruleText = "9131131" "320" "120" "221" "420" "520" "520" "520" "520" "Spiel";
    std::vector<std::string> found, hosts;
    EXPECT_TRUE(searchlangames(found, hosts, {"127.0.0.1"}, 3000, l.host.listenPort(), l.hub()));
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(hasLog(log, "LAN-Suche: Spielregeln fehlerhaft"));
    // a host that answers garbage
    TcpHandlers h;
    h.onConnect = [&](TcpId c) { l.hub().write(c, std::string(124, 'x').data(), 124); };
    const TcpId junk = l.hub().listen(0, h);
    ASSERT_NE(junk, 0);
    tSimpleConnector probe(l.hub());
    EXPECT_EQ(probe.probe("127.0.0.1", l.hub().localPort(junk), 3000), "");
    EXPECT_FALSE(probe.answered);
    l.hub().close(junk);
}

TEST(LanSearch, FailuresTakeNoLongerThanTheyMust) {
    Lan l;
    // a closed port fails at once
    TcpHandlers none;
    const TcpId gone = l.hub().listen(0, none);
    const int closedPort = l.hub().localPort(gone);
    l.hub().close(gone);
    tSimpleConnector probe(l.hub());
    EXPECT_LT(timed([&] { EXPECT_EQ(probe.probe("127.0.0.1", closedPort, 4000), ""); }), 2000);
    // a listener that says nothing: the whole time-out
    const TcpId silent = l.hub().listen(0, none);
    EXPECT_GE(timed([&] { EXPECT_EQ(probe.probe("127.0.0.1", l.hub().localPort(silent), 400), ""); }), 350);
    l.hub().close(silent);
    // no candidates: nothing to wait for
    std::vector<std::string> found{"alt"}, hosts;
    EXPECT_LT(timed([&] { EXPECT_TRUE(searchlangames(found, hosts, {}, 6000, closedPort, l.hub())); }), 100);
    EXPECT_TRUE(found.empty());
    // empty names are skipped; the answering one is listed with its candidate
    EXPECT_TRUE(searchlangames(found, hosts, {"", "127.0.0.1"}, 3000, l.host.listenPort(), l.hub()));
    EXPECT_EQ(found, std::vector<std::string>{"Hans Spiel (3/4 Spieler, Split Limit, 20 Sek. pro Zug)"});
    EXPECT_EQ(hosts, std::vector<std::string>{"127.0.0.1"});
}

}  // namespace
}  // namespace hlc
