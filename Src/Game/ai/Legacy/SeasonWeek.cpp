// The season moved forward without playing its games: a queue of unplayed
// games simulated a few a frame, each result written into the schedule, the
// records and the players' season lines, the weekly processing as the
// season reaches later weeks, and the year end.
#include <algorithm>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/Records.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/SeasonSim.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/ScreenServices.h"

int32_t g_SeasonWeek = 0;
uint16_t g_SeasonYear = 0;
SeasonGame** g_SeasonQueue = nullptr;

namespace {

struct SeasonQueueState {
    int queued;
    int simulated;
    int batch;
    SeasonGame* target;
    int latestWeek;
};

// A batch of 1 keeps the step moving even before SetBatchSize has run.
SeasonQueueState s_queue = {0, 0, 1, nullptr, 0};
SeasonGameHook s_gameHook = nullptr;

// Leaves the target and the batch size alone; the callers that need another target set it
// afterwards.
void EmptyQueue()
{
    s_queue.queued = 0;
    s_queue.simulated = 0;
    s_queue.latestWeek = Season_GetCurrentWeek();
}

// Does nothing without the array Season_BeginSimulation allocates, and drops games past its
// capacity.
void Enqueue(SeasonGame* game)
{
    if (g_SeasonQueue && s_queue.queued < kSeasonQueueCapacity)
        g_SeasonQueue[s_queue.queued++] = game;
}

// About a hundredth of the queue goes in each step: 350 games give 3 a step, fewer than 200 give
// 1, and long queues stop at kSeasonMaxBatch.
void SetBatchSize() { s_queue.batch = std::clamp(s_queue.queued / 100, 1, kSeasonMaxBatch); }

// Calls fn for every game of every team's list, in team and list order.
template <typename Fn> void ForEachGame(Fn fn)
{
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        TeamSchedule* s = Season_GetTeamSchedule(t);
        // A missing schedule ends the whole walk, not just this team's part of it.
        if (!s)
            return;
        const int count = std::min<int>(s->gameCount, kSeasonMaxGames);
        for (int i = 0; i < count; ++i)
            fn(&s->games[i]);
    }
}

void AddCounter(TeamRecord* team, int counter)
{
    if (team)
        team->seasonStats.counters[counter] = uint16_t(team->seasonStats.counters[counter] + 1);
}

} // namespace

// ---------------------------------------------------------------------------
// The queue

void Season_BeginSimulation()
{
    const int period = g_GameSettings.OptHalfLength;
    // Half the period rounded up, held to 1 through 5 minutes: a period of 3 gives 2, a period of
    // 20 gives 10 and so 5.
    const int overtime = std::clamp((period + 1) / 2, 1, 5);
    // A foul-out setting of 0 still reaches the simulator as a limit of 5.
    const int fouls = g_GameSettings.RuleFoulOut == 0 ? 5 : g_GameSettings.RuleFoulOut;
    SeasonSim_Configure(&g_SeasonGameWork, period, overtime, fouls);
    // The tournament calls this before every game it plays, so an array that is already there is
    // kept. Season_EndSimulation frees it.
    if (!g_SeasonQueue)
        g_SeasonQueue = static_cast<SeasonGame**>(
            ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), sizeof(SeasonGame*) * kSeasonQueueCapacity));
    s_queue.target = nullptr;
}

void Season_EndSimulation()
{
    if (g_SeasonQueue)
        ZkHeap_Free(g_SeasonQueue);
    // With the pointer and the counts cleared, a later Season_StepSimulation reports 100 instead
    // of reading the freed array.
    g_SeasonQueue = nullptr;
    s_queue.queued = 0;
    s_queue.simulated = 0;
}

// Queues the unplayed games that compare before the target; a null target queues every unplayed
// game. Season_BeginSimulation has to come first, or there is no array to fill.
void Season_StartSimulateToGame(SeasonGame* target)
{
    EmptyQueue();
    s_queue.target = target;
    ForEachGame([target](SeasonGame* g) {
        if (!Season_IsGamePlayed(g) && (!target || Season_CompareGameDates(g, target) < 0))
            Enqueue(g);
    });
    SetBatchSize();
}

