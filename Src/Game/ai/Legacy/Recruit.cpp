// The prospect generator, the all-star class and teams, and writing a
// prospect into a roster slot.
#include "Game/ai/Legacy/Recruit.h"

#include <algorithm>

#include "Game/ai/Legacy/Career.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zktime.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"
#include "Game/screens/ScreenServices.h"

// Rolls classes of prospects, rates and ranks them, and turns the all-star class into roster
// players and two teams. Recruit_GenerateProspects drives the work on g_RecruitClass: it picks the
// storage, rolls each prospect, rescales ratings against the whole class, then derives overall,
// rank and caliber in that order. A class lives either in heap arrays or in the static all-star
// buffers, and isAllStar tells the two apart when arrays are released. s_allStarSaved links two
// classes: while it is set, the next heap class takes its first prospects from the all-star class.
// Recruit_BuildProspectTeams creates that class and fills the teams, while
// Recruit_RestoreAllStarProspects recomputes what follows from the records already in the buffers.
RecruitClass g_RecruitClass;

namespace {

// The all-star class lives for the whole run, so that it survives between
// recruiting seasons and is saved with the career.
Prospect s_allStar[kRecruitProspectCount];
Prospect* s_allStarOrder[kRecruitListCapacity];
// ListAll writes a null after the last pointer, so this list needs room for one entry more than
// the class holds.
Prospect* s_allStarDisplay[kRecruitListCapacity];
// Set by Recruit_AllocBuffers and not cleared afterwards; until then
// Recruit_RestoreAllStarProspects does nothing.
bool s_buffersReady = false;
bool s_allStarSaved = false;     // the all-star class belongs to the career

// Bit masks of playable positions, bit 0 for PG up to bit 4 for C. One of the 16 entries is drawn
// evenly, so repeats act as weights: 4 (SF) and 16 (C) come up three times in sixteen, the pair 24
// (PF and C) once.
constexpr uint8_t kPositionSets[16] = {1, 2, 4, 8, 16, 1, 2, 4, 8, 16, 16, 4, 3, 6, 12, 24};
// Primary position by set index, which is the mask minus 1 except for mask 24, which has index 14.
// Mask 6 (SG and SF) is index 5 and gives 1, SG; index 15 is the pure centre.
constexpr uint8_t kPrimaryBySet[16] = {0, 1, 0, 2, 0, 1, 1, 3, 2, 3, 3, 2, 2, 3, 3, 4};

struct GrowthRow {
    // growth is the percentage of moves that go up from base; minimum and maximum bound the result
    // after the move.
    int base, minimum, maximum, growth;
};

// Height in inches by set index. The tests run upwards and rely on the earlier ones having
// returned, so a new case must keep that order.
constexpr GrowthRow HeightRow(int set)
{
    if (set == 0)
        return {73, 66, 80, 65};
    if (set <= 2)
        return {74, 68, 80, 65};
    if (set == 3)
        return {78, 75, 81, 65};
    if (set <= 6)
        return {77, 76, 79, 65};
    if (set <= 14)
        return {80, 78, 82, 65};
    return {82, 80, 92, 85};
}

constexpr GrowthRow SkillPointRow(int set) { return set == 15 ? GrowthRow{112, 80, 144, 85} : GrowthRow{112, 80, 144, 65}; }

// Pounds by height in inches minus 48, for 48 to 95 inches: 78 inches is entry 30, 185 pounds.
// Recruit_RollBody clamps the height to this range before the lookup.
constexpr uint16_t kBaseWeight[48] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                      110, 110, 115, 115, 120, 120, 125, 130, 135, 140, 145, 150,
                                      160, 165, 166, 170, 175, 180, 185, 190, 200, 205, 210, 220,
                                      225, 230, 235, 240, 245, 250, 255, 260, 265, 270, 275, 280};

// The weights add up to 258, more than the largest draw of 255, so the running sum in
// Recruit_RollBody always reaches the draw.
constexpr uint8_t kAppearanceWeights[10] = {26, 13, 13, 26, 51, 13, 13, 13, 26, 64};
// First of six neighbouring rows of kSkillPriority for a set index; a draw of 0 to 5 is added. The
// highest base, 24, therefore ends at the table's last row, 29.
constexpr uint8_t kTypeBase[16] = {0, 6, 0, 12, 0, 6, 6, 18, 18, 18, 0, 12, 18, 12, 18, 24};

// A row lists skill numbers from most to least favoured for one player type. The place in the row
// decides both the starting level and the chance of gaining more in Recruit_DistributeSkillLevels.
constexpr uint8_t kSkillPriority[30][16] = {
    {4, 3, 0, 5, 10, 13, 11, 12, 1, 14, 15, 7, 2, 8, 9, 6},  {4, 3, 0, 5, 14, 10, 13, 15, 11, 12, 1, 2, 8, 9, 7, 6},
    {0, 1, 4, 3, 10, 13, 11, 12, 5, 14, 15, 9, 2, 7, 8, 6},  {5, 0, 1, 4, 3, 2, 13, 6, 15, 14, 10, 11, 12, 8, 9, 7},
    {10, 11, 12, 4, 3, 0, 1, 13, 5, 14, 15, 2, 8, 9, 7, 6},  {5, 0, 1, 4, 3, 2, 13, 6, 15, 14, 10, 11, 12, 8, 9, 7},
    {10, 11, 12, 13, 1, 4, 3, 0, 8, 9, 5, 7, 6, 15, 14, 2},  {10, 12, 11, 13, 4, 3, 0, 1, 5, 7, 8, 9, 6, 15, 14, 2},
    {1, 0, 8, 9, 2, 13, 4, 10, 11, 12, 3, 5, 14, 7, 6, 15},  {5, 0, 1, 2, 13, 6, 15, 14, 4, 3, 10, 11, 12, 8, 9, 7},
    {1, 0, 8, 9, 2, 13, 4, 3, 10, 11, 12, 5, 14, 7, 6, 15},  {5, 0, 1, 2, 13, 6, 15, 14, 4, 3, 10, 11, 12, 8, 9, 7},
    {10, 9, 8, 5, 11, 2, 6, 0, 7, 4, 1, 15, 14, 12, 13, 3},  {10, 12, 11, 13, 0, 1, 8, 4, 3, 5, 7, 9, 6, 15, 14, 2},
    {1, 0, 8, 9, 2, 13, 7, 4, 10, 11, 12, 3, 5, 14, 6, 15},  {7, 2, 9, 8, 15, 5, 10, 11, 6, 0, 4, 14, 1, 12, 13, 3},
    {5, 0, 1, 2, 13, 6, 15, 14, 8, 4, 3, 10, 11, 12, 9, 7},  {5, 15, 14, 8, 7, 6, 2, 1, 9, 11, 12, 13, 4, 3, 0, 10},
    {7, 6, 5, 2, 8, 1, 9, 15, 14, 11, 12, 13, 4, 3, 0, 10},  {8, 9, 7, 10, 15, 14, 0, 6, 5, 1, 11, 12, 13, 4, 3, 2},
    {5, 7, 6, 0, 8, 9, 2, 15, 14, 1, 13, 4, 3, 10, 11, 12},  {6, 5, 7, 15, 14, 8, 9, 1, 10, 11, 13, 4, 12, 3, 2, 0},
    {9, 8, 15, 7, 2, 1, 14, 6, 5, 11, 13, 4, 3, 12, 0, 10},  {5, 15, 6, 7, 2, 14, 8, 1, 9, 11, 13, 4, 3, 0, 12, 10},
    {7, 6, 5, 15, 14, 8, 9, 4, 3, 1, 10, 11, 12, 13, 2, 0},  {8, 9, 7, 1, 5, 2, 0, 6, 15, 14, 4, 3, 10, 11, 12, 13},
    {7, 8, 2, 6, 9, 5, 15, 14, 1, 11, 13, 4, 3, 0, 10, 12},  {6, 5, 7, 15, 14, 8, 2, 9, 1, 10, 11, 13, 4, 3, 12, 0},
    {5, 7, 6, 15, 14, 8, 9, 2, 13, 0, 1, 4, 3, 10, 11, 12},  {5, 7, 6, 15, 14, 8, 9, 2, 13, 0, 1, 4, 3, 10, 11, 12},
};

