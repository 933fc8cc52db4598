// The screen sizes players bring, for the layout tests: long phones either way up, desktop windows, a tablet.
#pragma once

#include <string>

namespace testlevel {

struct Size {
    int w, h;
};
inline constexpr Size kSizes[] = {{2400, 1080}, {1080, 2400}, {1920, 1080}, {1280, 720}, {2048, 1536}};

inline std::string Name(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

}  // namespace testlevel
