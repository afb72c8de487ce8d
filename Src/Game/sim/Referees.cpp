/*
 * Advances the game's rules by one frame: REF_UpdateReferees resolves a pending call, runs the
 * work of the current g_SimGameState and then tests whether the period is over. The state, the
 * inbound phase, the two team pointers and the countdown clocks are globals that the handlers and
 * transitions share. A violation or restart sets up an inbound, g_InboundPhase carries it to the
 * thrown pass, and REF_StartLivePlay returns to live play. REF_StartGame has to run before the
 * first update, because it binds the team states and links the clocks.
 */
#include "Game/sim/Referees.h"

#include <cmath>
#include <limits>

#include "Game/arena/ArenaServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/online/OnlineServices.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/EndGame.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/PlayerContacts.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/RefereeAccess.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

int32_t g_SimGameState = 0;
int32_t g_SimPeriod = 1;
float g_PeriodLength = 0.0f;
TeamGameState g_TeamGameStates[2] = {};
TeamGameState& g_HomeTeamState = g_TeamGameStates[0];
SimTeam* g_OffenseTeam = nullptr;
SimTeam* g_DefenseTeam = nullptr;
SimTeam* g_PossessionArrow = nullptr;
int32_t g_InboundPhase = 0;
SimPlayer* g_InboundReceiver = nullptr;
float g_InboundSpotX = 0.0f;
float g_InboundSpotZ = 0.0f;
// Nonzero while the offence still has to bring the ball over half court; zero turns on the
// backcourt test in CheckCourtHalves.
int32_t g_BallInBackcourtPhase = 0;
int32_t g_InboundInFrontcourt = 0;
float g_LivePlayStartTime = 0.0f;
// Negative means that no deadline is set; REF_UpdatePeriodEndDelay arms it and puts it back to -1.
float g_PeriodEndDeadline = -1.0f;
int32_t g_RefStoppagePending = 0;
int32_t g_RefStoppageFlag = 0;
int32_t g_PeriodEndBallLoose = 0;
int32_t g_ShotClockBuzzed = 0;
int32_t g_TimeoutDuringFreeThrows = 0;
SimTeam* g_TimeoutTeam = nullptr;
SimPlayer* g_CatchHolder = nullptr;
float g_CatchSpotZ = 0.0f;
int32_t g_RestartLocksControls = 1;

AnimTimer g_TenSecondClock = {};
AnimTimer g_CloselyGuardedClock = {};
// Entries from 1 upward time the offence's players in the lane; the entry kRefFiveSecondClock
// times the inbound.
AnimTimer g_RefClocks[kRefClockCount] = {};
AnimTimer g_CatchDelayClock = {};

namespace {

using ref_access::AnimFlags;
using ref_access::AsPlayer;
using ref_access::Side;
using ref_access::StopGameClock;

constexpr int32_t kAudioCueGameStart = 40;
constexpr int32_t kAudioCueGameOver = 43;
constexpr int32_t kCrowdFlags = -5;
constexpr int32_t kCrowdCue = -5;
constexpr int32_t kBallStatePass = 5;
constexpr uint32_t kControlsLive = 4;
constexpr uint32_t kControlsInbound = 8;
constexpr uint32_t kControlsRestartLock = 0x400;
constexpr uint64_t kMoveFlagBit4 = 1ull << 4;
constexpr uint32_t kAnimShooting = 0x2000F000u;
constexpr uint32_t kAnimLaneGrace = 0x380u;
constexpr float kBackcourtMargin = 45.72f;
constexpr float kLaneNear = 853.44f;
constexpr float kLaneFar = 1432.56f;
constexpr float kLaneHalfWidth = 182.88f;
constexpr float kCloseGuardDistance = 182.88f;
constexpr int32_t kCloseGuardAngle = 19114;
constexpr float kBoundaryWarnMargin = 85.344f;
constexpr float kBallRestHeight = 12.065f;
constexpr float kClutchPeriodOneInbound = 60.0f;
constexpr float kClutchLaterInbound = 120.0f;

// REF_StartGame rewrites these three for the game type: 2, 1 and 1 in a street game, 3, 2 and 1
// otherwise.
int32_t s_threePointValue = 3;
int32_t s_twoPointValue = 2;
int32_t s_freeThrowValue = 1;
PlayerContactRecord s_contactRecords[kRefContactRecords];

bool IsPractice() { return g_GameSettings.GameType == kGameTypePractice; }
bool IsStreet() { return g_GameSettings.GameType == kGameTypeRidOva; }

int32_t Direction(const SimTeam* team)
{
    return team && team->gameState ? team->gameState->Direction : 1;
}

// The pause flag doubles as a mark that a countdown has not begun: UpdateInbound and
// CheckThreeSeconds refill and start a clock they find paused, and test it for expiry only on
// later frames.
bool IsPaused(const AnimTimer& clock) { return (clock.flags & kAnimTimerPaused) != 0; }

// Refills and holds a clock in one step, so that its next start counts from the full time.
void SetPaused(AnimTimer& clock, float time)
{
    clock.time = time;
    Anim_TimerPause(&clock);
}

void SetRunning(AnimTimer& clock, float time)
{
    clock.time = time;
    Anim_TimerResume(&clock);
}

void InitClock(AnimTimer& clock, AnimTimer* parent, float time)
{
    Anim_TimerInit(&clock);
    Anim_TimerLink(&clock, parent);
    clock.direction = 0;
    clock.time = time;
}

SimEntity* BallHolder() { return g_SimBall ? g_SimBall->holder : nullptr; }
SimPlayer* HolderPlayer() { return AsPlayer(BallHolder()); }
int32_t BallState() { return g_SimBall ? g_SimBall->state : 0; }

// Foot z (joints 7 and 3) times the attack direction.
bool BothFeetAtLeast(const SimEntity* e, int32_t direction, float threshold)
{
    // Without joints the player counts as not across.
    if (!e->joints)
        return false;
    // Both feet have to pass: with direction -1, foot z values of -50 and -40 become 50 and 40,
    // which fails a threshold of 45.72.
    const float a = e->joints[kSimJointFootB].m[14] * float(direction);
    const float b = e->joints[kSimJointFootA].m[14] * float(direction);
    return a >= threshold && b >= threshold;
}

void ClearMoveFlagBit4(bool resetDribble)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        if (p->ent.move)
            p->ent.move->stateFlags &= ~kMoveFlagBit4;
        if (resetDribble)
            Mvs_ResetDribbleState(&p->ent, "REF_UpdateReferees", 2204);
    }
}

