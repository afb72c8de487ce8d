/*
 * Turns the locomotion record in use into a clip playback rate and a body turn rate, and runs the
 * pivot-turn and idle-fidget moves. The data rows pair these callbacks: the start one returns the
 * clip rate, the update one a turn rate per second, with 65536 units to the full turn. A run's
 * rate comes from RampRate through Mvs_BandRate and is then adjusted for body size and rating. The
 * ramp clocks and speedScale live in MoveState, so they carry over between calls. A pivot passes
 * from the delay move to the turn move and then to the requested move.
 */
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

// Mvs_GetPlayerTurnRate feeds this SpeedBase, which is at least 40, so its rates start at 54613,
// or 0.83 turns a second.
const float g_TurnRateBySpeedCurve[5][2] = {
    {0.0f, 54613.0f}, {40.0f, 54613.0f}, {60.0f, 72817.0f}, {80.0f, 100124.0f}, {100.0f, 136533.0f}};
const float g_TurnWeightCurve[3][2] = {{150.0f, 1.1f}, {225.0f, 1.0f}, {300.0f, 0.9f}};
const float g_TurnHandleCurve[4][2] = {{50.0f, 0.6f}, {65.0f, 0.9f}, {80.0f, 0.95f}, {100.0f, 1.0f}};
// Keyed by the Handle Ball rating itself: every rating of 1 or more lies past
// the last point, so a sprinting user's turn always carries 0.6.
const float g_SprintTurnCurve[4][2] = {{0.6f, 0.4f}, {0.7f, 0.45f}, {0.8f, 0.5f}, {1.0f, 0.6f}};
const float g_SprintRampTimeCurve[6][2] = {{0.0f, 4.5f},  {40.0f, 3.0f}, {60.0f, 2.5f},
                                           {80.0f, 1.2f}, {90.0f, 0.6f}, {100.0f, 0.0f}};
// Share of the ramp time to share of the band: a fifth of the time gives only a tenth of the band.
const float g_SprintRampCurve[5][2] = {{0.0f, 0.0f}, {0.1f, 0.05f}, {0.2f, 0.1f}, {0.5f, 0.6f}, {1.0f, 1.0f}};
const float g_RunRampTimeCurve[6][2] = {{0.0f, 4.6f},  {40.0f, 3.3f}, {60.0f, 2.7f},
                                        {80.0f, 1.0f}, {90.0f, 0.4f}, {100.0f, 0.0f}};
const float g_RunRampCurve[5][2] = {{0.0f, 0.0f}, {0.1f, 0.05f}, {0.2f, 0.1f}, {0.5f, 0.6f}, {1.0f, 1.0f}};

const MoveDescriptor g_PivotTurnDelayMove = {0, Mvs_PivotTurnDelayStartFunction, Mvs_PivotTurnDelayUpdateFunction,
                                             nullptr};
const MoveDescriptor g_PivotTurnMove = {0, Mvs_PivotTurnStartFunction, Mvs_PivotTurnUpdateFunction,
                                        Mvs_PivotTurnEndFunction};
const MoveDescriptor g_IdleFidgetMove = {0, Mvs_IdleFidgetStartFunction, Mvs_IdleFidgetUpdateFunction,
                                         Mvs_DefaultEnd};

// kIdleFidgetAnims must follow the count here: with fewer entries the rest would be 0 and could
// still be picked.
const int32_t g_IdleFidgetAnims[kIdleFidgetAnims] = {456,  1285, 117,  1599, 1600, 796, 1395, 75,  2095,
                                                     2024, 2015, 2016, 260,  1174, 1175, 31,  292, 2131};

