#include "Game/sim/Emotions.h"

#include <cstdlib>

#include "Game/anim/Anim.h"
#include "Game/anim/Model.h"
#include "Game/arena/Arena.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/moves/Moves.h"
#include "Game/presentation/Director.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

EmoReactionSinks g_EmoReactionSinks = {Bhv_QueueFaceExpression, Bhv_StartTeamReaction, Arena_CoachReact,
                                       Bhv_CutFaceExpression};
EmoShotContext g_ShotEmotion = {};
EmoSession g_EmotionSession = {};
int32_t g_LastIdleState = -1;

namespace {

SimTeam* s_gainingSide = nullptr;

constexpr int32_t kFixedEmotion = 16;
constexpr float kReboundLimit = 0.85f;
constexpr int32_t kHandleBallLimit = 86;
constexpr uint32_t kAnimLayup = 1u << 13;
constexpr uint32_t kAnimDunk = (1u << 14) | (1u << 15);
constexpr uint32_t kMoveFlagWordBusy = 1u << 1;

constexpr EmoFacePreset kFacePresets[kEmotionFacePresets] = {
    {2, 4, 6, 0.5f, -0.8f, 0.0f}, {1, 5, 6, 0.3f, 0.3f, 0.0f}, {1, 5, 6, 0.5f, 0.2f, 0.0f},
    {2, 5, 6, 0.3f, 0.2f, 0.0f},  {2, 6, 6, 0.5f, 0.0f, 0.0f}, {1, 4, 6, 0.4f, 0.2f, 0.7f},
    {1, 5, 4, 0.5f, -0.8f, 0.0f}, {1, 4, 5, 0.2f, 1.0f, 0.4f},
};

// One id, or two of which one is drawn; -1 marks no second id.
struct EmoChoice {
    int32_t a;
    int32_t b;
};

// [situation][kind][flag].
constexpr EmoChoice kChoices[6][4][2] = {
    {{{4, -1}, {17, -1}}, {{4, -1}, {13, -1}}, {{4, -1}, {7, -1}}, {{13, -1}, {18, -1}}},
    {{{2, -1}, {8, -1}}, {{8, -1}, {2, -1}}, {{8, -1}, {13, -1}}, {{14, -1}, {20, -1}}},
    {{{3, -1}, {13, -1}}, {{3, -1}, {13, -1}}, {{17, -1}, {18, -1}}, {{17, -1}, {7, -1}}},
    {{{0, -1}, {0, -1}}, {{8, 13}, {2, 14}}, {{8, 3}, {13, 18}}, {{14, 17}, {19, 20}}},
    {{{0, -1}, {0, -1}}, {{3, 14}, {13, 18}}, {{17, 14}, {13, 18}}, {{17, 14}, {18, 15}}},
    {{{0, -1}, {0, -1}}, {{0, -1}, {0, -1}}, {{14, -1}, {15, -1}}, {{18, -1}, {16, -1}}},
};

float Draw() { return ZkRandom_NextFloat(&g_GameRandom); }

// One of two at random.
int32_t Either(int32_t a, int32_t b) { return Draw() < 0.5f ? a : b; }

int32_t Score(const SimTeam* team) { return team && team->gameState ? team->gameState->Score : 0; }

// The team's score minus the opponent's.
int32_t Margin(const SimTeam* team) { return team ? Score(team) - Score(team->opponent) : 0; }

int32_t MarginOf(const SimPlayer* p) { return p ? Margin(p->team) : 0; }

int32_t HomeAwayGap() { return std::abs(Score(&g_HomeTeam) - Score(&g_AwayTeam)); }

bool SecondHalf() { return g_SimPeriod >= 2; }

bool Late() { return SecondHalf() && g_PeriodLength > 0.0f && g_GameClock / g_PeriodLength < 0.5f; }

bool Close(int32_t m) { return SecondHalf() && std::abs(m) <= 10; }

int SideOf(const SimPlayer* p) { return p && p->team == &g_AwayTeam ? 1 : 0; }

SimTeam* TeamOfSide(int side) { return side == 1 ? &g_AwayTeam : &g_HomeTeam; }

void Push(SimPlayer* p, int32_t emotion)
{
    if (p)
        EmoQueue_Push(&p->emotions, emotion);
}

void SetIdle(SimPlayer* p, int32_t face)
{
    if (p)
        EmoQueue_SetIdleFace(&p->emotions, face);
}

// A reaction request with the usual groups, flag, duration, weight and blends
// unless given.
struct Request {
    int32_t kind;
    float intensity = 0.0f;
    int32_t flag = 0;
    int32_t groupA = 6;
    int32_t groupB = 6;
    float duration = 3.0f;
    float weight = 1.0f;
    float blend1 = 0.0f;
    float blend2 = 0.0f;
};

void Send(SimPlayer* p, const Request& r)
{
    if (!p || !p->ent.ai || !g_EmoReactionSinks.requestReaction)
        return;
    g_EmoReactionSinks.requestReaction(p->ent.ai, r.kind, r.groupA, r.groupB, r.flag, r.duration, r.intensity,
                                       r.weight, r.blend1, r.blend2);
}

// The stored mild positive reaction.
constexpr Request kMildPositive = {4, 1.0f, 0, 2, 2, 5.0f, 1.0f, 0.0f, 0.0f};

int32_t EffectiveEmotion(const SimPlayer* p)
{
    const PlayerRecord* record = p ? p->record : nullptr;
    const int32_t base = record ? record->ratings[kRatingEmotion] : 0;
    return Sim_GetEffectiveRating(record ? Rst_GetGameRecord(record) : nullptr, kRstEmotion, base);
}

int32_t PositiveOf(const SimPlayer* p) { return EffectiveEmotion(p) & 3; }
int32_t NegativeOf(const SimPlayer* p) { return (EffectiveEmotion(p) >> 2) & 3; }

int32_t PersonalFouls(const SimPlayer* p)
{
    const PlayerGameRecord* r = p && p->record ? Rst_GetGameRecord(p->record) : nullptr;
    return r ? r->PersonalFouls : 0;
}

float ReboundRating(const SimPlayer* p) { return p && p->record ? Player_GetReboundRating(p->record) : 0.0f; }

uint32_t AnimFlags(const SimPlayer* p) { return p && p->ent.anim ? p->ent.anim->properties : 0; }

int32_t ShotKindOf(const SimPlayer* shooter)
{
    if (g_SimGameState == kGameStateFreeThrows)
        return kEmoShotFreeThrow;
    const uint32_t flags = AnimFlags(shooter);
    if (flags & kAnimDunk)
        return kEmoShotDunk;
    if (flags & kAnimLayup)
        return kEmoShotLayup;
    return kEmoShotJump;
}

void CoachReact(int side, int situation)
{
    if (g_EmoReactionSinks.coachReact)
        g_EmoReactionSinks.coachReact(side, situation);
}

// A player's out-of-bounds, travel and three-second face.
void PushTurnoverFace(SimPlayer* p)
{
    if (!p)
        return;
    const int32_t m = MarginOf(p);
    Push(p, g_SimPeriod >= 3 || (m >= -7 && m <= -1) ? 18 : 3);
}

SimPlayer* AsPlayer(SimEntity* e) { return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr; }

// Intensity and two thresholds of a side's importance by its margin.
struct Importance {
    float intensity;
    int32_t t1;
    int32_t t2;
};

// By the margin: below -8, below 2, below 10, from 10.
constexpr Importance kWinnerImportance[4] = {{0.0f, 5, 5}, {1.0f, 1, 2}, {0.5f, 1, 3}, {0.25f, 2, 4}};
// By the deficit, the same bands.
constexpr Importance kLoserImportance[4] = {{0.25f, 5, 5}, {1.0f, 1, 2}, {0.5f, 1, 3}, {0.0f, 2, 4}};

Importance ImportanceBy(const Importance* rows, int32_t m) { return rows[m < -8 ? 0 : (m < 2 ? 1 : (m < 10 ? 2 : 3))]; }

int32_t StepToward0(int32_t d) { return d > 0 ? d - 1 : (d < 0 ? d + 1 : 0); }

void IdleForState(SimPlayer* p, int32_t state)
{
    const int32_t m = MarginOf(p);
    switch (state) {
    case kGameStateJumpBall:
    case kGameStateInbound:
        SetIdle(p, Either(2, 17));
        break;
    case kGameStatePeriodEnd:
        if (m > 0)
            SetIdle(p, m <= 3 ? 10 : 9);
        else
            SetIdle(p, -m <= 3 ? 14 : 18);
        break;
    case kGameStateFreeThrows:
        if (p == g_FreeThrowShooter)
            SetIdle(p, m >= -2 && m <= -1 ? 5 : 6);
        else
            SetIdle(p, m >= -7 && m <= -1 ? 3 : 2);
        break;
    case kGameStateInjury:
        // The injury record's draw word.
        SetIdle(p, g_InjuryInfo.Draw < 2.0f ? 19 : 7);
        break;
    case kGameStateTimeout:
        if (m < -7)
            SetIdle(p, 1);
        else if (m <= -1)
            SetIdle(p, 6);
        else if (m <= 7)
            SetIdle(p, 1);
        else
            SetIdle(p, 6);
        break;
    default:
        SetIdle(p, 0);
        break;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Life

void Emo_Init()
{
    g_LastIdleState = -1;
    g_ShotEmotion = {};
    g_EmotionSession = {};
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        EmoQueue_Clear(&p->emotions);
}

void Emo_Update(float dt)
{
    Emo_UpdateIdleFaces();
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        EmoQueue_Update(&p->emotions, dt);
}

void Emo_UpdateIdleFaces()
{
    if (g_SimGameState != g_LastIdleState) {
        for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
            IdleForState(p, g_SimGameState);
        g_LastIdleState = g_SimGameState;
    }
    if (g_SimGameState != kGameStateLive || !g_DefenseTeam)
        return;
    for (SimPlayer* p = g_DefenseTeam->firstPlayer; p; p = p->nextTeammate) {
        const bool busy = p->ent.move && (p->ent.move->moveFlags & kMoveFlagWordBusy);
        if (!busy)
            SetIdle(p, 0);
        else if (p->emotions.idleFace == 0)
            SetIdle(p, Either(17, 3));
    }
}

void Emo_SetGainingSide(SimTeam* team) { s_gainingSide = team; }

// ---------------------------------------------------------------------------
// The queue

void EmoQueue_Clear(EmotionQueue* queue)
{
    if (!queue)
        return;
    const int32_t idle = queue->idleFace;
    ZkMem_Set(queue, 0, sizeof *queue);
    queue->idleFace = idle;
}

void EmoQueue_Push(EmotionQueue* queue, int32_t emotion)
{
    if (!queue)
        return;
    if (queue->count <= 0 || queue->head < 0 || queue->head >= kEmotionQueueSize) {
        queue->count = 0;
        if (queue->head < 0 || queue->head >= kEmotionQueueSize)
            queue->head = 0;
        queue->tail = queue->head;
        queue->count = 1;
    } else if (queue->count < kEmotionQueueSize) {
        queue->tail = (queue->tail + 1) % kEmotionQueueSize;
        ++queue->count;
    }
    queue->entries[queue->tail] = {emotion, Model_GetEmotionClipLength(emotion)};
}

void EmoQueue_Update(EmotionQueue* queue, float dt)
{
    if (!queue)
        return;
    while (queue->count > 0 && queue->head >= 0 && queue->head < kEmotionQueueSize) {
        EmotionQueueEntry& e = queue->entries[queue->head];
        e.timeLeft -= dt;
        if (e.timeLeft > 0.0f)
            return;
        queue->head = (queue->head + 1) % kEmotionQueueSize;
        --queue->count;
    }
}

void EmoQueue_SetIdleFace(EmotionQueue* queue, int32_t face)
{
    if (!queue)
        return;
    if (face == 0) {
        face = 2 + int32_t(Draw() * 6.0f);
        if (face > 7)
            face = 7;
    }
    queue->idleFace = face;
}

int32_t EmoQueue_GetIdleFace(const EmotionQueue* queue) { return queue ? queue->idleFace : 0; }

int32_t EmoQueue_GetCurrent(const EmotionQueue* queue)
{
    if (g_GameSettings.UnlockFixedEmotion == 1)
        return kFixedEmotion;
    if (!queue)
        return 0;
    if (queue->count > 0 && queue->head >= 0 && queue->head < kEmotionQueueSize)
        return queue->entries[queue->head].emotion;
    return queue->idleFace;
}

// ---------------------------------------------------------------------------
// Mood and reactions

void Sim_ApplyMoodChange(SimPlayer* player, int32_t delta)
{
    if (!player)
        return;
    const float intensity = std::abs(delta) > 2 ? 1.1f : 0.0f;
    if (delta == 1 || delta == 2) {
        if (Draw() <= float(PositiveOf(player)) / 3.0f)
            Send(player, {2, intensity});
        else
            Send(player, kMildPositive);
    } else if (delta >= 3) {
        Send(player, {Draw() > 0.3f ? 5 : 2, intensity});
    } else if (delta >= -2) {
        Send(player, {Draw() <= float(NegativeOf(player)) / 3.0f ? 3 : 0, intensity});
    } else {
        Send(player, {Draw() <= 0.3f ? 0 : 5, intensity});
    }
    if (g_SimGameState != kGameStatePeriodEnd && g_SimGameState != kGameStateGameOver)
        Emo_CoachSwing(SideOf(player), delta);
}

void Emo_PositiveReaction(SimPlayer* player)
{
    if (!player)
        return;
    if (Draw() < float(PositiveOf(player)) / 3.0f)
        Send(player, kMildPositive);
    else
        Send(player, {2, 1.0f});
}

void Emo_WinnerLoserReaction(SimPlayer* winner, SimPlayer* loser)
{
    if (winner) {
        const Importance w = ImportanceBy(kWinnerImportance, MarginOf(winner));
        if (w.t1 <= PositiveOf(winner)) {
            if (w.intensity >= 0.6f)
                Send(winner, {5, w.intensity, 1});
            else if (w.intensity >= 0.3f)
                Send(winner, {2, w.intensity, 1});
            else
                Send(winner, {4, w.intensity});
        }
        for (SimPlayer* mate = winner->team ? winner->team->firstPlayer : nullptr; mate; mate = mate->nextTeammate) {
            if (mate == winner || w.t2 > PositiveOf(mate))
                continue;
            if (w.intensity >= 0.5f)
                Send(mate, {2, w.intensity, 1});
            else
                Send(mate, {4, w.intensity});
        }
    }
    if (loser) {
        const Importance l = ImportanceBy(kLoserImportance, -MarginOf(loser));
        if (l.t1 <= NegativeOf(loser))
            Send(loser, {l.intensity >= 0.5f ? 3 : 1, l.intensity});
        // Each teammate reacts on his own record, by his own Emotion rating.
        for (SimPlayer* mate = loser->team ? loser->team->firstPlayer : nullptr; mate; mate = mate->nextTeammate) {
            if (mate == loser)
                continue;
            Send(mate, {l.t2 <= NegativeOf(mate) ? 3 : 1, l.intensity});
        }
    }
    if (winner)
        Emo_CoachSwing(SideOf(winner), 2);
    if (loser)
        Emo_CoachSwing(SideOf(loser), -2);
}

void Emo_TeamMoodSwing(int side, int32_t delta)
{
    const int32_t m = Margin(TeamOfSide(side));
    const int32_t gap = std::abs(m);
    if (!SecondHalf()) {
        delta = StepToward0(delta);
    } else if (gap <= 2) {
        if (delta == 1 || delta == -1 || delta == 2 || delta == -2)
            delta += delta > 0 ? 1 : -1;
    } else if (gap > 15) {
        delta = StepToward0(delta);
    }
    int reaction = -1;
    switch (delta) {
    case -3:
        reaction = 5;
        break;
    case -2:
    case -1:
        reaction = 4;
        break;
    case 1:
    case 2:
        reaction = 2;
        break;
    case 3:
        reaction = 3;
        break;
    default:
        break;
    }
    if (reaction >= 0 && g_EmoReactionSinks.startTeamReaction)
        g_EmoReactionSinks.startTeamReaction(side, reaction);
}

void Emo_CoachSwing(int side, int32_t delta)
{
    if (g_SimGameState == kGameStateIntroductions)
        return;
    const int32_t m = Margin(TeamOfSide(side));
    if (!(m >= 8 && m <= 10) && g_SimGameState != kGameStateInbound && Draw() < 0.3f) {
        CoachReact(side, 24);
        return;
    }
    switch (delta) {
    case -3:
        CoachReact(side, 13);
        break;
    case -2:
        // The draw keeps the generator in step; the rarer situation 26
        // would need a negative draw.
        CoachReact(side, Draw() < 0.0f ? 26 : 10);
        break;
    case -1:
        CoachReact(side, Draw() == 0.0f ? 9 : 26);
        break;
    case 0:
        CoachReact(side, 1);
        break;
    case 1:
    case 2:
        CoachReact(side, 4);
        break;
    case 3:
        CoachReact(side, 5);
        break;
    default:
        break;
    }
}

void Sim_StartFaceExpression(SimPlayer* player, float duration)
{
    if (!player)
        return;
    Request r = {Either(1, 5), 1.0f};
    r.duration = duration;
    Send(player, r);
}

void Sim_StopFaceExpression(SimPlayer* player)
{
    if (player && player->ent.ai && g_EmoReactionSinks.resetAiRandomTimers)
        g_EmoReactionSinks.resetAiRandomTimers(player->ent.ai);
}

void Sim_StartRandomFaceExpression(SimPlayer* player)
{
    if (!player)
        return;
    int index = int(Draw() * float(kEmotionFacePresets));
    if (index >= kEmotionFacePresets)
        index = kEmotionFacePresets - 1;
    const EmoFacePreset& p = kFacePresets[index];
    Send(player, {p.kind, 1.0f, 1, p.groupA, p.groupB, 3.0f, p.weight, p.blend1, p.blend2});
}

const EmoFacePreset* Emo_GetFacePreset(int index)
{
    return index >= 0 && index < kEmotionFacePresets ? &kFacePresets[index] : nullptr;
}

int32_t Emo_ChooseEmotion(SimPlayer* player, int32_t valueClass, int32_t kind, int32_t situation)
{
    if (kind < kEmoShotFreeThrow || kind > kEmoShotDunk || situation < kEmoShotStarts || situation > kEmoCharge)
        return 0;
    const int32_t m = MarginOf(player);
    bool flag = false;
    if (kind == kEmoShotFreeThrow) {
        flag = SecondHalf() && m >= -2 && m <= -1;
    } else {
        switch (situation) {
        case kEmoShotStarts:
            flag = Close(m);
            break;
        case kEmoShotMade:
            flag = Late() && m > 0 && m < valueClass;
            break;
        case kEmoShotMissed:
            flag = Late() && m >= -4 && m <= -1;
            break;
        case kEmoMadeAfterFoul:
            flag = SecondHalf() || (m >= 0 && m < valueClass);
            break;
        default:
            flag = (g_SimPeriod == 2 && m >= -10 && m <= -1) || (g_SimPeriod >= 3 && m >= -5 && m <= -1);
            break;
        }
    }
    const EmoChoice& c = kChoices[situation][kind][flag ? 1 : 0];
    return c.b < 0 ? c.a : Either(c.a, c.b);
}

// ---------------------------------------------------------------------------
// The shot flow

void Emo_OnShotInitiated(SimPlayer* shooter)
{
    if (!shooter)
        return;
    g_ShotEmotion.kind = ShotKindOf(shooter);
    SetIdle(shooter, Emo_ChooseEmotion(shooter, g_ShotEmotion.valueClass, g_ShotEmotion.kind, kEmoShotStarts));
    g_ShotEmotion.shooter = shooter;
    g_ShotEmotion.active = 1;
    g_ShotEmotion.fouled = 0;
}

void Emo_OnShotReleased(float defenceValue)
{
    EmoShotContext& s = g_ShotEmotion;
    if (g_ShotIsThree)
        s.valueClass = 3;
    else if (s.kind == kEmoShotFreeThrow)
        s.valueClass = 1;
    else
        s.valueClass = 2;
    s.defender = defenceValue > 0.2f ? Sim_FindNearestPlayerToBall(g_DefenseTeam) : nullptr;
    if (s.defender && s.shooter)
        Push(s.defender, Close(MarginOf(s.shooter)) ? 16 : 3);
}

void Emo_OnShootingFoul(SimPlayer* defender, SimPlayer* shooter)
{
    if (AnimFlags(shooter) & (kAnimLayup | kAnimDunk)) {
        if (Late() && HomeAwayGap() <= 5) {
            Push(defender, 19);
            Push(defender, 20);
        } else {
            Push(defender, 14);
            Push(defender, 19);
        }
    } else {
        Push(defender, PersonalFouls(defender) >= g_SimPeriod + 1 ? 16 : 14);
    }
    g_ShotEmotion.fouled = 1;
}

void Emo_OnBasketMade(SimPlayer* scorer)
{
    EmoShotContext& s = g_ShotEmotion;
    if (scorer) {
        Push(scorer, Emo_ChooseEmotion(scorer, s.valueClass, s.kind, s.fouled ? kEmoMadeAfterFoul : kEmoShotMade));
        const int32_t m = MarginOf(scorer);
        const bool tookLead = Late() && m > 0 && m < s.valueClass;
        if (s.kind == kEmoShotJump || s.kind == kEmoShotDunk)
            Push(scorer, tookLead ? 12 : 10);
        else if (s.kind == kEmoShotLayup)
            Push(scorer, tookLead ? 9 : 8);
        SetIdle(scorer, 0);
        if (s.defender)
            Push(s.defender, Close(m) ? 19 : 18);
    }
    s.active = 0;
}

void Emo_OnShotMissed(SimPlayer* shooter)
{
    EmoShotContext& s = g_ShotEmotion;
    if (shooter) {
        Push(shooter,
             Emo_ChooseEmotion(shooter, s.valueClass, s.kind, s.fouled ? kEmoMissedAfterFoul : kEmoShotMissed));
        const int32_t m = MarginOf(shooter);
        const bool nearlyLevel = Late() && m >= -4 && m <= -1;
        if (s.kind == kEmoShotJump)
            Push(shooter, nearlyLevel ? 15 : 17);
        else if (s.kind == kEmoShotLayup)
            Push(shooter, nearlyLevel ? 19 : 18);
        else if (s.kind == kEmoShotDunk)
            Push(shooter, nearlyLevel ? 15 : 18);
        SetIdle(shooter, 0);
        if (s.defender)
            Push(s.defender, Close(m) ? 18 : 17);
    }
    s.active = 0;
}

void Emo_OnCharge(SimPlayer* attacker, SimPlayer* defender)
{
    if (attacker && defender) {
        Push(attacker, Emo_ChooseEmotion(attacker, g_ShotEmotion.valueClass, g_ShotEmotion.kind, kEmoCharge));
        if (!SecondHalf() || HomeAwayGap() > 5 || g_GameClock >= g_PeriodLength) {
            Push(defender, 17);
            Push(defender, 14);
        } else {
            Push(defender, 14);
            Push(defender, 16);
        }
    }
    g_ShotEmotion.active = 0;
}

void Emo_ResetShotContext() { g_ShotEmotion = {}; }

void Emo_MarkShotFouled() { g_ShotEmotion.fouled = 1; }

// ---------------------------------------------------------------------------
// Event emotions

void Emo_OnBallOutOfBounds(const SimBall* ball)
{
    if (!ball)
        return;
    SimPlayer* p = AsPlayer(ball->lastHolder);
    if (!p)
        p = AsPlayer(ball->holder);
    PushTurnoverFace(p);
}

void Emo_OnTraveling(SimPlayer* player) { PushTurnoverFace(player); }

void Emo_OnThreeSeconds(SimPlayer* player) { PushTurnoverFace(player); }

void Emo_OnBlock(SimPlayer* blocker)
{
    if (Late() && HomeAwayGap() <= 5) {
        Push(blocker, 17);
        Push(blocker, 19);
    } else {
        Push(blocker, 4);
        Push(blocker, 15);
    }
}

void Emo_OnFoulTrouble(SimPlayer* player)
{
    if (player)
        Push(player, PersonalFouls(player) >= g_SimPeriod + 1 ? 16 : 14);
}

void Emo_OnBeatenDefender(SimPlayer* defender, SimPlayer* attacker)
{
    if (!defender)
        return;
    const int32_t handle = attacker && attacker->record ? attacker->record->ratings[kRatingHandleBall] : 0;
    Push(defender, handle < kHandleBallLimit ? 18 : 19);
}

void Emo_OnReboundRating(SimPlayer* player)
{
    if (player)
        Push(player, ReboundRating(player) <= kReboundLimit ? 18 : 19);
}

void Emo_OnReboundSecured(SimPlayer* player)
{
    if (player)
        Push(player, ReboundRating(player) <= kReboundLimit ? 5 : 18);
}

void Emo_OnPickCollision(SimPlayer* screener, SimPlayer* screened, int32_t kind)
{
    Push(screened, kind == 1 ? 14 : 18);
    if (!screener)
        return;
    Push(screener, kind == 1 ? 7 : 19);
    if (kind == 1)
        Push(screener, Either(20, 15));
    else if (kind == 2 || kind == 3)
        Push(screener, Either(13, 17));
}

void Emo_SetIdleCalmOrTense(SimPlayer* player)
{
    if (player)
        SetIdle(player, Either(2, 17));
}

void Emo_SetRandomIdleLive(SimPlayer* player)
{
    if (player && g_SimGameState == kGameStateLive)
        SetIdle(player, 0);
}

void Emo_ForceIdleRefresh() { g_LastIdleState = -1; }

// ---------------------------------------------------------------------------
// The director's commands

void Emotion_Start_Session() { g_EmotionSession.flags = kEmoSessionOpen; }

void Emotion_Set_Player(int32_t role)
{
    const PlayerRecord* record = Director_GetRolePlayer(role);
    SimPlayer* player = nullptr;
    if (record) {
        player = Sim_FindPlayerByRecord(&g_HomeTeam, record);
        if (!player)
            player = Sim_FindPlayerByRecord(&g_AwayTeam, record);
    }
    g_EmotionSession.player = player;
    g_EmotionSession.flags |= kEmoSessionPlayer;
}

void Emotion_Set_Emotion(int32_t emotion)
{
    g_EmotionSession.emotion = emotion;
    g_EmotionSession.flags |= kEmoSessionEmotion;
}

void Emotion_Set_Duration(int32_t n)
{
    g_EmotionSession.duration = float(int16_t(uint16_t(uint32_t(n) & 0xFFFFu))) * 0.1f;
    g_EmotionSession.flags |= kEmoSessionDuration;
}

void Emotion_End_Session()
{
    if ((g_EmotionSession.flags & kEmoSessionPlayer) && g_EmotionSession.player)
        Push(g_EmotionSession.player, g_EmotionSession.emotion);
    g_EmotionSession = {};
}

void Emo_StartScreen(SimEntity* entity)
{
    if (!entity || entity->type != kSimEntityPlayer)
        return;
    const int32_t emotion = (ZkRandom_Next(&g_GameRandom) & 1u) ? 2 : 17;
    EmoQueue_Push(&reinterpret_cast<SimPlayer*>(entity)->emotions, emotion);
}

void Emo_EndScreen(SimEntity* entity)
{
    if (entity && entity->type == kSimEntityPlayer && g_SimGameState == kGameStateLive)
        EmoQueue_Push(&reinterpret_cast<SimPlayer*>(entity)->emotions, 0);
}
