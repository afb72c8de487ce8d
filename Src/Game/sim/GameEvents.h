// Game events: the record every happening on the court is logged as, the
// event types (their numbers are also the director's event ids), the
// recorders that fix each type's flag bits, and the EVT_ entry points through
// which happenings reach the simulation core.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"
#include "Platform/ee/ee_memory.h"

struct ControlRecord;
struct PlayerRecord;
struct SimBall;
struct SimEntity;
struct SimPlayer;
struct SimTeam;

struct GameEvent {
    int32_t type;                 // GameEventType; 0 only for the blank record
    float time;                   // log time, strictly increasing
    float position[3];            // cm
    Ptr32<PlayerRecord> actor;
    Ptr32<PlayerRecord> other;
    uint32_t flags;
};
static_assert(sizeof(GameEvent) == 32);

enum GameEventType : int32_t {
    kEvtShoot = 1,
    kEvtMadeShot = 2,
    kEvtMissedShot = 3,
    kEvtShotInitiated = 4,
    kEvtAssist = 5,
    kEvtBlock = 6,
    kEvtOffenseRebound = 7,
    kEvtDefenseRebound = 8,
    kEvtFoul = 9,
    kEvtSteal = 10,
    kEvtPumpfake = 11,
    kEvtInjury = 12,
    kEvtSinglePlayerSubstitution = 13,
    kEvtSubstitutionDone = 14,
    kEvtJumpball = 15,
    kEvtInbound = 16,
    kEvtPass = 17,
    kEvtFT1 = 18,
    kEvtFT2 = 19,
    kEvtFT3 = 20,
    kEvtQuarterEnd = 21,
    kEvtBallSlapped = 22,
    kEvtBackDownStart = 23,
    kEvtCrossoverBite = 24,
    kEvtPlayerPickupBall = 25,
    kEvtShotclockReset = 26,
    kEvtJumpBallOver = 27,
    kEvtSeasonAward = 28,
    kEvtBallCaught = 29,
    kEvtChangeOfPossession = 30,
    kEvtFreeThrowStart = 31,
    kEvtNewPlaybookStarted = 32,
    kEvtDoubleTeam = 33,
    kEvtCrossover = 34,
    kEvtPickCollision = 35,
    kEvtSpin = 36,
    kEvtDrive = 37,
    kEvtBhBangedIntoDefender = 38,
    kEvtPlayCalled = 39,
    kEvtBallHitRim = 40,
    kEvtBallHitBackboard = 41,
    kEvtCrossoverExplodeTypeDecided = 42,
    kEvtPlayerAskForBall = 43,
    kEvtDefendingPlayerSwitch = 44,
    kEvtPlayerOpen = 45,
    kEvtPlayerStartBehavior = 46,
    kEvtTimeout = 47,
    kEvtShotclockTick = 48,
    kEvtGameclockTick = 49,
    kEvtDropStep = 50,
    kEvtDropStepEnd = 51,
    kEvtBallDeflected = 52,
    kEvtQuarterStart = 53,
    kEvtLooseBall = 54,
    kEvtMissedShotCommentary = 55,
    kEvtDefenseReboundCommentary = 56,
    kEvtDefenderBeatenBySpinMove = 57,
    kEvtDribbleStumble = 58,
    kEvtJumpBlockStart = 59,
    kEvtChatterGenericTrigger = 60,
    kEvtBallDead = 61,
    kEvtBallCrossHalfCourtLine = 62,
    kEvtBallCrossQuarterCourtLine = 63,
    kEvtActionReplayTrigger = 64,
    kEvtAnimationEvent = 65,
    kEvtBetweenQuarters = 66,
    kEvtMilestone = 67,
    kEvtPlayerIntroduced = 68,
    kEvtDualStageAskLowPostNoThrow = 69,
    kEvtDualStageAskLowPostThrow = 70,
    kEvtDualStageStartDrivePassesOut = 71,
    kEvtDualStageStartDriveRunsOut = 72,
    kEvtDualStageMoveInsidePassesOut = 73,
    kEvtDualStageMoveInsideRunsOut = 74,
    kEvtDualStagePassInsidePassesOut = 75,
    kEvtDualStagePassInsideRunsOut = 76,
    kEvtDualStageDoubleTeamPassesOut = 77,
    kEvtDualStageDoubleTeamRunsOut = 78,
    kEvtFreeThrowInitiated = 79,
    kEvtMadeShotColorCommentary = 80,
    kEvtMissedShotColorCommentary = 81,
    kEvtStealColorCommentary = 82,
    kEvtFoulColorCommentary = 83,
    kEvtBlockColorCommentary = 84,
    kEvtOOBColorCommentary = 85,
    kEvtOffenseReboundColorCommentary = 86,
    kEvtDefenseReboundColorCommentary = 87,
    kEvtTeamAnalysisPart1 = 88,
    kEvtTeamAnalysisPart2 = 89,
    kEvtPlayerAnalysisPart2 = 90,
    kEvtOverlayDisplay = 91,
    kEvtReplayGeneric = 92,
    kEvtReplayCommentary = 93,
    kEvtReplayCommentaryOOB = 94,
    kEvtAnimationReplayCommentary = 95,
    kEvtPostTipoffBlabberTeam1 = 96,
    kEvtPostTipoffBlabberTeam2 = 97,
    kEvtTimeoutEnd = 98,
    kEvtTestPlimOverlay = 99,
};
constexpr int kEvtTypeCount = 100;   // entry 0 of the name table is empty

