// The front end's player preview on the default data set: the player's team
// package (the generic team's without one), the loading box that waits for
// his head, the single instance dressed at the highest detail and drawn
// through the player pass, the rebuild after an edit (a new face preset
// takes that head's face shape, any other edit keeps his own), and
// everything given back on leaving.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Game/anim/GameModels.h"
#include "Game/anim/Model.h"
#include "Game/anim/ModelBuild.h"
#include "Game/anim/ModelPreview.h"
#include "Game/anim/PlayerLooks.h"
#include "Game/anim/PlayerModels.h"
#include "Game/arena/Arena.h"
#include "Game/arena/Crowd.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/Names.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/ShellDir.h"
#include "Game/shell/ShellMessageBox.h"
#include "gfx/golden_picture.h"
#include "gfx/mesh_machine.h"
#include "support/disc_file.h"

namespace {

constexpr uint32_t kData = ZkRes_FourCC("DATA");
constexpr uint32_t kTxtr = ZkRes_FourCC("TXTR");
constexpr float kHipHeight = 105.0f;
constexpr float kFacingViewer = 0.0f;

// The created player the screen edits (his record's address goes in a
// 4-byte field), a roster of the created slots' size for placing him, and
// his joints.
PlayerRecord s_roster[kRosterCreatedFirstId + kRosterCreatedCount];
RosterBlock s_block;
alignas(16) ZkMatrix s_joints[kPlayerJointCount];

// What the loading box showed and how long it stayed.
struct BoxLog {
    int presented = 0;
    int frames = 0;
    std::u16string text;
    bool loadingWhenShown = false;
};
BoxLog s_box;

int BoxService()
{
    // A box that never closes ends the test rather than hang it.
    return ++s_box.frames > 20000 || ZkLib_Service() ? 1 : 0;
}
float BoxSeconds() { return 1.0f / 60.0f; }
void BoxStep(float) {}
uint32_t BoxNoPad(int) { return 0; }
void BoxConsume(int) {}
void BoxShow(ShellMessageBox* box, int)
{
    if (s_box.presented++ == 0) {
        s_box.text = box->text;
        s_box.loadingWhenShown = Model_IsPreviewLoading() != 0;
    }
}
const ShellMessageBoxServices kBoxServices = {BoxService, BoxSeconds, BoxStep, BoxNoPad, BoxNoPad, BoxConsume, BoxShow};

const ModelLooksServices kPalettes = {Tex_ShareWithPalette, Clut_Fill, Crowd_WriteClutRamp};
const HeadBuildServices kHeadPalettes = {Tex_ShareWithPalette};

int SortLayer(const ZkMaterial* m) { return int(m->flags >> kZkMaterialLayerShift & 3); }
bool Hidden(const ZkMaterial* m) { return (m->flags & kZkMaterialHidden) != 0; }

int8_t Byte(const PlayerRecord& p, int offset) { return int8_t(p.appearance[PlayerAppearanceIndex(offset)]); }
void SetByte(PlayerRecord* p, int offset, int value)
{
    p->appearance[PlayerAppearanceIndex(offset)] = uint8_t(int8_t(value));
}

std::array<int8_t, kHeadFaceMorphs> FaceMorphs(const PlayerRecord& p)
{
    std::array<int8_t, kHeadFaceMorphs> out{};
    for (int i = 0; i < kHeadFaceMorphs; ++i)
        out[size_t(i)] = Byte(p, 112 + i);
    return out;
}

class PlayerPreview : public meshtest::Scenes {
protected:
    void Register() override
    {
        meshtest::Scenes::Register();
        ASSERT_EQ(ZkTexture_ChunkRegister(), 1);
        ASSERT_EQ(ZkClut_ChunkRegister(), 1);
        NameChunk_Register();
        BuildDir_RegisterChunkTypes();
        Model_SetLooksServices(&kPalettes);
        Model_SetHeadBuildServices(&kHeadPalettes);
        Model_BuildPlayerStartModule();
    }
    void Unregister() override
    {
        Model_BuildPlayerStopModule();
        Model_SetHeadBuildServices(nullptr);
        Model_SetLooksServices(nullptr);
        BuildDir_UnregisterChunkTypes();
        NameChunk_Unregister();
        ZkClut_ChunkUnregister();
        ZkTexture_ChunkUnregister();
        meshtest::Scenes::Unregister();
    }

