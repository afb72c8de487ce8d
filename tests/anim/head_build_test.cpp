// The head builder: head data files and the "BuildPlayer" package written
// by the data set's writer into a disc folder of the test's own, builds
// queued and worked through frame by frame, and damaged head data that must
// never reach past its buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/anim/ModelBuild.h"
#include "Game/anim/MorphEntry.h"
#include "Game/anim/PlayerModels.h"
#include "Game/data/DataTypes.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkmeshvertex.h"
#include "Game/gfx/zkscene.h"
#include "Game/shell/ShellDir.h"
#include "lib/head_writer.h"
#include "lib/zklz_encode.h"
#include "support/package_fixture.h"

namespace {

constexpr uint32_t kSkin = 0x80204060u;     // a, b, g, r
constexpr uint32_t kHair = 0x80C0A080u;
constexpr uint32_t kArm1 = 0x80102030u, kArm2 = 0x80405060u;

std::vector<uint8_t> Solid(uint32_t colour, size_t count = 256)
{
    std::vector<uint8_t> b(4 * count);
    for (size_t i = 0; i < count; ++i)
        std::memcpy(b.data() + 4 * i, &colour, 4);
    return b;
}

std::vector<uint8_t> Packed(const std::vector<uint8_t>& raw) { return ZkLzEncode_Pack(raw.data(), raw.size()); }

// The parts of a head data set the tests change.
struct HeadSet {
    HeadFile players, hairs;
    std::vector<std::vector<uint8_t>> masks;
    std::vector<std::pair<uint32_t, uint32_t>> maskEntries;
    std::vector<uint8_t> font, infos;

    // A stock head: one skin colour on every texel, its arm-and-leg
    // palette and morph data; four entries (a fifth size for the spare).
    void AddHead(uint32_t skin, uint32_t arm, const std::vector<uint8_t>& morphs, uint32_t spare = 0)
    {
        std::vector<uint8_t> head = Solid(skin);
        head.resize(1024 + 65536, 0);
        players.entries.push_back(HeadWriter_AddBlock(&players, head));
        players.entries.push_back(HeadWriter_AddBlock(&players, Solid(arm)));
        players.entries.push_back(HeadWriter_AddBlock(&players, morphs));
        players.entries.push_back(HeadWriter_AddBlock(&players, std::vector<uint8_t>(spare, 0)));
    }
    // A hair of one colour whose coverage is 255 on rows above `rows`.
    void AddHair(uint32_t colour, int rows)
    {
        std::vector<uint8_t> raw = Solid(colour);
        raw.resize(1024 + 65536, 0);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                raw.push_back(y < rows ? 255 : 0);
        hairs.entries.push_back(HeadWriter_AddBlock(&hairs, Packed(raw)));
    }
    // Mask n of group g, of one value.
    void AddMask(int group, int n, uint8_t value)
    {
        while (maskEntries.size() < size_t(16 * group + n + 1))
            maskEntries.push_back({0, 0});
        uint32_t at = 0;
        for (const auto& m : masks)
            at += uint32_t(m.size());
        masks.push_back(Packed(std::vector<uint8_t>(65536, value)));
        maskEntries[size_t(16 * group + n)] = {at, uint32_t(masks.back().size())};
    }
};

std::vector<HeadMorph> Face(float ears, float nose)
{
    return {{0, "Ears_Width", ears}, {0, "nose_out", nose}, {1, "root", 1.1f}, {0, "EARS_WIDTH", 0.9f}};
}

// Static records: their addresses go in 4-byte fields.
HeadBuildRecord s_builds[3];
PlayerRecord s_players[3];

class HeadBuilder : public PackageFixture {
protected:
    void Register() override { BuildDir_RegisterChunkTypes(); }
    void Unregister() override
    {
        for (HeadBuildRecord& b : s_builds)
            Model_BuildPlayerFreeRecord(&b);
        Model_BuildPlayerShutdown();
        BuildDir_UnregisterChunkTypes();
        g_PlayerModels.instanceCount = 0;
    }
    void TearDown() override
    {
        Unregister();
        for (const std::string& name : loaded)
            ZkRes_UnloadPackage(name.c_str());
        loaded.clear();
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
        disc.Stop();
    }

