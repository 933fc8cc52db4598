// Fuzz target: the input as a texture file (PNG), read as the game reads its textures. A picture that is taken is
// within the largest side and holds exactly its RGBA pixels; one that is refused says why.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gfx/png.h"
#include "scratch_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchDir dir;  // kept for the whole run
    dir.Write("texture.png", std::string_view(reinterpret_cast<const char*>(data), size));
    mg::gfx::Pixels image;
    std::string error;
    if (!mg::gfx::ReadPng((dir.path() / "texture.png").string(), image, error)) {
        if (error.empty()) {
            std::fprintf(stderr, "png: refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    if (image.width <= 0 || image.height <= 0 || image.width > mg::gfx::kMaxPngSide ||
        image.height > mg::gfx::kMaxPngSide ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        std::fprintf(stderr, "png: a %dx%d picture with %zu bytes\n", image.width, image.height, image.rgba.size());
        std::abort();
    }
    return 0;
}
