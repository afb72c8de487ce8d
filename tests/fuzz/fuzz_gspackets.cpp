// The graphics machine's packet interpreter, fed what a hostile package or
// a broken packet builder could send: DMA chains on channel 1 (VIF1, VU1,
// PATH1/2) and channel 2 (PATH3), bare VIF1 streams and GIF streams. The
// input's first byte picks the entry; the rest is placed in the scratchpad,
// where the chain starts (tags reach it with the scratchpad bit). Every fault
// must end the transfer with a log line; nothing may read or write out of
// bounds or loop without end.
#include "fuzz_support.h"

#include <cstring>

#include "Platform/ee/ee_memory.h"
#include "Platform/gs/dma.h"
#include "Platform/gs/gif.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/gs_log.h"
#include "Platform/gs/vif.h"
#include "Platform/gs/vu1.h"
#include "lib/gs_packet_seeds.h"

namespace {

uint32_t KickProgram(Vu1Context& vu, uint32_t entry)
{
    Vu1_Kick(vu.top + entry);
    return entry + 1 < gsseeds::kKickProgramSize ? entry + 1 : kVu1End;
}

void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    GsLog_SetQuiet(true);
    Vu1_RegisterProgram(gsseeds::kKickProgram, gsseeds::kKickProgramSize, KickProgram);
    Dma_SetLimits(4096, 1u << 18);
    Dma_RestrictToRam(true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 + kEeScratchpadSize)
        return 0;
    Setup();
    Gs_Reset();
    Gif_Reset();
    Vif1_Reset();
    Vu1_Reset();
    Dma_Reset();
    uint8_t* spr = Ee_GetScratchpad();
    std::memset(spr, 0, kEeScratchpadSize);
    std::memcpy(spr, data + 1, size - 1);
    switch (data[0] & 3) {
    case 0:
        Dma_WriteRegister(kD1Qwc, 0);
        Dma_WriteRegister(kD1Tadr, kDmaScratchpadBit);
        Dma_WriteRegister(kD1Chcr, 0x145);
        break;
    case 1:
        Dma_WriteRegister(kD2Qwc, 0);
        Dma_WriteRegister(kD2Tadr, kDmaScratchpadBit);
        Dma_WriteRegister(kD2Chcr, 0x185);
        break;
    case 2: {
        bool fault = false;
        size_t words = (size - 1) / 4, at = 0;
        // The stalls end at once, as a handler would end them.
        for (int round = 0; round < 64 && at < words && !fault; ++round) {
            at += Vif1_Feed(reinterpret_cast<const uint32_t*>(spr) + at, words - at, &fault);
            Vif1_WriteRegister(kVif1Fbrst, kVif1FbrstStallCancel);
        }
        break;
    }
    default:
        Gif_Send(kGifPath2, spr, (size - 1) / 16);
        break;
    }
    // Stalled chains go on as a handler would let them, a bounded number of times.
    for (int round = 0; round < 64 && (Dma_IsBusy(1) || Dma_IsBusy(2)); ++round) {
        Vif1_WriteRegister(kVif1Fbrst, kVif1FbrstStallCancel);
        Gif_SetPath3Masked(false);
        Vif1_WriteRegister(kVif1Fbrst, kVif1FbrstStallCancel);
    }
    Gs_Flush();
    return 0;
}
