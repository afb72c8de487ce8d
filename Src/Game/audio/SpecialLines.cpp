// The special-line tables of the commentary, the announcer and the chatter,
// and their handlers: each looks at the newest logged game events through
// the director's situation evaluators and the box score.
#include "Game/audio/SpecialLines.h"

#include "Game/audio/SpeechSituation.h"
#include "Game/core/GameServices.h"
#include "Game/data/DataTypes.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace {

// Turns a speech line number into the variant to speak. A find function looks the line up in one
// of three tables, and the row's handler computes a number from the event log, the box score or
// the situation evaluators reached through Sit(). The handlers keep no state of their own, so an
// answer holds for the moment of the call and may change with the next logged event. Margin lines
// do not use the tables: SpecialLine_MarginClass picks one of four rules and answers 1, 2 or 3.
const SpeechSituationTable& Sit() { return Speech_GetSituation(); }

const GameEvent* Newest() { return EvtLog_GetNewestEvent(); }

// Null covers both a missing event and an event without an actor, so callers can pass a log search
// straight in and test only the result.
const PlayerGameStats* StatsOf(const GameEvent* e)
{
    if (!e || !e->actor)
        return nullptr;
    return Sim_GetPlayerGameStats(e->actor.Get());
}

// Threes are counted apart from twos: 4 free throws, 5 twos and 2 threes give 4 + 10 + 6 = 20.
int Points(const GameStatShooting& s) { return s.FreeThrowsMade + 2 * s.TwoPointMade + 3 * s.ThreePointMade; }

// Held to 1..3 for use as an array index: period 0 reads block 1, and every period from 3 up
// shares block 3.
int CurrentBlock() { return g_SimPeriod < 1 ? 1 : g_SimPeriod > 3 ? 3 : g_SimPeriod; }

// Only 0 means the home side; any other answer counts as away, so callers have just two branches.
bool HomeHasBall(const GameEvent* cue) { return Sit().currentOffenseHomeAway(cue) == 0; }

// A handler that finds no event or no actor answers 1.
int SpecialLine_ShotDistance(int, int, int) { return Sit().shotDistance(Newest()); }

int SpecialLine_ShooterPoints(int, int, int)
{
    // Searches for the made shot itself, because an event logged after it could name another
    // actor.
    const PlayerGameStats* s = StatsOf(EvtLog_FindLastOfTypeInCurrent(kEvtMadeShot));
    return s ? Points(s->Stats.Shooting[0]) : 1;
}

int SpecialLine_ShooterPeriodPoints(int, int, int)
{
    const PlayerGameStats* s = StatsOf(EvtLog_FindLastOfTypeInCurrent(kEvtMadeShot));
    // Differs from SpecialLine_ShooterPoints only in the block: in period 2 it reads Shooting[2]
    // in place of Shooting[0].
    return s ? Points(s->Stats.Shooting[CurrentBlock()]) : 1;
}

int SpecialLine_ShooterThrees(int, int, int)
{
    const PlayerGameStats* s = StatsOf(EvtLog_FindLastOfTypeInCurrent(kEvtMadeShot));
    return s ? s->Stats.Shooting[0].ThreePointMade : 1;
}

int SpecialLine_OffenseRun(int, int, int)
{
    // One event serves both the choice of side and the reading, so the run belongs to the team
    // found to have the ball at that event.
    const GameEvent* e = Newest();
    return HomeHasBall(e) ? Sit().homeRun(e) : Sit().awayRun(e);
}

int SpecialLine_AssisterAssists(int, int, int)
{
    const PlayerGameStats* s = StatsOf(EvtLog_FindLastOfTypeInCurrent(kEvtAssist));
    return s ? s->Stats.Other[0].Assists : 1;
}

int SpecialLine_OffenseLead(int, int, int)
{
    const GameEvent* e = Newest();
    return HomeHasBall(e) ? Sit().homeLead(e) : Sit().awayLead(e);
}

int SpecialLine_OffenseDeficit(int, int, int)
{
    const GameEvent* e = Newest();
    return HomeHasBall(e) ? Sit().homeDeficit(e) : Sit().awayDeficit(e);
}

