// The mesh renderer: meshes of scene chunks drawn into the frame's lists and
// through VU1 onto the display, joint matrices, shape weights and the list
// headers a draw writes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Game/core/zkmath.h"
#include "Game/gfx/zkdma.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkrender.h"
#include "gfx/golden_picture.h"
#include "gfx/mesh_machine.h"
#include "lib/scene_sample.h"

namespace {

constexpr uint32_t kAll = 0xFFFFFFFFu;

// A matrix of a turn about z by `angle` (16-bit fraction of a turn) and a
// move.
std::vector<float> Placed(int32_t angle, float x, float y)
{
    std::vector<float> m(16);
    ZkMath_MatrixSetRotateZ(m.data(), angle);
    m[12] = x;
    m[13] = y;
    return m;
}

// A lit arm of two joints: a textured strip 120 x 40 from x = -60 to 60,
// the left half on joint 0, the right half on joint 1 (whose bind place is
// the middle), the middle column blended by `blend`.
SceneDesc Arm(const std::string& name, float blend = 0.5f)
{
    SceneDesc d;
    d.name = name;
    TextureImage tex;
    tex.name = "check";
    tex.width = tex.height = 16;
    tex.bitsPerPixel = 32;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool light = ((x / 4) + (y / 4)) % 2 == 0;
            const uint8_t px[4] = {uint8_t(light ? 240 : 40), uint8_t(light ? 200 : 60), uint8_t(light ? 80 : 160), 0x80};
            tex.pixels.insert(tex.pixels.end(), px, px + 4);
        }
    d.textures = {tex};
    SceneMaterial mat = SceneSample_Material("skin", "check");
    d.materials = {mat};
    SceneMesh m = SceneSample_Mesh(name, kZkMeshLit, 2);
    m.sphere[3] = 70;
    m.joints[1].pivot[0] = 0;
    SceneStrip strip;
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 2; ++row) {
            SceneVertex v = SceneSample_Vertex(-60.0f + 30.0f * float(col), row ? 20.0f : -20.0f, col < 2 ? 0 : 1);
            if (col == 2 && blend > 0) {
                v.joint = 0;
                v.joint2 = 1;
                v.weight2 = blend;
            }
            v.uv[0] = float(col) / 4.0f;
            v.uv[1] = float(row);
            v.normal[0] = 0;
            v.normal[1] = 0;
            v.normal[2] = -1;
            strip.vertices.push_back(v);
        }
    SceneBatch b;
    b.strips = {strip};
    m.batches = {b};
    d.meshes = {m};
    SceneNode n;
    n.name = "arm";
    n.meshName = name;
    d.nodes = {n};
    return d;
}

// The arm with `copies` more batches of its strip drawn with a translucent,
// untextured material.
SceneDesc GlassArm(int copies)
{
    SceneDesc d = Arm("arm");
    SceneMaterial glass = SceneSample_Material("glass");
    ZkMaterial_SetBlendMode(&glass.record, 2);
    d.materials.push_back(glass);
    SceneBatch second = d.meshes[0].batches[0];
    second.material = 1;
    for (int i = 0; i < copies; ++i)
        d.meshes[0].batches.push_back(second);
    return d;
}

class MeshDrawing : public meshtest::Scenes {
protected:
    // Joint world matrices of the arm: joint 0 placed at (x, y), joint 1
    // moved by (dx, dy) from it.
    static std::vector<float> ArmPose(const ZkMesh* mesh, float x, float y, float dx = 0, float dy = 0)
    {
        std::vector<float> local = Placed(0, x, y), bent = Placed(0, dx, dy), root = Placed(0, 0, 0);
        local.insert(local.end(), bent.begin(), bent.end());
        std::vector<float> out(16 * mesh->jointCount);
        ZkMesh_ComputeJointMatrices(mesh, out.data(), local.data(), root.data());
        return out;
    }

