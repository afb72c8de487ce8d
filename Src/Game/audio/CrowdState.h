// The crowd's state during a game: its timer, cues and reactions.
#pragma once

void Cwd_Init();
void Cwd_Update(float dt);
void Cwd_PostUpdate();
void Cwd_Shutdown();
void Cwd_ClearCues();
// The introductions are over (crowd state 2).
void Cwd_SetIntroDone();
