// The Shell: the front end's screen system.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"
#include "Game/shell/ShellTypes.h"

struct ZkTexture;

extern Shell* g_Shell;

Shell* Shell_GetShell();
void Shell_Start(int firstScreen);
void Shell_Update(Shell* shell, float dt);
void Shell_Draw(Shell* shell);
void Shell_GotoScreen(Shell* shell, int screenId);
void Shell_GotoScreenNow(Shell* shell, int screenId);
void Shell_Back(Shell* shell);
void Shell_BackNow(Shell* shell);
void Shell_BackToScreen(Shell* shell, int screenId);
void Shell_ClearScreens(Shell* shell);
void Shell_SetLockedController(int controller);
void Shell_EnableWidgetInput(int flag);
void Shell_InitMenuBackground();
void Shell_ShutdownMenuBackground();
void Shell_ShutdownHook();
void Shell_RunLoadingScreen();
void Shell_DrawScreenTitle(const ZkWChar* title);
void Shell_DrawTextureRegion(const float centre[3], ZkTexture* texture, int blendMode,
                             const float rect[4]);
void FrontEnd_LoadPackage();
void FrontEnd_UnloadPackage();
