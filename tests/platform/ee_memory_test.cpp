/*
 * Checks that the stack, statics, scratchpad and RAM lie where a 4-byte address can reach them,
 * and that Ptr32 carries such an address unchanged for data and for functions. A pointer that does
 * not fit must end the program.
 */
#include <gtest/gtest.h>

#include "Platform/ee/ee_memory.h"
#include "Platform/ee/ee_thread.h"

#include <cstdint>
#include <type_traits>

namespace {

int s_static;

TEST(EeMemory, EverythingTheGameAddressesLiesBelow4GiB)
{
    int local = 0;
    EXPECT_TRUE(Ee_IsEeThread());
    EXPECT_TRUE(Ee_IsInMemory(&local, sizeof local)); // the EE stack is EE memory
    EXPECT_LT(reinterpret_cast<uintptr_t>(Ee_GetRamBase()) + Ee_GetRamSize(), 0x100000000ull);
    EXPECT_LT(reinterpret_cast<uintptr_t>(&s_static), 0x100000000ull); // non-PIE image
    EXPECT_TRUE(Ee_IsInMemory(Ee_GetScratchpad(), kEeScratchpadSize));
    EXPECT_EQ(Ee_GetRamSize(), kEeRamSize);
}

TEST(EeMemory, Ptr32KeepsAPointerInFourBytes)
{
    static_assert(std::is_trivially_copyable_v<Ptr32<int>>);
    static_assert(std::is_trivially_default_constructible_v<Ptr32<int>>);
    int* p = reinterpret_cast<int*>(Ee_GetRamBase() + 64);
    Ptr32<int> f = p;
    EXPECT_EQ(f.Get(), p);
    EXPECT_EQ(f.Raw(), Ee_AddrOf(p));
    *f = 7;
    EXPECT_EQ(*p, 7);
    Ptr32<int> n = nullptr;
    EXPECT_FALSE(n);
    EXPECT_EQ(Ptr32<int>::FromRaw(f.Raw()).Get(), p);
}

int Twice(int x) { return 2 * x; }

TEST(EeMemory, Ptr32HoldsFunctionPointers)
{
    Ptr32<int(int)> fn = &Twice;
    EXPECT_EQ(fn.Get()(21), 42);
}

TEST(EeMemoryDeathTest, HighPointerStopsTheProgram)
{
    // This style runs the statement in a freshly started copy of the test program, which is needed
    // when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Cut to 32 bits this would be 0x1000, a plausible low address, so the loss would go
    // unnoticed.
    auto* high = reinterpret_cast<int*>(uintptr_t(0x7f0000001000ull));
    EXPECT_DEATH({ Ptr32<int> f = high; (void)f; }, "address fault");
}

} // namespace
