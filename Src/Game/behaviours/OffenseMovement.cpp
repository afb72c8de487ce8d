/*
 * Turns a target point into the heading, speed and style flags of a player's control record, one
 * frame at a time. The runs and moves measure the floor distance, ask the steering for a way round
 * what is ahead, and choose between far, approaching and arrived handling. A path cursor feeds
 * them script points: its text is parsed one point at a time, and the script move advances it when
 * the current point is reached. The caller owns the cursor and the pause and latch times, so
 * nothing about a move is remembered here between frames.
 */
#include "Game/behaviours/OffenseMovement.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/Steering.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

// Lengths are in centimetres, 30.48 to the foot. Angles are 16-bit turns, 65536 to the circle, so
// 45 degrees is 8192.
constexpr float kFeet = 30.48f;
constexpr float kArriveLatch = 0.5f;            // s the arrival holds before he turns to the ball
constexpr float kFarZone = 121.92f;             // 4 ft
// This radius is larger than the far zone, so a run already slows between 5 ft and 4 ft, before
// the approach branch takes over with its own radius.
constexpr float kRunSlowDown = 152.4f;          // 5 ft
constexpr float kApproachSlowDown = 91.44f;     // 3 ft
constexpr float kRunArrived = 15.24f;           // 6 in
constexpr float kMoveArrived = 30.48f;          // 1 ft
constexpr float kLookAhead = 0.15f;             // s of the animation's root motion
constexpr int32_t kFaceHolderOff = 8192;        // 45 degrees
constexpr int32_t kSprintFacing = 910;          // about 5 degrees
constexpr float kSprintFrom = 91.44f;
constexpr float kGuardZone = 121.92f;
constexpr float kScriptMargin = -60.96f;
constexpr int32_t kSkipOffAttack = 13654;       // 75 degrees
constexpr int32_t kSkipOffFacing = 5462;        // 30 degrees
constexpr float kStepBackSpeed = 0.5f;
constexpr float kPressureLimit = 0.5f;
constexpr float kPressureLimitStreet = 1.0f;
constexpr float kSlidePressure = 0.5f;
constexpr float kLinePushFloor = 0.35f;
// The cosine of about 115 degrees: he counts as facing the line when he looks more than that far
// away from the push.
constexpr float kFacingLineDot = -0.43f;

constexpr int kWaypointChars = 11;              // speed N2, then X, Z and R of three characters

// The heading back into the court by where he stands outside it: bit 0 beyond
// the left sideline, 1 the right, 2 the near baseline, 3 the far one.
int32_t StepBackHeading(int code)
{
    // Headings run from 0 along +z to 0x4000 along +x, so a corner gets the diagonal between its
    // two ways in: code 5, left and near, gives 0x2000, 45 degrees into the court. -1 marks no
    // heading because 0 is itself a valid one.
    switch (code) {
    case 1: return 0x4000;
    case 2: return 0xC000;
    case 4: return 0x0000;
    case 5: return 0x2000;
    case 6: return 0xE000;
    case 8: return 0x8000;
    case 9: return 0x6000;
    case 10: return 0xA000;
    default: return -1;
    }
}

// Turns toward a ball holder other than himself when he faces more than 45
// degrees away from him; else stands.
void FaceHolderOrStand(SimEntity* e)
{
    ControlRecord* c = e->control;
    // With no ball, a loose ball or the ball in his own hands there is nobody to face, so he
    // stands.
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (holder && holder != e) {
        const int32_t bearing = Bhv_FloorBearing(Sim_GetEntityPosition(e), Sim_GetEntityPosition(holder));
        if (Bhv_AbsAngleDiff(bearing, Anim_GetFacing(e)) > kFaceHolderOff) {
            Bhv_TurnInPlace(c, bearing);
            return;
        }
    }
    Bhv_StandInPlace(c);
}

// Linear braking: full speed beyond the radius, zero on the point. Speed 1 at 76.2 cm with a
// radius of 152.4 cm gives 0.5. The radius must be above zero, since a distance of zero would
// otherwise divide by it.
float SlowDown(float speed, float dist, float radius) { return dist <= radius ? speed * dist / radius : speed; }

// Half-court is z = 0, and the sign of z against the attack direction tells the halves apart. The
// direction is that of the offence team, whoever the player is; a point exactly on the line is not
// in the frontcourt.
bool InFrontcourt(const float* p) { return p[2] * float(Phy_GetTeamDirection(g_OffenseTeam)) > 0.0f; }

