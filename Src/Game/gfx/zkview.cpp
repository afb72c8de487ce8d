/*
 * Holds the camera and projection state of a view, derives its matrices, clamps and fog terms, and
 * sends them to VU1 and the GS. The setters that change the projection, viewport or field of view
 * end in ZkView_Recompute, which rebuilds the projection half; the camera matrix is kept apart and
 * joined to it in ZkView_Apply. Apply writes the constants into the DMA lists and then copies the
 * view over the current one, which lives in the scratchpad when that has room. The visibility and
 * projection queries read the same derived fields, so some of them depend on an earlier Recompute
 * or Apply. Shared static views serve full-screen 2D drawing, and the light set-up functions at
 * the end fill scene lights in the form ZkView_AddLight takes.
 */
#include "Game/gfx/zkview.h"

#include <cmath>
#include <cstring>

#include "Game/core/zkheap.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkvu1.h"

namespace {

ZkView* s_current = nullptr;
ZkArenaBlock* s_currentBlock = nullptr;
ZkView s_screenView;
ZkMaterial s_screenMaterial;
ZkView s_quadView;
ZkMaterial s_quadMaterial;
ZkScreenQuad s_screenQuad;

// Half the default horizontal field of view (about 32.5 degrees).
constexpr int32_t kDefaultHalfFov = 5916;
// 2^-23, and its inverse: the scale given to a point on the camera plane.
constexpr float kTinyW = 1.0f / 8388608.0f;
// Equals 1 / kTinyW, so an inverse taken at the limit joins the clamped value without a jump.
constexpr float kHugeInverse = 8388608.0f;

// GS registers and VU1 addresses of the view's upload.
constexpr uint64_t kGsFogcol = 0x3D;
constexpr uint64_t kGsScissor1 = 0x40;
constexpr uint64_t kGsScissor2 = 0x41;
constexpr uint32_t kVu1Constants = 0;
// The constants fill VU1 quadwords 0 to 23, so the spot light at 25 and the view direction at 30
// lie beyond them and can be written separately.
constexpr uint32_t kVu1ConstantQwords = 24;
constexpr uint32_t kVu1SpotLight = 25;
constexpr uint32_t kVu1ViewDirection = 30;

// A zero vector is left as it is instead of being divided by zero, so callers may get back a
// vector that is not of unit length.
void Normalise(float v[3])
{
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len > 0.0f) {
        v[0] /= len;
        v[1] /= len;
        v[2] /= len;
    }
}

