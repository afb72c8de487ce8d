// The set-up the post-season screens' tests share: a season's records and
// ratings with the national field chosen, the front end's screens and
// dialogs over the title menu, a season career in its regular season and
// the opening round played; and a frame of the front end as the game runs
// it, drawn, for the brackets' camera steps in the draw.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/career_screens/ShTournamentBracket.h"
#include "Game/core/Input.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellStack.h"
#include "legacy/default_roster_fixture.h"
#include "support/game_screens_up.h"

class PostSeasonScreens : public DefaultSeasonTest {
protected:
    void SetUpPostSeason(uint32_t seed)
    {
        DefaultSeasonTest::SetUp();
        ZkRandom_SeedGlobal(seed);
        for (int t = 0; t < kRpiTeamCount; ++t) {
            SetRecord(t, 5 + t % 20, 25 - t % 20);
            ZkMem_Set(Coach_GetRecord(t), 0, kCoachRecordSize);
            ZkMem_Set(Coach_GetTeamRecord(t), 0, kCoachTeamRecordSize);
            Rpi_SetDataStrength(t, 1000 + t);
        }
        Rpi_ResetAll();
        Rpi_Compute(1);
        Rpi_SelectTournamentField(0);
        Settings_SetGameOccasion(0);
        screens = std::make_unique<GameScreensUp>();
        ASSERT_TRUE(screens->loaded);
        Dialog_LoadContent();
        ZkRes_WaitForLoads();
        ASSERT_EQ(Dialog_Init(), 1);
        Input_Init();
        // No fade of an earlier test may push its screen over this one's.
        Shell_SetTransitionState(SHELL_TRANSITION_IDLE);
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_FRONT_END);
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        FrontEnd_SetGameMode(kFrontEndModeSeason);
        FrontEnd_SetCareerPhase(1);
        FrontEnd_SetCurrentUser(0);
        FrontEnd_SortTeamsByName();
        g_PlayInGame.played = 1;
        ShTournamentBracket_SetConference(kBracketNoConference);
    }
    void TearDown() override
    {
        Dialog_CloseAll();
        Shell_SetTransitionState(SHELL_TRANSITION_IDLE);
        screens.reset();
        Input_Init();
        Tourney_FreeBracket();
        Season_EndSimulation();
        Rpi_ResetAll();
        g_PlayInGame = {};
        FrontEnd_SetCareerPhase(0);
        FrontEnd_SetGameMode(kFrontEndModeNone);
        DefaultSeasonTest::TearDown();
    }

    // One frame as the game runs it: input and update, then the draw that
    // steps the brackets' camera and draws their game boxes.
    static void Frame(uint32_t buttons)
    {
        Input_SetLocalButtons(0, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
        g_Shell->frameTime = 1.0f / 60.0f;
        Shell_Draw(g_Shell);
    }
    static void Press(uint32_t buttons)
    {
        Frame(buttons);
        Frame(0);
    }
    static void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame(0);
    }
    static int Top()
    {
        const ShellScreen* s = ShellStack_GetTop(&g_Shell->stacks);
        return s ? s->id : -1;
    }

    std::unique_ptr<GameScreensUp> screens;
};
