// The GS state cache: VU1 data memory holds a ready GIF packet of 13 A+D
// registers (quadwords 38..51) and four material quadwords (34..37); a
// per-frame state header writes the packet's constant parts into both DMA
// lists, and draws then send only the register images and material
// quadwords that differ from what their list sent last.
#pragma once

#include <cstdint>

// Bytes of one state header.
constexpr uint32_t kZkStateHeaderBytes = 108;
// Most bytes one ZkRender_SetRegisters writes: eight register images of 12
// bytes and four material quadwords of 20.
constexpr uint32_t kZkSetRegistersMaxBytes = 8 * 12 + 4 * 20;

// What each list last sent: 8 register images (TEST_1, ALPHA_1, FBA_1,
// CLAMP_1, TEX1_1, DIMX, FRAME_1, ZBUF_1), then the 4 material quadwords as
// 8 u64.
struct ZkGsStateCache {
    uint64_t images[2][16];
};

// Registers ZkRender_WriteStateHeaders as a frame-start callback (once,
// when the white texture is made).
void ZkRender_RegisterStateHeaders();
// Clears both lists' caches (allocating them on first use) and writes the
// state header into list 0 and list 1; the selected list stays selected.
void ZkRender_WriteStateHeaders();
// The headers again: after a packet that set VU1 state on its own.
void ZkRender_ResetStateCache();
// images: a material's eight register images and then its four material
// quadwords as eight u64 (ZkMaterial from `test` on). Writes into `list`
// what differs from that list's cache; nothing when the list has no room
// for all of it.
void ZkRender_SetRegisters(const uint64_t images[16], uint32_t list);
// Gives the cache's scratchpad block back (the mesh module's shutdown).
void ZkRender_FreeStateCache();

// The pieces, unchecked, at the selected list's write pointer (a baked mesh
// packet writes them against a cache of its own): the header's bytes, and
// what differs between `cached` and `images` (the cache takes the images).
void ZkGsState_WriteHeader();
uint32_t ZkGsState_ChangeBytes(const uint64_t cached[16], const uint64_t images[16]);
void ZkGsState_WriteChanges(uint64_t cached[16], const uint64_t images[16]);
