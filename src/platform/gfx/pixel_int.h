// Floats to whole numbers for drawing (pixel sizes, step counts, scissor boxes). Data can make a drawn size
// infinite, NaN or far beyond an int (a canvas whose reference resolution is 1e-20, a minimap range of 1e-10), and
// converting such a float to int is undefined: every conversion of the drawing code goes through here instead.
#pragma once

namespace mg::gfx {

// The largest text drawn, in pixels: far above any screen's text, far below what would choke the glyph atlas.
constexpr int kMaxTextPx = 512;
// A coordinate or size in pixels beyond any screen, still far inside an int.
constexpr int kMaxPixels = 1 << 24;

// `v` truncated towards zero and clamped to [lo, hi]; NaN gives lo.
inline int PixelInt(double v, int lo, int hi) {
    if (!(v > lo)) return lo;
    if (!(v < hi)) return hi;
    return static_cast<int>(v);
}

}  // namespace mg::gfx
