/*
 * Answers spatial questions for the simulation: distances and bearings between players, ball and
 * basket, whether points and feet are in bounds, whether a path is blocked, and how a point is
 * shared among overlapping zone regions. The region tables are built at compile time for an
 * offence attacking +z; most region queries turn a court point into that frame, test or clamp it,
 * and turn any resulting point back. The attacked side is read from the shared offence team at the
 * time of the query, so results change when the offence does. Lengths are centimetres, x and z
 * span the floor, y is height, and angles count 65536 to the full turn.
 */
#include "Game/sim/Court.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmath.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

// ---------------------------------------------------------------------------
// Region tables

namespace {

// Also used as the x limit on both sides, where the straight edges just touch the circle.
constexpr float kZoneRadius = 662.94f;

// A primitive's numbers are read by kind: a circle holds its radius and centre, a half-plane a
// point on its edge and a normal pointing out of the allowed side. XGe(-30.48) stores the normal
// (-1, 0), so x = 0 gives (0 + 30.48) * -1 = -30.48, which is not positive and therefore inside.
constexpr CourtPrimitive Circle(float r, float x, float z) { return {kCourtCircle, r, x, z, 0.0f}; }
constexpr CourtPrimitive XGe(float v) { return {kCourtHalfPlane, v, 0.0f, -1.0f, 0.0f}; }
constexpr CourtPrimitive XLe(float v) { return {kCourtHalfPlane, v, 0.0f, 1.0f, 0.0f}; }
constexpr CourtPrimitive ZGe(float v) { return {kCourtHalfPlane, 0.0f, v, 0.0f, -1.0f}; }
constexpr CourtPrimitive ZLe(float v) { return {kCourtHalfPlane, 0.0f, v, 0.0f, 1.0f}; }
constexpr CourtPrimitive kZoneCircle = Circle(kZoneRadius, 0.0f, kCourtBasketZ);

// A blending band reaching w to either side of the point. The normal must point from the region
// that owns the line toward its neighbour, because the owner's share falls from 1 to 0 in that
// direction.
constexpr CourtBoundaryLine Line(float w, float px, float pz, float nx, float nz)
{
    return {0, w, {px, pz}, {nx, nz}};
}
// The common bands: across z = 1028.7 between the top and the low regions,
// and along x = 0 between the two top regions.
constexpr CourtBoundaryLine TopToLow = Line(22.86f, 0.0f, 1028.7f, 0.0f, 1.0f);
// Each direction has its own line with the normal reversed, so the two shares at a point add up to
// 1. The width matches the overlap: a top region ending at z = 1051.56 and a low one starting at
// 1005.84 share 45.72, twice 22.86, centred on 1028.7.
constexpr CourtBoundaryLine LowToTop = Line(22.86f, 0.0f, 1028.7f, 0.0f, -1.0f);
constexpr CourtBoundaryLine LeftToRight = Line(30.48f, 0.0f, 0.0f, 1.0f, 0.0f);
constexpr CourtBoundaryLine RightToLeft = Line(30.48f, 0.0f, 0.0f, -1.0f, 0.0f);

// The outline of a whole set, which pulls in points that lie in no region.
constexpr void SetArea(CourtRegionSet& s)
{
    const CourtPrimitive area[] = {kZoneCircle, XGe(-kZoneRadius), XLe(kZoneRadius), ZLe(kCourtHalfLength)};
    s.areaCount = 4;
    for (int i = 0; i < 4; ++i)
        s.area[i] = area[i];
}

// Marks region i as present and refills its list from scratch. The tables are
// constant-initialised, so a list too long for the primitive array stops the build instead of
// overrunning it.
constexpr void SetRegion(CourtRegionSet& s, int i, float sx, float sz, float ax, float az,
                         std::initializer_list<CourtPrimitive> prims)
{
    CourtRegion& r = s.regions[i];
    r.valid = 1;
    r.spot[0] = sx;
    r.spot[1] = sz;
    r.altSpot[0] = ax;
    r.altSpot[1] = az;
    r.primitiveCount = 0;
    for (const CourtPrimitive& p : prims)
        r.primitives[r.primitiveCount++] = p;
}

// Covers the step from i to j only; the step back needs its own call with reversed normals.
// Regions that overlap need both, because the weighting reads a pair from either side.
constexpr void SetNext(CourtRegionSet& s, int i, int j, std::initializer_list<CourtBoundaryLine> lines)
{
    CourtAdjacency& a = s.regions[i].adjacency[j];
    a.lineCount = 0;
    for (const CourtBoundaryLine& l : lines)
        a.lines[a.lineCount++] = l;
}

// Value-initialises the set, so a region its builder doesn't fill stays invalid, with no
// primitives and no lines. Ids start as index + 1.
constexpr CourtRegionSet NewSet(int index)
{
    CourtRegionSet s{};
    s.index = index;
    for (int i = 0; i < kCourtRegions; ++i)
        s.ids[i] = i + 1;
    SetArea(s);
    return s;
}

// Two at the top, two in the corners, one in the middle.
constexpr CourtRegionSet MakeSet0(int index)
{
    CourtRegionSet s = NewSet(index);
    SetRegion(s, 0, 0.0f, 1051.56f, -152.4f, 899.16f,
              {kZoneCircle, XGe(-kZoneRadius), XLe(30.48f), ZLe(1051.56f)});
    SetRegion(s, 1, 0.0f, 1051.56f, 152.4f, 899.16f,
              {kZoneCircle, XGe(-30.48f), XLe(kZoneRadius), ZLe(1051.56f)});
    SetRegion(s, 2, -213.36f, 1272.54f, -365.76f, 1150.62f,
              {kZoneCircle, XGe(-kZoneRadius), XLe(-213.36f), ZGe(1005.84f)});
    SetRegion(s, 3, 213.36f, 1272.54f, 365.76f, 1150.62f,
              {kZoneCircle, XGe(213.36f), XLe(kZoneRadius), ZGe(1005.84f)});
    // The middle reaches x = 304.8 while the corners begin at 213.36, a shared strip of 91.44 on
    // each side. The lines at 259.08 with half width 45.72 cover exactly that strip.
    SetRegion(s, 4, 0.0f, 1272.54f, 0.0f, 1242.06f, {XGe(-304.8f), XLe(304.8f), ZGe(1005.84f)});
    // Pairs without lines are those that can't overlap: the corners lie 426.72 apart, and a top
    // region reaches just 30.48 past the centre, far short of the opposite corner.
    SetNext(s, 0, 1, {LeftToRight});
    SetNext(s, 0, 2, {TopToLow});
    SetNext(s, 0, 4, {TopToLow});
    SetNext(s, 1, 0, {RightToLeft});
    SetNext(s, 1, 3, {TopToLow});
    SetNext(s, 1, 4, {TopToLow});
    SetNext(s, 2, 0, {LowToTop});
    SetNext(s, 2, 4, {Line(45.72f, -259.08f, 0.0f, 1.0f, 0.0f)});
    SetNext(s, 3, 1, {LowToTop});
    SetNext(s, 3, 4, {Line(45.72f, 259.08f, 0.0f, -1.0f, 0.0f)});
    SetNext(s, 4, 0, {LowToTop});
    SetNext(s, 4, 1, {LowToTop});
    SetNext(s, 4, 2, {Line(45.72f, -259.08f, 0.0f, -1.0f, 0.0f)});
    SetNext(s, 4, 3, {Line(45.72f, 259.08f, 0.0f, 1.0f, 0.0f)});
    return s;
}

// One at the top, two on the blocks, a high and a low post.
constexpr CourtRegionSet MakeSet1()
{
    CourtRegionSet s = NewSet(1);
    // Out runs from a side region toward the middle, In from the middle toward the side. leftOut
    // therefore points along +x, as the left region lies at negative x. The band fills the overlap
    // from x = -281.94 to -236.22.
    const CourtBoundaryLine leftOut = Line(22.86f, -259.08f, 0.0f, 1.0f, 0.0f);
    const CourtBoundaryLine leftIn = Line(22.86f, -259.08f, 0.0f, -1.0f, 0.0f);
    const CourtBoundaryLine rightOut = Line(22.86f, 259.08f, 0.0f, -1.0f, 0.0f);
    const CourtBoundaryLine rightIn = Line(22.86f, 259.08f, 0.0f, 1.0f, 0.0f);
    SetRegion(s, 0, 0.0f, 1051.56f, 0.0f, 899.16f,
              {kZoneCircle, XGe(-kZoneRadius), XLe(kZoneRadius), ZLe(1051.56f)});
    SetRegion(s, 1, -407.26f, 1272.54f, -518.16f, 1150.62f,
              {kZoneCircle, XGe(-kZoneRadius), XLe(-236.22f), ZGe(1005.84f)});
    SetRegion(s, 2, 407.26f, 1272.54f, 518.16f, 1150.62f,
              {kZoneCircle, XGe(236.22f), XLe(kZoneRadius), ZGe(1005.84f)});
    SetRegion(s, 3, 0.0f, 1272.54f, 0.0f, 1150.62f,
              {XGe(-281.94f), XLe(281.94f), ZGe(1005.84f), ZLe(1295.4f)});
    SetRegion(s, 4, 0.0f, 1272.54f, 0.0f, 1371.6f,
              {kZoneCircle, XGe(-281.94f), XLe(281.94f), ZGe(1249.68f)});
    SetNext(s, 0, 1, {TopToLow});
    SetNext(s, 0, 2, {TopToLow});
    SetNext(s, 0, 3, {TopToLow});
    SetNext(s, 1, 0, {LowToTop});
    SetNext(s, 1, 3, {leftOut});
    SetNext(s, 1, 4, {leftOut});
    SetNext(s, 2, 0, {LowToTop});
    SetNext(s, 2, 3, {rightOut});
    SetNext(s, 2, 4, {rightOut});
    SetNext(s, 3, 0, {LowToTop});
    SetNext(s, 3, 1, {leftIn});
    SetNext(s, 3, 2, {rightIn});
    // The high post ends at z = 1295.4 and the low post starts at 1249.68, so their band is
    // centred on 1272.54.
    SetNext(s, 3, 4, {Line(22.86f, 0.0f, 1272.54f, 0.0f, 1.0f)});
    SetNext(s, 4, 1, {leftIn});
    SetNext(s, 4, 2, {rightIn});
    SetNext(s, 4, 3, {Line(22.86f, 0.0f, 1272.54f, 0.0f, -1.0f)});
    return s;
}

// A point, a high post, two wings and the basket.
constexpr CourtRegionSet MakeSet2()
{
    CourtRegionSet s = NewSet(2);
    // The point region ends at z = 1028.7 while the high post and the wings start at 982.98, which
    // centres this band on 1005.84. If a region's edge moves, its line has to move with it.
    const CourtBoundaryLine topOut = Line(22.86f, 0.0f, 1005.84f, 0.0f, 1.0f);
    const CourtBoundaryLine topIn = Line(22.86f, 0.0f, 1005.84f, 0.0f, -1.0f);
    const CourtBoundaryLine leftOut = Line(22.86f, -160.02f, 0.0f, 1.0f, 0.0f);
    const CourtBoundaryLine leftIn = Line(22.86f, -160.02f, 0.0f, -1.0f, 0.0f);
    const CourtBoundaryLine rightOut = Line(22.86f, 160.02f, 0.0f, -1.0f, 0.0f);
    const CourtBoundaryLine rightIn = Line(22.86f, 160.02f, 0.0f, 1.0f, 0.0f);
    SetRegion(s, 0, 0.0f, 853.44f, 0.0f, 762.0f,
              {kZoneCircle, XGe(-kZoneRadius), XLe(kZoneRadius), ZLe(1028.7f)});
    SetRegion(s, 1, 0.0f, 1181.1f, 0.0f, 1097.28f,
              {XGe(-182.88f), XLe(182.88f), ZGe(982.98f), ZLe(1226.82f)});
    SetRegion(s, 2, -274.32f, 1272.54f, -426.72f, 1150.62f,
              {kZoneCircle, XGe(-kZoneRadius), XLe(-137.16f), ZGe(982.98f)});
    SetRegion(s, 3, 274.32f, 1272.54f, 426.72f, 1150.62f,
              {kZoneCircle, XGe(137.16f), XLe(kZoneRadius), ZGe(982.98f)});
    SetRegion(s, 4, 0.0f, 1272.54f, 0.0f, 1371.6f,
              {kZoneCircle, XGe(-182.88f), XLe(182.88f), ZGe(1181.1f)});
    SetNext(s, 0, 1, {topOut});
    SetNext(s, 0, 2, {topOut});
    SetNext(s, 0, 3, {topOut});
    SetNext(s, 1, 0, {topIn});
    SetNext(s, 1, 2, {leftIn});
    SetNext(s, 1, 3, {rightIn});
    SetNext(s, 1, 4, {Line(22.86f, 0.0f, 1203.96f, 0.0f, 1.0f)});
    SetNext(s, 2, 0, {topIn});
    SetNext(s, 2, 1, {leftOut});
    SetNext(s, 2, 4, {leftOut});
    SetNext(s, 3, 0, {topIn});
    SetNext(s, 3, 1, {rightOut});
    SetNext(s, 3, 4, {rightOut});
    SetNext(s, 4, 1, {Line(22.86f, 0.0f, 1203.96f, 0.0f, -1.0f)});
    SetNext(s, 4, 2, {leftIn});
    SetNext(s, 4, 3, {rightIn});
    return s;
}

// The regions of set 0, everyone sagging into the lane.
constexpr CourtRegionSet MakeSet3()
{
    CourtRegionSet s = MakeSet0(3);
    const float spots[kCourtRegions][2] = {
        {0.0f, 1051.56f}, {0.0f, 1051.56f}, {0.0f, 1272.54f}, {0.0f, 1272.54f}, {0.0f, 1272.54f}};
    // Areas, lines and alternate spots stay those of set 0, so a point gets the same weights in
    // both sets.
    for (int i = 0; i < kCourtRegions; ++i) {
        s.regions[i].spot[0] = spots[i][0];
        s.regions[i].spot[1] = spots[i][1];
    }
    return s;
}

// The regions of set 1 in another order (ids 1, 4, 3, 2, 5): the top, the
// high post, the right and left blocks, the low post.
constexpr CourtRegionSet MakeSet4()
{
    const CourtRegionSet from = MakeSet1();
    CourtRegionSet s = NewSet(4);
    const int order[kCourtRegions] = {0, 3, 2, 1, 4};
    const int ids[kCourtRegions] = {1, 4, 3, 2, 5};
    const float spots[kCourtRegions][2] = {
        {0.0f, 975.36f}, {0.0f, 1272.54f}, {30.48f, 1272.54f}, {-30.48f, 1272.54f}, {0.0f, 1272.54f}};
    for (int i = 0; i < kCourtRegions; ++i) {
        // Ids travel with the regions: id 4 is found at index 1 here but at index 3 in set 1.
        s.ids[i] = ids[i];
        s.regions[i] = from.regions[order[i]];
        // The region copy brings its neighbours in the old order, so the columns must be permuted
        // as well as the rows. Region 1 here is region 3 of set 1, and its lines toward region 3
        // come from entry order[3] = 1. Reading from the untouched source keeps one write from
        // spoiling the next.
        for (int j = 0; j < kCourtRegions; ++j)
            s.regions[i].adjacency[j] = from.regions[order[i]].adjacency[order[j]];
        s.regions[i].spot[0] = spots[i][0];
        s.regions[i].spot[1] = spots[i][1];
    }
    return s;
}

// Four regions: two at the top, two low; region 1 is empty.
constexpr CourtRegionSet MakeSet5()
{
    CourtRegionSet s = NewSet(5);
    SetRegion(s, 0, 0.0f, 1051.56f, -152.4f, 899.16f,
              {kZoneCircle, XGe(-kZoneRadius), XLe(30.48f), ZLe(1051.56f)});
    SetRegion(s, 2, 0.0f, 1051.56f, 152.4f, 899.16f,
              {kZoneCircle, XGe(-30.48f), XLe(kZoneRadius), ZLe(1051.56f)});
    SetRegion(s, 3, 0.0f, 1272.54f, -213.36f, 1150.62f,
              {kZoneCircle, XGe(-kZoneRadius), XLe(30.48f), ZGe(1005.84f)});
    SetRegion(s, 4, 0.0f, 1272.54f, 213.36f, 1150.62f,
              {kZoneCircle, XGe(-30.48f), XLe(kZoneRadius), ZGe(1005.84f)});
    SetNext(s, 0, 2, {LeftToRight});
    SetNext(s, 0, 3, {TopToLow});
    // Diagonal neighbours meet across both bands, so the pair carries two lines and the weighting
    // takes the smaller of the two shares.
    SetNext(s, 0, 4, {LeftToRight, TopToLow});
    SetNext(s, 2, 0, {RightToLeft});
    SetNext(s, 2, 4, {TopToLow});
    SetNext(s, 2, 3, {RightToLeft, TopToLow});
    SetNext(s, 3, 0, {LowToTop});
    SetNext(s, 3, 4, {LeftToRight});
    SetNext(s, 3, 2, {LeftToRight, LowToTop});
    SetNext(s, 4, 2, {LowToTop});
    SetNext(s, 4, 3, {RightToLeft});
    SetNext(s, 4, 0, {RightToLeft, LowToTop});
    return s;
}

// Three regions side by side under the basket; regions 0 and 1 are empty.
constexpr CourtRegionSet MakeSet6()
{
    CourtRegionSet s = NewSet(6);
    // With no z limit of their own, these regions are told apart by x alone: sides and middle
    // overlap from 137.16 to 182.88, centred on 160.02.
    SetRegion(s, 2, 0.0f, 1272.54f, -365.76f, 1150.62f,
              {kZoneCircle, XGe(-kZoneRadius), XLe(-137.16f)});
    SetRegion(s, 3, 0.0f, 1272.54f, 365.76f, 1150.62f,
              {kZoneCircle, XGe(137.16f), XLe(kZoneRadius)});
    SetRegion(s, 4, 0.0f, 1272.54f, 0.0f, 1150.62f, {kZoneCircle, XGe(-182.88f), XLe(182.88f)});
    SetNext(s, 2, 4, {Line(22.86f, -160.02f, 0.0f, 1.0f, 0.0f)});
    SetNext(s, 3, 4, {Line(22.86f, 160.02f, 0.0f, -1.0f, 0.0f)});
    SetNext(s, 4, 2, {Line(22.86f, -160.02f, 0.0f, -1.0f, 0.0f)});
    SetNext(s, 4, 3, {Line(22.86f, 160.02f, 0.0f, 1.0f, 0.0f)});
    return s;
}

} // namespace

