/*
 * Runs a straight drive at the basket as an entry on the behaviour stack. The start test guards
 * the push, which fixes the start time, finishing distance and direction in the entry's data
 * words, and the update reads these on later frames. The update handles turning and dishing first,
 * then the reasons to stop, then the dunk or layup, and last the running itself, which it steers
 * through the player's control record. It ends by returning a pop, or by popping itself and
 * starting a successor. Angles are 65536 to the full turn and lengths are in centimetres.
 */
#include "Game/behaviours/DriveTheLane.h"

#include <cmath>
#include <limits>

#include "Game/anim/Anim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/AiMoveQueries.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassMoves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/DefenceTasks.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/ShotChance.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiStandIns.h"
#include "Game/teamai/UserControl.h"

const BehaviorDescriptor g_BhvDriveTheLane = {Bhv_DriveTheLaneUpdate, Bhv_DriveTheLaneEnd,
                                              kBhvFlagPlaySlot | kBhvFlagBusy};

// Curve points are pairs of input and output. Here the ball-handling rating gives the chance of
// noticing one defender who stands in the way.
const float g_DriveNoticeChance[7][2] = {{50, 0.1f}, {60, 0.3f}, {70, 0.5f}, {80, 0.6f},
                                         {90, 0.75f}, {95, 0.85f}, {100, 1.0f}};
// Distance to the defender gives the widest bearing off the driver's facing at which he is in the
// way: 5461 (30 degrees) at 152.4, but only 3640 (20 degrees) at 243.84.
const float g_DriveNoticeAngle[7][2] = {{91.44f, 14563}, {152.4f, 5461}, {243.84f, 3640}, {304.8f, 1820},
                                        {457.2f, 910},   {609.6f, 0},    {762.0f, 0}};
// Ball-handling rating against how far off the basket he may face and still set off at once;
// beyond it he turns first.
const float g_DriveMaxTurnAngle[7][2] = {{0, 3640},      {50, 9102},    {60, 12743}, {70, 14563},
                                         {80, 21845},    {90, 27306},   {100, 29127}};
// Ball-handling rating against the lowest heuristic value at which the drive goes on. A better
// handler persists longer: 0.6 is needed at 50, only 0.2 at 90.
const float g_DriveGiveUpThreshold[9][2] = {{0, 0.9f},  {50, 0.6f},  {60, 0.55f}, {70, 0.5f},  {80, 0.35f},
                                            {85, 0.3f}, {90, 0.2f},  {95, 0.15f}, {100, 0.1f}};
const float g_DishPassAngle[8][2] = {{0, 0},       {50, 3640},  {60, 10922}, {70, 12743},
                                     {75, 14563},  {80, 20935}, {90, 23665}, {100, 25486}};
const float g_AlleyOopCutAngleSpeed[4][2] = {{910, 1.0f}, {8192, 0.8f}, {16384, 0.6f}, {32768, 0.4f}};
const float g_AlleyOopCutDistSpeed[2][2] = {{152.4f, 0.2f}, {1524.0f, 1.0f}};
// Random draw against the share of the extra reach that counts. Draws above 0.8 give more than the
// full share, up to 1.25.
const float g_FinishReachFactor[3][2] = {{0.0f, 0.0f}, {0.8f, 1.0f}, {1.0f, 1.25f}};

