// Player appearance on the default data set's generated player models: the
// optional pieces shown or hidden from each record's bytes, the textures the
// model-material table binds per side and detail, the away undershirt's
// tinted palette, the practice game's uniforms and numbers, and two players
// whose records differ looking different.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Game/anim/Model.h"
#include "Game/anim/PlayerBody.h"
#include "Game/anim/PlayerLooks.h"
#include "Game/anim/PlayerModels.h"
#include "Game/arena/Arena.h"
#include "Game/arena/Crowd.h"
#include "Game/core/GameServices.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zktexture.h"
#include "gfx/mesh_machine.h"
#include "lib/model_gen.h"
#include "lib/texture_writer.h"

namespace {

PlayerRecord s_players[2][2];
TeamRecord s_teams[2];

const ModelLooksServices kArenaPalettes = {Tex_ShareWithPalette, Clut_Fill, Crowd_WriteClutRamp};

// An 8-bit uniform texture through a palette (so that practice can retint it).
TextureImage PalettedUniform()
{
    TextureImage t;
    t.name = "unif";
    t.width = t.height = 8;
    t.bitsPerPixel = 8;
    t.pixels.assign(64, 7);
    t.clutOffset = 64;
    t.hasPalette = true;
    t.palette.name = "unif_pal";
    t.palette.entries = TextureWriter_PaletteEntries(std::vector<uint32_t>(256, 0x80336699u), 32, false);
    return t;
}

class PlayerLooks : public meshtest::Scenes {
protected:
    void Register() override
    {
        meshtest::Scenes::Register();
        ASSERT_EQ(ZkTexture_ChunkRegister(), 1);
    }
    void Unregister() override
    {
        ZkTexture_ChunkUnregister();
        meshtest::Scenes::Unregister();
    }
    void SetUp() override
    {
        meshtest::Scenes::SetUp();
        if (HasFatalFailure())
            return;
        savedType = g_GameSettings.GameType;
        Model_SetLooksServices(&kArenaPalettes);
        std::memset(static_cast<void*>(s_players), 0, sizeof s_players);
        std::memset(static_cast<void*>(s_teams), 0, sizeof s_teams);
        for (int side = 0; side < 2; ++side) {
            s_teams[side].id = side ? 7 : 3;
            s_teams[side].rosterCount = 2;
            for (int i = 0; i < 2; ++i) {
                PlayerRecord& p = s_players[side][i];
                p.id = uint16_t(side * 10 + i + 1);
                p.side = uint32_t(side);
                p.height = 78;
                p.jersey = uint8_t(10 + i);
                Byte(&p, 86, -1);   // no goggles
                s_teams[side].roster[i] = &p;
            }
        }
        const ModelLooks looks;
        PackageWriter lods;
        std::string error;
        for (int level = 0; level < 3; ++level) {
            ASSERT_TRUE(SceneWriter_AddScene(&lods, ZkRes_FourCC("SCNE"), ModelGen_HeadHands(looks, level), &error));
            ASSERT_TRUE(SceneWriter_AddScene(&lods, ZkRes_FourCC("SCNE"), ModelGen_Body(looks, level), &error));
        }
        ASSERT_TRUE(SceneWriter_AddScene(&lods, ZkRes_FourCC("SCNE"), ModelGen_Skeleton(), &error));
        ASSERT_TRUE(SceneWriter_AddScene(&lods, ZkRes_FourCC("SCNE"), ModelGen_Accessories(looks), &error)) << error;
        for (const TextureImage& t : ModelGen_LookTextures(looks))
            TextureWriter_AddTexture(&lods, ZkRes_FourCC("TXTR"), t);
        ASSERT_EQ(Load("LODs", lods.bytes), "");
        PackageWriter global;
        TextureWriter_AddTexture(&global, ZkRes_FourCC("TXTR"), SolidTexture("homeshoe"));
        TextureWriter_AddTexture(&global, ZkRes_FourCC("TXTR"), SolidTexture("awayshoe"));
        ASSERT_EQ(Load("GLOBAL", global.bytes), "");
        for (const char* side : {"HOME", "AWAY"}) {
            PackageWriter team;
            TextureWriter_AddTexture(&team, ZkRes_FourCC("TXTR"), PalettedUniform());
            ASSERT_EQ(Load(side, team.bytes), "");
        }
        PackageWriter uni;
        for (int level = 0; level < 3; ++level)
            ASSERT_TRUE(SceneWriter_AddScene(&uni, ZkRes_FourCC("SCNE"), ModelGen_Uniform(looks, level), &error));
        disc.Put("uni0.iff", uni.bytes);
    }
    void TearDown() override
    {
        Model_FreePlayerModels();
        Model_UnloadTeamPlayers();
        Model_SetLooksServices(nullptr);
        Model_SetPreviewMode(0);
        g_GameSettings.GameType = savedType;
        meshtest::Scenes::TearDown();
    }

