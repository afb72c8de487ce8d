// User control: the 16 per-controller pad states of a game.
#pragma once

void Con_InitPads();
// The per-frame controller pass, with the real frame time.
void Con_UpdatePads(float dt);
// Clears the user-control state at game unload.
void Con_ClearUserState();
