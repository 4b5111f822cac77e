// The RIFF/WAVE reader: finds the format and the data chunk of a PCM wave file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace hlc {

// The file's format block (the layout of a wave format with its extra size).
struct TWaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;
};
constexpr std::size_t kWaveFormatBytes = 18;

// Reader status codes.
enum : std::uint8_t {
    kWaveOk = 0,
    kWaveNoStream = 1,    // empty file, or a read without a file
    kWaveOpenFailed = 2,
    kWaveNotRiff = 3,
    kWaveNotWave = 4,
    kWaveBadHeader = 5,   // RIFF length, format tag or format numbers that do not hold
    kWaveAdpcm = 9,       // format tag 2, not supported
};

struct TWaveFileInfo {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> stream;
    std::uint32_t dataStart = 0;
    std::uint32_t dataSize = 0;
    std::uint32_t sampleCount = 0;
    std::uint8_t status = 0;
    TWaveFormat format;
    std::uint32_t fileSize = 0;
};

// Opens and parses the file; false with the status set when it is not a readable PCM wave.
bool WaveOpen(const std::string& fileName, TWaveFileInfo& info);
// Reads at most count bytes of the data chunk; -1 (status 1) without an open stream.
int WaveRead(TWaveFileInfo& info, int count, void* dest);
// Frees the stream and zeroes the record; whether a stream was open.
bool WaveClose(TWaveFileInfo& info);

}  // namespace hlc
