// The VU1 programs themselves: functions of the host's VU1, each with the
// size its microcode image has in micro memory. Resident programs:
//   0 batch driver of lit and skinned meshes (entry 0: set-up, GS state kick
//     and the first batch; MSCNT: the next batch)
//   1 GS state kick (entry 0) and batch driver of unlit and clipped geometry
//     (MSCNT)
//   2 joint matrix preparation, 3 object matrices of clipped meshes,
//   4 object matrices = view matrices
// and the eleven switchable material passes, called by the drivers for the
// vertices of a batch.
#pragma once

#include <cstdint>

#include "Platform/gs/vu1.h"

struct ZkVu1ProgramDesc {
    uint32_t mask;          // feature mask (residents: 0)
    uint32_t dontCare;      // bits the program matches either way
    uint32_t size;          // doublewords
    Vu1ProgramFn fn;
};

constexpr int kZkVu1ResidentCount = 5;
constexpr int kZkVu1SwitchableCount = 11;
extern const ZkVu1ProgramDesc g_ZkVu1Residents[kZkVu1ResidentCount];
extern const ZkVu1ProgramDesc g_ZkVu1Switchable[kZkVu1SwitchableCount];

// What a driver hands a material pass in the unit's registers.
enum : int {
    kZkVu1RegFirstVertex = 1,   // vi: address of the first input vertex
    kZkVu1RegVertexCount = 2,   // vi: vertices of the group
    kZkVu1RegSequential = 3,    // vi: 0 outputs at each vertex's own address, else in order
    kZkVu1RegFirstOutput = 4,   // vi: first output vertex when in order
    kZkVu1RegMatrix = 1,        // vf 1..4: screen rows, 5..7 normal rotation rows
    kZkVu1RegUvScale = 8,       // vf: texture coordinate scale and offset of the mesh
    kZkVu1RegAmbient = 9,       // vf: ambient term, biased by 65536
    kZkVu1RegColorLimit = 10,   // vf: colour limit, biased by 65536
    kZkVu1RegLightColor = 11,   // vf 11..14: light colours x material colour
    kZkVu1RegTexture = 15,      // vf: material texture offsets and scales
};
