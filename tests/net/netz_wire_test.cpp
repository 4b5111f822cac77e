// The bytes every sender puts on the wire, against the record table written out by hand.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "net_fixture.h"
#include "platform/cp1252.h"

namespace hlc {
namespace {

using namespace nettest;

// One expected record. The members follow the order used in the tables below, with sub before
// delivery; on the wire sub comes after routing. The first four have no default, so each table row
// has to give them.
struct Fields {
    std::uint8_t kind, sub, delivery, routing;
    std::array<std::int8_t, 9> slotBytes{};
    // Both arrays take one byte for each index from 0 to 8. A short list such as {1} sets index 0
    // and leaves the others zero.
    std::array<std::uint8_t, 9> slotFlags{};
    std::int32_t index = 0, value2 = 0;
    std::string text, sender;
};

// Lowest byte first: 12345 is 0x3039 and becomes 39 30 00 00. The cast to unsigned gives -1 the
// bytes FF FF FF FF.
void put32(std::string& s, std::int32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}

// A length byte, the text, then zeros up to cap: "Hans" with cap 18 takes 1 + 4 + 14 = 19 bytes.
// The text must not be longer than cap, or the subtraction wraps round and append throws.
void putString(std::string& s, const std::string& t, std::size_t cap) {
    s += static_cast<char>(t.size());
    s += t;
    s.append(cap - t.size(), '\0');
}

// The record written byte by byte from the layout table.
std::string bytesOf(const Fields& f) {
    // The parts add up to one record: 4 + 4 + 9 + 9 + 2 + 4 + 4 + 65 + 19 + 4 = 124 bytes.
    std::string s;
    put32(s, 12345);
    s += static_cast<char>(f.kind);
    s += static_cast<char>(f.delivery);
    s += static_cast<char>(f.routing);
    s += static_cast<char>(f.sub);
    for (std::int8_t b : f.slotBytes) s += static_cast<char>(b);
    for (std::uint8_t b : f.slotFlags) s += static_cast<char>(b);
    // Two filler bytes bring index from offset 26 to 28, a multiple of four.
    s.append(2, '\0');
    put32(s, f.index);
    put32(s, f.value2);
    putString(s, f.text, 64);
    putString(s, f.sender, 18);
    put32(s, 54321);
    return s;
}

// A record that has not fully arrived gives an empty string, so the comparison fails with its
// number instead of reading past the end.
std::string recordAt(const std::string& in, std::size_t i) {
    return in.size() >= (i + 1) * kNetzMsgSize ? in.substr(i * kNetzMsgSize, kNetzMsgSize) : std::string();
}

TEST(NetzWire, HostMessages) {
    TcpHub hub;
    TNetz host(hub);
    host.gamePort = 0;
    host.ownName = "Hans";
    // Fixed texts stand in for the game, so that the expected bytes do not depend on real rules or
    // cards.
    host.glue.ruleString = [] { return std::string("RULES"); };
    host.glue.stackText = [](int) { return std::string("STACK"); };
    ASSERT_TRUE(host.h_create(1, false));
    host.slots[1].ip = "10.0.0.1";
    RawPeer peer(hub, host.listenPort());
    ASSERT_TRUE(pumpUntil(hub, [&] { return peer.in.size() >= 124; }));
    peer.send(joinRequest(0, false, "Raw"));
    // Four records come before the calls below: the greeting, then the join answer, the
    // description and the player list. Waiting for them fixes the order in which the records
    // arrive.
    ASSERT_TRUE(pumpUntil(hub, [&] { return peer.in.size() >= 4 * 124; }));

    // Ten calls follow, in the same order as rows 4 to 13 of the table.
    host.send_chat_line("Hallo");
    host.send_game_input(2, 500, 7);
    host.send_gamestart(5000);
    host.send_disconect(4);
    host.send_playerinfo(0, 1);
    host.send_stapel(11);
    host.send_tl(1, 150);
    // Slot 2 is the raw peer itself. It does not react to the kick, so the two records after it
    // still arrive.
    host.send_kick(2);
    host.send_block();
    host.ownSync = -1;
    host.ownChecksum = "abc";
    host.send_hand_state(true);
    ASSERT_TRUE(pumpUntil(hub, [&] { return peer.in.size() >= 14 * 124; }));

    // A bare name stands in the chat line and the greeting, the name in angle brackets in the
    // records marked h. Player records put the IP address in the sender field.
    const std::string h = "<Hans>";
    // The own sync, -1, stands at the index of the own slot, 1, and the other slots show 9. The
    // true given to send_hand_state appears as slotFlags[1].
    const std::array<std::int8_t, 9> state{0, -1, 9, 9, 9, 9, 9, 9, 9};
    const Fields expect[] = {
        {7, 7, 4, 3, {1}, {}, 7, 0, "RULES", "Hans"},  // game description on the new connection
        {2, 1, 4, 2, {2}, {}, 0, 0, W("Teilnahme erfolgreich, Spielernr.:2"), h},
        {7, 1, 4, 0, {0, 1}, {}, 0, 0, "RULES", h},
        {7, 2, 4, 2, {1}, {}, 0, 0, "Hans", "10.0.0.1"},  // the list sent to the newcomer
        {0, 1, 5, 0, {}, {}, 0, 0, "Hallo", "Hans"},
        {3, 3, 5, 1, {1}, {}, 500, 7, "", h},  // an input names its sender
        {6, 2, 5, 0, {}, {}, 5000, 0, "", h},
        {6, 5, 5, 0, {}, {}, 4, 0, "", h},
        {7, 2, 4, 0, {1}, {}, 0, 0, "Hans", "10.0.0.1"},
        {7, 3, 5, 1, {}, {}, 11, 0, "STACK", h},
        {7, 5, 5, 0, {1}, {}, 150, 0, "", h},
        {7, 6, 4, 2, {}, {}, 2, 0, "", h},
        {7, 9, 5, 0, {}, {}, 0, 0, "BLOCKMSG", h},
        {8, 1, 5, 0, state, {0, 1}, 1, 0, "abc", h},
    };
    // Records are compared whole, so a wrong filler byte or leftover text behind a short string
    // fails too.
    for (std::size_t i = 0; i < std::size(expect); ++i)
        EXPECT_EQ(recordAt(peer.in, i), bytesOf(expect[i])) << "record " << i;
}

TEST(NetzWire, ClientMessages) {
    TcpHub hub;
    std::string in;
    TcpId accepted = 0;
    TcpHandlers hd;
    // A bare listener takes the host's place. It collects bytes and never answers, so nothing but
    // the client's own sends changes the client.
    hd.onConnect = [&](TcpId c) { accepted = c; };
    hd.onRead = [&](TcpId c) {
        char buf[4096];
        in.append(buf, static_cast<std::size_t>(hub.read(c, buf, sizeof buf)));
    };
    const TcpId listener = hub.listen(0, hd);
    ASSERT_NE(listener, 0);
    TNetz client(hub);
    client.ownName = "Clara";
    ASSERT_TRUE(client.c_create(hub.localPort(listener), "127.0.0.1", false));
    // The join request must be out before the fields below are set, as it is expected with no slot
    // and the sender "<empty>".
    ASSERT_TRUE(pumpUntil(hub, [&] { return in.size() >= 124; }));

    // No host confirms the join here, so the test itself fills in slot, name and phase.
    client.ownSlot = 3;
    client.slots[3].name = "Clara";
    client.ownReady = true;
    client.sessionPhase = 2;
    client.send_chat_line("Hi");
    // The text is the name in slot 3. The sender is empty because that slot has no IP address
    // here, while the host test sets one for slot 1.
    client.send_playerinfo(0, 3);
    client.send_game_input(7, 1, 2);
    client.send_refresh();
    client.send_tl(3, 20);
    client.send_block();
    client.ownSync = 20;
    client.ownChecksum = "k";
    client.send_hand_state(false);
    // The join request and the seven calls make eight records. All of them carry routing 4, since
    // a client sends only to its host.
    ASSERT_TRUE(pumpUntil(hub, [&] { return in.size() >= 8 * 124; }));

    const std::string c = "<Clara>";
    // The own slot is 3, so 20 stands at index 3. Nothing is flagged, as send_hand_state was given
    // false.
    const std::array<std::int8_t, 9> state{0, 9, 9, 20, 9, 9, 9, 9, 9};
    const Fields expect[] = {
        {1, 0, 5, 4, {}, {}, 0, 0, "Clara", "<empty>"},  // the join request on connecting
        {0, 2, 5, 4, {3}, {}, 0, 0, "Hi", "Clara"},
        {7, 2, 5, 4, {3}, {1}, 0, 0, "Clara", ""},
        {3, 0, 5, 4, {3}, {}, 1, 2, "", c},
        {9, 1, 2, 4, {}, {}, 0, 0, "REFRESHMSG", c},
        {7, 5, 5, 4, {3}, {}, 20, 0, "", c},
        {7, 9, 5, 4, {}, {}, 0, 0, "BLOCKMSG", c},
        {8, 1, 5, 4, state, {}, 3, 0, "k", c},
    };
    for (std::size_t i = 0; i < std::size(expect); ++i)
        EXPECT_EQ(recordAt(in, i), bytesOf(expect[i])) << "record " << i;
    // The handlers refer to in and accepted, which are destroyed before the hub, so the connection
    // is dropped while both still exist.
    hub.discard(accepted);
}

}  // namespace
}  // namespace hlc
