// Checks that a PNG file is a picture of one size in one colour:
//   png_solid_check FILE WIDTH HEIGHT RED GREEN BLUE
// Exits 0 when it is, 1 (saying what differs) when not.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: png_solid_check FILE WIDTH HEIGHT RED GREEN BLUE\n");
        return 2;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
        return 1;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
        return 1;
    }
    const unsigned w = unsigned(std::atoi(argv[2])), h = unsigned(std::atoi(argv[3]));
    if (image.width != w || image.height != h) {
        std::fprintf(stderr, "%s is %u x %u, not %u x %u\n", argv[1], image.width, image.height, w, h);
        return 1;
    }
    const int want[3] = {std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
    size_t off = 0;
    for (size_t i = 0; i < rgb.size(); i += 3)
        off += rgb[i] != want[0] || rgb[i + 1] != want[1] || rgb[i + 2] != want[2];
    if (off) {
        std::fprintf(stderr, "%s: %zu pixels are not (%d, %d, %d)\n", argv[1], off, want[0], want[1], want[2]);
        return 1;
    }
    return 0;
}
