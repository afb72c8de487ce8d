// The spin move, the beaten-by-spin move of the defender it gets past, the
// ball-hand bits and the dribble point the defence reads.
#include <algorithm>
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmath.h"
#include "Game/data/RosterData.h"
#include "Game/moves/DribbleMoves.h"
#include "Game/moves/FreeThrow.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassInternal.h"
#include "Game/physics/Collision.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace pass_internal;

// The spin has no update function: the start function sets up the whole move, and the end function
// takes its dribble-move flag down again.
const MoveDescriptor g_SpinMove = {0, Mvs_SpinStartFunction, nullptr, Mvs_SpinEndFunction};
const MoveDescriptor g_BeatenBySpinMove = {0, Mvs_BeatenBySpinStart, Mvs_BeatenBySpinUpdate, Mvs_DefaultEnd};

// First index 0 when the ball-left bit is set, otherwise 1; second index rises with the
// ball-handling rating. The starts are 0 here and are filled by Mvs_InitSpinTables. The last
// number of a class is a 16-bit turn angle, where 16384 is 90 degrees, 20024 is 110 and 23665 is
// 130.
SpinClass g_SpinTable[2][3] = {
    {{{537, 0.8f, 0.0f}, {239, 0.7f, 0.0f}, 16384},
     {{537, 0.9f, 0.0f}, {239, 0.8f, 0.0f}, 20024},
     {{1048, 1.35f, 0.0f}, {975, 0.95f, 0.0f}, 23665}},
    {{{238, 0.7f, 0.0f}, {538, 0.8f, 0.0f}, 12743},
     {{238, 0.8f, 0.0f}, {538, 0.9f, 0.0f}, 14563},
     {{974, 0.95f, 0.0f}, {1050, 1.35f, 0.0f}, 16384}},
};

// Both the offset and its length stay 0 until Mvs_InitSpinTables measures them. The offset is in
// the reference animation's own frame, so it must be turned by a player's facing before use.
float g_DribbleOffset[3] = {0.0f, 0.0f, 0.0f};
float g_SpinReach = 0.0f;
float g_DribbleReferenceStart = 0.0f;