namespace {

constexpr float kOtherTurnRate = 157286.0f;     // 2.4 turns a second
constexpr float kCoachWalkTurnRate = 131072.0f;
constexpr float kRefereeTurnRate = 157286.0f;
constexpr float kOtherSpeed = 65.0f;
constexpr float kSprintBallFactor = 0.9f;
constexpr float kRunBallFactor = 0.95f;
constexpr float kPivotDelay = 0.1f;
constexpr float kFidgetLateStart = 0.9f;

int32_t RatingByte(const PlayerRecord* r, int rating) { return r ? int32_t(uint8_t(r->ratings[rating])) : 0; }

// Never returns 0, because the rate callbacks divide by it.
float SizeScale(const SimEntity* e) { return e && e->scale != 0.0f ? e->scale : 1.0f; }

// The Speed rating 0..99 mapped onto 40..99.
int32_t SpeedBase(const SimPlayer* p)
{
    // Rating 99 gives 59.4, cut to 59, hence 99; rating 50 gives 70; a null player gets 40.
    const int32_t byte = p ? RatingByte(p->record, kRatingSpeed) : 0;
    return 40 + int32_t(uint8_t(int32_t(float(byte) * 0.6f)));
}

float EffectiveSpeed(const SimEntity* e)
{
    const SimPlayer* p = Mvs_AsPlayer(e);
    return p ? float(Sim_GetEffectiveRating(Mvs_GetGameRecord(&p->ent), kRstSpeed, SpeedBase(p))) : kOtherSpeed;
}

float EffectiveRating(const SimPlayer* p, int32_t index, int rating)
{
    const PlayerGameRecord* record = p ? Mvs_GetGameRecord(&p->ent) : nullptr;
    return float(Sim_GetEffectiveRating(record, index, RatingByte(p ? p->record : nullptr, rating)));
}

// Both ramps: the band rate of the desired speed, capped while the run or
// sprint builds up.
float RampRate(SimEntity* e, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record, float* clock,
               const float (&timeCurve)[6][2], const float (&ramp)[5][2], bool capped)
{
    float d = Mvs_GetDesiredSpeed(e);
    // A negative clock means not started. Starting it here makes the elapsed time 0, so a ramp
    // begins at the band's lower bound.
    if (*clock < 0.0f)
        *clock = g_SimTime;
    const float elapsed = g_SimTime - *clock;
    const float t = Mvs_AsPlayer(e) ? Anim_EvalCurveTable(timeCurve, EffectiveSpeed(e)) : 1.0f;
    // A ramp time of 0 fails this test, which also keeps the next line from dividing by 0.
    if (capped && elapsed < t) {
        const float p = Anim_EvalCurveTable(ramp, elapsed / t);
        // Sprint at effective speed 80: 0.6 s of 1.2 s is half the time, which gives 0.6 of the
        // band 0.79..1.0, a cap of 0.916.
        const float cap = band->lower + (band->upper - band->lower) * p;
        if (cap < d)
            d = cap;
    }
    return Mvs_BandRate(band, record, d);
}

// To the move of the requested code, with the locomotion controller after it.
void SwitchToRequested(SimEntity* e)
{
    MoveState* m = e->move;
    const int32_t code = Mvs_GetRequestedCode(e);
    // The descriptor is installed before its start function runs; the old move's end function is
    // not called here. stateIndex is written after start, so it replaces whatever start left
    // there.
    m->descriptor = Mvs_GetRequestedMove(code);
    if (m->descriptor->start)
        m->descriptor->start(e);
    m->stateIndex = code;
    Anim_UpdateLocomotion(e);
}

bool HoldsGameBall(const SimEntity* e) { return g_SimBall && g_SimBall->holder == e; }

} // namespace

// ---------------------------------------------------------------------------
// Callbacks

float Mvs_GetPlayerTurnRate(const SimEntity* entity)
{
    const SimPlayer* p = Mvs_AsPlayer(entity);
    if (!p)
        return kOtherTurnRate;
    // The plain Speed rating counts here, not the effective one: rating 67 gives 80, thus 100124,
    // or 1.53 turns a second.
    float rate = Anim_EvalCurveTable(g_TurnRateBySpeedCurve, float(SpeedBase(p)));
    const ControlRecord* c = entity->control;
    // These factors apply only to an entity with a port in live play. Weight 225 and handling 80
    // give 0.95; sprinting lowers that to 0.57.
    if (c && c->port != -1 && g_SimGameState == kGameStateLive) {
        const float handle = EffectiveRating(p, kRstHandleBall, kRatingHandleBall);
        rate *= Anim_EvalCurveTable(g_TurnWeightCurve, p->record ? float(p->record->weight) : 0.0f);
        rate *= Anim_EvalCurveTable(g_TurnHandleCurve, handle);
        if (c->inputFlags & kConInputSprint)
            rate *= Anim_EvalCurveTable(g_SprintTurnCurve, handle);
    }
    return rate;
}

float Mvs_SprintRampRate(SimEntity* entity, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record)
{
    return RampRate(entity, band, record, &entity->move->sprintStartTime, g_SprintRampTimeCurve, g_SprintRampCurve,
                    true);
}

