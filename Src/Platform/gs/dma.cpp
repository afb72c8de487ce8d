/*
 * Carries data from EE memory to VIF1 (channel 1) or GIF path 3 (channel 2) once a register write
 * sets a channel's start bit. Run feeds the current segments to the device through Sink and, in
 * chain mode, asks NextTag for more. When a device takes less than it was offered, the channel
 * keeps its place and a later Resume goes on from there. Finish and Fault both end a transfer by
 * clearing the start bit, setting the status bit and raising the interrupt.
 */
#include "Platform/gs/dma.h"

#include "Platform/ee/ee_memory.h"
#include "Platform/gs/gif.h"
#include "Platform/gs/gs_log.h"
#include "Platform/gs/vif.h"
#include "Platform/intc/intc.h"

#include <cstring>

namespace {

// The part still to be sent, in 32-bit words; Run moves the pointer on and lowers the count as the
// device takes data.
struct Segment {
    const uint32_t* words = nullptr;
    uint32_t count = 0;
};

// Registers and progress of one channel. Two segments are enough, since a tag yields at most its
// own upper half and one data block.
struct Channel {
    int index = 0;
    uint32_t chcr = 0, madr = 0, qwc = 0, tadr = 0, asr[2] = {0, 0};
    bool running = false;   // inside Run
    bool again = false;     // a resume arrived while running
    Segment seg[2];
    int segCount = 0, segAt = 0;
    bool endAfter = false;  // the transfer ends once the segments are through
    bool started = false;   // normal mode: the block is set up
    uint32_t tags = 0;
    uint64_t qwords = 0;
};

Channel s_ch[3];
uint32_t s_stat = 0;   // channel bits of D_STAT
uint32_t s_ctrl = 0, s_pcr = 0;
uint32_t s_maxTags = 1u << 20;
uint64_t s_maxQwords = 1ull << 26;
bool s_hooked = false;
bool s_ramOnly = false;

void Hook();

bool Started(const Channel& c) { return (c.chcr & kDmaChcrStart) != 0; }

// The host address of `qwords` quadwords at an address word; null when they
// do not lie in EE memory.
const uint32_t* Resolve(uint32_t address, uint32_t qwords, bool scratchpad)
{
    size_t bytes = size_t(qwords) * 16;
    if (scratchpad) {
        // The mask aligns the offset to 16 bytes and keeps it below 16 KiB. The end is not
        // wrapped: offset 0x3FF0 with 2 quadwords reaches 16400, past 16384, and gives null.
        uint32_t off = address & 0x3FF0;
        if (off + bytes > kEeScratchpadSize)
            return nullptr;
        return reinterpret_cast<const uint32_t*>(Ee_GetScratchpad() + off);
    }
    const void* p = reinterpret_cast<const void*>(uintptr_t(address & 0x7FFFFFF0u));
    // An empty block is checked as one quadword, so its address must still be valid.
    if (!Ee_IsInMemory(p, bytes == 0 ? 16 : bytes))
        return nullptr;
    if (s_ramOnly) {
        const uint8_t* ram = Ee_GetRamBase();
        const uint8_t* b = static_cast<const uint8_t*>(p);
        if (b < ram || bytes > Ee_GetRamSize() || size_t(b - ram) > Ee_GetRamSize() - bytes)
            return nullptr;
    }
    return static_cast<const uint32_t*>(p);
}

// The channel already reads as stopped when the interrupt is raised, with its segments cleared and
// its status bit set.
void Finish(Channel& c)
{
    c.chcr &= ~kDmaChcrStart;
    c.segCount = c.segAt = 0;
    c.endAfter = false;
    c.started = false;
    c.qwc = 0;
    s_stat |= 1u << c.index;
    Intc_RaiseDmac(c.index);
}

// Ends the transfer the way a normal one ends, interrupt included, after logging the cause.
void Fault(Channel& c, const char* what, uint32_t address)
{
    GsLog_Fault(c.index == 1 ? "dma1" : "dma2", "%s (address 0x%08x); transfer ended", what, address);
    Finish(c);
}

// Hands the current segment to the channel's device. Answers the words taken;
// *fault when the device refused them.
uint32_t Sink(Channel& c, const uint32_t* words, uint32_t count, bool* fault)
{
    *fault = false;
    if (c.index == 1)
        return uint32_t(Vif1_Feed(words, count, fault));
    // Taking 0 words counts as a stall, not a fault, so the data stays queued while path 3 is
    // masked.
    if (Gif_IsPath3Masked())
        return 0;
    return uint32_t(Gif_Send(kGifPath3, words, count / 4) * 4);
}

// Reads the next tag and sets up its segments. false when the transfer ended.
bool NextTag(Channel& c)
{
    // Bounds a chain that links back to itself, which would otherwise keep Run looping.
    if (++c.tags > s_maxTags) {
        Fault(c, "chain longer than the tag bound (a loop)", c.tadr);
        return false;
    }
    bool spr = (c.tadr & kDmaScratchpadBit) != 0;
    const uint32_t* tag = Resolve(c.tadr, 1, spr);
    if (!tag) {
        Fault(c, "tag outside EE memory", c.tadr);
        return false;
    }
    uint64_t lo;
    std::memcpy(&lo, tag, 8);
    uint32_t qwc = uint32_t(lo & 0xFFFF), id = uint32_t((lo >> 28) & 7);
    bool irq = (lo >> 31) & 1;
    uint32_t addr = uint32_t(lo >> 32);
    // The upper half of CHCR mirrors the tag just read; the lower half keeps the mode bits and the
    // call depth.
    c.chcr = (c.chcr & 0xFFFF) | uint32_t(lo & 0xFFFF0000u);
    c.qwords += qwc;
    if (c.qwords > s_maxQwords) {
        Fault(c, "transfer longer than the quadword bound (a loop)", c.tadr);
        return false;
    }
    uint32_t next = c.tadr + 16; // the tag's own data follows it
    const uint32_t* data = nullptr;
    uint32_t dataAddr = next;
    bool dataSpr = spr;
    bool refData = id == kDmaRefe || id == kDmaRef || id == kDmaRefs;
    if (refData) {
        dataAddr = addr;
        dataSpr = (addr & kDmaScratchpadBit) != 0;
    }
    if (qwc) {
        data = Resolve(dataAddr, qwc, dataSpr);
        if (!data) {
            Fault(c, "data outside EE memory", dataAddr);
            return false;
        }
    }
    c.segCount = c.segAt = 0;
    // Words 2 and 3 of the tag go to VIF1 ahead of the data, even when QWC is 0.
    if (c.index == 1 && (c.chcr & kDmaChcrTagTransfer))
        c.seg[c.segCount++] = {tag + 2, 2};
    if (qwc)
        c.seg[c.segCount++] = {data, qwc * 4};
    c.madr = dataAddr + qwc * 16;
    bool end = false;
    switch (id) {
    case kDmaRefe: end = true; c.tadr = next; break;
    // The next tag follows the data: a tag at 0x1000 with QWC 3 has data from 0x1010 and continues
    // at 0x1040.
    case kDmaCnt: c.tadr = next + qwc * 16; break;
    case kDmaNext: c.tadr = addr; break;
    case kDmaRef: case kDmaRefs: c.tadr = next; break;
    // Bits 4 and 5 of CHCR hold the call depth. A CALL at 0x1000 with QWC 2 saves 0x1030 in asr[0]
    // and sets the depth to 1; the matching RET continues at 0x1030 with depth 0.
    case kDmaCall: {
        uint32_t asp = (c.chcr >> 4) & 3;
        if (asp >= 2) {
            Fault(c, "CALL deeper than two", c.tadr);
            return false;
        }
        c.asr[asp] = next + qwc * 16;
        c.chcr = (c.chcr & ~0x30u) | ((asp + 1) << 4);
        c.tadr = addr;
        break;
    }
    case kDmaRet: {
        uint32_t asp = (c.chcr >> 4) & 3;
        if (asp == 0) {
            end = true;
        } else {
            c.tadr = c.asr[asp - 1];
            c.chcr = (c.chcr & ~0x30u) | ((asp - 1) << 4);
        }
        break;
    }
    default: end = true; break; // END
    }
    // A tag's interrupt bit ends the chain only if CHCR enables it, and this tag's data is still
    // sent first.
    if (irq && (c.chcr & kDmaChcrTagInterrupt))
        end = true;
    c.endAfter = end;
    return true;
}

void Run(Channel& c)
{
    // A nested call only leaves a note, so the outer loop stays the one place that moves the
    // segments; it then goes round again if the channel is still started.
    if (c.running) {
        c.again = true;
        return;
    }
    c.running = true;
    do {
        c.again = false;
        while (Started(c)) {
            if (c.segAt < c.segCount) {
                Segment& s = c.seg[c.segAt];
                bool fault = false;
                uint32_t took = Sink(c, s.words, s.count, &fault);
                s.words += took;
                s.count -= took;
                if (fault) {
                    GsLog_Fault(c.index == 1 ? "dma1" : "dma2", "the device refused its data; transfer ended");
                    Finish(c);
                    break;
                }
                if (s.count > 0)
                    break; // stalled: goes on when the stall ends
                ++c.segAt;
                continue;
            }
            if (c.endAfter) {
                Finish(c);
                break;
            }
            if (!(c.chcr & kDmaChcrChain)) {
                if (c.started) {
                    Finish(c);
                    break;
                }
                // Normal mode: QWC quadwords from MADR.
                c.started = true;
                bool spr = (c.madr & kDmaScratchpadBit) != 0;
                const uint32_t* data = c.qwc ? Resolve(c.madr, c.qwc, spr) : nullptr;
                if (c.qwc && !data) {
                    Fault(c, "data outside EE memory", c.madr);
                    break;
                }
                c.segCount = c.segAt = 0;
                // With QWC 0 no segment is queued, and the next pass finishes the transfer,
                // interrupt included.
                if (c.qwc)
                    c.seg[c.segCount++] = {data, c.qwc * 4};
                c.endAfter = true;
                continue;
            }
            if (!NextTag(c))
                break;
        }
    } while (c.again && Started(c));
    c.running = false;
}

// The path 3 mask is tested after channel 1 has run, so channel 2 sees the state that run left.
void Resume()
{
    if (Started(s_ch[1]) && !Vif1_IsStalled())
        Run(s_ch[1]);
    if (Started(s_ch[2]) && !Gif_IsPath3Masked())
        Run(s_ch[2]);
}

// Must come before a channel is used, because the index selects the device and the status bit.
// Repeated calls do nothing.
void Hook()
{
    if (!s_hooked) {
        Vif1_SetResumeHook(Resume);
        s_ch[1].index = 1;
        s_ch[2].index = 2;
        s_hooked = true;
    }
}

Channel* ChannelOf(uint32_t address)
{
    if ((address & 0xFFFFF000u) == 0x10009000)
        return &s_ch[1];
    if ((address & 0xFFFFF000u) == 0x1000A000)
        return &s_ch[2];
    return nullptr;
}

} // namespace

