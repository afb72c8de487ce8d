// The evaluators of the situation variables and the cue roles they share
// with the director's speech and emotion roles, the overlay descriptions and
// the statistics items. Every function here only reads the event log, the
// possessions and the box score, at the moment it is asked.
#pragma once

#include <cstdint>

struct GameEvent;
struct PlayerRecord;
struct SimEntity;
struct SimTeam;
struct TeamRecord;

// One evaluator per variable, SitVar_ and the variable's name.
#define SITVAR_INT(n) int32_t SitVar_##n(const GameEvent* cue);
#define SITVAR_INT_NOARG(n) int32_t SitVar_##n();
#define SITVAR_FLOAT(n) float SitVar_##n(const GameEvent* cue);
#define SITVAR_FLOAT_NOARG(n) float SitVar_##n();
#include "Game/presentation/SitVarList.h"
#undef SITVAR_INT
#undef SITVAR_INT_NOARG
#undef SITVAR_FLOAT
#undef SITVAR_FLOAT_NOARG

// ---------------------------------------------------------------------------
// Cue roles: the player or team slot that fills a role in the cue's
// possession (the newest event of the role's type there), or null.

PlayerRecord* SitVar_GetShooter(const GameEvent* cue);
PlayerRecord* SitVar_GetSubOutPlayer(const GameEvent* cue);
PlayerRecord* SitVar_GetSubInPlayer(const GameEvent* cue);
PlayerRecord* SitVar_GetFouler(const GameEvent* cue);
PlayerRecord* SitVar_GetFouledPlayer(const GameEvent* cue);
PlayerRecord* SitVar_GetInjuredPlayer(const GameEvent* cue);
PlayerRecord* SitVar_GetDefensiveRebounder(const GameEvent* cue);
// The newer of the offensive and the defensive rebounder (equal times: the
// defensive one).
PlayerRecord* SitVar_GetRebounder(const GameEvent* cue);
PlayerRecord* SitVar_GetFreeThrowShooter(const GameEvent* cue);
PlayerRecord* SitVar_GetBlocker(const GameEvent* cue);
PlayerRecord* SitVar_GetStealer(const GameEvent* cue);
PlayerRecord* SitVar_GetPasser(const GameEvent* cue);
PlayerRecord* SitVar_GetCatcher(const GameEvent* cue);
PlayerRecord* SitVar_GetCatcherDefender(const GameEvent* cue);
PlayerRecord* SitVar_GetInbounder(const GameEvent* cue);
PlayerRecord* SitVar_GetAssister(const GameEvent* cue);
PlayerRecord* SitVar_GetBallAsker(const GameEvent* cue);
PlayerRecord* SitVar_GetSwitchingDefender(const GameEvent* cue);
// The n-th newest substitution (0 the newest, up to 4): its incoming player
// when `incoming` is non-zero, else its outgoing one.
PlayerRecord* SitVar_GetSubstitutionPlayer(const GameEvent* cue, int n, int incoming);
// The n-th of the team's five top scorers; a null team merges both lists.
PlayerRecord* SitVar_GetTopScorer(const GameEvent* cue, const TeamRecord* team, int n);
PlayerRecord* SitVar_GetTopRebounder(const GameEvent* cue, const TeamRecord* team, int n);
PlayerRecord* SitVar_GetBestHomePlayer();
PlayerRecord* SitVar_GetBestAwayPlayer();

TeamRecord* SitVar_GetOffenseTeamSlot(const GameEvent* cue);
TeamRecord* SitVar_GetDefenseTeamSlot(const GameEvent* cue);
TeamRecord* SitVar_GetFoulingTeamSlot(const GameEvent* cue);
TeamRecord* SitVar_GetSubstitutingTeamSlot(const GameEvent* cue);
TeamRecord* SitVar_GetFreeThrowTeamSlot(const GameEvent* cue);
TeamRecord* SitVar_GetScoringTeamSlot(const GameEvent* cue);
TeamRecord* SitVar_GetReboundingTeamSlot(const GameEvent* cue);
TeamRecord* SitVar_GetLeadingTeamSlot(const GameEvent* cue);
TeamRecord* SitVar_GetHomeTeamSlot();
TeamRecord* SitVar_GetAwayTeamSlot();
TeamRecord* SitVar_GetTimeoutTeamSlot(const GameEvent* cue);

// ---------------------------------------------------------------------------
// Shared judgements

// The opponent on court within 4 feet of the entity whose bearing lies
// closest to its facing (the later of equal angles), or null.
SimEntity* SitVar_FindFacedOpponent(const SimEntity* entity);
// What the cue's shot meant for the game (0-9) with its result event.
int32_t SitVar_ShotGameSituation(const GameEvent* cue, const GameEvent* result);
// Shooter against the shot's defender (0-6); the low-post flag weighs weight.
int32_t SitVar_ShotMismatch(const GameEvent* cue, int lowPost);
// A player's game rating from his box score; -1 without a game block.
int32_t Game_GetPlayerGameRating(const PlayerRecord* player);
// The player of the game of both teams.
PlayerRecord* Game_GetPlayerOfTheGame();
// The team's player with the best game rating (the first on a tie), null
// when none has a game record.
PlayerRecord* Potg_GetBestHomePlayer();
PlayerRecord* Potg_GetBestAwayPlayer();
int32_t SitVar_HomeMarginInPeriod(int32_t period);
int32_t SitVar_HomeLeadOutsidePeriod(int32_t period);
int32_t SitVar_LeaderMarginInPeriod(int32_t period);
int32_t SitVar_OvertimeTurnoversAboveHalves(const SimTeam* team);

struct DirectorEvent;
// The attacked direction (+1 or -1) of the event's possession, 1 without one.
int32_t SitVar_GetAttackDirection(const DirectorEvent* event);
