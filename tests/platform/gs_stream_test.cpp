// The packet path to the GS: DMA tag chains, VIF1 codes and unpacking, VU1
// programs and their kicks, GIF packets, marks, stalls and signals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Platform/ee/ee_memory.h"
#include "gs_test_util.h"

using namespace gstest;

namespace {

// A buffer in EE memory for chains and data (the DMA reads only there).
alignas(16) uint32_t s_ee[16384];

uint32_t AddrOf(const void* p) { return Dma_AddressOf(p); }

// Writes a VIF stream as words.
struct Stream {
    std::vector<uint32_t> w;
    void Code(uint32_t c) { w.push_back(c); }
    void Align() { while (w.size() % 4) w.push_back(0); }
    void Qword(uint64_t lo, uint64_t hi)
    {
        w.push_back(uint32_t(lo)); w.push_back(uint32_t(lo >> 32));
        w.push_back(uint32_t(hi)); w.push_back(uint32_t(hi >> 32));
    }
};

size_t Feed(const Stream& s)
{
    bool fault = false;
    return Vif1_Feed(s.w.data(), s.w.size(), &fault);
}

// DIRECT with a one-sprite GIF packet (red channel = `r`) at x0..x1, row y.
void DirectSprite(Stream& s, int x0, int x1, int y, uint32_t r)
{
    s.Align();
    s.Code(0);
    s.Code(0);
    s.Code(0);
    s.Code(VifCode(kVifDirect, 0, 4));
    s.Qword(GifTag(3, true, kGifPacked, 1, true, 6), 0xE);
    s.Qword(Rgba(r, 0, 0, 128), kGsRgbaq);
    s.Qword(Xy(x0, y), kGsXyz2);
    s.Qword(Xy(x1, y + 1), kGsXyz2);
}

std::vector<uint32_t> Row(int n)
{
    std::vector<uint32_t> r;
    for (int x = 0; x < n; ++x)
        r.push_back(Pixel(x, 0) & 0xFF);
    return r;
}

TEST(GsUnpack, FormatsSignsAndSkipping)
{
    Clean();
    Vu1Context& vu = Vu1_GetContext();
    Stream s;
    s.Code(VifCode(kVifStcycl, 0, 0x0101));
    s.Code(VifCode(kVifUnpack | kUnpackV4_32, 1, 10));
    for (uint32_t v : {1u, 2u, 3u, 4u}) s.Code(v);
    s.Code(VifCode(kVifUnpack | kUnpackV2_16, 2, 11));
    s.Code(0x8001FFFF); s.Code(0x00020003);
    s.Code(VifCode(kVifUnpack | kUnpackS8, 3, 13 | kUnpackUnsigned));
    s.Code(0x00FF80FF); // bytes FF 80 FF: S-8 unsigned
    s.Code(VifCode(kVifUnpack | kUnpackV4_5, 2, 16));
    s.Code(0x801F | (0x7C00u << 16));
    s.Code(VifCode(kVifUnpack | kUnpackV3_8, 1, 18));
    s.Code(0x00FE017F);
    ASSERT_EQ(Feed(s), s.w.size());
    EXPECT_EQ(vu.Q(10)[3], 4u);
    EXPECT_EQ(int32_t(vu.Q(11)[0]), -1);            // sign-extended
    EXPECT_EQ(int32_t(vu.Q(11)[1]), -32767);
    EXPECT_EQ(vu.Q(12)[0], 3u);
    EXPECT_EQ(vu.Q(13)[0], 255u);                   // S fills x, y, z and w
    EXPECT_EQ(vu.Q(14)[3], 128u);
    EXPECT_EQ(vu.Q(16)[0], 0xF8u);                  // V4-5: r, g, b << 3, a << 7
    EXPECT_EQ(vu.Q(16)[3], 0x80u);
    EXPECT_EQ(vu.Q(17)[2], 0xF8u);
    EXPECT_EQ(int32_t(vu.Q(18)[1]), 1);
    EXPECT_EQ(int32_t(vu.Q(18)[2]), -2);
    // Skipping: CL 3, WL 1 writes every third quadword; CL 7, WL 3 three of seven.
    for (auto [cl, wl] : {std::pair{3, 1}, std::pair{7, 3}}) {
        Clean();
        Stream k;
        k.Code(VifCode(kVifStcycl, 0, uint32_t(cl | wl << 8)));
        k.Code(VifCode(kVifUnpack | kUnpackS32, 6, 100));
        for (uint32_t i = 1; i <= 6; ++i) k.Code(i);
        ASSERT_EQ(Feed(k), k.w.size());
        for (uint32_t i = 0; i < 6; ++i) {
            uint32_t at = 100 + (i / uint32_t(wl)) * uint32_t(cl) + i % uint32_t(wl);
            EXPECT_EQ(vu.Q(at)[0], i + 1) << cl << "/" << wl;
        }
        EXPECT_EQ(vu.Q(101)[0], wl == 1 ? 0u : 2u);
    }
}

TEST(GsUnpack, MasksRowColumnAndOffsetMode)
{
    Clean();
    Vu1Context& vu = Vu1_GetContext();
    Stream s;
    s.Code(VifCode(kVifStrow)); for (uint32_t v : {0x48000000u, 10u, 20u, 30u}) s.Code(v);
    s.Code(VifCode(kVifStcol)); for (uint32_t v : {100u, 200u, 300u, 400u}) s.Code(v);
    // Row 0: x data, y row, z column, w protected; rows 1-3: all data.
    s.Code(VifCode(kVifStmask)); s.Code(0x00 | 1 << 2 | 2 << 4 | 3 << 6);
    s.Code(VifCode(kVifStcycl, 0, 0x0101));
    vu.Q(40)[3] = 77;
    s.Code(VifCode(kVifUnpack | kUnpackMasked | kUnpackV4_32, 1, 40));
    for (uint32_t v : {5u, 6u, 7u, 8u}) s.Code(v);
    // Offset mode adds the row to the data: bytes b become 131072 + b / 64.
    s.Code(VifCode(kVifStmod, 0, 1));
    s.Code(VifCode(kVifUnpack | kUnpackV3_8, 1, 41 | kUnpackUnsigned));
    s.Code(0x00804000);
    s.Code(VifCode(kVifStmod, 0, 0));
    ASSERT_EQ(Feed(s), s.w.size());
    EXPECT_EQ(vu.Q(40)[0], 5u);
    EXPECT_EQ(vu.Q(40)[1], 10u);
    EXPECT_EQ(vu.Q(40)[2], 100u);
    EXPECT_EQ(vu.Q(40)[3], 77u);
    EXPECT_EQ(vu.F(41)[0], 131072.0f);
    EXPECT_EQ(vu.Q(41)[1], 10u + 0x40);
    EXPECT_EQ(vu.Q(41)[2], 20u + 0x80);
}

TEST(GsUnpack, DoubleBufferingAndOverrunsRefused)
{
    Clean();
    Vu1Context& vu = Vu1_GetContext();
    Stream s;
    s.Code(VifCode(kVifBase, 0, 200));
    s.Code(VifCode(kVifOffset, 0, 300));
    s.Code(VifCode(kVifUnpack | kUnpackS32, 1, 5 | kUnpackAddTops));
    s.Code(11);
    ASSERT_EQ(Feed(s), s.w.size());
    EXPECT_EQ(vu.Q(205)[0], 11u);
    EXPECT_EQ(Vif1_ReadRegister(kVif1Tops), 200u);
    Vu1_RegisterProgram(90, 4, [](Vu1Context&, uint32_t) { return kVu1End; });
    uint64_t image[4];
    Vu1_MakeProgramImage(90, 4, image);
    Vu1_WriteMicro(0, image, 4);
    Stream m;
    m.Code(VifCode(kVifMscal, 0, 0));
    m.Code(VifCode(kVifUnpack | kUnpackS32, 1, 5 | kUnpackAddTops));
    m.Code(12);
    ASSERT_EQ(Feed(m), m.w.size());
    EXPECT_EQ(Vif1_ReadRegister(kVif1Top), 200u);  // the buffer the program got
    EXPECT_EQ(vu.Q(505)[0], 12u);                  // the next unpack fills the other one
    // Past the end of data memory: refused, nothing written.
    uint64_t before = GsLog_GetFaultCount();
    GsLog_SetQuiet(true);
    Stream bad;
    bad.Code(VifCode(kVifStcycl, 0, 0x0101));
    bad.Code(VifCode(kVifUnpack | kUnpackV4_32, 4, 1022));
    for (int i = 0; i < 16; ++i) bad.Code(99);
    bool fault = false;
    Vif1_Feed(bad.w.data(), bad.w.size(), &fault);
    EXPECT_TRUE(fault);
    EXPECT_EQ(vu.Q(1022)[0], 0u);
    Stream mpg;
    mpg.Code(VifCode(kVifMpg, 4, 2046));
    for (int i = 0; i < 8; ++i) mpg.Code(0);
    Vif1_Feed(mpg.w.data(), mpg.w.size(), &fault);
    EXPECT_TRUE(fault);
    Stream unknown;
    unknown.Code(VifCode(0x7F & 0x2F));
    Vif1_Feed(unknown.w.data(), unknown.w.size(), &fault);
    EXPECT_TRUE(fault);
    GsLog_SetQuiet(false);
    EXPECT_EQ(GsLog_GetFaultCount(), before + 3);
}

// A test program: its entry draws a sprite from the batch at TOP (x0, x1, y,
// red) and asks to be continued at its second doubleword, whose run draws the
// next batch 10 pixels lower.
uint32_t SpriteProgram(Vu1Context& vu, uint32_t entry)
{
    uint32_t* in = vu.Q(vu.top);
    uint32_t out = 800;
    uint64_t* q = reinterpret_cast<uint64_t*>(vu.Q(out));
    int dy = entry == 1 ? 10 : 0;
    q[0] = GifTag(3, true, kGifPacked, 1, true, 6);
    q[1] = 0xE;
    q[2] = Rgba(in[3], 0, 0, 128);
    q[3] = kGsRgbaq;
    q[4] = Xy(int(in[0]), int(in[2]) + dy);
    q[5] = kGsXyz2;
    q[6] = Xy(int(in[1]), int(in[2]) + dy + 1);
    q[7] = kGsXyz2;
    Vu1_Kick(out);
    return 1;
}

// MPG of a registered 16-doubleword program's image to a micro address.
void UploadProgram(Stream& s, uint32_t id, uint32_t address)
{
    uint64_t image[16];
    Vu1_MakeProgramImage(id, 16, image);
    s.Code(VifCode(kVifMpg, 16, address));
    for (uint64_t d : image) {
        s.Code(uint32_t(d));
        s.Code(uint32_t(d >> 32));
    }
}

TEST(GsVu1, MscalRunsTheUploadedProgramAndMscntGoesOn)
{
    Clean();
    ASSERT_TRUE(Vu1_RegisterProgram(91, 16, SpriteProgram));
    Stream s;
    UploadProgram(s, 91, 100);
    s.Code(VifCode(kVifBase, 0, 0));
    s.Code(VifCode(kVifOffset, 0, 0));
    s.Code(VifCode(kVifUnpack | kUnpackV4_32, 1, 0));
    for (uint32_t v : {1u, 3u, 0u, 50u}) s.Code(v);
    s.Code(VifCode(kVifMscal, 0, 100));
    s.Code(VifCode(kVifMscnt));
    s.Code(VifCode(kVifMscal, 0, 300)); // nothing uploaded there: logged, goes on
    ASSERT_EQ(Feed(s), s.w.size());
    EXPECT_EQ(Pixel(2, 0) & 0xFF, 50u);
    EXPECT_EQ(Pixel(2, 10) & 0xFF, 50u);
    EXPECT_EQ(Pixel(0, 0) & 0xFF, 0u);
}

TEST(GsVif, InterruptBitStallsAfterItsCodeUntilStallCancel)
{
    Clean();
    Intc_GetPending(kIntcVif1);
    uint64_t pendingBefore = Intc_GetPending(kIntcVif1);
    Stream s;
    s.Code(VifCode(kVifMark, 0, 5));
    s.Code(VifCode(kVifUnpack | kUnpackS32, 1, 7, true));
    s.Code(42);
    DirectSprite(s, 0, 2, 0, 9);
    size_t used = Feed(s);
    EXPECT_EQ(used, 3u);
    EXPECT_TRUE(Vif1_IsStalled());
    EXPECT_EQ(Vif1_ReadRegister(kVif1Mark), 5u);
    EXPECT_EQ(Vu1_GetContext().Q(7)[0], 42u);
    EXPECT_EQ(Intc_GetPending(kIntcVif1), pendingBefore + 1);
    EXPECT_EQ(Pixel(0, 0), 0u);
    Vif1_WriteRegister(kVif1Fbrst, kVif1FbrstStallCancel);
    EXPECT_FALSE(Vif1_IsStalled());
    bool fault = false;
    Vif1_Feed(s.w.data() + used, s.w.size() - used, &fault);
    EXPECT_EQ(Pixel(0, 0) & 0xFF, 9u);
}

// DIRECT data reaches the GIF in the same order however the stream is cut
// into feeds (whole quadwords pass together, a quadword split between feeds
// is gathered), and a DIRECT with the interrupt bit stalls only after its
// last quadword.
TEST(GsVif, DirectDataCutIntoAnyFeedsDrawsTheSameAndStallsAfterItsEnd)
{
    for (size_t piece : {1u, 2u, 3u, 5u, 7u, 13u, 0u}) {
        SCOPED_TRACE(piece);
        Clean();
        Stream s;
        // Three sprites in one DIRECT of 10 quadwords, the later ones over
        // the earlier, its interrupt bit set; then a mark the stall holds back.
        s.Align();
        s.Code(0);
        s.Code(0);
        s.Code(0);
        s.Code(VifCode(kVifDirect, 0, 10, true));
        s.Qword(GifTag(3, true, kGifPacked, 3, true, 6), 0xEEE);
        for (uint32_t r : {3u, 5u, 7u}) {
            s.Qword(Rgba(r, 0, 0, 128), kGsRgbaq);
            s.Qword(Xy(int(r) - 3, 0), kGsXyz2);
            s.Qword(Xy(8, 1), kGsXyz2);
        }
        s.Code(VifCode(kVifMark, 0, 9));
        const size_t directEnd = s.w.size() - 1;

        size_t used = 0;
        bool fault = false;
        while (used < s.w.size() && !Vif1_IsStalled()) {
            const size_t n = piece == 0 ? s.w.size() - used : std::min(piece, s.w.size() - used);
            used += Vif1_Feed(s.w.data() + used, n, &fault);
            ASSERT_FALSE(fault);
        }
        EXPECT_EQ(used, directEnd);
        EXPECT_TRUE(Vif1_IsStalled());
        EXPECT_NE(Vif1_ReadRegister(kVif1Mark), 9u);
        const uint32_t expected[8] = {3, 3, 5, 5, 7, 7, 7, 7};
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Pixel(x, 0) & 0xFF, expected[x]) << x;
    }
}

