// RECORDS
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

// A score-challenge user (172 bytes, kept whole in the settings save): the
// links of the user list, the in-use word, the name and the totals.
constexpr int kChallengeUserCount = 25;

constexpr int kChallengeUserSize = 172;

struct ChallengeUser {
    Ptr32<ChallengeUser> next;
    Ptr32<ChallengeUser> prev;
    uint32_t inUse;
    uint8_t data[kChallengeUserSize - 12];   // name and totals
};
static_assert(sizeof(ChallengeUser) == kChallengeUserSize);
static_assert(offsetof(ChallengeUser, next) == 0 && offsetof(ChallengeUser, prev) == 4);
