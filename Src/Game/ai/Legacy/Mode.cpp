// The mode manager's record: its queries, its edits and the series
// operations of a multi-game mode (schedule, simulation, standings and
// playoffs). Every day, game, slot and period is checked: outside the
// record a query answers the reset record's value and an edit does nothing.
#include "Game/ai/Legacy/Mode.h"

#include <algorithm>

#include "Game/ai/Legacy/QuickResult.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zksprintf.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/presentation/SeasonHelpers.h"
#include "Game/shell/GameShell.h"

// Runs a career mode from one global record, which the functions here read and edit in place. The
// schedule is a grid of days and games, each row ending at its first end-of-day entry, and a game
// has no stored winner: wins, ties, series and seeding are derived from its period scores.
// Simulating a game marks it played and, in a playoff, rebuilds the round from the winners so far.
// The flow functions step the current day and game forward, simulate up to the next game a user
// plays, and then set that game up. Code that changes scores, states or seeds must keep that
// order, since later steps recompute from them.
ModeState g_ModeState;

namespace {

ModeState& M() { return g_ModeState; }

// Kept outside the mode record, so Mode_Reset does not drop a registered listener.
const void* s_listener = nullptr;

// The reset record's answer for an entry outside the schedule.
const ModeScheduleGame kNoEntry = {kModeGameEndOfDay, 0, 0, 0, 0, 0, 0, 0};

// These three checks guard the direct array indexing below; an index that comes from a caller has
// to pass one of them first.
bool ValidDay(int day) { return day >= 0 && day < kModeDays; }
bool ValidGame(int day, int game) { return ValidDay(day) && game >= 0 && game < kModeDayGames; }
bool ValidSlot(int slot) { return slot >= 0 && slot < kModeSlots; }

ModeScheduleGame* Entry(int day, int game) { return ValidGame(day, game) ? &M().schedule[day][game] : nullptr; }
// Answers end-of-day outside the grid as well, so a loop over a row stops at the bound without a
// second test.
uint8_t State(int day, int game)
{
    return ValidGame(day, game) ? M().schedule[day][game].state : uint8_t(kModeGameEndOfDay);
}

int PeriodSum(int day, int game, int side)
{
    if (!ValidGame(day, game))
        return 0;
    // Home periods fill the first kModePeriods cells and away periods the next, so side 1 starts
    // at index kModePeriods. All cells are summed, played or not, which is why a rebuilt game must
    // have its scores cleared.
    int sum = 0;
    for (int p = 0; p < kModePeriods; ++p)
        sum += M().periodScores[day][game][side * kModePeriods + p];
    return sum;
}

bool UserSlot(int slot) { return ValidSlot(slot) && M().userFlag[slot] != 0; }

// Looks at the slots' user flags only, not at the game's own side flags; Mode_IsUserGame needs
// both for an undecided game.
bool EitherUser(const ModeScheduleGame& e) { return UserSlot(e.homeSlot) || UserSlot(e.awaySlot); }

// Calls fn (day, game, entry) for every played game, rows ending at their
// end-of-day entry.
template <typename Fn> void ForEachPlayed(Fn fn)
{
    // Goes over the whole grid and not just up to lastDay, so playoff games count too once they
    // are played. A played entry behind an end-of-day entry is not reached.
    for (int d = 0; d < kModeDays; ++d)
        for (int g = 0; g < kModeDayGames && M().schedule[d][g].state != kModeGameEndOfDay; ++g)
            if (M().schedule[d][g].state == kModeGamePlayed)
                fn(d, g, M().schedule[d][g]);
}

// Won (1), lost (-1) or tied (0) by the slot, which plays in the game.
int Outcome(int day, int game, int slot)
{
    const int home = Mode_GetHomeScore(day, game), away = Mode_GetAwayScore(day, game);
    if (home == away)
        return 0;
    const bool homeWon = home > away;
    // Two booleans are compared: with home 80, away 70 and the away slot asking, false == true
    // fails and gives -1. A slot that is not in the game would be taken for the away side, so
    // callers test Plays first.
    return (M().schedule[day][game].homeSlot == slot) == homeWon ? 1 : -1;
}

bool Plays(const ModeScheduleGame& e, int slot) { return e.homeSlot == slot || e.awaySlot == slot; }

int OpponentOf(const ModeScheduleGame& e, int slot) { return e.homeSlot == slot ? e.awaySlot : e.homeSlot; }

// wanted is an Outcome value: 1 counts wins, -1 losses and 0 ties. The count is taken from the
// schedule on each call, so it follows score edits at once.
int CountOutcome(int slot, int wanted)
{
    int count = 0;
    ForEachPlayed([&](int d, int g, const ModeScheduleGame& e) {
        if (Plays(e, slot) && Outcome(d, g, slot) == wanted)
            ++count;
    });
    return count;
}

// The roster conference's group: 0 for conferences 2 and 3, 1 for 0 and 1,
// 2 above.
int ConferenceGroup(int slot)
{
    const TeamRecord* t = Mode_GetTeam(slot);
    // An empty slot falls into group 2 together with the higher conferences.
    if (!t)
        return 2;
    const int c = t->conference;
    return c == 2 || c == 3 ? 0 : (c < 2 ? 1 : 2);
}

// A win adds 1, a loss takes 1 away and a tie adds a half: three wins, one loss and one tie give
// 2.5. With conferenceOnly a game counts when both sides fall into the same ConferenceGroup, which
// is wider than one roster conference.
float RecordScore(int slot, bool conferenceOnly)
{
    float score = 0.0f;
    ForEachPlayed([&](int d, int g, const ModeScheduleGame& e) {
        if (!Plays(e, slot))
            return;
        if (conferenceOnly && ConferenceGroup(OpponentOf(e, slot)) != ConferenceGroup(slot))
            return;
        const int o = Outcome(d, g, slot);
        score += o == 0 ? 0.5f : float(o);
    });
    return score;
}

// Reads the win counter in the team's season statistics, where Mode_CountWins counts the schedule.
// Playoff seeding ranks by this one.
int SeasonWins(int slot)
{
    const TeamRecord* t = Mode_GetTeam(slot);
    return t ? t->seasonStats.counters[TeamStatLine::kWins] : 0;
}

// The playoffs: four rounds on the last four days of the schedule.
constexpr int kRoundTeams[kModeRounds] = {16, 8, 4, 2};
constexpr int kSeriesGames[4] = {7, 5, 3, 1};               // by series setting
constexpr int kClassicSeriesGames[kModeRounds] = {5, 7, 7, 7};
// The first round's pairs of bracket positions within a group of eight.
constexpr int kFirstRoundPairs[4][2] = {{0, 7}, {3, 4}, {2, 5}, {1, 6}};
// The better seed is at home in the games marked 1 (two, two, then one
// each way).
constexpr uint8_t kHomePattern[7] = {1, 1, 0, 0, 1, 0, 1};

// The round must be 0..3. Franchise types look up a setting stored for each round, and the mask
// keeps it inside the four-entry table; other types use the fixed lengths, so their first round is
// best of five and the rest best of seven.
int SeriesLength(int round)
{
    if (M().type >= kModeFranchiseFirst)
        return kSeriesGames[M().seriesLength[round] & 3];
    return kClassicSeriesGames[round];
}

// lastDay is one past the last day: with lastDay 29 the rounds fall on days 25, 26, 27 and 28. The
// result is negative when lastDay is below four, so callers check it before they index with it.
int FirstPlayoffDay() { return int(M().lastDay) - kModeRounds; }

// The wins of the two slots in their games of the day.
void SeriesWins(int day, int a, int b, int* winsA, int* winsB, int* played)
{
    *winsA = *winsB = *played = 0;
    for (int g = 0; g < kModeDayGames && State(day, g) != kModeGameEndOfDay; ++g) {
        const ModeScheduleGame& e = M().schedule[day][g];
        // One row holds the games of all the round's series, so only games between exactly these
        // two slots count. A tied game raises played but gives neither side a win.
        if (e.state != kModeGamePlayed || !Plays(e, a) || !Plays(e, b))
            continue;
        ++*played;
        const int o = Outcome(day, g, a);
        *winsA += o > 0 ? 1 : 0;
        *winsB += o < 0 ? 1 : 0;
    }
}

// The winner of a series, -1 while it is open.
int SeriesWinner(int round, int a, int b)
{
    // A side still unknown from the round before keeps this series open too, so -1 passes on
    // through the later rounds.
    if (a < 0 || b < 0)
        return -1;
    int wa = 0, wb = 0, played = 0;
    SeriesWins(FirstPlayoffDay() + round, a, b, &wa, &wb, &played);
    // A majority of the full length: 4 of 7, 3 of 5, 2 of 3 or 1 of 1.
    const int needed = SeriesLength(round) / 2 + 1;
    return wa >= needed ? a : (wb >= needed ? b : -1);
}

// The round's pairs of slots (-1 not known yet), better seed first.
int RoundPairs(int round, int (*pairs)[2])
{
    const int series = kRoundTeams[round] / 2;
    // The first round reads the seeds directly. Series 0..3 use seeds 0..7 and series 4..7 use
    // seeds 8..15, so series 5 pairs seeds 11 and 12.
    if (round == 0) {
        for (int s = 0; s < series; ++s) {
            const int group = s / 4;
            pairs[s][0] = M().seedSlots[group * 8 + kFirstRoundPairs[s % 4][0]];
            pairs[s][1] = M().seedSlots[group * 8 + kFirstRoundPairs[s % 4][1]];
        }
        return series;
    }
    // Works back to the first round by recursion; eight pairs are enough because no round has more
    // series than the first. Series s takes the winners of series 2s and 2s + 1, so series 0 of
    // the second round joins the winner of seeds 0 and 7 with the winner of seeds 3 and 4.
    int previous[8][2];
    RoundPairs(round - 1, previous);
    for (int s = 0; s < series; ++s)
        for (int k = 0; k < 2; ++k)
            pairs[s][k] = SeriesWinner(round - 1, previous[2 * s + k][0], previous[2 * s + k][1]);
    return series;
}

// Rebuilds the games of the round's day after its played ones: every open
// series gets its remaining games, game by game across the series.
void BuildRoundGames(int round)
{
    const int day = FirstPlayoffDay() + round;
    if (!ValidDay(day))
        return;
    // Only the unbroken run of played games at the front of the row is kept. Everything behind it
    // is cleared, so a playoff day has to be played in order.
    int kept = 0;
    while (kept < kModeDayGames && M().schedule[day][kept].state == kModeGamePlayed)
        ++kept;
    for (int g = kept; g < kModeDayGames; ++g) {
        M().schedule[day][g] = kNoEntry;
        // Scores are summed whatever the game's state, so old points left here would count towards
        // a new game in the same place.
        ZkMem_Set(M().periodScores[day][g], 0, sizeof M().periodScores[day][g]);
        M().sideFlags[day][g][0] = M().sideFlags[day][g][1] = 0;
    }
    int pairs[8][2];
    const int series = RoundPairs(round, pairs);
    const int length = SeriesLength(round);
    const int needed = length / 2 + 1;
    int at = kept;
    // The outer loop is the game number and the inner one the series, which puts every open
    // series' game 1 before any game 2.
    for (int n = 0; n < length; ++n) {
        for (int s = 0; s < series; ++s) {
            const int a = pairs[s][0], b = pairs[s][1];
            if (a < 0 || b < 0)
                continue;
            int wa = 0, wb = 0, played = 0;
            SeriesWins(day, a, b, &wa, &wb, &played);
            // Skips decided series and game numbers already played. In a best of seven at 2-1,
            // played is 3, so n = 3..6 are added; at 4-1 nothing is. Entries added in this pass
            // are undecided and do not change the counts.
            if (wa >= needed || wb >= needed || n < played || at >= kModeDayGames)
                continue;
            const bool betterHome = kHomePattern[n] != 0;
            ModeScheduleGame& e = M().schedule[day][at++];
            // Starting from the empty entry clears the remaining fields. The cells behind the last
            // one written stay end-of-day and close the row.
            e = kNoEntry;
            e.state = kModeGameUndecided;
            e.homeSlot = uint8_t(betterHome ? a : b);
            e.awaySlot = uint8_t(betterHome ? b : a);
            e.dayOfMonth = uint8_t(n);
        }
    }
}

// Searches from day 0 and not from the current day, so an unplayed user game on an earlier day
// also counts.
bool AnyUserGameLeft()
{
    for (int d = 0; d < std::min<int>(M().lastDay, kModeDays); ++d)
        for (int g = 0; g < kModeDayGames && State(d, g) != kModeGameEndOfDay; ++g)
            if (State(d, g) != kModeGamePlayed && Mode_IsUserGame(d, g))
                return true;
    return false;
}

// The Shell's modal box, as the mode's questions run it.
int ShellBox(const ZkWChar* text, const ShellButton* buttons)
{
    return Shell_RunMessageBox(&g_DialogLayoutWide, text, buttons, nullptr, 0, 0, -1, 0.0f);
}
// The hook all questions go through. Mode_SetMessageBox replaces it, and a null there puts the
// Shell's box back.
ModeMessageBox s_box = ShellBox;

const ZkWChar* TypeName(int type)
{
    switch (type) {
    case kModeTournament: return u"Tournament";
    case kModeSeason: return u"Season";
    case kModePlayoff: return u"Playoff";
    default: return u"Franchise";
    }
}

int Ask(const ShellButton* buttons, const ZkWChar* format, const ZkWChar* name)
{
    ZkWChar text[kShellMessageLength];
    ZkWString_PrintfMax(text, kShellMessageLength, format, name);
    // Ends the text by force, so the box gets a terminated string even when the formatted text
    // fills the buffer.
    text[kShellMessageLength - 1] = 0;
    return s_box(text, buttons);
}

const ShellButton kNoYes[] = {{u"No", kModeConfirmNo}, {u"Yes", kModeConfirmYes}, {u"", 0}};
const ShellButton kContinueNew[] = {{u"Continue", kModeConfirmContinue}, {u"New", kModeConfirmNew}, {u"", 0}};

// Any answer other than yes, a closed box included, counts as a refusal.
int AskStartNew(int requested)
{
    return Ask(kNoYes, u"Starting a new %s will lose all unsaved data. Continue?", TypeName(requested)) ==
                   kModeConfirmYes
               ? kModeConfirmNew
               : kModeConfirmNone;
}

} // namespace

