// A game table for the host-change tests: a host and its players on loopback, each
// player's address recorded by the host, on a fake clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "net_fixture.h"
#include "platform/ticks.h"

namespace hlc::nettest {

// A rule string of the slot table: every chooser on a line that exists, 8 players.
inline std::string rulesOf(const TNetz& n) {
    std::string t = "1111171";
    for (int s = 1; s <= 8; ++s) {
        const int state = n.slots[s].state;
        t += state == slComputer ? '1' : state == slClient ? '2' : state == slHost ? '3' : state == slClosed ? '5'
             : state == slDisconnect                     ? '6'
                                                         : '4';
        t += '1';
        t += n.slots[s].nextHost ? '1' : '0';
    }
    return t + "Runde";
}

// The host "Hans" on slot 1 and the players that join it in order (slot 2 on, the first
// one designated), all on one hub; slots beyond them are closed. A player given in
// `placed` (by its index) is that transport, with its own glue; the others are made here.
struct Table {
    FakeClock clock{100000};
    TcpHub ownHub;
    TcpHub& hub;
    std::unique_ptr<TNetz> host;
    Recorder hostRec;
    std::vector<std::unique_ptr<TNetz>> made;
    std::vector<std::unique_ptr<Recorder>> recs;
    std::vector<TNetz*> players;
    int port = 0;
    int pass = 0;
    int seatsBefore = anzspieler;

    Table(const std::vector<std::string>& names, int phase, TcpHub* on = nullptr, TNetz* placed = nullptr,
          int placedIndex = -1)
        : hub(on ? *on : ownHub) {
        CreateGameState();
        anzspieler = static_cast<int>(names.size()) + 1;
        host = std::make_unique<TNetz>(hub);
        hostRec.attach(*host);
        host->gamePort = 0;
        host->ownName = "Hans";
        EXPECT_TRUE(host->h_create(1, false));
        port = host->listenPort();
        for (int s = anzspieler + 1; s <= 8; ++s) host->slots[s].state = slClosed;
        TNetz* h = host.get();
        host->glue.ruleString = [h] { return rulesOf(*h); };
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            TNetz* p = nullptr;
            if (i == placedIndex) {
                p = placed;
                p->ownName = names[static_cast<std::size_t>(i)];
                EXPECT_TRUE(p->c_create(port, "127.0.0.1", false));
                EXPECT_TRUE(pumpUntil(hub, [p] { return p->ownSlot != 0; }));
                recs.push_back(std::make_unique<Recorder>());  // stays empty
            } else {
                p = &joinHost(hub, *host, made, recs, names[static_cast<std::size_t>(i)]);
                p->glue.ruleString = [p] { return rulesOf(*p); };
            }
            p->gamePort = port;
            players.push_back(p);
        }
        // each player's own info, as the glue sends it once joined; the host records the
        // address it sees and passes that on
        for (TNetz* p : players) p->send_playerinfo(0, p->ownSlot);
        EXPECT_TRUE(pumpUntil(hub, [&] {
            for (TNetz* p : players)
                for (TNetz* q : players)
                    if (p->slots[q->ownSlot].name.view() != q->ownName.view() || p->slots[q->ownSlot].ip.view().empty())
                        return false;
            return true;
        }));
        host->sessionPhase = phase;
        for (TNetz* p : players) p->sessionPhase = phase;
    }
    ~Table() { anzspieler = seatsBefore; }
    TNetz& at(int i) { return *players[static_cast<std::size_t>(i)]; }
    Recorder& rec(int i) { return *recs[static_cast<std::size_t>(i)]; }
    void tick(TNetz& n) { n.tick_pass(pass += 3); }

    // The host's program ends: its sockets close, or with reset they are reset (linger 0).
    void hostGoes(bool reset) {
        if (reset)
            for (const TNetzSlot& s : host->slots)
                if (s.connection) hub.reset(s.connection);
        host.reset();
    }
    // A player's program ends (one made here).
    void playerGoes(int i) {
        for (auto& m : made)
            if (m.get() == players[static_cast<std::size_t>(i)]) m.reset();
        players[static_cast<std::size_t>(i)] = nullptr;
    }
};

}  // namespace hlc::nettest
