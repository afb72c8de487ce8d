/*
 * Turns hits, shoves, stumbles and crossover falls into reaction moves and carries the player on
 * to a get-up or an injury. An Mvs_Start function cancels the running move and, for most
 * reactions, passes on a parameter block with the hit angle; the start function of a table-driven
 * reaction picks a row by that angle and stores its follow-up in the same parameters. Updates hold
 * the entity in the reaction and may end it early, and the end function then chooses between the
 * follow-up, a get-up that suits the foul call, and the default end. The parameters belong to the
 * running move, so a follow-up that has to outlast another start is read first and written again
 * afterwards. Mvs_InitAirHitTables must have run before an air hit uses its tables.
 */
#include "Game/moves/CollisionReactions.h"

#include <cmath>
#include <cstring>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/MoveServices.h"
#include "Game/physics/Collision.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr float kGroundRate = 1.0f;
constexpr float kShoveRate = 0.3f;
constexpr float kHitRate = 1.2f;
constexpr float kAirborneFeet = 4.0f;
constexpr float kCmPerFoot = 30.48f;
constexpr float kStumbleRate = 0.8f;
constexpr float kGetUpRate = 2.0f;
constexpr float kCallSceneChance = 0.4f;
constexpr float kCallGetUpLimit = 2.0f;
constexpr float kInjuredTime = 8.0f;
// The inverse of the fall's 975.36 cm/s2.
constexpr float kInverseFall = 0.00102526f;
// A fall fitted into no time would divide by zero: it takes a frame at least.
constexpr float kShortestFall = 1.0f / 60.0f;
constexpr uint32_t kInjuryButtons = 0xF000u;
constexpr uint32_t kInputFacing = 0x400u | 0x800u;   // the control input's facing requests

// The animation layer's flag bits the reactions test.
constexpr uint32_t kAnimBit5 = 1u << 5;
constexpr uint32_t kAnimWithBall = (0xFu << 12) | (1u << 29);
constexpr uint32_t kAnimReaction = 1u << 22;
constexpr uint32_t kAnimAirA = (1u << 17) | (1u << 19) | (1u << 21);
constexpr uint32_t kAnimLayupDunk = (1u << 13) | (1u << 14);

constexpr uint64_t kStateShoveClear = 1ull << 24;

enum : uint32_t { kStartBoth = kAnimStartA | kAnimStartB, kStartBothAt = kStartBoth | kAnimStartAtTime };

// The hit-angle bounds of the nine-row and five-row tables.
constexpr int32_t B9[kHitTableRows9] = {-28763, -21845, -10558, -7645, 7645, 10558, 21845, 28763, 32768};
// Each bound is the highest angle of its row, and 32768 lies above every signed 16-bit angle. The
// first and last rows meet at the half turn, so the tables give both the same animation.
constexpr int32_t B5[kHitTableRows5] = {-20935, -12379, 12379, 20935, 32768};

// The tables pair each get-up with the injured move that aligns the root by the same vector: G1
// with J1, G2 with J3 and G3 with J2. Changing one of a pair alone would turn the player
// differently depending on whether he is hurt. J4 aligns nothing and goes with rows that have no
// get-up.
const MoveDescriptor* const G1 = &g_GetUpAMove;
const MoveDescriptor* const G2 = &g_GetUpBMove;
const MoveDescriptor* const G3 = &g_GetUpCMove;
const MoveDescriptor* const J1 = &g_InjuredAMove;
const MoveDescriptor* const J2 = &g_InjuredBMove;
const MoveDescriptor* const J3 = &g_InjuredCMove;
const MoveDescriptor* const J4 = &g_InjuredDMove;

constexpr HitTableRow Row9(int i, int32_t animation, const MoveDescriptor* f, const MoveDescriptor* j)
{
    // The four zeros are the start and landing times and heights; only the air tables get real
    // values, from FillAirRow.
    return {B9[i], animation, f, j, 0.0f, 0.0f, 0.0f, 0.0f};
}
constexpr HitTableRow Row5(int i, int32_t animation, const MoveDescriptor* f, const MoveDescriptor* j)
{
    return {B5[i], animation, f, j, 0.0f, 0.0f, 0.0f, 0.0f};
}

SimPlayer* OnCourt(SimEntity* e) { return Mvs_AsPlayer(e); }
uint32_t AnimFlags(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }
bool HoldsBall(const SimEntity* e) { return g_SimBall && e && g_SimBall->holder == e; }
bool BallInRightHand(const SimEntity* e) { return e->move && (e->move->stateFlags & kStateBallRight); }
bool BallInLeftHand(const SimEntity* e) { return e->move && (e->move->stateFlags & kStateBallLeft); }

bool Airborne(const SimEntity* e)
{
    // The limit grows with the entity's scale: at scale 1 it is 4 x 30.48 = 121.92 cm, at scale
    // 1.1 about 134 cm. An entity without a body is never airborne.
    return e->body && e->body->position[1] > e->scale * kAirborneFeet * kCmPerFoot;
}

bool Exists(AnimRef ref) { return ref && KAnim_PeekHeader(ref); }
float Duration(AnimRef ref)
{
    const KAnimHeader* h = KAnim_PeekHeader(ref);
    return h ? h->duration : 0.0f;
}