    void SetUp() override
    {
        meshtest::Scenes::SetUp();
        if (HasFatalFailure())
            return;
        savedType = g_GameSettings.GameType;
        g_GameSettings.GameType = kGameTypeExhibition;
        for (const char* file : {"h340.iff", "uni0.iff", "Build.iff", "Players.DAT", "HairTest.DAT"}) {
            const std::vector<uint8_t> bytes = ReadDiscFile(file);
            ASSERT_FALSE(bytes.empty()) << file;
            disc.Put(file, bytes);
        }
        ASSERT_EQ(Load("GLOBAL", ReadDiscFile("global.iff")), "");
        ASSERT_EQ(Load("LODs", ReadDiscFile("lods.iff")), "");
        Shell_SetMessageBoxServices(&kBoxServices);
        s_box = BoxLog{};

        std::memset(static_cast<void*>(s_roster), 0, sizeof s_roster);
        for (int i = 0; i < int(sizeof s_roster / sizeof s_roster[0]); ++i)
            s_roster[i].id = uint16_t(i);
        std::memset(static_cast<void*>(&s_block), 0, sizeof s_block);
        s_block.players = s_roster;
        s_block.playerCount = uint32_t(sizeof s_roster / sizeof s_roster[0]);
        savedRoster = g_RosterData;
        g_RosterData = &s_block;
        FrontEnd_ClearCreatedPlayers(0);

        player = &s_roster[kRosterCreatedFirstId];
        player->created = 1;
        player->jersey = 23;
        player->height = 78;
        player->weight = 210;
        const struct {
            int offset, value;
        } looks[] = {
            {81, 1},  {84, 1},  {86, -1}, {89, 0},  {90, 1},   {91, 3},  {92, 0},   {93, 0},  {94, -1},
            {95, -1}, {96, -1}, {97, 0},  {98, 2},  {100, -1}, {101, -1}, {103, 1}, {105, 0}, {106, -1},
            {107, -1}, {110, -1}, {111, -1}, {112, 10}, {113, -20}, {114, 30}, {115, -40}, {116, 0}, {117, 20},
        };
        for (const auto& l : looks)
            SetByte(player, l.offset, l.value);
        heapBefore = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    }

    void TearDown() override
    {
        Leave();
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapBefore) << "the preview gave back all it took";
        FrontEnd_ClearCreatedPlayers(0);
        g_RosterData = savedRoster;
        Shell_SetMessageBoxServices(nullptr);
        g_GameSettings.GameType = savedType;
        meshtest::Scenes::TearDown();
    }

    // What the player-appearance screen does on entering and leaving.
    void Enter(PlayerRecord* p)
    {
        Model_BuildPlayerInit();
        entered = true;
        ASSERT_TRUE(Model_LoadPreviewPlayer(p));
        Model_LoadPreviewModels();
    }
    void Leave()
    {
        if (!entered)
            return;
        entered = false;
        Model_FreePreviewModels();
        Model_UnloadPreviewPlayer(player);
        Model_BuildPlayerShutdown();
    }
    // An edit as the screen makes it: the refresh once the builder is idle,
    // then the frames until the rebuild is done.
    void Refresh()
    {
        ASSERT_EQ(Model_IsPreviewLoading(), 0);
        Model_RefreshPreviewPlayer(player);
        for (int i = 0; i < 20000 && Model_IsPreviewLoading(); ++i)
            ZkLib_Service();
        ASSERT_EQ(Model_IsPreviewLoading(), 0);
    }

    // One frame of the screen: the player turned by `yaw` (radians) and
    // sized by his height, submitted and drawn by the player pass.
    GsPicture Draw(float yaw)
    {
        ZkMatrix pose{};
        pose.m[0] = std::cos(yaw);
        pose.m[2] = -std::sin(yaw);
        pose.m[5] = 1.0f;
        pose.m[8] = std::sin(yaw);
        pose.m[10] = std::cos(yaw);
        pose.m[15] = 1.0f;
        Model_ScaleMatrixBySize(player, &pose);
        // The skeleton's root at the hips, his feet on the floor.
        pose.m[13] = kHipHeight;
        for (ZkMatrix& j : s_joints) {
            j = ZkMatrix{};
            j.m[0] = j.m[5] = j.m[10] = j.m[15] = 1.0f;
        }
        Model_SetPlayerPose(&pose, s_joints);
        Model_BuildPlayerJoints(player, s_joints);
        ZkView view;
        ZkView_InitPerspective(&view);
        const float eye[3] = {0.0f, 150.0f, 330.0f}, target[3] = {0.0f, 125.0f, 0.0f};
        ZkView_LookAt(&view, eye, target);
        Frame(&view, [&] {
            Model_SubmitPlayer(player, s_joints, 1, 0, 0, 0, 0, 0, 1, 1, 0.0f);
            Model_RenderPlayers();
        });
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        return pic;
    }

