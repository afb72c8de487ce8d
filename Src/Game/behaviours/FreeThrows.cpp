// The free-throw behaviours: the shooter at the line with his walk to it and
// the routine accessors the free-throw moves read, the players lined up
// along the lane, behind the arc and on the half-court line, and the
// practice's retriever under the basket.
#include "Game/behaviours/FreeThrows.h"

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/Passing.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/FreeThrow.h"
#include "Game/moves/Moves.h"
#include "Game/moves/TurnInPlace.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/Court.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/UserControl.h"

namespace {

constexpr float kFoot = 30.48f;
// The shooter.
constexpr float kShooterOnSpotMoving = 0.15f * kFoot;
constexpr float kShooterOnSpotStanding = 0.7f * kFoot * 1.5f;
constexpr float kWalkStop = 0.7f * kFoot;
constexpr float kWalkRestart = 0.7f * kFoot * 3.0f;
constexpr float kSlowZone = 2.0f * kFoot;
constexpr float kShooterSlowSpeed = 0.16f;
constexpr int32_t kSquaredUp = 3641;                 // 20 degrees
constexpr float kSquareUpLimit = 2.0f;               // s
constexpr float kSquareUpRate = 54613.33f;           // 300 degrees per second
constexpr float kFootMarginPerScale = 0.4f * kFoot;  // 12.192 cm
constexpr float kShotDelay = 0.33f;
constexpr float kShotDelayRange = 1.2f;
constexpr int32_t kReqFreeThrowShot = 63;
// The line-up.
constexpr float kLaneArrive = 0.7f * kFoot;
constexpr float kLaneRestart = 6.0f * 0.7f * kFoot;  // 128.016 cm
constexpr float kLaneSlowSpeed = 0.15f;
constexpr float kLaneLine = 6.0f * kFoot;            // 182.88 cm
constexpr float kReactionRange = 0.6f;               // s
constexpr int32_t kLaneSquared = 3640;               // 20 degrees
// The half-court line: nine lanes across the court.
constexpr float kHalfCourtLane = 169.333f;
constexpr float kHalfCourtJitter = 1.2f * kFoot;
constexpr float kHalfCourtBehind = 3.0f * kFoot;
constexpr float kHalfCourtBehindChance = 0.23f;
// The retriever.
constexpr float kRetrieverStand = 4.2f * kFoot;
constexpr float kRetrieverMoving = 1.05f * kFoot;
constexpr float kRetrieverFarSpeed = 0.68f;
constexpr float kRetrieverNearSpeed = 0.15f;
// Deep defenders.
constexpr float kDeepDefender = 1036.32f;            // 34 ft

// What the shooter's and the walk's updates clear each frame.
constexpr uint64_t kShooterMoveClear = kFTStanceFlags | kStatePivotA | kStatePivotB | (1ull << 25) | (1ull << 26);
constexpr uint32_t kShooterInputClear =
    kConInputSprint | kConInputTurnInPlace | kConInputFacingModeMask | kConInputHoldingBall;

float Dir() { return float(Phy_GetTeamDirection(g_OffenseTeam)); }

BehaviorStackEntry* ShooterEntry(const SimEntity* e)
{
    return e && e->ai ? Bhv_Find(e->ai, &g_BhvFTShooterDesc) : nullptr;
}

void SetPoint(BhvWord* d, float x, float y, float z)
{
    d[0].f = x;
    d[1].f = y;
    d[2].f = z;
}

void GetPoint(const BhvWord* d, float* out)
{
    for (int k = 0; k < 3; ++k)
        out[k] = d[k].f;
}

// Gives 16 bits, 65536 to the turn, counted from +z toward +x: facing (0, 1) is 0, (1, 0) is 16384
// and (0, -1) is 32768.
int32_t FacingHeading(const BhvWord* d) { return ZkMath_ATan2Angle(d[0].f, d[2].f) & 0xFFFF; }

void RunNextFrame(SimEntity* e) { e->ai->flags |= kAiFlagRunNextFrame; }

uint64_t& MoveFlags(SimEntity* e) { return e->move->stateFlags; }

// Takes out the old stance before putting in the new one, so that two stances are not set
// together.
void SetStance(SimEntity* e, uint64_t stance) { MoveFlags(e) = (MoveFlags(e) & ~kFTStanceFlags) | stance; }

// The starters' common end: the current move finished, the player put on his
// spot at once (his height kept) and turned to the facing.
void PlaceOnSpot(SimEntity* e, const BhvWord* spot, const BhvWord* facing)
{
    Mvs_FinishMove(e);
    Anim_SetEntityPosition(e, spot[0].f, spot[2].f);
    Anim_SetFacing(e, FacingHeading(facing));
}

// The starters ask this first, because the updates and helpers go on to use ai, move and control
// without testing them.
bool Usable(const SimPlayer* p) { return p && p->ent.ai && p->ent.move && p->ent.control; }

// ---------------------------------------------------------------------------
// The shooter

// What both shooter updates do first every frame.
void ResetShooterFrame(SimEntity* e, const char* caller, int line)
{
    // Drops the stance, pivot and turn requests of the last frame, so an update has to set again
    // whatever it still wants, and has to do so after this call.
    MoveFlags(e) &= ~kShooterMoveClear;
    e->control->inputFlags &= ~kShooterInputClear;
    Mvs_ResetDribbleState(e, caller, line);
    Mvs_SetDribbleLive(e, caller, line);
}

// His walk to the spot; within 2 ft slow, and every frame.
void WalkToLine(SimEntity* e, const float* spot, float d)
{
    Mvs_UnlockFreeThrowMove(e);
    // Steering comes before the slow zone, because the fixed 0.16 has to replace the speed that
    // the steering asked for.
    Bhv_SteerArriveFullSpeed(e, spot);
    if (d < kSlowZone) {
        e->control->desiredSpeed = kShooterSlowSpeed;
        RunNextFrame(e);
    }
}

// A walking shooter inside the standing tolerance whose motion takes him away
// from the spot has passed his closest point: he stops there. A walk that
// turns no tighter than its own circle would go round the spot for ever.
bool PassingSpot(const SimEntity* e, const float* spot, float d)
{
    if (d > kShooterOnSpotStanding || !e->body)
        return false;
    const float* p = e->body->position;
    const float* v = e->body->velocity;
    // The sign of the velocity times the way to the spot: with the spot 10 cm ahead in x and a
    // velocity of -50 the sum is -500, so he is leaving it. A player at rest gives 0 and does not
    // count as passing.
    return v[0] * (spot[0] - p[0]) + v[2] * (spot[2] - p[2]) < 0.0f;
}

// The ball has left his hands and nobody holds it yet.
bool BallLeftHim(const SimEntity* e) { return g_SimBall && !g_SimBall->holder && g_SimBall->lastHolder == e; }

// A computer shooter in the shot move chooses when to shoot (at once once a
// button skipped his routine); in any other move he starts afresh.
void ComputerShooterStep(SimEntity* e, BhvWord* d)
{
    ControlRecord* c = e->control;
    if (!Mvs_IsFreeThrowShot(e)) {
        d[kFTWordSkipped].i = 0;
        d[kFTWordShotTime].f = 0.0f;
        return;
    }
    c->requestedState = kReqNone;
    // 0 stands for no time drawn yet. At time 100 a draw of 0.5 sets 100.93, and the first update
    // after that requests the shot; a skipped routine requests it in the next update. Clearing the
    // time afterwards keeps it to one request per draw.
    if (d[kFTWordShotTime].f == 0.0f) {
        d[kFTWordShotTime].f = g_SimTime + kShotDelay + kShotDelayRange * ZkRandom_NextFloat(&g_GameRandom);
    } else if (d[kFTWordSkipped].i || g_SimTime > d[kFTWordShotTime].f) {
        c->requestedState = kReqFreeThrowShot;
        d[kFTWordShotTime].f = 0.0f;
    }
}

// Turns toward the heading by at most the rate allows this frame.
void TurnToward(SimEntity* e, int32_t heading)
{
    const int32_t facing = Anim_GetFacing(e);
    const int32_t diff = Bhv_AngleDiff(heading, facing);
    // A frame of 1/60 s allows 910 units, 5 degrees. A smaller difference is turned in full, so he
    // ends on the heading without swinging past it.
    const int32_t step = int32_t(kSquareUpRate * g_SimFrameDt);
    const int32_t turn = diff > step ? step : diff < -step ? -step : diff;
    Anim_SetFacing(e, (facing + turn) & 0xFFFF);
}

// ---------------------------------------------------------------------------
// The line-up

struct LineUpSpot {
    const BehaviorDescriptor* behaviour;
    float x, z;     // cm, for a team attacking +z
    float fx, fz;   // the facing
    int32_t block;
};

// With direction -1 both x and z change sign, a half turn of the whole line-up: (-426.72, 121.92)
// becomes (426.72, -121.92), and each man keeps his place relative to the shooter.
const LineUpSpot kOffenceBackA = {&g_BhvFTPerimeterDesc, -426.72f, 121.92f, 0.0f, 1.0f, 0};
const LineUpSpot kOffenceBackB = {&g_BhvFTPerimeterDesc, 237.744f, 213.36f, 0.0f, 1.0f, 0};
const LineUpSpot kOffenceSecondA = {&g_BhvFTLaneDesc, -243.84f, 1066.8f, 1.0f, 0.0f, 0};
const LineUpSpot kOffenceSecondB = {&g_BhvFTLaneDesc, 243.84f, 1066.8f, -1.0f, 0.0f, 0};
const LineUpSpot kDefenceBackA = {&g_BhvFTPerimeterDesc, -487.68f, 670.56f, 0.0f, 1.0f, 0};
const LineUpSpot kDefenceBackB = {&g_BhvFTPerimeterDesc, 335.28f, 579.12f, 0.0f, 1.0f, 0};
const LineUpSpot kDefenceThird = {&g_BhvFTLaneDesc, -243.84f, 914.4f, 1.0f, 0.0f, 0};
const LineUpSpot kDefenceBlockA = {&g_BhvFTLaneDesc, -243.84f, 1188.72f, 1.0f, 0.0f, 1};
const LineUpSpot kDefenceBlockB = {&g_BhvFTLaneDesc, 243.84f, 1188.72f, -1.0f, 0.0f, 1};

// Clears his stack and pushes the behaviour with the spot and facing of the
// shooting team's frame (times its attack direction).
void StartLineUp(SimPlayer* p, const BehaviorDescriptor* behaviour, const float* spot, const float* facing,
                 int32_t block)
{
    // A player already running this behaviour keeps it unchanged, so a second call neither moves
    // him back to his spot nor clears his stack.
    if (!Usable(p) || Bhv_Find(p->ent.ai, behaviour))
        return;
    SimEntity* e = &p->ent;
    MoveFlags(e) = 0;
    Bhv_PopToDepth(e, 0);
    BehaviorStackEntry* entry = Bhv_Push(e, behaviour);
    if (entry == &g_BhvScratchEntry)
        return;
    const float dir = Dir();
    BhvWord* d = entry->data;
    d[kFTWordBlock].i = block;
    d[kFTWordReaction].f = 0.0f;
    SetPoint(&d[kFTWordSpot], spot[0] * dir, 0.0f, spot[2] * dir);
    SetPoint(&d[kFTWordFacing], facing[0] * dir, 0.0f, facing[2] * dir);
    PlaceOnSpot(e, &d[kFTWordSpot], &d[kFTWordFacing]);
}

void StartAt(SimPlayer* p, const LineUpSpot& s)
{
    const float spot[3] = {s.x, 0.0f, s.z};
    const float facing[3] = {s.fx, 0.0f, s.fz};
    StartLineUp(p, s.behaviour, spot, facing, s.block);
}

// The reaction delay: drawn when none is set; true once it has passed.
bool ReactionDue(BhvWord* d)
{
    // 0 means no delay is running. LaneStances puts it back to 0 after acting, so that each change
    // of stance draws its own delay of up to 0.6 s and the players along the lane do not move as
    // one.
    if (d[kFTWordReaction].f == 0.0f)
        d[kFTWordReaction].f = g_SimTime + kReactionRange * ZkRandom_NextFloat(&g_GameRandom);
    return g_SimTime >= d[kFTWordReaction].f;
}

enum class SpotStep { Pop, Walking, Stopped };

// Walking to and holding a line-up spot; the lane behaviour keeps its
// stances while it stands, the others stand in stance 3.
SpotStep HoldSpot(SimEntity* e, BhvWord* d, bool lane)
{
    if (g_SimGameState != kGameStateFreeThrows)
        return SpotStep::Pop;
    if (!lane)
        MoveFlags(e) &= ~kFTStanceFlags;
    ControlRecord* c = e->control;
    float spot[3];
    GetPoint(&d[kFTWordSpot], spot);
    const float dist = Sim_GetDistToPoint(e, spot);
    // The desired speed remembers whether he was walking. A walker goes on until he is within 21.3
    // cm, while a standing player sets off only beyond 128 cm; pushed 100 cm away, he stays where
    // he is. A single limit would have him start and stop at its edge.
    const bool walk = c->desiredSpeed != 0.0f ? dist > kLaneArrive : dist > kLaneRestart;
    if (walk) {
        // A lane player loses his stance only on setting off, which lets LaneStances see what it
        // set in an earlier update.
        if (lane)
            MoveFlags(e) &= ~kFTStanceFlags;
        Bhv_SteerArriveFullSpeed(e, spot);
        if (dist < kSlowZone)
            c->desiredSpeed = kLaneSlowSpeed;
        return SpotStep::Walking;
    }
    c->desiredSpeed = 0.0f;
    Anim_SetFacing(e, FacingHeading(&d[kFTWordFacing]));
    if (!lane)
        MoveFlags(e) |= kFTStance3;
    return SpotStep::Stopped;
}

// The lane player at his spot: stances by the shot to come and after it.
void LaneStances(SimEntity* e, BhvWord* d)
{
    // While the shooter does not hold the ball, the player goes to stance 3. With the last free
    // throw to come he takes stance 2 or 1 by the block word, and with more to come he drops an
    // old stance. Each of these changes waits for ReactionDue.
    const uint64_t flags = MoveFlags(e);
    const bool shooterHolds = g_FreeThrowShooter && Bhv_HoldsBall(&g_FreeThrowShooter->ent);
    if (!shooterHolds) {
        // The stance test comes first, since ReactionDue draws a delay as a side effect; a player
        // already in stance 3 must not start one.
        if (!(flags & kFTStance3) && ReactionDue(d)) {
            SetStance(e, kFTStance3);
            d[kFTWordReaction].f = 0.0f;
        }
        return;
    }
    // A larger player gets a wider margin: scale 1 passes a limit of 195.07 cm, scale 1.1 one of
    // 196.29 cm.
    Court_PushFeetFromLineX(e, kLaneLine + e->scale * kFootMarginPerScale);
    if (e->anim && (e->anim->flags & kAnimStateBlendingB))
        RunNextFrame(e);
    if (g_FreeThrowsLeft == 1) {
        const uint64_t stance = d[kFTWordBlock].i ? kFTStance2 : kFTStance1;
        if (!(flags & stance) && ReactionDue(d)) {
            SetStance(e, stance);
            d[kFTWordReaction].f = 0.0f;
        }
        return;
    }
    if (flags & kFTStanceFlags) {
        if (ReactionDue(d)) {
            MoveFlags(e) &= ~kFTStanceFlags;
            d[kFTWordReaction].f = 0.0f;
        }
        return;
    }
    const int32_t heading = FacingHeading(&d[kFTWordFacing]);
    if (Bhv_AbsAngleDiff(Anim_GetFacing(e), heading) > kLaneSquared) {
        ControlRecord* c = e->control;
        c->inputFlags |= kConInputTurnInPlace;
        c->desiredSpeed = 1.0f;
        c->desiredHeading = uint32_t(heading);
    }
}

} // namespace

