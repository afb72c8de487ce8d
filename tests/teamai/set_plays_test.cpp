#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/anim/Indicators.h"
#include "Game/behaviours/DriveFinish.h"
#include "Game/data/Playbook.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/EventLog.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/SetPlayCommands.h"
#include "Game/teamai/SetPlays.h"
#include "support/pass_clips.h"
#include "support/temp_disc_fixture.h"
#include "teamai/court_fixture.h"
#include "teamai/play_fixture.h"

namespace {

using play_test::Build;
using play_test::CountLog;
using play_test::Source;

constexpr float kFoot = 30.48f;

// Two steps; every role has a spot in each. Roles 1 and 2 are the key roles
// (1 and 2 in step 1, then 2 and 1); role 1 passes to role 2 in step 2.
Source TwoSteps()
{
    Source s;
    s.steps = 2;
    s.roles = {
        "01 00 09 11 06 000 018 000 02   01 00 10 11 22 2 02 04",
        "01 00 10 11 06 -16 028 000 02   01 00 09 11 21 02 04",
        "01 00 11 06 016 028 000 02      01 00 11 06 010 032 000 02 04",
        "01 00 11 05 00 -06 040 005 02   01 00 11 06 -02 036 000 02 04",
        "01 00 11 06 006 040 000 02      01 00 11 06 004 042 000 02 04",
    };
    return s;
}

class SetPlays : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        play_test::Log().clear();
        Ply_SetLogFunction(play_test::Capture);
        for (SimPlayer* p : home)
            for (float& t : p->heuristics->thresholds)
                t = -1.0f;
    }
    void TearDown() override
    {
        Ply_SetLogFunction(Game_DebugPrintf);
        TenPlayerCourt::TearDown();
    }

    PlayState* ps() { return g_HomeTeam.playState; }
    PlaySlot& slot(int role) { return ps()->slots[role]; }
    // The text the role reads next.
    std::string Rest(int role) { return slot(role).cursor ? slot(role).cursor : "<null>"; }

    // The behaviours the commands started report their part played at once
    // (what the set-play system sees of them) after each run of the section.
    void Played()
    {
        for (SimPlayer* p : home) {
            // A give-and-go owns the passer's role until it ends, and its
            // end continues the script.
            if (Bhv_Find(p->ent.ai, &g_BhvGiveAndGoDesc))
                Bhv_Clear(&p->ent);
            if (const PlaySlot* s = Ply_GetSlot(p); s && s->cursor && s->state == kRoleRunning)
                Ply_ContinueScript(p);
        }
    }
    // A play started, its first commands' behaviours reporting at once.
    int Start(PlayDefinition* play, float mirror)
    {
        const int ok = Ply_StartPlay(play, &g_HomeTeam, mirror);
        Played();
        return ok;
    }
    void Update(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            Ply_Update();
            Played();
        }
    }
};

// ---------------------------------------------------------------------------
// The text format

TEST_F(SetPlays, FieldsReadAtTheirWidths)
{
    struct Speed {
        const char* text;
        float speed;
        float fraction;
    } speeds[] = {{"00", 1.0f, 0.0f}, {"01", 0.01f, 0.01f}, {"50", 0.5f, 0.5f}, {"-1", -0.01f, -1.0f},
                  {"+5", 0.05f, 0.05f}};
    for (const Speed& k : speeds) {
        const char* c = k.text;
        int32_t n = 0;
        ASSERT_EQ(Ply_ReadNumber2(&c, &n), 1) << k.text;
        EXPECT_EQ(c, k.text + 2);
        EXPECT_FLOAT_EQ(Ply_Speed(n), k.speed) << k.text;
        EXPECT_FLOAT_EQ(Ply_Fraction(n), k.fraction) << k.text;
    }

    const char* text = "015";
    float seconds = 0.0f;
    ASSERT_EQ(Ply_ReadTime(&text, &seconds), 1);
    EXPECT_FLOAT_EQ(seconds, 1.5f);

    // x follows direction and mirror, z the direction alone; r is kept.
    const char* spot = "-12030005";
    float at[4] = {};
    ASSERT_EQ(Ply_ReadPosition(&spot, -1.0f, -1.0f, at), 1);
    EXPECT_FLOAT_EQ(at[0], -12.0f * kFoot);
    EXPECT_FLOAT_EQ(at[1], 0.0f);
    EXPECT_FLOAT_EQ(at[2], -30.0f * kFoot);
    EXPECT_FLOAT_EQ(at[3], 5.0f * kFoot);
    // Spots are kept 60.96 cm inside the court; decimals are read.
    const char* far = "4.5099000";
    ASSERT_EQ(Ply_ReadPosition(&far, 1.0f, 1.0f, at), 1);
    EXPECT_FLOAT_EQ(at[0], 4.5f * kFoot);
    EXPECT_FLOAT_EQ(at[2], 1432.56f - 60.96f);

    // A field the text ends inside is not read, and the cursor stays.
    for (const char* cut : {"", "0", "01203000"}) {
        const char* c = cut;
        int32_t n = 0;
        float t = 0.0f;
        EXPECT_EQ(Ply_ReadPosition(&c, 1.0f, 1.0f, at), 0) << cut;
        EXPECT_EQ(c, cut);
        if (!cut[0] || !cut[1]) {
            EXPECT_EQ(Ply_ReadNumber2(&c, &n), 0);
            EXPECT_EQ(Ply_ReadTime(&c, &t), 0);
            EXPECT_EQ(c, cut);
        }
    }
}

