// Card and chip textures: the face sheets cut into one picture per card, the face, back
// and plain-face textures made from them, the poker jack and queen, and the chip and coin
// pairs. Free functions on the framework application and a picture folder, so that tools
// and tests call them without the main window; Tglapp's loaders (kbladen, lkb, qjladen,
// pk_loadchips, pk_loadchips2) are these with the window's options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/texture.h"
#include "platform/checked_array.h"

namespace hlc {

class THLCApplication;

// One picture per card (suit 1..4, value 1..14 in the engine's order), rows bottom first.
extern TArray<TArray<RgbPicture, 1, 14>, 1, 4> cardCellImages;
// The cell of the main sheet: its width / 4 and height / 8.
extern float cardCellWidth, cardCellHeight;
// The size the card drawing stretches every face to.
extern std::int32_t cardRefWidth, cardRefHeight;

// workdir/data/bilder/<detail>: the card and chip pictures of a texture detail.
std::string CardPictureFolder(const std::string& workdir, int detail);

// Cuts the sheets of face style 1 (French) or 2 (English) into cardCellImages: kb<n>.jpg
// (4 x 8: column c suit 4 - c, row r value 8 - r), then the values 9..13 from kbp<n>.jpg,
// else kbp.jpg (4 x 5, row r value 13 - r), and suit 1's joker from that sheet's top-left
// cell. Every sheet is cut in the main sheet's cells. A sheet that is missing, unreadable
// or smaller than its grid goes to the texture loader's fatal handler, naming the file.
void CutCardSheets(THLCApplication& app, const std::string& folder, int faceStyle);
// Cuts the poker jack and queen of qj.jpg (row 0 queens, row 1 jacks) into the values 5
// and 4, in the main sheet's cells.
void CutPokerJackQueen(THLCApplication& app, const std::string& folder);

// Textures of the cut pictures, uploaded directly (lkb). onlyJackQueen makes only the
// values 4 and 5, into cardJQTexPoker; otherwise every face (the values 4 and 5 into
// cardJQTexStd), the plain face s0.jpg, the backs h<k>.jpg (a missing one keeps its entry)
// and hr<k>.jpg (missing: 0), and cardBackCur of backStyle. The textures it replaces are
// deleted.
void UploadCardTextures(THLCApplication& app, const std::string& folder, bool onlyJackQueen, int backStyle);

// The jack and queen faces: the poker pictures of qj.jpg, or the sheet's own.
void ChooseJackQueen(bool pokerPictures);

// The current back texture of a back style (0 outside the table).
std::int32_t BackTextureOf(int backStyle);

// Makes the chip pair (chips.jpg, chipk.jpg) or the coin pair (_echips.jpg, _echipk.jpg)
// current, loading it the first time.
void LoadChipPair(THLCApplication& app, const std::string& folder, bool cent);
// Loads both pairs that are not loaded yet as custom textures; the current pair stays.
void LoadChipPairsCustom(THLCApplication& app, const std::string& folder);

// Deletes the textures of `before` that the scene's texture table no longer holds (a
// reload replaced them); custom textures stay, the framework reloads those itself.
void ReleaseDroppedTextures(THLCApplication& app, const std::vector<std::int32_t>& before);

}  // namespace hlc
