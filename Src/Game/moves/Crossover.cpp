// The crossovers: the user's (standing, with a decision and chaining, or on
// the run toward a rated side point) and the automatic one a behaviour starts
// for a dribbler running into a defender.
#include <algorithm>
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/DribbleMoves.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassInternal.h"
#include "Game/physics/Collision.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace pass_internal;

// Runs the crossover dribbles. The user's start function plays either a running crossover picked
// by the side of the target, or a standing one whose exit Mvs_XOverDecideDirection chooses later
// from the stick. The automatic and protective crossovers are started by their own functions,
// which pick an animation and match its rate to his pace. Every variant keeps its state in the
// move's parameter words, seen as XOverParams, and ends through Mvs_XOverEndFunction.
// Mvs_InitMoveAnimTables must have measured the tables before a start relies on their distances
// and speeds.
const MoveDescriptor g_CrossoverMove = {0, Mvs_XOverStartFunction, Mvs_XOverUpdateFunction, Mvs_XOverEndFunction};
// No start function here: MVS_StartAutoCrossover does the setup itself once Mvs_StartMove has
// accepted the move.
const MoveDescriptor g_AutoCrossoverMove = {0, nullptr, Mvs_AutoXOverUpdateFunction, Mvs_XOverEndFunction};

namespace {

// Every standing and running row carries all of these bits and so does the user's start mask, so
// as the tables stand they exclude no row.
constexpr uint32_t kSkillBits = 0x1f000u;
constexpr uint32_t kAllClasses = 0xf00000u;
constexpr uint32_t kSideLeft = 4u;     // a defender to the left of the stick (d > 0)
constexpr uint32_t kSideRight = 8u;
constexpr uint32_t kClassStanding = 0x40u;
constexpr float kLane = 152.4f;
// Angles count 65536 to the turn: 65536 * 30 / 360 = 5461.
constexpr int32_t kTurnToDefender = 5461;      // 30 degrees
constexpr int32_t kTurnToBasket = 24576;       // 135 degrees
constexpr float kWideExtra = 91.44f;
constexpr float kWideSideStep = 152.4f;
constexpr float kExitForward = 304.8f;
constexpr float kWideExitRate = 0.05f;
constexpr float kStickMoving = 0.1f;
constexpr float kBurstForSpin = 0.4f;
constexpr float kEnergy = 0.0009f;
constexpr float kFaceBlend = 0.4f;
constexpr float kEndingWindow = 0.15f;
constexpr float kHandToBall = 11.5062f;
constexpr float kBallAtHand = 6.35f;
constexpr int kHandLeftJoint = 27;
constexpr int kHandRightJoint = 20;

ControlRecord* Control(SimEntity* e) { return e ? e->control : nullptr; }

float HandleBall(const SimEntity* e) { return float(Rating(e, kRstHandleBall, kRatingHandleBall)); }

// The modulo must not be zero. Callers pass a row count or a counter incremented first, so it is
// at least 1.
uint32_t DrawIndex(uint32_t modulo) { return uint32_t(ZkRandom_Next(&g_GameRandom) % modulo); }

AnimRef SecondLayerAnim(const SimEntity* e) { return e && e->anim ? AnimRef(e->anim->chanB.anim) : nullptr; }
float SecondLayerTime(const SimEntity* e) { return e && e->anim ? e->anim->chanB.time : 0.0f; }

bool RunsUserCrossover(const SimEntity* e) { return e && e->move && e->move->descriptor == &g_CrossoverMove; }
// The protective crossover's descriptor is not counted here, so Mvs_XOverSetExitRate leaves that
// move alone.
bool RunsAnyCrossover(const SimEntity* e)
{
    return e && e->move && (e->move->descriptor == &g_CrossoverMove || e->move->descriptor == &g_AutoCrossoverMove);
}

// The user crossover's standing record, or null.
const XOverStandRecord* StandRecord(const SimEntity* e)
{
    // A running user crossover never sets the record, so the queries built on this answer with
    // their fallback for it.
    return RunsUserCrossover(e) ? Mvs_GetXOverParams(e->move)->record.Get() : nullptr;
}

void ResetMotion(SimEntity* e)
{
    if (e && e->body)
        Phy_ResetLimits(e->body);
}

// The scales of 1 keep the animation's own travel and the drift is added to it. Callers pass a
// distance divided by the time it should take; the drift then stays on until ResetMotion.
void SetSideStep(SimEntity* e, float x, float z)
{
    if (!e->body)
        return;
    AnimMotionModifier& m = e->body->motion;
    m.xScale = 1.0f;
    m.xDrift = x;
    m.zScale = 1.0f;
    m.zDrift = z;
}

float Duration(int32_t animation)
{
    const KAnimHeader* h = KAnim_GetHeader(Anim_Ref(animation), 1);
    return h ? h->duration : 0.0f;
}

float EventTime(int32_t animation, uint32_t kind) { return Anim_FindEventTime(Anim_Ref(animation), kind, 0.0f); }

// Wipes the whole parameter view, so it has to come before any field of the new crossover is
// written.
void ClearParams(MoveState* m) { *Mvs_GetXOverParams(m) = XOverParams{}; }

void StartFace(SimEntity* e)
{
    if (SimPlayer* p = Mvs_AsPlayer(e))
        Sim_StartFaceExpression(p, kFaceBlend);
}

// The crossover gives way: the motion back, the move finished and unlocked.
// The finish hands over through the control callback, which clears the
// request; a request that ended the crossover is put back so that its move
// starts in the same frame.
void Abort(SimEntity* e, bool keepRequest)
{
    MoveState* m = e->move;
    ControlRecord* c = Control(e);
    const int32_t code = c ? c->requestedState : 0;
    ResetMotion(e);
    Mvs_FinishMove(e);
    Mvs_ClearTransientFlags(m);
    // The same two words Mvs_XOverEndFunction clears, so an aborted crossover leaves neither the
    // dribble-move bit nor a stumble deadline behind.
    m->stateFlags &= ~kStateDribbleMove;
    m->stumbleDeadline = 0.0f;
    Mvs_SetLocked(m, false);
    if (keepRequest && c)
        c->requestedState = code;
    Mvs_UpdateEntityMove(e);
}

// Codes 1 to 4, 8, 9 and 16 to 22 end any crossover. Code 14 ends only those run by the automatic
// update, and the user's plays on through it.
bool IsAbortCode(int32_t code, bool automatic)
{
    switch (code) {
    case 1: case 2: case 3: case 4: case 8: case 9:
        return true;
    case 14:
        return automatic;
    default:
        return code >= 16 && code <= 22;
    }
}

// The nearest defender ahead within the lane, or the way to the basket.
void MovingTarget(SimEntity* e, int32_t facing, float* v)
{
    // Forward is (sin, cos) of the facing and the second vector is the axis across it. Facing 0, a
    // defender offset by (100, 300) lies 100 to the side and 300 ahead and counts; one at (200,
    // 300) is outside the 152.4 lane.
    const float fx = ZkMath_Sin(facing), fz = ZkMath_Cos(facing);
    const float ax = -fz, az = fx;
    const SimPlayer* p = Mvs_AsPlayer(e);
    const SimPlayer* best = nullptr;
    float bestDist = 0.0f;
    // An entity that is no player, or has no team, has no defence to search and gets the direction
    // to the basket.
    const SimTeam* defence = p && p->team ? p->team->opponent : nullptr;
    for (const SimPlayer* d = defence ? defence->firstPlayer : nullptr; d; d = d->nextTeammate) {
        const float ox = Sim_GetEntityPosition(&d->ent)[0] - Sim_GetEntityPosition(e)[0], oz = Sim_GetEntityPosition(&d->ent)[2] - Sim_GetEntityPosition(e)[2];
        // Written as a negated "less than" so that an offset that is not a number is skipped too.
        if (!(std::fabs(ox * ax + oz * az) < kLane) || !(ox * fx + oz * fz > 0.0f))
            continue;
        const float dist = std::sqrt(ox * ox + oz * oz);
        if (!best || dist < bestDist) {
            best = d;
            bestDist = dist;
        }
    }
    if (best) {
        v[0] = Sim_GetEntityPosition(&best->ent)[0] - Sim_GetEntityPosition(e)[0];
        v[1] = 0.0f;
        v[2] = Sim_GetEntityPosition(&best->ent)[2] - Sim_GetEntityPosition(e)[2];
    } else {
        Sim_GetVecToOffenseBasket(e, v);
    }
}

void RatedPoint(float r, uint32_t side, float extra, float* p)
{
    // The court point serves the right side as it comes; the left side mirrors it across x.
    Court_GetRatedOffsetPoint(r, p, extra);
    if (side == kSideLeft)
        p[0] = -p[0];
}

// Animation 0 means nothing was found, and the start function then returns before it starts or
// locks anything.
struct Choice {
    int32_t animation = 0;
    float start = 0.0f;
    float rate = 1.0f;
    bool standing = false;
};

// Picks the running row whose measured side distance is nearest to the rated point, then makes up
// the difference with a drift and a playback rate so that he gets there in T seconds.
Choice StartMoving(SimEntity* e, uint32_t* mask, float r)
{
    MoveState* m = e->move;
    const int32_t f = Anim_GetFacing(e);
    float v[3];
    MovingTarget(e, f, v);
    const int32_t a = ZkMath_ATan2Angle(v[0], v[2]) & 0xFFFF;
    // The cast wraps the difference to the short way round: target 1000 and stick 65000 give
    // -64000, which becomes 1536, so the target counts as left. A difference of zero counts as
    // right.
    const int32_t d = int16_t(a - int32_t(Control(e) ? Control(e)->desiredHeading : 0));
    const uint32_t side = d <= 0 ? kSideRight : kSideLeft;
    *mask |= side;
    // A target within 30 degrees of the stick is faced at once; a wider one decides only the side.
    if (std::abs(d) < kTurnToDefender)
        Anim_SetFacing(e, a);
    // The time for the side step: 0.4 s up to a rating of 70, 0.425 s at 77.5, and 0.45 s from 85
    // on.
    const float T = std::clamp(0.4f + 0.05f * (r - 70.0f) / 15.0f, 0.4f, 0.45f);
    float P[3];
    RatedPoint(r, side, 0.0f, P);
    const float L = std::sqrt(P[0] * P[0] + P[1] * P[1] + P[2] * P[2]);
    // The scan covers the whole table from a random row. A later row must be strictly nearer to
    // replace the current one, so the random start settles ties.
    const uint32_t first = DrawIndex(kXOverRunRows);
    const XOverRunRecord* row = nullptr;
    for (uint32_t k = 0; k < uint32_t(kXOverRunRows); ++k) {
        const XOverRunRecord* c = &g_XOverRunTable[(first + k) % uint32_t(kXOverRunRows)];
        // A row must have every bit of the mask: skill, class, ball hand and side.
        if ((c->mask & *mask) != *mask)
            continue;
        if (!row || std::fabs(c->sideDistance - L) < std::fabs(row->sideDistance - L))
            row = c;
    }
    Choice out;
    if (!row)
        return out;
    // These two animations aim for a wider point. It is computed only after the pick, so the extra
    // width does not influence which row wins.
    if (row->animation == 58 || row->animation == 59)
        RatedPoint(r, side, kWideExtra, P);
    const float s = ScaleOf(e);
    // What the target still lacks after the animation's own travel at his body scale. With 200
    // wanted and 110 covered, the other 90 over 0.45 s gives a drift of 200 per second.
    float w[3] = {P[0] - row->displacement[0] * s, 0.0f, P[2] - row->displacement[2] * s};
    TurnXZ(w, f);
    SetSideStep(e, w[0] / T, w[2] / T);
    XOverParams* x = Mvs_GetXOverParams(m);
    // The second layer still holds the animation he was running, because the new one starts only
    // after this returns. Mvs_XOverSetExitRate applies the value later.
    x->exitRate = (e->anim ? e->anim->chanB.rate : 1.0f) * row->timeScale;
    // With no decision pending, the end function cannot chain a running crossover into another.
    x->decisionPending = 0;
    out.animation = row->animation;
    // Play begins at event 17, and the stretch from there to event 24 is fitted into T. Events at
    // 0.2 and 0.8 with T = 0.4 give a rate of 0.6 / 0.4 = 1.5.
    out.start = row->event17;
    // A row without a later event 24 plays at its own pace.
    const float span = row->event24 - row->event17;
    out.rate = span > 0.0f && std::isfinite(span) ? span / T : 1.0f;
    if (row->eventArgument)
        EvtLog_RecordAnimationEvent(e, nullptr, uint32_t(row->eventArgument));
    return out;
}

// Draws one record for the hand that has the ball and one for the other hand, which the end
// function swaps in when the crossover is repeated.
Choice StartStanding(SimEntity* e, uint32_t mask, uint32_t hand)
{
    XOverParams* x = Mvs_GetXOverParams(e->move);
    XOverStandRecord* record = nullptr;
    XOverStandRecord* alt = nullptr;
    uint32_t nRecord = 0, nAlt = 0;
    for (XOverStandRecord& row : g_XOverStandTable) {
        if (!(row.mask & mask & kSkillBits))
            continue;
        if (row.mask & hand) {
            // Picks evenly in one pass without counting first: the first match is always taken,
            // the second replaces it one time in two, the third one time in three. Each table row
            // costs one random draw.
            if (DrawIndex(++nRecord) == 0)
                record = &row;
        } else if (DrawIndex(++nAlt) == 0) {
            alt = &row;
        }
    }
    x->record = record;
    x->altRecord = alt;
    x->decisionPending = 1;
    Choice out;
    out.animation = record ? record->entry : 0;
    out.standing = true;
    return out;
}

// Turns the standing dribbler to the basket, the pose kept where it is.
void FaceBasket(SimEntity* e)
{
    const int32_t b = Sim_GetAngleToOffenseBasket(e);
    const int32_t d = int16_t(b - int32_t(Anim_GetFacing(e)));
    // With the basket 135 degrees or more away he keeps his facing.
    if (std::abs(d) >= kTurnToBasket)
        return;
    Anim_SetFacing(e, b);
    // The root is turned back by the same angle the facing gained, which is why the pose does not
    // jump.
    if (e->anim && e->anim->pose)
        ZkMath_QuatRotateY(&e->anim->pose.Get()[0].w, -d);
}

float BurstMeter(const SimEntity* e)
{
    // Without a game record the meter reads 0, which never passes the threshold for a spin.
    const PlayerGameRecord* r = Mvs_GetGameRecord(e);
    return r ? r->Breath : 0.0f;
}

void Spend(SimEntity* e, float energy, float burst)
{
    if (SimPlayer* p = Mvs_AsPlayer(e))
        Rst_ChargeMove(p, energy, burst);
}

void UndecidedFlag(SimEntity* e, bool on)
{
    if (!e->collision)
        return;
    if (on)
        e->collision->flags |= kColFlagReacting;
    else
        e->collision->flags &= ~kColFlagReacting;
}

void HandPoint(const SimEntity* e, float* out)
{
    // Exactly one hand bit selects that hand; with both or neither the point is midway between the
    // hands. Elements 12 to 14 of a joint matrix are its position. The caller has to check that
    // the joints exist.
    const uint64_t bits = e->move->stateFlags & (kStateBallLeft | kStateBallRight);
    const float* l = e->joints[kHandLeftJoint].m;
    const float* r = e->joints[kHandRightJoint].m;
    for (int i = 0; i < 3; ++i) {
        if (bits == kStateBallLeft)
            out[i] = l[12 + i];
        else if (bits == kStateBallRight)
            out[i] = r[12 + i];
        else
            out[i] = 0.5f * (l[12 + i] + r[12 + i]);
    }
}

// The highest bit set wins: with bits 6 and 8 both set the class is 0x200. With none of the four
// he counts as standing.
uint32_t SpeedClass(uint32_t props)
{
    if (props & (1u << 9))
        return 0x400u;
    if (props & (1u << 8))
        return 0x200u;
    if (props & (1u << 7))
        return 0x100u;
    if (props & (1u << 6))
        return 0x80u;
    return kClassStanding;
}

// Only the left-hand bit is tested, so a ball in the right hand, or in no hand, counts as hand 1.
uint32_t HandBit(const MoveState* m) { return (m->stateFlags & kStateBallLeft) ? 2u : 1u; }

// The words both starts share: the stick and facing at the start, the
// counters cleared, the dribble live and the move's state bit.
void BeginCrossover(SimEntity* e, int32_t automatic, const char* caller, int line)
{
    // Call it after ClearParams, which would wipe these words, and after any turn made by the
    // start.
    XOverParams* x = Mvs_GetXOverParams(e->move);
    const ControlRecord* c = e->control;
    x->startSpeed = c ? c->desiredSpeed : 0.0f;
    x->startStickHeading = c ? int32_t(c->desiredHeading & 0xFFFF) : 0;
    x->autoStart = automatic;
    x->repeatCount = 0;
    x->decided = 0;
    // Mvs_XOverStartSideStep turns its drift by this angle, so it must be the facing after the
    // start has turned him.
    x->startFacing = Anim_GetFacing(e);
    Mvs_SetDribbleLive(e, caller, line);
    e->move->stateFlags |= kStateDribbleMove;
}

} // namespace