const BehaviorDescriptor g_BhvFTShooterDesc = {Bhv_FTShooterUpdate, Bhv_FTEnd, kBhvFlagPlaySlot | kBhvFlagBusy};
// Has no end function, so a pop of the walk leaves his stance flags as they are until the
// shooter's next update clears them.
const BehaviorDescriptor g_BhvFTShooterGetToPositionDesc = {Bhv_FTShooterGetToPositionUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvFTLaneDesc = {Bhv_FTLaneUpdate, Bhv_FTEnd, 0};
const BehaviorDescriptor g_BhvFTPerimeterDesc = {Bhv_FTPerimeterUpdate, Bhv_FTEnd, 0};
const BehaviorDescriptor g_BhvFTHalfCourtDesc = {Bhv_FTHalfCourtUpdate, Bhv_FTEnd, 0};
const BehaviorDescriptor g_BhvFTRetrieverDesc = {Bhv_FTRetrieverUpdate, Bhv_FTRetrieverEnd, 0};

// ---------------------------------------------------------------------------
// The routine accessors

AnimRef FT_NextRoutineAnim(SimEntity* entity)
{
    // Reads on from the stored position, so each call gives the next animation: with the single
    // letter d, the first call returns its animation and the second null. The position moves
    // before the lookup, so a letter missing from the table gives null once without holding up
    // those after it.
    BehaviorStackEntry* s = ShooterEntry(entity);
    if (!s)
        return nullptr;
    BhvWord* d = s->data;
    const char* letters = Ptr32<const char>::FromRaw(d[kFTWordLetters].u).Get();
    const int32_t pos = d[kFTWordRoutinePos].i;
    if (!letters || pos < 0 || pos >= kFTRoutineLettersMax || !letters[pos])
        return nullptr;
    d[kFTWordRoutinePos].i = pos + 1;
    return FT_LetterAnim(letters[pos]);
}

// The set and shot letters share one word, set in the low byte and shot in the next: a and A pack
// to 0x4161. Without a routine the word is 0, which FT_LetterAnim answers with null.
AnimRef FT_GetSetAnim(const SimEntity* entity)
{
    const BehaviorStackEntry* s = ShooterEntry(entity);
    return s ? FT_LetterAnim(char(s->data[kFTWordSetShot].u & 0xFF)) : nullptr;
}

AnimRef FT_GetShotAnim(const SimEntity* entity)
{
    const BehaviorStackEntry* s = ShooterEntry(entity);
    return s ? FT_LetterAnim(char((s->data[kFTWordSetShot].u >> 8) & 0xFF)) : nullptr;
}

int FT_IsRoutineSkipped(const SimEntity* entity)
{
    const BehaviorStackEntry* s = ShooterEntry(entity);
    return s ? s->data[kFTWordSkipped].i : 0;
}

// Does nothing unless he has the shooter behaviour. ComputerShooterStep reads the word to shoot
// without waiting for the drawn time.
void FT_SetRoutineSkipped(SimEntity* entity)
{
    if (BehaviorStackEntry* s = ShooterEntry(entity))
        s->data[kFTWordSkipped].i = 1;
}

void FT_ClearRoutineSkipped(SimEntity* entity)
{
    if (BehaviorStackEntry* s = ShooterEntry(entity))
        s->data[kFTWordSkipped].i = 0;
}

// ---------------------------------------------------------------------------
// The shooter

BehaviorStackEntry* Bhv_StartFTShooter(SimPlayer* shooter)
{
    if (!Usable(shooter))
        return nullptr;
    SimEntity* e = &shooter->ent;
    // Hands back the entry as it is, so that a second start does not set his routine back to the
    // first letter.
    if (BehaviorStackEntry* running = ShooterEntry(e))
        return running;
    MoveFlags(e) = 0;
    Bhv_PopToDepth(e, 0);
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvFTShooterDesc);
    if (entry == &g_BhvScratchEntry)
        return nullptr;
    const float dir = Dir();
    BhvWord* d = entry->data;
    SetPoint(&d[kFTWordSpot], 0.0f, 0.0f, kFTShooterSpotZ * dir);
    SetPoint(&d[kFTWordFacing], 0.0f, 0.0f, dir);
    d[kFTWordRoutinePos].i = 0;
    d[kFTWordSkipped].i = 0;
    d[kFTWordSquareStart].f = 0.0f;
    d[kFTWordShotTime].f = 0.0f;
    const FTRoutine* routine = FT_PickRoutine(shooter);
    // Points into the routine table and copies nothing, so the table must stay unchanged while he
    // shoots. The pointer is kept in 32 bits to fit a data word.
    d[kFTWordLetters].u = routine ? Ptr32<const char>(routine->letters).Raw() : 0u;
    d[kFTWordSetShot].u = routine ? uint32_t(routine->setLetter) | uint32_t(routine->shotLetter) << 8 : 0u;
    Con_SetMode(e->control, kConModeFreeThrow);
    e->control->inputFlags &= ~kConInputTurnInPlace;
    PlaceOnSpot(e, &d[kFTWordSpot], &d[kFTWordFacing]);
    return entry;
}

