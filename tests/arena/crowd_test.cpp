// The sprite crowd: the sprite chunk and its checks, the palette file, the
// kind choice, the animators' clocks and scripts, their reactions to crowd
// events, and the palettes and team colours of the crowd scene.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/arena/CardStunt.h"
#include "Game/arena/Crowd.h"
#include "Game/arena/Octree.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/ColorBlend.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "lib/crowd_writer.h"
#include "lib/package_writer.h"
#include "lib/scene_writer.h"
#include "lib/stadium_writer.h"
#include "support/package_fixture.h"

namespace {

// Exercises the crowd from package bytes to pixels: sprites and scenes are built in memory, loaded
// as packages, and read back from the crowd texture. Each sprite is painted with one index, so a
// single pixel tells which figure and frame a cell holds. Control runs from the sprite textures to
// Crowd_Init, which sets up the animators, then Crowd_Load, which ties them to a scene, then the
// updates, which step scripts and copy sprites. The tests share g_Crowd, g_GameSettings and the
// g_CrowdSequences table, so whatever one changes has to be put back before the next.
constexpr uint32_t kScne = ZkRes_FourCC("SCNE");

// A sprite of one index everywhere.
CrowdSprite Sprite(int figure, int frame, uint8_t index)
{
    return {uint16_t(figure), uint16_t(frame), std::vector<uint8_t>(kCrowdCellWidth * kCrowdCellHeight, index)};
}

// Every figure's frames 1-12, frame r of figure f painted f x 16 + r.
std::vector<CrowdSprite> AllSprites()
{
    // Figure 3, frame 4 is painted 3 x 16 + 4 = 52. The frames stop at 12, below 16, so no two
    // figures share an index and a pixel read back names both numbers.
    std::vector<CrowdSprite> out;
    for (int f = 1; f <= kCrowdKinds; ++f)
        for (int r = 1; r <= 12; ++r)
            out.push_back(Sprite(f, r, uint8_t(f * 16 + r)));
    return out;
}

// A crowd scene of one quad node over the crowd texture (8-bit, 256 x 256)
// and its materials, with an octree "crowd" of one box.
SceneDesc CrowdScene(const std::vector<std::string>& materials, int bits = 8)
{
    // The materials all name the one texture "cells", so which of them becomes part of the crowd
    // is decided by the material names alone.
    SceneDesc s;
    s.name = "CrowdQuad";
    SceneMesh m;
    m.name = "quad_mesh";
    m.kind = kZkMeshUnlit;
    m.joints.push_back({"root", -1, {0, 0, 0}, {0, 0, 0}});
    s.meshes.push_back(m);
    SceneNode n;
    n.name = "quad";
    n.meshName = "quad_mesh";
    s.nodes.push_back(n);
    TextureImage t;
    t.name = "cells";
    t.width = t.height = 256;
    t.bitsPerPixel = uint8_t(bits);
    t.flags = kZkTextureTcc;
    // Zeroed pixels let a test tell a cell that was never written from one that got a sprite,
    // since AllSprites paints no sprite 0.
    t.pixels.assign(size_t(256) * 256 * size_t(bits) / 8, 0);
    // The palette follows the pixels directly: at 8 bits that is offset 65536.
    t.clutOffset = uint32_t(t.pixels.size());
    if (bits == 8) {
        t.hasPalette = true;
        t.palette.name = "cells_pal";
        t.palette.entries = TextureWriter_PaletteEntries(std::vector<uint32_t>(256, 0x80808080u), 32, false);
    }
    s.textures.push_back(t);
    for (const std::string& name : materials) {
        SceneMaterial mat;
        mat.name = name;
        mat.textureName = "cells";
        s.materials.push_back(mat);
    }
    return s;
}

// The box refers to scene node 0, the only node CrowdScene makes, so the octree and the scene have
// to be changed together.
std::vector<uint8_t> OneBoxOctree()
{
    std::vector<OctreeBoxDesc> d(1);
    d[0].size[0] = d[0].size[1] = d[0].size[2] = 100;
    d[0].sceneNode = 0;
    return StadiumWriter_BuildOctree(d);
}

// Fixture for the tests that need packages. LoadSprites comes before LoadScene in the tests,
// because the animators copy from the sprite textures.
class Crowd : public PackageFixture {
protected:
    void Register() override
    {
        ASSERT_EQ(ZkScene_ChunkRegister(), 1);
        ASSERT_EQ(Data_RegisterChunkTypes(), 1);
        Octree_RegisterChunks();
        Crowd_RegisterCtex();
        Crowd_RegisterCwds();
        // The game type affects how Crowd_Init picks kinds, so each test starts from an
        // exhibition; the practice test overrides it afterwards.
        g_GameSettings.GameType = kGameTypeExhibition;
        Settings_SetHomeTeam(nullptr);
        // A fixed seed makes the random choices the same on each run.
        ZkRandom_SeedGlobal(7);
        // Only this one table entry is saved by the fixture. A test that edits another entry keeps
        // and restores it itself.
        saved = g_CrowdSequences[0][0];
    }
    // The crowd lets go of its scene and sprites before the chunk types go, and the types are
    // unregistered in the reverse of their registration order.
    void Unregister() override
    {
        g_CrowdSequences[0][0] = saved;
        Crowd_Unload();
        Crowd_UnregisterCwds();
        Crowd_UnregisterCtex();
        Octree_UnregisterChunks();
        Data_UnregisterChunkTypes();
        ZkScene_ChunkUnregister();
    }
    // The crowd holds pointers into loaded packages, so it is unloaded before the base class tears
    // down. Crowd_Unload may already have run in the test body and has to accept being called
    // again.
    void TearDown() override
    {
        Crowd_Unload();
        PackageFixture::TearDown();
    }
    // Loading the chunk does not make the sprites findable by itself; Crowd_BuildSpriteTextures
    // turns the loaded images into textures. An ASSERT failing here leaves only this helper, not
    // the calling test.
    void LoadSprites(const std::vector<CrowdSprite>& sprites)
    {
        PackageWriter w;
        CrowdWriter_AddSprites(&w, "sprites", sprites);
        ASSERT_EQ(Load("CROWDANIM", w.bytes), "");
        Crowd_BuildSpriteTextures();
    }
    // The crowd scene in "STADIUM", set up as the stadium does.
    ZkScene* LoadScene(const std::vector<std::string>& materials, int bits = 8)
    {
        // The checks here are EXPECTs because the function returns a value, and a fatal gtest
        // assertion can only be used in a function returning void.
        PackageWriter w;
        std::string error;
        EXPECT_TRUE(SceneWriter_AddScene(&w, kScne, CrowdScene(materials, bits), &error)) << error;
        StadiumWriter_AddOctree(&w, "crowd", OneBoxOctree());
        EXPECT_EQ(Load("STADIUM", w.bytes), "");
        auto* scene = static_cast<ZkScene*>(ZkRes_FindItem("STADIUM", kScne, "CrowdQuad"));
        // Init runs before Load, so the animators have their kinds by the time the scene is bound.
        // Crowd_Load does no sprite copying that the tests see: cells stay 0 until an update.
        Crowd_Init();
        Crowd_Load(scene);
        return scene;
    }
    // The index at (x, y) of the crowd texture.
    static uint32_t Cell(int x, int y) { return ZkTexture_GetIndex(g_Crowd.crowdTexture.Get(), x, y, 0, 0); }