// A chain in s_ee: each piece is a tag with two VIF codes and its data.
struct Chain {
    uint32_t at = 0; // word index of the next free quadword in s_ee
    uint32_t Here() const { return AddrOf(&s_ee[at]); }
    uint32_t* Put(uint64_t tag, uint32_t vif0, uint32_t vif1)
    {
        uint32_t* p = &s_ee[at];
        std::memcpy(p, &tag, 8);
        p[2] = vif0;
        p[3] = vif1;
        at += 4;
        return p;
    }
    void Data(const std::vector<uint32_t>& w) { for (uint32_t v : w) s_ee[at++] = v; }
};

// A DIRECT sprite packet as data words (5 quadwords).
std::vector<uint32_t> SpriteWords(int x0, int x1, int y, uint32_t r)
{
    Stream s;
    s.Qword(GifTag(3, true, kGifPacked, 1, true, 6), 0xE);
    s.Qword(Rgba(r, 0, 0, 128), kGsRgbaq);
    s.Qword(Xy(x0, y), kGsXyz2);
    s.Qword(Xy(x1, y + 1), kGsXyz2);
    return s.w;
}

void StartChannel1(uint32_t tadr)
{
    Dma_WriteRegister(kD1Qwc, 0);
    Dma_WriteRegister(kD1Tadr, tadr);
    Dma_WriteRegister(kD1Chcr, 0x145);
}