// The result goes through locals, so out may be the same array as a or b.
void Cross(const float a[3], const float b[3], float out[3])
{
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

// (p, 1) x m.
void TransformPoint(const float p[3], const float* m, float out[4])
{
    for (int c = 0; c < 4; ++c)
        out[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c];
}

void SetRow(float* m, int row, float a, float b, float c, float d)
{
    m[row * 4 + 0] = a;
    m[row * 4 + 1] = b;
    m[row * 4 + 2] = c;
    m[row * 4 + 3] = d;
}

// A camera matrix with the columns right, up and -forward, moving the eye
// to the origin.
void SetCameraAxes(ZkView* view, const float eye[3], const float forward[3], const float up[3],
                   const float right[3])
{
    float* m = view->camera;
    for (int i = 0; i < 3; ++i)
        SetRow(m, i, right[i], up[i], -forward[i], 0.0f);
    SetRow(m, 3, 0.0f, 0.0f, 0.0f, 1.0f);
    ZkMath_MatrixTranslate(m, -eye[0], -eye[1], -eye[2]);
    for (int i = 0; i < 3; ++i)
        view->eye[i] = eye[i];
}

// The cotangent of the angle, which callers pass as half the field of view. The sine is the
// divisor, so an angle of 0 gives no usable scale.
float InverseTan(int32_t angle) { return ZkMath_Cos(angle) / ZkMath_Sin(angle); }

// Truncation of a float that may be out of range or undefined.
int32_t ToInt(float f)
{
    // The negated comparison also catches NaN, for which every ordered comparison is false; f == f
    // then tells it apart and yields 0. Other values are held to plus or minus 2^30, because
    // casting a float beyond the integer range is undefined.
    if (!(f > -1073741824.0f))
        return f == f ? -1073741824 : 0;
    return f > 1073741824.0f ? 1073741824 : int32_t(f);
}

float ScreenCentre(uint32_t screen, float offset, float size)
{
    // Positions are in the GS primitive space, with the middle of the screen at 2048. On a
    // 640-wide screen, a viewport at offset 320 of width 320 has its centre at 2048 - 320 + 320 +
    // 160 = 2208.
    return 2048.0f - float(screen / 2u) + offset + size / 2.0f;
}

// Fills the matrices so that a camera-space point times screenMatrix gives w = -z, the distance
// ahead, and the result times d / w is the GS position. That is why the centres and depth terms
// are divided by d here. N and F must differ, and d must not be 0.
void BuildPerspective(ZkView* v)
{
    const float N = v->nearDist, F = v->farDist, W = v->width, H = v->height, S = v->projScale;
    const float vw = v->vpWidth, vh = v->vpHeight;
    // Half the viewport width times the cotangent of the half angle: the distance, in pixels, at
    // which one unit across covers one pixel.
    const float d = S * vw / 2.0f;
    const float cx = ScreenCentre(ZkRender_GetScreenWidth(), v->vpLeft, vw);
    const float cy = ScreenCentre(ZkRender_GetScreenHeight(), v->vpTop, vh);
    const float zn = ZkView_DepthToZ(v->depthMin), zf = ZkView_DepthToZ(v->depthMax);
    v->d = d;
    v->d2 = d;

    // Without fog, both clamp ends are 255, so whatever fogBase and fogSlope produce ends up as
    // 255, the GS value for no fog.
    if (v->fogAmount == 0.0f) {
        v->fogBase = 0.0f;
        v->fogSlope = 1.0f;
        v->clampMin[3] = 255.0f;
        v->clampMax[3] = 255.0f;
    } else {
        // The fog value is fogBase + fogSlope * d / w, linear in 1 / w. It is 255 at w = fogStart
        // and falls to `least` at w = fogEnd; a fogAmount of 0.5 gives a least of 127.5. fogStart
        // and fogEnd must differ, and fogStart must not be 0.
        const float least = (1.0f - v->fogAmount) * 255.0f;
        v->clampMax[3] = 255.0f;
        v->clampMin[3] = least;
        v->fogSlope = (least - 255.0f) * v->fogEnd * v->fogStart / (d * (v->fogStart - v->fogEnd));
        v->fogBase = 255.0f - v->fogSlope * d / v->fogStart;
        v->fogColImage = uint64_t(v->fogColor[0]) | uint64_t(v->fogColor[1]) << 8 | uint64_t(v->fogColor[2]) << 16;
    }

    // For s, the cotangent of a half angle, this gives the cosine and sine of that angle, a unit
    // normal for the sphere test. With s = 1 (45 degrees) both are about 0.707.
    auto plane = [](float s, float* out) {
        const float k = std::sqrt(1.0f / (s * s) + 1.0f);
        out[0] = 1.0f / k;
        out[1] = (1.0f / s) / k;
    };
    plane(S, v->sidePlanes);
    // The vertical cotangent is the horizontal one times the window's aspect: a window 2 by 1.5
    // makes it a third larger, hence a smaller vertical angle.
    plane(S * W / H, v->sidePlanes + 2);

    float* m = v->screenMatrix;
    SetRow(m, 0, 1.0f, 0.0f, 0.0f, 0.0f);
    SetRow(m, 1, 0.0f, -W * vh / (H * vw), 0.0f, 0.0f);
    // The depth terms are chosen so that, after the multiply by d / w, a point at N lands on zn
    // and one at F on zf. The minus signs on cx and cy cancel against w = -z.
    SetRow(m, 2, -cx / d, -cy / d, (zn * N - zf * F) / ((F - N) * d), -1.0f);
    SetRow(m, 3, 0.0f, 0.0f, F * N * (zn - zf) / ((F - N) * d), 0.0f);

    float* p = v->clipProjection;
    SetRow(p, 0, S, 0.0f, 0.0f, 0.0f);
    // The y scale is negative, so clip y already grows downwards like screen y;
    // ZkView_WorldToScreen relies on that.
    SetRow(p, 1, 0.0f, -S * W / H, 0.0f, 0.0f);
    SetRow(p, 2, 0.0f, 0.0f, -(F + N) / (F - N), -1.0f);
    SetRow(p, 3, 0.0f, 0.0f, -2.0f * F * N / (F - N), 0.0f);

    // clipProjection times clipToScreen equals screenMatrix, so geometry that goes by way of clip
    // space meets geometry projected directly. A change to one of the three has to be carried into
    // the others.
    float* c = v->clipToScreen;
    SetRow(c, 0, vw / (2.0f * d), 0.0f, 0.0f, 0.0f);
    SetRow(c, 1, 0.0f, vh / (2.0f * d), 0.0f, 0.0f);
    SetRow(c, 2, 0.0f, 0.0f, -(zn - zf) / (2.0f * d), 0.0f);
    SetRow(c, 3, cx / d, cy / d, (zn + zf) / (2.0f * d), 1.0f);

    const float m11 = m[5], m22 = m[10], m32 = m[14];
    // Takes (X, Y, Z, 1) in GS coordinates back to (x / w, y / w, -1, 1 / w) in camera space;
    // dividing by the last component gives the camera-space point. Getting to world space still
    // needs the inverse of the camera.
    float* inv = v->inverseScreen;
    SetRow(inv, 0, 1.0f / d, 0.0f, 0.0f, 0.0f);
    SetRow(inv, 1, 0.0f, 1.0f / (d * m11), 0.0f, 0.0f);
    SetRow(inv, 2, 0.0f, 0.0f, 0.0f, 1.0f / (d * m32));
    SetRow(inv, 3, -cx / d, -cy / (d * m11), -1.0f, m22 / m32);
}

// There is no divide by distance here, so d is 1 and screenMatrix yields GS positions with w = 1.
// clipProjection, clipToScreen and d2 are not written; a view that has been orthographic since its
// set-up keeps them at zero.
void BuildOrthographic(ZkView* v)
{
    const float L = v->left, T = v->top, W = v->width, H = v->height, N = v->nearDist, F = v->farDist;
    const float vw = v->vpWidth, vh = v->vpHeight, z0 = v->depthMin, z1 = v->depthMax;
    // The window edges in the order left, right, bottom, top. A perspective view leaves these at
    // zero, which lets one sphere test serve both kinds.
    v->orthoEdges[0] = L;
    v->orthoEdges[1] = L + W;
    v->orthoEdges[2] = T - H;
    v->orthoEdges[3] = T;
    v->d = 1.0f;
    v->fogBase = 0.0f;
    v->fogSlope = 1.0f;
    v->clampMin[3] = 255.0f;
    v->clampMax[3] = 255.0f;
    // Cosine 1 and sine 0 turn the side planes upright, so the sphere test compares plain x and y
    // with orthoEdges.
    v->sidePlanes[0] = 1.0f;
    v->sidePlanes[1] = 0.0f;
    v->sidePlanes[2] = 1.0f;
    v->sidePlanes[3] = 0.0f;

    // Translate, scale to -1..1 (z to 0..1 from near to far), then onto the
    // viewport and the depth range.
    const float ox = v->vpLeft + vw / 2.0f + 2048.0f - float(ZkRender_GetScreenWidth() / 2u);
    const float oy = v->vpTop + vh / 2.0f + 2048.0f - float(ZkRender_GetScreenHeight() / 2u);
    const float sx = 2.0f / W * (vw / 2.0f);
    // Negative because the window's y grows upwards and the screen's downwards: y = T lands on the
    // top edge of the viewport.
    const float sy = 2.0f / H * (-vh / 2.0f);
    const float zScale = -1.0f / (F - N) * (z1 - z0);
    // Z falls as depth grows: with a depth range of 0 to 1, the near plane maps to 16776959 and
    // the far plane to 16776959 - 16776703 = 256.
    const float sz = zScale * -16776703.0f;
    const float tx = -(L + W / 2.0f) * sx + ox;
    const float ty = (H / 2.0f - T) * sy + oy;
    const float tz = (N * zScale + z0) * -16776703.0f + 16776959.0f;
    float* m = v->screenMatrix;
    SetRow(m, 0, sx, 0.0f, 0.0f, 0.0f);
    SetRow(m, 1, 0.0f, sy, 0.0f, 0.0f);
    SetRow(m, 2, 0.0f, 0.0f, sz, 0.0f);
    SetRow(m, 3, tx, ty, tz, 1.0f);

    float* inv = v->inverseScreen;
    SetRow(inv, 0, 1.0f / sx, 0.0f, 0.0f, 0.0f);
    SetRow(inv, 1, 0.0f, 1.0f / sy, 0.0f, 0.0f);
    SetRow(inv, 2, 0.0f, 0.0f, 1.0f / sz, 0.0f);
    SetRow(inv, 3, -tx / sx, -ty / sy, -tz / sz, 1.0f);
}

// Clears the whole view before setting defaults, so fields not named here, such as the fog, the
// spot light and orthoEdges, start at zero. Recompute comes last because it derives from the
// values set above it.
void InitView(ZkView* view, int32_t perspective)
{
    ZkMem_Set(view, 0, sizeof *view);
    view->perspective = perspective;
    view->left = -1.0f;
    view->top = 0.75f;
    view->width = 2.0f;
    view->height = 1.5f;
    view->nearDist = 128.0f;
    view->farDist = 18000.0f;
    view->vpWidth = float(ZkRender_GetScreenWidth());
    view->vpHeight = float(ZkRender_GetScreenHeight());
    view->depthMax = 1.0f;
    view->projScale = InverseTan(kDefaultHalfFov);
    view->andMask = 0xFFFFFFFFu;
    view->orMask = 0;
    const float eye[3] = {0.0f, 0.0f, 0.0f};
    const float target[3] = {0.0f, 0.0f, -1.0f};
    ZkView_LookAt(view, eye, target);
    for (ZkViewLight& light : view->lights) {
        light.direction[1] = 0.7f;
        light.direction[2] = 0.7f;
        light.intensity = 1.0f;
        for (float& c : light.color)
            c = 1.0f;
    }
    // All slots count as used by the default lights, so ZkView_AddLight refuses a directional
    // light until the caller lowers lightCount.
    view->lightCount = kZkViewMaxLights;
    view->ambient[0] = view->ambient[1] = view->ambient[2] = 0.25f;
    view->ambient[3] = 1.0f;
    ZkView_Recompute(view);
}

// ---- Writing into the frame's DMA lists ----------------------------------------

void SelectDrawingList() { ZkRender_SelectList(ZkRender_IsOverlayList() ? 1u : 0u); }

void WriteSpotLight(const float vec[4])
{
    // Room for one VIF code word and one quadword. When the list is full the write is skipped, and
    // VU1 keeps its earlier spot vector.
    if (!ZkDma_HasRoom(4 + 16))
        return;
    ZkDmaWriter w = ZkDma_BeginWrite();
    ZkDmaWriter_Unpack(w, kVu1SpotLight, vec, 1);
    ZkDma_EndWrite(w);
}

// Builds a vector whose dot product with (x, y, w, 1) of a point put through a perspective
// screenMatrix gives the spot's falloff along its axis. With a unit direction the result is 65536
// + 1 at the light and 65536 + 0 at spotRange ahead of it. spotRange must not be 0.
void ComputeSpotVector(const ZkView* v, float vec[4])
{
    float q[4];
    TransformPoint(v->spotPosition, v->camera, q);
    const float* c = v->camera;
    const float* dir = v->spotDirection;
    float n[3];
    for (int i = 0; i < 3; ++i)
        n[i] = dir[0] * c[i] + dir[1] * c[4 + i] + dir[2] * c[8 + i];
    const float s = v->spotRange;
    const float m00 = v->screenMatrix[0], m11 = v->screenMatrix[5];
    const float m20 = v->screenMatrix[8], m21 = v->screenMatrix[9];
    vec[0] = -n[0] / (s * m00);
    vec[1] = -n[1] / (s * m11);
    // Undoes the screen-centre offset: x and y after screenMatrix still contain m20 and m21 times
    // z, and z is -w.
    vec[2] = n[2] / s - n[0] * m20 / (s * m00) - n[1] * m21 / (s * m11);
    vec[3] = 1.0f + (q[0] * n[0] + q[1] * n[1] + q[2] * n[2]) / s + 65536.0f;
}

// (x, y) / w with w on the camera plane kept finite: its inverse is
// 2^23 with the sign of w.
float SafeInverse(float w)
{
    if (std::fabs(w) <= kTinyW)
        return std::signbit(w) ? -kHugeInverse : kHugeInverse;
    return 1.0f / w;
}

} // namespace

