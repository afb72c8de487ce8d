/*
 * Runs single set-play commands as digit text and checks what they leave behind: the behaviour on
 * top of the player's stack, its data words, and the player's playCommand, playTarget and
 * playMate. Most tests call an opcode's handler directly through Run with no play bound, so no
 * step logic interferes. The settings test binds a play by hand, because stored thresholds live in
 * a play slot, and the last test starts a real play and steps it by frames. The home team's play
 * state and the sim globals are shared between tests, so SetUp fixes them before a test and
 * TearDown unbinds the play and playbook.
 */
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

// Centimetres in a foot. Scripts give positions and radii in feet while the sim works in
// centimetres, so 010 along the court becomes 304.8, signed by the attack direction.
constexpr float kFoot = 30.48f;

class SetPlayCommands : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        book = PlaybookChunk{};
        book.gameTempo = 1.0f;
        // The bound book is a member of the fixture and dies with it, so the earlier pointer is
        // kept for TearDown to put back. Otherwise the global play state would point at a
        // destroyed object.
        savedBook = g_HomeTeam.playState->playbook;
        g_HomeTeam.playState->playbook = &book;
        g_HomeTeam.playState->play = nullptr;
        // Step 2 is the neutral choice: command 17 alters its speed in step 1, and the route test
        // switches to that step on purpose.
        g_HomeTeam.playState->step = 2;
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
        // Fields are read by width, not by separator, so the spaces must go first: "18 012"
        // becomes "18012", read as opcode 18 and the time 012.
        const std::string packed = play_test::Packed(text);
        // The copy is static so that the command's text outlives this call, which the local string
        // does not. The next Run overwrites it, and a text over 255 characters would be cut.
        std::snprintf(buffer, sizeof buffer, "%s", packed.c_str());
        const char* cursor = buffer;
        int32_t op = 0;
        if (!Ply_ReadOpcode(&cursor, &op))
            return 0;
        // The 1 is the execute flag. An opcode without a handler counts as success and consumes
        // just its own digits.
        const int ok = g_PlyOpcodes[op].handler ? g_PlyOpcodes[op].handler(p, &cursor, 1, mirror, dir) : 1;
        // Set even when the handler returns 0, but left at its earlier value when the opcode
        // itself cannot be read.
        rest = cursor;
        return ok;
    }

    // The behaviour the command pushed on top of the set-play base.
    static const BehaviorDescriptor* Top(SimPlayer* p)
    {
        AiRecord* ai = p->ent.ai;
        return ai->stackDepth > 0 ? ai->stack[ai->stackDepth - 1].descriptor.Get() : nullptr;
    }
    // Needs a non-empty stack, unlike Top, so check Top first. The pointer leads into the live
    // stack entry, so fetch it again after another command has run.
    static BhvWord* TopData(SimPlayer* p) { return p->ent.ai->stack[p->ent.ai->stackDepth - 1].data; }

    static inline char buffer[256] = {};
    std::string rest;
    PlaybookChunk book{};
    PlaybookChunk* savedBook = nullptr;
};

TEST_F(SetPlayCommands, PostUpStartsThePostUpAtItsSpot)
{
    // Whatever its speed digits, the command starts the post-up at the spot
    // with no pass out of the post yet; the post-up keeps its own pace.
    const char* texts[] = {"05 01 000 010 003", "05 00 000 010 003", "05 50 000 010 003"};
    for (const char* text : texts) {
        // Empties the stack, so that a post-up left by the previous text cannot satisfy the check
        // on Top.
        Bhv_PopToDepth(&home[3]->ent, 0);
        ASSERT_EQ(Run(home[3], text), 1) << text;
        ASSERT_EQ(Top(home[3]), &g_BhvPostUpWithBallDesc) << text;
        EXPECT_EQ(TopData(home[3])[kPostPassCount].i, 0);
        EXPECT_FLOAT_EQ(TopData(home[3])[kPostSpot + 2].f, dir * 10.0f * kFoot);
        EXPECT_FLOAT_EQ(TopData(home[3])[kPostRadius].f, 3.0f * kFoot);
    }
    EXPECT_EQ(home[3]->playCommand, 5);
    EXPECT_FLOAT_EQ(home[3]->playTarget[0], 0.0f);
    // The last text asked for speed 50, yet this word is 1.0, so it does not come from the speed
    // digits. The target's words are x, this value, z and radius.
    EXPECT_FLOAT_EQ(home[3]->playTarget[1], 1.0f);
    EXPECT_FLOAT_EQ(home[3]->playTarget[2], dir * 10.0f * kFoot);
    EXPECT_FLOAT_EQ(home[3]->playTarget[3], 3.0f * kFoot);
}