TEST(GsDma, ChainsWithCallAndReturnReachTheGs)
{
    Clean();
    std::memset(s_ee, 0, sizeof s_ee);
    Chain c;
    // Subroutine A at 2048: draws x 4..5, calls B, returns. B draws x 6..7.
    Chain a{2048}, b{3072};
    uint32_t subA = a.Here(), subB = b.Here();
    b.Put(DmaTag(kDmaRet, 4), 0, VifCode(kVifDirect, 0, 4));
    b.Data(SpriteWords(6, 7, 0, 3));
    a.Put(DmaTag(kDmaCnt, 4), 0, VifCode(kVifDirect, 0, 4));
    a.Data(SpriteWords(4, 5, 0, 2));
    a.Put(DmaTag(kDmaCall, 0, subB), 0, 0);
    a.Put(DmaTag(kDmaRet, 0), 0, 0);
    // A REF'd packet somewhere else.
    Chain r{4096};
    uint32_t refData = r.Here();
    r.Data(SpriteWords(8, 9, 0, 4));
    // Main: CNT x 0..1, NEXT to a CNT x 2..3, CALL A, REF, END.
    c.Put(DmaTag(kDmaCnt, 4), 0, VifCode(kVifDirect, 0, 4));
    c.Data(SpriteWords(0, 1, 0, 1));
    uint32_t jump = c.at;
    c.Put(0, 0, 0);
    c.at = 1024;
    uint32_t there = c.Here();
    uint64_t next = DmaTag(kDmaNext, 0, there);
    std::memcpy(&s_ee[jump], &next, 8);
    c.Put(DmaTag(kDmaCnt, 4), 0, VifCode(kVifDirect, 0, 4));
    c.Data(SpriteWords(2, 3, 0, 5));
    c.Put(DmaTag(kDmaCall, 0, subA), 0, 0);
    c.Put(DmaTag(kDmaRef, 4, refData), 0, VifCode(kVifDirect, 0, 4));
    c.Put(DmaTag(kDmaEnd, 0), 0, 0);
    uint64_t endsBefore = Intc_GetPendingDmac(kDmacVif1);
    StartChannel1(AddrOf(s_ee));
    EXPECT_EQ(Row(10), (std::vector<uint32_t>{1, 0, 5, 0, 2, 0, 3, 0, 4, 0}));
    EXPECT_FALSE(Dma_IsBusy(1));
    EXPECT_EQ(Dma_ReadRegister(kD1Chcr) & kDmaChcrStart, 0u);
    EXPECT_EQ(Dma_ReadRegister(kDStat) & 2, 2u);
    EXPECT_EQ(Intc_GetPendingDmac(kDmacVif1), endsBefore + 1);
    Dma_WriteRegister(kDStat, 2);
    EXPECT_EQ(Dma_ReadRegister(kDStat) & 2, 0u);
}

