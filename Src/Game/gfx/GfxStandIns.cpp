// Stand-ins for the graphics modules not built yet, under the names their own
// modules will give them: movie playback.
#include "Game/gfx/Movie.h"

// ---------------------------------------------------------------------------
// Movie

void Movie_InitModule() {}
void Movie_Shutdown() {}
