// The broadcast panels drawn on the display over the default data set's
// template, fonts and corner art: each kind as its golden picture, the
// frame's parts where the layout put them (title bar, red line, orange
// underline, white tab, the line under the contents), team-logo mode
// without the broadcaster's logo, and a table-class overlay that draws its
// own grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/presentation/OverlayPanels.h"
#include "Game/shell/ShellServices.h"
#include "gfx/golden_picture.h"
#include "shell/shell_pictures.h"

namespace {

PlayerRecord s_players[2];
TeamRecord s_teams[2];
ZkWChar s_first[2][8] = {u"Marcus", u"Devin"};
ZkWChar s_last[2][12] = {u"Okafor", u"Reyes"};
ZkWChar s_teamNames[2][16] = {u"Harbor City", u"Lakeview"};

// Each target's value: its place in the description times the item's own
// number, so that every cell differs.
int s_itemNumber = 0;
void Numbers(OverlayValue* out, const OverlayTarget* target)
{
    out->kind = OVERLAY_VALUE_NARROW;
    const int n = target && target->value == &s_players[1] ? 2 : target && target->value == &s_teams[1] ? 2 : 1;
    out->narrow[0] = char('0' + (n * 7 + s_itemNumber) % 10);
    out->narrow[1] = char('0' + n);
    out->narrow[2] = 0;
}
void Item0(OverlayValue* o, const OverlayTarget* t) { s_itemNumber = 1; Numbers(o, t); }
void Item1(OverlayValue* o, const OverlayTarget* t) { s_itemNumber = 4; Numbers(o, t); }
void Item2(OverlayValue* o, const OverlayTarget* t) { s_itemNumber = 6; Numbers(o, t); }
void Item3(OverlayValue* o, const OverlayTarget* t) { s_itemNumber = 8; Numbers(o, t); }
const StatItem kItems[4] = {{u"PTS", 1, 0, Item0}, {u"REB", 1, 0, Item1}, {u"AST", 1, 0, Item2},
                            {u"STL", 1, 0, Item3}};
const StatItem kLongItems[4] = {{u"Consecutive FG Made", 2, 0, Item0}, {u"Rebounds", 2, 0, Item1},
                                {u"Timeouts", 2, 0, Item2}, {u"Fouls", 2, 0, Item3}};

ZkTexture* NoLogo(int32_t) { return nullptr; }
// A picture of the default data set's global art stands for the portrait.
ZkTexture* Portrait(const PlayerRecord*)
{
    return static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "loadingbg"));
}
const OverlaySceneServices kServices = {NoLogo, Shell_FindAsset, Portrait};

class OverlayPictures : public shelltest::ShellPictures {
protected:
    void SetUp() override
    {
        shelltest::ShellPictures::SetUp();
        if (HasFatalFailure())
            return;
        for (int i = 0; i < 2; ++i) {
            s_players[i].firstName = s_first[i];
            s_players[i].lastName = s_last[i];
            s_players[i].jersey = uint8_t(i == 0 ? 23 : 5);
            s_teams[i].name = s_teamNames[i];
            s_teams[i].id = i;
        }
        saved = g_GameSetup;
        g_GameSetup.HomeTeam = &s_teams[0];
        g_GameSetup.AwayTeam = &s_teams[1];
        OverlayScene_SetServices(&kServices);
        Overlay_InitModule();
        Overlay_InitBroadcastKinds();
        ASSERT_NE(g_OverlayStyleDefault.node, nullptr) << "the template of the Shell's global package";
        OverlayDesc_Init(&desc);
    }
    void TearDown() override
    {
        Overlay_CloseAll();
        Overlay_UpdateAll(10.0f);
        Overlay_ShutdownBroadcastKinds();
        OverlayScene_SetServices(nullptr);
        g_GameSetup = saved;
        shelltest::ShellPictures::TearDown();
    }

    void Describe(int players, int teams, int items, const ZkWChar* format, const StatItem* list = kItems)
    {
        OverlayDesc_Init(&desc);
        for (int i = 0; i < players; ++i)
            OverlayDesc_AddPlayerTarget(&desc, &s_players[i]);
        for (int i = 0; i < teams; ++i)
            OverlayDesc_AddTeamTarget(&desc, &s_teams[i]);
        for (int i = 0; i < items; ++i) {
            const int k = OverlayDesc_AddStatItem(&desc, 2);
            desc.items[k].data = &list[i];
            desc.items[k].caption = list[i].label;
        }
        desc.format = format;
        OverlayDesc_SetTitle(&desc, u"TONIGHT");
    }
    // Opened, past its intro, drawn; the picture shown.
    OverlayInstance* Draw(GsPicture* pic)
    {
        OverlayInstance* s = Overlay_Open(&desc);
        Overlay_UpdateAll(1.5f);
        Frame(&shell->view2D, [&] { Overlay_DrawInstance(s); });
        Gs_ReadDisplay(pic);
        return s;
    }
    // The frame's colours met going down the picture's column x from y0 to
    // y1, each run once: r red line, k black, o orange, w the white tab,
    // b the broadcaster's blue logo.
    static std::vector<char> Down(const GsPicture& pic, int x, int y0, int y1)
    {
        struct Named {
            char name;
            uint32_t rgb;
        };
        const Named colours[] = {{'r', 0x000058}, {'k', 0x000000}, {'o', 0x0868A8}, {'w', 0xB8B8B8},
                                 {'b', 0x782810}};
        std::vector<char> seen;
        x = x < 0 ? 0 : x > 639 ? 639 : x;
        for (int y = y0 < 0 ? 0 : y0; y <= y1 && y < 448; ++y)
            for (const Named& n : colours)
                if (meshtest::Scenes::Near(Shown(pic, x, y), n.rgb, 14) && (seen.empty() || seen.back() != n.name))
                    seen.push_back(n.name);
        return seen;
    }
    static bool Has(const std::vector<char>& v, char c) { return std::find(v.begin(), v.end(), c) != v.end(); }

