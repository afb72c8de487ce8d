// Referee calls: the one pending call with its test and resolve functions,
// the resolvers of violations and fouls, the foul rules and free throws, the
// points of a made shot, the three-point and goaltending tests, timeouts,
// injuries, the inbound phase steps, the jump-ball slots and the court
// queries of the rules.
#pragma once

#include <array>
#include <cstdint>

struct PlayerRecord;
struct SimBall;
struct SimEntity;
struct SimPlayer;
struct SimTeam;

constexpr int kRefCallParams = 6;

// The one call whistled and waiting; a second call while one waits is dropped.
struct RefPendingCall {
    int (*Test)();            // non-zero when the call is to be resolved now; null: none pending
    void (*Resolve)();
    uint32_t Params[kRefCallParams];   // filled by the event that schedules the call
};

// One row of the injury table: an injury kind with its duration range, its
// weight in each of the five columns and the animations played for it.
struct RefInjuryRow {
    int32_t Kind;             // 1..36
    int32_t ShortestUnit;     // 1 as given, 2 twice the value, other a quarter of it
    float Shortest;
    int32_t LongestUnit;
    float Longest;
    int32_t Weights[5];
    int32_t Animations[3];
    int32_t Reserved;
};
static_assert(sizeof(RefInjuryRow) == 14 * 4);

constexpr int kRefInjuryRows = 72;
constexpr int kRefInjuryColumns = 5;

// The injury being processed.
struct RefInjuryInfo {
    PlayerRecord* Record;
    SimPlayer* Player;
    int32_t Kind;
    int32_t Animations[3];
    float Draw;
    int32_t Games;            // -1: out for weeks
    int32_t Weeks;
};

// Rule levels of the foul rules.
enum : int32_t {
    kRefRuleLevelNone = 0,
    kRefRuleLevelMost = 1,
    kRefRuleLevelAll = 2,
};

constexpr float kRefThreePointRadius = 601.98f;
constexpr float kRefThreePointArcOffset = 17.78f;   // arc centre toward mid-court from the basket
constexpr float kRefLaneHalfWidth = 182.88f;
constexpr float kRefLaneFarZ = 1432.56f;
constexpr float kRefInboundOffset = 100.0f;         // how far outside a line an inbound is thrown
constexpr float kRefBaselineInboundZ = 1532.56f;    // 100 cm behind a baseline
constexpr uint32_t kRefContactMask = 0x1C3FE67u;     // contact flags that make a foul

extern RefPendingCall g_RefPendingCall;
extern const std::array<RefInjuryRow, kRefInjuryRows> g_InjuryTable;

// Shot and free-throw state.
extern SimPlayer* g_Shooter;
extern int32_t g_ShotIsThree;
extern int32_t g_ShotIsFreeThrow;
extern int32_t g_ShotCounts;
extern int32_t g_FreeThrowsLeft;
extern int32_t g_FreeThrowOneAndOne;
extern int32_t g_OneAndOneAwarded;
extern SimPlayer* g_FreeThrowShooter;
extern int32_t g_FreeThrowKeepBall;
extern PlayerRecord* g_LastFouler;
extern int32_t g_InjuryPending;
extern int32_t g_InjuryThisPeriod;
extern int32_t g_StateBeforeInjury;
extern RefInjuryInfo g_InjuryInfo;
extern float g_BallContactTime;

// Clears what the game start resets of the calls: the injury words, the shot
// flags, the free-throw counters and shooter, the keep-ball flag and the
// shooter.
void REF_ResetCallState();
void REF_ClearPendingCall();

// Scheduling. A call scheduled while one is pending is dropped.
void REF_ScheduleCall(int (*test)(), void (*resolve)(), const uint32_t* params);
// The same without beginning a stoppage (the contact call).
void REF_ScheduleContactCall(int (*test)(), void (*resolve)(), const uint32_t* params);
void REF_EndCall();
// 1 when a foul of a rule at this level is called: All always, Most 70 % of
// the time, None never.
int REF_RollCallByRuleLevel(int32_t level);

