// The play-call icons and messages and the practice panels without a loaded
// game: which panels open, where they stand and how they end; the coach
// settings that let a play-call caption through; and the free-throw counts
// and the play panel's lines.
#include <gtest/gtest.h>

#include <cstring>

#include "Game/core/GameServices.h"
#include "Game/data/PlayData.h"
#include "Game/data/Playbook.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/Hud.h"
#include "Game/presentation/Overlay.h"
#include "Game/presentation/OverlayPanels.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

// Shows the HUD's play-call and practice panels without a game, steps Overlay_UpdateAll in
// sixtieths of a second, and reads the outcome from the HUD's globals and the overlay instances
// they point to. Since the panels share one overlay module, the fixture first resets that module,
// the director's overlay channel and the coach settings. Lifetimes are checked shortly before and
// shortly after the moment a panel should go. The free-throw tests add a simulation clock moved by
// hand, and the play panel's lines are checked as a plain function with no fixture.
constexpr float kFrame = 1.0f / 60.0f;

class HudPlayCallTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedSettings = g_SideStrategySettings;
        savedOffence = g_OffenseTeam;
        while (Director_IsChannelBusy(kDirectorChannelOverlay))
            Director_ReleaseChannel(kDirectorChannelOverlay);
        Overlay_InitModule();
        OverlayTable_RegisterClasses();
        g_PauseCount = 0;
        Hud_InitPlayCallIcons();
        // An instance pointer left from an earlier test or round would pass for an open caption,
        // since the gate test takes a non-null pointer as its proof.
        std::memset(static_cast<void*>(&g_HudPlayCallMessages), 0, sizeof g_HudPlayCallMessages);
        // Zero lets captions through, so a test starts with the gates open for both sides and
        // closes the ones it is about.
        for (int k = 0; k < 7; ++k)
            g_SideStrategySettings.ints[k][0] = g_SideStrategySettings.ints[k][1] = 0;
    }
    void TearDown() override
    {
        Overlay_InitModule();
        while (Director_IsChannelBusy(kDirectorChannelOverlay))
            Director_ReleaseChannel(kDirectorChannelOverlay);
        g_SideStrategySettings = savedSettings;
        g_OffenseTeam = savedOffence;
    }
    static void Run(float seconds)
    {
        // The 1e-4 margin absorbs the rounding of the summed steps: one second gives sixty
        // updates, not a sixty-first from a sum that lands just below the limit.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            Overlay_UpdateAll(kFrame);
    }
    // The tests keep an instance's pointer after its panel has ended, so the times, not the
    // pointer, tell whether it is up. Null counts as closed.
    static bool Open(const OverlayInstance* i) { return i && i->endTime > i->time; }
    SideStrategySettings savedSettings{};
    SimTeam* savedOffence = nullptr;
};

