// IOP memory on the host: 2 MiB below 4 GiB handed out in 256-byte blocks, and
// beside it the stacks of the IOP threads, so that every address an IOP module
// keeps fits in 32 bits.
#include "Platform/iop/iop.h"
#include "Platform/iop/iop_internal.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

constexpr uint32_t kBlock = 256;
constexpr uint32_t kGuard = 64u << 10;
// The sanitizers' instrumentation and their own frames in every call need
// larger stacks than the modules do.
#if defined(ZK_SANITIZE) || defined(ZK_TSAN)
constexpr uint32_t kStackSize = 2u << 20;
#else
constexpr uint32_t kStackSize = 512u << 10;
#endif
constexpr uint32_t kStackSlot = kGuard + kStackSize;

uint8_t* s_map = nullptr;
uint8_t* s_ram = nullptr;
std::mutex s_lock;
std::map<uint32_t, uint32_t> s_used; // offset -> size, both multiples of kBlock

uint32_t RoundUp(uint32_t n) { return (n + kBlock - 1) & ~(kBlock - 1); }

// The free gap before a used block (or before the end when it is none).
template <class F>
void ForEachGap(F f)
{
    uint32_t at = 0;
    for (auto& [off, size] : s_used) {
        if (off > at && f(at, off - at))
            return;
        at = off + size;
    }
    if (at < kIopRamSize)
        f(at, kIopRamSize - at);
}

} // namespace

uint8_t* IopMem_MapOnce()
{
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_map)
        return s_map;
    const size_t total = size_t(kIopRamSize) + size_t(kIopMaxThreads) * kStackSlot;
    static const uintptr_t kHints[] = {0x70000000u, 0x60000000u, 0x30000000u, 0x20000000u,
                                       0x18000000u, 0x10000000u};
    for (uintptr_t hint : kHints) {
        void* p = mmap(reinterpret_cast<void*>(hint), total, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
        if (p == MAP_FAILED)
            continue;
        if (p != reinterpret_cast<void*>(hint)) {
            munmap(p, total);
            continue;
        }
        s_map = static_cast<uint8_t*>(p);
        break;
    }
    if (!s_map) {
        std::fprintf(stderr, "iop: cannot map IOP memory below 2 GiB (%s)\n", std::strerror(errno));
        std::abort();
    }
    s_ram = s_map;
    for (int i = 0; i < kIopMaxThreads; i++) // a stack overflow faults in its guard
        mprotect(s_map + kIopRamSize + size_t(i) * kStackSlot, kGuard, PROT_NONE);
    return s_map;
}

uint8_t* IopMem_GetStack(int slot)
{
    return IopMem_MapOnce() + kIopRamSize + size_t(slot) * kStackSlot + kGuard;
}

uint32_t IopMem_GetStackSize() { return kStackSize; }

void IopMem_Reset()
{
    IopMem_MapOnce();
    std::lock_guard<std::mutex> lock(s_lock);
    s_used.clear();
    // Private anonymous memory: given back, its pages read as zeros again
    // without being touched (the memory a run never uses costs nothing).
    if (madvise(s_ram, kIopRamSize, MADV_DONTNEED) != 0)
        std::memset(s_ram, 0, kIopRamSize);
}

uint8_t* Iop_GetRamBase() { return IopMem_MapOnce(); }

bool Iop_IsInMemory(const void* p, size_t size)
{
    if (!s_ram)
        return false;
    auto a = reinterpret_cast<uintptr_t>(p);
    auto lo = reinterpret_cast<uintptr_t>(s_ram);
    return a >= lo && a - lo <= kIopRamSize && size <= kIopRamSize - (a - lo);
}

namespace iop {

void* AllocSysMemory(int type, int size, void* addr)
{
    IopMem_MapOnce();
    if (size <= 0 || uint32_t(size) > kIopRamSize)
        return nullptr;
    std::lock_guard<std::mutex> lock(s_lock);
    const uint32_t need = RoundUp(uint32_t(size));
    int64_t found = -1;
    if (type == 0) {
        ForEachGap([&](uint32_t at, uint32_t len) {
            if (len < need)
                return false;
            found = at;
            return true;
        });
    } else if (type == 1) {
        ForEachGap([&](uint32_t at, uint32_t len) {
            if (len >= need)
                found = at + len - need; // the last fitting gap wins
            return false;
        });
    } else if (type == 2) {
        auto a = reinterpret_cast<uintptr_t>(addr);
        auto lo = reinterpret_cast<uintptr_t>(s_ram);
        if (a < lo || (a - lo) % kBlock || a - lo >= kIopRamSize)
            return nullptr;
        const uint32_t want = uint32_t(a - lo);
        ForEachGap([&](uint32_t at, uint32_t len) {
            if (want >= at && want - at <= len && need <= len - (want - at)) {
                found = want;
                return true;
            }
            return false;
        });
    }
    if (found < 0)
        return nullptr;
    s_used[uint32_t(found)] = need;
    return s_ram + found;
}

int FreeSysMemory(void* block)
{
    std::lock_guard<std::mutex> lock(s_lock);
    auto a = reinterpret_cast<uintptr_t>(block);
    auto lo = reinterpret_cast<uintptr_t>(s_ram);
    if (!s_ram || a < lo || a - lo >= kIopRamSize)
        return kIopErrNoMemory;
    auto it = s_used.find(uint32_t(a - lo));
    if (it == s_used.end())
        return kIopErrNoMemory;
    s_used.erase(it);
    return kIopOk;
}

int QueryTotalFreeMemSize()
{
    std::lock_guard<std::mutex> lock(s_lock);
    uint32_t total = 0;
    ForEachGap([&](uint32_t, uint32_t len) {
        total += len;
        return false;
    });
    return int(total);
}

int QueryMaxFreeMemSize()
{
    std::lock_guard<std::mutex> lock(s_lock);
    uint32_t best = 0;
    ForEachGap([&](uint32_t, uint32_t len) {
        if (len > best)
            best = len;
        return false;
    });
    return int(best);
}

} // namespace iop
