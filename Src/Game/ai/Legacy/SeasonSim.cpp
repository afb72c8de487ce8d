// The season game simulator. One static state, one generator of its own:
// every draw of a game comes from it in a fixed order, so a seed gives the
// same box score again.
#include "Game/ai/Legacy/SeasonSim.h"

#include <algorithm>

#include "Game/ai/Legacy/CareerBytes.h"
#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/Records.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/SaveImage.h"

// Plays a basketball game between two prepared sides as one-minute duels decided by random bytes,
// then posts the box score to season, coach, record and tournament data. Season_PrepareSimSide
// fills a side from the roster; SeasonSim_PlayOneGame totals the ratings, clears the box, builds
// depth charts, and for each block of play allots minutes before SeasonSim_PlayPeriod plays them.
// Settings, sides and box live in the block s_work points to, while charts, rotations and court
// rankings live in s_sim. The recording functions and the injury check read the last game's box,
// so they must run before another game clears it.
SeasonSimWork g_SeasonGameWork;
// Set to 1 once a game enters overtime and cleared by SeasonSim_ResetGame, so it describes the
// latest game alone.
int32_t g_SeasonSimOvertime = 0;

namespace {

// Twelve chance tables of 16 in one block: a lookup below a table's start
// reads the end of the table before it.
enum SimTable : int {
    // The order of these names is the order of the rows in kChances, because Chance multiplies the
    // name by 16 to find its row. Moving one means moving the other.
    kTableFoul, kTableFreeThrow, kTableAssist, kTableBlock, kTableSteal, kTableTurnover, kTableOutsideAttempt,
    kTableMidRangeMake, kTableInsideAttempt, kTableInsideMake, kTableThreeChoice, kTableThreeMake,
};
// Entries are compared with a random byte of 0..255, and the byte succeeds when it is less than or
// equal to the entry, so an entry e stands for (e + 1) chances in 256. The steal and turnover rows
// fall from left to right, since their index grows with the ball handler's skill.
const int kChances[12 * 16] = {
    36, 42, 47, 51, 56, 61, 67, 72, 77, 80, 82, 85, 87, 90, 93, 95,
    8, 26, 44, 61, 80, 98, 115, 133, 151, 164, 177, 189, 205, 223, 240, 253,
    100, 107, 115, 123, 131, 138, 146, 154, 162, 170, 177, 184, 192, 200, 208, 215,
    3, 5, 8, 10, 13, 16, 21, 26, 31, 47, 64, 77, 90, 102, 112, 128,
    26, 21, 18, 16, 15, 13, 12, 10, 10, 8, 7, 5, 5, 3, 2, 1,
    26, 21, 18, 16, 15, 13, 12, 10, 10, 8, 7, 5, 5, 3, 2, 1,
    3, 13, 26, 34, 39, 44, 49, 54, 59, 64, 69, 74, 80, 85, 90, 95,
    64, 69, 74, 80, 85, 90, 95, 100, 105, 110, 115, 120, 125, 131, 136, 141,
    3, 5, 13, 21, 29, 36, 44, 51, 59, 67, 74, 82, 90, 98, 105, 112,
    51, 64, 77, 90, 102, 115, 128, 141, 154, 164, 175, 184, 195, 205, 215, 226,
    26, 29, 34, 39, 44, 61, 77, 90, 102, 115, 128, 141, 154, 167, 179, 192,
    31, 42, 51, 61, 67, 72, 77, 82, 87, 90, 93, 95, 100, 102, 107, 115,
};

// The pick tables turn four random bits into an entry of a ranked list of five, weighted towards
// the top. Here entry 0 takes 7 of the 16 columns and entry 4 takes one, so the best passer on
// court gets the largest share of assists.
const int kPickAssister[16] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4};
const int kPickBlocker[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 4};
const int kPickRebounder[16] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4};
const int kPickFouler[16] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};

// One row for each position, holding six indexes into SimPlayerLine::values. DepthValue adds those
// six on top of the player's overall total, so they decide what a position favours.
const int kDepthValueSets[kSimPositions][6] = {
    {0, 3, 4, 10, 5, 14}, {10, 10, 11, 12, 4, 0}, {5, 7, 10, 0, 2, 9}, {5, 7, 6, 9, 15, 8}, {5, 7, 6, 9, 15, 14},
};
// Added to a chart entry's weight in SeasonSim_AllotMinutes. The 150 for entry 0 is what gives a
// starter the bulk of the minutes; entries from the fifth on lose 100 and usually fall to the
// minimum weight of 1.
const int kMinutesBonus[kSimPlaces] = {150, 0, -20, -50, -100, -100, -100, -100, -100, -100, -100, -100};
const int kStealAdjust[kSimPositions] = {2, 1, 0, -1, -2};
// Indexed by the attacker's rank in shootingOrder. The top rank always passes, since no byte
// exceeds 256, while the fifth passes for 0..218, or 219 chances in 256.
const int kShotGate[kSimPositions] = {256, 243, 235, 228, 218};
// Indexed by fouls already charged, with five or more sharing the last entry. The test is byte <
// entry, so 256 always accepts the player and 0 never does; with three fouls he is accepted 64
// times in 256.
const int kFoulTrouble[6] = {256, 256, 192, 64, 26, 0};
const int kAssistAdjust[kSimPositions] = {5, 3, 0, -1, -2};
const int kReboundAdjust[kSimPositions] = {-2, -1, 2, 3, 5};
const int kBlockAdjust[kSimPositions] = {-2, -1, 0, 3, 5};
// Indexed by how far a position has moved down its rotation, not by position: the first entry's
// player is made less likely to foul by 6, and later ones more likely by up to 12.
const int kFoulAdjust[kSimPositions] = {-6, 6, 8, 12, 12};

// The stored code has one more low bit set for each position, and kCodePosition is the reverse
// lookup. Codes outside these five read back as position 0, so both tables have to change
// together.
const int kPositionCode[kSimPositions] = {0, 1, 3, 7, 15};
const int kCodePosition[16] = {0, 1, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 4};

// An injury draws its length from fewest to most, both included. The kind is stored as the
// player's injuryType, where 0 means healthy, so no entry may use 0.
struct InjuryKind {
    uint8_t kind;
    uint8_t fewest;
    uint8_t most;
};
const InjuryKind kInjuryKinds[18] = {
    {1, 1, 2},  {2, 1, 2},  {5, 1, 4},  {8, 1, 6},  {10, 1, 4}, {11, 1, 4}, {13, 1, 2}, {14, 1, 4}, {16, 2, 8},
    {18, 6, 8}, {20, 1, 2}, {21, 1, 2}, {22, 6, 8}, {24, 4, 8}, {27, 4, 6}, {28, 4, 6}, {30, 1, 4}, {33, 6, 8},
};

// Without settings a game could never end: a side simulated before any run
// was configured plays college halves.
constexpr int kDefaultPeriodMinutes = 20;
// Must stay above 0, because SeasonSim_PlayOneGame takes an overtime length of 0 or less as a sign
// that nothing was configured.
constexpr int kDefaultOvertimeMinutes = 5;
constexpr int kDefaultFoulLimit = 5;
// Level scores after this many overtimes go to the away side.
constexpr int kMaxOvertimes = 64;

