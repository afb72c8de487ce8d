// The audio client live against the IOP audio module it loads (SIF to the
// module, the module driving the sound processor), and the same with the
// main heap and the resource manager for tests that load sound packages.
#pragma once

#include <gtest/gtest.h>

#include "Game/audio/zkaudio.h"
#include "Game/audio/zkaudiocmd.h"
#include "Game/audio/zkaudiores.h"
#include "Game/audio/zkvoicegroup.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkiop.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Platform/cdvd/cdvd.h"
#include "Platform/host/host.h"
#include "Platform/iop/iop.h"
#include "lib/sound_writer.h"
#include "lib/zkhostdir.h"
#include "../../ps2/iop/code/irx/zkaudio/iop_audio.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audio_live {

namespace fs = std::filesystem;

// Runs each test against a booted IOP with its own temporary disc and host folders, so no files
// pass from one test to the next. SetUp goes from the folders to the file layer, the IOP, sound
// memory and last the client, and TearDown stops the client before the IOP and file layer under
// it. Tests then move the module on through Step(). AudioSounds adds a heap, the resource manager
// and four chunk types, and checks at the end that unloading gave all memory back.
class AudioClientLive : public ::testing::Test {
protected:
    std::string base;

    void SetUp() override
    {
        // mkdtemp writes the unique name over the six X's, so the template must be a mutable
        // string and is copied to base only once that has succeeded.
        std::string tmpl = (fs::temp_directory_path() / "zkaudio_client.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        fs::create_directories(base + "/disc");
        fs::create_directories(base + "/host");
        Host_GetOptions().discDir = base + "/disc";
        Host_GetOptions().hostDir = base + "/host";
        char name[] = "test";
        char* argv[] = {name};
        Host_ParseArgs(1, argv);
        // Every call is answered before the EE goes on.
        Host_GetOptions().seed = 1;
        Cdvd_SetFaults(CdvdFaults{});
        Cdvd_SetDiscType(iop::kCdDiscDvd);
        ASSERT_TRUE(Cdvd_OpenFolder(base + "/disc"));
        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        ASSERT_EQ(ZkIop_Boot(), 1);
        Iop_SetClock(IopClock::Stepped);
        Audio_InitSoundMemory();
        ASSERT_EQ(Audio_StartClient(), 1);
        ASSERT_TRUE(Audio_IsBound());
        Audio_FlushCommands(0);
        Audio_FlushCommands(0);
    }
    void TearDown() override
    {
        // The injected replies and the host seed are process-wide, so both are put back here or
        // the next test would inherit them.
        iop::IOP_Audio_InjectBadPacketReplies(0);
        Audio_StopClient();
        ZkIop_Shutdown();
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        Host_GetOptions().seed = -1;
        fs::remove_all(base);
    }
    // One module update, then a block out and its reply folded in.
    static void Step()
    {
        // One microsecond past the period, so the step doesn't stop short of the timer's edge.
        Iop_AdvanceTime(iop::kIopTimerPeriodUsec + 1);
        Audio_FlushCommands(0);
        Audio_FlushCommands(0);
    }
};

inline uint8_t* s_heap = nullptr;
constexpr uint32_t kHeapSize = 4u << 20;

// A set, non-empty ZK_TEST_DISC wins. Otherwise it is the disc folder next to the one holding the
// executable: /out/bin/test gives /out/disc.
inline std::string DefaultDisc()
{
    const char* env = std::getenv("ZK_TEST_DISC");
    return env && *env ? std::string(env)
                       : (fs::canonical("/proc/self/exe").parent_path().parent_path() / "disc").string();
}

class AudioSounds : public AudioClientLive {
protected:
    void SetUp() override
    {
        AudioClientLive::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the setup would carry on over a client that never started.
        if (HasFatalFailure())
            return;
        // The heap is a fixed window of EE RAM, from 24 MB to 28 MB above its base. Nothing is
        // allocated for it, so there is nothing to free.
        s_heap = Ee_GetRamBase() + (24u << 20);
        ZkHostDir_RegisterDevices();
        ZkTime_Init();
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, kHeapSize);
        ZkRes_Init();
        ASSERT_EQ(SoundBank_ChunkRegister(), 1);
        ASSERT_EQ(AudioObject_ChunkRegister(), 1);
        ASSERT_EQ(AudioBank_ChunkRegister(), 1);
        ASSERT_EQ(AudioSampleBank_ChunkRegister(), 1);
        // Both baselines are taken after the chunk types are registered. TearDown therefore has to
        // compare before it unregisters them.
        heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
        soundFree = Audio_GetSoundArena()->freeTotal;
    }
    void TearDown() override
    {
        ZkRes_UnloadPackage("SOUNDS");
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
        EXPECT_EQ(Audio_GetSoundArena()->freeTotal, soundFree);
        AudioSampleBank_ChunkUnregister();
        AudioBank_ChunkUnregister();
        AudioObject_ChunkUnregister();
        SoundBank_ChunkUnregister();
        ZkRes_Shutdown();
        ZkTime_Shutdown();
        ZkHostDir_UnregisterDevices();
        AudioClientLive::TearDown();
    }
    // Into the disc folder and the host folder, whichever device the boot made
    // the default one.
    void Put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        for (const char* dir : {"/disc/", "/host/"})
            std::ofstream(base + dir + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The package name must match the one TearDown unloads. A failed ASSERT leaves only this
    // function, so a test that can't go on without the package must check HasFatalFailure().
    void Load(const std::string& file)
    {
        ASSERT_EQ(ZkRes_LoadPackage("SOUNDS", file.c_str(), &package, nullptr, nullptr), 1);
        ZkRes_WaitForLoads();
    }
    static SynthSound Synth(const char* name, const char* kind, double seconds)
    {
        SynthSound s;
        s.name = name;
        // EXPECT, because ASSERT can't be used in a function that returns a value; after a failure
        // the caller still gets s.
        EXPECT_TRUE(Sound_Synthesise(kind, 22050, seconds, 1, &s));
        return s;
    }

    ZkResPackage package{};
    uint32_t heapFree = 0;
    uint32_t soundFree = 0;
};


} // namespace audio_live
