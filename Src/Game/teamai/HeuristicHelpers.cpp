/*
 * Gives the team AI its common curve lookups, motion prediction, floor geometry and a measure of
 * how open a player is. Angles are 16-bit, 65536 units to a full turn, and differences are folded
 * to a signed half turn before they are compared. Prediction has two sources: the animation's root
 * speed along the desired heading, or the physics body's velocity. Openness builds on the
 * 32-sector mask of Hur_GetOpenDirections. No state is kept between calls.
 */
#include "Game/teamai/HeuristicHelpers.h"

#include <bit>
#include <cmath>
#include <limits>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Game/physics/ColSeparation.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimEntities.h"

namespace {

constexpr float kZero[3] = {0.0f, 0.0f, 0.0f};
constexpr int kSectors = 32;
constexpr int kSectorShift = 11;   // 2048 angle units a sector

// An entity without a body reads as standing at the origin, so callers get a number rather than a
// failure.
const float* Pos(const SimEntity* e) { return e && e->body ? e->body->position : kZero; }

// Folds a difference across the wrap: 65000 becomes -536, a small turn the other way.
int32_t Signed16(int32_t angle) { return int32_t(int16_t(uint16_t(uint32_t(angle) & 0xFFFFu))); }

float EvalRow(const Curve2DRow& row, float key2)
{
    const int count = row.count < kCurve2DMaxPoints ? row.count : kCurve2DMaxPoints;
    return Hur_EvalCurvePoints(&row.points[0][0], count, key2);
}

// Openness: the ring around b and the blocking width grow with the distance
// between the pair over this span.
constexpr float kOpenNear = 182.88f;       // 6 ft
constexpr float kOpenFar = 1219.2f;        // 40 ft
constexpr float kOpenRingBase = 152.4f;
// Over the 1036.32 cm span this adds 152.4 cm, doubling the ring to 304.8 cm. The block growth
// adds about 24.4 cm, for a width of 128 cm at 40 ft.
constexpr float kOpenRingGrowth = 0.14705883f;
constexpr float kOpenBlockBase = 103.632f;
constexpr float kOpenBlockGrowth = 0.023529416f;

} // namespace

// ---------------------------------------------------------------------------
// Curves

float Hur_EvalCurvePoints(const float* points, int count, float x)
{
    // A key that is no number reads the start of the curve.
    if (std::isnan(x))
        x = -std::numeric_limits<float>::infinity();
    return Anim_EvalCurveClamped(points, count, x);
}

float Hur_EvalCurve2DRows(const Curve2DRow* rows, int rowCount, float key1, float key2)
{
    if (!rows || rowCount <= 0)
        return 0.0f;
    // Written as a negation so that a key1 that is no number also takes the first row. Past this
    // test and the next, key1 lies strictly between the first and last keys, so there are at least
    // two rows.
    if (!(key1 > rows[0].key))
        return EvalRow(rows[0], key2);
    if (key1 >= rows[rowCount - 1].key)
        return EvalRow(rows[rowCount - 1], key2);
    int k = 1;
    while (k < rowCount - 1 && rows[k].key < key1)
        ++k;
    // Rows out of order could leave no span between the two.
    const float span = rows[k].key - rows[k - 1].key;
    if (!(span > 0.0f))
        return EvalRow(rows[k], key2);
    // With row keys 0, 100 and 200, a key1 of 150 stops at k = 2 and gives t = 0.5, the mean of
    // the last two rows.
    const float t = (key1 - rows[k - 1].key) / span;
    return (1.0f - t) * EvalRow(rows[k - 1], key2) + t * EvalRow(rows[k], key2);
}

// ---------------------------------------------------------------------------
// Motion

float Hur_GetGroundSpeed(const SimEntity* entity)
{
    if (!entity || !entity->anim)
        return 0.0f;
    const AnimChannel& root = entity->anim->chanB;
    const KAnimHeader* header = KAnim_GetHeader(root.anim.Get(), 0);
    return header ? entity->scale * root.rate * header->rootSpeed : 0.0f;
}

void Hur_GetVelocity(float* out, const SimEntity* entity)
{
    const float speed = Hur_GetGroundSpeed(entity);
    const int32_t heading = Col_GetDesiredHeading(entity);
    out[0] = ZkMath_Sin(heading) * speed;
    out[1] = 0.0f;
    out[2] = ZkMath_Cos(heading) * speed;
}

void Hur_PredictPosition(float* out, const SimEntity* entity, float seconds)
{
    const float* p = Pos(entity);
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (seconds != 0.0f)
        Hur_GetVelocity(v, entity);
    for (int i = 0; i < 3; ++i)
        out[i] = p[i] + v[i] * seconds;
}

// Gives a floor point with height 0, unlike Hur_PredictPosition, which keeps the entity's height.
void Hur_PredictPhysPosition(const SimEntity* entity, float* out, float seconds)
{
    const PhysBody* body = entity ? entity->body : nullptr;
    const float* p = body ? body->position : kZero;
    const float* v = body ? body->velocity : kZero;
    out[0] = p[0] + v[0] * seconds;
    out[1] = 0.0f;
    out[2] = p[2] + v[2] * seconds;
}

// ---------------------------------------------------------------------------
// Offsets and directions

