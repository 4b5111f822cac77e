// Crafted RIFF wave files for the sound tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_image.h"
#include "platform/files.h"

namespace hlc::wavetest {

inline void put16(Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
inline void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void chunk(Bytes& b, const char* id, const Bytes& body, std::uint32_t declared = 0xFFFFFFFF) {
    b.insert(b.end(), id, id + 4);
    put32(b, declared == 0xFFFFFFFF ? std::uint32_t(body.size()) : declared);
    b.insert(b.end(), body.begin(), body.end());
}
// A format body: tag, channels, rate, average bytes per second, block align, bits, padded to size.
inline Bytes fmtBody(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits, std::size_t size = 16,
                     std::uint32_t avg = 0) {
    Bytes f;
    const unsigned align = channels * bits / 8;
    put16(f, tag);
    put16(f, channels);
    put32(f, rate);
    put32(f, avg ? avg : rate * align);
    put16(f, align);
    put16(f, bits);
    while (f.size() < size) f.push_back(0);
    return f;
}
// RIFF + WAVE around the chunks, with the RIFF length off by `lengthError`.
inline Bytes riff(const Bytes& chunks, int lengthError = 0) {
    Bytes b = {'R', 'I', 'F', 'F'};
    put32(b, std::uint32_t(chunks.size() + 4 + lengthError));
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}
// A plain PCM file of the given samples (raw bytes).
inline Bytes pcmWave(unsigned channels, std::uint32_t rate, unsigned bits, const Bytes& samples) {
    Bytes c;
    chunk(c, "fmt ", fmtBody(1, channels, rate, bits));
    chunk(c, "data", samples);
    return riff(c);
}
inline Bytes tone16(int frames, int amplitude) {
    Bytes s;
    for (int i = 0; i < frames; ++i) put16(s, std::uint16_t(std::int16_t(i % 2 ? amplitude : -amplitude)));
    return s;
}
inline bool writeFile(const std::string& path, const Bytes& b) { return WriteWholeFile(path, b); }

}  // namespace hlc::wavetest
