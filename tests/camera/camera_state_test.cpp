/*
 * Checks which camera shot is chosen for each situation of a simulated game, and which point and
 * heading that shot follows. The tests write the sim's and the camera's globals directly, then
 * either run a camera update through Frame() or ask Camera_ChooseState() for the choice alone. The
 * difference matters, because an update also moves timers and flags on, so the number and order of
 * Frame() calls is part of what several tests check. The focus tests name a state and compare the
 * computed point with joints, the ball or fixed court positions.
 */
#include <gtest/gtest.h>

#include <set>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/Stoppages.h"
#include "Game/camera/CameraState.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimView.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/Substitutions.h"
#include "Game/teamai/TeamAiServices.h"
#include "sim/sim_fixture.h"

namespace {

class CameraStates : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        Start(kGameTypeExhibition);
        g_SimGameState = kGameStateLive;
        // A running substitution outranks the game state, so one left on would hide the shot a
        // test asks for.
        g_SubState.running = 0;
        g_TacDeadBallSetDone = 0;
        g_TacInboundReady = 0;
        // The substitution test turns frame counts into seconds, so it relies on this step of 1/60
        // s.
        g_SimFrameDt = 1.0f / 60.0f;
    }
    void TearDown() override
    {
        // The shooter and the injured player point into the current game's players, so they are
        // cleared before the base class ends that game.
        g_FreeThrowShooter = nullptr;
        g_FreeThrowsLeft = 0;
        g_SubState.running = 0;
        g_InjuryInfo.Player = nullptr;
        SimGame::TearDown();
    }

    static int32_t Frame()
    {
        Camera_UpdateState();
        return Camera_GetState();
    }

    // A point on the centre line between the arc about a point 213.36 cm
    // behind the basket and the plain arc.
    static bool FindArcEdge(float* point)
    {
        for (float z = -1400.0f; z < 1400.0f; z += 5.0f) {
            const float p[3] = {0.0f, 100.0f, z};
            // True only in the band past the shortened arc but still inside the plain one. The
            // scan takes the first match from the negative end in 5 cm steps, and leaves the point
            // untouched when it returns false.
            if (Court_IsBeyondThreePointLine(p, 213.36f) && !Court_IsBeyondThreePointLine(p, 0.0f)) {
                point[0] = p[0];
                point[1] = p[1];
                point[2] = p[2];
                return true;
            }
        }
        return false;
    }
};

TEST_F(CameraStates, StartsOnTheIntroductionsLongShotWithNoCutaway)
{
    Camera_InitState();
    EXPECT_EQ(Camera_GetState(), CAM_INTRO_LONG_STATE);
    EXPECT_EQ(g_CameraCutawayTimer, 100000.0f);
    EXPECT_EQ(g_CameraFreeThrowIntro, 1);
    EXPECT_EQ(Camera_IsCutawayAllowed(), 0);
    EXPECT_STREQ(g_CameraStateNames[CAM_CUTAWAY_STATE], "CAM_CUTAWAY_STATE");
    // The count value has a name of its own, so the table needs at least 34 entries. Introduction
    // mode 13 below really yields state 33.
    EXPECT_STREQ(g_CameraStateNames[33], "CAM_NUMBER_OF_CAMERA_STATES");
}