void SetReacting(SimEntity* e, bool on)
{
    // Entities without AI data have nothing to freeze and pass through unchanged.
    if (!e->ai)
        return;
    if (on)
        e->ai->flags |= kAiFlagFrozen;
    else
        e->ai->flags &= ~kAiFlagFrozen;
}

// What every reaction update does: the collision body marked as reacting,
// the facing requests dropped.
void MarkReacting(SimEntity* e, bool aiFlag)
{
    if (e->collision)
        e->collision->flags |= kColFlagReacting;
    if (e->control)
        e->control->inputFlags &= ~kInputFacing;
    if (aiFlag)
        SetReacting(e, true);
}

void Align(SimEntity* e, float x, float y, float z)
{
    const float d[3] = {x, y, z};
    Anim_AlignRootYaw(e, d);
}

void SetFollowUp(SimEntity* e, const MoveDescriptor* d)
{
    // Edits the parameters of the move running now, so it has to be called after the reaction has
    // started.
    Mvs_EditReactionParams(e->move, [d](ReactionParams& r) { r.followUp = d; });
}
const MoveDescriptor* FollowUp(SimEntity* e) { return Mvs_GetReactionParams(e->move).followUp.Get(); }

// The running move given up for a reaction.
void CancelRunningMove(SimEntity* e)
{
    if (e->body)
        Phy_ResetLimits(e->body);
    Mvs_FinishMove(e);
    Mvs_ClearTransientFlags(e->move);
    // A locked move refuses a new one, so the lock must be gone before the caller reaches
    // Mvs_StartMove.
    Mvs_SetLocked(e->move, false);
}

// A block of the fill with the hit angle, and whatever else the start gives.
template <typename Fill>
MoveParamBlock ReactionBlock(const SimEntity* e, int32_t hitDirection, Fill fill)
{
    MoveParamBlock b;
    // Fields that neither this function nor the fill callback sets keep the kMoveParamFill
    // pattern, so a start function should read only what its starter has written. The copies in
    // and out of ReactionParams avoid reading the raw block through another type.
    ZkMem_Set(&b, kMoveParamFill, sizeof b);
    ReactionParams r;
    std::memcpy(&r, &b, sizeof r);
    const int32_t heading = e->body ? e->body->facing : 0;
    // The angle is the facing minus the hit direction, wrapped to signed 16 bits. A facing of 4096
    // and a direction of 61440 differ by -57344, which wraps to 8192 and selects row 5 of a
    // nine-row table.
    r.hitAngle = int32_t(int16_t(uint16_t(uint32_t(heading - hitDirection) & 0xFFFFu)));
    fill(r);
    std::memcpy(&b, &r, sizeof r);
    return b;
}

void Begin(SimEntity* e, const MoveDescriptor* reaction, const MoveParamBlock* block)
{
    CancelRunningMove(e);
    Mvs_StartMove(e, reaction, block);
}

// A table's row by the started move's hit angle; the animation locked on
// both layers. Null (nothing started) when the row's animation is missing.
const HitTableRow* StartRow(SimEntity* e, const HitTableRow* table, int rows)
{
    const HitTableRow* row = Mvs_LookupHitRow(table, rows, Mvs_GetReactionParams(e->move).hitAngle);
    if (!Exists(Anim_Ref(row->animation)))
        return nullptr;
    // Locked only once the animation is known to exist, so a missing one can't leave the entity
    // locked with nothing playing.
    Mvs_SetLocked(e->move, true);
    return row;
}

// The row's follow-up, or its injured one when the referees decide the hit injured.
const MoveDescriptor* ChooseFollowUp(SimEntity* e, const HitTableRow* row, bool mayInjure, int incident)
{
    SimPlayer* p = OnCourt(e);
    // The referees are asked only about a player whose hit may injure. Anything else takes the
    // plain follow-up, which is null in several tables and then leads ReactionEnd to the default
    // end.
    if (p && mayInjure && REF_DecideInjury(p, incident))
        return row->injuredFollowUp;
    return row->followUp;
}

bool InjuryAllowed(SimEntity* e) { return Mvs_GetReactionParams(e->move).injuryAllowed != 0; }

// ---------------------------------------------------------------------------
// Reaction starts

void HitGroundStart(SimEntity* e)
{
    // Both tests are needed: the holder takes the ball table only while his animation carries a
    // with-ball flag.
    const bool withBall = HoldsBall(e) && (AnimFlags(e) & kAnimWithBall);
    const HitTableRow* row = StartRow(e, withBall ? g_GroundHitBallTable : g_GroundHitTable, kHitTableRows9);
    if (row) {
        SetFollowUp(e, ChooseFollowUp(e, row, true, 3));
        Anim_StartBlended(e, Anim_Ref(row->animation), kStartBothAt, 0.0f, kGroundRate);
        if (SimPlayer* p = OnCourt(e))
            EVT_PlayerKnockedDown(p);
    }
    Mvs_SetDefaultReach(e);
}

