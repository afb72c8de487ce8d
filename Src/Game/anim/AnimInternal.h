// What the animation files share among themselves: key-frame positions,
// marker units and the markers a step collects.
#pragma once

#include <cmath>
#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/anim/KAnim.h"

namespace anim_detail {

// Event kinds the table knows; markers of any other kind are ignored.
constexpr uint32_t kEventKinds = 66;

inline bool IsPositiveFinite(float v) { return v > 0.0f && v < INFINITY; }

// The header's time scale, 1 where the data gives none usable.
inline float TimeScale(const KAnimHeader* h) { return IsPositiveFinite(h->timeScale) ? h->timeScale : 1.0f; }

// Key frames per second of play (0 when the data gives none).
inline float FramesPerPlaySecond(const KAnimHeader* h)
{
    const float r = h->framesPerSecond * TimeScale(h);
    return IsPositiveFinite(r) ? r : 0.0f;
}

// The key frames around a key-frame position: frame i and i + 1 at the
// fraction, or the last frame alone.
struct FramePos {
    uint32_t frame;
    float fraction;
    bool last;
};

inline FramePos PositionOf(const KAnimHeader* h, float p)
{
    const uint32_t last = h->frameCount ? h->frameCount - 1 : 0;
    if (!(p > 0.0f))
        p = 0.0f;
    if (p >= float(last))
        return {last, 0.0f, true};
    const auto i = uint32_t(p);
    return {i, p - float(i), false};
}

inline FramePos PositionAt(const KAnimHeader* h, float t) { return PositionOf(h, t * FramesPerPlaySecond(h)); }

// Marker units of a time: trunc(t x time scale x 2048).
int32_t MarkerUnits(const KAnimHeader* h, float t);

// A marker a step passed: its kind, its time in marker units and the channel
// time it is reported at.
struct Collected {
    uint32_t kind;
    int32_t units;
    float time;
};

// The markers in (t0, t1] of the animation (kinds the table knows), at most
// capacity; answers how many.
int CollectMarkers(AnimRef ref, float t0, float t1, Collected* out, int capacity);

inline float* Q(AnimQuat& q) { return &q.w; }
inline const float* Q(const AnimQuat& q) { return &q.w; }
constexpr AnimQuat kIdentity = {1.0f, 0.0f, 0.0f, 0.0f};

} // namespace anim_detail