// A violation found by the update: the ball goes to the other team from
// the spot.
void DeadBallInbound(float x, float z)
{
    StopGameClock();
    g_InboundSpotX = x;
    g_InboundSpotZ = z;
    g_RefStoppagePending = 1;
    g_RefStoppageFlag = 0;
    // The inbound phase is left alone. REF_StartLivePlay left it at kInboundNone, from which the
    // next UpdateInbound arms the five-second clock.
    g_SimGameState = kGameStateInbound;
    REF_SwitchPossession();
}

bool IntroductionsSkipped()
{
    const int32_t type = g_GameSettings.GameType;
    if (type == kGameTypePractice || type == kGameTypeDemo || !g_GameSettings.OptPlayerIntros)
        return true;
    if (const ArenaRecord* arena = Settings_GetArena()) {
        if (arena->venueFlag)
            return true;
        const int id = arena->id;
        if (id == 502 || id == 605 || id == 607 || id == 608)
            return true;
    }
    // Nothing else ends the introductions when their sequence did not start.
    return !g_PregameSeqActive;
}

void SchedulePeriodBreak()
{
    // A call already waiting keeps its place, and the break is not queued behind it.
    if (!g_RefPendingCall.Test)
        REF_ScheduleCall(REF_IsPeriodBreakDue, REF_ResolvePeriodBreak, nullptr);
}

// ---------------------------------------------------------------------------
// The states' own work

void UpdateStart()
{
    // The state changes at once, so this handler and its cue run for a single frame after
    // REF_StartGame.
    g_SimGameState = IntroductionsSkipped() ? kGameStateJumpBall : kGameStateIntroductions;
    if (!IsPractice())
        Audio_PlayCue(kAudioCueGameStart);
}

// While the walk is still going on this only holds the clocks. Once it is done the ball is placed,
// and a result of 0 sends the inbounder to his spot instead of setting up a dead ball.
void UpdateTimeoutCalled()
{
    Anim_TimerPause(&g_GameClockNode);
    Anim_TimerPause(&g_TenSecondClock);
    Anim_TimerPause(&g_ShotClockNode);
    if (!Arena_IsTimeoutWalkDone())
        return;
    if (REF_PlaceBallAfterTimeout() == 0) {
        BHV_RunInbounderMoveToInboundingLocation(g_TacInboundSpots);
    } else {
        Tac_OnDeadBall();
    }
}

// Steps the inbound by g_InboundPhase: the first frame arms the five-second clock, the count runs
// while the inbounder stands at the spot, and a thrown pass starts live play. The ten-second clock
// is refilled on each of these frames, so the offence has its full time when play begins.
void UpdateInbound()
{
    AnimTimer& five = g_RefClocks[kRefFiveSecondClock];
    g_FreeThrowKeepBall = 0;
    SetPaused(g_TenSecondClock, kRefTenSeconds);
    Anim_TimerPause(&g_ShotClockNode);
    switch (g_InboundPhase) {
    case kInboundNone:
        SetPaused(five, kRefFiveSeconds);
        g_InboundPhase = kInboundToSpot;
        break;
    case kInboundToSpot:
        SetPaused(five, kRefFiveSeconds);
        break;
    case kInboundAtSpot:
        // A waiting substitution refills the count, so the time it takes is not charged to the
        // inbounder.
        if (Sub_IsRequestPending()) {
            SetPaused(five, kRefFiveSeconds);
        } else if (IsPaused(five)) {
            // First frame at the spot: the clock starts here and is not tested until a later
            // frame.
            SetRunning(five, kRefFiveSeconds);
        } else if (BallHolder() && five.time < 0.0f && g_GameSettings.Rule5SecInbound) {
            // Reached only with the ball still in someone's hands and the rule switched on; with
            // the rule off the clock runs below zero without effect.
            EVT_PostCrowdReaction(kCrowdFlags, kCrowdCue, 0, BallHolder());
            EVT_FiveSecondViolation(HolderPlayer());
            // The inbound spot is not changed, so the other team throws in from the same place.
            // The phase goes back one step below, because the new inbounder has yet to get there.
            REF_SwitchPossession();
            StopGameClock();
            g_RefStoppagePending = 1;
            g_SimGameState = kGameStateInbound;
            SetPaused(five, kRefFiveSeconds);
            g_InboundPhase = kInboundToSpot;
        }
        break;
    case kInboundPassThrown:
        REF_StartLivePlay(g_InboundReceiver);
        break;
    default:
        break;
    }
}

// Repeats on each frame of the free throws. REF_ResetShotClock returns early when its value
// already stands, and after a possession switch the shooter's team is the offence, so that branch
// does not run again.
void UpdateFreeThrows()
{
    Sim_ClearPlayersControlFlags(kControlsLive);
    StopGameClock();
    // A team that keeps the ball after the throws also keeps its shot clock as it is.
    if (!g_FreeThrowKeepBall)
        REF_ResetShotClock();
    const int32_t direction = Direction(g_OffenseTeam);
    if (SimReferee* r = REF_GetRefereeBySide(direction < 0 ? -1 : 1))
        Bhv_StartRefereeFreeThrow(&r->ent);
    ClearMoveFlagBit4(true);
    if (g_FreeThrowShooter && g_FreeThrowShooter->team != g_OffenseTeam) {
        REF_SwitchPossession();
        g_RefStoppagePending = 0;
        Tac_OnDeadBall();
    }
    Anim_TimerPause(&g_GameClockNode);
}