void HitAirStart(SimEntity* e)
{
    const HitTableRow* row = StartRow(e, Mvs_SelectAirHitTable(e), kHitTableRows5);
    if (row) {
        // Must come before the animation is replaced only in the sense of order with the other
        // starts; the injury permission is read from the block the starter passed, unlike the
        // ground hit, which always asks the referees.
        SetFollowUp(e, ChooseFollowUp(e, row, InjuryAllowed(e), 4));
        // The fall fitted from the body's height to the landing's root height.
        const float s = e->scale;
        const float y = e->body ? e->body->position[1] : 0.0f;
        const float h = y - s * row->landHeight;
        // Free fall takes sqrt(2h / 975.36) seconds: a drop of 121.92 cm gives sqrt(0.25) = 0.5.
        // The absolute value keeps the root real when the body is already below the landing
        // height.
        float t = std::sqrt(std::fabs(2.0f * h * -kInverseFall));
        // Written as a negated comparison so that a NaN also ends up at the shortest fall.
        if (!(t >= kShortestFall))
            t = kShortestFall;
        if (e->body) {
            AnimMotionModifier& m = e->body->motion;
            // The offset is the gap between the body and the animation's root at the start, and
            // the rate closes it over the fall: 30 cm with a fall of 0.5 seconds gives -60 cm per
            // second.
            m.heightOffset = y - s * row->startHeight;
            m.heightRate = -m.heightOffset / t;
        }
        // Stretches the animation so that its landing falls together with the body's: 0.8 seconds
        // of animation over a fall of 0.5 seconds plays at rate 1.6.
        const float rate = (row->landTime - row->startTime) / t;
        Anim_StartBlended(e, Anim_Ref(row->animation), kStartBothAt, row->startTime, rate);
    }
    Mvs_SetDefaultReach(e);
}

void ShoveStart(SimEntity* e)
{
    const HitTableRow* row = StartRow(e, g_ShoveTable, kHitTableRows9);
    if (row) {
        SetFollowUp(e, ChooseFollowUp(e, row, true, 2));
        Anim_StartBlended(e, Anim_Ref(row->animation), kStartBothAt, 0.0f, kShoveRate);
        // ShoveUpdate unlocks the move when it sees this flag, so one left from earlier would free
        // the player on the first update.
        e->move->stateFlags &= ~kStateShoveClear;
    }
    Mvs_SetDefaultReach(e);
}

void HitStart(SimEntity* e)
{
    const HitTableRow* row = StartRow(e, g_HitTable, kHitTableRows9);
    if (row) {
        SetFollowUp(e, ChooseFollowUp(e, row, InjuryAllowed(e), 1));
        Anim_StartBlended(e, Anim_Ref(row->animation), kStartBothAt, 0.0f, kHitRate);
    }
    Mvs_SetDefaultReach(e);
}

// Seconds from the stumble's start to its key moment; DribbleStumbleStart uses the value for both
// the animation's start point and the deadline.
float StumbleTime()
{
    switch (g_GameSettings.SkillLevel) {
    case 1:
        return 0.6f;
    case 2:
        return 0.5f;
    default:
        return 0.74f;
    }
}

void DribbleStumbleStart(SimEntity* e)
{
    // This move is started without a parameter block, so the follow-up is cleared here before
    // ReactionEnd can read it.
    SetFollowUp(e, nullptr);
    // Without the ball no animation starts and the move stays unlocked; only the reach is reset.
    if (HoldsBall(e)) {
        const AnimRef ref = Anim_Ref(BallInRightHand(e) ? 990 : 989);
        Mvs_SetLocked(e->move, true);
        const float T = StumbleTime();
        const float duration = Duration(ref);
        float e18 = Anim_FindEventTime(ref, 18, 0.0f);
        // A negative time means the animation has no event 18, and its end is used instead.
        if (!(e18 >= 0.0f))
            e18 = duration;
        // Starts far enough in that event 18 comes up after T seconds. With the event at 1.0, T =
        // 0.5 and rate 0.8 the start is 0.6, and the remaining 0.4 takes 0.5 seconds. The clamp
        // keeps the start inside the animation when the event lies too early for that.
        float start = e18 - kStumbleRate * T;
        start = start < 0.0f ? 0.0f : (start > duration ? duration : start);
        if (OnCourt(e))
            e->move->stumbleDeadline = g_SimTime + T;
        Anim_StartBlended(e, ref, kStartBothAt, start, kStumbleRate);
    }
    Mvs_SetDefaultReach(e);
}

void PostUpStumbleStart(SimEntity* e)
{
    SetFollowUp(e, nullptr);
    Mvs_SetLocked(e->move, true);
    // Uses the dribble stumble's two animations but tests the left hand, so with neither hand flag
    // set this plays 990 where the dribble stumble plays 989.
    Anim_StartBlended(e, Anim_Ref(BallInLeftHand(e) ? 989 : 990), kStartBothAt, 0.0f, 1.0f);
    Mvs_SetDefaultReach(e);
}

// ---------------------------------------------------------------------------
// Updates

void EndNow(SimEntity* e)
{
    // Goes through the same call as a finished animation, handing over channel A's current one, so
    // the move's end function needs no separate path for an early end.
    const AnimRef a = e->anim ? AnimRef(e->anim->chanA.anim) : nullptr;
    Anim_OnMoveAnimEnd(e->move, e, a, 1, 1);
}

void ReactionUpdate(SimEntity* e)
{
    MarkReacting(e, true);
    if (!e->anim)
        return;
    const AnimRef a = e->anim->chanA.anim;
    const float e18 = Anim_FindEventTime(a, 18, 0.0f);
    // Event 18 cuts the reaction short: with the event at 1.2, the first update at or past 1.2
    // ends it. A missing event, or one at time 0, lets the animation play out.
    if (e18 > 0.0f && e->anim->chanA.time >= e18)
        EndNow(e);
}

