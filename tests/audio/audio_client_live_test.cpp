// The audio client against the IOP audio module it loads: blocks go by SIF to
// the module, which drives the sound processor; what the client keys on is
// heard in the mix, and the ends the module reports free the voices.
#include <gtest/gtest.h>

#include "Game/audio/zkaudiores.h"
#include "Platform/spu2/spu2_output.h"
#include "lib/adpcm_encode.h"
#include "lib/stream_writer.h"
#include "support/audio_live_fixture.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Two different values go to one register, so the final read tells which block the module applied
// last. If the refused 0x1234 were sent again after the new block, the register would end at
// 0x1234 instead of 0x0800.
TEST_F(AudioClientLive, ARefusedBlockIsSentAgainBeforeTheNextOne)
{
    const uint16_t pitch = Audio_VoiceReg(kAudioRegPitch, 5);
    // Two refusals are spread over the two flushes: the first flush uses one up and leaves the
    // register at 0. In the second flush the first resend meets the other, the next resend
    // delivers 0x1234, and only then does 0x0800 go out.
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
    // Far more refusals than the client has retries for, so the block can't get through by luck
    // during the two flushes below.
    iop::IOP_Audio_InjectBadPacketReplies(1000);
    Audio_CmdSetParam(pitch, 0x1234);
    Audio_FlushCommands(0);
    Audio_FlushCommands(0);
    // Exactly one block is counted: the retries of a single block must not add up as several
    // losses. The register still at 0 shows that no retry slipped through.
    EXPECT_EQ(g_AudioClient.blocksGivenUp, 1u);
    EXPECT_EQ(iop::sceSdGetParam(pitch), 0);
    // Ends the refusals that are left over from the 1000, so that the next block tests the channel
    // and not the retry limit.
    iop::IOP_Audio_InjectBadPacketReplies(0);
    Audio_CmdSetParam(pitch, 0x0900);
    // Two flushes come before the read, so the check doesn't depend on the new block going out in
    // the first one.
    Audio_FlushCommands(0);
    Audio_FlushCommands(0);
    EXPECT_EQ(iop::sceSdGetParam(pitch), 0x0900);
}

TEST_F(AudioClientLive, AOneShotGroupSoundsThenItsReportedEndFreesItsVoice)
{
    // The encoder packs 28 samples into each 16-byte unit, so this is 40 whole units: 1120
    // samples, or about 23 ms at 48000 Hz. It is short enough to end within the fields mixed
    // below.
    std::vector<int16_t> pcm(28 * 40);
    for (size_t i = 0; i < pcm.size(); i++)
        pcm[i] = int16_t(12000 * std::sin(double(i) * 0.2));
    const std::vector<uint8_t> adpcm = Adpcm_Encode(pcm.data(), pcm.size(), -1);
    // The size is rounded up to a multiple of 64: 650 bytes would give (650 + 63) / 64 = 11, and
    // so 704.
    ZkArenaBlock* block = ZkArena_Alloc(Audio_GetSoundArena(), 64 * ((adpcm.size() + 63) / 64), 64, 0);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(Audio_WriteSoundMemory(adpcm.data(), block->start, uint32_t(adpcm.size())), 1);
    // The transfer is checked against the sound processor's memory itself, so a later silence
    // can't be blamed on missing waveforms.
    EXPECT_EQ(std::memcmp(Spu2_GetMemory() + block->start, adpcm.data(), adpcm.size()), 0);

    // The descriptor is built by hand 22 MiB into EE RAM, with its one sample record directly
    // behind it. The memset below counts on the two being adjacent, as it clears both with one
    // call.
    auto* sound = reinterpret_cast<AudioSound*>(Ee_GetRamBase() + (22u << 20));
    auto* sample = reinterpret_cast<AudioSample*>(sound + 1);
    std::memset(sound, 0, sizeof *sound + sizeof *sample);
    sound->channels = 1;
    sound->samples = sample;
    sample->size = uint32_t(adpcm.size());
    sample->sampleRate = 48000;
    sample->volume = 65535;
    // The base is set once the channel count and the sample record are in place. The sample's own
    // start address is still 0 from the memset, so it stands for the beginning of the block.
    Sound_SetBaseAddress(sound, block->start);

    const uint32_t h = VoiceGroup_Prepare(sound);
    const int voice = VoiceGroup_GetVoice(h, 0);
    ASSERT_GE(voice, 0);
    VoiceGroup_Start(h);
    Audio_FlushCommands(0);
    EXPECT_TRUE(g_AudioClient.voices[voice].flags & kAudioVoiceKeyed);

    // A frame is a left and a right 16-bit value, hence twice the number of frames.
    std::vector<int16_t> out(2 * kSpu2FramesPerField);
    int loud = 0;
    // Each round mixes first, so that the voice can run to its end, and only then lets that end
    // travel to the client. The peak is kept over all four fields, since the sound fills only part
    // of them.
    for (int field = 0; field < 4; ++field) {
        Spu2_Mix(out.data(), kSpu2FramesPerField);
        for (int16_t s : out)
            loud = std::max(loud, std::abs(int(s)));
        Step();
        Audio_UpdateVoices();
    }
    EXPECT_GT(loud, 500) << "the keyed voice is heard";
    // One more round without mixing gives an end reached in the last mixed field time to arrive
    // before the flags are read.
    Step();
    Audio_UpdateVoices();
    EXPECT_EQ(g_AudioClient.voices[voice].flags, 0) << "its end freed it";
}

} // namespace