namespace {

constexpr float kBasketZ = 1272.54f;
constexpr float kCooldown = 5.0f;
constexpr float kNearBasket = 60.96f;
constexpr float kDunkBase = 152.4f;
constexpr float kLayupBase = 213.36f;
constexpr float kDunkFeet = 30.48f;
constexpr float kLayupFeet = 38.1f;
constexpr float kTurnLimit = 0.5f;
constexpr int32_t kTurnDone = 8192;
constexpr float kDishAfter = 0.5f;
constexpr float kGiveUpAfter = 0.25f;
constexpr float kCutStop = 182.88f;
constexpr float kOopStop = 121.92f;
constexpr float kHandlerStop = 121.92f;
constexpr float kOopStanceSeconds = 1.0f;
constexpr float kPauseSeconds = 0.15f;
constexpr float kBackcourtDepth = -304.8f;
constexpr float kContactLimit = 0.5f;
constexpr uint32_t kAnimCommitted = 0x2000F000u;
constexpr uint32_t kAnimBit14 = 1u << 14;
constexpr uint64_t kStateHold = 1ull << 14;
constexpr float kNoticeRange = 274.32f;
constexpr int32_t kAheadCone = 24576;
constexpr int32_t kFacesHim = 16384;
constexpr int32_t kDishDefenderFacing = 18204;
constexpr float kDishDefenderNear = 365.76f;
constexpr float kDishFar = 609.6f;
constexpr float kDishMinChance = 0.37f;
constexpr int32_t kDishHandling = 70;

const float* Pos(const SimEntity* e) { return e && e->body ? e->body->position : nullptr; }
bool Holds(const SimEntity* e) { return Bhv_HoldsBall(e); }
uint32_t AnimFlags(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }
bool DribbleDead(const SimEntity* e) { return e->move && (e->move->stateFlags & kStateDribbleDead); }
float Draw() { return ZkRandom_NextFloat(&g_GameRandom); }

int32_t Rating(const SimEntity* e, int32_t rating) { return Tac_GetRating(Mvs_AsPlayer(e), rating); }

float BasketZ(const SimEntity* e) { return float(Phy_GetTeamDirection(Phy_GetEntityTeam(e))) * kBasketZ; }

void Unlock(SimEntity* e) { Mvs_SetLocked(e->move, false); }

// Pop, then the shoot-now action or the short pause; 2 to run the new top.
uint32_t GiveUp(SimEntity* e, const BhvWord* data)
{
    // Copied before the pop, because data belongs to the entry that is about to go.
    const uint32_t flags = data[kDriveFlags].u;
    Bhv_Pop(e);
    SimPlayer* p = Mvs_AsPlayer(e);
    if (Holds(e) && Tac_ShouldShoot(p)) {
        Bhv_StartBallHandlerAiAction(e, 0);
        return kBhvRunAgain;
    }
    // The pause is only for drives started with pauseAfter, and comes second to the shot.
    if ((flags & kDriveFlagPauseAfter) && !Court_IsFootBehind(p, kBackcourtDepth))
        Bhv_StartWaitTime(e, kPauseSeconds, 0);
    return kBhvRunAgain;
}

uint32_t ToFinish(SimEntity* e)
{
    // The drive goes first, so that the finish takes its place on the stack instead of sitting on
    // top of it.
    Bhv_Pop(e);
    Bhv_StartDriveFinish(e, 1);
    return kBhvRunAgain;
}

float OopSpeedCap(const SimPlayer* p)
{
    // A low lane risk holds the cutter to half speed and a high one allows full speed, with a
    // straight line between: risk 0.2 gives 0.5 + 0.5 * 0.15 / 0.3 = 0.75.
    const float risk = Hur_EvalLobLaneRisk(p);
    if (risk <= 0.05f)
        return 0.5f;
    if (risk >= 0.35f)
        return 1.0f;
    return 0.5f + 0.5f * (risk - 0.05f) / 0.3f;
}

} // namespace

void Bhv_StoreDriveDirection(const SimEntity* e, BhvWord* out)
{
    const float* p = Pos(e);
    float dx = -p[0];
    float dz = BasketZ(e) - p[2];
    const float len = std::sqrt(dx * dx + dz * dz);
    // Exactly under the basket the length is zero; the division is skipped and the zero vector
    // stored, which later reads as no distance left.
    if (len > 0.0f) {
        dx /= len;
        dz /= len;
    }
    out[0].f = dx;
    out[1].f = 0.0f;
    out[2].f = dz;
}