// The type's name, the director's event name; "" for 0 and out of range.
extern const char* const g_GameEventNames[kEvtTypeCount];
const char* Evt_GetTypeName(int32_t type);
// 1 for the types that are never logged (director cues fired directly).
int Evt_IsNeverLogged(int32_t type);

// The kind of a call (bits 0-4 of "Foul").
enum RefCallKind : int32_t {
    kRefCallCharging = 0,
    kRefCallReaching = 1,
    kRefCallBlocking = 2,
    kRefCallPushing = 4,
    kRefCallTenSeconds = 5,
    kRefCallThreeSeconds = 6,
    kRefCallTraveling = 8,
    kRefCallBackcourt = 9,
    kRefCallOutOfBounds = 10,
    kRefCallFiveSeconds = 11,
    kRefCallCloselyGuarded = 12,
    kRefCallGoaltending = 13,
    kRefCallShotClock = 14,
    kRefCallShootingFoul = 16,
};

// The court zone 0..10 of a point (its |x| and |z| against the near basket).
int32_t Evt_GetCourtZone(const float* point);

// The opponent on court within 4 feet of the player entity whose bearing
// lies closest to where it faces (the later of equal angles), or null: the
// defender a shot is logged against.
SimEntity* Sim_FindFacedOpponent(const SimEntity* entity);

// ---------------------------------------------------------------------------
// Recorders. Outside the marked ones ("always") they log nothing in practice.

