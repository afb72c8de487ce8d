// How the defence is started and fed from outside the stacks: the coach puts
// a player on the defender behaviour, the game events report crossovers,
// period ends, contacts and the ball changing hands, and a user's command
// calls a team-mate over to screen.
#include "Game/arena/ArenaServices.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/Defence.h"
#include "Game/behaviours/DefenceInternal.h"
#include "Game/behaviours/DefenceStandIns.h"
#include "Game/behaviours/OffenseQueries.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/Screens.h"
#include "Game/behaviours/Stoppages.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace defence;

namespace {

// The post-up patience curves by Low Post Defense.
const float kPatienceLo2[][2] = {{0, 0.1f}, {50, 0.07f}, {60, 0.05f}, {70, 0.025f}, {80, 0.0f}, {90, 0.0f}, {100, 0.0f}};
// Each level has a low and a high curve, and Bhv_GetPostUpPatience draws between the two. Both
// fall or stay level as the rating rises, so a better low-post defender is given less patience.
const float kPatienceHi2[][2] = {{0, 0.3f}, {50, 0.22f}, {60, 0.2f}, {70, 0.2f}, {80, 0.2f}, {90, 0.2f}, {100, 0.17f}};
const float kPatienceLo1[][2] = {{0, 0.1f}, {50, 0.07f}, {60, 0.05f}, {70, 0.025f}, {80, 0.025f}, {90, 0.0f}, {100, 0.0f}};
const float kPatienceHi1[][2] = {{0, 0.35f}, {50, 0.35f}, {60, 0.3f}, {70, 0.25f}, {80, 0.25f}, {90, 0.25f}, {100, 0.25f}};
const float kPatienceLo0[][2] = {{0, 0.35f}, {50, 0.3f}, {60, 0.28f}, {70, 0.25f}, {80, 0.2f}, {90, 0.15f}, {100, 0.1f}};
const float kPatienceHi0[][2] = {{0, 0.5f}, {50, 0.4f}, {60, 0.38f}, {70, 0.35f}, {80, 0.3f}, {90, 0.25f}, {100, 0.2f}};

// The chance that the crossover fools him at all, by how often it did.
const float kFooledByCount[][2] = {{0, 1.0f}, {1, 0.95f}, {2, 0.6f}, {3, 0.3f}, {5, 0.1f}, {6, 0.0f}};

// By x = the defender's Defense minus the handler's Handle Ball.
const float kBeaten1[][2] = {{-30, 0.4f}, {-20, 0.35f}, {-10, 0.25f}, {0, 0.2f}, {10, 0.15f}, {20, 0.01f}, {40, 0.005f}};
const float kStalled1[][2] = {{-30, 0.26f}, {-20, 0.25f}, {-10, 0.2f}, {0, 0.15f}, {10, 0.1f}, {20, 0.015f}, {40, 0.006f}};
const float kBeaten2[][2] = {{-30, 0.35f}, {-20, 0.3f}, {-10, 0.2f}, {0, 0.15f}, {10, 0.1f}, {20, 0.015f}, {40, 0.001f}};
const float kStalled2[][2] = {{-30, 0.35f}, {-20, 0.3f}, {-10, 0.2f}, {0, 0.2f}, {10, 0.15f}, {20, 0.02f}, {40, 0.006f}};
const float kBeaten0[][2] = {{-30, 0.45f}, {-20, 0.4f}, {-10, 0.35f}, {0, 0.3f}, {10, 0.25f}, {20, 0.2f}, {40, 0.1f}};
const float kStalled0[][2] = {{-30, 0.35f}, {-20, 0.3f}, {-10, 0.25f}, {0, 0.2f}, {10, 0.15f}, {20, 0.1f}, {40, 0.1f}};

// The defender's rating comes first in the subtraction, so a positive gap favours him. Defense 70
// against Handle Ball 80 gives -10, where the level 1 curves hold 0.25 for beaten and 0.2 for
// stalled.
float RatingGap(SimEntity* h, SimEntity* d) { return Rating(d, kRstDefense) - Rating(h, kRstHandleBall); }

// A draw below the skill level's curve of the rating gap (level 0's for an
// unknown level).
template <size_t N>
int DrawBelowSkillCurve(SimEntity* h, SimEntity* d, const float (&c0)[N][2], const float (&c1)[N][2],
                        const float (&c2)[N][2])
{
    const float x = RatingGap(h, d);
    // The draw comes from the shared game random stream, so adding, dropping or reordering one
    // changes the results of later draws.
    const float r = Draw();
    const int32_t skill = Skill();
    return r < Hur_EvalCurve(skill == 1 ? c1 : (skill == 2 ? c2 : c0), x) ? 1 : 0;
}

// Settles one defender's outcome for this crossover and leaves it in two flags of his AI record.
// Every branch writes both flags, so nothing remains from an earlier crossover and the two are
// never set together.
void DecideCrossover(SimEntity* h, SimPlayer* defender)
{
    if (!defender || !defender->ent.ai)
        return;
    AiRecord* ai = defender->ent.ai;
    // The count looks up the curve directly: a count of 2 gives 0.6, and 6 or more gives 0.
    const float p = Hur_EvalCurve(kFooledByCount, float(ai->crossoverCount));
    if (Draw() >= p) {
        ai->crossoverBeaten = 1;
        ai->crossoverStalled = 0;
    } else if (Bhv_IsBeatenByCrossover(h, &defender->ent)) {
        ai->crossoverBeaten = 1;
        ai->crossoverStalled = 0;
    } else if (Bhv_IsStalledByCrossover(h, &defender->ent)) {
        // This draw is made only after the beaten draw has failed, so its curve is a conditional
        // chance. At gap 0 on level 1, beaten takes 0.2 and stalled takes 0.15 of the remaining
        // 0.8, which is 0.12 overall.
        ai->crossoverBeaten = 0;
        ai->crossoverStalled = 1;
    } else {
        ai->crossoverBeaten = 0;
        ai->crossoverStalled = 0;
    }
}

// Walks the list of players and passes over those with no AI record, so the callback may use its
// pointer without a check.
template <class Fn>
void ForEachOnCourtAi(Fn fn)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.ai)
            fn(p->ent.ai);
}

} // namespace

