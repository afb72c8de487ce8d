/*
 * Runs a post player from taking his spot to the finish. Two behaviours, one without and one with
 * the ball, replace each other when he gains or loses it, carrying over the spot and the pass
 * count. The one with the ball watches for a double team and, on staggered frames, chooses between
 * passing out and Finish, which starts a dunk, a turn, a fade-away or a back-down. Their state
 * lies in the entry's data words, while the back-down count and times in the AI record outlive the
 * entry. Both save two shot thresholds at the start, and Bhv_PostUpEnd restores them.
 */
#include "Game/behaviours/PostUp.h"

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/anim/AnimCurve.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BallHandlerActions.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/DriveFinish.h"
#include "Game/behaviours/DriveTheLane.h"
#include "Game/behaviours/OffenseInternal.h"
#include "Game/behaviours/OffenseMovement.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/SpotUp.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/AiMoveQueries.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PostMoves.h"
#include "Game/moves/RimFinish.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/HandlerTactics.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/ShotChance.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"
#include "Game/teamai/UserControlPads.h"

const BehaviorDescriptor g_BhvPostUpDesc = {Bhv_PostUpUpdate, Bhv_PostUpEnd, 0};
const BehaviorDescriptor g_BhvPostUpWithBallDesc = {Bhv_PostUpWithBallUpdate, Bhv_PostUpWithBallEnd, 0};
const BehaviorDescriptor g_BhvPostBackDownDesc = {Bhv_PostBackDownUpdate, Bhv_PostBackDownEnd,
                                                  kBhvFlagPlaySlot | kBhvFlagBusy};
// The turn and the step-out share an update; separate descriptors let StartFadeAway and
// Bhv_StartPostTurn each look for their own entry.
const BehaviorDescriptor g_BhvPostTurnDesc = {Bhv_PostTurnUpdate, nullptr, kBhvFlagPlaySlot};
const BehaviorDescriptor g_BhvPostStepOutDesc = {Bhv_PostTurnUpdate, nullptr, kBhvFlagPlaySlot};

