// The environment and display settings: the parameter file of a table environment, the
// speed and pause tables, the environment textures and the chip places of a new layout.
// Tglapp's loadenv, setksize, anzactualize and ReadEnvParams (environment.cpp) apply them.
#pragma once

#include <cstdint>
#include <string>

namespace hlc {

class THLCApplication;

// The keys of param.txt in the order they are read; each is followed by two characters
// that form a decimal number.
inline constexpr const char* kEnvParamKeys[14] = {"rund=",   "reflection=", "tbreite=", "thoehe=",
                                                  "kbreite=", "bbreite=",    "bhoehe=",  "blight=",
                                                  "wbreite=", "whoehe=",     "wlight=",  "gray=",
                                                  "transparenz=", "ref_weg="};

// The value after the next occurrence of key from pos on; pos moves past the value.
// False when the key does not come again or its two characters are no number.
bool ReadParamValue(const std::string& text, std::size_t& pos, const char* key, int& value);

// Reads the fourteen values of a param.txt into envparam (rundTens and tableModel from
// "rund="), then the table scale, tableReflection (for the environment set in envparam)
// and, with GL, the clear colour. "" on success; otherwise the message naming the file
// and the key, and envparam is left as it was.
std::string ReadEnvParamsFile(const std::string& path, bool withGL);

// moveSpeed for the animation speed 1..6; another choice keeps `current`.
int MoveSpeedOf(int animSpeed, bool debug, int current);
// pauseShort and pauseLong for the display duration 1..6; another choice keeps them.
void PausesOf(int displayTime, bool debug, bool poker, std::int32_t& pauseShort, std::int32_t& pauseLong);

// While a tutorial runs: animation, display duration and dealing 2, fast-forward tempo 1.
void ApplyTutorialTempo();

// The environment textures of a folder (workdir/data/bilder/<d>/env<N>) with the loading
// screen's progress; optional files that are missing keep their textures, tischk2 takes
// tischk's. The textures it replaces are deleted.
void LoadEnvTextures(THLCApplication& app, const std::string& folder);

// A chip place's pose from its card stack's base pose, with the poses of its chip types.
void SetChipPlacePose(int place);

}  // namespace hlc
