// The statistics items' formatters: whose statistics an item reads, the
// counters it takes from them and the text it writes. Every text is printed
// within its room (a value in place, a jersey, name or message store), so a
// long name is cut, never spilled; a missing player or team, or a target of
// the wrong kind, gives the empty text.
#include "Game/presentation/StatItems.h"

#include <cmath>
#include <cstdarg>

#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"
#include "Game/presentation/DirectorVariables.h"
#include "Game/presentation/SitVars.h"
#include "Game/presentation/StatItemRules.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace statitem {

namespace {

// Rooms of the text stores, terminators included.
constexpr int kJerseyChars = 8;
// A last name longer than 15 characters is cut by SetStore, since the sixteenth place is kept for
// the terminator.
constexpr int kNameChars = 16;
constexpr int kMessageChars = 256;
// The longest ordinal StatItem_FormatOrdinal can make from a count is "2147483647th", 12
// characters and a terminator, so it fits uncut.
constexpr int kPartBytes = 16;          // an ordinal, a height or a weight
constexpr int kSubstitutionDepth = 5;

// The jersey stores: the top scorer's of each team, then one per place.
enum JerseyStore : int32_t {
    // The away store has to come right after the home store: JerseyInStore finds it by adding 1 to
    // the number in the rule.
    kJerseyTopScorerHome = 0,
    kJerseyTopScorerAway = 1,
    kJerseyScorer2 = 2,         // 2..5: scorers 2 to 5
    kJerseyFoulLeader1 = 6,     // 6..10: foul leaders 1 to 5
    kJerseyRoster1 = 11,        // 11, 12: roster players 1 and 2
    kJerseyStoreCount = 13,
};

// Values hold pointers into these stores rather than copies. A store for each place lets several
// jerseys be on screen together; printing the same place again changes the text that an earlier
// value points at.
ZkWChar s_jerseys[kJerseyStoreCount][kJerseyChars];
// Indexed by place (0 = newest), then by 0 for the outgoing and 1 for the incoming player, so both
// names of a substitution can be shown at once.
ZkWChar s_substitutionNames[kSubstitutionDepth][2][kNameChars];
// Shared by the injury, streak, run and timeouts messages. A value made from it holds its text
// until the next of these messages is printed, whichever item that belongs to.
ZkWChar s_message[kMessageChars];

// Indexed by the class year from 0; ClassName holds larger years to the last entry.
const ZkWChar* const kClassNames[4] = {u"Freshman", u"Sophomore", u"Junior", u"Senior"};

// The period name and the game clock are left empty in this game type.
bool IsStreetGame() { return g_GameSettings.GameType == kGameTypeRidOva; }

// A float taken toward zero as a 32-bit integer, held to the integer's range.
int32_t Trunc(float f)
{
    // Converting a NaN or an out-of-range float to an integer is undefined in C++, so these cases
    // are settled before the cast.
    if (std::isnan(f))
        return 0;
    // The constant rounds to 2147483648.0f as a float. The largest float below it is 2147483520,
    // so whatever passes this test fits the integer.
    if (f >= 2147483647.0f)
        return 2147483647;
    // The lowest integer is written as a subtraction because 2147483648 does not fit an int, so
    // negating it would give a wider type.
    if (f <= -2147483648.0f)
        return -2147483647 - 1;
    return int32_t(f);
}

// The step through float limits the precision: counts up to 16777216 stay exact, while 16777217
// prints as 16777216.
double Wide(uint32_t counter) { return double(float(counter)); }

// ---- Writing a value ----------------------------------------------------------

void SetEmpty(OverlayValue* out)
{
    // The kind is set together with the text, as in the other setters, so that the value is read
    // as the form that was just written.
    out->kind = OVERLAY_VALUE_NARROW;
    out->narrow[0] = 0;
}

void SetNarrow(OverlayValue* out, const char* format, ...)
{
    out->kind = OVERLAY_VALUE_NARROW;
    va_list args;
    va_start(args, format);
    ZkString_PrintfVALMax(out->narrow, kOverlayValueNarrowChars, format, args);
    va_end(args);
}

void SetWide(OverlayValue* out, const ZkWChar* format, ...)
{
    out->kind = OVERLAY_VALUE_WIDE;
    va_list args;
    va_start(args, format);
    ZkWString_PrintfVALMax(out->wide, kOverlayValueWideChars, format, args);
    va_end(args);
}

// Only the pointer is kept, so the text has to outlive the value. Pass a static store or roster
// text, not a local buffer.
void SetPointer(OverlayValue* out, const ZkWChar* text)
{
    out->kind = OVERLAY_VALUE_POINTER;
    out->pointer = text;
}

// Prints into a store and points the value at it.
void SetStore(OverlayValue* out, ZkWChar* store, int size, const ZkWChar* format, ...)
{
    va_list args;
    va_start(args, format);
    ZkWString_PrintfVALMax(store, size, format, args);
    va_end(args);
    SetPointer(out, store);
}

void SetCount(OverlayValue* out, uint32_t n) { SetNarrow(out, "%.0f", Wide(n)); }

// Serves both the game and the season percentages, so the two round alike and treat missing
// attempts alike.
void SetPercent(OverlayValue* out, uint32_t made, uint32_t attempted)
{
    if (attempted == 0) {
        SetNarrow(out, "0.0%%");
        return;
    }
    // 7 made of 15 is 46.67 and prints as "46.7%". The multiplication is done in float, so large
    // counts can't overflow an integer.
    SetNarrow(out, "%.1f%%", double(float(made) * 100.0f / float(attempted)));
}

// Roster names may be null, and a null must not reach a %s; an empty text takes its place and the
// rest of the message is still printed.
const ZkWChar* WideOrEmpty(const ZkWChar* text) { return text ? text : u""; }
const char* NarrowOrEmpty(const char* text) { return text ? text : ""; }

// ---- Subjects -------------------------------------------------------------------

constexpr Subject kInvalid = {false, nullptr, nullptr, nullptr};

// Null means either a target of another kind or a target of the right kind that holds no record.
// Callers that must tell the two apart ask HasKind first.
const void* TargetOf(const OverlayTarget* target, uint32_t kind)
{
    return target && target->kind == kind ? target->value.Get() : nullptr;
}

bool HasKind(const OverlayTarget* target, uint32_t kind) { return target && target->kind == kind; }

// The simulation team is one of the two globals, so a valid team subject has a team even when its
// slot is null.
Subject TeamSubject(const TeamRecord* slot, bool away)
{
    return {true, nullptr, slot, away ? &g_AwayTeam : &g_HomeTeam};
}

Subject PlayerSubject(const PlayerRecord* player) { return {true, player, nullptr, nullptr}; }

// Turns a subject into its counters. The figures test these pointers themselves, so an empty box
// passes through them and counts as 0.
Box BoxOf(const Subject& s)
{
    if (s.player) {
        const PlayerGameStats* p = Sim_GetPlayerGameStats(s.player);
        return {p ? &p->Stats : nullptr, p, nullptr};
    }
    // A team without a game record falls through to the empty box, as does a null player.
    if (s.team && s.team->gameRecord) {
        const TeamGameRecord* r = s.team->gameRecord;
        return {&r->Totals.Stats, nullptr, r};
    }
    return {nullptr, nullptr, nullptr};
}

int BlockOf(const Rule& r)
{
    if (r.block != kBlockCurrent)
        return r.block;
    // Periods beyond the last block share block 3 and a negative period reads block 0: period 5
    // gives 3, period 2 gives 2. The result is used as an array index without another check.
    return g_SimPeriod > 3 ? 3 : (g_SimPeriod < 0 ? 0 : g_SimPeriod);
}

// The made (or attempted) figure of the rule's subject, less that of its
// minus subject, in unsigned arithmetic.
bool Figures(const Rule& r, const OverlayTarget* t, uint32_t* made, uint32_t* attempted)
{
    // The source is called without a null test, so a rule whose shape comes through here must name
    // one; the minus source and both figures may be null.
    const Subject s = r.source(t, r.arg);
    if (!s.valid)
        return false;
    const int block = BlockOf(r);
    const Box box = BoxOf(s);
    *made = r.made ? r.made(box, block) : 0u;
    *attempted = r.attempted ? r.attempted(box, block) : 0u;
    // The minus subject gets the same target and place and is read from the same block. With 20
    // points and 12 to take off, 8 remain. If it is invalid its box is empty and nothing is taken
    // off.
    if (r.minus) {
        const Subject m = r.minus(t, r.arg);
        const Box less = BoxOf(m);
        *made -= r.made ? r.made(less, block) : 0u;
        *attempted -= r.attempted ? r.attempted(less, block) : 0u;
    }
    return true;
}

const PlayerRecord* TheTargetPlayer(const OverlayTarget* t)
{
    // The cast back from an untyped pointer relies on TargetOf having matched the kind; the same
    // holds for the team below.
    return static_cast<const PlayerRecord*>(TargetOf(t, OVERLAY_TARGET_PLAYER));
}

const TeamRecord* TheTargetTeam(const OverlayTarget* t)
{
    return static_cast<const TeamRecord*>(TargetOf(t, OVERLAY_TARGET_TEAM));
}

// The null test matters when no away team is set: without it a null slot would equal the null away
// team and count as away.
bool IsAwaySlot(const TeamRecord* slot) { return slot && slot == Game_GetAwayTeam(); }

// Compares record addresses, so a copy of the same player kept elsewhere doesn't match.
bool InList(const TeamRecord* slot, const PlayerRecord* p)
{
    // The stored count is held to the list's maximum before the loop uses it, and a null slot
    // counts as an empty list.
    const int count = slot ? (slot->rosterCount < kRosterMaxRoster ? slot->rosterCount : kRosterMaxRoster) : 0;
    for (int i = 0; i < count; ++i)
        if (slot->roster[i].Get() == p)
            return true;
    return false;
}

const TeamGameRecord* RecordOfTarget(const OverlayTarget* t)
{
    const Subject s = TargetTeam(t, 0);
    return s.valid ? s.team->gameRecord : nullptr;
}

// The newest event of the log: the cue of the run and substitution items.
const GameEvent* NewestEvent() { return EvtLog_GetNewestEvent(); }

// The run of a side at the newest event; false without a run record.
bool RunPoints(bool away, int32_t* points)
{
    // Both sides are read at the same newest event. On false the caller's points are left as they
    // were, so they may be used only after true.
    const GameEvent* cue = NewestEvent();
    const int32_t n = away ? SitVar_AwayRun(cue) : SitVar_HomeRun(cue);
    if (n == kSitVarNoValue)
        return false;
    *points = n;
    return true;
}

const PlayerRecord* LeaderOf(const OverlayTarget* t, int32_t place, const Ptr32<PlayerRecord>* (*list)(const TeamGameRecord*))
{
    const TeamGameRecord* r = RecordOfTarget(t);
    // Places count from 1 and the list from 0: place 1 reads entry 0. A place outside
    // 1..kRecLeaders, or a team without a record, gives no leader.
    if (!r || place < 1 || place > kRecLeaders)
        return nullptr;
    return list(r)[place - 1].Get();
}

const Ptr32<PlayerRecord>* PointsList(const TeamGameRecord* r) { return r->PointsLeaders; }
const Ptr32<PlayerRecord>* FoulsList(const TeamGameRecord* r) { return r->FoulsLeaders; }
const Ptr32<PlayerRecord>* ReboundsList(const TeamGameRecord* r) { return r->ReboundsLeaders; }

Subject LeaderSubject(const OverlayTarget* t, int32_t place, const Ptr32<PlayerRecord>* (*list)(const TeamGameRecord*))
{
    // A target of the wrong kind makes the subject invalid, while an empty leader place keeps it
    // valid with a null player. Count then prints "0" for the empty place but nothing for the
    // wrong target.
    if (!HasKind(t, OVERLAY_TARGET_TEAM))
        return kInvalid;
    return PlayerSubject(LeaderOf(t, place, list));
}

// Folds an invalid subject and a valid one without a player into null. The shapes that print facts
// about a player thus give the empty text where Count would print 0.
const PlayerRecord* SubjectPlayer(const Rule& r, const OverlayTarget* t)
{
    const Subject s = r.source(t, r.arg);
    return s.valid ? s.player : nullptr;
}

} // namespace