// A script number of the width: an optional sign, digits and one decimal
// point, leading blanks allowed. False on anything else or an early end.
bool ReadNumber(const char* text, int width, bool allowPoint, float* out)
{
    // Blanks are skipped only before the sign, so " -5" reads as -5 while "- 5" and "5  " fail.
    int i = 0;
    while (i < width && text[i] == ' ')
        ++i;
    float sign = 1.0f;
    if (i < width && (text[i] == '-' || text[i] == '+')) {
        sign = text[i] == '-' ? -1.0f : 1.0f;
        ++i;
    }
    float value = 0.0f;
    // Zero means no decimal point yet; after the point it is the weight of the next digit. "1.5"
    // gives 1, then 1 + 5 * 0.1. A second point finds it nonzero and fails.
    float scale = 0.0f;
    bool digits = false;
    for (; i < width; ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            digits = true;
            if (scale == 0.0f) {
                value = value * 10.0f + float(ch - '0');
            } else {
                value += float(ch - '0') * scale;
                scale *= 0.1f;
            }
        } else if (ch == '.' && allowPoint && scale == 0.0f) {
            scale = 0.1f;
        } else {
            // The terminating zero lands here too, so a short text ends the read before anything
            // beyond it is touched.
            return false;   // another character, or the text's end
        }
    }
    *out = sign * value;
    // Blanks, a lone sign or a lone point hold no digit and fail, though the output has been
    // written by then.
    return digits;
}

// The pressure of the move's hold record, and whether it holds now.
bool HoldPressure(const SimEntity* e, float* value)
{
    // A nonzero word keeps the hold active without a time limit; otherwise it lasts for its
    // duration from the start time.
    const MoveState* m = e->move;
    const bool active = m && (m->hold.word != 0 || g_SimTime - m->hold.start < m->hold.duration);
    *value = active ? m->hold.value : 0.0f;
    return active;
}

} // namespace

// ---------------------------------------------------------------------------
// The path cursor

int Bhv_AdvanceScriptPoint(BhvPathCursor* cursor)
{
    if (!cursor || cursor->pointsLeft <= 0 || !cursor->text)
        return 0;
    // The fields go into locals and the cursor is written only after all four parse, so a failed
    // read leaves it whole. Stopping at the first bad field also keeps the later offsets from
    // reaching past a short text.
    const char* t = cursor->text.Get();
    float speed = 0.0f;
    float xyz[3] = {};
    if (!ReadNumber(t, 2, false, &speed))
        return 0;
    for (int k = 0; k < 3; ++k)
        if (!ReadNumber(t + 2 + 3 * k, 3, true, &xyz[k]))
            return 0;
    // The factors are cut to whole numbers: 1 and -1 keep or mirror the path, and a fraction
    // between them becomes 0.
    const float side = std::trunc(cursor->sideFactor);
    const float dir = std::trunc(cursor->directionFactor);
    // With both factors at 1 the text "80 10-15  3" gives speed 0.8, x 304.8, z -457.2 and radius
    // 91.44, before the clamp. A speed of 00 means full speed.
    cursor->speed = speed == 0.0f ? 1.0f : speed * 0.01f;
    cursor->point[0] = xyz[0] * kFeet * side * dir;
    cursor->point[1] = 0.0f;
    cursor->point[2] = xyz[1] * kFeet * dir;
    Court_ClampPointToBounds(cursor->point, kScriptMargin);
    cursor->radius = xyz[2] * kFeet;
    // Points have no separator: the next one starts right after these 11 characters.
    cursor->text = t + kWaypointChars;
    --cursor->pointsLeft;
    return 1;
}

// Copies the current point without consuming it, so a caller may clamp its copy while the cursor
// keeps its own. No pointer is checked here.
void Bhv_ReadScriptCursor(const BhvPathCursor* cursor, float* point, float* radius, float* speed,
                          int32_t* pointsLeft)
{
    for (int k = 0; k < 3; ++k)
        point[k] = cursor->point[k];
    *radius = cursor->radius;
    *speed = cursor->speed;
    *pointsLeft = cursor->pointsLeft;
}

// ---------------------------------------------------------------------------
// Runs and moves to a point

