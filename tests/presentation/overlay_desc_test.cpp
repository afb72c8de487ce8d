// Overlay descriptions: the values their items take (one per target, the
// first for target 0), the evaluation that runs the formatters once and the
// live ones again on every refresh, the limits of 8 targets, 16 items and
// 64 values refused rather than overrun, and the roles the director names
// targets by.
#include <gtest/gtest.h>

#include <vector>

#include "Game/presentation/OverlayDesc.h"
#include "Game/presentation/StatItems.h"
#include "sitvar_fixture.h"

namespace {

// Checks how an overlay description turns its targets and items into values, and how the
// director's role numbers turn into players and teams. The description tests add targets and items
// to desc, call OverlayDesc_Evaluate and then look at the flags, the value indexes and the calls
// that Record noted. Their own stat items share that one formatter, so each entry in s_calls is
// one value written by an item of a target or of none. The role tests log a real foul and ask for
// roles against it, first with the logged event and then through a director cue.
struct Call {
    const OverlayValue* out;
    const OverlayTarget* target;
};
// Record is a plain function with no fixture to write to, so its calls gather here and SetUp
// empties the list before each test. The pointers aim into the running test's description and mean
// nothing after it.
std::vector<Call> s_calls;

void Record(OverlayValue* out, const OverlayTarget* target)
{
    s_calls.push_back({out, target});
    out->kind = OVERLAY_VALUE_NARROW;
    out->narrow[0] = 'v';
    out->narrow[1] = 0;
}

const ZkWChar kLabel[] = u"PTS";
const StatItem kPerTarget = {kLabel, 1, 0, Record};
const StatItem kLive = {kLabel, 0, 1, Record};
const StatItem kOnce = {kLabel, 0, 0, Record};

// One more than the eight targets a description holds, so that s_players[8] can be the refused
// ninth.
PlayerRecord s_players[9];
TeamRecord s_team;

class OverlayDescs : public testing::Test {
protected:
    void SetUp() override
    {
        s_calls.clear();
        OverlayDesc_Init(&desc);
    }
    // An item of the test's own record in place of the table's.
    int AddOwn(const StatItem& item)
    {
        // OverlayDesc_AddStatItem takes a number in the game's table, so a table item is added
        // first and its data swapped. The add also sets targetIndex, which the swap leaves alone,
        // so the table item must have the same shape: 2 is per target, 0 has no target.
        const int i = OverlayDesc_AddStatItem(&desc, item.kind != 0 ? 2 : 0);
        // A refused add gives -1, which would index in front of the items, so it goes back to the
        // caller untouched.
        if (i >= 0)
            desc.items[i].data = &item;
        return i;
    }
    OverlayDesc desc{};
};

TEST_F(OverlayDescs, AnItemOfTwoPlayersTakesTwoValuesTheFirstForTargetZero)
{
    EXPECT_EQ(OverlayDesc_AddPlayerTarget(&desc, &s_players[0]), 0);
    EXPECT_EQ(OverlayDesc_AddPlayerTarget(&desc, &s_players[1]), 1);
    const int fixed = OverlayDesc_AddTextItem(&desc, u"Tonight");
    const int per = AddOwn(kPerTarget);
    ASSERT_EQ(desc.items[per].targetIndex, kOverlayItemPerTarget);
    ASSERT_EQ(desc.items[fixed].targetIndex, kOverlayItemNoTarget);
    OverlayDesc_Evaluate(&desc, 0);
    // Values are laid out in the order the items were added: the text takes value 0, the
    // two-player item takes 1 and 2.
    EXPECT_EQ(desc.valueCount, 3u);
    EXPECT_EQ(OverlayDesc_GetItemValueIndex(&desc, fixed), 0);
    EXPECT_EQ(OverlayDesc_GetItemValueIndex(&desc, per), 1);
    // The text needs no formatter, so two calls account for the three values.
    ASSERT_EQ(s_calls.size(), 2u);
    EXPECT_EQ(s_calls[0].out, &desc.values[1]);
    EXPECT_EQ(s_calls[0].target, &desc.targets[0]);
    EXPECT_EQ(s_calls[1].out, &desc.values[2]);
    EXPECT_EQ(s_calls[1].target, &desc.targets[1]);
    EXPECT_EQ(desc.values[0].kind, uint32_t(OVERLAY_VALUE_POINTER));
    EXPECT_EQ(std::u16string(desc.values[0].pointer), u"Tonight");
    EXPECT_TRUE(desc.flags & kOverlayDescEvaluated);
}

TEST_F(OverlayDescs, OnlyLiveItemsRunAgainOnARefresh)
{
    OverlayDesc_AddTeamTarget(&desc, &s_team);
    AddOwn(kOnce);
    AddOwn(kLive);
    OverlayDesc_AddTextItem(&desc, u"Fixed");
    OverlayDesc_Evaluate(&desc, 1);   // never evaluated: a full evaluation
    ASSERT_EQ(s_calls.size(), 2u);
    EXPECT_TRUE(desc.flags & kOverlayDescLive);
    desc.values[2].pointer = nullptr;   // a fixed text is not written again
    s_calls.clear();
    OverlayDesc_Evaluate(&desc, 1);
    // kOnce owns value 0 and kLive value 1; only the second is formatted again.
    ASSERT_EQ(s_calls.size(), 1u);
    EXPECT_EQ(s_calls[0].out, &desc.values[1]);
    EXPECT_EQ(s_calls[0].target, nullptr) << "an item of no target";
    EXPECT_EQ(desc.values[2].pointer, nullptr);

    // Without live items a refresh returns at once.
    OverlayDesc quiet{};
    OverlayDesc_AddTextItem(&quiet, u"x");
    OverlayDesc_Evaluate(&quiet, 0);
    // A kind that formatting a text does not produce: had the refresh run, it would be
    // OVERLAY_VALUE_POINTER again.
    quiet.values[0].kind = 77;
    OverlayDesc_Evaluate(&quiet, 1);
    EXPECT_EQ(quiet.values[0].kind, 77u);
}

TEST_F(OverlayDescs, AnAddAfterTheEvaluationMakesTheNextOneFullAndGivesTheNewItemItsValues)
{
    OverlayDesc_AddPlayerTarget(&desc, &s_players[0]);
    AddOwn(kOnce);
    OverlayDesc_Evaluate(&desc, 0);
    const int late = AddOwn(kPerTarget);
    EXPECT_FALSE(desc.flags & kOverlayDescEvaluated);
    s_calls.clear();
    // The argument asks for a mere refresh, which without live items would return at once and
    // leave the late item with no value. The cleared flag is what turns it into a full evaluation.
    OverlayDesc_Evaluate(&desc, 1);
    EXPECT_EQ(s_calls.size(), 2u) << "both items formatted: a full evaluation";
    EXPECT_EQ(OverlayDesc_GetItemValueIndex(&desc, late), 1);
    EXPECT_EQ(desc.valueCount, 2u);
}

TEST_F(OverlayDescs, TheLimitsAreRefusedNotOverrun)
{
    for (int t = 0; t < kOverlayMaxTargets; ++t)
        EXPECT_EQ(OverlayDesc_AddPlayerTarget(&desc, &s_players[t]), t);
    EXPECT_EQ(OverlayDesc_AddPlayerTarget(&desc, &s_players[8]), -1) << "a ninth target";
    EXPECT_EQ(OverlayDesc_AddTeamTarget(&desc, &s_team), -1);
    EXPECT_EQ(desc.targetCount, 8u);
    for (int i = 0; i < kOverlayMaxItems; ++i)
        EXPECT_EQ(AddOwn(kPerTarget), i);
    // Text items count against the same sixteen as the statistics items.
    EXPECT_EQ(OverlayDesc_AddTextItem(&desc, u"x"), -1) << "a seventeenth item";
    EXPECT_EQ(desc.itemCount, 16u);
    // Sixteen items of eight values would need 128: the first eight fill the
    // 64 and the others show nothing.
    OverlayDesc_Evaluate(&desc, 0);
    EXPECT_EQ(desc.valueCount, 64u);
    EXPECT_EQ(s_calls.size(), 64u);
    // The number of calls alone would not show a write outside the array, so each output pointer
    // is held against its bounds.
    for (const Call& c : s_calls) {
        EXPECT_GE(c.out, &desc.values[0]);
        EXPECT_LT(c.out, &desc.values[kOverlayMaxValues]);
    }
    // Item 7 starts at 7 * 8 = 56 and fills the values up to 63. Item 8 would start at 64, past
    // the end, so it and the later ones have no index.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(OverlayDesc_GetItemValueIndex(&desc, i), i < 8 ? i * 8 : -1) << "item " << i;
}

TEST_F(OverlayDescs, StatisticsItemsAreAddedByTheirNumbersOnly)
{
    OverlayDesc_AddPlayerTarget(&desc, &s_players[0]);
    const int clock = OverlayDesc_AddStatItem(&desc, 1);
    const int points = OverlayDesc_AddStatItem(&desc, 2);
    ASSERT_GE(clock, 0);
    ASSERT_GE(points, 0);
    EXPECT_EQ(desc.items[clock].data, &g_StatItems[1]);
    EXPECT_EQ(desc.items[clock].targetIndex, kOverlayItemNoTarget) << "item 1 has no target";
    EXPECT_EQ(desc.items[points].targetIndex, kOverlayItemPerTarget);
    // Until a caption is set, the item points at the table's own label.
    EXPECT_EQ(desc.items[points].caption, g_StatItems[2].label);
    for (int bad : {-1, 245, 1000})
        EXPECT_EQ(OverlayDesc_AddStatItem(&desc, bad), -1) << bad;
    // The refused numbers have used up no item.
    EXPECT_EQ(desc.itemCount, 2u);
    OverlayDesc_SetItemCaption(&desc, 5, u"none");   // past the items: nothing
    OverlayDesc_SetItemCaption(&desc, points, u"Pts");
    EXPECT_EQ(std::u16string(desc.items[points].caption), u"Pts");
}

// ---------------------------------------------------------------------------
// Roles against a game's own event log

class OverlayRoles : public SitVarGame {};

TEST_F(OverlayRoles, RolesResolveAgainstTheCueEvent)
{
    Open(&g_HomeTeam, 1.0f);
    const GameEvent* foul = Log(kEvtFoul, 2.0f, a[1], h[2]);
    EXPECT_EQ(Overlay_ResolvePlayerRole(1, foul), a[1]) << "the fouler";
    EXPECT_EQ(Overlay_ResolvePlayerRole(27, foul), a[1]) << "the event's own actor";
    // Role 27 reads the actor from the event itself, so without an event there is nobody to name.
    EXPECT_EQ(Overlay_ResolvePlayerRole(27, nullptr), nullptr);
    EXPECT_EQ(Overlay_ResolvePlayerRole(28, foul), nullptr);
    EXPECT_EQ(Overlay_ResolvePlayerRole(-1, foul), nullptr);
    EXPECT_EQ(Overlay_ResolveTeamRole(135, foul), SitVar_GetHomeTeamSlot());
    EXPECT_EQ(Overlay_ResolveTeamRole(136, foul), SitVar_GetAwayTeamSlot());
    EXPECT_EQ(Overlay_ResolveTeamRole(130, foul), SitVar_GetFoulingTeamSlot(foul));
    EXPECT_EQ(Overlay_ResolveTeamRole(127, foul), nullptr);
    EXPECT_EQ(Overlay_ResolveTeamRole(138, foul), nullptr);
    // No made shot in the possession: the side that scored last is the away team's.
    EXPECT_EQ(Overlay_ResolvePlayerRole(25, foul), SitVar_GetTopScorer(foul, SitVar_GetAwayTeamSlot(), 0));
    // The director's own record wraps the logged event; asked through it, the roles give the same
    // answers as above.
    const DirectorEvent cue = {uint32_t(kEvtFoul), 2.0f, EvtLog_GetPossessionOfEvent(foul), foul};
    EXPECT_EQ(Overlay_GetRolePlayer(1, &cue, 0), a[1]);
    EXPECT_EQ(Overlay_GetRolePlayer(1, nullptr, 0), nullptr);
    EXPECT_EQ(Overlay_GetRoleTeam(135, &cue), SitVar_GetHomeTeamSlot());
}

} // namespace
