// The game-state record: where each field lands in the saved image, zeroing, round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "engine/game_state.h"

using namespace hlc;

namespace {

// Pins down the byte layout of the game-state record and its saved images. Single fields are set
// in a cleared record and looked up at fixed offsets in the image, then a fully patterned record
// is sent out and back in. The game and the high scores travel in separate images, so restoring a
// whole record takes both setGameImage and setHighscoreImage. A field that moved would make
// existing saved games load wrong values. The last test works on the shared cg instance instead of
// a record of its own.
std::unique_ptr<TCG> freshRecord() {
    auto rec = std::make_unique<TCG>();
    ClearGameState(*rec);
    return rec;
}

// Reads four bytes with the lowest first, so 04 03 02 01 gives 0x01020304. The top byte is cast
// before the shift because a byte of 0x80 or more would overflow a signed int. There is no bounds
// check; the caller makes sure that at + 3 lies inside the image.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

}  // namespace

// Each field is written by name and must show up at its file offset, little-endian.
TEST(GameState, FieldsLandAtTheirSavedGameOffsets) {
    // Offsets into arrays are written as base plus stride times index. For example,
    // StackCards[5].count lies at 4 + 676 x 5 + 664 = 4048. The width selects how the value is
    // read back and how many nonzero bytes the image may hold.
    struct Case {
        const char* name;
        std::size_t offset;
        std::function<void(TCG&)> set;  // writes 0x5A (byte), 0x5A5A (int16) or 0x01020304 (int32)
        int width;
    };
    // Four different nonzero bytes, so a swapped byte order shows up and exactly four bytes of the
    // image become nonzero. The lambdas capture v by reference, which holds because they run
    // before this test returns.
    const std::int32_t v = 0x01020304;
    // Checking a first and a last element pins both the base and the stride of an array. Arrays
    // that count from 1 subtract one: sitz[8] starts at 131236 + 520 x 7, and its last field at +
    // 516 ends at 135396, where bet begins. HandResults counts from 0, and its nine rows of 804
    // bytes end at 25036, where HandTexts begins. A string's first byte is its length, so setting
    // len marks the string's start.
    const std::vector<Case> cases = {
        {"GameKind", 0, [](TCG& r) { r.GameKind = 0x5A; }, 1},
        {"StackCards[0]", 4, [](TCG& r) { r.StackCards[0].cards[1].value = 0x5A; }, 1},
        {"StackCards[5].count", 4 + 676 * 5 + 664, [&](TCG& r) { r.StackCards[5].count = v; }, 4},
        {"StackCards[20].seat", 4 + 676 * 20 + 668, [&](TCG& r) { r.StackCards[20].seat = v; }, 4},
        {"StackCards[3].PlayerKind", 4 + 676 * 3 + 672, [](TCG& r) { r.StackCards[3].PlayerKind = 0x5A; }, 1},
        {"PanelShown", 17764, [](TCG& r) { r.PanelShown = 0x5A; }, 1},
        {"SeatCount", 17768, [&](TCG& r) { r.SeatCount = v; }, 4},
        {"FrameCount", 17772, [&](TCG& r) { r.FrameCount = v; }, 4},
        {"MouseCode", 17776, [&](TCG& r) { r.MouseCode = v; }, 4},
        {"PickedMouseCode", 17780, [&](TCG& r) { r.PickedMouseCode = v; }, 4},
        {"MeldGrid", 17788, [](TCG& r) { r.gs.MeldGrid = 0x5A; }, 1},
        {"HandsPlayed", 17792, [&](TCG& r) { r.gs.HandsPlayed = v; }, 4},
        {"HandResults[0][0]", 17800, [&](TCG& r) { r.gs.HandResults[0][0] = v; }, 4},
        {"HandResults[8][200]", 17800 + 804 * 8 + 800, [&](TCG& r) { r.gs.HandResults[8][200] = v; }, 4},
        {"HandTexts[0]", 25036, [](TCG& r) { r.gs.HandTexts[0].len = 0x5A; }, 1},
        {"HandTexts[200]", 25036 + 201 * 200, [](TCG& r) { r.gs.HandTexts[200].len = 0x5A; }, 1},
        {"SeatTotals[0]", 65440, [&](TCG& r) { r.gs.SeatTotals[0] = v; }, 4},
        {"SeatPoints[8]", 65476 + 32, [&](TCG& r) { r.gs.SeatPoints[8] = v; }, 4},
        {"StepState", 65512, [](TCG& r) { r.gs.StepState = 0x5A; }, 1},
        {"StepCounter", 65516, [&](TCG& r) { r.gs.StepCounter = v; }, 4},
        {"SubCount", 65524, [&](TCG& r) { r.gs.SubCount = v; }, 4},
        {"CommentValue", 65528, [&](TCG& r) { r.gs.CommentValue = v; }, 4},
        {"SubState", 65536, [](TCG& r) { r.gs.SubState = 0x5A; }, 1},
        {"StepTick", 65556, [&](TCG& r) { r.gs.StepTick = v; }, 4},
        {"StepElapsed", 65560, [&](TCG& r) { r.gs.StepElapsed = v; }, 4},
        {"akspi", 65564, [&](TCG& r) { r.gs.akspi = v; }, 4},
        {"FirstSeat", 65568 + 16, [&](TCG& r) { r.gs.tut.FirstSeat = v; }, 4},
        {"ShowAllCards", 65568 + 20, [](TCG& r) { r.gs.tut.ShowAllCards = 0x5A; }, 1},
        {"GameSteps", 65856, [&](TCG& r) { r.gs.GameSteps = v; }, 4},
        {"HandSteps", 65860, [&](TCG& r) { r.gs.HandSteps = v; }, 4},
        {"DecisionPhase", 65864, [](TCG& r) { r.gs.DecisionPhase = 0x5A; }, 1},
        {"PendingAmount", 65882, [](TCG& r) { r.gs.PendingAmount = 0x5A5A; }, 2},
        {"PendingCode", 65884, [](TCG& r) { r.gs.PendingCode = 0x5A5A; }, 2},
        {"PendingKind", 65886, [](TCG& r) { r.gs.PendingKind = 0x5A; }, 1},
        {"BubbleAny", 65888, [](TCG& r) { r.gs.BubbleAny = 0x5A; }, 1},
        {"BubbleState[10]", 65889 + 10, [](TCG& r) { r.gs.BubbleState[10] = 0x5A; }, 1},
        {"Bubbles[0].start", 65900, [&](TCG& r) { r.gs.Bubbles[0].start = v; }, 4},
        {"Bubbles[1].dialog", 65900 + 20 + 10, [](TCG& r) { r.gs.Bubbles[1].dialog = 0x5A5A; }, 2},
        {"Bubbles[10].element", 65900 + 200 + 12, [](TCG& r) { r.gs.Bubbles[10].element = 0x5A5A; }, 2},
        {"SpeechCount", 66120, [&](TCG& r) { r.gs.SpeechCount = v; }, 4},
        {"CardMovePending", 66124, [](TCG& r) { r.gs.CardMovePending = 0x5A; }, 1},
        {"Speaking", 66125, [](TCG& r) { r.gs.Speaking = 0x5A; }, 1},
        {"RemovalStack", 66138, [](TCG& r) { r.gs.RemovalStack = 0x5A5A; }, 2},
        {"RemovalIndex", 66140, [](TCG& r) { r.gs.RemovalIndex = 0x5A5A; }, 2},
        {"bl.AllowMeldInput", 66152, [](TCG& r) { r.gs.bl.AllowMeldInput = 0x5A; }, 1},
        {"bl.ButtonCount", 66152 + 16, [&](TCG& r) { r.gs.bl.ButtonCount = v; }, 4},
        {"bl.selhand.anz", 66152 + 20 + 664, [](TCG& r) { r.gs.bl.selhand.count = 0x5A5A; }, 2},
        {"bl.MenuInfo", 66152 + 814, [](TCG& r) { r.gs.bl.MenuInfo.len = 0x5A; }, 1},
        {"bl.MenuCaptions[8]", 66152 + 895 + 7 * 81, [](TCG& r) { r.gs.bl.MenuCaptions[8].len = 0x5A; }, 1},
        {"bl.MenuCodes[2]", 66152 + 1544 + 2, [](TCG& r) { r.gs.bl.MenuCodes[2] = 0x5A5A; }, 2},
        {"bl.MenuKey", 66152 + 1560, [&](TCG& r) { r.gs.bl.MenuKey = v; }, 4},
        {"blCopy.MenuKey", 67716 + 1560, [&](TCG& r) { r.gs.blCopy.MenuKey = v; }, 4},
        {"PlayerNames[8]", 69284 + 707, [](TCG& r) { r.gs.PlayerNames[8].len = 0x5A; }, 1},
        {"Voices[8]", 70092 + 28, [&](TCG& r) { r.gs.Voices[8] = v; }, 4},
        {"ModeFlags[12]", 70124 + 11, [](TCG& r) { r.gs.ModeFlags[12] = 0x5A; }, 1},
        {"TournamentChoices[4]", 70136 + 12, [&](TCG& r) { r.gs.TournamentChoices[4] = v; }, 4},
        {"SimulatorState", 70152, [](TCG& r) { r.gs.SimulatorState[0] = 0x5A; }, 1},
        {"SimulatorState end", 70152 + 48895, [](TCG& r) { r.gs.SimulatorState[48895] = 0x5A; }, 1},
        {"rules.Direction", 130716 + 448, [&](TCG& r) { r.gs.rules.Direction = v; }, 4},
        {"rules.DealerSeat", 130716 + 516, [&](TCG& r) { r.gs.rules.DealerSeat = v; }, 4},
        {"sitz[1].Status", 131236, [](TCG& r) { r.gs.sitz[1].Status = 0x5A; }, 1},
        {"sitz[8].BustHand", 131236 + 520 * 7 + 516, [&](TCG& r) { r.gs.sitz[8].BustHand = v; }, 4},
        {"bet.LimitBet", 135396, [&](TCG& r) { r.gs.bet.LimitBet = v; }, 4},
        {"bet.history[30]", 135396 + 188, [&](TCG& r) { r.gs.bet.AggressionHistory[30] = v; }, 4},
        {"MeldState", 135588, [](TCG& r) { r.gs.MeldState[0] = 0x5A; }, 1},
        {"DecisionSeat", 154424, [&](TCG& r) { r.gs.DecisionSeat = v; }, 4},
        {"GameKindCopy", 154428, [](TCG& r) { r.gs.GameKindCopy = 0x5A; }, 1},
        {"SeatSettings[0][0]", 154536, [&](TCG& r) { r.gs.SeatSettings[0][0] = v; }, 4},
        {"SeatSettings[3][0]", 154536 + 164 * 3, [&](TCG& r) { r.gs.SeatSettings[3][0] = v; }, 4},
        {"SeatStacks[1][0]", 155908,
         [](TCG& r) { r.gs.seatStacksArea.SeatStacks[1][0].cards[1].value = 0x5A; }, 1},
        {"SeatStacks[3][6].count", 155908 + 794 * 20 + 664,
         [](TCG& r) { r.gs.seatStacksArea.SeatStacks[3][6].count = 0x5A5A; }, 2},
        {"TableValue0", 172582, [&](TCG& r) { r.gs.TableValue0 = v; }, 4},
        {"TableValue4", 172582 + 18, [&](TCG& r) { r.gs.TableValue4 = v; }, 4},
        {"DisplayOption", 172604, [](TCG& r) { r.gs.DisplayOption = 0x5A5A; }, 2},
        {"reserved after DisplayOption", 172606, [](TCG& r) { r.gs.reserved11 = 0x5A5A; }, 2},
    };
    // Each case gets a fresh record, since the count of nonzero bytes below would otherwise
    // include fields set by earlier cases.
    for (const auto& c : cases) {
        auto rec = freshRecord();
        // Clearing a record leaves the game kind in these two fields. They are zeroed before the
        // case writes, or the count would come out too high.
        rec->GameKind = 0;
        rec->gs.GameKindCopy = 0;
        c.set(*rec);
        Bytes img = gameImage(*rec);
        // Has to stop the test on a mismatch, because the reads below index the image without a
        // check of their own.
        ASSERT_EQ(img.size(), kGameImageSize);
        switch (c.width) {
            case 1: EXPECT_EQ(img[c.offset], 0x5A) << c.name; break;
            case 2: EXPECT_EQ(img[c.offset] | img[c.offset + 1] << 8, 0x5A5A) << c.name; break;
            default: EXPECT_EQ(le32(img, c.offset), 0x01020304u) << c.name; break;
        }
        // The value at the right offset is not enough: a field declared too wide, or one stored
        // twice, would pass the check above. Counting over the whole image catches such extra
        // bytes.
        std::size_t nonzero = 0;
        for (auto b : img) nonzero += b != 0;
        EXPECT_EQ(nonzero, std::size_t(c.width == 4 ? 4 : c.width)) << c.name << " touched other bytes";
    }
}

