// What the stadium manager asks of the arena modules it runs: baskets and
// nets, banners, crowd, card stunts, the jumbotron, the scoreboard digits
// and stat boards, the free-throw arrows and the reflection lights.
#pragma once

#include <cstdint>

struct StadiumFrustum;
struct ZkMaterial;
struct ZkScene;

// Baskets and nets (Game/arena/Basket.h).
int Basket_Load();
int Basket_Free();
int Basket_Update(float seconds);
void Basket_DrawNets();

// Banners of the arena scene.
void Banner_Setup(ZkScene* arena);
void Banner_Update(float seconds);
void Banner_Free();
// 1 while an instant replay or the replay viewer shows recorded play.
int Replay_IsShowing();
// Plays back one frame of a recorded object, blending records a and b by t.
typedef void (*ReplayObjectFn)(float t, const void* a, const void* b);
// The frame's record of an object, `size` bytes under its playback routine:
// null while recording is off or the record is refused.
void* Replay_RecordObject(ReplayObjectFn play, uint32_t size);

// The crowd, and its octree over the crowd scene.
void Crowd_Load();
void Crowd_Init(ZkScene* crowdScene);
void Crowd_Update();
void Crowd_Draw(const StadiumFrustum* frustum);
void Crowd_Unload();

// Card stunts of the arena scene.
void Cards_Load(ZkScene* arena);
void Cards_Update(float seconds);
void Cards_Draw();

// The jumbotron's dot display on its screen material.
void Jumbo_Clear();
void Jumbo_AddDisplay(int width, int height, ZkMaterial* screen, float frameSeconds);
void Jumbo_Free();
void Jumbo_Update(float seconds);
void Jumbo_ShowLiveVideo(ZkMaterial* screen);
void Jumbo_RestoreDotMaterial(ZkMaterial* screen);

// Scoreboard digits and the player stat boards.
void Scoreboard_Clear();
void Scoreboard_SetDigit(int slot, int value, int blankZero);
void StatBoards_Setup();
void StatBoards_Draw();
int StatBoards_TestVisible();

// The free-throw aiming arrows.
void FtArrow_Update(float seconds);

// The reflection lights and flashes found in a scene.
void Markers_ScanScene(ZkScene* scene);
