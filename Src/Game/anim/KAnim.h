// The animation package cache: its packages and the cache built from them,
// and the headers of the animations the simulation asks about.
#pragma once

#include <cstdint>

constexpr uint32_t kKAnimFlagBlendWords = 1u << 30;   // the blend words of the move are in use

// What the game reads of an animation: its flags, length and heading, and
// where its root ends up.
struct KAnimHeader {
    uint32_t flags;
    float duration;               // seconds
    int32_t heading;              // 16-bit angle the animation was recorded facing
    float rootEnd[3];             // root offset at the end of the animation, cm
};

void KAnim_LoadPackages();
void KAnim_Init();
void KAnim_ResetCache(int atGameUnload);
// The header of an animation, or null when the cache does not hold it.
const KAnimHeader* KAnim_GetHeader(int32_t animation);
// The animation's root offset at a time (clamped to its length).
void KAnim_GetRootOffset(const KAnimHeader* header, float time, float* out);
