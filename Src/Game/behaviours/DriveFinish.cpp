/*
 * Turns a drive into a shot, a pull-up or a kick-out pass, and also runs a plain attack on the
 * rim. The drive finish starts either on a man with the ball or, armed with a deadline, on a
 * receiver who has yet to catch it. Its updates first get a shot started; once the shot animation
 * is busy, they consider the pass and then the pull-up. Flag bits in the first data word carry
 * this progress between calls. Nothing is passed or shot directly: the code writes requested
 * states, speeds and headings into the control record, apart from the rim attack's direct dunk and
 * layup calls.
 */
#include "Game/behaviours/DriveFinish.h"

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/OffenseInternal.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/SetPlayBehaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/Moves.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/ShotChance.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"

namespace {

// A rim attack takes no hold on the set play, so there is nothing to undo, but the descriptor
// still has an end entry to fill.
void RimAttackEnd(SimEntity*, BhvWord*) {}

// Cleared as a group before a start sets its own choice, so bits left from earlier use of the word
// cannot leak in. The word's other bits are kept.
constexpr uint32_t kFinishStartBits = kFinishFlagPullUp | kFinishFlagWait | kFinishFlagArmed | kFinishFlagKickOut;
constexpr float kArmedWait = 2.0f;
constexpr int32_t kStrongDunk = 80;
constexpr int32_t kQuarterTurn = 16384;
constexpr int kSlotShootNow = 6;
constexpr float kShootNowReport = 0.7f;
constexpr float kContactLimit = 0.5f;
constexpr float kRimAttackClose = 152.4f;

// The dribble is over: a pair of the dribble-hand bits (8 and 9, or 25 and
// 26 when 8 and 9 are clear) or a dead dribble.
constexpr uint64_t kDribbleOverBits = (1ull << 8) | (1ull << 9) | (1ull << 25) | (1ull << 26) | kStateDribbleDead;
constexpr uint32_t kAnimCollisionReaction = 1u << 22;
constexpr uint32_t kAnimBlocking = 1u << 19;
constexpr uint32_t kAnimKickOutBusy = (1u << 13) | (1u << 14) | (1u << 15);

// The pull-up.
constexpr float kPullUpLateClock = 4.0f;
constexpr float kPullUpGoodShot = 0.85f;
constexpr float kPressRange = 243.84f;
constexpr float kPoorShot = 0.15f;
constexpr float kTallNear = 304.8f;
constexpr float kTallHeight = 198.12f;

// The kick-out.
constexpr float kKickOutClock = 5.0f;
constexpr float kKickOutTallest = 208.28f;
constexpr int32_t kKickOutHandling = 72;
constexpr float kKickOutInsideShot = 0.3f;
constexpr float kKickOutOutsideShot = 0.08f;
constexpr float kKickOutOpenness = 0.4f;
constexpr float kKickOutBetter = 1.25f;
// Level 0 never passes by chance, since no draw is below zero.
constexpr float kKickOutChance[3] = {0.0f, 0.15f, 0.6f};   // by skill level
constexpr uint32_t kPlayPostShootsEarly = 0x1;
constexpr uint32_t kPlayPostPassesOut = 0x2;

// The back-out.
constexpr int32_t kLaneCone = 10922;
constexpr float kBlockerWeight = 1.0f;
constexpr float kOtherWeight = 0.3f;
constexpr float kBackOutScale = 0.4f;

SimPlayer* Player(SimEntity* e) { return Off_Player(e); }

// The ball holder when the ball names an on-court player.
bool IsBallHolder(const SimEntity* e) { return e && e->type == kSimEntityPlayer && Bhv_HoldsBall(e); }

uint32_t AnimFlags(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }

int32_t Rating(const SimEntity* e, int32_t rating) { return Tac_GetRating(Off_Player(e), rating); }

float Draw() { return ZkRandom_NextFloat(&g_GameRandom); }

float ShotChance(SimEntity* e) { return Hur_EvalShotChance(Off_Player(e), 0, 0, nullptr); }

// His height in cm as the decisions measure it (inches x 2.54, truncated).
float HeightCm(const SimPlayer* p) { return p && p->record ? std::trunc(float(p->record->height) * 2.54f) : 0.0f; }

bool IsBeyondArc(const SimEntity* e) { return Court_IsBeyondThreePointLine(Bhv_Position(e), 0.0f) != 0; }

void Request(SimEntity* e, int32_t state) { e->control->requestedState = state; }

// The clamp keeps the result a valid index into kKickOutChance.
int32_t SkillLevel()
{
    const int32_t s = g_GameSettings.SkillLevel;
    return s < 0 ? 0 : (s > 2 ? 2 : s);
}

int32_t BasketOffset(const SimEntity* e)
{
    return Bhv_AbsAngleDiff(int32_t(Anim_GetFacing(e)), Phy_GetAngleToAttackedBasket(e));
}

// Every on-court opponent of his, until fn answers true.
template <class Fn>
void ForEachOpponent(const SimEntity* e, Fn fn)
{
    const SimPlayer* p = Off_Player(e);
    for (SimPlayer* d = p && p->team && p->team->opponent ? p->team->opponent->firstPlayer : nullptr; d;
         d = d->nextTeammate)
        if (d->ent.body && fn(d))
            return;
}

} // namespace

