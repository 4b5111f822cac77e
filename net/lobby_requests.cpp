// THTTPServer::request and the worker's body.
#include "net/lobby_requests.h"

#include <cassert>

#include "platform/ticks.h"

namespace hlc {

namespace {

// The subtraction is unsigned, so the result stays right when the tick count wraps: from -16
// (0xFFFFFFF0) to 16 it gives 32 ms. This holds for spans below 2^31 ms.
std::int32_t since(std::int32_t then) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(GetTickCount()) - static_cast<std::uint32_t>(then));
}

}  // namespace

// With check id 42, "42|ok" has its bar at index 2, so idText becomes "42" and payload "ok". The
// bar may stand at index 9 at most, which limits the id to nine digits. payload is cleared before
// the rest is cut from reply, so the two must be different strings.
bool CheckReplyId(const std::string& reply, int checkId, std::string& payload, std::string& idText) {
    const std::size_t bar = reply.find('|');
    idText = reply.substr(0, bar < 9 ? bar : 9);
    payload.clear();
    if (bar == std::string::npos || bar > 9 || idText.empty()) return false;
    std::int32_t id = 0;
    for (char c : idText) {
        if (c < '0' || c > '9') return false;
        id = id * 10 + (c - '0');  // nine digits fit
    }
    if (id != checkId) return false;
    payload = reply.substr(bar + 1);
    return true;
}

// ---- the worker

TGetThread::TGetThread(THTTPServer& lobby, std::shared_ptr<TLobbyRequest> request)
    : lobby_(lobby), request_(std::move(request)) {}

// Destroying a std::thread that is still joinable ends the program. A worker dropped unstarted has
// nothing to join and goes without a wait.
TGetThread::~TGetThread() {
    if (thread_.joinable()) thread_.join();
}

void TGetThread::start() {
    assert(!thread_.joinable() && "a worker starts once");
    thread_ = std::thread([this] { Execute(); });
}

void TGetThread::Execute() {
    TLobbyRequest& r = *request_;
    if (r.binary) {
        // the client sets its own flags, which the request copies after each pass
        r.pseudo.get(r.address, r.playerName);
    } else {
        std::string body;
        if (r.http.get(r.address, body) == HttpResult::Ok) {
            r.reply = std::move(body);
            r.done = true;
        } else {
            r.error = true;
        }
    }
    lobby_.slots[r.slot].pending.fetch_sub(1);
    lobby_.workersEnded.fetch_add(1);
    // Set last, after the final use of lobby_, because reapWorkers may destroy this worker from
    // then on; its join has just the return left to wait for.
    r.ended = true;
}

// ---- the lobby's requests

THTTPServer::THTTPServer(bool one) : oneSlot(one) {
    // before any worker exists
    HttpGlobalInit();
}

THTTPServer::~THTTPServer() {
    // All transfers are told to stop before the first join, so their endings overlap. The joins
    // must come while slots and workersEnded still exist, as Execute writes to both.
    for (auto& w : workers_) w->request().stop();
    workers_.clear();  // joins each
}

void THTTPServer::modalPass() {
    assert(glue.modalPass && "a lobby request waits in modal frame passes: set glue.modalPass");
    glue.modalPass();
}

// Erasing a worker joins its thread, so workers still in a transfer are left in place and the main
// thread is not held up by them.
void THTTPServer::reapWorkers() {
    std::erase_if(workers_, [](const std::unique_ptr<TGetThread>& w) { return w->ended(); });
}

int THTTPServer::workers_alive() const {
    int n = 0;
    for (const auto& w : workers_) n += !w->ended();
    return n;
}

bool THTTPServer::is_idle() const {
    return slots[2].pending.load() == 0 && waiting == 0 && running == 0 && inProgress == 0;
}

