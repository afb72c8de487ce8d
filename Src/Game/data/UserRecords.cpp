/*
 * Holds a fixed table of player profiles and the ranked books in which their personal bests
 * compete. A new best is stored in the profile first; then the user's old entry leaves the book
 * and the new one is inserted by value. Owner numbers kept beside the entries, not the names, tie
 * an entry to a profile. Profiles and books are shared global state and are reset together.
 */
#include "Game/data/UserRecords.h"

#include "Game/core/zkmem.h"

UserRecord g_UserRecords[kUserRecordCount];

namespace {

struct BuiltInEntry {
    const char16_t* holder;
    uint32_t value;
};

// The books as every program start finds them, best first.
constexpr BuiltInEntry kBuiltInBooks[kRecordBookCount][kRecordBookPlaces] = {
    {{u"Legend", 74}, {u"Handles", 60}, {u"Jammer", 52}, {u"Trey", 48}, {u"Swish", 44},
     {u"Hammer", 45}, {u"Flush", 40}, {u"Money", 32}, {u"Gamer", 32}, {u"Dimes", 20}},
    {{u"Swish", 93}, {u"Flush", 82}, {u"Money", 72}, {u"Trey", 61}, {u"Legend", 60},
     {u"Dimes", 59}, {u"Handles", 55}, {u"Gamer", 48}, {u"Hammer", 41}, {u"Jammer", 38}},
    {{u"Money", 42}, {u"Swish", 39}, {u"Legend", 37}, {u"Trey", 35}, {u"Flush", 32},
     {u"Hammer", 31}, {u"Handles", 30}, {u"Jammer", 29}, {u"Dimes", 28}, {u"Gamer", 17}},
    {{u"Boards", 29}, {u"Hammer", 27}, {u"Legend", 26}, {u"Money", 24}, {u"Trey", 17},
     {u"Swish", 15}, {u"Handles", 11}, {u"Dimes", 10}, {u"Gamer", 9}, {u"Flush", 6}},
    {{u"Dimes", 23}, {u"Money", 19}, {u"Swish", 17}, {u"Gamer", 16}, {u"Flush", 15},
     {u"Jammer", 14}, {u"Boards", 13}, {u"Trey", 12}, {u"Handles", 10}, {u"Legend", 7}},
    {{u"Swat", 13}, {u"Legend", 12}, {u"Trey", 11}, {u"Handles", 10}, {u"Flush", 8},
     {u"Hammer", 7}, {u"Money", 6}, {u"Dimes", 5}, {u"Boards", 4}, {u"Swish", 3}},
    {{u"Rip", 10}, {u"Money", 9}, {u"Handles", 8}, {u"Dimes", 7}, {u"Swish", 6},
     {u"Boards", 5}, {u"Swat", 5}, {u"Flush", 5}, {u"Hammer", 4}, {u"Trey", 4}},
};

// The two arrays run in parallel: whatever moves an entry must move its owner number too, or a
// later best would remove somebody else's entry.
struct RecordBooks {
    RecordBookEntry entries[kRecordBookCount][kRecordBookPlaces];
    // Which user holds each entry: the user's index + 1, 0 for a built-in
    // holder. Names alone cannot tell a user from a built-in holder of the
    // same name.
    int8_t owners[kRecordBookCount][kRecordBookPlaces];
};

void CopyName(ZkWChar* dst, const ZkWChar* src)
{
    ZkWString_CopyMax(dst, src, kUserNameLength - 1);
    // The final element is set here, so the name ends inside its array even when the source is
    // longer than 11 characters.
    dst[kUserNameLength - 1] = 0;
}

RecordBooks BuiltInBooks()
{
    // Zeroed first, which also marks each place as held by a built-in holder (owner 0).
    RecordBooks books{};
    for (int b = 0; b < kRecordBookCount; ++b)
        for (int p = 0; p < kRecordBookPlaces; ++p) {
            CopyName(books.entries[b][p].holder, kBuiltInBooks[b][p].holder);
            books.entries[b][p].value = kBuiltInBooks[b][p].value;
        }
    return books;
}

RecordBooks s_books = BuiltInBooks();

const ZkWChar kNoUserName[] = u"<create new user>";
const ZkWChar kNoHolder[] = u"";

int IndexOf(const UserRecord* user)
{
    // Compares addresses, so null or a pointer to a copy of a record gives -1.
    for (int i = 0; i < kUserRecordCount; ++i)
        if (&g_UserRecords[i] == user)
            return i;
    return -1;
}

UserRecord* FirstInUseFrom(int i, int step)
{
    // A start outside the table ends the walk at once. User_GetNext relies on this when it passes
    // 16 after the last record, and User_GetPrev when it passes -1.
    for (; i >= 0 && i < kUserRecordCount; i += step)
        if (g_UserRecords[i].inUse)
            return &g_UserRecords[i];
    return nullptr;
}

// The user's entry leaves the book; the places below move up and the last
// place is left empty (the caller fills the book again at once).
void RemoveOwnEntry(int book, int owner)
{
    RecordBookEntry* entries = s_books.entries[book];
    int8_t* owners = s_books.owners[book];
    // One match is enough: OfferBest removes the old entry before it inserts a new one, so a user
    // has at most one place in a book.
    for (int p = 0; p < kRecordBookPlaces; ++p) {
        if (owners[p] != owner)
            continue;
        for (int q = p; q + 1 < kRecordBookPlaces; ++q) {
            entries[q] = entries[q + 1];
            owners[q] = owners[q + 1];
        }
        entries[kRecordBookPlaces - 1] = RecordBookEntry{};
        owners[kRecordBookPlaces - 1] = 0;
        return;
    }
}

void OfferBest(int book, UserRecord* user, uint32_t value)
{
    const int index = IndexOf(user);
    if (index < 0)
        return;
    uint32_t& best = user->bests[book];
    // An equal value stops here as well, and as an empty profile's bests are 0, a value of 0 does
    // not enter a book.
    if (value <= best)
        return;
    // The profile keeps its best even when the value is too low for a place in the book.
    best = value;

    const int owner = index + 1;
    RemoveOwnEntry(book, owner);
    RecordBookEntry* entries = s_books.entries[book];
    int8_t* owners = s_books.owners[book];
    for (int p = 0; p < kRecordBookPlaces; ++p) {
        // Ties rank below the entry already there. In the second built-in book, 72 passes the
        // existing 72 and takes the fourth place from 61; the last entry, 38, drops out.
        if (entries[p].value >= best)
            continue;
        // Runs from the bottom up, so that each entry is copied down before its place is
        // overwritten.
        for (int q = kRecordBookPlaces - 1; q > p; --q) {
            entries[q] = entries[q - 1];
            owners[q] = owners[q - 1];
        }
        CopyName(entries[p].holder, user->name);
        entries[p].value = best;
        owners[p] = int8_t(owner);
        return;
    }
}

bool InBooks(int book, int place)
{
    return book >= 0 && book < kRecordBookCount && place >= 0 && place < kRecordBookPlaces;
}

} // namespace

