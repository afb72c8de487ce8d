/*
 * Runs a defender's jump to block, from choosing the animation to knocking the ball out of the
 * holder's hands. Mvs_InitBlockTable measures the animations once, and the start picks a row and
 * stores its index, the ball's bearing and the nearer hand in the move's parameter words. The
 * update turns the blocker until take-off, where the gap between hand and ball becomes a drift for
 * the flight. Later markers take that drift away again. The contact callback reads the stored
 * correction to set the knock speed, and the queries at the end read the same words and table.
 */
#include "Game/moves/BlockMoves.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/FreeThrow.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/ReachInternal.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/BlockedBall.h"
#include "Game/physics/Collision.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

using reach_internal::Float;
using reach_internal::Rating;
using reach_internal::SetFloat;
using reach_internal::SetWord;
using reach_internal::Word;

namespace {

constexpr float kFeet = 30.48f;
constexpr float kBlockReachRadius = 33.528f;
constexpr float kReachOffset = 35.0f;
constexpr float kBlockHeight = 243.84f;
constexpr float kHandsOnlyRadius = 27.432f;
constexpr float kWristRadius = 22.86f;
constexpr float kKnockSpeed = 243.84f;
constexpr float kFullCorrection = 60.96f;
constexpr float kNearBall = 304.8f;
constexpr float kCloseEnough = 274.32f;
constexpr float kShotLead = 30.48f;
constexpr float kReleaseRaise = 30.4f;
constexpr float kLeastContact = 0.15f;
// About 17 degrees for each update, whatever the frame time.
constexpr int32_t kTurnStep = 3072;
// 45 degrees.
constexpr int32_t kAimCone = 8192;
constexpr float kReachRate = 0.95f;
constexpr uint32_t kHandsMask = 0x0C180000u;
constexpr uint32_t kForearmsMask = 0x060C0000u;
// The bits of joints 19 and 26. A contact mask with no other bits is tested against joints 20 and
// 27 instead.
constexpr uint32_t kWristBits = (1u << 19) | (1u << 26);
constexpr int kBlockRequestCode = 45;
constexpr int kGeneralRecords = 10;
constexpr uint32_t kShotAnimBits = 0x2000F000u;

enum : int {
    kPostLeftA = 270,
    kPostLeftB = 1364,
    kPostRightA = 269,
    kPostRightB = 2180,
    kPostCentred = 1120,
};

struct BlockRow {
    int animation;
    int32_t useHand27, useHand20;
};

// The order matters to ChooseRecord: rows 0 to 3 serve against a shooter, 4 to 9 are the other
// general blocks, and the last five belong to post defence. Rows 0 and 1 are also the fallback for
// each hand.
constexpr BlockRow kRows[kBlockAnimRecords] = {
    {233, 0, 1},  {234, 1, 0},   {1309, 0, 1}, {1310, 1, 0}, {1286, 0, 1},
    {1287, 1, 0}, {2039, 0, 1},  {2038, 1, 0}, {616, 0, 1},  {617, 1, 0},
    {270, 1, 0},  {269, 0, 1},   {1120, 0, 1}, {1364, 0, 1}, {2180, 1, 0},
};

// The vertical reach (ft) the jump may add by the effective Block rating.
constexpr float kVerticalReach[7][2] = {{0.0f, 0.75f}, {50.0f, 0.8f}, {60.0f, 0.9f}, {70.0f, 0.95f},
                                        {85.0f, 1.0f},  {90.0f, 1.0f}, {100.0f, 1.0f}};
// Feet of horizontal reach a strong block adds, by skill level.
constexpr float kStrongReach[3] = {5.0f, 3.0f, 2.5f};
// In feet, like the table above.
constexpr float kBaseReach = 2.0f;
// Foul chance for every ten points of the fouling rating, by skill level.
constexpr float kFoulStep[3] = {0.03f, 0.045f, 0.06f};


bool InBlock(const MoveState* m) { return m && m->descriptor == &g_BlockMoveDesc; }

// Gives null outside the block move, where the same parameter words hold another move's data, and
// for an index out of range.
const BlockAnimRecord* Record(const MoveState* m)
{
    if (!InBlock(m))
        return nullptr;
    const int32_t i = Word(m, kBlockWordAnimIndex);
    return i >= 0 && i < kBlockAnimRecords ? &g_BlockAnimRecords[i] : nullptr;
}

int32_t RecordAnim(const MoveState* m)
{
    const BlockAnimRecord* r = Record(m);
    return r ? KAnim_GetNumber(r->animation) : -1;
}

// A scale of 0 counts as unset and gives 1.
float Scale(const SimEntity* e) { return e->scale != 0.0f ? e->scale : 1.0f; }

// Elements 12 to 14 of the joint's matrix are its position. Callers must make sure the joints
// exist.
const float* JointPos(const SimEntity* e, int j) { return &e->joints[j].m[12]; }

float HorizontalDist(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

// Heading 0 points along +z, as x is passed first. The result lies in 0 to 65535.
int32_t BearingXZ(const float* from, const float* to)
{
    return ZkMath_ATan2Angle(to[0] - from[0], to[2] - from[2]) & 0xFFFF;
}

int32_t SkillLevel()
{
    const int32_t s = g_GameSettings.SkillLevel;
    return s < 0 ? 0 : s > 2 ? 2 : s;
}

void Rumble(void (*rumble)(ControlRecord*), SimEntity* e)
{
    if (e && e->control)
        rumble(e->control);
}

// The physics' hand deflection of a ball in flight, as a contact callback.
void DeflectBlockedBall(SimEntity* blocker, SimBall* ball, uint32_t mask, float*)
{
    Phy_DeflectBlockedBall(blocker, ball, mask);
}

// The holder's sector around him as the blocker sees it (4 straight ahead).
int32_t Sector(const SimEntity* holder, const SimEntity* blocker)
{
    const int32_t facing = int32_t(Anim_GetFacing(holder));
    const int32_t bearing = BearingXZ(holder->body->position, blocker->body->position);
    // Eight sectors of 45 degrees. A blocker exactly in front gives -28672, which wraps to 36864
    // and divides to 4, so sector 4 reaches 22.5 degrees to each side. Straight behind is sector
    // 0.
    return ((facing - bearing - 28672) & 0xFFFF) / 8192;
}

// Returns a valid row in all cases: post defenders get one of the last five rows, others a random
// row among those that pass the filters.
int ChooseRecord(SimEntity* b, SimEntity* holder, int32_t handA)
{
    // Without a holder the blocker is treated as being in front and nobody as shooting.
    int32_t sector = 4;
    bool behind = false;
    bool shooter = false;
    if (holder && holder->body && holder->anim) {
        sector = Sector(holder, b);
        // Sectors 7, 0 and 1 count as behind, and then just while the holder's animation has one
        // of the shot bits.
        behind = !(sector >= 2 && sector <= 6) && (holder->anim->properties & kShotAnimBits);
        shooter = (holder->anim->properties & kAnimPropBit12) != 0;
    }
    if (Mvs_IsDefendingPost(b)) {
        const int side = Mvs_GetPostDefenceSide(b);
        int anim = kPostCentred;
        // With no holder, side 0 takes the second left animation, while side 2 takes the first
        // right one.
        if (side == 0)
            anim = holder && !Mvs_IsJumpShotTurnPos(holder) ? kPostLeftA : kPostLeftB;
        else if (side == 2)
            anim = holder && Mvs_IsJumpShotTurnNeg(holder) ? kPostRightB : kPostRightA;
        for (int i = kGeneralRecords; i < kBlockAnimRecords; ++i)
            if (kRows[i].animation == anim)
                return i;
        return kGeneralRecords;
    }
    bool input = b->control && (b->control->inputFlags & 1u);
    const float toBall = Sim_GetDistToBall(b);
    // Pressing the button close to a shooter cancels both conditions, so the choice falls to the
    // ordinary blocks of rows 4 to 9.
    if (input && shooter && toBall <= kNearBall)
        input = shooter = false;
    int candidates[kGeneralRecords];
    int n = 0;
    const int first = shooter ? 0 : 4;
    const int last = shooter ? 4 : kGeneralRecords;
    for (int i = first; i < last; ++i) {
        const BlockAnimRecord& r = g_BlockAnimRecords[i];
        // The button asks for strong blocks alone. Without it strong ones are left out, and the
        // ball must be nearer than 274.32.
        if (input ? !r.strongBlock : (r.strongBlock || toBall >= kCloseEnough))
            continue;
        if (behind ? !r.fromBehind : r.fromBehind)
            continue;
        // Sectors 3 and 5 lie from 22.5 to 67.5 degrees off the holder's front.
        if (r.besideOnly && sector != 3 && sector != 5)
            continue;
        // A row for joint 20 needs that hand to be the nearer one, and a row for joint 27 the
        // other.
        if ((r.useHand20 && !handA) || (r.useHand27 && handA))
            continue;
        candidates[n++] = i;
    }
    // When nothing passes, row 0 or 1 is taken by hand alone, ignoring distance and direction.
    if (n == 0)
        return handA ? 0 : 1;
    // The cast to unsigned keeps a negative random number from giving a negative index.
    return candidates[uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(n)];
}

bool IsPostRecord(int animation)
{
    return animation == kPostLeftA || animation == kPostLeftB || animation == kPostRightA ||
           animation == kPostRightB || animation == kPostCentred;
}

} // namespace

BlockAnimRecord g_BlockAnimRecords[kBlockAnimRecords];
const MoveDescriptor g_BlockMoveDesc = {0, Mvs_BlockStart, Mvs_BlockUpdate, Mvs_BlockEnd};

// ---------------------------------------------------------------------------
// The table

void Mvs_InitBlockTable()
{
    for (int i = 0; i < kBlockAnimRecords; ++i) {
        BlockAnimRecord& r = g_BlockAnimRecords[i];
        r = {};
        r.animation = Anim_Ref(kRows[i].animation);
        r.useHand27 = kRows[i].useHand27;
        r.useHand20 = kRows[i].useHand20;
        const AnimRef a = r.animation;
        const float start = Anim_FindEventTime(a, 17, 0.0f);
        // A start marker that is missing or negative means playing from the beginning.
        r.startTime = std::isfinite(start) && start > 0.0f ? start : 0.0f;
        r.takeOffTime = Anim_FindEventTime(a, 19, 0.0f);
        r.contactTime = Anim_FindEventTime(a, 6, 0.0f);
        r.landTime = Anim_FindEventTime(a, 20, 0.0f);
        r.event30Time = Anim_FindEventTime(a, 30, 0.0f);
        r.event29Time = Anim_FindEventTime(a, 29, 0.0f);
        r.peakTime = Anim_FindEventTime(a, 22, 0.0f);
        const float hand = Anim_FindEventTime(a, 14, 0.0f);
        // A hand time of 0 is replaced by the peak time.
        r.handTime = hand > 0.0f ? hand : r.peakTime;
        if (!std::isfinite(r.takeOffTime) || !std::isfinite(r.handTime))
            continue;   // no data: the record stays empty and aims nowhere

        float h20[3], h27[3];
        Anim_GetJointPosition(a, 20, h20, r.peakTime);
        Anim_GetJointPosition(a, 27, h27, r.peakTime);
        const float peakRoot = Anim_SampleRootCurve(a, r.peakTime);
        // The higher of the two hands at the peak, with the root's own height added.
        r.peakReach = std::fmax(h20[1], h27[1]) + peakRoot;
        r.takeOffRoot = Anim_SampleRootCurve(a, r.takeOffTime);
        r.peakRoot = peakRoot;
        r.landRoot = Anim_SampleRootCurve(a, r.landTime);

        float c[3];
        const KAnimHeader* header = KAnim_GetHeader(a, 1);
        // An animation with an extra track gives the contact point from that track at the contact
        // time. Otherwise the position of the blocking hand at the hand time is used.
        if (header && header->extraTrackCount != 0 && header->extraTrack.Get() != nullptr) {
            AnimTrackSample s{};
            Anim_SampleJoint(a, 0, &s, r.contactTime);
            c[0] = s.x;
            c[1] = s.y;
            c[2] = s.z;
        } else {
            Anim_GetJointPosition(a, r.useHand20 ? 20 : 27, c, r.handTime);
        }
        r.contactBearing = ZkMath_ATan2Angle(c[0], c[2]) & 0xFFFF;
        std::memcpy(r.rawContactPoint, c, sizeof c);

        // Both root samples count from the start time, so their difference is the travel from
        // take-off to the hand time. The point, turned by the yaw at the hand time, plus that
        // travel is the contact as seen from the root at take-off, which is where
        // Mvs_OnBlockTakeoff applies it.
        AnimRootSample r1{}, r2{};
        Anim_GetRootOffset(a, &r1, r.startTime, r.takeOffTime);
        Anim_GetRootOffset(a, &r2, r.startTime, r.handTime);
        const float sn = ZkMath_Sin(r2.yaw), cs = ZkMath_Cos(r2.yaw);
        const float x = c[2] * sn + c[0] * cs;
        const float z = c[2] * cs - c[0] * sn;
        r.contactPoint[0] = x + (r2.x - r1.x);
        r.contactPoint[1] = c[1] + (r2.y - r1.y);
        r.contactPoint[2] = z + (r2.z - r1.z);
    }
}

void Mvs_InitBlocks()
{
    Mvs_InitBlockTable();
}

// ---------------------------------------------------------------------------
// The move

void Mvs_BlockStart(SimEntity* b)
{
    if (!b || !b->move || !b->anim || !b->body)
        return;
    MoveState* m = b->move;
    // The result is dropped, but the draw moves on the random sequence that ChooseRecord also
    // uses. Removing it would change the picks that follow.
    ZkRandom_Next(&g_GameRandom);
    for (int k = 0; k < 3; ++k)
        SetFloat(m, kBlockWordCorrection + k, 0.0f);
    const float s = Scale(b);
    if (b->type == kSimEntityPlayer)
        Bhv_SetReachTarget(b, kBlockReachRadius);
    (void)kReachOffset;   // the reach offset follows the radius (Bhv_SetReachTarget)

    m->stateFlags &= ~(1ull << 13);
    if (SimPlayer* p = Mvs_AsPlayer(b))
        EvtLog_RecordJumpBlockStart(p);
    // A contact time still in the future marks the block like post defence does, so this word can
    // be 1 while a general row plays.
    const bool marked = b->collision && b->collision->contactTime > g_SimTime;
    SetWord(m, kBlockWordPostBlock, marked || Mvs_IsDefendingPost(b) ? 1 : 0);
    m->stateFlags |= kStateShotLock;
    const bool running = b->anim->properties & kAnimPropRunning;
    // The block counts as standing in an inbound, or when he is not running and his desired speed
    // is not exactly 1.
    const bool standing = g_SimGameState == kGameStateInbound || (!running && Mvs_GetDesiredSpeed(b) != 1.0f);
    SetWord(m, kBlockWordStanding, standing ? 1 : 0);
    SetWord(m, kBlockWordBall, 0);
    SetWord(m, 4, 0);

    SimBall* ball = g_SimBall;
    // Without a ball his own position stands in, so the code below always has a point to work
    // from.
    const float* ballPos = ball && ball->physics ? ball->physics->position : b->body->position;
    SetWord(m, kBlockWordBallBearing, BearingXZ(b->body->position, ballPos));
    SetWord(m, kBlockWordTurnStep, kTurnStep);
    int32_t handA = 1;
    // 1 when joint 20 is at least as near to the ball as joint 27, measured horizontally. Without
    // joints it stays 1.
    if (b->joints)
        handA = HorizontalDist(JointPos(b, 20), ballPos) <= HorizontalDist(JointPos(b, 27), ballPos) ? 1 : 0;
    SetWord(m, kBlockWordHandA, handA);

    SimEntity* holder = ball ? ball->holder : nullptr;
    const int record = ChooseRecord(b, holder, handA);
    SetWord(m, kBlockWordAnimIndex, record);
    // A row without data gives up here, before the move is locked.
    if (!reach_internal::HasAnimData(g_BlockAnimRecords[record].animation)) {
        Mvs_SwitchToDefaultMove(b);
        return;
    }
    Anim_StartBlended(b, g_BlockAnimRecords[record].animation, kAnimStartA | kAnimStartB,
                      g_BlockAnimRecords[record].startTime, 1.0f);
    (void)s;

    for (int w : {21, 22, int(kBlockWordBlocked), 37, 38})
        SetWord(m, w, 0);
    for (int w : {int(kBlockWordClock), 39, 40, 41})
        SetFloat(m, w, 0.0f);
    // Locked after the animation has started, so the early exit above leaves no lock behind.
    Mvs_SetLocked(m, true);
    if (b->collision)
        b->collision->flags &= ~kColFlagContested;
    reach_internal::ResetAdjustment(b);
}

void Mvs_BlockUpdate(SimEntity* b)
{
    if (!b || !b->move || !b->anim)
        return;
    MoveState* m = b->move;
    if (b->collision)
        Col_AddContactCallback(b->collision, Mvs_OnBlockContact, kHandsMask, 1);
    SetFloat(m, kBlockWordClock, Float(m, kBlockWordClock) + g_SimFrameDt);

    const int32_t target = Word(m, kBlockWordBallBearing) & 0xFFFF;
    const int32_t facing = int32_t(Anim_GetFacing(b));
    const int32_t step = Word(m, kBlockWordTurnStep);
    // The difference is not wrapped, so the direction is chosen by range. From facing 60000 to
    // target 1000 it is -59000, below -32768, so he turns upwards to 63072 and on through zero.
    // Within one step he takes the target itself.
    const int32_t d = target - facing;
    int32_t next = target;
    if (d > step || d < -step)
        next = (d < -32768 || (d >= 1 && d <= 32768)) ? facing + step : facing - step;
    const BlockAnimRecord* r = Record(m);
    // Turning ends at take-off, because the drift worked out there depends on the facing at that
    // moment.
    if (r && b->anim->chanA.time < r->takeOffTime)
        Anim_SetFacing(b, next & 0xFFFF);

    // Marked and post blocks do not get the deflection of a ball in flight by the forearms.
    if (!Word(m, kBlockWordPostBlock) && b->collision)
        Col_AddContactCallback(b->collision, DeflectBlockedBall, kForearmsMask, 0);
}

void Mvs_BlockEnd(SimEntity* b, AnimRef ref, int, int)
{
    if (!b || !b->move)
        return;
    MoveState* m = b->move;
    // Undoes the state bits and the body adjustment before the default end hands over to the next
    // animation, so neither carries into it.
    m->stateFlags &= ~((1ull << 13) | (1ull << 14));
    reach_internal::ResetAdjustment(b);
    Mvs_DefaultEnd(b, ref, 1, 1);
    Mvs_SetRequestRunsLocked(m, kBlockRequestCode, 0);
    Bhv_SetAiFlagBit0(b->ai, 1);
}

// ---------------------------------------------------------------------------
// The markers

void Mvs_OnBlockTakeoff(SimEntity* b, AnimRef)
{
    MoveState* m = b ? b->move : nullptr;
    const BlockAnimRecord* r = Record(m);
    if (!r || !b->body || !b->anim)
        return;
    // The playing time at normal rate from take-off to contact.
    const float T = r->contactTime - r->takeOffTime;
    const float* p = b->body->position;
    const int32_t f = int32_t(Anim_GetFacing(b));
    float ct = kLeastContact;

    float q[3];
    SimBall* ball = g_SimBall;
    SimEntity* holder = ball ? ball->holder : nullptr;
    // There are three aims: a free ball where it will be at contact, a shooter's ball at its
    // release, and otherwise a held ball predicted like the free one.
    if (!holder) {
        Phy_PredictBallPosition(q, T);
    } else if (holder->anim && (holder->anim->properties & kAnimPropBit12)) {
        float set[3], aim[3];
        float seconds = Mvs_PredictShotRelease(set, aim, holder, kShotLead);
        // No predicted release time, so the ball is aimed at as if he were not shooting, with the
        // animation's own time.
        if (seconds == 0.0f) {
            seconds = T;
            Phy_PredictBallPosition(aim, T);
        }
        q[0] = aim[0];
        q[1] = aim[1] + kReleaseRaise;
        q[2] = aim[2];
        ct = std::fmax(seconds, kLeastContact);
        // The animation is stretched or squeezed so that its contact falls on the release. With
        // 0.3 seconds to play and a release in 0.4 the rate is 0.75. The floor on the time keeps
        // the division sound and the rate bounded.
        const float rate = T / ct;
        b->anim->chanA.rate = rate;
        b->anim->chanB.rate = rate;
    } else {
        Phy_PredictBallPosition(q, T);
        const int32_t bearing = BearingXZ(p, q);
        const int32_t off = ZkMath_Signed16(bearing - Word(m, kBlockWordBallBearing));
        // When the prediction lies 45 degrees or more from the bearing he turned to, the ball's
        // present position is used instead.
        if (off >= kAimCone || off <= -kAimCone)
            Phy_PredictBallPosition(q, 0.0f);
    }

    const float s = Scale(b);
    const float c[3] = {r->contactPoint[0] * s, r->contactPoint[1] * s, r->contactPoint[2] * s};
    const float sn = ZkMath_Sin(f), cs = ZkMath_Cos(f);
    // The row's contact point, scaled to the body and turned by the facing: where the hand would
    // meet the ball with no correction.
    const float hand[3] = {p[0] + c[0] * cs + c[2] * sn, p[1] + c[1], p[2] + c[2] * cs - c[0] * sn};
    for (int k = 0; k < 3; ++k)
        SetFloat(m, kBlockWordHandPoint + k, hand[k]);

    const bool post = IsPostRecord(KAnim_GetNumber(r->animation));
    // The aim height is forced into a band, 8 to 9 feet for post blocks and 9.6 to 10.25 feet for
    // the rest. A ball at 200 is therefore aimed at as if it were at the lower edge.
    q[1] = post ? std::fmin(std::fmax(q[1], 243.84f), 274.32f) : std::fmin(std::fmax(q[1], 292.608f), 312.42f);

    float d[3] = {q[0] - hand[0], q[1] - hand[1], q[2] - hand[2]};
    const float vertical = Anim_EvalCurveClamped(&kVerticalReach[0][0], 7, float(Rating(b, kRstBlock))) * kFeet;
    // The Block rating limits the lift alone; a downward correction passes unchanged. A rating of
    // 60 allows 0.9 feet, or 27.432 units.
    d[1] = std::fmin(d[1], vertical);
    const float reach = kBaseReach + kStrongReach[SkillLevel()] * float(r->strongBlock);
    // Beyond the limit the gap is shortened but keeps its direction. With a limit of 2 feet, a gap
    // of 90 by 120 shrinks from 150 long to 60.96, about 36.6 by 48.8. The added 1 matters little
    // except for very small gaps.
    if (std::sqrt(d[0] * d[0] + d[2] * d[2] + 1.0f) / kFeet > reach) {
        const int32_t a = ZkMath_ATan2Angle(d[0], d[2]);
        d[0] = reach * kFeet * ZkMath_Sin(a);
        d[2] = reach * kFeet * ZkMath_Cos(a);
    }

    // Turns the gap into a speed that closes it by contact: 40 units in 0.4 seconds is 100 per
    // second. Just the shooter's case can lift the time above its floor; in the others the rate is
    // 0 and the body gets no drift.
    const float rate = ct > kLeastContact ? 1.0f / ct : 0.0f;
    AnimMotionModifier& mm = b->body->motion;
    mm.xDrift = d[0] * rate;
    mm.zDrift = d[2] * rate;
    mm.heightRate = d[1] * rate;
    mm.xScale = mm.zScale = 1.0f;
    mm.heightOffset = 0.0f;
    mm.bumpStart = INFINITY;
    SetFloat(m, kBlockWordCorrection + 0, d[0]);
    // Unlike its two neighbours this word holds a rate, which Mvs_OnBlockReachEvent needs to undo
    // the climb. The horizontal words hold distances, for the knock speed.
    SetFloat(m, kBlockWordCorrection + 1, d[1] * rate);
    SetFloat(m, kBlockWordCorrection + 2, d[2]);

    SetFloat(m, kBlockWordClock, 0.0f);
    SetWord(m, kBlockWordBlocked, 0);
    SetFloat(m, kBlockWordPeakRoot, r->peakRoot);
}

void Mvs_OnBlockReachEvent(SimEntity* b)
{
    MoveState* m = b ? b->move : nullptr;
    const BlockAnimRecord* r = Record(m);
    if (!r || !b->anim || !b->body)
        return;
    // Replaces the rate that was fitted to the release at take-off.
    b->anim->chanA.rate = kReachRate;
    b->anim->chanB.rate = kReachRate;
    AnimMotionModifier& mm = b->body->motion;
    mm.xDrift = mm.zDrift = 0.0f;
    const float t = b->anim->chanA.time;
    const float left = r->landTime - t;
    // Gives back by landing the height gained since take-off. A climb of 50 per second over 0.4
    // seconds gained 20, so with 0.5 seconds left the rate is -40. With no time left it is 0,
    // which also avoids the division.
    mm.heightRate = left > 0.0f ? -Float(m, kBlockWordCorrection + 1) * (t - r->takeOffTime) / left : 0.0f;
}

void Mvs_OnBlockLandEvent(SimEntity* b, AnimRef, float)
{
    if (!b || !InBlock(b->move) || !b->anim)
        return;
    // Clears what remains of the flight correction once he is on the ground.
    reach_internal::ResetAdjustment(b);
    b->anim->chanA.rate = 1.0f;
}

void Mvs_OnBlockEvent29(SimEntity*) {}

// ---------------------------------------------------------------------------
// The contact

float Mvs_GetBlockSpeedFactor(float correction)
{
    // A horizontal correction of 30.48 or less gives half speed, 45.72 gives 0.75, and 60.96 or
    // more gives the full speed.
    const float k = correction / kFullCorrection;
    return k < 0.5f ? 0.5f : k > 1.0f ? 1.0f : k;
}

// Picks one of four speeds by how far the ball is above the touching joint. A ball level with it
// goes up at 304.8, and one 10 or more above at 457.2.
float Mvs_GetBlockVerticalSpeed(float above)
{
    if (above < -10.0f)
        return -457.2f;
    if (above < 0.0f)
        return -304.8f;
    if (above < 10.0f)
        return 304.8f;
    return 457.2f;
}

// Acts on a ball still held by someone else in live play. A free ball is left to the deflection
// callback.
void Mvs_OnBlockContact(SimEntity* b, SimBall* ball, uint32_t mask, float*)
{
    if (g_SimGameState != kGameStateLive || !b || !ball || !ball->physics || !b->joints || !InBlock(b->move))
        return;
    SimEntity* holder = ball->holder;
    if (!holder || holder == b)
        return;
    // The mask picks the joint and the radius together, with side bit 26 choosing between joints
    // 26 or 27 and 19 or 20.
    const bool handsOnly = !(mask & ~kWristBits);
    const bool left = mask & (1u << 26);
    const int joint = handsOnly ? (left ? 27 : 20) : (left ? 26 : 19);
    const float radius = handsOnly ? kHandsOnlyRadius : kWristRadius;
    const float* at = JointPos(b, joint);
    BallPhysics* bp = ball->physics;
    const float v[3] = {bp->position[0] - at[0], bp->position[1] - at[1], bp->position[2] - at[2]};
    // The mask alone is not enough: the ball must also be within the radius of that joint and at
    // least 8 feet up.
    if (std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) > radius || bp->position[1] < kBlockHeight)
        return;

