// The tournament's other tables: set-up and names, the real table's mirror (table 0),
// the standings, the simulated hands with their drop-outs, and the merges that bring
// simulated players to the real table.
#include "players/poker_simulator.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/action_texts.h"
#include "engine/card_stacks.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/poker_options.h"
#include "engine/results.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "engine/services_table.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "players/player_names.h"

namespace hlc {

// Plays the tournament's other tables by drawing hand results instead of dealing cards. Everything
// works on the shared state, where table 0 mirrors the real table and has to be refreshed by
// SyncRealTable before it is counted or ranked. SetupTournament fills the tables; SimulateTables
// then drives them. Its forced step makes room at the real table, simulates, and merges shrunken
// tables, while an unforced step only simulates some of them.
TPokerSimulator* poksim = nullptr;
bool NewPlayersBoxOpen = false;

namespace {

// An unforced step simulates a table with this chance.
constexpr double kUnforcedShare = 0.2;
// A merge's correction of a negative difference goes to a player above 4 big blinds.
constexpr int kCorrectionBlinds = 4;
// The bank's money-chip stacks are cut back when players arrive.
constexpr int kBankStackMost = 66;
constexpr int kBankStackCut = 56;
constexpr int kFemaleFirstNames = 30;

int realSeats() { return std::clamp(anzspieler, 0, kSimSlots); }
int bigBlind() { return cg->gs.bet.BigBlind; }

std::int32_t saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Every loop over a table's slots takes its limit from here, so a count outside 0..8 cannot lead
// past the players array.
int slotsOf(const TSimTable& t) { return std::clamp(t.count, 0, kSimSlots); }

std::unique_ptr<TPokerSimulator>& simulatorObject() {
    static std::unique_ptr<TPokerSimulator> p;
    return p;
}

}  // namespace

TPokerSimulator::TPokerSimulator(std::string statisticsFile) : statisticsFile_(std::move(statisticsFile)) {
    FillNameTables();
    ClearHistogram();
}

TNameRecord TPokerSimulator::RandomPlayerName(int index) {
    // i is zero-based and the name table 1-based: index 29 gives entry 30, Lucy, still female, and
    // index 30 gives Alexander. Index 0 asks for a random name, so the first entry can only come
    // up by chance. Names are not checked for duplicates.
    int i = RandomInt(56);
    // an index beyond the table keeps the random name
    if (index > 0 && index <= 55) i = index;
    TNameRecord r;
    const std::string first = vornamen[i + 1].str();
    const std::string last = nachnamen[RandomInt(21) + 1].str();
    r.female = i < kFemaleFirstNames;
    r.name = first + " " + last.substr(0, 1) + ".";
    return r;
}

void TPokerSimulator::SetupTournament(int lastTable, int playersPerTable) {
    TSimulatorState& s = state;
    // lastTable is the highest table index, not a count: 4 means five tables, the real one
    // included.
    s.lastTable = std::clamp(lastTable, 0, kSimTables - 1);
    s.playersPerTable = std::clamp(playersPerTable, 0, kSimSlots);
    for (int t = 0; t <= s.lastTable; ++t) {
        TSimTable& table = s.tables[t];
        table.count = table.active = s.playersPerTable;
        table.inUse = 1;
        table.simulated = 0;
        table.totalCash = 0;
        for (int k = 1; k <= s.playersPerTable; ++k) {
            TSimPlayer& p = table.players[k];
            const TNameRecord name = RandomPlayerName(0);
            p.name = name.name.view();
            p.active = 1;
            // Female voices are 1..3 and male voices 4..6; SeatSimulatedPlayer relies on this
            // split when it replaces 3 and 6.
            p.voice = RandomInt(3) + (name.female ? 1 : 4);
            p.hundred = 100;
            p.money = cg->gs.rules.StartMoney;
            // totalCash is the money the table ought to hold. Simulation does not update it, so
            // cashCorrection can later tell how much has gone missing.
            table.totalCash = saturate(std::int64_t(table.totalCash) + p.money);
        }
    }
    TGameStateData& g = cg->gs;
    for (int seat = 2; seat <= 8; ++seat) {
        const TNameRecord name = RandomPlayerName(0);
        g.PlayerNames[seat] = name.name.view();
        g.Voices[seat] = name.female ? 1 : 4;
        g.ModeFlags[seat] = name.female;  // the seats' female flags
    }
    // DrawOutcome reads the current histogram, so the row for the limit variant is copied there.
    // The rules must therefore be set before this call.
    s.current = s.rows[HistogramVariant()];
}

// Refreshes table 0 from the real seats. An inactive slot keeps its old name and money, so readers
// must test active first. With excludeBusted, busted players who still sit at the table are left
// out as well.
void TPokerSimulator::SyncRealTable(bool excludeBusted) {
    TSimTable& t = state.tables[0];
    t.inUse = 1;
    t.count = realSeats();
    t.active = 0;
    for (int s = 1; s <= t.count; ++s) {
        TSimPlayer& p = t.players[s];
        if (!SeatOccupied(s) || (excludeBusted && seat(s).Busted)) {
            p.active = 0;
            continue;
        }
        p.active = 1;
        p.name = PlayerName(s, false);
        p.money = PlaceMoney(s);
        ++t.active;
    }
}

int TPokerSimulator::CountPlayers() {
    SyncRealTable(false);
    int n = 0;
    for (int t = 0; t <= std::clamp(state.lastTable, 0, kSimTables - 1); ++t)
        if (state.tables[t].inUse) n += state.tables[t].active;
    return n;
}

int TPokerSimulator::CountTables() const {
    int n = 0;
    for (int t = 0; t <= std::clamp(state.lastTable, 0, kSimTables - 1); ++t) n += state.tables[t].inUse != 0;
    return n;
}

std::vector<std::pair<int, int>> TPokerSimulator::RankPlayers() {
    SyncRealTable(false);
    std::vector<std::pair<int, int>> list;
    for (int t = 0; t <= std::clamp(state.lastTable, 0, kSimTables - 1); ++t) {
        const TSimTable& table = state.tables[t];
        if (!table.inUse) continue;
        for (int k = 1; k <= slotsOf(table); ++k)
            if (table.players[k].active) list.emplace_back(t, k);
    }
    // Money is looked up through the (table, slot) pair on each comparison, so the list itself
    // holds no amounts. As the list is built by table and slot, players with equal money rank in
    // that order, those of the real table first.
    auto money = [this](const std::pair<int, int>& e) { return state.tables[e.first].players[e.second].money; };
    // a bubble sort that swaps only on strictly less money: equal players keep their order
    for (std::size_t pass = 1; pass < list.size(); ++pass)
        for (std::size_t i = 0; i + 1 < list.size(); ++i)
            if (money(list[i]) < money(list[i + 1])) std::swap(list[i], list[i + 1]);
    return list;
}

int TPokerSimulator::PlayerRank(int seat) {
    const auto list = RankPlayers();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].first == 0 && list[i].second == seat) return int(i) + 1;
    // Ranks start at 1; 0 means that the seat has no active player.
    return 0;
}

