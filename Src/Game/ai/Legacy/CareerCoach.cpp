/*
 * Keeps a coach record and a block of tournament counters for each team and carries them through a
 * career. Coach_LoadCoaches fills the records, Coach_ChooseGoal sets a season's goal, and
 * Coach_YearEnd judges it, moves the school's expectation and decides the job status. For a user's
 * coach, Coach_FindJobOffers and Coach_MoveUserCoach then act on that status. The report functions
 * write into one shared text buffer, so a later text replaces an earlier one. Coach_GameDayCode
 * separately picks the look of a team for a game.
 */
#include "Game/ai/Legacy/CareerCoach.h"

#include <algorithm>
#include <cmath>

#include "Game/ai/Legacy/Career.h"
#include "Game/ai/Legacy/CareerBytes.h"
#include "Game/data/DataFile.h"
#include "Game/ai/Legacy/GameCareer.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterData.h"
#include "Game/screens/ScreenServices.h"

namespace {

// "coaches.dta": one row of twenty little-endian f32 per team, the first
// seven the coaching-style values.
constexpr char kCoachFileName[] = "coaches.dta";
constexpr uint32_t kCoachFileRow = 80;
// The exact size is demanded of the file, 326 x 80 = 26080 bytes, so that a row can be read for
// any valid team without further checks.
constexpr uint32_t kCoachFileSize = kCoachTeamCount * kCoachFileRow;
// The file's value that gives each style value.
constexpr int kStyleFromFileValue[kCoachStyleValues] = {0, 4, 1, 3, 2, 5, 6};

// Teams of these two conferences have no conference tournament: they are not given it as a goal,
// cannot earn its honour and get no line for it in the goals report.
constexpr int kNoTournamentA = 13;
constexpr int kNoTournamentB = 14;
constexpr uint8_t kResetResult = 255;
constexpr int kChampionRound = 6;
constexpr int kSeasonGameMode = 2;
constexpr int kLegacyGameMode = 3;
constexpr int kTournamentGameMode = 11;
constexpr int kLongInjury = 150;
constexpr int kRunCounted = 6;
constexpr int kRunShown = 3;
constexpr int kLookRankBelow = 30;
constexpr int kNameTries = 4096;      // a table smaller than the teams would draw for ever
constexpr int kNameBytes = kNamesMaxLength + 1;

// Bit numbers in the honours mask. Bits 3, 4 and 5 have no name here; Coach_YearEnd sets them for
// winning 60, 70 and 80 percent. The order matters, since Coach_IsGoalAchieved also compares masks
// as numbers.
enum HonourBit : int {
    kHonourMoreWins = 0,
    kHonourWinningSeason = 1,
    kHonourHalf = 2,
    kHonourWinConference = 6,
    kHonourWinConferenceTournament = 7,
    kHonourTournament = 8,
    kHonourTop25 = 9,
    kHonourSweet16 = 10,
    kHonourTop10 = 11,
    kHonourTop5 = 12,
    kHonourFinal4 = 13,
    kHonourFinal = 14,
    kHonourChampion = 15,
};

// Masks of the goals to draw from, by coach level and then by expectation from low to high. The
// value 9 has bits 0 and 3: win more games than last year, or win 60 percent.
const uint16_t kGoalChoices[kCoachLevels][3] = {
    {265, 2512, 61664},
    {9, 328, 976},
    {5, 9, 464},
    {4, 9, 17},
};

struct JobScoreRow {
    float a, b, c;
};
// Weights of standing, expectation and last season's win fraction in Coach_JobScore. Each row adds
// up to 1, and the last season weighs more at the higher level numbers.
const JobScoreRow kJobScoreRows[kCoachLevels] = {
    {0.4f, 0.5f, 0.1f}, {0.4f, 0.4f, 0.2f}, {0.3f, 0.4f, 0.3f}, {0.3f, 0.3f, 0.4f}};

const char* const kGoalTexts[kCoachGoalCount] = {
    "Win more games than last year.",
    "Have a winning season.",
    "Win at least half of your games",
    "Win 60% of your games.",
    "Win 70% of your games.",
    "Win 80% of your games.",
    "Win the conference.",
    "Win the conference tournament.",
    "Be ranked in the top 25.",
    "Be ranked in the top 10.",
    "Be ranked in the top 5.",
    "Go to the ICBL tournament.",
    "Reach the sweet 16.",
    "Reach the final 4.",
    "Reach the national championship.",
    "Win national championship.",
};

const char* const kFirstJobTexts[4] = {
    "Welcome to %s!  You've been hired to turn around the program and take it to the next level.  Your coaching legacy begins here!",
    "The program at %s is in need of help, and you've been brought on board to set it right.  The fans and alumni are counting on you! ",
    "You've been hired by %s to build their team into a perennial powerhouse!  Here begins your coaching legacy!     ",
    "%s is tired of losing!  They need a coach who will revive their dead end program and bring prestige to the school.  Your legacy as coach begins here!  ",
};
const char* const kSuccessTexts[4] = {
    "Welcome to %s!  Your reputation precedes you, so it's expected you will lead the team to many winning seasons.  The fans and alumni are counting on it!  ",
    "%s welcomes you to their program!  Given your past success, there are high expectations that you will bring continued prestige to their school.  Now is the time to step up and make it happen!",
    "%s has hired your for one simple reason - to win.  Impressed with your coaching skills, they want you to take their program to the next level.  Now is your chance to do the same with your career!",
    "Your coaching skills are about to be put to the test.  %s is expecting you to build on their momentum and turn the team into one of the elite!    ",
};
const char* const kAfterFiredTexts[4] = {
    "Welcome to %s.  Their program is in shambles, and they believe you're the one who can turn it around.  Now is your chance to redeem yourself as coach!           ",
    "Despite your record, %s believes you are a good match for their program.  They are looking for a winner who will bring respectability to their school.  Now is the time to start rebuilding your coaching legacy!",
    "%s has decided to take a chance with you as head coach.  Take this opportunity to get your coaching career back on track!  ",
    "%s is in desperate need of a coach.  They've chosen you to build a solid program and turn them into winning team.  Don't let the fans and alumni down!  ",
};
const char* const kFiredTexts[4] = {
    "You've disappointed the fans and alumni of %s with your lack of success.  The school has let you go.  Fortunately, some smaller schools are willing to roll the dice with you as their coach.        ",
    "Pack your bags.  %s has fired you for underperforming.  Luckily, you have a few offers from smaller schools that are willing to take a chance on you.",
    "%s had high hopes for you but have been let down by your performance... or lack thereof.  A few coaching offers from smaller schools have trickled in.    ",
    "%s has terminated your employment in light of your underachievement.  A few schools in desperate need of a coach have put offers on the table.  ",
};

// The goal messages, two texts a row.
enum GoalMessage : int {
    kMessageLowToMediumMet,
    kMessageLowToMediumMissed,
    kMessageMediumToHighMet,
    kMessageMediumToHighMissed,
    kMessageUnchanged,
    kMessageUnchangedLow,
    kMessageFellToMedium,
    kMessageFellToLow,
    kGoalMessageRows,
};
// Rows follow the order of GoalMessage. Some texts have no place for the school's name, in which
// case the name passed along goes unused.
const char* const kGoalMessages[kGoalMessageRows][2] = {
    {"Good work.  Your season goal was achieved.  Now take the program to the next level",
     "You reached your goal this season.  Good job.  %s is pleased with your progress so far."},
    {"Although you didn't meet your goal, %s had a solid season.  Build on this momentum!",
     "You didn't attain your goal, but %s performed well.  Keep it up!"},
    {" Excellent job!  You've met your goal this season.  The pressure is on for you to maintain progress!",
     "You attained your goal for this season.  The %s fans and alumni are impressed!  Keep going!"},
    {"You didn't meet your goal this season, but %s had a strong season.  Keep up the good work!",
     "Although your goal wasn't reached this season, %s is on its way to becoming a top team.  Make it happen!"},
    {"Your coaching skills are leading %s to be among the elite.  Excellent work!",
     "You're building %s into a real powerhouse.  Keep it going!"},
    {"Your goal was not met this season.  %s is expecting you to turn things around quickly.",
     "You failed to achieve your season goal.  The fans and alumni will soon call for your resignation if you don't get back on track."},
    {"Your season goal was not met.  Get back on track or %s will consider other options.",
     "You failed to attain the goal for this season.  %s is becoming increasingly disappointed with your performance."},
    {"You failed to meet your season goal.  You're letting down the %s fans and alumni.",
     "You didn't reach your goal this season.  %s is expecting more from you."},
};

CoachRecord s_coaches[kCoachTeamCount];
uint8_t s_teamRecords[kCoachTeamCount][kCoachTeamRecordSize];
// The 8-bit copies of the coaches' names that the team records point at.
char s_names[kCoachTeamCount][2][kNameBytes];
// Result of Coach_FindJobOffers, which hands out this array itself; the next search that gets past
// its status check overwrites it.
int s_offers[kCoachOfferCount];
// Set only at the end of a full load. A missing or wrong-sized file leaves it as it was, so a
// first load that failed is tried again by the next Coach_EnsureLoaded.
bool s_loaded = false;

bool CoachValid(int team) { return team >= 0 && team < kCoachTeamCount; }

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

bool HasConferenceTournament(int team)
{
    // A team without a record counts as having a tournament.
    const TeamRecord* t = Roster_GetTeam(team);
    return !t || (t->conference != kNoTournamentA && t->conference != kNoTournamentB);
}

int TeamU16(int team, int at) { return Career_GetU16(s_teamRecords[team], at); }

// The season's wins and losses without the tournaments'.
void RegularSeasonRecord(int team, int* wins, int* losses)
{
    const TeamRecord* t = Roster_GetTeam(team);
    const int w = t ? t->seasonStats.counters[TeamStatLine::kWins] : 0;
    const int l = t ? t->seasonStats.counters[TeamStatLine::kLosses] : 0;
    // The tournament counters run over the career: never below 0.
    *wins = std::max(0, w - TeamU16(team, kCoachTeamConferenceWins) - TeamU16(team, kCoachTeamNationalWins));
    *losses = std::max(0, l - TeamU16(team, kCoachTeamConferenceLosses) - TeamU16(team, kCoachTeamNationalLosses));
}

// No games give 0 instead of a division by zero, so a team that has not played earns none of the
// percentage honours.
float Fraction(int wins, int losses) { return wins + losses > 0 ? float(wins) / float(wins + losses) : 0.0f; }

// A result of -1 means no RPI record. It is also smaller than any good rank, so callers test for
// rank >= 0 before comparing.
int RpiRank(int team)
{
    const RpiRecord* r = Rpi_GetTeamRecord(team);
    return r ? r->rank[kRpiRating] : -1;
}

bool LeadsConference(int team)
{
    const TeamRecord* t = Roster_GetTeam(team);
    if (!t)
        return false;
    const RpiRecord* best = Rpi_GetConferenceStandingTeam(t->conference, 0);
    return best && best->team == team;
}

bool IsUserTeam(int team)
{
    // The user count is held to four seats at most before the teams are asked for.
    const int users = Clamp(FrontEnd_GetUserCount(), 0, 4);
    for (int u = 0; u < users; ++u)
        if (FrontEnd_GetUserTeam(u) == team)
            return true;
    return false;
}

const NameEntry* Entry(const NameList& list, int index)
{
    // An index of -1, as left by a failed draw or search, gives null here and so an empty name
    // further on.
    return list.entries && index >= 0 && index < list.count ? &list.entries[index] : nullptr;
}

// Points the team record's coach names at 8-bit copies of the table names.
void LinkNames(int team)
{
    // Run again after any change of a name index, because the team record points at these copies
    // and not at the name table.
    const NameEntry* names[2] = {Entry(g_FirstNameList, s_coaches[team].firstNameIndex),
                                 Entry(g_LastNameList, s_coaches[team].lastNameIndex)};
    for (int k = 0; k < 2; ++k) {
        char* out = s_names[team][k];
        int n = 0;
        // A missing entry ends the loop at once and leaves an empty string. The buffer has one
        // byte more than the longest name, so the closing zero fits.
        for (; names[k] && n < kNamesMaxLength && names[k]->name[n]; ++n)
            out[n] = char(names[k]->name[n]);
        out[n] = 0;
    }
    if (TeamRecord* t = Roster_GetTeam(team)) {
        t->coachFirstName = s_names[team][0];
        t->coachLastName = s_names[team][1];
    }
}

// A file value as a style value: truncated, kept within a signed byte.
int8_t StyleByte(float v)
{
    // Infinity and NaN have no integer value, and converting an out-of-range float is undefined,
    // so both are dealt with before the cast. 200.0 becomes 127 and -3.7 becomes -3.
    if (!std::isfinite(v))
        return 0;
    return int8_t(std::clamp(std::trunc(v), -128.0f, 127.0f));
}

void ReadStyle(CoachRecord* coach, const uint8_t* row)
{
    for (int s = 0; s < kCoachStyleValues; ++s) {
        float v;
        // Copied bytewise because a float in the file buffer need not be aligned. Style value 1,
        // for example, comes from file value 4 at byte 16 of the row.
        ZkMem_Copy(&v, row + 4 * kStyleFromFileValue[s], sizeof v);
        coach->style[s] = StyleByte(v);
    }
}

// The whole file, or null when it is missing or not 326 rows; the caller
// frees it.
uint8_t* LoadCoachFile()
{
    void* buffer = nullptr;
    const int32_t size = Data_LoadWholeFile(&buffer, kCoachFileName);
    // A negative size turns into a huge unsigned number and fails the comparison too, so the
    // buffer is freed in that case as well.
    if (buffer && uint32_t(size) != kCoachFileSize) {
        ZkHeap_Free(buffer);
        return nullptr;
    }
    return static_cast<uint8_t*>(buffer);
}

void DrawName(CoachRecord* coach, uint8_t* used)
{
    // Starts from no name, so a coach for whom no pair is found within the tries keeps -1 twice
    // and shows empty names.
    coach->firstNameIndex = coach->lastNameIndex = -1;
    int16_t first = 0, last = 0;
    for (int tries = 0; tries < kNameTries; ++tries)
        if (Names_PickRandomPair(&first, &last, used, &g_FirstNameList, &g_LastNameList, 0)) {
            coach->firstNameIndex = first;
            coach->lastNameIndex = last;
            return;
        }
}

// Empties the text buffer for the team's coach text; null without a coach.
const CoachRecord* TextStart(int team)
{
    // Emptied even for an invalid team, so the formatters can return the buffer as an empty text.
    g_CareerText[0] = 0;
    return Coach_GetCoach(team);
}

void TextAdd(const char* format, const char* school, int a = 0, int b = 0) { Career_AppendText(format, school, a, b); }

// The lines that hold no school's name.
void TextLine(const char* line) { TextAdd("%s", line); }

void TextNumbers(const char* format, int a, int b) { Career_AppendText(format, a, b); }

const char* SchoolName(int team)
{
    const TeamRecord* t = Roster_GetTeam(team);
    return t && t->shortName.Get() ? t->shortName.Get() : "";
}

// A message that may name the school.
void TextMessage(const char* message, int team) { TextAdd(message, SchoolName(team)); }

void TextGoalLines(const CoachRecord* coach, const char* ending)
{
    for (int g = 0; g < kCoachGoalCount; ++g)
        if (coach->goal & (1u << g)) {
            TextLine("> Season Goal:  ");
            // Goal texts go in as an argument and not as the format, because some hold a bare
            // percent sign, as in "Win 60% of your games."
            TextLine(kGoalTexts[g]);
            TextLine(ending);
        }
}

void TextHonour(const char* line)
{
    TextLine(line);
    TextLine(" \n");
}

} // namespace