TEST_F(HudPlayCallTest, EachSidesIconsOpenOnceStandOnTheirSideAndCloseTogether)
{
    Hud_ShowPlayCallIcons(0, 3);
    OverlayInstance* home = g_HudPlayCallIcons.instances[0];
    ASSERT_NE(home, nullptr);
    Hud_ShowPlayCallIcons(0, 3);
    EXPECT_EQ(g_HudPlayCallIcons.instances[0], home) << "shown already: nothing happens";
    Hud_ShowPlayCallIcons(1, 4);
    OverlayInstance* away = g_HudPlayCallIcons.instances[1];
    ASSERT_NE(away, nullptr);
    EXPECT_NE(away, home);
    EXPECT_EQ(home->scene.anchor, 10u) << "home: right, bottom";
    EXPECT_EQ(away->scene.anchor, 9u) << "away: left, bottom";
    EXPECT_EQ(home->panelClass, &g_HudPlayCallIconsClass);
    EXPECT_EQ(home->scene.rowCount, 5u);
    EXPECT_EQ(home->scene.columnCount, 2u);
    EXPECT_EQ(home->scene.columns[0].width, 32);
    EXPECT_EQ(g_HudPlayCallIcons.style.colors[1], 0x2B3F3F3Fu);
    EXPECT_EQ(reinterpret_cast<HudPlayCallWords*>(away->panelState)->controller, 4);
    EXPECT_EQ(Hud_IsPlayCallIconsOpen(0) + Hud_IsPlayCallIconsOpen(1), 2);
    Run(10.0f);
    EXPECT_TRUE(Open(home) && Open(away)) << "the icons never end by themselves";

    // -1 hides both sides. Hud_IsPlayCallIconsOpen goes by the pointer, which is let go only in a
    // later overlay update, so the icons still count as open for the rest of the frame that hides
    // them.
    Hud_HidePlayCallIcons(-1);
    EXPECT_EQ(Hud_IsPlayCallIconsOpen(0), 1) << "the leave clears the pointer, not the hide";
    Run(2 * kFrame);
    EXPECT_FALSE(Open(home) || Open(away)) << "no fade: gone at the extro";
    EXPECT_EQ(Hud_IsPlayCallIconsOpen(0) + Hud_IsPlayCallIconsOpen(1), 0);
    Hud_ShowPlayCallIcons(1, 4);
    EXPECT_EQ(Hud_IsPlayCallIconsOpen(1), 1) << "shown again once the leave has run";
    EXPECT_EQ(Hud_IsPlayCallIconsOpen(0), 0);
}

TEST_F(HudPlayCallTest, TheSideInPossessionListsItsPlaysAndTheOtherItsDefensiveSets)
{
    // Possession must be set before the icons are shown: the names are read back below with no
    // update in between that could refresh them.
    g_OffenseTeam = &g_HomeTeam;
    Hud_ShowPlayCallIcons(0, 0);
    Hud_ShowPlayCallIcons(1, 1);
    for (int slot = 0; slot < kHudPlayCallSlots; ++slot) {
        const char* play = Playbook_GetGameOffenseSlot(0, slot);
        const char* set = Playbook_GetGameDefenseSlot(1, slot);
        const OverlayValue& home = reinterpret_cast<HudPlayCallWords*>(g_HudPlayCallIcons.instances[0]->panelState)->names[slot];
        const OverlayValue& away = reinterpret_cast<HudPlayCallWords*>(g_HudPlayCallIcons.instances[1]->panelState)->names[slot];
        EXPECT_EQ(home.kind, uint32_t(OVERLAY_VALUE_NARROW));
        EXPECT_STREQ(home.narrow, play ? play : "") << slot;
        EXPECT_STREQ(away.narrow, set ? set : "") << slot;
    }
}

TEST_F(HudPlayCallTest, TheIconsStandAtTheirPanelsEdgeCentredInTheirRowsAtTheScenesAlpha)
{
    struct Case {
        OverlayRect cell;
        float left, top;
    };
    // The 32-unit icon is centred on its cell, and the left edge this gives picks the side. The
    // first cell's centre is 60, 220, so the icon would start at 44, 204; 44 is below 100, which
    // moves it to the fixed edge 25. The second would start at 344 and goes to 320. The third is
    // centred on 116.5 and starts at 100.5, just enough for the right. The top keeps its centred
    // value.
    const Case cases[] = {
        {{40.0f, 200.0f, 80.0f, 240.0f}, 25.0f, 204.0f},    // a left-hand panel
        {{340.0f, 181.0f, 380.0f, 211.0f}, 320.0f, 180.0f}, // a right-hand one
        {{83.0f, 100.0f, 150.0f, 132.0f}, 320.0f, 100.0f},  // x 100.5: not below 100
    };
    for (const Case& c : cases) {
        const HudPlayCallIconRect r = Hud_PlacePlayCallIcon(c.cell);
        EXPECT_FLOAT_EQ(r.left, c.left);
        EXPECT_FLOAT_EQ(r.right, c.left + 32.0f);
        EXPECT_FLOAT_EQ(r.top, c.top);
        EXPECT_FLOAT_EQ(r.bottom, c.top + 32.0f);
    }
    EXPECT_EQ(Hud_PlayCallIconColor(1.0f), 0x80FFFFFFu);
    EXPECT_EQ(Hud_PlayCallIconColor(0.5f), 0x40FFFFFFu);
    EXPECT_EQ(Hud_PlayCallIconColor(0.0f), 0x00FFFFFFu);
}

