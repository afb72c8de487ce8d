// The season schedule: every team's list of games, built from the schedule
// file, kept consistent with each game's mirror in the opponent's list,
// reshuffled in later seasons and filtered into the rows of the schedule
// screens.
#include "Game/ai/Legacy/Season.h"

#include <algorithm>
#include <cstdlib>

#include "Game/ai/Legacy/Rpi.h"
#include "Game/data/DataFile.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/screens/ScreenServices.h"

// Seeds the global generator before the reshuffle. Season_BuildSchedule draws a new value when its
// argument is negative and otherwise reuses this one, so a rebuild runs through the same sequence
// of draws.
uint32_t g_SeasonSeed = 0;
int32_t g_SeasonStarted = 0;
int32_t g_SeasonRegularOver = 0;
// Null while no season exists; otherwise it points at the start-up allocation. The other functions
// test it before they touch a schedule.
SeasonBlock* g_SeasonBlock = nullptr;
// Set only while Season_AdjustScheduleDifficulty runs. Being non-null is what makes
// Season_ValidateSchedule restore the copy instead of rebuilding from the file.
SeasonBlock* g_SeasonBackup = nullptr;

namespace {

SeasonBlock* s_block = nullptr;          // the start-up allocation
SeasonGame** s_rowStore = nullptr;
SeasonGame** s_rows = nullptr;           // null while no season exists
int s_rowCount = 0;

const char* const kDayNames[7] = {"Sun", "Mon", "Tues", "Wed", "Thu", "Fri", "Sat"};

bool ValidTeam(int team) { return team >= 0 && team < kSeasonTeamCount; }

// -1 stands for a team without a roster record.
int TeamConference(int team)
{
    const TeamRecord* t = Roster_GetTeam(team);
    return t ? t->conference : -1;
}

// Days counted from Sunday of week 0: week 2, Wednesday (3) gives 2 * 7 + 3 = 17. Two games less
// than 3 apart here are at most two days apart.
int DayOrder(const SeasonGame& g) { return g.week * 7 + g.day; }

// Orders by week, day and hour: week 1, Tuesday (2), hour 19 gives (9 * 24 + 19) * 100 = 23,500.
int DateKey(const SeasonGame& g)
{
    return ((g.week * 7 + g.day) * 24 + g.hour) * 100;
}

// The home score alone decides; the away score is not looked at.
bool IsPlayed(const SeasonGame& g) { return g.homeScore != kSeasonUnplayedScore; }

// A game's opponent as an index into the block, -1 when a damaged save or
// file left one outside the teams.
int OpponentOf(const SeasonGame& g) { return ValidTeam(g.opponent) ? g.opponent : -1; }

// Counts played and unplayed games alike. The caller must have checked that the block exists and
// that the team is in range.
bool TeamPlays(int team, int opponent)
{
    const TeamSchedule& s = g_SeasonBlock->teams[team];
    for (int i = 0; i < s.gameCount && i < kSeasonMaxGames; ++i)
        if (s.games[i].opponent == opponent)
            return true;
    return false;
}

// Bounds each walk over a list, so a count beyond the array's room, as a damaged save could hold,
// does not run past the games.
int GameCount(const TeamSchedule& s) { return std::min<int>(s.gameCount, kSeasonMaxGames); }

// Reads the open schedule file into the block and closes it: 1 when it was
// read, 0 when no memory held it (or it could not be read whole).
int ReadScheduleFile(ZkFile* file, SeasonBlock* block)
{
    // An oversized file is treated like an empty one: no buffer is allocated, the file is closed
    // and 0 returned. The file is closed on every path, so the caller must not close it again.
    const uint32_t size = file->size > 0x7fffffffu ? 0 : uint32_t(file->size);
    uint8_t* bytes = size ? static_cast<uint8_t*>(ZkHeap_AllocTop(ZkLib_GetMainHeap(), size)) : nullptr;
    if (!bytes) {
        ZkFile_Close(file);
        return 0;
    }
    const int read = Data_ReadExactly(file, bytes, size);
    ZkFile_Close(file);
    if (!read) {
        ZkHeap_Free(bytes);
        return 0;
    }

    uint32_t at = 0;
    int lastWeek = 0;
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        TeamSchedule& team = block->teams[t];
        team.gameCount = 0;
        // A file that ends early leaves the remaining teams with no games; their counts were
        // zeroed just above.
        if (at >= size)
            continue;
        uint8_t perOpponent[kSeasonTeamCount] = {};
        // Each team's part is one count byte followed by that many entries: a 16-bit opponent, low
        // byte first, then week, day and hour.
        const int n = bytes[at++];
        const int conference = TeamConference(t);
        // The size test stops at an entry cut off by the end of the file. The step lives in the
        // loop header so that dropped entries also advance it; otherwise the next team's count
        // byte would be read from the wrong place.
        for (int e = 0; e < n && at + kSeasonFileEntrySize <= size; ++e, at += kSeasonFileEntrySize) {
            const uint8_t* r = bytes + at;
            // The sign carries the side: bytes F4 FF read as -12, an away game at team 12, while
            // 0C 00 is a home game against the same team.
            const int value = int16_t(uint16_t(r[0] | r[1] << 8));
            const int opponent = value < 0 ? -value : value;
            const int week = int8_t(r[2]);
            const int day = int8_t(r[3]);
            // Entries the lists cannot hold are dropped: opponents outside
            // the teams, the team itself, days outside the week, weeks
            // before the season, and games beyond a list's room.
            if (!ValidTeam(opponent) || opponent == t || day < 0 || day > 6 || week < 0)
                continue;
            if (perOpponent[opponent] >= kSeasonMaxGamesPerOpponent || team.gameCount >= kSeasonMaxGames)
                continue;
            ++perOpponent[opponent];
            SeasonGame& g = team.games[team.gameCount++];
            g.team = int16_t(t);
            g.opponent = int16_t(opponent);
            // Assigned rather than ORed, which clears marks and broadcast bits left from an
            // earlier season in the same memory.
            g.flags = value >= 0 ? kSeasonGameHome : 0;
            if (TeamConference(opponent) == conference)
                g.flags |= kSeasonGameConference;
            g.week = int8_t(week);
            g.day = int8_t(day);
            g.hour = r[4];
            g.homeScore = kSeasonUnplayedScore;
            g.awayScore = kSeasonUnplayedScore;
        }
        // Looks only at the team's final entry, so it relies on the file listing each team's games
        // in date order. A latest week of 17 makes a weekCount of 18.
        if (team.gameCount)
            lastWeek = std::max(lastWeek, int(team.games[team.gameCount - 1].week));
    }
    ZkHeap_Free(bytes);
    block->header.weekCount = uint16_t(lastWeek + 1);
    return 1;
}

