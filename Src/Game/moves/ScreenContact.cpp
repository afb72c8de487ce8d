/*
 * Starts, runs and ends the paired animation that a defender and a screener play when they
 * collide. Mvs_StartScreenContact picks a pair by the players' positions and the defender's
 * sideways motion, checks both facings, then puts both into one move, each with a parameter block
 * that points at the other. The update eases the defender into the place the pair asks for, and
 * Exit restores the root height changed at the start. Mvs_InitScreenPairs has to fill the pair
 * angles before the first contact, because the turn of the whole pair is worked out from them.
 */
#include <cmath>
#include <iterator>

#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/ContactMoveInternal.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/PassInternal.h"
#include "Game/moves/ScreenMoves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"

using namespace contact_moves;
using pass_internal::IsPlayer;
using pass_internal::PosOf;
using pass_internal::Rating;
using pass_internal::ScaleOf;

// There is no start function, so Mvs_StartScreenContact sets the locks and starts both animations
// itself after Mvs_StartMove.
const MoveDescriptor g_ScreenContactMoveDesc = {0, nullptr, Mvs_ScreenContactUpdate, Mvs_ScreenContactEnd};

namespace {

// The pair tables; the angles are filled by Mvs_InitScreenPairs.
ScreenPairRow s_kind1A[] = {{1625, 0}, {2148, 0}, {1707, 0}, {185, 0}};
ScreenPairRow s_kind1B[] = {{1626, 0}, {2149, 0}, {1708, 0}, {186, 0}};
ScreenPairRow s_kind2AShallow[] = {{1454, 0}, {509, 0}};
ScreenPairRow s_kind2ADeep[] = {{2391, 0}, {1863, 0}, {197, 0}};
ScreenPairRow s_kind2BShallow[] = {{1455, 0}, {510, 0}};
ScreenPairRow s_kind2BDeep[] = {{2392, 0}, {1864, 0}, {198, 0}};
ScreenPairRow s_kind3AShallow[] = {{1875, 0}};
ScreenPairRow s_kind3ADeep[] = {{883, 0}};
ScreenPairRow s_kind3BShallow[] = {{1876, 0}};
ScreenPairRow s_kind3BDeep[] = {{884, 0}};

struct PairTable {
    ScreenPairRow* rows;
    uint32_t count;
};
template <size_t N>
constexpr PairTable Table(ScreenPairRow (&rows)[N])
{
    return {rows, uint32_t(N)};
}
// By side (A, B), then kind 1, kind 2 shallow, kind 2 deep, kind 3 shallow, kind 3 deep.
const PairTable kTables[2][5] = {
    {Table(s_kind1A), Table(s_kind2AShallow), Table(s_kind2ADeep), Table(s_kind3AShallow), Table(s_kind3ADeep)},
    {Table(s_kind1B), Table(s_kind2BShallow), Table(s_kind2BDeep), Table(s_kind3BShallow), Table(s_kind3BDeep)},
};

constexpr float kLevelMin = -27.432f;
constexpr float kLevelMax = 9.144f;
constexpr float kDeep = 30.48f;
constexpr float kKind1Rate = 1.2f;
constexpr float kKind3Rate = 1.6f;
constexpr int32_t kDefenderFacingLimit = 17295;   // 95 degrees
constexpr int32_t kScreenerFacingLimit = 16385;
constexpr int32_t kReleaseAngle = 364;            // 2 degrees
constexpr uint32_t kReleaseEvent = 3;
constexpr float kMinReleaseRate = 0.8f;
constexpr int kLookAtTarget = 2;

constexpr float kHoldRate[][2] = {{0.0f, 0.8f}, {0.5f, 0.95f}, {0.75f, 1.15f}, {0.85f, 1.3f}, {1.0f, 1.4f}};
constexpr float kReleaseRate1[][2] = {{50, 0.8f}, {60, 0.85f}, {75, 0.9f}, {85, 1.0f}, {95, 1.1f}, {100, 1.2f}};
constexpr float kReleaseRate3[][2] = {{50, 1.0f}, {60, 1.35f}, {75, 1.4f}, {85, 1.45f}, {95, 1.5f}, {100, 1.6f}};
constexpr float kReleaseVariation[][2] = {{50, 0.45f}, {60, 0.4f},  {75, 0.35f},
                                          {85, 0.3f},  {95, 0.25f}, {100, 0.2f}};

int32_t Defense(const SimEntity* e) { return Rating(e, kRstDefense, kRatingDefense); }

// The side of a horizontal value as the screener's court direction sees it.
bool Negative(int32_t flip, float v) { return ZkMath_Signed16(flip + ZkMath_ATan2Angle(v, 0.0f)) <= 0; }

ScreenContactParams* Contact(SimEntity* e) { return ParamsOf<ScreenContactParams>(e->move); }

// Shared by the move's end, the release event and Mvs_ReleaseFromScreen, so a player let go early
// gets the same cleanup as one whose move ends. It works on this player only and does not end the
// partner's move.
void Exit(SimEntity* e, AnimRef ref, int first, int second)
{
    MoveState* m = e->move;
    if (e->anim)
        e->anim->rootHeight = Contact(e)->savedRootHeight;
    // The update sets this flag again each time it runs, so it has to be cleared on the way out or
    // it would outlive the contact.
    m->stateFlags &= ~kStateFacingHeld;
    Mvs_ClearTransientFlags(m);
    Mvs_SetLocked(m, false);
    Mvs_DefaultEnd(e, ref, first, second);
}

// Dropping the lock here is what lets a screener who is locked in his screen move be drawn into a
// contact; Mvs_StartScreenContact tests the defender's lock only.
void PrepareForPair(SimEntity* e)
{
    ResetMotion(e);
    Mvs_FinishMove(e);
    Mvs_ClearTransientFlags(e->move);
    Mvs_SetLocked(e->move, false);
}

} // namespace