    SetWord(b->move, kBlockWordBlocked, 1);
    // The holder's move is told through the same word index, so both sides can see that the shot
    // was blocked.
    if (holder->move)
        SetWord(holder->move, kBlockWordBlocked, 1);
    Rumble(Con_RumbleSoft, b);
    Rumble(Con_RumbleSoft, holder);
    // The ball leaves the holder before it is given a velocity, and the holder was saved above
    // because it is still needed for the marking and the rumble.
    Sim_DetachBall(ball, kBallStateLoose);

    float dx = v[0], dz = v[2];
    const float len = std::sqrt(dx * dx + dz * dz);
    // With the ball exactly above or below the joint there is no direction to push, and both
    // components stay 0.
    if (len > 0.0f) {
        dx /= len;
        dz /= len;
    }
    const float cx = Float(b->move, kBlockWordCorrection + 0);
    const float cz = Float(b->move, kBlockWordCorrection + 2);
    // Comes out between 121.92 and 243.84, by the distance the jump was corrected at take-off.
    const float speed = kKnockSpeed * Mvs_GetBlockSpeedFactor(std::sqrt(cx * cx + cz * cz));
    bp->velocity[0] = speed * dx;
    bp->velocity[1] = Mvs_GetBlockVerticalSpeed(v[1]);
    bp->velocity[2] = speed * dz;
    // Follows the direct writes to the velocity, so the rest of the ball's motion state is brought
    // in line with them.
    Phy_SyncBallMotion(bp);
    const float flat[3] = {bp->velocity[0], 0.0f, bp->velocity[2]};
    EVT_BlockTouchMove(ball, Mvs_AsPlayer(b), 1, flat);
}

