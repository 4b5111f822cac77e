// TTexture: a BMP, JPEG or TGA picture read into a bottom-row-first RGB or RGBA buffer,
// with the alpha rules of the program (a mask picture beside it, else the red colour key).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hlc {

class TTexture {
public:
    // Reads the file. A bad file is fatal: the fatal handler shows the message and ends
    // the program with exit code 1. Any extension but .BMP, .JPG and .TGA reads nothing.
    TTexture(int id, bool alpha, const std::string& filename);
    TTexture() = default;

    // The same reading without the fatal stop: "" on success, else the message
    // (filename + " not found", " - unrecognized format", " - read error", ...).
    std::string load(bool alpha, const std::string& filename);

    bool empty() const { return width == 0 || height == 0; }

    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;   // width x height x 3, when no alpha is wanted
    std::vector<std::uint8_t> rgba;  // width x height x 4, when alpha is wanted
};

// Called with the message of an unreadable picture; the default shows an error box with
// one "Abort" button and ends the process with exit code 1. Tests may replace it (it
// must not return; throwing is fine).
using TextureFatalHandler = std::function<void(const std::string& message)>;
void SetTextureFatalHandler(TextureFatalHandler handler);
[[noreturn]] void TextureFatal(const std::string& message);

// The mask picture that gives a picture its alpha: for a BMP the name without its last
// four characters, "a" and the extension as written; for every other kind "a.bmp".
std::string MaskFileName(const std::string& filename);

// The longest side a picture may have: beyond it no texture of the program can be made
// from it, so the readers refuse it from the header, before reading the pixels.
inline constexpr int kMaxTextureSide = 4096;

// Plain 24-bit pixels decoded from a file, rows bottom first (the readers' common form).
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The single readers, for the picture tools and the tests; "" or the message suffix
// (" - unrecognized format", " - read error").
std::string DecodeBmp(const std::vector<std::uint8_t>& file, RgbPicture& out);
std::string DecodeTga(const std::vector<std::uint8_t>& file, RgbPicture& out);
std::string DecodeJpeg(const std::vector<std::uint8_t>& file, RgbPicture& out);

// Writers for the picture tools and the tests: a 24-bit bottom-up BMP, a baseline JPEG.
std::vector<std::uint8_t> EncodeBmp(const RgbPicture& pic);
std::vector<std::uint8_t> EncodeJpeg(const RgbPicture& pic, int quality);

}  // namespace hlc