// ---------------------------------------------------------------------------
// Tables

const float g_XOverDecisionDelayCurve[5][2] = {{0, 0.4f}, {50, 0.4f}, {70, 0.3f}, {95, 0.1f}, {100, 0.1f}};
// Playback rate of the chosen exit by ball-handling rating: 1.0 at 50, 1.5 at 85.
const float g_XOverExitRateCurve[8][2] = {{0, 0.7f},   {50, 1.0f},  {70, 1.1f},  {80, 1.25f},
                                          {85, 1.5f},  {90, 1.55f}, {95, 1.7f},  {100, 1.75f}};
// How far exit a should carry him sideways. Mvs_XOverStartSideStep adds a fixed 304.8 forward to
// it.
const float g_XOverSideDistanceACurve[5][2] = {{0, 91.44f}, {50, 121.92f}, {70, 152.4f}, {85, 213.36f},
                                               {100, 243.84f}};
// The same for exit b, which goes sideways only.
const float g_XOverSideDistanceBCurve[5][2] = {{0, 60.96f}, {50, 91.44f}, {70, 121.92f}, {85, 152.4f},
                                               {100, 182.88f}};
// Seconds added to event 27 before Mvs_IsXOverPastSideStep reports the side step as past; negative
// for low ratings, so it reports earlier for them.
const float g_XOverSideStepOffsetCurve[5][2] = {{0, -0.4f}, {50, -0.3f}, {70, 0.2f}, {85, 0.4f}, {100, 0.5f}};

