// The meld container: melds of both sides, their rows on the board and the lay-off.
#include "table/meld_container.h"

#include <algorithm>

#include "engine/game_state.h"
#include "engine/services_shell.h"

namespace hlc {

// Keeps the melds of both sides, lays them out in rows on the board and carries out lay-offs. A
// meld entry names its card by board position in identity; the board record holds value and suit,
// and its reserved2 fields point back to the meld number and the position in it. The hooks set by
// CreateMeldContainer use these back references to answer pose and card requests. A lay-off runs
// from StartLayOff through progress to FinishLayOff, and only the last step adds the cards to the
// meld.
std::unique_ptr<Tk12Container> k12;

namespace {

constexpr int kClosedMeld = 7;

struct TMeldRow {
    double limit, limitCanasta;  // in spacings
    double x, z, xCanasta, zCanasta;
};
// A row is left once the widths in it reach its limit. The 1000 marks a last row, which takes
// whatever remains.
constexpr TMeldRow kFirstRows[2] = {{18.5, 18.5, 40, -550, -175, -570}, {1000, 1000, 390, -305, 390, -345}};
constexpr TMeldRow kSecondRows[4] = {{16.9, 19.8, -210, -800, -225, -800},
                                     {14, 15.8, -100, -1050, -100, -1020},
                                     {11, 14, 90, -1300, 50, -1240},
                                     {1000, 1000, 260, -1550, 250, -1460}};

bool canasta() { return cg->GameKind == kGameCanasta; }

bool validMeld(int m) { return m >= 1 && m <= kMeldCount; }

// There is no range check here, so slot must be a valid board position.
TKartenObjekt& boardRecord(int slot) { return spieler[kBoardStack].cards[slot]; }

// The board card number `index` lies in a meld: its meld's pose.
void meldPoseHook(int index, TPose& pose) {
    if (!k12 || index < 1 || index > kStackCap) return;
    // A meld number outside 1..kMeldCount means the card lies in no meld, and the pose stays
    // untouched.
    const int m = boardRecord(index).pose.reserved2[0];
    if (validMeld(m)) k12->MeldPose(m, 0, 0, pose);
}

void meldCardHook(int index, int which, TKartenObjekt& rec) {
    const int m = rec.pose.reserved2[0];
    const int pos = rec.pose.reserved2[1];
    if (!k12 || !validMeld(m) || pos < 1 || pos > k12->melds[m].count) {
        // A value of 0 reports that there is no card; suit and pose keep their contents.
        rec.card.value = 0;
        return;
    }
    // This must come before the identity is read: unless a lay-off is moving, MeldCardPose sets
    // the entry's identity to index. During the motion the stored identity picks the card.
    k12->MeldCardPose(m, pos, index, which, rec.pose);
    // a meld entry names its card by board position; the board record holds the card
    const int slot = k12->melds[m].cards[pos].identity;
    const TKarte& onBoard = boardRecord(slot >= 1 && slot <= kStackCap ? slot : index).card;
    rec.card.value = onBoard.value;
    rec.card.suit = onBoard.suit;
}

bool meldLayoutOnHook() { return k12 && cg->gs.MeldGrid != 0; }

}  // namespace

void CreateMeldContainer() {
    k12 = std::make_unique<Tk12Container>();
    cardStackHooks.meldLayoutOn = meldLayoutOnHook;
    cardStackHooks.meldPose = meldPoseHook;
    cardStackHooks.meldCard = meldCardHook;
}

void FreeMeldContainer() {
    // The hooks go before the container, so the card stacks hold no entry into it once it is
    // freed.
    cardStackHooks.meldLayoutOn = nullptr;
    cardStackHooks.meldPose = nullptr;
    cardStackHooks.meldCard = nullptr;
    k12.reset();
}

bool Tk12Container::empty() const {
    if (firstCount || secondCount || moving || layOff || meld) return false;
    for (const TMeld& m : melds)
        if (m.count) return false;
    return true;
}

// Rewrites the back references from the meld entries. RemoveFromMeld shifts entries without
// touching the board records, so their positions match again only after this has run. Records of
// cards that have left a meld are not cleared here.
void Tk12Container::IndexCards() {
    auto index = [this](int m) {
        const TMeld& md = melds[m];
        for (int p = 1; p <= std::min<int>(md.count, kMeldCards); ++p) {
            TCardPose& pose = boardRecord(md.cards[p].identity).pose;
            pose.reserved2[0] = m;
            pose.reserved2[1] = p;
        }
    };
    for (int m = 1; m <= std::min(firstCount, kFirstSideMelds); ++m) index(m);
    for (int m = kFirstSideMelds + 1; m <= std::min(kFirstSideMelds + secondCount, kMeldCount); ++m) index(m);
}

void Tk12Container::MeldToList(int m, TStapel& out) const {
    out = TStapel{};
    if (m <= 0) return;
    const TMeld& md = melds[m];
    out.count = std::min<std::int16_t>(md.count, kMeldCards);
    out.tag = md.owner;
    for (int p = 1; p <= out.count; ++p) {
        const TKarte& entry = md.cards[p];
        const TKarte& onBoard = boardRecord(entry.identity).card;
        // Value and suit come from the board record, while identity keeps the board position, so
        // the list can be traced back to the board.
        out.cards[p] = TKarte{onBoard.value, onBoard.suit, entry.identity};
    }
}

void Tk12Container::RemoveFromMeld(int m, int position) {
    TMeld& md = melds[m];
    if (position < 1 || position > md.count) return;
    for (int p = position; p < md.count; ++p) md.cards[p] = md.cards[p + 1];
    md.cards[md.count] = TKarte{};
    --md.count;
    if (md.count > 0) return;
    // the emptied meld closes up its side
    const bool first = m <= kFirstSideMelds;
    std::int32_t& used = first ? firstCount : secondCount;
    const int last = first ? kFirstSideMelds : kMeldCount;
    // Later melds of the same side move down by one, together with their closed flags: when meld 2
    // empties, meld 3 becomes 2. Meld numbers held elsewhere are out of date after this.
    for (int k = m; k < last; ++k) {
        melds[k] = melds[k + 1];
        closed[k] = closed[k + 1];
    }
    melds[last] = TMeld{};
    closed[last] = 0;
    if (used > 0) --used;
}

int Tk12Container::NewMeld(int owner, int count) {
    const int m = kFirstSideMelds + 1 + secondCount;
    TMeld& md = melds[m];  // a range error past the last meld
    ++secondCount;
    // Only count and owner are set; filling the entries is up to the caller.
    md.count = std::int16_t(std::clamp(count, 0, kMeldCards));
    md.owner = std::uint8_t(owner);
    return m;
}

void Tk12Container::StartLayOff(int m, const TStapel& sel, const TStapel& add, int srcStack, int srcIndex,
                                int insert, int slot) {
    meld = m;
    // The copy is taken before anything is added, because WasCanasta and BecomesCanasta compare
    // against the old count.
    MeldToList(m, before);
    selected = sel;
    added = add;
    addedCount = add.count;
    sourceStack = srcStack;
    sourceIndex = srcIndex;
    insertPos = insert;
    boardSlot = slot;
    layOff = 1;
    moving = 1;
    progress = 0;
}

void Tk12Container::FinishLayOff() {
    if (validMeld(meld)) {
        TMeld& md = melds[meld];
        // Cards are appended until the meld holds kMeldCards; each added card's board record gets
        // its back reference at once.
        for (int j = 1; j <= added.count && md.count < kMeldCards; ++j) {
            const int slot = added.cards[j].identity;
            md.cards[++md.count] = added.cards[j];
            TKartenObjekt& rec = boardRecord(slot);
            rec.pose.reserved2[0] = meld;
            rec.pose.reserved2[1] = md.count;
            rec.flight.z = 0;
        }
        // For an exchange, the entry at insertPos is redirected to boardSlot. The test follows the
        // append, so insertPos may also name a card just added.
        if (boardSlot > 0 && insertPos >= 1 && insertPos <= md.count) {
            md.cards[insertPos].identity = std::uint16_t(boardSlot);
            // the exchanged card leaves the selection
            for (int j = 1; j <= selected.count; ++j)
                if (selected.cards[j].identity == boardSlot) {
                    for (int k = j; k < selected.count; ++k) selected.cards[k] = selected.cards[k + 1];
                    --selected.count;
                    break;
                }
        }
        if (canasta() && md.count >= kClosedMeld) closed[meld] = 1;
    }
    moving = 0;
    layOff = 0;
}

bool Tk12Container::WasCanasta() const {
    return before.count >= kClosedMeld && before.count + added.count >= kClosedMeld;
}

bool Tk12Container::BecomesCanasta() const {
    // Five cards before and two added make 7, so this is true; with seven before, WasCanasta
    // answers instead.
    return before.count < kClosedMeld && before.count + added.count >= kClosedMeld;
}

bool Tk12Container::IsLaidOffCard(int identity) const {
    for (int j = 1; j <= added.count; ++j)
        if (added.cards[j].identity == identity) return true;
    return false;
}

double Tk12Container::spacing() const { return canasta() ? 88.4 : 104; }

double Tk12Container::meldWidth(int m, int mode) const {
    double cards = closed[m] ? 1 : melds[m].count;
    // A growing meld counts its added cards fully in mode 2 and by progress in mode 0, so its
    // neighbours slide aside gradually; other modes leave them out.
    if (moving && m == meld && !closed[m]) cards += added.count * (mode == 2 ? 1.0 : mode == 0 ? progress : 0.0);
    // Three open cards outside canasta take (0.6 + 1.3) * 104 = 197.6 units, while a closed meld
    // counts as one card.
    return (0.2 * cards + 1.3) * spacing();
}

void Tk12Container::MeldPose(int m, int which, int mode, TPose& pose) const {
    if (layOff) which = 0;
    if (which == 1 && mode == 0) mode = 2;
    const bool first = m <= kFirstSideMelds;
    const TMeldRow* rows = first ? kFirstRows : kSecondRows;
    const int lastRow = first ? 1 : 3;
    const double s = spacing();
    int row = 0;
    double at = 0;
    for (int k = first ? 1 : kFirstSideMelds + 1; k < m; ++k) {
        at += meldWidth(k, mode);
        const double limit = (canasta() ? rows[row].limitCanasta : rows[row].limit) * s;
        // The limit is tested after adding a meld's width, so the last meld of a row may reach
        // past it. With a limit of 16.9 and widths of 1.9 spacings, nine melds make 17.1 and the
        // tenth starts the next row.
        if (at >= limit && row < lastRow) ++row, at = 0;
    }
    const TMeldRow& r = rows[row];
    // Only x and z are replaced below; height and angles are the same for all melds.
    pose = TPose{{150, 272, -780, -79, -6, 0}};
    pose.v[0] = float((canasta() ? r.xCanasta : r.x) + at);
    pose.v[2] = float(canasta() ? r.zCanasta : r.z);
}

void Tk12Container::MeldCardPose(int m, int position, int slot, int which, TCardPose& pose) {
    (void)which;
    // The third card lies 0.4 * 104 = 41.6 units from the first; in canasta 0.4 * 88.4 = 35.36,
    // reduced further by the card size step.
    double step = (position - 1) * 0.2 * spacing();
    if (canasta()) step *= envparam.cardSizeStep == 1 ? 0.7 : envparam.cardSizeStep == 2 ? 0.85 : 1.0;
    pose.x = float(step);
    pose.y = pose.z = 0;
    pose.ax = pose.az = 0;
    pose.ay = 0.5f;
    pose.bendAmount = 0;
    pose.reserved2[0] = m;
    pose.reserved2[1] = position;
    // Asking for a pose also writes the entry's identity, except during a lay-off, when the stored
    // positions must survive.
    if (!moving && position >= 1 && position <= kMeldCards) melds[m].cards[position].identity = std::uint16_t(slot);
}

}  // namespace hlc
