// mkcrowd: writes the crowd of the default data set: crowdAnims.iff (the
// spectators' sprite frames, "CTEX", and the "CWDS" table) and the palette
// file CrowdAnims.Pal beside it. The same run always gives the same files.
//
//   mkcrowd <output folder>

#include <cstdio>
#include <string>

#include "lib/crowd_writer.h"
#include "lib/package_writer.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkcrowd <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    PackageWriter w;
    CrowdWriter_AddSprites(&w, "crowdAnims", CrowdWriter_PaintFigures());
    CrowdWriter_AddCwds(&w, "crowd");
    if (!PackageWriter_Save(w.bytes, dir + "/crowdAnims.iff") ||
        !PackageWriter_Save(CrowdWriter_DefaultPalettes(), dir + "/CrowdAnims.Pal")) {
        std::fprintf(stderr, "mkcrowd: cannot write to %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