namespace {

constexpr int kSlotShootNow = 6;
constexpr int kSlotCreateShot = 8;

constexpr float kBasketZ = 1272.54f;
constexpr float kBackboardZ = 1310.64f;
// Arrival is gained at the radius and lost 60.96 beyond it, so a player jostled at the edge does
// not flicker between the two.
constexpr float kArriveHysteresis = 60.96f;
constexpr float kWaitForBall = 3.0f;
constexpr float kHandOnAfter = 6.0f;
constexpr float kAskDistance = 365.76f;
constexpr float kTooFarOut = 640.08f;
constexpr float kLaneWidening = 213.36f;
constexpr float kLaneClockLow = 0.5f;
constexpr float kCrossoverRest = 2.0f;
constexpr float kNoDefenderReach = 457.2f;
constexpr float kCloseToSpot = 304.8f;
constexpr float kStillAtSpot = 30.48f;
constexpr float kWindowLength = 15.0f;
constexpr float kBackDownRest = 0.4f;
constexpr float kNoProgressLimit = 4.0f;
constexpr float kSettleAfterCatch = 0.75f;
constexpr float kCoveredNear = 91.44f;
constexpr float kCoveredFar = 243.84f;
constexpr float kDunkRange = 106.68f;
constexpr float kDecideRange = 121.92f;
constexpr float kLatePassRange = 152.4f;
constexpr float kHelperStanceReach = 213.36f;
constexpr float kHelperTurnedReach = 152.4f;
constexpr float kDoubleTeamReach = 182.88f;
constexpr float kFarFromBasket = 335.28f;
constexpr float kBackDownLeash = 548.64f;
constexpr float kDriveOffSpot = 152.4f;
constexpr float kMinScore = 0.1f;
// Angles are 16-bit with 0x10000 as a full turn, so these four limits are about 50, 95, 20 and 10
// degrees.
constexpr int32_t kHelperTurnedAway = 0x238e;
constexpr int32_t kFacingBasketLimit = 0x438f;
constexpr int32_t kTurnSideAngle = 0xe38;
constexpr int32_t kBackDownSideAngle = 0x71c;

constexpr uint64_t kStatePostStance = kStateBit21;
constexpr uint32_t kAnimCatchOrShot = 0xF000u | (1u << 29);
constexpr uint32_t kAnimBit10 = 1u << 10;

// Curves: (x, y) pairs.
constexpr float kInsistStarter[][2] = {{0, 0.7f}, {75, 0.7f}, {80, 0.8f}, {85, 0.8f}, {90, 0.8f}, {94, 0.9f}, {100, 0.9f}};
constexpr float kInsistConference[][2] = {{0, 0.6f}, {75, 0.6f}, {80, 0.7f}, {85, 0.7f}, {90, 0.7f}, {94, 0.8f}, {100, 0.8f}};
constexpr float kInsistAmerican[][2] = {{0, 0.1f}, {75, 0.2f}, {80, 0.3f}, {85, 0.4f}, {90, 0.5f}, {94, 0.6f}, {100, 0.7f}};
constexpr float kTargetOffset[][2] = {{-15, 0}, {-5, 0.1f}, {0, 0.35f}, {5, 0.4f}, {10, 0.5f}, {20, 0.6f}};
// Read at the low-post rating minus the defender's low-post defense, so an even match gives 0.4.
constexpr float kBackDownChance[][2] = {{-20, 0.05f}, {-10, 0.2f}, {-5, 0.3f}, {0, 0.4f},
                                        {5, 0.45f},   {10, 0.55f}, {15, 0.6f}, {20, 0.65f}};
// Maps the average of the medium and three-point ratings to the distance he shoots from; an
// average of 40 reaches 274.32.
constexpr float kShootingRange[][2] = {{0, 91.44f},   {10, 121.92f}, {20, 152.4f},  {25, 182.88f}, {30, 213.36f},
                                       {35, 243.84f}, {40, 274.32f}, {45, 304.8f}, {50, 335.28f}};
// Read at his own shot chance: the better the shot, the less he passes, and from 0.6 upward not at
// all.
constexpr float kPassOutChance[][2] = {{0, 0.99f},   {0.1f, 0.7f},  {0.2f, 0.6f}, {0.3f, 0.55f}, {0.4f, 0.5f},
                                       {0.45f, 0.3f}, {0.55f, 0.1f}, {0.6f, 0},    {0.8f, 0}};
constexpr float kAttackAfterKickOut[][2] = {{0.1f, 0},     {0.15f, 0.05f}, {0.2f, 0.15f}, {0.25f, 0.25f},
                                            {0.3f, 0.4f},  {0.35f, 0.45f}, {0.45f, 0.5f}, {0.5f, 0.6f}};
constexpr float kAttackAfterDouble[][2] = {{0.1f, 0},    {0.15f, 0.05f}, {0.2f, 0.25f}, {0.25f, 0.35f},
                                           {0.3f, 0.6f}, {0.35f, 0.7f},  {0.45f, 0.8f}, {0.5f, 0.9f}};
constexpr float kGiveUpPost[][2] = {{-20, 0.9f}, {-10, 0.6f}, {-5, 0.4f}, {0, 0.3f}, {5, 0.2f}, {10, 0.2f}, {20, 0}};

template <int N>
float Curve(const float (&points)[N][2], float x)
{
    // Inputs outside the table take the value at its nearer end, so callers need not limit ratings
    // or differences first.
    return Anim_EvalCurveClamped(&points[0][0], N, x);
}

float Random() { return ZkRandom_NextFloat(&g_GameRandom); }
float Now() { return g_SimTime; }
int32_t Skill() { return g_GameSettings.SkillLevel; }

// A missing entity rates 0, which lets the formulas below run without a defender.
int32_t Rating(const SimEntity* e, int32_t rating) { return e ? Tac_GetRating(Off_Player(e), rating) : 0; }

bool InPlay() { return g_SimGameState == kGameStateLive; }

void ReadPoint(const BhvWord* data, int at, float* out)
{
    for (int k = 0; k < 3; ++k)
        out[k] = data[at + k].f;
}

void WritePoint(BhvWord* data, int at, const float* p)
{
    for (int k = 0; k < 3; ++k)
        data[at + k].f = p[k];
}

// The spot record {x, y, z, radius} the starters take back from the data.
void SpotRecord(const BhvWord* data, float* out)
{
    // The output needs room for four floats, the point and then the radius.
    ReadPoint(data, kPostSpot, out);
    out[3] = data[kPostRadius].f;
}

// Measures to the target and not to the spot. Without the ball they are the same point; with it
// the target lies by the basket.
float DistToTarget(const SimEntity* e, const BhvWord* data)
{
    float t[3];
    ReadPoint(data, kPostTarget, t);
    return Bhv_FloorDistance(Bhv_Position(e), t);
}

// The bearing to the basket (turned for the other end) and the distance in
// front of the backboard plane: what the side choices read.
void PostGeometry(const SimEntity* e, int32_t* angle, float* front)
{
    // With direction -1 the bearing is turned by 0x8000 and the z axis mirrored, so both ends give
    // the same picture. A player at z -1000 attacking that way is 1310.64 - 1000 = 310.64 in front
    // of the board.
    const float dir = Off_Direction(e);
    const int32_t bearing = Sim_GetAngleToOffenseBasket(e);
    *angle = Bhv_AngleDiff(bearing + (dir < 1.0f ? 0x8000 : 0), 0);
    *front = dir * (dir * kBackboardZ - Bhv_Position(e)[2]);
}

// Faces the basket he attacks with the posting-up locomotion.
void FaceBasket(SimEntity* e, float speed)
{
    ControlRecord* c = e->control;
    if (!c)
        return;
    c->desiredHeading = uint32_t(Phy_GetAngleToAttackedBasket(e)) & 0xFFFFu;
    c->desiredSpeed = speed;
    Con_SetStanceStyle(c);
}

void SetSpeed(SimEntity* e, float speed)
{
    if (e->control)
        e->control->desiredSpeed = speed;
}

void ClearInput(SimEntity* e, uint32_t bits)
{
    if (e->control)
        e->control->inputFlags &= ~bits;
}

// The lane clock of his slot: running, and the time it shows.
bool LaneClockRunning(const SimPlayer* p, float* left)
{
    *left = 0.0f;
    // The slot indexes g_RefClocks, so it is checked against the array size first; a player
    // without a valid slot has no lane clock.
    if (!p || p->slot < 1 || p->slot >= kRefClockCount)
        return false;
    const AnimTimer& lane = g_RefClocks[p->slot];
    *left = lane.time;
    return !(lane.flags & (kAnimTimerPaused | kAnimTimerAncestorPaused));
}

// True in the last half second of a running lane clock, provided the three-second rule is switched
// on.
bool LaneRuleBites(const SimPlayer* p)
{
    float left = 0.0f;
    return g_GameSettings.Rule3SecInKey && LaneClockRunning(p, &left) && left < kLaneClockLow;
}

// The old values go into the data words and both thresholds drop to -1 for the post-up. A player
// without heuristics saves -1.
void SaveThresholds(SimPlayer* p, BhvWord* data)
{
    HurRecord* h = p->heuristics;
    data[kPostSavedShootNow].f = h ? h->thresholds[kSlotShootNow] : -1.0f;
    data[kPostSavedCreate].f = h ? h->thresholds[kSlotCreateShot] : -1.0f;
    Hur_SetThreshold(h, kSlotShootNow, -1.0f);
    Hur_SetThreshold(h, kSlotCreateShot, -1.0f);
}

// The common start of both post-ups: the data both fill alike.
BhvWord* PushPostUp(SimEntity* e, const BehaviorDescriptor* desc, int32_t passCount, const float* spot)
{
    // On a failed push nothing has been saved or changed in the thresholds yet, so the starters
    // can simply return.
    BehaviorStackEntry* entry = Bhv_Push(e, desc);
    if (entry == &g_BhvScratchEntry)
        return nullptr;
    BhvWord* data = entry->data;
    for (int k = 0; k < kBhvDataWords; ++k)
        data[k].u = 0;
    WritePoint(data, kPostSpot, spot);
    WritePoint(data, kPostTarget, spot);
    data[kPostRadius].f = spot[3];
    data[kPostPassCount].i = passCount;
    // Minus infinity marks the double-team timer as not running; the update compares with exactly
    // this value.
    data[kPostPassTimer].f = -kOffInfinity;
    data[kPostCoveredDistance].f = kCoveredNear;
    return data;
}

void Mark(SimEntity* e, uint64_t bit, bool on)
{
    if (!e->move)
        return;
    if (on)
        e->move->stateFlags |= bit;
    else
        e->move->stateFlags &= ~bit;
}

// The nearest defender guarding him is close enough to pass to the
// candidate? The cached candidate is dropped when he is covered.
void RefreshCandidate(SimPlayer* p, BhvWord* data)
{
    // A candidate needs a score above 0.1 and no defender inside the covered distance. With the
    // usual 91.44, a defender 80 away from him rules him out. The result is cached for the frames
    // between two refreshes.
    float score = 0.0f;
    SimPlayer* c = Tac_FindPostPassTarget(p, &score);
    if (c && score > kMinScore) {
        SimPlayer *n = nullptr, *s = nullptr;
        Tac_FindNearestDefenders(c, &n, &s);
        if (n && Sim_GetDistToEntity(&n->ent, &c->ent) < data[kPostCoveredDistance].f)
            c = nullptr;
    } else {
        c = nullptr;
    }
    data[kPostCandidate].e = c ? &c->ent : nullptr;
    data[kPostCandidateScore].f = c ? score : 0.0f;
}

SimPlayer* Candidate(const BhvWord* data) { return Off_Player(data[kPostCandidate].e.Get()); }

// The pass out of the post with the receiver's follow-up: 1 when it started.
int PassOut(SimPlayer* p, BhvWord* data, const float (&attackCurve)[8][2], bool mayGiveUp)
{
    SimEntity* e = &p->ent;
    SimPlayer* c = Candidate(data);
    if (!c)
        return 0;
    Bhv_StopPlayer(e);
    // Nothing is counted or drawn when the pass does not start, so the caller can still choose
    // something else.
    if (!Bhv_StartPassTo(e, &c->ent))
        return 0;
    // From the second pass on he may give up his role, provided a post defender is found. With
    // equal low-post ratings the chance is 0.3.
    const int32_t count = ++data[kPostPassCount].i;
    if (mayGiveUp && count >= 2)
        if (SimEntity* pd = Mvs_IsPostMoveBusy(e))
            if (Random() < Curve(kGiveUpPost, float(Rating(e, kRstLowPost) - Rating(pd, kRstLowPostDef))))
                Ply_FinishPlayerRole(p, 0);
    // The receiver's own shot chance decides whether he attacks at once; the caller picks the
    // curve, which is steeper after a double team.
    if (Random() < Curve(attackCurve, Hur_EvalShotChance(c, 0, 0, nullptr)))
        Bhv_StartDriveFinishForReceiver(&c->ent, 0);
    return 1;
}

uint32_t HandToBallHandler(SimEntity* e) { return Bhv_StartBallHandlerAiAction(e, 1) ? kBhvRunAgain : 0; }

// The late pass out of a double team.
uint32_t LatePass(SimPlayer* p, BhvWord* data, bool doubled, bool postPlay, float helperDist)
{
    // Without a double team and an open mate the player just keeps working. Otherwise he passes if
    // the play wants it, the helper is within 152.4 or he should not shoot, and else hands over to
    // the ball-handler action.
    if (!doubled || !Candidate(data))
        return 0;
    if (postPlay || helperDist < kLatePassRange || !Tac_ShouldShoot(p))
        return PassOut(p, data, kAttackAfterDouble, true) ? kBhvRunAgain : 0;
    return HandToBallHandler(&p->ent);
}

void StartFadeAway(SimEntity* e)
{
    // An entry already on the stack is reused. The heading away from the basket and the full speed
    // are set first, so they are in place when the jump shot starts.
    if (!Bhv_Find(e->ai, &g_BhvPostStepOutDesc))
        Bhv_Push(e, &g_BhvPostStepOutDesc);
    if (ControlRecord* c = e->control) {
        c->desiredHeading = uint32_t(Phy_GetAngleToAttackedBasket(e) + 0x8000) & 0xFFFFu;
        c->desiredSpeed = 1.0f;
        c->inputFlags &= ~uint32_t(kConInputSprint | kConInputTurnInPlace);
    }
    Mvs_StartJumpShot(e);
}

// The finish of the decision: dunk, turnaround, fade-away or back-down.
uint32_t Finish(SimPlayer* p, bool doubled, bool postMoveA)
{
    // All ratings, distances and chances are worked out before the post-up is popped; what follows
    // uses these locals and no data words.
    SimEntity* e = &p->ent;
    SimEntity* pd = Mvs_IsPostMoveBusy(e);
    // The defender's ratings count only while the two are in post contact; otherwise both are 0.
    const bool blocked = pd && e->collision && (e->collision->flags & kColFlagPostContact);
    const int32_t block = blocked ? Rating(pd, kRstBlock) : 0;
    const int32_t lpd = blocked ? Rating(pd, kRstLowPostDef) : 0;
    // At most a tenth: a block rating of 99 gives 0.1 and one of 50 about 0.05.
    const float blockChance = float(block) * 0.1f / 99.0f;
    const int32_t lowPost = Rating(e, kRstLowPost);
    float backDown = 0.0f;
    // Below a low-post rating of 60 he does not back down from close in. A rating of 80 against 75
    // reads 0.45 from the curve, halved to 0.225 when he is doubled.
    if (lowPost >= 60) {
        backDown = Curve(kBackDownChance, float(lowPost - lpd));
        if (doubled)
            backDown *= 0.5f;
    }
    const float average = float(Rating(e, kRstShotMedium) + Rating(e, kRstThree)) / 2.0f;
    const float range = Curve(kShootingRange, average);
    const float dt = Phy_GetDistToAttackedBasket(e);
    // He is denied the shot when he is both out of range and averages below 50. An average of 40
    // at distance 300 fails, since his range is 274.32, while an average of 50 may shoot from
    // anywhere.
    const bool canShoot = !(dt >= range && average < 50.0f);
    // Farther than 335.28 this replaces the value above, including a zero for a low rating and the
    // halving for a double team. A difference of 5 is read at 10, giving 0.55, and is capped at
    // 0.5.
    if (dt > kFarFromBasket)
        backDown = std::fmin(0.5f, Curve(kBackDownChance, 2.0f * float(lowPost - lpd)));
    // The draw for a back-down stops after two in the current window; Bhv_PostUpBallAttached
    // resets the count.
    const bool moveA = postMoveA && e->ai->backDownCount <= 1;

    Bhv_Pop(e);
    if (Mvs_CanDunk(e)) {
        Mvs_StartDunkAttempt(e);
        return 0;
    }
    // The threat of a block makes him favour the fade-away: three in four when in range, against
    // one in four in the ordinary finish below.
    if (canShoot && Random() < blockChance) {
        Mvs_UnlockPostMove(e);
        if (dt < range && Random() < 0.75f)
            StartFadeAway(e);
        else
            Bhv_StartPostTurn(e);
        return kBhvRunAgain;
    }
    // A player who may not shoot backs down whatever the draw and the count say.
    if ((moveA && Random() < backDown) || !canShoot)
        return Bhv_StartPostBackDown(e) ? kBhvRunAgain : 0;
    if (dt < range && Random() < 0.25f)
        StartFadeAway(e);
    else
        Bhv_StartPostTurn(e);
    Mvs_UnlockPostMove(e);
    return kBhvRunAgain;
}

// The helping opponent counts when he is set in his stance near by, or
// closer still and turned away from the post player.
float HelperDistance(SimPlayer* p, SimPlayer* nearest)
{
    // Returns infinity when no helper counts, so the caller's tests for a near helper simply fail.
    // A helper set in his stance 200 away counts, but at 182.88 or more he does not yet make a
    // double team.
    SimPlayer* h = Tac_FindNearestOpponent(p, nearest);
    if (!h)
        return kOffInfinity;
    const float dist = Sim_GetDistToEntity(&h->ent, &p->ent);
    const bool set = dist < kHelperStanceReach && Mvs_TestAnimStateBit0(&h->ent);
    const bool turned =
        dist < kHelperTurnedReach && Bhv_AbsAngleDiff(Anim_GetFacing(&h->ent), Anim_GetFacing(&p->ent)) > kHelperTurnedAway;
    return set || turned ? dist : kOffInfinity;
}

// How long a double team must last before the player reacts; the higher the skill level, the
// sooner he passes out of it.
float DoubleTeamWait()
{
    switch (Skill()) {
    case 0:
        return 0.8f;
    case 2:
        return 0.1f;
    default:
        return 0.25f;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Draws

int Bhv_DrawPostInsist(SimPlayer* player)
{
    // Insisting means that he does not take the planned pass out when he decides. On the middle
    // skill level a rating of 90 gives 0.7.
    const float lowPost = float(Rating(&player->ent, kRstLowPost));
    float p;
    switch (Skill()) {
    case 0:
        p = Curve(kInsistStarter, lowPost);
        break;
    case 2:
        p = Curve(kInsistAmerican, lowPost);
        break;
    default:
        p = Curve(kInsistConference, lowPost);
        break;
    }
    return Random() < p ? 1 : 0;
}

// Returns 0 or 2 for the two sides and 1 for straight on. Within 213.36 of the board plane and
// more than about 20 degrees off, the sign of the bearing picks the side, apart from a one-in-four
// chance of going straight. Elsewhere the choice is random.
int Bhv_ChoosePostTurnSide(SimPlayer* player, int allowStraight)
{
    int32_t a;
    float b;
    PostGeometry(&player->ent, &a, &b);
    if (b < 213.36f && std::abs(a) > kTurnSideAngle) {
        if (allowStraight && Random() < 0.25f)
            return 1;
        return a > 0 ? 2 : 0;
    }
    const float r = Random();
    if (!allowStraight)
        return r <= 0.5f ? 0 : 2;
    return r <= 0.333f ? 0 : r < 0.666f ? 2 : 1;
}

// Like the turn side but with no straight choice, and the bearing decides from farther out and at
// a smaller angle, about 10 degrees.
int Bhv_ChoosePostBackDownSide(SimPlayer* player)
{
    int32_t a;
    float b;
    PostGeometry(&player->ent, &a, &b);
    if (b < kFarFromBasket && std::abs(a) > kBackDownSideAngle)
        return a < 0 ? 0 : 2;
    return Random() < 0.5f ? 2 : 0;
}

// A reverse is possible just where Bhv_ChoosePostBackDownSide picks its side at random; a side
// given by the bearing is kept. Then the chance is 0.75 from a rating of 80 and 0.4 below it.
int Bhv_DrawPostReverse(SimPlayer* player)
{
    int32_t a;
    float b;
    PostGeometry(&player->ent, &a, &b);
    float p = 0.0f;
    if (!(b < kFarFromBasket && std::abs(a) > kBackDownSideAngle))
        p = Rating(&player->ent, kRstLowPost) >= 80 ? 0.75f : 0.4f;
    return Random() < p ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Queries

int Bhv_IsPostingUp(const AiRecord* ai)
{
    return ai && (Bhv_Find(ai, &g_BhvPostUpDesc) || Bhv_Find(ai, &g_BhvPostUpWithBallDesc)) ? 1 : 0;
}

int Bhv_IsInPostMove(const SimEntity* entity)
{
    const AiRecord* ai = entity ? entity->ai : nullptr;
    return ai && (Bhv_Find(ai, &g_BhvPostBackDownDesc) || Bhv_Find(ai, &g_BhvPostTurnDesc) ||
                  Bhv_Find(ai, &g_BhvPostStepOutDesc))
               ? 1
               : 0;
}

// The entry with the ball is looked up first. A stored time of 0 means that he has not had the
// ball, and gives -1 just as a missing entry does.
float Bhv_GetPostBallTime(const SimEntity* entity)
{
    const AiRecord* ai = entity ? entity->ai : nullptr;
    if (!ai)
        return -1.0f;
    const BehaviorStackEntry* entry = Bhv_Find(ai, &g_BhvPostUpWithBallDesc);
    if (!entry)
        entry = Bhv_Find(ai, &g_BhvPostUpDesc);
    if (!entry || entry->data[kPostBallTime].f == 0.0f)
        return -1.0f;
    return Now() - entry->data[kPostBallTime].f;
}

// The order of the tests matters: a third pass hands the script on before anything else is looked
// at, and a shot under way does so before the holder and the deadline are considered.
int Bhv_CheckPostUpContinue(SimPlayer* player, int32_t passCount, int32_t arrived, float deadline)
{
    if (passCount > 2)
        return kPostHandScriptOn;
    if (!InPlay())
        return kPostFinishRole;
    SimEntity* e = &player->ent;
    if (e->ai && (Bhv_IsReceivingPass(e->ai) || Bhv_IsPassing(e->ai)))
        return kPostFinishRole;
    const SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if ((g_SimBall && g_SimBall->state == kBallStateShot) ||
        (holder && holder->anim && (holder->anim->properties & kAnimCatchOrShot)))
        return kPostHandScriptOn;
    // For the holder the deadline does not count. On his way in he may be at any distance, but
    // once arrived he loses the role if he is more than 640.08 from the basket.
    if (holder == e) {
        if (!arrived)
            return kPostContinue;
        return Sim_GetDistToOffenseBasket(e) > kTooFarOut ? kPostFinishRole : kPostContinue;
    }
    return Now() > deadline ? kPostFinishRole : kPostContinue;
}

// ---------------------------------------------------------------------------
// Starters

int Bhv_StartPostUpWithBall(SimEntity* e, int32_t passCount, const float* spot)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->ai || !spot)
        return 0;
    Bhv_StopPlayer(e);
    // A player whose dribble is dead cannot work in the post, so he is refused before anything is
    // pushed.
    if (Off_DribbleDead(e))
        return 0;
    BhvWord* data = PushPostUp(e, &g_BhvPostUpWithBallDesc, passCount, spot);
    if (!data)
        return 0;
    data[kPostInsist].i = Bhv_DrawPostInsist(p);
    // Above a rating of 85, three in ten post-ups use the wide covered distance, which rules out
    // more mates as pass targets.
    if (Rating(e, kRstLowPost) > 85 && Random() < 0.3f)
        data[kPostCoveredDistance].f = kCoveredFar;
    float score = 0.0f;
    SimPlayer* c = Tac_FindPostPassTarget(p, &score);
    data[kPostCandidate].e = c ? &c->ent : nullptr;
    data[kPostCandidateScore].f = score;

    // The attacked basket moved toward the spot by the offset curve.
    const float basket[3] = {0.0f, 0.0f, Off_Direction(e) * kBasketZ};
    // This replaces the spot as target. The offset is at most 0.6, so the point stays practically
    // at the basket: with direction 1, a spot at (0, 0, 1000) and offset 0.6 it is z 1271.94. A
    // spot exactly at the basket has length 0 and skips the division.
    const float dx = spot[0] - basket[0], dz = spot[2] - basket[2];
    const float length = std::sqrt(dx * dx + dz * dz);
    const float offset = Curve(kTargetOffset, float(Rating(e, kRstLowPost)));
    const float target[3] = {basket[0] + (length > 0.0f ? dx / length * offset : 0.0f), 0.0f,
                             basket[2] + (length > 0.0f ? dz / length * offset : 0.0f)};
    WritePoint(data, kPostTarget, target);
    // This has to come before Bhv_PostUpBallAttached, which puts the create-shot threshold back
    // from the word saved here.
    SaveThresholds(p, data);

    if (Bhv_HoldsBall(e)) {
        data[kPostDeadline].f = Now() + 0.15f + Random() * 0.25f;
        Bhv_PostUpBallAttached(e, data);
    } else {
        data[kPostDeadline].f = Now() + kWaitForBall;
        data[kPostBallTime].f = 0.0f;
        // He takes the stance and asks for the ball only when near the basket.
        if (Sim_GetDistToOffenseBasket(e) < kAskDistance) {
            Mark(e, kStatePostStance, true);
            EvtLog_RecordPlayerAskForBall(p);
        }
    }
    EvtLog_RecordPlayerStartBehavior(p, 1);
    return 1;
}

void Bhv_StartPostUp(SimEntity* e, int32_t passCount, const float* spot)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->ai || !spot)
        return;
    Bhv_StopPlayer(e);
    BhvWord* data = PushPostUp(e, &g_BhvPostUpDesc, passCount, spot);
    if (!data)
        return;
    // After these 6 seconds the update lets the script go on, but the post-up itself stays.
    data[kPostLimitTime].f = Now() + kHandOnAfter;
    data[kPostInsist].i = Bhv_DrawPostInsist(p);
    data[kPostDeadline].f = Now() + kWaitForBall;
    SaveThresholds(p, data);
    if (Sim_GetDistToOffenseBasket(e) < kAskDistance)
        Mark(e, kStatePostStance, true);
}

