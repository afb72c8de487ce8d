// Stadium markers: the flares on the arena lights and their floor
// reflections, the photographers' flashes around the court, the teams'
// exit points, and the transition wipe played over the pre-game picture.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaServices.h"
#include "Game/gfx/zkgfxtypes.h"

struct ZkMaterial;
struct ZkScene;
struct ZkTexture;

constexpr int kMarkerMaxLights = 200;
constexpr int kMarkerMaxPhotographers = 256;
constexpr int kMarkerMaxFlashTextures = 16;
constexpr int kMarkerExitsPerTeam = 4;
constexpr uint32_t kMarkerReplayBytes = 1044;
constexpr float kMarkerFlashSeconds = 0.1f;

enum MarkerLightKind : uint32_t {
    kMarkerLightFree = 0,
    kMarkerLightArena = 1,         // "lgt"
    kMarkerLightReflection = 2,    // "rfl_lgt"
};

struct MarkerLight {
    uint32_t kind;
    float position[3];
    float scale;
};

struct MarkerState {
    ZkView screenView;
    ZkView spriteView;
    float matrices[2][16];
    int32_t lightCount;
    MarkerLight lights[kMarkerMaxLights];
    ZkTexture* lightTexture;
    ZkTexture* reflectionTexture;
    float flashTimers[kMarkerMaxPhotographers];
    int32_t photographerCount;
    float photographers[kMarkerMaxPhotographers][3];
    float homeCamera[3];
    float awayCamera[3];
    uint32_t homeCameraFound;
    uint32_t awayCameraFound;
    float exits[2][kMarkerExitsPerTeam][3];
    uint32_t exitFound[2][kMarkerExitsPerTeam];
    ZkTexture* flashTextures[kMarkerMaxFlashTextures];
    int32_t flashTextureCount;
    float nextFlash;
    float excitement;
    float boost;
};

int Markers_Init();
int Markers_Shutdown();
void Markers_ScanScene(ZkScene* scene);
int Markers_Update(float dt);
int Markers_Draw();
int Markers_DrawLightsOnly();
void Markers_OnCrowdEvent(int crowdEvent);
// The exit's position (zero when never found); 1 when all four exits of
// the team (0 home, 1 away) were found.
int Arena_GetTeamExit(int team, int exit, float out[3]);
void Markers_RestoreSceneLights();
void Markers_SetLightLevel(float level);
void Markers_FindFlashTextures();
void Markers_UpdateFlashes(float dt);
void Markers_DrawFlashes();
void Markers_DrawLights();
// The seconds between flashes at an excitement 0.2..1.0.
float Markers_GetFlashInterval(float excitement);
// The flare's alpha byte for a flicker value at a distance from the screen
// centre (pixels, both axes).
int Markers_GetLightAlpha(int flicker, float dx, float dy);
const MarkerState* Markers_GetState();

// The transition wipe.
void Wipe_Init();
void Wipe_Advance(float dt);
int Wipe_IsActive();