void ResetHeader(SeasonHeader& h)
{
    // Compared with a game's day, where 6 is Saturday. The zeros below are real values too: team 0
    // and conference 0, not "no filter".
    h.dayFilter = 6;
    h.currentWeek = 0;
    h.teamFilter = 0;
    h.conferenceFilter = 0;
}

void RestoreBackup()
{
    // Copies over the block in place, header included, so pointers to games stay usable but may
    // now show other opponents and dates.
    ZkMem_Copy(g_SeasonBlock, g_SeasonBackup, sizeof(SeasonBlock));
}

// Moves a game two days earlier, or to day + 5 of the week before.
bool MoveTwoDaysEarlier(SeasonGame* g)
{
    // Must be found before the date changes: the lookup matches on week and day, and would miss
    // the other copy afterwards.
    SeasonGame* mirror = Season_GetMirrorGame(g);
    int week = g->week;
    int day = g->day - 2;
    // Monday (1) of week 3 gives -1, which becomes Saturday (6) of week 2. In week 0 there is no
    // earlier week, so the move is refused with neither copy changed.
    if (day < 0) {
        if (week == 0)
            return false;
        day += 7;
        --week;
    }
    g->week = int8_t(week);
    g->day = int8_t(day);
    if (mirror) {
        mirror->week = int8_t(week);
        mirror->day = int8_t(day);
    }
    return true;
}

// The non-conference games of a team that are still to be played (at most 20).
int CollectOpenNonConference(int team, SeasonGame** out)
{
    // The pointers handed out lead into the block itself, so changes made through them change the
    // schedule.
    TeamSchedule& s = g_SeasonBlock->teams[team];
    int n = 0;
    for (int i = 0; i < GameCount(s) && n < 20; ++i) {
        SeasonGame& g = s.games[i];
        if (!(g.flags & kSeasonGameConference) && !IsPlayed(g))
            out[n++] = &g;
    }
    return n;
}

// The unsigned cast keeps the remainders taken by the callers from being negative.
uint32_t LibraryDraw() { return uint32_t(ZkRandom_NextGlobal()); }

// The entry becomes the other copy of a game: its date, the other side's home.
void TakeOtherSide(SeasonGame* entry, const SeasonGame& game)
{
    entry->week = game.week;
    entry->day = game.day;
    entry->hour = game.hour;
    // Only the home bit is replaced, with the inverse of the other copy's; the entry's remaining
    // flags stay its own.
    entry->flags = uint8_t((entry->flags & ~kSeasonGameHome) | (~game.flags & kSeasonGameHome));
}

} // namespace

