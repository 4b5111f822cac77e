// Cutting the card sheets, the card, back and chip textures, and the release of the
// textures a reload replaces.
#include "app/card_textures.h"

#include <algorithm>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "engine/action_texts.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "platform/files.h"
#include "platform/rounding.h"
#include "platform/ticks.h"
#include "table/scene_textures.h"

namespace hlc {

// Turns picture sheets into textures in two stages: sheets are cut into cardCellImages in memory,
// then those pictures are uploaded and their ids written to the scene's tables. The main sheet
// must be cut first, because it sets the cell size that the later cuts use, the poker jack and
// queen included. An upload notes the ids in use before it starts and deletes the dropped ones at
// its end. Jack and queen ids are kept in two sets, so switching between them only copies ids.
// Chips take a separate path, guarded by one loaded flag per pair.
TArray<TArray<RgbPicture, 1, 14>, 1, 4> cardCellImages;
// Zero until CutCardSheets has run, and cutCell refuses a cell that rounds to zero. Kept as
// fractions so that a cell's position is rounded once, from the exact product.
float cardCellWidth = 0, cardCellHeight = 0;
std::int32_t cardRefWidth = 0, cardRefHeight = 0;

namespace {

// A sheet read whole; a file that cannot be read is fatal with the reader's message.
TTexture readSheet(const std::string& path) {
    TTexture sheet;
    const std::string error = sheet.load(false, path);
    if (!error.empty()) TextureFatal(error);
    if (sheet.empty()) TextureFatal(path + " - unrecognized format");
    return sheet;
}

// The cell whose top-left corner lies at (x, y), counted from the sheet's top, as a
// picture of its own (rows bottom first like the sheet's).
RgbPicture cutCell(const TTexture& sheet, const std::string& path, int cols, int rows, int x, int y) {
    const int w = RoundInt(cardCellWidth), h = RoundInt(cardCellHeight);
    // The copy below has no bounds check of its own, so the cell must lie wholly inside the sheet.
    // cols and rows serve only the message.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > sheet.width || y + h > sheet.height)
        TextureFatal(path + " - " + std::to_string(sheet.width) + " x " + std::to_string(sheet.height) +
                     " pixels are too small for its grid of " + std::to_string(cols) + " x " + std::to_string(rows) +
                     " cells of " + std::to_string(w) + " x " + std::to_string(h));
    RgbPicture cell;
    cell.width = w;
    cell.height = h;
    cell.rgb.resize(std::size_t(w) * h * 3);
    const std::size_t stride = std::size_t(sheet.width) * 3, row = std::size_t(w) * 3;
    // the cell's bottom row is sheet row y + h - 1 from the top
    const int bottom = sheet.height - y - h;
    // Sheet and cell both store the bottom row first, so rows copy in ascending order without a
    // flip. In a sheet 800 high with cells of 100, the cell at y = 0 takes the stored rows 700 to
    // 799.
    for (int j = 0; j < h; ++j)
        std::copy_n(sheet.rgb.begin() + std::ptrdiff_t(stride * std::size_t(bottom + j) + std::size_t(x) * 3), row,
                    cell.rgb.begin() + std::ptrdiff_t(row * std::size_t(j)));
    return cell;
}

bool isCustomName(std::int32_t id) {
    return id > THLCApplication::kCustomBase && id <= THLCApplication::kCustomBase + THLCApplication::kCustomReserve;
}

// The loading screen at pos; a position it already shows is not drawn again.
void progress(THLCApplication& app, int pos, bool redraw) {
    if (pos != app.loadpos) app.SetPos(pos, redraw);
}

int upload(THLCApplication& app, const RgbPicture& pic) {
    return app.ltexUpload(pic.width, pic.height, pic.rgb.empty() ? nullptr : pic.rgb.data(), 0);
}

}  // namespace

std::string CardPictureFolder(const std::string& workdir, int detail) {
    return ProgramPath(workdir, "data/bilder/" + std::to_string(detail));
}

void CutCardSheets(THLCApplication& app, const std::string& folder, int faceStyle) {
    // Styles 0 and 1 both read kb0.jpg; style 2 reads kb1.jpg.
    const std::string n = std::to_string(std::max(faceStyle, 1) - 1);
    app.SetiCaption("Kartentexturen vorbereiten..");
    progress(app, 22, true);
    std::string path = folder + "/kb" + n + ".jpg";
    TTexture sheet = readSheet(path);
    progress(app, 25, true);
    progress(app, 30, true);
    cardCellWidth = float(sheet.width) / 4;
    cardCellHeight = float(sheet.height) / 8;
    cardRefWidth = 178;
    cardRefHeight = 290;
    // Pass 1 cuts the values 1 to 8 of the four suits, pass 2 the values 9 to 13, pass 3 the
    // joker. With the value range outermost, the main sheet is finished before `sheet` is
    // overwritten by the second one.
    for (int p = 1; p <= 3; ++p) {
        for (int s = 1; s <= 4; ++s) {
            if (p == 3 && s > 1) break;  // only suit 1's joker is cut
            progress(app, 30 + 5 * p + s, true);
            const int first = p == 1 ? 1 : p == 2 ? 9 : 14, last = p == 1 ? 8 : p == 2 ? 13 : 14;
            for (int v = first; v <= last; ++v) {
                // The first cell of pass 2 is the one moment to change sheets; the joker pass goes
                // on with the sheet loaded here.
                if (v == 9 && s == 1) {
                    const std::string own = folder + "/kbp" + n + ".jpg";
                    path = FileExists(own) ? own : folder + "/kbp.jpg";
                    sheet = readSheet(path);
                }
                int x = 0, y = 0;
                // Value 14 keeps x = y = 0, which is also the cell of suit 4, value 13.
                if (v <= 13) {
                    // Rounding the product keeps the last column inside the sheet. At a width of
                    // 715 the cell is 178.75, cut 179 wide; column 3 starts at 536 and ends at
                    // 715, while 3 * 179 = 537 would run one pixel over.
                    x = RoundInt((4 - s) * cardCellWidth);
                    y = RoundInt((v <= 8 ? 8 - v : 13 - v) * cardCellHeight);
                }
                cardCellImages[s][v] = cutCell(sheet, path, 4, v <= 8 ? 8 : 5, x, y);
            }
        }
    }
}

// Overwrites the main sheet's jacks and queens in cardCellImages. A full upload after this needs
// CutCardSheets again first, or the poker pictures would land in cardJQTexStd.
void CutPokerJackQueen(THLCApplication& app, const std::string& folder) {
    app.SetiCaption("Kartentexturen vorbereiten..");
    const std::string path = folder + "/qj.jpg";
    const TTexture sheet = readSheet(path);
    cardRefWidth = 178;
    cardRefHeight = 290;
    for (int s = 1; s <= 4; ++s)
        for (int v = 4; v <= 5; ++v)
            cardCellImages[s][v] = cutCell(sheet, path, 4, 2, RoundInt((4 - s) * cardCellWidth),
                                           RoundInt((5 - v) * cardCellHeight));
}

void UploadCardTextures(THLCApplication& app, const std::string& folder, bool onlyJackQueen, int backStyle) {
    // Has to be taken before the loops overwrite the entries, since the old ids are needed for the
    // release at the end.
    const std::vector<std::int32_t> before = SceneTextureIds();
    if (!onlyJackQueen) app.SetiCaption("Kartentexturen laden..");
    for (int s = 1; s <= 4; ++s) {
        if (onlyJackQueen)
            progress(app, 20 * s, spielstatus != 2);
        else
            progress(app, 50 + 5 * s, true);
        for (int v = onlyJackQueen ? 4 : 1; v <= (onlyJackQueen ? 5 : 14); ++v) {
            // Suit 1 comes first in the outer loop, so its joker texture exists when suits 2 to 4
            // take over the same id.
            if (v == 14 && s > 1) {
                cardFaceTex[s][14] = cardFaceTex[1][14];
                continue;
            }
            if (!onlyJackQueen) progress(app, 50 + 5 * s + RoundInt(v / 3.0), true);
            const int id = upload(app, cardCellImages[s][v]);
            cardFaceTex[s][v] = id;
            if (v == 4 || v == 5) (onlyJackQueen ? cardJQTexPoker : cardJQTexStd)[s][v] = id;
        }
    }
    if (!onlyJackQueen) {
        texS0 = app.ltexLoad(folder + "/s0.jpg", 0, false);
        for (int k = 0; k <= 8; ++k) {
            const std::string back = folder + "/h" + std::to_string(k) + ".jpg";
            // h0.jpg fills entry 1 and h8.jpg entry 9; entry 0 is not written here.
            if (FileExists(back)) cardBackTex[k + 1] = static_cast<std::int16_t>(app.ltexLoad(back, 0, false));
            const std::string mirror = folder + "/hr" + std::to_string(k) + ".jpg";
            cardBackTexR[k + 1] = static_cast<std::int16_t>(FileExists(mirror) ? app.ltexLoad(mirror, 0, false) : 0);
        }
        // Follows the loop because BackTextureOf reads the entries just loaded.
        cardBackCur = BackTextureOf(backStyle);
    }
    ReleaseDroppedTextures(app, before);
}

// Uploads nothing, so the poker set must have been made by an onlyJackQueen upload before it is
// chosen.
void ChooseJackQueen(bool pokerPictures) {
    for (int s = 1; s <= 4; ++s)
        for (int v = 4; v <= 5; ++v) cardFaceTex[s][v] = pokerPictures ? cardJQTexPoker[s][v] : cardJQTexStd[s][v];
}

std::int32_t BackTextureOf(int backStyle) {
    return backStyle >= 0 && backStyle <= 9 ? cardBackTex[backStyle] : 0;
}

void LoadChipPair(THLCApplication& app, const std::string& folder, bool cent) {
    if (cent) {
        // LoadChipPairsCustom sets the same flag; once it has run, this function only switches the
        // current pair.
        if (!centLoaded) {
            texChipsCent = app.ltexLoad(folder + "/_echips.jpg", 0, false);
            texChipkCent = app.ltexLoad(folder + "/_echipk.jpg", 0, false);
            centLoaded = true;
        }
        texChipsCur = texChipsCent;
        texChipkCur = texChipkCent;
    } else {
        if (!chipsLoaded) {
            texChips = app.ltexLoad(folder + "/chips.jpg", 0, false);
            texChipk = app.ltexLoad(folder + "/chipk.jpg", 0, false);
            chipsLoaded = true;
        }
        texChipsCur = texChips;
        texChipkCur = texChipk;
    }
}

void LoadChipPairsCustom(THLCApplication& app, const std::string& folder) {
    if (!centLoaded) {
        texChipsCent = app.ctexLoad(folder + "/_echips.jpg", -1);
        texChipkCent = app.ctexLoad(folder + "/_echipk.jpg", -1);
        centLoaded = true;
    }
    if (!chipsLoaded) {
        texChips = app.ctexLoad(folder + "/chips.jpg", -1);
        texChipk = app.ctexLoad(folder + "/chipk.jpg", -1);
        chipsLoaded = true;
    }
}

void ReleaseDroppedTextures(THLCApplication& app, const std::vector<std::int32_t>& before) {
    std::vector<std::int32_t> now = SceneTextureIds();
    std::sort(now.begin(), now.end());
    std::vector<std::int32_t> gone = before;
    std::sort(gone.begin(), gone.end());
    // An id listed several times must be deleted only once.
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    for (std::int32_t id : gone)
        if (id > 0 && !isCustomName(id) && !std::binary_search(now.begin(), now.end(), id)) app.deleteTexture(id);
}

// ---- Tglapp's loaders

namespace {

// face style 0 counts as 1, and the display dialog shows it
void fixFaceStyle(Tglapp& app) {
    if (envparam.faceStyle == 0) {
        envparam.faceStyle = 1;
        panel::setChoice(diAnzeige, elAnzKartenbild, 1);
    }
    app.envbild = envparam.faceStyle;
}

}  // namespace

void Tglapp::kbladen() {
    fixFaceStyle(*this);
    CutCardSheets(*this, pictureFolder(), envparam.faceStyle);
}

void Tglapp::lkb(bool onlyJackQueen) { UploadCardTextures(*this, pictureFolder(), onlyJackQueen, envparam.backStyle); }

void Tglapp::qjladen() {
    if (!cg) return;
    const bool poker = isPoker(), english = !UseGerman();
    if (poker && !pokerJQReady && english) {
        fixFaceStyle(*this);
        CutPokerJackQueen(*this, pictureFolder());
        pokerJQReady = true;
        lkb(true);
        block_fps = GetTickCount();
    }
    // Decided on each call, not just after loading, so leaving poker or changing to German brings
    // back the sheet's own pictures. Face style 2 keeps its own even in English poker.
    ChooseJackQueen(poker && english && envparam.faceStyle != 2);
}

void Tglapp::pk_loadchips() {
    if (cg) LoadChipPair(*this, pictureFolder(), IsCentMode());
}

void Tglapp::pk_loadchips2() { LoadChipPairsCustom(*this, pictureFolder()); }

}  // namespace hlc
