// A user drives his ball handler through a pad script in a practice game on
// the default data set: the script's pad goes through the pad driver and the
// input manager to his port, whose machine writes his control record for the
// move system; the play he calls reaches the team, and his pad shakes.
#include <cstdlib>
#include <string>
#include <vector>

#include "Game/core/GameServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmultitap.h"
#include "Game/core/zkpad.h"
#include "Game/core/zkport.h"
#include "Game/core/zkvibration.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PostMoves.h"
#include "Game/anim/Anim.h"
#include "Game/anim/KAnim.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/pad/pad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShPlaybooks.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "support/game_screens_up.h"
#include "support/loaded_game_fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr uint64_t kTicksPerFrame = 153600;   // 9.216 MHz / 60

class UserGame : public LoadedGame {
protected:
    // The pads start once the game is loaded (loading waits on the clock,
    // which the frames then step by hand).
    static void StartPads()
    {
        Ee_SetManualTimer(true);
        ZkPort_Init();
        Pad_ResetHost();
        ZkMultitap_Init();
        ZkPad_Init();
        ZkVibration_Init();
    }

    void TearDown() override
    {
        if (Game_FlowGetTop(&g_GameFlow) != &g_IdleFlowScreen)
            EndGame();
        ZkVibration_Shutdown();
        ZkPad_Shutdown();
        ZkMultitap_Shutdown();
        Pad_ResetHost();
        ZkPort_Shutdown();
        Ee_SetManualTimer(false);
        g_GameSettings.OptVibration = 1;
        LoadedGame::TearDown();
        Playbook_UnregisterChunkHandler();
    }

    // One frame as the main loop runs it: the support library's services
    // (the pad poll and vibration among them), the input frame, the game and
    // the presented frame that moves the script on.
    static void GameFrame()
    {
        Ee_AdvanceTimer(kTicksPerFrame);
        ZkLib_RunFrameCallbacks();
        Input_StepLockstepModal(kFrame);
        Game_FlowUpdate(&g_GameFlow, kFrame);
        Game_FlowDraw(&g_GameFlow);
        Pad_OnFramePresented();
    }

    // A practice game with controller 0 on the home side, its pad scripted.
    void StartPractice(const std::string& script)
    {
        PadScript parsed;
        std::string error;
        ASSERT_TRUE(PadScript_Parse(script, &parsed, &error)) << error;
        Settings_SetControllerSide(0, 1);
        Settings_SetControllerConfig(0, kConConfigStandard);
        g_GameSettings.OptPracticeKind = 0;   // "Standard"
        Playbook_RegisterChunkHandler();
        StartGame(kGameTypePractice);
        StartPads();
        Pad_PlayScript(parsed);
        // The pad driver finds the pad over a few polls; the game would
        // otherwise stop at once for the reconnect prompt. The script stays
        // on its first frame meanwhile.
        // (The input manager may still report the pad of a game before.)
        for (int i = 0; i < 120 && !(ZkPad_GetPortDevice(0) && Input_IsPresent(0, 0)); ++i) {
            Ee_AdvanceTimer(kTicksPerFrame);
            ZkLib_RunFrameCallbacks();
            Input_StepLockstepModal(kFrame);
        }
        ASSERT_NE(Input_IsPresent(0, 0), 0u) << "the scripted pad never came up";
    }

    struct Seen {
        long frame;
        int32_t request;
        int32_t state;
    };
    // Frames of the script, with every request the user's record carries to
    // the move section.
    std::vector<Seen> Play(long frames)
    {
        std::vector<Seen> seen;
        for (long f = 0; f < frames; ++f) {
            const long frame = Pad_GetScriptFrame();
            GameFrame();
            SimPlayer* p = Con_FindPlayerByPort(0);
            if (p && p->ent.control->requestedState != 0)
                seen.push_back({frame, p->ent.control->requestedState, Con_GetInputState(0)});
        }
        return seen;
    }