// Chance factor in 256ths by place in the priority row, from about 80% for the first skill to
// about 20% for the last.
constexpr uint16_t kRankWeight[16] = {205, 192, 179, 167, 154, 141, 128, 128, 128, 128, 115, 102, 90, 77, 64, 51};
// Chance factor in 256ths of rising from a given level; it shrinks as the level grows, so high
// levels are rare.
constexpr uint16_t kLevelChance[16] = {256, 243, 230, 218, 205, 192, 179, 167, 154, 128, 102, 77, 51, 26, 13, 0};
// Exclusive bound by skill: a cap of 14 lets the share-out raise the skill to 13.
constexpr uint8_t kLevelCap[16] = {14, 14, 14, 13, 13, 13, 13, 13, 14, 14, 14, 14, 14, 14, 13, 13};
constexpr uint8_t kDunkByLevel[16] = {0, 2, 4, 6, 8, 10, 15, 20, 30, 40, 50, 60, 70, 80, 85, 90};

// Target range of one rating, numbered as in the prospect's own array and not as in the player's
// record.
struct RescaleRange {
    uint8_t rating, low, high;
};
// The eight ratings missing here are those Recruit_RatingsFromSkills builds with its rounding
// formulas; they keep the values given there.
constexpr RescaleRange kRescaled[17] = {{4, 0, 90},   {5, 0, 90},   {7, 45, 90},  {8, 0, 90},   {10, 45, 93},
                                        {11, 45, 90}, {12, 45, 90}, {13, 30, 90}, {14, 35, 90}, {15, 5, 90},
                                        {17, 40, 90}, {18, 45, 90}, {19, 35, 90}, {20, 65, 95}, {22, 45, 95},
                                        {23, 40, 95}, {24, 35, 85}};

constexpr uint8_t kAppearanceOffsets[15] = {81, 82, 84, 86, 89, 90, 98, 100, 101, 103, 105, 106, 107, 110, 111};

constexpr const char* kPositionAbbrev[5] = {"PG", "SG", "SF", "PF", "C"};

// Draws here come from the name generator's state, apart from the rating noise, which uses the
// global generator. Adding or removing a draw shifts everything rolled after it.
uint64_t Next() { return ZkRandom_Next(&g_NameGenRng); }

// Null when the roster is not loaded or the slot is out of range, so callers have to test the
// result.
PlayerRecord* SlotPlayer(int slot)
{
    if (!g_RosterData || !g_RosterData->players || slot < 0 || uint32_t(slot) >= g_RosterData->playerCount)
        return nullptr;
    return &g_RosterData->players[slot];
}

// Prospects past the roster's last team slot take their look from the last
// prospect slot there is.
int LookSlot(int prospectIndex)
{
    return kRecruitFirstProspectSlot + std::clamp(prospectIndex, 0, kRosterTeamPlayerSlots - 1 - kRecruitFirstProspectSlot);
}

bool NameTablesLoaded()
{
    return g_FirstNameList.entries && g_FirstNameList.count > 0 && g_FirstNameList.weightSum > 0 &&
           g_LastNameList.entries && g_LastNameList.count > 0 && g_LastNameList.weightSum > 0;
}

// The indices are what counts and the strings are only derived from them, so this can be run again
// after a record has been copied. An index outside its table gives an empty name.
void ReadNamesFromTables(Prospect* p)
{
    const bool firstOk = g_FirstNameList.entries && p->firstNameIndex < g_FirstNameList.count;
    const bool lastOk = g_LastNameList.entries && p->lastNameIndex < g_LastNameList.count;
    Recruit_CopyNarrowName(p->firstName, sizeof p->firstName, firstOk ? g_FirstNameList.entries[p->firstNameIndex].name : nullptr);
    Recruit_CopyNarrowName(p->lastName, sizeof p->lastName, lastOk ? g_LastNameList.entries[p->lastNameIndex].name : nullptr);
}

// p->index must be set beforehand, because the skin tone of the matching look slot is passed to
// the name draw.
void DrawNames(Prospect* p, uint8_t* usedBitmap)
{
    if (!NameTablesLoaded())
        return;
    const PlayerRecord* look = SlotPlayer(LookSlot(p->index));
    const int skinTone = look ? look->appearance[kAppearanceSkinColour] : 0;
    int16_t first = 0, last = 0;
    // A class larger than the name pairs there are would draw for ever.
    for (int tries = 0; tries < 4096; ++tries)
        if (Names_PickRandomPair(&first, &last, usedBitmap, &g_FirstNameList, &g_LastNameList, skinTone))
            break;
    // If no try succeeded, whatever the last one left in the two indices is taken; they start at
    // 0.
    p->firstNameIndex = uint16_t(first);
    p->lastNameIndex = uint16_t(last);
    ReadNamesFromTables(p);
}

