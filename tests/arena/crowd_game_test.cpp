// The crowd of the default data set in a game (whose load brings the
// stadium and crowd packages): the spectators animate in their cells, the
// card rows are built and a card stunt rises during play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Game/arena/CardStunt.h"
#include "Game/arena/Crowd.h"
#include "Game/arena/Octree.h"
#include "Game/arena/Positions.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Game/sim/SimTimer.h"
#include "support/loaded_game_fixture.h"

namespace {

class CrowdInGame : public LoadedGame {
protected:
    static void SetUpTestSuite()
    {
        LoadedGame::SetUpTestSuite();
        ZkScene_ChunkRegister();
        ZkTexture_ChunkRegister();
        Octree_RegisterChunks();
        Stadium_RegisterPositionChunks();
        Crowd_RegisterCtex();
        Crowd_RegisterCwds();
        Cards_RegisterCard();
        Crowd_LoadPaletteFile();
    }
    static void TearDownTestSuite()
    {
        Cards_UnregisterCard();
        Crowd_UnregisterCwds();
        Crowd_UnregisterCtex();
        Stadium_UnregisterPositionChunks();
        Octree_UnregisterChunks();
        ZkTexture_ChunkUnregister();
        ZkScene_ChunkUnregister();
        LoadedGame::TearDownTestSuite();
    }
    static uint64_t CellsHash()
    {
        const ZkTexture* t = g_Crowd.crowdTexture.Get();
        uint64_t h = 1469598103934665603ull;
        for (uint32_t i = 0; t && t->pixels && i < t->pixelBytes; ++i)
            h = (h ^ t->pixels.Get()[i]) * 1099511628211ull;
        return h;
    }
    static int TextCardsIn(int state)
    {
        int n = 0;
        for (int i = 0; i < g_Cards.cardCount; ++i)
            n += g_Cards.cards[i].kind <= kCardKindBrand && g_Cards.cards[i].state == state;
        return n;
    }
};

TEST_F(CrowdInGame, TheSpectatorsMoveAndACardStuntRisesDuringPlay)
{
    StartGame(kGameTypeExhibition);
    Frames(2);
    ASSERT_NE(Crowd_GetPaletteFile(), nullptr);
    ASSERT_NE(g_Crowd.crowdTexture.Get(), nullptr) << "the crowd scene's \"regular\" material";
    ASSERT_NE(Crowd_FindSprite(1, 1), nullptr) << "the sprites of crowdAnims.iff";
    ASSERT_NE(g_Cards.brick1.Get(), nullptr);
    ASSERT_NE(g_Cards.brick2.Get(), nullptr);
    // The brand text and the home team's name, seven rows of 17 each, the
    // free-throw boards and the band.
    int kinds[5] = {};
    for (int i = 0; i < g_Cards.cardCount; ++i)
        ++kinds[g_Cards.cards[i].kind];
    EXPECT_EQ(kinds[kCardKindHome], 7 * 17);
    EXPECT_EQ(kinds[kCardKindBrand], 7 * 17);
    EXPECT_EQ(kinds[kCardKindSetA], 3 * 10);
    EXPECT_EQ(kinds[kCardKindSetB], 3 * 10);
    EXPECT_EQ(kinds[kCardKindBand], 12);

    const uint64_t before = CellsHash();
    Frames(30);
    EXPECT_NE(CellsHash(), before) << "the animators copy new frames into their cells";

    // The stunt of the minute: the clock reads 9:20.
    EXPECT_EQ(TextCardsIn(kCardLap), 0);
    g_GameClock = 560.5f;
    Frames(1);
    ASSERT_GT(TextCardsIn(kCardLap), 0) << "no stunt at the clock's twentieth second";
    int frames = 0;
    for (frames = 0; TextCardsIn(kCardWaving) == 0 && frames < 4800; ++frames)
        Frames(1);
    EXPECT_GT(TextCardsIn(kCardWaving), 0) << "the lifted cards wave within 80 s";
    EXPECT_GT(frames, 25 * 60) << "after their 25 s in the lap";
}

} // namespace
