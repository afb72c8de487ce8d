// The referees' calls: the one pending call and its tests, the resolvers
// that restart play after a violation or a foul, the foul rules and free
// throws, the points of a basket, the three-point and goaltending tests,
// timeouts, injuries, the inbound phase and the jump-ball slots.
#include "Game/sim/RefereeCalls.h"

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Game/sim/RefereeAccess.h"

#include "Game/anim/Anim.h"
#include "Game/anim/KAnim.h"
#include "Game/arena/Arena.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/Moves.h"
#include "Game/moves/JumpBall.h"
#include "Game/moves/ReactionMoves.h"
#include "Game/physics/Physics.h"
#include "Game/presentation/Director.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/Substitutions.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"

// Holds the one pending referee call and carries it from the whistle to the restart. A call is a
// test, a resolver and some 32-bit words, and while one is stored later ones are dropped. When the
// test passes, the resolver reads the words, sets possession, game state and either an inbound
// spot or free throws, and frees the slot, which also lets a waiting timeout request through.
// Scoring, timeouts and injuries work on the same globals, so the order in which state, possession
// and spot are written matters throughout.
RefPendingCall g_RefPendingCall = {};
SimPlayer* g_Shooter = nullptr;
int32_t g_ShotIsThree = 0;
int32_t g_ShotIsFreeThrow = 0;
// Set by an attempt in live play or by the chosen free-throw shooter, and cleared by calls that
// void the shot. Without it REF_OnBasketMade scores nothing unless free throws are owed.
int32_t g_ShotCounts = 0;
int32_t g_FreeThrowsLeft = 0;
int32_t g_FreeThrowOneAndOne = 0;
int32_t g_OneAndOneAwarded = 0;
SimPlayer* g_FreeThrowShooter = nullptr;
// When set, REF_OnFreeThrowMade leaves possession with the shooter's team after the last throw.
int32_t g_FreeThrowKeepBall = 0;
PlayerRecord* g_LastFouler = nullptr;
int32_t g_InjuryPending = 0;
int32_t g_InjuryThisPeriod = 0;
int32_t g_StateBeforeInjury = 0;
RefInjuryInfo g_InjuryInfo = {};
float g_BallContactTime = 0.0f;

namespace {

using ref_access::AnimFlags;
using ref_access::AsPlayer;
using ref_access::BallPosition;
using ref_access::BodyPosition;
using ref_access::Side;
using ref_access::StopGameClock;

// One injury kind as the table lists it; each kind becomes two rows that
// differ only in the animations played for it.
struct InjuryKind {
    // InjuryWeeks takes unit 1 as whole weeks, doubles a value in unit 2 and quarters one in
    // another unit. An entry of 2, 6.0 to 2, 8.0 therefore means 12 to 16 weeks.
    int32_t shortestUnit;
    float shortest;
    int32_t longestUnit;
    float longest;
    // A weight counts against the sum of its column over the whole table, so raising one makes the
    // other kinds in that column rarer.
    int32_t weights[kRefInjuryColumns];
};

// The position gives the kind number, starting at 1, and that number is written to player records,
// so inserting an entry renumbers those after it. Column 0 is 0 in each entry, so no injury can
// come from that column.
constexpr InjuryKind kInjuryKinds[kRefInjuryRows / 2] = {
    {1, 1.0f, 2, 1.0f, {0, 1, 1, 2, 4}}, {1, 1.0f, 2, 1.0f, {0, 1, 3, 3, 1}},
    {1, 1.0f, 2, 1.0f, {0, 1, 1, 2, 4}}, {1, 1.0f, 2, 2.0f, {0, 1, 1, 5, 5}},
    {1, 1.0f, 2, 2.0f, {0, 1, 1, 4, 6}}, {1, 1.0f, 1, 1.0f, {0, 0, 0, 3, 6}},
    {2, 4.0f, 2, 6.0f, {0, 0, 1, 2, 3}}, {1, 1.0f, 2, 3.0f, {0, 1, 2, 4, 4}},
    {1, 1.0f, 2, 1.0f, {0, 2, 4, 4, 3}}, {1, 1.0f, 2, 2.0f, {0, 0, 1, 3, 2}},
    {1, 1.0f, 2, 2.0f, {0, 2, 2, 2, 2}}, {1, 1.0f, 1, 1.0f, {0, 2, 0, 5, 7}},
    {1, 1.0f, 2, 1.0f, {0, 1, 0, 2, 4}}, {1, 1.0f, 2, 2.0f, {0, 1, 1, 1, 3}},
    {1, 1.0f, 2, 1.0f, {0, 0, 2, 1, 2}}, {2, 1.0f, 2, 4.0f, {0, 0, 0, 1, 1}},
    {2, 6.0f, 2, 8.0f, {0, 0, 0, 2, 3}}, {2, 3.0f, 2, 4.0f, {0, 0, 0, 3, 4}},
    {1, 1.0f, 2, 1.0f, {0, 0, 0, 4, 6}}, {1, 1.0f, 2, 1.0f, {0, 4, 1, 1, 1}},
    {1, 1.0f, 2, 1.0f, {0, 4, 2, 1, 1}}, {2, 3.0f, 2, 4.0f, {0, 1, 1, 1, 2}},
    {1, 1.0f, 1, 1.0f, {0, 3, 3, 2, 1}}, {2, 2.0f, 2, 4.0f, {0, 1, 2, 1, 2}},
    {1, 1.0f, 1, 1.0f, {0, 5, 4, 1, 1}}, {2, 4.0f, 2, 6.0f, {0, 0, 0, 2, 3}},
    {2, 2.0f, 2, 3.0f, {0, 1, 1, 3, 4}}, {2, 2.0f, 2, 3.0f, {0, 1, 0, 2, 3}},
    {1, 1.0f, 2, 1.0f, {0, 2, 1, 3, 4}}, {1, 1.0f, 2, 2.0f, {0, 0, 1, 2, 2}},
    {1, 1.0f, 1, 1.0f, {0, 2, 2, 3, 4}}, {1, 1.0f, 1, 1.0f, {0, 2, 3, 4, 3}},
    {2, 3.0f, 2, 4.0f, {0, 1, 1, 2, 4}}, {1, 1.0f, 1, 1.0f, {0, 3, 3, 6, 7}},
    {2, 4.0f, 2, 6.0f, {0, 2, 2, 5, 6}}, {1, 1.0f, 1, 1.0f, {0, 1, 1, 2, 2}},
};

// The fall, lying and recovery animations of an injury, for each side.
constexpr int32_t kInjuryAnimations[2][3] = {{0, 0, 0}, {0, 0, 0}};

// Each kind fills two neighbouring rows: rows 0 and 1 are kind 1, rows 2 and 3 kind 2. Both carry
// the same weights, so the odds between kinds stay as listed and the two variants of a kind are
// equally likely.
constexpr std::array<RefInjuryRow, kRefInjuryRows> BuildInjuryTable()
{
    std::array<RefInjuryRow, kRefInjuryRows> rows{};
    for (int i = 0; i < kRefInjuryRows; ++i) {
        const InjuryKind& k = kInjuryKinds[i / 2];
        RefInjuryRow& r = rows[i];
        r.Kind = i / 2 + 1;
        r.ShortestUnit = k.shortestUnit;
        r.Shortest = k.shortest;
        r.LongestUnit = k.longestUnit;
        r.Longest = k.longest;
        for (int c = 0; c < kRefInjuryColumns; ++c)
            r.Weights[c] = k.weights[c];
        for (int a = 0; a < 3; ++a)
            r.Animations[a] = kInjuryAnimations[i % 2][a];
        r.Reserved = 0;
    }
    return rows;
}

} // namespace