namespace {

// The zeros are placeholders until Mvs_InitMoveAnimTables measures the animation.
constexpr XOverExit Exit(int32_t animation, int32_t argument) { return {animation, argument, 0, 0, 0, 0, {0, 0, 0}}; }
constexpr XOverStandRecord Stand(int32_t a, int32_t aArg, int32_t b, int32_t bArg, int32_t c, uint32_t hand)
{
    return {Exit(a, aArg), Exit(b, bArg), c, {}, hand | kSkillBits};
}
// 0xf1f000 is kSkillBits and kAllClasses together, so only hand and side tell the running rows
// apart.
constexpr XOverRunRecord Run(int32_t animation, uint32_t hand, uint32_t side)
{
    return {animation, 0xf1f000u | hand | side, 0, 0, 0, 0, 0, {0, 0, 0}};
}
// Carries no skill bits, so a search of this table must leave them out of its mask, as
// MVS_StartAutoCrossover does.
constexpr MoveAnimSpan Span(int32_t animation, uint32_t hand, uint32_t speedClass)
{
    return {animation, kAllClasses | hand | speedClass, 0.0f};
}

} // namespace

// Rows alternate between hand 2 and hand 1, six for each, so both the record and its alternate
// always find candidates.
XOverStandRecord g_XOverStandTable[kXOverStandRows] = {
    Stand(1257, 1, 1397, 4, 625, 2),  Stand(1256, 1, 1396, 4, 624, 1),  Stand(1257, 3, 325, 6, 351, 2),
    Stand(1256, 3, 324, 6, 350, 1),   Stand(1411, 2, 1037, 5, 2167, 2), Stand(1409, 2, 1036, 5, 2166, 1),
    Stand(2482, 0, 1810, 0, 351, 2),  Stand(2481, 0, 1809, 0, 350, 1),  Stand(1152, 0, 1969, 0, 2282, 2),
    Stand(1151, 0, 1968, 0, 2281, 1), Stand(2063, 0, 856, 0, 2282, 2),  Stand(2062, 0, 854, 0, 2281, 1),
};

