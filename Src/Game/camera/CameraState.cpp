/*
 * Turns the game's situation into one camera state per update and works out the point, velocity
 * and heading the camera follows in it. Camera_UpdateState asks Camera_ChooseState, which tests
 * the overrides first and then branches on the game state, and stores the answer in g_CameraState
 * for Camera_ComputeFocus and Camera_IsFocusSubject to read. The choice also depends on the state
 * before it, so g_CameraState must not change until the choice is made. Events such as a jumper, a
 * dunk or a substitution just set globals that a later choice picks up. Camera_InitState puts
 * these globals back to their starting values.
 */
#include "Game/camera/CameraState.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/RefereeBehaviours.h"
#include "Game/behaviours/Stoppages.h"
#include "Game/camera/CameraRig.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/PostMoves.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimSequences.h"
#include "Game/sim/SimTimer.h"
#include "Game/sim/SimView.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiStandIns.h"
#include "Game/teamai/Timeouts.h"

// Indexed by the CameraState value, so the order here must follow the enum. The last name is a
// state that can really be chosen, which is why the table has 34 entries.
const char* const g_CameraStateNames[kCameraStateCount] = {
    "CAM_NO_CAMERA_STATE",
    "CAM_INTRO_WARM_UP_STATE",
    "CAM_INTRO_RUN_OUT_STATE",
    "CAM_INTRO_GREET_STATE",
    "CAM_INTRO_LONG_STATE",
    "CAM_INTRO_ACKNOWLEDGE_STATE",
    "CAM_INTRO_FIREWORKS_STATE",
    "CAM_INTRO_BIG_WAVE_STATE",
    "CAM_TUNNEL_STATE",
    "CAM_GAME_OVER_STATE",
    "CAM_IN_PLAY_STATE",
    "CAM_JUMP_BALL_STATE",
    "CAM_INJURY_STATE",
    "CAM_TIMEOUT_CALLING",
    "CAM_TIMEOUT_RUN_BACK",
    "CAM_TIMEOUTHOME_STATE",
    "CAM_TIMEOUTAWAY_STATE",
    "CAM_TIMEOUT_LATE",
    "CAM_TIMEOUT_REF_SIGNAL_STATE",
    "CAM_SUBSTITUTION_STATE",
    "CAM_SUBSTITUTION_SECOND_STATE",
    "CAM_MASS_SUBSTITUTION_STATE",
    "CAM_AI_FREE_THROW_INTRO_STATE",
    "CAM_AI_FREE_THROW_STATE",
    "CAM_USER_FREE_THROW_STATE",
    "CAM_BENCH_REPLAY_STATE",
    "CAM_INBOUND_STATE",
    "CAM_DUNK_STATE",
    "CAM_OUTSIDE_JUMPER_IN_AIR_STATE",
    "CAM_TRANSITION_STATE",
    "CAM_IN_KEY_STATE",
    "CAM_BACKDOWN_STATE",
    "CAM_CUTAWAY_STATE",
    "CAM_NUMBER_OF_CAMERA_STATES",
};

// Filled by position: reordering the struct's fields would silently swap these values. The first
// two leave a cut-away window open between 1.3 s and 4 s.
const CameraStateTuning g_CameraStateTuning = {4.0f, 1.3f, 121.92f, 243.84f, 30.48f, 1.5f};

int32_t g_CameraState = CAM_INTRO_LONG_STATE;
int32_t g_CameraBigWaveRequest = 0;
SimEntity* g_CameraBigWaveSubject = nullptr;
SimTeam* g_CameraTunnelTeam = nullptr;
// An alias, not a copy: writing or clearing it here changes the simulation's view record directly.
SimEntity*& g_CameraShotSubject = g_SimView.shotSubject;
int32_t g_CameraJumperFlag = 0;
int32_t g_CameraDunkFlag = 0;
int32_t g_CameraUserFreeThrow = 0;
int32_t g_CameraSceneEnded = 0;
// 1 while the free-throw intro shot is still due; ForFreeThrows clears it once the shooter is in
// his shot.
int32_t g_CameraFreeThrowIntro = 1;
int32_t g_CameraFreeThrowWait = 0;
int32_t g_CameraSubSecond = 0;
float g_CameraSubTimer = 0.0f;
uint32_t g_CameraSubMaskHome = 0;
uint32_t g_CameraSubMaskAway = 0;
int32_t g_CameraSubCount = 0;
int32_t g_CameraSubWanted = 0;
SimEntity* g_CameraSubFocus = nullptr;
SimEntity* g_CameraCutawaySubject = nullptr;
// Starts far above the 4 s maximum, so the cut-away window stays shut until the timer is set back.
float g_CameraCutawayTimer = 100000.0f;
int32_t g_CameraCutawayBlock = 0;

