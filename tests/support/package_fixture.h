// A test of chunk types: packages the test writes, loaded through the
// resource manager from a disc folder of its own over a main heap of 4 MiB,
// all unloaded at the end with the heap as it was before the first. The
// default palettes live for the whole run, as in the game. A test registers
// its chunk types in Register and removes them in Unregister. The fixture
// can stand on another one (a started display) that sets up first.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkclut.h"
#include "support/temp_disc_fixture.h"

template <class Base = ::testing::Test>
class PackageFixtureOn : public Base {
protected:
    virtual void Register() = 0;
    virtual void Unregister() = 0;

    void SetUp() override
    {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        alignas(128) static uint8_t heap[4u << 20];
        disc.Start(heap, sizeof heap);
        ZkClut_InitDefaults();
        Register();
        heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    }
    void TearDown() override
    {
        for (const std::string& name : loaded)
            ZkRes_UnloadPackage(name.c_str());
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
        Unregister();
        disc.Stop();
        Base::TearDown();
    }

    // Loads the bytes as a package; answers the stderr of the load.
    std::string Load(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string file = name + ".iff";
        disc.Put(file, bytes);
        packages.emplace_back();
        loaded.push_back(name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ZkRes_LoadPackage(loaded.back().c_str(), file.c_str(), &packages.back(), nullptr, nullptr), 1);
        ZkRes_WaitForLoads();
        return testing::internal::GetCapturedStderr();
    }

    TempDisc disc;
    uint32_t heapFree = 0;
    std::deque<ZkResPackage> packages;
    std::deque<std::string> loaded;
};

using PackageFixture = PackageFixtureOn<>;