void EvtLog_RecordShoot(SimPlayer* shooter, float defenceValue, float chanceValue);
void EvtLog_RecordShotInitiated(SimPlayer* shooter);
void EvtLog_RecordMadeShot(SimPlayer* scorer, int32_t points);
void EvtLog_RecordMissedShot(int32_t points);
void EvtLog_RecordPass(SimPlayer* passer, SimPlayer* receiver);
void EvtLog_RecordSteal(SimPlayer* stealer);
void EvtLog_RecordRebound(SimPlayer* rebounder);
void EvtLog_RecordBlock(SimPlayer* blocker, SimPlayer* shooter, const float* ballVelocity);
void EvtLog_RecordRefCall(int32_t kind, SimPlayer* player, SimPlayer* other);
void EvtLog_RecordBhBangedIntoDefender(SimPlayer* handler, SimPlayer* defender, int32_t extraFlag);
void EvtLog_RecordBallDeflected(SimEntity* player);   // always
void EvtLog_RecordSubstitution(PlayerRecord* a, PlayerRecord* b);
void EvtLog_RecordSubstitutionDone(int32_t count);
void EvtLog_RecordInjury(SimPlayer* player, uint32_t injuryWord);
void EvtLog_RecordTimeout(SimTeam* team, int32_t kind);
void EvtLog_RecordJumpball();
void EvtLog_RecordJumpBallOver();
void EvtLog_RecordInbound(SimEntity* inbounder);
void EvtLog_RecordQuarterEnd(int32_t period);
void EvtLog_RecordHalfEnd();
void EvtLog_RecordQuarterStart(int32_t period);
void EvtLog_RecordBallCaught(SimEntity* catcher);
void EvtLog_RecordFreeThrowStart();
void EvtLog_RecordNewPlaybookStarted(int32_t playKind);
void EvtLog_RecordDoubleTeam(SimPlayer* player);
void EvtLog_RecordCrossover(SimPlayer* player, int32_t direction, int32_t style);
void EvtLog_RecordAnimationEvent(SimEntity* a, SimEntity* b, uint32_t value);
void EvtLog_RecordSpin();
void EvtLog_RecordPickCollision(SimPlayer* a, SimPlayer* b, int32_t kind);
void EvtLog_RecordDefendingPlayerSwitch(SimPlayer* a, SimPlayer* b);
void EvtLog_RecordDropStep(SimPlayer* player);
void EvtLog_RecordDropStepEnd(SimPlayer* player);
void EvtLog_RecordBallHitRim(const float* point, float speed);
void EvtLog_RecordBallHitBackboard(const float* point, float speed);
void EvtLog_RecordCrossoverExplodeType(SimPlayer* player, int32_t a, int32_t b);
void EvtLog_RecordPlayerAskForBall(SimPlayer* player);
void EvtLog_RecordBallSlapped(SimPlayer* a, SimPlayer* b);
void EvtLog_RecordBackDownStart(SimPlayer* player);
void EvtLog_RecordPumpfake(SimPlayer* player);
void EvtLog_RecordCrossoverBite(SimPlayer* a, SimPlayer* b);
void EvtLog_RecordDefenderBeatenBySpinMove(SimPlayer* a, SimPlayer* b);
void EvtLog_RecordDribbleStumble(SimPlayer* player);
void EvtLog_RecordPlayerPickupBall(SimEntity* player);
void EvtLog_RecordShotclockReset(int32_t value);
void EvtLog_RecordPlayerStartBehavior(SimPlayer* player, uint32_t value);
void EvtLog_RecordBallDead();                           // always
void EvtLog_RecordPlayerIntroduced(SimPlayer* player);  // always
void EvtLog_RecordJumpBlockStart(SimPlayer* player);    // always
void EvtLog_RecordFreeThrowInitiated();                 // always
void EvtLog_RecordPlayCalled();
void EvtLog_RecordGameEnd();
void EvtLog_FlushMissedShotCommentary();
// 0..6: how the first armed blocker matches the shooter's jump shot.
int32_t EvtLog_GetBlockMatchup(SimPlayer* shooter);

// ---------------------------------------------------------------------------
// Entry points.

extern int32_t g_TipoffDone;   // set when the opening tip is won
extern int32_t g_InOvertime;
extern int32_t g_ReboundPending;
// Set with its time stamp (simulation seconds) by a pass; the rebound's crowd
// cue looks at its age and a defensive recovery clears it.
extern int32_t g_LastPassFlag;
extern float g_LastPassTime;

// Referee calls.
void EVT_PostCrowdReaction(int32_t flags, int32_t cue, int32_t parameter, const SimEntity* entity);
void EVT_BackcourtViolation();
void EVT_TenSecondViolation();
void EVT_ShotClockViolation();
void EVT_FiveSecondViolation(SimPlayer* inbounder);
void EVT_ThreeSecondViolation(SimPlayer* player);
void EVT_CloselyGuardedViolation(SimPlayer* player);
void EVT_PlayerOutOfBounds(SimPlayer* player);
void EVT_Traveling(SimPlayer* player);
// From the ball physics; attackSign picks the baseline after a shot.
void EVT_BallOutOfBounds(SimBall* ball, int afterShot, int32_t attackSign);

// 0 none, 1 charging, 2 blocking or shooting foul, 3 goaltending.
extern int32_t g_LastFoulKind;
extern int32_t g_ChargeCalled;
// Positive: every detected blocking foul is called; negative: none.
extern float g_DebugForceFouls;

// Contact and fouls.
// The ball handler in contact with a defender is stopped, slides around him
// on the headings, or is out of contact again.
void EVT_ContactStopped(SimPlayer* player);
void EVT_ContactSlide(SimPlayer* player, SimEntity* other, int32_t headingA, int32_t headingB);
void EVT_ContactEnded(SimPlayer* player);
// A collision knocked the player over: his side's crowd and his grunt.
void EVT_PlayerKnockedDown(SimPlayer* player);
void EVT_PlayerContact(SimPlayer* ballHandler, SimPlayer* defender, int32_t extraFlag, uint32_t handlerContactFlags,
                       uint32_t defenderContactFlags);
