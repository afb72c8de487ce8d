// The career screens on the default data set: the Shell of the game's screens
// up, one career user on the home team of the loaded game, and the pad
// pressed one frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/career_screens/SeasonStats.h"
#include "Game/core/Input.h"
#include "Game/core/zktime.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Platform/ee/ee_timer.h"
#include "support/game_screens_up.h"
#include "support/loaded_game_fixture.h"

// The pad's own right button (the grids read it as a Shell right).
constexpr uint32_t kPadRight = 1u << 5;

class CareerScreens : public LoadedGame {
protected:
    void SetUp() override
    {
        LoadedGame::SetUp();
        Ee_SetManualTimer(true);
        ZkTime_Init();
        screens = std::make_unique<GameScreensUp>();
        ASSERT_TRUE(screens->loaded);
        FrontEnd_SetUserCount(1);
        FrontEnd_SetCurrentUser(0);
        FrontEnd_SetUserTeam(0, loaded_game::kHome);
        FrontEnd_SetCareerPhase(1);
        // No title menu ran: the season hub's and Power Recruit's welcome
        // boxes would wait for a pad.
        FrontEnd_SetLegacyWelcomeShown(0);
        FrontEnd_SetRecruitWelcomeShown(0);
        StatLine_ResetSeason();
        Tourney_ResetTeamEntries();
        g_TourneyTeamCount = 0;
        SeasonStats_SetMode(SEASONSTATS_MODE_SEASON);
        FrontEnd_SortTeamsByName();
    }
    void TearDown() override
    {
        // A tournament or season run a screen started lives on the game's
        // heap, which goes with the game.
        Tourney_FreeBracket();
        Season_EndSimulation();
        Tourney_ResetTeamEntries();
        g_TourneyTeamCount = 0;
        SeasonStats_SetMode(SEASONSTATS_MODE_SEASON);
        FrontEnd_SetCareerPhase(0);
        screens.reset();
        Ee_SetManualTimer(false);
        ZkTime_Init();
        LoadedGame::TearDown();
    }
    static void Pad(uint32_t buttons)
    {
        Input_SetLocalButtons(0, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    static void Press(uint32_t buttons, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            Pad(buttons);
            Pad(0);
        }
    }
    static int Top()
    {
        const ShellScreen* s = ShellStack_GetTop(&g_Shell->stacks);
        return s ? s->id : -1;
    }
    // The roster menu, then the screen over it.
    static void Open(int screen)
    {
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        Shell_GotoScreenNow(g_Shell, screen);
    }
    static void Settle()
    {
        for (int i = 0; i < 120; ++i)
            Pad(0);
    }
    static ShellGrid* Grid(ShellScreen* screen, const char* name)
    {
        const ShellLayer* layer = Shell_FindLayer(screen, name);
        return layer ? layer->grid : nullptr;
    }
    static uint16_t* Season(int id) { return Save_GetSlotPlayer(id)->seasonStats.counters; }
    static TourneyTeamEntry* Enter(int team, int wins, int losses)
    {
        TourneyTeamEntry* e = Tourney_GetTeamEntry(g_TourneyTeamCount++);
        *e = TourneyTeamEntry{};
        e->team = int16_t(team);
        e->wins = uint8_t(wins);
        e->losses = uint8_t(losses);
        return e;
    }

    std::unique_ptr<GameScreensUp> screens;
};