std::string TPokerSimulator::StandingsText() {
    const auto list = RankPlayers();
    const int n = CountPlayers();
    // The size of the field at the start, which drop-outs and merges do not change: lastTable 4
    // with 8 players each gives 40.
    const int field = (state.lastTable + 1) * state.playersPerTable;
    std::string text = std::to_string(n) + " von " + std::to_string(field) + " im Turnier\n\r" +
                       BlindsCaption(bigBlind()) + "\n\r";
    for (std::size_t i = 0; i < list.size() && i < 3; ++i) {
        const TSimPlayer& p = state.tables[list[i].first].players[list[i].second];
        text += std::to_string(i + 1) + ". " + p.name.str() + " (" + MoneyText(p.money, false) + ")\n\r";
    }
    return text;
}

// The slot must be active, or the table's active count would be lowered twice. The table's count
// stays, which leaves the slot free for mergeTable to fill.
void TPokerSimulator::dropOut(TSimTable& t, int slot) {
    TSimPlayer& p = t.players[slot];
    p.money = 0;
    p.active = 0;
    --t.active;
}

void TPokerSimulator::refillRealTable() {
    SyncRealTable(false);
    // Only acts when at most two players are left at the real table and another table still exists
    // to supply new ones.
    if (CountNotBusted() > 2 || CountTables() <= 1) return;
    TGameStateData& g = cg->gs;
    // the showdown of this hand then shows the cards by the tournament rule
    if (CountInHand() > 1) g.ModeFlags[12] = 1;
    SyncRealTable(true);
    for (int s = 1; s <= realSeats(); ++s) {
        if (!SeatOccupied(s)) continue;
        TSitz& z = seat(s);
        // A player who again holds at least a big blind is no longer busted and keeps the seat.
        if (PlaceMoney(s) >= bigBlind()) z.Busted = 0;
        if (!z.Busted) continue;
        z.Status = kSeatEmpty;
        z.BustHand = g.HandsPlayed;
        z.ActionWord.clear();
        z.StatusLine.clear();
        z.PreviousLine.clear();
        spieler[s].count = 0;
        cardtable().layoutstack(s);
        spieler2[s] = spieler[s];
    }
    // The smallest other table is cut down until its players fit the free seats: with 8 seats and
    // 2 players left, 6 are free, so a table of 8 loses the players in its first two active slots,
    // whatever their money.
    const int free = realSeats() - CountNotBusted();
    int smallest = 0;
    for (int t = 1; t <= state.lastTable; ++t) {
        const TSimTable& table = state.tables[t];
        if (table.inUse && (smallest == 0 || table.active < state.tables[smallest].active)) smallest = t;
    }
    if (smallest == 0) return;
    TSimTable& cut = state.tables[smallest];
    for (int k = 1; k <= slotsOf(cut) && cut.active > free; ++k)
        if (cut.players[k].active) dropOut(cut, k);
}

