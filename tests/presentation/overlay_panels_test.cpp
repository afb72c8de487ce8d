// The panels of overlay descriptions: which class takes a description (in
// the order the game registers them), how each arranges the grid of values,
// target labels and captions, the horizontal class's limits, the targets'
// labels, and the director's builder commands that fill a description and
// open it.
#include <gtest/gtest.h>

#include <string>

#include "Game/presentation/OverlayPanels.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"

namespace {

// Opens descriptions against the registered panel classes and checks which class takes them and
// where it puts each cell. Players, Teams and Items fill desc; Chosen sends it through the
// matching of Overlay_Open, while StartAs starts a given class in slot 0 so that its grid can be
// read with Cell. The builder tests run the OverlayCmd functions in the director's order, from
// Begin through the adds to End, and then look at the overlay opened. The overlay block and the
// game setup are global, so each test sets them up and TearDown puts them back.
PlayerRecord s_player[2];
TeamRecord s_team[2];
ZkWChar s_teamName[] = u"Harbor City";

class OverlayPanels : public testing::Test {
protected:
    void SetUp() override
    {
        // The module comes first, since the kinds register their classes in the block it sets up.
        Overlay_InitModule();
        Overlay_InitBroadcastKinds();
        OverlayDesc_Init(&desc);
        // The two numbers serve the label test: 7 is shown as it is, 100 as 00.
        s_player[0].jersey = 7;
        s_player[1].jersey = 100;
        s_team[0].name = s_teamName;
        s_team[1].name = s_teamName;
        s_team[0].rosterCount = 1;
        s_team[0].roster[0] = &s_player[0];
        // The home team whose first player stands in for a role nobody fills.
        saved = g_GameSetup;
        g_GameSetup.HomeTeam = &s_team[0];
        g_GameSetup.AwayTeam = &s_team[1];
    }
    void TearDown() override
    {
        Overlay_CloseAll();
        // A closed overlay may still be fading out. The ten-second step runs it to its end before
        // the kinds are shut down.
        Overlay_UpdateAll(10.0f);
        Overlay_ShutdownBroadcastKinds();
        g_GameSetup = saved;
    }
    void Players(int n)
    {
        // There are two players and two teams to draw on, so n may be at most 2 here and in Teams.
        for (int i = 0; i < n; ++i)
            OverlayDesc_AddPlayerTarget(&desc, &s_player[i]);
    }
    void Teams(int n)
    {
        for (int i = 0; i < n; ++i)
            OverlayDesc_AddTeamTarget(&desc, &s_team[i]);
    }
    // Per-target statistics items with short captions.
    void Items(int n, const ZkWChar* caption = u"PTS")
    {
        // The numbers run upwards from 2 in the game's table, so seven items are numbers 2 to 8.
        for (int i = 0; i < n; ++i)
            OverlayDesc_SetItemCaption(&desc, OverlayDesc_AddStatItem(&desc, 2 + i), caption);
    }
    OverlayPanelClass* Chosen()
    {
        OverlayInstance* s = Overlay_Open(&desc);
        // A failed open gives a null class, which shows up as a mismatch in the caller's check and
        // not as a crash.
        return s ? s->panelClass : nullptr;
    }
    OverlayInstance* StartAs(OverlayPanelClass* c)
    {
        // The values are evaluated before the class starts, so that they are there when it
        // arranges its grid. No matching takes place, so a layout can be tested whatever class
        // would have won the description.
        OverlayDesc_Evaluate(&desc, 0);
        OverlayInstance* s = &g_OverlayBlock.slots[0];
        Overlay_StartWithClass(s, &desc, c);
        return s;
    }
    // The cells form one flat array in which captions, values and target heads start at their own
    // offsets. Values go item by item: with two targets, target t of item i is at 2 * i + t, so
    // item 3's second value is at 7.
    static const OverlayCell& Cell(OverlayInstance* s, int k) { return Overlay_GetPanelState(s)->grid.cells[k]; }
    OverlayDesc desc{};
    GameSetup saved{};
};

TEST_F(OverlayPanels, TheKindsAreAskedInTheOrderTheGameRegistersThem)
{
    const OverlayPanelClass* want[] = {&g_OverlayShortVerticalClass, &g_OverlayDenseClass, &g_OverlayVerticalClass,
                                       &g_OverlayHeadlineClass,      &g_OverlayPotgClass,  &g_OverlayHorizontalClass,
                                       &g_OverlayTableClass};
    const OverlayPanelClass* c = g_OverlayBlock.classes;
    // List and array are walked together. The assertion stops a list that is too short before it
    // is dereferenced, and the null checked after the loop rules out an eighth class.
    for (const OverlayPanelClass* w : want) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c, w);
        c = c->next;
    }
    EXPECT_EQ(c, nullptr);
    EXPECT_NE(g_OverlayTableClass.draw, nullptr) << "the table draws its own grid";
}

