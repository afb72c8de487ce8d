// Play passing and defensive picks: readiness for a pass, the play's pass
// targets, the ball handler's next act in a play, and the defender chosen to
// double-team or switch.
#include <gtest/gtest.h>

#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/PassAndCut.h"
#include "Game/core/zkmath.h"
#include "Game/data/PlayData.h"
#include "Game/moves/Moves.h"
#include "Game/teamai/PlayPassing.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/ZoneDefence.h"
#include "teamai/court_fixture.h"

namespace {

constexpr uint32_t kAnimRoleBusy = 1u << 8;

// The home team runs a play (no script: the roles' states are set by hand);
// the away team defends man-to-man.
class PlayPassing : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        ps = g_HomeTeam.playState;
        ps->play = &play;
        ps->keyRoleA = ps->keyRoleB = 0;
        for (PlaySlot& s : ps->slots)
            s.state = kRoleRunning;
        Zone_InitDefenseState(&g_AwayTeam.tactics->defense, &g_AwayTeam, -1, nullptr);
        for (SimPlayer* d : away)
            Bhv_StartDefender(&d->ent);
        for (size_t i = 0; i < home.size(); ++i)
            Out(home[i], 500.0f, -300.0f + 150.0f * float(i));
        GiveBall(home[0]);
        for (int k = 0; k < 3; ++k)
            g_SimBall->physics->position[k] = PosOf(home[0]->ent)[k];
    }

    void TearDown() override
    {
        ps->play = nullptr;
        TenPlayerCourt::TearDown();
    }

    void State(SimPlayer* p, int32_t state) { ps->slots[p->slot].state = state; }
    void Face(SimPlayer* p, const float* point)
    {
        const float* at = PosOf(p->ent);
        Anim_SetFacing(&p->ent, ZkMath_ATan2Angle(point[0] - at[0], point[2] - at[2]));
    }
    void Mark(SimPlayer* d, SimPlayer* man) { Bhv_SetDefenderAssignment(&d->ent, &man->ent, 0.6f); }

    PlayDefinition play{};
    PlayState* ps = nullptr;
};