namespace {

constexpr float kCutawayDropDistance = 1146.05f;   // up the court from the centre
// Seconds added to the cut-away timer, not a distance.
constexpr float kCutawayDropPenalty = 50.0f;
constexpr float kFocusHeightMost = 213.36f;
constexpr int kNeckJoint = 13;
// The key shot starts within the arc drawn about a point this far behind the
// basket, and lasts within the plain arc: the wider arc for staying keeps the
// shot from flickering at its edge.
constexpr float kInKeyShift = 213.36f;
constexpr float kUserFreeThrowZ = 853.44f;
constexpr float kCourtFocusHeight = 243.84f;
constexpr float kFireworksZ = -457.2f;
constexpr float kSubWalkTime = 3.0f;
// Animations with any of these flag bits keep a dunk or jumper shot going.
constexpr uint32_t kShotAnimFlags = 0x2000F000u;
// The street game's tunnel shot.
constexpr float kStreetTunnelEye[3] = {883.92f, 121.92f, 1554.48f};

// The fallback subject of the focus helpers; null when the player list is empty.
SimEntity* FirstPlayer() { return g_SimPlayerList ? &g_SimPlayerList->ent : nullptr; }

// Heading of a point as seen from the court's origin, taken from x and z alone.
int32_t CentreHeading(const float* p) { return ZkMath_ATan2Angle(p[0], p[2]); }

void Clear3(float* v) { v[0] = v[1] = v[2] = 0.0f; }

// Where an entity stands for the camera: between its ankles, at its neck's
// height (at most 213.36 cm), moving with its body over the floor.
void EntityFocus(SimEntity* e, float* point, float* velocity, int32_t* heading)
{
    // A null entity becomes the first player, so callers may pass null freely. With no players
    // either, the point and velocity stay zero.
    if (!e)
        e = FirstPlayer();
    Camera_GetEntityFocus(e, kNeckJoint, point, velocity);
    if (point[1] > kFocusHeightMost)
        point[1] = kFocusHeightMost;
    *heading = e && e->body ? e->body->facing : 0;
}

// Follows the holder if there is one, else the loose ball, else the first player. The heading is
// the holder's facing in the first case and the ball's direction of travel in the second.
void BallFocus(float* point, float* velocity, int32_t* heading)
{
    if (g_SimBall && g_SimBall->holder) {
        EntityFocus(g_SimBall->holder, point, velocity, heading);
        return;
    }
    if (!g_SimBall || !g_SimBall->physics) {
        EntityFocus(nullptr, point, velocity, heading);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        point[i] = g_SimBall->physics->position[i];
        velocity[i] = g_SimBall->physics->velocity[i];
    }
    *heading = ZkMath_ATan2Angle(velocity[0], velocity[2]);
}

// Only the position is averaged: velocity and heading stay those of a. If either entity is null,
// the result is the focus of a alone, or of the first player when a is the null one.
void MidpointFocus(SimEntity* a, SimEntity* b, float* point, float* velocity, int32_t* heading)
{
    EntityFocus(a, point, velocity, heading);
    if (!a || !b)
        return;
    float other[3], v[3];
    int32_t h;
    EntityFocus(b, other, v, &h);
    // With x at 100 for a and 300 for b, the point lands on 200.
    for (int i = 0; i < 3; ++i)
        point[i] = (point[i] + other[i]) * 0.5f;
}

SimEntity* CoachEntity(SimCoach* c) { return c ? &c->ent : nullptr; }

bool IsStreetGame() { return g_GameSettings.GameType == kGameTypeRidOva; }

bool IsFreeThrowPractice()
{
    return g_GameSettings.GameType == kGameTypePractice && g_GameSettings.OptPracticeKind == 2;
}

// Drops a subject far up the court in the direction of play; 1 while one is
// left.
int KeepCutawaySubject()
{
    // Asking can change state: a subject that is too far up is cleared for all later callers as
    // well.
    SimEntity* s = g_CameraCutawaySubject;
    if (!s)
        return 0;
    float p[3], v[3];
    int32_t h;
    EntityFocus(s, p, v, &h);
    // Multiplying by the direction lets one limit serve both ends: with a direction of -1, a z of
    // -1200 becomes 1200, which is over 1146.05, so the subject is dropped.
    if (p[2] * float(Camera_GetRigDirection()) > kCutawayDropDistance) {
        g_CameraCutawaySubject = nullptr;
        // Also shuts the window: a timer at 2 s jumps to 52 s, well over the 4 s maximum.
        g_CameraCutawayTimer += kCutawayDropPenalty;
        return 0;
    }
    return 1;
}

// Both limits are strict, and the window opens only in a CPU-only game with no block set.
int CutawayWindowOpen()
{
    return g_CameraCutawayTimer < g_CameraStateTuning.cutawayMaxTime &&
           g_CameraCutawayTimer > g_CameraStateTuning.cutawayMinTime && Game_IsCpuOnly() && !g_CameraCutawayBlock;
}

int ChooserAllowsCutaway()
{
    if (Camera_GetRigStyle() <= 4 || !CutawayWindowOpen())
        return 0;
    // The subject is tested first, so one that is too far is dropped even when a ready inbound
    // would allow the cut-away by itself.
    return KeepCutawaySubject() || g_TacInboundReady;
}

int32_t BySequenceMode()
{
    // Sequence modes without a case of their own, such as 5, 6 and 8, get the long shot. Mode 13
    // gives the enum's last value, used as a real state.
    switch (Anim_GetSceneSequenceMode()) {
    case 0:
    case 14:
        return CAM_INTRO_WARM_UP_STATE;
    case 1:
        return CAM_INTRO_RUN_OUT_STATE;
    case 2:
        return CAM_INTRO_GREET_STATE;
    case 3:
    case 7:
    case 9:
        return CAM_INTRO_ACKNOWLEDGE_STATE;
    case 4:
        return CAM_INTRO_FIREWORKS_STATE;
    case 10:
        return CAM_IN_PLAY_STATE;
    case 11:
        return CAM_TUNNEL_STATE;
    case 12:
        return CAM_TIMEOUT_LATE;
    case 13:
        return CAM_NUMBER_OF_CAMERA_STATES;
    default:
        return CAM_INTRO_LONG_STATE;
    }
}

int32_t ForInbound()
{
    if (Bhv_IsInboundInProgress() && REF_IsInboundSetupPending() && g_TacInboundReady)
        return CAM_INBOUND_STATE;
    if (ChooserAllowsCutaway())
        return CAM_CUTAWAY_STATE;
    if (g_TacInboundReady)
        return CAM_IN_PLAY_STATE;
    // Until the inbound is ready, an away-timeout or late-timeout shot is held instead of cutting
    // to play.
    if (g_CameraState == CAM_TIMEOUTAWAY_STATE || g_CameraState == CAM_TIMEOUT_LATE)
        return g_CameraState;
    return CAM_IN_PLAY_STATE;
}

int32_t ForLivePlay()
{
    // The start callbacks keep this flag and the dunk flag from being raised together, so the
    // order of these two tests seldom matters. Both stay up until Camera_UpdateState clears them.
    if (g_CameraJumperFlag)
        return CAM_OUTSIDE_JUMPER_IN_AIR_STATE;
    if (g_CameraDunkFlag)
        return CAM_DUNK_STATE;
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (holder && (Mvs_IsPostMoveA(holder) || Mvs_HasJumpShotStyle(holder)))
        return CAM_BACKDOWN_STATE;
    if (g_SimBall && g_SimBall->physics) {
        // g_CameraState still holds the previous update's choice here, which tells entering the
        // key shot from staying in it.
        const float shift = g_CameraState == CAM_IN_KEY_STATE ? 0.0f : kInKeyShift;
        if (!Court_IsBeyondThreePointLine(g_SimBall->physics->position, shift))
            return CAM_IN_KEY_STATE;
    }
    // Tried last, so a cut-away cannot interrupt a shot, a post move or a ball inside the arc.
    if (ChooserAllowsCutaway())
        return CAM_CUTAWAY_STATE;
    return CAM_IN_PLAY_STATE;
}

int32_t ForPeriodEnd()
{
    if (REF_IsShotOrPeriodEndPending())
        return CAM_IN_PLAY_STATE;
    // Periods 1 and 2 take the late shot without asking whether the game is decided; a later
    // period reaches the sequence scenes only once it is.
    if (g_SimPeriod == 1 || g_SimPeriod == 2)
        return CAM_TIMEOUT_LATE;
    if (!REF_IsGameDecided())
        return CAM_TIMEOUT_LATE;
    return BySequenceMode();
}

int32_t ForFreeThrows()
{
    const int practice = IsFreeThrowPractice();
    // Outside practice, play stays on screen until the dead-ball set is done. Free-throw practice
    // goes straight on to the shooter without waiting.
    if (!g_TacDeadBallSetDone) {
        if (!practice)
            return CAM_IN_PLAY_STATE;
    } else if (!g_CameraFreeThrowWait) {
        // One in-play frame before the sequence is shown.
        g_CameraFreeThrowWait = 1;
        // If this return changes the state, Camera_UpdateState clears the wait flag again. The
        // flag therefore sticks only when in-play was already the state; coming straight from
        // another one takes two in-play updates.
        return CAM_IN_PLAY_STATE;
    }
    SimPlayer* shooter = g_FreeThrowShooter;
    if (shooter && Cch_IsTeamUserControlled(shooter->team))
        return CAM_USER_FREE_THROW_STATE;
    const int shotInFlight = g_SimBall && g_SimBall->state == kBallStateShot;
    // For a CPU shooter, the last throw uses the user shot until the ball is in flight: with 1
    // left and no shot in the air it is chosen, with 2 left it is not.
    if (g_CameraUserFreeThrow || g_FreeThrowsLeft == 0 || (g_FreeThrowsLeft == 1 && !shotInFlight))
        return CAM_USER_FREE_THROW_STATE;
    SimEntity* e = shooter ? &shooter->ent : nullptr;
    const int inShot = e && Mvs_IsFreeThrowShot(e);
    // The intro shot lasts through the set-up and the first shot. Once that shot has cleared the
    // intro flag, the moments when he is neither setting up nor shooting get the plain free-throw
    // state.
    if (e && !Mvs_IsFreeThrowSetup(e) && !inShot && g_CameraFreeThrowIntro == 0)
        return CAM_AI_FREE_THROW_STATE;
    if (inShot)
        g_CameraFreeThrowIntro = 0;
    return CAM_AI_FREE_THROW_INTRO_STATE;
}

int32_t ForTimeout()
{
    const int32_t k = g_TimeoutKind;
    if (k == 1) {
        // Play stays on screen for the first 1.5 s of the stoppage before the camera turns to the
        // coach who called.
        if (Bhv_GetStoppageTime() <= g_CameraStateTuning.timeoutCallDelay)
            return CAM_IN_PLAY_STATE;
        return Arena_GetCoachFlag(0) ? CAM_IN_PLAY_STATE : CAM_TIMEOUT_CALLING;
    }
    if (k == 2)
        return CAM_TIMEOUT_LATE;
    if (!Arena_GetCoachFlag(0) && k >= 3 && k <= 5)
        return CAM_TIMEOUTHOME_STATE;
    // Tested before kinds 6 to 8, so coach flag 1 cuts the away-bench shot short.
    if (Arena_GetCoachFlag(1))
        return CAM_TIMEOUT_LATE;
    if (k >= 6 && k <= 8)
        return CAM_TIMEOUTAWAY_STATE;
    // Holds an away-bench shot that is already showing once the phase deadline has passed; it
    // cannot start one.
    if (g_CameraState == CAM_TIMEOUTAWAY_STATE && Cch_IsPhaseDeadlinePassed())
        return CAM_TIMEOUTAWAY_STATE;
    return CAM_TIMEOUT_LATE;
}

int AnyShotAnimation(const SimTeam* team)
{
    // One teammate in such an animation is enough, whether or not he has the ball.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        if (p->team != team || !p->ent.anim)
            continue;
        if (p->ent.anim->properties & kShotAnimFlags)
            return 1;
    }
    return 0;
}

