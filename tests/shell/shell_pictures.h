// The default data set's global Shell assets loaded on a started display:
// the loading screen 710 and the strip 700 in the screen map.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Game/core/Input.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkres.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/shell/ShObjPool.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/StringTable.h"
#include "gfx/mesh_machine.h"
#include "support/disc_file.h"

namespace shelltest {

// No event table of its own: the null first field leaves this screen with just the default
// callback, unlike the loading screen below, which brings its own draw handler.
inline ShellScreen s_infoBar = {nullptr, Shell_DefaultScreenCallBack, 700};
// The SHELL_EVENT_END entry closes the table, so a new handler has to go in front of it.
inline const ShellEventEntry kLoadingEvents[] = {{SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
                                          {SHELL_EVENT_END, 0}};
inline ShellScreen s_loading = {kLoadingEvents, Shell_DefaultScreenCallBack, 710};
// The entry with id -1 and a null screen ends the map. TearDownWidgetScreens stops at such a null
// screen too, so each map passed to it needs one.
inline const ShellScreenMapEntry kDefaultMap[] = {{700, &s_infoBar, 0}, {710, &s_loading, 0}, {-1, nullptr, 0}};

class ShellPictures : public meshtest::Scenes {
protected:
    void Register() override
    {
        // The base types are registered first and, in Unregister, taken out last.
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
        // Takes the chunk types out in the reverse order of Register. The primitive and text
        // modules have no matching call here.
        TeamColors_UnregisterChunkHandler();
        Shell_UnregisterMnuType();
        StringTable_UnregisterType();
        ZkTexture_ChunkUnregister();
        ZkFont_ChunkUnregister();
        meshtest::Scenes::Unregister();
    }
    void SetUp() override
    {
        meshtest::Scenes::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the loads below would run on a display that did not start.
        if (HasFatalFailure())
            return;
        // Load returns an error text, and an empty one means success.
        ASSERT_EQ(Load("GLOBAL", ReadDiscFile("global.iff")), "");
        // Both files go onto the test's disc before Shell_LoadAssets is called below. An empty
        // read stops the test with the file's name.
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
        Shell_SetScreenMap(kDefaultMap);
        // Noted before the load, so the name is in the list even if the assertion on the next line
        // ends SetUp early.
        loaded.push_back("SHELL_GLOBAL");
        ASSERT_EQ(Shell_LoadAssets(SHELL_ASSETS_GLOBAL), 1);
        Shell_EnableAlphaBlend(1);
        Shell_SetTransitionState(SHELL_TRANSITION_IDLE);
    }
    void TearDown() override
    {
        // With events off, clearing the stack calls no screen back while the fixture is being
        // taken down. The switch belongs to no single stack set, so it is turned on again for the
        // next test.
        ShellStack_EnableEvents(0);
        ShellStack_ClearCurrent(&shell->stacks);
        ShellStack_EnableEvents(1);
        // The "screenids" table is looked up in the global assets themselves, so this must run
        // while they are still loaded.
        Shell_UnloadScreens(SHELL_ASSETS_GLOBAL, static_cast<const StringTable*>(Shell_FindAsset(
                                                     SHELL_ASSETS_GLOBAL, ZkRes_FourCC("STBL"), "screenids")));
        Shell_SetScreenMap(nullptr);
        Shell_SetShell(nullptr);
        shell->profileColors = nullptr;
        meshtest::Scenes::TearDown();
    }

    // For fixtures whose widget screens were loaded from a map: frees their
    // layers and puts the pools' hooks and the pad back.
    void TearDownWidgetScreens(const ShellScreenMapEntry* map)
    {
        // The screens are static objects that outlive the test. The layer pointer and count are
        // therefore cleared after the free, or the next test would find a dangling pointer.
        for (const ShellScreenMapEntry* e = map; e->screen; ++e) {
            if (e->screen->layers)
                ZkHeap_Free(e->screen->layers);
            e->screen->layers = nullptr;
            e->screen->layerCount = 0;
        }
        // The default map returns before ShellPictures::TearDown unloads the global screens.
        Shell_SetScreenMap(kDefaultMap);
        Input_Init();
        ShObjPool_SetSoundFunction(nullptr);
        ShObjPool_SetLogFunction(nullptr);
        ShObjPool_Reset();
        // The qualified name calls this class's own version. A plain TearDown() would dispatch to
        // the derived fixture's override and, if that is the caller, recurse without end.
        ShellPictures::TearDown();
    }

    ShellObject* shell = nullptr;
};

} // namespace shelltest
