// Sideline figures: the group balancing that follows the crowd, the pose
// graph's steps (backwards transitions, weighted choice, a state with no
// weights), and the load's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/arena/Figures.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"

namespace {

// Two states and three transitions make up the graph the pose tests walk. State 0 offers
// transitions 0 and 1 with weights 1 and 0, so chance can only give transition 0; a -1 fills an
// unused slot. State 1 has no weights and starts at time 2.0, which tells it apart from state 0's
// 0.0.
constexpr FigurePoseState kStates[] = {
    {0.0f, 1.0f, 1.0f, {0, 1, -1, -1}, {1, 0, 0, 0}, 2, -1, {0, 0}},
    {2.0f, 1.0f, 1.0f, {-1, -1, -1, -1}, {0, 0, 0, 0}, 2, 0, {0, 0}},
};
// Each row is a start time, an end time and the state it leads to. A start above the end makes
// time run down, as in 3.0 to 2.0.
constexpr FigureTransition kTransitions[] = {
    {0.0f, 0.5f, 1},
    {3.0f, 2.0f, 0},   // backwards
    {5.0f, 4.0f, 1},   // backwards change
};

// The arrays are shared by pointer and the two counts must match their lengths, so a row added
// above needs its count raised here.
FigureType MakeType(int kind)
{
    FigureType t{};
    t.name = "test";
    t.groupKind = kind;
    t.states = kStates;
    t.stateCount = 2;
    t.transitions = kTransitions;
    t.transitionCount = 3;
    return t;
}

// Zero initialisation puts the figure in state 0, at time 0, outside any transition. The type is
// held by pointer and has to outlive the instance.
FigureInstance MakeInstance(FigureType* t, int32_t groupState)
{
    FigureInstance fi{};
    fi.type = t;
    fi.groupState = groupState;
    // NaN compares unequal to every number, so no pose time can pass for one already evaluated.
    fi.evaluatedTime = std::nanf("");
    fi.hold = 1.0f;
    return fi;
}

int CountState(const std::vector<FigureInstance>& v, int32_t s)
{
    int n = 0;
    for (const FigureInstance& fi : v)
        n += fi.groupState == s ? 1 : 0;
    return n;
}

TEST(FiguresBalance, RaisesLoweringFirstThenPicksDownOnesUntilTheTarget)
{
    static FigureType people = MakeType(kFigureGroupPeople);
    static FigureType cheer = MakeType(kFigureGroupCheerleaders);
    ZkRandom_Seed(&g_GameRandom, 7);
    // 10 people: 2 lowering, 2 up (active 4), 6 down; and cheerleaders that
    // must be left alone.
    std::vector<FigureInstance> v;
    for (int i = 0; i < 2; ++i)
        v.push_back(MakeInstance(&people, kFigureLowering));
    for (int i = 0; i < 2; ++i)
        v.push_back(MakeInstance(&people, kFigureUp));
    for (int i = 0; i < 6; ++i)
        v.push_back(MakeInstance(&people, kFigureDown));
    for (int i = 0; i < 3; ++i)
        v.push_back(MakeInstance(&cheer, kFigureDown));
    // The target is 10 x 0.75 = 7.5, rounded to 8, which is 4 above the active count. The two
    // lowering figures go back to up, and two of the six down ones start rising.
    FigureGroup g{kFigureGroupPeople, 10, 4};
    Figures_BalanceGroup(v.data(), int(v.size()), &g, 0.75f);
    EXPECT_EQ(g.active, 8);
    EXPECT_EQ(CountState(v, kFigureLowering), 0);
    EXPECT_EQ(CountState(v, kFigureUp), 4);
    EXPECT_EQ(CountState(v, kFigureRising), 2);
    EXPECT_EQ(CountState(v, kFigureDown), 4 + 3);
    // The totals above would be the same if a cheerleader rose in place of a person, so the last
    // three entries are checked one by one.
    for (size_t i = 10; i < v.size(); ++i)
        EXPECT_EQ(v[i].groupState, kFigureDown);
}

TEST(FiguresBalance, TargetRoundsHalvesUpAndLowersRisingFirst)
{
    static FigureType people = MakeType(kFigureGroupPeople);
    struct Case {
        float fraction;
        int active, rising, up;
        int expectActive, expectRising, expectLowering;
    };
    const Case cases[] = {
        {0.25f, 0, 0, 0, 3, 3, 0},   // 2.5 rounds to 3
        {0.0f, 4, 2, 2, 0, 0, 2},    // rising back down first, then the up ones lower
        {0.5f, 5, 0, 5, 5, 0, 0},    // on target: nothing
    };
    for (const Case& c : cases) {
        ZkRandom_Seed(&g_GameRandom, 3);
        std::vector<FigureInstance> v;
        for (int i = 0; i < c.rising; ++i)
            v.push_back(MakeInstance(&people, kFigureRising));
        for (int i = 0; i < c.up; ++i)
            v.push_back(MakeInstance(&people, kFigureUp));
        while (v.size() < 10)
            v.push_back(MakeInstance(&people, kFigureDown));
        FigureGroup g{kFigureGroupPeople, 10, c.active};
        Figures_BalanceGroup(v.data(), 10, &g, c.fraction);
        EXPECT_EQ(g.active, c.expectActive) << c.fraction;
        EXPECT_EQ(CountState(v, kFigureRising), c.expectRising) << c.fraction;
        EXPECT_EQ(CountState(v, kFigureLowering), c.expectLowering) << c.fraction;
    }
}

TEST(FiguresPose, FirstWeightAlwaysWinsAndTheTransitionEndsInItsState)
{
    static FigureType t = MakeType(kFigureGroupPeople);
    for (uint32_t seed = 1; seed < 20; ++seed) {
        ZkRandom_Seed(&g_GameRandom, seed);
        FigureInstance fi = MakeInstance(&t, kFigureDown);
        Figures_StepPose(&fi, 1.25f);   // the hold ends, 0.25 s into transition 0
        // The index is a transition number while inTransition is 1 and a state number otherwise,
        // so the flag is checked first.
        ASSERT_EQ(fi.inTransition, 1);
        EXPECT_EQ(fi.index, 0);
        EXPECT_FLOAT_EQ(fi.time, 0.25f);
        Figures_StepPose(&fi, 0.5f);    // passes its end: state 1 at its start
        EXPECT_EQ(fi.inTransition, 0);
        EXPECT_EQ(fi.index, 1);
        EXPECT_FLOAT_EQ(fi.time, 2.0f);
    }
}

TEST(FiguresPose, BackwardsTransitionPlaysTowardsItsEnd)
{
    static FigureType t = MakeType(kFigureGroupPeople);
    FigureInstance fi = MakeInstance(&t, kFigureDown);
    fi.inTransition = 1;
    fi.index = 1;
    fi.time = 3.0f;
    // The end test has to turn round with the direction: time >= 2.0 would finish this transition
    // at once, as 2.75 is above 2.0. The second step would reach 1.75, past the end, so it lands
    // in state 0.
    Figures_StepPose(&fi, 0.25f);
    EXPECT_EQ(fi.inTransition, 1);
    EXPECT_FLOAT_EQ(fi.time, 2.75f);
    Figures_StepPose(&fi, 1.0f);
    EXPECT_EQ(fi.inTransition, 0);
    EXPECT_EQ(fi.index, 0);
    EXPECT_FLOAT_EQ(fi.time, 0.0f);
}

TEST(FiguresPose, WeightsSummingToZeroKeepTheState)
{
    static FigureType t = MakeType(kFigureGroupPeople);
    FigureInstance fi = MakeInstance(&t, kFigureUp);
    fi.index = 1;
    fi.time = 2.0f;
    Figures_StepPose(&fi, 1.5f);
    EXPECT_EQ(fi.inTransition, 0);
    EXPECT_EQ(fi.index, 1);
    EXPECT_FLOAT_EQ(fi.time, 2.0f);
    // The hold has to be renewed even though the state stays, or it would be over again at the
    // next step.
    EXPECT_GT(fi.hold, 0.0f);
}

TEST(FiguresPose, RequestedChangeTakesTheTransitionOrTheDirectStateOnce)
{
    static FigureType t = MakeType(kFigureGroupPeople);
    // The hold of 1.0 outlasts the 0.25 step, so only the rising request can start this change.
    // The whole step is spent in it: 5.0 - 0.25 = 4.75.
    FigureInstance rising = MakeInstance(&t, kFigureRising);
    Figures_StepPose(&rising, 0.25f);   // state 0: by transition 2, backwards
    // The request is replaced as the change starts, not when it ends, so a later step does not
    // start it again.
    EXPECT_EQ(rising.groupState, kFigureUp);
    EXPECT_EQ(rising.inTransition, 1);
    EXPECT_EQ(rising.index, 2);
    EXPECT_FLOAT_EQ(rising.time, 4.75f);

    FigureInstance lowering = MakeInstance(&t, kFigureLowering);
    lowering.index = 1;
    Figures_StepPose(&lowering, 0.25f);  // state 1: straight to state 0
    EXPECT_EQ(lowering.groupState, kFigureDown);
    EXPECT_EQ(lowering.inTransition, 0);
    EXPECT_EQ(lowering.index, 0);
}

TEST(FiguresTable, ThirtySixTypesEndedByNullAndTheVariantsNameKnownTypes)
{
    const FigureType* types = Figures_GetTypeTable();
    int n = 0;
    // The null name ends the table, so n counts the rows before it and bounds the loops below.
    while (types[n].name)
        ++n;
    EXPECT_EQ(n, kFigureTypeCount);
    for (int i = 0; i < n; ++i) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        const bool cheer = std::string(types[i].name).rfind("cheerleader", 0) == 0;
        EXPECT_EQ(types[i].groupKind, cheer ? kFigureGroupCheerleaders : kFigureGroupPeople) << types[i].name;
        if (std::string(types[i].name).rfind("media02", 0) == 0) {
            EXPECT_STREQ(types[i].nodeName, "statistician02");
        }
    }
    EXPECT_EQ(types[0].copyFlags, 0u);
    EXPECT_EQ(types[1].copyFlags, 1u);
    int count = 0;
    const FigureVariant* rows = Figures_GetVariants(&count);
    ASSERT_GT(count, 0);
    for (int r = 0; r < count; ++r) {
        bool known = false;
        for (int i = 0; i < n; ++i)
            known = known || std::string(types[i].name) == rows[r].typeName;
        EXPECT_TRUE(known) << rows[r].typeName;
        if (rows[r].low >= 0) {
            EXPECT_LE(rows[r].low, rows[r].high);
        }
    }
}

TEST(FiguresLoad, StreetTypesAndAMissingMarkersSceneLoadNothing)
{
    // The setting is global and is put back at the end. The checks in the loop are EXPECT, which
    // carry on after a failure, so the restore is still reached.
    const int saved = g_GameSettings.GameType;
    for (int type : {int(kGameTypePractice), int(kGameTypeRidOva), int(kGameTypeExhibition)}) {
        g_GameSettings.GameType = type;
        EXPECT_EQ(Figures_Load(), 0) << type;
        EXPECT_EQ(Figures_GetState()->count, 0);
        EXPECT_EQ(Figures_GetState()->loaded, 0);
        Figures_Update(0.1f);   // harmless when nothing is loaded
    }
    Figures_Free();
    g_GameSettings.GameType = saved;
}

} // namespace