float Bhv_GetDriveDistanceLeft(const SimEntity* e, const BhvWord* direction)
{
    // This is a projection on the stored direction, not the true distance, and turns negative once
    // he is past the basket. From 300 to the side and 400 short the direction is (-0.6, 0.8),
    // which gives 180 + 320 = 500.
    const float* at = Pos(e);
    return direction[0].f * -at[0] + direction[2].f * (BasketZ(e) - at[2]);
}

void Bhv_LetBehaviourDriveMoves(SimEntity* e)
{
    // Clearing behaviourIdle is undone by Bhv_DriveTheLaneEnd, which sets it back to 1.
    if (e && e->move && e->control && (e->control->port == -1 || e->control->controlFlags != 0))
        e->move->behaviourIdle = 0;
}

void Bhv_RunAtBasket(SimEntity* e)
{
    // Takes the direction of the team on offence, not of the player's own team. The update pops a
    // player of the other team before it gets here, so for the drive both are the same basket.
    const float dir = g_OffenseTeam && g_OffenseTeam->gameState ? float(g_OffenseTeam->gameState->Direction) : 1.0f;
    const float basket[3] = {0.0f, 0.0f, dir * kBasketZ};
    Bhv_MoveToPoint(e, basket, 1, 1.0f);
}

float Bhv_GetDriveFinishDistance(SimEntity* e)
{
    const float range = float(Rating(e, kRstDunkRange));
    const bool dunker = Rating(e, kRstLayup) < Rating(e, kRstDunk);
    // A dunker's range counts in feet from 5 ft, a layup finisher's in
    // 1.25 ft from 7 ft; only a reach beyond the base costs a draw.
    const float base = dunker ? kDunkBase : kLayupBase;
    const float reach = range * (dunker ? kDunkFeet : kLayupFeet);
    // A dunker with range 10 reaches 304.8, which is 152.4 beyond his base: a draw of 0.8 gives
    // 304.8 and a draw of 1.0 gives 342.9. A layup finisher with range 5 reaches 190.5, under his
    // base, and gets 213.36 without a draw.
    return reach <= base ? base : base + (reach - base) * Hur_EvalCurve(g_FinishReachFactor, Draw());
}

int Bhv_CanStartDriveTheLane(SimEntity* e, int32_t alleyOop)
{
    SimPlayer* p = Mvs_AsPlayer(e);
    if (!p || !e->ai || !e->move || !Pos(e))
        return 0;
    if (DribbleDead(e))
        return 0;
    const SimTeam* team = p->team;
    // Flag 0x2 of the play call forbids the drive outright, while 0x10 and 0x4 forbid it only with
    // more than five seconds left to shoot.
    if ((Tac_PlayCallHasFlags(team, 0x10 | 0x4) && Tac_GetTimeToShoot() > 5.0f) || Tac_PlayCallHasFlags(team, 0x2))
        return 0;
    // Without the ball he may not cut while a team-mate is already driving, which keeps two
    // players out of the same lane. The ball handler is exempt and may drive while someone cuts.
    if (!Holds(e))
        for (SimPlayer* m = team ? team->firstPlayer : nullptr; m; m = m->nextTeammate)
            if (m != p && Bhv_IsDrivingTheLane(&m->ent))
                return 0;
    if (Bhv_GetContactStrength(e) > kContactLimit || Col_IsPlayerBlocked(e))
        return 0;
    if (Bhv_IsDrivingTheLane(e))
        return 0;
    // From within two feet of the rim there is no lane left to drive; the alley-oop form may still
    // start there.
    if (!alleyOop && Phy_GetDistToAttackedBasket(e) < kNearBasket)
        return 0;
    return g_SimTime < e->ai->driveCooldown ? 0 : 1;
}