void ShoveUpdate(SimEntity* e)
{
    // A shoved holder loses the ball at once. This update sets neither the reacting mark nor the
    // AI freeze, unlike ReactionUpdate.
    if (HoldsBall(e))
        Sim_DetachBall(g_SimBall, kBallStateLoose);
    if (e->control)
        e->control->inputFlags &= ~kInputFacing;
    // Unlocking doesn't end the shove; it only lets a requested move replace it from now on.
    if (Mvs_GetRequestedCode(e) != 0 || (e->move->stateFlags & kStateShoveClear))
        Mvs_SetLocked(e->move, false);
}

// Has no event 18 test, so the post-up stumble plays to the end of its animation.
void StumbleUpdate(SimEntity* e) { MarkReacting(e, true); }

void StartFollowUp(SimEntity* e, const MoveDescriptor* next, const MoveDescriptor* followUp)
{
    Mvs_SetLocked(e->move, false);
    Mvs_StartMove(e, next, nullptr);
    // Written after the start so that it lands in the new move's parameters. The get-up passed as
    // next plays first, and CallGetUpEnd later reads this value to start the real follow-up.
    SetFollowUp(e, followUp);
}

void CallGetUpUpdate(SimEntity* e)
{
    Mvs_EditReactionParams(e->move, [](ReactionParams& r) { r.reactionTime += g_SimFrameDt; });
    // A copy taken before any new move starts, so the follow-up is still at hand when
    // StartFollowUp needs it.
    const ReactionParams r = Mvs_GetReactionParams(e->move);
    const int32_t kind = EVT_GetLastFoulKind();
    // The player waits here until the foul is decided: kind 2 leads to the block get-up and kind 1
    // to the charge get-up. With neither after more than 2 seconds, EndNow leads to the stored
    // follow-up.
    if (kind == 2 || kind == 1) {
        StartFollowUp(e, kind == 2 ? &g_BlockGetUpMove : &g_ChargeGetUpMove, r.followUp.Get());
        return;
    }
    if (r.reactionTime > kCallGetUpLimit)
        EndNow(e);
}

void InjuredUpdate(SimEntity* e)
{
    uint32_t pressed = 0;
    for (int c = 0; c < kInputControllers; ++c)
        pressed |= Input_GetPressed(c, 0);
    // The injury lasts until its time is over or until one of kInjuryButtons is pressed on any
    // controller, not just this player's.
    if (!(g_SimTime > Mvs_GetReactionParams(e->move).injuredUntil) && !(pressed & kInjuryButtons))
        return;
    SetReacting(e, false);
    SimPlayer* p = OnCourt(e);
    EVT_InjuryRecovered(p);
    if (ControlRecord* c = e->control)
        if (ConCallback* callback = c->callback.Get())
            callback(c);
    MoveState* m = e->move;
    Mvs_SetLocked(m, false);
    // Straight into the requested move: no end function runs.
    int32_t code = Mvs_GetRequestedCode(e);
    // The code indexes g_MoveStateTable, so one outside the table falls back to entry 0.
    if (code < 0 || code >= kMoveRequestCodes)
        code = 0;
    Mvs_SwitchMove(e, g_MoveStateTable[code]);
    m->stateIndex = code;
    Sub_ForceSubstitution(p);
}

// ---------------------------------------------------------------------------
// Follow-up starts

void FollowUpStart(SimEntity* e, AnimRef ref, float rate)
{
    // Shared by the get-ups and injuries. The freeze is set again here because ReactionEnd lifts
    // it before it starts a follow-up.
    Mvs_SetLocked(e->move, true);
    SetReacting(e, true);
    Mvs_SetDefaultReach(e);
    Anim_StartBlended(e, ref, kStartBoth, 0.0f, rate);
}

void GetUpAStart(SimEntity* e)
{
    Align(e, 0.0f, 1.0f, 0.0f);
    FollowUpStart(e, Anim_Ref(903), kGetUpRate);
}

void GetUpBStart(SimEntity* e)
{
    Align(e, 0.0f, 0.0f, 1.0f);
    FollowUpStart(e, Anim_Ref(2340), kGetUpRate);
}

void GetUpCStart(SimEntity* e)
{
    Align(e, 0.0f, -1.0f, 0.0f);
    // Half the time this plays the animation of GetUpBStart, otherwise 161; the draw advances the
    // game's shared random sequence.
    FollowUpStart(e, Anim_Ref(ZkRandom_NextFloat(&g_GameRandom) < 0.5f ? 2340 : 161), kGetUpRate);
}

void CallGetUpStart(SimEntity* e)
{
    // The move starts without a parameter block, so the timer has to be zeroed before
    // CallGetUpUpdate adds frame times to it.
    Mvs_EditReactionParams(e->move, [](ReactionParams& r) { r.reactionTime = 0.0f; });
    FollowUpStart(e, Anim_Ref(146), 1.0f);
}

void ChargeGetUpStart(SimEntity* e)
{
    Align(e, 0.0f, -1.0f, 0.0f);
    FollowUpStart(e, Anim_Ref(1824), 1.0f);
}

void BlockGetUpStart(SimEntity* e)
{
    Align(e, 0.0f, -1.0f, 0.0f);
    FollowUpStart(e, Anim_Ref(1010), 1.0f);
}

AnimRef InjuryAnim(int i) { return Anim_Ref(g_InjuryInfo.Animations[i]); }

