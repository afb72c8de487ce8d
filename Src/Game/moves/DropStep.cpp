/*
 * Runs the drop step of a post player and the paired answer of his defender, plus the plain post
 * defence stance the defender falls back to when the post player shoots. Mvs_StartDropStepPair
 * puts both into their moves with parameter blocks that name each other as partner, and the
 * updates then read each other's state through those blocks. A side is coded 0 or 2, with 1 for
 * centred or no direction, and a pair started as a hold plays a static pose without steps.
 * Animation events arm the contact and set the rate; once armed, a random roll against the
 * defender's position can turn the step into a stumble. Both moves are locked while they run, so
 * each way out unlocks first.
 */
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/CollisionReactions.h"
#include "Game/moves/ContactMoveInternal.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassInternal.h"
#include "Game/moves/PostMoves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace contact_moves;
using pass_internal::HoldsGameBall;
using pass_internal::Rating;
using pass_internal::UserControlled;

// One parameter layout, DropStepParams, serves this move and the defender's answer, which is why
// queries can read the partner or the side from either. The post defence stance has its own
// layout.
const MoveDescriptor g_DropStepMoveDesc = {0, Mvs_DropStepStart, Mvs_DropStepUpdate, Mvs_DropStepEnd};
const MoveDescriptor g_DropStepDefenseMoveDesc = {0, Mvs_DropStepDefenseStart, Mvs_DropStepDefenseUpdate,
                                                  Mvs_DropStepDefenseEnd};
const MoveDescriptor g_PostDefenseMoveDesc = {0, Mvs_PostDefenseStart, Mvs_PostDefenseUpdate,
                                              Anim_StartRequestedMove};

