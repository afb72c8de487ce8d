// The mesh renderer and its VU1 programs.
#pragma once

void ZkMesh_InitModule();
void ZkMesh_ShutdownModule();
