#include "Game/presentation/GamePresentation.h"

void Director_Init(const char*) {}
void Director_Update(float) {}
void Director_Draw() {}
void Director_Shutdown() {}

void Overlay_UpdateAll(float) {}
void OverlayScene_Init() {}
void OverlayScene_Draw() {}
void OverlayScene_Shutdown() {}
void Broadcast_Init() {}
void Broadcast_Shutdown() {}

void Hud_InitShotClock() {}
void Hud_UpdateShotClock(float) {}
void Hud_DrawShotClock() {}
void Hud_ShutdownShotClock() {}
void ScoreOverlay_Init() {}
void ScoreOverlay_BuildPanels(const TeamRecord*, const TeamRecord*) {}
void ScoreOverlay_Refresh() {}
void ScoreOverlay_Update(float) {}
void ScoreOverlay_Draw() {}
void ScoreOverlay_Shutdown() {}
void Hud_InitPlayCallIcons() {}
void Hud_HidePlayCallIcons(int) {}
void Hud_InitScoreBug(const TeamRecord*, const TeamRecord*) {}
void Hud_UpdateScoreBug(float) {}
void Hud_DrawScoreBug() {}
void Hud_CloseScoreBug() {}
void Hud_ShowScoreBug() {}
void Hud_OpenStepProgress() {}
void Hud_CloseStepProgress() {}
void Hud_OpenFtStats() {}
void Hud_CloseFtStats() {}
void Milestone_Init() {}
void Milestone_Shutdown() {}

void Present_EndIntroductions() {}