// ---- sounds loaded from packages ----

#include "Game/core/zkheap.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "lib/package_writer.h"
#include "lib/sound_writer.h"

#include <fstream>

namespace {

// Start of the main heap's memory, which is a part of EE RAM and is not owned here. It is null
// until SetUp sets it.
alignas(16) uint8_t* s_heap = nullptr;
// With its start at 24 MiB the heap covers EE RAM from 24 to 28 MiB, clear of the descriptors that
// tests build by hand at 22 MiB.
constexpr uint32_t kHeapSize = 4u << 20;

// The environment variable wins if it is set and not empty. Otherwise the folder is found from the
// running program: /x/build/tests/t gives /x/build/disc, whatever the working directory is.
std::string DefaultDisc()
{
    const char* env = std::getenv("ZK_TEST_DISC");
    return env && *env ? std::string(env)
                       : (fs::canonical("/proc/self/exe").parent_path().parent_path() / "disc").string();
}

// Adds the heap, the resource system and the four sound chunk handlers to the live client. Tests
// load each package under the one name SOUNDS, which lets TearDown unload it and then check that
// neither heap nor sound memory has leaked.
class AudioSounds : public AudioClientLive {
protected:
    void SetUp() override
    {
        AudioClientLive::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // asked for here before anything is built on top.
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
        // The two baselines are taken after all set-up, so that what the handlers and the resource
        // system hold for themselves doesn't count as a leak.
        heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
        soundFree = Audio_GetSoundArena()->freeTotal;
    }
    void TearDown() override
    {
        // The unload must come before the two comparisons, as a loaded package still holds heap
        // and sound memory. It also runs after tests that have already unloaded the package
        // themselves. The rest is undone in the reverse order of SetUp.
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
        // The folder is opened at the first load and not in SetUp, because the files a test puts
        // there have to exist by then. Later loads in the same test use the same layout.
        if (!laidOut) {
            ASSERT_TRUE(Cdvd_OpenFolder(base + "/disc"));
            laidOut = true;
        }
        // The package record is a member of the fixture, so it outlives the load and tests can
        // read its bank afterwards. The wait below keeps Load from returning early, so items can
        // be looked up at once. A failed assertion leaves only Load, and the test goes on.
        ASSERT_EQ(ZkRes_LoadPackage("SOUNDS", file.c_str(), &package, nullptr, nullptr), 1);
        ZkRes_WaitForLoads();
    }
    // The name is what the package lookup uses, while the kind picks the generator, so two sounds
    // of one kind can have different names. The rate is fixed at 22050 Hz, which the tests rely on
    // when they check sample rates.
    static SynthSound Synth(const char* name, const char* kind, double seconds)
    {
        SynthSound s;
        s.name = name;
        EXPECT_TRUE(Sound_Synthesise(kind, 22050, seconds, 1, &s));
        return s;
    }