// Overall on a scale of 10000, worked out on a temporary player that carries just the prospect's
// ratings and position.
int OverallOf(const Prospect* p)
{
    PlayerRecord player;
    Recruit_FillRatingPlayer(p, &player);
    return int(Player_GetOverallRating(&player) * 10000.0f);
}

// Scales overall so that the best prospect has 10000: with a best of 8000, a 6000 becomes 7500.
// Caliber is thus relative to the class. When all are 0 the values stay, which also avoids
// dividing by zero.
void NormaliseOverall(Prospect* prospects, int count)
{
    int best = 0;
    for (int i = 0; i < count; ++i)
        best = std::max<int>(best, prospects[i].overall);
    if (best <= 0)
        return;
    for (int i = 0; i < count; ++i)
        prospects[i].overall = uint16_t(int(float(prospects[i].overall) / float(best) * 10000.0f));
}

// The sort empties the display list, so the list must be filled after it.
void ListAll(RecruitClass* c)
{
    Recruit_SortProspects(1);
    for (int i = 0; i < c->size; ++i)
        c->display[i] = c->order[i];
    c->display[c->size] = nullptr;
}

// Only repoints the class at the static arrays. isAllStar keeps FreeClassArrays from handing those
// arrays to the heap.
void UseAllStarBuffers(int count)
{
    g_RecruitClass.prospects = s_allStar;
    g_RecruitClass.order = s_allStarOrder;
    g_RecruitClass.display = s_allStarDisplay;
    g_RecruitClass.size = count;
    g_RecruitClass.isAllStar = 1;
}

// Copes with a partly allocated class, since each pointer is tested, and may run twice, since all
// are cleared. Rankings come from the heap for both kinds of class, so they are released outside
// the isAllStar test.
void FreeClassArrays()
{
    if (!g_RecruitClass.isAllStar) {
        if (g_RecruitClass.order)
            ZkHeap_Free(g_RecruitClass.order);
        if (g_RecruitClass.display)
            ZkHeap_Free(g_RecruitClass.display);
        if (g_RecruitClass.prospects)
            ZkHeap_Free(g_RecruitClass.prospects);
    }
    if (g_RecruitClass.rankings)
        ZkHeap_Free(g_RecruitClass.rankings);
    g_RecruitClass.prospects = nullptr;
    g_RecruitClass.order = nullptr;
    g_RecruitClass.display = nullptr;
    g_RecruitClass.rankings = nullptr;
    g_RecruitClass.isAllStar = 0;
    g_RecruitClass.size = 0;
}

// A team may take a player at his position while it has fewer than three
// there, and a third only once it has two at every position.
bool TeamTakes(const int counts[5], int position)
{
    if (counts[position] >= 3)
        return false;
    if (counts[position] < 2)
        return true;
    // With counts {2, 2, 2, 2, 1} a third point guard is refused until a second centre has been
    // taken; at two everywhere a third is allowed at any position.
    for (int k = 0; k < 5; ++k)
        if (counts[k] < 2)
            return false;
    return true;
}

// Points the roster at consecutive player slots. Entries past the clamped count are left as they
// were, so rosterCount decides which ones are valid.
void LinkAllStarTeam(int team, int firstSlot, int count)
{
    TeamRecord* t = Roster_GetTeam(team);
    if (!t)
        return;
    const int n = std::clamp(count, 0, kRosterPlayersPerTeam);
    for (int k = 0; k < n; ++k)
        t->roster[k] = SlotPlayer(firstSlot + k);
    t->rosterCount = uint16_t(n);
}

// A height above 0 marks a slot as filled. Gaps are counted past, yet the caller links the first n
// slots, so players must sit at the front of the block, as Recruit_BuildProspectTeams places them.
int CountFilledSlots(int firstSlot)
{
    int n = 0;
    for (int k = 0; k < kRosterPlayersPerTeam; ++k) {
        const PlayerRecord* p = SlotPlayer(firstSlot + k);
        if (p && p->height > 0)
            ++n;
    }
    return n;
}

void RebuildAllStarLineups()
{
    for (int t = kRosterCollegeTeams; t < kRosterTeamSlots; ++t)
        if (TeamRecord* team = Roster_GetTeam(t))
            Team_BuildLineups(team, 1);
}

// The slot keeps its own id and takes everything else. The old occupant is released before the
// copy overwrites its record, and gameRecord and model are cleared so that two players do not
// refer to the same objects.
void CopyIntoTeamSlot(int fromSlot, int toSlot)
{
    PlayerRecord* from = SlotPlayer(fromSlot);
    PlayerRecord* to = SlotPlayer(toSlot);
    if (!from || !to || from == to)
        return;
    const uint16_t id = to->id;
    FrontEnd_ReleaseCreatedPlayerSlot(to);
    ZkMem_Copy(to, from, sizeof *to);
    to->id = id;
    to->gameRecord = nullptr;
    to->model = nullptr;
}

} // namespace

// Takes at most room - 1 characters, each cut to one byte, and fills the rest with zeros, so the
// text is terminated and no earlier name shows through. A null name gives an empty string.
void Recruit_CopyNarrowName(char* out, int room, const ZkWChar* name)
{
    int i = 0;
    for (; name && i < room - 1 && name[i]; ++i)
        out[i] = char(name[i]);
    for (; i < room; ++i)
        out[i] = 0;
}

// ---------------------------------------------------------------------------
// Random draws

int Recruit_RandomInt(int n)
{
    // The answer lies in 0 to |n| - 1. These two values return without spending a draw; 0 would
    // also divide by zero below.
    if (n == -1 || n == 0)
        return 0;
    // Widened before negating, because the lowest int has no positive counterpart.
    const uint64_t m = n < 0 ? uint64_t(-int64_t(n)) : uint64_t(n);
    return int(Next() % m);
}

