// Writer of the font chunks of resource packages: "FONT" (or "HiFt") items
// whose data is a font record (52 bytes) with its glyph pages (textures with
// one material each), its code ranges and their glyph records. Pointers
// inside the data are self-relative (field address + value - 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Game/gfx/zkfont.h"
#include "lib/package_writer.h"
#include "lib/texture_writer.h"

struct FontRangeDesc {
    uint16_t first = 0;
    std::vector<ZkGlyph> glyphs;    // codes first .. first + size - 1
};

struct FontDesc {
    std::string name;
    int32_t spaceWidth = 0, spacing = 0, height = 0, ascent = 0;
    std::vector<TextureImage> pages;   // material i draws page i
    std::vector<FontRangeDesc> ranges;
};

// The data block of a font item: the record first. The first and last
// codes are those of the ranges.
std::vector<uint8_t> FontWriter_BuildFont(const FontDesc& font);
void FontWriter_AddFont(PackageWriter* w, uint32_t type, const FontDesc& font);
