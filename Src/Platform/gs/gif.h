// The GIF: the three paths into the GS. PATH1 carries what VU1 kicks from its
// data memory, PATH2 what VIF1 sends with DIRECT, PATH3 what the GIF DMA
// channel sends. Each path reads GIF tags (PACKED, REGLIST, IMAGE) and keeps
// its own place in a packet, so a packet may arrive in pieces; the GS
// registers it writes are shared.
#pragma once

#include <cstddef>
#include <cstdint>

enum GifPath { kGifPath1 = 0, kGifPath2 = 1, kGifPath3 = 2 };

// PACKED register descriptors.
enum : uint32_t {
    kGifRegPrim = 0x0, kGifRegRgbaq = 0x1, kGifRegSt = 0x2, kGifRegUv = 0x3, kGifRegXyzf2 = 0x4,
    kGifRegXyz2 = 0x5, kGifRegTex0_1 = 0x6, kGifRegTex0_2 = 0x7, kGifRegClamp_1 = 0x8,
    kGifRegClamp_2 = 0x9, kGifRegFog = 0xA, kGifRegXyzf3 = 0xC, kGifRegXyz3 = 0xD, kGifRegAd = 0xE,
    kGifRegNop = 0xF,
};
enum : uint32_t { kGifPacked = 0, kGifReglist = 1, kGifImage = 2 };

// A GIF tag's lower 64 bits.
constexpr uint64_t GifTag(uint32_t nloop, bool eop, uint32_t flg, uint32_t nreg, bool pre = false, uint32_t prim = 0)
{
    return uint64_t(nloop & 0x7FFF) | uint64_t(eop) << 15 | uint64_t(pre) << 46 | uint64_t(prim & 0x7FF) << 47 |
           uint64_t(flg & 3) << 58 | uint64_t(nreg & 15) << 60;
}

// Sends `count` quadwords to a path. With `untilPacketEnd`, stops after the
// quadword that ends a packet (the last of a tag with EOP). Answers the
// quadwords taken.
size_t Gif_Send(int path, const void* qwords, size_t count, bool untilPacketEnd = false);

// True while a path is inside a packet (between its first tag and the end of
// the tag with EOP).
bool Gif_InPacket(int path);

// PATH3 mask (VIF1 MSKPATH3): a masked PATH3 takes no data.
void Gif_SetPath3Masked(bool masked);
bool Gif_IsPath3Masked();

// GIF_MODE (M3R bit 0, IMT bit 2).
void Gif_WriteMode(uint32_t value);
uint32_t Gif_ReadMode();

void Gif_Reset();
// Drops a path's open packet (after a fault).
void Gif_ResetPath(int path);
