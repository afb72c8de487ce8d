// The frustum and the octree: which of an arena's boxes a view keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Game/arena/ArenaDraw.h"
#include "Game/arena/Frustum.h"
#include "Game/arena/Octree.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "lib/package_writer.h"
#include "lib/stadium_writer.h"
#include "support/package_fixture.h"

namespace {

// A frustum of axis planes: -100 <= x <= 100, -100 <= y <= 100, z >= 10.
StadiumFrustum BoxFrustum()
{
    StadiumFrustum f{};
    const float planes[5][4] = {
        {100, -1, 0, 0}, {100, 1, 0, 0}, {100, 0, 1, 0}, {100, 0, -1, 0}, {-10, 0, 0, 1},
    };
    std::memcpy(f.planes, planes, sizeof planes);
    return f;
}

struct Box {
    float corners[8][3];
};

Box MakeBox(float x0, float y0, float z0, float x1, float y1, float z1)
{
    Box b;
    const float origin[3] = {x0, y0, z0}, size[3] = {x1 - x0, y1 - y0, z1 - z0};
    Frustum_BoxCorners(origin, size, b.corners);
    return b;
}

TEST(Frustum, TheBoxTestSaysWhichPlanesHoldTheBox)
{
    const StadiumFrustum f = BoxFrustum();
    struct Case {
        const char* what;
        Box box;
        int mask;
        int expected;
    } cases[] = {
        {"inside all five", MakeBox(-10, -10, 20, 10, 10, 40), 0, 31},
        {"straddling plane 0 only", MakeBox(90, -10, 20, 110, 10, 40), 0, 30},
        {"wholly outside plane 0", MakeBox(110, -10, 20, 130, 10, 40), 0, -1},
        {"behind the near plane, between the sides", MakeBox(-10, -10, -40, 10, 10, 5), 0, -1},
        {"straddling the near plane", MakeBox(-10, -10, 0, 10, 10, 40), 0, 15},
        // Planes already in the mask are not tested again.
        {"outside plane 0 that the mask holds", MakeBox(110, -10, 20, 130, 10, 40), 1, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frustum_TestBox(&f, c.box.corners, c.mask), c.expected) << c.what;
}

TEST(Frustum, ASphereCountsWhileItReachesEveryPlane)
{
    const StadiumFrustum f = BoxFrustum();
    const float justOut[3] = {105, 0, 50};
    EXPECT_EQ(Frustum_TestSphere(&f, justOut, 10), 1);   // centre out by less than the radius
    EXPECT_EQ(Frustum_TestSphere(&f, justOut, 4), 0);
    const float behind[3] = {0, 0, -5};
    EXPECT_EQ(Frustum_TestSphere(&f, behind, 15), 1);     // touches the near plane
    EXPECT_EQ(Frustum_TestSphere(&f, behind, 14), 0);
}

// A perspective view from the broadcast side looking at centre court.
ZkView CourtView()
{
    ZkView v;
    ZkView_InitPerspective(&v);
    const float eye[3] = {-1800, 900, -300}, target[3] = {0, 0, 200};
    ZkView_LookAt(&v, eye, target);
    return v;
}

// In view: in front of the camera and on the screen.
bool OnScreen(const ZkView& v, const float p[3])
{
    float s[3];
    ZkView_WorldToScreen(&v, p, s);
    return s[2] > v.nearDist && s[0] >= 0 && s[0] <= v.vpWidth && s[1] >= 0 && s[1] <= v.vpHeight;
}

TEST(Frustum, TheViewsPlanesAgreeWithItsProjection)
{
    const ZkView v = CourtView();
    StadiumFrustum f;
    Frustum_Build(&f, &v);
    for (const auto& plane : f.planes)
        EXPECT_NEAR(plane[1] * plane[1] + plane[2] * plane[2] + plane[3] * plane[3], 1.0f, 1e-4f);
    // Points on a grid through and round the arena, away from the edges of
    // the view where rounding may go either way.
    int inside = 0, outside = 0;
    for (float x = -3000; x <= 3000; x += 370)
        for (float y = -500; y <= 2500; y += 410)
            for (float z = -3000; z <= 3000; z += 330) {
                const float p[3] = {x, y, z};
                const bool near = Frustum_TestSphere(&f, p, 5.0f) != Frustum_TestSphere(&f, p, -5.0f);
                if (near)
                    continue;
                const bool in = Frustum_TestSphere(&f, p, 0.0f) == 1;
                EXPECT_EQ(in, OnScreen(v, p)) << x << " " << y << " " << z;
                ++(in ? inside : outside);
            }
    EXPECT_GT(inside, 50);
    EXPECT_GT(outside, 50);
}

// ---- The octree ----

// A scene of bare nodes (no meshes) in EE memory: the tree hands them to
// its visitor.
struct BareScene {
    ZkSceneNode* nodes;
    ZkScene scene{};
    explicit BareScene(int count)
        : nodes(static_cast<ZkSceneNode*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(count) * sizeof(ZkSceneNode))))
    {
        std::memset(static_cast<void*>(nodes), 0, size_t(count) * sizeof(ZkSceneNode));
        scene.nodeCount = uint32_t(count);
        scene.nodes = nodes;
    }
    ~BareScene() { ZkHeap_Free(nodes); }
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;
    int IndexOf(const ZkSceneNode* n) const { return int(n - nodes); }
};

