// The scripted pre-game show: the home team's shoot-around while the game is
// introduced, the tip-off set-up, and the walk-out with the announcements.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/audio/CrowdState.h"
#include "Game/audio/Speech.h"
#include "Game/anim/Model.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/camera/GameCamera.h"
#include "Game/data/RosterData.h"
#include "Game/gfx/zkview.h"
#include "Game/physics/PhyVector.h"
#include "Game/screens/InGameScreens.h"
#include "Game/screens/ShMatchupIntro.h"
#include "Game/sim/SimSequences.h"
#include "audio/speech_fixture.h"
#include "sim/sim_fixture.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Static, so that the 4-byte address fields of the event log can hold them.
PlayerRecord s_records[64];

class Sequences : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        g_GameSettings.OptPlayerIntros = 1;
        speech_test::OpenOpeningBanks();
        Speech_StopCommentary();
    }
    void TearDown() override
    {
        Speech_StopCommentary();
        speech_test::CloseBanks();
        SimGame::TearDown();
    }

    // Gives every on-court and bench entity a record of its own, each of a
    // different height.
    void GiveRecords()
    {
        for (PlayerRecord& r : s_records)
            r = PlayerRecord{};
        PlayerRecord* records = s_records;
        size_t i = 0;
        for (SimPlayer* p : Players()) {
            records[i].height = uint16_t(70 + i);
            records[i].ratings[kRatingShotDunk] = 20;
            p->record = &records[i++];
            p->ent.scale = Model_GetSizeScale(p->record);
        }
        for (SimBench* b : Bench()) {
            records[i].height = uint16_t(70 + i);
            b->record = &records[i++];
        }
    }

    // One game frame of the pre-game: the simulation, the introductions
    // screen and the commentary, as the game frame runs them.
    void Frame()
    {
        Step(kDt);
        ShMatchupIntro_Update(g_SimFrameDt);
        speech_test::SpeechFrame(kDt);
    }

    // The starters' stage entries, as a loaded game's lineups give them.
    static void SeatStarters()
    {
        const auto home = Team(g_HomeTeam);
        const auto away = Team(g_AwayTeam);
        for (size_t i = 0; i < 5; ++i) {
            g_BenchSeats.entries[i] = i < home.size() ? &home[i]->ent : nullptr;
            g_BenchSeats.entries[5 + i] = i < away.size() ? &away[i]->ent : nullptr;
        }
    }

    // Into the shoot-around (phase 3).
    void StartShootAround()
    {
        Start(kGameTypeExhibition);
        GiveRecords();
        SeatStarters();
        Frame();
        Frame();
        ASSERT_EQ(g_PregameSeqPhase, kPregamePhaseIntroductions);
    }

    void Press()
    {
        SetHeld(0, kPadCross);
        Step();
        ClearHeld();
    }

    // Into the walk-out (phase 6), the introductions skipped.
    void StartWalkOut()
    {
        StartShootAround();
        Press();
        ASSERT_EQ(g_PregameSeqPhase, kPregamePhaseStartWalkOut);
        Step();
        ASSERT_EQ(g_PregameSeqPhase, kPregamePhaseWalkOut);
    }

    static IntroPlace& HomePlace(int g, int i) { return g_IntroState.stages[0].groups[g][i]; }
    static IntroPlace& AwayPlace(int g, int i) { return g_IntroState.stages[1].groups[g][i]; }
    static SimEntity* Entity(const IntroPlace& p) { return p.starter ? &p.starter->ent : p.bench; }
};

TEST_F(Sequences, TheStageTableHoldsItsLightAndCameraVectors)
{
    Start(kGameTypeExhibition);
    EXPECT_FLOAT_EQ(g_BenchSeats.benchDistance, 150.0f);
    EXPECT_FLOAT_EQ(g_BenchSeats.lightVectors[1][1], 120.0f);
    EXPECT_FLOAT_EQ(g_BenchSeats.lightValues[0], 170.0f);
    EXPECT_FLOAT_EQ(g_BenchSeats.cameraVectors[3][2], 10500.0f);
    EXPECT_FLOAT_EQ(g_BenchSeats.cameraVectors[0][2], -1500.0f);
}

