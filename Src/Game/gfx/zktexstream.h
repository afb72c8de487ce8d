// Texture streaming: GS memory above the frame and depth buffers is a cache
// of chunks refilled while a frame is drawn; a bind reserves room in the DMA
// list, and the frame's end assigns every texture a place and schedules its
// uploads.
#pragma once

struct ZkTexture;

// Makes the next drawing in the current list use this texture.
void ZkRender_BindTexture(ZkTexture* texture);