    // Filled by Load and used again by each later Load, which is why the tests that loop over
    // files unload in between.
    ZkResPackage package{};
    bool laidOut = false;
    // Free bytes of the main heap before a test loads anything; TearDown expects the same number
    // again.
    uint32_t heapFree = 0;
    // The same for sound memory. A test that holds a block of its own across the end of its body
    // must set this anew, or TearDown fails.
    uint32_t soundFree = 0;
};

// Plain sounds and the sounds inside a bank are both found under this type. Sounds added as high
// ones are found under HiAu instead.
constexpr uint32_t kAudo = ZkRes_FourCC("AUDO");

// Follows one sound through three stages: the loaded descriptor, the bytes in sound memory, and
// the WAV that the output writes.
TEST_F(AudioSounds, TheDefaultWhistlePlaysThroughTheModuleIntoTheWav)
{
    std::ifstream in(DefaultDisc() + "/gamesnd.iff", std::ios::binary);
    ASSERT_TRUE(in) << "the default data set's sounds";
    Put("gamesnd.iff", std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    Load("gamesnd.iff");

    const auto* whistle = static_cast<const AudioSound*>(ZkRes_FindItem("SOUNDS", kAudo, "whistle"));
    ASSERT_NE(whistle, nullptr);
    ASSERT_EQ(whistle->channels, 1u);
    const AudioSample& s = whistle->samples.Get()[0];
    EXPECT_EQ(s.sampleRate, 22050u);
    // With one channel the first sample starts where the sound does, and the sound starts where
    // its block does, so all three addresses agree.
    EXPECT_EQ(s.startAddress, whistle->baseAddress);
    EXPECT_EQ(whistle->baseAddress, whistle->block->start);
    EXPECT_GE(s.startAddress, kAudioSoundMemoryStart);
    // The waveforms in sound memory are the encoder's of the generator's whistle.
    SynthSound again;
    // The arguments must match those the data set was made with. A change to the generator or the
    // encoder fails here until the data set is built again.
    ASSERT_TRUE(Sound_Synthesise("whistle", 22050, 0.45, 1, &again));
    const std::vector<uint8_t> adpcm = Adpcm_Encode(again.pcm.data(), again.pcm.size(), -1);
    // The sizes are asserted first, so that the memcmp below never runs past either buffer.
    ASSERT_EQ(s.size, adpcm.size());
    EXPECT_EQ(std::memcmp(Spu2_GetMemory() + s.startAddress, adpcm.data(), adpcm.size()), 0);
    EXPECT_NE(ZkRes_FindItem("SOUNDS", ZkRes_FourCC("HiAu"), "buzzer"), nullptr);
    EXPECT_NE(ZkRes_FindItem("SOUNDS", ZkRes_FourCC("AUSB"), "squeaks"), nullptr);

    const std::string wav = base + "/out.wav";
    Spu2OutputConfig config;
    config.wavPath = wav;
    ASSERT_TRUE(Spu2_StartOutput(config));
    const uint32_t h = VoiceGroup_Prepare(whistle);
    const int voice = VoiceGroup_GetVoice(h, 0);
    ASSERT_GE(voice, 0);
    // A pitch of 4096 plays at 48000 Hz, so 22050 Hz needs 4096 * 22050 / 48000 = 1881.6, which
    // integer division cuts to 1881.
    EXPECT_EQ(g_AudioSpu.voices[voice].pitch, 4096 * 22050 / 48000);
    VoiceGroup_Start(h);
    Audio_FlushCommands(0);
    // The fields must outlast the 0.45 s whistle, or its voice would still be in use and the
    // recording cut short.
    const int fields = 40;
    for (int f = 0; f < fields; ++f) {
        Spu2_OnFields(1);
        Step();
        Audio_UpdateVoices();
    }
    // The output is stopped before the WAV is opened, so that the file is complete when its size
    // is checked.
    Spu2_StopOutput();
    EXPECT_EQ(g_AudioClient.voices[voice].flags, 0) << "the whistle's end freed its voice";

    std::ifstream w(wav, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(w)), {});
    ASSERT_EQ(bytes.size(), size_t(kSpu2WavHeaderBytes) + size_t(fields) * kSpu2FramesPerField * 4);
    // Puts the two little-endian bytes together and lets the cast restore the sign: 0x38, 0xFF
    // becomes 0xFF38, which is -200.
    auto left = [&](size_t f) {
        const uint8_t* p = bytes.data() + kSpu2WavHeaderBytes + f * 4;
        return int16_t(p[0] | p[1] << 8);
    };
    const size_t frames = (bytes.size() - kSpu2WavHeaderBytes) / 4;
    // The start values are the wrong way round on purpose: if no frame is loud enough, first stays
    // above last and the assertion below fails.
    size_t first = frames, last = 0;
    for (size_t f = 0; f < frames; ++f)
        if (std::abs(int(left(f))) > 200) {
            first = std::min(first, f);
            last = f;
        }
    ASSERT_LT(first, last) << "the whistle is heard";
    // As long as the whistle (0.45 s), at its pitch (about 2.9 kHz).
    EXPECT_NEAR(double(last - first) / 48000.0, 0.45, 0.03);
    // A tone crosses zero twice in each cycle, so half the crossings over the time gives its
    // frequency. At 2900 Hz, 0.45 s holds about 2610 of them.
    int crossings = 0;
    for (size_t f = first + 1; f <= last; ++f)
        crossings += (left(f - 1) < 0) != (left(f) < 0);
    EXPECT_NEAR(crossings / 2.0 / (double(last - first) / 48000.0), 2900.0, 250.0);
}

TEST_F(AudioSounds, AHighSoundEndsAtTheTopOfTheLargestRangeAndAPlainOneTakesTheBestFit)
{
    // A hole of 4 KiB low in the arena: the small plain sound fits it.
    ZkArenaBlock* a = ZkArena_Alloc(Audio_GetSoundArena(), 4096, 64, 0);
    // This small block stays allocated above the hole, so that freeing the first one can't merge
    // it with the large free range.
    ZkArenaBlock* b = ZkArena_Alloc(Audio_GetSoundArena(), 64, 64, 0);
    ZkArena_Free(a);
    // The baseline now leaves out the block still held, so TearDown's check holds even if an
    // assertion ends the test early.
    soundFree = Audio_GetSoundArena()->freeTotal;
    PackageWriter w;
    // At 22050 Hz, 0.03 s is about 660 samples, or some 400 bytes encoded, which fits the
    // 4096-byte hole easily.
    Sound_AddObject(&w, Synth("low", "click", 0.03), false);
    Sound_AddObject(&w, Synth("high", "click", 0.03), true);
    Put("two.iff", w.bytes);
    Load("two.iff");
    const auto* low = static_cast<const AudioSound*>(ZkRes_FindItem("SOUNDS", kAudo, "low"));
    const auto* high = static_cast<const AudioSound*>(ZkRes_FindItem("SOUNDS", ZkRes_FourCC("HiAu"), "high"));
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_LT(low->block->start + low->block->size, kAudioSoundMemoryStart + 4096) << "in the hole";
    // An exact match, not a bound: the block has to end on the last byte of sound memory, with no
    // gap left above it.
    EXPECT_EQ(high->block->start + high->block->size, kAudioSoundMemoryEnd);
    // The package goes first, then the block, and the baseline is raised again to count the space
    // that both have returned.
    ZkRes_UnloadPackage("SOUNDS");
    ZkArena_Free(b);
    soundFree = Audio_GetSoundArena()->freeTotal;
}

TEST_F(AudioSounds, ADamagedSoundChunkIsSkippedAndTheNextOneLoads)
{
    const SynthSound good = Synth("good", "click", 0.03);
    const SynthSound bad = Synth("bad", "bounce", 0.05);
    // Each damage function gets the body and the two sizes the chunk header will state, so it can
    // make them disagree with each other.
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>& body, uint32_t& resident, uint32_t& transient);
    } cases[] = {
        {"descriptor larger than the chunk", [](std::vector<uint8_t>&, uint32_t& r, uint32_t&) { r = 1u << 30; }},
        {"waveforms larger than the chunk", [](std::vector<uint8_t>&, uint32_t&, uint32_t& t) { t += 4096; }},
        {"more sound memory than there is",
         [](std::vector<uint8_t>& body, uint32_t&, uint32_t& t) {
             // The 3 MiB asked for is more than the 2 MiB of sound memory. The body grows by as
             // much, so the stated sizes still fit the chunk and it is the allocation that has to
             // fail.
             t = 0x300000;
             body.resize(body.size() + 0x300000);
         }},
        {"sample beyond the waveforms",
         [](std::vector<uint8_t>& body, uint32_t&, uint32_t& t) {
             // The sample record's size field: item 32 + name, data at 48, sample at +24.
             const uint32_t size = t + 16;
             std::memcpy(&body[48 + 24], &size, 4);
         }},
        {"samples pointer out of the descriptor",
         [](std::vector<uint8_t>& body, uint32_t&, uint32_t&) {
             const uint32_t far = 100000;
             std::memcpy(&body[48 + 8], &far, 4);
         }},
        {"waveforms not whole 16-byte units",
         [](std::vector<uint8_t>&, uint32_t&, uint32_t& t) { t -= 8; }},
        {"five channels",
         [](std::vector<uint8_t>& body, uint32_t&, uint32_t&) {
             const uint32_t five = 5;
             std::memcpy(&body[48], &five, 4);
         }},
    };
    // The number is the case's place in the array, found from its address, so the third case gives
    // damaged2.iff. It works only on a reference into the array; a copy of the case would give a
    // meaningless index.
    auto name = [&](const Case& c) { return "damaged" + std::to_string(&c - cases) + ".iff"; };
    for (const Case& c : cases) {
        uint32_t resident = 0, transient = 0;
        std::vector<uint8_t> body = Sound_BuildObjectBody(bad, &resident, &transient);
        c.damage(body, resident, transient);
        PackageWriter w;
        // The body's real length and the two stated sizes are passed separately, which is what
        // lets a case lie about one of them.
        PackageWriter_AddChunk(&w, kAudo, body.data(), uint32_t(body.size()), resident, transient);
        Sound_AddObject(&w, good);
        Put(name(c), w.bytes);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(name(c));
        // The good sound after the bad one is the real test: it is found only if the reader
        // skipped the damaged chunk by its true length.
        EXPECT_EQ(ZkRes_FindItem("SOUNDS", kAudo, "bad"), nullptr);
        EXPECT_NE(ZkRes_FindItem("SOUNDS", kAudo, "good"), nullptr);
        ZkRes_UnloadPackage("SOUNDS");
        // Checked for each case, not just in TearDown, so that a leak is reported with the case
        // that caused it.
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
        EXPECT_EQ(Audio_GetSoundArena()->freeTotal, soundFree);
    }
}

