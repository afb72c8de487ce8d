// Recruiting: the location data the high-school prospects come from, the
// prospect record and the generator that rolls a whole class, the two
// all-star teams built from the 144-prospect class (player slots 3912..4079,
// teams 326..339), and writing a committed prospect into a roster slot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/data/NameGen.h"

struct PlayerRecord;

constexpr int kRecruitStateCount = 51;
constexpr int kRecruitAllStates = 51;          // the pseudo-state of every state
constexpr int kRecruitSchoolCount = 326;
constexpr int kRecruitRatingCount = 25;
constexpr int kRecruitSkillCount = 16;
constexpr int kRecruitBiasCount = 6;
constexpr int kRecruitListCapacity = 152;     // the all-star class's lists
constexpr int kRecruitFirstProspectSlot = 3912;
constexpr int kRecruitAllStarWestTeam = 338;
constexpr int kRecruitAllStarEastTeam = 339;
constexpr int kRecruitNameBitmapRows = 1000;
constexpr int kRecruitNameBitmapRowBytes = 188;
constexpr uint16_t kRecruitNoState = 65535;

enum RecruitBias : int {
    kBiasCloseToHome,
    kBiasGoodCoach,
    kBiasReputableSchool,
    kBiasWinningProgram,
    kBiasPlayingTime,
    kBiasVisitsAndCalls,
};

// A state of the map; the layout of a name record.
struct StateRecord {
    uint16_t regionWeight;        // (region - 1) x 32 + weight
    uint16_t speechId;            // unused
    uint8_t origin;               // unused
    uint8_t unused5;
    ZkWChar name[17];             // at most 15 characters
};
static_assert(sizeof(StateRecord) == sizeof(NameEntry));

struct CityRecord {
    uint16_t state;               // kRecruitNoState for an unknown code
    uint16_t index;
    char name[20];
    int32_t population;
    float latitude;
    float longitude;
};
static_assert(sizeof(CityRecord) == 36);

struct StateCities {
    uint8_t count;
    uint16_t first;
    int32_t largestPopulation;
};

struct ProspectSchool {
    uint16_t interest;
    uint16_t school;
};

struct Prospect {
    uint32_t unused0;             // the stored record's fields start at byte 4
    int16_t index;
    uint16_t rank;
    uint16_t firstNameIndex;
    uint16_t lastNameIndex;
    uint8_t homeState;
    char homeStateCode[3];        // two letters and a zero
    uint8_t biases[kRecruitBiasCount];    // RecruitBias order, sum 100
    uint8_t always1;
    uint8_t positionSetIndex;
    uint8_t heightCode;           // inches - 48
    uint8_t weightCode;           // pounds - 100
    uint8_t rareFlag;
    uint8_t appearance;           // 0..9
    uint8_t positionBit;          // PG 1, SG 2, SF 4, PF 8, C 16
    uint8_t unused29;
    uint16_t position;            // 0 PG .. 4 C
    uint8_t ratings[kRecruitRatingCount];
    uint8_t unused57;
    uint16_t homeCity;
    uint8_t scouted;              // bit u: user u has scouted him
    uint8_t playerType;           // 0..5 within the position
    uint8_t cpuContacts;
    char firstName[16];
    char lastName[16];
    uint8_t unused95;
    int16_t skillLevels[kRecruitSkillCount];
    uint16_t overall;             // 0..10000
    int16_t pendingSchool;        // -1 none
    int16_t committedSchool;      // -1 uncommitted
    uint8_t caliber;              // 1..5 stars
    uint8_t contactMark;
    ProspectSchool schools[kRecruitSchoolCount];
    int32_t standings[4];
};
static_assert(sizeof(Prospect) == kRecruitProspectSize);
static_assert(offsetof(Prospect, index) == 4 && offsetof(Prospect, firstNameIndex) == 8 &&
              offsetof(Prospect, homeState) == 12 && offsetof(Prospect, biases) == 16 &&
              offsetof(Prospect, position) == 30 && offsetof(Prospect, ratings) == 32 &&
              offsetof(Prospect, homeCity) == 58 && offsetof(Prospect, scouted) == 60 &&
              offsetof(Prospect, playerType) == 61 && offsetof(Prospect, skillLevels) == 96 &&
              offsetof(Prospect, overall) == 128 && offsetof(Prospect, schools) == 136 &&
              offsetof(Prospect, standings) == 1440);