void Collect(ZkSceneNode* node, void* user) { static_cast<std::vector<ZkSceneNode*>*>(user)->push_back(node); }

std::vector<int> Walk(const StadiumOctree& tree, const StadiumFrustum& f, const BareScene& s)
{
    std::vector<ZkSceneNode*> seen;
    Octree_Walk(&tree, &f, Collect, &seen);
    std::vector<int> out;
    for (ZkSceneNode* n : seen)
        out.push_back(s.IndexOf(n));
    return out;
}

class OctreeTest : public PackageFixture {
protected:
    void Register() override { Octree_RegisterChunks(); }
    void Unregister() override { Octree_UnregisterChunks(); }

    // The bytes in heap memory, as a loaded item's would be.
    void* Place(const std::vector<uint8_t>& bytes)
    {
        void* p = ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(bytes.size() ? bytes.size() : 16));
        if (!bytes.empty())
            std::memcpy(p, bytes.data(), bytes.size());
        placed.push_back(p);
        return p;
    }
    void TearDown() override
    {
        Octree_Free(&tree);
        for (void* p : placed)
            ZkHeap_Free(p);
        PackageFixture::TearDown();
    }
    StadiumOctree tree{};
    std::vector<void*> placed;
};

// A root round a side x side grid (side 2 to 4) of leaf boxes 400 cm wide
// on the floor, a quadrant of it under each of the root's four children;
// leaf i draws scene node i.
std::vector<OctreeBoxDesc> GridTree(int side)
{
    std::vector<OctreeBoxDesc> nodes(1);
    nodes[0].origin[0] = nodes[0].origin[2] = -200.0f * side;
    nodes[0].size[0] = nodes[0].size[2] = 400.0f * side;
    nodes[0].size[1] = 300;
    // Quadrants under the root, leaves under the quadrants.
    for (int q = 0; q < 4; ++q) {
        OctreeBoxDesc quad;
        quad.origin[0] = -200.0f * side + (q % 2) * 200.0f * side;
        quad.origin[2] = -200.0f * side + (q / 2) * 200.0f * side;
        quad.size[0] = quad.size[2] = 200.0f * side;
        quad.size[1] = 300;
        nodes[0].children.push_back(int(nodes.size()));
        nodes.push_back(quad);
    }
    int leaf = 0;
    for (int q = 0; q < 4; ++q) {
        const int half = side / 2;
        for (int i = 0; i < half; ++i)
            for (int k = 0; k < half; ++k) {
                OctreeBoxDesc box;
                box.origin[0] = nodes[1 + q].origin[0] + 400.0f * i;
                box.origin[2] = nodes[1 + q].origin[2] + 400.0f * k;
                box.size[0] = box.size[2] = 400.0f;
                box.size[1] = 300;
                box.sceneNode = leaf++;
                nodes[1 + q].children.push_back(int(nodes.size()));
                nodes.push_back(box);
            }
    }
    return nodes;
}

