/*
 * Publishes the program's arguments in globals before ZkLib_Run starts, so gameMain can read them.
 */
#include "Game/core/zkmain.h"

#include "Platform/ee/ee_thread.h"

int g_ZkArgc = 0;
char** g_ZkArgv = nullptr;

int ZkMain(int argc, char** argv, ZkLibHook gameMain)
{
    g_ZkArgc = argc;
    g_ZkArgv = argv;
    ChangeThreadPriority(GetThreadId(), 2);
    ZkLib_Run(gameMain);
    return 0;
}
