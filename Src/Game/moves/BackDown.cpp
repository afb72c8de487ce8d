/*
 * Runs the post-up duel in which an offensive player backs a defender down while both play the two
 * halves of one paired animation. Mvs_StartBackDownStep puts both into their moves, picks a
 * record, and gives each the other as partner with a shared anchor, the post player's position.
 * Each side's update then runs per frame: the post side decides when to stop or restart, while the
 * defender's side slides him into place, triggers stick steps and turns the pair. The two sides
 * communicate through each other's BackDownParams and state flags, so a change to one side's
 * fields must suit the other's reads.
 */
#include <cmath>
#include <initializer_list>
#include <utility>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmath.h"
#include "Game/data/RosterData.h"
#include "Game/moves/CatchMoves.h"
#include "Game/moves/ContactMoveInternal.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassInternal.h"
#include "Game/moves/PostMoves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace contact_moves;
using pass_internal::DistXZ;
using pass_internal::HoldsGameBall;
using pass_internal::Rating;
using pass_internal::ScaleOf;
using pass_internal::UserControlled;

// Indexed by the kBackDownC and kBackDownS constants in Mvs_SelectBackDownRecord, so the row order
// must stay in step with them.
const BackDownRecord g_BackDownRecords[kBackDownRecordCount] = {
    {1547, 0, 0},     {1488, 0, 0},     {783, 0, 0},      {1488, 0, 0},
    {1548, 0, 0},     {1789, 16384, 1}, {2430, 16384, 1}, {2430, 16384, 1},
};

const MoveDescriptor g_BackDownMoveDesc = {0, Mvs_BackDownStart, Mvs_BackDownUpdate, Mvs_BackDownEnd};
const MoveDescriptor g_BackDownDefenseMoveDesc = {0, Mvs_BackDownDefenseStart, Mvs_BackDownDefenseUpdate,
                                                  Mvs_BackDownDefenseEnd};

