// The basket net cloth: particles on the net mesh's joints, springs round
// each ring and down each column, fixed particles following the rim's
// matrix and free ones falling and swinging behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Game/anim/BasketNet.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A net mesh: a root joint and the thirty net joints on a cone, ring 1 on
// top; its joint matrices and a node. Optionally without some joints.
struct NetFixture {
    char names[40][16]{};
    ZkJoint joints[40]{};
    ZkMesh mesh{};
    float matrices[40 * 16]{};
    ZkSceneNode node{};

    explicit NetFixture(int jointCount = 31, const char* missing = nullptr)
    {
        for (int j = 0; j < jointCount && j < 40; ++j) {
            if (j == 0)
                std::snprintf(names[j], sizeof names[j], "root");
            else if (j <= 30)
                std::snprintf(names[j], sizeof names[j], "joint%d%d", (j - 1) / 6 + 1, (j - 1) % 6 + 1);
            else
                std::snprintf(names[j], sizeof names[j], "extra%d", j);
            if (missing && std::strcmp(names[j], missing) == 0)
                std::snprintf(names[j], sizeof names[j], "other");
            ZkJoint& k = joints[j];
            k.name = names[j];
            k.parent = j == 0 ? -1 : 0;
            if (j >= 1 && j <= 30) {
                const int r = (j - 1) / 6, c = (j - 1) % 6;
                const float radius = 22.86f * (1.0f - 0.14f * float(r));
                const float a = 6.2831853f * float(c) / 6.0f;
                k.pivot[0] = radius * std::cos(a);
                k.pivot[1] = -10.0f * float(r);
                k.pivot[2] = radius * std::sin(a);
            }
        }
        mesh.jointCount = uint32_t(jointCount);
        mesh.joints = joints;
        node.mesh = &mesh;
        node.jointMatrices = matrices;
    }
};

// Pins ring 1 (the highest particles), rests where built.
void PinTop(BasketNet* net, void*, NetLink*)
{
    net->fixedCount = 0;
    for (int p = 0; p < net->particleCount; ++p) {
        NetParticle& q = net->particles[p];
        q.fixed = q.joint && q.position[1] == 0.0f;
        net->fixedCount += q.fixed;
        for (int i = 0; i < 3; ++i)
            q.restPosition[i] = q.position[i];
    }
    net->freeCount = net->particleCount - net->fixedCount;
}

struct CountedSteps {
    int steps = 0;
};
void CountStep(BasketNet*, void* user) { ++static_cast<CountedSteps*>(user)->steps; }

class BasketNetCloth : public ::testing::Test {
protected:
    void SetUp() override
    {
        alignas(128) static uint8_t heap[1u << 20];
        ZkHeap_Create(ZkLib_GetMainHeap(), heap, sizeof heap);
        heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    }
    void TearDown() override
    {
        Net_Free(&net);
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
    }
    void Build(NetFixture& f)
    {
        net = BasketNet{};
        net.buildCallback = PinTop;
        net.stepCallback = CountStep;
        Net_Reset(&net, &f.node, &steps);
    }
    BasketNet net{};
    CountedSteps steps;
    uint32_t heapFree = 0;
};

TEST_F(BasketNetCloth, BuildsClosedRingsAndColumnsOfSprings)
{
    NetFixture f;
    Build(f);
    EXPECT_EQ(net.particleCount, 30);
    EXPECT_EQ(net.linkCount, 54);
    EXPECT_EQ(net.fixedCount, 6);
    EXPECT_EQ(net.freeCount, 24);
    const NetLink* l = net.links.Get();
    // Ring links first, column 6 back to column 1, then the columns.
    EXPECT_EQ(l[0].a, 0);
    EXPECT_EQ(l[0].b, 1);
    EXPECT_EQ(l[5].a, 5);
    EXPECT_EQ(l[5].b, 0);
    EXPECT_EQ(l[29].a, 29);
    EXPECT_EQ(l[29].b, 24);
    EXPECT_EQ(l[30].a, 0);
    EXPECT_EQ(l[30].b, 6);
    EXPECT_EQ(l[53].a, 23);
    EXPECT_EQ(l[53].b, 29);
    // Rest lengths are the built distances: a ring of six has sides = radius.
    EXPECT_NEAR(l[0].restLength, 22.86f, 1e-3f);
    EXPECT_NEAR(l[30].restLength, std::sqrt(100.0f + (22.86f * 0.14f) * (22.86f * 0.14f)), 1e-3f);
    // Each particle found its own joint, by index too.
    for (int p = 0; p < 30; ++p)
        EXPECT_EQ(net.particles[p].jointIndex, p + 1);
}