TEST_F(SetPlays, APathReadsItsFirstWaypointAndTheScriptGoesOnBehindIt)
{
    const std::string text = play_test::Packed("02 00 -08 022 000   50 004 040 000   04");
    const char* c = text.c_str();
    PlyPath path;
    ASSERT_EQ(Ply_ReadPath(&c, -1.0f, 1.0f, &path), 1);
    EXPECT_STREQ(c, "04");
    EXPECT_EQ(path.total, 2);
    EXPECT_EQ(path.remaining, 1);
    EXPECT_FLOAT_EQ(path.speed, 1.0f) << "a speed of 00 is full speed";
    EXPECT_FLOAT_EQ(path.position[0], 8.0f * kFoot) << "mirrored";
    EXPECT_FLOAT_EQ(path.position[2], 22.0f * kFoot);
    ASSERT_EQ(Ply_NextWaypoint(&path), 1);
    EXPECT_FLOAT_EQ(path.speed, 0.5f);
    EXPECT_FLOAT_EQ(path.position[0], -4.0f * kFoot);
    EXPECT_EQ(Ply_NextWaypoint(&path), 0);
    EXPECT_EQ(Ply_NextWaypoint(&path), 0);

    // No waypoint: nothing to read after the count. Too few: refused.
    const char* none = "0004";
    ASSERT_EQ(Ply_ReadPath(&none, 1.0f, 1.0f, &path), 1);
    EXPECT_STREQ(none, "04");
    EXPECT_EQ(Ply_NextWaypoint(&path), 0);
    const std::string shorter = play_test::Packed("03 00 000 010 000 00 000 020 000");
    const char* s = shorter.c_str();
    EXPECT_EQ(Ply_ReadPath(&s, 1.0f, 1.0f, &path), 0);
    EXPECT_EQ(s, shorter.c_str());
}

TEST_F(SetPlays, ScriptsOutsideTheLanguageAreFound)
{
    struct Case {
        const char* script;
        int ok;
    } cases[] = {
        {"", 1},
        {"04", 1},
        {"01 00 09 11 06 000 018 000 02 04", 1},
        {"01 00 11 06 000 018 000 02", 1},        // no 04: the text's end ends it
        {"03 01 02 -1 05 65 07 08 09 10 11 01 11 00 25 26 02 04", 1},
        {"27 04", 0},
        {"99", 0},
        {"-1 04", 0},
        {"0x04", 0},
        {"01 12 11 02 04", 0},                    // settings code 12
        {"01 00 09", 0},                          // a list without its end
        {"01 -1 11 04", 0},
        {"06 000 01", 0},                         // a spot cut short
        {"15 05 00 000 010 000 04", 0},           // fewer waypoints than counted
        {"22", 0},
        {"13 1 02", 0},
        {"\x01\x02\xff", 0},
        {"0", 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Ply_CheckScript(play_test::Packed(k.script).c_str()), k.ok) << k.script;
    EXPECT_EQ(Ply_CheckScript(nullptr), 0);
}

// ---------------------------------------------------------------------------
// Running a play

TEST_F(SetPlays, APlayRunsItsStepsInLockstep)
{
    for (size_t k = 0; k < home.size(); ++k)
        ASSERT_EQ(home[k]->slot, int(k) + 1);
    PlayDefinition* play = Build(TwoSteps());
    ASSERT_EQ(Ply_StartPlay(play, &g_HomeTeam, 1.0f), 1);
    EXPECT_EQ(ps()->play, play);
    EXPECT_EQ(ps()->state, kPlayStateRunning);
    EXPECT_EQ(ps()->step, 1);
    EXPECT_EQ(ps()->stepCount, 2);
    EXPECT_EQ(ps()->forcedNext, -1);
    EXPECT_EQ(ps()->keyRoleA, 1);
    EXPECT_EQ(ps()->keyRoleB, 2);
    EXPECT_EQ(Ply_GetKeyPlayerA(&g_HomeTeam), home[0]);
    EXPECT_EQ(Ply_GetKeyPlayerB(&g_HomeTeam), home[1]);
    // Each role began its step and ran its first command, whose behaviour
    // runs until its part is played.
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(slot(r).state, kRoleRunning) << r;
    Played();
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(slot(r).state, kRoleReady) << r;
        EXPECT_EQ(Rest(r).substr(0, 2), "02") << r;
        EXPECT_EQ(home[r - 1]->heuristics->thresholds[18], 1.0f);
        EXPECT_EQ(home[r - 1]->heuristics->thresholds[19], 0.5f);
    }
    EXPECT_EQ(home[0]->playCommand, 6);
    EXPECT_FLOAT_EQ(home[0]->playTarget[2], dir * 18.0f * kFoot);
    EXPECT_EQ(home[3]->playCommand, 5);
    EXPECT_FLOAT_EQ(home[3]->playTarget[0], dir * -6.0f * kFoot);
    EXPECT_FLOAT_EQ(home[3]->playTarget[1], 1.0f);
    EXPECT_FLOAT_EQ(home[3]->playTarget[2], dir * 40.0f * kFoot);
    EXPECT_FLOAT_EQ(home[3]->playTarget[3], 5.0f * kFoot);
    EXPECT_EQ(slot(4).command, 5);
    EXPECT_FLOAT_EQ(slot(4).deadline, g_SimTime + 12.0f);
    const GameEvent* started = EvtLog_FindLastOfTypeInCurrent(kEvtNewPlaybookStarted);
    EXPECT_NE(started, nullptr);

    // Every role reads its 02: done with the step.
    Update();
    EXPECT_EQ(ps()->step, 1);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(slot(r).state, kRoleDone) << r;

    // Both key roles are done: step 2 begins.
    Update();
    EXPECT_EQ(ps()->step, 2);
    EXPECT_EQ(ps()->keyRoleA, 2);
    EXPECT_EQ(ps()->keyRoleB, 1);
    EXPECT_EQ(home[0]->playCommand, 22);
    EXPECT_EQ(home[0]->playMate, home[1]);
    EXPECT_EQ(home[1]->playCommand, 21);
    EXPECT_EQ(Ply_GetPassReceiver(home[0]), home[1]) << "key player A, who has not the ball";

    // The behaviours report on the next frame: every role reads its 02.
    Update();
    EXPECT_EQ(ps()->state, kPlayStateRunning);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(slot(r).state, kRoleDone) << r;
    // The last step done, the play stops.
    Update();
    EXPECT_EQ(ps()->state, kPlayStateStopped);
    EXPECT_EQ(ps()->play, play) << "a stopped play stays bound";
    Update(3);
    EXPECT_EQ(ps()->state, kPlayStateStopped);
    EXPECT_EQ(ps()->step, 2);

    Tac_ClearPlayCall(&g_HomeTeam);
    EXPECT_EQ(ps()->play, nullptr);
    EXPECT_EQ(Ply_GetKeyPlayerA(&g_HomeTeam), nullptr);
    EXPECT_EQ(Ply_GetPassReceiver(home[0]), nullptr);
    EXPECT_EQ(CountLog("Ply:"), 0) << play_test::Joined();
}

