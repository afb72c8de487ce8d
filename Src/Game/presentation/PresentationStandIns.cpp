// Stand-ins for the presentation director, not built yet, under the names its
// own module will give it.
#include "Game/core/GameServices.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/sim/SimDriver.h"

// ---------------------------------------------------------------------------
// Director

void Director_RegisterChunkTypes()
{
}

void Director_UnregisterChunkTypes()
{
}

void Director_RegisterScriptChunkType()
{
}

void Director_UnregisterScriptChunkType()
{
}


namespace {

constexpr int32_t kDirectorBetweenQuarters = 66;

} // namespace

// No director script runs yet: the break between periods, which a script
// announces before it sets the game running again, goes straight back to
// running. Without this the simulation would stay in its break mode and no
// later period could end.
void Director_FireEvent(int32_t id)
{
    if (id == kDirectorBetweenQuarters)
        Game_SetSimMode(kSimModeNormal);
}

void Director_FireGameEvent(int32_t, const GameEvent*) {}
void Director_FireEvents(const int32_t*, const GameEvent* const*, int) {}
int Director_IsDriveEvent(const GameEvent*) { return 0; }
// No role is filled before the director's scripts run.
PlayerRecord* Director_GetRolePlayer(int32_t) { return nullptr; }
void Overlay_CloseAll() {}
// The career modes do not tell their postseason days yet: no game is one.
int Mode_IsPostseasonRound() { return 0; }
int Mode_IsPostseasonFinal() { return 0; }
