#include "platform/gfx/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "platform/gfx/draw2d.h"
#include "platform/gfx/gl.h"

namespace mg::gfx {

using namespace gl;

// Regular ends the recursion: it returns an empty string when no folder has the file. The
// error_code overload makes a failed lookup count as not found instead of throwing.
std::string FindFontFile(FontStyle style) {
    const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : style == FontStyle::Mono ? "DejaVuSansMono.ttf"
                                                                                                   : "DejaVuSans.ttf";
    std::error_code ec;
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/", "/usr/share/fonts/dejavu/"}) {
        std::string p = std::string(dir) + file;
        if (std::filesystem::exists(p, ec)) return p;
    }
    return style == FontStyle::Regular ? std::string() : FindFontFile(FontStyle::Regular);
}

// The lead byte gives the number n of following bytes and the first bits; each following byte adds
// six. E2 82 AC: n = 2, cp = 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, the euro sign.
std::vector<std::uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int n;
        std::uint32_t cp;
        if (c < 0x80) n = 0, cp = c;
        else if ((c >> 5) == 6) n = 1, cp = c & 0x1F;
        else if ((c >> 4) == 14) n = 2, cp = c & 0x0F;
        else if ((c >> 3) == 30) n = 3, cp = c & 0x07;
        else n = -1, cp = 0;
        bool ok = n >= 0 && i + n < s.size();
        for (int k = 1; ok && k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte only, so a good character after a broken lead byte survives: C3 41
            // gives U+FFFD, then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

namespace {
constexpr int kAtlas = 1024;

struct Glyph {
    float advance = 0;
    int w = 0, h = 0, left = 0, top = 0;
    int ax = 0, ay = 0;  // place in the atlas
};

// Outline widths are kept to a quarter pixel, so each size of text has a handful of grown glyph sets, and to 16
// pixels at most: the widest any screen's text asks for (a tenth of a 160-pixel title), while growing a glyph costs
// its edge times the disc, which at the sizes a broken canvas scale gives would stall every frame.
int OutlineQuarters(float width) { return std::clamp(static_cast<int>(std::lround(width * 4)), 0, 64); }
}  // namespace

std::vector<std::uint8_t> GrowCoverage(const std::uint8_t* coverage, int w, int h, float radius, int& outW, int& outH) {
    radius = std::max(radius, 0.0f);
    const int pad = static_cast<int>(std::ceil(radius));
    outW = w + 2 * pad;
    outH = h + 2 * pad;
    // The disc's offsets with their weights: full out to the radius, fading over the pixel beyond it (as a glyph's
    // own edge does when the glyph is stamped that far out).
    struct Tap {
        int dx, dy;
        int weight;  // 0..256
    };
    std::vector<Tap> taps;
    for (int dy = -pad; dy <= pad; ++dy)
        for (int dx = -pad; dx <= pad; ++dx) {
            const float k = std::clamp(radius + 1 - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (k > 0) taps.push_back({dx, dy, static_cast<int>(std::lround(k * 256))});
        }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outW) * outH, 0);
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : coverage[static_cast<std::size_t>(y) * w + x];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = coverage[static_cast<std::size_t>(y) * w + x];
            if (c == 0) continue;
            // A pixel deep inside the glyph (it and its eight neighbours fully covered) keeps only its own value:
            // whatever its disc reaches outside the glyph lies nearer to an edge pixel, whose disc reaches it with
            // as much weight. Big glyphs then cost their outline's length, not their area.
            if (c == 255 && at(x - 1, y - 1) == 255 && at(x, y - 1) == 255 && at(x + 1, y - 1) == 255 &&
                at(x - 1, y) == 255 && at(x + 1, y) == 255 && at(x - 1, y + 1) == 255 && at(x, y + 1) == 255 &&
                at(x + 1, y + 1) == 255) {
                out[static_cast<std::size_t>(y + pad) * outW + (x + pad)] = 255;
                continue;
            }
            // Each covered pixel stamps the disc around its place in the padded result.
            for (const Tap& t : taps) {
                std::uint8_t& o = out[static_cast<std::size_t>(y + pad + t.dy) * outW + (x + pad + t.dx)];
                const int v = (c * t.weight) >> 8;
                if (v > o) o = static_cast<std::uint8_t>(v);
            }
        }
    return out;
}

