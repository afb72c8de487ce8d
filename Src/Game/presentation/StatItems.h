// The in-game statistics items: the fixed catalogue of short texts that the
// broadcast overlays and the score bug show by number, each formatted for
// one player or one team (or for the game) into one overlay value.
#pragma once

#include <array>
#include <cstdint>

#include "Game/presentation/PresentationTypes.h"

constexpr int32_t kStatItemCount = 245;

// The catalogue in item-number order.
extern const std::array<StatItem, kStatItemCount> g_StatItems;

// The item of that number; null for a number outside the catalogue, which
// the director's data may well hold.
const StatItem* StatItem_Get(int32_t n);

// Formats item n for the target into the value; a number outside the
// catalogue gives the empty text.
void StatItem_Format(int32_t n, OverlayValue* out, const OverlayTarget* target);

// The name of a period of this game into text (size bytes): the halves are
// "1st" and "2nd", the overtimes "OT", "OT2", "OT3" and on, and a game
// decided once the second half or an overtime has run out reads "Final".
void StatItem_FormatPeriodName(char* text, int size, float period);

// The ordinal of a count ("1st", "12th", "22nd") into text (size bytes).
void StatItem_FormatOrdinal(char* text, int size, uint32_t count);
