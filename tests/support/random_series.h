#pragma once

#include <cstdint>
#include <random>
#include <vector>

// One bar of a made-up series.
struct SeriesBar {
    double open, close, high, low, volume;
};

// Series that reach the worksheet's awkward corners, chosen by `index` in turn:
// a plain walk, flat runs (high = low = close), zero volumes, short histories of
// 1 to 40 bars, prices above 5,000 and prices below 1 with the odd zero close.
// The same index always gives the same series.
inline std::vector<SeriesBar> randomSeries(int index)
{
    std::mt19937 gen(static_cast<std::uint32_t>(index) * 7919u + 17u);
    // Uniform in [0, 1) from the generator's raw output, the same on every library.
    const auto unit = [&] { return static_cast<double>(gen()) / 4294967296.0; };
    const auto between = [&](int lo, int hi) { return lo + static_cast<int>(unit() * (hi - lo + 1)); };
    const int kind = index % 6;
    const int count = kind == 3 ? between(1, 40) : between(41, 400);
    double price = kind == 4 ? 5000 + unit() * 3000 : kind == 5 ? 0.05 + unit() * 0.9 : 5 + unit() * 200;
    std::vector<SeriesBar> bars;
    int flatLeft = 0;
    for (int i = 0; i < count; ++i) {
        if (kind == 1 && flatLeft == 0 && unit() < 0.1) flatLeft = between(2, 25);
        SeriesBar b{};
        if (flatLeft > 0) {
            --flatLeft;
            b = {price, price, price, price, 0};
        } else {
            const double open = price;
            price = std::max(kind == 5 ? 0.01 : 0.5, price * (1 + (unit() - 0.5) * 0.12));
            b = {open, price, std::max(open, price) * (1 + unit() * 0.03), std::min(open, price) * (1 - unit() * 0.03),
                 0};
        }
        b.volume = static_cast<double>(between(0, 50000));
        if (kind == 2 && unit() < 0.3) b.volume = 0;
        if (kind == 5 && unit() < 0.03) b.open = b.close = b.low = 0;
        bars.push_back(b);
    }
    return bars;
}