namespace {

// Pairs of size ratio (defender's scale over the post player's) and body height offset. A ratio of
// 0.9 gives -8, 1.25 gives 12, and 0.988 to 1.0 gives no shift.
constexpr float kSizeCurve[][2] = {{0.7604f, -24.0f}, {0.8488f, -15.0f}, {0.8958f, -10.0f}, {0.9f, -8.0f},
                                   {0.92f, -7.5f},    {0.9733f, -4.0f},  {0.988f, 0.0f},    {1.0f, 0.0f},
                                   {1.089f, 5.0f},    {1.1333f, 9.0f},   {1.25f, 12.0f}};

constexpr int kTurnEnabled = 1;
constexpr float kTurnMinTime = 0.1f;
// Angles here run 65536 to the full turn, so this is about 30 degrees a second, or 91 units in a
// frame of 1/60 second.
constexpr float kTurnRate = 5461.0f;
// The pair may turn up to 90 degrees either way from referenceHeading, which is set on a fresh
// start and kept through continuing steps.
constexpr int32_t kTurnLimit = 16384;
constexpr int32_t kBallSideTurn = 16384;   // 90 degrees
// With this and kNearestTurn at 0, the defender's update uses no half-turn offset and keeps the
// plain turn toward its target angle.
constexpr int kReverse = 0;
constexpr int kNearestTurn = 0;

// Used both to choose class 4 and to trigger the restart in Mvs_BackDownUpdate. The two tests have
// to agree, or the restart would not find the class it waits for.
constexpr float kNearBasket = 213.36f;
constexpr int32_t kClassGap = 9;
constexpr int32_t kFacingWindow = 8192;
constexpr float kStepBlend = 0.25f;
constexpr float kHoldSeconds = 1.0f;
constexpr float kDribbleHoldOff = 1.0f;
constexpr float kStopGrace = 0.2f;
constexpr float kStickStepTime = 0.25f;
constexpr float kStickSpeed = 0.5f;
// About 55 degrees to either side.
constexpr int32_t kStickWindow = 10012;

BackDownParams* Params(const SimEntity* e) { return ParamsOf<BackDownParams>(e->move); }


bool HasFacingRequest(const SimEntity* e) { return e->control && (e->control->inputFlags & kConInputFacingModeMask); }
bool FacesAway(const SimEntity* e)
{
    // Compares the whole masked mode, so another facing mode does not count, though
    // HasFacingRequest accepts it.
    return e->control && (e->control->inputFlags & kConInputFacingModeMask) == kConInputFaceAway;
}

// Both updates set this flag every frame, so the post side reads it on the partner as a sign that
// he is still engaged.
bool HasFlag16(const SimEntity* e) { return e && e->move && (e->move->stateFlags & kStateProtectedDribble); }

// The help defence of the defender's team names him as its active helper.
bool IsActiveHelper(const SimEntity* e)
{
    const SimTeam* t = TeamOf(e);
    const TeamTactics* tac = t ? t->tactics : nullptr;
    // The cast serves an address comparison; the result is not dereferenced.
    return tac && tac->help.active && tac->help.helper.Get() == reinterpret_cast<const SimPlayer*>(e);
}

// Nobody else holds the ball, or its holder stands within the distance of his basket.
bool HolderAllows(const SimEntity* post, bool forming)
{
    const SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    // A loose ball, a ball in the post player's own hands or a holder that is not a player never
    // blocks the pair.
    if (!h || h == post || h->type != kSimEntityPlayer)
        return true;
    const bool far = Phy_GetDistToAttackedBasket(h) >= kPostHolderDistance;
    return forming ? far : !far;
}

void SetStepFlags(SimEntity* e) { e->move->stateFlags |= kStateProtectedDribble | kStateFacingHeld; }
void ClearStepFlags(SimEntity* e) { e->move->stateFlags &= ~(kStateProtectedDribble | kStateFacingHeld); }

// Common start of both sides. Phase 4 is a provisional value: when Mvs_StartBackDownStep makes the
// switch, it writes the selected phase straight afterwards. The lock set here is cleared by the
// updates before they hand over to the default or a requested move.
void StartSide(SimEntity* e)
{
    BackDownParams* p = Params(e);
    p->phase = 4;
    p->stepChoice = 0;
    p->stepSide = 0;
    Mvs_SetLocked(e->move, true);
    SetStepFlags(e);
    ReleaseHeldHeading(e);
}

} // namespace

// Compares low-post offence with low-post defence. With ratings 80 and 70 the gap of 10 reaches
// kClassGap, giving 1 far from the basket and 4 within kNearBasket. 75 against 70 gives 2, and 70
// against 80 gives 3. No defender counts as 4.
int32_t Mvs_GetBackDownClass(const SimEntity* post, const SimEntity* defender)
{
    if (!defender)
        return 4;
    const int32_t diff =
        Rating(post, kRstLowPost, kRatingLowPost) - Rating(defender, kRstLowPostDef, kRatingLowPostDefense);
    if (diff >= kClassGap)
        return Sim_GetDistToOffenseBasket(post) < kNearBasket ? 4 : 1;
    if (diff <= -kClassGap)
        return 3;
    return 2;
}

float Mvs_GetBackDownHeightOffset(float ratio) { return Anim_EvalCurveTable(kSizeCurve, ratio); }

