// Player body proportions: the bone angles of the skeleton mesh, the girth
// scales that thicken or thin a joint's cross-section along its bone, the
// body-morph lists that set girths and mesh shape weights, and the size
// scale of a player's height.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/anim/MorphEntry.h"
#include "Game/anim/PlayerModels.h"
#include "Game/core/zkmath.h"
#include "Platform/ee/ee_memory.h"

struct PlayerRecord;
struct ZkMesh;

constexpr int kBodyMorphTemplateCount = 18;

// The rotations about X then Y that bring each joint's bone onto the z axis.
void Model_InitBoneAngles(PlayerBoneAngles* angles, ZkMesh* skeleton);
// out[j] = in[j] with its cross-section scaled by girth[j] (1.0 exactly:
// copied as it is); in and out may be the same buffer.
void Model_ApplyJointScales(const PlayerBoneAngles* angles, const ZkMatrix* in, ZkMatrix* out,
                            const float girth[kPlayerJointCount]);
// Girths and shape weights of the player's instance: a created player's
// from his build bytes, any other's from the list (none: weights cleared).
void Model_ApplyBodyMorphs(const MorphEntry* list, const PlayerRecord* player);
// A created player: his created flag set or an id of 5500 and up.
bool Model_IsCreatedPlayer(const PlayerRecord* player);