namespace {

constexpr float kDropStepRate[][2] = {{20, 1.1f},  {40, 1.1f},  {50, 1.3f}, {75, 1.6f},
                                      {80, 1.65f}, {90, 1.7f}, {100, 1.75f}};
constexpr float kPostRate[][2] = {{50, 1.15f}, {75, 1.25f}, {80, 1.3f}, {90, 1.5f}, {100, 1.55f}};
// The first column of these tables is the low post rating. Reach and chances fall as it rises, so
// a better post player is harder to dislodge.
constexpr float kDislodgeReach[][2] = {{50, 63.5f}, {55, 58.42f}, {60, 55.88f}, {65, 48.26f},
                                       {70, 45.72f}, {80, 38.1f},  {90, 25.4f},  {100, 12.7f}};
constexpr float kDislodgeFar[][2] = {{30, 0.5f},  {40, 0.4f}, {50, 0.3f},  {60, 0.2f},
                                     {75, 0.15f}, {80, 0.1f}, {90, 0.01f}, {95, 0.0f}};
constexpr float kDislodgeNear[][2] = {{50, 0.8f},  {60, 0.7f}, {70, 0.6f}, {75, 0.55f},
                                      {80, 0.4f},  {85, 0.3f}, {90, 0.1f}, {95, 0.05f}};

constexpr int kHoldPair = 497;
constexpr int kDropBackSide0 = 703, kDropBackSide2 = 2234;
constexpr int kDropSide0 = 472, kDropSide2 = 1168;
constexpr int kStepSide0 = 274, kStepSide2 = 275;
constexpr int kAnswerSide0 = 274, kAnswerSide2 = 108;
constexpr int kAnswerHold = 2219;
constexpr int kShuffleEarly0 = 899, kShuffleLate0 = 1269, kShuffleLate2 = 1268;
// Indexed directly by the side, 0, 1 or 2, so the order must match that coding.
constexpr int kStanceAnims[3] = {394, 2512, 1053};
constexpr uint32_t kWindowMarker = 50;
constexpr uint32_t kRateMarker = 1;

// With 65536 units to a turn this is about 165 degrees: the basket must be almost straight behind
// him.
constexpr int32_t kBackToBasket = 30037;
// Just over 45 degrees, the least turn that counts as a deliberate change of direction.
constexpr int32_t kTurnThreshold = 8193;
constexpr float kHoldSpeed = 0.25f;
constexpr float kStickSpeed = 0.1f;
constexpr float kHoldSeconds = 0.5f;
constexpr float kDribbleHoldOff = 1.15f;
constexpr float kMarkerLead = 0.5f;
constexpr float kEndingTime = 0.15f;
constexpr float kTargetDistance = 304.8f;
constexpr float kNoDefenderDistance = 3048.0f;
constexpr float kAhead = 25.4f;
constexpr float kBeaten = -7.62f;
constexpr float kEndAhead = 12.7f;
constexpr float kStanceRate = 1.7f;
constexpr uint32_t kBlendAtTime = kAnimStartA | kAnimStartB | kAnimStartAtTime;
constexpr uint32_t kControlStickBits = (1u << 8) | (1u << 9);

// The parameter words are reinterpreted without a check, so callers outside the move's own
// functions must test the current move first.
DropStepParams* Params(const SimEntity* e) { return ParamsOf<DropStepParams>(e->move); }
PostDefenseParams* Stance(const SimEntity* e) { return ParamsOf<PostDefenseParams>(e->move); }


int32_t LowPost(const SimEntity* e) { return Rating(e, kRstLowPost, kRatingLowPost); }

void ClearStickBits(SimEntity* e)
{
    if (e->control)
        e->control->inputFlags &= ~kControlStickBits;
}

float SkillFactor()
{
    // Applied only to the near chance in Mvs_RollPostDislodge; levels other than 0, 1 and 2 leave
    // it unchanged.
    switch (g_GameSettings.SkillLevel) {
    case 0: return 0.5f;
    case 1: return 0.7f;
    case 2: return 1.2f;
    default: return 1.0f;
    }
}

// Which way the stick turns him from his facing: 1 none, 0 (at most 0) or 2.
int StickSide(const SimEntity* e, int32_t threshold)
{
    if (!e->control)
        return 1;
    // A facing of 10000 with a desired heading of 20000 gives -10000, hence side 0; the reverse
    // gives 2. With a threshold of 0 any difference counts, but the stick must still be pushed
    // beyond 0.1.
    const int32_t diff = ZkMath_Signed16(int32_t(Anim_GetFacing(e)) - int32_t(e->control->desiredHeading));
    const bool turned = threshold > 0 ? AbsAngle(diff) >= threshold : diff != 0;
    if (!turned || !(e->control->desiredSpeed > kStickSpeed))
        return 1;
    return diff <= 0 ? 0 : 2;
}

void PlayIfNew(SimEntity* e, AnimRef ref, float rate)
{
    // Updates ask for the same animation repeatedly; without the comparison it would restart at
    // time 0 on each one and never advance.
    if (ref && LayerAnim(e) != ref)
        Anim_StartBlended(e, ref, kBlendAtTime, 0.0f, rate);
}

// The hold's two parts come from one pair animation.
AnimRef HoldPart(int member) { return PairMember(Anim_Ref(kHoldPair), member); }

} // namespace

float Mvs_GetDropStepRate(int32_t lowPost) { return Anim_EvalCurveTable(kDropStepRate, float(lowPost)); }
float Mvs_GetPostStepRate(int32_t lowPost) { return Anim_EvalCurveTable(kPostRate, float(lowPost)); }

void Mvs_StartDropStep(SimEntity* post)
{
    if (!post || !post->control)
        return;
    // Only the sign of this angle picks the side later: negative gives side 2, zero or positive
    // side 0.
    const int32_t angle =
        ZkMath_Signed16(Phy_GetAngleToAttackedBasket(post) - int32_t(post->control->desiredHeading));
    Mvs_StartDropStepPair(post, Mvs_GetPostPartner(post), angle);
}

