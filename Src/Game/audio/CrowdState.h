// The crowd's state during a game: its timer, cues and reactions.
#pragma once

void Cwd_Init();
void Cwd_Update(float dt);
void Cwd_PostUpdate();
void Cwd_Shutdown();
void Cwd_ClearCues();
// A free throw is shot.
void Cwd_OnFreeThrowStart();
// The shooter of the side (0 home, 1 away) stands at the line with the ball:
// the crowd swells, and distracts an away shooter.
void Cwd_OnFreeThrowStand(int side);
struct SimPlayer;
// The crowd's reaction to a missed dunk.
void Cwd_OnDunkMiss(SimPlayer* player);
// The introductions are over (crowd state 2).
void Cwd_SetIntroDone();
// 0 wakes the crowd's reaction and marks it active; non-zero marks it inactive.
void Cwd_SetCrowdPaused(int paused);
int Cwd_IsCrowdActive();
