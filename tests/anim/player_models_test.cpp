// The game's player model set: instances given to the dressed players of
// both teams (capped at 12 a side and 24 in all), released at unload; a
// player's submission, his detail level from the current view, the draw
// order and passes of the player pass, the floor reflection's joints and the
// scene-instance blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Game/anim/Model.h"
#include "Game/anim/GameModels.h"
#include "Game/anim/PlayerModels.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/gfx/zkview.h"
#include "Game/sim/SimDriver.h"
#include "support/temp_disc_fixture.h"

namespace {

constexpr int kRoster = 18;

// Records that keep 4-byte addresses live in static EE memory.
PlayerRecord s_players[2][kRoster];
TeamRecord s_teams[2];
alignas(16) ZkMatrix s_joints[kModelMaxInstances][kPlayerJointCount];

class PlayerModels : public ::testing::Test {
protected:
    void SetUp() override
    {
        alignas(128) static uint8_t heap[1u << 20];
        disc.Start(heap, sizeof heap);
        std::memset(static_cast<void*>(s_players), 0, sizeof s_players);
        std::memset(static_cast<void*>(s_teams), 0, sizeof s_teams);
        savedType = g_GameSettings.GameType;
        g_GameSettings.GameType = kGameTypeExhibition;
        Model_SetForceHighDetail(0);
    }
    void TearDown() override
    {
        Model_UnloadTeamPlayers();
        Model_FreePlayerModels();
        g_GameSettings.GameType = savedType;
        g_PregameSeqPhase = kPregamePhaseNone;
        disc.Stop();
    }

    // A full roster of each team, listed in descending id order so that the
    // set-up has to sort them.
    void Rosters(int count)
    {
        for (int side = 0; side < 2; ++side) {
            TeamRecord& team = s_teams[side];
            team.rosterCount = uint16_t(count);
            for (int i = 0; i < count; ++i) {
                PlayerRecord& p = s_players[side][i];
                p.id = uint16_t(100 * side + count - i);
                p.side = uint32_t(side);
                team.roster[i] = &p;
            }
        }
    }
    void GiveInstances()
    {
        testing::internal::CaptureStderr();
        Model_SetupTeamPlayers(&s_teams[0], &s_teams[1]);
        ZkRes_WaitForLoads();
        // Without the model packages every scene is missing: no reflections,
        // shadows, hands or faces, and nothing to free.
        Model_LoadPlayerModels();
        testing::internal::GetCapturedStderr();
    }

    // A view from the side line looking at the centre of the court.
    void Look()
    {
        ZkView_InitPerspective(&view);
        const float eye[3] = {0.0f, 300.0f, 2000.0f}, target[3] = {0.0f, 100.0f, 0.0f};
        ZkView_LookAt(&view, eye, target);
        ZkView_Apply(&view);
    }
    ZkMatrix* JointsAt(int i, float x, float y, float z)
    {
        for (int j = 0; j < kPlayerJointCount; ++j) {
            for (int k = 0; k < 16; ++k)
                s_joints[i][j].m[k] = k % 5 == 0 ? 1.0f : 0.0f;
            s_joints[i][j].m[12] = x;
            s_joints[i][j].m[13] = y;
            s_joints[i][j].m[14] = z;
        }
        return s_joints[i];
    }