const std::array<RefInjuryRow, kRefInjuryRows> g_InjuryTable = BuildInjuryTable();

namespace {

constexpr float kFootOnFloor = 20.32f;
constexpr uint32_t kControlsRestartLock = 0x400;
constexpr uint32_t kAnimShooting = 0x2000F000u;
// Adds two more animation bits to the shooting ones. A player showing one of them makes
// REF_ArePlayersSettled hold back the call.
constexpr uint32_t kAnimUnsettled = kAnimShooting | 0x400u | 0x800u;
constexpr uint32_t kAnimChargeStance = 1u << 4;
constexpr uint32_t kAnimGoaltendAirborne = (1u << 17) | (1u << 19);
constexpr int32_t kAnimTakeChargeFall = 1157;
constexpr float kChargeBlend = 0.16f;
constexpr float kChargeStillSpeed = 0.1f;
constexpr float kFoulCallDelay = 3.0f;
constexpr float kShootingFoulLongestWait = 7.0f;
constexpr float kContactCallDelay = 0.2f;
constexpr float kGoaltendLandDelay = 1.0f;
constexpr float kMostCallChance = 0.7f;
constexpr float kBallRestHeight = 12.065f;
constexpr float kTimeoutAdvanceClock = 60.0f;
constexpr float kTimeoutCatchSlack = 45.72f;
constexpr float kClockStopsPeriodOne = 60.0f;
constexpr float kClockStopsLater = 120.0f;
constexpr float kInjuryLeastClock = 25.0f;
constexpr int kInjuriesPerRosterLimit = 3;
constexpr float kInjuryChanceScale = 0.2f;
constexpr float kJumpApexPerSpeed = 0.00102526f;   // 1 / 975.36: seconds to the top per cm/s
constexpr int kHurInboundSlotA = 10;
constexpr int kHurInboundSlotB = 11;
constexpr int32_t kCoachTimeoutReaction = 35;
constexpr int32_t kDirectorTimeoutEnd = 98;

// Goaltending geometry: the cylinder over the basket and the rim.
constexpr float kRimTop = 316.865f;
constexpr float kInterferenceTop = 328.93f;
constexpr float kRimBelow = 303.59348f;
constexpr float kCylinderHalfWidth = 36.195f;
constexpr float kRimHalfWidth = 48.895f;
constexpr float kCylinderNearZ = 1248.41f;
// Seconds of sideways travel added to the ball's x: at a speed of 300 it is judged 7.5 further
// along.
constexpr float kBallLookAhead = 0.025f;
constexpr uint32_t kBallFlagTouchedRim = 0x20;
constexpr uint32_t kBallFlagOverCylinder = 0x40;

// The jump-ball slots.
struct JumpBallSlot {
    // Tries to claim the slot for the player. It returns 1 when he qualifies, even if another
    // player already owns the slot.
    int (*test)(SimPlayer* player);
    SimPlayer* (*get)();
    SimPlayer* owner;
};

// Counts the calls of ReadyTest since slot 1 was last cleared, so each jumper should go through
// that test once per jump ball.
int s_readyCount = 0;

// Declared ahead because the slot table names these functions while their bodies use the table.
int ReadyTest(SimPlayer* player);
SimPlayer* TipGet();
SimPlayer* ReadyGet();

JumpBallSlot s_jumpBallSlots[2] = {
    {REF_TipClaimTest, TipGet, nullptr},
    {ReadyTest, ReadyGet, nullptr},
};

SimPlayer* TipGet() { return s_jumpBallSlots[0].owner; }

int ReadyTest(SimPlayer* player)
{
    ++s_readyCount;
    if (!s_jumpBallSlots[1].owner)
        s_jumpBallSlots[1].owner = player;
    return 1;
}

// The first player who was ready is handed out at a count of exactly 2. After one call, or after a
// third, the answer is null.
SimPlayer* ReadyGet() { return s_readyCount == 2 ? s_jumpBallSlots[1].owner : nullptr; }

void Inbound()
{
    g_RefStoppagePending = 1;
    g_SimGameState = kGameStateInbound;
    g_RefStoppageFlag = 0;
}

void EndCallAndAskForRestart()
{
    // This wipes the parameter words, so a resolver must have read them before it comes here.
    REF_EndCall();
    if (Game_IsScrimmagePractice())
        Sim_RequestScrimmageRestart();
}

// A null player or one without a team belongs to neither side, so a false result here does not
// mean that he is on defence.
bool OnOffence(const SimPlayer* p) { return p && p->team && p->team == g_OffenseTeam; }
bool OnDefence(const SimPlayer* p) { return p && p->team && p->team == g_DefenseTeam; }

int32_t Direction(const SimTeam* team)
{
    return team && team->gameState ? team->gameState->Direction : 1;
}

TeamGameState* StateOf(const SimTeam* team) { return team ? team->gameState : nullptr; }

SimPlayer* HolderPlayer() { return AsPlayer(g_SimBall ? g_SimBall->holder : nullptr); }

void SetPausedClock(AnimTimer& clock, float time)
{
    clock.time = time;
    Anim_TimerPause(&clock);
}

float ParamTime(int word) { return REF_ParamFloat(g_RefPendingCall.Params[word]); }
SimPlayer* ParamPlayer(int word) { return REF_ParamPlayer(g_RefPendingCall.Params[word]); }

// The sideline at the free-throw line extended, on the ball's side.
void SetFreeThrowLineInboundSpot()
{
    const float* ball = BallPosition();
    g_InboundSpotX = Side(ball[0], kRefInboundSideX);
    // The end of the court follows the team on offence at this moment, so the order of this call
    // and a switch of possession decides where the ball goes in.
    g_InboundSpotZ = kRefFreeThrowLineZ * float(Direction(g_OffenseTeam));
}

// Behind the baseline of the basket just scored on.
void SetBaselineInboundSpot(int32_t direction)
{
    g_InboundSpotX = -kRefBaselineInboundX;
    g_InboundSpotZ = kRefBaselineInboundZ * float(direction);
}

// The shooter goes to the line: the ball is his team's during the series.
void StartFreeThrows(SimPlayer* shooter, int keepBall)
{
    g_SimGameState = kGameStateFreeThrows;
    g_FreeThrowKeepBall = keepBall;
    g_FreeThrowShooter = shooter;
    // Possession moves before EVT_FreeThrowsAwarded, which reads g_DefenseTeam for its reaction.
    if (shooter && shooter->team != g_OffenseTeam)
        REF_SwitchPossession();
    g_RefStoppagePending = 0;
    Tac_OnDeadBall();
    g_OneAndOneAwarded = 0;
    EVT_FreeThrowsAwarded();
    // This comes last because a granted timeout replaces the free-throw state, and
    // REF_GrantRequestedTimeout must still see that state to send the game back to the line
    // afterwards.
    REF_EndCall();
}

// The points of a made shot and their record.
void AwardPoints(SimPlayer* scorer)
{
    TeamGameState* s = scorer ? StateOf(scorer->team) : nullptr;
    int32_t points;
    // The three-point flag is looked at first and wins over the free-throw flag. The made-shot
    // event goes out even when the scorer has no team state; only the score is then left alone.
    if (g_ShotIsThree) {
        points = REF_GetThreePointShotValue();
        EVT_ThreePointerMade(scorer);
    } else if (g_ShotIsFreeThrow) {
        points = REF_GetFreeThrowValue();
        EVT_FreeThrowMade(scorer, g_FreeThrowKeepBall);
    } else {
        points = REF_GetTwoPointShotValue();
        EVT_TwoPointerMade(scorer);
    }
    if (s)
        s->Score += points;
}

// The goaltending and basket-interference tests share their steps; the
// interference test looks below the top of its cylinder and has no
// over-the-cylinder flag.
int BallTouchedOverBasket(const SimBall* ball, bool interference)
{
    if (!ball || !ball->physics || g_SimGameState != kGameStateLive)
        return 0;
    if (ball->state != kBallStateShot && ball->state != kBallStateOffRim)
        return 0;
    const float* p = ball->physics->position;
    const float* v = ball->physics->velocity;
    // Past the near edge of the basket as seen by the attacking team; the mirrored comparison
    // serves the team that attacks toward negative z.
    const bool beyond = Direction(g_OffenseTeam) > 0 ? p[2] > kCylinderNearZ : p[2] < -kCylinderNearZ;
    const bool inHeight = interference ? p[1] < kInterferenceTop : p[1] > kRimTop;
    const bool overBasket = std::fabs(p[0]) < kCylinderHalfWidth;
    // The ball must be over the basket now and a moment later: at x 30 with a sideways speed of
    // 300 it would reach 37.5, outside 36.195, and the test fails. It stands ahead of the test for
    // a rising ball, so it also holds for one on its way up.
    if (inHeight && overBasket && std::fabs(p[0] + kBallLookAhead * v[0]) < kCylinderHalfWidth && beyond)
        return 1;
    // From here on only a level or falling ball can count.
    if (v[1] > 0.0f)
        return 0;
    if (!interference && (ball->flags & kBallFlagOverCylinder))
        return 1;
    // Once the rim was touched, a ball falling below it or moving away outside it may be played.
    // Otherwise it counts as soon as it is beyond the near edge.
    if (ball->flags & kBallFlagTouchedRim) {
        if (p[1] < kRimBelow && v[1] < 0.0f)
            return 0;
        if ((p[0] > kRimHalfWidth && v[0] > 0.0f) || (p[0] < -kRimHalfWidth && v[0] < 0.0f))
            return 0;
        return beyond ? 1 : 0;
    }
    if (inHeight && overBasket && beyond)
        return 1;
    // What is left is a falling shot above the rim, at whatever place on the court. A ball that
    // came off the rim does not count here.
    return ball->state == kBallStateShot && v[1] < 0.0f && p[1] > kRimTop ? 1 : 0;
}

// Turns a unit and value of the injury table into weeks.
float InjuryWeeks(int32_t unit, float value)
{
    if (unit == 1)
        return value;
    if (unit == 2)
        return value * 2.0f;
    return value * 0.25f;
}

bool CarriesInjury(const PlayerRecord* record)
{
    if (!record)
        return false;
    // An injury counts whether it stands in the roster record or in the record of this game. The
    // game record may be null.
    const PlayerGameRecord* r = Rst_GetGameRecord(record);
    return record->injuryType != 0 || (r && r->InjuryKind != 0);
}

int InjuredOnRoster(const SimTeam* team)
{
    if (!team || !team->firstPlayerOf || !team->nextPlayerOf)
        return 0;
    int count = 0;
    int guard = 0;
    // The number of steps is bounded by kRstGameRecords, so the walk ends even if nextPlayerOf
    // never returns null.
    for (PlayerRecord* r = team->firstPlayerOf(); r && guard < kRstGameRecords; r = team->nextPlayerOf(r), ++guard)
        if (CarriesInjury(r))
            ++count;
    return count;
}

bool InjuryAllowed(const SimPlayer* player)
{
    // The override skips the tests of earlier injury, game state and clock, but not the ones after
    // them: practice, the injury option, Sub_EvaluatePlayer and the roster limit still apply.
    if (!Tac_GetInjuryOverride()) {
        if (g_InjuryPending || g_InjuryThisPeriod)
            return false;
        if (g_SimGameState != kGameStateLive && g_SimGameState != kGameStateWhistle)
            return false;
        if (g_GameClock <= kInjuryLeastClock)
            return false;
    }
    if (g_GameSettings.GameType == kGameTypePractice || !g_GameSettings.OptInjuries)
        return false;
    if (!Sub_EvaluatePlayer(player, -255.0f))
        return false;
    // A team that already has three injured players gets no more.
    return InjuredOnRoster(player->team) < kInjuriesPerRosterLimit;
}

} // namespace

