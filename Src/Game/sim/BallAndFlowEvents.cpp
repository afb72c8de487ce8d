// The ball, shot and game-flow events: shots from their start to the basket
// or the miss, the ball changing hands, passes, steals, rebounds and blocks,
// the rim and the floor, the jump ball, inbounds, the periods and the end of
// the game, and the players' small actions. They keep the referees' shot
// bookkeeping, count the box score, post the players' messages and log the
// events; the coaches react through the arena.
#include <cmath>
#include <initializer_list>

#include "Game/anim/AnimServices.h"
#include "Game/arena/ArenaServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zktypes.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/shell/ShellServices.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/PlayerContacts.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/sim/UserStats.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

int32_t g_TipoffDone = 0;
int32_t g_InOvertime = 0;
int32_t g_ReboundPending = 0;
int32_t g_ThreeSignalled = 0;
int32_t g_LastPassFlag = 0;
float g_LastPassTime = 0.0f;
const ZkWChar* g_ReleaseRatingText = u"";

namespace {

// Crowd reaction cues (EVT_PostCrowdReaction): the and-one completed, a
// player down; posted to every target.
constexpr int32_t kCrowdReactionFlags = -5;
constexpr int32_t kCrowdCueAndOne = 8;
constexpr int32_t kCrowdCuePlayerFell = 4;
constexpr int32_t kCrowdLooseBallRecovery = 18;
constexpr int32_t kCrowdLooseBallTurnover = 19;
constexpr int32_t kCrowdFastBreak = 55;
// A dunk's animation (animation property bit 14).
constexpr uint32_t kAnimDunk = 1u << 14;
// The rebound after a pass at least this old is a loose ball recovered.
constexpr float kLooseBallPassAge = 1.5f;

// Sideline coach situations.
constexpr int kCoachGoodPlay = 4;
constexpr int kCoachBadPlay = 9;
constexpr int kCoachPlayCall = 3;
constexpr int kCoachThreeAttempt = 6;
constexpr int kCoachThreeMade = 7;
constexpr int kCoachThreeAllowed = 10;

constexpr float kKeepBallInboundDelay = 1.1f;
constexpr uint32_t kControlFlagFreeThrow = 1u << 5;
constexpr uint32_t kControlFlagCatch = 1u << 10;
constexpr uint32_t kInputFlagJump = 1u << 1;
constexpr uint64_t kMoveFlagsFreeThrow = (1ull << 18) | (1ull << 19) | (1ull << 20);
constexpr uint64_t kMoveStateTip = (1ull << 2) | (1ull << 8) | (1ull << 9) | (1ull << 25) | (1ull << 26);
constexpr int kHurFreeThrowSlotA = 10;
constexpr int kHurFreeThrowSlotB = 11;
constexpr int32_t kConModeScripted = 7;
// How long a catcher keeps his hold stance.
constexpr float kCatchHoldSeconds = 0.333f;
// z x the offence's attack direction beyond which a defender who wins the
// ball stands deep in his own end.
constexpr float kDeepInOwnEnd = 853.44f;

// Interception chance by the defender's effective Steal rating / 99.
constexpr float kInterceptCurve[9][2] = {
    {0.39f, 0.01f}, {0.5f, 0.15f}, {0.61f, 0.2f}, {0.7f, 0.7f}, {0.75f, 0.8f},
    {0.8f, 1.0f},   {0.9f, 1.1f},  {0.95f, 1.2f}, {1.0f, 1.3f},
};

SimPlayer* OnCourtPlayer(SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr;
}

bool LivePlay() { return g_SimGameState == kGameStateLive; }
bool IsPractice() { return g_GameSettings.GameType == kGameTypePractice; }
bool IsFreeThrowPractice() { return IsPractice() && g_GameSettings.OptPracticeKind == 2; }

// The caption of what a side has called; the HUD gates it by the side's
// coach settings.
void ShowPlayCall(SimTeam* team, const char* name, int32_t kind)
{
    if (!team || !name)
        return;
    Hud_ShowPlayCallMessage(team == &g_AwayTeam ? Game_GetAwayTeam() : Game_GetHomeTeam(), name, 0, kind);
}
bool IsStreet() { return g_GameSettings.GameType == kGameTypeRidOva; }
bool IsUserControlled(const SimPlayer* p) { return p && p->ent.control && p->ent.control->port >= 0; }
int SideOf(const SimTeam* team) { return team == &g_AwayTeam ? 1 : 0; }

bool IsDunk(const SimPlayer* p) { return p && p->ent.anim && (p->ent.anim->properties & kAnimDunk); }

void ClearMessages(std::initializer_list<int32_t> types)
{
    for (int32_t type : types)
        Msg_ClearTypeForAll(type);
}

void ClearShotMessages() { ClearMessages({kMsgShotReleased, kMsgShotStarted, kMsgShotGather}); }

bool IsDefender(const SimPlayer* p) { return p && p->team && p->team == g_DefenseTeam; }

// A defender who wins the ball deep in his own end sets his team's fast-break
// bit; answers whether it did.
bool MarkFastBreak(const SimPlayer* p)
{
    if (!IsDefender(p) || !p->ent.body || !p->team->tactics || !g_OffenseTeam || !g_OffenseTeam->gameState)
        return false;
    if (!(p->ent.body->position[2] * float(g_OffenseTeam->gameState->Direction) > kDeepInOwnEnd))
        return false;
    p->team->tactics->flags |= kTacFlagFastBreak;
    return true;
}

// The payload of a message about one player (its player word); null when the
// pool is spent, which makes the post a no-op.
PlayerMsgPayload* PlayerPayload(SimPlayer* player)
{
    PlayerMsgPayload* payload = Msg_AllocPayload();
    if (payload && player)
        Msg_SetPlayer(payload, player);
    return payload;
}

void PostToAll(int32_t type, SimPlayer* subject = nullptr) { Msg_Post(nullptr, type, PlayerPayload(subject)); }

// A pass: the passer, the receiver and the target point.
PlayerMsgPayload* PassPayload(SimPlayer* passer, SimPlayer* receiver, const float* target)
{
    PlayerMsgPayload* payload = PlayerPayload(passer);
    if (!payload)
        return nullptr;
    Msg_SetWord(payload, kMsgWordPlayer + 1, Ptr32<SimPlayer>(receiver).Raw());
    if (target)
        Msg_SetPoint(payload, target);
    return payload;
}

// The good side's coach and team react with the good situation and mood, the
// other side with the bad ones.
void CoachesReact(const SimTeam* good, int goodSituation, int badSituation, int32_t mood)
{
    const int side = SideOf(good);
    Arena_CoachReact(side, goodSituation);
    Emo_TeamMoodSwing(side, mood);
    Arena_CoachReact(1 - side, badSituation);
    Emo_TeamMoodSwing(1 - side, -mood);
}

// The free-throw shooter's team keeps the ball: an inbound from the sideline
// once the players have settled.
void ScheduleKeepBallInbound()
{
    const SimTeam* keeper = g_FreeThrowShooter ? g_FreeThrowShooter->team : g_OffenseTeam;
    const uint32_t params[kRefCallParams] = {REF_ParamOfFloat(g_SimTime + kKeepBallInboundDelay),
                                             keeper ? REF_ParamOf(keeper) : 0u};
    REF_ScheduleCall(REF_IsCallDue, REF_ResolveSidelineInbound, params);
    g_SimGameState = kGameStateWhistle;
    Anim_TimerPause(&g_GameClockNode);
}

enum BasketKind { kBasketFreeThrow, kBasketTwo, kBasketThree };

// The box score and the log of a made basket by its kind.
void RecordBasket(SimPlayer* scorer, BasketKind kind, int32_t keepBall)
{
    switch (kind) {
    case kBasketFreeThrow:
        if (keepBall)
            Rec_OnKeepBallFreeThrowMade(scorer);
        else
            Rec_OnFreeThrowMade(scorer);
        EvtLog_RecordMadeShot(scorer, REF_GetFreeThrowValue());
        Cwd_OnBasketScored(scorer, REF_GetFreeThrowValue());
        Cwd_OnFreeThrowScored();
        break;
    case kBasketThree:
        Rec_OnThreePointMade(scorer);
        EvtLog_RecordMadeShot(scorer, REF_GetThreePointShotValue());
        g_ThreeSignalled = 0;
        Cwd_OnBasketScored(scorer, REF_GetThreePointShotValue());
        Cwd_OnThreeScored(scorer);
        break;
    case kBasketTwo:
        Rec_OnTwoPointMade(scorer);
        EvtLog_RecordMadeShot(scorer, REF_GetTwoPointShotValue());
        Cwd_OnBasketScored(scorer, REF_GetTwoPointShotValue());
        if (IsDunk(scorer))
            Cwd_OnDunkScored(scorer);
        else
            Cwd_OnTwoScored(scorer);
        break;
    }
}

BasketKind CurrentBasketKind()
{
    if (g_ShotIsFreeThrow)
        return kBasketFreeThrow;
    return g_ShotIsThree ? kBasketThree : kBasketTwo;
}

// The first free throw of a one-and-one went in: the bonus shot follows.
void ContinueFreeThrows()
{
    if (g_FreeThrowOneAndOne) {
        g_FreeThrowOneAndOne = 0;
        g_FreeThrowsLeft = 1;
        g_SimGameState = kGameStateFreeThrows;
        Tac_OnDeadBall();
        return;
    }
    Sim_ClearPlayersControlFlags(0xFFFFFFFFu);
    if (g_FreeThrowKeepBall)
        ScheduleKeepBallInbound();
}

// The last free throw is in the air: play is live again unless the shooter's
// team keeps the ball.
void ReleaseLastFreeThrow()
{
    Sim_ClearPlayersControlFlags(kControlFlagFreeThrow);
    if (g_FreeThrowKeepBall)
        return;
    g_SimGameState = kGameStateLive;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        if (p->heuristics) {
            p->heuristics->thresholds[kHurFreeThrowSlotA] = 0.5f;
            p->heuristics->thresholds[kHurFreeThrowSlotB] = 0.5f;
        }
        if (p->ent.move)
            p->ent.move->stateFlags &= ~kMoveFlagsFreeThrow;
    }
}