TEST_F(AudioSounds, ABankPlacesItsSoundsInItsBlockAndIsFoundByName)
{
    const std::vector<SynthSound> sounds = {Synth("rim", "rim", 0.1), Synth("net", "net", 0.08)};
    const SoundBankParts parts = Sound_BuildBank(sounds);
    PackageWriter w;
    Sound_AddBank(&w, parts);
    Put("bank.iff", w.bytes);
    Load("bank.iff");
    ZkResSoundBank* bank = package.soundBank;
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->state, uint32_t(kZkResBankReady));
    EXPECT_EQ(std::memcmp(Spu2_GetMemory() + bank->soundAddress, parts.waveforms.data(), parts.waveforms.size()), 0);
    const auto* net = static_cast<const AudioSound*>(ZkRes_FindItem("SOUNDS", kAudo, "net"));
    ASSERT_NE(net, nullptr);
    // The waveforms of a bank lie end to end in the order given, so the second sound begins
    // exactly one encoded rim after the bank's start.
    const uint32_t rimBytes = uint32_t(Adpcm_Encode(sounds[0].pcm.data(), sounds[0].pcm.size(), -1).size());
    EXPECT_EQ(net->baseAddress, bank->soundAddress + rimBytes);
    EXPECT_EQ(net->samples.Get()[0].startAddress, bank->soundAddress + rimBytes);
    EXPECT_EQ(net->samples.Get()[0].sampleRate, 22050u);
}