CoachRecord* Coach_GetCoach(int team) { return CoachValid(team) ? &s_coaches[team] : nullptr; }
// The same storage as Coach_GetCoach, seen as bytes: a write through it changes the live record.
uint8_t* Coach_GetRecord(int team) { return CoachValid(team) ? reinterpret_cast<uint8_t*>(&s_coaches[team]) : nullptr; }
uint8_t* Coach_GetTeamRecord(int team) { return CoachValid(team) ? s_teamRecords[team] : nullptr; }

void Coach_ResetCareer(int force)
{
    // Without force a loaded career is left entirely alone, its RPI and tournament records
    // included.
    if (!force && s_loaded)
        return;
    // Goes first because loading the coaches computes their levels, and these may draw on the RPI
    // ranks.
    Rpi_ResetAll();
    Coach_LoadCoaches();
    Coach_ClearTeamRecords();
}

// Loads the coaches alone; unlike Coach_ResetCareer it leaves the RPI and tournament records as
// they are.
void Coach_EnsureLoaded(int force)
{
    if (force || !s_loaded)
        Coach_LoadCoaches();
}

void Coach_LoadCoaches()
{
    uint8_t* file = LoadCoachFile();
    // Returns before anything is cleared, so the coaches already in memory survive a failed load.
    if (!file)
        return;
    // Every coach of the career has a name pair of his own.
    uint8_t* used = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), kNamesUsageBytes));
    if (used)
        ZkMem_Set(used, 0, kNamesUsageBytes);
    for (int t = 0; t < kCoachTeamCount; ++t) {
        CoachRecord* c = &s_coaches[t];
        ZkMem_Set(c, 0, sizeof *c);
        ReadStyle(c, file + t * kCoachFileRow);
        c->level = uint8_t(Coach_ComputeLevel(t));
        c->conferenceTournamentResult = kResetResult;
        // Zero would already count as having reached the national tournament, so the cleared
        // record needs -1 here.
        c->nationalRound = -1;
        DrawName(c, used);
        LinkNames(t);
    }
    if (used)
        ZkHeap_Free(used);
    ZkHeap_Free(file);
    s_loaded = true;
}

