/*
 * Drives whole frames of the game and checks what the frame driver does around the simulation
 * step: clamping and scaling time, timing its sections, restarting a scrimmage and running the
 * pre-game sequence. The tests change settings before Start, then call Step and read the globals
 * it leaves behind. Step also returns a result, which differs from normal play when a scrimmage
 * restarts. The pre-game tests move from phase to phase by stepping, by held buttons, or by
 * updating the introduction screens and the speech, which Step does not do for them.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/anim/Model.h"
#include "Game/anim/PlayerModels.h"
#include "Game/moves/Moves.h"
#include "Game/audio/Speech.h"
#include "Game/data/RosterData.h"
#include "Game/screens/InGameScreens.h"
#include "Game/screens/ShMatchupIntro.h"
#include "Game/screens/ShVersus.h"
#include "Game/sim/SimSequences.h"
#include "audio/speech_fixture.h"
#include "sim/sim_fixture.h"

namespace {

using Driver = SimGame;

TEST_F(Driver, FramesAreClampedThenScaledByTheGameSpeed)
{
    // The frame time is first cut to 0.05 and then scaled, so 0.2 at speed 0 becomes 0.05 * 0.86 =
    // 0.043. Speeds 3 and 4 use the same factor as speed 1.
    struct Case {
        int speed;
        float dt;
        float stepped;
    } cases[] = {
        {0, 0.2f, 0.05f * 0.86f}, {1, 0.2f, 0.05f * 1.04f}, {2, 0.2f, 0.05f * 1.1f},
        {3, 0.2f, 0.05f * 1.04f}, {4, 0.2f, 0.05f * 1.04f}, {1, 0.01f, 0.01f * 1.04f},
        {2, 0.05f, 0.05f * 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " dt " << c.dt);
        Settings_SetGameSpeed(c.speed);
        Start(kGameTypeExhibition);
        EXPECT_EQ(g_SimFrameNumber, 0);
        EXPECT_EQ(Step(c.dt), kSimFramePlaying);
        EXPECT_EQ(g_SimFrameDt, c.stepped);
        EXPECT_EQ(g_SimTime, c.stepped);
        EXPECT_EQ(g_SimFrameNumber, 1);
        Step(c.dt);
        EXPECT_FLOAT_EQ(g_SimTime, 2.0f * c.stepped);
        // Each case starts its own game, so the previous one has to be shut down before the next
        // Start.
        Sim_ShutdownGame(1);
    }
}

TEST_F(Driver, TheSectionsRunInTheirOrderUnderTheirLabels)
{
    Start(kGameTypeExhibition);
    Step();
    const char* const labels[] = {"Total", "HUR", "CON", "CCH", "PLY SYS", "PRC", "BHV", "MVS",
                                  "ANM",   "PHY", "RST", "COL", "REF",     "CWD", "Head"};
    // Fatal, because the loop below indexes the timers by label.
    ASSERT_EQ(g_SimProfiler.inUse, int32_t(std::size(labels)));
    for (size_t i = 0; i < std::size(labels); ++i) {
        SCOPED_TRACE(labels[i]);
        const ZkProfilerTimer& t = g_SimProfiler.timers[i];
        EXPECT_STREQ(t.name, labels[i]);
        // A timer still running here would mean that its section was opened and not closed within
        // the frame.
        EXPECT_EQ(t.state, kZkTimerStopped);
        EXPECT_EQ(t.laps[0].color, kSimSectionColor);
    }
    // The look-at step and the skeletons are two laps of one section.
    EXPECT_EQ(g_SimProfiler.timers[14].lapCount, 2u);
    EXPECT_EQ(g_SimProfiler.timers[14].laps[1].color, kSimHeadLapColor);
}

TEST_F(Driver, ModeOneOnlyAdvancesTheFaceClips)
{
    Start(kGameTypeExhibition);
    SimPlayer* p = Team(g_HomeTeam)[0];
    MoveState* move = p->ent.move;
    const int32_t clip = EmoQueue_GetCurrent(&p->emotions);
    // The clip must already match the current emotion, or the step would treat it as new and set
    // its time back to 0.
    move->faceClip = clip;
    move->clipTime = 0.5f;
    EXPECT_EQ(Step(0.5f, kSimModeNoStep), kSimFramePlaying);
    EXPECT_EQ(g_SimFrameNumber, 0);
    EXPECT_EQ(g_SimTime, 0.0f);
    // The clamped, unscaled frame time.
    EXPECT_FLOAT_EQ(move->clipTime, 0.55f);

    // Past its length a clip starts over.
    const float length = Model_GetEmotionClipLength(clip);
    // 0.03 from 0.01 before the end leaves 0.02 past it, and that remainder is kept instead of
    // starting again from exactly 0.
    move->clipTime = length - 0.01f;
    Step(0.03f, kSimModeNoStep);
    EXPECT_NEAR(move->clipTime, 0.02f, 1e-5f);

    // A new clip starts from 0.
    p->emotions.idleFace = clip + 3;
    Step(0.03f, kSimModeNoStep);
    EXPECT_EQ(move->faceClip, clip + 3);
    EXPECT_EQ(move->clipTime, 0.0f);
}

TEST_F(Driver, AFrameWithoutTimeRunsNoSection)
{
    Start(kGameTypeExhibition);
    // Zero and negative times still report normal play, but neither counts a frame nor opens a
    // timer.
    EXPECT_EQ(Step(0.0f), kSimFramePlaying);
    EXPECT_EQ(Step(-0.1f), kSimFramePlaying);
    EXPECT_EQ(g_SimFrameNumber, 0);
    EXPECT_EQ(g_SimProfiler.inUse, 0);
    EXPECT_EQ(g_SimUpdateMode, kSimModeNormal);
    Step(0.02f, kSimModePeriodBreak);
    EXPECT_EQ(g_SimUpdateMode, kSimModePeriodBreak);
    EXPECT_EQ(g_SimFrameNumber, 1);
}

TEST_F(Driver, AScrimmageRestartRebuildsTheGameOnTheSamePools)
{
    Start(kGameTypePractice, kPracticeScrimmage);
    const std::vector<SimPlayer*> players = Players();
    SimPlayer* guard = Team(g_HomeTeam)[0];
    Step();
    Step();
    // The loose ball and the moved guard exist only so that the restart has something visible to
    // undo.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    Anim_SetEntityPosition(&guard->ent, 100.0f, 100.0f);
    EXPECT_EQ(g_SimFrameNumber, 2);
    Sim_RequestScrimmageRestart();
    // The restarting frame returns the mode it was given instead of kSimFramePlaying. It does not
    // step the new game, so the frame count stays at 0 until the next call.
    EXPECT_EQ(Step(1.0f / 60.0f, kSimModePeriodBreak), SimFrameResult(kSimModePeriodBreak));
    EXPECT_EQ(g_ScrimmageRestartPending, 0);
    EXPECT_EQ(g_SimFrameNumber, 0);
    EXPECT_EQ(g_SimTime, 0.0f);
    // The same pointers in the same order: the players are set up again in place, so pointers
    // taken before the restart stay usable.
    EXPECT_EQ(Players(), players);
    EXPECT_FLOAT_EQ(guard->ent.body->position[2], 243.84f);
    EXPECT_EQ(g_SimBall->holder, &guard->ent);
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    EXPECT_EQ(Step(), kSimFramePlaying);
    EXPECT_EQ(g_SimFrameNumber, 1);
}

TEST_F(Driver, ARestartRequestOutsideAScrimmageIsNotTaken)
{
    Start(kGameTypeExhibition);
    Sim_RequestScrimmageRestart();
    EXPECT_EQ(Step(1.0f / 60.0f, kSimModePeriodBreak), kSimFramePlaying);
    EXPECT_EQ(g_SimFrameNumber, 1);
    // The request is neither carried out nor dropped outside a scrimmage; it stays pending while
    // the frame runs as usual.
    EXPECT_EQ(g_ScrimmageRestartPending, 1);
}

TEST_F(Driver, AScrimmageInboundIsMarkedAndRestartsTheScrimmage)
{
    Start(kGameTypePractice, kPracticeScrimmage);
    Step();
    Sim_SetScrimmageInboundFlag();
    EXPECT_EQ(g_ScrimmageInboundMarked, 1);
    // Marking the inbound also files a restart request, which the next Step takes up and which
    // clears both.
    EXPECT_EQ(g_ScrimmageRestartPending, 1);
    Step();
    EXPECT_EQ(g_SimFrameNumber, 0) << "the next frame restarts it";
    EXPECT_EQ(g_ScrimmageInboundMarked, 0);
    EXPECT_EQ(g_SimGameState, kGameStateLive);
}

TEST_F(Driver, OutsideAScrimmageNoInboundIsMarked)
{
    Start(kGameTypeExhibition);
    Sim_SetScrimmageInboundFlag();
    EXPECT_EQ(g_ScrimmageInboundMarked, 0);
    EXPECT_EQ(g_ScrimmageRestartPending, 0);
}

TEST_F(Driver, TheBallVelocityComesFromItsLastTwoPositions)
{
    Start(kGameTypeExhibition);
    // Without a valid earlier position the first frame only records one. The velocity stays 0
    // although the ball was just moved.
    g_BallVelocityValid = 0;
    g_SimBall->physics->position[0] = 100.0f;
    Step(0.01f);
    EXPECT_EQ(g_BallVelocityValid, 1);
    EXPECT_EQ(g_BallSoundVelocity[0], 0.0f);
    g_SimBall->physics->position[0] = 110.0f;
    g_SimBall->physics->position[2] = -5.0f;
    Step(0.02f);
    // The velocity uses the scaled frame time: 10 / 0.0208 is about 480.8. The z expectation
    // counts on the ball having been at z = 0 before.
    const float dt = 0.02f * 1.04f;
    EXPECT_FLOAT_EQ(g_BallSoundVelocity[0], 10.0f * (1.0f / dt));
    EXPECT_FLOAT_EQ(g_BallSoundVelocity[2], -5.0f * (1.0f / dt));
    // g_BallPrevPos holds the newest recorded position and g_BallPrevPos2 the one before it.
    EXPECT_EQ(g_BallPrevPos[0], 110.0f);
    EXPECT_EQ(g_BallPrevPos2[0], 100.0f);
}

TEST_F(Driver, ShutdownKeepsTheGameClockForTheLifecycle)
{
    Start(kGameTypeExhibition);
    EXPECT_FLOAT_EQ(g_GameClock, 600.0f);
    // Differs from the starting 600, so the saved value can only come from the clock at shutdown.
    g_GameClock = 12.5f;
    Sim_ShutdownGame(1);
    EXPECT_EQ(g_SavedGameClock, 12.5f);
    EXPECT_EQ(g_SimTimerRoot.flags, 0u);
    EXPECT_EQ(g_GameClockNode.flags, 0u);
}

TEST_F(Driver, PracticeKindsTellTheirRules)
{
    // The practice kind counts only in a practice game: an exhibition with the scrimmage kind set
    // is neither ruleless nor a scrimmage.
    struct Case {
        int type, kind, ruleless, scrimmage;
    } cases[] = {
        {kGameTypePractice, kPracticeStandard, 1, 0},
        {kGameTypePractice, kPracticeFreeThrow, 1, 0},
        {kGameTypePractice, kPracticeScrimmage, 0, 1},
        {kGameTypeExhibition, kPracticeScrimmage, 0, 0},
    };
    for (const Case& c : cases) {
        g_GameSettings.GameType = c.type;
        g_GameSettings.OptPracticeKind = c.kind;
        EXPECT_EQ(Game_IsRulelessPractice(), c.ruleless);
        EXPECT_EQ(Game_IsScrimmagePractice(), c.scrimmage);
    }
}

TEST_F(Driver, InitSetsTheIndicators)
{
    // Set to values that Start must overwrite, so that leftovers from an earlier game cannot pass
    // for its work.
    g_IndicatorBlinkRate = 1.0f;
    g_IndicatorsEnabled = 0;
    g_NoSidelineReactions = 1;
    Start(kGameTypeExhibition);
    EXPECT_EQ(g_IndicatorBlinkRate, 4.5f);
    EXPECT_EQ(g_IndicatorsEnabled, 1);
    EXPECT_EQ(g_NoSidelineReactions, 0);
    Sim_SetIndicatorsEnabled(0);
    EXPECT_EQ(g_IndicatorsEnabled, 0);
    Sim_DrawGame();
}

TEST_F(Driver, ThePlayersHandsTakeTheirMovesHandPoses)
{
    Start(kGameTypeExhibition);
    SimPlayer* p = g_SimPlayerList;
    ASSERT_TRUE(p);
    // Static storage outlives the test body, but it also keeps its contents, so both are cleared
    // before use.
    static MoveState move;
    static PlayerRecord record;
    move = {};
    record = {};
    MoveState* const savedMove = p->ent.move;
    PlayerRecord* const savedRecord = p->record;
    p->ent.move = &move;
    p->record = &record;
    ModelInstance& instance = g_PlayerModels.instances[0];
    instance = {};
    instance.player = &record;
    // The record and the instance must point at each other, as the draw has to get from the player
    // to his model.
    record.model = &instance;
    // The animation events set the poses; the blend words are something else.
    p->ent.move->handPose[0] = 2;
    p->ent.move->handPose[1] = 5;
    p->ent.move->blend[0] = 6;
    p->ent.move->blend[1] = 6;
    Sim_DrawGame();
    // Index 0 is the left hand and 1 the right. These checks are not fatal on purpose of order:
    // the restoring lines below have to run even when one fails.
    EXPECT_EQ(instance.leftHandPose, 2);
    EXPECT_EQ(instance.rightHandPose, 5);
    EXPECT_EQ(instance.submitted, 1);
    // The game's own objects go back before the fixture tears the game down, and the instance is
    // cleared because it points at the local record.
    p->record = savedRecord;
    p->ent.move = savedMove;
    instance = {};
}

// ---------------------------------------------------------------------------
// The pre-game sequence

class Pregame : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        g_GameSettings.OptPlayerIntros = 1;
        speech_test::OpenOpeningBanks();
    }
    void TearDown() override
    {
        speech_test::CloseBanks();
        SimGame::TearDown();
    }
};

TEST_F(Pregame, TheSequenceRunsItsPhasesToTheJumpBall)
{
    Start(kGameTypeExhibition);
    ASSERT_EQ(g_PregameSeqActive, 1);
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhasePlaceTeams);
    EXPECT_EQ(Anim_GetSceneSequenceMode(), 5);
    // The starters and benches take their places on the stage.
    const std::vector<SimPlayer*> home = Team(g_HomeTeam);
    // The two benches do not sit next to each other in the table: entry 17 between them stays
    // empty.
    EXPECT_EQ(g_BenchSeats.entries[10], &TeamBench(g_HomeTeam)[0]->ent);
    EXPECT_EQ(g_BenchSeats.entries[26], &TeamBench(g_AwayTeam)[6]->ent);
    EXPECT_EQ(g_BenchSeats.entries[17], nullptr);

    // Each phase in turn; the introductions and the walk-out last until
    // their screen and their script are done.
    std::vector<SimPregamePhase> phases;
    float elapsed = 0.0f;
    // The limit ends the test if the sequence gets stuck. The intro screen and the speech are
    // updated by hand, since the introductions wait for them.
    for (int i = 0; i < 10000 && g_PregameSeqActive; ++i) {
        Step();
        elapsed += g_SimFrameDt;
        ShMatchupIntro_Update(g_SimFrameDt);
        speech_test::SpeechFrame(1.0f / 60.0f);
        if (phases.empty() || phases.back() != g_PregameSeqPhase)
            phases.push_back(g_PregameSeqPhase);
    }
    // kPregamePhasePlaceTeams is absent because the first Step has already left it when the first
    // phase is recorded.
    const std::vector<SimPregamePhase> expected = {
        kPregamePhaseStartIntroductions, kPregamePhaseIntroductions, kPregamePhaseEndIntroductions,
        kPregamePhaseStartWalkOut,       kPregamePhaseWalkOut,       kPregamePhaseFinishWalkOut,
        kPregamePhaseAwaitBarrier,       kPregamePhaseNone,
    };
    EXPECT_EQ(phases, expected);
    EXPECT_EQ(g_PregameSeqActive, 0);
    EXPECT_EQ(g_SimGameState, kGameStateJumpBall);
    EXPECT_EQ(Anim_GetSceneSequenceMode(), 10);
    // The hold placed on players for the sequence must be gone from all of them, or they could not
    // play the jump ball.
    for (SimPlayer* p : Players())
        EXPECT_FALSE(p->ent.control->controlFlags & kConFlagSequenceHold);
    EXPECT_NEAR(g_PregameElapsed, elapsed, 1e-3f);
    // Eight seconds of introductions, then the walk-out.
    EXPECT_GT(g_PregameElapsed, 30.0f);
}

TEST_F(Pregame, CrossSkipsOnTheFrameItGoesDownAndOnlyThen)
{
    Start(kGameTypeExhibition);
    // Phase 1 ignores it.
    SetHeld(5, kPadCross);
    Step();
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseStartIntroductions);
    ClearHeld();
    Step();
    ASSERT_EQ(g_PregameSeqPhase, kPregamePhaseIntroductions);
    // During the introductions it jumps to the tip-off set-up, which runs
    // in the same frame.
    SetHeld(0, kPadCross | 0x0001);
    Step();
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseStartWalkOut);
    // The skip is remembered as held until the button is up. Otherwise one long press would skip
    // the introductions and then the walk-out as well.
    EXPECT_EQ(g_PregameSkipHeld, 1);
    // Held on: the walk-out starts and is not skipped.
    Step();
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseWalkOut);
    Step();
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseWalkOut);
    ClearHeld();
    Step();
    EXPECT_EQ(g_PregameSkipHeld, 0);
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseWalkOut);
    // Pressed again: the walk-out is finished in the same frame.
    SetHeld(0, kPadCross);
    Step();
    // The skip runs through kPregamePhaseFinishWalkOut within the frame, so that phase is not seen
    // here as it is in the full run.
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseAwaitBarrier);
}

TEST_F(Pregame, APressDuringTheWalkOutFinishesIt)
{
    Start(kGameTypeExhibition);
    Step();
    Step();
    ASSERT_EQ(g_PregameSeqPhase, kPregamePhaseIntroductions);
    // The introductions screen closes once the commentary is silent.
    Speech_StopCommentary();
    speech_test::SpeechFrame(g_SimFrameDt);
    // It opens once the matchup overlay has slid away.
    for (int i = 0; i < 100000 && !ShMatchupLoading_IsFinished(); ++i)
        ShMatchupLoading_Update(g_SimFrameDt);
    ShMatchupIntro_Update(g_SimFrameDt);
    ShMatchupIntro_Update(g_SimFrameDt);
    // No Step has run since the introductions began, so it is the screen that moved the phase on.
    ASSERT_EQ(g_PregameSeqPhase, kPregamePhaseEndIntroductions);
    Step();
    Step();
    ASSERT_EQ(g_PregameSeqPhase, kPregamePhaseWalkOut);
    SetHeld(15, kPadCross);
    Step();
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseAwaitBarrier);
}

TEST_F(Pregame, TheIntroductionsAutoSkipWhileTheSceneShowsItsEnd)
{
    Start(kGameTypeExhibition);
    Step();
    Step();
    ASSERT_EQ(g_PregameSeqPhase, kPregamePhaseIntroductions);
    // Scene mode 7 alone has the effect of a press: no button is held in this test.
    Anim_SetSceneSequenceMode(7);
    Step();
    EXPECT_EQ(g_PregameSeqPhase, kPregamePhaseStartWalkOut);
}

TEST_F(Pregame, AGymRatGameGoesStraightToTheEnd)
{
    g_GameSettings.PlayersPerSide = 3;
    Start(kGameTypeRidOva);
    // The sequence does start for this game type, but its first frame ends it and goes straight to
    // the jump ball.
    ASSERT_EQ(g_PregameSeqActive, 1);
    Step();
    EXPECT_EQ(g_PregameSeqActive, 0);
    EXPECT_EQ(g_SimGameState, kGameStateJumpBall);
}

TEST_F(Pregame, ThereIsNoSequenceWhenTheGameSkipsTheIntroductions)
{
    ArenaRecord arena{};
    // Arena ids are matched one by one and not as a range: 605, 607 and 608 have no sequence,
    // while 606 between them does.
    struct Case {
        const char* what;
        int type;
        int intros;
        int fastForward;
        uint16_t arenaId;
        uint8_t venueFlag;
        bool sequence;
    } cases[] = {
        {"intros on", kGameTypeExhibition, 1, 0, 100, 0, true},
        {"intros off", kGameTypeExhibition, 0, 0, 100, 0, false},
        {"demo", kGameTypeDemo, 1, 0, 100, 0, false},
        {"practice", kGameTypePractice, 1, 0, 100, 0, false},
        {"fast forward", kGameTypeExhibition, 1, 1, 100, 0, false},
        {"no-introductions arena", kGameTypeSeason, 1, 0, 100, 1, false},
        {"arena 502", kGameTypeSeason, 1, 0, 502, 0, false},
        {"arena 605", kGameTypeSeason, 1, 0, 605, 0, false},
        {"arena 607", kGameTypeSeason, 1, 0, 607, 0, false},
        {"arena 608", kGameTypeSeason, 1, 0, 608, 0, false},
        {"arena 606", kGameTypeSeason, 1, 0, 606, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arena.id = c.arenaId;
        arena.venueFlag = c.venueFlag;
        Settings_SetArena(&arena);
        g_GameSettings.OptPlayerIntros = c.intros;
        g_GameFastForward = c.fastForward;
        // A leftover count that Start has to clear; practice games are left out of that check.
        g_FastForwardTicks = 9;
        Start(c.type);
        EXPECT_EQ(g_PregameSeqActive, c.sequence ? 1 : 0);
        EXPECT_EQ(g_PregameSeqPhase, c.sequence ? kPregamePhasePlaceTeams : kPregamePhaseNone);
        if (c.type != kGameTypePractice) {
            EXPECT_EQ(g_FastForwardTicks, 0);
        }
        Sim_ShutdownGame(1);
    }
    g_GameFastForward = 0;
    // The arena record is a local of this test, so the setting is cleared before the record goes
    // out of scope.
    Settings_SetArena(nullptr);
}

TEST_F(Pregame, ShuttingDownDuringTheSequenceEndsIt)
{
    Start(kGameTypeExhibition);
    Step();
    Sim_ShutdownGame(1);
    EXPECT_EQ(g_PregameSeqActive, 0);
    // Shutting down finishes the sequence as if it had run out, which leaves the jump ball as the
    // game state.
    EXPECT_EQ(g_SimGameState, kGameStateJumpBall);
}

} // namespace