// ---------------------------------------------------------------------------
// Start-up

void Mode_Reset()
{
    // Must come first, as it wipes the whole record; the values that do not start at zero are set
    // after it.
    ZkMem_Set(&g_ModeState, 0, sizeof g_ModeState);
    for (auto& day : M().schedule)
        for (ModeScheduleGame& e : day)
            e.state = kModeGameEndOfDay;
    M().status = kModeNotStarted;
    // Slot 0 is a real participant, so an empty seed needs -1.
    for (int8_t& seed : M().seedSlots)
        seed = -1;
    Mode_EnableRosterTrades();
    Roster_ResetSeasonStats(0);
    Roster_ResetRosters(1);
    M().designatedSlot = 0;
    M().designatedValue = 0;
}

// ---------------------------------------------------------------------------
// Queries

int Mode_GetType() { return M().type; }
int Mode_GetStatus() { return int(M().status); }
int Mode_GetCurrentDay() { return M().currentDay; }
int Mode_GetCurrentGame() { return M().currentGame; }

namespace {
constexpr int kModeFinalDay = 28;
// Both types are listed because Mode_StartPlayoffs changes the type only outside the franchise
// modes.
bool Postseason() { return M().type == kModePlayoff || M().type == kModeFranchisePlayoff; }
} // namespace