void UpdatePeriodEnd()
{
    if (g_PeriodEndBallLoose) {
        Bhv_UpdateStoppageTimer(g_SimFrameDt);
        const int32_t s = BallState();
        if (s < kBallStateShot || (s >= kBallStatePass && s <= kBallStateDead))
            g_PeriodEndBallLoose = 0;
    } else {
        Bhv_UpdateStoppageTimer(g_SimFrameDt);
    }
    Anim_TimerPause(&g_GameClockNode);
}

// The holder's collision flag 0x10 blinks while he stands near a line: on
// for 0.8 s of every second.
void UpdateBoundaryWarning(SimPlayer* holder)
{
    ColBody* body = holder->ent.collision;
    if (!body)
        return;
    const float margin = -(kBoundaryWarnMargin * holder->ent.scale);
    const bool inside = Court_IsPointInBounds(Sim_GetEntityPosition(&holder->ent), margin) != 0;
    // Time since the last blink began. Near a line, e = 0.5 shows the flag, 0.9 hides it and 1.05
    // starts a new blink. Away from the line a blink that has begun runs out at 0.8 and no new one
    // starts.
    const float e = g_SimTime - body->boundaryClock;
    // Cleared first, so the branches below only have to say when the flag is on.
    body->flags &= ~0x10u;
    if (!inside) {
        if (e > 1.0f) {
            body->boundaryClock = g_SimTime;
            body->flags |= 0x10u;
        } else if (e <= 0.8f) {
            body->flags |= 0x10u;
        }
    } else if (e < 0.8f) {
        body->flags |= 0x10u;
    }
}

// Watches half court for the ball holder in two stages, told apart by g_BallInBackcourtPhase:
// first the ten-second count until he is across, then the ban on going back. Foot positions are
// multiplied by his team's direction, so positive means the half he attacks.
void CheckCourtHalves(SimPlayer* holder)
{
    const int32_t direction = Direction(holder->team);
    // The line has some give: to end the backcourt phase both feet must be 45.72 past half court,
    // but afterwards 0 is enough to stay across. Feet at 30 and 60 therefore do not end the phase,
    // yet do not count as going back once it has ended.
    const float threshold = g_BallInBackcourtPhase ? kBackcourtMargin : 0.0f;
    if (BothFeetAtLeast(&holder->ent, direction, threshold)) {
        // While both feet stay across, this refills the catch delay on each frame, so the delay
        // starts to run out only when a foot comes back.
        SetRunning(g_CatchDelayClock, kRefCatchDelay);
        SetPaused(g_TenSecondClock, kRefTenSeconds);
        g_BallInBackcourtPhase = 0;
        return;
    }
    if (!g_BallInBackcourtPhase && REF_IsFootDownInBackcourt(holder)) {
        // The delay must have run out, which lets a player touch the backcourt for a moment
        // without a call.
        if (g_GameSettings.RuleBackcourt && g_CatchDelayClock.time < 0.0f) {
            EVT_PostCrowdReaction(kCrowdFlags, kCrowdCue, 0, &holder->ent);
            EVT_BackcourtViolation();
        }
        return;
    }
    if (IsPaused(g_TenSecondClock)) {
        // Resumed without a refill, so the count carries on from the time at which it was held.
        Anim_TimerResume(&g_TenSecondClock);
    } else if (g_GameSettings.Rule10SecHalfCourt && g_TenSecondClock.time <= 0.0f &&
               REF_IsFootDownInBackcourt(holder)) {
        Anim_TimerPause(&g_TenSecondClock);
        EVT_PostCrowdReaction(kCrowdFlags, kCrowdCue, 0, &holder->ent);
        EVT_TenSecondViolation();
    }
}

// Returns true when a violation ended live play and the update goes
// straight to the period-end check.
bool CheckShotClock()
{
    if (g_ShotClock > 0.0f) {
        // The horn is armed again as soon as the clock has time on it, so it sounds once per
        // expiry.
        g_ShotClockBuzzed = 0;
        return false;
    }
    if (!g_ShotClockBuzzed && g_GameSettings.RuleShotClock) {
        Snd_PlayShotClockHorn();
        g_ShotClockBuzzed = 1;
    }
    // Held at zero because the test below may let play go on: with the ball in a shot or through
    // the net, the expiry is judged again on the next frame.
    g_ShotClock = 0.0f;
    const int32_t s = BallState();
    if (!g_GameSettings.RuleShotClock || s == kBallStateShot || s == kBallStateThroughNet ||
        Game_IsScrimmagePractice())
        return false;
    EVT_PostCrowdReaction(kCrowdFlags, kCrowdCue, 0, BallHolder());
    EVT_ShotClockViolation();
    const float* ball = Sim_GetBallPosition();
    float z = ball[2];
    // The inbound stays level with the ball, but its z is limited to kRefShotClockInboundZ at
    // either end.
    if (z < -kRefShotClockInboundZ)
        z = -kRefShotClockInboundZ;
    if (z > kRefShotClockInboundZ)
        z = kRefShotClockInboundZ;
    DeadBallInbound(Side(ball[0], kRefInboundSideX), z);
    return true;
}

// Keeps one clock for the whole defence. A break in the guarding refills it, but a change from one
// defender to another does not, since the loop only asks whether somebody is close enough.
void CheckCloselyGuarded(SimPlayer* holder)
{
    const float length = REF_GetCloselyGuardedLength();
    if (!holder || !g_GameSettings.RuleCloselyGuarded) {
        SetPaused(g_CloselyGuardedClock, length);
        return;
    }
    const float* at = Sim_GetEntityPosition(&holder->ent);
    // In his own half, where z times the direction is negative, the holder cannot be called and
    // the count starts over.
    if (at[2] * float(Direction(holder->team)) < 0.0f) {
        SetPaused(g_CloselyGuardedClock, length);
        return;
    }
    const bool busy = Bhv_IsPassing(holder->ent.ai) || (AnimFlags(&holder->ent) & kAnimShooting);
    SimPlayer* guard = nullptr;
    if (!busy && g_DefenseTeam)
        for (SimPlayer* d = g_DefenseTeam->firstPlayer; d && !guard; d = d->nextTeammate)
            if (REF_IsGuardingClosely(d, &holder->ent))
                guard = d;
    if (!guard) {
        SetPaused(g_CloselyGuardedClock, length);
        return;
    }
    // Resumed with no refill, so consecutive guarded frames add up; at SkillLevel 1 the call comes
    // after 6 seconds.
    Anim_TimerResume(&g_CloselyGuardedClock);
    if (!(g_CloselyGuardedClock.time < 0.0f))
        return;
    EVT_PostCrowdReaction(kCrowdFlags, kCrowdCue, 0, &holder->ent);
    EVT_CloselyGuardedViolation(holder);
    DeadBallInbound(Side(at[0], kRefInboundSideX), Side(at[2], kRefFreeThrowLineZ));
}

