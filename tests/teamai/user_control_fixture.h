// Ten players in live play, the home team's first player with the ball, and
// users' pads fed to the input manager: each frame samples the pads, runs the
// controller step and the control section alone.
#pragma once

#include <gtest/gtest.h>

#include "Game/core/GamePresets.h"
#include "Game/core/GameRandom.h"
#include "Game/core/Input.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"
#include "Game/teamai/UserControlPads.h"
#include "sim/records_fixture.h"

class UserPads : public RecordsGame {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        RecordsGame::SetUp();
        ZkRandom_Seed(&g_GameRandom, 1);
        StartLive();
        g_SimGameState = kGameStateLive;
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        ASSERT_EQ(home.size(), 5u);
        Input_Init();
        Con_InitPads();
        g_GameSettings.OptBallHandlerAutoSwitch = 0;
        for (SimTeam* t : {&g_HomeTeam, &g_AwayTeam})
            *t->tactics = TeamTactics{};
    }

    void TearDown() override
    {
        for (int port = 0; port < kConPorts; ++port)
            Game_SetControllerLockedPlayer(port, 0);
        Input_Init();
        Con_ClearPads();
        for (SimTeam* t : {&g_HomeTeam, &g_AwayTeam})
            *t->tactics = TeamTactics{};
        RecordsGame::TearDown();
    }

    // The pad of the port: its buttons and both sticks (up and right positive).
    static void Pad(uint32_t buttons, float lx = 0.0f, float ly = 0.0f, float rx = 0.0f, float ry = 0.0f,
                    int port = 0)
    {
        Input_SetLocalButtons(port, 1, buttons);
        Input_SetLocalAnalog(port, 2, lx);
        Input_SetLocalAnalog(port, 3, ly);
        Input_SetLocalAnalog(port, 0, rx);
        Input_SetLocalAnalog(port, 1, ry);
    }

    // One game frame of the pads and the control section.
    static void Frame(float dt = kFrame)
    {
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(dt);
        Con_UpdatePads(dt);
        Con_Update();
    }

    static void Frames(int n, float dt = kFrame)
    {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }

    // The port drives the player in the mode, with the configuration; his
    // port follows the mode at the next frame.
    static ControlRecord* User(SimPlayer* p, int32_t mode, int port = 0, int config = kConConfigStandard)
    {
        Settings_SetControllerSide(port, p->team == &g_HomeTeam ? 1 : 2);
        Settings_SetControllerConfig(port, config);
        ControlRecord* r = p->ent.control;
        r->port = port;
        r->controlFlags = 0;
        Con_SetMode(r, mode);
        return r;
    }

    // Port 0 locked to the player's lineup position: the switch requests his
    // buttons make leave him his port.
    static void Keep(SimPlayer* p) { Game_SetControllerLockedPlayer(0, p->slot); }

    static int32_t State(int port = 0) { return Con_GetInputState(port); }
    static ConPadState& Port(int port = 0) { return g_ConPads.ports[port]; }

    // The home ball handler on port 0, dribbling (ready), nothing held.
    ControlRecord* Dribbler(int config = kConConfigStandard)
    {
        ControlRecord* r = User(home[0], kConModeBallHandler, 0, config);
        Pad(0, 0.0f, 0.5f);
        Frame();
        Pad(0);
        Frame();
        EXPECT_EQ(State(), 1);
        return r;
    }

    // Presses the buttons for one frame: the request they made.
    static int32_t Press(ControlRecord* r, uint32_t buttons, float lx = 0.0f, float ly = 0.0f)
    {
        Pad(buttons, lx, ly);
        Frame();
        return r->requestedState;
    }
};