    CrowdSequence saved{};
};

TEST_F(Crowd, TheSpriteChunkBuildsOneTextureAnImageOnA128ByteBoundary)
{
    // Figures out of order and a frame as high as 120 show that lookup goes by the two numbers
    // stored with a sprite, not by its place in the chunk.
    LoadSprites({Sprite(1, 1, 5), Sprite(13, 1, 9), Sprite(4, 120, 33)});
    for (const auto& [figure, frame, index] : {std::tuple{1, 1, 5}, {13, 1, 9}, {4, 120, 33}}) {
        ZkTexture* t = Crowd_FindSprite(figure, frame);
        ASSERT_NE(t, nullptr) << figure << "/" << frame;
        EXPECT_EQ(t->width, kCrowdCellWidth);
        EXPECT_EQ(t->height, kCrowdCellHeight);
        EXPECT_EQ(t->bitsPerPixel, 8);
        EXPECT_EQ(t->flags, 0x4004);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(t->pixels.Get()) % 128, 0u);
        const uint8_t* p = t->pixels.Get();
        // The first and last bytes together catch an image that starts at the wrong offset or is
        // cut short.
        EXPECT_EQ(p[0], index);
        EXPECT_EQ(p[kCrowdCellWidth * kCrowdCellHeight - 1], index);
    }
    EXPECT_EQ(Crowd_FindSprite(2, 1), nullptr);
}

