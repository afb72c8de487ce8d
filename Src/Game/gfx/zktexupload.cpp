/*
 * Describes textures to the GS and builds the DMA chains that bring texels and palettes into VRAM.
 * The chain lives in one scratchpad block shared by all uploads here, so ZkTexture_InitUpload must
 * run first, and each upload overwrites the chain of the one before. Image transfers are appended
 * in turn, each answering the next free quadword, until a closing SIGNAL is added and the GIF
 * channel started. A render target sends no texels: its chain draws a blurred copy of the frame
 * buffer, level by level, into the texture's place.
 */
#include "Game/gfx/zktexupload.h"

#include "Game/core/zkheap.h"
#include "Game/core/zkmem.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkdma.h"
#include "Game/gfx/zkrender.h"
#include "Platform/gs/dma.h"
#include "Platform/gs/gs.h"

ZkTextureUploadState g_ZkTextureUpload;

namespace {

ZkTextureUploadState& up = g_ZkTextureUpload;

constexpr uint32_t kDefaultChunkLimit = 0x100000;
// Below this many free quadwords a transfer's remainder goes in one chunk.
constexpr uint32_t kLowRoomQwords = 16;
// The closing END tag, its GIF tag and the SIGNAL pair.
constexpr uint32_t kClosingQwords = 3;
constexpr uint64_t kSignalEnd = 0x0000000100000001ull;   // ID 1, IDMSK 1
constexpr uint32_t kChcrChainFromMemoryTie = 0x185;   // from memory, chain, tag interrupt, start
constexpr uint64_t kGifImage = 2ull << 58;
constexpr uint32_t kPsmCt24 = 1;
constexpr uint64_t kQ1 = uint64_t(0x3F800000u) << 32;

void Put(uint64_t* chain, uint32_t i, uint64_t lo, uint64_t hi)
{
    chain[2 * i] = lo;
    chain[2 * i + 1] = hi;
}

uint32_t MinBufferWidth(uint32_t bits) { return bits <= 8 ? 128 : 64; }

// The width of level `level` of a 2^log2 side, at least 1.
uint32_t LevelSide(uint32_t log2, uint32_t level) { return level >= log2 ? 1u : 1u << (log2 - level); }

uint32_t ImageBytes(uint32_t width, uint32_t height, uint32_t bits)
{
    // Rounded up to whole bytes: 3 x 1 pixels at 4 bits are 12 bits and take 2 bytes. The product
    // is 64 bits wide so that it does not wrap before the division.
    return uint32_t((uint64_t(width) * height * bits + 7) / 8);
}

// MIPTBP1 or MIPTBP2 from three (base, buffer width) entries.
uint64_t PackMiptbp(const uint32_t* base, const uint32_t* width)
{
    uint64_t v = 0;
    for (int k = 0; k < 3; ++k)
        v |= (uint64_t(base[k] & 0x3FFF) | uint64_t(width[k] & 0x3F) << 14) << (20 * k);
    return v;
}

uint64_t TccTfx(const ZkTexture* t)
{
    return uint64_t((t->flags & kZkTextureTcc) ? 1 : 0) << 34 | uint64_t((t->flags >> kZkTextureTfxShift) & 3) << 35;
}

void FillTex0(const ZkTexture* t, uint64_t tex0, const uint32_t base[7], const uint32_t width[7], uint64_t* out)
{
    // The four values are TEX0, MIPTBP1 for levels 1 to 3, MIPTBP2 for levels 4 to 6, and TEXA,
    // with levels counted from the one that base[0] describes.
    out[0] = tex0 | TccTfx(t);
    out[1] = PackMiptbp(base + 1, width + 1);
    out[2] = PackMiptbp(base + 4, width + 4);
    out[3] = uint64_t(t->ta0) | uint64_t(t->ta1) << 32;
}

// Starts the GIF channel (PATH3) on the chain.
void StartChain()
{
    // With a count of zero the channel starts by fetching the tag at TADR. Writing 4 to D_STAT
    // clears the interrupt bit left by an earlier transfer on channel 2, and CHCR comes last
    // because it sets the channel going.
    Dma_WriteRegister(kD2Qwc, 0);
    Dma_WriteRegister(kD2Tadr, ZkDma_TagAddress(Ee_AddrOf(up.chain)));
    Dma_WriteRegister(kDStat, 4);
    Dma_WriteRegister(kD2Chcr, kChcrChainFromMemoryTie);
}

// Ends the chain with the SIGNAL and starts it.
void CloseAndStart(uint32_t index)
{
    // The SIGNAL follows all image data, so it is raised only once the GS has taken everything
    // before it. These three quadwords are the room that kClosingQwords keeps free.
    Put(up.chain, index, ZkDma_Tag(kZkDmaEnd, 2), 0);
    Put(up.chain, index + 1, ZkGif_AdTag(1), kZkGifRegsAd);
    Put(up.chain, index + 2, kSignalEnd, kGsSignal);
    StartChain();
}

// The sum of the linear sizes of the levels before `level`.
uint32_t LinearOffset(const ZkTexture* t, uint32_t level)
{
    uint64_t off = 0;
    for (uint32_t l = 0; l < level; ++l)
        off += ImageBytes(LevelSide(t->log2Width, l), LevelSide(t->log2Height, l), t->bitsPerPixel);
    return off > UINT32_MAX ? UINT32_MAX : uint32_t(off);
}

uint32_t UploadLinear(const ZkTexture* t, const ZkVramDescriptor& d, bool paletteFollows, uint32_t index,
                      uint32_t* bytes)
{
    const uint32_t bits = t->bitsPerPixel;
    const uint32_t levels = t->levels > 7 ? 7u : t->levels;
    // The source runs on from the levels that are not sent.
    uint32_t offset = LinearOffset(t, d.firstLevel);
    for (uint32_t level = d.firstLevel; level < levels; ++level) {
        const uint32_t w = LevelSide(t->log2Width, level), h = LevelSide(t->log2Height, level);
        const uint32_t size = ImageBytes(w, h, bits);
        // Comparing with the difference avoids the wrap that offset + size could have. Later
        // levels lie behind the one that does not fit, so the loop ends here instead of skipping
        // it.
        if (size > t->pixelBytes || offset > t->pixelBytes - size) {
            ++up.refused;   // the sizes say more than the pixel data holds
            break;
        }
        const uint32_t bufferWidth = w < MinBufferWidth(bits) ? MinBufferWidth(bits) : w;
        // The source advances by the packed level sizes, while levelOffset gives the place in
        // VRAM. The end-of-packet mark belongs on the last image, which is the palette if one
        // follows.
        index = ZkTexture_AppendImageTransfer(index, d.address + t->levelOffset[level], t->pixels.Raw() + offset,
                                              bufferWidth, w, h, bits, level + 1 == levels && !paletteFollows);
        *bytes += size;
        offset += size;
    }
    return index;
}

uint32_t UploadPaged(const ZkTexture* t, const ZkVramDescriptor& d, bool paletteFollows, uint32_t index,
                     uint32_t* bytes)
{
    const uint32_t bits = t->bitsPerPixel;
    // In a buffer one page wide, GS pages follow one another down the image, so the stored pages
    // can go up as a single tall strip in the order they have in memory.
    const uint32_t width = MinBufferWidth(bits);
    const uint32_t paged = t->pagedLevels > 6 ? 6u : t->pagedLevels;
    uint32_t s = d.firstLevel < paged ? d.firstLevel : paged;
    if (t->levelOffset[s] >= t->pixelBytes) {
        ++up.refused;
        return index;
    }
    auto rows = [&](uint32_t n) { return uint32_t(uint64_t(n) * 8 / bits / width); };
    // Images above 2048 rows go level by level while levels are paged.
    while (rows(t->pixelBytes - t->levelOffset[s]) > 2048 && s < paged) {
        const uint32_t from = t->levelOffset[s], to = t->levelOffset[s + 1];
        if (to <= from || to > t->pixelBytes)
            break;
        index = ZkTexture_AppendImageTransfer(index, d.address + from, t->pixels.Raw() + from, width, width,
                                              rows(to - from), bits, false);
        *bytes += ImageBytes(width, rows(to - from), bits);
        ++s;
    }
    const uint32_t from = t->levelOffset[s];
    const uint32_t h = rows(t->pixelBytes - from);
    index = ZkTexture_AppendImageTransfer(index, d.address + from, t->pixels.Raw() + from, width, width, h, bits,
                                          !paletteFollows);
    *bytes += ImageBytes(width, h, bits);
    return index;
}

} // namespace