TEST_F(OctreeTest, WhatTheTreeLeavesOutOfAViewIsNotInIt)
{
    const std::vector<OctreeBoxDesc> desc = GridTree(4);
    const int leaves = 16;
    BareScene scene(leaves);
    const std::vector<uint8_t> bytes = StadiumWriter_BuildOctree(desc);
    ASSERT_EQ(Octree_Setup(&tree, &scene.scene, Place(bytes), uint32_t(bytes.size())), 1);
    Octree_Bind(&tree, &scene.scene);

    ZkView v;
    ZkView_InitPerspective(&v);
    // From over one corner of the grid, looking across it to the left.
    const float eye[3] = {0, 400, -1200}, target[3] = {-800, 0, -400};
    ZkView_LookAt(&v, eye, target);
    StadiumFrustum f;
    Frustum_Build(&f, &v);

    const std::vector<int> kept = Walk(tree, f, scene);
    std::vector<bool> drawn(leaves, false);
    for (int i : kept) {
        ASSERT_TRUE(i >= 0 && i < leaves);
        EXPECT_FALSE(drawn[i]) << "leaf " << i << " drawn twice";
        drawn[i] = true;
    }
    int leftOut = 0;
    for (const OctreeBoxDesc& box : desc) {
        if (box.sceneNode < 0 || drawn[box.sceneNode])
            continue;
        ++leftOut;
        // Nothing of the box is on the screen: points through it all miss.
        for (int a = 0; a <= 4; ++a)
            for (int b = 0; b <= 4; ++b)
                for (int c = 0; c <= 4; ++c) {
                    const float p[3] = {box.origin[0] + box.size[0] * a / 4, box.origin[1] + box.size[1] * b / 4,
                                        box.origin[2] + box.size[2] * c / 4};
                    EXPECT_FALSE(OnScreen(v, p)) << "leaf " << box.sceneNode << " left out but in view";
                }
    }
    EXPECT_GT(leftOut, 3);
    EXPECT_GT(int(kept.size()), 3);
}

TEST_F(OctreeTest, ABoxInsideAPlaneIsNotTestedAgainstItBelow)
{
    // Root (no node of its own) -> 1 straddles plane 0 -> 2 lies outside
    // plane 2, which node 1 is inside: it is drawn, as the mask says.
    // Root -> 3 wholly inside -> 4 far outside every plane: drawn too.
    // Root -> 5 outside: its child 6 is not reached.
    std::vector<OctreeBoxDesc> d(7);
    auto box = [](OctreeBoxDesc& b, float x0, float y0, float z0, float x1, float y1, float z1, int node) {
        b.origin[0] = x0, b.origin[1] = y0, b.origin[2] = z0;
        b.size[0] = x1 - x0, b.size[1] = y1 - y0, b.size[2] = z1 - z0;
        b.sceneNode = node;
    };
    box(d[0], -1000, -1000, -1000, 1000, 1000, 1000, -1);
    box(d[1], 90, -10, 20, 110, 10, 40, 1);
    box(d[2], 0, -300, 20, 10, -200, 40, 2);
    box(d[3], -10, -10, 20, 10, 10, 40, 3);
    box(d[4], 5000, 5000, -5000, 5100, 5100, -4900, 4);
    box(d[5], 200, -10, 20, 300, 10, 40, 5);
    box(d[6], -10, -10, 20, 10, 10, 40, 6);
    d[0].children = {1, 3, 5};
    d[1].children = {2};
    d[3].children = {4};
    d[5].children = {6};
    BareScene scene(7);
    const std::vector<uint8_t> bytes = StadiumWriter_BuildOctree(d);
    ASSERT_EQ(Octree_Setup(&tree, &scene.scene, Place(bytes), uint32_t(bytes.size())), 1);
    Octree_Bind(&tree, &scene.scene);
    const StadiumFrustum f = BoxFrustum();
    EXPECT_EQ(Walk(tree, f, scene), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(tree.runtime[2].depth, 2);
    EXPECT_EQ(tree.runtime[0].sceneNode.Get(), nullptr);
}

TEST_F(OctreeTest, ADamagedTreeIsRefusedAndOwnsNothing)
{
    // Ten nodes: the root with children 1 and 2, node 2 with child 3.
    std::vector<OctreeBoxDesc> d(10);
    d[0].children = {1, 2};
    d[2].children = {3};
    const std::vector<uint8_t> good = StadiumWriter_BuildOctree(d);
    auto child = [](std::vector<uint8_t>& b, int node, int k, uint32_t offset) {
        std::memcpy(b.data() + node * 64 + 28 + 4 * k, &offset, 4);
    };
    struct Case {
        const char* what;
        int node, k;
        uint32_t offset;
        int expected;
    } cases[] = {
        {"a whole tree", 0, 0, 64, 1},
        {"an offset between two nodes", 0, 1, 2 * 64 + 4, 0},
        {"a child that is its own parent", 2, 0, 2 * 64, 0},
        {"a child that points back at the root's child", 2, 1, 1 * 64, 0},
        {"a child of two parents", 1, 0, 3 * 64, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        child(bytes, c.node, c.k, c.offset);
        BareScene scene(4);
        StadiumOctree t{};
        void* at = Place(bytes);
        const uint32_t before = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
        EXPECT_EQ(Octree_Setup(&t, &scene.scene, at, uint32_t(bytes.size())), c.expected) << c.what;
        EXPECT_EQ(t.loaded, uint32_t(c.expected)) << c.what;
        if (!c.expected) {
            EXPECT_EQ(t.runtime.Get(), nullptr) << c.what;
            EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), before) << c.what;
        }
        Octree_Free(&t);
    }

    // An empty tree, and a chain deeper than any arena's.
    BareScene scene(1);
    EXPECT_EQ(Octree_Setup(&tree, &scene.scene, Place({}), 0), 0);
    EXPECT_EQ(tree.loaded, 0u);
    std::vector<OctreeBoxDesc> chain(kOctreeMaxDepth + 1);
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i].children = {int(i + 1)};
    const std::vector<uint8_t> deep = StadiumWriter_BuildOctree(chain);
    EXPECT_EQ(Octree_Setup(&tree, &scene.scene, Place(deep), uint32_t(deep.size())), 0);
    chain.pop_back();
    chain.back().children.clear();
    const std::vector<uint8_t> deepest = StadiumWriter_BuildOctree(chain);
    EXPECT_EQ(Octree_Setup(&tree, &scene.scene, Place(deepest), uint32_t(deepest.size())), 1);
}

