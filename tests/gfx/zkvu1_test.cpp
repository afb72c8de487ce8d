// The VU1 manager (micro-memory layout, program choice, uploads through the
// DMA lists) and the programs, run on VU1 data memory built by hand: their
// output quadwords and, through the GS, their pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkvu1.h"
#include "platform/gs_test_util.h"

using namespace gstest;

namespace {

alignas(16) uint32_t s_list[2][8192];

uint32_t Addr(const void* p) { return Ee_AddrOf(p); }

void OpenList(int list)
{
    std::memset(s_list[list], 0, sizeof s_list[list]);
    g_ZkDmaLists[list] = {Addr(&s_list[list][2]), Addr(&s_list[list][0]), Addr(&s_list[list][8192 - 64])};
}

void CloseLists()
{
    for (int l = 0; l < 2; ++l)
        if (g_ZkDmaLists[l].writePointer) {
            ZkRender_SelectList(uint32_t(l));
            ZkDma_InsertTag(DmaTag(kDmaEnd, 0), 0, 0);
        }
    g_ZkDmaLists[0] = g_ZkDmaLists[1] = {0, 0, 0};
    ZkRender_SelectList(0);
}

void RunList(int list)
{
    Dma_WriteRegister(kD1Qwc, 0);
    Dma_WriteRegister(kD1Tadr, Addr(s_list[list]));
    Dma_WriteRegister(kD1Chcr, 0x145);
}

// The tags of a list: id, qwc, address and the two VIF codes, up to END.
struct Tag {
    uint32_t id, qwc, address, vif0, vif1;
};

std::vector<Tag> Tags(int list)
{
    std::vector<Tag> out;
    for (uint32_t at = 0; at + 4 <= 8192;) {
        const uint32_t* w = &s_list[list][at];
        Tag t{(w[0] >> 28) & 7, w[0] & 0xFFFF, w[1], w[2], w[3]};
        out.push_back(t);
        if (t.id == kDmaEnd)
            break;
        at += 4 + (t.id == kDmaCnt ? t.qwc * 4 : 0);
    }
    return out;
}

// Uploads of a list as (VU address, doublewords) pairs.
std::vector<std::pair<uint32_t, uint32_t>> Uploads(int list)
{
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const Tag& t : Tags(list))
        if (t.id == kDmaRef && (t.vif1 >> 24) == kVifMpg) {
            const uint32_t n = (t.vif1 >> 16) & 0xFF;
            out.push_back({t.vif1 & 0xFFFF, n ? n : 256});
            EXPECT_EQ(t.qwc, ((n ? n : 256) + 1) / 2);
            EXPECT_EQ(t.vif0, 0u);
        }
    return out;
}

void QuietInit()
{
    testing::internal::CaptureStdout();
    ZkVu1_Init();
    testing::internal::GetCapturedStdout();
}

// A clean machine with the residents and the slot programs of the options
// `configure` sets in micro memory.
void LoadPrograms(const std::function<void()>& configure = {})
{
    Clean();
    QuietInit();
    if (configure)
        configure();
    OpenList(0);
    ZkVu1_FrameStart();
    CloseLists();
    RunList(0);
}

// ---- The manager --------------------------------------------------------------

TEST(Vu1Manager, InitLaysOutMicroMemoryAndSaysWhatIsFree)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(ZkVu1_Init(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Free VU1 instruction RAM: 4456 bytes (27 percent)\n");
    const uint32_t residents[5] = {0, 198, 265, 328, 380};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ZkVu1_GetResidentAddress(i), residents[i]);
    // Mesh data starts the drivers at these.
    EXPECT_EQ(ZkVu1_GetResidentAddress(0), kZkVu1BatchDriverLitAddress);
    EXPECT_EQ(ZkVu1_GetResidentAddress(1), kZkVu1BatchDriverUnlitAddress);
    EXPECT_EQ(ZkVu1_GetSlotAddress(0), 400u);
    EXPECT_EQ(ZkVu1_GetSlotSecondaryAddress(0), 560u);
    EXPECT_EQ(ZkVu1_GetSlotAddress(1), 866u);
    EXPECT_EQ(ZkVu1_GetSlotSecondaryAddress(1), 0u);
    EXPECT_EQ(ZkVu1_GetSlotAddress(2), 994u);
    const ZkVu1State* s = ZkVu1_GetState();
    EXPECT_EQ(s->firstFree, 1491u);
    EXPECT_EQ(s->nodeCount, 40u);
    EXPECT_EQ(s->slots[0].primarySize, 160u);
    EXPECT_EQ(s->slots[0].secondarySize, 306u);
    EXPECT_EQ(s->slots[2].primarySize, 497u);
    EXPECT_EQ(ZkVu1_GetLightingModel(), 1);
    EXPECT_FALSE(ZkVu1_GetColoredLights());
}

