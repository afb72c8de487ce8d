// The GS state cache: the per-frame header in both lists, and only the
// register images and material quadwords a list has not sent yet.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Game/gfx/zkdma.h"
#include "Game/gfx/zkgsstate.h"
#include "Game/gfx/zkmaterial.h"
#include "gfx/mesh_machine.h"

namespace {

class GsState : public meshtest::Scenes {
protected:
    void SetUp() override
    {
        meshtest::Scenes::SetUp();
        if (HasFatalFailure())
            return;
        ZkRender_BeginFrame();
    }
    void TearDown() override
    {
        ZkRender_EndFrame();
        Vblank();
        Vblank();
        meshtest::Scenes::TearDown();
    }

    // The words ZkRender_SetRegisters writes into the list.
    static std::vector<uint32_t> Sent(const uint64_t images[16], uint32_t list)
    {
        const uint32_t selected = g_ZkCurrentList;
        const uint32_t from = g_ZkDmaLists[list].writePointer;
        ZkRender_SetRegisters(images, list);
        EXPECT_EQ(g_ZkCurrentList, selected) << "the selected list changed";
        return Words(from, g_ZkDmaLists[list].writePointer);
    }
    static std::vector<uint32_t> Words(uint32_t from, uint32_t to)
    {
        std::vector<uint32_t> w((to - from) / 4);
        if (!w.empty())
            std::memcpy(w.data(), Ee_FromAddr<void>(from), to - from);
        return w;
    }
};

TEST_F(GsState, TheHeaderSetsTheMaskThePacketTagAndTheRegisterAddresses)
{
    ZkRender_SelectList(1);
    const uint32_t from = g_ZkDmaLists[1].writePointer;
    ZkRender_WriteStateHeaders();
    EXPECT_EQ(g_ZkCurrentList, 1u);
    const std::vector<uint32_t> w = Words(from, g_ZkDmaLists[1].writePointer);
    ASSERT_EQ(w.size() * 4, kZkStateHeaderBytes);
    const std::vector<uint32_t> head = {0x20000000u, 0xF0F0F0F0u, 0x11000000u, 0x6E040022u, 0, 0, 0, 0,
                                        0x6C010026u, 0x800D,      0x10000000u, 0xE,         0, 0x6E0D0027u};
    EXPECT_EQ(std::vector<uint32_t>(w.begin(), w.begin() + 14), head);
    const uint32_t regs[13] = {0x47, 0x42, 0x4A, 0x08, 0x14, 0x44, 0x4C, 0x4E, 0x3F, 0x06, 0x34, 0x36, 0x3B};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(w[size_t(14 + i)], regs[i] << 16) << "register " << i;
}

TEST_F(GsState, OnlyWhatDiffersFromTheListsLastStateIsSent)
{
    uint64_t images[16] = {};
    // The header left zeros: a zero state sends nothing.
    EXPECT_TRUE(Sent(images, 0).empty());
    images[1] = 0x0000004400000044ull;   // ALPHA_1
    images[8] = 0x3F800000u;            // material quadword 0, low half
    EXPECT_EQ(Sent(images, 0), (std::vector<uint32_t>{0x74010028u, 0x44, 0x44, 0x6C010022u, 0x3F800000u, 0, 0, 0}));
    // The same again: nothing, in this list.
    EXPECT_TRUE(Sent(images, 0).empty());
    // List 1 is a stream of its own.
    EXPECT_EQ(Sent(images, 1).size(), 8u);
    // A change in the upper half of a quadword sends the whole quadword.
    images[15] = 7;
    EXPECT_EQ(Sent(images, 0), (std::vector<uint32_t>{0x6C010025u, 0, 0, 7, 0}));
    // Back to zero is a change too.
    images[1] = 0;
    EXPECT_EQ(Sent(images, 0), (std::vector<uint32_t>{0x74010028u, 0, 0}));
}

TEST_F(GsState, TwoMeshesOfOneMaterialSendItsStateOnce)
{
    ZkMaterial m;
    ZkMaterial_Init(&m);
    ZkMaterial_SetBlendMode(&m, 2);
    uint64_t images[16];
    ZkMaterial_GetImages(&m, images);
    const size_t first = Sent(images, 0).size();
    EXPECT_GT(first, 0u);
    EXPECT_TRUE(Sent(images, 0).empty());
}

TEST_F(GsState, AfterAResetEveryNonZeroImageIsSentAgain)
{
    uint64_t images[16] = {};
    images[0] = 0x30000;
    images[4] = 0x60;
    images[10] = 1;
    EXPECT_EQ(Sent(images, 0).size(), 3u + 3u + 5u);
    EXPECT_TRUE(Sent(images, 0).empty());
    ZkRender_ResetStateCache();
    EXPECT_EQ(Sent(images, 0).size(), 3u + 3u + 5u);
    EXPECT_EQ(Sent(images, 1).size(), 3u + 3u + 5u);
}

TEST_F(GsState, EveryFrameStartsWithTheHeaderInBothLists)
{
    // The fixture's frame: each list's open run holds a header whose cache
    // was cleared, so a state sent in the last frame goes again.
    uint64_t images[16] = {};
    images[2] = 1;
    EXPECT_EQ(Sent(images, 0).size(), 3u);
    ZkRender_EndFrame();
    Vblank();
    Vblank();
    ZkRender_BeginFrame();
    EXPECT_EQ(Sent(images, 0).size(), 3u);
    EXPECT_EQ(Sent(images, 1).size(), 3u);
}

TEST_F(GsState, AListWithoutRoomTakesNothing)
{
    uint64_t images[16] = {};
    images[3] = 5;
    // List 0 has room for less than the one image.
    g_ZkDmaLists[0].limit = g_ZkDmaLists[0].writePointer + 8;
    const uint32_t at = g_ZkDmaLists[0].writePointer;
    ZkRender_SetRegisters(images, 0);
    EXPECT_EQ(g_ZkDmaLists[0].writePointer, at);
    EXPECT_EQ(ZkRender_GetDrops().listPackets[0], 1u);
    // List 1 still has room: it sends.
    EXPECT_EQ(Sent(images, 1).size(), 3u);
}

} // namespace
