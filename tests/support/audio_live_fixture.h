// The audio client against the IOP audio module it loads, on a scratch disc:
// blocks go by SIF to the module, which drives the sound processor, whose
// mix the tests read.
#pragma once

#include <gtest/gtest.h>

#include "Game/audio/Mixer.h"
#include "Game/audio/StreamPlayer.h"
#include "Game/audio/zkaudio.h"
#include "Game/audio/zkaudiocmd.h"
#include "Game/audio/zkvoicegroup.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkiop.h"
#include "Game/core/zklib.h"
#include "Game/data/GameSettings.h"
#include "Platform/cdvd/cdvd.h"
#include "Platform/host/host.h"
#include "Platform/iop/iop.h"
#include "Platform/spu2/spu2.h"
#include "Platform/spu2/spu2_output.h"
#include "../../ps2/iop/code/irx/zkaudio/iop_audio.h"

#include <unistd.h>

#include <filesystem>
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