TEST(Vu1Manager, EveryCombinationOfDontCareBitsFindsItsProgram)
{
    QuietInit();
    struct Row {
        uint32_t mask, dontCare, size;
    } rows[] = {{0x6101, 0, 160}, {0x6121, 0, 88},    {0x6105, 0x20, 138}, {0x6109, 0x20, 146},
                {0x610D, 0x20, 155}, {0x6141, 0x2C, 155}, {0x6111, 0x6C, 306}, {0x6102, 0, 128},
                {0x6142, 0x200, 69}, {0x6902, 0, 81},  {0x6182, 0x240, 497}};
    for (const Row& r : rows) {
        const ZkVu1Program* base = ZkVu1_FindProgram(r.mask);
        ASSERT_NE(base, nullptr) << std::hex << r.mask;
        EXPECT_EQ((base->end - base->start) / 8, r.size);
        for (uint32_t sub = r.dontCare;; sub = (sub - 1) & r.dontCare) {
            const ZkVu1Program* p = ZkVu1_FindProgram(r.mask | sub);
            ASSERT_NE(p, nullptr) << std::hex << (r.mask | sub);
            EXPECT_EQ(p->start, base->start);
            EXPECT_EQ(p->mask, r.mask | sub);
            if (sub == 0)
                break;
        }
    }
    EXPECT_EQ(ZkVu1_FindProgram(0x6942), nullptr);
    EXPECT_EQ(ZkVu1_FindProgram(0x6112), nullptr);
    EXPECT_EQ(ZkVu1_FindProgram(0), nullptr);
}

TEST(Vu1Manager, OptionsChooseTheSlotPrograms)
{
    QuietInit();
    auto startOf = [](uint32_t mask) { return ZkVu1_FindProgram(mask)->start; };
    auto slot0 = [] { return ZkVu1_FindProgram(ZkVu1_GetSlotMask(0)); };
    ZkVu1_SetLightingModel(3);
    ZkVu1_SetColoredLights(true);
    EXPECT_EQ(slot0()->start, startOf(0x6109));
    ZkVu1_SetLightingModel(1);
    EXPECT_EQ(slot0()->start, startOf(0x6121));
    ZkVu1_SetLightingModel(5);
    ZkVu1_SetColoredLights(false);
    EXPECT_EQ(slot0()->start, startOf(0x6101));
    ZkVu1_SetSlotFeature(0, true);
    for (int model = 1; model <= 4; ++model) {
        ZkVu1_SetLightingModel(model);
        EXPECT_EQ(slot0()->start, startOf(0x6141)) << model;
    }
    EXPECT_TRUE(ZkVu1_GetSlotFeature(0));
    EXPECT_EQ(ZkVu1_FindProgram(ZkVu1_GetSlotMask(0) | 0x10)->start, startOf(0x6111));
    ZkVu1_SetSlotFeature(1, true);
    EXPECT_EQ(ZkVu1_FindProgram(ZkVu1_GetSlotMask(1))->start, startOf(0x6142));
    ZkVu1_SetSlotAltFeature(1, true);
    EXPECT_EQ(ZkVu1_FindProgram(ZkVu1_GetSlotMask(1)), nullptr);
    ZkVu1_SetSlotFeature(1, false);
    EXPECT_EQ(ZkVu1_FindProgram(ZkVu1_GetSlotMask(1))->start, startOf(0x6902));
}

TEST(Vu1Manager, TheFirstFrameUploadsResidentsAndSlotsInChunks)
{
    QuietInit();
    OpenList(0);
    ZkVu1_FrameStart();
    CloseLists();
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {0, 198}, {198, 67}, {265, 63}, {328, 52}, {380, 20},   // residents
        {400, 160},                                             // slot 0: one light
        {560, 254}, {814, 52},                                  // its secondary, environment mapping
        {866, 128},                                             // slot 1
        {994, 254}, {1248, 243},                                // slot 2, clipping
    };
    EXPECT_EQ(Uploads(0), expected);
    // The uploads' sources are the programs' images, chunk after chunk.
    const std::vector<Tag> tags = Tags(0);
    const ZkVu1Program* env = ZkVu1_FindProgram(0x6111);
    EXPECT_EQ(tags[6].address, env->start);
    EXPECT_EQ(tags[7].address, env->start + 254 * 8);
    EXPECT_EQ(tags[7].qwc, 26u);

    // The next frame: everything is in place.
    OpenList(0);
    ZkVu1_FrameStart();
    CloseLists();
    EXPECT_TRUE(Uploads(0).empty());
}

TEST(Vu1Manager, ProgramsAreUploadedOncePerListAndAgainForTheOverlayList)
{
    QuietInit();
    OpenList(0);
    OpenList(1);
    ZkVu1_FrameStart();
    ZkVu1_SelectProgram(0, 0, 0);
    ZkVu1_SelectProgram(0, 0, 1);
    ZkVu1_SelectProgram(0, 0, 1);
    // A mask with no program uploads nothing.
    ZkVu1_SetSlotFeature(1, true);
    ZkVu1_SetSlotAltFeature(1, true);
    ZkVu1_SelectProgram(1, 0, 1);
    // The overlay flag chooses list 1 as well.
    ZkVu1_SetSlotFeature(1, false);
    ZkVu1_SetSlotAltFeature(1, false);
    ZkRender_SetOverlayList(true);
    ZkVu1_SelectProgram(2, 0, 0);
    ZkRender_SetOverlayList(false);
    CloseLists();
    EXPECT_EQ(Uploads(0).size(), 11u);
    const std::vector<std::pair<uint32_t, uint32_t>> overlay = {{400, 160}, {994, 254}, {1248, 243}};
    EXPECT_EQ(Uploads(1), overlay);
}