TEST_F(SetPlays, TheMirrorAndTheAttackDirectionTurnTheSpots)
{
    PlayDefinition* play = Build(TwoSteps());
    ASSERT_EQ(Start(play, -1.0f), 1);
    EXPECT_FLOAT_EQ(home[3]->playTarget[0], dir * 6.0f * kFoot);
    EXPECT_FLOAT_EQ(home[3]->playTarget[2], dir * 40.0f * kFoot);
    g_HomeTeam.gameState->Direction = -g_HomeTeam.gameState->Direction;
    ASSERT_EQ(Start(play, -1.0f), 1);
    EXPECT_FLOAT_EQ(home[3]->playTarget[0], -dir * 6.0f * kFoot);
    EXPECT_FLOAT_EQ(home[3]->playTarget[2], -dir * 40.0f * kFoot);

    // The role spot of a step is read unmirrored.
    float spot[3] = {};
    ASSERT_EQ(Ply_ScanScript(play, 4, 2, spot, 1.0f), 1);
    EXPECT_FLOAT_EQ(spot[0], -2.0f * kFoot);
    EXPECT_FLOAT_EQ(spot[2], 36.0f * kFoot);
    EXPECT_EQ(Ply_ScanScript(play, 1, 2, spot, 1.0f), 0) << "step 2 of role 1 has no spot";
    EXPECT_EQ(Ply_ScanScript(play, 4, 3, spot, 1.0f), 0);
    EXPECT_EQ(Ply_ScanScript(play, 0, 1, spot, 1.0f), 0);
    EXPECT_EQ(Ply_ScanScript(play, 6, 1, spot, 1.0f), 0);
    EXPECT_EQ(Ply_ScanScript(nullptr, 1, 1, spot, 1.0f), 0);
}

TEST_F(SetPlays, ARepeatPlayStartsAgainAndAStepWithoutKeyRolesEndsAtOnce)
{
    Source s;
    s.steps = 2;
    s.flags = kPlayFlagRepeat;
    s.roles = {"01 00 11 06 000 018 000 02 01 00 11 06 000 020 000 02 04"};
    PlayDefinition* play = Build(s);
    ASSERT_EQ(Start(play, -1.0f), 1);
    EXPECT_EQ(ps()->keyRoleA, 0);
    EXPECT_EQ(ps()->keyRoleB, 0);
    // Roles 2..5 have no script: skipped, each with a line.
    EXPECT_EQ(CountLog("has no script for role"), 4);
    for (int r = 2; r <= 5; ++r) {
        EXPECT_EQ(slot(r).state, kRoleRunning);
        EXPECT_EQ(slot(r).cursor, nullptr);
    }
    Update();
    EXPECT_EQ(ps()->step, 2);
    Update();
    EXPECT_EQ(ps()->step, 1) << "started again";
    EXPECT_EQ(ps()->state, kPlayStateRunning);
    EXPECT_FLOAT_EQ(ps()->mirror, -1.0f);
    EXPECT_FLOAT_EQ(home[0]->playTarget[2], dir * 18.0f * kFoot);
}

