// Checks that a PNG file is a picture of one size showing each of the given
// colours in at least MIN pixels:
//   png_colours_check FILE WIDTH HEIGHT RRGGBB:MIN...
// Exits 0 when it is, 1 (saying what is missing) when not.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "png_picture.h"

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: png_colours_check FILE WIDTH HEIGHT RRGGBB:MIN...\n");
        return 2;
    }
    Picture pic;
    if (!ReadPictureSized(argv[1], argv[2], argv[3], &pic))
        return 1;
    int faults = 0;
    for (int a = 4; a < argc; ++a) {
        const std::string arg = argv[a];
        const size_t colon = arg.find(':');
        const unsigned long rgb = std::strtoul(arg.substr(0, colon).c_str(), nullptr, 16);
        const long least = colon == std::string::npos ? 1 : std::atol(arg.c_str() + colon + 1);
        const Rgb want = {int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF};
        long seen = 0;
        for (unsigned y = 0; y < pic.height; ++y)
            for (unsigned x = 0; x < pic.width; ++x)
                seen += pic.At(int(x), int(y)) == want;
        if (seen < least) {
            std::fprintf(stderr, "%s: %ld pixels of %06lX, fewer than %ld\n", argv[1], seen, rgb, least);
            ++faults;
        }
    }
    return faults ? 1 : 0;
}
