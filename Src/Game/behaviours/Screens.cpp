/*
 * Runs the player behaviours around a screen. A setter goes to a point near the screened defender,
 * plants the screen and holds it; a cutter waits for the screen or runs to it and cuts past; a
 * ball handler follows a script path and looks for a shot, pass or drive. Start functions push a
 * stack entry and fill its data words, and the Update functions read them back by fixed index, so
 * both must agree on the layout. Cutters and handlers judge the screen by the setter's
 * screenStartTime and move state. Most exits hand control back by continuing the play script.
 */
#include "Game/behaviours/Screens.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/DriveTheLane.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/OffenseInternal.h"
#include "Game/behaviours/SetPlayBehaviours.h"
#include "Game/moves/CatchMoves.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/ScreenMoveStandIn.h"
#include "Game/moves/ScreenMoves.h"
#include "Game/sim/Court.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

// Lengths are in centimetres, with 30.48 to the foot: 60.96 is 2 ft, 457.2 is 15 ft and 762 is 25
// ft. Angles count 65536 to the full turn, so 16384 is 90 degrees and 8192 is 45.
constexpr float kCourtMargin = -60.96f;
constexpr float kAtTarget = 60.96f;
constexpr float kDefenderFar = 457.2f;
constexpr float kHalfwayCap = 762.0f;
constexpr float kBesideDefender = 106.68f;
constexpr float kStandingStep = 30.48f;
constexpr float kCutOut = 60.96f;
constexpr float kCutSide = 91.44f;
constexpr float kBoxWidth = 304.8f;
constexpr float kBoxDepth = 457.2f;
constexpr float kScreenReevaluate = 243.84f;
constexpr float kSpotReevaluate = 304.8f;
constexpr float kArriveNear = 457.2f;
constexpr float kSpotArriveNear = 91.44f;
constexpr float kHoldSeconds = 3.0f;
constexpr float kLeash = 152.4f;
constexpr float kCrossoverNear = 396.24f;
constexpr int32_t kOffAttack = 13653;     // 75 degrees
constexpr int32_t kOffFacing = 5461;      // 30 degrees
constexpr int32_t kSwungPast = 9102;      // 50 degrees
constexpr float kBlockTarget = 1120.14f;  // 5 ft in front of the basket
constexpr float kBasketCutArrive = 243.84f;
constexpr float kStepAroundRadius = 91.44f;
constexpr int32_t kOnLine = 12743;        // 70 degrees

float Now() { return g_SimTime; }

SimPlayer* TeamMate(SimEntity* e, int32_t slot)
{
    const SimPlayer* p = Off_Player(e);
    return p ? Bhv_FindTeamPlayerBySlot(p->team, slot) : nullptr;
}

SimEntity* Ent(SimPlayer* p) { return p ? &p->ent : nullptr; }

void Continue(SimEntity* e)
{
    if (SimPlayer* p = Off_Player(e))
        Ply_ContinueScript(p);
}

void FinishRole(SimEntity* e)
{
    if (SimPlayer* p = Off_Player(e))
        Ply_FinishPlayerRole(p, 0);
}

void Copy3(float* to, const float* from)
{
    for (int k = 0; k < 3; ++k)
        to[k] = from[k];
}

// The role's script point at the step, x mirrored; false without one.
bool ScriptPoint(const SimEntity* e, int step, float* out)
{
    const SimPlayer* p = Off_Player(e);
    const PlayState* ps = Off_PlayOf(e);
    float spot[4];
    // On failure out is left untouched, which lets a caller try several steps in a row into the
    // same array.
    if (!p || !ps || !ps->play || !Ply_ScanScript(ps->play, p->slot, step, spot, Off_Direction(e)))
        return false;
    out[0] = spot[0] * ps->mirror;
    out[1] = spot[1];
    out[2] = spot[2];
    return true;
}

bool Unit2(float* v)
{
    const float len = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    // A zero-length vector is refused and left as it is. Callers that ignore the result carry on
    // with a zero direction, so the offset built from it vanishes.
    if (len <= 0.0f)
        return false;
    v[0] /= len;
    v[2] /= len;
    return true;
}

bool UserWithoutFlags(const SimEntity* e)
{
    return e->control && e->control->port != -1 && e->control->controlFlags == 0;
}

void MarkOwnedBusy(SimEntity* e, bool on)
{
    // The play slot flag and the message flag are set and cleared as a pair. ScreenEnd clears
    // both, whether or not the start of the screen had set them.
    if (PlaySlot* s = Ply_GetSlot(Off_Player(e)))
        s->flags = on ? (s->flags | kPlaySlotOwned) : (s->flags & ~kPlaySlotOwned);
    if (e->messages)
        e->messages->Flags = on ? (e->messages->Flags | kMsgBlockNotProcessed)
                                : (e->messages->Flags & ~kMsgBlockNotProcessed);
}

bool InboundingNow(const SimEntity* e)
{
    return g_SimGameState == kGameStateInbound && Bhv_GetInbounder() && &Bhv_GetInbounder()->ent == e;
}

void ScreenEnd(SimEntity* e, BhvWord*)
{
    MarkOwnedBusy(e, false);
    if (e->control)
        e->control->controlFlags &= ~0x2u;
    Emo_EndScreen(e);
}

void ScreenCutEnd(SimEntity* e, BhvWord*)
{
    // Restores the 1 that Bhv_StartScreenCut may have replaced with 0 for the wait.
    if (e->move)
        e->move->behaviourIdle = 1;
}

SimPlayer* NearestDefender(const SimEntity* e)
{
    SimPlayer* nearest = nullptr;
    Tac_FindNearestDefenders(Off_Player(e), &nearest, nullptr);
    return nearest;
}

// A defender closes in: the handler tries a crossover.
void CrossoverTest(SimEntity* e)
{
    const SimPlayer* self = Off_Player(e);
    if (!self || Mvs_IsLocked(e->move) || !self->team || !self->team->opponent)
        return;
    for (SimPlayer* o = self->team->opponent->firstPlayer; o; o = o->nextTeammate) {
        // The first opponent in list order who is within 13 ft and has the animation bit set
        // triggers a single attempt; the others are not looked at after that.
        if (Sim_GetDistToEntity(e, &o->ent) <= kCrossoverNear && Mvs_TestAnimStateBit0(&o->ent)) {
            Bhv_TryAutoCrossover(Off_Player(e), 1);
            return;
        }
    }
}