TEST_F(SetPlays, ARoleThatMustFinishHoldsTheStep)
{
    Source s = TwoSteps();
    s.roles[2] = "01 00 07 11 06 016 028 000 02 01 00 11 06 010 032 000 02 04";
    PlayDefinition* play = Build(s);
    ASSERT_EQ(Start(play, 1.0f), 1);
    EXPECT_TRUE(slot(3).flags & kPlaySlotMustFinish);
    // A behaviour owns role 3's player: his script waits, and so does the step.
    slot(3).flags |= kPlaySlotOwned;
    Update(4);
    EXPECT_EQ(ps()->step, 1);
    EXPECT_EQ(slot(3).state, kRoleReady);
    EXPECT_EQ(Ply_IsSlotTaken(home[2]), 1);
    slot(3).flags &= ~kPlaySlotOwned;
    Update(2);
    EXPECT_EQ(ps()->step, 2);
    EXPECT_FALSE(slot(3).flags & kPlaySlotMustFinish) << "cleared as the next step begins";
}

TEST_F(SetPlays, AStepBeginningSkipsTheUnreadCommandsOfTheOldStep)
{
    Source s = TwoSteps();
    s.roles[2] = "01 00 11 06 016 028 000 18 050 06 012 030 000 02 01 00 11 06 010 032 000 02 04";
    PlayDefinition* play = Build(s);
    ASSERT_EQ(Start(play, 1.0f), 1);
    slot(3).flags |= kPlaySlotOwned;
    Update(2);
    ASSERT_EQ(ps()->step, 2);
    EXPECT_EQ(Rest(3), play_test::Packed("01 00 11 06 010 032 000 02 04")) << "behind step 1, in front of 01";
    // In front of a 01 the skip reads nothing.
    EXPECT_EQ(Ply_SkipToStepEnd(home[2], ps()), 2);
    EXPECT_EQ(Rest(3), play_test::Packed("01 00 11 06 010 032 000 02 04"));
    slot(3).flags &= ~kPlaySlotOwned;
    Ply_StartStepCommands(home[2], ps());
    EXPECT_FLOAT_EQ(home[2]->playTarget[2], dir * 32.0f * kFoot);
}

TEST_F(SetPlays, BranchesChooseTheNextStep)
{
    Source s;
    s.steps = 3;
    s.roles = {"01 00 09 11 06 000 010 000 02 01 00 09 11 06 000 020 000 02 01 00 09 11 06 000 030 000 02 04",
               "01 00 10 11 06 010 010 000 02 01 00 10 11 06 010 020 000 02 01 00 10 11 06 010 030 000 02 04"};
    struct Case {
        std::vector<play_test::Branch> branches;
        int updates;
        int32_t step;      // after the updates
        int clamped;
    } cases[] = {
        // Home's first player (lineup index 0) holds the ball: the first
        // branch that holds is taken, and the roles go on with that step.
        {{{1, 2, 1, 3}, {1, 3, 1, 0}}, 1, 3, 0},
        // A step beyond the play is kept to the play.
        {{{1, 9, 1, 0}}, 1, 3, 1},
        {{{1, 0xFFFFFFFCu, 1, 0}}, 1, 1, 1},
        // Nothing holds: the step waits (the other kinds never hold).
        {{{1, 3, 0, 0}, {1, 3, 1, 4}, {1, 3, 2, 0}}, 4, 1, 0},
        // A branch of another step is not tested.
        {{{2, 3, 1, 0}}, 2, 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.branches.front().to);
        play_test::Log().clear();
        s.branches = k.branches;
        PlayDefinition* play = Build(s);
        ASSERT_EQ(Start(play, 1.0f), 1);
        Update(k.updates);
        EXPECT_EQ(ps()->step, k.step);
        EXPECT_EQ(CountLog("is not in the play"), k.clamped);
        EXPECT_FLOAT_EQ(home[0]->playTarget[2], dir * 10.0f * float(k.step) * kFoot);
        EXPECT_FLOAT_EQ(home[1]->playTarget[2], dir * 10.0f * float(k.step) * kFoot);
        EXPECT_EQ(ps()->forcedNext, -1) << "used once: the step's 01 clears it";
    }
}

