// The voice mixer: voice edits on the main thread, mixing passes on the output's thread.
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace hlc {

namespace {

// Mixes in passes of at most 1024 frames. render copies the playing voices into snaps_ under the
// lock, mixVoice adds each to the float accumulator without it, and a second locked step writes
// positions back. A voice's stamp tells that step whether the main thread has changed the voice
// meanwhile. The counters passesStarted_ and passesDone_ tell collect when a removed voice's
// samples are no longer being read.
constexpr int kChunkFrames = 1024;
constexpr std::uint64_t kOne = std::uint64_t(1) << 32;
// Turns the low 32 bits of a position into a fraction between 0 and 1.
constexpr float kFracScale = 1.0f / 4294967296.0f;

}  // namespace

// The divisor 2000 is 20 for amplitude decibels times 100 for hundredths: -2000 gives 0.1 and -600
// about 0.5. Levels above 0 do not amplify.
float GainOfHundredthsDb(int volume) {
    if (volume <= AudioMixer::kSilence) return 0.0f;
    if (volume >= 0) return 1.0f;
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

// The accumulator holds both channels of one full pass, which is why render splits longer
// requests.
AudioMixer::AudioMixer(int outRate) : outRate_(outRate > 0 ? outRate : kOutRate), acc_(2 * kChunkFrames) {}

AudioMixer::Voice* AudioMixer::find(int id) {
    // Free slots carry id 0, so a search for 0 would otherwise return one of them.
    if (id <= 0) return nullptr;
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::find(int id) const {
    return const_cast<AudioMixer*>(this)->find(id);
}

// A pan of 600 leaves the right channel alone and halves the left, roughly. The caller holds the
// lock.
void AudioMixer::updateGains(Voice& v) {
    const float g = GainOfHundredthsDb(v.volume) * v.gain;
    v.gainL = v.pan > 0 ? g * GainOfHundredthsDb(-v.pan) : g;
    v.gainR = v.pan < 0 ? g * GainOfHundredthsDb(v.pan) : g;
}

// A voice removed during pass 5 is kept until passesDone_ reaches 5; removed between passes, its
// data can go at once. The caller holds the lock.
void AudioMixer::collect() {
    std::erase_if(retired_, [this](const Retired& r) { return passesDone_ >= r.pass; });
}

int AudioMixer::addVoice(const PcmFormat& format, PcmData data) {
    // A playable format also has a block size above 0, which the division below relies on.
    if (!format.playable() || !data) return 0;
    std::lock_guard<std::mutex> g(lock_);
    collect();
    for (auto& v : voices_) {
        if (v.id != 0) continue;
        // The stamp survives the reset of the slot, so a pass still holding the previous voice
        // cannot write its position into the new one.
        const std::uint32_t stamp = v.stamp + 1;
        v = Voice{};
        v.stamp = stamp;
        v.id = nextId_++;
        v.format = format;
        v.bytes = data->data();
        // An incomplete last frame is dropped, and the count is capped because a position has 32
        // bits for whole frames.
        v.frameCount = static_cast<std::uint32_t>(std::min<std::size_t>(data->size() / format.blockAlign(), 0xFFFFFFFFu));
        v.data = std::move(data);
        // Data at 22050 Hz into 44100 gives half a frame per output frame, stored as 2 to the
        // power of 31.
        v.step = (std::uint64_t(format.rate) << 32) / std::uint64_t(outRate_);
        updateGains(v);
        return v.id;
    }
    return 0;
}

void AudioMixer::removeVoice(int id) {
    std::lock_guard<std::mutex> g(lock_);
    Voice* v = find(id);
    if (!v) return;
    // a pass that copied the voice before now may still read its samples
    retired_.push_back({passesStarted_, std::move(v->data)});
    const std::uint32_t stamp = v->stamp + 1;
    *v = Voice{};
    v->stamp = stamp;
    // Runs after the data was retired, so with no pass under way the mixer lets go of it in this
    // same call.
    collect();
}

void AudioMixer::play(int id, bool loop) {
    std::lock_guard<std::mutex> g(lock_);
    Voice* v = find(id);
    if (!v) return;
    if ((v->pos >> 32) >= v->frameCount) v->pos = 0;
    // A voice without frames never plays; mixVoice depends on that when it takes frameCount - 1.
    v->playing = v->frameCount > 0;
    v->loop = loop;
    // Without the new stamp a pass under way could write back its old position and playing flag
    // over this start.
    ++v->stamp;
}

void AudioMixer::stop(int id) {
    std::lock_guard<std::mutex> g(lock_);
    if (Voice* v = find(id)) {
        // The position stays at the last one written back; what a running pass mixes beyond it is
        // not counted.
        v->playing = false;
        ++v->stamp;
    }
}

bool AudioMixer::playing(int id) const {
    std::lock_guard<std::mutex> g(lock_);
    const Voice* v = find(id);
    return v && v->playing;
}

std::uint32_t AudioMixer::position(int id) const {
    std::lock_guard<std::mutex> g(lock_);
    const Voice* v = find(id);
    if (!v) return 0;
    // A looping voice can stand just past its end until the next pass wraps it, so the frame is
    // limited to the data.
    const std::uint64_t frame = std::min<std::uint64_t>(v->pos >> 32, v->frameCount);
    return static_cast<std::uint32_t>(frame * v->format.blockAlign());
}

void AudioMixer::setPosition(int id, std::uint32_t bytes) {
    std::lock_guard<std::mutex> g(lock_);
    if (Voice* v = find(id)) {
        // Rounds down to a whole frame and stops at the end: byte 10 of 16-bit stereo becomes
        // frame 2, byte 8.
        v->pos = std::uint64_t(std::min<std::uint32_t>(bytes / v->format.blockAlign(), v->frameCount)) << 32;
        ++v->stamp;
    }
}

void AudioMixer::setVolume(int id, int volume) {
    std::lock_guard<std::mutex> g(lock_);
    if (Voice* v = find(id)) {
        // No new stamp is needed: a pass does not write gains back, so the change is heard from
        // the next pass on.
        v->volume = std::clamp(volume, kSilence, 0);
        updateGains(*v);
    }
}

void AudioMixer::setPan(int id, int pan) {
    std::lock_guard<std::mutex> g(lock_);
    if (Voice* v = find(id)) {
        v->pan = std::clamp(pan, kSilence, -kSilence);
        updateGains(*v);
    }
}

void AudioMixer::setGain(int id, float gain) {
    std::lock_guard<std::mutex> g(lock_);
    if (Voice* v = find(id)) {
        v->gain = std::clamp(gain, 0.0f, 1.0f);
        updateGains(*v);
    }
}

// One voice into the float accumulator, linear interpolation between source frames.
void AudioMixer::mixVoice(Snapshot& s, float* acc, int frames) {
    const std::uint64_t end = std::uint64_t(s.frameCount) << 32;
    const float gl = s.gainL, gr = s.gainR;
    auto sample = [&](std::uint32_t frame, int ch) -> float {
        if (s.bits == 16) {
            const std::uint8_t* p = s.bytes + (std::size_t(frame) * s.channels + ch) * 2;
            return static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8)));
        }
        // Brings 8-bit samples to the 16-bit scale: 128 becomes 0, 0 becomes -32768 and 255
        // becomes 32512.
        return static_cast<float>((int(s.bytes[std::size_t(frame) * s.channels + ch]) - 128) * 256);
    };
    const std::uint32_t last = s.frameCount - 1;
    int i = 0;
    while (i < frames) {
        if (s.pos >= end) {
            if (!s.loop) {
                s.playing = false;
                s.pos = end;
                return;
            }
            // Subtracting instead of setting 0 keeps the fraction by which the step passed the
            // end, so the loop stays in time.
            s.pos -= end;
        }
        // frames until the end of the data at this step
        const std::uint64_t left = (end - s.pos + s.step - 1) / s.step;
        // The count to the end is rounded up, so 3 frames at step 2 give 2 outputs. The loops
        // below then need no end test of their own.
        const int n = static_cast<int>(std::min<std::uint64_t>(left, std::uint64_t(frames - i)));
        std::uint64_t pos = s.pos;
        float* o = acc + 2 * i;
        if (s.channels == 1) {
            for (int k = 0; k < n; ++k, pos += s.step, o += 2) {
                const std::uint32_t f = static_cast<std::uint32_t>(pos >> 32);
                const float t = static_cast<float>(pos & 0xFFFFFFFFu) * kFracScale;
                const float a = sample(f, 0);
                // The last frame is its own neighbour, so nothing behind the data is read, even in
                // a loop.
                const float v = t == 0.0f ? a : a + (sample(f < last ? f + 1 : f, 0) - a) * t;
                o[0] += v * gl;
                o[1] += v * gr;
            }
        } else {
            for (int k = 0; k < n; ++k, pos += s.step, o += 2) {
                const std::uint32_t f = static_cast<std::uint32_t>(pos >> 32);
                const float t = static_cast<float>(pos & 0xFFFFFFFFu) * kFracScale;
                const std::uint32_t f1 = f < last ? f + 1 : f;
                float l = sample(f, 0), r = sample(f, 1);
                if (t != 0.0f) {
                    l += (sample(f1, 0) - l) * t;
                    r += (sample(f1, 1) - r) * t;
                }
                o[0] += l * gl;
                o[1] += r * gr;
            }
        }
        s.pos = pos;
        i += n;
    }
}

