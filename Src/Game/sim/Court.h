// Court geometry: the court's dimensions, the spatial queries every decision
// on the court asks (distances, bearings, who stands in front of whom, feet
// out of bounds, blocked lanes) and the region tables of the zone defences.
// Nothing here keeps state.
//
// x runs across the court, y up, z along it, in centimetres; angles are
// 16-bit (65536 a turn, 0 along +z, 0x4000 along +x).
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"

struct PhysBody;
struct SimEntity;
struct SimPlayer;
struct SimTeam;

constexpr float kCourtHalfWidth = 762.0f;      // 25 ft
constexpr float kCourtHalfLength = 1432.56f;   // 47 ft
constexpr float kCourtBasketZ = 1272.54f;
constexpr float kCourtFootOnFloor = 20.32f;    // a foot up to this height touches the floor
constexpr float kCourtLungeFootOnFloor = 10.16f;
constexpr float kCourtMaxLinePush = 10.16f;    // per call

// ---------------------------------------------------------------------------
// Zone regions

constexpr int kCourtRegionSets = 7;
constexpr int kCourtRegions = 5;
constexpr int kCourtPrimitives = 8;

enum : int32_t { kCourtCircle = 0, kCourtHalfPlane = 1 };

// A circle (radius a, centre b, c) or a half-plane (a point (a, b) on its
// line, outward normal (c, d)).
struct CourtPrimitive {
    int32_t kind;
    float a, b, c, d;
};
static_assert(sizeof(CourtPrimitive) == 20);

// A boundary band between two regions: half-width w around a line, with the
// normal pointing out of the region that owns the record.
struct CourtBoundaryLine {
    int32_t unused;
    float halfWidth;
    float point[2];    // x, z
    float normal[2];
};

struct CourtAdjacency {
    int32_t lineCount;     // 0 not adjacent, else 1 or 2
    CourtBoundaryLine lines[2];
};

struct CourtRegion {
    int32_t valid;
    float spot[2];         // where the region's defender stands
    float altSpot[2];
    CourtAdjacency adjacency[kCourtRegions];   // by the other region's index
    int32_t primitiveCount;
    CourtPrimitive primitives[kCourtPrimitives];
};

// Stored for an offence attacking +z.
struct CourtRegionSet {
    int32_t index;
    int32_t ids[kCourtRegions];
    int32_t areaCount;
    CourtPrimitive area[kCourtPrimitives];
    CourtRegion regions[kCourtRegions];
};

extern const CourtRegionSet g_CourtRegionSets[kCourtRegionSets];

// ---------------------------------------------------------------------------
// Spatial queries

void Sim_GetVecToPoint(const SimEntity* entity, const float* point, float* out);
void Sim_GetVecToEntity(const SimEntity* from, const SimEntity* to, float* out);
void Sim_GetVecToBall(const SimEntity* entity, float* out);
void Sim_GetVecToOffenseBasket(const SimEntity* entity, float* out);
float Sim_GetDistToPoint(const SimEntity* entity, const float* point);
float Sim_GetDistToEntity(const SimEntity* from, const SimEntity* to);
float Sim_GetDistToBall(const SimEntity* entity);
float Sim_GetDistToOffenseBasket(const SimEntity* entity);
float Sim_GetBodyDistToPoint(const PhysBody* body, const float* point);
int32_t Sim_GetAngleToPoint(const SimEntity* entity, const float* point);
int32_t Sim_GetAngleToEntity(const SimEntity* from, const SimEntity* to);
int32_t Sim_GetAngleToOffenseBasket(const SimEntity* entity);
// Facing minus the bearing to the point, -32768..32767.
int32_t Sim_GetSignedAngleToPoint(const SimEntity* entity, const float* point);
// How far off the line from `from` to the offence's basket the target stands
// (0..32768).
int32_t Sim_GetAngleOffBasketLine(const SimEntity* target, const SimEntity* from);
int Sim_IsNearBasketLine(const SimEntity* target, const SimEntity* from, int32_t angle);
int Sim_IsInFrontOf(const SimEntity* target, const SimEntity* viewer);
int Sim_IsWithinViewAngle(const SimEntity* target, const SimEntity* viewer, int32_t angle);
int Sim_IsPointInViewCone(const SimEntity* entity, const float* point, int32_t cone);
// a stands on the ball's side of b, near the line from the ball through b.
int Sim_IsOnBallLine(const SimEntity* a, const SimEntity* b, int32_t angle);
void Sim_GetPointTowardBasket(const SimEntity* entity, float* out, float dist);
void Sim_GetPointTowardBasketAhead(const SimEntity* entity, float* out, float dist, float seconds);
SimPlayer* Sim_FindNearestPlayerToBall(const SimTeam* team);
SimPlayer* Sim_FindNearestPlayerToPoint(const SimTeam* team, const SimPlayer* excluded,
                                        const float* point);
