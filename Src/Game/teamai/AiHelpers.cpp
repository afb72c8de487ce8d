/*
 * Answers tactical questions by turning positions, ratings and scores into numbers, mostly through
 * small curves of input and output pairs. Both fast-break measures compare distances to the
 * attacked basket, but only the chance weighs them by speed. Slot fitness works in two steps: a
 * game record is bound to a row of the shared table, and the computation then fills that row. The
 * substitution report passes its list on to the records, the event log and the sound.
 */
#include "Game/teamai/AiHelpers.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "Game/anim/AnimServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/RefereeAccess.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/OffenceTasks.h"

float g_AiSlotFitness[kAiSlotFitnessRows][kAiLineupSlots] = {};

const HurPathZone g_TacFastBreakLane = {
    0.5f,
    609.6f,
    {{0.0f, 2.0f}, {60.96f, 1.0f}, {152.4f, 0.0f}},
    {{-60.96f, 0.0f}, {0.0f, 0.5f}, {609.6f, 1.5f}, {670.56f, 0.0f}},
    {{0.0f, 1.0f}},
};

namespace {

constexpr float kBasketZ = 1272.54f;
constexpr float kFastBreakLaneSpeed = 541.79f;
constexpr uint32_t kFastBreakLaneFlags = 14;     // 1 - crowding, movement ignored, 8
constexpr float kHolderLeadShare = 0.25f;

// A faster player counts as nearer to the basket: 1000 cm stay 1000 at a rating of 0 and become
// 750 at 99.
constexpr float kSpeedFactor[2][2] = {{0.0f, 1.0f}, {99.0f, 0.75f}};
// The input is the holder's weighted distance minus the other player's, so it is positive for a
// player ahead of the ball. Attackers ahead raise the chance, and the defenders' table below has
// the opposite signs.
constexpr float kAttackerValue[5][2] = {
    {-457.2f, -0.5f}, {-304.8f, -0.2f}, {0.0f, 0.0f}, {243.84f, 0.3f}, {396.24f, 0.6f}};
constexpr float kDefenderValue[5][2] = {
    {-457.2f, 0.5f}, {-304.8f, 0.2f}, {0.0f, 0.0f}, {304.8f, -0.2f}, {457.2f, -0.5f}};
constexpr float kParticipation[4][2] = {{-457.2f, 0.0f}, {-274.32f, 0.33f}, {-152.4f, 0.65f}, {-60.96f, 1.0f}};
constexpr float kCover[5][2] = {{-91.44f, 0.0f}, {152.4f, 0.2f}, {304.8f, 0.33f}, {457.2f, 0.65f}, {609.6f, 1.0f}};

// By the distance between the slot's position and the player's own.
constexpr float kPositionFit[kAiLineupSlots] = {1.0f, 0.8f, 0.1f, -1.8f, -3.8f};
constexpr float kSecondaryFit = 0.75f;

// The score brackets of the reactions (the heuristic tasks' tuning).
constexpr int32_t kScoreBehind = -8;
constexpr int32_t kScoreClose = 2;
constexpr int32_t kScoreAhead = 10;

constexpr float kCameraFocusTime = 3.0f;

using ref_access::AsPlayer;

float DistToBasket(const SimPlayer* p) { return Phy_GetDistToAttackedBasket(&p->ent); }

// The meeting of a runner with an object already at `start`: the time, or a
// negative value for none.
float SolveMeeting(const float* start, const float* velocity, const float* runner, float speed)
{
    const float dx = runner[0] - start[0];
    const float dz = runner[2] - start[2];
    const float vx = velocity[0];
    const float vz = velocity[2];
    float roots[2];
    // The object's path and the runner's reach meet where |start + v t - runner| = speed x t;
    // squaring gives this quadratic. An object at x = 0 moving at 300 and a runner at x = 1000
    // with speed 200 give t = 2 and t = 10, and at 2 s both are at x = 600.
    const int n = Anim_SolveQuadratic(roots, speed * speed - (vx * vx + vz * vz), 2.0f * (dx * vx + dz * vz),
                                      -(dx * dx + dz * dz));
    float t = -1.0f;
    if (n == 1) {
        t = roots[0];
    } else if (n == 2) {
        const float lo = roots[0] < roots[1] ? roots[0] : roots[1];
        const float hi = roots[0] < roots[1] ? roots[1] : roots[0];
        // The earlier meeting is wanted, unless it lies in the past. A runner faster than the
        // object gets one root on each side of zero, and the later one is then the real meeting.
        t = lo >= 0.0f ? lo : hi;
    }
    // A runner exactly as fast as the object solves a linear equation whose
    // other root is infinite: that is no meeting.
    if (!(t >= 0.0f) || !std::isfinite(t))
        return -1.0f;
    // Adding zero turns a negative zero, which passes the test above, into a plain zero.
    return t + 0.0f;
}

int32_t Margin(const SimPlayer* player)
{
    // A missing player, team, opponent or game state counts as a score of 0, so callers need no
    // checks of their own.
    const SimTeam* team = player ? player->team : nullptr;
    const SimTeam* other = team ? team->opponent : nullptr;
    const int32_t own = team && team->gameState ? team->gameState->Score : 0;
    const int32_t theirs = other && other->gameState ? other->gameState->Score : 0;
    return own - theirs;
}

// The bracket of a margin: 0 far behind, 1 close, 2 ahead, 3 far ahead.
int Bracket(int32_t d) { return d < kScoreBehind ? 0 : d < kScoreClose ? 1 : d < kScoreAhead ? 2 : 3; }

float ScoreReaction(int32_t d, const float (&intensity)[4], float* outA, float* outB)
{
    static constexpr float kActor[4] = {5.0f, 1.0f, 1.0f, 2.0f};
    static constexpr float kMates[4] = {5.0f, 2.0f, 3.0f, 4.0f};
    // The limits belong to the bracket above them: -9 is far behind, -8 to 1 close, 2 to 9 ahead,
    // and 10 or more far ahead.
    const int b = Bracket(d);
    if (outA)
        *outA = kActor[b];
    if (outB)
        *outB = kMates[b];
    return intensity[b];
}

} // namespace