// The two areas overlap on purpose in the saved layout. SeatSettings has nine rows of 164 bytes
// from 154536 and ends at 156012, while SeatStacks starts at 155908, leaving 104 shared bytes.
// Writing the last settings therefore changes the first stack, and the other way round.
TEST(GameState, SeatStacksShareTheLast104BytesOfSeatSettings) {
    auto rec = freshRecord();
    rec->gs.SeatSettings[8][40] = 0x01020304;  // the last int32 of SeatSettings
    const auto* first = reinterpret_cast<const std::uint8_t*>(&rec->gs.seatStacksArea.SeatStacks[1][0]);
    EXPECT_EQ(first + 100, reinterpret_cast<std::uint8_t*>(&rec->gs.SeatSettings[8][40]));
    // The low byte of 0x01020304 comes first in memory, so the record itself is expected to be
    // little-endian, not just the image.
    EXPECT_EQ(first[100], 0x04);
}

// Every index counts from 1. An entry takes 212 bytes, a list of 20 takes 4240 and a group of
// three lists 12720. So the points of [2][3][20] lie at 12720 + 8480 + 4028 + 4 = 25232.
TEST(GameState, HighscoreEntriesSitAtTheirFileOffsets) {
    auto rec = freshRecord();
    rec->Highscores[2][3][20].points = 0x01020304;
    rec->Highscores[1][2][1].name = "Leer";
    rec->Highscores[1][1][1].resetMark = 1;
    Bytes hs = highscoreImage(*rec);
    ASSERT_EQ(hs.size(), kHighscoreSize);
    EXPECT_EQ(le32(hs, 12720 + 2 * 4240 + 19 * 212 + 4), 0x01020304u);
    // The name is stored as a length byte, here 4, followed by its characters without a terminator
    // being counted.
    EXPECT_EQ(hs[4240 + 8], 4);
    EXPECT_EQ(std::memcmp(&hs[4240 + 9], "Leer", 4), 0);
    EXPECT_EQ(hs[210], 1);
}

