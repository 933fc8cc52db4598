// Decimal numbers as text, the same in every build: the shortest text that reads back as the same float, and the
// reading of such a text. Where the standard library has float std::to_chars and std::from_chars they do the work;
// where it lacks them (the browser build's library), the portable versions below give the same text.
#pragma once

#include <string>
#include <string_view>

namespace mg {

// The shortest text that reads back as `f`, fixed or scientific, whichever is shorter (fixed on a tie).
std::string FormatFloat(float f);
// Reads all of `text` as a float (no leading space or '+'); false when anything is left over or out of range.
bool ParseFloat(std::string_view text, float& out);

namespace detail {
std::string FormatFloatPortable(float f);
bool ParseFloatPortable(std::string_view text, float& out);
}  // namespace detail

}  // namespace mg
