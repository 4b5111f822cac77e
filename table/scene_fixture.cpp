// The scene fixture: a self-played eight-seat hand on the card table's service, stopped
// when the river card has landed, and the info panel's seat elements for the overlay.
#include "table/scene_fixture.h"

#include "engine/card_stacks.h"
#include "engine/chip_animation.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/poker_table.h"
#include "engine/selfplay_table.h"
#include "engine/services_ai.h"
#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "table/card_flight.h"
#include "table/table_service.h"

namespace hlc {

namespace {

constexpr int kSeats = 8;
constexpr int kFrameLimit = 20000;
constexpr int kFps = 60;
constexpr const char* kNames[kSeats] = {"Du", "Anna", "Bernd", "Clara", "Dieter", "Eva", "Frank", "Greta"};

// Everybody stays in: seat 3 raises once before the flop, the others call or check.
struct StayingPlayer : ComputerPlayerService {
    void ComputerPlayerTurn() override {
        const TGameStateData& g = cg->gs;
        const int s = g.akspi;
        const TSitz& z = g.sitz[s];
        const int owed = g.bet.poteinsatz - z.SetSum;
        int code = owed > 0 ? kCodeCall : kCodeCheck;
        int amount = 0;
        if (s == 3 && !raised && z.MayRaise) {
            code = kCodeRaise;
            amount = g.bet.rminimum * 2;
            raised = true;
        }
        if (code == kCodeCall && !z.MayCall) code = kCodeAllIn;
        PlayerInput(kInputMenu, amount, code, nullptr, 0, false);
    }
    bool raised = false;
};

}  // namespace

struct TSceneFixture::Impl {
    TTableService table;
    std::unique_ptr<TSelfPlayTable> play;
    StayingPlayer player;
    std::unique_ptr<ScopedService<ComputerPlayerService>> playerSlot;
};

TSceneFixture::TSceneFixture(std::uint64_t seed) : impl_(std::make_unique<Impl>()) {
    play(seed);
    if (glapp && diIPanel == 0) makepanel();
    if (ready_) showplates();
}

TSceneFixture::~TSceneFixture() {
    if (ownPanel_) {
        if (glapp) glapp->VsbDialog(diIPanel, 0);
        diIPanel = 0;
        for (int i = 0; i <= 26; ++i) elSeatFade[i] = 0;
        for (int s = 0; s <= 10; ++s) elSeatPlate[s] = elSeatAvatar[s] = elSeatBubble[s] = 0;
    }
    impl_->playerSlot.reset();
    impl_->play.reset();
    spielstatus = 0;
}

TTableService& TSceneFixture::table() { return impl_->table; }

void TSceneFixture::play(std::uint64_t seed) {
    // the flights step by the frame rate: the application's, or the headless one
    const double fpsBefore = glapp ? glapp->info.fps : tablefps();
    if (glapp)
        glapp->info.fps = kFps;
    else
        setheadlessfps(kFps);
    // the hand is laid out for the environment set now, at the self-play's speeds
    const TEnvParam envBefore = envparam;
    TSelfPlayConfig config;
    config.seats = kSeats;
    config.seed = seed;
    config.table = &impl_->table;
    config.frameMs = 1000 / kFps;
    config.moveSpeed = 44;
    impl_->play = std::make_unique<TSelfPlayTable>(config);
    TEnvParam played = envBefore;
    played.moveSpeed = envparam.moveSpeed;
    played.animSpeed = envparam.animSpeed;
    envparam = played;
    impl_->playerSlot = std::make_unique<ScopedService<ComputerPlayerService>>(impl_->player);
    TSelfPlayTable& p = *impl_->play;
    p.startHand();
    cg->gs.rules.German = 1;  // the table's texts in German
    for (int s = 1; s <= kSeats; ++s) cg->gs.PlayerNames[s] = kNames[s - 1];
    for (int f = 0; f < kFrameLimit && !ready_; ++f) {
        p.frame();
        if (p.stats().messages > 0) break;
        ready_ = spieler[kBoardStack].count == 5 && !impl_->table.movesPending() && animhandler.activeFlights == 0;
    }
    if (!ready_)
        problem_ = p.stats().firstProblem.empty() ? "the hand did not reach the river" : p.stats().firstProblem;
    // the hand stays as it is: no further game tick, a running game on the table
    spielstatus = 1;
    if (glapp)
        glapp->info.fps = fpsBefore;
    else
        setheadlessfps(fpsBefore);
}

void TSceneFixture::makepanel() {
    THLCApplication& app = *glapp;
    // as the game's: no width, so the framework draws none of its elements, shown so that
    // their fades run
    diIPanel = app.CreateCustomDialog(0, 0, 0, 600, 0, "#ipanel", 0, 0, "", 1.0);
    app.SetCreateIn(diIPanel);
    // the game's kinds: plates and bubbles text elements, portraits labels, the fade
    // carriers style-9 buttons
    for (int s = 1; s <= kSeats; ++s) {
        elSeatPlate[s] = app.CreateCustomObject(ekText, 20, 20, "", 10, 10, 0, 1);
        elSeatBubble[s] = app.CreateCustomObject(ekText, 20, 20, "", 10, 10, 0, 1);
        elSeatAvatar[s] = app.CreateCustomObject(ekLabel, 20, 20, "", 10, 10, 0, 1);
    }
    for (int i = 11; i <= 26; ++i) {
        elSeatFade[i] = app.CreateCustomObject(ekButton, 20 + 20 * i, 20, "_", 10, 10, 0.02, 1);
        app.elem(diIPanel, elSeatFade[i]).style = 9;
    }
    for (int e = 1; e <= app.dlg(diIPanel).count; ++e) app.elem(diIPanel, e).visible = 0;
    app.VsbDialog(diIPanel, 1);
    ownPanel_ = true;
    settlefades();
}

void TSceneFixture::showplates() {
    if (!glapp || diIPanel == 0) return;
    for (int s = 1; s <= kSeats; ++s) {
        const int el = elSeatPlate[s];
        if (el == 0) continue;
        const std::string line = plate(s);
        glapp->SetCaption(diIPanel, el, line);
        glapp->elem(diIPanel, el).visible = line.empty() ? 0 : 1;
    }
    settlefades();
}

std::string TSceneFixture::plate(int seat) const {
    return std::string(cg->gs.sitz[seat].StatusLine.view());
}

void TSceneFixture::settlefades() {
    if (!glapp || diIPanel == 0) return;
    THLCDialog& d = glapp->dlg(diIPanel);
    for (int e = 1; e <= d.count; ++e) {
        THLCElement& el = d.el(e);
        el.fade.previous = el.fade.target = el.visible;
        el.fade.phase = 0;
        el.fade.alpha = el.visible ? 1.0f : 0.0f;
    }
}

}  // namespace hlc