    TempDisc disc;
    ZkView view;
    int32_t savedType = 0;
};

TEST_F(PlayerModels, EveryDressedPlayerGetsAnInstanceHomeFirstInAscendingIds)
{
    Rosters(10);
    GiveInstances();
    ASSERT_EQ(g_PlayerModels.instanceCount, 20);
    for (int i = 0; i < 20; ++i) {
        const ModelInstance& m = g_PlayerModels.instances[i];
        const int side = i < 10 ? 0 : 1;
        ASSERT_TRUE(m.player);
        EXPECT_EQ(m.player->id, 100 * side + i % 10 + 1) << i;
        EXPECT_STREQ(m.packageName.Get(), side ? "AWAY" : "HOME");
        EXPECT_EQ(Model_GetInstance(m.player), &m);
    }
    Model_UnloadTeamPlayers();
    EXPECT_EQ(g_PlayerModels.instanceCount, 0);
    for (auto& side : s_players)
        for (PlayerRecord& p : side)
            EXPECT_FALSE(p.model);
}

// Rosters hold up to 18 players: past 12 a side the instances of the other
// team (and past 24 the array) would be overrun.
TEST_F(PlayerModels, NoMoreThanTwelveASideAndTwentyFourInAllGetInstances)
{
    Rosters(kRoster);
    GiveInstances();
    ASSERT_EQ(g_PlayerModels.instanceCount, kModelMaxInstances);
    for (int side = 0; side < 2; ++side) {
        int given = 0;
        for (const PlayerRecord& p : s_players[side])
            if (p.model) {
                ++given;
                EXPECT_LE(p.id, 100 * side + 12);   // the lowest ids
            }
        EXPECT_EQ(given, kModelMaxPerSide) << side;
    }
    EXPECT_STREQ(g_PlayerModels.instances[11].packageName.Get(), "HOME");
    EXPECT_STREQ(g_PlayerModels.instances[12].packageName.Get(), "AWAY");
}

TEST_F(PlayerModels, ASubmissionIsStoredWithItsClipOneFrameOnAndABackgroundPracticePlayerIgnored)
{
    Rosters(5);
    GiveInstances();
    const PlayerRecord* p = &s_players[0][0];
    ModelInstance* m = Model_GetInstance(p);
    ASSERT_TRUE(m);
    Model_SubmitPlayer(p, JointsAt(0, 0, 0, 0), 1, 0, 9, 9, 2, 6, 4, 1, 6.98f);
    EXPECT_EQ(m->submitted, 1);
    EXPECT_EQ(m->leftHandPose, 2);
    EXPECT_EQ(m->rightHandPose, 6);
    EXPECT_EQ(m->drawInMainPass, 1);
    EXPECT_EQ(m->faceClip, 5);   // 6.98 + 1/60 is past clip 4's 6.983333
    EXPECT_NEAR(m->faceClipTime, 6.98f + 1.0f / 60.0f - 6.983333f, 1e-5f);

    for (int32_t type : {kGameTypePractice, kGameTypeRidOva}) {
        g_GameSettings.GameType = type;
        const ModelInstance* other = Model_GetInstance(&s_players[1][0]);
        Model_SubmitPlayer(&s_players[1][0], JointsAt(1, 0, 0, 0), 0, 1, 0, 0, 0, 0, 0, 1, 0.0f);
        EXPECT_EQ(other->submitted, 0) << type;
    }
    // Not background: submitted in a practice too.
    Model_SubmitPlayer(&s_players[1][0], JointsAt(1, 0, 0, 0), 0, 0, 0, 0, 0, 0, 0, 1, 0.0f);
    EXPECT_EQ(Model_GetInstance(&s_players[1][0])->submitted, 1);
}

TEST_F(PlayerModels, TheDetailLevelFollowsTheViewTheBackgroundAndTheForcedFlag)
{
    Rosters(1);
    GiveInstances();
    Look();
    ModelInstance* m = Model_GetInstance(&s_players[0][0]);
    ASSERT_TRUE(m);
    struct Case {
        float z;
        int background, force;
        SimPregamePhase phase;
        int detail;
    } cases[] = {
        {0, 0, 0, kPregamePhaseNone, 1},
        {0, 1, 0, kPregamePhaseNone, 2},
        {0, 1, 1, kPregamePhaseNone, 0},
        {0, 1, 0, kPregamePhaseIntroductions, 0},
        {0, 0, 0, kPregamePhaseWalkOut, 0},
        {0, 0, 0, kPregamePhaseStartWalkOut, 1},
        {4000, 0, 1, kPregamePhaseNone, -1},   // behind the camera: not drawn even when forced
    };
    for (const Case& c : cases) {
        m->joints = JointsAt(0, 0, 100, c.z);
        m->background = c.background;
        Model_SetForceHighDetail(c.force);
        g_PregameSeqPhase = c.phase;
        EXPECT_EQ(Model_ChooseDetail(m), c.detail) << c.z << " " << c.background << c.force << c.phase;
        EXPECT_EQ(m->detail, c.detail);
    }
    // A nearer player is larger on the screen.
    m->joints = JointsAt(0, 0, 100, 0);
    Model_ChooseDetail(m);
    const float far = m->screenSize;
    m->joints = JointsAt(0, 0, 100, 1000);
    Model_ChooseDetail(m);
    EXPECT_GT(m->screenSize, far);
    EXPECT_GT(far, 0.0f);
}

TEST_F(PlayerModels, OnlyPlayersSubmittedOutsideTheMainPassAreLeftForTheFinish)
{
    Rosters(3);
    GiveInstances();
    Look();
    Model_SubmitPlayer(&s_players[0][0], JointsAt(0, 0, 100, 0), 0, 0, 0, 0, 0, 0, 0, 1, 0.0f);
    Model_SubmitPlayer(&s_players[0][1], JointsAt(1, 50, 100, 0), 0, 0, 0, 0, 0, 0, 0, 0, 0.0f);
    Model_RenderPlayers();
    const ModelInstance* main = Model_GetInstance(&s_players[0][0]);
    const ModelInstance* late = Model_GetInstance(&s_players[0][1]);
    EXPECT_EQ(main->submitted, 0);
    EXPECT_EQ(late->submitted, 1);
    // Both had their looks set up in their first pass; the unsubmitted one not.
    EXPECT_EQ(main->slot, main - g_PlayerModels.instances);
    EXPECT_EQ(late->slot, late - g_PlayerModels.instances);
    EXPECT_EQ(Model_GetInstance(&s_players[0][2])->slot, -1);
    Model_FinishPlayerRender(&view);
    EXPECT_EQ(late->submitted, 0);
    EXPECT_EQ(late->drawInMainPass, 1);
    EXPECT_EQ(late->detail, 1);
}

TEST_F(PlayerModels, ThePassSortsBySideThenNearestFirst)
{
    Rosters(2);
    GiveInstances();
    Look();
    // Away players nearer the camera still follow the home players.
    Model_SubmitPlayer(&s_players[1][0], JointsAt(0, 0, 100, 1200), 0, 0, 0, 0, 0, 0, 0, 1, 0.0f);
    Model_SubmitPlayer(&s_players[0][0], JointsAt(1, 0, 100, -500), 0, 0, 0, 0, 0, 0, 0, 1, 0.0f);
    Model_SubmitPlayer(&s_players[0][1], JointsAt(2, 0, 100, 500), 0, 0, 0, 0, 0, 0, 0, 1, 0.0f);
    Model_RenderPlayers();
    const ModelInstance* a = Model_GetInstance(&s_players[0][0]);
    const ModelInstance* b = Model_GetInstance(&s_players[0][1]);
    const ModelInstance* c = Model_GetInstance(&s_players[1][0]);
    EXPECT_EQ(a->sortSide, 0);
    EXPECT_EQ(c->sortSide, 1);
    const float eye[3] = {0.0f, 300.0f, 2000.0f};
    const float dz = 500.0f - eye[2], dy = 100.0f - eye[1];
    EXPECT_EQ(b->sortDistance, int32_t(dy * dy + dz * dz));
    EXPECT_LT(b->sortDistance, a->sortDistance);
}

TEST(PlayerModelJoints, TheReflectionMirrorsEveryRowInTheFloorAndLiesUnderIt)
{
    alignas(16) static ZkMatrix joints[kPlayerJointCount];
    for (int j = 0; j < kPlayerJointCount; ++j)
        for (int k = 0; k < 16; ++k)
            joints[j].m[k] = float(j * 16 + k + 1);
    const ZkMatrix* mirrored = Model_MirrorJoints(joints);
    ASSERT_TRUE(mirrored);
    for (int j = 0; j < kPlayerJointCount; ++j)
        for (int k = 0; k < 16; ++k) {
            float want = joints[j].m[k];
            if (k % 4 == 1)
                want = -want;
            if (k == 13)
                want -= kModelReflectionDepth;
            EXPECT_EQ(mirrored[j].m[k], want) << j << " " << k;
        }
}

} // namespace

namespace {

TEST_F(PlayerModels, ASubstitutionSwapsTheInstancesOfTheTwoPlayers)
{
    Rosters(3);
    GiveInstances();
    PlayerRecord* a = &s_players[0][0];
    PlayerRecord* bench = &s_players[0][2];
    ModelInstance* ma = Model_GetInstance(a);
    ModelInstance* mb = Model_GetInstance(bench);
    Model_SwapPlayerModels(a, bench);
    EXPECT_EQ(Model_GetInstance(a), mb);
    EXPECT_EQ(Model_GetInstance(bench), ma);
    EXPECT_EQ(ma->player.Get(), bench);
    EXPECT_EQ(mb->player.Get(), a);
}

} // namespace