float Mvs_RunRampRate(SimEntity* entity, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record)
{
    if (!entity || !entity->collision)
        return 1.0f;
    // With either flag set the desired speed counts at once, without a build-up.
    const bool capped = !(entity->collision->flags & kColFlagPostContact) &&
                        !(entity->move->stateFlags & kStateProtectedDribble);
    return RampRate(entity, band, record, &entity->move->moveStartTime, g_RunRampTimeCurve, g_RunRampCurve, capped);
}

float Mvs_RunStartCallback(SimEntity* entity, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record,
                           AnimRef)
{
    MoveState* m = entity->move;
    const uint32_t input = entity->control ? entity->control->inputFlags : 0;
    const bool sprinting = (input & kConInputSprint) && !(input & kConInputFacingModeMask);
    float factor;
    float r;
    if (sprinting) {
        factor = kSprintBallFactor;
        r = Mvs_SprintRampRate(entity, band, record);
    } else {
        factor = kRunBallFactor;
        // Rearms the sprint clock, so the next sprint ramps from its own start.
        m->sprintStartTime = -1.0f;
        r = Mvs_RunRampRate(entity, band, record);
    }
    r /= SizeScale(entity);
    // Effective speed 65 gives 0.85, 82 gives 0.95 and 99 gives 1.05; holding the ball then takes
    // off 10% in a sprint or 5% in a run.
    m->speedScale = (EffectiveSpeed(entity) - 65.0f) / 34.0f * 0.2f + 0.85f;
    if (HoldsGameBall(entity))
        m->speedScale *= factor;
    return r * m->speedScale;
}

float Mvs_DefenseRateCallback(SimEntity* entity, const LocomotionSpeedBand* band,
                              const LocomotionAnimRecord* record, AnimRef)
{
    const float r = Mvs_BandRate(band, record, Mvs_GetDesiredSpeed(entity)) / SizeScale(entity);
    const SimPlayer* p = Mvs_AsPlayer(entity);
    const float s = p ? EffectiveRating(p, kRstDefense, kRatingDefense) : kOtherSpeed;
    // Effective defence 80 gives 0.95 and 99 gives 1.15; a non-player's 65 gives about 0.79. There
    // is no ramp and no ball factor.
    entity->move->speedScale = (s - 80.0f) / 19.0f * 0.2f + 0.95f;
    return r * entity->move->speedScale;
}

float Mvs_FixedRateCallback(SimEntity* entity, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef)
{
    // Clears the factor that an earlier run or slide left in speedScale.
    entity->move->speedScale = 1.0f;
    return 1.0f;
}

float Mvs_PlayerTurnCallback(SimEntity* entity, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef)
{
    return Mvs_GetPlayerTurnRate(entity);
}

// A rate of 0 holds the facing, as directional records need: their clips do the turning.
float Mvs_NoTurnCallback(SimEntity*, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef) { return 0.0f; }

float Mvs_CheerleaderRateCallback(SimEntity*, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef)
{
    return 1.0f;
}

float Mvs_CheerleaderTurnCallback(SimEntity*, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef)
{
    return 0.0f;
}

float Mvs_CoachRateCallback(SimEntity*, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef)
{
    return 1.0f;
}

float Mvs_CoachStandTurnCallback(SimEntity*, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef)
{
    return 0.0f;
}

float Mvs_CoachWalkTurnCallback(SimEntity*, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef)
{
    return kCoachWalkTurnRate;
}

float Mvs_ActorRateCallback(SimEntity*, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef)
{
    return 1.0f;
}

float Mvs_ActorTurnCallback(SimEntity*, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef)
{
    return 0.0f;
}

float Mvs_RefereeRateCallback(SimEntity*, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef)
{
    return 1.0f;
}

float Mvs_RefereeNoTurnCallback(SimEntity*, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef)
{
    return 0.0f;
}

float Mvs_RefereeTurnCallback(SimEntity*, const LocomotionSpeedBand*, const LocomotionAnimRecord*, AnimRef)
{
    return kRefereeTurnRate;
}

float Mvs_RefereeBandRateCallback(SimEntity* entity, const LocomotionSpeedBand* band,
                                  const LocomotionAnimRecord* record, AnimRef)
{
    return Mvs_BandRate(band, record, Mvs_GetDesiredSpeed(entity));
}

// ---------------------------------------------------------------------------
// Pivot turn of a ball holder