TEST_F(OctreeTest, AChildPastTheLastNodeIsCut)
{
    // 640 bytes: ten nodes; an offset of 640 names an eleventh.
    std::vector<OctreeBoxDesc> d(10);
    d[0].children = {1};
    d[0].sceneNode = 0;
    d[1].sceneNode = 1;
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k) {
            d[i].origin[k] = k == 2 ? 20.0f : -10.0f;
            d[i].size[k] = 20.0f;
        }
    std::vector<uint8_t> bytes = StadiumWriter_BuildOctree(d);
    const uint32_t past = 640;
    std::memcpy(bytes.data() + 28 + 4, &past, 4);
    BareScene scene(2);
    ASSERT_EQ(Octree_Setup(&tree, &scene.scene, Place(bytes), uint32_t(bytes.size())), 1);
    EXPECT_EQ(tree.nodeCount, 10);
    const auto* root = tree.root.Get();
    EXPECT_EQ(root->children[0], 64u);
    EXPECT_EQ(root->children[1], 0u);
    Octree_Bind(&tree, &scene.scene);
    EXPECT_EQ(Walk(tree, BoxFrustum(), scene), (std::vector<int>{0, 1}));
}

TEST_F(OctreeTest, ALoadedItemGivesItsNodesAndNoMore)
{
    // Two nodes after the item record: the tree counts the nodes, not the
    // record and name in front of them.
    std::vector<OctreeBoxDesc> d(2);
    d[0].children = {1};
    d[1].sceneNode = 0;
    PackageWriter w;
    StadiumWriter_AddOctree(&w, "stadium", StadiumWriter_BuildOctree(d));
    EXPECT_EQ(Load("STADIUM", w.bytes), "");
    BareScene scene(1);
    ASSERT_EQ(Octree_Load(&tree, &scene.scene, "stadium"), 1);
    EXPECT_EQ(tree.nodeCount, 2);
    EXPECT_EQ(Octree_Load(&tree, &scene.scene, "crowd"), 0);
    EXPECT_EQ(tree.loaded, 0u);
}

} // namespace