// Works in a fixed order: wait for the ball, walk to the spot, square up, then run the free-throw
// sequence. Each stage returns early, so the later ones do not start until it is done.
uint32_t Bhv_FTShooterUpdate(SimEntity* e, BhvWord* d)
{
    // Once the free throws are over (live play, an inbound, a timeout) the
    // shooter is let go; a later series starts him again.
    if (g_SimGameState != kGameStateFreeThrows)
        return kBhvPop;
    ResetShooterFrame(e, "Bhv_FTShooterUpdate", __LINE__);
    ControlRecord* c = e->control;
    float spot[3];
    GetPoint(&d[kFTWordSpot], spot);
    // There are two ways to be without the ball. Either he has just shot, and stays put in stance
    // 3, or it has yet to come to him, and the routine goes back to its first letter for the new
    // shot.
    if (!Bhv_HoldsBall(e)) {
        if (BallLeftHim(e)) {
            MoveFlags(e) |= kFTStance3;
            d[kFTWordSquareStart].f = 0.0f;
            return 0;
        }
        d[kFTWordRoutinePos].i = 0;
        if (!Bhv_Find(e->ai, &g_BhvFTShooterGetToPositionDesc)) {
            MoveFlags(e) = 0;
            BehaviorStackEntry* walk = Bhv_Push(e, &g_BhvFTShooterGetToPositionDesc);
            SetPoint(&walk->data[kFTWordSpot], spot[0], spot[1], spot[2]);
        }
        return 0;
    }
    const float dist = Sim_GetDistToPoint(e, spot);
    // Not checked inside a free-throw move, or a small shift during the routine would send him
    // walking again.
    if (!Mvs_IsFreeThrowMove(e)) {
        const bool moving = c->desiredSpeed != 0.0f || Bhv_IsReceivingPass(e->ai);
        // Moving, he must come within 4.6 cm or be passing the spot; standing, 32 cm will do. A
        // pass on its way to him counts as moving.
        if (moving ? dist > kShooterOnSpotMoving && !PassingSpot(e, spot, dist) : dist > kShooterOnSpotStanding) {
            WalkToLine(e, spot, dist);
            return 0;
        }
    }
    // The time for squaring up starts when he first gets past the walk. After 2 s he counts as
    // squared whatever his facing, so a turn that makes no headway cannot hold up the shot.
    if (d[kFTWordSquareStart].f == 0.0f)
        d[kFTWordSquareStart].f = g_SimTime;
    const int32_t heading = FacingHeading(&d[kFTWordFacing]);
    const bool squared = Bhv_AbsAngleDiff(Anim_GetFacing(e), heading) < kSquaredUp ||
                         g_SimTime - d[kFTWordSquareStart].f >= kSquareUpLimit;
    if (!squared) {
        c->desiredSpeed = 0.0f;
        RunNextFrame(e);
        TurnToward(e, heading);
        return 0;
    }
    Mvs_StartFreeThrowSequence(e);
    c->desiredSpeed = 0.0f;
    Court_PushFeetBehindLineZ(e, kFTLineZ - e->scale * kFootMarginPerScale);
    // Port -1 marks a computer player; for anyone else this update requests no shot.
    if (c->port == -1)
        ComputerShooterStep(e, d);
    return 0;
}