// Level 0 is the top. Ranks below 30 give 0, 30 to 107 give 1, 108 to 215 give 2, and so on up to
// the last level. From year 1 the data rank is averaged with the RPI rank if there is one: 40 and
// 10 make 25, level 0.
int Coach_ComputeLevel(int team)
{
    int v = std::max(0, Rpi_GetDataRank(team));
    const int rank = RpiRank(team);
    if (Season_GetYear() >= 1 && rank >= 0)
        v = (v + rank) / 2;
    return v < 30 ? 0 : std::min(v / 108 + 1, kCoachLevels - 1);
}

void Coach_ClearTeamRecords() { ZkMem_Set(s_teamRecords, 0, sizeof s_teamRecords); }

void Coach_AddConferenceTournamentTitle(int team)
{
    if (CoachValid(team))
        ++s_teamRecords[team][kCoachTeamConferenceTitles];
}

void Coach_AddNationalTitle(int team)
{
    if (CoachValid(team))
        ++s_teamRecords[team][kCoachTeamNationalTitles];
}

int Coach_GetValue(int team, int field)
{
    const uint8_t* r = Coach_GetRecord(team);
    if (!r || field < 0 || field >= kCoachRecordSize)
        return 0;
    // The leading style bytes are signed, the rest are not: a stored byte of 251 reads as -5 among
    // the style values and as 251 after them. Fields outside the record read as 0.
    return field < kCoachStyleValues ? int(int8_t(r[field])) : int(r[field]);
}

