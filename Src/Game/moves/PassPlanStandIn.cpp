// Least stand-ins of the pass planner and the receiver's behaviour, until
// the team AI's and the behaviours' own versions land: every pass goes to
// where the receiver stands, and the receiver starts his catch at once.
#include "Game/moves/PassPlanStandIn.h"

#include <cmath>

#include "Game/behaviours/AiRecord.h"
#include "Game/moves/CatchMoves.h"
#include "Game/moves/PassInternal.h"
#include "Game/moves/PassMoves.h"
#include "Game/physics/BallLaunch.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/HeuristicHelpers.h"

using namespace pass_internal;

namespace {

// Plans a pass around the spot where the receiver stands and keeps the latest plan per receiver in
// one shared table. A kind is chosen first, then Hur_PlanPassTarget fills a fresh plan with an aim
// point, and Hur_PlanCatch refines that same plan with the catch animation's hand point and times.
// Bhv_StartReceivePass stores the result in s_receptions and starts the catch move. The delay and
// catch-point functions work on the stored copy, so they depend on that call having come first.
constexpr float kLeadHeight[6] = {0.0f, 22.86f, 0.0f, 121.92f, 121.92f, 22.86f};
// About 20 degrees: 0xe38 is 3640 of the 65536 units in a full turn.
constexpr int32_t kFaceWithin = 0xe38;
constexpr float kCatchSlide2 = 3716.1216f;   // (60.96 cm)^2

struct Reception {
    SimEntity* receiver;
    PassCatchPlan plan;
};
Reception s_receptions[kSimMaxPlayers];

// The whole table is searched before a free slot is claimed, because the entity's own slot may lie
// behind the first free one; so nobody gets two. With add set and the table full the result is
// null.
Reception* Find(const SimEntity* e, bool add)
{
    Reception* free = nullptr;
    for (Reception& r : s_receptions) {
        if (r.receiver == e)
            return &r;
        if (!r.receiver && !free)
            free = &r;
    }
    if (add && free) {
        free->receiver = const_cast<SimEntity*>(e);
        return free;
    }
    return nullptr;
}

// The catch point, its heading toward the ball's start and the target.
void SetCatchHeading(PassCatchPlan* plan, SimEntity* receiver, const float* start, const float* hand)
{
    const float* at = PosOf(receiver);
    plan->catchPoint[0] = at[0];
    plan->catchPoint[1] = 0.0f;
    plan->catchPoint[2] = at[2];
    const int32_t facing = Anim_GetFacing(receiver);
    const int32_t toBall = BearingXZ(plan->catchPoint, start);
    // The wrap to signed 16 bits makes the limit hold across zero: bearing 100 with facing 65500
    // gives -65400, which wraps to 136, so he keeps his facing.
    const int32_t d = ZkMath_Signed16(toBall - facing);
    plan->catchHeading = d <= kFaceWithin && d >= -kFaceWithin ? facing : toBall;
    float o[3] = {hand[0], hand[1], hand[2]};
    // The hand offset is relative to the catcher, so the heading must be settled before it is
    // turned into court axes.
    TurnXZ(o, plan->catchHeading);
    for (int k = 0; k < 3; ++k)
        plan->target[k] = plan->catchPoint[k] + o[k];
}

} // namespace

int Hur_ChoosePassKind(SimEntity* passer, SimEntity* receiver, const HurPlayerList*, int32_t* outSide, int)
{
    if (outSide)
        *outSide = 0;
    if (Mvs_IsOneTouchPasser(passer))
        return PASSKIND_ONE_TOUCH;
    if (!IsPlayer(passer) || !IsPlayer(receiver))
        return PASSKIND_DIRECT;
    // Distance alone decides between two players: 1000 cm gives a direct pass, 1066.8 cm or more a
    // soft one.
    return DistXZ(PosOf(passer), PosOf(receiver)) < 1066.8f ? PASSKIND_DIRECT : PASSKIND_SOFT;
}

void Hur_PlanPassTarget(int kind, SimEntity* receiver, SimEntity*, const float* ballStart, float, float,
                        int, PassCatchPlan* out)
{
    *out = PassCatchPlan{};
    // The offset has height only, so the target lies straight above the catch point whatever the
    // heading. A kind outside 0 to 5 uses entry 0.
    const float hand[3] = {0.0f, kLeadHeight[kind >= 0 && kind <= 5 ? kind : 0] * ScaleOf(receiver), 0.0f};
    SetCatchHeading(out, receiver, ballStart, hand);
    out->planned = 1;
    out->leadScale = 0.7f;
}

