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

// The cache holds no animation yet.
const KAnimHeader* KAnim_GetHeader(int32_t) { return nullptr; }

// The root moves evenly from the start to its end offset.
void KAnim_GetRootOffset(const KAnimHeader* header, float time, float* out)
{
    out[0] = out[1] = out[2] = 0.0f;
    if (!header || !(header->duration > 0.0f))
        return;
    float t = time / header->duration;
    if (t < 0.0f)
        t = 0.0f;
    if (t > 1.0f)
        t = 1.0f;
    for (int i = 0; i < 3; ++i)
        out[i] = header->rootEnd[i] * t;
}