// Each case overwrites one 32-bit field of a valid two-image chunk. The load itself still reports
// no error; the refusal shows in Crowd_BuildSpriteTextures, after which not even the intact first
// image can be found.
TEST_F(Crowd, ASpriteChunkWhoseNumbersPassItsBodyBuildsNothing)
{
    struct Damage {
        const char* what;
        uint32_t offset;
        uint32_t value;
    };
    // The wrapping case defeats a check done in 32 bits: with a height of 64, 0x10000001 x 64 is
    // 0x400000040, which keeps only 0x40 and would look small enough to fit.
    const Damage cases[] = {
        {"more images than the body holds", 0, 4},
        {"an index past the body", 0, 100000},
        {"images offset past the body", 4, 1u << 30},
        {"images so large that their size wraps", 8, 0x10000001u},
        {"no width", 8, 0},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        std::vector<uint8_t> data = CrowdWriter_BuildSprites({Sprite(1, 1, 5), Sprite(1, 2, 6)});
        std::memcpy(data.data() + d.offset, &d.value, 4);
        PackageWriter w;
        PackageWriter_AddItem(&w, ZkRes_FourCC("CTEX"), "sprites", data.data(), uint32_t(data.size()));
        // Each case gets its own package name, BAD0 to BAD4, because the earlier ones stay loaded
        // while the loop runs.
        ASSERT_EQ(Load(std::string("BAD") + std::to_string(&d - cases), w.bytes), "");
        Crowd_BuildSpriteTextures();
        EXPECT_EQ(Crowd_FindSprite(1, 1), nullptr) << d.what;
    }
}

TEST_F(Crowd, TheCwdsPointersAreAbsoluteWhileLoaded)
{
    PackageWriter w;
    CrowdWriter_AddCwds(&w, "crowd");
    ASSERT_EQ(Load("CROWDANIM", w.bytes), "");
    auto* fields = static_cast<uint32_t*>(ZkRes_FindItem("CROWDANIM", ZkRes_FourCC("CWDS"), "crowd"));
    ASSERT_NE(fields, nullptr);
    // Word i holds the 32-bit address of word 17 + i of the same item: word 0 points at word 17,
    // word 16 at word 33. Addresses depend on where the item was loaded, so they are compared with
    // the live item.
    for (uint32_t i = 0; i < 17; ++i)
        EXPECT_EQ(fields[i], Ee_AddrOf(&fields[17 + i])) << i;
}

TEST_F(Crowd, ThePaletteFileIsReadWithEveryFirstColourSeeThrough)
{
    // 3000 bytes is short of four palettes of 1024. The first colours at 0, 1024 and 2048 lie
    // inside the file, while a fourth palette would start at 3072, which is why the loop stops at
    // three.
    std::vector<uint8_t> file(3000, 0x11);
    disc.Put("CrowdAnims.Pal", file);
    Crowd_LoadPaletteFile();
    const uint8_t* p = Crowd_GetPaletteFile();
    ASSERT_NE(p, nullptr);
    for (int k = 0; k < 3; ++k) {
        uint32_t first;
        std::memcpy(&first, p + 1024 * k, 4);
        EXPECT_EQ(first, 0x40000000u) << k;
        // The byte just after the first colour keeps the file's value, so the overwrite covers
        // exactly four bytes.
        EXPECT_EQ(p[1024 * k + 4], 0x11) << k;
    }
    EXPECT_EQ(p[3000], 0) << "past the file the buffer is clear";
}

TEST_F(Crowd, SixtyFourAnimatorsEachGetAKindOfAtMostFiveAndFallOutOfStep)
{
    LoadSprites(AllSprites());
    Crowd_Init();
    int sum = 0;
    for (int k = 0; k < kCrowdKinds; ++k) {
        EXPECT_LE(Crowd_GetKindUsage()[k], 5) << k;
        sum += Crowd_GetKindUsage()[k];
    }
    // The usage counts have to add up to the number of animators, so each animator is counted
    // under one kind.
    EXPECT_EQ(sum, kCrowdAnimators);
    EXPECT_EQ(g_Crowd.animatorCount, 64);
    EXPECT_FLOAT_EQ(g_Crowd.frameRate, 20.0f);
    // Started 0.75 s apart; from 2 s on (40 steps) the clocks wrap to 0.
    EXPECT_FLOAT_EQ(g_Crowd.animators[0].time, 0.0f);
    // The frame is the clock in steps: 0.75 s x 20 steps a second = 15. Animator 3 would start at
    // 2.25 s, past the 2 s limit, and so begins at 0.
    EXPECT_FLOAT_EQ(g_Crowd.animators[1].time, 0.75f);
    EXPECT_FLOAT_EQ(g_Crowd.animators[2].time, 1.5f);
    EXPECT_FLOAT_EQ(g_Crowd.animators[3].time, 0.0f);
    EXPECT_EQ(g_Crowd.animators[1].frame, 15);
    for (const CrowdAnimator& a : g_Crowd.animators) {
        if (a.kind == kCrowdStillKind)
            continue;
        EXPECT_EQ(a.reaction, kCrowdReactIdle);
        EXPECT_EQ(a.sequence, 0) << "the first sequence of every kind is idle";
    }
}

