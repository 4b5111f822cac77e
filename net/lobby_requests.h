// THTTPServer's request slots: every lobby request runs in a worker thread of its own
// (TGetThread) while the main thread keeps running modal frame passes, and its reply is
// checked against the request's check id.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/lobby_binary.h"
#include "net/lobby_client.h"
#include "platform/checked_array.h"
#include "platform/http_get.h"

namespace hlc {

inline constexpr int kLobbySlots = 3;           // 1 the user's actions, 2 refreshes, 3 CLOSE
inline constexpr int kLobbyBusyWaitMs = 30000;  // the longest wait for a busy slot
inline constexpr int kLobbyMinWaitMs = 50;      // so a fast reply still shows the box
inline constexpr int kLobbyHttpLimitMs = 60000;
inline constexpr int kLobbyBinaryLimitMs = 10050;
inline constexpr int kLobbyBinaryServer = 3;   // the server type of the binary mode
inline constexpr int kLobbyDisconnecting = 1;  // the lobby state while CLOSE runs

// What a request needs of the shell; an empty entry does nothing.
struct TLobbyGlue {
    // One frame pass of the frame loop in modal mode.
    std::function<void()> modalPass;
    // The current frame pass runs inside a modal wait (the driver's modalpass).
    std::function<bool()> inModalPass;
    // The progress box diInternetInfo with its text, and hiding it.
    std::function<void(const std::string& text)> showProgress;
    std::function<void()> hideProgress;
    // A plain message box.
    std::function<void(const std::string& text)> messageBox;
    // The game transport's own player name, sent along in binary mode.
    std::function<std::string()> ownName;
    // The developer panel's network text.
    std::function<void()> refreshDebugText;
};

// What one request and its worker share; the request owns it, so a worker that outlives
// its request writes only into its own reply and flags. The worker writes the reply before
// it sets done and never after; the main thread reads it only once done is set.
struct TLobbyRequest {
    std::string address;
    int slot = 1;
    bool binary = false;
    std::string playerName;  // taken on the main thread when the request is made
    HttpClient http;         // this request's own handle
    TPseudoNMHttp pseudo;    // this request's own binary client
    std::string reply;
    std::atomic<bool> done{false};
    std::atomic<bool> error{false};
    std::atomic<bool> ended{false};  // the worker's body has returned

    void stop() {
        http.stop();
        pseudo.stop();
    }
};

class THTTPServer;

// The worker: made suspended with its request, started or dropped unstarted.
class TGetThread {
public:
    TGetThread(THTTPServer& lobby, std::shared_ptr<TLobbyRequest> request);
    ~TGetThread();  // joins
    TGetThread(const TGetThread&) = delete;
    TGetThread& operator=(const TGetThread&) = delete;

    void start();
    void Execute();
    bool ended() const { return request_->ended; }
    TLobbyRequest& request() { return *request_; }

    const std::int32_t share = 2;  // its share of the slot's pending counter

private:
    THTTPServer& lobby_;
    std::shared_ptr<TLobbyRequest> request_;
    std::thread thread_;
};

// One request slot; its clients belong to the requests themselves.
struct TLobbySlot {
    std::int32_t httpPort = 80;  // the port of the last request's HTTP client
    std::int32_t binaryPort = 0; // the lobby server's port + 1
    // two units for every request in flight: the request and its worker each take one back
    std::atomic<std::int32_t> pending{0};
};

class THTTPServer {
public:
    // oneSlot: every request on slot 1 (the shell asks for three).
    explicit THTTPServer(bool oneSlot = false);
    // Stops the transfers of running workers and waits for them.
    ~THTTPServer();
    THTTPServer(const THTTPServer&) = delete;
    THTTPServer& operator=(const THTTPServer&) = delete;

    // Runs one request on slot 1 to 3 (0 means 1) and gives its payload in reply, empty when
    // it failed; true when it succeeded. Check id 0 skips the check; an empty caption shows
    // no progress box.
    bool request(const std::string& address, int checkId, std::string& reply, int slot,
                 const std::string& caption = "");
    // Slot 2 has nothing pending and no request is waiting, running or in progress.
    bool is_idle() const;
    // Workers still running (a timed-out request leaves its worker behind).
    int workers_alive() const;

    // ---- the lobby client (lobby_client*.cpp)
    static const char* state_name(std::int32_t state);  // "" for state 1 and unknown ones
    bool is_online() const { return state != isNotConnected && state != isError; }
    void connect() { open_lobby(); }
    void open_lobby();
    void list_rooms(bool refresh);
    void show_rooms(bool selectFirst);
    void enter_room(int index);
    void list_games(bool refresh);
    void show_games(bool selectFirst);
    void create_game();
    void join_game(const std::string& host);
    void connect_failed();
    void keep_alive(bool refresh);
    void keep_game(bool refresh);
    void disconnect(bool keepDialog, const std::string& caption = "");
    void go_back();
    void on_button(int button);
    void tick();
    // The public address, empty when the reply does not look like one.
    bool get_ip(const std::string& caption, std::string& address);
    // False (count 0, not valid) when the payload is not a list.
    bool parse_list(TLobbyList& list, const std::string& reply);
    void show_progress(const std::string& text);
    void hide_progress();
    bool is_servergame() const { return serverType == kLobbyBinaryServer; }

    TLobbyUi ui;
    std::string mainBase;       // the main server's address (ending in /kelvarro/server.php)
    std::string serverName;     // the display name of the lobby server in use
    std::int32_t interval = 0;  // its refresh interval in seconds
    std::string welcomeText;
    std::string roomName;
    std::int32_t roomId = 0;
    TLobbyList servers, rooms, games;
    std::vector<std::string> probeCandidates, probeHosts, probeDescriptions;
    std::int32_t returnState = 0;
    bool ownGame = false;
    std::int32_t lastStep = 0;  // the tick of the last periodic step

    TLobbyGlue glue;
    bool oneSlot;
    TArray1<TLobbySlot, kLobbySlots> slots;
    std::string base;          // the base of the lobby server in use
    std::int32_t port = 80;    // its port
    std::int32_t serverType = 0;
    std::int32_t state = isNotConnected;
    // the request being waited for
    bool done = false;
    bool error = false;
    // requests waiting to start, running, in progress
    std::int32_t waiting = 0, running = 0, inProgress = 0;
    // statistics nothing reads
    std::int32_t requestsEnded = 0, modalWaitsEntered = 0, modalWaitsLeft = 0;
    std::atomic<std::int32_t> workersEnded{0};

private:
    friend class TGetThread;
    void modalPass();
    void reapWorkers();
    std::string action(const std::string& base, const std::string& name) const;
    bool probe_server(std::string& errorText);
    std::vector<std::unique_ptr<TGetThread>> workers_;
};

// The check of a reply against its check id: the payload after "N|", false on a wrong or
// missing id; idText is the id text read (at most nine characters).
bool CheckReplyId(const std::string& reply, int checkId, std::string& payload, std::string& idText);

}  // namespace hlc
