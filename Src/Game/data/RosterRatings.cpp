/*
 * Turns a player's rating bytes into offense, defense, rebound and overall ratings, applies
 * development to those bytes, generates players and formats position and injury texts. A composite
 * is a position-weighted sum put through the linear map in g_PlayerRatingScales.
 * Player_ComputeRatingScales fits that map to the team rosters, so it has to run before composites
 * are read, and the map stays as it was until the next call. Development and generation write
 * rating bytes without touching the map. Generation draws from the shared g_GameRandom, so the
 * number and order of draws are part of its result.
 */
#include "Game/data/RosterRatings.h"

#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zksprintf.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <iterator>

// Rows are indexed by the same number as PlayerRecord::ratings, so their order has to follow
// PlayerRating. The form and years groups choose which development table moves a rating; a rating
// with no group in a column is left alone by that kind of change.
const PlayerRatingInfo g_PlayerRatingInfo[kPlayerRatingCount] = {
    {"Shot Close", 0, kFormA, kYearsC, 80},
    {"Shot Medium", 1, kFormB, kYearsC, 65},
    {"Shot Three Point", 2, kFormB, kYearsC, 20},
    {"Shot Free Throw", 3, kFormB, kYearsC, 70},
    {"Shot Layup", 4, kFormA, kYearsC, 65},
    {"Shot Dunk", 5, kFormA, kYearsD, 60},
    {"Dunk Range", 6, kFormA, kYearsD, 10},
    {"Dunk Standing", -1, kFormNone, kYearsNone, 60},
    {"Handle Ball", 7, kFormB, kYearsC, 70},
    {"Pass", 8, kFormB, kYearsC, 60},
    {"Offense Clutch", 9, kFormNone, kYearsNone, 0},
    {"Shoot or Pass", 10, kFormNone, kYearsNone, 65},
    {"Low Post", 11, kFormA, kYearsD, 70},
    {"Low Post Defense", 12, kFormA, kYearsD, 70},
    {"Defense", 13, kFormB, kYearsC, 65},
    {"Block", 14, kFormB, kYearsC, 70},
    {"Steal", 15, kFormB, kYearsD, 60},
    {"Defense Clutch", 16, kFormNone, kYearsNone, 0},
    {"Rebound Offense", 17, kFormB, kYearsC, 60},
    {"Rebound Defense", 18, kFormB, kYearsC, 65},
    {"Speed", 19, kFormA, kYearsD, 70},
    {"Stamina", 20, kFormB, kYearsD, 80},
    {"Emotion", 21, kFormNone, kYearsNone, 5},
    {"Durability", 22, kFormA, kYearsNone, 75},
    {"Fouling", 23, kFormNone, kYearsNone, 65},
    {"Defense Awareness", 24, kFormNone, kYearsNone, 70},
};

// Written by Player_ComputeRatingScales and read by Composite: one base and one scale for each
// rating kind and position.
PlayerRatingScales g_PlayerRatingScales;

