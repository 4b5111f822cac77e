// HttpClient on libcurl's multi interface: the worker polls its one transfer in short
// steps, so its own read time-out and a stop from another thread both end it promptly.
#include "platform/http_get.h"

#include <curl/curl.h>
#include <strings.h>

#include <mutex>

#include "platform/ticks.h"

namespace hlc {

// Runs one HTTP GET at a time on the calling thread and lets another thread end it. get() checks
// the address, sets up an easy handle and drives it through the client's multi handle until it
// finishes, stop_ is seen or the connection falls silent. The libcurl callbacks run inside
// curl_multi_perform on that same thread and report through Impl, where they append the body and
// renew lastActivity. Only stop() is meant for other threads: it sets the atomic flag and wakes
// the poll.
void HttpGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::string* body = nullptr;
    std::int32_t lastActivity = 0;  // connected, or the last bytes
    bool connected = false;
};

namespace {

// Milliseconds from then to now across a wrap of the counter.
std::int32_t since(std::int32_t then) {
    // Unsigned subtraction keeps the difference right over the wrap: from 2147483640 to
    // -2147483646 gives 10.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(SteadyTickCount()) - static_cast<std::uint32_t>(then));
}

// Returning the full byte count tells libcurl to go on; any other count would abort the transfer.
std::size_t onBody(char* data, std::size_t size, std::size_t n, void* user) {
    auto* impl = static_cast<HttpClient::Impl*>(user);
    impl->body->append(data, size * n);
    impl->lastActivity = SteadyTickCount();
    return size * n;
}

// The connection stands and the request is about to go out.
int onConnected(void* user, char*, char*, int, int) {
    auto* impl = static_cast<HttpClient::Impl*>(user);
    impl->connected = true;
    impl->lastActivity = SteadyTickCount();
    return CURL_PREREQFUNC_OK;
}

struct UrlHandle {
    CURLU* u = curl_url();
    ~UrlHandle() { curl_url_cleanup(u); }
};

struct EasyHandle {
    CURL* e = curl_easy_init();
    ~EasyHandle() { curl_easy_cleanup(e); }
};

// The parsed address when its scheme is http or https; whether it names a port.
bool parseAddress(UrlHandle& url, const std::string& address, bool& hasPort) {
    // With no flags set, an address without a scheme is refused here instead of being guessed, and
    // the port look-up below succeeds only for a port written in the address.
    if (!url.u || curl_url_set(url.u, CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return false;
    char* scheme = nullptr;
    if (curl_url_get(url.u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return false;
    const bool web = strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0;
    curl_free(scheme);
    char* port = nullptr;
    hasPort = curl_url_get(url.u, CURLUPART_PORT, &port, 0) == CURLUE_OK;
    curl_free(port);
    return web;
}

}  // namespace

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    HttpGlobalInit();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() { curl_multi_cleanup(impl_->multi); }

// The flag is set before the wake-up, so the woken loop finds it. Nothing clears it again, so the
// client stays stopped.
void HttpClient::stop() {
    stop_ = true;
    if (impl_->multi) curl_multi_wakeup(impl_->multi);
}

HttpResult HttpClient::get(const std::string& address, std::string& body) {
    body.clear();
    status_ = 0;
    // Declared before the easy handle and so destroyed after it: the transfer refers to this
    // parsed URL through CURLOPT_CURLU.
    UrlHandle url;
    bool hasPort = false;
    if (!parseAddress(url, address, hasPort)) return HttpResult::BadAddress;
    EasyHandle easy;
    if (!easy.e || !impl_->multi) return HttpResult::Failed;
    if (stop_) return HttpResult::Stopped;

    CURL* e = easy.e;
    curl_easy_setopt(e, CURLOPT_CURLU, url.u);
    if (!hasPort) curl_easy_setopt(e, CURLOPT_PORT, static_cast<long>(port));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Statuses from 400 up end as CURLE_HTTP_RETURNED_ERROR; a 302 still ends as CURLE_OK and is
    // sorted out after the loop.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, impl_.get());
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, impl_.get());
    impl_->body = &body;
    impl_->connected = false;
    impl_->lastActivity = SteadyTickCount();

    HttpResult result = HttpResult::Failed;
    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) return result;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(impl_->multi, &running) != CURLM_OK) break;
        // No running transfer means ours has ended, and its outcome waits in the message queue.
        // This comes before the stop check, so a transfer that finished in this pass keeps its own
        // result.
        if (running == 0) {
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(impl_->multi, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                switch (m->data.result) {
                    case CURLE_OK: result = HttpResult::Ok; break;
                    case CURLE_HTTP_RETURNED_ERROR: result = HttpResult::Status; break;
                    case CURLE_OPERATION_TIMEDOUT: result = HttpResult::TimedOut; break;
                    case CURLE_UNSUPPORTED_PROTOCOL: result = HttpResult::BadAddress; break;
                    default: result = HttpResult::Failed; break;
                }
            }
            break;
        }
        if (stop_) {
            result = HttpResult::Stopped;
            break;
        }
        // Until onConnected has run, only libcurl's connect time-out applies; from then on each
        // piece of the body restarts this wait.
        if (impl_->connected && since(impl_->lastActivity) >= readTimeoutMs) {
            result = HttpResult::TimedOut;
            break;
        }
        // Returns early on socket activity or a wake-up; otherwise the 50 ms limit makes the loop
        // look at the silence again.
        curl_multi_poll(impl_->multi, nullptr, 0, 50, nullptr);
    }
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status_);
    // redirects are not followed: an answer outside 2xx is no reply
    if (result == HttpResult::Ok && (status_ < 200 || status_ > 299)) result = HttpResult::Status;
    // The easy handle must leave the multi handle before its destructor cleans it up on return.
    curl_multi_remove_handle(impl_->multi, e);
    impl_->body = nullptr;
    // Drops a partial body, or the page that came with an error or redirect.
    if (result != HttpResult::Ok) body.clear();
    return result;
}

}  // namespace hlc