TEST(GameState, CreatedZeroedWithPokerKindAndRoundTripsByteForByte) {
    auto rec = freshRecord();
    Bytes img = gameImage(*rec);
    std::size_t nonzero = 0;
    for (auto b : img) nonzero += b != 0;
    EXPECT_EQ(nonzero, 2u);  // GameKind and GameKindCopy
    EXPECT_EQ(img[0], 7);
    EXPECT_EQ(img[154428], 7);

    // Fill the record with a pattern, reserved areas and string tails included.
    auto* raw = reinterpret_cast<std::uint8_t*>(rec.get());
    // Neighbouring bytes differ by 31 modulo 256 (7, 38, 69 and so on), and the pattern repeats
    // only after 256 bytes, so a block shifted by a few bytes cannot match. Overwriting the raw
    // bytes requires TCG to stay plain data, without pointers or owning members.
    for (std::size_t i = 0; i < kRecordSize; ++i) raw[i] = static_cast<std::uint8_t>(i * 31 + 7);
    Bytes first = gameImage(*rec);
    Bytes hs = highscoreImage(*rec);

    auto other = freshRecord();
    // A marker that the game image must leave alone; the high-score image replaces it further
    // down.
    other->Highscores[1][1][1].points = 99;
    ASSERT_TRUE(setGameImage(*other, first));
    EXPECT_EQ(gameImage(*other), first);
    EXPECT_EQ(other->Highscores[1][1][1].points, 99);  // loading never touches the high scores
    ASSERT_TRUE(setHighscoreImage(*other, hs));
    // Equality over the full record shows that the two images together cover it, reserved bytes
    // included.
    EXPECT_EQ(std::memcmp(other.get(), rec.get(), kRecordSize), 0);

    // An image just one byte short must be refused with false. What the record holds after a
    // refusal is not checked.
    Bytes shortImg(first.begin(), first.end() - 1);
    EXPECT_FALSE(setGameImage(*other, shortImg));
    EXPECT_FALSE(setHighscoreImage(*other, Bytes(10)));
}

TEST(GameState, TheGlobalInstanceAndKindNames) {
    // Writes to cg before CreateGameState is called, so the shared instance must already exist.
    // The 5 makes sure that the 0 found afterwards comes from the call.
    cg->gs.akspi = 5;
    CreateGameState();
    EXPECT_EQ(cg->gs.akspi, 0);
    EXPECT_EQ(cg->GameKind, kGamePoker);
    EXPECT_EQ(cg->gs.GameKindCopy, kGamePoker);
    EXPECT_EQ(GameKindName(cg->GameKind), "pok");
    EXPECT_EQ(GameKindName(1), "ska");
    // A kind without a name gives an empty string, not an error.
    EXPECT_EQ(GameKindName(8), "");
    // The checked arrays throw on an index past 8, so a wrong seat number cannot silently reach
    // the neighbouring field.
    EXPECT_THROW(cg->gs.sitz[9], ERangeError);
    EXPECT_THROW(cg->gs.HandResults[9][0], ERangeError);
}
