// MP3 decoding from memory through libmpg123's feed interface.
#include "platform/audio_mp3.h"

#include <mpg123.h>

#include "platform/files.h"

namespace hlc {

namespace {

// Turns a complete MP3 image into 16-bit PCM. DecodeMp3 restricts the decoder's output formats,
// feeds it all the bytes at once and reads until it asks for more, which here means the end. This
// deleter closes and frees the handle on each return path.
struct HandleDeleter {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

}  // namespace

std::optional<DecodedPcm> DecodeMp3(const Bytes& file) {
    if (file.empty()) return std::nullopt;
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> h(mpg123_new(nullptr, &err));
    if (!h) return std::nullopt;
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // every rate, mono or stereo, always 16-bit signed samples
    mpg123_format_none(h.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(h.get()) != MPG123_OK) return std::nullopt;
    if (mpg123_feed(h.get(), file.data(), file.size()) != MPG123_OK) return std::nullopt;

    DecodedPcm out;
    std::uint8_t buf[16384];
    for (;;) {
        size_t got = 0;
        const int r = mpg123_read(h.get(), buf, sizeof buf, &got);
        // Appended before the result is examined, because a read that ends with another code than
        // OK can still deliver bytes.
        out.data.insert(out.data.end(), buf, buf + got);
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(h.get(), &rate, &channels, &encoding);
            out.format = {static_cast<int>(rate), channels, 16};
            continue;
        }
        if (r == MPG123_OK) continue;
        // Nothing more will be fed, so a request for input ends the decoding like a regular
        // finish.
        if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;  // all input used
        return std::nullopt;
    }
    // If no format was ever reported the rate is still 0 and this fails, which also keeps the
    // block size below from being 0.
    if (!out.format.playable() || out.data.empty()) return std::nullopt;
    // Cuts an incomplete last frame: 4098 bytes of stereo become 4096.
    out.data.resize(out.data.size() - out.data.size() % out.format.blockAlign());
    return out;
}

std::optional<DecodedPcm> DecodeMp3File(const std::string& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return DecodeMp3(*bytes);
}

}  // namespace hlc
