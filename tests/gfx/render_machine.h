// A started display over a clean graphics machine, for the render frame and
// upload tests: unpaced vertical blanks, the packet memory at the top of EE
// RAM, and a chain walker that reads the frame's DMA lists back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/gfx/zkgsstate.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktexupload.h"
#include "Game/gfx/zkview.h"
#include "Platform/ee/ee_safepoint.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/gs_display.h"
#include "Platform/gs/gs_graph.h"
#include "Platform/gs/gs_log.h"
#include "Platform/gs/gs_mem.h"
#include "Platform/host/host.h"

namespace rendertest {

class Machine : public ::testing::Test {
protected:
    // Area sizes of list 0 and list 1 for this fixture.
    virtual uint32_t ListSize(int list) const { return list == 0 ? 1048576u : 524288u; }

    void SetUp() override
    {
        saved = Host_GetOptions();
        Host_GetOptions().paced = false;
        sceGsResetGraph(0, 1, 2, 0);
        std::memset(GsMem_Base(), 0, kGsMemBytes);
        ZkLib_InitMemoryRange();
        ramTop = g_ZkMemoryRange.end;
        ZkRender_SetListSize(0, ListSize(0));
        ZkRender_SetListSize(1, ListSize(1));
        // A fresh scratchpad arena: the current view first, as at start-up,
        // then the uploader's chain. What an earlier test left in the old
        // one goes first.
        ZkRender_FreeStateCache();
        ZkArena_InitScratchpad();
        ZkView_InitModule();
        ZkTexture_InitUpload();
        faults = GsLog_GetFaultCount();
        ASSERT_EQ(ZkRender_InitDisplay(), 1);
        ASSERT_TRUE(ZkRender_IsRunning());
        // The blanks the video-mode set-up waited for reach the handlers
        // now, so that every test starts with nothing pending.
        Ee_SafePoint();
    }

    void TearDown() override
    {
        EXPECT_EQ(ZkRender_ShutdownDisplay(), 1);
        EXPECT_EQ(GsLog_GetFaultCount(), faults) << "the graphics machine refused packets";
        ZkTexture_ShutdownUpload();
        ZkRender_SetListSize(0, 1048576);
        ZkRender_SetListSize(1, 524288);
        ZkLib_ClearMemoryRange();
        Host_GetOptions() = saved;
    }

    static void Vblank() { sceGsSyncV(0); }
    static void EmptyFrame()
    {
        ZkRender_BeginFrame();
        ZkRender_EndFrame();
    }
    static uint32_t State(int buffer) { return g_ZkRenderContext.buffers[buffer].state; }

    HostOptions saved;
    uint64_t faults = 0;
    uint32_t ramTop = 0;
};

// One VIF code of a list with where it lay and the words after it.
struct VifItem {
    uint32_t code;
    uint32_t address;
    std::vector<uint32_t> data;
};

// A DMA chain read back from its first tag: the tags met and the VIF stream
// their runs carry.
struct Chain {
    struct Tag {
        uint32_t address, id, qwc, target;
    };
    std::vector<Tag> tags;
    std::vector<VifItem> items;
    bool ended = false;

    uint32_t CountCodes(uint32_t cmd) const
    {
        uint32_t n = 0;
        for (const VifItem& i : items)
            n += (i.code >> 24 & 0x7F) == cmd;
        return n;
    }
    // The A+D pairs of every DIRECT in order: {register, value}.
    std::vector<std::pair<uint64_t, uint64_t>> DirectPairs() const
    {
        std::vector<std::pair<uint64_t, uint64_t>> out;
        for (const VifItem& i : items)
            if ((i.code >> 24) == 0x50)
                for (size_t q = 1; q < i.data.size() / 4; ++q) {
                    const uint32_t* w = &i.data[q * 4];
                    out.push_back({w[2] | uint64_t(w[3]) << 32, w[0] | uint64_t(w[1]) << 32});
                }
        return out;
    }
};

inline Chain ReadChain(uint32_t start, uint32_t maxTags = 100000)
{
    Chain c;
    // (address, word) of the VIF stream in order.
    std::vector<std::pair<uint32_t, uint32_t>> words;
    uint32_t at = start;
    for (uint32_t n = 0; n < maxTags && !c.ended; ++n) {
        uint32_t w[4];
        std::memcpy(w, Ee_FromAddr<void>(at), 16);
        const uint32_t qwc = w[0] & 0xFFFF, id = (w[0] >> 28) & 7;
        c.tags.push_back({at, id, qwc, w[1]});
        words.push_back({at + 8, w[2]});
        words.push_back({at + 12, w[3]});
        for (uint32_t i = 0; i < qwc * 4; ++i) {
            uint32_t v;
            std::memcpy(&v, Ee_FromAddr<void>(at + 16 + i * 4), 4);
            words.push_back({at + 16 + i * 4, v});
        }
        if (id == 1)
            at += 16 + qwc * 16;
        else if (id == 2)
            at = w[1];
        else
            c.ended = id == 7;
        if (id != 1 && id != 2 && id != 7)
            break;   // the renderer's lists hold no other tags
    }
    for (size_t i = 0; i < words.size();) {
        VifItem item{words[i].second, words[i].first, {}};
        const uint32_t cmd = item.code >> 24 & 0x7F;
        size_t extra = 0;
        if (cmd == 0x30 || cmd == 0x31)
            extra = 4;
        else if (cmd == 0x50)
            extra = size_t(item.code & 0xFFFF) * 4;
        else if ((cmd & 0x60) == 0x60) {
            const uint32_t vn = (cmd >> 2) & 3, vl = cmd & 3, num = (item.code >> 16) & 0xFF;
            extra = (size_t(32 >> vl) * (vn + 1) * num + 31) / 32;
        }
        for (size_t k = 0; k < extra && i + 1 + k < words.size(); ++k)
            item.data.push_back(words[i + 1 + k].second);
        i += 1 + extra;
        c.items.push_back(std::move(item));
    }
    return c;
}

} // namespace rendertest