namespace {

// One term of a raw rating: the rating byte and its weight by position.
struct RatingTerm {
    // Used directly as an index into PlayerRecord::ratings.
    PlayerRating rating;
    double weight[kPositionCount];   // PG, SG, SF, PF, C; 0 for no term
};

// The weights of each position column add up to 1, so a raw rating stays on the scale of the
// rating bytes: a player with 70 in every term gets about 70. Changing one weight without
// balancing its column shifts that whole position.
constexpr RatingTerm kOffenseTerms[] = {
    {kRatingShotClose, {0.05, 0.1, 0.4, 0.15, 0.1}},
    {kRatingShotMedium, {0.2, 0.3, 0.15, 0.15, 0.1}},
    {kRatingShotThreePoint, {0.1, 0.15, 0, 0, 0}},
    {kRatingShotFreeThrow, {0.1, 0.05, 0.15, 0.05, 0.15}},
    {kRatingShotDunk, {0, 0.05, 0.1, 0.05, 0.1}},
    {kRatingHandleBall, {0.15, 0.1, 0.05, 0.05, 0.1}},
    {kRatingPass, {0.15, 0.05, 0, 0, 0.1}},
    {kRatingOffenseClutch, {0.1, 0.1, 0, 0.1, 0.1}},
    {kRatingLowPost, {0, 0, 0, 0.25, 0.1}},
    {kRatingReboundOffense, {0, 0, 0.05, 0.15, 0.1}},
    {kRatingSpeed, {0.15, 0.1, 0.1, 0.05, 0.05}},
};

// Each position column adds up to 1 here too. For a point guard, Steal and Speed carry 0.70 of the
// sum; for a center they carry 0.25.
constexpr RatingTerm kDefenseTerms[] = {
    {kRatingLowPostDefense, {0.05, 0.05, 0.15, 0.2, 0.2}},
    {kRatingBlock, {0.05, 0.05, 0.15, 0.15, 0.15}},
    {kRatingSteal, {0.35, 0.35, 0.3, 0.05, 0.05}},
    {kRatingDefenseClutch, {0.15, 0.15, 0, 0.2, 0.2}},
    {kRatingReboundDefense, {0.05, 0.05, 0.1, 0.2, 0.2}},
    {kRatingSpeed, {0.35, 0.35, 0.3, 0.2, 0.2}},
};

// The same weights for every position; differences between positions come only from the fitted
// map.
constexpr RatingTerm kReboundTerms[] = {
    {kRatingReboundOffense, {0.33, 0.33, 0.33, 0.33, 0.33}},
    {kRatingReboundDefense, {0.67, 0.67, 0.67, 0.67, 0.67}},
};

// Indexed by form level 0..7. Entries are offsets from a neutral rating, and only the difference
// between two entries is ever applied, so a player's bytes already contain the offset of the
// current level.
constexpr int8_t kFormTableA[8] = {-5, -4, -3, -2, 1, 2, 3, 4};
constexpr int8_t kFormTableB[8] = {-8, -7, -6, -5, 0, 4, 6, 7};
// Indexed by years 0..20 and applied as differences, like the form tables. Both curves rise early
// and then fall, group D much further: by the last entry it stands at -45 against -14 for group C.
constexpr int8_t kYearsTableC[21] = {0, 0, 1, 2, 2, 3, 3, 2, 1, 1, 0,
                                     0, -1, -2, -3, -4, -6, -8, -10, -12, -14};
constexpr int8_t kYearsTableD[21] = {0, 1, 2, 2, 3, 3, 3, 2, 0, -1, -3,
                                     -5, -8, -11, -14, -17, -25, -30, -35, -40, -45};

constexpr uint16_t kPortraitTable[] = {
    4,   11,  29,  37,  66,  70,  73,  80,  86,  87,  97,  100, 121, 152, 164, 184, 187,
    194, 221, 228, 232, 233, 237, 241, 249, 260, 281, 285, 294, 303, 319, 330, 336, 345,
    366, 370, 388, 403, 405, 410, 413, 415, 448, 453, 454, 457, 460, 467, 482, 497, 520,
    539, 540, 551, 533, 557, 571, 574, 575, 583, 590, 594, 614, 618, 619, 622, 626, 632,
    633, 634, 636, 639, 640, 651, 652, 653, 654, 657, 658, 659, 668, 671, 672, 811, 812,
    814, 815, 816, 817, 818, 819, 821, 822, 823, 824, 825, 826, 829, 830, 831, 833, 834,
    835, 837, 839, 841, 842, 881, 882, 883, 884, 885, 886, 887, 888, 889, 890, 891,
};
// Player_Generate takes a draw modulo kPortraitTableCount as the index, so a count larger than the
// table would read past its end.
static_assert(sizeof(kPortraitTable) / sizeof(kPortraitTable[0]) == kPortraitTableCount);

// Indexed by position in the order PG, SG, SF, PF, C, the same order as the weight columns. The
// wide and narrow tables have to be kept in step.
constexpr const ZkWChar* kPositionAbbrevs[kPositionCount] = {u"PG", u"SG", u"SF", u"PF", u"C"};
constexpr const ZkWChar* kPositionNames[kPositionCount] = {
    u"Point Guard", u"Shooting Guard", u"Small Forward", u"Power Forward", u"Center"};
constexpr const char* kPositionAbbrevsNarrow[kPositionCount] = {"PG", "SG", "SF", "PF", "C"};
constexpr const char* kPositionNamesNarrow[kPositionCount] = {
    "Point Guard", "Shooting Guard", "Small Forward", "Power Forward", "Center"};

// Indexed by the categories of Player_GetRatingByCategory, which are not the comparison-bar
// categories of CategoryValue.
constexpr const ZkWChar* kCardCategoryNames[] = {u"Overall", u"Offense", u"Defense", u"Rebound",
                                                 u"Speed"};

// Guards every use of a position as an array index in this module; callers fall back to 0, an
// empty string or a skip.
bool IsPosition(int position) { return position >= 0 && position < kPositionCount; }

// Each term is added in double precision and the sum rounded to single after
// every term, so the order of the terms is part of the result.
template <size_t N>
float RawRating(const PlayerRecord* player, const RatingTerm (&terms)[N])
{
    // An out-of-range position has no weight column, so it yields 0 instead of indexing past the
    // weights.
    const int position = player->position;
    if (!IsPosition(position))
        return 0.0f;
    float sum = 0.0f;
    for (const RatingTerm& term : terms) {
        const double weight = term.weight[position];
        if (weight != 0.0)
            sum = float(double(sum) + double(player->ratings[term.rating]) * weight);
    }
    return sum;
}

float RawOffense(const PlayerRecord* p) { return RawRating(p, kOffenseTerms); }
float RawDefense(const PlayerRecord* p) { return RawRating(p, kDefenseTerms); }
float RawRebound(const PlayerRecord* p) { return RawRating(p, kReboundTerms); }

float Composite(const PlayerRecord* player, PlayerRatingKind kind, float raw)
{
    const int position = player->position;
    if (!IsPosition(position))
        return 0.0f;
    const PlayerRatingScales::Kind& k = g_PlayerRatingScales.kinds[kind];
    return k.base[position] + raw * k.scale[position];
}

// A comparison-bar category's value of a player.
float CategoryValue(const PlayerRecord* player, int category)
{
    // Categories 0 to 2 and 4 return values on the rating-byte scale, while 3, 5 and 6 return
    // composites that depend on the fitted map. Bounds are therefore only comparable within one
    // category.
    switch (category) {
    case 0:
        return float(player->ratings[kRatingShotFreeThrow]);
    case 1:
        return float(player->ratings[kRatingShotThreePoint]);
    case 2:
        return float(player->ratings[kRatingBlock]);
    case 3:
        return Player_GetReboundRating(player);
    case 4: {
        // The mean of three shot ratings, summed as int so the bytes cannot overflow. Ratings of
        // 80, 65 and 20 sum to 165 and give about 54.99, as the factor is 0.3333 and not exactly
        // one third.
        const int shots = player->ratings[kRatingShotClose] + player->ratings[kRatingShotMedium] +
                          player->ratings[kRatingShotThreePoint];
        return float(shots) * 0.3333f;
    }
    case 5:
        return Player_GetDefenseRating(player);
    case 6:
        return Player_GetOffenseRating(player);
    default:
        return 0.0f;
    }
}

int CategoryPlayerCount()
{
    // With no roster data the count is 0, so the loops in Player_GetCategoryMax and
    // Player_GetCategoryMin do nothing and return their starting values.
    if (!g_RosterData || !g_RosterData->players)
        return 0;
    return int(std::min<uint32_t>(g_RosterData->playerCount, kRosterCollegePlayerSlots));
}

void AddToRating(PlayerRecord* player, int index, int difference)
{
    // Adds in int and clamps before narrowing, so a high rating cannot wrap to a negative one: 125
    // + 7 is stored as 127. The clamp loses the excess, so undoing that change by -7 gives 120,
    // not 125.
    const int value = player->ratings[index] + difference;
    player->ratings[index] = int8_t(std::clamp(value, -63, 127));
}

// Moves every rating of the group that takes `first` by the difference of
// two table values, and the other group by its own difference.
template <typename Group>
void ApplyGroupChange(PlayerRecord* player, Group (PlayerRatingInfo::*group), Group first,
                      int firstDifference, int secondDifference)
{
    for (int i = 0; i < kPlayerRatingCount; ++i) {
        // The member pointer selects the form or the years column, letting both kinds of
        // development share this loop. Group{} is the value that means no group.
        const Group g = g_PlayerRatingInfo[i].*group;
        if (g == Group{})
            continue;
        AddToRating(player, i, g == first ? firstDifference : secondDifference);
    }
}

// The unsigned result keeps the modulo operations below from giving a negative remainder.
uint32_t NextDraw() { return uint32_t(ZkRandom_Next(&g_GameRandom)); }

// lower + (draw mod (upper - lower + 1)); templates in the wrong order are
// taken the other way round, so that the range is never empty.
int DrawBetween(int upper, int lower)
{
    if (upper < lower)
        std::swap(upper, lower);
    // Both ends are included: 80 and 70 give a range of 11 and results from 70 to 80. Equal ends
    // give a range of 1, which returns that value but still uses up a draw.
    const uint32_t range = uint32_t(upper - lower) + 1u;
    return lower + int(NextDraw() % range);
}

int8_t DrawRating(const PlayerRecord& upper, const PlayerRecord& lower, int index)
{
    return int8_t(DrawBetween(upper.ratings[index], lower.ratings[index]));
}

// 0/50/... style ratings: `none` when the draw is a multiple of 3, else one of
// two values by the parity of a second draw.
int8_t DrawChoice(int none, int odd, int even)
{
    // Takes one draw or two depending on the first, so how far the generator advances varies with
    // the values drawn.
    if (NextDraw() % 3u == 0)
        return int8_t(none);
    return int8_t((NextDraw() & 1u) ? odd : even);
}

ZkWChar* FormatInjury(const PlayerRecord* player, ZkWChar* buffer, int size, bool longForm)
{
    if (!buffer || size <= 0)
        return buffer;
    if (!player || player->injuryDuration == 0) {
        ZkWString_PrintfMax(buffer, size, u"Player is OK");
        return buffer;
    }
    // Duration counts half weeks and is rounded up: 1 and 2 give 1 week, 3 and 4 give 2. The
    // plural test at 3 matches the point where the rounded count first exceeds 1.
    const unsigned weeks = (unsigned(player->injuryDuration) + 1u) / 2u;
    const ZkWChar* plural = player->injuryDuration >= 3 ? u"s" : u"";
    const ZkWChar* name = Player_GetInjuryName(player);
    if (longForm)
        ZkWString_PrintfMax(buffer, size, u"Out for %u week%s with %s", weeks, plural, name);
    else
        ZkWString_PrintfMax(buffer, size, u"%s - %u week%s", name, weeks, plural);
    return buffer;
}

} // namespace

