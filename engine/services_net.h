// What the game state, the game flow and the poker rules touch of the network
// transport and its glue. Offline (the null implementation) no network game runs:
// seats and slots map one to one and every flag is clear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/service_slot.h"
#include "platform/checked_array.h"

namespace hlc {

// A checksum text is kept and compared as far as a hand-state record carries it.
constexpr std::size_t kChecksumKeep = 64;

// One received game input, as the transport's queue hands it over.
struct TNetInput {
    std::int32_t sub = 0;     // sub-kind; subtoaction gives the input kind
    std::int32_t value1 = 0;  // amount (or index)
    std::int32_t value2 = 0;  // menu code
    std::int32_t slot = 0;    // network slot of the sender, 0 when unknown
};

// The transport (TNetz, instance netz1) and its glue.
class NetService {
public:
    virtual ~NetService() = default;

    // Fields the game touches directly.
    bool isHost = false;
    bool isClient = false;
    bool connectionLost = false;         // set by the network-error event
    // The own sync value, the one a hand-state record carries: 0 at the hand start, 1 ready
    // (seat 1 out, a new game, "Weiter"), 3 at the end of a round, 4 after the hand result.
    std::int32_t ownSync = 0;
    std::string ownChecksum;             // up to 255 characters
    TArray1<std::int32_t, 8> reportedSync{};
    TArray1<std::string, 8> reportedChecksum;  // up to kChecksumKeep characters each
    TArray1<std::int32_t, 8> reportedPlace{};
    bool localPlayerOut = false;
    bool waiting = false;                // cleared outside network games
    bool autoContinue = false;           // the result dialog's continue button presses itself
    std::int32_t standingsScroll = -1;   // remembered scroll position of the standings
    bool leaving = false;                // the client's leaving mark
    bool revealLock = false;             // card-reveal lock
    bool timerRunning = false;           // the turn timer; PlayerInput clears it
    bool timerOff = false;               // no turn timer for the local player (seat 1 is out)

    // Inputs.
    virtual void send_input(int kind, int amount, int code) { (void)kind, (void)amount, (void)code; }
    virtual bool has_input() { return false; }
    // Pops the oldest received input; false when the queue is empty.
    virtual bool get_input(TNetInput& out) { out = {}; return false; }
    // The input kind of a received sub-kind.
    virtual int subtoaction(int sub) { return sub; }
    // Whether a received input may play the seat: it came from that seat's player, or
    // for a computer or lost seat from the leading copy. Offline every input may.
    virtual bool input_allowed(int seat, const TNetInput& in) { (void)seat, (void)in; return true; }

    // Roles and host change.
    virtual bool is_chef() { return false; }
    virtual bool is_reconnecting() { return false; }
    virtual int reconnect_phase() { return 0; }

    // Seats and slots.
    virtual bool seat_lost(int seat, bool notOwn) { (void)seat, (void)notOwn; return false; }
    virtual bool seat_empty(int seat) { (void)seat; return false; }
    virtual int seat_count() { return 0; }
    virtual int slottoseat(int slot) { return slot; }
    virtual int seattoslot(int seat) { return seat; }
    // The state of a slot: 0 computer, 1 client, 2 host, 3 free, 4 disconnected, 5 closed.
    virtual int slot_state(int slot) { (void)slot; return 0; }
    // A slot's player is connected (client or host).
    virtual bool seat_online(int seat) { (void)seat; return false; }
    // The computer difficulty 1..3 kept in a slot record; offline there is none (0).
    virtual int slot_difficulty(int slot) { (void)slot; return 0; }

    // Sync, timer and game end.
    virtual void send_state(int flag) { (void)flag; }
    virtual void timer_start(int ms) { (void)ms; }
    // The next announcement second; 100 when the time ran out; -1 when no timer runs.
    virtual int timer_step(bool announce) { (void)announce; return -1; }
    virtual std::string makechecksum() { return {}; }
    // Compares the copies' game states before the next hand.
    virtual void checksync() {}
    virtual void checkchecksums() {}
    // The between-hands synchronisation.
    virtual void TRANSFER(int flag) { (void)flag; }
    // Every slot's reported sync value := -1.
    virtual void resetsyncs();
    virtual void netgameend(int force) { (void)force; }
    virtual bool humansplaying() { return false; }
    virtual int playingseatcount() { return 1; }
    virtual std::string netseatmark(int seat) { (void)seat; return {}; }

    // Chat and log.
    virtual void add_log(const std::string& text) { (void)text; }
    virtual void chat_age(int amount) { (void)amount; }
    virtual void chatinputopen() {}
    virtual void chatinputclose() {}
    // Takes the typed chat line of the chat panel.
    virtual void chatenter() {}
    virtual void send_chat(const std::string& text) { (void)text; }
    // The per-frame poll of the transport and its checker text.
    virtual void tick() {}
    virtual void show_checker() {}
    // The transport's phase: 0 none, 1 gathering players, 2 the game runs.
    virtual int phase() { return 0; }
    std::string ChatBubbleText;
    // A slot's chat lines, newest first, for its bubble; empty when there are none.
    virtual std::string chat_text(int slot) { (void)slot; return {}; }
    // Per slot the chat bubble's state, stepped by the bubble drawing: 0 new text,
    // 2 popping in, 3 settled.
    TArray1<std::int32_t, 8> bubblestate{};
    // "Internetspiel" or "Netzwerkspiel", the title of network boxes.
    virtual std::string netgametitle() { return {}; }
    // The between-hands synchronisation runs.
    bool transferRunning = false;

    // Asks whether to leave the running network game; offline there is nothing to ask.
    virtual bool askleavegame() { return true; }

    // Closing.
    virtual void h_close() {}
    virtual void c_close() {}

    // The developer tools' view: the addresses of a slot's connection (false and empty
    // values without one) and the log lines both transports write, oldest first.
    struct TConnectionInfo {
        std::string localHost, localAddr, remoteHost, remoteAddr;
    };
    virtual bool connection_info(int slot, TConnectionInfo& out) { (void)slot, out = {}; return false; }
    virtual int log_count() { return 0; }
    virtual std::string log_line(int index) { (void)index; return {}; }
};

inline NetService& netz1() { return Service<NetService>::get(); }

// The lobby client (THTTPServer, instance httpserver) as the shell's close query and
// developer tools reach it, with the network glue's lobbyleave. Offline there is no lobby
// client: it is never online and asks nothing.
class LobbyService {
public:
    virtual ~LobbyService() = default;
    // The lobby connection's state while it is being made (isConnecting).
    static constexpr int kConnecting = 2;
    virtual bool is_online() { return false; }
    virtual int state() { return 0; }
    // Leaves the lobby; mode 1 disconnects from it.
    virtual void lobbyleave(int mode) { (void)mode; }
    // Asks the lobby server for this copy's address (a modal wait with the progress caption).
    virtual std::string get_ip(const std::string& caption) { (void)caption; return {}; }
};

inline LobbyService& httpserver() { return Service<LobbyService>::get(); }

}  // namespace hlc