// Working state of the game in progress. Lists of places are indexed by side first; closeValue and
// interiorValue are indexed by roster place, the order lists by rank, and onCourt and
// rotationIndex by position.
struct SimState {
    SimRanked depth[2][kSimPositions][kSimPlaces];
    SimRanked rotation[2][kSimPositions][kSimPlaces];   // place, cumulative minute mark
    int onCourt[2][kSimPositions];
    int rotationIndex[2][kSimPositions];
    SimRanked assistOrder[2][kSimPositions];
    SimRanked reboundOrder[2][kSimPositions];
    SimRanked blockOrder[2][kSimPositions];
    SimRanked foulOrder[2][kSimPositions];
    SimRanked shootingOrder[2][kSimPositions];
    // The three index fields are team averages on the scale of the chance tables' columns,
    // computed when the players on court are ranked and used for the whole side rather than for
    // one player.
    int assistIndex[2];
    int blockIndex[2];
    int foulIndex[2];
    int closeValue[2][kSimPlaces];
    int interiorValue[2][kSimPlaces];
    // The place that took the current possession's shot, or -1 when there was none.
    // SeasonSim_CheckFoul sends this player to the line.
    int lastShooter;
    int blowout[2];
};

SimState s_sim;
ZkRandom s_random;
// Points at the built-in block until a caller passes its own, and then stays on that one for later
// calls, including those that take no block as argument.
SeasonSimWork* s_work = &g_SeasonGameWork;
bool s_configured = false;

// A chance-table lookup; rating bytes outside 0..99 are held inside the block.
int Chance(int table, int index) { return kChances[std::clamp(table * 16 + index, 0, 12 * 16 - 1)]; }

int Byte() { return SeasonSim_RandomByte(); }
int Pick16(const int (&table)[16]) { return table[Byte() & 15]; }

// The place is clamped, so a bad one reads the first or last line instead of memory outside the
// side.
const SimPlayerLine& Line(int side, int place) { return s_work->sides[side].lines[std::clamp(place, 0, kSimPlaces - 1)]; }
int V(int side, int place, int value) { return Line(side, place).values[value]; }
// Brings a rating of 0..99 down to 0..14, which fits the sixteen columns of a chance table.
int V7(int side, int place, int value) { return V(side, place, value) / 7; }

int Counter(int side, int place, int counter) { return s_work->box[side].records[place][counter]; }

int TotalPoints(int side) { return s_work->box[side].records[kSimTotalsRecord][kSimPoints]; }

int CodeOf(int position) { return kPositionCode[std::clamp(position, 0, kSimPositions - 1)]; }
int PositionOfCode(int code) { return kCodePosition[code & 15]; }

// Cleared entries have place 0 and value 0. The value is what marks an entry as empty, since place
// 0 is also a real player.
void ClearRanked(SimRanked* list, int count)
{
    for (int i = 0; i < count; ++i)
        list[i] = {0, 0};
}

int EntryOf(const SimRanked* list, int place)
{
    for (int i = 0; i < kSimPositions; ++i)
        if (list[i].place == place)
            return i;
    return -1;
}

int PositionOnCourt(int side, int place)
{
    for (int p = 0; p < kSimPositions; ++p)
        if (s_sim.onCourt[side][p] == place)
            return p;
    return -1;
}

// The depth-chart value of a place at a position.
int DepthValue(int side, int place, int position)
{
    int sum = 0;
    for (int v : kDepthValueSets[position])
        sum += V7(side, place, v);
    return (3 * sum + Line(side, place).total) / 6;
}

// Condenses a roster record into the simulator's ratings, mostly as weighted averages whose
// weights add up to 100, so the results stay on the roster's scale. A null player leaves the line
// at zero, and its class of 0 keeps it out of the regular depth charts.
void FillLine(SimPlayerLine* line, const PlayerRecord* p)
{
    ZkMem_Set(line, 0, sizeof *line);
    if (!p)
        return;
    const auto r = [p](PlayerRating k) { return int(p->ratings[k]); };
    // The roster counts a freshman's class year as 0; here 0 is a place
    // with no player, so the year is kept one up.
    line->playerClass = int(p->classYear) + 1;
    line->position = CodeOf(p->position);
    line->injured = p->injuryType != 0 ? 1 : 0;
    int* v = line->values;
    v[kSimSpeed] = r(kRatingSpeed);
    v[kSimSpeedDefence] = r(kRatingSpeed);
    v[kSimReach] = (r(kRatingDunkRange) + r(kRatingReboundOffense)) / 2;
    v[kSimPassing] = (r(kRatingPass) * 75 + r(kRatingShootOrPass) * 25) / 100;
    v[kSimHandle] = r(kRatingHandleBall);
    v[kSimDefence] = (r(kRatingDefense) * 50 + r(kRatingSteal) * 25 + r(kRatingDefenseAwareness) * 15 +
                      r(kRatingLowPostDefense) * 10) / 100;
    v[kSimBlock] = r(kRatingBlock);
    v[kSimRebounding] = (r(kRatingReboundDefense) * 75 + r(kRatingReboundOffense) * 25) / 100;
    v[kSimInside] = (r(kRatingShotClose) * 75 + r(kRatingDunkRange) * 25) / 100;
    v[kSimClose] = (r(kRatingShotClose) * 50 + r(kRatingShotLayup) * 25 + r(kRatingLowPost) * 25) / 100;
    v[kSimMidRange] = (r(kRatingShotMedium) * 75 + r(kRatingShotThreePoint) * 25) / 100;
    v[kSimLong] = (r(kRatingShotThreePoint) * 75 + r(kRatingShotMedium) * 25) / 100;
    v[kSimThree] = r(kRatingShotThreePoint);
    v[kSimFreeThrow] = r(kRatingShotFreeThrow);
    v[kSimStamina] = r(kRatingStamina);
    v[kSimDurability] = r(kRatingDurability);
}

// Moves players to positions with fewer than two, one a pass; in the first
// two passes only a player whose secondary position is the short one.
void BalancePositions(int side, const int8_t* secondary, int* count)
{
    bool moved[kSimPlaces] = {};
    for (int pass = 0;; ++pass) {
        bool short_ = false, movedOne = false;
        // The scan ends at the first move, because the counts have changed and the next pass must
        // look for short positions again from the start.
        for (int q = 0; q < kSimPositions && !movedOne; ++q) {
            if (count[q] >= 2)
                continue;
            short_ = true;
            for (int p = 0; p < kSimPlaces; ++p) {
                SimPlayerLine& line = s_work->sides[side].lines[p];
                const int own = PositionOfCode(line.position);
                if (moved[p] || count[own] < 3 || (pass < 2 && secondary[p] != q))
                    continue;
                line.position = CodeOf(q);
                --count[own];
                ++count[q];
                moved[p] = true;
                movedOne = true;
                break;
            }
        }
        // A side with too few players for two a position stops once nobody
        // is left to move.
        if (!short_ || (pass >= 2 && !movedOne))
            return;
    }
}