// ---- The current view ------------------------------------------------------

void ZkView_InitModule()
{
    s_currentBlock = nullptr;
    s_current = nullptr;
    s_currentBlock = ZkArena_Alloc(&g_ZkScratchpadArena, sizeof(ZkView), 16, 0);
    if (s_currentBlock)
        s_current = Ee_FromAddr<ZkView>(s_currentBlock->start);
    static ZkView fallback; // no scratchpad arena (tests that skip the IOP boot)
    if (!s_current)
        s_current = &fallback;
    ZkView_InitOrthographic(s_current);
}

void ZkView_ShutdownModule() {}

// Sets the module up on first use, so callers never get null. The address stays the same from one
// Apply to the next; only the contents change.
ZkView* ZkView_GetCurrent()
{
    if (!s_current)
        ZkView_InitModule();
    return s_current;
}

float* ZkView_GetCurrentMatrix() { return ZkView_GetCurrent()->camera; }

void ZkView_CopyCurrent(ZkView* dest)
{
    ZkView* current = ZkView_GetCurrent();
    if (dest != current)
        ZkMem_Copy(dest, current, sizeof(ZkView));
}

// ---- Set-up ---------------------------------------------------------------

void ZkView_InitPerspective(ZkView* view) { InitView(view, 1); }
void ZkView_InitOrthographic(ZkView* view) { InitView(view, 0); }