// ---------------------------------------------------------------------------
// Composite ratings

float Player_GetOffenseRating(const PlayerRecord* player)
{
    return player ? Composite(player, kRatingKindOffense, RawOffense(player)) : 0.0f;
}

float Player_GetDefenseRating(const PlayerRecord* player)
{
    return player ? Composite(player, kRatingKindDefense, RawDefense(player)) : 0.0f;
}

float Player_GetReboundRating(const PlayerRecord* player)
{
    return player ? Composite(player, kRatingKindRebound, RawRebound(player)) : 0.0f;
}

float Player_GetOverallRating(const PlayerRecord* player)
{
    // Blends the composites with weights by position. Guards and small forwards use offense and
    // defense alone; power forwards and centers add a tenth of rebounding. A position out of range
    // gets a flat 0.5.
    if (!player)
        return 0.0f;
    const double o = Player_GetOffenseRating(player);
    const double d = Player_GetDefenseRating(player);
    float overall;
    switch (player->position) {
    case kPositionPointGuard:
    case kPositionShootingGuard:
        overall = float(0.6 * o + 0.4 * d);
        break;
    case kPositionSmallForward:
        // The factor can push the blend over 1: composites of 1.0 and 1.0 give 1.025, which the
        // final clamp brings back to 1. The center's factor works the other way and turns a full
        // blend into 0.975.
        overall = float(0.6 * o + 0.4 * d) * 1.025f;
        break;
    case kPositionPowerForward:
        overall = float(0.4 * o + 0.5 * d + 0.1 * double(Player_GetReboundRating(player)));
        break;
    case kPositionCenter:
        overall = float(0.4 * o + 0.5 * d + 0.1 * double(Player_GetReboundRating(player))) * 0.975f;
        break;
    default:
        overall = 0.5f;
        break;
    }
    return std::clamp(overall, 0.0f, 1.0f);
}