// The defenders below the cameras ask whether the shooter the camera follows
// may be cut away to: only that player, only inside the cut-away window.
TEST_F(CameraStates, TheDefendersSeeTheShotSubjectOnlyWhileACutawayMayStart)
{
    SimEntity* shooter = &g_SimPlayerList->ent;
    SimEntity* other = &g_SimPlayerList->nextPlayer->ent;
    // Controller sides are settings and not part of the game, so they are saved here and put back
    // at the end. The checks between are EXPECTs, which carry on after a failure; an ASSERT would
    // return before the restoring loop.
    int sides[kSettingsControllerCount];
    for (int c = 0; c < kSettingsControllerCount; ++c) {
        sides[c] = Settings_GetControllerSide(c);
        Settings_SetControllerSide(c, 0);
    }
    Camera_InitState();
    Camera_OnJumperStart(shooter);
    EXPECT_EQ(SimView_IsCutawaySubject(shooter), 0);   // the initial timer keeps the window shut
    g_CameraCutawayTimer = 2.0f;
    // Naming another player here must not change the answer: the subject asked about is the one
    // given to Camera_OnJumperStart.
    g_CameraCutawaySubject = other;
    EXPECT_EQ(SimView_IsCutawaySubject(shooter), Camera_IsCutawayAllowed());
    EXPECT_EQ(SimView_IsCutawaySubject(shooter), 1);
    EXPECT_EQ(SimView_IsCutawaySubject(other), 0);
    // The block wins even though the timer still holds the window open.
    g_CameraCutawayBlock = 1;
    EXPECT_EQ(SimView_IsCutawaySubject(shooter), 0);
    Camera_InitState();
    EXPECT_EQ(SimView_IsCutawaySubject(shooter), 0);   // the set-up forgets the subject
    EXPECT_EQ(g_SimView.shotSubject, nullptr);
    for (int c = 0; c < kSettingsControllerCount; ++c)
        Settings_SetControllerSide(c, sides[c]);
}

TEST_F(CameraStates, GameStatesChooseTheirShots)
{
    struct Case {
        int32_t game;
        int32_t camera;
    } cases[] = {
        {kGameStateStart, CAM_JUMP_BALL_STATE},    {kGameStateJumpBall, CAM_JUMP_BALL_STATE},
        {kGameStateGameOver, CAM_GAME_OVER_STATE}, {kGameStateIntroduction, CAM_INTRO_LONG_STATE},
        {kGameStateInjury, CAM_INJURY_STATE},      {kGameStateTimeoutCalled, CAM_TIMEOUT_CALLING},
        {kGameStateWhistle, CAM_IN_PLAY_STATE},    {0, CAM_IN_PLAY_STATE},
        {42, CAM_IN_PLAY_STATE},
    };
    // The cases run on without a new set-up, so a shot must not linger from the case before.
    // States 0 and 42 check the fallback to the in-play shot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        g_SimGameState = c.game;
        EXPECT_EQ(Frame(), c.camera);
    }
}

TEST_F(CameraStates, IntroductionsFollowThePresentationSequence)
{
    // The index is the sequence mode and the entry the camera state's number. Several modes share
    // a shot: 5, 6, 8 and 15 all give 4.
    const int32_t want[16] = {1, 2, 3, 5, 6, 4, 4, 5, 4, 5, 10, 8, 17, 33, 1, 4};
    g_SimGameState = kGameStateIntroductions;
    for (int mode = 0; mode < 16; ++mode) {
        SCOPED_TRACE(mode);
        Anim_SetSceneSequenceMode(mode);
        EXPECT_EQ(Camera_ChooseState(), want[mode]);
    }
}

TEST_F(CameraStates, RequestsOutrankTheGameState)
{
    // All the steps run over an injury. Taking away the top request each time uncovers the next:
    // big wave, tunnel, substitution, then the injury itself.
    g_SimGameState = kGameStateInjury;
    SimEntity* waver = &g_SimPlayerList->ent;
    Camera_SetBigWave(waver);
    Camera_SetTunnelTeam(&g_HomeTeam);
    EXPECT_EQ(Frame(), CAM_INTRO_BIG_WAVE_STATE);
    float p[3], v[3];
    int32_t h;
    Camera_ComputeFocus(p, v, &h);
    EXPECT_FLOAT_EQ(p[0], (waver->joints[3].m[12] + waver->joints[7].m[12]) * 0.5f);
    Camera_ClearBigWave();
    EXPECT_EQ(Frame(), CAM_TUNNEL_STATE);
    Camera_SetTunnelTeam(nullptr);
    g_SubState.running = 1;
    g_CameraSubCount = 3;
    EXPECT_EQ(Frame(), CAM_MASS_SUBSTITUTION_STATE);
    // The count stays at 3, so the running flag alone must end the substitution shot.
    g_SubState.running = 0;
    EXPECT_EQ(Frame(), CAM_INJURY_STATE);
}