void Mvs_StartDropStepPair(SimEntity* a, SimEntity* b, int32_t angle)
{
    // Nothing has been changed on either player at this point, so a refused request leaves both as
    // they were.
    if (!a || !b || !a->move || !b->move || InMove(a, &g_DropStepMoveDesc) || Mvs_IsDefendingDropStep(b))
        return;
    ReleaseHeldHeading(a);
    ReleaseHeldHeading(b);
    // A player who isn't user controlled gets the hold, as does a user whose desired speed is at
    // most 0.25. The value is taken from the attacker and shared, so both play the same kind.
    const int32_t hold = !UserControlled(a) || Mvs_GetDesiredSpeed(a) <= kHoldSpeed ? 1 : 0;
    auto block = [&](SimEntity* partner, int32_t side) {
        MoveParamBlock m;
        // The whole block is filled with the standard pattern first, so that parameters not set
        // below hold a known value.
        ZkMem_Set(&m, kMoveParamFill, sizeof m);
        auto* p = reinterpret_cast<DropStepParams*>(m.words);
        p->partner = partner;
        p->angle = angle;
        p->hold = hold;
        p->contactArmed = 0;
        p->extraSteps = 0;
        p->answerVariant = 0;
        p->side = side;
        return m;
    };

    ResetMotion(a);
    Mvs_SetLocked(a->move, false);
    MoveParamBlock pa = block(b, 0);
    Mvs_StartMove(a, &g_DropStepMoveDesc, &pa);

    ResetMotion(b);
    Mvs_FinishMove(b);
    Mvs_ClearTransientFlags(b->move);
    Mvs_SetLocked(b->move, false);
    // The defender passes through the drop step's own start for a moment, since that function
    // works out his side and plays his half of the animation; the defence start does neither.
    MoveParamBlock pb = block(a, 0);
    Mvs_StartMove(b, &g_DropStepMoveDesc, &pb);
    // The side has to be read before the next start replaces the block. An angle of -3000 makes it
    // 2, and a hold makes it 1; the first start has also locked him, so he must be unlocked again.
    const int32_t side = Params(b)->side;
    Mvs_SetLocked(b->move, false);
    ResetMotion(b);
    pb = block(a, side);
    Mvs_StartMove(b, &g_DropStepDefenseMoveDesc, &pb);

    // Both moves are updated at once, attacker first, rather than waiting for their next regular
    // update.
    Mvs_UpdateEntityMove(a);
    Mvs_UpdateEntityMove(b);
}

void Mvs_DropStepStart(SimEntity* entity)
{
    MoveState* m = entity->move;
    DropStepParams* p = Params(entity);
    Mvs_SetLocked(m, true);
    m->stateFlags &= ~kStatePivotBits;
    // The same start serves both players, and the team on offence decides which half is played.
    const bool offence = TeamOf(entity) && TeamOf(entity) == g_OffenseTeam;
    AnimRef anim;
    float rate = 1.0f;
    if (p->hold) {
        // A hold has no direction. The null steps and zero window also make Mvs_DropStepExtraStep
        // refuse.
        p->side = 1;
        p->stepAnims[0] = p->stepAnims[1] = nullptr;
        p->stepWindow[0] = p->stepWindow[1] = 0.0f;
        anim = HoldPart(offence ? 0 : 1);
    } else {
        p->backToBasket =
            AbsAngle(Phy_GetAngleToAttackedBasket(entity) - int32_t(Anim_GetFacing(entity))) >= kBackToBasket;
        rate = Mvs_GetDropStepRate(LowPost(entity));
        p->side = p->angle < 0 ? 2 : 0;
        const AnimRef step = Anim_Ref(p->side == 2 ? kStepSide2 : kStepSide0);
        p->stepAnims[0] = p->stepAnims[1] = step;
        if (offence)
            anim = Anim_Ref(p->backToBasket ? (p->side == 2 ? kDropBackSide2 : kDropBackSide0)
                                            : (p->side == 2 ? kDropSide2 : kDropSide0));
        else
            anim = Anim_Ref(p->side == 2 ? kAnswerSide2 : kAnswerSide0);
        // The window runs between the first two markers of the animation: markers at 0.4 and 0.9 s
        // give 0.4 to 0.9. The small offset skips the marker already found, and with only one
        // marker the window shrinks to a single instant.
        const float start = MarkerTime(anim, kWindowMarker, 0.0f);
        const float next = anim ? Anim_FindEventTime(anim, kWindowMarker, start + 1e-4f) : -INFINITY;
        p->stepWindow[0] = start;
        p->stepWindow[1] = std::isfinite(next) && next > start ? next : start;
    }
    p->steppedOnce = 0;
    p->startHeading = entity->control ? float(entity->control->desiredHeading) : 0.0f;
    if (offence) {
        // Only the attacker uses the rating's rate and, in a live step, pays the fatigue charge.
        // The defender's half plays at rate 1.
        Anim_Start(entity, anim, 1, 1, 0.0f, p->hold ? 1.0f / 3.0f : kAnimBlendTime, rate);
        if (!p->hold)
            if (SimPlayer* pl = PlayerOf(entity))
                Rst_ChargeMove(pl, 0.002f, 0.4f);
    } else {
        Anim_Start(entity, anim, 1, 1, 0.0f, kAnimBlendTime, 1.0f);
    }
    Mvs_SetDefaultReach(entity);
    if (SimPlayer* pl = PlayerOf(entity))
        EVT_DropStep(pl);
}

