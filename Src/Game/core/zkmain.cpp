#include "Game/core/zkmain.h"

#include "Game/core/zklib.h"
#include "Platform/ee/ee_thread.h"

int g_ZkArgc = 0;
char** g_ZkArgv = nullptr;

int ZkMain(int argc, char** argv)
{
    g_ZkArgc = argc;
    g_ZkArgv = argv;
    ChangeThreadPriority(GetThreadId(), 2);
    ZkLib_Run();
    return 0;
}