// A random move of whole steps, usually small. With threshold 166, step 1, 16 steps at most,
// chance 128 and no decay, a first draw of 200 makes the sign negative and a second of 50 passes;
// further draws of 100, 90 and 240 then give three steps, -3. A second draw of 128 or more answers
// 0.
int Recruit_RandomSteps(int threshold, int step, int maxSteps, int chance, int decay)
{
    const int s = int(Next() % 255);
    const int c = int(Next() % 255);
    if (c >= chance)
        return 0;
    const int sign = s > threshold ? -1 : 1;
    int k = 1;
    while (k < maxSteps) {
        // decay makes each further step less likely than the one before; with 0 the chance stays
        // the same.
        if (decay)
            chance -= decay;
        if (int(Next() % 255) >= chance)
            break;
        ++k;
    }
    return sign * step * k;
}

// ---------------------------------------------------------------------------
// Buffers and the season

void Recruit_AllocBuffers()
{
    // Besides loading the locations, this wipes the all-star class and forgets that the career
    // owned one.
    Recruit_LoadLocationData();
    ZkMem_Set(s_allStar, 0, sizeof s_allStar);
    ZkMem_Set(s_allStarOrder, 0, sizeof s_allStarOrder);
    ZkMem_Set(s_allStarDisplay, 0, sizeof s_allStarDisplay);
    s_buffersReady = true;
    s_allStarSaved = false;
}

// Prepares the schools that Recruit_FreeSchools later releases. The seed comes from the clock, so
// a class differs from run to run.
void Recruit_InitSeason()
{
    ZkRandom_Seed(&g_NameGenRng, uint32_t(ZkTime_GetTicks()));
    Recruit_SetUpSchools();
    Recruit_BuildNeighbourMasks();
}

int Recruit_GetClassSize()
{
    int departing = 0;
    for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot)
        if (const PlayerRecord* p = SlotPlayer(slot))
            departing += p->classYear >= 5;
    // Rounds the departing players down to a hundred and adds 200, but never goes below 1500. For
    // 1437 departing the class is 1600; there are at least 101 more prospects than departures.
    return std::max(1500, departing + 200 - departing % 100);
}

// ---------------------------------------------------------------------------
// Rolling a prospect

void Recruit_PickHomeTown(Prospect* p, int region, const StateRecord* states)
{
    // regionWeight packs two values: the quotient by 32, plus 1, is the region, and the remainder
    // is the state's weight. 70 means region 3 with weight 6. A region below 1 accepts every
    // state.
    if (!p || !states)
        return;
    int total = 0;
    for (int s = 0; s < kRecruitStateCount; ++s)
        if (region < 1 || states[s].regionWeight / 32 + 1 == region)
            total += states[s].regionWeight % 32;
    if (total <= 0)
        return;
    // The draw stays below total, and the loop below filters states just as the sum above did, so
    // the running sum is bound to reach it. The two filters must stay the same.
    const int r = int(Next() % 65535) % total;
    int state = -1, sum = 0;
    for (int s = 0; s < kRecruitStateCount; ++s) {
        if (region >= 1 && states[s].regionWeight / 32 + 1 != region)
            continue;
        sum += states[s].regionWeight % 32;
        if (sum >= r) {
            state = s;
            break;
        }
    }
    if (state < 0)
        return;
    // The state is stored before the city data is looked at, so a prospect gets a home state even
    // where no city can be drawn.
    p->homeState = uint8_t(state);
    const char* code = Recruit_GetStateCode(state);
    p->homeStateCode[0] = code[0];
    p->homeStateCode[1] = code[1];
    p->homeStateCode[2] = 0;

    const StateCities& sc = g_RecruitStateCities[state];
    if (!g_RecruitCities || sc.count == 0 || sc.largestPopulation <= 0)
        return;
    // Starts at a random city and accepts it in proportion to its population: where the largest
    // has 800000, a city of 200000 passes a quarter of the time. A refusal moves on to the next
    // city, wrapping round; after one full round without success homeCity keeps its earlier value.
    int city = int(Next() % sc.count);
    for (int tries = 0; tries < sc.count; ++tries) {
        const CityRecord& c = g_RecruitCities[sc.first + city];
        if (int(Next() % uint32_t(sc.largestPopulation)) < c.population) {
            p->homeCity = uint16_t(sc.first + city);
            return;
        }
        city = (city + 1) % sc.count;
    }
}

// Rolls percentages that add up to exactly 100, the last one taking what the others leave. For
// rolls of 1, 1, 1, 1, 1 and 4 the sum is 9, the first five get 11 each and the last gets 45.
void Recruit_RollBiases(Prospect* p)
{
    int v[kRecruitBiasCount];
    int sum = 0;
    for (int i = 0; i < kRecruitBiasCount; ++i) {
        // The threshold of 256 lies above every draw, so the move is never negative and each value
        // is at least 1; the sum can therefore not be 0.
        v[i] = Recruit_RandomSteps(256, 1, 32, 218, 0) + 1;
        if (i == kRecruitBiasCount - 1)
            v[i] = std::max(v[i], 4);
        sum += v[i];
    }
    int given = 0;
    for (int i = 0; i < kRecruitBiasCount - 1; ++i) {
        p->biases[i] = uint8_t((v[i] * 100 + sum / 2) / sum);
        given += p->biases[i];
    }
    // Rounding the five up can overshoot 100: the excess comes off the largest.
    while (given > 100) {
        uint8_t* largest = std::max_element(p->biases, p->biases + kRecruitBiasCount - 1);
        --*largest;
        --given;
    }
    p->biases[kRecruitBiasCount - 1] = uint8_t(100 - given);
}

// A zero argument means that the value is to be rolled; Recruit_GenerateProspects passes zeros
// throughout.
void Recruit_RollBody(Prospect* p, int always1, int positionSet, int height, int weight)
{
    p->always1 = uint8_t(always1 ? always1 : 1);
    const int set = positionSet ? positionSet : kPositionSets[Next() % 16];
    const int setIndex = set == 24 ? 14 : std::clamp(set - 1, 0, 15);
    p->positionSetIndex = uint8_t(setIndex);
    p->position = kPrimaryBySet[setIndex];
    p->positionBit = uint8_t(1u << p->position);

    int h = height;
    if (!h) {
        const GrowthRow row = HeightRow(setIndex);
        // For set index 3 the base is 78: two steps up give 80 inches, while five would give 83
        // and are cut to 81.
        h = std::clamp(row.base + Recruit_RandomSteps(uint8_t(row.growth * 256 / 100), 1, 16, 128, 0), row.minimum,
                       row.maximum);
    }
    h = std::clamp(h, 48, 48 + 47);
    // Stored as inches above 48 and pounds above 100 so that both fit a byte. A rolled weight code
    // is at most 280 + 63 - 100 = 243. Recruit_BuildProspectTeams adds the offsets back.
    p->heightCode = uint8_t(h - 48);
    p->weightCode = weight ? uint8_t(std::clamp(weight - 100, 0, 255))
                           : uint8_t(kBaseWeight[h - 48] + int(Next() % 64) - 100);
    // True for 51 of the 256 values, about one prospect in five.
    p->rareFlag = Next() % 256 > 204 ? 1 : 0;
    const int r = int(Next() % 256);
    int sum = 0;
    p->appearance = 9;
    for (int i = 0; i < 10; ++i) {
        sum += kAppearanceWeights[i];
        if (sum >= r) {
            p->appearance = uint8_t(i);
            break;
        }
    }
}

