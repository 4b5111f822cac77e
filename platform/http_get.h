// HTTP GET through libcurl for the lobby's worker threads: http and https only, bounded
// connect and read waits, no signals, and a transfer that another thread can stop.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace hlc {

// Sets the library up. Call once at start-up, before any thread uses an HttpClient; later
// calls do nothing.
void HttpGlobalInit();

inline constexpr int kHttpTimeoutMs = 10050;

enum class HttpResult : std::uint8_t {
    Ok,
    BadAddress,  // not an http or https address
    Failed,      // refused, unreachable, broken, or the host unknown
    TimedOut,    // no connection, or no bytes, within the time-out
    Status,      // the server answered with a status outside 2xx (redirects included)
    Stopped,     // stop() ended it
};

// One handle, one transfer at a time; get() runs on one thread, stop() may come from any.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    int port = 80;  // when the address names no port of its own
    int connectTimeoutMs = kHttpTimeoutMs;
    int readTimeoutMs = kHttpTimeoutMs;  // the longest silence once connected

    // Fetches the address; body holds the reply's body on Ok, else nothing. Redirects are
    // not followed (and could lead nowhere but http and https). Blocks the calling thread
    // until done, failed, timed out or stopped.
    HttpResult get(const std::string& address, std::string& body);
    // Ends the running get() and every later one with Stopped.
    void stop();
    long status() const { return status_; }  // the last reply's HTTP status, 0 without one

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    std::atomic<bool> stop_{false};
    long status_ = 0;
};

}  // namespace hlc
