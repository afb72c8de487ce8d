/*
 * Checks the gameplay cameras at three levels: the mode registry with fake entries, the whole
 * camera system in a simulated game, and single modes driven on their own. Fake entries log their
 * calls in g_calls and take their answers from g_wants. CameraModesGame starts a game with a user
 * playing and runs full camera updates. CameraModeKinds builds on it, frees the ball and calls a
 * mode's update directly. Much of the state is global, so the fixtures put settings and selection
 * back around a test. Mode tables are in feet and are multiplied by 30.48 to compare with world
 * positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Game/camera/CameraModeKinds.h"
#include "Game/camera/CameraModes.h"
#include "Game/camera/CameraRig.h"
#include "Game/camera/CameraState.h"
#include "Game/camera/ScriptCam.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/gfx/zkview.h"
#include "Game/presentation/Director.h"
#include "Game/sim/RefereeCalls.h"
#include "sim/sim_fixture.h"

namespace {

// The step of one frame at 60 a second. Frame counts below are times in disguise: 30 frames are
// half a second, 90 are a second and a half.
constexpr float kDt = 1.0f / 60.0f;

// ---------------------------------------------------------------------------
// The registry with entries of its own: what it calls and in which order.

std::vector<int> g_calls;
// Answers handed out by FakeWants, indexed by entry id. It outlives a single test, so a test that
// relies on it clears it first.
int32_t g_wants[kCameraModeMax];

// The state pointer is not an address here: it carries the entry's small id and must not be
// dereferenced. Logs 100 + id, then fills a view whose eye x and heading come from the id, so a
// test can tell whose view reached the screen. Entry 3 alone puts its eye at z = 2500, to run into
// the registry's limit.
int32_t FakeUpdate(CameraModeEntry* e, void* state, float)
{
    const int id = int(reinterpret_cast<intptr_t>(state));
    g_calls.push_back(100 + id);
    e->view.eye[0] = float(id);
    e->view.eye[1] = 500.0f;
    e->view.eye[2] = id == 3 ? 2500.0f : -300.0f;
    e->view.target[0] = float(id);
    e->view.target[1] = 100.0f;
    e->view.target[2] = 400.0f;
    e->view.up[1] = 100.0f;
    e->view.fov = 0x2000;
    e->view.heading = 1000 * id;
    return 0;
}
// Logs 200 + id, so destroy calls can't be confused with the updates logged from 100.
void FakeDestroy(void* state) { g_calls.push_back(200 + int(reinterpret_cast<intptr_t>(state))); }
int32_t FakeWants(void* state) { return g_wants[reinterpret_cast<intptr_t>(state)]; }

// Builds an entry by value for the registry tests. The memset matters: callbacks not set below
// stay null, which one test uses to show that settings are skipped, and the view starts at zero.
CameraModeEntry Fake(int id)
{
    CameraModeEntry e;
    std::memset(&e, 0, sizeof e);
    e.update = FakeUpdate;
    e.state = reinterpret_cast<void*>(intptr_t(id));
    e.destroy = FakeDestroy;
    e.wantsControl = FakeWants;
    return e;
}

TEST(CameraModeRegistry, HoldsSixteenEntriesAndDestroysThemLastToFirst)
{
    CameraModeRegistry reg;
    CameraModes_Init(&reg);
    for (int i = 0; i < kCameraModeMax; ++i) {
        const CameraModeEntry e = Fake(i);
        EXPECT_EQ(CameraModes_Add(&reg, &e), 1) << i;
    }
    // A seventeenth entry is refused with 0. Its id, 99, would log 299, so the size and order
    // checks on g_calls below also show that it was not stored.
    const CameraModeEntry extra = Fake(99);
    EXPECT_EQ(CameraModes_Add(&reg, &extra), 0);
    EXPECT_EQ(reg.count, kCameraModeMax);
    // The log is shared by the tests, so what an earlier one left must go before the destroy calls
    // are counted. The expected sequence is then 215, 214, down to 200.
    g_calls.clear();
    CameraModes_Clear(&reg);
    ASSERT_EQ(g_calls.size(), size_t(kCameraModeMax));
    for (int i = 0; i < kCameraModeMax; ++i)
        EXPECT_EQ(g_calls[i], 200 + kCameraModeMax - 1 - i);
    EXPECT_EQ(reg.count, 0);

    // Near and far planes of its own, the window as initialised.
    float top, left, width, height, nearDist, farDist;
    ZkView_GetProjection(&reg.view, &top, &left, &width, &height, &nearDist, &farDist);
    EXPECT_EQ(nearDist, 55.0f);
    EXPECT_EQ(farDist, 30000.0f);
    EXPECT_GT(width, 0.0f);
}

TEST(CameraModeRegistry, OffersTheScreenInOrderAndKeepsTheLastWinner)
{
    CameraModeRegistry reg;
    CameraModes_Init(&reg);
    for (int i = 0; i < 4; ++i) {
        const CameraModeEntry e = Fake(i);
        CameraModes_Add(&reg, &e);
    }
    // An entry without a settings callback ignores settings.
    const CameraSettings s = {1, 1, 1, 1, 1, 1};
    CameraModes_ApplySettings(&reg, 1, &s);

    // Nobody wants it yet: the view is left as initialised.
    std::memset(g_wants, 0, sizeof g_wants);
    const float eyeBefore = reg.view.eye[0];
    g_calls.clear();
    // A null order means registration order. The four updates run although no entry wants the
    // screen, so modes keep moving while they are not shown.
    CameraModes_Update(&reg, kDt, nullptr);
    EXPECT_EQ(g_calls, (std::vector<int>{100, 101, 102, 103}));
    EXPECT_EQ(reg.currentEntry, nullptr);
    EXPECT_EQ(reg.view.eye[0], eyeBefore);

    // Both 1 and 2 want it: the order decides.
    g_wants[1] = g_wants[2] = 1;
    // The array has to span kCameraModeMax places. The places after the four given are zero and
    // name entry 0 again, which is harmless here because entry 0 declines control.
    const int32_t order[kCameraModeMax] = {0, 2, 1, 3};
    CameraModes_Update(&reg, kDt, order);
    EXPECT_EQ(reg.current, 2);
    // Entry 2 is asked before entry 1 in this order and wins, though both want control. FakeUpdate
    // gives it heading 1000 * 2 = 2000.
    EXPECT_EQ(CameraModes_GetYaw(&reg), 2000);
    EXPECT_NEAR(reg.view.eye[0], 2.0f, 0.01f);
    CameraModes_Update(&reg, kDt, nullptr);
    EXPECT_EQ(reg.current, 1);

    // Nobody answers: the previous winner stays.
    g_wants[1] = g_wants[2] = 0;
    CameraModes_Update(&reg, kDt, nullptr);
    EXPECT_EQ(reg.current, 1);
    EXPECT_EQ(reg.currentEntry, &reg.entries[1]);

    // An eye beyond z = 1832.56 is drawn from there.
    g_wants[3] = 1;
    // The limit applies to the registry's copy, not to the mode: entry 3 keeps its own 2500 while
    // currentView and the drawn view stop at 1832.56. A mode can thus go on from its unclamped
    // position in the next frame.
    CameraModes_Update(&reg, kDt, nullptr);
    EXPECT_EQ(reg.current, 3);
    EXPECT_EQ(reg.entries[3].view.eye[2], 2500.0f);
    EXPECT_EQ(reg.currentView.eye[2], 1832.56f);
    EXPECT_NEAR(reg.view.eye[2], 1832.56f, 0.05f);
    g_wants[3] = 0;
}

// The invalid cases sit just outside the range at both ends, -1 and 6, plus one far out, so the
// lookup has to check its bounds rather than index blindly.
TEST(CameraModeNames, ReadAsTheUserSeesThem)
{
    const struct {
        int32_t kind;
        const char* name;
    } cases[] = {
        {kCameraModeIso, "Iso"},    {kCameraModeFollow, "Follow"}, {kCameraModeHigh, "High"},
        {kCameraModePress, "Press"}, {kCameraModeSide, "Side"},     {-1, "Invalid"},
        {6, "Invalid"},             {1000, "Invalid"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Camera_GetModeKindName(c.kind), c.name) << c.kind;
}

// Below y = 120 the x limit is 860, from 120 upwards it is 2000; z is held to 3500 at either
// height. The 119.9 and 120.0 rows pin the boundary to the upper side. In the last row a low point
// at x = -2500 ends at -860, so the tighter limit wins.
TEST(CameraModeArena, ClampsLowPointsToTheStandsAndAllToTheArena)
{
    const struct {
        float in[3];
        float out[3];
    } cases[] = {
        {{900.0f, 100.0f, 0.0f}, {860.0f, 100.0f, 0.0f}},
        {{-900.0f, 119.9f, 0.0f}, {-860.0f, 119.9f, 0.0f}},
        {{1500.0f, 120.0f, 0.0f}, {1500.0f, 120.0f, 0.0f}},
        {{2500.0f, 500.0f, -4000.0f}, {2000.0f, 500.0f, -3500.0f}},
        {{-2500.0f, 50.0f, 3600.0f}, {-860.0f, 50.0f, 3500.0f}},
    };
    for (const auto& c : cases) {
        // The clamp works in place, so a copy keeps the table's input for the failure message.
        float p[3] = {c.in[0], c.in[1], c.in[2]};
        Camera_ClampToArena(p);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(p[i], c.out[i]) << c.in[0] << " " << c.in[1] << " " << c.in[2];
    }
}

// ---------------------------------------------------------------------------
// The game's cameras on a court.

class CameraModesGame : public SimGame {
protected:
    // Order matters. The simulation must exist first, and the settings are reset because a chosen
    // camera outlasts a game. User play is switched on before Camera_Setup, since setup with
    // computer teams only makes a demonstration pick.
    void SetUp() override
    {
        SimGame::SetUp();
        Camera_ResetModeSettings();
        ZkRandom_Seed(&g_GameRandom, 11);
        Start(kGameTypeExhibition);
        g_SimGameState = kGameStateLive;
        g_PregameSeqActive = 0;
        g_SimFrameDt = kDt;
        UserPlay(true);
        Camera_InitState();
        Camera_Setup();
    }
    // The cameras go before the simulation they look at. Some tests have already called
    // Camera_Shutdown themselves, so it has to bear a second call. The settings are reset again so
    // that a camera chosen here does not leak into a later test.
    void TearDown() override
    {
        Camera_Shutdown();
        Camera_ResetModeSettings();
        UserPlay(false);
        SimGame::TearDown();
    }
    // Puts controller 0 on a side or on none. With none, Camera_IsDemoPlay reports computer-only
    // play.
    static void UserPlay(bool on) { Settings_SetControllerSide(0, on ? 1 : 0); }
    // Writes the camera state before each update, so a change made during one update does not
    // carry into the next. The default state is ordinary play; tests pass another to look at dead
    // balls.
    static void Frames(int n, int32_t state = CAM_IN_PLAY_STATE)
    {
        for (int i = 0; i < n; ++i) {
            g_CameraState = state;
            Camera_Update(kDt);
        }
    }
    // The first n places of the order in which the modes are offered the screen, as a vector so
    // that a mismatch prints whole.
    static std::vector<int32_t> Order(int n)
    {
        return std::vector<int32_t>(g_CameraModeOrder, g_CameraModeOrder + n);
    }
};

// Slot and kind are different numbers. The kinds array maps slot to kind: High is kind 3 in slot
// 2, Side is kind 5 in slot 4. The current entry and the order list hold slots, while selection
// and names take kinds.
TEST_F(CameraModesGame, RegistersSixModesAndShowsHighInUserPlay)
{
    ASSERT_EQ(g_CameraModeRegistry.count, 6);
    const int32_t kinds[6] = {0, 1, 3, 2, 5, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g_CameraModeKinds[i], kinds[i]) << i;
    for (int i = 6; i < kCameraModeMax; ++i)
        EXPECT_EQ(g_CameraModeKinds[i], -1) << i;
    // Slot 0 is asked first, then the user's camera, here High in slot 2, then the rest in
    // ascending order. Unused places still hold their slot numbers, up to 15.
    EXPECT_EQ(Order(5), (std::vector<int32_t>{0, 2, 1, 3, 4}));
    EXPECT_EQ(g_CameraModeOrder[kCameraModeMax - 1], 15);
    // High is created on the same state type as Follow, and Press on the same type as Side. The
    // counts return to zero after shutdown, which shows that the destroy callbacks ran.
    EXPECT_EQ(CamFollow_GetInstanceCount(), 2);
    EXPECT_EQ(CamSide_GetInstanceCount(), 2);

    Frames(3);
    EXPECT_EQ(g_CameraModeRegistry.current, 2);
    EXPECT_EQ(Camera_GetSelectedModeKind(), kCameraModeHigh);
    EXPECT_EQ(Camera_GetDrawView(), &g_CameraModeRegistry.view);
    EXPECT_EQ(Camera_GetViewYaw(), g_CameraModeRegistry.currentView.heading);
    // Dead balls are the broadcast rig's.
    Frames(1, CAM_JUMP_BALL_STATE);
    EXPECT_EQ(Camera_GetDrawView(), &g_CameraRig.view);

    Camera_Shutdown();
    EXPECT_EQ(g_CameraModeRegistry.count, 0);
    EXPECT_EQ(CamFollow_GetInstanceCount(), 0);
    EXPECT_EQ(CamSide_GetInstanceCount(), 0);
}

TEST_F(CameraModesGame, TheChosenCameraAndItsSettingsLastUntilANetworkGameLoads)
{
    Camera_SelectModeKind(kCameraModeSide);
    // The chosen slot 4 moves to second place, behind slot 0, and the others close up without
    // changing their relative order.
    EXPECT_EQ(Order(6), (std::vector<int32_t>{0, 4, 1, 2, 3, 5}));
    EXPECT_EQ(g_CameraUserEntry, 4);
    EXPECT_EQ(g_CameraChosenEntry, 4);
    EXPECT_EQ(g_CameraRig.modeChangePending, 1);
    EXPECT_EQ(g_CameraRig.modeChangeSlot, 4);
    EXPECT_EQ(g_CameraRig.modeChangeParams[0], 2);

    const CameraSettings mine = {4, 0, 1, 1, 0, 1};
    Camera_SetModeSettings(&mine);
    // The settings are compared byte for byte, which works only while the struct is plain integers
    // without padding.
    EXPECT_EQ(std::memcmp(Camera_GetModeSettings(), &mine, sizeof mine), 0);
    Frames(2);
    EXPECT_EQ(g_CameraModeRegistry.current, 4);

    // The next offline game keeps both.
    Camera_Shutdown();
    // Setup after a shutdown stands for starting another game. The choice and the settings live
    // outside the registry, so they survive although its entries were destroyed and built again.
    Camera_Setup();
    Frames(2);
    EXPECT_EQ(g_CameraModeRegistry.current, 4);
    EXPECT_EQ(Camera_GetSelectedModeKind(), kCameraModeSide);
    EXPECT_EQ(std::memcmp(&g_CameraSettingsTable[0][4], &mine, sizeof mine), 0);

    // A network game's load puts High and the defaults back.
    Camera_CopyNetworkDefaults();
    // A chosen entry of 0 goes with no choice made, while the user entry still names the camera to
    // show, slot 2. The two have to be put back together.
    EXPECT_EQ(g_CameraChosenEntry, 0);
    EXPECT_EQ(g_CameraUserEntry, 2);
    // Side's defaults: zoom level 2, lens level 3, height level 2, with key zoom, flip and reverse
    // off. They replace the table row that held the user's values, at index 4, Side's slot.
    const CameraSettings side = {2, 3, 2, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&g_CameraSettingsTable[0][4], &side, sizeof side), 0);
    Camera_Shutdown();
    Camera_Setup();
    Frames(1);
    EXPECT_EQ(g_CameraModeRegistry.current, 2);

    // A kind nobody registered chooses nothing.
    Camera_SelectModeKind(42);
    EXPECT_EQ(g_CameraUserEntry, 2);
}

TEST_F(CameraModesGame, ComputerOnlyPlayCyclesDemonstrationPicksAfterFourSeconds)
{
    // The fixture set the cameras up for user play. They are shut down and set up again after the
    // switch, because the first pick is made during setup.
    Camera_Shutdown();
    UserPlay(false);
    ASSERT_EQ(Camera_IsDemoPlay(), 1);
    Camera_Setup();
    const int32_t first = g_CameraDemoPick;
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 10);
    EXPECT_EQ(g_CameraChosenEntry, 0);
    // In demonstration play slot 0 stands in the first two places, which pushes the rest back by
    // one. That is why the last place holds 14 here and 15 in user play.
    EXPECT_EQ(Order(4), (std::vector<int32_t>{0, 0, 1, 2}));
    EXPECT_EQ(g_CameraModeOrder[kCameraModeMax - 1], 14);

    // The modes are not updated: the scripted camera shows the pick's
    // demonstration shot on the registry's view meanwhile.
    const CameraModeView before = g_CameraModeRegistry.entries[2].view;
    // The whole view of slot 2 is compared before and after, so a single changed field would show
    // that the mode had been updated.
    Frames(5);
    EXPECT_EQ(std::memcmp(&before, &g_CameraModeRegistry.entries[2].view, sizeof before), 0);
    EXPECT_EQ(Camera_GetDrawView(), &g_CameraModeRegistry.view);
    float eye[3];
    ScriptCam_GetEye(eye);
    EXPECT_NEAR(g_CameraModeRegistry.view.eye[0], eye[0], 0.01f);
    EXPECT_NEAR(g_CameraModeRegistry.view.eye[2], eye[2], 0.01f);
    // A dead ball shows its demonstration shot on the rig's view.
    Frames(1, CAM_JUMP_BALL_STATE);
    EXPECT_EQ(Camera_GetDrawView(), &g_CameraRig.view);
    ScriptCam_GetEye(eye);
    EXPECT_NEAR(g_CameraRig.view.eye[0], eye[0], 0.01f);
    Frames(1);

    // A catch within 4 s changes nothing; after them it picks another.
    g_SimTime = g_CameraRig.demoCycleStart + 3.9f;
    // The pick is timed from demoCycleStart, not from the last call. At 3.9 s it stays; at 4.1 s a
    // new one is made and the start moves to the current time.
    Camera_AdvanceDemoCamera();
    EXPECT_EQ(g_CameraDemoPick, first);
    g_SimTime = g_CameraRig.demoCycleStart + 4.1f;
    Camera_AdvanceDemoCamera();
    EXPECT_NE(g_CameraDemoPick, first);
    EXPECT_EQ(g_CameraRig.demoCycleStart, g_SimTime);

    // Never the same twice in a row, always 1..10.
    int counts[12] = {};
    // Enough draws to make the weighting visible. With the two ends at half weight and repeats
    // excluded, an inner pick comes about 220 times in 2000 and an end about 115, so the plain
    // comparisons below have ample room.
    for (int i = 0; i < 2000; ++i) {
        const int32_t was = g_CameraDemoPick;
        Camera_PickDemoCamera();
        ASSERT_NE(g_CameraDemoPick, was);
        ASSERT_GE(g_CameraDemoPick, 1);
        ASSERT_LE(g_CameraDemoPick, 10);
        ++counts[g_CameraDemoPick];
    }
    // 1 and 10 come half as often as the others.
    EXPECT_LT(counts[1], counts[5]);
    EXPECT_LT(counts[10], counts[5]);

    // A pending mode change holds the pick.
    g_CameraRig.modeChangePending = 1;
    const int32_t held = g_CameraDemoPick;
    g_SimTime += 10.0f;
    Camera_AdvanceDemoCamera();
    EXPECT_EQ(g_CameraDemoPick, held);
}

TEST_F(CameraModesGame, UserPlayMakesNoDemonstrationPick)
{
    // Moving the clock on is not enough: with a user playing, the advance call leaves the pick as
    // it was.
    const int32_t pick = g_CameraDemoPick;
    g_SimTime = 100.0f;
    Camera_AdvanceDemoCamera();
    EXPECT_EQ(g_CameraDemoPick, pick);
}

// The latch keeps two values: pending, the direction last noticed, and latched, the one the modes
// see. A new direction becomes latched only after it has stood for a short time, so brief changes
// of possession do not turn the camera.
TEST_F(CameraModesGame, TheAttackDirectionReachesTheModesLateAndNotDuringAJumpBall)
{
    Camera_ResetDirectionLatch();
    g_CameraRig.direction = -1;
    // Three calls are needed here: the first and the second, 0.02 s later, still give 0, and the
    // third brings -1.
    Camera_UpdateDirectionLatch(kDt);
    EXPECT_EQ(Camera_GetLatchedDirection(), 0);
    Camera_UpdateDirectionLatch(0.02f);
    EXPECT_EQ(Camera_GetLatchedDirection(), 0);
    Camera_UpdateDirectionLatch(0.02f);
    EXPECT_EQ(Camera_GetLatchedDirection(), -1);

    // During the toss it waits.
    g_SimBall->state = kBallStateToss;
    g_CameraRig.direction = 1;
    // Ten frames are about 0.17 s, far more than the latch needed above, and yet the old direction
    // stays while the ball is in the toss state.
    for (int i = 0; i < 10; ++i)
        Camera_UpdateDirectionLatch(kDt);
    EXPECT_EQ(Camera_GetLatchedDirection(), -1);
    g_SimBall->state = kBallStateLoose;
    g_SimGameState = GAMESTATE_JUMP_BALL;
    Camera_UpdateDirectionLatch(kDt);
    // The game state blocks as well, even with the ball no longer in the toss. The pending value
    // does not move either, so the waiting time starts only after the jump ball.
    EXPECT_EQ(g_CameraDirectionLatch.pending, -1);
    g_SimGameState = GAMESTATE_LIVE;
    // Four frames, about 0.067 s, cover both noticing the change and waiting it out.
    for (int i = 0; i < 4; ++i)
        Camera_UpdateDirectionLatch(kDt);
    EXPECT_EQ(Camera_GetLatchedDirection(), 1);
    // An overtime's restart starts from no direction again.
    Camera_ClearRestartRecord();
    EXPECT_EQ(Camera_GetLatchedDirection(), 0);
    EXPECT_EQ(g_CameraDirectionLatch.pending, 0);
}

TEST_F(CameraModesGame, PracticeFollowsAChangeEvenDuringTheToss)
{
    Camera_Shutdown();
    // The fixture has already started an exhibition game, and the game type is given at the start.
    // The simulation is therefore taken down and raised again by hand, between camera shutdown and
    // setup; the fixture's own TearDown ends the new one.
    SimGame::TearDown();
    SimGame::SetUp();
    Start(kGameTypePractice, kPracticeScrimmage);
    Camera_Setup();
    g_SimBall->state = kBallStateToss;
    g_CameraRig.direction = -1;
    for (int i = 0; i < 4; ++i)
        Camera_UpdateDirectionLatch(kDt);
    EXPECT_EQ(Camera_GetLatchedDirection(), -1);
}

TEST_F(CameraModesGame, ReplayCutsNeedTheSwitchAndAnIdleReplayChannel)
{
    Camera_SetChannelBusyQuery(nullptr);   // no director: no channel is busy
    // With no query installed, a held channel 3 goes unseen and cuts stay allowed. Once the
    // director's hooks are registered, the same hold forbids them.
    Director_HoldChannel(3);
    EXPECT_EQ(Camera_AreReplayCutsAllowed(), 1);
    Director_ReleaseChannel(3);
    Director_RegisterHooks();
    EXPECT_EQ(Camera_AreReplayCutsAllowed(), 1);
    Camera_SetReplayCutSwitch(0);
    EXPECT_EQ(Camera_AreReplayCutsAllowed(), 0);
    // Switching cuts off lasts only until the next camera update, which allows them again. Whoever
    // wants them off for longer has to repeat the call.
    Frames(1);
    EXPECT_EQ(Camera_AreReplayCutsAllowed(), 1);
    Director_HoldChannel(3);
    EXPECT_EQ(Camera_AreReplayCutsAllowed(), 0);
    Director_ReleaseChannel(3);
    EXPECT_EQ(Camera_AreReplayCutsAllowed(), 1);
}

// For a held ball the focus mixes joints: x and z are the midpoint of joints 3 and 7, the height
// is that of joint 9 but at most 213.36, and vertical velocity is zero. A holder's jump therefore
// can't lift the camera without limit.
TEST_F(CameraModesGame, TheBallFocusIsTheHoldersHipsOrTheBall)
{
    SimPlayer* holder = g_SimPlayerList;
    GiveBall(holder);
    Place(holder, 120.0f, -300.0f);
    float p[3], v[3];
    EXPECT_EQ(Camera_GetBallFocus(p, v), kCameraBallHeld);
    const ZkMatrix* j = holder->ent.joints;
    EXPECT_FLOAT_EQ(p[0], (j[3].m[12] + j[7].m[12]) * 0.5f);
    EXPECT_FLOAT_EQ(p[2], (j[3].m[14] + j[7].m[14]) * 0.5f);
    EXPECT_FLOAT_EQ(p[1], j[9].m[13] < 213.36f ? j[9].m[13] : 213.36f);
    EXPECT_EQ(v[1], 0.0f);

    Sim_DetachBall(g_SimBall, kBallStatePass);
    BallAt(-200.0f, 400.0f, 150.0f);
    EXPECT_EQ(Camera_GetBallFocus(p, v), kCameraBallPassed);
    EXPECT_FLOAT_EQ(p[0], -200.0f);
    EXPECT_FLOAT_EQ(p[1], 150.0f);
    // A shot is reported as loose; only a pass has an answer of its own.
    g_SimBall->state = kBallStateShot;
    EXPECT_EQ(Camera_GetBallFocus(p, v), kCameraBallLoose);
}

// The arguments after the switch are the step, the two goal scales, the time in and the time back.
// The blend moves a and b from 1 towards the goals along a smoothstep.
TEST_F(CameraModesGame, KeyZoomBlendsInWhileTheHolderIsInTheLaneAndBackOut)
{
    SimPlayer* holder = nullptr;
    for (SimPlayer* p : Players())
        if (p->team == g_OffenseTeam)
            holder = p;
    ASSERT_NE(holder, nullptr);
    GiveBall(holder);
    // The lane at the attacked end depends on the side: z is 1100 or -1100. The assertion after
    // placing the holder guards the set-up, since outside the lane the blend would not start.
    const float laneZ = 1100.0f * float(g_OffenseTeam->gameState->Direction);
    Place(holder, 0.0f, laneZ);
    ASSERT_EQ(Court_IsInLane(holder, 25.0f), 1);

    CameraKeyBlend blend;
    Camera_ResetKeyBlend(&blend);
    // Both start at 0 so that the 1.0 found after the switched-off call shows it writes its
    // outputs even then.
    float a = 0.0f, b = 0.0f;
    // Switched off, nothing moves.
    Camera_UpdateKeyBlend(&a, &b, &blend, 0, 0.5f, 0.5f, 0.75f, 1.0f, 1.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    // Half way through the second the smoothstep stands half way.
    Camera_UpdateKeyBlend(&a, &b, &blend, 1, 0.5f, 0.5f, 0.75f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 0.875f);
    // The time adds up to 0.75, where the smoothstep gives 1.6875 - 0.84375 = 0.84375, so a is 1 -
    // 0.5 * 0.84375 = 0.578125. The next call overshoots the second and has to stop exactly at the
    // goals.
    Camera_UpdateKeyBlend(&a, &b, &blend, 1, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 1.0f - 0.5f * (3 * 0.5625f - 2 * 0.421875f));
    Camera_UpdateKeyBlend(&a, &b, &blend, 1, 1.0f, 0.5f, 0.75f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.75f);
    // Out of the lane it goes back to 1 over the time back.
    Place(holder, 0.0f, 0.0f);
    Camera_UpdateKeyBlend(&a, &b, &blend, 1, 1.0f, 0.5f, 0.75f, 1.0f, 2.0f);
    // One second of a two-second return is half way, so a has regained half of the 0.5 it had lost
    // and stands at 0.75.
    EXPECT_FLOAT_EQ(a, 0.5f + 0.5f * 0.5f);
    Camera_UpdateKeyBlend(&a, &b, &blend, 1, 1.0f, 0.5f, 0.75f, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

// A fixed view is a request that waits. Applying it in user play leaves it pending; the first
// application in demonstration play consumes it and copies eye, target and projection scale to the
// rig.
TEST_F(CameraModesGame, AFixedViewIsShownOnceInDemonstrationPlayOnly)
{
    const float eye[3] = {100.0f, 400.0f, -900.0f};
    const float target[3] = {0.0f, 50.0f, 1400.0f};
    Camera_SetFixedView(eye, target, 2.0f);
    EXPECT_EQ(g_CameraFixedView.pending, 1);
    Camera_ApplyFixedView();   // user play
    EXPECT_EQ(g_CameraFixedView.pending, 1);

    UserPlay(false);
    Camera_ApplyFixedView();
    EXPECT_EQ(g_CameraFixedView.pending, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_CameraRig.eye[i], eye[i]);
        EXPECT_EQ(g_CameraRig.goalTarget[i], target[i]);
    }
    EXPECT_EQ(g_CameraRig.view.projScale, 2.0f);
    EXPECT_NEAR(g_CameraRig.view.eye[2], -900.0f, 0.01f);
}

// ---------------------------------------------------------------------------
// The modes themselves, each on its own entry, with the ball where a test
// puts it.

class CameraModeKinds : public CameraModesGame {
protected:
    // Clears what the game start left behind. A latched side or a held ball would start a swing or
    // change the spring values before the test begins.
    void SetUp() override
    {
        CameraModesGame::SetUp();
        Camera_ResetDirectionLatch();
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        g_SimBall->state = kBallStateLoose;
    }
    // Sets the side the modes see at once, without the latch's delay, so frame counts after it
    // start at the change.
    static void Latch(int32_t side) { g_CameraDirectionLatch.latched = side; }
    // Calls the mode's update directly, bypassing the registry: no order, no choice of winner and
    // no limit on the drawn view get in the way.
    static void Run(CameraModeEntry& e, int frames)
    {
        for (int i = 0; i < frames; ++i)
            e.update(&e, e.state, kDt);
    }
    static CameraSettings Settings(int zoom, int fov, int height, int key = 0, int flip = 0, int reverse = 0)
    {
        return CameraSettings{zoom, fov, height, key, flip, reverse};
    }
};

// Columns are feet, but the lens is in degrees: levels 0 to 4 give 20, 30, 45, 60 and 75. The lens
// also moves other columns: High at zoom 0 stands at 12 feet with 45 degrees and at 16 with 30. In
// the last row 9, -3, 7 act as 4, 0, 4.
TEST_F(CameraModeKinds, HighAndFollowTablesFollowTheSettings)
{
    const struct {
        bool high;
        CameraSettings s;
        float distance, height, zFar, zNear, xMax, fov;
    } cases[] = {
        {false, {0, 0, 0, 0, 0, 0}, 20, 4, -62, -15, 17, 20},
        {false, {4, 4, 4, 0, 0, 0}, 24.5f, 12, -58, 6, 13, 75},
        {false, {3, 4, 1, 0, 0, 0}, 20, 6, -58, 7.5f, 13, 75},
        {true, {2, 3, 2, 0, 0, 0}, 18, 22, -70, 11, 15, 60},
        {true, {0, 2, 4, 0, 0, 0}, 12, 29.5f, -70, 26, 15, 45},
        {true, {0, 1, 4, 0, 0, 0}, 16, 30, -74, 25, 17, 30},
        {true, {9, -3, 7, 0, 0, 0}, 36, 30, -74, 3, 17, 20},   // levels held to 0..4
    };
    for (const auto& c : cases) {
        FollowCamState st;
        CameraModeEntry e;
        if (c.high)
            CamHigh_Create(&e, &st, &c.s);
        else
            CamFollow_Create(&e, &st, &g_CamFollowConfig, &c.s);
        EXPECT_EQ(st.kind, c.high ? kFollowKindHigh : kFollowKindFollow);
        EXPECT_EQ(st.distance, c.distance) << c.high << " " << c.s.zoom << c.s.fov << c.s.height;
        EXPECT_EQ(st.eyeHeight, c.height) << c.high << " " << c.s.zoom << c.s.fov << c.s.height;
        EXPECT_EQ(st.eyeZFar, c.zFar) << c.high << " " << c.s.zoom << c.s.fov << c.s.height;
        EXPECT_EQ(st.eyeZNear, c.zNear) << c.high << " " << c.s.zoom << c.s.fov << c.s.height;
        EXPECT_EQ(st.eyeXMax, c.xMax);
        EXPECT_EQ(st.eyeXMin, -c.xMax);
        EXPECT_EQ(st.fovDegrees, c.fov);
        EXPECT_EQ(st.fovAngle, Cam_DegreesToAngle(c.fov));
        EXPECT_EQ(st.keyDistanceScale, 0.75f);
        // Instances are counted, so a created mode is destroyed before its state leaves scope and
        // the next row builds another.
        e.destroy(e.state);
    }
}

TEST_F(CameraModeKinds, WithoutFlipHighLooksUpTheCourtWhoeverAttacks)
{
    FollowCamState st;
    CameraModeEntry e;
    const CameraSettings s = Settings(2, 3, 2);
    CamHigh_Create(&e, &st, &s);
    BallAt(100.0f, -800.0f, 100.0f);
    Latch(-1);
    // Four seconds, enough for the spring to settle. The eye may then stand between -2133.6 and
    // 335.28 along the court, at a height of 670.56.
    Run(e, 240);
    EXPECT_EQ(e.view.heading, 0);
    EXPECT_EQ(e.view.transitioning, 0);
    EXPECT_LT(e.view.eye[2], e.view.target[2]);
    // The eye's range along the court is not mirrored.
    EXPECT_GE(e.view.eye[2], -70.0f * 30.48f - 0.01f);
    EXPECT_LE(e.view.eye[2], 11.0f * 30.48f + 0.01f);
    EXPECT_NEAR(e.view.eye[1], 22.0f * 30.48f, 0.01f);
    EXPECT_EQ(e.view.fov, Cam_DegreesToAngle(60.0f));
    EXPECT_EQ(e.view.up[1], 100.0f);
    e.destroy(e.state);
}

// With the ball at z = 1200 and a distance of 609.6, the eye would want to stand near 590. The
// table stops it at -15 feet, -457.2, and the look point is placed 609.6 ahead of that, near 152,
// instead of staying on the ball.
TEST_F(CameraModeKinds, FollowNeverComesNearerTheAttackedEndThanItsTable)
{
    FollowCamState st;
    CameraModeEntry e;
    const CameraSettings s = Settings(0, 0, 0);
    CamFollow_Create(&e, &st, &g_CamFollowConfig, &s);
    Latch(1);
    BallAt(0.0f, 1200.0f, 100.0f);
    Run(e, 300);
    EXPECT_NEAR(e.view.eye[2], -15.0f * 30.48f, 0.01f);
    // The look point keeps the yaw direction: straight up the court.
    EXPECT_NEAR(e.view.target[2] - e.view.eye[2], 20.0f * 30.48f, 0.5f);
    e.destroy(e.state);
}

TEST_F(CameraModeKinds, AFlipSwingTurnsHalfWayRoundInASecondAndAHalf)
{
    int32_t directions[2];
    for (int reverse = 0; reverse < 2; ++reverse) {
        FollowCamState st;
        CameraModeEntry e;
        const CameraSettings s = Settings(2, 3, 2, 0, 1, reverse);
        CamHigh_Create(&e, &st, &s);
        BallAt(300.0f, 0.0f, 100.0f);
        Latch(1);
        // Two seconds let the opening swing from no side finish, so the turn measured next starts
        // from rest.
        Run(e, 120);
        ASSERT_EQ(e.view.transitioning, 0);
        EXPECT_EQ(e.view.heading, 0);

        Latch(-1);
        Run(e, 1);
        EXPECT_EQ(e.view.transitioning, 1);
        // The frame that notices the change only loads the timer, so it still reads the full 1.5
        // here. The 45 frames that follow are half the swing, a quarter turn, which is why nearly
        // the whole distance lies across the court.
        EXPECT_EQ(st.track.swingTimer, 1.5f);
        directions[reverse] = st.track.swingDirection;
        // Released from the clamps in the middle: the eye stands the whole
        // distance from the look point, off to one side.
        Run(e, 45);
        const float D = st.distance * 30.48f;
        const float dx = e.view.target[0] - e.view.eye[0];
        const float dz = e.view.target[2] - e.view.eye[2];
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), D, 2.0f);
        EXPECT_GT(std::fabs(dx), 0.9f * D);
        // Counts the 1 + 45 frames already run. The cap of 100 ends the loop if the swing never
        // finishes, and the window of 90 to 92 leaves room for rounding in the summed steps.
        int frames = 46;
        while (e.view.transitioning && frames < 100) {
            Run(e, 1);
            ++frames;
        }
        EXPECT_GE(frames, 90);
        EXPECT_LE(frames, 92);
        EXPECT_EQ(st.track.swingProgress, 1.0f);
        // It now faces -z; Reverse mirrors it to the other end.
        EXPECT_EQ(e.view.heading, reverse ? -32768 : 32768);
        if (reverse)
            EXPECT_GT(e.view.target[2], e.view.eye[2]);
        else
            EXPECT_LT(e.view.target[2], e.view.eye[2]);
        e.destroy(e.state);
    }
    EXPECT_NE(directions[0], directions[1]) << "Reverse turns the swing the other way";
}

// Jump balls and introductions both hold a side change back; attackSide takes the waiting value in
// the first live frame, and previousSide keeps the 0 it came from.
TEST_F(CameraModeKinds, ASideChangeDuringAJumpBallWaitsButNotInPractice)
{
    FollowCamState st;
    CameraModeEntry e;
    const CameraSettings s = Settings(2, 3, 2, 0, 1, 0);
    CamHigh_Create(&e, &st, &s);
    g_SimGameState = GAMESTATE_JUMP_BALL;
    Latch(-1);
    Run(e, 2);
    EXPECT_EQ(st.track.attackSide, 0);
    g_SimGameState = GAMESTATE_INTRODUCTIONS;
    Run(e, 2);
    EXPECT_EQ(st.track.attackSide, 0);
    g_SimGameState = GAMESTATE_LIVE;
    Run(e, 1);
    EXPECT_EQ(st.track.attackSide, -1);
    EXPECT_EQ(st.track.previousSide, 0);
    // From no side the swing runs at double speed.
    Run(e, 1);
    // The timer loses two steps in one frame, leaving about 1.467; at normal speed it would stand
    // at about 1.483.
    EXPECT_NEAR(st.track.swingTimer, 1.5f - 2 * kDt, 1e-4f);
    e.destroy(e.state);
}

// The spring stiffness shows which situation is in force: 32 with a holder, 16 for a pass, 12
// after a side change. The softer value starts in the first frame, but is kept for half a second
// after its cause ends.
TEST_F(CameraModeKinds, SituationParametersOutlastThePassAndTheSideChangeByHalfASecond)
{
    FollowCamState st;
    CameraModeEntry e;
    const CameraSettings s = Settings(2, 3, 2);
    CamHigh_Create(&e, &st, &s);
    SimPlayer* holder = g_SimPlayerList;
    GiveBall(holder);
    Run(e, 2);
    EXPECT_EQ(st.track.spring.stiffness, 32.0f);
    Sim_DetachBall(g_SimBall, kBallStatePass);
    Run(e, 1);
    EXPECT_EQ(st.track.spring.stiffness, 16.0f);
    EXPECT_FLOAT_EQ(st.track.spring.damping, 10.0f);
    GiveBall(holder);
    // Half a second is 30 frames. Checking after 29 and again after 31 leaves one frame on either
    // side for rounding.
    Run(e, 29);
    EXPECT_EQ(st.track.spring.stiffness, 16.0f);
    Run(e, 2);
    EXPECT_EQ(st.track.spring.stiffness, 32.0f);
    // A side change: 12 for half a second.
    Latch(1);
    Run(e, 1);
    EXPECT_EQ(st.track.spring.stiffness, 12.0f);
    Run(e, 31);
    EXPECT_EQ(st.track.spring.stiffness, 32.0f);
    e.destroy(e.state);
}

// The ball's huge velocity tries to throw the predicted look point far off the court. The limits
// are the half court of 762 by 1432.56 plus 20, and the extra 1.0 allows the spring a small
// overshoot.
TEST_F(CameraModeKinds, TheLookPointStaysWithinTwentyCentimetresOfTheCourt)
{
    FollowCamState st;
    CameraModeEntry e;
    const CameraSettings s = Settings(2, 3, 2);
    CamHigh_Create(&e, &st, &s);
    Sim_DetachBall(g_SimBall, kBallStatePass);
    BallAt(700.0f, 1400.0f, 100.0f);
    for (int i = 0; i < 3; ++i)
        g_SimBall->physics->velocity[i] = 1.0e6f;
    for (int f = 0; f < 300; ++f) {
        Run(e, 1);
        ASSERT_LE(st.track.smoothedFocus[0], 782.0f + 1.0f) << f;
        ASSERT_LE(st.track.smoothedFocus[2], 1452.56f + 1.0f) << f;
    }
    for (int i = 0; i < 3; ++i)
        g_SimBall->physics->velocity[i] = 0.0f;
    e.destroy(e.state);
}

TEST_F(CameraModeKinds, AnInboundWidensTheEyesRangeAcrossTheCourt)
{
    FollowCamState st;
    CameraModeEntry e;
    const CameraSettings s = Settings(2, 0, 2);
    CamFollow_Create(&e, &st, &g_CamFollowConfig, &s);
    Latch(1);
    const float a[3] = {0.0f, 100.0f, 0.0f};
    g_SimBall->physics->velocity[0] = 0.0f;
    BallAt(a[0], 0.0f, 100.0f);
    // A ball far across pulls the eye to its limit.
    BallAt(2000.0f, 0.0f, 100.0f);
    // With the narrowest lens the eye's limit is 17 feet, 518.16. An inbound multiplies it by
    // 1.35, to about 699.5, so the same ball now draws the eye farther out.
    Run(e, 300);
    EXPECT_LE(e.view.eye[0], 17.0f * 30.48f + 0.01f);
    const float plain = e.view.eye[0];
    g_SimGameState = GAMESTATE_INBOUND;
    Run(e, 120);
    EXPECT_GT(e.view.eye[0], plain + 1.0f);
    EXPECT_LE(e.view.eye[0], 17.0f * 30.48f * 1.35f + 0.01f);
    g_SimGameState = GAMESTATE_LIVE;
    e.destroy(e.state);
}

TEST_F(CameraModeKinds, IsoLooksAcrossAtThirtyDegreesAndFramesTheAttackedHalf)
{
    IsoCamState st;
    CameraModeEntry e;
    const CameraSettings s = Settings(3, 3, 2);
    CamIso_Create(&e, &st, &s);
    EXPECT_EQ(st.yaw, -30.0f);
    EXPECT_EQ(st.framing, 0.5f);
    Latch(1);
    BallAt(0.0f, 600.0f, 100.0f);
    Run(e, 1);
    // The goal rises from 0.15 at z = 457.2 to 0.85 over the next 914.4. For z = 600 that is 0.15
    // + 0.7 * 0.156, about 0.259. The framing itself creeps there at 0.125 a second, so one frame
    // takes it from 0.5 to about 0.498.
    EXPECT_FLOAT_EQ(st.framingGoal, 0.15f + 0.7f * (600.0f - 457.2f) / 914.4f);
    EXPECT_FLOAT_EQ(st.framing, 0.5f - 0.125f * kDt);
    // Deep beyond the far limit, and short of the near one.
    BallAt(0.0f, 1300.0f, 100.0f);
    Run(e, 1);
    EXPECT_FLOAT_EQ(st.framingGoal, 0.15f + 0.7f * (1300.0f - 457.2f) / 914.4f);
    BallAt(0.0f, -300.0f, 100.0f);
    Run(e, 1);
    EXPECT_FLOAT_EQ(st.framingGoal, 0.15f);

    // Without Flip the other side attacking changes neither the yaw nor the
    // range along the court.
    Latch(-1);
    Run(e, 200);
    EXPECT_EQ(st.yaw, -30.0f);
    EXPECT_EQ(e.view.transitioning, 0);
    // The framing does mirror with the side, even though the yaw does not: a ball at -300 is short
    // of the range that starts at -457.2, which now means the 0.85 end.
    EXPECT_FLOAT_EQ(st.framingGoal, 0.85f + (0.15f - 0.85f) * (0.0f));
    EXPECT_GE(e.view.eye[2], -50.0f * 30.48f - 0.01f);
    EXPECT_LE(e.view.eye[2], 36.0f * 30.48f + 0.01f);
    EXPECT_LT(e.view.eye[0], e.view.target[0]);
    EXPECT_LT(e.view.eye[2], e.view.target[2]);
    // Looking along (cos 30, sin 30): a heading of 60 degrees from +z.
    EXPECT_NEAR(e.view.heading, Cam_DegreesToAngle(60.0f), 200);
}

// The lens decides: wider lenses pull in to half the distance, while the narrowest keeps all of it
// at zoom 0 and 1 and 0.8 at zoom 2. The height scale is 0.75 throughout.
TEST_F(CameraModeKinds, IsoKeyZoomHalvesTheDistanceButAtTheNarrowestLens)
{
    const struct {
        CameraSettings s;
        float distanceScale;
    } cases[] = {
        {{2, 1, 2, 1, 0, 0}, 0.5f},
        {{2, 4, 2, 1, 0, 0}, 0.5f},
        {{0, 0, 2, 1, 0, 0}, 1.0f},
        {{1, 0, 2, 1, 0, 0}, 1.0f},
        {{2, 0, 2, 1, 0, 0}, 0.8f},
    };
    SimPlayer* holder = nullptr;
    for (SimPlayer* p : Players())
        if (p->team == g_OffenseTeam)
            holder = p;
    ASSERT_NE(holder, nullptr);
    const float side = float(g_OffenseTeam->gameState->Direction);
    for (const auto& c : cases) {
        IsoCamState st;
        CameraModeEntry e;
        CamIso_Create(&e, &st, &c.s);
        EXPECT_EQ(st.keyDistanceScale, c.distanceScale);
        EXPECT_EQ(st.keyHeightScale, 0.75f);
        // Settled outside the lane, then the key blend fully in.
        GiveBall(holder);
        Place(holder, 0.0f, 0.0f);
        Run(e, 120);
        const float far = std::hypot(e.view.eye[0] - e.view.target[0], e.view.eye[2] - e.view.target[2]);
        Place(holder, 0.0f, 1100.0f * side);
        // A second and a half is enough for the blend to arrive at its goal, which the next check
        // on keyZoom confirms before distance and height are judged.
        Run(e, 90);
        const float out = std::hypot(e.view.eye[0] - e.view.target[0], e.view.eye[2] - e.view.target[2]);
        EXPECT_NEAR(st.keyZoom.a, c.distanceScale, 1e-5f);
        EXPECT_NEAR(e.view.eye[1], st.eyeHeight * 30.48f * 0.75f, 0.01f);
        (void)far;
        // The distance to the look point before the pull is the clamped eye's.
        const float D = st.distance * 30.48f;
        EXPECT_LE(out, D * c.distanceScale + 1.0f);
        Sim_DetachBall(g_SimBall, kBallStateLoose);
    }
}

// Runs the same ball and side sequence with flip off and on and demands byte-identical views. Both
// rounds start from side 0, so neither inherits the other's last side change.
TEST_F(CameraModeKinds, SideStaysSquareToTheSidelineAndIgnoresFlip)
{
    CameraModeView views[2];
    for (int flip = 0; flip < 2; ++flip) {
        SideCamState st;
        CameraModeEntry e;
        const CameraSettings s = Settings(2, 2, 2, 0, flip);
        CamSide_Create(&e, &st, &g_CamSideConfig, &s);
        Latch(0);
        BallAt(0.0f, 0.0f, 100.0f);
        Run(e, 60);
        Latch(1);
        BallAt(100.0f, 900.0f, 100.0f);
        Run(e, 240);
        EXPECT_EQ(st.yaw, 0.0f);
        EXPECT_EQ(e.view.transitioning, 0);
        // Straight across the court, whatever the framing.
        EXPECT_NEAR(e.view.target[2], e.view.eye[2], 0.01f);
        EXPECT_GT(e.view.target[0], e.view.eye[0]);
        // A quarter turn of 65536, from +z towards +x: straight across the court.
        EXPECT_EQ(e.view.heading, 16384);
        EXPECT_LT(e.view.eye[0], -4.0f * 30.48f * 1.0f + 0.01f);
        views[flip] = e.view;
        e.destroy(e.state);
    }
    EXPECT_EQ(std::memcmp(&views[0], &views[1], sizeof views[0]), 0);
}

TEST_F(CameraModeKinds, ReverseMovesTheSideCameraToTheFarSideline)
{
    SideCamState st;
    CameraModeEntry e;
    const CameraSettings s = Settings(2, 2, 2, 0, 0, 1);
    CamSide_Create(&e, &st, &g_CamSideConfig, &s);
    BallAt(0.0f, 0.0f, 100.0f);
    Run(e, 120);
    // Without Reverse the eye stands at a smaller x than its target, as the test above shows. Here
    // the order is turned round and the eye lies beyond the centre line.
    EXPECT_GT(e.view.eye[0], e.view.target[0]);
    EXPECT_GT(e.view.eye[0], 0.0f);
    e.destroy(e.state);
}

// The goal runs from 0.3 at x = -822.96 through 0.55 in the middle to 0.8 at 822.96. It is built
// with the Press camera, which shares its state type with Side.
TEST_F(CameraModeKinds, SideFramesTheAcrossCourtPositionVertically)
{
    const struct {
        float x;
        float goal;
    } cases[] = {
        {-900.0f, 0.3f}, {-822.96f, 0.3f}, {0.0f, 0.55f}, {822.96f, 0.8f}, {1000.0f, 0.8f},
    };
    for (const auto& c : cases) {
        SideCamState st;
        CameraModeEntry e;
        const CameraSettings s = Settings(2, 2, 2);
        CamPress_Create(&e, &st, &s);
        // Let the spring settle on the (court-clamped) point.
        BallAt(c.x, 0.0f, 100.0f);
        Run(e, 400);
        const float settled = st.track.smoothedFocus[0];
        // The expected value uses the settled focus, not the ball's x, because the focus stops
        // near the sideline. A focus held at 782 gives about 0.788, which is why the table's 0.8
        // is met only to 0.02.
        const float want = 0.3f + 0.5f * std::fmin(std::fmax((settled + 822.96f) / 1645.92f, 0.0f), 1.0f);
        EXPECT_NEAR(st.framingYGoal, want, 1e-4f) << c.x;
        if (c.x <= -822.96f || c.x >= 822.96f) {
            EXPECT_NEAR(st.framingYGoal, c.goal, 0.02f) << c.x;
        }
        e.destroy(e.state);
    }
}

TEST_F(CameraModeKinds, PressPansAcrossInThreeSecondsAtTwoDegreesASecond)
{
    SideCamState st;
    CameraModeEntry e;
    const CameraSettings s = Settings(2, 2, 2);
    CamPress_Create(&e, &st, &s);
    BallAt(0.0f, 0.0f, 100.0f);
    Latch(-1);
    // Ten seconds, although 7 degrees at 2 a second need only three and a half, so the pan begins
    // from rest.
    Run(e, 600);
    EXPECT_FLOAT_EQ(st.yawGoal, 7.0f);
    EXPECT_NEAR(st.yaw, 7.0f, 1e-3f);

    Latch(1);
    Run(e, 1);
    EXPECT_FLOAT_EQ(st.timeSinceSideChange, 0.0f);
    EXPECT_FLOAT_EQ(st.yawGoal, 7.0f);
    float last = st.yaw;
    for (int f = 1; f <= 180; ++f) {
        Run(e, 1);
        // Over three seconds the goal follows a smoothstep from 7 to -7: at frame 90 u is 0.5 and
        // the goal is 0. The yaw chases it by at most a thirtieth of a degree a frame, 6 degrees
        // in that time, so it is still on its way when the goal has arrived.
        const float u = std::fmin(float(f) * kDt / 3.0f, 1.0f);
        EXPECT_NEAR(st.yawGoal, -(-1.0f + (3 * u * u - 2 * u * u * u) * 2.0f) * 7.0f, 1e-3f) << f;
        ASSERT_LE(std::fabs(st.yaw - last), 2.0f * kDt + 1e-5f) << f;
        last = st.yaw;
    }
    EXPECT_NEAR(st.yawGoal, -7.0f, 1e-3f);
    // The look direction stays within 20 degrees of square.
    EXPECT_LE(std::abs(st.lookAngle), Cam_DegreesToAngle(20.0f));
    e.destroy(e.state);
}

// Only parameters are filled here, so there is no instance to destroy. The same settings give both
// cameras the same distances; they differ along the court, where Side's range is symmetric, -44 to
// 44, and Press's is not, -44 to 35. In these rows only the narrowest lens makes the near and far
// distances differ.
TEST_F(CameraModeKinds, SideAndPressTablesFollowTheSettings)
{
    const struct {
        bool press;
        CameraSettings s;
        float near, far, key, xMin, xMax, height, zMin, zMax;
    } cases[] = {
        {false, {4, 0, 0, 0, 0, 0}, 36, 28, 0.5f, -40, -30, 8, -44, 44},
        {true, {4, 0, 0, 0, 0, 0}, 36, 28, 0.5f, -40, -30, 8, -44, 35},
        {true, {1, 1, 3, 0, 0, 0}, 20, 20, 0.75f, -34, -7, 20, -42, 34},
        {false, {0, 2, 4, 0, 0, 0}, 12, 12, 0.75f, -28, -4, 25, -39, 39},
        {false, {3, 4, 4, 0, 0, 0}, 21, 21, 0.75f, -40, -16, 25, -38, 38},
    };
    for (const auto& c : cases) {
        SideCamParams p;
        if (c.press)
            CamPress_SetSettings(&p, &c.s);
        else
            CamSide_SetSettings(&p, &c.s);
        EXPECT_EQ(p.distanceNear, c.near);
        EXPECT_EQ(p.distanceFar, c.far);
        EXPECT_EQ(p.keyDistanceScale, c.key);
        EXPECT_EQ(p.eyeXMin, c.xMin);
        EXPECT_EQ(p.eyeXMax, c.xMax);
        EXPECT_EQ(p.heightNear, c.height);
        EXPECT_EQ(p.eyeZMin, c.zMin);
        EXPECT_EQ(p.eyeZMax, c.zMax);
    }
}

} // namespace
