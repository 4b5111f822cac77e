// THTTPServer::request against the stand-in lobby server: the check id, the busy-slot
// wait, slot 3, modal passes, leaving the lobby, the time-outs on the fake clock and
// libcurl's own, late workers of timed-out requests, and freeing the lobby while a worker
// waits.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/lobby_requests.h"
#include "platform/ticks.h"
#include "tests/net/lobby_standin.h"

namespace hlc {
namespace {

using nettest::LobbyFault;
using nettest::LobbyStandIn;
using Clock = std::chrono::steady_clock;

TEST(LobbyCheckId, Table) {
    struct Case {
        std::string reply;
        int id;
        bool ok;
        std::string payload, idText;
    };
    const Case cases[] = {
        {"3|abc", 3, true, "abc", "3"},
        {"3|abc", 2, false, "", "3"},
        {"3|a|b#c", 3, true, "a|b#c", "3"},
        {"12|", 12, true, "", "12"},
        {"123456789|x", 123456789, true, "x", "123456789"},
        {"1234567890", 3, false, "", "123456789"},       // ten digits, no "|"
        {"1234567890|x", 3, false, "", "123456789"},     // the "|" past the first ten
        {"|abc", 3, false, "", ""},
        {"x3|abc", 3, false, "", "x3"},
        {"", 3, false, "", ""},
    };
    for (const Case& c : cases) {
        std::string payload = "stale", idText;
        EXPECT_EQ(CheckReplyId(c.reply, c.id, payload, idText), c.ok) << c.reply;
        EXPECT_EQ(payload, c.payload) << c.reply;
        EXPECT_EQ(idText, c.idText) << c.reply;
    }
}

class LobbyRequests : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.start());
        makeLobby();
    }
    void makeLobby() {
        lobby = std::make_unique<THTTPServer>();
        lobby->glue.modalPass = [this] {
            ++passes;
            clock.advance(waitingStep && lobby->waiting > 0 ? waitingStep : step);
            if (onPass) onPass();
            std::this_thread::sleep_for(std::chrono::microseconds(realUs));
        };
        lobby->glue.inModalPass = [this] { return inModal; };
        lobby->glue.messageBox = [this](const std::string& t) { boxes.push_back(t); };
        lobby->glue.showProgress = [this](const std::string& t) { progress.push_back("show " + t); };
        lobby->glue.hideProgress = [this] { progress.push_back("hide"); };
        lobby->glue.ownName = [] { return std::string("Eva"); };
        // the server in use: its base without a port, which the request's choice supplies
        lobby->base = "http://127.0.0.1/kelvarro/server.php";
        lobby->port = s.port();
        for (TLobbySlot& slot : lobby->slots) slot.binaryPort = s.binaryPort();
        lobby->state = 5;
    }
    std::string url(const std::string& action) {
        return (lobby->serverType == kLobbyBinaryServer ? "127.0.0.1" : lobby->base) + "?ACTION=" + action;
    }
    // Runs a request; the fake milliseconds it took.
    int timed(const std::string& action, int checkId, std::string& reply, int slot, bool* ok = nullptr) {
        const std::int32_t t0 = clock.now();
        const bool r = lobby->request(url(action), checkId, reply, slot, "");
        if (ok) *ok = r;
        return clock.now() - t0;
    }
    // A request that times out against a silent action and leaves its worker running.
    void leaveBusy(int slot, const std::string& action) {
        s.setFault(action, LobbyFault::Silent);
        const std::size_t before = s.hits().size();
        const int saved = step;
        step = 1000;
        std::string reply;
        EXPECT_FALSE(lobby->request(url(action), 0, reply, slot, ""));
        step = saved;
        ASSERT_TRUE(s.waitHits(before + 1));
        ASSERT_EQ(lobby->slots[slot].pending.load(), 1);  // its worker's unit
    }
    // Real-time bounded wait until no worker runs.
    bool workersEnd(int ms = 15000) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (lobby->workers_alive() > 0 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return lobby->workers_alive() == 0;
    }

    FakeClock clock;
    LobbyStandIn s;
    std::unique_ptr<THTTPServer> lobby;
    int step = 16;         // fake milliseconds per modal pass
    int waitingStep = 0;   // per pass while a request waits for its slot, 0: step
    int realUs = 1000;     // real time per pass, for the workers
    int passes = 0;
    bool inModal = false;
    std::function<void()> onPass;
    std::vector<std::string> boxes, progress;
};

