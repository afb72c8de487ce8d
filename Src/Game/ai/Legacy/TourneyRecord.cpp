// A career game that a user played, recorded when it has ended: coach
// records and tournament progress, the tournament entries, the teams' season
// records, the players' season and tournament lines, the record book, the
// player of the game and the tournament MVP.
#include <algorithm>

#include "Game/ai/Legacy/Awards.h"
#include "Game/ai/Legacy/CareerBytes.h"
#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/Records.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/GameServices.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

namespace {

// The team tournament record's first word counts the games.
constexpr int kCoachTeamGames = kCoachTeamWins;

// The counters of a side's or a player's whole game.
struct GameCounts {
    int ftm, fta, twoMade, twoAttempted, threeMade, threeAttempted, fastBreak;
    int offensive, defensive, steals, blocks, fouls, assists, turnovers;
};

// A missing stat block gives zero in every counter, so its side or player is recorded with an
// empty game instead of needing a case of its own in the callers.
GameCounts CountsOf(const GameStatBlock* stats)
{
    GameCounts c = {};
    if (!stats)
        return c;
    const GameStatShooting& s = stats->Shooting[0];
    const GameStatOther& o = stats->Other[0];
    // The values are placed by position, so their order must follow the fields of GameCounts.
    // Index 0 of the shooting, rebound and other tables is the entry read as the whole game.
    c = {s.FreeThrowsMade, s.FreeThrowsAttempted, s.TwoPointMade, s.TwoPointAttempted, s.ThreePointMade,
         s.ThreePointAttempted, s.FastBreakPoints, stats->Rebounds[0].OffensiveRebounds,
         stats->Rebounds[0].DefensiveRebounds, o.Steals, o.Blocks, o.Fouls, o.Assists, o.Turnovers};
    return c;
}

int SideScore(const GameCounts& c)
{
    return c.ftm + c.twoMade * REF_GetTwoPointShotValue() + c.threeMade * REF_GetThreePointShotValue();
}

// Empty roster places are skipped. A roster team and its copy in the game use the same player ids,
// so the team passed in decides which copy of the player comes back.
PlayerRecord* FindPlayer(const TeamRecord* team, int id)
{
    if (!team)
        return nullptr;
    for (const Ptr32<PlayerRecord>& p : team->roster)
        if (p && p->id == id)
            return p.Get();
    return nullptr;
}

const TeamRecord* GameTeamOf(const PlayerRecord* player)
{
    // The match is by pointer and not just by id: another object with the same id, such as the
    // roster's copy of the player, gives null.
    for (const TeamRecord* team : {Game_GetHomeTeam(), Game_GetAwayTeam()})
        if (team && FindPlayer(team, player->id) == player)
            return team;
    return nullptr;
}

// The roster index of the team a game team was copied from, -1 when none.
int RosterIndexOf(const TeamRecord* gameTeam)
{
    const TeamRecord* team = gameTeam ? Roster_FindTeamById(gameTeam->id) : nullptr;
    return team ? Roster_GetTeamIndex(team) : -1;
}

// Counters are 16 bits wide and wrap: 65535 plus 1 is stored as 0.
void Add(uint16_t& counter, int amount) { counter = uint16_t(counter + amount); }

void AddCoach(int team, int at, int amount)
{
    if (uint8_t* r = Coach_GetRecord(team))
        Career_AddU16(r, at, amount);
}

void AddTeamRecord(int team, int at, int amount)
{
    if (uint8_t* r = Coach_GetTeamRecord(team))
        Career_AddU16(r, at, amount);
}

// Winner and loser are looked up separately, so a side without an entry does not keep the other
// side's result from being counted.
void AddEntryResult(int winner, int loser)
{
    if (TourneyTeamEntry* w = Tourney_FindTeamEntry(winner))
        ++w->wins;
    if (TourneyTeamEntry* l = Tourney_FindTeamEntry(loser))
        ++l->losses;
}

// Moves the winner's coach on and books the game in both teams' tournament records. g_TourneyRound
// must still be the round of the game just played, since it decides whether a conference win is
// the title.
void RecordTournamentProgress(int winner, int loser)
{
    uint8_t* coach = Coach_GetRecord(winner);
    if (g_TourneyIsNational) {
        // Each national win raises the byte by one: the win that takes it from 5 to 6 reaches
        // kTourneyChampionRound and adds the title in the same step.
        if (coach && ++coach[kCoachNationalRound] >= kTourneyChampionRound)
            Coach_AddNationalTitle(winner);
        AddTeamRecord(winner, kCoachTeamNationalWins, 1);
        AddTeamRecord(loser, kCoachTeamNationalLosses, 1);
        return;
    }
    if (g_TourneyRound == kTourneyFinalRound) {
        // The value 100 replaces the count of earlier wins instead of adding to it, and
        // Tourney_RecordPostGameAwards recognises the conference champion by exactly this value.
        if (coach)
            coach[kCoachConferenceResult] = kTourneyConferenceChampion;
        Coach_AddConferenceTournamentTitle(winner);
    } else if (coach) {
        ++coach[kCoachConferenceResult];
    }
    AddTeamRecord(winner, kCoachTeamConferenceWins, 1);
    AddTeamRecord(loser, kCoachTeamConferenceLosses, 1);
}

// The shooting, rebound and steal counters stand in the same order from the
// field goals made on in a player's line and in a team's line.
static_assert(PlayerStatLine::kSteals - PlayerStatLine::kFieldGoalsMade == 8);
static_assert(TeamStatLine::kSteals - TeamStatLine::kFieldGoalsMade == 8);
void AddShootingCounts(uint16_t* fieldGoalsMade, const GameCounts& c)
{
    // The game keeps twos apart from threes, while these lines count both as field goals: 20 twos
    // and 5 threes made add 25 to the first counter and 5 to the third.
    uint16_t* f = fieldGoalsMade;
    Add(f[0], c.twoMade + c.threeMade);
    Add(f[1], c.twoAttempted + c.threeAttempted);
    Add(f[2], c.threeMade);
    Add(f[3], c.threeAttempted);
    Add(f[4], c.ftm);
    Add(f[5], c.fta);
    Add(f[6], c.offensive);
    Add(f[7], c.defensive);
    Add(f[8], c.steals);
}

// own and other are the scores seen from this team, so the caller swaps them for the second side.
// Fouls come from the record's team fouls and not from c, hence the separate argument.
void RecordSeasonLine(TeamRecord* team, const GameCounts& c, int own, int other, int teamFouls)
{
    uint16_t* t = team->seasonStats.counters;
    Add(t[other < own ? TeamStatLine::kWins : TeamStatLine::kLosses], 1);
    Add(t[TeamStatLine::kPointsScored], own);
    Add(t[TeamStatLine::kPointsAllowed], other);
    Add(t[TeamStatLine::kFastBreakPoints], c.fastBreak);
    AddShootingCounts(&t[TeamStatLine::kFieldGoalsMade], c);
    Add(t[TeamStatLine::kTurnovers], c.turnovers);
    Add(t[TeamStatLine::kBlocks], c.blocks);
    Add(t[TeamStatLine::kAssists], c.assists);
    Add(t[TeamStatLine::kFouls], teamFouls);
}

// A tournament line's award score, its counters read as signed words.
int LineAwardScore(const uint16_t* line)
{
    const auto v = [line](int counter) { return int(int16_t(line[counter])); };
    // The line stores offensive and defensive rebounds apart, but the score takes their sum, just
    // as Tourney_RecordPlayerGame passes it for a single game.
    return Career_AwardScore(v(kTourneyLineAssists), v(kTourneyLinePoints), v(kTourneyLineBlocks),
                             v(kTourneyLineSteals),
                             v(kTourneyLineReboundsOffensive) + v(kTourneyLineReboundsDefensive));
}

// The first slot with the strictly highest score, -1 when every score is 0.
int BestSlot(const int* scores)
{
    int best = -1, bestScore = 0;
    for (int i = 0; i < kTourneyEntryPlayers; ++i)
        if (scores[i] > bestScore) {
            bestScore = scores[i];
            best = i;
        }
    return best;
}

} // namespace