void Mvs_DropStepUpdate(SimEntity* entity)
{
    MoveState* m = entity->move;
    DropStepParams* p = Params(entity);
    // The hold deadline and the crossover cooldown are pushed ahead on each update, so they can't
    // run out while the step lasts.
    Mvs_SetHoldDeadline(m, kHoldSeconds);
    m->stateFlags &= ~kStatePivotBits;
    if (entity->ai)
        entity->ai->crossoverCooldown = g_SimTime + kDribbleHoldOff;
    ClearStickBits(entity);
    Mvs_DropStepExtraStep(entity, LayerTime(entity));
    // Once contact is armed, the roll is repeated on each update, so the total risk grows with the
    // time spent near the defender. A stumble returns at once because it replaces this move.
    if (p->contactArmed && Mvs_RollPostDislodge(entity, Mvs_GetPostPartner(entity), 1.0f)) {
        Mvs_StartPostUpStumble(entity);
        return;
    }
    // A requested pass or shot cuts the step short. The unlock must come before the final update,
    // which can then act on the request.
    if (IsPassOrShotCode(Mvs_GetRequestedCode(entity))) {
        ResetMotion(entity);
        m->stateFlags &= ~kStateProtectedDribble;
        Mvs_SetLocked(m, false);
        if (SimPlayer* pl = PlayerOf(entity))
            EVT_DropStepEnd(pl);
        Mvs_UpdateEntityMove(entity);
    }
}

void Mvs_DropStepExtraStep(SimEntity* entity, float t)
{
    DropStepParams* p = Params(entity);
    const float start = p->stepWindow[0], end = p->stepWindow[1];
    // At most two extra steps, and only inside the window, both ends included. A window that
    // starts at 0 means there was no marker and no step is allowed.
    if (p->extraSteps >= 2 || !(start > 0.0f) || !(end > 0.0f) || t < start || t > end)
        return;
    const bool firstHalf = end > start ? (t - start) / (end - start) < 0.5f : true;
    if (Mvs_GetDesiredSpeed(entity) <= kHoldSpeed)
        return;
    // A user asks with the post move button; for others, a desired heading turned at least 8193
    // units from the one at the start counts as asking.
    bool asked;
    if (UserControlled(entity))
        asked = Con_IsPostMoveButtonDown(entity->control->port) != 0;
    else
        asked = entity->control &&
                AbsAngle(int32_t(p->startHeading) - int32_t(entity->control->desiredHeading)) >= kTurnThreshold;
    const AnimRef step = p->stepAnims[firstHalf ? 0 : 1];
    if (!asked || !step)
        return;
    const float rate = Mvs_GetPostStepRate(LowPost(entity));
    // The window isn't measured again for the new animation, so a second extra step is judged by
    // the times of the first one.
    p->extraSteps += 1;
    p->steppedOnce = 1;
    Anim_Start(entity, step, 1, 1, 0.0f, 0.2f, rate);
    ResetMotion(entity);
    if (entity->anim)
        entity->anim->chanA.rate = entity->anim->chanB.rate = rate;
    // The defender's expected side is flipped too, so his update compares his stick with the new
    // direction.
    if (SimEntity* partner = p->partner; partner && InMove(partner, &g_DropStepDefenseMoveDesc))
        Params(partner)->side = Params(partner)->side == 2 ? 0 : 2;
}