TEST(GsDma, HostileChainsEndTheTransfer)
{
    GsLog_SetQuiet(true);
    Dma_SetLimits(1000, 1u << 20);
    struct Case {
        const char* what;
        void (*build)(Chain&);
    } cases[] = {
        {"tag outside EE memory", [](Chain& c) { c.Put(DmaTag(kDmaNext, 0, 0x7FFF0000u), 0, 0); }},
        {"data outside EE memory", [](Chain& c) { c.Put(DmaTag(kDmaRef, 8, 0x00001000u), 0, 0); }},
        {"loop", [](Chain& c) { c.Put(DmaTag(kDmaNext, 0, c.Here()), 0, 0); }},
        {"CALL three deep", [](Chain& c) {
             uint32_t self = c.Here();
             c.Put(DmaTag(kDmaCall, 0, self), 0, 0);
         }},
        {"scratchpad overrun", [](Chain& c) { c.Put(DmaTag(kDmaRef, 2, kDmaScratchpadBit | 0x3FF0), 0, 0); }},
        {"UNPACK past VU memory", [](Chain& c) {
             c.Put(DmaTag(kDmaCnt, 1), 0, VifCode(kVifUnpack | kUnpackV4_32, 2, 1023));
             c.Data({1, 2, 3, 4});
             c.Put(DmaTag(kDmaEnd, 1), 0, 0);
             c.Data({1, 2, 3, 4});
         }},
    };
    for (const Case& k : cases) {
        Clean();
        std::memset(s_ee, 0, sizeof s_ee);
        Chain c;
        k.build(c);
        uint64_t faults = GsLog_GetFaultCount();
        uint64_t ends = Intc_GetPendingDmac(kDmacVif1);
        StartChannel1(AddrOf(s_ee));
        EXPECT_FALSE(Dma_IsBusy(1)) << k.what;
        EXPECT_GT(GsLog_GetFaultCount(), faults) << k.what;
        EXPECT_EQ(Intc_GetPendingDmac(kDmacVif1), ends + 1) << k.what;
    }
    Dma_SetLimits(1u << 20, 1ull << 26);
    GsLog_SetQuiet(false);
}

// The A+D packet that opens an image transfer of 2 x 2 CT32 pixels to block 1000.
void StartImage(Stream& s)
{
    s.Qword(GifTag(4, false, kGifPacked, 1), 0xE);
    s.Qword(uint64_t(1000) << 32 | 1ull << 48, kGsBitbltbuf);
    s.Qword(0, kGsTrxpos);
    s.Qword(2 | 2ull << 32, kGsTrxreg);
    s.Qword(0, kGsTrxdir);
}

TEST(GsDma, Path3UploadsWaitForTheMaskAndSignalTheirEnd)
{
    Clean();
    std::memset(s_ee, 0, sizeof s_ee);
    // Channel 2: an image transfer of a 2 x 2 texture, then SIGNAL.
    Chain c;
    uint32_t pixels[4] = {0x11, 0x22, 0x33, 0x44};
    Stream g;
    StartImage(g);
    g.Qword(GifTag(1, false, kGifImage, 0), 0);
    g.Qword(pixels[0] | uint64_t(pixels[1]) << 32, pixels[2] | uint64_t(pixels[3]) << 32);
    g.Qword(GifTag(1, true, kGifPacked, 1), 0xE);
    g.Qword(0x0000000100000001ull, kGsSignal);
    c.Put(DmaTag(kDmaEnd, uint32_t(g.w.size() / 4)), 0, 0);
    c.Data(g.w);
    Gs_WritePrivileged(kGsImr, 0x7F00 & ~kGsImrSignal);
    uint64_t signals = Intc_GetPending(kIntcGs);
    Gif_SetPath3Masked(true);
    Dma_WriteRegister(kD2Qwc, 0);
    Dma_WriteRegister(kD2Tadr, AddrOf(s_ee));
    Dma_WriteRegister(kD2Chcr, 0x185);
    EXPECT_TRUE(Dma_IsBusy(2)); // masked: waits
    EXPECT_EQ(GsMem_ReadPixel({1000, 1, kPsmCt32}, 1, 1), 0u);
    // VIF1 unmasks PATH3: the upload runs.
    Stream v;
    v.Code(VifCode(kVifMskpath3, 0, 0));
    Feed(v);
    EXPECT_FALSE(Dma_IsBusy(2));
    EXPECT_EQ(GsMem_ReadPixel({1000, 1, kPsmCt32}, 1, 1), 0x44u);
    EXPECT_TRUE(Gs_ReadPrivileged(kGsCsr) & kGsCsrSignal);
    EXPECT_EQ(Intc_GetPending(kIntcGs), signals + 1);
    EXPECT_EQ(Gs_ReadPrivileged(kGsSiglblid) & 0xFFFFFFFF, 1u);
    Gs_WritePrivileged(kGsCsr, kGsCsrSignal);
    EXPECT_FALSE(Gs_ReadPrivileged(kGsCsr) & kGsCsrSignal);
    // With SIGNAL masked in IMR the event sets CSR and raises nothing.
    Gs_WritePrivileged(kGsImr, 0x7F00);
    Gs_WriteRegister(kGsSignal, 0x0000000100000001ull);
    EXPECT_EQ(Intc_GetPending(kIntcGs), signals + 1);
}

