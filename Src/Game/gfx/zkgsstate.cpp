#include "Game/gfx/zkgsstate.h"

// Stand-in until the state cache is built: no header is written and no
// state is sent.
void ZkRender_RegisterStateHeaders() {}
void ZkRender_WriteStateHeaders() {}
void ZkRender_ResetStateCache() {}
void ZkRender_SetRegisters(const uint64_t[16], uint32_t) {}
