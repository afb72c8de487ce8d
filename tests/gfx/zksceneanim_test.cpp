// Scene animation: curves sampled at the scene's time into transform and
// colour records, the matrices built from them, the range answer, looping,
// and curves whose keys do not bracket their range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/core/zkres.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "lib/scene_writer.h"
#include "gfx/golden_picture.h"
#include "gfx/mesh_machine.h"
#include "lib/scene_sample.h"
#include "support/package_fixture.h"

namespace {

constexpr uint32_t kScne = ZkRes_FourCC("SCNE");

SceneCurve Curve(const std::string& name, float start, float end, std::vector<uint16_t> times,
                 std::vector<std::array<float, 4>> coefficients)
{
    SceneCurve c;
    c.name = name;
    c.startSeconds = start;
    c.endSeconds = end;
    c.keyTimes = std::move(times);
    c.coefficients = std::move(coefficients);
    return c;
}

// Node 0 placed by transform 0 (scale 2, 3, 4 and a translation whose x
// curve 0 drives: 0.1 a tick up to tick 300, then 100), node 1 turned by
// transform 1; curve 1 drives material 0's red. Curve 0 spans 0 .. 2 s.
SceneDesc Animated(bool loop, SceneCurve first)
{
    SceneDesc d;
    d.name = "anim";
    d.loop = loop;
    SceneNode a, b;
    a.name = "a";
    b.name = "b";
    d.nodes = {a, b};
    SceneMaterial m;
    m.name = "tint";
    d.materials = {m};
    d.curves = {first, Curve("red", 0, 1, {0}, {{{0, 0, 0, 0.5f}}})};
    SceneTransform t0;
    t0.target.kind = SceneTarget::kNodeMatrix;
    t0.target.record = 0;
    t0.kind = 5;
    t0.scale[0] = 2;
    t0.scale[1] = 3;
    t0.scale[2] = 4;
    SceneTransform t1;
    t1.target.kind = SceneTarget::kNodeMatrix;
    t1.target.record = 1;
    t1.kind = 2;
    t1.rotation[0] = t1.rotation[1] = t1.rotation[2] = 16384;
    d.transforms = {t0, t1};
    SceneColor c;
    d.colors = {c};
    SceneChannel x;
    x.curve = 0;
    x.target.kind = SceneTarget::kTransformFloat;
    x.target.record = 0;
    x.target.element = 6;   // translation x
    SceneChannel red;
    red.curve = 1;
    red.target.kind = SceneTarget::kColorFloat;
    red.target.record = 0;
    red.target.element = 0;
    d.channels = {x, red};
    return d;
}

SceneCurve Ramp() { return Curve("x", 0, 2, {0, 300}, {{{0, 0, 0.1f, 0}}, {{0, 0, 0, 100}}}); }

class SceneAnimation : public PackageFixture {
protected:
    void Register() override { ASSERT_EQ(ZkScene_ChunkRegister(), 1); }
    void Unregister() override { ZkScene_ChunkUnregister(); }

