// Texture files: a PNG whose header claims a huge picture is refused before any pixels are allocated.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gfx/png.h"

namespace {

std::uint32_t Crc(const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::string Be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    return Be32(static_cast<std::uint32_t>(data.size())) + type + data + Be32(Crc(type + data));
}

// A PNG file of a few dozen bytes whose header claims width x height pixels (8-bit RGBA) and whose picture data
// is one empty block: what a damaged or hostile texture file looks like.
std::string Claiming(std::uint32_t width, std::uint32_t height) {
    const std::string ihdr = Be32(width) + Be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    const std::string idat("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", idat) + Chunk("IEND", "");
}

TEST(Png, TexturesClaimingMoreThanTheLargestSideAreRefusedBeforeAllocating) {
    const std::string path = (std::filesystem::temp_directory_path() / ("mg-png-" + std::to_string(getpid()))).string();
    struct Case {
        std::uint32_t w, h;
    } cases[] = {{8193, 1}, {1, 8193}, {65536, 65536}, {40000, 27000}};
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << Claiming(c.w, c.h);
        mg::gfx::Pixels img;
        std::string error;
        EXPECT_FALSE(mg::gfx::ReadPng(path, img, error)) << c.w << "x" << c.h;
        EXPECT_NE(error.find("larger than 8192x8192"), std::string::npos) << error;
        EXPECT_EQ(img.rgba.capacity(), 0u) << c.w << "x" << c.h;
    }
    // At the limit the header is taken; this file's data then runs short, and that is said too.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << Claiming(8192, 2);
    mg::gfx::Pixels img;
    std::string error;
    EXPECT_FALSE(mg::gfx::ReadPng(path, img, error));
    EXPECT_EQ(error.find("larger than"), std::string::npos) << error;
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(path);
}

}  // namespace