TEST_F(SetPlays, FinishedRolesEndThePlay)
{
    PlayDefinition* play = Build(TwoSteps());
    ASSERT_EQ(Start(play, 1.0f), 1);
    Update();
    // A role not key to the step is only done; a key role is finished.
    slot(3).state = kRoleRunning;
    Ply_FinishPlayerRole(home[2], 0);
    EXPECT_EQ(slot(3).state, kRoleDone);
    slot(1).state = kRoleRunning;
    Ply_FinishPlayerRole(home[0], 0);
    EXPECT_EQ(slot(1).state, kRoleFinished);
    EXPECT_EQ(Ply_IsRoleFinished(home[0]), 1);
    EXPECT_EQ(ps()->state, kPlayStateRunning);
    // One finished and one done key role end the step.
    EXPECT_EQ(Ply_IsStepDone(ps()), 1);
    slot(2).state = kRoleRunning;
    Ply_FinishPlayerRole(home[1], 0);
    EXPECT_EQ(ps()->state, kPlayStateFinished) << "both key roles finished";
    Update(3);
    EXPECT_EQ(ps()->state, kPlayStateFinished) << "nothing runs for a finished play";
    EXPECT_EQ(ps()->step, 1);

    ASSERT_EQ(Start(play, 1.0f), 1);
    slot(4).state = kRoleFresh;
    Ply_FinishPlayerRole(home[3], 1);
    EXPECT_EQ(slot(4).state, kRoleFinished);
    EXPECT_EQ(ps()->state, kPlayStateFinished) << "an ending role ends the play";
    Ply_ForceNextStep(&g_HomeTeam);
    Update();
    EXPECT_EQ(ps()->state, kPlayStateFinished);

    // Reports of a ready or done role change nothing.
    ASSERT_EQ(Start(play, 1.0f), 1);
    Played();
    Ply_FinishPlayerRole(home[4], 1);
    EXPECT_EQ(slot(5).state, kRoleReady);
    EXPECT_EQ(ps()->state, kPlayStateRunning);
    Ply_ResumeRole(home[4]);
    EXPECT_EQ(slot(5).state, kRoleReady);
    slot(5).state = kRoleFinished;
    Ply_ResumeRole(home[4]);
    EXPECT_EQ(slot(5).state, kRoleRunning);
    Ply_ContinueScript(home[4]);
    EXPECT_EQ(slot(5).state, kRoleReady);
    slot(5).state = kRoleDone;
    Ply_ContinueScript(home[4]);
    EXPECT_EQ(slot(5).state, kRoleDone);
}

TEST_F(SetPlays, HoldingAndForcingTheStep)
{
    PlayDefinition* play = Build(TwoSteps());
    ASSERT_EQ(Start(play, 1.0f), 1);
    Ply_HoldStep(&g_HomeTeam);
    Update(3);
    EXPECT_EQ(ps()->step, 1);
    Ply_ReleaseStep(&g_HomeTeam);
    Update();
    EXPECT_EQ(ps()->step, 2);
    ASSERT_EQ(Start(play, 1.0f), 1);
    Ply_ForceNextStep(&g_HomeTeam);
    Update();
    EXPECT_EQ(ps()->step, 2) << "at once, done or not";
    EXPECT_EQ(ps()->flags, 0u);
}

TEST_F(SetPlays, OnlyTheOffenceRunsItsPlay)
{
    PlayDefinition* play = Build(TwoSteps());
    ASSERT_EQ(Ply_StartPlay(play, &g_AwayTeam, 1.0f), 1);
    PlayState* away = g_AwayTeam.playState;
    Update(4);
    EXPECT_EQ(away->step, 1);
    EXPECT_EQ(away->state, kPlayStateRunning);
    EXPECT_EQ(Ply_GetPassReceiver(g_AwayTeam.firstPlayer), nullptr) << "the defence's play names no receiver";
}

TEST_F(SetPlays, AFieldGoalReleaseStopsThePlay)
{
    PlayDefinition* play = Build(TwoSteps());
    ASSERT_EQ(Start(play, 1.0f), 1);
    Shoot(home[0]);
    EXPECT_EQ(ps()->state, kPlayStateStopped);
}

// A user steers a player: his role is done when he reaches his spot or when
// his command's time is up.
TEST_F(SetPlays, AUserSteeredRoleIsDoneAtItsSpot)
{
    SimPlayer* p = home[1];
    p->ent.control->port = 0;
    p->ent.control->controlFlags = 0;
    p->ent.anim->properties = 0;
    PlayDefinition* play = Build(TwoSteps());
    ASSERT_EQ(Start(play, -1.0f), 1);
    EXPECT_EQ(Ply_GetPlayerStatus(p), kRoleRunning) << "far from his spot";
    Update(3);
    EXPECT_EQ(ps()->step, 1) << "the key role of a user holds the step";
    Place(p, dir * 16.0f * kFoot, dir * 28.0f * kFoot + 400.0f);
    EXPECT_EQ(Ply_GetPlayerStatus(p), kRoleDone);
    Update();
    EXPECT_EQ(ps()->step, 2);
    Place(p, 0.0f, -dir * 1300.0f);
    EXPECT_EQ(Ply_GetPlayerStatus(p), kRoleRunning);
    g_SimTime = slot(2).deadline;
    EXPECT_EQ(Ply_GetPlayerStatus(p), kRoleDone) << "his time is up";
    EXPECT_EQ(Ply_GetPlayerStatus(nullptr), kRoleDone);
}

