// The full-court zone presses: the press data (the backcourt's regions, the
// three press sets, the spot recipes), the spot of each defender, and the
// action the pressing defender runs on his way to it.
#include "Game/behaviours/ZonePress.h"

#include "Game/behaviours/DefenceInternal.h"

using namespace defence;

namespace {

constexpr float kHalf = 914.4f;
constexpr float kThird = 254.0f;
// Six edges bound five bands: band 1 runs from -1432.56 to -1127.76. They must ascend, because the
// region test needs min below max, and neighbouring bands share an edge.
constexpr float kBands[6] = {-1737.36f, -1432.56f, -1127.76f, -670.56f, -213.36f, 243.84f};
constexpr float kSpotLimitX = 670.56f;

// k 0 and 1 are the left and right halves of the band, 2 to 4 its side, middle and side parts,
// which overlap the halves. The index must equal the region's place in g_ZoneRegions, because set
// entries are looked up by it: band 2, k 1 is region 11.
constexpr ZoneRegion Band(int band, int k)
{
    const float xs[5][2] = {{-kHalf, 0.0f}, {0.0f, kHalf}, {-kHalf, -kThird}, {-kThird, kThird}, {kThird, kHalf}};
    return {band * 5 + k, {xs[k][0], 0.0f, kBands[band]}, {xs[k][1], 0.0f, kBands[band + 1]}};
}

#define ZONE_BAND(b) Band(b, 0), Band(b, 1), Band(b, 2), Band(b, 3), Band(b, 4)

// {recipe, x ft, z ft} for slots 1 to 5.
#define S(r, x, z) {r, float(x), float(z)}

// Rows come in pairs, for the ball in the left and the right half of one band. Between the two,
// slots 1 and 2 trade recipes, and so do 3 and 4, so the defenders change roles with the ball's
// side. Slot 5 keeps recipe 2.
const ZoneSetEntry k221[] = {
    {0, {S(7, 0, 15), S(4, 0, 10), S(7, 5, 35), S(4, -5, 30), S(2, 0, 0)}},
    {1, {S(4, 0, 10), S(7, 0, 15), S(4, 5, 30), S(7, -10, 35), S(2, 0, 0)}},
    {5, {S(7, 0, 0), S(4, 0, 0), S(7, 5, 25), S(4, -5, 20), S(2, 0, 0)}},
    {6, {S(4, 0, 0), S(7, 0, 0), S(4, 5, 20), S(7, -10, 25), S(2, 0, 0)}},
    {10, {S(7, 0, 0), S(4, 0, 0), S(7, 3, 20), S(4, -3, 15), S(2, 0, 0)}},
    {11, {S(4, 0, 0), S(7, 0, 0), S(4, 3, 15), S(7, -3, 20), S(2, 0, 0)}},
    {15, {S(7, 0, 5), S(4, 2, -2), S(7, 2, 20), S(4, 0, 5), S(2, 0, 0)}},
    {16, {S(4, 2, -2), S(7, 0, 5), S(4, 0, 5), S(7, -2, 20), S(2, 0, 0)}},
    {20, {S(7, 0, 5), S(4, 5, -3), S(7, 0, 10), S(4, 0, 0), S(2, 0, 0)}},
    {21, {S(4, 5, -3), S(7, 0, 5), S(4, 0, 0), S(7, 0, 10), S(2, 0, 0)}},
    {-1, {}},
};

// Slots 4 and 5 have the same recipe and offsets in each row, 10 ft to either side of the recipe's
// point; the first three slots shift with the ball.
const ZoneSetEntry k212[] = {
    {0, {S(7, 0, 10), S(4, 0, 5), S(7, 0, 25), S(2, -10, -10), S(2, 10, -10)}},
    {1, {S(4, 0, 5), S(7, 0, 10), S(4, 0, 20), S(2, -10, -10), S(2, 10, -10)}},
    {5, {S(7, 0, 5), S(4, 2, 0), S(4, 0, 15), S(2, -10, -10), S(2, 10, -10)}},
    {6, {S(4, 2, 0), S(7, 0, 5), S(4, 0, 15), S(2, -10, -10), S(2, 10, -10)}},
    {10, {S(7, 0, 0), S(4, 2, 0), S(4, 0, 10), S(2, -10, -10), S(2, 10, -10)}},
    {11, {S(4, 2, 0), S(7, 0, 0), S(4, 0, 10), S(2, -10, -10), S(2, 10, -10)}},
    {15, {S(7, 0, 10), S(4, 2, -2), S(4, 0, 0), S(2, -10, -10), S(2, 10, -10)}},
    {16, {S(4, 2, -2), S(7, 0, 10), S(4, 0, 0), S(2, -10, -10), S(2, 10, -10)}},
    {20, {S(7, 0, 5), S(4, 5, -3), S(4, 0, 0), S(2, -10, -10), S(2, 10, -10)}},
    {21, {S(4, 5, -3), S(7, 0, 5), S(4, 0, 0), S(2, -10, -10), S(2, 10, -10)}},
    {-1, {}},
};

// Slot 3 uses recipe 5 in each row. That recipe lies 20 ft beyond the predicted ball, so the 25 ft
// of region 0 put him 45 ft beyond it in z.
const ZoneSetEntry kDiamond[] = {
    {0, {S(4, 0, 10), S(7, 0, 25), S(5, 0, 25), S(4, 0, 20), S(2, 0, 0)}},
    {1, {S(4, 0, 5), S(4, 0, 20), S(5, 2, 20), S(7, 0, 25), S(2, 0, 0)}},
    {5, {S(4, 0, 0), S(7, 0, 25), S(5, 0, 25), S(4, 2, 20), S(2, 0, 0)}},
    {6, {S(4, 0, 0), S(4, 0, 20), S(5, 2, 20), S(7, 0, 25), S(2, 0, 0)}},
    {10, {S(4, 0, 0), S(7, 0, 20), S(5, 0, 20), S(4, 2, 15), S(2, 0, 0)}},
    {11, {S(4, 0, 0), S(4, 0, 15), S(5, 2, 15), S(7, 0, 20), S(2, 0, 0)}},
    {15, {S(7, 0, 5), S(7, 2, 20), S(5, 0, 20), S(4, 0, 5), S(2, 0, 0)}},
    {16, {S(7, 2, -2), S(4, 0, 5), S(5, 0, 5), S(7, 0, 20), S(2, 0, 0)}},
    {20, {S(7, 0, 5), S(7, 5, 10), S(5, 0, 10), S(4, 0, 0), S(2, 0, 0)}},
    {21, {S(4, 5, -3), S(4, 0, 0), S(5, 0, 0), S(7, 0, 10), S(2, 0, 0)}},
    {-1, {}},
};

#undef S

int Always() { return 1; }

// {A x kind, A z kind, A x, A z}, {B ...}, blend x, blend z.
constexpr ZoneSpotRecipe Recipe(int id, int ax, int az, float aX, float aZ, int bx, int bz, float bX, float bZ,
                                float blendX, float blendZ)
{
    return {id, {0.0f, 0.0f}, {ax, az, {aX, 0.0f, aZ}}, {bx, bz, {bX, 0.0f, bZ}}, blendX, blendZ, {0.0f, 0.0f, 0.0f},
            {0, 0, 0}};
}

// Whether a kind defines its axis, and the coordinate it gives.
bool ResolveAxis(int32_t kind, bool xAxis, float own, float ball, float* out)
{
    // The own coordinate is still written, but it does not count as defining. A point made of own
    // coordinates alone is therefore ignored by Zone_ComputeSpot.
    if (kind == kZoneSpotOwn) {
        *out = own;
        return false;
    }
    *out = 0.0f;
    if (kind == kZoneSpotBall) {
        *out = ball;
        return true;
    }
    // On the x axis these kinds give 0 without defining the axis; on z the same kinds do define
    // it.
    if (xAxis && (kind == 2 || kind == kZoneSpotCentreZ || kind >= 15))
        return false;
    return true;
}

} // namespace