// Shared start of the screen-setting behaviours.
BhvWord* PushScreen(SimEntity* s, const BehaviorDescriptor* desc, int32_t slot, const float* spot)
{
    Bhv_StopPlayer(s);
    // An infinite start time stands for a screen that is not planted yet. ScreenTime turns it into
    // 0, and the age test in Bhv_WaitForScreenUpdate stays false with it.
    s->ai->screenStartTime = kOffInfinity;
    SimPlayer* mate = TeamMate(s, slot);
    BehaviorStackEntry* entry = Bhv_Push(s, desc);
    // The scratch entry counts as a failed push: nothing is stored in it, and null tells the
    // caller to stop.
    if (entry == &g_BhvScratchEntry)
        return nullptr;
    BhvWord* d = entry->data;
    // Layout shared by the setter behaviours: 3 heading, 4 planting distance, 5 hold deadline, 6
    // to 8 working screen point, 9 to 11 requested spot, 12 to 14 starting position, 15 search
    // radius from spot[3], 16 step choice, 17 teammate, 18 screened defender. The spot therefore
    // needs four floats.
    d[18].e = mate ? Bhv_FindScreenedDefender(spot[3], &mate->ent, spot) : nullptr;
    d[17].e = Ent(mate);
    d[5].f = 0.0f;
    d[19].u = Ee_AddrOf(s->control);
    Copy3(&d[9].f, spot);
    d[15].f = spot[3];
    Copy3(&d[12].f, Sim_GetEntityPosition(s));
    return d;
}

// Starts the screen move at the point; on its start the setter becomes the
// holder of the screen in the same stack slot.
uint32_t PlantScreen(SimEntity* s, BhvWord* d, float rate, const float* at)
{
    // A locked move or a refused start returns 0 with the entry untouched, so the setter behaviour
    // tries again on its next update.
    if (Mvs_IsLocked(s->move) || !Mvs_StartSetScreen(rate, s, d[16].i, d[3].i, at))
        return 0;
    Bhv_StopPlayer(s);
    // The words are saved on the local stack first, because d points into the entry that is about
    // to be popped and its slot is taken again by the hold behaviour. The hold depends on the
    // copy, above all on word 5 still being 0.
    BhvWord copy[kBhvDataWords];
    for (int k = 0; k < kBhvDataWords; ++k)
        copy[k] = d[k];
    Bhv_Pop(s);
    BehaviorStackEntry* entry = Bhv_Push(s, &g_BhvHoldScreenDesc);
    if (entry != &g_BhvScratchEntry)
        for (int k = 0; k < kBhvDataWords; ++k)
            entry->data[k] = copy[k];
    return kBhvRunAgain;
}

bool SteerThere(SimEntity* s, const float* point, float near)
{
    // Asking this question also steers the player. Arrival needs both a commanded speed near zero
    // and the distance, so a player braking elsewhere does not count.
    Bhv_SteerArriveFullSpeed(s, point);
    return s->control->desiredSpeed < 0.1f && Sim_GetDistToPoint(s, point) <= near;
}

float ScreenTime(const SimEntity* s)
{
    const float start = s && s->ai ? s->ai->screenStartTime : kOffInfinity;
    // A missing AI, an infinite start and a start in the future all give 0, which fails the 0.05
    // second minimum for a pass.
    return std::isfinite(start) && start <= Now() ? Now() - start : 0.0f;
}

bool TurningInPlace(const SimEntity* e) { return e->control && (e->control->inputFlags & kConInputTurnInPlace); }

// One update's view of the current script point: r is the player's distance to it, a the signed
// angle from his facing to its bearing, and left the number of points remaining.
struct UseScreenRead {
    float point[3];
    float radius;
    float speed;
    int32_t left;
    float r;
    int32_t a;
};

UseScreenRead ReadCursor(SimEntity* e, BhvWord* d)
{
    UseScreenRead u;
    BhvPathCursor* c = reinterpret_cast<BhvPathCursor*>(&d[16]);
    Bhv_ReadScriptCursor(c, u.point, &u.radius, &u.speed, &u.left);
    u.r = Sim_GetDistToPoint(e, u.point);
    u.a = Bhv_AngleDiff(Bhv_FloorBearing(Sim_GetEntityPosition(e), u.point), Anim_GetFacing(e));
    // Word 29 keeps the signed angle that came closest to straight ahead so far. It starts at
    // 32768, half a turn, so the first smaller reading replaces it.
    if (std::fabs(float(u.a)) < std::fabs(d[29].f))
        d[29].f = float(u.a);
    return u;
}

// Steps 1 and 2 of both path behaviours: true when the first point was
// skipped.
bool ReadAndSkip(SimEntity* e, BhvWord* d, UseScreenRead* u)
{
    *u = ReadCursor(e, d);
    // The skip is considered only while the count still equals the one stored at the start. The
    // point must lie more than 75 degrees off the attacking direction and more than 30 degrees off
    // the player's facing, so one that leads him backwards is dropped unless he already faces it.
    if (u->left != d[26].i)
        return false;
    const int32_t attack = Off_Direction(e) > 0.0f ? 0 : 0x8000;
    const int32_t bearing = Bhv_FloorBearing(Sim_GetEntityPosition(e), u->point);
    if (Bhv_AbsAngleDiff(bearing, attack) > kOffAttack && std::abs(u->a) > kOffFacing &&
        Bhv_AdvanceScriptPoint(reinterpret_cast<BhvPathCursor*>(&d[16]))) {
        *u = ReadCursor(e, d);
        return true;
    }
    return false;
}

bool SwungPast(const BhvWord* d, const UseScreenRead& u)
{
    // Counts only after the last point was reached, which sets word 30. With a best angle of 1000
    // and a present one of 11000 the difference is 10000, above 9102, so he has turned past the
    // point.
    return d[30].i && std::fabs(d[29].f - float(u.a)) > float(kSwungPast);
}

uint32_t EndPath(SimEntity* e)
{
    Bhv_StopPlayer(e);
    Continue(e);
    return kBhvPop;
}