void ClearTipMoveWords()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.move)
            p->ent.move->stateFlags &= ~kMoveStateTip;
}

float DistanceSquared(const float* a, const float* b)
{
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return dx * dx + dz * dz;
}

// The AI defender who goes for a pass: a candidate is in the lane while the
// receiver is in it and the lane is hot, or wins his interception draw; the
// one nearest to the target point is kept.
SimPlayer* FindInterceptor(const SimPlayer* passer, bool laneHot, const float* target)
{
    const SimTeam* opponents = passer && passer->team ? passer->team->opponent : nullptr;
    if (!opponents)
        return nullptr;
    SimPlayer* best = nullptr;
    float bestDistance = 0.0f;
    for (SimPlayer* p = opponents->firstPlayer; p; p = p->nextTeammate) {
        const int32_t steal =
            Sim_GetEffectiveRating(Rst_GetGameRecord(p->record), kRstSteal, Rst_GetRatingByte(p->record, kRstSteal));
        const bool draw = ZkRandom_NextFloat(&g_GameRandom) < EVT_GetInterceptChance(steal);
        const bool candidate = (laneHot && Court_IsInLane(p, 0.0f)) || draw;
        if (!candidate || IsUserControlled(p) || !p->ent.body || !target)
            continue;
        const float d = DistanceSquared(p->ent.body->position, target);
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

float SkillChance(float starter, float allConference, float allAmerican)
{
    switch (g_GameSettings.SkillLevel) {
    case 0:
        return starter;
    case 1:
        return allConference;
    case 2:
        return allAmerican;
    default:
        return 0.0f;
    }
}

void OnBlock(SimBall* ball, SimPlayer* blocker, int32_t withShooter, const float* velocity)
{
    if (!withShooter)
        return;
    SimPlayer* shooter = ball ? OnCourtPlayer(ball->holder) : nullptr;
    if (!shooter && ball)
        shooter = OnCourtPlayer(ball->lastHolder);
    Rec_OnBlock(blocker, shooter);
    EvtLog_RecordBlock(blocker, shooter, velocity);
    Sim_ApplyMoodChange(blocker, 2);
    g_ReboundPending = 0;
    Emo_OnBlock(blocker);
}

void DeadBallCommon()
{
    g_BallInBackcourtPhase = 1;
    ClearMessages({kMsgIntercept, kMsgShotReleased, kMsgShotStarted, kMsgShotGather});
}

} // namespace

// ---------------------------------------------------------------------------
// Shots

void EVT_ShotInitiated(const void*, SimPlayer* shooter)
{
    Rec_ClearShotFouled();
    if (shooter && g_ShotIsThree && g_SimPeriod >= 2)
        Arena_CoachReact(SideOf(shooter->team), kCoachThreeAttempt);
    EvtLog_RecordShotInitiated(shooter);
    Emo_OnShotInitiated(shooter);
    Cch_OnShotInitiated(shooter);
}

void EVT_ShotReleased(SimBall*, SimPlayer* shooter, float chanceValue, float defenceValue)
{
    Snd_PlayShotRelease(shooter ? &shooter->ent : nullptr);
    PlayerMsgPayload* payload = PlayerPayload(shooter);
    g_Shooter = shooter;
    if (!Game_IsRulelessPractice()) {
        Msg_Post(nullptr, kMsgShotReleased, payload);
        Msg_ClearTypeForAll(kMsgIntercept);
        if (g_ShotIsFreeThrow) {
            g_ShotIsThree = 0;
            if (g_FreeThrowsLeft > 0)
                --g_FreeThrowsLeft;
            if (g_FreeThrowsLeft <= 0)
                ReleaseLastFreeThrow();
        }
    }
    EvtLog_RecordShoot(shooter, defenceValue, chanceValue);
    Rec_OnShotReleased(shooter);
    Cch_OnShotReleased(shooter, chanceValue);
    if (g_ShotCounts) {
        g_ReboundPending = 1;
        // A field goal is the end of the team's set play.
        if (!g_ShotIsFreeThrow && shooter)
            Ply_StopPlay(shooter->team);
    }
    Emo_OnShotReleased(defenceValue);
    g_ThreeSignalled = 0;
    Cwd_OnBallReleased();
    if (g_ShotIsFreeThrow)
        Cwd_OnFreeThrowRelease(shooter);
    else if (!IsDunk(shooter))
        Cwd_OnShotAttempt(shooter, g_ShotIsThree);
    if (!g_ShotIsFreeThrow && g_ShotIsThree)
        g_ThreeSignalled = 1;
}

void EVT_BasketMade(SimBall*, int32_t attackDirection)
{
    SimPlayer* scorer = g_Shooter;
    ClearShotMessages();
    REF_JumpBallSlotClear(1);
    Rec_OnShotMade(scorer);
    if (!g_ShotCounts)
        return;
    const bool three = g_ShotIsThree != 0;
    if (Game_IsRulelessPractice()) {
        RecordBasket(scorer, CurrentBasketKind(), g_FreeThrowKeepBall);
        if (IsFreeThrowPractice())
            Hud_FtStatsMade();
    } else if (g_ShotIsFreeThrow) {
        REF_OnFreeThrowMade(scorer, attackDirection);
        Emo_WinnerLoserReaction(scorer, Tac_FindAssignedDefender(scorer));
        if (g_FreeThrowsLeft <= 0 && !IsPractice())
            ContinueFreeThrows();
    } else {
        Sim_ApplyMoodChange(scorer, 2);
        REF_OnBasketMade(scorer, attackDirection);
        Emo_WinnerLoserReaction(scorer, Tac_FindAssignedDefender(scorer));
        // A shooting foul was already called on this shot: one free throw follows.
        if (g_FreeThrowsLeft == 2 || g_FreeThrowsLeft == 3) {
            EVT_PostCrowdReaction(kCrowdReactionFlags, kCrowdCueAndOne, 0, scorer ? &scorer->ent : nullptr);
            g_FreeThrowsLeft = 1;
            g_FreeThrowOneAndOne = 0;
            if (g_GameSettings.SettingCE4 && !IsStreet() && scorer && scorer->ent.control)
                scorer->ent.control->controlFlags |= kControlFlagFreeThrow;
        }
    }
    if (scorer)
        CoachesReact(scorer->team, three ? kCoachThreeMade : kCoachGoodPlay,
                     three ? kCoachThreeAllowed : kCoachBadPlay, three ? 3 : 2);
    // The inbound that follows is a quick one even with the clock stopped.
    Bhv_SetLiveInbound();
    g_ShotIsThree = 0;
    Emo_OnBasketMade(scorer);
    Hud_ShowScoreBug();
}

void EVT_FreeThrowMade(SimPlayer* scorer, int32_t keepBall) { RecordBasket(scorer, kBasketFreeThrow, keepBall); }
void EVT_TwoPointerMade(SimPlayer* scorer) { RecordBasket(scorer, kBasketTwo, 0); }
void EVT_ThreePointerMade(SimPlayer* scorer) { RecordBasket(scorer, kBasketThree, 0); }

void EVT_CheckPossessionChange(SimBall*, int32_t)
{
    ClearShotMessages();
    if (g_ShotCounts)
        Rec_OnShotMissed();
    g_ThreeSignalled = 0;
    REF_JumpBallSlotClear(1);
    if (IsDunk(g_Shooter))
        Cwd_OnDunkMiss(g_Shooter);
    else
        Cwd_OnShotMissed(g_Shooter);
    if (g_ShotIsFreeThrow) {
        REF_HoldForFreeThrows();
        if (g_Shooter)
            CoachesReact(g_Shooter->team ? g_Shooter->team->opponent : nullptr, kCoachGoodPlay, kCoachBadPlay, 2);
        if (g_FreeThrowsLeft <= 0 && !IsPractice()) {
            Sim_ClearPlayersControlFlags(0xFFFFFFFFu);
            if (g_FreeThrowKeepBall)
                ScheduleKeepBallInbound();
        }
        EvtLog_RecordMissedShot(1);
    } else {
        EvtLog_RecordMissedShot(g_ShotIsThree ? 3 : 2);
    }
    Emo_OnShotMissed(g_Shooter);
}

const ZkWChar* EVT_GetReleaseRating(float timing)
{
    float q = 1.0f - (timing > 1.0f ? timing - 1.0f : 1.0f - timing);
    if (q < 0.0f)
        q = 0.0f;
    if (q >= 0.9f)
        return u"Excellent Release";
    if (q >= 0.6f)
        return timing < 1.0f ? u"Good Release (slightly early)" : u"Good Release (slightly late)";
    return u"Bad Release";
}

void EVT_ShotReleaseRated(float timing)
{
    if (Game_IsRulelessPractice()) {
        g_ReleaseRatingText = EVT_GetReleaseRating(timing);
        Hud_ShowMessage(g_ReleaseRatingText);
    }
}

void EVT_ShotSetup() { Contact_UpdateContesters(); }

void EVT_ShotAnimationStarted(SimPlayer* shooter)
{
    Contact_UpdateContesters();
    if (shooter)
        PostToAll(kMsgShotStarted, shooter);
    if (IsDunk(shooter))
        Cwd_OnDunkAttempt(shooter);
}

void EVT_ShotGatherStarted(SimPlayer* shooter)
{
    Contact_UpdateContesters();
    if (shooter)
        PostToAll(kMsgShotGather, shooter);
}

void EVT_ShotMoveNotice(SimPlayer* player) { Rec_SetTipPlayer(player); }

// ---------------------------------------------------------------------------
// Ball

void EVT_BallAttached(SimBall* ball, SimEntity* entity)
{
    if (!ball || !entity)
        return;
    if (!LivePlay())
        ball->flags &= ~kBallFlagBit4;
    ClearMessages({kMsgShotReleased, kMsgShotStarted, kMsgShotGather, kMsgIntercept});
    Bhv_AssignUpdatePhases();
    Mvs_ResetDribbleState(entity, "EVT_BallAttached", 1451);
    SimPlayer* p = OnCourtPlayer(entity);
    if (p) {
        Rec_ClearBlockCandidate();
        if (LivePlay()) {
            // A pass gathered by a teammate off a bounce, a deflection or a
            // contact is no longer in the air: left pending, it would be the
            // passer's turnover at the next change of possession.
            const SimPlayer* passer = g_PossessionTally.PendingPasser;
            if (passer && passer->team && passer->team == p->team)
                Rec_OnPassCaught();
            if ((ball->flags & kBallFlagBit4) && OnCourtPlayer(ball->lastHolder) && p->team == g_DefenseTeam)
                EVT_Steal(p, ball);
            else if (g_ReboundPending)
                EVT_Rebound(p);
        }
        REF_OnBallGained(p);
        EvtLog_RecordBallCaught(entity);
    }
    if (p && !Game_IsRulelessPractice() && p == g_FreeThrowShooter && g_FreeThrowsLeft > 0)
        Rec_RebuildAllTeamTotals();
    Bhv_OnBallAttached(ball, entity);
}

void EVT_BallDetached(SimBall* ball, SimEntity* lastHolder)
{
    if (ball && ball->state != kBallStateShot)
        g_ReboundPending = 0;
    REF_ClearCatchSpot();
    Bhv_AssignUpdatePhases();
    SimPlayer* p = OnCourtPlayer(lastHolder);
    if (!p)
        return;
    Mvs_ResetDribbleState(lastHolder, "EVT_BallDetached", 1611);
    ControlRecord* control = p->ent.control;
    if (!IsUserControlled(p) || control->mode == kConModeScripted)
        return;
    if (p->team == g_DefenseTeam)
        Con_SetMode(control, kConModeDefense);
    else if (g_SimGameState == kGameStateFreeThrows && g_FreeThrowsLeft != 1)
        Con_SetMode(control, kConModeFreeThrow);
    else
        Con_SetMode(control, kConModeOffense);
}

void EVT_BallReceived(SimEntity* entity, SimBall* ball)
{
    if (!entity || !ball)
        return;
    Snd_PlayCatch();
    g_BounceRecordLocked = 0;
    SimEntity* passer = ball->lastHolder;   // the attach below forgets him
    SimPlayer* p = OnCourtPlayer(entity);
    if (p && LivePlay() && p->ent.control)
        p->ent.control->controlFlags &= ~kControlFlagCatch;
    if (!ball->holder) {
        if (!(g_GameClock > 0.0f))
            g_ShotCounts = 0;
        if (p) {
            Rec_OnPassCaught();
            if (SimPlayer* passer = OnCourtPlayer(ball->lastHolder))
                if (passer->ent.control)
                    passer->ent.control->inputFlags |= kControlInputBallPassBit;
            Sim_AttachBall(ball, p);
            Mvs_SetHoldDeadline(p->ent.move, kCatchHoldSeconds);
            if (p->ent.move)
                p->ent.move->catchWord = 0;
        } else {
            Sim_GiveBall(ball, entity);
        }
    }
    PostToAll(kMsgBallReceived, p);
    if (p && LivePlay())
        Camera_AdvanceDemoCamera();
    for (SimPlayer* q = g_SimPlayerList; q; q = q->nextPlayer)
        if (q->ent.collision)
            q->ent.collision->reachCount = 0;
    Bhv_NotePassReceived(entity, passer);
}

void EVT_PlayerPickupBall(SimBall* ball, SimEntity* entity)
{
    if (!ball || !entity || ball->holder)
        return;
    g_BounceRecordLocked = 0;
    if (entity->type == kSimEntityReferee) {
        Sim_GiveBall(ball, entity);
        return;
    }
    if (SimPlayer* p = OnCourtPlayer(entity)) {
        const int side = SideOf(p->team);
        if (MarkFastBreak(p))
            Snd_PostCrowdEvent(kCrowdFastBreak, side);
        if (ball->state == kBallStateLoose)
            Snd_PostCrowdEvent(IsDefender(p) ? kCrowdLooseBallTurnover : kCrowdLooseBallRecovery, side);
        Sim_AttachBall(ball, p);
        EvtLog_RecordPlayerPickupBall(entity);
        if (IsFreeThrowPractice())
            Hud_FtStatsPossessionChange();
    }
}

float EVT_GetInterceptChance(int32_t stealRating)
{
    return Anim_EvalCurveClamped(&kInterceptCurve[0][0], 9, float(stealRating) / 99.0f);
}

void EVT_PassReleased(SimPlayer* passer, SimPlayer* receiver, const float* target)
{
    Snd_PlayPassRelease(passer ? &passer->ent : nullptr);
    Msg_Post(nullptr, kMsgPassReleased, PassPayload(passer, receiver, target));
    if (receiver) {
        const bool inLane = Court_IsInLane(receiver, 0.0f) != 0;
        const bool laneHot = ZkRandom_NextFloat(&g_GameRandom) < SkillChance(0.0f, 0.75f, 1.0f) && inLane;
        SimPlayer* defender = FindInterceptor(passer, laneHot, target);
        if (defender && !IsPractice() && LivePlay() &&
            (laneHot || ZkRandom_NextFloat(&g_GameRandom) < SkillChance(0.0f, 0.65f, 1.0f))) {
            PlayerMsgPayload* payload = PassPayload(passer, receiver, target);
            if (payload && passer && passer->ent.body)
                Msg_SetFloat(payload, kMsgWordValue, std::sqrt(DistanceSquared(passer->ent.body->position, target)));
            Msg_PostTo(&defender->ent, kMsgIntercept, payload);
        }
    }
    Rec_OnPass(passer);
    g_ReboundPending = 0;
    EvtLog_RecordPass(passer, receiver);
}

void EVT_Steal(SimPlayer* stealer, SimBall*)
{
    MarkFastBreak(stealer);
    if (stealer)
        CoachesReact(stealer->team, kCoachGoodPlay, kCoachBadPlay, 2);
    Cwd_OnSteal(stealer);
    Rec_OnSteal(stealer);
    EvtLog_RecordSteal(stealer);
    Sim_ApplyMoodChange(stealer, 2);
}

void EVT_Rebound(SimPlayer* rebounder)
{
    if (!rebounder)
        return;
    const int side = SideOf(rebounder->team);
    Emo_TeamMoodSwing(side, 1);
    Emo_CoachSwing(side, 1);
    Sim_ApplyMoodChange(rebounder, 1);
    if (rebounder->team && rebounder->team == g_DefenseTeam) {
        Rec_OnDefensiveRebound(rebounder);
    } else {
        Cch_OnBallHandlerEvent(rebounder);
        Rec_OnOffensiveRebound(rebounder);
    }
    if (g_LastPassFlag && g_SimTime - g_LastPassTime >= kLooseBallPassAge)
        Cwd_OnLooseBallRecovered(rebounder);
    else
        Cwd_OnRebound(rebounder);
    EvtLog_RecordRebound(rebounder);
}

void EVT_ShotBlocked(SimPlayer* blocker, SimPlayer* shooter, SimBall*, const float* velocity)
{
    Snd_PlayBlockContact(blocker ? &blocker->ent : nullptr);
    if (LivePlay())
        Rec_OnBlock(blocker, shooter);
    Rec_OnShotReleased(shooter);
    if (g_ShotCounts)
        g_ReboundPending = 1;
    Rec_OnShotMissed();
    if (g_ShotCounts)
        g_ReboundPending = 0;
    EvtLog_RecordBlock(blocker, shooter, velocity);
}

void EVT_BlockTouch(SimBall* ball, SimPlayer* blocker, int32_t withShooter, const float* velocity)
{
    Snd_PlayBlockContact(blocker ? &blocker->ent : nullptr);
    OnBlock(ball, blocker, withShooter, velocity);
}

void EVT_BlockTouchMove(SimBall* ball, SimPlayer* blocker, int32_t withShooter, const float* velocity)
{
    Snd_PlayBlockContact(blocker ? &blocker->ent : nullptr);
    OnBlock(ball, blocker, withShooter, velocity);
}

void EVT_BallDeflected(SimEntity*, SimEntity* player)
{
    REF_StartClockOnTouch();
    Sim_SetBallState(g_SimBall, kBallStateLoose);
    EvtLog_RecordBallDeflected(player);
}

void EVT_BallSlapped(SimPlayer* slapper, SimPlayer* victim, SimBall*)
{
    g_BallInBackcourtPhase = 1;
    if (g_OffenseTeam)
        for (SimPlayer* p = g_OffenseTeam->firstPlayer; p; p = p->nextTeammate)
            if (p->slot >= 1 && p->slot < kRefClockCount)
                Anim_TimerPause(&g_RefClocks[p->slot]);
    Snd_PlayBallSlap();
    Cwd_OnPassDeflected(slapper);
    Rec_SetStealPair(slapper, victim);
    EvtLog_RecordBallSlapped(victim, slapper);
}

void EVT_PossessionChanged(SimTeam* gainingTeam, SimTeam* losingTeam)
{
    g_ReboundPending = 0;
    Rec_OnPossessionChange(gainingTeam, losingTeam);
    // A new possession may ask for its own timeout.
    Sub_ResetTimeoutLatch(gainingTeam);
    EvtLog_ChangePossession(losingTeam, gainingTeam);
    Cwd_OnPossessionChange(gainingTeam, losingTeam);
}

void EVT_DefensiveRecovery(SimPlayer* player)
{
    if (IsDefender(player) && player->team->tactics)
        player->team->tactics->flags |= kTacFlagFastBreak;
    g_LastPassFlag = 0;
}

void EVT_BallHitRim(SimBall*, const float* point, float speed)
{
    if (!g_FreeThrowKeepBall)
        REF_ResetShotClock();
    ClearShotMessages();
    Snd_PlayRimHit();
    EvtLog_RecordBallHitRim(point, speed);
}

void EVT_FinishHitRim(SimBall*, float)
{
    if (!g_FreeThrowKeepBall)
        REF_ResetShotClock();
    ClearShotMessages();
    Snd_PlayRimHit();
}

void EVT_SecureBallStarted(SimPlayer* player)
{
    if (player)
        Emo_OnReboundSecured(player);
}

void Sim_NoteDefensiveTouch(SimPlayer* player)
{
    if (player && player->team && player->team == g_DefenseTeam && player->team->gameState)
        player->team->gameState->Word3 |= 2;
    g_ReboundPending = 0;
}

namespace {
SimEntity* s_reachPlayer = nullptr;
float s_reachZ = 0.0f;
} // namespace

void REF_NoteReachPlayer(SimEntity* entity)
{
    s_reachPlayer = entity;
    s_reachZ = entity && entity->body ? entity->body->position[2] : 0.0f;
}

SimEntity* REF_GetReachPlayer(float* outZ)
{
    if (outZ)
        *outZ = s_reachZ;
    return s_reachPlayer;
}

void EVT_RimContact(SimBall*)
{
    REF_ResetShotClock();
    ClearShotMessages();
    Snd_PlayRimHit();
}

void EVT_BallHitBackboard(const float* point, float speed)
{
    Snd_PlayBackboard();
    EvtLog_RecordBallHitBackboard(point, speed);
}

void EVT_BallHitFloor(SimBall* ball)
{
    Snd_PlayBallBounce(ball);
    EvtLog_FlushMissedShotCommentary();
}

void EVT_BallAtApex(SimBall*) {}
void EVT_BallAtRest() {}
void EVT_BallLeftNet() {}

void EVT_BallDead()
{
    g_ReboundPending = 0;
    DeadBallCommon();
    EvtLog_RecordBallDead();
}

void EVT_BallLeftPlay() { DeadBallCommon(); }

void EVT_BallTouched(SimEntity*) { REF_StartClockOnTouch(); }

void EVT_GiveBallOnContact(SimBall* ball, SimEntity* entity) { Sim_GiveBall(ball, entity); }

void EVT_CatchAnimationOver(SimPlayer*) {}
void EVT_BallSecured(SimPlayer*) {}
void EVT_ReboundSecured(SimPlayer* player)
{
    Sim_StopFaceExpression(player);
    Emo_OnReboundRating(player);
}

// ---------------------------------------------------------------------------
// Game flow

void EVT_GamePaused() {}
void EVT_GameResumed() { Cch_OnControlChange(); }
void EVT_PauseMenuOpened() {}
void EVT_PauseMenuClosed() { Cch_OnControlChange(); }

void EVT_JumpBall()
{
    PostToAll(kMsgJumpBall);
    EvtLog_RecordJumpball();
    g_ChargeCalled = 0;
    g_LastFoulKind = 0;
    Bhv_ResetCrossoverTimes();
    Emo_SetGainingSide(nullptr);
    Hud_ShowScoreBug();
}

void EVT_JumpBallSetup() { PostToAll(kMsgJumpBallSetup); }

// Once per toss: the jumpers hear that the ball is up.
void EVT_BallTossedUp() { PostToAll(kMsgJumpBallSetup); }

void EVT_JumpBallTipped(SimEntity* entity)
{
    Snd_PlayTip(entity);
    Cwd_OnTipOffWon(OnCourtPlayer(entity));
    PostToAll(kMsgJumpBallTip);
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.control)
            p->ent.control->inputFlags &= ~kInputFlagJump;
    ClearTipMoveWords();
}