void EVT_ChargingFoul(SimPlayer* defender, SimPlayer* attacker);
void EVT_BlockingFoul(SimPlayer* defender, SimPlayer* attacker);
void EVT_ShootingFoul(SimPlayer* defender, SimPlayer* shooter);
// kind 1: a push in the back.
void EVT_PushingFoul(SimPlayer* pusher, SimPlayer* victim, int32_t kind);
void EVT_ReachingFoul(SimPlayer* fouler, SimPlayer* victim);
void EVT_Goaltending(SimPlayer* offender, SimPlayer* shooter);

// Stoppages.
void EVT_Timeout(SimTeam* team, int32_t kind);
void EVT_TimeoutEnd();
void EVT_Injury(SimPlayer* player);
void EVT_InjuryRecovered(SimPlayer* player);
void EVT_FreeThrowsAwarded();
int32_t EVT_GetLastFoulKind();
int32_t EVT_WasChargeCalled();


// Shots.
extern int32_t g_ThreeSignalled;       // the referees signal a three in flight
// The practice display's rating of the last release ("" before the first).
extern const ZkWChar* g_ReleaseRatingText;
void EVT_ShotInitiated(const void* ignored, SimPlayer* shooter);
void EVT_ShotReleased(SimBall* ball, SimPlayer* shooter, float chanceValue, float defenceValue);
// A plain shot animation starts.
void EVT_ShotStarted(SimEntity* shooter);
// "Pumpfake" (type 11), unless the game is a practice.
void EVT_PumpFake(SimBall* ball, SimPlayer* shooter);
// In ruleless practice only: the rating of a user's release timing t.
void EVT_ShowReleaseRating(SimPlayer* shooter, float timing, float factor);
// The rating text shown last (empty before any).
const char* EVT_GetShownReleaseRating();
// The ball went through the net.
void EVT_BasketMade(SimBall* ball, int32_t attackDirection);
// A shot ended without a basket.
void EVT_CheckPossessionChange(SimBall* ball, int32_t attackDirection);
// The referees' scoring records the made basket by its kind.
void EVT_FreeThrowMade(SimPlayer* scorer, int32_t keepBall);
void EVT_TwoPointerMade(SimPlayer* scorer);
void EVT_ThreePointerMade(SimPlayer* scorer);
void EVT_ShotReleaseRated(float timing);
// The rating of a release timing (1.0 perfect).
const ZkWChar* EVT_GetReleaseRating(float timing);
void EVT_ShotSetup();
void EVT_ShotAnimationStarted(SimPlayer* shooter);
void EVT_ShotGatherStarted(SimPlayer* shooter);
void EVT_ShotMoveNotice(SimPlayer* player);
// A rim finish bounced the ball off the rim: the rim touch without its log record.
void EVT_FinishHitRim(SimBall* ball, float speed);
// A rebounder starts to secure the ball.
void EVT_SecureBallStarted(SimPlayer* player);
// A defender touched the loose ball: his team's game-state word 3 gets bit 1
// and the rebound bookkeeping's pending word clears.
void Sim_NoteDefensiveTouch(SimPlayer* player);
// The referees' reach record: the last rebounder to end a reach and his z.
void REF_NoteReachPlayer(SimEntity* entity);
SimEntity* REF_GetReachPlayer(float* outZ);

// Ball.
void EVT_BallAttached(SimBall* ball, SimEntity* entity);
void EVT_BallDetached(SimBall* ball, SimEntity* lastHolder);
void EVT_BallReceived(SimEntity* entity, SimBall* ball);
void EVT_PlayerPickupBall(SimBall* ball, SimEntity* entity);
void EVT_PassReleased(SimPlayer* passer, SimPlayer* receiver, const float* target);
// The chance a defender with the effective Steal rating goes for a pass.
float EVT_GetInterceptChance(int32_t stealRating);
void EVT_Steal(SimPlayer* stealer, SimBall* ball);
void EVT_Rebound(SimPlayer* rebounder);
void EVT_ShotBlocked(SimPlayer* blocker, SimPlayer* shooter, SimBall* ball, const float* velocity);
void EVT_BlockTouch(SimBall* ball, SimPlayer* blocker, int32_t withShooter, const float* velocity);
void EVT_BlockTouchMove(SimBall* ball, SimPlayer* blocker, int32_t withShooter, const float* velocity);
void EVT_BallDeflected(SimEntity* toucher, SimEntity* player);
void EVT_BallSlapped(SimPlayer* slapper, SimPlayer* victim, SimBall* ball);
void EVT_PossessionChanged(SimTeam* gainingTeam, SimTeam* losingTeam);
void EVT_DefensiveRecovery(SimPlayer* player);
void EVT_BallHitRim(SimBall* ball, const float* point, float speed);
void EVT_RimContact(SimBall* ball);
void EVT_BallHitBackboard(const float* point, float speed);
void EVT_BallHitFloor(SimBall* ball);
// The ball physics' notices of the top of a flight, a ball come to rest on the
// floor and a made ball out of the net.
void EVT_BallAtApex(SimBall* ball);
void EVT_BallAtRest();
void EVT_BallLeftNet();
void EVT_BallDead();
void EVT_BallLeftPlay();
void EVT_BallTouched(SimEntity* toucher);
void EVT_GiveBallOnContact(SimBall* ball, SimEntity* entity);
void EVT_CatchAnimationOver(SimPlayer* player);
void EVT_BallSecured(SimPlayer* player);
void EVT_ReboundSecured(SimPlayer* player);

