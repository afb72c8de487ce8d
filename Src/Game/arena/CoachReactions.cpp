#include "Game/arena/CoachReactions.h"

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/arena/Markers.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/SpotBehaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/CoachMoves.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Court.h"
#include "Game/sim/EndGame.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"

ArenaCoachState g_ArenaCoachState;

namespace {

ArenaCoachState& S() { return g_ArenaCoachState; }

constexpr float kIdleReactionGap = 10.0f;
constexpr float kFarFromSpot = 609.6f;
constexpr float kGoneFromBench = 1524.0f;
constexpr float kWatchFromSideline = 777.24f;
constexpr float kBallInsideCourt = 762.0f;
constexpr int32_t kFacingBallCone = 10012;
// A stance is left once the ball is more than an eighth of a turn off.
constexpr int32_t kStanceCone = 8192;
constexpr float kBench[2][3] = {{860.0f, 0.0f, -760.0f}, {860.0f, 0.0f, 760.0f}};
// Where each coach stands on the sideline, his first place of the game.
constexpr float kSidelineSpot[2][2] = {{838.2f, -762.0f}, {838.2f, 762.0f}};
// The after-game exit: this far from his spot toward the tunnel.
constexpr float kExitStep = 243.84f;
// The coaches' walk on and off the sideline, at the walks' own pace.
constexpr int32_t kCoachWalkAnims[] = {2298};
constexpr MoveAnimList kCoachWalk = {1, kCoachWalkAnims};

// The coach reaction animations of the default set.
constexpr int32_t kClap = 1129, kShout = 1130, kArmsUp = 1131, kPoint = 1132, kHead = 1133, kCrouchReact = 1134;
constexpr int32_t kGood[] = {kClap, kArmsUp, kPoint};
constexpr int32_t kBad[] = {kShout, kHead, kCrouchReact};
constexpr int32_t kUrge[] = {kPoint, kShout, kClap};
constexpr int32_t kCalm[] = {kClap, kPoint};
constexpr int32_t kWatch[] = {kHead, kCrouchReact};

struct SituationLists {
    CoachReactionList first, second;
};

template <size_t N>
constexpr CoachReactionList L(const int32_t (&a)[N])
{
    return {a, int32_t(N)};
}

constexpr CoachReactionList kNone = {nullptr, 0};

// One list per situation that reacts from one, and the second lists of the
// situations that change theirs mid-reaction or during a shot.
const SituationLists kLists[kCoachSituationCount] = {
    {kNone, kNone},        {kNone, kNone},        {kNone, kNone},        {L(kUrge), kNone},     // 0-3
    {L(kGood), L(kWatch)}, {L(kBad), kNone},      {L(kWatch), kNone},    {kNone, L(kUrge)},     // 4-7
    {L(kBad), L(kUrge)},   {L(kBad), L(kWatch)},  {L(kGood), kNone},     {L(kUrge), kNone},     // 8-11
    {L(kCalm), kNone},     {L(kBad), kNone},      {L(kGood), kNone},     {L(kBad), kNone},      // 12-15
    {kNone, kNone},        {kNone, kNone},        {kNone, kNone},        {L(kWatch), kNone},    // 16-19
    {kNone, kNone},        {kNone, kNone},        {kNone, kNone},        {kNone, kNone},        // 20-23
    {kNone, kNone},        {L(kGood), L(kBad)},   {kNone, kNone},        {L(kUrge), kNone},     // 24-27
    {kNone, kNone},        {L(kCalm), kNone},     {L(kGood), kNone},     {L(kBad), kNone},      // 28-31
    {kNone, kNone},        {kNone, kNone},        {kNone, kNone},        {kNone, kNone},        // 32-35
    {kNone, kNone},        {kNone, kNone},        {kNone, kNone},        {kNone, kNone},        // 36-39
    {kNone, kNone},        {kNone, kNone},        {L(kGood), kNone},     {L(kBad), kNone},      // 40-43
};

SimCoach* CoachOf(int side)
{
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        if (c->teamIndex == side)
            return c;
    return nullptr;
}

SimCoach* AsCoach(SimEntity* e) { return e && e->type == kSimEntityCoach ? reinterpret_cast<SimCoach*>(e) : nullptr; }

int SideOf(const SimEntity* e)
{
    const SimCoach* c = e && e->type == kSimEntityCoach ? reinterpret_cast<const SimCoach*>(e) : nullptr;
    return c && c->teamIndex == 1 ? 1 : 0;
}

bool HaltedState()
{
    return g_SimGameState == kGameStatePeriodEnd || g_SimGameState == kGameStateTimeout ||
           g_SimGameState == kGameStateTimeoutCalled;
}

bool AnyFlag(int side)
{
    for (int f = 0; f < kCoachFlagCount; ++f)
        if (S().flags[side][f])
            return true;
    return false;
}

void ClearSide(int side)
{
    S().reacting[side] = 0;
    S().running[side] = 0;
    for (int f = 0; f < kCoachFlagCount; ++f)
        S().flags[side][f] = 0;
}

// Only a reaction, stance or turn of the coach's own gives way to the stand:
// a coach walking on or off keeps walking.
bool InSidelineMove(const SimCoach* coach)
{
    const MoveDescriptor* d = coach->ent.move ? coach->ent.move->descriptor : nullptr;
    return d == &g_CoachReactionMove || d == &g_CoachHeldReactionMove || d == &g_CoachStanceMoveA ||
           d == &g_CoachStanceMoveB || d == &g_CoachStanceMoveC || Mvs_IsCoachTurnMove(&coach->ent);
}

void ForceStand(SimCoach* coach)
{
    Mvs_ClearTransientFlags(coach->ent.move);
    Mvs_ForceCoachStand(&coach->ent);
}

void Stand(SimCoach* coach)
{
    if (InSidelineMove(coach))
        ForceStand(coach);
}

// A walk the reactions started is still on its way. (The scripted walks on
// and off, which push the same behaviours, are not theirs to stop.)
bool Walking(const SimCoach* coach)
{
    const int side = SideOf(&coach->ent);
    const AiRecord* ai = coach->ent.ai;
    if (S().walking[side] && ai && (Bhv_Find(ai, &g_BhvGotoSpotDesc) || Bhv_Find(ai, &g_BhvFollowPathDesc)))
        return true;
    S().walking[side] = 0;
    return false;
}

// A walk of ours given up: its behaviours gone and the coach stopped, so the
// walking animation ends with it.
void StopWalk(SimCoach* coach)
{
    if (Walking(coach))
        Bhv_ResetEntityBehaviour(&coach->ent);
    S().walking[SideOf(&coach->ent)] = 0;
}

// Walks the coach through the points (the last one his destination); with
// one point straight there, else along the path.
void Walk(SimCoach* coach, const float (*points)[3], int count)
{
    MoveState* m = coach->ent.move;
    if (!m || !coach->ent.ai || count <= 0)
        return;
    count = count > kMoveTargetPathPoints ? kMoveTargetPathPoints : count;
    MoveBehaviourTarget& t = m->target;
    for (int k = 0; k < 3; ++k)
        t.point[k] = points[count - 1][k];
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k)
            t.path[i][k] = points[i][k];
    t.pathIndex = 0;
    t.pathCount = count;
    t.anim = &kCoachWalk;
    t.progress = (t.progress & ~kTargetProgressArrived) | kTargetProgressWalking;
    Mvs_UnlockCoachMove(&coach->ent);
    Bhv_Push(&coach->ent, count == 1 ? &g_BhvGotoSpotDesc : &g_BhvFollowPathDesc);
    coach->ent.ai->flags |= kAiFlagRunNextFrame;
    S().walking[SideOf(&coach->ent)] = 1;
}

