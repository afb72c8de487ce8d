// Texture streaming: bind records in the lists, the schedule the frame's end
// builds against an empty chunk cache, and its playback while the frame is
// drawn (pictures with more texture data than GS memory holds).
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkdma.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zktexstream.h"
#include "Game/gfx/zktexupload.h"
#include "gfx/mesh_machine.h"
#include "lib/shell_writer.h"

namespace {

// Node links as the cache keeps them: signed offsets from the node.
int AddrNext(const ZkTexCache& c, int i) { return i + c.nodes[i].addrNext; }

// The cache lives on the builder's stack: what it held before must not show
// through the empty cache Init sets up.
void InitOverLeftovers(ZkTexCache* c, uint32_t chunks)
{
    std::memset(c, 0xA5, sizeof *c);
    ZkTexCache_Init(c, chunks);
}

TEST(TexCache, BestFitSplitsAndReleaseMerges)
{
    ZkTexCache c;
    InitOverLeftovers(&c, 10);
    // Owners are 4-byte addresses: the textures live in EE memory.
    static ZkTexture a, b, d;
    uint32_t evicted = 0;
    const int na = ZkTexCache_Allocate(&c, &a, 3, &evicted);
    const int nb = ZkTexCache_Allocate(&c, &b, 2, &evicted);
    ASSERT_NE(na, 0);
    ASSERT_NE(nb, 0);
    EXPECT_EQ(a.vramSlot, na);
    EXPECT_EQ(c.nodes[na].firstChunk, 0);
    EXPECT_EQ(c.nodes[na].chunkCount, 3);
    EXPECT_EQ(c.nodes[nb].firstChunk, 3);
    EXPECT_EQ(evicted, 0u);
    // Freeing a leaves a 3-chunk hole before b and 5 chunks after it: a
    // texture of 3 takes the hole, the smallest block that holds it.
    ZkTexCache_Release(&c, na);
    const int nd = ZkTexCache_Allocate(&c, &d, 3, &evicted);
    EXPECT_EQ(c.nodes[nd].firstChunk, 0);
    // Freeing everything merges the blocks back into one of 10 chunks.
    ZkTexCache_Release(&c, nd);
    const int merged = ZkTexCache_Release(&c, nb);
    EXPECT_EQ(c.nodes[merged].firstChunk, 0);
    EXPECT_EQ(c.nodes[merged].chunkCount, 10);
    EXPECT_EQ(AddrNext(c, merged), 0) << "one block left in address order";
}

TEST(TexCache, WithoutSpareNodesATextureKeepsAWholeBlock)
{
    ZkTexCache c;
    InitOverLeftovers(&c, 256);
    static ZkTexture t[123];
    uint32_t evicted = 0;
    for (ZkTexture& x : t)
        ASSERT_NE(ZkTexCache_Allocate(&c, &x, 1, &evicted), 0);
    // 123 blocks at most: the 123rd texture takes the rest of the chunks.
    EXPECT_EQ(c.nodesUsed, kZkTexCacheMaxNodes);
    EXPECT_EQ(c.nodes[t[121].vramSlot].chunkCount, 1);
    EXPECT_EQ(c.nodes[t[122].vramSlot].chunkCount, 256 - 122);
    EXPECT_EQ(evicted, 0u);
}

class TexStream : public meshtest::Scenes {
protected:
    void TearDown() override
    {
        for (size_t i = 0; i < used; ++i)
            ZkTexture_FreePixels(&textures[i]);
        used = 0;
        meshtest::Scenes::TearDown();
    }

    ZkTexture* Solid(int width, int height, uint32_t rgba)
    {
        EXPECT_LT(used, std::size(textures));
        MakeSolid(&textures[used], width, height, rgba);
        return &textures[used++];
    }

    // The schedule the last frame's end built.
    static const ZkTexSchedule* LastBuilt() { return ZkTexStream_GetHeader()->build->next->next.Get(); }

    static void EndAndShow()
    {
        ZkRender_EndFrame();
        Vblank();
        Vblank();
    }

