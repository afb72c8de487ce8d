// The baskets: stand and rim bent by a player hanging on the rim and
// springing back after, the cloth nets swinging when the ball passes and
// coming to rest on their hoops, the clocks on the basket displays, the
// basket reactions and the replay frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Game/arena/ArenaDraw.h"
#include "Game/arena/ArenaServices.h"
#include "Game/arena/Basket.h"
#include "Game/arena/Rim.h"
#include "Game/arena/Stadium.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "lib/model_gen.h"
#include "lib/package_writer.h"
#include "lib/scene_writer.h"
#include "support/disc_file.h"
#include "support/package_fixture.h"

namespace {

// Drives the baskets at three levels and reads the results from the global basket records and
// models. The RimMotion tests work on the joint angles alone, after setting the pivots by hand.
// The Baskets fixture loads generated or disc scenes, replaces the ball and the node drawer, and
// steps frames of a sixtieth of a second, so hoop, net and clock displays can be read from joint
// matrices and materials. Replay tests feed recorded frames in place of the live state. The
// records are global, so state left by one test is visible to the next unless it is reset.
constexpr uint32_t kScne = ZkRes_FourCC("SCNE");
// Radians per degree: the limits of 30, 8 and 5 degrees used below are about 0.524, 0.140 and
// 0.087 radians.
constexpr float kDeg = 0.01745329f;

// ---- Stand and rim motion ----------------------------------------------------

// The geometry of basket 1 (at +z) mirrored for basket 0: hoop centre, rim
// hinge on the board 37 cm behind it, stand base 2 m behind and 2 m lower.
void SetPivots()
{
    Rim_InitAll();
    for (int b = 0; b < 2; ++b) {
        const float s = b == 0 ? -1.0f : 1.0f;
        const float hoop[3] = {0, 305, s * 1272.54f}, rim[3] = {0, 305, s * 1310.0f}, stand[3] = {0, 100, s * 1500.0f};
        Rim_SetPivots(b, hoop, rim, stand);
    }
}

// The hands directly below the front of the rim, `drop` cm lower.
void PullBelowFront(int basket, float drop)
{
    const float s = basket == 0 ? -1.0f : 1.0f;
    const float hands[3] = {0, 305 - drop, s * (1272.54f - 22.86f)};
    EXPECT_EQ(Arena_PullRimToPoint(basket, hands), 1);
}

// Rim_GetAngles gives six values: 0 to 2 are the stand's x, y and z angles, 3 to 5 the rim's.
// Multiplying by the sign turns both baskets into the same case, where bending down is negative
// about x. The extra 0.002 lets the solver end slightly past a limit.
TEST(RimMotion, HangingLowBendsTheRimToItsLimitTheMirrorWayOnEachBasket)
{
    SetPivots();
    for (int b = 0; b < 2; ++b) {
        const float sign = b == 0 ? -1.0f : 1.0f;
        float a[6];
        // 40 cm down: the rim bends nearly all the way, the stand makes up
        // the rest, within its limits, never about z.
        PullBelowFront(b, 40.0f);
        Rim_GetAngles(b, a);
        EXPECT_LT(sign * a[3], -25.0f * kDeg) << "basket " << b;
        EXPECT_GE(sign * a[3], -30.0f * kDeg - 0.002f) << "basket " << b;
        EXPECT_LE(sign * a[0], 0.0005f);
        EXPECT_GE(sign * a[0], -8.0f * kDeg - 0.002f);
        EXPECT_LE(std::fabs(a[1]), 5.0f * kDeg + 0.002f);
        EXPECT_NEAR(a[2], 0.0f, 1e-6f);
        EXPECT_NEAR(a[4], 0.0f, 1e-6f);
        EXPECT_NEAR(a[5], 0.0f, 1e-6f);
        // Out of reach: both joints stop at their limits.
        PullBelowFront(b, 120.0f);
        Rim_GetAngles(b, a);
        EXPECT_NEAR(a[3], sign * -30.0f * kDeg, 0.002f) << "basket " << b;
        EXPECT_NEAR(a[0], sign * -8.0f * kDeg, 0.002f) << "basket " << b;
        EXPECT_NEAR(a[2], 0.0f, 1e-6f);
        EXPECT_NEAR(a[5], 0.0f, 1e-6f);
    }
}

// Half a centimetre of pull must bend nothing at all, so the angles are compared with exact zero
// and not within a tolerance.
TEST(RimMotion, HandsAtTheFrontOfTheRimLeaveItAtRest)
{
    SetPivots();
    PullBelowFront(1, 0.5f);
    float a[6];
    Rim_GetAngles(1, a);
    for (float v : a)
        EXPECT_EQ(v, 0.0f);
}

// The release takes the current angle as the amplitude of the swing, so the angle is written while
// the rim is held. After one frame, t is 1/60 and the curve gives -0.3 * 0.8 * 0.905 * 0.468,
// about -0.102: most of the bend is gone at once, and the rest rings out.
TEST(RimMotion, AReleasedRimFollowsItsDampedCosineAndEndsAtExactlyZero)
{
    SetPivots();
    ArenaBasket& b = g_BasketRecords[1];
    Arena_SetRimHold(1, 1);
    b.rim.angles[0] = -0.3f;
    Arena_SetRimHold(1, 0);
    ASSERT_EQ(b.settling, 1u);
    EXPECT_EQ(b.rim.amplitude[0], -0.3f);
    int frame = 0;
    while (b.settling && frame < 400) {
        Rim_Update(1);
        ++frame;
        // The last update sets the angle to exactly zero instead of following the curve, so that
        // frame is not compared with it.
        if (!b.settling)
            break;
        const float t = float(frame) / 60.0f;
        EXPECT_NEAR(b.rim.angles[0], -0.3f * 0.8f * std::exp(-6.0f * t) * std::cos(65.0f * t), 0.002f) << frame;
    }
    EXPECT_GT(frame, 20);
    EXPECT_LT(frame, 300);
    EXPECT_EQ(b.rim.angles[0], 0.0f);
    // The idle stand channels finished at once; with the rim done settling ends.
    EXPECT_EQ(b.settling, 0u);
    EXPECT_EQ(b.rim.amplitude[0], 0.0f);
}

// Settling starts only on the change from held to free. Without a hold before it, the release
// leaves the angle as it is and the update does not touch it.
TEST(RimMotion, ReleasingARimNeverHeldStartsNothing)
{
    SetPivots();
    ArenaBasket& b = g_BasketRecords[0];
    b.rim.angles[0] = 0.2f;
    Arena_SetRimHold(0, 0);
    EXPECT_EQ(b.settling, 0u);
    Rim_Update(0);
    EXPECT_EQ(b.rim.angles[0], 0.2f);
    // The records outlive the test, so the angle written by hand is cleared here.
    Rim_Reset(0);
}

// The huge amplitude keeps the swing from dying out, so only the frame limit can end it. Updates 1
// to 300 still animate; the 301st resets both joints, including angles and amplitudes. The rim's z
// angle shows the difference, since it keeps 0.1 until that reset.
TEST(RimMotion, ASettleThatDoesNotDieOutIsCutOffAfter300Frames)
{
    SetPivots();
    ArenaBasket& b = g_BasketRecords[1];
    Arena_SetRimHold(1, 1);
    b.stand.angles[0] = 1e12f;
    b.rim.angles[2] = 0.1f;   // never animated, cleared by the reset
    Arena_SetRimHold(1, 0);
    for (int i = 0; i < 300; ++i)
        Rim_Update(1);
    EXPECT_EQ(b.settling, 1u);
    EXPECT_NE(b.stand.angles[0], 0.0f);
    EXPECT_EQ(b.rim.angles[2], 0.1f);
    Rim_Update(1);
    EXPECT_EQ(b.settling, 0u);
    for (float v : b.stand.angles)
        EXPECT_EQ(v, 0.0f);
    for (float v : b.rim.angles)
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(b.stand.amplitude[0], 0.0f);
}

// Replay frames store rotations as quaternions while the joints use angles, so the conversion has
// to work both ways. The cases are rest, a rim bend near its limit (-0.5 is about -28.6 degrees),
// a stand bend about two axes, and a turn about three axes at once.
TEST(RimMotion, EulerAnglesSurviveTheRoundTripThroughAQuaternion)
{
    const float cases[][3] = {{0, 0, 0}, {-0.5f, 0, 0}, {0.1f, -0.08f, 0}, {0.3f, 0.2f, -0.4f}};
    for (const auto& c : cases) {
        float q[4], back[3];
        Rim_EulerToQuat(c, q);
        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-3f);
        Rim_QuatToEuler(q, back);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], c[i], 2e-3f) << i;
    }
}