int ZkTexture_InitUpload()
{
    up = {};
    // DMA tags need quadword alignment, hence 16. If the arena gives no block, chain stays null,
    // this still answers 1, and the uploads answer 0.
    up.block = ZkArena_Alloc(&g_ZkScratchpadArena, kZkUploadChainBytes, 16, 0);
    if (up.block)
        up.chain = Ee_FromAddr<uint64_t>(up.block->start);
    up.chunkLimit = kDefaultChunkLimit;
    return 1;
}

int ZkTexture_ShutdownUpload()
{
    if (up.block)
        ZkArena_Free(up.block);
    up.block = nullptr;
    up.chain = nullptr;
    return 1;
}

int ZkTexture_GetTex0(ZkTexture* texture, const ZkVramDescriptor* where, uint64_t out[4])
{
    if (!texture || !texture->buildTex0) {
        ZkMem_Set(out, 0, 4 * sizeof(uint64_t));
        return 0;
    }
    return texture->buildTex0.Get()(texture, where, out);
}

int ZkTexture_BuildTex0(ZkTexture* texture, const ZkVramDescriptor* where, uint64_t* out)
{
    const ZkTexture* t = texture;
    const uint32_t address = where ? where->address : 0;
    const uint32_t levels = t->levels < 1 ? 1u : t->levels > 7 ? 7u : t->levels;
    const uint32_t f = where && where->firstLevel < levels ? where->firstLevel : 0;
    const uint32_t bits = t->bitsPerPixel;
    uint32_t base[7] = {}, width[7] = {};
    for (uint32_t k = 0; f + k < levels; ++k) {
        const uint32_t w = LevelSide(t->log2Width, f + k);
        // Texture bases count in 256-byte blocks and widths in 64-pixel units: a 32-pixel level at
        // 8 bits still gets width 128 / 64 = 2.
        base[k] = (address + t->levelOffset[f + k]) / 256;
        width[k] = (w < MinBufferWidth(bits) ? MinBufferWidth(bits) : w) / 64;
    }
    const ZkClut* clut = t->clut.Get();
    const uint64_t cbp = clut ? (address + t->clutOffset) / 256 : 0;
    const uint32_t tw = t->log2Width > f ? t->log2Width - f : 0, th = t->log2Height > f ? t->log2Height - f : 0;
    uint64_t tex0 = uint64_t(base[0] & 0x3FFF) | uint64_t(width[0] & 0x3F) << 14 |
                    uint64_t(ZkTexture_PsmFromBits(bits)) << 20 | uint64_t(tw & 15) << 26 | uint64_t(th & 15) << 30 |
                    (cbp & 0x3FFF) << 37;
    if (clut)
        tex0 |= clut->tex0Clut;
    FillTex0(t, tex0, base, width, out);
    return 1;
}