const BehaviorDescriptor g_BhvDriveFinish = {Bhv_DriveFinishUpdate, Bhv_DriveFinishEnd, kBhvFlagPlaySlot};
const BehaviorDescriptor g_BhvRimAttack = {Bhv_RimAttackUpdate, RimAttackEnd, kBhvFlagPlaySlot};

// Relies on the five pass states being consecutive: slot 4 gives kReqPassToSlot1 + 3. A slot
// outside 1 to 5 falls back to slot 1's state.
int32_t Bhv_PassStateForSlot(int32_t slot)
{
    return slot >= 1 && slot <= 5 ? kReqPassToSlot1 - 1 + slot : kReqPassToSlot1;
}

int Bhv_StartDriveFinish(SimEntity* e, int32_t kickOut)
{
    // Refuses a second finish on the same stack, so a caller may ask repeatedly without piling up
    // entries.
    if (!IsBallHolder(e) || !e->ai || Bhv_IsReceivingPass(e->ai) || Bhv_Find(e->ai, &g_BhvDriveFinish))
        return 0;
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvDriveFinish);
    const uint32_t set = kFinishFlagPullUp | kFinishFlagWait | (kickOut ? kFinishFlagKickOut : 0u);
    entry->data[0].u = (entry->data[0].u & ~kFinishStartBits) | set;
    return 1;
}

int Bhv_StartDriveFinishForReceiver(SimEntity* e, int32_t far)
{
    SimPlayer* p = Player(e);
    if (!p || !e->ai || Bhv_Find(e->ai, &g_BhvDriveFinish))
        return 0;
    // The entry goes below the catch, so the receiver completes the catch before the finish takes
    // control.
    BehaviorStackEntry* entry = Off_PushBelowCatch(e, &g_BhvDriveFinish);
    const uint32_t set = kFinishFlagArmed | (far ? kFinishFlagKickOut : 0u);
    entry->data[0].u = (entry->data[0].u & ~kFinishStartBits) | set;
    entry->data[kFinishArmedDeadline].f = g_SimTime + kArmedWait;
    e->ai->flags |= kAiFlagRunNextFrame;
    // Only a finish that is on the stack can take the mark off again.
    if (entry != &g_BhvScratchEntry)
        Ply_HoldStep(p->team);
    return 1;
}