TEST_F(SetPlayCommands, ShotThresholdsOfTheTwoShootingCommands)
{
    ASSERT_EQ(Run(home[1], "07 010 020 000 -05 025 000 -1"), 1);
    const BehaviorDescriptor* top = Top(home[1]);
    EXPECT_TRUE(top == &g_BhvMoveToSpotDesc || top == &g_BhvMoveToSpotBeyondArcDesc);
    EXPECT_FLOAT_EQ(TopData(home[1])[kSpotThreshold].f, -1.0f);
    // He runs to one of the two spots, never owning his slot.
    const float x = TopData(home[1])[kSpotPoint].f;
    // Either spot may be chosen, so both are accepted: 10 feet or -5 feet across the court, turned
    // by the attack direction.
    EXPECT_TRUE(x == dir * 10.0f * kFoot || x == dir * -5.0f * kFoot) << x;
    EXPECT_EQ(TopData(home[1])[kSpotFlags].u & kSpotFlagOwnsSlot, 0u);
    EXPECT_EQ(home[1]->playCommand, 7);
    // Target = the second spot, second target = the first.
    EXPECT_FLOAT_EQ(home[1]->playTarget[0], dir * -5.0f * kFoot);
    // Each target takes four words, so the second one starts at index 4.
    EXPECT_FLOAT_EQ(home[1]->playTarget[4], dir * 10.0f * kFoot);

    ASSERT_EQ(Run(home[1], "08 010 020 000 -1"), 1);
    EXPECT_EQ(Top(home[1]), &g_BhvMoveToSpotBeyondArcDesc);
    // Command 08 adds 0.02 to the threshold it reads: -1 stands for -1.0 and gives -0.98, and 40
    // gives 0.40 + 0.02 = 0.42. Command 07 above keeps -1.0 as it is.
    EXPECT_FLOAT_EQ(TopData(home[1])[kSpotThreshold].f, -0.98f);
    EXPECT_FLOAT_EQ(TopData(home[1])[kSpotPoint].f, dir * 10.0f * kFoot);
    ASSERT_EQ(Run(home[1], "08 010 020 000 40"), 1);
    EXPECT_FLOAT_EQ(TopData(home[1])[kSpotThreshold].f, 0.42f);
    EXPECT_EQ(home[1]->playCommand, 8);
}

TEST_F(SetPlayCommands, ShootHereAndWaitForBallTakeTheCurrentSpot)
{
    Out(home[2], 500.0f, 120.0f);
    const float* at = home[2]->ent.body->position;
    // 99 is no valid opcode, so finding it afterwards proves that the command left the word alone.
    home[2]->playCommand = 99;
    ASSERT_EQ(Run(home[2], "16"), 1);
    // Standing on the spot he spots up at once.
    ASSERT_EQ(Top(home[2]), &g_BhvSpotUp);
    const BhvWord* d = TopData(home[2]);
    EXPECT_FLOAT_EQ(d[kSpotPoint].f, at[0]);
    EXPECT_FLOAT_EQ(d[kSpotPoint + 2].f, at[2]);
    // Three feet, a radius the command supplies itself, since its text has no fields.
    EXPECT_FLOAT_EQ(d[kSpotRadius].f, 91.44f);
    EXPECT_FLOAT_EQ(d[kSpotThreshold].f, 0.0f);
    EXPECT_EQ(home[2]->playCommand, 99) << "16 writes no command word";
    ASSERT_EQ(Run(home[2], "21"), 1);
    EXPECT_EQ(Top(home[2]), &g_BhvWaitForBallDesc);
    EXPECT_EQ(home[2]->playCommand, 21);
}