TEST_F(BasketNetCloth, AStillNetUnderAStillRimStaysSettled)
{
    NetFixture f;
    Build(f);
    EXPECT_EQ(Net_IsSettled(&net), 1);
    for (int i = 0; i < 400; ++i)
        Net_Step(&net, kIdentity, &steps);
    EXPECT_EQ(steps.steps, 400);
    EXPECT_EQ(Net_IsSettled(&net), 1);
    // It sags a little under its weight, the bottom most.
    EXPECT_LT(net.particles[27].position[1], net.particles[27].restPosition[1]);
    EXPECT_LT(net.particles[27].position[1] - net.particles[27].restPosition[1],
              net.particles[9].position[1] - net.particles[9].restPosition[1]);
}

TEST_F(BasketNetCloth, MovingTheRimMovesTheFixedParticlesAtOnceAndTheFreeOnesFollow)
{
    NetFixture f;
    Build(f);
    float rim[16];
    std::copy(kIdentity, kIdentity + 16, rim);
    rim[12] = 20.0f;
    Net_Step(&net, rim, &steps);
    EXPECT_NEAR(net.particles[0].position[0], net.particles[0].restPosition[0] + 20.0f, 1e-4f);
    const float bottomStart = net.particles[27].restPosition[0];
    EXPECT_LT(net.particles[27].position[0] - bottomStart, 1.0f);
    EXPECT_EQ(Net_IsSettled(&net), 0);
    for (int i = 0; i < 60; ++i)
        Net_Step(&net, rim, &steps);
    EXPECT_GT(net.particles[27].position[0] - bottomStart, 10.0f);
    // The free particle's joint matrix carries it: translation = position - pivot.
    const float* m = f.matrices + 16 * net.particles[27].jointIndex;
    EXPECT_NEAR(m[12], net.particles[27].position[0] - f.joints[28].pivot[0], 1e-4f);
    EXPECT_EQ(m[0], 1.0f);
}

TEST_F(BasketNetCloth, SettlingIgnoresTheFixedParticles)
{
    NetFixture f;
    Build(f);
    net.particles[0].position[1] = 100.0f;
    EXPECT_EQ(Net_IsSettled(&net), 1);
    net.particles[10].position[1] -= 1.3f;
    EXPECT_EQ(Net_IsSettled(&net), 0);
    Net_ResetMotion(&net);
    EXPECT_EQ(Net_IsSettled(&net), 1);
    EXPECT_EQ(net.particles[10].velocity[1], 0.0f);
    EXPECT_NEAR(net.particles[10].force[1], -0.98f, 1e-6f);
}

TEST_F(BasketNetCloth, MeshesWithoutTheNetJointsBuildNoMovingNet)
{
    // Too few joints: no particles at all.
    NetFixture small(12);
    Build(small);
    EXPECT_EQ(net.particleCount, 0);
    Net_Free(&net);
    Net_Step(&net, kIdentity, &steps);
    EXPECT_EQ(Net_IsSettled(&net), 1);

    // One joint missing: its particle and its springs take no part, nothing
    // turns NaN, and joints past the thirty stay put.
    NetFixture holed(35, "joint34");
    Build(holed);
    EXPECT_EQ(net.particleCount, 34);
    const int hole = 6 * 2 + 3;
    EXPECT_EQ(net.particles[hole].jointIndex, -1);
    for (int i = 0; i < 200; ++i)
        Net_Step(&net, kIdentity, &steps);
    for (int p = 0; p < net.particleCount; ++p)
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(std::isfinite(net.particles[p].position[k])) << p;
    for (int p : {hole, 30, 33})
        EXPECT_EQ(net.particles[p].position[1], 0.0f) << p;

    // No node or no net: nothing.
    Net_Build(nullptr, &holed.node, nullptr);
    BasketNet none{};
    Net_Build(&none, nullptr, nullptr);
    EXPECT_EQ(none.particleCount, 0);
}

TEST_F(BasketNetCloth, TwoParticlesOnOnePointPullNowhere)
{
    NetFixture f;
    f.joints[2].pivot[0] = f.joints[1].pivot[0];
    f.joints[2].pivot[1] = f.joints[1].pivot[1];
    f.joints[2].pivot[2] = f.joints[1].pivot[2];
    Build(f);
    for (int i = 0; i < 50; ++i)
        Net_Step(&net, kIdentity, &steps);
    for (int p = 0; p < 30; ++p)
        EXPECT_TRUE(std::isfinite(net.particles[p].position[1])) << p;
}

TEST_F(BasketNetCloth, ARebuildReusesNoStaleParticles)
{
    NetFixture f;
    Build(f);
    const uint32_t once = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    Net_Reset(&net, &f.node, &steps);
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), once);
    EXPECT_EQ(net.particleCount, 30);
    EXPECT_EQ(Net_GetUsedLinks(), 54);
    Net_Free(&net);
    EXPECT_EQ(Net_GetUsedLinks(), 0);
    EXPECT_FALSE(net.particles);
}

} // namespace