struct MatchCase {
    const char* what;
    int players, teams, items;
    // Null when the description asks for no kind by name.
    const ZkWChar* format;
    const ZkWChar* caption;
    OverlayPanelClass* want;
};

TEST_F(OverlayPanels, EachDescriptionGoesToTheKindThatAsksForItOrFirstCanShowIt)
{
    // Over the 16 characters the horizontal panel allows, so that two players with this caption
    // fall through to the table.
    const ZkWChar* longCaption = u"Consecutive FG Mad";   // 18 characters
    const MatchCase cases[] = {
        {"one player, one item", 1, 0, 1, nullptr, u"PTS", &g_OverlayHeadlineClass},
        {"one player, three short items: the headline fits one row", 1, 0, 3, nullptr, u"PTS",
         &g_OverlayHeadlineClass},
        {"one player, three long captions: VERTICAL", 1, 0, 3, nullptr, longCaption, &g_OverlayVerticalClass},
        {"two players asking for VERTICAL", 2, 0, 4, u"VERTICAL", u"PTS", &g_OverlayVerticalClass},
        {"two players without a format: not VERTICAL", 2, 0, 4, nullptr, u"PTS", &g_OverlayHorizontalClass},
        {"two players with long captions and no format: the table", 2, 0, 4, nullptr, longCaption,
         &g_OverlayTableClass},
        {"DENSE3", 2, 0, 3, u"DENSE3", u"PTS", &g_OverlayDenseClass},
        {"DENSE", 1, 0, 4, u"DENSE", u"PTS", &g_OverlayDenseClass},
        {"SUBSTITUTION", 1, 0, 2, u"SUBSTITUTION", u"PTS", &g_OverlayDenseClass},
        {"POTG", 1, 0, 3, u"POTG", longCaption, &g_OverlayPotgClass},
        {"HORIZONTAL with two teams", 0, 2, 2, u"HORIZONTAL", u"PTS", &g_OverlayHorizontalClass},
        {"one team asking for SHORT_VERTICAL", 0, 1, 2, u"SHORT_VERTICAL", u"PTS", &g_OverlayShortVerticalClass},
        {"one team, one item asking for VERTICAL: SHORT_VERTICAL", 0, 1, 1, u"VERTICAL", u"PTS",
         &g_OverlayShortVerticalClass},
        {"formats are case-sensitive", 1, 0, 1, u"dense", u"PTS", &g_OverlayHeadlineClass},
    };
    // Each round starts from an empty description and runs its overlay out at the end, so no case
    // finds a slot still taken by an earlier one.
    for (const MatchCase& m : cases) {
        OverlayDesc_Init(&desc);
        Players(m.players);
        Teams(m.teams);
        Items(m.items, m.caption);
        desc.format = m.format;
        // A kind asked for by name wins even over an earlier one that could show the description:
        // three long captions go to VERTICAL without a format, but to POTG when that is the
        // format. With nothing asked for, the order of registration decides.
        EXPECT_EQ(Chosen(), m.want) << m.what;
        Overlay_CloseAll();
        Overlay_UpdateAll(10.0f);
    }
    // No targets and one text: the table asks for it.
    OverlayDesc_Init(&desc);
    OverlayDesc_AddTextItem(&desc, u"Full timeout");
    EXPECT_EQ(Chosen(), &g_OverlayTableClass);
}