int Mode_IsPostseasonRound() { return Postseason() && M().currentDay != kModeFinalDay ? 1 : 0; }
int Mode_IsPostseasonFinal() { return Postseason() && M().currentDay == kModeFinalDay ? 1 : 0; }
int Mode_GetLastDay() { return M().lastDay; }

const uint8_t* Mode_GetScheduleGame(int day, int game)
{
    const ModeScheduleGame* e = Entry(day, game);
    // The fallback is a static entry, so the answer is never null and stays valid. A pointer into
    // the schedule shows later edits to that entry.
    return reinterpret_cast<const uint8_t*>(e ? e : &kNoEntry);
}

TeamRecord* Mode_GetTeam(int slot) { return ValidSlot(slot) ? M().teams[slot].Get() : nullptr; }

// Counts up to the first empty slot: with slots 0..29 and 31 filled the answer is 30. Participants
// must therefore be packed from slot 0, or loops that use this count miss them.
int Mode_GetParticipantCount()
{
    if (M().type == kModeNone)
        return Roster_GetTeamCount();
    int count = 0;
    while (count < kModeSlots && M().teams[count].Get())
        ++count;
    return count;
}

void Mode_GetParticipants(ModeParticipantList* list)
{
    static_assert(kModeParticipantsMax == kModeSlots);
    const int count = Mode_GetParticipantCount();
    // In mode None the count is the roster's and can exceed the slots, so it is cut to the list's
    // size. The places behind it are set to null.
    list->count = count < kModeSlots ? count : kModeSlots;
    for (int s = 0; s < kModeSlots; ++s)
        list->teams[s] = s < list->count ? Mode_GetTeam(s) : nullptr;
}