void InsertOnCourt(SimRanked* list, int place, int value) { SeasonSim_InsertRanked(kSimPositions, place, value, list); }

// Builds one record line of the game for the record book and its award score.
void BuildRecordLines(int side, GameRecordLine* lines, uint16_t* scores)
{
    for (int p = 0; p < kSimPlaces; ++p) {
        const int* c = s_work->box[side].records[p];
        GameRecordLine& l = lines[p];
        l = {};
        l.points = uint16_t(c[kSimPoints]);
        l.threesMade = uint16_t(c[kSimThreesMade]);
        // The record book keeps one rebound figure, so both kinds are added here before the award
        // score is worked out from it.
        l.rebounds = uint16_t(c[kSimReboundsOffensive] + c[kSimReboundsDefensive]);
        l.assists = uint16_t(c[kSimAssists]);
        l.steals = uint16_t(c[kSimSteals]);
        l.blocks = uint16_t(c[kSimBlocks]);
        scores[p] = uint16_t(Career_AwardScore(l.assists, l.points, l.blocks, l.steals, l.rebounds));
    }
}

void AddU16(uint8_t* record, int at, int amount) { Career_AddU16(record, at, amount); }

// Adds modulo 65536: a counter that passes 65535 starts again from 0.
void AddU16(uint16_t& word, int amount) { word = uint16_t(word + amount); }

// A team's places are consecutive save slots, so place 3 of team 2 is slot 2 * kSimPlaces + 3. The
// team number must be in range before this is called.
PlayerRecord* SlotPlayer(int team, int place) { return Save_GetSlotPlayer(team * kSimPlaces + place); }

} // namespace

// ---------------------------------------------------------------------------
// Settings, sides and series

void SeasonSim_Configure(SeasonSimWork* work, int periodMinutes, int overtimeMinutes, int foulLimit)
{
    if (work)
        s_work = work;
    // Takes one draw from the global generator as the seed. Configuring thus advances the global
    // sequence and restarts the private one, so doing it between two games changes the results
    // that follow.
    ZkRandom_Seed(&s_random, uint32_t(int32_t(uint32_t(ZkRandom_NextGlobal()))));
    s_work->periodMinutes = periodMinutes;
    // An overtime of 0 minutes would be read as unconfigured by SeasonSim_PlayOneGame and replaced
    // with the defaults, so it is raised to 1.
    s_work->overtimeMinutes = overtimeMinutes == 0 ? 1 : overtimeMinutes;
    s_work->foulLimit = foulLimit;
    s_configured = true;
}

int SeasonSim_IsConfigured() { return s_configured ? 1 : 0; }
ZkRandom* SeasonSim_GetRandom() { return &s_random; }

int SeasonSim_RandomByte() { return int(ZkRandom_Next(&s_random) & 0xFF); }

// Loads a team into one side of the current work block; a value of side other than 0 means side 1.
// Both sides must be loaded before a game, since SeasonSim_PlayOneGame ignores its team arguments.
// A team outside the roster range gives twelve empty lines.
void Season_PrepareSimSide(int side, int team)
{
    side = side ? 1 : 0;
    SimSide& s = s_work->sides[side];
    s.coachFactor = 0.0f;
    if (const uint8_t* coach = Coach_GetRecord(team)) {
        // The style byte is signed and counts in hundredths: 50 becomes a factor of 0.5 and later
        // a minutes threshold of 170, -50 one of 190. A value outside -50..50 leaves the factor at
        // 0 and the threshold at 180.
        const int style = int8_t(coach[kCoachStyleValues - 1]);
        if (style >= -50 && style <= 50)
            s.coachFactor = float(style) * 0.01f;
    }
    int count[kSimPositions] = {};
    int8_t secondary[kSimPlaces] = {};
    for (int p = 0; p < kSimPlaces; ++p) {
        const PlayerRecord* player = team >= 0 && team < kRosterTeamSlots ? SlotPlayer(team, p) : nullptr;
        FillLine(&s.lines[p], player);
        // The -1 matches no position, so an empty place is not chosen by secondary position.
        secondary[p] = player ? player->position2 : -1;
        if (player)
            ++count[std::clamp(int(player->position), 0, kSimPositions - 1)];
    }
    BalancePositions(side, secondary, count);
}

// Plays until one side has the wins needed and returns 0 for the first side or 1 for the second. A
// count below 1 is treated as one game. The box is cleared for each game, so afterwards it holds
// the deciding game and not the series.
int Season_SimulateToWins(SeasonSimWork* work, int homeTeam, int awayTeam, int winsNeeded)
{
    const int needed = std::max(winsNeeded, 1);
    int wins[2] = {0, 0};
    for (;;) {
        SeasonSim_PlayOneGame(work, homeTeam, awayTeam);
        // The strict comparison gives a game that is still level to side 1, in agreement with the
        // return value of SeasonSim_PlayOneGame, so every game adds a win and the loop ends.
        ++wins[s_work->box[0].points > s_work->box[1].points ? 0 : 1];
        if (wins[0] == needed)
            return 0;
        if (wins[1] == needed)
            return 1;
    }
}

// ---------------------------------------------------------------------------
// One game

int SeasonSim_PlayOneGame(SeasonSimWork* work, int, int)
{
    if (work)
        s_work = work;
    // A work block with no overtime length counts as unconfigured even if another block was
    // configured earlier. It gets the default lengths and foul limit, and the generator is seeded
    // again.
    if (!s_configured || s_work->overtimeMinutes <= 0)
        SeasonSim_Configure(s_work, kDefaultPeriodMinutes, kDefaultOvertimeMinutes, kDefaultFoulLimit);
    SeasonSim_ResetGame();
    for (SimBoxSide& b : s_work->box)
        ZkMem_Set(&b, 0, sizeof b);
    SeasonSim_BuildDepthCharts(0);
    SeasonSim_BuildDepthCharts(1);
    int threshold[2];
    for (int s = 0; s < 2; ++s)
        threshold[s] = int(180.0f - 20.0f * s_work->sides[s].coachFactor);

    // The first half is one block of m minutes, and the second is two blocks of m / 2 so the
    // rotation can react to the score. With m = 20 that is 20, 10 and 10; an odd m loses a minute
    // to the division.
    const int m = s_work->periodMinutes;
    SeasonSim_AllotMinutes(0, m, 0, threshold[0]);
    SeasonSim_AllotMinutes(1, m, 0, threshold[1]);
    SeasonSim_PlayPeriod(m);

    // The margin is measured before each of the two blocks. A lead of 20 at the half, or 16 with
    // the last block to come, rests that side's starters; the flags are set afresh, so a lead that
    // shrinks brings them back.
    for (int lead : {20, 16}) {
        const int margin = TotalPoints(0) - TotalPoints(1);
        s_sim.blowout[0] = margin >= lead;
        s_sim.blowout[1] = margin <= -lead;
        SeasonSim_AllotMinutes(0, m / 2, s_sim.blowout[0], threshold[0]);
        SeasonSim_AllotMinutes(1, m / 2, s_sim.blowout[1], threshold[1]);
        SeasonSim_PlayPeriod(m / 2);
    }
    for (int extra = 0; TotalPoints(0) == TotalPoints(1) && extra < kMaxOvertimes; ++extra) {
        // Overtime starts from a level score, so the flags left by the second half no longer
        // apply.
        s_sim.blowout[0] = s_sim.blowout[1] = 0;
        SeasonSim_AllotMinutes(0, s_work->overtimeMinutes, 0, threshold[0]);
        SeasonSim_AllotMinutes(1, s_work->overtimeMinutes, 0, threshold[1]);
        SeasonSim_PlayPeriod(s_work->overtimeMinutes);
        g_SeasonSimOvertime = 1;
    }
    // These points are copied from the totals record only at the end, so code that runs during the
    // game has to use TotalPoints.
    s_work->box[0].points = TotalPoints(0);
    s_work->box[1].points = TotalPoints(1);
    return s_work->box[1].points >= s_work->box[0].points ? 1 : 0;
}

