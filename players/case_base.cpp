// The case base: situation cases, the distance and the search, the learning flow and
// the case file.
#include "players/case_base.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "players/computer_player.h"
#include "players/win_probability.h"

namespace hlc {

namespace {

// Picks an action by finding the stored situation most like the present one. BuildSituationCase
// turns a seat's bet view and win chances into a case of small scaled numbers, and FindNearestCase
// searches the first count slots and answers the action of the closest. Learning runs beside it:
// AddPendingCase collects cases, CommitPending moves those the mode wants into the base, and in
// mode 4 searches note the slots they used for DeleteUsedCases to remove. ResetHand empties both
// lists. The constructor can load the base, and the destructor saves it unless keepFile_ is set.
constexpr int kRiver = 7;
constexpr int kTurn = 5;
constexpr int kFlop = 3;

int clampPercent(double x) { return std::clamp(RoundInt(x), 0, 100); }

std::int16_t saturate16(std::int64_t x) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(x, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

std::uint8_t byteOf(double x) { return static_cast<std::uint8_t>(std::clamp(RoundInt(x), 0, 255)); }

int acting() { return cg ? cg->gs.akspi : 0; }

void negativeMessage(const char* what) {
    ShowMessage(std::string("ACHTUNG! Fehler: Negative ") + what + " bei Spieler " + std::to_string(acting()));
}

std::unique_ptr<TClusterer>& clustererSlot() {
    static std::unique_ptr<TClusterer> p;
    return p;
}

}  // namespace

double CaseTerm(double x, double y, double scale) {
    // Equal values give 1, not 0, so that one matching field does not wipe out the product in
    // CaseDistance. A difference of the whole scale gives 5, half of it 2.
    const double t = (x - y) / scale * 2;
    return t * t + 1;
}

std::int32_t CaseDistance(const TSituationCase& a0, const TSituationCase& b0, int strength) {
    // Works on copies, so the limits below leave the stored case as it is.
    TSituationCase a = a0, b = b0;
    for (TSituationCase* c : {&a, &b}) {
        c->pot = std::clamp<std::int16_t>(c->pot, 0, 200);
        c->SetSum = std::clamp<std::int16_t>(c->SetSum, 0, 200);
        c->BringSum = std::clamp<std::int16_t>(c->BringSum, 0, 200);
        c->ev = std::clamp<std::int16_t>(c->ev, -200, 200);
        c->scaledEv = std::clamp<std::int16_t>(c->scaledEv, -200, 200);
    }
    const double w = 3 * CaseTerm(a.c0, b.c0, 255) + CaseTerm(a.c1, b.c1, 255) + CaseTerm(a.c2, b.c2, 255);
    const double p = CaseTerm(a.pot, b.pot, 200) + CaseTerm(a.SetSum, b.SetSum, 200) +
                     CaseTerm(a.BringSum, b.BringSum, 500);
    const double r = CaseTerm(a.roundCode, b.roundCode, 15);
    const double k = CaseTerm(a.caution, b.caution, 255);
    const double e = CaseTerm(a.scaledEv, b.scaledEv, 100) / 2 + CaseTerm(a.ev, b.ev, 100);
    // Equal cases make the product 5 * 3 * 1 * 1, so the first part is 15000 - 15000 = 0; e is
    // then 1.5 and the whole distance -1000, the least there is before the strength changes it.
    std::int64_t d = Round(1000 * w * p * r * k - 15000) + Round(2000 * e - 4000) + Round(2000 * r - 2000);
    if (strength == 1) {
        static constexpr struct {
            double chance;
            int add;
        } kNoise[] = {{0.25, 15}, {0.25, 40}, {0.2, 100}, {0.2, 140}, {0.15, 300}, {0.15, 800}};
        // Each row is drawn on its own, so several can add up, to 1395 at most. The draw is new
        // for every stored case, which lets a weak player miss the nearest one.
        for (const auto& n : kNoise)
            if (Random() < n.chance) d += n.add;
    } else if (strength == 3) {
        d = Round(double(d) * (Random() * 0.6 + 0.8));
    }
    return static_cast<std::int32_t>(d);
}

// Takes both chances in percent. seatCount and bb are divisors and must not be 0.
void BuildCaseOn(const TBetView& v, double w1, double w2, TSituationCase& c) {
    const int pos = RoundInt((v.actions - 1) * 100.0 / v.seatCount);
    if (v.bring < 0) negativeMessage("A_BRING.b");
    if (v.strength == 2) {
        const int n = RandomInt(28) - 17;
        // Both chances move by the same n, so apart from the limits their distance stays.
        w1 = clampPercent(w1 + n);
        w2 = clampPercent(w2 + n);
    } else if (v.strength == 1) {
        int n = 0;
        if (Random() < 0.6) n = RandomInt(62) - 35;
        // Pulls weak and strong hands towards the middle; w1 alone decides, and w2 moves along.
        if (w1 < 21) n += 11;
        if (w1 > 69) n -= 16;
        w1 = clampPercent(w1 + n);
        w2 = clampPercent(w2 + n);
    } else if (v.strength == 3) {
        int n = -7 + v.slack;
        // Later rounds and more players lower the estimate. With four in the hand, the flop gives
        // 1 + 1 + 4 = 6 and adds 2, the turn gives 7 and changes nothing, the river gives 8 and
        // takes 2 off.
        const int s = v.round / 2 + 1 + v.inHand;
        if (s >= 8)
            n -= 2;
        else if (s == 6)
            n += 2;
        else if (s < 6)
            n += 4;
        // A chance of 95 or more stays untouched; below that, w2 is kept from passing w1.
        if (w1 < 95) {
            w1 = clampPercent(w1 + n);
            w2 = std::max(0.0, std::min<double>(RoundInt(w2 + n), w1));
        }
    }
    const int k = CautionValue(v, pos);
    const double ch = BlendChance(k, w1, w2);

    // Percent becomes a byte: 40 is stored as 102. CaseDistance uses 255 as the scale for these
    // fields.
    c.c0 = byteOf(ch * 255 / 100);
    c.c1 = byteOf(w1 * 255 / 100);
    c.c2 = byteOf(w2 * 255 / 100);
    // Amounts are kept in whole big blinds, so cases compare across blind levels: 1250 at a blind
    // of 100 is 12.
    int pot = v.pot / v.bb, setSum = v.setSum / v.bb, bringSum = v.bring / v.bb;
    if (setSum < 0) negativeMessage("SetSum.b");
    if (bringSum < 0) negativeMessage("BringSum.b");
    c.pot = saturate16(std::min(pot, 200));
    c.SetSum = saturate16(std::min(setSum, 200));
    c.BringSum = saturate16(std::min(bringSum, 200));
    const int code = v.round == kRiver ? 6 : v.round == kTurn ? 4 : v.round == kFlop ? 3 : 0;
    c.roundCode = static_cast<std::uint8_t>(code + (v.bring >= 0 ? 10 : 0));
    c.caution = static_cast<std::uint8_t>(std::clamp(RoundInt(k / 100.0 * 255), 0, 255));
    // a tournament pot passes the int16 range: saturate rather than flip the sign
    c.ev = saturate16(Round(ch / 100 * v.pot - (1 - ch / 100) * v.bring));
    // Weighs the chance against the number of opponents, not the pot. With bb 100, four in the
    // hand and ch 60, it is 100 * (3 * 0.6 * 0.5 - 0.4) = 50.
    c.scaledEv = saturate16(Round(v.bb * ((v.inHand - 1) * ch / 100 * 0.5 - (1 - ch / 100))));
    c.seat = static_cast<std::int8_t>(v.seat);
}

TClusterer::TClusterer(std::string fileName, bool load) : fileName_(std::move(fileName)) {
    if (load) LoadFromFile(fileName_);
}

TClusterer::~TClusterer() {
    if (!keepFile_) SaveToFile(fileName_);
}

bool TClusterer::LoadFromFile(const std::string& name) {
    // A missing file is no fault: no message comes and keepFile_ stays, so the destructor may
    // create it.
    if (!FileExists(name)) return false;
    const auto bytes = ReadWholeFile(name);
    std::string fault;
    std::int32_t n = 0;
    if (!bytes) {
        fault = "kann nicht gelesen werden";
    } else if (bytes->size() != kCaseFileSize) {
        fault = "hat " + std::to_string(bytes->size()) + " Bytes statt " + std::to_string(kCaseFileSize);
    } else {
        std::memcpy(&n, bytes->data() + kCaseSlots * sizeof(TSituationCase), 4);
        if (n < 0 || n > kCaseSlots)
            fault = "nennt " + std::to_string(n) + " F\xe4lle (erlaubt sind 0 bis " + std::to_string(kCaseSlots) + ")";
    }
    if (!fault.empty()) {
        // Keeps the destructor from writing over a file that was refused. A later good load or
        // save under the same name lifts this.
        if (name == fileName_) keepFile_ = true;
        ShowMessage("Die Falldatei " + name + " " + fault + " und wird nicht geladen.");
        return false;
    }
    // Reached only after every check, so a refused file leaves the present base unchanged.
    std::memcpy(cases.data(), bytes->data(), kCaseSlots * sizeof(TSituationCase));
    count = n;
    if (name == fileName_) keepFile_ = false;
    return true;
}

bool TClusterer::SaveToFile(const std::string& name) {
    // The file has a fixed size: all slots are written, used or not, with the count behind them,
    // as LoadFromFile demands.
    std::string buf(kCaseFileSize, '\0');
    std::memcpy(buf.data(), cases.data(), kCaseSlots * sizeof(TSituationCase));
    std::memcpy(buf.data() + kCaseSlots * sizeof(TSituationCase), &count, 4);
    // a missing data folder is made, so the base is not lost at the shut-down
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !DirExists(name.substr(0, slash))) MakeDirs(name.substr(0, slash));
    if (!WriteWholeFile(name, buf)) {
        ShowMessage("Die Falldatei " + name + " kann nicht geschrieben werden; die alte Datei bleibt erhalten.");
        return false;
    }
    if (name == fileName_) keepFile_ = false;
    return true;
}

void TClusterer::BuildSituationCase(int s, TSituationCase& out) {
    const TBetView v = ReadBetView(s);
    TWinChance2 w;
    GETWKT3(s, v.inHand, v.seated, w);
    BuildCaseOn(v, w.a * 100.0, w.b * 100.0, out);
    seat(s).LastEV = out.ev;
    seat(s).WinChance = out.c0;
}

std::int16_t TClusterer::FindNearestCase(const TSituationCase& c) {
    const int s = acting();
    return FindNearestCaseFor(c, s >= 1 && s <= 8 ? PlayerStrength(s) : 2, s);
}

std::int16_t TClusterer::FindNearestCaseFor(const TSituationCase& c, int strength, int s) {
    std::int64_t best = 99999999;
    // With an empty base the loop does not run and the action in slot 0 is answered.
    int slot = 0;
    for (int i = 0; i < count; ++i) {
        const TSituationCase& stored = cases[i];
        // The factor makes a positive distance count for more: a fold at 900 beats a call at 400,
        // which weighs 1200. On a tie the earlier slot wins.
        const int weight = stored.action == kCaseFold ? 1 : stored.action == kCaseCall ? 3 : 2;
        const std::int64_t d = std::int64_t(CaseDistance(c, stored, strength)) * weight;
        if (d < best) best = d, slot = i;
    }
    RecordUsedCase(slot, s);
    return cases[slot].action;
}

void TClusterer::AddPendingCase(const TSituationCase& c) {
    if (learning && (c.seat == 1 || learnMode == 1) && pendingCount < kPendingCases) pending[pendingCount++] = c;
}

void TClusterer::RecordUsedCase(int index, int s) {
    // Slot 0 and folds are not noted, so mode 4 does not delete them.
    if (learnMode != 4 || index < 1 || index >= count || cases[index].action == kCaseFold) return;
    if (usedCount >= kUsedEntries) return;
    for (int i = 0; i < usedCount; ++i)
        if (used[i].index == index && used[i].seat == s) return;
    used[usedCount++] = {index, s};
}

void TClusterer::CommitPending(int key, bool clear) {
    // The limit counts all pending cases, also those the mode will not take. Stopping here leaves
    // the pending list as it is, even with clear set.
    if (!learning || pendingCount + count >= kCaseLearnLimit) return;
    for (int i = 0; i < pendingCount; ++i) {
        const TSituationCase& c = pending[i];
        // In mode 1 key is the seat whose cases are taken; in modes 2 and 3 it is a 0 or 1 that
        // must fit the mode, and only seat 1's cases go in.
        const bool take = (learnMode == 1 && c.seat == key) || (learnMode == 2 && c.seat == 1 && key == 0) ||
                          (learnMode == 3 && c.seat == 1 && key == 1);
        if (take && count < kCaseSlots) cases[count++] = c;
    }
    if (clear) pendingCount = 0;
}

void TClusterer::DeleteUsedCases(int s) {
    if (!learning || learnMode != 4) return;
    for (int i = 0; i < usedCount; ++i) {
        const int slot = used[i].index;
        if (used[i].seat != s || slot < 1 || slot >= count || cases[slot].action == kCaseFold) continue;
        // The last case fills the hole so the used slots stay gapless. With 50 cases and slot 10
        // deleted, case 49 moves to 10, entries for 10 become -1 and entries for 49 become 10.
        const int last = count - 1;
        cases[slot] = cases[last];
        --count;
        // the entries that named the deleted case are spent; those that named the
        // moved one follow it into the hole
        for (int j = 0; j < usedCount; ++j) {
            if (used[j].index == slot)
                used[j].index = -1;
            else if (used[j].index == last)
                used[j].index = slot;
        }
    }
}

void TClusterer::ResetHand() {
    pendingCount = 0;
    usedCount = 0;
}

void TClusterer::LearnStep() {
    learning = true;
    // as the developers wrote it: modes 1 and 3 are never reached this way
    learnMode = (learnMode + 1) % 4 + 1;
}

void TClusterer::LearnOff() {
    learning = false;
    learnMode = 0;
}

std::string TClusterer::PanelText() const {
    static const char* const kNames[] = {"", "learn.comp.win", "learn.mensch.all", "learn.mensch.win",
                                         "del.comp.loose"};
    // Learning switched on with a mode outside 1 to 4 shows plain "learn".
    std::string t = learnMode >= 1 && learnMode <= 4 ? kNames[learnMode] : (learning ? "learn" : "");
    if (deleteMode) t += ", playing";
    return t + ".in:" + std::to_string(pendingCount) + ".brain:" + std::to_string(count);
}

void CreateClusterer(const std::string& fileName, bool load) {
    auto& p = clustererSlot();
    // A second call changes nothing, even with another file name.
    if (p) return;
    p = std::make_unique<TClusterer>(fileName, load);
    Service<ClustererService>::install(p.get());
}

void FreeClusterer() {
    auto& p = clustererSlot();
    if (!p) return;
    // The service is withdrawn first; the reset then runs the destructor, which writes the case
    // file.
    if (&clusterer() == p.get()) Service<ClustererService>::install(nullptr);
    p.reset();
}

TClusterer* clustererObject() { return clustererSlot().get(); }

}  // namespace hlc