// Gives each offensive player a clock by his place in the team list, as far as the clocks go.
// Pausing one of them gives up its count, because a paused clock is refilled before it runs again.
// A wait that has to keep the count is therefore done by adding time back, not by a pause.
void CheckThreeSeconds(SimPlayer* holder)
{
    if (!g_GameSettings.Rule3SecInKey || !g_OffenseTeam)
        return;
    const int32_t direction = Direction(g_OffenseTeam);
    int slot = 1;
    for (SimPlayer* p = g_OffenseTeam->firstPlayer; p && slot < kRefClockCount;
         p = p->nextTeammate, ++slot) {
        AnimTimer& lane = g_RefClocks[slot];
        const float* at = Sim_GetEntityPosition(&p->ent);
        const float along = at[2] * float(direction);
        const bool inLane = along > kLaneNear && along < kLaneFar && std::fabs(at[0]) < kLaneHalfWidth;
        // A call made for an earlier player in this loop has already left live play and swapped
        // the teams. Testing the state here pauses the clocks of the remaining players, so the
        // loop makes at most one call per frame.
        if (!inLane || g_SimGameState != kGameStateLive) {
            Anim_TimerPause(&lane);
            continue;
        }
        const int32_t s = BallState();
        const bool isHolder = holder == p;
        const bool backingDown = isHolder && Mvs_IsPostUpBackDown(&p->ent);
        const bool reacting = Mvs_IsInCollisionReaction(&p->ent) != 0;
        // The count is dropped while the ball is neither held nor passed, while the holder shoots,
        // and while this player reacts to a collision or backs down as the holder.
        if ((s != kBallStateHeld && s != kBallStatePass) || reacting || backingDown ||
            (holder && (AnimFlags(&holder->ent) & kAnimShooting))) {
            Anim_TimerPause(&lane);
            continue;
        }
        if (IsPaused(lane)) {
            SetRunning(lane, kRefLaneSeconds);
            continue;
        }
        const bool computer = !p->ent.control || p->ent.control->port < 0;
        // Adding the frame's time back freezes the count without a pause, so a player who is
        // receiving, passing or, if the computer runs him, leaving the lane keeps the time he has
        // used up.
        if (Bhv_IsReceivingPass(p->ent.ai) || Bhv_IsPassing(p->ent.ai) ||
            (computer && Bhv_IsLeavingLane(&p->ent)))
            lane.time += g_SimFrameDt;
        // These animations give 1.2 seconds more before the call.
        const float threshold = (AnimFlags(&p->ent) & kAnimLaneGrace) ? -1.2f : 0.0f;
        if (lane.time > threshold)
            continue;
        EVT_PostCrowdReaction(kCrowdFlags, kCrowdCue, 0, &p->ent);
        EVT_ThreeSecondViolation(p);
        const float* ball = Sim_GetBallPosition();
        DeadBallInbound(Side(ball[0], kRefInboundSideX), Side(ball[2], kRefFreeThrowLineZ));
    }
}

// Returns true when the update goes straight to the period-end check.
bool UpdateLive()
{
    Arena_SetArrowState(0);
    Sim_ClearPlayersControlFlags(kControlsLive);
    SimPlayer* holder = HolderPlayer();
    if (holder)
        CheckCourtHalves(holder);
    // A holder who is shooting is left out, so landing outside the court in mid-shot raises no
    // call here.
    if (holder && g_GameSettings.RuleOutOfBounds && !Mvs_IsShooting(holder->ent.move)) {
        UpdateBoundaryWarning(holder);
        float out[3] = {};
        if (!Court_AreFeetInBounds(&holder->ent, out, 0.0f))
            EVT_PlayerOutOfBounds(holder);
    }
    // Stops here so that a shot-clock violation is not followed by a guarding or lane call in the
    // same frame.
    if (CheckShotClock())
        return true;
    // A call raised above may have ended live play; the holder may have changed.
    holder = HolderPlayer();
    CheckCloselyGuarded(holder);
    CheckThreeSeconds(holder);
    return false;
}