int SpecialLine_OffenseMargin(int line, int row, int category)
{
    const int lead = SpecialLine_OffenseLead(line, row, category);
    // A lead of -7 and one of 7 both give 7, so the line tells the size of the gap and not whose
    // it is.
    return lead < 0 ? -lead : lead;
}

int SpecialLine_HomeTeamId(int, int, int)
{
    const TeamRecord* home = Game_GetHomeTeam();
    return home ? home->id : 1;
}

int SpecialLine_GameInSeries(int, int, int) { return Sit().gameInSeries(); }

int SpecialLine_ReboundTotal(int, int, int)
{
    const GameEvent* off = EvtLog_FindLastOfTypeInCurrent(kEvtOffenseRebound);
    const GameEvent* def = EvtLog_FindLastOfTypeInCurrent(kEvtDefenseRebound);
    // The rebound with the larger time is taken, the offensive one on a tie. With neither kind
    // logged e is null, which StatsOf passes on as null and the return turns into 1.
    const GameEvent* e = !off ? def : !def ? off : (def->time > off->time ? def : off);
    const PlayerGameStats* s = StatsOf(e);
    // The kind of rebound found only decides whose total is read: 3 offensive and 5 defensive give
    // 8.
    return s ? s->Stats.Rebounds[0].OffensiveRebounds + s->Stats.Rebounds[0].DefensiveRebounds : 1;
}

int SpecialLine_One(int, int, int) { return 1; }

int SpecialLine_BlockerBlocks(int, int, int)
{
    const PlayerGameStats* s = StatsOf(EvtLog_FindLastOfTypeInCurrent(kEvtBlock));
    return s ? s->Stats.Other[0].Blocks : 1;
}

int SpecialLine_StealerSteals(int, int, int)
{
    const PlayerGameStats* s = StatsOf(EvtLog_FindLastOfTypeInCurrent(kEvtSteal));
    return s ? s->Stats.Other[0].Steals : 1;
}

const TeamGameRecord* OffenseRecord()
{
    const SimTeam& team = HomeHasBall(Newest()) ? g_HomeTeam : g_AwayTeam;
    return team.gameRecord;
}

int SpecialLine_OffenseTurnovers(int, int, int)
{
    const TeamGameRecord* r = OffenseRecord();
    // The fallback is 0 here, where the player handlers answer 1.
    return r ? r->Totals.Stats.Other[0].Turnovers : 0;
}

int SpecialLine_GameClock(int, int, int) { return int(g_GameClock); }

int SpecialLine_LongestRun(int, int, int)
{
    const GameEvent* e = Newest();
    const int home = Sit().homeRun(e), away = Sit().awayRun(e);
    // Ten times the longer run of the two teams: runs of 6 and 8 give 80.
    return 10 * (home > away ? home : away);
}

const GameEvent* CueFoul() { return EvtLog_FindLastOfType(Sit().getCuePossession(), kEvtFoul); }

// The fouling player's personal fouls, or -1 without a foul or a fouler.
int FoulerFoulCount()
{
    const PlayerGameStats* s = StatsOf(CueFoul());
    return s ? s->Stats.Other[0].Fouls : -1;
}

int SpecialLine_FoulerFouls(int, int, int)
{
    const int f = FoulerFoulCount();
    // Only the -1 for a missing fouler becomes 1; a real count passes unchanged, even 0.
    return f < 0 ? 1 : f;
}

int SpecialLine_AssisterId(int, int, int) { return Sit().assisterPlayerID(Newest()); }
int SpecialLine_ShooterId(int, int, int) { return Sit().shooterPlayerID(Newest()); }
int SpecialLine_RebounderId(int, int, int) { return Sit().rebounderPlayerID(Newest()); }
int SpecialLine_StealerId(int, int, int) { return Sit().stealerPlayerID(Newest()); }

int SpecialLine_OffenseTeamId(int, int, int)
{
    const TeamRecord* t = Sit().getOffenseTeamSlot(Newest());
    return t ? t->id : 1;
}