// ---------------------------------------------------------------------------
// Queries

int Mvs_IsPostBlockLeftAnim(const MoveState* m)
{
    // Outside a block the number is -1, which matches none of the post animations, so these
    // queries answer 0.
    const int32_t n = RecordAnim(m);
    return n == kPostLeftA || n == kPostLeftB ? 1 : 0;
}

int Mvs_IsPostBlockRightAnim(const MoveState* m)
{
    const int32_t n = RecordAnim(m);
    return n == kPostRightA || n == kPostRightB ? 1 : 0;
}

int Mvs_IsPostBlockCentredAnim(const MoveState* m) { return RecordAnim(m) == kPostCentred ? 1 : 0; }

// Reads the word set at the start, not the animation, so it also holds for a block marked by a
// recent contact.
int Mvs_IsPostBlock(const MoveState* m) { return InBlock(m) && Word(m, kBlockWordPostBlock) ? 1 : 0; }

// 0 means either the hand of joint 27 or no block at all; a caller that must tell them apart has
// to check the move first.
int Mvs_GetBlockHandSide(const SimEntity* e) { return e && InBlock(e->move) ? Word(e->move, kBlockWordHandA) : 0; }

int Mvs_IsStrongBlockAnim(int32_t index)
{
    return index >= 0 && index < kBlockAnimRecords ? g_BlockAnimRecords[index].strongBlock : 0;
}

