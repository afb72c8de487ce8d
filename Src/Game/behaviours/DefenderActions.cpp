// The defender's footwork: the named actions that move and shape a defender
// once his situation has given him a point. The defender behaviour walks him
// there; on the way each frame runs the action's on-move callback, and within
// 0.7 ft of the point only its on-arrive callback.
#include "Game/behaviours/DefenceInternal.h"
#include "Game/behaviours/DefenceStandIns.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/Locomotion.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimView.h"

using namespace defence;

// Turns a defender's chosen action into speed, heading, facing, stance and running on his control
// record. Bhv_DefenderUpdate writes a speed and heading before it calls a move callback, so that
// callback need only change what differs, while an arrive callback gets the record without a fresh
// speed. Posting up and dropstep share PostMove, futzing and guard close share CloseMove, and some
// callbacks hand over to those of another action. One behaviour data word links frames: CloseMove
// stores his facing while he moves and Bhv_FutzingArrive reads it back.
const DefenderAction g_DefActSetPosition = {"Set Position", Bhv_SetPositionArrive, Bhv_SetPositionMove, 0.0f};
const DefenderAction g_DefActBlockDrive = {"Block Drive", Bhv_BlockDriveArrive, Bhv_BlockDriveMove, 0.0f};
const DefenderAction g_DefActFutzing = {"Futzing Around", Bhv_FutzingArrive, Bhv_FutzingMove, 0.0f};
const DefenderAction g_DefActGuardClose = {"Guard Close", Bhv_GuardCloseArrive, Bhv_GuardCloseMove, 0.0f};
const DefenderAction g_DefActPostingUp = {"Posting Up", Bhv_PostingUpArrive, Bhv_PostingUpMove, 0.0f};
const DefenderAction g_DefActDropstep = {"Dropstep", Bhv_DropstepArrive, Bhv_DropstepMove, 0.0f};
const DefenderAction g_DefActStareAtBall = {"Stare At Ball", Bhv_StareAtBallArrive, Bhv_StareAtBallMove, 0.0f};
const DefenderAction g_DefActRun = {"Run", Bhv_RunArrive, Bhv_RunMove, 3.0f};

