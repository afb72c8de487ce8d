/*
 * Chooses a point for players and off-court entities to look at and stores it in their move state.
 * Each update has two steps: a chooser reads the game state, the ball, its holder and the matchup
 * and fills a Target or leaves it unset, then ApplyCone tests that point against the body's facing
 * and writes lookState and lookTarget. The lookState left by the previous update decides how wide
 * the cone is, so the result depends on what he was already doing. DriverTarget is the one chooser
 * that writes lookState itself, ahead of ApplyCone.
 */
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

namespace {

// Half-angles of the look cone: a head at rest starts looking within 40
// degrees of the facing, a turned head keeps looking up to 65.
constexpr int32_t kConeAtRest = 7282;
// The gap between the two limits keeps a head from flickering at the edge: a target at 50 degrees
// does not start a look, but it does keep one that began at 35.
constexpr int32_t kConeTurned = 11833;
// A driver looks at most 64 degrees off his facing.
constexpr int32_t kDriveLookLimit = 11651;
// One unit inside the drive limit and also below kConeTurned, so a point placed at this angle
// passes the cone of a turned head.
constexpr int32_t kDriveLookAngle = 11650;

constexpr int32_t kLookNone = 0;
// Released still counts as a turned head in ApplyCone: a target at 60 degrees is taken up again
// from here, but not from kLookNone.
constexpr int32_t kLookReleased = 1;
constexpr int32_t kLookOn = 2;

// Unset is a valid answer and means there is nothing to look at; ApplyCone then lets go of a look
// in progress.
struct Target {
    bool set = false;
    float at[3] = {};
    void Point(const float* p)
    {
        set = true;
        ZkMem_Copy(at, p, sizeof at);
    }
};

const float* BallPoint() { return g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : nullptr; }

// The head of whoever holds the ball, else the ball.
void HolderOrBall(Target& t)
{
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (holder && holder->joints)
        t.Point(Bhv_JointPoint(holder, kSimJointHead));
    else if (const float* b = BallPoint())
        t.Point(b);
}

void HeadOf(Target& t, const SimEntity* e)
{
    if (e && e->joints)
        t.Point(Bhv_JointPoint(e, kSimJointHead));
}

bool BallInShot() { return g_SimBall && (g_SimBall->state == kBallStateShot || g_SimBall->state == kBallStateOffRim); }

// A driver sees the ball inside 64 degrees, else the point at the ball's
// distance on the edge of that cone; that point holds the look at once.
void DriverTarget(Target& t, SimEntity* e)
{
    const float* ball = BallPoint();
    if (!ball || !e->body)
        return;
    const float dx = ball[0] - e->body->position[0];
    const float dz = ball[2] - e->body->position[2];
    const int32_t facing = Anim_GetFacing(e);
    const int32_t d = Bhv_AngleDiff(ZkMath_ATan2Angle(dx, dz), facing);
    if ((d < 0 ? -d : d) < kDriveLookLimit) {
        t.Point(ball);
        return;
    }
    const float r = std::sqrt(dx * dx + dz * dz);
    // The sign of the difference keeps the point on the ball's side. With the facing at 0 and the
    // ball at 16384 (90 degrees), he looks along 11650.
    const int32_t h = d >= 0 ? facing + kDriveLookAngle : facing - kDriveLookAngle;
    const float p[3] = {e->body->position[0] + r * ZkMath_Sin(h), ball[1] + e->body->position[1],
                        e->body->position[2] + r * ZkMath_Cos(h)};
    t.Point(p);
    // The point is 11650 units off the facing and a resting head accepts less than 7282, so
    // ApplyCone would refuse it. With the look already on, the limit is 11833 and it passes.
    if (e->move)
        e->move->lookState = kLookOn;
}

void LivePlayerTarget(Target& t, SimPlayer* p)
{
    SimEntity* e = &p->ent;
    // Tested first, so a ball in the air on a shot draws every live player's eyes, defenders
    // included, before matchups count.
    if (Mvs_TestAnimStateBit0(e) || BallInShot()) {
        if (const float* b = BallPoint())
            t.Point(b);
        return;
    }
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    // Only a player counts as holder here; with the ball in his own hands he gets no target.
    const SimEntity* courtHolder = holder && holder->type == kSimEntityPlayer ? holder : nullptr;
    if (courtHolder == e)
        return;
    if (p->team == g_DefenseTeam) {
        // A defender splits his attention: he looks halfway between his man's head and the
        // holder's head or ball. If his man is the holder, that is simply the man's head. Without
        // a matchup he falls through to the tests below.
        if (SimEntity* man = Bhv_GetDefenderMatchup(e)) {
            Target ball;
            HolderOrBall(ball);
            if (man->joints && ball.set) {
                const float* m = Bhv_JointPoint(man, kSimJointHead);
                const float mid[3] = {(m[0] + ball.at[0]) * 0.5f, (m[1] + ball.at[1]) * 0.5f,
                                      (m[2] + ball.at[2]) * 0.5f};
                t.Point(mid);
            }
            return;
        }
    }
    if (Bhv_IsDrivingTheLane(e) || Mvs_IsAlleyOopFinish(e)) {
        DriverTarget(t, e);
        return;
    }
    HolderOrBall(t);
}

Target PlayerTarget(SimPlayer* p)
{
    Target t;
    switch (g_SimGameState) {
    case kGameStateJumpBall:
        HolderOrBall(t);
        break;
    case kGameStateInbound:
        // Until the inbounder is ready there is no target, so looks in progress are released.
        if (REF_IsInbounderReady())
            LivePlayerTarget(t, p);
        break;
    case kGameStateLive:
    case kGameStateWhistle:
        LivePlayerTarget(t, p);
        break;
    case kGameStateFreeThrows:
        if (g_FreeThrowShooter == p)
            break;
        if (BallInShot()) {
            if (const float* b = BallPoint())
                t.Point(b);
        } else if (g_FreeThrowShooter) {
            HeadOf(t, &g_FreeThrowShooter->ent);
        }
        break;
    case kGameStateInjury:
        if (g_InjuryInfo.Player && g_InjuryInfo.Player != p)
            HeadOf(t, &g_InjuryInfo.Player->ent);
        break;
    default:
        break;
    }
    return t;
}

void BallUnlessHeld(Target& t, const SimEntity* e)
{
    // Without a ball this still calls HolderOrBall, which then leaves the target unset.
    if (!(g_SimBall && g_SimBall->holder == e))
        HolderOrBall(t);
}

Target EntityTarget(const SimEntity* e)
{
    Target t;
    switch (g_SimGameState) {
    case kGameStateJumpBall:
    case kGameStateLive:
    case kGameStateFreeThrows:
    case kGameStateWhistle:
        BallUnlessHeld(t, e);
        break;
    case kGameStateInbound:
        if (REF_IsInbounderReady())
            BallUnlessHeld(t, e);
        break;
    case kGameStateInjury:
        if (g_InjuryInfo.Player)
            HeadOf(t, &g_InjuryInfo.Player->ent);
        break;
    default:
        break;
    }
    return t;
}

// A target inside the cone holds the look; without one, or outside it, a
// look in progress is released once.
void ApplyCone(SimEntity* e, const Target& t)
{
    MoveState* m = e->move;
    if (!m || !e->body)
        return;
    if (t.set) {
        const float dx = t.at[0] - e->body->position[0];
        const float dz = t.at[2] - e->body->position[2];
        // Only the floor bearing is compared; the target's height plays no part in the cone test.
        const int32_t d = Bhv_AbsAngleDiff(ZkMath_ATan2Angle(dx, dz), Anim_GetFacing(e));
        const int32_t limit = m->lookState != kLookNone ? kConeTurned : kConeAtRest;
        if (d < limit) {
            m->lookState = kLookOn;
            ZkMem_Copy(m->lookTarget, t.at, sizeof m->lookTarget);
            return;
        }
    }
    if (m->lookState == kLookOn)
        m->lookState = kLookReleased;
}

} // namespace

void Bhv_UpdatePlayerLookAt(SimPlayer* player)
{
    if (player)
        ApplyCone(&player->ent, PlayerTarget(player));
}

void Bhv_UpdateEntityLookAt(SimEntity* entity)
{
    if (entity)
        ApplyCone(entity, EntityTarget(entity));
}

void Bhv_UpdateLookAtTargets()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        Bhv_UpdatePlayerLookAt(p);
    Bhv_ForEachOffCourt(Bhv_UpdateEntityLookAt);
}