// ---------------------------------------------------------------------------
// Intercepts

int Tac_SolveIntercept(const float* start, const float* velocity, const float* runner, float* outPoint,
                       float* outTime, float runnerSpeed)
{
    if (!start || !velocity || !runner)
        return 0;
    const float t = SolveMeeting(start, velocity, runner, runnerSpeed);
    // Neither output is written when there is no meeting, so the caller has to test the result
    // before using them.
    if (t < 0.0f)
        return 0;
    if (outTime)
        *outTime = t;
    if (outPoint) {
        outPoint[0] = start[0] + velocity[0] * t;
        outPoint[1] = 0.0f;
        outPoint[2] = start[2] + velocity[2] * t;
    }
    return 1;
}

int Tac_SolveInterceptLead(const float* start, const float* velocity, const float* runner, float* outPoint,
                           float* outTime, float runnerSpeed, float lead)
{
    if (!start || !velocity)
        return 0;
    // Only the object moves during the lead; the runner still starts from where he is now. With a
    // speed of 300 and a lead of 0.5 s the object starts 150 cm further on, and the 0.5 s are
    // added back to the time below.
    const float ahead[3] = {start[0] + lead * velocity[0], 0.0f, start[2] + lead * velocity[2]};
    float t = 0.0f;
    if (!Tac_SolveIntercept(ahead, velocity, runner, outPoint, &t, runnerSpeed))
        return 0;
    if (outTime)
        *outTime = t + lead;
    return 1;
}

// ---------------------------------------------------------------------------
// The fast break

int32_t Tac_GetSpeedRating(const SimPlayer* player)
{
    const PlayerRecord* record = player ? player->record : nullptr;
    // The rating byte is squeezed into a range that starts at 40: 99 gives 59.4, cut to 59, and so
    // a base of 99. The game record can then change that base.
    const int32_t base = 40 + int32_t(uint8_t(int32_t(0.6f * float(Rst_GetRatingByte(record, kRstSpeed)))));
    return Sim_GetEffectiveRating(Rst_GetGameRecord(record), kRstSpeed, base);
}

float Tac_GetFastBreakDistance(const SimPlayer* player)
{
    return player ? DistToBasket(player) * Hur_EvalCurve(kSpeedFactor, float(Tac_GetSpeedRating(player))) : 0.0f;
}

