// Stand-ins for the parts of the presentation not built yet, under the names
// their own modules will give them.
#include <cfloat>

#include "Game/presentation/Director.h"
#include "Game/presentation/PresentationServices.h"

// ---------------------------------------------------------------------------
// Situation variables: no variable is known yet, so every rule that tests
// one finds no value.

void Director_RegisterVariables() {}
int Director_SetVariableTable(const DirectorVariable* table) { return table ? 1 : -4; }

int Director_LookupVariable(int32_t, const char*, const DirectorVariable** entry)
{
    if (entry)
        *entry = nullptr;
    return 0;
}

float Director_QueryVariable(const DirectorEvent*, const DirectorVariable*) { return FLT_MAX; }

// ---------------------------------------------------------------------------
// Director

int Director_IsDriveEvent(const GameEvent*) { return 0; }

// ---------------------------------------------------------------------------
// Overlays

int Overlay_CountOpen() { return 0; }
void Overlay_CloseAll() {}
