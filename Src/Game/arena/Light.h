// Arena lighting: the hand-tuned light sets of the arena and the players,
// the court lightmap that tints the uniforms, the sphere map the faces
// shine with, and the "LITE" chunks of per-arena sets.
#pragma once

#include <cstdint>

#include "Game/arena/LightGroup.h"

struct ZkTexture;
struct ZkView;

enum eLightSetIndex : int32_t {
    eLightSetIndex_Head = 0,
    eLightSetIndex_Body = 1,
    eLightSetIndex_Uniform = 2,
    eLightSetIndex_ReplayHead = 3,
    eLightSetIndex_ReplayBody = 4,
    eLightSetIndex_ReplayUniform = 5,
    eLightSetIndex_Specular = 6,
    eLightSetIndex_end = 7,
};

// The light sets; only the host file read at game load changes them.
extern LIGHT_GROUP g_LightSets[eLightSetIndex_end];
static_assert(sizeof g_LightSets == 1736);
// The built-in values of the sets.
extern const LIGHT_GROUP kLightBuiltInSets[eLightSetIndex_end];

constexpr int kLightmapRows = 32;        // across the court (x)
constexpr int kLightmapColumns = 64;     // along it (z)
constexpr uint32_t kLightmapBytes = kLightmapRows * kLightmapColumns * 3;
constexpr int kLightmapOutsideCell = 1020;
constexpr int kSphereMapSize = 64;
constexpr int kSphereMapEntries = 128;

// Starts the arena's lightmap package "LIGHTMAP" from "slit%03d.iff" when
// that file is there.
void Light_LoadLightmapPackage();
// The game load's set-up: scene lights, the host file of sets, the
// lightmap, the arena's set made current.
void Light_InitStadium();
void Light_ShutdownStadium();
// The stadium lights for a view (the world view and the replay viewer).
void Light_ApplyStadiumLights(ZkView* view);
// The current set as the scene light set (the photographer flashes' end).
void Light_ApplyCurrentSet();
// The players' working sets with the camera-relative lights, once a frame.
void Light_PreparePlayerSets(ZkView* view);
// The set of a model part (kind 1 Head, kind 4 Replay Head, otherwise the
// kind's own set) at a court position, applied to the view.
void Light_ApplyPlayerSet(int kind, ZkView* view, const float position[3]);

void Light_CreateSphereMap();
void Light_FreeSphereMap();
void Light_UpdateSphereMap();
ZkTexture* Light_GetSphereMap();
// The sphere map's table of {vertical component, horizontal scale} by
// distance from the centre (null without a sphere map).
const float* Light_GetSphereMapTable();

void Light_RegisterChunks();
void Light_UnregisterChunks();

// The lightmap's colour at a court position, 1.0 full brightness.
void Light_SampleLightmap(const float position[3], float out[3]);
// The lightmap data read (null for none), for the lightmap sample.
void Light_SetLightmap(const uint8_t* cells);
// The set the stadium is lit with, and the players' working set by index.
const LIGHT_GROUP* Light_GetCurrentSet();
const LIGHT_GROUP* Light_GetPlayerSet(int index);
// The "lightinfo" entry of an arena id.
int Light_GetArenaEntryIndex(uint32_t arenaId);
