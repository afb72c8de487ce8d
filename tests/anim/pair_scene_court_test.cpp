// Two-actor scenes among the players of a game on the court: the space
// cleared around the actors, the actors' behaviours, the hand-slap sound and
// the free-throw skip, the height-matched team-mate scene and the post-game
// scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Game/anim/AnimPairScene.h"
#include "Game/audio/SoundEvents.h"
#include "Game/audio/SndTriggers.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/SceneMoves.h"
#include "Game/sim/EndGame.h"
#include "sim/sim_fixture.h"

namespace {

constexpr int kTeamSize = 5;
// The rosters are template arguments of BindRosters, which requires objects with static storage;
// they cannot be members of the fixture. SetUp resets each record so that nothing carries over
// between tests.
PlayerRecord s_home[kTeamSize];
PlayerRecord s_away[kTeamSize];

std::vector<int32_t> g_sounds;

// Stands in for the game's sound players: the first function notes the event number and reports 1,
// the other two do nothing. The lambdas capture nothing, so the list they fill has to live at
// namespace scope.
const SndTriggerPlayers kRecorder = {
    [](int32_t e, float) {
        g_sounds.push_back(e);
        return 1;
    },
    [](int32_t, float) {},
    [](int32_t, float) {},
};

// A started exhibition game with two bound rosters, the live state and recorded sounds. The tests
// move players by hand and call the behaviour updates directly, so no frame has to run between a
// cause and its check.
class CourtScene : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        // The help-up test depends on these heights and their order: the gaps of 4 and 5 between
        // them decide who gets a partner.
        const uint16_t home[kTeamSize] = {80, 75, 84, 70, 65};
        for (int i = 0; i < kTeamSize; ++i) {
            s_home[i] = PlayerRecord{};
            s_away[i] = PlayerRecord{};
            s_home[i].height = home[i];
            s_away[i].height = uint16_t(76 + i);
        }
        Start(kGameTypeExhibition);
        BindRosters<s_home, s_away, kTeamSize>();
        // Taken after Start, so TearDown puts back the state the new game began with and not the
        // one before it.
        savedState = g_SimGameState;
        g_SimGameState = kGameStateLive;
        g_sounds.clear();
        g_SndTriggerPlayers = kRecorder;
        home_ = Team(g_HomeTeam);
        away_ = Team(g_AwayTeam);
        // Everyone well apart at first.
        for (size_t i = 0; i < home_.size(); ++i) {
            // The teams stand 2400 apart in z, and team-mates 150 apart in x from -700 to -100, so
            // a test has to place a player near the actors on purpose.
            Place(home_[i], -700.0f + 150.0f * float(i), -1200.0f);
            Place(away_[i], -700.0f + 150.0f * float(i), 1200.0f);
        }
    }
    void TearDown() override
    {
        // TearDown runs even when an ASSERT has left the test early, so a scene still playing ends
        // here while its actors and rosters are still bound.
        Anim_EndPairScene();
        g_SndTriggerPlayers = g_SndGameTriggerPlayers;
        g_SimGameState = savedState;
        UnbindRosters<s_home, s_away, kTeamSize>();
        SimGame::TearDown();
    }

    // Returns a reference to the running state, not a copy, so a later call sees what an update
    // has just changed.
    static const AnimPairSceneState& State() { return *Anim_GetPairSceneState(); }
    static bool Has(SimPlayer* p, const BehaviorDescriptor* d) { return Bhv_Find(p->ent.ai, d) != nullptr; }

    int32_t savedState = 0;
    std::vector<SimPlayer*> home_, away_;
};