// ---- The baskets in a stadium ----------------------------------------------------

std::vector<std::string> g_drawn;
// Stands in for the real node drawer and notes the name of each drawn node in order; a node
// without a name is noted as "?".
void Record(ZkSceneNode* node) { g_drawn.push_back(node->name ? node->name.Get() : "?"); }

SceneMaterial Mat(const std::string& name)
{
    SceneMaterial m;
    m.name = name;
    return m;
}

// Saves the global ball and node drawer, points them at its own, and puts the old ones back
// afterwards. The ball belongs to the fixture object, so g_SimBall must not keep pointing at it
// once the test is over.
class Baskets : public PackageFixture {
protected:
    void Register() override
    {
        ASSERT_EQ(ZkScene_ChunkRegister(), 1);
        ASSERT_EQ(Data_RegisterChunkTypes(), 1);
        saved = g_ArenaNodeDrawer;
        g_ArenaNodeDrawer.draw = Record;
        g_GameSettings.GameType = kGameTypeExhibition;
        // The display tests expect shot-clock digits, which come with this rule switched on.
        g_GameSettings.RuleShotClock = 1;
        Settings_SetArena(nullptr);
        ball = SimBall{};
        physics = BallPhysics{};
        savedBall = g_SimBall;
        g_SimBall = &ball;
        ball.physics = &physics;
        // On the floor, off to one side.
        physics.position[0] = 500.0f;
        physics.position[1] = 12.0f;
        ZkView* v = ZkView_GetCurrent();
        ZkView_InitPerspective(v);
        // Seen from the side and from above, looking at the centre of the court, so that both
        // baskets are in view for the net drawing test.
        const float eye[3] = {-3000, 900, 0}, target[3] = {0, 0, 0};
        ZkView_LookAt(v, eye, target);
    }
    void Unregister() override
    {
        g_SimBall = savedBall;
        g_ArenaNodeDrawer = saved;
        Data_UnregisterChunkTypes();
        ZkScene_ChunkUnregister();
    }
    void TearDown() override
    {
        // The stadium goes before the packages, because the basket models hold pointers to nodes
        // and materials of the loaded scenes.
        Stadium_Unload();
        PackageFixture::TearDown();
    }

