/*
 * Runs a free throw from the shooter's routine to the launch of the ball, and handles the lane
 * stances. Three moves follow one another: the routine plays its animations, the shot move holds
 * the set animation while the sticks are read, and the release move plays the shot animation.
 * g_FreeThrowAim carries the aim between them: cursor1 drives the arrows, while cursor2 starts
 * some steps later and decides the shot. Once cursor2 locks, the result goes into a parameter
 * block handed to the release move, where Mvs_OnFreeThrowRelease reads it. Mvs_InitFreeThrowAim
 * sets the thresholds the cursor steps compare against, so it has to run before them.
 */
#include "Game/moves/FreeThrow.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/physics/ShotOutcome.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

// One aim shared by the whole game. ShotStart resets it, so two entities cannot aim at the same
// time.
FreeThrowAim g_FreeThrowAim;

// These tables are indexed by aimLevel, which is the SkillLevel setting clamped to 0..2. A higher
// level gives less time, more drift and a narrower magnet.
const float g_FtTimeLimit[3] = {30.0f, 15.0f, 10.0f};
const float g_FtDriftGain[3] = {0.4f, 0.5f, 0.6f};
const float g_FtUnskilledDriftGain[3] = {2.5f, 3.5f, 4.0f};
const float g_FtDriftGrowth[3] = {0.0f, 3.0f, 4.0f};
const float g_FtMagnetWindow[3] = {0.2f, 0.15f, 0.0f};