// Reads the stats of the player's copy in the game and writes to his roster copy. The game line is
// replaced, while the tournament and season lines are added to, so a second call for the same game
// would count it twice there.
int Tourney_RecordPlayerGame(PlayerRecord* rosterPlayer, const PlayerRecord* gamePlayer, int slot,
                             GameRecordLine* lines)
{
    // slot indexes both lines and the entry's players, so it is checked before anything is
    // written.
    if (!rosterPlayer || !gamePlayer || slot < 0 || slot >= kTourneyEntryPlayers || !lines)
        return 0;
    const PlayerGameStats* stats = Sim_GetPlayerGameStats(gamePlayer);
    const GameCounts c = CountsOf(stats ? &stats->Stats : nullptr);
    const int points = c.ftm * REF_GetFreeThrowValue() + c.twoMade * REF_GetTwoPointShotValue() +
                       c.threeMade * REF_GetThreePointShotValue();
    const int rebounds = c.offensive + c.defensive;
    GameRecordLine& line = lines[slot];
    line = {};
    line.points = uint16_t(points);
    line.threesMade = uint16_t(c.threeMade);
    line.rebounds = uint16_t(rebounds);
    line.assists = uint16_t(c.assists);
    line.steals = uint16_t(c.steals);
    line.blocks = uint16_t(c.blocks);
    const int seconds = stats ? int(stats->PlayingTime.time) : 0;
    // Minutes are rounded to the nearest: 89 seconds give 1 and 90 give 2. A player with 20
    // seconds gets 0 minutes but still a game played, because that is taken from the seconds.
    const int minutes = (seconds + 30) / 60;
    const int played = seconds > 0 ? 1 : 0;

    // The team comes from the player id, which is the team index times kTourneyEntryPlayers plus
    // the slot. With twelve players a team, id 27 means team 2, slot 3.
    if (g_TourneyBracket)
        if (TourneyTeamEntry* entry = Tourney_FindTeamEntry(rosterPlayer->id / kTourneyEntryPlayers)) {
            // This order is the order of the counters in a tournament line, which LineAwardScore
            // later reads by index; moving a value here would book it under another counter.
            const int add[kTourneyLineCounters] = {
                played,    minutes,        c.twoMade + c.threeMade, c.twoAttempted + c.threeAttempted,
                c.threeMade, c.threeAttempted, c.ftm, c.fta, c.offensive, c.defensive, c.steals, c.blocks,
                c.assists, c.turnovers,    points,                  c.fouls,
            };
            for (int k = 0; k < kTourneyLineCounters; ++k)
                Add(entry->players[slot][k], add[k]);
        }

    uint16_t* s = rosterPlayer->seasonStats.counters;
    Add(s[PlayerStatLine::kGamesPlayed], played);
    // The lineup is that of the team in the game, since the test is made with the game's copy of
    // the player. The loop stops at the first match, so a start is counted once.
    const TeamRecord* side = GameTeamOf(gamePlayer);
    for (int lineupSlot = 0; side && lineupSlot < 5; ++lineupSlot)
        if (Team_IsPlayerInLineupSlot(side, gamePlayer, lineupSlot)) {
            Add(s[PlayerStatLine::kGamesStarted], 1);
            break;
        }
    Add(s[PlayerStatLine::kMinutes], minutes);
    AddShootingCounts(&s[PlayerStatLine::kFieldGoalsMade], c);
    Add(s[PlayerStatLine::kBlocks], c.blocks);
    Add(s[PlayerStatLine::kFouls], c.fouls);
    Add(s[PlayerStatLine::kAssists], c.assists);
    Add(s[PlayerStatLine::kTurnovers], c.turnovers);
    Add(s[PlayerStatLine::kPoints], points);
    return Career_AwardScore(c.assists, points, c.blocks, c.steals, rebounds);
}

