/*
 * Runs the dead time between a stop in play and the restart. Bhv_BeginStoppage switches the
 * restart mode on and pushes a wait behaviour on the players that can take it; each wait starts
 * that player's walk to his restart spot and pops itself once the stoppage is over or the game
 * state has moved on. Bhv_UpdateStoppageTimer advances the shared g_StoppageState, sets the over
 * flag the waits read and, when asked, diverts both teams to their huddle spots. Bhv_EndStoppage
 * undoes both routes, and g_TeamSpots.teamReset tells it whether the behaviour stacks need a reset
 * too.
 */
#include "Game/behaviours/Stoppages.h"

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaServices.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/SpotBehaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

StoppageState g_StoppageState = {};

// The first row of spots is the home team's, at negative z, the second the away team's, at
// positive z. Headings count 65536 to the turn, so 16384 is 90 degrees and 8192 is 45. The
// player's place in his team list picks the spot.
TeamSpots g_TeamSpots = {
    0,
    {2419, 1290},
    kHuddleAnimations,
    {
        {{800.0f, -975.0f, 2730}, {750.0f, -910.0f, 10558}, {680.0f, -750.0f, 16566}, {750.0f, -600.0f, 23847},
         {800.0f, -525.0f, 30037}},
        {{800.0f, 525.0f, 8192}, {750.0f, 600.0f, 13653}, {680.0f, 750.0f, 16384}, {760.0f, 900.0f, 20935},
         {790.0f, 975.0f, 24576}},
    },
};

// Slot 0 holds the marked player and slot 1 a teammate. Bhv_GetRestartSide compares addresses
// only, so a cleared pair matches nobody.
SimPlayer* g_StoppagePairA[2] = {};
SimPlayer* g_StoppagePairB[2] = {};

const BehaviorDescriptor g_BhvStoppageWaitDesc = {Bhv_StoppageWaitUpdate, nullptr, 0};

namespace {

constexpr uint32_t kControlFlagStoppage = 0x80;
constexpr int32_t kCoachStoppage = 2;
constexpr int32_t kCoachTeamReset = 21;
constexpr float kTeamResetTime = 3.5f;          // s
constexpr float kStoppageLength = 5.0f;         // s
constexpr float kStoppageLengthRidOva = 2.0f;   // s
constexpr int32_t kFarBehind = -15;             // points
constexpr uint32_t kWalkInputs = kConInputFacingModeMask;
// Animations the wait refuses to interrupt (flag bits 12 to 15 and 29).
constexpr uint32_t kAnimNoWait = (1u << 12) | (1u << 13) | (1u << 14) | (1u << 15) | (1u << 29);
constexpr uint32_t kAnimNoControlFlags = 1u << 19;
// The hold-ball behaviour is the one whose flags are exactly these.
constexpr uint32_t kHoldBallFlags = kBhvFlagPlaySlot | kBhvFlagTransient;

// The huddle animations as the random-animation move's one-entry lists.
const MoveAnimList kHuddleLists[kHuddleAnimations] = {
    {1, &g_TeamSpots.huddleAnimations[0]},
    {1, &g_TeamSpots.huddleAnimations[1]},
};

bool Practice() { return g_GameSettings.GameType == kGameTypePractice; }

void CoachesReact(int32_t situation)
{
    Arena_CoachReact(0, situation);
    Arena_CoachReact(1, situation);
}

void SetBusy(SimPlayer* p, bool on)
{
    if (PlayerMsgBlock* b = p->ent.messages)
        b->Flags = on ? (b->Flags | kMsgBlockNotProcessed) : (b->Flags & ~kMsgBlockNotProcessed);
}

// Bhv_AreTeamPlayersAtSpots counts this bit, so one left over from an earlier walk would report a
// player as arrived before he has set off.
void ClearAtSpot(SimPlayer* p)
{
    if (p->ent.move)
        p->ent.move->stateFlags &= ~kStateAtSpot;
}

void ClearAiFlag(SimPlayer* p, uint32_t flag)
{
    if (p->ent.ai)
        p->ent.ai->flags &= ~flag;
}

// The link to the next player is read after fn returns, so fn must not take the player out of the
// list.
template <class Fn>
void ForEachPlayer(Fn fn)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        fn(p);
}

