/*
 * Puts a player without the ball into a screen, either by a step-in animation chosen by direction
 * or by a standing one. Mvs_ChooseScreenSector turns positions into a sector, Mvs_StartScreen
 * works out rate and slide and stores them in the move's parameters, and the start, update and end
 * functions read them from there. A negative sector means the standing screen throughout. A
 * finished step goes over into a standing screen by itself, while a finished standing screen just
 * ends. Mvs_InitScreens has to run first to fill the root speeds.
 */
#include "Game/moves/ScreenMoves.h"

#include <algorithm>
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/moves/ContactMoveInternal.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/PassInternal.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

using namespace contact_moves;
using pass_internal::DistXZ;
using pass_internal::HoldsGameBall;
using pass_internal::ScaleOf;
using pass_internal::TurnXZ;

// Indexed by sector, a sixteenth of a turn each. Most neighbours share an animation, and sectors
// 15 and 0 share one across the wrap. The zero speeds are placeholders until Mvs_InitScreens runs.
ScreenAnimEntry g_ScreenAnims[kScreenSectors] = {
    {203, 0.0f},  {2424, 0.0f}, {2424, 0.0f}, {1529, 0.0f}, {1529, 0.0f}, {547, 0.0f},
    {547, 0.0f},  {1100, 0.0f}, {1099, 0.0f}, {546, 0.0f},  {546, 0.0f},  {1528, 0.0f},
    {1528, 0.0f}, {2423, 0.0f}, {2423, 0.0f}, {203, 0.0f},
};

const MoveDescriptor g_ScreenMove = {0, Mvs_ScreenStartFunction, Mvs_ScreenUpdateFunction, Mvs_ScreenEndFunction};
const MoveDescriptor g_ScreenHoldMove = {0, Mvs_ScreenHoldStartFunction, nullptr, Mvs_DefaultEnd};

namespace {

constexpr float kMinSpot = 30.48f;           // a spot this close is no step
constexpr float kMinRunSpeed = 30.48f;       // slower arrivals take the standing screen
constexpr float kMaxSlide = 91.44f;
constexpr float kSpeedSpan = 1.0f / 3.0f;
constexpr float kSetFraction = 0.7f;
constexpr uint32_t kArrivalMarker = 53;
constexpr float kMinRate = 0.5f;
constexpr float kMaxRate = 3.0f;
// A standing screen lasts its time; one of no time still lasts a frame.
constexpr float kOneFrame = 1.0f / 60.0f;

// The horizontal root travel of the animation from t0 to t1.
float RootTravel(AnimRef ref, float t0, float t1, float* outX = nullptr, float* outZ = nullptr)
{
    AnimRootSample r{};
    if (ref)
        Anim_GetRootOffset(ref, &r, t0, t1);
    if (outX)
        *outX = r.x;
    if (outZ)
        *outZ = r.z;
    return std::sqrt(r.x * r.x + r.z * r.z);
}

AnimRef ScreenAnim(int32_t sector)
{
    return sector >= 0 && sector < kScreenSectors ? Anim_Ref(g_ScreenAnims[sector].animation)
                                                  : Anim_Ref(kScreenStandingAnim);
}

} // namespace

void Mvs_InitScreens()
{
    for (ScreenAnimEntry& e : g_ScreenAnims) {
        const AnimRef ref = Anim_Ref(e.animation);
        // Measures the speed at the start of the animation only, or over all of it when it is
        // shorter than a third of a second. A travel of 40 in that third gives 120 per second.
        const float span = std::fmin(AnimLength(ref), kSpeedSpan);
        e.rootSpeed = span > 0.0f ? RootTravel(ref, 0.0f, span) / span : 0.0f;
    }
}