void EVT_JumpBallOver(SimTeam* winningTeam, SimTeam* losingTeam)
{
    ClearTipMoveWords();
    Msg_ClearTypeForAll(kMsgJumpBallSetup);
    Msg_ClearTypeForAll(kMsgJumpBallTip);
    Rec_SwitchPossessionClocks(winningTeam, losingTeam);
    Speech_CancelPendingColor();
    if (g_SimPeriod == 1 && !g_TipoffDone)
        EvtLog_SetTipWinnerSide(winningTeam != &g_HomeTeam ? 1 : 0);
    EvtLog_ChangePossession(losingTeam, winningTeam);
    EvtLog_RecordJumpBallOver();
    g_TipoffDone = 1;
}

void EVT_Inbound(SimTeam*, SimPlayer* inbounder)
{
    Rec_SetInbounder(inbounder);
    EvtLog_RecordInbound(inbounder ? &inbounder->ent : nullptr);
    g_ReboundPending = 0;
    g_ChargeCalled = 0;
}

void EVT_InboundReady() {}
void EVT_AutoGuardInbound()
{
    g_LastFoulKind = 0;
    if (!g_GameSettings.OptDefAutoGuardInbound)
        return;
    SimPlayer* receiver = Bhv_GetInboundReceiver();
    SimPlayer* defender = receiver ? Tac_FindAssignedDefender(receiver) : nullptr;
    if (!defender || !defender->ent.control || defender->ent.control->port != -1)
        return;
    for (SimPlayer* user = Con_FirstUserPlayer(); user; user = Con_NextUserPlayer(user)) {
        if (user->team == defender->team && Con_CanTakeControl(user->ent.control, defender)) {
            Con_SwapControl(user->ent.control, defender->ent.control);
            return;
        }
    }
}

