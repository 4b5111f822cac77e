// The network record: byte layout, header defaults, decoding of outside bytes, log text.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "net/netz.h"
#include "net/netz_msg.h"
#include "platform/cp1252.h"

namespace hlc {
namespace {

// Pins the network record from both sides: the bytes that encoding gives, what decoding makes of
// altered bytes, and the log line of a record. The byte tests make a header with MakeNetzHeader,
// encode it and compare either the hex text from hexOf or the record decoded again. hexOf writes
// the high nibble first, so an expected layout reads in memory order. The log test needs no bytes:
// it fills records through rec and compares NetzMsgText with whole lines.
std::string hexOf(const std::uint8_t* b, int n) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += d[b[i] >> 4];
        s += d[b[i] & 15];
    }
    return s;
}

TEST(NetzMsg, FreshHeaderBytes) {
    TNetzMsg m;
    MakeNetzHeader(m, 1, "Anna");
    std::uint8_t b[kNetzMsgSize];
    EncodeNetzMsg(m, b);
    // Numbers lie low byte first: 39 30 00 00 is 0x3039, 12345, and the closing 31 d4 00 00 is
    // 54321. The text's length byte is at offset 36 with 64 bytes behind it, the sender's length
    // 06 at 101 with 18 bytes behind it, which gives 124 bytes in all. Unused string bytes must be
    // zero.
    const std::string expect = "39300000" "0b050500" + std::string(36, '0') + "0000" "00000000" "00000000" +
                               "00" + std::string(128, '0') + "06" + hexOf(reinterpret_cast<const std::uint8_t*>("<Anna>"), 6) +
                               std::string(24, '0') + "31d40000";
    EXPECT_EQ(hexOf(b, kNetzMsgSize), expect);
}