// The two may come in either order, since the one on the offensive team is taken as the post
// player. Both must have controls, be unlocked and outside any back-down, and carry a facing
// request.
int Mvs_CanStartBackDown(SimEntity* a, SimEntity* b)
{
    if (!a || !b || !a->move || !b->move || !a->control || !b->control)
        return 0;
    if (Mvs_IsLocked(a->move) || Mvs_IsLocked(b->move) || Mvs_IsBackDownPairMember(a) ||
        Mvs_IsBackDownPairMember(b) || TeamOf(a) == TeamOf(b))
        return 0;
    if (!HasFacingRequest(a) || !HasFacingRequest(b))
        return 0;
    SimEntity* post = TeamOf(a) == g_OffenseTeam ? a : TeamOf(b) == g_OffenseTeam ? b : nullptr;
    if (!post)
        return 0;
    SimEntity* defender = post == a ? b : a;
    if (IsActiveHelper(defender) || !HolderAllows(post, true))
        return 0;
    const int32_t facing = Anim_GetFacing(post);
    const int32_t bearing = Sim_GetAngleToOffenseBasket(post);
    // A user's post player has to stand side-on, with his facing a quarter turn below the basket
    // bearing, give or take 45 degrees: bearing 20000 and facing 5000 leave 1384, which passes.
    // Other post players need their back to the basket within the same window.
    if (UserControlled(post))
        return Sim_IsNearBasketLine(defender, post, 16384) && AbsAngle(facing + 16384 - bearing) <= kFacingWindow;
    return AbsAngle(facing + 32768 - bearing) <= kFacingWindow ? 1 : 0;
}

// A continuing step picks its row from the angle between the pair and leaves outPhase and outKind
// untouched; a fresh start picks by class and fills whichever of them is given.
const BackDownRecord* Mvs_SelectBackDownRecord(SimEntity* post, SimEntity* defender, int continuing,
                                               int32_t* outPhase, int32_t* outKind)
{
    if (continuing) {
        const int32_t bearing = defender ? Sim_GetAngleToEntity(defender, post) : 0;
        const int32_t facing = defender ? int32_t(Anim_GetFacing(defender)) : 0;
        // About 182 units make a degree, and the division truncates toward zero. A difference of
        // -2900 becomes -15 and still selects C3, while -2912 becomes -16 and selects C2. Without
        // a defender the result is 0, which is C3.
        const int32_t degrees = ZkMath_Signed16(bearing - facing) / 182;
        if (degrees < -90)
            return &g_BackDownRecords[kBackDownC1];
        if (degrees < -15)
            return &g_BackDownRecords[kBackDownC2];
        if (degrees < 15)
            return &g_BackDownRecords[kBackDownC3];
        if (degrees < 45)
            return &g_BackDownRecords[kBackDownC4];
        return &g_BackDownRecords[kBackDownC5];
    }
    const int32_t kind = Mvs_GetBackDownClass(post, defender);
    if (outPhase)
        *outPhase = 2;
    if (outKind)
        *outKind = kind;
    // Classes 2 and 4 share row S2; outKind is what still tells them apart.
    return &g_BackDownRecords[kind == 1 ? kBackDownS1 : kind == 3 ? kBackDownS3 : kBackDownS2];
}

// Finds where the second member of the pair belongs at the given time: the pair's stored offset
// plus that member's root travel since time 0, scaled, rotated by the facing and added to the
// anchor. Height is the anchor's own.
void Mvs_GetPairedPlacement(const BackDownRecord* record, const float* anchor, int32_t facing, float* outPosition,
                            int32_t* outFacing, float scale, float time)
{
    const AnimRef pair = record ? Anim_Ref(record->pairedAnim) : nullptr;
    const KAnimPairPlacement h = KAnim_GetPairPlacement(KAnim_GetPairDirectory(pair));
    AnimRootSample r{};
    if (const AnimRef defender = PairMember(pair, 1))
        Anim_GetRootOffset(defender, &r, 0.0f, time);
    const float ox = scale * (h.x + r.x);
    const float oz = scale * (h.z + r.z);
    const float s = ZkMath_Sin(facing), c = ZkMath_Cos(facing);
    // At facing 0 the offsets go straight onto x and z. At 16384 the z offset lands on x: with
    // scale 1.1, h.z 100 and r.z 20, the place is 132 further along x.
    outPosition[0] = anchor[0] + c * ox + s * oz;
    outPosition[1] = anchor[1];
    outPosition[2] = anchor[2] - s * ox + c * oz;
    *outFacing = (h.angle + r.yaw + facing) & 0xFFFF;
}