namespace {

constexpr float kSpinDefenderRange = 304.8f;
constexpr float kEnergy = 0.0009f;
constexpr float kBurst = 0.4f;
constexpr float kBeatenTurnRate = 91.0f;
// This is 0.45 s, the same span the two exit points cover when the collision window is 0.
constexpr float kReferenceSpan = 1.5f * 0.3f;
constexpr float kExitWindow = 0.3f;
constexpr float kExitStretch = 1.5f;
constexpr int32_t kDribbleReference = 538;
constexpr int32_t kExitReference = 1306;
constexpr int32_t kBeatenLeft = 2126;
constexpr int32_t kBeatenRight = 2127;
constexpr uint64_t kSpinClearedBits = kStatePivotA | kStatePivotB | (1ull << 25) | (1ull << 26);

// The spin in progress (one at a time on the court).
struct SpinState {
    // Mvs_ChooseSpinAnim writes the first four fields and Mvs_SpinStartFunction reads them back,
    // since a move's start function is handed the entity alone. A second choice before the start
    // would replace the first.
    int32_t animation;
    float rate;
    float start;
    int32_t turnAngle;
    int32_t beatenAnimation;
};
SpinState s_spin = {0, 1.0f, 0.0f, 8192, kBeatenLeft};

// The comparison is false for a negative time and for NaN, so both give 0.
float EventOrZero(int32_t animation, uint32_t kind)
{
    const float t = Anim_FindEventTime(Anim_Ref(animation), kind, 0.0f);
    return t > 0.0f ? t : 0.0f;
}

float Duration(int32_t animation)
{
    // An animation without a header counts as 0 s long, which makes ExitPoint fall back to the
    // player's own position.
    const KAnimHeader* h = KAnim_GetHeader(Anim_Ref(animation), 1);
    return h ? h->duration : 0.0f;
}

// The root travel of the animation over [start, end], turned back by its own
// heading change, on the floor.
void SpanOffset(int32_t animation, float start, float end, float* out, float* length)
{
    AnimRootSample s;
    Anim_GetRootOffset(Anim_Ref(animation), &s, start, end);
    // With a yaw of a quarter turn, a travel of x 0, z 100 becomes x 100, z 0. The turn leaves the
    // length unchanged, so the length can be taken from the raw sample.
    const float sh = ZkMath_Sin(s.yaw), ch = ZkMath_Cos(s.yaw);
    out[0] = s.z * sh + s.x * ch;
    out[1] = 0.0f;
    out[2] = s.z * ch - s.x * sh;
    if (length)
        *length = std::sqrt(s.x * s.x + s.z * s.z);
}

// The entity's floor point plus the offset turned by his facing.
void PlaceOffset(const SimEntity* e, const float* offset, float* out)
{
    // TurnXZ works in place, so the shared offset is copied first. The height written out is the
    // offset's own; the entity's height is not added.
    float v[3] = {offset[0], offset[1], offset[2]};
    TurnXZ(v, Anim_GetFacing(e));
    out[0] = Sim_GetEntityPosition(e)[0] + v[0];
    out[1] = v[1];
    out[2] = Sim_GetEntityPosition(e)[2] + v[2];
}

void ExitPoint(const SimEntity* e, float end, float* out)
{
    const float start = g_DribbleReferenceStart;
    // The duration is applied last and wins over the start. With start 0.4 and duration 1.0, a
    // requested end of 1.3 becomes 1.0 and one of 0.2 becomes 0.4. An empty span keeps the zero
    // offset, which is the entity's own floor point.
    end = std::min(std::max(end, start), Duration(kExitReference));
    float offset[3] = {0.0f, 0.0f, 0.0f};
    if (end > start)
        SpanOffset(kExitReference, start, end, offset, nullptr);
    PlaceOffset(e, offset, out);
}

void SetHand(SimEntity* e, uint64_t bits)
{
    if (!e || !e->move)
        return;
    // Both bits are cleared first, so the argument is the complete new state. Without that,
    // changing hands would leave both bits set, which is how a two-handed ball is marked.
    e->move->stateFlags = (e->move->stateFlags & ~(kStateBallLeft | kStateBallRight)) | bits;
}

} // namespace

// Has to run before the first spin is chosen and before a dribble or exit point is asked for,
// because these read the starts and offsets it measures.
void Mvs_InitSpinTables()
{
    for (auto& hand : g_SpinTable)
        for (SpinClass& c : hand) {
            c.side1.start = EventOrZero(c.side1.animation, 17);
            c.side0.start = EventOrZero(c.side0.animation, 17);
        }
    g_DribbleReferenceStart = EventOrZero(kDribbleReference, 17);
    // The reference start must already be set here. The end is held to the animation's duration so
    // that the span does not run past its last frame.
    const float end = std::min(g_DribbleReferenceStart + kReferenceSpan, Duration(kDribbleReference));
    SpanOffset(kDribbleReference, g_DribbleReferenceStart, end, g_DribbleOffset, &g_SpinReach);
    s_spin.start = 0.0f;
    s_spin.rate = 1.0f;
}

// ---------------------------------------------------------------------------
// Choosing and starting the spin

SimEntity* Mvs_FindSpinDefender(SimEntity* spinner)
{
    const SimPlayer* p = Mvs_AsPlayer(spinner);
    const SimTeam* other = p && p->team ? p->team->opponent : nullptr;
    if (!other || !other->firstPlayer)
        return nullptr;
    const int32_t facing = Anim_GetFacing(spinner);
    SimEntity* best = nullptr;
    int32_t bestDiff = 0;
    for (SimPlayer* d = other->firstPlayer; d; d = d->nextTeammate) {
        // A defender at exactly 304.8 cm is already out of range.
        if (!(Sim_GetDistToEntity(spinner, &d->ent) < kSpinDefenderRange))
            continue;
        float v[3];
        Sim_GetVecToEntity(spinner, &d->ent, v);
        // The cast to 16 bits takes the short way round: a bearing of 350 degrees against a facing
        // of 10 gives 20, not 340.
        const int32_t diff = std::abs(int32_t(int16_t(ZkMath_ATan2Angle(v[0], v[2]) - facing)));
        // On equal angles the later player in the team list wins.
        if (!best || diff <= bestDiff) {
            best = &d->ent;
            bestDiff = diff;
        }
    }
    // With nobody in range the first opponent is returned, so a result does not prove that a
    // defender is near. Null means there is no opposing player at all.
    return best ? best : &other->firstPlayer->ent;
}