void WalkTo(SimCoach* coach, float x, float z)
{
    const float point[1][3] = {{x, 0.0f, z}};
    Walk(coach, point, 1);
}

// How far the point lies off the entity's facing (65536ths of a turn, signed).
int32_t AngleOff(const SimEntity* e, const float* point)
{
    return ZkMath_Signed16(Sim_GetAngleToPoint(e, point) - int32_t(Anim_GetFacing(e)));
}

float Distance2D(const float* a, float x, float z)
{
    const float dx = a[0] - x, dz = a[2] - z;
    return std::sqrt(dx * dx + dz * dz);
}

// A reaction drawn from the list, played at once: the walk of the reactions
// given up, the reacting and running flags set.
void PlayReaction(int side, SimCoach* coach, CoachReactionList list)
{
    if (!list.count)
        return;
    const int32_t anim = list.anims[ZkRandom_Next(&g_GameRandom) % uint64_t(list.count)];
    S().chosenAnim[side] = anim;
    Arena_SetCoachReactionAnim(side, Anim_Ref(anim));
    StopWalk(coach);
    Mvs_UnlockCoachMove(&coach->ent);
    S().reacting[side] = 1;
    S().running[side] = 1;
    Mvs_StartCoachReaction(&coach->ent);
}

// The common tail: a reaction drawn from the list replaces a running one;
// a coach at rest reacts only fresh from a reset or a placing.
void ReactFrom(int side, SimCoach* coach, CoachReactionList list)
{
    if (!list.count)
        return;
    if (S().reacting[side]) {
        S().reacting[side] = 0;
    } else if ((S().lastSituation[side] != 1 && S().lastSituation[side] != 2) || AnyFlag(side)) {
        return;
    }
    PlayReaction(side, coach, list);
}

