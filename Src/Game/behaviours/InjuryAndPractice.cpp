/*
 * Runs seven behaviours for moments outside ordinary play, each a start function that pushes a
 * descriptor and an update that steers the entity through its control record. An update returns 0
 * to stay on the stack and kBhvPop to leave it. State sits mostly in globals such as g_InjuryInfo,
 * g_SimBall and g_SimTime, so the updates look at these again instead of trusting what held at the
 * start; the delayed reaction alone keeps data in its stack entry. Control flags are set after a
 * push that gave a real entry, and the matching end function clears them.
 */
#include "Game/behaviours/InjuryAndPractice.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/OffenseMovement.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

// Approach and watch share one end function because both set the same control flag. The two user
// helps below are paired in the same way.
const BehaviorDescriptor g_BhvInjuryApproachDesc = {Bhv_InjuryApproachUpdate, Bhv_InjuryGatheringEnd, kBhvFlagPlaySlot};
const BehaviorDescriptor g_BhvInjuryWatchDesc = {Bhv_InjuryWatchUpdate, Bhv_InjuryGatheringEnd, kBhvFlagPlaySlot};
const BehaviorDescriptor g_BhvUserFaceBasketDesc = {Bhv_UserFaceBasketUpdate, Bhv_UserInboundHelpEnd, 0};
const BehaviorDescriptor g_BhvUserGiveInboundRoomDesc = {Bhv_UserGiveInboundRoomUpdate, Bhv_UserInboundHelpEnd, 0};
const BehaviorDescriptor g_BhvDelayedReactionDesc = {Bhv_DelayedReactionUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvPracticeOffenseDesc = {Bhv_PracticeOffenseUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvPracticeDefenseDesc = {Bhv_PracticeDefenseUpdate, nullptr, 0};

namespace {

// Lengths are in centimetres. Between kInjuryClose and kInjuryFar lies a band in which a team-mate
// stands still, so he does not swing between walking up and backing off.
constexpr float kInjuryFar = 457.2f;
constexpr float kInjuryClose = 304.8f;
constexpr float kInjuryWalkSpeed = 0.5f;
constexpr int32_t kInjuryFacedWithin = 0x2000;   // 45 degrees

constexpr float kLooseBallNear = 91.44f;
constexpr float kHolderNear = 243.84f;
constexpr float kRoomEnough = 268.224f;
constexpr float kStepBackMargin = -243.84f;
constexpr float kFaceBasketSpeed = 0.5f;

constexpr uint32_t kStyleA = kConInputFacingTargetMask;   // style field A (bits 8-9)
constexpr uint32_t kStyleB = kConInputFacingModeMask;     // style field B (bits 10-11)
constexpr uint32_t kStyleBApproach = kConInputFaceToward; // style field B = 1

constexpr int32_t kReqFoulReaction = 87;
constexpr int32_t kReqBasketReaction = 90;

// The heuristic reports a practice defender does not make.
constexpr int kPracticeQuietSlots[] = {5, 6, 8};

SimPlayer* InjuredPlayer()
{
    // Null as soon as the game state is no longer the injury, which is how both gathering updates
    // learn that they must pop.
    return g_SimGameState == kGameStateInjury ? g_InjuryInfo.Player : nullptr;
}

bool BallIsLoose()
{
    const SimBall* b = g_SimBall;
    // The state alone is not enough: a ball with a holder does not count as loose, whatever its
    // state says.
    return b && !b->holder &&
           (b->state == kBallStateFree || b->state == kBallStateRolling || b->state == kBallStateLoose);
}

SimPlayer* OnCourtHolder()
{
    return g_SimBall ? Mvs_AsPlayer(g_SimBall->holder) : nullptr;
}

// A port of -1 marks a player whom no user controls.
bool IsUser(const SimEntity* e) { return e && e->control && e->control->port != -1; }

bool Runs(const SimEntity* e, const BehaviorDescriptor* d) { return e->ai && Bhv_Find(e->ai, d); }

// The injured player's gathering: the ball is dropped, his loose-ball catch
// is off.
void LetGoOfBall(SimEntity* e)
{
    // Tested first, since detaching and stopping act on the one shared ball and must not touch it
    // while somebody else has it.
    if (Bhv_HoldsBall(e)) {
        Sim_DetachBall(g_SimBall, kBallStateDead);
        Phy_StopBall(g_SimBall);
    }
    if (e->ai)
        e->ai->flags &= ~kAiFlagLooseBallCatch;
}

void FaceInjured(SimEntity* e, const SimPlayer* injured)
{
    ControlRecord* c = e->control;
    c->desiredSpeed = 0.0f;
    c->inputFlags &= ~kStyleB;
    // Angles count 0x10000 to the full turn. Up to 45 degrees off he just stands; at 60 degrees
    // (0x2AAA) he gets the bearing as heading, together with speed 1 and the turn-in-place flag.
    const int32_t bearing = Bhv_FloorBearing(Sim_GetEntityPosition(e), Sim_GetEntityPosition(&injured->ent));
    if (Bhv_AbsAngleDiff(bearing, Anim_GetFacing(e)) > kInjuryFacedWithin) {
        c->desiredHeading = uint32_t(bearing);
        c->desiredSpeed = 1.0f;
        c->inputFlags |= kConInputTurnInPlace;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The injury gathering

void Bhv_StartInjuryGathering(SimPlayer* player)
{
    SimPlayer* injured = InjuredPlayer();
    if (!player || !injured || !player->ent.ai || !player->ent.control)
        return;
    const BehaviorDescriptor* d = player->team == injured->team ? &g_BhvInjuryApproachDesc : &g_BhvInjuryWatchDesc;
    // Makes the call repeatable: a player already in the right behaviour is not pushed a second
    // time.
    if (Runs(&player->ent, d))
        return;
    // The scratch entry stands for a push without a real place on the stack. Flagging the player
    // then would leave a flag with no behaviour whose end could clear it.
    if (Bhv_Push(&player->ent, d) != &g_BhvScratchEntry)
        player->ent.control->controlFlags |= kConFlagInjuryGathering;
}

uint32_t Bhv_InjuryApproachUpdate(SimEntity* e, BhvWord*)
{
    SimPlayer* injured = InjuredPlayer();
    if (!injured || !e || !e->control)
        return kBhvPop;
    LetGoOfBall(e);
    const float* at = Sim_GetEntityPosition(e);
    const float* them = Sim_GetEntityPosition(&injured->ent);
    const float d = Bhv_FloorDistance(at, them);
    if (d > kInjuryFar) {
        Bhv_SteerArriveAtPoint(e, them, kInjuryWalkSpeed);
    } else if (d < kInjuryClose) {
        // The target is the injured player's position mirrored through his own: with the injured
        // at x = 0 and him at x = 200 it is x = 400, straight away from the injured. The injured
        // player runs this update too; his distance is 0 and the mirrored point is where he
        // already is.
        const float back[3] = {2.0f * at[0] - them[0], 0.0f, 2.0f * at[2] - them[2]};
        Bhv_SteerArriveAtPoint(e, back, kInjuryWalkSpeed);
    } else {
        FaceInjured(e, injured);
    }
    return 0;
}

uint32_t Bhv_InjuryWatchUpdate(SimEntity* e, BhvWord*)
{
    SimPlayer* injured = InjuredPlayer();
    if (!injured || !e || !e->control)
        return kBhvPop;
    LetGoOfBall(e);
    FaceInjured(e, injured);
    return 0;
}

void Bhv_InjuryGatheringEnd(SimEntity* e, BhvWord*)
{
    if (e && e->control)
        e->control->controlFlags &= ~kConFlagInjuryGathering;
}

// ---------------------------------------------------------------------------
// Help for user-controlled players

int Bhv_IsUserDefenderNearLooseBall(const SimPlayer* player)
{
    // Note the inverted result: a failed condition gives 1, the same answer as being too far away,
    // so callers test for 0 to mean near.
    if (!player || !BallIsLoose() || !IsUser(&player->ent) || player->team != g_DefenseTeam || !g_SimBall->physics)
        return 1;
    const float* b = g_SimBall->physics->position;
    const float* at = Sim_GetEntityPosition(&player->ent);
    // Height counts here, unlike in the floor distances used elsewhere. A ball 100 cm above his
    // position is not near, even when it is straight over him.
    const float dx = b[0] - at[0], dy = b[1] - at[1], dz = b[2] - at[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz) < kLooseBallNear ? 0 : 1;
}

void Bhv_StartUserFaceBasket(SimPlayer* player)
{
    if (!player || !IsUser(&player->ent) || !player->ent.ai)
        return;
    if (OnCourtHolder() == player || Bhv_IsUserDefenderNearLooseBall(player) != 0 || !BallIsLoose())
        return;
    // Both helps use the kConFlagUserHelp flag and the same end. Were this one put on top of a
    // running room behaviour, its end would clear the flag the other still needs.
    if (Runs(&player->ent, &g_BhvUserFaceBasketDesc) || Runs(&player->ent, &g_BhvUserGiveInboundRoomDesc))
        return;
    if (Bhv_Push(&player->ent, &g_BhvUserFaceBasketDesc) != &g_BhvScratchEntry)
        player->ent.control->controlFlags |= kConFlagUserHelp;
}

uint32_t Bhv_UserFaceBasketUpdate(SimEntity* e, BhvWord*)
{
    const SimPlayer* p = e ? Mvs_AsPlayer(e) : nullptr;
    if (p && e->control && BallIsLoose() && Bhv_IsUserDefenderNearLooseBall(p) == 0) {
        ControlRecord* c = e->control;
        // The heading follows the offence's attack direction, although the player steered is a
        // defender; the two directions lie half a turn (0x8000) apart.
        c->desiredHeading = Phy_GetTeamDirection(g_OffenseTeam) > 0 ? 0u : 0x8000u;
        Bhv_SetInputFlags(c, kStyleBApproach, kConInputTurnInPlace | kStyleA | kStyleB);
        c->desiredSpeed = kFaceBasketSpeed;
    }
    // Pops on each path, so one push steers for a single update and the start function has to be
    // called again for more.
    return kBhvPop;
}

void Bhv_StartUserGiveInboundRoom(SimPlayer* player)
{
    if (!player || !IsUser(&player->ent) || !player->ent.ai || OnCourtHolder() == player)
        return;
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (!holder || Runs(&player->ent, &g_BhvUserGiveInboundRoomDesc))
        return;
    // Out of bounds he must move however far the holder is; in bounds only a holder closer than
    // 243.84 cm is reason enough.
    const bool outside = !Court_IsPointInBounds(Sim_GetEntityPosition(&player->ent), 0.0f);
    if (!outside && !(Sim_GetDistToEntity(&player->ent, holder) < kHolderNear))
        return;
    if (Bhv_Push(&player->ent, &g_BhvUserGiveInboundRoomDesc) != &g_BhvScratchEntry)
        player->ent.control->controlFlags |= kConFlagUserHelp;
}

uint32_t Bhv_UserGiveInboundRoomUpdate(SimEntity* e, BhvWord*)
{
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (!e || !holder || holder == e || BallIsLoose())
        return kBhvPop;
    // Stopping needs more room than starting. At 250 cm in bounds the behaviour would not start,
    // but a player already stepping back goes on until he is past 268.224 cm, which prevents
    // flicker at the limit.
    if (Court_IsPointInBounds(Sim_GetEntityPosition(e), 0.0f) && Sim_GetDistToEntity(e, holder) > kRoomEnough)
        return kBhvPop;
    Bhv_StepBackInBounds(e, kStepBackMargin);
    return 0;
}

void Bhv_UserInboundHelpEnd(SimEntity* e, BhvWord*)
{
    // Clears style field B along with the flag, so that no facing mode from the help outlives it.
    if (e && e->control) {
        e->control->controlFlags &= ~kConFlagUserHelp;
        e->control->inputFlags &= ~kStyleB;
    }
}

// ---------------------------------------------------------------------------
// Delayed reactions

void Bhv_StartDelayedReaction(SimEntity* e, float delay, int32_t kind)
{
    // One reaction may wait at a time. A second call while the first is pending is dropped; it
    // changes neither the time nor the kind.
    if (!e || !e->ai || Runs(e, &g_BhvDelayedReactionDesc))
        return;
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvDelayedReactionDesc);
    // Word 0 is the moment the reaction is due, not the delay: started at 100.0 with a delay of
    // 1.5 it holds 101.5. Word 1 is the kind. The update relies on this layout.
    entry->data[0].f = g_SimTime + delay;
    entry->data[1].i = kind;
}

uint32_t Bhv_DelayedReactionUpdate(SimEntity* e, BhvWord* d)
{
    ControlRecord* c = e ? e->control : nullptr;
    if (!c)
        return kBhvPop;
    // Until the due time he is kept standing. The comparison is strict, so an update at exactly
    // the due time already makes the request.
    if (g_SimTime < d[0].f) {
        c->desiredSpeed = 0.0f;
        c->inputFlags &= ~kStyleB;
        return 0;
    }
    // A kind other than these two requests no state, but still clears the input flags below and
    // pops.
    if (d[1].i == kReactionComplaint)
        c->requestedState = kReqFoulReaction;
    else if (d[1].i == kReactionCelebration)
        c->requestedState = kReqBasketReaction;
    c->inputFlags &= ~(kConInputSprint | kConInputTurnInPlace | kStyleB);
    return kBhvPop;
}

// ---------------------------------------------------------------------------
// Practice

namespace {

void StartPractice(SimPlayer* player, const BehaviorDescriptor* d)
{
    // The running test must come before the clear; otherwise each repeated call would wipe the
    // stack and start the practice behaviour afresh.
    if (!player || !player->ent.ai || Runs(&player->ent, d))
        return;
    Bhv_Clear(&player->ent);
    Bhv_Push(&player->ent, d);
}

} // namespace

void Bhv_StartPracticeOffense(SimPlayer* player) { StartPractice(player, &g_BhvPracticeOffenseDesc); }
void Bhv_StartPracticeDefense(SimPlayer* player) { StartPractice(player, &g_BhvPracticeDefenseDesc); }

uint32_t Bhv_PracticeOffenseUpdate(SimEntity* e, BhvWord*)
{
    // Returns 0 here and below, so the practice behaviours do not pop themselves; they last until
    // something else takes them off the stack.
    if (!e || !e->control)
        return 0;
    if (e->ai)
        e->ai->flags |= kAiFlagLooseBallCatch;
    Bhv_StopPlayer(e);
    // The ball holder keeps what Bhv_StopPlayer gave him; the others are also held at speed 0 with
    // the turn-in-place flag.
    if (!Bhv_HoldsBall(e)) {
        e->control->desiredSpeed = 0.0f;
        e->control->inputFlags |= kConInputTurnInPlace;
    }
    return 0;
}

uint32_t Bhv_PracticeDefenseUpdate(SimEntity* e, BhvWord*)
{
    if (!e || !e->control)
        return 0;
    e->control->desiredSpeed = 1.0f;
    e->control->inputFlags |= kConInputTurnInPlace;
    // Set again on each update, so a threshold that other code raises for these slots lasts no
    // longer than the next update.
    if (SimPlayer* p = Mvs_AsPlayer(e))
        for (int slot : kPracticeQuietSlots)
            Hur_SetThreshold(p->heuristics, slot, -1.0f);
    // The reverse of the practice offence, which switches the loose-ball catch on.
    if (e->ai)
        e->ai->flags &= ~kAiFlagLooseBallCatch;
    return 0;
}