    void Start(const HeadSet& set)
    {
        disc.Put("Players.DAT", set.players.bytes);
        disc.Put("HairTest.DAT", set.hairs.bytes);
        disc.Put("Build.iff", HeadWriter_BuildPackage(set.players, set.hairs, set.masks, set.maskEntries, set.font,
                                                       set.infos));
        Model_BuildPlayerInit();
        ZkRes_WaitForLoads();
    }

    HeadBuildRecord* Record(int i, int32_t texHead, int32_t paletteHead, int32_t hair, std::vector<int32_t> masks)
    {
        HeadBuildRecord* b = &s_builds[i];
        std::memset(static_cast<void*>(b), 0, sizeof *b);
        std::memset(&s_players[i], 0, sizeof s_players[i]);
        s_players[i].id = uint16_t(100 + i);
        Model_BuildPlayerInitRecord(b);
        b->player = &s_players[i];
        b->texHead = texHead;
        b->paletteHead = paletteHead;
        b->hair = hair;
        for (int k = 0; k < 4; ++k)
            b->mask[k] = k < int(masks.size()) ? masks[size_t(k)] : -1;
        return b;
    }

    // Frames until the queue is empty; answers how many.
    int Run(int limit = 2000)
    {
        int frames = 0;
        while (!Model_IsPlayerBuildIdle() && frames < limit) {
            ZkLib_Service();
            Model_BuildPlayerFrame();
            ++frames;
        }
        EXPECT_TRUE(Model_IsPlayerBuildIdle()) << "the build never ended";
        return frames;
    }