TEST_F(OverlayPanels, TheHorizontalPanelRefusesWhatDoesNotFitOneRow)
{
    struct Case {
        const char* what;
        int items;
        const ZkWChar* caption;
        // The match result: 2 when the format names the panel, 1 when it can show the description
        // unasked, 0 when it refuses. A refusal holds even if the panel was asked for.
        int want;
    } cases[] = {
        {"short, asked for", 2, u"PTS", 2},
        {"16 characters", 1, u"Consecutive FG M", 2},
        {"a 17-character caption", 1, u"Consecutive FG Ma", 0},
        {"captions of 33 in all", 3, u"Rebounds Rt", 0},
        {"captions of 27 in all", 3, u"Rebounds ", 2},
        {"seven items", 7, u"A", 0},
        {"six items", 6, u"A", 2},
    };
    for (const Case& c : cases) {
        OverlayDesc_Init(&desc);
        Players(1);
        Items(c.items, c.caption);
        desc.format = u"HORIZONTAL";
        // Besides the length of each caption, their sum counts: three of 11 characters make 33 and
        // are refused, three of 9 make 27 and fit. The match is called directly, so no overlay
        // opens and none has to be closed.
        EXPECT_EQ(Overlay_HorizontalMatch(&desc), c.want) << c.what;
    }
    OverlayDesc_Init(&desc);
    Players(1);
    Items(1);
    desc.format = u"horizontal";
    EXPECT_EQ(Overlay_HorizontalMatch(&desc), 1) << "not asked for: lower case";
    // A value of 17 characters does not fit either.
    OverlayDesc_AddTextItem(&desc, u"seventeen letters");
    // The evaluation puts the text among the values, where its length counts. The description
    // scored 1 just before, so the text alone brings the 0.
    OverlayDesc_Evaluate(&desc, 0);
    EXPECT_EQ(Overlay_HorizontalMatch(&desc), 0);
}

TEST_F(OverlayPanels, ATableOfOnePlayerHasCaptionsBesideValuesUnderTheJerseyNumber)
{
    Players(1);
    Items(3);
    OverlayInstance* s = StartAs(&g_OverlayTableClass);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Cell(s, kOverlayGridCaptionCells + i).row, i + 1);
        EXPECT_EQ(Cell(s, kOverlayGridCaptionCells + i).column, 0);
        EXPECT_EQ(Cell(s, kOverlayGridValueCells + i).row, i + 1);
        EXPECT_EQ(Cell(s, kOverlayGridValueCells + i).column, 1);
    }
    EXPECT_EQ(Cell(s, kOverlayGridTargetCells).row, 0);
    EXPECT_EQ(Cell(s, kOverlayGridTargetCells).column, kOverlayCellSpan) << "one target's head spans its row";
    // Three items of one target fill three value cells; the fourth stays marked as empty.
    EXPECT_EQ(Cell(s, kOverlayGridValueCells + 3).row, kOverlayCellEmpty);
    // The head in row 0 and one row for each of the three items; captions and values make the two
    // columns.
    EXPECT_EQ(s->scene.rowCount, 4u);
    EXPECT_EQ(s->scene.columnCount, 2u);
    EXPECT_TRUE(s->scene.flags & kOverlayHeaderRow);
}

TEST_F(OverlayPanels, ATableOfTwoTargetsAndFourItemsPutsTheCaptionsBetweenThem)
{
    Players(2);
    Items(4);
    OverlayInstance* s = StartAs(&g_OverlayTableClass);
    // The heads stand over their own values in the outer columns, which leaves column 1 to the
    // captions.
    EXPECT_EQ(Cell(s, kOverlayGridTargetCells).column, 0);
    EXPECT_EQ(Cell(s, kOverlayGridTargetCells + 1).column, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Cell(s, kOverlayGridCaptionCells + i).column, 1) << i;
        EXPECT_EQ(Cell(s, kOverlayGridValueCells + 2 * i).column, 0) << i;
        EXPECT_EQ(Cell(s, kOverlayGridValueCells + 2 * i + 1).column, 2) << i;
    }
    EXPECT_EQ(s->scene.columns[1].justify, 6u) << "item 0's caption column is centred";
}