// ---------------------------------------------------------------------------
// Buffers and the season's life

void Season_AllocBuffers()
{
    // The season pointer stays null after the allocation too; Season_BuildSchedule attaches the
    // buffers once the schedule file opens.
    Season_Reset();
    s_block = static_cast<SeasonBlock*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), sizeof(SeasonBlock)));
    s_rowStore = static_cast<SeasonGame**>(
        ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), sizeof(SeasonGame*) * kSeasonRowCapacity));
    if (s_block)
        ZkMem_Set(s_block, 0, sizeof(SeasonBlock));
}

// Detaches the season without freeing anything: s_block and s_rowStore keep their memory, ready
// for the next Season_BuildSchedule.
void Season_Reset()
{
    g_SeasonBlock = nullptr;
    s_rows = nullptr;
    s_rowCount = 0;
    g_SeasonStarted = 0;
    g_SeasonWeek = 0;
}

// Checks the dates only after building, because the reshuffle can move games onto days that clash.
// The argument is passed on for the case that the check has to rebuild.
void Season_LoadSchedule(int argument)
{
    Season_BuildSchedule(argument);
    Season_ValidateSchedule(argument);
}

SeasonBlock* Season_GetBlock() { return g_SeasonBlock; }

// A negative argument means "build only if there is no season, with a new seed"; zero or more
// rebuilds over an existing season with the old seed. The steps depend on their order: read the
// file, set the levels, seed the generator, settle team 0's sides, then reshuffle.
void Season_BuildSchedule(int argument)
{
    if (g_SeasonBlock && argument < 0)
        return;
    g_SeasonStarted = 0;
    g_SeasonRegularOver = 0;

    ZkFile file;
    bool open = ZkFile_Open(&file, "icbl_bb.sch") != 0;
    // Without both buffers the file is closed here, since ReadScheduleFile, which would otherwise
    // close it, is not reached.
    if (open && !(s_block && s_rowStore)) {
        ZkFile_Close(&file);
        open = false;
    }
    if (open) {
        g_SeasonBlock = s_block;
        s_rows = s_rowStore;
        s_rowCount = 0;
        g_SeasonBlock->header.weekCount = 0;
        // A failed read still leaves a season, but one with empty lists: the counts are zeroed
        // because the block may hold part of a file or an older season.
        if (ReadScheduleFile(&file, g_SeasonBlock)) {
            for (TeamSchedule& team : g_SeasonBlock->teams)
                for (int i = 0; i < GameCount(team); ++i)
                    Season_SetBroadcastLevel(&team.games[i]);
        } else {
            for (TeamSchedule& team : g_SeasonBlock->teams)
                team.gameCount = 0;
        }
        ResetHeader(g_SeasonBlock->header);
    }

    if (argument < 0)
        g_SeasonSeed = LibraryDraw();
    // Has to come before the shuffles below, which draw from this generator.
    ZkRandom_SeedGlobal(g_SeasonSeed);

    if (!g_SeasonBlock)
        return;
    // Team 0 cannot be named as an away game's host in the file, so its
    // opponents' copies take the side opposite to team 0's own.
    TeamSchedule& first = g_SeasonBlock->teams[0];
    for (int i = 0; i < GameCount(first); ++i) {
        SeasonGame* mirror = Season_GetMirrorGame(&first.games[i]);
        if (!mirror)
            continue;
        if (first.games[i].flags & kSeasonGameHome)
            mirror->flags &= uint8_t(~kSeasonGameHome);
        else
            mirror->flags |= kSeasonGameHome;
    }
    // Year 0 keeps the file's pairings. In later years the marks are cleared first, so each game
    // is free to move; as the teams then take their turns in index order, games already moved
    // carry a mark and are left alone.
    if (Season_GetYear() != 0) {
        Season_ClearRescheduleMarks();
        for (int t = 0; t < kSeasonTeamCount; ++t)
            Season_ShuffleTeamSchedule(t);
    }
}

// The worse of the two teams' average poll places decides, so a high level needs two highly ranked
// teams. Places 4 and 7 average 5.5, places 20 and 23 average 21.5; the latter counts and gives
// level 3.
void Season_SetBroadcastLevel(SeasonGame* game)
{
    if (!game)
        return;
    const auto average = [](int team) {
        return float(Rpi_GetPollRank(team, 0) + Rpi_GetPollRank(team, 1)) * 0.5f;
    };
    const int opponent = OpponentOf(*game);
    // An opponent outside the teams counts as 0, which leaves the decision to the game's own team.
    const float worse = std::max(average(game->team), opponent >= 0 ? average(opponent) : 0.0f);
    int level = 0;
    if (worse <= 8)
        level = 5;
    else if (worse <= 15)
        level = 4;
    else if (worse <= 25)
        level = 3;
    else if (worse <= 50)
        level = 2;
    else if (worse <= 150)
        level = 1;
    // ORed in from bit 4 upward, so those bits must still be clear; a second call on the same game
    // would mix two levels.
    game->flags |= uint8_t(level << 4);
}