// The mode is handed on as the pass count, so a value above 2 makes the first check give the
// script back.
void Bhv_StartPostUpAtSpot(SimPlayer* player, int32_t mode, const float* spot, float)
{
    if (player)
        Bhv_StartPostUpWithBall(&player->ent, mode, spot);
}

void Bhv_PostUpBallAttached(SimEntity* e, BhvWord* data)
{
    data[kPostBallTime].f = Now();
    data[kPostAttachTime].f = Now();
    data[kPostPassTimer].f = -kOffInfinity;
    data[kPostLimitTime].f = 0.0f;
    if (AiRecord* ai = e->ai) {
        // Back-downs are counted per window of 15 seconds, so losing and regaining the ball soon
        // after does not reset the count that Finish reads.
        if (Now() - ai->postUpWindowStart >= kWindowLength) {
            ai->backDownCount = 0;
            ai->postUpWindowStart = Now();
        }
    }
    Mark(e, kStatePostStance, false);
    Mvs_SetDribbleLive(e, "Bhv_PostUpBallAttached", 0);
    // The create-shot threshold returns with the ball, while the shoot-now threshold stays at -1
    // until the post-up ends.
    if (SimPlayer* p = Off_Player(e))
        Hur_SetThreshold(p->heuristics, kSlotCreateShot, data[kPostSavedCreate].f);
}