TEST_F(OverlayPanels, Dense3WithTwoTargetsLaysOutSixValueColumns)
{
    Players(2);
    Items(3);
    desc.format = u"DENSE3";
    OverlayInstance* s = StartAs(&g_OverlayDenseClass);
    // Each head stands over the middle of its target's three values, which are in columns 0 to 2
    // and 4 to 6.
    EXPECT_EQ(Cell(s, kOverlayGridTargetCells).column, 1);
    EXPECT_EQ(Cell(s, kOverlayGridTargetCells + 1).column, 5);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(Cell(s, kOverlayGridCaptionCells + j).row, 1) << "captions over the values";
        EXPECT_EQ(Cell(s, kOverlayGridCaptionCells + j).column, j);
        for (int t = 0; t < 2; ++t) {
            const OverlayCell& v = Cell(s, kOverlayGridValueCells + 2 * j + t);
            EXPECT_EQ(v.row, 2);
            // The step of 4 leaves column 3 free between the targets: item 2 of the second target
            // is value cell 5, in column 2 + 4 = 6. That makes seven columns for six values.
            EXPECT_EQ(v.column, j + 4 * t);
        }
    }
    EXPECT_EQ(s->scene.columnCount, 7u);
}

TEST_F(OverlayPanels, SubstitutionShowsValueCaptionValueInOneRow)
{
    Players(1);
    Items(2);
    desc.format = u"SUBSTITUTION";
    OverlayInstance* s = StartAs(&g_OverlayDenseClass);
    // With one target the value cells follow the items, so the first item's caption stands between
    // the first and the second item's values.
    EXPECT_EQ(Cell(s, kOverlayGridValueCells).column, 0);
    EXPECT_EQ(Cell(s, kOverlayGridCaptionCells).column, 1);
    EXPECT_EQ(Cell(s, kOverlayGridValueCells + 1).column, 2);
    for (int k : {kOverlayGridValueCells, kOverlayGridCaptionCells, kOverlayGridValueCells + 1})
        EXPECT_EQ(Cell(s, k).row, 0);
    EXPECT_EQ(Cell(s, kOverlayGridCaptionCells + 1).row, kOverlayCellEmpty) << "the second item has no caption";
    // Starting the class writes into the description itself: the label of the target, which has no
    // head in the row, becomes the caption.
    ASSERT_NE(desc.caption, nullptr);
    EXPECT_EQ(std::u16string(desc.caption), u"7") << "the one target's label as the caption";
}

TEST_F(OverlayPanels, TargetLabelsAreJerseyNumbersOrTeamNames)
{
    OverlayLabel label;
    const OverlayTarget seven = {OVERLAY_TARGET_PLAYER, &s_player[0]};
    const OverlayTarget hundred = {OVERLAY_TARGET_PLAYER, &s_player[1]};
    const OverlayTarget team = {OVERLAY_TARGET_TEAM, &s_team[0]};
    OverlayTarget_GetLabel(&seven, &label);
    EXPECT_EQ(std::u16string(label.text), u"7");
    OverlayTarget_GetLabel(&hundred, &label);
    // Only the last two digits of 100 are shown, with the leading zero kept.
    EXPECT_EQ(std::u16string(label.text), u"00");
    OverlayTarget_GetLabel(&team, &label);
    EXPECT_EQ(std::u16string(label.text), u"Harbor City");
    OverlayTarget_GetLabel(nullptr, &label);
    // A missing target still writes the label, as an empty text, so the team name of the call
    // before does not remain.
    EXPECT_EQ(label.text[0], 0);
}

// ---------------------------------------------------------------------------
// The builder commands

void Do(void (*cmd)(uint32_t, const DirectorCommandWord*, const DirectorCommand*), uint32_t parameter = 0)
{
    // The commands tried here work from the parameter alone, so the command word and the command
    // can be null.
    cmd(parameter, nullptr, nullptr);
}