void Mvs_GetSpinTargetPoint(const SimEntity* spinner, const SimEntity* defender, float* out)
{
    float v[3] = {g_DribbleOffset[0], g_DribbleOffset[1], g_DribbleOffset[2]};
    TurnXZ(v, Anim_GetFacing(spinner));
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const float space = defender && defender->ai ? defender->ai->bodyRadius : 0.0f;
    // The dribble point may not reach into the defender's body. An offset of 150 cm with the
    // defender 120 cm away and a radius of 30 has a limit of 90, so it is scaled by 0.6. When the
    // bodies already overlap the limit counts as 0 and the point is the spinner's own position.
    const float limit = Sim_GetDistToEntity(spinner, defender) - space;
    if (length > limit && length > 0.0f) {
        const float k = std::max(limit, 0.0f) / length;
        for (float& c : v)
            c *= k;
    }
    out[0] = Sim_GetEntityPosition(spinner)[0] + v[0];
    out[1] = v[1];
    out[2] = Sim_GetEntityPosition(spinner)[2] + v[2];
}

int32_t Mvs_ChooseSpinAnim(SimEntity* spinner, float* outPoint)
{
    const int32_t r = Rating(spinner, kRstHandleBall, kRatingHandleBall);
    SimEntity* defender = Mvs_FindSpinDefender(spinner);
    const bool left = spinner->move && (spinner->move->stateFlags & kStateBallLeft);
    // Side 1 also stands when no defender is found; outPoint is then left unwritten.
    int side = 1;
    if (defender) {
        float p[3];
        Mvs_GetSpinTargetPoint(spinner, defender, p);
        if (outPoint)
            for (int i = 0; i < 3; ++i)
                outPoint[i] = p[i];
        // The bearing from the defender to the target point, relative to the spinner's facing. For
        // a spinner facing along +z with the defender 200 cm ahead, a point at x 50, z 100 gives
        // about +153 degrees and side 1; at x -50 it gives -153 and side 0.
        const int32_t s =
            int16_t(ZkMath_ATan2Angle(p[0] - Sim_GetEntityPosition(defender)[0], p[2] - Sim_GetEntityPosition(defender)[2]) - Anim_GetFacing(spinner));
        if (s < 0)
            side = 0;
    }
    // The thresholds are exclusive: a rating equal to one stays in the lower class.
    const int cls = r > kSpinEliteRating ? 2 : r > kSpinGoodRating ? 1 : 0;
    const SpinClass& c = g_SpinTable[left ? 0 : 1][cls];
    const SpinEntry& entry = side ? c.side1 : c.side0;
    s_spin.animation = entry.animation;
    s_spin.rate = entry.rate;
    s_spin.start = entry.start;
    s_spin.turnAngle = c.turnAngle;
    return entry.animation;
}

int Mvs_StartSpin(SimEntity* spinner)
{
    if (!spinner || !spinner->move)
        return 0;
    float point[3];
    // The choice must come before the move starts, because the start function plays whatever
    // s_spin holds.
    Mvs_ChooseSpinAnim(spinner, point);
    return Mvs_StartMove(spinner, &g_SpinMove, nullptr);
}

void Mvs_SpinStartFunction(SimEntity* spinner)
{
    MoveState* m = spinner ? spinner->move : nullptr;
    if (!m)
        return;
    Mvs_SetLocked(m, true);
    m->stateFlags |= kStateDribbleMove;
    m->stateFlags &= ~kSpinClearedBits;
    Mvs_ResetDribbleState(spinner, "Mvs_SpinStartFunction", 334);
    Mvs_SetDribbleLive(spinner, "Mvs_SpinStartFunction", 335);
    // Playback begins at the entry's marker time, so the part of the animation before it is
    // skipped.
    Anim_StartBlended(spinner, Anim_Ref(s_spin.animation), kAnimStartA | kAnimStartB, s_spin.start, s_spin.rate);
    if (SimPlayer* p = Mvs_AsPlayer(spinner))
        Rst_ChargeMove(p, kEnergy, kBurst);
    EvtLog_RecordSpin();
    if (IsPlayer(spinner))
        Mvs_SetDefaultReach(spinner);
}