void TPokerSimulator::simulateTable(TSimTable& t) {
    t.simulated = 1;
    std::int64_t sum = 0;
    int n = 0;
    const int bb = bigBlind();
    for (int k = 1; k <= slotsOf(t); ++k) {
        TSimPlayer& p = t.players[k];
        if (!p.active) continue;
        std::int64_t x = DrawOutcome();
        // Nobody can lose more than they have. The capped value is also what enters the sum, so
        // the share below balances what was really won and lost.
        if (p.money + x < 0) x = -std::int64_t(p.money);
        sum += x;
        p.money = saturate(p.money + x);
        if (p.money < bb) dropOut(t, k);
        ++n;
    }
    // the table's money stays about the same
    const std::int64_t share = n > 0 ? -Round(double(sum) / n) : 0;
    for (int k = 1; k <= slotsOf(t); ++k) {
        TSimPlayer& p = t.players[k];
        if (!p.active) continue;
        p.money = saturate(p.money + share);
        // A negative share can push a player below the big blind, hence the second test.
        if (p.money < bb) dropOut(t, k);
    }
}

void TPokerSimulator::cashCorrection(int into, int from) {
    TSimTable& d = state.tables[into];
    TSimTable& j = state.tables[from];
    d.totalCash = saturate(std::int64_t(d.totalCash) + j.totalCash);
    // diff is the money missing from the source table, mostly left behind by drop-outs; it is
    // negative when the players hold more than totalCash.
    std::int64_t diff = j.totalCash;
    for (int k = 1; k <= slotsOf(j); ++k)
        if (j.players[k].active) diff -= j.players[k].money;
    // One player takes the whole difference. A positive one goes to the first active player. For a
    // negative one the player must keep more than 4 big blinds: with a big blind of 100 and diff
    // -250 the limit is 650, so a player with 700 ends at 450. If nobody qualifies, no money is
    // changed.
    const std::int64_t above = std::int64_t(kCorrectionBlinds) * bigBlind() - diff;
    for (int k = 1; k <= slotsOf(j); ++k) {
        TSimPlayer& p = j.players[k];
        if (!p.active || (diff <= 0 && p.money <= above)) continue;
        p.money = saturate(p.money + diff);
        return;
    }
}

template <class Seated>
void TPokerSimulator::mergeTable(int into, int from, Seated&& seated) {
    TSimTable& d = state.tables[into];
    TSimTable& j = state.tables[from];
    int free = 1;
    for (int k = 1; k <= slotsOf(j); ++k) {
        if (!j.players[k].active) continue;
        while (free <= slotsOf(d) && d.players[free].active) ++free;
        if (free > slotsOf(d)) break;
        // The copied record is active, so the search for a free slot moves past it for the next
        // player. The callback runs after the copy and can read the player from the target table.
        d.players[free] = j.players[k];
        seated(free);
    }
    // The source keeps its player records; clearing inUse is what takes them out of counts,
    // rankings and later merges.
    j.inUse = 0;
    d.active += j.active;
}