// Needs the tournament progress and the players' lines recorded first: the champion test reads the
// coach byte, and the MVP is chosen from the entry's accumulated lines, this game included.
void Tourney_RecordPostGameAwards(const uint16_t* scores, int team)
{
    if (!scores)
        return;
    int game[kTourneyEntryPlayers];
    for (int i = 0; i < kTourneyEntryPlayers; ++i)
        game[i] = scores[i];
    // Nobody is the player of a game in which nobody scored a point.
    const int best = BestSlot(game);
    if (best >= 0)
        Awards_RecordPlayerOfGame(team * kTourneyEntryPlayers + best);

    if (!g_TourneyBracket)
        return;
    const uint8_t* coach = Coach_GetRecord(team);
    if (!coach)
        return;
    const bool champion = g_TourneyIsNational ? coach[kCoachNationalRound] >= kTourneyChampionRound
                                              : coach[kCoachConferenceResult] == kTourneyConferenceChampion;
    const TourneyTeamEntry* entry = Tourney_FindTeamEntry(team);
    // A win in an earlier round stops here, so the MVP is chosen when the title is won and not
    // after each tournament game.
    if (!champion || !entry)
        return;
    int totals[kTourneyEntryPlayers];
    for (int i = 0; i < kTourneyEntryPlayers; ++i)
        totals[i] = int(uint16_t(LineAwardScore(entry->players[i])));
    // These are totals over the tournament, so the MVP need not be the player of the final.
    const int mvp = BestSlot(totals);
    if (mvp >= 0)
        Awards_RecordTournamentMvp(team * kTourneyEntryPlayers + mvp);
}

