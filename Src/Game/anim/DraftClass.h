// The draft-class export block: the season's best draft prospects, written
// into a player-export save as a header and a fixed table of entries.
#pragma once

#include <cstdint>

#include "Game/anim/AnimServices.h"

struct PlayerRecord;

constexpr int kDraftClassEntries = 78;
constexpr uint32_t kDraftClassEntrySize = 90;
constexpr uint32_t kDraftClassTableSize = kDraftClassEntries * kDraftClassEntrySize;
constexpr uint32_t kDraftClassHeaderSize = 10;
constexpr uint32_t kDraftClassBlockSize = kDraftClassHeaderSize + kDraftClassTableSize;
constexpr uint16_t kDraftClassVersion = 0x1002;
static_assert(kDraftClassTableSize == 7020 && kDraftClassBlockSize == 7030);

// Fills the next entry with the player and his college team's index;
// nothing without a class, a player, or room.
void DraftClass_Add(int teamIndex, const PlayerRecord* player);
// The entries filled so far.
int DraftClass_GetCount();
