// Checks that a PNG file is a picture of one size in one colour:
//   png_solid_check FILE WIDTH HEIGHT RED GREEN BLUE
// Exits 0 when it is, 1 (saying what differs) when not.
#include <cstdio>
#include <cstdlib>

#include "png_picture.h"

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: png_solid_check FILE WIDTH HEIGHT RED GREEN BLUE\n");
        return 2;
    }
    Picture pic;
    if (!ReadPictureSized(argv[1], argv[2], argv[3], &pic))
        return 1;
    const int want[3] = {std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
    size_t off = 0;
    for (size_t i = 0; i < pic.rgb.size(); i += 3)
        off += pic.rgb[i] != want[0] || pic.rgb[i + 1] != want[1] || pic.rgb[i + 2] != want[2];
    if (off) {
        std::fprintf(stderr, "%s: %zu pixels are not (%d, %d, %d)\n", argv[1], off, want[0], want[1], want[2]);
        return 1;
    }
    return 0;
}