// The per-prospect ranking block: interests copied at ranking time, then the
// place of every school in the prospect's order.
struct ProspectRanking {
    uint16_t interest[kRecruitSchoolCount];
    uint16_t place[kRecruitSchoolCount];
};

struct RecruitClass {
    Prospect* prospects;
    Prospect** order;             // every prospect, sorted
    Prospect** display;           // null-terminated, built by the filters
    ProspectRanking* rankings;
    int32_t size;
    int32_t isAllStar;            // the arrays are the all-star buffers
    int32_t maxInterest;
    int32_t processing;
    uint8_t ratingMin[kRecruitRatingCount];
    uint8_t ratingMax[kRecruitRatingCount];
};

extern RecruitClass g_RecruitClass;
extern StateRecord* g_RecruitStates;
extern CityRecord* g_RecruitCities;
extern int32_t g_RecruitCityCount;
extern StateCities g_RecruitStateCities[kRecruitStateCount];
extern int32_t g_RecruitStateWeightTotal;
extern uint32_t g_RecruitNeighbourMasks[kRecruitStateCount + 1][2];

// Location data
void Recruit_LoadLocationData();
int Recruit_LoadStates(StateRecord* table, const char* path);
int Recruit_LoadCities(const char* path);
int32_t Recruit_LoadWholeFile(void** out, const char* path);
void Recruit_FreeLocationData();
const char* Recruit_GetStateCode(int state);
int Recruit_FindStateCode(const char* code);
const char* Recruit_GetStateDescription(int state);
const uint8_t* Recruit_GetNeighbours(int state);   // ended by 255
int Recruit_IsEastState(int state);
void Recruit_BuildNeighbourMasks();

// Random draws
int Recruit_RandomInt(int n);
int Recruit_RandomSteps(int threshold, int step, int maxSteps, int chance, int decay);

// The generator
void Recruit_AllocBuffers();
void Recruit_InitSeason();
int Recruit_GetClassSize();
void Recruit_GenerateProspects(int count, int keepAsAllStarClass, float quality);
void Recruit_PickHomeTown(Prospect* prospect, int region, const StateRecord* states);
void Recruit_RollBiases(Prospect* prospect);
void Recruit_RollBody(Prospect* prospect, int always1, int positionSet, int height, int weight);
void Recruit_RollSkillPoints(Prospect* prospect, float quality);
void Recruit_DistributeSkillLevels(Prospect* prospect, int points, int type);
void Recruit_RatingsFromSkills(const Prospect* prospect, uint8_t* ratings, float quality);
void Recruit_RescaleRatings(Prospect* prospect);
void Recruit_SortProspects(int mode);
int Recruit_CaliberOf(int overall);

// Players and the all-star teams
void Recruit_CopyRatingsToPlayer(const Prospect* prospect, PlayerRecord* player);
// A cleared player record with the prospect's ratings and position, for the
// rating functions.
void Recruit_FillRatingPlayer(const Prospect* prospect, PlayerRecord* player);
void Recruit_CopyAppearance(const Prospect* prospect, PlayerRecord* player);
void Recruit_MakePlayer(const Prospect* prospect, int playerSlot, int classByte, int heightInches,
                        int weightPounds, int position);
void Recruit_RestoreAllStarProspects();
void Recruit_RelinkAllStarTeams();
Prospect* Recruit_GetAllStarProspect(int index);
const char* Recruit_GetPositionAbbrev(int position);
// A name's narrow copy, cut to room - 1 characters and padded with zeros.
void Recruit_CopyNarrowName(char* out, int room, const ZkWChar* name);
int Recruit_IsEastProspect(const Prospect* prospect);
void Recruit_LoadHook();
void Recruit_PackagesLoaded();
void Recruit_PackagesUnloaded();

