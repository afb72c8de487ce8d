/*
 * Builds packages of texture and palette chunks in memory, loads them through the resource system
 * and checks what can then be looked up. Undamaged items must come out usable, with palette, flags
 * and pixel reads in order. The damage tests change one thing in a well-formed chunk body, then
 * expect that item to be missing, a log line giving the reason, and a good chunk after it to load
 * all the same. The last test takes the same records through the streaming path, where items come
 * from a separate file over several service rounds.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"
#include "lib/package_writer.h"
#include "lib/texture_writer.h"
#include "support/package_fixture.h"

namespace {

// TXTR, HITX and TXTH chunks each carry a texture record and CLUT carries a palette alone. DATA is
// used as an unrelated type: a harmless chunk after bad ones, or a wrong type written in an item.
constexpr uint32_t kTxtr = ZkRes_FourCC("TXTR");
constexpr uint32_t kHitx = ZkRes_FourCC("HITX");
constexpr uint32_t kTxth = ZkRes_FourCC("TXTH");
constexpr uint32_t kClut = ZkRes_FourCC("CLUT");
constexpr uint32_t kData = ZkRes_FourCC("DATA");

// Opaque-looking greys with 0x80 in the top byte. Sixteen entries are spread over the whole range
// in steps of 17, so entry 15 is 255 and reads 0x80FFFFFF; for other counts the grey equals the
// index, so a pixel read tells which index was stored.
std::vector<uint32_t> Greys(int count)
{
    std::vector<uint32_t> c;
    for (int i = 0; i < count; ++i) {
        const uint32_t g = uint32_t(count == 16 ? 17 * i : i);
        c.push_back(g | g << 8 | g << 16 | 0x80u << 24);
    }
    return c;
}

// An 8-bit 4 x 4 texture with an embedded 256-entry grey palette.
TextureImage Paletted(const std::string& name)
{
    TextureImage t;
    t.name = name;
    t.width = t.height = 4;
    t.bitsPerPixel = 8;
    t.ta0 = 0x80;
    t.ta1 = 0x80;
    // Texel i holds index 16 * i, counted row by row: (1, 0) is index 16 and reads 0x80101010, (3,
    // 3) is index 240 and reads 0x80F0F0F0. A wrong row, column or palette order therefore shows
    // as a different grey.
    for (int i = 0; i < 16; ++i)
        t.pixels.push_back(uint8_t(i * 16));
    t.hasPalette = true;
    t.palette.name = name + "_pal";
    t.palette.entries = TextureWriter_PaletteEntries(Greys(256), 32, false);
    return t;
}

// A 2 x 2 texture without a palette. Each colour is stored low byte first, so 0x80112233 becomes
// 33 22 11 80. The four colours differ, which lets a single pixel read prove its position.
TextureImage Plain32(const std::string& name)
{
    TextureImage t;
    t.name = name;
    t.width = t.height = 2;
    t.bitsPerPixel = 32;
    for (uint32_t c : {0x80112233u, 0x80445566u, 0x80778899u, 0x80AABBCCu})
        for (int b = 0; b < 4; ++b)
            t.pixels.push_back(uint8_t(c >> (8 * b)));
    return t;
}

// Registers the handlers for the texture and palette types and takes them away in the reverse
// order. A test that unregisters one itself has to put it back, as the fixture's Unregister still
// runs over all three.
class TexChunk : public PackageFixture {
protected:
    void Register() override
    {
        ASSERT_EQ(ZkTexture_ChunkRegister(), 1);
        ASSERT_EQ(ZkTexture_TxthRegister(), 1);
        ASSERT_EQ(ZkClut_ChunkRegister(), 1);
    }
    void Unregister() override
    {
        ZkClut_ChunkUnregister();
        ZkTexture_TxthUnregister();
        ZkTexture_ChunkUnregister();
    }

    // The cast is unchecked, so type has to be one of the texture types; palettes are looked up
    // with ZkRes_FindItem directly.
    static ZkTexture* Find(const char* package, const char* name, uint32_t type = kTxtr)
    {
        return static_cast<ZkTexture*>(ZkRes_FindItem(package, type, name));
    }
};

TEST_F(TexChunk, TexturesAndPalettesLoadAndBecomeUsable)
{
    PackageWriter w;
    TextureImage logo = Paletted("logo");
    logo.transientSize = 100;   // read in a second request, freed once the item is in
    TextureWriter_AddTexture(&w, kTxtr, logo);
    TextureImage hi = Plain32("hi");   // TA0 = TA1 = 0
    TextureWriter_AddTexture(&w, kHitx, hi);
    TextureImage th;
    th.name = "th";
    th.width = th.height = 4;
    th.bitsPerPixel = 4;
    th.flags = 2;   // the alpha ramp
    // 16 texels of 4 bits make 8 bytes. The image names no palette, so the one found after the
    // load has to come from the flag.
    th.pixels.assign(8, 0xF0);
    TextureWriter_AddTexture(&w, kTxth, th);
    PaletteImage pal;
    pal.name = "pal";
    pal.entryBits = 16;
    pal.count = 16;
    pal.entries = TextureWriter_PaletteEntries(Greys(16), 16, false);
    TextureWriter_AddPalette(&w, pal);
    EXPECT_EQ(Load("TEX", w.bytes), "");

    ZkTexture* t = Find("TEX", "logo");
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->name.Get(), "logo");
    EXPECT_EQ(t->flags & kZkTextureLoaded, kZkTextureLoaded);
    EXPECT_EQ(t->flags & kZkTextureTcc, 0);
    ASSERT_NE(t->clut.Get(), nullptr);
    EXPECT_STREQ(t->clut->name.Get(), "logo_pal");
    EXPECT_EQ(t->clut->flags & kZkClutUsable, kZkClutUsable);
    // A function's address cannot come out of a package, so this pointer has to be filled in by
    // the load.
    EXPECT_EQ(t->buildTex0.Get(), &ZkTexture_BuildTex0);
    EXPECT_EQ(ZkTexture_GetPixel(t, 1, 0, 0, 0), 0x80101010u);   // index 16 through the swizzle
    EXPECT_EQ(ZkTexture_GetPixel(t, 3, 3, 0, 0), 0x80F0F0F0u);

    ZkTexture* h = Find("TEX", "hi", kHitx);
    ASSERT_NE(h, nullptr);
    // The image had 0 for both TA values. The load leaves TA1 at 0x80 and sets the TCC flag, while
    // "logo", with 0x80 in both, comes out with that flag clear.
    EXPECT_EQ(h->ta1, 0x80);
    EXPECT_EQ(h->flags & kZkTextureTcc, kZkTextureTcc);
    EXPECT_EQ(ZkTexture_GetPixel(h, 1, 1, 0, 0), 0x80AABBCCu);

    ZkTexture* q = Find("TEX", "th", kTxth);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->clut.Get(), ZkClut_GetAlpha16());

    auto* p = static_cast<ZkClut*>(ZkRes_FindItem("TEX", kClut, "pal"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->flags & kZkClutUsable, kZkClutUsable);
    // Just the fields at bits 51 and 61 are set. The palette address, which starts at bit 37, is
    // still zero: loading a palette gives it no place in GS memory.
    EXPECT_EQ(p->tex0Clut, uint64_t(2) << 51 | uint64_t(1) << 61);
    EXPECT_EQ(ZkClut_GetColor(p, 15), 0x80FFFFFFu);

    // The freeable ones ("HITX", "TXTH") go early; "TXTR" stays.
    ZkRes_FreeFreeableItems("TEX");
    EXPECT_EQ(Find("TEX", "hi", kHitx), nullptr);
    EXPECT_EQ(Find("TEX", "th", kTxth), nullptr);
    EXPECT_EQ(Find("TEX", "logo"), t);
}

TEST_F(TexChunk, RegisteringAgainKeepsOneHandlerAndUnregisteringSkipsTheType)
{
    // Removes the fixture's registration first, so that the two calls below are a first and a
    // repeated one.
    ASSERT_EQ(ZkTexture_ChunkUnregister(), 1);
    ASSERT_EQ(ZkTexture_ChunkRegister(), 1);
    ASSERT_EQ(ZkTexture_ChunkRegister(), 1);
    PackageWriter w;
    TextureWriter_AddTexture(&w, kTxtr, Plain32("a"));
    TextureWriter_AddTexture(&w, kTxtr, Plain32("b"));
    Load("TWICE", w.bytes);
    int items = 0;
    for (ZkResItem* i = packages.back().items; i; i = i->next)
        ++items;
    // One item for each of the two chunks; a chunk taken in twice would raise the count.
    EXPECT_EQ(items, 2);
    ASSERT_NE(Find("TWICE", "b"), nullptr);

    // One call has to be enough although the type was registered twice. The same bytes loaded
    // again then leave no "a" behind.
    ZkTexture_ChunkUnregister();
    Load("NONE", w.bytes);
    EXPECT_EQ(Find("NONE", "a"), nullptr);
    ZkTexture_ChunkRegister();
}

// Offsets inside the body of a texture chunk built from Paletted("bad"):
// the item, its name, then the texture record from byte 48.
constexpr size_t kRecord = 48;

// Writes v low byte first. The caller keeps at + 4 within the body; nothing here checks it.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

uint32_t GetU32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// The palette record's offset in the body.
size_t PaletteAt(const std::vector<uint8_t>& b) { return kRecord + 44 + GetU32(b, kRecord + 44) - 1; }

TEST_F(TexChunk, DamagedTextureChunksAreDroppedWithALogLineAndTheLoadGoesOn)
{
    // Offsets in these records count from their own field, plus 1, which leaves 0 free for "none".
    // So 1 in the pixel offset points at that field itself, 1 - 44 + 8 in the palette offset at
    // byte 44 lands on byte 8 of the texture record, and 1 - 20 in the item's data offset at byte
    // 20 lands on byte 0, the item itself.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        // Part of the expected log line. It makes sure the chunk was refused for the damage in
        // question and not for some side effect of it.
        const char* reason;
    } cases[] = {
        {"pixels past the end", [](auto& b) { PutU32(b, kRecord + 32, uint32_t(b.size())); }, "pixel data"},
        {"pixel bytes past the end", [](auto& b) { PutU32(b, kRecord + 36, 1u << 20); }, "pixel"},
        {"pixels before the body", [](auto& b) { PutU32(b, kRecord + 32, 0xFFFFF000u); }, "pixel data"},
        {"pixels over the record", [](auto& b) { PutU32(b, kRecord + 32, 1); }, "pixel data"},
        {"name past the end", [](auto& b) { PutU32(b, kRecord, 0x10000); }, "name"},
        {"name without its end", [](auto& b) {
             // Finds the name through its offset and overwrites everything from there to the end
             // of the body, so no terminating zero is left for the name and a search for one has
             // to stop at the body's end.
             const size_t at = kRecord + GetU32(b, kRecord) - 1;
             std::fill(b.begin() + long(at), b.end(), uint8_t('x'));
         }, "outside"},
        {"nine levels", [](auto& b) { b[kRecord + 18] = 9; }, "level count"},
        {"no width", [](auto& b) { b[kRecord + 12] = b[kRecord + 13] = 0; }, "sizes"},
        {"more levels than sizes", [](auto& b) { b[kRecord + 18] = 4; }, "sizes"},
        {"levels larger than the pixels", [](auto& b) { b[kRecord + 16] = 6; }, "levels need more"},
        {"a level offset past the pixels", [](auto& b) { b[kRecord + 18] = 2; PutU32(b, kRecord + 52, 4096); }, "a level"},
        {"twelve bits", [](auto& b) { b[kRecord + 20] = 12; }, "depth"},
        {"owns its pixels", [](auto& b) { b[kRecord + 8] |= 0x20; }, "own its pixels"},
        {"a parent", [](auto& b) { PutU32(b, kRecord + 80, 0x1234); }, "parent"},
        {"an embedded palette that is not there", [](auto& b) { PutU32(b, kRecord + 44, 0); }, "embedded but has none"},
        {"palette past the end", [](auto& b) { PutU32(b, kRecord + 44, 0x100000); }, "palette record"},
        {"palette not aligned", [](auto& b) { PutU32(b, kRecord + 44, GetU32(b, kRecord + 44) + 4); }, "palette record"},
        {"palette over the texture", [](auto& b) { PutU32(b, kRecord + 44, 1u - 44u + 8u); }, "palette record"},
        {"palette entries past the end", [](auto& b) { PutU32(b, PaletteAt(b) + 24, 4096); }, "entry bytes"},
        {"palette of 16 for 8 bits", [](auto& b) { b[PaletteAt(b) + 14] = 16; PutU32(b, PaletteAt(b) + 24, 64); }, "count"},
        {"palette entries outside", [](auto& b) { PutU32(b, PaletteAt(b) + 16, 0x7FFFFFFF); }, "palette points outside"},
        {"palette owns its entries", [](auto& b) { b[PaletteAt(b) + 12] |= 0x10; }, "own its entries"},
        {"item data outside", [](auto& b) { PutU32(b, 20, 0x100000); }, "texture record"},
        {"item data on the item", [](auto& b) { PutU32(b, 20, 1u - 20u); }, "texture record"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> data = TextureWriter_BuildTexture(Paletted("bad"));
        std::vector<uint8_t> body = PackageWriter_BuildItemBody(kTxtr, "bad", data.data(), uint32_t(data.size()));
        // The offsets in the table hold only if the record starts at byte 48. The item's data
        // offset sits at byte 20, so it must read 48 - 20 + 1 = 29; a changed layout stops the
        // test here instead of damaging the wrong bytes.
        ASSERT_EQ(GetU32(body, 20), kRecord - 20 + 1);
        c.damage(body);
        PackageWriter w;
        PackageWriter_AddChunk(&w, kTxtr, body.data(), uint32_t(body.size()), uint32_t(body.size()), 0);
        TextureWriter_AddTexture(&w, kTxtr, Plain32("after"));
        // A package name for each case, BAD0, BAD1 and so on, keeps the lookups and the log line
        // from matching an earlier case.
        const std::string name = "BAD" + std::to_string(n++);
        const std::string log = Load(name, w.bytes);
        EXPECT_EQ(Find(name.c_str(), "bad"), nullptr);
        EXPECT_NE(Find(name.c_str(), "after"), nullptr);
        EXPECT_NE(log.find("graphics: a \"TXTR\" chunk of package '" + name + "' is dropped"), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    }
}

TEST_F(TexChunk, ChunkSizesThatDoNotAddUpAreSkipped)
{
    PackageWriter w;
    const std::vector<uint8_t> data = TextureWriter_BuildTexture(Plain32("short"));
    const std::vector<uint8_t> body = PackageWriter_BuildItemBody(kTxtr, "short", data.data(), uint32_t(data.size()));
    const uint32_t size = uint32_t(body.size());
    // The three numbers are the chunk's whole size, the part that stays and the transient part;
    // the last two have to make up the first. Here size - 16 + 8 falls short of size.
    PackageWriter_AddChunk(&w, kTxtr, body.data(), size, size - 16, 8);          // 8 bytes unaccounted
    PackageWriter_AddChunk(&w, kHitx, body.data(), size, size, 0x7FFFFFFF);     // transient past the body
    PackageWriter_AddChunk(&w, kTxtr, body.data(), 64, 0, 0);                    // too small for a texture
    PackageWriter_AddItem(&w, kData, "after", "x", 2);
    // Without a handler for DATA the closing item could not be found, and the test could not tell
    // whether the load went on past the bad chunks.
    Data_RegisterChunkTypes();
    const std::string log = Load("SIZES", w.bytes);
    EXPECT_EQ(Find("SIZES", "short"), nullptr);
    EXPECT_EQ(Find("SIZES", "short", kHitx), nullptr);
    EXPECT_NE(ZkRes_FindItem("SIZES", kData, "after"), nullptr);
    EXPECT_NE(log.find("do not add up"), std::string::npos) << log;
    EXPECT_NE(log.find("cannot hold a texture"), std::string::npos) << log;
}

// A record claiming another module's type is found as its chunk's type only.
TEST_F(TexChunk, ItemsTakeTheirChunksType)
{
    PackageWriter w;
    const std::vector<uint8_t> data = TextureWriter_BuildTexture(Plain32("odd"));
    // The item inside says DATA while its chunk says TXTR; further down a palette claims TXTR
    // inside a CLUT chunk.
    const std::vector<uint8_t> body = PackageWriter_BuildItemBody(kData, "odd", data.data(), uint32_t(data.size()));
    PackageWriter_AddChunk(&w, kTxtr, body.data(), uint32_t(body.size()));
    PaletteImage pal;
    pal.name = "oddpal";
    pal.entries = TextureWriter_PaletteEntries(Greys(256), 32, false);
    const std::vector<uint8_t> pdata = TextureWriter_BuildPalette(pal);
    const std::vector<uint8_t> pbody = PackageWriter_BuildItemBody(kTxtr, "oddpal", pdata.data(), uint32_t(pdata.size()));
    PackageWriter_AddChunk(&w, kClut, pbody.data(), uint32_t(pbody.size()));
    Load("TYPES", w.bytes);
    EXPECT_NE(Find("TYPES", "odd"), nullptr);
    EXPECT_EQ(ZkRes_FindItem("TYPES", kData, "odd"), nullptr);
    EXPECT_NE(ZkRes_FindItem("TYPES", kClut, "oddpal"), nullptr);
    // This direction matters for Find: a palette returned under a texture type would be cast to
    // ZkTexture.
    EXPECT_EQ(Find("TYPES", "oddpal"), nullptr);
}

TEST_F(TexChunk, DamagedPaletteChunksAreDropped)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    } cases[] = {
        {"entries outside", [](auto& b) { PutU32(b, 48 + 16, 0x40000); }, "outside"},
        {"count 100", [](auto& b) { b[48 + 14] = 100; }, "count"},
        {"entry bytes too many", [](auto& b) { PutU32(b, 48 + 24, 2048); }, "entry bytes"},
        {"name outside", [](auto& b) { PutU32(b, 48 + 8, 0x40000); }, "outside"},
        {"record on the item", [](auto& b) { PutU32(b, 20, 1u - 20u); }, "palette record"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaletteImage pal;
        pal.name = "pal";
        pal.entries = TextureWriter_PaletteEntries(Greys(256), 32, false);
        const std::vector<uint8_t> data = TextureWriter_BuildPalette(pal);
        std::vector<uint8_t> body = PackageWriter_BuildItemBody(kClut, "pal", data.data(), uint32_t(data.size()));
        ASSERT_EQ(GetU32(body, 20), 48u - 20u + 1u);
        c.damage(body);
        PackageWriter w;
        PackageWriter_AddChunk(&w, kClut, body.data(), uint32_t(body.size()));
        TextureWriter_AddPalette(&w, pal);   // a good one after it
        const std::string name = "BADPAL" + std::to_string(n++);
        const std::string log = Load(name, w.bytes);
        // The damaged palette and the good one share the name "pal", so a lookup could not tell
        // which of them survived. Counting the CLUT items can: exactly one may be left.
        int found = 0;
        for (ZkResItem* i = packages.back().items; i; i = i->next)
            found += i->type == kClut;
        EXPECT_EQ(found, 1);
        EXPECT_NE(log.find("\"CLUT\" chunk of package '" + name + "' is dropped"), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    }
}

TEST_F(TexChunk, StreamedTexturesArriveUsable)
{
    ASSERT_EQ(ZkRes_InitCacheIndexHandler(), 1);
    std::vector<uint8_t> damaged = TextureWriter_BuildTexture(Plain32("broken"));
    // The same field as kRecord + 36 in the damage table. This is the bare record, with no item
    // and name in front, so the offset starts from 0.
    PutU32(damaged, 36, 1u << 20);   // pixel bytes far past the record
    const std::vector<PackageStreamItem> items = {
        {kTxtr, "logo", TextureWriter_BuildTexture(Paletted("logo")), 0},
        {kTxtr, "broken", damaged, 0},
    };
    PackageWriter index;
    std::vector<uint8_t> itemFile;
    std::string error;
    ASSERT_TRUE(PackageWriter_BuildStreamed(items, "texitems.dat", 0, true, &index, &itemFile, &error)) << error;
    disc.Put("texstream.iff", index.bytes);
    disc.Put("texitems.dat", itemFile);
    packages.emplace_back();
    loaded.push_back("STREAM");
    ASSERT_EQ(ZkRes_LoadStreamedPackage("STREAM", "texstream.iff", &packages.back(), 2, 0), 1);
    ZkRes_WaitForLoads();
    ZkTexture* t = nullptr;
    // A streamed item need not be there at the first lookup. Lookups and service calls take turns
    // until it arrives, for at most 20 rounds, so a load that never ends fails the test instead of
    // hanging it.
    for (int frame = 0; frame < 20 && !t; ++frame) {
        t = Find("STREAM", "logo");
        ZkLib_Service();
    }
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->flags & kZkTextureLoaded, kZkTextureLoaded);
    EXPECT_EQ(ZkTexture_GetPixel(t, 2, 0, 0, 0), 0x80202020u);
    // Capturing starts once "logo" is in, so the message has to come from the rounds that ask for
    // "broken".
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 20; ++frame) {
        // Checked in each round: the damaged texture must not turn up even for a moment between
        // its arrival and its refusal.
        EXPECT_EQ(Find("STREAM", "broken"), nullptr);
        ZkLib_Service();
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("pixel data lies outside"), std::string::npos);
    // The package is unloaded while the handler that its index was loaded with is still up.
    ZkRes_UnloadPackage("STREAM");
    ZkRes_ShutdownCacheIndexHandler();
}

} // namespace