namespace {

constexpr int32_t k45 = 8192;
// In units of 65536 to the turn this is 17294, or 95 degrees.
constexpr int32_t k95 = 0x438e;

bool NearLine(const SimEntity* e, const SimEntity* m, int32_t angle) { return m && Sim_IsNearBasketLine(e, m, angle); }

bool IsDoubleTeamTarget(const SimEntity* e, const SimEntity* m)
{
    const TeamTactics* t = TacticsOf(e);
    return t && m && Ent(t->doubleTeamTarget.Get()) == m;
}

// The unit perpendicular to the man's line to the basket (x, z).
void BasketPerpendicular(const SimEntity* m, float* p)
{
    float b[3];
    Basket(b);
    const float bx = b[0] - Sim_GetEntityPosition(m)[0], bz = b[2] - Sim_GetEntityPosition(m)[2];
    const float len = std::sqrt(bx * bx + bz * bz);
    // A quarter turn of the line to the basket: a basket straight along +z gives (-1, 0, 0). A man
    // exactly at the basket gives a zero vector instead of a division by zero.
    p[0] = len > 0.0f ? -bz / len : 0.0f;
    p[1] = 0.0f;
    p[2] = len > 0.0f ? bx / len : 0.0f;
}

float DotTo(const float* n, const SimEntity* from, const SimEntity* to)
{
    // The signed distance along n between the two on the floor, which is a true length only if n
    // is a unit vector.
    return n[0] * (Sim_GetEntityPosition(to)[0] - Sim_GetEntityPosition(from)[0]) + n[2] * (Sim_GetEntityPosition(to)[2] - Sim_GetEntityPosition(from)[2]);
}

int32_t HeadingAwayFromBasket(const SimEntity* e)
{
    float b[3];
    Basket(b);
    return ZkMath_ATan2Angle(Sim_GetEntityPosition(e)[0] - b[0], Sim_GetEntityPosition(e)[2] - b[2]) & 0xFFFF;
}

bool Featured(const SimEntity* e) { return SimView_IsCutawaySubject(e) != 0; }

// The man to face when none is given.
SimEntity* ManOf(SimEntity* e, SimEntity* m) { return m ? m : Bhv_GetDefenderMatchup(e); }

void PostMove(SimEntity* e, SimEntity* m, float d, bool dropstep)
{
    ControlRecord* c = e->control;
    // Without contact he keeps the heading towards his point at full speed, and takes his stance
    // only within 4 ft and within 45 degrees of the basket line. In contact the heading is
    // replaced by one straight away from the basket, so that he pushes outwards.
    if (!(ColFlags(e) & kColFlagPostContact)) {
        SetTurnInPlace(c, false);
        SetSpeed(c, 1.0f);
        const bool onLine = NearLine(e, m, k45);
        if (d < 4.0f * kFoot && onLine)
            TakeStance(c);
        if (dropstep && !onLine) {
            SetFacingMode(c, kConInputFaceToward);
            SetFacingTarget(c, kConInputFacingBasket);
        }
        return;
    }
    TakeStance(c);
    SetRunning(c, false);
    SetHeading(c, HeadingAwayFromBasket(e));
    SetSpeed(c, 1.0f);
}

void CloseMove(SimEntity* e, SimEntity* m, float d, bool futzing)
{
    ControlRecord* c = e->control;
    BehaviorStackEntry* entry = DefenderEntry(e);
    // Stored ahead of the early returns, so that it is fresh on every moving frame for
    // Bhv_FutzingArrive to compare with.
    if (entry)
        entry->data[kDefWordMovingFacing].i = Facing(e);
    if (d < 2.0f * kFoot && AnimBit(e, 4)) {
        if (futzing) {
            Bhv_FutzingArrive(e, m);
        } else {
            SetSpeed(c, 0.0f);
            SetRunning(c, false);
            FaceMan(c);
        }
        return;
    }
    if (Featured(e))
        return;
    // He matches a running man's pace and drops his facing, unless he is already within 2.5 ft on
    // the basket line and the man's animation has bit 4 set.
    if (m && Running(m) && !(d < 2.5f * kFoot && NearLine(e, m, k45) && AnimBit(m, 4))) {
        Bhv_MirrorRunning(e, m);
        ClearFacing(c);
        return;
    }
    const int32_t a = m ? Sim_GetAngleOffBasketLine(e, m) : 0;
    SetRunning(c, false);
    const uint32_t mode = c->inputFlags & kConInputFacingModeMask;
    const uint32_t target = c->inputFlags & kConInputFacingTargetMask;
    // Taking up the facing is harder than keeping it, which stops it flickering. At 3 ft and 40
    // degrees a defender who does not have it yet stays without it, while one who has it keeps it;
    // he loses it only beyond both 3.5 ft and 50 degrees.
    if (mode == 0 || target != 0) {
        if (d < 2.5f * kFoot && a <= Deg(45.0f))
            FaceMan(c);
        else
            ClearFacing(c);
    } else if (d <= 3.5f * kFoot || a <= Deg(50.0f)) {
        FaceMan(c);
    } else {
        ClearFacing(c);
    }
}

} // namespace

int Bhv_MirrorRunning(SimEntity* e, SimEntity* m)
{
    if (!e || !m || !e->control)
        return 0;
    const TeamTactics* mt = TacticsOf(m);
    // Against a user-controlled team he runs whatever the man is doing.
    if ((mt && mt->userControlled) || Running(m) || Mvs_HasCrossoverAnim(m)) {
        SetRunning(e->control, true);
        return 1;
    }
    SetRunning(e->control, false);
    return 0;
}

