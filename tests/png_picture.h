// A PNG file read as 8-bit RGB for the checkers of the game's and the tools'
// pictures.
#pragma once

#include <png.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

using Rgb = std::array<int, 3>;

struct Picture {
    unsigned width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb At(int x, int y) const
    {
        const size_t i = (size_t(y) * width + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// False (saying why on stderr) when the file is no PNG that can be read.
inline bool ReadPicture(const char* path, Picture* out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "%s: %s\n", path, image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    out->rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", path, image.message);
        return false;
    }
    out->width = image.width;
    out->height = image.height;
    return true;
}

// The same, and false (saying so) unless the picture is WIDTH x HEIGHT, as
// the checkers' command lines give them.
inline bool ReadPictureSized(const char* path, const char* width, const char* height, Picture* out)
{
    if (!ReadPicture(path, out))
        return false;
    const unsigned w = unsigned(std::atoi(width)), h = unsigned(std::atoi(height));
    if (out->width == w && out->height == h)
        return true;
    std::fprintf(stderr, "%s is %u x %u, not %u x %u\n", path, out->width, out->height, w, h);
    return false;
}
