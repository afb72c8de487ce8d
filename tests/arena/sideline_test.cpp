// The cheerleaders and sideline coaches: their looks and heights, and the
// coaches' reactions, alone and in a game on the default data set.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Game/arena/Cheer.h"
#include "Game/arena/Coach.h"
#include "Game/arena/CoachReactions.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Game/sim/SimEntities.h"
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
                EXPECT_TRUE(l.anims[i] >= 5 && l.anims[i] <= 10) << s;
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
        Coach_LoadPackages();
        Cheer_LoadFaces();
    }
    static void TearDownTestSuite()
    {
        Cheer_UnloadFaces();
        Coach_UnloadPackages();
        ZkRes_UnloadPackage("LODs");
        ZkTexture_ChunkUnregister();
        ZkScene_ChunkUnregister();
        LoadedGame::TearDownTestSuite();
    }
    static inline ZkResPackage s_lods;
    ArenaCoachState& S() { return g_ArenaCoachState; }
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

} // namespace
