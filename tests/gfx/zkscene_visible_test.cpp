#include <gtest/gtest.h>

#include <cstring>

#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"

namespace {

// An orthographic view at the origin looking along +z, window 640 x 480,
// depth 1..1000.
ZkView MakeView()
{
    ZkView v;
    ZkView_InitOrthographic(&v);
    ZkView_SetProjection(&v, 240.0f, -320.0f, 640.0f, 480.0f, 1.0f, 1000.0f);
    const float eye[3] = {0, 0, 0}, forward[3] = {0, 0, 1}, up[3] = {0, 1, 0}, right[3] = {-1, 0, 0};
    ZkView_SetFromAxes(&v, eye, forward, up, right);
    return v;
}

const float kIdentityAt[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 500, 1};

ZkMesh Mesh(float radius)
{
    ZkMesh mesh{};
    mesh.flagsB = 0xFFFFFFFFu;
    mesh.jointCount = 1;
    mesh.sphere[3] = radius;
    return mesh;
}

ZkSceneNode Node(ZkMesh* mesh, const float* joints)
{
    ZkSceneNode node{};
    node.andMask = 0xFFFFFFFFu;
    node.mesh = mesh;
    node.jointMatrices = const_cast<float*>(joints);
    return node;
}

TEST(SceneVisibility, FlagsAndTheSphereDecide)
{
    ZkView view = MakeView();
    ZkMesh mesh = Mesh(10);
    ZkSceneNode node = Node(&mesh, kIdentityAt);
    EXPECT_EQ(ZkScene_IsNodeVisible(&node, &view), 1); // centre moved to z = 500

    mesh.sphere[0] = 5000; // far to the side
    EXPECT_EQ(ZkScene_IsNodeVisible(&node, &view), 0);
    node.orMask = 0x40; // always drawn
    EXPECT_EQ(ZkScene_IsNodeVisible(&node, &view), 1);
    view.andMask = ~0x40u; // unless a mask drops the flag
    EXPECT_EQ(ZkScene_IsNodeVisible(&node, &view), 0);
}

TEST(SceneVisibility, AMeshWithoutJointsHangsAtTheNodeMatrix)
{
    ZkView view = MakeView();
    ZkMesh mesh = Mesh(10);
    mesh.jointCount = 0;
    const float far[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5000, 0, 500, 1};
    ZkSceneNode node = Node(&mesh, far);   // not read: there are no joints
    std::memcpy(node.matrix, kIdentityAt, sizeof node.matrix);
    EXPECT_EQ(ZkScene_IsNodeVisible(&node, &view), 1);
}

TEST(SceneVisibility, Flag80PushesTheNearDistanceOut)
{
    ZkView view = MakeView();
    const float nearNode[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};
    ZkMesh mesh = Mesh(10);
    ZkSceneNode node = Node(&mesh, nearNode);
    EXPECT_EQ(ZkScene_IsNodeVisible(&node, &view), 1); // reaches from -5 to 15
    mesh.flagsA = 0x80; // near distance 1 + 20: the sphere ends at 15
    EXPECT_EQ(ZkScene_IsNodeVisible(&node, &view), 0);
}

} // namespace