namespace {

// Room for the other table's players: the table's own slots, and never more than a
// table's players.
bool fits(const TSimTable& d, const TSimTable& j, int perTable) {
    // With 8 per table, 5 and 3 players fit but 5 and 4 do not. A table without active players
    // also fits wherever the target is within its limit, and is closed that way.
    return d.inUse && j.inUse && d.active + j.active <= std::min(perTable, slotsOf(d));
}

}  // namespace

void TPokerSimulator::mergeIntoRealTable() {
    TSimTable& real = state.tables[0];
    // Once the player in seat 1 is out, no more players are brought to the real table.
    if (!real.players[1].active) return;
    std::string text;
    for (int j = 1; j <= state.lastTable; ++j) {
        if (!fits(real, state.tables[j], state.playersPerTable)) continue;
        // The correction must come first, because mergeTable copies the players' money as it
        // stands.
        cashCorrection(0, j);
        mergeTable(0, j, [&](int slot) {
            SeatSimulatedPlayer(slot, 0, slot);
            const TSimPlayer& p = real.players[slot];
            text += p.name.str() + "  (" + MoneyText(p.money, false) + ")\n\r";
        });
    }
    if (text.empty()) return;
    for (int type = 0; type <= 4; ++type)
        if (StackCount(kPlaceBank, type) > kBankStackMost) CutStack(kPlaceBank, type, kBankStackCut);
    // The newcomers were just seated as waiting and keep their name plates; the captions of the
    // other occupied seats are cleared.
    for (int s = 1; s <= realSeats(); ++s)
        if (SeatOccupied(s) && seat(s).Status != kSeatWaiting) dialogs().SetCaption(diIPanel, elSeatPlate[s], "");
    text = "Neue Spieler am Tisch:\n\r\n\r" + text;
    NewPlayersBoxOpen = true;
    if (!shell().selfPlay() && !shell().fastSimulation()) engineHost().msgbox(text, "Turnier", 0);
    NewPlayersBoxOpen = false;
}

void TPokerSimulator::mergeSimulatedTables() {
    for (int i = 1; i <= state.lastTable; ++i)
        for (int j = i + 1; j <= state.lastTable; ++j) {
            // Tested afresh for each pair, as table i grows with every merge. Tables 1 to 4 with
            // 3, 4, 2 and 1 players at 8 per table: 1 takes 2 (7), cannot take 3 (9), then takes 4
            // (8).
            if (!fits(state.tables[i], state.tables[j], state.playersPerTable)) continue;
            cashCorrection(i, j);
            mergeTable(i, j, [](int) {});
        }
}

void TPokerSimulator::SimulateTables(bool forced) {
    state.lastTable = std::clamp(state.lastTable, 0, kSimTables - 1);
    if (forced) {
        // Cleared before refillRealTable, which may set it again for this hand.
        cg->gs.ModeFlags[12] = 0;
        if (state.lastTable >= 1) refillRealTable();
    }
    for (int t = 1; t <= state.lastTable; ++t) {
        TSimTable& table = state.tables[t];
        if (!table.inUse) continue;
        // a forced step clears every flag, simulating only the tables not yet simulated
        if (!table.simulated && (forced || Random() < kUnforcedShare)) simulateTable(table);
        // The flags carry over between unforced steps, so a table in use is simulated once per
        // forced step, early or at the latest here. After three unforced steps this has happened
        // with a chance of 1 - 0.8^3, about 49 percent.
        if (forced) table.simulated = 0;
    }
    if (forced) {
        // The real table chooses first; merging the simulated tables before it could leave them
        // too full to fit its free seats.
        mergeIntoRealTable();
        mergeSimulatedTables();
    }
    ShowTournamentStandings();
}