// Makes each game fall on an earlier day than the next in the list by moving the earlier of a
// clashing pair back two days, in both copies. Returns 1 if a game moved, 0 if none did, and
// kSeasonWeekClash when a game would have to leave week 0.
int Season_SeparateTeamGames(int team)
{
    if (!g_SeasonBlock || !ValidTeam(team))
        return 0;
    TeamSchedule& s = g_SeasonBlock->teams[team];
    int moved = 0;
    for (int i = 0; i + 1 < GameCount(s);) {
        SeasonGame& g = s.games[i];
        if (DayOrder(g) < DayOrder(s.games[i + 1])) {
            ++i;
            continue;
        }
        if (!MoveTwoDaysEarlier(&g))
            return kSeasonWeekClash;
        moved = 1;
        // Starts over because the moved game may now clash with the one before it. Days 16, 17, 17
        // become 16, 15, 17, then 14, 15, 17. Each step lowers a date, so the loop ends.
        i = 0;
    }
    return moved;
}

void Season_ValidateSchedule(int argument)
{
    if (!g_SeasonBlock)
        return;
    // A file (or backup) whose own games clash in the opening week would
    // clash again after every rebuild: one rebuild or restore is tried, then
    // the games stay as they are rather than the check going round for ever.
    bool retried = false;
    for (;;) {
        bool failed = false;
        for (int t = 0; t < kSeasonTeamCount && !failed; ++t)
            failed = Season_SeparateTeamGames(t) == kSeasonWeekClash;
        // The second pass is final: whatever clash it finds is accepted.
        if (!failed || retried)
            return;
        retried = true;
        if (g_SeasonBackup) {
            RestoreBackup();
        } else {
            // Cleared so that a negative argument does not make Season_BuildSchedule return at
            // once. If the file then fails to open, no season is left.
            g_SeasonBlock = nullptr;
            Season_BuildSchedule(argument);
            if (!g_SeasonBlock)
                return;
        }
    }
}

// ---------------------------------------------------------------------------
// Moving opponents

int Season_SwapOpponents(SeasonGame* a, SeasonGame* b, int force)
{
    // With a shared opponent, P would have to play itself; if X already meets Y in this game,
    // there is nothing to swap.
    if (!a || !b || a->opponent == b->opponent || a->opponent == b->team)
        return 0;
    // Both mirrors are fetched before any write, since the lookup goes by opponent and date, which
    // are about to change.
    SeasonGame* pm = Season_GetMirrorGame(a);   // P's entry against X
    SeasonGame* qm = Season_GetMirrorGame(b);   // Q's entry against Y
    if (!pm || !qm)
        return 0;
    // One mark on any of the four entries is enough to refuse, so an unforced swap does not move a
    // game twice.
    if (!force && ((a->flags | b->flags | pm->flags | qm->flags) & kSeasonGameRescheduled))
        return 0;
    const int x = a->team, y = b->team, p = a->opponent, q = b->opponent;
    pm->opponent = int16_t(q);
    qm->opponent = int16_t(p);
    TakeOtherSide(qm, *pm);
    a->opponent = int16_t(y);
    b->opponent = int16_t(x);
    TakeOtherSide(b, *a);
    a->flags |= kSeasonGameRescheduled;
    b->flags |= kSeasonGameRescheduled;
    pm->flags |= kSeasonGameRescheduled;
    qm->flags |= kSeasonGameRescheduled;
    return 1;
}

// Here X and Y trade games instead of meeting: X against P and Y against Q become X against Q and
// Y against P. P and Q keep their dates, while X and Y take over each other's week, day and hour.
int Season_ExchangeOpponents(SeasonGame* a, SeasonGame* b)
{
    if (!a || !b || a->opponent == b->opponent || a->opponent == b->team)
        return 0;
    SeasonGame* pm = Season_GetMirrorGame(a);
    SeasonGame* qm = Season_GetMirrorGame(b);
    if (!pm || !qm)
        return 0;
    const int x = a->team, y = b->team, p = a->opponent, q = b->opponent;
    // Copies are needed because a's date is overwritten before b takes it.
    const SeasonGame da = *a, db = *b;
    pm->opponent = int16_t(y);
    qm->opponent = int16_t(x);
    pm->flags |= kSeasonGameRescheduled;
    qm->flags |= kSeasonGameRescheduled;
    a->opponent = int16_t(q);
    a->week = db.week;
    a->day = db.day;
    a->hour = db.hour;
    b->opponent = int16_t(p);
    b->week = da.week;
    b->day = da.day;
    b->hour = da.hour;
    a->flags |= kSeasonGameRescheduled;
    b->flags |= kSeasonGameRescheduled;
    return 1;
}

