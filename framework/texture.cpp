// TTexture: our own BMP and TGA readers, JPEG through libjpeg, masks and the red key.
#include "framework/texture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/byte_image.h"
#include "platform/files.h"
#include "platform/jpeg_codec.h"
#include "platform/message_box.h"

namespace hlc {
namespace {

const char* const kUnrecognized = " - unrecognized format";
const char* const kReadError = " - read error";

// The handler is created on first use, so it can be set at any time, even while other globals are
// being initialised. It stays empty until then.
TextureFatalHandler& fatalHandler() {
    static TextureFatalHandler handler;
    return handler;
}

// Changes only the ASCII letters, so the result does not depend on the locale and other bytes pass
// unchanged.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Takes the last four characters, dot included. A name ending in ".jpeg" therefore yields "JPEG",
// which load does not accept as a picture.
std::string extensionOf(const std::string& name) {
    return name.size() >= 4 ? upper(name.substr(name.size() - 4)) : std::string();
}

// Returns only a message suffix; the caller puts the filename in front. On failure data is left as
// it was.
std::string readFile(const std::string& filename, Bytes& data) {
    auto file = ReadWholeFile(SlashPath(filename));
    if (!file) return kReadError;
    data = std::move(*file);
    return "";
}

// Picture rows come top first from the JPEG decoder; the buffer wants the bottom first.
void flipRows(std::vector<std::uint8_t>& px, int width, int height) {
    const std::size_t stride = std::size_t(width) * 3;
    // The two indices meet in the middle, so an odd height leaves its centre row in place and
    // heights 0 and 1 do nothing.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(px.begin() + top * stride, px.begin() + (top + 1) * stride,
                         px.begin() + bottom * stride);
}

}  // namespace

void SetTextureFatalHandler(TextureFatalHandler handler) { fatalHandler() = std::move(handler); }

void TextureFatal(const std::string& message) {
    // A handler that throws leaves from here. One that returns falls through to the box and the
    // exit, which keeps the noreturn promise.
    if (fatalHandler()) fatalHandler()(message);
    PlainMessageBox("Abort", message);
    std::exit(1);
}

std::string MaskFileName(const std::string& filename) {
    if (filename.size() < 4) return filename + "a.bmp";
    std::string stem = filename.substr(0, filename.size() - 4);
    // The extension keeps its letter case, which matters where file names are case sensitive:
    // "panel.BMP" gives "panela.BMP", while "panel.jpg" gives "panela.bmp".
    if (extensionOf(filename) == ".BMP") return stem + "a" + filename.substr(filename.size() - 4);
    return stem + "a.bmp";
}

// BMP: file header (14 bytes), an info header of at least 40 bytes, optional palette,
// rows bottom first (a negative height means top first), each padded to 4 bytes.
std::string DecodeBmp(const Bytes& file, RgbPicture& out) {
    // Clearing first means that every refusal below leaves an empty picture, because out is filled
    // only after all checks have passed.
    out = RgbPicture{};
    ByteReader r(file);
    if (r.u8() != 'B' || r.u8() != 'M') return kUnrecognized;
    r.seek(10);
    const std::uint32_t offBits = r.u32();
    const std::uint32_t infoSize = r.u32();
    const std::int32_t w = r.i32();
    const std::int32_t hRaw = r.i32();
    r.u16();  // planes
    const std::uint16_t bpp = r.u16();
    const std::uint32_t compression = r.u32();
    r.seek(46);
    std::uint32_t colours = r.u32();
    if (!r.ok() || infoSize < 40) return kUnrecognized;
    const bool topFirst = hRaw < 0;
    const long h = topFirst ? -static_cast<long>(hRaw) : hRaw;
    if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide) return kUnrecognized;
    // Compression 3 announces channel masks. They are not read: a 32-bit pixel is taken as blue,
    // green, red and a fourth byte that is dropped.
    const bool plain = compression == 0 || (compression == 3 && bpp == 32);
    if (!plain || (bpp != 8 && bpp != 24 && bpp != 32)) return kUnrecognized;

    std::uint8_t palette[256][3] = {};
    if (bpp == 8) {
        // A count of 0 stands for the full 256 entries, and a larger one must not run past the
        // table. Entries the file does not supply stay black, so any index byte can be looked up.
        if (colours == 0 || colours > 256) colours = 256;
        // The palette starts after the info header, whose size varies, hence the seek from its
        // stated size.
        r.seek(14 + infoSize);
        for (std::uint32_t i = 0; i < colours; ++i) {
            palette[i][2] = r.u8();
            palette[i][1] = r.u8();
            palette[i][0] = r.u8();
            r.u8();
        }
        if (!r.ok()) return kReadError;
    }
    // Rounds the row up to whole 32-bit words: 5 pixels of 24 bits are 15 bytes and take 16.
    const std::size_t stride = ((std::size_t(w) * bpp + 31) / 32) * 4;
    // The offset is compared first because the unsigned subtraction would wrap if it lay beyond
    // the end. Passing this test keeps all row reads below inside the file.
    if (offBits > file.size() || file.size() - offBits < stride * std::size_t(h)) return kReadError;

    out.width = w;
    out.height = static_cast<int>(h);
    out.rgb.resize(std::size_t(w) * h * 3);
    for (long row = 0; row < h; ++row) {
        // Brings both row orders to bottom first: with h = 3 and a top-first file, row 0 comes
        // from file row 2.
        const long fileRow = topFirst ? h - 1 - row : row;
        const std::uint8_t* src = file.data() + offBits + stride * fileRow;
        std::uint8_t* dst = out.rgb.data() + std::size_t(row) * w * 3;
        for (long x = 0; x < w; ++x, dst += 3) {
            if (bpp == 8) {
                const std::uint8_t* c = palette[src[x]];
                dst[0] = c[0], dst[1] = c[1], dst[2] = c[2];
            } else {
                const std::uint8_t* p = src + x * (bpp / 8);
                dst[0] = p[2], dst[1] = p[1], dst[2] = p[0];
            }
        }
    }
    return "";
}

