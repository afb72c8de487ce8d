/*
 * Checks view matrices, lights, cameras and culling against figures worked out by hand, then reads
 * back what ZkView_Apply writes into the DMA lists. Many tests take a view from Perspective(),
 * change it through setters or fields, and project points with ToScreen. The upload test opens
 * both lists over s_lists, applies the view and lets Parse split the bytes into unpacks and GS
 * register writes. The lists, the coloured-light option and the current view are global, so the
 * upload test closes the lists and turns the option off again. The last test counts the cache-line
 * operations of the DMA helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "Game/core/zkcache.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkmath.h"
#include "Game/gfx/zkdma.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"
#include "Platform/ee/ee_cache.h"
#include "Platform/ee/ee_memory.h"

namespace {

// (p, 1) x m as screen coordinates: divided by w and scaled by d.
struct Screen {
    // x, y and z are taken after the division, but w is the value before it, so the orthographic
    // test can check that it stays 1.
    float x, y, z, w;
};

// Points are row vectors with w = 1, so elements 12 to 15 of m are the translation row. The caller
// chooses m: screenMatrix takes view-space points, worldToScreen takes world points.
Screen ToScreen(const ZkView& v, const float p[3], const float* m)
{
    float h[4];
    for (int c = 0; c < 4; ++c)
        h[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c];
    return {h[0] / h[3] * v.d, h[1] / h[3] * v.d, h[2] / h[3] * v.d, h[3]};
}

ZkView Perspective()
{
    ZkView v;
    ZkView_InitPerspective(&v);
    return v;
}

TEST(View, TheDefaultPerspectiveViewGivesTheDepthOfTwoPoints)
{
    ZkView v = Perspective();
    EXPECT_NEAR(v.projScale, 1.5698f, 1e-3f);
    // d is projScale times half the 640 viewport width: 1.5698 x 320 is about 502.35.
    EXPECT_NEAR(v.d, 502.35f, 0.05f);
    EXPECT_EQ(v.d2, v.d);
    EXPECT_FLOAT_EQ(v.invNear, v.d / 128.0f);
    const float nearPoint[3] = {0, 0, -128}, farPoint[3] = {0, 0, -18000};
    const Screen n = ToScreen(v, nearPoint, v.screenMatrix), f = ToScreen(v, farPoint, v.screenMatrix);
    EXPECT_FLOAT_EQ(n.x, 2048.0f);   // cx
    EXPECT_FLOAT_EQ(n.y, 2048.0f);   // cy
    // Depth runs backwards: the near plane at 128 gets the largest value and the far plane at
    // 18000 the smallest. The same two values are the depth clamps checked below.
    EXPECT_NEAR(n.z, 16776959.0f, 2.0f);
    EXPECT_NEAR(f.z, 256.0f, 2.0f);
    EXPECT_EQ(v.clampMin[2], 256.0f);
    EXPECT_EQ(v.clampMax[2], 16776959.0f);
    EXPECT_EQ(v.clampMax[0], 4095.0f);
    EXPECT_EQ(v.clampMin[3], 255.0f);   // no fog
    EXPECT_EQ(v.fogSlope, 1.0f);
    // The window's x range maps to the viewport's edges at distance S.
    const float edge[3] = {1.0f, 0.0f, -v.projScale};
    // w equals projScale at this point, so the offset from the centre is d / projScale = 320, half
    // the viewport width.
    EXPECT_NEAR(ToScreen(v, edge, v.screenMatrix).x, 2048.0f + 320.0f, 0.01f);
    EXPECT_EQ(v.andMask, 0xFFFFFFFFu);
    EXPECT_EQ(v.orMask, 0u);
    EXPECT_EQ(v.lightCount, 4);
    EXPECT_FLOAT_EQ(v.lights[3].direction[2], 0.7f);
}

TEST(View, DerivedMatricesAgree)
{
    ZkView v = Perspective();
    // An off-centre viewport with a depth range of 0.25 to 0.75 makes the offset and scale terms
    // matter; with the defaults, an error in them could go unnoticed.
    ZkView_SetViewport(&v, 10.0f, 20.0f, 300.0f, 200.0f, 0.25f, 0.75f);
    float product[16];
    // Going through clip space must end where the direct matrix does. The tolerance grows with
    // each element because their magnitudes differ widely.
    ZkMath_MatrixMultiply(v.clipProjection, v.clipToScreen, product);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product[i], v.screenMatrix[i], 1e-3f * (1.0f + std::fabs(v.screenMatrix[i]))) << i;
    // The inverse screen matrix takes a screen point back to view space.
    const float p[3] = {10.0f, -20.0f, -500.0f};
    const Screen s = ToScreen(v, p, v.screenMatrix);
    // The screen point goes back in with w = 1 rather than its original w, so the result is
    // homogeneous and has to be divided by q[3] before it is compared.
    const float back[4] = {s.x, s.y, s.z, 1.0f};
    float q[4];
    for (int c = 0; c < 4; ++c)
        q[c] = back[0] * v.inverseScreen[c] + back[1] * v.inverseScreen[4 + c] + back[2] * v.inverseScreen[8 + c] +
               v.inverseScreen[12 + c];
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(q[i] / q[3], p[i], 0.05f) << i;
}

TEST(View, ANearDistanceOfZeroHasNoInverse)
{
    ZkView v = Perspective();
    ZkView_SetProjection(&v, 0.75f, -1.0f, 2.0f, 1.5f, 0.0f, 1000.0f);
    // A near distance of 0 would make d / near infinite; the view stores 0 instead.
    EXPECT_EQ(v.invNear, 0.0f);
    float top, left, width, height, n, f;
    ZkView_GetProjection(&v, &top, &left, &width, &height, &n, &f);
    EXPECT_EQ(top, 0.75f);
    EXPECT_EQ(left, -1.0f);
    EXPECT_EQ(f, 1000.0f);
}

TEST(View, TheOrthographicScreenViewMapsPixels)
{
    ZkView v;
    ZkView_InitOrthographic(&v);
    ZkView_SetProjection(&v, 224.0f, -320.0f, 640.0f, 448.0f, 1.0f, 1000.0f);
    const float eye[3] = {320, 224, 0}, fwd[3] = {0, 0, 1}, up[3] = {0, -1, 0}, right[3] = {1, 0, 0};
    // With the eye at (320, 224) and up pointing to -y, world x and y act as pixels counted from
    // the top left: view x = x - 320 and view y = 224 - y.
    ZkView_SetFromAxes(&v, eye, fwd, up, right);
    ZkView_Apply(&v);
    EXPECT_EQ(v.d, 1.0f);
    // The centre is 2048, so pixel (0, 0) lands at 2048 - 320 = 1728 and 2048 - 224 = 1824. Depth
    // is linear here: z = 500.5, halfway between 1 and 1000, gives (16776959 + 256) / 2 =
    // 8388607.5.
    const struct {
        float p[3];
        float x, y, z;
    } cases[] = {
        {{0, 0, 1}, 1728, 1824, 16776959},
        {{640, 448, 1000}, 2368, 2272, 256},
        {{320, 224, 500.5f}, 2048, 2048, 8388607.5f},
    };
    for (const auto& c : cases) {
        const Screen s = ToScreen(v, c.p, v.worldToScreen);
        EXPECT_FLOAT_EQ(s.w, 1.0f);
        EXPECT_NEAR(s.x, c.x, 1e-3f);
        EXPECT_NEAR(s.y, c.y, 1e-3f);
        EXPECT_NEAR(s.z, c.z, 4.0f);
    }
    // The edges are stored in the order left, right, bottom, top.
    EXPECT_EQ(v.orthoEdges[0], -320.0f);
    EXPECT_EQ(v.orthoEdges[1], 320.0f);
    EXPECT_EQ(v.orthoEdges[2], -224.0f);
    EXPECT_EQ(v.orthoEdges[3], 224.0f);
    // The inverse takes the screen back to view space.
    const float screen[4] = {1728, 1824, 16776959, 1};
    float q[4];
    for (int c = 0; c < 4; ++c)
        q[c] = screen[0] * v.inverseScreen[c] + screen[1] * v.inverseScreen[4 + c] +
               screen[2] * v.inverseScreen[8 + c] + v.inverseScreen[12 + c];
    // No division by q[3] is needed, unlike in the perspective case, because w stays 1 in an
    // orthographic view.
    EXPECT_NEAR(q[0], -320.0f, 1e-2f);
    EXPECT_NEAR(q[1], 224.0f, 1e-2f);   // view y is up: the top edge
    EXPECT_NEAR(q[2], -1.0f, 1e-2f);
}

// ---- The upload into the DMA lists --------------------------------------------------

struct Unpack {
    // The address counts VU1 quadwords, and data holds four floats for each of them.
    uint32_t address;
    std::vector<float> data;
};

// What Parse finds in one list. codes and unpacks keep the order of the list, while registers
// keeps the last value written to each GS register. directAligned turns false as soon as one
// DIRECT payload is off a 16-byte boundary.
struct Stream {
    std::vector<uint32_t> codes;
    std::vector<Unpack> unpacks;
    std::map<uint64_t, uint64_t> registers;
    bool directAligned = true;
};

alignas(16) uint8_t s_lists[2][4096];

// Opens both lists over test buffers, as a frame does.
void OpenLists()
{
    std::memset(s_lists, 0, sizeof s_lists);
    // Writing starts 8 bytes in, because the first half of the opening quadword belongs to the DMA
    // tag and its second half can already hold two VIF codes. Parse skips the same 8 bytes.
    for (int i = 0; i < 2; ++i)
        g_ZkDmaLists[i] = {Ee_AddrOf(s_lists[i]) + 8u, Ee_AddrOf(s_lists[i]), Ee_AddrOf(s_lists[i]) + uint32_t(sizeof s_lists[i])};
}

void CloseLists()
{
    // A write pointer of 0 marks a list as closed.
    g_ZkDmaLists[0] = g_ZkDmaLists[1] = {0, 0, 0};
    ZkRender_SelectList(0);
}

// Walks the VIF codes up to the write pointer. Codes other than UNPACK V4-32 (0x6C) and DIRECT
// (0x50) are taken to have no payload, so a new kind of code with data needs its own branch here,
// or its data would be read as codes.
Stream Parse(int list)
{
    Stream s;
    const uint8_t* p = s_lists[list] + 8;
    const uint8_t* end = Ee_FromAddr<uint8_t>(g_ZkDmaLists[list].writePointer);
    while (p < end) {
        uint32_t code;
        std::memcpy(&code, p, 4);
        p += 4;
        const uint32_t cmd = code >> 24;
        s.codes.push_back(code);
        if (cmd == 0x6C) {
            Unpack u{code & 0x3FFu, {}};
            // The count is in bits 16 to 23. For example, 0x6C180000 has address 0 and count 0x18
            // = 24, so 96 floats or 384 bytes follow.
            const uint32_t num = (code >> 16) & 0xFFu;
            u.data.resize(num * 4);
            std::memcpy(u.data.data(), p, num * 16);
            p += num * 16;
            s.unpacks.push_back(u);
        } else if (cmd == 0x50) {
            s.directAligned &= (Ee_AddrOf(p) & 15u) == 0;
            const uint32_t qwords = code & 0xFFFFu;
            // Quadword 0 is the GIF tag. Each later one is read as an A+D pair: the value in the
            // low 8 bytes, the register number in the high 8.
            for (uint32_t q = 1; q < qwords; ++q) {
                uint64_t value, reg;
                std::memcpy(&value, p + q * 16, 8);
                std::memcpy(&reg, p + q * 16 + 8, 8);
                s.registers[reg] = value;
            }
            p += qwords * 16;
        }
    }
    return s;
}

TEST(View, ApplyUploadsTheConstantsIntoBothListsAndMakesTheViewCurrent)
{
    ZkView v = Perspective();
    ZkView_SetViewport(&v, 10.0f, 0.0f, 640.0f, 448.0f, 0.0f, 1.0f);
    v.fogColor[0] = 0x10;
    v.fogColor[1] = 0x20;
    v.fogColor[2] = 0x30;
    v.fogAmount = 0.5f;
    v.fogStart = 1000.0f;
    v.fogEnd = 5000.0f;
    // The fog fields above were written directly, so the terms derived from them have to be
    // computed again.
    ZkView_Recompute(&v);
    const float eye[3] = {0, 100, 500}, target[3] = {0, 100, 0};
    ZkView_LookAt(&v, eye, target);
    OpenLists();
    ZkView_Apply(&v);
    for (int list = 0; list < 2; ++list) {
        SCOPED_TRACE(list);
        const Stream s = Parse(list);
        ASSERT_EQ(s.codes.front(), 0x10000000u);   // FLUSHE first
        ASSERT_GE(s.unpacks.size(), 3u);
        EXPECT_EQ(s.unpacks[0].address, 0u);
        ASSERT_EQ(s.unpacks[0].data.size(), 96u);
        EXPECT_EQ(std::memcmp(s.unpacks[0].data.data(), v.worldToScreen, 384), 0);
        EXPECT_TRUE(s.directAligned);
        // Red is the lowest byte: 0x10 | 0x20 << 8 | 0x30 << 16.
        EXPECT_EQ(s.registers.at(0x3D), 0x302010u);   // FOGCOL
        // Scissor rows 10 .. vh + 9, columns 0 .. 639.
        const uint64_t scissor = 0 | uint64_t(639) << 16 | uint64_t(10) << 32 | uint64_t(457) << 48;
        EXPECT_EQ(s.registers.at(0x40), scissor);
        EXPECT_EQ(s.registers.at(0x41), scissor);
        // The view direction (world -z of the camera here) at VU1 30.
        EXPECT_EQ(s.unpacks[1].address, 30u);
        EXPECT_NEAR(s.unpacks[1].data[2], -1.0f, 1e-6f);
        EXPECT_EQ(s.unpacks[2].address, 30u);
    }
    // The derived terms: fog 255 at its start, 127.5 at its end.
    EXPECT_NEAR(v.fogBase + v.fogSlope * v.d / 1000.0f, 255.0f, 1e-3f);
    // Fog is linear in 1 / w. Here slope x d = 127.5 / (1/1000 - 1/5000) = 159375 and the base is
    // 255 - 159.375 = 95.625, so at 5000 the sum is 95.625 + 31.875 = 127.5. That is 255 x (1 -
    // fogAmount), and the clamp below stops the fog from getting thicker further away.
    EXPECT_NEAR(v.fogBase + v.fogSlope * v.d / 5000.0f, 127.5f, 1e-3f);
    EXPECT_EQ(v.clampMin[3], 127.5f);
    EXPECT_EQ(v.fogColImage, 0x302010u);
    // The centre row moved down by 10.
    const float ahead[3] = {0, 100, -1000};
    EXPECT_NEAR(ToScreen(v, ahead, v.worldToScreen).y, 2058.0f, 1e-2f);
    // Lights: white unless coloured lights are on; slots past the count zero.
    EXPECT_FLOAT_EQ(v.lightDirs[1], 0.7f);
    EXPECT_EQ(v.lightColors[3], 0.0f);
    EXPECT_EQ(v.ambientOut[3], 1.0f);
    EXPECT_EQ(std::memcmp(ZkView_GetCurrent(), &v, sizeof v), 0);
    EXPECT_EQ(ZkView_GetCurrentMatrix()[13], v.camera[13]);
    ZkView copy;
    ZkView_CopyCurrent(&copy);
    EXPECT_EQ(std::memcmp(&copy, &v, sizeof v), 0);

    // Coloured lights and fewer of them.
    ZkVu1_SetColoredLights(true);
    v.lightCount = 1;
    v.lights[0].color[0] = 0.5f;
    // Opening the lists again clears them and rewinds the write pointers for the next
    // ZkView_Apply.
    OpenLists();
    ZkView_Apply(&v);
    EXPECT_EQ(v.lightColors[0], 0.5f);
    EXPECT_EQ(v.lightDirs[4 + 1], 0.0f);
    ZkVu1_SetColoredLights(false);

    // A spot light adds VU1 quadword 25 to both lists.
    const float spotAt[3] = {0, 200, 0}, down[3] = {0, -1, 0};
    ZkView_SetSpotLight(&v, 1, spotAt, down, 350.0f);
    OpenLists();
    ZkView_Apply(&v);
    for (int list = 0; list < 2; ++list) {
        const Stream s = Parse(list);
        ASSERT_EQ(s.unpacks.back().address, 25u);
        // Its dot product with (X, Y, W, 1) of a point right below the light,
        // 350 below it, is 65537 + ((q - p) . n') / s = 65536.
        const float p[3] = {0, -150, 0};
        float h[4];
        for (int c = 0; c < 4; ++c)
            h[c] = p[0] * v.worldToScreen[c] + p[1] * v.worldToScreen[4 + c] + p[2] * v.worldToScreen[8 + c] +
                   v.worldToScreen[12 + c];
        const std::vector<float>& k = s.unpacks.back().data;
        // 65536 is a bias on the fade: at the light the sum is 65537, a fade of 1, and at the
        // range of 350 it is 65536, a fade of 0. h stays undivided, and its z is not used.
        EXPECT_NEAR(k[0] * h[0] + k[1] * h[1] + k[2] * h[3] + k[3], 65536.0f, 0.05f);
    }
    // Turning the light off needs no position or direction, so both may be null.
    ZkView_SetSpotLight(&v, 0, nullptr, nullptr, 0.0f);
    EXPECT_EQ(v.spotRange, 350.0f);   // disabling keeps the rest
    CloseLists();
    // Outside a frame nothing is written.
    ZkView_Apply(&v);
    EXPECT_EQ(g_ZkDmaLists[0].writePointer, 0u);
}

TEST(View, Lights)
{
    ZkView v = Perspective();
    ZkSceneLight light{};
    light.type = 1;
    light.intensity = 5.0f;
    // The default view already fills its four light slots, so a further directional light is
    // refused.
    EXPECT_EQ(ZkView_AddLight(&v, &light), 0);   // four already
    const ZkView before = v;
    EXPECT_EQ(std::memcmp(&before, &v, sizeof v), 0);

    // An empty list shows the ordering: 1.0 takes slot 0, 0.5 is dimmer and goes to slot 1, then
    // 3.0 takes slot 0 and sends 1.0 to slot 2. Only the brightest has a fixed place; the rest are
    // not sorted.
    v.lightCount = 0;
    const float intensities[] = {1.0f, 0.5f, 3.0f};
    for (float i : intensities) {
        light.intensity = i;
        ZkSceneLight_GetDirection(&light)[0] = i;
        ASSERT_EQ(ZkView_AddLight(&v, &light), 1);
    }
    // The brighter third light takes slot 0; the old slot 0 moves to the end.
    EXPECT_EQ(v.lightCount, 3);
    EXPECT_EQ(v.lights[0].intensity, 3.0f);
    EXPECT_EQ(v.lights[0].direction[0], 3.0f);
    EXPECT_EQ(v.lights[1].intensity, 0.5f);
    EXPECT_EQ(v.lights[2].intensity, 1.0f);

    ZkSceneLight ambient{};
    ambient.intensity = 2.0f;
    const float colour[4] = {0.1f, 0.2f, 0.3f, 0.5f};
    std::memcpy(ambient.color, colour, sizeof colour);
    // A light of type 0 adds colour x intensity to the ambient term: 0.25 + 0.1 x 2 = 0.45 and
    // 0.25 + 0.3 x 2 = 0.85. The fourth component ends at the light's own 0.5, unscaled.
    EXPECT_EQ(ZkView_AddLight(&v, &ambient), 1);
    EXPECT_FLOAT_EQ(v.ambient[0], 0.45f);
    EXPECT_FLOAT_EQ(v.ambient[2], 0.85f);
    EXPECT_FLOAT_EQ(v.ambient[3], 0.5f);
    ambient.type = 7;
    EXPECT_EQ(ZkView_AddLight(&v, &ambient), 0);
}

TEST(View, CamerasAndLookAt)
{
    ZkSceneCamera cam{};
    cam.kind = 1;
    cam.points.eye[0] = cam.points.target[0] = 5.0f;
    float eye[3], fwd[3], up[3], right[3];
    // Eye and target coincide, so there is no direction to normalize; the forward vector must come
    // out as zero, not NaN.
    ZkCamera_Evaluate(&cam, eye, fwd, up, right);
    EXPECT_EQ(fwd[0], 0.0f);
    EXPECT_EQ(fwd[1], 0.0f);
    EXPECT_EQ(fwd[2], 0.0f);

    cam.points.target[0] = 5.0f;
    cam.points.target[2] = -10.0f;
    cam.fov = 16384.0f;   // 90 degrees
    ZkView v = Perspective();
    ZkView_SetFromCamera(&v, &cam);
    // The scale is the cotangent of half the field of view: 1 / tan(45 degrees) = 1.
    EXPECT_NEAR(v.projScale, 1.0f, 1e-3f);
    // The eye goes to the origin, the target straight ahead.
    const float target[3] = {5, 0, -10};
    float p[4];
    for (int c = 0; c < 3; ++c)
        p[c] = target[0] * v.camera[c] + target[1] * v.camera[4 + c] + target[2] * v.camera[8 + c] + v.camera[12 + c];
    EXPECT_NEAR(p[0], 0.0f, 1e-4f);
    EXPECT_NEAR(p[1], 0.0f, 1e-4f);
    EXPECT_NEAR(p[2], -10.0f, 1e-4f);
    EXPECT_EQ(v.eye[0], 5.0f);

    // A matrix camera: eye row 3, forward minus row 2.
    ZkSceneCamera m{};
    const float rows[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
    std::memcpy(m.matrix, rows, sizeof rows);
    ZkCamera_Evaluate(&m, eye, fwd, up, right);
    EXPECT_EQ(eye[2], 9.0f);
    EXPECT_EQ(fwd[2], -1.0f);
    EXPECT_EQ(up[1], 1.0f);
    EXPECT_EQ(right[0], 1.0f);

    // Roll a quarter turn: the camera's x axis follows the world's y.
    const float e[3] = {0, 0, 0}, ahead[3] = {0, 0, -1};
    ZkView_LookAtRoll(&v, e, ahead, 16384);
    const float worldY[3] = {0, 1, 0};
    for (int c = 0; c < 3; ++c)
        p[c] = worldY[0] * v.camera[c] + worldY[1] * v.camera[4 + c] + worldY[2] * v.camera[8 + c];
    // The absolute value leaves the direction of the roll open; the test fixes only its size, with
    // 65536 units to a full turn.
    EXPECT_NEAR(std::fabs(p[0]), 1.0f, 1e-3f);

    float facing[16];
    // The checked elements fit a transposed camera rotation with its second and third rows
    // negated, and no translation.
    ZkView_BuildFacingMatrix(facing, v.camera);
    EXPECT_EQ(facing[1], v.camera[4]);
    EXPECT_EQ(facing[4], -v.camera[1]);
    EXPECT_EQ(facing[9], -v.camera[6]);
    EXPECT_EQ(facing[12], 0.0f);
    EXPECT_EQ(facing[15], 1.0f);
}

TEST(View, SpheresInsideAndOutside)
{
    ZkView v = Perspective();
    // The near and far distances are 128 and 18000. At z = -100 a radius of 10 reaches only 110,
    // but 40 reaches 140 and passes the near plane. At depth 1000 the frustum is 1000 / 1.5698,
    // about 637, wide to each side, so x = -600 is inside and -900 is not.
    const struct {
        float c[3];
        float r;
        int visible;
    } cases[] = {
        {{0, 0, -1000}, 10, 1},
        {{0, 0, 1000}, 10, 0},        // behind
        {{0, 0, -100}, 10, 0},        // before the near plane
        {{0, 0, -100}, 40, 1},        // reaches past it
        {{0, 0, -20000}, 10, 0},      // beyond the far plane
        {{-900, 0, -1000}, 10, 0},    // left of the frustum
        {{-600, 0, -1000}, 10, 1},
        {{0, 700, -1000}, 10, 0},     // above it
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZkView_IsSphereInFrustum(&v, c.c, c.r), c.visible) << c.c[0] << "," << c.c[1] << "," << c.c[2];
    // The same sphere was visible above; the far distance of 500 given here rules it out at depth
    // 1000.
    EXPECT_EQ(ZkView_IsSphereVisible(&v, cases[0].c, 10, 128, 500), 0);
}

TEST(View, ProjectionsOnTheCameraPlaneStayFinite)
{
    ZkView v = Perspective();
    ZkView_Apply(&v);
    float out[3];
    const float ahead[3] = {0, 0, -500};
    ZkView_WorldToScreen(&v, ahead, out);
    EXPECT_FLOAT_EQ(out[0], 320.0f);
    EXPECT_FLOAT_EQ(out[1], 224.0f);
    // The third output is w, the distance along the view direction, not a depth-buffer value.
    EXPECT_FLOAT_EQ(out[2], 500.0f);
    const float upRight[3] = {500.0f / v.projScale, 0, -500};
    ZkView_WorldToScreen(&v, upRight, out);
    EXPECT_NEAR(out[0], 640.0f, 1e-2f);   // the right edge
    // A point behind the camera keeps the sign of w.
    const float behind[3] = {100, 0, 500};
    ZkView_WorldToScreen(&v, behind, out);
    EXPECT_LT(out[2], 0.0f);
    // On the camera plane: no division by zero, large but finite.
    const float side[3] = {10, 0, 0};
    ZkView_WorldToScreen(&v, side, out);
    EXPECT_TRUE(std::isfinite(out[0]));
    EXPECT_GT(out[0], 1e6f);
    EXPECT_EQ(out[2], 0.0f);
    const float centre[3] = {1, 0, 0};
    const float r = ZkView_ProjectSphere(&v, centre, out, 2.0f);
    EXPECT_EQ(out[2], 0.0f);
    // With w = 0 the reciprocal is replaced by 8388608, which is 2 to the power 23, and the radius
    // is multiplied by it. For an ordinary point the radius is simply divided by w, as in the last
    // check.
    EXPECT_FLOAT_EQ(r, 2.0f * 8388608.0f);
    EXPECT_FLOAT_EQ(out[0], 320.0f * (1.0f + v.worldToScreen[0] * 8388608.0f + v.worldToScreen[12] * 8388608.0f));
    const float r2 = ZkView_ProjectSphere(&v, ahead, out, 2.0f);
    EXPECT_FLOAT_EQ(r2, 2.0f / 500.0f);
}

TEST(View, TheCurrentViewLivesInTheScratchpad)
{
    ASSERT_EQ(ZkArena_InitScratchpad(), 1);
    // The arena must exist before this call for the current view to be placed in it.
    ZkView_InitModule();
    const uint8_t* at = reinterpret_cast<const uint8_t*>(ZkView_GetCurrent());
    EXPECT_GE(at, Ee_GetScratchpad());
    EXPECT_LT(at, Ee_GetScratchpad() + kEeScratchpadSize);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(at) % 16, 0u);
    EXPECT_EQ(ZkView_GetCurrent()->perspective, 0);
    ZkArena_ShutdownScratchpad();
    // The module has to be set up again after the shutdown, so that the current view no longer
    // points into the arena that was closed.
    ZkView_InitModule();   // falls back to its own record
    EXPECT_NE(ZkView_GetCurrent(), nullptr);
}

TEST(DataCache, RangesTouchWholeLines)
{
    alignas(64) static uint8_t buffer[256];
    // Sizes round down to whole 64-byte lines: 63 bytes touch none, and 200 / 64 gives 3.
    const struct {
        uint32_t size;
        uint64_t lines;
    } cases[] = {{63, 0}, {64, 1}, {128, 2}, {200, 3}};
    for (const auto& c : cases) {
        // The counters keep running across calls, so the checks compare differences.
        EeCacheCounts before = Ee_GetCacheCounts();
        ZkDma_FlushCacheRange(buffer, c.size, 0);
        EeCacheCounts after = Ee_GetCacheCounts();
        EXPECT_EQ(after.writeBacks - before.writeBacks, c.lines) << c.size;
        EXPECT_EQ(after.invalidates, before.invalidates);
        ZkDma_FlushCacheRange(buffer, c.size, 1);
        ZkDma_InvalidateCacheRange(buffer, c.size);
        EeCacheCounts last = Ee_GetCacheCounts();
        // Both calls above invalidate: the flush with its last argument set to 1 and the plain
        // invalidate, which makes two for each line.
        EXPECT_EQ(last.invalidates - after.invalidates, 2 * c.lines) << c.size;
    }
    const EeCacheCounts before = Ee_GetCacheCounts();
    ZkDma_FlushCache(0);
    ZkDma_FlushCache(1);
    EXPECT_EQ(Ee_GetCacheCounts().flushes - before.flushes, 3u);
}

} // namespace