// Home team first, then away, each in team order, with the index in it.
template <class Fn>
void ForEachTeamPlayer(Fn fn)
{
    // The fixed order matters twice: the index picks the huddle spot, and the callbacks draw from
    // the shared random generator, so another order would hand the same draws to different
    // players.
    SimTeam* teams[2] = {&g_HomeTeam, &g_AwayTeam};
    for (int t = 0; t < 2; ++t) {
        int i = 0;
        for (SimPlayer* p = teams[t]->firstPlayer; p && i < kSimMaxPlayersPerSide; p = p->nextTeammate, ++i)
            fn(p, t, i);
    }
}

void ClearPlayCalls()
{
    Tac_ClearPlayCall(&g_HomeTeam);
    Tac_ClearPlayCall(&g_AwayTeam);
}

// Both players of a contact call the referees have not resolved yet.
bool InPendingContactCall(const SimPlayer* p)
{
    // Params 2 and 3 are read as players only for a contact call, so the resolver has to be
    // checked before they are touched.
    if (g_RefPendingCall.Resolve != REF_ResolveContactCall)
        return false;
    return p == REF_ParamPlayer(g_RefPendingCall.Params[2]) || p == REF_ParamPlayer(g_RefPendingCall.Params[3]);
}

bool HoldsBallBehaviour(const SimEntity* e)
{
    if (e->type != kSimEntityPlayer || !e->ai)
        return false;
    const AiRecord* ai = e->ai;
    // The walk is bounded by the slot count as well as by the depth, so a depth beyond the array
    // cannot read past it. The flags must be equal, not merely contain the two bits: a behaviour
    // with a further flag does not match.
    for (int32_t k = 0; k < ai->stackDepth && k < kBhvStackSlots; ++k) {
        const BehaviorDescriptor* d = ai->stack[k].descriptor.Get();
        if (d && d->flags == kHoldBallFlags)
            return true;
    }
    return false;
}

// Locked players keep their physics limits, message flag and AI flag, but the wait is still
// offered to them; its update holds them still for as long as the lock lasts.
void StopWaitingPlayers(bool clearAiFlag)
{
    ForEachTeamPlayer([clearAiFlag](SimPlayer* p, int, int) {
        if (!Mvs_IsLocked(p->ent.move)) {
            if (p->ent.body)
                Phy_ResetLimits(p->ent.body);
            SetBusy(p, true);
            if (clearAiFlag)
                ClearAiFlag(p, kAiFlagLooseBallCatch);
        }
        Bhv_StartStoppageWait(p);
    });
}

void MarkPair(SimPlayer** pair, SimPlayer* player)
{
    // The partner is the next teammate, and the last in the list wraps round to the first: in a
    // list of A, B, C, marking C gives C and A. On a team of one both slots hold the same player.
    // A null player empties the pair.
    pair[0] = player;
    pair[1] = player ? (player->nextTeammate ? player->nextTeammate : (player->team ? player->team->firstPlayer : nullptr))
                     : nullptr;
}

// Steps 1 and 2 of the end: the flags go and every player is free again.
void ReleaseFlags()
{
    Sim_ClearPlayersControlFlags(kControlFlagStoppage);
    Mvs_SetRestartMode(0);
    ForEachPlayer([](SimPlayer* p) {
        SetBusy(p, false);
        ClearAtSpot(p);
    });
}

int32_t Score(const SimTeam* team) { return team && team->gameState ? team->gameState->Score : 0; }

} // namespace

// In practice no control flags are raised and the loose-ball flag is kept. A team reset asked for
// earlier stays pending, since only over and the timer are cleared here.
void Bhv_BeginStoppage()
{
    Mvs_SetRestartMode(1);
    g_StoppageState.over = 0;
    g_StoppageState.timer = 0.0f;
    ClearPlayCalls();
    if (!Practice())
        Bhv_SetPlayersControlFlags(kControlFlagStoppage);
    StopWaitingPlayers(!Practice());
    CoachesReact(kCoachStoppage);
}

