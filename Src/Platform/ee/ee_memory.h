// EE memory on the host: one mapping below 4 GiB that holds the EE thread's
// stack, the scratchpad and the 32 MiB of main RAM, so that every address the
// game keeps in a 4-byte field fits in it.
#pragma once

#include <cstddef>
#include <cstdint>

// Main RAM, as on the console. The free-RAM range and the main heap lie in it.
constexpr uint32_t kEeRamSize = 32u << 20;
// The development-kit memory setting doubles the RAM (a build-time switch).
constexpr uint32_t kEeDevKitRamSize = 64u << 20;
constexpr uint32_t kEeScratchpadSize = 16384;
// Host code needs far more stack than the console's 64 KiB (sanitizers, tests).
constexpr uint32_t kEeStackSize = 8u << 20;

// Maps EE memory once; later calls do nothing. Stops the program when no
// range below 2 GiB can be mapped.
void Ee_InitMemory();

uint8_t* Ee_GetRamBase();
uint32_t Ee_GetRamSize();
uint8_t* Ee_GetScratchpad();
uint8_t* Ee_GetStackBase();
uint32_t Ee_GetStackSize();

// The host's memory page, and pages of main RAM given back to the host: the
// whole pages inside [p, p + size) read as zeros afterwards and take no
// memory until they are written again. Answers the page-aligned range given
// back ([*first, *first + *size), empty when none), or false outside RAM.
uint32_t Ee_GetPageSize();
bool Ee_DiscardRamPages(void* p, size_t size, uint8_t** first, size_t* discarded);

// True when [p, p + size) lies inside EE memory (RAM, scratchpad or stack)
// or the program's image (its static data).
bool Ee_IsInMemory(const void* p, size_t size);

// The 32-bit address of a pointer. A pointer at or above 4 GiB cannot be kept
// in a 4-byte field: that is a fault and stops the program with a message.
[[noreturn]] void Ee_AddressFault(const void* p, const char* what);

inline uint32_t Ee_AddrOf(const void* p)
{
    uintptr_t v = reinterpret_cast<uintptr_t>(p);
    if (v > 0xFFFFFFFFu)
        Ee_AddressFault(p, "pointer stored in a 4-byte address field");
    return static_cast<uint32_t>(v);
}

template <class T>
inline T* Ee_FromAddr(uint32_t a)
{
    return reinterpret_cast<T*>(static_cast<uintptr_t>(a));
}

// The uncached mirror and cache maintenance are identities on the host.
template <class T>
inline T* Ee_Uncached(T* p) { return p; }

// A 4-byte address field: a pointer goes in, its low 32 bits are stored.
// Trivial, so records that hold it keep their size, layout and memset/memcpy.
template <class T>
class Ptr32 {
public:
    Ptr32() = default;
    Ptr32(std::nullptr_t) : m_addr(0) {}
    Ptr32(T* p) : m_addr(Ee_AddrOf(reinterpret_cast<const void*>(p))) {}

    static Ptr32 FromRaw(uint32_t addr) { Ptr32 r; r.m_addr = addr; return r; }

    T* Get() const { return reinterpret_cast<T*>(static_cast<uintptr_t>(m_addr)); }
    uint32_t Raw() const { return m_addr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return m_addr != 0; }

private:
    uint32_t m_addr;
};

static_assert(sizeof(Ptr32<int>) == 4 && alignof(Ptr32<int>) == 4);