    // Bind records keep 4-byte texture addresses: the records live in EE
    // memory, as the game's do.
    static inline ZkTexture textures[48];
    size_t used = 0;
};

TEST_F(TexStream, ATextureBoundTwiceInARowWritesOneRecord)
{
    ZkTexture* a = Solid(64, 64, 0x80FF0000u);
    ZkRender_BeginFrame();
    ZkRender_SelectList(0);
    const uint32_t from = g_ZkDmaLists[0].writePointer;
    ZkRender_BindTexture(a);
    ZkRender_BindTexture(a);
    EXPECT_EQ(g_ZkDmaLists[0].writePointer - from, kZkBindRecordBytes);
    // The other list has a chain of its own.
    ZkRender_SelectList(1);
    const uint32_t from1 = g_ZkDmaLists[1].writePointer;
    ZkRender_BindTexture(a);
    EXPECT_EQ(g_ZkDmaLists[1].writePointer - from1, kZkBindRecordBytes);
    EndAndShow();
    EXPECT_EQ(LastBuilt()->markCount, 3u);
}

TEST_F(TexStream, BindingABAMarksThreeAndUploadsEachOnce)
{
    ZkTexture* a = Solid(64, 64, 0x80FF0000u);
    ZkTexture* b = Solid(128, 64, 0x8000FF00u);
    ZkRender_BeginFrame();
    ZkRender_SelectList(0);
    std::vector<uint32_t> records;
    for (ZkTexture* t : {a, b, a}) {
        records.push_back(g_ZkDmaLists[0].writePointer);
        ZkRender_BindTexture(t);
    }
    EndAndShow();
    const ZkTexSchedule* s = LastBuilt();
    EXPECT_EQ(s->markCount, 4u);
    ASSERT_EQ(s->write.Get() - s->entries, 2);
    EXPECT_EQ(s->entries[0].texture.Get(), a);
    EXPECT_EQ(s->entries[0].mark, 1);
    EXPECT_EQ(s->entries[1].texture.Get(), b);
    EXPECT_EQ(s->entries[1].mark, 2);
    EXPECT_EQ(s->entries[1].destination.address, s->entries[0].destination.address + kZkTexChunkBytes);
    for (uint32_t n = 1; n <= 3; ++n) {
        uint32_t w[10];
        std::memcpy(w, Ee_FromAddr<void>(records[n - 1]), sizeof w);
        EXPECT_EQ(w[0], 0x07000000u | n) << "MARK of bind " << n;
        EXPECT_EQ(s->markTable[n], records[n - 1] + 4);
        // The uploads' interrupt bits were cleared as they ended.
        EXPECT_EQ(w[1], kZkBindUnpack);
        uint64_t want[4];
        ZkTexture_GetTex0(n == 2 ? b : a, &s->entries[n == 2 ? 1 : 0].destination, want);
        EXPECT_EQ(std::memcmp(&w[2], want, 32), 0) << "register images of bind " << n;
    }
}

TEST_F(TexStream, APaletteVariantSharesItsParentsPixelsAndSendsItsPalette)
{
    // An 8-bit parent with the grey ramp and a variant of it with the alpha
    // ramp: binding the variant binds the parent first.
    ZkTexture* parent = &textures[used++];
    ZkTexture_InitEmpty(parent, 64, 64, 8, 1);
    parent->flags |= kZkTextureLoaded;
    parent->pixelBytes = 64 * 64;
    parent->clutOffset = 64 * 64;
    ASSERT_TRUE(ZkTexture_AllocPixels(parent));
    parent->clut = ZkClut_GetGrey256();
    ZkTexture* variant = &textures[used++];
    *variant = *parent;
    variant->flags = uint16_t((variant->flags | kZkTexturePaletteVariant) & ~kZkTextureOwnsPixels);
    variant->parent = parent;
    variant->clut = ZkClut_GetAlpha256();
    variant->pixels = nullptr;
    ZkRender_BeginFrame();
    ZkRender_SelectList(0);
    const uint32_t first = g_ZkDmaLists[0].writePointer;
    ZkRender_BindTexture(variant);
    EXPECT_EQ(g_ZkDmaLists[0].writePointer - first, 2 * kZkBindRecordBytes);
    EndAndShow();
    const ZkTexSchedule* s = LastBuilt();
    ASSERT_EQ(s->write.Get() - s->entries, 2);
    EXPECT_EQ(s->entries[0].texture.Get(), parent);
    EXPECT_EQ(s->entries[1].texture.Get(), variant);
    EXPECT_LE(ZkTexture_GetVramSize(variant), kZkTexChunkBytes) << "only its palette";
    uint64_t images[2][4];
    std::memcpy(images[0], Ee_FromAddr<uint8_t>(first + 8), 32);
    std::memcpy(images[1], Ee_FromAddr<uint8_t>(first + kZkBindRecordBytes + 8), 32);
    EXPECT_EQ(images[1][0] & 0x3FFF, images[0][0] & 0x3FFF) << "the parent's pixels";
    const uint64_t cbp = 0x3FFFull << 37;
    EXPECT_NE(images[1][0] & cbp, images[0][0] & cbp) << "a palette of its own";
    EXPECT_EQ((images[1][0] & cbp) >> 37, s->entries[1].destination.address / 256 + variant->clutOffset / 256);
}

TEST_F(TexStream, MoreTextureThanGsMemoryIsStreamedAndDrawnRight)
{
    // 40 textures of three chunks each over 77 chunks, then the first eight
    // again: every cell shows its own colour.
    std::vector<ZkTexture*> t;
    std::vector<uint32_t> rgb;
    for (int i = 0; i < 40; ++i) {
        rgb.push_back(uint32_t((i * 53) & 0xFF) | uint32_t((i * 97 + 40) & 0xFF) << 8 |
                      uint32_t((i * 151 + 90) & 0xFF) << 16);
        t.push_back(Solid(128, 128, 0x80000000u | rgb.back()));
    }
    std::vector<ZkMaterial> m(48);
    ZkRender_BeginFrame();
    for (int cell = 0; cell < 48; ++cell) {
        ZkMaterial_Init(&m[size_t(cell)]);
        ZkMaterial_SetTexture(&m[size_t(cell)], t[size_t(cell % 40)]);
        const int x = (cell % 8) * 80 + 8, y = (cell / 8) * 74 + 8;
        TexturedSprite(&m[size_t(cell)], x, y, x + 56, y + 56, 128, 128);
    }
    EndAndShow();
    const ZkTexSchedule* s = LastBuilt();
    EXPECT_EQ(s->markCount, 49u);
    ASSERT_EQ(s->write.Get() - s->entries, 48) << "every bind uploads: nothing stays for the second round";
    // The 26th texture finds no free room: it takes the first one's chunks,
    // and waits for the stream to pass that bind by two marks.
    EXPECT_EQ(s->entries[25].evictedMark, 1);
    EXPECT_EQ(s->entries[25].destination.address, s->entries[0].destination.address);
    EXPECT_EQ(s->entries[0].evictedMark, 0);
    GsPicture pic;
    Gs_ReadDisplay(&pic);
    for (int cell = 0; cell < 48; ++cell) {
        const int x = (cell % 8) * 80 + 36, y = (cell / 8) * 74 + 36;
        EXPECT_TRUE(Near(Shown(pic, x, y), rgb[size_t(cell % 40)])) << "cell " << cell;
    }
    EXPECT_EQ(ZkTexStream_IsPlaying(), false);
}

// Shell art larger than a cache chunk, written by the shell's writer and
// drawn side by side in one frame: each picture shows its own texels, none
// of them overwritten by the other's upload.
TEST_F(TexStream, WrittenArtLargerThanAChunkKeepsItsOwnPlace)
{
    ASSERT_EQ(ZkTexture_ChunkRegister(), 1);
    PackageWriter w;
    std::string error;
    ASSERT_TRUE(ShellWriter_AddTextures(&w,
                                        "rows|128|64|vgradient|0,0,0,255|255,255,255,255\n"
                                        "columns|128|64|hgradient|255,0,0,255|0,0,255,255\n",
                                        &error))
        << error;
    ASSERT_EQ(Load("WIDE", w.bytes), "");
    const char* names[2] = {"rows", "columns"};
    ZkTexture* t[2];
    ZkMaterial m[2];
    for (int i = 0; i < 2; ++i) {
        t[i] = static_cast<ZkTexture*>(ZkRes_FindItem("WIDE", ZkRes_FourCC("TXTR"), names[i]));
        ASSERT_NE(t[i], nullptr) << names[i];
        EXPECT_EQ(t[i]->clutOffset, 128u * 64u * 4u) << "the writer's record ends the image there";
        EXPECT_GE(ZkTexture_GetVramSize(t[i]), 128u * 64u * 4u) << "the cache reserves the whole image";
        ZkMaterial_Init(&m[i]);
        ZkMaterial_SetTexture(&m[i], t[i]);
        ZkMaterial_SetRepeatU(&m[i], 0);
        ZkMaterial_SetRepeatV(&m[i], 0);
    }
    const int left[2] = {16, 200}, top[2] = {16, 116};
    ZkRender_BeginFrame();
    for (int i = 0; i < 2; ++i)
        TexturedSprite(&m[i], left[i], top[i], left[i] + 128, top[i] + 64, 128, 64);
    EndAndShow();
    GsPicture pic;
    Gs_ReadDisplay(&pic);
    for (int i = 0; i < 2; ++i) {
        const uint32_t* texels = reinterpret_cast<const uint32_t*>(t[i]->pixels.Get());
        // Inside the edges: the filter's samples there reach past the picture.
        int wrong = 0;
        for (int y = 1; y < 63; ++y)
            for (int x = 1; x < 127; ++x)
                if (!Near(Shown(pic, left[i] + x, top[i] + y), texels[y * 128 + x] & 0xFFFFFF) && wrong++ < 4)
                    ADD_FAILURE() << names[i] << " texel " << x << "," << y;
        EXPECT_EQ(wrong, 0) << names[i];
    }
}

TEST_F(TexStream, ATextureWithNoPlaceIsDrawnWhite)
{
    // 2 MiB of pixels: more than the chunk memory.
    ZkTexture* big = Solid(1024, 512, 0x800000FFu);
    ZkTexture* red = Solid(64, 64, 0x800000FFu);
    ZkMaterial m[2];
    ZkRender_BeginFrame();
    ZkMaterial_Init(&m[0]);
    ZkMaterial_SetTexture(&m[0], big);
    TexturedSprite(&m[0], 100, 100, 200, 200, 64, 64);
    ZkMaterial_Init(&m[1]);
    ZkMaterial_SetTexture(&m[1], red);
    TexturedSprite(&m[1], 300, 100, 400, 200, 64, 64);
    EndAndShow();
    GsPicture pic;
    Gs_ReadDisplay(&pic);
    EXPECT_TRUE(Near(Shown(pic, 150, 150), 0xFFFFFF));
    EXPECT_TRUE(Near(Shown(pic, 350, 150), 0x0000FF));
    const ZkTexSchedule* s = LastBuilt();
    ASSERT_EQ(s->write.Get() - s->entries, 2);
    EXPECT_EQ(s->entries[0].texture.Get(), ZkMaterial_GetWhiteTexture());
    EXPECT_EQ(s->entries[0].destination.address, ZkTexStream_GetFallbackAddress());
}

TEST_F(TexStream, BindsPastTheMarkTableAreNotMarkedAndDrawWithWhatIsThere)
{
    // 1,600 binds alternating two textures in list 1, then a third texture
    // never seen before.
    ZkTexture* a = Solid(64, 64, 0x800000FFu);
    ZkTexture* b = Solid(64, 64, 0x8000FF00u);
    ZkTexture* c = Solid(64, 64, 0x80FF0000u);
    ZkRender_BeginFrame();
    ZkRender_SelectList(1);
    std::vector<uint32_t> records;
    for (int i = 0; i < 1600; ++i) {
        records.push_back(g_ZkDmaLists[1].writePointer);
        ZkRender_BindTexture(i % 2 ? b : a);
    }
    records.push_back(g_ZkDmaLists[1].writePointer);
    ZkRender_BindTexture(c);
    EndAndShow();
    const ZkTexSchedule* s = LastBuilt();
    EXPECT_EQ(s->markCount, kZkTexMarkTableSize);
    // The white texture first (for the binds that cannot be sent), then a and b.
    ASSERT_EQ(s->write.Get() - s->entries, 3);
    EXPECT_EQ(s->entries[0].texture.Get(), ZkMaterial_GetWhiteTexture());
    EXPECT_EQ(s->entries[1].texture.Get(), a);
    uint32_t w[10];
    std::memcpy(w, Ee_FromAddr<void>(records[1599]), sizeof w);
    EXPECT_EQ(w[0], 0u) << "no mark past 1,535";
    uint64_t want[4];
    ZkTexture_GetTex0(b, &s->entries[2].destination, want);
    EXPECT_EQ(std::memcmp(&w[2], want, 32), 0) << "a resident texture keeps its place";
    std::memcpy(w, Ee_FromAddr<void>(records[1600]), sizeof w);
    ZkVramDescriptor white = {ZkTexStream_GetFallbackAddress(), 0, 0};
    ZkTexture_GetTex0(ZkMaterial_GetWhiteTexture(), &white, want);
    EXPECT_EQ(std::memcmp(&w[2], want, 32), 0) << "an unsent texture is drawn white";
}

} // namespace