void User_ResetAll()
{
    ZkMem_Set(g_UserRecords, 0, sizeof g_UserRecords);
    // Reset along with the profiles, because the owner numbers would otherwise still point at
    // emptied records.
    s_books = BuiltInBooks();
}

UserRecord* User_GetFirst() { return FirstInUseFrom(0, 1); }
UserRecord* User_GetLast() { return FirstInUseFrom(kUserRecordCount - 1, -1); }

UserRecord* User_GetNext(UserRecord* user)
{
    // Only the record's position counts, not its inUse flag, so a walk can go on from a record
    // that has just been emptied.
    const int i = IndexOf(user);
    return i < 0 ? nullptr : FirstInUseFrom(i + 1, 1);
}

UserRecord* User_GetPrev(UserRecord* user)
{
    const int i = IndexOf(user);
    return i < 0 ? nullptr : FirstInUseFrom(i - 1, -1);
}

const ZkWChar* User_GetName(const UserRecord* user) { return user ? user->name : kNoUserName; }

void User_RecordWin(UserRecord* user)
{
    if (!user)
        return;
    ++user->wins;
    ++user->winStreak;
    // The longest streak only rises here; a loss clears the current streak and leaves the longest
    // one standing.
    if (user->winStreak > user->longestStreak)
        user->longestStreak = user->winStreak;
}

void User_RecordLoss(UserRecord* user)
{
    if (!user)
        return;
    ++user->losses;
    user->winStreak = 0;
}

void User_OfferBest1(UserRecord* user, uint32_t value) { OfferBest(0, user, value); }
void User_OfferBest2(UserRecord* user, uint32_t value) { OfferBest(1, user, value); }
void User_OfferBest3(UserRecord* user, uint32_t value) { OfferBest(2, user, value); }
void User_OfferBest4(UserRecord* user, uint32_t value) { OfferBest(3, user, value); }
void User_OfferBest5(UserRecord* user, uint32_t value) { OfferBest(4, user, value); }
void User_OfferBest6(UserRecord* user, uint32_t value) { OfferBest(5, user, value); }
void User_OfferBest7(UserRecord* user, uint32_t value) { OfferBest(6, user, value); }

uint32_t RecordBook_GetValue(int book, int place)
{
    return InBooks(book, place) ? s_books.entries[book][place].value : 0;
}

const ZkWChar* RecordBook_GetHolder(int book, int place)
{
    return InBooks(book, place) ? s_books.entries[book][place].holder : kNoHolder;
}