// ---------------------------------------------------------------------------
// The pending call

void REF_ResetCallState()
{
    // The pending call and the last fouler are not part of this reset; REF_ClearPendingCall
    // empties the call slot.
    g_InjuryPending = 0;
    g_InjuryThisPeriod = 0;
    g_StateBeforeInjury = 0;
    ZkMem_Set(&g_InjuryInfo, 0, sizeof g_InjuryInfo);
    g_Shooter = nullptr;
    g_ShotIsThree = 0;
    g_ShotIsFreeThrow = 0;
    g_ShotCounts = 0;
    g_FreeThrowsLeft = 0;
    g_FreeThrowOneAndOne = 0;
    g_OneAndOneAwarded = 0;
    g_FreeThrowShooter = nullptr;
    g_FreeThrowKeepBall = 0;
    g_BallContactTime = 0.0f;
}

// A null Test marks the slot as free, so the zero fill opens it for the next call.
void REF_ClearPendingCall() { ZkMem_Set(&g_RefPendingCall, 0, sizeof g_RefPendingCall); }

void REF_ScheduleContactCall(int (*test)(), void (*resolve)(), const uint32_t* params)
{
    if (g_RefPendingCall.Test)
        return;
    g_RefPendingCall.Test = test;
    g_RefPendingCall.Resolve = resolve;
    // The full size of Params is copied, so the caller must pass an array of that length even if
    // it uses only a few words. With a null pointer the old words stay, which are zero after
    // REF_ClearPendingCall.
    if (params)
        ZkMem_Copy(g_RefPendingCall.Params, params, sizeof g_RefPendingCall.Params);
}