// A scratchpad pointer becomes its offset plus the scratchpad bit, the form Resolve expects; other
// pointers keep their 32-bit address.
uint32_t Dma_AddressOf(const void* p)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    const uint8_t* spr = Ee_GetScratchpad();
    if (b >= spr && b < spr + kEeScratchpadSize)
        return uint32_t(b - spr) | kDmaScratchpadBit;
    return Ee_AddrOf(p);
}

void Dma_WriteRegister(uint32_t address, uint32_t value)
{
    Hook();
    if (address == kDStat) {
        s_stat &= ~(value & 0x3FF);
        // Mask bits toggle.
        for (int ch = 0; ch < 10; ++ch)
            if (value & (1u << (16 + ch))) {
                // The mask state lives in the interrupt controller, not here: writing 0x00020000
                // flips channel 1 from whatever it reports.
                if (Intc_ReadDmacStatus() & (1u << (16 + ch)))
                    DisableDmac(ch);
                else
                    EnableDmac(ch);
            }
        return;
    }
    if (address == kDCtrl) {
        s_ctrl = value;
        return;
    }
    if (address == kDPcr) {
        s_pcr = value;
        return;
    }
    Channel* c = ChannelOf(address);
    if (!c)
        return;
    switch (address & 0xFF) {
    case 0x00: {
        bool wasStarted = Started(*c);
        c->chcr = value;
        // Progress is reset only when the start bit goes from 0 to 1. Run works inside this write,
        // which returns once the transfer has ended or stalled.
        if ((value & kDmaChcrStart) && !wasStarted) {
            c->tags = 0;
            c->qwords = 0;
            c->segCount = c->segAt = 0;
            c->endAfter = false;
            c->started = false;
            Run(*c);
        }
        break;
    }
    case 0x10: c->madr = value; break;
    case 0x20: c->qwc = value & 0xFFFF; break;
    case 0x30: c->tadr = value; break;
    case 0x40: c->asr[0] = value; break;
    case 0x50: c->asr[1] = value; break;
    default: break;
    }
}