// The players who leave their teams at the year end.
void Recruit_YearEndDepartures();

// ---------------------------------------------------------------------------
// The recruiting weeks: every school's record, the interest model, the
// weekly contacts and the commitments.

constexpr int kRecruitWeekCount = 5;
constexpr int kRecruitContactLogSize = 221;
constexpr int kRecruitRosterEntries = 12;
constexpr int kRecruitUserCount = 4;
constexpr int kRecruitFirstWeekBudget = 100;
constexpr int kRecruitWeekBudget = 200;
constexpr int kRecruitOfferPoints = 15;        // a contact this large is a scholarship offer
constexpr int kRecruitPendingLimit = 20;       // pending prospects a user school takes in a week
constexpr int kRecruitSearchThreshold = 18500;
constexpr int kRecruitThresholdStep = 600;
constexpr int kRecruitPrestigeListSize = 100;

// The ways a school asks a prospect to commit.
enum RecruitCommitMode : int {
    kCommitNeedsOffer = 0,        // the school must have made an offer
    kCommitByUser = 1,            // the user accepted him
    kCommitNoOffer = 100,
    kCommitNeedsPosition = 300,   // a vacancy at his position is needed
};

enum RecruitStatusFlag : int {
    kRecruitStatusOpen = 1,
    kRecruitStatusSpent = 2,
    kRecruitStatusCommitted = 4,
    kRecruitStatusOurs = 8,
};

struct RosterSlotEntry {
    char firstName[20];
    char lastName[20];
    uint16_t playerId;
    uint16_t jersey;
    uint16_t position;
    uint16_t height;              // inches
    uint16_t weight;              // pounds
    uint16_t overall;             // 0..100
    uint8_t classYear;
    uint8_t vacancy;              // 1: free for a recruit
};
static_assert(sizeof(RosterSlotEntry) == 54);

struct RecruitUserData {
    float appeal;                 // -125..125
    uint16_t homeCity;
    uint16_t prestige;
    uint16_t budget;              // points left this week
    uint16_t contactCount;
    uint8_t cpuContactsThisWeek;
    uint8_t pendingThisWeek;
    RosterSlotEntry roster[kRecruitRosterEntries];
    // The contact log; -1 after the last entry.
    int16_t contactProspect[kRecruitContactLogSize];
    uint8_t contactPoints[kRecruitContactLogSize];
    int8_t contactWeek[kRecruitContactLogSize];
    uint8_t contactOffer[kRecruitContactLogSize];
};
static_assert(offsetof(RecruitUserData, roster) == 14 && offsetof(RecruitUserData, contactProspect) == 662 &&
              offsetof(RecruitUserData, contactPoints) == 1104 && offsetof(RecruitUserData, contactOffer) == 1546);
static_assert(sizeof(RecruitUserData) == 1768);

struct RecruitWeekState {
    int32_t week;                 // 0..5
    int32_t lowInterest;          // of the current pass
    int32_t highInterest;
    int32_t commitThreshold;
    int32_t selectedState;        // 51: all
    int32_t firstNameCount;
    int32_t lastNameCount;
    // Progress of the sliced steps.
    int32_t searchDone;
    int32_t stepDone;
    int32_t autoStartWeek;
    int32_t autoWeeksDone;
    int32_t autoRunning;
};

extern RecruitWeekState g_RecruitWeek;
extern const uint16_t kRecruitPrestigeList[kRecruitPrestigeListSize];

// Set-up and the school records
void Recruit_SetUpSchools();
void Recruit_FreeSchools();
RecruitUserData* Recruit_GetSchool(int team);
void Recruit_ComputeSchoolAppeal();
int Recruit_PrestigeBracket(int team);
int Recruit_LoadSchoolPlaces(const char* path);
const char* Recruit_GetSchoolCityName(int team);
const char* Recruit_GetSchoolStateCode(int team);