uint32_t Bhv_FTShooterGetToPositionUpdate(SimEntity* e, BhvWord* d)
{
    // Outside the free throws the shooter's behaviour below goes too.
    if (g_SimGameState != kGameStateFreeThrows)
        return kBhvPop | kBhvRunAgain;
    ResetShooterFrame(e, "Bhv_FTShooterGetToPositionUpdate", __LINE__);
    ControlRecord* c = e->control;
    float spot[3];
    GetPoint(&d[kFTWordSpot], spot);
    const float dist = Sim_GetDistToPoint(e, spot);
    // Walking ends within 21.3 cm and starts again beyond 64 cm, three times that, so he does not
    // step back and forth at one limit. Between the two he goes on with what he was doing.
    if (c->desiredSpeed == 0.0f ? dist > kWalkRestart : dist > kWalkStop) {
        WalkToLine(e, spot, dist);
    } else if (c->desiredSpeed != 0.0f) {
        MoveFlags(e) |= kFTStance3;
        c->desiredSpeed = 0.0f;
    }
    // During the free throws it is the ball that ends the walk, not the arrival: holding it, he
    // pops at any distance, and the shooter's update sees to the rest of the way.
    if (!Bhv_HoldsBall(e))
        return 0;
    EVT_ShooterHasFreeThrowBall(e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr);
    return kBhvPop;
}

