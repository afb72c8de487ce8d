// The recruiting weeks: every school's record (its next season's roster and
// its contact log), how much a prospect wants each school, the contacts of
// user-run and computer-run schools, the standings users see, and when a
// prospect commits.
#include <algorithm>
#include <cmath>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/ScreenServices.h"

// Runs recruiting as a chain of small steps, so that a screen can call again and show a
// percentage. A week has the computer's schools spend their budgets on contacts, then recomputes
// each open prospect's interest in the schools, ranks the schools and lets prospects commit. The
// school records, the class and g_RecruitWeek are shared by all of this, so Recruit_SetUpSchools
// has to run first, and a search has to rank the schools before contacts can follow those
// rankings. Auto-finish drives the same week steps, with user schools handled like the computer's.
RecruitWeekState g_RecruitWeek = {0, 10000, 0, kRecruitSearchThreshold, kRecruitAllStates, 0, 0, 0, 0, 0, 0, 0};

// The place in this list is what counts: Recruit_PrestigeBracket turns it into a value, higher for
// earlier teams. Reordering entries changes prestige.
const uint16_t kRecruitPrestigeList[kRecruitPrestigeListSize] = {
    257, 14,  240, 10,  86,  73,  116, 120, 75,  234, 45,  72,  15,  210, 79,  121, 253, 51,  211, 76,
    50,  52,  39,  42,  87,  43,  151, 117, 74,  90,  81,  92,  88,  206, 119, 91,  13,  54,  150, 307,
    62,  229, 304, 199, 252, 324, 33,  251, 195, 47,  110, 262, 113, 314, 248, 122, 242, 315, 34,  49,
    200, 133, 30,  12,  40,  303, 134, 208, 85,  104, 108, 325, 267, 255, 308, 317, 129, 6,   265, 102,
    11,  48,  29,  263, 37,  44,  287, 192, 24,  203, 230, 128, 218, 221, 136, 163, 295, 215, 241, 238};