TEST_F(SetPlayCommands, EachCommandStartsItsBehaviourWithItsArguments)
{
    Out(home[1], 300.0f);
    Out(home[2], 300.0f);
    struct Case {
        const char* text;
        const BehaviorDescriptor* behaviour;
        int32_t word;
    };
    // A word of -1 means the command records nothing, so the value set before each run must
    // survive.
    const Case cases[] = {
        {"09 3 010 020 000 015", &g_BhvSetScreenDesc, 9},
        {"24 4 010 020 000 015", &g_BhvSetScreenAtSpotDesc, 9},   // recorded as 09
        {"12 2 025 010 020 000", &g_BhvWaitForScreenDesc, 12},
        {"23 5 031 010 020 000", &g_BhvRunToScreenDesc, 23},
        {"18 012", &g_BhvWaitTimeDesc, -1},
        {"19 050", &g_BhvWaitShotClockDesc, -1},
        {"20 3 040", &g_BhvWaitBallAtSlotDesc, -1},
        {"13 2 015 01 00 010 020 003", &g_BhvUseScreenDesc, 13},
        {"14 4 020 01 00 010 020 003", &g_BhvUseScreenPathDesc, 14},
    };
    for (const Case& c : cases) {
        // Reset for each case, or the 9 left by command 09 would let 24 pass without writing its
        // own.
        home[0]->playCommand = -1;
        ASSERT_EQ(Run(home[0], c.text), 1) << c.text;
        EXPECT_EQ(Top(home[0]), c.behaviour) << c.text;
        EXPECT_EQ(home[0]->ent.ai->stack[0].descriptor.Get(), &g_BhvRunSetPlayDesc) << c.text;
        EXPECT_EQ(home[0]->playCommand, c.word) << c.text;
        // The command must consume exactly its own fields. One digit too few or too many and the
        // script would read its next opcode from the middle of a field.
        EXPECT_EQ(rest, "") << c.text;
    }
    const float now = g_SimTime;
    // The screens: the role's player, the script's spot.
    ASSERT_EQ(Run(home[0], "09 3 010 020 002 015"), 1);
    // The bare indexes here and below follow the data layouts of the behaviours, so a change to a
    // layout has to be carried over to them.
    EXPECT_EQ(TopData(home[0])[17].e, &Sim_FindPlayerBySlot(&g_HomeTeam, 3)->ent);
    EXPECT_FLOAT_EQ(TopData(home[0])[11].f, dir * 20.0f * kFoot);
    EXPECT_FLOAT_EQ(TopData(home[0])[15].f, 2.0f * kFoot);
    // The screen cuts: the time window, the screener of the role.
    ASSERT_EQ(Run(home[0], "12 2 025 010 020 000"), 1);
    // Times are in tenths of a second and stored as an absolute sim time: 025 gives now + 2.5.
    EXPECT_FLOAT_EQ(TopData(home[0])[5].f, now + 2.5f);
    EXPECT_EQ(TopData(home[0])[1].e, &Sim_FindPlayerBySlot(&g_HomeTeam, 2)->ent);
    ASSERT_EQ(Run(home[0], "23 5 031 010 020 000"), 1);
    EXPECT_FLOAT_EQ(TopData(home[0])[8].f, now + 3.1f);
    // The waits: 1.2 s, 5.0 s to shoot, the ball at slot 3 within 4 s.
    ASSERT_EQ(Run(home[0], "18 012"), 1);
    EXPECT_FLOAT_EQ(TopData(home[0])[3].f, now + 1.2f);
    EXPECT_EQ(TopData(home[0])[2].i, 1) << "it continues the script";
    ASSERT_EQ(Run(home[0], "19 050"), 1);
    // A shot clock reading, not a moment in sim time, so 050 is stored as plain 5.0 without adding
    // now.
    EXPECT_FLOAT_EQ(TopData(home[0])[3].f, 5.0f);
    ASSERT_EQ(Run(home[0], "20 3 040"), 1);
    EXPECT_EQ(TopData(home[0])[0].i, 3);
    EXPECT_FLOAT_EQ(TopData(home[0])[3].f, now + 4.0f);
    // The path off the screen: its first point and count.
    ASSERT_EQ(Run(home[0], "13 2 015 02 00 010 020 003 00 000 030 003"), 1);
    const BhvPathCursor* c = reinterpret_cast<const BhvPathCursor*>(&TopData(home[0])[16]);
    EXPECT_EQ(c->pointCount, 2);
    // The count stays at 2, but the first waypoint is already read into the cursor, which leaves
    // one.
    EXPECT_EQ(c->pointsLeft, 1);
    EXPECT_FLOAT_EQ(c->point[2], dir * 20.0f * kFoot);
    EXPECT_EQ(TopData(home[0])[27].i, 2);
}