// Runs after the state handlers. The first frame with no time left does the one-time work and
// enters kGameStatePeriodEnd; that frame and the later ones hold the clock at zero and ask
// REF_UpdatePeriodEndDelay. When the delay is over the period number rises, and either the game
// ends or a break is scheduled.
SimFrameResult PeriodEndCheck()
{
    const int decided = REF_IsGameDecided();
    // A street game can end by score with time left, so a decided one has its clock emptied to
    // reach the code below.
    if (IsStreet() && decided)
        g_GameClock = 0.0f;
    if (g_GameClock > 0.0f)
        return kSimFramePlaying;
    if (g_SimGameState != kGameStatePeriodEnd) {
        EVT_GameClockExpired();
        Bhv_BeginStoppage();
        const int32_t home = g_TeamGameStates[0].Score;
        const int32_t away = g_TeamGameStates[1].Score;
        if (g_SimPeriod >= 2 && home != away)
            Bhv_StartTeamReaction(home > away ? 0 : 1, 3);
        // Undecided includes the end of period 1 whatever the score, since REF_IsGameDecided
        // returns 0 there.
        if (!decided) {
            Bhv_RequestTimedTeamReset();
            if (HolderPlayer())
                Sim_DetachBall(g_SimBall, kBallStateDead);
            g_PeriodEndBallLoose = 1;
        }
        g_SimGameState = kGameStatePeriodEnd;
    }
    Rec_OnPeriodEnd();
    g_GameClock = 0.0f;
    Anim_TimerPause(&g_GameClockNode);
    if (!REF_UpdatePeriodEndDelay(decided))
        return kSimFramePlaying;
    if (g_SimPeriod == 1)
        EVT_HalfTime();
    if (g_SimPeriod < kRefMaxPeriod)
        ++g_SimPeriod;
    Bhv_ResetInboundState();
    Tac_ResetInboundSetup();
    // This is the period about to start. Period 2 ending 70-68 gives p = 3 with decided set and
    // ends the game; 70-70 gives p = 3 undecided, an overtime with one more timeout for each team.
    // With g_ChallengeEnabled a tie ends the game too once p reaches 4.
    const int32_t p = g_SimPeriod;
    if (p >= 3 && (decided || (p >= 4 && g_ChallengeEnabled))) {
        Bhv_ReleasePlayersAfterStoppage();
        EVT_GameOver();
        EndGame_Start();
        return kSimFrameGameEnded;
    }
    if (p >= 3) {
        EVT_PeriodEnd(p);
        SchedulePeriodBreak();
        for (TeamGameState& s : g_TeamGameStates)
            s.TimeoutsLeft += 1;
        return kSimFramePeriodEnded;
    }
    SchedulePeriodBreak();
    return kSimFramePeriodEnded;
}

void BindContactRecords()
{
    ZkMem_Set(s_contactRecords, 0, sizeof s_contactRecords);
    int i = 0;
    // Players beyond the last record get null, so code that reads p->rules must be ready for it.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        p->rules = i < kRefContactRecords ? &s_contactRecords[i++] : nullptr;
}

// The game clock node comes first because other clocks are linked below it. The five-second clock
// and the catch delay hang from the root instead: the inbound count has to run while the game
// clock is stopped.
void LinkClocks()
{
    InitClock(g_GameClockNode, &g_SimTimerRoot, g_PeriodLength);
    Anim_TimerPause(&g_GameClockNode);
    InitClock(g_TenSecondClock, &g_GameClockNode, kRefTenSeconds);
    InitClock(g_ShotClockNode, &g_GameClockNode, REF_GetShotClockLength());
    // Only a first value; CheckCloselyGuarded and REF_OnBallGained put in the length for the skill
    // level.
    InitClock(g_CloselyGuardedClock, &g_GameClockNode, kRefFiveSeconds);
    for (int i = 1; i < kRefClockCount; ++i) {
        InitClock(g_RefClocks[i], &g_GameClockNode, kRefLaneSeconds);
        Anim_TimerPause(&g_RefClocks[i]);
    }
    InitClock(g_RefClocks[kRefFiveSecondClock], &g_SimTimerRoot, kRefFiveSeconds);
    Anim_TimerPause(&g_RefClocks[kRefFiveSecondClock]);
    InitClock(g_CatchDelayClock, &g_SimTimerRoot, kRefCatchDelay);
    Anim_TimerPause(&g_CatchDelayClock);
}

} // namespace

// ---------------------------------------------------------------------------
// Lifecycle

void REF_InitReferees()
{
    g_InboundReceiver = nullptr;
    g_PeriodEndBallLoose = 0;
    g_LastFouler = nullptr;
    g_InboundPhase = kInboundNone;
    REF_ClearJumpBallSlots();
    g_ShotClockBuzzed = 0;
    // Must come before the branches below: it links the clocks and leaves the state at
    // kGameStateStart, which REF_StartScrimmage then replaces with live play and an endless clock.
    REF_StartGame();
    if (!IsPractice()) {
        for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee) {
            // The signs depend on the number: referee 1 gets (-1, 0), referee 2 gets (1, -1) and
            // another number keeps (1, 1).
            int xSign = 1;
            int zSign = 1;
            if (r->number == 1) {
                xSign = -1;
                zSign = 0;
            } else if (r->number == 2) {
                zSign = -1;
            }
            Bhv_StartRefereePositioning(&r->ent, xSign, zSign, g_SimBall);
        }
    } else if (!Game_IsScrimmagePractice()) {
        g_GameClock = g_PeriodLength;
        Anim_TimerPause(&g_GameClockNode);
    } else {
        REF_StartScrimmage();
    }
    g_InboundPhase = kInboundNone;
}

// Sets the rule state for a new game. The order matters: g_PeriodLength is computed before
// LinkClocks, which loads it into the game clock, and the teams get their gameState before later
// code asks them for a direction or score.
void REF_StartGame()
{
    BindContactRecords();
    const bool street = IsStreet();
    s_threePointValue = street ? 2 : 3;
    s_twoPointValue = street ? 1 : 2;
    s_freeThrowValue = 1;
    g_PeriodEndDeadline = -1.0f;
    g_OffenseTeam = &g_HomeTeam;
    g_DefenseTeam = &g_AwayTeam;
    g_PossessionArrow = nullptr;
    if (street) {
        g_PeriodLength = kRefStreetPeriodLength;
        // Starting at 2 lets a street game be decided from the first basket on, because
        // REF_IsGameDecided gives 0 in period 1.
        g_SimPeriod = 2;
    } else {
        g_PeriodLength = float(g_GameSettings.OptHalfLength) * 60.0f;
        g_SimPeriod = 1;
    }
    REF_ClearPendingCall();
    const bool freeThrowPractice = IsPractice() && g_GameSettings.OptPracticeKind == 2;
    for (TeamGameState& s : g_TeamGameStates)
        s = TeamGameState{1, 0, 4, 0, 0, street ? 3 : 6, 0};
    // The away side gets -1, or 1 in practice kind 2. Court positions are multiplied by this sign
    // to tell the attacked half from the defended one.
    g_TeamGameStates[1].Direction = freeThrowPractice ? 1 : -1;
    g_HomeTeam.gameState = &g_TeamGameStates[0];
    g_AwayTeam.gameState = &g_TeamGameStates[1];
    LinkClocks();
    REF_ResetCallState();
    g_TimeoutTeam = nullptr;
    g_BallInBackcourtPhase = 0;
    g_InboundInFrontcourt = 0;
    g_InboundSpotX = 0.0f;
    g_InboundSpotZ = 0.0f;
    g_RefStoppageFlag = 0;
    g_RefStoppagePending = 0;
    g_LivePlayStartTime = 0.0f;
    g_CatchHolder = nullptr;
    g_CatchSpotZ = 0.0f;
    g_TimeoutDuringFreeThrows = 0;
    g_SimGameState = kGameStateStart;
}