// Rolls the player type and a budget of skill points. With quality 1.25 the base of 112 becomes
// 140 and the bounds 100 and 180; three steps of 4 up and a final draw of 2 make 154.
void Recruit_RollSkillPoints(Prospect* p, float quality)
{
    const int setIndex = std::clamp<int>(p->positionSetIndex, 0, 15);
    const int type = kTypeBase[setIndex] + int(Next() % 255) % 6;
    p->playerType = uint8_t(type);
    const GrowthRow row = SkillPointRow(setIndex);
    int points = Recruit_RandomSteps(row.growth * 256 / 100, 4, 8, 167, 0) + int(quality * float(row.base)) +
                 int((Next() % 65535) & 3);
    points = std::clamp(points, int(quality * float(row.minimum)), int(quality * float(row.maximum)));
    Recruit_DistributeSkillLevels(p, points, type);
    // Provisional: Recruit_GenerateProspects replaces this with the overall worked out from the
    // finished ratings.
    p->overall = uint16_t(std::max(points, 0));
}

// Shares the points out so that the levels plus remaining equal points throughout. For 154 points
// the base is 3 and 106 remain; after the favoured skills are raised and the others lowered the
// levels hold 60, which leaves 94 for the random share-out.
void Recruit_DistributeSkillLevels(Prospect* p, int points, int type)
{
    const uint8_t* row = kSkillPriority[std::clamp(type, 0, 29)];
    const int base = std::max(points / 32 - 1, 0);
    for (int s = 0; s < kRecruitSkillCount; ++s)
        p->skillLevels[s] = int16_t(base);
    int remaining = points - 16 * base;
    for (int k = 0; k < kRecruitSkillCount; ++k) {
        int16_t& level = p->skillLevels[row[k]];
        int wanted = level;
        if (k < 4)
            wanted = std::max<int>(level, 7);
        else if (k < 8)
            wanted = std::max<int>(level, 6);
        else if (k < 12)
            wanted = std::min<int>(level, 2);
        else
            wanted = 0;
        // Raising a level spends points and lowering one gives them back, so remaining may end up
        // on either side of zero.
        remaining -= wanted - level;
        level = int16_t(wanted);
    }
    // Levels stay within 0 and their caps; a walk that can move nothing ends
    // the share-out.
    while (remaining != 0) {
        bool movable = false;
        for (int k = 0; k < kRecruitSkillCount && remaining != 0; ++k) {
            const int s = row[k];
            const int level = p->skillLevels[s];
            // Counts how many levels the skill gains, each with its own draw. The first skill in
            // the row at level 7 rises when the draw is below 167 * 205 / 256 = 133.
            int g = 0;
            while (level + g < 15 &&
                   int(Next() % 255) < int(kLevelChance[level + g]) * int(kRankWeight[k]) / 256)
                ++g;
            // The order of the three limits matters. The cap comes first, then what is left to
            // spend, which turns g negative when points must be taken back, and last the floor at
            // level 0: with remaining -5 and level 3, g becomes -3 and -2 is carried on.
            g = std::min(g, kLevelCap[s] - 1 - level);
            g = std::min(g, remaining);
            g = std::max(g, -level);
            // Tests for room and not for an actual gain, so a pass in which every draw failed is
            // repeated. Below a cap the chance is above 0 even for the last skill in the row, so
            // the loop can go on to finish.
            if ((remaining > 0 && level < kLevelCap[s] - 1) || (remaining < 0 && level > 0))
                movable = true;
            p->skillLevels[s] = int16_t(level + g);
            remaining -= g;
        }
        if (!movable)
            break;
    }
}

// Turns skill levels into raw ratings. quality is the number of rating points per level: at 6.66,
// level 15 comes to about 99.
void Recruit_RatingsFromSkills(const Prospect* p, uint8_t* ratings, float quality)
{
    int L[kRecruitSkillCount];
    // The levels also index kDunkByLevel, which has 16 entries, so they must lie within 0 and 15.
    for (int s = 0; s < kRecruitSkillCount; ++s)
        L[s] = std::clamp<int>(p->skillLevels[s], 0, 15);
    const float q = quality;
    const int qi = int(q);
    auto noise = [qi]() { return int(ZkRandom_NextFloatGlobal() * float(qi)); };
    auto round = [](double x) { return int(x + 0.5); };
    auto byte = [](int v) { return uint8_t(v); };
    int n[kRecruitRatingCount] = {};
    // All noise is drawn before the formulas run, in the order of this list. Ratings not named
    // here get none.
    for (int r : {5, 7, 8, 14, 19, 20, 22, 6, 11, 12, 10})
        n[r] = noise();

    // With skill 9 at level 7 and quality 6.66, the product is cut to 46, 0.45 of it rounds to 21,
    // and the rating is 71.
    ratings[0] = byte(round(0.45 * int(q * float(L[9]))) + 50);
    ratings[1] = byte(round(0.45 * int(q * float(L[10]))) + 40);
    ratings[2] = byte(round(0.45 * int(q * float(L[12]))) + 5);
    ratings[3] = byte(std::min(round(0.5 * int(q * float(L[13]))) + 45, 95));
    ratings[4] = byte(int(q * float(L[10] + L[1] + 2 * L[4]) * 0.25f));
    ratings[5] = byte(n[5] + kDunkByLevel[L[8]]);
    ratings[6] = byte(round(0.05 * int(float(n[6]) + q * float(L[2] + L[8]) * 0.5f)) + 10);
    ratings[7] = byte(int(float(n[7]) + q * float(L[4])));
    ratings[8] = byte(int(float(n[8]) + q * float(L[3])));
    ratings[9] = byte(round(0.2 * int(q * float(L[10] + L[14]) * 0.5f)));
    ratings[10] = byte(int(float(n[10]) + q * float(L[3] + L[10]) * 0.5f));
    ratings[11] = byte(int(float(n[11]) + q * float(L[9] + L[8] + L[15]) / 3.0f));
    ratings[12] = byte(int(float(n[12]) + q * float(L[5] + L[15]) * 0.5f));
    ratings[13] = byte(int(q * float(L[5])));
    ratings[14] = byte(int(float(n[14]) + q * float(L[6])));
    ratings[15] = byte(int(q * float(L[1] + L[5]) * 0.5f));
    ratings[16] = byte(round(0.2 * int(q * float(L[5] + L[14]) * 0.5f)));
    ratings[17] = byte(int(q * float(L[7] + L[2]) * 0.5f));
    ratings[18] = byte(int(q * float(L[7])));
    ratings[19] = byte(int(float(n[19]) + q * float(L[0])));
    ratings[20] = byte(int(float(n[20]) + q * float(L[14])));
    ratings[21] = byte(round(0.15 * int(q * float(L[5] + L[14]) * 0.5f)));
    ratings[22] = byte(int(float(n[22]) + q * float(L[15])));
    // Falls as skill 5 rises; the 15 keeps the sum from going negative.
    ratings[23] = byte(int(q * float(L[15] + 15 - L[5]) * 0.5f));
    ratings[24] = byte(int(q * float(L[5])));
}

