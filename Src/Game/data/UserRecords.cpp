#include "Game/data/UserRecords.h"

UserRecord g_UserRecords[kUserRecordCount];

namespace {

int IndexOf(const UserRecord* user)
{
    for (int i = 0; i < kUserRecordCount; ++i)
        if (&g_UserRecords[i] == user)
            return i;
    return -1;
}

UserRecord* FirstInUseFrom(int i, int step)
{
    for (; i >= 0 && i < kUserRecordCount; i += step)
        if (g_UserRecords[i].inUse)
            return &g_UserRecords[i];
    return nullptr;
}

} // namespace

UserRecord* User_GetFirst() { return FirstInUseFrom(0, 1); }
UserRecord* User_GetLast() { return FirstInUseFrom(kUserRecordCount - 1, -1); }

UserRecord* User_GetNext(UserRecord* user)
{
    const int i = IndexOf(user);
    return i < 0 ? nullptr : FirstInUseFrom(i + 1, 1);
}

UserRecord* User_GetPrev(UserRecord* user)
{
    const int i = IndexOf(user);
    return i < 0 ? nullptr : FirstInUseFrom(i - 1, -1);
}
