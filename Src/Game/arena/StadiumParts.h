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
// The replay's object records (the replay buffer's own types): a handler
// plays back the two records around the position, blending them by t; each
// record's payload follows its 8-byte header.
struct ReplayBuffer;
struct ReplayRecordHeader;
typedef void (*ReplayObjectFn)(ReplayBuffer* buffer, ReplayRecordHeader* a, ReplayRecordHeader* b, float t);
constexpr uint32_t kReplayRecordHeaderBytes = 8;
// The frame's record of an object under its handler (the data copied in, or
// built in place by the caller without it): null while recording is off or
// the record is refused.
void* Replay_RecordObject(ReplayObjectFn handler, const void* data, uint32_t length);

// The replay's event records: a handler plays back one record.
typedef void (*ReplayEventFn)(ReplayBuffer* buffer, ReplayRecordHeader* record, float fraction);
void* Replay_RecordEvent(ReplayEventFn handler, const void* data, uint32_t length);

// The crowd (Game/arena/Crowd.h) and the card stunts (Game/arena/CardStunt.h).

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
