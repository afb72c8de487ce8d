// Stand-ins for the Shell modules not built yet, under the names their own
// modules will give them: the edit box and the front end's shutdown.
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellWidgets.h"

// ---------------------------------------------------------------------------
// Widgets: edit boxes have no pool yet, so no layer has one.

int ShellEditBox_CreateForLayer(ShellLayer*) { return 0; }
void ShellEditBox_SetFont(ShellEditBox*, ZkFont*) {}
void ShellEditBox_SetColor(ShellEditBox*, uint32_t) {}
void ShellEditBox_SetScale(ShellEditBox*, float, float) {}
void ShellEditBox_SetJustify(ShellEditBox*, int) {}
void ShellEditBox_HandleInput(ShellEditBox*, int) {}
void ShellEditBox_Update(ShellEditBox*) {}
void ShellEditBox_Draw(ShellEditBox*) {}

// ---------------------------------------------------------------------------
// The front end's shutdown

void Shell_ShutdownHook() {}
