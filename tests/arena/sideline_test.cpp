// The cheerleaders and sideline coaches: their looks and heights, and the
// coaches' reactions, alone and in a game on the default data set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Game/anim/AnimServices.h"
#include "Game/anim/KAnim.h"
#include "Game/arena/Cheer.h"
#include "Game/arena/Coach.h"
#include "Game/arena/CoachReactions.h"
#include "Game/arena/Figures.h"
#include "Game/arena/Shadow.h"
#include "Game/arena/SidelineModel.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/SpotBehaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/moves/CoachMoves.h"
#include "Game/anim/PlayerModels.h"
#include "Game/screens/ScreenServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/sim/CrowdMood.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Platform/ee/ee_memory.h"
#include "support/loaded_game_fixture.h"

namespace {

TEST(CoachLooks, FaceIsTheTeamOrTheUsersCoachModulo370)
{
    const int teams[kCoachUsers] = {-1, 12, -1, -1};
    const int coaches[kCoachUsers] = {-1, 745, -1, -1};
    struct Case {
        int team, career, want;
    } cases[] = {
        {400, 0, 30}, {7, 0, 7}, {369, 0, 369}, {370, 0, 0},
        {12, 1, 745 % 370},   // a user's coach runs team 12 in a career game
        {12, 0, 12},          // outside the career the team's own face
        {13, 1, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Coach_PickFace(c.team, c.career, teams, coaches), c.want) << "team " << c.team;
    EXPECT_EQ(Coach_PickFace(-1, 0, nullptr, nullptr), 369) << "never outside 0-369";
}

TEST(CoachLooks, HeightIsInchesOverTheModels72)
{
    EXPECT_FLOAT_EQ(Coach_HeightFactor(nullptr), 1.0f);
    TeamRecord team{};
    EXPECT_FLOAT_EQ(Coach_HeightFactor(&team), 1.0f) << "a missing height";
    team.coachHeight = 78;
    EXPECT_FLOAT_EQ(Coach_HeightFactor(&team), 78.0f / 72.0f);
}

TEST(CheerLooks, HeightsLieBetween60And69Inches)
{
    ZkRandom r;
    ZkRandom_Seed(&r, 3);
    float lo = 10.0f, hi = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const float f = Cheer_DrawHeightFactor(&r);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_GE(lo, 60.0f / 72.0f);
    EXPECT_LE(hi, 69.0f / 72.0f);
    EXPECT_LT(lo, 61.0f / 72.0f);
    EXPECT_GT(hi, 68.0f / 72.0f);
}

TEST(CheerLooks, PaletteTakesTheSkinOnlyFromAWholeSkinPalette)
{
    std::vector<uint8_t> skin(256 * 4);
    for (size_t i = 0; i < skin.size(); i += 4) {
        skin[i] = 0x11;
        skin[i + 1] = 0x22;
        skin[i + 2] = 0x33;
        skin[i + 3] = 0x80;
    }
    uint32_t palette[kCheerPaletteSize];
    Cheer_BuildPalette(nullptr, skin.data(), uint32_t(skin.size()), nullptr, palette);
    EXPECT_EQ(palette[kCheerSkinFirst], 0x80332211u);
    EXPECT_EQ(palette[kCheerSkinLast], 0x80332211u);
    EXPECT_EQ(palette[kCheerSkinFirst - 1], 0u) << "outside the skin entries: the face's colours";
    EXPECT_EQ(palette[kCheerSkinLast + 1], 0u);
    // A short palette is refused whole, never read past its end.
    Cheer_BuildPalette(nullptr, skin.data(), uint32_t(skin.size() - 1), nullptr, palette);
    EXPECT_EQ(palette[kCheerSkinFirst], 0u);
}

TEST(CheerLooks, UniformRampsRunFromColourToShade)
{
    EXPECT_EQ(Cheer_RampColor(0x00000000u, 0xff2f10f0u, 0, 48), 0x00000000u);
    EXPECT_EQ(Cheer_RampColor(0x00000000u, 0xff2f10f0u, 47, 48), 0xff2f10f0u);
    EXPECT_EQ(Cheer_RampColor(0x10101010u, 0x10101010u, 20, 48), 0x10101010u);
    const uint32_t mid = Cheer_RampColor(0x000000ffu, 0x00000000u, 24, 48);
    EXPECT_GT(mid & 0xffu, 0x70u);
    EXPECT_LT(mid & 0xffu, 0x90u);
}

TEST(CoachReactionLists, ListedSituationsHaveAnimationsOfTheDefaultSet)
{
    for (int s = 0; s < kCoachSituationCount; ++s)
        for (int second = 0; second < 2; ++second) {
            const CoachReactionList l = Arena_GetCoachReactionList(s, second);
            for (int i = 0; i < l.count; ++i)
                EXPECT_TRUE(l.anims[i] >= 1129 && l.anims[i] <= 1134) << s;
        }
    EXPECT_GT(Arena_GetCoachReactionList(3, 0).count, 0);
    EXPECT_GT(Arena_GetCoachReactionList(7, 1).count, 0);
    EXPECT_EQ(Arena_GetCoachReactionList(44, 0).count, 0);
    EXPECT_EQ(Arena_GetCoachReactionList(-1, 0).count, 0);
}

class SidelineInGame : public LoadedGame {
protected:
    static void SetUpTestSuite()
    {
        LoadedGame::SetUpTestSuite();
        ZkScene_ChunkRegister();
        ZkTexture_ChunkRegister();
        // What the game's start-up loads: the coach model with the levels
        // of detail, and the coaches' and cheerleaders' faces.
        ZkRes_LoadPackage("LODs", "lods.iff", &s_lods, nullptr, nullptr);
        ZkRes_LoadPackage("GLOBAL", "global.iff", &s_global, nullptr, nullptr);
        Coach_LoadPackages();
        Cheer_LoadFaces();
        // The animations, so that the coaches' moves play out and end.
        KAnim_LoadPackages();
        ZkRes_WaitForLoads();
        KAnim_Init();
    }
    static void TearDownTestSuite()
    {
        KAnim_Shutdown();
        Cheer_UnloadFaces();
        Coach_UnloadPackages();
        ZkRes_UnloadPackage("GLOBAL");
        ZkRes_UnloadPackage("LODs");
        ZkTexture_ChunkUnregister();
        ZkScene_ChunkUnregister();
        LoadedGame::TearDownTestSuite();
    }
    static inline ZkResPackage s_lods, s_global;
    ArenaCoachState& S() { return g_ArenaCoachState; }
    // A game without the introductions' walk-out: play starts at once.
    void StartPlay()
    {
        g_GameSettings.OptPlayerIntros = 0;
        StartGame(kGameTypeExhibition);
        Frames(2);
    }
    // The coach at rest, fresh from a reset.
    void Rest(int side)
    {
        Arena_CoachReact(side, 2);
        ASSERT_EQ(S().reacting[side], 0);
    }
};

TEST_F(SidelineInGame, CheerleadersAndCoachesAreDressedForAGame)
{
    StartGame(kGameTypeExhibition);
    Frames(2);
    const CheerSquad* squad = Cheer_GetSquad();
    ASSERT_EQ(squad->ready, 1);
    EXPECT_GE(squad->uniformSet, 0);
    EXPECT_LE(squad->uniformSet, 2);
    EXPECT_NE(squad->scenes[0], nullptr) << "\"Cheer0\" of cheerleader.iff";
    EXPECT_NE(squad->scenes[1], nullptr) << "\"Cheer1\"";
    for (int i = 0; i < kCheerCount; ++i) {
        EXPECT_NE(squad->members[i].face, nullptr) << "face " << i + 1 << " of CheerFaces.iff";
        EXPECT_NE(squad->members[i].palette[kCheerSkinFirst], 0u) << "her skin tone";
        EXPECT_FLOAT_EQ(Cheer_GetHeightFactor(i), squad->members[i].heightFactor);
        EXPECT_GE(Cheer_GetHeightFactor(i), 60.0f / 72.0f);
        EXPECT_LE(Cheer_GetHeightFactor(i), 69.0f / 72.0f);
    }
    EXPECT_FLOAT_EQ(Cheer_GetHeightFactor(8), 1.0f);
    EXPECT_EQ(ZkRes_IsItemPresent("CheerSkins", ZkRes_FourCC("DATh"), "01"), 0) << "unloaded after the set-up";

    const CoachSideline* side = Coach_GetSideline();
    ASSERT_EQ(side->ready, 1);
    EXPECT_NE(side->scene, nullptr);
    for (int team = 0; team < 2; ++team) {
        const SidelineCoach& c = side->coaches[team];
        EXPECT_EQ(c.face, team == 0 ? loaded_game::kHome : loaded_game::kAway);
        EXPECT_GE(c.suit, 0);
        EXPECT_LT(c.suit, kCoachSuitCount);
        EXPECT_NE(c.faceTexture, nullptr);
        EXPECT_NE(c.suitTexture, nullptr);
        EXPECT_NE(c.skinPalette[0], 0u) << "the skin palette of CoachSkins.iff";
    }
    const int before = side->coaches[0].drawFrame;
    ZkMatrix joints[kSimJointCount] = {};
    Arena_DrawCoach(0, joints);
    EXPECT_NE(side->coaches[0].drawFrame, before) << "each draw flips the toggle";
    Arena_DrawCoach(0, joints);
    EXPECT_EQ(side->coaches[0].drawFrame, before);
    EndGame();
}

TEST_F(SidelineInGame, PracticeHasNoCheerleadersNorCoaches)
{
    StartGame(kGameTypePractice);
    Frames(2);
    EXPECT_EQ(Cheer_GetSquad()->ready, 0);
    EXPECT_EQ(Coach_GetSideline()->ready, 0);
    EXPECT_FLOAT_EQ(Cheer_GetHeightFactor(0), 1.0f);
    EndGame();
}

TEST_F(SidelineInGame, ReactionsFollowTheSituationTable)
{
    StartGame(kGameTypeExhibition);
    Frames(2);
    ASSERT_NE(g_HomeCoach, nullptr);
    // The codes without a reaction change only the last situation.
    for (int code : {22, 23, 33, 36, 37, 38, 39, 40, 41}) {
        Rest(0);
        Arena_CoachReact(0, code);
        EXPECT_EQ(S().lastSituation[0], code);
        EXPECT_EQ(S().reacting[0], 0) << code;
    }
    // Codes 19, 30 and 31 react from their own lists at once, even mid-walk
    // or after another code; 30 and 31 drop the flag situation first.
    for (int code : {19, 30, 31}) {
        SCOPED_TRACE(code);
        Rest(0);
        Arena_CoachReact(0, 13);   // at rest after another code
        Arena_CoachReact(0, 28);
        Arena_CoachReact(0, code);
        EXPECT_EQ(S().reacting[0], 1);
        EXPECT_EQ(S().running[0], 1);
        EXPECT_EQ(S().lastSituation[0], code);
        const CoachReactionList own = Arena_GetCoachReactionList(code, 0);
        ASSERT_GT(own.count, 0);
        bool fromOwn = false;
        for (int i = 0; i < own.count; ++i)
            fromOwn |= S().chosenAnim[0] == own.anims[i];
        EXPECT_TRUE(fromOwn);
        EXPECT_EQ(S().flags[0][kCoachFlagCrouch], code == 19 ? 1 : 0);
    }
    // Out of range: nothing at all.
    Rest(0);
    Arena_CoachReact(0, 44);
    Arena_CoachReact(0, -1);
    EXPECT_EQ(S().lastSituation[0], 2);

    // Code 5 reacts fresh from a reset; a second code mid-reaction replaces it.
    Rest(0);
    Arena_CoachReact(0, 5);
    EXPECT_EQ(S().reacting[0], 1);
    const CoachReactionList bad = Arena_GetCoachReactionList(5, 0);
    bool listed = false;
    for (int i = 0; i < bad.count; ++i)
        listed |= S().chosenAnim[0] == bad.anims[i];
    EXPECT_TRUE(listed);
    Arena_CoachReact(0, 10);
    EXPECT_EQ(S().reacting[0], 1);
    EXPECT_EQ(S().lastSituation[0], 10);
    // At rest after another code, a reaction code is ignored.
    S().reacting[0] = 0;
    Arena_CoachReact(0, 13);
    EXPECT_EQ(S().reacting[0], 0);

    // A flag situation holds its flag and keeps reactions off.
    Rest(0);
    Arena_CoachReact(0, 28);
    EXPECT_EQ(S().flags[0][kCoachFlagCrouch], 1);
    S().lastSituation[0] = 2;
    Arena_CoachReact(0, 5);
    EXPECT_EQ(S().reacting[0], 0);
    Arena_CoachReact(0, 2);
    EXPECT_EQ(S().flags[0][kCoachFlagCrouch], 0) << "a reset clears the flags";
    EndGame();
}

TEST_F(SidelineInGame, Code3ReactsAboutOneCallInFive)
{
    StartGame(kGameTypeExhibition);
    Frames(2);
    // The game seeds its generator at start-up; the fixture does not.
    ZkRandom_Seed(&g_GameRandom, 11);
    int reactions = 0;
    for (int i = 0; i < 1000; ++i) {
        Arena_CoachReact(1, 2);
        Arena_CoachReact(1, 3);
        reactions += S().reacting[1];
    }
    EXPECT_EQ(S().disabled[1], 0);
    Arena_CoachReact(1, 2);
    Arena_CoachReact(1, 5);
    EXPECT_EQ(S().reacting[1], 1) << S().lastSituation[1];
    Arena_CoachReact(0, 2);
    int r0 = 0;
    for (int i = 0; i < 100; ++i) { Arena_CoachReact(0, 2); Arena_CoachReact(0, 3); r0 += S().reacting[0]; }
    EXPECT_GT(r0, 5);
    EXPECT_NE(g_AwayCoach, nullptr);
    EXPECT_GT(reactions, 150);
    EXPECT_LT(reactions, 250);
    EndGame();
}

TEST_F(SidelineInGame, GymRatCoachesNeverReact)
{
    StartGame(kGameTypeRidOva);
    Frames(2);
    EXPECT_EQ(Arena_GetCoachFlag(0), 1);
    EXPECT_EQ(Arena_GetCoachFlag(1), 1);
    for (int code = 0; code < kCoachSituationCount; ++code) {
        Arena_CoachReact(0, code);
        Arena_CoachReact(1, code);
    }
    EXPECT_EQ(S().reacting[0] + S().reacting[1], 0);
    EXPECT_EQ(S().lastSituation[0], 2);
    EndGame();
}

TEST_F(SidelineInGame, ACoachFarFromHisBenchAfterTheExitIsGone)
{
    StartGame(kGameTypeExhibition);
    Frames(2);
    ASSERT_NE(g_AwayCoach, nullptr);
    ASSERT_NE(g_AwayCoach->ent.body, nullptr);
    EXPECT_EQ(Arena_CheckCoachGone(), 0) << "no coach has walked out";
    Arena_CoachReact(1, 35);
    EXPECT_EQ(S().turnOwner, 2);
    float* at = g_AwayCoach->ent.body->position;
    const float saved[3] = {at[0], at[1], at[2]};
    at[0] = 860.0f;
    at[2] = 760.0f + 1500.0f;
    EXPECT_EQ(Arena_CheckCoachGone(), 0) << "within 1524 cm";
    at[2] = 760.0f + 1530.0f;
    S().running[1] = 1;
    EXPECT_EQ(Arena_CheckCoachGone(), 1);
    EXPECT_EQ(Arena_GetCoachFlag(1), 1);
    EXPECT_EQ(S().running[1], 0);
    at[0] = saved[0];
    at[1] = saved[1];
    at[2] = saved[2];
    EndGame();
}

TEST(SidelinePalettes, ACoachPaletteMayHoldFewerColours)
{
    const uint8_t bytes[9] = {1, 2, 3, 0x80, 4, 5, 6, 0x80, 7};
    uint32_t palette[256] = {};
    palette[2] = 0xdeadbeefu;
    EXPECT_EQ(Sideline_ReadPaletteEntries(bytes, sizeof bytes, palette), 2) << "whole colours only";
    EXPECT_EQ(palette[0], 0x80030201u);
    EXPECT_EQ(palette[1], 0x80060504u);
    EXPECT_EQ(palette[2], 0xdeadbeefu) << "nothing past what the bytes hold";
    EXPECT_EQ(Sideline_ReadPaletteEntries(nullptr, 1024, palette), 0);
    std::vector<uint8_t> big(2000, 0x11);
    EXPECT_EQ(Sideline_ReadPaletteEntries(big.data(), uint32_t(big.size()), palette), 256) << "never past 256";
}

// The material of the node's mesh by name.
ZkMaterial* MaterialOf(ZkScene* scene, const char* name) { return Sideline_FindMaterial(Sideline_FirstNode(scene), name); }

bool Queued(const ZkMatrix* joints)
{
    for (uint32_t i = 0; i < g_ShadowCasters.count; ++i)
        if (g_ShadowCasters.casters[i].joints == joints)
            return true;
    return false;
}

TEST_F(SidelineInGame, CheerleadersAndCoachesShowThroughTheirPalettes)
{
    StartPlay();
    const CheerSquad* squad = Cheer_GetSquad();
    ASSERT_EQ(squad->ready, 1);
    ASSERT_NE(squad->uniform, nullptr);
    EXPECT_EQ(squad->uniform, ZkRes_FindItem("CheerUnis", ZkRes_FourCC("TXTR"), "cuniform")) << "the game's uniform set";
    const int home = loaded_game::kHome;
    for (int i = 0; i < kCheerCount; ++i) {
        const Cheerleader& c = squad->members[i];
        ASSERT_EQ(c.dressed, 1) << i;
        ASSERT_NE(c.face, nullptr);
        EXPECT_EQ(c.face->bitsPerPixel, 8) << "the default faces are palette indices";
        // Her palette as the graphics memory reads it: the uniform ramps in
        // the home colours, her skin, the face's own dark entries.
        EXPECT_EQ(ZkClut_GetColor(&c.clut, 0), TeamColors_GetColor(home, 2, 0, 0) ) << i;
        EXPECT_EQ(ZkClut_GetColor(&c.clut, 48 + 47), TeamColors_GetColor(home, 2, 1, 1));
        EXPECT_EQ(ZkClut_GetColor(&c.clut, 200), c.palette[200]);
        EXPECT_EQ(ZkClut_GetColor(&c.clut, 250), ZkClut_GetColor(c.face->clut.Get(), 250));
        EXPECT_NE(c.palette[200], ZkClut_GetColor(c.face->clut.Get(), 200)) << "the skin palette's tone, not the face's";
        for (const ZkTexture* look : {&c.faceLook, &c.uniformLook}) {
            EXPECT_TRUE(look->flags & kZkTexturePaletteVariant);
            EXPECT_EQ(look->clut.Get(), &c.clut);
        }
        EXPECT_EQ(c.faceLook.parent.Get(), c.face);
        EXPECT_EQ(c.uniformLook.parent.Get(), squad->uniform);
    }
    EXPECT_NE(ZkClut_GetColor(&squad->members[0].clut, 200), ZkClut_GetColor(&squad->members[1].clut, 200))
        << "each her own skin tone";

    // Drawn: her looks on the model and, in view (a view that sees
    // everything here), queued for a shadow.
    ZkView saved, all;
    ZkView_CopyCurrent(&saved);
    ZkView_CopyCurrent(&all);
    all.orMask |= kZkDrawAlwaysVisible;
    ZkView_Apply(&all);
    int queued = 0;
    g_ShadowCasters.count = 0;
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader) {
        Cheer_DrawCheerleader(c->index, c->ent.joints);
        EXPECT_EQ(MaterialOf(squad->scenes[0], "cface")->texture.Get(), &squad->members[c->index].faceLook);
        EXPECT_EQ(MaterialOf(squad->scenes[0], "cuniform_DOUBLESIDED")->texture.Get(),
                  &squad->members[c->index].uniformLook);
        queued += Queued(c->ent.joints);
    }
    EXPECT_EQ(queued, kCheerCount);
    // Her packets of both levels were baked in her looks.
    for (const Cheerleader& c : squad->members) {
        EXPECT_EQ(c.baked, 1);
        for (const auto& level : c.packets)
            for (const ZkMeshCache& p : level) {
                ASSERT_NE(p.parts[0].buffer.Get(), nullptr);
                EXPECT_GT(p.parts[0].writePointer, Ee_AddrOf(p.parts[0].buffer.Get()));
            }
    }

    const CoachSideline* side = Coach_GetSideline();
    ASSERT_EQ(side->ready, 1);
    for (int team = 0; team < 2; ++team) {
        const SidelineCoach& c = side->coaches[team];
        ASSERT_NE(c.faceTexture, nullptr);
        EXPECT_EQ(c.faceTexture->bitsPerPixel, 8);
        EXPECT_EQ(c.faceLook.parent.Get(), c.faceTexture);
        EXPECT_EQ(c.faceLook.clut.Get(), &c.skinClut);
        EXPECT_EQ(c.suitLook.parent.Get(), c.suitTexture);
        EXPECT_EQ(c.suitLook.clut.Get(), &c.suitClut);
        EXPECT_EQ(ZkClut_GetColor(&c.skinClut, 3), c.skinPalette[3]);
        EXPECT_NE(c.skinPalette[3], 0u) << "CoachSkins.iff's colours";
        EXPECT_EQ(ZkClut_GetColor(&c.suitClut, 15), c.suitPalette[15]);
        EXPECT_NE(c.suitPalette[15], 0u);
    }
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach) {
        Arena_DrawCoach(c->teamIndex, c->ent.joints);
        EXPECT_TRUE(Queued(c->ent.joints)) << "coach " << c->teamIndex;
        EXPECT_EQ(MaterialOf(side->scene, "m_skin")->texture.Get(), &side->coaches[c->teamIndex].faceLook);
        EXPECT_EQ(MaterialOf(side->scene, "m_suit")->texture.Get(), &side->coaches[c->teamIndex].suitLook);
        // The global arms' and legs' texture, through his skin palette.
        const ZkTexture& armLeg = side->coaches[c->teamIndex].armLegLook;
        EXPECT_EQ(MaterialOf(side->scene, "m_armleg")->texture.Get(), &armLeg);
        EXPECT_EQ(armLeg.clut.Get(), &side->coaches[c->teamIndex].skinClut);
    }
    // Each coach's two packets were baked in his looks at the game's load.
    for (const SidelineCoach& c : side->coaches) {
        EXPECT_EQ(c.cached, 1);
        for (const ZkMeshCache& cache : c.caches) {
            ASSERT_GT(cache.parts[0].size, 0u);
            ASSERT_NE(cache.parts[0].buffer.Get(), nullptr);
            EXPECT_GT(cache.parts[0].writePointer, Ee_AddrOf(cache.parts[0].buffer.Get()));
            EXPECT_LE(cache.parts[0].writePointer, Ee_AddrOf(cache.parts[0].buffer.Get()) + cache.parts[0].size);
        }
    }
    ASSERT_NE(side->armLegTexture, nullptr) << "\"ArmLegTex\" of the global package";
    EXPECT_EQ(side->armLegTexture, ZkRes_FindItem("GLOBAL", ZkRes_FourCC("TXTR"), "ArmLegTex"));
    EXPECT_EQ(side->coaches[0].armLegLook.parent.Get(), side->armLegTexture);
    ZkView_Apply(&saved);
    ZkScene* coach = side->scene;
    ZkTexture* ownSkin = side->ownSkin;
    ASSERT_NE(ownSkin, nullptr);
    EndGame();
    // The palettes go with the game; the coach model, which stays, wears
    // its own skin again.
    EXPECT_EQ(Cheer_GetSquad()->members[0].clut.entries.Get(), nullptr);
    EXPECT_EQ(Coach_GetSideline()->coaches[1].suitClut.entries.Get(), nullptr);
    EXPECT_EQ(Coach_GetSideline()->coaches[1].cached, 0);
    EXPECT_EQ(Cheer_GetSquad()->members[3].packets[1][1].parts[0].buffer.Get(), nullptr);
    EXPECT_EQ(Coach_GetSideline()->coaches[1].caches[0].parts[0].buffer.Get(), nullptr) << "the packets go too";
    EXPECT_EQ(MaterialOf(coach, "m_skin")->texture.Get(), ownSkin);
    EXPECT_NE(MaterialOf(coach, "m_armleg")->texture.Get(), nullptr) << "its own arms and legs again";
    EXPECT_NE(MaterialOf(coach, "m_armleg")->texture.Get(), &side->coaches[0].armLegLook);
}