int Bhv_StartDriveTheLane(SimEntity* e, int32_t alleyOop, int32_t pauseAfter, int32_t testOnly)
{
    if (!Bhv_CanStartDriveTheLane(e, alleyOop))
        return 0;
    // Computed before the testOnly return, so even a test can use up a random draw. Moving it
    // would shift the random sequence for everything that follows.
    const float finish = Bhv_GetDriveFinishDistance(e);
    if (testOnly)
        return 1;
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvDriveTheLane);
    entry->data[kDriveStartTime].f = g_SimTime;
    // Kept for the whole drive, so the reach is drawn once and does not flicker from frame to
    // frame.
    entry->data[kDriveFinishDistance].f = finish;
    Bhv_StoreDriveDirection(e, &entry->data[kDriveDirection]);
    entry->data[kDriveStanceDeadline].f = 0.0f;
    uint32_t flags = (alleyOop ? kDriveFlagAlleyOop : 0u) | (pauseAfter ? kDriveFlagPauseAfter : 0u);
    // The cooldown runs from the start of the drive, not its end, so a drive that lasts five
    // seconds may be followed by another at once.
    e->ai->driveCooldown = g_SimTime + kCooldown;
    if (!alleyOop) {
        // At a handling rating of 50 the limit is 9102 (50 degrees): a player facing 60 degrees
        // off the basket (10922) gets the turn flag, one facing 40 degrees off does not.
        const int32_t off = Bhv_AbsAngleDiff(int32_t(Anim_GetFacing(e)) - Sim_GetAngleToOffenseBasket(e), 0);
        if (off > int32_t(Hur_EvalCurve(g_DriveMaxTurnAngle, float(Rating(e, kRstHandleBall)))))
            flags |= kDriveFlagTurnFirst;
    }
    entry->data[kDriveFlags].u = flags;
    Bhv_LetBehaviourDriveMoves(e);
    return 1;
}

