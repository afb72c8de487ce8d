// The stadium manager: the arena that a game is played in. At game load it
// finds the arena's scenes in the stadium package and classifies every mesh
// and material by name; every frame it updates the animated parts of the
// arena and draws it in a fixed order: floor layers, arena (through its
// octree when the stadium has one), baskets, sideline, crowd, card stunts
// and stat boards.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaServices.h"
#include "Game/arena/ArenaTypes.h"
#include "Game/gfx/zkgfxtypes.h"

struct ZkMaterial;
struct ZkScene;

struct StadiumGroup600 {
    Ptr32<ZkScene> scene;
    int32_t count;
    StadiumObject objects[kStadiumArenaObjects];
};

struct StadiumFloorGroup {
    Ptr32<ZkScene> scene;
    int32_t count;
    StadiumObject objects[kStadiumFloorObjects];
    int32_t order[kStadiumFloorObjects];        // object indexes in draw order
};

struct StadiumBasketGroup {
    Ptr32<ZkScene> scene;
    int32_t count;
    StadiumObject objects[kStadiumBasketObjects];
};

// A spot-0 copy: a marker's position moved along z.
struct StadiumSpot {
    float position[3];
};

struct StadiumJumbotronShot {
    int32_t available;
    float position[3];
    float eye[3];
    float savedTarget[3];
    float savedEye[3];
    int32_t state;                               // 0 off, 1 running
};

struct StadiumState {
    ZkView view;                                 // copied at the start of every draw
    Ptr32<ZkView> viewCopy;                      // null before the first draw
    int32_t statBoardsVisible;
    int32_t jumbotronVisible;
    StadiumGroup600 arena;
    StadiumOctree octree;
    StadiumFloorGroup floor;
    StadiumBasketGroup baskets;
    Ptr32<ZkScene> sideline;
    Ptr32<ZkScene> lights;
    int32_t homeMaterialCount;
    int32_t awayMaterialCount;
    Ptr32<Ptr32<ZkMaterial>> homeMaterials;     // heap arrays
    Ptr32<Ptr32<ZkMaterial>> awayMaterials;
    Ptr32<ZkMaterial> homeGlass;
    Ptr32<ZkMaterial> awayGlass;
    Ptr32<ZkScene> crowd;
    StadiumSpot homeSpot0;
    StadiumSpot awaySpot0;
    Ptr32<const float> homeSpots[kStadiumBenchSpots];
    Ptr32<const float> awaySpots[kStadiumBenchSpots];
    StadiumFrustum frustum;
    Ptr32<ZkMaterial> digitSlots[kScoreboardDigitSlots];
    Ptr32<ZkMaterial> monitor;                   // the jumbotron's screen
    Ptr32<ZkMaterial> messageScroll;
    StadiumJumbotronShot shot;
    float homeGlassAlpha;
    float awayGlassAlpha;
    int32_t haveBasketBoxes;
    float basketBoxes[kStadiumBasketObjects][8][3];
};

void Stadium_Load();
void Stadium_Unload();
// Once a game frame (and from replay playback with the replay's step).
void Stadium_Update(float simSeconds, float realSeconds);
void Stadium_Draw();
// The same draw under the name the replay views call.
void Game_DrawArena();

const StadiumState* Stadium_GetState();

// The basket group's node of that name (any case), or null.
ZkSceneNode* Stadium_FindBasketModel(const char* name);
ZkScene* Stadium_GetBasketScene();
// The frustum of the last draw.
const StadiumFrustum* Stadium_GetFrustum();

// The broadcast camera's eye and target of this frame, kept for the
// jumbotron shot.
void Stadium_SaveBroadcastCamera(const float eye[3], const float target[3]);
// 1 when the jumbotron shot turned the broadcast camera this frame; else the
// shot state (0 when the shot is unavailable).
// The services above the arena the stadium calls (a record of
// ArenaTypes.h); null takes them away.
struct StadiumServices;
void Stadium_SetServices(const StadiumServices* services);
int Stadium_ApplyJumbotronShot();
void Stadium_StartJumbotronShot();