void Bhv_SetPositionArrive(SimEntity* e, SimEntity* m)
{
    ControlRecord* c = e->control;
    if (!m) {
        SetSpeed(c, 0.0f);
        SetRunning(c, false);
        return;
    }
    float l[3];
    Baseline(l);
    const float ux0 = l[0] - Sim_GetEntityPosition(e)[0], uz0 = l[2] - Sim_GetEntityPosition(e)[2];
    const float ul = std::sqrt(ux0 * ux0 + uz0 * uz0);
    const float ux = ul > 0.0f ? ux0 / ul : 0.0f, uz = ul > 0.0f ? uz0 / ul : 0.0f;
    // The slide axis is square to his line to the baseline point, so only the sideways part of the
    // gap to the man is closed.
    const float ax = -uz, az = ux;
    const int32_t h = ZkMath_ATan2Angle(ax, az) & 0xFFFF;
    float v[3] = {Sim_GetEntityPosition(m)[0] - Sim_GetEntityPosition(e)[0], 0.0f, Sim_GetEntityPosition(m)[2] - Sim_GetEntityPosition(e)[2]};
    if (IsDoubleTeamTarget(e, m) && !(ColFlags(e) & kColFlagPlanted)) {
        SimEntity* f = Def_FindDoubleTeamPartner(e, m);
        // Both defenders must be within 8 ft of the man and 95 degrees of his basket line before
        // they split to either side of him.
        if (f && NearLine(e, m, k95) && NearLine(f, m, k95) && Dist(e, m) < 8.0f * kFoot && Dist(f, m) < 8.0f * kFoot) {
            float p[3];
            BasketPerpendicular(m, p);
            // The split is 2.5 ft to his side, or 5 ft when the partner is planted and cannot make
            // room.
            const float len = 2.5f * kFoot * ((ColFlags(f) & kColFlagPlanted) ? 2.0f : 1.0f);
            // Each keeps the side he is already on, so the two do not cross over.
            const float sign = DotTo(p, e, m) < DotTo(p, f, m) ? 1.0f : -1.0f;
            v[0] += p[0] * len * sign;
            v[2] += p[2] * len * sign;
        }
    }
    const float s = v[0] * ax + v[2] * az;
    // He starts to slide at 1.6 ft off but goes on until 0.5 ft, so at 1 ft a standing man stays
    // and a moving one continues. This reads the speed from before the call, so it must come ahead
    // of the SetSpeed calls below.
    const float t = 1.6f * kFoot - (c->desiredSpeed > 0.0f ? 1.1f * kFoot : 0.0f);
    // Slide speed grows with the gap: 2 ft gives 0.6 * 0.5 * 0.9 + 0.1 = 0.37, and 4 ft or more
    // gives full speed.
    auto slide = [](float side) { return side >= 4.0f * kFoot ? 1.0f : 0.6f * (side / (4.0f * kFoot)) * 0.9f + 0.1f; };
    SetRunning(c, false);
    if (s > t) {
        SetHeading(c, h);
        SetSpeed(c, slide(s));
    } else if (s < -t) {
        SetHeading(c, h - 0x8000);
        SetSpeed(c, slide(-s));
    } else {
        SetSpeed(c, 0.0f);
    }
    if (LivePlay()) {
        SetFacingMode(c, kConInputFaceAway);
        // Has to follow the SetRunning(false) above, as it may turn running back on to keep up
        // with the man.
        Bhv_MirrorRunning(e, m);
        SetFacingTarget(c, kConInputFacingBasket);
    } else {
        FaceMan(c);
    }
}

void Bhv_SetPositionMove(SimEntity* e, SimEntity* m, float d)
{
    // Close in and already in his stance he slides as if he had arrived; otherwise he keeps the
    // update's heading and speed.
    if (InStance(e) && d < 2.0f * kFoot)
        Bhv_SetPositionArrive(e, m);
    else
        Bhv_StareAtBallMove(e, m, d);
}

void Bhv_BlockDriveArrive(SimEntity* e, SimEntity* m)
{
    ControlRecord* c = e->control;
    SetSpeed(c, 0.0f);
    SetRunning(c, false);
    // The stance is taken only while the man is still farther from the attacked basket along the
    // court than he is.
    if (m && NearLine(e, m, k45) && LivePlay() && Sim_GetEntityPosition(m)[2] * Dir() < Sim_GetEntityPosition(e)[2] * Dir()) {
        TakeStance(c);
        return;
    }
    FaceMan(c);
}