// Finds the lowest and highest raw sum of each kind and position over the team rosters, then
// solves for the line that sends them to 0.55 and 1.0. It works on raw sums because the composites
// depend on the map being built here.
void Player_ComputeRatingScales()
{
    float minimum[kRatingKindCount][kPositionCount];
    float maximum[kRatingKindCount][kPositionCount];
    for (int k = 0; k < kRatingKindCount; ++k) {
        for (int p = 0; p < kPositionCount; ++p) {
            // Reversed extremes, so the first player scanned replaces both.
            minimum[k][p] = FLT_MAX;
            maximum[k][p] = -FLT_MAX;
            g_PlayerRatingScales.kinds[k].base[p] = 0.0f;
            g_PlayerRatingScales.kinds[k].scale[p] = 1.0f;
        }
    }

    const int teams = Roster_GetTeamCount();
    for (int t = 0; t < teams; ++t) {
        const TeamRecord* team = Roster_GetTeam(t);
        // Teams with ids from kRosterCustomTeamIdBase up do not move the ends of the scale, though
        // their players are still rated with it.
        if (!team || team->id >= kRosterCustomTeamIdBase || team->rosterCount == 0)
            continue;
        // Caps the stored count so the loop stays within kRosterMaxRoster entries.
        const int count = std::min<int>(team->rosterCount, kRosterMaxRoster);
        for (int i = 0; i < count; ++i) {
            const PlayerRecord* player = team->roster[i];
            if (!player || !IsPosition(player->position))
                continue;
            const float raw[kRatingKindCount] = {RawOffense(player), RawDefense(player),
                                                 RawRebound(player)};
            for (int k = 0; k < kRatingKindCount; ++k) {
                minimum[k][player->position] = std::min(minimum[k][player->position], raw[k]);
                maximum[k][player->position] = std::max(maximum[k][player->position], raw[k]);
            }
        }
    }

    for (int k = 0; k < kRatingKindCount; ++k) {
        PlayerRatingScales::Kind& kind = g_PlayerRatingScales.kinds[k];
        for (int p = 0; p < kPositionCount; ++p) {
            // For raw sums from 40 to 80 the range is 40, the scale 0.45 / 40 = 0.01125 and the
            // base 0.55 - 0.45 = 0.10. A raw 60 then rates 0.775.
            const float range = maximum[k][p] - minimum[k][p];
            if (range == 0.0f) {
                // Every player of the position rates alike: all of them take
                // the low end, rather than 0 / 0.
                kind.scale[p] = 0.0f;
                kind.base[p] = 0.55f;
                continue;
            }
            // A position without players gives 0.45 / -infinity = -0 and base
            // 0.55, so that any player of it rates 0.55.
            kind.scale[p] = float(0.45 / double(range));
            kind.base[p] = float(0.55 - double(minimum[k][p] * kind.scale[p]));
        }
    }
}