uint32_t ZkTexture_GetVramSize(const ZkTexture* texture)
{
    if (texture->flags & kZkTexturePaged)
        return texture->pixelBytes;
    // Palettes of 16 and 256 entries at 4 bytes each. A 64 x 64 texture at 8 bits with one level
    // and its palette at 4096 needs 4096 + 1024 = 5120 bytes.
    const uint32_t palette = texture->bitsPerPixel == 4 ? 64u : texture->bitsPerPixel == 8 ? 1024u : 0u;
    const uint64_t withPalette = uint64_t(texture->clutOffset) + palette;
    // At least the levels the upload sends (a palette variant sends none),
    // whatever the record's palette offset says: less would let the upload
    // run into the next texture's place.
    const uint32_t levels = (texture->flags & kZkTexturePaletteVariant) ? 0u
                            : texture->levels < 1                       ? 1u
                            : texture->levels > 7                       ? 7u
                                                                        : texture->levels;
    uint64_t image = 0;
    for (uint32_t l = 0; l < levels; ++l) {
        const uint64_t end = uint64_t(texture->levelOffset[l]) +
                             ImageBytes(LevelSide(texture->log2Width, l), LevelSide(texture->log2Height, l),
                                        texture->bitsPerPixel);
        image = end > image ? end : image;
    }
    const uint64_t need = image > withPalette ? image : withPalette;
    return need > UINT32_MAX ? UINT32_MAX : uint32_t(need);
}