    // The generated baskets with clock display materials, and the net in the
    // game's data package unless left out.
    void LoadBaskets(bool withNet = true, bool netNode = true)
    {
        const ModelLooks looks;
        SceneDesc baskets = ModelGen_Baskets(looks);
        for (const char* suffix : {"", "_away"})
            for (const char* n : {"shot_dig1", "shot_dig3", "shot_dig4", "shot_dig5", "shot_dig6", "shot_up"})
                baskets.materials.push_back(Mat(std::string("H") + n + suffix));
        // One display is double-sided on the away basket only.
        baskets.materials.push_back(Mat("Hshot_dig2"));
        baskets.materials.push_back(Mat("Hshot_dig2_DOUBLESIDED_away"));
        PackageWriter stadium;
        std::string error;
        ASSERT_TRUE(SceneWriter_AddScene(&stadium, kScne, baskets, &error)) << error;
        ASSERT_EQ(Load("STADIUM", stadium.bytes), "");
        if (withNet) {
            SceneDesc net = ModelGen_Net(looks);
            if (!netNode)
                net.nodes[0].name = "net_other";
            PackageWriter data;
            ASSERT_TRUE(SceneWriter_AddScene(&data, kScne, net, &error)) << error;
            ASSERT_EQ(Load("GAMEDATA", data.bytes), "");
        }
        Stadium_Load();
    }

    // A joint is 16 floats, with its position in elements 12 to 14. The pointer leads to the live
    // matrices, so its values change with later updates; a test that needs the old pose must copy
    // them. In the tests below joint 3 of a basket model is the hoop, and joint 0 of a net is its
    // anchor.
    static const float* Joint(const ZkSceneNode* node, int j) { return node->jointMatrices.Get() + 16 * j; }
    static float Distance(const float* a, const float* b)
    {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    }
    // Runs n updates at a fixed 60 frames a second, so frame counts do not depend on the machine.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Basket_Update(1.0f / 60.0f);
    }
    // Returns a copy of the whole net pose, so two moments can be compared later.
    std::vector<float> NetMatrices(int basket) const
    {
        const ZkSceneNode* n = g_BasketModels[basket].netNode.Get();
        return std::vector<float>(n->jointMatrices.Get(), n->jointMatrices.Get() + 16 * n->mesh->jointCount);
    }
    void PutBall(float x, float y, float z)
    {
        physics.position[0] = x;
        physics.position[1] = y;
        physics.position[2] = z;
    }
    // Reads back which glyph a display slot shows; 10 stands for a blank one.
    static int Glyph(int basket, int slot) { return Basket_GetGlyph(g_BasketModels[basket].displayMaterials[slot]); }

    ArenaNodeDrawer saved{};
    SimBall ball{};
    BallPhysics physics{};
    SimBall* savedBall = nullptr;
};