bool THTTPServer::request(const std::string& address, int checkId, std::string& reply, int slot,
                          const std::string& caption) {
    reply.clear();
    // oneSlot also moves requests for slots 2 and 3, so the special cases for those slots below do
    // not apply to them.
    if (slot == 0 || oneSlot) slot = 1;
    assert(slot >= 1 && slot <= kLobbySlots && "lobby request slots are 1 to 3");
    // 1. the periodic refresh never nests inside another request's wait
    if (slot == 2 && glue.inModalPass && glue.inModalPass()) return false;
    // 2.
    ++inProgress;
    if (glue.refreshDebugText) glue.refreshDebugText();
    // 3.-5. the worker with its own client
    const bool binary = serverType == kLobbyBinaryServer;
    auto r = std::make_shared<TLobbyRequest>();
    r->address = address;
    r->slot = slot;
    r->binary = binary;
    if (binary) {
        r->pseudo.port = slots[slot].binaryPort;
        if (glue.ownName) r->playerName = glue.ownName();
    } else {
        // An empty base would count as the start of any address, hence the test for it before the
        // comparison.
        slots[slot].httpPort = !base.empty() && address.rfind(base, 0) == 0 ? port : 80;
        r->http.port = slots[slot].httpPort;
    }
    done = error = false;
    // Both waits below count from here: an HTTP request that spent 20000 ms on a busy slot has
    // 40000 ms left for its reply.
    const std::int32_t start = GetTickCount();
    const std::int32_t limit = binary ? kLobbyBinaryLimitMs : kLobbyHttpLimitMs;
    auto worker = std::make_unique<TGetThread>(*this, r);
    ++waiting;
    // 6. one request in flight per slot; the CLOSE of slot 3 never waits
    bool abandoned = false;
    if (slot != 3 && slots[slot].pending.load() > 0) {
        ++modalWaitsEntered;
        while (slots[slot].pending.load() > 0 && since(start) < kLobbyBusyWaitMs) {
            modalPass();
            if (state == kLobbyDisconnecting) {
                abandoned = true;
                break;
            }
        }
        ++modalWaitsLeft;
    }
    // 7.-8.
    slots[slot].pending.fetch_add(worker->share);
    --waiting;
    ++running;
    if (abandoned) {
        // the unstarted worker's unit goes back with it
        slots[slot].pending.fetch_sub(1);
        worker.reset();
        error = true;
    } else {
        worker->start();
        workers_.push_back(std::move(worker));
    }
    // 9.-10.
    if (!caption.empty() && glue.showProgress) glue.showProgress(caption);
    // Runs at least one pass and 50 ms, even with a reply or an error already there. On a timeout
    // the worker is not stopped; it stays in workers_, and r keeps the shared data alive for this
    // method.
    do {
        modalPass();
        // CLOSE itself runs in this state, so slot 3 must not be cut short by it.
        if (slot != 3 && state == kLobbyDisconnecting) error = true;
        if (!abandoned) {
            if (binary) {
                done = r->pseudo.done;
                if (r->pseudo.error) error = true;
            } else {
                done = r->done;
                if (r->error) error = true;
            }
        }
    } while (since(start) < kLobbyMinWaitMs || (since(start) < limit && !done && !error));
    // 11.-14.
    if (!caption.empty() && glue.hideProgress) glue.hideProgress();
    std::string text;
    if (done) text = binary ? r->pseudo.reply : r->reply;
    if (done && checkId != 0) {
        std::string idText;
        if (CheckReplyId(text, checkId, reply, idText)) {
            text = reply;
        } else {
            done = false;
            // The counters in the text still include this request, since they are lowered further
            // down.
            if (state >= 2 && state <= 8 && glue.messageBox)
                glue.messageBox("HttpRequest-CheckID Error: wanted=" + std::to_string(checkId) + ", received=" +
                                idText + "\rThreads (waiting,running,sum): " + std::to_string(waiting) + "," +
                                std::to_string(running) + "," + std::to_string(inProgress));
        }
    }
    reply = done ? text : std::string();
    // 15.
    --inProgress;
    // After a timeout the worker still holds its unit, so the slot stays busy until that worker
    // ends.
    slots[slot].pending.fetch_sub(1);
    --running;
    ++requestsEnded;
    reapWorkers();
    return done;
}

}  // namespace hlc
