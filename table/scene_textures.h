// The texture table the scene reads: the environment textures, the card and chip
// textures, the plates' eye and the title background. All 0 until the shell's loaders
// fill them; 0 draws untextured.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/checked_array.h"

namespace hlc {

// Environment textures of the chosen environment folder.
extern std::int32_t texWand, texWandlm;      // wall and its light map
extern std::int32_t texBoden, texBodenlm;    // floor and its light map
extern std::int32_t texOut;                  // the backdrop behind the windows
extern std::int32_t texTisch, texTischlm;    // table top (or rim) and its light map
extern std::int32_t texTisch2, texTisch3;    // felt of models 3 to 5, rail of models 3 to 7
extern std::int32_t texTischk, texTischk2;   // edge band of models 0 and 1, window frames

// Title background and the seat plates' out sign.
extern std::int32_t texBack;
extern std::int32_t texEye;

// Card textures: faces per suit 1..4 and value 1..14, the poker jack and queen, the backs.
extern TArray<TArray<std::int32_t, 1, 14>, 1, 4> cardFaceTex;
extern TArray<TArray<std::int32_t, 4, 5>, 1, 4> cardJQTexStd;
extern TArray<TArray<std::int32_t, 4, 5>, 1, 4> cardJQTexPoker;
extern bool pokerJQReady;
extern TArray<std::int16_t, 0, 9> cardBackTex;
extern TArray<std::int16_t, 1, 9> cardBackTexR;
extern std::int32_t cardBackCur;
extern std::int32_t texS0;

// Chip and coin textures.
extern std::int32_t texChips, texChipk;
extern std::int32_t texChipsCent, texChipkCent;
extern std::int32_t texChipsCur, texChipkCur;
extern std::int32_t texChips2, texChipk2;
extern bool chipsLoaded, centLoaded;

// Sets every id of the table to 0 (after the textures were released).
void clearSceneTextures();
// Every id the table holds (zeros and repeats included), for the release of the textures
// that a reload replaced.
std::vector<std::int32_t> SceneTextureIds();

}  // namespace hlc