void Coach_SetValue(int team, int field, int value)
{
    if (uint8_t* r = Coach_GetRecord(team); r && field >= 0 && field < kCoachRecordSize)
        r[field] = uint8_t(value);
}

namespace {
const ZkWChar kNoName[1] = {0};

const NameEntry* FirstEntry(int team)
{
    return CoachValid(team) ? Entry(g_FirstNameList, s_coaches[team].firstNameIndex) : nullptr;
}

const NameEntry* LastEntry(int team)
{
    return CoachValid(team) ? Entry(g_LastNameList, s_coaches[team].lastNameIndex) : nullptr;
}
} // namespace

// Never null: a coach without a name entry gives an empty string, and the speech ids give -1.
const ZkWChar* Coach_GetFirstName(int team) { return FirstEntry(team) ? FirstEntry(team)->name : kNoName; }
const ZkWChar* Coach_GetLastName(int team) { return LastEntry(team) ? LastEntry(team)->name : kNoName; }
int Coach_GetFirstNameSpeechId(int team) { return FirstEntry(team) ? FirstEntry(team)->speechId : -1; }
int Coach_GetLastNameSpeechId(int team) { return LastEntry(team) ? LastEntry(team)->speechId : -1; }

namespace {
int FindNameIndex(const NameList& list, const ZkWChar* text)
{
    if (!text || !list.entries)
        return -1;
    // Case matters, and the first match wins if a name is in the list twice. No match gives -1.
    for (int i = 0; i < list.count; ++i)
        if (ZkWString_CompareSensitive(list.entries[i].name, text) == 0)
            return i;
    return -1;
}
} // namespace