void StartStance(int side, SimCoach* coach, CoachSituationFlag flag)
{
    S().flags[side][flag] = 1;
    StopWalk(coach);
    Mvs_UnlockCoachMove(&coach->ent);
    g_CoachStanceSkipEntry = 0;
    if (flag == kCoachFlagCrouch)
        Mvs_StartCoachStanceA(&coach->ent);
    else if (flag == kCoachFlagFold)
        Mvs_StartCoachStanceB(&coach->ent);
    else
        Mvs_StartCoachStanceC(&coach->ent);
}

// Pacing the sideline: a walk back to the spot when far from it, else now
// and then a turn toward a point a few feet off.
void SidelineWalk(int side, SimCoach* coach)
{
    const float* at = Sim_GetEntityPosition(&coach->ent);
    float target[3] = {S().spot[side][0], 0.0f, S().spot[side][1]};
    if (Walking(coach))
        return;
    if (Distance2D(at, target[0], target[2]) > kFarFromSpot) {
        WalkTo(coach, target[0], target[2]);
        return;
    }
    if (ZkRandom_NextFloat(&g_GameRandom) <= 0.5f)
        return;
    const float r = 152.4f + ZkRandom_NextFloat(&g_GameRandom) * (213.36f - 152.4f);
    const float a = ZkRandom_NextFloat(&g_GameRandom) * 6.2831853f;
    target[0] = at[0] + r * std::cos(a);
    target[2] = at[2] + r * std::sin(a);
    const int32_t d = AngleOff(&coach->ent, target);
    if (const MoveDescriptor* turn = Mvs_PickCoachTurnMove(d)) {
        Mvs_UnlockCoachMove(&coach->ent);
        if (turn == &g_CoachQuarterTurnPosMove)
            Mvs_StartCoachQuarterTurnPos(&coach->ent);
        else if (turn == &g_CoachQuarterTurnNegMove)
            Mvs_StartCoachQuarterTurnNeg(&coach->ent);
        else if (turn == &g_CoachHalfTurnPosMove)
            Mvs_StartCoachHalfTurnPos(&coach->ent);
        else
            Mvs_StartCoachHalfTurnNeg(&coach->ent);
    }
}

void ResetSide(int side, SimCoach* coach)
{
    S().turnOwner = 0;
    ClearSide(side);
    S().chosenAnim[side] = -1;
    S().spot[side][0] = kSidelineSpot[side][0];
    S().spot[side][1] = kSidelineSpot[side][1];
    StopWalk(coach);
    Stand(coach);
}

// The tunnel path of the stadium's four exits for the team: out (17) from the
// sideline through exits 0 to 3, in (18) back through 2, 1 and 0 to the
// spot. Without the exits the coach only comes back to his spot.
void TunnelWalk(int side, SimCoach* coach, bool out)
{
    float exits[kMarkerExitsPerTeam][3];
    bool all = true;
    for (int i = 0; i < kMarkerExitsPerTeam; ++i)
        all = Arena_GetTeamExit(side, i, exits[i]) && all;
    StopWalk(coach);
    Stand(coach);
    if (out) {
        if (all)
            Walk(coach, exits, kMarkerExitsPerTeam);
        return;
    }
    if (!all) {
        WalkTo(coach, S().spot[side][0], S().spot[side][1]);
        return;
    }
    const float path[4][3] = {{exits[2][0], exits[2][1], exits[2][2]},
                              {exits[1][0], exits[1][1], exits[1][2]},
                              {exits[0][0], exits[0][1], exits[0][2]},
                              {S().spot[side][0], 0.0f, S().spot[side][1]}};
    Walk(coach, path, 4);
}