void Bhv_BlockDriveMove(SimEntity* e, SimEntity* m, float)
{
    ControlRecord* c = e->control;
    if (!m)
        return;
    float mv[3];
    AnimMotion(m, mv);
    float b[3];
    Basket(b);
    const float bx = b[0] - Sim_GetEntityPosition(m)[0], bz = b[2] - Sim_GetEntityPosition(m)[2];
    float n[3] = {-bz, 0.0f, bx};
    // Points the axis the way the man is moving, so that a positive offset below means the
    // defender is ahead of him and a negative one that he trails.
    if (n[0] * mv[0] + n[2] * mv[2] < 0.0f) {
        n[0] = bz;
        n[2] = -bx;
    }
    const int32_t hn = ZkMath_ATan2Angle(n[0], n[2]) & 0xFFFF;
    const float nl = std::sqrt(n[0] * n[0] + n[2] * n[2]);
    if (nl > 0.0f) {
        n[0] /= nl;
        n[2] /= nl;
    }
    float o = -DotTo(n, e, m);
    if (IsDoubleTeamTarget(e, m)) {
        SimEntity* f = Def_FindDoubleTeamPartner(e, m);
        if (f && NearLine(e, m, Deg(60.0f)) && NearLine(f, m, Deg(60.0f)))
            o += DotTo(n, e, m) < DotTo(n, f, m) ? 2.5f * kFoot : -2.5f * kFoot;
    }
    const bool stance = InStance(e);
    const float limit = 3.0f * kFoot * (stance ? 1.2f : 1.0f);
    const float w = o > 0.0f ? 1.4f * o : 1.2f * o;
    // Trailing by more than 3 ft, or 3.6 ft in his stance, he gives up the slide and goes at full
    // speed.
    if (o < -limit) {
        ClearFacing(c);
        Bhv_MirrorRunning(e, m);
        SetSpeed(c, 1.0f);
        return;
    }
    if (AnimBit(m, 4) || (m->control && m->control->port != -1 && m->control->desiredSpeed == 0.0f)) {
        TakeStance(c);
        return;
    }
    const float cosine = ZkMath_Cos(int32_t(c->desiredHeading) - hn);
    // Matches the man's sideways speed, faster when behind and slower when ahead: 1 ft behind
    // gives a factor of 1 + 1.2/3 = 1.4, and 1 ft ahead gives 1 - 1.4/3, about 0.53. Dividing by
    // the cosine makes up for a heading that is not along the axis. When the result is not
    // positive, as when he is well ahead, the update's speed is left standing.
    const float sv = std::fabs(mv[0] * n[0] + mv[2] * n[2]) * (1.0f - w / (3.0f * kFoot)) / cosine;
    const int32_t turn = Bhv_AngleDiff(int32_t(c->desiredHeading), Facing(e));
    float cv = 0.0f, bv = 0.0f, av = 0.0f;
    const int cs = Mvs_LookupRunAnimParamC(e, turn, &cv, sv);
    const int bs = Mvs_LookupRunAnimParamB(e, turn, &bv, sv);
    // Matching speed is undefined when the heading is square to the axis.
    if (!(sv > 0.0f) || !std::isfinite(sv))
        return;
    const int as = Mvs_LookupRunAnimParamA(e, turn, &av, sv);
    const bool run = Running(e);
    const bool free = (c->inputFlags & kConInputFacingModeMask) == 0;
    // The lookups are preferred in the order A, B, C. A defender who is already running stays with
    // B in his stance, or with C when no facing mode is set, so that he does not break stride for
    // A.
    if (as && !(run && stance && bs) && !(run && free && cs)) {
        TakeStance(c);
        SetRunning(c, false);
        SetSpeed(c, av);
    } else if (bs && !(run && free && cs)) {
        TakeStance(c);
        Bhv_MirrorRunning(e, m);
        SetSpeed(c, bv);
    } else if (stance) {
        Bhv_MirrorRunning(e, m);
        SetSpeed(c, 1.0f);
    } else {
        ClearFacing(c);
        Bhv_MirrorRunning(e, m);
        SetSpeed(c, cs ? cv : 1.0f);
    }
}