// ---- Sources ------------------------------------------------------------------------

Subject NoTarget(const OverlayTarget*, int32_t) { return {true, nullptr, nullptr, nullptr}; }

Subject TargetPlayer(const OverlayTarget* t, int32_t)
{
    return HasKind(t, OVERLAY_TARGET_PLAYER) ? PlayerSubject(TheTargetPlayer(t)) : kInvalid;
}

Subject TargetTeam(const OverlayTarget* t, int32_t)
{
    if (!HasKind(t, OVERLAY_TARGET_TEAM))
        return kInvalid;
    const TeamRecord* slot = TheTargetTeam(t);
    // A slot that isn't the away team, a null one included, is read as the home team.
    return TeamSubject(slot, IsAwaySlot(slot));
}

Subject TargetTeamByHome(const OverlayTarget* t, int32_t)
{
    if (!HasKind(t, OVERLAY_TARGET_TEAM))
        return kInvalid;
    const TeamRecord* slot = TheTargetTeam(t);
    // A null or unknown slot falls to the away team here, the opposite of TargetTeam; the two
    // agree for the slots of the two playing teams.
    return TeamSubject(slot, !(slot && slot == Game_GetHomeTeam()));
}

Subject PlayerTeam(const OverlayTarget* t, int32_t)
{
    if (!HasKind(t, OVERLAY_TARGET_PLAYER))
        return kInvalid;
    const PlayerRecord* p = TheTargetPlayer(t);
    // The game's copies of the players keep the side word of the roster,
    // so a player in the away slot's list counts as away too.
    const bool away = p && (p->side != 0 || InList(Game_GetAwayTeam(), p));
    // The slot and the flag are chosen from the same test so that the team record and the
    // simulation team stay on one side. A null player gives the home team.
    return TeamSubject(away ? Game_GetAwayTeam() : Game_GetHomeTeam(), away);
}