void Hur_PlanCatch(int mode, const CatchAnimRecord* record, SimEntity* receiver, const float* ballStart, float time,
                   float ballSpeed, PassCatchPlan* plan)
{
    plan->mode = mode;
    plan->catchAnim = record;
    // Without a record the height planned earlier is kept. It must be read here, before
    // SetCatchHeading overwrites the target.
    float hand[3] = {0.0f, plan->target[1], 0.0f};
    if (record)
        for (int k = 0; k < 3; ++k)
            hand[k] = record->catchPoint[k] * ScaleOf(receiver);
    SetCatchHeading(plan, receiver, ballStart, hand);
    // A zero or negative speed is replaced so that the division below stays defined.
    const float speed = ballSpeed > 0.0f ? ballSpeed : 1.0f;
    plan->catchTime = time + DistXZ(ballStart, plan->target) / speed;
    // The move starts early by the animation's own time to the catch: a catch at 10.0 with a
    // record time of 0.4 starts at 9.6.
    plan->catchStartTime = plan->catchTime - (record && record->catchTime > 0.0f ? record->catchTime : 0.0f);
}

float Hur_GetPassFlightTime(SimEntity*, SimEntity* receiver, const float* target, const float* start, int kind)
{
    float to[3];
    if (target) {
        for (int k = 0; k < 3; ++k)
            to[k] = target[k];
    } else {
        Hur_PredictPhysPosition(receiver, to, 0.8f);
    }
    float t = 0.0f;
    switch (kind) {
    case PASSKIND_DIRECT: Phy_LaunchPass(g_SimBall, &t, 1, nullptr, start, to); break;
    case PASSKIND_AROUND: Phy_FindPassTrajectory(g_SimBall, &t, 1, nullptr, start, to); break;
    case PASSKIND_SOFT:
    case PASSKIND_ONE_TOUCH: Phy_LaunchSoftPass(g_SimBall, &t, 1, nullptr, start, to); break;
    default: return 457.2f;
    }
    return t;
}

int Hur_IsPassPairCovered(SimEntity*, SimEntity*, float) { return 0; }
float Hur_EvalSlot(SimPlayer*, int) { return 0.0f; }

void Bhv_StartReceivePass(SimEntity* receiver, const PassCatchPlan* plan)
{
    // A null receiver, a null plan or a full table ends the call before any state changes.
    Reception* r = receiver && plan ? Find(receiver, true) : nullptr;
    if (!r)
        return;
    r->plan = *plan;
    // Set even when the plan has no catch animation, so the receiver's AI record still learns the
    // time.
    if (receiver->ai)
        receiver->ai->pendingCatchTime = plan->catchTime;
    if (!plan->catchAnim)
        return;
    // Catches where he stands unless the meeting point is within a step.
    const float* at = PosOf(receiver);
    // Offsets of 40 and 40 cm give 3200, under 3716, so he goes to the catch point; 50 and 50 give
    // 5000, so he catches where he is.
    const float dx = plan->catchPoint[0] - at[0], dz = plan->catchPoint[2] - at[2];
    const bool near = dx * dx + dz * dz <= kCatchSlide2;
    Mvs_StartCatch(receiver, plan->catchAnim, plan->catchHeading, plan->catchTime,
                   near ? plan->catchPoint[0] : at[0], near ? plan->catchPoint[2] : at[2]);
}

int Bhv_DelayPassCatch(SimEntity* player, float seconds)
{
    Reception* r = Find(player, false);
    if (!r)
        return 0;
    // The stored plan and the AI record hold the same time, so both are moved together.
    r->plan.catchTime += seconds;
    if (player->ai)
        player->ai->pendingCatchTime = r->plan.catchTime;
    return 1;
}

int Bhv_GetPassCatchPoint(SimEntity* player, float* out)
{
    const Reception* r = Find(player, false);
    // The point returned is where the ball is aimed, at hand height, not the spot on the floor.
    const float* p = r ? r->plan.target : PosOf(player);
    for (int k = 0; k < 3; ++k)
        out[k] = p[k];
    return r ? 1 : 0;
}
