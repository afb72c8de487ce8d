// User records: the named player profiles that controllers are assigned to,
// with their win-loss records and personal bests, and the seven record books
// those bests compete in.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"

constexpr int kUserRecordCount = 16;
constexpr int kUserNameLength = 12;       // 16-bit characters with the terminating 0
constexpr int kRecordBookCount = 7;
constexpr int kRecordBookPlaces = 10;

struct UserRecord {
    ZkWChar name[kUserNameLength];
    uint32_t inUse;          // nonzero for a profile that exists
    uint32_t wins;
    uint32_t losses;
    uint32_t winStreak;
    uint32_t longestStreak;
    uint32_t bests[kRecordBookCount];   // in record-book order
};

static_assert(sizeof(UserRecord) == 72);

struct RecordBookEntry {
    ZkWChar holder[kUserNameLength];
    uint32_t value;
};

static_assert(sizeof(RecordBookEntry) == 28);

extern UserRecord g_UserRecords[kUserRecordCount];

// Empties every profile and fills the record books with their built-in
// holders (as at program start).
void User_ResetAll();

// The records in use, in table order; null past either end.
UserRecord* User_GetFirst();
UserRecord* User_GetLast();
UserRecord* User_GetNext(UserRecord* user);
UserRecord* User_GetPrev(UserRecord* user);
// The user's name, or "<create new user>" for null.
const ZkWChar* User_GetName(const UserRecord* user);

void User_RecordWin(UserRecord* user);
void User_RecordLoss(UserRecord* user);

// A game's value for the user's personal best N (the record books in order:
// field-goal and free-throw percentage, points, rebounds, assists, blocks,
// steals). An improved best replaces the user's entry in book N, if any, and
// takes its place in the book; a value that does not improve changes nothing.
void User_OfferBest1(UserRecord* user, uint32_t value);
void User_OfferBest2(UserRecord* user, uint32_t value);
void User_OfferBest3(UserRecord* user, uint32_t value);
void User_OfferBest4(UserRecord* user, uint32_t value);
void User_OfferBest5(UserRecord* user, uint32_t value);
void User_OfferBest6(UserRecord* user, uint32_t value);
void User_OfferBest7(UserRecord* user, uint32_t value);

// The entry's value (0 outside the books) and holder (empty outside them).
uint32_t RecordBook_GetValue(int book, int place);
const ZkWChar* RecordBook_GetHolder(int book, int place);
