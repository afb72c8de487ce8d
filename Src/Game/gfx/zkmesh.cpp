#include "Game/gfx/zkmesh.h"

void ZkMesh_InitModule() {}
void ZkMesh_ShutdownModule() {}