int Bhv_StartPostBackDown(SimEntity* e)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->ai || Bhv_Find(e->ai, &g_BhvPostBackDownDesc))
        return 0;
    const int side = Bhv_ChoosePostBackDownSide(p);
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvPostBackDownDesc);
    if (entry == &g_BhvScratchEntry)
        return 0;
    BhvWord* data = entry->data;
    // He pushes at right angles to the basket direction, a quarter turn to the chosen side. With
    // the basket at 0x1000, side 0 gives -0x3000, which the mask turns into 0xD000.
    int32_t heading = Phy_GetAngleToAttackedBasket(e);
    heading += side == 0 ? -0x4000 : side == 2 ? 0x4000 : 0;
    data[kBackDownPushHeading].u = uint32_t(heading) & 0xFFFFu;
    // The update measures the leash of 548.64 from this point.
    WritePoint(data, kBackDownStart, Bhv_Position(e));
    data[kBackDownLeaving].i = 0;
    SimEntity* pd = Mvs_IsPostMoveBusy(e);
    // The better he is against his defender, the more he drives and the less he passes. A 70
    // against an 80 is -10, so 0.333 for the drive and 0.4 for the pass. Both are drawn once here,
    // so the plan does not change from frame to frame.
    const int32_t diff = Rating(e, kRstLowPost) - (pd ? Rating(pd, kRstLowPostDef) : 0);
    const float drive = diff > 5 ? 0.5f : diff >= -15 ? 0.333f : 0.125f;
    const float pass = diff > 5 ? 0.25f : diff >= -15 ? 0.4f : 0.65f;
    data[kBackDownMayDrive].i = Random() < drive ? 1 : 0;
    data[kBackDownMayPass].i = Random() < pass ? 1 : 0;
    data[kBackDownMayReverse].i = Bhv_DrawPostReverse(p);
    if (ControlRecord* c = e->control) {
        c->desiredHeading = data[kBackDownPushHeading].u;
        c->desiredSpeed = 1.0f;
    }
    ++e->ai->backDownCount;
    return 1;
}