TEST(Vu1Manager, AFrameStartsWithWhatTheLastListLeftInTheSlots)
{
    QuietInit();
    OpenList(0);
    OpenList(1);
    ZkVu1_FrameStart();
    // The overlay list of this frame runs two lights.
    ZkVu1_SetLightingModel(2);
    ZkVu1_SelectProgram(0, 0, 1);
    CloseLists();
    EXPECT_EQ(Uploads(1), (std::vector<std::pair<uint32_t, uint32_t>>{{400, 138}}));

    // Back to one light: list 0 of the next frame must upload it again,
    // since the unit last ran list 1.
    ZkVu1_SetLightingModel(1);
    OpenList(0);
    OpenList(1);
    ZkVu1_FrameStart();
    ZkVu1_SelectProgram(0, 0, 1);
    CloseLists();
    EXPECT_EQ(Uploads(0), (std::vector<std::pair<uint32_t, uint32_t>>{{400, 160}}));
    // List 1 starts with what list 0 leaves: nothing is known of it.
    EXPECT_EQ(Uploads(1), (std::vector<std::pair<uint32_t, uint32_t>>{{400, 160}}));
}

TEST(Vu1Manager, AClosedListTakesNoUploadAndTheResidentsWait)
{
    QuietInit();
    ZkVu1_FrameStart();   // no frame open
    EXPECT_EQ(ZkVu1_GetState()->residentsUploaded, 0u);
    OpenList(0);
    ZkVu1_FrameStart();
    CloseLists();
    EXPECT_EQ(Uploads(0).size(), 11u);
}

TEST(Vu1Manager, UploadedImagesRunAtTheirAddresses)
{
    LoadPrograms();
    Vu1Context& vu = Vu1_GetContext();
    for (uint32_t i = 0; i < 8; ++i)
        for (int c = 0; c < 4; ++c)
            vu.F(i)[c] = float(i * 4 + uint32_t(c));
    ASSERT_TRUE(Vu1_Start(ZkVu1_GetResidentAddress(4), 0, 0));
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(vu.F(88 + i)[1], float(i * 4 + 1));
        EXPECT_EQ(vu.F(95 + i)[2], float((i + 4) * 4 + 2));
    }
    for (uint32_t address : {400u, 560u, 866u, 994u})
        EXPECT_TRUE(Vu1_Call(vu, address)) << address;
}

// ---- The programs --------------------------------------------------------------

Vu1Context& Vu() { return Vu1_GetContext(); }

void SetF(uint32_t q, float x, float y, float z, float w)
{
    float* f = Vu().F(q);
    f[0] = x;
    f[1] = y;
    f[2] = z;
    f[3] = w;
}

void SetI(uint32_t q, uint32_t x, uint32_t y, uint32_t z, uint32_t w)
{
    uint32_t* p = Vu().Q(q);
    p[0] = x;
    p[1] = y;
    p[2] = z;
    p[3] = w;
}

