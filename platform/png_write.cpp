// PNG with stored (uncompressed) deflate blocks: no compression library needed.
#include "platform/png_write.h"

#include <algorithm>

#include "platform/files.h"

namespace hlc {

namespace {
// Builds a whole PNG in memory and writes it in one go. Pixel rows are copied behind filter bytes,
// wrapped as a zlib stream of stored blocks with its Adler-32 sum, and then packed into chunks
// that each carry a CRC.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

void be32(Bytes& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    be32(out, std::uint32_t(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers type and data but not the length. crc32 returns its running value, so the
    // final inversion happens here.
    be32(out, crc32(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}
}  // namespace

bool WritePng(const std::string& path, int width, int height, int channels, const std::vector<std::uint8_t>& px) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return false;
    std::size_t stride = std::size_t(width) * std::size_t(channels);
    // A longer buffer is accepted and its surplus ignored.
    if (px.size() < stride * std::size_t(height)) return false;

    Bytes raw;  // filter byte 0 before every row
    raw.reserve((stride + 1) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), px.begin() + std::ptrdiff_t(stride * std::size_t(y)),
                   px.begin() + std::ptrdiff_t(stride * std::size_t(y + 1)));
    }
    Bytes z{0x78, 0x01};
    // Adler-32 runs over the unpacked bytes, filter bytes included, not over the stored blocks.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : raw) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    for (std::size_t off = 0; off < raw.size() || off == 0;) {
        // A stored block's length has 16 bits: 70000 bytes become blocks of 65535 and 4465, and
        // only the second carries the last-block flag.
        std::size_t n = std::min<std::size_t>(65535, raw.size() - off);
        bool last = off + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(std::uint8_t(n));
        z.push_back(std::uint8_t(n >> 8));
        // The format wants the length repeated as its complement, low byte first like the length
        // itself.
        z.push_back(std::uint8_t(~n));
        z.push_back(std::uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(off), raw.begin() + std::ptrdiff_t(off + n));
        off += n;
        if (last) break;
    }
    be32(z, (b << 16) | a);

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    be32(ihdr, std::uint32_t(width));
    be32(ihdr, std::uint32_t(height));
    // Eight bits per channel; colour type 6 is RGBA and 2 is RGB.
    ihdr.insert(ihdr.end(), {8, std::uint8_t(channels == 4 ? 6 : 2), 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return WriteWholeFile(path, out);
}

}  // namespace hlc