float Tac_GetFastBreakChance()
{
    if (g_GameSettings.PlayersPerSide != 5 || !g_SimBall || !g_OffenseTeam || !g_DefenseTeam)
        return 0.0f;
    const SimPlayer* holder = AsPlayer(g_SimBall->holder);
    // While the ball is loose or in the air, the last holder stands in for the holder.
    if (!holder)
        holder = AsPlayer(g_SimBall->lastHolder);
    if (!holder)
        return 0.0f;
    // The holder's weighted distance is the yardstick for everybody else. If it is 1500, a
    // team-mate at 1256.16 is 243.84 ahead and adds 0.3, while a defender at 1195.2 is 304.8 ahead
    // and takes off 0.2.
    const float lead = Tac_GetFastBreakDistance(holder);
    float sum = 0.0f;
    const SimPlayer* pointGuard = nullptr;
    for (const SimPlayer* p = g_OffenseTeam->firstPlayer; p; p = p->nextTeammate) {
        if (p->slot == 1)
            pointGuard = p;
        if (p != holder)
            sum += Hur_EvalCurve(kAttackerValue, lead - Tac_GetFastBreakDistance(p));
    }
    for (const SimPlayer* q = g_DefenseTeam->firstPlayer; q; q = q->nextTeammate)
        sum += Hur_EvalCurve(kDefenderValue, lead - Tac_GetFastBreakDistance(q));
    float open = 0.0f;
    if (pointGuard) {
        const float dir = pointGuard->team && pointGuard->team->gameState ? float(pointGuard->team->gameState->Direction)
                                                                           : 1.0f;
        const float basket[3] = {0.0f, 0.0f, dir * kBasketZ};
        open = Hur_EvalPathCrowding(pointGuard, nullptr, basket, kFastBreakLaneFlags, nullptr, &g_TacFastBreakLane,
                                    kFastBreakLaneSpeed);
    }
    // The result is not clamped and can be negative when the defence is back: a sum of 0.4 with an
    // openness of 1 gives 0.3 + 0.5 = 0.8.
    return 0.75f * sum + 0.5f * open;
}

float Tac_CountFastBreakNumbers(int32_t* outAttackers, int32_t* outDefenders)
{
    int32_t scratchA = 0, scratchD = 0;
    int32_t& attackers = outAttackers ? *outAttackers : scratchA;
    int32_t& defenders = outDefenders ? *outDefenders : scratchD;
    // Cleared before the first return, so the caller reads zeros even when there is no ball or no
    // team to judge.
    attackers = 0;
    defenders = 0;
    if (!g_SimBall || !g_OffenseTeam || !g_DefenseTeam)
        return 0.0f;
    const SimPlayer* holder = AsPlayer(g_SimBall->holder);
    // During a pass the receiver is treated as the holder, so a break is not lost while the ball
    // is in the air.
    if (!holder && g_SimBall->state == kBallStatePass)
        holder = g_SimBall->passReceiver && g_SimBall->passReceiver->ent.type == kSimEntityPlayer
                     ? g_SimBall->passReceiver
                     : nullptr;
    float sum = 0.0f;
    bool holderTakesPart = false;
    float nearest = FLT_MAX;
    for (const SimPlayer* p = g_OffenseTeam->firstPlayer; p; p = p->nextTeammate) {
        const float d = DistToBasket(p);
        if (d < nearest) {
            nearest = d;
            if (p == holder) {
                sum += kHolderLeadShare;
                holderTakesPart = true;
            }
        }
    }
    float farthest = nearest;
    for (const SimPlayer* p = g_OffenseTeam->firstPlayer; p; p = p->nextTeammate) {
        const float d = DistToBasket(p);
        // Attackers are measured against the one nearest the basket: a player 152.4 cm behind him
        // takes part by 0.65, and one 457.2 cm behind him not at all. The last one taking part
        // sets the line the defenders are measured from.
        const float y = Hur_EvalCurve(kParticipation, nearest - d);
        sum += y;
        if (y > 0.0f) {
            ++attackers;
            if (d > farthest)
                farthest = d;
            if (p == holder)
                holderTakesPart = true;
        }
    }
    for (const SimPlayer* q = g_DefenseTeam->firstPlayer; q; q = q->nextTeammate) {
        // A defender 304.8 cm nearer the basket than that last attacker takes off 0.33; one 91.44
        // cm behind the attacker is out of the play.
        const float y = Hur_EvalCurve(kCover, farthest - DistToBasket(q));
        sum -= y;
        if (y > 0.0f)
            ++defenders;
    }
    // The counts are already filled in here, so they can be above zero although the balance is 0.
    if (!holderTakesPart)
        return 0.0f;
    const int32_t n = attackers + defenders;
    // Dividing by the head count makes breaks of different size comparable: 1.5 over three
    // attackers and two defenders is 0.3.
    return n < 1 ? sum : sum / float(n);
}