void Bhv_FTEnd(SimEntity* e, BhvWord*)
{
    if (e && e->move)
        MoveFlags(e) &= ~kFTStanceFlags;
}

// ---------------------------------------------------------------------------
// The line-up

void Bhv_StartFTOffenceBackA(SimPlayer* p) { StartAt(p, kOffenceBackA); }
void Bhv_StartFTOffenceBackB(SimPlayer* p) { StartAt(p, kOffenceBackB); }
void Bhv_StartFTOffenceSecondA(SimPlayer* p) { StartAt(p, kOffenceSecondA); }
void Bhv_StartFTOffenceSecondB(SimPlayer* p) { StartAt(p, kOffenceSecondB); }
void Bhv_StartFTDefenceBackA(SimPlayer* p) { StartAt(p, kDefenceBackA); }
void Bhv_StartFTDefenceBackB(SimPlayer* p) { StartAt(p, kDefenceBackB); }
void Bhv_StartFTDefenceThird(SimPlayer* p) { StartAt(p, kDefenceThird); }
void Bhv_StartFTDefenceBlockA(SimPlayer* p) { StartAt(p, kDefenceBlockA); }
void Bhv_StartFTDefenceBlockB(SimPlayer* p) { StartAt(p, kDefenceBlockB); }

void Bhv_StartFTHalfCourt(SimPlayer* p)
{
    // Tested ahead of StartLineUp's own check, because FT_GetHalfCourtSpot reads the player and
    // uses up three random draws.
    if (!Usable(p) || Bhv_Find(p->ent.ai, &g_BhvFTHalfCourtDesc))
        return;
    float spot[3], facing[3];
    FT_GetHalfCourtSpot(p, spot, facing);
    StartLineUp(p, &g_BhvFTHalfCourtDesc, spot, facing, 0);
}

