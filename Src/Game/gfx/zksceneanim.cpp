// Scene animation: curves sampled at the scene's time write floats into
// transform and colour records, which become node and joint matrices and
// material colours; then the joint matrices the mesh renderer draws with.
#include <cmath>
#include <cstring>

#include "Game/core/zkmath.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"

namespace {

constexpr float kTicksPerSecond = 300.0f;

void SetIdentity(float* m)
{
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// The angle of a rotation field: truncated, taken modulo a turn.
int32_t Angle(float v)
{
    // Past what an integer holds (or not a number) the angle is 0.
    if (!(v > -9.0e18f && v < 9.0e18f))
        return 0;
    return int32_t(uint32_t(uint64_t(int64_t(v))) & 0xFFFFu);
}

// Whole ticks of a time, held to what an integer holds.
int32_t WholeTicks(float t)
{
    if (!(t > -2.0e9f))
        return -2000000000;
    return t < 2.0e9f ? int32_t(t) : 2000000000;
}

float SampleChannel(const ZkCurve& c, uint16_t* cache, float T)
{
    const int32_t last = int32_t(c.keyCount) - 1;
    const uint16_t* times = c.keyTimes.Get();
    int32_t k = *cache;
    // A cache beyond the table (a curve swapped under it) starts at the end.
    k = k > last ? last : k;
    float t;
    if (T <= c.startTicks) {
        t = c.startTicks;
        k = 0;
    } else if (T < c.endTicks) {
        t = T;
        const int32_t ti = WholeTicks(T);
        // Bounded both ways: keys that do not bracket the curve's range
        // stop at the first or last key.
        while (k > 0 && ti < int32_t(times[k]))
            --k;
        while (k < last && int32_t(times[k + 1]) < ti)
            ++k;
    } else {
        t = c.endTicks;
        k = last;
    }
    *cache = uint16_t(k);
    const float d = t - float(times[k]);
    const float* q = c.coefficients.Get() + 4 * k;
    return q[3] + q[2] * d + q[1] * d * d + q[0] * d * d * d;
}

void BuildTransform(const ZkSceneTransform& tr)
{
    float* m = tr.target.Get();
    SetIdentity(m);
    const uint32_t kind = tr.kind & 7u;
    if (kind & 2u) {
        const int32_t ax = Angle(tr.rotation[0]), ay = Angle(tr.rotation[1]), az = Angle(tr.rotation[2]);
        const float sx = ZkMath_Sin(ax), cx = ZkMath_Cos(ax);
        const float sy = ZkMath_Sin(ay), cy = ZkMath_Cos(ay);
        const float sz = ZkMath_Sin(az), cz = ZkMath_Cos(az);
        const float r[3][3] = {
            {cy * cz, cy * sz, -sy},
            {sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy},
            {cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy},
        };
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[4 * i + j] = r[i][j];
    }
    if (kind & 1u)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[4 * i + j] *= tr.scale[i];
    if (kind & 4u) {
        m[12] = tr.translation[0];
        m[13] = tr.translation[1];
        m[14] = tr.translation[2];
    }
}

} // namespace

int ZkScene_Evaluate(ZkScene* scene) { return scene ? ZkScene_EvaluateAt(scene, scene->time, scene->keyCache) : 0; }

int ZkScene_EvaluateAt(ZkScene* scene, float seconds, uint16_t* keyCache)
{
    if (!scene)
        return 0;
    for (uint32_t i = 0; i < scene->nodeCount; ++i) {
        ZkSceneNode& n = scene->nodes[i];
        if (n.mesh && n.jointMatrices)
            for (uint32_t j = 0; j < n.mesh->jointCount; ++j)
                SetIdentity(n.jointMatrices.Get() + 16 * j);
    }
    const float T = seconds * kTicksPerSecond;
    for (uint32_t i = 0; i < scene->channelCount; ++i) {
        const ZkCurve* c = scene->channelCurves[i].Get();
        float* target = scene->channelTargets[i].Get();
        if (c && target && c->keyCount && keyCache)
            *target = SampleChannel(*c, &keyCache[i], T);
    }
    for (uint32_t i = 0; i < scene->transformCount; ++i)
        BuildTransform(scene->transforms[i]);
    for (uint32_t i = 0; i < scene->colorCount; ++i)
        ZkMaterial_SetColor(scene->colors[i].material.Get(), scene->colors[i].rgba);
    for (uint32_t i = 0; i < scene->nodeCount; ++i) {
        ZkSceneNode& n = scene->nodes[i];
        if (n.mesh && n.jointMatrices)
            ZkMesh_ComputeJointMatrices(n.mesh.Get(), n.jointMatrices.Get(), n.jointMatrices.Get(), n.matrix);
    }
    float s, e;
    ZkScene_GetTimeline(scene, &s, &e);
    if (seconds < s)
        return 0;
    return seconds <= e ? 1 : 0;
}

void ZkScene_GetTimeline(const ZkScene* scene, float* start, float* end)
{
    const bool timed = scene && scene->curveCount;
    *start = timed ? scene->curves[0].startSeconds : 0.0f;
    *end = timed ? scene->curves[0].endSeconds : 0.0f;
}

int ZkScene_SetTime(ZkScene* scene, float seconds)
{
    if (!scene)
        return 0;
    scene->time = seconds;
    scene->flags &= ~kZkSceneWrapped;
    return ZkScene_Evaluate(scene);
}

int ZkScene_AdvanceTime(ZkScene* scene, float seconds)
{
    if (!scene)
        return 0;
    scene->time += seconds;
    scene->flags &= ~kZkSceneWrapped;
    if ((scene->flags & kZkSceneLoop) && scene->curveCount) {
        const float s = scene->curves[0].startSeconds, e = scene->curves[0].endSeconds;
        const float length = e - s;
        // A range of no length (or a broken one) cannot be wrapped into.
        if (length > 0.0f) {
            // A step so long that the turns cannot be taken off one by
            // one (or that a float no longer changes by L) lands by fmod.
            if (scene->time - e > 4096.0f * length || s - scene->time > 4096.0f * length) {
                scene->time = s + std::fmod(scene->time - s, length);
                if (scene->time < s)
                    scene->time += length;
                scene->flags |= kZkSceneWrapped;
            }
            // Bounded, for ranges too small for the time's precision.
            for (int n = 0; scene->time > e && n < 8192; ++n) {
                scene->time -= length;
                scene->flags |= kZkSceneWrapped;
            }
            for (int n = 0; scene->time < s && n < 8192; ++n) {
                scene->time += length;
                scene->flags |= kZkSceneWrapped;
            }
        }
    }
    return ZkScene_Evaluate(scene);
}