// The point a step from his spot toward the team's tunnel (the first exit),
// or straight off the court without it.
void ExitPoint(int side, float out[2])
{
    float exit[3];
    Arena_GetTeamExit(side, 0, exit);
    float dx = exit[0] - S().spot[side][0], dz = exit[2] - S().spot[side][1];
    float d = std::sqrt(dx * dx + dz * dz);
    if (!(exit[0] != 0.0f || exit[2] != 0.0f) || d < 1.0f) {
        dx = 1.0f;
        dz = 0.0f;
        d = 1.0f;
    }
    out[0] = S().spot[side][0] + dx / d * kExitStep;
    out[1] = S().spot[side][1] + dz / d * kExitStep;
}

// A reaction or stance over: back to the stand, the next idle reaction ten
// seconds on.
void EndReaction(SimEntity* e)
{
    SimCoach* coach = AsCoach(e);
    if (!coach)
        return;
    const int side = SideOf(e);
    S().nextIdleTime[side] = S().clock + kIdleReactionGap;
    if (HaltedState())
        return;
    ClearSide(side);
    ForceStand(coach);
}

} // namespace

CoachReactionList Arena_GetCoachReactionList(int situation, int second)
{
    if (situation < 0 || situation >= kCoachSituationCount)
        return kNone;
    return second ? kLists[situation].second : kLists[situation].first;
}

void ArenaCoachState_Reset()
{
    if (g_NoSidelineReactions)
        return;
    ZkMem_Set(&g_ArenaCoachState, 0, sizeof g_ArenaCoachState);
    for (int side = 0; side < 2; ++side) {
        S().lastSituation[side] = 2;
        S().distance[side] = 1000.0f;
        S().chosenAnim[side] = -1;
    }
    Arena_CoachReact(0, 2);
    Arena_CoachReact(1, 2);
    if (g_GameSettings.GameType == kGameTypeRidOva)
        S().disabled[0] = S().disabled[1] = 1;
}

void Arena_InitCoachReactions() { ArenaCoachState_Reset(); }

void Arena_CoachReact(int side, int situation)
{
    if (side < 0 || side > 1 || situation < 0 || situation >= kCoachSituationCount || S().disabled[side])
        return;
    SimCoach* coach = CoachOf(side);
    if (!coach)
        return;
    const SituationLists& lists = kLists[situation];
    switch (situation) {
    case 1:
        // Back to the sideline spot: the coach stops what he does first.
        ClearSide(side);
        StopWalk(coach);
        Stand(coach);
        WalkTo(coach, S().spot[side][0], S().spot[side][1]);
        break;
    case 16:
    case 32:
        StopWalk(coach);
        WalkTo(coach, S().spot[side][0], S().spot[side][1]);
        break;
    case 20:
        if (!Walking(coach))
            WalkTo(coach, S().spot[side][0], S().spot[side][1]);
        break;
    case 17:
    case 18:
        TunnelWalk(side, coach, situation == 17);
        break;
    case 21:
        // The timeout huddle at the bench.
        ClearSide(side);
        StopWalk(coach);
        Stand(coach);
        WalkTo(coach, kBench[side][0], kBench[side][2]);
        break;
    case 2:
        ResetSide(side, coach);
        break;
    case 19:
        // A reaction of its own list whatever the coach was doing.
        S().reacting[side] = 0;
        PlayReaction(side, coach, lists.first);
        break;
    case 30:
    case 31:
        // What he did is dropped: the reaction from the stand, then back to
        // the stand when it ends.
        ClearSide(side);
        StopWalk(coach);
        Stand(coach);
        PlayReaction(side, coach, lists.first);
        break;
    case 3:
        if (ZkRandom_NextFloat(&g_GameRandom) > 0.8f)
            ReactFrom(side, coach, lists.first);
        break;
    case 4:
    case 9:
        ReactFrom(side, coach, S().flags[side][kCoachFlagHips] ? lists.second : lists.first);
        break;
    case 5:
    case 10:
    case 11:
    case 12:
    case 13:
        ReactFrom(side, coach, lists.first);
        break;
    case 6:
        if (lists.first.count) {
            S().flags[side][kCoachFlagHips] = 1;
            const int32_t anim = lists.first.anims[ZkRandom_Next(&g_GameRandom) % uint64_t(lists.first.count)];
            S().chosenAnim[side] = anim;
            Arena_SetCoachReactionAnim(side, Anim_Ref(anim));
            Mvs_UnlockCoachMove(&coach->ent);
            Mvs_StartCoachHeldReaction(&coach->ent);
        }
        break;
    case 7:
        ReactFrom(side, coach, lists.second);
        break;
    case 8:
    case 25:
        ReactFrom(side, coach, S().reacting[side] ? lists.second : lists.first);
        break;
    case 14:
    case 15:
    case 27:
    case 29:
    case 42:
    case 43:
        // Only a reaction just begun gives way to these.
        if (S().reacting[side])
            ReactFrom(side, coach, lists.first);
        break;
    case 24:
        SidelineWalk(side, coach);
        break;
    case 26:
        StartStance(side, coach, kCoachFlagHips);
        break;
    case 28:
        StartStance(side, coach, kCoachFlagCrouch);
        break;
    case 34:
        StartStance(side, coach, kCoachFlagFold);
        break;
    case 35: {
        ClearSide(side);
        StopWalk(coach);
        Stand(coach);
        S().turnOwner = side + 1;
        float exit[2];
        ExitPoint(side, exit);
        WalkTo(coach, exit[0], exit[1]);
        break;
    }
    default:
        // 0 and the situations without a reaction only record themselves.
        break;
    }
    S().lastSituation[side] = situation;
}