// Appends the register set-up and then the image as one or more chunks, each an IMAGE GIF tag with
// a REF tag to the source, so whole quadwords are read in place. Answers the next free index, or
// `index` unchanged if the chain has no room.
uint32_t ZkTexture_AppendImageTransfer(uint32_t index, uint32_t vramAddress, uint32_t source, uint32_t bufferWidth,
                                       uint32_t width, uint32_t height, uint32_t bits, bool last)
{
    uint64_t* chain = up.chain;
    const uint64_t bytes = ImageBytes(width, height, bits);
    // A last part of a quadword goes in the chain itself, so that nothing
    // past the image is read.
    const uint32_t tail = uint32_t(bytes % 16);
    // A tail adds a CNT tag and its data quadword. The 8 in the check below is 6 quadwords of
    // set-up, a GIF tag and a REF tag.
    const uint32_t tailQwords = tail ? 2 : 0;
    // The set-up, one chunk and the closing must fit.
    if (!chain || index + 8 + tailQwords + kClosingQwords > kZkUploadChainQwords) {
        ++up.shortOfRoom;
        return index;
    }
    const uint64_t psm = ZkTexture_PsmFromBits(int(bits));
    // The count of 6 takes in the first IMAGE tag, written at index + 6, so only later chunks need
    // a CNT tag of their own.
    Put(chain, index, ZkDma_Tag(kZkDmaCnt, 6), 0);
    Put(chain, index + 1, uint64_t(4) | 1ull << 60, kZkGifRegsAd);
    Put(chain, index + 2, uint64_t((vramAddress / 256) & 0x3FFF) << 32 | uint64_t((bufferWidth / 64) & 0x3F) << 48 |
                              psm << 56, kGsBitbltbuf);
    Put(chain, index + 3, 0, kGsTrxpos);
    Put(chain, index + 4, uint64_t(width) | uint64_t(height) << 32, kGsTrxreg);
    // Writing TRXDIR starts the transfer, so it comes after the other three registers; 0 is from
    // host to VRAM.
    Put(chain, index + 5, 0, kGsTrxdir);
    uint32_t at = index + 6;
    uint64_t remaining = bytes / 16;
    uint32_t perChunk = up.chunkLimit / 16;
    if (perChunk == 0 || perChunk > kZkUploadMaxChunkQwords)
        perChunk = kZkUploadMaxChunkQwords;
    for (bool first = true;; first = false) {
        uint64_t chunk = remaining < perChunk ? remaining : perChunk;
        if (!first && kZkUploadChainQwords - at < kLowRoomQwords) {
            // No room for more chunks: the rest goes in one, as much as a
            // tag can carry.
            ++up.shortOfRoom;
            const uint64_t most = kZkUploadMaxChunkQwords - (tail ? 1 : 0);
            chunk = remaining < most ? remaining : most;
            remaining = chunk;
        }
        // The tail quadword counts in the last GIF tag's loop too.
        if (tail && chunk == remaining && chunk == kZkUploadMaxChunkQwords)
            --chunk;
        // When the chunk was shortened by one above, that quadword remains, and another round
        // carries it with the tail.
        remaining -= chunk;
        const bool final = remaining == 0;
        const uint32_t extra = final && tail ? 1 : 0;
        if (!first)
            Put(chain, at++, ZkDma_Tag(kZkDmaCnt, 1), 0);
        // The loop count includes the tail: 20 bytes are 1 quadword and 4 bytes over, so the count
        // is 2. Bit 15 ends the GIF packet and is set only on the last chunk of the last image.
        Put(chain, at++, (chunk + extra) | uint64_t(last && final) << 15 | kGifImage, 0);
        // An image under 16 bytes has no whole quadword; the REF tag is left out and the tail
        // alone carries it.
        if (chunk)
            Put(chain, at++, ZkDma_Tag(kZkDmaRef, uint32_t(chunk), ZkDma_TagAddress(source)), 0);
        source += uint32_t(chunk * 16);
        if (extra) {
            Put(chain, at++, ZkDma_Tag(kZkDmaCnt, 1), 0);
            uint64_t q[2] = {0, 0};
            ZkMem_Copy(q, Ee_FromAddr<const void>(source), tail);
            Put(chain, at++, q[0], q[1]);
        }
        if (final)
            return at;
    }
}

