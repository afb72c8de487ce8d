// The audio client against the IOP audio module it loads: blocks go by SIF to
// the module, which drives the sound processor; what the client keys on is
// heard in the mix, and the ends the module reports free the voices.
#include <gtest/gtest.h>

#include "Game/audio/zkaudio.h"
#include "Game/audio/zkaudiocmd.h"
#include "Game/audio/zkaudiores.h"
#include "Game/audio/zkvoicegroup.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkiop.h"
#include "Game/core/zklib.h"
#include "Platform/cdvd/cdvd.h"
#include "Platform/host/host.h"
#include "Platform/iop/iop.h"
#include "Platform/spu2/spu2.h"
#include "Platform/spu2/spu2_output.h"
#include "lib/adpcm_encode.h"
#include "../../ps2/iop/code/irx/zkaudio/iop_audio.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

class AudioClientLive : public ::testing::Test {
protected:
    std::string base;

    void SetUp() override
    {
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
        fs::remove_all(base);
    }
    // One module update, then a block out and its reply folded in.
    static void Step()
    {
        Iop_AdvanceTime(iop::kIopTimerPeriodUsec + 1);
        Audio_FlushCommands(0);
        Audio_FlushCommands(0);
    }
};

TEST_F(AudioClientLive, ARefusedBlockIsSentAgainBeforeTheNextOne)
{
    const uint16_t pitch = Audio_VoiceReg(kAudioRegPitch, 5);
    iop::IOP_Audio_InjectBadPacketReplies(2);
    Audio_CmdSetParam(pitch, 0x1234);
    Audio_FlushCommands(0);
    EXPECT_EQ(iop::sceSdGetParam(pitch), 0) << "the refused block did nothing";
    Audio_CmdSetParam(pitch, 0x0800);
    Audio_FlushCommands(0); // resends twice, then sends the new block
    EXPECT_EQ(iop::sceSdGetParam(pitch), 0x0800);
    EXPECT_EQ(g_AudioClient.blocksGivenUp, 0u);
}

TEST_F(AudioClientLive, ABlockRefusedAgainAndAgainIsGivenUpAndTheChannelGoesOn)
{
    const uint16_t pitch = Audio_VoiceReg(kAudioRegPitch, 7);
    iop::IOP_Audio_InjectBadPacketReplies(1000);
    Audio_CmdSetParam(pitch, 0x1234);
    Audio_FlushCommands(0);
    Audio_FlushCommands(0);
    EXPECT_EQ(g_AudioClient.blocksGivenUp, 1u);
    EXPECT_EQ(iop::sceSdGetParam(pitch), 0);
    iop::IOP_Audio_InjectBadPacketReplies(0);
    Audio_CmdSetParam(pitch, 0x0900);
    Audio_FlushCommands(0);
    Audio_FlushCommands(0);
    EXPECT_EQ(iop::sceSdGetParam(pitch), 0x0900);
}

TEST_F(AudioClientLive, AOneShotGroupSoundsThenItsReportedEndFreesItsVoice)
{
    std::vector<int16_t> pcm(28 * 40);
    for (size_t i = 0; i < pcm.size(); i++)
        pcm[i] = int16_t(12000 * std::sin(double(i) * 0.2));
    const std::vector<uint8_t> adpcm = Adpcm_Encode(pcm.data(), pcm.size(), -1);
    ZkArenaBlock* block = ZkArena_Alloc(Audio_GetSoundArena(), 64 * ((adpcm.size() + 63) / 64), 64, 0);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(Audio_WriteSoundMemory(adpcm.data(), block->start, uint32_t(adpcm.size())), 1);
    EXPECT_EQ(std::memcmp(Spu2_GetMemory() + block->start, adpcm.data(), adpcm.size()), 0);

    auto* sound = reinterpret_cast<AudioSound*>(Ee_GetRamBase() + (22u << 20));
    auto* sample = reinterpret_cast<AudioSample*>(sound + 1);
    std::memset(sound, 0, sizeof *sound + sizeof *sample);
    sound->channels = 1;
    sound->samples = sample;
    sample->size = uint32_t(adpcm.size());
    sample->sampleRate = 48000;
    sample->volume = 65535;
    Sound_SetBaseAddress(sound, block->start);

    const uint32_t h = VoiceGroup_Prepare(sound);
    const int voice = VoiceGroup_GetVoice(h, 0);
    ASSERT_GE(voice, 0);
    VoiceGroup_Start(h);
    Audio_FlushCommands(0);
    EXPECT_TRUE(g_AudioClient.voices[voice].flags & kAudioVoiceKeyed);

    std::vector<int16_t> out(2 * kSpu2FramesPerField);
    int loud = 0;
    for (int field = 0; field < 4; ++field) {
        Spu2_Mix(out.data(), kSpu2FramesPerField);
        for (int16_t s : out)
            loud = std::max(loud, std::abs(int(s)));
        Step();
        Audio_UpdateVoices();
    }
    EXPECT_GT(loud, 500) << "the keyed voice is heard";
    Step();
    Audio_UpdateVoices();
    EXPECT_EQ(g_AudioClient.voices[voice].flags, 0) << "its end freed it";
}

} // namespace