// ---------------------------------------------------------------------------
// Comparison helpers

float Player_GetCategoryMax(int category)
{
    // Starts at 0, so the result is never negative, and it is 0 when there are no players.
    float best = 0.0f;
    const int count = CategoryPlayerCount();
    for (int i = 0; i < count; ++i)
        best = std::max(best, CategoryValue(&g_RosterData->players[i], category));
    return best;
}

float Player_GetCategoryMin(int category)
{
    // Starts at 100, which is also the result without players. Paired with a maximum of 0, that
    // makes Player_GetCategoryFraction return 0.
    float least = 100.0f;
    const int count = CategoryPlayerCount();
    for (int i = 0; i < count; ++i)
        least = std::min(least, CategoryValue(&g_RosterData->players[i], category));
    return least;
}

float Player_GetCategoryFraction(const PlayerRecord* player, int category, float low, float high)
{
    // Written as a negated comparison so that equal bounds, reversed bounds and NaN all return
    // here, before the division.
    if (!player || !(high > low))
        return 0.0f;
    const float value = CategoryValue(player, category);
    // A value outside the bounds gives 0 on either side; one above high is not held at 1. Within
    // bounds of 20 and 80, a value of 65 gives 45 / 60 = 0.75.
    if (value < low || value > high)
        return 0.0f;
    return (value - low) / (high - low);
}