TEST_F(SetPlays, TheStarterGetsTheBallFirst)
{
    Source s = TwoSteps();
    s.starter = 2;
    PlayDefinition* play = Build(s);
    ASSERT_EQ(Start(play, 1.0f), 1);
    struct Case {
        const char* what;
        float holderZ;      // out along the attack
        uint32_t flags;
        int32_t starter;
        int want;
    } cases[] = {
        {"a holder in the frontcourt", 300.0f, 0, 2, 1},
        {"a holder at the centre line", 30.0f, 0, 2, 0},
        {"a holder in the backcourt", -500.0f, 0, 2, 0},
        {"the starter is role 1 and holds the ball", -500.0f, 0, 1, 0},
        {"a play whose flags are 2 or more", 300.0f, 2, 2, 0},
        {"no player in the starting role", 300.0f, 0, 0, 0},
    };
    for (const Case& k : cases) {
        play->header[1] = k.flags;
        play->header[4] = uint32_t(k.starter);
        Place(home[0], 0.0f, dir * k.holderZ);
        EXPECT_EQ(Tac_StarterNeedsBall(&g_HomeTeam), k.want) << k.what;
    }
    play->header[1] = 0;
    play->header[4] = 2;
    Place(home[0], 0.0f, dir * 300.0f);
    g_HomeTeam.tactics->teamMode = 1;
    EXPECT_EQ(Tac_StarterNeedsBall(&g_HomeTeam), 0);
    g_HomeTeam.tactics->teamMode = 0;
    slot(1).flags |= kPlaySlotOwned;
    EXPECT_EQ(Tac_StarterNeedsBall(&g_HomeTeam), 0) << "the holder's slot is taken";
    slot(1).flags &= ~kPlaySlotOwned;
    // Without a holder only a starter in role 1 can wait for the ball.
    Sim_DetachBall(g_SimBall, kBallStatePass);
    g_SimBall->passReceiver = nullptr;
    EXPECT_EQ(Tac_StarterNeedsBall(&g_HomeTeam), 0);
    play->header[4] = 1;
    EXPECT_EQ(Tac_StarterNeedsBall(&g_HomeTeam), 1) << "a ball nobody is to catch";
    g_SimBall->passReceiver = home[0];
    EXPECT_EQ(Tac_StarterNeedsBall(&g_HomeTeam), 0) << "on its way to the starter";
    g_SimBall->passReceiver = home[1];
    EXPECT_EQ(Tac_StarterNeedsBall(&g_HomeTeam), 1);
    EXPECT_EQ(Tac_GetNextStepKeyPlayer(&g_HomeTeam), home[1]);
    ps()->step = 2;
    EXPECT_EQ(Tac_GetNextStepKeyPlayer(&g_HomeTeam), nullptr);
}

TEST_F(SetPlays, ScrimmagePracticeShowsTheTargets)
{
    g_GameSettings.GameType = kGameTypePractice;
    g_GameSettings.OptPracticeKind = kPracticeScrimmage;
    Source s = TwoSteps();
    s.steps = 1;
    s.roles[0] = "01 00 10 11 08 004 020 000 50 02 04";
    s.roles[1] = "01 00 09 11 06 -16 028 000 02 04";
    PlayDefinition* play = Build(s);
    ASSERT_EQ(Start(play, 1.0f), 1);
    Ind_Clear();
    slot(1).state = kRoleRunning;
    Update();
    EXPECT_EQ(g_IndicatorState.playerTargetShown, 1u);
    EXPECT_FLOAT_EQ(g_IndicatorState.playerTarget[0], PosOf(home[1]->ent)[0]) << "key player A";
    EXPECT_EQ(g_IndicatorState.floorTargetShown, 1u);
    EXPECT_FLOAT_EQ(g_IndicatorState.floorTarget[1], dir * 20.0f * kFoot) << "the holder's shot spot";
}

// ---------------------------------------------------------------------------
// Small-sided games and hostile plays

TEST_F(SetPlays, SmallSidedGamesGiveRolesToTheFirstPlayers)
{
    g_GameSettings.GameType = kGameTypeRidOva;
    g_GameSettings.PlayersPerSide = 3;
    // Only three of the five are the team's: roles 4 and 5 get no player.
    home[3]->slot = 0;
    home[4]->slot = 0;
    PlayDefinition* play = Build(TwoSteps());
    ASSERT_EQ(Start(play, 1.0f), 1);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(home[size_t(k)]->heuristics->thresholds[18], 1.0f) << k;
    for (int k = 3; k < 5; ++k)
        EXPECT_EQ(home[size_t(k)]->heuristics->thresholds[18], -1.0f) << k;
    for (int r = 4; r <= 5; ++r) {
        EXPECT_EQ(slot(r).state, kRoleFresh) << "no player reads role " << r;
        EXPECT_EQ(Rest(r), play_test::Packed(TwoSteps().roles[size_t(r - 1)]));
    }
    Update(4);
    EXPECT_EQ(ps()->state, kPlayStateStopped) << "the three ran the play";
    EXPECT_EQ(Rest(4), play_test::Packed(TwoSteps().roles[3]));

    // A role whose player is missing goes to the next free slot number.
    for (SimPlayer* p : home)
        for (float& t : p->heuristics->thresholds)
            t = -1.0f;
    home[2]->slot = 5;
    ASSERT_EQ(Start(play, 1.0f), 1);
    EXPECT_EQ(home[2]->heuristics->thresholds[18], 1.0f) << "role 3 went to slot 5";
    EXPECT_EQ(home[2]->heuristics->thresholds[19], 0.5f);
}