Subject Scorer(const OverlayTarget* t, int32_t place) { return LeaderSubject(t, place, PointsList); }
Subject FoulLeader(const OverlayTarget* t, int32_t place) { return LeaderSubject(t, place, FoulsList); }
Subject Rebounder(const OverlayTarget* t, int32_t place) { return LeaderSubject(t, place, ReboundsList); }

Subject RosterPlayer(const OverlayTarget* t, int32_t place)
{
    if (!HasKind(t, OVERLAY_TARGET_TEAM))
        return kInvalid;
    // The slot decides which game list is read: the home list for the home slot, the away list
    // otherwise. If that place is empty, the slot's own first player stands in, and without a slot
    // the player stays null.
    const TeamRecord* slot = TheTargetTeam(t);
    const bool home = slot && slot == Game_GetHomeTeam();
    const PlayerRecord* p = home ? Game_GetHomeTeamPlayer(place - 1) : Game_GetAwayTeamPlayer(place - 1);
    if (!p && slot)
        p = Team_GetFirstPlayer(slot);
    return PlayerSubject(p);
}

// ---- Figures ----------------------------------------------------------------------

namespace {

// Sums and differences of counters are done unsigned, where wrapping is defined. A negative
// counter becomes a large positive number.
uint32_t U(int32_t v) { return uint32_t(v); }

} // namespace