// World units become pixels with (0, 0) at the top left. For 640 x 480 the eye is at (320, 240),
// so world (0, 0) becomes camera (-320, 240), the left and top edges of the window. Depth runs
// along +z, since forward is +z.
void ZkView_InitScreen(ZkView* view, float width, float height, float nearDist, float farDist)
{
    ZkView_InitOrthographic(view);
    ZkView_SetProjection(view, 0.5f * height, -0.5f * width, width, height, nearDist, farDist);
    const float eye[3] = {0.5f * width, 0.5f * height, 0.0f};
    const float forward[3] = {0.0f, 0.0f, 1.0f};
    const float up[3] = {0.0f, -1.0f, 0.0f};
    const float right[3] = {1.0f, 0.0f, 0.0f};
    ZkView_SetFromAxes(view, eye, forward, up, right);
}

// The window gives the aspect ratio, and in an orthographic view also the edges. In a perspective
// view the angle comes from projScale, so changing width and height together leaves it as it was.
void ZkView_SetProjection(ZkView* view, float top, float left, float width, float height, float nearDist,
                          float farDist)
{
    view->top = top;
    view->left = left;
    view->width = width;
    view->height = height;
    view->nearDist = nearDist;
    view->farDist = farDist;
    ZkView_Recompute(view);
}