    static bool Saw(const std::vector<Seen>& seen, int32_t request, long from, long to)
    {
        for (const Seen& s : seen)
            if (s.request == request && s.frame >= from && s.frame <= to)
                return true;
        return false;
    }
};

TEST_F(UserGame, TheScriptedBallHandlerDribblesPassesShootsAndCallsAPlay)
{
    StartPractice("0-59 0 -\n"
                  "60-179 0 - 0 1 0 0\n"          // the stick forward: he dribbles up the court
                  "180-189 0 CROSS\n"         // a pass, the stick at rest
                  "190-209 0 -\n"
                  "210-229 0 SQUARE\n"        // the shot gathered
                  "230-249 0 -\n"             // and let go
                  "250-255 0 - 0 0 0 1\n"     // the right stick: the play-call menu
                  "256-269 0 -\n"
                  "270-275 0 CROSS\n"         // the first hot-key play
                  "276 0 -\n");
    ASSERT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
    SimPlayer* p = Con_FindPlayerByPort(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->team, &g_HomeTeam);
    EXPECT_EQ(p->slot, 1);
    ControlRecord* r = p->ent.control;
    // His first hot key is the first play of the home playbook.
    PlaybookChunk* book = g_HomeTeam.playState ? g_HomeTeam.playState->playbook : nullptr;
    ASSERT_NE(book, nullptr);
    ASSERT_GT(book->count, 0);
    const char* name = Playbook_GetEntries(book)[0].name.Get();
    EXPECT_STREQ(Playbook_GetGameOffenseSlot(0, 0), name);
    PlayDefinition* play = Playbook_FindPlay(book, name);
    ASSERT_NE(play, nullptr) << name;

    std::vector<Seen> seen = Play(60);
    ASSERT_EQ(g_SimGameState, kGameStateLive);
    ASSERT_EQ(g_SimBall->holder, &p->ent);
    EXPECT_EQ(r->mode, kConModeBallHandler);
    EXPECT_EQ(Con_GetPortMode(0), kConModeBallHandler);
    EXPECT_EQ(Con_GetInputState(0), 11);   // he holds the ball
    EXPECT_NE(r->inputFlags & kConInputHoldingBall, 0u);
    EXPECT_TRUE(seen.empty());

    // The stick forward (the pad's Y up): he starts to dribble into the
    // picture, along the broadcast camera's yaw, which looks up the court.
    Play(30);
    EXPECT_EQ(Con_GetInputState(0), 1);
    EXPECT_NEAR(r->desiredSpeed, 1.0f, 0.02f);
    const int32_t yaw = Input_GetFrameTag(0, 0);
    EXPECT_EQ(r->desiredHeading, uint32_t(yaw) & 0xFFFFu);
    EXPECT_LT(std::abs(ZkMath_Signed16(yaw)), 0x800);
    EXPECT_EQ(r->inputFlags & kConInputHoldingBall, 0u);
    Play(90);
    // The move system runs his dribbling run, ball in either hand.
    const int32_t clip = KAnim_GetNumber(AnimRef(p->ent.anim->chanB.anim.Get()));
    EXPECT_TRUE(clip == 2113 || clip == 2114) << clip;
    EXPECT_EQ(Con_GetInputState(0), 1);

    seen = Play(180);
    EXPECT_TRUE(Saw(seen, kReqPass, 180, 182)) << "the pass";
    EXPECT_TRUE(Saw(seen, kReqShotStart, 210, 212)) << "the shot's start";
    EXPECT_TRUE(Saw(seen, kReqShotRelease, 230, 232)) << "the shot's release";
    EXPECT_TRUE(Saw(seen, 81, 270, 272)) << "the play call";
    for (const Seen& s : seen)
        EXPECT_TRUE(s.request == kReqPass || s.request == kReqShotStart || s.request == kReqShotRelease ||
                    s.request == 81)
            << s.request << " at " << s.frame;

    // The called play is his team's, and the team runs it.
    EXPECT_EQ(g_HomeTeam.tactics->userPlayCall.Get(), play);
    EXPECT_EQ(g_HomeTeam.playState->play, play);
}

