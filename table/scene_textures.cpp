// The texture table of the scene.
#include "table/scene_textures.h"

namespace hlc {

// Holds the scene's texture ids as plain globals that loaders fill and drawing routines read, with
// 0 for an empty entry. SceneTextureIds gathers them for release and clearSceneTextures resets
// them, so a new id variable has to be added to both.
std::int32_t texWand = 0, texWandlm = 0;
std::int32_t texBoden = 0, texBodenlm = 0;
std::int32_t texOut = 0;
std::int32_t texTisch = 0, texTischlm = 0;
std::int32_t texTisch2 = 0, texTisch3 = 0;
std::int32_t texTischk = 0, texTischk2 = 0;
std::int32_t texBack = 0;
std::int32_t texEye = 0;

TArray<TArray<std::int32_t, 1, 14>, 1, 4> cardFaceTex{};
TArray<TArray<std::int32_t, 4, 5>, 1, 4> cardJQTexStd{};
TArray<TArray<std::int32_t, 4, 5>, 1, 4> cardJQTexPoker{};
bool pokerJQReady = false;
// The two back tables differ in range: this one starts at index 0, cardBackTexR at 1.
TArray<std::int16_t, 0, 9> cardBackTex{};
TArray<std::int16_t, 1, 9> cardBackTexR{};
std::int32_t cardBackCur = 0;
std::int32_t texS0 = 0;

std::int32_t texChips = 0, texChipk = 0;
std::int32_t texChipsCent = 0, texChipkCent = 0;
std::int32_t texChipsCur = 0, texChipkCur = 0;
std::int32_t texChips2 = 0, texChipk2 = 0;
bool chipsLoaded = false, centLoaded = false;

// Only the table is zeroed and no GL texture is deleted, so ids still to be released must be
// collected beforehand. The loaded flags drop too, so they never claim textures whose ids are
// gone.
void clearSceneTextures() {
    texWand = texWandlm = texBoden = texBodenlm = texOut = 0;
    texTisch = texTischlm = texTisch2 = texTisch3 = texTischk = texTischk2 = 0;
    texBack = texEye = 0;
    cardFaceTex = {};
    cardJQTexStd = {};
    cardJQTexPoker = {};
    pokerJQReady = false;
    cardBackTex = {};
    cardBackTexR = {};
    cardBackCur = texS0 = 0;
    texChips = texChipk = texChipsCent = texChipkCent = texChipsCur = texChipkCur = 0;
    texChips2 = texChipk2 = 0;
    chipsLoaded = centLoaded = false;
}

// The list has a fixed length of 114: 23 single ids, 56 faces, 16 jacks and queens, and 19 backs.
std::vector<std::int32_t> SceneTextureIds() {
    std::vector<std::int32_t> ids = {texWand,   texWandlm, texBoden,  texBodenlm,   texOut,      texTisch,
                                     texTischlm, texTisch2, texTisch3, texTischk,    texTischk2,  texBack,
                                     texEye,    cardBackCur, texS0,   texChips,     texChipk,    texChipsCent,
                                     texChipkCent, texChipsCur, texChipkCur, texChips2, texChipk2};
    for (int s = 1; s <= 4; ++s) {
        for (int v = 1; v <= 14; ++v) ids.push_back(cardFaceTex[s][v]);
        for (int v = 4; v <= 5; ++v) {
            ids.push_back(cardJQTexStd[s][v]);
            ids.push_back(cardJQTexPoker[s][v]);
        }
    }
    for (int k = 0; k <= 9; ++k) ids.push_back(cardBackTex[k]);
    for (int k = 1; k <= 9; ++k) ids.push_back(cardBackTexR[k]);
    return ids;
}

}  // namespace hlc