// TGA: uncompressed true colour only. The pixels follow the header and the image ID;
// rows run from the bottom unless bit 5 of the descriptor puts the origin at the top.
std::string DecodeTga(const Bytes& file, RgbPicture& out) {
    out = RgbPicture{};
    if (file.size() < 18) return kUnrecognized;
    ByteReader r(file);
    const std::uint8_t idLength = r.u8();
    const std::uint8_t mapType = r.u8();
    const std::uint8_t imageType = r.u8();
    r.seek(12);
    const std::uint16_t w = r.u16();
    const std::uint16_t h = r.u16();
    const std::uint8_t bpp = r.u8();
    const std::uint8_t descriptor = r.u8();
    if (mapType != 0 || imageType != 2 || (bpp != 24 && bpp != 32)) return kUnrecognized;
    if (w == 0 || h == 0 || w > kMaxTextureSide || h > kMaxTextureSide) return kUnrecognized;
    const std::size_t bytes = bpp / 8;
    const std::size_t start = 18 + std::size_t(idLength);
    const std::size_t need = std::size_t(w) * h * bytes;
    // Only too few bytes are an error; extra data after the pixels, such as a footer, is ignored.
    if (file.size() < start || file.size() - start < need) return kReadError;
    const bool topFirst = (descriptor & 0x20) != 0;
    out.width = w;
    out.height = h;
    out.rgb.resize(std::size_t(w) * h * 3);
    for (std::size_t row = 0; row < h; ++row) {
        const std::size_t fileRow = topFirst ? h - 1 - row : row;
        const std::uint8_t* src = file.data() + start + fileRow * w * bytes;
        std::uint8_t* dst = out.rgb.data() + row * w * 3;
        // The source advances by 3 or 4 bytes, so the alpha byte of a 32-bit picture is skipped.
        for (std::size_t x = 0; x < w; ++x, src += bytes, dst += 3) {
            dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
        }
    }
    return "";
}

std::string DecodeJpeg(const Bytes& file, RgbPicture& out) {
    out = RgbPicture{};
    std::string error;
    // The decoder writes straight into out, so a failure must reset it. Its own error text is
    // dropped in favour of the common suffix.
    if (!JpegDecode(file.data(), file.size(), kMaxTextureSide, out.width, out.height, out.rgb, error)) {
        out = RgbPicture{};
        return kReadError;
    }
    flipRows(out.rgb, out.width, out.height);
    return "";
}