    static TextureImage SolidTexture(const std::string& name)
    {
        TextureImage t;
        t.name = name;
        t.width = t.height = 8;
        t.pixels.assign(8 * 8 * 4, 0x80);
        return t;
    }
    static void Byte(PlayerRecord* p, int offset, int value)
    {
        p->appearance[PlayerAppearanceIndex(offset)] = uint8_t(int8_t(value));
    }

    void LoadModels(int gameType = kGameTypeExhibition)
    {
        g_GameSettings.GameType = gameType;
        Model_SetupTeamPlayers(&s_teams[0], &s_teams[1]);
        ZkRes_WaitForLoads();
        Model_LoadPlayerModels();
    }

    static bool Hidden(ZkScene* scene, const char* material)
    {
        const ZkMaterial* m = ZkScene_FindMaterial(scene, material);
        EXPECT_TRUE(m) << material;
        return m && (m->flags & kZkMaterialHidden);
    }
    static ZkTexture* Bound(ZkScene* scene, const char* material)
    {
        const ZkMaterial* m = ZkScene_FindMaterial(scene, material);
        EXPECT_TRUE(m) << material;
        return m ? m->texture.Get() : nullptr;
    }
    static ZkTexture* Item(const char* package, const char* name)
    {
        return static_cast<ZkTexture*>(ZkRes_FindItem(package, ZkRes_FourCC("TXTR"), name));
    }
    // The materials of the instance that the looks have hidden.
    static std::set<std::string> HiddenSet(ZkScene* scene)
    {
        std::set<std::string> out;
        for (uint32_t i = 0; scene && i < scene->materialCount; ++i)
            if (scene->materials[i].flags & kZkMaterialHidden)
                out.insert(scene->materials[i].name.Get());
        return out;
    }