bool IsMarked(const SimPlayer* p)
{
    // Slots 1 to 32 map to bits 0 to 31, so slot 5 is bit 4. Any other slot would shift by an
    // amount outside the mask.
    if (p->slot < 1 || p->slot > 32)
        return false;
    const uint32_t mask = p->team == &g_HomeTeam ? g_CameraSubMaskHome : g_CameraSubMaskAway;
    return (mask >> (p->slot - 1)) & 1u;
}

} // namespace

void Camera_GetEntityFocus(const SimEntity* e, int heightJoint, float* point, float* velocity)
{
    // Cleared before the null test, so a null entity yields zeros and not whatever the caller had
    // in its arrays.
    Clear3(point);
    Clear3(velocity);
    if (!e)
        return;
    if (e->joints) {
        // Elements 12 to 14 of a joint matrix are its position, so a[0] is x, a[2] is z and m[13]
        // below is the height.
        const float* a = e->joints[kSimJointFootA].m + 12;
        const float* b = e->joints[kSimJointFootB].m + 12;
        point[0] = (a[0] + b[0]) * 0.5f;
        point[2] = (a[2] + b[2]) * 0.5f;
        point[1] = e->joints[heightJoint].m[13];
    } else if (e->body) {
        // With no joints the body's own position is used, and heightJoint has no effect.
        point[0] = e->body->position[0];
        point[1] = e->body->position[1];
        point[2] = e->body->position[2];
    }
    if (e->body) {
        velocity[0] = e->body->velocity[0];
        velocity[2] = e->body->velocity[2];
    }
}