TEST(GsDma, AMarkStallHoldsTheChainUntilTheHandlerEndsIt)
{
    Clean();
    std::memset(s_ee, 0, sizeof s_ee);
    Chain c;
    c.Put(DmaTag(kDmaCnt, 4), VifCode(kVifMark, 0, 3), VifCode(kVifDirect, 0, 4));
    c.Data(SpriteWords(0, 1, 0, 1));
    c.Put(DmaTag(kDmaCnt, 1), 0, VifCode(kVifUnpack | kUnpackV4_32, 1, 48, true));
    c.Data({1, 2, 3, 4});
    c.Put(DmaTag(kDmaEnd, 4), 0, VifCode(kVifDirect, 0, 4));
    c.Data(SpriteWords(1, 2, 0, 2));
    StartChannel1(AddrOf(s_ee));
    EXPECT_TRUE(Dma_IsBusy(1));
    EXPECT_EQ(Vif1_ReadRegister(kVif1Mark), 3u);
    EXPECT_EQ(Row(3), (std::vector<uint32_t>{1, 0, 0}));
    Vif1_WriteRegister(kVif1Fbrst, kVif1FbrstStallCancel); // the handler's FBRST 8
    EXPECT_FALSE(Dma_IsBusy(1));
    EXPECT_EQ(Row(3), (std::vector<uint32_t>{1, 2, 0}));
}

TEST(GsGif, ReglistAndPartialPackets)
{
    Clean();
    Packet p;
    // REGLIST with three registers: the odd last value pads its quadword.
    p.Tag(1, false, kGifReglist, 3, kGifRegPrim | kGifRegRgbaq << 4 | kGifRegXyz2 << 8);
    p.Qword(6, Rgba(7, 0, 0, 128));
    p.Qword(Xy(0, 0), 0xDEAD);
    p.Tag(1, true, kGifReglist, 1, kGifRegXyz2);
    p.Qword(Xy(3, 1), 0);
    // Sent in two pieces: the path keeps its place in the packet.
    EXPECT_EQ(Gif_Send(kGifPath3, p.Data(), 2), 2u);
    EXPECT_TRUE(Gif_InPacket(kGifPath3));
    Gif_Send(kGifPath3, static_cast<const uint64_t*>(p.Data()) + 4, p.Qwords() - 2);
    EXPECT_FALSE(Gif_InPacket(kGifPath3));
    EXPECT_EQ(Row(4), (std::vector<uint32_t>{7, 7, 7, 0}));
}

TEST(GsGif, AddressDataRunsCutIntoAnyFeedsWriteEachRegisterInTurn)
{
    // Five A+D quadwords, two of them to the same register (the last one
    // stays), then a tag of another form: the path must find it after the
    // run wherever the feeds cut.
    Packet p;
    p.Tag(5, false, kGifPacked, 1, kGifRegAd);
    p.Ad(kGsFog, 0x11ull << 56);
    p.Ad(kGsXyoffset_1, 0x1234);
    p.Ad(kGsFogcol, 0x010203);
    p.Ad(kGsXyoffset_1, 0x5678);
    p.Ad(kGsScanmsk, 2);
    p.Tag(1, true, kGifReglist, 1, kGifRegFog);
    p.Qword(0x22ull << 56, 0);
    for (size_t cut : {1u, 2u, 3u, 4u, 7u}) {
        SCOPED_TRACE(cut);
        Clean();
        const auto* q = static_cast<const uint64_t*>(p.Data());
        for (size_t at = 0; at < p.Qwords(); at += cut)
            EXPECT_EQ(Gif_Send(kGifPath3, q + 2 * at, std::min(cut, p.Qwords() - at)), std::min(cut, p.Qwords() - at));
        EXPECT_FALSE(Gif_InPacket(kGifPath3));
        EXPECT_EQ(Gs_ReadRegister(kGsXyoffset_1), 0x5678u);
        EXPECT_EQ(Gs_ReadRegister(kGsFogcol), 0x010203u);
        EXPECT_EQ(Gs_ReadRegister(kGsScanmsk), 2u);
        EXPECT_EQ(Gs_ReadRegister(kGsFog), 0x22ull << 56); // written by the REGLIST after the run
    }
}