TEST_F(UserGame, ThePadShakesAtEachLevel)
{
    StartPractice("0-999 0 -\n");
    g_GameSettings.OptVibration = 1;
    // The pad driver holds the motors still for two seconds of polls after
    // it aligns them.
    Play(130);
    SimPlayer* p = Con_FindPlayerByPort(0);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(Input_CanVibrate(0), nullptr);
    struct Level {
        void (*rumble)(ControlRecord*);
        uint8_t small;
        uint8_t large;
    };
    const Level levels[] = {
        {Con_RumbleSoft, 0, 255}, {Con_RumbleLight, 0, 25}, {Con_RumbleStrong, 1, 255}, {Con_RumbleHeavy, 1, 255}};
    for (const Level& l : levels) {
        l.rumble(p->ent.control);
        Play(3);
        const PadMotors m = Pad_GetMotors(0);
        EXPECT_EQ(m.small, l.small);
        EXPECT_EQ(m.large, l.large);
        Play(30);
        EXPECT_EQ(Pad_GetMotors(0).large, 0) << "stopped after its time";
    }
    // A weaker level does not cut into a running stronger one.
    Con_RumbleHeavy(p->ent.control);
    Play(3);
    Con_RumbleLight(p->ent.control);
    Play(3);
    EXPECT_EQ(Pad_GetMotors(0).large, 255);
    // With "Vibration" off nothing reaches the pad.
    Play(30);
    g_GameSettings.OptVibration = 0;
    Con_RumbleHeavy(p->ent.control);
    Play(3);
    EXPECT_EQ(Pad_GetMotors(0).large, 0);
}

// A user's player in a post move gets a pulse on every simulation frame
// that is a multiple of 18 while nothing else shakes his pad: the large
// motor alone, for 0.2 s, his vibration record left as it was. A light
// vibration still running at such a frame holds that pulse back.
TEST_F(UserGame, APostMovePulsesThePadEveryEighteenSimulationFrames)
{
    StartPractice("0-999 0 -\n");
    g_GameSettings.OptVibration = 1;
    Play(130);
    SimPlayer* p = Con_FindPlayerByPort(0);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(Input_CanVibrate(0), nullptr);
    ASSERT_LE(Con_GetRumbleRecord(0)->secondsLeft, 0.0f);
    // The pad drivers and the rumble countdown alone, frame by frame, the
    // player put in a drop step only for the countdown (the move section
    // does not run to play it). Four frames before a pulse is due in the
    // sixth period, a light vibration (0.1 s).
    const MoveDescriptor* move = p->ent.move->descriptor;
    struct Seen {
        int32_t frame;
        PadMotors motors;
    };
    std::vector<Seen> seen;
    int32_t light = -1;
    for (int f = 0; f < 18 * 9; ++f) {
        Ee_AdvanceTimer(kTicksPerFrame);
        ZkLib_RunFrameCallbacks();
        Input_StepLockstepModal(kFrame);
        ++g_SimFrameNumber;
        p->ent.move->descriptor = &g_DropStepMoveDesc;
        Con_UpdateRumble();
        p->ent.move->descriptor = move;
        if (light < 0 && f >= 18 * 5 && g_SimFrameNumber % 18 == 14) {
            Con_RumbleLight(p->ent.control);
            light = g_SimFrameNumber;
            ASSERT_EQ(Con_GetRumbleRecord(0)->priority, 1u);
        }
        Pad_OnFramePresented();
        seen.push_back({g_SimFrameNumber, Pad_GetMotors(0)});
    }
    ASSERT_GT(light, 0);
    // The pulses: the large motor full on, the small one off.
    std::vector<int32_t> onsets;
    std::vector<int> lengths;
    uint8_t last = 0;
    for (const Seen& s : seen) {
        const bool pulse = s.motors.large == 255;
        if (pulse && last != 255) {
            onsets.push_back(s.frame);
            lengths.push_back(0);
        }
        if (pulse) {
            ++lengths.back();
            EXPECT_EQ(s.motors.small, 0) << s.frame;
        }
        // Nothing at full from the light request to the next pulse due.
        if (s.frame > light && s.frame < light + 18) {
            EXPECT_NE(s.motors.large, 255) << s.frame;
        }
        last = s.motors.large;
    }
    ASSERT_GE(onsets.size(), 7u);
    // The driver starts the motors a frame or two after the request.
    EXPECT_LE(onsets[0] % 18, 2);
    for (size_t k = 1; k < onsets.size(); ++k)
        EXPECT_EQ(onsets[k] - onsets[k - 1], onsets[k - 1] < light && onsets[k] > light ? 36 : 18) << k;
    for (size_t k = 0; k + 1 < lengths.size(); ++k)
        EXPECT_NEAR(lengths[k], 12, 1) << k;
}