// Blends the two curves for his rating by one draw, so the result varies between calls. Rating 50
// on level 2 gives 0.07 and 0.22, and a draw of 0.5 then yields 0.145.
float Bhv_GetPostUpPatience(SimEntity* player)
{
    const float r = Rating(player, kRstLowPostDef);
    float lo, hi;
    switch (Skill()) {
    case 2:
        lo = Hur_EvalCurve(kPatienceLo2, r);
        hi = Hur_EvalCurve(kPatienceHi2, r);
        break;
    case 0:
        lo = Hur_EvalCurve(kPatienceLo0, r);
        hi = Hur_EvalCurve(kPatienceHi0, r);
        break;
    // An unknown level falls in with level 1 here, whereas the crossover draws send it to level 0.
    default:
        lo = Hur_EvalCurve(kPatienceLo1, r);
        hi = Hur_EvalCurve(kPatienceHi1, r);
        break;
    }
    return lo + Draw() * (hi - lo);
}

void Bhv_StartDefender(SimEntity* player)
{
    // A defender entry anywhere on his stack ends the call, so a repeated call keeps the running
    // entry's words and timers.
    if (!player || !player->ai || Bhv_Find(player->ai, &g_BhvDefender))
        return;
    // The stack is emptied before the push, which leaves the defender behaviour with nothing from
    // the earlier stack beneath it.
    Bhv_Clear(player);
    BehaviorStackEntry* entry = Bhv_Push(player, &g_BhvDefender);
    BhvWord* d = entry->data;
    d[kDefWordPartner].e = nullptr;
    d[kDefWordSituation].i = -1;
    d[kDefWordExpressionTime].f = Now();
    d[kDefWordStealTime].f = 0.0f;
    d[kDefWordShotStart].f = Now();
    d[kDefWordShotTime].f = Now() + 1.0f;
    d[kDefWordBallStart].f = Now();
    d[kDefWordBallTime].f = Now() + 1.0f;
    // Patience is drawn once here and stored in the entry, so one value serves this start of the
    // behaviour.
    d[kDefWordPatience].f = Bhv_GetPostUpPatience(player);
    SimPlayer* p = AsPlayer(player);
    HurRecord* hur = p ? p->heuristics : nullptr;
    // Without a heuristics record the behaviour is already pushed and initialised, and only the
    // thresholds are skipped.
    if (!hur)
        return;
    const TeamTactics* t = TacticsOf(player);
    // Word 2, the team's help factor (its "Crash Boards").
    const float help = t ? t->crashBoards : 0.0f;
    // More help lowers this threshold: a factor of 0 leaves 1.0, 0.5 gives 0.8 and 1 gives 0.6. A
    // team without tactics counts as 0.
    Hur_SetThreshold(hur, 10, 1.0f - 0.4f * help);
    Hur_SetThreshold(hur, 11, 0.5f);
    Hur_SetThreshold(hur, kHurSlotHelpDefence, 0.5f);
    Hur_SetThreshold(hur, 1, -1.0f);
    Hur_SetThreshold(hur, 20, -1.0f);
    // This is higher than the 0.8 below which Bhv_BlockAttemptUpdate gives up, so a report may sag
    // a little without ending an attempt under way.
    Hur_SetThreshold(hur, kHurSlotGamble, 0.9f);
    Hur_SetThreshold(hur, 9, -1.0f);
}

int Bhv_IsBeatenByCrossover(SimEntity* h, SimEntity* d) { return DrawBelowSkillCurve(h, d, kBeaten0, kBeaten1, kBeaten2); }