TEST_F(SidelineInGame, ACoachReactsToAStealOfTheGame)
{
    StartPlay();
    ASSERT_NE(g_HomeCoach, nullptr);
    Rest(0);
    Rest(1);
    SimPlayer* stealer = Sim_FindPlayerBySlot(&g_HomeTeam, 1);
    ASSERT_NE(stealer, nullptr);
    EVT_Steal(stealer, g_SimBall);
    // The stealing side's coach reacts to the good play, the other to the bad.
    const int codes[2] = {4, 9};
    for (int side = 0; side < 2; ++side) {
        ASSERT_EQ(S().reacting[side], 1) << side;
        const CoachReactionList list = Arena_GetCoachReactionList(codes[side], 0);
        bool listed = false;
        for (int i = 0; i < list.count; ++i)
            listed |= S().chosenAnim[side] == list.anims[i];
        EXPECT_TRUE(listed) << side;
    }
    EXPECT_EQ(g_HomeCoach->ent.move->descriptor, &g_CoachReactionMove);
    EXPECT_EQ(KAnim_GetNumber(g_HomeCoach->ent.anim->chanA.anim), S().chosenAnim[0]) << "his reaction plays";
    // The reaction plays out and he is back at rest, his next idle reaction
    // ten seconds on.
    for (int i = 0; i < 600 && S().reacting[0]; ++i)
        Frames(1);
    EXPECT_EQ(S().reacting[0], 0);
    EXPECT_GT(S().nextIdleTime[0], S().clock + 9.0f);
    EndGame();
}