TEST_F(Sequences, TheShootAroundLinesBothTeamsUpAtTheirBaskets)
{
    StartShootAround();
    EXPECT_EQ(Anim_GetSceneSequenceMode(), 13);
    EXPECT_EQ(Anim_IsSceneWaitingForSpeech(), 1);
    EXPECT_EQ(g_IntroState.current, &g_IntroState.stages[0]);
    // Group 0 holds starters 0, 2, 4 and bench entries 1, 3, 5; group 1
    // starters 1, 3 and bench entries 0, 2, 4, 6.
    const int group0[6] = {0, 2, 4, 11, 13, 15};
    const int group1[6] = {1, 3, 10, 12, 14, 16};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Entity(HomePlace(0, i)), g_BenchSeats.entries[group0[i]]);
        EXPECT_EQ(Entity(HomePlace(1, i)), g_BenchSeats.entries[group1[i]]);
        EXPECT_EQ(Entity(AwayPlace(0, i)), g_BenchSeats.entries[group0[i] < 5 ? group0[i] + 5 : group0[i] + 10]);
        EXPECT_EQ(HomePlace(0, i).placeNumber, i + 1);
        EXPECT_EQ(AwayPlace(1, i).teamIndex, 1);
        // Home at +z, the visitors at -z; group 1 mirrored in x.
        EXPECT_FLOAT_EQ(PosOf(*Entity(HomePlace(0, i)))[0], g_IntroLineSpots[i + 1][0]);
        EXPECT_FLOAT_EQ(PosOf(*Entity(HomePlace(1, i)))[0], -g_IntroLineSpots[i + 1][0]);
        EXPECT_FLOAT_EQ(PosOf(*Entity(HomePlace(1, i)))[2], g_IntroLineSpots[i + 1][1]);
        EXPECT_FLOAT_EQ(PosOf(*Entity(AwayPlace(0, i)))[2], -g_IntroLineSpots[i + 1][1]);
    }
    // The home shooter has the ball and the camera's eye.
    EXPECT_EQ(g_SimBall->holder, g_BenchSeats.entries[1]);
    EXPECT_EQ(Sim_GetIntroBallHolder(), HomePlace(1, 0).starter);
    EXPECT_EQ(Sim_GetIntroFocusEntity(), g_BenchSeats.entries[1]);
    EXPECT_EQ(Sim_GetIntroActor(0, 3), g_BenchSeats.entries[11]);
    EXPECT_EQ(Sim_GetIntroActor(2, 0), nullptr);
    EXPECT_FLOAT_EQ(g_IntroState.stages[0].group1Timer, 2.0f);
    EXPECT_EQ(g_IntroState.stages[0].layupOrDunk, 1);
    EXPECT_EQ(g_IntroState.stages[0].giveBall, 0);
    // The commentary opens the game.
    EXPECT_EQ(Speech_IsCommentarySpeaking(), 1);
}

TEST_F(Sequences, TheSpotRingCoversJustUnderHalfATurn)
{
    StartShootAround();
    EXPECT_NEAR(g_IntroSpotRing[0][0], 600.0f, 0.5f);
    EXPECT_NEAR(g_IntroSpotRing[0][1], 1200.0f, 0.5f);
    EXPECT_NEAR(g_IntroSpotRing[16][0], 600.0f + 300.0f * std::sin(16 * 1020 * 2 * M_PI / 65536), 0.5f);
    EXPECT_NEAR(g_IntroSpotRing[31][1], 400.0f + 800.0f * std::cos(31 * 1020 * 2 * M_PI / 65536), 0.5f);
    EXPECT_LT(g_IntroSpotRing[31][1], -350.0f);
}

