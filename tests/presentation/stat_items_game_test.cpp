// The statistics items over a seeded game on the default data set: they
// read the box score, the clock and the leaders the game keeps, every item
// formats for both teams and their players within its room, and a short
// game played to its end names its halves and then reads "Final".
#include <gtest/gtest.h>

#include <string>

#include "Game/anim/KAnim.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/presentation/StatItems.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "support/loaded_game_fixture.h"

namespace {

// Kinds other than the three known ones, and null pointers, give an empty string. The cast keeps
// the low byte of each character, which is enough for plain ASCII texts.
std::string TextOf(const OverlayValue& v)
{
    const ZkWChar* w = v.kind == OVERLAY_VALUE_WIDE ? v.wide : (v.kind == OVERLAY_VALUE_POINTER ? v.pointer.Get() : nullptr);
    if (v.kind == OVERLAY_VALUE_NARROW)
        return v.narrow;
    std::string s;
    for (; w && *w; ++w)
        s += char(*w);
    return s;
}

// The guard word sits behind the value, so a formatter that writes past its room changes it.
struct GuardedValue {
    OverlayValue value;
    uint32_t guard;
};

class StatItemGame : public PlayedGame {
protected:
    // Game frames without their pictures.
    static void Play(int frames)
    {
        // Each step advances the flow by 1/60 second, so 9000 frames are 150 seconds. The loop
        // also stops as soon as another screen is on top, so a caller that needs the full run must
        // check the screen afterwards.
        for (int i = 0; i < frames && Game_FlowGetTop(&g_GameFlow) == &g_InGameScreen; ++i)
            Game_FlowUpdate(&g_GameFlow, 1.0f / 60.0f);
    }

    static std::string Text(int32_t n, const OverlayTarget* t)
    {
        // The value is static and is reused by each call; returning a std::string copies the text
        // out before the next item overwrites it.
        static GuardedValue v;
        v.guard = 0x5A5A5A5Au;
        StatItem_Format(n, &v.value, t);
        EXPECT_EQ(v.guard, 0x5A5A5A5Au) << n;
        return TextOf(v.value);
    }