// The macros index by block directly, so a rule's fixed block has to lie within 0..3. The null
// test makes an empty box count as 0.
#define STATITEM_SHOOTING(name, field) \
    uint32_t name(const Box& b, int block) { return b.stats ? U(b.stats->Shooting[block].field) : 0u; }
#define STATITEM_OTHER(name, field) \
    uint32_t name(const Box& b, int block) { return b.stats ? U(b.stats->Other[block].field) : 0u; }
#define STATITEM_REBOUNDS(name, field) \
    uint32_t name(const Box& b, int block) { return b.stats ? U(b.stats->Rebounds[block].field) : 0u; }
// Reads the team's game record, which a player's box doesn't have, so these figures are 0 for a
// player subject.
#define STATITEM_TEAM(name, field) \
    uint32_t name(const Box& b, int block) { return b.team ? U(b.team->field[block]) : 0u; }

STATITEM_SHOOTING(FreeThrowsMade, FreeThrowsMade)
STATITEM_SHOOTING(FreeThrowsAttempted, FreeThrowsAttempted)
STATITEM_SHOOTING(ThreesMade, ThreePointMade)
STATITEM_SHOOTING(ThreesAttempted, ThreePointAttempted)
STATITEM_SHOOTING(PaintPoints, PointsInPaint)
STATITEM_SHOOTING(FastBreakPoints, FastBreakPoints)
STATITEM_REBOUNDS(OffensiveRebounds, OffensiveRebounds)
STATITEM_REBOUNDS(DefensiveRebounds, DefensiveRebounds)
STATITEM_OTHER(Steals, Steals)
STATITEM_OTHER(Blocks, Blocks)
STATITEM_OTHER(Fouls, Fouls)
STATITEM_OTHER(Assists, Assists)
STATITEM_OTHER(Turnovers, Turnovers)
STATITEM_TEAM(SecondChancePoints, SecondChancePoints)
STATITEM_TEAM(BenchPoints, BenchPoints)
STATITEM_TEAM(TeamFouls, TeamFouls)

#undef STATITEM_SHOOTING
#undef STATITEM_OTHER
#undef STATITEM_REBOUNDS
#undef STATITEM_TEAM

uint32_t FieldGoalsMade(const Box& b, int block)
{
    // Field goals are two-pointers and three-pointers together: 12 twos and 5 threes make 17.
    return b.stats ? U(b.stats->Shooting[block].TwoPointMade) + U(b.stats->Shooting[block].ThreePointMade) : 0u;
}

uint32_t FieldGoalsAttempted(const Box& b, int block)
{
    return b.stats ? U(b.stats->Shooting[block].TwoPointAttempted) + U(b.stats->Shooting[block].ThreePointAttempted)
                   : 0u;
}

// Built from the two other figures, so an empty box gives 0 + 0 without a test here.
uint32_t Rebounds(const Box& b, int block) { return OffensiveRebounds(b, block) + DefensiveRebounds(b, block); }

uint32_t Points(const Box& b, int block) { return b.stats ? U(Rec_GetPoints(b.stats, block)) : 0u; }

// The streak is one running counter, not kept by block, so the block is ignored. A player's box is
// tried before a team's.
uint32_t ConsecutiveFieldGoals(const Box& b, int)
{
    if (b.player)
        return U(b.player->ConsecutiveFieldGoals);
    return b.team ? U(b.team->ConsecutiveMadeBaskets) : 0u;
}