TEST_F(CourtScene, PlayersNearTheActorsStepTenFeetTowardTheCentreLines)
{
    struct Case {
        int32_t state;
        bool nearMoves, nearLeaderMoves;
    } cases[] = {
        {kGameStateLive, true, false},
        {kGameStatePeriodEnd, true, true},      // the wider clearance round each actor
        {kGameStateGameOver, true, true},
        {kGameStateFreeThrows, false, false},   // nobody moves
        {kGameStateIntroductions, false, false},
    };
    // Direction 1 means facing 0, so a turn toward the attacked basket in the free-throw case
    // leaves the partner at the same spot as in the other cases.
    home_[0]->team->gameState->Direction = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        g_SimGameState = c.state;
        SimPlayer* a = home_[0];
        SimPlayer* b = home_[1];
        SimPlayer* nearMid = away_[0];
        SimPlayer* nearLeader = away_[1];
        SimPlayer* far = away_[2];
        Place(a, 100.0f, 100.0f);
        Anim_SetFacing(&a->ent, 0);
        // With the actors at z 100 and 220 their midpoint is 160, so this player is 10 from it.
        // The one at z -60 is 160 from actor a and 220 from the midpoint, and is reached just by
        // the wider clearance. The third is about 990 from actor a.
        Place(nearMid, 100.0f, 170.0f);
        Place(nearLeader, 100.0f, -60.0f);
        Place(far, -600.0f, -600.0f);
        // Scene 17 puts the partner 120 cm ahead: at (100, 220).
        Anim_StartPairScene(17, &a->ent, &b->ent);
        ASSERT_EQ(Anim_IsPairSceneRunning(), 1);
        EXPECT_NEAR(PosOf(b->ent)[2], 220.0f, 1e-3f);
        // From the partner's side (+x, +z) both axes step toward 0.
        EXPECT_NEAR(PosOf(nearMid->ent)[0], c.nearMoves ? 100.0f - 304.8f : 100.0f, 1e-3f);
        EXPECT_NEAR(PosOf(nearMid->ent)[2], c.nearMoves ? 170.0f - 304.8f : 170.0f, 1e-3f);
        // The direction follows the partner's side of the court, not the player's own. He stands
        // at z -60 and still steps down, to -364.8.
        EXPECT_NEAR(PosOf(nearLeader->ent)[2], c.nearLeaderMoves ? -60.0f - 304.8f : -60.0f, 1e-3f);
        EXPECT_FLOAT_EQ(PosOf(far->ent)[0], -600.0f);
        EXPECT_FLOAT_EQ(PosOf(a->ent)[0], 100.0f);
        Anim_EndPairScene();
    }
}

TEST_F(CourtScene, ASingleActorClearsFromHisOwnSide)
{
    SimPlayer* a = home_[0];
    SimPlayer* near = away_[0];
    Place(a, -400.0f, 300.0f);
    Place(near, -420.0f, 330.0f);
    Anim_StartPairScene(9, &a->ent, nullptr);
    // With no partner the actor's own position picks the direction. At (-400, 300) that is up in x
    // and down in z, so the player goes from (-420, 330) to (-115.2, 25.2).
    EXPECT_NEAR(PosOf(near->ent)[0], -420.0f + 304.8f, 1e-3f);
    EXPECT_NEAR(PosOf(near->ent)[2], 330.0f - 304.8f, 1e-3f);
}

TEST_F(CourtScene, TheActorsBehavioursStartTheirMovesAndHoldThePartner)
{
    SimPlayer* a = home_[0];
    SimPlayer* b = home_[1];
    Anim_StartPairScene(0, &a->ent, &b->ent);
    ASSERT_TRUE(Has(a, &g_AnimSceneActorA));
    ASSERT_TRUE(Has(b, &g_AnimSceneActorB));
    EXPECT_FALSE(Has(a, &g_AnimSceneActorB));
    // Starting this scene pushes the two behaviours and no more; the moves wait for actor A's
    // update.
    EXPECT_EQ(State().started, 0u);

    // Sets by hand the flag that A's update must clear. That one update also starts the scene move
    // on both actors, then asks to be popped.
    a->ent.move->stateFlags |= kMoveFlagScene;
    EXPECT_EQ(Anim_SceneActorAUpdate(&a->ent, nullptr), kBhvPop);
    EXPECT_EQ(State().started, 1u);
    EXPECT_FALSE(a->ent.move->stateFlags & kMoveFlagScene);
    EXPECT_EQ(a->ent.move->descriptor, &g_SceneAnimMove);
    EXPECT_EQ(b->ent.move->descriptor, &g_SceneAnimMove);

    // The run flag is cleared first so that seeing it set afterwards proves the update set it.
    // Returning 0 keeps the behaviour in place, which is how the partner is held until the scene
    // is done.
    b->ent.ai->flags &= ~kAiFlagRunNextFrame;
    b->ent.move->stateFlags |= kMoveFlagScene;
    EXPECT_EQ(Anim_SceneActorBUpdate(&b->ent, nullptr), 0u);
    EXPECT_TRUE(b->ent.ai->flags & kAiFlagRunNextFrame);
    EXPECT_FALSE(b->ent.move->stateFlags & kMoveFlagScene);

    // The scene moves' ends finish it; the partner's behaviour then pops.
    Anim_OnPairSceneActorDone(&a->ent);
    Anim_OnPairSceneActorDone(&b->ent);
    EXPECT_EQ(Anim_SceneActorBUpdate(&b->ent, nullptr), kBhvPop);
}