int Mode_FindTeamSlot(const TeamRecord* team)
{
    // Without this test a null team would match the first empty slot.
    if (!team)
        return -1;
    for (int s = 0; s < kModeSlots; ++s)
        if (M().teams[s].Get() == team)
            return s;
    return -1;
}

int Team_GetRegionFlag(const TeamRecord* team)
{
    const int slot = Mode_FindTeamSlot(team);
    return slot >= 0 && M().division[slot] < 2 ? 1 : 0;
}

int Mode_GetParticipantUserFlag(int slot) { return ValidSlot(slot) ? int(M().userFlag[slot]) : 0; }

// Outside the schedule the answer is 0, which is also a real slot, so the team queries below can
// then return participant 0 and not null. Callers that need to know must check the game's state.
int Mode_GetGameHomeSlot(int day, int game) { return ValidGame(day, game) ? M().schedule[day][game].homeSlot : 0; }
int Mode_GetGameAwaySlot(int day, int game) { return ValidGame(day, game) ? M().schedule[day][game].awaySlot : 0; }
TeamRecord* Mode_GetGameHomeTeam(int day, int game) { return Mode_GetTeam(Mode_GetGameHomeSlot(day, game)); }
TeamRecord* Mode_GetGameAwayTeam(int day, int game) { return Mode_GetTeam(Mode_GetGameAwaySlot(day, game)); }

int Mode_GetDayGameCount(int day)
{
    int count = 0;
    while (count < kModeDayGames && State(day, count) != kModeGameEndOfDay)
        ++count;
    return count;
}

int Mode_GetHomeScore(int day, int game) { return PeriodSum(day, game, 0); }
int Mode_GetAwayScore(int day, int game) { return PeriodSum(day, game, 1); }

int Mode_GetHomePeriodScore(int day, int game, int period)
{
    return ValidGame(day, game) && period >= 0 && period < kModePeriods ? M().periodScores[day][game][period] : 0;
}

int Mode_GetAwayPeriodScore(int day, int game, int period)
{
    return ValidGame(day, game) && period >= 0 && period < kModePeriods
               ? M().periodScores[day][game][kModePeriods + period]
               : 0;
}

int Mode_GetGameWinner(int day, int game)
{
    return Mode_GetHomeScore(day, game) > Mode_GetAwayScore(day, game) ? Mode_GetGameHomeSlot(day, game)
                                                                       : Mode_GetGameAwaySlot(day, game);
}

// Answers 3 for a played game, 1 for one to be played by a user and 2 for everything else, which
// includes games set to be simulated and places outside the schedule. A game still undecided or
// marked counts as 1 when either slot has a user.
int Mode_GetGameMode(int day, int game)
{
    const uint8_t state = State(day, game);
    if (state == kModeGamePlayed)
        return 3;
    if (state == kModeGameToPlay)
        return 1;
    const bool askable = state == kModeGameUndecided || state == kModeGameMarkedSimulated ||
                         state == kModeGameMarkedPlayed;
    return askable && EitherUser(M().schedule[day][game]) ? 1 : 2;
}

int Mode_CountWins(int slot) { return CountOutcome(slot, 1); }
int Mode_CountLosses(int slot) { return CountOutcome(slot, -1); }
int Mode_CountTies(int slot) { return CountOutcome(slot, 0); }

int Mode_CountDayWins(int slot, int day)
{
    int wins = 0;
    for (int g = 0; g < kModeDayGames && State(day, g) != kModeGameEndOfDay; ++g) {
        const ModeScheduleGame& e = M().schedule[day][g];
        if (e.state == kModeGamePlayed && Plays(e, slot) && Outcome(day, g, slot) > 0)
            ++wins;
    }
    return wins;
}

// Compares the day's wins with half of the slot's games still in the row. A 2-0 lead with seven
// games listed fails, as 2 > 3 is false; after a 4-1 win the rebuild has left five games, and 4 >
// 2 holds. No games at all gives 0.
int Mode_IsSeriesWon(int slot, int day)
{
    int scheduled = 0;
    for (int g = 0; g < kModeDayGames && State(day, g) != kModeGameEndOfDay; ++g)
        scheduled += Plays(M().schedule[day][g], slot) ? 1 : 0;
    return Mode_CountDayWins(slot, day) > scheduled / 2 ? 1 : 0;
}

// The day is ignored because star lines are held for one day at a time; Mode_SimulateGame clears
// them when it starts a day's first game.
int Mode_GetGameStarKind(int, int game, int line)
{
    const QuickResultStarLine* star = Mode_GetGameStarLine(game, line);
    return star ? int(star->kind) : 0;
}

PlayerRecord* Mode_GetGameStarPlayer(int, int game, int line)
{
    const QuickResultStarLine* star = Mode_GetGameStarLine(game, line);
    PlayerRecord* player = star ? star->player.Get() : nullptr;
    // Falls back to save slot 0's player when the line is out of range or names nobody.
    return player ? player : Save_GetSlotPlayer(0);
}

int Mode_RegisterListener(const void* listener)
{
    s_listener = listener;
    return 0;
}

int Mode_UnregisterListener()
{
    s_listener = nullptr;
    return 0;
}

const void* Mode_GetListener() { return s_listener; }

// ---------------------------------------------------------------------------
// Edits

void Mode_SetType(int type) { M().type = uint8_t(type); }
void Mode_SetStatus(int status) { M().status = uint32_t(status); }
// The day and byte setters narrow to 8 bits without a range check, so 256 is stored as 0. The
// queries check the day again before they index with it.
void Mode_SetLastDay(int day) { M().lastDay = uint8_t(day); }
void Mode_SetCurrentDay(int day) { M().currentDay = uint8_t(day); }
void Mode_SetCurrentGame(int game) { M().currentGame = uint16_t(game); }
void Mode_SetFlagByte(int value) { M().flagByte = uint8_t(value); }
void Mode_SetWeekByte(int value) { M().weekByte = uint8_t(value); }
int Mode_GetWeekByte() { return M().weekByte; }

