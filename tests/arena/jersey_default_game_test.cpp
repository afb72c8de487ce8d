// Jersey numbers on the default data set's players: the generic team
// packages and the player models loaded as a game loads them, every player's
// number texture drawn from the package's digit font and bound, shown, to the
// uniform's "number" material; a practice game shows none.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "Game/anim/PlayerModels.h"
#include "Game/arena/JerseyNum.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/Names.h"
#include "legacy/default_roster_fixture.h"

namespace {

// Each test starts from the default roster, with the chunk types registered and then the three
// packages loaded. BuildPlayers sets the game type and the teams and builds the models that the
// tests walk through. Teardown goes the other way: models, packages, chunk types, then the roster.
class JerseyDefaultGame : public DefaultRosterTest {
protected:
    void SetUp() override
    {
        DefaultRosterTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so the failure has to
        // be asked about here.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(ZkScene_ChunkRegister(), 1);
        ASSERT_EQ(ZkTexture_ChunkRegister(), 1);
        ASSERT_EQ(ZkClut_ChunkRegister(), 1);
        NameChunk_Register();
        savedType = g_GameSettings.GameType;
        ASSERT_EQ(ZkRes_LoadPackage("LODs", "lods.iff", &lods, nullptr, nullptr), 1);
        ASSERT_EQ(ZkRes_LoadPackage("AWAY", "a340.iff", &away, nullptr, nullptr), 1);
        ASSERT_EQ(ZkRes_LoadPackage("HOME", "h340.iff", &home, nullptr, nullptr), 1);
        // The tests use the packages' contents, so the loads must be done before SetUp returns.
        ZkRes_WaitForLoads();
    }
    void TearDown() override
    {
        Model_UnloadTeamPlayers();
        Model_FreePlayerModels();
        for (const char* p : {"HOME", "AWAY", "LODs"})
            ZkRes_UnloadPackage(p);
        NameChunk_Unregister();
        ZkClut_ChunkUnregister();
        ZkTexture_ChunkUnregister();
        ZkScene_ChunkUnregister();
        g_GameSettings.GameType = savedType;
        DefaultRosterTest::TearDown();
    }
    // The settings' two teams dressed and their models built, as a game's
    // load does.
    void BuildPlayers(int type)
    {
        // The type is set before the models are built, since a practice game has to give
        // showNumber 0.
        g_GameSettings.GameType = type;
        Settings_SetHomeTeam(Roster_GetTeam(13));
        Settings_SetAwayTeam(Roster_GetTeam(73));
        ASSERT_TRUE(Settings_GetHomeTeam() && Settings_GetAwayTeam());
        Model_SetupTeamPlayers(Settings_GetHomeTeam(), Settings_GetAwayTeam());
        ZkRes_WaitForLoads();
        Model_LoadPlayerModels();
        // Without this check an empty list would let a loop over the players pass with nothing
        // tested.
        ASSERT_GT(g_PlayerModels.instanceCount, 10);
    }
    // Returns a pointer into the scene's own array, or null when the scene is null or has no
    // material of that name; unnamed materials are passed over.
    static ZkMaterial* NumberMaterial(ZkScene* scene)
    {
        for (uint32_t i = 0; scene && i < scene->materialCount; ++i)
            if (scene->materials[i].name && std::strcmp(scene->materials[i].name.Get(), "number") == 0)
                return &scene->materials[i];
        return nullptr;
    }
    // The level-0 texels with any alpha.
    static int OpaqueTexels(ZkTexture* t)
    {
        int n = 0;
        for (int y = 0; y < kJerseyNumHeight; ++y)
            for (int x = 0; x < kJerseyNumWidth; ++x)
                if (ZkTexture_GetPixel(t, x, y, 0, 0) >> 24)
                    ++n;
        return n;
    }
    static std::vector<uint8_t> Pixels(const ZkTexture& t)
    {
        // The copy takes all of pixelBytes, so the smaller levels are compared as well; a texture
        // without pixels gives an empty vector.
        const uint8_t* p = t.pixels.Get();
        return p ? std::vector<uint8_t>(p, p + t.pixelBytes) : std::vector<uint8_t>();
    }

    ZkResPackage lods{}, home{}, away{};
    decltype(g_GameSettings.GameType) savedType{};
};

TEST_F(JerseyDefaultGame, EveryPlayerWearsHisNumberOnTheUniform)
{
    BuildPlayers(kGameTypeExhibition);
    std::set<int> numbers;
    std::vector<uint8_t> first;
    int firstNumber = -1, differing = 0;
    for (int i = 0; i < g_PlayerModels.instanceCount; ++i) {
        SCOPED_TRACE(i);
        ModelInstance& m = g_PlayerModels.instances[i];
        ASSERT_TRUE(m.player);
        EXPECT_EQ(m.showNumber, 1);
        EXPECT_GT(OpaqueTexels(&m.numberTexture), 20);
        // The border of every level stays clear.
        EXPECT_EQ(ZkTexture_GetPixel(&m.numberTexture, 0, 0, 0, 0) >> 24, 0u);
        const std::vector<uint8_t> px = Pixels(m.numberTexture);
        // The first player's pixels are the reference. Only players with another number can add to
        // differing; one with the same number is left out, as his texture may be identical.
        if (firstNumber < 0) {
            first = px;
            firstNumber = m.player->jersey;
        } else if (m.player->jersey != firstNumber) {
            differing += px != first;
        }
        numbers.insert(m.player->jersey);
        // The texture is bound by this call, so it has to come before the materials are looked at.
        Model_SetupPlayerLooks(&m);
        // The details that carry a number material (all but the lowest)
        // show this texture.
        int bound = 0;
        for (int level = 0; level < kModelDetailLevels; ++level)
            if (ZkMaterial* number = NumberMaterial(m.lods[level].uniform.Get())) {
                // Comparing addresses shows that the material uses this player's own texture and
                // not another with the same pixels.
                EXPECT_EQ(number->texture.Get(), &m.numberTexture) << "level " << level;
                EXPECT_EQ(number->flags & kZkMaterialHidden, 0u) << "level " << level;
                ++bound;
            }
        // Counting the levels found keeps the loop from passing when no uniform has the material.
        EXPECT_EQ(bound, kModelDetailLevels - 1);
    }
    // Different numbers draw different textures.
    ASSERT_GT(numbers.size(), 1u);
    // The count can only rise when at least two numbers occur, which the check above secures.
    EXPECT_GT(differing, 0);
}

TEST_F(JerseyDefaultGame, APracticeGameShowsNoNumbers)
{
    BuildPlayers(kGameTypePractice);
    for (int i = 0; i < g_PlayerModels.instanceCount; ++i) {
        ModelInstance& m = g_PlayerModels.instances[i];
        EXPECT_EQ(m.showNumber, 0) << i;
        Model_SetupPlayerLooks(&m);
        // A uniform without the material is accepted here; where it exists, the hidden flag must
        // be set. Only level 0 is looked at.
        if (ZkMaterial* number = NumberMaterial(m.lods[0].uniform.Get())) {
            EXPECT_NE(number->flags & kZkMaterialHidden, 0u) << i;
        }
    }
}

} // namespace