// Recomputes each player's total from his ratings, which is needed after a side is loaded because
// FillLine leaves it at 0. The box score is cleared separately by SeasonSim_PlayOneGame.
void SeasonSim_ResetGame()
{
    g_SeasonSimOvertime = 0;
    for (SimSide& side : s_work->sides)
        for (SimPlayerLine& line : side.lines) {
            line.total = 0;
            for (int v : line.values)
                line.total += v;
        }
}

// Ranks the healthy players of each position, best first. After this every chart has a first entry
// with a value above 0, which SeasonSim_AllotMinutes needs to hand out a block's minutes.
void SeasonSim_BuildDepthCharts(int side)
{
    for (int pos = 0; pos < kSimPositions; ++pos) {
        SimRanked* chart = s_sim.depth[side][pos];
        ClearRanked(chart, kSimPlaces);
        for (int p = 0; p < kSimPlaces; ++p) {
            const SimPlayerLine& line = Line(side, p);
            if (line.injured || line.playerClass == 0 || PositionOfCode(line.position) != pos)
                continue;
            SeasonSim_InsertRanked(kSimPlaces, p, DepthValue(side, p, pos), chart);
        }
        // A position nobody can fill would keep another game's rotation:
        // the side's healthy players of any class and position stand in.
        if (chart[0].value <= 0) {
            ClearRanked(chart, kSimPlaces);
            for (int p = 0; p < kSimPlaces; ++p)
                if (!Line(side, p).injured)
                    SeasonSim_InsertRanked(kSimPlaces, p, std::max(DepthValue(side, p, pos), 1), chart);
        }
        // With the whole side injured, place 0 plays the position alone.
        if (chart[0].value <= 0)
            chart[0] = {0, 1};
        // Depth costs value from the third entry on: entry 2 loses 4, entry 3 loses 6, entry 11
        // loses 22. Empty entries are skipped because a value other than 0 would make them look
        // like players and earn them minutes.
        for (int i = 2; i < kSimPlaces; ++i)
            if (chart[i].value != 0)
                chart[i].value -= 2 * i;
    }
}

// Puts a place into a list kept in falling order of value and returns its entry, or count when it
// did not fit. The last entry drops off. Equal values keep their order of arrival, and a value of
// 0 or less does not displace a cleared entry, so such a player stays out.
int SeasonSim_InsertRanked(int count, int place, int value, SimRanked* list)
{
    for (int i = 0; i < count; ++i) {
        if (list[i].value >= value)
            continue;
        for (int j = count - 1; j > i; --j)
            list[j] = list[j - 1];
        list[i] = {place, value};
        return i;
    }
    return count;
}

// Shares a block's minutes at each position by weight and stores them as cumulative marks counted
// from the block's start. Values 216, 200 and 176 at threshold 180 weigh 186, 20 and 1; of 20
// minutes they get 17, 1 and 0, the starter takes the 2 left over, and the marks are 19, 20 and 0.
// A lower threshold evens out the shares.
void SeasonSim_AllotMinutes(int side, int minutes, int blowout, int threshold)
{
    int built[kSimPositions] = {};
    for (int pos = 0; pos < kSimPositions; ++pos) {
        const SimRanked* chart = s_sim.depth[side][pos];
        SimRanked* rotation = s_sim.rotation[side][pos];
        int t = threshold;
        double sum = 0.0;
        int n = 0;
        for (int i = 0; i < kSimPlaces; ++i)
            if (chart[i].value != 0) {
                sum += std::max(chart[i].value - t + kMinutesBonus[i], 1);
                ++n;
            }
        if (n == 0)
            continue;
        for (int i = 0; i < kSimPlaces; ++i) {
            rotation[i].place = chart[i].place;
            if (chart[i].value == 0)
                break;
        }
        // Lowers the threshold until the weights are estimated at 120 or more. A weight held at
        // the minimum of 1 rises by at most 6 a step, so the sum may be too high but not too low,
        // and the shares below cannot exceed the block's minutes.
        while (sum < 120.0) {
            t -= 6;
            sum += 6.0 * n;
        }
        int given[kSimPlaces] = {};
        int total = 0;
        for (int i = 0; i < kSimPlaces; ++i)
            if (chart[i].value != 0) {
                const int weight = std::max(chart[i].value - t + kMinutesBonus[i], 1);
                given[i] = int(double(weight) / sum * double(minutes));
                total += given[i];
            }
        // Rounding down leaves minutes over, and the first entry takes them so that the shares add
        // up to the block exactly.
        given[0] += minutes - total;
        int mark = 0;
        bool stopped = false;
        for (int i = 0; i < kSimPlaces; ++i) {
            // The first share of 0 ends the rotation, and the entries from there on get mark 0.
            stopped = stopped || given[i] == 0;
            mark += stopped ? 0 : given[i];
            rotation[i].value = stopped ? 0 : mark;
        }
        built[pos] = n;
    }
    if (!blowout)
        return;
    // A side far ahead rests its starters: every place moves up one entry
    // and the starter takes the last.
    for (int pos = 0; pos < kSimPositions; ++pos) {
        const int n = built[pos];
        if (n <= 1)
            continue;
        SimRanked* rotation = s_sim.rotation[side][pos];
        const int first = rotation[0].place;
        // Only the places move; the marks stay with the entries. Places 4, 7, 9 with marks 19, 20,
        // 0 become 7, 9, 4, so the second player gets 19 minutes and the starter none.
        for (int i = 0; i + 1 < n; ++i)
            rotation[i].place = rotation[i + 1].place;
        rotation[n - 1].place = first;
    }
}

// Puts the current rotation entry of every position on court. The rankings depend on who is
// playing, so they are rebuilt with it.
void SeasonSim_Substitute()
{
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < kSimPositions; ++p)
            s_sim.onCourt[s][p] = s_sim.rotation[s][p][s_sim.rotationIndex[s][p]].place;
    SeasonSim_RankAllOnCourt();
}