TEST_F(CourtScene, AnImmediateScenePushesNoBehaviours)
{
    SimPlayer* a = home_[0];
    SimPlayer* b = home_[1];
    Anim_StartPairScene(15, &a->ent, &b->ent);
    // Scene 15 has already started when the call returns, with both actors in the scene move and
    // no update needed.
    EXPECT_EQ(State().started, 1u);
    EXPECT_FALSE(Has(a, &g_AnimSceneActorA));
    EXPECT_FALSE(Has(b, &g_AnimSceneActorB));
    EXPECT_EQ(a->ent.move->descriptor, &g_SceneAnimMove);
    EXPECT_EQ(b->ent.move->descriptor, &g_SceneAnimMove);
}

TEST_F(CourtScene, TheHandSlapSoundsOnceAtTheContactInItsScenes)
{
    struct Case {
        int type;
        bool slap;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, true}, {5, false}, {14, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        g_sounds.clear();
        SimPlayer* a = home_[0];
        SimPlayer* b = home_[1];
        Anim_StartPairScene(c.type, &a->ent, &b->ent);
        // Puts the partner's animation just past the contact while the scene is still waiting to
        // start; the time alone must not trigger the sound.
        b->ent.anim->chanA.time = State().contactTimeB + 0.1f;
        Anim_SceneActorBUpdate(&b->ent, nullptr);
        EXPECT_TRUE(g_sounds.empty()) << "not before the scene has started";
        Anim_SceneActorAUpdate(&a->ent, nullptr);
        // Set again because starting the scene gives the partner a new move. The two updates that
        // follow are both past the contact, so a second slap would be counted.
        b->ent.anim->chanA.time = State().contactTimeB + 0.1f;
        Anim_SceneActorBUpdate(&b->ent, nullptr);
        Anim_SceneActorBUpdate(&b->ent, nullptr);
        // Expected to be 1 in the scenes without a slap too: the flag records that the contact has
        // been dealt with, not that a sound was heard.
        EXPECT_EQ(State().soundPlayed, 1u);
        const long slaps = std::count(g_sounds.begin(), g_sounds.end(), AUDIO_EVENT_HAND_FIVE);
        EXPECT_EQ(slaps, c.slap ? 1 : 0);
        Anim_EndPairScene();
        // The updates are called directly and their results dropped, so the behaviours are cleared
        // by hand before the same two players are used again.
        Bhv_Clear(&a->ent);
        Bhv_Clear(&b->ent);
    }
}