// Starts a fresh back-down or continues the running one. It continues when both are already in the
// pair and the defender's stepState is 1 with a stepChoice set. The choice is cleared below while
// stepState stays 1, so when the continuing animation ends, Mvs_BackDownEnd calls here again and
// gets a fresh start.
void Mvs_StartBackDownStep(SimEntity* a, SimEntity* b)
{
    if (!a || !b || !a->move || !b->move)
        return;
    SimEntity* post = TeamOf(a) == g_OffenseTeam ? a : b;
    SimEntity* def = post == a ? b : a;
    const bool continuing = Mvs_IsBackDownPairMember(post) && Mvs_IsBackDownPairMember(def) &&
                            Params(def)->stepState == 1 && Params(def)->stepChoice != 0;
    const BackDownRecord* record;
    float postScale, defScale;
    int32_t phase = 0, kind = 0;
    if (continuing) {
        for (int k = 0; k < 3; ++k)
            Params(def)->anchor[k] = Sim_GetEntityPosition(post)[k];
        record = Mvs_SelectBackDownRecord(post, def, 1, nullptr, nullptr);
        // The defender's live scale already holds the post player's value during a back-down, so a
        // continuing step takes both scales from the parameters.
        postScale = Params(post)->savedScale;
        defScale = Params(def)->savedScale;
    } else {
        Mvs_SwitchMove(post, &g_BackDownMoveDesc);
        Mvs_SwitchMove(def, &g_BackDownDefenseMoveDesc);
        record = Mvs_SelectBackDownRecord(post, def, 0, &phase, &kind);
        postScale = ScaleOf(post);
        defScale = ScaleOf(def);
        // The heading that puts the record's angle toward the basket: bearing 20000 with a record
        // angle of 16384 gives 3616. The post player is turned to it at once.
        const int32_t reference = ZkMath_Signed16(Phy_GetAngleToAttackedBasket(post) - record->angle);
        Params(post)->referenceHeading = reference;
        Params(def)->referenceHeading = reference;
        TurnKeepingPose(post, reference);
    }
    for (SimEntity* e : {post, def}) {
        BackDownParams* p = Params(e);
        p->partner = e == post ? def : post;
        // State 3 is neither of the two values that count as stepping, so a fresh start leaves the
        // stick step and the turning available.
        p->stepState = continuing ? 1 : 3;
        // A continuing step keeps the phase its caller has just written, and the kind from the
        // last fresh start.
        if (!continuing) {
            p->phase = phase;
            p->kind = kind;
        }
        p->stepChoice = 0;
        p->savedScale = e == post ? postScale : defScale;
        p->recordAngle = record->angle;
        p->record = record;
        for (int k = 0; k < 3; ++k)
            p->anchor[k] = Sim_GetEntityPosition(post)[k];
    }
    // Both halves of the pair play at the post player's scale so that the bodies meet where the
    // animation expects. The size difference goes into the height offset instead: a defender at
    // 0.9 beside a post player at 1.0 gets -8.
    def->scale = postScale;
    if (def->body)
        def->body->motion.heightOffset = Mvs_GetBackDownHeightOffset(defScale / postScale);

    float place[3];
    int32_t facing = 0;
    Mvs_GetPairedPlacement(record, Params(post)->anchor, Anim_GetFacing(post), place, &facing, postScale, 0.0f);
    TurnKeepingPose(def, facing);
    BackDownParams* d = Params(def);
    // The gap between where the defender stands and where the animation wants him. His update
    // removes it over alignTime, which avoids a jump; with alignTime 0 no sliding takes place.
    d->alignOffset[0] = Sim_GetEntityPosition(def)[0] - place[0];
    d->alignOffset[1] = Sim_GetEntityPosition(def)[2] - place[2];
    d->alignDone = 0.0f;
    d->alignClock = 0.0f;
    d->alignTime = def->anim ? def->anim->chanA.blendLength : 0.0f;

    const AnimRef pair = Anim_Ref(record->pairedAnim);
    // Both halves start at time 0 with the same blend and rate, which keeps the pair synchronised.
    Anim_Start(post, PairMember(pair, 0), 1, 1, 0.0f, kStepBlend, 1.0f);
    Anim_Start(def, PairMember(pair, 1), 1, 1, 0.0f, kStepBlend, 1.0f);
}