void REF_ScheduleCall(int (*test)(), void (*resolve)(), const uint32_t* params)
{
    // Tested here as well as in REF_ScheduleContactCall; without it a dropped call would still
    // begin a stoppage.
    if (g_RefPendingCall.Test)
        return;
    REF_ScheduleContactCall(test, resolve, params);
    if (g_SimGameState != kGameStatePeriodEnd)
        Bhv_BeginStoppage();
}

void REF_EndCall()
{
    // The slot is emptied before a timeout is granted, so the timeout starts with no call pending.
    REF_ClearPendingCall();
    if (SimTeam* team = Arena_GetTimeoutRequestTeam())
        REF_GrantRequestedTimeout(team);
}

int REF_RollCallByRuleLevel(int32_t level)
{
    if (level == kRefRuleLevelAll)
        return 1;
    // Only this level spends a random draw, and about seven contacts in ten pass it.
    if (level == kRefRuleLevelMost)
        return ZkRandom_NextFloat(&g_GameRandom) < kMostCallChance ? 1 : 0;
    return 0;
}

// ---------------------------------------------------------------------------
// Tests

int REF_ArePlayersSettled()
{
    // Calls whose tests ask this function therefore wait out an injury or a timeout and keep their
    // place in the slot.
    if (g_SimGameState == kGameStateInjury || g_SimGameState == kGameStateTimeout)
        return 0;
    if (!Anim_IsPairSceneDone())
        return 0;
    // One unsettled player on the list holds the call back, so a call may resolve well after its
    // delay has run out.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (Mvs_IsInCollisionReaction(&p->ent) || Mvs_IsInReactionMove(&p->ent) ||
            (AnimFlags(&p->ent) & kAnimUnsettled))
            return 0;
    return 1;
}

int REF_IsCallDue()
{
    if (!REF_ArePlayersSettled())
        return 0;
    return g_SimTime > ParamTime(0) ? 1 : 0;
}

int REF_IsFoulCallDue()
{
    if (!REF_ArePlayersSettled())
        return 0;
    // Word 0 is the time of the foul, not a finished due time: a foul at 100.0 cannot resolve
    // before 103.0.
    const float since = g_SimTime - ParamTime(0);
    if (since < kFoulCallDelay)
        return 0;
    SimPlayer* shooter = ParamPlayer(1);
    if (shooter && (AnimFlags(&shooter->ent) & kAnimShooting))
        return (g_SimBall && g_SimBall->state == kBallStateShot) || since >= kShootingFoulLongestWait ? 1 : 0;
    return 1;
}

int REF_IsGoaltendCallDue()
{
    if (!REF_ArePlayersSettled())
        return 0;
    // The deadline is tested before the landing, so an offender who stays in his jump animation
    // cannot hold up the game for good.
    if (g_SimTime > ParamTime(1))
        return 1;
    SimPlayer* offender = ParamPlayer(2);
    if (offender && (AnimFlags(&offender->ent) & kAnimGoaltendAirborne))
        return 0;
    // Word 0 lets the landing count only once; otherwise each later test would push the deadline
    // on by a second. With a goaltend at 50.0 and a landing seen at 51.5, the deadline moves from
    // 54.0 to 52.5.
    if (g_RefPendingCall.Params[0] == 0) {
        // He has landed: the whistle follows a moment later.
        g_RefPendingCall.Params[0] = 1;
        g_RefPendingCall.Params[1] = REF_ParamOfFloat(g_SimTime + kGoaltendLandDelay);
        if (g_SimBall && g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateDead);
    }
    return 0;
}

int REF_IsContactCallDue()
{
    const SimPlayer* defender = ParamPlayer(3);
    // A missing defender or one without a user is judged at once. For a user's defender the call
    // waits 0.2 seconds after the contact, and it never waits for the players to settle.
    if (!defender || !defender->ent.control || defender->ent.control->port < 0)
        return 1;
    return g_SimTime >= ParamTime(1) + kContactCallDelay ? 1 : 0;
}

int REF_IsPeriodBreakDue() { return REF_ArePlayersSettled() && g_SimUpdateMode == 0 ? 1 : 0; }

// ---------------------------------------------------------------------------
// Resolvers

void REF_ResolvePeriodBreak()
{
    Bhv_EndStoppage();
    REF_EndCall();
    REF_RestartAfterPeriod();
    if (Game_IsScrimmagePractice())
        Sim_RequestScrimmageRestart();
}

void REF_ResolveTurnover()
{
    SimPlayer* offender = ParamPlayer(1);
    Inbound();
    // Possession changes only if the offender's team has the ball; a null offender changes
    // nothing.
    if (OnOffence(offender))
        REF_SwitchPossession();
    EndCallAndAskForRestart();
}

void REF_ResolveTraveling() { REF_ResolveTurnover(); }

void REF_ResolveOutOfBounds()
{
    // Read before REF_EndCall wipes the words.
    SimPlayer* last = ParamPlayer(1);
    REF_EndCall();
    Inbound();
    // The offence keeps the ball only when a defender touched it last. If nobody is known,
    // possession switches just as after a touch by the offence.
    if (!OnDefence(last))
        REF_SwitchPossession();
    StopGameClock();
}

void REF_ResolveSidelineInbound()
{
    SimTeam* team = REF_ParamTeam(g_RefPendingCall.Params[1]);
    REF_EndCall();
    if (Game_IsScrimmagePractice()) {
        Sim_RequestScrimmageRestart();
        return;
    }
    StopGameClock();
    REF_ResetShotClock();
    SetFreeThrowLineInboundSpot();
    Inbound();
    // Word 1 names the team that keeps the ball (after free throws it is
    // already on offence): switching whenever it is not the defence would
    // hand the ball to the team that was fouled against.
    if (team && team != g_OffenseTeam)
        REF_SwitchPossession();
    Bhv_ClearLiveInbound();
}

void REF_ResolveGoaltending()
{
    // The points were given at the whistle, so only the restart is left. After a goaltend by the
    // defence, the defenders, just scored on, get the ball.
    if (OnDefence(ParamPlayer(2)))
        REF_SwitchPossession();
    Inbound();
    EndCallAndAskForRestart();
}

void REF_ResolvePushing()
{
    REF_AwardPushingFoul(ParamPlayer(1), ParamPlayer(2));
    EndCallAndAskForRestart();
}

void REF_ResolveReachingFoul()
{
    // REF_AwardFoul chooses between bonus free throws and an inbound; the last argument rules out
    // free throws in the RidOva game type.
    REF_AwardFoul(ParamPlayer(2), ParamPlayer(3), g_GameSettings.GameType != kGameTypeRidOva);
    EndCallAndAskForRestart();
}