void Season_ShuffleTeamSchedule(int team)
{
    if (!g_SeasonBlock || !ValidTeam(team))
        return;
    const int conference = TeamConference(team);

    SeasonGame* collected[20];
    const int n = CollectOpenNonConference(team, collected);
    for (int c = 0; c < n; ++c) {
        SeasonGame* game = collected[c];
        // Tested at each turn, not just when collecting, because a swap made earlier in this loop
        // may have marked the game.
        if (game->flags & kSeasonGameRescheduled)
            continue;
        const int r = Rpi_GetDataRank(team);
        // Starts at a random team and walks on with wrap-around, so each team is tried at most
        // once and the search ends even if none fits.
        int candidate = int(LibraryDraw() % kSeasonTeamCount);
        bool done = false;
        for (int tries = 0; tries < kSeasonTeamCount && !done; ++tries, candidate = (candidate + 1) % kSeasonTeamCount) {
            if (candidate == team || TeamConference(candidate) == conference)
                continue;
            const int rank = Rpi_GetDataRank(candidate);
            // Keeps the new opponent about as strong as the team itself: for rank 100, candidates
            // from 70 to 130.
            if (rank < r - 30 || rank > r + 30)
                continue;
            TeamSchedule& cs = g_SeasonBlock->teams[candidate];
            for (int i = 0; i < GameCount(cs); ++i) {
                SeasonGame& other = cs.games[i];
                // Within two days, so that the candidate's entry, which takes over this game's
                // date, moves only slightly in its list.
                if ((other.flags & kSeasonGameConference) || std::abs(DayOrder(other) - DayOrder(*game)) >= 3 ||
                    TeamPlays(team, candidate))
                    continue;
                // Only the candidate's first fitting game is tried; if the swap is refused, the
                // search goes on with the next team.
                done = Season_SwapOpponents(game, &other, 0) != 0;
                break;
            }
        }
    }

    // Conference games: trade opponents with one conference-mate.
    int first = -1, last = -1, teams = 0;
    for (int t = 0; t < kSeasonTeamCount; ++t)
        if (TeamConference(t) == conference) {
            if (first < 0)
                first = t;
            last = t;
            ++teams;
        }
    // A team alone in its conference has nobody to trade with, and last - first would be 0 as a
    // divisor below.
    if (teams < 2)
        return;
    int mate = team;
    while (mate == team)
        mate = first + int(LibraryDraw() % uint32_t(last - first));
    SeasonGame* mateGames[kSeasonMaxGames];
    int mateCount = 0;
    bool found = false;
    for (int tries = 0; tries < teams && !found; ++tries) {
        if (mate != team && TeamConference(mate) == conference) {
            TeamSchedule& ms = g_SeasonBlock->teams[mate];
            mateCount = 0;
            bool passedOver = false;
            for (int i = 0; i < GameCount(ms); ++i) {
                SeasonGame& g = ms.games[i];
                // Games against the team itself are left out: trading one would set the team
                // against itself.
                if (!(g.flags & kSeasonGameConference) || g.opponent == team)
                    continue;
                // A single moved conference game rules this mate out, so a conference-mate that
                // has already traded is not used again.
                if (g.flags & kSeasonGameRescheduled) {
                    passedOver = true;
                    break;
                }
                mateGames[mateCount++] = &g;
            }
            // At least 8 tradable games are required; otherwise the next index is tried, going
            // from last back to first.
            found = !passedOver && mateCount >= 8;
        }
        if (!found)
            mate = mate == last ? first : mate + 1;
    }
    if (!found)
        return;
    TeamSchedule& s = g_SeasonBlock->teams[team];
    int used = 0;
    for (int i = 0; i < GameCount(s) && used < mateCount; ++i) {
        SeasonGame& g = s.games[i];
        if (g.flags & kSeasonGameRescheduled)
            break;
        if (g.opponent == mate || !(g.flags & kSeasonGameConference))
            continue;
        // The team's conference games are paired with the mate's in list order, and each of the
        // mate's games is used at most once.
        SeasonGame* other = mateGames[used++];
        if (!(other->flags & kSeasonGameRescheduled))
            Season_ExchangeOpponents(&g, other);
    }
}

