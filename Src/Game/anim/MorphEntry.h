// The body-morph entry shared by the head builder and the body proportions:
// a mesh shape weight or a joint girth; a list ends with a kMorphEnd entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

enum MorphKind : int32_t {
    kMorphShapeWeight = 0,   // name: a mesh shape
    kMorphJointGirth = 1,    // name: a joint of the skeleton mesh
    kMorphEnd = 2,
};

struct MorphEntry {
    int32_t kind;
    Ptr32<const char> name;
    float value;
};
static_assert(sizeof(MorphEntry) == 12 && offsetof(MorphEntry, name) == 4 && offsetof(MorphEntry, value) == 8);