int Bhv_StartRimAttack(SimEntity* e)
{
    if (!IsBallHolder(e) || !e->ai || Bhv_IsReceivingPass(e->ai) || Bhv_Find(e->ai, &g_BhvRimAttack))
        return 0;
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvRimAttack);
    entry->data[0].u = (entry->data[0].u & ~kRimAttackFlagDunker) |
                       (Rating(e, kRstDunk) >= kStrongDunk ? kRimAttackFlagDunker : 0u);
    return 1;
}

void Bhv_DriveFinishEnd(SimEntity* e, BhvWord* data)
{
    SimPlayer* p = Player(e);
    // Balances the Ply_HoldStep made when the receiver was armed. The armed bit must therefore
    // stay set for the whole life of the entry; clearing it after the catch would leave the step
    // held.
    if (p && (data[0].u & kFinishFlagArmed))
        Ply_ReleaseStep(p->team);
}

uint32_t Bhv_DriveFinishUpdate(SimEntity* e, BhvWord* data)
{
    if (!e || !e->ai || !e->control || !e->move)
        return kBhvPop;
    ControlRecord* c = e->control;
    uint32_t& flags = data[0].u;
    const bool dribbleOver = (e->move->stateFlags & kDribbleOverBits) != 0;
    if (g_SimGameState != kGameStateLive)
        return kBhvPop;
    e->ai->flags = (e->ai->flags | kAiFlagRunNextFrame) & ~(kAiFlagAutoControl | kAiFlagHoldDribble);
    c->inputFlags &= ~uint32_t(kConInputHoldingBall);
    // An armed receiver without the ball keeps playing his part in the set play, with a shot start
    // already requested, for up to 2 seconds. After the catch he goes through the same steps as
    // any other finisher.
    if (flags & kFinishFlagArmed) {
        if (!Bhv_HoldsBall(e)) {
            if (g_SimTime > data[kFinishArmedDeadline].f)
                return kBhvPop;
            Bhv_RunSetPlayUpdate(e, data);
            Request(e, kReqShotStart);
            return 0;
        }
    } else if (Bhv_IsReceivingPass(e->ai)) {
        return kBhvPop;
    }
    if (!IsBallHolder(e))
        return kBhvPop;
    if (!(AnimFlags(e) & kOffAnimBusyFlags)) {
        // The pull-up bit is still set while no shot animation has begun. With a live dribble he
        // turns until the basket is within a quarter turn, then asks for the shot; asking earlier
        // would start it facing away.
        if ((flags & kFinishFlagPullUp) && !(c->inputFlags & kConInputDeadDribble) && !dribbleOver) {
            if (BasketOffset(e) < kQuarterTurn) {
                Bhv_BackOutOrStand(e);
                Request(e, kReqShotStart);
                return 0;
            }
            Bhv_TurnInPlace(c, Phy_GetAngleToAttackedBasket(e));
            return 0;
        }
        c->desiredSpeed = 0.0f;
        const SimPlayer* p = Player(e);
        if (Hur_GetReportedValue(p, p, kSlotShootNow) < kShootNowReport) {
            // A weak reported value buys one update of waiting. The bit is cleared on the way out,
            // so the next call backs out or stands and then shoots anyway.
            if (flags & kFinishFlagWait) {
                flags &= ~kFinishFlagWait;
                return 0;
            }
            Bhv_BackOutOrStand(e);
        }
        Request(e, kReqShotStart);
        return 0;
    }
    int32_t slot = 0;
    // The pass is tried before the airborne check, so it stays possible when a pull-up no longer
    // is.
    if ((flags & kFinishFlagKickOut) && Bhv_FindKickOutPass(e, &slot)) {
        Request(e, Bhv_PassStateForSlot(slot));
        return 0;
    }
    // Returning here leaves the pull-up bit untouched, so the single pull-up decision is not spent
    // in the air.
    if (Mvs_IsJumpShotAirborne(e))
        return 0;
    Bhv_PullUpOnce(e, &flags, kFinishFlagPullUp);
    return 0;
}