int Camera_IsPlayState(int32_t state)
{
    return state == CAM_IN_PLAY_STATE || (state >= CAM_DUNK_STATE && state <= CAM_BACKDOWN_STATE);
}

void Camera_InitState()
{
    g_CameraState = CAM_INTRO_LONG_STATE;
    g_CameraBigWaveRequest = 0;
    g_CameraBigWaveSubject = nullptr;
    g_CameraTunnelTeam = nullptr;
    g_CameraShotSubject = nullptr;
    // Lets the simulation call the cut-away test through its view record.
    g_SimView.isCutawayAllowed = Camera_IsCutawayAllowed;
    g_CameraJumperFlag = 0;
    g_CameraDunkFlag = 0;
    g_CameraUserFreeThrow = 0;
    g_CameraSceneEnded = 0;
    g_CameraFreeThrowIntro = 1;
    g_CameraFreeThrowWait = 0;
    g_CameraSubSecond = 0;
    g_CameraSubTimer = 0.0f;
    g_CameraSubMaskHome = 0;
    g_CameraSubMaskAway = 0;
    g_CameraSubCount = 0;
    g_CameraSubWanted = 0;
    g_CameraSubFocus = nullptr;
    g_CameraCutawaySubject = nullptr;
    g_CameraCutawayTimer = 100000.0f;
    g_CameraCutawayBlock = 0;
}