    static uint32_t Pixel(const HeadBuildRecord* b, int x, int y, int level = 0)
    {
        return ZkTexture_GetPixel(&b->headTexture, x, y, 0, level);
    }
    static int8_t FaceByte(int player, int i) { return int8_t(reinterpret_cast<uint8_t*>(&s_players[player])[112 + i]); }
};

uint32_t Blend(uint32_t hair, uint32_t skin, uint32_t f)
{
    uint32_t out = ((256 - f) >> 1) << 24;
    for (int k = 0; k < 24; k += 8)
        out |= ((((hair >> k) & 0xFF) * f + ((skin >> k) & 0xFF) * (255 - f)) >> 8) << k;
    return out;
}

TEST_F(HeadBuilder, ABuildComposesSkinAndHairThroughTheMasksWritesTheFaceBytesAndRecoloursTheArms)
{
    HeadSet set;
    set.AddHead(0, 0, HeadWriter_MorphData({}));
    set.AddHead(kSkin, kArm1, HeadWriter_MorphData(Face(0.5f, -0.26f)));
    set.AddHair(kHair, 128);
    set.AddMask(0, 3, 255);
    Start(set);
    uint32_t sliced[5], atOnce[5];
    int frames[2];
    for (int pass = 0; pass < 2; ++pass) {
        HeadBuildRecord* b = Record(0, 1, 1, 0, {3});
        b->buildAtOnce = uint8_t(pass);
        Model_BuildPlayerEnqueue(b);
        frames[pass] = Run();
        uint32_t* out = pass ? atOnce : sliced;
        // Hair over the top half (coverage x mask: f = 254), skin below; the
        // smallest level is 8 x 8.
        out[0] = Pixel(b, 5, 10);
        out[1] = Pixel(b, 100, 100);
        out[2] = Pixel(b, 1, 1, 4);
        out[3] = Pixel(b, 7, 7, 4);
        out[4] = ZkClut_GetColor(&b->skinClut, 17);
        EXPECT_EQ(FaceByte(0, 0), 10) << "the first entry named ears_width (any case), x 20";
        EXPECT_EQ(FaceByte(0, 1), -5) << "truncated";
        EXPECT_EQ(FaceByte(0, 2), 0) << "no entry";
        ASSERT_NE(Model_GetHeadMorphList(b), nullptr);
        EXPECT_FLOAT_EQ(Model_GetHeadMorphList(b)[0].value, 0.5f) << "the stock head keeps its values";
        Model_BuildPlayerFreeRecord(b);
    }
    EXPECT_EQ(sliced[0], Blend(kHair, kSkin, 254));
    EXPECT_EQ(sliced[1], Blend(kHair, kSkin, 0));
    EXPECT_EQ(sliced[2], Blend(kHair, kSkin, 254));
    EXPECT_EQ(sliced[3], Blend(kHair, kSkin, 0));
    EXPECT_EQ(sliced[4], kArm1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sliced[i], atOnce[i]) << i;
    EXPECT_GT(frames[0], 32 + frames[1]) << "sliced: 2,048 pixels and 4 rows a frame";
}

TEST_F(HeadBuilder, TheArmPaletteComesFromThePaletteHeadWithoutASecondReadWhenTheyAreOne)
{
    HeadSet set;
    set.AddHead(0, 0, HeadWriter_MorphData({}));
    set.AddHead(kSkin, kArm1, HeadWriter_MorphData({}));
    set.AddHead(kHair, kArm2, HeadWriter_MorphData({}));
    Start(set);
    HeadBuildRecord* same = Record(0, 1, 1, -1, {});
    HeadBuildRecord* other = Record(1, 1, 2, -1, {});
    same->buildAtOnce = other->buildAtOnce = 1;
    Model_BuildPlayerEnqueue(same);
    Model_BuildPlayerEnqueue(other);
    Run();
    EXPECT_EQ(ZkClut_GetColor(&same->skinClut, 0), kArm1);
    EXPECT_EQ(ZkClut_GetColor(&other->skinClut, 0), kArm2);
    EXPECT_EQ(Pixel(other, 3, 3), Blend(0, kSkin, 0)) << "skin from the texture head, no hair";
}

// A roster player queued after a created one: the switch was the created
// player's alone, so the roster player still takes his stock face.
TEST_F(HeadBuilder, TheKeepMorphsSwitchBelongsToTheBuildItWasSetFor)
{
    HeadSet set;
    set.AddHead(0, 0, HeadWriter_MorphData({}));
    set.AddHead(kSkin, kArm1, HeadWriter_MorphData(Face(0.5f, 0.25f)));
    Start(set);
    HeadBuildRecord* created = Record(0, 1, 1, -1, {});
    HeadBuildRecord* roster = Record(1, 1, 1, -1, {});
    created->faceMorph[0] = 7.0f;
    reinterpret_cast<uint8_t*>(&s_players[0])[112] = 7;
    Model_BuildPlayerSetKeepMorphs(1);
    Model_BuildPlayerEnqueue(created);
    Model_BuildPlayerEnqueue(roster);
    Run();
    EXPECT_EQ(FaceByte(0, 0), 7) << "a kept face is not written back";
    const MorphEntry* list = Model_GetHeadMorphList(created);
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list[0].value, 7.0f * 0.05f);
    EXPECT_FLOAT_EQ(list[3].value, 7.0f * 0.05f) << "every entry of the name";
    EXPECT_FLOAT_EQ(list[1].value, 0.0f) << "faceMorph[1] is 0";
    EXPECT_EQ(FaceByte(1, 0), 10);
    EXPECT_EQ(FaceByte(1, 1), 5);
}

// Shaved texts: every glyph of the test font covers its whole cell, so a
// shaved cell shows skin under full hair.
TEST_F(HeadBuilder, ShavedTextsSkipOtherCharactersAndStyleTwoShavesNothing)
{
    HeadSet set;
    set.AddHead(0, 0, HeadWriter_MorphData({}));
    set.AddHead(kSkin, kArm1, HeadWriter_MorphData({}));
    set.AddHair(kHair, 256);
    set.AddMask(0, 0, 200);
    set.AddMask(1, 0, 200);
    set.font.assign(32 * 576, 255);
    Start(set);
    struct Case {
        const char* team;
        uint8_t noText;
        bool shaved[4];   // at x 110, 119, 1 and 10
    } cases[] = {
        {"AB3?", 0, {true, true, true, false}},
        {"a-Z", 0, {false, false, true, false}},
        {"AB3?", 1, {false, false, false, false}},
    };
    const int xs[4] = {110, 119, 1, 10};
    for (const Case& c : cases) {
        HeadBuildRecord* b = Record(0, 1, 1, 0, {0, 0});
        b->buildAtOnce = 1;
        b->noHairText = c.noText;
        std::strcpy(b->teamText, c.team);
        Model_BuildPlayerEnqueue(b);
        Run();
        for (int i = 0; i < 4; ++i)
            // Shaved: f = 0; else the masks' 400 saturates at 255: f = 254.
            EXPECT_EQ(Pixel(b, xs[i] + 4, 23 + 8), Blend(kHair, kSkin, c.shaved[i] ? 0 : 254))
                << c.team << " " << int(c.noText) << " position " << i;
        Model_BuildPlayerFreeRecord(b);
    }
}

