// The mixer: factor chains, the category nodes that follow the volume
// settings, the "Audio Presentation" presets with the custom row, and the
// levels they give in the sound processor's mix.
#include <gtest/gtest.h>

#include "Game/audio/Mixer.h"
#include "Game/audio/StreamPlayer.h"
#include "Game/audio/zkaudiores.h"
#include "Game/data/GameSettings.h"
#include "lib/adpcm_encode.h"
#include "support/audio_live_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Chains keep 4-byte addresses: their nodes live in static memory.
VolumeNode s_a, s_b, s_c;
// The reference node holds the address of this float, so a later change shows in the chain without
// another init.
float s_gain = 0.5f;

TEST(VolumeChains, AChainMultipliesItsNodesAndAnUnknownKindCountsAsOne)
{
    // Built from the far end, because a node takes the address of the next one. The order is s_a,
    // s_b, s_c: 0.8 x 0.5 x 0.5 = 0.2.
    VolumeNode_InitFixed(&s_c, nullptr, 0.5f);
    VolumeNode_InitRef(&s_b, &s_gain, &s_c);
    VolumeNode_InitFixed(&s_a, &s_b, 0.8f);
    EXPECT_FLOAT_EQ(VolumeNode_Eval(&s_a, 1.0f), 0.8f * 0.5f * 0.5f);
    s_gain = 0.25f; // a reference reads the float as it is now
    EXPECT_FLOAT_EQ(VolumeNode_Eval(&s_a, 2.0f), 2.0f * 0.8f * 0.25f * 0.5f);
    s_b.kind = 7;
    // An unknown kind does not cut the chain. Its factor is 1 and s_c still counts: 0.8 x 0.5 =
    // 0.4.
    EXPECT_FLOAT_EQ(VolumeNode_Eval(&s_a, 1.0f), 0.8f * 0.5f);
    // An empty chain gives back the value it was handed.
    EXPECT_FLOAT_EQ(VolumeNode_Eval(nullptr, 0.7f), 0.7f);
    // Set changes constant nodes only.
    VolumeNode_InitRef(&s_b, &s_gain, &s_c);
    VolumeNode_Set(&s_b, 0.0f);
    EXPECT_FLOAT_EQ(s_gain, 0.25f);
    VolumeNode_Set(&s_c, 1.0f);
    EXPECT_FLOAT_EQ(VolumeNode_Eval(&s_a, 1.0f), 0.8f * 0.25f);
    // A chain that comes back on itself ends.
    s_c.next = &s_a;
    // What matters is that the call returns at all; the value is only required not to be negative.
    EXPECT_GE(VolumeNode_Eval(&s_a, 1.0f), 0.0f);
    // The float is static and outlives the test, so it gets back the value a repeated run starts
    // from.
    s_gain = 0.5f;
}

TEST(VolumeChains, AChainResultBecomesAVoiceVolumeWithinRange)
{
    // The result is cut, not rounded: 0.5 x 65535 = 32767.5 gives 32767. Values outside 0 to 1 go
    // to the nearer end. NaN needs its own row, since comparisons with it are false and could let
    // it slip past a plain clamp.
    const struct {
        float x;
        uint32_t volume;
    } cases[] = {{0.0f, 0},        {1.0f, 65535},  {0.5f, 32767}, {1.5f, 65535},
                 {-0.2f, 0},       {0.25f, 16383}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Volume_ToU16(c.x), c.volume) << c.x;
}

// Starts each test from the first preset with no custom row, and puts the whole settings block
// back afterwards.
class Presets : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = g_GameSettings;
        // The custom row lives in the preset table, not in the settings, so restoring the settings
        // alone would carry it over into the next test.
        Preset_ResetCustom();
        g_GameSettings.OptAudioPresentation = kAudioPresetDefault;
        // Selecting an entry does not move the volumes; applying it copies the row into them.
        Preset_Apply();
    }
    void TearDown() override
    {
        Preset_ResetCustom();
        g_GameSettings = saved;
    }
    static float Setting(int category) { return *Mixer_GetCategorySetting(category); }
    static int32_t Selected() { return g_GameSettings.OptAudioPresentation; }
    GameSettings saved{};
};