void TPokerSimulator::SeatSimulatedPlayer(int s, int table, int slot) {
    const TSimPlayer& p = state.tables[table].players[slot];
    TSitz& z = seat(s);
    z.Status = kSeatWaiting;
    z.LastAction = kActToAct;
    z.Winner = 0;
    z.AmountWon = 0;
    z.BustHand = 0;
    z.LastEV = 0;
    z.WinChance = 0;
    z.ActionWord.clear();
    InitPlace(s, true, 4);
    // a few small chips of every kind, the rest in the largest
    std::int64_t m = p.money;
    // At most ten chips of each type. If a type were worth 5, money of 73 would give ten chips and
    // leave 23 for the next types.
    for (int type = 0; type <= 4; ++type)
        for (int k = 0; k < 10 && m > 0 && m >= ChipValue(type); ++k) {
            AddChips(s, type, 1, -1);
            m -= ChipValue(type);
        }
    for (int type = 4; m > 0 && type != kNoChipType;) {
        if (m >= ChipValue(type)) {
            AddChips(s, type, 1, -1);
            m -= ChipValue(type);
        } else {
            // Steps down to the next smaller chip by order, not by type number. The loop also ends
            // when no smaller type exists, so a rest below the smallest chip is not laid out.
            type = ChipTypeOfOrder(ChipOrder(type) - 1);
        }
    }
    TGameStateData& g = cg->gs;
    g.PlayerNames[s] = p.name.view();
    // voices 3 and 6 have no phrases: such a player speaks with the first voice of its kind
    g.Voices[s] = p.voice == 3 ? 1 : p.voice == 6 ? 4 : p.voice;
    dialogs().SetCaption(diIPanel, elSeatPlate[s], g.PlayerNames[s].str());
    dialogs().SetVisible(diIPanel, elSeatPlate[s], true);
    dialogs().SetEnabled(diIPanel, elSeatPlate[s], true);
}

// Checks a raw state block of kSimulatorStateBytes without touching the simulator's own state. The
// result is empty if all values are in range, otherwise the message for the first one that is not.
std::string TPokerSimulator::checkState(const std::uint8_t* block) const {
    auto s = std::make_unique<TSimulatorState>();
    std::memcpy(static_cast<void*>(s.get()), block, kSimulatorStateBytes);
    std::string why;
    auto range = [&why](const std::string& what, long long v, long long lo, long long hi) {
        if (why.empty() && (v < lo || v > hi))
            why = "Turniersimulation: " + what + " = " + std::to_string(v) + " (erlaubt " + std::to_string(lo) +
                  " bis " + std::to_string(hi) + ")";
    };
    range("letzter Tisch", s->lastTable, 0, kSimTables - 1);
    range("Spieler je Tisch", s->playersPerTable, 0, kSimSlots);
    // lastTable bounds this loop, so it may only run after the range check above has passed;
    // why.empty() ensures that.
    for (int t = 0; why.empty() && t <= s->lastTable; ++t) {
        const TSimTable& table = s->tables[t];
        const std::string name = "Tisch " + std::to_string(t);
        range(name + " Spieler", table.count, 0, kSimSlots);
        range(name + " aktiv", table.active, 0, table.count);
        range(name + " besteht", table.inUse, 0, 1);
        range(name + " simuliert", table.simulated, 0, 1);
        for (int k = 1; why.empty() && k <= kSimSlots; ++k) {
            const TSimPlayer& p = table.players[k];
            const std::string player = name + " Platz " + std::to_string(k);
            range(player + " aktiv", p.active, 0, 1);
            range(player + " Stimme", p.voice, 0, 6);
        }
    }
    return why;
}

void CreatePokerSimulator(const std::string& statisticsFile) {
    auto& p = simulatorObject();
    if (p) return;
    p = std::make_unique<TPokerSimulator>(statisticsFile);
    p->ClearHistogram();
    // The result is not needed: without a readable file the simulator is installed all the same,
    // with its rows as they were.
    p->LoadHistograms(statisticsFile);
    poksim = p.get();
    Service<PokerSimulatorService>::install(poksim);
}

void FreePokerSimulator() {
    auto& p = simulatorObject();
    if (!p) return;
    // As long as the service still points to this object it is withdrawn first, so the engine is
    // not left with a pointer to a destroyed simulator.
    if (&pokersimulator() == p.get()) Service<PokerSimulatorService>::install(nullptr);
    poksim = nullptr;
    p.reset();
}

}  // namespace hlc