// ---------------------------------------------------------------------------
// Slot fitness

void Ai_BindSlotFitnessRow(PlayerGameRecord* record, int index)
{
    // The record refers to its row in the shared table, so two records must not be given the same
    // index. A bad index leaves the earlier binding as it was, and without a row the computation
    // below does nothing.
    if (record && index >= 0 && index < kAiSlotFitnessRows)
        record->SlotFitness = g_AiSlotFitness[index];
}

void Ai_ComputeSlotFitness(PlayerGameRecord* record)
{
    float* row = record ? record->SlotFitness.Get() : nullptr;
    const PlayerRecord* player = record ? static_cast<PlayerRecord*>(record->Roster) : nullptr;
    if (!row || !player)
        return;
    const int32_t primary = player->position;
    const int32_t secondary = player->position2;
    const float overall = Player_GetOverallRating(player);
    for (int32_t i = 0; i < kAiLineupSlots; ++i) {
        // A position byte outside 0..4 is as far from every slot as can be.
        const int32_t apart = std::abs(i - primary);
        float fit = kPositionFit[apart < kAiLineupSlots ? apart : kAiLineupSlots - 1];
        // The second position replaces the distance rule: with positions 0 and 3, slot 3 would get
        // -1.8 but gets 0.75.
        if (i != primary && i == secondary)
            fit = kSecondaryFit;
        // The overall part is the same for all five slots, so it ranks players against each other
        // without changing which slot suits one player best.
        row[i] = 0.4f * fit + 0.2f * overall;
    }
}

// ---------------------------------------------------------------------------
// Score reactions

float Tac_GetScoreReaction(const SimPlayer* player, float* outA, float* outB)
{
    static constexpr float kIntensity[4] = {0.0f, 1.0f, 0.5f, 0.25f};
    return ScoreReaction(Margin(player), kIntensity, outA, outB);
}

float Tac_GetOpponentScoreReaction(const SimPlayer* player, float* outA, float* outB)
{
    static constexpr float kIntensity[4] = {0.25f, 1.0f, 0.5f, 0.0f};
    // The sign is turned, so the bracket is the one the player's opponents are in: a lead of 12
    // for his team becomes -12, far behind, and gives 0.25.
    return ScoreReaction(-Margin(player), kIntensity, outA, outB);
}

// ---------------------------------------------------------------------------
// Substitutions, camera

void Tac_ReportSubstitutions(SimTeam*, int count, const RecSubstitution* list)
{
    // An invalid list becomes an empty one instead of ending the call, so the count event and the
    // sound still follow.
    if (!list || count < 0)
        count = 0;
    if (!Game_IsRulelessPractice()) {
        // The totals are brought up to date before the records learn of the new lineup. A practice
        // without rules skips both steps but is still logged.
        Rec_RebuildAllTeamTotals();
        if (count >= 1)
            Rec_OnSubstitutions(list, count);
    }
    int32_t made = 0;
    for (int i = 0; i < count; ++i) {
        if (!list[i].out || !list[i].in)
            continue;
        EvtLog_RecordSubstitution(list[i].out, list[i].in);
        // Only entries with both players count: three entries, one of them without a replacement,
        // report 2.
        ++made;
    }
    EvtLog_RecordSubstitutionDone(made);
    Snd_PlaySubstitutionCue();
}

float Tac_GetCameraFocusTime() { return kCameraFocusTime; }
