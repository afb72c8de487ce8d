// The vertex walk of a loaded mesh: a batch's VIF codes are parsed on the
// CPU, the vertex streams it knows are decoded to floats and handed, one
// vertex at a time, to a callback; the normals and colours the callback
// changes are packed back into the packet.
#pragma once

#include <cstdint>

struct ZkMesh;
struct ZkMeshBatch;

// position[3], 3, uv[2], 2, normal (3 or 4 values) or none, its count or 0,
// colour[4] or none, user. The values may be changed; 0 stops the rest of
// the current vertex group.
typedef bool (*ZkMeshVertexFn)(float* position, int positionCount, float* uv, int uvCount, float* normal,
                               int normalCount, float* color, void* user);

// Every batch of the mesh drawn with the material index.
void ZkMesh_ForEachVertex(ZkMesh* mesh, uint32_t material, ZkMeshVertexFn callback, void* user);
// One batch: each run of UNPACKs ending with a position UNPACK is a vertex
// group; a group with neither normals nor colours is not visited.
void ZkMesh_WalkBatch(ZkMesh* mesh, ZkMeshBatch* batch, ZkMeshVertexFn callback, void* user);
