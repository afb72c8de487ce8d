// The jump shot, the pump-fake landing and the long heave.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/RimFinish.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/physics/ShotOutcome.h"
#include "Game/sim/Court.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kBasketZ = 1272.54f;
// Every clip start in the jump shot passes this blend time.
constexpr float kBlend = 1.0f / 6.0f;
constexpr float kReleaseWindow = 0.36f;
constexpr float kPumpFakeWindow = 0.05f;
// Twice kReleaseWindow. A normal flight lasts two windows, 2 x 0.36 = 0.72 s, and channel B's rate
// is derived from this value, so the two constants must change together.
constexpr float kAirborneTime = 0.72f;
constexpr float kReleaseLead = 0.054f;     // s from the set to the release marker
constexpr float kReleaseSlack = 0.04f;
constexpr float kPumpFakeLimit = 0.2f;     // s into the move
// Practically a stop: at this rate a held channel creeps by 0.0001 s of clip per second. It holds
// the top pose until the release, and the landing pose until touchdown.
constexpr float kHangRate = 0.0001f;
constexpr float kShotRadius = 33.528f;
constexpr float kStandingTakeOff = 0.296296f;
constexpr float kPostTakeOff = 0.5f;
constexpr float kRunningTakeOff = 0.16f;
constexpr float kDriftSpeed = 152.4f;
constexpr float kHeaveChance = 0.008f;
// Angles are 16-bit, 65536 units to a turn, so this is about 20 degrees. By the same scale 910 is
// 5 degrees and kDefenderCone is 60 degrees to either side.
constexpr int32_t kRunningAim = 3640;
constexpr int32_t kDeg5 = 910;
constexpr float kDefenderCone = 10923.0f;
constexpr int32_t kDefaultLocomotion = 980;
constexpr int32_t kPropLayup = 1 << 13;
constexpr uint32_t kColShooterContact = 1u << 8;
constexpr float kTenSecondReset = 16.0f;
constexpr float kLandingFaceBlend = 4.0f;
constexpr int32_t kRequestRelease = 10;

// Event ids looked up in each clip to find its marker times. The shot's whole timing rests on
// them.
enum : int {
    kMarkGather = 17, kMarkTakeOff = 19, kMarkApex = 29, kMarkSet = 30, kMarkRelease = 5, kMarkLand = 20,
};

constexpr int32_t kRecordAnims[kShotAnimRecordCount] = {
    552, 553, 552, 553, 553, 552, 552, 553, 552, 553, 552, 553, 552, 553, 552, 553, 1787, 1788, 1788, 552, 1808, 1807, 1299,
    1300, 2182, 2181, 1683, 1684, 2007, 400, 1897, 1896, 2007, 753, 754, 2008, 1787, 1788, 553, 552, 553, 552, 553, 552, 553, 552};

// Zero means no separate clip for contact after the release. The index is the position in
// kRecordAnims, so reordering that table also changes which records get one.
int32_t FouledOf(int i)
{
    if (i >= 0 && i <= 7)
        return kRecordAnims[i];
    return i == 18 || i == 19 ? 553 : 0;
}

int32_t CueOf(int i) { return i == 8 || i == 9 ? 37 : (i == 12 || i == 13 ? 36 : 0); }

ShotParams* Params(SimEntity* e) { return Mvs_GetShotParams(e->move); }

bool Holds(const SimEntity* e) { return g_SimBall && e && g_SimBall->holder == e; }

SimPlayer* AsPlayer(SimEntity* e) { return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr; }
const SimPlayer* AsPlayer(const SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<const SimPlayer*>(e) : nullptr;
}

// An entity that is not a player, or a player without a record, rates 0. It then fails each choice
// row that has a minimum rating above 0.
int32_t Rating(const SimEntity* e, int32_t rating)
{
    const SimPlayer* p = AsPlayer(e);
    const PlayerRecord* r = p ? p->record : nullptr;
    return r ? Sim_GetEffectiveRating(Rst_GetGameRecord(r), rating, Rst_GetRatingByte(r, rating)) : 0;
}

// Without a roster record the answer is right-handed, so a clip can be picked for any entity.
bool RightHanded(const SimEntity* e)
{
    const SimPlayer* p = AsPlayer(e);
    return !p || !p->record || p->record->bestHand == 1;
}

// +1 or -1: a player's team's, else the offence's.
int32_t AttackDirection(const SimEntity* e)
{
    const SimPlayer* p = AsPlayer(e);
    return p ? Phy_GetTeamDirection(p->team) : Phy_GetAttackedDirection(e);
}

// The height is zeroed on both paths, so bearings and distances built on this vector are
// horizontal. For a player at x 100, z 1000 attacking the positive end it gives (-100, 0, 272.54).
void VecToBasket(const SimEntity* e, float* v)
{
    if (AsPlayer(e) && e->body) {
        v[0] = -e->body->position[0];
        v[1] = 0.0f;
        v[2] = float(AttackDirection(e)) * kBasketZ - e->body->position[2];
        return;
    }
    Sim_GetVecToOffenseBasket(e, v);
    v[1] = 0.0f;
}

// The x part goes in first, so 0 points along +z and a quarter turn along +x. The drift and facing
// code relies on that convention: forward is (sin, cos).
int32_t BasketBearing(const SimEntity* e)
{
    float v[3];
    VecToBasket(e, v);
    return ZkMath_ATan2Angle(v[0], v[2]);
}

// Wider than the test in Mvs_JumpshotRelease. An entity on a real port with controlFlags set
// releases by itself here, yet its release is still graded there.
bool AiDriven(const SimEntity* e) { return !e->control || e->control->port == -1 || e->control->controlFlags != 0; }

AnimMotionModifier* Motion(SimEntity* e) { return e->body ? &e->body->motion : nullptr; }

void ResetMotion(SimEntity* e)
{
    if (AnimMotionModifier* m = Motion(e))
        Anim_ResetMotionModifier(m);
}

void FreezeHorizontal(SimEntity* e)
{
    if (AnimMotionModifier* m = Motion(e)) {
        m->xScale = m->zScale = 0.0f;
        m->xDrift = m->zDrift = 0.0f;
    }
}

void SetHeightOffset(SimEntity* e, float h)
{
    if (AnimMotionModifier* m = Motion(e))
        m->heightOffset = h;
}

// The reach is kShotRadius during the jump shot, and the end functions put kAiBodyRadius back.
// Entities that are not players are left alone.
void SetShotReach(SimEntity* e, float radius)
{
    if (e->type == kSimEntityPlayer)
        Bhv_SetReachTarget(e, radius);
}

void FaceExpression(SimEntity* e)
{
    if (SimPlayer* p = AsPlayer(e))
        Sim_StartFaceExpression(p, kLandingFaceBlend);
}

AnimRef Primary(const SimEntity* e) { return e->anim ? AnimRef(e->anim->chanA.anim.Get()) : nullptr; }
float PrimaryTime(const SimEntity* e) { return e->anim ? e->anim->chanA.time : 0.0f; }

bool IsPassCode(int32_t code) { return (code >= 1 && code <= 5) || (code >= 18 && code <= 22); }

bool IsMove(const SimEntity* e, const MoveDescriptor* d) { return e && e->move && e->move->descriptor == d; }

// Null unless the jump shot is the current move, which makes the queries built on it answer 0
// during other moves.
const ShotParams* ShotOf(const SimEntity* e)
{
    return IsMove(e, &g_JumpShotMove) ? Mvs_GetShotParams(e->move) : nullptr;
}

// Turns the facing toward a heading by at most rate x frame time.
void TurnToward(SimEntity* e, int32_t target, float rate)
{
    // The 16-bit wrap takes the short way round: from 60000 to 2000 the difference is +7536, not
    // -58000. The rate is in angle units per second, so 65536 at a 1/60 s frame allows 1092 units.
    const int32_t facing = Anim_GetFacing(e);
    const int32_t diff = ZkMath_Signed16(target - facing);
    const int32_t step = int32_t(rate * g_SimFrameDt);
    Anim_SetFacing(e, facing + std::clamp(diff, -step, step));
}

// The hand-and-distance row test of the choices.
bool RowQualifies(const JumpShotChoice& r, uint32_t hand, float d, float defender, float weight, int32_t rating)
{
    // An infinite defender distance fails the maxDefender test, so with nobody in front no row
    // qualifies and the caller falls back to its defaults. Distances include both ends, while the
    // weight limit is strict: 239 passes a limit of 240, 240 does not.
    return (r.handMask & hand) && r.minDistance <= d && d <= r.maxDistance && r.minDefender <= defender &&
           defender <= r.maxDefender && weight < r.weightLimit && rating >= r.minRating;
}