uint32_t Dma_ReadRegister(uint32_t address)
{
    Hook();
    // Mask bits come from the interrupt controller, channel bits from this file's own state.
    if (address == kDStat)
        return (Intc_ReadDmacStatus() & 0xFFFF0000u) | s_stat;
    if (address == kDCtrl)
        return s_ctrl;
    if (address == kDPcr)
        return s_pcr;
    Channel* c = ChannelOf(address);
    if (!c)
        return 0;
    switch (address & 0xFF) {
    case 0x00: return c->chcr;
    case 0x10: return c->madr;
    case 0x20: return c->qwc;
    case 0x30: return c->tadr;
    case 0x40: return c->asr[0];
    case 0x50: return c->asr[1];
    default: return 0;
    }
}

bool Dma_IsBusy(int channel) { return (channel == 1 || channel == 2) && Started(s_ch[channel]); }

// Both bounds are tested at each chain tag, so new values also apply to a transfer already under
// way.
void Dma_SetLimits(uint32_t maxTags, uint64_t maxQwords)
{
    s_maxTags = maxTags;
    s_maxQwords = maxQwords;
}

// Scratchpad addresses are not affected, since Resolve answers them before this test.
void Dma_RestrictToRam(bool on) { s_ramOnly = on; }

// Drops transfers without raising an interrupt; D_CTRL, D_PCR, the bounds and the RAM restriction
// keep their values.
void Dma_Reset()
{
    Hook();
    for (int i = 1; i <= 2; ++i) {
        s_ch[i] = Channel{};
        s_ch[i].index = i;
    }
    s_stat = 0;
}