void ZkView_GetProjection(const ZkView* view, float* top, float* left, float* width, float* height,
                          float* nearDist, float* farDist)
{
    *top = view->top;
    *left = view->left;
    *width = view->width;
    *height = view->height;
    *nearDist = view->nearDist;
    *farDist = view->farDist;
}

void ZkView_SetViewport(ZkView* view, float top, float left, float width, float height, float depthMin,
                        float depthMax)
{
    view->vpTop = top;
    view->vpLeft = left;
    view->vpWidth = width;
    view->vpHeight = height;
    view->depthMin = depthMin;
    view->depthMax = depthMax;
    ZkView_Recompute(view);
}

void ZkView_GetViewport(const ZkView* view, float* top, float* left, float* width, float* height,
                        float* depthMin, float* depthMax)
{
    *top = view->vpTop;
    *left = view->vpLeft;
    *width = view->vpWidth;
    *height = view->vpHeight;
    *depthMin = view->depthMin;
    *depthMax = view->depthMax;
}

void ZkView_SetFov(ZkView* view, int32_t angle)
{
    view->projScale = InverseTan(angle / 2);
    ZkView_Recompute(view);
}

// Like ZkView_SetFov but scaled by the window height at the time of the call, so the projection
// has to be set first; a later height change does not update projScale.
void ZkView_SetFovScale(ZkView* view, int32_t angle)
{
    view->projScale = view->height * InverseTan(angle / 2);
    ZkView_Recompute(view);
}

void ZkView_SetProjectionScale(ZkView* view, float scale)
{
    view->projScale = scale;
    ZkView_Recompute(view);
}