// The injury starts: the stoppage first, then down for the injured time.
void InjuredStart(SimEntity* e, AnimRef ref)
{
    // An injury that starts at time 100 holds the player until the clock passes 108, unless a
    // button ends it earlier.
    Mvs_EditReactionParams(e->move, [](ReactionParams& r) { r.injuredUntil = g_SimTime + kInjuredTime; });
    if (e->move->lookState == 2)
        e->move->lookState = 1;
    FollowUpStart(e, ref, 1.0f);
}

void InjuredAStart(SimEntity* e)
{
    EVT_Injury(OnCourt(e));
    Align(e, 0.0f, 1.0f, 0.0f);
    InjuredStart(e, Anim_Ref((ZkRandom_Next(&g_GameRandom) & 1u) ? 1584 : 1585));
}

void InjuredBStart(SimEntity* e)
{
    EVT_Injury(OnCourt(e));
    Align(e, 0.0f, -1.0f, 0.0f);
    InjuredStart(e, InjuryAnim(0));
}

void InjuredCStart(SimEntity* e)
{
    EVT_Injury(OnCourt(e));
    Align(e, 0.0f, 0.0f, 1.0f);
    InjuredStart(e, InjuryAnim(1));
}

void InjuredDStart(SimEntity* e)
{
    EVT_Injury(OnCourt(e));
    InjuredStart(e, InjuryAnim(2));
}

// ---------------------------------------------------------------------------
// Ends

void StartFollowUpNow(SimEntity* e, const MoveDescriptor* followUp)
{
    Mvs_ClearTransientFlags(e->move);
    Mvs_SetLocked(e->move, false);
    Mvs_StartMove(e, followUp, nullptr);
}

// Without a follow-up the reaction ends normally. While play is live or an injury is pending, the
// follow-up starts at once. After a whistle with no foul kind yet, the player waits in
// g_CallGetUpMove. Otherwise a scene may take over, or the block or charge get-up plays first and
// carries the follow-up along.
void ReactionEnd(SimEntity* e, AnimRef ref, int first, int second)
{
    SetReacting(e, false);
    const MoveDescriptor* followUp = FollowUp(e);
    if (!followUp) {
        // Mvs_StartCollisionReaction carries the shot lock through the reaction, and this is where
        // it is released when nothing follows.
        e->move->stateFlags &= ~kStateShotLock;
        Mvs_DefaultEnd(e, ref, first, second);
        return;
    }
    const int32_t kind = EVT_GetLastFoulKind();
    if (g_InjuryPending || g_SimGameState == kGameStateLive) {
        StartFollowUpNow(e, followUp);
        return;
    }
    if (g_SimGameState == kGameStateWhistle && kind == 0) {
        StartFollowUp(e, &g_CallGetUpMove, followUp);
        return;
    }
    // Unlocked here for the scene; the two follow-up helpers below unlock for themselves.
    Mvs_SetLocked(e->move, false);
    // Drawn before the foul kind is tested, so a random number is used up even when kind is 0.
    // Moving the draw into the condition would change the sequence for everything that shares
    // g_GameRandom.
    const bool scene = ZkRandom_NextFloat(&g_GameRandom) < kCallSceneChance;
    if (scene && kind != 0 && Anim_StartHeightMatchedScene(e))
        return;
    if (kind == 2)
        StartFollowUp(e, &g_BlockGetUpMove, followUp);
    else if (kind == 1)
        StartFollowUp(e, &g_ChargeGetUpMove, followUp);
    else
        StartFollowUpNow(e, followUp);
}

void GetUpEnd(SimEntity* e, AnimRef ref, int first, int second)
{
    SetReacting(e, false);
    // Returns the root to the alignment along the third axis before the default end picks what
    // comes next; GetUpAStart and GetUpCStart had turned it otherwise.
    Align(e, 0.0f, 0.0f, 1.0f);
    Mvs_DefaultEnd(e, ref, first, second);
}

void CallGetUpEnd(SimEntity* e, AnimRef ref, int first, int second)
{
    SetReacting(e, false);
    // Also ends the block and charge get-ups, so a knocked-down player goes through two moves: the
    // one for the call, then the get-up or injury from his hit row.
    if (const MoveDescriptor* followUp = FollowUp(e))
        StartFollowUpNow(e, followUp);
    else
        Mvs_DefaultEnd(e, ref, first, second);
}

// Lying injured: down in the injury's first animation until the update lets him up.
void InjuredEnd(SimEntity* e, AnimRef, int, int)
{
    Align(e, 0.0f, 1.0f, 0.0f);
    Mvs_SetLocked(e->move, true);
    Anim_StartBlended(e, InjuryAnim(0), kStartBoth, 0.0f, 1.0f);
}

// Every reaction start but the dribble stumble's gives way to a running reaction.
bool Busy(const SimEntity* e) { return !e || !e->move || Mvs_IsInCollisionReaction(e); }