void Camera_ShutdownState() {}

int32_t Camera_ChooseState()
{
    // The order is the priority: these overrides win over whatever the game state would show.
    if (g_CameraBigWaveRequest)
        return CAM_INTRO_BIG_WAVE_STATE;
    if (g_CameraTunnelTeam)
        return CAM_TUNNEL_STATE;
    if (Bhv_IsLeadRefereeSignalling())
        return CAM_TIMEOUT_REF_SIGNAL_STATE;
    if (Sub_IsSubstitutionRunning()) {
        // Three or more noted substitutions, both teams together, get one wide state instead of
        // following players.
        if (g_CameraSubCount >= 3)
            return CAM_MASS_SUBSTITUTION_STATE;
        return g_CameraSubSecond ? CAM_SUBSTITUTION_SECOND_STATE : CAM_SUBSTITUTION_STATE;
    }
    if (Sub_IsRequestPending() && Sub_IsWalkStarting())
        return CAM_TIMEOUT_REF_SIGNAL_STATE;
    const int32_t game = g_SimGameState;
    // A pair scene still running takes over the picture, except in the three game states that
    // choose their own scenes.
    if (!Anim_IsPairSceneDone() && game != kGameStateIntroductions && game != kGameStateGameOver &&
        game != kGameStatePeriodEnd)
        return CAM_BENCH_REPLAY_STATE;
    switch (game) {
    case kGameStateStart:
    case kGameStateJumpBall:
        return CAM_JUMP_BALL_STATE;
    case kGameStateIntroductions:
        return BySequenceMode();
    case kGameStateGameOver:
        return CAM_GAME_OVER_STATE;
    // A different game state from the plural one above: it has a fixed shot and ignores the
    // sequence mode.
    case kGameStateIntroduction:
        return CAM_INTRO_LONG_STATE;
    case kGameStateInbound:
        return ForInbound();
    case kGameStateLive:
        return ForLivePlay();
    case kGameStatePeriodEnd:
        return ForPeriodEnd();
    case kGameStateFreeThrows:
        return ForFreeThrows();
    case kGameStateInjury:
        return CAM_INJURY_STATE;
    case kGameStateTimeout:
        return ForTimeout();
    case kGameStateTimeoutCalled:
        return CAM_TIMEOUT_CALLING;
    default:
        return CAM_IN_PLAY_STATE;
    }
}

