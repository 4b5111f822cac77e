// The network record's byte image, header defaults and log text.
#include "net/netz_msg.h"

#include <cstring>

#include "platform/byte_image.h"

namespace hlc {

// Turns a network record into its 124 wire bytes and back, and into one log line. Sending copies
// the cleaned struct as a whole, while receiving goes field by field, because foreign bytes may
// hold impossible string lengths. A sender first resets the record with its header defaults and
// then fills it in. The functions keep no state between calls. The log's number is built from the
// first four slot bytes, lowest first, each made unsigned so that a negative byte does not fill
// the higher ones with ones.
std::int32_t TNetzMsg::bytes8() const {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(slotBytes[i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

void EncodeNetzMsg(const TNetzMsg& m, std::uint8_t out[kNetzMsgSize]) {
    // The cleaning works on a copy, so the caller's record stays as it is.
    TNetzMsg clean = m;
    clean.spare[0] = clean.spare[1] = 0;
    // re-assigning zeroes whatever lies past each string's length
    clean.text = std::string(m.text.view());
    clean.sender = std::string(m.sender.view());
    // Sending the struct as it lies in memory relies on the offsets asserted in the header and on
    // a little-endian machine.
    std::memcpy(out, &clean, kNetzMsgSize);
}

namespace {

template <std::size_t N>
void readString(ByteReader& r, TShortString<N>& s) {
    // All N characters are consumed whatever the length byte says, so the next field is read from
    // its proper offset. A text length of 200 is cut to 64, and the sender still starts at byte
    // 101.
    std::size_t len = r.u8();
    char chars[N];
    r.bytes(chars, N);
    if (len > N) len = N;
    s = std::string(chars, len);
}

}  // namespace

TNetzMsg DecodeNetzMsg(const std::uint8_t in[kNetzMsgSize]) {
    ByteReader r(in, kNetzMsgSize);
    TNetzMsg m;
    // The reads must keep the wire order, since each one moves the reader on.
    m.magic = r.i32();
    m.kind = r.u8();
    m.delivery = r.u8();
    m.routing = r.u8();
    m.sub = r.u8();
    for (int i = 0; i <= 8; ++i) m.slotBytes[i] = r.i8();
    for (int i = 0; i <= 8; ++i) m.slotFlags[i] = r.u8();
    // Steps over the two spare bytes at offset 26, so that index is read from 28.
    r.u16();
    m.index = r.i32();
    m.value2 = r.i32();
    readString(r, m.text);
    readString(r, m.sender);
    m.endMagic = r.i32();
    return m;
}

void MakeNetzHeader(TNetzMsg& m, int ownSlot, const std::string& ownSlotName) {
    m = TNetzMsg();
    // The brackets count towards the 18 characters: a name longer than 16 loses its closing one.
    if (ownSlot >= 1 && ownSlot <= 8)
        m.sender = "<" + ownSlotName.substr(0, 20) + ">";
    else
        m.sender = "<empty>";
}

namespace {

const char* kindName(int kind) {
    switch (kind) {
        case nkChat: return "CHATMSG";
        case nkJoinReq: return "JOINREQ";
        case nkJoinResp: return "JOINRESP";
        case nkInput: return "CGINPUT[]";
        case nkStatusReq: return "STATUSREQ";
        case nkStatusResp: return "STATUSRESP";
        case nkStatusPush: return "STATUSPUSH";
        case nkInfoPush: return "INFOPUSH";
        case nkSync: return "SYNCHRONIZE";
        case nkRefresh: return "REFRESH";
        case nkEmpty: return "EMPTY";
        default: return "TRANSFERERROR";
    }
}

std::string first12(const TNetzMsg& m) { return std::string(m.text.view().substr(0, 12)) + ".."; }

std::string lineOf(const TNetzMsg& m) {
    const std::string num = std::to_string(m.bytes8());
    const std::string text = m.text.str();
    const std::string sender = m.sender.str();
    // The kind is tested before the sub, as sub numbers repeat: 2 is player info here but the game
    // start under STATUSPUSH.
    if (m.kind == nkInfoPush) {
        switch (m.sub) {
            case kSubChecksum: return "_CHECKSUM: " + text + " (" + sender + ", " + num + ")";
            case kSubBlock: return "_BLOCKMSG";
            case kSubPlayerInfo: return "_PLAYERINFO: " + text + " " + sender;
            case kSubSpielInfo: return "_SPIELINFO: " + first12(m);
            case kSubStapel: return "_STAPEL(" + std::to_string(m.index) + "): " + first12(m);
            case kSubTurnLength: return "_TL:" + num;
            case kSubKick: return "_KICK:" + num;
            case kSubUniInfo: return "_UNIINFO:" + first12(m);
            default: break;
        }
    }
    if (m.kind == nkStatusPush && m.sub == kSubGameStart) return "_GAMESTART: " + first12(m);
    if (m.kind == nkStatusPush && m.sub == kSubDisconnect) return "_DISCONECT(" + std::to_string(m.index) + ")";
    if (m.kind == nkSync && m.sub == kSubState) {
        // a received record may name any slot: the line must not index past the nine
        const bool inRange = m.index >= 0 && m.index <= 8;
        const std::string value = inRange ? std::to_string(m.slotBytes[m.index]) : "?";
        const std::string all = inRange ? (m.slotFlags[m.index] ? "TRUE" : "FALSE") : "?";
        return "_STATE(" + std::to_string(m.index) + "): " + value + " alls:" + all + " cs:" + text;
    }
    std::string s = kindName(m.kind);
    s += ",  z\xB0:" + num + ",  i\xB0:" + std::to_string(m.index) + ",  i^:" + std::to_string(m.value2);
    if (!text.empty()) s += ",  s:" + text;
    if (!sender.empty()) s += ",  sht:" + sender;
    return s;
}

}  // namespace

std::string NetzMsgText(const TNetzMsg& m) {
    std::string s = lineOf(m);
    if (s.size() > 255) s.resize(255);
    return s;
}

// Shifts by one around a ring of eight: kind 0 gives 1 and kind 7 gives 0. The second remainder
// brings negative input into 0..7 too.
int actiontosub(int kind) { return ((kind + 1) % 8 + 8) % 8; }
// Adding 7 is one step back on the ring, so code 0 gives 7 again.
int subtoaction(int code) { return ((code + 7) % 8 + 8) % 8; }

}  // namespace hlc
