// Text: a TrueType font rasterised by FreeType into a glyph atlas on demand, at whole pixel sizes; lines are
// measured, wrapped to a width and drawn aligned within a rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace mg::gfx {

class Draw2D;

enum class FontStyle { Regular, Bold, Mono };
// The first existing file of the game's fonts (DejaVu Sans from the system's font folder, falling back to the
// regular face); empty when none is.
std::string FindFontFile(FontStyle style = FontStyle::Regular);

// Decodes UTF-8 (bad bytes become U+FFFD).
std::vector<std::uint32_t> DecodeUtf8(std::string_view s);

// Where a text's glyphs leave pixels, window pixels, y down; empty while x0 > x1.
struct InkBox {
    float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Without the atlas (`atlas` false, where no graphics context runs, as in layout tests) the font measures and
    // lays out text and knows where its glyphs' pixels fall, but draws nothing.
    bool Load(const std::string& path, std::string& error, bool atlas = true);
    bool loaded() const;

    float Advance(std::uint32_t codepoint, int px);
    float LineHeight(int px);
    float Ascender(int px);
    float Measure(std::string_view utf8, int px);
    // The pixels one line drawn with its baseline at y covers.
    InkBox Ink(std::string_view utf8, int px, float x, float baseline);
    // Draws one line with its baseline at y. With `outline` > 0 it draws the line's dark edge instead: each glyph
    // grown by that many pixels all round (see GrowCoverage), one quad a glyph.
    void DrawLine(Draw2D& d, std::string_view utf8, int px, float x, float baseline, Color c, float outline = 0);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Splits text into lines that fit `maxWidth` (at spaces; a word longer than the width stays whole).
std::vector<std::string> WrapText(Font& f, std::string_view text, int px, float maxWidth);

// Draws text inside a rectangle: wrapped to its width, aligned; the size shrinks (down to 8 px) while a single
// word or the whole block would not fit.
void DrawTextBox(Draw2D& d, Font& f, std::string_view text, int px, float x0, float y0, float x1, float y1, HAlign h,
                 VAlign v, Color c);

// The same text laid out once (its lines, their places, the size it fits at and the box the lines cover), to be
// drawn several times: an outline's shifted copies, then the words.
struct TextBlock {
    struct Line {
        std::string text;
        float x, baseline;
    };
    std::vector<Line> lines;
    int px = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
TextBlock LayoutTextBox(Font& f, std::string_view text, int px, float x0, float y0, float x1, float y1, HAlign h,
                        VAlign v);
void DrawTextBlock(Draw2D& d, Font& f, const TextBlock& b, float dx, float dy, Color c);
// The block's outline: the glyphs grown by `width` pixels, drawn in `c` under where the words go.
void DrawTextBlockOutline(Draw2D& d, Font& f, const TextBlock& b, float width, Color c);

// A glyph's coverage (w x h, a byte a pixel) grown by `radius` pixels all round: each pixel takes the most
// coverage within a disc of that radius (fading over one more pixel), as stamping the glyph shifted every way out
// to the radius would. The result is padded by ceil(radius) on each side (outW x outH).
std::vector<std::uint8_t> GrowCoverage(const std::uint8_t* coverage, int w, int h, float radius, int& outW, int& outH);

// The box the pixels of a laid-out block's glyphs cover, placed as DrawTextBlock places them: the letters' own
// extent, tighter than the lines' box. Empty (x0 > x1) when no glyph shows.
InkBox InkOf(Font& f, const TextBlock& b);

}  // namespace mg::gfx