TEST_F(SidelineInGame, WalkReactionsTakeTheCoachWhereTheyTell)
{
    StartPlay();
    ASSERT_NE(g_AwayCoach, nullptr);
    SimEntity* e = &g_AwayCoach->ent;
    Rest(1);
    const float spot[3] = {838.2f, 0.0f, 762.0f};
    // Put off his spot, code 1 walks him back.
    e->body->position[0] = spot[0] + 250.0f;
    e->body->position[2] = spot[2] + 120.0f;
    Arena_CoachReact(1, 1);
    ASSERT_NE(Bhv_Find(e->ai, &g_BhvGotoSpotDesc), nullptr);
    EXPECT_FLOAT_EQ(e->move->target.point[0], spot[0]);
    EXPECT_FLOAT_EQ(e->move->target.point[2], spot[2]);
    auto away = [&](const float* p) {
        const float dx = e->body->position[0] - p[0], dz = e->body->position[2] - p[2];
        return std::sqrt(dx * dx + dz * dz);
    };
    const float before = away(spot);
    for (int i = 0; i < 900 && Bhv_Find(e->ai, &g_BhvGotoSpotDesc); ++i)
        Frames(1);
    EXPECT_EQ(Bhv_Find(e->ai, &g_BhvGotoSpotDesc), nullptr) << "arrived";
    EXPECT_LT(away(spot), 45.0f) << "from " << before;

    // The timeout huddle: to his bench.
    Arena_CoachReact(1, 21);
    ASSERT_NE(Bhv_Find(e->ai, &g_BhvGotoSpotDesc), nullptr);
    EXPECT_FLOAT_EQ(e->move->target.point[0], 860.0f);
    EXPECT_FLOAT_EQ(e->move->target.point[2], 760.0f);
    // A reaction stops the walk and its walking animation.
    Arena_CoachReact(1, 2);
    Arena_CoachReact(1, 5);
    EXPECT_EQ(Bhv_Find(e->ai, &g_BhvGotoSpotDesc), nullptr);
    EXPECT_EQ(e->move->descriptor, &g_CoachReactionMove);

    // The exit: a step of 243.84 cm from his spot, and he owns the turn.
    Arena_CoachReact(1, 2);
    Arena_CoachReact(1, 35);
    EXPECT_EQ(S().turnOwner, 2);
    ASSERT_NE(Bhv_Find(e->ai, &g_BhvGotoSpotDesc), nullptr);
    const float* to = e->move->target.point;
    EXPECT_NEAR(std::hypot(to[0] - spot[0], to[2] - spot[2]), 243.84f, 0.01f);
    // A reset clears the walk.
    Arena_CoachReact(1, 2);
    EXPECT_EQ(Bhv_Find(e->ai, &g_BhvGotoSpotDesc), nullptr);
    EXPECT_EQ(e->move->stateFlags & kStateSteeredAnim, 0u);
    // A scripted walk (the walk on or off) is not the reactions' to stop.
    Bhv_Push(e, &g_BhvGotoSpotDesc);
    Arena_CoachReact(1, 2);
    Arena_CoachReact(1, 28);
    EXPECT_NE(Bhv_Find(e->ai, &g_BhvGotoSpotDesc), nullptr);
    Bhv_Clear(e);
    EndGame();
}

} // namespace