uint32_t Bhv_RimAttackUpdate(SimEntity* e, BhvWord* data)
{
    SimPlayer* p = Player(e);
    if (!p || !e->ai || !e->control || !e->move)
        return kBhvPop;
    const float contact = Bhv_GetContactStrength(e);
    const float dB = Sim_GetDistToOffenseBasket(e);
    Bhv_StopPlayer(e);
    if (g_SimGameState != kGameStateLive || !IsBallHolder(e) || (AnimFlags(e) & kAnimCollisionReaction) ||
        Off_DribbleDead(e) || contact > kContactLimit || p->team != g_OffenseTeam)
        return kBhvPop;
    if ((AnimFlags(e) & kOffAnimBusyFlags) || (e->move->stateFlags & kStateShotLock))
        return 0;
    // Away from the rim, attempts are limited to the updates the stagger check lets through;
    // inside 152.4 one is made on every update.
    if (dB < kRimAttackClose || Off_StaggerDue(e, 3, 3)) {
        if (data[0].u & kRimAttackFlagDunker)
            Mvs_StartDunkAttempt(e);
        else
            Mvs_StartLayupOrDunk(e);
    }
    if (BasketOffset(e) < kQuarterTurn)
        Bhv_RunAtBasket(e);
    else
        Bhv_TurnInPlace(e->control, Phy_GetAngleToAttackedBasket(e));
    return 0;
}

// The bit is cleared whatever the answer, so the random decision is made once per finish. Drawing
// on every update would make a pull-up almost certain over time.
void Bhv_PullUpOnce(SimEntity* e, uint32_t* flags, uint32_t bit)
{
    if ((*flags & bit) && Bhv_ShouldPullUp(e)) {
        e->control->desiredSpeed = 0.0f;
        Request(e, kReqShotRelease);
    }
    *flags &= ~bit;
}

// Answers by a random draw whose chance depends on pressure, shot quality and rating. There is no
// pull-up late on the shot clock, with a very good shot, or with no defender both near and in the
// path.
int Bhv_ShouldPullUp(SimEntity* e)
{
    SimPlayer* p = Player(e);
    if (!p)
        return 0;
    const float chance = ShotChance(e);
    if (Tac_GetTimeToShoot() <= kPullUpLateClock || chance >= kPullUpGoodShot)
        return 0;
    float q = 0.0f;
    ForEachOpponent(e, [&](SimPlayer* d) {
        if (Sim_GetDistToEntity(e, &d->ent) < kPressRange && Tac_IsDefenderInPath(p, d, 0, 0)) {
            q = 1.0f;
            return true;
        }
        return false;
    });
    if (q == 0.0f)
        return 0;
    const float dB = Phy_GetDistToAttackedBasket(e);
    // Each distance band has its own rating and minimum: 85 close in, 50 at medium range and 15
    // beyond. Below the minimum the rating becomes -1 and he never pulls up.
    int32_t rating;
    if (dB < 152.4f)
        rating = Rating(e, kRstShotClose) >= 85 ? Rating(e, kRstShotClose) : -1;
    else if (dB < 426.72f)
        rating = Rating(e, kRstShotMedium) >= 50 ? Rating(e, kRstShotMedium) : -1;
    else
        rating = Rating(e, kRstThree) >= 15 ? Rating(e, kRstThree) : -1;
    if (rating < 0)
        return 0;
    if (chance <= kPoorShot)
        q += 0.5f;
    float k;
    if (dB <= kTallNear && HeightCm(p) >= kTallHeight)
        k = 0.4f;
    else
        k = rating >= 80 ? 0.1f : 0.2f;
    // A shot chance of 0.1 raises q to 1.5; with a rating of 70 away from the basket the limit is
    // 1.5 x 0.2 = 0.3. A tall man near the rim with a fair shot gets 1 x 0.4.
    const float limit = std::fmax(std::fmin(q * k, 1.0f), 0.0f);
    return Draw() < limit ? 1 : 0;
}

