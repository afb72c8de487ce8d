// The referee-call events: a rule break found on the court becomes a call.
// They whistle, log the call and, where the referees do not restart play
// themselves, schedule the call's resolution. The fouls, contact, traveling,
// goaltending, injuries and the players' and coaches' reactions are built on
// this.
#include "Game/audio/Audio.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace {

constexpr float kCallDelay = 2.3f;
constexpr float kOutOfBoundsDelay = 1.1f;
constexpr float kInboundOffset = 100.0f;

SimPlayer* OnCourtPlayer(SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr;
}

SimPlayer* HolderPlayer() { return OnCourtPlayer(g_SimBall ? g_SimBall->holder : nullptr); }

const float* BallPosition()
{
    static const float zero[3] = {0.0f, 0.0f, 0.0f};
    return g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : zero;
}

float Sign(float v) { return v > 0.0f ? 1.0f : -1.0f; }

void ScheduleTurnover(int32_t kind)
{
    SimPlayer* v = HolderPlayer();
    Snd_PlayRefWhistle();
    g_InboundSpotX = Sign(BallPosition()[0]) * (kCourtHalfWidth + kInboundOffset);
    g_InboundSpotZ = 0.0f;
    const uint32_t params[kRefCallParams] = {REF_ParamOfFloat(g_SimTime + kCallDelay), v ? REF_ParamOf(v) : 0u};
    REF_ScheduleCall(REF_IsCallDue, REF_ResolveTurnover, params);
    g_SimGameState = kGameStateWhistle;
    EvtLog_RecordRefCall(kind, v, nullptr);
}

} // namespace

void EVT_PostCrowdReaction(int32_t flags, int32_t cue, int32_t parameter, const SimEntity* entity)
{
    if (!(flags & 2))
        return;
    int32_t crowdEvent = -1;
    if (cue >= 1 && cue <= 9)
        crowdEvent = cue == 5 ? cue + parameter : cue;
    int32_t side = 0;
    if (entity && entity->type == kSimEntityPlayer)
        side = reinterpret_cast<const SimPlayer*>(entity)->team != &g_HomeTeam ? 1 : 0;
    Snd_PostCrowdEvent(crowdEvent, side);
}

void EVT_BackcourtViolation() { ScheduleTurnover(kRefCallBackcourt); }
void EVT_TenSecondViolation() { ScheduleTurnover(kRefCallTenSeconds); }

void EVT_ShotClockViolation()
{
    SimPlayer* v = HolderPlayer();
    if (!v && g_SimBall)
        v = OnCourtPlayer(g_SimBall->lastHolder);
    g_ShotCounts = 0;
    if (g_GameSettings.GameType != kGameTypeRidOva)
        Snd_PlayRefWhistle();
    EvtLog_RecordRefCall(kRefCallShotClock, v, nullptr);
}

void EVT_FiveSecondViolation(SimPlayer* inbounder)
{
    Snd_PlayRefWhistle();
    EvtLog_RecordRefCall(kRefCallFiveSeconds, inbounder, nullptr);
}

void EVT_ThreeSecondViolation(SimPlayer* player)
{
    Snd_PlayRefWhistle();
    EvtLog_RecordRefCall(kRefCallThreeSeconds, player, nullptr);
}

void EVT_CloselyGuardedViolation(SimPlayer* player)
{
    Snd_PlayRefWhistle();
    EvtLog_RecordRefCall(kRefCallCloselyGuarded, player, nullptr);
}

void EVT_PlayerOutOfBounds(SimPlayer* player)
{
    if (!player || !g_GameSettings.RuleOutOfBounds || Game_IsRulelessPractice() ||
        g_SimGameState != kGameStateLive)
        return;
    // The spot from where the player stepped out, as for a ball over a line.
    const float* at = player->ent.body ? player->ent.body->position : BallPosition();
    const float limitX = kCourtHalfWidth - kInboundOffset;
    const float limitZ = kCourtHalfLength - kInboundOffset;
    if (at[0] > kCourtHalfWidth || at[0] < -kCourtHalfWidth) {
        g_InboundSpotX = Sign(at[0]) * (kCourtHalfWidth + kInboundOffset);
        g_InboundSpotZ = at[2] < -limitZ ? -limitZ : (at[2] > limitZ ? limitZ : at[2]);
    } else {
        float x = at[0] < -limitX ? -limitX : (at[0] > limitX ? limitX : at[0]);
        if (x > -kRefBaselineInboundX && x < kRefBaselineInboundX)
            x = Sign(x) * kRefBaselineInboundX;
        g_InboundSpotX = x;
        g_InboundSpotZ = Sign(at[2]) * (kCourtHalfLength + kInboundOffset);
    }
    EVT_PostCrowdReaction(-5, 2, 0, &player->ent);
    EvtLog_RecordRefCall(kRefCallOutOfBounds, player, nullptr);
    Snd_PlayRefWhistle();
    const uint32_t params[kRefCallParams] = {REF_ParamOfFloat(g_SimTime + kOutOfBoundsDelay), REF_ParamOf(player)};
    REF_ScheduleCall(REF_IsCallDue, REF_ResolveOutOfBounds, params);
    g_SimGameState = kGameStateWhistle;
}

void EVT_Timeout(SimTeam* team, int32_t kind)
{
    Rst_OnTimeout();
    EvtLog_RecordTimeout(team, kind);
    Snd_PlayRefWhistle();
}