// Stops when the post player has left the pair or no longer asks to face away, when his partner is
// missing, disengaged or called to help, or when HolderAllows refuses.
int Mvs_ShouldStopBackingDown(SimEntity* post)
{
    const SimEntity* partner = Mvs_IsBackDownPairMember(post) ? Params(post)->partner.Get() : nullptr;
    if (!FacesAway(post) || !partner || !HasFlag16(partner) || IsActiveHelper(partner))
        return 1;
    return HolderAllows(post, false) ? 0 : 1;
}

int Mvs_IsStickAlongFacing(const SimEntity* post, const SimEntity* defender)
{
    if (!post || Mvs_GetDesiredSpeed(post) <= kStickSpeed || !post->control)
        return 0;
    // The stick is measured against the facing if the defender passes the front test, otherwise
    // against the opposite direction. With facing 0 and the reference flipped to 32768, a heading
    // of 40000 is 7232 away and counts as along.
    int32_t facing = Anim_GetFacing(post);
    if (!defender || !Sim_IsInFrontOf(defender, post))
        facing += 32768;
    return AbsAngle(int32_t(post->control->desiredHeading) - facing) < kStickWindow ? 1 : 0;
}

void Mvs_RestoreBackDownBody(SimEntity* entity)
{
    entity->scale = Params(entity)->savedScale;
    ResetMotion(entity);
}

namespace {

// The defender's own scale and body back, then his animation layers' ends.
void LeaveWithScale(SimEntity* defender, float scale)
{
    // The scale arrives as a value so that a caller can save it before another move reuses the
    // parameter words.
    defender->scale = scale;
    ResetMotion(defender);
    if (defender->body)
        defender->body->motion.heightOffset = 0.0f;
    ClearStepFlags(defender);
    const AnimRef a = LayerAnim(defender), b = SecondLayerAnim(defender);
    // When both layers share one animation it is ended once for both; otherwise each layer's
    // animation is ended separately.
    if (a == b) {
        Mvs_DefaultEnd(defender, b, 1, 1);
    } else {
        Mvs_DefaultEnd(defender, a, 1, 0);
        Mvs_DefaultEnd(defender, b, 0, 1);
    }
}

} // namespace

void Mvs_LeaveBackDownDefense(SimEntity* defender) { LeaveWithScale(defender, Params(defender)->savedScale); }

void Mvs_BackDownStart(SimEntity* entity)
{
    StartSide(entity);
    BackDownParams* p = Params(entity);
    p->padFrames = 0;
    // Remembers whether the dribble was alive on entry. The update needs this to allow a drop step
    // and to clear the pivot bits before a pass or shot.
    p->dribbleAlive = (entity->move->stateFlags & kStateDribbleDead) ? 0 : 1;
    if (UserControlled(entity))
        if (SimPlayer* pl = PlayerOf(entity))
            EVT_BackDownStart(pl);
    Mvs_SetDefaultReach(entity);
}

void Mvs_BackDownDefenseStart(SimEntity* entity)
{
    StartSide(entity);
    Mvs_SetDefaultReach(entity);
}