// The interest model
float Recruit_ProximityScore(float miles);
float Recruit_CityDistance(int cityA, int cityB);
float Recruit_StyleFit(int k, const uint8_t* coach, const Prospect* prospect);
float Recruit_CoachFit(const uint8_t* coach, const Prospect* prospect);
float Recruit_PlayingTimeScore(const Prospect* prospect, const uint8_t* coach, int team);
int Recruit_ContactScore(const Prospect* prospect, int team);
int Recruit_ComputeInterest(const Prospect* prospect, int team);
void Recruit_UpdateInterests(Prospect* prospect);
void Recruit_NormaliseInterests();
void Recruit_RankSchools(Prospect* prospect);
int Recruit_StandingOfPlace(int place);

// Contacts
int Recruit_AddContact(Prospect* prospect, int team, int points);
int Recruit_UserContact(Prospect* prospect, int points);
int Recruit_GetUserBudget();
int Recruit_GetWeekCount();
int Recruit_GetAvailableActions(const Prospect* prospect);
int Recruit_CpuContactSize(int budget);
int Recruit_CpuContactList(int team, int position, int count, Prospect** candidates);
void Recruit_CpuSchoolWeek(int team);

// The weeks and the commitments
int Recruit_SearchStep(int continuing);
int Recruit_WeekStep(int continuing);
int Recruit_AutoFinishStep(int continuing);
void Recruit_WeeklyDecision(Prospect* prospect, int week);
int Recruit_TryCommit(Prospect* prospect, int team, int mode);
int Recruit_IsUserSchool(int team);

// What the screens read
void Recruit_SetScouted(int user, Prospect* prospect);
int Recruit_IsScouted(int user, const Prospect* prospect);
int Recruit_GetStatusFlags(const Prospect* prospect);
int Recruit_AnyPendingCommitment();
int Recruit_SchoolPointsFor(const Prospect* prospect, int team);
int Recruit_SchoolPointsInWeek(int team, const Prospect* prospect, int week);
int Recruit_KnowledgeLevel(const Prospect* prospect, int team);
float Recruit_GetStanding(const Prospect* prospect, int user);
RosterSlotEntry* Recruit_GetUserRosterEntry(int slot);
int Recruit_GetCaliber(const Prospect* prospect);
int Recruit_GetProspectCount();
Prospect* Recruit_GetListedProspect(int index);
void Recruit_SetSelectedState(int state);
// The state the by-state order and the region filter look from (51: all).
int Recruit_GetSelectedState();

// Reports and lists
constexpr int kRecruitPlayerTypes = 30;       // position x 6 + type
constexpr int kCareerTextSize = 2048;

// The text the career screens show, shared by every report and coach text;
// each build clears it first.
extern char g_CareerText[kCareerTextSize];
// Adds to the end of the career text, cut at its size.
void Career_AppendText(const char* format, ...);

const char* Recruit_GetPlayerTypeName(int type);
const char* Recruit_GetCoachComment(int type, int topQuarter);
const char* Recruit_FormatScoutingReport(const Prospect* prospect);
// The report as the current user's school sees it knowing this much of him.
const char* Recruit_FormatReportForLevel(const Prospect* prospect, int known);
const char* Recruit_FormatScoutSummary(const Prospect* prospect);
// The filter groups of the recruit lists.
enum RecruitFilterGroup : uint32_t {
    kFilterGroupStatus = 1,
    kFilterGroupPosition = 2,
    kFilterGroupCaliber = 4,
    kFilterGroupState = 8,
    kFilterGroupStanding = 16,
};
int Recruit_FilterProspects(uint32_t groups, uint32_t bits, int maximum);
int Recruit_CompareByState(const Prospect* a, const Prospect* b);
const uint8_t* Recruit_GetNeighbourStates(int state);   // ended by 255