int Bhv_StartPostTurn(SimEntity* e)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->ai || Bhv_Find(e->ai, &g_BhvPostTurnDesc))
        return 0;
    if (Bhv_Push(e, &g_BhvPostTurnDesc) == &g_BhvScratchEntry)
        return 0;
    const int side = Bhv_ChoosePostTurnSide(p, 1);
    int32_t heading = Phy_GetAngleToAttackedBasket(e);
    // Adding 0xc000 is the same as turning back a quarter once the heading is masked to 16 bits.
    heading += side == 0 ? 0xc000 : side == 2 ? 0x4000 : 0;
    const float speed = Random() < 0.7f ? 1.0f : 0.5f;
    if (ControlRecord* c = e->control) {
        c->desiredHeading = uint32_t(heading) & 0xFFFFu;
        c->desiredSpeed = speed;
    }
    Mvs_StartJumpShot(e);
    return 1;
}

// ---------------------------------------------------------------------------
// Post-up without the ball

uint32_t Bhv_PostUpUpdate(SimEntity* e, BhvWord* data)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->ai || !e->control)
        return kBhvPop;
    Bhv_StopPlayer(e);
    // The deadline keeps moving ahead until he arrives, so his waiting time starts at the spot and
    // not on the way there.
    if (!data[kPostArrived].i)
        data[kPostDeadline].f = Now() + kWaitForBall;
    if (Now() > data[kPostLimitTime].f)
        Ply_ContinueScript(p);
    const int32_t ballState = g_SimBall ? g_SimBall->state : kBallStateDead;
    // With the ball loose, rolling or dead there is nothing to wait for: the script goes on and
    // the entry is popped here.
    if (ballState == kBallStateLoose || ballState == kBallStateRolling || ballState == kBallStateDead) {
        Ply_ContinueScript(p);
        Bhv_Pop(e);
        return kBhvRunAgain;
    }
    // Defenders are counted on the highest skill level alone; the fixed 1 keeps the unguarded
    // branch below closed on the others.
    const int guarded = Skill() == 2 ? Tac_CountGuardingDefenders(p) : 1;
    // The post-up stays on the stack while he leaves the lane, so he can come back to it.
    if (LaneRuleBites(p)) {
        Bhv_EnsureLeaveLane(e);
        return kBhvRunAgain;
    }
    switch (Bhv_CheckPostUpContinue(p, data[kPostPassCount].i, data[kPostArrived].i, Now() + 1.0f)) {
    case kPostHandScriptOn:
        Ply_ContinueScript(p);
        return kBhvPop;
    case kPostFinishRole:
        Ply_FinishPlayerRole(p, 0);
        return kBhvPop;
    default:
        break;
    }
    const float dist = DistToTarget(e, data);
    const float radius = data[kPostRadius].f;
    // With a radius of 100 he arrives at 100 and is called away again at 160.96; between the two
    // the last state holds.
    if (dist <= radius)
        data[kPostArrived].i = 1;
    else if (dist >= radius + kArriveHysteresis)
        data[kPostArrived].i = 0;

    if (Bhv_HoldsBall(e)) {
        // Spot and count are copied out first, because the pop gives up the entry that holds them.
        // The old post-up must end before the new one starts, or the new one would save the
        // lowered thresholds as the originals.
        float spot[4];
        SpotRecord(data, spot);
        const int32_t count = data[kPostPassCount].i;
        Bhv_Pop(e);
        Bhv_StartPostUpWithBall(e, count, spot);
        return kBhvRunAgain;
    }
    // For 2 seconds after a crossover his heading is left alone.
    const bool rested = Now() - e->ai->lastCrossoverTime >= kCrossoverRest;
    const bool arrived = data[kPostArrived].i != 0;
    if (rested)
        FaceBasket(e, arrived ? 0.0f : 1.0f);
    if (Mvs_IsLocked(e->move))
        return 0;
    // Left unguarded within 457.2 of his target, he goes toward the basket and stops 60.96 from
    // it.
    if (Skill() == 2 && guarded == 0 && dist < kNoDefenderReach) {
        FaceBasket(e, Phy_GetDistToAttackedBasket(e) < kArriveHysteresis ? 0.0f : 1.0f);
        return 0;
    }
    // Once inside the widened lane he is close enough and no longer walks to the target.
    if (!arrived && !Court_IsInLane(p, kLaneWidening)) {
        float target[3];
        ReadPoint(data, kPostTarget, target);
        Bhv_MoveToPoint(e, target, 0, 1.0f);
    }
    // Asking for the next frame keeps him responsive while he waits for the ball.
    if (Now() < data[kPostDeadline].f)
        e->ai->flags |= kAiFlagRunNextFrame;
    if (!rested || dist >= kCloseToSpot)
        return 0;
    e->ai->flags |= kAiFlagRunNextFrame;
    FaceBasket(e, arrived || dist < kStillAtSpot ? 0.0f : 1.0f);
    return 0;
}