namespace {

RecruitUserData* s_schools = nullptr;
Prospect** s_candidates = nullptr;   // null-terminated
int32_t* s_candidateKeys = nullptr;  // by prospect index
// The number of prospects both arrays can serve; s_candidates holds one pointer more for its null.
int s_candidateRoom = 0;

constexpr int kStayingClassLimit = 5;   // a player of this class or above leaves
constexpr char kNeededMark[] = "> NEEDED <";
constexpr int kPositions = 5;

// False for all teams until the school records are allocated, so Recruit_GetSchool can be called
// before set-up and gives null.
bool SchoolValid(int team) { return s_schools && team >= 0 && team < kRecruitSchoolCount; }

void CopyText(char* out, int room, const char* text)
{
    // Copies at most room - 1 characters and zeroes the rest, so the field is closed and holds no
    // remains of a longer name. A null text leaves it empty.
    int i = 0;
    for (; text && i < room - 1 && text[i]; ++i)
        out[i] = text[i];
    for (; i < room; ++i)
        out[i] = 0;
}


// Style bytes are signed: a stored 0xF6 means -10. Without a coach record the style is 0, which
// weighs both sides alike.
int StyleValue(const uint8_t* coach, int k) { return coach ? int(int8_t(coach[k])) : 0; }
int CoachLevel(const uint8_t* coach) { return coach ? coach[kCoachLevel] : 0; }

int CurrentUserTeam() { return FrontEnd_GetUserTeam(FrontEnd_GetCurrentUser()); }

RecruitUserData* CurrentUserSchool()
{
    const int team = CurrentUserTeam();
    return SchoolValid(team) ? &s_schools[team] : nullptr;
}

bool HasVacancy(const RecruitUserData& s)
{
    for (const RosterSlotEntry& e : s.roster)
        if (e.vacancy)
            return true;
    return false;
}

void CountStaying(const RecruitUserData& s, int counts[kPositions])
{
    for (int k = 0; k < kPositions; ++k)
        counts[k] = 0;
    for (const RosterSlotEntry& e : s.roster)
        if (!e.vacancy && e.position < kPositions)
            ++counts[e.position];
}

// Valid just for pointers into the class's own prospect array; InClass makes that test before
// RankingOf uses the index.
int ProspectIndex(const Prospect* p) { return int(p - g_RecruitClass.prospects); }

bool InClass(const Prospect* p)
{
    return p && g_RecruitClass.prospects && p >= g_RecruitClass.prospects &&
           p < g_RecruitClass.prospects + g_RecruitClass.size;
}

ProspectRanking* RankingOf(const Prospect* p)
{
    return InClass(p) && g_RecruitClass.rankings ? &g_RecruitClass.rankings[ProspectIndex(p)] : nullptr;
}

// The school's place in the prospect's order of the last ranking.
int PlaceOf(const Prospect* p, int team)
{
    const ProspectRanking* r = RankingOf(p);
    // A prospect without a ranking, or an invalid team, counts as the last place, so callers
    // always get a usable place number.
    return r && team >= 0 && team < kRecruitSchoolCount ? r->place[team] : kRecruitSchoolCount - 1;
}

bool LoggedBy(const RecruitUserData& s, int entry, const Prospect* p)
{
    // The log stores the prospect's own index field, not a pointer and not his place in a sorted
    // list, so entries stay true when the order list is re-sorted.
    return s.contactProspect[entry] == p->index;
}

// ---------------------------------------------------------------------------
// Set-up

void SetUpRoster(RecruitUserData& s, int team)
{
    for (int k = 0; k < kRecruitRosterEntries; ++k) {
        RosterSlotEntry& e = s.roster[k];
        ZkMem_Set(&e, 0, sizeof e);
        // Player slots are laid out team by team, kRecruitRosterEntries to each, so roster entry k
        // and the save slot share one formula. Recruit_TryCommit uses it again to place the new
        // player.
        PlayerRecord* player = Save_GetSlotPlayer(team * kRecruitRosterEntries + k);
        if (player) {
            e.classYear = player->classYear;
            // The position is taken before it is known whether the player stays, so a vacancy
            // starts with the position of the one who leaves. The clamp keeps it a valid index for
            // the position counts.
            e.position = uint16_t(std::clamp<int>(player->position, 0, kPositions - 1));
            e.playerId = player->id;
        }
        if (player && player->classYear < kStayingClassLimit) {
            e.overall = uint16_t(int(Player_GetOverallRating(player) * 100.0f));
            Recruit_CopyNarrowName(e.firstName, sizeof e.firstName, player->firstName.Get());
            Recruit_CopyNarrowName(e.lastName, sizeof e.lastName, player->lastName.Get());
            e.height = player->height;
            e.weight = player->weight;
            e.jersey = player->jersey;
            continue;
        }
        // The leaving player's slot is released after his position and id were copied above. His
        // entry then becomes a vacancy with overall 0, which can't raise the best rating in
        // Recruit_PlayingTimeScore.
        if (player)
            FrontEnd_ReleaseCreatedPlayerSlot(player);
        e.classYear = 1;
        e.vacancy = 1;
        CopyText(e.lastName, sizeof e.lastName, kNeededMark);
    }
    // Vacancies go first to the positions with fewer than two staying
    // players, one a position in each of two rounds.
    int counts[kPositions];
    CountStaying(s, counts);
    bool assigned[kRecruitRosterEntries] = {};
    // Two rounds spread scarce vacancies. With no staying player at positions 1 and 4 and three
    // vacancies, round one gives each a place and round two gives the third to position 1.
    // Vacancies left over keep the position of the player who left.
    for (int round = 0; round < 2; ++round)
        for (int pos = 0; pos < kPositions; ++pos) {
            if (counts[pos] >= 2)
                continue;
            for (int k = 0; k < kRecruitRosterEntries; ++k)
                if (s.roster[k].vacancy && !assigned[k]) {
                    assigned[k] = true;
                    s.roster[k].position = uint16_t(pos);
                    ++counts[pos];
                    break;
                }
        }
}

int HomeCityOf(int team)
{
    const int state = Recruit_FindStateCode(Recruit_GetSchoolStateCode(team));
    // An index equal to the city count fails the range test in Recruit_CityDistance, which answers
    // 10000 miles, and that scores -50.
    if (state >= kRecruitStateCount)
        return std::max(0, int(g_RecruitCityCount));   // no city: the farthest bracket
    const StateCities& sc = g_RecruitStateCities[state];
    const char* name = Recruit_GetSchoolCityName(team);
    for (int c = sc.first; g_RecruitCities && c < sc.first + sc.count && c < g_RecruitCityCount; ++c)
        if (ZkString_CompareSensitive(g_RecruitCities[c].name, name) == 0)
            return c;
    return sc.first + sc.count;
}

void SetUpPrestige()
{
    const int low = Rpi_GetMinDataStrength();
    const int high = Rpi_GetMaxDataStrength();
    for (int t = 0; t < kRecruitSchoolCount; ++t) {
        // Prestige is a tenth-scale base of 3 to 10 plus a share of up to 40 for strength. A team
        // in bracket 43 whose strength lies halfway between low and high gets 8 + 20 = 28. Equal
        // extremes give no spread and avoid a division by zero.
        const int base = Recruit_PrestigeBracket(t) / 5;
        const int spread = high > low ? (Rpi_GetDataStrength(t) - low) * 40 / (high - low) : 0;
        s_schools[t].prestige = uint16_t(base + spread);
    }
}

// ---------------------------------------------------------------------------
// Interests

// Standings and the computer schools' choices read the same place scale.
int StandingFromPlace(int place)
{
    const int v = place < 10 ? 100 - 5 * place : (1630 - 5 * place) * 8 / 153;
    return std::max(v, 0);
}

void BeginPass()
{
    // The extremes start beyond the values expected, so the first interests computed replace them.
    // Each pass needs this reset, or the lift in Recruit_NormaliseInterests would come from an
    // older pass.
    g_RecruitWeek.lowInterest = 10000;
    g_RecruitWeek.highInterest = 0;
}

// The end of an interest pass: every interest made non-negative, then every
// uncommitted prospect's schools ranked.
void FinishPass()
{
    // Normalising has to come before ranking. A negative interest is stored wrapped in 16 bits,
    // -200 as 65336, and ranking at that point would put the least liked school at the top.
    Recruit_NormaliseInterests();
    RecruitClass& c = g_RecruitClass;
    for (int i = 0; c.prospects && i < c.size; ++i)
        if (c.prospects[i].committedSchool < 0)
            Recruit_RankSchools(&c.prospects[i]);
    c.maxInterest = g_RecruitWeek.highInterest;
}

// ---------------------------------------------------------------------------
// The computer's contacts

void FreeCandidates()
{
    if (s_candidates)
        ZkHeap_Free(s_candidates);
    if (s_candidateKeys)
        ZkHeap_Free(s_candidateKeys);
    s_candidates = nullptr;
    s_candidateKeys = nullptr;
    s_candidateRoom = 0;
}

bool EnsureCandidates(int count)
{
    // The arrays are kept between schools and grown when needed, so a week doesn't allocate for
    // each school in turn. Recruit_FreeSchools releases them.
    if (s_candidates && s_candidateRoom >= count)
        return true;
    FreeCandidates();
    ZkHeap* heap = ZkLib_GetMainHeap();
    // One extra pointer holds the closing null that Recruit_CpuContactList stops at. The keys need
    // no extra entry, since they are indexed by prospect.
    s_candidates = static_cast<Prospect**>(ZkHeap_Alloc(heap, uint32_t(count + 1) * sizeof(Prospect*)));
    s_candidateKeys = static_cast<int32_t*>(ZkHeap_Alloc(heap, uint32_t(count) * sizeof(int32_t)));
    // If one allocation fails the other is released too, so the pair is either complete or absent.
    if (!s_candidates || !s_candidateKeys) {
        FreeCandidates();
        return false;
    }
    s_candidateRoom = count;
    return true;
}

// The uncommitted prospects of the order list, the ones this school stands
// best with first (the better prospect on a tie of standing).
int GatherCandidates(int team)
{
    RecruitClass& c = g_RecruitClass;
    int n = 0;
    for (int i = 0; i < c.size; ++i) {
        Prospect* p = c.order[i];
        if (!p || p->committedSchool >= 0)
            continue;
        // Marks belong to one school's turn. Clearing them here lets the next school contact
        // prospects the previous one already marked.
        p->contactMark = 0;
        // One point of standing is worth ten places in the order list, so a point more outweighs
        // nine places. The place comes from the last ranking, as this week's interests are
        // computed after the contacts.
        s_candidateKeys[ProspectIndex(p)] = 10 * StandingFromPlace(PlaceOf(p, team)) + (c.size - i);
        s_candidates[n++] = p;
    }
    std::stable_sort(s_candidates, s_candidates + n, [](const Prospect* a, const Prospect* b) {
        return s_candidateKeys[ProspectIndex(a)] > s_candidateKeys[ProspectIndex(b)];
    });
    // The null goes after the gathered prospects, not at the array's end, because committed ones
    // were left out.
    s_candidates[n] = nullptr;
    return n;
}

// ---------------------------------------------------------------------------
// The steps

int SlicePercent(int done, int total) { return total > 0 ? std::min(100, done * 100 / total) : 100; }

void StartWeek()
{
    RecruitClass& c = g_RecruitClass;
    BeginPass();
    for (int i = 0; c.prospects && i < c.size; ++i) {
        c.prospects[i].cpuContacts = 0;
        // A pending choice lasts for one week: it is dropped here for each prospect, together with
        // each school's count of them below.
        c.prospects[i].pendingSchool = -1;
    }
    for (int t = 0; t < kRecruitSchoolCount; ++t)
        s_schools[t].pendingThisWeek = 0;
    Recruit_SortProspects(1);
    g_RecruitWeek.stepDone = 0;
}

// Every still uncommitted prospect goes to the first school that takes him
// without an offer.
void PlaceTheUnsigned()
{
    RecruitClass& c = g_RecruitClass;
    for (int i = 0; i < c.size; ++i) {
        Prospect* p = c.order[i];
        // The loop conditions are rechecked after each attempt, so it ends as soon as a try makes
        // him committed or leaves him pending with a user's school.
        for (int place = 0; p && p->committedSchool < 0 && p->pendingSchool < 0 && place < kRecruitSchoolCount; ++place)
            Recruit_TryCommit(p, p->schools[place].school, kCommitNoOffer);
    }
}

void EndWeek()
{
    RecruitClass& c = g_RecruitClass;
    // Decisions read p->schools from the top down, so the ranking must be done first. They also
    // get the week number before it is advanced.
    FinishPass();
    for (int i = 0; i < c.size; ++i)
        Recruit_WeeklyDecision(c.order[i], g_RecruitWeek.week);
    ++g_RecruitWeek.week;
    // The step is multiplied by the new week number, so the bar drops faster each week: by 1, 2
    // and 3 steps over the first three weeks, 6 in all. Prospects therefore commit at lower
    // interest as time passes.
    g_RecruitWeek.commitThreshold -= kRecruitThresholdStep * g_RecruitWeek.week;
    if (g_RecruitWeek.week >= kRecruitWeekCount)
        PlaceTheUnsigned();
    for (int t = 0; t < kRecruitSchoolCount; ++t)
        s_schools[t].budget = kRecruitWeekBudget;
}

bool ClassReady()
{
    const RecruitClass& c = g_RecruitClass;
    return s_schools && c.prospects && c.order && c.rankings && c.size > 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Set-up and the school records

void Recruit_SetUpSchools()
{
    g_RecruitWeek.week = 0;
    g_RecruitWeek.selectedState = kRecruitAllStates;
    g_RecruitWeek.commitThreshold = kRecruitSearchThreshold;
    g_RecruitWeek.firstNameCount = int32_t(g_FirstNameList.count);
    g_RecruitWeek.lastNameCount = int32_t(g_LastNameList.count);
    g_RecruitWeek.autoRunning = 0;
    // The block is allocated once and reused by later set-ups, then cleared as a whole. On failure
    // s_schools stays null and the functions that need the records find no school.
    if (!s_schools)
        s_schools = static_cast<RecruitUserData*>(
            ZkHeap_Alloc(ZkLib_GetMainHeap(), kRecruitSchoolCount * sizeof(RecruitUserData)));
    if (!s_schools)
        return;
    ZkMem_Set(s_schools, 0, kRecruitSchoolCount * sizeof(RecruitUserData));
    for (int t = 0; t < kRecruitSchoolCount; ++t) {
        RecruitUserData& s = s_schools[t];
        s.budget = kRecruitFirstWeekBudget;
        for (int k = 0; k < kRecruitContactLogSize; ++k) {
            // -1 marks unused log entries. Readers stop at contactCount, which the clearing above
            // set to 0.
            s.contactProspect[k] = -1;
            s.contactWeek[k] = -1;
        }
        s.homeCity = uint16_t(HomeCityOf(t));
        SetUpRoster(s, t);
    }
    SetUpPrestige();
    // Appeal averages the staying players' ratings, so it must follow the roster set-up in the
    // loop above.
    Recruit_ComputeSchoolAppeal();
}

void Recruit_FreeSchools()
{
    if (s_schools)
        ZkHeap_Free(s_schools);
    s_schools = nullptr;
    FreeCandidates();
    // Clearing the flag makes the next Recruit_AutoFinishStep start afresh, even if it is called
    // as a continuation.
    g_RecruitWeek.autoRunning = 0;
}

RecruitUserData* Recruit_GetSchool(int team) { return SchoolValid(team) ? &s_schools[team] : nullptr; }

int Recruit_PrestigeBracket(int team)
{
    constexpr struct {
        int below, value;
    } kBrackets[] = {{5, 50}, {10, 46}, {15, 43}, {20, 40}, {30, 35}, {50, 30}, {75, 25}, {100, 20}};
    // The first bracket above the place wins: place 4 gives 50, place 5 gives 46 and place 12
    // gives 43. Teams not in the list get 15.
    for (int place = 0; place < kRecruitPrestigeListSize; ++place)
        if (kRecruitPrestigeList[place] == team)
            for (const auto& b : kBrackets)
                if (place < b.below)
                    return b.value;
    return 15;
}

void Recruit_ComputeSchoolAppeal()
{
    if (!s_schools)
        return;
    float raw[kRecruitSchoolCount];
    float low = 0.0f, high = 0.0f;
    for (int t = 0; t < kRecruitSchoolCount; ++t) {
        const RecruitUserData& s = s_schools[t];
        int sum = 0, staying = 0;
        // Vacancies are left out of both sum and count, so open places don't pull the average
        // down. A roster with nobody staying averages 0.
        for (const RosterSlotEntry& e : s.roster)
            if (!e.vacancy) {
                sum += e.overall;
                ++staying;
            }
        const float average = staying ? float(sum) / float(staying) : 0.0f;
        // The rating value runs from 326 for the best-rated team down.
        const RpiRecord* rpi = Rpi_GetTeamRecord(t);
        const int rank = rpi ? rpi->rank[kRpiRating] : -1;
        const int r = rank >= 0 ? kRecruitSchoolCount - rank : 0;
        int bonus = 0;
        const uint8_t* coach = Coach_GetRecord(t);
        if (coach && r >= 51) {
            // The honours lie in two bytes, low byte first.
            const int honours = coach[kCoachHonours] | coach[kCoachHonours + 1] << 8;
            const int wins = rpi ? rpi->wins : 0;
            const int losses = rpi ? rpi->losses : 0;
            float b = 0.0f;
            b += honours & 64 ? 25.0f : 0.0f;
            b += honours & 128 ? 25.0f : 0.0f;
            // Bit 256 counts only when bit 128 is not set, so holding both earns 25 once.
            b += (honours & (128 | 256)) == 256 ? 25.0f : 0.0f;
            // The share of games won is worth up to 25: 15 wins and 5 losses add 18.75. Without
            // games the term is 0, which avoids a division by zero.
            b += wins + losses > 0 ? 25.0f * float(wins) / float(wins + losses) : 0.0f;
            bonus = int(b);
        }
        raw[t] = (average + float(r / kRecruitSchoolCount * bonus)) * 12.0f;
        low = t == 0 ? raw[t] : std::min(low, raw[t]);
        high = t == 0 ? raw[t] : std::max(high, raw[t]);
    }
    // Stretches the raw scores so that the lowest school gets -125 and the highest 125, with the
    // midpoint at 0. Appeal is thus relative to the other schools, and equal scores all round give
    // 0.
    for (int t = 0; t < kRecruitSchoolCount; ++t)
        s_schools[t].appeal = high > low ? (raw[t] - low) / (high - low) * 250.0f - 125.0f : 0.0f;
}

// ---------------------------------------------------------------------------
// The interest model

float Recruit_ProximityScore(float miles)
{
    constexpr struct {
        float below, value;
    } kBrackets[] = {{65, 100}, {150, 75},  {300, 60.5f}, {600, 45},   {1000, 30},
                     {1500, 15}, {2000, 0}, {2500, -15},  {3500, -30}, {10000, -50}};
    // Limits are exclusive and tested in rising order: 64.9 miles scores 100, while exactly 65
    // falls to the next bracket and scores 75.
    for (const auto& b : kBrackets)
        if (miles < b.below)
            return b.value;
    return -50.0f;   // no pair of the map's cities lies that far apart
}

float Recruit_CityDistance(int a, int b)
{
    // An unknown city counts as very far away, which leads to the lowest proximity score rather
    // than a read outside the table.
    if (!g_RecruitCities || a < 0 || b < 0 || a >= g_RecruitCityCount || b >= g_RecruitCityCount)
        return 10000.0f;
    const double dLat = std::fabs(double(g_RecruitCities[a].latitude) - double(g_RecruitCities[b].latitude));
    const double dLon = std::fabs(double(g_RecruitCities[a].longitude) - double(g_RecruitCities[b].longitude));
    // Treats degrees as a flat grid with one scale for both directions. Differences of 3 and 4
    // degrees give 5 * 54.7279, about 274 miles, which Recruit_ProximityScore values at 60.5.
    return std::sqrt(float(dLat * dLat + dLon * dLon)) * 54.7279f;
}

// Each style k reduces the prospect's ratings to two opposing scores, a and b, and the coach's
// signed style value decides which one helps. Style 6 is a single rating that the coach doesn't
// affect, and an unknown style scores 0.
float Recruit_StyleFit(int k, const uint8_t* coach, const Prospect* p)
{
    const auto r = [p](int i) { return int(p->ratings[i]); };
    int a = 0, b = 0;
    switch (k) {
    case 0:
        a = p->position <= 1 ? (r(1) + r(2) + r(4) + r(9) - 162) / 4 : (r(1) + r(4) + r(9) + r(5) + r(6) - 216) / 5;
        b = (r(13) + r(14) + r(15) + r(16) + r(24) - 269) / 5;
        break;
    case 1:
        a = (r(22) + r(23) + r(12) + r(17) - 273) / 4;
        b = (r(19) + r(24) - 143) / 2;
        break;
    case 2:
        a = (r(1) + r(2) + r(8) - 145) / 3;
        b = (r(11) + r(12) + r(17) + r(0) + r(5) - 343) / 5;
        break;
    case 3:
        a = (r(20) + r(19) + r(7) - 225) / 3;
        b = (r(8) + r(10) - 123) / 2;
        break;
    case 4:
        a = (r(5) + r(6) + r(21) - 85) / 3;
        b = (r(7) + r(8) + r(13) + r(3) + r(18) - 332) / 5;
        break;
    case 5:
        a = (r(9) + r(11) + r(16) + r(5) + r(6) + r(2) - 177) / 6;
        b = (r(10) + r(8) - 123) / 2;
        break;
    case 6:
        return float(r(20) - 81);
    default:
        return 0.0f;
    }
    const int s = StyleValue(coach, k);
    // A positive style rewards a and charges for b, and a negative one does the reverse. At 25 the
    // result is 1.0 * a - 0.5 * b, at -25 it is 1.0 * b - 0.5 * a, and at 0 half of each is added.
    if (s > 0) {
        const float t = 0.02f * float(s);
        return float(a) * (0.5f + t) - float(b) * (1.0f - t);
    }
    if (s < 0) {
        const float t = -0.02f * float(s);
        return float(b) * (0.5f + t) - float(a) * (1.0f - t);
    }
    return 0.5f * float(a) + 0.5f * float(b);
}

float Recruit_CoachFit(const uint8_t* coach, const Prospect* p)
{
    const int level = CoachLevel(coach);
    // A lower coach level scores higher: level 0 adds 10, level 1 adds 5 and level 2 nothing. A
    // missing coach record reads as level 0 with neutral styles.
    return float(int(float(2 - level) * 25.0f)) * 0.2f + 1.5f * Recruit_StyleFit(0, coach, p) * 0.6f +
           Recruit_StyleFit(4, coach, p) * 0.6f + 1.5f * Recruit_StyleFit(2, coach, p) * 0.6f + 45.0f;
}

float Recruit_PlayingTimeScore(const Prospect* p, const uint8_t* coach, int team)
{
    const RecruitUserData* s = Recruit_GetSchool(team);
    const float o = float(p->overall) / 100.0f;
    int best = 0;
    // Finds the best rating among the school's entries at his position, including prospects who
    // have already committed there. Vacancies hold 0 and so don't count as competition.
    for (int k = 0; s && k < kRecruitRosterEntries; ++k)
        if (s->roster[k].position == p->position)
            best = std::max<int>(best, s->roster[k].overall);
    const int size = std::max(1, int(g_RecruitClass.size));
    // Rank shifts the weights. The top prospect has x of about 0.53, so the coach level weighs
    // 1.26 and style fit 0.25; near the end of the class these become about 0.2 and 0.6.
    const float x = float(size - p->rank) / (float(size) * 1.88f);
    const float y = (2.0f - (2.0f * x + 0.2f)) / 3.0f;
    // He expects to play when his overall, less five percent, is at least the best already there.
    // An overall of 8000 becomes 80, then 76: a best of 75 gives 100, a best of 78 gives 60.
    const float base = o - o / 20.0f < float(best) ? 60.0f : 100.0f;
    const float fits = Recruit_StyleFit(3, coach, p) + Recruit_StyleFit(5, coach, p) + Recruit_StyleFit(6, coach, p);
    return base + (2.0f * x + 0.2f) * float(2 - CoachLevel(coach)) * 25.0f + fits * y;
}

int Recruit_ContactScore(const Prospect* p, int team)
{
    const RecruitUserData* s = Recruit_GetSchool(team);
    if (!s)
        return 0;
    // One walk of the log: the points and the weeks with a contact.
    const int week = g_RecruitWeek.week;
    int points = 0;
    uint32_t weeks = 0;
    for (int k = 0; k < s->contactCount; ++k)
        if (LoggedBy(*s, k, p)) {
            points += s->contactPoints[k];
            if (s->contactWeek[k] >= 0 && s->contactWeek[k] < 32)
                weeks |= 1u << s->contactWeek[k];
        }
    int gaps = 0;
    // Counts the weeks so far, the current one included, without a contact. In week 3, with
    // contacts in weeks 0 and 2, there are two gaps and 10 points come off. The 32-week bound
    // keeps the shifts inside the mask.
    for (int w = 0; w <= week && w < 32; ++w)
        gaps += !(weeks >> w & 1);
    // Only schools that have made contact lose points for silence, but the result can fall below
    // 0: one 5-point contact in week 0 is worth -10 by week 3.
    if (gaps >= 1 && week >= 1 && points > 0)
        points -= 5 * gaps;
    for (int u = 0; u < FrontEnd_GetUserCount() && u < kRecruitUserCount; ++u)
        if (FrontEnd_GetUserTeam(u) == team && Recruit_IsScouted(u, p))
            points += 15;
    return points;
}

int Recruit_ComputeInterest(const Prospect* p, int team)
{
    const RecruitUserData* s = Recruit_GetSchool(team);
    if (!p || !s)
        return 0;
    const uint8_t* coach = Coach_GetRecord(team);
    const uint8_t* b = p->biases;
    // Each of the six biases multiplies the score for its own subject, so the same school can rate
    // very differently with two prospects. A contact score of 20 with a bias of 30 adds 2 * 20 *
    // 30 = 1200. The result may be negative.
    const float v = Recruit_ProximityScore(Recruit_CityDistance(p->homeCity, s->homeCity)) * float(b[0]) +
                    Recruit_CoachFit(coach, p) * float(b[1]) + float(s->prestige) * float(b[2]) +
                    s->appeal * float(b[3]) + (Recruit_PlayingTimeScore(p, coach, team) - 75.0f) * float(b[4]) +
                    2.0f * float(Recruit_ContactScore(p, team)) * float(b[5]);
    return int(v);
}

void Recruit_UpdateInterests(Prospect* p)
{
    if (!p || !s_schools || p->committedSchool >= 0)
        return;
    for (int t = 0; t < kRecruitSchoolCount; ++t) {
        // Refills the entries in team order, undoing the last sort. Until FinishPass ranks them
        // again, an entry's index is a team number and not a place.
        p->schools[t].school = uint16_t(t);
        if (!HasVacancy(s_schools[t])) {
            p->schools[t].interest = 0;
            continue;
        }
        const int v = Recruit_ComputeInterest(p, t);
        // Stored in 16 bits; a negative interest comes right again when the
        // pass raises them all.
        p->schools[t].interest = uint16_t(v);
        // The unwrapped value feeds the extremes, since the stored 16 bits can no longer tell a
        // negative interest from a large one.
        g_RecruitWeek.lowInterest = std::min(g_RecruitWeek.lowInterest, v);
        g_RecruitWeek.highInterest = std::max(g_RecruitWeek.highInterest, v);
    }
}

void Recruit_NormaliseInterests()
{
    RecruitClass& c = g_RecruitClass;
    if (g_RecruitWeek.lowInterest >= 0)
        return;
    // Lifting by the lowest value brings it to exactly 0 through 16-bit wrap-around: -200 is
    // stored as 65336, and adding 200 gives 65536, which wraps to 0. The lift is the same
    // throughout, so differences between schools remain.
    const uint16_t lift = uint16_t(-g_RecruitWeek.lowInterest);
    for (int i = 0; c.prospects && i < c.size; ++i) {
        Prospect& p = c.prospects[i];
        // A committed prospect's entries stay 0: they name his school only.
        if (p.committedSchool >= 0)
            continue;
        for (int t = 0; t < kRecruitSchoolCount; ++t) {
            p.schools[t].interest = uint16_t(p.schools[t].interest + lift);
            if (c.rankings)
                c.rankings[i].interest[t] = uint16_t(c.rankings[i].interest[t] + lift);
        }
    }
    // The extremes move with the stored values. With the low end now 0, a second call would change
    // nothing.
    g_RecruitWeek.highInterest += lift;
    g_RecruitWeek.lowInterest = 0;
}

void Recruit_RankSchools(Prospect* p)
{
    ProspectRanking* r = RankingOf(p);
    if (!p || p->committedSchool >= 0)
        return;
    // Stable, so equal interests keep their earlier order, which is by team number after a fresh
    // Recruit_UpdateInterests.
    std::stable_sort(p->schools, p->schools + kRecruitSchoolCount,
                     [](const ProspectSchool& a, const ProspectSchool& b) { return a.interest > b.interest; });
    for (int place = 0; r && place < kRecruitSchoolCount; ++place) {
        const int school = p->schools[place].school;
        if (school >= kRecruitSchoolCount)
            continue;
        // Stores the reverse lookup: p->schools goes from place to school, the ranking from school
        // to place, so PlaceOf needs no search. The standings below read it, which is why this
        // loop comes first.
        r->interest[school] = p->schools[place].interest;
        r->place[school] = uint16_t(place);
    }
    for (int u = 0; u < kRecruitUserCount; ++u) {
        const int team = u < FrontEnd_GetUserCount() ? FrontEnd_GetUserTeam(u) : -1;
        p->standings[u] = team >= 0 && team < kRecruitSchoolCount ? StandingFromPlace(PlaceOf(p, team)) : 0;
    }
}

int Recruit_StandingOfPlace(int place) { return StandingFromPlace(place); }

// ---------------------------------------------------------------------------
// Contacts

int Recruit_AddContact(Prospect* p, int team, int points)
{
    RecruitUserData* s = Recruit_GetSchool(team);
    if (!s)
        return 0;
    // A contact never costs more than the budget: asking 30 with 7 left spends 7. The offer flag
    // further down is judged by what was spent, so a shortened contact may carry no offer.
    const int spent = std::min<int>(points, s->budget);
    // The log has room for a season's contacts; a full log spends nothing.
    if (!p || spent <= 0 || s->contactCount >= kRecruitContactLogSize)
        return s->budget;
    const int k = s->contactCount;
    s->contactProspect[k] = p->index;
    s->contactPoints[k] = uint8_t(spent);
    s->contactWeek[k] = int8_t(g_RecruitWeek.week);
    s->contactOffer[k] = spent >= kRecruitOfferPoints;
    s->budget = uint16_t(s->budget - spent);
    ++s->contactCount;
    // Counts contacts made for computer schools, and also those for user schools while auto-finish
    // runs them.
    if (!Recruit_IsUserSchool(team) || g_RecruitClass.processing)
        p->cpuContacts = uint8_t(p->cpuContacts + 1);
    return s->budget;
}

int Recruit_UserContact(Prospect* p, int points) { return Recruit_AddContact(p, CurrentUserTeam(), points); }

int Recruit_GetUserBudget()
{
    const RecruitUserData* s = CurrentUserSchool();
    return s ? s->budget : 0;
}

int Recruit_GetWeekCount() { return kRecruitWeekCount; }

int Recruit_GetAvailableActions(const Prospect* p)
{
    const RecruitUserData* s = CurrentUserSchool();
    if (!s || !p)
        return 0;
    const int week = g_RecruitWeek.week;
    bool before = false;
    for (int k = 0; k < s->contactCount; ++k)
        before |= LoggedBy(*s, k, p) && s->contactWeek[k] < week;
    // The four bits stand for contact sizes: 8 for 5 points, 4 for 10, 2 for 15 and 1 for other
    // amounts. The last two need a contact in an earlier week. Each size already used this week is
    // then cleared: a first-week contact of 10 points leaves 8.
    int bits = week > 0 && before ? 1 | 2 | 4 | 8 : 4 | 8;
    for (int k = 0; k < s->contactCount; ++k) {
        if (!LoggedBy(*s, k, p) || s->contactWeek[k] != week)
            continue;
        switch (s->contactPoints[k]) {
        case 5: bits &= ~8; break;
        case 10: bits &= ~4; break;
        case 15: bits &= ~2; break;
        default: bits &= ~1; break;
        }
    }
    return bits;
}

int Recruit_CpuContactSize(int budget)
{
    if (g_RecruitWeek.week == 0)
        return kRecruitOfferPoints;
    // The size may exceed the budget, as Recruit_AddContact cuts it to what is left. A budget of
    // 60 asks for 50, the remaining 10 asks for 20 and spends 10, and the week's money is gone.
    if (budget >= 25)
        return 50;
    if (budget >= 15)
        return 30;
    if (budget >= 10)
        return 20;
    if (budget >= 5)
        return 10;
    return budget;   // the week's remainder
}

int Recruit_CpuContactList(int team, int position, int count, Prospect** candidates)
{
    RecruitUserData* s = Recruit_GetSchool(team);
    if (!s || !candidates)
        return 0;
    int contacted = 0;
    for (Prospect** c = candidates; *c && s->budget > 0 && contacted < count; ++c) {
        Prospect* p = *c;
        // The mark keeps one school from contacting the same prospect twice in a week, though the
        // same array is walked several times. A position of -1 accepts all positions.
        if (p->contactMark || (position >= 0 && p->position != position))
            continue;
        p->contactMark = 1;
        ++s->cpuContactsThisWeek;
        // Recruit_AddContact returns the budget left, not success, so a contact is recognised by
        // the log having grown.
        const int before = s->contactCount;
        Recruit_AddContact(p, team, Recruit_CpuContactSize(s->budget));
        if (s->contactCount == before)
            break;   // the log is full
        ++contacted;
    }
    return contacted;
}

void Recruit_CpuSchoolWeek(int team)
{
    RecruitUserData* s = Recruit_GetSchool(team);
    // A user's school is left to its user unless auto-finish is processing. A school with a full
    // roster makes no contacts.
    if (!s || !ClassReady() || (Recruit_IsUserSchool(team) && !g_RecruitClass.processing) || !HasVacancy(*s))
        return;
    if (!EnsureCandidates(g_RecruitClass.size))
        return;
    s->cpuContactsThisWeek = 0;
    int counts[kPositions];
    CountStaying(*s, counts);
    GatherCandidates(team);
    Recruit_CpuContactList(team, -1, 1, s_candidates);
    // Starting at a random position keeps the same one from having first claim on the budget each
    // week.
    const int start = Recruit_RandomInt(kPositions);
    for (;;) {
        bool short_ = false;
        int contacted = 0;
        for (int i = 0; i < kPositions; ++i) {
            const int pos = (start + i) % kPositions;
            if (counts[pos] >= 2)
                continue;
            // The local counts treat a contact as if it filled a place. With one staying player,
            // one prospect at that position is contacted; with none, two are. The roster itself
            // doesn't change here.
            const int n = Recruit_CpuContactList(team, pos, 2 - counts[pos], s_candidates);
            counts[pos] += n;
            contacted += n;
            short_ |= counts[pos] < 2;
        }
        // The rounds end when nobody new could be contacted, the budget is spent, or each position
        // has reached two. Without the first test, a position with no candidates left would loop
        // forever.
        if (contacted == 0 || s->budget == 0 || !short_)
            break;
    }
    // What is left of the budget goes to up to 12 more of the best candidates, whatever their
    // position.
    Recruit_CpuContactList(team, -1, 12, s_candidates);
}

// ---------------------------------------------------------------------------
// The weeks

int Recruit_SearchStep(int continuing)
{
    RecruitClass& c = g_RecruitClass;
    if (!ClassReady())
        return 100;
    if (!continuing) {
        g_RecruitWeek.searchDone = 0;
        BeginPass();
    }
    if (g_RecruitWeek.searchDone >= c.size)
        return 100;
    // Rounded up so that the work takes at most 100 calls and small classes still advance: 250
    // prospects go 3 at a time.
    const int slice = (c.size + 99) / 100;
    for (int n = 0; n < slice && g_RecruitWeek.searchDone < c.size; ++n)
        Recruit_UpdateInterests(&c.prospects[g_RecruitWeek.searchDone++]);
    if (g_RecruitWeek.searchDone < c.size)
        return SlicePercent(g_RecruitWeek.searchDone, c.size);
    FinishPass();
    // The bar returns to its starting height after a search, undoing the weekly lowering done in
    // EndWeek.
    g_RecruitWeek.commitThreshold = kRecruitSearchThreshold;
    return 100;
}

int Recruit_WeekStep(int continuing)
{
    RecruitClass& c = g_RecruitClass;
    if (!ClassReady() || g_RecruitWeek.week >= kRecruitWeekCount)
        return 100;
    if (!continuing)
        StartWeek();
    // The schools' contacts, then every prospect's interests, a slice a call.
    const int total = kRecruitSchoolCount + c.size;
    // A finished week stays finished: calling again as a continuation doesn't run EndWeek twice.
    // The next week begins with continuing 0 or with StartWeek from auto-finish.
    if (g_RecruitWeek.stepDone >= total)
        return 100;
    const int slice = (total + 99) / 100;
    for (int n = 0; n < slice && g_RecruitWeek.stepDone < total; ++n) {
        const int unit = g_RecruitWeek.stepDone++;
        if (unit < kRecruitSchoolCount)
            Recruit_CpuSchoolWeek(unit);
        else
            Recruit_UpdateInterests(&c.prospects[unit - kRecruitSchoolCount]);
    }
    if (g_RecruitWeek.stepDone < total)
        return std::min(99, SlicePercent(g_RecruitWeek.stepDone, total));
    EndWeek();
    return 100;
}

int Recruit_AutoFinishStep(int continuing)
{
    RecruitWeekState& w = g_RecruitWeek;
    if (!continuing || !w.autoRunning) {
        w.autoStartWeek = w.week;
        w.autoWeeksDone = 0;
        w.autoRunning = 1;
        // While this is set, user schools are run like the computer's: they get automatic
        // contacts, and commitments are final instead of pending. Each way out after the last week
        // clears it again.
        g_RecruitClass.processing = 1;
        if (w.week < kRecruitWeekCount && ClassReady())
            StartWeek();
    }
    const int weeks = kRecruitWeekCount - w.autoStartWeek;
    if (weeks <= 0 || !ClassReady() || w.week >= kRecruitWeekCount) {
        w.autoRunning = 0;
        g_RecruitClass.processing = 0;
        return 100;
    }
    const int percent = Recruit_WeekStep(1);
    // Progress spans all the weeks to run: with four weeks, one done and the second half finished,
    // it is (100 + 50) / 4 = 37.
    if (percent < 100)
        return (100 * w.autoWeeksDone + percent) / weeks;
    ++w.autoWeeksDone;
    if (w.week >= kRecruitWeekCount) {
        w.autoRunning = 0;
        g_RecruitClass.processing = 0;
        return 100;
    }
    // The next week must be started here because the step above always continues. Otherwise
    // stepDone would still be at its end and the week would be reported done without running.
    StartWeek();
    return 100 * w.autoWeeksDone / weeks;
}

void Recruit_WeeklyDecision(Prospect* p, int week)
{
    if (!p || week <= 0 || p->committedSchool >= 0 || p->pendingSchool >= 0)
        return;
    const int size = g_RecruitClass.size;
    // Visits and calls weigh more as the weeks go by, for the lesser
    // prospects the more.
    int b[kRecruitBiasCount];
    for (int i = 0; i < kRecruitBiasCount; ++i)
        b[i] = p->biases[i];
    if (b[kBiasVisitsAndCalls] < 100) {
        b[kBiasVisitsAndCalls] += Recruit_RandomInt(4 * (week + 1));
        const int per = (size - 100) / 15;
        // Adds up to about 15 by rank: in a class of 400, per is 20, so rank 200 adds 10. The test
        // on per also avoids dividing by zero in a small class.
        if (p->rank >= 100 && per > 0)
            b[kBiasVisitsAndCalls] += p->rank / per;
        int sum = 0;
        for (int v : b)
            sum += v;
        int given = 0;
        for (int i = 0; i < kRecruitBiasCount - 1; ++i) {
            // Rescales the biases to shares of 100 and writes them back, so the shift carries into
            // later weeks' interests. A weight of 30 in a sum of 120 becomes 25. The last bias
            // takes what is left, never below 0.
            p->biases[i] = uint8_t(sum > 0 ? int(float(b[i]) / float(sum) * 100.0f + 0.49f) : 0);
            given += p->biases[i];
        }
        p->biases[kRecruitBiasCount - 1] = uint8_t(std::max(0, 100 - given));
    }
    const int threshold = g_RecruitWeek.commitThreshold;
    if (week < kRecruitWeekCount - 1) {
        const int r = Recruit_RandomInt(3);
        // Before the last week, one randomly picked school of the top three has to beat the
        // threshold. If it does, all three are tried from the best down, so the school that gets
        // him need not be the one picked.
        if (p->schools[r].interest > threshold)
            for (int place = 0; place < 3; ++place)
                if (Recruit_TryCommit(p, p->schools[place].school, kCommitNeedsOffer))
                    return;
        // Interest falls along the ranked list, so the loop can stop at the first school not above
        // the threshold.
        for (int place = 3; place < kRecruitSchoolCount && p->schools[place].interest > threshold; ++place)
            if (Recruit_TryCommit(p, p->schools[place].school, kCommitNeedsOffer))
                return;
        return;
    }
    for (int pass = 0; pass < 2; ++pass)
        for (int place = 0; place < kRecruitSchoolCount; ++place) {
            const int team = p->schools[place].school;
            // In the last week the threshold no longer applies. The first pass is strict, asking
            // an offer from user schools and a vacancy at his position from computer schools; the
            // second drops both demands.
            const int mode = Recruit_IsUserSchool(team) ? (pass == 0 ? kCommitNeedsOffer : kCommitNoOffer)
                                                        : (pass == 0 ? kCommitNeedsPosition : kCommitByUser);
            if (Recruit_TryCommit(p, team, mode))
                return;
        }
}

int Recruit_TryCommit(Prospect* p, int team, int mode)
{
    RecruitUserData* s = Recruit_GetSchool(team);
    if (!p || !s || p->committedSchool >= 0)
        return 0;
    if (mode == kCommitNeedsOffer) {
        bool offered = false;
        for (int k = 0; k < s->contactCount; ++k)
            offered |= LoggedBy(*s, k, p) && s->contactOffer[k];
        if (!offered)
            return 0;
    }
    int slot = -1;
    // A vacancy at his own position is preferred, and the next loop takes any other one unless the
    // mode demands the position.
    for (int k = 0; k < kRecruitRosterEntries && slot < 0; ++k)
        if (s->roster[k].vacancy && s->roster[k].position == p->position)
            slot = k;
    if (slot < 0 && mode == kCommitNeedsPosition)
        return 0;
    for (int k = 0; k < kRecruitRosterEntries && slot < 0; ++k)
        if (s->roster[k].vacancy)
            slot = k;
    if (slot < 0)
        return 0;
    // A user's school decides on its own: the prospect waits for it.
    if ((mode == kCommitNeedsOffer || mode == kCommitNoOffer) && Recruit_IsUserSchool(team) &&
        !g_RecruitClass.processing) {
        if (mode == kCommitNoOffer && s->pendingThisWeek >= kRecruitPendingLimit)
            return 0;
        // No roster place is reserved while he waits. The return value is 1 as well, so callers
        // stop trying further schools just as after a real commitment.
        p->pendingSchool = int16_t(team);
        ++s->pendingThisWeek;
        return 1;
    }
    RosterSlotEntry& e = s->roster[slot];
    e.vacancy = 0;
    p->committedSchool = int16_t(team);
    // All entries now name his school with interest 0. Later passes skip committed prospects, so
    // these values stay, and the report needs to show just the first.
    for (ProspectSchool& school : p->schools) {
        school.school = uint16_t(team);
        school.interest = 0;
    }
    for (int32_t& standing : p->standings)
        standing = 0;
    CopyText(e.firstName, sizeof e.firstName, p->firstName);
    CopyText(e.lastName, sizeof e.lastName, p->lastName);
    // Height and weight are stored as offsets: a height code of 30 becomes 78 and a weight code of
    // 110 becomes 210.
    e.height = uint16_t(p->heightCode + 48);
    e.weight = uint16_t(p->weightCode + 100);
    // The entry takes the prospect's own position, which may differ from the one the vacancy was
    // meant for.
    e.position = p->position;
    // About nine tenths of his overall, in whole numbers: 8000 gives 80 - 8 = 72.
    e.overall = uint16_t(p->overall / 100 - p->overall / 1000);
    e.classYear = 1;
    const int playerSlot = team * kRecruitRosterEntries + slot;
    Recruit_MakePlayer(p, playerSlot, 1, e.height, e.weight, e.position);
    // The jersey is read from the player's slot after Recruit_MakePlayer has been called for it,
    // so the two steps can't be swapped.
    if (const PlayerRecord* player = Save_GetSlotPlayer(playerSlot))
        e.jersey = player->jersey;
    return 1;
}

int Recruit_IsUserSchool(int team)
{
    for (int u = 0; u < FrontEnd_GetUserCount() && u < kRecruitUserCount; ++u)
        if (FrontEnd_GetUserTeam(u) == team)
            return 1;
    return 0;
}

// ---------------------------------------------------------------------------
// What the screens read

void Recruit_SetScouted(int user, Prospect* p)
{
    if (p && user >= 0 && user < kRecruitUserCount)
        p->scouted = uint8_t(p->scouted | 1u << user);
}

int Recruit_IsScouted(int user, const Prospect* p)
{
    return p && user >= 0 && user < kRecruitUserCount ? (p->scouted >> user) & 1 : 0;
}

int Recruit_GetStatusFlags(const Prospect* p)
{
    if (!p)
        return 0;
    const int team = CurrentUserTeam();
    // A prospect committed to the user's team carries both the "ours" and the "committed" flag;
    // one lost to another school carries "committed" alone. Points spent are flagged separately,
    // whatever the outcome.
    int flags = p->committedSchool < 0 ? kRecruitStatusOpen
                : p->committedSchool == team ? kRecruitStatusOurs | kRecruitStatusCommitted
                                             : kRecruitStatusCommitted;
    if (Recruit_SchoolPointsFor(p, team) > 0)
        flags |= kRecruitStatusSpent;
    return flags;
}

int Recruit_AnyPendingCommitment()
{
    const RecruitClass& c = g_RecruitClass;
    for (int i = 0; c.prospects && i < c.size; ++i)
        if (c.prospects[i].pendingSchool >= 0)
            return 1;
    return 0;
}

int Recruit_SchoolPointsFor(const Prospect* p, int team)
{
    return Recruit_SchoolPointsInWeek(team, p, -1);
}

// Week -1 counts every week.
int Recruit_SchoolPointsInWeek(int team, const Prospect* p, int week)
{
    const RecruitUserData* s = Recruit_GetSchool(team);
    int sum = 0;
    for (int k = 0; s && p && k < s->contactCount; ++k)
        if (LoggedBy(*s, k, p) && (week < 0 || s->contactWeek[k] == week))
            sum += s->contactPoints[k];
    return sum;
}

int Recruit_KnowledgeLevel(const Prospect* p, int team)
{
    const RecruitUserData* s = Recruit_GetSchool(team);
    if (!p)
        return 0;
    // Scouting counts one and each logged contact with points counts one more, in any week. A
    // scouted prospect with two contacts reaches level 3, which opens the full report.
    int level = Recruit_IsScouted(FrontEnd_GetCurrentUser(), p);
    for (int k = 0; s && k < s->contactCount; ++k)
        level += LoggedBy(*s, k, p) && s->contactPoints[k] != 0;
    return level;
}

float Recruit_GetStanding(const Prospect* p, int user)
{
    return p && user >= 0 && user < kRecruitUserCount ? float(p->standings[user]) : 0.0f;
}

RosterSlotEntry* Recruit_GetUserRosterEntry(int slot)
{
    RecruitUserData* s = CurrentUserSchool();
    return s && slot >= 0 && slot < kRecruitRosterEntries ? &s->roster[slot] : nullptr;
}

int Recruit_GetCaliber(const Prospect* p) { return p ? p->caliber : 0; }
int Recruit_GetProspectCount() { return g_RecruitClass.size; }

Prospect* Recruit_GetListedProspect(int index)
{
    const RecruitClass& c = g_RecruitClass;
    if (index < 0 || index >= c.size)
        return nullptr;
    if (c.display && c.display[0]) {
        // Walks from the front because the list's length is known just by its null. Entries behind
        // the null may be left from an earlier, longer list, so a direct look at the index could
        // return one of them.
        for (int i = 0; i <= index; ++i)
            if (!c.display[i])
                return nullptr;
        return c.display[index];
    }
    // With no display array, or with an empty one, the index counts through the class order
    // instead.
    return c.order ? c.order[index] : nullptr;
}

void Recruit_SetSelectedState(int state)
{
    // kRecruitAllStates itself is accepted, as the choice of no single state. Other numbers out of
    // range leave the selection unchanged.
    if (state >= 0 && state <= kRecruitAllStates)
        g_RecruitWeek.selectedState = state;
}

int Recruit_GetSelectedState() { return g_RecruitWeek.selectedState; }