const ZkWChar* Player_GetRatingCategoryName(const PlayerRecord*, int category)
{
    if (category < 0 || category >= int(std::size(kCardCategoryNames)))
        return u"TAKE ME OUT";
    return kCardCategoryNames[category];
}

float Player_GetRatingByCategory(const PlayerRecord* player, int category)
{
    if (!player)
        return 0.0f;
    switch (category) {
    case 0:
        return Player_GetOverallRating(player);
    case 1:
        return Player_GetOffenseRating(player);
    case 2:
        return Player_GetDefenseRating(player);
    case 3:
        return Player_GetReboundRating(player);
    case 4:
        // Speed is a plain rating byte, so it is scaled by 0.01 to sit beside the composites: 70
        // gives 0.7.
        return float(double(player->ratings[kRatingSpeed]) * 0.01);
    default:
        return 0.0f;
    }
}

// ---------------------------------------------------------------------------
// Development and generation

void Player_ApplyFormChange(PlayerRecord* player, int oldLevel, int newLevel)
{
    if (!player || oldLevel == newLevel)
        return;
    // Clamping keeps both levels inside the eight-entry tables. Going from level 2 to 5 adds 2 -
    // (-3) = 5 to group A ratings and 4 - (-6) = 10 to group B ratings.
    const int from = std::clamp(oldLevel, 0, 7);
    const int to = std::clamp(newLevel, 0, 7);
    ApplyGroupChange(player, &PlayerRatingInfo::form, kFormA, kFormTableA[to] - kFormTableA[from],
                     kFormTableB[to] - kFormTableB[from]);
}

void Player_ApplyExperienceChange(PlayerRecord* player, int oldYears, int newYears)
{
    if (!player || oldYears == newYears)
        return;
    // From 21 years on, the old value reads entry 19 and the new one entry 20, so each further
    // year keeps costing the last step of the tables. Going from 21 to 22 takes 2 off group C and
    // 5 off group D, where equal indexes would take nothing.
    const int from = oldYears >= 21 ? 19 : std::max(oldYears, 0);
    const int to = newYears >= 21 ? 20 : std::max(newYears, 0);
    ApplyGroupChange(player, &PlayerRatingInfo::years, kYearsC,
                     kYearsTableC[to] - kYearsTableC[from], kYearsTableD[to] - kYearsTableD[from]);
}