// Drawing paused (frames no one sees) leaves out only the pixels: the
// texture, palette and CLUT load of those frames and the vertices already
// sent are there when the drawing goes on, so what is drawn then is what a
// run that never paused draws.
TEST(GsDrawingPaused, OnlyPixelsAreLeftOut)
{
    auto scene = [](bool pausedFirst) {
        Clean();
        Gs_SetDrawingPaused(pausedFirst);
        uint32_t pal[256];
        for (uint32_t i = 0; i < 256; ++i)
            pal[i] = 0x80000000u | i * 0x010203u;
        uint8_t tex[16 * 16];
        for (int i = 0; i < 256; ++i)
            tex[i] = uint8_t(i * 7 + 3);
        Upload(3000, 1, kPsmCt32, 16, 16, pal, sizeof pal);
        Upload(2500, 2, kPsmT8, 16, 16, tex, sizeof tex);
        Gs_WriteRegister(kGsTex0_1, 2500 | 2ull << 14 | uint64_t(kPsmT8) << 20 | 4ull << 26 | 4ull << 30 |
                                        1ull << 34 | 1ull << 35 | uint64_t(3000) << 37 | 1ull << 61);
        Sprite(50, 50, 60, 60, Rgba(255, 255, 255, 128)); // while paused: never drawn
        Gs_WriteRegister(kGsPrim, 4 | 1 << 4 | 1 << 8);   // a textured strip, two vertices paused
        const int v[4][4] = {{10, 10, 0, 0}, {40, 12, 256, 0}, {12, 40, 0, 256}, {42, 42, 256, 256}};
        for (int i = 0; i < 4; ++i) {
            if (i == 2)
                Gs_SetDrawingPaused(false);
            Gs_WriteRegister(kGsUv, uint64_t(v[i][2]) | uint64_t(v[i][3]) << 16);
            Gs_WriteRegister(kGsXyz2, Xy(v[i][0], v[i][1]));
        }
        std::vector<uint32_t> px;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                px.push_back(Pixel(x, y));
        return px;
    };
    const std::vector<uint32_t> paused = scene(true), drawn = scene(false);
    EXPECT_NE(drawn[20 * 64 + 20], 0u) << "the strip is drawn";
    EXPECT_NE(drawn[55 * 64 + 55], 0u) << "the sprite is drawn when not paused";
    EXPECT_EQ(paused[55 * 64 + 55], 0u) << "the sprite sent while paused is not drawn";
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(paused[y * 64 + x], drawn[y * 64 + x]) << "at " << x << "," << y;
    EXPECT_FALSE(Gs_IsDrawingPaused());
}

// Without pictures nothing that only makes one is done, and everything the
// EE can see or wait on happens as with them.
class GsWithoutPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clean();
        std::memset(s_ee, 0, sizeof s_ee);
        s_runs = 0;
        Gs_SetPicturesMade(false);
    }
    void TearDown() override { Gs_SetPicturesMade(true); }

    static uint32_t CountingProgram(Vu1Context& vu, uint32_t entry)
    {
        ++s_runs;
        return SpriteProgram(vu, entry);
    }
    static inline int s_runs = 0;
};

TEST_F(GsWithoutPictures, ProgramsUnpacksVerticesAndImagesAreLeftOut)
{
    ASSERT_TRUE(Vu1_RegisterProgram(92, 16, CountingProgram));
    Stream s;
    UploadProgram(s, 92, 100);
    s.Code(VifCode(kVifStcycl, 0, 0x0101));
    s.Code(VifCode(kVifUnpack | kUnpackV4_32, 1, 0));
    for (uint32_t v : {1u, 3u, 0u, 50u}) s.Code(v);
    s.Code(VifCode(kVifMscal, 0, 100));
    s.Code(VifCode(kVifMscnt));
    DirectSprite(s, 4, 6, 0, 9);
    const uint64_t faults = GsLog_GetFaultCount();
    ASSERT_EQ(Feed(s), s.w.size());
    EXPECT_EQ(s_runs, 0) << "no program ran";
    EXPECT_EQ(Vu1_GetContext().Q(0)[3], 0u) << "the unpack stored nothing";
    EXPECT_EQ(GsLog_GetFaultCount(), faults) << "MSCNT after a program not run is no fault";
    EXPECT_EQ(Row(8), std::vector<uint32_t>(8, 0u)) << "no primitive drawn";
    const uint32_t pixels[4] = {0x11, 0x22, 0x33, 0x44};
    Upload(1000, 1, kPsmCt32, 2, 2, pixels, sizeof pixels);
    EXPECT_EQ(GsMem_ReadPixel({1000, 1, kPsmCt32}, 1, 1), 0u) << "the image wrote nothing";
    // The difference mode still unpacks: its row registers can be read.
    Stream d;
    d.Code(VifCode(kVifStrow)); for (uint32_t v : {1u, 2u, 3u, 4u}) d.Code(v);
    d.Code(VifCode(kVifStmod, 0, 2));
    d.Code(VifCode(kVifUnpack | kUnpackV4_32, 1, 20));
    for (uint32_t v : {10u, 10u, 10u, 10u}) d.Code(v);
    d.Code(VifCode(kVifStmod, 0, 0));
    ASSERT_EQ(Feed(d), d.w.size());
    EXPECT_EQ(Vif1_ReadRegister(kVif1R0), 11u);
}

// Unpacks passed by without pictures take the same words and meet the same
// end of VU memory as unpacks stored, for every cycle and format.
TEST_F(GsWithoutPictures, UnpacksPassedByTakeTheWordsAndRangeOfUnpacksStored)
{
    struct Case {
        uint32_t cl, wl, format, num, address;
        bool inRange;
    };
    const Case cases[] = {
        {1, 1, kUnpackV4_32, 4, 1020, true},   {1, 1, kUnpackV4_32, 5, 1020, false},
        {3, 1, kUnpackS32, 2, 1020, true},     {3, 1, kUnpackS32, 2, 1021, false},
        {1, 1, kUnpackV3_8, 3, 0, true},       {1, 1, kUnpackV4_5, 3, 0, true},
        {1, 1, kUnpackV2_16, 255, 0, true},    {1, 1, kUnpackV4_8, 0, 0, true},
        {1, 1, kUnpackV4_8, 0, 769, false},    {2, 4, kUnpackV4_32, 6, 1018, true},
        {2, 4, kUnpackV4_32, 7, 1018, false},  {4, 2, kUnpackV2_32, 5, 1015, true},
        {4, 2, kUnpackV2_32, 5, 1016, false},
    };
    GsLog_SetQuiet(true);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "cycle " << k.cl << "/" << k.wl << " format " << k.format << " num "
                                        << k.num << " at " << k.address);
        for (bool pictures : {true, false}) {
            Clean();
            Gs_SetPicturesMade(pictures);
            Stream st;
            st.Code(VifCode(kVifStcycl, 0, k.cl | k.wl << 8));
            st.Code(VifCode(kVifUnpack | k.format, k.num, k.address));
            const uint32_t num = k.num ? k.num : 256;
            const uint32_t vectors = k.wl > k.cl ? (num / k.wl) * k.cl + std::min(num % k.wl, k.cl) : num;
            const uint32_t bits = k.format == kUnpackV4_5 ? 16 : ((k.format >> 2) + 1) * (32u >> (k.format & 3));
            for (uint32_t i = 0; i < (vectors * bits + 31) / 32; ++i)
                st.Code(0x01010101u * (i % 7));
            st.Code(VifCode(kVifMark, 0, 77));
            bool fault = false;
            const uint64_t faults = GsLog_GetFaultCount();
            const size_t used = Vif1_Feed(st.w.data(), st.w.size(), &fault);
            EXPECT_EQ(fault, !k.inRange) << (pictures ? "with" : "without") << " pictures";
            EXPECT_EQ(GsLog_GetFaultCount() > faults, !k.inRange);
            if (k.inRange) {
                EXPECT_EQ(used, st.w.size());
                EXPECT_EQ(Vif1_ReadRegister(kVif1Mark), 77u) << "the code after the data was read as a code";
            }
        }
    }
    Gs_SetPicturesMade(false);
    GsLog_SetQuiet(false);
}