// In these game types the kind choice is bypassed: the animators are the still kind, yet the usage
// counts stay at 0.
TEST_F(Crowd, APracticeCrowdShowsFrameOneOfFigureThirteenInEveryCell)
{
    for (int type : {kGameTypePractice, kGameTypeRidOva}) {
        // The type is set before LoadScene, since Crowd_Init inside it reads the type when it
        // gives out kinds.
        g_GameSettings.GameType = type;
        LoadSprites(AllSprites());
        LoadScene({"regular"});
        Crowd_Update(0.05f);
        for (int k = 0; k < kCrowdKinds; ++k)
            EXPECT_EQ(Crowd_GetKindUsage()[k], 0) << k;
        for (int i = 0; i < kCrowdAnimators; ++i) {
            EXPECT_EQ(g_Crowd.animators[i].kind, kCrowdStillKind);
            // Cells are laid out 16 to a row, each 16 wide and 64 high, so animator 17 owns the
            // cell at (16, 64). The added 3 and 10 sample inside the cell; the index expected is
            // 13 x 16 + 1 = 209.
            EXPECT_EQ(Cell(16 * (i % 16) + 3, 64 * (i / 16) + 10), uint32_t(13 * 16 + 1)) << i;
        }
        // The second pass loads packages of the same names, so the first pair has to go, the crowd
        // before the data it points into. The fixture's own list is then emptied, as both are
        // already unloaded.
        Crowd_Unload();
        ZkRes_UnloadPackage("STADIUM");
        ZkRes_UnloadPackage("CROWDANIM");
        loaded.clear();
    }
}

TEST_F(Crowd, AnAnimatorCopiesItsSpriteIntoItsCellOncePerStepChange)
{
    LoadSprites(AllSprites());
    LoadScene({"regular"});
    CrowdAnimator& a = g_Crowd.animators[17];   // cell at (16, 64)
    // The random choice from Crowd_Init is replaced by a known state. Kinds count from 0 and
    // figures from 1, so kind 2 shows figure 3.
    a.kind = 2;
    a.sequence = 0;
    a.position = 0;
    a.counter = 0;
    a.opcode = 0;
    a.time = 0.0f;
    a.frame = 0;
    // A plain script of frames 4, 7, 9.
    static const uint16_t script[] = {4, 7, 9};
    const CrowdSequence kept = g_CrowdSequences[2][0];
    // The entry is the script, its length in words and the mask of reactions it serves; mask 1 is
    // idle.
    g_CrowdSequences[2][0] = {script, 3, 1};
    // At 20 steps a second, 0.01 s is 0.2 of a step, so the clock is still on step 0.
    Crowd_UpdateAnimator(17, 0.01f);
    EXPECT_EQ(a.position, 0) << "the same step: nothing plays";
    // 0.2 s is four steps of the clock and one step of the script.
    Crowd_UpdateAnimator(17, 0.2f);
    EXPECT_EQ(a.frame, 4);
    EXPECT_EQ(a.previousFrame, 0);
    EXPECT_EQ(a.shownWord, 4);
    EXPECT_EQ(a.position, 1);
    EXPECT_EQ(Cell(16 + 5, 64 + 30), uint32_t(3 * 16 + 4)) << "figure 3, frame 4";
    Crowd_UpdateAnimator(17, 0.05f);
    EXPECT_EQ(Cell(16, 64), uint32_t(3 * 16 + 7));
    EXPECT_EQ(Cell(32, 64), 0u) << "the next cell is left alone";
    g_CrowdSequences[2][0] = kept;
}

