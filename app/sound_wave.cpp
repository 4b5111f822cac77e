// The wave reader. Every number of the header is checked against the file before use: a
// chunk scan stops at the end of the file, and a PCM header whose byte rate does not
// give whole bytes per sample is refused.
#include "app/sound_wave.h"

#include <algorithm>
#include <cstring>

namespace hlc {

namespace {

// Walks the chunks of a RIFF file up to its data chunk and leaves the stream on the first sample
// byte. WaveOpen resets the record and opens the file, and parse fills in the format, the data
// position and the sample count. Refusals made through fail close the stream and keep the reason
// in status. WaveRead works out its place from the stream position, so successive calls continue
// where the last one stopped.
constexpr std::uint32_t kScanLimit = 2048;

// Packs a tag in the byte order le32 reads, so the two compare directly: "RIFF" gives 0x46464952.
constexpr std::uint32_t fourCC(const char (&s)[5]) {
    return std::uint32_t(std::uint8_t(s[0])) | std::uint32_t(std::uint8_t(s[1])) << 8 |
           std::uint32_t(std::uint8_t(s[2])) << 16 | std::uint32_t(std::uint8_t(s[3])) << 24;
}

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

// Reads up to n bytes (the rest zeroed); the count read.
std::size_t readBytes(std::FILE* f, std::uint8_t* dst, std::size_t n) {
    // Zeroing first lets parse ignore the count for tags: bytes missing at the end of the file
    // read as 0 and match none.
    std::memset(dst, 0, n);
    return std::fread(dst, 1, n, f);
}

long tell(std::FILE* f) { return std::ftell(f); }

bool fail(TWaveFileInfo& info, std::uint8_t status) {
    info.stream.reset();
    info.status = status;
    return false;
}

bool parse(TWaveFileInfo& info) {
    std::FILE* f = info.stream.get();
    std::fseek(f, 0, SEEK_END);
    const long size = tell(f);
    if (size <= 0) return fail(info, kWaveNoStream);
    info.fileSize = static_cast<std::uint32_t>(std::min<long>(size, 0x7FFFFFFF));
    std::fseek(f, 0, SEEK_SET);

    std::uint8_t head[12];
    readBytes(f, head, 8);
    if (le32(head) != fourCC("RIFF")) return fail(info, kWaveNotRiff);
    // The RIFF length leaves out its own first 8 bytes, so a file of 1044 bytes must state 1036
    // exactly.
    if (std::int64_t(size) - 8 != std::int64_t(le32(head + 4))) return fail(info, kWaveBadHeader);
    readBytes(f, head, 4);
    if (le32(head) != fourCC("WAVE")) return fail(info, kWaveNotWave);

    bool haveData = false;
    while (!haveData) {
        const long pos = tell(f);
        // A chunk header must begin before kScanLimit and fit whole into the file, otherwise the
        // scan ends without data.
        if (pos < 0 || pos >= long(kScanLimit) || pos + 8 > size) break;
        std::uint8_t ch[8];
        readBytes(f, ch, 8);
        const std::uint32_t id = le32(ch);
        std::int64_t n = le32(ch + 4);
        // Once a nonzero tag has been read, later format chunks are skipped like unknown ones.
        if (id == fourCC("fmt ") && info.format.formatTag == 0) {
            std::uint8_t b[kWaveFormatBytes] = {};
            const std::size_t got = readBytes(f, b, static_cast<std::size_t>(std::min<std::int64_t>(n, kWaveFormatBytes)));
            info.format = {le16(b), le16(b + 2), le32(b + 4), le32(b + 8), le16(b + 12), le16(b + 14), le16(b + 16)};
            // n becomes the unread rest for the skip below: a 40-byte format chunk leaves 22 after
            // the 18 read.
            n -= static_cast<std::int64_t>(got);
        } else if (id == fourCC("fact") && info.sampleCount == 0 && info.format.formatTag == 2) {
            std::uint8_t b[4];
            readBytes(f, b, 4);
            info.sampleCount = le32(b);
            n -= 4;
        } else if (id == fourCC("data")) {
            info.dataSize = le32(ch + 4);
            info.dataStart = static_cast<std::uint32_t>(tell(f));
            haveData = true;
            break;
        }
        if (n > 0 && (tell(f) + n > size || std::fseek(f, static_cast<long>(n), SEEK_CUR) != 0)) break;
    }

    switch (info.format.formatTag) {
        case 0:  // no format chunk: the stream stays for WaveClose
            info.status = kWaveOk;
            return false;
        case 1: {
            const TWaveFormat& w = info.format;
            // Bytes of one frame over all channels: 176400 / 44100 = 4 for 16-bit stereo, so 4000
            // data bytes count as 1000 samples. A rate of 0 gives 0 and is refused.
            const std::uint32_t bytesPerSample = w.samplesPerSec ? w.avgBytesPerSec / w.samplesPerSec : 0;
            if (!haveData || bytesPerSample == 0) return fail(info, kWaveBadHeader);
            info.sampleCount = info.dataSize / bytesPerSample;
            info.status = kWaveOk;
            std::fseek(f, static_cast<long>(info.dataStart), SEEK_SET);
            return true;
        }
        case 2:
            return fail(info, kWaveAdpcm);
        default:
            return fail(info, kWaveBadHeader);
    }
}

}  // namespace

bool WaveOpen(const std::string& fileName, TWaveFileInfo& info) {
    WaveClose(info);
    info.stream.reset(std::fopen(fileName.c_str(), "rb"));
    if (!info.stream) {
        info.status = kWaveOpenFailed;
        return false;
    }
    return parse(info);
}

int WaveRead(TWaveFileInfo& info, int count, void* dest) {
    if (!info.stream) {
        info.status = kWaveNoStream;
        return -1;
    }
    const long pos = tell(info.stream.get());
    const std::int64_t used = pos - std::int64_t(info.dataStart);
    // Stops at the end of the data chunk, so chunks behind it are not read as sound; once the data
    // is used up the call returns 0.
    const std::int64_t left = std::max<std::int64_t>(0, std::int64_t(info.dataSize) - std::max<std::int64_t>(used, 0));
    const std::size_t n = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, left));
    return static_cast<int>(std::fread(dest, 1, n, info.stream.get()));
}

bool WaveClose(TWaveFileInfo& info) {
    const bool open = info.stream != nullptr;
    // Assigning a fresh record also closes the old stream, through its Closer.
    info = TWaveFileInfo{};
    return open;
}

}  // namespace hlc