void REF_ResolveCharging()
{
    REF_AwardChargingFoul(ParamPlayer(2), ParamPlayer(3));
    EndCallAndAskForRestart();
}

void REF_ResolveShootingFoul()
{
    SimPlayer* shooter = ParamPlayer(1);
    // The shooter was copied out above because this clears the words. It also frees the slot for
    // every way out of the function.
    REF_EndCall();
    if (Game_IsScrimmagePractice()) {
        Sim_RequestScrimmageRestart();
        return;
    }
    if (Game_IsRulelessPractice()) {
        g_SimGameState = kGameStateLive;
        return;
    }
    if (g_GameSettings.GameType != kGameTypeRidOva) {
        StartFreeThrows(shooter, 0);
        return;
    }
    // No free throws in this game type: the ball goes out at the free-throw
    // line extended, to the other team when the basket counted.
    g_RefStoppagePending = 1;
    // Set before the possible switch of possession below, so the spot lies at the end attacked by
    // the team now on offence.
    SetFreeThrowLineInboundSpot();
    g_SimGameState = kGameStateInbound;
    g_RefStoppageFlag = 0;
    const bool basketCounted = g_FreeThrowsLeft == 1;
    // None of these free throws is shot: a later basket must not take them
    // for an and-one.
    g_FreeThrowsLeft = 0;
    g_FreeThrowOneAndOne = 0;
    if (basketCounted)
        REF_SwitchPossession();
}

void REF_ResolveContactCall()
{
    // w points into the pending call itself, so its values are copied to locals before REF_EndCall
    // clears them.
    const uint32_t* w = g_RefPendingCall.Params;
    const bool handlerNotShooting = w[0] != 0;
    SimPlayer* handler = ParamPlayer(2);
    SimPlayer* defender = ParamPlayer(3);
    const uint32_t defenderFlags = w[4];
    const uint32_t handlerFlags = w[5];
    // EVT_ShootingFoul refuses to act unless play is live, and the foul chosen below needs a free
    // slot for its own call. Both this and REF_EndCall must therefore come before the decision.
    g_SimGameState = kGameStateLive;
    REF_EndCall();
    bool charge = false;
    if (defender) {
        const ControlRecord* c = defender->ent.control;
        const AnimState* a = defender->ent.anim;
        // A charge needs a defender who stands still and has held the stance longer than 0.16,
        // without being in the fall animation yet. A desired speed of exactly 0.1 still passes, a
        // time of exactly 0.16 does not.
        charge = (!c || c->desiredSpeed <= kChargeStillSpeed) && a && (a->properties & kAnimChargeStance) &&
                 a->chanA.time > kChargeBlend && KAnim_GetNumber(a->chanA.anim) != kAnimTakeChargeFall;
    }
    if (charge) {
        // A charge needs the contact bit in the handler's flags, a foul by the defender needs it
        // in the defender's. Without it nothing is called and play goes on.
        if (handlerFlags & kRefContactMask)
            EVT_ChargingFoul(defender, handler);
    } else if (defenderFlags & kRefContactMask) {
        if (handlerNotShooting)
            EVT_BlockingFoul(defender, handler);
        else
            EVT_ShootingFoul(defender, handler);
    }
    if (Game_IsScrimmagePractice())
        Sim_RequestScrimmageRestart();
}

void REF_ResolveFoulKeepBall()
{
    // The shooter is in word 2 here, not in word 1 as for REF_ResolveShootingFoul. The 1 leaves
    // the ball with his team after the last made throw.
    StartFreeThrows(ParamPlayer(2), 1);
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->heuristics) {
            p->heuristics->thresholds[kHurInboundSlotA] = -1.0f;
            p->heuristics->thresholds[kHurInboundSlotB] = -1.0f;
        }
}

// ---------------------------------------------------------------------------
// Fouls

void REF_AwardFoul(SimPlayer* fouler, SimPlayer* fouled, int freeThrowsAllowed)
{
    SimTeam* team = fouler ? fouler->team : nullptr;
    // Done first, because both the free throws and the inbound belong to the team that was fouled.
    if (team && team == g_OffenseTeam)
        REF_SwitchPossession();
    const int32_t fouls = team ? team->teamFouls : 0;
    // REF_ChargeFoul raised the team count at the whistle, so this foul is already in it. At 6 the
    // ball goes in from the side, from 7 to 9 the fouled player shoots one-and-one, and from 10 on
    // he shoots two. A null fouler counts as 0 fouls.
    if (freeThrowsAllowed && fouls >= 7) {
        if (fouls <= 9) {
            g_OneAndOneAwarded = 1;
            g_FreeThrowsLeft = 1;
            g_FreeThrowOneAndOne = 1;
        } else {
            g_OneAndOneAwarded = 0;
            g_FreeThrowsLeft = 2;
            g_FreeThrowOneAndOne = 0;
        }
        g_FreeThrowShooter = fouled;
        g_SimGameState = kGameStateFreeThrows;
        g_FreeThrowKeepBall = 0;
        g_RefStoppagePending = 0;
        Tac_OnDeadBall();
        EVT_FreeThrowsAwarded();
        return;
    }
    StopGameClock();
    REF_ResetShotClock();
    const float* ball = BallPosition();
    // The spot is on the sideline at the free-throw line of the half where the ball is; a ball at
    // z 0 goes to the negative half.
    g_InboundSpotZ = Side(ball[2], kRefFreeThrowLineZ);
    g_InboundSpotX = Side(ball[0], kRefInboundSideX);
    Inbound();
}

void REF_AwardPushingFoul(SimPlayer* pusher, SimPlayer* victim)
{
    REF_AwardFoul(pusher, victim, g_GameSettings.GameType != kGameTypeRidOva);
}

// The 0 means that a charge costs the attackers the ball but never sends the defender to the line,
// whatever the team count.
void REF_AwardChargingFoul(SimPlayer* attacker, SimPlayer* defender) { REF_AwardFoul(attacker, defender, 0); }

void REF_ChargeFoul(SimPlayer* player, int countsForTeam)
{
    if (!player)
        return;
    // A null player returns above and leaves the earlier fouler in place.
    g_LastFouler = player->record;
    Rst_AddPersonalFoul(Rst_GetGameRecord(player->record));
    if (countsForTeam && player->team)
        player->team->teamFouls += 1;
}

PlayerRecord* REF_GetLastFouler() { return g_LastFouler; }

// ---------------------------------------------------------------------------
// Scoring