TEST_F(OverlayPanels, ABuildOpensItsOverlayForItsLifeSpan)
{
    Do(OverlayCmd_Begin, 0);
    OverlayBuilder* b = Overlay_GetBuilder();
    EXPECT_EQ(b->current, &b->descriptions[0]);
    // 135 already contains the bit 0x80, so the role stays 135 and gives a team target; role 3
    // further down, without the bit, gives a player.
    Do(OverlayCmd_AddTarget, 135 | 0x80);   // a team role
    Do(OverlayCmd_AddItem, 92);
    Do(OverlayCmd_AddItem, 300);   // no such item: refused
    // The refused item leaves the build going: the one good item stays and End still opens the
    // overlay.
    EXPECT_EQ(b->current->targetCount, 1u);
    EXPECT_EQ(b->current->targets[0].kind, uint32_t(OVERLAY_TARGET_TEAM));
    EXPECT_EQ(b->current->itemCount, 1u);
    Do(OverlayCmd_SetPosition, 5);
    Do(OverlayCmd_SetOffsetY, 20);
    Do(OverlayCmd_End);
    ASSERT_NE(b->opened, nullptr);
    EXPECT_EQ(b->opened->owner, &b->descriptions[0]);
    // The life span when no command has set one.
    EXPECT_FLOAT_EQ(b->opened->endTime, 6.5f);
    EXPECT_EQ(b->opened->scene.anchor, 5u);
    EXPECT_FLOAT_EQ(b->opened->scene.offsetY, 20.0f);
    EXPECT_EQ(Overlay_CountOpen(), 1);
    // The director's wait goes on as long as the overlay is open.
    EXPECT_EQ(OverlayCmd_StartWait(nullptr, nullptr, nullptr), kDirectorStatusRunning);
    EXPECT_EQ(OverlayCmd_UpdateWait(nullptr, nullptr, nullptr, 0.1f), kDirectorStatusRunning);

    // A second build in slot 0 closes the first; a life span of 30 tenths.
    Do(OverlayCmd_Begin, 0);
    EXPECT_EQ(Overlay_CountOpen(), 0) << "closed in its intro: gone at once";
    Do(OverlayCmd_AddTarget, 3);   // a player role nobody fills
    // SetUp made this player the only one on the home roster. No event is given, so the role
    // itself finds nobody.
    EXPECT_EQ(b->current->targets[0].value, &s_player[0]) << "the home team's first player";
    Do(OverlayCmd_SetLifeSpan, 30);
    Do(OverlayCmd_End);
    ASSERT_NE(b->opened, nullptr);
    // The parameter counts tenths of a second: 30 / 10 = 3.0.
    EXPECT_NEAR(b->opened->endTime, 3.0f, 1e-5f);
    Do(OverlayCmd_DismissAll);
    // A step of no time at all: the wait ends because of the dismissal and not because the life
    // span ran out.
    Overlay_UpdateAll(0.0f);
    EXPECT_EQ(OverlayCmd_UpdateWait(nullptr, nullptr, nullptr, 0.1f), kDirectorStatusDone);
}

TEST_F(OverlayPanels, ACaptionBeforeAnyItemCancelsTheBuild)
{
    Do(OverlayCmd_Begin, 1);
    OverlayBuilder* b = Overlay_GetBuilder();
    EXPECT_EQ(b->current, &b->descriptions[1]);
    // A caption belongs to the item added last, and there is none yet. The commands after it, up
    // to End, then have no effect, although item 2 would be a good one.
    Do(OverlayCmd_SetCaption, 0);
    Do(OverlayCmd_AddItem, 2);
    Do(OverlayCmd_End);
    EXPECT_EQ(b->opened, nullptr);
    EXPECT_EQ(Overlay_CountOpen(), 0);
    EXPECT_EQ(OverlayCmd_UpdateWait(nullptr, nullptr, nullptr, 0.1f), kDirectorStatusDone)
        << "no overlay open: the wait ends at once";
    // A slot number past the two takes the first.
    Do(OverlayCmd_Begin, 9);
    EXPECT_EQ(b->current, &b->descriptions[0]);
}

TEST_F(OverlayPanels, APlayerOfTheGameRequestHoldsItsSlotUnseen)
{
    Players(1);
    Items(3, u"Consecutive FG Made");   // too long for the headline's row
    desc.format = u"POTG";
    OverlayInstance* s = Overlay_Open(&desc);
    EXPECT_EQ(s->panelClass, &g_OverlayPotgClass);
    // The block counts the request as visible although the panel itself shows nothing, so the
    // channel is not free for another overlay.
    EXPECT_EQ(g_OverlayBlock.visible, 1u) << "the overlay channel is held";
    Do(Overlay_ShowPlimOverlay, 141);
    // The command keeps its parameter as the show index, unchanged.
    EXPECT_EQ(g_OverlayShowIndex, 141);
}

} // namespace