// Each pairing of hand and side has three animations, each listed twice. The copies measure the
// same, so they change only where a random scan begins.
XOverRunRecord g_XOverRunTable[kXOverRunRows] = {
    Run(2044, 1, 4), Run(2044, 1, 4), Run(1691, 1, 4), Run(1691, 1, 4), Run(58, 1, 4),   Run(58, 1, 4),
    Run(2134, 2, 4), Run(2134, 2, 4), Run(1721, 2, 4), Run(1721, 2, 4), Run(446, 2, 4),  Run(446, 2, 4),
    Run(2135, 1, 8), Run(2135, 1, 8), Run(1722, 1, 8), Run(1722, 1, 8), Run(445, 1, 8),  Run(445, 1, 8),
    Run(2045, 2, 8), Run(2045, 2, 8), Run(1692, 2, 8), Run(1692, 2, 8), Run(59, 2, 8),   Run(59, 2, 8),
};

// Standing has one row per hand; each of the four moving classes has four per hand.
MoveAnimSpan g_MoveAnimSpanTable[kMoveAnimSpanRows] = {
    Span(333, 1, 0x40),   Span(334, 2, 0x40),   Span(758, 1, 0x80),   Span(757, 2, 0x80),   Span(438, 1, 0x100),
    Span(437, 2, 0x100),  Span(2417, 1, 0x200), Span(2416, 2, 0x200), Span(2324, 1, 0x400), Span(2323, 2, 0x400),
    Span(1539, 1, 0x80),  Span(1538, 2, 0x80),  Span(2437, 1, 0x100), Span(2436, 2, 0x100), Span(384, 1, 0x200),
    Span(383, 2, 0x200),  Span(589, 1, 0x400),  Span(588, 2, 0x400),  Span(529, 1, 0x80),   Span(528, 2, 0x80),
    Span(835, 1, 0x100),  Span(834, 2, 0x100),  Span(1370, 1, 0x200), Span(1369, 2, 0x200), Span(1479, 1, 0x400),
    Span(1478, 2, 0x400), Span(2290, 1, 0x80),  Span(2289, 2, 0x80),  Span(1349, 1, 0x100), Span(1348, 2, 0x100),
    Span(893, 1, 0x200),  Span(892, 2, 0x200),  Span(717, 1, 0x400),  Span(716, 2, 0x400),
};