void Season_AdjustScheduleDifficulty(int level)
{
    if (!g_SeasonBlock)
        return;
    const int user = FrontEnd_GetCurrentUserTeam();
    if (!ValidTeam(user))
        return;
    // Rebuilding with a valid team number keeps the old seed and reads the file again, which drops
    // earlier swaps and recorded scores.
    if (level == 0) {
        Season_BuildSchedule(user);
        return;
    }
    // If this allocation fails, the work goes on without a copy, and a clash in
    // Season_ValidateSchedule leads to a rebuild instead of a restore.
    g_SeasonBackup = static_cast<SeasonBlock*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), sizeof(SeasonBlock)));
    if (g_SeasonBackup)
        ZkMem_Copy(g_SeasonBackup, g_SeasonBlock, sizeof(SeasonBlock));

    const int conference = TeamConference(user);
    SeasonGame* collected[20];
    const int n = CollectOpenNonConference(user, collected);
    for (int c = 0; c < n; ++c) {
        SeasonGame* game = collected[c];
        const int current = OpponentOf(*game);
        const int o = current >= 0 ? Rpi_GetDataRank(current) : 0;
        // Ranks count from 0, the strongest. For a current opponent of rank 100, level 1 looks for
        // a stronger one (50 to 95), level 2 for a weaker one (105 to 150) and other levels for a
        // similar one (75 to 125).
        int low = o - 25, high = o + 25;
        if (level == 2) {
            low = o + 5;
            high = o + 50;
        } else if (level == 1) {
            low = o - 50;
            high = o - 5;
        }
        // A range that runs off either end is replaced by the 30 places at that end. Level 2 with
        // rank 300 gives 305 to 350, which becomes 296 to 326; level 1 with rank 20 gives -30 to
        // 15, which becomes 0 to 30.
        if (low < 0) {
            low = 0;
            high = 30;
        } else if (low > kSeasonTeamCount || high > kSeasonTeamCount) {
            low = kSeasonTeamCount - 30;
            high = kSeasonTeamCount;
        }
        int candidate = int(LibraryDraw() % kSeasonTeamCount);
        bool done = false;
        for (int tries = 0; tries < kSeasonTeamCount && !done; ++tries, candidate = (candidate + 1) % kSeasonTeamCount) {
            if (candidate == user || candidate == current || TeamConference(candidate) == conference)
                continue;
            const int rank = Rpi_GetDataRank(candidate);
            if (rank < low || rank > high || TeamPlays(user, candidate))
                continue;
            TeamSchedule& cs = g_SeasonBlock->teams[candidate];
            for (int i = 0; i < GameCount(cs) && !done; ++i) {
                SeasonGame& other = cs.games[i];
                if ((other.flags & kSeasonGameConference) || std::abs(DayOrder(other) - DayOrder(*game)) >= 3)
                    continue;
                // Forced, because the yearly reshuffle may already have marked these games and
                // would otherwise block them here.
                if (Season_SwapOpponents(game, &other, 1)) {
                    // After the swap, these two entries are the two copies of one new game, so
                    // both get the mark.
                    game->flags |= kSeasonGameMark;
                    other.flags |= kSeasonGameMark;
                    done = true;
                }
            }
        }
    }
    // Has to run while the backup exists: a clash that cannot be resolved then undoes the swaps
    // instead of rebuilding the season.
    Season_ValidateSchedule(user);

    const TeamSchedule& s = g_SeasonBlock->teams[user];
    // A user schedule with its first three games all in week 0 is given up too, and the block goes
    // back to its state before the swaps.
    if (g_SeasonBackup && GameCount(s) >= 3 && s.games[0].week == 0 && s.games[1].week == 0 && s.games[2].week == 0)
        RestoreBackup();
    if (g_SeasonBackup) {
        ZkHeap_Free(g_SeasonBackup);
        // Must be null again, or a later Season_ValidateSchedule would restore from freed memory.
        g_SeasonBackup = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Queries

TeamSchedule* Season_GetTeamSchedule(int team)
{
    return g_SeasonBlock && ValidTeam(team) ? &g_SeasonBlock->teams[team] : nullptr;
}

int Season_GetCurrentWeek() { return g_SeasonBlock ? g_SeasonBlock->header.currentWeek : -1; }

void Season_SetCurrentWeek(int week, int process)
{
    if (!g_SeasonBlock || week == g_SeasonBlock->header.currentWeek || week < 0 ||
        week >= g_SeasonBlock->header.weekCount)
        return;
    // Runs before the week changes, so the update still sees the old week. It runs once however
    // many weeks are skipped, and not at all when going back.
    if (process && week > g_SeasonBlock->header.currentWeek)
        Season_RunWeeklyUpdate();
    g_SeasonBlock->header.currentWeek = uint8_t(week);
}

int Season_GetWeekCount() { return g_SeasonBlock ? g_SeasonBlock->header.weekCount : -1; }

void Season_SetDayFilter(int day)
{
    if (g_SeasonBlock)
        g_SeasonBlock->header.dayFilter = uint8_t(day);
}

void Season_SetTeamFilter(int team)
{
    if (g_SeasonBlock)
        g_SeasonBlock->header.teamFilter = uint16_t(team);
}

void Season_SetConferenceFilter(int conference)
{
    if (g_SeasonBlock)
        g_SeasonBlock->header.conferenceFilter = uint16_t(conference);
}

// Fills the rows with the games that meet every bit of the mask, in date order, and returns their
// number. Row numbers given to the other functions refer to the latest call.
int Season_BuildGameRows(int mask)
{
    s_rowCount = 0;
    if (!g_SeasonBlock || !s_rows)
        return 0;
    const SeasonHeader& h = g_SeasonBlock->header;
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        TeamSchedule& s = g_SeasonBlock->teams[t];
        const int conference = TeamConference(t);
        // Places are 0-based, so this is the top 25 of the broadcaster's poll.
        const bool ranked = Rpi_GetPollRank(t, 0) <= 24;
        for (int i = 0; i < GameCount(s); ++i) {
            SeasonGame& g = s.games[i];
            // The "all" bit counts as met whenever it is asked for, so it excludes no game.
            int flags = mask & kSeasonRowAll;
            if (h.dayFilter == kSeasonDayFilterAll || h.dayFilter == g.day)
                flags |= kSeasonRowDay;
            if (g.week == h.currentWeek)
                flags |= kSeasonRowWeek;
            else if ((mask & kSeasonRowWeek) && g.week > h.currentWeek)
                break;
            if (t == h.teamFilter)
                flags |= kSeasonRowTeam;
            if (conference == h.conferenceFilter)
                flags |= kSeasonRowConference;
            if (ranked)
                flags |= kSeasonRowRanked;
            // Every bit of the mask must be met; bits the mask leaves out
            // do not count (a team's own list also meets its conference and
            // day, and a ranked team the ranking).
            if ((flags & mask) != mask)
                continue;
            // Each game stands in two teams' lists. A row on the same date whose opponent is this
            // team is the other copy, so the game is shown once, from the list that was reached
            // first.
            bool listed = false;
            for (int r = 0; r < s_rowCount && !listed; ++r)
                listed = s_rows[r]->week == g.week && s_rows[r]->day == g.day && s_rows[r]->opponent == g.team;
            if (listed)
                continue;
            // The list's room ends the search.
            if (s_rowCount == kSeasonRowCapacity)
                goto full;
            s_rows[s_rowCount++] = &g;
        }
    }
full:
    if (s_rowCount >= 2)
        std::stable_sort(s_rows, s_rows + s_rowCount,
                         [](SeasonGame* a, SeasonGame* b) { return Season_CompareGameRefs(&a, &b) < 0; });
    return s_rowCount;
}