void AudioMixer::render(std::int16_t* out, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kChunkFrames);
        int count = 0;
        {
            std::lock_guard<std::mutex> g(lock_);
            for (int slot = 0; slot < kMaxVoices; ++slot) {
                const Voice& v = voices_[slot];
                if (v.id == 0 || !v.playing) continue;
                snaps_[count++] = {slot,       v.stamp,  v.bytes, v.frameCount, v.format.channels, v.format.bits,
                                   v.pos,      v.step,   v.gainL, v.gainR,      v.loop,            true};
            }
            // Counted under the same lock as the copying, so removeVoice finds either a voice not
            // copied or a pass it must wait for.
            ++passesStarted_;
        }
        std::fill(acc_.begin(), acc_.begin() + 2 * n, 0.0f);
        for (int k = 0; k < count; ++k) mixVoice(snaps_[k], acc_.data(), n);
        for (int k = 0; k < 2 * n; ++k) {
            const float v = std::nearbyint(acc_[k]);
            // Voices add up without a limit in float and are cut only here: 30000 plus 10000
            // becomes 32767.
            out[k] = static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
        }
        {
            std::lock_guard<std::mutex> g(lock_);
            for (int k = 0; k < count; ++k) {
                Voice& v = voices_[snaps_[k].slot];
                if (v.stamp != snaps_[k].stamp) continue;  // stopped, moved or replaced meanwhile
                v.pos = snaps_[k].pos;
                v.playing = snaps_[k].playing;
            }
            // Only counts; the data itself is let go by a later addVoice or removeVoice, not on
            // this thread.
            ++passesDone_;
        }
        out += 2 * n;
        frames -= n;
    }
}

}  // namespace hlc