void Mode_SetTeam(int slot, TeamRecord* team)
{
    if (ValidSlot(slot))
        M().teams[slot] = team;
}

void Mode_SetUserSlot(int slot, int flag)
{
    if (ValidSlot(slot))
        M().userFlag[slot] = uint32_t(flag);
}

void Mode_SetSlotDivision(int slot, int division)
{
    if (ValidSlot(slot))
        M().division[slot] = uint32_t(division);
}

// Replaces the entry alone; the game's period scores and side flags keep their old values and have
// to be set separately.
void Mode_SetScheduleGame(int day, int game, const ModeScheduleGame* entry)
{
    if (ModeScheduleGame* e = Entry(day, game); e && entry)
        *e = *entry;
}

// This flag belongs to the game, while Mode_SetUserSlot's belongs to the participant. An undecided
// game is a user game only when both are set for the same side.
void Mode_SetGameHomeUser(int day, int game, int flag)
{
    if (ValidGame(day, game))
        M().sideFlags[day][game][0] = uint8_t(flag);
}

void Mode_SetGameAwayUser(int day, int game, int flag)
{
    if (ValidGame(day, game))
        M().sideFlags[day][game][1] = uint8_t(flag);
}

// A period holds at most 255 points, since larger values wrap in the byte.
void Mode_SetHomePeriodScore(int day, int game, int period, int points)
{
    if (ValidGame(day, game) && period >= 0 && period < kModePeriods)
        M().periodScores[day][game][period] = uint8_t(points);
}

void Mode_SetAwayPeriodScore(int day, int game, int period, int points)
{
    if (ValidGame(day, game) && period >= 0 && period < kModePeriods)
        M().periodScores[day][game][kModePeriods + period] = uint8_t(points);
}

void Mode_SetGameStarLine(int, int game, int line, const QuickResultStarLine* star)
{
    if (game >= 0 && game < kModeDayGames && line >= 0 && line < kModeStarLines && star)
        M().starLines[game][line] = *star;
}

const QuickResultStarLine* Mode_GetGameStarLine(int game, int line)
{
    return game >= 0 && game < kModeDayGames && line >= 0 && line < kModeStarLines ? &M().starLines[game][line]
                                                                                     : nullptr;
}

// Seeds set here last only until Mode_UpdatePlayoffs, which copies the bracket slots over them. A
// lasting change has to go through Mode_SetBracketSlot.
void Mode_SetSeedSlot(int seed, int slot)
{
    if (seed >= 0 && seed < kModeSeeds)
        M().seedSlots[seed] = int8_t(slot);
}

int Mode_GetSeedSlot(int seed) { return seed >= 0 && seed < kModeSeeds ? M().seedSlots[seed] : -1; }

void Mode_SetBracketSlot(int position, int slot)
{
    if (position >= 0 && position < kModeSeeds)
        M().bracketSlots[position] = int8_t(slot);
}

int Mode_GetBracketSlot(int position) { return position >= 0 && position < kModeSeeds ? M().bracketSlots[position] : -1; }

void Mode_SetSimOption(int value) { M().simOption = uint32_t(value); }
int Mode_GetExtraWord() { return int(M().extraWord); }

// ---------------------------------------------------------------------------
// Series operations

void Mode_ClearSchedule()
{
    for (int d = 0; d < kModeDays; ++d)
        for (int g = 0; g < kModeDayGames; ++g) {
            // Ending the rows is enough to hide the games from the loops. Period scores, slot
            // numbers and the current day and game are left as they were.
            M().schedule[d][g].state = kModeGameEndOfDay;
            M().sideFlags[d][g][0] = M().sideFlags[d][g][1] = 0;
        }
    M().status = kModeNotStarted;
}

// Answers the last match of the day, so for a playoff series it is the latest game in the row and
// not the first.
int Mode_FindTeamGame(const TeamRecord* team, int day)
{
    if (!team || !ValidDay(day))
        return kModeNoGame;
    int found = kModeNoGame;
    for (int g = 0; g < kModeDayGames && State(day, g) != kModeGameEndOfDay; ++g)
        if (Mode_GetGameHomeTeam(day, g) == team || Mode_GetGameAwayTeam(day, g) == team)
            found = g;
    return found;
}

// A game set or marked to be played counts whoever is in it. An undecided one needs a side flag
// together with that slot's user flag, and one set to be simulated never counts.
int Mode_IsUserGame(int day, int game)
{
    switch (State(day, game)) {
    case kModeGameToPlay:
    case kModeGameMarkedPlayed: return 1;
    case kModeGameUndecided: {
        const ModeScheduleGame& e = M().schedule[day][game];
        const uint8_t* sides = M().sideFlags[day][game];
        return (sides[0] && UserSlot(e.homeSlot)) || (sides[1] && UserSlot(e.awaySlot)) ? 1 : 0;
    }
    default: return 0;
    }
}

void Mode_AdvanceGame()
{
    if (M().type == kModeNone) {
        M().status = kModeFinished;
        return;
    }
    // Finished is final here: further calls neither move the position nor reopen the mode.
    if (M().status == kModeFinished)
        return;
    M().status = kModeInProgress;
    ++M().currentGame;
    if (M().currentGame < kModeDayGames && State(M().currentDay, M().currentGame) != kModeGameEndOfDay)
        return;
    const int next = M().currentDay + 1;
    // A single empty day ends the mode; the days behind it are not looked at. The current day then
    // stays on the last one, with the game number past its row.
    if (next >= kModeDays || State(next, 0) == kModeGameEndOfDay) {
        M().status = kModeFinished;
        return;
    }
    M().currentDay = uint8_t(next);
    M().currentGame = 0;
}