// The 6 fixed and 24 free particles make 30 in all. The rest pose is taken after two frames and
// compared with the pose at each later stage: swinging, settled, and then unchanged.
TEST_F(Baskets, ABallThroughTheHoopSwingsTheNetWhichComesToRestOnItsHoop)
{
    LoadBaskets();
    ASSERT_TRUE(g_BasketModels[1].netNode);
    EXPECT_EQ(g_BasketModels[1].netGrid.fixedCount, 6);   // ring 1 hangs on the rim
    EXPECT_EQ(g_BasketModels[1].netGrid.freeCount, 24);
    Frames(2);
    const std::vector<float> rest = NetMatrices(1);
    const std::vector<float> other = NetMatrices(0);
    // The net's anchor sits on the hoop of basket 1.
    const float* anchor = Joint(g_BasketModels[1].netNode, 0);
    EXPECT_NEAR(anchor[12], 0.0f, 0.01f);
    EXPECT_NEAR(anchor[14], kCourtBasketZ, 0.01f);

    // The ball drops through the hoop.
    const float hoopY = anchor[13];
    float moved = 0.0f;
    for (int i = 0; i < 30; ++i) {
        // From 10 cm above the hoop to 77 cm below it in 30 frames.
        PutBall(0.0f, hoopY + 10.0f - 3.0f * float(i), kCourtBasketZ);
        Frames(1);
        // Starts at 16 to skip joint 0, the anchor, which stays on the hoop. Element k + 12 is
        // where the position of a joint starts.
        const std::vector<float> now = NetMatrices(1);
        for (size_t k = 16; k < now.size(); k += 16)
            moved = std::fmax(moved, Distance(&now[k + 12], &rest[k + 12]));
    }
    EXPECT_GT(moved, 2.0f);
    // The other net never woke.
    EXPECT_EQ(NetMatrices(0), other);

    // Away from the ball the net settles and is snapped once to its rest pose.
    PutBall(500.0f, 12.0f, 0.0f);
    int frames = 0;
    // The limit of 2000 frames, about 33 seconds of play, turns a net that never settles into a
    // failure instead of an endless loop.
    while (Basket_GetShared()->netMoving[1] && frames < 2000) {
        Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 2000);
    const std::vector<float> settled = NetMatrices(1);
    for (size_t k = 0; k < settled.size(); ++k)
        EXPECT_NEAR(settled[k], rest[k], 1e-3f) << k;
    Frames(3);
    // Exact equality: once settled, the net is not simulated any more, so not even rounding may
    // change it.
    EXPECT_EQ(NetMatrices(1), settled);
}

// Puts the wake distance between 24.0 and 24.8 cm from the net's anchor. At 24.8 five frames must
// leave the pose exactly as it was; at 24.0 a single frame must set the moving flag.
TEST_F(Baskets, ABallJustOutsideTheWakeDistanceLeavesARestingNetAlone)
{
    LoadBaskets();
    Frames(2);
    const std::vector<float> rest = NetMatrices(1);
    const float* anchor = Joint(g_BasketModels[1].netNode, 0);
    PutBall(anchor[12] + 24.8f, anchor[13], anchor[14]);
    Frames(5);
    EXPECT_EQ(Basket_GetShared()->netMoving[1], 0u);
    EXPECT_EQ(NetMatrices(1), rest);
    PutBall(anchor[12] + 24.0f, anchor[13], anchor[14]);
    Frames(1);
    EXPECT_EQ(Basket_GetShared()->netMoving[1], 1u);
}

// Follows a whole hang through the model: the pull bends the joints, the update poses the hoop,
// the net moves with it, and the release lets it swing back.
TEST_F(Baskets, AHangBendsTheRimDownAndItSpringsBackToRest)
{
    LoadBaskets();
    Frames(1);
    const ZkSceneNode* model = g_BasketModels[1].model;
    ASSERT_TRUE(model);
    float rest[3];
    for (int i = 0; i < 3; ++i)
        rest[i] = Joint(model, 3)[12 + i];
    // The pivots came from the basket model's joints.
    EXPECT_NEAR(g_BasketRecords[1].hoopCentre[2], rest[2], 1e-3f);

    // A dunk: the ball goes through and the dunker hangs on the rim.
    PutBall(rest[0], rest[1] - 15.0f, rest[2]);
    // The hold must come first, since a release starts the spring only for a rim that was held.
    Arena_SetRimHold(1, 1);
    const float hands[3] = {rest[0], rest[1] - 30.0f, rest[2] - 22.86f};
    Arena_PullRimToPoint(1, hands);
    Frames(1);
    const float* hoop = Joint(model, 3);
    EXPECT_LT(hoop[13], rest[1] - 3.0f);
    // The net hangs from the bent hoop.
    EXPECT_NEAR(Joint(g_BasketModels[1].netNode, 0)[13], hoop[13], 1e-3f);

    Arena_SetRimHold(1, 0);
    int frames = 0;
    while (g_BasketRecords[1].settling && frames < 400) {
        Frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 10);
    // 300 animated frames at most, plus the update that resets.
    EXPECT_LE(frames, 301);
    // One more frame with the rim at rest before the joints are compared.
    Frames(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Joint(model, 3)[12 + i], rest[i], 1e-3f);
}