void PushUseScreen(SimEntity* e, const BehaviorDescriptor* desc, int32_t slot, const BhvPathCursor* cursor,
                   bool full)
{
    if (!e || !e->ai || !cursor)
        return;
    Bhv_StopPlayer(e);
    BehaviorStackEntry* entry = Bhv_Push(e, desc);
    if (entry == &g_BhvScratchEntry)
        return;
    BhvWord* d = entry->data;
    // Layout for both path behaviours: 1 screener, 16 to 25 the cursor, 26 the points left at the
    // start, 29 the best angle, 30 the last-point mark. Words 27 and 31, the point count and the
    // pause deadline, are filled for Bhv_UseScreenUpdate alone, as the path version does not read
    // them.
    d[1].e = Ent(TeamMate(e, slot));
    *reinterpret_cast<BhvPathCursor*>(&d[16]) = *cursor;
    d[26].i = cursor->pointsLeft;
    if (full) {
        d[27].i = cursor->pointCount;
        // A negative deadline means that the pause has not begun.
        d[31].f = -kOffInfinity;
    }
    d[30].i = 0;
    d[29].f = 32768.0f;
}

} // namespace

// The cursor is laid over data words 16 to 25. A larger one would run into word 26 and the path
// state behind it.
static_assert(sizeof(BhvPathCursor) == 10 * 4);

