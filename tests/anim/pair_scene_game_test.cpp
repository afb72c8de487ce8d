// A seeded short game on the default data set plays its two-actor scenes
// through to their end, and finishes with the post-game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "Game/core/GameServices.h"

#include "Game/anim/AnimPairScene.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/moves/SceneMoves.h"
#include "Game/sim/EndGame.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"
#include "Game/sim/SimEntities.h"
#include "support/loaded_game_fixture.h"

namespace {

// Fixture for seeded games that run frame by frame. It adds two helpers: one starts a scene by
// type number, the other tells when play is stopped.
class SceneGame : public PlayedGame {
protected:
    // A scene as its callers start it: the high five of two team-mates, the
    // help-up (the nearest team-mate in height when one is near enough) and
    // the handshake of the first two players of the list.
    static void Request(int type)
    {
        SimPlayer* first = g_SimPlayerList;
        SimPlayer* second = first ? first->nextTeammate : nullptr;
        // Type 16 asks the players in list order until one call accepts. If none does, the code
        // falls through to the plain start with the first player and his team-mate.
        if (type == 16) {
            for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
                if (Anim_StartHeightMatchedScene(&p->ent))
                    return;
        }
        // The list neighbour replaces the team-mate here, so the pair does not depend on the two
        // being on one side.
        if (type == 5)
            second = first ? first->nextPlayer : nullptr;
        Anim_StartPairScene(type, Sim_PlayerEntity(first), Sim_PlayerEntity(second));
    }

    // Scenes are asked for only in these three states, so that a request does not cut into live
    // play.
    static bool DeadBall()
    {
        const int32_t s = g_SimGameState;
        return s == kGameStateInbound || s == kGameStateWhistle || s == kGameStateFreeThrows;
    }
};

// What one scene did while it ran.
struct Seen {
    int type = -1;
    int frames = 0;
    bool leaderPlayed = false;     // the leader's channel played his scene animation
    bool partnerPlayed = false;
    bool ended = false;
};

TEST_F(SceneGame, AShortGamePlaysItsPairScenesAndEndsWithThePostGameScene)
{
    g_GameSettings.OptHalfLength = 1;
    StartGame(kGameTypeExhibition);
    // The seed comes after the start, so whatever the start draws cannot shift the sequence the
    // game then plays from.
    Seed(3);
    const int wanted[] = {1, 16, 5};
    size_t next = 0;
    int quiet = 0;
    std::vector<Seen> scenes;
    bool running = false;
    bool postGameStarted = false;
    int idlers = 0;
    bool bothBehaviours = false;
    // The bound is 54000 updates, fifteen minutes at 60 a second, so a game that hangs fails the
    // later checks instead of looping forever. The normal way out is another screen on top of the
    // flow.
    for (int i = 0; i < 60 * 60 * 15 && Game_FlowGetTop(&g_GameFlow) == &g_InGameScreen; ++i) {
        // The increment stands last in the condition, so it counts only dead-ball frames without a
        // scene while requests remain. Live play pauses the count without clearing it, and the
        // 61st such frame makes the request.
        if (!Anim_IsPairSceneRunning() && next < std::size(wanted) && DeadBall() && ++quiet > 60) {
            // The index moves on whether or not a scene starts, so a type is requested at most
            // once.
            Request(wanted[next++]);
            quiet = 0;
        }
        Game_FlowUpdate(&g_GameFlow, 1.0f / 60.0f);
        const AnimPairSceneState& s = *Anim_GetPairSceneState();
        if (Anim_IsPairSceneRunning()) {
            // The flag turns the polled state into start and end edges. Scenes the game starts by
            // itself are recorded as well.
            if (!running) {
                scenes.emplace_back();
                scenes.back().type = s.type;
                running = true;
            }
            Seen& seen = scenes.back();
            ++seen.frames;
            const SimEntity* a = s.actorA;
            const SimEntity* b = s.actorB;
            if (a && a->anim && a->anim->chanA.anim == s.animA)
                seen.leaderPlayed = true;
            // A scene without a partner counts as played on his side, so one check fits both
            // kinds.
            if (!b || (b->anim && b->anim->chanA.anim == s.animB))
                seen.partnerPlayed = true;
        } else if (running) {
            scenes.back().ended = true;
            running = false;
        }
        if (g_EndGameSeqState == kEndGameRunning && g_EndGameStep >= kEndGameStepSceneStarted) {
            postGameStarted = true;
            int n = 0;
            bool both = true;
            for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
                const bool won = p->team == EndGame_GetWinner();
                n += Mvs_IsInPostGameIdle(&p->ent);
                // One frame in which all players carry the behaviour of their side is enough, as
                // the result is gathered with "or" across frames.
                both = both && Bhv_Find(p->ent.ai, won ? &g_AnimPostGameWinner : &g_AnimPostGameLoser) != nullptr;
            }
            idlers = std::max(idlers, n);
            bothBehaviours = bothBehaviours || both;
        }
    }
    std::set<int> ended;
    for (const Seen& seen : scenes) {
        SCOPED_TRACE(seen.type);
        // A scene still running when the loop stopped has no end to judge and is left out.
        if (!seen.ended)
            continue;
        ended.insert(seen.type);
        EXPECT_TRUE(seen.leaderPlayed);
        EXPECT_TRUE(seen.partnerPlayed);
        EXPECT_LT(seen.frames, 60 * 10) << "a scene lasts a few seconds";
    }
    for (int type : wanted)
        EXPECT_TRUE(ended.count(type)) << "scene " << type << " did not play to its end (" << scenes.size()
                                       << " scenes)";
    ASSERT_TRUE(postGameStarted) << "the game did not end";
    EXPECT_TRUE(bothBehaviours);
    EXPECT_GT(idlers, 0) << "nobody went into a post-game idle";
}

TEST_F(SceneGame, EveryContactSceneOfTheDefaultSetMarksItsContactInBothAnimations)
{
    // The contact values are derived from the loaded animations, so initialisation must precede
    // the reads below.
    Anim_InitPairScenes();
    for (int type = 0; type < kAnimPairSceneTypes; ++type) {
        const AnimPairSceneDef& d = g_AnimPairScenes[type];
        if (d.placementMode != kPairPlacementContact)
            continue;
        for (uint32_t v = 0; v < d.variantCount; ++v) {
            // The trace joins scene and variant: scene 5, variant 2 shows as 52.
            SCOPED_TRACE(type * 10 + int(v));
            EXPECT_GT(d.contactTimeA[v], 0.0f);
            EXPECT_GT(d.contactTimeB[v], 0.0f);
            EXPECT_GT(d.contactHeightA[v], 0.0f);
            EXPECT_GT(d.contactHeightB[v], 0.0f);
        }
    }
}

} // namespace