void REF_OnBasketMade(SimPlayer* scorer, int32_t direction)
{
    // Both conditions are needed to ignore a basket: with free throws owed it is scored even if
    // the shot flag was cleared.
    if (!g_ShotCounts && g_FreeThrowsLeft < 1) {
        g_RefStoppagePending = 0;
        return;
    }
    AwardPoints(scorer);
    if (g_SimGameState == kGameStateLive) {
        // After a basket the clock stops only late: below 60 seconds in period 1 and below 120 in
        // the others.
        const float late = g_SimPeriod == 1 ? kClockStopsPeriodOne : kClockStopsLater;
        if (g_GameClock < late)
            StopGameClock();
    }
    // With a call pending, its resolver will restart play, so the basket only adds points and
    // leaves spot, state and possession alone.
    if (!g_RefPendingCall.Test && g_SimGameState != kGameStatePeriodEnd) {
        SetBaselineInboundSpot(direction);
        g_SimGameState = kGameStateInbound;
        g_RefStoppageFlag = 0;
        REF_SwitchPossession();
    }
    g_RefStoppagePending = 0;
}

void REF_AwardShotPoints(SimPlayer* scorer) { AwardPoints(scorer); }

void REF_OnFreeThrowMade(SimPlayer* scorer, int32_t direction)
{
    if (TeamGameState* s = scorer ? StateOf(scorer->team) : nullptr)
        s->Score += REF_GetFreeThrowValue();
    EVT_FreeThrowMade(scorer, g_FreeThrowKeepBall);
    g_RefStoppagePending = 1;
    // Throws still owed or an open one-and-one keep the game at the line, so both counters must be
    // up to date before this function is called.
    if (g_FreeThrowsLeft > 0 || g_FreeThrowOneAndOne)
        return;
    SetBaselineInboundSpot(direction);
    g_SimGameState = kGameStateInbound;
    g_RefStoppageFlag = 0;
    if (!g_FreeThrowKeepBall)
        REF_SwitchPossession();
}

void REF_HoldForFreeThrows()
{
    if (g_FreeThrowsLeft > 0)
        g_RefStoppagePending = 1;
}

int REF_RecordShotAttempt(SimPlayer* player)
{
    // Must run while the player still holds the ball; after the release it records nothing and
    // returns 0.
    if (!player || !g_SimBall || g_SimBall->holder != &player->ent)
        return 0;
    if (g_SimGameState == kGameStateFreeThrows) {
        g_ShotIsFreeThrow = 1;
        // A free throw by a player other than the chosen shooter does not count.
        g_ShotCounts = player == g_FreeThrowShooter ? 1 : 0;
    } else {
        g_ShotCounts = g_SimGameState == kGameStateLive ? 1 : 0;
        g_ShotIsFreeThrow = 0;
    }
    g_ShotIsThree = REF_AreFeetBehindThreePointLine(player);
    g_Shooter = player;
    return g_ShotIsThree;
}

int REF_AreFeetBehindThreePointLine(const SimPlayer* player)
{
    if (!player || !player->ent.joints)
        return 0;
    const float direction = float(Direction(player->team));
    for (int joint : {kSimJointFootB, kSimJointToeB, kSimJointFootA, kSimJointToeA}) {
        const float* m = player->ent.joints[joint].m;
        const float x = m[12];
        // Multiplying by the direction lets one formula serve both baskets: z becomes the distance
        // along the court from the centre of the arc.
        const float z = m[14] * direction + kRefThreePointArcOffset - kCourtBasketZ;
        // All four joints must be strictly outside the arc, so one toe on the line makes the shot
        // a two. The negated comparison also rejects a value that is not a number.
        if (!(std::sqrt(x * x + z * z) > kRefThreePointRadius))
            return 0;
    }
    return 1;
}

int REF_IsGoaltending(const SimBall* ball) { return BallTouchedOverBasket(ball, false); }
int REF_IsBasketInterference(const SimBall* ball) { return BallTouchedOverBasket(ball, true); }

// ---------------------------------------------------------------------------
// Timeouts

int REF_CanCallTimeout(SimTeam* team)
{
    const TeamGameState* s = StateOf(team);
    // Somebody must hold the ball, which rules out a timeout during a loose ball or a shot in the
    // air.
    if (!s || !HolderPlayer() || team == g_DefenseTeam)
        return 0;
    const int32_t state = g_SimGameState;
    // States from whistle upward pass, and below it only inbound and live do. The rule leans on
    // the numeric order of the state values.
    if (state != kGameStateInbound && state != kGameStateLive && state < kGameStateWhistle)
        return 0;
    return s->TimeoutsLeft > 0 ? 1 : 0;
}

void REF_CallTimeout(SimTeam* team)
{
    if (!REF_CanCallTimeout(team))
        return;
    TeamGameState* s = StateOf(team);
    g_RefStoppagePending = 1;
    s->TimeoutsLeft -= 1;
    // Sent while the old state still stands, because EVT_Timeout looks for the inbound state. It
    // gets the count after the one just spent: with 3 left before the call it passes 2.
    EVT_Timeout(team, s->TimeoutsLeft);
    SetPausedClock(g_RefClocks[kRefFiveSecondClock], kRefFiveSeconds);
    const float* ball = BallPosition();
    const int32_t direction = Direction(team);
    const bool lateBackcourt = g_SimPeriod >= 2 && Court_IsInBackcourt(ball, direction);
    // Only a timeout during free throws sends the game back to the line.
    g_TimeoutDuringFreeThrows = g_SimGameState == kGameStateFreeThrows ? 1 : 0;
    if (g_SimGameState == kGameStateLive) {
        SimPlayer* holder = HolderPlayer();
        // True while the holder has gained less than 45.72 toward his basket since the catch. With
        // direction 1 and a catch at z -900, a holder at -870 has gained 30 and passes; one at
        // -840 has gained 60 and does not.
        const bool sinceCatch =
            holder && holder == g_CatchHolder &&
            (BodyPosition(&holder->ent)[2] - g_CatchSpotZ) * float(direction) < kTimeoutCatchSlack;
        // In the last minute the ball moves up to the centre line if it was caught in the
        // backcourt and hardly advanced. Otherwise it goes in near where it was.
        if (lateBackcourt && g_GameClock < kTimeoutAdvanceClock && sinceCatch) {
            g_InboundSpotX = kRefInboundSideX;
            g_InboundSpotZ = 0.0f;
        } else {
            REF_SetInboundSpotFrom(ball);
        }
    } else if (g_SimGameState == kGameStateInbound && lateBackcourt) {
        g_InboundSpotX = kRefInboundSideX;
        g_InboundSpotZ = 0.0f;
    }
    g_SimGameState = kGameStateTimeout;
    g_TimeoutTeam = team;
}

