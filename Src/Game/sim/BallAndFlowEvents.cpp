// The ball and game-flow events: the ball changing hands, touches and
// deflections, possession changes, the jump ball, inbounds, the periods and
// the end of the game. They keep the referees informed and log the events;
// the shots, scoring, passes, steals, rebounds and the crowd, sound, camera,
// coach and emotion reactions are built on this.
#include <initializer_list>

#include "Game/audio/Audio.h"
#include "Game/moves/Moves.h"
#include "Game/presentation/GamePresentation.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/UserStats.h"

int32_t g_TipoffDone = 0;
int32_t g_InOvertime = 0;
int32_t g_ReboundPending = 0;

namespace {

constexpr int32_t kMsgJumpBallSetup = 3;
constexpr int32_t kMsgJumpBallTip = 5;
constexpr int32_t kMsgShotReleased = 6;
constexpr int32_t kMsgIntercept = 7;
constexpr int32_t kMsgShotStarted = 8;
constexpr int32_t kMsgShotGather = 9;
constexpr int32_t kMsgJumpBall = 12;
constexpr int32_t kSoundHorn = 32;

SimPlayer* OnCourtPlayer(SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr;
}

} // namespace

void EVT_GamePaused() {}
void EVT_GameResumed() {}

void EVT_BallAttached(SimBall* ball, SimEntity* entity)
{
    if (!ball || !entity)
        return;
    if (g_SimGameState != kGameStateLive)
        ball->flags &= ~kBallFlagBit4;
    for (int32_t type : {kMsgShotReleased, kMsgShotStarted, kMsgShotGather, kMsgIntercept})
        Msg_ClearTypeForAll(type);
    Mvs_ResetDribbleState(entity, "EVT_BallAttached", 1451);
    if (SimPlayer* p = OnCourtPlayer(entity)) {
        REF_OnBallGained(p);
        EvtLog_RecordBallCaught(entity);
    }
}

void EVT_BallDetached(SimBall* ball, SimEntity* lastHolder)
{
    if (ball && ball->state != kBallStateShot)
        g_ReboundPending = 0;
    REF_ClearCatchSpot();
    if (OnCourtPlayer(lastHolder))
        Mvs_ResetDribbleState(lastHolder, "EVT_BallDetached", 1611);
}

void EVT_CheckPossessionChange(SimBall*, int32_t)
{
    for (int32_t type : {kMsgShotReleased, kMsgShotStarted, kMsgShotGather})
        Msg_ClearTypeForAll(type);
}

void EVT_BallDeflected(SimEntity*, SimEntity* player)
{
    REF_StartClockOnTouch();
    Sim_SetBallState(g_SimBall, kBallStateLoose);
    EvtLog_RecordBallDeflected(player);
}

void EVT_BallTouched(SimEntity*) { REF_StartClockOnTouch(); }

void EVT_PossessionChanged(SimTeam* gainingTeam, SimTeam* losingTeam)
{
    g_ReboundPending = 0;
    EvtLog_ChangePossession(losingTeam, gainingTeam);
}

void EVT_JumpBall()
{
    Msg_Post(nullptr, kMsgJumpBall, nullptr);
    EvtLog_RecordJumpball();
    Emo_SetGainingSide(nullptr);
    Hud_ShowScoreBug();
}

void EVT_JumpBallSetup() { Msg_Post(nullptr, kMsgJumpBallSetup, nullptr); }

void EVT_JumpBallOver(SimTeam* winningTeam, SimTeam* losingTeam)
{
    Msg_ClearTypeForAll(kMsgJumpBallSetup);
    Msg_ClearTypeForAll(kMsgJumpBallTip);
    if (g_SimPeriod == 1 && !g_TipoffDone)
        EvtLog_SetTipWinnerSide(winningTeam != &g_HomeTeam ? 1 : 0);
    EvtLog_ChangePossession(losingTeam, winningTeam);
    EvtLog_RecordJumpBallOver();
    g_TipoffDone = 1;
}

void EVT_Inbound(SimTeam*, SimPlayer* inbounder)
{
    EvtLog_RecordInbound(inbounder ? &inbounder->ent : nullptr);
    g_ReboundPending = 0;
}

void EVT_InboundReady() {}

void EVT_PeriodStart(int32_t period) { EvtLog_RecordQuarterStart(period); }

void EVT_PeriodEnd(int32_t period)
{
    g_InOvertime = period >= 3 ? 1 : 0;
    Rst_OnPeriodEnd();
    EvtLog_RecordQuarterEnd(period);
}

void EVT_HalfTime()
{
    Rst_OnHalftime();
    EvtLog_RecordHalfEnd();
}

void EVT_GameOver()
{
    EvtLog_RecordGameEnd();
    UserStats_CreditGameEnd();
}

void EVT_GameClockExpired()
{
    Sim_PlaySoundEvent(kSoundHorn, 1.0f);
    Emo_SetGainingSide(nullptr);
}