// Expects pic.rgb to hold width x height x 3 bytes. The rows are already bottom first, so they go
// out in order under a positive height.
Bytes EncodeBmp(const RgbPicture& pic) {
    const std::size_t stride = ((std::size_t(pic.width) * 24 + 31) / 32) * 4;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(stride * pic.height);
    ByteWriter w;
    w.u8('B');
    w.u8('M');
    // 54 is the 14-byte file header plus the 40-byte info header, and thus also the offset of the
    // pixels written below.
    w.u32(54 + dataSize);
    w.u32(0);
    w.u32(54);
    w.u32(40);
    w.i32(pic.width);
    w.i32(pic.height);
    w.u16(1);
    w.u16(24);
    w.u32(0);
    w.u32(dataSize);
    w.i32(2835);
    w.i32(2835);
    w.u32(0);
    w.u32(0);
    Bytes& out = w.out();
    for (int row = 0; row < pic.height; ++row) {
        const std::uint8_t* src = pic.rgb.data() + std::size_t(row) * pic.width * 3;
        for (int x = 0; x < pic.width; ++x, src += 3) {
            out.push_back(src[2]);
            out.push_back(src[1]);
            out.push_back(src[0]);
        }
        for (std::size_t pad = std::size_t(pic.width) * 3; pad < stride; ++pad) out.push_back(0);
    }
    // out is a reference into the writer, so without the move the whole picture would be copied.
    return std::move(out);
}

Bytes EncodeJpeg(const RgbPicture& pic, int quality) {
    // The flip works in place, so it needs a copy of the caller's picture. If the encoder fails,
    // the result is empty.
    RgbPicture top = pic;
    flipRows(top.rgb, top.width, top.height);
    Bytes out;
    std::string error;
    if (!JpegEncode(top.rgb.data(), top.width, top.height, quality, out, error)) out.clear();
    return out;
}

TTexture::TTexture(int id_, bool alpha, const std::string& filename) : id(id_) {
    std::string error = load(alpha, filename);
    if (!error.empty()) TextureFatal(error);
}

std::string TTexture::load(bool alpha, const std::string& filename) {
    // A reused object must not keep its old picture: every early return below leaves empty() true.
    width = height = 0;
    rgb.clear();
    rgba.clear();
    if (!FileExists(SlashPath(filename))) return filename + " not found";

    const std::string ext = extensionOf(filename);
    // An unknown extension counts as success with an empty texture, so callers tell it apart
    // through empty(), not through the message.
    if (ext != ".BMP" && ext != ".JPG" && ext != ".TGA") return "";

    Bytes data;
    std::string error = readFile(filename, data);
    RgbPicture pic;
    if (error.empty()) {
        if (ext == ".BMP") error = DecodeBmp(data, pic);
        else if (ext == ".JPG") error = DecodeJpeg(data, pic);
        else error = DecodeTga(data, pic);
    }
    if (!error.empty()) return filename + error;

    const std::size_t n = std::size_t(pic.width) * pic.height;
    width = pic.width;
    height = pic.height;
    if (!alpha) {
        rgb = std::move(pic.rgb);
        return "";
    }

    // Alpha from the mask's blue byte, else pure red is transparent.
    std::vector<std::uint8_t> maskBlue;
    const std::string mask = MaskFileName(filename);
    // A missing mask is normal and selects the red key. A mask that exists but cannot be read
    // fails the whole load.
    if (FileExists(SlashPath(mask))) {
        Bytes maskData;
        RgbPicture maskPic;
        std::string maskError = readFile(mask, maskData);
        if (maskError.empty()) maskError = DecodeBmp(maskData, maskPic);
        if (!maskError.empty()) {
            // The size was already set from the picture, so it is taken back here; otherwise
            // empty() would be false with no pixels stored.
            width = height = 0;
            return mask + maskError;
        }
        // The loop below uses one index for both pictures, which is only valid when their sizes
        // are equal.
        if (maskPic.width != pic.width || maskPic.height != pic.height) {
            width = height = 0;
            return mask + " - size differs from " + filename;
        }
        maskBlue.resize(n);
        for (std::size_t i = 0; i < n; ++i) maskBlue[i] = maskPic.rgb[i * 3 + 2];
    }
    rgba.resize(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* s = pic.rgb.data() + i * 3;
        std::uint8_t* d = rgba.data() + i * 4;
        d[0] = s[0], d[1] = s[1], d[2] = s[2];
        // Without a mask only exact 255, 0, 0 becomes transparent. A red of 254, as JPEG
        // compression may leave, stays opaque.
        if (!maskBlue.empty()) d[3] = maskBlue[i];
        else d[3] = (s[0] == 255 && s[1] == 0 && s[2] == 0) ? 0 : 255;
    }
    return "";
}

}  // namespace hlc