TEST_F(PlayPassing, AMateIsReadyByHisRoleHisPlaceAndHisFacing)
{
    SimPlayer* m = home[2];
    const float away[3] = {PosOf(m->ent)[0], 0.0f, PosOf(m->ent)[2] - dir * 500.0f};
    struct Case {
        const char* what;
        int32_t state;
        bool busy;
        bool facesBall;
        int want;
    };
    const Case cases[] = {
        {"no role", kRoleDone, true, false, 1},
        {"ready for his next command", kRoleReady, true, false, 1},
        {"running, free", kRoleRunning, false, false, 1},
        {"running, busy, facing the ball", kRoleRunning, true, true, 1},
        {"running, busy, looking away", kRoleRunning, true, false, 0},
        {"script ended", kRoleEnded, false, true, 0},
        {"finished", kRoleFinished, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State(m, c.state);
        m->ent.anim->properties = c.busy ? kAnimRoleBusy : 0u;
        Face(m, c.facesBall ? g_SimBall->physics->position : away);
        EXPECT_EQ(Tac_IsReadyForPass(m), c.want);
    }
    // A user's player inside the court is ready whatever his role says.
    m->ent.control->port = 0;
    EXPECT_EQ(Tac_IsReadyForPass(m), 1);
    // Not outside the court, nor behind the half-court line with the ball in
    // the frontcourt.
    Place(m, 800.0f, 0.0f);
    EXPECT_EQ(Tac_IsReadyForPass(m), 0);
    Place(m, 0.0f, -dir * 200.0f);
    EXPECT_EQ(Tac_IsReadyForPass(m), 0);
    g_SimBall->physics->position[2] = -dir * 300.0f;
    EXPECT_EQ(Tac_IsReadyForPass(m), 1);
}

TEST_F(PlayPassing, TheKeyPlayersAreTheTargetsUntilTheirRolesAreFinished)
{
    SimPlayer* h = home[0];
    SimPlayer* first = nullptr;
    SimPlayer* second = nullptr;
    // Key player A is the handler himself: B is the first target, alone.
    ps->keyRoleA = h->slot;
    ps->keyRoleB = home[3]->slot;
    Tac_ChoosePlayPassTargets(h, &first, &second);
    EXPECT_EQ(first, home[3]);
    EXPECT_EQ(second, nullptr);

    ps->keyRoleA = home[1]->slot;
    Tac_ChoosePlayPassTargets(h, &first, &second);
    EXPECT_EQ(first, home[1]);
    EXPECT_EQ(second, home[3]);

    // Both finished: the most open of the others, when he is ready.
    State(home[1], kRoleFinished);
    State(home[3], kRoleFinished);
    Tac_ChoosePlayPassTargets(h, &first, &second);
    SimPlayer* open = nullptr;
    float best = -1.0f;
    for (SimPlayer* m : {home[2], home[4]})
        if (Tac_GetPassOpenness(m) > best) {
            best = Tac_GetPassOpenness(m);
            open = m;
        }
    EXPECT_EQ(first, open);
    EXPECT_EQ(second, nullptr);
    State(open, kRoleFinished);
    Tac_ChoosePlayPassTargets(h, &first, &second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
}

TEST_F(PlayPassing, AFreshCatchWaitsADeadDribblePassesAndAnOldOneLooksForThePlay)
{
    SimPlayer* h = home[0];
    ps->keyRoleA = home[1]->slot;
    // Caught 0.1 s ago with a 0.25 s hold: nothing yet.
    g_SimBall->attachTime = g_SimTime - 0.1f;
    EXPECT_EQ(Tac_RunBallHandlerInPlay(h, 0, 1, 0.25f), 0);
    EXPECT_EQ(Bhv_Find(h->ent.ai, &g_BhvHandlerPartnerDesc), nullptr);
    EXPECT_EQ(Bhv_Find(h->ent.ai, &g_BhvGiveAndGoDesc), nullptr);
    // Passes are not his to make without allowPass.
    g_SimBall->attachTime = g_SimTime - 2.0f;
    EXPECT_EQ(Tac_RunBallHandlerInPlay(h, 0, 0, 0.25f), 0);

    // Held longer, dribble dead: the best target gets the ball, whatever the play.
    h->ent.move->stateFlags |= kStateDribbleDead;
    SimPlayer* best = Tac_FindBestPassTarget(h, nullptr);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(Tac_RunBallHandlerInPlay(h, 0, 1, 0.25f), 1);
    EXPECT_NE(Bhv_Find(h->ent.ai, &g_BhvGiveAndGoDesc), nullptr);
    EXPECT_EQ(Bhv_Find(h->ent.ai, &g_BhvHandlerPartnerDesc), nullptr);

    // A live dribble: a sure ball handler keeps it and looks for the key
    // player; one who never keeps it passes to the best target.
    h->ent.move->stateFlags &= ~kStateDribbleDead;
    SetRating(h, kRstHandleBall, 90);
    Bhv_Clear(&h->ent);
    EXPECT_EQ(Tac_RunBallHandlerInPlay(h, 0, 1, 0.25f), 1);
    EXPECT_NE(Bhv_Find(h->ent.ai, &g_BhvHandlerPartnerDesc), nullptr);
    EXPECT_EQ(Bhv_Find(h->ent.ai, &g_BhvGiveAndGoDesc), nullptr);
    SetRating(h, kRstHandleBall, 40);
    Bhv_Clear(&h->ent);
    EXPECT_EQ(Tac_RunBallHandlerInPlay(h, 0, 1, 0.25f), 1);
    EXPECT_NE(Bhv_Find(h->ent.ai, &g_BhvGiveAndGoDesc), nullptr);
    EXPECT_EQ(Bhv_Find(h->ent.ai, &g_BhvHandlerPartnerDesc), nullptr);
    // Nothing while he is passing or catching.
    EXPECT_EQ(Tac_RunBallHandlerInPlay(nullptr, 1, 1, 0.0f), 0);
    GiveBall(home[1]);
    EXPECT_EQ(Tac_RunBallHandlerInPlay(h, 1, 1, 0.0f), 0);
}

// A defender straight between the look-ahead point and the baseline counts
// half his distance, one behind it his whole distance.
TEST_F(PlayPassing, TheDoubleTeamerIsTheBestPlacedDefenderUnlessAnOverrideSendsOne)
{
    SimPlayer* h = home[0];
    Out(h, 600.0f);
    for (float& v : h->ent.body->velocity)
        v = 0.0f;
    for (size_t i = 0; i < away.size(); ++i)
        Mark(away[i], home[i]);
    Out(away[1], 300.0f);      // 300 cm toward the baseline: 150
    Out(away[2], 800.0f);      // 200 cm on the far side: 200
    EXPECT_EQ(Tac_ChooseDoubleTeamer(h), away[1]);
    Out(away[2], 760.0f);      // 160 cm behind: 160 still loses
    EXPECT_EQ(Tac_ChooseDoubleTeamer(h), away[1]);
    Out(away[2], 720.0f);      // 120 cm behind: 120 wins
    EXPECT_EQ(Tac_ChooseDoubleTeamer(h), away[2]);
    // His own defender and a user's defender are never sent.
    Out(away[0], 610.0f);
    away[2]->ent.control->port = 0;
    EXPECT_EQ(Tac_ChooseDoubleTeamer(h), away[1]);
    // A matchup override naming him sends that defender first.
    g_AwayTeam.tactics->matchupOverrides[away[4]->slot - 1] = h->slot;
    EXPECT_EQ(Tac_ChooseDoubleTeamer(h), away[4]);
}

TEST_F(PlayPassing, NoSwitchIsChosenForAnAttackerAnOverrideAssigns)
{
    SimPlayer* a = home[2];
    for (size_t i = 0; i < away.size(); ++i)
        Mark(away[i], home[i]);
    Out(a, 450.0f, -200.0f);
    Out(away[2], 600.0f, -250.0f);
    Out(away[3], 300.0f, -150.0f);
    Out(away[1], 350.0f, 250.0f);
    SimPlayer* s = Tac_ChooseSwitchDefender(a);
    EXPECT_EQ(s, away[3]);
    // Never his own defender, the double-teamer or a helper.
    TeamTactics* t = g_AwayTeam.tactics;
    t->doubleTeamer = away[3];
    EXPECT_NE(Tac_ChooseSwitchDefender(a), away[3]);
    EXPECT_NE(Tac_ChooseSwitchDefender(a), away[2]);
    t->doubleTeamer = nullptr;
    t->help.active = 1;
    t->help.helper = away[3];
    EXPECT_NE(Tac_ChooseSwitchDefender(a), away[3]);
    t->help.active = 0;
    t->matchupOverrides[away[0]->slot - 1] = a->slot;
    EXPECT_EQ(Tac_ChooseSwitchDefender(a), nullptr);
}

} // namespace