int SpecialLine_FreeThrowsAwarded(int, int, int)
{
    const int n = Sit().numberOfFTAwarded(Newest());
    // Keeps the variant within 1..3: an award of 2 stays 2, while 0 and 4 both become 1.
    return n >= 1 && n <= 3 ? n : 1;
}

int OneAfterSubstitutionLookUp(int, int, int)
{
    (void)EvtLog_FindLastOfTypeInCurrent(kEvtSinglePlayerSubstitution);
    return 1;
}

int OneAfterTimeoutLookUp(int, int, int)
{
    (void)EvtLog_FindLastOfTypeInCurrent(kEvtTimeout);
    return 1;
}

// Personal fouls held to 0..5, so that they fit the tens digit the two handlers below pack them
// into. A sixth foul counts as 5, and a missing fouler as 0.
int CappedFouls()
{
    const int f = FoulerFoulCount();
    return f < 0 ? 0 : f > 5 ? 5 : f;
}

int SpecialLine_FoulCount(int, int, int)
{
    const GameEvent* foul = CueFoul();
    if (!foul || !foul->actor)
        return 1;
    const int f = CappedFouls();
    const TeamGameRecord& team = foul->actor->side == 0 ? g_HomeTeamGameRecord : g_AwayTeamGameRecord;
    const int t = team.TeamFouls[CurrentBlock()];
    // The variant packs personal fouls f and team fouls t as 10 * f + t. With t at 0 that would
    // equal the code for ten or more team fouls, so this case gets 60 + f instead. For f = 2, t =
    // 0 gives 62, t = 4 gives 24 and t = 12 gives 20. As f is at most 5, packed values end at 59
    // and never reach the 60..65 range.
    if (t == 0)
        return 60 + f;
    return t < 10 ? 10 * f + t : 10 * f;
}

int SpecialLine_FoulsAndFreeThrows(int, int, int)
{
    const int n = Sit().numberOfFTAwarded(Newest());
    if (n < 1 || n > 3)
        return 1;
    // Three personal fouls and two free throws give 32; without a fouler only the free throws
    // remain, giving 1..3.
    return 10 * CappedFouls() + n;
}

// Which team a margin line is about, by its line.
int MarginOfFoulingTeam()
{
    const GameEvent* e = Newest();
    const int lead = Sit().homeLead(e);
    // The margin starts as the home lead and changes sign when the fouling team is 1: a home lead
    // of 8 becomes -8. Any other answer keeps the home view.
    return Sit().foulingTeam(e) == 1 ? -lead : lead;
}

// Both thresholds are inclusive: 6 gives 1, 5 and -5 give 2, and -6 gives 3.
int ClassOf(int margin) { return margin >= 6 ? 1 : margin <= -6 ? 3 : 2; }

int DefenceClass()
{
    const GameEvent* e = Newest();
    if (Sit().defenseLead(e) >= 6)
        return 1;
    // For whole numbers, more than 5 is the same limit as the 6 above, so both sides are judged
    // alike.
    return Sit().offenseLead(e) > 5 ? 3 : 2;
}

// Mirrors DefenceClass with the two leads swapped, so an offence ahead by 8 gives 1 here.
int OffenceClass()
{
    const GameEvent* e = Newest();
    if (Sit().offenseLead(e) >= 6)
        return 1;
    return Sit().defenseLead(e) > 5 ? 3 : 2;
}

// Judges the team of the cue event's actor, not the side with the ball. Without a cue, an actor or
// either game state it answers 2, the class that claims no clear lead.
int CueActorClass()
{
    const GameEvent* cue = Sit().getCueEvent();
    if (!cue || !cue->actor)
        return 2;
    const SimTeam& team = cue->actor->side == 0 ? g_HomeTeam : g_AwayTeam;
    const SimTeam& other = cue->actor->side == 0 ? g_AwayTeam : g_HomeTeam;
    if (!team.gameState || !other.gameState)
        return 2;
    return ClassOf(team.gameState->Score - other.gameState->Score);
}