void Camera_UpdateState()
{
    // Chosen before the timers advance and before g_CameraState is overwritten, since the choice
    // reads both.
    const int32_t s = Camera_ChooseState();
    g_CameraCutawayTimer += g_SimFrameDt;
    g_CameraSubTimer += g_SimFrameDt;
    if (s != g_CameraState) {
        // States 22 to 25 count as one free-throw run. A bench replay between throws therefore
        // keeps the intro and wait memories, and leaving the range resets them for the next trip.
        if (s < CAM_AI_FREE_THROW_INTRO_STATE || s > CAM_BENCH_REPLAY_STATE) {
            g_CameraFreeThrowIntro = 1;
            g_CameraFreeThrowWait = 0;
        }
        // The flag survives the step from the first substitution state to the second, which it
        // caused itself, and is cleared on any other way out.
        if (g_CameraState == CAM_SUBSTITUTION_SECOND_STATE ||
            (g_CameraState == CAM_SUBSTITUTION_STATE && s != CAM_SUBSTITUTION_SECOND_STATE))
            g_CameraSubSecond = 0;
        // The second state goes on with the first one's time; a reset here would send the focus
        // back to the first player.
        if (s != CAM_SUBSTITUTION_SECOND_STATE)
            g_CameraSubTimer = 0.0f;
    }
    // A block lifts only after the window has passed, so it cannot reopen the same window.
    if (g_CameraCutawayBlock && g_CameraCutawayTimer > g_CameraStateTuning.cutawayMaxTime)
        g_CameraCutawayBlock = 0;
    g_CameraState = s;
    // A ball in the air has no holder, so the dunk or jumper shot lasts through the flight. It
    // ends once someone holds the ball and no player on offence is in a shot animation.
    if (g_SimBall && g_SimBall->holder && !AnyShotAnimation(g_OffenseTeam)) {
        g_CameraDunkFlag = 0;
        g_CameraJumperFlag = 0;
    }
}

int32_t Camera_GetState() { return g_CameraState; }