int Season_GetRowCount() { return s_rowCount; }

SeasonGame* Season_GetRowGame(int row)
{
    return s_rows && row >= 0 && row < s_rowCount ? s_rows[row] : nullptr;
}

int Season_IsRowMarkedToPlay(int row)
{
    const SeasonGame* g = Season_GetRowGame(row);
    return g && (g->flags & kSeasonGamePlayMark) ? 1 : 0;
}

// Marks both copies, so that the answer is the same whichever team's list the game is later
// reached from.
void Season_SetGamePlayMark(int row, int flag)
{
    SeasonGame* g = Season_GetRowGame(row);
    if (!g)
        return;
    SeasonGame* mirror = Season_GetMirrorGame(g);
    for (SeasonGame* e : {g, mirror}) {
        if (!e)
            continue;
        if (flag)
            e->flags |= kSeasonGamePlayMark;
        else
            e->flags &= uint8_t(~kSeasonGamePlayMark);
    }
}

int Season_GetGameHomeTeam(const SeasonGame* game)
{
    if (!game)
        return -1;
    return (game->flags & kSeasonGameHome) ? game->team : game->opponent;
}

int Season_GetGameAwayTeam(const SeasonGame* game)
{
    if (!game)
        return -1;
    return (game->flags & kSeasonGameHome) ? game->opponent : game->team;
}

