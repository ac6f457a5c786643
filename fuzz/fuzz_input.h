#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

// What the fuzz targets share: reading values off the fuzzer's bytes, and a check
// that stops the run, naming what broke, when a promise of the code does not hold.

// Reads numbers and texts from the front of the input; past its end every value is 0.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return size_ == 0; }
    std::uint8_t byte()
    {
        if (size_ == 0) return 0;
        --size_;
        return *data_++;
    }
    bool flag() { return (byte() & 1) != 0; }
    // A whole number from `low` to `high`.
    int whole(int low, int high)
    {
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i) raw = (raw << 8) | byte();
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
        return static_cast<int>(low + static_cast<std::int64_t>(raw % span));
    }
    // The next eight bytes as a double's bits: every double, the non-numbers included.
    double anyDouble()
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | byte();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Up to `most` bytes, as they are.
    QByteArray bytes(std::size_t most)
    {
        const std::size_t n = most < size_ ? most : size_;
        QByteArray out(reinterpret_cast<const char*>(data_), static_cast<qsizetype>(n));
        data_ += n;
        size_ -= n;
        return out;
    }
    QByteArray rest() { return bytes(size_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Stops the run with the broken promise and what showed it; libFuzzer keeps the input.
[[noreturn]] inline void fuzzFailure(const char* promise, const QString& detail)
{
    std::fprintf(stderr, "broken promise: %s\n  %s\n", promise, detail.toUtf8().constData());
    std::abort();
}

#define FUZZ_EXPECT(condition, detail)                                                                                 \
    do {                                                                                                               \
        if (!(condition)) fuzzFailure(#condition, (detail));                                                           \
    } while (false)
