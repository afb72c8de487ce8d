// Tests run on the EE thread, as the game does, so that the addresses of their
// locals fit in the game's 4-byte address fields.
#include <gtest/gtest.h>

#include "Platform/ee/ee_memory.h"
#include "Platform/ee/ee_thread.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Ee_InitMemory();
    return Ee_RunOnEeThread([] { return RUN_ALL_TESTS(); });
}