void Mode_SimulateGame(int day, int game)
{
    ModeScheduleGame* e = Entry(day, game);
    if (!e)
        return;
    // A day's first game stands for the start of the day: the stars of the day before are dropped
    // and injuries move on once. Simulating game 0 again would repeat both.
    if (game == 0) {
        for (auto& lines : M().starLines)
            for (QuickResultStarLine& line : lines)
                line = {};
        ModeParticipantList participants;
        Mode_GetParticipants(&participants);
        Mode_AdvanceInjuries(&participants);
    }
    // Set whether or not both teams exist, so the game cannot hold up the schedule. With a team
    // absent no result is worked out and the stored scores stand.
    e->state = kModeGamePlayed;
    M().status = kModeInProgress;
    TeamRecord* home = Mode_GetTeam(e->homeSlot);
    TeamRecord* away = Mode_GetTeam(e->awaySlot);
    // Only the designated slot gets the designated value; the other side gets 0.
    const auto designated = [](int slot) { return slot == M().designatedSlot ? int(M().designatedValue) : 0; };
    if (home && away)
        QuickResult_SimulateGame(home, away, int(M().simOption), day, game, designated(e->homeSlot),
                                 designated(e->awaySlot));
    // Must follow the simulation, because the series winners are worked out from the played state
    // and the scores. The rebuild can shorten the current row, so callers that loop over it must
    // read it again.
    if (M().type == kModePlayoff || M().type == kModeFranchisePlayoff)
        Mode_UpdatePlayoffs(M().currentDay);
}

// Advances even when the game is skipped as played, marked or empty, so repeated calls always make
// progress.
void Mode_SimulateCurrentGame()
{
    const uint8_t state = State(M().currentDay, M().currentGame);
    if (state != kModeGamePlayed && state != kModeGameMarkedSimulated && state != kModeGameMarkedPlayed &&
        state != kModeGameNone)
        Mode_SimulateGame(M().currentDay, M().currentGame);
    Mode_AdvanceGame();
}

// Answers the index of the game to stop at, or the day's game count when nothing stops it. The
// row's end is tested afresh on every pass because a playoff game can remove the rest of its
// series from the row.
int Mode_SimulateDayUntilUserGame(int day)
{
    int g = 0;
    for (; g < kModeDayGames && State(day, g) != kModeGameEndOfDay; ++g) {
        const uint8_t state = State(day, g);
        if (state == kModeGamePlayed || state == kModeGameMarkedSimulated || state == kModeGameNone)
            continue;
        if (state == kModeGameMarkedPlayed || Mode_IsUserGame(day, g))
            break;
        Mode_SimulateGame(day, g);
    }
    return g;
}

// Unlike the function above, this simulates user games too and passes over only the played, marked
// and empty ones. It also sets the current game back to 0, whichever day was asked for.
void Mode_SimulateDay(int day)
{
    for (int g = 0; g < kModeDayGames && State(day, g) != kModeGameEndOfDay; ++g) {
        const uint8_t state = State(day, g);
        if (state != kModeGamePlayed && state != kModeGameMarkedSimulated && state != kModeGameMarkedPlayed &&
            state != kModeGameNone)
            Mode_SimulateGame(day, g);
    }
    M().currentGame = 0;
}

float Mode_GetRecordScore(int slot) { return RecordScore(slot, false); }
float Mode_GetConferenceRecordScore(int slot) { return RecordScore(slot, true); }

float Mode_GetPointDifferential(int slot)
{
    float diff = 0.0f;
    ForEachPlayed([&](int d, int g, const ModeScheduleGame& e) {
        if (!Plays(e, slot))
            return;
        const int home = Mode_GetHomeScore(d, g), away = Mode_GetAwayScore(d, g);
        diff += float(e.homeSlot == slot ? home - away : away - home);
    });
    return diff;
}

void Mode_GetHeadToHead(int a, int b, float* outA, float* outB)
{
    float ha = 0.0f, hb = 0.0f;
    ForEachPlayed([&](int d, int g, const ModeScheduleGame& e) {
        // With a equal to b every game would count for and against the same slot, so nothing is
        // added.
        if (!Plays(e, a) || !Plays(e, b) || a == b)
            return;
        const int o = Outcome(d, g, a);
        if (o == 0) {
            ha += 0.5f;
            hb += 0.5f;
        } else {
            // The two results mirror each other apart from ties: a 3-1 record gives 2 and -2, and
            // a tie then makes them 2.5 and -1.5.
            ha += float(o);
            hb -= float(o);
        }
    });
    if (outA)
        *outA = ha;
    if (outB)
        *outB = hb;
}

// Answers 1 when a ranks above b, by record, then their own games, then the conference record,
// then the point difference.
int Mode_CompareSeeding(int a, int b)
{
    float va = Mode_GetRecordScore(a), vb = Mode_GetRecordScore(b);
    if (va != vb)
        return va > vb ? 1 : 0;
    Mode_GetHeadToHead(a, b, &va, &vb);
    if (va != vb)
        return va > vb ? 1 : 0;
    va = Mode_GetConferenceRecordScore(a);
    vb = Mode_GetConferenceRecordScore(b);
    if (va != vb)
        return va > vb ? 1 : 0;
    va = Mode_GetPointDifferential(a);
    vb = Mode_GetPointDifferential(b);
    if (va != vb)
        return va > vb ? 1 : 0;
    // A complete tie is drawn at random, so two calls with the same slots may differ and the order
    // is not fit for a sort. The draw also moves the global random sequence on.
    return int(ZkRandom_NextGlobal() & 1);
}

