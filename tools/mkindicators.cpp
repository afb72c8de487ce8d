// Writes the game's data package (gamedata.iff, group "GAMEDATA") with the
// art of the on-court indicators.
//
//   mkindicators OUT.iff
#include <cstdio>
#include <string>

#include "lib/indicator_art.h"
#include "lib/package_writer.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkindicators OUT.iff\n");
        return 2;
    }
    PackageWriter w;
    std::string error;
    if (!IndicatorArt_BuildPackage(&w, &error)) {
        std::fprintf(stderr, "mkindicators: %s\n", error.c_str());
        return 1;
    }
    if (!PackageWriter_Save(w.bytes, argv[1])) {
        std::fprintf(stderr, "mkindicators: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
