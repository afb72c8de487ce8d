#include "Game/behaviours/Behaviours.h"
#include "Game/sim/SimEntities.h"

namespace {

// A body nothing has measured: the radius and offset the moves start from,
// and a footprint a little wider than it is long.
constexpr float kBodyRadius = 51.816f;       // times the scale
constexpr float kBodyOffsetBack = 35.0f;     // offset z = scale x (51.816 - 35)
constexpr float kFootHalfWidth = 30.48f;     // times the scale
constexpr float kFootHalfLength = 15.24f;

} // namespace

// The footprint is not measured from the pose yet: a player keeps the one he
// has, or gets the default, and his capsule follows it.
void Bhv_UpdateBodyExtent(SimPlayer* player)
{
    AiRecord* a = player ? player->ent.ai : nullptr;
    if (!a)
        return;
    const float s = player->ent.scale;
    if (!(a->bodyRadius > 0.0f)) {
        a->bodyRadius = s * kBodyRadius;
        a->bodyOffset[0] = a->bodyOffset[1] = 0.0f;
        a->bodyOffset[2] = s * kBodyRadius - s * kBodyOffsetBack;
    }
    if (!(a->footHalfWidth > 0.0f) || !(a->footHalfLength > 0.0f)) {
        a->footHalfWidth = s * kFootHalfWidth;
        a->footHalfLength = s * kFootHalfLength;
    }
    const float w = a->footHalfWidth;
    const float r = a->footHalfLength;
    const float L = r > w ? 0.0f : w - r;
    AiCapsule& c = a->capsule;
    c.endA[0] = L;
    c.endA[1] = 0.0f;
    c.endB[0] = -L;
    c.endB[1] = 0.0f;
    c.radius = r;
    c.front[0] = L;
    c.front[1] = -L;
    c.front[2] = r;
    c.front[3] = r;
    c.back[0] = L;
    c.back[1] = -L;
    c.back[2] = -r;
    c.back[3] = -r;
    for (int k = 0; k < 3; ++k)
        a->probeOffset[k] = a->footCentre[k];
}