// Finds the opponent's copy by team, week and day; hour and side are not compared. Code that
// changes a date or an opponent must therefore fetch the mirror first and update both copies, or
// the link is lost. Null when there is no season or no match.
SeasonGame* Season_GetMirrorGame(const SeasonGame* game)
{
    if (!g_SeasonBlock || !game)
        return nullptr;
    const int opponent = OpponentOf(*game);
    if (opponent < 0)
        return nullptr;
    TeamSchedule& s = g_SeasonBlock->teams[opponent];
    for (int i = 0; i < GameCount(s); ++i) {
        SeasonGame& m = s.games[i];
        if (m.opponent == game->team && m.week == game->week && m.day == game->day)
            return &m;
    }
    return nullptr;
}

const char* Season_GetGameDayName(const SeasonGame* game)
{
    if (!game || game->day < 0 || game->day > 6)
        return "";
    return kDayNames[game->day];
}

// Not a pure query: a played game also loses its play mark, though only in the copy passed in.
int Season_IsGamePlayed(SeasonGame* game)
{
    if (!game || !IsPlayed(*game))
        return 0;
    game->flags &= uint8_t(~kSeasonGamePlayMark);
    return 1;
}

int Season_IsGameJustSimulated(const SeasonGame* game) { return game && (game->flags & kSeasonGameMark) ? 1 : 0; }

void Season_MarkJustPlayed(SeasonGame* game)
{
    if (game)
        game->flags |= kSeasonGameMark;
}

namespace {
// Affects every team's list, so both copies of a game are cleared together.
void ClearFlagEverywhere(uint8_t flag)
{
    if (!g_SeasonBlock)
        return;
    for (TeamSchedule& team : g_SeasonBlock->teams)
        for (int i = 0; i < GameCount(team); ++i)
            team.games[i].flags &= uint8_t(~flag);
}
} // namespace

void Season_ClearJustSimulatedMarks() { ClearFlagEverywhere(kSeasonGameMark); }
void Season_ClearRescheduleMarks() { ClearFlagEverywhere(kSeasonGameRescheduled); }

int Season_GetGameTvKind(const SeasonGame* game)
{
    if (!game)
        return 0;
    // Reads back what Season_SetBroadcastLevel stored: 0 gives kind 2, 1 to 3 give kind 1, and
    // anything higher gives kind 0.
    const int level = game->flags >> 4;
    if (level == 0)
        return 2;
    return level <= 3 ? 1 : 0;
}

// Which schedule game a career game loads is not known here yet: every game
// is broadcast at the plain level.
int Season_GetCurrentBroadcastLevel() { return 1; }

// Scores are kept in 8 bits, and a home score equal to kSeasonUnplayedScore would leave the game
// counted as unplayed.
void Season_RecordScore(SeasonGame* game, int homeScore, int awayScore)
{
    if (!game)
        return;
    game->homeScore = uint8_t(homeScore);
    game->awayScore = uint8_t(awayScore);
    // While a tournament bracket exists, only the entry passed in is written and no mirror is
    // looked up.
    if (g_TourneyBracket)
        return;
    if (SeasonGame* mirror = Season_GetMirrorGame(game)) {
        // Not exchanged for the opponent's copy: the scores belong to the home and away sides, not
        // to team and opponent.
        mirror->homeScore = uint8_t(homeScore);
        mirror->awayScore = uint8_t(awayScore);
    }
}

// Returns the first match in list order, which matters when two teams meet more than once.
SeasonGame* Season_FindUnplayedGame(int team, int opponent)
{
    TeamSchedule* s = Season_GetTeamSchedule(team);
    if (!s)
        return nullptr;
    for (int i = 0; i < GameCount(*s); ++i)
        if (s->games[i].opponent == opponent && !IsPlayed(s->games[i]))
            return &s->games[i];
    return nullptr;
}

int Season_CompareGameDates(const SeasonGame* a, const SeasonGame* b)
{
    int ka = DateKey(*a), kb = DateKey(*b);
    // Games at the same hour are ordered by the lower of their two team numbers: 7 against 200
    // comes before 12 against 40. Taking the minimum makes both copies of a game compare equal,
    // and adding it only on a tie keeps it from outweighing the date.
    if (ka == kb) {
        ka += std::min<int>(a->team, a->opponent);
        kb += std::min<int>(b->team, b->opponent);
    }
    return ka - kb;
}

// Takes pointers to row entries, the form needed for sorting an array of game pointers; neither
// entry may be null.
int Season_CompareGameRefs(SeasonGame* const* a, SeasonGame* const* b) { return Season_CompareGameDates(*a, *b); }

void Season_OnGamePackagesLoaded() {}
void Season_OnGamePackagesUnloaded() {}