void Arena_CoachesOnPlayEvent()
{
    for (int side = 0; side < 2; ++side)
        if (S().running[side])
            Arena_CoachReact(side, 8);
}

int Arena_GetCoachFlag(int side) { return side == 0 || side == 1 ? S().disabled[side] : 0; }

int Arena_CheckCoachGone()
{
    const int side = S().turnOwner - 1;
    if (side < 0 || side > 1)
        return 0;
    const SimCoach* coach = CoachOf(side);
    if (!coach || Distance2D(Sim_GetEntityPosition(&coach->ent), kBench[side][0], kBench[side][2]) <= kGoneFromBench)
        return 0;
    S().disabled[side] = 1;
    S().running[side] = 0;
    return 1;
}

void Arena_UpdateCoaches(float seconds)
{
    S().clock += seconds;
    const int32_t state = g_SimGameState;
    if (state == kGameStateIntroductions || state == kGameStateGameOver || state == kGameStatePeriodEnd ||
        state == kGameStateTimeout)
        return;
    const float* ball = Sim_GetBallPosition();
    for (int side = 0; side < 2; ++side) {
        SimCoach* coach = CoachOf(side);
        if (!coach || S().disabled[side] || S().reacting[side] || AnyFlag(side) || S().clock < S().nextIdleTime[side] ||
            Walking(coach))
            continue;
        const float* at = Sim_GetEntityPosition(&coach->ent);
        if (std::fabs(at[0]) < kWatchFromSideline || std::fabs(ball[0]) >= kBallInsideCourt)
            continue;
        const int32_t d = AngleOff(&coach->ent, ball);
        if (d < -kFacingBallCone || d > kFacingBallCone)
            continue;
        static constexpr int kIdle[3] = {28, 26, 34};
        Arena_CoachReact(side, kIdle[ZkRandom_Next(&g_GameRandom) % 3]);
        S().nextIdleTime[side] = S().clock + kIdleReactionGap;
    }
}

AnimRef Arena_GetCoachReactionAnim(const SimEntity* coach)
{
    const int32_t anim = S().chosenAnim[SideOf(coach)];
    return anim >= 0 ? Anim_Ref(anim) : nullptr;
}

void Arena_SetCoachReactionAnim(int side, AnimRef animation)
{
    S().chosenAnim[side == 1 ? 1 : 0] = animation ? int32_t(*animation) : -1;
}

int Arena_IsCoachTeamOnOffense(const SimEntity* coach)
{
    const SimCoach* c = coach && coach->type == kSimEntityCoach ? reinterpret_cast<const SimCoach*>(coach) : nullptr;
    return c && c->team && c->team == g_OffenseTeam ? 1 : 0;
}

int Arena_ShouldCoachLeaveStance(const SimEntity* coach)
{
    if (g_EndGameSeqState == kEndGameRunning || HaltedState())
        return 1;
    if (!coach || !g_SimBall || !g_SimBall->physics)
        return 0;
    const int32_t d = AngleOff(coach, g_SimBall->physics->position);
    return d < -kStanceCone || d > kStanceCone ? 1 : 0;
}

void Arena_CoachEndReaction(SimEntity* coach) { EndReaction(coach); }
void Arena_CoachEndStance(SimEntity* coach) { EndReaction(coach); }