const BehaviorDescriptor g_BhvSetScreenDesc = {Bhv_SetScreenUpdate, ScreenEnd, 0};
const BehaviorDescriptor g_BhvSetScreenAtSpotDesc = {Bhv_SetScreenAtSpotUpdate, ScreenEnd, 0};
const BehaviorDescriptor g_BhvHoldScreenDesc = {Bhv_HoldScreenUpdate, ScreenEnd, 0};
const BehaviorDescriptor g_BhvWaitForScreenDesc = {Bhv_WaitForScreenUpdate, ScreenCutEnd, 0};
const BehaviorDescriptor g_BhvRunToScreenDesc = {Bhv_RunToScreenUpdate, ScreenCutEnd, 0};
const BehaviorDescriptor g_BhvCutOffScreenDesc = {Bhv_CutOffScreenUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvUseScreenDesc = {Bhv_UseScreenUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvUseScreenPathDesc = {Bhv_UseScreenPathUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvCutToBasketDesc = {Bhv_CutToBasketUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvStepAroundDefenderDesc = {Bhv_StepAroundDefenderUpdate, nullptr, 0};

// ---------------------------------------------------------------------------
// Geometry

float Bhv_FractionToGo(const float* a, const float* b, const float* p)
{
    // Measures progress along the longer axis of the run: 1 at a, 0 at b, negative beyond b. From
    // x = 0 to x = 200, a player at 250 gives 1 - 1.25 = -0.25. If a and b coincide the result is
    // 0, which callers take as having arrived.
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    if (std::fabs(dx) < 0.001f && std::fabs(dz) < 0.001f)
        return 0.0f;
    if (std::fabs(dx) > std::fabs(dz))
        return 1.0f - (p[0] - a[0]) / dx;
    return 1.0f - (p[2] - a[2]) / dz;
}

int Bhv_GetScreenSpot(SimEntity* s, SimEntity* m, SimEntity* defender, float* out)
{
    if (!s || !m)
        return 1;
    float t[3];
    Copy3(t, Sim_GetEntityPosition(s));
    const PlayState* ps = Off_PlayOf(s);
    if (ps && ps->play) {
        const int n = ps->stepCount;
        const int c = ps->step;
        const int k = c < n ? c : n;
        const int next = k + 1 < n ? k + 1 : n;
        // The teammate's point for this step is preferred, then his next one, then the setter's
        // own next one; with no script point at all the setter's position serves. Both step
        // numbers are capped at stepCount.
        if (!ScriptPoint(m, k, t) && !ScriptPoint(m, next, t) && !ScriptPoint(s, next, t))
            Copy3(t, Sim_GetEntityPosition(s));
        float later[3];
        // A teammate who already stands within 2 ft of his point gives no useful direction, so the
        // point of the following step is used if there is one.
        if (Sim_GetDistToPoint(m, t) < kAtTarget && ScriptPoint(m, c + 1 < n ? c + 1 : n, later))
            Copy3(t, later);
    }
    const float* mp = Sim_GetEntityPosition(m);
    const float* q = Sim_GetEntityPosition(defender ? defender : s);
    int result;
    // Without a defender within 15 ft of the teammate the screen goes halfway along his route. The
    // route is capped at 762 first: a point 1000 away gives a spot 381 from him, one 300 away
    // gives 150.
    if (!defender || Bhv_FloorDistance(q, mp) >= kDefenderFar) {
        float v[3] = {t[0] - mp[0], 0.0f, t[2] - mp[2]};
        const float len = std::sqrt(v[0] * v[0] + v[2] * v[2]);
        if (len > kHalfwayCap) {
            v[0] *= kHalfwayCap / len;
            v[2] *= kHalfwayCap / len;
        }
        out[0] = mp[0] + 0.5f * v[0];
        out[1] = 0.0f;
        out[2] = mp[2] + 0.5f * v[2];
        result = 2;
    } else {
        float v[3] = {t[0] - mp[0], 0.0f, t[2] - mp[2]};
        Unit2(v);
        float basket[3];
        Off_BasketPoint(s, basket);
        float b[3] = {basket[0] - q[0], 0.0f, basket[2] - q[2]};
        Unit2(b);
        float n[3] = {-b[2], 0.0f, b[0]};
        // The normal to the line from defender to basket has two directions; the one that agrees
        // with the teammate's route is taken. With the basket along +z and the route towards +x, n
        // starts as (-1, 0), is flipped to (1, 0), and the spot lies 106.68 to the +x side of the
        // defender.
        if (n[0] * v[0] + n[2] * v[2] < 0.0f) {
            n[0] = -n[0];
            n[2] = -n[2];
        }
        out[0] = q[0] + kBesideDefender * n[0];
        out[1] = q[1];
        out[2] = q[2] + kBesideDefender * n[2];
        result = 1;
    }
    Court_ClampPointToBounds(out, kCourtMargin);
    return result;
}

int Bhv_UpdateScreenSpot(SimEntity* s, BhvWord* d, int reset)
{
    if (!s || !d)
        return 0;
    SimEntity* defender = d[18].e;
    const float* q = Sim_GetEntityPosition(defender ? defender : s);
    float* point = &d[6].f;
    const int r = Bhv_GetScreenSpot(s, d[17].e, defender, point);
    const int step = Mvs_ChooseScreenStep(Sim_GetEntityPosition(s), q, point, &d[16].i, &d[4].f);
    // This must follow Mvs_ChooseScreenStep, which writes the same word. The at-spot behaviour
    // passes reset, so its screen move is started with -1 instead of the chosen step.
    if (reset)
        d[16].i = -1;
    // A step of 1 keeps the approach heading and scales the distance by the player's size.
    // Otherwise he plants from within 1 ft and faces from the point towards the defender, or
    // towards his own position when there is none.
    if (step == 1) {
        d[3].i = Bhv_FloorBearing(Sim_GetEntityPosition(s), point);
        d[4].f *= s->scale;
    } else {
        d[4].f = kStandingStep;
        d[3].i = Bhv_FloorBearing(point, q);
    }
    return r;
}

int Bhv_GetScreenCutPoint(SimEntity* c, SimEntity* s, SimEntity* defender, float* out)
{
    Copy3(out, Sim_GetEntityPosition(s ? s : c));
    const float* cp = Sim_GetEntityPosition(c);
    // at and to may both point at out itself, so a and b have to be worked out before out is moved
    // further down.
    const float* at = defender ? Sim_GetEntityPosition(defender) : out;
    const float a[3] = {at[0] - cp[0], 0.0f, at[2] - cp[2]};
    float script[3];
    const PlayState* ps = Off_PlayOf(c);
    const bool has = ps && ps->play && ScriptPoint(c, ps->step, script);
    const float* to = has ? script : out;
    const float b[3] = {to[0] - cp[0], 0.0f, to[2] - cp[2]};
    // The sign tells on which side of the defender the script point lies. With the defender at (0,
    // 100) from the cutter and the script point at (50, 100) the product is 5000 and side is -1.
    // If the basket is along +z, u is (0, -1), and the result lies 91.44 towards +x, the script
    // point's side, and 60.96 farther from the basket than the screener.
    const int side = a[2] * b[0] - a[0] * b[2] >= 0.0f ? -1 : 1;
    float basket[3];
    Off_BasketPoint(c, basket);
    float u[3] = {out[0] - basket[0], 0.0f, out[2] - basket[2]};
    Unit2(u);
    out[0] += kCutOut * u[0];
    out[2] += kCutOut * u[2];
    out[0] += float(side) * kCutSide * u[2];
    out[2] -= float(side) * kCutSide * u[0];
    return side;
}

SimEntity* Bhv_FindScreenedDefender(float r, SimEntity* m, const float* spot)
{
    const SimPlayer* mp = Off_Player(m);
    if (!mp || !spot || !mp->team || !mp->team->opponent)
        return nullptr;
    const float* at = Sim_GetEntityPosition(m);
    const float* ref = spot;
    // Distances are measured from the requested spot, unless the teammate has the animation
    // property and is already within r of it; then his own position is the reference.
    if (m->anim && (m->anim->properties & (1u << 4)) && Sim_GetDistToPoint(m, spot) <= r)
        ref = at;
    // The box starts at the teammate and reaches 10 ft towards the side given by the sign of the
    // spot's x, and 15 ft in the attacking direction. That direction can be negative, hence the
    // fmin and fmax below.
    const float x0 = spot[0] <= 0.0f ? at[0] - kBoxWidth : at[0];
    const float x1 = x0 + kBoxWidth;
    const float z0 = at[2];
    const float z1 = at[2] + kBoxDepth * Off_Direction(m);
    SimEntity* boxBest = nullptr;
    SimEntity* best = nullptr;
    float boxD = kOffInfinity, bestD = kOffInfinity;
    for (SimPlayer* o = mp->team->opponent->firstPlayer; o; o = o->nextTeammate) {
        const float* op = Sim_GetEntityPosition(&o->ent);
        const float d = Bhv_FloorDistance(op, ref);
        const bool inBox = op[0] >= x0 && op[0] <= x1 && op[2] >= std::fmin(z0, z1) && op[2] <= std::fmax(z0, z1);
        if (inBox && d < boxD) {
            boxD = d;
            boxBest = &o->ent;
        }
        if (d < bestD) {
            bestD = d;
            best = &o->ent;
        }
    }
    // A defender in the box is preferred unless he is more than half as far again as the nearest
    // one. With the nearest at 200, a box defender at 290 is chosen, but at 310 the nearest wins.
    // Without opponents the result is null.
    if (!boxBest || boxD > 1.5f * bestD)
        return best;
    return boxBest;
}

// ---------------------------------------------------------------------------
// Setting and holding screens

void Bhv_StartSetScreen(SimEntity* s, int32_t slot, const float* spot, int32_t owns)
{
    // The inbounder cannot be sent to screen, and a second request while this behaviour is on the
    // stack is dropped, so the running one keeps its spot and teammate.
    if (!s || !s->ai || !s->control || !spot || InboundingNow(s) || Bhv_Find(s->ai, &g_BhvSetScreenDesc))
        return;
    BhvWord* d = PushScreen(s, &g_BhvSetScreenDesc, slot, spot);
    if (!d)
        return;
    if (owns)
        MarkOwnedBusy(s, true);
    Bhv_UpdateScreenSpot(s, d, 0);
    EvtLog_RecordPlayerStartBehavior(Off_Player(s), 3);
    Emo_StartScreen(s);
}

void Bhv_StartSetScreenAtSpot(SimEntity* s, int32_t slot, const float* spot)
{
    if (!s || !s->ai || !s->control || !spot)
        return;
    BhvWord* d = PushScreen(s, &g_BhvSetScreenAtSpotDesc, slot, spot);
    if (!d)
        return;
    Bhv_UpdateScreenSpot(s, d, 1);
    EvtLog_RecordPlayerStartBehavior(Off_Player(s), 5);
}

uint32_t Bhv_SetScreenUpdate(SimEntity* s, BhvWord* d)
{
    Bhv_StopPlayer(s);
    if (InboundingNow(s))
        return kBhvPop;
    // A setter who has received the ball acts as the ball handler first; the walk to the screen
    // goes on only if that call declines.
    if (Bhv_HoldsBall(s) && Tac_RunBallHandlerInPlay(Off_Player(s), 1, 1, 0.25f))
        return kBhvRunAgain;
    if (UserWithoutFlags(s))
        MarkOwnedBusy(s, true);
    const float* point = &d[6].f;
    // The defender and the point are refreshed at staggered updates and only from 8 ft outwards,
    // so the target stands still during the last steps.
    if (Off_StaggerDue(s, 3, 3) && Sim_GetDistToPoint(s, point) >= kScreenReevaluate) {
        d[18].e = Bhv_FindScreenedDefender(d[15].f, d[17].e, &d[9].f);
        Bhv_UpdateScreenSpot(s, d, 0);
    }
    // The distance test comes first and, when it holds, skips the steering, so the stop set above
    // remains in force while the screen move is tried.
    const bool there = Sim_GetDistToPoint(s, point) <= d[4].f || SteerThere(s, point, kArriveNear);
    return there ? PlantScreen(s, d, 1.0f, point) : 0;
}

uint32_t Bhv_SetScreenAtSpotUpdate(SimEntity* s, BhvWord* d)
{
    Bhv_StopPlayer(s);
    if (Bhv_HoldsBall(s) && Tac_RunBallHandlerInPlay(Off_Player(s), 1, 1, 0.25f))
        return kBhvRunAgain;
    const float* spot = &d[9].f;
    // The refresh changes the defender and the heading, but the player still walks to the
    // requested spot in words 9 to 11, not to the computed point.
    if (Off_StaggerDue(s, 5, 7) && Sim_GetDistToPoint(s, &d[6].f) >= kSpotReevaluate) {
        d[18].e = Bhv_FindScreenedDefender(d[15].f, d[17].e, spot);
        Bhv_UpdateScreenSpot(s, d, 1);
    }
    // Passing the spot counts as being there, which keeps him from turning back after an overrun.
    // A start on the spot itself gives 0 and plants at once.
    const float f = Bhv_FractionToGo(&d[12].f, spot, Sim_GetEntityPosition(s));
    const bool there = f <= 0.0f || SteerThere(s, spot, kSpotArriveNear);
    return there ? PlantScreen(s, d, 3.5f, spot) : 0;
}

uint32_t Bhv_HoldScreenUpdate(SimEntity* s, BhvWord* d)
{
    Bhv_StopPlayer(s);
    Continue(s);
    if (InboundingNow(s))
        return kBhvPop;
    if (UserWithoutFlags(s))
        MarkOwnedBusy(s, true);
    // Zero means that the hold has not started counting. The three seconds begin once the setting
    // move is running and the call input is released, so a user who keeps it pressed extends the
    // screen.
    if (d[5].f == 0.0f) {
        if ((s->control->inputFlags & kConInputCall) || !Mvs_IsSettingScreen(s))
            return 0;
        d[5].f = Now() + kHoldSeconds;
        return 0;
    }
    return Now() > d[5].f ? kBhvPop : 0;
}

// ---------------------------------------------------------------------------
// Cutting off screens

void Bhv_StartScreenCut(float t, SimEntity* e, int32_t slot, const float* spot, int32_t runFirst)
{
    if (!e || !e->ai || !e->control || !spot)
        return;
    Bhv_StopPlayer(e);
    SimEntity* screener = Ent(TeamMate(e, slot));
    if (runFirst) {
        BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvRunToScreenDesc);
        if (entry == &g_BhvScratchEntry)
            return;
        // Layout for the run: 0 screener, 1 to 3 start, 4 to 6 target, 8 deadline, 9 radius from
        // spot[3], 10 set once the screen has been seen.
        BhvWord* d = entry->data;
        d[0].e = screener;
        d[8].f = Now() + t;
        Copy3(&d[4].f, spot);
        d[9].f = spot[3];
        d[10].i = 0;
        Copy3(&d[1].f, Sim_GetEntityPosition(e));
        return;
    }
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvWaitForScreenDesc);
    if (entry == &g_BhvScratchEntry)
        return;
    // The wait uses a different layout: 0 go mark, 1 screener, 4 permitted drift, 5 deadline, 7 to
    // 9 waiting position, 10 to 12 spot to face.
    BhvWord* d = entry->data;
    d[1].e = screener;
    d[0].i = 0;
    d[5].f = Now() + t;
    Copy3(&d[10].f, spot);
    d[4].f = kLeash;
    Copy3(&d[7].f, Sim_GetEntityPosition(e));
    if ((e->control->port == -1 || e->control->controlFlags != 0) && e->move)
        e->move->behaviourIdle = 0;
}

uint32_t Bhv_WaitForScreenUpdate(SimEntity* e, BhvWord* d)
{
    SimPlayer* self = Off_Player(e);
    if (!self)
        return kBhvPop;
    const float drift = Sim_GetDistToPoint(e, &d[7].f);
    Bhv_StopPlayer(e);
    if (Bhv_HoldsBall(e) && Tac_ShouldShoot(self) && Bhv_StartBallHandlerAiAction(e, 1))
        return kBhvRunAgain;
    if (SimPlayer* o = Tac_FindNearestOpponent(self, nullptr); o && Mvs_TestAnimStateBit0(&o->ent))
        e->move->behaviourIdle = 1;
    if (Court_IsFootBehind(self, 0.0f)) {
        FinishRole(e);
        Bhv_Pop(e);
        return 0;
    }
    if (drift > d[4].f)
        FinishRole(e);
    SimEntity* screener = d[1].e;
    // The cut starts when there is no screener, when his screen is more than a second old, or when
    // he is early in the screen move.
    if (!screener || (screener->ai && Now() - screener->ai->screenStartTime > 1.0f) ||
        Mvs_IsEarlyInScreen(screener)) {
        d[0].i = 1;
        d[5].f = Now() + 1.0f;
    }
    if (d[0].i) {
        // The wait has to be popped before the cut is pushed, so that the cut replaces it and does
        // not return to it. The screener may be null here; the cut point is then built from the
        // cutter's own position.
        Bhv_Pop(e);
        Bhv_StartCutOffScreen(e, screener);
        return kBhvRunAgain;
    }
    if (Now() > d[5].f) {
        // A wait that runs out does not cut at once: the mark makes the next update do it.
        d[0].i = 1;
        return 0;
    }
    const int32_t bearing = Bhv_FloorBearing(Sim_GetEntityPosition(e), &d[10].f);
    const int32_t a = Bhv_AbsAngleDiff(Anim_GetFacing(e), bearing);
    // The tolerance depends on behaviourIdle: with it set he turns only when more than 90 degrees
    // off the spot, otherwise from about 10 degrees. Within the tolerance he tries a crossover
    // instead.
    const bool turn = e->move->behaviourIdle ? a > 16384 : a >= 1821;
    if (turn)
        Bhv_TurnInPlace(e->control, bearing);
    else
        Bhv_TryAutoCrossover(self, 1);
    return 0;
}

uint32_t Bhv_RunToScreenUpdate(SimEntity* e, BhvWord* d)
{
    Bhv_StopPlayer(e);
    SimEntity* screener = d[0].e;
    const float* target = &d[4].f;
    bool outside = false;
    if (screener && Mvs_IsSettingScreen(screener)) {
        // The mark stays set after the screen ends, so the cutter keeps running to the target and
        // does not fall back to the normal set play.
        d[10].i = 1;
        outside = Sim_GetDistToPoint(e, target) >= d[9].f;
    }
    if (!d[10].i) {
        Bhv_RunSetPlayUpdate(e, d);
    } else {
        // Crossing the target's line is tested first; once that is so, no further movement towards
        // the target is commanded.
        bool arrived = Bhv_FractionToGo(&d[1].f, target, Sim_GetEntityPosition(e)) <= 0.0f ||
                       Bhv_MoveToPoint(e, target, 1, 1.0f) == kMoveToArrived;
        if (!arrived && Sim_GetDistToPoint(e, target) <= d[9].f)
            arrived = outside || (screener && Mvs_IsHeldByScreen(screener));
        if (arrived) {
            Continue(e);
            e->move->behaviourIdle = 1;
            return kBhvPop;
        }
    }
    if (Now() > d[8].f) {
        // Before the screen was seen the set play has already been updated above, so it is run
        // here only in the other case and not twice.
        if (d[10].i)
            Bhv_RunSetPlayUpdate(e, d);
        FinishRole(e);
    }
    return 0;
}

void Bhv_StartCutOffScreen(SimEntity* e, SimEntity* s)
{
    if (!e || !e->ai || !e->move)
        return;
    e->move->hold.value = 0.0f;
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvCutOffScreenDesc);
    if (entry == &g_BhvScratchEntry)
        return;
    BhvWord* d = entry->data;
    Copy3(&d[13].f, Sim_GetEntityPosition(e));
    // The cutter's own position serves as both reference and spot, so this finds the defender
    // guarding him, not the one near the screener.
    SimEntity* defender = Bhv_FindScreenedDefender(304.8f, e, Sim_GetEntityPosition(e));
    Bhv_GetScreenCutPoint(e, s, defender, &d[7].f);
    Court_ClampPointToBounds(&d[7].f, kCourtMargin);
    d[5].f = Now() + 1.5f;
}

uint32_t Bhv_CutOffScreenUpdate(SimEntity* e, BhvWord* d)
{
    const float c = Off_HoldValue(e);
    if (Off_DribbleDead(e))
        FinishRole(e);
    const float* cut = &d[7].f;
    const float f = Bhv_FractionToGo(&d[13].f, cut, Sim_GetEntityPosition(e));
    // He has overrun the cut point by a quarter of the run or more, for example 100 beyond a 400
    // run, and is halted. Between 0 and -0.25 the speed is left alone so the script can take over
    // on the move.
    if (f <= -0.25f) {
        e->control->desiredSpeed = 0.0f;
        Continue(e);
        return 0;
    }
    if (f > 0.0f) {
        Bhv_StopPlayer(e);
        const int32_t heading = Bhv_FloorBearing(Sim_GetEntityPosition(e), cut);
        e->control->desiredHeading = uint32_t(heading);
        e->control->desiredSpeed = 1.0f;
        Bhv_SetInputFlags(e->control, 0, kConInputFacingModeMask);
        // The script is released before the cut point is reached if 1.5 seconds have passed, if
        // the hold value is at least 0.6, or if it is at least 0.2 and he still faces more than 45
        // degrees away.
        if (Now() > d[5].f || c >= 0.6f || (c >= 0.2f && Bhv_AbsAngleDiff(Anim_GetFacing(e), heading) > 8192))
            Continue(e);
        if (Bhv_GuardSideline(e)) {
            Bhv_StopPlayer(e);
            Continue(e);
            return kBhvPop;
        }
        return 0;
    }
    if (Bhv_GuardSideline(e))
        Bhv_StopPlayer(e);
    Continue(e);
    return 0;
}

// ---------------------------------------------------------------------------
// Using a screen with the ball

void Bhv_StartUseScreen(SimEntity* e, int32_t slot, const BhvPathCursor* cursor)
{
    PushUseScreen(e, &g_BhvUseScreenDesc, slot, cursor, true);
}

void Bhv_StartUseScreenPath(SimEntity* e, int32_t slot, const BhvPathCursor* cursor)
{
    PushUseScreen(e, &g_BhvUseScreenPathDesc, slot, cursor, false);
}

uint32_t Bhv_UseScreenUpdate(SimEntity* e, BhvWord* d)
{
    const float c = Off_HoldValue(e);
    UseScreenRead u;
    ReadAndSkip(e, d, &u);
    BhvPathCursor* cursor = reinterpret_cast<BhvPathCursor*>(&d[16]);
    const bool holds = Bhv_HoldsBall(e);
    // A path of a single point gets the longer pause, as the handler has no further points to use
    // up time on.
    const float pause = d[27].i == 1 ? 2.0f : 1.0f;
    bool toPause = (c > 0.5f && u.left == 0) || SwungPast(d, u);
    if (!toPause) {
        // With a single point he stops 5 ft short and may cross over; with several he keeps
        // following the path at any distance.
        if (u.r >= 152.4f || d[27].i > 1) {
            Bhv_MoveToScriptPoint(e, cursor, 0, u.speed);
        } else {
            Bhv_StopPlayer(e);
            if (holds)
                CrossoverTest(e);
        }
        if (holds && Bhv_HandlerReadsScreen(e, d)) {
            Continue(e);
            return kBhvRunAgain;
        }
        if (u.left == 0 && u.r <= u.radius) {
            d[30].i = 1;
            if (holds)
                CrossoverTest(e);
            if (d[31].f < 0.0f)
                d[31].f = Now() + pause;
            else if (Now() > d[31].f)
                Continue(e);
        }
    } else {
        // A deadline already set at the last point is kept, so both branches share one pause and
        // the wait does not start over.
        if (d[31].f < 0.0f)
            d[31].f = Now() + pause;
        if (Now() > d[31].f)
            return EndPath(e);
        if (holds) {
            CrossoverTest(e);
            if (Bhv_HandlerReadsScreen(e, d)) {
                Continue(e);
                return kBhvRunAgain;
            }
        }
    }
    if (Bhv_GuardSideline(e))
        return EndPath(e);
    return 0;
}

uint32_t Bhv_UseScreenPathUpdate(SimEntity* e, BhvWord* d)
{
    const float c = Off_HoldValue(e);
    UseScreenRead u;
    if (ReadAndSkip(e, d, &u)) {
        float ahead[3];
        Hur_PredictPosition(ahead, e, 0.5f);
        // After a skip, a predicted position on the defended side of the middle means that the
        // path no longer leads anywhere useful, so it ends.
        if (ahead[2] * Off_Direction(e) < 0.0f)
            return EndPath(e);
    }
    // The same condition leads to a pause in Bhv_UseScreenUpdate; here the path ends at once.
    if ((c > 0.5f && u.left == 0) || SwungPast(d, u))
        return EndPath(e);
    Bhv_MoveToScriptPoint(e, reinterpret_cast<BhvPathCursor*>(&d[16]), 0, u.speed);
    if (Bhv_HoldsBall(e) && Bhv_HandlerReadsScreen(e, d)) {
        Continue(e);
        return kBhvRunAgain;
    }
    if (u.left == 0 && u.r <= u.radius) {
        Continue(e);
        d[30].i = 1;
    }
    if (Bhv_GuardSideline(e))
        return EndPath(e);
    return 0;
}

int Bhv_HandlerReadsScreen(SimEntity* e, BhvWord* d)
{
    SimPlayer* self = Off_Player(e);
    if (!self || !Bhv_HoldsBall(e))
        return 0;
    // A result of 1 means that another action has taken over, in most cases after this entry was
    // popped. The callers therefore return straight away and do not read d again.
    if (Tac_ShouldShoot(self) && Bhv_StartBallHandlerAiAction(e, 1))
        return 1;
    SimPlayer* nearest = nullptr;
    SimPlayer* second = nullptr;
    const int guards = Tac_FindNearestDefenders(self, &nearest, &second);
    SimPlayer* unguarded = nullptr;
    // The search ends at the first teammate in list order with no defender near him, not at the
    // best placed one.
    for (SimPlayer* m = self->team ? self->team->firstPlayer : nullptr; m && !unguarded; m = m->nextTeammate)
        if (m != self && Tac_FindNearestDefenders(m, nullptr, nullptr) == 0)
            unguarded = m;
    SimEntity* target = nullptr;
    const int pass = d[1].e ? Bhv_ReadScreenDefence(e, d[1].e, Ent(unguarded), &target) : 0;
    if (guards == 0) {
        const float m = unguarded ? Hur_EvalShotChance(unguarded, 0, 0, nullptr) : 0.0f;
        const float own = Hur_EvalShotChance(self, 0, 0, nullptr);
        Bhv_Pop(e);
        // An unguarded handler passes only if the teammate's chance is at least 0.45 and no worse
        // than his own: 0.5 against 0.4 passes, 0.44 against 0.3 drives. If the pass or drive
        // cannot start, the general ball handler action is the last resort.
        if (!unguarded || m < own || m < 0.45f || !Bhv_StartPassTo(e, &unguarded->ent))
            if (!Bhv_StartDriveTheLane(e, 0, 0, 0))
                Bhv_StartBallHandlerAiAction(e, 1);
        return 1;
    }
    if (pass == 1 && target) {
        Bhv_Pop(e);
        Bhv_StartPassTo(e, target);
        return 1;
    }
    return 0;
}

int Bhv_ReadScreenDefence(SimEntity* e, SimEntity* s, SimEntity* u, SimEntity** outTarget)
{
    SimEntity* t = nullptr;
    int pass = 0;
    const int32_t rel = Bhv_AngleDiff(Anim_GetFacing(e), Anim_GetFacing(s));
    const float ts = ScreenTime(s);
    SimPlayer* ds = NearestDefender(s);
    SimPlayer* du = u ? Tac_FindAssignedDefender(Off_Player(u)) : nullptr;
    float basket[3];
    Off_BasketPoint(s, basket);
    const float* sp = Sim_GetEntityPosition(s);
    if (ds) {
        const float dS = Bhv_FloorDistance(sp, basket);
        const float* dp = Sim_GetEntityPosition(&ds->ent);
        bool tight = false;
        bool blocked;
        // The first case covers a defender nearer the basket than the screener, or less than 2 ft
        // farther from it. One beyond that is behind the play and blocks only within 6 ft of the
        // screener.
        if (Bhv_FloorDistance(dp, basket) < dS + 60.96f) {
            const int32_t toBasket = Bhv_FloorBearing(sp, basket);
            const int32_t a = Bhv_AngleDiff(Bhv_FloorBearing(Sim_GetEntityPosition(e), sp), toBasket);
            const int32_t b = Bhv_AngleDiff(Bhv_FloorBearing(dp, sp), toBasket);
            const bool sameSide = (a < 0) == (b < 0);
            // The defender is tight if his bearing to the screener is within 115 degrees of the
            // basket direction when handler and defender come from the same side, but within 35
            // degrees when they come from opposite sides.
            tight = std::abs(b) < (sameSide ? 20936 : 6372);
            blocked = Tac_IsDefenderInPath(Off_Player(s), ds, 1, 1) != 0;
            if (Bhv_AbsAngleDiff(Anim_GetFacing(&ds->ent), Bhv_FloorBearing(dp, sp)) > 16383 || dS < 304.8f)
                blocked = false;
            // This test must stay last: a screener 25 ft or more from the basket counts as blocked
            // even if his defender is facing away, which the line above had just cleared.
            if (dS >= 762.0f)
                blocked = true;
        } else {
            blocked = Bhv_FloorDistance(dp, sp) <= 182.88f;
        }
        if (!tight && !blocked) {
            // With the animation property the handler may pass at almost any angle to the
            // screener's facing; without it the two must face within 60 degrees of each other.
            const int32_t limit = e->anim && (e->anim->properties & (1u << 4)) ? 32768 : 10922;
            if (dS < 640.08f && ts > 0.05f)
                pass = std::abs(rel) >= limit ? 0 : (TurningInPlace(s) ? 0 : 1);
            // The target is set even when pass is 0, so a caller has to look at the return value
            // as well.
            t = s;
        }
    }
    if (u && du) {
        // The teammate's own defender has been drawn at least 3 ft closer to the handler than the
        // teammate is: 300 against 400 gives 391.44 and qualifies. He then replaces the screener
        // as target, and a pass to the screener found above is dropped even if this one is
        // refused.
        if (Sim_GetDistToEntity(&du->ent, e) + 91.44f < Sim_GetDistToEntity(u, e)) {
            t = u;
            pass = 0;
            if (!Sim_IsNearBasketLine(&du->ent, u, kOffDegrees20) && ts > 0.05f && std::abs(rel) <= 10921)
                pass = TurningInPlace(u) ? 0 : 1;
        }
    }
    if (pass && t) {
        const float* tp = Sim_GetEntityPosition(t);
        const float* ep = Sim_GetEntityPosition(e);
        // Passes from one side of the court to the other are refused from 25 ft upwards.
        if ((ep[0] < 0.0f) != (tp[0] < 0.0f) && Bhv_FloorDistance(ep, tp) >= 762.0f)
            pass = 0;
    }
    if (outTarget)
        *outTarget = t;
    return pass;
}

// ---------------------------------------------------------------------------
// The basket cut

void Bhv_StartBasketCut(float v, SimEntity* e, const float* spot)
{
    if (!e || !e->ai || !e->control || !spot)
        return;
    Bhv_StopPlayer(e);
    SimPlayer* defender = NearestDefender(e);
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvCutToBasketDesc);
    if (entry == &g_BhvScratchEntry)
        return;
    BhvWord* d = entry->data;
    // Layout for the cut: 0 set once the script was continued near the target, 1 the closest
    // distance so far, 2 the arrival radius, 3 the speed, 6 to 8 the target in front of the
    // basket. The spot argument is used only for stepping around a defender.
    d[3].f = v;
    d[2].f = kBasketCutArrive;
    d[6].f = 0.0f;
    d[7].f = 0.0f;
    d[8].f = kBlockTarget * Off_Direction(e);
    d[1].f = kOffInfinity;
    d[0].i = 0;
    if (defender && Sim_IsNearBasketLine(&defender->ent, e, kOnLine) && Sim_GetDistToEntity(e, &defender->ent) <= 457.2f) {
        // Pushed on top of the cut, so the sidestep runs first and its pop uncovers the cut entry
        // prepared above.
        BehaviorStackEntry* step = Bhv_Push(e, &g_BhvStepAroundDefenderDesc);
        if (step == &g_BhvScratchEntry)
            return;
        Copy3(&step->data[2].f, spot);
        step->data[5].f = kStepAroundRadius;
        step->data[6].f = v;
        step->data[8].i = 0;
        step->data[9].i = 0;
    }
}