TEST_F(HeadBuilder, ACreatedPlayersLooksNameHisHeadsHairAndMasks)
{
    struct Case {
        int face, skin, palette, style, hairColour;
        int32_t texHead, paletteHead, hair;
        uint8_t noText;
    } cases[] = {
        {3, 2, 4, 5, 1, 5500 + 24 + 3, 5500 + 24 + 4, 900 + 20 + 5, 0},
        {9, 0, 1, 2, 0, 5500 + 9, 5500 + 1 + 6, 902, 1},
        {0, 1, 0, -1, 3, 5512, 5512, -1, 0},
    };
    for (const Case& c : cases) {
        PlayerRecord& p = s_players[0];
        std::memset(&p, 0, sizeof p);
        p.created = 1;
        uint8_t* r = reinterpret_cast<uint8_t*>(&p);
        r[90] = uint8_t(c.skin);
        r[91] = uint8_t(c.face);
        r[97] = uint8_t(c.palette);
        r[81] = uint8_t(int8_t(c.style));
        r[92] = uint8_t(c.hairColour);
        r[93] = 200;
        r[94] = 0xFF;
        r[95] = 4;
        r[96] = 0xFE;
        r[113] = 0xFD;
        HeadBuildRecord b{};
        Model_BuildPlayerReadLooks(&b, &p);
        EXPECT_EQ(b.texHead, c.texHead);
        EXPECT_EQ(b.paletteHead, c.paletteHead) << c.face;
        EXPECT_EQ(b.hair, c.hair);
        EXPECT_EQ(b.noHairText, c.noText);
        EXPECT_EQ(b.mask[0], 200) << "unsigned";
        EXPECT_EQ(b.mask[1], -1);
        EXPECT_EQ(b.mask[2], 4);
        EXPECT_EQ(b.mask[3], -2);
        EXPECT_FLOAT_EQ(b.faceMorph[1], -3.0f);
    }
}

TEST_F(HeadBuilder, HeadInfoRecordsAndHairTexts)
{
    HeadSet set;
    const int8_t masks[4] = {3, -1, 7, -4};
    HeadWriter_AddInfo(&set.infos, 512, masks);
    HeadWriter_AddInfo(&set.infos, -2, masks);
    set.AddHead(0, 0, HeadWriter_MorphData({}));
    Start(set);
    EXPECT_EQ(Model_GetHeadInfoHair(1), 512);
    EXPECT_EQ(Model_GetHeadInfoHair(2), -2);
    EXPECT_EQ(Model_GetHeadInfoHair(0), 0) << "heads start at 1";
    EXPECT_EQ(Model_GetHeadInfoHair(3), 0) << "past the table";
    // Looked up by the first build step.
    HeadBuildRecord* b = Record(0, 0, 0, -1, {});
    Model_BuildPlayerEnqueue(b);
    Run();
    EXPECT_EQ(Model_GetHeadInfoMask1(2), 3);
    EXPECT_EQ(Model_GetHeadInfoMask2(2), -1);
    EXPECT_EQ(Model_GetHeadInfoMask3(2), 7);
    EXPECT_EQ(Model_GetHeadInfoMask4(2), -4);

    g_PlayerModels.instanceCount = 1;
    g_PlayerModels.instances[0].player = &s_players[0];
    PlayerRecord other{};
    other.id = s_players[0].id;
    Model_SetHairTextForPlayer(&other, "TIGERS");
    Model_SetSecondHairText(&other, "23X");
    EXPECT_STREQ(g_PlayerModels.instances[0].build.teamText, "TIGE");
    EXPECT_STREQ(g_PlayerModels.instances[0].build.secondText, "23");
    other.id = 9;
    Model_SetHairTextForPlayer(&other, "NO");
    EXPECT_STREQ(g_PlayerModels.instances[0].build.teamText, "TIGE");
}