TEST_F(HudPlayCallTest, OnlyTheWithMessageCoachSettingsLetACaptionThrough)
{
    struct Case {
        int setting;
        const char* text;
        int32_t kind;
        int32_t refused;   // what a "w/o Msg" setting returns
    };
    const Case cases[] = {
        {kHudCoachSettingOffensePlaycall, "Motion", 1, 2},
        {kHudCoachSettingDefensePlaySet, "2-3 Zone", 0, 1},
        {kHudCoachSettingLateGameFoul, "Intentional Foul", 0, 2},   // gated by the foul setting even as a set
        {kHudCoachSettingLateGameFoul, "Intentional Foul", 1, 2},
    };
    for (const Case& c : cases) {
        for (int32_t value = 0; value < 4; ++value) {
            // Running the set-up again for each value leaves only the row's own setting non-zero
            // and no caption from the round before. The last row depends on it: the offence
            // setting is back at 0, so a refused play can be put down to the foul setting alone.
            SetUp();
            g_SideStrategySettings.ints[c.setting][0] = value;
            const bool shows = value == 0 || value == 2;
            EXPECT_EQ(Hud_ShowPlayCallMessage(Game_GetHomeTeam(), c.text, 0, c.kind), shows ? 0 : c.refused)
                << c.text << " at " << value;
            EXPECT_EQ(g_HudPlayCallMessages.sides[0].instance != nullptr, shows) << c.text << " at " << value;
        }
    }
    // A kind other than a set or a play has no gate.
    g_SideStrategySettings.ints[kHudCoachSettingOffensePlaycall][0] = 3;
    // The loop's last round left the foul setting at 3 too, so the call below gets through with
    // all three gates shut.
    g_SideStrategySettings.ints[kHudCoachSettingDefensePlaySet][0] = 3;
    EXPECT_EQ(Hud_ShowPlayCallMessage(Game_GetHomeTeam(), "Timeout", 0, 2), 0);
}

TEST_F(HudPlayCallTest, ACaptionFadesAtItsSidesTopCornerForFourSecondsAndReusesItsInstance)
{
    EXPECT_EQ(Hud_ShowPlayCallMessage(Game_GetHomeTeam(), "Flex Cut", 0, 1), 0);
    HudPlayCallMessage& home = g_HudPlayCallMessages.sides[0];
    OverlayInstance* i = home.instance;
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(std::u16string(home.text), std::u16string(u" Flex Cut "));
    EXPECT_EQ(i->scene.anchor, 6u) << "home: right, top";
    EXPECT_FLOAT_EQ(i->endTime, 4.0f);
    EXPECT_EQ(std::u16string(i->transitionNames[0]), u"FADE");
    EXPECT_EQ(std::u16string(i->transitionNames[1]), u"FADE");
    EXPECT_EQ(i->panelClass, &g_HudPlayCallMessageClass);
    EXPECT_EQ(i->owner, &home.desc);
    EXPECT_EQ(home.desc.itemCount, 1u);

    // This second tells a restart from a message that merely swaps the text: the 3.9 s run below
    // ends 4.9 s after the first caption opened, past its four seconds, and the panel is still up
    // because the second message began the time anew.
    Run(1.0f);
    EXPECT_EQ(Hud_ShowPlayCallMessage(Game_GetHomeTeam(), "Box Set", 0, 1), 0);
    EXPECT_EQ(home.instance, i) << "the same side's next message restarts its instance";
    EXPECT_EQ(std::u16string(home.text), std::u16string(u" Box Set "));
    EXPECT_NE(Hud_ShowPlayCallMessage(Game_GetAwayTeam(), "1-3-1 Zone", 0, 0), 1);
    OverlayInstance* away = g_HudPlayCallMessages.sides[1].instance;
    ASSERT_NE(away, nullptr);
    EXPECT_NE(away, i) << "both sides' captions can stand together";
    EXPECT_EQ(away->scene.anchor, 5u) << "away: left, top";

    // A refused message leaves the side's running one untouched.
    g_SideStrategySettings.ints[kHudCoachSettingOffensePlaycall][0] = 1;
    EXPECT_EQ(Hud_ShowPlayCallMessage(Game_GetHomeTeam(), "Other", 0, 1), 2);
    EXPECT_EQ(std::u16string(home.text), std::u16string(u" Box Set "));
    Run(3.9f);
    EXPECT_TRUE(Open(i));
    Run(0.2f);
    EXPECT_FALSE(Open(i)) << "four seconds with its fades";
}