void Mvs_BackDownUpdate(SimEntity* entity)
{
    MoveState* m = entity->move;
    BackDownParams* p = Params(entity);
    // Renewed every frame, because the partner's flag is one of the conditions that keep the
    // back-down going.
    SetStepFlags(entity);
    Mvs_SetHoldDeadline(m, kHoldSeconds);
    // Pushed ahead on every update, so the cooldown runs out one second after the last one.
    if (entity->ai)
        entity->ai->crossoverCooldown = g_SimTime + kDribbleHoldOff;
    // The counter moves only under user control, and the post-up is forced on its first count
    // alone.
    if (UserControlled(entity) && ++p->padFrames == 1)
        Con_ForcePostUp(entity->control->port, entity->control);
    // Leaves as soon as possession changes, before any partner or request is looked at.
    if (TeamOf(entity) != g_OffenseTeam) {
        Mvs_SetLocked(m, false);
        Mvs_SwitchToDefaultMove(entity);
        return;
    }
    // While a pass is on its way to him, requests and stop conditions wait.
    if (Mvs_IsCatching(m) || (entity->ai && Bhv_IsReceivingPass(entity->ai)))
        return;
    if (IsPassOrShotCode(Mvs_GetRequestedCode(entity))) {
        if (p->dribbleAlive)
            m->stateFlags &= ~kStatePivotBits;
        // The lock has to go first so that the move update can take up the pass or shot in this
        // same frame.
        Mvs_SetLocked(m, false);
        Mvs_UpdateEntityMove(entity);
        return;
    }
    SimEntity* partner = p->partner;
    if (Mvs_ShouldStopBackingDown(entity)) {
        const bool partnerPosts = partner && HasFlag16(partner);
        // After 0.2 seconds a user with a live dribble and an engaged partner goes into a drop
        // step. Within the first 0.2 seconds an engaged partner keeps the move running. Everything
        // else ends in the default move: at 0.3 seconds with a dead dribble, or at 0.1 seconds
        // with the partner gone.
        if (m->moveTime > kStopGrace && partnerPosts && p->dribbleAlive && UserControlled(entity)) {
            Mvs_StartDropStep(entity);
        } else if (!(m->moveTime <= kStopGrace && partnerPosts)) {
            Mvs_SetLocked(m, false);
            Mvs_SwitchToDefaultMove(entity);
        }
        return;
    }
    const int32_t cls = Mvs_GetBackDownClass(entity, partner);
    // A post player who began as class 1 and has now come close enough for class 4 gets a fresh
    // start. That start stores kind 4, so the condition does not fire again on the next frame.
    if (Sim_GetDistToOffenseBasket(entity) < kNearBasket && (p->phase == 2 || p->phase == 4) && p->kind == 1 &&
        cls == 4)
        Mvs_StartBackDownStep(entity, Mvs_GetPostPartner(entity));
}

