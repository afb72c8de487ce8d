/*
 * Decides whether a ball handler should cross over by himself to get past a defender, and starts
 * the move. The attempt first checks cooldown and handling skill, then picks the defender most in
 * the way, then tests distance, angle, court position and ball side. Defenders are ranked by a
 * score in centimetres that shifts with their facing, so it can differ from the true distance.
 * Angles are in 16-bit units, where 16384 is a quarter turn.
 */
#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace {

// Half-angle (16-bit units) against distance (cm): how far off his facing a
// defender still stands in the way.
constexpr float kAngleCurve[7][2] = {{0.0f, 24576.0f},   {152.4f, 23665.0f}, {304.8f, 16384.0f},
                                     {457.2f, 6371.0f},  {609.6f, 4551.0f},  {762.0f, 3640.0f},
                                     {914.4f, 2730.0f}};
// Centimetres added to a moving defender's distance against how far his
// facing differs from the handler's.
constexpr float kFacingBonusCurve[8][2] = {{0.0f, 182.88f},      {5461.0f, 121.92f},  {8192.0f, 60.96f},
                                           {10922.0f, 30.48f},   {16384.0f, 0.0f},    {21845.0f, -91.44f},
                                           {27306.0f, -152.4f},  {32768.0f, -274.32f}};

constexpr uint32_t kPace6 = 1u << 6;
constexpr uint32_t kPace7 = 1u << 7;
constexpr uint32_t kPace8 = 1u << 8;
constexpr uint32_t kPace9 = 1u << 9;
constexpr uint32_t kMoving = kAnimPropRunning;

constexpr float kCrossoverReach = 914.4f;
constexpr float kNearBasket = 487.68f;
constexpr int32_t kStraightAhead = 547;
constexpr float kBothHandsGap = 152.4f;
constexpr float kCooldown = 1.0f;

// Without an animation no pace bit is set, which passes the skill check and gives the smallest
// search radius.
uint32_t Pace(const SimEntity* e) { return e->anim ? e->anim->properties : 0; }

// The allowed half-angle narrows with distance: at 304.8 cm it is 16384, a quarter turn, and from
// 914.4 cm on it is 2730.
float AngleAt(float dist) { return Anim_EvalCurveClamped(&kAngleCurve[0][0], 7, dist); }

// A null player marks an empty place. The side is the signed angle from the handler's facing to
// the defender.
struct Candidate {
    SimPlayer* player = nullptr;
    float score = 0.0f;
    int32_t side = 0;
};

} // namespace

int Bhv_CanAutoCrossover(SimPlayer* player)
{
    if (!player || !player->ent.ai || g_SimTime < player->ent.ai->crossoverCooldown)
        return 0;
    // Only the two fastest paces ask for the handling rating (asked for
    // every ball handler every tick, it follows a fatigue curve).
    const uint32_t pace = Pace(&player->ent);
    if (!(pace & (kPace8 | kPace9)))
        return 1;
    const int32_t r = Sim_GetEffectiveRating(Rst_GetGameRecord(player->record), kRstHandleBall,
                                             Rst_GetRatingByte(player->record, kRstHandleBall));
    // A rating of 75 passes at kPace8 and is refused at kPace9.
    if ((pace & kPace8) && r < 70)
        return 0;
    if ((pace & kPace9) && r < 85)
        return 0;
    return 1;
}

SimPlayer* Bhv_FindCrossoverDefender(SimPlayer* player)
{
    if (!player || !player->team || !player->team->opponent)
        return nullptr;
    SimEntity* e = &player->ent;
    const int32_t f = Anim_GetFacing(e);
    const uint32_t pace = Pace(e);
    // The faster the pace, the farther ahead defenders are considered.
    const float radius = (pace & kPace6)   ? 457.2f
                         : (pace & kPace7) ? 609.6f
                         : (pace & kPace8) ? 762.0f
                         : (pace & kPace9) ? 914.4f
                                           : 457.2f;
    Candidate best;
    Candidate second;
    for (SimPlayer* p = player->team->opponent->firstPlayer; p; p = p->nextTeammate) {
        const float dist = Sim_GetDistToEntity(&p->ent, e);
        if (!Sim_IsWithinViewAngle(&p->ent, e, int32_t(AngleAt(dist))))
            continue;
        const float bonus = Anim_EvalCurveClamped(&kFacingBonusCurve[0][0], 8,
                                                  float(Bhv_AbsAngleDiff(f, Anim_GetFacing(&p->ent))));
        // A moving defender 600 cm away scores 782.88 when he faces the same way as the handler,
        // beyond the kPace7 radius, but 325.68 when he faces the opposite way.
        const float score = (Pace(&p->ent) & kMoving) ? dist + bonus : dist;
        if (!(score < radius))
            continue;
        const Candidate c = {p, score, Bhv_AngleDiff(Sim_GetAngleToEntity(e, &p->ent), f)};
        if (!best.player || c.score < best.score) {
            // The former best becomes the runner-up, so the two lowest scores survive; on a tie
            // the earlier player stays ahead.
            second = best;
            best = c;
        } else if (!second.player || c.score < second.score) {
            second = c;
        }
    }
    if (!best.player)
        return nullptr;
    // A runner-up on the same side changes nothing; an angle of exactly 0 counts as the positive
    // side.
    if (!second.player || (best.side >= 0) == (second.side >= 0))
        return best.player;
    // Defenders on both hands: no side to cross over to.
    if (second.score - best.score < kBothHandsGap)
        return nullptr;
    return best.player;
}

void Bhv_TryAutoCrossover(SimPlayer* player, int force)
{
    if (!player || !Bhv_CanAutoCrossover(player) || !g_SimBall || g_SimBall->holder != &player->ent)
        return;
    SimPlayer* d = Bhv_FindCrossoverDefender(player);
    if (!d)
        return;
    SimEntity* e = &player->ent;
    const float dist = Sim_GetDistToEntity(&d->ent, e);
    // The true distance is tested again because a facing bonus of -274.32 can let a defender
    // beyond this reach into the search radius.
    if (!(dist < kCrossoverReach))
        return;
    const int32_t facing = Anim_GetFacing(e);
    const int32_t side = Bhv_AngleDiff(Sim_GetAngleToEntity(e, &d->ent), facing);
    const int32_t a = side < 0 ? -side : side;
    const int32_t thr = int32_t(AngleAt(dist));
    const bool awayFromBasket = Bhv_AbsAngleDiff(facing, Sim_GetAngleToOffenseBasket(e)) >= 16384;
    // Refused only when all three hold: the handler is near the basket, moving, and facing within
    // a quarter turn of it.
    if (!(Sim_GetDistToOffenseBasket(e) > kNearBasket || !(Pace(e) & kMoving) || awayFromBasket))
        return;
    // The defender must be inside the allowed angle yet at least 547 units, about 3 degrees, off
    // the facing, so that he has a clear side.
    if (!(a < thr && a >= kStraightAhead))
        return;
    // The ball side is the right-hand bit: a defender at a negative side is
    // crossed only while it is set, one at a positive side only while it is
    // clear.
    const bool ballSide = e->move && (e->move->stateFlags & kStateBallRight);
    if ((side < 0) != ballSide)
        return;
    if (Mvs_IsLocked(e->move) || g_SimGameState != kGameStateLive)
        return;
    // The cooldown starts only when the move does, so a refused start can be tried again on the
    // next call. The record is known to exist from the first check.
    if (MVS_StartAutoCrossover(e, force))
        e->ai->crossoverCooldown = g_SimTime + kCooldown;
}