TEST_F(SetPlays, AHostileScriptTableIsRefusedWithoutACrash)
{
    const char* hostile[] = {
        "27 04", "01 12 11 02 04", "01 00 09", "06 000 01", "15 99 00 000 010 000 02 04", "9", "\x7f\x80\x81",
        "01 00 11 05 60 000 040", "22", "13 1 010 05 00",
    };
    PlayDefinition* good = Build(TwoSteps(), 1);
    ASSERT_EQ(Ply_StartPlay(good, &g_HomeTeam, 1.0f), 1);
    for (const char* text : hostile) {
        for (int r = 0; r < 5; ++r) {
            SCOPED_TRACE(std::string(text) + " in role " + std::to_string(r + 1));
            play_test::Log().clear();
            Source s = TwoSteps();
            s.roles[size_t(r)] = text;
            PlayDefinition* play = Build(s);
            EXPECT_EQ(Start(play, 1.0f), 0);
            EXPECT_EQ(CountLog("refused"), 1);
            EXPECT_EQ(ps()->play, good) << "the running play is kept";
            // The readers of candidate plays answer without reading past it.
            float spot[3];
            int32_t a = 0, b = 0;
            for (int step = 0; step <= 3; ++step) {
                Ply_ScanScript(play, r + 1, step, spot, 1.0f);
                Ply_FindKeyRoles(&g_HomeTeam, play, step, &a, &b, 1.0f);
            }
        }
    }
    // Refused up front, a bad command met while running stops its role.
    Update();
    slot(3).cursor = "9";
    slot(3).state = kRoleReady;
    Update();
    EXPECT_EQ(slot(3).state, kRoleEnded);
    EXPECT_EQ(CountLog("command refused"), 1);
    EXPECT_EQ(Ply_StartPlay(nullptr, &g_HomeTeam, 1.0f), 0);
    EXPECT_EQ(Ply_StartPlay(good, nullptr, 1.0f), 0);
}

TEST_F(SetPlays, AScriptWithoutItsEndStopsAtTheEndOfItsText)
{
    Source s = TwoSteps();
    s.roles[2] = "01 00 11 06 016 028 000 02";
    PlayDefinition* play = Build(s);
    ASSERT_EQ(Start(play, 1.0f), 1);
    Update(2);
    EXPECT_EQ(ps()->step, 2);
    EXPECT_EQ(slot(3).state, kRoleEnded);
    EXPECT_EQ(home[2]->playCommand, 4);
    EXPECT_EQ(CountLog("ends without 04"), 1);
    Update(3);
    EXPECT_EQ(CountLog("ends without 04"), 1) << "said once";

    // A play without any script runs its steps and stops.
    Source none;
    none.steps = 3;
    ASSERT_EQ(Ply_StartPlay(Build(none), &g_HomeTeam, 1.0f), 1);
    Update(3);
    EXPECT_EQ(ps()->state, kPlayStateStopped);
}