// The position in this array is the set number callers pass, and it matches each set's index.
// constinit makes the build fail unless the tables are constant, so static initialisers elsewhere
// can read them in any order.
constinit const CourtRegionSet g_CourtRegionSets[kCourtRegionSets] = {
    MakeSet0(0), MakeSet1(), MakeSet2(), MakeSet3(), MakeSet4(), MakeSet5(), MakeSet6(),
};

// ---------------------------------------------------------------------------
// Helpers

namespace {

constexpr float kZero[3] = {0.0f, 0.0f, 0.0f};



// Gives +1 or -1. Without a team or game state, or with a direction of 0, it falls back to +1, so
// queries then aim at the +z basket.
int32_t OffenseDirection()
{
    const SimTeam* team = g_OffenseTeam;
    return team && team->gameState && team->gameState->Direction < 0 ? -1 : 1;
}

float BasketZ() { return float(OffenseDirection()) * kCourtBasketZ; }

float Horizontal(const float* a, const float* b)
{
    const float dx = b[0] - a[0];
    const float dz = b[2] - a[2];
    return std::sqrt(dx * dx + dz * dz);
}

// The mask brings the angle into 0..65535 whatever the sign of the arctangent, so bearings share
// one scale.
int32_t Bearing(const float* from, const float* to)
{
    return ZkMath_ATan2Angle(to[0] - from[0], to[2] - from[2]) & 0xFFFF;
}

// The shorter turn between two angles. Wrapping the difference to 16 signed bits first makes 65000
// and 500 differ by 1036 rather than 64500.
int32_t AbsDiff(int32_t a, int32_t b)
{
    const int32_t d = ZkMath_Signed16(a - b);
    return d < 0 ? -d : d;
}

const CourtRegionSet* Set(int set)
{
    return set >= 0 && set < kCourtRegionSets ? &g_CourtRegionSets[set] : nullptr;
}

// Checks ranges only: a region marked invalid is still returned, so callers to whom that matters
// test valid themselves.
const CourtRegion* Region(int region, int set)
{
    const CourtRegionSet* s = Set(set);
    if (!s || region < 0 || region >= kCourtRegions)
        return nullptr;
    return &s->regions[region];
}

// The table is stored for an offence attacking +z: the other offence sees it
// turned half a turn.
void Mirror(float* xz, int32_t d)
{
    if (d < 0) {
        xz[0] = -xz[0];
        xz[1] = -xz[1];
    }
}

bool InsidePrimitive(const CourtPrimitive& p, float x, float z)
{
    // The 0.1 of slack, here and for half-planes, lets a point that was clamped onto an edge still
    // count as inside after rounding.
    if (p.kind == kCourtCircle) {
        const float dx = x - p.b;
        const float dz = z - p.c;
        return std::sqrt(dx * dx + dz * dz) <= p.a + 0.1f;
    }
    return (x - p.a) * p.c + (z - p.b) * p.d <= 0.1f;
}

bool InsideAll(const CourtPrimitive* prims, int count, float x, float z)
{
    // An empty list passes, so a region without primitives would hold every point; the region
    // queries check valid first for that reason.
    if (count < 0 || count > kCourtPrimitives)
        return false;
    for (int i = 0; i < count; ++i)
        if (!InsidePrimitive(prims[i], x, z))
            return false;
    return true;
}

void ClampToPrimitives(const CourtPrimitive* prims, int count, float* xz)
{
    if (count < 0 || count > kCourtPrimitives)
        return;
    // One pass in list order, each primitive working on the point the earlier ones left, so the
    // last has the final word. For ZLe(1051.56) a point at z = 1100 is 48.44 over and moves back
    // along the normal to 1051.56.
    for (int i = 0; i < count; ++i) {
        const CourtPrimitive& p = prims[i];
        if (p.kind == kCourtCircle) {
            const float dx = xz[0] - p.b;
            const float dz = xz[1] - p.c;
            const float dist = std::sqrt(dx * dx + dz * dz);
            if (dist > p.a) {
                xz[0] = p.b + dx * (p.a / dist);
                xz[1] = p.c + dz * (p.a / dist);
            }
        } else {
            const float over = (xz[0] - p.a) * p.c + (xz[1] - p.b) * p.d;
            if (over > 0.0f) {
                xz[0] -= p.c * over;
                xz[1] -= p.d * over;
            }
        }
    }
}

float FootHeightLimit(const SimEntity* player)
{
    return Mvs_IsLungingForBall(player) ? kCourtLungeFootOnFloor : kCourtFootOnFloor;
}

// A pivoting player's body follows his pinned foot: a push moves the pivot.
bool MovePinsTheBody(const MoveState* move) { return Phy_GetPivotJoint(move) >= 0; }

// Caps the shift of a single call, so a larger correction takes several calls to complete.
float ClampPush(float delta)
{
    return delta < -kCourtMaxLinePush ? -kCourtMaxLinePush
                                      : (delta > kCourtMaxLinePush ? kCourtMaxLinePush : delta);
}

} // namespace

