// A running game's Shell menus without the game: the front end started, the
// game-flow stack idle, controller 0 on the home side in live play, the
// in-game Shell stack current; frames of pad input through the game flow.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "Game/core/GameFlow.h"
#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/JumpBall.h"
#include "Game/presentation/Overlay.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ShPauseHosts.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimTimer.h"

// Drives the game-flow stack one 60 Hz step at a time from simulated pads, so that tests can open,
// use and close in-game menus. SetUp keeps copies of the game settings and setup before it changes
// them, then puts the globals into a state of live play. Frame publishes the pads, updates the
// input and then dispatches the flow update, in that order, so the menus see the buttons of the
// same frame. TearDown empties the Shell stacks, unwinds the flow stack and puts the copies back.
class InGameMenusTest : public testing::Test {
protected:
    void SetUp() override
    {
        FrontEnd_Start();
        Input_Init();
        Game_FlowCreate(&g_GameFlow, &g_IdleFlowScreen);
        g_PauseCount = 0;
        kept = g_GameSettings;
        keptSetup = g_GameSetup;
        g_GameSettings.GameType = kGameTypeExhibition;
        for (int c = 0; c < kSettingsControllerCount; ++c)
            Settings_SetControllerSide(c, 0);
        Settings_SetControllerSide(0, 1);
        g_GameClock = 300.0f;
        g_PregameSeqActive = 0;
        g_OpeningTipTaken = 1;
        g_TipoffDone = 1;
        g_PauseForced = 0;
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_IN_GAME);
        Shell_SetInGame(1);
    }
    void TearDown() override
    {
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        Shell_SetInGame(0);
        Shell_EnableControllerLock(0);
        Shell_SetLockedController(-1);
        // Pops whatever a test left above the idle screen. The loop ends only on finding that
        // screen, so a test must not pop it.
        while (Game_FlowGetTop(&g_GameFlow) != &g_IdleFlowScreen)
            Game_FlowPop(&g_GameFlow);
        g_GameSettings = kept;
        g_GameSetup = keptSetup;
        g_PauseForced = 0;
        g_PauseCount = 0;
        FrontEnd_ResetSession();
        Input_Init();
    }
    // One frame with `buttons` held on `controller` (controllers 0 and 1
    // present).
    void Frame(uint32_t buttons, int controller = 0)
    {
        // Both pads are written in each frame, so the one not named is published as present with
        // no buttons held.
        for (int c = 0; c < 2; ++c) {
            Input_SetLocalButtons(c, 1, c == controller ? buttons : 0);
            Input_SetLocalAnalog(c, 0, 0.0f);
        }
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        g_GameFlow.frameTime = 1.0f / 60.0f;
        Game_FlowDispatch(&g_GameFlow, nullptr, kFlowUpdate);
    }
    // The second frame releases the buttons, so two calls in a row are two separate presses and
    // not one long hold.
    void Press(uint32_t buttons, int controller = 0)
    {
        Frame(buttons, controller);
        Frame(0, controller);
    }
    GameSettings kept;
    GameSetup keptSetup;
};