void Bhv_FutzingArrive(SimEntity* e, SimEntity* m)
{
    ControlRecord* c = e->control;
    SetSpeed(c, 0.0f);
    SetRunning(c, false);
    if (!LivePlay())
        return;
    const BehaviorStackEntry* entry = DefenderEntry(e);
    // Without a defender entry his present facing stands in, which makes the second angle below
    // zero.
    const int32_t r = entry ? entry->data[kDefWordMovingFacing].i : Facing(e);
    const SimEntity* man = ManOf(e, m);
    const float* manPoint = man ? Sim_GetEntityPosition(man) : Sim_GetEntityPosition(e);
    const int32_t bu = BearingTo(e, Sim_GetBallPosition());
    const int32_t bv = BearingTo(e, manPoint);
    const int32_t a = Bhv_AngleDiff(bu, bv);
    const float share = HasRegionSet(TacticsOf(e)) ? 0.9f : 0.5f;
    // He looks part of the way from the man to the ball: with the man at 0 and the ball at 90
    // degrees, 45 in man coverage and 81 with a region set.
    const int32_t hw = (bv + int32_t(std::lround(float(a) * share))) & 0xFFFF;
    const int32_t f = Facing(e);
    const int32_t e1 = Bhv_AbsAngleDiff(hw, f);
    const int32_t e2 = Bhv_AbsAngleDiff(f, r);
    // In degrees: while within 15 of the facing he last moved with, he turns only if more than 10
    // off, but once past 15 an error of 4 is enough. Small shifts of the ball therefore do not
    // keep him shuffling.
    if ((e1 > 0x2d8 && e2 > 0xaaa) || (e1 > 0x71c && e2 < 0xaab)) {
        SetSpeed(c, 1.0f);
        ClearFacing(c);
        SetTurnInPlace(c, true);
        SetHeading(c, hw);
    }
}

void Bhv_FutzingMove(SimEntity* e, SimEntity* m, float d) { CloseMove(e, m, d, true); }
void Bhv_GuardCloseMove(SimEntity* e, SimEntity* m, float d) { CloseMove(e, m, d, false); }

void Bhv_GuardCloseArrive(SimEntity* e, SimEntity*)
{
    SetSpeed(e->control, 0.0f);
    SetRunning(e->control, false);
    FaceMan(e->control);
}

void Bhv_PostingUpArrive(SimEntity* e, SimEntity*)
{
    ControlRecord* c = e->control;
    TakeStance(c);
    SetRunning(c, false);
    SetHeading(c, HeadingAwayFromBasket(e));
    // Speed stays at full even on arrival, so that he keeps pushing out from the basket instead of
    // standing.
    SetSpeed(c, 1.0f);
}

void Bhv_PostingUpMove(SimEntity* e, SimEntity* m, float d) { PostMove(e, m, d, false); }

void Bhv_DropstepArrive(SimEntity* e, SimEntity*)
{
    ControlRecord* c = e->control;
    SetSpeed(c, 0.0f);
    TakeStance(c);
    SetRunning(c, false);
}

void Bhv_DropstepMove(SimEntity* e, SimEntity* m, float d) { PostMove(e, m, d, true); }

void Bhv_StareAtBallArrive(SimEntity* e, SimEntity*)
{
    ControlRecord* c = e->control;
    SetSpeed(c, 0.0f);
    SetRunning(c, false);
    ClearFacing(c);
    const int32_t toBall = BearingTo(e, Sim_GetBallPosition());
    // He turns only when the ball is more than about 20 degrees off his facing. The turn flag must
    // be set again on each frame, because the update clears it at its start.
    if (Bhv_AbsAngleDiff(toBall, Facing(e)) > 0xe38) {
        SetTurnInPlace(c, true);
        SetSpeed(c, 1.0f);
        SetHeading(c, toBall);
    }
}

void Bhv_StareAtBallMove(SimEntity* e, SimEntity* m, float d)
{
    ControlRecord* c = e->control;
    SetRunning(c, false);
    ClearFacing(c);
    if (m && Running(m))
        SetRunning(c, true);
    // On an inbound he stops 2 ft short of the man with the ball.
    if (g_SimGameState == kGameStateInbound && m && Bhv_HoldsBall(m) && d < 60.96f)
        SetSpeed(c, 0.0f);
}

void Bhv_RunArrive(SimEntity* e, SimEntity* m)
{
    // Zeroing the speed first makes Bhv_SetPositionArrive see a standing defender, so its wider
    // 1.6 ft limit applies.
    SetSpeed(e->control, 0.0f);
    if (SimEntity* man = ManOf(e, m))
        Bhv_SetPositionArrive(e, man);
}

void Bhv_RunMove(SimEntity* e, SimEntity*, float)
{
    ControlRecord* c = e->control;
    // Replaces the update's slowdown near the point, so he runs at full speed right up to the
    // arrive distance.
    SetSpeed(c, 1.0f);
    SetRunning(c, true);
    ClearFacing(c);
    SetTurnInPlace(c, false);
}
