// The referees' models: the looks a home team gives them, their heights
// from the game's generator, none in practice, and in a game on the default
// data set each referee dressed in his face, skin and uniform.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/anim/AnimServices.h"
#include "Game/anim/RefereeModels.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "support/loaded_game_fixture.h"

namespace {

// The expected values fit 3 x r + 1, where r is the team number modulo 3 rounded towards minus
// infinity. Team 5 leaves 2 and gives 7, and 800 also leaves 2 and gives 7. Negative numbers must
// not fall out of range: -1 counts as 2 and gives 7, -5 counts as 1 and gives 4. The three
// referees take the result and the two numbers after it, so 7 reaches 9 at most.
TEST(RefereeLooks, TheHomeTeamPicksThreeNumbersFromOneToNine)
{
    struct Case {
        int32_t team, first;
    } cases[] = {{5, 7}, {3, 1}, {7, 4}, {0, 1}, {1, 4}, {2, 7}, {800, 7}, {-1, 7}, {-5, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(Model_GetRefereeLookNumber(c.team), c.first) << "team " << c.team;
}

// Every element outside the translation is 1, so after a scaling each scaled element equals the
// factor itself and can be compared with the referee's size directly.
ZkMatrix Scaled(float translation)
{
    ZkMatrix m{};
    for (int i = 0; i < 16; ++i)
        m.m[i] = 1.0f;
    m.m[12] = m.m[13] = m.m[14] = translation;
    return m;
}

// No data at all: the referees still get their heights.
class RefereeHeights : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test lays a new main heap over the same static buffer, so nothing allocated by one
        // test may be used in the next. TearDown therefore frees the referees first.
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
        // The game type is a global shared with the other tests, so it is kept here and put back
        // in TearDown.
        saved = g_GameSettings.GameType;
    }
    void TearDown() override
    {
        Model_FreeReferees();
        g_GameSettings.GameType = saved;
    }
    alignas(128) static inline uint8_t s_heap[256 * 1024];
    int32_t saved = 0;
};

TEST_F(RefereeHeights, EachIsSixtyFiveToSeventyTwoInchesFromTheGameGenerator)
{
    g_GameSettings.GameType = kGameTypeExhibition;
    ZkRandom_Seed(&g_GameRandom, 4321);
    Model_LoadReferees();
    // A second generator with the same seed replays the draws, so the test depends on the order of
    // the draws, referee 1 first, and not on fixed heights.
    ZkRandom expect;
    ZkRandom_Seed(&expect, 4321);
    for (int n = 1; n <= 3; ++n) {
        const float want = (ZkRandom_NextFloat(&expect) * 7.0f + 65.0f) / 72.0f;
        EXPECT_FLOAT_EQ(Model_GetRefereeSize(n), want) << n;
        EXPECT_GE(Model_GetRefereeSize(n), 65.0f / 72.0f);
        EXPECT_LT(Model_GetRefereeSize(n), 1.0f);
    }
    // Both generators must now be at the same point of the sequence. An extra draw while loading
    // would shift each later random result of the game.
    EXPECT_EQ(ZkRandom_Next(&g_GameRandom), ZkRandom_Next(&expect)) << "three draws, no more";
    // Numbers outside 1 to 3 are answered with the neutral size 1 and not with a read beside the
    // table.
    EXPECT_EQ(Model_GetRefereeSize(0), 1.0f);
    EXPECT_EQ(Model_GetRefereeSize(4), 1.0f);

    // The 3 x 3 part grows by the size, the translation stays.
    ZkMatrix m = Scaled(50.0f);
    Model_ScaleRefereeMatrix(2, &m);
    // Elements 3, 7 and 11 are the fourth column and are left out of the check; the other nine
    // form the 3 x 3 part.
    for (int i = 0; i < 12; ++i) {
        if (i % 4 != 3) {
            EXPECT_FLOAT_EQ(m.m[i], Model_GetRefereeSize(2)) << i;
        }
    }
    EXPECT_FLOAT_EQ(m.m[12], 50.0f);
    EXPECT_FLOAT_EQ(m.m[15], 1.0f);
}

// An exhibition load first gives the referees sizes that differ from the default. Only then can
// the practice load show that it neither draws new ones nor resets the old ones.
TEST_F(RefereeHeights, APracticeGameLoadsNothingAndKeepsTheLastHeights)
{
    g_GameSettings.GameType = kGameTypeExhibition;
    ZkRandom_Seed(&g_GameRandom, 99);
    Model_LoadReferees();
    const float size = Model_GetRefereeSize(1);
    Model_FreeReferees();

    g_GameSettings.GameType = kGameTypePractice;
    ZkRandom_Seed(&g_GameRandom, 7);
    // Measured after the exhibition models were freed, so that only the practice load can change
    // the figure.
    const uint32_t freeBefore = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    Model_LoadReferees();
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), freeBefore) << "nothing taken from the heap";
    // The size has survived both the freeing of the models and the load in practice.
    EXPECT_FLOAT_EQ(Model_GetRefereeSize(1), size);
    ZkRandom fresh;
    ZkRandom_Seed(&fresh, 7);
    EXPECT_EQ(ZkRandom_Next(&g_GameRandom), ZkRandom_Next(&fresh)) << "no draw in practice";
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Model_GetRefereeModel(n)->node, nullptr);
        EXPECT_FALSE(Model_GetRefereeLooks(n)->skinClut.entries);
    }
    ZkMatrix m = Scaled(5.0f);
    const ZkMatrix before = m;
    // Referee 1 still has his old size, yet in practice the matrix must come back byte for byte as
    // it went in.
    Model_ScaleRefereeMatrix(1, &m);
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
    // With no node there is nothing to draw, and the call must return without switching to the
    // other cache.
    Model_DrawReferee(1, &m);
    EXPECT_EQ(Model_GetRefereeModel(1)->cacheIndex, 0);
}