TEST_F(Presets, APresetSetsTheEightVolumesAndTheExtraFromItsColumns)
{
    Preset_Next();
    Preset_Next(); // "In Stands"
    // Stops here if the cycle landed elsewhere, since the volumes below belong to this one row.
    ASSERT_EQ(Selected(), kAudioPresetInStands);
    const GameSettings& s = g_GameSettings;
    EXPECT_FLOAT_EQ(s.VolCommentary, 0.0f);
    EXPECT_FLOAT_EQ(s.VolPA, 0.80f);
    EXPECT_FLOAT_EQ(s.VolBandMusic, 1.00f);
    EXPECT_FLOAT_EQ(s.VolChantMusic, 0.80f);
    EXPECT_FLOAT_EQ(s.VolSoundEffects, 0.70f);
    EXPECT_FLOAT_EQ(s.VolMusic, 0.82f);
    EXPECT_FLOAT_EQ(s.VolCrowd, 0.75f);
    EXPECT_FLOAT_EQ(s.VolChatter, 0.40f);
    EXPECT_FLOAT_EQ(s.VolPresetExtra, 0.50f);
}

TEST_F(Presets, WithNoVolumeChangedThePresetOptionCyclesThroughFiveEntries)
{
    std::vector<int32_t> forward, backward;
    for (int i = 0; i < 6; ++i) {
        Preset_Next();
        forward.push_back(Selected());
    }
    for (int i = 0; i < 6; ++i) {
        Preset_Previous();
        backward.push_back(Selected());
    }
    // Six steps over five entries show the wrap: forward from 0 passes 4 and returns to 0,
    // backward passes 0 and goes to 4. The custom entry is left out while no volume has been
    // changed.
    EXPECT_EQ(forward, (std::vector<int32_t>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(backward, (std::vector<int32_t>{0, 4, 3, 2, 1, 0}));
    // A damaged setting starts again at the first.
    g_GameSettings.OptAudioPresentation = 77;
    Preset_Next();
    EXPECT_EQ(Selected(), 0);
}

// A step is 0.025 and stops at the ends: 0.98 would become 1.005 and is held at 1.0. A step that
// moves nothing must leave the preset alone.
TEST_F(Presets, VolumeStepsStayWithinZeroAndOneAndOnlyAChangeSelectsCustom)
{
    const struct {
        const char* what;
        float from;
        bool up;
        float to;
    } cases[] = {
        {"up from 0.98", 0.98f, true, 1.0f},   {"up at 1.0", 1.0f, true, 1.0f},
        {"up from 0.5", 0.5f, true, 0.525f},   {"down from 0.01", 0.01f, false, 0.0f},
        {"down at 0", 0.0f, false, 0.0f},      {"down from 0.5", 0.5f, false, 0.475f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have made the custom row available, which would spoil the last check
        // of this one.
        Preset_ResetCustom();
        g_GameSettings.OptAudioPresentation = kAudioPresetOnFloor;
        g_GameSettings.VolCrowd = c.from;
        if (c.up)
            g_MixerVolumeOptions[kMixerCrowd].up();
        else
            g_MixerVolumeOptions[kMixerCrowd].down();
        EXPECT_FLOAT_EQ(g_GameSettings.VolCrowd, c.to);
        // Both numbers come from the table, so an exact comparison is enough.
        const bool changed = c.from != c.to;
        EXPECT_EQ(Selected(), changed ? kAudioPresetCustom : kAudioPresetOnFloor);
        EXPECT_EQ(Preset_IsCustomAvailable(), changed ? 1 : 0);
    }
}

TEST_F(Presets, TheCustomRowKeepsTheChangedVolumesWhenCycledAwayAndBack)
{
    Preset_Next(); // "TV Broadcast": PA 0.50
    g_MixerVolumeOptions[kMixerPa].up();
    ASSERT_EQ(Selected(), kAudioPresetCustom);
    // A reference to the row in the table, so the later checks see what the steps wrote there.
    const AudioPreset& custom = g_AudioPresets[kAudioPresetCustom];
    // The row is the preset it came from, with the changed volume.
    EXPECT_FLOAT_EQ(custom.levels[0], 1.00f);
    EXPECT_FLOAT_EQ(custom.levels[1], 0.525f);
    EXPECT_FLOAT_EQ(custom.levels[6], 0.38f);
    // With "Custom" selected, a change goes into the row as the new value.
    g_MixerVolumeOptions[kMixerCrowd].down();
    g_MixerVolumeOptions[kMixerCrowd].down();
    // Two steps down from the 0.38 copied from the preset: 0.38 - 2 x 0.025 = 0.33. The setting
    // and the row change together.
    EXPECT_FLOAT_EQ(g_GameSettings.VolCrowd, 0.33f);
    EXPECT_FLOAT_EQ(custom.levels[6], 0.33f);

    // Custom is the last entry, so the next one wraps to the first. This overwrites the volumes in
    // the settings, and the row is what brings them back.
    Preset_Next(); // "Default"
    EXPECT_FLOAT_EQ(g_GameSettings.VolPA, 0.65f);
    Preset_Previous(); // back to "Custom"
    ASSERT_EQ(Selected(), kAudioPresetCustom);
    EXPECT_FLOAT_EQ(g_GameSettings.VolPA, 0.525f);
    EXPECT_FLOAT_EQ(g_GameSettings.VolCrowd, 0.33f);
    EXPECT_FLOAT_EQ(g_GameSettings.VolCommentary, 1.00f);
    // Custom is now part of the cycle both ways.
    Preset_Previous();
    EXPECT_EQ(Selected(), kAudioPresetOff);
    Preset_Next();
    EXPECT_EQ(Selected(), kAudioPresetCustom);
}

TEST_F(Presets, TheCategoryNodesFollowTheSettingsEveryFrame)
{
    Audio_InitMixer();
    g_GameSettings.VolChantMusic = 0.3f;
    g_GameSettings.VolPresetExtra = 0.2f;
    g_GameSettings.OptAudioStereo = 0;
    // No setting stands behind this node; the update puts it back to 1, so a value set by hand
    // lasts until then.
    VolumeNode_Set(Mixer_GetGameCrowdNode(), 0.1f);
    // A changed setting is not heard by itself: the node keeps its old value until Audio_Update
    // copies it.
    EXPECT_NE(VolumeNode_Eval(Mixer_GetChantMusicNode(), 1.0f), 0.3f);
    Audio_Update(1.0f / 60);
    EXPECT_FLOAT_EQ(VolumeNode_Eval(Mixer_GetChantMusicNode(), 1.0f), 0.3f);
    EXPECT_FLOAT_EQ(VolumeNode_Eval(Mixer_GetExtraNode(), 1.0f), 0.2f);
    EXPECT_FLOAT_EQ(VolumeNode_Eval(Mixer_GetGameCrowdNode(), 1.0f), 1.0f);
    EXPECT_EQ(Audio_IsMonoOutput(), 1);
    g_GameSettings.OptAudioStereo = 1;
    Audio_Update(1.0f / 60);
    EXPECT_EQ(Audio_IsMonoOutput(), 0);
    // Listed in the order of the category numbers, since the loop compares the addresses by index.
    const VolumeNode* nodes[] = {Mixer_GetCommentatorNode(), Mixer_GetPaNode(),   Mixer_GetSoundEffectsNode(),
                                 Mixer_GetMusicNode(),       Mixer_GetCrowdNode(), Mixer_GetSmackNode(),
                                 Mixer_GetBandMusicNode(),   Mixer_GetChantMusicNode()};
    for (int c = 0; c < kMixerCategoryCount; ++c) {
        SCOPED_TRACE(g_MixerVolumeOptions[c].label);
        EXPECT_EQ(nodes[c], Mixer_GetCategoryNode(c));
        EXPECT_FLOAT_EQ(VolumeNode_Eval(nodes[c], 1.0f), *Mixer_GetCategorySetting(c));
    }
}

// ---- in the sound processor's mix ----

class MixerLive : public AudioMixerLive {
protected:
    void SetUp() override
    {
        AudioMixerLive::SetUp();
        // A fatal failure in the base class ends that function but not this one, so it has to be
        // asked for before sound memory is used.
        if (HasFatalFailure())
            return;
        // A looping tone in sound memory.
        std::vector<int16_t> pcm(28 * 200);
        // One cycle takes 28 samples, about 1714 Hz at 48000. The buffer holds 200 whole cycles,
        // so the source joins its own start without a jump.
        for (size_t i = 0; i < pcm.size(); i++)
            pcm[i] = int16_t(12000 * std::sin(double(i) * 2 * M_PI / 28));
        const std::vector<uint8_t> adpcm = Adpcm_Encode(pcm.data(), pcm.size(), 0);
        // The size is rounded up to a multiple of 64: 3201 bytes would take 3264.
        block = ZkArena_Alloc(Audio_GetSoundArena(), 64 * ((adpcm.size() + 63) / 64), 64, 0);
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(Audio_WriteSoundMemory(adpcm.data(), block->start, uint32_t(adpcm.size())), 1);
        sample = {};
        sample.size = uint32_t(adpcm.size());
        sample.sampleRate = 48000;
        sample.volume = 65535;
        sample.startAddress = block->start;
    }
    void TearDown() override
    {
        // Voices read the tone from the block, so they must stop before it is freed. The base
        // class goes last because the arena belongs to the running audio system.
        VoiceGroup_StopAll();
        if (block)
            ZkArena_Free(block);
        AudioMixerLive::TearDown();
    }
    // Starts the tone as a tracked sound on a chain, panned to one side.
    void StartTone(SndTrackedSound* sound, VolumeNode* chain, float pan)
    {
        const int voice = Audio_AllocAnyVoice(100);
        ASSERT_GE(voice, 0);
        Audio_PrepareVoice(voice, &sample, 0, sample.volume, 0, 0, nullptr, nullptr);
        *sound = {};
        // The voice number goes in the top byte, so voice 5 gives 0x05FFFFFF. It is made unsigned
        // before the shift, so large numbers do not run into a sign bit.
        sound->handle = uint32_t(voice) << 24 | 0x00FFFFFFu;
        sound->voiceCount = 1;
        sound->chain = chain;
        sound->active = 1;
        // Pan and volume come before the start, so the tone sounds at its proper level from its
        // first sample. 0 is left, 1 is right.
        Snd_SetTrackedPan(sound, pan);
        Snd_SetTrackedVolume(sound, 1.0f);
        VoiceGroup_Start(sound->handle);
        // Passes on the commands queued above; the tests flush again after later changes and
        // before they mix.
        Audio_FlushCommands(0);
    }
    // Root mean square of each side over some fields.
    static void Measure(int fields, double* left, double* right)
    {
        double l = 0, r = 0;
        size_t n = 0;
        for (int f = 0; f < fields; ++f) {
            const std::vector<int16_t> out = MixField();
            // Samples alternate left and right, so i moves by two while n counts pairs. That makes
            // n the divisor for either side.
            for (size_t i = 0; i + 1 < out.size(); i += 2, ++n) {
                l += double(out[i]) * out[i];
                r += double(out[i + 1]) * out[i + 1];
            }
        }
        *left = std::sqrt(l / double(n));
        *right = std::sqrt(r / double(n));
    }

    // Stays null if SetUp stops early, which tells TearDown that there is nothing to free.
    ZkArenaBlock* block = nullptr;
    AudioSample sample{};
};

// Two chains: one on the commentary, one on the crowd (through a gain).
VolumeNode s_commentaryChain, s_crowdChain;

TEST_F(MixerLive, TwoCategoriesSoundInTheRatioOfTheirPresetsVolumes)
{
    g_GameSettings.OptAudioStereo = 1;
    g_GameSettings.OptAudioPresentation = kAudioPresetDefault;
    Preset_Next(); // "TV Broadcast": commentary 1.00, crowd 0.38
    Audio_InitMixer();
    Audio_Update(1.0f / 60);
    // Both chains have the same gain of 0.9, which cancels out, so the right side over the left is
    // the crowd's 0.38 over the commentary's 1.00.
    VolumeNode_InitFixed(&s_commentaryChain, Mixer_GetCommentatorNode(), 0.9f);
    VolumeNode_InitFixed(&s_crowdChain, Mixer_GetCrowdNode(), 0.9f);
    SndTrackedSound commentary, crowd;
    StartTone(&commentary, &s_commentaryChain, 0.0f);
    StartTone(&crowd, &s_crowdChain, 1.0f);
    // One field is mixed and dropped, so the start of the tones does not enter the measurement.
    MixField();
    double left = 0, right = 0;
    Measure(6, &left, &right);
    ASSERT_GT(left, 1000.0) << "the commentary side is heard";
    EXPECT_NEAR(right / left, 0.38, 0.01);

    // The crowd volume turned down twice is heard at once, from the next frame.
    g_MixerVolumeOptions[kMixerCrowd].down();
    g_MixerVolumeOptions[kMixerCrowd].down();
    Audio_Update(1.0f / 60);
    // The update changes the node, but the voice's volume was worked out when it was last set.
    // Setting the same level again runs the chain with the new crowd volume.
    Snd_SetTrackedVolume(&crowd, crowd.level);
    Audio_FlushCommands(0);
    MixField();
    Measure(6, &left, &right);
    EXPECT_NEAR(right / left, 0.33, 0.01);
    EXPECT_EQ(g_GameSettings.OptAudioPresentation, kAudioPresetCustom);
}

TEST_F(MixerLive, MonoOutputPlaysASidePannedSoundOnBothSides)
{
    g_GameSettings.OptAudioStereo = 0;
    g_GameSettings.VolCommentary = 1.0f;
    Audio_InitMixer();
    // Passes the mono setting on before the tone is panned. With stereo output a pan of 0 would
    // leave the right side nearly silent.
    Audio_Update(1.0f / 60);
    SndTrackedSound tone;
    StartTone(&tone, Mixer_GetCommentatorNode(), 0.0f);
    MixField();
    double left = 0, right = 0;
    Measure(4, &left, &right);
    ASSERT_GT(left, 1000.0);
    EXPECT_NEAR(right / left, 1.0, 0.01);
}

TEST_F(MixerLive, OnlyTheOutermostResumeResumesThePausedVoices)
{
    // The pause depth is global, and the counts below rely on it starting at 0.
    Audio_ResetPause();
    SndTrackedSound tone;
    StartTone(&tone, nullptr, 0.5f);
    const int voice = VoiceGroup_GetVoice(tone.handle, 0);
    MixField();
    Audio_Pause();
    Audio_Pause();
    EXPECT_EQ(Audio_GetPauseDepth(), 2);
    EXPECT_TRUE(g_AudioClient.voices[voice].flags & kAudioVoicePaused);
    Audio_Resume();
    EXPECT_TRUE(g_AudioClient.voices[voice].flags & kAudioVoicePaused) << "one pause is still open";
    Audio_FlushCommands(0);
    MixField();
    // A paused voice stands still: its output does not move.
    const std::vector<int16_t> paused = MixField();
    int lowest = paused[0], highest = paused[0];
    // Looks at the left samples alone; the tone is panned to the middle, so one side is enough.
    for (size_t i = 0; i < paused.size(); i += 2) {
        lowest = std::min(lowest, int(paused[i]));
        highest = std::max(highest, int(paused[i]));
    }
    // A playing tone would swing by thousands. A difference of 1 leaves room for rounding.
    EXPECT_LE(highest - lowest, 1) << "the paused tone still moves";
    Audio_Resume();
    EXPECT_FALSE(g_AudioClient.voices[voice].flags & kAudioVoicePaused);
    Audio_FlushCommands(0);
    MixField();
    double left = 0, right = 0;
    Measure(2, &left, &right);
    EXPECT_GT(left + right, 1000.0);
    // A resume without a pause does not go below 0.
    Audio_Resume();
    // If the depth fell to -1, the pause that follows would bring it only to 0 and leave the voice
    // playing. The flag check after that pause covers this.
    EXPECT_EQ(Audio_GetPauseDepth(), 0);
    Audio_Pause();
    EXPECT_TRUE(g_AudioClient.voices[voice].flags & kAudioVoicePaused);
    Audio_ResetPause();
    EXPECT_EQ(Audio_GetPauseDepth(), 0);
}

} // namespace