// A register code or an UNPACK with its interrupt bit stalls the feed after
// it (and its data), with or without pictures, and the codes after it wait
// for the stall to end.
TEST_F(GsWithoutPictures, ACodesInterruptBitStallsTheFeedAfterIt)
{
    for (bool pictures : {true, false}) {
        SCOPED_TRACE(pictures ? "with pictures" : "without pictures");
        Clean();
        Gs_SetPicturesMade(pictures);
        Stream st;
        st.Code(VifCode(kVifNop));
        st.Code(VifCode(kVifStcycl, 0, 0x0103, true));
        st.Code(VifCode(kVifUnpack | kUnpackS32, 2, 10, true));
        st.Code(1);
        st.Code(2);
        st.Code(VifCode(kVifMark, 0, 5));
        const uint64_t before = Intc_GetPending(kIntcVif1);
        bool fault = false;
        ASSERT_EQ(Vif1_Feed(st.w.data(), st.w.size(), &fault), 2u);
        EXPECT_TRUE(Vif1_IsStalled());
        EXPECT_EQ(Intc_GetPending(kIntcVif1), before + 1);
        EXPECT_EQ(Vif1_ReadRegister(kVif1Cycle), 0x0103u);
        EXPECT_EQ(Vif1_ReadRegister(kVif1Mark), 0u) << "the mark waits for the stall";
        Vif1_WriteRegister(kVif1Fbrst, kVif1FbrstStallCancel);
        ASSERT_EQ(Vif1_Feed(st.w.data() + 2, st.w.size() - 2, &fault), 3u);
        EXPECT_TRUE(Vif1_IsStalled());
        EXPECT_EQ(Intc_GetPending(kIntcVif1), before + 2);
        EXPECT_EQ(Vif1_ReadRegister(kVif1Mark), 0u);
        Vif1_WriteRegister(kVif1Fbrst, kVif1FbrstStallCancel);
        ASSERT_EQ(Vif1_Feed(st.w.data() + 5, st.w.size() - 5, &fault), 1u);
        EXPECT_FALSE(fault);
        EXPECT_EQ(Vif1_ReadRegister(kVif1Mark), 5u);
        EXPECT_EQ(Vif1_ReadRegister(kVif1Code), VifCode(kVifMark, 0, 5));
    }
    Gs_SetPicturesMade(false);
}

// A mesh's packet fed again from the same memory is not walked again but
// compared with the last walk: whatever changed, the VIF must end exactly as
// a walk of the words one at a time ends (that takes the general path).
TEST_F(GsWithoutPictures, APacketFedAgainEndsAsAFreshWalk)
{
    struct Outcome {
        size_t used;
        bool stalled;
        uint64_t faults;
        uint32_t tpc;
        std::vector<uint32_t> regs;
        bool operator==(const Outcome&) const = default;
    };
    const uint32_t regs[] = {kVif1Stat, kVif1Mark, kVif1Cycle, kVif1Mode, kVif1Code, kVif1Itops, kVif1Base,
                             kVif1Ofst, kVif1Tops, kVif1Itop, kVif1Top};
    // The program the packet starts, uploaded before each feed (MPG goes on
    // without pictures).
    Stream prologue;
    UploadProgram(prologue, 93, 100);
    auto run = [&](const Stream& before, const uint32_t* words, size_t count, bool oneByOne) {
        Clean();
        bool fault = false;
        Vif1_Feed(prologue.w.data(), prologue.w.size(), &fault);
        Vif1_Feed(before.w.data(), before.w.size(), &fault);
        const uint64_t faults = GsLog_GetFaultCount();
        Outcome o{};
        if (oneByOne) {
            for (size_t i = 0; i < count && !Vif1_IsStalled() && !fault; ++i)
                o.used += Vif1_Feed(words + i, 1, &fault);
        } else {
            o.used = Vif1_Feed(words, count, &fault);
        }
        o.stalled = Vif1_IsStalled();
        o.faults = GsLog_GetFaultCount() - faults;
        o.tpc = Vu1_GetTpc();
        for (uint32_t r : regs)
            o.regs.push_back(Vif1_ReadRegister(r));
        return o;
    };
    ASSERT_TRUE(Vu1_RegisterProgram(93, 16, CountingProgram));
    Stream st;
    st.Code(VifCode(kVifStcycl, 0, 0x0101));
    st.Code(VifCode(kVifBase, 0, 300));
    st.Code(VifCode(kVifOffset, 0, 200));
    for (uint32_t k = 0; k < 3; ++k) {
        st.Code(VifCode(kVifUnpack | kUnpackV4_32, 8, 10 | kUnpackAddTops));
        for (uint32_t i = 0; i < 32; ++i)
            st.Code(i * 7 + k);
        st.Code(0);
        st.Code(0);
        st.Code(VifCode(kVifItop, 0, 40 + k));
        st.Code(VifCode(kVifMscal, 0, k == 1 ? 90 : 100)); // 90: no program there, a fault each time
    }
    st.Code(VifCode(kVifStcycl, 0, 0x0104));
    st.Code(VifCode(kVifUnpack | kUnpackS32, 8, 700)); // one of every four quadwords
    for (uint32_t i = 0; i < 8; ++i)
        st.Code(i);
    st.Code(VifCode(kVifMscnt));
    ASSERT_GE(st.w.size(), 100u);
    // The packet keeps its place in memory; its changes are made there.
    std::vector<uint32_t> packet = st.w;
    Stream plain, cycled;
    cycled.Code(VifCode(kVifStcycl, 0, 0x0203));
    cycled.Code(VifCode(kVifStmod, 0, 1));
    struct Step {
        const char* what;
        void (*change)(std::vector<uint32_t>&);
        const Stream* before;
    };
    const Step steps[] = {
        {"first walk", [](std::vector<uint32_t>&) {}, &plain},
        {"fed again", [](std::vector<uint32_t>&) {}, &plain},
        {"another start state", [](std::vector<uint32_t>&) {}, &cycled},
        {"a data word changed", [](std::vector<uint32_t>& w) { w[20] = 0xFFFFFFFFu; }, &plain},
        {"an UNPACK longer", [](std::vector<uint32_t>& w) { w[3] = VifCode(kVifUnpack | kUnpackV4_32, 9, 10 | kUnpackAddTops); }, &plain},
        {"back again", [](std::vector<uint32_t>& w) { w[3] = VifCode(kVifUnpack | kUnpackV4_32, 8, 10 | kUnpackAddTops); }, &plain},
        {"an interrupt bit", [](std::vector<uint32_t>& w) { w[36] |= 1u << 31; }, &plain},
        {"a mark instead of padding", [](std::vector<uint32_t>& w) { w[36] = 0; w[37] = VifCode(kVifMark, 0, 9); }, &plain},
        {"an UNPACK past VU memory", [](std::vector<uint32_t>& w) { w[3] = VifCode(kVifUnpack | kUnpackV4_32, 8, 1020); }, &plain},
    };
    GsLog_SetQuiet(true);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(packet);
        const std::vector<uint32_t> copy = packet;
        const Outcome fresh = run(*step.before, copy.data(), copy.size(), true);
        // Twice from the packet's own place: the walk that is remembered,
        // then the comparison with it.
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_TRUE(run(*step.before, packet.data(), packet.size(), false) == fresh) << "pass " << pass;
    }
    GsLog_SetQuiet(false);
    EXPECT_EQ(s_runs, 0);
}