void Mvs_InitScreenPairs()
{
    for (const auto& side : kTables)
        for (const PairTable& t : side)
            for (uint32_t i = 0; i < t.count; ++i) {
                // kTables is const, but its row pointers lead to the writable arrays above, so the
                // angle lands in the rows that Mvs_SelectScreenPair hands out.
                const KAnimPairPlacement p = KAnim_GetPairPlacement(KAnim_GetPairDirectory(Anim_Ref(t.rows[i].animation)));
                t.rows[i].angle = ZkMath_ATan2Angle(p.x, p.z);
            }
}

float Mvs_GetScreenHoldRate(int32_t defense) { return Curve(kHoldRate, float(defense) / 99.0f); }

// A better defender gets a higher base rate and a smaller random loss. Kind 1 with defense 75 and
// a draw of 0.5 gives 0.9 - 0.5 * 0.35 = 0.725, which is raised to 0.8; kind 3 gives 1.4 - 0.175 =
// 1.225.
float Mvs_GetScreenReleaseRate(int32_t kind, int32_t defense, float draw)
{
    const float base = Curve(kind == 1 ? kReleaseRate1 : kReleaseRate3, float(defense));
    return std::fmax(base - draw * Curve(kReleaseVariation, float(defense)), kMinReleaseRate);
}

const ScreenPairRow* Mvs_SelectScreenPair(const SimEntity* defender, const SimEntity* screener, int32_t* outKind)
{
    const SimPlayer* s = IsPlayer(screener) ? reinterpret_cast<const SimPlayer*>(screener) : nullptr;
    const int32_t dir = s && s->team && s->team->gameState ? s->team->gameState->Direction : 1;
    // Half a turn is added for the other court direction, so the sides swap: an offset of +50
    // gives 16384, not negative, but with the flip 49152 wraps to -16384 and counts as negative.
    const int32_t flip = dir == 1 ? 0 : 32768;
    const float dx = PosOf(defender)[0] - PosOf(screener)[0];
    const float vx = defender->body ? defender->body->velocity[0] : 0.0f;
    const bool negDx = Negative(flip, dx);
    // Offset and velocity on the same side mean that the defender is moving away from the screener
    // in x, so there is no pair. An offset of +50 with a velocity of -100 passes. This return
    // comes before any random draw.
    if (negDx == Negative(flip, vx))
        return nullptr;
    const int side = negDx ? 1 : 0;
    const float depth = (PosOf(defender)[2] - PosOf(screener)[2]) * float(dir);
    int32_t kind = 1;
    // A level contact skips this draw, so the depth decides whether one or two numbers are taken
    // from g_GameRandom.
    if (depth < kLevelMin || depth > kLevelMax)
        kind = ZkRandom_NextFloat(&g_GameRandom) < 0.5f ? 2 : 3;
    const bool deep = depth >= kDeep;
    // Kind 3 deep, for example, is column (3 - 2) * 2 + 1 + 1 = 4. Shallow covers a depth below
    // -27.432 as well as one above 9.144 but under 30.48.
    const PairTable& t = kTables[side][kind == 1 ? 0 : (kind - 2) * 2 + 1 + (deep ? 1 : 0)];
    if (outKind)
        *outKind = kind;
    return &t.rows[uint32_t(ZkRandom_Next(&g_GameRandom) % t.count)];
}