// Practice without rules skips the calls, the clock work and the period end, and just moves from
// the start state to live play.
SimFrameResult REF_UpdateReferees()
{
    if (Game_IsRulelessPractice()) {
        if (g_SimGameState == kGameStateStart)
            g_SimGameState = kGameStateLive;
        return kSimFramePlaying;
    }
    // A resolver's new state is handled in the same frame.
    if (g_RefPendingCall.Test && g_RefPendingCall.Test() && g_RefPendingCall.Resolve)
        g_RefPendingCall.Resolve();
    switch (g_SimGameState) {
    case kGameStateStart:
        UpdateStart();
        break;
    case kGameStateGameOver:
        if (!IsPractice())
            Audio_PlayCue(kAudioCueGameOver);
        break;
    case kGameStateInjury:
    case kGameStateTimeout:
    case kGameStateWhistle:
        Anim_TimerPause(&g_GameClockNode);
        break;
    case kGameStateTimeoutCalled:
        UpdateTimeoutCalled();
        break;
    case kGameStateInbound:
        UpdateInbound();
        break;
    case kGameStateFreeThrows:
        UpdateFreeThrows();
        break;
    case kGameStatePeriodEnd:
        UpdatePeriodEnd();
        break;
    case kGameStateLive:
        UpdateLive();
        break;
    default:
        break;
    }
    return PeriodEndCheck();
}

// Mirrors LinkClocks. The clocks are globals that outlast a game, so a clock linked there has to
// be unlinked here as well.
void REF_UnlinkClocks()
{
    Anim_TimerUnlink(&g_GameClockNode);
    Anim_TimerUnlink(&g_TenSecondClock);
    Anim_TimerUnlink(&g_ShotClockNode);
    Anim_TimerUnlink(&g_CloselyGuardedClock);
    for (AnimTimer& c : g_RefClocks)
        Anim_TimerUnlink(&c);
    Anim_TimerUnlink(&g_CatchDelayClock);
}

void REF_Shutdown() { REF_UnlinkClocks(); }

void REF_StartScrimmage()
{
    REF_SetPracticeLivePlay();
    // An infinite clock never reaches zero, so the period cannot run out. It is set before
    // REF_ResetShotClock so that the shot clock gets the length for the game type.
    g_GameClock = std::numeric_limits<float>::infinity();
    Anim_TimerResume(&g_GameClockNode);
    REF_ResetShotClock();
    REF_StartShotClock();
}

void REF_SetPracticeLivePlay()
{
    g_SimGameState = kGameStateLive;
    g_TeamGameStates[0].Direction = 1;
    g_TeamGameStates[1].Direction = -1;
    g_OffenseTeam = &g_HomeTeam;
    g_DefenseTeam = &g_AwayTeam;
}

// ---------------------------------------------------------------------------
// Transitions

void REF_SwitchPossession()
{
    // The play call is cleared before the swap, while g_OffenseTeam is still the side that loses
    // the ball.
    Tac_ClearPlayCall(g_OffenseTeam);
    SimTeam* gaining = g_DefenseTeam;
    g_DefenseTeam = g_OffenseTeam;
    g_OffenseTeam = gaining;
    // Takes it that the new offence starts in its own half; REF_OnBallGained and REF_StartLivePlay
    // set the phase to 0 afterwards when the ball is already across.
    g_BallInBackcourtPhase = 1;
    SetRunning(g_TenSecondClock, kRefTenSeconds);
    REF_ResetShotClock();
    Tac_OnPossessionSwitch(g_DefenseTeam);
    EVT_PossessionChanged(g_OffenseTeam, g_DefenseTeam);
    ScoreWire_Arm();
}

// With more game time left than kRefShotClockLength the length for the game type is used,
// otherwise kRefShotClockLongest, so callers have to set g_GameClock first. Only the value
// changes; whether the clock runs is left to the caller.
void REF_ResetShotClock()
{
    const float value = g_GameClock > kRefShotClockLength ? REF_GetShotClockLength()
                                                          : kRefShotClockLongest;
    // Skipping an unchanged value keeps repeats out of the event log, since UpdateFreeThrows can
    // call this on each frame.
    if (value == g_ShotClock)
        return;
    g_ShotClock = value;
    EvtLog_RecordShotclockReset(int32_t(value));
}

void REF_StartShotClock()
{
    Anim_TimerResume(&g_ShotClockNode);
    // The log takes whole seconds, cut off and not rounded: 34.9 is written as 34.
    EvtLog_RecordShotclockReset(int32_t(g_ShotClock));
}

// Moves from the inbound to live play and refills the rule clocks. The game clock is not resumed
// here; REF_StartClockOnTouch or REF_OnBallGained does that.
void REF_StartLivePlay(SimPlayer* inbounder)
{
    SetPaused(g_RefClocks[kRefFiveSecondClock], kRefFiveSeconds);
    if (g_OffenseTeam)
        for (SimPlayer* p = g_OffenseTeam->firstPlayer; p; p = p->nextTeammate)
            if (p->slot >= 1 && p->slot < kRefClockCount)
                SetPaused(g_RefClocks[p->slot], kRefLaneSeconds);
    // After a throw-in in the frontcourt the ban on going back is in force at once.
    g_BallInBackcourtPhase = g_InboundInFrontcourt ? 0 : 1;
    g_FreeThrowShooter = nullptr;
    SetRunning(g_TenSecondClock, kRefTenSeconds);
    REF_StartShotClock();
    g_LivePlayStartTime = g_SimTime;
    g_SimGameState = kGameStateLive;
    g_TacInboundTime = 0.0f;
    Tac_ClearPlayCall(g_OffenseTeam);
    Bhv_ResetInboundState();
    Sim_ClearPlayersControlFlags(kControlsLive | kControlsInbound);
    ClearMoveFlagBit4(false);
    EVT_Inbound(g_OffenseTeam, inbounder);
    // REF_IsBallLive asks for kInboundNone in live play, so without this reset the ball would
    // count as dead.
    g_InboundPhase = kInboundNone;
}