void Bhv_StartStoppageWaitAll() { StopWaitingPlayers(true); }

// Adds the mask to the flags already set. Players in an unresolved contact call, in a shot, or in
// an animation that opts out are passed over, so the mask does not reach everyone.
void Bhv_SetPlayersControlFlags(uint32_t mask)
{
    ForEachPlayer([mask](SimPlayer* p) {
        if (!p->ent.control || InPendingContactCall(p) || Mvs_IsShooting(p->ent.move))
            return;
        if (p->ent.anim && (p->ent.anim->properties & kAnimNoControlFlags))
            return;
        p->ent.control->controlFlags |= mask;
    });
}

// Does nothing for a player who already waits, so a repeated call cannot stack a second wait. A
// player refused because of his animation, shot lock or incoming pass is not queued for later; he
// waits only if this is called again.
void Bhv_StartStoppageWait(SimPlayer* player)
{
    SimEntity* e = player ? &player->ent : nullptr;
    if (!e || !e->ai || Bhv_Find(e->ai, &g_BhvStoppageWaitDesc))
        return;
    if ((e->anim && (e->anim->properties & kAnimNoWait)) || (e->move && (e->move->stateFlags & kStateShotLock)))
        return;
    if (Bhv_IsReceivingPass(e->ai))
        return;
    BehaviorStackEntry* s = Bhv_Push(e, &g_BhvStoppageWaitDesc);
    // data[0] tells whether the walk has started and data[1] is the delay left. With a delay of 0
    // the first update of positive length takes it below zero and starts the walk.
    s->data[0].i = 0;
    s->data[1].f = 0.0f;
    // The computer's players set off at once, but the draw keeps the shared
    // generator in step.
    if (e->control && e->control->port == -1)
        s->data[1].f = ZkRandom_NextFloat(&g_GameRandom) * 0.0f;
}

// Returns 0 to stay on the stack and kBhvPop to leave it.
uint32_t Bhv_StoppageWaitUpdate(SimEntity* entity, BhvWord* data)
{
    if (!entity || !entity->ai)
        return kBhvPop;
    const int hold = HoldsBallBehaviour(entity) ? 1 : 0;
    entity->ai->flags |= kAiFlagRunNextFrame;
    data[1].f -= g_SimFrameDt;
    ControlRecord* c = entity->control;
    if (c && Mvs_IsLocked(entity->move)) {
        c->desiredSpeed = 0.0f;
        c->inputFlags &= ~kWalkInputs;
    }
    // data[0] takes the answer of the walk's start, so a 0 leaves the condition open and the start
    // is tried again on the next update.
    if (data[0].i == 0 && data[1].f < 0.0f && !Mvs_IsWalkingToRestartSpot(entity)) {
        data[0].i = Mvs_StartWalkToRestartSpot(entity, Bhv_GetRestartSide(entity), hold);
        if (c) {
            c->desiredSpeed = 0.0f;
            c->inputFlags &= ~kWalkInputs;
        }
    }
    const int32_t s = g_SimGameState;
    // Both conditions must hold to go on waiting: the timer has not run out, and the game is still
    // at a period end, timeout or whistle. The at-spot bit is dropped on the way out so that it
    // cannot count for a later stoppage.
    if (!g_StoppageState.over && (s == kGameStatePeriodEnd || s == kGameStateTimeout || s == kGameStateWhistle))
        return 0;
    if (entity->move)
        entity->move->stateFlags &= ~kStateAtSpot;
    return kBhvPop;
}

int32_t Bhv_GetRestartSide(const SimEntity* entity)
{
    if (!entity || entity->type != kSimEntityPlayer)
        return 0;
    const auto* p = reinterpret_cast<const SimPlayer*>(entity);
    // The margin is tested before the marks, so it overrides them. It is strict: at 80 to 95 the
    // difference is -15 and a marked player keeps his side, at 80 to 96 it is -16 and he gets 0.
    if (p->team && Score(p->team) - Score(p->team->opponent) < kFarBehind)
        return 0;
    if (p == g_StoppagePairA[0] || p == g_StoppagePairA[1])
        return -1;
    if (p == g_StoppagePairB[0] || p == g_StoppagePairB[1])
        return 1;
    return 0;
}