void SetRows(uint32_t q, const float m[16])
{
    for (uint32_t r = 0; r < 4; ++r)
        SetF(q + r, m[4 * r], m[4 * r + 1], m[4 * r + 2], m[4 * r + 3]);
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

constexpr uint32_t kUntexturedStrip = 0x30000000u | 1u << 14 | 0xCu << 15;   // PRE, IIP, strip
constexpr uint32_t kUntexturedFan = 0x30000000u | 1u << 14 | 0xDu << 15;

// The view a test draws through: screen = world (W = 1, Q = d = 1), no fog,
// full clamps; materials white; the GS state packet aimed at the test's
// frame buffer with every pixel passing and no depth writes.
void BaseMemory(uint32_t program)
{
    std::memset(Vu1_DataMemory(), 0, kVu1DataQwords * 16);
    SetRows(kZkVu1WorldToScreen, kIdentity);
    SetRows(kZkVu1WorldToClip, kIdentity);
    SetRows(kZkVu1ClipToScreen, kIdentity);
    SetF(kZkVu1Ambient, 0, 0, 0, 1);
    SetF(kZkVu1ClampMin, 0, 0, 0, 0);
    SetF(kZkVu1ClampMax, 4095, 4095, 16777215, 255);
    SetF(kZkVu1Fog, 255, 1000, 1, 0);   // fog base, d/N, d, slope
    SetI(kZkVu1FrameBuffers, 4u << 16, 200, 0, 0);
    SetI(kZkVu1MaterialProgram, program, kUntexturedStrip, kUntexturedFan, 0);
    SetF(kZkVu1MaterialTexture, 0, 0, 1, 1);
    SetF(kZkVu1MaterialColor, 1, 1, 1, 1);
    SetF(kZkVu1MaterialColor2, 1, 1, 1, 1);
    SetI(kZkVu1StatePacket, 13 | 0x8000u, 0x10000000u, 0xE, 0);
    const uint32_t regs[13] = {kGsTest_1, kGsAlpha_1, kGsFba_1, kGsClamp_1, kGsTex1_1, kGsDimx,  kGsFrame_1,
                               kGsZbuf_1, kGsTexflush, kGsTex0_1, kGsMiptbp1_1, kGsMiptbp2_1, kGsTexa};
    for (uint32_t i = 0; i < 13; ++i)
        SetI(kZkVu1StatePacket + 1 + i, 0, 0, regs[i], 0);
    SetI(kZkVu1StatePacket + 1, 0x30000, 0, kGsTest_1, 0);   // depth test always
    SetI(kZkVu1StateZbuf, 0, 1, kGsZbuf_1, 0);               // no depth writes
    SetI(kZkVu1DrawParams, 0, 0x30000000u, kZkVu1RegisterList, 0);
    SetF(kZkVu1ObjectScale, 1, 1, 1, 0);
    SetF(kZkVu1MeshUv, 1, 0, 0, 0);
    // One joint: identity screen rows and normal rotation.
    SetRows(kZkVu1Joints, kIdentity);
    SetRows(kZkVu1Joints + 4, kIdentity);
}

// A lit or unlit vertex of resident 0's batches at `in`, output at `out`.
void Vertex(uint32_t in, uint32_t out, float x, float y, float z, float u = 0, float v = 0)
{
    SetF(in, u, v, 0, 0);
    Vu().Q(in)[3] = out;
    SetF(in + 2, x, y, z, 1);
}

// A normal as the lit programs receive it: 131072 + b / 64 per byte.
void Normal(uint32_t in, float nx, float ny, float nz)
{
    auto enc = [](float n) { return 131072.0f + float(int((n + 2.0f) * 64.0f + 0.5f)) / 64.0f; };
    SetF(in + 1, enc(nx), enc(ny), enc(nz), 131072.0f);
}

void Color(uint32_t in, uint32_t r, uint32_t g, uint32_t b, uint32_t a) { SetI(in + 1, r, g, b, a); }

constexpr uint32_t kTop = 300;
constexpr uint32_t kIn = 310;
constexpr uint32_t kTag = 500;

uint32_t Out(uint32_t i) { return kTag + 1 + 3 * i; }

// Resident 0's header for one group of n vertices from kIn, n outputs.
void LitHeader(uint32_t n, uint32_t copies = 0, uint32_t shows = 0, uint32_t hides = 0)
{
    SetI(kTop, 0, copies, shows, hides);
    SetI(kTop + 1, n | 0x8000u, kTag, kTop + 3, 0);
    SetI(kTop + 2, kZkVu1Joints, kIn, n, 0);
}

void RunResident0() { ASSERT_TRUE(Vu1_Start(ZkVu1_GetResidentAddress(0), kTop, 0)); }

uint32_t Low8(uint32_t word) { return word & 0xFF; }

// An output vertex's ST and Q, and the low bytes of its colour words.
void ExpectSt(uint32_t out, float s, float t, float q)
{
    const float* st = Vu().F(out);
    EXPECT_EQ(st[0], s);
    EXPECT_EQ(st[1], t);
    EXPECT_EQ(st[2], q);
}

void ExpectRgba(uint32_t out, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    const uint32_t* rgba = Vu().Q(out + 1);
    EXPECT_EQ(Low8(rgba[0]), r);
    EXPECT_EQ(Low8(rgba[1]), g);
    EXPECT_EQ(Low8(rgba[2]), b);
    EXPECT_EQ(Low8(rgba[3]), a);
}

TEST(Vu1Programs, OneWhiteLightLightsTransformsAndKicks)
{
    LoadPrograms();
    BaseMemory(ZkVu1_GetSlotAddress(0));
    SetF(kZkVu1Ambient, 0.25f, 0.25f, 0.25f, 1);
    SetF(kZkVu1LightDirs, 0, 0, 0.5f, 0);
    SetF(kZkVu1Fog, 200, 1000, 1, 0);
    LitHeader(1);
    Vertex(kIn, Out(0), 10, 20, 5, 0.5f, 0.25f);
    Normal(kIn, 0, 0, 1);
    RunResident0();
    ExpectSt(Out(0), 0.5f, 0.25f, 1.0f);
    ExpectRgba(Out(0), 96, 96, 96, 128);   // 0.25 + 0.5 on the 1.0 = 128 scale
    const uint32_t* xyzf = Vu().Q(Out(0) + 2);
    EXPECT_EQ(xyzf[0], 160u);
    EXPECT_EQ(xyzf[1], 320u);
    EXPECT_EQ(xyzf[2], 80u);
    EXPECT_EQ(xyzf[3], 200u * 16);
    // The packet's tag: the loop word and the strip template from the
    // material's tag word and the register list.
    EXPECT_EQ(Vu().Q(kTag)[0], 0x8001u);
    EXPECT_EQ(Vu().Q(kTag)[1], kUntexturedStrip);
    EXPECT_EQ(Vu().Q(kTag)[2], 0x412u);
    EXPECT_EQ(Vu().Q(kZkVu1FanTemplate)[1], kUntexturedFan);
    // The state packet got this frame's buffers.
    EXPECT_EQ(Vu().Q(kZkVu1StateFrame)[0], 4u << 16);
    EXPECT_EQ(Vu().Q(kZkVu1StateZbuf)[0], 200u);
    // MSCNT goes on with the next batch at the driver's loop.
    EXPECT_EQ(Vu1_GetTpc(), 1u);
}

TEST(Vu1Programs, LightsAddUpInTheirColoursUpToTheLimit)
{
    struct Case {
        int model;
        bool colored;
        uint32_t rgb[3];
    } cases[] = {
        // ambient 0.125; light 0 red x 0.5, light 1 green x 0.25, light 2
        // blue x 0.75, light 3 white x 1 (behind: nothing); material (1, 0.5, 1).
        {1, false, {80, 64, 80}},     // white: 0.125 m + 0.5 everywhere, limited by the material
        {1, true, {80, 8, 16}},       // 0.125 x m + (1, 0, 0) x m x 0.5
        {2, true, {80, 24, 16}},
        {3, true, {80, 24, 112}},
        {4, true, {80, 24, 112}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        LoadPrograms([&] {
            ZkVu1_SetLightingModel(c.model);
            ZkVu1_SetColoredLights(c.colored);
        });
        BaseMemory(ZkVu1_GetSlotAddress(0));
        SetF(kZkVu1MaterialColor, 1, 0.5f, 1, 1);
        SetF(kZkVu1MaterialColor2, 1, 1, 1, 1);
        SetF(kZkVu1Ambient, 0.125f, 0.125f, 0.125f, 1);
        SetF(kZkVu1LightDirs + 0, 0, 0, 0.5f, 0);
        SetF(kZkVu1LightDirs + 1, 0, 0, 0.25f, 0);
        SetF(kZkVu1LightDirs + 2, 0, 0, 0.75f, 0);
        SetF(kZkVu1LightDirs + 3, 0, 0, -1, 0);
        SetF(kZkVu1LightColors + 0, 1, 0, 0, 0);
        SetF(kZkVu1LightColors + 1, 0, 1, 0, 0);
        SetF(kZkVu1LightColors + 2, 0, 0, 1, 0);
        SetF(kZkVu1LightColors + 3, 1, 1, 1, 0);
        LitHeader(1);
        Vertex(kIn, Out(0), 10, 20, 5);
        Normal(kIn, 0, 0, 1);
        RunResident0();
        ExpectRgba(Out(0), c.rgb[0], c.rgb[1], c.rgb[2], 128);
    }
}

TEST(Vu1Programs, JointMatricesScalePivotRotateAndTranslate)
{
    LoadPrograms();
    BaseMemory(0);
    float w[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 200, 300, 1};
    SetRows(kZkVu1WorldToScreen, w);
    SetF(kZkVu1ObjectScale, 2, 2, 2, 0);
    Vu().Q(kZkVu1ObjectScale)[3] = 2;
    SetF(kZkVu1Pivot, 0.5f, 0, 0, 0);
    // Joint 0: a quarter turn about z, translated by (1, 2, 3); joint 1 the
    // identity.
    SetF(88, 0, 1, 0, 1);
    SetF(89, -1, 0, 0, 2);
    SetF(90, 0, 0, 1, 3);
    SetF(95, 1, 0, 0, 0);
    SetF(96, 0, 1, 0, 0);
    SetF(97, 0, 0, 1, 0);
    ASSERT_TRUE(Vu1_Start(ZkVu1_GetResidentAddress(2), 0, 0));
    auto row = [](uint32_t q) {
        const float* f = Vu().F(q);
        return std::vector<float>{f[0], f[1], f[2], f[3]};
    };
    EXPECT_EQ(row(88), (std::vector<float>{0, 2, 0, 0}));
    EXPECT_EQ(row(89), (std::vector<float>{-2, 0, 0, 0}));
    EXPECT_EQ(row(90), (std::vector<float>{0, 0, 2, 0}));
    EXPECT_EQ(row(91), (std::vector<float>{101, 202.5f, 303, 1}));
    EXPECT_EQ(row(92), (std::vector<float>{0, -1, 0, 0}));
    EXPECT_EQ(row(93), (std::vector<float>{1, 0, 0, 0}));
    EXPECT_EQ(row(94), (std::vector<float>{0, 0, 1, 0}));
    EXPECT_EQ(row(95), (std::vector<float>{2, 0, 0, 0}));
    EXPECT_EQ(row(98), (std::vector<float>{100.5f, 200, 300, 1}));

    // The object matrices of a clipped mesh: to the screen and to clip space.
    BaseMemory(0);
    float clip[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    SetRows(kZkVu1WorldToClip, clip);
    SetF(88, 1, 0, 0, 5);
    SetF(89, 0, 1, 0, 6);
    SetF(90, 0, 0, 1, 7);
    ASSERT_TRUE(Vu1_Start(ZkVu1_GetResidentAddress(3), 0, 0));
    EXPECT_EQ(row(91), (std::vector<float>{5, 6, 7, 1}));
    EXPECT_EQ(row(95), (std::vector<float>{2, 0, 0, 0}));
    EXPECT_EQ(row(98), (std::vector<float>{10, 12, 14, 1}));
}

TEST(Vu1Programs, BlendEntriesMixJointMatrices)
{
    LoadPrograms();
    BaseMemory(ZkVu1_GetSlotAddress(0));
    // Joint 1 moves everything 100 to the right.
    float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 0, 0, 1};
    SetRows(95, moved);
    SetRows(99, kIdentity);
    SetI(kTop, 0, 0, 0, 0);
    SetI(kTop + 1, 1 | 0x8000u, kTag, kTop + 4, 0);
    SetI(kTop + 2, kZkVu1Joints, kIn, 1, 1);
    SetI(kTop + 3, 95, 0x4000, 0x4000, 0);   // half of each
    Vertex(kIn, Out(0), 10, 20, 5);
    Normal(kIn, 0, 0, 1);
    RunResident0();
    EXPECT_EQ(Vu().Q(Out(0) + 2)[0], 60u * 16);
}

TEST(Vu1Programs, CopyShowAndHideListsEditTheOutput)
{
    LoadPrograms();
    BaseMemory(ZkVu1_GetSlotAddress(0));
    // Four computed vertices at outputs 0..3; 4 and 5 copied from 0 and 1;
    // 6 and 7 copy-and-show vertex 8, made by hand with its ADC bit set;
    // restarts hidden at 2 (and 3 with it).
    LitHeader(4, 1, 1, 1);
    for (uint32_t i = 0; i < 4; ++i) {
        Vertex(kIn + 3 * i, Out(i), float(10 * i), 0, 1);
        Normal(kIn + 3 * i, 0, 0, 1);
    }
    SetI(Out(8) + 2, 1, 2, 3, 0x8000 | 7);
    SetI(kTop + 3, Out(0), Out(1), Out(4), Out(5));
    SetI(kTop + 4, Out(8), Out(8), Out(6), Out(7));
    SetI(kTop + 5, Out(2), Out(2), Out(2), Out(2));
    RunResident0();
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(std::memcmp(Vu().Q(Out(4) + k), Vu().Q(Out(0) + k), 16), 0);
        EXPECT_EQ(std::memcmp(Vu().Q(Out(5) + k), Vu().Q(Out(1) + k), 16), 0);
    }
    EXPECT_EQ(Vu().Q(Out(6) + 2)[3], 7u);
    EXPECT_EQ(Vu().Q(Out(7) + 2)[0], 1u);
    EXPECT_EQ(Vu().Q(Out(0) + 2)[3] & 0x8000, 0u);
    EXPECT_EQ(Vu().Q(Out(1) + 2)[3] & 0x8000, 0u);
    EXPECT_EQ(Vu().Q(Out(2) + 2)[3] & 0x8000, 0x8000u);
    EXPECT_EQ(Vu().Q(Out(3) + 2)[3] & 0x8000, 0x8000u);
}

TEST(Vu1Programs, TheNearPlaneMaskHidesTrianglesTouchingABadVertex)
{
    LoadPrograms();
    BaseMemory(ZkVu1_GetSlotAddress(0));
    // W = z: Q = 1 / z; the limit is (d / N) x k = 1.5.
    float w[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
    SetRows(88, w);
    SetF(kZkVu1Fog, 255, 1.5f, 1, 0);
    SetI(kZkVu1DrawParams, 0xE000, 0, 0x412, 0);
    const float z[9] = {4, 4, 0.5f, 4, 4, 4, -1, 4, 4};
    LitHeader(9);
    for (uint32_t i = 0; i < 9; ++i) {
        Vertex(kIn + 3 * i, Out(i), 1, 1, z[i]);
        Normal(kIn + 3 * i, 0, 0, 1);
    }
    RunResident0();
    const bool hidden[9] = {false, false, true, true, true, false, true, true, true};
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_EQ((Vu().Q(Out(i) + 2)[3] & 0x8000) != 0, hidden[i]) << i;

    // Lines: the bad vertex and the one after it.
    SetI(kZkVu1DrawParams, 0xC000, 0, 0x412, 0);
    RunResident0();
    const bool lines[9] = {false, false, true, true, false, false, true, true, false};
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_EQ((Vu().Q(Out(i) + 2)[3] & 0x8000) != 0, lines[i]) << i;
}

TEST(Vu1Programs, EnvironmentMapReflectsTheViewDirection)
{
    LoadPrograms();
    BaseMemory(ZkVu1_GetSlotSecondaryAddress(0));
    SetF(kZkVu1ViewDirection, 0, 0, -1, 0);
    SetF(kZkVu1MaterialColor, 1, 0.5f, 0.25f, 1);
    LitHeader(2);
    Vertex(kIn, Out(0), 10, 20, 5);
    Normal(kIn, 0, 0, 1);
    Vertex(kIn + 3, Out(1), 10, 20, 5);
    Normal(kIn + 3, 0.75f, 0, 0.5f);
    RunResident0();
    ExpectSt(Out(0), 0.5f, 0.5f, 1.0f);
    ExpectRgba(Out(0), 128, 64, 32, 128);   // reflected straight back: full alpha
    // r = (0.75, 0, -0.5): s = 0.75 / (2 |r + (0, 0, 1)|) + 0.5, no alpha.
    const float m = std::sqrt(0.75f * 0.75f + 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(Vu().F(Out(1))[0], 0.75f / (2.0f * m) + 0.5f);
    EXPECT_EQ(Vu().F(Out(1))[1], 0.5f);
    EXPECT_EQ(Low8(Vu().Q(Out(1) + 1)[3]), 0u);
}

// Resident 1's batch of n vertices from kTop + 1, outputs after kTag.
void UnlitBatch(uint32_t n, uint32_t program)
{
    SetI(kTop, n | 0x8000u, kTag, n, program);
}

void UnlitVertex(uint32_t i, float x, float y, float z, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    const uint32_t in = kTop + 1 + 3 * i;
    SetF(in, 0.25f, 0.75f, 0, 0);
    Color(in, r, g, b, a);
    SetF(in + 2, x, y, z, 1);
}

void RunResident1()
{
    ASSERT_TRUE(Vu1_Start(ZkVu1_GetResidentAddress(1), 0, 0));
    EXPECT_EQ(Vu1_GetTpc(), ZkVu1_GetResidentAddress(1) + 1);
    ASSERT_TRUE(Vu1_Continue(kTop, 0));
}

TEST(Vu1Programs, UnlitProgramsCopyScaleOrFadeTheVertexColour)
{
    LoadPrograms([] { ZkVu1_SetSlotFeature(1, true); });
    BaseMemory(0);
    SetF(kZkVu1MaterialColor, 0.5f, 1, 2, 1);
    SetF(kZkVu1MaterialTexture, 0.5f, 0, 2, 1);   // offset u, scale 2
    UnlitBatch(1, ZkVu1_GetSlotAddress(1));
    UnlitVertex(0, 30, 40, 7, 200, 100, 50, 128);
    RunResident1();
    const uint32_t* rgba = Vu().Q(Out(0) + 1);
    EXPECT_EQ(rgba[0], 100u);
    EXPECT_EQ(rgba[1], 100u);
    EXPECT_EQ(rgba[2], 100u);
    EXPECT_EQ(rgba[3], 128u);
    // No mesh coordinate scale here: (u + offset, v, 1 / scale).
    EXPECT_EQ(Vu().F(Out(0))[0], 0.75f);
    EXPECT_EQ(Vu().F(Out(0))[2], 0.5f);
    EXPECT_EQ(Vu().Q(Out(0) + 2)[0], 30u * 16);

    // Option B: the spot-light fade, a = 0.01 X + 65536 clamped to 0 .. 1.
    LoadPrograms([] { ZkVu1_SetSlotAltFeature(1, true); });
    BaseMemory(0);
    SetF(kZkVu1SpotFade, 0.01f, 0, 0, 65536.0f);
    UnlitBatch(3, ZkVu1_GetSlotAddress(1));
    UnlitVertex(0, 50, 0, 1, 10, 20, 30, 99);
    UnlitVertex(1, 150, 0, 1, 10, 20, 30, 99);
    UnlitVertex(2, 0, 0, 1, 10, 20, 30, 99);
    RunResident1();
    EXPECT_EQ(Vu().Q(Out(0) + 1)[0], 10u);
    EXPECT_EQ(Low8(Vu().Q(Out(0) + 1)[3]), 64u);
    EXPECT_EQ(Low8(Vu().Q(Out(1) + 1)[3]), 128u);
    EXPECT_EQ(Low8(Vu().Q(Out(2) + 1)[3]), 0u);

    // The plain copy, with the material's own pass when the header names none.
    LoadPrograms();
    BaseMemory(ZkVu1_GetSlotAddress(1));
    UnlitBatch(1, 0);
    UnlitVertex(0, 30, 40, 7, 1, 2, 3, 4);
    RunResident1();
    EXPECT_EQ(Vu().Q(Out(0) + 1)[2], 3u);
    EXPECT_EQ(Vu().Q(Out(0) + 1)[3], 4u);
}

TEST(Vu1Programs, ADriverNamedAsTheMaterialPassDoesNothing)
{
    LoadPrograms();
    GsLog_SetQuiet(true);
    BaseMemory(ZkVu1_GetResidentAddress(0));
    LitHeader(1);
    Vertex(kIn, Out(0), 10, 20, 5);
    RunResident0();
    EXPECT_EQ(Vu().Q(Out(0) + 2)[0], 0u);
    // Memory of anything at all: some output, and an end.
    for (uint32_t i = 0; i < kVu1DataQwords * 4; ++i)
        reinterpret_cast<uint32_t*>(Vu1_DataMemory())[i] = i * 2654435761u;
    for (int r = 0; r < 5; ++r)
        Vu1_Start(ZkVu1_GetResidentAddress(r), 17, 0);
    for (uint32_t a : {400u, 560u, 866u, 994u})
        Vu1_Call(Vu(), a);
    GsLog_SetQuiet(false);
}

// ---- Through the GS ------------------------------------------------------------

TEST(Vu1Pixels, ALitStripFillsItsQuad)
{
    LoadPrograms();
    BaseMemory(ZkVu1_GetSlotAddress(0));
    SetF(kZkVu1Ambient, 0.25f, 0.25f, 0.25f, 1);
    SetF(kZkVu1LightDirs, 0, 0, 0.5f, 0);
    LitHeader(4);
    const float xy[4][2] = {{20, 20}, {60, 20}, {20, 60}, {60, 60}};
    for (uint32_t i = 0; i < 4; ++i) {
        Vertex(kIn + 3 * i, Out(i), xy[i][0], xy[i][1], 1);
        Normal(kIn + 3 * i, 0, 0, 1);
    }
    RunResident0();
    EXPECT_EQ(Pixel(40, 40), 0x80606060u);
    EXPECT_EQ(Pixel(21, 58), 0x80606060u);
    EXPECT_EQ(Pixel(10, 10), 0u);
    EXPECT_EQ(Pixel(61, 40), 0u);
}

TEST(Vu1Pixels, TheClipperCutsATriangleAtTheEdgeOfClipSpace)
{
    LoadPrograms();
    BaseMemory(ZkVu1_GetSlotAddress(2));
    // Object -> clip the identity; clip and object -> screen 100 pixels per
    // unit around (128, 128).
    const float toScreen[16] = {100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 1, 0, 128, 128, 0, 1};
    SetRows(kZkVu1ClipToScreen, toScreen);
    SetRows(88, toScreen);
    SetRows(95, kIdentity);
    UnlitBatch(3, 0);
    UnlitVertex(0, -0.5f, -0.5f, 0, 255, 255, 255, 128);
    UnlitVertex(1, 0.5f, -0.5f, 0, 255, 255, 255, 128);
    UnlitVertex(2, 1.5f, 0.5f, 0, 255, 255, 255, 128);   // beyond x = w
    RunResident1();
    EXPECT_EQ(Vu().Q(Out(2) + 2)[3] & 0x8000, 0x8000u);
    // The fan of the triangle's inside part: four corners, x <= 228.
    EXPECT_EQ(Vu().Q(kZkVu1ClipFan)[0], 4u | 0x8000u);
    EXPECT_EQ(Vu().Q(kZkVu1ClipFan)[1], kUntexturedFan);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_LE(Vu().Q(kZkVu1ClipFan + 3 + 3 * i)[0], 228u * 16);
    // Pixels inside the cut triangle, none past the edge.
    EXPECT_EQ(Pixel(180, 90), 0x80FFFFFFu);
    EXPECT_EQ(Pixel(100, 80), 0x80FFFFFFu);
    EXPECT_EQ(Pixel(232, 120), 0u);
    EXPECT_EQ(Pixel(100, 120), 0u);

    // Triangles wholly beyond one plane are skipped without a fan; one that
    // reaches inside is cut.
    SetI(kZkVu1ClipFan, 0, 0, 0, 0);
    UnlitBatch(4, 0);
    UnlitVertex(0, 2, 0, 0, 255, 255, 255, 128);
    UnlitVertex(1, 3, 0, 0, 255, 255, 255, 128);
    UnlitVertex(2, 2, 0.5f, 0, 255, 255, 255, 128);
    UnlitVertex(3, 3, 0.5f, 0, 255, 255, 255, 128);
    RunResident1();
    EXPECT_EQ(Vu().Q(kZkVu1ClipFan)[0], 0u);
    const bool hidden[4] = {false, false, true, true};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ((Vu().Q(Out(i) + 2)[3] & 0x8000) != 0, hidden[i]) << i;
    UnlitBatch(5, 0);
    UnlitVertex(4, 0, 0, 0, 255, 255, 255, 128);
    RunResident1();
    EXPECT_EQ(Vu().Q(Out(4) + 2)[3] & 0x8000, 0x8000u);
    EXPECT_EQ(Vu().Q(kZkVu1ClipFan)[0], 3u | 0x8000u);
}

} // namespace