int Coach_FindFirstNameIndex(const ZkWChar* text) { return FindNameIndex(g_FirstNameList, text); }
int Coach_FindLastNameIndex(const ZkWChar* text) { return FindNameIndex(g_LastNameList, text); }

void Coach_SetFirstName(int team, const ZkWChar* text)
{
    if (!CoachValid(team))
        return;
    // A text that is not in the name list sets the index to -1, so LinkNames then empties the
    // shown name.
    s_coaches[team].firstNameIndex = int16_t(Coach_FindFirstNameIndex(text));
    LinkNames(team);
}

void Coach_SetLastName(int team, const ZkWChar* text)
{
    if (!CoachValid(team))
        return;
    s_coaches[team].lastNameIndex = int16_t(Coach_FindLastNameIndex(text));
    LinkNames(team);
}

const char* Coach_GetGoalText(int goal) { return goal >= 0 && goal < kCoachGoalCount ? kGoalTexts[goal] : ""; }

int Coach_IsGoalAchieved(const CoachRecord* coach)
{
    if (!coach)
        return 0;
    // The goal is a single bit, so honours that lack it but are larger as a number hold a higher
    // bit, which counts as doing better. Goal 64 (bit 6) is met by honours 134, which hold bit 7
    // but not bit 6; honours 62 fail it.
    return (coach->goal & coach->honours) != 0 || coach->goal < coach->honours ? 1 : 0;
}

void Coach_ChooseGoal(int team)
{
    CoachRecord* c = Coach_GetCoach(team);
    if (!c)
        return;
    // A coach new to the school starts from the team's present level and the lowest expectation,
    // whatever his record said before.
    if (c->seasonsHere == 0) {
        c->level = uint8_t(Coach_ComputeLevel(team));
        c->expectation = kCoachExpectLow;
    }
    uint32_t candidates = kGoalChoices[Clamp(c->level, 0, kCoachLevels - 1)][Clamp(c->expectation, 0, 2)];
    // There is no last year at this school to compare with. At level 1 the low mask 9 becomes 8,
    // which leaves 60 percent wins as the only goal.
    if (c->seasonsHere == 0)
        candidates &= ~(1u << 0);
    if (!HasConferenceTournament(team))
        candidates &= ~(1u << kHonourWinConferenceTournament);
    int bits[kCoachGoalCount];
    int count = 0;
    for (int g = 0; g < kCoachGoalCount; ++g)
        if (candidates & (1u << g))
            bits[count++] = g;
    // Goal 2, winning half the games, stands in if no candidate is left. The random generator is
    // used only when there are at least two to choose from.
    int goal = 2;
    if (count == 1)
        goal = bits[0];
    else if (count > 1)
        goal = bits[ZkRandom_NextGlobal() % uint64_t(count)];
    c->goal = uint16_t(1u << goal);
}