// Every refusal comes before the first write to either player, so a 0 leaves both as they were,
// although the random draws for the pair may already be spent.
int Mvs_StartScreenContact(SimEntity* defender, SimEntity* screener)
{
    SimEntity* d = defender;
    SimEntity* s = screener;
    if (!d || !s || !d->move || !s->move || !d->anim || !s->anim || Mvs_IsLocked(d->move))
        return 0;
    int32_t kind = 0;
    const ScreenPairRow* row = Mvs_SelectScreenPair(d, s, &kind);
    if (!row)
        return 0;
    const AnimRef pair = Anim_Ref(row->animation);
    const KAnimPairDirectory* dirRec = KAnim_GetPairDirectory(pair);
    if (!dirRec)
        return 0;
    const KAnimPairPlacement placement = KAnim_GetPairPlacement(dirRec);
    const float rate = kind == 1 ? kKind1Rate : kind == 3 ? kKind3Rate : Mvs_GetScreenHoldRate(Defense(d));

    const int32_t a = ZkMath_ATan2Angle(PosOf(d)[0] - PosOf(s)[0], PosOf(d)[2] - PosOf(s)[2]);
    // Rotates the pair as a whole until its stored direction to the defender matches the real one:
    // a defender at 12288 and a row angle of 8192 give a turn of 4096. The screener's heading is
    // then turn, and the defender's placement.angle + turn.
    const int32_t turn = ZkMath_Signed16(a - row->angle);
    // Both must already face roughly the way the pair wants. As the test is >= 16385, a screener
    // exactly a quarter turn (16384) off still passes.
    if (AbsAngle(int32_t(Anim_GetFacing(d)) - (placement.angle + turn)) >= kDefenderFacingLimit ||
        AbsAngle(int32_t(Anim_GetFacing(s)) - turn) >= kScreenerFacingLimit)
        return 0;

    d->move->lookState = kLookAtTarget;
    ReleaseHeldHeading(d);
    ReleaseHeldHeading(s);
    PrepareForPair(d);
    PrepareForPair(s);

    MoveParamBlock blocks[2];
    ZkMem_Set(blocks, 0, sizeof blocks);
    auto* pd = reinterpret_cast<ScreenContactParams*>(blocks[0].words);
    auto* ps = reinterpret_cast<ScreenContactParams*>(blocks[1].words);
    pd->contactKind = ps->contactKind = kind;
    // Saved before the scaling below, since Exit writes this value back.
    pd->savedRootHeight = d->anim->rootHeight;
    ps->savedRootHeight = s->anim->rootHeight;
    pd->partner = s;
    ps->partner = d;
    // Brings the defender to the screener's scale, which also sizes the placement: with scales of
    // 1.0 and 1.25 his root height is multiplied by 0.8.
    d->anim->rootHeight *= ScaleOf(d) / ScaleOf(s);

    TurnKeepingPose(s, turn);
    const float sn = ZkMath_Sin(turn), cs = ZkMath_Cos(turn);
    const float ox = placement.x, oz = placement.z;
    // The slide is the gap between the defender's position and his place in the pair. Only he gets
    // one: the screener's zeroed block has a duration of 0, so the update returns before moving
    // him.
    pd->slideX = PosOf(s)[0] + (oz * sn + ox * cs) * ScaleOf(s) - PosOf(d)[0];
    pd->slideZ = PosOf(s)[2] + (oz * cs - ox * sn) * ScaleOf(s) - PosOf(d)[2];
    pd->slideTime = 0.0f;
    pd->slideDuration = d->anim->chanA.blendLength;
    pd->slideDone = 0.0f;
    TurnKeepingPose(d, placement.angle + turn);

    Mvs_StartMove(d, &g_ScreenContactMoveDesc, &blocks[0]);
    Mvs_StartMove(s, &g_ScreenContactMoveDesc, &blocks[1]);
    Mvs_SetLocked(d->move, true);
    Mvs_SetLocked(s->move, true);
    // The same start time, blend and rate keep the two halves in step until Mvs_ReleaseFromScreen
    // changes the rate of one of them.
    Anim_Start(s, PairMember(pair, 0), 1, 1, 0.0f, kAnimBlendTime, rate);
    Anim_Start(d, PairMember(pair, 1), 1, 1, 0.0f, kAnimBlendTime, rate);
    if (PlayerOf(s) && PlayerOf(d))
        EVT_PickCollision(PlayerOf(s), PlayerOf(d), kind);
    return 1;
}