// ---------------------------------------------------------------------------
// On the default data set

class RefereesInGame : public LoadedGame {
protected:
    // Runs once for the whole suite. It hides the base class's function of the same name, so that
    // one has to be called by hand, and first.
    static void SetUpTestSuite()
    {
        LoadedGame::SetUpTestSuite();
        // The handlers for scenes, textures and cache indices go in before the first package is
        // loaded, because the packages hold items of these kinds.
        ZkScene_ChunkRegister();
        ZkTexture_ChunkRegister();
        ZkRes_InitCacheIndexHandler();
        // What the game's start-up loads: the referee model with the levels
        // of detail, the global textures and the referees' looks.
        ZkRes_LoadPackage("LODs", "lods.iff", &s_lods, nullptr, nullptr);
        ZkRes_LoadPackage("GLOBAL", "global.iff", &s_global, nullptr, nullptr);
        Model_LoadRefereePackages();
        // The loads finish in the background; without this wait a test could look for an item that
        // is not in yet.
        ZkRes_WaitForLoads();
    }
    static void TearDownTestSuite()
    {
        // The exact reverse of the set-up: the packages go while the handlers for their contents
        // are still registered, and the base game goes last.
        Model_UnloadRefereePackages();
        ZkRes_UnloadPackage("GLOBAL");
        ZkRes_UnloadPackage("LODs");
        ZkRes_ShutdownCacheIndexHandler();
        ZkTexture_ChunkUnregister();
        ZkScene_ChunkUnregister();
        LoadedGame::TearDownTestSuite();
    }
    static std::string Numbered(int n)
    {
        // Pads to four digits, as the items are named: 7 becomes "0007". Sixteen characters hold
        // any 32-bit int.
        char name[16];
        std::snprintf(name, sizeof name, "%04d", n);
        return name;
    }
    // The material of the instance's node of that name, or null.
    static ZkMaterial* Material(const ZkSceneNode* node, const char* name, uint32_t count)
    {
        // The count must not exceed the node's material array. A node without materials gives
        // null, and materials without a name are passed over.
        ZkMaterial* m = node->materials.Get();
        for (uint32_t i = 0; m && i < count; ++i)
            if (m[i].name && std::strcmp(m[i].name.Get(), name) == 0)
                return &m[i];
        return nullptr;
    }
    // The packages stay in use until they are unloaded in TearDownTestSuite, so they live as long
    // as the suite and not just as long as one test.
    static inline ZkResPackage s_lods, s_global;
};