// Scores and roster indices come first, then coach records and tournament progress, then each
// side's season, player and record lines. Most of this adds to running counters, so it must run
// once per game.
void Tourney_RecordPlayedGame()
{
    g_SeasonStarted = 1;
    TeamRecord* teams[2] = {Game_GetHomeTeam(), Game_GetAwayTeam()};
    const TeamGameRecord* records[2] = {g_HomeTeam.gameRecord, g_AwayTeam.gameRecord};
    GameCounts counts[2];
    int scores[2], index[2];
    for (int side = 0; side < 2; ++side) {
        counts[side] = CountsOf(records[side] ? &records[side]->Totals.Stats : nullptr);
        scores[side] = SideScore(counts[side]);
        // The teams in the game are copies. Results belong to the roster's teams, found again by
        // id, and the same index leads to the coach records and tournament entries.
        index[side] = RosterIndexOf(teams[side]);
    }
    // A tie goes to the away team.
    const int winnerSide = scores[1] < scores[0] ? 0 : 1;
    const int winner = index[winnerSide];
    const int loser = index[1 - winnerSide];

    AddTeamRecord(winner, kCoachTeamGames, 1);
    AddTeamRecord(loser, kCoachTeamGames, 1);
    AddCoach(winner, kCoachCareerWins, 1);
    AddCoach(loser, kCoachCareerLosses, 1);

    // Must come before the loop below, where the awards check whether this very win has made the
    // winner champion.
    if (g_TourneyBracket && g_TourneyNoRecord == 0) {
        AddEntryResult(winner, loser);
        RecordTournamentProgress(winner, loser);
    }

    for (int side = 0; side < 2; ++side) {
        TeamRecord* rosterTeam = Roster_GetTeam(index[side]);
        if (!rosterTeam || !teams[side])
            continue;
        const int teamFouls = records[side] ? records[side]->TeamFouls[0] : 0;
        RecordSeasonLine(rosterTeam, counts[side], scores[side], scores[1 - side], teamFouls);
        GameRecordLine lines[kTourneyEntryPlayers] = {};
        uint16_t awardScores[kTourneyEntryPlayers];
        for (int i = 0; i < kTourneyEntryPlayers; ++i) {
            // One id finds both the roster player and his copy in the game. If either is missing,
            // the player scores 0 and his line stays empty.
            const int id = index[side] * kTourneyEntryPlayers + i;
            const int score = Tourney_RecordPlayerGame(FindPlayer(rosterTeam, id), FindPlayer(teams[side], id), i,
                                                       lines);
            awardScores[i] = uint16_t(score);
        }
        // Follows the player loop because it needs the finished lines of the whole team.
        Records_RecordGame(lines, index[side]);
        if (index[side] == winner)
            Tourney_RecordPostGameAwards(awardScores, winner);
    }
}
