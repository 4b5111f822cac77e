// The game-state record: its one instance, clearing, byte images, and the layout checks.
#include "engine/game_state.h"

#include <cstring>

namespace hlc {

namespace {
// Holds the single game-state record and turns its two parts, the saved game and the high scores,
// into byte images and back. Images are plain copies of the packed record, so the field offsets
// are the file format. The static checks pin those offsets at build time, and a shifted field
// stops the build. CreateGameState clears the instance behind cg, and the set methods overwrite
// one part of a record after checking the image size.
TCG storage;

// Offsets inside the saved-game image are distances from GameKind.
#define GS_AT(field) (offsetof(TCG, gs) + offsetof(TGameStateData, field))
static_assert(offsetof(TCG, StackCards) == 4);
// 4 + 21 stacks of 676 bytes = 14,200.
static_assert(offsetof(TCG, reserved0) == 14200);
static_assert(offsetof(TCG, PanelShown) == 17764);
static_assert(offsetof(TCG, SeatCount) == 17768);
static_assert(offsetof(TCG, FrameCount) == 17772);
static_assert(offsetof(TCG, MouseCode) == 17776);
static_assert(offsetof(TCG, PickedMouseCode) == 17780);
static_assert(GS_AT(CardScale) == 17784);
static_assert(GS_AT(MeldGrid) == 17788);
static_assert(GS_AT(HandsPlayed) == 17792);
static_assert(GS_AT(reserved0) == 17796);
static_assert(GS_AT(HandResults) == 17800);
// 17,800 + 9 seats x 201 hands x 4 bytes = 25,036.
static_assert(GS_AT(HandTexts) == 25036);
static_assert(GS_AT(SeatTotals) == 65440);
static_assert(GS_AT(SeatPoints) == 65476);
static_assert(GS_AT(StepState) == 65512);
static_assert(GS_AT(StepCounter) == 65516);
static_assert(GS_AT(SubCount) == 65524);
static_assert(GS_AT(CommentValue) == 65528);
static_assert(GS_AT(SubState) == 65536);
static_assert(GS_AT(DealStack) == 65540);
static_assert(GS_AT(StepTick) == 65556);
static_assert(GS_AT(StepElapsed) == 65560);
static_assert(GS_AT(akspi) == 65564);
static_assert(GS_AT(tut) == 65568);
static_assert(GS_AT(tut) + offsetof(TTutorialFlow, FirstSeat) == 65568 + 16);
static_assert(GS_AT(tut) + offsetof(TTutorialFlow, ShowAllCards) == 65568 + 20);
static_assert(GS_AT(GameSteps) == 65856);
static_assert(GS_AT(HandSteps) == 65860);
static_assert(GS_AT(DecisionPhase) == 65864);
static_assert(GS_AT(PendingAmount) == 65882);
static_assert(GS_AT(PendingCode) == 65884);
static_assert(GS_AT(PendingKind) == 65886);
static_assert(GS_AT(BubbleAny) == 65888);
static_assert(GS_AT(BubbleState) == 65889);
static_assert(GS_AT(Bubbles) == 65900);
static_assert(GS_AT(SpeechCount) == 66120);
static_assert(GS_AT(CardMovePending) == 66124);
static_assert(GS_AT(Speaking) == 66125);
static_assert(GS_AT(RemovalStack) == 66138);
static_assert(GS_AT(RemovalIndex) == 66140);
static_assert(GS_AT(bl) == 66152);
// The copy follows its original directly: 66,152 + 1,564 = 67,716.
static_assert(GS_AT(blCopy) == 67716);
static_assert(GS_AT(PlayerNames) == 69284);
static_assert(GS_AT(Voices) == 70092);
static_assert(GS_AT(ModeFlags) == 70124);
static_assert(GS_AT(TournamentChoices) == 70136);
static_assert(GS_AT(SimulatorState) == 70152);
static_assert(GS_AT(reserved8) == 119048);
static_assert(GS_AT(rules) == 130716);
static_assert(GS_AT(sitz) == 131236);
static_assert(GS_AT(bet) == 135396);
static_assert(GS_AT(MeldState) == 135588);
static_assert(GS_AT(DecisionSeat) == 154424);
static_assert(GS_AT(GameKindCopy) == 154428);
static_assert(GS_AT(SeatSettings) == 154536);
// SeatStacks share a union with SeatSettings and start 1,372 bytes into it: 154,536 + 1,372 =
// 155,908. Writing one can therefore change the last 104 bytes of the other.
static_assert(GS_AT(seatStacksArea) + offsetof(TSeatStacksArea, SeatStacks) == 155908);
static_assert(sizeof(TSeatStacksArea::SeatStacks) == 16674);
static_assert(GS_AT(TableValue0) == 172582);
static_assert(GS_AT(DisplayOption) == 172604);
// The last field: two more bytes reach 172,608, the size of the saved-game image.
static_assert(GS_AT(reserved11) == 172606);
#undef GS_AT

// Indexed by the kGame constants, so the order must match them; kGamePoker, 7, gives "pok".
constexpr std::string_view kKindNames[8] = {"mau", "ska", "swi", "rom", "can", "dok", "shk", "pok"};
}  // namespace

TCG* cg = &storage;

std::string_view GameKindName(int kind) {
    return kind >= 0 && kind < 8 ? kKindNames[kind] : std::string_view();
}

void ClearGameState(TCG& rec) {
    // Clearing raw bytes also zeroes the padding, which the images copy along. The kinds have to
    // be set afterwards or they would be wiped too.
    std::memset(static_cast<void*>(&rec), 0, sizeof(TCG));
    rec.GameKind = kGamePoker;
    rec.gs.GameKindCopy = kGamePoker;
}

void CreateGameState() { ClearGameState(*cg); }

// Starts at the record's first byte, GameKind, and stops where Highscores begin.
Bytes gameImage(const TCG& rec) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&rec);
    return Bytes(p, p + kGameImageSize);
}

// The high scores lie behind the copied range, so loading a saved game keeps them.
bool setGameImage(TCG& rec, const Bytes& image) {
    if (image.size() != kGameImageSize) return false;
    std::memcpy(static_cast<void*>(&rec), image.data(), kGameImageSize);
    return true;
}

Bytes highscoreImage(const TCG& rec) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&rec.Highscores);
    return Bytes(p, p + kHighscoreSize);
}

// The expected size is 2 classes x 3 difficulties x 20 entries x 212 bytes = 25,440. Any other
// size returns false before a byte is written, and the game part is never touched.
bool setHighscoreImage(TCG& rec, const Bytes& image) {
    if (image.size() != kHighscoreSize) return false;
    std::memcpy(static_cast<void*>(&rec.Highscores), image.data(), kHighscoreSize);
    return true;
}

}  // namespace hlc