void Sim_SwitchUserToReceiverDefender() { EVT_AutoGuardInbound(); }

void EVT_PeriodStart(int32_t period)
{
    EvtLog_RecordQuarterStart(period);
    if (period == 1)
        Cwd_OnFirstHalfStart();
    else if (period == 2)
        Cwd_OnSecondHalfStart();
}

void EVT_PeriodEnd(int32_t period)
{
    g_InOvertime = period >= 3 ? 1 : 0;
    // Regulation is over and overtime follows.
    if (period == 3)
        Cwd_OnSecondHalfEnd();
    Rst_OnPeriodEnd();
    Rec_ClosePossession();
    if (period >= 2)
        Bhv_DecayCrossoverCounts();
    Speech_StopCommentary();
    EvtLog_RecordQuarterEnd(period);
    Cch_OnPlayReset();
}

void EVT_HalfTime()
{
    Rec_ClosePossession();
    Cch_OnPlayReset();
    Rst_OnHalftime();
    EvtLog_RecordHalfEnd();
    Cwd_OnFirstHalfEnd();
    Bhv_ResetCrossoverTimes();
}

void EVT_GameOver()
{
    // The game ends with the second half (not after an overtime).
    if (g_SimPeriod == 3)
        Cwd_OnSecondHalfEnd();
    UserStats_CreditGameEnd();
    Rec_ClosePossession();
    EvtLog_RecordGameEnd();
    Replay_DisableRecording();
    Shell_SetLockedController(-1);
}

