// The starters' scripted actions of the pre-game sequences.
#include <array>

#include "Game/behaviours/SpotBehaviours.h"
#include "Game/behaviours/StarterActions.h"
#include "Game/sim/SimSequences.h"
#include "behaviours/court_fixture.h"

namespace {

// Seats all ten players in the bench table and empties their stacks, so that a starter action,
// addressed by team, seat and mode, can be checked by the behaviour it leaves on top and by what
// it writes to the move state.
class StarterActions : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        // The animation lists are filled at run time, and the tests compare against them, so this
        // has to come before any action.
        Bhv_InitStarterAnimLists();
        for (int i = 0; i < 5; ++i) {
            // The table holds five seats for each team, home first: team 1, seat 2 is entry 7,
            // which is away[2].
            g_BenchSeats.entries[i] = &home[i]->ent;
            g_BenchSeats.entries[5 + i] = &away[i]->ent;
        }
        for (SimPlayer* p : Players())
            Bhv_Clear(&p->ent);
    }
    static AnimRef AnimOf(const SimPlayer* p) { return AnimRef(p->ent.anim->chanA.anim.Get()); }
    static MoveState* M(SimPlayer* p) { return p->ent.move; }
    // The mode indexes the table directly, so it must lie between 0 and kStarterModes.
    static bool InList(int32_t mode, AnimRef a)
    {
        const BhvStarterAnimList& l = g_StarterAnimLists[mode];
        for (int32_t k = 0; k < l.count; ++k)
            if (Anim_Ref(l.ids[k]) == a)
                return true;
        return false;
    }
};

TEST_F(StarterActions, AnEmptySeatOrAModeOutsideTheListsChangesNothing)
{
    g_BenchSeats.entries[3] = nullptr;
    // In order: the emptied seat, mode 0, a mode past the last list, a negative mode, a third team
    // and a sixth seat. Seat 5 of team 0 would land on entry 5, an away player, if only the
    // combined index were checked.
    for (const auto& c : {std::array<int32_t, 3>{0, 3, 1}, {0, 0, 0}, {0, 0, 9}, {1, 0, -1}, {2, 0, 1}, {0, 5, 1}}) {
        SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2]);
        Bhv_StartStarterAction(c[0], c[1], c[2]);
        for (SimPlayer* p : Players())
            EXPECT_EQ(Depth(p), 0);
    }
}

TEST_F(StarterActions, TheCountsAreWrittenAtStartUp)
{
    // Indexed by mode, with the last mode included. Modes 0 and 4 have no list, so their count is
    // 0.
    const int32_t counts[] = {0, 11, 5, 4, 0, 15, 15, 3, 5};
    for (int32_t mode = 0; mode <= kStarterModes; ++mode)
        EXPECT_EQ(g_StarterAnimLists[mode].count, counts[mode]) << mode;
    EXPECT_EQ(g_StarterAnimLists[5].ids[0], 1644);
    EXPECT_EQ(g_StarterAnimLists[6].ids[14], 1103);
}

TEST_F(StarterActions, IdleAndOneAnimationPlayAnAnimationOfTheirList)
{
    SimPlayer* p = away[2];
    // Something to be thrown away: a depth of 1 afterwards shows that the idle cleared the stack
    // first. The same push below shows the opposite for the single animation.
    Bhv_Push(&p->ent, &g_BhvStandDesc);
    Bhv_StartStarterAction(1, 2, kStarterModeIdle);
    EXPECT_EQ(Depth(p), 1);   // the stack was reset
    EXPECT_EQ(Top(p), &g_BhvAnimationLoopDesc);
    EXPECT_EQ(M(p)->playlistMode, kStarterModeIdle);
    // The entry is picked at random, so the test reads the index that was recorded and checks that
    // the animation playing is the one it names.
    EXPECT_EQ(AnimOf(p), Anim_Ref(g_StarterAnimLists[1].ids[M(p)->playlistIndex]));
    // Without poses the loop idles through the idle list.
    EXPECT_EQ(M(p)->playlistCount, 11);

    SimPlayer* q = home[4];
    Bhv_Push(&q->ent, &g_BhvStandDesc);
    Bhv_StartStarterAction(0, 4, kStarterModeOneAnimation);
    EXPECT_EQ(Depth(q), 2);   // the stack stays
    EXPECT_EQ(Top(q), &g_BhvPlayAnimationDesc);
    EXPECT_EQ(M(q)->playlistMode, kStarterModeOneAnimation);
    EXPECT_TRUE(InList(kStarterModeOneAnimation, AnimOf(q)));
}