TEST_F(Sequences, OnlyTheHomeLinesMoveAndTheShooterGetsTheShot)
{
    StartShootAround();
    std::vector<std::vector<float>> away;
    for (auto& g : g_IntroState.stages[1].groups)
        for (IntroPlace& p : g)
            away.push_back({PosOf(*Entity(p))[0], PosOf(*Entity(p))[2]});
    const IntroPlace& shooter = HomePlace(1, 0);
    // After 2 s the shooter walks to his ball spot; there he is given the shot.
    bool shot = false;
    for (int i = 0; i < 600 && !shot; ++i) {
        Frame();
        shot = Bhv_Find(Entity(shooter)->ai, &g_IntroShot) != nullptr;
    }
    ASSERT_TRUE(shot);
    EXPECT_GT(g_SimTime, 2.0f);
    EXPECT_EQ(g_IntroState.stages[0].shotAway, 1);
    EXPECT_EQ(g_IntroState.stages[0].giveBall, 0);
    EXPECT_EQ(g_SimBall->holder, Entity(shooter));
    // The next in his line moved up behind him.
    EXPECT_EQ(HomePlace(1, 1).lineUpFlag, 1);
    size_t k = 0;
    for (auto& g : g_IntroState.stages[1].groups)
        for (IntroPlace& p : g) {
            EXPECT_FLOAT_EQ(PosOf(*Entity(p))[0], away[k][0]);
            EXPECT_FLOAT_EQ(PosOf(*Entity(p))[2], away[k][1]);
            ++k;
        }
}

TEST_F(Sequences, TheShotBehaviourCarriesTheDunkBitOnlyForGoodDunkers)
{
    struct Case {
        int8_t dunk;
        bool dunkBit;
    } cases[] = {{20, false}, {99, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.dunk));
        StartShootAround();
        SimPlayer* shooter = HomePlace(1, 0).starter;
        ASSERT_NE(shooter, nullptr);
        shooter->record->ratings[kRatingShotDunk] = c.dunk;
        ASSERT_EQ(Sim_IntroGiveBall(), 1);
        BehaviorStackEntry* top = Bhv_IsTop(shooter->ent.ai, &g_IntroShot);
        ASSERT_NE(top, nullptr);
        const uint32_t flags = top->data[0].u;
        EXPECT_EQ(flags & 3u, 3u);
        EXPECT_EQ((flags & (1u << 5)) != 0, c.dunkBit);
        EXPECT_EQ(flags & (1u << 4), 0u);
        Sim_ShutdownGame(1);
    }
}

TEST_F(Sequences, SomeoneElseHoldingTheBallGetsNoShot)
{
    StartShootAround();
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    Sim_AttachBall(g_SimBall, HomePlace(0, 0).starter);
    EXPECT_EQ(Sim_IntroGiveBall(), 0);
    // A loose ball goes to the shooter.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_EQ(Sim_IntroGiveBall(), 1);
    EXPECT_EQ(g_SimBall->holder, Entity(HomePlace(1, 0)));
}

TEST_F(Sequences, APassNobodyCatchesIsFetchedOnceTheBallLiesStill)
{
    StartShootAround();
    IntroStage& stage = g_IntroState.stages[0];
    stage.rotate = 1;
    stage.passReceiver = Entity(HomePlace(1, 1));
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    // It left the hands with its holder's velocity; now it rolls along x.
    PhyVec_Set(g_SimBall->physics->velocity, 5.0f, 0.0f, 0.0f);
    Sim_RunIntroStage(&stage);
    EXPECT_EQ(stage.rotate, 1);
    EXPECT_EQ(stage.rebound, 0);
    g_SimBall->physics->velocity[0] = 0.0f;
    Sim_RunIntroStage(&stage);
    EXPECT_EQ(stage.rotate, 0);
    EXPECT_EQ(stage.rebound, 1);
    // The rebounder goes for it and picks it up; then he passes.
    Sim_RunIntroStage(&stage);
    EXPECT_EQ(stage.pass, 1);
    for (int i = 0; i < 600 && g_SimBall->holder == nullptr; ++i)
        Frame();
    EXPECT_EQ(g_SimBall->holder, Entity(HomePlace(0, 0)));
}

