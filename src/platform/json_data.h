// Reading the game's JSON data files safely: every scene, prefab, manifest and the build list goes through
// ParseJsonText, which refuses what the JSON library would choke on (nesting deep enough to exhaust the stack
// of whoever walks the tree, numbers beyond a double) and turns every library error into a DataError with the
// line and column. The number readers below take only values a float field can hold.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/math.h"

namespace mg {

// A problem in a data file: the file, the place in it and what is wrong.
struct DataError {
    std::string file;
    std::string place;
    std::string problem;
    std::string Message() const;
};

// Lists and objects may nest this deep in a data file (the shipped files nest less than 20 deep).
constexpr int kMaxJsonDepth = 200;

// Parses `text` as the contents of `shownName`; false with `err` (file, "line L, column C", problem) on failure.
bool ParseJsonText(std::string_view text, const std::string& shownName, nlohmann::json& out, DataError& err);
// Reads a whole JSON file through ParseJsonText.
bool ReadJsonFile(const std::string& path, const std::string& shownName, nlohmann::json& out, DataError& err);

// A JSON number that a float holds: finite and within a float's range.
bool ReadFloat(const nlohmann::json& j, float& out);
// [x, y, z] of such numbers.
bool ReadVec3(const nlohmann::json& j, Vec3& out);
// [r, g, b] or [r, g, b, a] of such numbers.
bool ReadColorList(const nlohmann::json& j, Color& out);
// A JSON integer, or a whole number written with a fraction or exponent, within an int's range.
bool ReadInt(const nlohmann::json& j, int& out);

}  // namespace mg