// Plays the block once for each position and side, with that side's player attacking the opponent
// at the same position. Each minute is one possession and is credited to the attacker alone, so a
// side gathers five player minutes for each minute of the block: 200 in a game of 40.
void SeasonSim_PlayPeriod(int minutes)
{
    if (minutes <= 0)
        return;
    for (int p = 0; p < kSimPositions; ++p) {
        for (int s = 0; s < 2; ++s) {
            const int d = 1 - s;
            for (int side = 0; side < 2; ++side)
                for (int q = 0; q < kSimPositions; ++q) {
                    // Every pairing starts again from the first rotation entries at all positions.
                    // During it only position p moves on, so the other four keep their first
                    // players on court for both sides.
                    s_sim.rotationIndex[side][q] = 0;
                    s_sim.onCourt[side][q] = s_sim.rotation[side][q][0].place;
                }
            SeasonSim_RankAllOnCourt();
            int m = 0;
            const auto entry = [p](int side) { return s_sim.rotation[side][p][s_sim.rotationIndex[side][p]]; };
            const auto advance = [p](int side) {
                if (s_sim.rotationIndex[side][p] + 1 >= kSimPlaces)
                    return false;
                ++s_sim.rotationIndex[side][p];
                SeasonSim_Substitute();
                return true;
            };
            while (m < minutes) {
                bool stuck = false;
                // Brings both rotations forward until each entry's mark lies beyond the current
                // minute. With marks 12 and 20, minutes 0 to 11 belong to the first entry and 12
                // to 19 to the second. Entries with an equal mark are passed over.
                for (;;) {
                    while (m >= entry(d).value && m < minutes && !stuck)
                        stuck = !advance(d);
                    if (m >= entry(s).value && m < minutes && !stuck) {
                        stuck = !advance(s);
                        continue;
                    }
                    break;
                }
                const int a = entry(s).value, b = entry(d).value;
                // Marks always end at the block's minutes; a rotation that
                // does not ends the pair rather than spinning.
                if (stuck || !(m < a && m < b))
                    break;
                const int attacker = entry(s).place, defender = entry(d).place;
                SeasonSim_AddStat(s, attacker, kSimMinutes, 1);
                ++m;
                // A possession ends at the first thing that happens: a steal, then a turnover,
                // then perhaps a shot. The order fixes which draws are made, so changing it
                // changes all later results for the same seed.
                if (SeasonSim_CheckSteal(s, attacker, defender, p))
                    continue;
                if (SeasonSim_CheckTurnover(s, attacker))
                    continue;
                const int at = EntryOf(s_sim.shootingOrder[s], attacker);
                // An attacker missing from the shooting order gets 256, which lets him through
                // without a limit.
                const int gate = at < 0 ? 256 : kShotGate[at];
                if (Byte() <= gate) {
                    // The foul check follows a possession that got past the gate, even if no shot
                    // came of it, and needs the shot's result to decide on free throws.
                    const int result = SeasonSim_TakeShot(s, attacker, defender);
                    SeasonSim_CheckFoul(s, result);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Rankings of the players on court

void SeasonSim_RankOnCourt(int side, int kind)
{
    const int* court = s_sim.onCourt[side];
    switch (kind) {
    case 0: {
        ClearRanked(s_sim.assistOrder[side], kSimPositions);
        int sum = 0;
        for (int pos = 0; pos < kSimPositions; ++pos) {
            const int place = court[pos];
            sum += V7(side, place, kSimPassing);
            InsertOnCourt(s_sim.assistOrder[side], place,
                          std::clamp(V7(side, place, kSimPassing) + kAssistAdjust[pos], 1, 15));
        }
        // The average of the five, rounded up from a remainder of 2: a sum of 52 gives 11 and 51
        // gives 10. It uses the plain passing values, while the order above includes the
        // adjustment for position.
        s_sim.assistIndex[side] = (sum + 3) / 5;
        break;
    }
    case 1:
        ClearRanked(s_sim.reboundOrder[side], kSimPositions);
        for (int pos = 0; pos < kSimPositions; ++pos)
            InsertOnCourt(s_sim.reboundOrder[side], court[pos],
                          V7(side, court[pos], kSimRebounding) + kReboundAdjust[pos]);
        break;
    case 2: {
        ClearRanked(s_sim.blockOrder[side], kSimPositions);
        int sum = 0;
        for (int pos = 0; pos < kSimPositions; ++pos) {
            sum += V7(side, court[pos], kSimBlock);
            InsertOnCourt(s_sim.blockOrder[side], court[pos], V7(side, court[pos], kSimBlock) + kBlockAdjust[pos]);
        }
        s_sim.blockIndex[side] = (sum + 3) / 5;
        break;
    }
    case 4: {
        ClearRanked(s_sim.foulOrder[side], kSimPositions);
        int sum = 0;
        for (int pos = 0; pos < kSimPositions; ++pos) {
            const int place = court[pos];
            // Foul proneness falls with defence and speed. Two values of 12 give (30 - 24) / 2 =
            // 3; a first entry's player then drops to -3 and is held at 1, while the next in the
            // rotation gets 9. The side's index averages these adjusted figures.
            const int adj = kFoulAdjust[std::min(s_sim.rotationIndex[side][pos], kSimPositions - 1)];
            const int v = std::clamp(
                (30 - V7(side, place, kSimDefence) - V7(side, place, kSimSpeedDefence)) / 2 + adj, 1, 15);
            sum += v;
            InsertOnCourt(s_sim.foulOrder[side], place, v);
        }
        s_sim.foulIndex[side] = std::min((sum + 3) / 5, 15);
        break;
    }
    case 5:
        ClearRanked(s_sim.shootingOrder[side], kSimPositions);
        for (int pos = 0; pos < kSimPositions; ++pos) {
            const int place = court[pos];
            InsertOnCourt(s_sim.shootingOrder[side], place,
                          V7(side, place, kSimClose) + V7(side, place, kSimMidRange) + V7(side, place, kSimLong) +
                              V7(side, place, kSimThree));
        }
        break;
    case 6:
        // Computed for all twelve places rather than for the five on court, since the shot code
        // looks the value up by place.
        for (int p = 0; p < kSimPlaces; ++p)
            s_sim.closeValue[side][p] = V7(side, p, kSimClose) + V7(side, p, kSimInside) + V7(side, p, kSimSpeed);
        break;
    case 8:
        for (int p = 0; p < kSimPlaces; ++p)
            s_sim.interiorValue[side][p] =
                V7(side, p, kSimDefence) + V7(side, p, kSimSpeedDefence) + V7(side, p, kSimBlock);
        break;
    default:
        break;
    }
}

void SeasonSim_RankAllOnCourt()
{
    for (int kind : {0, 4, 1, 5, 2, 6, 8})
        for (int side = 0; side < 2; ++side)
            SeasonSim_RankOnCourt(side, kind);
}

// ---------------------------------------------------------------------------
// A possession

void SeasonSim_AddStat(int side, int place, int counter, int amount)
{
    if (side < 0 || side > 1 || place < 0 || place >= kSimPlaces || counter < 0 || counter >= kSimCounters)
        return;
    s_work->box[side].records[place][counter] += amount;
    s_work->box[side].records[kSimTotalsRecord][counter] += amount;
}

// One draw decides. With handling at 10 and both defensive values at 12, position 0 gives dv 14
// and index 1 + 15 - 14 = 2, whose entry is 18, so 19 chances in 256. A weak handler can push the
// index below 0, into the higher chances that end the block row.
int SeasonSim_CheckSteal(int s, int attacker, int defender, int position)
{
    const int d = 1 - s;
    const int dv = std::clamp(
        (V7(d, defender, kSimDefence) + V7(d, defender, kSimSpeedDefence)) / 2 + kStealAdjust[position], 0, 15);
    const int index = std::min((V7(s, attacker, kSimHandle) - 8) / 2 + 15 - dv, 15);
    if (Byte() > Chance(kTableSteal, index))
        return 0;
    SeasonSim_AddStat(s, attacker, kSimTurnovers, 1);
    SeasonSim_AddStat(d, defender, kSimSteals, 1);
    return 1;
}

// Covers balls lost without a steal, so no defender is credited. A handling value of 10 reads 7
// from the table, which is 8 chances in 256.
int SeasonSim_CheckTurnover(int s, int attacker)
{
    if (Byte() > Chance(kTableTurnover, V7(s, attacker, kSimHandle)))
        return 0;
    SeasonSim_AddStat(s, attacker, kSimTurnovers, 1);
    return 1;
}

namespace {
// A two-point try: -2 made, 2 missed.
int ShootTwo(int s, int attacker, int chance)
{
    if (!SeasonSim_ResolveShot(s, chance, 2))
        return 2;
    SeasonSim_AddStat(s, attacker, kSimFieldGoalsMade, 1);
    SeasonSim_AddStat(s, attacker, kSimPoints, 2);
    return -2;
}
} // namespace

// Tries an outside shot first, then an inside one. The result is the shot's worth, negative when
// made and positive when missed, or 0 when no shot was taken; SeasonSim_CheckFoul relies on that
// sign.
int SeasonSim_TakeShot(int s, int attacker, int defender)
{
    const int d = 1 - s;
    // Cleared first so that a possession without a shot cannot send the previous shooter to the
    // free throw line.
    s_sim.lastShooter = -1;
    const int r1 = Byte();
    int x = V7(s, attacker, kSimMidRange) + V7(s, attacker, kSimLong) + V7(s, attacker, kSimThree);
    // The defender counts only as far as his three values exceed 24. Attacking values of 12 each
    // give 36, and defending values of 10 each take off 6, leaving an index of 30 / 3 = 10.
    int y = V7(d, defender, kSimDefence) + V7(d, defender, kSimSpeedDefence) + V7(d, defender, kSimReach) - 24;
    if (y >= 1)
        x -= y;
    int e = Chance(kTableOutsideAttempt, x / 3);
    // The chance is raised by a quarter: an entry of 69 becomes 86, or 87 chances in 256.
    if (r1 <= e + e / 4) {
        s_sim.lastShooter = attacker;
        SeasonSim_AddStat(s, attacker, kSimFieldGoalsAttempted, 1);
        const int r2 = Byte();
        const int three = V7(s, attacker, kSimThree);
        // The added 64 favours the three over the mid-range shot. A value of 12 gives 154 + 64 =
        // 218, so 219 chances in 256, and the make chance below is then 100 + 26 = 126.
        if (r2 <= Chance(kTableThreeChoice, three) + 64) {
            SeasonSim_AddStat(s, attacker, kSimThreesAttempted, 1);
            if (SeasonSim_ResolveShot(s, Chance(kTableThreeMake, three) + 26, 3)) {
                SeasonSim_AddStat(s, attacker, kSimFieldGoalsMade, 1);
                SeasonSim_AddStat(s, attacker, kSimThreesMade, 1);
                SeasonSim_AddStat(s, attacker, kSimPoints, 3);
                return -3;
            }
            return 3;
        }
        // The 30 keeps the index between 0 and 14 for values of 0..14. Shooting values of 12 and
        // 12 against 10 and 10 give 34 / 4 = 8, whose entry is 105.
        return ShootTwo(s, attacker,
                        Chance(kTableMidRangeMake, (V7(s, attacker, kSimMidRange) + V7(s, attacker, kSimLong) + 30 -
                                                    V7(d, defender, kSimDefence) - V7(d, defender, kSimSpeedDefence)) /
                                                       4));
    }
    const int r3 = Byte();
    const int place = std::clamp(attacker, 0, kSimPlaces - 1);
    x = s_sim.closeValue[s][place];
    y = s_sim.interiorValue[s][place] - 24;
    if (y >= 1)
        x -= y;
    e = Chance(kTableInsideAttempt, x / 3);
    // The chance is cut by a fifth, so an entry of 74 becomes 59. Failing here ends the possession
    // with no attempt in the box score and no shooter set.
    if (r3 > e * 4 / 5)
        return 0;
    s_sim.lastShooter = attacker;
    // Same index as the mid-range shot, but with inside ratings against defence and blocking: 34 /
    // 4 = 8 now reads 154, so 155 chances in 256.
    SeasonSim_AddStat(s, attacker, kSimFieldGoalsAttempted, 1);
    return ShootTwo(s, attacker,
                    Chance(kTableInsideMake, (V7(s, attacker, kSimClose) + V7(s, attacker, kSimInside) + 30 -
                                              V7(d, defender, kSimDefence) - V7(d, defender, kSimBlock)) /
                                                 4));
}

// Returns 1 for a made shot and 0 for a miss, and books the assist, block or rebound that follows.
// Points and attempts are left to the caller, which knows the shooter. The kind is the shot's
// worth and matters only for blocks.
int SeasonSim_ResolveShot(int s, int chance, int kind)
{
    const int d = 1 - s;
    if (Byte() <= chance) {
        if (Byte() <= Chance(kTableAssist, s_sim.assistIndex[s])) {
            const int at = Pick16(kPickAssister);
            SeasonSim_AddStat(s, s_sim.assistOrder[s][at].place, kSimAssists, 1);
        }
        return 1;
    }
    // This byte is drawn for a three as well, though a three cannot be blocked, so removing it
    // there would shift the rest of the sequence.
    const int r2 = Byte();
    if (kind == 2 && r2 <= Chance(kTableBlock, s_sim.blockIndex[d])) {
        const int at = Pick16(kPickBlocker);
        SeasonSim_AddStat(d, s_sim.blockOrder[d][at].place, kSimBlocks, 1);
        return 0;
    }
    // 63 missed shots in 256 that were not blocked are credited to nobody. Of the others, 142 in
    // 256 go to the defending side.
    if (Byte() >= 193)
        return 0;
    const bool defensive = Byte() < 142;
    const int side = defensive ? d : s;
    const int at = Pick16(kPickRebounder);
    SeasonSim_AddStat(side, s_sim.reboundOrder[side][at].place,
                      defensive ? kSimReboundsDefensive : kSimReboundsOffensive, 1);
    return 0;
}

// May charge the defending side with a foul and give the shooter his throws. It first picks a
// candidate, then lets his foul count talk the choice over to a teammate. No foul is charged when
// the player chosen has already reached the limit.
void SeasonSim_CheckFoul(int s, int result)
{
    const int d = 1 - s;
    if (Byte() > Chance(kTableFoul, s_sim.foulIndex[d]))
        return;
    // Without a shot, 52 chances in 256 remain for the foul to stand.
    if (result == 0 && Byte() >= 52)
        return;
    const SimRanked* order = s_sim.foulOrder[d];
    int c0 = -1;
    // A player who has come in from further down the rotation is the first candidate. With the
    // first entries still on court at every position, the weighted pick below chooses.
    for (int i = 0; i < kSimPositions && c0 < 0; ++i) {
        const int pos = PositionOnCourt(d, order[i].place);
        if (pos >= 0 && s_sim.rotationIndex[d][pos] != 0)
            c0 = order[i].place;
    }
    if (c0 < 0)
        c0 = order[Pick16(kPickFouler)].place;
    const auto trouble = [d](int place) { return kFoulTrouble[std::min(Counter(d, place, kSimFouls), 5)]; };
    int fouler = -1;
    if (Byte() < trouble(c0)) {
        fouler = c0;
    } else {
        // The teammates are asked in order of foul proneness, each with his own draw. If all of
        // them are spared too, the choice falls back on the candidate.
        const int skip = EntryOf(order, c0);
        for (int i = 0; i < kSimPositions && fouler < 0; ++i) {
            if (i == skip)
                continue;
            if (Byte() < trouble(order[i].place))
                fouler = order[i].place;
        }
        if (fouler < 0)
            fouler = c0;
    }
    if (Counter(d, fouler, kSimFouls) >= s_work->foulLimit)
        return;
    SeasonSim_AddStat(d, fouler, kSimFouls, 1);
    // A foul without a shot adds to the player's count but brings no free throws.
    if (result == 0 || s_sim.lastShooter < 0)
        return;
    // A missed shot earns as many throws as it was worth, a made one earns one. Then 229 chances
    // in 256 add a throw, and after that 204 in 256 add another, so a missed two leads to between
    // 2 and 4.
    SeasonSim_ShootFreeThrows(result > 0 ? result : 1, s, s_sim.lastShooter);
    if (Byte() >= 27) {
        SeasonSim_ShootFreeThrows(1, s, s_sim.lastShooter);
        if (Byte() >= 52)
            SeasonSim_ShootFreeThrows(1, s, s_sim.lastShooter);
    }
}

void SeasonSim_ShootFreeThrows(int count, int s, int shooter)
{
    for (int i = 0; i < count; ++i) {
        SeasonSim_AddStat(s, shooter, kSimFreeThrowsAttempted, 1);
        // One draw for each throw. A rating of 84 gives column 12 and entry 205, so 206 chances in
        // 256.
        if (Byte() <= Chance(kTableFreeThrow, V7(s, shooter, kSimFreeThrow))) {
            SeasonSim_AddStat(s, shooter, kSimFreeThrowsMade, 1);
            SeasonSim_AddStat(s, shooter, kSimPoints, 1);
        }
    }
}

// ---------------------------------------------------------------------------
// After the game

int Season_CheckSimInjury(int team, int boxSide)
{
    TeamRecord* record = Roster_GetTeam(team);
    if (!record || !g_GameSettings.OptInjuries)
        return 0;
    const int count = std::min<int>(record->rosterCount, kRosterMaxRoster);
    for (int i = 0; i < count; ++i)
        if (const PlayerRecord* p = record->roster[i]; p && p->injuryType != 0)
            return 0;
    // Draws from the game's global generator, which leaves the simulator's own sequence as it was
    // whether injuries are on or off.
    const auto draw = [] { return uint32_t(ZkRandom_Next(&g_GameRandom)); };
    if (draw() % 3 != 0 || count < 1)
        return 0;
    const int side = boxSide ? 1 : 0;
    PlayerRecord* chosen = nullptr;
    for (int tries = 0; tries < 15 && !chosen; ++tries) {
        const int i = int(draw() % uint32_t(count));
        PlayerRecord* p = record->roster[i];
        // Only the twelve places have a box record of their own.
        if (!p || i >= kSimPlaces || s_work->box[side].records[i][kSimMinutes] <= 0)
            continue;
        // A player qualifies only if a teammate shares his position, so that the position keeps
        // someone. After 15 tries without a candidate nobody is hurt.
        for (int j = 0; j < count && !chosen; ++j)
            if (j != i && record->roster[j] && record->roster[j]->position == p->position)
                chosen = p;
    }
    if (!chosen)
        return 0;
    // The draw runs from 0 to 100 and must exceed the durability. At 80 the player is hurt for 81
    // to 100, or 20 times in 101, and at 100 he cannot be.
    if (int(chosen->ratings[kRatingDurability]) >= int(draw() % 101))
        return 0;
    const InjuryKind& k = kInjuryKinds[draw() % 18];
    // For a range of 2 to 8 the remainder is taken by 7, giving 0 to 6 on top of 2, so both ends
    // can occur.
    chosen->injuryDuration = uint8_t(k.fewest + draw() % uint32_t(k.most - k.fewest + 1));
    chosen->injuryType = k.kind;
    // The lineups were built with the player healthy and have to be rebuilt now that injuryType is
    // set.
    Team_BuildLineups(record, 1);
    return 1;
}

// Adds one side of the last game to the season counters of its players and team, the coach's
// records and the record book. The caller says who won. Nothing here marks the game as recorded,
// so a second call counts it twice.
void Season_RecordSimSideStats(int side, int team, int won)
{
    side = side ? 1 : 0;
    TeamRecord* record = Roster_GetTeam(team);
    if (!record)
        return;
    uint16_t* t = record->seasonStats.counters;
    AddU16(t[TeamStatLine::kPointsScored], s_work->box[side].points);
    AddU16(t[TeamStatLine::kPointsAllowed], s_work->box[1 - side].points);
    // Ties a box counter to its place in the player's and the team's season lines. Points have no
    // team entry because they were added from the box above and would count double.
    struct Pair {
        int line;
        int team;   // -1: not a team total
        int counter;
    };
    static const Pair kPairs[] = {
        {PlayerStatLine::kMinutes, -1, kSimMinutes},
        {PlayerStatLine::kFieldGoalsMade, TeamStatLine::kFieldGoalsMade, kSimFieldGoalsMade},
        {PlayerStatLine::kFieldGoalsAttempted, TeamStatLine::kFieldGoalsAttempted, kSimFieldGoalsAttempted},
        {PlayerStatLine::kThreesMade, TeamStatLine::kThreesMade, kSimThreesMade},
        {PlayerStatLine::kThreesAttempted, TeamStatLine::kThreesAttempted, kSimThreesAttempted},
        {PlayerStatLine::kFreeThrowsMade, TeamStatLine::kFreeThrowsMade, kSimFreeThrowsMade},
        {PlayerStatLine::kFreeThrowsAttempted, TeamStatLine::kFreeThrowsAttempted, kSimFreeThrowsAttempted},
        {PlayerStatLine::kReboundsOffensive, TeamStatLine::kReboundsOffensive, kSimReboundsOffensive},
        {PlayerStatLine::kReboundsDefensive, TeamStatLine::kReboundsDefensive, kSimReboundsDefensive},
        {PlayerStatLine::kSteals, TeamStatLine::kSteals, kSimSteals},
        {PlayerStatLine::kBlocks, TeamStatLine::kBlocks, kSimBlocks},
        {PlayerStatLine::kFouls, TeamStatLine::kFouls, kSimFouls},
        {PlayerStatLine::kAssists, TeamStatLine::kAssists, kSimAssists},
        {PlayerStatLine::kTurnovers, TeamStatLine::kTurnovers, kSimTurnovers},
        {PlayerStatLine::kPoints, -1, kSimPoints},
    };
    for (int p = 0; p < kSimPlaces; ++p) {
        const int* c = s_work->box[side].records[p];
        PlayerRecord* player = SlotPlayer(team, p);
        if (player) {
            uint16_t* l = player->seasonStats.counters;
            if (c[kSimMinutes] > 0) {
                AddU16(l[PlayerStatLine::kGamesPlayed], 1);
                // A start is judged from the lineup as it stands now, so rebuilding the lineups
                // before this call can change who is credited.
                for (int slot = 0; slot < 5; ++slot)
                    if (Team_IsPlayerInLineupSlot(record, player, slot)) {
                        AddU16(l[PlayerStatLine::kGamesStarted], 1);
                        break;
                    }
            }
            for (const Pair& pair : kPairs)
                AddU16(l[pair.line], c[pair.counter]);
        }
        // Runs even for a place without a player record, so the team's totals keep whatever the
        // box holds for it.
        for (const Pair& pair : kPairs)
            if (pair.team >= 0)
                AddU16(t[pair.team], c[pair.counter]);
    }

    GameRecordLine lines[kSimPlaces];
    uint16_t scores[kSimPlaces];
    BuildRecordLines(side, lines, scores);
    uint8_t* coach = Coach_GetRecord(team);
    uint8_t* tourney = Coach_GetTeamRecord(team);
    // Award scores are passed on for the winning side alone, while the record book below sees both
    // winners and losers.
    if (won) {
        Tourney_RecordPostGameAwards(scores, team);
        if (tourney)
            AddU16(tourney, kCoachTeamWins, 1);
        if (coach)
            AddU16(coach, kCoachCareerWins, 1);
    } else {
        if (tourney)
            AddU16(tourney, kCoachTeamLosses, 1);
        if (coach)
            AddU16(coach, kCoachCareerLosses, 1);
    }
    Records_RecordGame(lines, team);
}

// Posts a tournament game for both teams at once: teamA must have been side 0 and teamB side 1.
// Statistics go to the tournament entries rather than to the players' season lines. A level score
// counts for teamB, as in SeasonSim_PlayOneGame.
void Season_RecordTourneySimGame(int teamA, int teamB)
{
    const bool aWon = s_work->box[1].points < s_work->box[0].points;
    const int winner = aWon ? teamA : teamB;
    const int loser = aWon ? teamB : teamA;
    if (TeamRecord* w = Roster_GetTeam(winner))
        AddU16(w->seasonStats.counters[TeamStatLine::kWins], 1);
    if (TeamRecord* l = Roster_GetTeam(loser))
        AddU16(l->seasonStats.counters[TeamStatLine::kLosses], 1);

    const int teams[2] = {teamA, teamB};
    for (int side = 0; side < 2; ++side) {
        GameRecordLine lines[kSimPlaces];
        uint16_t scores[kSimPlaces];
        BuildRecordLines(side, lines, scores);
        if (TourneyTeamEntry* entry = Tourney_FindTeamEntry(teams[side])) {
            // Maps each field of a tournament line to its box counter. Field 0 has no counter,
            // since it counts games played, so the loop below starts at 1.
            static const int kTourneyCounters[16] = {
                -1, kSimMinutes, kSimFieldGoalsMade, kSimFieldGoalsAttempted, kSimThreesMade, kSimThreesAttempted,
                kSimFreeThrowsMade, kSimFreeThrowsAttempted, kSimReboundsOffensive, kSimReboundsDefensive,
                kSimSteals, kSimBlocks, kSimAssists, kSimTurnovers, kSimPoints, kSimFouls,
            };
            for (int p = 0; p < kSimPlaces; ++p) {
                const int* c = s_work->box[side].records[p];
                uint16_t* line = entry->players[p];
                if (c[kSimMinutes] > 0)
                    AddU16(line[0], 1);
                for (int f = 1; f < 16; ++f)
                    AddU16(line[f], c[kTourneyCounters[f]]);
            }
            if (teams[side] == winner)
                Tourney_RecordPostGameAwards(scores, winner);
        }
        Records_RecordGame(lines, teams[side]);
    }

    uint8_t* wt = Coach_GetTeamRecord(winner);
    uint8_t* lt = Coach_GetTeamRecord(loser);
    uint8_t* wc = Coach_GetRecord(winner);
    if (wt)
        AddU16(wt, kCoachTeamWins, 1);
    if (lt)
        AddU16(lt, kCoachTeamLosses, 1);
    if (!g_TourneyIsNational) {
        // The conference result counts the coach's wins round by round until round 5, where a win
        // sets it to 100 and also earns the title.
        if (wc) {
            if (g_TourneyRound != 5)
                ++wc[kCoachConferenceResult];
            else
                wc[kCoachConferenceResult] = 100;
        }
        if (g_TourneyRound == 5)
            Coach_AddConferenceTournamentTitle(winner);
        if (wt)
            AddU16(wt, kCoachTeamConferenceWins, 1);
        if (lt)
            AddU16(lt, kCoachTeamConferenceLosses, 1);
    } else {
        // The increment happens inside the test: each national win moves the coach on a round, and
        // the one that brings the count to 6 earns the title. Without a coach record neither
        // happens.
        if (wc && ++wc[kCoachNationalRound] == 6)
            Coach_AddNationalTitle(winner);
        if (wt)
            AddU16(wt, kCoachTeamNationalWins, 1);
        if (lt)
            AddU16(lt, kCoachTeamNationalLosses, 1);
    }
}

// Gives direct access to the chart in s_sim, or null for a side or position out of range. The
// contents last until the next game builds its charts.
SimRanked* SeasonSim_GetDepthChart(int side, int position)
{
    return side >= 0 && side < 2 && position >= 0 && position < kSimPositions ? s_sim.depth[side][position] : nullptr;
}

// The marks in this list belong to the block allotted last and are counted from that block's
// start, not from the start of the game.
const SimRanked* SeasonSim_GetRotation(int side, int position)
{
    return side >= 0 && side < 2 && position >= 0 && position < kSimPositions ? s_sim.rotation[side][position]
                                                                              : nullptr;
}