uint32_t Bhv_StepAroundDefenderUpdate(SimEntity* e, BhvWord* d)
{
    Mvs_ReleaseFromScreen(e);
    if (Bhv_HoldsBall(e))
        return kBhvPop | kBhvRunAgain;
    Bhv_StopPlayer(e);
    const float* spot = &d[2].f;
    const int32_t bearing = Bhv_FloorBearing(Sim_GetEntityPosition(e), spot);
    const int32_t a = Bhv_AbsAngleDiff(Anim_GetFacing(e), bearing);
    SimPlayer* defender = NearestDefender(e);
    float basket[3];
    Off_BasketPoint(e, basket);
    // The way is clear when he faces the basket within 15 degrees and the defender is off the line
    // to it, even if the spot was not reached.
    const bool clear = defender &&
                       Bhv_AbsAngleDiff(Anim_GetFacing(e), Bhv_FloorBearing(Sim_GetEntityPosition(e), basket)) < 2730 &&
                       !Sim_IsNearBasketLine(&defender->ent, e, kOnLine);
    // Two limits keep the state from flickering: he starts to move once within 27 degrees of the
    // spot's bearing, and from then on gives up only beyond 35.
    if (a < 4916)
        d[9].i = 1;
    const bool offCourse = d[9].i && a > 6370;
    if (!d[9].i)
        Bhv_TurnInPlace(e->control, bearing);
    else if (Sim_GetDistToPoint(e, spot) > d[5].f)
        Bhv_MoveToPoint(e, spot, 1, d[6].f);
    else
        d[8].i = 1;
    return clear || offCourse || d[8].i ? kBhvPop | kBhvRunAgain : 0;
}