TEST_F(RefereesInGame, EachRefereeWearsTheFaceAndSkinOfHisNumber)
{
    auto* scene = static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), "ref"));
    ASSERT_NE(scene, nullptr);
    // Remembered before the game starts, because the first referee draws with this shared node and
    // his face and skin replace its textures until the game ends.
    ZkTexture* ownFace = Material(&scene->nodes[0], "m_face", scene->materialCount)->texture.Get();
    ZkTexture* ownSkin = Material(&scene->nodes[0], "m_skin", scene->materialCount)->texture.Get();
    g_GameSettings.OptPlayerIntros = 0;
    StartGame(kGameTypeExhibition);
    Frames(2);
    auto* uniform = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "refuni"));
    ASSERT_NE(uniform, nullptr);
    const int first = Model_GetRefereeLookNumber(loaded_game::kHome);
    // The fixture's home team gives 4, so the referees must wear items 0004, 0005 and 0006.
    ASSERT_EQ(first, 4);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const RefereeLooks* l = Model_GetRefereeLooks(n);
        const RefereeModel* m = Model_GetRefereeModel(n);
        const std::string name = Numbered(first + n - 1);
        ASSERT_NE(l->face, nullptr) << "face " << name << " of RefFaces.iff";
        // Compared by address: the referee points at the item inside the package and has no copy
        // of his own.
        EXPECT_EQ(l->face, ZkRes_FindItem("RefFaces", ZkRes_FourCC("TXTR"), name.c_str()));
        ASSERT_NE(l->skinColours, nullptr) << "skin " << name << " of RefSkins.iff";
        ASSERT_TRUE(l->skinClut.entries) << "the skin palette was made";
        EXPECT_EQ(l->skinClut.count, 256);
        // Each referee has his own texture record with his own palette, which lets three skin
        // colours exist side by side.
        EXPECT_EQ(l->skinTexture.clut.Get(), &l->skinClut) << "the arm-and-leg texture through the skin";
        ASSERT_NE(m->node, nullptr);
        EXPECT_EQ(m->node == &scene->nodes[0], n == 1) << "the first referee draws the scene itself";
        EXPECT_EQ(Material(m->node, "m_face", scene->materialCount)->texture.Get(), l->face);
        EXPECT_EQ(Material(m->node, "m_skin", scene->materialCount)->texture.Get(), &l->skinTexture);
        // Unlike face and skin, the uniform is one texture for all three referees.
        EXPECT_EQ(Material(m->node, "m_uni_DOUBLESIDED", scene->materialCount)->texture.Get(), uniform);
        EXPECT_NE(m->node->orMask & kZkDrawNearByRadius, 0u);
        // Holds in both directions: a part with a size has a buffer, and an empty part has none.
        for (const ZkMeshCache& c : m->caches)
            for (const ZkMeshCachePart& part : c.parts)
                EXPECT_EQ(part.size != 0, bool(part.buffer)) << "baked at load";
        // The simulation's referee stands at his drawn height.
        EXPECT_FLOAT_EQ(Model_GetRefereeSize(n), l->sizeScale);
    }
    EXPECT_NE(Model_GetRefereeShadowMesh(), nullptr);
    // The palettes of two referees must be separate records, not one shared by both.
    EXPECT_NE(std::memcmp(&Model_GetRefereeLooks(1)->skinClut, &Model_GetRefereeLooks(2)->skinClut, sizeof(ZkClut)), 0);
    EndGame();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Model_GetRefereeModel(n)->node, nullptr) << "released with the game";
        EXPECT_FALSE(Model_GetRefereeLooks(n)->skinClut.entries);
    }
    // The shared scene outlives the game: it wears its own textures again.
    EXPECT_EQ(Material(&scene->nodes[0], "m_face", scene->materialCount)->texture.Get(), ownFace);
    EXPECT_EQ(Material(&scene->nodes[0], "m_skin", scene->materialCount)->texture.Get(), ownSkin);
}

