// HttpClient against the stand-in lobby server: replies, HTTP error statuses, refused
// connections, addresses other than http and https, its read time-out and a stop from
// another thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/http_get.h"
#include "platform/ticks.h"
#include "tests/net/lobby_standin.h"

namespace hlc {
namespace {

using nettest::LobbyFault;
using nettest::LobbyStandIn;

TEST(HttpClient, RepliesStatusesAndAddresses) {
    LobbyStandIn s;
    ASSERT_TRUE(s.start());
    s.setPayload("GET_ROOMLIST", "Raum|1");
    s.setFault("CLOSE", LobbyFault::NotFound);
    s.setFault("CREATE", LobbyFault::Redirect);
    const std::string p = std::to_string(s.port());
    struct Case {
        std::string address;
        int port;
        HttpResult result;
        std::string body;
    };
    const Case cases[] = {
        {s.base() + "?ACTION=GET_ROOMLIST", 80, HttpResult::Ok, "2|Raum|1"},
        // the client's port stands in where the address names none
        {"http://127.0.0.1/kelvarro/server.php?ACTION=GET_STATE", s.port(), HttpResult::Ok, "5|OK"},
        {s.base() + "?ACTION=CLOSE", 80, HttpResult::Status, ""},
        {"http://127.0.0.1:" + p + "/other.php?ACTION=GET_STATE", 80, HttpResult::Status, ""},
        // a redirect is no reply, and a file address is never followed
        {s.base() + "?ACTION=CREATE", 80, HttpResult::Status, ""},
        {"file:///etc/passwd", 80, HttpResult::BadAddress, ""},
        {"ftp://127.0.0.1:" + p + "/server.php", 80, HttpResult::BadAddress, ""},
        {"127.0.0.1:" + p + "/server.php", 80, HttpResult::BadAddress, ""},
        {"gopher://127.0.0.1:" + p + "/", 80, HttpResult::BadAddress, ""},
    };
    for (const Case& c : cases) {
        HttpClient h;
        h.port = c.port;
        std::string body = "stale";
        EXPECT_EQ(h.get(c.address, body), c.result) << c.address;
        EXPECT_EQ(body, c.body) << c.address;
    }
    // only the http requests reached the server: three actions and the wrong path's
    EXPECT_EQ(s.hits().size(), 5u);
}

TEST(HttpClient, RefusedConnectionFails) {
    // a port that was free a moment ago
    int port = 0;
    {
        LobbyStandIn s;
        ASSERT_TRUE(s.start());
        port = s.port();
    }
    HttpClient h;
    std::string body;
    EXPECT_EQ(h.get("http://127.0.0.1:" + std::to_string(port) + "/server.php", body), HttpResult::Failed);
}

TEST(HttpClient, SilentServerEndsByReadTimeOutOrStop) {
    LobbyStandIn s;
    ASSERT_TRUE(s.start());
    s.setFault("", LobbyFault::Silent);
    {
        HttpClient h;
        h.readTimeoutMs = 300;
        std::string body;
        const std::int32_t t0 = SteadyTickCount();
        EXPECT_EQ(h.get(s.base() + "?ACTION=GET_STATE", body), HttpResult::TimedOut);
        EXPECT_GE(SteadyTickCount() - t0, 300);
    }
    {
        HttpClient h;
        HttpResult r = HttpResult::Ok;
        std::thread t([&] {
            std::string body;
            r = h.get(s.base() + "?ACTION=GET_STATE", body);
        });
        ASSERT_TRUE(s.waitHits(2));
        const auto t0 = std::chrono::steady_clock::now();
        h.stop();
        t.join();
        EXPECT_EQ(r, HttpResult::Stopped);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(kHttpTimeoutMs));
        // a stopped client starts nothing more
        std::string body;
        EXPECT_EQ(h.get(s.base() + "?ACTION=GET_STATE", body), HttpResult::Stopped);
    }
}

}  // namespace
}  // namespace hlc