TEST_F(SetPlayCommands, PathsAndTheRunToASpot)
{
    // 17: two waypoints; the first is the target, its speed scaled in step 1.
    g_HomeTeam.playState->step = 1;
    ASSERT_EQ(Run(home[0], "17 02 50 010 020 003 00 000 030 003 04"), 1);
    // The trailing 04 is the next opcode. The command must step over both waypoints at once,
    // although the second is not yet in use.
    EXPECT_EQ(rest, "04");
    ASSERT_EQ(Top(home[0]), &g_BhvRouteRunDesc);
    EXPECT_EQ(home[0]->ent.ai->stackDepth, 3) << "the base, the route's holder and its runner";
    const BhvRouteData* d = reinterpret_cast<const BhvRouteData*>(TopData(home[0]));
    EXPECT_EQ(d->cursor.pointCount, 2);
    EXPECT_EQ(d->cursor.pointsLeft, 1);
    // The digits 50 mean 0.5, which step 1 raises to 0.75.
    EXPECT_NEAR(d->cursor.speed, 0.75f, 1e-6f);
    EXPECT_EQ(home[0]->playCommand, 17);
    EXPECT_FLOAT_EQ(home[0]->playTarget[2], dir * 20.0f * kFoot);
    // 11: a one-waypoint path at full speed; the role digit is not used.
    ASSERT_EQ(Run(home[0], "11 3 -08 015 002"), 1);
    // Fetched again because the top entry now belongs to the route of command 11.
    d = reinterpret_cast<const BhvRouteData*>(TopData(home[0]));
    EXPECT_EQ(d->cursor.pointCount, 1);
    EXPECT_EQ(d->cursor.pointsLeft, 0);
    EXPECT_FLOAT_EQ(d->cursor.speed, 1.0f);
    EXPECT_FLOAT_EQ(d->cursor.point[0], dir * -8.0f * kFoot);
    EXPECT_FLOAT_EQ(d->cursor.radius, 2.0f * kFoot);
    EXPECT_EQ(home[0]->playCommand, 11);
    // 15 records no target.
    home[0]->playTarget[2] = 0.0f;
    ASSERT_EQ(Run(home[0], "15 01 00 010 020 003"), 1);
    EXPECT_EQ(Top(home[0]), &g_BhvRouteRunDesc);
    EXPECT_EQ(home[0]->playCommand, 15);
    // The word was zeroed before the run, so a recorded target would show here as 20 feet.
    EXPECT_FLOAT_EQ(home[0]->playTarget[2], 0.0f);
}

TEST_F(SetPlayCommands, TheBasketCutStepsFiveFeetUpAndThreeToTheMatesSide)
{
    Out(home[3], 600.0f, 0.0f);
    Out(home[1], 600.0f, -300.0f);
    // A defender on his line to the basket: the cut first steps around him
    // to the spot.
    Out(away[3], 550.0f, 0.0f);
    g_AwayTeam.tactics->defense.regionSet = 0;   // he guards the nearest attacker
    // The mate runs toward x > 0 across the court.
    home[1]->ent.body->velocity[0] = 400.0f;
    ASSERT_EQ(Run(home[3], "10 2"), 1);
    ASSERT_EQ(Top(home[3]), &g_BhvStepAroundDefenderDesc);
    const float* spot = &TopData(home[3])[2].f;
    const float* p = home[3]->ent.body->position;
    // 152.4 cm is five feet toward the attacked basket, and the 91.44 cm below is three feet to
    // the side. The side's sign is left open here and tested by reversing the mate's run.
    EXPECT_NEAR(spot[2] - p[2], dir * 152.4f, 1e-3f);
    EXPECT_NEAR(std::fabs(spot[0] - p[0]), 91.44f, 1e-3f);
    EXPECT_FLOAT_EQ(TopData(home[3])[6].f, 1.0f) << "at full speed";
    const float side = spot[0] - p[0];

    // Moving the other way puts the spot on the other side.
    home[1]->ent.body->velocity[0] = -400.0f;
    ASSERT_EQ(Run(home[3], "10 2"), 1);
    EXPECT_NEAR(TopData(home[3])[2].f - p[0], -side, 1e-3f);

    // Without the mate on the court his own position stands in.
    ASSERT_EQ(Run(home[3], "10 9"), 1);
    EXPECT_NEAR(TopData(home[3])[4].f - p[2], dir * 152.4f, 1e-3f);
    // The cut itself lies above the set-play base at index 0, with any step around the defender
    // stacked on top of it.
    EXPECT_EQ(home[3]->ent.ai->stack[1].descriptor.Get(), &g_BhvCutToBasketDesc);
    g_AwayTeam.tactics->defense.regionSet = -1;
}

