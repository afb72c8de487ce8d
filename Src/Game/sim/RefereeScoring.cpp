/*
 * Turns a made basket or free throw into points, a possible clock stop and the restart that
 * follows. A restart is passed on through shared globals (a spot, kGameStateInbound and a cleared
 * g_RefStoppageFlag), and REF_SwitchPossession swaps offence and defence where the ball changes
 * hands. The sideline restart uses the same globals but takes its team from the pending call.
 */
#include "Game/sim/RefereeScoring.h"

#include "Game/data/GameSettings.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace {

constexpr float kLaneHalfWidth = 182.88f;
constexpr float kLaneNearZ = 853.44f;
constexpr float kBaselineInboundZ = 100.0f + 1432.56f;
constexpr float kStoppedClockMinimum = 0.4f;

bool IsStreet() { return g_GameSettings.GameType == kGameTypeRidOva; }

void AddPoints(const SimPlayer* scorer, int32_t points)
{
    if (scorer && scorer->team && scorer->team->gameState)
        scorer->team->gameState->Score += points;
}

// The floor of 0.4 keeps a clock stopped at, say, 0.1 clear of zero, because the referees' update
// ends the period once g_GameClock is no longer positive.
void StopGameClock()
{
    Anim_TimerPause(&g_GameClockNode);
    if (g_GameClock < kStoppedClockMinimum)
        g_GameClock = kStoppedClockMinimum;
}

// The other team inbounds from behind the baseline of the basket scored on.
void SetBaselineInbound(int32_t direction)
{
    g_InboundSpotX = -kRefBaselineInboundX;
    g_InboundSpotZ = kBaselineInboundZ * float(direction);
    g_SimGameState = kGameStateInbound;
    g_RefStoppageFlag = 0;
}

} // namespace

// Multiplying z by the attack direction folds both ends onto one test, so z = -1000 with Direction
// -1 counts as 1000. With no body or no offence the answer is 0.
int Court_IsInLane(const SimPlayer* player, float margin)
{
    if (!player || !player->ent.body || !g_OffenseTeam || !g_OffenseTeam->gameState)
        return 0;
    const float* at = player->ent.body->position;
    const float z = at[2] * float(g_OffenseTeam->gameState->Direction);
    const float x = at[0] < 0.0f ? -at[0] : at[0];
    return kLaneNearZ - margin < z && z < kCourtHalfLength + margin && x < kLaneHalfWidth + margin;
}

void REF_OnBasketMade(SimPlayer* scorer, int32_t direction)
{
    if (!g_ShotCounts && g_FreeThrowsLeft < 1) {
        g_RefStoppagePending = 0;
        return;
    }
    if (g_ShotIsThree) {
        AddPoints(scorer, IsStreet() ? 2 : 3);
        EVT_ThreePointerMade(scorer);
    } else if (g_ShotIsFreeThrow) {
        AddPoints(scorer, 1);
        EVT_FreeThrowMade(scorer, g_FreeThrowKeepBall);
    } else {
        AddPoints(scorer, IsStreet() ? 1 : 2);
        EVT_TwoPointerMade(scorer);
    }
    // The limit is strict: 59.9 left in period 1 stops the clock, 60.0 does not.
    if (g_SimGameState == kGameStateLive && g_GameClock < (g_SimPeriod == 1 ? 60.0f : 120.0f))
        StopGameClock();
    // With a call pending or the period over, neither the spot nor possession is touched here.
    if (!g_RefPendingCall.Test && g_SimGameState != kGameStatePeriodEnd) {
        SetBaselineInbound(direction);
        REF_SwitchPossession();
    }
    g_RefStoppagePending = 0;
}

void REF_OnFreeThrowMade(SimPlayer* scorer, int32_t direction)
{
    AddPoints(scorer, 1);
    EVT_FreeThrowMade(scorer, g_FreeThrowKeepBall);
    g_RefStoppagePending = 1;
    if (g_FreeThrowsLeft > 0 || g_FreeThrowOneAndOne)
        return;
    SetBaselineInbound(direction);
    if (!g_FreeThrowKeepBall)
        REF_SwitchPossession();
}

void REF_HoldForFreeThrows()
{
    if (g_FreeThrowsLeft > 0)
        g_RefStoppagePending = 1;
}

void REF_ResolveSidelineInbound()
{
    // Taken before REF_EndCall, so the team comparison at the end does not depend on what remains
    // in Params.
    const SimTeam* keeper = Ee_FromAddr<SimTeam>(g_RefPendingCall.Params[1]);
    REF_EndCall();
    if (Game_IsScrimmagePractice()) {
        Sim_RequestScrimmageRestart();
        return;
    }
    StopGameClock();
    REF_ResetShotClock();
    const float ballX = g_SimBall && g_SimBall->physics ? g_SimBall->physics->position[0] : 0.0f;
    g_InboundSpotX = ballX > 0.0f ? kRefInboundSideX : -kRefInboundSideX;
    // Uses the offence as it stands before the possession switch below, so the spot lies at the
    // end that team was attacking.
    const int32_t d = g_OffenseTeam && g_OffenseTeam->gameState ? g_OffenseTeam->gameState->Direction : 1;
    g_InboundSpotZ = kRefFreeThrowLineZ * float(d);
    g_RefStoppagePending = 1;
    g_SimGameState = kGameStateInbound;
    g_RefStoppageFlag = 0;
    if (keeper && keeper != g_OffenseTeam)
        REF_SwitchPossession();
}