// Measures one air row from its animation: event 17 gives the start, or 0 without it, and event 20
// the landing. With event 17 at 0.2, no event 20 and a duration of 0.9, the row gets 0.2 and 0.9.
// The landing is never earlier than the start, so the playback rate can't turn negative.
void FillAirRow(HitTableRow& row)
{
    const AnimRef ref = Anim_Ref(row.animation);
    float start = Anim_FindEventTime(ref, 17, 0.0f);
    if (!(start >= 0.0f))
        start = 0.0f;
    // Without a landing marker the fall lands at the animation's end.
    float land = Anim_FindEventTime(ref, 20, 0.0f);
    if (!(land >= start))
        land = Duration(ref) > start ? Duration(ref) : start;
    row.startTime = start;
    row.landTime = land;
    // Heights are stored unscaled; HitAirStart multiplies them by the entity's scale.
    row.startHeight = Exists(ref) ? Anim_SampleRootCurve(ref, start) : 0.0f;
    row.landHeight = Exists(ref) ? Anim_SampleRootCurve(ref, land) : 0.0f;
}

// ---------------------------------------------------------------------------
// The fall to a crossover

// The one defender falling to a crossover anywhere in the game: the fall
// lasts while he still runs its move.
SimEntity* s_crossoverFaller = nullptr;
// He slips to the side the ball left, 45 degrees off the line from the ball
// handler.
constexpr int32_t kCrossoverFallSide = 0x2000;

// Unlike HitGroundStart this raises no knocked-down event and doesn't look at whether he has the
// ball.
void CrossoverFallStart(SimEntity* e)
{
    // A slip on his own: a plain get-up follows, never an injury.
    const HitTableRow* row = StartRow(e, g_GroundHitTable, kHitTableRows9);
    if (row) {
        SetFollowUp(e, row->followUp);
        Anim_StartBlended(e, Anim_Ref(row->animation), kStartBothAt, 0.0f, kGroundRate);
    }
    Mvs_SetDefaultReach(e);
}

// The direction he is thrown: away from the ball holder, turned to the side
// of the hand the ball left; straight back without a holder.
int32_t CrossoverFallDirection(const SimEntity* e)
{
    const SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    const int32_t facing = e->body ? e->body->facing : 0;
    // Without another entity holding the ball there is no line to fall along. Facing plus 0x8000
    // gives a hit angle of -32768, so row 0 and animation 657 are used.
    if (!h || h == e || !h->body || !e->body)
        return facing + 0x8000;
    const float dx = e->body->position[0] - h->body->position[0];
    const float dz = e->body->position[2] - h->body->position[2];
    // Two bodies on the same spot give no direction either.
    if (dx == 0.0f && dz == 0.0f)
        return facing + 0x8000;
    const int32_t away = ZkMath_ATan2Angle(dx, dz);
    // With away at 0x4000 and the ball in the right hand the result is 0x2000. The sum may leave
    // the 16-bit range, which ReactionBlock wraps.
    return away + (BallInRightHand(h) ? -kCrossoverFallSide : kCrossoverFallSide);
}

} // namespace

const MoveDescriptor g_CrossoverFallMove = {0, CrossoverFallStart, ReactionUpdate, ReactionEnd};

void Mvs_StartCrossoverFall(SimEntity* player, int)
{
    // The active test runs first because it also forgets a faller whose move has since changed,
    // which makes room for a new one.
    if (Mvs_IsCrossoverFallActive() || Busy(player))
        return;
    const MoveParamBlock b = ReactionBlock(player, CrossoverFallDirection(player), [](ReactionParams&) {});
    Begin(player, &g_CrossoverFallMove, &b);
    // Recorded only when the fall is really running, so a refused start doesn't block later falls.
    if (player->move->descriptor == &g_CrossoverFallMove)
        s_crossoverFaller = player;
}

int Mvs_IsCrossoverFallActive()
{
    // Nothing reports the end of the fall, so it is noticed here, when someone asks. The pointer
    // is followed on each call, so Mvs_ResetCrossoverFall must be called before the entity goes
    // away.
    if (s_crossoverFaller && !(s_crossoverFaller->move && s_crossoverFaller->move->descriptor == &g_CrossoverFallMove))
        s_crossoverFaller = nullptr;
    return s_crossoverFaller ? 1 : 0;
}

void Mvs_ResetCrossoverFall() { s_crossoverFaller = nullptr; }

const MoveDescriptor g_HitGroundMove = {0, HitGroundStart, ReactionUpdate, ReactionEnd};
const MoveDescriptor g_HitAirMove = {0, HitAirStart, ReactionUpdate, ReactionEnd};
const MoveDescriptor g_ShoveMove = {0, ShoveStart, ShoveUpdate, ReactionEnd};
const MoveDescriptor g_HitMove = {0, HitStart, ReactionUpdate, ReactionEnd};
const MoveDescriptor g_DribbleStumbleMove = {0, DribbleStumbleStart, ReactionUpdate, ReactionEnd};
const MoveDescriptor g_PostUpStumbleMove = {0, PostUpStumbleStart, StumbleUpdate, ReactionEnd};
const MoveDescriptor g_GetUpAMove = {0, GetUpAStart, ReactionUpdate, GetUpEnd};
const MoveDescriptor g_GetUpBMove = {0, GetUpBStart, nullptr, GetUpEnd};
const MoveDescriptor g_GetUpCMove = {0, GetUpCStart, nullptr, GetUpEnd};
const MoveDescriptor g_CallGetUpMove = {0, CallGetUpStart, CallGetUpUpdate, CallGetUpEnd};
const MoveDescriptor g_ChargeGetUpMove = {0, ChargeGetUpStart, nullptr, CallGetUpEnd};
const MoveDescriptor g_BlockGetUpMove = {0, BlockGetUpStart, nullptr, CallGetUpEnd};
// Only A has an end function, which keeps the player down in a lying animation when the first one
// runs out. InjuredUpdate's timer or button press releases all four.
const MoveDescriptor g_InjuredAMove = {0, InjuredAStart, InjuredUpdate, InjuredEnd};
const MoveDescriptor g_InjuredBMove = {0, InjuredBStart, InjuredUpdate, nullptr};
const MoveDescriptor g_InjuredCMove = {0, InjuredCStart, InjuredUpdate, nullptr};
const MoveDescriptor g_InjuredDMove = {0, InjuredDStart, InjuredUpdate, nullptr};