void EVT_GameClockExpired()
{
    Snd_PlayPeriodHorn();
    Emo_SetGainingSide(nullptr);
}

void EVT_PlayCalled(SimTeam* team, int32_t)
{
    if (team)
        Arena_CoachReact(SideOf(team), kCoachPlayCall);
}

void EVT_SetCalled(SimTeam* team, int32_t play) { EVT_PlayCalled(team, play); }

void EVT_DefenseSetCalled(SimTeam* team, const char* setName)
{
    EVT_SetCalled(team, 0);
    ShowPlayCall(team, setName, 0);
}

void EVT_IntentionalFoulCalled(SimTeam* team, const char* setName) { EVT_DefenseSetCalled(team, setName); }

void EVT_OffensivePlayCalled(SimTeam* team, const char* playName) { ShowPlayCall(team, playName, 1); }

void EVT_CallForScreen(ControlRecord* control) { Bhv_CallForScreen(control); }

void EVT_PlaybookStarted(SimTeam*, int32_t playKind) { EvtLog_RecordNewPlaybookStarted(playKind); }

void EVT_PlayStepDone(SimTeam*) {}
void EVT_PlayRoleDone(SimTeam*) {}

// ---------------------------------------------------------------------------
// Player notices

void EVT_Crossover(SimPlayer* player, int32_t direction, int32_t style)
{
    if (direction) {
        Contact_ClearCrossoverSlots();
        Bhv_OnCrossover(player ? &player->ent : nullptr);
    }
    EvtLog_RecordCrossover(player, direction, style);
}