struct Font::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    int facePx = 0;
    unsigned atlas = 0;
    // The next free corner and the tallest glyph of the current row; rows fill left to right, then
    // downwards.
    int penX = 1, penY = 1, rowH = 0;
    // Get returns references into this map; adding glyphs keeps them valid, ResetAtlas does not.
    std::map<std::uint64_t, Glyph> glyphs;
    std::map<int, std::pair<float, float>> lines;  // px -> ascender, line height
    Draw2D* lastDraw = nullptr;  // holds quads that use the atlas until it draws them

    void SetSize(int px) {
        if (px != facePx) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
            facePx = px;
        }
    }

    // Map, pen and texture must restart together, or cached positions would point at other glyphs.
    // Load also uses this to create the texture's storage.
    void ResetAtlas() {
        glyphs.clear();
        penX = penY = 1;
        rowH = 0;
        std::vector<std::uint8_t> zero(static_cast<std::size_t>(kAtlas) * kAtlas, 0);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlas, kAtlas, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    }

    // The glyph, rasterised into the atlas if new; with `quarters` > 0, grown by that many quarter pixels for an
    // outline. `d` is flushed first when the atlas must start over.
    const Glyph& Get(std::uint32_t cp, int px, Draw2D* d, int quarters = 0) {
        std::uint64_t key = (static_cast<std::uint64_t>(px) << 32) | (static_cast<std::uint64_t>(quarters) << 24) | (cp & 0xFFFFFF);
        if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
        SetSize(px);
        Glyph g;
        FT_UInt index = FT_Get_Char_Index(face, cp);
        if (index == 0 && cp != ' ') index = FT_Get_Char_Index(face, 0xFFFD);
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
            FT_GlyphSlot s = face->glyph;
            g.advance = static_cast<float>(s->advance.x) / 64.0f;
            g.w = static_cast<int>(s->bitmap.width);
            g.h = static_cast<int>(s->bitmap.rows);
            g.left = s->bitmap_left;
            g.top = s->bitmap_top;
            std::vector<std::uint8_t> rows(static_cast<std::size_t>(g.w) * g.h);
            for (int y = 0; y < g.h; ++y)
                std::copy_n(s->bitmap.buffer + y * s->bitmap.pitch, g.w, rows.begin() + y * g.w);
            // A glyph too big for the atlas is never drawn: it is not grown either (at the sizes a broken canvas
            // scale gives, growing it would take minutes).
            const int grow = 2 * ((quarters + 3) / 4);
            if (quarters > 0 && g.w > 0 && g.h > 0 && g.w + grow < kAtlas - 2 && g.h + grow < kAtlas - 2) {
                const int pad = (quarters + 3) / 4;
                int gw = 0, gh = 0;
                rows = GrowCoverage(rows.data(), g.w, g.h, quarters / 4.0f, gw, gh);
                g.w = gw, g.h = gh;
                g.left -= pad, g.top += pad;
            }
            if (!atlas) {
                // Measuring only: the glyph's place and size, no pixels kept.
            } else if (g.w > 0 && g.h > 0 && g.w < kAtlas - 2 && g.h < kAtlas - 2) {
                if (penX + g.w + 1 > kAtlas) {
                    penX = 1;
                    penY += rowH + 1;
                    rowH = 0;
                }
                if (penY + g.h + 1 > kAtlas) {
                    // Full: what is queued is drawn with the old glyphs, then the atlas starts over.
                    if (Draw2D* q = d ? d : lastDraw) q->Flush();
                    ResetAtlas();
                    return Get(cp, px, d, quarters);
                }
                g.ax = penX;
                g.ay = penY;
                if (d) d->Flush();
                glBindTexture(GL_TEXTURE_2D, atlas);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, g.ax, g.ay, g.w, g.h, GL_RED, GL_UNSIGNED_BYTE, rows.data());
                penX += g.w + 1;
                rowH = std::max(rowH, g.h);
            } else {
                g.w = g.h = 0;
            }
        }
        return glyphs.emplace(key, g).first->second;
    }

    const std::pair<float, float>& Line(int px) {
        if (auto it = lines.find(px); it != lines.end()) return it->second;
        SetSize(px);
        float asc = static_cast<float>(face->size->metrics.ascender) / 64.0f;
        float h = static_cast<float>(face->size->metrics.height) / 64.0f;
        return lines.emplace(px, std::make_pair(asc, h)).first->second;
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::~Font() {
    if (impl_->atlas) glDeleteTextures(1, &impl_->atlas);
    // The face goes before the library that owns it.
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

bool Font::Load(const std::string& path, std::string& error, bool atlas) {
    if (path.empty()) {
        error = "no font file found (the game uses DejaVu Sans from fonts-dejavu-core)";
        return false;
    }
    if (FT_Init_FreeType(&impl_->lib) != 0) {
        error = "FreeType does not start";
        return false;
    }
    if (FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->face) != 0) {
        error = "cannot read the font " + path;
        return false;
    }
    if (!atlas) return true;
    glGenTextures(1, &impl_->atlas);
    glBindTexture(GL_TEXTURE_2D, impl_->atlas);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    impl_->ResetAtlas();
    return true;
}

bool Font::loaded() const { return impl_->face != nullptr; }

float Font::Advance(std::uint32_t cp, int px) { return impl_->Get(cp, px, nullptr).advance; }
float Font::LineHeight(int px) { return impl_->Line(px).second; }
float Font::Ascender(int px) { return impl_->Line(px).first; }

// Adds the same advances as DrawLine, so a measured width matches the drawn one.
float Font::Measure(std::string_view utf8, int px) {
    float w = 0;
    for (auto cp : DecodeUtf8(utf8)) w += Advance(cp, px);
    return w;
}

void Font::DrawLine(Draw2D& d, std::string_view utf8, int px, float x, float baseline, Color c, float outline) {
    impl_->lastDraw = &d;
    float pen = std::round(x);
    baseline = std::round(baseline);
    const float inv = 1.0f / kAtlas;
    const int quarters = OutlineQuarters(outline);
    for (auto cp : DecodeUtf8(utf8)) {
        const Glyph& g = impl_->Get(cp, px, &d, quarters);  // a grown glyph keeps the plain one's advance
        if (g.w > 0) {
            float x0 = pen + g.left, y0 = baseline - g.top;
            d.TexturedQuad(x0, y0, x0 + g.w, y0 + g.h, g.ax * inv, g.ay * inv, (g.ax + g.w) * inv, (g.ay + g.h) * inv, c,
                           impl_->atlas, Draw2D::TexKind::Alpha);
        }
        pen += g.advance;
    }
}

InkBox Font::Ink(std::string_view utf8, int px, float x, float baseline) {
    // As DrawLine: the pen and the baseline on whole pixels, each glyph at its bearing.
    InkBox box{1e9f, 1e9f, -1e9f, -1e9f};
    float pen = std::round(x);
    baseline = std::round(baseline);
    for (auto cp : DecodeUtf8(utf8)) {
        const Glyph& g = impl_->Get(cp, px, nullptr);
        if (g.w > 0 && g.h > 0) {
            box.x0 = std::min(box.x0, pen + g.left), box.x1 = std::max(box.x1, pen + g.left + g.w);
            box.y0 = std::min(box.y0, baseline - g.top), box.y1 = std::max(box.y1, baseline - g.top + g.h);
        }
        pen += g.advance;
    }
    return box.x0 <= box.x1 ? box : InkBox{};
}

InkBox InkOf(Font& f, const TextBlock& b) {
    InkBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& l : b.lines) {
        const InkBox i = f.Ink(l.text, b.px, l.x, l.baseline);
        if (i.x0 > i.x1) continue;
        box = {std::min(box.x0, i.x0), std::min(box.y0, i.y0), std::max(box.x1, i.x1), std::max(box.y1, i.y1)};
    }
    return box.x0 <= box.x1 ? box : InkBox{};
}

