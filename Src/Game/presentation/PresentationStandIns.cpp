// Stand-ins for the parts of the presentation not built yet, under the names
// their own modules will give them.
#include "Game/presentation/Director.h"
#include "Game/presentation/PresentationServices.h"

// ---------------------------------------------------------------------------
// Director

int Director_IsDriveEvent(const GameEvent*) { return 0; }

// ---------------------------------------------------------------------------
// Overlays

int Overlay_CountOpen() { return 0; }
void Overlay_CloseAll() {}
