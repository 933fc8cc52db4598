/*
 * Turns file text into a JSON tree in two passes, then reads checked numbers out of such trees.
 * ReadJsonFile loads the bytes for ParseJsonText, which runs Prescan first and the library's
 * parser second; whichever refuses the text fills a DataError. The functions that fill an `out`
 * write it only on success, so a caller's default survives a refusal.
 */
#include "platform/json_data.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace mg {

using nlohmann::json;

std::string DataError::Message() const {
    std::string m = file;
    if (!place.empty()) m += ": " + place;
    return m + ": " + problem;
}

namespace {

std::string Where(int line, int col) { return "line " + std::to_string(line) + ", column " + std::to_string(col); }

// Line and column of a byte offset, for the designer.
std::string WhereOf(std::string_view text, std::size_t byte) {
    int line = 1, col = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return Where(line, col);
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// One pass before the JSON library sees the text: the nesting depth outside strings, and every number's size.
// The library's own parser copes with both, but a tree nested 100,000 deep overflows the stack of any code that
// walks it (copying, destroying, building objects), and a number past a double throws from deep inside it.
bool Prescan(std::string_view text, const std::string& shownName, DataError& err) {
    int depth = 0, line = 1, col = 1;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The escaped character is stepped over with its backslash, so \" does not end the
            // string and brackets inside strings never reach the depth count.
            if (c == '\\') {
                ++i;
                ++col;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 200th open bracket passes and the 201st is refused, at its own position.
            if (++depth > kMaxJsonDepth) {
                err = {shownName, Where(line, col),
                       "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
                return false;
            }
        } else if (c == ']' || c == '}') {
            // Bracket kinds are not matched here, and unbalanced text may take the depth below
            // zero; the parser refuses such text afterwards.
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() && IsNumberChar(text[end])) ++end;
            std::string number(text.substr(i, end - i));
            // strtod returns infinity for a number such as 1e999. Malformed runs such as 1-2 are
            // left to the parser.
            if (!std::isfinite(std::strtod(number.c_str(), nullptr))) {
                err = {shownName, Where(line, col), "the number " + number.substr(0, 40) +
                                                         (number.size() > 40 ? "..." : "") + " is out of range"};
                return false;
            }
            // The shared step below adds the last column: a three-digit number at column 5 moves
            // to 7 here and to 8 there.
            col += static_cast<int>(end - i) - 1;
            i = end - 1;
        }
        if (c == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return true;
}

}  // namespace

bool ParseJsonText(std::string_view text, const std::string& shownName, json& out, DataError& err) {
    if (!Prescan(text, shownName, err)) return false;
    try {
        out = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // The library's message opens with its own id and position. Cutting after the first ": "
        // past "parse error" leaves only the reason, since the DataError carries the place.
        auto pos = what.find("parse error");
        if (auto colon = what.find(": ", pos == std::string::npos ? 0 : pos); colon != std::string::npos)
            what = what.substr(colon + 2);
        // The library counts bytes from 1, and 0 means no position: byte 5 becomes offset 4, which
        // WhereOf turns into column 5 on the first line.
        err = {shownName, WhereOf(text, e.byte == 0 ? 0 : e.byte - 1), "invalid JSON: " + what};
        return false;
    } catch (const std::exception& e) {
        err = {shownName, "", std::string("invalid JSON: ") + e.what()};
        return false;
    }
    return true;
}

bool ReadJsonFile(const std::string& path, const std::string& shownName, json& out, DataError& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err = {shownName, "", "cannot read the file"};
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJsonText(ss.str(), shownName, out, err);
}

bool ReadFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Tested as a double before the cast, because converting a value outside float's range is
    // undefined: 1e39 stops here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadVec3(const json& j, Vec3& out) {
    float v[3];
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!ReadFloat(j[i], v[i])) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadColorList(const json& j, Color& out) {
    // A three-number colour keeps the preset alpha of 1.
    float v[4] = {1, 1, 1, 1};
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!ReadFloat(j[i], v[i])) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadInt(const json& j, int& out) {
    if (j.is_number_integer()) {
        // Signed and unsigned alike, compared without conversion.
        if (j.is_number_unsigned()) {
            // Read as signed, 18446744073709551615 would become -1 and pass the range test, so
            // unsigned values have a branch of their own.
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        const auto s = j.get<std::int64_t>();
        if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(s);
        return true;
    }
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    // 2e3 is stored as a float and gives 2000; 2.5 fails the floor test.
    if (!std::isfinite(d) || std::floor(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(d);
    return true;
}

}  // namespace mg
