// TNetzMsg: the one 124-byte record of every exchange between two copies of the game, its
// kinds and header defaults, the byte image on the wire and its one-line log text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/checked_array.h"
#include "platform/fixed_string.h"

namespace hlc {

inline constexpr std::int32_t kNetzMagic = 12345;
inline constexpr std::int32_t kNetzEndMagic = 54321;
inline constexpr int kNetzMsgSize = 124;

// Message kinds.
enum TNetzKind : std::uint8_t {
    nkChat = 0,        // CHATMSG
    nkJoinReq = 1,     // JOINREQ
    nkJoinResp = 2,    // JOINRESP
    nkInput = 3,       // CGINPUT
    nkStatusReq = 4,   // STATUSREQ, never sent
    nkStatusResp = 5,  // STATUSRESP, never sent
    nkStatusPush = 6,  // STATUSPUSH: sub 2 game start, 5 player lost
    nkInfoPush = 7,    // INFOPUSH: the sub-kinds below
    nkSync = 8,        // SYNCHRONIZE: sub 1 hand state
    nkRefresh = 9,     // REFRESH: keep-alive
    nkLobby = 10,      // the lobby's binary mode only
    nkEmpty = 11,      // EMPTY: the header's kind
};

// Sub-kinds of STATUSPUSH and INFOPUSH.
inline constexpr std::uint8_t kSubGameStart = 2, kSubDisconnect = 5;
inline constexpr std::uint8_t kSubSpielInfo = 1, kSubPlayerInfo = 2, kSubStapel = 3, kSubTurnLength = 5,
                              kSubKick = 6, kSubUniInfo = 7, kSubChecksum = 8, kSubBlock = 9;
inline constexpr std::uint8_t kSubState = 1;

// Routing codes: what a host does with a record it sends.
enum TNetzRouting : std::uint8_t {
    rtAll = 0,           // every connected client
    rtAllBut = 1,        // every connected client but the one on the given connection
    rtOne = 2,           // the given connection only
    rtDirect = 3,        // straight onto the given connection, also during a host change, unlogged
    rtToHost = 4,        // a client's record for its host
    rtDefault = 5,       // header default: a host sends it only to a given connection
};

// Join answers.
inline constexpr std::uint8_t kJoinAccepted = 1, kJoinNoSeat = 2, kJoinRunning = 3, kJoinRefused = 4;

// The record on the wire, little-endian; this struct is its byte image.
//
//   offset size field
//     0     4  magic       12345
//     4     1  kind
//     5     1  delivery    1 or 2: sent at once even while the host changes hands
//     6     1  routing
//     7     1  sub         sub-kind or result code
//     8     9  slotBytes   small signed per-slot values ([0], [1] also single arguments)
//    17     9  slotFlags   per-slot flags ([0] also a single flag)
//    26     2  -           not significant (zero)
//    28     4  index
//    32     4  value2
//    36    65  text        length byte + 64 characters (Windows-1252)
//   101    19  sender      length byte + 18 characters
//   120     4  endMagic    54321
struct TNetzMsg {
    std::int32_t magic = kNetzMagic;
    std::uint8_t kind = nkEmpty;
    std::uint8_t delivery = 5;
    std::uint8_t routing = rtDefault;
    std::uint8_t sub = 0;
    TArray<std::int8_t, 0, 8> slotBytes{};
    TArray<std::uint8_t, 0, 8> slotFlags{};
    std::uint8_t spare[2] = {0, 0};
    std::int32_t index = 0;
    std::int32_t value2 = 0;
    TShortString<64> text;
    TShortString<18> sender;
    std::int32_t endMagic = kNetzEndMagic;

    // Bytes 8 to 11 read as one signed number (the log form).
    std::int32_t bytes8() const;
    bool sound() const { return magic == kNetzMagic && endMagic == kNetzEndMagic; }
};

static_assert(sizeof(TNetzMsg) == kNetzMsgSize);
static_assert(offsetof(TNetzMsg, kind) == 4 && offsetof(TNetzMsg, sub) == 7);
static_assert(offsetof(TNetzMsg, slotBytes) == 8 && offsetof(TNetzMsg, slotFlags) == 17);
static_assert(offsetof(TNetzMsg, index) == 28 && offsetof(TNetzMsg, value2) == 32);
static_assert(offsetof(TNetzMsg, text) == 36 && offsetof(TNetzMsg, sender) == 101);
static_assert(offsetof(TNetzMsg, endMagic) == 120);

// The 124 bytes that travel.
void EncodeNetzMsg(const TNetzMsg& m, std::uint8_t out[kNetzMsgSize]);
// Reads 124 received bytes field by field: string lengths beyond their capacity are cut to
// it, bytes past a string's length are dropped. The magic numbers are taken as they came
// (sound() tells).
TNetzMsg DecodeNetzMsg(const std::uint8_t in[kNetzMsgSize]);

// The header defaults every sender starts from; `sender` is "<" + name + ">" cut to 18
// characters, or "<empty>" without an own slot (1 to 8).
void MakeNetzHeader(TNetzMsg& m, int ownSlot, const std::string& ownSlotName);

// The record's log text, at most 255 characters.
std::string NetzMsgText(const TNetzMsg& m);

// Game input kinds 0..7 and the action codes that carry them, both ways.
int actiontosub(int kind);
int subtoaction(int code);

}  // namespace hlc
