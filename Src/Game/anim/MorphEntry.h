// The body-morph entry shared by the head builder and the body proportions:
// a mesh shape weight (kind 0) or a joint girth (kind 1); kind 2 ends a list.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct PlayerRecord;

enum : int32_t { kMorphShape = 0, kMorphGirth = 1, kMorphEnd = 2 };

struct MorphEntry {
    int32_t kind;
    Ptr32<const char> name;
    float value;
};
static_assert(sizeof(MorphEntry) == 12);

// Sets the girth scales and shape weights of the player's model instance
// from the list (or none).
void Model_ApplyBodyMorphs(MorphEntry* list, PlayerRecord* player);