    // REF tags of a list's run from `from` to its write pointer that send
    // `target`'s bytes.
    static int RefsTo(uint32_t list, uint32_t from, uint32_t target)
    {
        int n = 0;
        for (uint32_t at = from; at + 8 <= g_ZkDmaLists[list].writePointer; at += 4) {
            uint32_t w[2];
            std::memcpy(w, Ee_FromAddr<void>(at), 8);
            n += (w[0] >> 28 & 7) == 3 && w[1] == target;
        }
        return n;
    }

    ZkView view;
};

TEST_F(MeshDrawing, TheVu1ManagerReportsItsFreeInstructionMemory)
{
    EXPECT_EQ(startLine, "Free VU1 instruction RAM: 4456 bytes (27 percent)\n");
}

TEST_F(MeshDrawing, ALitTexturedSkinnedMeshOfASceneDrawsTheGoldenFrame)
{
    ZkScene* s = LoadScene(Arm("arm"));
    ASSERT_NE(s, nullptr);
    ZkMesh* mesh = &s->meshes[0];
    ASSERT_TRUE(s->materials[0].texture);
    PixelView(&view);
    const std::vector<float> left = ArmPose(mesh, 200, 150), right = ArmPose(mesh, 400, 260, 40, 30);
    Frame(&view, [&] {
        ZkMesh_Draw(mesh, left.data(), s->materials.Get(), nullptr, 0, kAll);
        ZkMesh_Draw(mesh, right.data(), s->materials.Get(), nullptr, 0, kAll);
    });
    GsPicture pic;
    Gs_ReadDisplay(&pic);
    ASSERT_EQ(pic.width, 640);
    // The left arm covers 140..260 x 130..170; the right one's right half
    // is moved 40 right and 30 down, its middle column half way, the quads
    // between stretched.
    const std::array<int, 3> c = Shown(pic, 5, 5);
    const uint32_t clear = uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16;
    EXPECT_FALSE(Near(Shown(pic, 150, 140), clear));
    EXPECT_TRUE(Near(Shown(pic, 120, 150), clear));
    EXPECT_FALSE(Near(Shown(pic, 255, 165), clear));
    EXPECT_TRUE(Near(Shown(pic, 265, 150), clear));
    EXPECT_TRUE(Near(Shown(pic, 200, 175), clear));
    EXPECT_FALSE(Near(Shown(pic, 345, 260), clear));
    EXPECT_FALSE(Near(Shown(pic, 495, 305), clear));
    EXPECT_TRUE(Near(Shown(pic, 495, 260), clear)) << "the right half moved down";
    EXPECT_TRUE(Near(Shown(pic, 505, 300), clear)) << "and only 40 right";
    EXPECT_GOLDEN_PICTURE(pic, "mesh_arm.png");
}

// The frame's closing vertex kicks come after the last drawing: they must
// not continue its strip.
TEST_F(MeshDrawing, TheFramesTailDrawsNothingAfterTheLastStrip)
{
    ZkScene* s = LoadScene(Arm("arm"));
    ASSERT_NE(s, nullptr);
    PixelView(&view);
    const std::vector<float> pose = ArmPose(&s->meshes[0], 430, 300);
    Frame(&view, [&] { ZkMesh_Draw(&s->meshes[0], pose.data(), s->materials.Get(), nullptr, 0, kAll); });
    GsPicture pic;
    Gs_ReadDisplay(&pic);
    const std::array<int, 3> c = Shown(pic, 5, 5);
    const uint32_t clear = uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16;
    EXPECT_FALSE(Near(Shown(pic, 480, 300), clear));
    EXPECT_TRUE(Near(Shown(pic, 300, 125), clear));
    EXPECT_TRUE(Near(Shown(pic, 400, 210), clear));
}

