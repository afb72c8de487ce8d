// Texture upload packets: the GS register images that describe a texture at
// a VRAM address (TEX0, MIPTBP1, MIPTBP2, TEXA), and the PATH3 transfers that
// send its pixels and palette there. Each upload builds a short DMA chain in
// a fixed scratchpad buffer, starts the GIF channel at once and ends with a
// GS SIGNAL that the renderer's GS interrupt takes as the end.
#pragma once

#include <cstdint>

#include "Game/gfx/zktexture.h"

struct ZkArenaBlock;

// The chain: 145 quadwords, each a pair of 64-bit words.
constexpr uint32_t kZkUploadChainQwords = 145;
constexpr uint32_t kZkUploadChainBytes = kZkUploadChainQwords * 16;
// One GIF IMAGE tag or REF tag carries at most this many quadwords.
constexpr uint32_t kZkUploadMaxChunkQwords = 32767;

struct ZkTextureUploadState {
    ZkArenaBlock* block;     // the scratchpad block of the chain
    uint64_t* chain;         // 16-aligned
    uint32_t chunkLimit;     // bytes per image chunk (1 MiB at start-up)
    uint32_t shortOfRoom;    // chains that ran short of room
    uint32_t refused;        // images or palettes not sent: their data is shorter than their sizes
};
extern ZkTextureUploadState g_ZkTextureUpload;

int ZkTexture_InitUpload();
int ZkTexture_ShutdownUpload();

// What the texture's TEX0 builder returns; out gets TEX0, MIPTBP1, MIPTBP2
// and TEXA. Without a descriptor the image is taken at address 0, level 0.
int ZkTexture_GetTex0(ZkTexture* texture, const ZkVramDescriptor* where, uint64_t out[4]);
// Bytes of GS memory the texture needs.
uint32_t ZkTexture_GetVramSize(const ZkTexture* texture);
// Appends the transfer of a width x height image of `bits` per pixel from
// the EE address `source` to the GS byte address at quadword `index` of the
// chain; answers the next free index.
uint32_t ZkTexture_AppendImageTransfer(uint32_t index, uint32_t vramAddress, uint32_t source, uint32_t bufferWidth,
                                       uint32_t width, uint32_t height, uint32_t bits, bool last);
// The blur packet of the render target at a VRAM address into `chain`;
// answers the quadword index after it.
uint32_t ZkTexture_BuildBlurPacket(const ZkTexture* texture, uint32_t vramAddress, uint64_t* chain);
