// The career's awards: every college player's season scored for the season
// awards (national awards, statistical leaders, conference and All-American
// teams, coach of the year), the player-of-the-game and tournament-MVP
// counts, and the departing players ranked for the draft list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"

constexpr int NUM_INDIVIDUAL_AWARDS = 3;
constexpr int NUM_TOP_IND_AWARDS = 8;
constexpr int NUM_CONFERENCE_IND_AWARDS = 2;
constexpr int NUM_CONFERENCE_TEAM_AWARDS = 3;
constexpr int NUM_ALL_AMERICAN_AWARDS = 2;
constexpr int NUM_COACH_AWARDS = 2;

constexpr int kAwardsPlayers = 3912;           // 326 teams x 12
constexpr int kAwardsTeams = 326;
constexpr int kAwardsScoreScale = 10000;       // the best of a column
constexpr int kAwardsLeaderMinutes = 51;
constexpr int kAwardsShooterGames = 21;
constexpr int kAwardsDraftClass = 5;
constexpr int16_t kAwardsIneligible = -1;      // 65535 as a key: sorts last

// A player's season scores (8 bytes).
struct AwardVotes {
    uint16_t overall;
    uint16_t offence;
    uint16_t defence;
    uint8_t position;
    uint8_t unused7;
};
static_assert(sizeof(AwardVotes) == 8);

// The national awards: 0 and 1 lean to offence and defence, 2 the overall.
enum AwardNational : int { kAwardNationalOffence, kAwardNationalDefence, kAwardNationalOverall };

// The statistical leaders.
enum AwardLeader : int {
    kAwardLeaderScorer,
    kAwardLeaderDefender,
    kAwardLeaderOffence,
    kAwardLeaderRebounder,
    kAwardLeaderShotBlocker,
    kAwardLeaderAssists,
    kAwardLeaderFreeThrows,
    kAwardLeaderThrees,
};

// The player's scores, or null without a vote table or outside 0..3911.
const AwardVotes* Awards_GetVotes(int player);

int Awards_PickNationalAward(int type);
int Awards_PickStatLeader(int type, int place);
int Awards_PickConferencePlayer(int type, int conference);
int Awards_PickConferenceTeamPlayer(int place, int conference, int position);
int Awards_PickAllAmerican(int place, int position);
int Awards_PickBestTeam(int scope, int conference);

// The counts of the game honours (0 outside the roster's player slots).
int Awards_GetPlayerOfGameCount(int player);
int Awards_GetTournamentMvpCount(int player);
void Awards_ClearGameHonours();

const char* Awards_GetNationalAwardName(int awardType);
const char* Awards_GetStatLeaderName(int awardType);
const char* Awards_GetConferencePlayerAwardName(int awardType);
const char* Awards_GetConferenceTeamAwardName(int awardType);
const char* Awards_GetAllAmericanName(int awardType);
const char* Awards_GetCoachAwardName(int awardType);