const HitTableRow g_HitTable[kHitTableRows9] = {
    Row9(0, 743, nullptr, J4),  Row9(1, 743, nullptr, J4),  Row9(2, 1940, nullptr, J4),
    Row9(3, 1361, nullptr, J4), Row9(4, 1361, nullptr, J4), Row9(5, 1361, nullptr, J4),
    Row9(6, 1939, nullptr, J4), Row9(7, 743, nullptr, J4),  Row9(8, 743, nullptr, J4)};
// A hit angle of 0 falls in row 4, so animation 295 plays and g_GetUpCMove follows, or
// g_InjuredBMove if he is hurt.
const HitTableRow g_GroundHitTable[kHitTableRows9] = {
    Row9(0, 657, G1, J1), Row9(1, 487, G2, J3),  Row9(2, 2104, G3, J2), Row9(3, 82, G3, J2),  Row9(4, 295, G3, J2),
    Row9(5, 81, G3, J2),  Row9(6, 2103, G3, J2), Row9(7, 486, G2, J3),  Row9(8, 657, G1, J1)};
const HitTableRow g_GroundHitBallTable[kHitTableRows9] = {
    Row9(0, 2143, G1, J1), Row9(1, 2143, G1, J1), Row9(2, 1674, G2, J3), Row9(3, 1961, G3, J2), Row9(4, 1961, G3, J2),
    Row9(5, 1961, G3, J2), Row9(6, 1675, G2, J3), Row9(7, 2143, G1, J1), Row9(8, 2143, G1, J1)};
const HitTableRow g_ShoveTable[kHitTableRows9] = {
    Row9(0, 2418, nullptr, J4), Row9(1, 2418, nullptr, J4), Row9(2, 24, nullptr, J4),
    Row9(3, 296, nullptr, J4),  Row9(4, 296, nullptr, J4),  Row9(5, 296, nullptr, J4),
    Row9(6, 25, nullptr, J4),   Row9(7, 2418, nullptr, J4), Row9(8, 2418, nullptr, J4)};
// The three air tables are not const because Mvs_InitAirHitTables writes their times and heights.
HitTableRow g_AirHitBallTable[kHitTableRows5] = {Row5(0, 1137, G1, J1), Row5(1, 2154, G2, J3), Row5(2, 212, G3, J2),
                                                 Row5(3, 2155, G2, J3), Row5(4, 1137, G1, J1)};
HitTableRow g_AirHitTableA[kHitTableRows5] = {Row5(0, 2126, nullptr, J4), Row5(1, 1962, nullptr, J4),
                                              Row5(2, 39, nullptr, J4), Row5(3, 39, nullptr, J4),
                                              Row5(4, 2126, nullptr, J4)};
HitTableRow g_AirHitTableB[kHitTableRows5] = {Row5(0, 2127, nullptr, J4), Row5(1, 40, nullptr, J4),
                                              Row5(2, 40, nullptr, J4), Row5(3, 1963, nullptr, J4),
                                              Row5(4, 2127, nullptr, J4)};

ReactionParams Mvs_GetReactionParams(const MoveState* move)
{
    // Returns a copy, so changes to it reach the move only through Mvs_SetReactionParams or
    // Mvs_EditReactionParams.
    ReactionParams r;
    std::memcpy(&r, move->params.words, sizeof r);
    return r;
}

void Mvs_SetReactionParams(MoveState* move, const ReactionParams& params)
{
    std::memcpy(move->params.words, &params, sizeof params);
}

// Takes the first row whose bound is not below the angle, so bounds must rise and are inclusive:
// in a nine-row table 7645 gives row 4 and 7646 gives row 5. The last row is returned untested,
// which means rows must be at least 1.
const HitTableRow* Mvs_LookupHitRow(const HitTableRow* table, int rows, int32_t hitAngle)
{
    for (int i = 0; i < rows - 1; ++i)
        if (table[i].bound >= hitAngle)
            return &table[i];
    return &table[rows - 1];
}

const HitTableRow* Mvs_SelectAirHitTable(SimEntity* e)
{
    const uint32_t f = AnimFlags(e);
    if (f & kAnimAirA)
        return g_AirHitTableA;
    // Has to stay ahead of the with-ball test: both layup and dunk bits are also part of
    // kAnimWithBall, so in the other order this branch would never be reached.
    if (f & kAnimLayupDunk)
        return BallInRightHand(e) ? g_AirHitTableA : g_AirHitTableB;
    if (f & kAnimWithBall) {
        if (HoldsBall(e))
            return g_AirHitBallTable;
        // The animation has ball flags but this entity isn't the holder, so the hand decides
        // nothing and the side is drawn at random.
        return ZkRandom_NextFloat(&g_GameRandom) < 0.5f ? g_AirHitTableA : g_AirHitTableB;
    }
    return BallInRightHand(e) ? g_AirHitTableA : g_AirHitTableB;
}