// Game flow.
void EVT_GamePaused();
void EVT_GameResumed();
void EVT_PauseMenuOpened();
void EVT_PauseMenuClosed();
void EVT_JumpBall();
void EVT_JumpBallSetup();
void EVT_BallTossedUp();
void EVT_JumpBallTipped(SimEntity* entity);
void EVT_JumpBallOver(SimTeam* winningTeam, SimTeam* losingTeam);
void EVT_Inbound(SimTeam* ignored, SimPlayer* inbounder);
void EVT_InboundReady();
// With "Defense Auto Guard On Inbounding" on, a user of the defence takes
// over the defender whose base matchup is the inbound receiver, when the
// computer guards him.
void EVT_AutoGuardInbound();
void Sim_SwitchUserToReceiverDefender();
void EVT_PeriodStart(int32_t period);
void EVT_PeriodEnd(int32_t period);
void EVT_HalfTime();
void EVT_GameOver();
void EVT_GameClockExpired();
void EVT_PlayCalled(SimTeam* team, int32_t play);
void EVT_SetCalled(SimTeam* team, int32_t play);
// A side called a defensive set: the team's coach reacts and the HUD
// shows the set's name.
void EVT_DefenseSetCalled(SimTeam* team, const char* setName);
// A side started an offensive play: the HUD shows the play's name.
void EVT_OffensivePlayCalled(SimTeam* team, const char* playName);
// The coach's call of the intentional foul, posted as the set call it is.
void EVT_IntentionalFoulCalled(SimTeam* team, const char* setName);
// A user's player called for a screen: the behaviours send a team-mate.
void EVT_CallForScreen(ControlRecord* control);
void EVT_PlaybookStarted(SimTeam* team, int32_t playKind);
void EVT_PlayStepDone(SimTeam* team);
void EVT_PlayRoleDone(SimTeam* team);

// Player notices.
void EVT_Crossover(SimPlayer* player, int32_t direction, int32_t style);
void EVT_CrossoverBite(SimPlayer* attacker, SimPlayer* defender);
void EVT_DefenderBeatenBySpinMove(SimPlayer* defender, SimPlayer* spinner);
void EVT_PickCollision(SimPlayer* screener, SimPlayer* screened, int32_t kind);
void EVT_DropStep(SimPlayer* player);
void EVT_DropStepEnd(SimPlayer* player);
void EVT_DoubleTeam(const void* ignored, const void* ignored2, SimPlayer* player);
void EVT_Pumpfake(const void* ignored, SimPlayer* player);
void EVT_BackDownStart(SimPlayer* player);
void EVT_DefendingPlayerSwitch(SimPlayer* a, SimPlayer* b);
void EVT_PlayerIntroduced(SimPlayer* player);
void EVT_PlayerFell(SimPlayer* player);
// Two on-court players touch: raised by the collision step before each pair
// handler; the contact tables take it in.
void EVT_PlayerCollision(SimPlayer* a, SimPlayer* b);
void EVT_ReactionStarted(SimPlayer* player, int32_t kind, int32_t value, float duration);
void EVT_FreeThrowInitiated();
void EVT_FreeThrowPositioned();
// The free-throw shooter has the ball at the line: the crowd's free-throw
// swell and its crowd event.
void EVT_ShooterHasFreeThrowBall(SimPlayer* shooter);
void EVT_ReboundReaction(SimPlayer* player);
void EVT_IdleFaceNotice(SimPlayer* player);
void EVT_LiveFaceNotice(SimPlayer* player);
void EVT_BallFlightNotice();
void EVT_BehaviorNotice();
void EVT_ShotNotice();
