/*
 * Writes and reads whole PNG files through libpng's simplified API, with the pixels as tightly
 * packed 8-bit RGBA. Both functions return false and fill `error` on failure.
 */
#include "platform/gfx/png.h"

#include <png.h>

#include <cstring>

namespace mg::gfx {

bool WritePng(const std::string& path, const Pixels& image, std::string& error) {
    // The size is multiplied as std::size_t so that it cannot overflow an int. libpng reads that
    // many bytes without knowing the buffer's length.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "no picture to write";
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        error = "cannot write " + path + ": " + img.message;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Pixels& image, std::string& error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        error = "cannot read " + path + ": " + img.message;
        return false;
    }
    if (img.width > static_cast<png_uint_32>(kMaxPngSide) || img.height > static_cast<png_uint_32>(kMaxPngSide)) {
        error = "cannot read " + path + ": " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                " pixels is larger than " + std::to_string(kMaxPngSide) + "x" + std::to_string(kMaxPngSide);
        // A read that was begun but not finished holds libpng's state until it is freed.
        png_image_free(&img);
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which depends on it, and before the finishing read, which
    // converts other colour types to it. `image` is already resized if that read fails, so use it
    // only on true.
    img.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(img.width);
    image.height = static_cast<int>(img.height);
    image.rgba.assign(PNG_IMAGE_SIZE(img), 0);
    if (!png_image_finish_read(&img, nullptr, image.rgba.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + img.message;
        png_image_free(&img);
        return false;
    }
    return true;
}

}  // namespace mg::gfx
