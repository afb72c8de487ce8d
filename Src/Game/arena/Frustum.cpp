/*
 * Culls spheres and boxes against five planes of a view, and draws a scene node when its box
 * passes. Frustum_Build has to fill the planes before a test reads them: each is stored as offset
 * first, then a unit normal pointing inwards, the layout Distance expects. Unit length makes the
 * result a true distance that can be compared with a radius. The tests reject only what lies
 * wholly beyond one plane, so something just outside a corner of the frustum can still pass.
 */
#include "Game/arena/Frustum.h"

#include <cmath>

#include "Game/arena/ArenaDraw.h"
#include "Game/core/zkmath.h"
#include "Game/gfx/zkgfxtypes.h"

namespace {

float Distance(const float* plane, const float* p)
{
    return plane[1] * p[0] + plane[2] * p[1] + plane[3] * p[2] + plane[0];
}

} // namespace

void Frustum_Build(StadiumFrustum* frustum, const ZkView* view)
{
    float m[16];
    ZkMath_MatrixMultiply(view->camera, view->clipProjection, m);
    // Column j of the row-major product: what a point's clip coordinate j is
    // made of.
    auto col = [&m](int j, int row) { return m[row * 4 + j]; };
    // Each plane is col(3) + sign x col(axis).
    static const int kAxis[kFrustumPlanes] = {0, 0, 1, 1, 2};
    // Inside means w + sign * axis >= 0, so the planes in order stand for x <= w, x >= -w, y >=
    // -w, y <= w and z >= -w. There is no far plane.
    static const float kSign[kFrustumPlanes] = {-1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    for (int p = 0; p < kFrustumPlanes; ++p) {
        float v[4];
        for (int row = 0; row < 4; ++row)
            v[row] = col(3, row) + kSign[p] * col(kAxis[p], row);
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        float* out = frustum->planes[p];
        // A degenerate view keeps its zero plane, which holds every point.
        const float scale = length != 0.0f ? 1.0f / length : 1.0f;
        out[0] = v[3] * scale;
        out[1] = v[0] * scale;
        out[2] = v[1] * scale;
        out[3] = v[2] * scale;
    }
}

int Frustum_TestSphere(const StadiumFrustum* frustum, const float centre[3], float radius)
{
    for (const auto& plane : frustum->planes)
        if (Distance(plane, centre) < -radius)
            return 0;
    return 1;
}

int Frustum_TestBox(const StadiumFrustum* frustum, const float corners[8][3], int mask)
{
    for (int p = 0; p < kFrustumPlanes; ++p) {
        if (mask & (1 << p))
            continue;
        int code = 0;
        for (int k = 0; k < 8; ++k)
            if (Distance(frustum->planes[p], corners[k]) < 0.0f)
                code |= 1 << k;
        // The -1 has every bit set, so a caller must compare against it before reusing the result
        // as a mask.
        if (code == 0xFF)
            return -1;
        if (code == 0)
            mask |= 1 << p;
    }
    return mask;
}

void Frustum_DrawNodeInBox(const StadiumFrustum* frustum, ZkSceneNode* node, const float corners[8][3])
{
    if (!node)
        return;
    if (Frustum_TestBox(frustum, corners, 0) != -1)
        Arena_DrawSceneNode(node);
}

void Frustum_BoxCorners(const float origin[3], const float size[3], float corners[8][3])
{
    for (int k = 0; k < 8; ++k) {
        corners[k][0] = origin[0] + float(k % 2) * size[0];
        corners[k][1] = origin[1] + float(k / 4) * size[1];
        corners[k][2] = origin[2] + float((k % 4) / 2) * size[2];
    }
}