    OverlayDesc desc{};
    GameSetup saved{};
};

struct KindCase {
    const char* golden;
    int players, teams, items;
    const ZkWChar* format;
    const StatItem* list;
    OverlayPanelClass* kind;
};

TEST_F(OverlayPictures, EveryKindDrawsAsItsGoldenPicture)
{
    const KindCase cases[] = {
        {"overlay_headline.png", 1, 0, 1, nullptr, kItems, &g_OverlayHeadlineClass},
        {"overlay_vertical.png", 2, 0, 4, u"VERTICAL", kItems, &g_OverlayVerticalClass},
        {"overlay_dense3.png", 0, 2, 3, u"DENSE3", kItems, &g_OverlayDenseClass},
        {"overlay_substitution.png", 1, 0, 2, u"SUBSTITUTION", kItems, &g_OverlayDenseClass},
        {"overlay_short_vertical.png", 0, 1, 2, u"SHORT_VERTICAL", kItems, &g_OverlayShortVerticalClass},
        {"overlay_horizontal.png", 0, 2, 2, u"HORIZONTAL", kItems, &g_OverlayHorizontalClass},
        {"overlay_table.png", 0, 2, 4, nullptr, kLongItems, &g_OverlayTableClass},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.golden);
        Describe(c.players, c.teams, c.items, c.format, c.list);
        GsPicture pic;
        OverlayInstance* s = Draw(&pic);
        EXPECT_EQ(s->panelClass, c.kind);
        EXPECT_GOLDEN_PICTURE(pic, c.golden);
        Overlay_CloseAll();
        Overlay_UpdateAll(10.0f);
    }
}

TEST_F(OverlayPictures, TheFramesPartsLieWhereTheLayoutPutThem)
{
    // A table of two teams: not in team-logo mode.
    Describe(0, 2, 4, nullptr, kLongItems);
    GsPicture pic;
    OverlayInstance* s = Draw(&pic);
    ASSERT_EQ(s->panelClass, &g_OverlayTableClass);
    ASSERT_FALSE(s->scene.flags & kOverlayTeamLogoMode);
    const OverlaySection& t = s->scene.sections[OVERLAY_SECTION_TITLE];
    const OverlaySection& c = s->scene.sections[OVERLAY_SECTION_CONTENTS];
    // Going down a column of the picture from the title's top: the red line,
    // the title bar, the orange underline at its foot; past the title's
    // right only the bar's 15 of widening and no underline.
    const int x = int(t.left + (t.right - t.left) * 0.45f);   // right of the title's text
    const int top = int(t.top);
    EXPECT_EQ(Down(pic, x, top - 20, int(t.bottom) + 8),
              (std::vector<char>{'r', 'k', 'o', 'k'}))
        << "red line, black bar, orange underline, the shadow under the bar";
    EXPECT_EQ(Down(pic, int(c.left + c.right) / 2, int(c.bottom) - 24, int(c.bottom) + 8).back(), 'k')
        << "the line under the contents";
    // Left of the title the white tab, over it the broadcaster's logo.
    EXPECT_EQ(Down(pic, int(t.left) - 35, top - 20, int(t.bottom) + 20).front(), 'w');
    EXPECT_TRUE(Has(Down(pic, int(t.left) - 80, top - 20, int(t.bottom) + 40), 'b')) << "the broadcaster's logo";
    // The table's own grid: the contents hold text.
    int lit = 0;
    for (int y = int(c.top) - 20; y < int(c.bottom); ++y)
        for (int px = int(c.left); px < int(c.right) && px < 640; ++px) {
            const auto v = Shown(pic, px, y);
            lit += v[0] > 150 && v[1] > 150 && v[2] > 150;
        }
    EXPECT_GT(lit, 300) << "text in the contents";
}

TEST_F(OverlayPictures, AHeadlineInTeamLogoModeHasTheLogoBoxAndNoBroadcasterLogo)
{
    Describe(1, 0, 1, nullptr);
    GsPicture pic;
    OverlayInstance* s = Draw(&pic);
    ASSERT_EQ(s->panelClass, &g_OverlayHeadlineClass);
    EXPECT_TRUE(s->scene.flags & kOverlayTeamLogoMode);
    ASSERT_NE(desc.subtitle, nullptr);
    EXPECT_EQ(std::u16string(desc.subtitle), u"23") << "the jersey number in the white tab";
    const OverlaySection& t = s->scene.sections[OVERLAY_SECTION_TITLE];
    // The broadcaster's logo would lie left of the tab, from x T.left - 90.
    EXPECT_FALSE(Has(Down(pic, int(t.left) - 80, int(t.top) - 20, int(t.bottom) + 40), 'b'));
}

} // namespace