// The first layout puts a panel at the right or the left; the draws keep
// it there with the fixed rectangles of its side.
TEST_F(HudPlayCallTest, TheDrawsFixTheRectanglesOfThePanelsSide)
{
    struct Case {
        bool icons;
        float laidOutLeft;
        float titleLeft, titleRight, contentsLeft, contentsRight, titleTop, titleBottom, contentsTop, contentsBottom;
    };
    // The horizontal bounds follow the side alone and the vertical ones the kind of panel, so rows
    // one and three share their first four results and rows one and two their last four. The
    // message rows pin the border: 101 is right, 100.5 still left.
    const Case cases[] = {
        {true, 420.0f, 395, 600, 345, 574, 135, 165, 181, 331},
        {true, 60.0f, 100, 295, 50, 270, 135, 165, 181, 331},
        {false, 101.0f, 395, 600, 345, 574, 30, 72, 87, 109},
        {false, 100.5f, 100, 295, 50, 270, 30, 72, 87, 109},
    };
    for (const Case& c : cases) {
        SetUp();
        OverlayInstance* i = nullptr;
        if (c.icons) {
            Hud_ShowPlayCallIcons(0, 0);
            i = g_HudPlayCallIcons.instances[0];
        } else {
            Hud_ShowPlayCallMessage(Game_GetHomeTeam(), "Motion", 0, 1);
            i = g_HudPlayCallMessages.sides[0].instance;
        }
        ASSERT_NE(i, nullptr);
        i->scene.sections[OVERLAY_SECTION_TITLE].left = c.laidOutLeft;
        // The draw overwrites the very edge it chose by, with 100 on the left and 395 on the
        // right. Read again, each must lead to the same side, or the panel would jump across on
        // the second frame.
        for (int frame = 0; frame < 2; ++frame) {   // the choice holds frame after frame
            i->panelClass->draw(i);
            const OverlaySection& t = i->scene.sections[OVERLAY_SECTION_TITLE];
            const OverlaySection& n = i->scene.sections[OVERLAY_SECTION_CONTENTS];
            EXPECT_FLOAT_EQ(t.left, c.titleLeft) << c.icons << " " << c.laidOutLeft;
            EXPECT_FLOAT_EQ(t.right, c.titleRight);
            EXPECT_FLOAT_EQ(n.left, c.contentsLeft);
            EXPECT_FLOAT_EQ(n.right, c.contentsRight);
            EXPECT_FLOAT_EQ(t.top, c.titleTop);
            EXPECT_FLOAT_EQ(t.bottom, c.titleBottom);
            EXPECT_FLOAT_EQ(n.top, c.contentsTop);
            EXPECT_FLOAT_EQ(n.bottom, c.contentsBottom);
        }
    }
}

TEST_F(HudPlayCallTest, AReleaseMessageLivesTwoAndAHalfSecondsAndVanishesAtItsExtro)
{
    Hud_ShowMessage(u"Bad Release");
    OverlayInstance* i = g_HudMessagePanel.instance;
    ASSERT_NE(i, nullptr);
    EXPECT_FLOAT_EQ(i->endTime, 2.5f);
    EXPECT_EQ(i->scene.anchor, 4u);
    EXPECT_EQ(i->scene.columns[0].width, 400);
    // The extro starts fadeTime before the end at 2.5 s. This run stops 0.05 s short of that point
    // and the next goes 0.05 s past it, where the end time drops to 0.
    Run(2.5f - i->fadeTime - 0.05f);
    EXPECT_TRUE(Open(i));
    Run(0.1f);
    EXPECT_FALSE(Open(i)) << "no fade-out: gone once the extro begins";
    EXPECT_FLOAT_EQ(i->endTime, 0.0f);
}

