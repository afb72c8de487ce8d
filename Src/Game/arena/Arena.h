// Arena set-up shared by the stadium modules.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaServices.h"

struct ZkResPackage;

void Arena_PrepareFontTextures(ZkResPackage* package);

struct ZkClut;
struct ZkTexture;
// Palette-swapped textures: the destination shows the source's pixels (no
// copy) through the palette; a palette of `count` colours (none: cleared);
// a texture's pixels marked to reach the graphics memory again.
void Tex_ShareWithPalette(ZkTexture* destination, ZkTexture* source, ZkClut* palette);
void Clut_Fill(ZkClut* palette, const uint32_t* colours, int count);
void Tex_Refresh(ZkTexture* texture);

struct PlayerRecord;

struct SimTeam;

// The free-throw aim's two floor arrows: placed at a point (cm) with an angle
// and scale parameters, owned by a controller port.
struct ArenaFloorArrow {
    float point[3];
    int32_t angle;
    float scale[4];
};