TEST_F(StarterActions, PosesStrikeTheFirstOfTheirListAndLeaveTheListForTheIdle)
{
    const struct {
        int32_t mode;
        int32_t first;
        int32_t mood;
    } cases[] = {{kStarterModePose, 1644, 0}, {kStarterModeUnhappyPose, 43, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SimPlayer* p = home[1];
        Bhv_Clear(&p->ent);
        Bhv_StartStarterAction(0, 1, c.mode);
        EXPECT_EQ(Top(p), &g_BhvStandDesc);
        EXPECT_EQ(AnimOf(p), Anim_Ref(c.first));
        EXPECT_EQ(M(p)->playlistIndex, 0);
        EXPECT_EQ(M(p)->playlistMode, c.mode);
        EXPECT_EQ(M(p)->playlistCount, 15);
        ASSERT_NE(M(p)->playlist, nullptr);
        EXPECT_EQ(M(p)->playlist[0], Anim_Ref(c.first));
        // The list ends with a null after its 15 entries, so it takes 16 places.
        EXPECT_EQ(M(p)->playlist[15], nullptr);
        // The idle that follows loops through the poses.
        Bhv_StartStarterAction(0, 1, kStarterModeIdle);
        EXPECT_EQ(M(p)->playlist[0], Anim_Ref(c.first));
        // Still the 15 poses and not the 11 entries of the idle list, which the idle uses only
        // when no poses were left behind.
        EXPECT_EQ(M(p)->playlistCount, 15);
    }
}

TEST_F(StarterActions, TheWalkAndTheTurnUseTheTargetsTheSequenceWrote)
{
    SimPlayer* p = home[0];
    M(p)->target.point[0] = 400.0f;
    M(p)->target.point[2] = -200.0f;
    // Set to a different state beforehand, so that the change to walking can be seen.
    M(p)->target.progress = kTargetProgressArrived;
    Bhv_StartStarterAction(0, 0, kStarterModeWalk);
    EXPECT_EQ(Top(p), &g_BhvGotoSpotDesc);
    EXPECT_EQ(M(p)->target.progress, kTargetProgressWalking);
    EXPECT_EQ(M(p)->playlistMode, kStarterModeWalk);
    const int32_t k = M(p)->playlistIndex;
    ASSERT_NE(M(p)->target.anim, nullptr);
    // The walk carries a set of just one animation, the entry of list 3 that the recorded index
    // names.
    EXPECT_EQ(M(p)->target.anim->count, 1);
    EXPECT_EQ(M(p)->target.anim->animations[0], g_StarterAnimLists[3].ids[k]);
    EXPECT_FLOAT_EQ(M(p)->target.point[0], 400.0f);

    M(p)->target.heading = 0x2000;
    M(p)->target.progress = kTargetProgressFacing;
    Bhv_StartStarterAction(0, 0, kStarterModeTurn);
    // The turn replaces the walk and is not stacked on it, and it leaves the heading from the
    // sequence as it was.
    EXPECT_EQ(Depth(p), 1);
    EXPECT_EQ(Top(p), &g_BhvFaceHeadingDesc);
    EXPECT_EQ(M(p)->target.progress, kTargetProgressTurning);
    EXPECT_EQ(M(p)->target.heading, 0x2000);
}

TEST_F(StarterActions, TheTunnelWalkFollowsTheTeamsTunnelAndRecordsTheHappyMode)
{
    SimPlayer* p = away[3];
    Bhv_StartStarterAction(1, 3, kStarterModeTunnel);
    EXPECT_EQ(Top(p), &g_BhvFollowPathDesc);
    // The plain tunnel walk records the happy mode, yet its animation comes from list 7, as
    // checked below; the happy walk takes its own from list 8.
    EXPECT_EQ(M(p)->playlistMode, kStarterModeHappyTunnel);
    EXPECT_EQ(M(p)->target.pathIndex, 0);
    EXPECT_EQ(M(p)->target.pathCount, 4);
    for (int i = 0; i < 4; ++i) {
        float t[3];
        Anim_GetTunnelPoint(t, 1, i);
        EXPECT_FLOAT_EQ(M(p)->target.path[i][0], t[0]) << i;
        EXPECT_FLOAT_EQ(M(p)->target.path[i][2], t[2]) << i;
    }
    // Fixed numbers, because the loop above compares the path only with the function that supplies
    // it.
    EXPECT_FLOAT_EQ(M(p)->target.path[0][0], 841.0f);
    EXPECT_FLOAT_EQ(M(p)->target.path[3][2], 3790.0f);
    EXPECT_EQ(M(p)->target.anim->animations[0], g_StarterAnimLists[7].ids[M(p)->playlistIndex]);

    // The happy walk keeps the path points already there.
    SimPlayer* q = home[3];
    // A value no tunnel lookup would give, at index 2, and a path index of 3: the start must
    // rewind the index but leave the point alone.
    M(q)->target.path[2][0] = 11.0f;
    M(q)->target.pathIndex = 3;
    Bhv_StartStarterAction(0, 3, kStarterModeHappyTunnel);
    EXPECT_EQ(Top(q), &g_BhvFollowPathDesc);
    EXPECT_EQ(M(q)->target.pathIndex, 0);
    EXPECT_FLOAT_EQ(M(q)->target.path[2][0], 11.0f);
    EXPECT_EQ(M(q)->target.anim->animations[0], g_StarterAnimLists[8].ids[M(q)->playlistIndex]);
}

TEST_F(StarterActions, TunnelPointsOutsideThePathsAreTheOrigin)
{
    float t[3] = {1.0f, 1.0f, 1.0f};
    Anim_GetTunnelPoint(t, 0, 0);
    EXPECT_FLOAT_EQ(t[0], 850.0f);
    EXPECT_FLOAT_EQ(t[2], -1678.0f);
    for (const auto& c : {std::array<int, 2>{2, 0}, {-1, 0}, {0, 4}, {1, -1}}) {
        // Filled with 5 before each call, so the zeros must have been written by it. The cases are
        // a team too high, a team below 0, a point past the fourth and a point below 0.
        t[0] = t[1] = t[2] = 5.0f;
        Anim_GetTunnelPoint(t, c[0], c[1]);
        EXPECT_EQ(t[0], 0.0f);
        EXPECT_EQ(t[2], 0.0f);
    }
    EXPECT_EQ(Anim_GetTunnelPointCount(), 4);
}

} // namespace