int Bhv_FindKickOutPass(SimEntity* e, int32_t* outSlot)
{
    SimPlayer* p = Player(e);
    if (!p)
        return 0;
    if (g_SimGameState == kGameStateWhistle || (AnimFlags(e) & kAnimKickOutBusy) || !Bhv_HoldsBall(e) ||
        Tac_GetTimeToShoot() < kKickOutClock)
        return 0;
    const int32_t skill = SkillLevel();
    // The top skill level waives the limits on height and ball handling.
    if (skill != 2 && (HeightCm(p) > kKickOutTallest ||
                       Rating(e, kRstHandleBall) < kKickOutHandling))
        return 0;
    const float chance = ShotChance(e);
    const bool outside = IsBeyondArc(e);
    // He keeps the ball if his own shot is good enough. Beyond the arc a chance above 0.08 is
    // already enough, against 0.3 inside.
    if (chance > kKickOutInsideShot || (outside && chance > kKickOutOutsideShot))
        return 0;
    SimPlayer* mate = Tac_FindMostOpenTeammate(p);
    if (!mate || Tac_GetPassOpenness(mate) < kKickOutOpenness)
        return 0;
    // With no defender on him there is no pressure to pass out of.
    if (Tac_FindNearestDefenders(p, nullptr, nullptr) == 0)
        return 0;
    if (Tac_PlayCallHasFlags(p->team, kPlayPostShootsEarly))
        return 0;
    // This play flag adds a comparison. From beyond the arc he does not pass to a man inside it.
    // With both on the same side of the arc, the mate needs more than 1.25 times his chance: above
    // 0.25 for his own 0.2.
    if (Tac_PlayCallHasFlags(p->team, kPlayPostPassesOut)) {
        const bool mateOutside = IsBeyondArc(&mate->ent);
        if (outside && !mateOutside)
            return 0;
        // A team-mate beyond the arc while he is inside is worth the pass.
        if (!(mateOutside && !outside) && !(Hur_EvalShotChance(mate, 0, 0, nullptr) > kKickOutBetter * chance))
            return 0;
    }
    // One game type skips the draw, so there every pass that got this far is made.
    if (g_GameSettings.GameType != kGameTypeRidOva && !(Draw() < kKickOutChance[skill]))
        return 0;
    if (outSlot)
        *outSlot = mate->slot;
    return 1;
}

int Bhv_ShouldBackOut(SimEntity* e)
{
    float sum = 0.0f;
    ForEachOpponent(e, [&](SimPlayer* d) {
        // Opponents near him and close to the line to the basket add weight, and one with the
        // blocking bit counts 1.0 instead of 0.3. The callback returns false so that all of them
        // are counted.
        if (Sim_GetDistToEntity(e, &d->ent) < kPressRange && Sim_IsNearBasketLine(&d->ent, e, kLaneCone))
            sum += (AnimFlags(&d->ent) & kAnimBlocking) ? kBlockerWeight : kOtherWeight;
        return false;
    });
    if (sum == 0.0f)
        return 0;
    // One blocker and one other defender sum to 1.3, a chance of 0.52. From a sum of 2.5 the
    // back-out is certain.
    return Draw() < std::fmin(kBackOutScale * sum, 1.0f) ? 1 : 0;
}

void Bhv_BackOutOrStand(SimEntity* e)
{
    ControlRecord* c = e->control;
    if (Bhv_ShouldBackOut(e)) {
        // Adds half a turn to the basket angle and wraps it to 16 bits: 0xC000 becomes 0x4000. He
        // moves straight away from the basket.
        c->desiredHeading = uint32_t(Phy_GetAngleToAttackedBasket(e) + 0x8000) & 0xFFFFu;
        c->desiredSpeed = 1.0f;
    } else {
        c->desiredSpeed = 0.0f;
    }
}