    ZkScene* LoadScene(const SceneDesc& d)
    {
        std::vector<uint8_t> data;
        std::string error;
        EXPECT_TRUE(SceneWriter_BuildScene(d, &data, nullptr, &error)) << error;
        PackageWriter w;
        SceneWriter_AddChunk(&w, kScne, d.name, data);
        EXPECT_EQ(Load("ANIM" + std::to_string(++count), w.bytes), "");
        return static_cast<ZkScene*>(ZkRes_FindItem(nullptr, kScne, d.name.c_str()));
    }
    int count = 0;
};

TEST_F(SceneAnimation, CurvesDriveTransformsAndColours)
{
    ZkScene* s = LoadScene(Animated(false, Ramp()));
    ASSERT_NE(s, nullptr);
    const float* m = s->nodes[0].matrix;
    struct Case {
        float seconds;
        float x;
        int inRange;
    };
    const Case cases[] = {
        {0.5f, 15.0f, 1},    // tick 150 of the first key
        {1.5f, 100.0f, 1},   // the second key
        {0.2f, 6.0f, 1},     // backwards: the key found again from the cached one
        {-1.0f, 0.0f, 0},    // before the start: the start's value
        {3.0f, 100.0f, 0},   // past the end: the end's value
        {2.0f, 100.0f, 1},   // the end itself is in range
        {2.001f, 100.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZkScene_SetTime(s, c.seconds), c.inRange) << c.seconds;
        EXPECT_NEAR(m[12], c.x, 1e-3f) << c.seconds;
    }
    // Kind 5: diag(2, 3, 4, 1) with the translation in row 3.
    const float want[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 100, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m[i], want[i]) << i;
    // Kind 2, a quarter turn about x, then y, then z.
    const float* r = s->nodes[1].matrix;
    const float turned[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(r[i], turned[i], 1e-3f) << i;
    EXPECT_FLOAT_EQ(s->materials[0].color[0], 0.5f);
}

TEST_F(SceneAnimation, ALoopingSceneWrapsAndSaysSoForOneAdvance)
{
    ZkScene* s = LoadScene(Animated(true, Ramp()));
    ASSERT_NE(s, nullptr);
    ZkScene_SetTime(s, 1.9f);
    EXPECT_EQ(ZkScene_AdvanceTime(s, 0.3f), 1);
    EXPECT_NEAR(s->time, 0.2f, 1e-5f);
    EXPECT_TRUE(s->flags & kZkSceneWrapped);
    ZkScene_AdvanceTime(s, 0.1f);
    EXPECT_FALSE(s->flags & kZkSceneWrapped);
    ZkScene_AdvanceTime(s, -0.5f);
    EXPECT_NEAR(s->time, 1.8f, 1e-5f);
    EXPECT_TRUE(s->flags & kZkSceneWrapped);
    // A very long step lands in the range too.
    ZkScene_AdvanceTime(s, 1.0e7f);
    EXPECT_GE(s->time, 0.0f);
    EXPECT_LE(s->time, 2.0f);
}

TEST_F(SceneAnimation, KeysThatDoNotBracketTheRangeAndEmptyLoopsStayInBounds)
{
    // Keys at ticks 100 and 200 of a range of 0 .. 600: before the first key
    // the first one extends back, after the last the last one goes on.
    SceneDesc d = Animated(false, Curve("x", 0, 2, {100, 200}, {{{0, 0, 1, 0}}, {{0, 0, 1, 1000}}}));
    ZkScene* s = LoadScene(d);
    ASSERT_NE(s, nullptr);
    ZkScene_SetTime(s, 1.5f);
    EXPECT_NEAR(s->nodes[0].matrix[12], 1000.0f + 250.0f, 1e-2f);
    EXPECT_EQ(s->keyCache[0], 1);
    ZkScene_SetTime(s, 50.0f / 300.0f);
    EXPECT_NEAR(s->nodes[0].matrix[12], -50.0f, 1e-2f);
    EXPECT_EQ(s->keyCache[0], 0);

    // A looping scene whose first curve has no length is not wrapped.
    SceneDesc z = Animated(true, Curve("x", 1, 1, {300}, {{{0, 0, 0, 7}}}));
    z.name = "still";
    ZkScene* t = LoadScene(z);
    ASSERT_NE(t, nullptr);
    ZkScene_SetTime(t, 1.0f);
    EXPECT_EQ(ZkScene_AdvanceTime(t, 0.5f), 0);
    EXPECT_FLOAT_EQ(t->time, 1.5f);
    EXPECT_FALSE(t->flags & kZkSceneWrapped);
}

// An unlit quad whose joint a transform turns and moves: curve 0 takes the
// turn from 0 to a quarter over 1 s, curve 1 the x from 150 to 490, curve
// 2 the material's green from 1 down to 0.
SceneDesc Spinner()
{
    SceneDesc d;
    d.name = "spinner";
    SceneMesh mesh = SceneSample_Mesh("quad", kZkMeshUnlit, 1);
    mesh.sphere[3] = 80;
    SceneBatch b;
    b.strips = {SceneSample_Quad(-40, -25, 40, 25)};
    const uint8_t corners[4][4] = {{255, 40, 40, 128}, {40, 255, 40, 128}, {40, 40, 255, 128}, {255, 255, 255, 128}};
    for (int i = 0; i < 4; ++i)
        std::copy(corners[i], corners[i] + 4, b.strips[0].vertices[size_t(i)].color);
    mesh.batches = {b};
    d.meshes = {mesh};
    SceneNode n;
    n.name = "spinner";
    n.meshName = "quad";
    n.matrix[13] = 224;
    d.nodes = {n};
    SceneMaterial m;
    m.name = "paint";
    d.materials = {m};
    d.curves = {Curve("turn", 0, 1, {0}, {{{0, 0, 16384.0f / 300.0f, 0}}}),
                Curve("x", 0, 1, {0}, {{{0, 0, 340.0f / 300.0f, 150}}}),
                Curve("green", 0, 1, {0}, {{{0, 0, -1.0f / 300.0f, 1}}})};
    SceneTransform t;
    t.target.kind = SceneTarget::kJointMatrix;
    t.target.record = 0;
    t.target.joint = 0;
    t.kind = 6;
    d.transforms = {t};
    SceneColor c;
    d.colors = {c};
    SceneChannel turn, x, green;
    turn.curve = 0;
    turn.target = {SceneTarget::kTransformFloat, 0, 0, 5};   // rotation z
    x.curve = 1;
    x.target = {SceneTarget::kTransformFloat, 0, 0, 6};      // translation x
    green.curve = 2;
    green.target = {SceneTarget::kColorFloat, 0, 0, 1};
    d.channels = {turn, x, green};
    return d;
}

class AnimatedSceneDrawing : public meshtest::Scenes {};

TEST_F(AnimatedSceneDrawing, AScenePlayedAtThreeTimesDrawsTheGoldenPicture)
{
    ZkScene* s = LoadScene(Spinner());
    ASSERT_NE(s, nullptr);
    ZkView view;
    PixelView(&view);
    Frame(&view, [&] {
        for (float t : {0.0f, 0.5f, 1.0f}) {
            EXPECT_EQ(ZkScene_SetTime(s, t), 1);
            ZkScene_Draw(s);
        }
    });
    GsPicture pic;
    Gs_ReadDisplay(&pic);
    // The quad at x 150 flat, at 320 turned an eighth, at 490 upright.
    EXPECT_FALSE(Near(Shown(pic, 185, 224), 0x200020, 8));
    EXPECT_FALSE(Near(Shown(pic, 490, 260), 0x200020, 8)) << "upright: 80 high";
    EXPECT_GOLDEN_PICTURE(pic, "scene_spinner.png");
}

} // namespace
