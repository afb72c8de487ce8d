// Tests run on the EE thread, as the game does, so that the addresses of their
// locals fit in the game's 4-byte address fields, and with the support
// library hooked up to the game's modules and the arena given its services
// above it, as the game's start-up does it.
#include <gtest/gtest.h>

#include "Game/core/GameLifecycle.h"
#include "Game/core/GameMain.h"
#include "Platform/ee/ee_memory.h"
#include "Platform/ee/ee_thread.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Ee_InitMemory();
    Game_RegisterLibHooks();
    Game_RegisterArenaServices();
    return Ee_RunOnEeThread([] { return RUN_ALL_TESTS(); });
}
