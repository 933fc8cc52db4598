#include "platform/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mg {

// libc++ (the browser build's) has no float to_chars or from_chars yet.
#if defined(_LIBCPP_VERSION)
#define MG_FLOAT_CHARCONV 0
#else
#define MG_FLOAT_CHARCONV 1
#endif

std::string FormatFloat(float f) {
#if MG_FLOAT_CHARCONV
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
#else
    return detail::FormatFloatPortable(f);
#endif
}

bool ParseFloat(std::string_view text, float& out) {
#if MG_FLOAT_CHARCONV
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
#else
    return detail::ParseFloatPortable(text, out);
#endif
}

namespace detail {

std::string FormatFloatPortable(float f) {
    const std::string sign = std::signbit(f) ? "-" : "";
    if (std::isnan(f)) return sign + "nan";
    if (std::isinf(f)) return sign + "inf";
    if (f == 0) return sign + "0";
    // The fewest significant digits that read back as f: printf rounds correctly, so the first that does is the
    // nearest of that many digits.
    char buf[64];
    int precision = 0;
    for (; precision < 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(std::fabs(f)));
        if (std::strtof(buf, nullptr) == std::fabs(f)) break;
    }
    // buf is "D.DDDe+XX": the digits and the exponent.
    std::string text(buf);
    const auto e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());

    std::string sci = digits.substr(0, 1);
    if (n > 1) sci += "." + digits.substr(1);
    char ebuf[16];
    std::snprintf(ebuf, sizeof ebuf, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    sci += ebuf;

    std::string fixed;
    if (exponent >= 0) {
        if (n <= exponent + 1) {
            // A whole number prints exactly, all its digits, not the shortest digits padded with zeros.
            char whole[64];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(f)));
            fixed = whole;
        }
        else fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." + digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return sign + (fixed.size() <= sci.size() ? fixed : sci);
}

bool ParseFloatPortable(std::string_view text, float& out) {
    // What from_chars refuses and strtof would take: leading space, a '+', hexadecimal.
    if (text.empty() || text.front() == ' ' || text.front() == '+' || text.front() == '\t' || text.front() == '\n') return false;
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    if (errno == ERANGE && std::isinf(v)) return false;
    out = v;
    return true;
}

}  // namespace detail

}  // namespace mg
