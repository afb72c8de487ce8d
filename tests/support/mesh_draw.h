// A mesh drawn by hand the way the renderer's draw will: until the mesh
// renderer exists, what tests and fuzzing send the VU1 programs a mesh's
// batch packets with. The caller has reset the machine and started the VU1
// manager; the programs are uploaded with the first frame start.
#pragma once

#include <cstring>
#include <initializer_list>
#include <vector>

#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkvu1.h"
#include "Platform/gs/dma.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/vif.h"

inline void MeshDraw_Words(std::initializer_list<uint32_t> words)
{
    ZkDmaList& l = g_ZkDmaLists[g_ZkCurrentList];
    for (uint32_t w : words) {
        std::memcpy(Ee_FromAddr<void>(l.writePointer), &w, 4);
        l.writePointer += 4;
    }
}

inline void MeshDraw_Floats(const float* f, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        uint32_t w;
        std::memcpy(&w, &f[i], 4);
        MeshDraw_Words({w});
    }
}

// Programs, the offset row and the state header's mask, a view of screen =
// world (W = 1) with ambient light 0.5 only (clip space: (x - 128) / 128), the
// material's quadwords with the slot's program as its pass, a GS state packet
// drawing into a 256-wide frame at page 0 with every pixel passing, the mesh
// header, the joint rows (three per joint, 12 floats: R_i and T_i) and their
// preparation, then the batches called in place.
inline void MeshDraw_Run(const ZkMesh* mesh, const ZkMaterial* material, const std::vector<float>& joints, int slot)
{
    alignas(16) static uint32_t list[16384];
    std::memset(list, 0, sizeof list);
    g_ZkDmaLists[0] = {Ee_AddrOf(&list[2]), Ee_AddrOf(&list[0]), Ee_AddrOf(&list[16384 - 64])};
    ZkRender_SelectList(0);
    ZkVu1_FrameStart();
    MeshDraw_Words({VifCode(kVifStrow), 0x48000000, 0x48000000, 0x48000000, 0x48000000, VifCode(kVifStmask),
                    0xF0F0F0F0u, VifCode(kVifStcycl, 0, 0x0101)});
    float view[32 * 4] = {};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float toClip[16] = {1 / 128.0f, 0, 0, 0, 0, 1 / 128.0f, 0, 0, 0, 0, 0, 0, -1, -1, 0, 1};
    const float clipToScreen[16] = {128, 0, 0, 0, 0, 128, 0, 0, 0, 0, 1, 0, 128, 128, 0, 1};
    std::memcpy(view, identity, 64);
    std::memcpy(view + 16, toClip, 64);
    std::memcpy(view + 32, clipToScreen, 64);
    const float rest[] = {0.5f, 0.5f, 0.5f, 1, 0, 0, 0, 0, 4095, 4095, 16777215, 255, 255, 1000, 1, 0};
    std::memcpy(view + 80, rest, sizeof rest);   // quadwords 20..23
    MeshDraw_Words({VifCode(kVifUnpack | kUnpackV4_32, 32, 0)});
    MeshDraw_Floats(view, 128);
    MeshDraw_Words({VifCode(kVifUnpack | kUnpackV4_32, 1, kZkVu1FrameBuffers), 4u << 16, 200, 0, 0});
    ZkMaterial m = *material;
    m.program = ZkVu1_GetSlotAddress(slot);
    MeshDraw_Words({VifCode(kVifUnpack | kUnpackV4_32, 4, kZkVu1MaterialProgram)});
    MeshDraw_Floats(reinterpret_cast<const float*>(&m.program), 16);
    const uint64_t images[13] = {0x30000, m.alpha, m.fba, m.clamp, m.tex1, m.dimx, m.frame,
                                 m.zbuf | 1ull << 32, 0, 0, 0, 0, 0};
    const uint32_t regs[13] = {kGsTest_1, kGsAlpha_1, kGsFba_1, kGsClamp_1, kGsTex1_1, kGsDimx,  kGsFrame_1,
                               kGsZbuf_1, kGsTexflush, kGsTex0_1, kGsMiptbp1_1, kGsMiptbp2_1, kGsTexa};
    MeshDraw_Words({VifCode(kVifUnpack | kUnpackV4_32, 14, kZkVu1StatePacket), 13 | 0x8000u, 0x10000000u, 0xE, 0});
    for (int i = 0; i < 13; ++i)
        MeshDraw_Words({uint32_t(images[i]), uint32_t(images[i] >> 32), regs[i], 0});
    MeshDraw_Words({VifCode(kVifUnpack | kUnpackV4_32, 1, kZkVu1DrawParams), 0, 0x30000000u, 0x412, 0});
    ZkDma_InsertTag(DmaTag(kDmaRef, 3, Ee_AddrOf(mesh->header.Get())), VifCode(kVifFlush), 0);
    const uint32_t count = uint32_t(joints.size() / 12);
    MeshDraw_Words({VifCode(kVifStcycl, 0, 0x0307), VifCode(kVifUnpack | kUnpackV4_32, 3 * count, kZkVu1Joints)});
    MeshDraw_Floats(joints.data(), joints.size());
    MeshDraw_Words({VifCode(kVifStcycl, 0, 0x0101),
                    VifCode(kVifMscal, 0, ZkVu1_GetResidentAddress(mesh->kind == kZkMeshClipped ? 3 : 2))});
    // As many batches as the list holds.
    for (uint32_t b = 0; b < mesh->batchCount && b < 512; ++b)
        ZkDma_InsertTag(DmaTag(kDmaCall, 0, Ee_AddrOf(mesh->batches[b].data.Get())), 0, 0);
    ZkDma_InsertTag(DmaTag(kDmaEnd, 0), 0, 0);
    g_ZkDmaLists[0] = {0, 0, 0};
    Dma_WriteRegister(kD1Qwc, 0);
    Dma_WriteRegister(kD1Tadr, Ee_AddrOf(list));
    Dma_WriteRegister(kD1Chcr, 0x145);
}