void Season_StartSimulateRest() { Season_StartSimulateToGame(nullptr); }

void Season_StartSimulateWeek(int week)
{
    EmptyQueue();
    ForEachGame([week](SeasonGame* g) {
        if (g->week == week && !Season_IsGamePlayed(g))
            Enqueue(g);
    });
    SetBatchSize();
}

// Returns null when no unplayed game is marked, and the whole rest of the season is then queued.
SeasonGame* Season_QueueToNextMarkedGame()
{
    SeasonGame* next = nullptr;
    int nextKey = kSeasonMarkedKeyLimit;
    ForEachGame([&](SeasonGame* g) {
        if (!(g->flags & kSeasonGamePlayMark) || Season_IsGamePlayed(g))
            return;
        // The date as a count of hours: week 2, day 3, hour 19 gives (14 + 3) * 24 + 19 = 427. On
        // equal keys the game met first stays.
        const int key = (g->week * 7 + g->day) * 24 + g->hour;
        if (key < nextKey) {
            nextKey = key;
            next = g;
        }
    });
    Season_StartSimulateToGame(next);
    return next;
}

int Season_GetQueuedCount() { return s_queue.queued; }
int Season_GetSimulatedCount() { return s_queue.simulated; }
int Season_GetBatchSize() { return s_queue.batch; }
SeasonGame* Season_GetTargetGame() { return s_queue.target; }
int Season_GetLatestWeek() { return s_queue.latestWeek; }

// Plays one batch and returns the percentage done. The call that plays the last game returns 100
// with the counts still standing; the next call empties the queue and returns 100 again.
int Season_StepSimulation()
{
    if (s_queue.queued == 0 || s_queue.simulated >= s_queue.queued) {
        EmptyQueue();
        return 100;
    }
    const int end = std::min(s_queue.simulated + s_queue.batch, s_queue.queued);
    // Games were queued team by team, so the first step sorts them before any is played. Later
    // steps must not, as they resume by index.
    if (s_queue.simulated == 0)
        std::stable_sort(g_SeasonQueue, g_SeasonQueue + s_queue.queued,
                         [](SeasonGame* a, SeasonGame* b) { return Season_CompareGameRefs(&a, &b) < 0; });
    int latest = -1;
    for (int i = s_queue.simulated; i < end; ++i) {
        Season_SimulateGame(g_SeasonQueue[i]);
        latest = std::max<int>(latest, g_SeasonQueue[i]->week);
    }
    s_queue.latestWeek = latest;
    const int progress = int(double(end) * 100.0 / double(s_queue.queued));
    s_queue.simulated = end;
    // Stopping before a game of a later week leaves the season in the week
    // before it, unless the week moves on here.
    if (progress >= 100 && s_queue.target && s_queue.target->week > s_queue.latestWeek)
        ++s_queue.latestWeek;
    // The week moves forward here, never back, even if a batch holds games of earlier weeks.
    if (Season_GetCurrentWeek() < s_queue.latestWeek)
        Season_SetCurrentWeek(s_queue.latestWeek, 1);
    return progress;
}

// ---------------------------------------------------------------------------
// One game

void Season_SetGameHook(SeasonGameHook hook) { s_gameHook = hook; }