void Mvs_ScreenContactUpdate(SimEntity* entity)
{
    entity->move->stateFlags |= kStateFacingHeld;
    ScreenContactParams* p = Contact(entity);
    // Written as a negated less-than, the test also stops a duration of 0 before the division
    // below.
    if (!(p->slideTime < p->slideDuration) || !entity->body)
        return;
    p->slideTime += g_SimFrameDt;
    const float u = std::fmin(p->slideTime / p->slideDuration, 1.0f);
    // Eases from 0 to 1, and only the share gained since the last update is added, so other
    // movement of the body is kept. At a quarter of the time e is 0.15625 and at half 0.5, so that
    // step adds 0.34375 of the slide.
    const float e = (3.0f - 2.0f * u) * u * u;
    entity->body->position[0] += (e - p->slideDone) * p->slideX;
    entity->body->position[2] += (e - p->slideDone) * p->slideZ;
    p->slideDone = e;
}

void Mvs_ScreenContactEnd(SimEntity* entity, AnimRef ref, int first, int second)
{
    Exit(entity, ref, first, second);
}

void Mvs_OnScreenReleaseEvent(SimEntity* entity, AnimRef animation)
{
    if (!Mvs_IsHeldByScreen(entity) || !g_DefenseTeam)
        return;
    const SimPlayer* p = PlayerOf(entity);
    SimEntity* partner = Contact(entity)->partner;
    if (!p || p->team != g_DefenseTeam || !partner)
        return;
    // While both have nearly the same angle to the basket he stays held: 1000 and 700 differ by
    // 300 and hold him, 1000 and 600 differ by 400 and free him.
    if (AbsAngle(Phy_GetAngleToAttackedBasket(entity) - Phy_GetAngleToAttackedBasket(partner)) >= kReleaseAngle)
        Exit(entity, animation, 1, 1);
}

int Mvs_ReleaseFromScreen(SimEntity* entity)
{
    if (!Mvs_IsHeldByScreen(entity))
        return 0;
    const float release = Anim_FindEventTime(LayerAnim(entity), kReleaseEvent, 0.0f);
    if (!std::isfinite(release) || LayerTime(entity) < release)
        return 0;
    SimEntity* partner = Contact(entity)->partner;
    // The partner left behind gets a new rate from his own defense rating, on both channels; in
    // kind 2 he keeps the rate he has. This has to precede Exit, which ends the move whose
    // parameters name the partner.
    if (Mvs_IsHeldByScreen(partner)) {
        const int32_t kind = Contact(partner)->contactKind;
        if ((kind == 1 || kind == 3) && partner->anim) {
            const int32_t defense = Defense(partner);
            const float rate = Mvs_GetScreenReleaseRate(kind, defense, ZkRandom_NextFloat(&g_GameRandom));
            partner->anim->chanA.rate = rate;
            partner->anim->chanB.rate = rate;
        }
    }
    Exit(entity, LayerAnim(entity), 1, 1);
    return 1;
}

int Mvs_IsHeldByScreen(const SimEntity* entity) { return InMove(entity, &g_ScreenContactMoveDesc) ? 1 : 0; }

SimEntity* Mvs_GetScreenPartner(const SimEntity* entity)
{
    return Mvs_IsHeldByScreen(entity) ? ParamsOf<ScreenContactParams>(entity->move)->partner : nullptr;
}

int Mvs_IsLevelScreenContact(const SimEntity* entity)
{
    return Mvs_IsHeldByScreen(entity) && ParamsOf<ScreenContactParams>(entity->move)->contactKind == 1 ? 1 : 0;
}