namespace {

constexpr uint32_t kSkipButtons = 0xF00F0;
constexpr uint32_t kLockButtons = 0xFC00;
constexpr uint32_t kInputBehaviourTakes = 1u << 1;
constexpr uint32_t kOverrideBit5 = 1u << 5;
constexpr int32_t kNewShotPort = -1000;
constexpr float kComputerDelay = 0.5f;
constexpr int32_t kComputerShootCode = 63;
constexpr float kArrowTime = 1.1f;
constexpr float kWarningTime = 5.0f;
constexpr float kLineZ = 853.44f;
constexpr float kArrowTurn = 10922.0f;
constexpr float kOffsetReach = 191.1096f;   // 0.33 x 579.12
constexpr float kOffsetLimit = 28.702f;     // 11.3 in
constexpr float kMagnetOnTarget = 0.8f;
constexpr int kRosterIdWithFace = 159;

int32_t AttackDirection() { return Phy_GetTeamDirection(g_OffenseTeam); }

int32_t CourtAngle() { return AttackDirection() <= 0 ? 0x8000 : 0; }

int32_t PortOf(const SimEntity* e) { return e && e->control ? e->control->port : -1; }

bool IsPlayer(const SimEntity* e) { return e && e->type == kSimEntityPlayer; }

// Effective free throw rating over 99, so 99 gives 1.0. The fallback covers entities that are not
// players and players without a record.
float FreeThrowSkill(const SimEntity* e, float otherwise)
{
    if (!IsPlayer(e))
        return otherwise;
    const PlayerRecord* r = reinterpret_cast<const SimPlayer*>(e)->record;
    if (!r)
        return otherwise;
    return float(Sim_GetEffectiveRating(Rst_GetGameRecord(r), kRatingShotFreeThrow,
                                        Rst_GetRatingByte(r, kRatingShotFreeThrow))) /
           99.0f;
}

bool AnyControllerPressed(uint32_t mask)
{
    for (int c = 0; c < kInputControllers; ++c)
        if (Input_GetPressed(c, 0) & mask)
            return true;
    return false;
}

bool IsMove(const SimEntity* e, const MoveDescriptor* d) { return e && e->move && e->move->descriptor == d; }

// Leaves the move locked, so the handlers below unlock it before they start the next move.
void PlayLocked(SimEntity* e, AnimRef ref)
{
    Anim_StartBlended(e, ref, kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    Mvs_SetLocked(e->move, true);
}

void ArrowsOff()
{
    Arena_SetArrowState(0);
    Hud_SetShotClockVisible(0);
}

void RoutineStart(SimEntity* e);
void RoutineUpdate(SimEntity* e);
void RoutineEnd(SimEntity* e, AnimRef ref, int a, int b);
void ShotStart(SimEntity* e);
void ShotUpdate(SimEntity* e);
void ShotEnd(SimEntity* e, AnimRef ref, int a, int b);
void ReleaseStart(SimEntity* e);
void ReleaseUpdate(SimEntity* e);
void ReleaseEnd(SimEntity* e, AnimRef ref, int a, int b);
void LaneAStart(SimEntity* e);
void LaneBStart(SimEntity* e);
void LaneAUpdate(SimEntity* e);
void LaneBUpdate(SimEntity* e);

} // namespace

const MoveDescriptor g_FreeThrowRoutineMove = {0, RoutineStart, RoutineUpdate, RoutineEnd};
const MoveDescriptor g_FreeThrowShotMove = {0, ShotStart, ShotUpdate, ShotEnd};
const MoveDescriptor g_FreeThrowReleaseMove = {0, ReleaseStart, ReleaseUpdate, ReleaseEnd};
const MoveDescriptor g_LaneStanceMoveA = {0, LaneAStart, LaneAUpdate, Mvs_DefaultEnd};
const MoveDescriptor g_LaneStanceMoveB = {0, LaneBStart, LaneBUpdate, Mvs_DefaultEnd};

// A parameter word holds either an integer or the bits of a float. Copying the bytes avoids both a
// numeric conversion and an aliasing violation, but the caller must know which kind the word
// holds.
float Mvs_GetParamFloat(const MoveParamBlock* params, int word)
{
    float v;
    std::memcpy(&v, &params->words[word], sizeof v);
    return v;
}

void Mvs_SetParamFloat(MoveParamBlock* params, int word, float value)
{
    std::memcpy(&params->words[word], &value, sizeof value);
}

// ---------------------------------------------------------------------------
// The aim

float Mvs_MapFreeThrowCursor(float value)
{
    // Stretches the two sides of the sweet spot separately so that the sweet spot itself lands on
    // 0.5 and the ends stay at 0 and 1. With a sweet spot of 0.6, 0.3 maps to 0.25 and 0.8 to
    // 0.75. The tests against 0 and 1 prevent a division by zero.
    const float s = g_FreeThrowAim.sweetSpot;
    if (value < s)
        return s > 0.0f ? value / s * 0.5f : 0.5f;
    return s < 1.0f ? 0.5f + (value - s) / (1.0f - s) * 0.5f : 0.5f;
}

// Advances one cursor by one step. The starting step only resets it, movement begins on the next
// one, and a waiting or locked cursor is left as it is. A port outside the controller range also
// leaves it untouched, so a computer shooter's cursor never starts from here.
void Mvs_FreeThrowCursorStep(FreeThrowCursor* c, int32_t port, float skill, int inputState, float dt)
{
    FreeThrowAim& aim = g_FreeThrowAim;
    if (port < 0 || port >= kInputControllers || !c)
        return;
    const int level = std::clamp(aim.aimLevel, 0, 2);
    // The first 0.2 of stick travel is dead and the rest is rescaled to 0..1: a reading of 0.6
    // gives 0.5. Travel the other way counts as 0.
    const float c1 = std::max(0.0f, (Input_GetAnalog(port, inputState, 2) - 0.2f) * 1.25f);
    const float c2 = std::max(0.0f, (-Input_GetAnalog(port, inputState, 0) - 0.2f) * 1.25f);
    if (c->state == kFtCursorStart) {
        c->timeLeft = g_FtTimeLimit[level];
        c->posA = c->posB = c->drift = 0.0f;
        // Unless both sticks are already held, the drift starts at 1, which forces posA towards 0
        // and posB towards 1. It stays in the way until both sticks fall below the threshold
        // together and clear it.
        if (c1 < aim.stickThreshold || c2 < aim.stickThreshold)
            c->drift = 1.0f;
        c->state = kFtCursorRunning;
        return;
    }
    if (c->state != kFtCursorRunning)
        return;
    // Practice has no time limit. Elsewhere, running out of time locks the cursor where it stands,
    // just as a button press does.
    if (g_GameSettings.GameType != kGameTypePractice) {
        c->timeLeft -= dt;
        if (c->timeLeft <= 0.0f) {
            c->state = kFtCursorLocked;
            return;
        }
        if (c->timeLeft <= kWarningTime)
            Hud_SetShotClockWarning();
    }
    // Tested before the new stick values are applied, so the lock keeps the positions of the
    // previous step.
    if (Input_GetPressed(port, inputState) & kLockButtons) {
        c->state = kFtCursorLocked;
        return;
    }
    if (c1 < aim.stickThreshold && c2 < aim.stickThreshold) {
        c->posA = c->posB = c->drift = 0.0f;
        return;
    }
    // The drift feeds on itself: a positive value lowers posA and raises posB, which widens the
    // gap that increases it. At level 1 with skill 0.8, a gap of 0.1 adds 0.1 x 0.5 x 1.7 = 0.085
    // per second, before the growth factor. Level 0 has no growth factor, so there the gap alone
    // moves it.
    c->drift = (c->drift + (c->posB - c->posA) * g_FtDriftGain[level] * dt *
                               (1.0f + g_FtUnskilledDriftGain[level] * (1.0f - skill))) *
               (1.0f + g_FtDriftGrowth[level] * dt);
    auto magnet = [&](float target, float* pos) {
        // Changes of moveThreshold or less are ignored, which keeps a nearly still stick from
        // jittering the cursor.
        if (!(std::fabs(target - *pos) > aim.moveThreshold))
            return;
        target = std::clamp(target, 0.0f, 1.0f);
        const float w = aim.onTarget ? kMagnetOnTarget : g_FtMagnetWindow[level] + skill * 0.18f;
        const float off = target - aim.sweetSpot;
        // Inside the window the offset is cubed, pulling the cursor towards the sweet spot while
        // still meeting the raw value at the window's edge. At level 0 with skill 0.5 the window
        // is 0.29, so a target of 0.6 around a sweet spot of 0.5 becomes about 0.512. A window of
        // 0 fails this test, so the division is never reached with it.
        if (std::fabs(off) < w) {
            const float r = off / w;
            target = aim.sweetSpot + r * r * r * w;
        }
        *pos = target;
    };
    magnet(c2 >= aim.stickThreshold ? c2 - c->drift : 0.0f, &c->posA);
    magnet(c1 >= aim.stickThreshold ? c1 + c->drift : 0.0f, &c->posB);
}

void Mvs_FreeThrowAimStep(int32_t port, float skill, float dt)
{
    FreeThrowAim& aim = g_FreeThrowAim;
    // A change of port restarts the aim, except after cursor2 has locked, when the shot is already
    // decided. ShotStart stores kNewShotPort to force this restart on the next step.
    if (aim.aimPort != port && aim.cursor2.state != kFtCursorLocked) {
        aim.cursor1.state = kFtCursorStart;
        aim.cursor2.state = kFtCursorWaiting;
        aim.aimPort = port;
        aim.onTarget = 0;
        if (port >= 0)
            Arena_SetArrowPort(port);
        aim.aimLevel = std::clamp(g_GameSettings.SkillLevel, 0, 2);
        // Level 2 draws a new sweet spot between 0.3 and 0.7 at each restart; the other levels
        // keep it in the centre.
        aim.sweetSpot = aim.aimLevel == 2 ? 0.7f - 0.4f * ZkRandom_NextFloat(&g_GameRandom) : 0.5f;
        aim.aimSkill = skill;
    }
    // This must run before cursor1 is stepped, since that step moves it out of the start state.
    // The count then holds cursor2 back by the input delay plus one: with a delay of 3, cursor2
    // starts on the fourth call after this one.
    if (aim.cursor1.state == kFtCursorStart) {
        aim.cursor2.state = kFtCursorWaiting;
        aim.aimCountdown = int32_t(Input_GetFrameDelay()) + 1;
    } else if (aim.cursor2.state == kFtCursorWaiting && --aim.aimCountdown <= 0) {
        aim.cursor2.state = kFtCursorStart;
    }
    Mvs_FreeThrowCursorStep(&aim.cursor1, port, skill, 1, dt);
    Mvs_FreeThrowCursorStep(&aim.cursor2, port, skill, 0, dt);
    // At level 0, bringing both positions within 0.1 of the centre switches on the wide magnet. It
    // stays on until either position reaches an end.
    if (aim.aimLevel == 0) {
        const FreeThrowCursor& c = aim.cursor2;
        if (std::fabs(c.posA - 0.5f) <= 0.1f && std::fabs(c.posB - 0.5f) <= 0.1f)
            aim.onTarget = 1;
        if (c.posA == 1.0f || c.posA == 0.0f || c.posB == 1.0f || c.posB == 0.0f)
            aim.onTarget = 0;
    }
    if (port < 0 || port >= kInputControllers || !g_Input.controllers[port].device) {
        ArrowsOff();
        return;
    }
    Arena_SetArrowState(1);
    Hud_SetShotClockVisible(1);
    const float point[3] = {0.0f, 0.0f, kLineZ * float(AttackDirection())};
    const int32_t along = CourtAngle();
    // The arrows use cursor1, so they show the aim ahead of the cursor that decides the shot.
    // Equal positions open them symmetrically about the court's axis, and centred ones make them
    // coincide.
    const float ma = Mvs_MapFreeThrowCursor(aim.cursor1.posA);
    const float mb = Mvs_MapFreeThrowCursor(aim.cursor1.posB);
    Arena_SetArrowA(point, along - int32_t((ma - 0.5f) * kArrowTurn), 0.9f, 90.0f, 0.0f, 0.4f);
    Arena_SetArrowB(point, along + int32_t((mb - 0.5f) * kArrowTurn), 0.9f, 90.0f, 0.0f, 0.4f);
}

void Mvs_ComputeFreeThrowShot(SimEntity* e, MoveParamBlock* params)
{
    const float skill = std::clamp(FreeThrowSkill(e, 1.0f), 0.2f, 1.0f);
    // Without a controlling port, the clamped skill is itself the chance and no offsets are
    // written.
    if (PortOf(e) == -1) {
        Mvs_SetParamFloat(params, kFtWordChance, skill);
        params->words[kFtWordAimed] = 0;
        return;
    }
    const FreeThrowAim& aim = g_FreeThrowAim;
    // The tolerance jumps at 0.85: skill 0.8 allows 0.06 either side of centre, while skill 0.9
    // allows the full 0.15.
    const float window = skill > 0.85f ? 1.0f : skill * 0.5f;
    const float m1 = Mvs_MapFreeThrowCursor(aim.cursor2.posA);
    const float m2 = Mvs_MapFreeThrowCursor(aim.cursor2.posB);
    const int32_t dir = AttackDirection();
    float low, high;
    if (std::fabs(m1 - 0.5f) <= 0.15f * window && std::fabs(m2 - 0.5f) <= 0.15f * window) {
        const int32_t court = CourtAngle();
        // The aim error becomes a sideways offset. A mapped 0.56 is 655 angle units, about 3.6
        // degrees, giving an offset near 12. At the widest tolerance of 0.15 the result is close
        // to 30 and the clamp takes effect. CourtAngle flips the sign with the attack direction.
        low = std::clamp(ZkMath_Sin(court - int32_t((m1 - 0.5f) * kArrowTurn)) * kOffsetReach, -kOffsetLimit, kOffsetLimit);
        high = std::clamp(ZkMath_Sin(court + int32_t((m2 - 0.5f) * kArrowTurn)) * kOffsetReach, -kOffsetLimit, kOffsetLimit);
    } else {
        const FreeThrowCursor& c = aim.cursor2;
        // Outside the tolerance, low and high are equal at the full limit, leaving no spread
        // between them. Two cursors at the same end favour neither side, so the side is drawn at
        // random; otherwise the larger position picks it.
        if ((c.posA == 0.0f && c.posB == 0.0f) || (c.posA == 1.0f && c.posB == 1.0f)) {
            low = high = ZkRandom_NextFloat(&g_GameRandom) < 0.5f ? -kOffsetLimit : kOffsetLimit;
        } else {
            low = high = (c.posB < c.posA ? -kOffsetLimit : kOffsetLimit) * float(dir);
        }
    }
    Mvs_SetParamFloat(params, kFtWordLow, low);
    Mvs_SetParamFloat(params, kFtWordHigh, high);
    params->words[kFtWordAimed] = 1;
}

float Mvs_GetFreeThrowTimeLeft() { return g_FreeThrowAim.cursor1.timeLeft; }

void Mvs_InitFreeThrowAim()
{
    g_FreeThrowAim.moveThreshold = 0.01f;
    g_FreeThrowAim.stickThreshold = 0.05f;
    g_FreeThrowAim.sweetSpot = 0.0f;
    g_FreeThrowAim.onTarget = 0;
    Arena_InitArrows();
}

void Mvs_HideFreeThrowArrows() { Arena_ClearArrows(); }

// ---------------------------------------------------------------------------
// The sequence

int Mvs_IsFreeThrowSetup(const SimEntity* e) { return IsMove(e, &g_FreeThrowRoutineMove) ? 1 : 0; }
int Mvs_IsFreeThrowShot(const SimEntity* e) { return IsMove(e, &g_FreeThrowShotMove) ? 1 : 0; }
int Mvs_IsFreeThrowMove(const SimEntity* e)
{
    return IsMove(e, &g_FreeThrowRoutineMove) || IsMove(e, &g_FreeThrowShotMove) ||
                   IsMove(e, &g_FreeThrowReleaseMove)
               ? 1
               : 0;
}

// Does nothing if the entity is already in one of the three moves, so a repeated call cannot
// restart the sequence.
void Mvs_StartFreeThrowSequence(SimEntity* e)
{
    if (!e || !e->move || Mvs_IsFreeThrowMove(e))
        return;
    Mvs_SetLocked(e->move, false);
    Mvs_StartMove(e, g_GameSettings.OptFreeThrowRoutines ? &g_FreeThrowRoutineMove : &g_FreeThrowShotMove, nullptr);
    // Faces the basket on the shooter's own half of the court: heading 0 looks along +z and 0x8000
    // along -z.
    if (e->body)
        Anim_SetFacing(e, e->body->position[2] <= 0.0f ? 0x8000 : 0);
}

void Mvs_UnlockFreeThrowMove(SimEntity* e)
{
    if (Mvs_IsFreeThrowMove(e))
        Mvs_SetLocked(e->move, false);
}

// Needs the entity to be holding the ball and still in the release move, whose parameters carry
// the result computed in ShotUpdate.
void Mvs_OnFreeThrowRelease(SimEntity* e)
{
    if (!e || !e->move || !g_SimBall || g_SimBall->holder != e)
        return;
    SimBall* ball = g_SimBall;
    SimPlayer* p = IsPlayer(e) ? reinterpret_cast<SimPlayer*>(e) : nullptr;
    if (p) {
        REF_RecordShotAttempt(p);
        EVT_ShotInitiated(nullptr, p);
    }
    const MoveParamBlock* params = &e->move->params;
    const int32_t dir = AttackDirection();
    const bool aimed = params->words[kFtWordAimed] == 1;
    // An aimed shot has offsets instead of a chance, so it is reported as released with a chance
    // of 0.
    const float chance = aimed ? 0.0f : Mvs_GetParamFloat(params, kFtWordChance);
    Sim_DetachBall(ball, kBallStateShot);
    if (aimed)
        Phy_LaunchFreeThrow(e, ball, dir, Mvs_GetParamFloat(params, kFtWordLow), Mvs_GetParamFloat(params, kFtWordHigh));
    else
        Phy_LaunchShot(e, ball, dir, 0, chance, chance);
    if (p)
        EVT_ShotReleased(ball, p, chance, 0.0f);
}

namespace {

// Routine, set and release moves set the behaviour layer's reach for players.
void Reach(SimEntity* e) { Mvs_SetDefaultReach(e); }

void RoutineNextOrShot(SimEntity* e)
{
    if (AnimRef ref = FT_NextRoutineAnim(e)) {
        PlayLocked(e, ref);
        if (IsPlayer(e)) {
            const SimPlayer* p = reinterpret_cast<SimPlayer*>(e);
            if (p->record && p->record->id == kRosterIdWithFace)
                Sim_StartRandomFaceExpression(reinterpret_cast<SimPlayer*>(e));
        }
        return;
    }
    Mvs_SetLocked(e->move, false);
    Mvs_StartMove(e, &g_FreeThrowShotMove, nullptr);
}

void RoutineStart(SimEntity* e)
{
    Reach(e);
    RoutineNextOrShot(e);
}

void RoutineUpdate(SimEntity* e)
{
    const int32_t port = PortOf(e);
    // A controlled shooter's routine can be skipped from that controller alone; with port -1, a
    // press on any controller will do.
    const bool skip = port != -1 ? (port >= 0 && port < kInputControllers && (Input_GetPressed(port, 0) & kSkipButtons))
                                 : AnyControllerPressed(kSkipButtons);
    if (skip) {
        Mvs_SetLocked(e->move, false);
        Mvs_StartMove(e, &g_FreeThrowShotMove, nullptr);
        FT_SetRoutineSkipped(e);
        return;
    }
    if (e->control && (e->control->inputFlags & kInputBehaviourTakes))
        Mvs_SetLocked(e->move, false);
}

// Chains the routine animations one per call and goes on to the shot when none is left.
void RoutineEnd(SimEntity* e, AnimRef, int, int)
{
    if (AnimRef ref = FT_NextRoutineAnim(e)) {
        PlayLocked(e, ref);
        return;
    }
    if (IsPlayer(e) && e->ai)
        Bhv_CutFaceExpression(e->ai);
    Mvs_SetLocked(e->move, false);
    Mvs_StartMove(e, &g_FreeThrowShotMove, nullptr);
}

void ShotStart(SimEntity* e)
{
    PlayLocked(e, FT_GetSetAnim(e));
    if (e->control)
        e->control->controlFlags &= ~kOverrideBit5;
    // Three zero words mean that no spot has been stored yet; ShotEnd fills them in.
    for (int w = kFtWordSpot; w < kFtWordSpot + 3; ++w)
        e->move->params.words[w] = 0;
    // Cursor2's head start is counted from the input delay, so changes to the delay are held from
    // here until ReleaseEnd.
    Input_HoldDelayChanges();
    g_FreeThrowAim.cursor1.state = kFtCursorStart;
    g_FreeThrowAim.aimPort = kNewShotPort;
    g_FreeThrowAim.cursor2.state = kFtCursorWaiting;
    Reach(e);
}

void ShotUpdate(SimEntity* e)
{
    ControlRecord* c = e->control;
    if (c)
        c->controlFlags &= ~kOverrideBit5;
    if (c && (c->inputFlags & kInputBehaviourTakes)) {
        Mvs_SetLocked(e->move, false);
        return;
    }
    const int32_t port = PortOf(e);
    // Stepped before the lock test below, so a press read on this frame can start the release on
    // the same frame.
    Mvs_FreeThrowAimStep(port, FreeThrowSkill(e, 0.5f), g_SimFrameDt);
    FreeThrowAim& aim = g_FreeThrowAim;
    const bool pending = Sub_IsRequestPending() != 0;
    // A computer shooter does not move the cursors. Locking both by hand sends it through the same
    // release path as a controlled one.
    if (!pending && port == -1 && e->move->moveTime > kComputerDelay && Mvs_GetRequestedCode(e) == kComputerShootCode) {
        aim.cursor1.state = kFtCursorLocked;
        aim.cursor2.state = kFtCursorLocked;
    }
    // While a substitution request is pending the cursor stays locked, and the release starts on
    // the first update without one.
    if (!pending && aim.cursor2.state == kFtCursorLocked) {
        MoveParamBlock block;
        // Filled first so that words Mvs_ComputeFreeThrowShot leaves unset hold the fill value
        // rather than stack contents.
        ZkMem_Set(&block, kMoveParamFill, sizeof block);
        Mvs_ComputeFreeThrowShot(e, &block);
        Mvs_SetLocked(e->move, false);
        Cwd_OnFreeThrowShootStart();
        EVT_FreeThrowInitiated();
        Mvs_StartMove(e, &g_FreeThrowReleaseMove, &block);
        return;
    }
    // The flag limits this to one restart: once the routine is marked as skipped, further presses
    // are ignored here.
    if (port == -1 && !FT_IsRoutineSkipped(e) && AnyControllerPressed(kSkipButtons)) {
        FT_SetRoutineSkipped(e);
        Mvs_SetLocked(e->move, false);
        Mvs_StartMove(e, &g_FreeThrowShotMove, nullptr);
    }
}

// Repeats the set animation in place. The first call records the position and later ones put x and
// z back to it, so movement in the animation cannot add up while the shooter aims.
void ShotEnd(SimEntity* e, AnimRef ref, int, int)
{
    MoveParamBlock* params = &e->move->params;
    const bool unset = params->words[kFtWordSpot] == 0 && params->words[kFtWordSpot + 1] == 0 &&
                       params->words[kFtWordSpot + 2] == 0;
    if (e->body) {
        if (unset) {
            for (int i = 0; i < 3; ++i)
                Mvs_SetParamFloat(params, kFtWordSpot + i, e->body->position[i]);
        } else {
            Anim_SetEntityPosition(e, Mvs_GetParamFloat(params, kFtWordSpot), Mvs_GetParamFloat(params, kFtWordSpot + 2));
        }
    }
    Anim_StartBlended(e, ref ? ref : FT_GetSetAnim(e), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
}

void ReleaseStart(SimEntity* e)
{
    PlayLocked(e, FT_GetShotAnim(e));
    if (e->control)
        e->control->controlFlags |= kOverrideBit5;
    Mvs_SetParamFloat(&e->move->params, kFtWordReleaseStart, g_SimTime);
    Reach(e);
}

void ReleaseUpdate(SimEntity* e)
{
    if (e->control && (e->control->inputFlags & kInputBehaviourTakes)) {
        Mvs_SetLocked(e->move, false);
        return;
    }
    // Keeps the arrows up for 1.1 seconds after the release starts. A locked cursor returns before
    // its skill is read, so the 0 passed here does not move it.
    if (g_SimTime - Mvs_GetParamFloat(&e->move->params, kFtWordReleaseStart) <= kArrowTime)
        Mvs_FreeThrowAimStep(PortOf(e), 0.0f, g_SimFrameDt);
    else
        ArrowsOff();
}

void ReleaseEnd(SimEntity* e, AnimRef ref, int, int)
{
    // Also covers a release that ends before the arrow time has run out.
    ArrowsOff();
    Hud_EndShotClockCountdown();
    Input_ReleaseDelayChanges();
    Mvs_DefaultEnd(e, ref, 1, 1);
}

void LaneStart(SimEntity* e, int anim)
{
    Anim_StartBlended(e, Anim_Ref(anim), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    Mvs_SetDefaultReach(e);
}

void LaneAStart(SimEntity* e)
{
    const float x = e->body ? e->body->position[0] : 0.0f;
    // Multiplying by the attack direction makes the choice follow the side relative to the basket:
    // x = 100 gives 1123 when attacking +z and 1124 when attacking -z. An entity without a body
    // gets 1124.
    LaneStart(e, x * float(AttackDirection()) > 0.0f ? 1123 : 1124);
}

void LaneBStart(SimEntity* e) { LaneStart(e, 1125); }

// Leaves for the default move once locomotion no longer picks this stance.
void LaneUpdate(SimEntity* e, const MoveDescriptor* self)
{
    // Refreshes the locomotion record first, as the test below would otherwise compare against an
    // earlier choice.
    Anim_SelectLocomotionRecord(e);
    const LocomotionAnimRecord* r = e->move->locomotionRecord;
    if (!r || r->move != self)
        Mvs_SwitchToDefaultMove(e);
}

void LaneAUpdate(SimEntity* e) { LaneUpdate(e, &g_LaneStanceMoveA); }
void LaneBUpdate(SimEntity* e) { LaneUpdate(e, &g_LaneStanceMoveB); }

} // namespace