void Mode_ToggleGamePlay(int day, int game)
{
    ModeScheduleGame* e = Entry(day, game);
    if (!e)
        return;
    // In a franchise only games of the first slot with a user flag can be switched, apart from
    // game 0 of day 15. Without a user slot, user stays -1 and matches no game.
    if (M().type >= kModeFranchiseFirst) {
        int user = -1;
        for (int s = 0; s < kModeSlots && user < 0; ++s)
            if (M().teams[s].Get() && M().userFlag[s])
                user = s;
        if (!Plays(*e, user) && !(day == 15 && game == 0))
            return;
    }
    switch (e->state) {
    // The first switch picks the opposite of what would happen anyway: a user's game is set to be
    // simulated, any other to be played. After that the two states alternate, and undecided does
    // not come back.
    case kModeGameUndecided: e->state = EitherUser(*e) ? kModeGameToSimulate : kModeGameToPlay; break;
    case kModeGameToPlay: e->state = kModeGameToSimulate; break;
    case kModeGameToSimulate: e->state = kModeGameToPlay; break;
    case kModeGameMarkedSimulated: e->state = kModeGameMarkedPlayed; break;
    case kModeGameMarkedPlayed: e->state = kModeGameMarkedSimulated; break;
    default: break;
    }
}

// Answers 0 when the controller could be given its side, and 1 when the sides still have to be
// chosen. The first argument is ignored.
int Mode_StartCurrentGame(int, int controller)
{
    Game_SetRunState(kGameRunOver);
    const ModeScheduleGame& e = *reinterpret_cast<const ModeScheduleGame*>(
        Mode_GetScheduleGame(M().currentDay, M().currentGame));
    TeamRecord* home = Mode_GetTeam(e.homeSlot);
    TeamRecord* away = Mode_GetTeam(e.awaySlot);
    if (home)
        Settings_SetHomeTeam(home);
    if (away)
        Settings_SetAwayTeam(away);
    if (home)
        Settings_SetArena(home->arena.Get());
    switch (M().type) {
    case kModeTournament:
    case 6: g_GameSettings.GameType = kGameTypeTournament; break;
    case kModePlayoff:
    case kModeFranchisePlayoff: g_GameSettings.GameType = kGameTypePlayoff; break;
    default: g_GameSettings.GameType = kGameTypeSeason; break;
    }
    Mode_RegisterScoreWire();
    // All controllers are released first, so a side from the game before cannot carry over.
    for (int c = 0; c < kModeControllers; ++c)
        Settings_SetControllerSide(c, 0);
    int users = 0, user = -1;
    for (int s = 0; s < Mode_GetParticipantCount() && s < kModeSlots; ++s)
        if (M().userFlag[s]) {
            ++users;
            user = s;
        }
    // The side is chosen automatically only when there is exactly one user, the controller number
    // is valid and that user is in this game.
    if (users != 1 || controller < 0 || controller >= kModeControllers || !Plays(e, user))
        return 1;
    Settings_SetControllerSide(controller, e.homeSlot == user ? 1 : 2);
    return 0;
}

void Mode_StartPlayoffs()
{
    if (M().type < kModeFranchiseFirst)
        M().type = kModePlayoff;
    M().status = kModeNotStarted;
    // Has to come before FirstPlayoffDay is used, which counts back from lastDay: 25 becomes 29
    // and the playoffs start on day 25. Each further call would add four more days.
    M().lastDay = uint8_t(std::min(int(M().lastDay) + kModeRounds, kModeDays));
    M().currentDay = uint8_t(std::min(int(M().currentDay) + 1, kModeDays - 1));
    M().currentGame = 0;
    for (int d = FirstPlayoffDay(); d < M().lastDay; ++d)
        for (int g = 0; ValidDay(d) && g < kModeDayGames; ++g) {
            M().schedule[d][g] = kNoEntry;
            ZkMem_Set(M().periodScores[d][g], 0, sizeof M().periodScores[d][g]);
        }
    // The seeds must stand before the update, which builds the first round from them.
    Mode_SeedPlayoffs();
    Mode_UpdatePlayoffs(M().currentDay);
    Roster_ResetRosters(1);
}

void Mode_SeedPlayoffs()
{
    const int count = std::min(Mode_GetParticipantCount(), kModeSlots);
    // Divisions 0 and 1 form the first group and fill seeds 0..7; divisions 2 and 3 fill seeds
    // 8..15. Teams of a higher division are not seeded.
    for (int group = 0; group < 2; ++group) {
        int order[kModeSlots];
        int n = 0;
        for (int s = 0; s < count; ++s)
            if (M().division[s] / 2 == uint32_t(group))
                order[n++] = s;
        // The leader, then the best of another division; later teams win
        // the ties for these two places.
        for (int place = 0; place < 2 && place < n; ++place) {
            int best = -1;
            for (int i = place; i < n; ++i) {
                if (place == 1 && M().division[order[i]] == M().division[order[0]])
                    continue;
                if (best < 0 || SeasonWins(order[i]) >= SeasonWins(order[best]))
                    best = i;
            }
            if (best < 0)
                break;
            const int chosen = order[best];
            // Moves the teams ahead of the chosen one back a place and keeps their order: choosing
            // C from A, B, C gives C, A, B. A plain swap would disturb the order that decides
            // later ties.
            std::copy_backward(order + place, order + best, order + best + 1);
            order[place] = chosen;
        }
        const int rest = std::min(n, 2);
        // The first two places stay fixed whatever the others' wins. Being stable, the sort leaves
        // equal teams in their earlier order.
        std::stable_sort(order + rest, order + n, [](int a, int b) { return SeasonWins(a) > SeasonWins(b); });
        for (int i = 0; i < 8; ++i)
            M().seedSlots[group * 8 + i] = int8_t(i < n ? order[i] : -1);
    }
    // The bracket keeps the lasting copy, from which each playoff update restores the seeds.
    for (int i = 0; i < kModeSeeds; ++i)
        M().bracketSlots[i] = M().seedSlots[i];
}