    // Pixels unlike the cleared frame's corner.
    static int Covered(const GsPicture& pic)
    {
        const std::array<int, 3> clear = Shown(pic, 2, 2);
        int n = 0;
        for (int y = 0; y < int(pic.height); ++y)
            for (int x = 0; x < int(pic.width); ++x)
                n += Shown(pic, x, y) != clear;
        return n;
    }

    PlayerRecord* player = nullptr;
    RosterBlock* savedRoster = nullptr;
    uint32_t heapBefore = 0;
    bool entered = false;
    decltype(g_GameSettings.GameType) savedType{};
};

// ---------------------------------------------------------------------------
// Load and draw

TEST_F(PlayerPreview, TheScreenShowsThePlayerAtTheHighestDetail)
{
    Enter(player);
    // The loading box waited for the packages and his head.
    EXPECT_EQ(s_box.text, u"Loading please wait...");
    EXPECT_TRUE(s_box.loadingWhenShown);
    EXPECT_EQ(Model_IsPreviewLoading(), 0);
    EXPECT_EQ(Model_IsPreviewMode(), 1);

    PlayerModelSet& set = g_PlayerModels;
    ASSERT_EQ(set.instanceCount, 1);
    ModelInstance* m = &set.instances[0];
    EXPECT_EQ(Model_GetInstance(player), m);
    EXPECT_EQ(player->side, 0u);
    EXPECT_FALSE(player->gameRecord);
    EXPECT_STREQ(m->packageName.Get(), "HOME");
    EXPECT_EQ(m->slot, -1);
    EXPECT_EQ(m->build.built, 1);
    EXPECT_EQ(std::memcmp(&set.previewRecordCopy, player, sizeof *player), 0);
    // A player without a team wears the generic team's package.
    EXPECT_TRUE(ZkRes_FindItem("HOME", kTxtr, "unif"));
    EXPECT_TRUE(set.skeleton);
    // No floor under him: no reflection and no shadow; one uniform texture
    // for both sizes; the home side's scenes only.
    EXPECT_FALSE(set.reflection);
    EXPECT_FALSE(set.shadowMesh);
    EXPECT_FALSE(m->reflection);
    ASSERT_TRUE(set.homeUniformTexture);
    EXPECT_EQ(set.homeUniformTextureHalf.Get(), set.homeUniformTexture.Get());
    EXPECT_FALSE(set.awayUniformTexture);
    for (int level = 0; level < kModelDetailLevels; ++level) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(set.awayUniform[level]);
        const ModelLodParts& lod = m->lods[level];
        ASSERT_TRUE(lod.headHands && lod.body && lod.uniform);
        // Private materials; the head's shape weights are the scene's own.
        EXPECT_NE(lod.headHands->materials.Get(), set.headHands[level]->materials.Get());
        EXPECT_EQ(lod.headHands->nodes[0].shapeWeights.Get(), set.headHands[level]->nodes[0].shapeWeights.Get());
        EXPECT_TRUE(lod.body->nodes[0].orMask & kModelSharedJoints);
    }
    ASSERT_TRUE(m->accessories);
    EXPECT_TRUE(m->accessories->nodes[0].orMask & kModelSharedJoints);
    // His number is drawn even though nothing is played.
    EXPECT_EQ(m->showNumber, 1);

    const GsPicture pic = Draw(kFacingViewer + 0.5f);
    EXPECT_EQ(m->detail, 0) << "always the highest detail";
    EXPECT_EQ(m->slot, 0) << "his looks were bound at the first draw";
    ZkMaterial* face = ZkScene_FindMaterial(m->lods[0].headHands.Get(), "face");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->texture.Get(), &m->build.headTexture);
    EXPECT_EQ(SortLayer(face), 1) << "the preview's materials sort after the screen";
    EXPECT_GT(Covered(pic), 2000) << "the player fills part of the screen";
    EXPECT_GOLDEN_PICTURE(pic, "player_preview.png");
}

