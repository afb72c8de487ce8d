// The GS state cache: VU1 data memory holds a ready GIF packet of 13 A+D
// registers (quadwords 38..51) and four material quadwords (34..37); a
// per-frame state header writes the packet's constant parts into both DMA
// lists, and draws then send only the register images and material
// quadwords that differ from what their list sent last.
#pragma once

#include <cstdint>

// Registers ZkRender_WriteStateHeaders as a frame-start callback (once,
// when the white texture is made).
void ZkRender_RegisterStateHeaders();
void ZkRender_WriteStateHeaders();
void ZkRender_ResetStateCache();
// images: a material's eight register images and then its four material
// quadwords as eight u64 (ZkMaterial from `test` on).
void ZkRender_SetRegisters(const uint64_t images[16], uint32_t list);