namespace {

float s_testCrowdLevel;
float TestCrowdLevel() { return s_testCrowdLevel; }

int CountIn(const FigureState* f, int kind, int state)
{
    int n = 0;
    for (int i = 0; i < f->count; ++i)
        n += f->instances[i].type->groupKind == kind && f->instances[i].groupState == state;
    return n;
}

// The default stadium's markers place photographers, VIPs and cheerleader
// figures: each is instanced from its model, posed, drawn, and the groups
// stand up and sit down with the crowd's visual level.
TEST_F(SidelineInGame, TheFiguresStandAroundTheCourtAndFollowTheCrowdsMood)
{
    StartPlay();
    const FigureState* f = Figures_GetState();
    ASSERT_EQ(f->loaded, 1) << "the stadium's \"markers\" scene and the figure models";
    ASSERT_EQ(f->count, 8);
    EXPECT_EQ(f->groups[0].total, 2) << "cheerleader figures";
    EXPECT_EQ(f->groups[2].total, 6) << "photographers and VIPs";
    for (int i = 0; i < f->count; ++i) {
        const FigureInstance& fi = f->instances[i];
        ASSERT_NE(fi.type->model, nullptr);
        ASSERT_NE(fi.type->node, nullptr);
        EXPECT_EQ(fi.type->node->mesh->jointCount, fi.type->model->nodes[0].mesh->jointCount);
        const float* root = fi.matrices.Get();
        EXPECT_GT(std::fabs(root[12]) + std::fabs(root[14]), 200.0f) << "placed off the court";
        EXPECT_FLOAT_EQ(root[13], 0.0f);
    }
    // The photographers wear one of the media suits of GAMEDATA.
    ZkMaterial* suit = ZkScene_FindMaterial(f->instances[0].type->model, "m_suit");
    ASSERT_NE(suit, nullptr);
    ASSERT_NE(suit->texture.Get(), nullptr);
    EXPECT_EQ(std::string(suit->texture->name.Get()).rfind("mediasuit0", 0), 0u);

    std::vector<float> seated;
    for (int i = 0; i < f->count; ++i)
        seated.push_back(f->instances[i].matrices.Get()[16 + 13]);

    const CrowdMoodView savedMood = g_CrowdMood;
    g_CrowdMood.visualLevel = TestCrowdLevel;
    // A roaring crowd: every cheerleader figure and every other figure
    // stands (kind 1 follows max(L, 1 - L)); a calm one still has the
    // others up; a half-way crowd sits half of each.
    struct Case {
        float level;
        int cheerUp, peopleUp;
    } cases[] = {{1.0f, 2, 6}, {0.0f, 0, 6}, {0.5f, 1, 3}, {1.0f, 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        s_testCrowdLevel = c.level;
        Frames(1);
        EXPECT_EQ(f->groups[0].active, c.cheerUp);
        EXPECT_EQ(f->groups[2].active, c.peopleUp);
        // Those asked to move have settled or are on their way.
        EXPECT_EQ(CountIn(f, kFigureGroupCheerleaders, kFigureUp) + CountIn(f, kFigureGroupCheerleaders, kFigureRising),
                  c.cheerUp);
        EXPECT_EQ(CountIn(f, kFigureGroupPeople, kFigureUp) + CountIn(f, kFigureGroupPeople, kFigureRising),
                  c.peopleUp);
    }
    // Standing: each figure's pose lifts its root joint above where it sat.
    Frames(90);
    for (int i = 0; i < f->count; ++i) {
        const FigureInstance& fi = f->instances[i];
        SCOPED_TRACE(fi.type->name);
        EXPECT_EQ(fi.groupState, kFigureUp);
        EXPECT_EQ(fi.evaluatedTime == fi.evaluatedTime, true) << "posed";
        EXPECT_GE(fi.time, 1.0f - 1e-3f) << "in the up pose";
        EXPECT_GT(fi.matrices.Get()[16 + 13], seated[size_t(i)] + 15.0f) << "risen";
    }
    // The game's draw evaluated those poses: every figure went to it.
    EXPECT_EQ(f->drawn, f->count);
    g_CrowdMood = savedMood;
    EndGame();
    EXPECT_EQ(Figures_GetState()->loaded, 0);
}

// In a career game the coach of a team a user runs wears the face of that
// user's coach, as the front end last set them; the other side's coach
// keeps his team's face, and outside a career every coach does.
TEST_F(SidelineInGame, ACareerTeamsCoachWearsItsUsersCoachsFace)
{
    FrontEnd_SetUserTeam(2, loaded_game::kHome);
    FrontEnd_SetUserCoach(2, 745);
    EXPECT_EQ(g_GameSettingsFlags.UserTeams[2], loaded_game::kHome);
    EXPECT_EQ(g_GameSettingsFlags.UserCoaches[2], 745);
    struct Case {
        int type;
        int homeFace;
    } cases[] = {{kGameTypeFranchise, 745 % kCoachFaceCount}, {kGameTypeExhibition, loaded_game::kHome}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        StartGame(c.type);
        Frames(1);
        EXPECT_EQ(Coach_GetSideline()->coaches[0].face, c.homeFace);
        EXPECT_EQ(Coach_GetSideline()->coaches[1].face, loaded_game::kAway);
        EndGame();
    }
    FrontEnd_SetUserTeam(2, -1);
    FrontEnd_SetUserCoach(2, 0);
}

// The coach's suit sheen wears his suit, blended at 0.2 over it; his floor
// reflection ("refcoach") is prepared as the players' is and drawn
// mirrored under the floor at his joints.
TEST_F(SidelineInGame, TheCoachsSuitSheenIsBlendedAndHisReflectionLiesUnderTheFloor)
{
    StartPlay();
    const CoachSideline* side = Coach_GetSideline();
    ASSERT_EQ(side->ready, 1);
    ZkMaterial* sheen = MaterialOf(side->scene, "m_suitsheen");
    ASSERT_NE(sheen, nullptr) << "the default coach model's sheen layer";
    EXPECT_EQ(ZkMaterial_GetBlendMode(sheen), kZkBlendAlpha);
    EXPECT_FLOAT_EQ(sheen->color[3], kCoachSheenAlpha);
    EXPECT_EQ(ZkMaterial_GetBlendMode(MaterialOf(side->scene, "m_suit")), kZkBlendOpaque) << "the suit stays opaque";
    ASSERT_NE(side->reflection, nullptr);
    EXPECT_EQ(side->reflection, ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), "refcoach"));
    for (uint32_t i = 0; i < side->reflection->materialCount; ++i) {
        EXPECT_EQ(ZkMaterial_GetBlendMode(&side->reflection->materials[i]), 3) << "added onto the floor";
        EXPECT_FLOAT_EQ(side->reflection->materials[i].color[0], 1.0f);
    }
    ZkSceneNode* mirror = Sideline_FirstNode(side->reflection);
    ASSERT_NE(mirror, nullptr);
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach) {
        SCOPED_TRACE(c->teamIndex);
        c->ent.joints[0].m[13] = 90.0f;
        Arena_DrawCoach(c->teamIndex, c->ent.joints);
        EXPECT_EQ(sheen->texture.Get(), &side->coaches[c->teamIndex].suitLook);
        ASSERT_NE(mirror->jointMatrices.Get(), nullptr);
        EXPECT_FLOAT_EQ(mirror->jointMatrices.Get()[13], -90.0f - kModelReflectionDepth);
        EXPECT_FLOAT_EQ(mirror->jointMatrices.Get()[12], c->ent.joints[0].m[12]);
    }
    ZkTexture* ownSheen = side->ownSheen;
    EndGame();
    EXPECT_EQ(sheen->texture.Get(), ownSheen) << "the model's own cloth again";
    EXPECT_EQ(Coach_GetSideline()->reflection, nullptr);
}