void FT_GetHalfCourtSpot(const SimPlayer* player, float* spot, float* direction)
{
    // His rank from the left among the others, by where they stood last frame.
    auto lastX = [](const SimPlayer* q) { return q->ent.body ? q->ent.body->previous.position[0] : 0.0f; };
    const float mine = lastX(player);
    // Counts who stood further toward -x, leaving out the shooter. Two players at the same x get
    // the same rank and are then parted by the random offsets alone.
    int k = 0;
    for (const SimPlayer* q = g_SimPlayerList; q; q = q->nextPlayer)
        if (q != player && q != g_FreeThrowShooter && lastX(q) < mine)
            ++k;
    const float r = ZkRandom_NextFloat(&g_GameRandom);
    // Rank 2 is 2.5 lanes, 423.33 cm, in from the -x sideline, with up to 36.58 cm added or taken
    // away. That jitter is under half a lane, so neighbouring ranks keep their order.
    spot[0] = -kCourtHalfWidth + 0.5f * kHalfCourtLane + float(k) * kHalfCourtLane + (2.0f * r - 1.0f) * kHalfCourtJitter;
    const bool behind = ZkRandom_NextFloat(&g_GameRandom) >= kHalfCourtBehindChance;
    const float depth = ZkRandom_NextFloat(&g_GameRandom);
    spot[1] = 0.0f;
    // With the first draw at 0.23 or more he stands up to 91.44 cm on the -z side of the line,
    // otherwise up to 45.72 cm on the +z side. StartLineUp then turns this by the attack
    // direction.
    spot[2] = behind ? -kHalfCourtBehind * depth : 0.5f * kHalfCourtBehind * depth;
    direction[0] = 0.0f;
    direction[1] = 0.0f;
    direction[2] = 1.0f;
}