TEST_F(Sequences, AShooterAtTheEndOfTheRingWalksBackIntoHisLine)
{
    StartShootAround();
    IntroPlace& p = HomePlace(0, 2);
    p.lapFlag = 1;
    p.lapSpot = 32;
    p.nextRoleFlag = 1;
    Sim_UpdateIntroGroups();
    EXPECT_EQ(p.lapFlag, 0);
    EXPECT_EQ(p.lapSpot, 0);
    SimEntity* e = Entity(p);
    EXPECT_TRUE(Bhv_Find(e->ai, &g_IntroLineUpWalkA));
    const float* before = PosOf(*Entity(HomePlace(0, 1)));
    EXPECT_FLOAT_EQ(e->move->walkTarget[0], before[0]);
    EXPECT_FLOAT_EQ(e->move->walkTarget[1], before[2] - 91.44f);

    // Short of the end he jogs on to the next ring spot, mirrored in group 1.
    IntroPlace& q = HomePlace(1, 3);
    q.lapFlag = 1;
    q.lapSpot = 5;
    q.nextRoleFlag = 1;
    Sim_UpdateIntroGroups();
    EXPECT_TRUE(Bhv_Find(Entity(q)->ai, &g_IntroLapJog));
    EXPECT_FLOAT_EQ(Entity(q)->move->walkTarget[0], -g_IntroSpotRing[5][0]);
    EXPECT_FLOAT_EQ(Entity(q)->move->walkTarget[1], g_IntroSpotRing[5][1]);
}

TEST_F(Sequences, TheLinesRotateTheRecordsAndTheTipOffSetUpRestoresThem)
{
    StartShootAround();
    std::vector<SimEntity*> entities;
    std::vector<PlayerRecord*> own;
    for (auto& g : g_IntroState.stages[0].groups)
        for (IntroPlace& p : g) {
            entities.push_back(Entity(p));
            own.push_back(p.ownRecord);
        }
    PlayerRecord* shooterRecord = HomePlace(1, 0).shownRecord;
    PlayerRecord* rebounderRecord = HomePlace(0, 0).shownRecord;
    PlayerRecord* second = HomePlace(0, 1).shownRecord;
    Sim_RotateIntroLines();
    // Each place shows the record of the place behind it; the shooter joins
    // the rebound line and the rebounder the shooting line, on their laps.
    EXPECT_EQ(HomePlace(0, 0).shownRecord, second);
    EXPECT_EQ(HomePlace(0, 5).shownRecord, shooterRecord);
    EXPECT_EQ(HomePlace(1, 5).shownRecord, rebounderRecord);
    EXPECT_EQ(HomePlace(1, 5).lapFlag, 1);
    EXPECT_EQ(HomePlace(1, 5).nextRoleFlag, 1);
    EXPECT_EQ(HomePlace(1, 5).lineUpFlag, 0);
    SimPlayer* starter = HomePlace(0, 0).starter;
    EXPECT_EQ(starter->record, second);
    EXPECT_FLOAT_EQ(starter->ent.scale, Model_GetSizeScale(second));
    // The animation and move states moved, the back pointers did not.
    for (SimEntity* e : entities) {
        EXPECT_EQ(e->anim->pose.Get(), e->anim->poseJoints);
        EXPECT_EQ(e->move->entity, e);
    }
    Sim_RotateIntroLines();

    // The skip in the middle of the shoot-around: the tip-off set-up gives
    // every entity back its own record and size.
    Press();
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseStartWalkOut);
    EXPECT_EQ(Anim_GetSceneSequenceMode(), 7);
    for (size_t i = 0; i < entities.size(); ++i) {
        SCOPED_TRACE(i);
        SimEntity* e = entities[i];
        const PlayerRecord* r = e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e)->record
                                                            : reinterpret_cast<SimBench*>(e)->record;
        EXPECT_EQ(r, own[i]);
        EXPECT_FLOAT_EQ(e->scale, Model_GetSizeScale(own[i]));
        EXPECT_EQ(e->ai->stackDepth, 0);
    }
    EXPECT_EQ(g_SimBall->holder, nullptr);
    // The commentator was stopped: silent once the frame's busy bits are in.
    Frame();
    EXPECT_EQ(Speech_IsCommentarySpeaking(), 0);
}

