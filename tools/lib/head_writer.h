// Writer of the head builder's data: "Players.DAT" (per stock head its skin
// palette and texels, arm-and-leg palette, morph data and a spare entry),
// "HairTest.DAT" (packed hairs: palette, texels, coverage) and the
// "BuildPlayer" package "Build.iff" (the directories of both files and of
// the masks, the packed masks, the glyph strip of shaved texts and the
// head-info records). The default set shares a few stock heads and hairs
// among every head and hair index the game asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/model_gen.h"

struct HeadMorph {
    int32_t kind;        // 0 shape, 1 girth, 2 end (written after the last)
    std::string name;
    float value;
};

// A data file and its directory: blocks appended once, entries naming any.
struct HeadFile {
    std::vector<uint8_t> bytes;
    std::vector<std::pair<uint32_t, uint32_t>> entries;   // {offset, size}
};
// Appends the bytes; answers their {offset, size}.
std::pair<uint32_t, uint32_t> HeadWriter_AddBlock(HeadFile* file, const std::vector<uint8_t>& bytes);

// The morph data of a head: 32-byte header, a pointer at 32 (none), a
// self-relative pointer at 36 to the entries, then the ended list and the
// names.
std::vector<uint8_t> HeadWriter_MorphData(const std::vector<HeadMorph>& morphs);
// The body of a "DIRh" item: the count, then the {offset, size} pairs.
std::vector<uint8_t> HeadWriter_Directory(const std::vector<std::pair<uint32_t, uint32_t>>& entries);
// A head-info record: hair, then the four masks.
void HeadWriter_AddInfo(std::vector<uint8_t>* infos, int16_t hair, const int8_t masks[4]);
// The glyph strip: 32 rows of 576 coverage bytes, 'A'-'Z' then '0'-'9'.
std::vector<uint8_t> HeadWriter_HairFont();

struct HeadData {
    std::vector<uint8_t> package;      // Build.iff
    std::vector<uint8_t> players;      // Players.DAT
    std::vector<uint8_t> hairs;        // HairTest.DAT
};
// The items of a "BuildPlayer" package from its parts (empty parts left out).
std::vector<uint8_t> HeadWriter_BuildPackage(const HeadFile& players, const HeadFile& hairs,
                                             const std::vector<std::vector<uint8_t>>& packedMasks,
                                             const std::vector<std::pair<uint32_t, uint32_t>>& maskEntries,
                                             const std::vector<uint8_t>& font, const std::vector<uint8_t>& infos);
// The default set, coloured from the looks ("skin", "hair_dark", "hair_brown",
// "hair_light").
bool HeadWriter_BuildDefault(const ModelLooks& looks, HeadData* out, std::string* error);