// Returns 0 to carry on, kBhvPop to have this entry removed, or kBhvRunAgain once the stack has
// already been changed here and the new top should run. After an own pop, data must not be used.
uint32_t Bhv_DriveTheLaneUpdate(SimEntity* e, BhvWord* data)
{
    SimPlayer* p = Mvs_AsPlayer(e);
    ControlRecord* c = e ? e->control : nullptr;
    if (!p || !c || !e->move || !Pos(e))
        return kBhvPop;
    const float contact = Bhv_GetContactStrength(e);
    const bool holds = Holds(e);
    const bool stuck = Col_IsPlayerBlocked(e) != 0;
    const float dB = Phy_GetDistToAttackedBasket(e);
    // Stands ahead of the branches that write heading and speed, so that their values are the ones
    // left for this frame.
    Bhv_StopPlayer(e);
    const uint32_t anim = AnimFlags(e);
    if (DribbleDead(e) && !(anim & kAnimCommitted))
        return kBhvPop;
    uint32_t& flags = data[kDriveFlags].u;
    // A drive started in the plain form is also treated as an alley-oop while such a finish is
    // under way.
    const bool oop = (flags & kDriveFlagAlleyOop) || Mvs_IsAlleyOopFinish(e);
    const float elapsed = g_SimTime - data[kDriveStartTime].f;
    if (!oop && (flags & kDriveFlagTurnFirst)) {
        const int32_t toBasket = Sim_GetAngleToOffenseBasket(e);
        c->desiredHeading = uint32_t(toBasket) & 0xFFFFu;
        c->desiredSpeed = 1.0f;
        c->inputFlags = (c->inputFlags | kConInputTurnInPlace) & ~uint32_t(kConInputFacingModeMask);
        const bool still = Bhv_AbsAngleDiff(int32_t(Anim_GetFacing(e)) - toBasket, 0) > kTurnDone;
        // Turning ends within 45 degrees of the basket or after half a second, whichever comes
        // first. The frame that clears the flag still returns, so running begins on the next one.
        flags = still && elapsed <= kTurnLimit ? (flags | kDriveFlagTurnFirst) : (flags & ~kDriveFlagTurnFirst);
        return 0;
    }
    // Tested before the exits for contact and blocking, so a driver who has been stopped can still
    // dish. The half second counts from the start and includes the turning.
    if (holds && !oop && elapsed > kDishAfter) {
        SimEntity* mate = nullptr;
        if (Bhv_DriveShouldDish(e, &mate)) {
            Bhv_Pop(e);
            Bhv_StartDriveTheLaneAndDish(e, mate);
            return kBhvRunAgain;
        }
    }
    if (stuck || contact > kContactLimit || (anim & kAnimCommitted) || p->team != g_OffenseTeam)
        return kBhvPop;
    float create = p->heuristics ? p->heuristics->values[8] : 0.0f;
    // A stored value of zero or less counts as not available and is worked out afresh.
    if (create <= 0.0f)
        create = Hur_EvalSlot(p, 8);
    const float k = Hur_EvalCurve(g_DriveGiveUpThreshold, float(Rating(e, kRstHandleBall)));
    // Being cut off ends the drive at once, whereas a low value needs more. With handling 80 the
    // threshold is 0.35: a plain drive at 0.3 goes on at 0.2 seconds and gives up at 0.3. An
    // alley-oop cut has no such grace, but must also be under its own slot's threshold with no
    // finish under way.
    bool giveUp = e->collision && (e->collision->flags & kColFlagCutOff);
    if (!giveUp && create < k) {
        if (!oop)
            giveUp = elapsed > kGiveUpAfter;
        else
            giveUp = !Mvs_IsAlleyOopFinish(e) && p->heuristics &&
                     p->heuristics->values[kHurSlotAlleyOop] < p->heuristics->thresholds[kHurSlotAlleyOop];
    }
    // The alley-oop cutter just leaves; the shot and the pause of GiveUp belong to the plain
    // drive.
    if (giveUp)
        return oop ? kBhvPop : GiveUp(e, data);
    float stop = oop ? kOopStop : kCutStop;
    if (holds) {
        Mvs_SetDribbleLive(e, "Bhv_DriveTheLaneUpdate", 1347);
        if (dB < data[kDriveFinishDistance].f) {
            bool started = false;
            // A player rated higher for dunks tries the dunk first; when he cannot dunk he falls
            // through to the general finish below, which also looks for a defender.
            if (Rating(e, kRstLayup) < Rating(e, kRstDunk) && Mvs_CanDunk(e)) {
                Unlock(e);
                started = Mvs_StartDunkAttempt(e) != 0;
            } else if (Mvs_CanLayupOrDunk(e)) {
                Unlock(e);
                // The notice test comes first and may draw for each defender in the way, on every
                // frame spent in range, so swapping the two conditions would change the draws.
                if (Bhv_DriveNoticesDefender(e) && Tac_ShouldShoot(p))
                    return ToFinish(e);
                started = Mvs_StartLayupOrDunk(e) != 0;
            }
            // The animation flags are read again because the start may have changed them since the
            // top of the update. A start that shows neither sign of a launch does not end the
            // frame, and he keeps running.
            if (started && ((AnimFlags(e) & kAnimBit14) || Mvs_IsRimFinishLaunched(e)))
                return 0;
        }
        stop = kHandlerStop;
    }
    // Measured along the stored direction, unlike the finishing test above, which uses the current
    // distance to the basket.
    const float r = Bhv_GetDriveDistanceLeft(e, &data[kDriveDirection]);
    if (r > stop) {
        if (oop) {
            const int32_t toBasket = Phy_GetAngleToAttackedBasket(e);
            const float angle = float(Bhv_AbsAngleDiff(toBasket - int32_t(Anim_GetFacing(e)), 0));
            const float want = std::fmax(Hur_EvalCurve(g_AlleyOopCutDistSpeed, dB), Hur_EvalCurve(g_AlleyOopCutAngleSpeed, angle));
            c->desiredHeading = uint32_t(toBasket) & 0xFFFFu;
            // The faster of the two curves counts, limited by the lob risk: at 1524 from the
            // basket the distance curve asks for 1.0, and a risk of 0.2 caps it at 0.75.
            c->desiredSpeed = std::fmin(want, OopSpeedCap(p));
        } else if (e->ai && e->ai->contactStopped) {
            return GiveUp(e, data);
        } else {
            Bhv_RunAtBasket(e);
        }
    } else if (!oop) {
        // A cutter without the ball has nothing to do at the rim, so his cut ends here.
        if (!holds)
            return kBhvPop;
        if (Mvs_CanLayupOrDunk(e)) {
            // This close, a noticed defender is enough to hand over to the drive finish; the shot
            // decision is not asked as it is farther out.
            if (Bhv_DriveNoticesDefender(e))
                return ToFinish(e);
            Mvs_StartLayupOrDunk(e);
            return kBhvPop;
        }
        if (Tac_ShouldShoot(p) && Bhv_StartBallHandlerAiAction(e, 0))
            return kBhvRunAgain;
        return kBhvPop;
    } else {
        // The flag makes this happen once. Without it the deadline would move ahead every frame
        // and the wait would never run out.
        if (!(flags & kDriveFlagStance)) {
            flags |= kDriveFlagStance;
            data[kDriveStanceDeadline].f = g_SimTime + kOopStanceSeconds;
            Mvs_SetBallStance(e, Mvs_CanFinishAlleyOop(e));
        }
        c->desiredSpeed = 0.0f;
        c->inputFlags &= ~uint32_t(kConInputSprint | kConInputTurnInPlace | kConInputFacingModeMask);
        // He waits one second for the lob, longer only while the finish itself is under way.
        if (data[kDriveStanceDeadline].f < g_SimTime && !Mvs_IsAlleyOopFinish(e))
            return kBhvPop;
    }
    if (Bhv_GuardSideline(e))
        Bhv_Pop(e);
    return 0;
}

