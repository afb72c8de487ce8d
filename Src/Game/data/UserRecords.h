// User records: the named player profiles that controllers are assigned to.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"

constexpr int kUserRecordCount = 16;

struct UserRecord {
    ZkWChar name[12];
    uint32_t inUse;          // nonzero for a profile that exists
    uint32_t wins;
    uint32_t losses;
    uint32_t winStreak;
    uint32_t longestStreak;
    uint32_t bests[7];
};

static_assert(sizeof(UserRecord) == 72);

extern UserRecord g_UserRecords[kUserRecordCount];

// The records in use, in table order; null past either end.
UserRecord* User_GetFirst();
UserRecord* User_GetLast();
UserRecord* User_GetNext(UserRecord* user);
UserRecord* User_GetPrev(UserRecord* user);