// upPoint is a position, not a direction, and need not be square to the line of sight: up is
// rebuilt from right and forward. It must not lie on the line of sight, or the cross product is
// zero and the right and up axes vanish.
void ZkView_LookAtUpPoint(ZkView* view, const float eye[3], const float target[3], const float upPoint[3])
{
    float f[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    Normalise(f);
    const float toUp[3] = {upPoint[0] - eye[0], upPoint[1] - eye[1], upPoint[2] - eye[2]};
    float r[3];
    Cross(f, toUp, r);
    Normalise(r);
    float u[3];
    Cross(r, f, u);
    SetCameraAxes(view, eye, f, u, r);
}

void ZkView_LookAt(ZkView* view, const float eye[3], const float target[3])
{
    // The distance of 100 has no effect on the result, since only the direction of up counts. A
    // target straight above or below the eye falls under the restriction of ZkView_LookAtUpPoint.
    const float upPoint[3] = {eye[0], eye[1] + 100.0f, eye[2]};
    ZkView_LookAtUpPoint(view, eye, target, upPoint);
}

void ZkView_LookAtRoll(ZkView* view, const float eye[3], const float target[3], int32_t angle)
{
    ZkView_LookAt(view, eye, target);
    ZkMath_MatrixRotateZ(view->camera, angle);
}

void ZkView_SetFromAxes(ZkView* view, const float eye[3], const float forward[3], const float up[3],
                        const float right[3])
{
    SetCameraAxes(view, eye, forward, up, right);
}

void ZkCamera_Evaluate(const ZkSceneCamera* camera, float eye[3], float forward[3], float up[3], float right[3])
{
    // Kind 0 carries a ready matrix whose rows are right, up, backward and position. They are
    // copied without normalising, so a scaled matrix passes its scale on to the view.
    if (camera->kind == 0) {
        const float* m = camera->matrix;
        for (int i = 0; i < 3; ++i) {
            eye[i] = m[12 + i];
            forward[i] = -m[8 + i];
            up[i] = m[4 + i];
            right[i] = m[i];
        }
        return;
    }
    const auto& p = camera->points;
    for (int i = 0; i < 3; ++i) {
        eye[i] = p.eye[i];
        forward[i] = p.target[i] - p.eye[i];
        // A first guess at up: the given point for kind 2, the world's y axis otherwise. The last
        // Cross replaces it with one at right angles to forward and right.
        up[i] = camera->kind == 2 ? p.upPoint[i] - p.eye[i] : (i == 1 ? 1.0f : 0.0f);
    }
    Normalise(forward);
    Cross(forward, up, right);
    Normalise(right);
    Cross(right, forward, up);
}

void ZkView_SetFromCamera(ZkView* view, const ZkSceneCamera* camera)
{
    float eye[3], forward[3], up[3], right[3];
    ZkCamera_Evaluate(camera, eye, forward, up, right);
    SetCameraAxes(view, eye, forward, up, right);
    // Replaces the view's own field of view with the camera's full angle, halved as in
    // ZkView_SetFov. ToInt keeps a wild value in the scene data from making the cast undefined.
    view->projScale = InverseTan(ToInt(camera->fov) / 2);
    ZkView_Recompute(view);
}

int ZkView_AddLight(ZkView* view, const ZkSceneLight* light)
{
    // Ambient lights take no slot: they add to the view's ambient, which starts at 0.25 per
    // channel, and succeed even when the slots are full.
    if (light->type == 0) {
        for (int i = 0; i < 3; ++i)
            view->ambient[i] += light->color[i] * light->intensity;
        view->ambient[3] *= light->color[3];
        return 1;
    }
    if (light->type != 1 || view->lightCount < 0 || view->lightCount >= kZkViewMaxLights)
        return 0;
    int slot = view->lightCount;
    // Slot 0 holds the brightest light: a brighter one takes it, and the old
    // one moves to the end.
    if (slot > 0 && light->intensity > view->lights[0].intensity) {
        // With intensities 0.5 and 0.3 held, a new light of 0.8 moves the 0.5 to slot 2 and takes
        // slot 0. An equal intensity does not displace the first light.
        view->lights[slot] = view->lights[0];
        slot = 0;
    }
    ZkViewLight& to = view->lights[slot];
    const float* dir = ZkSceneLight_GetDirection(light);
    for (int i = 0; i < 3; ++i)
        to.direction[i] = dir[i];
    to.intensity = light->intensity;
    for (int i = 0; i < 4; ++i)
        to.color[i] = light->color[i];
    ++view->lightCount;
    return 1;
}

// Takes effect at the next ZkView_Apply. Switching off clears just the flag, so the old position,
// direction and range stay in the view.
void ZkView_SetSpotLight(ZkView* view, int enable, const float position[3], const float direction[3], float range)
{
    view->spotOn = enable;
    if (!enable)
        return;
    for (int i = 0; i < 3; ++i) {
        view->spotPosition[i] = position[i];
        view->spotDirection[i] = direction[i];
    }
    view->spotRange = range;
}

void ZkView_Recompute(ZkView* view)
{
    if (view->perspective)
        BuildPerspective(view);
    else
        BuildOrthographic(view);
    // The value of d / w at the near plane, with 0 standing in when the near distance is not
    // positive.
    view->invNear = view->nearDist > 0.0f ? view->d / view->nearDist : 0.0f;
    view->clampMin[0] = view->clampMin[1] = 0.0f;
    view->clampMax[0] = view->clampMax[1] = 4095.0f;
    // The larger depth gives the smaller Z, hence depthMax supplies the lower clamp and depthMin
    // the upper.
    view->clampMin[2] = ZkView_DepthToZ(view->depthMax);
    view->clampMax[2] = ZkView_DepthToZ(view->depthMin);
    // Counts changes to the projection side; the calls that set just the camera axes do not raise
    // it.
    ++view->changeCount;
}

// ---- Applying ----------------------------------------------------------------

void ZkView_UploadConstants(const ZkView* view)
{
    // The bytes written below: the flush word, the constants with their VIF code, three registers
    // and two direction vectors. It must be kept in step with the writes, since they are checked
    // once, in advance.
    constexpr uint32_t kBytes = 4 + (4 + 16 * kVu1ConstantQwords) + 3 * kZkDmaFlushedRegisterBytes + 2 * (4 + 16);
    if (!ZkDma_HasRoom(kBytes))
        return;
    const uint64_t x0 = uint64_t(ToInt(view->vpLeft)) & 0x7FFu;
    // The GS scissor includes its last pixel, so a 640-wide viewport at 0 gives x0 = 0 and x1 =
    // 639. The mask keeps each edge within its 11-bit field.
    const uint64_t x1 = uint64_t(ToInt(view->vpLeft + view->vpWidth - 1.0f)) & 0x7FFu;
    const uint64_t y0 = uint64_t(ToInt(view->vpTop)) & 0x7FFu;
    const uint64_t y1 = uint64_t(ToInt(view->vpTop + view->vpHeight - 1.0f)) & 0x7FFu;
    const uint64_t scissor = x0 | x1 << 16 | y0 << 32 | y1 << 48;
    const float* c = view->camera;
    // The negated third column of the camera, which is the forward axis in world space.
    const float direction[4] = {-c[2], -c[6], -c[10], 0.0f};
    ZkDmaWriter w = ZkDma_BeginWrite();
    // Waits for the running VU1 program to end; otherwise it could read constants that are half
    // old and half new.
    ZkDmaWriter_Word(w, kZkVifFlushE);
    // Copies 384 bytes from worldToScreen onwards, far more than that matrix, so the order and
    // packing of the ZkView members after it are part of what VU1 expects.
    ZkDmaWriter_Unpack(w, kVu1Constants, view->worldToScreen, kVu1ConstantQwords);
    ZkDmaWriter_FlushedRegister(w, kGsFogcol, view->fogColImage);
    ZkDmaWriter_FlushedRegister(w, kGsScissor1, scissor);
    ZkDmaWriter_FlushedRegister(w, kGsScissor2, scissor);
    ZkDmaWriter_Unpack(w, kVu1ViewDirection, direction, 1);
    ZkDmaWriter_Unpack(w, kVu1ViewDirection, direction, 1);
    ZkDma_EndWrite(w);
}

void ZkView_Apply(ZkView* view)
{
    // Directions carry the intensity, so a dot product with a normal is already scaled and the
    // colour is not multiplied again. With coloured lights off, each used light is white.
    const bool colored = ZkVu1_GetColoredLights();
    for (int i = 0; i < kZkViewMaxLights; ++i) {
        float* dir = view->lightDirs + 4 * i;
        float* color = view->lightColors + 4 * i;
        if (i < view->lightCount) {
            const ZkViewLight& light = view->lights[i];
            for (int k = 0; k < 3; ++k) {
                dir[k] = light.direction[k] * light.intensity;
                color[k] = colored ? light.color[k] : 1.0f;
            }
        } else {
            // Slots past lightCount are cleared so that lights from an earlier Apply do not linger
            // in the fixed-size arrays.
            dir[0] = dir[1] = dir[2] = 0.0f;
            color[0] = color[1] = color[2] = 0.0f;
        }
        dir[3] = 0.0f;
        color[3] = 0.0f;
    }
    view->ambientOut[0] = view->ambient[0];
    view->ambientOut[1] = view->ambient[1];
    view->ambientOut[2] = view->ambient[2];
    view->ambientOut[3] = 1.0f;
    // Both products must be made before the uploads, because worldToScreen heads the block that is
    // sent.
    ZkMath_MatrixMultiply(view->camera, view->screenMatrix, view->worldToScreen);
    ZkMath_MatrixMultiply(view->camera, view->clipProjection, view->worldToClip);

    // The same constants go to the drawing list and to list 1, and list 1 is left selected on
    // return.
    SelectDrawingList();
    ZkView_UploadConstants(view);
    ZkRender_SelectList(1);
    ZkView_UploadConstants(view);
    if (view->spotOn) {
        float vec[4];
        ComputeSpotVector(view, vec);
        SelectDrawingList();
        WriteSpotLight(vec);
        ZkRender_SelectList(1);
        WriteSpotLight(vec);
    }
    // The copy comes after the derived fields are filled, so the current view holds finished
    // matrices. Applying the current view itself needs no copy.
    ZkView* current = ZkView_GetCurrent();
    if (current != view)
        ZkMem_Copy(current, view, sizeof(ZkView));
}

// ---- Queries ----------------------------------------------------------------

int ZkView_IsSphereVisible(const ZkView* view, const float centre[3], float radius, float nearDist, float farDist)
{
    float p[4];
    TransformPoint(centre, view->camera, p);
    // Camera z is negative ahead. With near 128, a sphere of radius 10 centred 100 ahead reaches
    // no further than 110 and is rejected. The limits come from the arguments, so a caller may use
    // a shorter range than the view's.
    if (p[2] - radius >= -nearDist || p[2] + radius <= -farDist)
        return 0;
    const float* e = view->orthoEdges;
    const float c0 = view->sidePlanes[0], s0 = view->sidePlanes[1];
    // Each side is the distance of the centre beyond a plane, compared with the radius. At 45
    // degrees a centre at x = -100, z = -100 lies on the left plane, gives 0 and is kept for a
    // positive radius. A sphere near a corner can pass without touching the volume.
    if (p[2] * s0 - p[0] * c0 >= radius - e[0] || p[2] * s0 + p[0] * c0 >= radius + e[1])
        return 0;
    const float c1 = view->sidePlanes[2], s1 = view->sidePlanes[3];
    if (p[2] * s1 - p[1] * c1 >= radius - e[2] || p[2] * s1 + p[1] * c1 >= radius + e[3])
        return 0;
    return 1;
}

int ZkView_IsSphereInFrustum(const ZkView* view, const float centre[3], float radius)
{
    return ZkView_IsSphereVisible(view, centre, radius, view->nearDist, view->farDist);
}

// Needs a perspective view. It multiplies the matrices itself, so it works after a camera change
// without an Apply. The result is in pixels from the viewport's own corner, y down; out[2] is the
// distance ahead, and a negative value means the point is behind the eye.
void ZkView_WorldToScreen(const ZkView* view, const float world[3], float out[3])
{
    float m[16];
    ZkMath_MatrixMultiply(view->camera, view->clipProjection, m);
    float h[4];
    TransformPoint(world, m, h);
    const float inv = SafeInverse(h[3]);
    out[0] = view->vpWidth / 2.0f * (1.0f + h[0] * inv);
    out[1] = view->vpHeight / 2.0f * (1.0f + h[1] * inv);
    out[2] = h[3];
}

float ZkView_ProjectSphere(const ZkView* view, const float centre[3], float out[3], float radius)
{
    float h[4];
    // Uses the product stored by ZkView_Apply, so a camera set since then is not seen.
    TransformPoint(centre, view->worldToScreen, h);
    // Unlike SafeInverse, a centre behind the camera also gets the large positive inverse, so the
    // returned radius does not turn negative.
    const float inv = h[3] <= kTinyW ? kHugeInverse : 1.0f / h[3];
    out[0] = view->vpWidth / 2.0f * (1.0f + h[0] * inv);
    out[1] = view->vpHeight / 2.0f * (1.0f + h[1] * inv);
    out[2] = h[3];
    return radius * view->screenMatrix[0] * inv;
}

// Transposes the camera's rotation, which inverts it, and negates two rows: the rows become right,
// down and forward in world space. A flat shape modelled with y down then faces the viewer. There
// is no translation, and out must not be the camera itself.
void ZkView_BuildFacingMatrix(float out[16], const float camera[16])
{
    for (int i = 0; i < 3; ++i) {
        const float sign = i == 0 ? 1.0f : -1.0f;
        for (int j = 0; j < 3; ++j)
            out[i * 4 + j] = sign * camera[j * 4 + i];
        out[i * 4 + 3] = 0.0f;
    }
    SetRow(out, 3, 0.0f, 0.0f, 0.0f, 1.0f);
}

// ---- Screen views -----------------------------------------------------------

namespace {

// The 640 x 480 screen window, camera at its centre looking along +z, y down.
void InitScreenWindowView(ZkView* view)
{
    ZkView_InitScreen(view, 640.0f, 480.0f, 1.0f, 1000.0f);
}

} // namespace

// The whole screen in pixels, y down, depth 1 (nearest) to 1000; with the
// default material 2D drawing takes when it brings none.
void ZkView_InitScreenView()
{
    uint32_t w = ZkRender_GetScreenWidth(), h = ZkRender_GetScreenHeight();
    // Before the display is set up the screen has its default size.
    if (w == 0 || h == 0) {
        w = 640;
        h = 448;
    }
    ZkView_InitScreen(&s_screenView, float(w), float(h), 1.0f, 1000.0f);
    ZkMaterial_Init(&s_screenMaterial);
}

ZkMaterial* ZkView_GetScreenMaterial() { return &s_screenMaterial; }

void ZkView_ShutdownScreenView() {}

ZkView* ZkView_GetScreenView() { return &s_screenView; }

// Returns one shared quad, so the next call overwrites it. The texture is used just when no
// material is given; a caller's material is kept by pointer and has its depth write switched on.
ZkScreenQuad* ZkView_SetupScreenQuad(ZkMaterial* material, ZkTexture* texture)
{
    InitScreenWindowView(&s_quadView);
    if (!material) {
        material = &s_quadMaterial;
        ZkMaterial_Init(material);
        ZkMaterial_SetTexture(material, texture);
        ZkMaterial_SetBlendMode(material, 0);
    }
    ZkMaterial_SetDepthWrite(material, 1);
    s_screenQuad.flags = 0;
    s_screenQuad.width = 256.0f;
    s_screenQuad.height = 256.0f;
    s_screenQuad.material = material;
    return &s_screenQuad;
}

ZkView* ZkView_GetScreenQuadView() { return &s_quadView; }

void ZkLight_InitDirectional(ZkSceneLight* light, const float* direction, const float* colour,
                             float intensity)
{
    light->type = 1;
    std::memcpy(light->color, colour, sizeof light->color);
    light->intensity = intensity;
    float* m = light->orientation;
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(m, kIdentity, sizeof kIdentity);
    float len = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                          direction[2] * direction[2]);
    float d[3];
    for (int i = 0; i < 3; ++i) {
        d[i] = len > 0.0f ? direction[i] / len : 0.0f;
        // Row 2 of the orientation is the unit light direction. A zero direction stays zero.
        m[8 + i] = d[i];
    }
    float h = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    if (h > 0.0f) {
        // Rows 0 and 1 complete a right-handed basis around the direction. For (0, 0.6, 0.8), h is
        // 0.6, row 0 is (-1, 0, 0) and row 1 is (0, -0.8, 0.6).
        m[0] = -d[1] / h;
        m[1] = d[0] / h;
        m[2] = 0.0f;
        m[4] = -d[2] * d[0] / h;
        m[5] = -d[2] * d[1] / h;
        m[6] = h;
    } else {
        // A vertical light: row 0 stays the x axis.
        m[4] = 0.0f;
        // d[2] is 1 or -1 here, and giving row 1 the same sign keeps the basis right-handed.
        m[5] = d[2];
        m[6] = 0.0f;
    }
}

// Leaves the orientation unset, as ZkView_AddLight does not read it for type 0.
void ZkLight_InitAmbient(ZkSceneLight* light, const float* colour, float intensity)
{
    light->type = 0;
    std::memcpy(light->color, colour, sizeof light->color);
    light->intensity = intensity;
}
