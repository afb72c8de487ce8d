// Checks that a PNG file is a picture of one size showing each of the given
// colours in at least MIN pixels:
//   png_colours_check FILE WIDTH HEIGHT RRGGBB:MIN[@X0,Y0,X1,Y1]...
// (with a rectangle, only its pixels, X1 and Y1 excluded, are counted;
// MIN written "<N" asks for fewer than N pixels instead).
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
        const bool fewer = colon != std::string::npos && arg[colon + 1] == '<';
        const long least = colon == std::string::npos ? 1 : std::atol(arg.c_str() + colon + 1 + (fewer ? 1 : 0));
        const Rgb want = {int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF};
        long x0 = 0, y0 = 0, x1 = long(pic.width), y1 = long(pic.height);
        const size_t at = arg.find('@');
        if (at != std::string::npos &&
            std::sscanf(arg.c_str() + at + 1, "%ld,%ld,%ld,%ld", &x0, &y0, &x1, &y1) != 4) {
            std::fprintf(stderr, "bad rectangle in %s\n", arg.c_str());
            return 2;
        }
        x0 = x0 < 0 ? 0 : x0;
        y0 = y0 < 0 ? 0 : y0;
        x1 = x1 > long(pic.width) ? long(pic.width) : x1;
        y1 = y1 > long(pic.height) ? long(pic.height) : y1;
        long seen = 0;
        for (long y = y0; y < y1; ++y)
            for (long x = x0; x < x1; ++x)
                seen += pic.At(int(x), int(y)) == want;
        if (fewer && seen >= least) {
            std::fprintf(stderr, "%s: %ld pixels of %06lX, not fewer than %ld\n", argv[1], seen, rgb, least);
            ++faults;
        } else if (!fewer && seen < least) {
            std::fprintf(stderr, "%s: %ld pixels of %06lX, fewer than %ld\n", argv[1], seen, rgb, least);
            ++faults;
        }
    }
    return faults ? 1 : 0;
}
