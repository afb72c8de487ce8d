// Layups and dunks: the search over the finish tables, the approach solver,
// the rim-finish move and its animation events.
#include "Game/moves/RimFinish.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/anim/AnimServices.h"
#include "Game/arena/ArenaServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/moves/FinishInternal.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/PassMoves.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/physics/ShotOutcome.h"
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

using namespace finish_internal;

namespace {

// The strip test in Mvs_RimFinishUpdateFunction adds the ball's radius to this one, so the ball
// counts as at the rim once its edge reaches the ring, not its centre.
constexpr float kRimRadius = 24.13f;
constexpr float kAwayFromRim = 60.96f;
constexpr float kAbandonTime = 3.0f;
constexpr float kFaceBlend = 1.25f;
constexpr int32_t kDefaultLocomotion = 980;
constexpr int kMarkTakeOff = 19;
constexpr int kMarkLand = 20;
// Layups and dunks carry different release marks. Geometry prepared with the wrong one finds no
// release time and the row becomes unusable, so Mvs_InitFinishTables and Mvs_IsFinishPastRelease
// must agree on which mark belongs to which animation.
constexpr int kMarkLayupRelease = 12;
constexpr int kMarkDunkRelease = 13;
constexpr int kBallHandSelector = 9;
constexpr int kJointRightHand = 20;
constexpr int kJointLeftHand = 27;
constexpr int kBasketDunk = 3;

constexpr uint32_t Bit(int n) { return 1u << n; }
constexpr uint32_t kPropLayup = Bit(13);
constexpr uint32_t kPropDunk = Bit(14);
constexpr uint32_t kPropAirCatch = Bit(15) | Bit(29);
constexpr uint32_t kPropFinishes = Bit(12) | Bit(13) | Bit(14) | Bit(15) | Bit(29);

// Reads through e->move without a test; callers must have checked the move first.
ShotParams* Params(SimEntity* e) { return Mvs_GetShotParams(e->move); }

void ResetMotion(SimEntity* e)
{
    if (AnimMotionModifier* m = Motion(e))
        Anim_ResetMotionModifier(m);
}

// A roster byte as it stands (Dunk Standing has no effective rating).
int32_t RawRating(const SimEntity* e, int32_t rating)
{
    // An entity that is no player, or a player without a record, rates 0. In the standing search
    // that falls below each threshold and leads to the layup table.
    const SimPlayer* p = AsPlayer(e);
    return p && p->record ? int32_t(p->record->ratings[rating]) : 0;
}

// The x component goes first, so angles are measured from the z axis. AimPoint uses the matching
// form, sine for x and cosine for z; swapping either one alone would mirror the aim.
int32_t BearingOf(float x, float z) { return ZkMath_ATan2Angle(x, z); }

// While this holds, the running searches ignore the rows' minimum ratings and the standing search
// lowers its basic dunk threshold.
bool PregameOn() { return g_PregameSeqActive || (g_PregameSeqPhase != kPregamePhaseNone && g_PregameSeqPhase != kPregamePhaseAwaitBarrier); }

bool InRange(float v, float lo, float hi) { return lo <= v && v <= hi; }

// The row's bands against the aim point.
bool BandsHold(const FinishSituation& s, float minD, float maxD, float scale, int32_t fLo, int32_t fHi, int32_t bLo,
               int32_t bHi)
{
    // The distance band grows with the same scale that ScaleGeometry applies to the row, so a
    // larger player may start from proportionally farther out. The arcs are angles and need no
    // scaling.
    return InRange(s.distance, minD * scale, maxD * scale) && Mvs_ArcHolds(bLo, bHi, s.bearing) &&
           Mvs_ArcHolds(fLo, fHi, s.facingToAim);
}

// The first assignment resets the whole candidate, so the event cue, shot flags and chance penalty
// must be set after this call; set before it they would be lost.
void FillCandidate(RimFinishCandidate* c, int32_t kind, int32_t anim, const FinishGeometry& g, const FinishApproach& a)
{
    *c = RimFinishCandidate{};
    c->kind = kind;
    c->anim = Anim_Ref(anim);
    c->approachFacing = a.approachFacing;
    c->geometry = g;
    for (int k = 0; k < 3; ++k)
        c->riseVelocity[k] = a.riseVelocity[k];
    c->fallVelocity = a.fallVelocity;
    c->stretch = a.stretch;
}

// The point at a distance from the basket centre in a direction, at a height.
void AimPoint(float* out, int32_t direction, int32_t angle, float distance, float height)
{
    // The direction, 1 or -1, picks the basket only. The angle is a court angle and isn't
    // mirrored, so callers pass one that already fits the attacked side.
    out[0] = distance * ZkMath_Sin(angle);
    out[1] = height;
    out[2] = float(direction) * kBasketZ + distance * ZkMath_Cos(angle);
}

bool IsRimFinishMove(const MoveState* m)
{
    // The three descriptors hold the same functions, so the address is what identifies a move
    // here. The putback move isn't among them; Mvs_OpenFinishPassWindow has to name it separately.
    return m && (m->descriptor == &g_LayupOrDunkMove || m->descriptor == &g_DunkAttemptMove ||
                 m->descriptor == &g_RimFinishMove);
}

bool IsPassCode(int32_t code) { return (code >= 1 && code <= 5) || (code >= 18 && code <= 22); }

// Leaves the finish for the requested move, then the default move.
void LeaveFinish(SimEntity* e)
{
    // The lock is dropped before another move is asked for, because this finish counts as running
    // only while it is locked.
    Mvs_SetLocked(e->move, false);
    Anim_StartRequestedMove(e, e->anim ? AnimRef(e->anim->chanA.anim.Get()) : nullptr, 1, 1);
    Mvs_SwitchToDefaultMove(e);
}

// The horizontal distance from the ball to the rim centre of the nearer basket.
float BallToNearerRim(const SimBall* ball)
{
    const float* b = ball->physics->position;
    // The sign of the ball's z picks the basket; a ball at exactly z = 0 is measured against the
    // one at -z. The ball and its physics must exist.
    const float side = b[2] > 0.0f ? 1.0f : -1.0f;
    return std::hypot(b[0], b[2] - side * kBasketZ);
}

void Vibrate(SimEntity* e)
{
    if (e->control)
        Con_RumbleHeavy(e->control);
}

PlayerRecord* RecordOf(SimEntity* e)
{
    SimPlayer* p = AsPlayer(e);
    return p ? p->record : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Tables and small rules

const float g_FinishContactCurve[6][2] = {{0.0f, 0.95f}, {0.45f, 0.5f}, {0.8f, 0.45f},
                                          {1.3f, 0.2f},  {2.3f, 0.0f},  {std::numeric_limits<float>::max(), 0.0f}};

// Read by Mvs_DunkFollowThrough: zero makes a dunk end there in any case, nonzero lets it run on
// if the other conditions hold.
int32_t g_GameOptionAfterBasket = 1;

// All three descriptors share their functions. The start function tells g_DunkAttemptMove apart by
// address and searches for dunks before it considers running layups; the other two search for both
// at once.
const MoveDescriptor g_LayupOrDunkMove = {0, Mvs_RimFinishStartFunction, Mvs_RimFinishUpdateFunction,
                                          Mvs_RimFinishEndFunction};
const MoveDescriptor g_DunkAttemptMove = {0, Mvs_RimFinishStartFunction, Mvs_RimFinishUpdateFunction,
                                          Mvs_RimFinishEndFunction};
const MoveDescriptor g_RimFinishMove = {0, Mvs_RimFinishStartFunction, Mvs_RimFinishUpdateFunction,
                                        Mvs_RimFinishEndFunction};

bool Mvs_ArcHolds(int32_t lo, int32_t hi, int32_t angle)
{
    // Works modulo a full turn of 65536, so an arc may cross zero. With lo = -4096 and hi = 4096
    // the width is 8192; the angle 65000 lies 3560 past lo and holds. The low end is included, the
    // high end not, and equal ends mean the whole circle, not an empty arc.
    const uint32_t width = uint32_t(hi - lo) & 0xFFFFu;
    return width == 0 || (uint32_t(angle - lo) & 0xFFFFu) < width;
}

uint32_t Mvs_GetFinishHeightClass(int32_t inches, int standing)
{
    if (inches <= 72)
        return FINISHMASK_SMALL;
    // Only a height of 80 inches is judged differently: medium for a running finish, tall for a
    // standing one.
    if (inches <= (standing ? 79 : 80))
        return FINISHMASK_MEDIUM;
    return FINISHMASK_TALL;
}

uint32_t Mvs_GetFinishAnimClass(const SimEntity* entity)
{
    // With none of these five bits set the result is 0. Each search requires a shared class bit,
    // so such an entity is offered no finish at all.
    const uint32_t p = Props(entity);
    uint32_t m = 0;
    if (p & Bit(4))
        m |= FINISHMASK_ANIM4;
    if (p & Bit(6))
        m |= FINISHMASK_ANIM6;
    if (p & Bit(7))
        m |= FINISHMASK_ANIM7;
    if (p & Bit(8))
        m |= FINISHMASK_ANIM8;
    if (p & Bit(9))
        m |= FINISHMASK_ANIM9;
    return m;
}

uint32_t Mvs_GetFinishHandBits(const SimEntity* entity)
{
    // Both bits are set when the ball is in both hands, and none when there is no move. Dunk and
    // standing rows need a shared hand bit; the running layup search doesn't ask for the hand.
    const uint64_t f = entity && entity->move ? entity->move->stateFlags : 0;
    return ((f & kStateBallLeft) ? FINISHMASK_LEFT_HAND : 0u) | ((f & kStateBallRight) ? FINISHMASK_RIGHT_HAND : 0u);
}

FinishSituation Mvs_GetFinishSituation(const SimEntity* entity, const float* aimXZ, int32_t direction,
                                       const float* position, const int32_t* facing)
{
    // Null for position or facing means the entity's present one, which lets a caller test a
    // planned spot with the same rules.
    const float* p = position ? position : Sim_GetEntityPosition(entity);
    const int32_t f = facing ? *facing : Anim_GetFacing(entity);
    // Aim points are written for the basket at +z. Multiplying both x and z by -1 turns the court
    // by half a turn, so left and right stay correct for the team attacking the other way.
    const float bx = aimXZ[0] * float(direction), bz = aimXZ[1] * float(direction);
    const float vx = p[0] - bx, vz = p[2] - bz;
    FinishSituation s;
    s.distance = std::hypot(vx, vz);
    // The half turn makes the bearing independent of the side attacked. A player straight in front
    // of the basket at +z stands toward -z from it, which gives half a turn plus half a turn, so
    // 0; at the other basket he stands toward +z and gets 0 directly.
    s.bearing = ZkMath_Signed16(BearingOf(vx, vz) + (direction > 0 ? kHalfTurn : 0));
    // Zero means he looks straight at the aim point. The wrap to 16 signed bits keeps the
    // difference between two angles on the short way round.
    s.facingToAim = ZkMath_Signed16(BearingOf(-vx, -vz) - f);
    return s;
}

int Mvs_SolveFinishApproach(const SimEntity* entity, const float* position, int32_t facing, const float* target,
                            const FinishGeometry* g, FinishApproach* out)
{
    const float* p = position ? position : Sim_GetEntityPosition(entity);
    // Neutral results are written before the first return, so the caller finds defined values even
    // when the row is refused.
    out->approachFacing = facing;
    out->riseVelocity[0] = out->riseVelocity[1] = out->riseVelocity[2] = 0.0f;
    out->fallVelocity = 0.0f;
    out->stretch = 1.0f;
    // Negative times are the mark that Mvs_PrepareFinishGeometry leaves when an animation lacks
    // its take-off or release marker.
    if (!g || g->takeOffTime < 0.0f || g->releaseDelay < 0.0f)
        return 0;
    float T[3] = {g->takeOffPos[0], g->takeOffPos[1], g->takeOffPos[2]};
    float R[3] = {g->releaseOffset[0], g->releaseOffset[1], g->releaseOffset[2]};
    float H[3] = {g->handOffset[0], g->handOffset[1], g->handOffset[2]};
    Turn(T, facing);
    Turn(R, facing);
    Turn(H, facing);
    const float ax = T[0] + H[0], az = T[2] + H[2];
    const float dx = target[0] - p[0], dz = target[2] - p[2];
    float roots[2] = {0.0f, 0.0f};
    // Solves for the factor s that stretches the flight leg R until |T + H + s * R| equals the
    // horizontal distance to the target. Take-off 100 ahead, flight 100, hand 0 and target 250
    // away give the roots 1.5 and -3.5, and s = 1.5. Lengths don't depend on the facing, so s can
    // be found before the turn is known.
    const int n = Anim_SolveQuadratic(roots, R[0] * R[0] + R[2] * R[2], 2.0f * (ax * R[0] + az * R[2]),
                                      ax * ax + az * az - (dx * dx + dz * dz));
    // A negative s would mean flying backwards, so the second root gets its chance. When the
    // target lies beyond the hand's unstretched take-off reach, the roots have opposite signs and
    // just one of them is usable.
    float s = n >= 1 ? roots[0] : -1.0f;
    if (n == 2 && s < 0.0f)
        s = roots[1];
    const bool ok = n >= 1 && std::isfinite(s) && s > 0.0f;
    // Without a usable root the animation's own length is kept, so the remaining results stay
    // finite; the return value still says 0 and the searches drop the row.
    if (!ok)
        s = 1.0f;
    // The bearing the hand would reach from the present facing. Turning the whole path by the
    // difference to the target's bearing puts its end on the target, since a turn leaves the
    // distance solved above unchanged.
    const int32_t reached = BearingOf(T[0] + s * R[0] + H[0], T[2] + s * R[2] + H[2]);
    out->approachFacing = ZkMath_Signed16(facing + BearingOf(dx, dz) - reached);
    float Rf[3] = {g->releaseOffset[0], g->releaseOffset[1], g->releaseOffset[2]};
    Turn(Rf, out->approachFacing);
    // A release at the very moment of take-off would divide by zero; one second stands in for the
    // delay.
    const float rise = g->releaseDelay > 0.0f ? g->releaseDelay : 1.0f;
    // Only the part beyond the animation's own travel becomes drift, because the root motion
    // already supplies one full R. With s = 1.5, a flight of 100 and a delay of 0.5 the drift is
    // 100 per second, which adds the missing 50.
    out->riseVelocity[0] = Rf[0] * (s - 1.0f) / rise;
    out->riseVelocity[2] = Rf[2] * (s - 1.0f) / rise;
    const float dh = target[1] - (g->takeOffPos[1] + g->releaseOffset[1] + g->handOffset[1]);
    out->riseVelocity[1] = dh / rise;
    // Takes back during the landing what the rise added. A height gap of 30 over a rise of 0.5
    // gives 60 per second; over a landing of 0.6 the fall is -50 per second, and he ends at the
    // animation's own height.
    out->fallVelocity = g->landDelay > 0.0f ? -dh / g->landDelay : 0.0f;
    // The clamp applies only to the run-up speed. The drift above uses the full s, so the hand
    // still arrives at the target when s lies outside 0.8 to 1.8.
    out->stretch = std::clamp(s, 0.8f, 1.8f);
    return ok ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The search

int Mvs_FindStandingFinish(const SimEntity* entity, RimFinishCandidate* out)
{
    const int32_t d = Direction(entity);
    const float* p = Sim_GetEntityPosition(entity);
    const float toBasket = std::hypot(p[0], float(d) * kBasketZ - p[2]);
    // Distance raises the rating needed for a standing dunk: 50 near the basket, 70 beyond 152.4
    // and 80 beyond 182.88. The two distance steps also replace the lower pregame value.
    int32_t threshold = PregameOn() ? 20 : 50;
    if (toBasket > 182.88f)
        threshold = 80;
    else if (toBasket > 152.4f)
        threshold = 70;
    // The choice of table is final. If no dunk row fits a player who meets the threshold, the
    // layup table isn't tried for him.
    const bool dunk = RawRating(entity, kRatingDunkStanding) >= threshold;
    StandingFinishAnim* table = dunk ? g_StandingDunkAnims : g_StandingLayupAnims;
    const int rows = dunk ? kStandingDunkRows : kStandingLayupRows;
    const uint32_t cls = Mvs_GetFinishAnimClass(entity);
    const uint32_t hand = Mvs_GetFinishHandBits(entity);
    const uint32_t height = Mvs_GetFinishHeightClass(HeightInches(entity), 1);
    // The half turn belongs with the mirrored position below: rectangles and facing arcs are both
    // written for +z. The true facing is read again later for the actual movement.
    int32_t facing = Anim_GetFacing(entity);
    if (d < 0)
        facing += kHalfTurn;
    // The rectangles are given for a team attacking +z.
    const float px = p[0] * float(d), pz = p[2] * float(d);
    const StandingFinishAnim* found[5];
    int n = 0;
    // A random first row with wrap-around keeps the limit of five from favouring the head of the
    // table. The unsigned cast keeps the index from going negative.
    const int start = int(uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(rows));
    for (int i = 0; i < rows && n < 5; ++i) {
        const StandingFinishAnim& r = table[(start + i) % rows];
        // The two corners may be given in either order, so the lower and upper bounds are sorted
        // out here.
        const float x0 = std::min(r.corners[0], r.corners[2]), x1 = std::max(r.corners[0], r.corners[2]);
        const float z0 = std::min(r.corners[1], r.corners[3]), z1 = std::max(r.corners[1], r.corners[3]);
        if (!InRange(px, x0, x1) || !InRange(pz, z0, z1) || !Mvs_ArcHolds(r.facingLo, r.facingHi, facing))
            continue;
        // Hand, animation class and height are tested one by one: a row needs a shared bit in each
        // group, and a match in one can't make up for another.
        if (!(r.mask & hand) || !(r.mask & cls) || !(r.mask & height))
            continue;
        found[n++] = &r;
    }
    if (n == 0)
        return 0;
    const StandingFinishAnim& r = *found[uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(n)];
    // Rows without their markers are caught only after the draw. The draw isn't repeated, so such
    // a row ends the standing search with no candidate.
    if (r.geometry.takeOffTime < 0.0f || r.geometry.releaseDelay < 0.0f)
        return 0;
    // Scaling goes into a copy; the prepared table row is shared by all players and must stay
    // unscaled.
    const float scale = ScaleOf(entity);
    FinishGeometry g;
    ScaleGeometry(r.geometry, scale, &g);
    // A standing finish keeps the present facing and isn't solved for a stretch. For a layup these
    // zeros remain, and the animation plays without added drift.
    FinishApproach a{Anim_GetFacing(entity), {0.0f, 0.0f, 0.0f}, 0.0f, 1.0f};
    int32_t kind = FINISHKIND_STANDING_LAYUP;
    if (dunk) {
        kind = FINISHKIND_STANDING_DUNK;
        float point[3];
        AimPoint(point, d, a.approachFacing + r.aimAngle, r.aimDistance, kDunkAimHeight + r.aimHeight);
        // Where the hand would be at release without any drift: take-off, flight and hand offset
        // added, turned to the facing and moved to the player. The height isn't shifted by his
        // position, as the geometry already carries the root's height.
        float hand3[3] = {g.takeOffPos[0] + g.releaseOffset[0] + g.handOffset[0], 0.0f,
                          g.takeOffPos[2] + g.releaseOffset[2] + g.handOffset[2]};
        Turn(hand3, a.approachFacing);
        hand3[0] += p[0];
        hand3[1] = g.takeOffPos[1] + g.releaseOffset[1] + g.handOffset[1];
        hand3[2] += p[2];
        const float rise = g.releaseDelay > 0.0f ? g.releaseDelay : 1.0f;
        // All three axes are corrected directly: a hand 20 short of the aim point with 0.4 to go
        // drifts at 50 per second.
        for (int k = 0; k < 3; ++k)
            a.riseVelocity[k] = (point[k] - hand3[k]) / rise;
        a.fallVelocity = g.landDelay > 0.0f ? -(point[1] - hand3[1]) / g.landDelay : 0.0f;
    }
    FillCandidate(out, kind, r.anim, g, a);
    out->shotFlags = SHOTFLAG_BANK | SHOTFLAG_STANDING;
    // Only standing layups carry a penalty from their row; Mvs_LayupRelease subtracts it from the
    // chance.
    if (!dunk)
        out->chancePenalty = r.chancePenalty;
    return 1;
}

void Mvs_FindRimFinishAnim(const SimEntity* entity, int layups, int dunks, RimFinishCandidate* results, int* count)
{
    // Candidates are appended behind *count, so the caller must set it to 0 before the first call.
    // Without the ball the function returns and leaves the list unchanged.
    if (!entity || !results || !count || !Holds(entity))
        return;
    const bool pregame = PregameOn();
    // During the introductions the caller's wish is overruled: no running dunks, but running
    // layups even if none were asked for.
    if (g_PregameSeqPhase == kPregamePhaseIntroductions) {
        dunks = 0;
        layups = 1;
    }
    const int32_t shotLayup = Rating(entity, kRatingShotLayup);
    const int32_t shotDunk = Rating(entity, kRatingShotDunk);
    // The rating counts in steps of 30.48 court units, so a value of 6 allows a take-off up to,
    // but not at, 182.88 from the basket centre.
    const float dunkRange = float(Rating(entity, kRatingDunkRange)) * 30.48f;
    const uint32_t cls = Mvs_GetFinishAnimClass(entity);
    const uint32_t hand = Mvs_GetFinishHandBits(entity);
    const uint32_t height = Mvs_GetFinishHeightClass(HeightInches(entity), 0);
    const int32_t d = Direction(entity);
    const float scale = ScaleOf(entity);
    const float* p = Sim_GetEntityPosition(entity);
    const int32_t facing = Anim_GetFacing(entity);
    // One defender in front rules out both running searches. The standing search at the end
    // doesn't look at this and may still give a candidate.
    const bool defenderInFront = Mvs_CountDefendersInFront(entity, nullptr) > 0;

    int dunksFound = 0;
    if (dunks && !defenderInFront && *count < kRimFinishCandidates) {
        const float basket[2] = {0.0f, kBasketZ};
        // Every dunk row is judged against the basket centre, so one situation serves the whole
        // loop. Layup rows have aim points of their own and need a fresh one each.
        const FinishSituation s = Mvs_GetFinishSituation(entity, basket, d, nullptr, nullptr);
        const int32_t toBasket = Phy_GetAngleToTeamBasket(entity);
        const int start = int(uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(kDunkFinishRows));
        for (int i = 0; i < kDunkFinishRows && *count < kRimFinishCandidates && dunksFound < kRimFinishCandidates;
             ++i) {
            const RimFinishAnim& r = g_DunkFinishAnims[(start + i) % kDunkFinishRows];
            if (!pregame && shotDunk < r.minRating)
                continue;
            if (!(r.mask & cls) || !(r.mask & height) || !(r.mask & hand))
                continue;
            if (!BandsHold(s, r.minDistance, r.maxDistance, scale, r.facingLo, r.facingHi, r.bearingLo, r.bearingHi))
                continue;
            FinishGeometry g;
            ScaleGeometry(r.geometry, scale, &g);
            float target[3];
            // The half turn reverses the direction toward the basket, so a row with aim angle 0
            // aims at a point on the player's side of the centre.
            AimPoint(target, d, toBasket + r.aimAngle + kHalfTurn, r.aimDistance, kDunkAimHeight + r.aimHeight);
            FinishApproach a;
            if (!Mvs_SolveFinishApproach(entity, nullptr, facing, target, &g, &a))
                continue;
            // The range is tested at the place where he leaves the floor, not where he stands now;
            // the run-up may bring a distant player into range. It can only be tested after the
            // solver has fixed the facing.
            float off[3] = {g.takeOffPos[0], 0.0f, g.takeOffPos[2]};
            Turn(off, a.approachFacing);
            if (!(std::hypot(p[0] + off[0], p[2] + off[2] - float(d) * kBasketZ) < dunkRange))
                continue;
            FillCandidate(&results[(*count)++], FINISHKIND_DUNK, r.anim, g, a);
            results[*count - 1].eventCue = r.eventCue;
            ++dunksFound;
        }
    }
    // Returning here also skips the standing search. The draw still uses up one random number, so
    // removing it would shift the later results of the shared game generator.
    if (dunksFound > 0 && shotDunk >= 75) {
        // The draw always wins: strong dunkers are offered no layup.
        if (ZkRandom_NextFloat(&g_GameRandom) < 1.0f)
            return;
    }
    // Running layups are looked for only while the list is empty, so they never compete with a
    // dunk in the caller's draw.
    if (*count == 0 && layups && !defenderInFront) {
        const int start = int(uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(kLayupFinishRows));
        for (int i = 0; i < kLayupFinishRows && *count < kRimFinishCandidates; ++i) {
            const RimFinishAnim& r = g_LayupFinishAnims[(start + i) % kLayupFinishRows];
            if (!pregame && shotLayup < r.minRating)
                continue;
            // The hand bits aren't part of this test, so a layup row can be offered whichever hand
            // holds the ball.
            if (!(r.mask & cls) || !(r.mask & height))
                continue;
            // Height is left out of this two-part aim; the full offset, with height above the rim,
            // goes to the solver below.
            const float aim[2] = {r.aimOffset[0], kBasketZ + r.aimOffset[2]};
            const FinishSituation s = Mvs_GetFinishSituation(entity, aim, d, nullptr, nullptr);
            if (!BandsHold(s, r.minDistance, r.maxDistance, scale, r.facingLo, r.facingHi, r.bearingLo, r.bearingHi))
                continue;
            FinishGeometry g;
            ScaleGeometry(r.geometry, scale, &g);
            const float target[3] = {r.aimOffset[0] * float(d), r.aimOffset[1] + kRimHeight,
                                     (r.aimOffset[2] + kBasketZ) * float(d)};
            FinishApproach a;
            if (!Mvs_SolveFinishApproach(entity, nullptr, facing, target, &g, &a))
                continue;
            RimFinishCandidate& c = results[(*count)++];
            FillCandidate(&c, FINISHKIND_LAYUP, r.anim, g, a);
            c.shotFlags = (r.mask & FINISHMASK_BANK) ? SHOTFLAG_BANK : 0u;
        }
    }
    // Runs whichever of layups and dunks was asked for, so the result may hold a standing finish
    // of the other kind. It goes through a local candidate, so the list grows only on success.
    if (*count < kRimFinishCandidates) {
        RimFinishCandidate c;
        if (Mvs_FindStandingFinish(entity, &c))
            results[(*count)++] = c;
    }
}

// ---------------------------------------------------------------------------
// Asking and starting

namespace {

int CanFinish(const SimEntity* entity, int layups, int dunks)
{
    // The shot lock is set at take-off and cleared on landing, so no new finish is offered in the
    // air.
    if (!entity || !entity->move || (entity->move->stateFlags & kStateShotLock))
        return 0;
    // The answer comes from a full search whose results are thrown away. When the entity holds the
    // ball this advances g_GameRandom, so asking more often changes later draws.
    RimFinishCandidate results[kRimFinishCandidates];
    int count = 0;
    Mvs_FindRimFinishAnim(entity, layups, dunks, results, &count);
    return count > 0 ? 1 : 0;
}

int StartFinish(SimEntity* entity, const MoveDescriptor* d)
{
    if (!entity || !entity->move || (entity->move->stateFlags & kStateShotLock))
        return 0;
    const int started = Mvs_StartMove(entity, d, nullptr);
    if (started) {
        // The penalty is kept in the parameter block and in the move; both are cleared so that
        // contact before this finish doesn't count against it.
        Params(entity)->contactPenalty = 0.0f;
        entity->move->contactPenalty = 0.0f;
    }
    return started;
}

} // namespace

int Mvs_CanLayupOrDunk(const SimEntity* entity) { return CanFinish(entity, 1, 1); }
int Mvs_CanLayup(const SimEntity* entity) { return CanFinish(entity, 1, 0); }
int Mvs_CanDunk(const SimEntity* entity) { return CanFinish(entity, 0, 1); }
int Mvs_StartLayupOrDunk(SimEntity* entity) { return StartFinish(entity, &g_LayupOrDunkMove); }
int Mvs_StartDunkAttempt(SimEntity* entity) { return StartFinish(entity, &g_DunkAttemptMove); }

void Mvs_StartPostFinish(SimEntity* entity)
{
    // The old move's lock is dropped before the new start. StartFinish still refuses while the
    // shot lock is set, and the caller isn't told.
    if (entity && entity->move)
        Mvs_SetLocked(entity->move, false);
    StartFinish(entity, &g_LayupOrDunkMove);
}

float Mvs_GetDunkStripChance(float contact, int32_t shotDunk)
{
    float factor = 1.0f;
    // The factor falls evenly from 1 at 80 to 0.25 at 100 and stays there. At contact 0.45 the
    // curve gives 0.5, so the strip chance is 0.5 for a rating of 80 and 0.5 * 0.625 = 0.3125 for
    // a rating of 90.
    if (shotDunk > 100)
        factor = 0.25f;
    else if (shotDunk > 80)
        factor = 1.0f - 0.75f * float(shotDunk - 80) / 20.0f;
    return (1.0f - Anim_EvalCurve(&g_FinishContactCurve[0][0], 6, contact)) * factor;
}

// ---------------------------------------------------------------------------
// The move

void Mvs_StartShotAnimation(SimEntity* e, AnimRef anim, const FinishGeometry* g, const float* riseVelocity,
                            int32_t facing, uint32_t shotFlags, const float* slideTarget, float fallVelocity,
                            float stretch)
{
    if (!e || !e->move)
        return;
    MoveState* m = e->move;
    ShotParams* sp = Params(e);
    // Overwrites all flags, which also forgets the last finish's strip test, pinning and speed-up.
    // The bits added further down must therefore come after this.
    sp->shotFlags = shotFlags;
    // The block keeps its words between shots; a slide left from an earlier air finish would
    // otherwise push the player in this one.
    for (int k = 0; k < 3; ++k) {
        sp->slideDelta[k] = 0.0f;
        sp->slideVelocity[k] = 0.0f;
    }
    sp->slideDuration = 0.0f;
    sp->slideClock = 0.0f;
    const KAnimHeader* h = KAnim_GetHeader(anim, 0);
    const uint32_t props = h ? h->properties : 0;
    if (g) {
        // Pinned tells the take-off, release and landing events that the drift words are valid and
        // may be written to the motion modifier.
        sp->shotFlags |= SHOTFLAG_PINNED;
        for (int k = 0; k < 3; ++k)
            sp->drift[k] = riseVelocity ? riseVelocity[k] : 0.0f;
        sp->fallVelocity = fallVelocity;
        if (props & kPropAirCatch) {
            if (slideTarget) {
                const float* p = Sim_GetEntityPosition(e);
                for (int k = 0; k < 3; ++k) {
                    sp->slideDelta[k] = k == 1 ? 0.0f : slideTarget[k] - p[k];
                    // The factor 4/3 is one over the duration of 0.75: a gap of 60 gives 80 per
                    // second and is closed exactly when the slide ends. Height is left out of the
                    // slide.
                    sp->slideVelocity[k] = sp->slideDelta[k] * (4.0f / 3.0f);
                }
                sp->slideDuration = 0.75f;
            }
            sp->finishRate = 0.0f;
        } else {
            // Chosen so that the playback rate, rising evenly from 1, equals the stretch when the
            // animation reaches take-off. Stretch 1.5 and take-off at 0.5 give 1.25 per second:
            // after 0.4 seconds the rate is 1.5, and the mean rate of 1.25 has played just 0.5. A
            // stretch below 1 gives a negative value and slows the run-up.
            sp->finishRate = g->takeOffTime > 0.0f ? (stretch * stretch - 1.0f) / (2.0f * g->takeOffTime) : 0.0f;
            sp->shotFlags |= SHOTFLAG_ACCEL;
        }
    } else {
        for (float& v : sp->drift)
            v = 0.0f;
        sp->fallVelocity = 0.0f;
        sp->finishRate = 0.0f;
    }
    // The update function counts the speed-up of the run-up from this moment.
    sp->startTime = g_SimTime;
    m->stateFlags &= ~kStateShotLock;
    // Mvs_RimFinishEndFunction sets this bit again, so the two calls must stay paired.
    if (e->ai)
        Bhv_SetAiFlagBit0(e->ai, 0);
    if (SimPlayer* p = AsPlayer(e)) {
        // The dunk bit is tested first, so an animation carrying both bits is reported as a dunk.
        if (props & kPropDunk)
            EVT_ShotAnimationStarted(p);
        else if (props & kPropLayup)
            EVT_ShotGatherStarted(p);
        else
            EVT_ShotStarted(e);
    }
    Mvs_ResetDribbleState(e, "Mvs_StartShotAnimation", 1768);
    Mvs_SetDribbleLive(e, "Mvs_StartShotAnimation", 1769);
    sp->passWindowOpen = 0;
    sp->passRequest = 0;
    // The old facing must be read before the new one is set. The first rotation of the pose takes
    // the difference the opposite way, so the body doesn't visibly snap round before the blend
    // carries it over.
    const int32_t old = Anim_GetFacing(e);
    Anim_SetFacing(e, facing & 0xFFFF);
    if (e->anim && e->anim->pose)
        ZkMath_QuatRotateY(&e->anim->pose.Get()[0].w, old - (facing & 0xFFFF));
    Anim_StartBlended(e, anim, kAnimStartA | kAnimStartB, 0.0f, 1.0f);
}

void Mvs_RimFinishStartFunction(SimEntity* e)
{
    MoveState* m = e->move;
    ShotParams* sp = Params(e);
    sp->contactPenalty = 0.0f;
    m->contactPenalty = 0.0f;
    Mvs_SetDefaultReach(e);
    // A finish is refused after a whistle or during an inbound. It is also refused when a passer's
    // receiver has no human controller and the ball has been loose for more than 0.1 seconds.
    bool back = g_SimGameState == kGameStateWhistle || g_SimGameState == kGameStateInbound;
    if (!back && e->control && e->control->mode == kConModePasser) {
        const SimEntity* receiver = Mvs_GetPassReceiver();
        const bool aiReceiver = receiver && (!receiver->control || receiver->control->port == -1);
        back = aiReceiver && g_SimBall && g_SimBall->state == kBallStateLoose &&
               g_SimTime - g_SimBall->releaseTime > 0.1f;
    }
    if (back) {
        // No finish now: he goes back to running. The block still holds an
        // earlier move's words (or the fill), and a pass window read from them
        // would lock him again in every update with no way out of the move.
        sp->passWindowOpen = 0;
        sp->passRequest = 0;
        Mvs_SetLocked(m, false);
        // Goes back to the move's own running animation and falls back on the default one when
        // there is no record or its animation is missing.
        AnimRef loco = m->locomotionRecord ? m->locomotionRecord->animation : nullptr;
        if (!loco)
            loco = Anim_Ref(kDefaultLocomotion);
        Anim_StartDirect(e, loco, 1, 1, 0.0f, 1.0f);
        return;
    }
    ResetMotion(e);
    RimFinishCandidate results[kRimFinishCandidates];
    int count = 0;
    // The second search runs only if the first found nothing, and a standing finish from the first
    // counts as found.
    if (m->descriptor == &g_DunkAttemptMove) {
        Mvs_FindRimFinishAnim(e, 0, 1, results, &count);
        if (count == 0)
            Mvs_FindRimFinishAnim(e, 1, 0, results, &count);
    } else {
        Mvs_FindRimFinishAnim(e, 1, 1, results, &count);
    }
    SimPlayer* p = AsPlayer(e);
    // The attempt is recorded before it is known whether a finish exists, so the jump shot started
    // below has it recorded too.
    if (p)
        REF_RecordShotAttempt(p);
    ClearContest(e);
    // No fitting row is not a failure of the shot: the lock is released and a jump shot takes
    // over.
    if (count == 0) {
        Mvs_SetLocked(m, false);
        Mvs_StartJumpShot(e);
        return;
    }
    const RimFinishCandidate& c = results[uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(count)];
    if (c.eventCue)
        EvtLog_RecordAnimationEvent(e, nullptr, uint32_t(c.eventCue));
    // The update function leaves the finish as soon as this lock is gone, so it must be held for
    // the whole animation.
    Mvs_SetLocked(m, true);
    if (p)
        Sim_StartFaceExpression(p, kFaceBlend);
    Mvs_StartShotAnimation(e, c.anim, &c.geometry, c.riseVelocity, c.approachFacing, c.shotFlags, nullptr,
                           c.fallVelocity, c.stretch);
    // Other kinds must write 0, since the parameter block may still hold the penalty of an earlier
    // standing layup.
    if (c.kind == FINISHKIND_STANDING_LAYUP)
        sp->chancePenalty = c.chancePenalty;
    else
        sp->chancePenalty = 0.0f;
    sp->airborne = 0;
    if (p)
        EVT_ShotInitiated(nullptr, p);
}

void Mvs_RimFinishTakeOff(SimEntity* e, AnimRef, float)
{
    if (!e || !e->move)
        return;
    ShotParams* sp = Params(e);
    // The drift starts only here. Applied during the run-up it would act longer than the release
    // delay it was calculated for, and the hand would overshoot the target.
    if (AnimMotionModifier* mm = Motion(e); mm && (sp->shotFlags & SHOTFLAG_PINNED)) {
        mm->xDrift = sp->drift[0];
        mm->zDrift = sp->drift[2];
        mm->heightRate = sp->drift[1];
        mm->heightOffset = 0.0f;
        // A start of plus infinity and an end of minus infinity make an empty interval, so no
        // moment lies inside the bump.
        mm->bumpStart = std::numeric_limits<float>::infinity();
        mm->bumpEnd = -std::numeric_limits<float>::infinity();
    }
    // The speed-up ends with the run-up. The flight must play at rate 1, because the drift
    // velocities were divided by delays in unscaled animation time.
    sp->shotFlags &= ~SHOTFLAG_ACCEL;
    e->move->stateFlags |= kStateShotLock;
    sp->airborne = 1;
    sp->takeOffTime = g_SimTime;
    if (e->anim) {
        e->anim->chanA.rate = 1.0f;
        e->anim->chanB.rate = 1.0f;
    }
}

void Mvs_RimFinishUpdateFunction(SimEntity* e)
{
    MoveState* m = e->move;
    ShotParams* sp = Params(e);
    const float c = ContactMeasure(e);
    if ((m->stateFlags & kStateRimHold) && e->joints) {
        float hand[3];
        const ZkMatrix* j = e->joints;
        const bool both = (m->stateFlags & kStateBallLeft) && (m->stateFlags & kStateBallRight);
        // Two hands on the rim use the midpoint of both joints. With one hand the right flag picks
        // joint 21; anything else, even no flag at all, uses joint 28.
        const int joint = both ? -1 : (m->stateFlags & kStateBallRight) ? 21 : 28;
        for (int k = 0; k < 3; ++k)
            hand[k] = joint < 0 ? 0.5f * (j[21].m[12 + k] + j[28].m[12 + k]) : j[joint].m[12 + k];
        // Side 1 is the basket at +z, chosen by where the ball is; without a ball it is side 0.
        const int side = g_SimBall && g_SimBall->physics && g_SimBall->physics->position[2] > 0.0f ? 1 : 0;
        Arena_PullRimToPoint(side, hand);
        Basket_SetContactPoint(hand);
    }
    m->stateFlags |= kStateShotRecord;
    // A deadline still ahead is cancelled first and leaves bit 33 alone in this update; a later
    // update, finding none ahead, clears the bit.
    if (m->stumbleDeadline > g_SimTime)
        m->stumbleDeadline = 0.0f;
    else
        m->stateFlags &= ~(1ull << 33);
    const int32_t code = Mvs_GetRequestedCode(e);
    // The request is remembered, so a pass asked for before the window opens is tried once
    // Mvs_OpenFinishPassWindow has run. A later pass code replaces an earlier one.
    if (IsPassCode(code))
        sp->passRequest = code;
    if (sp->passWindowOpen && sp->passRequest) {
        // The record flag and the lock are dropped for the attempt and put back if no jump pass
        // starts. This function doesn't clear the request, so a refused pass can be tried again in
        // the next update.
        m->stateFlags &= ~kStateShotRecord;
        if (e->control)
            e->control->requestedState = sp->passRequest;
        Mvs_SetLocked(m, false);
        if (Mvs_StartJumpPassFromAir(e, sp->passRequest))
            return;
        Mvs_SetLocked(m, true);
        m->stateFlags |= kStateShotRecord;
    }
    const uint32_t props = Props(e);
    // Two ways out: the lock has gone, or the ball is lost, the animation is no finish but has bit
    // 4, and the move has lasted more than 3 seconds. The second keeps him from staying locked in
    // a finish that never got going.
    if ((!Holds(e) && !(props & kPropFinishes) && (props & Bit(4)) && m->moveTime > kAbandonTime) ||
        !Mvs_IsLocked(m)) {
        LeaveFinish(e);
        return;
    }
    m->moveStartTime = g_SimTime;
    if ((sp->shotFlags & SHOTFLAG_ACCEL) && e->anim) {
        // Both channels get the same rate so that they stay in step. Take-off clears the flag and
        // sets both back to 1.
        const float rate = 1.0f + sp->finishRate * (g_SimTime - sp->startTime);
        e->anim->chanA.rate = rate;
        e->anim->chanB.rate = rate;
    }
    // The slide of an air finish toward its run target.
    if (sp->slideDuration > 0.0f && sp->slideClock < sp->slideDuration && e->body) {
        // The last step is cut to what is left: with the clock at 0.74 and a frame of 0.02 only
        // 0.01 is applied, so the slide covers its distance and no more.
        const float next = std::min(sp->slideClock + g_SimFrameDt, sp->slideDuration);
        const float step = next - sp->slideClock;
        sp->slideClock = next;
        e->body->position[0] += sp->slideVelocity[0] * step;
        e->body->position[2] += sp->slideVelocity[2] * step;
    }
    // A dunk at the rim may be stripped, once.
    if ((props & (kPropDunk | Bit(15))) && !(sp->shotFlags & SHOTFLAG_STRIP_TESTED) && c > 0.0f && Holds(e)) {
        const float* b = g_SimBall->physics->position;
        const float side = b[2] > 0.0f ? 1.0f : -1.0f;
        // The ball must overlap the ring from above or the side and be less than one ball radius
        // below rim height; a ball higher than the rim also passes.
        if (std::hypot(b[0], b[2] - side * kBasketZ) - kRimRadius < kBallRadius &&
            kRimHeight - b[1] < kBallRadius) {
            // Set before the draw, so one finish gets one draw whatever its result; without it the
            // chance would be taken again in each frame at the rim.
            sp->shotFlags |= SHOTFLAG_STRIP_TESTED;
            const float strip = Mvs_GetDunkStripChance(c, Rating(e, kRatingShotDunk));
            // The strip takes the top share of the draw: a chance of 0.3125 loses the ball at
            // 0.6875 or above.
            if (ZkRandom_NextFloat(&g_GameRandom) >= 1.0f - strip) {
                SimBall* ball = g_SimBall;
                // The ball leaves the hand before it is bounced. Once it is no longer held, the
                // release event skips its own ball handling and can't score the same dunk.
                Sim_DetachBall(ball, kBallStateShot);
                Arena_BasketReact(kBasketDunk, side > 0.0f ? 1 : -1, RecordOf(e), nullptr);
                Vibrate(e);
                EVT_ShotReleased(ball, AsPlayer(e), 1.0f, 0.0f);
                Phy_BounceBallOffRim(ball);
                Cwd_OnDunkMiss(AsPlayer(e));
            }
        }
    }
    // Cleared in each update that reaches this point, so pivot state set elsewhere doesn't last
    // through the finish.
    m->stateFlags &= ~(kStatePivotA | kStatePivotB | (1ull << 25) | (1ull << 26));
}

void Mvs_RimFinishEndFunction(SimEntity* e, AnimRef ref, int first, int second)
{
    if (e->ai)
        Bhv_SetAiFlagBit0(e->ai, 1);
    ResetMotion(e);
    // Clears the shot lock here too, for a finish that is broken off before its landing event;
    // otherwise later finishes would be refused.
    e->move->stateFlags &= ~(kStateShotLock | kStateShotRecord);
    Mvs_ShotFamilyEnd(e, ref, first, second);
}

void Phy_BounceBallOffRim(SimBall* ball)
{
    if (!ball || !ball->physics)
        return;
    BallPhysics* b = ball->physics;
    const float side = b->position[2] > 0.0f ? 1.0f : -1.0f;
    const float cx = 0.0f, cz = side * kBasketZ;
    // The unit vector points from the ball to the ring's centre. A ball 10 to the +x side gives
    // (-1, 0), is placed at x = 23.495 and leaves at 121.92 in +x, so it falls away on the side it
    // came from.
    float ux = cx - b->position[0], uz = cz - b->position[2];
    const float len = std::hypot(ux, uz);
    if (len > 0.0f) {
        ux /= len;
        uz /= len;
    } else {
        // A ball exactly over the centre has no side; it stays in the middle and goes straight up.
        ux = uz = 0.0f;
    }
    b->position[0] = cx - 23.495f * ux;
    b->position[1] = kDunkAimHeight;
    b->position[2] = cz - 23.495f * uz;
    b->velocity[0] = -121.92f * ux;
    b->velocity[1] = 304.8f;
    b->velocity[2] = -121.92f * uz;
    // Position and velocity were written directly, so both are synchronised before the event is
    // sent.
    Phy_SyncBallPlacement(b);
    Phy_SyncBallMotion(b);
    g_BallContactTime = g_SimTime;
    const float speed = std::sqrt(b->velocity[0] * b->velocity[0] + b->velocity[1] * b->velocity[1] +
                                  b->velocity[2] * b->velocity[2]);
    EVT_FinishHitRim(ball, speed);
}

void Mvs_LayupRelease(SimEntity* e)
{
    if (!e || !e->move)
        return;
    ShotParams* sp = Params(e);
    SimPlayer* p = AsPlayer(e);
    if (Holds(e)) {
        SimBall* ball = g_SimBall;
        Sim_DetachBall(ball, kBallStateShot);
        const float c = ContactMeasure(e);
        // Contact alone sets the chance of a running layup: 0.95 without contact, 0.5 at a measure
        // of 0.45, and 0 from 2.3 on.
        float chance = Anim_EvalCurve(&g_FinishContactCurve[0][0], 6, c);
        if (Mvs_IsStandingLayup(e)) {
            float defence = 0.0f;
            if (p)
                Hur_EvalShotChance(p, 0, 0, &defence);
            // A standing layup also loses its row's penalty and the defence value, with a floor at
            // 0. Contact 0.45, penalty 0.1 and defence 0.15 leave 0.25.
            chance = std::max(chance - sp->chancePenalty - defence, 0.0f);
        }
        // An animation with bit 15 can score only for a player whose recent contacts were all
        // allowed; this overrides the chance worked out above.
        if ((Props(e) & Bit(15)) && !(p && Hur_AllRecentContactsAllowed(p)))
            chance = 0.0f;
        EVT_ShotReleased(ball, p, chance, c);
        Phy_LaunchRimFinish(e, ball, Direction(e), (sp->shotFlags & SHOTFLAG_BANK) ? 1 : 0, chance);
    }
    // Runs even if the ball was lost on the way, since the body still has to come down. The
    // sideways drift goes on until landing, and only the height changes from rise to fall.
    if (AnimMotionModifier* mm = Motion(e); mm && (sp->shotFlags & SHOTFLAG_PINNED)) {
        mm->xDrift = sp->drift[0];
        mm->zDrift = sp->drift[2];
        mm->heightRate = sp->fallVelocity;
    }
    if (p)
        Camera_OnJumperStart(&p->ent);
}

int Mvs_IsBallAwayFromRim(const SimEntity*)
{
    // A missing ball counts as away, and so does a distance of exactly 60.96. Only the horizontal
    // distance is used.
    return !g_SimBall || !g_SimBall->physics || BallToNearerRim(g_SimBall) >= kAwayFromRim ? 1 : 0;
}

void Mvs_DunkRelease(SimEntity* e)
{
    if (!e || !e->move)
        return;
    ShotParams* sp = Params(e);
    SimPlayer* p = AsPlayer(e);
    if (Holds(e)) {
        SimBall* ball = g_SimBall;
        // Measured while the ball is still in the hand, before detaching and launching can change
        // where it is.
        const bool far = Mvs_IsBallAwayFromRim(e) != 0;
        const int32_t d = Direction(e);
        Sim_DetachBall(ball, kBallStateShot);
        if ((Props(e) & Bit(15)) && !(p && Hur_AllRecentContactsAllowed(p))) {
            EVT_ShotReleased(ball, p, 0.0f, 1.0f);
            // Near the rim a refused dunk bounces off the ring and counts as a miss for the crowd;
            // farther away there is no ring to hit, so the ball is launched with a small chance
            // instead.
            if (!far) {
                Phy_BounceBallOffRim(ball);
                Cwd_OnDunkMiss(p);
            } else {
                Phy_LaunchRimFinish(e, ball, d, 0, 0.1f);
            }
        } else {
            // The hold is ended in the move and in the arena together, or the update would go on
            // pulling the rim toward the hand.
            if (e->move->stateFlags & kStateRimHold) {
                e->move->stateFlags &= ~kStateRimHold;
                Arena_SetRimHold(d > 0 ? 1 : 0, 0);
            }
            Arena_BasketReact(kBasketDunk, d, RecordOf(e), nullptr);
            Vibrate(e);
            EVT_ShotReleased(ball, p, 1.0f, 0.0f);
            // The ball is dropped through the ring only from close by. From farther off it would
            // have to jump to the basket, so it flies there as a launched shot with a chance of
            // 0.1.
            if (!far)
                Phy_DropBallThroughRim(e, ball, d);
            else
                Phy_LaunchRimFinish(e, ball, d, 0, 0.1f);
        }
    }
    if (AnimMotionModifier* mm = Motion(e); mm && (sp->shotFlags & SHOTFLAG_PINNED)) {
        mm->heightRate = sp->fallVelocity;
        // Unlike a layup, a dunk stops its sideways drift at release, and he comes down from where
        // he is.
        mm->xDrift = mm->zDrift = 0.0f;
    }
    if (p)
        Camera_OnJumperStart(&p->ent);
}

void Mvs_OpenFinishPassWindow(SimEntity* e)
{
    // The parameter block is shared with other moves, so the word is written only when a finish or
    // a putback owns it. A pass request already stored is acted on in the next update.
    if (e && e->move && (IsRimFinishMove(e->move) || e->move->descriptor == &g_PutbackFinishMove))
        Params(e)->passWindowOpen = 1;
}

void Mvs_DunkFollowThrough(SimEntity* e)
{
    if (!e || !e->move || !(Props(e) & kPropDunk))
        return;
    // The dunk may play on only after a counting basket, with the option on, the ball no longer in
    // a shot or off the rim, no charge called and the inbound phase reached. Otherwise the finish
    // ends here.
    const bool keep = g_GameOptionAfterBasket && g_ShotCounts && g_SimBall && g_SimBall->state != kBallStateShot &&
                      g_SimBall->state != kBallStateOffRim && !g_ChargeCalled && g_SimGameState == kGameStateInbound;
    if (!keep)
        LeaveFinish(e);
}

void Mvs_RimFinishLanding(SimEntity* e, AnimRef, float)
{
    if (!e || !e->move)
        return;
    ShotParams* sp = Params(e);
    // Landing takes back everything take-off and release wrote into the motion modifier; leftover
    // drift would carry him across the floor. Dropping the pinned flag keeps a late event from
    // writing it again.
    if (sp->shotFlags & SHOTFLAG_PINNED) {
        if (AnimMotionModifier* mm = Motion(e)) {
            mm->bumpStart = std::numeric_limits<float>::infinity();
            mm->bumpEnd = -std::numeric_limits<float>::infinity();
            mm->xDrift = mm->zDrift = 0.0f;
            mm->heightOffset = 0.0f;
            mm->heightRate = 0.0f;
        }
        sp->shotFlags &= ~SHOTFLAG_PINNED;
    }
    // From here a new finish may be asked for, though the move's own lock remains until the finish
    // is left.
    e->move->stateFlags &= ~kStateShotLock;
}

void Mvs_RimFinishCatch(SimEntity* e)
{
    SimBall* ball = g_SimBall;
    if (!e || !ball || !ball->physics || !e->anim)
        return;
    const int32_t s = ball->state;
    // Only a ball in flight or loose can be caught, so one held by another player isn't taken.
    if (s != kBallStateShot && s != kBallStateOffRim && s != kBallStatePass && s != kBallStateLoose)
        return;
    // The ball hand now; without a hand named yet, between the two hands.
    float hand[3] = {Sim_GetEntityPosition(e)[0], Sim_GetEntityPosition(e)[1], Sim_GetEntityPosition(e)[2]};
    if (!Anim_PredictBallPosition(e, hand, g_SimTime) && e->joints)
        for (int k = 0; k < 3; ++k)
            hand[k] = 0.5f * (e->joints[kJointRightHand].m[12 + k] + e->joints[kJointLeftHand].m[12 + k]);
    const float* b = ball->physics->position;
    const float dx = hand[0] - b[0], dy = hand[1] - b[1], dz = hand[2] - b[2];
    // Compares squares, so no root is needed. A ball at exactly 60.96 from the hand is still
    // caught.
    if (dx * dx + dy * dy + dz * dz > kAwayFromRim * kAwayFromRim)
        return;
    EVT_BallReceived(e, ball);
    if (SimPlayer* p = AsPlayer(e)) {
        // Catching in the air starts a new attempt for this player, and the three-point flag of
        // the shot before it must not carry over.
        REF_RecordShotAttempt(p);
        g_ShotIsThree = 0;
    }
}

// ---------------------------------------------------------------------------
// Predicates

int Mvs_IsFinishPastRelease(const SimEntity* e)
{
    if (!e || !e->anim)
        return 0;
    // Works from the animation on channel A alone, whatever move is running, so it also answers
    // for air catches and putbacks.
    const AnimRef ref = AnimRef(e->anim->chanA.anim.Get());
    const KAnimHeader* h = KAnim_GetHeader(ref, 0);
    const uint32_t p = h ? h->properties : 0;
    const float t = e->anim->chanA.time;
    // Dunks and air catches are tested before layups: an animation carrying both kinds of bit is
    // judged by the dunk mark.
    if (p & (Bit(14) | Bit(15) | Bit(29)))
        return t >= Anim_FindEventTime(ref, kMarkDunkRelease, 0.0f) ? 1 : 0;
    if (p & Bit(13))
        return t >= Anim_FindEventTime(ref, kMarkLayupRelease, 0.0f) ? 1 : 0;
    return 0;
}

int Mvs_IsRimFinishLayup(const SimEntity* e)
{
    // Tests the update function instead of the descriptor, so any descriptor sharing that function
    // counts; the standing tests below accept just the three known ones.
    return e && e->move && e->move->descriptor && e->move->descriptor->update == Mvs_RimFinishUpdateFunction &&
                   (Props(e) & kPropLayup)
               ? 1
               : 0;
}

int Mvs_IsStandingLayup(const SimEntity* e)
{
    // The standing flag comes from the chosen row and stays in the block after the finish; the
    // check of the move keeps a stale one from counting.
    return e && IsRimFinishMove(e->move) && (Mvs_GetShotParams(e->move)->shotFlags & SHOTFLAG_STANDING) &&
                   (Props(e) & kPropLayup)
               ? 1
               : 0;
}

int Mvs_IsStandingDunk(const SimEntity* e)
{
    return e && IsRimFinishMove(e->move) && (Mvs_GetShotParams(e->move)->shotFlags & SHOTFLAG_STANDING) &&
                   (Props(e) & kPropDunk)
               ? 1
               : 0;
}

int Mvs_IsRimFinish(const SimEntity* e) { return e && IsRimFinishMove(e->move) ? 1 : 0; }

int Mvs_IsRimFinishTagged(const SimEntity* e)
{
    // The record flag is set by the update function, so this is false until the first update has
    // run, and again after the end function.
    return Mvs_IsRimFinish(e) && (Props(e) & kPropLayup) && (e->move->stateFlags & kStateShotRecord) ? 1 : 0;
}

int Mvs_IsRimFinishDunkTagged(const SimEntity* e)
{
    return Mvs_IsRimFinish(e) && (Props(e) & kPropDunk) && (e->move->stateFlags & kStateShotRecord) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Start-up

void Mvs_PrepareFinishGeometry(AnimRef anim, int releaseMarker, FinishGeometry* g)
{
    *g = FinishGeometry{};
    const float tOff = Anim_FindEventTime(anim, kMarkTakeOff, 0.0f);
    const float tRel = Anim_FindEventTime(anim, uint32_t(releaseMarker), 0.0f);
    // A missing take-off or release mark makes the row unusable. The -1 values are what the solver
    // and the standing search test for.
    if (!std::isfinite(tOff) || !std::isfinite(tRel)) {
        g->takeOffTime = -1.0f;
        g->releaseDelay = -1.0f;
        g->landDelay = -1.0f;
        return;
    }
    // The landing is searched from the release onward. Without a mark the animation's end is used,
    // and without a header the release itself, which gives a landing delay of 0 and no fall
    // velocity.
    float tLand = Anim_FindEventTime(anim, kMarkLand, tRel);
    if (!std::isfinite(tLand)) {
        const KAnimHeader* h = KAnim_GetHeader(anim, 0);
        tLand = h ? h->duration : tRel;
    }
    AnimRootSample r{};
    // The animation is cut into three legs that follow each other: start to take-off, take-off to
    // release, release to landing. Each is stored as a difference, so the solver can stretch the
    // flight alone.
    Anim_GetRootOffset(anim, &r, 0.0f, tOff);
    g->takeOffPos[0] = r.x;
    // This height is absolute, while the next two are differences; adding take-off and release
    // therefore gives the root's true height at the release.
    g->takeOffPos[1] = Anim_SampleRootCurve(anim, tOff);
    g->takeOffPos[2] = r.z;
    Anim_GetRootOffset(anim, &r, tOff, tRel);
    g->releaseOffset[0] = r.x;
    g->releaseOffset[1] = Anim_SampleRootCurve(anim, tRel) - Anim_SampleRootCurve(anim, tOff);
    g->releaseOffset[2] = r.z;
    float hand[3];
    Anim_GetBallOffset(anim, hand, 1.0f, tRel, kBallHandSelector);
    // The ball offset is relative to the body at release. Turning it by the root's yaw brings it
    // into the frame of the starting facing, which the other offsets already use.
    Turn(hand, Anim_SampleRootYaw(anim, tRel));
    for (int k = 0; k < 3; ++k)
        g->handOffset[k] = hand[k];
    Anim_GetRootOffset(anim, &r, tRel, tLand);
    g->landOffset[0] = r.x;
    g->landOffset[1] = Anim_SampleRootCurve(anim, tLand) - Anim_SampleRootCurve(anim, tRel);
    g->landOffset[2] = r.z;
    g->takeOffTime = tOff;
    // Marks at 0.5, 0.9 and 1.4 give a take-off time of 0.5, a release delay of 0.4 and a landing
    // delay of 0.5.
    g->releaseDelay = tRel - tOff;
    g->landDelay = tLand - tRel;
}

void Mvs_InitFinishTables()
{
    // Must run once the animations can be read and before any search, since the searches use the
    // geometry stored here without checking that it was prepared.
    for (RimFinishAnim& r : g_DunkFinishAnims)
        Mvs_PrepareFinishGeometry(Anim_Ref(r.anim), kMarkDunkRelease, &r.geometry);
    for (RimFinishAnim& r : g_LayupFinishAnims)
        Mvs_PrepareFinishGeometry(Anim_Ref(r.anim), kMarkLayupRelease, &r.geometry);
    for (StandingFinishAnim& r : g_StandingDunkAnims)
        Mvs_PrepareFinishGeometry(Anim_Ref(r.anim), kMarkDunkRelease, &r.geometry);
    for (StandingFinishAnim& r : g_StandingLayupAnims)
        Mvs_PrepareFinishGeometry(Anim_Ref(r.anim), kMarkLayupRelease, &r.geometry);
    for (AirFinishAnim& r : g_AlleyOopFinishAnims) {
        const AnimRef a = Anim_Ref(r.anim);
        // Alley-oop rows mix both styles, so the row's mask picks the mark to search for. Putback
        // rows below all release on the dunk mark.
        Mvs_PrepareFinishGeometry(a, (r.mask & FINISHMASK_LAYUP_STYLE) ? kMarkLayupRelease : kMarkDunkRelease,
                                  &r.geometry);
        Mvs_PrepareCatchGeometry(a, &r.catchGeometry);
    }
    for (AirFinishAnim& r : g_PutbackFinishAnims) {
        const AnimRef a = Anim_Ref(r.anim);
        Mvs_PrepareFinishGeometry(a, kMarkDunkRelease, &r.geometry);
        Mvs_PrepareCatchGeometry(a, &r.catchGeometry);
    }
}
