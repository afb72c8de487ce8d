// The ball handler in contact with a defender: from where he wants to go
// against the way he came in, the defender either stops him or he slides
// around on a side chosen once per contact, for a time that his Handle Ball
// against the defender's Defense sets. The outcome reaches the behaviours
// through the contact hooks.
#include <cmath>
#include <limits>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/ColSeparation.h"
#include "Game/physics/Collision.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Game/teamai/UserControl.h"

namespace {

constexpr float kNoTimer = -std::numeric_limits<float>::infinity();
constexpr float kFootLine = 91.44f;
constexpr float kNearLineMargin = 2.8f * 30.48f;    // times the player's scale
constexpr float kRecentContact = 0.8f * 0.5f;
constexpr int32_t kAngle30 = 5461;
constexpr int32_t kAngle90 = 16384;
constexpr int32_t kAngle100 = 18204;
constexpr int32_t kSideOffset = 50 * 65536 / 360;
constexpr float kBlockedMinStep = 0.018f;

// x = Handle Ball minus Defense.
constexpr float kGoAroundCurve[] = {-20.0f, 0.55f, -10.0f, 0.5f, -5.0f, 0.45f, 0.0f, 0.4f,
                                    5.0f,   0.35f, 10.0f,  0.3f, 20.0f, 0.25f};
constexpr float kHoldCurve[] = {-20.0f, 0.75f, -10.0f, 0.7f, -5.0f, 0.65f, 0.0f, 0.6f,
                                5.0f,   0.55f, 10.0f,  0.5f, 20.0f, 0.45f};
constexpr int kCurvePoints = 7;

struct Vec2 {
    float x;
    float z;
};

Vec2 Dir(int32_t heading) { return {ZkMath_Sin(heading), ZkMath_Cos(heading)}; }

// The normalised half sum; a zero vector stays zero.
Vec2 Bisect(Vec2 a, Vec2 b)
{
    const Vec2 h = {0.5f * (a.x + b.x), 0.5f * (a.z + b.z)};
    const float n = std::sqrt(h.x * h.x + h.z * h.z);
    return n > 0.0f ? Vec2{h.x / n, h.z / n} : Vec2{0.0f, 0.0f};
}

int32_t Bearing(Vec2 v) { return ZkMath_ATan2Angle(v.x, v.z); }

float RatingGap(const SimPlayer* handler, const SimEntity* defender)
{
    const SimPlayer* d = defender && defender->type == kSimEntityPlayer ? reinterpret_cast<const SimPlayer*>(defender)
                                                                         : nullptr;
    if (!handler || !d)
        return 0.0f;
    return float(Tac_GetRating(handler, kRstHandleBall) - Tac_GetRating(d, kRstDefense));
}

// The side around the defender: of the two candidates, the one whose
// partner lies nearer the bearing to the basket.
int32_t ChooseSide(int32_t a1, int32_t a2, int32_t toBasket)
{
    return Bhv_AbsAngleDiff(toBasket, a2) < Bhv_AbsAngleDiff(toBasket, a1) ? a1 : a2;
}

bool IsActive(const MoveHandlerContact& k) { return k.isNew || g_SimTime - k.start < k.timer; }

void Reset(SimPlayer* p, MoveHandlerContact& k)
{
    k.time = 0.0f;
    k.timer = kNoTimer;
    // The next contact chooses its side (and its start) afresh.
    k.sideChosen = 0;
    if (k.opponent) {
        EVT_ContactEnded(p);
        k.opponent = nullptr;
    }
}

} // namespace

float Con_GoAroundTime(const SimPlayer* handler, const SimEntity* defender)
{
    return Anim_EvalCurveClamped(kGoAroundCurve, kCurvePoints, RatingGap(handler, defender));
}

float Con_HoldTime(const SimPlayer* handler, const SimEntity* defender)
{
    return Anim_EvalCurveClamped(kHoldCurve, kCurvePoints, RatingGap(handler, defender));
}

void Con_UpdateBallHandlerContact(SimPlayer* p)
{
    MoveState* m = p ? p->ent.move : nullptr;
    ControlRecord* r = p ? p->ent.control : nullptr;
    if (!m || !r)
        return;
    MoveHandlerContact& k = m->handlerContact;
    // The control section and the behaviour pre-update both ask for it; a
    // player who changes hands in between is still stepped only once.
    const int32_t frame = g_SimFrameNumber + 1;
    if (k.stepFrame == frame)
        return;
    k.stepFrame = frame;

    SimEntity* a = k.opponent;
    const bool holds = g_SimBall && g_SimBall->holder == &p->ent;
    const bool canAct = Mvs_GetCrossoverAutoFlag(&p->ent) || !Mvs_IsLocked(m);
    if (!a || Mvs_IsHeldByScreen(a) || !holds || !canAct || !IsActive(k)) {
        Reset(p, k);
        k.isNew = 0;
        return;
    }

    const int32_t desired = Col_GetDesiredHeading(&p->ent);
    r->inputFlags &= ~kConInputSprint;
    const Vec2 u1 = Dir(desired);
    const Vec2 u2 = Dir(k.contactHeading);
    const Vec2 half = Bisect(u1, u2);
    const Vec2 back = {-half.x, -half.z};
    const int32_t a1 = Bearing(Bisect(u1, back));
    const int32_t a2 = Bearing(Bisect(u1, half));
    const int32_t toBasket = Sim_GetAngleToOffenseBasket(&p->ent);
    const float now = g_SimTime;

    int32_t s = k.sideHeading;
    if (!k.sideChosen) {
        s = ChooseSide(a1, a2, toBasket);
        k.sideChosen = 1;
        k.sideHeading = s;
        k.start = now;
    }
    if (p->team != g_OffenseTeam) {
        k.isNew = 0;
        return;
    }

    const bool footBehind = Court_IsFootBehind(p, kFootLine) != 0;
    // Where the contact lies, taken from the way he came in: ahead of him
    // whichever basket his team attacks.
    const int32_t q = Bhv_AngleDiff(Bhv_FloorBearing(Sim_GetEntityPosition(&p->ent), k.point), k.approachHeading);
    const int32_t delta = Bhv_AngleDiff(k.approachHeading, int32_t(r->desiredHeading));
    const int32_t absDelta = delta < 0 ? -delta : delta;

    bool blocked = false;
    if (g_GameSettings.RuleOutOfBounds) {
        const bool nearLine = !Court_IsEntityInBoundsMargin(&p->ent, -kNearLineMargin * p->ent.scale);
        const bool recent = p->ent.collision && now - p->ent.collision->contactTime < kRecentContact;
        if (nearLine || recent)
            blocked = absDelta < kAngle100;
    }

    const bool ahead = (q < 0 ? -q : q) < kAngle90;
    if (blocked || (!footBehind && ahead && absDelta < kAngle30)) {
        r->desiredSpeed = 0.0f;
        k.timer = Con_HoldTime(p, a);
        EVT_ContactStopped(p);
        int32_t side = int32_t(int16_t(ChooseSide(a1, a2, toBasket)));
        side += side > 0 ? kSideOffset : -kSideOffset;
        k.sideHeading = side;
        k.sideChosen = 1;
    } else if (absDelta < kAngle90) {
        r->desiredHeading = uint32_t(s) & 0xFFFFu;
        k.timer = Con_GoAroundTime(p, a);
        EVT_ContactSlide(p, a, s, s);
    } else {
        k.timer = kNoTimer;
    }
    k.time += blocked ? std::fmax(g_SimFrameDt, kBlockedMinStep) : g_SimFrameDt;
    k.isNew = 0;
}
