// Stand-ins for the Shell modules not built yet, under the names their own
// modules will give them: the front end's shutdown.
#include "Game/shell/ShellServices.h"

// ---------------------------------------------------------------------------
// The front end's shutdown

void Shell_ShutdownHook() {}
