// The player model set built from loaded scenes: each instance's private
// copies of the three details (head and hands with shape weights of its own,
// sharing one joint block), the reflection block with the scene itself
// first, the hand shapes found and set in the player pass, the uniforms of
// each side, and everything given back at unload.
#include <gtest/gtest.h>

#include <cstring>

#include "Game/anim/Model.h"
#include "Game/anim/GameModels.h"
#include "Game/anim/PlayerModels.h"
#include "Game/data/RosterData.h"
#include "gfx/mesh_machine.h"
#include "lib/scene_sample.h"

namespace {

PlayerRecord s_players[2][2];
TeamRecord s_teams[2];
alignas(16) ZkMatrix s_joints[kPlayerJointCount];

const char* const kPoses[] = {"hand_dunk", "hand_flat", "one_finger", "two_fingers",
                              "hand_defend", "fist", "relax"};

// A one-node scene of a small lit mesh; with hands, 14 hand shapes and a
// face shape on its vertices.
SceneDesc PartScene(const std::string& name, bool hands)
{
    SceneDesc s;
    s.name = name;
    SceneMesh mesh = SceneSample_Mesh(name + "_mesh", kZkMeshLit, 1);
    SceneBatch batch;
    batch.strips = {SceneSample_Quad(-20, 0, 20, 40)};
    mesh.batches = {batch};
    if (hands) {
        mesh.shapes.push_back({"smile", {{0, 0, 0, {1, 0, 0}}}});
        for (const char* pose : kPoses)
            for (const char* side : {"_right", "_left"})
                mesh.shapes.push_back({std::string(pose) + side, {{0, 0, 1, {0, 1, 0}}}});
    }
    s.meshes = {mesh};
    s.materials = {SceneSample_Material(name + "_skin")};
    SceneNode node;
    node.name = name;
    node.meshName = mesh.name;
    if (hands)
        node.shapeWeights.assign(mesh.shapes.size(), 0.0f);
    s.nodes = {node};
    return s;
}

class PlayerModelScenes : public meshtest::Scenes {
protected:
    void SetUp() override
    {
        meshtest::Scenes::SetUp();
        if (HasFatalFailure())
            return;
        std::memset(static_cast<void*>(s_players), 0, sizeof s_players);
        std::memset(static_cast<void*>(s_teams), 0, sizeof s_teams);
        for (int side = 0; side < 2; ++side) {
            s_teams[side].rosterCount = 2;
            for (int i = 0; i < 2; ++i) {
                s_players[side][i].id = uint16_t(side * 10 + i);
                s_players[side][i].side = uint32_t(side);
                s_teams[side].roster[i] = &s_players[side][i];
            }
        }
        PackageWriter lods;
        for (int level = 0; level < 3; ++level) {
            std::string error;
            const std::string digit(1, char('0' + level));
            ASSERT_TRUE(SceneWriter_AddScene(&lods, ZkRes_FourCC("SCNE"), PartScene("headhands" + digit, true), &error))
                << error;
            ASSERT_TRUE(SceneWriter_AddScene(&lods, ZkRes_FourCC("SCNE"), PartScene("body" + digit, false), &error));
        }
        std::string error;
        ASSERT_TRUE(SceneWriter_AddScene(&lods, ZkRes_FourCC("SCNE"), PartScene("refplay", false), &error));
        ASSERT_EQ(Load("LODs", lods.bytes), "");
        PackageWriter uni;
        for (int level = 0; level < 3; ++level)
            ASSERT_TRUE(SceneWriter_AddScene(&uni, ZkRes_FourCC("SCNE"),
                                             PartScene("uni" + std::string(1, char('0' + level)), false), &error));
        disc.Put("uni0.iff", uni.bytes);
        heapBefore = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
        Model_SetupTeamPlayers(&s_teams[0], &s_teams[1]);
        ZkRes_WaitForLoads();
        Model_LoadPlayerModels();
    }
    void TearDown() override
    {
        Model_FreePlayerModels();
        Model_UnloadTeamPlayers();
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapBefore);
        meshtest::Scenes::TearDown();
    }

    uint32_t heapBefore = 0;
};