    int32_t savedType = 0;
};

TEST_F(PlayerLooks, TheBodysPiecesShowFromTheRecordsBytes)
{
    LoadModels();
    PlayerRecord* p = &s_players[0][0];
    ModelInstance* m = Model_GetInstance(p);
    ASSERT_TRUE(m && m->lods[0].body);
    ZkScene* body = m->lods[0].body.Get();
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> bytes;
        std::vector<const char*> shown, hidden;
    };
    const Case cases[] = {
        {"no socks", {{98, 0}}, {}, {"anklesockshdr", "mediumsockshdr", "highsockshdr"}},
        {"medium socks", {{98, 2}}, {"mediumsockshdr"}, {"anklesockshdr", "highsockshdr"}},
        {"high socks", {{98, 3}}, {"highsockshdr"}, {"anklesockshdr", "mediumsockshdr"}},
        {"socks past the three", {{98, 4}}, {}, {"anklesockshdr", "mediumsockshdr", "highsockshdr"}},
        {"no undershirt", {{84, 0}},
         {"shouldershdr", "l_upperarmshdr", "r_upperarmshdr"},
         {"t1shdr_DOUBLESIDED", "t2shdr_DOUBLESIDED", "nckshdr_DOUBLESIDED"}},
        {"sleeveless", {{84, 1}}, {"t2shdr_DOUBLESIDED", "nckshdr_DOUBLESIDED", "shouldershdr"}, {"t1shdr_DOUBLESIDED"}},
        {"sleeves", {{84, 2}},
         {"t1shdr_DOUBLESIDED", "nckshdr_DOUBLESIDED"},
         {"t2shdr_DOUBLESIDED", "shouldershdr", "l_upperarmshdr", "r_upperarmshdr"}},
        {"sleeves over upper-arm pads", {{84, 2}, {100, 1}, {101, 2}},
         {"l_upperarmpadshdr", "r_upperarmpadshdr"},
         {"l_upperarmshdr", "r_upperarmshdr"}},
        {"upper-arm pad without sleeves", {{100, 1}}, {"l_upperarmpadshdr", "r_upperarmshdr"}, {"l_upperarmshdr", "r_upperarmpadshdr"}},
        {"left elbow pad", {{106, 1}}, {"l_elbowpadshdr", "r_elbowshdr"}, {"l_elbowshdr", "r_elbowpadshdr"}},
        {"right forearm pad", {{111, 3}}, {"r_forearmpadshdr", "l_forearmuppershdr"}, {"r_forearmuppershdr", "l_forearmpadshdr"}},
        {"a negative pad byte is none", {{107, -1}}, {"r_elbowshdr"}, {"r_elbowpadshdr"}},
        {"wrist bands", {{103, 1}, {105, 200}}, {"l_wristband", "r_wristband"}, {"l_wristshdr", "r_wristshdr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int offset = 81; offset < 125; ++offset)
            Byte(p, offset, offset == 86 ? -1 : 0);
        for (const auto& [offset, value] : c.bytes)
            Byte(p, offset, value);
        Model_ApplyAccessories(&s_teams[0], p, body);
        for (const char* name : c.shown)
            EXPECT_FALSE(Hidden(body, name)) << name;
        for (const char* name : c.hidden)
            EXPECT_TRUE(Hidden(body, name)) << name;
    }
    // An undershirt value past the three leaves its pieces as they were.
    Byte(p, 84, 1);
    Model_ApplyAccessories(&s_teams[0], p, body);
    Byte(p, 84, 3);
    Model_ApplyAccessories(&s_teams[0], p, body);
    EXPECT_FALSE(Hidden(body, "t2shdr_DOUBLESIDED"));
    EXPECT_TRUE(Hidden(body, "t1shdr_DOUBLESIDED"));
}

TEST_F(PlayerLooks, TheHeadsPiecesShowFromTheRecordAndTheTeamsHeadband)
{
    LoadModels();
    PlayerRecord* p = &s_players[1][0];
    ModelInstance* m = Model_GetInstance(p);
    ASSERT_TRUE(m && m->accessories);
    ZkScene* head = m->accessories.Get();
    TeamRecord* home = Game_GetHomeTeam();
    TeamRecord* away = &s_teams[1];
    Model_ApplyAccessories(away, p, m->lods[0].body.Get());
    EXPECT_TRUE(Hidden(head, "headband_mat"));
    EXPECT_TRUE(Hidden(head, "goggles"));
    EXPECT_TRUE(Hidden(head, "face")) << "no afro";
    // The away team earned headbands: every away player wears one.
    Model_SetTeamHeadband(1, 1);
    Model_ApplyAccessories(away, p, m->lods[0].body.Get());
    EXPECT_FALSE(Hidden(head, "headband_mat"));
    Model_ApplyAccessories(home, p, m->lods[0].body.Get());
    EXPECT_TRUE(Hidden(head, "headband_mat")) << "the flag is the away side's";
    Model_SetTeamHeadband(1, 0);
    Byte(p, 89, 1);
    Byte(p, 86, 0);
    Byte(p, 81, 2);
    Model_ApplyAccessories(away, p, m->lods[0].body.Get());
    EXPECT_FALSE(Hidden(head, "headband_mat"));
    EXPECT_FALSE(Hidden(head, "goggles"));
    EXPECT_FALSE(Hidden(head, "face"));
    EXPECT_FALSE(Hidden(m->lods[0].headHands.Get(), "face")) << "the head itself stays";
}

TEST_F(PlayerLooks, EachSideAndDetailWearsItsOwnTextures)
{
    PlayerRecord* home = &s_players[0][0];
    PlayerRecord* away = &s_players[1][0];
    Byte(away, 86, 3);
    // The game's records need not carry their side word: the team he is
    // dressed for decides.
    away->side = 0;
    LoadModels();
    PlayerModelSet& set = g_PlayerModels;
    ModelInstance* h = Model_GetInstance(home);
    ModelInstance* a = Model_GetInstance(away);
    ASSERT_TRUE(h && a);
    EXPECT_STREQ(h->packageName.Get(), "HOME");
    EXPECT_STREQ(a->packageName.Get(), "AWAY");
    ZkTexture* ownFace = Bound(h->lods[0].headHands.Get(), "face");
    Model_SetupPlayerLooks(h);
    Model_SetupPlayerLooks(a);

    EXPECT_EQ(Bound(h->lods[0].body.Get(), "shoe"), Item("GLOBAL", "homeshoe"));
    EXPECT_EQ(Bound(a->lods[0].body.Get(), "shoe"), Item("GLOBAL", "awayshoe"));
    EXPECT_EQ(Bound(h->lods[0].body.Get(), "t1shdr_DOUBLESIDED"), Item(nullptr, "tshirt"));
    EXPECT_EQ(Bound(a->lods[2].body.Get(), "t1shdr_DOUBLESIDED"), &set.awayShirtTexture);
    EXPECT_EQ(Bound(h->lods[1].body.Get(), "anklesockshdr"), Item(nullptr, "sock"));
    EXPECT_EQ(Bound(h->lods[0].body.Get(), "l_elbowpadshdr"), Item(nullptr, "elbowpad"));
    EXPECT_EQ(Bound(h->lods[0].body.Get(), "r_wristband"), Item(nullptr, "headband"));
    EXPECT_EQ(Bound(a->accessories.Get(), "goggles"), Item(nullptr, "goggles03"));
    EXPECT_EQ(Bound(h->lods[0].uniform.Get(), "uniform_DOUBLESIDED"), set.homeUniformTexture.Get());
    EXPECT_EQ(Bound(h->lods[1].uniform.Get(), "uniform_DOUBLESIDED"), set.homeUniformTextureHalf.Get());
    EXPECT_EQ(Bound(a->lods[0].uniform.Get(), "uniform_DOUBLESIDED"), set.awayUniformTexture.Get());
    EXPECT_EQ(Bound(a->lods[2].uniform.Get(), "uniform_DOUBLESIDED"), set.awayUniformTextureHalf.Get());
    ASSERT_TRUE(h->showNumber);
    const ZkMaterial* number = ZkScene_FindMaterial(h->lods[0].uniform.Get(), "number");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->texture.Get(), &h->numberTexture);
    EXPECT_EQ(number->mipBias, -1.0f);
    EXPECT_FALSE(number->flags & kZkMaterialHidden);
    // Without a built head the face keeps its own texture; the lower
    // details wear a copy of it.
    EXPECT_EQ(Bound(h->lods[0].headHands.Get(), "face"), ownFace);
    EXPECT_EQ(Bound(h->lods[1].headHands.Get(), "face"), &h->faceHalfTexture);
    EXPECT_EQ(Bound(h->lods[2].headHands.Get(), "face"), &h->faceHalfTexture);
    EXPECT_EQ(h->faceHalfTexture.pixels.Get(), ownFace->pixels.Get());
    // Nothing is translucent but the floor reflection.
    EXPECT_EQ(ZkMaterial_GetBlendMode(ZkScene_FindMaterial(h->lods[0].body.Get(), "shoe")), kZkBlendOpaque);
    Model_BindPlayerTextures(h->lods[2].body.Get(), 1, home, "HOME", nullptr, 1);
    const ZkMaterial* shoe = ZkScene_FindMaterial(h->lods[2].body.Get(), "shoe");
    EXPECT_EQ(ZkMaterial_GetBlendMode(shoe), kZkBlendAlpha);
    EXPECT_EQ(shoe->color[3], 0.75f);
}

TEST_F(PlayerLooks, TheAwayUndershirtIsTheShirtsPaletteInTheAwayColour)
{
    LoadModels();
    const ZkTexture* shirt = Item(nullptr, "tshirt");
    ASSERT_TRUE(shirt && shirt->clut);
    const ZkTexture& away = g_PlayerModels.awayShirtTexture;
    ASSERT_TRUE(away.clut);
    EXPECT_EQ(away.pixels.Get(), shirt->pixels.Get()) << "the shirt's own pixels";
    EXPECT_EQ(away.clut->count, 256);
    const uint32_t c = TeamColors_GetColor(Game_GetAwayTeam()->id, 3, 0, 0);
    for (uint32_t i : {0u, 1u, 2u, 255u}) {
        const uint32_t e = ZkClut_GetColor(shirt->clut.Get(), i);
        uint32_t want = 0x80000000u;
        for (int s = 0; s < 24; s += 8)
            want |= ((((e >> s) & 0xFFu) * ((c >> s) & 0xFFu)) >> 8) << s;
        EXPECT_EQ(ZkClut_GetColor(away.clut.Get(), i), want) << i;
    }
}

TEST_F(PlayerLooks, APracticeShowsNoNumbersAndRampsTheUniformsButThePreviewShowsOne)
{
    LoadModels(kGameTypePractice);
    ModelInstance* h = Model_GetInstance(&s_players[0][0]);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->showNumber, 0);
    EXPECT_EQ(h->faceClip, 1);
    EXPECT_EQ(h->drawInMainPass, 1);
    for (float g : h->girth)
        EXPECT_EQ(g, 1.0f);
    Model_SetupPlayerLooks(h);
    EXPECT_TRUE(Hidden(h->lods[0].uniform.Get(), "number"));
    const ZkClut* home = Item("HOME", "unif")->clut.Get();
    EXPECT_EQ(ZkClut_GetColor(home, 0), 0x80000000u) << "black to white";
    const uint32_t mid = ZkClut_GetColor(home, 128);
    for (int s = 0; s < 24; s += 8)
        EXPECT_NEAR(double((mid >> s) & 0xFFu), 127.5, 1.0) << "half way at " << s;
    const TeamRecord* away = Game_GetAwayTeam();
    EXPECT_EQ(ZkClut_GetColor(Item("AWAY", "unif")->clut.Get(), 0), TeamColors_GetColor(away->id, 3, 0, 1) | 0x80000000u);

