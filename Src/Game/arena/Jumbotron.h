// The jumbotron's dot display and its "JMBO" animation chunks.
#pragma once

#include <cstdint>

#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"

struct ZkMaterial;
struct ZkResItem;

constexpr int kJumboMaxSets = 50;
constexpr int kJumboMaxDisplays = 4;
constexpr int kJumboTextureSize = 128;

// A loaded set of animations: each a 24-byte header (frames at 12, width in
// dots at 16, height at 20) and its one-bit frames.
struct JumboSet {
    ZkResItem* item;
    const uint8_t* data;
    uint32_t count;       // the animations that lie whole inside the item
};

struct JumboDisplay {
    int32_t state;        // 1 while the dot animation runs
    int32_t width, height;
    int32_t frame, frameCount, shown;
    float frameTime, clock;
    int32_t animWidth, animHeight, frameBytes;
    const uint8_t* frames;   // the current animation's first frame
    ZkMaterial* screen;
    int32_t current;         // the texture the screen takes next
    ZkTexture textures[2];
    ZkClut palette;
};

struct JumboState {
    JumboSet sets[kJumboMaxSets];
    int32_t setCount;
    ZkResItem* extra;        // a subtype-1 chunk, kept unused
    JumboDisplay displays[kJumboMaxDisplays];
    int32_t displayCount;
};
extern JumboState g_Jumbo;

void Jumbotron_RegisterChunkType();
void Jumbotron_UnregisterChunkType();
void Jumbo_PickAnimation(JumboDisplay* display);
void Jumbo_RenderFrame(JumboDisplay* display);