void Mvs_BackDownDefenseUpdate(SimEntity* entity)
{
    MoveState* m = entity->move;
    BackDownParams* p = Params(entity);
    SetStepFlags(entity);
    if (entity->body && p->alignClock < p->alignTime) {
            p->alignClock += g_SimFrameDt;
            const float u = std::fmin(p->alignClock / p->alignTime, 1.0f);
            // Smoothstep easing, of which only the gain since the last frame is applied, so
            // movement from elsewhere is kept. For an offset of 8, 1.25 is removed by a quarter of
            // the time, 4 by half and all 8 at the end.
            const float s = (3.0f - 2.0f * u) * u * u;
            entity->body->position[0] -= p->alignOffset[0] * (s - p->alignDone);
            entity->body->position[2] -= p->alignOffset[1] * (s - p->alignDone);
            p->alignDone = s;
    }
    SimEntity* partner = p->partner;
    if (partner && Mvs_IsShooting(partner->move)) {
        Mvs_SetLocked(m, false);
        // The saved scale lives in this move's parameters, so the body is restored before the post
        // defence starts.
        Mvs_LeaveBackDownDefense(entity);
        Mvs_StartPostDefense(entity);
        return;
    }
    if (g_SimBall && g_SimBall->state == kBallStatePass && Mvs_GetRequestedCode(entity) == 43) {
        // The steal's start may lay out the parameter words anew: his own
        // scale is taken first.
        const float scale = p->savedScale;
        Mvs_SetLocked(m, false);
        Mvs_UpdateEntityMove(entity);
        LeaveWithScale(entity, scale);
        return;
    }
    // A partner about to receive the ball keeps the defender in place, with no stepping or turning
    // meanwhile.
    if (partner && (Mvs_IsCatching(partner->move) || (partner->ai && Bhv_IsReceivingPass(partner->ai))))
        return;
    if (!partner || !Mvs_IsBackDownPairMember(partner)) {
        m->stateFlags &= ~kStateProtectedDribble;
        Mvs_SetLocked(m, false);
        Mvs_SwitchToDefaultMove(entity);
        Mvs_LeaveBackDownDefense(entity);
        return;
    }
    const float t = LayerTime(entity);
    const bool stepping = p->stepState == 1 || p->stepState == 2;
    // The stick step belongs to post players not under user control, and needs a quarter of a
    // second of the current animation first.
    if (t > kStickStepTime && !stepping && !UserControlled(partner) && Mvs_IsStickAlongFacing(partner, entity)) {
        const bool fromPhase1 = p->phase == 1;
        for (SimEntity* e : {entity, partner}) {
            BackDownParams* q = Params(e);
            // Written to both sides: Mvs_StartBackDownStep reads the defender's state to choose
            // the continuing branch, and Mvs_BackDownEnd later reads the post player's. Phase 1
            // leads to 4, any other phase to 1.
            q->stepState = 1;
            q->stepChoice = fromPhase1 ? 2 : 1;
            q->phase = fromPhase1 ? 4 : 1;
            q->stepSide = fromPhase1 ? 1 : 2;
        }
        Mvs_StartBackDownStep(partner, entity);
        return;
    }
    const BackDownRecord* record = p->record;
    if (!kTurnEnabled || !record || !record->turnable || t < kTurnMinTime || stepping || UserControlled(partner))
        return;
    const int32_t o = kReverse ? p->recordAngle + 32768 : 0;
    const float* ball = g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : Sim_GetEntityPosition(partner);
    int32_t b = ZkMath_Signed16(Sim_GetAngleToPoint(partner, ball));
    // When the ball and the post player are on opposite sides of x = 0, the target angle moves on
    // by a quarter turn.
    if ((ball[0] < 0.0f) != (Sim_GetEntityPosition(partner)[0] < 0.0f))
        b = ZkMath_Signed16(b + kBallSideTurn);
    const int32_t f = ZkMath_Signed16(Anim_GetFacing(partner));
    const int32_t step = ZkMath_Signed16(int32_t(kTurnRate * g_SimFrameDt));
    int32_t lo = ZkMath_Signed16(f - step), hi = ZkMath_Signed16(f + step);
    if (lo > hi)
        std::swap(lo, hi);
    // The turn toward the target is capped at one frame's step. With facing 1000, target 5000 and
    // step 91 the new facing is 1091; with target 1040 it is exactly 1040.
    int32_t d = ZkMath_Signed16(f - (b - o));
    d = d < -step ? -step : d > step ? step : d;
    int32_t turned = f - d;
    if (kNearestTurn && AbsAngle(f + d - b) < AbsAngle(f - d - b))
        turned = f + d;
    turned = turned < lo ? lo : turned > hi ? hi : turned;
    // Past the limit this frame's turn is dropped for both, so the pair keeps its relative pose.
    if (AbsAngle(p->referenceHeading - turned) > kTurnLimit)
        return;
    // The post player turns first because the defender's place is computed from his new facing,
    // around the fixed anchor and at the current animation time.
    TurnKeepingPose(partner, turned);
    float place[3];
    int32_t facing = 0;
    Mvs_GetPairedPlacement(record, p->anchor, Anim_GetFacing(partner), place, &facing, ScaleOf(partner), t);
    TurnKeepingPose(entity, facing);
    Anim_SetEntityPosition(entity, place[0], place[2]);
}

// A step state of 1 or 2 chains into another back-down animation instead of leaving. Otherwise the
// pose and flags are cleaned up before the requested move takes over.
void Mvs_BackDownEnd(SimEntity* entity, AnimRef ref, int first, int second)
{
    BackDownParams* p = Params(entity);
    if (p->stepState == 1 || p->stepState == 2) {
        Mvs_StartBackDownStep(entity, p->partner);
        return;
    }
    ResetMotion(entity);
    ClearStepFlags(entity);
    Anim_StartRequestedMove(entity, ref, first, second);
}

