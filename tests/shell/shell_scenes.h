// A started display with the chunk types of the Shell's packages (fonts,
// textures, string tables, screen descriptions, team colours and build
// directories) and the immediate-mode and text modules.
#pragma once

#include <gtest/gtest.h>

#include "Game/data/TeamColors.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/shell/ShellDir.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/StringTable.h"
#include "gfx/mesh_machine.h"

namespace shelltest {

class ShellScenes : public meshtest::Scenes {
protected:
    void Register() override
    {
        meshtest::Scenes::Register();
        ASSERT_TRUE(ZkFont_ChunkRegister());
        ASSERT_TRUE(ZkTexture_ChunkRegister());
        StringTable_RegisterType();
        Shell_RegisterMnuType();
        TeamColors_RegisterChunkHandler();
        BuildDir_RegisterChunkTypes();
        ZkPrim_InitModule();
        ZkText_InitModule();
    }
    void Unregister() override
    {
        BuildDir_UnregisterChunkTypes();
        TeamColors_UnregisterChunkHandler();
        Shell_UnregisterMnuType();
        StringTable_UnregisterType();
        ZkTexture_ChunkUnregister();
        ZkFont_ChunkUnregister();
        meshtest::Scenes::Unregister();
    }
};

} // namespace shelltest