int ZkTexture_Upload(ZkTexture* texture, const ZkVramDescriptor* where, uint32_t* bytes)
{
    uint32_t sent = 0;
    if (bytes)
        *bytes = 0;
    if (!up.chain || !texture)
        return 0;
    const ZkTexture* t = texture;
    const ZkVramDescriptor d = where ? *where : ZkVramDescriptor{0, 0, uint16_t(t->levels ? t->levels - 1 : 0)};
    const ZkClut* clut = t->clut.Get();
    const bool palette = clut && clut->entries;
    uint32_t index = 0;
    const uint32_t bits = t->bitsPerPixel;
    const bool depthOk = bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (!(t->flags & kZkTexturePaletteVariant) && t->pixels && depthOk)
        index = (t->flags & kZkTexturePaged) ? UploadPaged(t, d, palette, index, &sent)
                                             : UploadLinear(t, d, palette, index, &sent);
    if (palette) {
        // The GS takes these palettes as small images, 8 x 2 for 16 entries and 16 x 16 for 256;
        // at 32 bits those are 64 and 1024 bytes.
        const uint32_t w = bits == 4 ? 8 : 16, h = bits == 4 ? 2 : 16;
        const uint32_t size = ImageBytes(w, h, clut->entryBits);
        if (size <= clut->entryBytes) {
            index = ZkTexture_AppendImageTransfer(index, d.address + t->clutOffset, clut->entries.Raw(), 64, w, h,
                                                  clut->entryBits, true);
            sent += size;
        } else {
            ++up.refused;
        }
    }
    // Even when nothing was appended the closing goes out, so a SIGNAL comes for every call that
    // answers 1.
    CloseAndStart(index);
    if (bytes)
        *bytes = sent;
    return 1;
}

int ZkTexture_BuildRenderTargetTex0(ZkTexture* texture, const ZkVramDescriptor* where, uint64_t* out)
{
    const ZkTexture* t = texture;
    uint32_t address = where ? where->address : 0;
    uint32_t base[7] = {}, width[7] = {};
    uint32_t pagesWide = (t->width + 63u) / 64u, pagesHigh = (t->height + 63u) / 64u;
    // Sizes must step as in ZkTexture_InitRenderTarget. For 320 x 224 at address 0, level 1 starts
    // at 5 x 4 x 16384 = 327680, which is block 1280, and is 3 units wide.
    for (uint32_t k = 0; k < t->levels && k < 7; ++k) {
        base[k] = address / 256;
        width[k] = pagesWide;
        address += pagesWide * pagesHigh * 16384u;
        pagesWide = ZkTexture_HalvePages(pagesWide);
        pagesHigh = ZkTexture_HalvePages(pagesHigh);
    }
    const uint64_t tex0 = uint64_t(base[0] & 0x3FFF) | uint64_t(width[0] & 0x3F) << 14 | uint64_t(kPsmCt24) << 20 |
                          uint64_t(t->log2Width & 15) << 26 | uint64_t(t->log2Height & 15) << 30;
    FillTex0(t, tex0, base, width, out);
    return 1;
}