void Mvs_DropStepEnd(SimEntity* entity, AnimRef ref, int first, int second)
{
    // The requested move is started before the end event is sent, so listeners are told after the
    // change.
    Anim_StartRequestedMove(entity, ref, first, second);
    if (SimPlayer* pl = PlayerOf(entity))
        EVT_DropStepEnd(pl);
}

int Mvs_RollPostDislodge(SimEntity* post, SimEntity* defender, float factor)
{
    if (!post)
        return 0;
    // The defaults make a missing defender fail the test below without a random draw.
    float distance = kNoDefenderDistance;
    bool inFront = false;
    if (defender) {
        float v[3];
        Sim_GetVecToOffenseBasket(post, v);
        distance = DistanceFromLine(post, v, Sim_GetEntityPosition(defender));
        // The defender must be in front and close to the line from the post player to the basket;
        // being near him elsewhere has no effect.
        inFront = Sim_IsInFrontOf(defender, post) != 0;
    }
    const float lowPost = float(LowPost(post));
    const float reach = factor * Anim_EvalCurveTable(kDislodgeReach, lowPost);
    if (!inFront || distance >= reach)
        return 0;
    const float far = factor * Anim_EvalCurveTable(kDislodgeFar, lowPost);
    const float near = factor * Anim_EvalCurveTable(kDislodgeNear, lowPost) * SkillFactor();
    // The chance runs from near at distance 0 to far at the edge of reach. For rating 80, factor 1
    // and skill factor 1, reach is 38.1, near 0.4 and far 0.1, so a distance of 19.05 gives 0.25.
    // A factor of 2 doubles the reach and both chances.
    const float chance = near + (far - near) * distance / reach;
    return ZkRandom_NextFloat(&g_GameRandom) < chance ? 1 : 0;
}

void Mvs_OnPostContact(SimEntity* a, SimEntity* b)
{
    // The ball holder is the post player whichever way round the pair arrives; contact without the
    // ball is ignored.
    SimEntity* post = HoldsGameBall(a) ? a : HoldsGameBall(b) ? b : nullptr;
    if (!post)
        return;
    SimEntity* defender = post == a ? b : a;
    // A real collision rolls with factor 2, against 1 for the roll in the update.
    if (Mvs_IsLiveDropStep(post) && Params(post)->contactArmed && Mvs_RollPostDislodge(post, defender, 2.0f))
        Mvs_StartPostUpStumble(post);
}

void Mvs_OnDropStepRateEvent(SimEntity* entity)
{
    if (!Mvs_IsLiveDropStep(entity) || !entity->anim)
        return;
    const float rate = Mvs_GetPostStepRate(LowPost(entity));
    entity->anim->chanA.rate = entity->anim->chanB.rate = rate;
}

void Mvs_OnDropStepContactEvent(SimEntity* entity)
{
    // The move is checked first, because in another move the same words would belong to something
    // else and be overwritten.
    if (InMove(entity, &g_DropStepMoveDesc))
        Params(entity)->contactArmed = 1;
}

int Mvs_GetDropStepTarget(const SimEntity* entity, float* out)
{
    if (!Mvs_IsDefendingDropStep(entity)) {
        out[0] = out[1] = out[2] = 0.0f;
        return 0;
    }
    // A quarter turn from his facing, or three quarters for the other side. Facing 0 with side 0
    // gives the point (304.8, 0, 0), and side 2 gives (-304.8, 0, 0), relative to him.
    const int32_t a = int32_t(Anim_GetFacing(entity)) + (Params(entity)->side == 0 ? 16384 : 49152);
    out[0] = kTargetDistance * ZkMath_Sin(a);
    out[1] = 0.0f;
    out[2] = kTargetDistance * ZkMath_Cos(a);
    return 1;
}