void Coach_YearEnd(int team)
{
    CoachRecord* c = Coach_GetCoach(team);
    if (!c)
        return;
    int wins = 0, losses = 0;
    // Runs first because the honours below compare these wins with lastWins, which still holds the
    // year before until it is overwritten further down.
    RegularSeasonRecord(team, &wins, &losses);
    const float fraction = Fraction(wins, losses);
    const int rank = RpiRank(team);

    // 1. The season's honours.
    uint32_t h = 0;
    auto set = [&h](int bit, bool on) {
        if (on)
            h |= 1u << bit;
    };
    c->previousExpectation = c->expectation;
    set(kHonourMoreWins, c->seasonsHere > 0 && c->lastWins < wins);
    set(kHonourWinningSeason, wins > losses);
    set(kHonourHalf, fraction >= 0.5f);
    set(3, fraction >= 0.6f);
    set(4, fraction >= 0.7f);
    set(5, fraction >= 0.8f);
    set(kHonourWinConference, LeadsConference(team));
    set(kHonourWinConferenceTournament,
        HasConferenceTournament(team) && c->conferenceTournamentResult == kCoachConferenceChampion);
    set(kHonourTop25, rank >= 0 && rank < 24);
    set(kHonourTop10, rank >= 0 && rank < 9);
    set(kHonourTop5, rank >= 0 && rank < 4);
    set(kHonourTournament, c->nationalRound >= 0);
    set(kHonourSweet16, c->nationalRound >= 2);
    set(kHonourFinal4, c->nationalRound >= 4);
    set(kHonourFinal, c->nationalRound >= 5);
    set(kHonourChampion, c->nationalRound >= kChampionRound);
    // Must be stored before the expectation is worked out, since Coach_IsGoalAchieved reads the
    // honours from the record.
    c->honours = uint16_t(h);
    // Held at 255, as the field is one byte and would otherwise wrap.
    c->lastWins = uint8_t(std::min(wins, 255));
    c->lastLosses = uint8_t(std::min(losses, 255));

    // 2. and 3. The expectation follows the goal; the job follows both.
    int expectation = c->expectation + (Coach_IsGoalAchieved(c) ? 1 : -1);
    c->jobStatus = kCoachJobNone;
    // Missing the goal at expectation 0 gives -1, which can cost the job. This season is not
    // counted in seasonsCoached yet, so a coach can be fired in his fourth season at the earliest.
    if (expectation < 0) {
        if (c->seasonsCoached >= 3)
            c->jobStatus = kCoachJobFired;
    } else if (expectation == 1 && c->previousExpectation != 0 && c->seasonsCoached >= 2) {
        // Expectation 1 with a previous value other than 0 means a fall from 2. The chance of a
        // sideways move grows with success: a season of 0.6 and a career of 0.7 give 0.18 + 0.49 =
        // 0.67.
        const float career = Fraction(c->careerWins, c->careerLosses);
        if (ZkRandom_NextFloatGlobal() < 0.3f * fraction + 0.7f * career)
            c->jobStatus = kCoachJobLateral;
    } else if (expectation >= 3) {
        // Reaching 3 takes a goal met while the expectation was already 2.
        c->jobStatus = kCoachJobPromotion;
    }
    // The steps to -1 and 3 exist only to decide the job; the record itself stays between low and
    // high.
    c->expectation = int8_t(Clamp(expectation, kCoachExpectLow, kCoachExpectHigh));

    // 4. Another season; the players grow; the tournaments start again.
    c->seasonsCoached = uint8_t(std::min(c->seasonsCoached + 1, 255));
    c->seasonsHere = uint8_t(std::min(c->seasonsHere + 1, 255));
    Growth_ApplyYearEnd(team);
    // Reset only now that the honours have been taken from both fields. Later texts have to rely
    // on the honours mask.
    c->conferenceTournamentResult = kResetResult;
    c->nationalRound = -1;

    // 5. A user answers his offers on the coach screens; a computer coach
    // moves at once, in a Legacy career only now and then.
    if (IsUserTeam(team) || c->jobStatus == kCoachJobNone)
        return;
    // In Legacy mode a draw above 0.6 is needed, about four times in ten; otherwise the status
    // stays in the record. The coach's record does not change teams here: being fired raises the
    // level number, a promotion lowers it, and seasonsHere restarts. A lateral status is just
    // cleared.
    if (FrontEnd_GetGameMode() != kLegacyGameMode || ZkRandom_NextFloatGlobal() > 0.6f) {
        if (c->jobStatus == kCoachJobFired) {
            c->level = uint8_t(Clamp(c->level + 1, 0, kCoachLevels - 1));
            c->seasonsHere = 0;
        } else if (c->jobStatus == kCoachJobPromotion) {
            c->level = uint8_t(Clamp(c->level - 1, 0, kCoachLevels - 1));
            c->seasonsHere = 0;
        }
        c->jobStatus = kCoachJobNone;
    }
}

float Coach_JobScore(int team)
{
    const CoachRecord* c = Coach_GetCoach(team);
    // A coach without a season here or without any career games has nothing to be judged by and
    // gets a fixed 0.6.
    if (!c || c->seasonsHere == 0 || c->careerWins + c->careerLosses == 0)
        return 0.6f;
    const int level = Clamp(c->level, 0, kCoachLevels - 1);
    const JobScoreRow& row = kJobScoreRows[level];
    const int t = Coach_ComputeLevel(team);
    float f = 0.0f;
    // A medium expectation reached from 0 counts in full, one kept at 1 counts 0.65, and one that
    // fell from above counts 0.3. A low expectation adds nothing.
    if (c->expectation == kCoachExpectMedium)
        f = c->previousExpectation == 1 ? 0.65f : c->previousExpectation == 0 ? 1.0f : 0.3f;
    else if (c->expectation >= kCoachExpectHigh)
        f = 1.0f;
    // Standing is 1 while the team's computed level equals the coach's. A difference counts once
    // for every two full seasons here, so it has no effect in the first.
    const float standing = float(level - (level - t) * (c->seasonsHere / 2) + 1) / float(level + 1);
    // At level 0 with standing 1, a 15-5 season and a high expectation, this is 0.4 + 0.075 + 0.5
    // = 0.975. The standing can leave the range from 0 to 1, hence the clamp after it.
    const float score = standing * row.a + Fraction(c->lastWins, c->lastLosses) * row.c + f * row.b;
    return std::clamp(score, 0.0f, 1.0f);
}