// ---- Counting shapes ------------------------------------------------------------------

void Count(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    uint32_t made = 0;
    uint32_t attempted = 0;
    // An invalid subject leaves the text empty rather than "0", so a missing target isn't mistaken
    // for a count of zero.
    if (!Figures(r, t, &made, &attempted))
        return SetEmpty(out);
    SetCount(out, made);
}

void Ratio(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    uint32_t made = 0;
    uint32_t attempted = 0;
    if (!Figures(r, t, &made, &attempted))
        return SetEmpty(out);
    SetNarrow(out, "%.0f/%.0f", Wide(made), Wide(attempted));
}

void Percent(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    uint32_t made = 0;
    uint32_t attempted = 0;
    if (!Figures(r, t, &made, &attempted))
        return SetEmpty(out);
    // A minus subject's counts are already taken off both figures here, so the percentage is that
    // of the remaining shots and not a difference of two percentages.
    SetPercent(out, made, attempted);
}

void PointsAndThrees(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    uint32_t points = 0;
    uint32_t threes = 0;
    // The pair made and attempted is reused for two unrelated counts: the rule names points as its
    // made figure and three-pointers as its attempted one.
    if (!Figures(r, t, &points, &threes))
        return SetEmpty(out);
    SetNarrow(out, "%.0f (%.0f)", Wide(points), Wide(threes));
}

// ---- Season lines --------------------------------------------------------------------

namespace {

// The season line of the rule's subject (a player's or a team's); null
// without one.
const uint16_t* SeasonLine(const Rule& r, const OverlayTarget* t, int* count)
{
    // The rule's kind picks the line, not its source, which the season shapes don't call. If the
    // target is of the other kind the lookup gives null and the text is empty.
    if (r.kind == STAT_ITEM_PLAYER) {
        const PlayerRecord* p = TheTargetPlayer(t);
        *count = PlayerStatLine::kCount;
        return p ? p->seasonStats.counters : nullptr;
    }
    const TeamRecord* team = TheTargetTeam(t);
    *count = TeamStatLine::kCount;
    return team ? team->seasonStats.counters : nullptr;
}

uint32_t Field(const uint16_t* line, int count, int32_t field)
{
    // An unused field of -1 reads as 0, so callers can add both fields without asking whether the
    // second is used. Widening to 32 bits first keeps a sum such as 40000 + 30000 from wrapping at
    // 16 bits.
    return field >= 0 && field < count ? uint32_t(line[field]) : 0u;
}

} // namespace

void SeasonCount(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    int count = 0;
    const uint16_t* line = SeasonLine(r, t, &count);
    if (!line)
        return SetEmpty(out);
    // With fields {a, -1} the second term is 0 and the text is the first field alone.
    SetCount(out, Field(line, count, r.field[0]) + Field(line, count, r.field[1]));
}

void SeasonPercent(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    int count = 0;
    const uint16_t* line = SeasonLine(r, t, &count);
    if (!line)
        return SetEmpty(out);
    SetPercent(out, Field(line, count, r.field[0]), Field(line, count, r.field[1]));
}

void PlayerAverage(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    int count = 0;
    const uint16_t* line = SeasonLine(r, t, &count);
    if (!line)
        return SetEmpty(out);
    // This index belongs to the player's line, so a rule with this shape must have the kind
    // STAT_ITEM_PLAYER for SeasonLine to return that line.
    const float games = float(line[PlayerStatLine::kGamesPlayed]);
    float average = 0.0f;
    // Without games the average stays 0 and prints as "0", with no division by zero.
    if (games != 0.0f) {
        // Rebounds are each count's average added.
        average = float(Field(line, count, r.field[0])) / games;
        // 60 and 140 over 20 games give 3 + 7 and print as "10".
        if (r.field[1] >= 0)
            average += float(Field(line, count, r.field[1])) / games;
    }
    SetNarrow(out, "%.0f", double(average));
}

void TeamAverage(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    int count = 0;
    const uint16_t* line = SeasonLine(r, t, &count);
    if (!line)
        return SetEmpty(out);
    // A team's line is divided by wins plus losses, so a rule with this shape must not have the
    // player kind.
    const uint16_t games = uint16_t(line[TeamStatLine::kWins] + line[TeamStatLine::kLosses]);
    // The two fields are added before the division, unlike in PlayerAverage. A total of 1510 over
    // 20 games prints as "75.5".
    const float total = float(Field(line, count, r.field[0]) + Field(line, count, r.field[1]));
    SetNarrow(out, "%.1f", games ? double(total / float(games)) : 0.0);
}