void StartShotAnim(SimEntity* e, AnimRef ref, float time, float rate)
{
    // The two calls start channel A and then channel B on the same clip. They run in step until
    // take-off; from then on A is held and released while B runs through to the landing.
    Anim_Start(e, ref, 1, 0, time, kBlend, rate);
    Anim_Start(e, ref, 0, 1, time, kBlend, rate);
}

} // namespace

// ---------------------------------------------------------------------------
// Tables

ShotAnimRecord g_ShotAnimRecords[kShotAnimRecordCount];

namespace {

constexpr JumpShotChoice Row(int32_t anim, uint32_t mask, float penalty, float weight, float d0, float d1, float f0,
                             float f1, int32_t rating)
{
    return {anim, mask, penalty, weight, d0, d1, f0, f1, rating};
}

} // namespace

// One row per hand: mask 2 with 552 for right-handers, mask 1 with 553 for left-handers. The masks
// must match the hand value that the start function builds.
#define PAIR(pen, w, d0, d1, f0, f1, r) Row(552, 2, pen, w, d0, d1, f0, f1, r), Row(553, 1, pen, w, d0, d1, f0, f1, r)
#define PAIR2(pen, w, d0, d1, f0, f1, r) Row(1787, 2, pen, w, d0, d1, f0, f1, r), Row(1788, 1, pen, w, d0, d1, f0, f1, r)
// The columns are chance penalty, weight limit, shot distance range, nearest-defender range and
// minimum rating. Ranges may overlap, because one of the qualifying rows is then drawn at random.
const JumpShotChoice g_JumpShotChoices[kJumpShotChoiceCount] = {
    PAIR(0.0f, 240, 548.64f, 914.4f, 0, 152.4f, 0),        // 0-1
    PAIR(0.05f, 240, 0, 304.8f, 0, 121.92f, 85),           // 2-3
    PAIR(0.0f, 240, 548.64f, 914.4f, 0, 152.4f, 0),        // 4-5
    PAIR(0.0f, 240, 548.64f, 914.4f, 0, 152.4f, 70),       // 6-7
    PAIR(0.0f, 240, 548.64f, 914.4f, 0, 152.4f, 85),       // 8-9
    PAIR(0.1f, 240, 91.44f, 365.76f, 0, 152.4f, 0),        // 10-11
    PAIR(0.08f, 240, 91.44f, 365.76f, 0, 152.4f, 70),      // 12-13
    PAIR(0.05f, 240, 91.44f, 365.76f, 91.44f, 152.4f, 85), // 14-15
    PAIR(0.05f, 240, 91.44f, 365.76f, 0, 91.44f, 85),      // 16-17
    PAIR(0.1f, 240, 365.76f, 548.64f, 0, 152.4f, 0),       // 18-19
    PAIR2(0.08f, 240, 365.76f, 548.64f, 0, 152.4f, 70),    // 20-21
    PAIR2(0.05f, 240, 365.76f, 548.64f, 0, 152.4f, 85),    // 22-23
    PAIR(0.0f, 0, 548.64f, 914.4f, 0, 152.4f, 0),          // 24-25
    PAIR(0.1f, 0, 0, 304.8f, 0, 152.4f, 0),                // 26-27
    PAIR(0.0f, 0, 304.8f, 548.64f, 0, 152.4f, 0),          // 28-29
};
#undef PAIR
#undef PAIR2

namespace {

// The big man's row: distance 0-609.6, at least 81 in and 225 lb.
constexpr JumpShotChoice kBigManJumpShot = {552, 3, 0.0f, 0.0f, 0.0f, 609.6f, 0.0f, 0.0f, 0};
constexpr float kBigManHeight = 81.0f;
constexpr float kBigManWeight = 225.0f;

// Pairs of horizontal distance in metres and launch elevation, read by Mvs_PredictShotRelease; a
// distance of 5 gives 35. Distances must stay in ascending order.
constexpr float kBlockAimElevation[][2] = {{0.5f, 20}, {2, 30}, {5, 35}, {10, 45}, {15, 50}};

} // namespace

// One row per skill level, giving the factor at release quality 0, 0.6, 0.9 and 1. Higher levels
// punish poor timing more: quality 0 gives 0.25 at level 0 and nothing at level 2.
const float g_ReleaseFactorCurve[3][4] = {{0.25f, 1.0f, 1.0f, 1.2f}, {0.1f, 0.9f, 1.0f, 1.05f}, {0.0f, 0.7f, 1.0f, 1.0f}};

const uint32_t g_PostShotPlayerIds[kPostShotPlayerCount] = {279, 268, 161, 12,  236, 382, 418, 144, 67, 255, 266,
                                                            57,  325, 231, 368, 343, 63,  387, 429, 215, 403, 52};

const MoveDescriptor g_JumpShotMove = {0, Mvs_JumpshotStartFunction, Mvs_JumpshotUpdateFunction, Mvs_JumpshotEndFunction};

namespace {
void PumpFakeLandStart(SimEntity* e);
void HeaveStart(SimEntity* e);
void HeaveUpdate(SimEntity* e);
} // namespace

// It has no update function, so the start sets up everything, and it shares the jump shot's end
// function, which clears the shot flags and restores the reach.
const MoveDescriptor g_PumpFakeLandMove = {0, PumpFakeLandStart, nullptr, Mvs_JumpshotEndFunction};
const MoveDescriptor g_HeaveMove = {0, HeaveStart, HeaveUpdate, Mvs_ShotFamilyEnd};

void Mvs_InitShotAnimRecords()
{
    // The event lookups can yield non-finite times, and those are stored as they come. Only the
    // sampling below replaces them with 0, which is why the start function tests takeOffTime
    // before dividing with it.
    for (int i = 0; i < kShotAnimRecordCount; ++i) {
        ShotAnimRecord& r = g_ShotAnimRecords[i];
        r = ShotAnimRecord{};
        r.anim = Anim_Ref(kRecordAnims[i]);
        r.fouledAnim = FouledOf(i) ? Anim_Ref(FouledOf(i)) : nullptr;
        r.eventCue = CueOf(i);
        const AnimRef a = r.anim;
        // Clips are started from this time, so it is kept from going below zero. It is also the
        // origin of the root offsets below.
        r.gatherTime = std::max(Anim_FindEventTime(a, kMarkGather, 0.0f), 0.0f);
        r.takeOffTime = Anim_FindEventTime(a, kMarkTakeOff, 0.0f);
        r.apexTime = Anim_FindEventTime(a, kMarkApex, 0.0f);
        r.setTime = Anim_FindEventTime(a, kMarkSet, 0.0f);
        r.releaseTime = Anim_FindEventTime(a, kMarkRelease, 0.0f);
        r.landTime = Anim_FindEventTime(a, kMarkLand, 0.0f);
        // A missing marker samples the data at its start.
        auto at = [](float t) { return std::isfinite(t) ? t : 0.0f; };
        r.takeOffHeight = Anim_SampleRootCurve(a, at(r.takeOffTime));
        r.landHeight = Anim_SampleRootCurve(a, at(r.landTime));
        AnimRootSample s{};
        Anim_GetRootOffset(a, &s, r.gatherTime, at(r.setTime));
        r.setRootOffset[0] = s.x;
        r.setRootOffset[1] = s.y;
        r.setRootOffset[2] = s.z;
        float hand[3];
        Anim_GetJointPosition(a, 10, hand, at(r.setTime));
        // The hand position is turned by the root's yaw at the set, so that it and the root offset
        // can be added and then rotated by a single basket bearing in Mvs_PredictShotRelease.
        const int32_t yaw = Anim_SampleRootYaw(a, at(r.setTime));
        const float sn = ZkMath_Sin(yaw), cs = ZkMath_Cos(yaw);
        r.setHandPos[0] = hand[0] * cs + hand[2] * sn;
        r.setHandPos[1] = hand[1];
        r.setHandPos[2] = hand[2] * cs - hand[0] * sn;
        Anim_GetRootOffset(a, &s, r.gatherTime, at(r.releaseTime));
        r.releaseRootOffset[0] = s.x;
        r.releaseRootOffset[1] = s.y;
        r.releaseRootOffset[2] = s.z;
        Anim_GetJointPosition(a, 10, r.releaseHandPos, at(r.releaseTime));
    }
}