const int* Coach_FindJobOffers(int team)
{
    // Searching for offers also changes the coach: a fired one drops to the low expectation and a
    // promoted one to medium, even if no offer is found. The job status stays set.
    CoachRecord* c = Coach_GetCoach(team);
    if (!c || c->jobStatus == kCoachJobNone)
        return nullptr;
    int target = c->level;
    if (c->jobStatus == kCoachJobFired) {
        target = c->level + 1;
        c->expectation = kCoachExpectLow;
    } else if (c->jobStatus == kCoachJobPromotion) {
        target = c->level - 1;
        c->expectation = kCoachExpectMedium;
    }
    // A coach fired at the last level looks among teams of that same level, and one promoted at
    // level 0 stays there.
    target = Clamp(target, 0, kCoachLevels - 1);

    std::fill(s_offers, s_offers + kCoachOfferCount, -1);
    int count = 0;
    int at = int(ZkRandom_NextGlobal() % uint64_t(kCoachTeamCount));
    // Starts at a random team and walks on until one fits, then jumps to a new random place so the
    // offers are not neighbours. Jumps can land on teams already seen, so fewer offers than places
    // may turn up; the unused places stay -1.
    for (int visited = 0; visited < kCoachTeamCount && count < kCoachOfferCount; ++visited) {
        const bool listed = std::find(s_offers, s_offers + count, at) != s_offers + count;
        // Teams of users are left out, which includes the coach's own when a user runs it.
        if (!listed && Coach_ComputeLevel(at) == target && !IsUserTeam(at)) {
            s_offers[count++] = at;
            at = int(ZkRandom_NextGlobal() % uint64_t(kCoachTeamCount));
            continue;
        }
        at = (at + 1) % kCoachTeamCount;
    }
    return count ? s_offers : nullptr;
}

void Coach_MoveUserCoach(int from, int to)
{
    if (!CoachValid(from) || !CoachValid(to))
        return;
    // Copies the whole record, so the coach formerly at the new school is overwritten. The job
    // status travels along, and Coach_FormatHiringText uses it to choose its welcome. A
    // seasonsHere of 0 makes Coach_ChooseGoal start afresh at both schools.
    s_coaches[to] = s_coaches[from];
    s_coaches[to].seasonsHere = 0;
    s_coaches[from].seasonsHere = 0;
    // The school keeps its own coaching style.
    if (uint8_t* file = LoadCoachFile()) {
        ReadStyle(&s_coaches[from], file + from * kCoachFileRow);
        ZkHeap_Free(file);
    }
    // Both teams need new links, since the new school now has another coach's names and its text
    // copies still show the old ones.
    LinkNames(from);
    LinkNames(to);
}

const char* Coach_FormatGoalsReport(int team)
{
    // Meant for the time after Coach_YearEnd, whose honours, last record and job status it reads.
    // It has to come before Coach_FindJobOffers, which lowers a promoted coach's expectation and
    // would make the closing message speak of a failed goal.
    const CoachRecord* c = TextStart(team);
    if (!c)
        return g_CareerText;
    const bool achieved = Coach_IsGoalAchieved(c) != 0;
    TextGoalLines(c, achieved ? "  >Achieved<\n" : "  >Failed<\n");
    TextNumbers("> Season Record:  %d - %d\n", c->lastWins, c->lastLosses);
    TextLine(" \n");
    const auto honour = [c](int bit) { return (c->honours & (1u << bit)) != 0; };
    if (honour(kHonourWinConference))
        TextHonour("> Won Conference\n");
    if (honour(kHonourWinConferenceTournament))
        TextHonour("> Won Conference Tournament\n");
    // The title line replaces the line for taking part, so a champion gets only one of them.
    if (honour(kHonourChampion))
        TextHonour("> Won ICBL Tournament\n");
    else if (honour(kHonourTournament) || honour(kHonourSweet16) || honour(kHonourFinal4) || honour(kHonourFinal))
        TextHonour("> Reached ICBL Tournament\n");
    if (HasConferenceTournament(team))
        TextNumbers("> Conference Tournament: %d-%d\n", TeamU16(team, kCoachTeamConferenceWins),
                    TeamU16(team, kCoachTeamConferenceLosses));
    // The year end has reset the round already: the season's honour says it.
    if (c->nationalRound >= 0 || honour(kHonourTournament))
        TextNumbers("> ICBL Tournament: %d-%d\n", TeamU16(team, kCoachTeamNationalWins),
                    TeamU16(team, kCoachTeamNationalLosses));
    TextLine("\n");
    // A fired coach gets the dismissal text alone, without a message about the expectation.
    if (c->jobStatus == kCoachJobFired) {
        TextMessage(kFiredTexts[ZkRandom_NextGlobal() % 4], team);
        return g_CareerText;
    }
    int row;
    // The message follows the change of expectation. A rise from low to medium picks the first or
    // second row, by whether the goal was met. An equal value means a met goal held at the top or
    // a missed one held at the bottom.
    if (c->expectation > c->previousExpectation)
        row = c->previousExpectation <= kCoachExpectLow ? (achieved ? kMessageLowToMediumMet : kMessageLowToMediumMissed)
                                                        : (achieved ? kMessageMediumToHighMet : kMessageMediumToHighMissed);
    else if (c->expectation == c->previousExpectation)
        row = c->expectation == kCoachExpectLow ? kMessageUnchangedLow : kMessageUnchanged;
    else
        row = c->expectation == kCoachExpectLow ? kMessageFellToLow : kMessageFellToMedium;
    TextMessage(kGoalMessages[row][ZkRandom_NextGlobal() & 1], team);
    return g_CareerText;
}