void Camera_ComputeStateFocus(int32_t state, float* point, float* velocity, int32_t* heading)
{
    Clear3(point);
    Clear3(velocity);
    *heading = 0;
    // Cases that return keep the heading of what they follow; cases that break get the heading of
    // their point from the court's centre.
    switch (state) {
    case CAM_NO_CAMERA_STATE:
    case CAM_JUMP_BALL_STATE:
        point[1] = kCourtFocusHeight;
        break;
    case CAM_INTRO_WARM_UP_STATE:
    case CAM_INTRO_RUN_OUT_STATE:
    case CAM_INTRO_ACKNOWLEDGE_STATE:
    case CAM_NUMBER_OF_CAMERA_STATES:
        EntityFocus(Sim_GetIntroFocusEntity(), point, velocity, heading);
        return;
    case CAM_INTRO_GREET_STATE:
    case CAM_BENCH_REPLAY_STATE:
        MidpointFocus(Anim_GetPairSceneActorA(), Anim_GetPairSceneActorB(), point, velocity, heading);
        return;
    case CAM_INTRO_LONG_STATE:
    case CAM_TIMEOUT_LATE:
    case CAM_MASS_SUBSTITUTION_STATE:
        break;
    case CAM_INTRO_FIREWORKS_STATE:
        point[2] = kFireworksZ;
        break;
    case CAM_INTRO_BIG_WAVE_STATE:
        EntityFocus(g_CameraBigWaveSubject, point, velocity, heading);
        return;
    case CAM_TUNNEL_STATE:
        if (IsStreetGame()) {
            for (int i = 0; i < 3; ++i)
                velocity[i] = kStreetTunnelEye[i];
        } else {
            point[1] = g_CameraStateTuning.tunnelFocusHeight;
            // In this state velocity carries the eye position, not a speed.
            Anim_GetTunnelPoint(velocity, g_CameraTunnelTeam == &g_AwayTeam ? 1 : 0, 0);
            // Pulled towards the origin, at the eye's height.
            const float len = std::sqrt(velocity[0] * velocity[0] + velocity[2] * velocity[2]);
            // Guards the division. With a length of 1000 the factor is (1000 - 30.48) / 1000 =
            // 0.96952, so the eye ends up 969.52 from the origin.
            if (len > 0.0f) {
                const float keep = (len - g_CameraStateTuning.tunnelPullIn) / len;
                velocity[0] *= keep;
                velocity[2] *= keep;
            }
            velocity[1] = g_CameraStateTuning.tunnelEyeHeight;
        }
        break;
    case CAM_GAME_OVER_STATE:
    case CAM_IN_PLAY_STATE:
    case CAM_DUNK_STATE:
    case CAM_OUTSIDE_JUMPER_IN_AIR_STATE:
    case CAM_TRANSITION_STATE:
    case CAM_IN_KEY_STATE:
    case CAM_BACKDOWN_STATE:
        BallFocus(point, velocity, heading);
        return;
    case CAM_INJURY_STATE:
        EntityFocus(g_InjuryInfo.Player ? &g_InjuryInfo.Player->ent : nullptr, point, velocity, heading);
        return;
    case CAM_TIMEOUT_CALLING:
        // Any timeout team other than the home team selects the away coach.
        EntityFocus(CoachEntity(g_TimeoutTeam == &g_HomeTeam ? g_HomeCoach : g_AwayCoach), point, velocity,
                    heading);
        return;
    case CAM_TIMEOUT_RUN_BACK:
        EntityFocus(g_CameraShotSubject, point, velocity, heading);
        return;
    case CAM_TIMEOUTHOME_STATE:
        EntityFocus(CoachEntity(g_HomeCoach), point, velocity, heading);
        return;
    case CAM_TIMEOUTAWAY_STATE:
        EntityFocus(CoachEntity(g_AwayCoach), point, velocity, heading);
        return;
    case CAM_TIMEOUT_REF_SIGNAL_STATE: {
        SimReferee* r = REF_GetMainReferee();
        EntityFocus(r ? &r->ent : nullptr, point, velocity, heading);
        return;
    }
    case CAM_SUBSTITUTION_STATE:
    case CAM_SUBSTITUTION_SECOND_STATE:
        // Asking for this focus also moves the substitution on from its first player to its
        // second.
        EntityFocus(Camera_GetSubstitutionFocus(), point, velocity, heading);
        return;
    case CAM_AI_FREE_THROW_INTRO_STATE:
    case CAM_AI_FREE_THROW_STATE:
        EntityFocus(g_FreeThrowShooter ? &g_FreeThrowShooter->ent : nullptr, point, velocity, heading);
        return;
    case CAM_USER_FREE_THROW_STATE: {
        // Without a team on offence the direction falls back to 1; a direction of -1 puts the
        // point at z -853.44.
        const int32_t dir = g_OffenseTeam && g_OffenseTeam->gameState ? g_OffenseTeam->gameState->Direction : 1;
        point[2] = kUserFreeThrowZ * float(dir);
        break;
    }
    case CAM_INBOUND_STATE: {
        SimPlayer* in = Bhv_GetInbounder();
        // Until the inbound is under way only the inbounder is followed; after that the point lies
        // midway between him and the receiver, if there is one.
        if (!Bhv_IsInboundInProgress()) {
            EntityFocus(in ? &in->ent : nullptr, point, velocity, heading);
            return;
        }
        SimPlayer* to = g_InboundReceiver;
        MidpointFocus(in ? &in->ent : nullptr, to ? &to->ent : nullptr, point, velocity, heading);
        return;
    }
    case CAM_CUTAWAY_STATE:
        EntityFocus(g_CameraCutawaySubject, point, velocity, heading);
        return;
    default:
        EntityFocus(nullptr, point, velocity, heading);
        return;
    }
    *heading = CentreHeading(point);
}

void Camera_ComputeFocus(float* point, float* velocity, int32_t* heading)
{
    Camera_ComputeStateFocus(g_CameraState, point, velocity, heading);
}

int Camera_IsFocusSubject(const SimEntity* entity)
{
    // Without this test, null would match an empty cut-away subject below.
    if (!entity)
        return 0;
    switch (g_CameraState) {
    case CAM_INTRO_WARM_UP_STATE:
    case CAM_INTRO_RUN_OUT_STATE:
    case CAM_INTRO_ACKNOWLEDGE_STATE:
    case CAM_NUMBER_OF_CAMERA_STATES:
        return entity == Sim_GetIntroFocusEntity();
    case CAM_INTRO_GREET_STATE:
    case CAM_BENCH_REPLAY_STATE:
        return entity == Anim_GetPairSceneActorA() || entity == Anim_GetPairSceneActorB();
    case CAM_INJURY_STATE:
        return g_InjuryInfo.Player && entity == &g_InjuryInfo.Player->ent;
    case CAM_SUBSTITUTION_STATE:
    case CAM_SUBSTITUTION_SECOND_STATE:
        return entity == Camera_GetSubstitutionFocus();
    case CAM_AI_FREE_THROW_INTRO_STATE:
        return g_FreeThrowShooter && entity == &g_FreeThrowShooter->ent;
    case CAM_CUTAWAY_STATE:
        return entity == g_CameraCutawaySubject;
    default:
        return 0;
    }
}

SimEntity* Camera_GetShotSubject() { return g_CameraShotSubject; }

