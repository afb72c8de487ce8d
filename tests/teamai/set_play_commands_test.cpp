#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/behaviours/Behaviours.h"
#include "Game/data/Playbook.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/SetPlayCommands.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiStandIns.h"
#include "teamai/court_fixture.h"
#include "teamai/play_fixture.h"

namespace {

constexpr float kFoot = 30.48f;

class SetPlayCommands : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        book = PlaybookChunk{};
        book.gameTempo = 1.0f;
        savedBook = g_HomeTeam.playState->playbook;
        g_HomeTeam.playState->playbook = &book;
        g_HomeTeam.playState->play = nullptr;
        g_HomeTeam.playState->step = 2;
        g_BhvLastSetPlayStart = {};
        g_SimPeriod = 1;
        g_GameClock = 600.0f;
    }
    void TearDown() override
    {
        g_HomeTeam.playState->play = nullptr;
        g_HomeTeam.playState->playbook = savedBook;
        TenPlayerCourt::TearDown();
    }

    // Runs one command text (spaces allowed) for the player with execute set.
    int Run(SimPlayer* p, const std::string& text, float mirror = 1.0f)
    {
        const std::string packed = play_test::Packed(text);
        std::snprintf(buffer, sizeof buffer, "%s", packed.c_str());
        const char* cursor = buffer;
        int32_t op = 0;
        if (!Ply_ReadOpcode(&cursor, &op))
            return 0;
        const int ok = g_PlyOpcodes[op].handler ? g_PlyOpcodes[op].handler(p, &cursor, 1, mirror, dir) : 1;
        rest = cursor;
        return ok;
    }

    const BhvSetPlayStart& last() const { return g_BhvLastSetPlayStart; }

    char buffer[256] = {};
    std::string rest;
    PlaybookChunk book{};
    PlaybookChunk* savedBook = nullptr;
};

TEST_F(SetPlayCommands, PostUpSpeedFromItsTwoDigits)
{
    struct Case {
        const char* text;
        int32_t step;
        float want;
    };
    // Urgency in the first half at 600 s with the tempo reference 1: 1.0,
    // so the first step scales by 1.5 (at most 1).
    const Case cases[] = {
        {"05 01 000 010 003", 2, 0.01f},
        {"05 00 000 010 003", 2, 1.0f},
        {"05 50 000 010 003", 2, 0.5f},
        {"05 50 000 010 003", 1, 0.75f},
        {"05 00 000 010 003", 1, 1.0f},
    };
    for (const Case& c : cases) {
        g_HomeTeam.playState->step = c.step;
        ASSERT_EQ(Run(home[3], c.text), 1) << c.text;
        EXPECT_STREQ(last().behaviour, "PostUpAtSpot");
        EXPECT_EQ(last().flag, 0);
        EXPECT_NEAR(last().speed, c.want, 1e-6f) << c.text << " step " << c.step;
    }
    EXPECT_EQ(home[3]->playCommand, 5);
    EXPECT_FLOAT_EQ(home[3]->playTarget[0], 0.0f);
    EXPECT_FLOAT_EQ(home[3]->playTarget[1], 1.0f);
    EXPECT_FLOAT_EQ(home[3]->playTarget[2], dir * 10.0f * kFoot);
    EXPECT_FLOAT_EQ(home[3]->playTarget[3], 3.0f * kFoot);
}

TEST_F(SetPlayCommands, ShotThresholdsOfTheTwoShootingCommands)
{
    ASSERT_EQ(Run(home[1], "07 010 020 000 -05 025 000 -1"), 1);
    EXPECT_STREQ(last().behaviour, "ShootFromSpots");
    EXPECT_FLOAT_EQ(last().threshold, -1.0f);
    EXPECT_EQ(home[1]->playCommand, 7);
    // Target = the second spot, second target = the first.
    EXPECT_FLOAT_EQ(home[1]->playTarget[0], dir * -5.0f * kFoot);
    EXPECT_FLOAT_EQ(home[1]->playTarget[4], dir * 10.0f * kFoot);

    ASSERT_EQ(Run(home[1], "08 010 020 000 -1"), 1);
    EXPECT_STREQ(last().behaviour, "ShootFromSpot");
    EXPECT_FLOAT_EQ(last().threshold, -0.98f);
    ASSERT_EQ(Run(home[1], "08 010 020 000 40"), 1);
    EXPECT_FLOAT_EQ(last().threshold, 0.42f);
    EXPECT_EQ(home[1]->playCommand, 8);
}

