// The presentation of a game: the director's game bindings, the overlays and
// the HUD panels, set up at game load, stepped and drawn each frame and shut
// down at the end.
#pragma once

struct TeamRecord;

// Binds the director to the data set (the "DIRECTOR" package's "DirectorDB").
void Director_Init(const char* dataSet);
void Director_Update(float seconds);
void Director_Draw();
void Director_Shutdown();

// Advances and draws the three overlay instances, with the real frame time.
void Overlay_UpdateAll(float dt);
void OverlayScene_Init();
void OverlayScene_Draw();
void OverlayScene_Shutdown();
void Broadcast_Init();
void Broadcast_Shutdown();

void Hud_InitShotClock();
void Hud_UpdateShotClock(float seconds);
void Hud_DrawShotClock();
void Hud_ShutdownShotClock();
// The score and final overlays.
void ScoreOverlay_Init();
void ScoreOverlay_BuildPanels(const TeamRecord* home, const TeamRecord* away);
void ScoreOverlay_Refresh();
void ScoreOverlay_Update(float seconds);
void ScoreOverlay_Draw();
void ScoreOverlay_Shutdown();
void Hud_InitPlayCallIcons();
// Opens the team's (0 home, 1 away) play-call icon overlay for the
// controller unless it is open.
void Hud_ShowPlayCallIcons(int team, int controller);
// Closes the play-call icon overlays of a team (0, 1, or -1 for both).
void Hud_HidePlayCallIcons(int team);
// 1 while the team's overlay is open.
int Hud_ArePlayCallIconsShown(int team);
void Hud_InitScoreBug(const TeamRecord* home, const TeamRecord* away);
void Hud_UpdateScoreBug(float seconds);
void Hud_DrawScoreBug();
void Hud_CloseScoreBug();
void Hud_ShowScoreBug();
// The practice panels: "Step %d of %d" and "FT Stats".
void Hud_OpenStepProgress();
void Hud_CloseStepProgress();
void Hud_OpenFtStats();
void Hud_CloseFtStats();
// The statistic milestone tracker (it listens to the event log).
void Milestone_Init();
void Milestone_Shutdown();

// The presentation's clean-up at the end of the introductions.
void Present_EndIntroductions();