uint32_t Bhv_FTLaneUpdate(SimEntity* e, BhvWord* d)
{
    const SpotStep step = HoldSpot(e, d, true);
    if (step == SpotStep::Pop)
        return kBhvPop;
    if (step == SpotStep::Stopped)
        LaneStances(e, d);
    return 0;
}

uint32_t Bhv_FTPerimeterUpdate(SimEntity* e, BhvWord* d) { return HoldSpot(e, d, false) == SpotStep::Pop ? kBhvPop : 0; }

uint32_t Bhv_FTHalfCourtUpdate(SimEntity* e, BhvWord* d) { return HoldSpot(e, d, false) == SpotStep::Pop ? kBhvPop : 0; }

// ---------------------------------------------------------------------------
// The retriever

void Bhv_StartFTRetriever(SimPlayer* p)
{
    if (!Usable(p) || Bhv_Find(p->ent.ai, &g_BhvFTRetrieverDesc))
        return;
    SimEntity* e = &p->ent;
    MoveFlags(e) = 0;
    // Unlike the line-up starters this one does not clear the stack first, so what he was running
    // stays below the retriever's entry.
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvFTRetrieverDesc);
    if (entry == &g_BhvScratchEntry)
        return;
    const float dir = Dir();
    BhvWord* d = entry->data;
    SetPoint(&d[kFTWordRetrieverPoint], 0.0f, 0.0f, kCourtHalfLength * dir);
    SetPoint(&d[kFTWordRetrieverFacing], 0.0f, 0.0f, -dir);
    d[kFTWordRetrieverBall].u = Ptr32<SimBall>(g_SimBall).Raw();
    PlaceOnSpot(e, &d[kFTWordRetrieverPoint], &d[kFTWordRetrieverFacing]);
}

