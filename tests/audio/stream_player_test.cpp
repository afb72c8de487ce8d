// Tracked sounds and their fades, and stream players heard through the sound
// processor's WAV output.
#include <gtest/gtest.h>

#include "Game/audio/Mixer.h"
#include "Game/audio/StreamPlayer.h"
#include "Game/data/GameSettings.h"
#include "Platform/spu2/spu2_output.h"
#include "lib/stream_writer.h"
#include "support/audio_live_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// A tracked sound of no voice: fades run on it all the same.
SndTrackedSound Silent(float level, bool active)
{
    SndTrackedSound s{};
    s.handle = kVoiceGroupNone;
    s.level = level;
    s.active = active ? 1 : 0;
    return s;
}

// Serves as the completion of a fade and as the done routine of a player. The argument is the
// test's own counter; counting, where a flag would do for one call, lets the tests notice a second
// one.
void Count(void* argument) { ++*static_cast<int*>(argument); }

class Fades : public ::testing::Test {
protected:
    // A fade keeps a pointer to its sound, and most sounds here are locals of a test. The first
    // test leaves its last fade at 0.5, half done; without this clearing a later Snd_UpdateFades
    // would step a sound that is gone.
    void TearDown() override { Snd_ClearFades(); }
};

TEST_F(Fades, AFadeStepsTowardsItsTargetAndCompletesOnceItIsThere)
{
    // At 0.25 s an update, 1.0 to 0.0 over one second takes steps of 0.25 and so four updates. The
    // other three complete in their first update, whatever seconds they ask for: one has no time
    // to fill, one has no distance to go, and the last is of a sound that does not play, which
    // keeps its level of 0.7.
    const struct {
        const char* what;
        bool active;
        float level, target, seconds;
        int updates; // until it completes, at 0.25 s each
        float last;  // the level then
    } cases[] = {
        {"over a second", true, 1.0f, 0.0f, 1.0f, 4, 0.0f},
        {"in no time", true, 0.2f, 0.8f, 0.0f, 1, 0.8f},
        {"to the level it has", true, 0.5f, 0.5f, 3.0f, 1, 0.5f},
        {"of a sound that does not play", false, 0.7f, 0.0f, 3.0f, 1, 0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SndTrackedSound s = Silent(c.level, c.active);
        int done = 0;
        Snd_FadeTracked(&s, Count, &done, c.target, c.seconds);
        EXPECT_TRUE(Snd_IsFading(&s));
        int updates = 0;
        while (!done && updates < 10) {
            Snd_UpdateFades(0.25f);
            ++updates;
        }
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(s.level, c.last);
        EXPECT_FALSE(Snd_IsFading(&s));
        Snd_UpdateFades(0.25f);
        EXPECT_EQ(done, 1) << "completed once";
    }
    // A frame of no time still ends a fade of no time.
    {
        SndTrackedSound s = Silent(0.3f, true);
        int done = 0;
        Snd_FadeTracked(&s, Count, &done, 0.9f, 0.0f);
        Snd_UpdateFades(0.0f);
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(s.level, 0.9f);
    }
    // The steps of the first are even.
    SndTrackedSound s = Silent(1.0f, true);
    Snd_FadeTracked(&s, nullptr, nullptr, 0.0f, 1.0f);
    Snd_UpdateFades(0.25f);
    EXPECT_FLOAT_EQ(s.level, 0.75f);
    Snd_UpdateFades(0.25f);
    EXPECT_FLOAT_EQ(s.level, 0.5f);
}

SndTrackedSound s_chained;
// Both completions add to this one counter: 1 means that the way down has ended, 2 that the way
// back up has ended too.
int s_chainedDone = 0;
void FadeBackUp(void*)
{
    ++s_chainedDone;
    Snd_FadeTracked(&s_chained, Count, &s_chainedDone, 1.0f, 1.0f);
}

TEST_F(Fades, ACompletionThatFadesTheSoundAgainStepsTheNewFadeInTheSameUpdate)
{
    s_chained = Silent(0.2f, true);
    s_chainedDone = 0;
    Snd_FadeTracked(&s_chained, FadeBackUp, nullptr, 0.0f, 0.0f);
    // The first fade has no length and uses up none of the 0.5 s. The fade that FadeBackUp starts
    // climbs 1.0 a second and gets the whole 0.5 s, so the level goes 0.2, 0, 0.5 within this
    // call.
    Snd_UpdateFades(0.5f);
    EXPECT_EQ(s_chainedDone, 1);
    // Down to 0, then half the way back up, in one update.
    EXPECT_FLOAT_EQ(s_chained.level, 0.5f);
    EXPECT_TRUE(Snd_IsFading(&s_chained));
    Snd_UpdateFades(0.5f);
    EXPECT_FLOAT_EQ(s_chained.level, 1.0f);
    EXPECT_EQ(s_chainedDone, 2);
}

TEST_F(Fades, ANewFadeReplacesARunningOneAndCancelAndClearEndThem)
{
    SndTrackedSound a = Silent(1.0f, true), b = Silent(1.0f, true);
    int doneA = 0, doneB = 0;
    Snd_FadeTracked(&a, Count, &doneA, 0.0f, 1.0f);
    // Both fades fall by 1.0 a second, so 0.25 s takes the level to 0.75 with one of them running
    // and would take it to 0.5 with two. Being replaced does not call a fade's completion: the
    // count of 1 below comes from the cancel, which does call it.
    Snd_FadeTracked(&a, Count, &doneA, 0.5f, 0.5f);
    Snd_UpdateFades(0.25f);
    EXPECT_FLOAT_EQ(a.level, 0.75f) << "one step of the new fade, not two";
    Snd_CancelFade(&a);
    EXPECT_EQ(doneA, 1);
    EXPECT_FALSE(Snd_IsFading(&a));
    Snd_CancelFade(&a);
    EXPECT_EQ(doneA, 1) << "nothing for a sound that does not fade";
    Snd_FadeTracked(&b, Count, &doneB, 0.0f, 1.0f);
    // Unlike a cancel, clearing drops the fades without calling their completions, and the level
    // stays where it was.
    Snd_ClearFades();
    Snd_UpdateFades(2.0f);
    EXPECT_EQ(doneB, 0);
    EXPECT_FLOAT_EQ(b.level, 1.0f);
}

// ---- stream players ----

class StreamPlayers : public AudioMixerLive {
protected:
    void TearDown() override
    {
        StreamPlayer_Destroy(&player);
        // The module releases the slot on its next update.
        Step();
        AudioMixerLive::TearDown();
    }
    // A tone of seconds at 48 kHz as the stream file NAME on the disc.
    ZkAudioStreamDescription PutTone(const char* file, double seconds)
    {
        std::vector<std::vector<int16_t>> pcm(1);
        // 48 samples a period at 48 kHz make a tone of 1 kHz, with a peak of 9000 out of 32767.
        for (int i = 0; i < int(seconds * 48000); i++)
            pcm[0].push_back(int16_t(9000 * std::sin(i * 2 * M_PI / 48)));
        const std::vector<uint8_t> bytes = StreamFile_Encode(pcm, 48000, 8192);
        // The output stream is a temporary, so it is closed and its bytes are written by the end
        // of this statement, before the folder is opened. The tests ask for the files in small
        // letters though they are stored in capitals, so the lookup must not depend on case.
        std::ofstream(base + "/disc/" + file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        EXPECT_TRUE(Cdvd_OpenFolder(base + "/disc"));
        fileBytes = uint32_t(bytes.size());
        ZkAudioStreamDescription d{};
        // A player is created from the header alone; the sound is queued later as a range of the
        // file that starts behind the header.
        std::memcpy(&d.header, bytes.data(), sizeof d.header);
        return d;
    }
    // One frame of the game: the sound processor's field (into the WAV file
    // while one is written) and the audio update.
    void Frame()
    {
        if (writingWav) {
            Spu2_OnFields(1);
            Step();
            Audio_UpdateVoices();
        } else {
            MixField();
        }
        Audio_Update(1.0f / 60);
    }

    StreamPlayer player{};
    uint32_t fileBytes = 0;
    bool writingWav = false;
};

TEST_F(StreamPlayers, AStreamPlaysOnItsCategoryAndFadesOutInTheWav)
{
    // The setting has to reach the music category before the player is created, since the voice's
    // volume is checked right after creation with no update between.
    g_GameSettings.VolMusic = 0.5f;
    Audio_Update(1.0f / 60);
    const ZkAudioStreamDescription d = PutTone("TONE.STR", 2.0);
    ASSERT_EQ(StreamPlayer_Create(&player, &d, Mixer_GetMusicNode()), 1);
    const int voice = VoiceGroup_GetVoice(StreamPlayer_GetVoices(&player), 0);
    ASSERT_GE(voice, 0);
    EXPECT_EQ(g_AudioSpu.voices[voice].volume, int32_t(Volume_ToU16(0.5f)));
    const ZkAudioStreamFile tone{"tone.str", kStreamFileHeaderBytes, fileBytes};
    ASSERT_EQ(StreamPlayer_QueueFile(&player, &tone, 0), 1);
    EXPECT_EQ(player.endPosition, fileBytes - kStreamFileHeaderBytes);
    int done = 0;
    StreamPlayer_SetDoneCallback(&player, Count, &done);
    Audio_FlushCommands(0);

    const std::string wav = base + "/out.wav";
    Spu2OutputConfig config;
    config.wavPath = wav;
    ASSERT_TRUE(Spu2_StartOutput(config));
    writingWav = true;
    // The fade covers frames 30 to 44, and 90 frames are 1.5 s of a 2.0 s tone, so the stream is
    // still running when the writing stops and the done routine must not have been called.
    constexpr int kFadeAt = 30, kFadeFrames = 15, kFrames = 90;
    int faded = 0;
    for (int f = 0; f < kFrames; ++f) {
        if (f == kFadeAt)
            Snd_FadeTracked(StreamPlayer_GetTracked(&player), Count, &faded, 0.0f, kFadeFrames / 60.0f);
        Frame();
    }
    Spu2_StopOutput();
    writingWav = false;
    EXPECT_EQ(faded, 1);
    EXPECT_TRUE(StreamPlayer_IsPlaying(&player)) << "faded out, not played out";
    EXPECT_EQ(done, 0);

    std::ifstream in(wav, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), size_t(kSpu2WavHeaderBytes) + size_t(kFrames) * kSpu2FramesPerField * 4);
    // Root mean square of the left side over one field.
    auto rms = [&](int field) {
        double sum = 0;
        for (int i = 0; i < kSpu2FramesPerField; ++i) {
            // Each frame of the WAV is four bytes, left sample first, low byte first. The cast to
            // int16_t brings the sign back: bytes FF FF give 65535 and then -1.
            const uint8_t* p = bytes.data() + kSpu2WavHeaderBytes + (size_t(field) * kSpu2FramesPerField + i) * 4;
            const double v = int16_t(p[0] | p[1] << 8);
            sum += v * v;
        }
        return std::sqrt(sum / kSpu2FramesPerField);
    };
    const double playing = rms(kFadeAt - 2);
    EXPECT_GT(playing, 50.0) << "the stream is heard before the fade";
    // Field 37 is seven frames into the fifteen of the fade, where the level is near a half; the
    // wide limits of a quarter and three quarters leave room for some delay between the fade and
    // the output.
    const double halfway = rms(kFadeAt + kFadeFrames / 2);
    EXPECT_LT(halfway, playing * 0.75);
    EXPECT_GT(halfway, playing * 0.25);
    EXPECT_LT(rms(kFadeAt + kFadeFrames + 3), 1.0) << "silent once faded out";
    // Played out, silent, it calls its done routine.
    for (int f = 0; f < 200 && !done; ++f)
        Frame();
    EXPECT_EQ(done, 1);
}

TEST_F(StreamPlayers, ThePlayedOutStreamCallsItsDoneRoutineOnceAndStopDoesSoToo)
{
    const ZkAudioStreamDescription d = PutTone("SHORT.STR", 1.0);
    ASSERT_EQ(StreamPlayer_Create(&player, &d, nullptr), 1);
    int done = 0;
    // Set before any file is queued: the player waits for nothing, so the
    // routine runs in the next update.
    StreamPlayer_SetDoneCallback(&player, Count, &done);
    EXPECT_FALSE(StreamPlayer_IsPlaying(&player));
    Audio_Update(1.0f / 60);
    EXPECT_EQ(done, 1);

    const ZkAudioStreamFile shortTone{"short.str", kStreamFileHeaderBytes, fileBytes};
    ASSERT_EQ(StreamPlayer_QueueFile(&player, &shortTone, 0), 1);
    StreamPlayer_SetDoneCallback(&player, Count, &done);
    Audio_FlushCommands(0);
    int frames = 0;
    while (done == 1 && frames < 240) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(StreamPlayer_HasPlayed(&player, fileBytes - kStreamFileHeaderBytes));
    EXPECT_GT(frames, 6) << "0.2 s of sound takes a dozen frames";

    // Stop calls a pending routine once; the next update does not again.
    ASSERT_EQ(StreamPlayer_QueueFile(&player, &shortTone, 1), 1);
    StreamPlayer_SetDoneCallback(&player, Count, &done);
    Frame();
    EXPECT_TRUE(StreamPlayer_IsPlaying(&player)) << "a looped file plays on";
    StreamPlayer_Stop(&player);
    EXPECT_EQ(done, 3);
    Frame();
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(StreamPlayer_IsPlaying(&player));
    EXPECT_TRUE(player.stream.flags & kAudioStreamStarted) << "ready for new files";
    // Through its tracked record, too.
    ASSERT_EQ(StreamPlayer_QueueFile(&player, &shortTone, 0), 1);
    // Stopping through the record ends the sound, yet the record itself stays active, since the
    // player still exists.
    Snd_StopTracked(StreamPlayer_GetTracked(&player));
    EXPECT_FALSE(StreamPlayer_IsPlaying(&player));
    EXPECT_TRUE(Snd_IsTrackedActive(StreamPlayer_GetTracked(&player)));
}

// A playlist: each time the player has played out, the next file.
struct Playlist {
    StreamPlayer* player;
    const ZkAudioStreamFile* file;
    int left;
    int played;
};
void PlayNext(void* argument)
{
    auto* list = static_cast<Playlist*>(argument);
    ++list->played;
    // The count is tested before it falls: 2 queues, 1 queues, 0 does not, which makes three plays
    // with the file queued by the test. A routine is called once only, so it is set anew for each
    // file.
    if (list->left-- > 0 && StreamPlayer_QueueFile(list->player, list->file, 0))
        StreamPlayer_SetDoneCallback(list->player, PlayNext, list);
}

TEST_F(StreamPlayers, ADoneRoutineQueuesTheNextFileAndThePlayerPlaysItToo)
{
    const ZkAudioStreamDescription d = PutTone("SHORT.STR", 0.5);
    ASSERT_EQ(StreamPlayer_Create(&player, &d, nullptr), 1);
    const ZkAudioStreamFile shortTone{"short.str", kStreamFileHeaderBytes, fileBytes};
    Playlist list{&player, &shortTone, 2, 0};
    ASSERT_EQ(StreamPlayer_QueueFile(&player, &shortTone, 0), 1);
    StreamPlayer_SetDoneCallback(&player, PlayNext, &list);
    Audio_FlushCommands(0);
    int loudFrames = 0;
    for (int f = 0; f < 400 && list.played < 3; ++f) {
        const std::vector<int16_t> out = MixField();
        int loud = 0;
        for (int16_t v : out)
            loud = std::max(loud, std::abs(int(v)));
        loudFrames += loud > 100;
        Audio_Update(1.0f / 60);
    }
    EXPECT_EQ(list.played, 3) << "three times through the file";
    const uint64_t bytes = fileBytes - kStreamFileHeaderBytes;
    EXPECT_TRUE(StreamPlayer_HasPlayed(&player, 3 * bytes));
    // Each 0.5 s is heard: about 90 frames of the three.
    EXPECT_GT(loudFrames, 75);
}

TEST_F(StreamPlayers, APlayerWhoseStreamCouldNotBeCreatedDoesNothing)
{
    const ZkAudioStreamDescription d = PutTone("TONE.STR", 0.1);
    // Taking the stream slots makes the creation fail. They are given back before the other calls,
    // so that what those refuse is due to the player having no stream and not to a lack of slots.
    int slots[kAudioNumStreams];
    for (int& s : slots)
        s = Audio_AllocStreamSlot();
    EXPECT_EQ(StreamPlayer_Create(&player, &d, nullptr), 0);
    for (int s : slots)
        Audio_FreeStreamSlot(s);
    const ZkAudioStreamFile tone{"tone.str", kStreamFileHeaderBytes, fileBytes};
    EXPECT_EQ(StreamPlayer_QueueFile(&player, &tone, 0), 0);
    uint64_t end = 7;
    EXPECT_EQ(StreamPlayer_QueueFileWaitSignal(&player, &tone, 0, &end), 0);
    EXPECT_EQ(end, 7u);
    EXPECT_EQ(StreamPlayer_GetVoices(&player), kVoiceGroupNone);
    EXPECT_FALSE(StreamPlayer_IsPlaying(&player));
    StreamPlayer_Signal(&player);
    StreamPlayer_Stop(&player);
    StreamPlayer_SetVolume(&player, 0.5f);
    StreamPlayer_UpdateAll();
    // Created afterwards, it works.
    EXPECT_EQ(StreamPlayer_Create(&player, &d, nullptr), 1);
    EXPECT_NE(StreamPlayer_GetVoices(&player), kVoiceGroupNone);
}

TEST_F(StreamPlayers, AStreamFileHeaderThatMakesNoSoundStreamMakesNoPlayer)
{
    // Sound blocks are 16 bytes, so 8200 = 512 * 16 + 8 ends in a part block. 0xAAAAAAA0 is a
    // multiple of 16 and has to be refused for its size; for two channels it is already past what
    // 32 bits hold.
    const struct {
        const char* what;
        ZKAUDIOSTREAMFILE_HEADER header;
    } cases[] = {
        {"three channels", {3, 48000, 8192, 0}},      {"no channels", {0, 48000, 8192, 0}},
        {"no rate", {1, 0, 8192, 0}},                 {"a rate past the rate field", {1, 70000, 8192, 0}},
        {"part blocks", {1, 48000, 8200, 0}},         {"a ring of part blocks", {1, 48000, 16, 0}},
        {"no blocks", {1, 48000, 0, 0}},              {"a ring past sound memory", {2, 48000, 0xAAAAAAA0u, 0}},
    };
    const uint32_t soundFree = Audio_GetSoundArena()->freeTotal;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StreamPlayer bad{};
        ZkAudioStreamDescription d{};
        d.header = c.header;
        EXPECT_EQ(StreamPlayer_Create(&bad, &d, nullptr), 0);
        EXPECT_EQ(StreamPlayer_GetVoices(&bad), kVoiceGroupNone);
        EXPECT_EQ(Audio_GetSoundArena()->freeTotal, soundFree);
    }
    for (int slot = 0; slot < kAudioNumStreams; ++slot)
        EXPECT_EQ(g_AudioClient.streamFlags[slot], 0) << "no slot is kept by a refused stream";
}