TEST_F(PlayerPreview, ShownAgainAfterAnEditAndTurnedHeIsDrawnEachTime)
{
    Enter(player);
    const GsPicture front = Draw(kFacingViewer);
    SetByte(player, 81, 3);   // another hair style
    player->jersey = 7;
    Refresh();
    const GsPicture turned = Draw(kFacingViewer + 1.2f);
    EXPECT_GT(Covered(front), 2000);
    EXPECT_GT(Covered(turned), 2000);
    EXPECT_NE(goldentest::PixelHash(front.rgb), goldentest::PixelHash(turned.rgb));
}

// A roster player in practice settings: his number shows all the same, and
// his stock head (the portrait's, head 40 is stock head 0, whose morph i is
// 0.25 x (i mod 5) - 0.5) gives his face shape, x 20 in his record.
TEST_F(PlayerPreview, ARosterPlayerInPracticeSettingsShowsHisNumberAndHisStockFace)
{
    g_GameSettings.GameType = kGameTypePractice;
    PlayerRecord* roster = &s_roster[40];
    roster->jersey = 12;
    roster->height = 80;
    Enter(roster);
    ModelInstance* m = Model_GetInstance(roster);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->showNumber, 1);
    EXPECT_EQ(m->build.texHead, 40);
    const std::array<int8_t, kHeadFaceMorphs> stock = {-10, -5, 0, 5, 10, -10};
    EXPECT_EQ(FaceMorphs(*roster), stock);
    Model_FreePreviewModels();
    Model_UnloadPreviewPlayer(roster);
    Model_BuildPlayerShutdown();
    entered = false;
    EXPECT_FALSE(roster->model);
}

// ---------------------------------------------------------------------------
// The rebuild after an edit

TEST_F(PlayerPreview, OnlyANewFacePresetReplacesHisFaceShape)
{
    const std::array<int8_t, kHeadFaceMorphs> own = FaceMorphs(*player);
    Enter(player);
    EXPECT_EQ(FaceMorphs(*player), own) << "a created player keeps his own face shape";

    // Another hair: his face stays his own.
    SetByte(player, 81, 4);
    Refresh();
    EXPECT_EQ(FaceMorphs(*player), own);
    EXPECT_EQ(g_PlayerModels.previewRecordCopy.appearance[PlayerAppearanceIndex(81)], 4);

    // Another face preset of the same skin: the stock head's morphs (skin 1
    // is stock head 1, whose morph i is 0.25 x ((1 + i) mod 5) - 0.5), x 20.
    SetByte(player, 91, 5);
    Refresh();
    const std::array<int8_t, kHeadFaceMorphs> stock = {-5, 0, 5, 10, -10, -5};
    EXPECT_EQ(FaceMorphs(*player), stock);
    EXPECT_EQ(g_PlayerModels.previewRecordCopy.appearance[PlayerAppearanceIndex(91)], 5);

    // Edited again without a new preset: the values he has now stay.
    SetByte(player, 112, 40);
    Refresh();
    EXPECT_EQ(Byte(*player, 112), 40);
}

TEST_F(PlayerPreview, AnEditShowsAndHidesHisAccessoriesAndRedrawsHisNumber)
{
    Enter(player);
    Draw(0.0f);
    ModelInstance* m = Model_GetInstance(player);
    ASSERT_TRUE(m);
    const std::vector<uint8_t> before(m->numberTexture.pixels.Get(),
                                      m->numberTexture.pixels.Get() + m->numberTexture.pixelBytes);
    ZkScene* body = m->lods[0].body.Get();
    ZkMaterial* band = ZkScene_FindMaterial(m->accessories.Get(), "headband_mat");
    ZkMaterial* socks = ZkScene_FindMaterial(body, "mediumsockshdr");

    player->jersey = 41;
    SetByte(player, 89, 1);   // a headband
    SetByte(player, 98, 3);   // high socks
    Refresh();
    const std::vector<uint8_t> after(m->numberTexture.pixels.Get(),
                                     m->numberTexture.pixels.Get() + m->numberTexture.pixelBytes);
    EXPECT_NE(before, after) << "the number texture shows 41 now";
    if (band) {
        EXPECT_FALSE(Hidden(band));
    }
    if (socks) {
        EXPECT_TRUE(Hidden(socks));
    }
    if (ZkMaterial* high = ZkScene_FindMaterial(body, "highsockshdr")) {
        EXPECT_FALSE(Hidden(high));
    }
}

// ---------------------------------------------------------------------------
// His team's package

