// Checks that a PNG file shows the same picture as a golden one, pixel for
// pixel (the files' bytes may differ with the PNG library):
//   png_same_check GOLDEN FILE
// Exits 0 when they match, 1 (saying how many pixels differ) when not.
#include <cstdio>

#include "png_picture.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_same_check GOLDEN FILE\n");
        return 2;
    }
    Picture want, got;
    if (!ReadPicture(argv[1], &want) || !ReadPicture(argv[2], &got))
        return 1;
    if (want.width != got.width || want.height != got.height) {
        std::fprintf(stderr, "%s is %u x %u, the golden %s %u x %u\n", argv[2], got.width, got.height, argv[1],
                     want.width, want.height);
        return 1;
    }
    size_t off = 0;
    for (size_t i = 0; i < want.rgb.size(); i += 3)
        off += want.rgb[i] != got.rgb[i] || want.rgb[i + 1] != got.rgb[i + 1] || want.rgb[i + 2] != got.rgb[i + 2];
    if (off) {
        std::fprintf(stderr, "%s: %zu pixels differ from the golden %s\n", argv[2], off, argv[1]);
        return 1;
    }
    return 0;
}
