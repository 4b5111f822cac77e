// Small synthesis helpers of the sound and music tools: a seeded noise source, resonant
// filters, envelopes and a 16-bit PCM wave writer. The tools use no game library.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace hlc::synth {

constexpr double kPi = 3.14159265358979323846;

// xorshift64*: the same numbers on every run.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 2685821657736338717ull;
    }
    double uniform() { return double(next() >> 11) / 9007199254740992.0; }  // [0, 1)
    double white() { return 2 * uniform() - 1; }
    double range(double a, double b) { return a + (b - a) * uniform(); }

private:
    std::uint64_t s_;
};

// A two-pole resonator (band pass) at a centre frequency with a bandwidth in Hz.
class Resonator {
public:
    Resonator() = default;
    Resonator(double rate, double freq, double bandwidth) { set(rate, freq, bandwidth); }
    void set(double rate, double freq, double bandwidth) {
        const double r = std::exp(-kPi * bandwidth / rate);
        a1_ = 2 * r * std::cos(2 * kPi * freq / rate);
        a2_ = -r * r;
        g_ = 1 - r;
    }
    double operator()(double x) {
        const double y = g_ * x + a1_ * y1_ + a2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double a1_ = 0, a2_ = 0, g_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low pass.
class LowPass {
public:
    LowPass(double rate, double cutoff) : a_(1 - std::exp(-2 * kPi * cutoff / rate)) {}
    double operator()(double x) { return y_ += a_ * (x - y_); }

private:
    double a_, y_ = 0;
};

// Attack then exponential decay, t in seconds.
inline double env(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Scales the peak to `peak` (of full scale 1).
inline void normalise(std::vector<double>& s, double peak) {
    double m = 0;
    for (double v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (double& v : s) v *= peak / m;
}

// Mono or interleaved stereo samples in [-1, 1] as a 16-bit PCM wave file.
inline std::vector<std::uint8_t> waveBytes(const std::vector<double>& s, int rate, int channels) {
    std::vector<std::uint8_t> b;
    auto u16 = [&](unsigned v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const std::uint32_t data = std::uint32_t(s.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    u32(36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(channels * 2);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(data);
    for (double v : s) u16(std::uint16_t(std::int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    return b;
}

// Writes beside the target and renames it over the target, so no half file is left.
inline bool writeFile(const std::string& path, const std::vector<std::uint8_t>& b) {
    const std::string tmp = path + ".part";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        if (!f.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

inline bool writeWave(const std::string& path, const std::vector<double>& s, int rate, int channels) {
    return writeFile(path, waveBytes(s, rate, channels));
}

inline bool makeDirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

}  // namespace hlc::synth
