#include "Game/shell/Shell.h"

#include "Game/core/GameServices.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zktypes.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktexture.h"
#include "Game/shell/ShellServices.h"

namespace {
Shell s_shell;
ZkResPackage s_frontEndPackage;
} // namespace

Shell* g_Shell = &s_shell;

Shell* Shell_GetShell() { return g_Shell; }

void Shell_Start(int firstScreen)
{
    s_shell.depth = 0;
    s_shell.topScreen = -1;
    Shell_GotoScreenNow(&s_shell, firstScreen);
}

void Shell_Update(Shell* shell, float dt)
{
    if (shell)
        shell->frameTime = dt;
}

void Shell_Draw(Shell*) {}

void Shell_GotoScreenNow(Shell* shell, int screenId)
{
    if (!shell || shell->depth >= 32)
        return;
    shell->screens[shell->depth++] = screenId;
    shell->topScreen = screenId;
}

void Shell_GotoScreen(Shell* shell, int screenId) { Shell_GotoScreenNow(shell, screenId); }

void Shell_BackNow(Shell* shell)
{
    if (!shell || shell->depth <= 0)
        return;
    --shell->depth;
    shell->topScreen = shell->depth > 0 ? shell->screens[shell->depth - 1] : -1;
}

void Shell_Back(Shell* shell) { Shell_BackNow(shell); }

void Shell_BackToScreen(Shell* shell, int screenId)
{
    if (!shell)
        return;
    for (int i = shell->depth - 1; i >= 0; --i) {
        if (shell->screens[i] == screenId) {
            shell->depth = i + 1;
            shell->topScreen = screenId;
            return;
        }
    }
}

void Shell_ClearScreens(Shell* shell)
{
    if (!shell)
        return;
    shell->depth = 0;
    shell->topScreen = -1;
}

void Shell_SetLockedController(int controller) { s_shell.lockedController = controller; }
void Shell_EnableWidgetInput(int flag) { s_shell.widgetInput = flag; }
void Shell_InitMenuBackground() {}
void Shell_ShutdownMenuBackground() {}
void Shell_ShutdownHook() {}
void Shell_RunLoadingScreen() { ZkRes_WaitForLoads(); }
void Shell_DrawScreenTitle(const ZkWChar*) {}

void FrontEnd_LoadPackage()
{
    // Answers 0 without a second load while the package is loaded.
    ZkRes_LoadPackage("FRONTEND", "frontend.iff", &s_frontEndPackage, nullptr, nullptr);
    Game_InitSceneLights();
}

void FrontEnd_UnloadPackage()
{
    Game_DisableSceneLights();
    ZkRes_UnloadPackage("FRONTEND");
}