void Mvs_DropStepDefenseStart(SimEntity* entity)
{
    DropStepParams* p = Params(entity);
    Mvs_SetLocked(entity->move, true);
    Mvs_SetDefaultReach(entity);
    // Partner, side and hold arrive in the block and must not be reset here; stance 1 means he
    // hasn't shifted to either side yet.
    p->answerFlag = 1;
    p->stance = 1;
    p->reaction = 0;
}

int Mvs_ShouldLeaveDropStepDefense(SimEntity* defender)
{
    const int32_t code = Mvs_GetRequestedCode(defender);
    const bool r = code == 44 || code == 41;
    SimEntity* post = Mvs_GetPostPartner(defender);
    // A hold doesn't count as live, so in a hold the defender stays only while the post player's
    // animation has property bit 22. Codes 44 and 41 release him in every case.
    if (post && !Mvs_IsLiveDropStep(post))
        return r || !(post->anim && (post->anim->properties & (1u << 22))) ? 1 : 0;
    if (defender->control && (defender->control->inputFlags & kConInputFacingModeMask))
        return r ? 1 : 0;
    if (!post)
        return 1;
    return r ? 1 : 0;
}

void Mvs_DropStepDefenseUpdate(SimEntity* entity)
{
    MoveState* m = entity->move;
    DropStepParams* p = Params(entity);
    m->stateFlags |= kStateProtectedDribble;
    ClearStickBits(entity);
    SimEntity* partner = p->partner;
    // The shot is checked first, so the defender goes into the post stance and not through the
    // general exit below.
    if (partner && Mvs_IsShooting(partner->move)) {
        Mvs_SetLocked(m, false);
        Mvs_StartPostDefense(entity);
        return;
    }
    if (Mvs_ShouldLeaveDropStepDefense(entity)) {
        Mvs_SetLocked(m, false);
        Mvs_UpdateEntityMove(entity);
        return;
    }
    if (p->hold)
        return;
    const int dir = StickSide(entity, 0);
    AnimRef anim = nullptr;
    auto shuffle = [&](bool early) {
        // Side 0 has separate early and late shuffles. Side 2 has only a late one and uses the
        // hold animation when early.
        anim = Anim_Ref(dir == 0 ? (early ? kShuffleEarly0 : kShuffleLate0) : (early ? kAnswerHold : kShuffleLate2));
        p->stance = dir;
        p->reaction = 1;
    };
    if (dir == 1) {
        anim = Anim_Ref(kAnswerHold);
    } else {
        // Early means that the post player's step is still more than 0.5 s from its marker;
        // without a partner it counts as late.
        const bool early = partner && !Mvs_IsDropStepPastMarker(partner);
        if (p->stance != dir) {
            shuffle(early);
        } else if (!early && partner) {
            float v[3];
            Sim_GetVecToOffenseBasket(partner, v);
            float d = DistanceFromLine(partner, v, Sim_GetEntityPosition(entity));
            float dv[3];
            Sim_GetVecToOffenseBasket(entity, dv);
            const int32_t aP = ZkMath_Signed16(ZkMath_ATan2Angle(v[0], v[2]));
            const int32_t aD = ZkMath_Signed16(ZkMath_ATan2Angle(dv[0], dv[2]));
            // The distance from the line is given a sign by comparing bearings to the basket:
            // negative when the defender is on the wrong side of the post player for this step.
            // Bearings on opposite sides of zero can't be ordered like that, so the plain size is
            // used when he follows the right side.
            if (aD < aP && p->side == 2)
                d = -d;
            if (aP < aD && p->side == 0)
                d = -d;
            if (((aP < 0) != (aD < 0)) && p->side == dir)
                d = std::fabs(d);
            bool ahead = false, beaten = false;
            // On the right side, more than 25.4 cm ahead lets him keep shuffling, and worse than
            // 7.62 cm behind drops him into the hold animation. Between the two nothing new is
            // started.
            if (p->side == dir) {
                ahead = d > kAhead;
                beaten = d < kBeaten;
            } else if (p->reaction != 2) {
                ahead = p->reaction == 1;
            }
            if (beaten)
                anim = Anim_Ref(kAnswerHold);
            else if (ahead)
                shuffle(false);
        }
    }
    // He is turned opposite to the post player's direction to the basket, which squares him up to
    // a man coming that way. It is set again on each update because the post player moves.
    if (partner)
        Anim_SetFacing(entity, Phy_GetAngleToAttackedBasket(partner) + 32768);
    if (anim)
        PlayIfNew(entity, anim, 1.0f);
}