void Bhv_MarkPlayerPairA(SimPlayer* player) { MarkPair(g_StoppagePairA, player); }
void Bhv_MarkPlayerPairB(SimPlayer* player) { MarkPair(g_StoppagePairB, player); }

// An entity that is not a player leaves the earlier mark as it was.
void Bhv_SetOffendingPlayer(SimEntity* player)
{
    if (SimPlayer* p = Mvs_AsPlayer(player))
        Bhv_MarkPlayerPairA(p);
}

void Bhv_SetOffendedPlayer(SimEntity* player)
{
    if (SimPlayer* p = Mvs_AsPlayer(player))
        Bhv_MarkPlayerPairB(p);
}

void Bhv_ClearMarkedPlayers()
{
    g_StoppagePairA[0] = g_StoppagePairA[1] = nullptr;
    g_StoppagePairB[0] = g_StoppagePairB[1] = nullptr;
}

// The behaviours' notice of a timeout: the players a violation or foul
// marked no longer choose the side of their walk, for the timeout sends both
// teams to their huddle spots (the coach's timeout sequence) rather than back
// to the call.
void Bhv_StartTimeoutBehaviour(SimTeam*) { Bhv_ClearMarkedPlayers(); }

// The over flag is only raised here; the waits act on it in their own update. In the
// kGameTypeRidOva game type that happens after 2 s, ahead of the 3.5 s reset mark; in the others
// the 5 s leave 1.5 s after a reset.
int Bhv_UpdateStoppageTimer(float dt)
{
    g_StoppageState.timer += dt;
    // Bhv_ResetTeamsToSpots clears the request, so the reset happens once although the timer stays
    // past the mark.
    if (g_StoppageState.teamResetOnTimer && g_StoppageState.timer > kTeamResetTime) {
        Bhv_ResetTeamsToSpots();
        CoachesReact(kCoachTeamReset);
    }
    const float length = g_GameSettings.GameType == kGameTypeRidOva ? kStoppageLengthRidOva : kStoppageLength;
    if (g_StoppageState.timer > length)
        g_StoppageState.over = 1;
    return 1;
}

void Bhv_RequestTimedTeamReset() { g_StoppageState.teamResetOnTimer = 1; }
int Bhv_IsStoppageOver() { return g_StoppageState.over; }
float Bhv_GetStoppageTime() { return g_StoppageState.timer; }
int Bhv_IsStoppageActive() { return Mvs_IsRestartFlagSet(); }

// Goes through the release first and then stops everyone again, so the control flags are worked
// out afresh from what each player is doing now. The teamReset mark makes Bhv_EndStoppage reset
// the behaviour stacks later.
int Bhv_ResetTeamsToSpots()
{
    g_TeamSpots.teamReset = 1;
    g_StoppageState.teamResetOnTimer = 0;
    // A player's hold on the ball is ended before his behaviours are reset for the walk.
    if (g_SimBall && g_SimBall->holder && g_SimBall->holder->type == kSimEntityPlayer)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    ClearPlayCalls();
    Sim_ClearPlayersControlFlags(kControlFlagStoppage);
    Mvs_SetRestartMode(0);
    ForEachPlayer([](SimPlayer* p) {
        SetBusy(p, false);
        ClearAtSpot(p);
    });
    if (!Practice())
        Bhv_SetPlayersControlFlags(kControlFlagStoppage);
    ForEachTeamPlayer([](SimPlayer* p, int team, int i) {
        if (p->ent.body)
            Phy_ResetLimits(p->ent.body);
        SetBusy(p, true);
        if (!Practice())
            ClearAiFlag(p, kAiFlagLooseBallCatch);
        Bhv_SendPlayerToTeamSpot(p, team, i);
    });
    CoachesReact(kCoachStoppage);
    return 1;
}

