// A disc folder of the test's own (a scratch folder served by the "CD:"
// folder device, the default device) with the file system, a main heap and
// the resource manager running, for tests that load packages they write.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Platform/host/host.h"
#include "lib/zkhostdir.h"

struct TempDisc {
    std::string dir;
    std::string savedDisc;

    static void UseDisc(const std::string& path)
    {
        Host_GetOptions().discDir = path;
        char name[] = "test";
        char* argv[] = {name, nullptr};
        Host_ParseArgs(1, argv);
        Host_GetOptions().discDir = path;
    }

    void Start(uint8_t* heap, uint32_t heapSize)
    {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "zkdisc_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        savedDisc = Host_GetOptions().discDir;
        UseDisc(dir);
        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        ZkHostDir_RegisterDevices();
        ZkTime_Init();
        ZkHeap_Create(ZkLib_GetMainHeap(), heap, heapSize);
        ZkRes_Init();
        Data_RegisterChunkTypes();
    }

    void Stop()
    {
        Data_UnregisterChunkTypes();
        ZkRes_Shutdown();
        ZkTime_Shutdown();
        ZkHostDir_UnregisterDevices();
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        UseDisc(savedDisc);
        std::filesystem::remove_all(dir);
    }

    void Put(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(dir + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    void Drop(const std::string& name) const { std::filesystem::remove(dir + "/" + name); }
};

// The data set built from data/ beside the test binaries.
inline std::string DefaultDiscDir()
{
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("ZK_TEST_DISC"); env && *env)
        return env;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "disc").string();
}
