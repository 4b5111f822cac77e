// The meld container of the rummy-type kinds: melds laid out in rows on the board stack.
// Poker never lays a meld, so in this program the container is created, stays empty and
// is freed; the board's meld-mode branches of the card stacks reach it through hooks.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/card_stacks.h"
#include "engine/cards.h"
#include "platform/checked_array.h"

namespace hlc {

constexpr int kMeldCount = 60;      // 1..20 the first side, 21..60 the second
constexpr int kFirstSideMelds = 20;
constexpr int kMeldCards = 64;

// One meld: card entries whose identity is the card's position on the board stack.
struct TMeld {
    TArray1<TKarte, kMeldCards> cards{};
    std::int16_t count = 0;
    std::uint8_t owner = 0;
};

class Tk12Container {
public:
    TArray1<TMeld, kMeldCount> melds{};
    std::int32_t firstCount = 0;   // melds in use among 1..20
    std::int32_t secondCount = 0;  // melds in use among 21..60
    std::uint8_t moving = 0;       // a lay-off is animated
    std::uint8_t layOff = 0;       // cards are being laid onto an existing meld
    std::int32_t insertPos = 0;
    std::int32_t boardSlot = 0;    // board position of the card being exchanged
    float progress = 0;            // of the lay-off, advanced by the animation tick
    std::int32_t replacement = 0;  // card code a board record takes when its card is exchanged
    std::int32_t meld = 0;         // the meld being laid onto
    std::int32_t sourceStack = 0;
    std::int32_t sourceIndex = 0;
    std::int32_t value = 0;
    TStapel before{};    // the meld before the lay-off
    TStapel selected{};  // the selected cards
    TStapel laidOut{};   // the meld's cards as laid out
    TStapel added{};     // the cards being added
    std::int16_t addedCount = 0;
    TArray1<std::uint8_t, kMeldCount> closed{};  // a Canasta meld of seven cards or more

    // Writes meld number and position into the board records of every meld's cards.
    void IndexCards();
    // The meld's cards (value and suit from their board records); meld <= 0 gives none.
    void MeldToList(int meld, TStapel& out) const;
    // Removes an entry; an emptied meld closes up its side.
    void RemoveFromMeld(int meld, int position);
    // Opens the next meld of the second side for the seat; returns its number.
    int NewMeld(int owner, int count);
    void StartLayOff(int meld, const TStapel& selected, const TStapel& added, int sourceStack,
                     int sourceIndex, int insertPos, int boardSlot);
    void FinishLayOff();
    bool WasCanasta() const;
    bool BecomesCanasta() const;
    bool IsLaidOffCard(int identity) const;
    // which 0 a source pose, 1 a target pose; mode 1 before the lay-off, 2 after it, 0 by
    // its progress.
    void MeldPose(int meld, int which, int mode, TPose& pose) const;
    void MeldCardPose(int meld, int position, int boardSlot, int which, TCardPose& pose);

    // Nothing laid, nothing requested (what poker leaves it as).
    bool empty() const;

private:
    double spacing() const;
    double meldWidth(int m, int mode) const;
};

// The one container, between CreateMeldContainer and FreeMeldContainer (null otherwise).
extern std::unique_ptr<Tk12Container> k12;
// Creates k12 and gives the card stacks its board poses for the meld mode.
void CreateMeldContainer();
void FreeMeldContainer();

}  // namespace hlc