// ---------------------------------------------------------------------------
// Post-up with the ball

uint32_t Bhv_PostUpWithBallUpdate(SimEntity* e, BhvWord* data)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->ai || !e->control || !e->move)
        return kBhvPop;
    const float d = Sim_GetDistToOffenseBasket(e);
    Bhv_StopPlayer(e);
    // The mirror of the handover in Bhv_PostUpUpdate: the spot and the pass count survive the loss
    // of the ball, all else starts anew.
    if (!Bhv_HoldsBall(e)) {
        float spot[4];
        SpotRecord(data, spot);
        const int32_t count = data[kPostPassCount].i;
        Bhv_Pop(e);
        Bhv_StartPostUp(e, count, spot);
        return kBhvRunAgain;
    }
    // A shot or a pass already under way is left to finish; the entry waits without steering.
    if ((e->move->stateFlags & kStateShotLock) || (e->anim && (e->anim->properties & kAnimBit10)))
        return 0;
    bool postPlay = Tac_PlayCallHasFlags(p->team, 2) != 0;
    // When the play asks for the pass, his own insistence is dropped, since it would block the
    // pass out below.
    if (postPlay)
        data[kPostInsist].i = 0;
    if (Mvs_IsPostUpBackDown(e))
        return Bhv_StartPostBackDown(e) ? kBhvRunAgain : 0;

    // The candidate search and the decision run on staggered frames; the frames between use the
    // cached candidate.
    const bool think = Off_StaggerDue(e, 3, 3);
    if (think)
        RefreshCandidate(p, data);
    if (!data[kPostArrived].i) {
        data[kPostArrived].i = DistToTarget(e, data) <= data[kPostRadius].f ? 1 : 0;
        data[kPostDeadline].f = Now() + kWaitForBall;
    }
    const int guarded = Tac_CountGuardingDefenders(p);
    // With nobody guarding him he goes straight to the rim, before any of the post logic.
    if (guarded == 0) {
        Bhv_StartRimAttack(e);
        return 0;
    }
    if (!postPlay && Rating(e, kRstDunk) >= 80 && guarded < 2 && d < kDunkRange && Mvs_CanDunk(e)) {
        Bhv_StartRimAttack(e);
        return 0;
    }
    const int cont = Bhv_CheckPostUpContinue(p, data[kPostPassCount].i, data[kPostArrived].i, data[kPostDeadline].f);

    // The double-team watch.
    SimPlayer *nearest = nullptr, *second = nullptr;
    const int n = Tac_FindNearestDefenders(p, &nearest, &second);
    const float dh = HelperDistance(p, nearest);
    bool doubled = false;
    float& passTimer = data[kPostPassTimer].f;
    // The first frame with two defenders or a near helper starts the timer, and he counts as
    // doubled once it has run out. On the highest level, a timer started at 30.0 makes him doubled
    // from 30.1. When the pressure goes, the timer is reset.
    if (n >= 2 || dh < kDoubleTeamReach) {
        if (passTimer == -kOffInfinity)
            passTimer = Now() + DoubleTeamWait();
        else if (Now() >= passTimer)
            doubled = true;
    } else {
        passTimer = -kOffInfinity;
    }

    e->move->hold.word = 0;
    ControlRecord* c = e->control;
    // For 0.4 seconds after a back-down the stance is not set again.
    if (Now() - e->ai->lastBackDownEnd >= kBackDownRest) {
        Con_SetStanceStyle(c);
        e->move->stateFlags |= kStateProtectedDribble;
        e->ai->flags &= ~kAiFlagAutoControl;
        c->inputFlags &= ~uint32_t(kConInputHoldingBall);
    }
    c->desiredSpeed = 1.0f;
    c->desiredHeading = uint32_t(Phy_GetAngleToAttackedBasket(e)) & 0xFFFFu;

    if (think) {
        const bool postMoveA = Mvs_IsPostMoveA(e) != 0;
        const float shot = Hur_EvalShotChance(p, 0, 0, nullptr);
        // A decision is forced close to the basket, in the last second to shoot and in post move
        // A. A strong post player decides whenever he may continue, and a doubled one when his
        // shot is good or he insists.
        const bool decide = (cont == kPostContinue && Rating(e, kRstLowPost) >= 90) ||
                            (doubled && (shot >= 0.6f || data[kPostInsist].i)) || postMoveA || d <= kDecideRange ||
                            Tac_GetTimeToShoot() <= 1.0f;
        if (decide) {
            const bool byPlay = Tac_PlayCallHasFlags(p->team, 1) != 0;
            const int32_t steps = Mvs_GetPostMoveStep(e);
            // He normally works two steps before finishing, or one if the play calls for it. One
            // draw in five swaps the two numbers, so the timing varies.
            int32_t minSteps = byPlay ? 1 : 2;
            if ((ZkRandom_Next(&g_GameRandom) & 0xFFFFFFFFull) % 5 == 0)
                minSteps = byPlay ? 2 : 1;
            bool passOut = postPlay;
            // A free pass out needs enough steps, an open mate and at least 7 seconds to shoot. A
            // shot chance of 0.4 then gives an even chance.
            if (!passOut && Candidate(data) && !byPlay && steps >= minSteps && guarded > 0 &&
                Tac_GetTimeToShoot() >= 7.0f) {
                passOut = Random() < Curve(kPassOutChance, shot);
                postPlay = postPlay || passOut;
            }
            if (passOut && !data[kPostInsist].i) {
                if (PassOut(p, data, kAttackAfterKickOut, true))
                    return kBhvRunAgain;
                return LatePass(p, data, doubled, postPlay, dh);
            }
            // Too few steps, too far out and time left: he keeps working instead of finishing, but
            // a double team can still draw the pass.
            if (steps < minSteps && d > kLatePassRange && Tac_GetTimeToShoot() > 2.0f)
                return LatePass(p, data, doubled, postPlay, dh);
            return Finish(p, doubled, postMoveA);
        }
    }

    // Not deciding now.
    if (doubled && Candidate(data) && Now() >= passTimer) {
        SimPlayer* mate = Candidate(data);
        Bhv_StopPlayer(e);
        if (Bhv_StartPassTo(e, &mate->ent)) {
            ++data[kPostPassCount].i;
            // After giving the ball away he has to reach his target again.
            data[kPostArrived].i = 0;
            if (Random() < Curve(kAttackAfterDouble, Hur_EvalShotChance(mate, 0, 0, nullptr)))
                Bhv_StartDriveFinishForReceiver(&mate->ent, 0);
            return kBhvRunAgain;
        }
    }
    if (cont == kPostFinishRole) {
        Ply_FinishPlayerRole(p, 0);
        return kBhvPop;
    }
    if (cont == kPostHandScriptOn) {
        Ply_ContinueScript(p);
        return kBhvPop;
    }
    if (LaneRuleBites(p)) {
        Ply_FinishPlayerRole(p, 0);
        return kBhvPop;
    }
    if (!Mvs_IsPostMoveA(e)) {
        // Zero means not started. The 4 seconds begin with the first frame here outside post move
        // A, and when they are over he gives up the role.
        float& limit = data[kPostLimitTime].f;
        if (limit == 0.0f)
            limit = Now() + kNoProgressLimit;
        else if (Now() > limit) {
            Ply_FinishPlayerRole(p, 0);
            return kBhvPop;
        }
    }
    if (guarded > 0 || postPlay || Now() - data[kPostAttachTime].f < kSettleAfterCatch)
        return 0;
    return HandToBallHandler(e);
}