void Mvs_InitShotTables()
{
    // This has to run before the first shot, since the take-off and the update do nothing for a
    // clip that has no record.
    Mvs_InitFinishTables();
    Mvs_InitShotAnimRecords();
}

const ShotAnimRecord* Mvs_FindShotAnimRecord(AnimRef anim)
{
    if (!anim)
        return nullptr;
    // The first match wins. The table repeats several clips, so a lookup for 552 returns record 0
    // although later entries use the same clip.
    for (const ShotAnimRecord& r : g_ShotAnimRecords)
        if (r.anim == anim)
            return &r;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Starters

int Mvs_StartJumpShot(SimEntity* entity)
{
    // The shot lock is set at take-off, so a new shot can't start over one that is already in the
    // air. During the gather this test lets a restart through.
    if (!entity || !entity->move || (entity->move->stateFlags & kStateShotLock))
        return 0;
    const int started = Mvs_StartMove(entity, &g_JumpShotMove, nullptr);
    if (started) {
        Params(entity)->contactPenalty = 0.0f;
        entity->move->contactPenalty = 0.0f;
    }
    return started;
}

void Mvs_StartHeave(SimEntity* entity)
{
    if (!entity || !entity->move || (entity->move->stateFlags & kStateShotLock))
        return;
    Mvs_StartMove(entity, &g_HeaveMove, nullptr);
}

void Mvs_StartPumpFakeLanding(SimEntity* entity)
{
    if (!entity || !entity->move)
        return;
    if (!(entity->move->stateFlags & kStateShotLock)) {
        // The parameters are copied to a local first, because the originals lie in the very move
        // state that is being switched to the landing.
        const MoveParamBlock copy = entity->move->params;
        if (Mvs_StartMove(entity, &g_PumpFakeLandMove, &copy)) {
            Params(entity)->contactPenalty = 0.0f;
            entity->move->contactPenalty = 0.0f;
        }
    }
    // Sent even when the shot lock or the starter kept the landing from beginning.
    EVT_PumpFake(g_SimBall, AsPlayer(entity));
}

// ---------------------------------------------------------------------------
// The jump shot

void Mvs_JumpshotStartFunction(SimEntity* e)
{
    MoveState* m = e->move;
    // Without the ball, or after the whistle, only a locomotion clip is started and the shot
    // parameters stay untouched. The fallback clip has no shot record, so with it the update
    // function leaves early.
    if (!Holds(e) || g_SimGameState == kGameStateWhistle) {
        AnimRef loco = m->locomotionRecord ? m->locomotionRecord->animation : nullptr;
        if (!loco)
            loco = Anim_Ref(kDefaultLocomotion);
        Anim_StartDirect(e, loco, 1, 1, 0.0f, 1.0f);
        return;
    }
    ShotParams* sp = Params(e);
    // Drops contact left from before, so the reaction in FlyAndLand answers only to contact
    // flagged during this shot.
    if (e->collision)
        e->collision->flags &= ~kColShooterContact;
    if (e->ai)
        Bhv_SetAiFlagBit0(e->ai, 1);
    ResetMotion(e);
    sp->contactPenalty = 0.0f;
    m->contactPenalty = 0.0f;
    sp->shotFlags = 0;
    sp->passRequest = 0;
    sp->chancePenalty = 0.0f;
    sp->penaltyApplies = 0;
    sp->airborne = 0;
    // A provisional value: take-off sets it again, and from there it is the zero point for the
    // height curve and the release timing.
    sp->startTime = g_SimTime;
    sp->takeOffTime = 0.0f;
    for (float& d : sp->drift)
        d = 0.0f;
    if (e->type == kSimEntityPlayer) {
        m->contactTime = 0.0f;
        SetShotReach(e, kShotRadius);
    }
    const float scale = e->scale > 0.0f ? e->scale : 1.0f;
    float v[3];
    VecToBasket(e, v);
    const int32_t bearing = ZkMath_ATan2Angle(v[0], v[2]);
    const int32_t facing = Anim_GetFacing(e);
    // How far the shooter faces away from the basket, wrapped to half a turn either way. The
    // gather fades it out, so the turn is finished by take-off.
    sp->facingOffset = ZkMath_Signed16(facing - bearing);
    sp->aimOffset = 0;
    // A squared ratio held between 0.9 and 1: a rating of 90 or more gives 1, 87 gives about 0.93,
    // and 80 would give 0.79 but is raised to 0.9. It lowers the jump of post-ups and running
    // shots only.
    const float handle = std::clamp(std::pow(float(Rating(e, kRstHandleBall)) / 90.0f, 2.0f), 0.9f, 1.0f);
    // Dividing by the body scale makes bigger players rise less: 91.44 at scale 1, 76.2 at scale
    // 1.2. FlyAndLand adds this value after scaling the clip heights, so it is not scaled back.
    sp->jumpHeight = 91.44f / scale;
    sp->releaseWindow = kReleaseWindow;
    const bool right = RightHanded(e);
    const float stick = e->control ? e->control->desiredSpeed : 0.0f;
    // The stick relative to the basket: 0 points at it, about 32768 straight away, and the sign
    // gives the side.
    const int32_t a = ZkMath_Signed16(int32_t(e->control ? e->control->desiredHeading : 0) - bearing);
    const uint32_t props = e->anim ? e->anim->properties : 0;
    int32_t anim;
    float takeOff;
    if (e->collision && (e->collision->flags & kColFlagPostContact)) {
        // a. out of a post-up
        sp->jumpHeight = handle * 60.96f / scale;
        takeOff = kPostTakeOff;
        sp->shotKind = SHOTKIND_POST_SQUARE;
        const bool onList = Mvs_IsOnPostShotList(e) != 0;
        // The stick is pulled more than 135 degrees from the basket. The drift is stored relative
        // to the basket, so a negative third component moves the shooter straight back.
        if (stick > 0.1f && std::abs(a) > 24576) {
            sp->shotFlags |= SHOTFLAG_POST_SQUARE;
            sp->shotKind = SHOTKIND_FADEAWAY;
            sp->drift[2] = -kDriftSpeed;
            anim = right ? 1896 : 1897;
        } else if (stick <= 0.1f || (a >= -4551 && a <= 4550)) {
            // A resting stick, or one within about 25 degrees of the basket, keeps the shooter
            // squared up in place. Zeroing facingOffset leaves no turn to fade.
            sp->shotFlags |= SHOTFLAG_POST_SQUARE;
            FreezeHorizontal(e);
            sp->facingOffset = 0;
            anim = right ? 400 : 2007;
        } else if (stick > 0.85f) {
            // Only a nearly full stick makes a real turn shot. Its sign picks the flag: a
            // right-hander with a = 10000 and stick 0.9 gets SHOTFLAG_POST_TURN_POS and clip 2007.
            sp->shotKind = SHOTKIND_POST_TURN;
            if (a >= 0) {
                sp->shotFlags |= SHOTFLAG_POST_TURN_POS;
                anim = right ? 2007 : 754;
            } else {
                sp->shotFlags |= SHOTFLAG_POST_TURN_NEG;
                anim = right ? 753 : 2008;
            }
        } else {
            // A half-pushed stick to the side keeps the kind SHOTKIND_POST_SQUARE. Shooters on the
            // id list get a turn clip and flag, the others a square one: a = 10000 with stick 0.5
            // gives 1683 on the list and 2007 off it.
            sp->facingOffset = 0;
            if (a < -4551) {
                sp->shotFlags |= onList ? SHOTFLAG_POST_TURN_NEG : SHOTFLAG_POST_SQUARE;
                anim = onList ? 1684 : 400;
            } else {
                sp->shotFlags |= onList ? SHOTFLAG_POST_TURN_POS : SHOTFLAG_POST_SQUARE;
                anim = onList ? 1683 : 2007;
            }
        }
    } else if (std::fabs(v[2]) >= 1719.072f) {
        // b. from deep in the other half
        if (props & (1u << 4)) {
            // The lock is dropped before the nested start, as the update function does before it
            // changes move. The early return matters: the code below would start a jump-shot clip
            // over the heave.
            Mvs_SetLocked(m, false);
            Mvs_StartHeave(e);
            g_TenSecondClock.time = kTenSecondReset;
            FaceExpression(e);
            return;
        }
        sp->shotKind = SHOTKIND_RUNNING;
        anim = right ? 1807 : 1808;
        takeOff = kRunningTakeOff;
    } else {
        // Stays infinite for entities that are not players, or when no opponent stands in the
        // cone, and that rules out every choice row.
        float nearest = kInf;
        int n = 0;
        if (e->type == kSimEntityPlayer)
            n = Mvs_CountDefendersInFront(e, &nearest);
        const float dist = std::hypot(v[0], v[2]);
        // A pull-up needs a facing within 30 degrees of the basket, nobody counted in front, more
        // than 243.84 of distance, a suitable clip property and a nearly full stick. If one fails,
        // the standing choice is made.
        if (std::abs(ZkMath_Signed16(facing - bearing)) < 5461 && n == 0 && dist > 243.84f &&
            (props & ((1u << 8) | (1u << 9))) && stick > 0.85f) {
            // c. running pull-up
            sp->shotKind = SHOTKIND_RUNNING;
            sp->jumpHeight = handle * 76.2f / scale;
            sp->aimOffset = right ? kRunningAim : -kRunningAim;
            anim = right ? 1787 : 1788;
            takeOff = kRunningTakeOff;
        } else {
            // d. standing: one of the qualifying rows, uniformly
            takeOff = kStandingTakeOff;
            const SimPlayer* p = AsPlayer(e);
            const float weight = p && p->record ? float(p->record->weight) : 0.0f;
            const float height = p && p->record ? float(p->record->height) : 0.0f;
            const int32_t rating = Rating(e, kRatingShotLayup);
            const uint32_t hand = right ? 2u : 1u;
            const JumpShotChoice* chosen = nullptr;
            uint32_t k = 0;
            for (const JumpShotChoice& r : g_JumpShotChoices) {
                if (!RowQualifies(r, hand, dist, nearest, weight, rating))
                    continue;
                // Picks uniformly in one pass: the k-th qualifying row replaces the earlier pick
                // with chance 1/k. With three rows the second survives with 1/2 x 2/3 = 1/3, like
                // the others. Each qualifying row draws once from g_GameRandom, so adding rows
                // shifts the later random results.
                ++k;
                if (uint32_t(ZkRandom_Next(&g_GameRandom)) % k == 0)
                    chosen = &r;
            }
            if (chosen) {
                // Only kept here; Mvs_JumpshotReleaseBall takes it off the make chance.
                sp->chancePenalty = chosen->penalty;
                sp->penaltyApplies = 1;
                anim = chosen->anim;
            } else {
                const JumpShotChoice& b = kBigManJumpShot;
                // The defender range is not tested, so this row can apply when nobody is in front.
                // Its mask covers both hands, so a big left-hander gets 552 as well.
                const bool big = (b.handMask & hand) && dist >= b.minDistance && dist <= b.maxDistance &&
                                 rating >= b.minRating && height >= kBigManHeight && weight >= kBigManWeight;
                // A number modulo 1 is 0, so the row is taken whenever it fits. The draw still
                // advances g_GameRandom, and dropping it would change the random results that
                // follow.
                if (big && uint32_t(ZkRandom_Next(&g_GameRandom)) % 1u == 0)
                    anim = b.anim;
                else
                    anim = right ? 552 : 553;
            }
            sp->shotKind = SHOTKIND_STANDING;
        }
    }
    const AnimRef ref = Anim_Ref(anim);
    const ShotAnimRecord* rec = Mvs_FindShotAnimRecord(ref);
    if (rec && rec->eventCue)
        EvtLog_RecordAnimationEvent(e, nullptr, uint32_t(rec->eventCue));
    sp->shotAnim = ref;
    sp->shotState = SHOTSTATE_GATHER;
    // The rate brings the clip's take-off marker into line with the wanted time: a marker at 0.5
    // with takeOff 0.25 gives rate 2. Starting at a gather time of 0.1 then leaves 0.2 s on the
    // ground. Without a usable marker the rate is 1.
    const float recTakeOff = rec && std::isfinite(rec->takeOffTime) ? rec->takeOffTime : takeOff;
    const float rate = recTakeOff / takeOff;
    const float gather = rec ? rec->gatherTime : 0.0f;
    // The clip starts part-way in, where its root has already turned. Taking that yaw off the
    // facing keeps the body from snapping round on the first frame.
    if (gather > 0.0f)
        Anim_SetFacing(e, Anim_GetFacing(e) - Anim_SampleRootYaw(ref, gather));
    StartShotAnim(e, ref, gather, rate);
    Mvs_SetLocked(m, true);
    EVT_ShotStarted(e);
    FaceExpression(e);
}

void Mvs_JumpshotTakeOff(SimEntity* e, AnimRef ref)
{
    // A take-off for another move, or for a clip without a record, is ignored. The update function
    // never leaves the gather by itself, so the shot depends on this call to get into the air.
    if (!IsMove(e, &g_JumpShotMove) || !e->anim)
        return;
    const ShotAnimRecord* rec = Mvs_FindShotAnimRecord(ref);
    if (!rec)
        return;
    ShotParams* sp = Params(e);
    e->anim->chanA.rate = 1.0f;
    // Channel B covers the stretch from take-off to landing in the fixed air time: markers at 0.5
    // and 1.22 give rate 1. Channel A keeps its own rate, because it is stopped and jumped
    // separately.
    e->anim->chanB.rate = (rec->landTime - rec->takeOffTime) / kAirborneTime;
    sp->shotState = SHOTSTATE_RISING;
    e->move->stateFlags |= kStateShotLock;
    sp->airborne = 1;
    sp->takeOffTime = g_SimTime;
    // Restarts the clock at take-off. Flight phase, release grading and prediction measure from
    // here.
    sp->startTime = g_SimTime;
    if (SimPlayer* p = AsPlayer(e)) {
        REF_RecordShotAttempt(p);
        EVT_ShotInitiated(nullptr, p);
    }
    const bool right = RightHanded(e);
    if (sp->shotKind == SHOTKIND_RUNNING) {
        sp->facingOffset = 0;
        // The running shot faces aimOffset to one side of the basket, and FlyAndLand rotates the
        // drift by that same facing. Using the negated offset here cancels it, so the body travels
        // straight at the basket while turned about 20 degrees.
        const int32_t t = -sp->aimOffset;
        sp->drift[0] = kDriftSpeed * ZkMath_Sin(t);
        sp->drift[1] = 0.0f;
        sp->drift[2] = kDriftSpeed * ZkMath_Cos(t);
    } else if (sp->shotKind == SHOTKIND_FADEAWAY) {
        sp->facingOffset = 0;
    } else if (sp->shotKind == SHOTKIND_STANDING) {
        // The stick picks a late drift.
        const int32_t bearing = BasketBearing(e);
        int32_t s = ZkMath_Signed16(int32_t(e->control ? e->control->desiredHeading : 0) - bearing);
        float mag = e->control ? e->control->desiredSpeed : 0.0f;
        float back = kDriftSpeed;
        // For a team attacking the negative end the angle is turned by half a circle, so both ends
        // use the same limits below.
        int32_t b = Sim_GetAngleToOffenseBasket(e);
        if (AttackDirection(e) < 0)
            b += 0x8000;
        b = ZkMath_Signed16(b);
        // Past about 100 degrees the stick is overruled. The forced 22755 lies between the limits
        // 8191 and 24576, so the shot becomes a sidestep whatever the player is holding.
        if (b < -18204) {
            s = -22755;
            mag = 1.0f;
            back = 213.36f;
        } else if (b >= 18205) {
            s = 22755;
            mag = 1.0f;
            back = 213.36f;
        }
        bool drifted = false;
        // A stick within 45 degrees of the basket leaves the shot as it is, one beyond 135 degrees
        // makes a fadeaway, and the rest become sidesteps to the side of the sign.
        if (mag > 0.2f) {
            if (std::abs(s) <= 8191) {
            } else if (std::abs(s) > 24576) {
                sp->shotKind = SHOTKIND_FADEAWAY;
                sp->facingOffset = 0;
                sp->drift[0] = 0.0f;
                sp->drift[2] = -back;
                drifted = true;
            } else if (s < 0) {
                sp->shotKind = SHOTKIND_SIDESTEP;
                sp->drift[0] = -kDriftSpeed;
                sp->drift[2] = 0.0f;
                // FlyAndLand multiplies this by the flight phase, so the body turns 5 degrees by
                // the top of the jump and 10 by the landing, against the side it drifts to.
                sp->facingOffset = kDeg5;
                drifted = true;
            } else {
                sp->shotKind = SHOTKIND_SIDESTEP;
                sp->drift[0] = kDriftSpeed;
                sp->drift[2] = 0.0f;
                sp->facingOffset = -kDeg5;
                drifted = true;
            }
        }
        // A drifting shot changes to the plain clip for the shooting hand, entered at its take-off
        // marker on both channels so the flight timing still holds. shotAnim follows, to keep
        // naming the playing clip.
        if (drifted) {
            const AnimRef plain = Anim_Ref(right ? 552 : 553);
            if (const ShotAnimRecord* r = Mvs_FindShotAnimRecord(plain)) {
                Anim_Start(e, plain, 1, 0, r->takeOffTime, kBlend, 1.0f);
                Anim_Start(e, plain, 0, 1, r->takeOffTime, kBlend, (r->landTime - r->takeOffTime) / kAirborneTime);
                sp->shotAnim = plain;
            }
        }
    }
    if (sp->shotKind != SHOTKIND_PUMPFAKE)
        sp->shotFlags |= SHOTFLAG_AIRBORNE;
}

namespace {

// Shrinks the jump to a hop and the window to 0.05 s. The kind is what counts: the update function
// sees it once the shot is rising and goes over to the landing move.
void TurnToPumpFake(ShotParams* sp, const SimEntity* e)
{
    sp->shotKind = SHOTKIND_PUMPFAKE;
    sp->jumpHeight = 6.096f / (e->scale > 0.0f ? e->scale : 1.0f);
    sp->releaseWindow = kPumpFakeWindow;
}

// A release request early in the move makes a pump fake; later it is a release.
void OnReleaseRequest(SimEntity* e, ShotParams* sp)
{
    if (Mvs_GetRequestedCode(e) != kRequestRelease)
        return;
    // A squared-up post shot never becomes a pump fake, however early the request. For the others
    // a request at 0.15 s fakes, while one at 0.25 s is kept as a flag until the shot is in the
    // air.
    if (sp->shotKind != SHOTKIND_POST_SQUARE && e->move->moveTime < kPumpFakeLimit)
        TurnToPumpFake(sp, e);
    else
        sp->shotFlags |= SHOTFLAG_RELEASE_REQUESTED;
}

// Landing, height and the late release request (every airborne state).
void FlyAndLand(SimEntity* e, ShotParams* sp, const ShotAnimRecord* rec)
{
    AnimState* anim = e->anim;
    if (anim->chanA.time >= rec->landTime)
        anim->chanA.rate = kHangRate;
    // In the air the height is the offset alone: the animation's own root
    // height is already in the take-off height it starts from.
    if (AnimMotionModifier* mm = Motion(e))
        mm->heightScale = 0.0f;
    const float window = sp->releaseWindow > 0.0f ? sp->releaseWindow : kReleaseWindow;
    // Flight phase: 0 at take-off, 1 at the top, 2 at the landing. With the normal window the top
    // comes 0.36 s after take-off.
    const float q = (g_SimTime - sp->startTime) / window;
    const float scale = e->scale > 0.0f ? e->scale : 1.0f;
    if (q < 2.0f) {
        // Contact counts only once the ball is gone. The flag is cleared at once, so one contact
        // gives one crowd reaction and at most one clip change.
        if (e->collision && (e->collision->flags & kColShooterContact) && sp->shotState == SHOTSTATE_RELEASED) {
            e->collision->flags &= ~kColShooterContact;
            EVT_PostCrowdReaction(2, 7, 0, e);
            if (const ShotAnimRecord* fouled = Mvs_FindShotAnimRecord(rec->fouledAnim)) {
                const float span = rec->landTime - rec->releaseTime;
                const float ex = fouled->releaseTime + (fouled->landTime - fouled->releaseTime) *
                                                           (span != 0.0f ? (anim->chanA.time - rec->releaseTime) / span : 0.0f);
                const float rateA = std::clamp((fouled->landTime - ex) / ((2.0f - q) * window), 0.3f, 7.0f);
                const float air = fouled->landTime - fouled->takeOffTime;
                Anim_Start(e, fouled->anim, 1, 0, fouled->releaseTime, kBlend, rateA);
                Anim_Start(e, fouled->anim, 0, 1, fouled->takeOffTime + q * air, kBlend, air / (2.0f * window));
                rec = fouled;
            }
        }
        // The rise starts from the take-off height and the fall ends at the landing height.
        // Changing the base at the top causes no jump, since the ease is 1 there and the result is
        // the peak with either base.
        const float base = (q <= 1.0f ? rec->takeOffHeight : rec->landHeight) * scale;
        const float peak = rec->takeOffHeight * scale + sp->jumpHeight;
        const int32_t target = BasketBearing(e) + sp->aimOffset;
        if (sp->shotKind == SHOTKIND_SIDESTEP || sp->shotKind == SHOTKIND_FADEAWAY || sp->shotKind == SHOTKIND_RUNNING) {
            Anim_SetFacing(e, target + int32_t(float(sp->facingOffset) * q));
            if (e->body) {
                // Turns the basket-relative drift into court axes anew on each update, so the path
                // follows the bearing as the shooter moves.
                const float sn = ZkMath_Sin(target), cs = ZkMath_Cos(target);
                e->body->velocity[0] = sp->drift[0] * cs + sp->drift[2] * sn;
                e->body->velocity[2] = sp->drift[2] * cs - sp->drift[0] * sn;
            }
        }
        // The fall mirrors the rise. The curve goes from 0 to 1 and flattens near the top: at half
        // the rise, s = 0.5, the ease is 0.6 x 0.875 + 0.4 x 0.75 = 0.825, so the shooter seems to
        // hang.
        const float s = q <= 1.0f ? q : 2.0f - q;
        const float u = s - 1.0f;
        const float ease = 0.6f * (u * u * u + 1.0f) + 0.4f * (1.0f - u * u);
        SetHeightOffset(e, base + (peak - base) * ease);
        const bool asked = Mvs_GetRequestedCode(e) == kRequestRelease || (sp->shotFlags & SHOTFLAG_RELEASE_REQUESTED);
        // A shot released once is not released again.
        if (asked && sp->shotState < SHOTSTATE_RELEASING) {
            // Jumps channel A to the set pose and plays it so that the release marker comes
            // kReleaseLead later: a gap of 0.108 between the markers gives rate 2. Only this
            // channel moves, so the body's flight on channel B goes on undisturbed.
            Anim_SetChannels(anim, rec->anim, 1, 0, rec->setTime, (rec->releaseTime - rec->setTime) / kReleaseLead);
            sp->shotState = SHOTSTATE_RELEASING;
            sp->shotFlags &= ~SHOTFLAG_RELEASE_REQUESTED;
        }
        return;
    }
    // Landing happens once, because the update function does nothing more in SHOTSTATE_DONE. A
    // shooter who still has the ball here never released it, and that is called as travelling.
    e->move->stateFlags &= ~(kStatePivotA | kStatePivotB);
    sp->shotState = SHOTSTATE_DONE;
    if (SimPlayer* p = AsPlayer(e); p && Holds(e))
        EVT_Traveling(p);
    Anim_SetChannels(anim, rec->anim, 1, 1, rec->landTime, 1.0f);
    ResetMotion(e);
    if (g_AnimEventCallbacks.playLand)
        g_AnimEventCallbacks.playLand(e);
}

} // namespace

void Mvs_JumpshotUpdateFunction(SimEntity* e)
{
    MoveState* m = e->move;
    if (!e->anim)
        return;
    // The record comes from the clip now on channel A, not from shotAnim, so it follows a clip
    // change made in the air.
    const ShotAnimRecord* rec = Mvs_FindShotAnimRecord(Primary(e));
    if (!rec) {
        m->stateFlags &= ~kStateShotRecord;
        return;
    }
    m->stateFlags |= kStateShotRecord;
    ShotParams* sp = Params(e);
    const int32_t code = Mvs_GetRequestedCode(e);
    // Remembered rather than acted on, so that a pass asked for during the gather or the rise can
    // still be thrown from the top of the jump.
    if (IsPassCode(code))
        sp->passRequest = code;
    // A release queued before the shot (during the catch) reaches it in the air.
    Mvs_SetRequestRunsLocked(m, kRequestRelease, 1);
    const int32_t target = BasketBearing(e) + sp->aimOffset;
    const bool post = sp->shotKind == SHOTKIND_POST_SQUARE || sp->shotKind == SHOTKIND_POST_TURN;
    const float window = sp->releaseWindow > 0.0f ? sp->releaseWindow : kReleaseWindow;
    switch (sp->shotState) {
    case SHOTSTATE_GATHER: {
        // Progress towards the take-off marker, held at 1. The remaining turn fades with it: an
        // offset of 8000 at p = 0.25 leaves 6000. A post shot is left out and keeps its facing and
        // horizontal motion.
        const float p = rec->takeOffTime > 0.0f ? std::min(PrimaryTime(e) / rec->takeOffTime, 1.0f) : 1.0f;
        if (!post) {
            FreezeHorizontal(e);
            Anim_SetFacing(e, target + int32_t(float(sp->facingOffset) * (1.0f - p)));
        }
        SetHeightOffset(e, 0.0f);
        OnReleaseRequest(e, sp);
        break;
    }
    case SHOTSTATE_DONE:
        break;
    default: {
        if (sp->shotState == SHOTSTATE_RISING) {
            if (!post)
                Anim_SetFacing(e, target);
            // At most one full turn per second here. Mvs_JumpshotTurnToBasket below adds its own,
            // faster turn in the same update.
            if (sp->shotKind == SHOTKIND_POST_TURN)
                TurnToward(e, BasketBearing(e), 65536.0f);
            // The pose freezes at the top until a release is asked for. FlyAndLand jumps the
            // channel past this hold, otherwise the release marker would hardly be reached.
            if (PrimaryTime(e) >= rec->apexTime && sp->shotKind != SHOTKIND_PUMPFAKE) {
                sp->shotState = SHOTSTATE_HANG;
                e->anim->chanA.rate = kHangRate;
            }
            OnReleaseRequest(e, sp);
            if (sp->shotKind == SHOTKIND_PUMPFAKE) {
                // The shot lock has to go first, because Mvs_StartPumpFakeLanding starts nothing
                // while it is set. The return is needed since the move is no longer the jump shot.
                m->stateFlags &= ~(kStateShotLock | kStateShotRecord);
                Mvs_SetLocked(m, false);
                Mvs_StartPumpFakeLanding(e);
                return;
            }
        }
        if (sp->shotState == SHOTSTATE_RISING || sp->shotState == SHOTSTATE_RELEASING) {
            // The ball leaves when channel A reaches the release marker, not when the button is
            // pressed.
            if (PrimaryTime(e) >= rec->releaseTime)
                Mvs_JumpshotRelease(e);
        }
        // The states are compared by order, here and in FlyAndLand, so a new state must be placed
        // in the enum with care.
        if (sp->shotState <= SHOTSTATE_RELEASING) {
            if (sp->shotKind == SHOTKIND_POST_TURN)
                Mvs_JumpshotTurnToBasket(e);
            const float q = (g_SimTime - sp->startTime) / window;
            // Computer shooters ask for their own release. kReleaseLead / kReleaseWindow is 0.15,
            // so the request comes once q passes 0.77, about 0.28 s after a normal take-off.
            if (AiDriven(e) && sp->shotState == SHOTSTATE_HANG && q + 0.08f > 1.0f - kReleaseLead / kReleaseWindow)
                sp->shotFlags |= SHOTFLAG_RELEASE_REQUESTED;
            // The kept pass request is tried while the ball is still in hand and up to q = 1.3,
            // shortly after the top. If the pass can't start, the lock is restored and the shot
            // goes on.
            if ((sp->shotState == SHOTSTATE_HANG || sp->shotState == SHOTSTATE_RELEASING) && q <= 1.3f &&
                sp->passRequest) {
                Mvs_SetLocked(m, false);
                if (Mvs_StartJumpPassFromAir(e, sp->passRequest))
                    return;
                Mvs_SetLocked(m, true);
            }
        }
        FlyAndLand(e, sp, rec);
        break;
    }
    }
    if (m->contactTime != 0.0f)
        FreezeHorizontal(e);
}

void Mvs_JumpshotTurnToBasket(SimEntity* e)
{
    const ShotParams* sp = Params(e);
    // The clip number decides how far from the basket the body should point, 45 degrees for 2007
    // and 2008 and 10 degrees for 753 and 754. Other clips aim straight at it. The rate allows
    // three full turns per second.
    const int32_t n = KAnim_GetNumber(sp->shotAnim.Get());
    const int32_t offset = n == 2007 ? 8192 : n == 754 ? -1820 : n == 753 ? 1820 : n == 2008 ? -8192 : 0;
    TurnToward(e, BasketBearing(e) + offset, 196608.0f);
}

float Mvs_GetReleaseQuality(float t)
{
    // A triangle with its peak at t = 1: 0.7 and 1.3 both give 0.7, and anything outside 0 to 2
    // gives 0.
    if (t >= 0.0f && t <= 1.0f)
        return t;
    if (t > 1.0f && t <= 2.0f)
        return 2.0f - t;
    return 0.0f;
}

float Mvs_GetReleaseFactor(float quality, int32_t skillLevel)
{
    const float* f = g_ReleaseFactorCurve[std::clamp(skillLevel, 0, 2)];
    // The knots 0.6 and 0.9 are also the limits of the rating texts, so the text and the factor
    // agree. At skill level 1 a quality of 0.9 gives 1.0 and a perfect release 1.05. Levels
    // outside 0 to 2 use the nearest row.
    const float points[4][2] = {{0.0f, f[0]}, {0.6f, f[1]}, {0.9f, f[2]}, {1.0f, f[3]}};
    return Anim_EvalCurveClamped(&points[0][0], 4, quality);
}

const char* Mvs_GetReleaseRatingText(float t)
{
    const float x = Mvs_GetReleaseQuality(t);
    // The quality no longer tells early from late, so the raw t decides the wording: t = 1.25 has
    // quality 0.75 and reads as slightly late.
    if (x >= 0.9f)
        return "Excellent Release";
    if (x >= 0.6f)
        return t < 1.0f ? "Good Release (slightly early)" : "Good Release (slightly late)";
    return "Bad Release";
}

void Mvs_JumpshotRelease(SimEntity* e)
{
    if (!IsMove(e, &g_JumpShotMove))
        return;
    ShotParams* sp = Params(e);
    // Set before anything else, so that the update function does not release a second time and
    // FlyAndLand begins to look for contact.
    sp->shotState = SHOTSTATE_RELEASED;
    float factor = 1.0f;
    // Without a control or a port the factor stays 1, so computer shooters are neither graded nor
    // marked down for the kind of shot.
    if (!(e->control == nullptr || e->control->port == -1)) {
        const float window = sp->releaseWindow > 0.0f ? sp->releaseWindow : kReleaseWindow;
        // Subtracting the lead grades the moment of the request rather than that of the ball
        // leaving, and the slack shifts the ideal slightly earlier. A ball leaving 0.374 s after
        // take-off scores (0.374 - 0.054 + 0.04) / 0.36 = 1.
        const float t = (g_SimTime - kReleaseLead - sp->startTime + kReleaseSlack) / window;
        factor = Mvs_GetReleaseFactor(Mvs_GetReleaseQuality(t), g_GameSettings.SkillLevel);
        EVT_ShowReleaseRating(AsPlayer(e), t, factor);
        // The kind of shot is applied after the rating event, so the displayed factor reflects
        // timing alone. A perfect fadeaway with the post clips still keeps only 0.7 of its factor.
        switch (sp->shotKind) {
        case SHOTKIND_RUNNING:
        case SHOTKIND_SIDESTEP: factor *= 0.8f; break;
        case SHOTKIND_FADEAWAY: {
            const int32_t n = KAnim_GetNumber(Primary(e));
            factor *= n == 1896 || n == 1897 ? 0.7f : 0.8f;
            break;
        }
        case SHOTKIND_POST_TURN: factor *= 0.7f; break;
        case SHOTKIND_POST_SQUARE: factor = std::min(factor * 0.8f, 1.0f); break;
        default: break;
        }
    }
    Mvs_JumpshotReleaseBall(e, factor);
    // Ends the hold or the sped-up release, so the follow-through plays at normal speed.
    if (e->anim)
        e->anim->chanA.rate = 1.0f;
}

void Mvs_JumpshotReleaseBall(SimEntity* shooter, float factor)
{
    // Nothing happens if the ball was lost before the release marker came.
    if (!Holds(shooter))
        return;
    SimBall* ball = g_SimBall;
    const int32_t direction = AttackDirection(shooter);
    Sim_DetachBall(ball, kBallStateShot);
    g_TenSecondClock.time = kTenSecondReset;
    float v[3];
    VecToBasket(shooter, v);
    int bank = 0;
    if (shooter->body) {
        const float* at = shooter->body->position;
        const float dy = 304.8f - at[1];
        const float d = std::sqrt(v[0] * v[0] + v[2] * v[2] + dy * dy);
        // Multiplying by the direction makes 0 mean straight in front at either end. Bank shots
        // need an angle of about 40 to 73 degrees from that line, a distance under 548.64, and no
        // contact time still running.
        const int32_t b = std::abs(ZkMath_ATan2Angle(v[0], float(direction) * v[2]));
        const bool postUpRunning = shooter->move && shooter->move->contactTime > g_SimTime;
        if (std::fabs(at[2]) < 1248.41f && b >= 7282 && b < 13289 && !postUpRunning && d < 548.64f)
            bank = ZkRandom_NextFloat(&g_GameRandom) < (d < 198.12f ? 0.8f : 0.4f) ? 1 : 0;
    }
    SimPlayer* p = AsPlayer(shooter);
    const int32_t layup = shooter->anim && (shooter->anim->properties & kPropLayup) ? 1 : 0;
    float out = 0.0f;
    float open = 0.0f, make = 0.0f;
    if (p) {
        // Two evaluations of the same shot, differing only in the third argument. The release
        // factor scales both, and the clamp keeps a factor above 1 from giving a chance above 1.
        open = std::clamp(Hur_EvalShotChance(p, layup, 0, &out) * factor, 0.0f, 1.0f);
        make = std::clamp(Hur_EvalShotChance(p, layup, 1, &out) * factor, 0.0f, 1.0f);
    }
    const ShotParams* sp = IsMove(shooter, &g_JumpShotMove) ? Params(shooter) : nullptr;
    // The parameters are read only when the shooter is in the jump shot. The penalty touches the
    // make chance alone and is taken off after the clamp: 0.45 with a penalty of 0.1 becomes 0.35,
    // never below 0.
    if (sp && sp->penaltyApplies)
        make = std::max(make - sp->chancePenalty, 0.0f);
    g_ShotIsFreeThrow = 0;
    EVT_ShotReleased(ball, p, make, out);
    Phy_LaunchShot(shooter, ball, direction, bank, make, open);
}

void Mvs_JumpshotEndFunction(SimEntity* e, AnimRef ref, int first, int second)
{
    MoveState* m = e->move;
    // Takes back the permission that the update function gives for release requests during a
    // locked move, so it does not carry over into the next one.
    Mvs_SetRequestRunsLocked(m, kRequestRelease, 0);
    m->contactTime = 0.0f;
    Mvs_KillDribble(e, "Mvs_JumpshotEndFunction", 2620);
    // Both flags are cleared before the requested move starts, since the shot starters refuse
    // while the shot lock is set.
    m->stateFlags &= ~(kStateShotLock | kStateShotRecord);
    if (e->ai)
        Bhv_SetAiFlagBit0(e->ai, 1);
    ResetMotion(e);
    Anim_StartRequestedMove(e, ref, first, second);
    if (SimPlayer* p = AsPlayer(e)) {
        Sim_StopFaceExpression(p);
        SetShotReach(e, kAiBodyRadius);
    }
}

void Mvs_ShotFamilyEnd(SimEntity* e, AnimRef ref, int first, int second)
{
    SetShotReach(e, kAiBodyRadius);
    Anim_StartRequestedMove(e, ref, first, second);
}

// ---------------------------------------------------------------------------
// Pump fake and heave

namespace {

void PumpFakeLandStart(SimEntity* e)
{
    Params(e)->contactPenalty = 0.0f;
    e->move->contactPenalty = 0.0f;
    const AnimRef ref = Anim_Ref((e->move->stateFlags & kStateBallRight) ? 2360 : 2361);
    // The clip starts at its landing marker, so only the landing is seen. A missing or negative
    // marker falls back to the start of the clip.
    const float land = std::max(Anim_FindEventTime(ref, kMarkLand, 0.0f), 0.0f);
    StartShotAnim(e, ref, land, 1.15f);
    Mvs_SetLocked(e->move, true);
    if (AnimMotionModifier* mm = Motion(e)) {
        Anim_ResetMotionModifier(mm);
        // Set after the reset, which would otherwise undo it. With no height scale and no offset
        // the shooter is put on the floor at once.
        mm->heightScale = 0.0f;
        mm->heightOffset = 0.0f;
        mm->xDrift = mm->zDrift = 0.0f;
    }
    SetShotReach(e, kAiBodyRadius);
}

// The heave is thrown side-on, a quarter turn from the basket, with the side chosen by the hand
// that has the ball.
int32_t HeaveOffset(const SimEntity* e) { return (e->move->stateFlags & kStateBallLeft) ? 16384 : -16384; }

void HeaveStart(SimEntity* e)
{
    ShotParams* sp = Params(e);
    sp->contactPenalty = 0.0f;
    e->move->contactPenalty = 0.0f;
    const bool left = (e->move->stateFlags & kStateBallLeft) != 0;
    Anim_StartBlended(e, Anim_Ref(left ? 1874 : 1873), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    Mvs_SetLocked(e->move, true);
    // The difference from the side-on heading, which HeaveUpdate fades out. Without it the body
    // would snap round on the first frame.
    sp->facingOffset = ZkMath_Signed16(int32_t(Anim_GetFacing(e)) - (BasketBearing(e) + HeaveOffset(e)));
    if (SimPlayer* p = AsPlayer(e))
        REF_RecordShotAttempt(p);
    SetShotReach(e, kAiBodyRadius);
}

void HeaveUpdate(SimEntity* e)
{
    const ShotParams* sp = Params(e);
    // The turn is done after 0.16 s of clip time: at 0.04 s three quarters of the offset remain,
    // and from 0.16 s on none.
    const float f = 1.0f - std::min(PrimaryTime(e) / 0.16f, 1.0f);
    Anim_SetFacing(e, BasketBearing(e) + HeaveOffset(e) + int32_t(float(sp->facingOffset) * f));
    SetHeightOffset(e, 0.0f);
}

} // namespace

void Mvs_HeaveRelease(SimEntity* e)
{
    // As in the normal release, a heave whose ball is already gone does nothing.
    if (!Holds(e))
        return;
    SimBall* ball = g_SimBall;
    const int32_t direction = AttackDirection(e);
    Sim_DetachBall(ball, kBallStateShot);
    SimPlayer* p = AsPlayer(e);
    if (p) {
        EVT_ShotInitiated(nullptr, p);
        // Neither ratings nor timing count for a heave; both chances are the fixed 0.8 percent.
        // For an entity that is not a player the ball is launched without these events.
        EVT_ShotReleased(ball, p, kHeaveChance, kHeaveChance);
    }
    Phy_LaunchShot(e, ball, direction, 0, kHeaveChance, kHeaveChance);
    if (p)
        Camera_OnJumperStart(&p->ent);
}

// ---------------------------------------------------------------------------
// Queries

int Mvs_IsOnPostShotList(const SimEntity* entity)
{
    const SimPlayer* p = AsPlayer(entity);
    if (!p || !p->record)
        return 0;
    for (uint32_t id : g_PostShotPlayerIds)
        if (uint32_t(p->record->id) == id)
            return 1;
    return 0;
}

float Mvs_GetReleaseTiming(const MoveState* move)
{
    if (!move || move->descriptor != &g_JumpShotMove)
        return 0.0f;
    const ShotParams* sp = Mvs_GetShotParams(move);
    // Before take-off startTime still holds the start of the move, so the formula below would mean
    // nothing. A finished shot reports 2, the landing phase.
    if (sp->shotState == SHOTSTATE_GATHER)
        return 0.0f;
    if (sp->shotState == SHOTSTATE_DONE)
        return 2.0f;
    // The same formula that grades the release, so a live display and the final rating agree.
    // Right after take-off it is slightly negative: -0.014 / 0.36 is about -0.04.
    return (g_SimTime - kReleaseLead - sp->startTime + kReleaseSlack) / sp->releaseWindow;
}

int Mvs_CountDefendersInFront(const SimEntity* player, float* outNearest)
{
    // Written before the early return, so the caller reads infinity, not a leftover value, when
    // there is no team or body to test.
    if (outNearest)
        *outNearest = kInf;
    const SimPlayer* p = AsPlayer(player);
    if (!p || !p->team || !p->team->opponent || !player->body)
        return 0;
    const int32_t toBasket = BasketBearing(player);
    int count = 0;
    float nearest = kInf;
    for (const SimPlayer* o = p->team->opponent->firstPlayer; o; o = o->nextTeammate) {
        if (!o->ent.body)
            continue;
        const float dx = o->ent.body->position[0] - player->body->position[0];
        const float dz = o->ent.body->position[2] - player->body->position[2];
        const int32_t bearing = ZkMath_ATan2Angle(dx, dz);
        // Opponents outside 60 degrees to either side of the line to the basket count neither for
        // the number nor for the nearest distance.
        if (!(float(std::abs(ZkMath_Signed16(bearing - toBasket))) < kDefenderCone))
            continue;
        const float sq = dx * dx + dz * dz;
        // The square of 152.4. The count covers this range only, while the nearest distance covers
        // the whole cone: a lone defender 300 away gives count 0 and nearest 300.
        if (sq <= 23225.76f)
            ++count;
        nearest = std::min(nearest, std::sqrt(sq));
    }
    if (outNearest)
        *outNearest = nearest;
    return count;
}

float Mvs_PredictShotRelease(float* outSetPoint, float* outAimPoint, const SimEntity* shooter, float distance)
{
    const int32_t d = Phy_GetTeamDirection(g_OffenseTeam);
    const float basket[3] = {0.0f, 304.8f, float(d) * kBasketZ};
    const ShotAnimRecord* rec = shooter && shooter->anim ? Mvs_FindShotAnimRecord(Primary(shooter)) : nullptr;
    const ShotParams* sp = rec && IsMove(shooter, &g_JumpShotMove) ? Mvs_GetShotParams(shooter->move) : nullptr;
    // Channel B is used because it runs on steadily through the flight, while channel A is stopped
    // at the top. Once it has passed the release marker there is nothing left to predict, and the
    // ball is used instead.
    if (rec && sp && shooter->body && shooter->anim->chanB.time < rec->releaseTime) {
        AnimRootSample r{};
        Anim_GetRootOffset(rec->anim, &r, rec->gatherTime, shooter->anim->chanB.time);
        const float* at = shooter->body->position;
        const int32_t bearing = ZkMath_ATan2Angle(basket[0] - at[0], basket[2] - at[2]);
        const float sn = ZkMath_Sin(bearing), cs = ZkMath_Cos(bearing);
        const float scale = shooter->scale > 0.0f ? shooter->scale : 1.0f;
        auto place = [&](float* out, const float* root, const float* hand) {
            // Subtracts the root movement already played since the gather, so only the part still
            // to come is added to the current body position. Then the result is scaled and turned
            // to the basket bearing.
            const float x = (root[0] - r.x + hand[0]) * scale;
            const float y = (root[1] - r.y + hand[1]) * scale;
            const float z = (root[2] - r.z + hand[2]) * scale;
            out[0] = at[0] + x * cs + z * sn;
            out[1] = at[1] + y;
            out[2] = at[2] + z * cs - x * sn;
        };
        place(outSetPoint, rec->setRootOffset, rec->setHandPos);
        place(outAimPoint, rec->releaseRootOffset, rec->releaseHandPos);
        // Time left until the release: the rest of the window, less 0.08 s and one frame, plus the
        // clip time from set to release. It can go below zero late in the jump.
        const float seconds = kReleaseWindow - (g_SimTime - sp->startTime) - 0.08f + (rec->releaseTime - rec->setTime) -
                              g_SimFrameDt;
        if (distance != 0.0f) {
            // The arc solver and the elevation table work in metres, while positions here are in
            // centimetres.
            const float from[3] = {outAimPoint[0] * 0.01f, outAimPoint[1] * 0.01f, outAimPoint[2] * 0.01f};
            const float to[3] = {basket[0] * 0.01f, basket[1] * 0.01f, basket[2] * 0.01f};
            const float h = std::hypot(to[0] - from[0], to[2] - from[2]);
            const float elevation = std::trunc(Anim_EvalCurveClamped(&kBlockAimElevation[0][0], 5, h));
            float v[3], t = 0.0f;
            Phy_SolveShotArc(v, &t, elevation, from, to);
            const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            if (len > 0.0f) {
                // Moves the aim point along the ball's launch direction, sideways only. The length
                // includes the vertical part, so a steep launch shifts it by less than the given
                // distance.
                outAimPoint[0] += distance * v[0] / len;
                outAimPoint[2] += distance * v[2] / len;
            }
        }
        return seconds;
    }
    // With no usable jump shot both points are the ball's position at rim height, and the time is
    // 0.
    float ball[3] = {0.0f, 0.0f, 0.0f};
    Phy_PredictBallPosition(ball, 0.0f);
    ball[1] = 304.8f;
    for (int i = 0; i < 3; ++i)
        outSetPoint[i] = outAimPoint[i] = ball[i];
    return 0.0f;
}

int Mvs_IsShooting(const MoveState* move)
{
    // A pump-fake landing does not count as shooting; Mvs_IsPumpFaking answers for that.
    return move && (move->descriptor == &g_JumpShotMove || move->descriptor == &g_HeaveMove) ? 1 : 0;
}

int Mvs_IsJumpShotAirborne(const SimEntity* e)
{
    const ShotParams* sp = ShotOf(e);
    // The flag is set at take-off and cleared only when a shot starts, so it still reads 1 after
    // touchdown until the move changes.
    return sp && (sp->shotFlags & SHOTFLAG_AIRBORNE) ? 1 : 0;
}

int Mvs_IsPumpFaking(const SimEntity* e)
{
    // Covers both halves of a fake: the jump shot after its kind has changed, and the landing move
    // that follows.
    if (IsMove(e, &g_PumpFakeLandMove))
        return 1;
    const ShotParams* sp = ShotOf(e);
    return sp && sp->shotKind == SHOTKIND_PUMPFAKE ? 1 : 0;
}

int Mvs_IsRunningJumpShot(const MoveState* move)
{
    return move && move->descriptor == &g_JumpShotMove && Mvs_GetShotParams(move)->shotKind == SHOTKIND_RUNNING ? 1 : 0;
}

namespace {
int HasShotFlag(const SimEntity* e, uint32_t flags)
{
    const ShotParams* sp = ShotOf(e);
    // One matching bit is enough, so kPostFlags asks for any of the three post styles.
    return sp && (sp->shotFlags & flags) ? 1 : 0;
}
constexpr uint32_t kPostFlags = SHOTFLAG_POST_TURN_NEG | SHOTFLAG_POST_SQUARE | SHOTFLAG_POST_TURN_POS;
} // namespace

int Mvs_IsPostJumpShot(const SimEntity* e) { return HasShotFlag(e, kPostFlags); }
int Mvs_HasJumpShotStyle(const SimEntity* e) { return Mvs_IsPostJumpShot(e); }
int Mvs_IsJumpShotTurnNeg(const SimEntity* e) { return HasShotFlag(e, SHOTFLAG_POST_TURN_NEG); }
int Mvs_IsJumpShotSquare(const SimEntity* e) { return HasShotFlag(e, SHOTFLAG_POST_SQUARE); }
int Mvs_IsJumpShotTurnPos(const SimEntity* e) { return HasShotFlag(e, SHOTFLAG_POST_TURN_POS); }

int Mvs_IsPostShotGathering(const SimEntity* e)
{
    const ShotParams* sp = ShotOf(e);
    return sp && sp->shotState == SHOTSTATE_GATHER && (sp->shotFlags & kPostFlags) ? 1 : 0;
}

int Mvs_WasRecentShooter(const SimEntity* e)
{
    if (!e || !e->move)
        return 0;
    // Looks at the move before the current one, so it holds for as long as that move lasts.
    // Otherwise the entity must be g_Shooter with g_BallContactTime less than 2 s ago.
    const MoveDescriptor* prev = e->move->previousDescriptor;
    if (prev == &g_JumpShotMove || prev == &g_PumpFakeLandMove || prev == &g_HeaveMove || prev == &g_RimFinishMove ||
        prev == &g_LayupOrDunkMove || prev == &g_DunkAttemptMove || prev == &g_AlleyOopFinishMove ||
        prev == &g_PutbackFinishMove)
        return 1;
    return g_Shooter && &g_Shooter->ent == e && g_SimTime - g_BallContactTime < 2.0f ? 1 : 0;
}
