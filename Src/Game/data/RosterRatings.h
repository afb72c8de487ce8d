// Player ratings, positions and injuries.
//
// The composite offence, defence and rebound ratings weigh a player's rating
// bytes by his position and are scaled over the loaded roster so that the
// lowest-rated block-team player of a position gets 0.55 and the best 1.0.
// The overall rating blends the three. Also here: the multi-season mode's
// rating development, random players between two templates, statistics
// clearing, the comparison categories and the position and injury texts.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"
#include "Game/data/RosterData.h"

constexpr int kPositionCount = 5;
constexpr int kPortraitTableCount = 118;

// Development groups of the rating bytes.
enum PlayerFormGroup : uint8_t { kFormNone, kFormA, kFormB };
enum PlayerYearsGroup : uint8_t { kYearsNone, kYearsC, kYearsD };

struct PlayerRatingInfo {
    const char* name;
    int8_t simNumber;          // the simulation's rating number, -1 for Dunk Standing
    PlayerFormGroup form;
    PlayerYearsGroup years;
    int8_t createdDefault;     // a created player's starting value
};

// Indexed by PlayerRating (record byte 55 + index).
extern const PlayerRatingInfo g_PlayerRatingInfo[kPlayerRatingCount];

enum PlayerRatingKind : int { kRatingKindOffense, kRatingKindDefense, kRatingKindRebound, kRatingKindCount };

// A composite rating is base[position] + raw x scale[position].
struct PlayerRatingScales {
    struct Kind {
        float base[kPositionCount];
        float scale[kPositionCount];
    } kinds[kRatingKindCount];
};

extern PlayerRatingScales g_PlayerRatingScales;

// Composite ratings.
float Player_GetOffenseRating(const PlayerRecord* player);
float Player_GetDefenseRating(const PlayerRecord* player);
float Player_GetReboundRating(const PlayerRecord* player);
float Player_GetOverallRating(const PlayerRecord* player);
void Player_ComputeRatingScales();

// Comparison bars (categories 0..6) and the player card (categories 0..4).
float Player_GetCategoryMax(int category);
float Player_GetCategoryMin(int category);
float Player_GetCategoryFraction(const PlayerRecord* player, int category, float low, float high);
const ZkWChar* Player_GetRatingCategoryName(const PlayerRecord* player, int category);
float Player_GetRatingByCategory(const PlayerRecord* player, int category);

// Development and generation.
void Player_ApplyFormChange(PlayerRecord* player, int oldLevel, int newLevel);
void Player_ApplyExperienceChange(PlayerRecord* player, int oldYears, int newYears);
void Player_Generate(PlayerRecord* player, const PlayerRecord* upper, const PlayerRecord* lower);
void Player_ClearStats(PlayerRecord* player, int keepInjuries, int keepCareer);

// Texts.
const ZkWChar* Player_GetPositionAbbrev(const PlayerRecord* player);
const ZkWChar* Position_GetAbbrev(int position);
const ZkWChar* Position_GetName(int position);
const char* Player_GetPositionAbbrevNarrow(const PlayerRecord* player);
const char* Position_GetAbbrevNarrow(int position);
const char* Position_GetNameNarrow(int position);
ZkWChar* Player_FormatInjuryShort(const PlayerRecord* player, ZkWChar* buffer, int size);
ZkWChar* Player_FormatInjuryLong(const PlayerRecord* player, ZkWChar* buffer, int size);