TEST_F(MeshDrawing, AMeshWhoseMaterialsAreAllHiddenWritesNothing)
{
    ZkScene* s = LoadScene(Arm("arm"));
    ASSERT_NE(s, nullptr);
    ZkMaterial_SetHidden(&s->materials[0], 1);
    PixelView(&view);
    const std::vector<float> pose = ArmPose(&s->meshes[0], 200, 150, 0);
    Frame(&view, [&] {
        const uint32_t at0 = g_ZkDmaLists[0].writePointer, at1 = g_ZkDmaLists[1].writePointer;
        ZkMesh_Draw(&s->meshes[0], pose.data(), s->materials.Get(), nullptr, 0, kAll);
        // Hidden by the draw flags: nothing either.
        ZkMaterial_SetHidden(&s->materials[0], 0);
        ZkMesh_Draw(&s->meshes[0], pose.data(), s->materials.Get(), nullptr, kZkDrawHidden, kAll);
        EXPECT_EQ(g_ZkDmaLists[0].writePointer, at0);
        EXPECT_EQ(g_ZkDmaLists[1].writePointer, at1);
    });
}

TEST_F(MeshDrawing, OpaqueAndTranslucentBatchesGetAHeaderInEachList)
{
    ZkScene* s = LoadScene(GlassArm(2));
    ASSERT_NE(s, nullptr);
    ZkMesh* mesh = &s->meshes[0];
    PixelView(&view);
    const std::vector<float> pose = ArmPose(mesh, 200, 150, 0);
    Frame(&view, [&] {
        const uint32_t from0 = g_ZkDmaLists[0].openTag, from1 = g_ZkDmaLists[1].openTag;
        ZkMesh_Draw(mesh, pose.data(), s->materials.Get(), nullptr, 0, kAll);
        const uint32_t header = ZkDma_TagAddress(mesh->header.Raw());
        EXPECT_EQ(RefsTo(0, from0, header), 1);
        EXPECT_EQ(RefsTo(1, from1, header), 1);
    });
}

TEST_F(MeshDrawing, DrawsOfOneMatrixArrayShareTheJointBlockWhenAsked)
{
    ZkScene* s = LoadScene(Arm("arm"));
    ASSERT_NE(s, nullptr);
    ZkMesh* mesh = &s->meshes[0];
    PixelView(&view);
    // The table keeps the matrix array's address: the array lives in EE
    // memory, as the game's do.
    alignas(16) static float pose[32];
    const std::vector<float> p = ArmPose(mesh, 200, 150, 0);
    std::memcpy(pose, p.data(), sizeof pose);
    // The joint block's REF: QWC 3 per joint, after the header's.
    auto jointRefs = [&](uint32_t from) {
        std::vector<uint32_t> targets;
        for (uint32_t at = from; at + 8 <= g_ZkDmaLists[0].writePointer; at += 4) {
            uint32_t w[2];
            std::memcpy(w, Ee_FromAddr<void>(at), 8);
            if (w[0] == (0x30000000u | 3 * mesh->jointCount))
                targets.push_back(w[1]);
        }
        return targets;
    };
    Frame(&view, [&] {
        const uint32_t from = g_ZkDmaLists[0].openTag;
        for (int i = 0; i < 2; ++i)
            ZkMesh_Draw(mesh, pose, s->materials.Get(), nullptr, kZkDrawShareJoints, kAll);
        for (int i = 0; i < 2; ++i)
            ZkMesh_Draw(mesh, pose, s->materials.Get(), nullptr, 0, kAll);
        const std::vector<uint32_t> t = jointRefs(from);
        ASSERT_EQ(t.size(), 4u);
        EXPECT_EQ(t[0], t[1]);
        EXPECT_NE(t[2], t[1]);
        EXPECT_NE(t[3], t[2]);
    });
}

