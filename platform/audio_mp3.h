// MP3 decoding (libmpg123) into 16-bit PCM for the mixer.
#pragma once

#include <optional>

#include "platform/audio_mixer.h"

namespace hlc {

struct DecodedPcm {
    PcmFormat format;  // 16 bits, the file's rate and channels
    Bytes data;
};

// The whole file decoded, or nothing when it is not an MP3 stream the decoder reads.
std::optional<DecodedPcm> DecodeMp3(const Bytes& file);
std::optional<DecodedPcm> DecodeMp3File(const std::string& path);

}  // namespace hlc