void Mvs_BackDownDefenseEnd(SimEntity* entity, AnimRef ref, int first, int second)
{
    // Done first, while the parameter words still hold the saved scale; the requested move may
    // reuse them.
    Mvs_RestoreBackDownBody(entity);
    ClearStepFlags(entity);
    Anim_StartRequestedMove(entity, ref, first, second);
}

void Mvs_UnlockPostMove(SimEntity* entity)
{
    // Restricted to these moves so that the lock of an unrelated move is left alone.
    if (Mvs_IsLiveDropStep(entity) || Mvs_IsBackDownPairMember(entity))
        Mvs_SetLocked(entity->move, false);
}

int Mvs_IsBackingDown(const SimEntity* entity) { return InMove(entity, &g_BackDownMoveDesc) ? 1 : 0; }
int Mvs_IsDefendingBackDown(const SimEntity* entity) { return InMove(entity, &g_BackDownDefenseMoveDesc) ? 1 : 0; }
int Mvs_IsBackDownPairMember(const SimEntity* entity)
{
    return Mvs_IsBackingDown(entity) || Mvs_IsDefendingBackDown(entity) ? 1 : 0;
}
int Mvs_IsInBackDown(const SimEntity* entity) { return Mvs_IsBackDownPairMember(entity); }
int Mvs_IsPostUpBackDown(const SimEntity* entity) { return Mvs_IsBackingDown(entity); }

float Mvs_GetPostBackDownProgress(const SimEntity* entity)
{
    if (!Mvs_IsBackingDown(entity))
        return 0.0f;
    const float length = AnimLength(LayerAnim(entity));
    // 0.6 seconds into a 1.5 second animation gives 0.4. A missing length gives 0, and time past
    // the end stays at 1.
    return length > 0.0f ? std::fmin(LayerTime(entity) / length, 1.0f) : 0.0f;
}

int Mvs_IsPostBackDownEnding(const SimEntity* entity)
{
    constexpr float kEnding = 0.15f;
    if (!Mvs_IsBackingDown(entity))
        return 0;
    // True in the last 0.15 seconds and also past the end, where the difference turns negative.
    return AnimLength(LayerAnim(entity)) - LayerTime(entity) < kEnding ? 1 : 0;
}

int Mvs_IsBackDownDefensePhase1(const SimEntity* entity)
{
    // Phase 1 comes from the stick step in the defender's update, so this tells that such a step
    // has been taken.
    return Mvs_IsDefendingBackDown(entity) && Params(entity)->phase == 1 ? 1 : 0;
}

int Mvs_GetBackDownSeconds(const SimEntity* entity)
{
    // Whole seconds, rounded down: 2.9 gives 2. Outside the pair it is 0, the same as during the
    // first second.
    return Mvs_IsBackDownPairMember(entity) ? int(std::floor(entity->move->moveTime)) : 0;
}

SimEntity* Mvs_GetPostPartner(const SimEntity* entity)
{
    // A pair member without a partner falls through to the drop step's partner.
    if (Mvs_IsBackDownPairMember(entity))
        if (SimEntity* p = Params(entity)->partner)
            return p;
    return Mvs_GetDropStepPartner(entity);
}

int Mvs_IsPostMoveA(const SimEntity* entity) { return Mvs_IsBackingDown(entity); }

int32_t Mvs_GetPostMoveStep(const SimEntity* entity) { return Mvs_GetBackDownSeconds(entity); }

// Doubles as a yes-or-no test and a partner lookup. It covers the post player's side alone, and is
// null as well when he has no partner.
SimEntity* Mvs_IsPostMoveBusy(const SimEntity* entity)
{
    if (!Mvs_IsBackingDown(entity) && !InMove(entity, &g_DropStepMoveDesc))
        return nullptr;
    return Mvs_GetPostPartner(entity);
}

int Mvs_IsPostMove(const SimEntity* entity)
{
    // Unlike Mvs_IsPostMoveBusy, this includes the defenders of both moves and does not depend on
    // a partner.
    return Mvs_IsBackDownPairMember(entity) || InMove(entity, &g_DropStepMoveDesc) || Mvs_IsDefendingDropStep(entity)
               ? 1
               : 0;
}