void Hur_GetDefenderOffset(float* forward, float* lateral, const SimEntity* other, const float* origin,
                           const float* direction, const float* leadTime)
{
    // The direction must have unit length on the floor, or both results are scaled by it. From
    // origin 0 facing +z, a player at x 30, z 200 gives forward 200 and lateral 30. Forward is
    // negative behind the origin, while lateral has no side.
    float p[3];
    Hur_PredictPosition(p, other, leadTime ? *leadTime : 0.0f);
    const float dx = p[0] - origin[0];
    const float dz = p[2] - origin[2];
    *forward = dx * direction[0] + dz * direction[2];
    *lateral = std::fabs(dx * direction[2] - dz * direction[0]);
}

void Hur_GetTeamLists(HurPlayerList* own, HurPlayerList* opponents, const SimTeam* team)
{
    auto fill = [](HurPlayerList* list, const SimTeam* t) {
        if (!list)
            return;
        list->count = 0;
        for (SimPlayer* p = t ? t->firstPlayer : nullptr; p && list->count < 5; p = p->nextTeammate)
            list->players[list->count++] = p;
    };
    fill(own, team);
    fill(opponents, team ? team->opponent : nullptr);
}

// Returns the nearer crossing as a fraction of the segment, or NaN for a miss. It can be negative
// or above 1, so the caller checks the range. For a unit circle at the origin and a segment from x
// -3 to x 1, a = 16, b = -24 and c = 8 give 0.5, which is x = -1.
float Hur_RayCircleHit(float cx, float cz, float radius, float x0, float z0, float x1, float z1)
{
    const float dx = x1 - x0;
    const float dz = z1 - z0;
    const float fx = x0 - cx;
    const float fz = z0 - cz;
    const float a = dx * dx + dz * dz;
    const float b = 2.0f * (fx * dx + fz * dz);
    const float c = fx * fx + fz * fz - radius * radius;
    if (!(a > 0.0f))
        return c <= 0.0f ? 0.0f : std::numeric_limits<float>::quiet_NaN();
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f)
        return std::numeric_limits<float>::quiet_NaN();
    return (-b - std::sqrt(disc)) / (2.0f * a);
}

// Heading 0 keeps the offset as it is, and a quarter turn (16384) takes +z to +x.
void Hur_TurnOffset(float* out, const float* offset, int32_t heading)
{
    const float s = ZkMath_Sin(heading);
    const float c = ZkMath_Cos(heading);
    const float x = offset[0];
    const float z = offset[2];
    out[0] = x * c + z * s;
    out[1] = offset[1];
    out[2] = z * c - x * s;
}

int32_t Hur_GetPointBearing(const float* from, const float* to)
{
    return ZkMath_ATan2Angle(to[0] - from[0], to[2] - from[2]) & 0xFFFF;
}

float Hur_GetBearingTo(const SimEntity* entity, const float* point)
{
    return float(Signed16(Sim_GetAngleToPoint(entity, point) - int32_t(Anim_GetFacing(entity))));
}

bool Hur_IsFacingPoint(const float* point, const SimEntity* entity, int32_t halfAngle)
{
    const int32_t d = Signed16(Sim_GetAngleToPoint(entity, point) - int32_t(Anim_GetFacing(entity)));
    return (d < 0 ? -d : d) <= halfAngle;
}

// A set bit marks a sector blocked by a player, so 0 means open all round. Without a team the walk
// covers the whole player list.
uint32_t Hur_GetOpenDirections(const SimEntity* exclude, const SimEntity* subject, const SimTeam* team,
                               float innerRadius, float outerRadius, float blockRadius)
{
    uint32_t mask = 0;
    for (SimPlayer* p = team ? team->firstPlayer : g_SimPlayerList; p;
         p = team ? p->nextTeammate : p->nextPlayer) {
        const SimEntity* e = &p->ent;
        if (e == subject || e == exclude)
            continue;
        const float d = Sim_GetDistToEntity(subject, e);
        if (!(d >= innerRadius && d <= outerRadius))
            continue;
        const int32_t beta = Sim_GetAngleToEntity(subject, e);
        // Keeps the ratio at 1 or below for the arcsine. A player nearer than blockRadius
        // therefore blocks a quarter turn to each side.
        const float reach = d > blockRadius ? d : blockRadius;
        const int32_t alpha = reach > 0.0f ? ZkMath_ASinAngle(blockRadius / reach) : 0;
        // The shift rounds down for negative angles too, and the mask below wraps the sector. A
        // player at angle 0 with distance 200 and blockRadius 100 has alpha near 5461, so sectors
        // -3 to 2 set bits 29, 30, 31, 0, 1 and 2.
        const int32_t first = (beta - alpha) >> kSectorShift;
        const int32_t last = (beta + alpha) >> kSectorShift;
        if (last - first >= kSectors - 1)
            return 0xFFFFFFFFu;
        for (int32_t s = first; s <= last; ++s)
            mask |= 1u << (uint32_t(s) & (kSectors - 1));
    }
    return mask;
}

float Hur_EvalOpenness(const SimPlayer* a, const SimPlayer* b)
{
    if (!a || !b || !b->team || !b->team->opponent)
        return 1.0f;
    float d = Sim_GetDistToEntity(&a->ent, &b->ent);
    d = d < kOpenNear ? kOpenNear : (d > kOpenFar ? kOpenFar : d);
    const float grown = d - kOpenNear;
    // Only b's opponents block; a matters just through his distance. Six blocked sectors give 1 -
    // 6/32 = 0.8125.
    const uint32_t mask = Hur_GetOpenDirections(nullptr, &b->ent, b->team->opponent, 0.0f,
                                                grown * kOpenRingGrowth + kOpenRingBase,
                                                grown * kOpenBlockGrowth + kOpenBlockBase);
    return 1.0f - float(std::popcount(mask)) / float(kSectors);
}