TEST_F(LobbyRequests, CheckIdAgainstTheServer) {
    s.setPayload("GET_GAMELIST", "abc");
    std::string reply;
    bool ok = false;
    // a fast reply still waits 50 ms, with the progress box shown and hidden
    ASSERT_TRUE(lobby->request(url("GET_GAMELIST"), 3, reply, 1, "Spiele auflisten.."));
    EXPECT_EQ(reply, "abc");
    EXPECT_GE(passes * step, kLobbyMinWaitMs);
    EXPECT_EQ(progress, (std::vector<std::string>{"show Spiele auflisten..", "hide"}));
    EXPECT_TRUE(boxes.empty());
    // the port choice: the base of the server in use took the server's port
    EXPECT_EQ(lobby->slots[1].httpPort, s.port());

    EXPECT_FALSE(lobby->request(url("GET_GAMELIST"), 2, reply, 1, ""));
    EXPECT_EQ(reply, "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "HttpRequest-CheckID Error: wanted=2, received=3\rThreads (waiting,running,sum): 0,1,1");
    // id 0 takes the text as it came
    EXPECT_TRUE(lobby->request(url("GET_GAMELIST"), 0, reply, 1, ""));
    EXPECT_EQ(reply, "3|abc");
    // ten digits without "|" fail; out of the states 2 to 8 without a box
    s.setFault("GET_GAMELIST", LobbyFault::NoBar);
    lobby->state = 0;
    timed("GET_GAMELIST", 3, reply, 2, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(reply, "");
    EXPECT_EQ(boxes.size(), 1u);
    // an HTTP error status is a failed request
    s.setFault("GET_GAMELIST", LobbyFault::NotFound);
    timed("GET_GAMELIST", 3, reply, 1, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(lobby->error);
    EXPECT_EQ(lobby->inProgress + lobby->running + lobby->waiting, 0);
    EXPECT_TRUE(workersEnd());
    EXPECT_TRUE(lobby->is_idle());
}

TEST_F(LobbyRequests, BinaryModeRequest) {
    lobby->serverType = kLobbyBinaryServer;
    s.setPayload("GET_ROOMLIST", "Raum 1|1#Raum 2|2");
    std::string reply;
    ASSERT_TRUE(lobby->request(url("GET_ROOMLIST"), 2, reply, 1, ""));
    EXPECT_EQ(reply, "Raum 1|1#Raum 2|2");
    ASSERT_EQ(s.hits().size(), 1u);
    EXPECT_TRUE(s.hits()[0].binary);
    EXPECT_EQ(s.hits()[0].sender, "Eva");
    // a wrong magic number ends it with the error flag
    s.setFault("GET_ROOMLIST", LobbyFault::WrongMagic);
    EXPECT_FALSE(lobby->request(url("GET_ROOMLIST"), 2, reply, 1, ""));
    EXPECT_TRUE(lobby->error);
    EXPECT_EQ(reply, "");
}

TEST_F(LobbyRequests, ModalPassesAndSlotThree) {
    // a refresh from inside a modal pass is not sent, a user's request is
    inModal = true;
    std::string reply;
    EXPECT_FALSE(lobby->request(url("GET_STATE"), 5, reply, 2, ""));
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(lobby->request(url("GET_STATE"), 5, reply, 1, ""));
    EXPECT_EQ(reply, "OK");
    ASSERT_EQ(s.hits().size(), 1u);
    inModal = false;
    // CLOSE on slot 3 goes out at once while slots 1 and 2 are busy
    leaveBusy(1, "GET_ROOMLIST");
    leaveBusy(2, "IPREFRESH");
    EXPECT_FALSE(lobby->is_idle());
    bool ok = false;
    const int took = timed("CLOSE", 7, reply, 3, &ok);
    EXPECT_TRUE(ok);
    EXPECT_LT(took, 1000);
    EXPECT_EQ(s.hits().back().action, "CLOSE");
    s.releaseHeld();
    EXPECT_TRUE(workersEnd());
    EXPECT_TRUE(lobby->is_idle());
}

TEST_F(LobbyRequests, BusySlotWaitsForItsWorker) {
    leaveBusy(1, "GET_ROOMLIST");
    s.setFault("GET_ROOMLIST", LobbyFault::None);
    // the held worker ends during the second request's wait: it starts right after
    int waitedUntil = 0;
    passes = 0;
    onPass = [&] {
        if (lobby->waiting > 0) waitedUntil = clock.now();
        if (passes == 20) s.releaseHeld();
    };
    const std::int32_t t0 = clock.now();
    std::string reply;
    bool ok = false;
    timed("GET_ROOMLIST", 2, reply, 1, &ok);
    EXPECT_TRUE(ok);
    EXPECT_GT(waitedUntil - t0, 0);
    EXPECT_LT(waitedUntil - t0, kLobbyBusyWaitMs);

    // a worker that never ends: the wait gives up 30 s after the request's start, and the
    // request runs beside it with its own client
    leaveBusy(1, "GET_ROOMLIST");
    s.setFault("GET_ROOMLIST", LobbyFault::None);
    s.setPayload("GET_ROOMLIST", "second");
    waitedUntil = 0;
    step = 100;
    onPass = [&] {
        if (lobby->waiting > 0) waitedUntil = clock.now();
    };
    const std::int32_t t1 = clock.now();
    timed("GET_ROOMLIST", 2, reply, 1, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(reply, "second");
    EXPECT_GE(waitedUntil - t1, kLobbyBusyWaitMs - step);
    EXPECT_LT(waitedUntil - t1, kLobbyBusyWaitMs + step);
    EXPECT_EQ(s.heldCount(), 1);
    s.releaseHeld();
    EXPECT_TRUE(workersEnd());
}

TEST_F(LobbyRequests, LeavingTheLobbyEndsTheWait) {
    // during the reply's wait
    s.setFault("GET_GAMELIST", LobbyFault::Silent);
    onPass = [&] {
        if (passes == 10) lobby->state = kLobbyDisconnecting;
    };
    std::string reply;
    bool ok = true;
    EXPECT_LT(timed("GET_GAMELIST", 3, reply, 1, &ok), kLobbyHttpLimitMs);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(lobby->error);
    EXPECT_EQ(reply, "");
    // during the wait for a busy slot: the request is abandoned and never sent, and its
    // slot is idle again once the earlier worker ends
    lobby->state = 5;
    onPass = nullptr;
    leaveBusy(2, "IPREFRESH");
    const std::size_t sent = s.hits().size();
    passes = 0;
    onPass = [&] {
        if (passes == 10) lobby->state = kLobbyDisconnecting;
    };
    EXPECT_FALSE(lobby->request(url("GET_ROOMLIST"), 2, reply, 2, ""));
    EXPECT_TRUE(lobby->error);
    EXPECT_EQ(lobby->slots[2].pending.load(), 1);
    EXPECT_FALSE(lobby->is_idle());
    s.releaseHeld();
    EXPECT_TRUE(workersEnd());
    EXPECT_EQ(lobby->slots[2].pending.load(), 0);
    EXPECT_TRUE(lobby->is_idle());
    EXPECT_EQ(s.hits().size(), sent);
}

TEST_F(LobbyRequests, SilentServerTimeOutsOnTheFakeClock) {
    struct Case {
        int serverType;
        int limit;
    };
    for (const Case c : {Case{kLobbyBinaryServer, kLobbyBinaryLimitMs}, Case{0, kLobbyHttpLimitMs}}) {
        lobby->serverType = c.serverType;
        s.setFault("", LobbyFault::Silent);
        step = c.limit / 500;
        std::string reply;
        bool ok = true;
        const int took = timed("GET_STATE", 5, reply, 1, &ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(lobby->error);
        EXPECT_GE(took, c.limit);
        EXPECT_LT(took, c.limit + step);
        s.releaseHeld();
        EXPECT_TRUE(workersEnd());
    }
}

TEST_F(LobbyRequests, LibcurlTimeOutEndsTheWorker) {
    // real time: the worker's own read time-out, well before the 60 s of the request
    s.setFault("", LobbyFault::Silent);
    step = 1;
    realUs = 1000;
    const std::int32_t t0 = SteadyTickCount();
    std::string reply;
    bool ok = true;
    const int took = timed("GET_STATE", 5, reply, 1, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(lobby->error);
    EXPECT_LT(took, kLobbyHttpLimitMs);
    EXPECT_GE(SteadyTickCount() - t0, kHttpTimeoutMs);
    EXPECT_TRUE(workersEnd());
}

TEST_F(LobbyRequests, LateWorkerTouchesNothingOfTheNextRequest) {
    // the first request times out; its worker's reply comes while the next one waits
    s.setPayload("GET_ROOMLIST", "first");
    s.setFault("GET_ROOMLIST", LobbyFault::Late, 1500);
    step = 1000;
    std::string reply;
    EXPECT_FALSE(lobby->request(url("GET_ROOMLIST"), 2, reply, 1, ""));
    ASSERT_TRUE(s.waitHits(1));
    s.setPayload("GET_ROOMLIST", "second");
    s.setFault("GET_ROOMLIST", LobbyFault::Late, 2500);
    // the busy wait gives up quickly, the reply's wait runs long in real time
    waitingStep = 1000;
    step = 5;
    realUs = 1000;
    bool ok = false;
    timed("GET_ROOMLIST", 2, reply, 1, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(reply, "second");
    EXPECT_TRUE(workersEnd());
    EXPECT_EQ(lobby->slots[1].pending.load(), 0);
}

TEST_F(LobbyRequests, FreeingTheLobbyStopsWaitingWorkers) {
    for (int type : {0, kLobbyBinaryServer}) {
        lobby->serverType = type;
        leaveBusy(1, "GET_STATE");
        ASSERT_EQ(lobby->workers_alive(), 1);
        const auto t0 = Clock::now();
        lobby.reset();
        EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(kHttpTimeoutMs)) << type;
        s.releaseHeld();
        makeLobby();
    }
}

}  // namespace
}  // namespace hlc
