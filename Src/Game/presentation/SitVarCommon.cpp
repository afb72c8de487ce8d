// The situation variables' shared reading of possessions and box scores.
#include "Game/presentation/SitVarCommon.h"

#include <cmath>

#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

namespace sitvar {

// Reads the event log, the box scores and the team slots on behalf of the situation variables. A
// cue event leads to its possession and play, from which come the offence, the defence, the period
// and the scores at the start; a player or side leads to a statistics block. Missing data travels
// as null or -1, and the counter readers turn a null block into 0, so callers can chain them
// without testing each step. Block 0 holds the whole game, and blocks 1 to 3 hold periods, with
// period 3 and later ones sharing block 3.
int32_t PreviousPossession(const GameEvent* cue)
{
    // Possession 0 has no predecessor, so it gives -1 just as a missing possession does.
    const int32_t id = Possession(cue);
    return id > 0 ? id - 1 : -1;
}

const PossessionPlay* PreviousPlay(const GameEvent* cue) { return EvtLog_GetPossession(PreviousPossession(cue)); }

const GameEvent* NewestInPrevious(const GameEvent* cue, int32_t type)
{
    return EvtLog_FindLastOfType(PreviousPossession(cue), type);
}

PlayerGameRecord* GameBlock(const PlayerRecord* player) { return player ? Rst_GetGameRecord(player) : nullptr; }

const GameStatBlock* Stats(const PlayerRecord* player)
{
    const PlayerGameRecord* r = GameBlock(player);
    return r ? &r->Stats.Stats : nullptr;
}

// A null team also gets the home record.
const TeamGameRecord* RecordOf(const SimTeam* team)
{
    return team == &g_AwayTeam ? g_AwayTeam.gameRecord : g_HomeTeam.gameRecord;
}

const TeamGameRecord* RecordOfSide(int away) { return away ? g_AwayTeam.gameRecord : g_HomeTeam.gameRecord; }

// In period 5 this gives block 3, as it does in periods 3 and 4.
int32_t CurrentBlock() { return BlockOf(g_SimPeriod); }

uint32_t FieldGoalsMade(const GameStatBlock* s, int block)
{
    return s ? U(s->Shooting[block].TwoPointMade) + U(s->Shooting[block].ThreePointMade) : 0u;
}

uint32_t FieldGoalsAttempted(const GameStatBlock* s, int block)
{
    return s ? U(s->Shooting[block].TwoPointAttempted) + U(s->Shooting[block].ThreePointAttempted) : 0u;
}

uint32_t Rebounds(const GameStatBlock* s, int block)
{
    return s ? U(s->Rebounds[block].OffensiveRebounds) + U(s->Rebounds[block].DefensiveRebounds) : 0u;
}

int32_t Points(const GameStatBlock* s, int block) { return s ? Rec_GetPoints(s, block) : 0; }

float OffensivePerformance(const GameStatBlock* s)
{
    if (!s)
        return 0.0f;
    // 20 points, 4 assists and 2 offensive rebounds give 20 + 1.5 x 6 = 29.
    return float(double(Points(s, 0)) + 1.5 * (double(U(s->Other[0].Assists)) + double(U(s->Rebounds[0].OffensiveRebounds))));
}

float DefensivePerformance(const GameStatBlock* s)
{
    if (!s)
        return 0.0f;
    // 6 defensive rebounds, 1 block and 2 steals give 9 + 9 = 18.
    return float(1.5 * double(U(s->Rebounds[0].DefensiveRebounds)) +
                 3.0 * (double(U(s->Other[0].Blocks)) + double(U(s->Other[0].Steals))));
}

float PerformancePoints(const GameStatBlock* s) { return OffensivePerformance(s) + DefensivePerformance(s); }

int32_t RecordPoints(const TeamGameRecord* r, int block)
{
    if (!r)
        return 0;
    const GameStatShooting& s = r->Totals.Stats.Shooting[block];
    // With shot values of 2 and 3, 10 free throws, 20 two-pointers and 5 three-pointers make 10 +
    // 40 + 15 = 65.
    return s.FreeThrowsMade + REF_GetTwoPointShotValue() * s.TwoPointMade +
           REF_GetThreePointShotValue() * s.ThreePointMade;
}

bool HomeHasBall(const PossessionPlay* play)
{
    // A play without a team is reported and counts as the away team's ball.
    if (play && !play->teamWithPossession)
        Game_DebugPrintf("Logic Error: pPlay->teamWithPossession==NULL\n");
    return play && play->teamWithPossession.Get() == &g_HomeTeam;
}

SimTeam* Offence(const GameEvent* cue)
{
    const PossessionPlay* play = Play(cue);
    return play ? play->teamWithPossession.Get() : nullptr;
}

SimTeam* Defence(const GameEvent* cue)
{
    const SimTeam* o = Offence(cue);
    return o ? o->opponent : nullptr;
}

float TimeBehind(const GameEvent* cue, bool home)
{
    const PossessionPlay* play = Play(cue);
    if (!play)
        return kNoValueFloat;
    // The scores are those at the possession's start, so a basket made during it does not change
    // the answer; a tie counts as not trailing.
    const int32_t mine = home ? play->homeScoreAtStart : play->awayScoreAtStart;
    const int32_t theirs = home ? play->awayScoreAtStart : play->homeScoreAtStart;
    if (mine >= theirs)
        return 0.0f;
    return cue->time - (home ? play->homeBehindSince : play->awayBehindSince);
}

TeamRecord* HomeSlot() { return Game_GetHomeTeam(); }
TeamRecord* AwaySlot() { return Game_GetAwayTeam(); }

TeamRecord* SlotOfPlayer(const PlayerRecord* player)
{
    if (!player)
        return nullptr;
    return player->side ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

TeamRecord* SlotOfTeam(const SimTeam* team)
{
    if (!team)
        return nullptr;
    // The slot is found through the side of the team's first player, so a team without players has
    // no slot.
    const PlayerRecord* first = team->firstPlayerOf ? team->firstPlayerOf() : nullptr;
    if (!first)
        return nullptr;
    return SlotOfPlayer(first);
}

// A null slot answers false, and callers that pick a side from it then take the home team.
bool SlotIsAway(const TeamRecord* slot) { return slot && slot == Game_GetAwayTeam(); }

PlayerRecord* FirstOfSlot(bool away) { return away ? Game_GetAwayFirstPlayer() : Game_GetHomeFirstPlayer(); }

PlayerRecord* NextOfSlot(bool away, const PlayerRecord* player)
{
    return away ? Game_GetAwayNextPlayer(player) : Game_GetHomeNextPlayer(player);
}

int32_t PeriodFigureOf(const GameEvent* cue, const PlayerRecord* player, PeriodFigure figure, bool average)
{
    const PossessionPlay* play = Play(cue);
    // Without a play the period is kNoValue, which passes the test below: the average then divides
    // by that huge number, and the other branch reads block 3.
    const int32_t period = play ? play->period : kNoValue;
    if (period < 1 || !player)
        return kNoValue;
    const GameStatBlock* s = Stats(player);
    if (!s)
        return 0;
    // Whole-number division: 17 points by period 3 give 5.
    if (average)
        return int32_t(figure(s, 0) / uint32_t(period));
    return int32_t(figure(s, BlockOf(period)));
}

double FeetToBasket(const float* position, int32_t direction)
{
    const double dx = position[0];
    // The sign of direction picks the end of the court, and position[1] is left out of the
    // distance. From x 0, z 972.54 and direction 1, dz is 300, about 9.84 feet.
    const double dz = double(float(direction) * kBasketZ) - double(position[2]);
    return double(float(std::sqrt(float(dx * dx + dz * dz)))) * kFeetPerCm;
}

} // namespace sitvar