// A step showing the sprite a cell already holds copies nothing; a cell
// written since (a crowd scene loaded again) gets its sprite all the same.
TEST_F(Crowd, ACellShowsItsSpriteAgainAfterTheSceneIsLoadedAgain)
{
    LoadSprites(AllSprites());
    static const uint16_t script[] = {4, 4, 4, 4};
    const CrowdSequence kept = g_CrowdSequences[2][0];
    g_CrowdSequences[2][0] = {script, 4, 1};
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        if (load) {
            Crowd_Unload();
            ZkRes_UnloadPackage("STADIUM");
        }
        LoadScene({"regular"});
        CrowdAnimator& a = g_Crowd.animators[17];
        // The animator is cleared by hand, so on the second pass its own fields cannot explain a
        // copy. The sprite shows only if the crowd also forgot what the cell held before the
        // unload.
        a = CrowdAnimator{};
        a.kind = 2;
        a.reaction = a.requestedReaction = -1;
        Crowd_UpdateAnimator(17, 0.05f);
        ASSERT_EQ(Cell(16, 64), uint32_t(3 * 16 + 4));
        // One pixel is wiped as a marker. Frame 4 comes up again on the next step, and the pixel
        // staying 0 shows that the copy was skipped.
        ZkTexture_SetIndex(g_Crowd.crowdTexture.Get(), 16, 64, 0, 0, 0);
        Crowd_UpdateAnimator(17, 0.05f);
        EXPECT_EQ(Cell(16, 64), 0u) << "the same sprite again: the cell is not copied";
    }
    g_CrowdSequences[2][0] = kept;
}

TEST_F(Crowd, ScriptControlWordsHoldAndRepeat)
{
    // Hold with a count of 1 (no extra steps), a repeat of count 1 (played
    // once), then a control word of count 0, which counts as 1.
    static const uint16_t script[] = {uint16_t(kCrowdOpHold | 1), 3, uint16_t(kCrowdOpRepeatAlt | 1), 5, 6,
                                      uint16_t(kCrowdOpHold | 0), 8};
    // This entry is put back by the fixture from its saved copy. The mask 1 makes it kind 0's idle
    // sequence, the one the script falls back to when it ends.
    g_CrowdSequences[0][0] = {script, int32_t(std::size(script)), 1};
    CrowdAnimator a{};
    a.kind = 0;
    // With both reactions equal nothing is pending, so reaching the end picks the idle sequence
    // and not a requested one.
    a.reaction = a.requestedReaction = kCrowdReactIdle;
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
        Crowd_StepScript(&a);
        shown.push_back(a.shownWord);
    }
    // The word after a control word shows at the control word's step and
    // again at the next; the step that reaches the end starts the idle
    // sequence again and shows its first word.
    EXPECT_EQ(shown, (std::vector<int>{3, 3, 5, 5, 6, 8, 3, 3}));
}

TEST_F(Crowd, AReactionIsRefusedWhileARequestIsPending)
{
    CrowdAnimator a{};
    // A reaction is one bit, and a sequence serves it when its mask has that bit. Mask 192 is 64 +
    // 128, so sequence 1 answers two reactions.
    a.kind = 2;   // masks 1, 192, 2, 8, 16, 1
    a.reaction = a.requestedReaction = kCrowdReactIdle;
    // A request only notes the reaction and the sequence to come; reaction itself changes in
    // Crowd_StartNextSequence. The two fields differing is what marks a request as pending.
    EXPECT_EQ(Crowd_RequestReaction(&a, kCrowdReactAway), 1);
    EXPECT_EQ(a.nextSequence, 1);
    EXPECT_EQ(Crowd_RequestReaction(&a, kCrowdReactCheer), 0) << "one is pending";
    Crowd_StartNextSequence(&a);
    EXPECT_EQ(a.sequence, 1);
    EXPECT_EQ(a.reaction, kCrowdReactAway);
    EXPECT_EQ(Crowd_RequestReaction(&a, kCrowdReactGasp), 0) << "kind 2 has no gasp";
    // Nothing asked for: the kind's first idle sequence comes back.
    Crowd_StartNextSequence(&a);
    EXPECT_EQ(a.sequence, 0);
    EXPECT_EQ(a.reaction, kCrowdReactIdle);
}

