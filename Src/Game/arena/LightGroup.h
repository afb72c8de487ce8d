// A light set of the arena lighting: an ambient term and up to four
// directional lights. The layout of the "lightinfo" entries and of the host
// file of light sets.
#pragma once

#include <cstddef>
#include <cstdint>

struct LIGHT_GROUP_LIGHT {
    float color[4];           // r, g, b and a fourth component copied with them
    float direction[3];       // unit length
    float intensity;
    float shininess;
    float specularIntensity;
    float specularColor[4];
};
static_assert(sizeof(LIGHT_GROUP_LIGHT) == 56);

struct LIGHT_GROUP {
    float ambientColor[4];
    float ambientIntensity;
    int32_t lightCount;
    LIGHT_GROUP_LIGHT lights[4];
};
static_assert(sizeof(LIGHT_GROUP) == 248);
static_assert(offsetof(LIGHT_GROUP, lightCount) == 20 && offsetof(LIGHT_GROUP, lights) == 24);

// The scene-light service of the program's top that lights the views with
// a set: cleared and enabled, disabled, set, and applied to a view.
struct ZkView;
void Game_InitSceneLights();
void Game_DisableSceneLights();
void Game_SetSceneLights(const LIGHT_GROUP* lights);
void Game_ApplySceneLights(ZkView* view);