void Recruit_RescaleRatings(Prospect* p)
{
    // Stretches a rating from the span the class shows to its fixed range. In a class running from
    // 20 to 80, a 50 mapped to 45 to 90 becomes 67. It needs the minimum and maximum of the
    // complete class.
    for (const RescaleRange& r : kRescaled) {
        const int lo = g_RecruitClass.ratingMin[r.rating];
        const int hi = g_RecruitClass.ratingMax[r.rating];
        // A class whose ratings all agree gets the range's low value.
        if (hi <= lo) {
            p->ratings[r.rating] = r.low;
            continue;
        }
        const int v = p->ratings[r.rating];
        p->ratings[r.rating] =
            uint8_t(int(float(v - lo) * float(r.high - r.low) / float(hi - lo) + float(r.low)));
    }
}

// Expects the overall that NormaliseOverall has scaled, so the best of a class gets 5. The bounds
// are exclusive: 8105 is still a 3, and only 0 gives 0.
int Recruit_CaliberOf(int overall)
{
    if (overall > 8710)
        return 5;
    if (overall > 8105)
        return 4;
    if (overall > 7480)
        return 3;
    if (overall > 7230)
        return 2;
    return overall > 0 ? 1 : 0;
}

// Sorts pointers and leaves the prospects in place. Modes 1 and 2 sort by overall, 3 by state and
// 4 by the current user's standing, with overall breaking ties.
void Recruit_SortProspects(int mode)
{
    RecruitClass& c = g_RecruitClass;
    if (!c.order || !c.prospects || mode < 1 || mode > 4)
        return;
    // Starting again from class order makes the stable sort settle remaining ties by index,
    // whatever the previous order was.
    for (int i = 0; i < c.size; ++i)
        c.order[i] = &c.prospects[i];
    if (mode == 3) {
        std::stable_sort(c.order, c.order + c.size,
                         [](const Prospect* a, const Prospect* b) { return Recruit_CompareByState(a, b) < 0; });
    } else if (mode == 4) {
        const int user = std::clamp(FrontEnd_GetCurrentUser(), 0, kRecruitUserCount - 1);
        std::stable_sort(c.order, c.order + c.size, [user](const Prospect* a, const Prospect* b) {
            if (a->standings[user] != b->standings[user])
                return a->standings[user] > b->standings[user];
            return a->overall > b->overall;
        });
    } else {
        std::stable_sort(c.order, c.order + c.size,
                         [](const Prospect* a, const Prospect* b) { return a->overall > b->overall; });
    }
    // A list built on the old order is emptied here; whoever shows it has to fill it again, as
    // ListAll does.
    if (c.display)
        c.display[0] = nullptr;
}