// ---- Game-wide items -------------------------------------------------------------------

void PeriodName(const Rule&, OverlayValue* out, const OverlayTarget*)
{
    if (IsStreetGame())
        return SetEmpty(out);
    out->kind = OVERLAY_VALUE_NARROW;
    StatItem_FormatPeriodName(out->narrow, kOverlayValueNarrowChars, float(g_SimPeriod));
}

void GameClock(const Rule&, OverlayValue* out, const OverlayTarget*)
{
    if (IsStreetGame())
        return SetEmpty(out);
    // The clock is read once, so the choice of format and the printed digits come from the same
    // moment.
    const float clock = g_GameClock;
    // From ten seconds up the clock shows whole minutes and seconds, below that seconds and
    // tenths: 75.4 prints as "1:15" and 9.8 as "9.8".
    const int32_t s = Trunc(clock);
    if (uint32_t(s) >= 10u)
        SetNarrow(out, "%d:%02d", s / 60, s % 60);
    else
        SetNarrow(out, "%01.1f", double(clock));
}

// ---- Roster facts ------------------------------------------------------------------------

void ClassYears(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    if (!p)
        return SetEmpty(out);
    // Class years 0 and 1 both print "R"; 2 prints "2 years".
    const float c = float(p->classYear);
    if (c > 1.0f)
        SetNarrow(out, "%.0f years", double(c));
    else
        SetNarrow(out, "R");
}

void Position(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    if (!p)
        return SetEmpty(out);
    // An unknown position keeps the value's text as it was.
    out->kind = OVERLAY_VALUE_NARROW;
    if (p->position >= 0 && p->position <= 4)
        ZkString_PrintfMax(out->narrow, kOverlayValueNarrowChars, "%s", Player_GetPositionAbbrevNarrow(p));
}

void FoulsAndBonus(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    if (!p)
        return SetEmpty(out);
    // Personal fouls are read from block 0 whatever block the rule names; the rule's block applies
    // to the team's fouls.
    const Box mine = BoxOf(PlayerSubject(p));
    // The team is found from the target, not from p, so the rule's source has to be the target
    // player for the two to belong together.
    const Subject team = PlayerTeam(t, 0);
    char personal[kPartBytes];
    char fouls[kPartBytes];
    StatItem_FormatOrdinal(personal, kPartBytes, Fouls(mine, 0));
    StatItem_FormatOrdinal(fouls, kPartBytes, TeamFouls(BoxOf(team), BlockOf(r)));
    // The team's fouls are printed only outside the bonus. In the bonus the wording depends on the
    // simulation team's own foul count, not the record's: 9 gives BONUS, 10 gives DOUBLE BONUS.
    if (!REF_IsTeamInBonus(team.team))
        SetNarrow(out, "%s Personal, %s Team", personal, fouls);
    else if (team.team->teamFouls < 10)
        SetNarrow(out, "%s Personal, BONUS", personal);
    else
        SetNarrow(out, "%s Personal, DOUBLE BONUS", personal);
}

void PersonalFouls(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    if (!p)
        return SetEmpty(out);
    char personal[kPartBytes];
    StatItem_FormatOrdinal(personal, kPartBytes, Fouls(BoxOf(PlayerSubject(p)), 0));
    SetNarrow(out, "%s Personal", personal);
}

void HeightAndWeight(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    if (!p)
        return SetEmpty(out);
    char height[kPartBytes];
    char weight[kPartBytes];
    // The height is in inches: 78 is 6 feet and 6 inches and prints as 6'6".
    ZkString_PrintfMax(height, kPartBytes, "%.0f'%d\"", double(float(p->height / 12)), int(p->height % 12));
    ZkString_PrintfMax(weight, kPartBytes, "%.0f lbs", double(float(p->weight)));
    SetNarrow(out, "%s, %s", height, weight);
}

void ClassName(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    if (!p)
        return SetEmpty(out);
    // A class year above 3 reads as Senior, which keeps the index within the four names.
    SetWide(out, u"%s", kClassNames[p->classYear > 3 ? 3 : p->classYear]);
}

void RosterText(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    const RosterBlock* roster = g_RosterData;
    if (!p || !roster || !roster->texts || p->textIndex >= roster->textCount)
        return SetEmpty(out);
    const ZkWChar* text = roster->texts[p->textIndex].text1.Get();
    if (!text)
        return SetEmpty(out);
    // Points straight into the roster's text without a copy, so the value is good only while that
    // roster data stays in memory.
    SetPointer(out, text);
}

void Injury(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    if (!p)
        return SetEmpty(out);
    Player_FormatInjuryLong(p, s_message, kMessageChars);
    SetPointer(out, s_message);
}