uint32_t Bhv_CutToBasketUpdate(SimEntity* e, BhvWord* d)
{
    Bhv_StopPlayer(e);
    Mvs_ReleaseFromScreen(e);
    SimPlayer* self = Off_Player(e);
    if (!self)
        return kBhvPop;
    if (Bhv_HoldsBall(e)) {
        Continue(e);
        // The cut is removed before the drive or the handler action is pushed, so neither has a
        // finished cut underneath it to return to.
        Bhv_Pop(e);
        if (Tac_ShouldDrive(self) && Bhv_CanStartDriveTheLane(e, 0) && Bhv_StartDriveTheLane(e, 0, 0, 0))
            return kBhvRunAgain;
        if (Bhv_StartBallHandlerAiAction(e, 1))
            return kBhvRunAgain;
        return 0;
    }
    const float* target = &d[6].f;
    const float r = Sim_GetDistToPoint(e, target);
    // Updated before the comparison at the end, so a distance equal to the smallest one does not
    // count as moving away.
    d[1].f = std::fmin(d[1].f, r);
    if (r > d[2].f) {
        Bhv_MoveToPoint(e, target, 1, d[3].f);
    } else {
        // The script is continued once on coming within 8 ft, while the cutter is still running,
        // so that the play goes on before he stops.
        if (!d[0].i) {
            Continue(e);
            d[0].i = 1;
        }
        Bhv_SteerArriveAtPoint(e, target, d[3].f);
        if (e->control->desiredSpeed < 0.1f) {
            Ply_FinishPlayerRole(self, 0);
            Continue(e);
            Bhv_StopPlayer(e);
            return kBhvPop;
        }
    }
    // After the script was released, a distance above the smallest one, say 210 after 200, shows
    // that he has passed the target. The script is continued again and the normal set play guides
    // him from there.
    if (d[0].i && r > d[1].f) {
        Continue(e);
        Bhv_RunSetPlayUpdate(e, d);
    }
    return 0;
}
