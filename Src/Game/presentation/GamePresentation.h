// The presentation of a game: the director's game bindings, the overlays and
// the HUD panels, set up at game load, stepped and drawn each frame and shut
// down at the end.
#pragma once
#include "Game/presentation/Director.h"
#include "Game/presentation/PresentationServices.h"

struct TeamRecord;

// Advances and draws the three overlay instances, with the real frame time.
void Overlay_UpdateAll(float dt);
void Overlay_InitModule();
void Overlay_DrawAll();
void Overlay_ShutdownModule();
void Overlay_InitBroadcastKinds();
void Overlay_ShutdownBroadcastKinds();

// The score and final overlays.
void ScoreOverlay_Init();
void ScoreOverlay_BuildPanels(const TeamRecord* home, const TeamRecord* away);
void ScoreOverlay_Refresh();
void ScoreOverlay_Update(float seconds);
void ScoreOverlay_Draw();
void ScoreOverlay_Shutdown();

