// TCG, the one flat game-state record, and its instance cg.
//
// The record is a packed byte image: a saved game is its first 172,608 bytes (GameKind
// to the end of gs), the high-score file its last 25,440 bytes (Highscores).
//
//   offset   size    area
//   0        17,784  header: GameKind, StackCards, PanelShown, SeatCount .. PickedMouseCode
//   17,784   154,824 gs (choice block bl at 66,152, seats at 131,236)
//   172,608  25,440  Highscores
//
// cg points at one static instance for the whole run; CreateGameState() zeroes it and
// sets GameKind and GameKindCopy to 7, as the shell does at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/cards.h"
#include "engine/poker_table.h"
#include "platform/byte_image.h"
#include "platform/checked_array.h"
#include "platform/fixed_string.h"

namespace hlc {

// TGameKind: the game kind byte; the system always plays poker.
constexpr std::uint8_t kGameMau = 0;
constexpr std::uint8_t kGameSkat = 1;
constexpr std::uint8_t kGameSchwimmen = 2;
constexpr std::uint8_t kGameRomme = 3;
constexpr std::uint8_t kGameCanasta = 4;
constexpr std::uint8_t kGameDoppelkopf = 5;
constexpr std::uint8_t kGameSchafkopf = 6;
constexpr std::uint8_t kGamePoker = 7;
// "mau", "ska", "swi", "rom", "can", "dok", "shk", "pok"; also the saved game's extension.
std::string_view GameKindName(int kind);

constexpr std::size_t kHeaderSize = 17784;
constexpr std::size_t kGsSize = 154824;
constexpr std::size_t kGameImageSize = 172608;
constexpr std::size_t kHighscoreSize = 25440;
constexpr std::size_t kRecordSize = 198048;

#pragma pack(push, 1)

// A copy of one table stack, taken by the stack hand-over.
struct TStackCardsEntry {
    TArray1<TKarte, kStackCap> cards;
    std::int32_t count;
    std::int32_t seat;
    std::uint8_t PlayerKind;  // entries 1..8: 0 local, 1 computer, 2 remote
    std::uint8_t pad[3];
};
static_assert(sizeof(TStackCardsEntry) == 676);

// One speech-bubble slot.
struct TBubble {
    std::int32_t start;     // tick
    std::int32_t duration;  // ms
    std::uint8_t reserved0[2];
    std::int16_t dialog;
    std::int16_t element;  // 0: nothing to hide
    std::uint8_t reserved1[6];
};
static_assert(sizeof(TBubble) == 20);

// The choice block: the menu of up to eight buttons and the card selection.
struct TChoiceBlock {
    std::uint8_t AllowMeldInput;
    std::uint8_t AllowCardInput;
    std::uint8_t AllowPick;
    std::uint8_t MenuValid;
    std::int32_t SortMode;
    std::int32_t SortMode2;
    std::uint8_t LayFlag;
    std::uint8_t pad0[3];
    std::int32_t ButtonCount;
    TStapel selhand;  // its count is anz
    TShortString<80> MenuInfo;
    TArray1<TShortString<80>, 8> MenuCaptions;
    std::uint8_t pad1;
    TArray1<std::int16_t, 8> MenuCodes;
    std::int32_t MenuKey;  // 'b' betting, 'f' end of hand
};
static_assert(sizeof(TChoiceBlock) == 1564);
static_assert(offsetof(TChoiceBlock, ButtonCount) == 16);
static_assert(offsetof(TChoiceBlock, selhand) == 20);
static_assert(offsetof(TChoiceBlock, MenuInfo) == 814);
static_assert(offsetof(TChoiceBlock, MenuCaptions) == 895);
static_assert(offsetof(TChoiceBlock, MenuCodes) == 1544);
static_assert(offsetof(TChoiceBlock, MenuKey) == 1560);

// The tutorial's step data with the two hand-flow fields inside it.
struct TTutorialFlow {
    std::int32_t tutorial[4];
    std::int32_t FirstSeat;
    std::uint8_t ShowAllCards;  // set by the tutorial, read by the hole-card display
    std::uint8_t reserved[267];
};
static_assert(sizeof(TTutorialFlow) == 288);

// SeatStacks of the other card games begin 104 bytes before the end of SeatSettings.
struct TSeatStacksArea {
    std::uint8_t sharedWithSettings[1372];
    TArray1<TArray<TStapel, 0, 6>, 3> SeatStacks;
};

// One high-score entry (212 bytes).
struct THighscoreEntry {
    std::uint8_t rank;
    std::uint8_t pad0[3];
    std::int32_t points;
    TShortString<100> name;
    TShortString<100> result;
    std::uint8_t resetMark;
    std::uint8_t pad1;
};
static_assert(sizeof(THighscoreEntry) == 212);
static_assert(offsetof(THighscoreEntry, name) == 8);
static_assert(offsetof(THighscoreEntry, result) == 109);
static_assert(offsetof(THighscoreEntry, resetMark) == 210);

// [class 1..2][difficulty 1..3][entry 1..20]
using THighscores = TArray1<TArray1<TArray1<THighscoreEntry, 20>, 3>, 2>;
static_assert(sizeof(THighscores) == kHighscoreSize);

// gs, the game state proper.
struct TGameStateData {
    float CardScale;
    std::uint8_t MeldGrid;
    std::uint8_t pad0[3];
    std::int32_t HandsPlayed;
    std::int32_t reserved0;
    TArray<TArray<std::int32_t, 0, 200>, 0, 8> HandResults;  // [seat][hand], hands past 200 in 200
    TArray<TShortString<200>, 0, 200> HandTexts;
    std::uint8_t pad1[3];
    TArray<std::int32_t, 0, 8> SeatTotals;
    TArray<std::int32_t, 0, 8> SeatPoints;
    std::uint8_t StepState;  // 0 hand start, 2 buy-in, 1 set-up and dealing, 4 betting, 5 over
    std::uint8_t pad2[3];
    // the hand-flow block (40 bytes)
    std::int32_t StepCounter;
    std::int32_t reserved1;
    std::int32_t SubCount;
    std::int32_t CommentValue;  // read by the comment voices
    std::int32_t reserved2;
    std::uint8_t SubState;  // 3 apply, 4 next seat, 6 hand over, 8 round progression
    std::uint8_t pad3[3];
    std::int32_t DealStack;
    std::int32_t DealSeat;
    std::int32_t reserved3[2];

