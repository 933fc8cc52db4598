// Floats as text: the portable formatting and reading (the browser build's) give what the standard library gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/number_text.h"
#include "platform/random.h"

// Formatting is compared as text over chosen edge values and then random bit patterns, while
// reading is checked against a table of accepted and refused strings and then for equal values.
TEST(NumberText, PortableFormattingMatchesTheStandardLibrary) {
    const float fixed[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.5f, 3.0f, 100000.0f, 123456.0f, 1e20f, 1.5e-7f, 0.0001f,
                           0.001f, 48.23159f, 0.8660254f, 16777216.0f, 1e-45f, std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    // Comparing text rather than floats keeps 0 and -0 apart, which compare equal as numbers.
    for (float f : fixed) EXPECT_EQ(mg::detail::FormatFloatPortable(f), mg::FormatFloat(f)) << f;
    // And any bit pattern that is a number.
    mg::Random r(3);
    for (int i = 0; i < 20000; ++i) {
        const auto bits = static_cast<std::uint32_t>(r.Next());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Infinities and denormals still go through; only NaN patterns are skipped.
        if (std::isnan(f)) continue;
        // Stops at the first mismatch and prints the bits, which rebuild the exact float.
        ASSERT_EQ(mg::detail::FormatFloatPortable(f), mg::FormatFloat(f)) << bits;
    }
}

TEST(NumberText, PortableReadingTakesAndRefusesWhatTheStandardLibraryDoes) {
    // The whole text must be a number: "1.5 " and "1x" are refused for what follows, and "1e999"
    // because it overflows a float, though "inf" is taken.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"1.5", true}, {"-2", true}, {"1e3", true}, {".5", true}, {"inf", true}, {"", false}, {" 1", false},
                 {"+1", false}, {"1x", false}, {"0x10", false}, {"1.5 ", false}, {"1e999", false}, {"abc", false}};
    for (const auto& c : cases) {
        float a = -7, b = -7;
        const bool portable = mg::detail::ParseFloatPortable(c.text, a), standard = mg::ParseFloat(c.text, b);
        // Each reader is held to the table, so both going wrong alike still fails.
        EXPECT_EQ(portable, c.ok) << c.text;
        EXPECT_EQ(standard, c.ok) << c.text;
        if (c.ok) EXPECT_EQ(a, b) << c.text;
    }
}