int Bhv_IsStalledByCrossover(SimEntity* h, SimEntity* d)
{
    return DrawBelowSkillCurve(h, d, kStalled0, kStalled1, kStalled2);
}

void Bhv_OnCrossover(SimEntity* handler)
{
    const SimPlayer* h = AsPlayer(handler);
    if (!h)
        return;
    SimPlayer* nearest = nullptr;
    SimPlayer* second = nullptr;
    // Both pointers start as null and DecideCrossover accepts null, so having fewer than two
    // defenders needs no special case. Each of the two gets his own draws.
    Tac_FindNearestDefenders(h, &nearest, &second);
    DecideCrossover(handler, nearest);
    DecideCrossover(handler, second);
}

void Bhv_ResetCrossoverTimes()
{
    // Minus infinity makes the time elapsed since the last crossover infinite, so it passes any
    // minimum wait without a separate "never" flag.
    ForEachOnCourtAi([](AiRecord* ai) { ai->lastCrossoverTime = -INFINITY; });
}

void Bhv_DecayCrossoverCounts()
{
    // The product is cut towards zero, so counts of 1 to 3 are forgotten at once, 4 becomes 1 and
    // 8 becomes 2.
    ForEachOnCourtAi([](AiRecord* ai) { ai->crossoverCount = int32_t(float(ai->crossoverCount) * 0.25f); });
}

void Bhv_OnContactStopped(SimEntity* player)
{
    // The contact hooks keep contactStopped and contactSlide exclusive by writing both each time.
    if (player && player->ai) {
        player->ai->contactStopped = 1;
        player->ai->contactSlide = 0;
    }
}

void Bhv_OnContactSlide(SimEntity* player, SimEntity*, int32_t headingA, int32_t headingB)
{
    if (player && player->ai) {
        player->ai->contactStopped = 0;
        player->ai->contactSlide = 1;
        // The headings are not cleared when the slide ends, so they mean something only while
        // contactSlide is set.
        player->ai->slideHeadingA = uint32_t(headingA);
        player->ai->slideHeadingB = uint32_t(headingB);
    }
}

void Bhv_OnContactEnded(SimEntity* player)
{
    if (player && player->ai) {
        player->ai->contactStopped = 0;
        player->ai->contactSlide = 0;
    }
}

void Bhv_OnBallAttached(SimBall*, SimEntity* player)
{
    // These two calls come before the player check, so they also run when the ball is attached to
    // null or to something other than a player.
    Arena_CoachesOnPlayEvent();
    Bhv_ClearMarkedPlayers();
    if (!player || !player->ai || player->type != kSimEntityPlayer)
        return;
    // The difference is the time already played in the period. With a length of 720 and a clock at
    // 716 it is 4, so the cooldown expires at once instead of half a second later.
    const bool periodStart = g_PeriodLength - g_GameClock < 5.0f;
    player->ai->crossoverCooldown = periodStart ? Now() : Now() + 0.5f;
}

void Bhv_CallForScreen(ControlRecord* control)
{
    SimPlayer* p = nullptr;
    for (SimPlayer* q = g_SimPlayerList; q && !p; q = q->nextPlayer)
        if (q->ent.control == control)
            p = q;
    // A null control would match the first player who has none, so the test on control itself is
    // needed as well as the one on p.
    if (!control || !p || !p->team)
        return;
    // The count covers the whole team, the caller included. One screen being set or held is enough
    // to refuse the call.
    int screening = 0;
    for (SimPlayer* q = p->team->firstPlayer; q; q = q->nextTeammate)
        if (Bhv_IsScreening(&q->ent) || Mvs_IsSettingScreen(&q->ent))
            ++screening;
    SimPlayer* best = nullptr;
    float bestDist = 0.0f;
    for (SimPlayer* q = p->team->firstPlayer; q; q = q->nextTeammate) {
        // The caller, players in a locked move, the receiver of a pass and anyone already
        // screening are passed over, so the call does not pull a man out of something he must
        // finish.
        if (q == p || MoveLocked(&q->ent) || (q->ent.ai && Bhv_IsReceivingPass(q->ent.ai)) || Bhv_IsScreening(&q->ent) ||
            Mvs_IsSettingScreen(&q->ent))
            continue;
        const float d = Dist(&q->ent, &p->ent);
        // The comparison is strict, so of two team-mates at equal distance the earlier in the list
        // is kept.
        if (!best || d < bestDist) {
            best = q;
            bestDist = d;
        }
    }
    if (!best || screening != 0)
        return;
    // The spot is the caller's position at the moment of the call, copied into a local array. The
    // fourth value is 152.4, five feet at 30.48 to the foot.
    const float spot[4] = {Sim_GetEntityPosition(&p->ent)[0], Sim_GetEntityPosition(&p->ent)[1], Sim_GetEntityPosition(&p->ent)[2], 152.4f};
    Bhv_StartSetScreen(&best->ent, p->slot, spot, 1);
}