void Mvs_SpinEndFunction(SimEntity* spinner, AnimRef ref, int first, int second)
{
    if (spinner && spinner->move)
        spinner->move->stateFlags &= ~kStateDribbleMove;
    Mvs_DefaultEnd(spinner, ref, first, second);
}

// These getters report the latest choice, which stays in place after the spin has ended.
float Mvs_GetSpinStartTime() { return s_spin.start; }
int32_t Mvs_GetSpinTurnAngle() { return s_spin.turnAngle; }
int32_t Mvs_GetSpinEliteRating() { return kSpinEliteRating; }
int32_t Mvs_GetSpinAnim() { return s_spin.animation; }
float Mvs_GetSpinRate() { return s_spin.rate; }

// ---------------------------------------------------------------------------
// The beaten defender

void Mvs_StartBeatenBySpin(SimEntity* spinner, SimEntity* defender)
{
    if (!spinner || !defender || !defender->move)
        return;
    const int32_t v = ZkMath_ATan2Angle(Sim_GetEntityPosition(spinner)[0] - Sim_GetEntityPosition(defender)[0], Sim_GetEntityPosition(spinner)[2] - Sim_GetEntityPosition(defender)[2]);
    // Stored before the move starts, since Mvs_BeatenBySpinStart plays it. A spinner dead ahead,
    // at angle 0, counts as the kBeatenLeft side.
    s_spin.beatenAnimation = int16_t(v - Anim_GetFacing(defender)) >= 0 ? kBeatenLeft : kBeatenRight;
    if (defender->control)
        defender->control->desiredSpeed = 0.0f;
    Mvs_UpdateLocomotionSet(defender);
    EVT_DefenderBeatenBySpinMove(Mvs_AsPlayer(defender), Mvs_AsPlayer(spinner));
    Mvs_StartMove(defender, &g_BeatenBySpinMove, nullptr);
}

void Mvs_BeatenBySpinStart(SimEntity* defender)
{
    if (!defender || !defender->move)
        return;
    if (IsPlayer(defender))
        Mvs_SetDefaultReach(defender);
    Mvs_SetLocked(defender->move, true);
    Anim_StartBlended(defender, Anim_Ref(s_spin.beatenAnimation), kAnimStartA, 0.0f, 1.0f);
}

void Mvs_BeatenBySpinUpdate(SimEntity* defender) { Anim_TurnTowardsDesired(defender, kBeatenTurnRate); }

// ---------------------------------------------------------------------------
// Ball hand and dribble point

void Mvs_SetBallHandLeft(SimEntity* entity) { SetHand(entity, kStateBallLeft); }
void Mvs_SetBallHandRight(SimEntity* entity) { SetHand(entity, kStateBallRight); }

void Mvs_SetBallHandBoth(SimEntity* entity)
{
    // During a free throw the hand bits stay as they were.
    if (entity && !Mvs_IsFreeThrowMove(entity))
        SetHand(entity, kStateBallLeft | kStateBallRight);
}

// Unlike Mvs_GetSpinTargetPoint, this point is not shortened for a defender in the way.
void Mvs_GetDribblePoint(const SimEntity* entity, float* out) { PlaceOffset(entity, g_DribbleOffset, out); }

void Mvs_GetSpinExitPointLong(const SimEntity* entity, float* out)
{
    const float w = Col_GetSpinWindowFixed(entity);
    // A wider window moves this end later: a window of 0.1 gives the reference start plus 0.6 s.
    ExitPoint(entity, g_DribbleReferenceStart + (w + kExitWindow) * kExitStretch, out);
}

void Mvs_GetSpinExitPointShort(const SimEntity* entity, float* out)
{
    const float w = Col_GetSpinWindowFixed(entity);
    // A wider window moves this end earlier: 0.1 gives the start plus 0.3 s. From 0.3 upward the
    // end no longer lies after the start, and the point is the player's own position.
    ExitPoint(entity, g_DribbleReferenceStart + (kExitWindow - w) * kExitStretch, out);
}
