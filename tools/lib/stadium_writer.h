// Writer of the stadium's own chunks: the arena octree ("OCTR": 64-byte
// nodes, children as byte offsets from the first node), the positions
// ("POSI": 16-byte records, their count in the chunk header's third word)
// and the basket boxes ("basketsbb", a "DATA" item of four boxes).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/arena/LightGroup.h"
#include "lib/package_writer.h"

struct OctreeBoxDesc {
    float origin[3] = {0, 0, 0};
    float size[3] = {0, 0, 0};
    int32_t sceneNode = -1;               // the scene node drawn with the box, or -1
    std::vector<int> children;            // node indexes, at most eight
};

// The nodes as the chunk stores them; a child index becomes its byte offset.
std::vector<uint8_t> StadiumWriter_BuildOctree(const std::vector<OctreeBoxDesc>& nodes);
void StadiumWriter_AddOctree(PackageWriter* w, const std::string& name, const std::vector<uint8_t>& nodes);

// The positions; `count` is what the header says (-1: the number given).
void StadiumWriter_AddPositions(PackageWriter* w, const std::string& name,
                                const std::vector<std::array<float, 3>>& positions, int count = -1);

// {min x, y, z, max x, y, z} of the home reflected, away reflected, home
// and away baskets.
using BasketBox = std::array<float, 6>;
void StadiumWriter_AddBasketBoxes(PackageWriter* w, const std::array<BasketBox, 4>& boxes);

// The "LITE" item "lightinfo": one 248-byte light set per arena entry.
void StadiumWriter_AddLightInfo(PackageWriter* w, const std::vector<LIGHT_GROUP>& entries);
// The court lightmap "LightMap" ("DATA"): 32 rows across by 64 columns
// along the court of {r, g, b}, 127 full brightness.
void StadiumWriter_AddLightmap(PackageWriter* w, const std::vector<uint8_t>& cells);

// A "JMBO" chunk: an animation set (subtype 0) of `count` animations, the
// count in the chunk header's third word and the subtype in its fourth.
void StadiumWriter_AddJumbotron(PackageWriter* w, const std::string& name, const std::vector<uint8_t>& set,
                                uint32_t count, uint32_t subtype = 0);