void Bhv_DriveTheLaneEnd(SimEntity* e, BhvWord*)
{
    if (!e)
        return;
    // Takes down the stance the alley-oop form may have set, whichever way the drive ended.
    Mvs_SetBallStance(e, 0);
    if (e->move)
        e->move->behaviourIdle = 1;
}

SimEntity* Bhv_FindDefenderAhead(SimEntity* e, float* outDistance)
{
    float best = std::numeric_limits<float>::infinity();
    SimEntity* found = nullptr;
    const SimPlayer* p = Mvs_AsPlayer(e);
    const SimTeam* opp = p && p->team ? p->team->opponent : nullptr;
    for (SimPlayer* d = opp ? opp->firstPlayer : nullptr; d; d = d->nextTeammate) {
        if (!Pos(&d->ent) || Mvs_IsInCollisionReaction(&d->ent))
            continue;
        if (!Sim_IsPointInViewCone(e, Pos(&d->ent), kAheadCone))
            continue;
        // Two players facing the same way differ by 0 and head-on ones by 32768; more than 90
        // degrees apart counts as facing him.
        if (Bhv_AbsAngleDiff(int32_t(Anim_GetFacing(&d->ent)) - int32_t(Anim_GetFacing(e)), 0) <= kFacesHim)
            continue;
        const float dist = Sim_GetDistToEntity(e, &d->ent);
        if (dist < best) {
            best = dist;
            found = &d->ent;
        }
    }
    if (outDistance)
        *outDistance = best;
    return found;
}

namespace {

// The opponent stands in the driver's way: close, inside the cone that
// narrows with distance, and not off his feet for a block or rebound.
bool StandsInTheWay(const SimEntity* e, const SimPlayer* d)
{
    if (!Pos(&d->ent) || (d->ent.move && (d->ent.move->stateFlags & kStateHold)))
        return false;
    const float dist = Bhv_FloorDistance(Pos(e), Pos(&d->ent));
    // Compares his facing with the bearing to the defender, not with the defender's own facing, so
    // an opponent with his back turned can be in the way too.
    const int32_t a = Bhv_AbsAngleDiff(int32_t(Anim_GetFacing(e)) - Bhv_FloorBearing(Pos(e), Pos(&d->ent)), 0);
    return dist < kNoticeRange && float(a) < float(int32_t(Hur_EvalCurve(g_DriveNoticeAngle, dist)));
}

const SimTeam* Opponents(const SimEntity* e)
{
    const SimPlayer* p = Mvs_AsPlayer(e);
    // Null also when the player has no position, which lets StandsInTheWay use that position
    // unchecked.
    return p && p->team && Pos(e) ? p->team->opponent : nullptr;
}

} // namespace