// On a 0 the sector is -1, which Mvs_StartScreen takes as standing, and outTravel is left
// unwritten, so callers must not read it then.
int Mvs_ChooseScreenSector(const float* from, const float* facingPoint, const float* spot, int32_t* outSector,
                           float* outTravel)
{
    if (outSector)
        *outSector = -1;
    if (!from || !facingPoint || !spot || DistXZ(from, spot) < kMinSpot)
        return 0;
    const int32_t approach = ZkMath_ATan2Angle(spot[0] - from[0], spot[2] - from[2]);
    const int32_t facing = ZkMath_ATan2Angle(facingPoint[0] - spot[0], facingPoint[2] - spot[2]);
    // The mask wraps a negative difference into 0-65535 before the division, so the result is
    // 0-15. Facing 0 with an approach of 16384 gives 49152 / 4096 = 12.
    const int32_t sector = int32_t(uint32_t(facing - approach) & 0xFFFFu) / 4096;
    if (outSector)
        *outSector = sector;
    if (outTravel) {
        const AnimRef ref = ScreenAnim(sector);
        *outTravel = RootTravel(ref, 0.0f, AnimLength(ref));
    }
    return 1;
}

// Nothing on the player changes before Mvs_StartMove at the end, so a refusal for a missing spot,
// the ball or a lock leaves his current move alone.
int Mvs_StartScreen(SimEntity* entity, int32_t sector, int32_t heading, const float* spot, float time)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || !spot || HoldsGameBall(entity) || Mvs_IsLocked(m))
        return 0;
    MoveParamBlock block;
    ZkMem_Set(&block, kMoveParamFill, sizeof block);
    ScreenParams* p = reinterpret_cast<ScreenParams*>(block.words);

    float speed = 0.0f;
    if (entity->anim) {
        const KAnimHeader* h = KAnim_PeekHeader(SecondLayerAnim(entity));
        speed = ScaleOf(entity) * entity->anim->chanB.rate * (h ? h->rootSpeed : 0.0f);
    }
    // Has to come before the animation is looked up, because length, travel and slide all follow
    // from the final sector. A player who is too slow, or has no animation state, stands even if
    // the caller asked for a step.
    if (speed < kMinRunSpeed || sector >= kScreenSectors)
        sector = -1;
    const AnimRef anim = ScreenAnim(sector);
    const float length = AnimLength(anim);

    float travel[3] = {0.0f, 0.0f, 0.0f};
    RootTravel(anim, 0.0f, length, &travel[0], &travel[2]);
    TurnXZ(travel, Anim_GetFacing(entity));
    const float* at = Sim_GetEntityPosition(entity);
    // What is left between the spot and the point where the animation's own travel would bring
    // him; the update makes up this remainder.
    float missX = spot[0] - (at[0] + travel[0]);
    float missZ = spot[2] - (at[2] + travel[2]);

    p->sector = sector;
    p->heading = heading & 0xFFFF;
    p->slideY = 0.0f;
    p->slideProgress = 0.0f;
    if (sector < 0) {
        missX = missZ = 0.0f;
        // Fits the whole animation into the given time: a length of 2 s and a time of 1 s give a
        // rate of 2. The one-frame floor keeps a time of 0 from dividing by zero.
        p->rate = length / std::fmax(time, kOneFrame);
        p->slideTime = length;
    } else {
        const float miss = std::sqrt(missX * missX + missZ * missZ);
        if (miss > kMaxSlide) {
            // Shortens the slide but keeps its direction: a miss of (120, 160) is 200 long and
            // becomes about (54.9, 73.2), so he may end short of a distant spot.
            missX *= kMaxSlide / miss;
            missZ *= kMaxSlide / miss;
        }
        const float arrival = MarkerTime(anim, kArrivalMarker, length);
        const float own = g_ScreenAnims[sector].rootSpeed;
        // A root speed of 0 cannot be divided by and takes the highest rate instead. Otherwise a
        // speed of 240 over 120 gives 2, and 36 over 120 gives 0.3, raised to 0.5.
        p->rate = own > 0.0f ? std::clamp(speed / own, kMinRate, kMaxRate) : kMaxRate;
        p->slideTime = arrival / p->rate;
    }
    p->slideX = missX;
    p->slideZ = missZ;
    return Mvs_StartMove(entity, &g_ScreenMove, &block);
}

