/*
 * Translates the library's cause numbers into the INTC and DMAC numbers that the kernel calls
 * take, so that enabling, querying and handler registration share one numbering. Cause 0 belongs
 * to neither controller, so the enable and query functions test for it before trying the two
 * mappings. Static tables pair each installed handler with its kernel id, because the kernel
 * removes by id while callers pass only the function pointer.
 */
#include "Game/core/zkinterrupt.h"

#include "Platform/intc/intc.h"

namespace {

// Entries 0 to count - 1 are in use, without gaps; handlers[i] and ids[i] describe one
// registration.
struct ZkInterruptCauseTable {
    int32_t count;
    ZkInterruptHandler handlers[kZkInterruptHandlersPerCause];
    int32_t ids[kZkInterruptHandlersPerCause];
};

ZkInterruptCauseTable s_intcTable[16];
ZkInterruptCauseTable s_dmacTable[16];

// Bit c stands for platform cause c. In 0x6FD bits 1, 8 and 11 to 14 are clear, so library causes
// 3, 10 and 13 to 16 answer 0 in ZkInterrupt_IsAvailable.
constexpr uint32_t kIntcAvailableMask = 0x6FDu;
constexpr uint32_t kDmacAvailableMask = 0xE307u;

int MapDmacCause(int cause, int* out)
{
    if (cause >= kZkCauseDmacFirst && cause <= kZkCauseDmaToSpr) {
        *out = cause - kZkCauseDmacFirst;
        return 1;
    }
    // The status causes do not follow on from channel 9, so they need an offset of their own: 28
    // becomes kDmacStall + 1.
    if (cause >= kZkCauseDmaStall && cause <= kZkCauseDmacLast) {
        *out = cause - kZkCauseDmaStall + kDmacStall;
        return 1;
    }
    return 0;
}

// The cause's table and platform cause number, or null for an invalid cause
// (and for 0, which has no handlers).
ZkInterruptCauseTable* FindTable(int cause, int* platformCause, bool* dmac)
{
    if (ZkInterrupt_MapIntcCause(cause, platformCause)) {
        *dmac = false;
        return &s_intcTable[*platformCause];
    }
    if (MapDmacCause(cause, platformCause)) {
        *dmac = true;
        return &s_dmacTable[*platformCause];
    }
    return nullptr;
}

} // namespace

int ZkInterrupt_MapIntcCause(int cause, int* out)
{
    if (cause < kZkCauseIntcFirst || cause > kZkCauseIntcLast)
        return 0;
    *out = cause - kZkCauseIntcFirst;
    return 1;
}

int ZkInterrupt_Enable(int cause)
{
    int c;
    if (cause == kZkCauseAll)
        Intc_EnableInterrupts();
    else if (ZkInterrupt_MapIntcCause(cause, &c))
        EnableIntc(c);
    else if (MapDmacCause(cause, &c))
        EnableDmac(c);
    else
        return 0;
    return 1;
}

int ZkInterrupt_Disable(int cause)
{
    int c;
    if (cause == kZkCauseAll) {
        // The disable can be undone by an interrupt taken while it completes:
        // repeat until the status register shows it.
        do
            Intc_DisableInterrupts();
        while (Intc_ReadStatus() & kIntcStatusEie);
    } else if (ZkInterrupt_MapIntcCause(cause, &c)) {
        DisableIntc(c);
    } else if (MapDmacCause(cause, &c)) {
        DisableDmac(c);
    } else {
        return 0;
    }
    return 1;
}

int ZkInterrupt_IsEnabled(int cause)
{
    int c;
    if (cause == kZkCauseAll) {
        constexpr uint32_t both = kIntcStatusIe | kIntcStatusEie;
        return (Intc_ReadStatus() & both) == both;
    }
    if (ZkInterrupt_MapIntcCause(cause, &c))
        return (Intc_ReadMask() >> c) & 1u;
    // The DMAC status register keeps its interrupt mask in the upper half, so channel 2 is tested
    // at bit 18.
    if (MapDmacCause(cause, &c))
        return (Intc_ReadDmacStatus() >> (16 + c)) & 1u;
    return 0;
}

int ZkInterrupt_IsAvailable(int cause)
{
    int c;
    if (cause == kZkCauseAll)
        return 1;
    if (ZkInterrupt_MapIntcCause(cause, &c))
        return (kIntcAvailableMask >> c) & 1u;
    if (MapDmacCause(cause, &c))
        return (kDmacAvailableMask >> c) & 1u;
    return 0;
}

int ZkInterrupt_AddHandler(int cause, int first, ZkInterruptHandler handler)
{
    int c;
    bool dmac;
    ZkInterruptCauseTable* t = FindTable(cause, &c, &dmac);
    if (!t || !handler || t->count >= kZkInterruptHandlersPerCause)
        return 0;
    int next = first ? 0 : -1;
    int id = dmac ? AddDmacHandler(c, handler, next) : AddIntcHandler(c, handler, next);
    if (id < 0)
        return 0; // the kernel's chain is full: nothing to remember
    t->handlers[t->count] = handler;
    t->ids[t->count] = id;
    ++t->count;
    return 1;
}

int ZkInterrupt_RemoveHandler(int cause, ZkInterruptHandler handler)
{
    int c;
    bool dmac;
    ZkInterruptCauseTable* t = FindTable(cause, &c, &dmac);
    if (!t)
        return 0;
    // The search runs from the newest entry, so a handler added twice loses its latest
    // registration first.
    int i = t->count - 1;
    while (i >= 0 && t->handlers[i] != handler)
        --i;
    if (i < 0)
        return 0;
    if (dmac)
        RemoveDmacHandler(c, t->ids[i]);
    else
        RemoveIntcHandler(c, t->ids[i]);
    // Both arrays close the gap together: removing entry 0 of 3 moves entries 1 and 2 down, and
    // slot 2 is then cleared.
    for (int j = i + 1; j < t->count; ++j) {
        t->handlers[j - 1] = t->handlers[j];
        t->ids[j - 1] = t->ids[j];
    }
    --t->count;
    t->handlers[t->count] = nullptr;
    t->ids[t->count] = 0;
    return 1;
}

int ZkInterrupt_StartHook() { return 1; }
int ZkInterrupt_EndHook() { return 1; }