class HudFtStatsTest : public HudPlayCallTest {
protected:
    void SetUp() override
    {
        // googletest runs only the most derived SetUp, so the base one is called here, and first:
        // it resets the overlay module in which Hud_InitFtStats then opens the panel.
        HudPlayCallTest::SetUp();
        savedTime = g_SimTime;
        g_SimTime = 100.0f;
        Hud_InitFtStats();
    }
    void TearDown() override
    {
        Hud_CloseFtStats();
        g_SimTime = savedTime;
        HudPlayCallTest::TearDown();
    }
    static std::u16string Texts()
    {
        const HudFtStats& f = g_HudFtStats;
        return std::u16string(f.madeText) + u"," + f.attemptsText + u"," + f.percentText;
    }
    float savedTime = 0.0f;
};

TEST_F(HudFtStatsTest, AMakeAndTheReturnOfTheBallCountOnceAndAMissCountsAnAttempt)
{
    EXPECT_EQ(Texts(), u"0,0,--");
    OverlayInstance* i = g_HudFtStats.instance;
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(std::u16string(g_HudFtStats.desc.title), u"FT Stats");
    EXPECT_EQ(i->scene.anchor, 9u);
    EXPECT_FLOAT_EQ(i->scene.offsetX, 70.0f);
    EXPECT_GT(i->endTime, 1e30f);
    const OverlayGrid& grid = Overlay_GetPanelState(i)->grid;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(grid.cells[kOverlayGridValueCells + k].row, 1);
        EXPECT_EQ(grid.cells[kOverlayGridCaptionCells + k].row, 0);
        EXPECT_EQ(grid.cells[kOverlayGridValueCells + k].column, k);
        EXPECT_EQ(i->scene.columns[k].justify, 4u);
    }

    // The make at 100 s is the first attempt. The change of possession at 100.6 s is the ball
    // coming back from it and adds nothing. Those at 103.6 s and 106.6 s follow no new make, so
    // they count as misses: 1 of 2, then 1 of 3.
    Hud_FtStatsMade();
    g_SimTime += 0.6f;
    Hud_FtStatsPossessionChange();   // the ball back to the shooter
    EXPECT_EQ(Texts(), u"1,1,100.0%");
    g_SimTime += 3.0f;
    Hud_FtStatsPossessionChange();   // a miss
    EXPECT_EQ(Texts(), u"1,2,50.0%");
    g_SimTime += 3.0f;
    Hud_FtStatsPossessionChange();
    EXPECT_EQ(Texts(), u"1,3,33.3%");
}

TEST(HudPlayPanelTest, ItsLinesNameTheOffencesPlayAndStepAndAreEmptyWithoutOne)
{
    char name[kHudPlayLineBytes], step[kHudPlayLineBytes];
    // Both buffers are uninitialised, so the call has to write an empty string to each even when
    // there is no play state.
    Hud_GetPlayPanelLines(nullptr, name, step);
    EXPECT_STREQ(name, "");
    EXPECT_STREQ(step, "");
    static char playName[] = "Triangle";
    PlayDefinition play{};
    play.name = playName;
    PlayState ps{};
    Hud_GetPlayPanelLines(&ps, name, step);
    EXPECT_STREQ(name, "") << "no play running";
    ps.play = &play;
    ps.step = 2;
    ps.stepCount = 4;
    Hud_GetPlayPanelLines(&ps, name, step);
    EXPECT_STREQ(name, "Triangle");
    EXPECT_STREQ(step, "Step 2 of 4");
    EXPECT_EQ(Hud_IsPlayPanelPausing(), 0);
}

} // namespace
