#include "Game/anim/KAnim.h"

void KAnim_LoadPackages()
{
}

void KAnim_Init()
{
}

void KAnim_ResetCache(int atGameUnload)
{
    (void)atGameUnload;
}