int Bhv_RunToPoint(SimEntity* entity, const float* target, int noArrival, float* pauseUntil, float* arrivedAt,
                   float maxSpeed)
{
    // Missing arguments report moving, so a failed call is not taken for an arrival.
    // Bhv_MoveToPoint reports arrived in that case.
    ControlRecord* c = entity ? entity->control : nullptr;
    if (!c || !target || !pauseUntil || !arrivedAt)
        return kMoveToMoving;
    const float* p = Sim_GetEntityPosition(entity);
    const float d0 = Bhv_FloorDistance(p, target);
    const float now = g_SimTime;
    float factor = 1.0f;

    // The arrival latch holds until the caller clears it.
    if (*arrivedAt > 0.0f) {
        // The latch stores the time at which the stand ends. Arriving at 10.0 s stores 10.5: until
        // then he stands, afterwards he turns to the ball holder. The target is not looked at
        // here, so a new one has no effect while the latch is set.
        if (*arrivedAt < now)
            FaceHolderOrStand(entity);
        else
            Bhv_StandInPlace(c);
        return kMoveToArrived;
    }

    // The steering may replace the aim, but d0, the distance to the real target, keeps deciding
    // the arrival.
    float aim[3] = {target[0], target[1], target[2]};
    int32_t kind = kSteerNone;
    if (*pauseUntil > 0.0f && now < *pauseUntil) {
        // During a pause the steering is not asked, so kind stays none and the heading points
        // straight at the target.
        factor = 0.0f;
    } else if (Bhv_Steer(entity, target)) {
        const AiRecord* ai = entity->ai;
        kind = ai->steerResultKind;
        // The answer scales the speed (2), gives another point to aim at (3) or stops him. A bend
        // of the heading is applied further down, once the aim is final.
        switch (kind) {
        case 2:
            factor = ai->steerVector[0];
            break;
        case 3:
            for (int k = 0; k < 3; ++k)
                aim[k] = ai->steerVector[k];
            break;
        case kSteerBlocked:
            factor = 0.0f;
            break;
        // Boxed in, he stops only under the out-of-bounds rule; without it the factor stays 1.
        case kSteerBoxedIn:
            if (g_GameSettings.RuleOutOfBounds)
                factor = 0.0f;
            break;
        default:
            break;
        }
    }
    int32_t heading = Bhv_FloorBearing(p, aim);
    if (kind == kSteerVector)
        heading = Bhv_SteerHeading(heading, entity->ai->steerVector) & 0xFFFF;

    // Where the animation carries him in 0.15 s: not over a line, nor back
    // over the half-court line from the frontcourt.
    if (Court_IsEntityInBounds(entity)) {
        // v is the x and z velocity: 400 cm/s along x puts q 60 cm ahead. Opposite signs of q[2]
        // and p[2] mean that half-court is crossed. The check is limited to a player in bounds,
        // because one already outside would otherwise be stopped on his way back.
        float v[2];
        Phy_GetAnimRootVelocity(entity, v);
        const float q[3] = {p[0] + v[0] * kLookAhead, 0.0f, p[2] + v[1] * kLookAhead};
        if (!Court_IsPointInBounds(q, 0.0f) || (InFrontcourt(p) && q[2] * p[2] < 0.0f))
            factor = 0.0f;
    }

    // This branch returns ahead of the arrival test, so a player stopped by a pause or a block
    // does not set the latch, even when he stands on the target.
    if (factor == 0.0f) {
        c->desiredHeading = uint32_t(heading);
        c->desiredSpeed = 1.0f;
        // Without the ball he turns toward the aim in place.
        if (Bhv_HoldsBall(entity))
            Bhv_SetInputFlags(c, 0, kConInputFacingModeMask | kConInputTurnInPlace);
        else
            Bhv_SetInputFlags(c, kConInputTurnInPlace, kConInputFacingModeMask);
        return kMoveToMoving;
    }
    // With noArrival the latch is never set, yet the speed still falls toward zero at the target:
    // at 137.16 cm a factor of 1 gives 0.9. The caller's maximum caps the result after the
    // slow-down.
    if (noArrival || d0 > kFarZone) {
        c->desiredSpeed = std::fmin(SlowDown(factor, d0, kRunSlowDown), maxSpeed);
        c->desiredHeading = uint32_t(heading);
        Bhv_SetInputFlags(c, 0, kConInputSprint | kConInputTurnInPlace | kConInputFacingModeMask);
        return kMoveToMoving;
    }
    // Arrival is measured to the target, so reaching a detour point does not end the run.
    if (d0 <= kRunArrived) {
        *arrivedAt = now + kArriveLatch;
        Bhv_StandInPlace(c);
        return kMoveToArrived;
    }
    // The slow-down here measures to the aim, which is the detour point when the steering gave
    // one; 45.72 cm from it the speed is halved.
    c->desiredSpeed = std::fmin(SlowDown(factor, Bhv_FloorDistance(p, aim), kApproachSlowDown), maxSpeed);
    Bhv_SetApproachStyle(c);
    c->desiredHeading = uint32_t(heading);
    return kMoveToMoving;
}