// The words belong to whichever move is running and other moves lay out their own structures over
// them, so check the descriptor before trusting these fields.
XOverParams* Mvs_GetXOverParams(MoveState* move)
{
    return move ? reinterpret_cast<XOverParams*>(move->params.words) : nullptr;
}

const XOverParams* Mvs_GetXOverParams(const MoveState* move)
{
    return move ? reinterpret_cast<const XOverParams*>(move->params.words) : nullptr;
}

// Fills the fields the table builders left at zero. Until it has run, the running rows have no
// side distance to compare and the spans no speed to match.
void Mvs_InitMoveAnimTables()
{
    for (MoveAnimSpan& row : g_MoveAnimSpanTable) {
        const AnimRef ref = Anim_Ref(row.animation);
        const float d = Duration(row.animation);
        AnimRootSample s;
        Anim_GetRootOffset(ref, &s, 0.0f, d);
        // Straight-line travel over the length: an offset of (30, 40) in 0.5 s is 100 per second.
        // An animation without length gets 0, which the starts take as "play at rate 1".
        row.meanRootSpeed = d > 0.0f ? std::sqrt(s.x * s.x + s.z * s.z) / d : 0.0f;
    }
    for (XOverRunRecord& row : g_XOverRunTable) {
        const float e17 = EventTime(row.animation, 17);
        // A missing marker does not come back as a usable time, so anything that is not zero or
        // above becomes 0 and the row plays from its beginning.
        row.event17 = e17 > 0.0f || e17 == 0.0f ? e17 : 0.0f;
        // Kept as found, even when missing; StartMoving checks that the span is finite and
        // positive before dividing by it.
        row.event24 = EventTime(row.animation, 24);
        Mvs_MeasureAnimSegment(Anim_Ref(row.animation), row.displacement, &row.sideDistance, &row.timeScale,
                               row.event17, row.event24);
    }
    for (XOverStandRecord& row : g_XOverStandTable)
        for (XOverExit* x : {&row.a, &row.b}) {
            x->start = 0.0f;
            x->event28 = EventTime(x->animation, 28);
            Mvs_MeasureAnimSegment(Anim_Ref(x->animation), x->displacement, &x->sideDistance, &x->timeScale, 0.0f,
                                   x->event28);
        }
}

// ---------------------------------------------------------------------------
// The user crossover

void Mvs_XOverStartFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    ControlRecord* c = Control(entity);
    if (!m || !c)
        return;
    const uint32_t props = AnimProps(entity);
    // A standing animation with the stick pushed fully already counts as running, so he does not
    // stop for the standing crossover.
    const bool fast = (props & kAnimPropStanding) && c->desiredSpeed >= 1.0f;
    const float r = HandleBall(entity);
    if (m->stateFlags & kStateDribbleDead)
        return;
    ClearParams(m);
    const uint32_t hand = HandBit(m);
    uint32_t mask = hand | kSkillBits | kAllClasses;
    if (IsPlayer(entity))
        Mvs_SetDefaultReach(entity);
    // Sprint held with more than 0.4 in the meter turns the request into a spin, before any
    // crossover animation is picked.
    if ((c->inputFlags & kConInputSprint) && BurstMeter(entity) > kBurstForSpin) {
        Mvs_StartSpin(entity);
        return;
    }
    const bool moving = fast || (props & kAnimPropRunning);
    const Choice ch = moving ? StartMoving(entity, &mask, r) : StartStanding(entity, mask, hand);
    if (!ch.animation)
        return;
    // Must come before BeginCrossover, which stores the facing.
    if (ch.standing)
        FaceBasket(entity);
    Anim_StartBlended(entity, Anim_Ref(ch.animation), kAnimStartA | kAnimStartB, ch.start, ch.rate);
    Mvs_SetLocked(m, true);
    // Only the standing crossover costs energy, and it costs no burst.
    if (ch.standing)
        Spend(entity, kEnergy, 0.0f);
    StartFace(entity);
    XOverParams* x = Mvs_GetXOverParams(m);
    // Steering stays off until Mvs_EnableMoveSteering switches it on.
    x->steerEnabled = 0;
    x->spare = 0;
    BeginCrossover(entity, 0, "Mvs_XOverStartFunction", 832);
    EVT_Crossover(Mvs_AsPlayer(entity), x->decisionPending, int32_t(mask));
}