// Damaged head data from the disc: each case ends its build, keeps every
// size inside its region and, where the morph data is refused, leaves the
// player with no morph list and a flat face.
TEST_F(HeadBuilder, DamagedHeadDataIsRefusedWithoutReachingPastItsBuffers)
{
    std::vector<uint8_t> noEnd = HeadWriter_MorphData(Face(0.5f, 0.5f));
    noEnd.resize(1540, 0);   // kind-0 entries to the end, no end entry
    for (size_t at = 40; at + 12 <= noEnd.size(); at += 12)
        if (noEnd[at] == 2)
            noEnd[at] = 0;
    std::vector<uint8_t> badName = HeadWriter_MorphData(Face(0.5f, 0.5f));
    const uint32_t far = 0x7FFFFF00u;
    std::memcpy(badName.data() + 44, &far, 4);
    std::vector<uint8_t> badList = HeadWriter_MorphData(Face(0.5f, 0.5f));
    const uint32_t back = uint32_t(-100);
    std::memcpy(badList.data() + 36, &back, 4);

    struct Case {
        const char* what;
        std::vector<uint8_t> morphs;
        uint32_t spare;
        bool skinRead;
    } cases[] = {
        {"morph data of 1,541 bytes", std::vector<uint8_t>(1541, 0), 0, false},
        {"spare entry of 9,217 bytes", HeadWriter_MorphData(Face(0.5f, 0.5f)), 9217, false},
        {"a morph list without an end", noEnd, 0, true},
        {"a morph name outside the data", badName, 0, true},
        {"a morph list before the data", badList, 0, true},
    };
    for (const Case& c : cases) {
        HeadSet set;
        set.AddHead(0, 0, HeadWriter_MorphData({}));
        set.AddHead(kSkin, kArm1, c.morphs, c.spare);
        // A hair too large for the read buffer, and one that is damaged.
        set.hairs.entries.push_back(HeadWriter_AddBlock(&set.hairs, std::vector<uint8_t>(132097, 1)));
        set.hairs.entries.push_back(HeadWriter_AddBlock(&set.hairs, {1, 2, 3, 4, 5, 6, 7, 8}));
        // A mask whose entry reaches past the masks item.
        set.AddMask(0, 0, 255);
        set.maskEntries[0].second += 100;
        Start(set);
        for (int32_t hair : {0, 1}) {
            HeadBuildRecord* b = Record(0, 1, 1, hair, {0});
            b->buildAtOnce = 1;
            reinterpret_cast<uint8_t*>(&s_players[0])[112] = 99;
            Model_BuildPlayerEnqueue(b);
            Run();
            EXPECT_EQ(Model_GetHeadMorphList(b), nullptr) << c.what;
            EXPECT_EQ(FaceByte(0, 0), 0) << c.what;
            EXPECT_EQ(Pixel(b, 50, 50), Blend(0, c.skinRead ? kSkin : 0, 0)) << c.what << ": no hair, no mask";
            Model_BuildPlayerFreeRecord(b);
        }
        Model_BuildPlayerShutdown();
    }
}

// A mask index past its group's 16 (a record byte from the card or the
// disc) takes no mask rather than one of the next group's.
TEST_F(HeadBuilder, AMaskIndexPastItsGroupTakesNoMask)
{
    HeadSet set;
    set.AddHead(0, 0, HeadWriter_MorphData({}));
    set.AddHead(kSkin, kArm1, HeadWriter_MorphData({}));
    set.AddHair(kHair, 256);
    set.AddMask(1, 3, 255);
    Start(set);
    // Mask1 19 would be entry 19: mask2 3's.
    const struct {
        std::vector<int32_t> masks;
        uint32_t f;
    } cases[] = {{{19}, 0}, {{-1, 3}, 254}};
    for (const auto& c : cases) {
        HeadBuildRecord* b = Record(0, 1, 1, 0, c.masks);
        b->buildAtOnce = 1;
        Model_BuildPlayerEnqueue(b);
        Run();
        EXPECT_EQ(Pixel(b, 40, 40), Blend(kHair, kSkin, c.f)) << c.masks.size();
        Model_BuildPlayerFreeRecord(b);
    }
}

