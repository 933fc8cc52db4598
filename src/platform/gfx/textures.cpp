/*
 * Makes the pixels of generated patterns and shapes, and keeps one GPU texture per asset.
 * TextureCache::Get uploads a PNG if the asset names a readable one and otherwise has MakePattern
 * draw the look from its name and tint. The result is stored under the asset's address, where Size
 * finds its dimensions. The noise comes from a hash of the pixel position, so a pattern looks the
 * same each time it is made.
 */
#include "platform/gfx/textures.h"

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/gfx/draw2d.h"
#include "platform/gfx/pixel_int.h"
#include "platform/gfx/png.h"

namespace mg::gfx {

namespace {

// A repeatable hash noise in 0..1.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic, so the large products wrap in a defined way. The low 16 bits are scaled
    // at the end, so both 0 and 1 can occur.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(PixelInt(std::round(std::clamp(v, 0.0f, 1.0f) * 255), 0, 255)); }

}  // namespace

namespace {

// Shapes for sprites: how much of the point (u, v in 0..1, v down) the shape covers.
bool InStar(float u, float v) {
    // Five points on a circle, five notches between them; even-odd test against the ten edges.
    float x = u * 2 - 1, y = 1 - v * 2 - 0.06f;
    // Even corners are the points, at radius 0.98, and odd ones the notches, at 0.42; corner 0
    // points straight up.
    float px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        float a = 6.2831853f * i / 10, r = i % 2 ? 0.42f : 0.98f;
        px[i] = r * std::sin(a), py[i] = r * std::cos(a);
    }
    bool in = false;
    // Each edge crossed to one side of the point flips the answer. The first test also skips level
    // edges, for which the division would be by zero.
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) in = !in;
    return in;
}

// Keep the names in step with IsShape: MakePattern comes here only for names listed there, and a
// name listed there but missing here fills the whole square.
bool InShape(const std::string& shape, float u, float v) {
    float x = u * 2 - 1, y = v * 2 - 1, r2 = x * x + y * y;
    if (shape == "star") return InStar(u, v);
    if (shape == "circle" || shape == "disc") return r2 <= 0.96f;
    if (shape == "ring") return r2 <= 0.96f && r2 >= 0.5f;
    if (shape == "heart") {
        // The curve needs y upwards while v runs down, hence the minus sign; without it the heart
        // would stand on its head.
        float hx = x * 1.15f, hy = -y * 1.15f + 0.25f;
        float q = hx * hx + hy * hy - 0.55f;
        return q * q * q - hx * hx * hy * hy * hy <= 0;
    }
    return true;
}

bool IsShape(const std::string& p) {
    return p == "star" || p == "circle" || p == "disc" || p == "ring" || p == "heart";
}

}  // namespace