void Mvs_PivotTurnDelayStartFunction(SimEntity* entity)
{
    MoveState* m = entity->move;
    const ControlRecord* c = entity->control;
    // Without a port, or with control flags set, the pivot starts at once. Otherwise the first
    // band's standing clip plays during the delay.
    if (!c || c->port == -1 || c->controlFlags != 0) {
        Mvs_SwitchMove(entity, &g_PivotTurnMove);
    } else if (m->locomotionSet && m->locomotionSet->bands[0].first) {
        Anim_StartBlended(entity, m->locomotionSet->bands[0].first->animation, kAnimStartA | kAnimStartB, 0.0f,
                          1.0f);
    }
    m->stateIndex = 0;
}

void Mvs_PivotTurnDelayUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity->move;
    if (m->moveTime > kPivotDelay) {
        Mvs_SwitchMove(entity, &g_PivotTurnMove);
        m->stateIndex = 0;
    }
}

void Mvs_PivotTurnStartFunction(SimEntity* entity)
{
    MoveState* m = entity->move;
    ControlRecord* c = entity->control;
    // Selects again, so the heading at the end of the delay decides the pivot clip, not the one
    // that began it.
    Anim_SelectLocomotionRecord(entity);
    const LocomotionAnimRecord* r = m->locomotionRecord;
    if (r && r->kind == kLocoMoveSwitch) {
        Anim_StartBlended(entity, r->animation, kAnimStartA | kAnimStartB, 0.0f, 1.0f);
        const KAnimHeader* h = KAnim_PeekHeader(r->animation);
        const float duration = h ? h->duration : 0.0f;
        const int32_t clipTurn = Anim_SampleRootYaw(r->animation, duration) - Anim_SampleRootYaw(r->animation, 0.0f);
        // A missing header gives duration 0 and so a clip turn of 0, which must not reach the
        // division.
        if (entity->body && clipTurn != 0) {
            const int32_t wanted = Mvs_GetLocomotionTurn(entity);
            // Stretches the clip's own yaw to the wanted angle: a wanted turn of 10000 with a clip
            // turning 8192 gives 1.22.
            entity->body->motion.yawScale = float(wanted) / float(clipTurn);
            entity->body->motion.yawRate = 0.0f;
        }
    } else if (c) {
        // The selected record no longer asks for a move, so the pivot is dropped in favour of the
        // requested move.
        if (c->callback)
            c->callback(c);
        c->desiredSpeed = 0.0f;
        SwitchToRequested(entity);
    }
    m->stateIndex = 0;
}

void Mvs_PivotTurnUpdateFunction(SimEntity* entity)
{
    const KAnimHeader* h = entity->anim ? KAnim_PeekHeader(entity->anim->chanB.anim) : nullptr;
    // The turn goes on while the ball is held and the clip does not loop; a missing header counts
    // as not looping.
    if (HoldsGameBall(entity) && !(h && (h->flags & kKAnimLoops)))
        return;
    SwitchToRequested(entity);
}

void Mvs_PivotTurnEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    // A hold set's pivot band lies above 0.9, so a speed of 0 leads back to standing instead of
    // into another pivot.
    if (entity->control)
        entity->control->desiredSpeed = 0.0f;
    Anim_StartRequestedMove(entity, ref, first, second);
}

// ---------------------------------------------------------------------------
// Idle fidget

void Mvs_IdleFidgetStartFunction(SimEntity* entity)
{
    // Taken as unsigned so that the remainder is a valid index, 0 to 17.
    const uint32_t pick = uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(kIdleFidgetAnims);
    const AnimRef ref = Anim_Ref(g_IdleFidgetAnims[pick]);
    float start = 0.0f;
    const KAnimHeader* h = KAnim_PeekHeader(ref);
    if (h && (h->properties & kAnimPropRandomStart)) {
        const float r = ZkRandom_NextFloat(&g_GameRandom);
        // A first draw up to 0.9 starts the clip at a second random time; a higher one starts it
        // at 90% of its length.
        start = r <= kFidgetLateStart ? ZkRandom_NextFloat(&g_GameRandom) * h->duration
                                      : kFidgetLateStart * h->duration;
    }
    if (entity->type == kSimEntityPlayer)
        Mvs_SetDefaultReach(entity);
    Anim_StartBlended(entity, ref, kAnimStartA | kAnimStartB | kAnimStartAtTime, start, 1.0f);
}

void Mvs_IdleFidgetUpdateFunction(SimEntity* entity)
{
    const LocomotionAnimRecord* before = entity->move->locomotionRecord;
    Anim_SelectLocomotionRecord(entity);
    // The test uses the record from before the new selection, so a record chosen just above can
    // first end the fidget at the next update.
    if (!before || before->move != &g_IdleFidgetMove)
        Mvs_SwitchToDefaultMove(entity);
}