TEST_F(CameraStates, LivePlayShowsJumpersDunksPostsAndTheKey)
{
    SimPlayer* holder = g_SimPlayerList;
    GiveBall(holder);
    float edge[3];
    ASSERT_TRUE(FindArcEdge(edge));
    // The edge may lie at either end of the court, so its sign decides which end is far and which
    // is close in.
    BallAt(0.0f, edge[2] > 0.0f ? -1350.0f : 1350.0f);   // far from the attacked basket
    Camera_InitState();
    EXPECT_EQ(Frame(), CAM_IN_PLAY_STATE);
    // Between the two arcs the shot in force stays: no flicker at the edge.
    BallAt(edge[0], edge[2]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Frame(), CAM_IN_PLAY_STATE);
    // Close in: the key shot, which lasts out to the plain arc.
    BallAt(0.0f, edge[2] > 0.0f ? 1100.0f : -1100.0f);
    EXPECT_EQ(Frame(), CAM_IN_KEY_STATE);
    BallAt(edge[0], edge[2]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Frame(), CAM_IN_KEY_STATE);
    BallAt(0.0f, edge[2] > 0.0f ? -1350.0f : 1350.0f);
    EXPECT_EQ(Frame(), CAM_IN_PLAY_STATE);

    // A dunk raised while a jumper is up is ignored, and the other way round.
    Camera_OnJumperStart(&holder->ent);
    Camera_OnDunkStart();
    EXPECT_EQ(g_CameraDunkFlag, 0);
    // Only the choice is asked for here. A full update would already drop the flags, since the
    // ball is held and no shot animation plays.
    EXPECT_EQ(Camera_ChooseState(), CAM_OUTSIDE_JUMPER_IN_AIR_STATE);
    EXPECT_EQ(Camera_GetShotSubject(), &holder->ent);
    g_CameraJumperFlag = 0;
    Camera_OnDunkStart();
    Camera_OnJumperStart(&holder->ent);
    EXPECT_EQ(g_CameraJumperFlag, 0);
    EXPECT_EQ(Camera_ChooseState(), CAM_DUNK_STATE);
    // With the ball held and no shot animation playing, both end.
    Frame();
    EXPECT_EQ(g_CameraDunkFlag, 0);
    EXPECT_EQ(g_CameraJumperFlag, 0);
}

TEST_F(CameraStates, AFreeThrowSequenceShowsOneInPlayFrameThenTheIntroThenTheShots)
{
    SimPlayer* shooter = g_SimPlayerList;
    g_SimGameState = kGameStateFreeThrows;
    g_FreeThrowShooter = shooter;
    g_FreeThrowsLeft = 2;
    Camera_InitState();
    // Before the dead-ball set-up: in play.
    EXPECT_EQ(Frame(), CAM_IN_PLAY_STATE);
    g_TacDeadBallSetDone = 1;
    // The finished set-up still gives one more in-play frame; the introduction starts on the next
    // update.
    EXPECT_EQ(Frame(), CAM_IN_PLAY_STATE);
    EXPECT_EQ(Frame(), CAM_AI_FREE_THROW_INTRO_STATE);
    EXPECT_EQ(Frame(), CAM_AI_FREE_THROW_INTRO_STATE);
    EXPECT_EQ(Camera_IsFocusSubject(&shooter->ent), 1);
    // The first shot released: between shots.
    g_CameraFreeThrowIntro = 0;
    EXPECT_EQ(Frame(), CAM_AI_FREE_THROW_STATE);
    EXPECT_EQ(Camera_IsFocusSubject(&shooter->ent), 0);
    // The last one before its release.
    g_FreeThrowsLeft = 1;
    EXPECT_EQ(Frame(), CAM_USER_FREE_THROW_STATE);
    // The team AI's request, too.
    g_FreeThrowsLeft = 2;
    Camera_SetUserFreeThrow(1);
    EXPECT_EQ(Frame(), CAM_USER_FREE_THROW_STATE);
    Camera_SetUserFreeThrow(0);
    // Leaving the free throws starts the next sequence afresh.
    g_SimGameState = kGameStateLive;
    // The introduction flag was cleared above, so this single update outside the free throws has
    // to raise it again.
    Frame();
    EXPECT_EQ(g_CameraFreeThrowIntro, 1);
    EXPECT_EQ(g_CameraFreeThrowWait, 0);
}

