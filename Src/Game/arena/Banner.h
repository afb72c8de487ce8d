// The flip banners of the arena: scrolling billboard strips that move a
// quarter of their texture in a second, rest five seconds, and ping-pong
// between the top and the bottom of the strip.
#pragma once

#include <cstdint>

struct ZkMaterial;
struct ZkScene;

constexpr int kBannerMaxPanels = 6;
constexpr float kBannerStep = 0.25f;
constexpr float kBannerTop = 0.75f;
constexpr float kBannerRest = 5.0f;
// The texture every banner panel shows.
constexpr const char* kBannerTexture = "flp_banner";

struct BannerState {
    int32_t count;
    float offset;
    float progress;
    float direction;
    uint32_t dirty;
    uint32_t moving;
    float wait;
    ZkMaterial* panels[kBannerMaxPanels];
    ZkMaterial* reflected[kBannerMaxPanels];
};

void Banner_Setup(ZkScene* arena);
void Banner_Update(float seconds);
void Banner_Free();
const BannerState* Banner_GetState();
