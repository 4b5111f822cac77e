// One table scene for the scene's tests, its benchmark and the table viewer: a seeded
// eight-seat poker hand played by the real engine on the card table's service, every
// card flown, up to the river: the hole cards, five board cards, the rest of the deck,
// every seat's chips, the pot, the bank, the three buttons and eight plates with status
// lines. On an application the info panel's seat elements are made for the overlay.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace hlc {

class TTableService;

class TSceneFixture {
public:
    // Plays the hand; ready() tells whether it reached the river with nothing moving. The
    // hand is laid out for the environment settings (envparam) set before; of those only
    // the card and chip speeds change, to the self-play's.
    explicit TSceneFixture(std::uint64_t seed = 7);
    ~TSceneFixture();
    TSceneFixture(const TSceneFixture&) = delete;
    TSceneFixture& operator=(const TSceneFixture&) = delete;

    bool ready() const { return ready_; }
    // Why the hand did not reach the river.
    const std::string& problem() const { return problem_; }
    TTableService& table();
    // Every visible element of the info panel at its full opacity, every hidden one at 0,
    // as after the framework's fades.
    void settlefades();
    // The seat plates' status lines, as the last table refresh wrote them.
    std::string plate(int seat) const;

private:
    struct Impl;
    void play(std::uint64_t seed);
    void makepanel();
    void showplates();
    std::unique_ptr<Impl> impl_;
    bool ready_ = false;
    std::string problem_;
    bool ownPanel_ = false;
};

}  // namespace hlc