uint32_t Bhv_FTRetrieverUpdate(SimEntity* e, BhvWord* d)
{
    ControlRecord* c = e->control;
    c->inputFlags &= ~(kConInputTurnInPlace | kConInputFacingModeMask);
    if (g_SimGameState != kGameStateFreeThrows)
        return kBhvPop;
    const SimBall* ball = Ptr32<SimBall>::FromRaw(d[kFTWordRetrieverBall].u).Get();
    if (ball && ball->holder == e) {
        c->desiredSpeed = 0.0f;
        // He keeps the ball while the shooter's move is locked, then asks for the pass in each
        // update until he no longer holds it.
        SimPlayer* shooter = g_FreeThrowShooter;
        if (shooter && &shooter->ent != e && !Mvs_IsLocked(shooter->ent.move))
            Bhv_RequestPassFrom(e, &shooter->ent);
        return 0;
    }
    const int32_t state = ball ? ball->state : kBallStateFree;
    if (state == kBallStateFree || state == kBallStateOffRim || state == kBallStateLoose || state == kBallStateDead) {
        Bhv_StartChaseLooseBall(e, kChaseTakeOver);
        return 0;
    }
    float point[3];
    GetPoint(&d[kFTWordRetrieverPoint], point);
    const float dist = Sim_GetDistToPoint(e, point);
    const bool standing = c->desiredSpeed == 0.0f;
    // Turning uses a desired speed of 1, so the next update would take him for walking; the first
    // test keeps him turning. Otherwise the limits are 128 cm standing and 32 cm moving.
    if (Mvs_IsTurningInPlace(e) || (standing && dist <= kRetrieverStand) || (!standing && dist <= kRetrieverMoving)) {
        c->inputFlags |= kConInputTurnInPlace;
        c->desiredHeading = uint32_t(FacingHeading(&d[kFTWordRetrieverFacing]));
        c->desiredSpeed = 1.0f;
        return 0;
    }
    Bhv_SteerArriveFullSpeed(e, point);
    // Only lowers the speed, so a slower arrival chosen by the steering stands.
    const float cap = dist > kSlowZone ? kRetrieverFarSpeed : kRetrieverNearSpeed;
    if (c->desiredSpeed > cap)
        c->desiredSpeed = cap;
    c->inputFlags &= ~kConInputSprint;
    return 0;
}

void Bhv_FTRetrieverEnd(SimEntity* e, BhvWord*)
{
    if (!e || !e->control)
        return;
    e->control->desiredSpeed = 0.0f;
    e->control->inputFlags &= ~kConInputTurnInPlace;
}

int Bhv_IsFTRetriever(const SimEntity* entity)
{
    return entity && entity->ai && Bhv_Find(entity->ai, &g_BhvFTRetrieverDesc) ? 1 : 0;
}

int Bhv_IsDefenderDeep(const SimEntity* entity)
{
    if (!entity || entity->type != kSimEntityPlayer || !g_DefenseTeam)
        return 0;
    const SimPlayer* player = reinterpret_cast<const SimPlayer*>(entity);
    if (player->team != g_DefenseTeam)
        return 0;
    // Drops the sign of z, so a defender near either baseline counts, whichever basket he guards.
    return std::fabs(Bhv_Position(entity)[2]) > kDeepDefender ? 1 : 0;
}