TEST_F(AudioSounds, ABankReadStraightIntoSoundMemoryPlaysTheSamplesItsWaveformsHold)
{
    const std::vector<SynthSound> sounds = {Synth("rim", "rim", 0.5), Synth("net", "net", 0.4)};
    const SoundBankParts parts = Sound_BuildBank(sounds);
    // Guards the heap squeeze below: only waveforms clearly larger than the 4096 bytes left there
    // could fail to find a buffer.
    ASSERT_GT(parts.waveforms.size(), 8192u);
    PackageWriter w;
    Sound_AddBank(&w, parts);
    Put("bigbank.iff", w.bytes);
    // No EE buffer of the waveforms' size is taken on the way.
    ZkHeap* heap = ZkLib_GetMainHeap();
    void* most = ZkHeap_AllocWithFallback(heap, ZkHeap_GetLargestFree(heap) - 4096);
    ASSERT_NE(most, nullptr);
    Load("bigbank.iff");
    ZkHeap_Free(most);
    const auto* net = static_cast<const AudioSound*>(ZkRes_FindItem("SOUNDS", kAudo, "net"));
    ASSERT_NE(net, nullptr);

    // The same waveforms copied in by a voice transfer play the same samples:
    // the bank's sound on the left, the copy on the right, keyed on together.
    const AudioSample& s = net->samples.Get()[0];
    // The size is rounded up to the next multiple of 64 by clearing the low six bits: 5000 gives
    // 5063, and then 5056.
    ZkArenaBlock* block = ZkArena_Alloc(Audio_GetSoundArena(), (s.size + 63) & ~63u, 64, 0);
    ASSERT_NE(block, nullptr);
    // The loaded start address is absolute, so the bank's own address is taken off to find the net
    // within the waveforms in hand.
    const uint32_t offset = s.startAddress - package.soundBank->soundAddress;
    ASSERT_EQ(Audio_WriteSoundMemory(parts.waveforms.data() + offset, block->start, s.size), 1);
    auto* copy = reinterpret_cast<AudioSound*>(Ee_GetRamBase() + (22u << 20));
    auto* sample = reinterpret_cast<AudioSample*>(copy + 1);
    *copy = {};
    copy->channels = 1;
    copy->samples = sample;
    *sample = s;
    // The copied record still holds its address inside the bank. It is cleared so that setting the
    // base puts the sample at the start of the copy's block.
    sample->startAddress = 0;
    Sound_SetBaseAddress(copy, block->start);
    const uint32_t left = VoiceGroup_Prepare(net);
    const uint32_t right = VoiceGroup_Prepare(copy);
    VoiceGroup_SetPan(left, -32768);
    VoiceGroup_SetPan(right, 32767);
    // Both starts go out with the one flush below. A flush between them could key the voices on at
    // different times, and the comparison of samples would fail.
    VoiceGroup_Start(left);
    VoiceGroup_Start(right);
    Audio_FlushCommands(0);
    int loud = 0;
    size_t differ = 0;
    for (int f = 0; f < 10; ++f) {
        const std::vector<int16_t> out = MixField();
        // Each step is one frame, the bank's sound first and the copy second. The peak is needed
        // as well, since two silent channels would also agree.
        for (size_t i = 0; i + 1 < out.size(); i += 2) {
            loud = std::max(loud, std::abs(int(out[i])));
            differ += out[i] != out[i + 1];
        }
    }
    VoiceGroup_Stop(left);
    VoiceGroup_Stop(right);
    // The copy's block belongs to this test and not to the package, so it has to be given back
    // before TearDown compares the free space.
    ZkArena_Free(block);
    EXPECT_GT(loud, 500) << "the bank's net is heard";
    EXPECT_EQ(differ, 0u);
}