// ---------------------------------------------------------------------------
// Spatial queries

void Sim_GetVecToPoint(const SimEntity* entity, const float* point, float* out)
{
    const float* p = Sim_GetEntityPosition(entity);
    for (int i = 0; i < 3; ++i)
        out[i] = point[i] - p[i];
}

void Sim_GetVecToEntity(const SimEntity* from, const SimEntity* to, float* out)
{
    Sim_GetVecToPoint(from, Sim_GetEntityPosition(to), out);
}

void Sim_GetVecToBall(const SimEntity* entity, float* out) { Sim_GetVecToPoint(entity, Sim_GetBallPosition(), out); }

// The y part is zero, so the vector's length is the distance over the floor.
void Sim_GetVecToOffenseBasket(const SimEntity* entity, float* out)
{
    const float* p = Sim_GetEntityPosition(entity);
    out[0] = 0.0f - p[0];
    out[1] = 0.0f;
    out[2] = BasketZ() - p[2];
}

float Sim_GetDistToPoint(const SimEntity* entity, const float* point)
{
    return Sim_GetBodyDistToPoint(entity ? entity->body : nullptr, point);
}

// Measured over the floor only, so a jump doesn't change it, whereas the distance to a point
// counts that point's height.
float Sim_GetDistToEntity(const SimEntity* from, const SimEntity* to) { return Horizontal(Sim_GetEntityPosition(from), Sim_GetEntityPosition(to)); }

