#include "Game/data/RosterCreated.h"

#include "Game/core/zkmem.h"

void PlayerPool_Reset(PlayerPool* pool)
{
    if (!pool)
        return;
    ZkMem_Copy(pool->current, pool->saved, sizeof(pool->current));
    pool->count = pool->savedCount;
}

int PlayerPool_Add(PlayerPool* pool, PlayerRecord* player)
{
    if (!pool || pool->count >= uint32_t(kPlayerPoolCapacity))
        return 0;
    pool->current[pool->count] = player;
    ++pool->count;
    return 1;
}