TEST_F(Sequences, TheIntroductionScreenEndsTheShootAroundWithTheCommentary)
{
    StartShootAround();
    int frames = 0;
    while (g_PregameSeqPhase == kPregamePhaseIntroductions && frames < 2000) {
        Frame();
        ++frames;
    }
    // The commentary's opening lasts 8 s; the screen stays up as long.
    EXPECT_NEAR(frames * kDt, 8.0f, 0.1f);
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseEndIntroductions);
    EXPECT_EQ(ShMatchupIntro_IsShown(), 0);
}

TEST_F(Sequences, TheIntroductionCameraSweepsAHalfEllipse)
{
    struct Case {
        float t;
        float x, z;
    } cases[] = {{0.0f, 1600.0f, 1400.0f}, {4.0f, 0.0f, -600.0f}, {8.0f, -1600.0f, 1400.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        Sim_SetIntroCamera(c.t, 8.0f);
        const ZkView* v = Camera_GetPresentationView();
        EXPECT_NEAR(v->eye[0], c.x, 2.0f);
        EXPECT_NEAR(v->eye[1], 400.0f, 0.01f);
        EXPECT_NEAR(v->eye[2], c.z, 2.0f);
    }
    // No duration yet: the sweep stays at its start.
    Sim_SetIntroCamera(3.0f, 0.0f);
    EXPECT_NEAR(Camera_GetPresentationView()->eye[0], 1600.0f, 2.0f);
}

TEST_F(Sequences, TheBroadcastViewStaysWhileThePresentationPlacesTheCamera)
{
    // The game is drawn from one fixed broadcast view; the placement is kept
    // beside it.
    Camera_Setup();
    const ZkView* view = Camera_GetView();
    const float eye[3] = {view->eye[0], view->eye[1], view->eye[2]};
    Sim_SetIntroCamera(4.0f, 8.0f);
    EXPECT_EQ(Camera_GetView(), view);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(view->eye[k], eye[k]) << k;
    EXPECT_NEAR(Camera_GetPresentationView()->eye[2], -600.0f, 2.0f);
}

TEST_F(Sequences, TheScriptHasItsStepsInTableOrder)
{
    ASSERT_EQ(g_WalkOutScriptLength, kWalkOutSteps);
    const WalkOutStep* s = g_WalkOutScript;
    EXPECT_EQ(s[0].actor, kWalkOutAwayCoach);
    EXPECT_EQ(s[0].teamIntro, 1);
    EXPECT_EQ(s[0].keepTurn, 1);
    EXPECT_EQ(s[0].animList.Get(), &g_WalkOutAnimLists[1]);
    EXPECT_FLOAT_EQ(s[2].offsetZ, -274.32f);
    EXPECT_EQ(s[5].actor, 5);
    EXPECT_FLOAT_EQ(s[5].duration, 4.0f);
    EXPECT_EQ(s[6].animList.Get(), &g_WalkOutAnimLists[3]);
    EXPECT_EQ(s[43].actor, -1);
    EXPECT_EQ(s[43].waitForRelease, 1);
    EXPECT_EQ(s[42].release, 1);
    EXPECT_EQ(s[72].release, 1);
    EXPECT_EQ(s[72].actor, kWalkOutHomeCoach);
    for (int i = 73; i < kWalkOutSteps; ++i)
        EXPECT_EQ(s[i].actor, -1) << i;
    EXPECT_FLOAT_EQ(s[kWalkOutSteps - 1].duration, 0.0f);
    int announces = 0;
    for (int i = 0; i < kWalkOutSteps; ++i)
        announces += s[i].announce;
    EXPECT_EQ(announces, 12);
}

TEST_F(Sequences, TheWalkOutAnnouncesEveryoneInOrderAndEnds)
{
    StartWalkOut();
    EXPECT_EQ(Anim_GetSceneSequenceMode(), 14);
    for (int a = 0; a < kWalkOutActors; ++a) {
        EXPECT_EQ(g_WalkOutActors[a].done, 0) << a;
        EXPECT_EQ(g_WalkOutActors[a].kind, a >= 10 ? 1 : 0);
    }
    for (SimPlayer* p : Players())
        EXPECT_EQ(p->ent.control->port, -1);
    SimEntity* sixth = g_WalkOutActors[6].entity.Get();
    const float start[2] = {PosOf(*sixth)[0], PosOf(*sixth)[2]};
    std::vector<int> order;
    int frames = 0;
    int last = -1;
    bool crowdPausedForVisitors = false;
    while (g_PregameSeqPhase == kPregamePhaseWalkOut && frames < 6000) {
        Frame();
        ++frames;
        if (g_IntroState.announceIndex < 1) {
            // The second visitor does not walk before his turn.
            EXPECT_FLOAT_EQ(PosOf(*sixth)[0], start[0]);
            EXPECT_FLOAT_EQ(PosOf(*sixth)[2], start[1]);
        }
        if (g_IntroState.focus && g_IntroState.announceRequest && order.size() < 12) {
            for (int a = 0; a < kWalkOutActors; ++a)
                if (g_WalkOutActors[a].entity.Get() == g_IntroState.focus && a != last) {
                    order.push_back(a);
                    last = a;
                    if (a >= 5 && a <= 9 && !Cwd_IsCrowdActive())
                        crowdPausedForVisitors = true;
                }
        }
    }
    EXPECT_LT(frames, 6000);
    const std::vector<int> expected = {5, 6, 7, 8, 9, 11, 0, 1, 2, 3, 4, 10};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(crowdPausedForVisitors);
    EXPECT_EQ(g_IntroState.release, 1);
    for (const WalkOutActor& a : g_WalkOutActors)
        EXPECT_EQ(a.done, 1) << a.actor;
    // The starters stand on their lines: the visitors as written, the home
    // team's z turned round.
    EXPECT_NEAR(PosOf(*sixth)[0], 304.8f, 0.5f);
    EXPECT_NEAR(PosOf(*sixth)[2], 609.6f, 0.5f);
    EXPECT_NEAR(PosOf(*g_WalkOutActors[0].entity.Get())[2], -152.4f, 0.5f);
    // Phase 7 then ended the sequence; the pads are back with their players.
    Frame();
    Frame();
    EXPECT_EQ(g_PregameSeqActive, 0);
    EXPECT_EQ(g_SimGameState, kGameStateJumpBall);
    EXPECT_EQ(PlayerIntro_GetShown(), nullptr);
}

TEST_F(Sequences, AFourPlayerTeamWalksOutFourAndTheOrderPassesOverTheFifth)
{
    g_GameSettings.PlayersPerSide = 4;
    StartWalkOut();
    EXPECT_EQ(g_WalkOutActors[4].done, 1);
    EXPECT_EQ(g_WalkOutActors[9].done, 1);
    EXPECT_EQ(g_WalkOutActors[9].entity.Get(), nullptr);
    int frames = 0;
    while (g_PregameSeqPhase == kPregamePhaseWalkOut && frames < 6000) {
        Frame();
        ++frames;
    }
    EXPECT_LT(frames, 6000);
    EXPECT_EQ(g_IntroState.announceIndex, kWalkOutActors);
}

TEST_F(Sequences, APressFinishesTheWalkOut)
{
    StartWalkOut();
    for (int i = 0; i < 120; ++i)
        Frame();
    ASSERT_EQ(g_PregameSeqPhase, kPregamePhaseWalkOut);
    Press();
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseAwaitBarrier);
    EXPECT_EQ(PlayerIntro_GetShown(), nullptr);
    for (const WalkOutActor& a : g_WalkOutActors)
        EXPECT_EQ(a.done, 1) << a.actor;
    // The coaches' scripted idle ends with its script.
    Frame();
    for (SimCoach* c : Coaches())
        EXPECT_EQ(c->ent.ai->stackDepth, 0);
}

} // namespace
