// The progress store as game code uses it: read an integer (0 when absent), write one, force the store to disk.
#pragma once

#include <string>
#include <string_view>

namespace mg {

struct Prefs {
    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void Save();
};

}  // namespace mg