TEST_F(Crowd, CrowdEventsRequestTheirReactionFromTheAnimatorsThatAreFree)
{
    LoadSprites(AllSprites());
    Crowd_Init();
    // Counts the animators that have been asked for the reaction but have not started it; one
    // already playing it would not count.
    auto requested = [](int bit) {
        int n = 0;
        for (const CrowdAnimator& a : g_Crowd.animators)
            n += a.requestedReaction == bit && a.reaction != bit;
        return n;
    };
    int scripted = 0;
    for (const CrowdAnimator& a : g_Crowd.animators)
        scripted += a.kind != kCrowdStillKind;

    Crowd_OnCrowdEvent(kCrowdEventFreeThrowStand, 0);
    EXPECT_EQ(requested(kCrowdReactFreeThrow), 0) << "the home team's free throw leaves the crowd";
    Crowd_OnCrowdEvent(kCrowdEventFreeThrowStand, 1);
    EXPECT_EQ(requested(kCrowdReactFreeThrow), scripted);
    for (const CrowdAnimator& a : g_Crowd.animators)
        if (a.kind != kCrowdStillKind) {
            // The fourth sequence answers the free throw in every scripted kind used here, as mask
            // 8 does in kind 2.
            EXPECT_EQ(a.nextSequence, 3) << a.kind;
        }
    // A second event before the first was taken up changes nothing.
    Crowd_OnCrowdEvent(5, 0);   // a three-pointer scores
    EXPECT_EQ(requested(kCrowdReactFreeThrow), scripted);
    EXPECT_EQ(requested(kCrowdReactBigCheer), 0);
}

TEST_F(Crowd, IntroductionsCheerForTheHomeTeamAndBooTheVisitorsWhereAKindCan)
{
    LoadSprites(AllSprites());
    for (int team : {0, 1}) {
        // A fresh setup for each team matters: a cheer still pending from the first pass would
        // make the animators refuse the second request.
        Crowd_Init();
        Crowd_OnCrowdEvent(kCrowdEventIntroFirst + 2, team);
        for (const CrowdAnimator& a : g_Crowd.animators) {
            // Kinds 0, 1, 7, 9, 10 and 11 have no sequence for the away team.
            const bool canBoo = a.kind >= 2 && a.kind <= 8 && a.kind != 7;
            const bool reacts = a.kind != kCrowdStillKind && (team == 0 || canBoo);
            // An animator that cannot react keeps the idle request, 1, as does the still kind.
            EXPECT_EQ(a.requestedReaction, reacts ? (team == 0 ? kCrowdReactCheer : kCrowdReactAway) : 1)
                << "kind " << a.kind << " team " << team;
        }
    }
}

TEST_F(Crowd, TheReactionTableGivesEachGroupOfEventsItsBit)
{
    struct Case {
        int event;
        int bit;
    };
    // The values are masks, not bit numbers, and 0 means the event asks for no reaction. Bits 64
    // and 128 are separate here although one sequence may serve both.
    const Case cases[] = {{0, 0},   {3, 0},   {37, 0},  {63, 0},  {4, 2},   {8, 2},   {56, 2},  {68, 2},
                          {1, 4},   {14, 4},  {55, 4},  {67, 4},  {50, 8},  {51, 8},  {5, 16},  {23, 16},
                          {58, 16}, {21, 64}, {29, 64}, {19, 128}, {20, 128}, {28, 128}, {22, 256}};
    for (const Case& c : cases)
        EXPECT_EQ(g_CrowdReactionBits[c.event], c.bit) << "event " << c.event;
}