std::vector<std::uint8_t> MakePattern(const std::string& pattern, Color tint, int n) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n * 4);
    if (IsShape(pattern)) {
        // A shape on a clear ground, its edge smoothed by 4 x 4 samples a pixel.
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                int in = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        in += InShape(pattern, (x + (sx + 0.5f) / 4) / n, (y + (sy + 0.5f) / 4) / n);
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
                // The share of the 16 samples inside the shape goes into alpha alone: 8 of 16
                // gives half the tint's alpha. The colour stays the full tint even where alpha is
                // 0, so smoothing between texels does not pull in a dark fringe.
                p[0] = Byte(tint.r), p[1] = Byte(tint.g), p[2] = Byte(tint.b), p[3] = Byte(tint.a * in / 16.0f);
            }
        return px;
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            float k = 1;  // brightness of this pixel relative to the tint
            if (pattern == "checker") {
                // Integer division finds the square: at n = 64 each is 16 pixels, so x = 20, y = 5
                // lies in column 1, row 0, an odd sum, and is dark.
                k = ((x * 4 / n) + (y * 4 / n)) % 2 ? 0.65f : 1.0f;
            } else if (pattern == "noise") {
                k = 0.8f + 0.2f * Hash(x, y, 1);
            } else if (pattern == "stripes") {
                k = (y * 8 / n) % 2 ? 0.75f : 1.0f;
            } else if (pattern == "dots") {
                float cu = std::fmod(u * 4, 1.0f) - 0.5f, cv = std::fmod(v * 4, 1.0f) - 0.5f;
                k = cu * cu + cv * cv < 0.06f ? 0.6f : 1.0f;
            } else if (pattern == "bricks") {
                int row = y * 8 / n;
                // Odd rows are shifted by n / 8, half a brick. At n = 64 a brick is 16 by 8
                // pixels, with mortar two pixels wide between columns and one between rows.
                int col = (x + (row % 2) * n / 8) * 4 / n;
                bool mortar = (y * 8) % n < 6 || ((x + (row % 2) * n / 8) * 4) % n < 6;
                k = mortar ? 0.55f : 0.85f + 0.15f * Hash(col, row, 3);
            } else if (pattern == "grass") {
                // Fine noise in streaks one pixel wide and three tall, its strength varied over
                // patches of 4 by 4.
                k = 0.75f + 0.25f * Hash(x, y / 3, 5) * (0.6f + 0.4f * Hash(x / 4, y / 4, 6));
            } else if (pattern == "wood") {
                k = 0.75f + 0.25f * std::sin(u * 40 + std::sin(v * 6) * 2 + Hash(0, y / 8, 7));
            } else if (pattern == "edges") {
                // Clear in the middle, the tint growing towards every edge: a glow around the screen's rim.
                const float d = std::min(std::min(u, 1 - u), std::min(v, 1 - v)) * 2;  // 0 at an edge, 1 mid
                // Only the outer tenth at each side is tinted, as d reaches 0.2 there. Squaring a
                // below makes the fade steeper: the edge itself has 0.64 of the tint's alpha, and
                // halfway through the band 0.16.
                const float a = std::clamp(1 - d / 0.2f, 0.0f, 1.0f) * 0.8f;
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
                p[0] = Byte(tint.r), p[1] = Byte(tint.g), p[2] = Byte(tint.b), p[3] = Byte(tint.a * a * a);
                // Skips the shared write below, which would put the tint's plain alpha over the
                // faded one.
                continue;
            } else if (pattern == "tiles") {
                // Needs n of at least 4, or the remainder would be taken by zero. Each tile gets
                // one slightly different brightness from its column and row.
                k = (x % (n / 4) < 2 || y % (n / 4) < 2) ? 0.6f : 0.95f + 0.05f * Hash(x * 4 / n, y * 4 / n, 9);
            }
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
            p[0] = Byte(tint.r * k), p[1] = Byte(tint.g * k), p[2] = Byte(tint.b * k), p[3] = Byte(tint.a);
        }
    return px;
}

TextureCache::~TextureCache() {
    for (auto& [t, e] : cache_) Draw2D::FreeTexture(e.id);
}

unsigned TextureCache::Get(const Texture* t) {
    if (!t) return 0;
    // Found by address alone, so a later change to the asset's file, pattern or tint does not
    // show. A failed read is stored as well, and the file is not tried again.
    if (auto it = cache_.find(t); it != cache_.end()) return it->second.id;
    Entry e;
    Pixels img;
    std::string err;
    if (!t->file.empty() && ReadPng(root_ + "/" + t->file, img, err)) {
        e.id = Draw2D::MakeTexture(img.width, img.height, img.rgba.data(), true, true);
        e.w = img.width, e.h = img.height;
    } else {
        const int n = IsShape(t->pattern) ? 128 : 64;
        // "solid" matches no branch in MakePattern, which leaves the brightness at 1: an
        // unreadable file shows the plain tint even if the asset also names a pattern.
        auto px = MakePattern(t->file.empty() ? t->pattern : "solid", t->tint, n);
        e.id = Draw2D::MakeTexture(n, n, px.data(), true, !IsShape(t->pattern));
        e.w = e.h = n;
    }
    cache_[t] = e;
    return e.id;
}

void TextureCache::Size(const Texture* t, int& w, int& h) const {
    // Gives 0 by 0 for a null texture or one that Get has not seen, so callers must check before
    // dividing by the size.
    auto it = cache_.find(t);
    w = it == cache_.end() ? 0 : it->second.w;
    h = it == cache_.end() ? 0 : it->second.h;
}

}  // namespace mg::gfx