TEST_F(SetPlays, KeyRolesAreFoundOnlyWhenEveryScriptReachesTheStep)
{
    PlayDefinition* play = Build(TwoSteps());
    int32_t a = -1, b = -1;
    EXPECT_EQ(Ply_FindKeyRoles(&g_HomeTeam, play, 1, &a, &b, 1.0f), 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(Ply_FindKeyRoles(&g_HomeTeam, play, 3, &a, &b, 1.0f), 0);
    Source s = TwoSteps();
    s.roles[2] = "01 00 11 00 02 01 00 11 02 04";
    EXPECT_EQ(Ply_FindKeyRoles(&g_HomeTeam, Build(s), 2, &a, &b, 1.0f), 0) << "00 stops the search";
    EXPECT_EQ(Ply_FindKeyRoles(nullptr, play, 1, &a, &b, 1.0f), 0);
    EXPECT_EQ(a, 0);
}

TEST_F(SetPlays, SettingsStoreAndApplyTheThresholds)
{
    Source s = TwoSteps();
    s.steps = 3;
    s.roles[2] = "03 00 02 50 05 65 04 -1 11 01 00 11 06 016 028 000 02 01 00 06 20 11 06 010 032 000 02 04";
    PlayDefinition* play = Build(s);
    ASSERT_EQ(Start(play, 1.0f), 1);
    const float* t = home[2]->heuristics->thresholds;
    EXPECT_FLOAT_EQ(slot(3).threshold[0], 0.5f);
    EXPECT_FLOAT_EQ(slot(3).threshold[3], 0.65f);
    EXPECT_FLOAT_EQ(slot(3).threshold[2], -1.0f);
    // The step's 01 applies the stored values unscaled.
    EXPECT_FLOAT_EQ(t[12], 0.5f);
    EXPECT_FLOAT_EQ(t[6], 0.65f);
    EXPECT_FLOAT_EQ(t[8], -1.0f);
    const char* list = "05650401110250";
    ASSERT_EQ(Ply_ReadSettings(home[2], &list, 0, 1), 1);
    EXPECT_FLOAT_EQ(t[6], 0.39f) << "applied at once: x 0.6";
    EXPECT_FLOAT_EQ(t[8], 0.0065f) << "x 0.65";
    EXPECT_FLOAT_EQ(slot(3).threshold[3], 0.65f) << "not stored";
    EXPECT_STREQ(list, "0250") << "read up to its 11";
    Update(2);
    EXPECT_FLOAT_EQ(t[5], 0.2f) << "step 2's own setting";
    EXPECT_FLOAT_EQ(t[12], 0.5f);
    Update(2);
    // The end of the script applies the automatic thresholds.
    EXPECT_FLOAT_EQ(t[12], 0.6f);
    EXPECT_FLOAT_EQ(t[21], 0.5f);
    EXPECT_FLOAT_EQ(t[8], 0.65f);
    EXPECT_FLOAT_EQ(t[6], 0.6f);
    PlyCmd_ApplyAutoThresholds(home[2], 1, 0);
    EXPECT_FLOAT_EQ(slot(3).threshold[2], 0.4225f);
    EXPECT_FLOAT_EQ(slot(3).threshold[3], 0.36f);
}

// ---------------------------------------------------------------------------
// The default data set

class DefaultPlays : public SetPlays {
protected:
    // Between them the two playbooks hold every play of the play data.
    void SetUp() override
    {
        disc.Start(s_heap, sizeof s_heap);
        Playbook_RegisterChunkHandler();
        TempDisc::UseDisc(DefaultDiscDir());
        ASSERT_EQ(ZkRes_LoadPackage("PLYBOOKHOME", "pb07.iff", &packages[0], nullptr, nullptr), 1);
        ASSERT_EQ(ZkRes_LoadPackage("PLYBOOKAWAY", "pb04.iff", &packages[1], nullptr, nullptr), 1);
        ZkRes_WaitForLoads();
        SetPlays::SetUp();
        // The handler turning to protect the ball from the defence that
        // comes back would hold up the plays' passes: not this test's matter.
        savedProtect = g_HurTaskTable[kProtectRow].evaluate;
        g_HurTaskTable[kProtectRow].evaluate = [](SimPlayer*) { return 0.0f; };
    }
    // The plays' passes fly and are caught.
    void BindClips() override
    {
        std::string error;
        ASSERT_TRUE(pass_clips::Load(&w, &set, &error)) << error;
    }
    void TearDown() override
    {
        g_HurTaskTable[kProtectRow].evaluate = savedProtect;
        SetPlays::TearDown();
        set.Unload();
        ZkRes_UnloadPackage("PLYBOOKAWAY");
        ZkRes_UnloadPackage("PLYBOOKHOME");
        Playbook_UnregisterChunkHandler();
        disc.Stop();
    }

    static constexpr int kProtectRow = 18;
    HurEvalFn savedProtect = nullptr;
    alignas(128) static inline uint8_t s_heap[8u << 20];
    TempDisc disc;
    ZkResPackage packages[2];
    KAnimWriter w;
    kanim_test::Set set;
};

// Every play of a team's playbook runs from its first step to its last with
// the full game frame.
TEST_F(DefaultPlays, ATeamRunsEachPlayOfItsPlaybook)
{
    int played = 0;
    // Each play starts as the first did: the players' behaviours of the last
    // play gone (a lane drive left over would own the handler's role, its
    // finish could end the possession), everybody back on his spot and the
    // ten seconds to cross half court counted afresh.
    std::vector<std::pair<float, float>> start;
    for (SimPlayer* p : home)
        start.emplace_back(p->ent.body->position[0], p->ent.body->position[2]);
    for (PlaybookChunk* book : {g_HomeTeam.playState->playbook, g_AwayTeam.playState->playbook}) {
        ASSERT_NE(book, nullptr) << "bound at the game's start";
        ASSERT_GE(book->count, 5);
        for (int i = 0; i < book->count; ++i) {
            PlayEntry& e = Playbook_GetEntries(book)[i];
            SCOPED_TRACE(e.name.Get());
            for (const auto& role : e.play->roles)
                EXPECT_EQ(Ply_CheckScript(role.Get()), 1) << "each script of the play data reads whole";
            play_test::Log().clear();
            for (size_t k = 0; k < home.size(); ++k) {
                Bhv_Clear(&home[k]->ent);
                Place(home[k], start[k].first, start[k].second);
            }
            g_TenSecondClock.time = kRefTenSeconds;
            GiveBall(home[0]);
            ASSERT_EQ(Ply_StartPlay(e.play, &g_HomeTeam, 1.0f), 1);
            EXPECT_GE(ps()->stepCount, 2);
            EXPECT_GT(ps()->keyRoleA, 0);
            EXPECT_GT(ps()->keyRoleB, 0);
            int highest = 1;
            bool restarted = false;
            // The commands' behaviours report their part played at once (the
            // set-play commands' tests walk a player to his spot); the
            // handler's own lane drives hold his role up for a while.
            for (int frame = 0; frame < 240 && ps()->state == kPlayStateRunning && !restarted; ++frame) {
                const int before = ps()->step;
                Step();
                // A drive's finish asks for a shot, which this fixture binds
                // no clips to take: it stands for the shot taken and ends.
                for (SimPlayer* p : home)
                    if (const BehaviorStackEntry* f = Bhv_Find(p->ent.ai, &g_BhvDriveFinish))
                        Bhv_PopToDepth(&p->ent, int32_t(f - p->ent.ai->stack));
                Played();
                restarted = ps()->step < before;
                highest = ps()->step > highest ? ps()->step : highest;
            }
            EXPECT_TRUE(ps()->state == kPlayStateStopped || restarted);
            EXPECT_EQ(restarted, (Play_GetFlags(e.play) & kPlayFlagRepeat) != 0);
            EXPECT_EQ(highest, ps()->stepCount);
            EXPECT_EQ(CountLog("Ply:"), 0) << play_test::Joined();
            Tac_ClearPlayCall(&g_HomeTeam);
            ++played;
        }
    }
    EXPECT_EQ(played, 10);
}

} // namespace