void Bhv_SendPlayerToTeamSpot(SimPlayer* player, int team, int index)
{
    if (!player || team < 0 || team > 1 || index < 0 || index >= kTeamSpots)
        return;
    SimEntity* e = &player->ent;
    Bhv_ResetEntityBehaviour(e);
    Bhv_SetGotoSpotSpeed(0.5f);
    // The stack runs from the top, so the pushes are in reverse: he walks to the spot, then turns
    // to the heading, then holds there.
    Bhv_Push(e, &g_BhvHoldAtSpotDesc);
    Bhv_Push(e, &g_BhvFaceHeadingDesc);
    Bhv_Push(e, &g_BhvGotoSpotDesc);
    // The draw modulo 2 gives 0 or 1, and the same number serves the list and playlistIndex below,
    // which must agree.
    const auto k = int32_t(ZkRandom_Next(&g_GameRandom) % uint64_t(kHuddleAnimations));
    Mvs_StartRandomAnimation(e, &kHuddleLists[k]);
    // The target is filled in after the animation has been started, on the move state the entity
    // then has.
    if (MoveState* m = e->move) {
        const TeamSpot& spot = g_TeamSpots.spots[team][index];
        m->playlistMode = 1;
        m->target.anim = &kHuddleLists[k];
        m->playlistIndex = k;
        m->target.point[0] = spot.x;
        m->target.point[2] = spot.z;
        m->target.heading = spot.heading;
    }
    ClearAiFlag(player, kAiFlagLooseBallCatch);
}

// Without a team reset only the flags are released and the stacks are left alone, since the waits
// pop themselves. Clearing teamReset makes a second call take that short way.
void Bhv_EndStoppage()
{
    ReleaseFlags();
    if (!g_TeamSpots.teamReset)
        return;
    ForEachPlayer([](SimPlayer* p) {
        SetBusy(p, false);
        Bhv_ReleasePlayerFromSpot(p);
    });
    g_TeamSpots.teamReset = 0;
    CoachesReact(kCoachStoppage);
    Sim_ClearPlayersControlFlags(kControlFlagStoppage);
}

void Bhv_ReleasePlayersAfterStoppage() { ReleaseFlags(); }

void Bhv_ReleasePlayerFromSpot(SimPlayer* player)
{
    if (!player)
        return;
    Bhv_ResetEntityBehaviour(&player->ent);
    SetBusy(player, false);
    ClearAtSpot(player);
}

int Bhv_AreTeamPlayersAtSpots(const SimTeam* team)
{
    if (!team)
        return 0;
    int32_t n = 0;
    int i = 0;
    for (const SimPlayer* p = team->firstPlayer; p && i < kSimMaxPlayersPerSide; p = p->nextTeammate, ++i)
        if (p->ent.move && (p->ent.move->stateFlags & kStateAtSpot))
            ++n;
    // The count must equal the players per side: with 5 a side, four at their spots still answer
    // 0.
    return n == g_GameSettings.PlayersPerSide ? 1 : 0;
}

void Bhv_PlaceTeamAtSpots(SimTeam* team)
{
    if (!team)
        return;
    // Any team that is not the home team takes the away spots. Only x and z are passed on; the
    // spot's heading is not applied here.
    const int side = team == &g_HomeTeam ? 0 : 1;
    int i = 0;
    for (SimPlayer* p = team->firstPlayer; p && i < kTeamSpots; p = p->nextTeammate, ++i)
        Anim_SetEntityPosition(&p->ent, g_TeamSpots.spots[side][i].x, g_TeamSpots.spots[side][i].z);
    Arena_OnTeamPlaced(side);
}

// The timer keeps its value, as Bhv_BeginStoppage sets it to zero.
void Bhv_ResetStoppageState()
{
    g_TeamSpots.teamReset = 0;
    g_StoppageState.over = 0;
    g_StoppageState.teamResetOnTimer = 0;
    Bhv_ClearMarkedPlayers();
}