void EVT_CrossoverBite(SimPlayer* attacker, SimPlayer* defender)
{
    EvtLog_RecordCrossoverBite(attacker, defender);
    Emo_OnBeatenDefender(defender, attacker);
}

void EVT_DefenderBeatenBySpinMove(SimPlayer* defender, SimPlayer* spinner)
{
    Emo_OnBeatenDefender(defender, spinner);
    EvtLog_RecordDefenderBeatenBySpinMove(spinner, defender);
}

void EVT_PickCollision(SimPlayer* screener, SimPlayer* screened, int32_t kind)
{
    EvtLog_RecordPickCollision(screener, screened, kind);
    Emo_OnPickCollision(screener, screened, kind);
}

void EVT_DropStep(SimPlayer* player) { EvtLog_RecordDropStep(player); }
void EVT_DropStepEnd(SimPlayer* player) { EvtLog_RecordDropStepEnd(player); }
void EVT_DoubleTeam(const void*, const void*, SimPlayer* player) { EvtLog_RecordDoubleTeam(player); }
void EVT_Pumpfake(const void*, SimPlayer* player) { EvtLog_RecordPumpfake(player); }

void EVT_BackDownStart(SimPlayer* player)
{
    if (player && player->slot >= 1 && player->slot < kRefClockCount) {
        AnimTimer& lane = g_RefClocks[player->slot];
        if (!(lane.flags & (kAnimTimerPaused | kAnimTimerAncestorPaused)))
            lane.time += 1.0f;
    }
    EvtLog_RecordBackDownStart(player);
}