    Model_SetPreviewMode(1);
    Model_SetupJerseyNumber(h);
    EXPECT_EQ(h->showNumber, 1) << "the preview shows his number";
    ZkTexture_FreePixels(&h->numberTexture);
    h->showNumber = 0;
}

TEST_F(PlayerLooks, TwoPlayersWhoseRecordsDifferLookDifferent)
{
    PlayerRecord* a = &s_players[0][0];
    PlayerRecord* b = &s_players[0][1];
    Byte(b, 98, 3);    // high socks
    Byte(b, 84, 2);    // sleeves
    Byte(b, 106, 1);   // an elbow pad
    Byte(b, 89, 1);    // a headband
    b->height = 84;
    LoadModels();
    Model_SetupPlayerLooks(Model_GetInstance(a));
    Model_SetupPlayerLooks(Model_GetInstance(b));
    for (int level = 0; level < 3; ++level) {
        const std::set<std::string> ha = HiddenSet(Model_GetInstance(a)->lods[level].body.Get());
        const std::set<std::string> hb = HiddenSet(Model_GetInstance(b)->lods[level].body.Get());
        EXPECT_FALSE(ha.empty());
        EXPECT_NE(ha, hb) << level;
        EXPECT_TRUE(ha.count("highsockshdr") && !hb.count("highsockshdr"));
        EXPECT_TRUE(hb.count("l_elbowshdr") && !ha.count("l_elbowshdr"));
    }
    EXPECT_NE(HiddenSet(Model_GetInstance(a)->accessories.Get()), HiddenSet(Model_GetInstance(b)->accessories.Get()));
    EXPECT_GT(Model_GetSizeScale(b), Model_GetSizeScale(a));
}

} // namespace