    // Builds the expected clock text apart from the item under test. The choice uses whole seconds
    // and the short form the exact clock: 75.4 gives "1:15", while 9.97 truncates to 9 and prints
    // as "10.0".
    static std::string Clock()
    {
        const int32_t s = int32_t(g_GameClock);
        char text[32];
        if (s >= 10)
            std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
        else
            std::snprintf(text, sizeof text, "%.1f", double(g_GameClock));
        return text;
    }
};

TEST_F(StatItemGame, ItemsReadTheScoreClockAndLeadersOfASeededGame)
{
    StartGame(kGameTypeExhibition);
    // The fixed seed makes the run repeatable, so the conditions asserted below hold each time.
    Seed(1);
    Play(9000);
    ASSERT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
    // Must still be the first period: the checks on items 95 and 96 rely on all points lying in
    // the first half.
    ASSERT_EQ(g_SimPeriod, 1) << g_GameClock << " state " << g_SimGameState;
    const OverlayTarget home = {OVERLAY_TARGET_TEAM, Game_GetHomeTeam()};
    const OverlayTarget away = {OVERLAY_TARGET_TEAM, Game_GetAwayTeam()};
    EXPECT_EQ(Text(0, nullptr), "1st");
    EXPECT_EQ(Text(1, nullptr), Clock());
    const int32_t homePoints = int32_t(Rec_GetTeamPoints(&g_HomeTeam));
    const int32_t awayPoints = int32_t(Rec_GetTeamPoints(&g_AwayTeam));
    ASSERT_GT(homePoints + awayPoints, 0) << "a minute and a half of play scores (clock " << g_GameClock << ")";
    EXPECT_EQ(Text(92, &home), std::to_string(homePoints));
    EXPECT_EQ(Text(92, &away), std::to_string(awayPoints));
    EXPECT_EQ(Text(95, &home), Text(92, &home)) << "all of it in the first half";
    EXPECT_EQ(Text(96, &home), "0");
    EXPECT_EQ(Text(97, &home), "0");
    for (const OverlayTarget* team : {&home, &away}) {
        const SimTeam& sim = team == &home ? g_HomeTeam : g_AwayTeam;
        // The place is empty while nobody on the team has scored, and then there is no leader to
        // compare with.
        PlayerRecord* top = sim.gameRecord->PointsLeaders[0].Get();
        if (!top)
            continue;
        const OverlayTarget player = {OVERLAY_TARGET_PLAYER, top};
        EXPECT_EQ(Text(204, team), Text(2, &player));
        EXPECT_EQ(Text(209, team), Text(24, &player));
        // The lambda runs at once and wraps the player's jersey text in a pointer value, so that
        // TextOf can narrow it like an item's result.
        const std::string jersey = TextOf([&] {
            OverlayValue v{};
            v.kind = OVERLAY_VALUE_POINTER;
            v.pointer = Player_GetJerseyText(top);
            return v;
        }());
        EXPECT_EQ(Text(199, team), jersey);
        // The top scorer's points and the rest make the team's.
        const std::string points = Text(2, &player);
        // Item 82 is the team's points less this player's: with 12 of 30 points it reads 18, and
        // the sum gives item 92 again. Item 94 reaches the same number from the team target.
        const std::string rest = Text(82, &player);
        EXPECT_EQ(std::stoi(points) + std::stoi(rest), std::stoi(Text(92, team)));
        EXPECT_EQ(Text(94, team), Text(82, &player));
    }
    // Every item formats for both teams and for every player within its room.
    for (int32_t n = 0; n < kStatItemCount; ++n) {
        // The returned texts are dropped on purpose; the check is the guard word inside Text.
        // Player items meet a team target here as well, and team items a player.
        Text(n, &home);
        Text(n, &away);
        for (PlayerRecord* p = Game_GetFirstPlayerRecord(); p; p = Game_GetNextPlayerRecord(p)) {
            const OverlayTarget t = {OVERLAY_TARGET_PLAYER, p};
            Text(n, &t);
        }
    }
}

TEST_F(StatItemGame, AShortGameNamesItsHalvesAndReadsFinalAtTheEnd)
{
    // Set before StartGame, so that the short halves are in force from the first frame.
    g_GameSettings.OptHalfLength = 1;
    StartGame(kGameTypeExhibition);
    Seed(7);
    bool second = false;
    std::string name;
    // The bound of 43200 frames, 12 minutes at 60 frames a second, ends the loop even if the game
    // does not finish.
    for (int i = 0; i < 60 * 60 * 12 && Game_FlowGetTop(&g_GameFlow) == &g_InGameScreen; ++i) {
        // One frame at a time, so that the name is compared with the period after each frame and
        // no change of period is skipped.
        Play(1);
        name = Text(0, nullptr);
        // Leaves before the period checks, since a decided game has a period count above 2 and the
        // last branch would then demand "OT".
        if (name == "Final")
            break;
        if (g_SimPeriod == 1)
            ASSERT_EQ(name, "1st");
        else if (g_SimPeriod == 2)
            ASSERT_EQ(name, "2nd");
        else
            ASSERT_EQ(name.substr(0, 2), "OT") << g_SimPeriod;
        // Stays true once set, as a sign that the second half was really played.
        second = second || g_SimPeriod == 2;
    }
    EXPECT_TRUE(second);
    // Separates a finished game from a loop that ran into its bound or lost the in-game screen.
    ASSERT_EQ(name, "Final");
    EXPECT_EQ(g_GameClock, 0.0f);
    EXPECT_GE(g_SimPeriod, 2);
    EXPECT_TRUE(REF_IsGameDecided());
}

} // namespace