TEST_F(MeshDrawing, ASphereReachingTheNearPlaneTurnsClippingOn)
{
    ZkScene* s = LoadScene(Arm("arm"));
    ASSERT_NE(s, nullptr);
    ZkMesh* mesh = &s->meshes[0];
    ZkView_InitPerspective(&view);
    const float pos[3] = {0, 0, 0}, fwd[3] = {0, 0, -1}, up[3] = {0, 1, 0}, right[3] = {1, 0, 0};
    ZkView_SetFromAxes(&view, pos, fwd, up, right);
    // The draw's parameters: the word VU1 reads at 85.
    auto clipWords = [&](uint32_t from) {
        std::vector<uint32_t> words;
        for (uint32_t at = from; at + 8 <= g_ZkDmaLists[0].writePointer; at += 4) {
            uint32_t w[2];
            std::memcpy(w, Ee_FromAddr<void>(at), 8);
            if (w[0] == 0x6C010055u)
                words.push_back(w[1]);
        }
        return words;
    };
    const std::vector<float> far = ArmPose(mesh, 0, 0, 0);
    Frame(&view, [&] {
        const uint32_t from = g_ZkDmaLists[0].openTag;
        std::vector<float> at = far;
        at[14] = -500;   // well in front
        ZkMesh_Draw(mesh, at.data(), s->materials.Get(), nullptr, 0, kAll);
        at[14] = -view.nearDist - 10;   // the sphere (radius 70) reaches the near plane
        ZkMesh_Draw(mesh, at.data(), s->materials.Get(), nullptr, 0, kAll);
        at[14] = -500;
        ZkMesh_Draw(mesh, at.data(), s->materials.Get(), nullptr, kZkDrawAlwaysClip, kAll);
        EXPECT_EQ(clipWords(from), (std::vector<uint32_t>{0, 0xE000, 0xE000}));
    });
}

TEST(MeshJoints, AJointReadsItsParentsFinishedMatrixWhereverItIs)
{
    // Joint 2's parent is joint 0, not the joint before it (the sine table
    // leaves a quarter turn a little off).
    alignas(16) static ZkJoint joints[3];
    std::memset(joints, 0, sizeof joints);
    joints[0].parent = -1;
    joints[1].parent = 0;
    joints[2].parent = 0;
    joints[1].pivot[0] = 10;
    joints[2].pivot[1] = 5;
    ZkMesh mesh{};
    mesh.jointCount = 3;
    mesh.joints = joints;
    std::vector<float> local = Placed(0x4000, 100, 0);   // a quarter turn, at x 100
    const std::vector<float> one = Placed(0, 1, 0), two = Placed(0, 0, 2);
    local.insert(local.end(), one.begin(), one.end());
    local.insert(local.end(), two.begin(), two.end());
    const std::vector<float> root = Placed(0, 0, 1000);
    std::vector<float> out(48);
    ZkMesh_ComputeJointMatrices(&mesh, out.data(), local.data(), root.data());
    EXPECT_NEAR(out[12], 100, 0.01f);
    EXPECT_NEAR(out[13], 1000, 0.01f);
    // Joint 1 at (11, 0) in joint 0's frame: a quarter turn makes it (0, 11).
    EXPECT_NEAR(out[16 + 12], 100, 0.01f);
    EXPECT_NEAR(out[16 + 13], 1011, 0.01f);
    // Joint 2 at (0, 7) in joint 0's frame: (-7, 0) after the turn.
    EXPECT_NEAR(out[32 + 12], 93, 0.01f);
    EXPECT_NEAR(out[32 + 13], 1000, 0.01f);
}

