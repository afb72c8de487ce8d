#include "Platform/ee/ee_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kGuardSize = 64u << 10;
constexpr uint32_t kScratchSlot = 64u << 10;

uint8_t* s_map = nullptr;
uint8_t* s_stack = nullptr;
uint8_t* s_scratch = nullptr;
uint8_t* s_ram = nullptr;
size_t s_mapSize = 0;

uint32_t RamSize()
{
#ifdef ZK_DEVKIT_MEMORY
    return kEeDevKitRamSize;
#else
    return kEeRamSize;
#endif
}

} // namespace

void Ee_InitMemory()
{
    if (s_map)
        return;
    s_mapSize = size_t(kGuardSize) + kEeStackSize + kScratchSlot + RamSize();
    // Below 2 GiB: that range is ordinary application memory for the
    // sanitizers too. Try a few fixed places in case one is taken.
    static const uintptr_t kHints[] = {0x40000000u, 0x50000000u, 0x60000000u,
                                       0x30000000u, 0x20000000u, 0x10000000u};
    for (uintptr_t hint : kHints) {
        void* p = mmap(reinterpret_cast<void*>(hint), s_mapSize, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
        if (p == MAP_FAILED)
            continue;
        if (p != reinterpret_cast<void*>(hint)) { // an old kernel took it as a hint
            munmap(p, s_mapSize);
            continue;
        }
        s_map = static_cast<uint8_t*>(p);
        break;
    }
    if (!s_map) {
        std::fprintf(stderr, "ee: cannot map %zu bytes of EE memory below 2 GiB (%s)\n", s_mapSize,
                     std::strerror(errno));
        std::abort();
    }
    mprotect(s_map, kGuardSize, PROT_NONE); // a stack overflow faults here
    s_stack = s_map + kGuardSize;
    s_scratch = s_stack + kEeStackSize;
    s_ram = s_scratch + kScratchSlot;
}

uint8_t* Ee_GetRamBase() { Ee_InitMemory(); return s_ram; }
uint32_t Ee_GetRamSize() { return RamSize(); }
uint8_t* Ee_GetScratchpad() { Ee_InitMemory(); return s_scratch; }
uint8_t* Ee_GetStackBase() { Ee_InitMemory(); return s_stack; }
uint32_t Ee_GetStackSize() { return kEeStackSize; }

uint32_t Ee_GetPageSize()
{
    static const uint32_t page = [] {
        long n = sysconf(_SC_PAGESIZE);
        return n > 0 ? uint32_t(n) : 4096u;
    }();
    return page;
}

bool Ee_DiscardRamPages(void* p, size_t size, uint8_t** first, size_t* discarded)
{
    *first = static_cast<uint8_t*>(p);
    *discarded = 0;
    auto a = reinterpret_cast<uintptr_t>(p);
    auto ram = reinterpret_cast<uintptr_t>(Ee_GetRamBase());
    if (a < ram || a > ram + RamSize() || size > ram + RamSize() - a)
        return false;
    const uintptr_t page = Ee_GetPageSize();
    const uintptr_t lo = (a + page - 1) & ~(page - 1);
    const uintptr_t hi = (a + size) & ~(page - 1);
    *first = reinterpret_cast<uint8_t*>(lo);
    if (hi <= lo)
        return true;
    // Private anonymous memory: the pages come back as zeros on the next touch.
    if (madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_DONTNEED) != 0)
        return false;
    *discarded = hi - lo;
    return true;
}

// The program's own image (code, data and bss of the non-PIE executable),
// which the console keeps in main RAM too.
extern "C" char __executable_start;
extern "C" char _end;

bool Ee_IsInMemory(const void* p, size_t size)
{
    auto a = reinterpret_cast<uintptr_t>(p);
    auto within = [&](uintptr_t lo, uintptr_t hi) { return a >= lo && a <= hi && size <= hi - a; };
    if (within(reinterpret_cast<uintptr_t>(&__executable_start), reinterpret_cast<uintptr_t>(&_end)))
        return true;
    if (!s_map)
        return false;
    return within(reinterpret_cast<uintptr_t>(s_stack), reinterpret_cast<uintptr_t>(s_map) + s_mapSize);
}

void Ee_AddressFault(const void* p, const char* what)
{
    std::fprintf(stderr, "ee: address fault: %p does not fit in 32 bits (%s)\n", p, what);
    std::fflush(stderr);
    std::abort();
}