TEST_F(StreamPlayers, TheMixerUpdateAppliesACategoryChangeToAPlayingStreamAtOnce)
{
    g_GameSettings.VolChantMusic = 1.0f;
    Audio_Update(1.0f / 60);
    const ZkAudioStreamDescription d = PutTone("TONE.STR", 0.1);
    // Static because the player refers to the node until TearDown destroys it, which is after the
    // test body has returned.
    static VolumeNode chain;
    VolumeNode_InitFixed(&chain, Mixer_GetChantMusicNode(), 0.5f);
    ASSERT_EQ(StreamPlayer_Create(&player, &d, &chain), 1);
    StreamPlayer_SetVolume(&player, 0.8f);
    const int voice = VoiceGroup_GetVoice(StreamPlayer_GetVoices(&player), 0);
    EXPECT_EQ(g_AudioSpu.voices[voice].volume, int32_t(Volume_ToU16(0.8f * 0.5f)));
    // The player's own volume, the node and the category multiply: 0.8 * 0.5 * 1.0 = 0.4 before,
    // 0.8 * 0.5 * 0.25 = 0.1 after. Only the audio update runs in between, with no field mixed, so
    // the change has to reach the playing voice from there.
    g_GameSettings.VolChantMusic = 0.25f;
    Audio_Update(1.0f / 60);
    EXPECT_EQ(g_AudioSpu.voices[voice].volume, int32_t(Volume_ToU16(0.8f * 0.5f * 0.25f)));
}

} // namespace