TEST_F(SetPlayCommands, APassNeedsTheMate)
{
    GiveBall(home[0]);
    // Roles count from 1 and the array from 0, so role 3 is home[2].
    ASSERT_EQ(Run(home[0], "22 3"), 1);
    EXPECT_EQ(home[0]->playMate, home[2]);
    EXPECT_EQ(home[0]->playCommand, 22);
    // Clears the record of the first pass, so that values still empty after the second show that
    // nothing was written.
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
    // The list is pairs of code and value closed by 11. Code 02 applies 50 as 0.5, while code 05
    // stores 0.65 but applies 0.65 x 0.6 = 0.39.
    ASSERT_EQ(Run(home[0], "03 02 50 05 65 11"), 1);
    const PlaySlot* s = Ply_GetSlot(home[0]);
    EXPECT_FLOAT_EQ(s->threshold[0], 0.5f);
    EXPECT_FLOAT_EQ(s->threshold[3], 0.65f);
    EXPECT_FLOAT_EQ(home[0]->heuristics->thresholds[12], 0.5f);
    EXPECT_NEAR(home[0]->heuristics->thresholds[6], 0.39f, 1e-6f);
    // An empty list at a step's start still applies the stored values, this time without the
    // factor.
    ASSERT_EQ(Run(home[0], "01 11"), 1);
    EXPECT_FLOAT_EQ(home[0]->heuristics->thresholds[12], 0.5f);
    EXPECT_FLOAT_EQ(home[0]->heuristics->thresholds[6], 0.65f) << "re-applied unscaled";
    ASSERT_EQ(Run(home[0], "03 04 -1 05 -1 11"), 1);
    EXPECT_FLOAT_EQ(home[0]->heuristics->thresholds[8], -1.0f);
    // -1 is exempt from the factor, which would otherwise have made it -0.6.
    EXPECT_FLOAT_EQ(home[0]->heuristics->thresholds[6], -1.0f);
}

TEST_F(SetPlayCommands, TheDribbleToASpotSteersTheHandlerThereAndHandsTheRoleBack)
{
    play_test::Source s;
    // Role 1 opens its step with a settings list closed by 11, dribbles to x 0, z 30 feet within a
    // radius of one foot, then ends the step with 02 and the script with 04.
    s.roles = {"01 00 11 06 000 030 001 02 04", "04", "04", "04", "04"};
    PlayDefinition* play = play_test::Build(s);
    Out(home[0], 1200.0f);
    ASSERT_EQ(Ply_StartPlay(play, &g_HomeTeam, 1.0f), 1);
    // Slots are indexed by role number, so home[0] is slot 1. The reference stays live, which lets
    // the loop below see the state change.
    PlaySlot& slot = g_HomeTeam.playState->slots[1];
    EXPECT_EQ(slot.state, kRoleRunning) << "the dribble to the spot runs";
    ASSERT_EQ(Top(home[0]), &g_BhvRouteRunDesc);
    EXPECT_EQ(home[0]->ent.ai->stackDepth, 3) << "the set-play base and the one-spot route";
    const BhvRouteData* d = reinterpret_cast<const BhvRouteData*>(TopData(home[0]));
    EXPECT_EQ(d->cursor.pointsLeft, 0);
    EXPECT_FLOAT_EQ(d->cursor.speed, 1.0f);
    EXPECT_FLOAT_EQ(d->cursor.radius, kFoot);
    const float want = dir * 30.0f * kFoot;
    EXPECT_FLOAT_EQ(d->cursor.point[2], want);

    // His moves carry him: the behaviour only steers, and never puts the body
    // on its way (a shot or a pass under way keeps its own motion).
    const float before[3] = {home[0]->ent.body->position[0], home[0]->ent.body->position[1],
                             home[0]->ent.body->position[2]};
    // Runs the behaviours alone, without a sim frame, so a position that changes could only have
    // been moved by them.
    Bhv_RunStack(&home[0]->ent);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(home[0]->ent.body->position[k], before[k]);
    EXPECT_GT(home[0]->ent.control->desiredSpeed, 0.5f);
    const float toSpot = std::atan2(0.0f, want - before[2]);
    // A full turn is 65536 heading units, so 16384 is a quarter turn, or about 1.571 radians.
    const float heading = float(home[0]->ent.control->desiredHeading) / 65536.0f * 2.0f * 3.14159265f;
    // The remainder folds the difference into half a turn either way, so headings on both sides of
    // the wrap-around still compare as close.
    EXPECT_NEAR(std::remainder(heading - toSpot, 2.0f * 3.14159265f), 0.0f, 0.2f) << "toward the spot";

    // There, the script goes on.
    Place(home[0], 0.0f, want);
    // The frame limit turns a script that never goes on into a failed check instead of an endless
    // loop.
    for (int frame = 0; frame < 60 && slot.state == kRoleRunning; ++frame) {
        // The behaviour runs first so that it can report its arrival, and Ply_Update then reads
        // the script on in the same pass.
        Bhv_RunStack(&home[0]->ent);
        Ply_Update();
    }
    EXPECT_NE(slot.state, kRoleRunning) << "the script went on";
}

} // namespace