// Takes the exit for the stick's side, or replays the entry animation when the stick is idle or
// points exactly along his facing. The decision then stays pending and a later call can still make
// it.
void Mvs_XOverDecideDirection(SimEntity* entity, float time)
{
    if (!RunsUserCrossover(entity))
        return;
    MoveState* m = entity->move;
    XOverParams* x = Mvs_GetXOverParams(m);
    XOverStandRecord* record = x->record.Get();
    if (!x->decisionPending || !record)
        return;
    const float s = Mvs_GetDesiredSpeed(entity);
    // Facing minus stick, so a stick at the larger angle is negative. Facing 0 with the stick at
    // 8192 gives side 2: a hand 1 record plays exit a, a hand 2 record exit b. The exits are thus
    // relative to the ball hand, not to a fixed side.
    const int32_t d = int16_t(int32_t(Anim_GetFacing(entity)) - int32_t(Control(entity)->desiredHeading));
    const float r = HandleBall(entity);
    const bool handOne = record->mask & 1u;
    const XOverExit* exit = nullptr;
    int32_t side = 0;
    if (s > kStickMoving && d < 0) {
        exit = handOne ? &record->a : &record->b;
        side = 2;
    } else if (s > kStickMoving && d > 0) {
        exit = handOne ? &record->b : &record->a;
        side = 1;
    }
    EvtLog_RecordCrossoverExplodeType(Mvs_AsPlayer(entity), exit ? (exit == &record->a ? 0 : 1) : 2, side);
    int32_t animation = record->entry;
    float rate = 1.0f;
    if (exit) {
        if (exit->eventArgument)
            EvtLog_RecordAnimationEvent(entity, nullptr, uint32_t(exit->eventArgument));
        x->decisionPending = 0;
        rate = Anim_EvalCurveTable(g_XOverExitRateCurve, r);
        x->decided = 1;
        // The better the handler the shorter the delay: 0.4 s up to a rating of 50, 0.1 s from 95.
        m->stumbleDeadline = g_SimTime + Anim_EvalCurveTable(g_XOverDecisionDelayCurve, r);
        // The flag is up only while he is undecided, so it has to drop as soon as an exit is
        // taken.
        UndecidedFlag(entity, false);
        animation = exit->animation;
    } else {
        UndecidedFlag(entity, true);
    }
    // These two are the wide b exits, never entry animations, so the extra rate applies only after
    // a decision: 1.1 becomes 1.15 at a rating of 70.
    if (animation == 1396 || animation == 1397)
        rate += kWideExitRate;
    Anim_Start(entity, Anim_Ref(animation), 1, 1, time, kAnimBlendTime, rate);
}

// Adds the drift that stretches or shortens the exit's own travel to the distance his rating
// earns, spread over the time between events 27 and 28.
void Mvs_XOverStartSideStep(SimEntity* entity)
{
    const XOverStandRecord* record = StandRecord(entity);
    if (!record)
        return;
    const float r = HandleBall(entity);
    const AnimRef current = SecondLayerAnim(entity);
    const int32_t n = KAnim_GetNumber(current);
    float target[3];
    float ref[3];
    // Anything other than exit b playing on the second layer is measured as exit a.
    if (n == record->b.animation) {
        target[0] = Anim_EvalCurveTable(g_XOverSideDistanceBCurve, r) + (n == 1396 || n == 1397 ? kWideSideStep : 0.0f);
        target[2] = 0.0f;
        ref[0] = record->b.displacement[0];
        ref[2] = 0.0f;
    } else {
        target[0] = Anim_EvalCurveTable(g_XOverSideDistanceACurve, r);
        target[2] = kExitForward;
        ref[0] = record->a.displacement[0];
        ref[2] = record->a.displacement[2];
    }
    // The curves hold plain distances; the animation's own displacement supplies the direction.
    target[0] = std::copysign(target[0], ref[0]);
    target[2] = std::copysign(target[2], ref[2]);
    const float span = Anim_FindEventTime(current, 28, 0.0f) - Anim_FindEventTime(current, 27, 0.0f);
    // Markers out of order (or missing) leave the root motion alone.
    if (!(span > 0.0f) || !std::isfinite(span))
        return;
    const float s = ScaleOf(entity);
    // At a rating of 70 exit a aims for 152.4 sideways and 304.8 forward. If the animation covers
    // 100 and 250 at scale 1, the drift has to add 52.4 and 54.8 within the span.
    float v[3] = {target[0] - ref[0] * s, 0.0f, target[2] - ref[2] * s};
    TurnXZ(v, Mvs_GetXOverParams(entity->move)->startFacing);
    SetSideStep(entity, v[0] / span, v[2] / span);
}

// Ends the side-step drift, which would otherwise go on carrying him after the step.
void Mvs_ResetRootMotionAdjust(SimEntity* entity) { ResetMotion(entity); }

void Mvs_XOverSetExitRate(SimEntity* entity)
{
    if (!RunsAnyCrossover(entity))
        return;
    MoveState* m = entity->move;
    XOverParams* x = Mvs_GetXOverParams(m);
    ResetMotion(entity);
    // A rate of zero or less would freeze the layer or run it backwards, so normal pace stands in.
    // The automatic start does not set exitRate itself.
    if (x->exitRate <= 0.0f)
        x->exitRate = 1.0f;
    if (entity->anim)
        entity->anim->chanA.rate = x->exitRate;
    x->decided = 1;
    m->stumbleDeadline = g_SimTime + Anim_EvalCurveTable(g_XOverDecisionDelayCurve, HandleBall(entity));
}

void Mvs_EnableMoveSteering(SimEntity* entity)
{
    // The first word belongs to the running move, whatever it is, so call this only during a move
    // that reads it as its steering switch.
    if (entity && entity->move)
        entity->move->params.words[0] = 1;
}