// Runs the same hang on scenes read from disc, on basket 0 this time. The basket lies at -z, so
// the front of its rim is at plus 22.86.
TEST_F(Baskets, TheDefaultDataSetsBasketsBendAndCarryTheirNets)
{
    const std::vector<uint8_t> stadium = ReadDiscFile("s340.iff"), data = ReadDiscFile("gamedata.iff");
    ASSERT_FALSE(stadium.empty());
    ASSERT_FALSE(data.empty());
    // Loading these files may report other messages; only an error fails the test.
    EXPECT_EQ(Load("STADIUM", stadium).find("error"), std::string::npos);
    EXPECT_EQ(Load("GAMEDATA", data).find("error"), std::string::npos);
    Stadium_Load();
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        ASSERT_TRUE(g_BasketModels[b].netNode);
        EXPECT_EQ(g_BasketModels[b].netGrid.particleCount, 30);
        EXPECT_EQ(g_BasketModels[b].netGrid.fixedCount, 6);
        // The hoop centre sits on the basket's own end of the court.
        EXPECT_NEAR(g_BasketRecords[b].hoopCentre[2], b == 0 ? -kCourtBasketZ : kCourtBasketZ, 1.0f);
    }
    Frames(1);
    const float before = Joint(g_BasketModels[0].model, 3)[13];
    Arena_SetRimHold(0, 1);
    const float* hoop = g_BasketRecords[0].hoopCentre;
    const float hands[3] = {hoop[0], hoop[1] - 40.0f, hoop[2] + 22.86f};
    Arena_PullRimToPoint(0, hands);
    Frames(1);
    EXPECT_LT(Joint(g_BasketModels[0].model, 3)[13], before - 5.0f);
    Arena_SetRimHold(0, 0);
    // Enough for the longest settle of 301 updates, with one to spare.
    Frames(302);
    EXPECT_NEAR(Joint(g_BasketModels[0].model, 3)[13], before, 1e-3f);
}

// One row gives both clocks and the glyphs expected for them. Under a minute the game-clock slots
// hold tens, units and tenths of a second and a blank: 45.3 gives 4, 5, 3, blank. From a minute on
// they hold minutes and seconds: 605 gives 1, 0, 0, 5 and 65 gives blank, 1, 0, 5. The separator
// moves by 16/128 to its other picture when there are no minutes.
struct ClockCase {
    float gameClock;
    float shotClock;
    int slots[6];        // game-clock slots 0-3, shot-clock slots 4-5 (10 blank)
    float separatorV;
};

// The shot clock is shown rounded up, so 0.2 reads 1 and 12.5 reads 13, and 0 appears only when it
// has really run out. A leading zero is left blank. With 30 seconds of game and 35 on the shot
// clock, both shot slots are blank.
TEST_F(Baskets, TheClockDisplaysShowTheGameAndShotClocks)
{
    LoadBaskets();
    const ClockCase cases[] = {
        {45.3f, 35.0f, {4, 5, 3, 10, 3, 5}, 16.0f / 128.0f},
        {30.0f, 35.0f, {3, 0, 0, 10, 10, 10}, 16.0f / 128.0f},   // the game clock runs out first
        {45.0f, 0.2f, {4, 5, 0, 10, 10, 1}, 16.0f / 128.0f},
        {45.0f, 0.0f, {4, 5, 0, 10, 10, 0}, 16.0f / 128.0f},
        {605.0f, 12.5f, {1, 0, 0, 5, 1, 3}, 0.0f},
        {65.0f, 9.0f, {10, 1, 0, 5, 10, 9}, 0.0f},
    };
    for (const ClockCase& c : cases) {
        g_GameClock = c.gameClock;
        g_ShotClock = c.shotClock;
        Frames(1);
        for (int b = 0; b < 2; ++b) {
            for (int s = 0; s < 6; ++s)
                EXPECT_EQ(Glyph(b, s), c.slots[s]) << c.gameClock << " " << c.shotClock << " basket " << b << " slot " << s;
            const ZkMaterial* sep = g_BasketModels[b].displayMaterials[kBasketSlotSeparator];
            ASSERT_TRUE(sep);
            EXPECT_EQ(sep->texOffsetV, c.separatorV);
        }
    }
    // The double-sided display was found where the plain one is missing.
    EXPECT_TRUE(g_BasketModels[1].displayMaterials[1]);
    EXPECT_FALSE(g_BasketModels[0].displayMaterials[7]);
}