TEST_F(CameraStates, FreeThrowPracticeNeedsNoDeadBallSetUp)
{
    // The fixture has already started an exhibition game, which must end before the practice game
    // takes its place.
    Sim_ShutdownGame(1);
    Start(kGameTypePractice, kPracticeFreeThrow);
    g_SimGameState = kGameStateFreeThrows;
    g_FreeThrowShooter = g_SimPlayerList;
    g_FreeThrowsLeft = 2;
    g_TacDeadBallSetDone = 0;
    Camera_InitState();
    EXPECT_EQ(Frame(), CAM_AI_FREE_THROW_INTRO_STATE);
}

TEST_F(CameraStates, TimeoutsShowTheCallerTheBenchesAndTheLateShot)
{
    g_SimGameState = kGameStateTimeout;
    struct Case {
        int32_t kind;
        float stoppage;
        int32_t camera;
    } cases[] = {
        {1, 1.0f, CAM_IN_PLAY_STATE}, {1, 2.0f, CAM_TIMEOUT_CALLING}, {2, 0.0f, CAM_TIMEOUT_LATE},
        {3, 0.0f, CAM_TIMEOUTHOME_STATE}, {5, 0.0f, CAM_TIMEOUTHOME_STATE}, {6, 0.0f, CAM_TIMEOUTAWAY_STATE},
        {8, 0.0f, CAM_TIMEOUTAWAY_STATE}, {9, 0.0f, CAM_TIMEOUT_LATE},
    };
    // Kinds 3 to 5 show the home bench and 6 to 8 the away bench, tested at the ends of each run.
    // Only kind 1 is tried with two stoppage times: 1.0 stays in play, 2.0 shows the caller.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        g_TimeoutKind = c.kind;
        g_StoppageState.timer = c.stoppage;
        EXPECT_EQ(Camera_ChooseState(), c.camera);
    }
    // TearDown does not clear the timeout kind, so it is done here.
    g_TimeoutKind = 0;
}

TEST_F(CameraStates, SubstitutionsShowOnePlayerOrSwitchToTheSecond)
{
    SimPlayer* first = g_HomeTeam.firstPlayer;
    SimPlayer* second = first->nextTeammate;
    g_SubState.running = 1;
    Camera_InitState();
    // One player: the first shot throughout.
    g_CameraSubMaskHome = 1u << (first->slot - 1);
    g_CameraSubCount = 1;
    EXPECT_EQ(Frame(), CAM_SUBSTITUTION_STATE);
    // 180 frames are 3 s, twice the time after which two players would switch, so a lone player
    // must never trigger it.
    for (int i = 0; i < 180; ++i) {
        EXPECT_EQ(Camera_GetSubstitutionFocus(), &first->ent);
        ASSERT_EQ(Frame(), CAM_SUBSTITUTION_STATE) << i;
    }
    // Two players: the second after 1.5 s.
    Camera_ClearSubstitutes();
    Camera_ResetSubstitutionTimer();
    g_CameraSubMaskHome = (1u << (first->slot - 1)) | (1u << (second->slot - 1));
    g_CameraSubCount = 2;
    int frames = 0;
    // The limit of 600 frames ends the loop if the switch never comes. The expected 1.5 s is 90
    // frames, and the tolerance of 0.05 s allows 3 either way.
    while (Frame() == CAM_SUBSTITUTION_STATE && frames < 600) {
        const SimEntity* focus = Camera_GetSubstitutionFocus();
        EXPECT_EQ(focus, g_CameraSubSecond ? &second->ent : &first->ent) << frames;
        ++frames;
    }
    EXPECT_EQ(Camera_GetState(), CAM_SUBSTITUTION_SECOND_STATE);
    EXPECT_NEAR(frames / 60.0f, 1.5f, 0.05f);
    EXPECT_EQ(Camera_IsFocusSubject(&second->ent), 1);
    EXPECT_EQ(Camera_IsFocusSubject(&first->ent), 0);
    // Three at once: the mass shot.
    g_CameraSubCount = 3;
    EXPECT_EQ(Frame(), CAM_MASS_SUBSTITUTION_STATE);
}