namespace {

// Order matters: a released stick ends an automatic crossover first, without restoring the
// request; then the facing inputs are dropped, requests that end the move are honoured, and only a
// crossover that survives all that is steered.
void Update(SimEntity* e, bool automatic)
{
    ControlRecord* c = Control(e);
    if (!c || !e->move)
        return;
    if (automatic && c->desiredSpeed < kStickMoving) {
        Abort(e, false);
        return;
    }
    c->inputFlags &= ~(kConInputFacingTargetMask);
    if (IsAbortCode(c->requestedState, automatic)) {
        Abort(e, true);
        return;
    }
    // The automatic turn limit is three times the user's.
    if (Mvs_GetXOverParams(e->move)->steerEnabled)
        Anim_TurnTowardsDesired(e, automatic ? 65536.0f : 21845.0f);
}

} // namespace

void Mvs_XOverUpdateFunction(SimEntity* entity) { Update(entity, false); }
void Mvs_AutoXOverUpdateFunction(SimEntity* entity) { Update(entity, true); }

void Mvs_XOverEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    XOverParams* x = Mvs_GetXOverParams(m);
    const ControlRecord* c = Control(entity);
    // With the dribble button still held and no exit taken, the crossover goes straight into the
    // other hand's record. The early return keeps the move, its lock and its state bit. The
    // automatic moves fail the descriptor test and never chain.
    if (m->descriptor == &g_CrossoverMove && c && (c->inputFlags & kConInputDribbleMove) && x->decisionPending &&
        x->altRecord) {
        XOverStandRecord* next = x->altRecord.Get();
        // The records trade places, so another repeat comes back to the first hand's record.
        x->altRecord = x->record;
        x->record = next;
        Anim_Start(entity, Anim_Ref(next->entry), 1, 1, 0.0f, kAnimBlendTime, 1.0f);
        EVT_Crossover(Mvs_AsPlayer(entity), 1, 0);
        x->repeatCount += 1;
        return;
    }
    // The stumble deadline and the drift belong to this crossover, so both are cleared along with
    // its state bit.
    m->stateFlags &= ~kStateDribbleMove;
    m->stumbleDeadline = 0.0f;
    Mvs_DefaultEnd(entity, ref, first, second);
    ResetMotion(entity);
    if (SimPlayer* p = Mvs_AsPlayer(entity))
        Sim_StopFaceExpression(p);
}

// ---------------------------------------------------------------------------
// The automatic crossover

int MVS_StartAutoCrossover(SimEntity* entity, int force)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || !entity->anim)
        return 0;
    const uint32_t props = AnimProps(entity);
    // Force lifts only this refusal; the checks below still apply. The result is 1 only when the
    // move really started.
    if (!force && (props & kAnimPropStanding))
        return 0;
    if (Mvs_GetCrossoverAutoFlag(entity))
        return 0;
    if (HoldsGameBall(entity) && entity->joints && g_SimBall->physics) {
        float hand[3];
        HandPoint(entity, hand);
        // While he holds the game ball, it must be close to hand height before the animation can
        // take over. With the ball at 80 the hand should be near 91.5: at 95 it starts, at 100 it
        // is 8.5 off and it does not.
        if (std::fabs(g_SimBall->physics->position[1] + kHandToBall - hand[1]) > kBallAtHand)
            return 0;
    }
    if (m->stateFlags & kStateDribbleDead)
        return 0;
    const uint32_t speedClass = SpeedClass(props);
    // A row must match hand and speed class together, which leaves one candidate standing and four
    // moving.
    const uint32_t mask = HandBit(m) | kAllClasses | speedClass;
    const uint32_t first = DrawIndex(kMoveAnimSpanRows);
    const MoveAnimSpan* row = nullptr;
    uint32_t n = 0;
    for (uint32_t k = 0; k < uint32_t(kMoveAnimSpanRows); ++k) {
        const MoveAnimSpan* c = &g_MoveAnimSpanTable[(first + k) % uint32_t(kMoveAnimSpanRows)];
        // Each further match replaces the pick with a chance of one in the matches so far, so all
        // have an equal share.
        if ((c->mask & mask) == mask && DrawIndex(++n) == 0)
            row = c;
    }
    if (!row)
        return 0;
    const bool standing = speedClass == kClassStanding;
    float rate = 1.0f;
    if (!standing) {
        // Read before Anim_Start replaces the animation, since the rate has to match the pace he
        // has now. At scale and rate 1, a root speed of 400 against a span of 320 plays at 1.25.
        const KAnimHeader* h = KAnim_GetHeader(entity->anim->chanB.anim, 1);
        const float current = h ? h->rootSpeed : 0.0f;
        // A span that does not travel is played at its own pace.
        rate = row->meanRootSpeed > 0.0f
                   ? std::clamp(ScaleOf(entity) * entity->anim->chanB.rate * current / row->meanRootSpeed, 0.75f, 3.0f)
                   : 1.0f;
    }
    if (!Mvs_StartMove(entity, &g_AutoCrossoverMove, nullptr))
        return 0;
    // Cleared only after the move was accepted; until then the words still belong to the move he
    // was in.
    ClearParams(m);
    if (IsPlayer(entity))
        Mvs_SetDefaultReach(entity);
    Anim_Start(entity, Anim_Ref(row->animation), 1, 1, -1.0f, 0.0f, rate);
    Mvs_SetLocked(m, true);
    XOverParams* x = Mvs_GetXOverParams(m);
    // A moving start may be steered at once, a standing one only after Mvs_EnableMoveSteering.
    x->steerEnabled = standing ? 0 : 1;
    x->decisionPending = 0;
    BeginCrossover(entity, 1, "MVS_StartAutoCrossover", 1624);
    return 1;
}