TEST_F(UserGame, ThePlayTheHotKeyScreenPutsOnTheFirstButtonIsThePlayHeCalls)
{
    GameScreensUp screens;
    ASSERT_TRUE(screens.loaded);
    StartPractice("0-59 0 -\n"
                  "60-179 0 - 0 1 0 0\n"
                  "180-189 0 CROSS\n"
                  "190-209 0 -\n"
                  "210-229 0 SQUARE\n"
                  "230-249 0 -\n"
                  "250-255 0 - 0 0 0 1\n"   // the play-call menu
                  "256-269 0 -\n"
                  "270-275 0 CROSS\n"       // the first hot-key play
                  "276 0 -\n");
    ASSERT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
    PlaybookChunk* book = g_HomeTeam.playState ? g_HomeTeam.playState->playbook : nullptr;
    ASSERT_NE(book, nullptr);
    ASSERT_GT(book->count, 4);

    // The owner of the menus (on the home side) puts the fifth play of the
    // list on the first button.
    ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_IN_GAME);
    Shell_EnableControllerLock(1);
    Shell_SetLockedController(0);
    Shell_GotoScreenNow(g_Shell, SCREEN_OFFENSIVE_PLAYS_A);
    ShellGrid* grid = ShOffensivePlays_Game_GetGrid();
    ASSERT_NE(grid, nullptr) << "screen 919 has its list";
    EXPECT_EQ(ShOffensivePlays_Game_GetSide(), 0);
    EXPECT_EQ(ShOffensivePlays_Game_GetPlays(), book);
    EXPECT_EQ(ShellGrid_GetNumRows(grid), book->count);
    const std::string first = Playbook_GetGameOffenseSlot(0, 0);
    ShellGrid_SetCurrentRow(grid, 4);
    const std::string fifth = ShOffensivePlays_Game_GetRowName(4);
    ASSERT_NE(fifth, first);
    const int32_t states[4] = {DIALOG_ITEM_CHOSEN, 1, 1, 1};
    ShOffensivePlays_Game_OnAnswer(0, 3, 4, states, nullptr);
    EXPECT_EQ(Playbook_GetGameOffenseSlot(0, 0), fifth) << "the side's first slot";
    Shell_BackNow(g_Shell);
    Shell_EnableControllerLock(0);
    Shell_SetLockedController(-1);
    PlayDefinition* play = Playbook_FindPlay(book, fifth.c_str());
    ASSERT_NE(play, nullptr) << fifth;

    // The first button in the play-call menu calls it, and the team runs it.
    Play(300);
    EXPECT_EQ(g_HomeTeam.tactics->userPlayCall.Get(), play);
    EXPECT_EQ(g_HomeTeam.playState->play, play);
}

} // namespace