int Sim_IsAnimStateBit4Clear(const SimEntity* entity);
int32_t Sim_GetFirstWord(const void* record);

// ---------------------------------------------------------------------------
// Bounds

// A point on a line is in.
int Court_IsPointInBounds(const float* point, float margin);
int Court_IsEntityInBounds(const SimEntity* entity);
int Court_IsEntityInBoundsMargin(const SimEntity* entity, float margin);
void Court_ClampPointToBounds(float* point, float margin);
// 0 when a foot on the floor stands outside the court shrunk by the margin;
// out gets the overshoot of the grounded feet in x and z.
int Court_AreFeetInBounds(const SimEntity* player, float* out, float margin);

// ---------------------------------------------------------------------------
// Paths and lines

float Court_DistPointToLine(const float* point, const float* a, const float* b);
int Court_IsPlayerOnPath(const SimEntity* blocker, const SimEntity* mover, const float* target);
int Court_IsPointOnPath(const SimEntity* radiusEntity, const float* blocker, const SimEntity* mover,
                        const float* target);
int Court_IsPathBlocked(const SimEntity* mover, const float* target);
int Court_IsPathBlockedExcept(const SimEntity* mover, const SimEntity* excluded, const float* target);

// Free-throw line pushes.
void Court_PushFeetFromLineX(SimEntity* player, float limit);
void Court_PushFeetBehindLineZ(SimEntity* player, float limit);

// Move helpers.
void Court_GetRatedOffsetPoint(float rating, float* out, float extra);
void Mvs_GetAnimRootMetrics(AnimRef animation, float* rootOut, float* lateralOut,
                            float* rateOut, float time);
// The same from the start time to the event time, the lateral part taken in
// the animation's heading at the event (the crossover tables).
void Mvs_MeasureAnimSegment(AnimRef animation, float* displacement, float* sideDistance, float* timeScale,
                            float start, float eventTime);

// ---------------------------------------------------------------------------
// Zone regions (set 0-6, region 0-4); points in court orientation unless
// said otherwise.

int Court_IsRegionValid(int region, int set);
int Court_FindRegionById(int id, int set);
int Court_AreRegionsAdjacent(int i, int j, int set);
// 0 for a man region (its defender plays man-to-man on a chosen scorer:
// region 1 of "Box-1 Zone", regions 0 and 1 of "Triangle-2 Zone"), 1 for a
// region covered as an area.
int Court_IsAreaRegion(int region, int set);
void Court_GetRegionSpot(float* out, int region, int set);
void Court_GetRegionAltSpot(float* out, int region, int set);
int Court_IsPointInRegion(int region, int set, const float* point);
void Court_ClampPointToRegion(float* point, int region, int set);
void Court_ClampPointToZoneArea(float* point, int set);
void Court_ClipSegmentToRegion(float* out, const float* from, const float* to, int region, int set);
// The point already in table orientation.
void Court_GetRegionWeights(float* weights, const CourtRegionSet* set, const float* point);
void Court_GetZoneWeights(float* weights, const float* point, int set, int wide);
