/*
 * Collects the texture names that the variant table takes from the default package and draws one
 * 16 x 16 picture per name into a package. The name alone decides the picture: a substring picks
 * the colour family and a hash of the name the tint, so the same names give the same pictures on
 * every run. No state is kept between calls.
 */
#include "lib/figure_art.h"

#include <cstdio>

#include "Game/arena/Figures.h"
#include "Game/core/zkres.h"
#include "lib/texture_writer.h"

namespace {

constexpr int kSize = 16;

// A row without a package name counts as GAMEDATA.
bool IsDefaultPackage(const FigureVariant& v) { return !v.packageName || std::string(v.packageName) == "GAMEDATA"; }

void AddOnce(std::vector<std::string>* names, const std::string& name)
{
    for (const std::string& n : *names)
        if (n == name)
            return;
    names->push_back(name);
}

uint32_t Hash(const std::string& s)
{
    // FNV-1a in 32 bits; unsigned wrap-around is part of the hash.
    uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

// A colour of the texture's kind, varied by its name.
void BaseColour(const std::string& name, uint8_t rgb[3])
{
    const uint32_t h = Hash(name);
    const int v = int(h % 48);
    // The first match wins, so a name holding both "face" and "hair" is coloured as a face.
    if (name.find("face") != std::string::npos) {
        rgb[0] = uint8_t(150 + v), rgb[1] = uint8_t(100 + v), rgb[2] = uint8_t(70 + v / 2);
    } else if (name.find("suit") != std::string::npos) {
        rgb[0] = uint8_t(30 + v / 2), rgb[1] = uint8_t(30 + v / 2), rgb[2] = uint8_t(50 + v);
    } else if (name.find("hair") != std::string::npos) {
        rgb[0] = uint8_t(90 + v), rgb[1] = uint8_t(60 + v), rgb[2] = 20;
    } else {
        rgb[0] = uint8_t(40 + (h >> 8) % 180), rgb[1] = uint8_t(40 + (h >> 16) % 180), rgb[2] = uint8_t(40 + (h >> 24) % 180);
    }
}

TextureImage Picture(const std::string& name)
{
    TextureImage t;
    t.name = name;
    t.width = t.height = kSize;
    t.bitsPerPixel = 32;
    uint8_t rgb[3];
    BaseColour(name, rgb);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Light from above: the lower rows a little darker.
            const int shade = 128 - y * 3;
            // Shade falls from 128 in row 0 to 83 in row 15, about 65% of the colour.
            t.pixels.insert(t.pixels.end(), {uint8_t(rgb[0] * shade / 128), uint8_t(rgb[1] * shade / 128),
                                             uint8_t(rgb[2] * shade / 128), 0x80});
        }
    return t;
}

} // namespace

std::vector<std::string> FigureArt_TextureNames()
{
    std::vector<std::string> names;
    int count = 0;
    const FigureVariant* rows = Figures_GetVariants(&count);
    for (int i = 0; i < count; ++i) {
        const FigureVariant& v = rows[i];
        if (!v.texture || !IsDefaultPackage(v))
            continue;
        // A negative low marks a fixed name; otherwise texture is a printf format for one int, so
        // "x%02d" with 1 to 3 gives x01, x02 and x03.
        if (v.low < 0) {
            AddOnce(&names, v.texture);
            continue;
        }
        for (int n = v.low; n <= v.high; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, v.texture, n);
            AddOnce(&names, name);
        }
    }
    return names;
}

void FigureArt_AddTextures(PackageWriter* w)
{
    for (const std::string& name : FigureArt_TextureNames())
        TextureWriter_AddTexture(w, ZkRes_FourCC("TXTR"), Picture(name));
}