void FieldGoalStreak(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    if (!p)
        return SetEmpty(out);
    ZkWChar jersey[kJerseyChars];
    // The formatter is given no size, so kJerseyChars has to stay large enough for what it writes.
    Player_FormatJerseyText(p, jersey);
    // Going through the box makes a player without a game block read as 0, so the message is still
    // printed.
    const uint32_t made = ConsecutiveFieldGoals(BoxOf(PlayerSubject(p)), 0);
    SetStore(out, s_message, kMessageChars, u"%s has made %d consecutive field goal attempts.", jersey, int32_t(made));
}

void PointStreak(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    if (!p)
        return SetEmpty(out);
    ZkWChar jersey[kJerseyChars];
    Player_FormatJerseyText(p, jersey);
    // May be null for a player without a game block; the message then says 0.
    const PlayerGameStats* s = BoxOf(PlayerSubject(p)).player;
    SetStore(out, s_message, kMessageChars, u"%s has scored %d consecutive points.", jersey, s ? s->PointsSinceMiss : 0);
}

// ---- Team facts -----------------------------------------------------------------------------

void CoachName(const Rule&, OverlayValue* out, const OverlayTarget* t)
{
    const TeamRecord* team = TheTargetTeam(t);
    if (!team)
        return SetEmpty(out);
    // Either name may be missing; the space between them is printed all the same.
    SetNarrow(out, "%s %s", NarrowOrEmpty(team->coachFirstName.Get()), NarrowOrEmpty(team->coachLastName.Get()));
}

void CoachYears(const Rule&, OverlayValue* out, const OverlayTarget* t)
{
    const TeamRecord* team = TheTargetTeam(t);
    if (!team)
        return SetEmpty(out);
    SetWide(out, u"%d years coaching for the %s", int(team->coachYears), WideOrEmpty(team->name.Get()));
}

namespace {

const TeamGameState* StateOf(const OverlayTarget* t)
{
    const Subject s = TargetTeamByHome(t, 0);
    // The state may be null even for a valid team, and its users test it before reading.
    return s.valid ? s.team->gameState : nullptr;
}

} // namespace

void TimeoutsLeft(const Rule&, OverlayValue* out, const OverlayTarget* t)
{
    const TeamGameState* s = StateOf(t);
    if (!s)
        return SetEmpty(out);
    SetCount(out, U(s->TimeoutsLeft));
}

void StartCounter(const Rule&, OverlayValue* out, const OverlayTarget* t)
{
    const TeamGameState* s = StateOf(t);
    if (!s)
        return SetEmpty(out);
    SetCount(out, U(s->Word2));
}

void TimeoutsMessage(const Rule&, OverlayValue* out, const OverlayTarget* t)
{
    const TeamGameState* s = StateOf(t);
    if (!s)
        return SetEmpty(out);
    SetStore(out, s_message, kMessageChars, u"%d Remaining", s->TimeoutsLeft);
}

void RunTime(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    if (!HasKind(t, OVERLAY_TARGET_TEAM))
        return SetEmpty(out);
    // A nonzero arg turns the side round: an away target with arg 0 reads the away run, with arg 1
    // the home run.
    const bool away = IsAwaySlot(TheTargetTeam(t)) != (r.arg != 0);
    const GameEvent* cue = NewestEvent();
    const float seconds = away ? SitVar_AwayRunTime(cue) : SitVar_HomeRunTime(cue);
    // Without a run record the time is a sentinel, not a time.
    if (!(seconds >= 0.0f) || seconds >= kSitVarMissingFloat)
        return SetEmpty(out);
    // Only a time from 0 up to the sentinel gets here; the negated test above turns away NaN as
    // well. 75.9 seconds becomes 75 and prints as "1:15".
    const int32_t s = Trunc(seconds);
    SetNarrow(out, "%d:%d", s / 60, s % 60);
}

void RunMessage(const Rule&, OverlayValue* out, const OverlayTarget* t)
{
    const TeamRecord* team = TheTargetTeam(t);
    int32_t points = 0;
    // Without a run record the text is empty rather than a message about a run of 0 points.
    if (!team || !RunPoints(IsAwaySlot(team), &points))
        return SetEmpty(out);
    SetStore(out, s_message, kMessageChars, u"%s are on a %d point run.", WideOrEmpty(team->name.Get()), points);
}

void TeamStreakMessage(const Rule&, OverlayValue* out, const OverlayTarget* t)
{
    const TeamRecord* team = TheTargetTeam(t);
    if (!team)
        return SetEmpty(out);
    const uint32_t made = ConsecutiveFieldGoals(BoxOf(TargetTeam(t, 0)), 0);
    SetStore(out, s_message, kMessageChars, u"%s have made %d consecutive field goal attempts.",
             WideOrEmpty(team->name.Get()), int32_t(made));
}

