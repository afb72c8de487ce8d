// SIF DMA from IOP memory into EE memory. The transfer is done when it is
// queued; its destinations come from messages, so each is checked first.
#include "Platform/sif/sif.h"

#include "Platform/host/host.h"

#include <atomic>
#include <cstring>

// The program's image: code and read-only data first, then from data_start
// the writable data and bss. A destination in the image must lie in the
// writable part; a copy into code would crash the host.
extern "C" char __executable_start;
extern "C" char __data_start;

namespace {

std::atomic<uint32_t> s_lastId{0};

bool IsWritableEeRange(uint32_t dest, size_t size)
{
    void* p = Ee_FromAddr<void>(dest);
    if (!Ee_IsInMemory(p, size))
        return false;
    const auto a = reinterpret_cast<uintptr_t>(p);
    const auto roLo = reinterpret_cast<uintptr_t>(&__executable_start);
    const auto roHi = reinterpret_cast<uintptr_t>(&__data_start);
    return a + size <= roLo || a >= roHi;
}

} // namespace

namespace iop {

uint32_t sceSifSetDma(const SifDmaTransfer* list, int count)
{
    if (!list || count <= 0)
        return 0;
    for (int i = 0; i < count; i++) {
        const SifDmaTransfer& t = list[i];
        if (t.size < 0 || (t.size > 0 && !t.src))
            return 0;
        if (t.size > 0 && !IsWritableEeRange(t.dest, size_t(t.size))) {
            Host_WarnOnce("sif: a DMA transfer to an address outside EE memory was refused");
            return 0;
        }
    }
    for (int i = 0; i < count; i++)
        if (list[i].size > 0)
            std::memcpy(Ee_FromAddr<void>(list[i].dest), list[i].src, size_t(list[i].size));
    uint32_t id = ++s_lastId;
    if (id == 0)
        id = ++s_lastId;
    return id;
}

int sceSifDmaStat(uint32_t id)
{
    (void)id;
    return -1;
}

} // namespace iop