std::vector<std::string> WrapText(Font& f, std::string_view text, int px, float maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= gives a trailing newline, or an empty text, its own empty line.
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::string line;
        float lineW = 0, space = f.Advance(' ', px);
        std::size_t i = 0;
        bool any = false;
        while (i <= para.size()) {
            std::size_t sp = para.find(' ', i);
            std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
            float ww = f.Measure(word, px);
            // At width 100, a 60 px line plus a 5 px space and a 40 px word makes 105, so the word
            // starts the next line. The first word is taken whatever its width.
            if (any && lineW + space + ww > maxWidth) {
                lines.push_back(line);
                line.assign(word);
                lineW = ww;
            } else {
                if (any) line += ' ', lineW += space;
                line += word;
                lineW += ww;
            }
            any = true;
            if (sp == std::string_view::npos) break;
            i = sp + 1;
        }
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

TextBlock LayoutTextBox(Font& f, std::string_view text, int px, float x0, float y0, float x1, float y1, HAlign h,
                        VAlign v) {
    TextBlock b;
    if (text.empty() || !f.loaded()) return b;
    float w = std::max(x1 - x0, 1.0f), boxH = std::max(y1 - y0, 1.0f);
    px = std::max(px, 1);
    std::vector<std::string> lines;
    int floorPx = std::max(8, px / 2);
    for (;;) {
        lines = WrapText(f, text, px, w);
        float widest = 0;
        for (auto& l : lines) widest = std::max(widest, f.Measure(l, px));
        float blockH = f.LineHeight(px) * static_cast<float>(lines.size());
        if ((widest <= w + 0.5f && blockH <= boxH * 1.05f) || px <= floorPx) break;
        px = std::max(floorPx, static_cast<int>(px * 0.9f));
    }
    float lh = f.LineHeight(px), asc = f.Ascender(px);
    float blockH = lh * static_cast<float>(lines.size());
    float top = v == VAlign::Top ? y0 : v == VAlign::Bottom ? y1 - blockH : (y0 + y1 - blockH) / 2;
    // Centre the glyphs' visible height rather than the full line box, which carries descender room.
    if (v == VAlign::Middle) top += (lh - asc) * 0.25f;
    b.px = px;
    b.x0 = x1, b.x1 = x0, b.y0 = top, b.y1 = top + blockH;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float lw = f.Measure(lines[i], px);
        float x = h == HAlign::Left ? x0 : h == HAlign::Right ? x1 - lw : (x0 + x1 - lw) / 2;
        b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x + lw);
        b.lines.push_back({std::move(lines[i]), x, top + asc + lh * static_cast<float>(i)});
    }
    return b;
}

void DrawTextBox(Draw2D& d, Font& f, std::string_view text, int px, float x0, float y0, float x1, float y1, HAlign h,
                 VAlign v, Color c) {
    if (text.empty() || c.a <= 0 || !f.loaded()) return;
    DrawTextBlock(d, f, LayoutTextBox(f, text, px, x0, y0, x1, y1, h, v), 0, 0, c);
}

void DrawTextBlock(Draw2D& d, Font& f, const TextBlock& b, float dx, float dy, Color c) {
    if (c.a <= 0) return;
    for (const auto& l : b.lines) f.DrawLine(d, l.text, b.px, l.x + dx, l.baseline + dy, c);
}

void DrawTextBlockOutline(Draw2D& d, Font& f, const TextBlock& b, float width, Color c) {
    if (c.a <= 0 || !(width > 0)) return;
    for (const auto& l : b.lines) f.DrawLine(d, l.text, b.px, l.x, l.baseline, c, width);
}

}  // namespace mg::gfx
