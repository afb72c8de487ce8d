// Writer of the texture and palette chunks of resource packages: "TXTR",
// "HITX" and "TXTH" items whose data is a texture record (88 bytes) with its
// names, an optional embedded palette and the pixels behind it, and "CLUT"
// items whose data is a palette record (32 bytes) with its name and entries.
// Pointers inside the data are self-relative (field address + value - 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/package_writer.h"

struct PaletteImage {
    std::string name;
    uint8_t flags = 0;                 // bit 1 alpha, bit 2 CSM2 layout
    uint8_t entryBits = 32;            // 16 or 32
    uint16_t count = 256;              // 16 or 256
    std::vector<uint8_t> entries;      // as stored (TextureWriter_PaletteEntries)
};

struct TextureImage {
    std::string name;
    std::string clutName;              // a palette to bind by name, or empty
    uint16_t flags = 0;                // the record's flags as stored
    uint8_t ta0 = 0, ta1 = 0;
    uint16_t width = 0, height = 0;
    uint8_t levels = 1, pagedLevels = 0, bitsPerPixel = 32;
    std::vector<uint8_t> pixels;
    // Byte offsets of the levels; empty: each level after the one before,
    // at the sizes halving per level.
    std::vector<uint32_t> levelOffsets;
    uint32_t clutOffset = 0;           // 0 without a palette: the levels' end
    bool hasPalette = false;           // embed `palette` (sets flag bit 6)
    PaletteImage palette;
    uint32_t transientSize = 0;        // bytes of a transient part after the resident one
};

// Index-order colours (red in the low byte, GS alpha in the top one) as a
// palette stores them: 16-bit entries packed, a 256-entry CSM1 palette
// swizzled.
std::vector<uint8_t> TextureWriter_PaletteEntries(const std::vector<uint32_t>& colors, int entryBits, bool csm2);

// The data block of a texture item: the record first.
std::vector<uint8_t> TextureWriter_BuildTexture(const TextureImage& texture);
std::vector<uint8_t> TextureWriter_BuildPalette(const PaletteImage& palette);

// A texture chunk of the type ("TXTR", "HITX" or "TXTH"), the item named
// after the texture: resident part the item body, then the transient part.
void TextureWriter_AddTexture(PackageWriter* w, uint32_t type, const TextureImage& texture);
void TextureWriter_AddPalette(PackageWriter* w, const PaletteImage& palette);