// The offset 0.5 is a marker: any refresh of the display would overwrite it. It must survive
// unchanged values in practice, and then changed clocks in kGameTypeRidOva. Back in an exhibition
// game, 100 seconds is 1:40, so slot 1 shows 1.
TEST_F(Baskets, DisplaysChangeOnlyWhenTheirValuesDoAndNeverInGymRat)
{
    LoadBaskets();
    ZkMaterial* digit = g_BasketModels[0].displayMaterials[0];
    ASSERT_TRUE(digit);
    // Practice: every value 0, as remembered, so the load's offsets stay.
    g_GameSettings.GameType = kGameTypePractice;
    ZkMaterial_SetTexOffsetU(digit, 0.5f);
    Frames(2);
    EXPECT_EQ(digit->texOffsetU, 0.5f);

    g_GameSettings.GameType = kGameTypeRidOva;
    g_GameClock = 100.0f;
    g_ShotClock = 20.0f;
    Frames(2);
    EXPECT_EQ(digit->texOffsetU, 0.5f);
    g_GameSettings.GameType = kGameTypeExhibition;
    Frames(1);
    EXPECT_EQ(Glyph(0, 1), 1);
}

// The first pass has no net scene, the second has one whose node bears another name. In both,
// updating with the ball in the hoop and drawing must work and draw nothing.
TEST_F(Baskets, WithoutTheNetSceneOrItsNodeTheBasketsWorkWithoutNets)
{
    for (bool withNet : {false, true}) {
        LoadBaskets(withNet, false);
        EXPECT_FALSE(g_BasketModels[0].netNode);
        EXPECT_FALSE(g_BasketModels[1].netNode);
        PutBall(0.0f, 290.0f, kCourtBasketZ);
        Frames(3);
        g_drawn.clear();
        Basket_DrawNets();
        EXPECT_TRUE(g_drawn.empty());
        Stadium_Unload();
        for (const std::string& p : loaded)
            ZkRes_UnloadPackage(p.c_str());
        // Emptied so that the second pass begins with no packages and the teardown does not go
        // over the ones already unloaded.
        loaded.clear();
    }
}

// Both nets use the same node name, so it has to appear twice, once per basket.
TEST_F(Baskets, BothNetsAreDrawnWhenInView)
{
    LoadBaskets();
    Frames(1);
    g_drawn.clear();
    Basket_DrawNets();
    EXPECT_EQ(g_drawn, (std::vector<std::string>{"net_poly", "net_poly"}));
}

// Playing the same blend twice stands for a pause: the second call must leave the net exactly
// where it was, although the ball is inside it.
TEST_F(Baskets, APausedReplayFrameLeavesTheNetsStill)
{
    LoadBaskets();
    Frames(1);
    const std::vector<float> rest = NetMatrices(0);
    BasketReplayFrame a{}, b{};
    for (BasketReplayFrame* f : {&a, &b}) {
        // A rotation with 1 in element 0 and 0 elsewhere is no turn, so stands and rims are at
        // rest. A zeroed frame would not hold a valid rotation.
        f->standRotation0[0] = f->rimRotation0[0] = f->standRotation1[0] = f->rimRotation1[0] = 1.0f;
        f->clock[1] = 1;
        f->clock[2] = 5;
    }
    const float* anchor = Joint(g_BasketModels[1].netNode, 0);
    for (float* p : {a.ball, b.ball}) {
        p[0] = anchor[12];
        p[1] = anchor[13] - 15.0f;
        p[2] = anchor[14];
    }
    // The ball moves through the net between two frames: it swings.
    Basket_PlayReplayFrame(0.0f, &a, &b);
    Basket_PlayReplayFrame(0.5f, &a, &b);
    const std::vector<float> swung = NetMatrices(1);
    Basket_PlayReplayFrame(0.5f, &a, &b);
    EXPECT_EQ(NetMatrices(1), swung);
    // The recorded clock is shown; the live ball stays where it was.
    EXPECT_EQ(Glyph(0, 1), 1);
    EXPECT_EQ(Glyph(0, 3), 5);
    EXPECT_EQ(Basket_GetShared()->ball[1], 12.0f);
    // A reset request snaps the nets back to rest.
    float sagged = 0.0f;
    const std::vector<float> before = NetMatrices(0);
    for (size_t k = 0; k < rest.size(); ++k)
        sagged = std::fmax(sagged, std::fabs(before[k] - rest[k]));
    // Makes sure the net has left its rest pose, otherwise the check after the reset would prove
    // nothing.
    EXPECT_GT(sagged, 0.01f);
    Basket_RequestNetReset();
    // The blend is the same as before, so the request must act even while the replay is paused.
    Basket_PlayReplayFrame(0.5f, &a, &b);
    const std::vector<float> reset = NetMatrices(0);
    for (size_t k = 0; k < rest.size(); ++k)
        EXPECT_NEAR(reset[k], rest[k], 1e-3f) << k;
}