TEST_F(SetPlayCommands, ShootHereAndWaitForBallTakeTheCurrentSpot)
{
    Out(home[2], 500.0f, 120.0f);
    const float* at = home[2]->ent.body->position;
    home[2]->playCommand = 99;
    ASSERT_EQ(Run(home[2], "16"), 1);
    EXPECT_STREQ(last().behaviour, "ShootFromSpots");
    EXPECT_FLOAT_EQ(last().spot[0], at[0]);
    EXPECT_FLOAT_EQ(last().spot[2], at[2]);
    EXPECT_FLOAT_EQ(last().spot[3], 91.44f);
    EXPECT_FLOAT_EQ(last().spot2[2], at[2]);
    EXPECT_FLOAT_EQ(last().threshold, 0.0f);
    EXPECT_EQ(home[2]->playCommand, 99) << "16 writes no command word";
    ASSERT_EQ(Run(home[2], "21"), 1);
    EXPECT_STREQ(last().behaviour, "WaitForBall");
    EXPECT_FLOAT_EQ(last().spot[0], at[0]);
    EXPECT_FLOAT_EQ(last().spot[3], 91.44f);
    EXPECT_EQ(home[2]->playCommand, 21);
}

TEST_F(SetPlayCommands, RolesTimesAndWordsOfTheOtherCommands)
{
    struct Case {
        const char* text;
        const char* behaviour;
        int32_t role, flag, word;
        float seconds;
    };
    const Case cases[] = {
        {"09 3 010 020 000 015", "GetOpenForPass", 3, 0, 9, 0.0f},
        {"24 4 010 020 000 015", "CutForPass", 4, 0, 9, 0.0f},      // recorded as 09
        {"12 2 025 010 020 000", "UseScreen", 2, 0, 12, 2.5f},
        {"23 5 031 010 020 000", "UseScreen", 5, 1, 23, 3.1f},
        {"18 012", "WaitTime", 0, 1, -1, 1.2f},
        {"19 050", "WaitShotClock", 0, 0, -1, 5.0f},
        {"20 3 040", "WaitForMateBall", 3, 0, -1, 4.0f},
        {"13 2 015 01 00 010 020 003", "MatePathA", 2, 0, 13, 1.5f},
        {"14 4 020 01 00 010 020 003", "MatePathB", 4, 0, 14, 2.0f},
    };
    for (const Case& c : cases) {
        home[0]->playCommand = -1;
        ASSERT_EQ(Run(home[0], c.text), 1) << c.text;
        EXPECT_STREQ(last().behaviour, c.behaviour) << c.text;
        EXPECT_EQ(last().player, home[0]);
        EXPECT_EQ(last().role, c.role) << c.text;
        EXPECT_EQ(last().flag, c.flag) << c.text;
        EXPECT_NEAR(last().seconds, c.seconds, 1e-5f) << c.text;
        EXPECT_EQ(home[0]->playCommand, c.word) << c.text;
        EXPECT_EQ(rest, "") << c.text;
    }
}

TEST_F(SetPlayCommands, PathsAndTheRunToASpot)
{
    // 17: two waypoints; the first is the target, its speed scaled in step 1.
    g_HomeTeam.playState->step = 1;
    ASSERT_EQ(Run(home[0], "17 02 50 010 020 003 00 000 030 003 04"), 1);
    EXPECT_EQ(rest, "04");
    EXPECT_STREQ(last().behaviour, "FollowPath");
    EXPECT_EQ(last().pathTotal, 2);
    EXPECT_NEAR(last().speed, 0.75f, 1e-6f);
    EXPECT_EQ(home[0]->playCommand, 17);
    EXPECT_FLOAT_EQ(home[0]->playTarget[2], dir * 20.0f * kFoot);
    // 11: a one-waypoint path at full speed; the role digit is not used.
    ASSERT_EQ(Run(home[0], "11 3 -08 015 002"), 1);
    EXPECT_STREQ(last().behaviour, "FollowPath");
    EXPECT_EQ(last().pathTotal, 1);
    EXPECT_FLOAT_EQ(last().speed, 1.0f);
    EXPECT_FLOAT_EQ(last().spot[0], dir * -8.0f * kFoot);
    EXPECT_EQ(home[0]->playCommand, 11);
    // 15 records no target.
    home[0]->playTarget[2] = 0.0f;
    ASSERT_EQ(Run(home[0], "15 01 00 010 020 003"), 1);
    EXPECT_EQ(home[0]->playCommand, 15);
    EXPECT_FLOAT_EQ(home[0]->playTarget[2], 0.0f);
}