// The view during a season: it reads the team's running wins and losses and the live tournament
// fields, where the goals report uses the values saved at the year end.
const char* Coach_FormatStatusText(int team)
{
    const CoachRecord* c = TextStart(team);
    if (!c)
        return g_CareerText;
    TextGoalLines(c, "\n");
    const TeamRecord* t = Roster_GetTeam(team);
    TextNumbers("> Season Record:  %d - %d\n", t ? t->seasonStats.counters[TeamStatLine::kWins] : 0,
                t ? t->seasonStats.counters[TeamStatLine::kLosses] : 0);
    TextLine(" \n");
    // In career phase 1 the conference leader is not yet reported as its winner.
    if (FrontEnd_GetCareerPhase() != 1 && LeadsConference(team))
        TextHonour("> Won Conference\n");
    if (c->conferenceTournamentResult == kCoachConferenceChampion)
        TextHonour("> Won Conference Tournament\n");
    if (c->nationalRound >= kChampionRound)
        TextHonour("> Won ICBL Tournament\n");
    else if (c->nationalRound >= 0)
        TextHonour("> Reached ICBL Tournament\n");
    return g_CareerText;
}

const char* Coach_FormatHiringText(int team)
{
    const CoachRecord* c = TextStart(team);
    if (!c)
        return g_CareerText;
    // A coach in his first season ever gets a first-job text, one new to the school a text by how
    // he left the last. Anyone else gets just the goal lines, and these stay empty until
    // Coach_ChooseGoal has set a goal.
    const char* const* welcome = nullptr;
    if (c->seasonsCoached == 0)
        welcome = kFirstJobTexts;
    else if (c->seasonsHere == 0)
        welcome = c->jobStatus == kCoachJobFired ? kAfterFiredTexts : kSuccessTexts;
    if (welcome) {
        TextMessage(welcome[ZkRandom_NextGlobal() % 4], team);
        TextLine("\n\n");
    }
    TextGoalLines(c, "\n");
    return g_CareerText;
}

namespace {
// The run of equal results before the team's next unplayed game, at most
// six: wins count up, losses down.
int ResultRun(int team)
{
    TeamSchedule* schedule = Season_GetTeamSchedule(team);
    if (!schedule)
        return 0;
    const int count = std::min<int>(schedule->gameCount, kSeasonMaxGames);
    int next = 0;
    // Stops at the first game not yet played, so games after a gap in the schedule do not count.
    while (next < count && Season_IsGamePlayed(&schedule->games[next]))
        ++next;
    int run = 0;
    for (int g = next - 1; g >= 0 && std::abs(run) < kRunCounted; --g) {
        const SeasonGame& game = schedule->games[g];
        const bool home = (game.flags & kSeasonGameHome) != 0;
        // The home flag tells which score is the team's own. Equal scores count as a loss.
        const bool won = (home ? game.homeScore : game.awayScore) > (home ? game.awayScore : game.homeScore);
        // The sign of the run is the kind of result so far; the first opposite result ends it.
        // Going back over win, win, win, loss gives 3.
        if (run != 0 && won != (run > 0))
            break;
        run += won ? 1 : -1;
    }
    return run;
}

bool HasLongInjury(const TeamRecord* t)
{
    // An injury must have both a type and a duration above 150, so a leftover duration without a
    // type is ignored.
    for (int i = 0; i < std::min<int>(t->rosterCount, kRosterMaxRoster); ++i)
        if (const PlayerRecord* p = t->roster[i].Get(); p && p->injuryType != 0 && p->injuryDuration > kLongInjury)
            return true;
    return false;
}
} // namespace

int Coach_GameDayCode(int team)
{
    const TeamRecord* t = CoachValid(team) ? Roster_GetTeam(team) : nullptr;
    if (!t)
        return kGameDayNothing;
    // A long injury goes before any streak, final or rank, in every game mode.
    if (HasLongInjury(t))
        return kGameDayInjuredJersey;
    switch (FrontEnd_GetGameMode()) {
    case kSeasonGameMode: {
        // A hot streak shows the name, a cold one the side's own look.
        const int run = ResultRun(team);
        return run >= kRunShown ? kGameDayTeamName : run <= -kRunShown ? kGameDaySideLook : kGameDayNothing;
    }
    case kTournamentGameMode:
        // Only the final round of a tournament has a special look, and without a bracket there is
        // none.
        return g_TourneyBracket && Tourney_GetRound() == kTourneyFinalRound ? kGameDayTeamName : kGameDayNothing;
    case kLegacyGameMode: {
        const int rank = RpiRank(team);
        // Just the ranks 0 to 29 take part in the draw; a team without an RPI record has -1 and is
        // left out.
        if (rank < 0 || rank >= kLookRankBelow)
            return kGameDayNothing;
        const int draw = int(ZkRandom_NextGlobal() % 101);
        // The draw runs from 0 to 100: 26 of the 101 values give the team name, 40 the side look
        // and 35 nothing. Each call draws again, so asking twice for one game can give two
        // answers.
        return draw < 26 ? kGameDayTeamName : draw < 66 ? kGameDaySideLook : kGameDayNothing;
    }
    default:
        return kGameDayNothing;
    }
}

// The game's packages ask what each side wears (the special game asks not).
int Career_PickOccasion(int, const TeamRecord* team)
{
    // A missing team, or one whose id lies outside the coached teams, wears nothing special.
    return team && team->id >= 0 && team->id < kCoachTeamCount ? Coach_GameDayCode(team->id) : kGameDayNothing;
}
