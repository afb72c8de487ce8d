// The catalogue of the 245 statistics items, by number: each item's label,
// what it reads and how it is printed. Overlays and the score bug choose
// items by these numbers, so a row never moves.
#include <cstddef>
#include <utility>

#include "Game/data/DataTypes.h"
#include "Game/presentation/StatItemRules.h"
#include "Game/presentation/StatItems.h"

namespace {

using namespace statitem;

// Blocks: the game, the halves, the overtimes together, the current period.
constexpr int32_t G = 0;
// The halves are numbered as in the box score's blocks, with 0 left for the whole game, so these
// values cannot be renumbered on their own.
constexpr int32_t H1 = 1;
constexpr int32_t H2 = 2;
// All overtime play shares this one block. Rows labelled "3rd" and "4th" both read it, so items 6
// and 7 print the same number, and adding them together would count it twice.
constexpr int32_t OT = 3;
// A marker and not a period of its own. The table is fixed at compile time, so the period it
// stands for can only be worked out when the item is read.
constexpr int32_t CUR = kBlockCurrent;

using PL = PlayerStatLine;
using TL = TeamStatLine;

// The kind says what sort of target an item belongs to, not whose numbers it reads: items 82 to 85
// are player items, yet they start from the count of the player's team.
constexpr int32_t kPlayer = STAT_ITEM_PLAYER;
constexpr int32_t kTeam = STAT_ITEM_TEAM;

// The common builder for rows that read box-score figures. `minus` stays null unless something is
// to be subtracted, and `arg` stays 0 unless the source needs a place, such as the third scorer.
constexpr Rule Of(const ZkWChar* label, int32_t kind, Shape shape, Source source, Figure made, Figure attempted,
                  int32_t block, int32_t arg = 0, Source minus = nullptr)
{
    // The values are matched to Rule's members by position, as in Season and Own, so a change to
    // the order of Rule's members must be carried into all three. The flag starts at 0, and the
    // pair of -1 marks the season fields as unused, because these rows read the game and not a
    // season line.
    return {label, kind, 0, shape, source, arg, minus, made, attempted, block, {-1, -1}};
}

// A player's or a team's count, ratio or percentage of a block.
constexpr Rule P(const ZkWChar* l, Figure f, int32_t b) { return Of(l, kPlayer, Count, TargetPlayer, f, nullptr, b); }
// The figures go made first, attempted second. Both have the same type, so a swapped pair still
// compiles and would print 10/4 for a player who made 4 of 10.
constexpr Rule PRatio(const ZkWChar* l, Figure m, Figure a, int32_t b) { return Of(l, kPlayer, Ratio, TargetPlayer, m, a, b); }
// Takes the same pair as PRatio and differs only in shape, so items 24 and 44 show the same field
// goals, once as a ratio and once as a percentage.
constexpr Rule PPct(const ZkWChar* l, Figure m, Figure a, int32_t b) { return Of(l, kPlayer, Percent, TargetPlayer, m, a, b); }
// The team twin of P: the kind and the source change together. Changing only one would label a row
// as a team item while it looks for a player, or the reverse.
constexpr Rule T(const ZkWChar* l, Figure f, int32_t b) { return Of(l, kTeam, Count, TargetTeam, f, nullptr, b); }
constexpr Rule TRatio(const ZkWChar* l, Figure m, Figure a, int32_t b) { return Of(l, kTeam, Ratio, TargetTeam, m, a, b); }
constexpr Rule TPct(const ZkWChar* l, Figure m, Figure a, int32_t b) { return Of(l, kTeam, Percent, TargetTeam, m, a, b); }

// The same of a leader, a roster player, or a team less one of its players.
constexpr Rule Lead(const ZkWChar* l, Shape s, Source src, int32_t place, Figure m, Figure a = nullptr)
{
    // `place` travels in `arg` and counts from 1, so items 204 to 208 pass 1 to 5 for the first to
    // the fifth scorer. The block is always the whole game. A count leaves the attempted figure
    // null; a ratio or percentage has to supply it.
    return Of(l, kTeam, s, src, m, a, G, place);
}
// `team` is the source that is read and `less` the one taken away from it. The order matters,
// since both have the same type and the reverse would subtract the team from its player.
constexpr Rule Less(const ZkWChar* l, int32_t kind, Shape s, Source team, Source less, Figure m, Figure a = nullptr)
{
    // The fixed 1 is the place for sources that rank players, so item 94 is the team's points
    // without its top scorer: a team with 70 whose leader has 22 shows 48. For a ratio, the two
    // figures given are those of the remaining players.
    return Of(l, kind, s, team, m, a, G, 1, less);
}

// Season lines: one field or two added, a percentage, per-game averages.
constexpr Rule Season(const ZkWChar* l, int32_t kind, Shape s, int32_t a, int32_t b = -1)
{
    // `b` at -1 means there is no second field. What a second field means depends on the shape:
    // item 15 divides made by attempted, while item 75 adds offensive and defensive rebounds. The
    // fields are plain integers, so the compiler does not notice a PL index in a kTeam row; team
    // rows must take theirs from TL. The source is TargetPlayer even in team rows, and the figures
    // stay null.
    return {l, kind, 0, s, TargetPlayer, 0, nullptr, nullptr, nullptr, G, {a, b}};
}

// The items of their own shape; arg and fields as the shape reads them.
constexpr Rule Own(const ZkWChar* l, int32_t kind, Shape s, Source src = TargetPlayer, int32_t arg = 0,
                   int32_t f0 = 0, int32_t f1 = 0, int32_t block = G)
{
    // Unlike Of, this leaves unused fields at 0 and not -1, so a shape used here cannot take -1 as
    // a sign that nothing was given. The same slots carry different things: f0 is the jersey store
    // in item 200, but in item 240 its 1 selects the incoming player. Item 188 is the one row that
    // passes a block, the current period.
    return {l, kind, 0, s, src, arg, nullptr, nullptr, nullptr, block, {f0, f1}};
}

constexpr Rule Live(Rule r)
{
    // Changes the copy that was passed in and returns it, so it can wrap any builder inside the
    // table. The builders all leave the flag at 0, so only a wrapped row is live; in this table
    // that is the game clock, item 1.
    r.flag = kStatItemLive;
    return r;
}

// Jersey stores (see the formatters): the top scorers' pair, then scorers
// 2-5, foul leaders 1-5 and the two roster players.
constexpr int32_t kTopScorerStore = 0;
// Starts at 2 because the top scorers' pair takes stores 0 and 1. Places 2 to 5 use offsets 0 to
// 3, so a scorer's store has the same number as his place: the fourth scorer is at 2 + 2 = 4.
constexpr int32_t kScorerStore = 2;
// Follows the last scorer's store, 5. The five foul leaders take 6 to 10, the first at offset 0.
constexpr int32_t kFoulStore = 6;
// Follows the last foul store, 10, and the two roster players take 11 and 12. The ranges touch, so
// widening an earlier group means moving every later base, or two rows would share a store.
constexpr int32_t kRosterStore = 11;

// A row's position is its item number; the numbers in the comments are only a reading aid that
// nothing checks. Inserting or removing a row shifts every later item, so edits have to replace a
// row in place. Rows that repeat each other, such as 4 and 8 or 142 and 146, must both stay,
// because each number can be chosen on its own. Many labels also recur, so a label does not
// identify an item.
constexpr Rule kRules[] = {
    // Without a target.
    /* 0 */ Own(u"", STAT_ITEM_NO_TARGET, PeriodName, NoTarget),
    /* 1 */ Live(Own(u"", STAT_ITEM_NO_TARGET, GameClock, NoTarget)),
    // Player: points.
    /* 2 */ P(u"PTS", Points, G),
    /* 3 */ P(u"PTS", Points, CUR),
    /* 4 */ P(u"1st", Points, H1),
    /* 5 */ P(u"2nd", Points, H2),
    /* 6 */ P(u"3rd", Points, OT),
    /* 7 */ P(u"4th", Points, OT),
    /* 8 */ P(u"1st", Points, H1),
    /* 9 */ P(u"2nd", Points, H2),
    // Player: season line.
    /* 10 */ Season(u"PTS", kPlayer, SeasonCount, PL::kPoints),
    /* 11 */ Season(u"PTS", kPlayer, PlayerAverage, PL::kPoints),
    /* 12 */ Season(u"Games", kPlayer, SeasonCount, PL::kGamesPlayed),
    /* 13 */ Season(u"ATT", kPlayer, SeasonCount, PL::kFreeThrowsAttempted),
    /* 14 */ Season(u"MADE", kPlayer, SeasonCount, PL::kFreeThrowsMade),
    /* 15 */ Season(u"PCT", kPlayer, SeasonPercent, PL::kFreeThrowsMade, PL::kFreeThrowsAttempted),
    // Player: free throws and field goals.
    /* 16 */ P(u"ATT", FreeThrowsAttempted, G),
    /* 17 */ P(u"MADE", FreeThrowsMade, G),
    /* 18 */ PRatio(u"FT", FreeThrowsMade, FreeThrowsAttempted, G),
    /* 19 */ PPct(u"PCT", FreeThrowsMade, FreeThrowsAttempted, G),
    /* 20 */ P(u"ATT", FreeThrowsAttempted, CUR),
    /* 21 */ P(u"MADE", FreeThrowsMade, CUR),
    /* 22 */ P(u"ATT", FieldGoalsAttempted, G),
    /* 23 */ P(u"MADE", FieldGoalsMade, G),
    /* 24 */ PRatio(u"FG", FieldGoalsMade, FieldGoalsAttempted, G),
    /* 25 */ P(u"ATT", FieldGoalsAttempted, CUR),
    /* 26 */ P(u"MADE", FieldGoalsMade, CUR),
    /* 27 */ PRatio(u"FG", FieldGoalsMade, FieldGoalsAttempted, CUR),
    /* 28 */ P(u"1st", FieldGoalsAttempted, H1),
    /* 29 */ P(u"1st", FieldGoalsMade, H1),
    /* 30 */ PRatio(u"1st", FieldGoalsMade, FieldGoalsAttempted, H1),
    /* 31 */ P(u"2nd", FieldGoalsAttempted, H2),
    /* 32 */ P(u"2nd", FieldGoalsMade, H2),
    /* 33 */ PRatio(u"2nd", FieldGoalsMade, FieldGoalsAttempted, H2),
    /* 34 */ P(u"3rd", FieldGoalsAttempted, OT),
    /* 35 */ P(u"3rd", FieldGoalsMade, OT),
    /* 36 */ PRatio(u"3rd", FieldGoalsMade, FieldGoalsAttempted, OT),
    /* 37 */ P(u"4th", FieldGoalsAttempted, OT),
    /* 38 */ P(u"4th", FieldGoalsMade, OT),
    /* 39 */ PRatio(u"4th", FieldGoalsMade, FieldGoalsAttempted, OT),
    /* 40 */ PPct(u"1st", FieldGoalsMade, FieldGoalsAttempted, H1),
    /* 41 */ PPct(u"2nd", FieldGoalsMade, FieldGoalsAttempted, H2),
    /* 42 */ Season(u"MADE", kPlayer, SeasonCount, PL::kFieldGoalsMade),
    /* 43 */ Season(u"MADE", kPlayer, SeasonCount, PL::kFieldGoalsAttempted),
    /* 44 */ PPct(u"PCT", FieldGoalsMade, FieldGoalsAttempted, G),
    /* 45 */ Season(u"PCT", kPlayer, SeasonPercent, PL::kFieldGoalsMade, PL::kFieldGoalsAttempted),
    // Player: three-pointers.
    /* 46 */ P(u"ATT", ThreesAttempted, G),
    /* 47 */ P(u"MADE", ThreesMade, G),
    /* 48 */ P(u"1st", ThreesMade, H1),
    /* 49 */ P(u"1st", ThreesAttempted, H1),
    /* 50 */ P(u"2nd", ThreesMade, H2),
    /* 51 */ P(u"2nd", ThreesAttempted, H2),
    /* 52 */ PRatio(u"FG", ThreesMade, ThreesAttempted, G),
    /* 53 */ PRatio(u"1st", ThreesMade, ThreesAttempted, H1),
    /* 54 */ PRatio(u"2nd", ThreesMade, ThreesAttempted, H2),
    /* 55 */ PRatio(u"3rd", ThreesMade, ThreesAttempted, OT),
    /* 56 */ PRatio(u"4th", ThreesMade, ThreesAttempted, OT),
    /* 57 */ PPct(u"PCT", ThreesMade, ThreesAttempted, G),
    /* 58 */ Season(u"PCT", kPlayer, SeasonPercent, PL::kThreesMade, PL::kThreesAttempted),
    /* 59 */ P(u"ATT", ThreesAttempted, CUR),
    /* 60 */ P(u"MADE", ThreesMade, CUR),
    // Player: other counts.
    /* 61 */ P(u"OFF", OffensiveRebounds, G),
    /* 62 */ P(u"DEF", DefensiveRebounds, G),
    /* 63 */ P(u"TOT", Rebounds, G),
    /* 64 */ Season(u"TOT", kPlayer, PlayerAverage, PL::kReboundsOffensive, PL::kReboundsDefensive),
    /* 65 */ P(u"AST", Assists, G),
    /* 66 */ Season(u"AST", kPlayer, PlayerAverage, PL::kAssists),
    /* 67 */ P(u"STLS", Steals, G),
    /* 68 */ Season(u"STLS", kPlayer, PlayerAverage, PL::kSteals),
    /* 69 */ P(u"BLK", Blocks, G),
    /* 70 */ Season(u"BLK", kPlayer, PlayerAverage, PL::kBlocks),
    /* 71 */ P(u"TO", Turnovers, G),
    /* 72 */ P(u"1st", Turnovers, H1),
    /* 73 */ P(u"2nd", Turnovers, H2),
    /* 74 */ Season(u"AST", kPlayer, SeasonCount, PL::kAssists),
    /* 75 */ Season(u"REB", kPlayer, SeasonCount, PL::kReboundsOffensive, PL::kReboundsDefensive),
    /* 76 */ P(u"FOULS", Fouls, G),
    /* 77 */ P(u"PTS", FastBreakPoints, G),
    /* 78 */ P(u"PTS", PaintPoints, G),
    /* 79 */ Own(u"Yrs", kPlayer, ClassYears),
    /* 80 */ Own(u"Pos", kPlayer, Position),
    /* 81 */ P(u"ConsecutiveFGMade", ConsecutiveFieldGoals, G),
    // Player: the team's count less the player's.
    /* 82 */ Less(u"TOT", kPlayer, Count, PlayerTeam, TargetPlayer, Points),
    /* 83 */ Less(u"FG", kPlayer, Count, PlayerTeam, TargetPlayer, FieldGoalsMade),
    /* 84 */ Less(u"ATT", kPlayer, Count, PlayerTeam, TargetPlayer, FieldGoalsAttempted),
    /* 85 */ Less(u"FG", kPlayer, Ratio, PlayerTeam, TargetPlayer, FieldGoalsMade, FieldGoalsAttempted),
    /* 86 */ Of(u"1st", kPlayer, PointsAndThrees, TargetPlayer, Points, ThreesMade, H1),
    /* 87 */ Of(u"2nd", kPlayer, PointsAndThrees, TargetPlayer, Points, ThreesMade, H2),
    // Team: coach, timeouts and state.
    /* 88 */ Own(u"", kTeam, CoachName, TargetTeam),
    /* 89 */ Own(u"", kTeam, CoachYears, TargetTeam),
    /* 90 */ Own(u"Timeouts", kTeam, TimeoutsLeft, TargetTeamByHome),
    /* 91 */ Own(u"FOULS", kTeam, StartCounter, TargetTeamByHome),
    // Team: points.
    /* 92 */ T(u"Pts", Points, G),
    /* 93 */ Season(u"Pts", kTeam, TeamAverage, TL::kPointsScored),
    /* 94 */ Less(u"Pts", kTeam, Count, TargetTeam, Scorer, Points),
    /* 95 */ T(u"1st", Points, H1),
    /* 96 */ T(u"2nd", Points, H2),
    /* 97 */ T(u"3rd", Points, OT),
    /* 98 */ T(u"4th", Points, OT),
    // Team: free throws and field goals.
    /* 99 */ T(u"ATT", FreeThrowsAttempted, G),
    /* 100 */ T(u"MADE", FreeThrowsMade, G),
    /* 101 */ T(u"ATT", FreeThrowsAttempted, CUR),
    /* 102 */ T(u"MADE", FreeThrowsMade, CUR),
    /* 103 */ TPct(u"Pct", FreeThrowsMade, FreeThrowsAttempted, G),
    /* 104 */ TPct(u"Pct", FreeThrowsMade, FreeThrowsAttempted, CUR),
    /* 105 */ TPct(u"Pct", FreeThrowsMade, FreeThrowsAttempted, H1),
    /* 106 */ TPct(u"Pct", FreeThrowsMade, FreeThrowsAttempted, H2),
    /* 107 */ TRatio(u"FT", FreeThrowsMade, FreeThrowsAttempted, G),
    /* 108 */ TRatio(u"FT", FreeThrowsMade, FreeThrowsAttempted, CUR),
    /* 109 */ Season(u"Pct", kTeam, SeasonPercent, TL::kFreeThrowsMade, TL::kFreeThrowsAttempted),
    /* 110 */ T(u"ATT", FieldGoalsAttempted, G),
    /* 111 */ T(u"MADE", FieldGoalsMade, G),
    /* 112 */ T(u"ATT", FieldGoalsAttempted, CUR),
    /* 113 */ T(u"MADE", FieldGoalsMade, CUR),
    /* 114 */ T(u"1st", FieldGoalsAttempted, H1),
    /* 115 */ T(u"1st", FieldGoalsMade, H1),
    /* 116 */ T(u"2nd", FieldGoalsAttempted, H2),
    /* 117 */ T(u"2nd", FieldGoalsMade, H2),
    /* 118 */ T(u"3rd", FieldGoalsAttempted, OT),
    /* 119 */ T(u"3rd", FieldGoalsMade, OT),
    /* 120 */ T(u"4th", FieldGoalsAttempted, OT),
    /* 121 */ T(u"4th", FieldGoalsMade, OT),
    /* 122 */ T(u"OT", FieldGoalsAttempted, OT),
    /* 123 */ T(u"OT", FieldGoalsMade, OT),
    /* 124 */ TPct(u"Pct", FieldGoalsMade, FieldGoalsAttempted, CUR),
    /* 125 */ TPct(u"Pct", FieldGoalsMade, FieldGoalsAttempted, G),
    /* 126 */ TPct(u"1st", FieldGoalsMade, FieldGoalsAttempted, H1),
    /* 127 */ TPct(u"2nd", FieldGoalsMade, FieldGoalsAttempted, H2),
    /* 128 */ TPct(u"3rd", FieldGoalsMade, FieldGoalsAttempted, OT),
    /* 129 */ TPct(u"4th", FieldGoalsMade, FieldGoalsAttempted, OT),
    /* 130 */ TPct(u"Pct", FieldGoalsMade, FieldGoalsAttempted, H1),
    /* 131 */ TPct(u"Pct", FieldGoalsMade, FieldGoalsAttempted, H2),
    /* 132 */ Season(u"Pct", kTeam, SeasonPercent, TL::kFieldGoalsMade, TL::kFieldGoalsAttempted),
    /* 133 */ TRatio(u"FG", FieldGoalsMade, FieldGoalsAttempted, G),
    /* 134 */ TRatio(u"FG", FieldGoalsMade, FieldGoalsAttempted, CUR),
    // Team: three-pointers.
    /* 135 */ TPct(u"1st", ThreesMade, ThreesAttempted, H1),
    /* 136 */ T(u"ATT", ThreesAttempted, G),
    /* 137 */ T(u"1st", ThreesAttempted, H1),
    /* 138 */ T(u"2nd", ThreesAttempted, H2),
    /* 139 */ T(u"3rd", ThreesAttempted, OT),
    /* 140 */ T(u"4th", ThreesAttempted, OT),
    /* 141 */ T(u"MADE", ThreesMade, G),
    /* 142 */ T(u"1st", ThreesMade, H1),
    /* 143 */ T(u"2nd", ThreesMade, H2),
    /* 144 */ T(u"3rd", ThreesMade, OT),
    /* 145 */ T(u"4th", ThreesMade, OT),
    /* 146 */ T(u"1st", ThreesMade, H1),
    /* 147 */ T(u"2nd", ThreesMade, H2),
    /* 148 */ T(u"3PM", ThreesMade, CUR),
    /* 149 */ T(u"3PA", ThreesAttempted, CUR),
    /* 150 */ TRatio(u"FG", ThreesMade, ThreesAttempted, G),
    /* 151 */ TRatio(u"FG", ThreesMade, ThreesAttempted, CUR),
    /* 152 */ TRatio(u"1st", ThreesMade, ThreesAttempted, H1),
    /* 153 */ TRatio(u"2nd", ThreesMade, ThreesAttempted, H2),
    /* 154 */ TRatio(u"3rd", ThreesMade, ThreesAttempted, OT),
    /* 155 */ TRatio(u"4th", ThreesMade, ThreesAttempted, OT),
    /* 156 */ TRatio(u"Half1", ThreesMade, ThreesAttempted, H1),
    /* 157 */ TRatio(u"Half2", ThreesMade, ThreesAttempted, H2),
    /* 158 */ TPct(u"Pct", ThreesMade, ThreesAttempted, G),
    /* 159 */ TPct(u"Pct", ThreesMade, ThreesAttempted, CUR),
    /* 160 */ Season(u"Pct", kTeam, SeasonPercent, TL::kThreesMade, TL::kThreesAttempted),
    /* 161 */ Season(u"3PA", kTeam, TeamAverage, TL::kThreesAttempted),
    // Team: rebounds, assists, steals, blocks, turnovers and fouls.
    /* 162 */ T(u"PTS", SecondChancePoints, G),
    /* 163 */ T(u"OFF", OffensiveRebounds, G),
    /* 164 */ T(u"DEF", DefensiveRebounds, G),
    /* 165 */ T(u"TOT", Rebounds, G),
    /* 166 */ T(u"OFF", OffensiveRebounds, CUR),
    /* 167 */ T(u"DEF", DefensiveRebounds, CUR),
    /* 168 */ T(u"TOT", Rebounds, CUR),
    /* 169 */ Season(u"TOT", kTeam, TeamAverage, TL::kReboundsOffensive, TL::kReboundsDefensive),
    /* 170 */ Less(u"TOT", kTeam, Count, TargetTeam, Rebounder, Rebounds),
    /* 171 */ T(u"AST", Assists, G),
    /* 172 */ Season(u"AST", kTeam, TeamAverage, TL::kAssists),
    /* 173 */ T(u"STL", Steals, G),
    /* 174 */ Season(u"STL", kTeam, TeamAverage, TL::kSteals),
    /* 175 */ T(u"BLK", Blocks, G),
    /* 176 */ Season(u"BLK", kTeam, TeamAverage, TL::kBlocks),
    /* 177 */ T(u"TO", Turnovers, G),
    /* 178 */ T(u"TO", Turnovers, CUR),
    /* 179 */ T(u"1st", Turnovers, H1),
    /* 180 */ T(u"2nd", Turnovers, H2),
    /* 181 */ T(u"FOULS", TeamFouls, CUR),
    /* 182 */ T(u"FOULS", TeamFouls, CUR),
    /* 183 */ T(u"PTS", FastBreakPoints, G),
    /* 184 */ T(u"PTS", PaintPoints, G),
    /* 185 */ T(u"PTS", BenchPoints, G),
    /* 186 */ Own(u"PTS", kTeam, RunTime, TargetTeam, 0),
    /* 187 */ Own(u"PTS", kTeam, RunTime, TargetTeam, 1),
    // Player: fouls, roster facts and messages.
    /* 188 */ Own(u"", kPlayer, FoulsAndBonus, TargetPlayer, 0, 0, 0, CUR),
    /* 189 */ Own(u"", kPlayer, PersonalFouls),
    /* 190 */ Own(u"", kPlayer, HeightAndWeight),
    /* 191 */ Own(u"", kPlayer, ClassName),
    /* 192 */ Own(u"", kPlayer, RosterText),
    /* 193 */ Own(u"", kPlayer, Injury),
    /* 194 */ Own(u"", kPlayer, FieldGoalStreak),
    /* 195 */ Own(u"", kPlayer, PointStreak),
    // Team: messages.
    /* 196 */ Own(u"", kTeam, TimeoutsMessage, TargetTeamByHome),
    /* 197 */ Own(u"", kTeam, RunMessage, TargetTeam),
    /* 198 */ Own(u"", kTeam, TeamStreakMessage, TargetTeam),
    // Team: leaders and roster players.
    /* 199 */ Own(u"Pts", kTeam, JerseyInStore, Scorer, 1, kTopScorerStore, 1),
    /* 200 */ Own(u"Pts", kTeam, JerseyInStore, Scorer, 2, kScorerStore + 0),
    /* 201 */ Own(u"Pts", kTeam, JerseyInStore, Scorer, 3, kScorerStore + 1),
    /* 202 */ Own(u"Pts", kTeam, JerseyInStore, Scorer, 4, kScorerStore + 2),
    /* 203 */ Own(u"Pts", kTeam, JerseyInStore, Scorer, 5, kScorerStore + 3),
    /* 204 */ Lead(u"Pts", Count, Scorer, 1, Points),
    /* 205 */ Lead(u"Pts", Count, Scorer, 2, Points),
    /* 206 */ Lead(u"Pts", Count, Scorer, 3, Points),
    /* 207 */ Lead(u"Pts", Count, Scorer, 4, Points),
    /* 208 */ Lead(u"Pts", Count, Scorer, 5, Points),
    /* 209 */ Lead(u"FG", Ratio, Scorer, 1, FieldGoalsMade, FieldGoalsAttempted),
    /* 210 */ Lead(u"FG", Ratio, Scorer, 2, FieldGoalsMade, FieldGoalsAttempted),
    /* 211 */ Lead(u"FG", Ratio, Scorer, 3, FieldGoalsMade, FieldGoalsAttempted),
    /* 212 */ Lead(u"FG", Ratio, Scorer, 4, FieldGoalsMade, FieldGoalsAttempted),
    /* 213 */ Lead(u"FG", Ratio, Scorer, 5, FieldGoalsMade, FieldGoalsAttempted),
    /* 214 */ Less(u"FG", kTeam, Ratio, TargetTeam, Scorer, FieldGoalsMade, FieldGoalsAttempted),
    /* 215 */ Own(u"Name", kTeam, JerseyInStore, RosterPlayer, 1, kRosterStore + 0),
    /* 216 */ Lead(u"Points", Count, RosterPlayer, 1, Points),
    /* 217 */ Lead(u"Pct", Percent, RosterPlayer, 1, FieldGoalsMade, FieldGoalsAttempted),
    /* 218 */ Own(u"Name", kTeam, JerseyInStore, RosterPlayer, 2, kRosterStore + 1),
    /* 219 */ Lead(u"Points", Count, RosterPlayer, 2, Points),
    /* 220 */ Lead(u"Pct", Percent, RosterPlayer, 2, FieldGoalsMade, FieldGoalsAttempted),
    /* 221 */ Own(u"Fouls", kTeam, JerseyInStore, FoulLeader, 1, kFoulStore + 0),
    /* 222 */ Own(u"Fouls", kTeam, JerseyInStore, FoulLeader, 2, kFoulStore + 1),
    /* 223 */ Own(u"Fouls", kTeam, JerseyInStore, FoulLeader, 3, kFoulStore + 2),
    /* 224 */ Own(u"Fouls", kTeam, JerseyInStore, FoulLeader, 4, kFoulStore + 3),
    /* 225 */ Own(u"Fouls", kTeam, JerseyInStore, FoulLeader, 5, kFoulStore + 4),
    /* 226 */ Lead(u"", Count, FoulLeader, 1, Fouls),
    /* 227 */ Lead(u"", Count, FoulLeader, 2, Fouls),
    /* 228 */ Lead(u"", Count, FoulLeader, 3, Fouls),
    /* 229 */ Lead(u"", Count, FoulLeader, 4, Fouls),
    /* 230 */ Lead(u"", Count, FoulLeader, 5, Fouls),
    /* 231 */ T(u"Consecutive FG Made", ConsecutiveFieldGoals, G),
    /* 232 */ Own(u"Rebounds", kTeam, JerseyShared, Rebounder, 1),
    /* 233 */ Own(u"", kTeam, JerseyAndRebounds, Rebounder, 1),
    /* 234 */ Lead(u"Rebounds", Count, Rebounder, 1, Rebounds),
    // Team: substitutions, newest first; outgoing, then incoming players.
    /* 235 */ Own(u"for", kTeam, SubstitutionName, NoTarget, 1, 0),
    /* 236 */ Own(u"for", kTeam, SubstitutionName, NoTarget, 2, 0),
    /* 237 */ Own(u"for", kTeam, SubstitutionName, NoTarget, 3, 0),
    /* 238 */ Own(u"for", kTeam, SubstitutionName, NoTarget, 4, 0),
    /* 239 */ Own(u"for", kTeam, SubstitutionName, NoTarget, 5, 0),
    /* 240 */ Own(u"for", kTeam, SubstitutionName, NoTarget, 1, 1),
    /* 241 */ Own(u"for", kTeam, SubstitutionName, NoTarget, 2, 1),
    /* 242 */ Own(u"for", kTeam, SubstitutionName, NoTarget, 3, 1),
    /* 243 */ Own(u"for", kTeam, SubstitutionName, NoTarget, 4, 1),
    /* 244 */ Own(u"for", kTeam, SubstitutionName, NoTarget, 5, 1),
};
// The table's length comes from its rows, so this stops the build when one is missing or surplus.
// It cannot see two rows that have changed places.
static_assert(std::size(kRules) == kStatItemCount, "one rule per item");

// One function is made for each item, with the number built in as N. A plain function pointer
// carries no data, so this is how the shared signature of output and target still finds its way
// back to the right rule.
template <std::size_t N>
void Run(OverlayValue* out, const OverlayTarget* target)
{
    // The rule is handed to its own shape, which therefore sees the source, figures, block and
    // fields of this row. One shape can serve many rows that way: items 2 and 92 both run Count,
    // one on a player and the other on a team.
    kRules[N].shape(kRules[N], out, target);
}

// The index sequence is passed only for its type, from which the numbers 0, 1, 2 and so on are
// deduced as N. The length of the result follows from that pack.
template <std::size_t... N>
constexpr std::array<StatItem, sizeof...(N)> Build(std::index_sequence<N...>)
{
    // Expands to one entry per index in rising order, so entry N always belongs to rule N. Entry
    // 2, for example, becomes the label "PTS", the player kind, flag 0 and &Run<2>. Only label,
    // kind and flag are copied; the rest of the rule stays in kRules and is reached through Run.
    // The outer two braces are for std::array and the array inside it, the third for each
    // StatItem.
    return {{{kRules[N].label, kRules[N].kind, kRules[N].flag, &Run<N>}...}};
}

} // namespace

// Built wholly at compile time, so the table is ready before any start-up code runs and costs
// nothing to set up. Calling the function of entry 24 goes to Run<24>, which runs the Ratio shape
// with the target player's field goals made and attempted over the whole game. The index is the
// caller's duty: valid numbers run from 0 to kStatItemCount - 1.
constexpr std::array<StatItem, kStatItemCount> g_StatItems = Build(std::make_index_sequence<kStatItemCount>{});
