// The mode manager's side of the season score ticker: the current day's
// games of the schedule as the ticker reads them.
#include "Game/ai/Legacy/Mode.h"
#include "Game/arena/ScoreWire.h"
#include "Game/data/DataTypes.h"

namespace {

int Year(uint8_t stored) { return stored < 99 ? 2000 + stored : 1900 + stored; }

// The period score slot an overtime is kept in.
constexpr int kOvertimeSlot = 2;

// The date as one number: the year, the month, the day of the month.
int32_t DateKey(const ModeScheduleGame& e) { return Year(e.year) * 65536 + e.month * 256 + e.dayOfMonth; }

void ReadRecord(int slot, int32_t* record)
{
    record[0] = Mode_CountWins(slot);
    record[1] = Mode_CountLosses(slot);
    record[2] = Mode_CountTies(slot);
}

const ZkWChar* TeamName(int slot)
{
    const TeamRecord* team = Mode_GetTeam(slot);
    return team && team->selectName ? team->selectName.Get() : nullptr;
}

int CurrentGame() { return Mode_GetCurrentGame(); }
int DayGameCount() { return Mode_GetDayGameCount(Mode_GetCurrentDay()); }

int ReadGame(int game, ScoreWireDayGame* out)
{
    const int day = Mode_GetCurrentDay();
    const auto* e = reinterpret_cast<const ModeScheduleGame*>(Mode_GetScheduleGame(day, game));
    if (!e)
        return 0;
    out->played = e->state == kModeGamePlayed;
    out->date = DateKey(*e);
    out->startMinutes = e->hour * 60 + e->minute;
    out->overtimeScored =
        Mode_GetHomePeriodScore(day, game, kOvertimeSlot) > 0 || Mode_GetAwayPeriodScore(day, game, kOvertimeSlot) > 0;
    const int slots[2] = {e->homeSlot, e->awaySlot};
    out->score[0] = Mode_GetHomeScore(day, game);
    out->score[1] = Mode_GetAwayScore(day, game);
    for (int side = 0; side < 2; ++side) {
        ReadRecord(slots[side], out->record[side]);
        out->name[side] = TeamName(slots[side]);
    }
    const QuickResultStarLine* star = Mode_GetGameStarLine(game, 0);
    const PlayerRecord* p = star ? star->player.Get() : nullptr;
    out->hasStar = p != nullptr;
    if (p) {
        out->starPoints = star->points;
        out->starMade = star->fieldGoalsMade;
        out->starAttempted = star->fieldGoalsAttempted;
        out->starFirst = p->firstName ? p->firstName.Get() : nullptr;
        out->starLast = p->lastName ? p->lastName.Get() : nullptr;
    }
    return 1;
}

constexpr ScoreWireSeason kSeason = {CurrentGame, DayGameCount, ReadGame};

} // namespace

void Mode_RegisterScoreWire() { ScoreWire_SetSeason(&kSeason); }