TEST_F(RefereesInGame, OtherHomeTeamsGiveOtherNumbers)
{
    g_GameSettings.GameType = kGameTypeExhibition;
    // The teams set below are locals that last one pass of the loop, so the real record has to go
    // back when the loop is done.
    TeamRecord* saved = Settings_GetHomeTeam();
    for (int32_t id : {5, 3}) {
        SCOPED_TRACE(id);
        TeamRecord team{};
        team.id = id;
        Settings_SetHomeTeam(&team);
        // The first ask queues the streamed items (the slots of a past
        // frame may go); once in, they are found.
        ZkRes_CountFrame();
        Model_ChooseRefereeLooks();
        ZkRes_WaitForLoads();
        Model_ChooseRefereeLooks();
        // Team 5 must give 0007 to 0009 and team 3 must give 0001 to 0003. With the 4 of the
        // default home team, all three groups are covered.
        const int first = id == 5 ? 7 : 1;
        for (int n = 1; n <= 3; ++n) {
            const std::string name = Numbered(first + n - 1);
            ASSERT_NE(Model_GetRefereeLooks(n)->face, nullptr) << name;
            EXPECT_EQ(Model_GetRefereeLooks(n)->face, ZkRes_FindItem("RefFaces", ZkRes_FourCC("TXTR"), name.c_str()));
            EXPECT_EQ(Model_GetRefereeLooks(n)->skinColours,
                      ZkRes_FindItemRecord("RefSkins", ZkRes_FourCC("DATA"), name.c_str()));
        }
    }
    Settings_SetHomeTeam(saved);
}

// Here the referee packages are loaded, so the missing nodes come from the game type and not from
// missing data.
TEST_F(RefereesInGame, APracticeGameHasNoRefereeModels)
{
    StartGame(kGameTypePractice);
    Frames(2);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Model_GetRefereeModel(n)->node, nullptr);
        EXPECT_FALSE(Model_GetRefereeLooks(n)->skinClut.entries);
    }
    EndGame();
}

TEST_F(RefereesInGame, DrawsAlternateTheirBakedPackets)
{
    g_GameSettings.OptPlayerIntros = 0;
    StartGame(kGameTypeExhibition);
    Frames(1);
    const RefereeModel* m = Model_GetRefereeModel(2);
    ASSERT_NE(m->node, nullptr);
    // A view straight at the referee, standing 500 cm in front of it.
    ZkView view;
    ZkView_InitOrthographic(&view);
    ZkView_SetProjection(&view, 224.0f, -320.0f, 640.0f, 448.0f, 1.0f, 1000.0f);
    // The joints below are identities, which puts the referee at the origin; the eye is 500 back
    // along z and looks along +z towards him.
    const float eye[3] = {0.0f, 100.0f, -500.0f};
    const float forward[3] = {0.0f, 0.0f, 1.0f};
    const float up[3] = {0.0f, -1.0f, 0.0f};
    const float right[3] = {1.0f, 0.0f, 0.0f};
    ZkView_SetFromAxes(&view, eye, forward, up, right);
    ZkMatrix joints[kPlayerJointCount] = {};
    for (ZkMatrix& j : joints)
        j.m[0] = j.m[5] = j.m[10] = j.m[15] = 1.0f;
    const int before = m->cacheIndex;
    ZkRender_BeginFrame();
    ZkView_Apply(&view);
    Model_DrawReferee(2, joints);
    // There are two caches, 0 and 1, so one draw flips the index. The two draws that follow flip
    // it there and back, and after three it again differs from the start.
    EXPECT_EQ(m->cacheIndex, 1 - before) << "each draw in view takes the other cache";
    Model_DrawReferee(2, joints);
    Model_DrawReferee(2, joints);
    ZkRender_EndFrame();
    EXPECT_EQ(m->cacheIndex, 1 - before);
    // The node keeps the address of the caller's matrices and not a copy, so the array has to stay
    // alive while the frame is being drawn.
    EXPECT_EQ(m->node->jointMatrices.Get(), joints[0].m) << "drawn at the joints given";
    EndGame();
}

} // namespace