// Zone_GetPressSpot indexes this table directly, so the bands must stay in ascending order.
const ZoneRegion g_ZoneRegions[kZoneRegionCount + 1] = {
    ZONE_BAND(0), ZONE_BAND(1), ZONE_BAND(2), ZONE_BAND(3), ZONE_BAND(4), {-1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
};
#undef ZONE_BAND

const ZoneSet g_ZoneSets[kZoneSetSlots] = {
    {"Zone 2-2-1", 0, 0, {Always, Always}, k221},
    {"Zone 2-1-2", 1, 0, {Always, Always}, k212},
    {"Zone Diamond", 2, 0, {Always, Always}, kDiamond},
};

// The id equals the index. In recipe 2 both points define: A has x 0 and B the ball's x with z 32
// ft, so blends of 0.1 and 1 give a tenth of the ball's x at z 32 ft. In recipe 7 only B defines,
// giving x 0 and z half a foot past the ball, and the blends play no part.
const ZoneSpotRecipe g_ZoneSpotRecipes[kZoneSpotRecipes] = {
    Recipe(0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1),      Recipe(1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1),
    Recipe(2, 4, 0, 0, 0, 11, 5, 0, 32, 0.1f, 1), Recipe(3, 0, 0, 0, 0, 11, 11, 0, 6, 1, 1),
    Recipe(4, 0, 0, 0, 0, 11, 11, 0, 3, 1, 1),    Recipe(5, 0, 0, 0, 0, 11, 11, 0, 20, 1, 1),
    Recipe(6, 0, 0, 0, 0, 11, 5, 0, 5, 1, 1),     Recipe(7, 0, 0, 0, 0, 4, 11, 0, 0.5f, 1, 1),
    Recipe(8, 3, 3, 25, 25, 11, 11, 0, 0, 1, 1),  Recipe(9, 0, 0, 0, 0, 4, 11, 0, 0.5f, 1, 1),
    Recipe(10, 0, 0, 0, 0, 11, 11, 0, 3, 1, 1),   Recipe(11, 0, 0, 0, 0, 11, 11, 0, 3, 1, 1),
    Recipe(12, 0, 0, 0, 0, 11, 11, 0, 3, 1, 1),   Recipe(13, 0, 0, 0, 0, 11, 11, 0, 3, 1, 1),
    Recipe(14, 0, 0, 0, 0, 11, 11, 0, 3, 1, 1),   Recipe(15, 0, 0, 0, 0, 11, 11, 0, 3, 1, 1),
};

// Until Zone_InitSets has run the count is 0 and Zone_GetPressSpot finds no set.
int32_t g_ZoneSetCount = 0;
int32_t g_ZonePressHeading = 0;

const DefenderAction g_DefActZonePress = {"Zone Press Secondary", Bhv_ZonePressArrive, Bhv_ZonePressMove, 0.0f};

void Zone_InitSets() { g_ZoneSetCount = kZoneSetSlots; }

// The points come in the press frame and the spot goes out in world coordinates. The ball's x and
// z are overwritten with the predicted point, so a caller that still needs the real ball must test
// it first. Bad indices leave out untouched.
void Zone_ComputeSpot(int32_t slotIndex, int32_t recipe, const float* own, float* ball, const float* predicted,
                      ZonePressSpot* out, float xOffset, float zOffset)
{
    if (!out || recipe < 0 || recipe >= kZoneSpotRecipes || slotIndex < 0 || slotIndex > 4)
        return;
    const ZoneSpotRecipe& r = g_ZoneSpotRecipes[recipe];
    ball[0] = predicted[0];
    ball[2] = predicted[2];
    // One defining axis is enough for the whole point to count; the other axis then carries its
    // own coordinate or 0. Offsets are added to both.
    auto resolve = [&](const ZoneSpotPoint& p, float* at) {
        const bool x = ResolveAxis(p.xKind, true, own[0], ball[0], &at[0]);
        const bool z = ResolveAxis(p.zKind, false, own[2], ball[2], &at[2]);
        at[0] += p.offset[0] * kFoot;
        at[2] += p.offset[2] * kFoot;
        return x || z;
    };
    float a[3] = {0.0f, 0.0f, 0.0f};
    float b[3] = {0.0f, 0.0f, 0.0f};
    const bool hasA = resolve(r.a, a);
    const bool hasB = resolve(r.b, b);
    float* s = out->spot;
    // With two points each axis is blended by itself: 0 takes A, 1 takes B. With one point the
    // blend is skipped and y comes from the defender, and with none he keeps his own place before
    // the offsets.
    if (hasA && hasB) {
        s[0] = a[0] + (b[0] - a[0]) * r.blendX;
        s[1] = 0.0f;
        s[2] = a[2] + (b[2] - a[2]) * r.blendZ;
    } else if (hasA || hasB) {
        const float* p = hasA ? a : b;
        s[0] = p[0];
        s[1] = own[1];
        s[2] = p[2];
    } else {
        for (int i = 0; i < 3; ++i)
            s[i] = own[i];
    }
    for (int i = 0; i < 3; ++i)
        s[i] += r.finalOffset[i] * kFoot;
    if (xOffset != 0.0f)
        s[0] += xOffset * kFoot;
    if (zOffset != 0.0f)
        s[2] += zOffset * kFoot;
    // The caller multiplied z by Dir() to enter the press frame; for a factor of 1 or -1 the same
    // product leads back.
    s[2] *= Dir();
}

int Zone_GetPressSpot(int32_t slot, float* own, float* ball, float* predicted, int32_t setId, ZonePressSpot* out)
{
    if (slot == 0)
        slot = 1;
    if (slot < 1 || slot > 5 || !out)
        return 0;
    const float dir = Dir();
    // The flip is done in the caller's arrays and not undone, even when the answer is 0. A second
    // call on the same arrays would flip them back, so fresh copies are needed each time.
    own[2] *= dir;
    ball[2] *= dir;
    predicted[2] *= dir;
    for (int i = 0; i < g_ZoneSetCount && i < kZoneSetSlots; ++i) {
        const ZoneSet& set = g_ZoneSets[i];
        if (set.id != setId)
            continue;
        for (const ZoneSetEntry* e = set.entries; e->region != -1; ++e) {
            if (e->region < 0 || e->region >= kZoneRegionCount)
                continue;
            const ZoneRegion& r = g_ZoneRegions[e->region];
            // The real ball picks the region, while the spot is built from the predicted one. Both
            // bounds are inclusive and the first match wins: a ball at x 0 belongs to the left
            // half, which is listed first.
            if (!(ball[0] >= r.min[0] && ball[0] <= r.max[0] && ball[2] >= r.min[2] && ball[2] <= r.max[2]))
                continue;
            const ZoneSlotAssignment& a = e->slots[slot - 1];
            out->recipe = a.recipe;
            Zone_ComputeSpot(slot - 1, a.recipe, own, ball, predicted, out, a.xOffset, a.zOffset);
            // The limit comes after all offsets: under recipe 4 a ball predicted at x 900 gives a
            // spot at 670.56. z has no such limit.
            if (out->spot[0] < -kSpotLimitX)
                out->spot[0] = -kSpotLimitX;
            if (out->spot[0] > kSpotLimitX)
                out->spot[0] = kSpotLimitX;
            return 1;
        }
    }
    return 0;
}

// Stops the defender, takes sprint away and has him face the ball.
void Bhv_ZonePressArrive(SimEntity* e, SimEntity*)
{
    ControlRecord* c = e->control;
    SetSpeed(c, 0.0f);
    Bhv_SetInputFlags(c, kConInputFacingBall | kConInputFaceToward,
                      kConInputSprint | kConInputFacingTargetMask | kConInputFacingModeMask);
}

// Speed and sprint are left as they are, unlike on arrival, so the pace set elsewhere carries him
// to the spot.
void Bhv_ZonePressMove(SimEntity* e, SimEntity*, float)
{
    ControlRecord* c = e->control;
    if (g_ZonePressHeading != 0)
        SetHeading(c, g_ZonePressHeading);
    Bhv_SetInputFlags(c, kConInputFacingBall | kConInputFaceToward, kConInputFacingTargetMask | kConInputFacingModeMask);
}
