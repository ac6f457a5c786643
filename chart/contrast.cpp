/*
 * Rates colour pairs by the WCAG contrast ratio of their relative luminances and derives readable
 * choices from it. The choice is the colour itself, a given fallback, a black or white backing, or
 * the colour blended toward that backing in twentieths until the ratio reaches 3.
 */
#include "chart/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this ratio a thin line or small text blurs into its ground.
constexpr double kReadableRatio = 3.0;
constexpr Canvas::Color kBlack = 0x000000, kWhite = 0xFFFFFF;
// How finely a colour is mixed toward black or white until it reads.
constexpr int kMixSteps = 20;

double channel(unsigned value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Canvas::Color c)
{
    return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel(c & 0xFF);
}

}  // namespace

double contrastRatio(Canvas::Color a, Canvas::Color b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 offset keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool readsOn(Canvas::Color color, Canvas::Color ground) { return contrastRatio(color, ground) >= kReadableRatio; }

Canvas::Color readableOn(Canvas::Color color, Canvas::Color ground, Canvas::Color fallback)
{
    return readsOn(color, ground) ? color : fallback;
}

Canvas::Color backingFor(Canvas::Color color)
{
    // A tie picks black.
    return contrastRatio(color, kBlack) >= contrastRatio(color, kWhite) ? kBlack : kWhite;
}

Canvas::Color legibleOn(Canvas::Color color, Canvas::Color ground)
{
    const Canvas::Color toward = backingFor(ground);
    const auto mix = [&](int shift, int step) {
        const int from = static_cast<int>((color >> shift) & 0xFF);
        const int to = static_cast<int>((toward >> shift) & 0xFF);
        return static_cast<Canvas::Color>(from + (to - from) * step / kMixSteps) << shift;
    };
    // Step 0 tries the colour unchanged, and the last step moves 19/20 of the way; if none reads,
    // the pure backing is returned. Blue on black starts at 0.1222 / 0.05 ≈ 2.4, so it is
    // lightened toward white.
    for (int step = 0; step < kMixSteps; ++step) {
        const Canvas::Color mixed = mix(16, step) | mix(8, step) | mix(0, step);
        if (readsOn(mixed, ground)) return mixed;
    }
    return toward;
}
