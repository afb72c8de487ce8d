// The championship cinematics on packages of the test's own: a scene the
// package lacks plays nothing and leaves nothing loaded, and a champion
// without a logo still sees its scene, the logo boards left bare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/arena/ArenaTypes.h"
#include "Game/arena/Cine.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "exhibition_package_fixture.h"
#include "lib/model_gen.h"
#include "lib/package_writer.h"
#include "lib/scene_writer.h"
#include "lib/texture_writer.h"

namespace {

class Cine : public ExhibitionPackageFixture {
protected:
    void Register() override
    {
        ExhibitionPackageFixture::Register();
        ASSERT_EQ(ZkRes_InitCacheIndexHandler(), 1);
    }
    void Unregister() override
    {
        ZkRes_ShutdownCacheIndexHandler();
        ExhibitionPackageFixture::Unregister();
    }

    // cinematics.iff with the national scene alone; cinelogo with the logos
    // of teams 0 to 9.
    void PutPackages()
    {
        PackageWriter cine;
        std::string error;
        ASSERT_TRUE(SceneWriter_AddScene(&cine, ZkRes_FourCC("SCNE"),
                                         ModelGen_ChampionScene("pblchamp", "cameraShape1", {"logo_DOUBLESIDED"}),
                                         &error))
            << error;
        disc.Put("cinematics.iff", cine.bytes);
        std::vector<PackageStreamItem> logos;
        for (int team = 0; team < 10; ++team)
            logos.push_back({ZkRes_FourCC("TXTR"), ModelGen_TeamLogo(team).name,
                             TextureWriter_BuildTexture(ModelGen_TeamLogo(team)), 0});
        PackageWriter index;
        std::vector<uint8_t> items;
        ASSERT_TRUE(PackageWriter_BuildStreamed(logos, "cinelogo.dat", 0, true, &index, &items, &error)) << error;
        disc.Put("cinelogo.iff", index.bytes);
        disc.Put("cinelogo.dat", items);
    }

    static void ExpectNothingLoaded()
    {
        EXPECT_FALSE(ZkRes_FindItem("CINEMATICS", ZkRes_FourCC("SCNE"), "pblchamp"));
        EXPECT_FALSE(ZkRes_FindItem("TEXTURES", ZkRes_FourCC("TXTR"), "007"));
        EXPECT_EQ(ZkRes_IsIdle(), 1);
    }
};

TEST_F(Cine, AMissingSceneSkipsTheCinematic)
{
    PutPackages();
    Cine_PlayRegional(7, 1);
    const CineState* s = Cine_GetState();
    EXPECT_EQ(s->kind, kCineEast);
    EXPECT_EQ(s->champion, 7);
    EXPECT_EQ(s->played, 0);
    EXPECT_EQ(s->frames, 0);
    EXPECT_EQ(s->voiceGroup, kCineNoVoices);
    ExpectNothingLoaded();
}

TEST_F(Cine, NoPackagesAtAllSkipTheCinematic)
{
    Cine_PlayNational(7);
    EXPECT_EQ(Cine_GetState()->played, 0);
    EXPECT_EQ(Cine_GetState()->frames, 0);
    ExpectNothingLoaded();
}

// Without the services above the arena (the game's start-up gives them)
// the cinematic is asked for but neither loads nor plays.
TEST_F(Cine, WithoutItsServicesNoCinematicPlays)
{
    PutPackages();
    Cine_SetServices(nullptr);
    Cine_PlayNational(7);
    EXPECT_EQ(Cine_GetState()->kind, kCineNational);
    EXPECT_EQ(Cine_GetState()->played, 0);
    ExpectNothingLoaded();
    Cine_PlayChampionship();
    EXPECT_EQ(Cine_GetState()->kind, kCineNone);
    Game_RegisterArenaServices();
}

TEST_F(Cine, TheNationalSceneShowsTheChampionsLogoAndATeamWithoutOneStillSeesIt)
{
    PutPackages();
    struct Case {
        int team;
        const char* logo;
        int shown;
    } cases[] = {{7, "007", 1}, {850, "850", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        Cine_PlayNational(c.team);
        const CineState* s = Cine_GetState();
        EXPECT_EQ(s->kind, kCineNational);
        EXPECT_STREQ(s->logoName, c.logo);
        EXPECT_EQ(s->played, 1);
        EXPECT_EQ(s->skipped, 0);
        EXPECT_EQ(s->logoShown, c.shown);
        // The scene's 3 s: the start delay, then a second more.
        EXPECT_GE(s->clock, 0.9f);
        EXPECT_LT(s->clock, 1.1f);
        EXPECT_EQ(s->scene, nullptr);
        EXPECT_EQ(s->logo, nullptr);
        ExpectNothingLoaded();
    }
}

// The mode as a table of the test's own: a final whose schedule entry is
// missing, or whose winner is neither of the game's slots, plays nothing
// (and reads no entry that is not there); a won final of the mode's game
// asks for the national cinematic of the game's own copy of the team.
struct FakeMode {
    int type = 3, day = 28, winner = 5, wins = 1;
    const uint8_t* entry = nullptr;
};
FakeMode s_mode;
TeamRecord s_home, s_away;

TEST_F(Cine, AChampionIsTakenFromTheGamesOwnTeamsAndAMissingEntryPlaysNothing)
{
    static const CineServices kFake = {
        [] { return s_mode.type; },
        [] { return s_mode.day; },
        [] { return 0; },
        [](int, int) { return s_mode.winner; },
        [](int, int) { return s_mode.wins; },
        [](int, int) { return s_mode.entry; },
        [](int) -> TeamRecord* { return nullptr; },
        [](const TeamRecord*) { return 0; },
        [] { return &s_home; },
        [] { return &s_away; },
        [](const AudioSound*) { return 1u; },
        [](uint32_t, uint32_t) {},
        [](uint32_t) {},
        [](uint32_t) {},
        [](int) { return 1.0f; },
        [](ZkScene*, const char*, int, float, float, int (*)(float), void (*)()) {},
        [](int, int) { return 0u; },
        [](int, int, uint32_t) {},
    };
    s_home.id = 41;
    s_away.id = 42;
    const uint8_t winnerAway[3] = {0, 9, 5}, neither[3] = {0, 9, 8};
    struct Case {
        const char* what;
        const uint8_t* entry;
        int kind, champion;
    } cases[] = {
        {"no entry", nullptr, kCineNone, 0},
        {"the winner is neither side", neither, kCineNone, 0},
        {"the away side won", winnerAway, kCineNational, 42},
    };
    Cine_SetServices(&kFake);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_mode.entry = c.entry;
        Cine_PlayChampionship();
        EXPECT_EQ(Cine_GetState()->kind, c.kind);
        EXPECT_EQ(Cine_GetState()->champion, c.champion);
    }
    Game_RegisterArenaServices();
}

} // namespace