TEST_F(PlayerModelScenes, EveryInstanceHasPrivateDetailsAndReflectionsOfItsOwn)
{
    PlayerModelSet& set = g_PlayerModels;
    ASSERT_EQ(set.instanceCount, 4);
    for (int level = 0; level < 3; ++level) {
        ASSERT_TRUE(set.headHands[level]) << level;
        ASSERT_TRUE(set.body[level]) << level;
        ASSERT_TRUE(set.homeUniform[level]) << level;
        ASSERT_TRUE(set.awayUniform[level]) << level;
    }
    EXPECT_NE(set.homeUniform[0].Get(), set.awayUniform[0].Get());
    EXPECT_EQ(set.reflectionInstances[0].Get(), set.reflection.Get());
    for (int i = 0; i < kModelMaxInstances; ++i) {
        const ModelInstance& m = set.instances[i];
        ASSERT_TRUE(m.reflection) << i;
        if (i > 0) {
            EXPECT_NE(m.reflection.Get(), set.reflection.Get());
            EXPECT_EQ(m.reflection->instance, 1u);
        }
        for (int level = 0; level < 3; ++level) {
            const ModelLodParts& lod = m.lods[level];
            ASSERT_TRUE(lod.headHands && lod.body && lod.uniform) << i << " " << level;
            const ZkSceneNode& head = lod.headHands->nodes[0];
            EXPECT_TRUE(head.orMask & kModelSharedJoints);
            EXPECT_TRUE(lod.body->nodes[0].orMask & kModelSharedJoints);
            // Weights of its own, right after the instance.
            EXPECT_NE(head.shapeWeights.Get(), set.headHands[level]->nodes[0].shapeWeights.Get());
            if (i > 0) {
                EXPECT_NE(head.shapeWeights.Get(), set.instances[i - 1].lods[level].headHands->nodes[0].shapeWeights.Get());
            }
            // The home side's uniform copies come from "HomeUni", the away side's from "AwayUni".
            const ZkScene* from = i < kModelMaxPerSide ? set.homeUniform[level].Get() : set.awayUniform[level].Get();
            EXPECT_EQ(lod.uniform->nodes[0].mesh.Get(), from->nodes[0].mesh.Get());
        }
    }
    EXPECT_EQ(set.headHands[0]->meshes[0].sphere[3], kModelCullRadius);
    for (int k = 1; k < kModelHandPoses; ++k) {
        EXPECT_EQ(set.rightHandShape[k], 2 * k - 1) << k;
        EXPECT_EQ(set.leftHandShape[k], 2 * k) << k;
    }
}

TEST_F(PlayerModelScenes, ThePassSetsEachHandsPoseAndLeavesTheOtherShapes)
{
    for (int j = 0; j < kPlayerJointCount; ++j)
        for (int k = 0; k < 16; ++k)
            s_joints[j].m[k] = k % 5 == 0 ? 1.0f : 0.0f;
    ZkView view;
    ZkView_InitPerspective(&view);
    const float eye[3] = {0.0f, 100.0f, 800.0f}, target[3] = {0.0f, 20.0f, 0.0f};
    ZkView_LookAt(&view, eye, target);
    ZkView_Apply(&view);

    ModelInstance* m = Model_GetInstance(&s_players[0][0]);
    ASSERT_TRUE(m);
    // His looks are set up already (their first render sets every weight
    // from his head's morphs): the face shape is his own.
    m->slot = 0;
    float* weights = m->lods[0].headHands->nodes[0].shapeWeights.Get();
    weights[0] = 0.5f;   // the face shape
    weights[2 * 3] = 1.0f;   // a left pose from before
    Model_SubmitPlayer(&s_players[0][0], s_joints, 0, 0, 0, 0, /*left*/ 0, /*right*/ 6, 0, 1, 0.0f);
    Model_RenderPlayers();
    EXPECT_EQ(weights[0], 0.5f);
    for (int k = 1; k < kModelHandPoses; ++k) {
        EXPECT_EQ(weights[2 * k - 1], k == 6 ? 1.0f : 0.0f) << "right " << k;
        EXPECT_EQ(weights[2 * k], k == 7 ? 1.0f : 0.0f) << "left " << k;   // 0 is "relax"
    }
    EXPECT_EQ(m->submitted, 0);
    EXPECT_EQ(m->detail, 1);
}

} // namespace

namespace {

// A head drawn straight from the clip scene's own weights (the preview's):
// the clip sets what it animates and leaves the other shapes as they were.
TEST_F(PlayerModelScenes, AFaceClipOnTheClipScenesOwnWeightsKeepsTheShapesItDoesNotSet)
{
    ZkSceneNode& node = g_PlayerModels.headHands[0]->nodes[0];
    float* weights = node.shapeWeights.Get();
    ASSERT_TRUE(weights);
    const uint32_t count = node.mesh->shapeCount;
    for (uint32_t i = 0; i < count; ++i)
        weights[i] = 0.25f * float(i % 4);
    Model_ApplyFaceClip(3, weights, 0.1f);
    for (uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(weights[i], 0.25f * float(i % 4)) << "shape " << i;
}

} // namespace