TEST_F(MeshDrawing, ShapeWeightsMorphThePositionsInPlaceAndBack)
{
    SceneDesc d = Arm("arm");
    d.meshes[0].shapes = {{"bulge", {{0, 0, 3, {4, -2, 0}}, {0, 0, 9, {-6, 0, 0}}}}};
    ZkScene* s = LoadScene(d);
    ASSERT_NE(s, nullptr);
    ZkMesh* mesh = &s->meshes[0];
    ASSERT_EQ(ZkMesh_FindShape(mesh, "bulge"), 0);
    EXPECT_EQ(ZkMesh_FindShape(mesh, "Bulge"), -1);
    ZkMeshBatch& b = mesh->batches[0];
    const std::vector<uint8_t> rest(b.data.Get(), b.data.Get() + b.dataSize);
    ZkMesh_ApplyShapeWeight(mesh, 0, 1.0f);
    const std::vector<uint8_t> morphed(b.data.Get(), b.data.Get() + b.dataSize);
    EXPECT_NE(morphed, rest);
    EXPECT_EQ(mesh->shapeWeights[0], 4096);
    ZkMesh_ApplyShapeWeight(mesh, 0, 1.0f);
    EXPECT_EQ(std::vector<uint8_t>(b.data.Get(), b.data.Get() + b.dataSize), morphed);
    ZkMesh_ApplyShapeWeight(mesh, 0, 0.0f);
    EXPECT_EQ(std::vector<uint8_t>(b.data.Get(), b.data.Get() + b.dataSize), rest);
    // The draw applies the weights it is given.
    PixelView(&view);
    const std::vector<float> pose = ArmPose(mesh, 200, 150, 0);
    const float weights[1] = {1.0f};
    Frame(&view, [&] { ZkMesh_Draw(mesh, pose.data(), s->materials.Get(), weights, 0, kAll); });
    EXPECT_EQ(std::vector<uint8_t>(b.data.Get(), b.data.Get() + b.dataSize), morphed);
}

TEST_F(MeshDrawing, JointsAreFoundByTheirExactName)
{
    ZkScene* s = LoadScene(Arm("arm"));
    ASSERT_NE(s, nullptr);
    ZkJoint* j = ZkMesh_FindJoint(&s->meshes[0], "arm_j1");
    ASSERT_EQ(j, &s->meshes[0].joints[1]);
    EXPECT_EQ(ZkMesh_FindJoint(&s->meshes[0], "ARM_J1"), nullptr);
    float p[3];
    ZkJoint_GetPosition(j, p);
    EXPECT_EQ(p[0], 0.0f);
}

} // namespace

namespace {

// A baked arm: drawn from its packet it gives the live draw's picture, frame
// after frame, with two caches taking turns.
TEST_F(MeshDrawing, ABakedMeshDrawsAsTheLiveOneFrameAfterFrame)
{
    ZkScene* s = LoadScene(GlassArm(1));
    ASSERT_NE(s, nullptr);
    ZkMesh* mesh = &s->meshes[0];
    PixelView(&view);
    const std::vector<float> pose = ArmPose(mesh, 300, 200, 30, 20);
    Frame(&view, [&] { ZkMesh_Draw(mesh, pose.data(), s->materials.Get(), nullptr, 0, kAll); });
    GsPicture live;
    Gs_ReadDisplay(&live);

    alignas(16) static uint8_t buffers[2][2][8192];
    ZkMeshCache caches[2];
    for (int c = 0; c < 2; ++c) {
        ZkMesh_PrepareCache(mesh, s->materials.Get(), &caches[c]);
        ASSERT_GT(caches[c].parts[0].size, 0u);
        ASSERT_GT(caches[c].parts[1].size, 0u) << "the translucent batch has a part of its own";
        for (int p = 0; p < 2; ++p) {
            ASSERT_LE(caches[c].parts[p].size, sizeof buffers[c][p]);
            caches[c].parts[p].buffer = buffers[c][p];
        }
        ZkView_Apply(&view);
        ZkMesh_BuildCachedPacket(mesh, s->materials.Get(), &caches[c]);
        for (int p = 0; p < 2; ++p)
            EXPECT_LE(caches[c].parts[p].writePointer, Ee_AddrOf(buffers[c][p]) + caches[c].parts[p].size);
    }
    for (int frame = 0; frame < 4; ++frame) {
        Frame(&view, [&] { ZkMesh_DrawCached(mesh, pose.data(), nullptr, 0, kAll, &caches[frame % 2]); });
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        EXPECT_EQ(goldentest::PixelHash(pic.rgb), goldentest::PixelHash(live.rgb)) << "frame " << frame;
    }
}

} // namespace