int Bhv_DriveNoticesDefender(SimEntity* e)
{
    const SimTeam* opp = Opponents(e);
    if (!opp)
        return 0;
    const float chance = Hur_EvalCurve(g_DriveNoticeChance, float(Rating(e, kRstHandleBall)));
    // Each defender in the way gets his own draw, and the others cost none. At a rating of 70 one
    // defender is noticed half the time, two at 0.75.
    for (SimPlayer* d = opp->firstPlayer; d; d = d->nextTeammate)
        if (StandsInTheWay(e, d) && Draw() < chance)
            return 1;
    return 0;
}

int Bhv_IsRimBlocked(const SimEntity* e)
{
    const SimTeam* opp = Opponents(e);
    for (SimPlayer* d = opp ? opp->firstPlayer : nullptr; d; d = d->nextTeammate)
        if (StandsInTheWay(e, d))
            return 1;
    return 0;
}

SimPlayer* Bhv_FindDishTarget(SimEntity* e, float minChance)
{
    SimPlayer* p = Mvs_AsPlayer(e);
    SimPlayer* target = nullptr;
    float best = -std::numeric_limits<float>::infinity();
    for (SimPlayer* m = p && p->team ? p->team->firstPlayer : nullptr; m; m = m->nextTeammate) {
        if (m == p || !Pos(&m->ent) || !Tac_IsOpenForPass(0, m, 0.3f))
            continue;
        // A team-mate 609.6 or farther away must pass the openness test at 0.7 as well as at 0.3.
        if (Bhv_FloorDistance(Pos(e), Pos(&m->ent)) >= kDishFar && !Tac_IsOpenForPass(0, m, 0.7f))
            continue;
        const float chance = Hur_EvalShotChance(m, 0, 0, nullptr);
        if (chance > best && chance >= minChance) {
            best = chance;
            target = m;
        }
    }
    return target;
}

int Bhv_DriveShouldDish(SimEntity* e, SimEntity** outMate)
{
    if (outMate)
        *outMate = nullptr;
    SimPlayer* p = Mvs_AsPlayer(e);
    if (!p || !Holds(e) || Rating(e, kRstHandleBall) < kDishHandling)
        return 0;
    float dD = 0.0f;
    SimEntity* d = Bhv_FindDefenderAhead(e, &dD);
    SimPlayer* target = Bhv_FindDishTarget(e, kDishMinChance);
    // Written before the decision is made, so a team-mate may be set although the answer is 0;
    // callers must go by the return value.
    if (outMate)
        *outMate = target ? &target->ent : nullptr;
    const SimPlayer* dp = Mvs_AsPlayer(d);
    // Stricter than the search that found him: he must face the driver by more than 100 degrees,
    // stand in the path and be nearer than 365.76. With no such defender the driver keeps the
    // ball.
    if (d && Bhv_AbsAngleDiff(int32_t(Anim_GetFacing(d)) - int32_t(Anim_GetFacing(e)), 0) > kDishDefenderFacing &&
        Tac_IsDefenderInPath(p, dp, 0, 1) && dD < kDishDefenderNear) {
        if (!target) {
            if (outMate)
                *outMate = nullptr;
            return 0;
        }
        // The pass must lie within a cone that grows with handling: 70 degrees (12743) at a rating
        // of 70, 115 degrees (20935) at 80, which already reaches slightly behind him.
        const int32_t a = Bhv_AbsAngleDiff(int32_t(Anim_GetFacing(e)) - Bhv_FloorBearing(Pos(e), Pos(&target->ent)), 0);
        return float(a) < float(int32_t(Hur_EvalCurve(g_DishPassAngle, float(Rating(e, kRstHandleBall))))) ? 1 : 0;
    }
    return 0;
}
