// Writes the game's data package (gamedata.iff, group "GAMEDATA") with the
// art of the on-court indicators and the floor logos of championship games
// ("pblP" before the final, "pblF" in it), the baskets' cloth net
// (scene "net") in the look of looks.txt, and the sideline figures'
// textures.
//
//   mkindicators OUT.iff LOOKS.txt
#include <cstdio>
#include <string>

#include "lib/figure_art.h"
#include "lib/indicator_art.h"
#include "lib/model_gen.h"
#include "lib/package_writer.h"
#include "lib/scene_writer.h"
#include "lib/texture_writer.h"
#include "Game/core/zkres.h"

namespace {

// A logo of two colours in rings, 32 x 32.
TextureImage Logo(const char* name, uint8_t r, uint8_t g, uint8_t b)
{
    TextureImage t;
    t.name = name;
    t.width = t.height = 32;
    t.bitsPerPixel = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            const bool ring = (d / 40) % 2 == 0;
            t.pixels.insert(t.pixels.end(), {ring ? r : uint8_t(240), ring ? g : uint8_t(240), ring ? b : uint8_t(240),
                                             0x80});
        }
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkindicators OUT.iff LOOKS.txt\n");
        return 2;
    }
    PackageWriter w;
    std::string error;
    ModelLooks looks;
    if (!ModelGen_ReadLooks(argv[2], &looks, &error)) {
        std::fprintf(stderr, "mkindicators: %s\n", error.c_str());
        return 1;
    }
    if (!IndicatorArt_BuildPackage(&w, &error)) {
        std::fprintf(stderr, "mkindicators: %s\n", error.c_str());
        return 1;
    }
    TextureWriter_AddTexture(&w, ZkRes_FourCC("TXTR"), Logo("pblP", 30, 60, 160));
    TextureWriter_AddTexture(&w, ZkRes_FourCC("TXTR"), Logo("pblF", 200, 160, 30));
    FigureArt_AddTextures(&w);
    if (!SceneWriter_AddScene(&w, ZkRes_FourCC("SCNE"), ModelGen_Net(looks), &error)) {
        std::fprintf(stderr, "mkindicators: scene 'net': %s\n", error.c_str());
        return 1;
    }
    if (!PackageWriter_Save(w.bytes, argv[1])) {
        std::fprintf(stderr, "mkindicators: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
