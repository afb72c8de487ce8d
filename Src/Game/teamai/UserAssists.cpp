// The assists of a user's player: an inbounder out of bounds moves only along
// the court's axes and back toward it, and asks only for passes; a user
// defender in his stance locks his heading onto a nearby ball handler and,
// sprinting after one who crosses his basket line, keeps pace across it.
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/zkmath.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Court.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Game/teamai/UserControl.h"

namespace {

// Distances in cm from the court's centre along x and z, so each limit applies to both signs of
// its coordinate.
constexpr float kSideline = 762.0f;
constexpr float kEndLine = 1432.56f;
constexpr float kLockDistance = 243.84f;     // 8 ft
// Headings have 65536 units to the turn: 10922 / 65536 of 360 degrees is 60.
constexpr int32_t kFacingTolerance = 10922;  // 60 degrees
constexpr int32_t kStickTolerance = 6371;    // 35 degrees
constexpr float kMinStick = 0.15f;
constexpr float kClosing = 91.44f;           // 3 ft
constexpr float kAheadFactor = 1.4f;
constexpr float kBehindFactor = 1.2f;
constexpr float kRearLimit = -243.84f;
constexpr uint32_t kAnimRunning = (1u << 8) | (1u << 9);
constexpr uint32_t kAnimHolderBusy = 1u << 4;

// A heading snapped to the nearest quarter turn (the boundaries go to the
// lower quarter).
uint32_t QuarterTurn(uint32_t h)
{
    // 8192 still snaps to 0 and 8193 to 16384. Heading 0 and those from 57345 up fall through to
    // the final return, which closes the circle.
    if (h >= 1 && h <= 8192)
        return 0;
    if (h >= 8193 && h <= 24576)
        return 16384;
    if (h >= 24577 && h <= 40960)
        return 32768;
    if (h >= 40961 && h <= 57344)
        return 49152;
    return 0;
}

bool IsPassRequest(int32_t s) { return (s >= 1 && s <= 5) || (s >= 18 && s <= 22); }

void InboundAssist(SimPlayer* p, ControlRecord* r)
{
    // Must come first, because the tests below compare the heading with exact quarter turns.
    r->desiredHeading = QuarterTurn(r->desiredHeading);
    const float* at = Sim_GetEntityPosition(&p->ent);
    const uint32_t h = r->desiredHeading;
    // A spot behind an end line means the inbounder slides along x, otherwise along z. Past the
    // corner his speed is zeroed unless he heads back: at x = 800 only heading 49152, toward
    // negative x, keeps it.
    if (std::fabs(g_InboundSpotZ) > kEndLine) {
        if (at[0] > kSideline ? h != 49152 : (at[0] < -kSideline && h != 16384))
            r->desiredSpeed = 0.0f;
    } else {
        if (at[2] > kEndLine ? h != 32768 : (at[2] < -kEndLine && h != 0))
            r->desiredSpeed = 0.0f;
    }
    if (!IsPassRequest(r->requestedState))
        r->requestedState = 0;
}

// Works in two steps on the same record: the heading lock may replace desiredHeading, and the pace
// step then computes its speed for whichever heading resulted.
void DefenceAssist(SimPlayer* p, ControlRecord* r, SimEntity* h)
{
    const float* at = Sim_GetEntityPosition(&p->ent);
    const float* hp = Sim_GetEntityPosition(h);
    const int32_t f = Anim_GetFacing(&p->ent);
    const float w[3] = {hp[0] - at[0], 0.0f, hp[2] - at[2]};
    const int32_t a = ZkMath_ATan2Angle(w[0], w[2]) & 0xFFFF;
    const float dist = std::sqrt(w[0] * w[0] + w[2] * w[2]);
    if (dist <= kLockDistance && Bhv_AbsAngleDiff(a, f) <= kFacingTolerance &&
        Bhv_AbsAngleDiff(a, int32_t(r->desiredHeading)) < kStickTolerance)
        r->desiredHeading = uint32_t(a);

    const uint32_t running = h->anim ? h->anim->properties & kAnimRunning : 0;
    if (!running || r->desiredSpeed <= kMinStick || !(r->inputFlags & kConInputSprint) ||
        !Sim_IsNearBasketLine(&p->ent, h, 16384))
        return;
    const float speed = Hur_GetGroundSpeed(h);
    // Combines the holder's actual ground speed with the heading he wants, not the one he faces.
    // Without a control record the heading is taken as 0.
    const int32_t hh = h->control ? int32_t(h->control->desiredHeading) : 0;
    const float vh[3] = {speed * ZkMath_Sin(hh), 0.0f, speed * ZkMath_Cos(hh)};
    float b[3];
    Sim_GetVecToOffenseBasket(h, b);
    // A horizontal perpendicular to the holder's line to the basket, flipped if needed to point
    // the way he is crossing, so that his speed across is never negative.
    float n[3] = {-b[2], 0.0f, b[0]};
    if (n[0] * vh[0] + n[2] * vh[2] < 0.0f) {
        n[0] = -n[0];
        n[2] = -n[2];
    }
    const float len = std::sqrt(n[0] * n[0] + n[2] * n[2]);
    // The length is zero when the holder is level with the basket, and normalising would divide by
    // zero.
    if (len <= 0.0f)
        return;
    n[0] /= len;
    n[2] /= len;
    const int32_t nb = ZkMath_ATan2Angle(n[0], n[2]) & 0xFFFF;
    // The defender's lead over the holder in the crossing direction, positive when he is ahead.
    // The minus is there because w points from defender to holder.
    const float along = -(w[0] * n[0] + w[2] * n[2]);
    float across = vh[0] * n[0] + vh[2] * n[2];
    // Scales the pace by the lead. At 45.72 cm ahead k is 0.7, leaving 0.3 of the holder's speed;
    // at 91.44 cm behind k is -1.2, giving 2.2 times it. From about 65 cm ahead the factor is 0
    // and the assist leaves the speed alone.
    const float k = (along > 0.0f ? kAheadFactor : kBehindFactor) * along / kClosing;
    across *= std::fmax(1.0f - k, 0.0f);
    const float c = ZkMath_Cos(int32_t(r->desiredHeading) - nb);
    // Gives up when the defender is too far behind or his heading has no part in the crossing
    // direction. The second test also protects the division below.
    if (along < kRearLimit || c <= 0.0f)
        return;
    // The speed along his own heading that yields the wanted speed across: at 60 degrees off the
    // cosine is 0.5, so it doubles.
    const float s = std::fabs(across) / c;
    if (s <= 0.0f)
        return;
    float out = 0.0f;
    // The second lookup is tried when the first fails, and its success also sets a state flag. If
    // both fail, the speed stays as the stick gave it.
    if (Mvs_LookupRunAnimParamB(&p->ent, int32_t(r->desiredHeading), &out, s)) {
        r->desiredSpeed = out;
    } else if (Mvs_LookupRunAnimParamA(&p->ent, int32_t(r->desiredHeading), &out, s)) {
        r->desiredSpeed = out;
        p->ent.move->stateFlags |= kStateBit32;
    }
}

} // namespace

void Con_ApplyUserAssists(SimPlayer* p)
{
    ControlRecord* r = p ? p->ent.control : nullptr;
    if (!r || !p->ent.move)
        return;
    if (p->ent.move->stateFlags & kStateInbounder)
        InboundAssist(p, r);
    SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    // Both bit fields must match for the stance, and a holder whose animation has the busy bit is
    // left alone.
    const bool stance = (r->inputFlags & kConInputFacingTargetMask) == 0x200u &&
                        (r->inputFlags & kConInputFacingModeMask) == kConInputFaceAway;
    if (r->mode == kConModeDefense && stance && h && !(h->anim && (h->anim->properties & kAnimHolderBusy)))
        DefenceAssist(p, r, h);
}