// The marker hook runs for each cheerleader drawn in view, after she is
// queued for a shadow; none runs once it is taken away.
std::vector<int> s_hooked;
void RecordHook(int index, const ZkMatrix* joints)
{
    EXPECT_TRUE(Queued(joints)) << "after the shadow caster";
    s_hooked.push_back(index);
}

TEST_F(SidelineInGame, TheMarkerHookRunsForEachCheerleaderInView)
{
    StartPlay();
    ZkView saved, all;
    ZkView_CopyCurrent(&saved);
    ZkView_CopyCurrent(&all);
    all.orMask |= kZkDrawAlwaysVisible;
    ZkView_Apply(&all);
    g_ShadowCasters.count = 0;
    s_hooked.clear();
    Cheer_SetMarkerHook(RecordHook);
    std::vector<int> drawn;
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader) {
        Cheer_DrawCheerleader(c->index, c->ent.joints);
        drawn.push_back(c->index);
    }
    EXPECT_EQ(s_hooked, drawn);
    EXPECT_EQ(int(drawn.size()), kCheerCount);
    Cheer_SetMarkerHook(nullptr);
    s_hooked.clear();
    Cheer_DrawCheerleader(0, g_SimCheerleaderList->ent.joints);
    EXPECT_TRUE(s_hooked.empty());
    ZkView_Apply(&saved);
    EndGame();
}