// Builds a whole class. A non-zero keep puts it into the static all-star buffers, cut to their
// size, and marks it as the career's; otherwise it goes on the heap. The passes after the rolling
// loop depend on each other's results and cannot be merged into it.
void Recruit_GenerateProspects(int count, int keep, float quality)
{
    if (count <= 0)
        return;
    FreeClassArrays();
    RecruitClass& c = g_RecruitClass;
    c.maxInterest = 0;
    c.processing = 0;
    const bool copyAllStars = !keep && s_allStarSaved;
    if (keep) {
        if (!s_buffersReady)
            Recruit_AllocBuffers();
        count = std::min(count, kRecruitProspectCount);
        UseAllStarBuffers(count);
        s_allStarSaved = false;
        ZkMem_Set(s_allStar, 0, sizeof s_allStar);
    } else {
        ZkHeap* heap = ZkLib_GetMainHeap();
        c.prospects = static_cast<Prospect*>(ZkHeap_AllocTop(heap, uint32_t(count) * sizeof(Prospect)));
        c.order = static_cast<Prospect**>(ZkHeap_AllocTop(heap, uint32_t(count + 1) * sizeof(Prospect*)));
        c.display = static_cast<Prospect**>(ZkHeap_AllocTop(heap, uint32_t(count + 1) * sizeof(Prospect*)));
        c.size = count;
        c.isAllStar = 0;
        // Releases whichever arrays were obtained and leaves an empty class, so a caller can tell
        // by the size.
        if (!c.prospects || !c.order || !c.display) {
            FreeClassArrays();
            return;
        }
        ZkMem_Set(c.prospects, 0, uint32_t(count) * sizeof(Prospect));
    }
    c.rankings = static_cast<ProspectRanking*>(
        ZkHeap_AllocTop(ZkLib_GetMainHeap(), uint32_t(count) * sizeof(ProspectRanking)));
    // The class is built even when there is no room for the rankings, so they may be null.
    if (c.rankings)
        ZkMem_Set(c.rankings, 0, uint32_t(count) * sizeof(ProspectRanking));
    constexpr uint32_t kBitmapBytes = kRecruitNameBitmapRows * kRecruitNameBitmapRowBytes;
    static_assert(kBitmapBytes == kNamesUsageBytes);
    auto* used = static_cast<uint8_t*>(ZkHeap_AllocTop(ZkLib_GetMainHeap(), kBitmapBytes));
    if (used)
        ZkMem_Set(used, 0, kBitmapBytes);
    for (int r = 0; r < kRecruitRatingCount; ++r) {
        // Starting at opposite ends lets the first prospect pull both bounds to its own ratings.
        c.ratingMin[r] = 100;
        c.ratingMax[r] = 0;
    }

    for (int i = 0; i < count; ++i) {
        Prospect* p = &c.prospects[i];
        p->index = int16_t(i);
        DrawNames(p, used);
        Recruit_PickHomeTown(p, 0, g_RecruitStates);
        Recruit_RollBiases(p);
        Recruit_RollBody(p, 0, 0, 0, 0);
        Recruit_RollSkillPoints(p, quality);
        // The rolls above are made even for a prospect that is then overwritten. The copy replaces
        // the whole record, so its names are read again through the copied indices.
        if (copyAllStars && i < kRecruitProspectCount) {
            ZkMem_Copy(p, &s_allStar[i], sizeof *p);
            ReadNamesFromTables(p);
        } else {
            Recruit_RatingsFromSkills(p, p->ratings, 6.66f);
        }
        p->index = int16_t(i);
        // Reduces the row number to the variant within its group of six: 20 becomes 2. A copied
        // all-star is already below 6 and does not change.
        p->playerType = uint8_t(p->playerType % 6);
        p->pendingSchool = -1;
        p->committedSchool = -1;
        for (int r = 0; r < kRecruitRatingCount; ++r) {
            c.ratingMin[r] = std::min(c.ratingMin[r], p->ratings[r]);
            c.ratingMax[r] = std::max(c.ratingMax[r], p->ratings[r]);
        }
    }
    // Copied all-stars were rescaled when their own class was made, so a second pass would distort
    // them. Their ratings still count towards the class's minimum and maximum.
    for (int i = 0; i < count; ++i)
        if (!(copyAllStars && i < kRecruitProspectCount))
            Recruit_RescaleRatings(&c.prospects[i]);
    // Has to wait for the rescaled ratings. Scaling, sorting, ranking and caliber then follow in
    // this order, each using the result of an earlier step.
    for (int i = 0; i < count; ++i)
        c.prospects[i].overall = uint16_t(std::clamp(OverallOf(&c.prospects[i]), 0, 10000));
    NormaliseOverall(c.prospects, count);
    Recruit_SortProspects(1);
    // Rank 0 is the best prospect of the class.
    for (int i = 0; i < count; ++i)
        c.order[i]->rank = uint16_t(i);
    for (int i = 0; i < count; ++i)
        c.prospects[i].caliber = uint8_t(Recruit_CaliberOf(c.prospects[i].overall));
    if (used)
        ZkHeap_Free(used);
    // The next recruiting class copies the all-star class, which is then
    // the career's no longer.
    s_allStarSaved = keep != 0;
}

// ---------------------------------------------------------------------------
// Players

void Recruit_CopyRatingsToPlayer(const Prospect* p, PlayerRecord* player)
{
    for (int r = 0; r < 7; ++r)
        player->ratings[r] = int8_t(p->ratings[r]);
    // Past the first seven, the player's record has "Dunk Standing" first.
    static_assert(kRatingHandleBall == 8 && kRecruitRatingCount + 1 == kPlayerRatingCount);
    // From the eighth rating on the two numberings differ by one: prospect rating 7 goes to player
    // rating 8. The player's rating 7 is not written here.
    for (int r = 7; r < kRecruitRatingCount; ++r)
        player->ratings[r + 1] = int8_t(p->ratings[r]);
}

// Clearing the record first means that nothing but the ratings and the position can influence the
// overall.
void Recruit_FillRatingPlayer(const Prospect* p, PlayerRecord* player)
{
    ZkMem_Set(player, 0, sizeof *player);
    Recruit_CopyRatingsToPlayer(p, player);
    player->position = int8_t(p->position);
}

void Recruit_CopyAppearance(const Prospect* p, PlayerRecord* player)
{
    const PlayerRecord* look = SlotPlayer(LookSlot(p->index));
    // An all-star prospect made into his own slot is also his own look, so there is nothing to
    // copy.
    if (!look || look == player)
        return;
    for (uint8_t offset : kAppearanceOffsets)
        player->appearance[PlayerAppearanceIndex(offset)] = look->appearance[PlayerAppearanceIndex(offset)];
}

void Recruit_MakePlayer(const Prospect* p, int slot, int classByte, int heightInches, int weightPounds,
                        int position)
{
    PlayerRecord* player = SlotPlayer(slot);
    if (!p || !player)
        return;
    // First slot of the team's block: with twelve players a team, slot 30 belongs to 24 to 35.
    const int block = slot / kRosterPlayersPerTeam * kRosterPlayersPerTeam;
    int jersey = 0;
    for (int tries = 0; tries < 256; ++tries) {
        // Both digits run from 0 to 5, so there are 36 numbers, up to 55. After 256 tries the last
        // number stands even if a teammate wears it.
        const int d1 = Recruit_RandomInt(6);
        const int d2 = Recruit_RandomInt(6);
        jersey = 10 * d1 + d2;
        bool taken = false;
        for (int k = block; k < block + kRosterPlayersPerTeam; ++k) {
            const PlayerRecord* other = SlotPlayer(k);
            taken |= other && k != slot && other->jersey == jersey;
        }
        if (!taken)
            break;
    }
    // The slot's previous player is released before any of the new values are written over him.
    FrontEnd_ReleaseCreatedPlayerSlot(player);
    Names_SetFirstIndex(slot, p->firstNameIndex);
    Names_SetLastIndex(slot, p->lastNameIndex);
    Names_LinkPlayer(slot);
    player->height = uint16_t(heightInches);
    player->weight = uint16_t(weightPounds);
    player->jersey = uint8_t(jersey);
    player->position = int8_t(std::clamp(position, 0, 4));
    player->classYear = uint8_t(classByte);
    player->portrait = uint16_t(p->index + 3913);
    // The second position is the highest one left in the set once the
    // primary one is taken out.
    const int rest = p->positionSetIndex & ~p->positionBit & 0x1F;
    int second = player->position;
    for (int k = 4; k >= 0; --k)
        if (rest & (1 << k)) {
            second = k;
            break;
        }
    player->position2 = int8_t(second);
    // The slot may have held someone else, whose totals must not pass to the newcomer.
    ZkMem_Set(&player->careerStats, 0, sizeof player->careerStats);
    ZkMem_Set(&player->seasonStats, 0, sizeof player->seasonStats);
    Recruit_CopyRatingsToPlayer(p, player);
    Recruit_CopyAppearance(p, player);
    // Growth is rolled last, once the slot carries its new ratings, position and class year.
    Growth_RollPlayer(slot);
}