// Keeps no latch or pause, unlike the run: a player pushed more than 1 ft off the point starts
// moving again with the next call.
int Bhv_MoveToPoint(SimEntity* entity, const float* point, int sprintWhenFacing, float speed)
{
    ControlRecord* c = entity ? entity->control : nullptr;
    if (!c || !point)
        return kMoveToArrived;
    const float* p = Sim_GetEntityPosition(entity);
    const float d = Bhv_FloorDistance(p, point);
    // He must face within about 5 degrees of the point, so he does not sprint while still turning
    // toward it. The result is used only in the far branch.
    const bool sprint = sprintWhenFacing && d >= kSprintFrom &&
                        Bhv_AbsAngleDiff(Bhv_FloorBearing(p, point), Anim_GetFacing(entity)) <= kSprintFacing;
    int result;
    if (d > kFarZone) {
        // The sprint bit is in exactly one of the two masks, so a sprint left from an earlier
        // frame is cleared when the test fails.
        Bhv_SetInputFlags(c, sprint ? kConInputSprint : 0u,
                          (sprint ? 0u : kConInputSprint) | kConInputTurnInPlace | kConInputFacingModeMask);
        Bhv_SteerToPoint(entity, point, speed);
        result = kMoveToFar;
    } else if (d <= kMoveArrived) {
        FaceHolderOrStand(entity);
        result = kMoveToArrived;
    } else {
        // The steered step clears the style bits: the approach style goes on
        // after it.
        Bhv_SteerToPoint(entity, point, std::fmin(speed, d / kApproachSlowDown));
        Bhv_SetApproachStyle(c);
        result = kMoveToApproaching;
    }
    // The guard comes last because it overrides the speed written by the steps above. Its stop is
    // reported as approaching even after the arrived branch, so the caller does not take it for
    // reaching the point.
    if (Bhv_GuardSideline(entity))
        result = kMoveToApproaching;
    return result;
}

int Bhv_GuardSideline(SimEntity* entity)
{
    if (!Bhv_HoldsBall(entity) || !entity->control)
        return 0;
    float over[3];
    // A player whose feet are already out is left alone, since a stop there would hold him
    // outside.
    if (!Court_AreFeetInBounds(entity, over, 0.0f))
        return 0;
    const float* p = Sim_GetEntityPosition(entity);
    float q[3];
    Hur_PredictPosition(q, entity, 1.0f);
    const float xNear = kCourtHalfWidth - kGuardZone;
    const float zNear = kCourtHalfLength - kGuardZone;
    // Both halves must hold for the same line: he is within 4 ft of it and the predicted position
    // is on or over it. Running close along a sideline does not stop him, nor does a run at it
    // before he enters that strip.
    const bool stop = (p[0] >= xNear && q[0] >= kCourtHalfWidth) || (p[0] <= -xNear && q[0] <= -kCourtHalfWidth) ||
                      (p[2] >= zNear && q[2] >= kCourtHalfLength) || (p[2] <= -zNear && q[2] <= -kCourtHalfLength);
    if (!stop)
        return 0;
    // Only the speed is zeroed; the heading and flags stay as the step before wrote them.
    entity->control->desiredSpeed = 0.0f;
    return 1;
}

// Advances the cursor at most twice a call: once to pass over an unsuitable first point, once on
// reaching the current point. On the last point the advance fails, so he keeps going to it until
// the move reports arrived.
int Bhv_MoveToScriptPoint(SimEntity* entity, BhvPathCursor* cursor, int sprintWhenFacing, float reachRatio)
{
    if (!entity || !cursor)
        return kMoveToArrived;
    float point[3];
    float radius;
    float speed;
    int32_t left;
    Bhv_ReadScriptCursor(cursor, point, &radius, &speed, &left);
    if (g_SimGameState == kGameStateLive)
        Court_ClampPointToBounds(point, kScriptMargin);
    const float* p = Sim_GetEntityPosition(entity);

    // A first point that lies well off both the attack and his facing is
    // passed over.
    if (left == cursor->pointCount && cursor->pointCount >= 2) {
        const int32_t bearing = Bhv_FloorBearing(p, point);
        const int32_t attack = Phy_GetTeamDirection(g_OffenseTeam) > 0 ? 0 : 0x8000;
        // The advance stands last because it consumes a point and must not run unless both angle
        // tests pass. When he faces straight along the attack, a first point 90 degrees to the
        // side is passed over.
        if (Bhv_AbsAngleDiff(bearing, attack) >= kSkipOffAttack &&
            Bhv_AbsAngleDiff(bearing, Anim_GetFacing(entity)) >= kSkipOffFacing && Bhv_AdvanceScriptPoint(cursor))
            Bhv_ReadScriptCursor(cursor, point, &radius, &speed, &left);
    }
    // With radius 91.44 and ratio 0.5 the point counts as reached at 45.72 cm. The speed is not
    // reloaded, so this frame still uses that of the point just left.
    if (Bhv_FloorDistance(p, point) / radius <= reachRatio && Bhv_AdvanceScriptPoint(cursor))
        for (int k = 0; k < 3; ++k)
            point[k] = cursor->point[k];
    return Bhv_MoveToPoint(entity, point, sprintWhenFacing, speed);
}