float REF_GetOvertimeLength()
{
    // An option of 5 gives 3 minutes, 20 gives 10 and is cut to 5, and 0 gives 0 and is raised to
    // 1.
    int32_t minutes = int32_t((double(g_GameSettings.OptHalfLength) + 1.0) * 0.5);
    if (minutes < 1)
        minutes = 1;
    if (minutes > 5)
        minutes = 5;
    return float(minutes) * 60.0f;
}

// Prepares the period whose number PeriodEndCheck has already advanced. Period 2 opens with an
// inbound near half court, later ones with a jump ball. The game clock is loaded first, since the
// choice of shot clock length depends on it.
void REF_RestartAfterPeriod()
{
    if (g_RestartLocksControls)
        Sim_SetPlayersControlFlags(kControlsRestartLock);
    g_HomeTeam.teamFouls = 0;
    g_AwayTeam.teamFouls = 0;
    g_InjuryThisPeriod = 0;
    const int32_t p = g_SimPeriod;
    if (p >= 3) {
        g_GameClock = REF_GetOvertimeLength();
        g_SimGameState = kGameStateJumpBall;
        Tac_ResetForRestart(&g_HomeTeam);
        Tac_ResetForRestart(&g_AwayTeam);
        Camera_ClearRestartRecord();
    } else {
        g_GameClock = g_PeriodLength;
        if (p == 2) {
            // With no arrow set the home team gets the ball. The arrow then passes to the opponent
            // of the team that was served.
            SimTeam* team = g_PossessionArrow ? g_PossessionArrow : &g_HomeTeam;
            g_PossessionArrow = team->opponent;
            if (team != g_OffenseTeam)
                REF_SwitchPossession();
            // Flipped before the spot is computed, so Direction(team) below already belongs to the
            // new period.
            for (TeamGameState& s : g_TeamGameStates)
                s.Direction = -s.Direction;
            SimEntity* holder = BallHolder();
            SimReferee* main = REF_GetMainReferee();
            if (holder && main && holder != &main->ent)
                Bhv_HandBallToReferee(main);
            g_InboundSpotX = -kRefInboundSideX;
            // One unit from half court, on the side the team defends.
            g_InboundSpotZ = -float(Direction(team));
            if (g_SimBall && !g_SimBall->holder) {
                const float at[3] = {g_InboundSpotX, kBallRestHeight, g_InboundSpotZ};
                Phy_PlaceBall(g_SimBall->physics, at);
            }
            Tac_ResetForRestart(&g_HomeTeam);
            Tac_ResetForRestart(&g_AwayTeam);
            g_RefStoppageFlag = 0;
            g_SimGameState = kGameStateInbound;
        }
    }
    // Comes after the clock is loaded, so the new period's full time is held until play starts it.
    StopGameClock();
    REF_ResetShotClock();
    EVT_PeriodStart(p);
    g_RefStoppagePending = 1;
    ScoreWire_Arm();
}

// Can end a jump ball, start the game clock and turn possession over. A jump ball that ends here
// falls through into the live block, so the game clock starts in the same call.
void REF_OnBallGained(SimPlayer* player)
{
    if (!player)
        return;
    SetPaused(g_CloselyGuardedClock, REF_GetCloselyGuardedLength());
    if (g_SimGameState == kGameStateJumpBall) {
        // A player without the jump-ball message cannot end the jump ball, even with the ball in
        // his hands.
        if (!Msg_GetList(player->ent.messages, kMsgJumpBallSetup))
            return;
        Sim_ClearPlayersControlFlags(kControlsLive);
        g_OffenseTeam = player->team;
        g_DefenseTeam = player->team ? player->team->opponent : nullptr;
        EVT_JumpBallOver(g_OffenseTeam, g_DefenseTeam);
        if (g_SimPeriod == 1)
            EVT_PeriodStart(1);
        Tac_ClearPlayCall(&g_HomeTeam);
        Tac_ClearPlayCall(&g_AwayTeam);
        g_SimGameState = kGameStateLive;
        REF_ResetShotClock();
        g_BallInBackcourtPhase = 1;
        g_InboundInFrontcourt = 0;
        SetRunning(g_TenSecondClock, kRefTenSeconds);
    }
    if (g_SimGameState == kGameStateLive) {
        // A steal refills the catch delay, which puts off a backcourt call while it runs.
        if (Mvs_IsStealAttempt(&player->ent))
            SetRunning(g_CatchDelayClock, kRefCatchDelay);
        Anim_TimerResume(&g_GameClockNode);
        if (player->team && player->team == g_DefenseTeam) {
            REF_SwitchPossession();
            // REF_SwitchPossession has just set the backcourt phase, so for a defender who wins
            // the ball with both feet across half court it is cleared here, after the switch.
            if (BothFeetAtLeast(&player->ent, Direction(player->team), 0.0f)) {
                g_BallInBackcourtPhase = 0;
                SetRunning(g_CatchDelayClock, kRefCatchDelay);
            }
        }
    }
}