// A replay plays the rim as it was recorded: frames holding the rest pose and
// a hang's bend put the hoop where the live hang had it, part way between at
// a blend, and the net follows the replayed hoop and the replayed ball.
TEST_F(Baskets, AReplayBendsTheRimAsRecordedAndSwingsTheNet)
{
    LoadBaskets();
    Frames(1);
    const ZkSceneNode* model = g_BasketModels[1].model;
    ASSERT_TRUE(model);
    float rest[3], bent[3];
    for (int i = 0; i < 3; ++i)
        rest[i] = Joint(model, 3)[12 + i];
    const float* anchor = Joint(g_BasketModels[1].netNode, 0);
    const std::vector<float> restingNet = NetMatrices(1);

    // The live hang, taken as a basket frame would record it.
    Arena_SetRimHold(1, 1);
    const float hands[3] = {rest[0], rest[1] - 30.0f, rest[2] - 22.86f};
    Arena_PullRimToPoint(1, hands);
    // Taken while the rim is still bent, as the reset below clears the angles. The first three
    // angles make the stand's quaternion, the last three the rim's.
    float angles[6], standQuat[4], rimQuat[4];
    Rim_GetAngles(1, angles);
    Rim_EulerToQuat(angles, standQuat);
    Rim_EulerToQuat(angles + 3, rimQuat);
    // Poses the model with the live bend, to have a hoop position the replay can be measured
    // against.
    Frames(1);
    for (int i = 0; i < 3; ++i)
        bent[i] = Joint(model, 3)[12 + i];
    ASSERT_LT(bent[1], rest[1] - 3.0f);
    // The live rim goes back to rest, so any bend seen from here on comes from the replay frames.
    Arena_SetRimHold(1, 0);
    Rim_Reset(1);

    BasketReplayFrame a{}, b{};
    for (BasketReplayFrame* f : {&a, &b}) {
        f->standRotation0[0] = f->rimRotation0[0] = f->standRotation1[0] = f->rimRotation1[0] = 1.0f;
        // Both ball positions are kept far away, so the net moves only with the hoop in this part.
        for (float* p : {f->ball, f->previousBall}) {
            p[0] = 500.0f;
            p[1] = 12.0f;
        }
    }
    // Only the later frame and only basket 1 get the bend: blend 0 is rest, blend 1 is the full
    // hang.
    std::memcpy(b.standRotation1, standQuat, sizeof standQuat);
    std::memcpy(b.rimRotation1, rimQuat, sizeof rimQuat);
    Basket_PlayReplayFrame(0.0f, &a, &b);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Joint(model, 3)[12 + i], rest[i], 1e-3f) << "at the resting frame, " << i;
    Basket_PlayReplayFrame(1.0f, &a, &b);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Joint(model, 3)[12 + i], bent[i], 1e-2f) << "at the bent frame, " << i;
    EXPECT_NEAR(Joint(g_BasketModels[1].netNode, 0)[13], bent[1], 1e-2f) << "the net hangs from the replayed hoop";
    Basket_PlayReplayFrame(0.5f, &a, &b);
    const float half = Joint(model, 3)[13];
    // At the half blend the hoop must be at least half a centimetre away from either end, which
    // rules out a jump to the nearer frame.
    EXPECT_LT(half, rest[1] - 0.5f);
    EXPECT_GT(half, bent[1] + 0.5f);

    // The recorded ball drops through the resting hoop, 3 cm a frame: the
    // net swings as it did in play.
    std::vector<BasketReplayFrame> drop(31, a);
    for (size_t i = 0; i < drop.size(); ++i) {
        drop[i].ball[0] = rest[0];
        drop[i].ball[1] = rest[1] + 10.0f - 3.0f * float(i);
        drop[i].ball[2] = rest[2];
    }
    float moved = 0.0f;
    for (size_t i = 0; i + 1 < drop.size(); ++i)
        for (float t : {0.0f, 0.5f}) {
            Basket_PlayReplayFrame(t, &drop[i], &drop[i + 1]);
            const std::vector<float> now = NetMatrices(1);
            for (size_t k = 16; k < now.size(); k += 16)
                moved = std::fmax(moved, Distance(&now[k + 12], &restingNet[k + 12]));
        }
    EXPECT_GT(moved, 2.0f);
    EXPECT_NEAR(anchor[13], rest[1], 1e-2f);
}

