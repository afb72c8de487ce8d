// The career's coaches: a 30-byte coach record and a 14-byte team tournament
// record per college team, the season goals, the coach year end, the job
// search and the coach screens' texts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/core/zkstring.h"

constexpr int kCoachTeamCount = 326;

// Byte offsets in the coach record and the team tournament record.
constexpr int kCoachStyleValues = 7;
constexpr int kCoachLevel = 11;               // 0 elite .. 3 weakest
constexpr int kCoachHonours = 24;             // u16: goal bits achieved
constexpr int kCoachConferenceResult = 12;
constexpr int kCoachNationalRound = 13;
constexpr int kCoachCareerWins = 26;
constexpr int kCoachCareerLosses = 28;
constexpr int kCoachTeamWins = 0;
constexpr int kCoachTeamLosses = 2;
constexpr int kCoachTeamConferenceWins = 4;
constexpr int kCoachTeamConferenceLosses = 6;
constexpr int kCoachTeamNationalWins = 8;
constexpr int kCoachTeamNationalLosses = 10;
constexpr int kCoachTeamConferenceTitles = 12;
constexpr int kCoachTeamNationalTitles = 13;

enum CoachJobStatus : uint8_t {
    kCoachJobNone = 0,
    kCoachJobFired = 1,
    kCoachJobLateral = 2,
    kCoachJobPromotion = 3,
};

enum CoachExpectation : int8_t {
    kCoachExpectLow = 0,
    kCoachExpectMedium = 1,
    kCoachExpectHigh = 2,
};

constexpr int kCoachLevels = 4;             // 0 the elite programs .. 3 the weakest
constexpr int kCoachGoalCount = 16;
constexpr int kCoachConferenceChampion = 100;
constexpr int kCoachOfferCount = 3;

struct CoachRecord {
    int8_t style[kCoachStyleValues];     // coaching-style values, about -50..50
    uint8_t seasonsCoached;
    uint8_t seasonsHere;                 // 0: new at the school
    uint8_t jobStatus;                   // CoachJobStatus
    int8_t expectation;                  // CoachExpectation
    uint8_t level;
    uint8_t conferenceTournamentResult;  // games won; 100 champion; 255 reset
    int8_t nationalRound;                // rounds won; -1 not in it; 6 champion
    uint8_t lastWins;                    // last regular season
    uint8_t lastLosses;
    int8_t previousExpectation;
    uint8_t unused17;
    int16_t firstNameIndex;              // -1 none
    int16_t lastNameIndex;
    uint16_t goal;                       // 1 << g of goal g
    uint16_t honours;                    // goal bits achieved in the season
    uint16_t careerWins;
    uint16_t careerLosses;
};
static_assert(sizeof(CoachRecord) == kCoachRecordSize);
static_assert(offsetof(CoachRecord, conferenceTournamentResult) == kCoachConferenceResult);
static_assert(offsetof(CoachRecord, nationalRound) == kCoachNationalRound);
static_assert(offsetof(CoachRecord, firstNameIndex) == 18 && offsetof(CoachRecord, goal) == 22);
static_assert(offsetof(CoachRecord, careerWins) == kCoachCareerWins);
static_assert(offsetof(CoachRecord, careerLosses) == kCoachCareerLosses);

// The coach record of a team 0..325 as a record; null for any other.
CoachRecord* Coach_GetCoach(int team);

// A new career (or force): fresh RPI data, coaches and team records.
void Coach_ResetCareer(int force);
// Loads the coaches when none are loaded yet, or again when forced.
void Coach_EnsureLoaded(int force);
// Reads "coaches.dta" into fresh coach records with new names; a missing or
// damaged file leaves the records as they were.
void Coach_LoadCoaches();
int Coach_ComputeLevel(int team);
void Coach_ClearTeamRecords();
void Coach_AddConferenceTournamentTitle(int team);
void Coach_AddNationalTitle(int team);

// Byte access to a coach record (field index 0..29; the style values read
// signed). Outside: 0, and nothing is written.
int Coach_GetValue(int team, int field);
void Coach_SetValue(int team, int field, int value);

// The speech id of the coach's name entry, -1 without one.
int Coach_GetFirstNameSpeechId(int team);
int Coach_GetLastNameSpeechId(int team);
// The first table entry equal to the text, -1 when none.
int Coach_FindFirstNameIndex(const ZkWChar* text);
int Coach_FindLastNameIndex(const ZkWChar* text);
void Coach_SetFirstName(int team, const ZkWChar* text);
void Coach_SetLastName(int team, const ZkWChar* text);

// The goal texts ("" outside 0..15).
const char* Coach_GetGoalText(int goal);
// 1 when the season's honours meet the record's goal.
int Coach_IsGoalAchieved(const CoachRecord* coach);
void Coach_ChooseGoal(int team);
// The coach's side of the season's year end.
void Coach_YearEnd(int team);
float Coach_JobScore(int team);
// Up to three schools that offer the coach a job (unused entries -1), or null
// when there are none.
const int* Coach_FindJobOffers(int team);
void Coach_MoveUserCoach(int from, int to);

// What the team wears on a game day.
enum CoachGameDayCode : int {
    kGameDayInjuredJersey = 3,   // a long-injured player's number on every player
    kGameDayTeamName = 4,        // the team's name on every player
    kGameDaySideLook = 5,        // the side's own look
    kGameDayNothing = 10,
};
int Coach_GameDayCode(int team);

// The coach screens' texts; each call refills the one text buffer.
const char* Coach_FormatStatusText(int team);
const char* Coach_FormatHiringText(int team);
const char* Coach_FormatGoalsReport(int team);
