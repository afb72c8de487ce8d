// Arena set-up shared by the stadium modules.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaServices.h"

struct ZkResPackage;

void Arena_PrepareFontTextures(ZkResPackage* package);

struct PlayerRecord;

struct SimTeam;

// The free-throw aim's two floor arrows: placed at a point (cm) with an angle
// and scale parameters, owned by a controller port.
struct ArenaFloorArrow {
    float point[3];
    int32_t angle;
    float scale[4];
};