TEST_F(SetPlayCommands, TheScreenGoesFiveFeetUpAndThreeToTheMatesSide)
{
    Out(home[3], 600.0f, 0.0f);
    Out(home[1], 600.0f, -300.0f);
    // The mate runs toward x > 0 across the court.
    home[1]->ent.body->velocity[0] = 400.0f;
    ASSERT_EQ(Run(home[3], "10 2"), 1);
    EXPECT_STREQ(last().behaviour, "SetScreen");
    EXPECT_EQ(last().mate, home[1]);
    EXPECT_FLOAT_EQ(last().speed, 1.0f);
    const float* p = home[3]->ent.body->position;
    EXPECT_NEAR(last().spot[2] - p[2], dir * 152.4f, 1e-3f);
    EXPECT_NEAR(std::fabs(last().spot[0] - p[0]), 91.44f, 1e-3f);
    EXPECT_FLOAT_EQ(last().spot[3], 152.4f);
    const float side = last().spot[0] - p[0];

    // Moving the other way puts the screen on the other side.
    home[1]->ent.body->velocity[0] = -400.0f;
    ASSERT_EQ(Run(home[3], "10 2"), 1);
    EXPECT_NEAR(last().spot[0] - p[0], -side, 1e-3f);

    // Without the mate on the court his own position stands in.
    ASSERT_EQ(Run(home[3], "10 9"), 1);
    EXPECT_EQ(last().mate, nullptr);
    EXPECT_NEAR(last().spot[2] - p[2], dir * 152.4f, 1e-3f);
}

TEST_F(SetPlayCommands, APassNeedsTheMate)
{
    GiveBall(home[0]);
    ASSERT_EQ(Run(home[0], "22 3"), 1);
    EXPECT_EQ(home[0]->playMate, home[2]);
    EXPECT_EQ(home[0]->playCommand, 22);
    home[0]->playCommand = 0;
    home[0]->playMate = nullptr;
    ASSERT_EQ(Run(home[0], "22 8"), 1);
    EXPECT_EQ(home[0]->playMate, nullptr);
    EXPECT_EQ(home[0]->playCommand, 0) << "no mate, no word";
}

TEST_F(SetPlayCommands, SettingsScaleWhenAppliedAndNotWhenStored)
{
    PlayDefinition* play = nullptr;
    {
        play_test::Source s;
        s.roles = {"04", "04", "04", "04", "04"};
        play = play_test::Build(s);
    }
    g_HomeTeam.playState->play = play;
    ASSERT_NE(Ply_GetSlot(home[0]), nullptr);
    ASSERT_EQ(Run(home[0], "03 02 50 05 65 11"), 1);
    const PlaySlot* s = Ply_GetSlot(home[0]);
    EXPECT_FLOAT_EQ(s->threshold[0], 0.5f);
    EXPECT_FLOAT_EQ(s->threshold[3], 0.65f);
    EXPECT_FLOAT_EQ(home[0]->heuristics->thresholds[12], 0.5f);
    EXPECT_NEAR(home[0]->heuristics->thresholds[6], 0.39f, 1e-6f);
    ASSERT_EQ(Run(home[0], "01 11"), 1);
    EXPECT_FLOAT_EQ(home[0]->heuristics->thresholds[12], 0.5f);
    EXPECT_FLOAT_EQ(home[0]->heuristics->thresholds[6], 0.65f) << "re-applied unscaled";
    ASSERT_EQ(Run(home[0], "03 04 -1 05 -1 11"), 1);
    EXPECT_FLOAT_EQ(home[0]->heuristics->thresholds[8], -1.0f);
    EXPECT_FLOAT_EQ(home[0]->heuristics->thresholds[6], -1.0f);
}

TEST_F(SetPlayCommands, ACommandEndsTheActivityAndTheBehaviourHandsTheRoleBack)
{
    play_test::Source s;
    s.roles = {"01 00 11 06 000 030 001 02 04", "04", "04", "04", "04"};
    PlayDefinition* play = play_test::Build(s);
    Out(home[0], 1200.0f);
    ASSERT_EQ(Ply_StartPlay(play, &g_HomeTeam, 1.0f), 1);
    PlaySlot& slot = g_HomeTeam.playState->slots[1];
    EXPECT_EQ(slot.state, kRoleRunning) << "the dribble to the spot runs";
    EXPECT_EQ(home[0]->ent.ai->stackDepth, 2) << "the set-play base and the command's behaviour";
    const float want = dir * 30.0f * kFoot;
    for (int frame = 0; frame < 600 && slot.state == kRoleRunning; ++frame) {
        Bhv_RunStack(&home[0]->ent);
        Ply_Update();
    }
    EXPECT_NEAR(home[0]->ent.body->position[2], want, 31.0f) << "the player went to his spot";
    EXPECT_NE(slot.state, kRoleRunning) << "and the script went on";
}

} // namespace