void EVT_DefendingPlayerSwitch(SimPlayer* a, SimPlayer* b) { EvtLog_RecordDefendingPlayerSwitch(a, b); }
void EVT_PlayerIntroduced(SimPlayer* player) { EvtLog_RecordPlayerIntroduced(player); }

void EVT_PlayerFell(SimPlayer* player)
{
    EVT_PostCrowdReaction(kCrowdReactionFlags, kCrowdCuePlayerFell, 0, player ? &player->ent : nullptr);
    Snd_PlayFall(player ? &player->ent : nullptr);
}

void EVT_PlayerCollision(SimPlayer* a, SimPlayer* b)
{
    Contact_OnPlayerCollision(a, b, g_SimFrameDt);
    Snd_PlayCollisionGrunts(a ? &a->ent : nullptr);
}

void EVT_ReactionStarted(SimPlayer* player, int32_t kind, int32_t value, float duration)
{
    if (!player)
        return;
    PlayerMsgPayload* payload = PlayerPayload(player);
    if (payload) {
        Msg_SetWord(payload, kMsgWordPlayer + 1, uint32_t(kind));
        Msg_SetWord(payload, kMsgWordPoint, uint32_t(value));
        Msg_SetFloat(payload, kMsgWordPoint + 1, duration);
    }
    Msg_Post(nullptr, kMsgReaction, payload);
}

void EVT_FreeThrowInitiated() { EvtLog_RecordFreeThrowInitiated(); }
void EVT_FreeThrowPositioned() {}

// The crowd reads the designated free-throw shooter itself.
void EVT_ShooterHasFreeThrowBall(SimPlayer*) { Cwd_OnFreeThrowStand(); }
void EVT_ReboundReaction(SimPlayer* player) { Emo_OnReboundSecured(player); }
void EVT_IdleFaceNotice(SimPlayer* player) { Emo_SetIdleCalmOrTense(player); }
void EVT_LiveFaceNotice(SimPlayer* player) { Emo_SetRandomIdleLive(player); }
void EVT_BallFlightNotice() {}
void EVT_BehaviorNotice() {}
void EVT_ShotNotice() {}