TEST_F(PlayerPreview, APlacedPlayerWearsHisTeamsPackageOrTheGenericOneWithoutIt)
{
    PackageWriter own;
    const uint32_t marker = 7;
    PackageWriter_AddData(&own, "marker", &marker, sizeof marker);
    disc.Put("h007.iff", own.bytes);
    struct Case {
        int team;
        bool own;
    } cases[] = {{7, true}, {13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        FrontEnd_ClearCreatedPlayers(0);
        PlayerRecord* slot = &s_roster[100 + c.team];
        ASSERT_EQ(FrontEnd_PlaceCreatedPlayer(c.team, slot, player), 1);
        ASSERT_EQ(FrontEnd_GetPlacementTeam(slot), c.team);
        Enter(slot);
        EXPECT_EQ(ZkRes_FindItem("HOME", kData, "marker") != nullptr, c.own);
        EXPECT_EQ(ZkRes_FindItem("HOME", kTxtr, "unif") != nullptr, !c.own);
        Model_FreePreviewModels();
        Model_UnloadPreviewPlayer(slot);
        Model_BuildPlayerShutdown();
        entered = false;
        EXPECT_FALSE(slot->model);
    }
}

// ---------------------------------------------------------------------------
// Refusals and leaving

TEST_F(PlayerPreview, WithoutAPlayerNothingIsLoadedAndAnotherPlayerIsNotRebuilt)
{
    EXPECT_FALSE(Model_LoadPreviewPlayer(nullptr));
    EXPECT_EQ(Model_IsPreviewMode(), 0);
    EXPECT_EQ(g_PlayerModels.instanceCount, 0);
    EXPECT_EQ(s_box.presented, 0) << "no loading box";
    EXPECT_FALSE(ZkRes_FindItem("HOME", kTxtr, "unif"));
    // Leaving without having loaded is harmless.
    Model_UnloadPreviewPlayer(nullptr);

    Enter(player);
    PlayerRecord other{};
    other.id = 12;
    Model_RefreshPreviewPlayer(&other);
    Model_RefreshPreviewPlayer(nullptr);
    EXPECT_EQ(Model_IsPlayerBuildIdle(), 1) << "nothing queued for a player not shown";
}

TEST_F(PlayerPreview, LeavingGivesBackTheModelsThePackagesAndHisHandle)
{
    Enter(player);
    Draw(0.3f);
    SetByte(player, 91, 6);
    Model_RefreshPreviewPlayer(player);   // left while his rebuild is pending
    Model_FreePreviewModels();
    PlayerModelSet& set = g_PlayerModels;
    EXPECT_FALSE(set.homeUniformTexture);
    EXPECT_FALSE(set.homeUniformTextureHalf);
    for (const ModelLodParts& lod : set.instances[0].lods)
        EXPECT_FALSE(lod.headHands || lod.body || lod.uniform);
    EXPECT_FALSE(set.instances[0].accessories);
    Model_UnloadPreviewPlayer(player);
    Model_BuildPlayerShutdown();
    entered = false;
    EXPECT_EQ(Model_IsPreviewMode(), 0);
    EXPECT_EQ(set.instanceCount, 0);
    EXPECT_FALSE(player->model);
    EXPECT_FALSE(ZkRes_FindItem("HOME", kTxtr, "unif"));
    EXPECT_FALSE(ZkRes_FindItem("HomeUni", ZkRes_FourCC("SCNE"), "uni0"));
    // Out of the preview a player not posed is not drawn.
    ModelInstance probe{};
    EXPECT_EQ(Model_ChooseDetail(&probe), -1);
}

TEST_F(PlayerPreview, LoadingASecondPlayerGivesBackTheFirst)
{
    Enter(player);
    PlayerRecord* second = &s_roster[kRosterCreatedFirstId + 1];
    *second = *player;
    second->id = uint16_t(kRosterCreatedFirstId + 1);
    second->model = nullptr;
    ASSERT_TRUE(Model_LoadPreviewPlayer(second));
    Model_LoadPreviewModels();
    EXPECT_FALSE(player->model);
    EXPECT_EQ(Model_GetInstance(second), &g_PlayerModels.instances[0]);
    EXPECT_EQ(g_PlayerModels.instanceCount, 1);
    Model_FreePreviewModels();
    Model_UnloadPreviewPlayer(second);
    Model_BuildPlayerShutdown();
    entered = false;
}

} // namespace
