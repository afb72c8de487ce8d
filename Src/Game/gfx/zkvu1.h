// The VU1 programs and their manager. Five resident programs stay in VU1
// micro memory for the whole run; eleven switchable ones are chosen by
// feature masks (lighting model, coloured lights, two options per slot) for
// three program slots, and uploaded through the frame's DMA lists when a
// list's record shows another program in the slot.
//
// The programs are functions of the host's VU1 (Platform/gs/vu1.h): their
// "microcode" images (zkvu1programs.h) are uploaded with MPG like microcode,
// and MSCAL at an address inside an uploaded image runs the function.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

// ---- VU1 data memory as the engine fills it (quadword addresses) -----------
enum : uint32_t {
    kZkVu1WorldToScreen = 0,     // 0..3 rows
    kZkVu1WorldToClip = 4,       // 4..7
    kZkVu1ClipToScreen = 8,      // 8..11
    kZkVu1LightDirs = 12,        // 12..15 directions x intensity
    kZkVu1LightColors = 16,      // 16..19
    kZkVu1Ambient = 20,          // r, g, b, 1
    kZkVu1ClampMin = 21,         // 0, 0, Z far, fog minimum
    kZkVu1ClampMax = 22,         // 4095, 4095, Z near, 255
    kZkVu1Fog = 23,              // fog base, d/N, d, fog slope
    kZkVu1SpotFade = 25,
    kZkVu1ViewDirection = 30,
    kZkVu1FrameBuffers = 31,     // x: FRAME_1 low word, y: ZBUF_1 low word
    kZkVu1MaterialProgram = 34,  // x: material pass address, y: strip tag word, z: fan tag word
    kZkVu1MaterialTexture = 35,  // offset u, offset v, scale, second scale
    kZkVu1MaterialColor = 36,
    kZkVu1MaterialColor2 = 37,
    kZkVu1StatePacket = 38,      // GIF tag and 13 A+D pairs (38..51)
    kZkVu1StateFrame = 45,       // FRAME_1 pair of the packet
    kZkVu1StateZbuf = 46,        // ZBUF_1 pair of the packet
    kZkVu1StripTemplate = 52,
    kZkVu1FanTemplate = 53,
    kZkVu1MeshUv = 84,           // x, y: texture coordinate scale and offset of the mesh
    kZkVu1DrawParams = 85,       // x: near-plane reject mask, y: tag word, z: register list
    kZkVu1ObjectScale = 86,      // x, y, z: scale; w: joint count (integer)
    kZkVu1Pivot = 87,
    kZkVu1Joints = 88,           // joint j at 88 + 7j: rows 0..3 screen, 4..6 normal rotation
    kZkVu1ObjectToClip = 95,     // 95..98 with a single object matrix
    kZkVu1ClipFan = 99,          // the clipping program's fan packet
};
constexpr uint32_t kZkVu1JointStride = 7;

// Where the two batch drivers start in micro memory (the layout is fixed at
// build time; batch packets of mesh data start them with MSCAL).
constexpr uint32_t kZkVu1BatchDriverLitAddress = 0;
constexpr uint32_t kZkVu1BatchDriverUnlitAddress = 198;
// The input area of mesh batches of the lit and unlit kinds starts behind
// their joints; that of clipped meshes behind the clipping program's work
// area.
constexpr uint32_t kZkVu1ClippedInput = 217;
constexpr uint32_t kZkVu1RegisterList = 0x412;   // ST, RGBAQ, XYZF2

// ---- Batch headers the drivers read at the input base (VIF1's TOP) ---------
// Resident 0 (lit and skinned meshes), every word an integer and every
// address an absolute VU1 data address:
//   qword 0: -, copy entries, copy-and-show entries, hide entries
//   qword 1: output GIF tag loop word (NLOOP | EOP), output GIF tag address,
//            end address of the matrix-group list, -
//   qword 2..: matrix group {joint block, first input vertex, vertex count,
//            blend entries that follow}; blend entry {joint block, weight of
//            the current matrix, weight of this joint} (1.15 fixed point)
//   then the copy lists: {source, source, target, target} per entry, hide
//   entries {four vertices}.
// Input vertices, three quadwords each: (u, v, -, output address as an
// integer), normal (lit: 131072 + b / 64 for a byte b) or colour (unlit:
// integers 0..255), position (x, y, z, 1).
// Resident 1 (unlit and clipped geometry, immediate drawing): one quadword
// {loop word, output GIF tag address, vertex count, program address (0: the
// material's)}, the vertices right behind it; the outputs follow the tag in
// vertex order.

// ---- The manager -------------------------------------------------------------

struct ZkVu1Program {
    Ptr32<ZkVu1Program> child[2];   // for a clear bit, for a set bit
    uint32_t mask;
    uint32_t start;                 // EE address of the image
    uint32_t end;
};
static_assert(sizeof(ZkVu1Program) == 20);

struct ZkVu1Slot {
    uint32_t primaryAddress;
    uint32_t primarySize;
    Ptr32<ZkVu1Program> primaryLoaded[2];     // per DMA list
    uint32_t secondaryAddress;
    uint32_t secondarySize;
    Ptr32<ZkVu1Program> secondaryLoaded[2];
};

constexpr int kZkVu1MaxNodes = 64;
constexpr int kZkVu1Residents = 5;
constexpr int kZkVu1Slots = 3;
constexpr uint32_t kZkVu1ClassMask = 0x1093;

struct ZkVu1State {
    uint32_t nodeCount;
    ZkVu1Program nodes[kZkVu1MaxNodes];
    Ptr32<ZkVu1Program> root[2];
    uint32_t residentsUploaded;
    uint32_t residentAddress[kZkVu1Residents];
    uint32_t firstFree;
    ZkVu1Slot slots[kZkVu1Slots];
    int32_t lightingModel;
    int32_t coloredLights;
    int32_t optionA[kZkVu1Slots];
    int32_t optionB[kZkVu1Slots];
};

int ZkVu1_Init();
int ZkVu1_Shutdown();
void ZkVu1_BuildProgramTable();
void ZkVu1_ReserveSlot(int slot, uint32_t programClass, uint32_t* address);
// The feature mask the slot's options call for.
uint32_t ZkVu1_GetSlotMask(int slot);
// The program of exactly this mask, or none.
const ZkVu1Program* ZkVu1_FindProgram(uint32_t mask);
void ZkVu1_SelectProgram(int slot, int withSecondary, int forceOverlay);
void ZkVu1_FrameStart();
// MPG uploads of `doublewords` from the EE address `start` to the VU1
// address, as REF tags into the current DMA list (at most 254 doublewords
// per tag); false (nothing written) when the list has no room for them.
bool ZkVu1_Upload(uint32_t vuAddress, uint32_t start, uint32_t doublewords);

void ZkVu1_SetLightingModel(int model);
int ZkVu1_GetLightingModel();
void ZkVu1_SetColoredLights(bool on);
bool ZkVu1_GetColoredLights();
void ZkVu1_SetSlotFeature(int slot, bool on);
bool ZkVu1_GetSlotFeature(int slot);
void ZkVu1_SetSlotAltFeature(int slot, bool on);

uint32_t ZkVu1_GetResidentAddress(int index);
uint32_t ZkVu1_GetSlotAddress(int slot);
uint32_t ZkVu1_GetSlotSecondaryAddress(int slot);
const ZkVu1State* ZkVu1_GetState();