    std::int32_t StepTick;
    std::int32_t StepElapsed;
    std::int32_t akspi;  // the seat whose turn it is
    TTutorialFlow tut;
    std::int32_t GameSteps;
    std::int32_t HandSteps;
    std::uint8_t DecisionPhase;  // 2 while a choice menu waits for seat akspi
    std::uint8_t reserved4[17];
    std::int16_t PendingAmount;
    std::int16_t PendingCode;
    std::uint8_t PendingKind;
    std::uint8_t pad4;
    std::uint8_t BubbleAny;
    TArray<std::uint8_t, 0, 10> BubbleState;
    TArray<TBubble, 0, 10> Bubbles;
    std::int32_t SpeechCount;
    std::uint8_t CardMovePending;
    std::uint8_t Speaking;
    std::uint8_t reserved5[12];
    std::int16_t RemovalStack;  // 0 none, else 1..20
    std::int16_t RemovalIndex;
    std::uint8_t reserved6[10];
    TChoiceBlock bl;
    TChoiceBlock blCopy;
    std::uint8_t reserved7[4];
    TArray1<TShortString<100>, 8> PlayerNames;
    TArray1<std::int32_t, 8> Voices;
    TArray1<std::uint8_t, 12> ModeFlags;  // 9 tournament, 10 tutorial, 11 Internet, 12 table simulation
    TArray1<std::int32_t, 4> TournamentChoices;  // storage order: table, limit, size, difficulty
    std::uint8_t SimulatorState[48896];
    std::uint8_t reserved8[11668];
    TPokerRules rules;
    TArray1<TSitz, 8> sitz;
    TBetting bet;
    std::uint8_t MeldState[18824];
    std::uint8_t reserved9[12];
    std::int32_t DecisionSeat;
    std::uint8_t GameKindCopy;
    std::uint8_t reserved10[107];
    union {
        TArray<TArray<std::int32_t, 0, 40>, 0, 8> SeatSettings;  // [seat][0] the computer level
        TSeatStacksArea seatStacksArea;
    };
    // values kept by the card table
    std::int32_t TableValue0;
    std::uint8_t TableValueBytes[2];
    std::int32_t TableValue1;
    std::int32_t TableValue2;
    std::int32_t TableValue3;
    std::int32_t TableValue4;
    std::int16_t DisplayOption;
    std::int16_t reserved11;
};
static_assert(sizeof(TGameStateData) == kGsSize);

struct TCG {
    std::uint8_t GameKind;
    std::uint8_t pad0[3];
    TArray<TStackCardsEntry, 0, 20> StackCards;
    std::uint8_t reserved0[3564];
    std::uint8_t PanelShown;
    std::uint8_t pad1[3];
    std::int32_t SeatCount;
    std::int32_t FrameCount;
    std::int32_t MouseCode;        // x div 2 + 64 x (y div 2)
    std::int32_t PickedMouseCode;  // MouseCode at the last pick
    TGameStateData gs;
    THighscores Highscores;
};
static_assert(sizeof(TCG) == kRecordSize);
static_assert(offsetof(TCG, gs) == kHeaderSize);
static_assert(offsetof(TCG, Highscores) == kGameImageSize);

#pragma pack(pop)

extern TCG* cg;

// Shorthands the engine's units use for the one game state.
inline TGameStateData& gs() { return cg->gs; }
inline TSitz& seat(int s) { return cg->gs.sitz[s]; }
inline bool isPoker() { return cg->GameKind == kGamePoker; }

// Zeroes the record (strings, padding and reserved areas included) and sets GameKind
// and GameKindCopy to 7.
void ClearGameState(TCG& rec);
void CreateGameState();

// The saved-game part (GameKind .. end of gs) and the high-score part as byte images.
Bytes gameImage(const TCG& rec);
bool setGameImage(TCG& rec, const Bytes& image);  // false (rec untouched) on a wrong size
Bytes highscoreImage(const TCG& rec);
bool setHighscoreImage(TCG& rec, const Bytes& image);

}  // namespace hlc
