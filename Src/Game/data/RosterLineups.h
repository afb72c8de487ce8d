// Team rosters and lineups.
//
// A team's roster list is its depth chart: the first five start. This module
// keeps the list (add, remove, restore the default list), builds the team's
// eight five-man lineups from it, computes the team ratings normalised over
// the block teams, and holds the roster editor's per-team points budget.
#pragma once

#include <cstdint>

#include "Game/data/RosterData.h"

enum TeamLineup : int {
    kLineupStarter,
    kLineupThreePointer,
    kLineupBig,
    kLineupSmall,
    kLineupBench,
    kLineupDefense,
    kLineupFree1,
    kLineupFree2,
};

constexpr int kTeamEditPointsDefault = 50;
constexpr int kTeamEditPointsMax = 100;

// A team rating is low + (weighted average - minimum) / (maximum - minimum)
// x (high - low).
struct TeamRatingScale {
    float maximum;
    float minimum;
    float low;
    float high;
};

struct TeamRatingScales {
    TeamRatingScale offense;
    TeamRatingScale defense;
    TeamRatingScale rebound;
};

extern TeamRatingScales g_TeamRatingScales;

// Roster list.
PlayerRecord* Team_GetFirstPlayer(const TeamRecord* team);
PlayerRecord* Team_GetNextPlayer(const TeamRecord* team, const PlayerRecord* player);
int Team_CountAtPosition(const TeamRecord* team, int position);
PlayerRecord* Team_GetNthAtPosition(const TeamRecord* team, int n, int position);
int Team_GetActivePlayerCount(const TeamRecord* team);
int Team_GetPositionQuota(int position);
PlayerRecord* Team_FindPlayerById(const TeamRecord* team, int id);
void Team_AddPlayer(TeamRecord* team, PlayerRecord* player);
void Team_RemovePlayer(TeamRecord* team, const PlayerRecord* player);
int Team_RestoreRoster(TeamRecord* team);
void Team_RestoreRosterOnly(TeamRecord* team);
float Team_GetCategoryAverage(const TeamRecord* team, int category, float low, float high);

// Lineups.
int Team_BuildLineups(TeamRecord* team, int sortByRating);
int Team_IsPlayerInLineupSlot(const TeamRecord* team, const PlayerRecord* player, int slot);
void Team_RestoreLineups(TeamRecord* team);

// Team ratings.
float Team_GetOffenseRating(const TeamRecord* team);
float Team_GetDefenseRating(const TeamRecord* team);
float Team_GetReboundRating(const TeamRecord* team);
float Team_GetOffenseRatingAny(const TeamRecord* team);
float Team_GetDefenseRatingAny(const TeamRecord* team);
float Team_GetStrength(const TeamRecord* team);
float Team_GetStrengthAny(const TeamRecord* team);
void Team_ComputeRatingScales();

// Statistics and the roster editor's points (team indexes 0..339).
void Team_ClearStats(TeamRecord* team);
void Team_ResetEditPoints();
int Team_GetEditPoints(int teamIndex);
// Sets a team's points (0..100), as a save restores them.
void Team_SetEditPoints(int teamIndex, int points);
int Team_AddEditPoint(int teamIndex);
int Team_SpendEditPoint(int teamIndex);