TEST(NetzMsg, SenderOfTheHeader) {
    TNetzMsg m;
    // Slots run from 1 to 8, so 0 and 9 have no sender and the name passed is ignored.
    MakeNetzHeader(m, 0, "Anna");
    EXPECT_EQ(m.sender.str(), "<empty>");
    MakeNetzHeader(m, 9, "Anna");
    EXPECT_EQ(m.sender.str(), "<empty>");
    MakeNetzHeader(m, 3, "ABCDEFGHIJKLMNOPQRST");  // 20 characters
    // The opening bracket and 17 letters fill the 18 characters, so the closing bracket is cut
    // off.
    EXPECT_EQ(m.sender.str(), "<ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(m.sender.length(), 18u);

    // the developer's transport names the main transport's own slot
    TcpHub hub;
    TNetz main(hub), dev(hub, true);
    dev.mainTransport = &main;
    main.ownSlot = 2;
    main.slots[2].name = "Bert";
    dev.ownSlot = 5;
    dev.slots[5].name = "Dora";
    TNetzMsg out;
    dev.get_input_msg(out);  // an empty queue hands out a fresh header
    EXPECT_EQ(out.sender.str(), "<Bert>");
}

TEST(NetzMsg, DecodingClampsStringLengths) {
    TNetzMsg m;
    MakeNetzHeader(m, 1, "x");
    std::uint8_t b[kNetzMsgSize];
    EncodeNetzMsg(m, b);
    // Both fields are filled to their last byte, so a clamped length yields 64 and 18 real
    // characters.
    for (int i = 37; i < 101; ++i) b[i] = 'a';
    for (int i = 102; i < 120; ++i) b[i] = 'b';
    b[36] = 255;
    b[101] = 255;
    b[26] = 0x77;  // not significant
    const TNetzMsg d = DecodeNetzMsg(b);
    EXPECT_EQ(d.text.str(), std::string(64, 'a'));
    EXPECT_EQ(d.sender.str(), std::string(18, 'b'));
    // A length of 255 is cut to the field's size and does not make the record unsound.
    EXPECT_TRUE(d.sound());
    std::uint8_t again[kNetzMsgSize];
    EncodeNetzMsg(d, again);
    EXPECT_EQ(again[36], 64);
    EXPECT_EQ(again[101], 18);
    EXPECT_EQ(again[26], 0);

    b[0] = 0x3a;  // magic 12346
    EXPECT_FALSE(DecodeNetzMsg(b).sound());
}

TEST(NetzMsg, ActionCodesBothWays) {
    // Kinds 0 to 6 become code kind + 1, and kind 7 becomes 0.
    const int codes[8] = {1, 2, 3, 4, 5, 6, 7, 0};
    for (int kind = 0; kind < 8; ++kind) {
        EXPECT_EQ(actiontosub(kind), codes[kind]);
        EXPECT_EQ(subtoaction(codes[kind]), kind);
    }
}

TNetzMsg rec(std::uint8_t kind, std::uint8_t sub, std::int32_t index = 0, const std::string& text = "",
             const std::string& sender = "") {
    TNetzMsg m;
    m.kind = kind;
    m.sub = sub;
    m.index = index;
    m.text = text;
    m.sender = sender;
    return m;
}

TEST(NetzMsg, LogTexts) {
    TNetzMsg input = rec(nkInput, 3, 500, "", "<Hans>");
    input.value2 = 7;
    TNetzMsg state = rec(nkSync, kSubState, 3, "cs1");
    state.slotBytes[3] = -1;
    // Index 200 has no slot byte, so the line shows question marks where index 3 shows -1.
    TNetzMsg wild = rec(nkSync, kSubState, 200, "x");
    TNetzMsg checksum = rec(nkInfoPush, kSubChecksum, 0, "abc", "<B>");
    checksum.slotBytes[0] = 2;
    TNetzMsg tl = rec(nkInfoPush, kSubTurnLength, 40);
    // The two slot bytes are joined low byte first, 1 + 1 * 256 = 257; the index 40 is not
    // printed.
    tl.slotBytes[0] = 1;
    tl.slotBytes[1] = 1;
    TNetzMsg kick = rec(nkInfoPush, kSubKick, 3);
    // Long texts are cut to 12 characters before the two dots, but the dots also follow a short
    // text such as RULES. A push whose sub code has no line of its own falls back to the general
    // form with its three numbers.
    const struct {
        TNetzMsg m;
        std::string line;
    } cases[] = {
        {input, W("CGINPUT[],  z°:0,  i°:500,  i^:7,  sht:<Hans>")},
        {rec(nkChat, 1, 0, "Hallo", "Hans"), W("CHATMSG,  z°:0,  i°:0,  i^:0,  s:Hallo,  sht:Hans")},
        {rec(nkRefresh, 1), W("REFRESH,  z°:0,  i°:0,  i^:0")},
        {rec(nkLobby, 0, 5), W("TRANSFERERROR,  z°:0,  i°:5,  i^:0")},
        {rec(200, 0), W("TRANSFERERROR,  z°:0,  i°:0,  i^:0")},
        {state, "_STATE(3): -1 alls:FALSE cs:cs1"},
        {wild, "_STATE(200): ? alls:? cs:x"},
        {checksum, "_CHECKSUM: abc (<B>, 2)"},
        {rec(nkInfoPush, kSubBlock, 0, "BLOCKMSG"), "_BLOCKMSG"},
        {rec(nkInfoPush, kSubPlayerInfo, 0, "Hans", "10.0.0.1"), "_PLAYERINFO: Hans 10.0.0.1"},
        {rec(nkInfoPush, kSubSpielInfo, 0, "0123456789ABCDEF"), "_SPIELINFO: 0123456789AB.."},
        {rec(nkStatusPush, kSubGameStart, 5000), "_GAMESTART: .."},
        {rec(nkInfoPush, kSubStapel, 11, "abcdefghijklmnop"), "_STAPEL(11): abcdefghijkl.."},
        {tl, "_TL:257"},
        {kick, "_KICK:0"},
        {rec(nkInfoPush, kSubUniInfo, 7, "RULES"), "_UNIINFO:RULES.."},
        {rec(nkStatusPush, kSubDisconnect, 4), "_DISCONECT(4)"},
        {rec(nkInfoPush, 4, 1), W("INFOPUSH,  z°:0,  i°:1,  i^:0")},
    };
    for (const auto& c : cases) EXPECT_EQ(NetzMsgText(c.m), c.line);
}

}  // namespace
}  // namespace hlc