void REF_StartClockOnTouch()
{
    // A clock that already runs is left alone, so repeated touches have no effect.
    if (!REF_IsBallLive() || !IsPaused(g_GameClockNode))
        return;
    if (g_SimGameState == kGameStateLive) {
        Anim_TimerResume(&g_GameClockNode);
        return;
    }
    if (g_SimGameState != kGameStateInbound)
        return;
    if (g_InboundPhase == kInboundAtSpot && g_GameClock == g_PeriodLength)
        return;
    // Late in a period the clock waits for the catch.
    const float least = g_SimPeriod == 1 ? kClutchPeriodOneInbound : kClutchLaterInbound;
    // In period 2 with 130 seconds left the thrown pass starts the clock; with 119 left it stays
    // stopped until live play.
    if (g_InboundPhase == kInboundPassThrown && g_GameClock >= least)
        Anim_TimerResume(&g_GameClockNode);
}

void REF_RecordCatchSpot(SimPlayer* player)
{
    // A null player clears the record just as REF_ClearCatchSpot does.
    g_CatchHolder = player;
    g_CatchSpotZ = player ? Sim_GetEntityPosition(&player->ent)[2] : 0.0f;
}

void REF_ClearCatchSpot()
{
    g_CatchHolder = nullptr;
    g_CatchSpotZ = 0.0f;
}

// Works in two steps: a call with no deadline sets one, and a later call at or past it returns 1
// and clears it for the next period. From time 100 an undecided period waits until 103.5, a
// decided one until 103. A shot, a ball off the rim or one in the net postpones both steps.
int REF_UpdatePeriodEndDelay(int decided)
{
    const int32_t s = BallState();
    if (g_SimUpdateMode != kSimModeNormal || s == kBallStateShot || s == kBallStateOffRim ||
        s == kBallStateThroughNet || g_EndGameSeqState == kEndGameRunning)
        return 0;
    if (g_PeriodEndDeadline < 0.0f) {
        g_PeriodEndDeadline = g_SimTime + (decided ? 3.0f : 3.5f);
        return 0;
    }
    if (g_SimTime < g_PeriodEndDeadline)
        return 0;
    g_PeriodEndDeadline = -1.0f;
    return 1;
}

// ---------------------------------------------------------------------------
// Queries

int REF_IsGameDecided()
{
    // The first period cannot decide a game, so a lead at its end leads on to period 2.
    if (g_SimPeriod == 1)
        return 0;
    const int32_t home = g_TeamGameStates[0].Score;
    const int32_t away = g_TeamGameStates[1].Score;
    if (IsStreet()) {
        // Both conditions have to hold: with a game point of 21 and a margin of 2, 21-20 plays on
        // and 22-20 is decided.
        const int32_t high = home > away ? home : away;
        const int32_t margin = home > away ? home - away : away - home;
        return high >= g_GameSettings.OptStreetGamePoint && margin >= g_GameSettings.OptStreetWinBy ? 1
                                                                                                    : 0;
    }
    return home != away ? 1 : 0;
}

// An inbound already counts as live once the inbounder is at his spot, while live play needs the
// inbound phase to be finished.
int REF_IsBallLive()
{
    if (g_SimGameState == kGameStateLive)
        return g_InboundPhase == kInboundNone ? 1 : 0;
    if (g_SimGameState == kGameStateInbound)
        return g_InboundPhase == kInboundAtSpot || g_InboundPhase == kInboundPassThrown ? 1 : 0;
    return 0;
}

int REF_IsInbounderReady() { return g_InboundPhase == kInboundAtSpot ? 1 : 0; }
int REF_IsInboundSetupPending() { return g_InboundPhase < kInboundAtSpot ? 1 : 0; }

int REF_IsInboundPassInAir()
{
    return g_SimGameState == kGameStateInbound && g_InboundPhase == kInboundPassThrown ? 1 : 0;
}

int32_t REF_GetInboundPhase() { return g_InboundPhase; }

int REF_IsShotOrPeriodEndPending()
{
    if (g_PeriodEndDeadline > g_SimTime)
        return 1;
    const int32_t s = BallState();
    return s == kBallStateShot || s == kBallStateOffRim || s == kBallStateThroughNet ? 1 : 0;
}

// More than a query: outside the listed states it also clears g_RefStoppagePending, so an old
// request cannot open the window when play comes back to one of them.
int REF_IsStoppageWindowOpen()
{
    const int32_t s = g_SimGameState;
    if (g_RefStoppagePending && (s == kGameStateInbound || s == kGameStateLive ||
                                 s == kGameStateFreeThrows || s == kGameStateTimeout ||
                                 s == kGameStateTimeoutCalled))
        return 1;
    g_RefStoppagePending = 0;
    return 0;
}

// The bonus begins with the seventh foul; REF_RestartAfterPeriod sets the count back to zero.
int REF_IsTeamInBonus(const SimTeam* team) { return team && team->teamFouls > 6 ? 1 : 0; }

float REF_GetShotClockLength() { return IsStreet() ? kRefStreetShotClockLength : kRefShotClockLength; }

int32_t REF_GetThreePointShotValue() { return s_threePointValue; }
int32_t REF_GetTwoPointShotValue() { return s_twoPointValue; }
int32_t REF_GetFreeThrowValue() { return s_freeThrowValue; }

float REF_GetCloselyGuardedLength()
{
    switch (g_GameSettings.SkillLevel) {
    case 0:
        return 7.0f;
    case 1:
        return 6.0f;
    case 2:
        return 5.0f;
    default:
        return 0.0f;
    }
}

int REF_IsGuardingClosely(const SimPlayer* defender, const SimEntity* holder)
{
    // A ball holder can also be a referee, so the type is checked as well as null.
    if (!defender || !holder || holder->type != kSimEntityPlayer)
        return 0;
    // Being within 182.88 is not enough by itself; the basket-line test below has the last word.
    if (Sim_GetDistToEntity(&defender->ent, holder) > kCloseGuardDistance)
        return 0;
    return Sim_IsNearBasketLine(&defender->ent, holder, kCloseGuardAngle);
}

// Players without a control block are passed over here and in Sim_SetPlayersControlFlags.
void Sim_ClearPlayersControlFlags(uint32_t mask)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.control)
            p->ent.control->controlFlags &= ~mask;
}

void Sim_SetPlayersControlFlags(uint32_t mask)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.control)
            p->ent.control->controlFlags |= mask;
}