TEST_F(CourtScene, ABrowsingButtonSkipsAFreeThrowScene)
{
    // Each of three buttons skips alone during free throws, and a fourth does not. The last case
    // holds all three, 0x4000 + 0x0800 + 0x0400 = 0x4c00, in live play, where the game state rules
    // the skip out.
    struct Case {
        int32_t state;
        uint32_t buttons;
        bool skipped;
    } cases[] = {
        {kGameStateFreeThrows, 0x0400, true},
        {kGameStateFreeThrows, 0x4000, true},
        {kGameStateFreeThrows, 0x0800, true},
        {kGameStateFreeThrows, 0x1000, false},
        {kGameStateLive, 0x4c00, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        g_SimGameState = c.state;
        SimPlayer* a = home_[0];
        SimPlayer* b = home_[1];
        Anim_StartPairScene(1, &a->ent, &b->ent);
        SetHeld(5, c.buttons);
        // Actor A has not been updated, so the skip works before the scene has started, and the
        // same call both finishes the scene and pops the behaviour.
        const uint32_t r = Anim_SceneActorBUpdate(&b->ent, nullptr);
        EXPECT_EQ(Anim_IsPairSceneDone(), c.skipped ? 1u : 0u);
        EXPECT_EQ(r, c.skipped ? kBhvPop : 0u);
        ClearHeld();
        Anim_EndPairScene();
        Bhv_Clear(&a->ent);
        Bhv_Clear(&b->ent);
    }
}

TEST_F(CourtScene, AFreeThrowShooterFacesTheWayHisTeamAttacks)
{
    g_SimGameState = kGameStateFreeThrows;
    for (int32_t direction : {1, -1}) {
        SCOPED_TRACE(direction);
        home_[0]->team->gameState->Direction = direction;
        // A facing that matches neither expected result, so the check passes just when the scene
        // has turned the player.
        Anim_SetFacing(&home_[0]->ent, 12345);
        Anim_StartPairScene(9, &home_[0]->ent, nullptr);
        EXPECT_EQ(Anim_GetFacing(&home_[0]->ent), direction > 0 ? 0 : 32768);
        Anim_EndPairScene();
    }
}

TEST_F(CourtScene, TheHelpUpSceneTakesTheTeamMateNearestInHeight)
{
    // The gap allowed lies between 4 and 5: 80 and 84 pair up from either side, while a nearest
    // team-mate 5 away is refused. The player's own height, a gap of 0, must not count as a match.
    struct Case {
        int player;     // home lineup index; heights 80, 75, 84, 70, 65
        int mate;       // -1: refused
    } cases[] = {
        {0, 2},         // 84 is 4 inches away
        {1, -1},        // 80 and 70 are both 5 away
        {4, -1},        // 70 is 5 away
        {2, 0},         // 80
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        SimPlayer* p = home_[size_t(c.player)];
        const int started = Anim_StartHeightMatchedScene(&p->ent);
        EXPECT_EQ(started, c.mate >= 0 ? 1 : 0);
        EXPECT_EQ(Anim_IsPairSceneRunning(), started);
        if (c.mate >= 0) {
            EXPECT_EQ(State().type, 16);
            EXPECT_EQ(State().actorA, &p->ent);
            EXPECT_EQ(State().actorB, &home_[size_t(c.mate)]->ent);
            // Another fall while it plays gets no scene.
            EXPECT_EQ(Anim_StartHeightMatchedScene(&home_[2]->ent), 0);
        }
        Anim_EndPairScene();
    }
    EXPECT_EQ(Anim_StartHeightMatchedScene(nullptr), 0);
}

TEST_F(CourtScene, ThePostGameSceneSendsBothTeamsIntoTheirIdles)
{
    // The away team has to be the winner, 61 to 50, because the loop below tells winners from
    // losers by that team.
    g_TeamGameStates[0].Score = 50;
    g_TeamGameStates[1].Score = 61;
    EndGame_Start();
    ASSERT_EQ(EndGame_GetWinner(), &g_AwayTeam);
    Anim_StartPostGameScene();
    EXPECT_EQ(Anim_GetSceneSequenceMode(), 10);
    // Winners draw from the short table and losers from the other. Both are copied into vectors so
    // that one reference can stand for either, whatever their lengths.
    const std::vector<int32_t> won(g_WaitVariationAnimsShort, g_WaitVariationAnimsShort + kWaitVariationsShort);
    const std::vector<int32_t> lost(g_WaitVariationAnims, g_WaitVariationAnims + kWaitVariations);
    for (SimPlayer* p : Players()) {
        const bool winner = p->team == &g_AwayTeam;
        SCOPED_TRACE(p->slot + (winner ? 10 : 0));
        EXPECT_EQ(Has(p, &g_AnimPostGameWinner), winner);
        EXPECT_EQ(Has(p, &g_AnimPostGameLoser), !winner);
        EXPECT_TRUE(p->ent.move->stateFlags & kMoveFlagScene);
        (winner ? Anim_PostGameWinnerUpdate : Anim_PostGameLoserUpdate)(&p->ent, nullptr);
        // A single update is enough to put the player into his idle.
        ASSERT_EQ(Mvs_IsInPostGameIdle(&p->ent), 1);
        const AnimRef anim = p->ent.move->scriptedAnim;
        const auto& table = winner ? won : lost;
        // Which variation is picked is left open; it just has to come from the table of the
        // player's own side.
        EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](int32_t n) { return Anim_Ref(n) == anim; }));
        // A running idle is left alone, and the behaviours never pop.
        EXPECT_EQ((winner ? Anim_PostGameWinnerUpdate : Anim_PostGameLoserUpdate)(&p->ent, nullptr), 0u);
        EXPECT_EQ(p->ent.move->scriptedAnim, anim);
    }
}

} // namespace
