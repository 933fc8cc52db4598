#include "platform/random.h"

#include <algorithm>
#include <limits>

namespace mg {

std::uint64_t Random::Below(std::uint64_t n) {
    if (n == 0) return 0;
    // Draws at or past the last whole multiple of n would favour the low values: draw again (rarely needed: for
    // every n the game uses, the rejected share is below 2^-32).
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t rest = (max % n + 1) % n;  // 2^64 mod n: the draws past the last whole multiple
    const std::uint64_t limit = max - rest;        // 0..limit holds a whole number of n's
    for (;;) {
        std::uint64_t x = gen_();
        if (x <= limit) return x % n;
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive)) return minInclusive;
    // 24 bits spread over [0, 1] with both ends reachable, then scaled in double so that even the widest float
    // range cannot overflow; the clamp keeps the rounded result inside the asked range.
    const double u = static_cast<double>(gen_() >> 40) / static_cast<double>((1u << 24) - 1);
    const double v = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * u;
    return std::clamp(static_cast<float>(v), minInclusive, maxInclusive);
}

float Random::Unit() { return static_cast<float>(gen_() >> 40) * (1.0f / 16777216.0f); }

}  // namespace mg
