// Stand-ins for the parts of the presentation not built yet, under the names
// their own modules will give them.
#include "Game/presentation/Director.h"
#include "Game/presentation/Overlay.h"
#include "Game/presentation/OverlayDesc.h"
#include "Game/presentation/PresentationServices.h"

// ---------------------------------------------------------------------------
// Director

int Director_IsDriveEvent(const GameEvent*) { return 0; }