void Season_SimulateGame(SeasonGame* game)
{
    // A played game is left alone, so queuing it twice can't count its result twice.
    if (!game || Season_IsGamePlayed(game))
        return;
    const int home = Season_GetGameHomeTeam(game);
    const int away = Season_GetGameAwayTeam(game);
    Season_PrepareSimSide(0, home);
    Season_PrepareSimSide(1, away);
    Season_SimulateToWins(&g_SeasonGameWork, home, away, 3);
    Season_CheckSimInjury(home, 0);
    Season_CheckSimInjury(away, 1);

    // The box lies in the shared work block, so the result and both stat lines must be taken from
    // it before another game is simulated.
    const int homePoints = g_SeasonGameWork.box[0].points;
    const int awayPoints = g_SeasonGameWork.box[1].points;
    game->homeScore = uint8_t(homePoints);
    game->awayScore = uint8_t(awayPoints);
    const bool homeWon = homePoints > awayPoints;
    AddCounter(Roster_GetTeam(homeWon ? home : away), TeamStatLine::kWins);
    AddCounter(Roster_GetTeam(homeWon ? away : home), TeamStatLine::kLosses);

    // Season_QueueToNextMarkedGame searches by this mark.
    game->flags &= uint8_t(~kSeasonGamePlayMark);
    Season_RecordSimSideStats(0, home, homeWon ? 1 : 0);
    Season_RecordSimSideStats(1, away, homeWon ? 0 : 1);
    if (g_SeasonSimOvertime)
        game->flags |= kSeasonGameMark;
    // The mirror entry receives the scores; its flags are not touched here.
    if (SeasonGame* mirror = Season_GetMirrorGame(game)) {
        mirror->homeScore = game->homeScore;
        mirror->awayScore = game->awayScore;
    }
    // The hook runs once the scores, records and season lines are written.
    if (s_gameHook)
        s_gameHook(game);
    g_SeasonStarted = 1;
}

// ---------------------------------------------------------------------------
// The season's end, its weeks and years

int Season_IsRegularSeasonOver()
{
    // This query also acts: the first call that finds every game played runs a last weekly update,
    // and the flag keeps later calls from repeating it.
    if (g_SeasonRegularOver)
        return 1;
    // Without a season block the walk could visit no game and leave "all" true.
    if (!Season_GetBlock())
        return 0;
    bool all = true;
    ForEachGame([&all](SeasonGame* g) {
        if (!Season_IsGamePlayed(g))
            all = false;
    });
    if (!all)
        return 0;
    Season_RunWeeklyUpdate();
    g_SeasonRegularOver = 1;
    return 1;
}

void Season_RunWeeklyUpdate()
{
    const int users = std::clamp(FrontEnd_GetUserCount(), 0, kFrontEndUserCount);
    for (int u = 0; u < users; ++u)
        FrontEnd_SetUserActionsLeft(u, kSeasonWeeklyActions);
    FrontEnd_SetSpecialGamePlayed(0);
    Rpi_Compute(1);
    for (int slot = 0; slot < kSeasonTeamCount * kSimPlaces; ++slot) {
        PlayerRecord* p = Save_GetSlotPlayer(slot);
        // A type without a duration still passes, so that the code below clears it.
        if (!p || (p->injuryType == 0 && p->injuryDuration == 0))
            continue;
        // Two duration units are a week.
        p->injuryDuration = uint8_t(std::max(0, int(p->injuryDuration) - 2));
        // A duration of 5 goes to 3, 1 and 0 over three updates. The lineups are rebuilt at the
        // last, for the slot's team: slot 25 belongs to team 25 / 12 = 2.
        if (p->injuryDuration == 0) {
            p->injuryType = 0;
            if (TeamRecord* team = Roster_GetTeam(slot / kSimPlaces))
                Team_BuildLineups(team, 1);
        }
    }
}

void Season_EndYear()
{
    for (int t = 0; t < kSeasonTeamCount; ++t)
        Coach_YearEnd(t);
    StatLine_AddSeasonToCareer();
    Recruit_YearEndDepartures();
    // The steps above run under the old year number, Rpi_EndYear under the new one.
    ++g_SeasonYear;
    Rpi_EndYear();
}

int Season_GetYear() { return g_SeasonYear; }
// Holds the number of seasons completed, 0 in a new career, cut to 16 bits.
void Season_SetYear(int seasons) { g_SeasonYear = uint16_t(seasons); }

void Season_StartNewCareer()
{
    g_SeasonYear = 0;
    Rpi_ResetAll();
    Injury_ClearAll();
    Records_Reset();
}

int Season_HasStarted() { return g_SeasonStarted; }