void Bhv_StepBackInBounds(SimEntity* entity, float margin)
{
    ControlRecord* c = entity ? entity->control : nullptr;
    if (!c)
        return;
    const float* p = Sim_GetEntityPosition(entity);
    // The margin moves the test lines outward: with 30 he is left alone up to 30 cm outside. The x
    // test gives 1 or 2 and the z test adds 4 or 8, so left and far make 9.
    int code = 0;
    if (p[0] < -(kCourtHalfWidth + margin))
        code = 1;
    else if (p[0] > kCourtHalfWidth + margin)
        code = 2;
    if (p[2] < -(kCourtHalfLength + margin))
        code += 4;
    else if (p[2] > kCourtHalfLength + margin)
        code += 8;
    const int32_t heading = StepBackHeading(code);
    // Inside the widened lines nothing is written and his previous input stands.
    if (heading < 0)
        return;
    c->desiredHeading = uint32_t(heading);
    Bhv_SetApproachStyle(c);
    c->desiredSpeed = kStepBackSpeed;
}

// With count 1 this is true for the player farthest back from the attacked basket; a tie does not
// count against him. A count of zero or less gives 0.
int Bhv_IsFurthestForward(const SimEntity* entity, int count)
{
    if (!entity || entity->type != kSimEntityPlayer)
        return 0;
    float v[3];
    Sim_GetVecToOffenseBasket(entity, v);
    const float own = std::fabs(v[2]);
    int farther = 0;
    const SimPlayer* self = reinterpret_cast<const SimPlayer*>(entity);
    for (const SimPlayer* m = self->team ? self->team->firstPlayer : nullptr; m; m = m->nextTeammate) {
        if (m == self)
            continue;
        Sim_GetVecToOffenseBasket(&m->ent, v);
        if (std::fabs(v[2]) > own)
            ++farther;
    }
    return farther < count ? 1 : 0;
}

// A blocked body is enough alone. A contact stop needs pressure over the limit, and a contact
// slide needs either distance from the point or a line he is pressed against. Without any of these
// contacts the hold pressure is ignored.
int Bhv_IsBallHandlerPressured(SimEntity* entity, float minDistance, const float* point)
{
    if (!entity || !entity->ai)
        return 0;
    if (Col_IsPlayerBlocked(entity))
        return 1;
    float value = 0.0f;
    const bool active = HoldPressure(entity, &value);
    const float limit = g_GameSettings.GameType == kGameTypeRidOva ? kPressureLimitStreet : kPressureLimit;
    const AiRecord* ai = entity->ai;
    if (ai->contactStopped)
        return active && value > limit ? 1 : 0;
    if (!ai->contactSlide)
        return 0;
    // The 0.5 here is the same in every game type, so where the limit is 1.0 a pressure of 0.7
    // counts in this test but not in the next.
    if (point && Sim_GetDistToPoint(entity, point) > minDistance && active && value > kSlidePressure)
        return 1;
    if (!(active && value > limit))
        return 0;
    // Pressed toward a line he is facing.
    float push[3];
    Bhv_SteerBallHandlerBounds(entity, push);
    const float len = std::sqrt(push[0] * push[0] + push[1] * push[1] + push[2] * push[2]);
    // A push this weak is ignored, and the floor also keeps the division below away from zero.
    if (len <= kLinePushFloor)
        return 0;
    const int32_t f = Anim_GetFacing(entity);
    // The facing measured against the unit push: a push along +x while he faces -x gives -1, which
    // is below -0.43 and counts as pressed.
    const float dot = (push[0] * ZkMath_Sin(f) + push[2] * ZkMath_Cos(f)) / len;
    return dot < kFacingLineDot ? 1 : 0;
}

// Leaves the heading alone. The pass-and-cut updates call it before choosing a move, so that speed
// and style flags from the last frame do not carry over.
void Bhv_StopPlayer(SimEntity* entity)
{
    ControlRecord* c = entity ? entity->control : nullptr;
    if (!c)
        return;
    c->desiredSpeed = 0.0f;
    Bhv_SetInputFlags(c, 0, kConInputSprint | kConInputTurnInPlace | kConInputFacingModeMask);
}