// Rows need no order, since Find walks them one by one, and several lines may share a handler. A
// line without a row yields null.
const SpecialLine kCommentaryTable[] = {
    {9, SpecialLine_ShotDistance}, {10, SpecialLine_ShotDistance},
    {141, SpecialLine_ShooterPoints}, {151, SpecialLine_ShooterPoints}, {244, SpecialLine_ShooterPoints},
    {163, SpecialLine_OffenseRun},
    {187, SpecialLine_AssisterAssists}, {153, SpecialLine_AssisterAssists},
    {147, SpecialLine_ShooterThrees},
    {173, SpecialLine_OffenseLead}, {174, SpecialLine_OffenseLead}, {617, SpecialLine_OffenseLead},
    {175, SpecialLine_OffenseDeficit}, {176, SpecialLine_OffenseDeficit}, {615, SpecialLine_OffenseDeficit},
    {598, SpecialLine_HomeTeamId}, {599, SpecialLine_HomeTeamId},
    {601, SpecialLine_GameInSeries}, {602, SpecialLine_GameInSeries}, {603, SpecialLine_GameInSeries},
    {604, SpecialLine_GameInSeries},
    {605, SpecialLine_GameInSeries}, {606, SpecialLine_GameInSeries}, {607, SpecialLine_GameInSeries},
    {156, SpecialLine_ReboundTotal}, {158, SpecialLine_ReboundTotal},
    {180, SpecialLine_One},
    {184, SpecialLine_BlockerBlocks}, {186, SpecialLine_BlockerBlocks},
    {520, SpecialLine_StealerSteals}, {521, SpecialLine_StealerSteals},
    {522, SpecialLine_OffenseTurnovers},
    {592, SpecialLine_GameClock},
    {596, SpecialLine_LongestRun},
    {619, SpecialLine_OffenseMargin},
    {243, SpecialLine_ShooterPeriodPoints},
    {247, SpecialLine_FoulerFouls}, {248, SpecialLine_FoulerFouls}, {249, SpecialLine_FoulerFouls},
    {55248, SpecialLine_FoulerFouls},
    {1638, SpecialLine_AssisterId},
    {1641, SpecialLine_ShooterId}, {1644, SpecialLine_ShooterId}, {1653, SpecialLine_ShooterId},
    {1647, SpecialLine_RebounderId},
    {1650, SpecialLine_StealerId},
    {26000, SpecialLine_OffenseTeamId}, {26008, SpecialLine_OffenseTeamId},
};

const SpecialLine kAnnouncerTable[] = {
    {3030, SpecialLine_FreeThrowsAwarded},
    {3047, SpecialLine_FoulerFouls},
    {3054, OneAfterSubstitutionLookUp},
    {3058, OneAfterTimeoutLookUp},
    {3065, SpecialLine_FoulCount}, {3066, SpecialLine_FoulCount},
    {3067, SpecialLine_FoulsAndFreeThrows},
};

const SpecialLine kChatterTable[] = {
    {42, SpecialLine_OffenseLead},
};

template <int N>
const SpecialLine* Find(const SpecialLine (&table)[N], int line)
{
    // Comparing in 64 bits keeps a negative line from matching: as unsigned 32-bit values, -1
    // would equal a row of 4294967295.
    for (const SpecialLine& row : table)
        if (int64_t(row.line) == line)
            return &row;
    return nullptr;
}

} // namespace

const SpecialLine* Commentary_FindSpecialLine(int line) { return Find(kCommentaryTable, line); }
const SpecialLine* PaAnnouncer_FindSpecialLine(int line) { return Find(kAnnouncerTable, line); }
const SpecialLine* Chatter_FindSpecialLine(int line) { return Find(kChatterTable, line); }

int SpecialLine_MarginClass(int line)
{
    switch (line) {
    case 27057: case 27060: case 27063: case 27105: case 27108:
        return ClassOf(MarginOfFoulingTeam());
    case 27039: case 27054: case 27078: case 27083: case 27111:
        return DefenceClass();
    case 27066: case 27069:
        return CueActorClass();
    // The range of margin lines is not checked here, so any number not listed above gets the
    // offence's rule.
    default:
        return OffenceClass();
    }
}