TEST_F(AudioSounds, BankWaveformsOfPartUnitsAreSkippedAndTheBankHoldsNoSoundButLoads)
{
    const std::vector<SynthSound> sounds = {Synth("rim", "rim", 0.1)};
    SoundBankParts parts = Sound_BuildBank(sounds);
    // Taking off 8 bytes leaves half a 16-byte unit at the end.
    parts.waveforms.resize(parts.waveforms.size() - 8);
    PackageWriter w;
    Sound_AddBank(&w, parts);
    Put("partbank.iff", w.bytes);
    Load("partbank.iff");
    EXPECT_EQ(ZkRes_FindItem("SOUNDS", kAudo, "rim"), nullptr);
    ASSERT_NE(package.soundBank, nullptr);
    EXPECT_EQ(package.soundBank->state, uint32_t(kZkResBankReady)) << "the bank's end is still read";
}

TEST_F(AudioSounds, ABankDirectoryThatLeadsOutsideItselfOrItsWaveformsHoldsNoSound)
{
    const std::vector<SynthSound> sounds = {Synth("rim", "rim", 0.1), Synth("net", "net", 0.08)};
    struct Case {
        const char* what;
        void (*damage)(SoundBankParts& p);
    } cases[] = {
        {"an entry past the directory", [](SoundBankParts& p) { p.directory[22] = 0x7F; }},
        {"a count larger than the directory", [](SoundBankParts& p) { p.directory[0] = 200; }},
        {"waveforms past the bank's block",
         [](SoundBankParts& p) {
             const uint32_t far = 1u << 20;
             std::memcpy(&p.directory[24 + 64 + 12], &far, 4); // the second sound's waveform offset
         }},
        {"a sample longer than the waveforms",
         [](SoundBankParts& p) {
             const uint32_t big = 1u << 20;
             std::memcpy(&p.directory[24 + 24], &big, 4);
         }},
    };
    auto name = [&](const Case& c) { return "bank" + std::to_string(&c - cases) + ".iff"; };
    for (const Case& c : cases) {
        // The parts are built again for each case, so that damage from one doesn't carry over to
        // the next.
        SoundBankParts parts = Sound_BuildBank(sounds);
        c.damage(parts);
        PackageWriter w;
        Sound_AddBank(&w, parts);
        Put(name(c), w.bytes);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(name(c));
        // Both sounds have to be missing, even where only one entry was damaged: one bad entry
        // costs the whole bank its sounds.
        EXPECT_EQ(ZkRes_FindItem("SOUNDS", kAudo, "rim"), nullptr);
        EXPECT_EQ(ZkRes_FindItem("SOUNDS", kAudo, "net"), nullptr);
        ZkRes_UnloadPackage("SOUNDS");
        EXPECT_EQ(Audio_GetSoundArena()->freeTotal, soundFree);
    }
}