TEST_F(CameraStates, FocusPointsOfTheFixedStates)
{
    g_OffenseTeam = &g_AwayTeam;
    g_AwayTeam.gameState->Direction = -1;
    struct Case {
        int32_t state;
        float x, y, z;
    } cases[] = {
        {CAM_NO_CAMERA_STATE, 0, 243.84f, 0},   {CAM_JUMP_BALL_STATE, 0, 243.84f, 0},
        {CAM_INTRO_LONG_STATE, 0, 0, 0},        {CAM_TIMEOUT_LATE, 0, 0, 0},
        {CAM_INTRO_FIREWORKS_STATE, 0, 0, -457.2f}, {CAM_USER_FREE_THROW_STATE, 0, 0, -853.44f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        float p[3], v[3];
        // Starting at 99 keeps a heading that was never written from passing as zero.
        int32_t h = 99;
        Camera_ComputeStateFocus(c.state, p, v, &h);
        EXPECT_FLOAT_EQ(p[0], c.x);
        EXPECT_FLOAT_EQ(p[1], c.y);
        EXPECT_FLOAT_EQ(p[2], c.z);
        EXPECT_EQ(v[0] + v[1] + v[2], 0.0f);
        // For these fixed points the heading is the direction from the court's centre to the
        // point, x before z. A point at (0, -853.44) therefore gives half a turn.
        EXPECT_EQ(h, ZkMath_ATan2Angle(c.x, c.z));
    }
}

TEST_F(CameraStates, LivePlayFocusIsTheHolderOrTheBall)
{
    SimPlayer* holder = g_SimPlayerList;
    GiveBall(holder);
    Place(holder, 120.0f, -300.0f);
    float p[3], v[3];
    int32_t h;
    Camera_ComputeStateFocus(CAM_IN_PLAY_STATE, p, v, &h);
    const ZkMatrix* j = holder->ent.joints;
    // Elements 12, 13 and 14 of a joint's matrix are its x, y and z. The focus lies midway between
    // joints 3 and 7, so x values of 110 and 130 give 120.
    EXPECT_FLOAT_EQ(p[0], (j[3].m[12] + j[7].m[12]) * 0.5f);
    EXPECT_FLOAT_EQ(p[2], (j[3].m[14] + j[7].m[14]) * 0.5f);
    // The height follows joint 13 but is capped: 180 stays 180, while 230 becomes 213.36.
    EXPECT_FLOAT_EQ(p[1], j[13].m[13] < 213.36f ? j[13].m[13] : 213.36f);
    EXPECT_EQ(h, holder->ent.body->facing);
    // Being followed in live play does not make the holder a focus subject.
    EXPECT_EQ(Camera_IsFocusSubject(&holder->ent), 0);

    // The ball has to leave the holder first, or the focus would stay on the player.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    const float at[3] = {-200.0f, 50.0f, 400.0f};
    Phy_PlaceBall(g_SimBall->physics, at);
    Camera_ComputeStateFocus(CAM_DUNK_STATE, p, v, &h);
    EXPECT_FLOAT_EQ(p[0], -200.0f);
    EXPECT_FLOAT_EQ(p[1], 50.0f);
    EXPECT_FLOAT_EQ(p[2], 400.0f);
}

TEST_F(CameraStates, OnlyTheInjuredPlayerIsTheInjurySubject)
{
    SimPlayer* hurt = g_SimPlayerList->nextPlayer;
    g_InjuryInfo.Player = hurt;
    g_SimGameState = kGameStateInjury;
    // The subject depends on the shot in force, so one update must bring in the injury shot before
    // the questions below.
    Frame();
    EXPECT_EQ(Camera_IsFocusSubject(&hurt->ent), 1);
    EXPECT_EQ(Camera_IsFocusSubject(&g_SimPlayerList->ent), 0);
    // Null is an accepted question, and the answer is no.
    EXPECT_EQ(Camera_IsFocusSubject(nullptr), 0);
}

} // namespace
