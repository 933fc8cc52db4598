// Textures of the asset library on the GPU: PNG files under the data folder, or looks generated from a pattern
// name and a tint: surfaces ("solid", "checker", "noise", "stripes", "dots", "bricks", "grass", "wood", "tiles")
// and shapes on a clear ground for UI sprites ("star", "circle", "ring", "heart"). An unknown pattern is solid.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/math.h"

namespace mg {
struct Texture;
}

namespace mg::gfx {

// A square RGBA image of `size` pixels for a generated pattern.
std::vector<std::uint8_t> MakePattern(const std::string& pattern, Color tint, int size);

class TextureCache {
public:
    explicit TextureCache(std::string assetRoot) : root_(std::move(assetRoot)) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GPU texture for an asset; a file that cannot be read falls back to its tint as a solid colour.
    unsigned Get(const Texture* t);
    // Its size in pixels (after Get).
    void Size(const Texture* t, int& w, int& h) const;

private:
    struct Entry {
        unsigned id = 0;
        int w = 0, h = 0;
    };
    std::string root_;
    std::map<const Texture*, Entry> cache_;
};

}  // namespace mg::gfx
