// RECORDS
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/core/zktypes.h"
#include "Game/data/DataTypes.h"
#include "Platform/ee/ee_memory.h"

struct PlayerRecord;

struct PlacedPlayerEntry {
    int32_t teamIndex;
    int32_t rosterSlotId;          // the roster slot the created player stands in
    int32_t createdId;             // 5500..5521
    PlayerRecord displaced;        // the roster player's own record
    ZkWChar firstName[kRosterCreatedNameLength];   // and his names
    ZkWChar lastName[kRosterCreatedNameLength];
};

constexpr int kFrontEndUserCount = 4;

constexpr int kFrontEndUserNameLength = 17;       // first name, with its 0
constexpr int kFrontEndUserLastNameLength = 19;

constexpr int kFrontEndUserRecordASize = 40;