void Mvs_ScreenStartFunction(SimEntity* entity)
{
    MoveState* m = entity->move;
    const ScreenParams* p = ParamsOf<ScreenParams>(m);
    Mvs_SetLocked(m, true);
    TurnKeepingPose(entity, p->heading);
    const bool standing = p->sector < 0;
    Anim_StartBlended(entity, ScreenAnim(p->sector), kAnimStartA | kAnimStartB, 0.0f, standing ? p->rate : 1.0f);
    // Stamped again when a step goes over into its standing screen, so the time counts from the
    // latest start, not from the first.
    if (entity->ai)
        entity->ai->screenStartTime = g_SimTime;
    Mvs_SetDefaultReach(entity);
}

void Mvs_ScreenUpdateFunction(SimEntity* entity)
{
    ScreenParams* p = ParamsOf<ScreenParams>(entity->move);
    const float t = LayerTime(entity);
    if (!(t < p->slideTime) || !entity->body)
        return;
    const float u = std::fmin(t / p->slideTime, 1.0f);
    const float s = (3.0f - 2.0f * u) * u * u;
    // Adds only the progress since the last update, on top of the body's other movement. Going
    // from 0.2 to 0.4 of the slide time moves s from 0.104 to 0.352, so 0.248 of the slide is
    // added.
    entity->body->position[0] += p->slideX * (s - p->slideProgress);
    entity->body->position[2] += p->slideZ * (s - p->slideProgress);
    p->slideProgress = s;
}

void Mvs_ScreenEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    // Read before Mvs_DefaultEnd, while the parameters still belong to this move. The early return
    // for a standing screen keeps it from restarting itself forever.
    const bool standing = ParamsOf<ScreenParams>(entity->move)->sector < 0;
    Mvs_DefaultEnd(entity, ref, first, second);
    if (standing)
        return;
    // Planted for one more second in the standing screen.
    float spot[3];
    for (int k = 0; k < 3; ++k)
        spot[k] = Sim_GetEntityPosition(entity)[k];
    // Mvs_StartScreen refuses a locked move or a player with the ball, so the follow-up depends on
    // the lock being gone by now. Standing discards the miss, so the spot causes no slide.
    Mvs_StartScreen(entity, -1, Anim_GetFacing(entity), spot, 1.0f);
}

void Mvs_ScreenHoldStartFunction(SimEntity* entity)
{
    Mvs_SetLocked(entity->move, true);
    Anim_StartBlended(entity, Anim_Ref(kScreenStandingAnim), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    Mvs_SetDefaultReach(entity);
}

// Tests for g_ScreenMove only; a player in g_ScreenHoldMove does not count as setting a screen
// here or in the two queries below.
int Mvs_IsSettingScreen(const SimEntity* entity) { return InMove(entity, &g_ScreenMove) ? 1 : 0; }

// A standing screen is set from its first frame, a step only from 0.7 of its animation, so one of
// 1.0 s counts from 0.7 s on.
int Mvs_IsScreenSet(const SimEntity* entity)
{
    if (!InMove(entity, &g_ScreenMove))
        return 0;
    if (ParamsOf<ScreenParams>(entity->move)->sector < 0)
        return 1;
    const float length = AnimLength(LayerAnim(entity));
    return length > 0.0f && LayerTime(entity) / length >= kSetFraction ? 1 : 0;
}

// Gives 0 only during the early part of a step; a player in any other move gets 1.
int Mvs_IsScreenSetOrNone(const SimEntity* entity)
{
    return !InMove(entity, &g_ScreenMove) || Mvs_IsScreenSet(entity) ? 1 : 0;
}