void REF_GrantRequestedTimeout(SimTeam* team)
{
    Arena_CoachReact(team == &g_AwayTeam ? 1 : 0, kCoachTimeoutReaction);
    SetPausedClock(g_RefClocks[kRefFiveSecondClock], kRefFiveSeconds);
    if (g_SimBall && g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    // Noted before the state is overwritten below; REF_PlaceBallAfterTimeout uses it to return to
    // the free throws.
    g_TimeoutDuringFreeThrows = g_SimGameState == kGameStateFreeThrows ? 1 : 0;
    g_SimGameState = kGameStateTimeoutCalled;
}

int REF_PlaceBallAfterTimeout()
{
    if (g_SimBall && g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateLoose);
    float at[3] = {g_InboundSpotX, kBallRestHeight, g_InboundSpotZ};
    int result = 0;
    // Returns 1 when the game goes back to the line and 0 for an inbound. Without a shooter it is
    // an inbound even if the timeout came during free throws.
    if (g_TimeoutDuringFreeThrows && g_FreeThrowShooter) {
        at[0] = 0.0f;
        at[2] = kRefFreeThrowLineZ * float(Direction(g_FreeThrowShooter->team));
        g_SimGameState = kGameStateFreeThrows;
        result = 1;
    } else {
        Inbound();
    }
    if (g_SimBall)
        Phy_PlaceBall(g_SimBall->physics, at);
    return result;
}

int REF_PlaceBallAfterCoachTimeout()
{
    Director_FireEvent(kDirectorTimeoutEnd);
    if (g_SimBall && g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    return REF_PlaceBallAfterTimeout();
}

// ---------------------------------------------------------------------------
// Injuries

int REF_DecideInjury(SimPlayer* player, int column)
{
    if (!player || column < 0 || column >= kRefInjuryColumns || !InjuryAllowed(player))
        return 0;
    PlayerGameRecord* game = Rst_GetGameRecord(player->record);
    const int32_t durability = Sim_GetEffectiveRating(
        game, kRstDurability, player->record ? player->record->ratings[kRatingDurability] : 0);
    // A durability of 50 gives 49 / 99 * 0.2, about 0.099. One of 99 gives 0, and since a roll
    // equal to the chance fails, that player is never injured.
    const float chance = float(99 - durability) / 99.0f * kInjuryChanceScale;
    const float roll = ZkRandom_NextFloat(&g_GameRandom);
    if (roll >= chance)
        return 0;
    uint32_t sum = 0;
    for (const RefInjuryRow& row : g_InjuryTable)
        sum += uint32_t(row.Weights[column]);
    // Also keeps the modulo below from dividing by zero.
    if (sum == 0)
        return 0;
    // The number, from 0 to sum - 1, is walked down the column. In column 1 the first rows weigh 1
    // each, so a 2 drops to 1, then to 0, and stops at the third row, which is kind 2.
    uint32_t r = uint32_t(ZkRandom_Next(&g_GameRandom) % sum);
    const RefInjuryRow* row = &g_InjuryTable[0];
    for (const RefInjuryRow& candidate : g_InjuryTable) {
        const uint32_t w = uint32_t(candidate.Weights[column]);
        if (r < w) {
            row = &candidate;
            break;
        }
        r -= w;
    }
    const float shortest = InjuryWeeks(row->ShortestUnit, row->Shortest);
    const float longest = InjuryWeeks(row->LongestUnit, row->Longest);
    const float draw = ZkRandom_NextFloat(&g_GameRandom);
    const float d = shortest + draw * (longest - shortest);
    int32_t games = -1;
    int32_t weeks = 0;
    if (d < 1.0f) {
        games = int32_t(std::ceil(4.0f * d));
        if (games < 1)
            games = 1;
    } else {
        // Part weeks are dropped: a range of 1 to 2 weeks with a draw of 0.5 gives 1.5 and is
        // stored as 1. The roster record keeps the length in one byte, hence the cap at 255.
        weeks = int32_t(std::floor(d));
        if (PlayerRecord* record = player->record) {
            record->injuryType = uint8_t(row->Kind);
            record->injuryDuration = uint8_t(weeks > 255 ? 255 : weeks);
        }
    }
    if (game) {
        game->InjuryKind = row->Kind;
        game->InjuryGames = games;
    }
    g_InjuryInfo.Record = player->record;
    g_InjuryInfo.Player = player;
    g_InjuryInfo.Kind = row->Kind;
    for (int a = 0; a < 3; ++a)
        g_InjuryInfo.Animations[a] = row->Animations[a];
    g_InjuryInfo.Draw = draw;
    g_InjuryInfo.Games = games;
    g_InjuryInfo.Weeks = weeks;
    // This flag blocks further injuries until REF_ResetCallState, the next one only until
    // REF_EndInjuryStoppage, unless the override is on.
    g_InjuryThisPeriod = 1;
    g_InjuryPending = 1;
    return 1;
}

void REF_BeginInjuryStoppage()
{
    g_RefStoppagePending = 0;
    // Saved before the overwrite for REF_EndInjuryStoppage to restore. A second call in between
    // would save the injury state itself, so the two functions must alternate.
    g_StateBeforeInjury = g_SimGameState;
    g_SimGameState = kGameStateInjury;
}

void REF_EndInjuryStoppage(SimPlayer* player)
{
    g_RefStoppagePending = 1;
    g_SimGameState = g_StateBeforeInjury;
    // A pending call keeps its slot during the injury, so its resolver shows whether a fouled
    // shooter is still waiting for his throws.
    const bool fouledShooterWaits =
        g_RefPendingCall.Resolve == REF_ResolveShootingFoul || g_RefPendingCall.Resolve == REF_ResolveFoulKeepBall;
    // Only an injury in the middle of free throws goes back to them. In the other cases play
    // resumes with an inbound near the player.
    if (g_StateBeforeInjury != kGameStateFreeThrows || fouledShooterWaits) {
        REF_SetInboundSpotFrom(BodyPosition(player ? &player->ent : nullptr));
        g_SimGameState = kGameStateInbound;
        g_RefStoppageFlag = 0;
    }
    g_InjuryPending = 0;
}

// ---------------------------------------------------------------------------
// The inbound phase

void REF_SetInboundSpotFrom(const float* point)
{
    if (!point)
        return;
    const float ax = std::fabs(point[0]);
    const float az = std::fabs(point[2]);
    // The sideline is used when it is nearer than the baseline and the point lies more than
    // kRefInboundOffset from the corner. At equal distances the baseline is chosen.
    if (kCourtHalfWidth - ax < kCourtHalfLength - az && az < kCourtHalfLength - kRefInboundOffset) {
        g_InboundSpotX = Side(point[0], kRefInboundSideX);
        g_InboundSpotZ = point[2];
        return;
    }
    g_InboundSpotZ = Side(point[2], kRefBaselineInboundZ);
    // An x between the limit beside the basket and the sideline is kept. Nearer the middle, or
    // outside the court, it goes to the limit on its own side.
    if (ax >= kRefBaselineInboundX && ax <= kCourtHalfWidth)
        g_InboundSpotX = point[0];
    else
        g_InboundSpotX = Side(point[0], kRefBaselineInboundX);
}

void REF_SetInbounderReady()
{
    // Only the step from kInboundToSpot counts, so repeated calls raise EVT_InboundReady once,
    // until the phase is set back to that step.
    if (g_InboundPhase != kInboundToSpot)
        return;
    EVT_InboundReady();
    g_InboundPhase = kInboundAtSpot;
}

void REF_RestartInboundCount()
{
    // The five-second count belongs to the inbound being thrown: one chosen
    // again from the start (the ball back with the referee) counts anew from
    // the moment its inbounder stands ready.
    if (g_InboundPhase == kInboundAtSpot)
        g_InboundPhase = kInboundToSpot;
}

void REF_SetInboundPassThrown(SimPlayer* receiver)
{
    // A pass before the inbounder stands ready, or a second one, changes neither the phase nor the
    // receiver.
    if (g_InboundPhase != kInboundAtSpot)
        return;
    g_InboundPhase = kInboundPassThrown;
    g_InboundReceiver = receiver;
    Tac_ResetInboundSetup();
}

void REF_ClearInbound()
{
    g_InboundPhase = kInboundNone;
    if (g_RestartLocksControls)
        Sim_SetPlayersControlFlags(kControlsRestartLock);
}

void REF_SetFreeThrowState() { g_SimGameState = kGameStateFreeThrows; }

// ---------------------------------------------------------------------------
// Jump ball

int REF_TipClaimTest(SimPlayer* player)
{
    if (!player || !player->ent.messages)
        return 0;
    const PlayerMsgNode* due = Msg_GetList(player->ent.messages, kMsgJumpBall);
    // Messages with a later delivery time are passed over, so a player cannot claim the tip before
    // his jump-ball message is due.
    while (due && due->DeliveryTime > g_SimTime)
        due = due->Next;
    if (!due)
        return 0;
    const float ballRise = g_SimBall && g_SimBall->physics ? g_SimBall->physics->velocity[1] : 0.0f;
    // A jumper who has not started his jump has no time to the top yet.
    const float toTop = Mvs_GetJumpBallTimeToTip(&player->ent);
    // The product is the time until the ball stops rising: a speed of 400 gives about 0.41
    // seconds. The jumper qualifies if his own time to the top is at least that long.
    if (!std::isfinite(toTop) || toTop < ballRise * kJumpApexPerSpeed)
        return 0;
    // The first jumper who qualifies keeps the tip; a later one still gets 1 but does not become
    // the owner.
    if (!s_jumpBallSlots[0].owner)
        s_jumpBallSlots[0].owner = player;
    return 1;
}

// Asking has an effect: it can claim the slot, and for slot 1 it also adds to the ready count.
// Other slot numbers return 0.
int REF_JumpBallSlotTest(int slot, SimPlayer* player)
{
    if (slot < 0 || slot > 1)
        return 0;
    return s_jumpBallSlots[slot].test(player);
}

SimPlayer* REF_JumpBallSlotGet(int slot)
{
    if (slot < 0 || slot > 1)
        return nullptr;
    return s_jumpBallSlots[slot].get();
}

void REF_JumpBallSlotClear(int slot)
{
    if (slot < 0 || slot > 1)
        return;
    s_jumpBallSlots[slot].owner = nullptr;
    // The count must go with the owner, or the next jump ball would start from the old number and
    // miss the exact 2 that ReadyGet needs.
    if (slot == 1)
        s_readyCount = 0;
}

void REF_ClearJumpBallSlots()
{
    REF_JumpBallSlotClear(0);
    REF_JumpBallSlotClear(1);
}

// ---------------------------------------------------------------------------
// Court queries

int REF_IsFootDownInBackcourt(const SimPlayer* player)
{
    if (!player || !player->ent.joints)
        return 0;
    const float direction = float(Direction(player->team));
    for (int joint : {kSimJointFootB, kSimJointFootA}) {
        const float* m = player->ent.joints[joint].m;
        // Multiplying by the direction makes the backcourt negative for both teams. With direction
        // -1, a foot at z 50 and height 10 gives -50 and counts as down; at height 25 it is in the
        // air and does not.
        if (m[14] * direction < 0.0f && m[13] < kFootOnFloor)
            return 1;
    }
    return 0;
}

int REF_AlwaysFalse() { return 0; }

// The result is negative inside the arc and positive beyond it, measured at the basket the offence
// attacks. A null point gives 0, the same as a point on the line.
float Court_GetDistBeyondThreePointLine(const float* point)
{
    if (!point)
        return 0.0f;
    const float dx = point[0];
    const float dz = point[2] - kCourtBasketZ * float(Direction(g_OffenseTeam));
    return std::sqrt(dx * dx + dz * dz) - kRefThreePointRadius;
}

int Court_IsBeyondThreePointLine(const float* point, float shift)
{
    if (!point)
        return 0;
    const float direction = float(Direction(g_OffenseTeam));
    const float dx = point[0];
    // A positive shift moves the centre of the arc toward the baseline, so a point on the midcourt
    // side counts as beyond sooner.
    const float dz = point[2] - (kCourtBasketZ + shift) * direction;
    return std::sqrt(dx * dx + dz * dz) > kRefThreePointRadius ? 1 : 0;
}

int Court_IsPointInLane(const float* point, float margin)
{
    if (!point)
        return 0;
    // Only the lane at the basket attacked by the offence is tested. A positive margin widens it
    // on all sides, a negative one narrows it, and a point exactly on the edge is outside.
    const float along = point[2] * float(Direction(g_OffenseTeam));
    return along > kRefFreeThrowLineZ - margin && along < kRefLaneFarZ + margin &&
                   std::fabs(point[0]) < kRefLaneHalfWidth + margin
               ? 1
               : 0;
}

int Court_IsInLane(const SimPlayer* player, float margin)
{
    if (!player || !player->ent.body)
        return 0;
    return Court_IsPointInLane(player->ent.body->position, margin);
}

int Court_IsInBackcourt(const float* point, int32_t direction)
{
    // The centre line itself, at z 0, is not backcourt, and neither is a null point.
    return point && point[2] * float(direction) < 0.0f ? 1 : 0;
}

int Court_IsFootBehind(const SimPlayer* player, float z)
{
    if (!player || !player->ent.joints)
        return 0;
    // The direction is that of the team on offence, whichever team the player is on. One foot
    // behind z is enough.
    const float direction = float(Direction(g_OffenseTeam));
    for (int joint : {kSimJointFootB, kSimJointFootA})
        if (player->ent.joints[joint].m[14] * direction < z)
            return 1;
    return 0;
}

// ---------------------------------------------------------------------------
// Call parameters

uint32_t REF_ParamOf(const void* p) { return Ee_AddrOf(p); }

// A word carries no type, so the reader must know from the layout of the call whether it holds a
// player, a team, a float or flags.
SimPlayer* REF_ParamPlayer(uint32_t word) { return Ee_FromAddr<SimPlayer>(word); }

SimTeam* REF_ParamTeam(uint32_t word) { return Ee_FromAddr<SimTeam>(word); }

uint32_t REF_ParamOfFloat(float value)
{
    uint32_t word;
    // Copies the bits instead of converting the value: 1.0 becomes 0x3F800000, and REF_ParamFloat
    // gets the same float back. A plain cast to an integer would lose the fraction of a time.
    std::memcpy(&word, &value, sizeof word);
    return word;
}

float REF_ParamFloat(uint32_t word)
{
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}
