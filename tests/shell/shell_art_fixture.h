// A started display with the Shell's chunk types registered and the default
// data set's fonts and global Shell mode loaded, for screens that are drawn:
// the shell object on the front-end stack with the given screen map.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Game/core/zkres.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/StringTable.h"
#include "gfx/mesh_machine.h"
#include "support/disc_file.h"

namespace shelltest {

class ShellArt : public meshtest::Scenes {
protected:
    void Register() override
    {
        meshtest::Scenes::Register();
        ASSERT_TRUE(ZkFont_ChunkRegister());
        ASSERT_TRUE(ZkTexture_ChunkRegister());
        StringTable_RegisterType();
        Shell_RegisterMnuType();
        TeamColors_RegisterChunkHandler();
        ZkPrim_InitModule();
        ZkText_InitModule();
    }
    void Unregister() override
    {
        TeamColors_UnregisterChunkHandler();
        Shell_UnregisterMnuType();
        StringTable_UnregisterType();
        ZkTexture_ChunkUnregister();
        ZkFont_ChunkUnregister();
        meshtest::Scenes::Unregister();
    }
    // The fonts, then the global mode's packages from the default set.
    void LoadGlobalMode(const ShellScreenMapEntry* map)
    {
        ASSERT_EQ(Load("GLOBAL", ReadDiscFile("global.iff")), "");
        for (const char* file : {"shellglobalassets.iff", "ShellGlobal.mnu"}) {
            const std::vector<uint8_t> bytes = ReadDiscFile(file);
            ASSERT_FALSE(bytes.empty()) << file;
            disc.Put(file, bytes);
        }
        shell = g_Shell;
        Shell_SetShell(shell);
        Shell_InitViews(shell);
        ShellStack_Init(&shell->stacks);
        ShellStack_SetCurrent(&shell->stacks, SHELL_STACK_FRONT_END);
        Shell_SetScreenMap(map);
        loaded.push_back("SHELL_GLOBAL");
        ASSERT_EQ(Shell_LoadAssets(SHELL_ASSETS_GLOBAL), 1);
        Shell_EnableAlphaBlend(1);
        Shell_SetTransitionState(SHELL_TRANSITION_IDLE);
    }
    // The stack emptied without events, the shell let go.
    void ReleaseShell()
    {
        ShellStack_EnableEvents(0);
        ShellStack_ClearCurrent(&shell->stacks);
        ShellStack_EnableEvents(1);
        Shell_SetScreenMap(nullptr);
        Shell_SetShell(nullptr);
        shell->profileColors = nullptr;
    }

    ShellObject* shell = nullptr;
};

} // namespace shelltest