// A directory whose count the item cannot hold is refused when it loads:
// the builds then read nothing.
TEST_F(HeadBuilder, ADirectoryLongerThanItsItemIsRefused)
{
    HeadSet set;
    set.AddHead(0, 0, HeadWriter_MorphData({}));
    set.AddHead(kSkin, kArm1, HeadWriter_MorphData({}));
    std::vector<uint8_t> iff = HeadWriter_BuildPackage(set.players, set.hairs, set.masks, set.maskEntries, {}, {});
    disc.Put("Players.DAT", set.players.bytes);
    // The "Players" directory's count (its first word after the item's
    // name) raised past its entries.
    const std::vector<uint8_t> dir = HeadWriter_Directory(set.players.entries);
    auto at = std::search(iff.begin(), iff.end(), dir.begin(), dir.begin() + 12);
    ASSERT_NE(at, iff.end());
    const uint32_t huge = 1000000;
    std::memcpy(&*at, &huge, 4);
    disc.Put("Build.iff", iff);
    testing::internal::CaptureStderr();
    Model_BuildPlayerInit();
    ZkRes_WaitForLoads();
    testing::internal::GetCapturedStderr();
    HeadBuildRecord* b = Record(0, 1, 1, -1, {});
    b->buildAtOnce = 1;
    Model_BuildPlayerEnqueue(b);
    Run();
    EXPECT_EQ(Pixel(b, 5, 5), Blend(0, 0, 0));
}

TEST_F(HeadBuilder, NothingIsQueuedWhileTheBuilderIsNotSetUp)
{
    HeadBuildRecord* b = Record(0, 1, 1, -1, {});
    Model_BuildPlayerEnqueue(b);
    EXPECT_EQ(Model_IsPlayerBuildIdle(), 1);
}

// The vertex-alpha bake: each colour's alpha from the texture's alpha at
// the vertex, widened, scaled and biased, clamped to 0..1.
alignas(16) uint8_t s_packet[256];
ZkMeshBatch s_batch;
ZkMesh s_mesh;
ZkMaterial s_materials[2];
ZkScene s_scene;
ZkTexture s_texture;
alignas(16) uint8_t s_texels[2 * 2 * 4];

bool ReadAlpha(float*, int, float*, int, float*, int, float* color, void* user)
{
    static_cast<std::vector<float>*>(user)->push_back(color[3]);
    return true;
}

TEST(HeadBake, TheVertexAlphaTakesTheTexturesAlphaAtItsTextureCoordinates)
{
    auto bits = [](float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return v;
    };
    // Two vertices at u 0.25 and 0.75 of a 2 x 2 texture whose left column
    // has alpha 64 and right column 128.
    std::vector<uint32_t> w = {0x64020001u, bits(0.25f), bits(0.25f), bits(0.75f), bits(0.25f),
                               0x6E020002u, 0x80808080u, 0x80808080u, 0x6C020003u};
    for (int i = 0; i < 8; ++i)
        w.push_back(bits(1.0f));
    while ((w.size() - 2) % 4)
        w.push_back(0);
    const uint32_t tag = uint32_t(w.size() - 2) / 4 | 0x10000000u;
    std::memcpy(s_packet, &tag, 4);
    std::memcpy(s_packet + 8, w.data(), 4 * w.size());
    s_batch = {};
    s_batch.material = 1;
    s_batch.uvDivisor = 1.0f;
    s_batch.data = s_packet;
    s_batch.dataSize = 16 + (tag & 0xFFFF) * 16;
    s_mesh = {};
    s_mesh.kind = kZkMeshUnlit;
    s_mesh.batchCount = 1;
    s_mesh.batches = &s_batch;
    s_scene = {};
    s_scene.meshCount = 1;
    s_scene.meshes = &s_mesh;
    s_scene.materialCount = 2;
    s_scene.materials = s_materials;
    ZkTexture_InitEmpty(&s_texture, 2, 2, 32, 1);
    const uint32_t texels[4] = {0x40FFFFFFu, 0x80FFFFFFu, 0x40FFFFFFu, 0x80FFFFFFu};
    std::memcpy(s_texels, texels, sizeof texels);
    ZkTexture_SetPixelBuffer(&s_texture, s_texels);
    s_texture.pixelBytes = sizeof s_texels;

    // Another material's batches are left alone.
    const HeadBakeParams params{&s_texture, 0, 0.0f, 0.0f};
    Model_BakeVertexAlpha(&s_scene, &s_materials[0], &params);
    std::vector<float> alphas;
    ZkMesh_ForEachVertex(&s_mesh, 1, ReadAlpha, &alphas);
    EXPECT_EQ(alphas, (std::vector<float>{1.0f, 1.0f}));

    struct Case {
        float scale, bias;
        float left, right;   // the alpha written back, as the walk reads it
    } cases[] = {
        {1.0f, 0.0f, 127.0f / 255.0f, 1.0f},
        {0.5f, 0.25f, 127.0f / 510.0f + 0.25f, 0.75f},
        {-1.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const HeadBakeParams params{&s_texture, 0, c.scale, c.bias};
        Model_BakeVertexAlpha(&s_scene, &s_materials[1], &params);
        std::vector<float> alphas;
        ZkMesh_ForEachVertex(&s_mesh, 1, ReadAlpha, &alphas);
        ASSERT_EQ(alphas.size(), 2u);
        // Packed as bytes of 1/128.
        EXPECT_NEAR(alphas[0], c.left, 1.0f / 128.0f) << c.scale;
        EXPECT_NEAR(alphas[1], c.right, 1.0f / 128.0f) << c.scale;
    }
}

} // namespace

