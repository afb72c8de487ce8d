// The Shell: the front end's screen system.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"

struct ZkTexture;

struct Shell {
    int32_t topScreen;      // id of the top screen, -1 when none
    int32_t depth;
    int32_t screens[32];
    float frameTime;
    int32_t lockedController;
    int32_t widgetInput;
};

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