// Every figure draws from two packets of its own, baked in its type's looks
// at the load (the frame toggle picks one); they go with the figures.
TEST_F(SidelineInGame, EachFigureHasTwoPacketsBakedInItsLooks)
{
    StartPlay();
    const FigureState* f = Figures_GetState();
    ASSERT_EQ(f->loaded, 1);
    ASSERT_EQ(f->baked, 1);
    ASSERT_NE(f->packets, nullptr);
    std::vector<const uint8_t*> buffers;
    for (int i = 0; i < f->count * kFigurePacketsPerInstance; ++i) {
        const ZkMeshCachePart& part = f->packets[i].parts[0];
        ASSERT_GT(part.size, 0u) << i;
        ASSERT_NE(part.buffer.Get(), nullptr);
        EXPECT_GT(part.writePointer, Ee_AddrOf(part.buffer.Get()));
        EXPECT_LE(part.writePointer, Ee_AddrOf(part.buffer.Get()) + part.size);
        buffers.push_back(part.buffer.Get());
    }
    for (size_t i = 0; i < buffers.size(); ++i)
        for (size_t j = i + 1; j < buffers.size(); ++j)
            EXPECT_NE(buffers[i], buffers[j]) << "one packet a figure and frame";
    const int frame = f->drawFrame;
    Frames(1);
    EXPECT_NE(f->drawFrame, frame) << "each draw flips the toggle";
    EXPECT_EQ(f->drawn, f->count);
    EndGame();
    EXPECT_EQ(Figures_GetState()->packets, nullptr);
    EXPECT_EQ(Figures_GetState()->baked, 0);
}

} // namespace