void Mvs_DropStepDefenseEnd(SimEntity* entity, AnimRef ref, int first, int second)
{
    DropStepParams* p = Params(entity);
    const int dir = StickSide(entity, kTurnThreshold);
    SimEntity* partner = p->partner;
    // If he still pushes toward the right side and is far enough ahead across the court, his
    // animation is repeated instead of ending. Reaction 2 marks that, so the next end goes through
    // unless a shuffle has reset it to 1.
    if (p->reaction != 2 && p->side == dir && partner) {
        const SimTeam* t = TeamOf(entity);
        const int32_t sign = t && t->gameState && t->gameState->Direction < 0 ? -1 : 1;
        // The attack direction mirrors the x axis, so one test serves both ends. With direction +1
        // and side 2, a defender at x 50 against 30 is 20 cm ahead and repeats; on side 0 the same
        // positions give -20 and he finishes.
        float ahead = (Sim_GetEntityPosition(entity)[0] - Sim_GetEntityPosition(partner)[0]) * float(sign);
        if (dir != 2)
            ahead = -ahead;
        if (ahead > kEndAhead) {
            p->reaction = 2;
            Anim_StartBlended(entity, ref, kBlendAtTime, 0.0f, 1.0f);
            return;
        }
    }
    p->reaction = 2;
    Anim_StartRequestedMove(entity, ref, first, second);
}

void Mvs_StartPostDefense(SimEntity* entity) { Mvs_SwitchMove(entity, &g_PostDefenseMoveDesc); }

void Mvs_PostDefenseStart(SimEntity* entity)
{
    entity->move->stateFlags |= kStateProtectedDribble;
    Mvs_SetLocked(entity->move, true);
    // The side must be 1 before the stance is played, as that function does nothing once a side is
    // taken.
    Stance(entity)->side = 1;
    Mvs_PostDefensePlayStance(entity);
    Mvs_SetDefaultReach(entity);
}

void Mvs_PostDefenseUpdate(SimEntity* entity)
{
    MoveState* m = entity->move;
    m->stateFlags |= kStateProtectedDribble;
    ClearStickBits(entity);
    if (Mvs_GetRequestedCode(entity) == 44) {
        Mvs_SetLocked(m, false);
        Mvs_UpdateEntityMove(entity);
        return;
    }
    // He stays only while the face-away mode is held. From the centre he may still shift to a
    // side; after that the side is fixed until the move ends.
    if (entity->control && (entity->control->inputFlags & kConInputFacingModeMask) == kConInputFaceAway) {
        if (Stance(entity)->side == 1)
            Mvs_PostDefensePlayStance(entity);
        return;
    }
    Mvs_SetLocked(m, false);
    Mvs_SwitchMove(entity, &g_DefaultMove);
}

void Mvs_PostDefensePlayStance(SimEntity* entity)
{
    PostDefenseParams* s = Stance(entity);
    if (s->side != 1)
        return;
    // The side changes only for a stick turned more than 45 degrees from his facing; otherwise the
    // centred animation is kept or started.
    const int dir = StickSide(entity, kTurnThreshold);
    if (dir != 1)
        s->side = dir;
    PlayIfNew(entity, Anim_Ref(kStanceAnims[s->side]), kStanceRate);
}

