// The Shell of the game's screens in a test of a loaded game: the asset
// types, the global package and assets and the front end started, so that
// the screens have their descriptions (and a game's load brings in the
// in-game ones). Everything goes again with the object.
#pragma once

#include "Game/core/zkres.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/shell/StringTable.h"
#include "Platform/host/host.h"

struct GameScreensUp {
    GameScreensUp()
    {
        ZkFont_ChunkRegister();
        ZkTexture_ChunkRegister();
        StringTable_RegisterType();
        Shell_RegisterMnuType();
        TeamColors_RegisterChunkHandler();
        loaded = ZkRes_LoadPackage("GLOBAL", "global.iff", &global, nullptr, nullptr) == 1;
        ZkRes_WaitForLoads();
        TeamColors_LoadColorTable();
        // The loading screens run their frames unpaced.
        paced = Host_GetOptions().paced;
        Host_GetOptions().paced = false;
        Shell_LoadAssets(SHELL_ASSETS_GLOBAL);
        FrontEnd_Start();
    }
    ~GameScreensUp()
    {
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        Shell_EnableControllerLock(0);
        Shell_SetLockedController(-1);
        Shell_SetInGame(0);
        Shell_UnloadAssets(SHELL_ASSETS_SHELL);
        Shell_UnloadAssets(SHELL_ASSETS_GAME);
        FrontEnd_ResetSession();
        Shell_UnloadAssets(SHELL_ASSETS_GLOBAL);
        if (loaded)
            ZkRes_UnloadPackage("GLOBAL");
        TeamColors_LoadColorTable();
        TeamColors_UnregisterChunkHandler();
        Shell_UnregisterMnuType();
        StringTable_UnregisterType();
        ZkTexture_ChunkUnregister();
        ZkFont_ChunkUnregister();
        Host_GetOptions().paced = paced;
    }
    ZkResPackage global{};
    bool loaded = false;
    bool paced = true;
};

