/*
 * Starts and stops multitap support: Init blocks until its IOP module is loaded, since the library
 * calls depend on it, and both functions return 1.
 */
#include "Game/core/zkmultitap.h"

#include "Game/core/zkiop.h"
#include "Platform/pad/pad.h"

namespace {
constexpr int kMultitapPorts = 4;
}

int ZkMultitap_Init()
{
    while (!ZkIop_LoadModule("MTAPMAN.IRX")) {
    }
    sceMtapInit();
    for (int port = 0; port < kMultitapPorts; ++port)
        sceMtapPortOpen(port);
    return 1;
}

int ZkMultitap_Shutdown()
{
    for (int port = 0; port < kMultitapPorts; ++port)
        if (sceMtapGetConnection(port) == 1)
            sceMtapPortClose(port);
    return 1;
}