void Mvs_StartCollisionHit(SimEntity* entity, int32_t hitDirection)
{
    if (Busy(entity))
        return;
    // Matters to the air hit, which asks for this permission; the ground hit consults the referees
    // without it.
    const MoveParamBlock b = ReactionBlock(entity, hitDirection, [](ReactionParams& r) { r.injuryAllowed = 1; });
    Begin(entity, Airborne(entity) ? &g_HitAirMove : &g_HitGroundMove, &b);
}

void Mvs_StartCollisionShove(SimEntity* entity, int32_t hitDirection)
{
    // A shove gives way to more than a full hit does. A requested move in particular would make
    // ShoveUpdate unlock on its first run, so the shove isn't started at all.
    if (Busy(entity) || (AnimFlags(entity) & (kAnimBit5 | kAnimReaction)) || Mvs_GetRequestedCode(entity) != 0 ||
        Airborne(entity))
        return;
    const MoveParamBlock b = ReactionBlock(entity, hitDirection, [](ReactionParams&) {});
    Begin(entity, &g_ShoveMove, &b);
}

void Mvs_StartCollisionReaction(SimEntity* entity, int32_t hitDirection, int32_t injuryAllowed)
{
    if (Busy(entity) || (AnimFlags(entity) & kAnimBit5))
        return;
    const MoveParamBlock b =
        ReactionBlock(entity, hitDirection, [injuryAllowed](ReactionParams& r) { r.injuryAllowed = injuryAllowed; });
    // The shot lock outlives the cancel.
    MoveState* m = entity->move;
    const bool shotLock = (m->stateFlags & kStateShotLock) != 0;
    // Taken off before the cancel and put back after it, so the cancelled move is finished without
    // the lock while the reaction still starts with it.
    m->stateFlags &= ~kStateShotLock;
    CancelRunningMove(entity);
    if (shotLock)
        m->stateFlags |= kStateShotLock;
    Mvs_StartMove(entity, Airborne(entity) ? &g_HitAirMove : &g_HitMove, &b);
}

void Mvs_StartPostUpStumble(SimEntity* entity)
{
    if (Busy(entity) || !Mvs_IsLiveDropStep(entity))
        return;
    // Read before Begin replaces the running move's parameters, then handed over in the new block.
    // The direction 0 has no effect, since the post-up stumble uses no hit table.
    const int32_t kept = Mvs_GetReactionParams(entity->move).keptWord;
    const MoveParamBlock b = ReactionBlock(entity, 0, [kept](ReactionParams& r) { r.keptWord = kept; });
    Begin(entity, &g_PostUpStumbleMove, &b);
}

void Mvs_StartDribbleStumble(SimEntity* entity)
{
    if (!entity || !entity->move)
        return;
    CancelRunningMove(entity);
    Mvs_StartMove(entity, &g_DribbleStumbleMove, nullptr);
    if (g_GameSettings.GameType != kGameTypePractice)
        if (SimPlayer* p = OnCourt(entity))
            EvtLog_RecordDribbleStumble(p);
}

int Mvs_IsInCollisionReaction(const SimEntity* entity)
{
    if (!entity)
        return 0;
    // The animation flag is enough by itself, so an entity counts as reacting even when its
    // descriptor is not in the list below.
    if (AnimFlags(entity) & kAnimReaction)
        return 1;
    const MoveDescriptor* d = entity->move ? entity->move->descriptor : nullptr;
    static const MoveDescriptor* const kReactions[] = {
        &g_GetUpAMove,       &g_GetUpBMove,      &g_GetUpCMove,       &g_CallGetUpMove, &g_ChargeGetUpMove,
        &g_BlockGetUpMove,   &g_InjuredAMove,    &g_InjuredBMove,     &g_InjuredCMove,  &g_InjuredDMove,
        &g_HitGroundMove,    &g_HitAirMove,      &g_ShoveMove,        &g_HitMove,       &g_DribbleStumbleMove,
        &g_PostUpStumbleMove};
    for (const MoveDescriptor* r : kReactions)
        if (d == r)
            return 1;
    return 0;
}

int Mvs_IsDribbleStumbling(const SimEntity* entity)
{
    return entity && entity->move && entity->move->descriptor == &g_DribbleStumbleMove;
}

void Mvs_ResetFallTiming(SimEntity* entity)
{
    if (!entity)
        return;
    if (entity->body)
        Phy_ResetLimits(entity->body);
    if (entity->anim) {
        // HitAirStart changes the playback rate to fit the fall; both channels return to normal
        // speed so that the rest of the animation isn't stretched too.
        entity->anim->chanA.rate = 1.0f;
        entity->anim->chanB.rate = 1.0f;
    }
}

void Mvs_CollisionLand(SimEntity* entity, AnimRef, float) { Mvs_ResetFallTiming(entity); }

// Must run once the animations can be looked up and before the first air hit. With the tables
// still at zero, HitAirStart would compute a rate of 0 and the animation would stand still.
void Mvs_InitAirHitTables()
{
    for (HitTableRow* table : {g_AirHitBallTable, g_AirHitTableA, g_AirHitTableB})
        for (int i = 0; i < kHitTableRows5; ++i)
            FillAirRow(table[i]);
}
