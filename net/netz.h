// TNetz: the game transport between up to eight copies over TCP: one host, its clients,
// eight slots, the join handshake, sending with routing, reassembly of received records,
// the reaction to lost connections, the network messages and the transport's log.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/services_net.h"
#include "net/netz_msg.h"
#include "platform/checked_array.h"
#include "platform/fixed_string.h"
#include "platform/tcp_socket.h"

namespace hlc {

// Slot states.
enum TSlotState : std::uint8_t {
    slComputer = 0,
    slClient = 1,
    slHost = 2,
    slFree = 3,
    slDisconnect = 4,
    slClosed = 5,
};

inline constexpr int kDefaultGamePort = 1234;
// The game port: "GamePort=" of data/settings/registry.txt under the program folder, 1234
// when the line is missing or not a port.
int NetGamePort(const std::string& workdir);

// One slot. The sync value, checksum and finishing place a player reports are kept in the
// service's reportedSync, reportedChecksum and reportedPlace; the bytes of an incomplete
// record are kept per connection (see TNetz::pending_), so two joiners never mix theirs.
struct TNetzSlot {
    std::uint8_t state = slFree;
    TShortString<20> name;
    TShortString<20> ip;
    TArray1<TShortString<64>, 6> chatLines;
    TArray1<std::int32_t, 6> chatTimes{};
    std::int32_t chatCount = 0;
    std::int32_t difficulty = 0;
    std::uint8_t ready = 0;
    std::uint8_t nextHost = 0;
    std::uint8_t allReady = 0;
    TcpId connection = 0;
    std::int32_t lastTick = 0;
};

// Up to 40 records with the connection each came on or goes to; first in, first out.
class TNetzQueue {
public:
    static constexpr int kCapacity = 40;
    struct Entry {
        TNetzMsg msg;
        TcpId connection = 0;
    };
    // False (nothing stored) when the queue is full.
    bool push(const TNetzMsg& m, TcpId connection);
    bool pop(Entry& out);
    int count() const { return count_; }
    void clear() { count_ = 0; }
    const Entry& at(int i) const { return items_[i]; }

private:
    TArray<Entry, 0, kCapacity - 1> items_{};
    int count_ = 0;
};

// The log memo of the developer panel that both transports write into.
class TNetzMemo {
public:
    static constexpr int kMaxLines = 50000;
    void add(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// What the transport reports to, or asks of, the game side; an empty entry does nothing.
struct TNetzGlue {
    // netevent(code, text): the game glue's one entry.
    std::function<void(int code, const std::string& text)> netevent;
    // A network message box (text, title); the shell's is the framework's message box.
    std::function<void(const std::string& text, const std::string& title)> messageBox;
    // The connect dialog's status line.
    std::function<void(const std::string& text)> statusLine;
    // Leaves the game of a binary lobby server.
    std::function<void()> leaveLobbyGame;
    // The hidden developer panel with the record log (the chat line "quiv").
    std::function<void()> showDevPanel;
    // The lobby client's part of leaving (1 disconnect, 2 one step back, 3 disconnect for
    // the game), and its report of a failed direct connection.
    std::function<void(int kind)> lobbyLeave;
    std::function<void()> lobbyConnectFailed;
    // The set-up's rule string and a stack's text for the records that carry them.
    std::function<std::string()> ruleString;
    std::function<std::string(int stack)> stackText;
    // A click on a dialog's element, as if the user made it.
    std::function<void(int dialog, int element)> click;
    // One whole pass of the frame loop with its game tick; false once the program closes.
    std::function<bool()> framePass;
    // The set-up dialog's countdown line: the seconds left, -1 without a countdown.
    std::function<void(int seconds)> countdownLine;
    // One pass of the frame loop in modal mode (no game tick), for the waits between hands;
    // without one the transport only polls its sockets.
    std::function<void()> modalPass;
    // The program is closing.
    std::function<bool()> closing;
};

class TNetz : public NetService {
public:
    // developer: the developer panel's second transport (log prefix ".virt> ", every join
    // answered with slot 2).
    explicit TNetz(TcpHub& hub, bool developer = false);
    ~TNetz() override;
    TNetz(const TNetz&) = delete;
    TNetz& operator=(const TNetz&) = delete;

    // ---- lifecycle
    bool h_create(int slot, bool rehost);
    // host empty: "localhost"; port 0: the game port.
    bool c_create(int port, const std::string& host, bool rejoin);
    void h_close() override;
    void c_close() override;
    void reset_slots();

    // ---- senders: each answers whether the record went out
    bool send_chat_line(const std::string& text);
    // A typed chat line: a host shows its own line at once; "/" lines are commands, not sent.
    void send_chat(const std::string& text) override;
    bool send_joinreq(int slot, bool rejoin);
    bool send_joinresp(TcpId connection, int result, int slot);
    bool send_uniinfo(TcpId connection);
    bool send_spielinfo();
    // list: the newcomer's connection for the list sent to it, 0 otherwise.
    bool send_playerinfo(TcpId list, int slot);
    bool send_game_input(int kind, int value, int value2);
    void send_input(int kind, int amount, int code) override { send_game_input(kind, amount, code); }
    bool send_kick(int slot);
    bool send_refresh();
    bool send_block();
    bool send_stapel(int stack);
    // Value 0 starts the game now and sets the session phase to 2.
    bool send_gamestart(int value);
    bool send_disconect(int slot);
    bool send_tl(int slot, int tenths);
    bool send_hand_state(bool allReady);
    void send_state(int flag) override { send_hand_state(flag != 0); }
    bool send_msg(const TNetzMsg& m, TcpId connection);

    static std::string msg_text(const TNetzMsg& m) { return NetzMsgText(m); }

    // ---- receiving
    // 1: a whole record is in out; a negative number: minus the bytes held so far; 0: none
    // (a broken record was dropped and its connection closed).
    int read_record(TcpId connection, TNetzMsg& out);
    // Every complete record with the connection it came on: a host relays and acts on its
    // clients' records only after checking them against the sender's slot; a client takes
    // its host's records and checks their values.
    void dispatch(const TNetzMsg& m, TcpId connection);
    // Being kicked: the session ends (text: the box shown first; close: a game on a binary
    // lobby server is left as well).
    void kicked(const std::string& text, bool close);
    int assign_slot(int wanted, bool rejoin);
    // The dispatcher's rows for records whose handling lives with the turn timer, the hand
    // sync, the session dialogs and the host change; connection is the one it came on. The
    // dispatcher has checked the slot each names (1 to 8; a client's own on a host). A lost
    // player's seat has gone to the computer before on_player_lost.
    void on_turn_length(int slot, int tenths, TcpId connection);
    void on_state(const TNetzMsg& m, TcpId connection);
    void on_chat(const TNetzMsg& m, TcpId connection);
    void on_player_lost(const TNetzMsg& m, TcpId connection);
    void on_stack(const TNetzMsg& m, TcpId connection);

    // ---- queries (seats are table seats, mapped to slots by seattoslot)
    bool seat_online(int seat) override;
    bool seat_empty(int seat) override;
    bool seat_lost(int seat, bool notOwn) override;
    int seat_count() override;
    int free_count() const;
    bool all_ready() const;
    int phase() override { return sessionPhase; }
    std::string netgametitle() override;
    bool is_servergame() const;
    // Seat 1 is the own slot: seat = slot - own slot + 1 brought into 1..anzspieler, and back;
    // outside network games both answer their argument.
    int slottoseat(int slot) override;
    int seattoslot(int seat) override;
    int slot_state(int slot) override;
    int slot_difficulty(int slot) override;
    // This copy leads the game: the host, or on a binary lobby server the first client.
    bool is_chef() override;
    int lead_slot() const;
    // 1 + the seats still playing: occupied, not out and not lost.
    int playingseatcount() override;
    // The slot whose connection this is (state slClient), 0 for none.
    int slot_of(TcpId connection) const;
    int listenPort() const;  // the port the host listens on, 0 without one
    TcpId client_connection() const { return client_; }  // the client's socket, 0 without one

    // ---- queues
    bool has_input() override { return inputQueue.count() > 0; }
    bool get_input(TNetInput& out) override;
    // Pops the oldest game input; with an empty queue m is a fresh header (false).
    bool get_input_msg(TNetzMsg& m, TcpId* connection = nullptr);
    bool queue_push(TNetzQueue& q, const TNetzMsg& m, TcpId connection);
    void clear_input() { inputQueue.clear(); }
    void flush_cache();
    int subtoaction(int sub) override { return hlc::subtoaction(sub); }

    // ---- turn timer and tick
    // Starts the turn timer with length ms, with 0 the game's turn-time option.
    void timer_start(int length) override;
    // The part of the length still left, 1 down to 0; 0 without a timer or while it is
    // suppressed for the local player.
    float timer_fraction();
    // The next announcement, 100 once the time is up, else -1 or the whole seconds left.
    int timer_step(bool announce) override;
    // The turn-length queue of received (seat, tenths) pairs; a push onto a full queue is
    // dropped.
    static constexpr int kTurnQueueSize = 10;
    bool tl_push(int seat, int tenths);
    bool tl_pop(int& seat, int& tenths);
    void tl_reset() { tlCount = 0; }
    bool tl_any() const { return tlCount > 0; }
    // Each tick: while another seat must decide, the oldest pair starts that seat's timer
    // when the seat acts, else it goes back to the end of the queue.
    void tl_step();
    // Starts the start countdown unless one runs; true when it started.
    bool countdown_start(int length);
    // A received input plays the seat only when it came from the seat's player, or for a
    // computer or lost seat from the leader; others are logged.
    bool input_allowed(int seat, const TNetInput& in) override;
    // The per-frame step (every third pass of the frame loop); pass is the pass counter.
    void tick() override;
    void tick_pass(int pass);
    // The host-change wait's step of the tick.
    void wait_tick();
    // The turn timer: its start and length (ms), whether the length came from the option,
    // the announcement index (-1..8).
    std::int32_t timerStart = 0, timerLength = 0;
    bool timerAuto = false;
    int timerIndex = 0;
    TArray1<std::int32_t, kTurnQueueSize> tlSeats{}, tlTenths{};
    int tlCount = 0;
    std::int32_t countdownStart = 0, countdownLength = 0;
    // ---- hand sync
    // Hands played "_" the slots of the acting, dealer, big- and small-blind seats "_"
    // then each slot's chips and ".".
    std::string makechecksum() override;
    // The leader's test: every human still at the table reports ready at the same hand.
    void checksync() override;
    // On the host after the barrier: differing checksums block the game.
    void checkchecksums() override;
    // The barrier between hands (mode 1), with frame passes in modal mode.
    void TRANSFER(int mode) override;
    bool humansplaying() override;
    // Ends the network game once; forced when at most one seat is occupied.
    void netgameend(int force) override;
    // Event 11: the deck (stack 11) from a received stack text over the copy's own new
    // deck; a text that is no deck of 52 cards is logged and dropped.
    bool read_deck(const std::string& text);

    // ---- host change: a designated client becomes the replacement host, the others
    // reconnect to it and take their slots back; records that are not urgent wait in the
    // send cache meanwhile
    // Keeps a connected client's designation, else gives it to the lowest client slot (true).
    bool designate_next_host();
    // The designated client slot: its number ("0" for none) or its recorded address.
    std::string next_host_info(bool asSlot);
    // Empties the send cache; starts a wait unless one runs (true), every sync value -1.
    bool wait_start(int phase, int length);
    int reconnect_phase() override { return waitRunning ? waitPhase : 0; }
    bool is_reconnecting() override { return waitRunning && (isHost || isClient) && !connectionLost; }
    // Ends the wait: 1 on the replacement host (leftovers lost, cache flushed), 2 on a
    // client (it connects to the replacement host).
    void wait_end(int phase);
    // The replacement host's test that the players lost by the change are back.
    bool rejoin_complete();
    // Every client slot becomes slDisconnect without its designation.
    void mark_clients_lost();
    // Where this copy reconnects for a slot: the address the host recorded for its
    // connection, or, when that is a loopback one (the player sat at the host's machine),
    // the address at which this copy reached the host.
    std::string reconnect_address(int slot) const;
    // A lost slot is taken back only from the address recorded for it, under its name.
    bool rejoin_allowed(int slot, TcpId connection, const std::string& name) const;
    // Every other slot held by a human becomes slDisconnect, its plate showing the lost sign.
    void mark_others_lost();
    // A lost player's seat goes to the computer.
    void seat_to_computer(int slot);

    // ---- session dialogs and chat
    // The slot's bubble starts again (unless it is popping in); the newest line first, five
    // kept in use, each starting with 100 ageing units.
    void chat_add(int slot, const std::string& text);
    std::string chat_text(int slot) override;
    // amount 0 every tick, 10 per received game input, 20 per new hand.
    void chat_age(int amount) override;
    void chatinputopen() override;
    void chatinputclose() override;
    void chatenter() override;
    bool askleavegame() override;
    std::string netseatmark(int seat) override;
    std::int32_t chatAgeMark = 0;  // the chat ageing's last whole-second step
    // the binary lobby server a game on it connects to (set by the lobby client)
    std::string lobbyHost;
    int lobbyPort = 0;

    // ---- messages, log, panel texts
    void show_error(int code);
    void add_log(const std::string& text) override;
    std::string status_text();
    void show_checker() override;
    // Closes one connection (its disconnect handling follows).
    void close_connection(TcpId connection);

    // ---- developer tools (netz_devtools.cpp)
    bool connection_info(int slot, TConnectionInfo& out) override;
    int log_count() override { return static_cast<int>(memo->lines().size()); }
    std::string log_line(int index) override;

    // ---- state
    TcpHub& hub;
    TNetzGlue glue;
    TNetzMemo* memo;          // the developer panel's log; the transport's own by default
    TNetz* mainTransport;     // netz1: the header's sender always names its own slot
    const bool developer;
    int gamePort = kDefaultGamePort;
    bool connected = false;   // the client's connection stands
    int sessionPhase = 0;     // 0 none, 1 set-up, 2 game running
    int ownSlot = 0;
    TShortString<32> ownName;
    TShortString<32> title;
    bool ownReady = false;
    TArray1<TNetzSlot, 8> slots;
    int slotsInUse = 8;
    int clientCount = 0;
    TNetzQueue inputQueue;
    TNetzQueue sendCache;
    // the host-change wait
    bool waitRunning = false;
    int waitPhase = 0;
    std::int32_t waitStart = 0, waitLength = 0;
    // the start countdown (its start and length are with the turn timer)
    bool countdownRunning = false;
    // a client's game start, received: raised at the next tick, outside the socket's handler,
    // as the start's barrier waits for records of that very connection
    bool gameStartDue = false;
    bool gameEndDone = false;
    int syncCount = 0;
    // a game on a binary lobby server: the typed game number (-1: this copy creates it) and
    // the lobby room; the lobby's server type (3 = binary) and whether it is online
    std::int32_t joinGame = -1;
    std::int32_t joinRoom = 0;
    int lobbyServerType = 0;
    bool lobbyOnline = false;
    bool connectBusy = false;  // the connect dialog waits for its connection
    std::string statusText;    // the developer panel's texts
    std::string panelText;

private:
    TNetzMsg header() const;
    std::string ruleString() { return glue.ruleString ? glue.ruleString() : std::string(); }
    std::string stackText(int stack);
    void hostHandlers(TcpHandlers& h);
    void clientHandlers(TcpHandlers& h);
    void h_c_connect(TcpId c);
    void h_c_read(TcpId c);
    void h_c_disconnect(TcpId c);
    void h_c_error(TcpId c, int code);
    void c_connect(TcpId c);
    void c_read(TcpId c);
    void c_disconnect(TcpId c);
    void c_error(TcpId c, int code);
    void joinRequest(const TNetzMsg& m, TcpId c);
    // The chat line "error": this side's socket error handler without a connection.
    void simulateError();
    void joinAnswer(const TNetzMsg& m);
    bool hostAccepts(TNetzMsg& m, int slot, TcpId c);
    void relay(TNetzMsg& m, TcpId c);
    void handleLocal(const TNetzMsg& m, TcpId c);
    void handleClientOnly(const TNetzMsg& m, TcpId c);
    void playerInfo(const TNetzMsg& m);
    bool slotInRange(int slot, const TNetzMsg& m);
    // A network box; one inside another is only logged, as what: text.
    void netBox(const std::string& text, const std::string& title, const std::string& what);
    void clientLost(TcpId c);
    bool closingNow();
    void modalPass();
    bool writeRecord(TcpId c, const TNetzMsg& m, bool log);
    void event(int code, const std::string& text = "");
    int slotIndex(int seat);  // seattoslot, 0 outside 1..8

    struct Pending {
        std::uint8_t bytes[kNetzMsgSize] = {};
        int count = 0;
    };
    std::map<TcpId, Pending> pending_;  // every live connection of this transport
    TcpId listener_ = 0;
    TcpId client_ = 0;
    TcpId lastClient_ = 0;  // the client socket whose disconnect is still this session's
    std::string hostAddress_;    // the host's address as this client reached it
    bool rejoining_ = false;     // the client connects to a replacement host
    TArray1<bool, 8> changeLost_{};  // the slots the replacement host waits for
    void reconnectFailed();
    bool boxOpen_ = false;  // a network message box is open
    TNetzMemo ownMemo_;
};

}  // namespace hlc