int Mvs_IsStrongBlock(const SimEntity* e)
{
    const BlockAnimRecord* r = e ? Record(e->move) : nullptr;
    return r && r->strongBlock ? 1 : 0;
}

float Mvs_GetBlockFoulChanceFor(int32_t skill, int32_t fouling)
{
    if (skill < 0 || skill > 2)
        return 0.0f;
    // The rating counts in whole tens, held to 0 to 10. A rating of 75 at level 2 gives 7 steps of
    // 0.06, or 0.42. An unknown skill level gives no foul chance.
    int32_t row = fouling / 10;
    row = row < 0 ? 0 : row > 10 ? 10 : row;
    return float(row) * kFoulStep[skill];
}

float Mvs_GetBlockFoulChance(const SimEntity* e)
{
    // The skill level is passed as it stands, not clamped as in the take-off, so a value out of
    // range ends in a chance of 0.
    return Mvs_GetBlockFoulChanceFor(g_GameSettings.SkillLevel, Rating(e, kRstFouling));
}

// The names the shot-chance heuristic and the event log use: the post
// blocks are "armed", the left and right ones its two groups, the centred
// one the single marked animation, a strong block the swat.
int Mvs_IsBlockArmed(const MoveState* m) { return Mvs_IsPostBlock(m); }
int Mvs_IsBlockAnimGroupA(const MoveState* m) { return Mvs_IsPostBlockLeftAnim(m); }
int Mvs_IsBlockAnimGroupB(const MoveState* m) { return Mvs_IsPostBlockRightAnim(m); }
int Mvs_IsBlockAnimOfId(const MoveState* m) { return Mvs_IsPostBlockCentredAnim(m); }
int Mvs_IsBlockAnimFlagged(const SimEntity* e) { return Mvs_IsStrongBlock(e); }