// ---- Jerseys and names -----------------------------------------------------------------------

void JerseyInStore(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    // Here the rule's fields aren't season-line fields: the first is a jersey store, the second
    // tells whether the store is kept per team.
    int32_t store = r.field[0];
    // With fields {0, 1} the home team uses store 0 and the away team store 1.
    if (r.field[1] > 0 && IsAwaySlot(TheTargetTeam(t)))
        store += 1;
    if (!p || store < 0 || store >= kJerseyStoreCount)
        return SetEmpty(out);
    // The text is copied because Player_GetJerseyText hands out its own buffer, which the next
    // jersey would overwrite while this one is still shown.
    SetStore(out, s_jerseys[store], kJerseyChars, u"%s", Player_GetJerseyText(p));
}

void JerseyShared(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    if (!p)
        return SetEmpty(out);
    // No copy is taken, so this suits an item that needs its jersey only until the next one is
    // formatted.
    SetPointer(out, Player_GetJerseyText(p));
}

void JerseyAndRebounds(const Rule& r, OverlayValue* out, const OverlayTarget* t)
{
    const PlayerRecord* p = SubjectPlayer(r, t);
    if (!p)
        return SetEmpty(out);
    ZkWChar jersey[kJerseyChars];
    Player_FormatJerseyText(p, jersey);
    SetWide(out, u"%s (%d)", jersey, int32_t(Rebounds(BoxOf(PlayerSubject(p)), 0)));
}

void SubstitutionName(const Rule& r, OverlayValue* out, const OverlayTarget*)
{
    // Place 1, the newest substitution, becomes index 0; a place outside 1..5 gives the empty text
    // before it can index the stores.
    const int32_t i = r.arg - 1;
    const int incoming = r.field[0] ? 1 : 0;
    if (i < 0 || i >= kSubstitutionDepth)
        return SetEmpty(out);
    const PlayerRecord* p = SitVar_GetSubstitutionPlayer(NewestEvent(), i, incoming);
    if (!p)
        return SetEmpty(out);
    SetStore(out, s_substitutionNames[i][incoming], kNameChars, u"%s", WideOrEmpty(p->lastName.Get()));
}

} // namespace statitem

// ---------------------------------------------------------------------------
// Shared rules

void StatItem_FormatOrdinal(char* text, int size, uint32_t count)
{
    // The count goes through a float as the box score's counters do.
    const int32_t n = statitem::Trunc(float(count));
    const int32_t tens = n % 100;
    const char* format = "%dth";
    // The numbers ending in 10 to 19 keep "th", so 11 gives "11th" and 112 gives "112th", while 21
    // gives "21st" and 103 gives "103rd".
    if (tens < 10 || tens > 19) {
        switch (n % 10) {
        case 1: format = "%dst"; break;
        case 2: format = "%dnd"; break;
        case 3: format = "%drd"; break;
        default: break;
        }
    }
    ZkString_PrintfMax(text, size, format, n);
}

void StatItem_FormatPeriodName(char* text, int size, float period)
{
    if (!text || size <= 0)
        return;
    // Two halves, then the overtimes: the first is "OT", the k-th "OTk".
    const int32_t p = statitem::Trunc(period);
    // Periods 1 and 2 print "1st" and "2nd", 3 prints "OT" and 5 prints "OT3". From period 102 on
    // the number is dropped, so the text stays at two digits at most.
    if (p <= 2)
        StatItem_FormatOrdinal(text, size, uint32_t(p < 0 ? 0 : p));
    else if (p == 3 || p - 2 >= 100)
        ZkString_PrintfMax(text, size, "OT");
    else
        ZkString_PrintfMax(text, size, "OT%d", p - 2);
    // Once the period count has passed the second half with the game
    // decided and no clock left, the game is over. (At halftime the count
    // already reads 2 while the clock is still at 0.)
    if (p >= 3 && REF_IsGameDecided() && g_GameClock == 0.0f)
        ZkString_PrintfMax(text, size, "Final");
}

const StatItem* StatItem_Get(int32_t n) { return n >= 0 && n < kStatItemCount ? &g_StatItems[n] : nullptr; }

void StatItem_Format(int32_t n, OverlayValue* out, const OverlayTarget* target)
{
    // Without a place to write there is nothing to do; the formatters themselves don't test it.
    if (!out)
        return;
    const StatItem* item = StatItem_Get(n);
    if (!item) {
        // An unknown item number still writes an empty text, so the caller doesn't go on showing
        // what the value held before.
        out->kind = OVERLAY_VALUE_NARROW;
        out->narrow[0] = 0;
        return;
    }
    // The target is passed on unchecked and may be null: HasKind and TargetOf treat a null target
    // as one of the wrong kind.
    item->format(out, target);
}