TEST_F(GsWithoutPictures, StallsMarksSignalsAndFaultsGoOnAsWithPictures)
{
    // A mark, an unpack whose interrupt bit stalls the chain until the
    // handler's FBRST, double buffering, then a PATH3 upload ending in SIGNAL.
    Chain c;
    c.Put(DmaTag(kDmaCnt, 0), VifCode(kVifBase, 0, 200), VifCode(kVifOffset, 0, 300));
    c.Put(DmaTag(kDmaCnt, 4), VifCode(kVifMark, 0, 3), VifCode(kVifDirect, 0, 4));
    c.Data(SpriteWords(0, 1, 0, 1));
    c.Put(DmaTag(kDmaCnt, 1), 0, VifCode(kVifUnpack | kUnpackV4_32, 1, 48, true));
    c.Data({1, 2, 3, 4});
    c.Put(DmaTag(kDmaEnd, 0), VifCode(kVifMscal, 0, 0), 0);
    const uint64_t vifBefore = Intc_GetPending(kIntcVif1);
    StartChannel1(AddrOf(s_ee));
    EXPECT_TRUE(Dma_IsBusy(1));
    EXPECT_EQ(Vif1_ReadRegister(kVif1Mark), 3u);
    EXPECT_EQ(Intc_GetPending(kIntcVif1), vifBefore + 1);
    Vif1_WriteRegister(kVif1Fbrst, kVif1FbrstStallCancel);
    EXPECT_FALSE(Dma_IsBusy(1));
    EXPECT_EQ(Vif1_ReadRegister(kVif1Top), 200u) << "MSCAL still swaps the buffers";
    EXPECT_EQ(Vif1_ReadRegister(kVif1Tops), 500u);

    Chain g{2048};
    Stream u;
    StartImage(u);
    u.Qword(GifTag(3, false, kGifImage, 0), 0);
    for (int i = 0; i < 3; ++i)
        u.Qword(0x1111111111111111ull, 0x2222222222222222ull);
    u.Qword(GifTag(1, true, kGifPacked, 1), 0xE);
    u.Qword(0x0000000100000001ull, kGsSignal);
    const uint32_t at = g.Here();
    g.Put(DmaTag(kDmaEnd, uint32_t(u.w.size() / 4)), 0, 0);
    g.Data(u.w);
    Gs_WritePrivileged(kGsImr, 0x7F00 & ~kGsImrSignal);
    const uint64_t signals = Intc_GetPending(kIntcGs);
    Dma_WriteRegister(kD2Qwc, 0);
    Dma_WriteRegister(kD2Tadr, at);
    Dma_WriteRegister(kD2Chcr, 0x185);
    EXPECT_FALSE(Dma_IsBusy(2));
    EXPECT_TRUE(Gs_ReadPrivileged(kGsCsr) & kGsCsrSignal) << "the tag after the image was read";
    EXPECT_EQ(Intc_GetPending(kIntcGs), signals + 1);

    // An UNPACK past VU memory still ends the transfer.
    GsLog_SetQuiet(true);
    Chain bad{3072};
    const uint32_t badAt = bad.Here();
    bad.Put(DmaTag(kDmaCnt, 1), 0, VifCode(kVifUnpack | kUnpackV4_32, 2, 1023));
    bad.Data({1, 2, 3, 4});
    bad.Put(DmaTag(kDmaEnd, 1), 0, 0);
    bad.Data({1, 2, 3, 4});
    const uint64_t faults = GsLog_GetFaultCount();
    StartChannel1(badAt);
    EXPECT_FALSE(Dma_IsBusy(1));
    EXPECT_GT(GsLog_GetFaultCount(), faults);
    GsLog_SetQuiet(false);
}

} // namespace