int Mvs_IsLiveDropStep(const SimEntity* entity)
{
    // InMove has to come first, so the parameters are read only when they belong to this move.
    return InMove(entity, &g_DropStepMoveDesc) && !Params(entity)->hold ? 1 : 0;
}
int Mvs_IsHoldDropStep(const SimEntity* entity)
{
    return InMove(entity, &g_DropStepMoveDesc) && Params(entity)->hold ? 1 : 0;
}
int Mvs_IsDefendingDropStep(const SimEntity* entity) { return InMove(entity, &g_DropStepDefenseMoveDesc) ? 1 : 0; }
int Mvs_IsDefendingPost(const SimEntity* entity)
{
    return Mvs_IsDefendingDropStep(entity) || InMove(entity, &g_PostDefenseMoveDesc) ? 1 : 0;
}

namespace {
// -1 stands for not being in the post stance, which keeps it distinct from side 0 in the queries
// that follow.
int StanceSide(const SimEntity* entity) { return InMove(entity, &g_PostDefenseMoveDesc) ? Stance(entity)->side : -1; }
} // namespace

int Mvs_IsPostDefenseLeft(const SimEntity* entity) { return StanceSide(entity) == 0 ? 1 : 0; }
int Mvs_IsPostDefenseCentred(const SimEntity* entity) { return StanceSide(entity) == 1 ? 1 : 0; }
int Mvs_IsPostDefenseRight(const SimEntity* entity) { return StanceSide(entity) == 2 ? 1 : 0; }

int Mvs_IsPostUpPivot(const SimEntity* entity) { return StanceSide(entity) >= 0 ? 1 : 0; }
int Mvs_IsPostUpPivotKind(const SimEntity* entity, int kind)
{
    // Without the test for kind, a caller passing -1 would match a player who isn't in the stance
    // at all.
    return kind >= 0 && StanceSide(entity) == kind ? 1 : 0;
}
int Mvs_IsPostUpPivotKind1(const SimEntity* entity) { return Mvs_IsPostUpPivotKind(entity, 1); }
int Mvs_GetPostUpTarget(const SimEntity* entity, float* offset)
{
    return offset ? Mvs_GetDropStepTarget(entity, offset) : 0;
}

// Centred outside the stance, as the blocks read it.
int Mvs_GetPostDefenceSide(const SimEntity* entity)
{
    const int side = StanceSide(entity);
    return side < 0 ? 1 : side;
}

SimEntity* Mvs_GetDropStepPartner(const SimEntity* entity)
{
    if (InMove(entity, &g_DropStepMoveDesc) || Mvs_IsDefendingDropStep(entity))
        return Params(entity)->partner;
    return nullptr;
}

int Mvs_IsDropStepEnding(const SimEntity* entity)
{
    if (!Mvs_IsLiveDropStep(entity) || !entity->anim)
        return 0;
    // Length and time both come from the second layer, so they describe the same animation even
    // during a blend.
    return AnimLength(SecondLayerAnim(entity)) - entity->anim->chanB.time < kEndingTime ? 1 : 0;
}

float Mvs_GetDropStepProgress(const SimEntity* entity)
{
    if (!Mvs_IsLiveDropStep(entity))
        return 0.0f;
    const float length = AnimLength(LayerAnim(entity));
    return length > 0.0f ? LayerTime(entity) / length : 0.0f;
}

int Mvs_IsDropStepPastMarker(const SimEntity* entity)
{
    if (!Mvs_IsLiveDropStep(entity))
        return 0;
    const float marker = Anim_FindEventTime(LayerAnim(entity), kRateMarker, 0.0f);
    // True from 0.5 s before the marker: with the marker at 1.2 s the step counts as past it from
    // 0.7 s on.
    return LayerTime(entity) + kMarkerLead >= marker ? 1 : 0;
}

int Mvs_IsInDropStepWindow(const SimEntity* entity)
{
    if (!Mvs_IsLiveDropStep(entity) || !entity->anim)
        return 0;
    const float t = entity->anim->chanB.time;
    const DropStepParams* p = Params(entity);
    return t >= p->stepWindow[0] && t <= p->stepWindow[1] ? 1 : 0;
}