// ---------------------------------------------------------------------------
// The all-star class

void Recruit_BuildProspectTeams()
{
    // Recruit_FreeSchools pairs with this call, so both ways out of the method have to run it.
    Recruit_InitSeason();
    Recruit_GenerateProspects(kRecruitProspectCount, 1, 1.25f);
    RecruitClass& c = g_RecruitClass;
    if (!c.isAllStar || c.size <= 0) {
        Recruit_FreeSchools();
        return;
    }
    for (int i = 0; i < c.size; ++i) {
        Prospect* p = &c.prospects[i];
        // Replaces the town rolled with the class: prospects 0 to 23 come from region 1, 24 to 47
        // from region 2, and so on. If a region has no weighted state, the earlier town stays.
        Recruit_PickHomeTown(p, i / 24 + 1, g_RecruitStates);
        Recruit_UpdateInterests(p);
        Recruit_MakePlayer(p, kRecruitFirstProspectSlot + i, 1, p->heightCode + 48, p->weightCode + 100, p->position);
    }
    ListAll(&c);

    int filled[2] = {0, 0};
    int counts[2][5] = {};
    const int firstSlot[2] = {kRecruitAllStarWestTeam * kRosterPlayersPerTeam,
                              kRecruitAllStarEastTeam * kRosterPlayersPerTeam};
    // Goes through the prospects from best to worst in one pass. Someone turned down because his
    // position is full for now is not considered again, so a team can end up short; that is why
    // the real counts go to LinkAllStarTeam.
    for (int i = 0; i < c.size && (filled[0] < kRosterPlayersPerTeam || filled[1] < kRosterPlayersPerTeam); ++i) {
        const Prospect* p = c.order[i];
        // Used as an array index, 0 for the West team and 1 for the East, so the answer must be 0
        // or 1.
        const int side = Recruit_IsEastProspect(p);
        if (filled[side] >= kRosterPlayersPerTeam || !TeamTakes(counts[side], p->position))
            continue;
        // The prospect also keeps his own slot; the team gets a copy.
        CopyIntoTeamSlot(kRecruitFirstProspectSlot + p->index, firstSlot[side] + filled[side]);
        ++counts[side][p->position];
        ++filled[side];
    }
    LinkAllStarTeam(kRecruitAllStarWestTeam, firstSlot[0], filled[0]);
    LinkAllStarTeam(kRecruitAllStarEastTeam, firstSlot[1], filled[1]);
    RebuildAllStarLineups();
    Recruit_FreeSchools();
    // Only the rankings are heap memory here. Clearing the pointer keeps FreeClassArrays from
    // releasing them again.
    if (c.rankings) {
        ZkHeap_Free(c.rankings);
        c.rankings = nullptr;
    }
}

// Rolls nothing: it takes the records in the static buffers as they are and derives names,
// overall, caliber and the lists from them. The player slots receive just ratings and position.
void Recruit_RestoreAllStarProspects()
{
    if (!s_buffersReady)
        return;
    UseAllStarBuffers(kRecruitProspectCount);
    for (int i = 0; i < kRecruitProspectCount; ++i) {
        Prospect* p = &s_allStar[i];
        p->index = int16_t(i);
        ReadNamesFromTables(p);
        if (PlayerRecord* player = SlotPlayer(kRecruitFirstProspectSlot + i)) {
            Recruit_CopyRatingsToPlayer(p, player);
            player->position = int8_t(std::min<int>(p->position, 4));
        }
        p->overall = uint16_t(std::clamp(OverallOf(p), 0, 10000));
    }
    NormaliseOverall(s_allStar, kRecruitProspectCount);
    for (Prospect& p : s_allStar)
        p.caliber = uint8_t(Recruit_CaliberOf(p.overall));
    ListAll(&g_RecruitClass);
    // From here on Recruit_GetAllStarProspect answers, and the next heap class will copy these
    // prospects.
    s_allStarSaved = true;
}

// Rebuilds the two rosters and their lineups from the player slots alone, without needing the
// prospects.
void Recruit_RelinkAllStarTeams()
{
    LinkAllStarTeam(kRecruitAllStarWestTeam, kRecruitAllStarWestTeam * kRosterPlayersPerTeam,
                    CountFilledSlots(kRecruitAllStarWestTeam * kRosterPlayersPerTeam));
    LinkAllStarTeam(kRecruitAllStarEastTeam, kRecruitAllStarEastTeam * kRosterPlayersPerTeam,
                    CountFilledSlots(kRecruitAllStarEastTeam * kRosterPlayersPerTeam));
    RebuildAllStarLineups();
}

// Null while the career owns no all-star class, which includes the time after a heap class has
// been generated from it.
Prospect* Recruit_GetAllStarProspect(int index)
{
    if (!s_allStarSaved || index < 0 || index >= kRecruitProspectCount)
        return nullptr;
    return &s_allStar[index];
}

uint8_t* Recruit_GetProspect(int index) { return reinterpret_cast<uint8_t*>(Recruit_GetAllStarProspect(index)); }

// Sets the flag that Recruit_OnLoad clears, provided the buffers have been set up.
void Recruit_FinishLoad() { Recruit_RestoreAllStarProspects(); }

// A loaded career brings its own all-star class, or none.
void Recruit_OnLoad()
{
    Recruit_LoadHook();
    s_allStarSaved = false;
}

void Recruit_LoadHook() {}
void Recruit_PackagesLoaded() {}
void Recruit_PackagesUnloaded() {}

// The static all-star prospects and their saved flag survive this, so Recruit_GetAllStarProspect
// goes on answering.
void Recruit_FreeData()
{
    FreeClassArrays();
    Recruit_FreeSchools();
}

// Null for a position outside 0 to 4.
const char* Recruit_GetPositionAbbrev(int position)
{
    return position >= 0 && position < 5 ? kPositionAbbrev[position] : nullptr;
}

// A null prospect counts as West.
int Recruit_IsEastProspect(const Prospect* p) { return p ? Recruit_IsEastState(p->homeState) : 0; }
