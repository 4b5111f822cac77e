// Little-endian byte images of records and a bounds-checked reader for outside bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace hlc {

static_assert(sizeof(float) == 4 && sizeof(double) == 8, "records assume IEEE floats");
// Records are copied as byte images; the build host is little-endian like the file formats.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "file records are little-endian");

using Bytes = std::vector<std::uint8_t>;

// The raw image of a trivially copyable record.
template <typename T>
Bytes toBytes(const T& rec) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes b(sizeof(T));
    std::memcpy(b.data(), &rec, sizeof(T));
    return b;
}

// Copies an image of exactly sizeof(T) bytes into rec; false (rec untouched) otherwise.
template <typename T>
bool fromBytes(const Bytes& b, T& rec) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (b.size() != sizeof(T)) return false;
    std::memcpy(&rec, b.data(), sizeof(T));
    return true;
}

// Reads little-endian fields from outside bytes. Reading past the end sets a sticky
// failure flag and yields zeros; check ok() once per record.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const Bytes& b) : ByteReader(b.data(), b.size()) {}

    bool ok() const { return !failed_; }
    std::size_t pos() const { return pos_; }
    std::size_t remaining() const { return failed_ ? 0 : size_ - pos_; }
    void seek(std::size_t p) {
        if (p > size_) failed_ = true; else pos_ = p;
    }

    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)); }
    std::int8_t i8() { return static_cast<std::int8_t>(take(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
    std::int16_t i16() { return static_cast<std::int16_t>(take(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
    std::int32_t i32() { return static_cast<std::int32_t>(take(4)); }
    float f32() {
        std::uint32_t v = u32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    double f64() {
        std::uint64_t v = take(8);
        double d;
        std::memcpy(&d, &v, 8);
        return d;
    }
    void bytes(void* out, std::size_t n) {
        if (failed_ || n > size_ - pos_) {
            failed_ = true;
            std::memset(out, 0, n);
            return;
        }
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
    }

private:
    std::uint64_t take(std::size_t n) {
        if (failed_ || n > size_ - pos_) {
            failed_ = true;
            return 0;
        }
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// Appends little-endian fields.
class ByteWriter {
public:
    Bytes& out() { return out_; }
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) { put(v, 2); }
    void i16(std::int16_t v) { put(static_cast<std::uint16_t>(v), 2); }
    void u32(std::uint32_t v) { put(v, 4); }
    void i32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
    void f32(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        put(v, 4);
    }
    void f64(double d) {
        std::uint64_t v;
        std::memcpy(&v, &d, 8);
        put(v, 8);
    }
    void bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const std::uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }

private:
    void put(std::uint64_t v, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    Bytes out_;
};

}  // namespace hlc
