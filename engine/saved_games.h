// Saved games: "<path>.<ext>" (the game image and the chip counts) and the companion
// "<path>._<ext>" (the info panel's raw dialog record), saving, checking and loading.
//
// Game file, 172,768 bytes, no header:
//   0        172,608  cg from GameKind to the end of gs (Highscores never)
//   172,608  160      chip counts of the ten places
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/chips.h"
#include "engine/game_state.h"
#include "engine/service_slot.h"

namespace hlc {

constexpr std::size_t kSavedGameSize = 172768;
constexpr std::size_t kPanelRecordSize = 36184;
constexpr std::size_t kMeldStateBytes = 18824;
// Longest name a saved game may have.
constexpr std::size_t kMaxSaveName = 100;

#pragma pack(push, 1)
struct TSavedGameFile {
    std::uint8_t image[kGameImageSize];
    TChipCounts chips;
};
#pragma pack(pop)
static_assert(sizeof(TSavedGameFile) == kSavedGameSize);
static_assert(offsetof(TSavedGameFile, chips) == 172608);

// The meld container of the other card games: its state block is copied whole into
// MeldState before saving and back after loading. Offline it holds the bytes only.
class MeldContainerService {
public:
    virtual ~MeldContainerService() = default;
    // Rebuilds the card index after a load with MeldGrid set.
    virtual void IndexCards() {}
    std::array<std::uint8_t, kMeldStateBytes> state{};
};
inline MeldContainerService& meldcontainer() { return Service<MeldContainerService>::get(); }

// The info panel's raw dialog record. Offline it is a record of zeros kept in memory.
class PanelRecordService {
public:
    virtual ~PanelRecordService() = default;
    // Writes the record to the file; "" or what went wrong.
    virtual std::string save(const std::string& file);
    // Reads and checks the record and replaces the panel only when all of it is sound;
    // "" or what went wrong (the panel is then unchanged).
    virtual std::string load(const std::string& file);

    Bytes offlineRecord = Bytes(kPanelRecordSize, 0);
};
inline PanelRecordService& panelrecord() { return Service<PanelRecordService>::get(); }

// "" when the name the user typed is a plain file name, else the reason (German).
std::string CheckSaveName(std::string_view name);
// workdir + "/save/" + name, after the name check; "" when the name is refused.
std::string SaveGamePath(std::string_view name, const std::string& workdir);

// Why the game image (GameKind .. end of gs) with its chip counts must not be loaded;
// "" when every count, index and length in it is in range.
std::string CheckSavedGame(const TCG& rec, const TChipCounts& chips);

// Saves the game of rec (which is cg) to path + "." + ext and path + "._" + ext; path has
// no extension, name is what the overwrite question shows. Both files are written to
// temporary files and renamed over the old ones only when both were written. True when
// the game was saved; false when the user declined to overwrite or the save failed (the
// failure is shown unless quiet, and kept in SavedGameError()).
bool SaveGame(TCG& rec, const std::string& path, const std::string& name, bool quiet);
// Loads the game into rec (which is cg): the files are read and checked into a scratch
// copy first, and nothing changes unless all of it is sound. A finished game shows its
// result again without counting a hand. False (with the reason shown) on any failure.
bool LoadGame(TCG& rec, const std::string& path);
// The reason of the last failed SaveGame or LoadGame.
const std::string& SavedGameError();

}  // namespace hlc