// ---------------------------------------------------------------------------
// The protective dribble's crossover

const MoveDescriptor g_ProtectCrossoverMove = {0, nullptr, Mvs_AutoXOverUpdateFunction, Mvs_XOverEndFunction};

namespace {
// Three of the running crossovers of each dribble hand (hand bit 1, 2).
constexpr int32_t kProtectCrossoverAnims[2][3] = {{438, 2437, 835}, {437, 2436, 834}};

// Returns 0 for an animation outside the span table, which the caller turns into rate 1.
float SpanSpeed(int32_t animation)
{
    for (const MoveAnimSpan& r : g_MoveAnimSpanTable)
        if (r.animation == animation)
            return r.meanRootSpeed;
    return 0.0f;
}
} // namespace

// Each path returns 1, so the result does not tell whether the crossover started;
// Mvs_IsProtectCrossover does.
int Mvs_StartProtectCrossover(SimEntity* entity)
{
    // Used up whether or not it could start: the ball advance tries once.
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || !entity->anim || !HoldsGameBall(entity) || (m->stateFlags & kStateDribbleDead) ||
        m->descriptor == &g_ProtectCrossoverMove)
        return 1;
    const int32_t animation = kProtectCrossoverAnims[HandBit(m) == 2u ? 1 : 0][DrawIndex(3)];
    // At the pace he runs, as the automatic crossover plays its spans.
    const KAnimHeader* h = KAnim_GetHeader(entity->anim->chanB.anim, 1);
    const float current = h ? h->rootSpeed : 0.0f;
    const float own = SpanSpeed(animation);
    // Without a current speed this plays at 1, while the automatic crossover's clamp would give
    // 0.75.
    const float rate =
        own > 0.0f && current > 0.0f ? std::clamp(ScaleOf(entity) * entity->anim->chanB.rate * current / own, 0.75f, 3.0f)
                                     : 1.0f;
    if (!Mvs_StartMove(entity, &g_ProtectCrossoverMove, nullptr))
        return 1;
    ClearParams(m);
    if (IsPlayer(entity))
        Mvs_SetDefaultReach(entity);
    Anim_Start(entity, Anim_Ref(animation), 1, 1, -1.0f, 0.0f, rate);
    Mvs_SetLocked(m, true);
    XOverParams* x = Mvs_GetXOverParams(m);
    x->steerEnabled = 1;
    x->decisionPending = 0;
    BeginCrossover(entity, 1, "Mvs_StartProtectCrossover", 0);
    return 1;
}

void Mvs_StopProtectDribble(SimEntity* entity)
{
    // Tested first so that a different move is never cut short.
    if (Mvs_IsProtectCrossover(entity))
        Mvs_FinishMove(entity);
}

int Mvs_IsProtectCrossover(const SimEntity* entity)
{
    return entity && entity->move && entity->move->descriptor == &g_ProtectCrossoverMove ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Queries

int Mvs_IsCrossoverMove(const SimEntity* entity) { return RunsUserCrossover(entity) ? 1 : 0; }

// Stays 0 during the protective crossover, which has a query of its own.
int Mvs_GetCrossoverAutoFlag(const SimEntity* entity)
{
    return entity && entity->move && entity->move->descriptor == &g_AutoCrossoverMove ? 1 : 0;
}

int Mvs_HasCrossoverAnim(const SimEntity* entity) { return StandRecord(entity) ? 1 : 0; }

int Mvs_GetCrossoverRepeatCount(const SimEntity* entity)
{
    return StandRecord(entity) ? Mvs_GetXOverParams(entity->move)->repeatCount : 0;
}

// Animation time left until event 26. It goes negative once the marker is past, and is 0 with no
// marker or no standing record.
float Mvs_GetXOverTimeToDecision(const SimEntity* entity)
{
    if (!StandRecord(entity))
        return 0.0f;
    const float t = Anim_FindEventTime(SecondLayerAnim(entity), 26, 0.0f);
    return std::isfinite(t) ? t - SecondLayerTime(entity) : 0.0f;
}

int Mvs_IsXOverPastDecision(const SimEntity* entity)
{
    // With no standing record there is nothing left to decide, so the answer is yes;
    // Mvs_IsXOverPastSideStep answers no in the same case.
    if (!StandRecord(entity))
        return 1;
    const float t = Anim_FindEventTime(SecondLayerAnim(entity), 26, 0.0f);
    return !std::isfinite(t) || t < SecondLayerTime(entity) ? 1 : 0;
}

int Mvs_IsXOverPastSideStep(const SimEntity* entity)
{
    if (!StandRecord(entity))
        return 0;
    const float t = Anim_FindEventTime(SecondLayerAnim(entity), 27, 0.0f);
    if (!std::isfinite(t))
        return 0;
    // With event 27 at 0.5, a rating of 50 reports the step as past from 0.2 and a rating of 85
    // only from 0.9. The floor of 0 keeps an early marker from giving a negative time.
    const float at = std::max(t + Anim_EvalCurveTable(g_XOverSideStepOffsetCurve, HandleBall(entity)), 0.0f);
    return at <= SecondLayerTime(entity) ? 1 : 0;
}

int Mvs_IsXOverEnding(const SimEntity* entity)
{
    if (!StandRecord(entity))
        return 0;
    const KAnimHeader* h = KAnim_GetHeader(SecondLayerAnim(entity), 1);
    // The window is in animation time: at a rate of 1.5 the last 0.15 lasts 0.1 s of play.
    return h && h->duration - SecondLayerTime(entity) < kEndingWindow ? 1 : 0;
}