void Bhv_PostUpEnd(SimEntity* e, BhvWord* data)
{
    Bhv_StopPlayer(e);
    Mark(e, kStatePostStance, false);
    SimPlayer* p = Off_Player(e);
    // The saved thresholds go back only while his team still attacks in live play; after a change
    // of sides they are left as they stand.
    if (p && p->team == g_OffenseTeam && InPlay()) {
        Hur_SetThreshold(p->heuristics, kSlotShootNow, data[kPostSavedShootNow].f);
        Hur_SetThreshold(p->heuristics, kSlotCreateShot, data[kPostSavedCreate].f);
    }
}

void Bhv_PostUpWithBallEnd(SimEntity* e, BhvWord* data) { Bhv_PostUpEnd(e, data); }

// ---------------------------------------------------------------------------
// The post moves

uint32_t Bhv_PostBackDownUpdate(SimEntity* e, BhvWord* data)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->ai || !e->control || !e->move)
        return kBhvPop;
    ClearInput(e, kConInputSprint | kConInputTurnInPlace);
    float start[3];
    ReadPoint(data, kBackDownStart, start);
    const bool holds = Bhv_HoldsBall(e);
    // Pushed too far from the start or with the dribble dead, he looks for one last pass; without
    // a target above 0.1, or without the ball, the entry pops.
    if (Bhv_FloorDistance(Bhv_Position(e), start) > kBackDownLeash || !holds || Off_DribbleDead(e)) {
        Bhv_StopPlayer(e);
        if (!holds)
            return kBhvPop;
        float score = 0.0f;
        SimPlayer* mate = Tac_FindPostPassTarget(p, &score);
        if (!mate || score <= kMinScore || !Bhv_StartPassTo(e, &mate->ent))
            return kBhvPop;
        return kBhvRunAgain;
    }
    ControlRecord* c = e->control;
    // Until a drop step opens, he pushes along the heading drawn at the start; in its window the
    // heading turns by half a circle if a reverse was drawn.
    auto push = [&]() {
        uint32_t heading = data[kBackDownPushHeading].u;
        if (data[kBackDownMayReverse].i && Mvs_IsInDropStepWindow(e))
            heading += 0x8000u;
        c->desiredHeading = heading & 0xFFFFu;
        c->desiredSpeed = 1.0f;
    };
    // The move has not begun yet, so the input is held until it does.
    if (!Mvs_IsPostUpBackDown(e)) {
        push();
        return 0;
    }
    const int guarded = Tac_CountGuardingDefenders(p);
    const float progress = Mvs_GetPostBackDownProgress(e);
    // A second defender turns the pass on even if it was not drawn. The pass itself waits until
    // more than half of the move is done, so a double at 0.3 takes effect after 0.5.
    if (guarded >= 2 && progress < 0.6f)
        data[kBackDownMayPass].i = 1;
    if (data[kBackDownMayPass].i && progress > 0.5f) {
        float score = 0.0f;
        SimPlayer* mate = Tac_FindPostPassTarget(p, &score);
        if (mate && score > kMinScore && Bhv_StartPassTo(e, &mate->ent))
            return kBhvRunAgain;
    }
    // His own position serves as a spot record with radius 152.4, so the spot-up that follows
    // starts from where he stands.
    const float here[4] = {Bhv_Position(e)[0], 0.0f, Bhv_Position(e)[2], kDriveOffSpot};
    if (data[kBackDownMayDrive].i && progress > 0.5f) {
        data[kBackDownLeaving].i = 1;
        Bhv_StartSpotUp(e, 0.0f, here, here, 0, 1);
        return kBhvRunAgain;
    }
    const bool facing = Bhv_AbsAngleDiff(Phy_GetAngleToAttackedBasket(e), Anim_GetFacing(e)) < kFacingBasketLimit;
    // The back-down ends with its animation, or early when he faces within about 95 degrees of the
    // basket and nobody guards him.
    if (Mvs_IsPostBackDownEnding(e) || (facing && guarded < 1)) {
        data[kBackDownLeaving].i = 1;
        // The entry goes and the post move is unlocked before the finish or the drive starts; the
        // spot-up is the fallback when no drive starts.
        Bhv_Pop(e);
        Mvs_UnlockPostMove(e);
        if (Mvs_CanLayupOrDunk(e)) {
            Mvs_StartPostFinish(e);
            return 0;
        }
        if (!Bhv_StartDriveTheLane(e, 0, 1, 0))
            Bhv_StartSpotUp(e, 0.0f, here, here, 0, 1);
        return kBhvRunAgain;
    }
    push();
    return 0;
}

void Bhv_PostBackDownEnd(SimEntity* e, BhvWord*)
{
    if (SimPlayer* p = Off_Player(e))
        Ply_ContinueScript(p);
    Mvs_UnlockPostMove(e);
    // Bhv_PostUpWithBallUpdate reads this time to hold back the stance for 0.4 seconds.
    if (e->ai)
        e->ai->lastBackDownEnd = Now();
}

// Uses no data words, so the turn and the fade-away can share it. While he holds the ball the jump
// shot is requested again until its animation shows; once the ball is gone he stops and the entry
// pops.
uint32_t Bhv_PostTurnUpdate(SimEntity* e, BhvWord*)
{
    ClearInput(e, kConInputSprint | kConInputTurnInPlace);
    if (Bhv_HoldsBall(e)) {
        if (!(e->anim && (e->anim->properties & kAnimCatchOrShot)))
            Mvs_StartJumpShot(e);
        return 0;
    }
    SetSpeed(e, 0.0f);
    return kBhvPop;
}