// More than a query: it may drop the subject and push the timer past the window.
int Camera_IsCutawayAllowed()
{
    if (!CutawayWindowOpen())
        return 0;
    return KeepCutawaySubject();
}

void Camera_UpdateFullScreenEffect()
{
    if (g_CameraState == CAM_INTRO_RUN_OUT_STATE || g_CameraState == CAM_INTRO_GREET_STATE)
        g_SimView.fullScreenEffectShown = 1;
    else
        g_SimView.fullScreenEffectShown = 0;
}

// ---------------------------------------------------------------------------
// What the game tells the state machine

void Camera_SetBigWave(SimEntity* entity)
{
    g_CameraBigWaveSubject = entity;
    g_CameraBigWaveRequest = 1;
}

// The subject is left in place; only the request decides whether the state is chosen.
void Camera_ClearBigWave() { g_CameraBigWaveRequest = 0; }

// The tunnel state is chosen for as long as a team is set, so null ends it.
void Camera_SetTunnelTeam(SimTeam* team) { g_CameraTunnelTeam = team; }

void Camera_OnJumperStart(SimEntity* entity)
{
    // The subject is replaced even when a dunk already showing keeps the jumper flag down.
    g_CameraShotSubject = entity;
    if (g_CameraDunkFlag != 1)
        g_CameraJumperFlag = 1;
}

void Camera_OnDunkStart()
{
    if (g_CameraJumperFlag != 1)
        g_CameraDunkFlag = 1;
}

void Camera_SetUserFreeThrow(int32_t flag) { g_CameraUserFreeThrow = flag; }
void Camera_SetSceneEndedFlag() { g_CameraSceneEnded = 1; }

void Camera_ClearSubstitutes()
{
    g_CameraSubMaskHome = 0;
    g_CameraSubMaskAway = 0;
    g_CameraSubCount = 0;
    // Matches neither ordinal, so the next move to the second player counts as new.
    g_CameraSubWanted = -1;
    g_CameraSubFocus = nullptr;
}

void Camera_NoteSubstitutions(SimTeam* team, int count)
{
    if (!team || !team->tactics || count <= 0)
        return;
    const TeamTactics* t = team->tactics;
    // The capacity of the performed array; larger counts are cut to it so the loop stays inside.
    constexpr int kSlots = int(sizeof t->performed / sizeof t->performed[0]);
    if (count > kSlots)
        count = kSlots;
    uint32_t& mask = team == &g_HomeTeam ? g_CameraSubMaskHome : g_CameraSubMaskAway;
    for (int k = 0; k < count; ++k) {
        const SimPlayer* o = t->performed[k].outgoing;
        if (o && o->slot >= 1 && o->slot <= 32)
            mask |= 1u << (o->slot - 1);
    }
    // Adds up over calls and teams: one home and one away substitution give 2. It counts entries,
    // including those whose outgoing player could not be marked.
    g_CameraSubCount += count;
}

void Camera_ResetSubstitutionTimer() { g_CameraSubTimer = 0.0f; }

SimEntity* Camera_GetSubstitutionFocus()
{
    int32_t wanted = 1;
    // With one substitution the first player is kept throughout; otherwise the focus moves on
    // after half of 3 s, so past 1.5 s.
    if (g_CameraSubCount != 1 && g_CameraSubTimer > kSubWalkTime * 0.5f)
        wanted = 2;
    // Raised only on the change to the second player, and read by the next Camera_ChooseState to
    // pick the second state.
    if (wanted == 2 && g_CameraSubWanted != 2)
        g_CameraSubSecond = 1;
    g_CameraSubWanted = wanted;

    int counted = 0;
    SimPlayer* last = nullptr;
    const SimTeam* teams[2] = {&g_HomeTeam, &g_AwayTeam};
    // Home players are counted before away ones, so with one marked on each side the first is the
    // home player and the second the away player.
    for (const SimTeam* team : teams) {
        for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
            if (p->team != team || !IsMarked(p))
                continue;
            last = p;
            if (++counted == wanted) {
                g_CameraSubFocus = &p->ent;
                return g_CameraSubFocus;
            }
        }
    }
    // Fewer marked players than wanted: the last one found stands in.
    if (last) {
        g_CameraSubFocus = &last->ent;
        return g_CameraSubFocus;
    }
    // With no one marked any more, the previous focus is held so the shot does not jump.
    if (g_CameraSubFocus)
        return g_CameraSubFocus;
    return FirstPlayer();
}

void Camera_RequestRestart() { Camera_RequestShotRestart(); }

int Camera_IsEntityVisible(const SimEntity*) { return 1; }