// Fills in a player between two templates. Fields not assigned here, such as position, keep what
// the caller put in the record, so the record has to be set up beforehand.
void Player_Generate(PlayerRecord* player, const PlayerRecord* upperTemplate,
                     const PlayerRecord* lowerTemplate)
{
    if (!player || !upperTemplate || !lowerTemplate)
        return;
    // The caller usually passes a copy of the upper template as the player.
    const PlayerRecord upper = *upperTemplate;
    // Both templates are held by value, so if player points at one of them the writes below cannot
    // change the bounds of later draws.
    const PlayerRecord lower = *lowerTemplate;
    int8_t* r = player->ratings;

    player->injuryType = 0;
    player->injuryDuration = 0;
    player->portrait = kPortraitTable[NextDraw() % kPortraitTableCount];
    player->templateValue = uint16_t(DrawBetween(upper.templateValue, lower.templateValue));
    player->height = uint16_t(DrawBetween(upper.height, lower.height));
    player->weight = uint16_t(DrawBetween(upper.weight, lower.weight));
    // The value 0 comes up for one remainder in ten, otherwise 1.
    player->bestHand = NextDraw() % 10u != 0 ? 1 : 0;

    // Byte 82 is drawn twice; the second draw counts.
    for (int offset : {82, 81, 82, 85, 86, 87, 88, 89}) {
        const int a = PlayerAppearanceIndex(offset);
        // Each appearance entry is taken whole from one template, the upper one for three
        // remainders out of four; the values are never mixed.
        player->appearance[a] = NextDraw() % 4u != 0 ? upper.appearance[a] : lower.appearance[a];
    }

    for (int i = kRatingShotClose; i <= kRatingDunkRange; ++i)
        r[i] = DrawRating(upper, lower, i);
    r[kRatingDunkStanding] = DrawChoice(0, 50, 99);
    r[kRatingHandleBall] = DrawRating(upper, lower, kRatingHandleBall);
    r[kRatingPass] = DrawRating(upper, lower, kRatingPass);
    r[kRatingOffenseClutch] = DrawChoice(0, 10, 20);
    r[kRatingShootOrPass] = DrawChoice(50, 66, 99);
    for (int i = kRatingLowPost; i <= kRatingSteal; ++i)
        r[i] = DrawRating(upper, lower, i);
    r[kRatingDefenseClutch] = DrawChoice(0, 10, 20);
    r[kRatingReboundOffense] = DrawRating(upper, lower, kRatingReboundOffense);
    r[kRatingReboundDefense] = DrawRating(upper, lower, kRatingReboundDefense);
    // Speed takes no draw of its own: it follows the Defense just drawn.
    r[kRatingSpeed] = r[kRatingDefense];
    for (int i = kRatingStamina; i <= kRatingFouling; ++i)
        r[i] = DrawRating(upper, lower, i);
    r[kRatingDefenseAwareness] = DrawChoice(50, 70, 90);

    player->classYear = 1;
    player->generatedFlag = 0;
    player->salaryTier = 0;
    // Gives levels 1 to 5, a narrower span than the 0..7 that Player_ApplyFormChange accepts. The
    // level is only recorded: no form offset is applied to the ratings just drawn.
    player->formLevel = uint8_t(NextDraw() % 5u + 1u);
    Player_ClearStats(player, 0, 0);
}

// Season statistics are cleared on every call; the two flags protect the injury and the
// longer-running statistics separately. thirdStats shares the fate of careerStats.
void Player_ClearStats(PlayerRecord* player, int keepInjuries, int keepCareer)
{
    if (!player)
        return;
    ZkMem_Set(&player->seasonStats, 0, sizeof(player->seasonStats));
    if (!keepInjuries) {
        player->injuryType = 0;
        player->injuryDuration = 0;
    }
    if (!keepCareer) {
        ZkMem_Set(&player->careerStats, 0, sizeof(player->careerStats));
        ZkMem_Set(&player->thirdStats, 0, sizeof(player->thirdStats));
    }
}

// ---------------------------------------------------------------------------
// Texts

const ZkWChar* Position_GetAbbrev(int position)
{
    // Returns a pointer to constant text, never null, and an empty string for a position out of
    // range. The other position getters keep the same rule, so their results can go straight into
    // a format call.
    return IsPosition(position) ? kPositionAbbrevs[position] : u"";
}

const ZkWChar* Position_GetName(int position)
{
    return IsPosition(position) ? kPositionNames[position] : u"";
}

const char* Position_GetAbbrevNarrow(int position)
{
    return IsPosition(position) ? kPositionAbbrevsNarrow[position] : "";
}

const char* Position_GetNameNarrow(int position)
{
    return IsPosition(position) ? kPositionNamesNarrow[position] : "";
}

const ZkWChar* Player_GetPositionAbbrev(const PlayerRecord* player)
{
    return player ? Position_GetAbbrev(player->position) : u"";
}

const char* Player_GetPositionAbbrevNarrow(const PlayerRecord* player)
{
    return player ? Position_GetAbbrevNarrow(player->position) : "";
}

ZkWChar* Player_FormatInjuryShort(const PlayerRecord* player, ZkWChar* buffer, int size)
{
    return FormatInjury(player, buffer, size, false);
}

ZkWChar* Player_FormatInjuryLong(const PlayerRecord* player, ZkWChar* buffer, int size)
{
    return FormatInjury(player, buffer, size, true);
}
