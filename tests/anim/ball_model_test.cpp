// The ball's model: drawn from the data set's "ball" scene where its matrix
// puts it, its reflection fading with height, and one shadow matrix per slot.
#include <gtest/gtest.h>

#include "Game/anim/BallModel.h"
#include "gfx/mesh_machine.h"
#include "lib/model_gen.h"

namespace {

class BallModel : public meshtest::Scenes {
protected:
    void TearDown() override
    {
        Model_FreeBall();
        meshtest::Scenes::TearDown();
    }
};

ZkMatrix At(float x, float y)
{
    ZkMatrix m{};
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
    m.m[12] = x;
    m.m[13] = y;
    return m;
}

TEST_F(BallModel, TheReflectionFadesWithTheBallsHeight)
{
    struct Case {
        float height, alpha;
    } cases[] = {{0.0f, 0.6f}, {75.0f, 0.3f}, {150.0f, 0.0f}, {400.0f, 0.0f}, {-30.0f, 0.6f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Model_GetBallReflectionAlpha(c.height), c.alpha, 1e-6f) << c.height;
}

TEST_F(BallModel, TheBallIsDrawnWhereItsMatrixPutsIt)
{
    ModelLooks looks;
    looks.colors["ball"] = {220, 100, 20};
    looks.colors["ball_seam"] = {220, 100, 20};
    ASSERT_TRUE(LoadScene(ModelGen_Ball(looks), "LODs"));
    Model_LoadBall();
    ASSERT_TRUE(g_BallModels.ballNode);
    // A missing reflection and shadow leave those parts out.
    EXPECT_FALSE(g_BallModels.reflectionNode);
    EXPECT_FALSE(g_BallModels.shadowMesh);

    ZkView view;
    PixelView(&view);
    const ZkMatrix m = At(400.0f, 150.0f);
    Frame(&view, [&] { Model_DrawBall(&m, 0); });
    GsPicture pic;
    Gs_ReadDisplay(&pic);
    const std::array<int, 3> clear = Shown(pic, 5, 5);
    const std::array<int, 3> centre = Shown(pic, 400, 150);
    EXPECT_GT(centre[0], centre[2] + 40) << "not the ball's orange";
    // The ball is 2 x 12.065 across: inside at 8 pixels, outside at 16.
    EXPECT_NE(Shown(pic, 408, 150), clear);
    EXPECT_EQ(Shown(pic, 416, 150), clear);
    EXPECT_EQ(Shown(pic, 300, 150), clear);
}

// The data set's ball with its reflection: an unlit model drawn with the
// ball's matrix mirrored in the floor plane y = 0 (what shows of it is the
// floor's to say: the reflection pass draws only over reflecting floor).
TEST_F(BallModel, TheReflectionIsDrawnWithTheMatrixMirroredInTheFloor)
{
    ModelLooks looks;
    ASSERT_TRUE(LoadScene(ModelGen_Ball(looks), "LODs"));
    ASSERT_TRUE(LoadScene(ModelGen_BallReflection(looks), "LODs2"));
    Model_LoadBall();
    ASSERT_TRUE(g_BallModels.reflectionNode);
    ASSERT_TRUE(g_BallModels.reflectionNode->mesh);
    EXPECT_EQ(g_BallModels.reflectionNode->mesh->kind, kZkMeshUnlit);

    ZkView view;
    PixelView(&view);
    ZkMatrix m = At(400.0f, 150.0f);
    m.m[4] = 0.5f;
    Frame(&view, [&] { Model_DrawBall(&m, 0); });
    const float* mirrored = g_BallModels.reflectionNode->jointMatrices.Get();
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored[13], -150.0f);
    EXPECT_EQ(mirrored[5], -1.0f);
    EXPECT_EQ(mirrored[4], 0.5f) << "only the y components change";
    EXPECT_EQ(mirrored[12], 400.0f);
}

TEST_F(BallModel, EachShadowSlotKeepsItsOwnMatrixAndAWrongSlotStaysInTheTable)
{
    Model_LoadBall();
    const ZkMatrix a = At(10.0f, 20.0f), b = At(30.0f, 40.0f), c = At(50.0f, 60.0f);
    Model_DrawBall(&a, 0);
    Model_DrawBall(&b, 3);
    Model_DrawBall(&c, 99);
    EXPECT_EQ(g_BallModels.shadowMatrices[0].m[12], 10.0f);
    EXPECT_EQ(g_BallModels.shadowMatrices[3].m[13], 40.0f);
    EXPECT_EQ(g_BallModels.shadowMatrices[kBallShadowSlots - 1].m[12], 50.0f);
}

} // namespace