namespace {

// The data set's own head data: a roster head and a created head build,
// their stock faces written into the records.
TEST_F(HeadBuilder, TheDataSetsHeadsBuildAndWriteTheirFaces)
{
    std::string looksPath = ZK_ANIM_TABLE;
    looksPath.replace(looksPath.rfind("anims/anims.txt"), std::string::npos, "models/looks.txt");
    ModelLooks looks;
    std::string error;
    ASSERT_TRUE(ModelGen_ReadLooks(looksPath, &looks, &error)) << error;
    HeadData data;
    ASSERT_TRUE(HeadWriter_BuildDefault(looks, &data, &error)) << error;
    disc.Put("Players.DAT", data.players);
    disc.Put("HairTest.DAT", data.hairs);
    disc.Put("Build.iff", data.package);
    Model_BuildPlayerInit();
    ZkRes_WaitForLoads();
    // Roster head 7 (stock head 3), with its hair and masks from the infos;
    // a created player of skin 1, face 2 (stock head 1).
    HeadBuildRecord* roster = Record(0, 7, 7, 0, {});
    roster->hair = Model_GetHeadInfoHair(7);
    roster->mask[0] = Model_GetHeadInfoMask1(7);
    roster->mask[1] = Model_GetHeadInfoMask2(7);
    EXPECT_GE(roster->hair, 0);
    HeadBuildRecord* created = Record(1, 0, 0, 0, {});
    uint8_t* r = reinterpret_cast<uint8_t*>(&s_players[1]);
    s_players[1].created = 1;
    r[90] = 1;
    r[91] = 2;
    r[92] = 3;
    r[81] = 4;
    r[94] = r[95] = r[96] = 0xFF;
    Model_BuildPlayerReadLooks(created, &s_players[1]);
    for (HeadBuildRecord* b : {roster, created}) {
        b->buildAtOnce = 1;
        Model_BuildPlayerEnqueue(b);
    }
    Run();
    // Stock head s has face value i at 0.25 x ((s + i) % 5) - 0.5.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(FaceByte(0, i), 5 * ((3 + i) % 5) - 10) << i;
        EXPECT_EQ(FaceByte(1, i), 5 * ((1 + i) % 5) - 10) << i;
    }
    for (HeadBuildRecord* b : {roster, created}) {
        const uint32_t top = Pixel(b, 64, 2), face = Pixel(b, 64, 100);
        EXPECT_NE(top, face) << "hair over the top of the head";
        EXPECT_EQ(face >> 24, 0x80u) << "bare skin is opaque";
        EXPECT_NE(ZkClut_GetColor(&b->skinClut, 200) & 0xFFFFFFu, 0u);
    }
}

} // namespace