TEST_F(AudioClientLive, AStreamPlaysItsQueuedFileThroughItsRingAndCountsWhatItPlayed)
{
    // The outer vector has an entry for each channel, so this is a mono stream. Its 20000 samples
    // last about 0.42 s at 48000 Hz.
    std::vector<std::vector<int16_t>> pcm(1);
    for (int i = 0; i < 20000; i++)
        pcm[0].push_back(int16_t(9000 * std::sin(i * 0.05)));
    const std::vector<uint8_t> file = StreamFile_Encode(pcm, 48000, 8192);
    // Written in capitals but queued below as tune.str, so the lookup on the disc must not depend
    // on case.
    std::ofstream(base + "/disc/TUNE.STR", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    ASSERT_TRUE(Cdvd_OpenFolder(base + "/disc"));

    auto* stream = reinterpret_cast<ZkAudioStream*>(Ee_GetRamBase() + (22u << 20));
    ZkAudioStreamDescription d{};
    // The stream is described by the header at the front of the file itself, so its format can't
    // differ from the data queued later.
    std::memcpy(&d.header, file.data(), sizeof d.header);
    Audio_StreamInitSystem();
    ASSERT_EQ(Audio_StreamCreateFromHeader(stream, &d), 1);
    // The two numbers are where the data starts and ends in the file, not a start and a length:
    // the queue call returns their difference, which leaves out the header.
    const ZkAudioStreamFile tune{"tune.str", kStreamFileHeaderBytes, uint32_t(file.size())};
    const uint32_t bytes = uint32_t(file.size()) - kStreamFileHeaderBytes;
    EXPECT_EQ(Audio_StreamQueueFile(stream, &tune), bytes);
    Audio_StreamStart(stream);
    Audio_FlushCommands(0);
    std::vector<int16_t> out(2 * kSpu2FramesPerField);
    int loud = 0;
    // The loop ends as soon as the stream reports all its bytes played. The limit of 40 fields
    // only stops a stuck stream from hanging the test.
    for (int field = 0; field < 40 && !Audio_StreamHasPlayed(stream, bytes); ++field) {
        Spu2_Mix(out.data(), kSpu2FramesPerField);
        for (int16_t v : out)
            loud = std::max(loud, std::abs(int(v)));
        Step();
    }
    EXPECT_TRUE(Audio_StreamHasPlayed(stream, bytes));
    EXPECT_EQ(Audio_GetStreamBytesLeft(stream->slot), 0);
    EXPECT_GT(loud, 1000) << "the stream is heard";
    Audio_StreamDestroy(stream);
    // The destroyed stream was the only one started, so the list must be empty; an entry left
    // there would point to a dead stream.
    EXPECT_EQ(Audio_GetStartedStreams(), nullptr);
    Step();
}

} // namespace