// Tests.
int REF_ArePlayersSettled();
int REF_IsCallDue();
int REF_IsFoulCallDue();
int REF_IsGoaltendCallDue();
int REF_IsContactCallDue();
int REF_IsPeriodBreakDue();

// Resolvers.
void REF_ResolvePeriodBreak();
void REF_ResolveTurnover();
void REF_ResolveOutOfBounds();
void REF_ResolveSidelineInbound();
void REF_ResolveTraveling();
void REF_ResolveGoaltending();
void REF_ResolvePushing();
void REF_ResolveReachingFoul();
void REF_ResolveCharging();
void REF_ResolveShootingFoul();
void REF_ResolveContactCall();
void REF_ResolveFoulKeepBall();

// Fouls. The team foul is counted by REF_ChargeFoul before the award.
void REF_AwardFoul(SimPlayer* fouler, SimPlayer* fouled, int freeThrowsAllowed);
void REF_AwardPushingFoul(SimPlayer* pusher, SimPlayer* victim);
void REF_AwardChargingFoul(SimPlayer* attacker, SimPlayer* defender);
void REF_ChargeFoul(SimPlayer* player, int countsForTeam);
PlayerRecord* REF_GetLastFouler();

// Scoring. direction: the attack direction of the scoring team.
void REF_OnBasketMade(SimPlayer* scorer, int32_t direction);
void REF_OnFreeThrowMade(SimPlayer* scorer, int32_t direction);
void REF_HoldForFreeThrows();
void REF_AwardShotPoints(SimPlayer* scorer);
// The shot leaves the holder's hands: the shot flags; 1 for a three.
int REF_RecordShotAttempt(SimPlayer* player);
int REF_AreFeetBehindThreePointLine(const SimPlayer* player);
int REF_IsGoaltending(const SimBall* ball);
int REF_IsBasketInterference(const SimBall* ball);

// Timeouts.
int REF_CanCallTimeout(SimTeam* team);
void REF_CallTimeout(SimTeam* team);
void REF_GrantRequestedTimeout(SimTeam* team);
// 0 when an inbound follows the timeout, 1 when free throws resume.
int REF_PlaceBallAfterTimeout();
int REF_PlaceBallAfterCoachTimeout();

// Injuries.
int REF_DecideInjury(SimPlayer* player, int column);
void REF_BeginInjuryStoppage();
void REF_EndInjuryStoppage(SimPlayer* player);

// The inbound phase.
void REF_SetInboundSpotFrom(const float* point);
void REF_SetInbounderReady();
// An inbound chosen again from the start: its five-second count waits for
// the inbounder to stand ready again.
void REF_RestartInboundCount();
void REF_SetInboundPassThrown(SimPlayer* receiver);
void REF_ClearInbound();
// Free-throw practice.
void REF_SetFreeThrowState();

// Jump-ball coordination: slot 0 the tip, slot 1 the jumpers' readiness.
int REF_TipClaimTest(SimPlayer* player);
int REF_JumpBallSlotTest(int slot, SimPlayer* player);
SimPlayer* REF_JumpBallSlotGet(int slot);
void REF_JumpBallSlotClear(int slot);
void REF_ClearJumpBallSlots();

// Either foot joint in the backcourt and on the floor.
int REF_IsFootDownInBackcourt(const SimPlayer* player);
int REF_AlwaysFalse();

// Court queries of the rules, against the offence's basket.
float Court_GetDistBeyondThreePointLine(const float* point);
int Court_IsBeyondThreePointLine(const float* point, float shift);
int Court_IsInLane(const SimPlayer* player, float margin);
int Court_IsPointInLane(const float* point, float margin);
int Court_IsInBackcourt(const float* point, int32_t direction);
int Court_IsFootBehind(const SimPlayer* player, float z);

// Call parameters hold players and teams as 4-byte addresses.
uint32_t REF_ParamOf(const void* p);
SimPlayer* REF_ParamPlayer(uint32_t word);
SimTeam* REF_ParamTeam(uint32_t word);
uint32_t REF_ParamOfFloat(float value);
float REF_ParamFloat(uint32_t word);