uint32_t ZkTexture_BuildBlurPacket(const ZkTexture* texture, uint32_t vramAddress, uint64_t* chain)
{
    const ZkTexture* t = texture;
    // As many levels as the chain holds (five).
    constexpr uint32_t kMaxLevels = (kZkUploadChainQwords - 2 - 36) / 25 + 1;
    const uint32_t levels = t->levels < 1 ? 1u : t->levels > kMaxLevels ? kMaxLevels : t->levels;
    // 9 pairs of set-up, 25 a level and 2 to close give 36 for one level. A register write added
    // or removed below must change these numbers, because the tags are written before the pairs.
    const uint32_t pairs = 36 + 25 * (levels - 1);
    Put(chain, 0, ZkDma_Tag(kZkDmaEnd, pairs + 1), 0);
    Put(chain, 1, ZkGif_AdTag(pairs), kZkGifRegsAd);
    uint32_t at = 2;
    auto ad = [&](uint64_t reg, uint64_t value) { Put(chain, at++, value, reg); };
    auto xy = [](uint32_t x, uint32_t y) { return uint64_t(x & 0xFFFF) | uint64_t(y & 0xFFFF) << 16; };
    const ZkRenderContext& rc = g_ZkRenderContext;
    const uint32_t w0 = t->width, h0 = t->height;

    // The registers ending in _2 belong to the second drawing context, so the first one's settings
    // survive the blur.
    ad(kGsTest_2, 0x30000);
    ad(kGsClamp_2, 0);
    ad(kGsFba_2, 1);
    ad(kGsTex1_2, 0x21);
    ad(kGsZbuf_2, 1ull << 32);
    ad(kGsXyoffset_2, 0);
    ad(kGsScissor_2, uint64_t(w0 - 1) << 16 | uint64_t(h0 - 1) << 48);
    ad(kGsAlpha_2, 0x48);
    ad(kGsDthe, 0);

    // Level 0 reads the frame buffer the frame on the DMA draws into (the
    // frame being built when none is).
    uint32_t env = rc.frameBufferIndex ? 1 : 0;
    for (uint32_t i = 0; i < 2; ++i)
        if (rc.drawingState == &rc.buffers[i].state)
            env = i;
    const uint64_t frame = rc.display.draw[env].frame.data;
    uint64_t srcTbp = (frame & 0x1FF) * (8192 / 256), srcTbw = (frame >> 16) & 0x3F, srcPsm = (frame >> 24) & 0x3F;
    uint32_t srcW = rc.screenWidth ? rc.screenWidth : 640, srcH = rc.screenHeight ? rc.screenHeight : 448;
    uint32_t dest = vramAddress, lw = w0, lh = h0;
    uint32_t pagesWide = (w0 + 63u) / 64u, pagesHigh = (h0 + 63u) / 64u;
    for (uint32_t level = 0; level < levels; ++level) {
        // Each level after the first reads what the one before has just drawn, so the GS must drop
        // texels it still holds in its texture buffer.
        ad(kGsTexflush, 0);
        ad(kGsTex0_2, (srcTbp & 0x3FFF) | srcTbw << 14 | srcPsm << 20 | uint64_t(ZkTexture_Log2Size(srcW) & 15) << 26 |
                          uint64_t(ZkTexture_Log2Size(srcH) & 15) << 30 | TccTfx(t));
        ad(kGsFrame_2, dest / 8192 | uint64_t(pagesWide) << 16 | uint64_t(kPsmCt24) << 24);
        // A black sprite comes first, because the four passes below add to what is there.
        ad(kGsRgbaq, 0x80ull << 24 | kQ1);
        ad(kGsPrim, 0x206);
        ad(kGsXyz2, xy(0, 0));
        ad(kGsXyz2, xy(lw * 16, lh * 16));
        // Where texture and vertex colour are multiplied, 0x80 stands for 1, so 0x20 gives a
        // quarter and four passes add up to full brightness.
        ad(kGsRgbaq, 0x20 | 0x20 << 8 | 0x20 << 16 | 0x80ull << 24 | kQ1);
        ad(kGsPrim, 0x356);
        // Four sprites two texels apart, each adding a quarter of the source.
        const uint32_t offsets[4][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
        for (const auto& o : offsets) {
            ad(kGsUv, xy((o[0] + 1) * 16, (o[1] + 1) * 16));
            ad(kGsXyz2, xy(1, 1));
            ad(kGsUv, xy(srcW * 16, srcH * 16));
            ad(kGsXyz2, xy((lw - o[0]) * 16, (lh - o[1]) * 16));
        }
        srcTbp = dest / 256;
        srcTbw = pagesWide;
        srcPsm = kPsmCt24;
        srcW = lw;
        srcH = lh;
        dest += pagesWide * pagesHigh * 16384u;
        pagesWide = ZkTexture_HalvePages(pagesWide);
        pagesHigh = ZkTexture_HalvePages(pagesHigh);
        lw = lw > 1 ? lw / 2 : 1;
        lh = lh > 1 ? lh / 2 : 1;
    }
    // Dithering was off for the blur and comes back only for a 16-bit frame.
    ad(kGsDthe, rc.frameDepth == 16 ? 1 : 0);
    ad(kGsSignal, kSignalEnd);
    return at;
}

int ZkTexture_UploadRenderTarget(ZkTexture* texture, const ZkVramDescriptor* where, uint32_t* bytes)
{
    if (bytes)
        *bytes = 0;
    if (!up.chain || !texture)
        return 0;
    // No texels are read from main memory, so `bytes` stays 0. The packet holds its own END tag
    // and SIGNAL, which is why StartChain is called here and not CloseAndStart.
    ZkTexture_BuildBlurPacket(texture, where ? where->address : 0, up.chain);
    StartChain();
    return 1;
}