TEST_F(Crowd, TheSceneMaterialsShowTheFourPalettesWithTheHomeColours)
{
    std::vector<uint8_t> file(4096, 0);
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 256; ++i)
            file[size_t(k * 1024 + i * 4)] = uint8_t(k * 10 + 1);   // red = 10k + 1
    disc.Put("CrowdAnims.Pal", file);
    // The file has to be read before the scene is loaded, because the scene's palettes are filled
    // from it.
    Crowd_LoadPaletteFile();
    LoadSprites(AllSprites());
    ZkScene* scene = LoadScene({"regular", "home_stand", "away_regular", "band_home", "seats"});
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(g_Crowd.crowdTexture.Get(), nullptr);
    // A later name wins: "away_regular" is away, "band_home" the band.
    const int expect[] = {0, 1, 2, 3, -1};
    for (int i = 0; i < 5; ++i) {
        const ZkMaterial& m = scene->materials[i];
        if (expect[i] >= 0)
            EXPECT_EQ(m.texture.Get(), &g_Crowd.paletteTextures[expect[i]]) << i;
        else
            EXPECT_EQ(m.texture.Get(), g_Crowd.crowdTexture.Get()) << i;
        // The "seats" material gets no palette texture, yet it too becomes cut-out with an alpha
        // reference of 127.
        EXPECT_EQ(ZkMaterial_GetBlendMode(&m), kZkBlendCutOut) << i;
        EXPECT_EQ((m.flags >> kZkMaterialAlphaRefShift) & 255, 127u) << i;
    }
    // The palettes show the crowd texture's pixels; the away palette keeps
    // the file's colours, the others take the home team's ramps.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(g_Crowd.paletteTextures[k].parent.Get(), g_Crowd.crowdTexture.Get());
        EXPECT_EQ(g_Crowd.paletteTextures[k].clut.Get(), &g_Crowd.palettes[k]);
        // Entry 100 lies outside the team ramps, so all four palettes keep their file red there:
        // 1, 11, 21 and 31.
        EXPECT_EQ(ZkClut_GetColor(&g_Crowd.palettes[k], 100) & 0xFF, uint32_t(k * 10 + 1)) << k;
        EXPECT_EQ(ZkClut_GetColor(&g_Crowd.palettes[k], 0), 0x40000000u) << k;
    }
    EXPECT_EQ(ZkClut_GetColor(&g_Crowd.palettes[2], 20) & 0xFF, 21u);
    EXPECT_EQ(ZkClut_GetColor(&g_Crowd.palettes[2], 250) & 0xFF, 21u);
    for (int k : {0, 1, 3}) {
        // An alpha of 0x80 cannot have come from the file, so it proves that a ramp was written
        // over entries 20 and 250.
        EXPECT_EQ(ZkClut_GetColor(&g_Crowd.palettes[k], 20) >> 24, 0x80u) << k;
        EXPECT_EQ(ZkClut_GetColor(&g_Crowd.palettes[k], 250) >> 24, 0x80u) << k;
    }
    EXPECT_EQ(ZkClut_GetColor(&g_Crowd.palettes[0], 40) & 0xFF, 1u) << "palette 0 keeps its second block";
    EXPECT_EQ(ZkClut_GetColor(&g_Crowd.palettes[1], 40) >> 24, 0x80u) << "the home fans' second block is the team's";
}

TEST_F(Crowd, WithoutARegularMaterialOrAnOctreeNoSpriteIsCopied)
{
    LoadSprites(AllSprites());
    // The octree is present but no material counts as regular, so the crowd takes no texture.
    // Update and Unload both have to cope with that null.
    LoadScene({"seats"});
    EXPECT_EQ(g_Crowd.crowdTexture.Get(), nullptr);
    Crowd_Update(0.5f);   // copies nothing, touches nothing
    Crowd_Unload();
}

TEST(CrowdRamp, ARampBlendsInItsEntriesOrder)
{
    static ZkClut palette{};
    palette.entryBits = 32;
    palette.count = 256;
    // 256 entries of 4 bytes each.
    palette.entryBytes = 1024;
    alignas(16) static uint8_t entries[1024];
    palette.entries = entries;
    // Entry 16 + i gets the blend i/16, so the ramp starts exactly on the first colour but stops
    // one step short of the second: red at entry 31 is 240 x 15/16 = 225, or 0xE1, not 0xF0.
    Crowd_WriteClutRamp(&palette, 16, 16, 0x80000000u, 0x80F0A010u);
    EXPECT_EQ(ZkClut_GetColor(&palette, 16), 0x80000000u);
    EXPECT_EQ(ZkClut_GetColor(&palette, 24), 0x80785008u) << "halfway";
    EXPECT_EQ(ZkClut_GetColor(&palette, 31), 0x80E1960Fu) << "15/16, truncated";
    // Entry 20 of a 256-entry palette is stored at 12 (bits 3 and 4 swapped).
    uint32_t stored;
    std::memcpy(&stored, entries + 12 * 4, 4);
    EXPECT_EQ(stored, 0x803C2804u);
    // Alpha is not blended: inputs of 0x00 and 0x11 give 0x80. The other channels are truncated,
    // 127.5 becoming 0x7F.
    EXPECT_EQ(FrontEnd_LerpColor(0x00FF00FFu, 0x11000000u, 0.5f), 0x807F007Fu);
}

} // namespace
