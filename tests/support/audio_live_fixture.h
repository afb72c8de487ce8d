// The audio client against the IOP audio module it loads, on a scratch disc:
// blocks go by SIF to the module, which drives the sound processor, whose
// mix the tests read.
#pragma once

#include <gtest/gtest.h>

#include "Game/audio/Mixer.h"
#include "Game/audio/StreamPlayer.h"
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
#include "Game/data/GameSettings.h"
#include "Platform/cdvd/cdvd.h"
#include "Platform/host/host.h"
#include "Platform/iop/iop.h"
#include "Platform/spu2/spu2.h"
#include "Platform/spu2/spu2_output.h"
#include "lib/sound_writer.h"
#include "../../ps2/iop/code/irx/zkaudio/iop_audio.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class AudioClientLive : public ::testing::Test {
protected:
    std::string base;

    void SetUp() override
    {
        namespace fs = std::filesystem;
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
        iop::IOP_Audio_InjectBadPacketReplies(0);
        Audio_StopClient();
        ZkIop_Shutdown();
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        Host_GetOptions().seed = -1;
        std::filesystem::remove_all(base);
    }

public:
    // One module update, then a block out and its reply folded in.
    static void Step()
    {
        Iop_AdvanceTime(iop::kIopTimerPeriodUsec + 1);
        Audio_FlushCommands(0);
        Audio_FlushCommands(0);
    }
    // One field of the mix (stereo frames, left first), then a module step
    // and the client's voice update.
    static std::vector<int16_t> MixField()
    {
        std::vector<int16_t> out(2 * kSpu2FramesPerField);
        Spu2_Mix(out.data(), kSpu2FramesPerField);
        Step();
        Audio_UpdateVoices();
        return out;
    }
};

// The same with the mixer over it: the settings it changes are put back.
class AudioMixerLive : public AudioClientLive {
protected:
    void SetUp() override
    {
        AudioClientLive::SetUp();
        if (HasFatalFailure())
            return;
        saved = g_GameSettings;
        Preset_ResetCustom();
        Audio_StreamInitSystem();
        Audio_InitMixer();
    }
    void TearDown() override
    {
        Snd_ClearFades();
        Preset_ResetCustom();
        g_GameSettings = saved;
        AudioClientLive::TearDown();
    }

    GameSettings saved{};
};

// The same with the main heap and the resource manager, for sound packages
// loaded through the IOP file module.
inline uint8_t* s_heap = nullptr;
constexpr uint32_t kHeapSize = 4u << 20;

inline std::string DefaultDisc()
{
    const char* env = std::getenv("ZK_TEST_DISC");
    return env && *env ? std::string(env)
                       : (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "disc").string();
}

class AudioSounds : public AudioClientLive {
protected:
    void SetUp() override
    {
        AudioClientLive::SetUp();
        if (HasFatalFailure())
            return;
        s_heap = Ee_GetRamBase() + (24u << 20);
        // Packages come through the IOP file module, which fills sound
        // memory itself.
        ZkTime_Init();
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, kHeapSize);
        ZkRes_Init();
        ASSERT_EQ(SoundBank_ChunkRegister(), 1);
        ASSERT_EQ(AudioObject_ChunkRegister(), 1);
        ASSERT_EQ(AudioBank_ChunkRegister(), 1);
        ASSERT_EQ(AudioSampleBank_ChunkRegister(), 1);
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
        AudioClientLive::TearDown();
    }
    // Into the disc folder (and the host folder, for a boot that makes the
    // host the default device). The disc is laid out anew at the next load;
    // the file module keeps the sectors it has read, as a disc that never
    // changes allows, so a test writes all its files before its first load.
    void Put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        for (const char* dir : {"/disc/", "/host/"})
            std::ofstream(base + dir + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void Load(const std::string& file)
    {
        if (!laidOut) {
            ASSERT_TRUE(Cdvd_OpenFolder(base + "/disc"));
            laidOut = true;
        }
        ASSERT_EQ(ZkRes_LoadPackage("SOUNDS", file.c_str(), &package, nullptr, nullptr), 1);
        ZkRes_WaitForLoads();
    }
    static SynthSound Synth(const char* name, const char* kind, double seconds)
    {
        SynthSound s;
        s.name = name;
        EXPECT_TRUE(Sound_Synthesise(kind, 22050, seconds, 1, &s));
        return s;
    }

    ZkResPackage package{};
    bool laidOut = false;
    uint32_t heapFree = 0;
    uint32_t soundFree = 0;
};