// One reaction: the flags before, the event sent, its result and the flags after. A result of 0
// means the event was refused, and the flags must then be as they were.
struct ReactCase {
    const char* what;
    uint32_t flagsBefore;
    int event;
    int result;
    uint32_t flagsAfter;
};

// Events 0, 1, 3, 4 and 5 are rim hit, ball out of the net, dunk, grab and release. A rim hit is
// refused after another or during a hang, and a dunk after a dunk. A grab drops the rim-hit flag;
// a release drops the grab flag but keeps the hang. An unknown event returns 1 and changes
// nothing.
TEST_F(Baskets, BasketReactionsKeepTheirFlagsAndRefusals)
{
    LoadBaskets();
    const ReactCase cases[] = {
        {"rim hit", 0, 0, 1, kBasketReactRimHit | kBasketReactRimShake},
        {"rim hit after a rim hit", kBasketReactRimHit, 0, 0, kBasketReactRimHit},
        {"rim hit while hanging", kBasketReactHang, 0, 0, kBasketReactHang},
        {"dunk", 0, 3, 1, kBasketReactDunk | kBasketReactHang},
        {"dunk after a dunk", kBasketReactDunk, 3, 0, kBasketReactDunk},
        {"grab after a dunk", kBasketReactDunk | kBasketReactRimHit, 4, 1,
         kBasketReactGrab | kBasketReactDunk | kBasketReactHang},
        {"release", kBasketReactGrab | kBasketReactHang, 5, 1, kBasketReactHang},
        {"ball out of the net", kBasketReactRimHit, 1, 1, kBasketReactRimHit},
        {"unknown event", 0, 6, 1, 0},
    };
    PlayerRecord heavy{};
    heavy.weight = 300;
    for (const ReactCase& c : cases) {
        g_BasketModels[1].reactionFlags = c.flagsBefore;
        EXPECT_EQ(Arena_BasketReact(c.event, 1, &heavy, nullptr), c.result) << c.what;
        EXPECT_EQ(g_BasketModels[1].reactionFlags, c.flagsAfter) << c.what;
    }
    // The hang mass follows the dunker's weight, with a floor.
    g_BasketModels[0].reactionFlags = 0;
    // Basket -1 is expected to act on basket 0. The weight of 300 gives a mass of about 0.619, and
    // value 4 is 11.25 divided by it, about 18.17.
    Arena_BasketReact(3, -1, &heavy, nullptr);
    EXPECT_NEAR(g_BasketModels[0].reactionValues[2], 300 * 0.002063492f, 1e-5f);
    EXPECT_NEAR(g_BasketModels[0].reactionValues[4], 11.25f / (300 * 0.002063492f), 1e-4f);
    // Cleared again, because the dunk flag left by the last call would have the next dunk refused.
    g_BasketModels[0].reactionFlags = 0;
    Arena_BasketReact(3, 0, nullptr, nullptr);
    EXPECT_NEAR(g_BasketModels[0].reactionValues[2], 0.55f, 1e-6f);
    // The release puts the mass back to 1.25, and 11.25 / 1.25 gives the 9 checked below.
    Arena_BasketReact(5, 0, nullptr, nullptr);
    EXPECT_EQ(g_BasketModels[0].reactionValues[2], 1.25f);
    EXPECT_EQ(g_BasketModels[0].reactionValues[4], 9.0f);
}

// Pins the layout of the recorded frame: four rotations of 16 bytes fill 0 to 63, the two flag
// words follow at 64 and 68, and the ball positions of 12 bytes each start at 80 and 92. Moving or
// resizing a field would make recorded frames read wrongly.
TEST(BasketReplayFrame, HoldsItsFieldsAtTheirOffsets)
{
    EXPECT_EQ(offsetof(BasketReplayFrame, rimRotation0), 16u);
    EXPECT_EQ(offsetof(BasketReplayFrame, standRotation1), 32u);
    EXPECT_EQ(offsetof(BasketReplayFrame, flags0), 64u);
    EXPECT_EQ(offsetof(BasketReplayFrame, flags1), 68u);
    EXPECT_EQ(offsetof(BasketReplayFrame, ball), 80u);
    EXPECT_EQ(offsetof(BasketReplayFrame, previousBall), 92u);
    EXPECT_EQ(offsetof(BasketReplayFrame, clock), 104u);
}

} // namespace
