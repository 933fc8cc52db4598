// PNG files: screenshots out, texture files in. Pixels are rows of RGBA from the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mg::gfx {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

bool WritePng(const std::string& path, const Pixels& image, std::string& error);
// The widest and tallest picture read: a file claiming more is refused before anything is allocated (a few
// hundred bytes can claim a picture of gigabytes).
constexpr int kMaxPngSide = 8192;
bool ReadPng(const std::string& path, Pixels& image, std::string& error);

}  // namespace mg::gfx