float Sim_GetDistToBall(const SimEntity* entity) { return Horizontal(Sim_GetEntityPosition(entity), Sim_GetBallPosition()); }

float Sim_GetDistToOffenseBasket(const SimEntity* entity)
{
    const float basket[3] = {0.0f, 0.0f, BasketZ()};
    return Horizontal(Sim_GetEntityPosition(entity), basket);
}

// The vertical part is the point's own height; the body's height does not enter. A point 300 away
// over the floor at height 400 is 500 from the body. A null body stands at the origin.
float Sim_GetBodyDistToPoint(const PhysBody* body, const float* point)
{
    const float* p = body ? body->position : kZero;
    const float dx = point[0] - p[0];
    const float dy = point[1];
    const float dz = point[2] - p[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int32_t Sim_GetAngleToPoint(const SimEntity* entity, const float* point) { return Bearing(Sim_GetEntityPosition(entity), point); }

int32_t Sim_GetAngleToEntity(const SimEntity* from, const SimEntity* to) { return Bearing(Sim_GetEntityPosition(from), Sim_GetEntityPosition(to)); }

int32_t Sim_GetAngleToOffenseBasket(const SimEntity* entity)
{
    const float basket[3] = {0.0f, 0.0f, BasketZ()};
    return Bearing(Sim_GetEntityPosition(entity), basket);
}

// Facing minus bearing, wrapped to half a turn either way; zero means the entity faces the point.
int32_t Sim_GetSignedAngleToPoint(const SimEntity* entity, const float* point)
{
    return ZkMath_Signed16(Anim_GetFacing(entity) - Sim_GetAngleToPoint(entity, point));
}

// The angle is taken at from, between its line to the basket and its line to target. A small value
// means target lies in the direction from has to go.
int32_t Sim_GetAngleOffBasketLine(const SimEntity* target, const SimEntity* from)
{
    return AbsDiff(Sim_GetAngleToOffenseBasket(from), Sim_GetAngleToEntity(from, target));
}

int Sim_IsNearBasketLine(const SimEntity* target, const SimEntity* from, int32_t angle)
{
    return Sim_GetAngleOffBasketLine(target, from) <= angle ? 1 : 0;
}

// 16384 is a quarter turn, so the whole front half passes, exact sideways included.
int Sim_IsInFrontOf(const SimEntity* target, const SimEntity* viewer)
{
    return Sim_IsWithinViewAngle(target, viewer, 16384);
}

int Sim_IsWithinViewAngle(const SimEntity* target, const SimEntity* viewer, int32_t angle)
{
    return AbsDiff(Anim_GetFacing(viewer), Sim_GetAngleToEntity(viewer, target)) <= angle ? 1 : 0;
}

// Here cone is the full opening and its edge is excluded, while Sim_IsWithinViewAngle takes the
// half angle and includes the edge. A cone of 16384 accepts less than 8192, or 45 degrees, to
// either side.
int Sim_IsPointInViewCone(const SimEntity* entity, const float* point, int32_t cone)
{
    return AbsDiff(Anim_GetFacing(entity), Sim_GetAngleToPoint(entity, point)) < cone / 2 ? 1 : 0;
}

// Compares the directions in which a and the ball see b. They agree when a is on the ball's side
// of b, whether nearer to b than the ball or farther.
int Sim_IsOnBallLine(const SimEntity* a, const SimEntity* b, int32_t angle)
{
    return AbsDiff(Sim_GetAngleToEntity(a, b), Bearing(Sim_GetBallPosition(), Sim_GetEntityPosition(b))) < angle ? 1 : 0;
}

void Sim_GetPointTowardBasket(const SimEntity* entity, float* out, float dist)
{
    const float* p = Sim_GetEntityPosition(entity);
    float v[3];
    Sim_GetVecToOffenseBasket(entity, v);
    // The step runs along the floor and keeps the entity's height. It isn't limited to the way
    // left: a dist of 300 from 200 away ends 100 past the basket.
    const float len = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    out[0] = p[0] + v[0] / len * dist;
    out[1] = p[1];
    out[2] = p[2] + v[2] / len * dist;
}

void Sim_GetPointTowardBasketAhead(const SimEntity* entity, float* out, float dist, float seconds)
{
    // The position is first carried along its present velocity, then stepped toward the basket.
    // The basket point has y = 0 and the direction uses all three axes, so from a raised start a
    // positive dist also lowers the result.
    const float* pos = Sim_GetEntityPosition(entity);
    const float* vel = entity && entity->body ? entity->body->velocity : kZero;
    float p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = pos[i] + vel[i] * seconds;
    const float basket[3] = {0.0f, 0.0f, BasketZ()};
    float u[3];
    for (int i = 0; i < 3; ++i)
        u[i] = basket[i] - p[i];
    const float len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (int i = 0; i < 3; ++i)
        out[i] = p[i] + u[i] / len * dist;
}

SimPlayer* Sim_FindNearestPlayerToBall(const SimTeam* team)
{
    if (!team)
        return nullptr;
    SimPlayer* best = nullptr;
    float bestDist = 0.0f;
    for (SimPlayer* p = team->firstPlayer; p; p = p->nextTeammate) {
        const float d = Sim_GetDistToBall(&p->ent);
        // The first player is taken at any distance, and the strict comparison keeps the earlier
        // one in the list on a tie. A team without players gives null.
        if (!best || d < bestDist) {
            best = p;
            bestDist = d;
        }
    }
    return best;
}

SimPlayer* Sim_FindNearestPlayerToPoint(const SimTeam* team, const SimPlayer* excluded, const float* point)
{
    if (!team)
        return nullptr;
    SimPlayer* best = nullptr;
    float bestDist = 0.0f;
    for (SimPlayer* p = team->firstPlayer; p; p = p->nextTeammate) {
        if (p == excluded)
            continue;
        // The point's height adds the same amount to each player's squared distance, so the
        // ranking is that of the floor distances.
        const float d = Sim_GetDistToPoint(&p->ent, point);
        if (!best || d < bestDist) {
            best = p;
            bestDist = d;
        }
    }
    return best;
}

// A missing entity or animation counts as clear and gives 1.
int Sim_IsAnimStateBit4Clear(const SimEntity* entity)
{
    return entity && entity->anim && (entity->anim->properties & (1u << 4)) ? 0 : 1;
}

int32_t Sim_GetFirstWord(const void* record)
{
    int32_t word = 0;
    // Copying the bytes reads the word whatever the record's type or alignment, which reading
    // through a cast pointer would not guarantee. Null reads as 0.
    if (record)
        std::memcpy(&word, record, sizeof word);
    return word;
}

// ---------------------------------------------------------------------------
// Bounds

int Court_IsPointInBounds(const float* point, float margin)
{
    // A positive margin widens the court here, while in Court_AreFeetInBounds it narrows it. A
    // point exactly on the edge is in.
    const float x = kCourtHalfWidth + margin;
    const float z = kCourtHalfLength + margin;
    return point[0] >= -x && point[0] <= x && point[2] >= -z && point[2] <= z ? 1 : 0;
}

int Court_IsEntityInBounds(const SimEntity* entity) { return Court_IsEntityInBoundsMargin(entity, 0.0f); }

int Court_IsEntityInBoundsMargin(const SimEntity* entity, float margin)
{
    return Court_IsPointInBounds(Sim_GetEntityPosition(entity), margin);
}

void Court_ClampPointToBounds(float* point, float margin)
{
    const float x = kCourtHalfWidth + margin;
    const float z = kCourtHalfLength + margin;
    // Height stays as given, and a point already within the limits is unchanged.
    point[0] = point[0] < -x ? -x : (point[0] > x ? x : point[0]);
    point[2] = point[2] < -z ? -z : (point[2] > z ? z : point[2]);
}

// A grounded foot over a line puts the player out; a foot in the air never
// does, and never takes back what a grounded foot found.
int Court_AreFeetInBounds(const SimEntity* player, float* out, float margin)
{
    // Cleared first, so a player who is in bounds, or who has no joints to test, yields no
    // overshoot.
    out[0] = out[1] = out[2] = 0.0f;
    if (!player || !player->joints)
        return 1;
    const float floor = FootHeightLimit(player);
    // A positive margin pulls the lines inward, so a foot can be reported out before it reaches
    // the real line.
    const float xLine = kCourtHalfWidth - margin;
    const float zLine = kCourtHalfLength - margin;
    int result = 1;
    for (int joint : {kSimJointFootA, kSimJointFootB}) {
        // Elements 12 to 14 are the translation of the joint's matrix, taken as the foot's
        // position.
        const float* m = player->joints[joint].m;
        const float x = m[12];
        const float y = m[13];
        const float z = m[14];
        const bool grounded = y <= floor;
        struct Test {
            bool beyond;
            float over;
            int axis;
        };
        const Test tests[4] = {
            {x > xLine, x - xLine, 0},
            {x < -xLine, x + xLine, 0},
            {z > zLine, z - zLine, 2},
            {z < -zLine, z + zLine, 2},
        };
        for (const Test& t : tests) {
            if (!t.beyond || !grounded)
                continue;
            result = 0;
            float& o = out[t.axis];
            // Keeps the overshoot of the foot farthest out, sign included: 3 and 8 beyond the +x
            // line leave 8 in out[0], the same beyond the -x line leaves -8.
            if (t.over > 0.0f ? t.over > o : t.over < o)
                o = t.over;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Paths and lines

float Court_DistPointToLine(const float* point, const float* a, const float* b)
{
    const float dx = b[0] - a[0];
    const float dz = b[2] - a[2];
    const float len = std::sqrt(dx * dx + dz * dz);
    // With a and b on one spot there is no direction to measure against, so the plain distance is
    // used.
    if (len == 0.0f)
        return Horizontal(point, a);
    // Cross product over length gives the distance to the endless line, not to the segment: with a
    // at (0, 0), b at (0, 10) and the point at (3, 5) it is 30 / 10 = 3.
    const float cross = (point[0] - a[0]) * dz - (point[2] - a[2]) * dx;
    return std::fabs(cross) / len;
}

int Court_IsPointOnPath(const SimEntity* radiusEntity, const float* blocker, const SimEntity* mover,
                        const float* target)
{
    const float r = radiusEntity && radiusEntity->ai ? radiusEntity->ai->bodyRadius : 0.0f;
    const float P[3] = {blocker[0], 0.0f, blocker[2]};
    const float* mp = Sim_GetEntityPosition(mover);
    const float M[3] = {mp[0], 0.0f, mp[2]};
    const float T[3] = {target[0], 0.0f, target[2]};
    // A blocker this close to the target counts even when he stands beyond it, a case the next
    // test would reject.
    if (Horizontal(P, T) <= r)
        return 1;
    // Both products are positive only when the blocker is ahead of the mover and short of the
    // target. Without this, the endless line measured below would also catch players behind the
    // mover.
    const float tm = (T[0] - M[0]) * (P[0] - M[0]) + (T[2] - M[2]) * (P[2] - M[2]);
    const float mt = (M[0] - T[0]) * (P[0] - T[0]) + (M[2] - T[2]) * (P[2] - T[2]);
    if (tm <= 0.0f || mt <= 0.0f)
        return 0;
    return Court_DistPointToLine(P, M, T) < r ? 1 : 0;
}

int Court_IsPlayerOnPath(const SimEntity* blocker, const SimEntity* mover, const float* target)
{
    return Court_IsPointOnPath(blocker, Sim_GetEntityPosition(blocker), mover, target);
}

int Court_IsPathBlocked(const SimEntity* mover, const float* target)
{
    return Court_IsPathBlockedExcept(mover, nullptr, target);
}

int Court_IsPathBlockedExcept(const SimEntity* mover, const SimEntity* excluded, const float* target)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        // The mover must be skipped, since a target within his own radius would make him block
        // himself. A null excluded matches nobody.
        if (&p->ent == mover || &p->ent == excluded)
            continue;
        if (Court_IsPlayerOnPath(&p->ent, mover, target))
            return 1;
    }
    return 0;
}

void Court_PushFeetFromLineX(SimEntity* player, float limit)
{
    if (!player || !player->joints || !player->body)
        return;
    const float a = std::fabs(player->joints[kSimJointToeA].m[12]);
    const float b = std::fabs(player->joints[kSimJointToeB].m[12]);
    // The toe nearer the centre line decides, and a positive limit acts only when that toe falls
    // short of it. With limit 700 and toes at 690 and 720 the push before the cap is 10 outward,
    // so -10 on the negative side.
    const float m = a < b ? a : b;
    if (limit > 0.0f ? !(m < limit) : !(limit < m))
        return;
    float delta = limit - m;
    // The toe distances are absolute, so the side has to come from the body's previous position;
    // exactly 0 counts as the negative side.
    if (player->body->previous.position[0] <= 0.0f)
        delta = -delta;
    delta = ClampPush(delta);
    if (MovePinsTheBody(player->move))
        player->move->pivotPoint[0] += delta;
    else
        player->body->position[0] += delta;
}

void Court_PushFeetBehindLineZ(SimEntity* player, float limit)
{
    if (!player || !player->joints || !player->body)
        return;
    const float a = std::fabs(player->joints[kSimJointToeA].m[14]);
    const float b = std::fabs(player->joints[kSimJointToeB].m[14]);
    // Here the toe farther from the centre decides.
    const float m = a > b ? a : b;
    float delta = m - limit;
    if (player->body->previous.position[2] > 0.0f)
        delta = -delta;
    delta = ClampPush(delta);
    // Only a push against the attack is made. Attacking +z with limit 990, in the +z half a toe at
    // 1010 gives -20 and is moved back, while one at 980 gives +10 and stays. In the -z half a toe
    // at 980 gives -10, which moves the player farther from the centre.
    if (!(delta * float(OffenseDirection()) < 0.0f))
        return;
    if (MovePinsTheBody(player->move))
        player->move->pivotPoint[2] += delta;
    else
        player->body->position[2] += delta;
}

void Court_GetRatedOffsetPoint(float rating, float* out, float extra)
{
    // Pairs of rating and factor. A rating of 70 gives 0.8 * 176.784 = 141.4 before extra, laid 40
    // degrees off the z axis: about 90.9 along x and 108.3 along z.
    static constexpr float kCurve[] = {50.0f, 0.4f, 70.0f, 0.8f, 85.0f, 1.0f};
    constexpr int32_t kForty = 0x1C72;   // 40 degrees
    const float d = Anim_EvalCurveClamped(kCurve, 3, rating) * 176.784f + extra;
    out[0] = ZkMath_Sin(kForty) * d;
    out[1] = 0.0f;
    out[2] = ZkMath_Cos(kForty) * d;
}

namespace {

// The root travel from start to time, its lateral part in the animation's
// heading at headingTime, and the rate that makes the rest cover ground at
// 541.79 cm/s.
void MeasureRootSegment(AnimRef animation, float* rootOut, float* lateralOut, float* rateOut, float start, float time,
                        float headingTime)
{
    // Without a header or a positive time the outputs are left untouched, so the caller must give
    // them values beforehand.
    const KAnimHeader* header = KAnim_GetHeader(animation, 0);
    if (!header || !(time > 0.0f))
        return;
    AnimRootSample root;
    Anim_GetRootOffset(animation, &root, start, time);
    rootOut[0] = root.x;
    rootOut[1] = 0.0f;
    rootOut[2] = root.z;
    // The combination below is the part of the travel at right angles to this heading; its
    // absolute value drops which side it went to.
    const int32_t h = Anim_SampleRootYaw(animation, headingTime);
    *lateralOut = std::fabs(root.x * ZkMath_Cos(h) - root.z * ZkMath_Sin(h));
    AnimRootSample rest;
    Anim_GetRootOffset(animation, &rest, time, header->duration);
    // If 100 cm remain over 0.5 s, the average is 200 cm/s and the rate becomes 541.79 / 200,
    // about 2.71.
    const float remaining = std::sqrt(rest.x * rest.x + rest.z * rest.z);
    const float left = header->duration - time;
    // No ground left to cover gives no rate to play it at.
    if (remaining > 0.0f && left > 0.0f)
        *rateOut = 541.79f / (remaining / left);
}

} // namespace

void Mvs_GetAnimRootMetrics(AnimRef animation, float* rootOut, float* lateralOut, float* rateOut, float time)
{
    // The heading the animation starts in, that of its root at time 0.
    MeasureRootSegment(animation, rootOut, lateralOut, rateOut, 0.0f, time, 0.0f);
}

void Mvs_MeasureAnimSegment(AnimRef animation, float* displacement, float* sideDistance, float* timeScale,
                            float start, float eventTime)
{
    // eventTime serves twice, as the end of the segment and as the moment whose heading splits off
    // the sideways part; Mvs_GetAnimRootMetrics takes the heading at time 0 instead.
    MeasureRootSegment(animation, displacement, sideDistance, timeScale, start, eventTime, eventTime);
}

// ---------------------------------------------------------------------------
// Zone regions

int Court_IsRegionValid(int region, int set)
{
    const CourtRegion* r = Region(region, set);
    return r && r->valid ? 1 : 0;
}

int Court_FindRegionById(int id, int set)
{
    const CourtRegionSet* s = Set(set);
    if (!s)
        return -1;
    // Finding an id says nothing about the region being in use: id 1 in set 6 gives index 0, an
    // empty region.
    for (int i = 0; i < kCourtRegions; ++i)
        if (s->ids[i] == id)
            return i;
    return -1;
}

int Court_AreRegionsAdjacent(int i, int j, int set)
{
    const CourtRegion* r = Region(i, set);
    if (!r || j < 0 || j >= kCourtRegions)
        return 0;
    // Two regions are adjacent when at least one line is stored for the step from i to j.
    return r->adjacency[j].lineCount > 0 ? 1 : 0;
}

int Court_IsAreaRegion(int region, int set)
{
    constexpr int kBoxOne = 5, kTriangleTwo = 6;
    // These cases have to agree with the regions left unfilled in sets 5 and 6. The arguments
    // aren't range checked, so an unknown set gives 1 here although Court_IsRegionValid gives 0.
    if (set == kBoxOne)
        return region == 1 ? 0 : 1;
    if (set == kTriangleTwo)
        return region == 0 || region == 1 ? 0 : 1;
    return 1;
}

namespace {

// A region's stored spot (x, z) as a court point toward the offence's basket;
// the origin when there is no such region.
void RegionSpotToward(float* out, int region, int set, float (CourtRegion::*spot)[2])
{
    out[0] = out[1] = out[2] = 0.0f;
    const CourtRegion* r = Region(region, set);
    if (!r)
        return;
    float xz[2] = {(r->*spot)[0], (r->*spot)[1]};
    Mirror(xz, OffenseDirection());
    out[0] = xz[0];
    out[2] = xz[1];
}

} // namespace

void Court_GetRegionSpot(float* out, int region, int set) { RegionSpotToward(out, region, set, &CourtRegion::spot); }

void Court_GetRegionAltSpot(float* out, int region, int set)
{
    RegionSpotToward(out, region, set, &CourtRegion::altSpot);
}

int Court_IsPointInRegion(int region, int set, const float* point)
{
    const CourtRegion* r = Region(region, set);
    if (!r || !r->valid)
        return 0;
    float xz[2] = {point[0], point[2]};
    Mirror(xz, OffenseDirection());
    return InsideAll(r->primitives, r->primitiveCount, xz[0], xz[1]) ? 1 : 0;
}

void Court_ClampPointToRegion(float* point, int region, int set)
{
    const CourtRegion* r = Region(region, set);
    if (!r)
        return;
    // Mirroring undoes itself, so the same direction takes the point into the table's frame and
    // back. It is read once, so both turns agree. Height is kept, and a region without primitives
    // leaves the point where it was.
    const int32_t d = OffenseDirection();
    float xz[2] = {point[0], point[2]};
    Mirror(xz, d);
    ClampToPrimitives(r->primitives, r->primitiveCount, xz);
    Mirror(xz, d);
    point[0] = xz[0];
    point[2] = xz[1];
}

void Court_ClampPointToZoneArea(float* point, int set)
{
    const CourtRegionSet* s = Set(set);
    if (!s)
        return;
    const int32_t d = OffenseDirection();
    float xz[2] = {point[0], point[2]};
    Mirror(xz, d);
    // Uses the outline of the set rather than its regions, so a point in a gap between regions
    // stays put.
    ClampToPrimitives(s->area, s->areaCount, xz);
    Mirror(xz, d);
    point[0] = xz[0];
    point[2] = xz[1];
}

void Court_ClipSegmentToRegion(float* out, const float* from, const float* to, int region, int set)
{
    const CourtRegion* r = Region(region, set);
    // out is filled before to is read, so the two must not be the same array; sharing it with from
    // works.
    for (int i = 0; i < 3; ++i)
        out[i] = from[i];
    if (!r || r->primitiveCount < 0 || r->primitiveCount > kCourtPrimitives)
        return;
    const int32_t d = OffenseDirection();
    float f[2] = {from[0], from[2]};
    float t[2] = {to[0], to[2]};
    Mirror(f, d);
    Mirror(t, d);
    const float dir[2] = {t[0] - f[0], t[1] - f[1]};
    auto inRange = [](float v) { return v >= -0.001f && v <= 1.001f; };
    // The farthest crossing so far, as a fraction from 0 at from to 1 at to. For a segment that
    // ends inside the region this is where it gets inside, as every limit is met from there on.
    // With no crossing the result is from itself.
    float best = 0.0f;
    for (int i = 0; i < r->primitiveCount; ++i) {
        const CourtPrimitive& p = r->primitives[i];
        float crossing = 0.0f;
        bool found = false;
        if (p.kind == kCourtCircle) {
            const float ox = f[0] - p.b;
            const float oz = f[1] - p.c;
            const float qa = dir[0] * dir[0] + dir[1] * dir[1];
            const float qb = 2.0f * (ox * dir[0] + oz * dir[1]);
            // Together these solve for the fractions at which the line meets the circle. A segment
            // without length has qa = 0 and a line that misses has a negative disc; both are
            // passed over.
            const float qc = ox * ox + oz * oz - p.a * p.a;
            const float disc = qb * qb - 4.0f * qa * qc;
            if (qa > 0.0f && disc >= 0.0f) {
                const float root = std::sqrt(disc);
                const float t0 = (-qb - root) / (2.0f * qa);
                const float t1 = (-qb + root) / (2.0f * qa);
                if (inRange(t0) && inRange(t1))
                    crossing = t0 < t1 ? t0 : t1;
                else if (inRange(t0))
                    crossing = t0;
                else if (inRange(t1))
                    crossing = t1;
                else {
                    // Neither lies on the segment: the one nearest to its ends.
                    auto gap = [](float v) {
                        const float a = std::fabs(v);
                        const float b = std::fabs(v - 1.0f);
                        return a < b ? a : b;
                    };
                    crossing = gap(t0) <= gap(t1) ? t0 : t1;
                }
                found = true;
            }
        } else {
            const float denom = dir[0] * p.c + dir[1] * p.d;
            // The fraction at which the signed distance to the edge is zero. Going from z = 900 to
            // 1100 against ZGe(1005.84) it is -105.84 / -200 = 0.529. A segment parallel to the
            // edge gives 0, which can't raise best.
            crossing = std::fabs(denom) < 1e-5f ? 0.0f : -((f[0] - p.a) * p.c + (f[1] - p.b) * p.d) / denom;
            found = true;
        }
        if (found && inRange(crossing) && crossing > best)
            best = crossing;
    }
    float xz[2] = {f[0] + dir[0] * best, f[1] + dir[1] * best};
    Mirror(xz, d);
    out[0] = xz[0];
    // Height plays no part in the crossing and is interpolated by the same fraction.
    out[1] = from[1] + (to[1] - from[1]) * best;
    out[2] = xz[1];
}

void Court_GetRegionWeights(float* weights, const CourtRegionSet* set, const float* point)
{
    // The point must already be in the table's frame, since nothing is mirrored here;
    // Court_GetZoneWeights does that before calling. A null set or a point in no region leaves all
    // weights zero.
    for (int i = 0; i < kCourtRegions; ++i)
        weights[i] = 0.0f;
    if (!set)
        return;
    bool inside[kCourtRegions];
    int count = 0;
    for (int i = 0; i < kCourtRegions; ++i) {
        const CourtRegion& r = set->regions[i];
        inside[i] = r.valid && InsideAll(r.primitives, r.primitiveCount, point[0], point[2]);
        count += inside[i] ? 1 : 0;
    }
    if (count == 0)
        return;
    if (count == 1) {
        for (int i = 0; i < kCourtRegions; ++i)
            if (inside[i])
                weights[i] = 1.0f;
        return;
    }
    // M[i][j] is the share region i keeps against region j. Starting from ones leaves untouched
    // entries neutral in the product below.
    float M[kCourtRegions][kCourtRegions];
    for (auto& row : M)
        for (float& v : row)
            v = 1.0f;
    for (int i = 0; i < kCourtRegions; ++i) {
        if (!inside[i])
            continue;
        for (int j = 0; j < kCourtRegions; ++j) {
            if (j == i) {
                M[i][i] = 1.0f;
                continue;
            }
            const CourtAdjacency& adj = set->regions[i].adjacency[j];
            const int lines = adj.lineCount < 0 ? 0 : (adj.lineCount > 2 ? 2 : adj.lineCount);
            if (inside[j] && lines > 0) {
                float m = 1.0f;
                for (int k = 0; k < lines; ++k) {
                    const CourtBoundaryLine& l = adj.lines[k];
                    const float w = l.halfWidth;
                    // Distance past the middle of the band toward j. In set 0, a point held by
                    // regions 0 and 4 alone at z = 1040.13 is 11.43 past the line, half of 22.86,
                    // so region 0 keeps 0.25 and region 4 gets 0.75.
                    float c = (point[0] - l.point[0]) * l.normal[0] + (point[2] - l.point[1]) * l.normal[1];
                    c = c < -w ? -w : (c > w ? w : c);
                    const float v = 1.0f - (c / w + 1.0f) * 0.5f;
                    if (k == 0 || v < m)
                        m = v;
                }
                // Each row writes both entries of a pair, so the row of the higher index, which
                // runs last, settles them. In set 5 at x = 0, z = 1040.13, row 4 toward region 0
                // takes the smaller of 0.5 and 0.75, leaving 0.5 each.
                M[i][j] = m;
                M[j][i] = 1.0f - m;
            } else {
                // If both regions hold the point but have no lines between them, the later row
                // overwrites the earlier and the lower index ends with 0. Overlapping regions
                // therefore need lines in the table.
                M[i][j] = 1.0f;
                M[j][i] = 0.0f;
            }
        }
    }
    float sum = 0.0f;
    for (int i = 0; i < kCourtRegions; ++i) {
        if (!inside[i])
            continue;
        // With three regions the products no longer add up to 1. Where regions 0, 1 and 4 of set 0
        // meet at x = 0, z = 1028.7, each comes to 0.5 * 0.5 = 0.25, and dividing by the sum of
        // 0.75 makes each a third.
        float w = 1.0f;
        for (int j = 0; j < kCourtRegions; ++j)
            w *= M[i][j];
        weights[i] = w;
        sum += w;
    }
    if (sum > 0.0f)
        for (int i = 0; i < kCourtRegions; ++i)
            weights[i] /= sum;
}

void Court_GetZoneWeights(float* weights, const float* point, int set, int wide)
{
    for (int i = 0; i < kCourtRegions; ++i)
        weights[i] = 0.0f;
    const CourtRegionSet* s = Set(set);
    if (!s)
        return;
    const int32_t d = OffenseDirection();
    float xz[2] = {point[0], point[2]};
    Mirror(xz, d);
    const float local[3] = {xz[0], 0.0f, xz[1]};
    Court_GetRegionWeights(weights, s, local);
    // A positive weight means a region holds the point; what follows is for points outside them.
    for (int i = 0; i < kCourtRegions; ++i)
        if (weights[i] > 0.0f)
            return;
    // The clamp takes and returns court coordinates, so its result has to be mirrored once more
    // before it is weighted.
    float clamped[3] = {point[0], point[1], point[2]};
    Court_ClampPointToZoneArea(clamped, set);
    const float moved = Horizontal(point, clamped);
    const float full = wide ? 200.0f : 50.0f;
    const float none = wide ? 400.0f : 200.0f;
    // Full strength up to one distance, none from the other, and a straight fade between: a point
    // moved by 125 gets 75 / 150 = 0.5, and with wide set that happens at 300. The final weights
    // can thus add up to less than 1.
    const float f = moved <= full ? 1.0f : (moved >= none ? 0.0f : (none - moved) / (none - full));
    float cz[2] = {clamped[0], clamped[2]};
    Mirror(cz, d);
    const float at[3] = {cz[0], 0.0f, cz[1]};
    Court_GetRegionWeights(weights, s, at);
    for (int i = 0; i < kCourtRegions; ++i)
        weights[i] *= f;
}
