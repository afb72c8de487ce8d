#include "Game/teamai/SetPlays.h"

#include "Game/sim/SimEntities.h"
#include "Game/teamai/Tactics.h"

namespace {
PlayState s_playStates[2];
} // namespace

void Ply_Init(int)
{
    s_playStates[0] = {};
    s_playStates[1] = {};
    g_HomeTeam.playState = &s_playStates[0];
    g_AwayTeam.playState = &s_playStates[1];
}

// No play is run yet.
void Ply_Update() {}
void Ply_Shutdown() {}
void Ply_StartPlay(PlayDefinition*, SimTeam*, float) {}
// The play caller's mirror choice is not built yet: every play as drawn.
float Ply_GetPlayStartValue(SimTeam*, PlayDefinition*, float) { return 1.0f; }