void Mode_UpdatePlayoffs(int day)
{
    for (int i = 0; i < kModeSeeds; ++i)
        M().seedSlots[i] = M().bracketSlots[i];
    if (FirstPlayoffDay() < 0)
        return;
    // Rounds before the given day are left alone. With the first playoff day 25, day 26 rebuilds
    // rounds 1 to 3; an earlier day rebuilds all four, and a day past the last round none.
    const int from = std::clamp(day - FirstPlayoffDay(), 0, kModeRounds);
    for (int round = from; round < kModeRounds; ++round)
        BuildRoundGames(round);
}

const char* Mode_GetPlayoffRoundName(int round)
{
    static const char* const kNames[kModeRounds] = {"Playoffs - Round 1", "Playoffs - Round 2",
                                                   "Playoffs - Conference Finals", "Playoffs - Finals"};
    return round >= 0 && round < kModeRounds ? kNames[round] : "";
}

void Mode_SwapParticipants(int a, int b)
{
    if (!ValidSlot(a) || !ValidSlot(b))
        return;
    // Division, schedule, seeds and bracket stay with the slot number, so each team takes over the
    // other's games and place.
    std::swap(M().teams[a], M().teams[b]);
    std::swap(M().userFlag[a], M().userFlag[b]);
    std::swap(M().slotRecords[a], M().slotRecords[b]);
}

int Mode_CountActiveSlots()
{
    int active = 0;
    // A slot is active once it has at least one played game, whether won, lost or tied.
    for (int s = 0; s < std::min(Mode_GetParticipantCount(), kModeSlots); ++s)
        active += Mode_CountWins(s) + Mode_CountLosses(s) + Mode_CountTies(s) != 0 ? 1 : 0;
    return active;
}

int Mode_SlotPlaysOnDay(const TeamRecord* team)
{
    // Day 25 is the first playoff day when lastDay is 29.
    return team && Mode_FindTeamGame(team, 25) != kModeNoGame ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The game flow

ModeFlowAction Mode_FlowAdvanceUpdate()
{
    // The current game is taken as done, so the position moves on before anything else is looked
    // at.
    Mode_AdvanceGame();
    if (M().status == kModeFinished)
        return kModeFlowFinished;
    if (AnyUserGameLeft()) {
        // Simulate day by day up to the next game a user plays.
        for (;;) {
            const int stop = Mode_SimulateDayUntilUserGame(M().currentDay);
            // A stop short of the row's end is a game that waits for a user. The search starts at
            // the day's first game each time, which does no harm as played games are skipped.
            if (stop < Mode_GetDayGameCount(M().currentDay)) {
                M().currentGame = uint16_t(stop);
                break;
            }
            // Points at the day's last game so that the advance steps into the next day: with five
            // games, stop is 5, the position 4, and the advance finds the row ended. The lower
            // bound covers an empty day.
            M().currentGame = uint16_t(std::max(stop - 1, 0));
            Mode_AdvanceGame();
            if (M().status == kModeFinished)
                return kModeFlowFinished;
        }
    }
    return Mode_StartCurrentGame(0, 0) == 0 ? kModeFlowPlayGame : kModeFlowAssignControllers;
}

ModeFlowAction Mode_FlowReturnUpdate()
{
    if (AnyUserGameLeft())
        return Mode_FlowAdvanceUpdate();
    // With no user game left, only the current day is simulated; the returned action leaves it to
    // the caller to move on.
    Mode_SimulateDay(M().currentDay);
    return kModeFlowAdvance;
}

// ---------------------------------------------------------------------------
// Questions and the pause menu

void Mode_SetMessageBox(ModeMessageBox box) { s_box = box ? box : ShellBox; }

int Mode_ConfirmStart(int requested)
{
    // A mode that is finished or not yet started has no progress to keep, so only the plain
    // question is asked.
    const bool inProgress = M().type != kModeNone && M().status == kModeInProgress;
    if (!inProgress)
        return AskStartNew(requested);
    if (M().type == requested) {
        const int answer = Ask(kContinueNew, u"There is already a %s in progress", TypeName(requested));
        if (answer == kModeConfirmContinue)
            return kModeConfirmContinue;
        // Choosing New leads to a second question, so a running mode of the same type is given up
        // only after two confirmations.
        return answer == kModeConfirmNew ? AskStartNew(requested) : kModeConfirmNone;
    }
    // Names the mode that is running and would be lost, not the one asked for. Franchise types
    // share one name but are compared by exact type, so two different ones also arrive here.
    return Ask(kNoYes, u"%s in progress. Continuing will lose all unsaved data. Continue?", TypeName(M().type)) ==
                   kModeConfirmYes
               ? kModeConfirmNew
               : kModeConfirmNone;
}

void Mode_AddPauseOptions(ModePauseOptions* options)
{
    if (!options)
        return;
    const int type = M().type;
    const bool seasonLike = type == kModeSeason || type == 7;
    // Stops at the first slot with a played game, since one is enough to settle the answer.
    bool nobodyPlayed = true;
    for (int s = 0; s < std::min(Mode_GetParticipantCount(), kModeSlots) && nobodyPlayed; ++s)
        nobodyPlayed = Mode_CountWins(s) + Mode_CountLosses(s) + Mode_CountTies(s) == 0;
    // Outside a tournament the test is the position, the first game of the first day, and not
    // whether results exist.
    options->stats = type == kModeTournament ? nobodyPlayed : (M().currentDay == 0 && M().currentGame == 0);
    options->weather = 1;
    options->playoffs = seasonLike && M().status != kModeFinished;
    // In a season this opens from day 17 on; the other types have it at once.
    options->allStars = seasonLike ? M().currentDay >= 17 : 1;
    options->standings = !seasonLike;
    options->rosterValuesSet = type == kModeTournament || type == kModePlayoff || type == kModeFranchisePlayoff;
}
