// The game's sound events against the live audio module: the default data
// set's banks load, events play their samples into the mix, the voice budget
// holds, contact sounds follow their speed, and the sound-effect bank stages
// its samples from IOP memory (and refuses a bank whose sizes lie).
#include "support/audio_live_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "Game/audio/SndCrowd.h"
#include "Game/audio/SndEvents.h"
#include "Game/audio/Mixer.h"
#include "Game/audio/StreamPlayer.h"
#include "Game/audio/SoundEvents.h"
#include "Game/audio/SndTriggers.h"
#include "Game/core/GameMain.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkchecksum.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Platform/spu2/spu2.h"
#include "Platform/spu2/spu2_output.h"
#include "lib/adpcm_encode.h"
#include "lib/package_writer.h"

namespace {

// Returns an empty vector when the file can't be opened, so a missing file looks like an empty
// one; SetUp turns that into a fatal failure that names the file.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// What the mix of some fields holds: the loudest sample and the rate of
// zero crossings while it is heard.
struct Heard {
    // The peak covers the whole listening time, while the other two fields stay at 0 unless at
    // least two samples passed the loudness threshold.
    int peak = 0;
    double frequency = 0.0;
    size_t frames = 0; // frames louder than the threshold
};

// Each name gets the next seed, starting at 1, so the sounds of one bank differ in pitch as well
// as in name. By TonePitch, seeds 1, 2 and 3 give 440, 550 and 660 Hz.
std::vector<SynthSound> BankSounds(std::initializer_list<const char*> names, double seconds = 0.1)
{
    std::vector<SynthSound> out;
    uint32_t seed = 1;
    for (const char* n : names) {
        SynthSound s;
        s.name = n;
        EXPECT_TRUE(Sound_Synthesise("tone", 16000, seconds, seed++, &s));
        out.push_back(s);
    }
    return out;
}

// Copies the bytes because a field may lie at any offset in the image. There is no bounds check:
// the caller must know that four bytes exist at `at`.
uint32_t Get32(const std::vector<uint8_t>& v, size_t at)
{
    uint32_t x;
    std::memcpy(&x, &v[at], 4);
    return x;
}
void Set32(std::vector<uint8_t>& v, size_t at, uint32_t x) { std::memcpy(&v[at], &x, 4); }

// One way to spoil a good bank image. The function gets the directory's size and the offset of the
// first entry's record, both read while the image was still whole.
struct BankDamage {
    const char* what;
    void (*damage)(std::vector<uint8_t>& b, uint32_t directorySize, uint32_t record0);
};
// The edits follow this layout: a 20-byte header with the count at 4, directory size at 8, data
// size at 12 and largest sample at 16, then 12-byte entries holding key, record offset and data
// offset. Record offsets count from byte 20. A record's channel field at r + 8 is relative to
// itself plus one, which is why the last edit writes target - (r + 8) + 1. Each edit breaks one
// rule, so a new check in the validator needs a new row here.
const BankDamage kBankDamages[] = {
    {"no magic", [](std::vector<uint8_t>& b, uint32_t, uint32_t) { b[0] = 'X'; }},
    {"shorter than its header", [](std::vector<uint8_t>& b, uint32_t, uint32_t) { b.resize(12); }},
    {"a negative count", [](std::vector<uint8_t>& b, uint32_t, uint32_t) { Set32(b, 4, 0x80000000u); }},
    {"more entries than the directory holds",
     [](std::vector<uint8_t>& b, uint32_t d, uint32_t) { Set32(b, 4, d / 12 + 1); }},
    {"data past the image", [](std::vector<uint8_t>& b, uint32_t, uint32_t) { Set32(b, 12, Get32(b, 12) + 16); }},
    {"sizes that wrap", [](std::vector<uint8_t>& b, uint32_t, uint32_t) { Set32(b, 12, 0xFFFFFFF0u); }},
    {"a record past the directory",
     [](std::vector<uint8_t>& b, uint32_t d, uint32_t) { Set32(b, 20 + 4, d - 8); }},
    {"a record out of line", [](std::vector<uint8_t>& b, uint32_t, uint32_t r) { Set32(b, 20 + 4, r + 2); }},
    {"no channels", [](std::vector<uint8_t>& b, uint32_t, uint32_t r) { Set32(b, 20 + r, 0); }},
    {"five channels", [](std::vector<uint8_t>& b, uint32_t, uint32_t r) { Set32(b, 20 + r, 5); }},
    {"channels past the directory",
     [](std::vector<uint8_t>& b, uint32_t, uint32_t r) { Set32(b, 20 + r + 8, 0x100000u); }},
    {"channels before the directory",
     [](std::vector<uint8_t>& b, uint32_t, uint32_t r) { Set32(b, 20 + r + 8, uint32_t(-int32_t(r) - 64)); }},
    {"a sample larger than its staging block",
     [](std::vector<uint8_t>& b, uint32_t, uint32_t r) { Set32(b, 20 + r + 16, Get32(b, 16) + 64); }},
    {"a largest sample beyond sound memory",
     [](std::vector<uint8_t>& b, uint32_t, uint32_t) { Set32(b, 16, 0x400000u); }},
    {"a sample's data past the data",
     [](std::vector<uint8_t>& b, uint32_t, uint32_t) { Set32(b, 20 + 8, Get32(b, 12) - 16); }},
    {"a channel longer than its sample",
     [](std::vector<uint8_t>& b, uint32_t, uint32_t r) { Set32(b, 20 + r + 24, Get32(b, 20 + r + 16) + 16); }},
    // Relocation rewrites a record's channel field in place: a shared record
    // would be relocated twice, channels over a record would change with it.
    {"two entries sharing a record", [](std::vector<uint8_t>& b, uint32_t, uint32_t r) { Set32(b, 20 + 12 + 4, r); }},
    {"channels lying over another record",
     [](std::vector<uint8_t>& b, uint32_t, uint32_t r) { Set32(b, 20 + r + 8, Get32(b, 20 + 12 + 4) - (r + 8) + 1); }},
};

// Three entries are needed, not one: the last two damages read or write the second entry at 20 +
// 12.
std::vector<uint8_t> GoodBank() { return Sound_BuildKaudBank(BankSounds({"a_1", "a_2", "a_3"})); }

std::vector<uint8_t> DamagedBank(const BankDamage& d)
{
    std::vector<uint8_t> image = GoodBank();
    // Read before the damage is done, because an edit may shorten the image or overwrite these
    // very fields.
    const uint32_t directorySize = Get32(image, 8), record0 = Get32(image, 20 + 4);
    d.damage(image, directorySize, record0);
    return image;
}

// The index ties a file on the disc to its row in kBankDamages; SetUp writes the files and the
// bank test loads them by the same number.
std::string DamagedBankFile(size_t i) { return "bank_" + std::to_string(i) + ".iff"; }

std::vector<uint8_t> BankPackage(const std::vector<uint8_t>& image)
{
    PackageWriter w;
    PackageWriter_AddData(&w, "sfx_bank", image.data(), uint32_t(image.size()));
    return w.bytes;
}

// A stadium bank of its own: ball_bounce 0, 1 and 3 (the missing 2 ends the
// list) and a looped crowd bed.
std::vector<uint8_t> GappedVenuePackage()
{
    // The names follow the pattern event name, dash, item number, which is what the event system's
    // sample keys are built from.
    PackageWriter w;
    for (const char* name : {"ball_bounce-0", "ball_bounce-1", "ball_bounce-3", "cwdloop_7-0"}) {
        SynthSound s;
        s.name = name;
        Sound_Synthesise("bounce", 22050, 0.05, 1, &s);
        // rfind with position 0 can match only at the start, so this is a prefix test: cwdloop_7-0
        // is looped and the three ball_bounce items are not.
        s.looped = std::string(name).rfind("cwd", 0) == 0;
        Sound_AddObject(&w, s);
    }
    return w.bytes;
}

// Fixture for the tests that need the whole chain from event to mix. It puts the data on a disc
// folder, starts the mixer, the banks and the event system, and takes them down again in TearDown.
// Tests play an event, call Listen to run time forward and measure, then Drain so that the next
// measurement starts in silence.
class SoundEvents : public AudioSounds {
protected:
    void SetUp() override
    {
        AudioSounds::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // for here before anything is built on top of it.
        if (HasFatalFailure())
            return;
        // Sample keys are CRCs, so the table must be filled before any key is computed.
        Game_InitCrcTable();
        ASSERT_EQ(Data_RegisterChunkTypes(), 1);
        // Every file before the disc is laid out.
        for (const char* name : {"sfx_glbl.iff", "sfx_arena.iff", "sfx_fieldhouse.iff", "sfx_bnk.iff"}) {
            const std::vector<uint8_t> bytes = ReadFile(DefaultDisc() + "/" + name);
            ASSERT_FALSE(bytes.empty()) << "the default data set's " << name;
            Put(name, bytes);
        }
        Put("sfx_stadium.iff", GappedVenuePackage());
        // Every damaged bank goes onto the disc up front, since the folder is opened only once,
        // below.
        for (size_t i = 0; i < std::size(kBankDamages); ++i)
            Put(DamagedBankFile(i), BankPackage(DamagedBank(kBankDamages[i])));
        ASSERT_TRUE(Cdvd_OpenFolder(base + "/disc"));
        laidOut = true;
        g_GameFastForward = 0;
        g_GameSetup.Arena = nullptr;
        // Every volume category at full level, put back afterwards.
        saved = g_GameSettings;
        for (int c = 0; c < kMixerCategoryCount; ++c)
            *Mixer_GetCategorySetting(c) = 1.0f;
        // Tests overwrite tuning values, for example slot 22, so each test starts again from the
        // defaults.
        Audio_SetDefaultTuning();
        Audio_InitMixer();
        SfxBank_Init();
        // The update follows the init so that the global bank is in place before the event system
        // starts; the menu tests play from it without loading anything themselves.
        SfxBank_Update();
        Snd_InitEventSystem();
    }
    void TearDown() override
    {
        // Voices are stopped, and the module stepped once, before the banks that hold their
        // samples are unloaded.
        Snd_StopAllVoices();
        Step();
        SfxBank_UnloadVenue();
        SfxBank_UnloadGlobal();
        Snd_UnloadSfxBank();
        ZkRes_UnloadPackage("SFX_BANK");
        g_GameSetup.Arena = nullptr;
        g_GameFastForward = 0;
        // Undoes the full category levels as well as any game type or crowd level a test has set.
        g_GameSettings = saved;
        Data_UnregisterChunkTypes();
        AudioSounds::TearDown();
    }
    // Makes a venue bank ready at once: the load is followed by the update that the tests rely on
    // to find the bank loaded. The tests show kind 0 giving bank 3, kind 1 giving bank 2 and kind
    // 2 giving bank 1.
    void LoadVenue(uint32_t kind)
    {
        // In EE memory: the settings keep a 4-byte address of it.
        auto* arena = reinterpret_cast<ArenaRecord*>(Ee_GetRamBase() + (23u << 20));
        *arena = {};
        // Clears the whole record first, so that only the venue type can influence the choice of
        // bank. The block at 23 MiB stays clear of the scratch sounds that other tests build at 22
        // MiB.
        arena->venueType = kind;
        g_GameSetup.Arena = arena;
        SfxBank_LoadVenue();
        SfxBank_Update();
    }
    // Mixes `fields` fields, a module update and the voice update after each.
    Heard Listen(int fields)
    {
        // The output is interleaved stereo, two values a frame; only the left channel is kept for
        // measuring.
        std::vector<int16_t> out(2 * kSpu2FramesPerField), left;
        for (int f = 0; f < fields; ++f) {
            // Pending commands are flushed before the mix, so a sound started just before Listen
            // is already heard in its first field.
            Audio_FlushCommands(0);
            Spu2_Mix(out.data(), kSpu2FramesPerField);
            for (int i = 0; i < kSpu2FramesPerField; ++i)
                left.push_back(out[2 * i]);
            // The step and the voice update come after the mix, so that voices that ended in this
            // field are noticed and given back. Snd_Tick then opens a new frame, which also lets a
            // speed event be requested again.
            Step();
            Audio_UpdateVoices();
            Snd_Tick(1.0f / 60.0f);
        }
        // From the first loud frame to the last.
        Heard h;
        // Starting with first at the end and last at 0 makes silence give first >= last, so the
        // function returns early and never divides by zero.
        size_t first = left.size(), last = 0;
        for (size_t i = 0; i < left.size(); ++i) {
            h.peak = std::max(h.peak, std::abs(int(left[i])));
            if (std::abs(int(left[i])) > 150) {
                first = std::min(first, i);
                last = i;
            }
        }
        if (first >= last)
            return h;
        // The span runs from the first loud sample to the last, quiet ones between them included,
        // because a tone passes through zero many times while it is heard.
        h.frames = last - first;
        int crossings = 0;
        for (size_t i = first + 1; i <= last; ++i)
            crossings += (left[i - 1] < 0) != (left[i] < 0);
        // A wave crosses zero twice in a period, hence the division by 2. For example, 880
        // crossings over a span of one second (kSpu2SampleRate frames) give 440 Hz.
        h.frequency = crossings / 2.0 / (double(h.frames) / kSpu2SampleRate);
        return h;
    }
    GameSettings saved{};

    // Plays on until every voice has ended (the sound processor plays only
    // what is mixed).
    void Drain()
    {
        // Stops after 200 fields, so a looped voice, which never ends by itself, can't hang the
        // test. Callers that depend on silence check the busy count afterwards.
        for (int i = 0; i < 200 && g_SndVoices.busy > 0; ++i)
            Listen(1);
    }
};

// The tone generator's pitch for a seed.
double TonePitch(uint32_t seed) { return 330.0 + 110.0 * double(seed % 16); }

// Identifies each event by the pitch of its sample. The seeds 8, 3, 2 and 5 give 1210, 660, 550
// and 880 Hz; neighbouring seeds lie 110 Hz apart, so a tolerance of 90 still rejects the sample
// next to the right one.
TEST_F(SoundEvents, MenuEventsPlayTheirOwnSamplesIntoTheMix)
{
    struct Case {
        int32_t event;
        double frequency;
        double tolerance;
    } cases[] = {
        {AUDIO_EVENT_MENU_SELECT, TonePitch(8), 90.0},
        {AUDIO_EVENT_MENU_MOVE_CURSOR, TonePitch(3), 90.0},
        {AUDIO_EVENT_MENU_BACK, TonePitch(2), 90.0},
        {AUDIO_EVENT_MENU_INC_ITEM, TonePitch(5), 90.0},
        {AUDIO_EVENT_MENU_DEC_ITEM, TonePitch(5), 90.0}, // the same sample as INC
    };
    EXPECT_EQ(Listen(2).peak, 0) << "nothing plays before an event";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ASSERT_EQ(Snd_PlayEvent(c.event, 1.0f), 1);
        const Heard h = Listen(12);
        EXPECT_GT(h.peak, 2000);
        // The tone has a second harmonic; its crossings still count the first.
        EXPECT_NEAR(h.frequency, c.frequency, c.tolerance);
        // The last sample must be over before the next event starts, or the two tones would be
        // measured together.
        Drain();
        EXPECT_EQ(g_SndVoices.busy, 0) << "its end gave the voice back";
    }
    // Compares the stored sample references: both events point at one sound, not at two equal
    // copies.
    EXPECT_EQ(g_SoundEvents[AUDIO_EVENT_MENU_INC_ITEM].samples[0].Raw(),
              g_SoundEvents[AUDIO_EVENT_MENU_DEC_ITEM].samples[0].Raw());
}

TEST_F(SoundEvents, CourtEventsPlayOnceTheVenueBankIsRegistered)
{
    // The same play is tried before the load, after it and after the unload, so the result can
    // only come from the venue bank's presence.
    EXPECT_EQ(Snd_PlayEvent(AUDIO_EVENT_REF_WHISTLE, 1.0f), 0) << "no venue bank yet";
    LoadVenue(1);
    ASSERT_EQ(SfxBank_GetVenue(), 2);
    EXPECT_EQ(g_SfxBanks[2].state, kSfxBankLoaded);

    ASSERT_EQ(Snd_PlayEvent(AUDIO_EVENT_REF_WHISTLE, 1.0f), 1);
    Heard whistle = Listen(30);
    EXPECT_GT(whistle.peak, 2000);
    // Pitch tells which sample was played; the peak alone would pass with any loud one.
    EXPECT_NEAR(whistle.frequency, 2900.0, 300.0) << "the whistle's pitch";
    Drain();

    ASSERT_EQ(Snd_PlaySpeedEvent(AUDIO_EVENT_DRIBBLE, 300.0f), 1);
    Heard bounce = Listen(15);
    EXPECT_GT(bounce.peak, 1000);
    EXPECT_LT(bounce.frequency, 600.0) << "a low thump, not the whistle";
    Drain();

    SfxBank_UnloadVenue();
    EXPECT_EQ(Snd_PlayEvent(AUDIO_EVENT_REF_WHISTLE, 1.0f), 0) << "the venue's events went with it";
    // The menu samples belong to another bank, so unloading the venue must not touch them.
    EXPECT_EQ(Snd_PlayEvent(AUDIO_EVENT_MENU_SELECT, 1.0f), 1) << "the menus' stay";
}

// The court's triggers through the game's own players: each is heard as its
// event's sample is, whichever basket the ball is at.
TEST_F(SoundEvents, TheCourtsTriggersPlayTheirEventsSamplesIntoTheMix)
{
    LoadVenue(1);
    g_GameSettings.GameType = kGameTypeExhibition;
    // Makes sure the triggers go through the game's real players. With a replacement installed the
    // cases below would prove nothing about the mix.
    ASSERT_EQ(g_SndTriggerPlayers.playSpeed, g_SndGameTriggerPlayers.playSpeed);
    SimBall ball{};
    BallPhysics physics{};
    SimEntity handler{};
    ball.physics = &physics;
    // The global is pointed at a ball on this test's stack, so it must be put back before the
    // function returns. After this point the test uses only EXPECT checks, which don't return
    // early and skip the restore.
    SimBall* const savedBall = g_SimBall;
    g_SimBall = &ball;
    // The whole speed lies on one axis, so the contact's speed is 400 whichever trigger is played.
    g_BallSoundVelocity[0] = 400.0f;
    g_BallSoundVelocity[1] = g_BallSoundVelocity[2] = 0.0f;
    auto BallAt = [&](float x, float z) {
        physics.position[0] = x;
        physics.position[1] = 300.0f;
        physics.position[2] = z;
    };
    // The events whose voices the play started, and how loud the mix was.
    auto Hear = [&](const std::function<void()>& play, std::set<int32_t>* owners) {
        // The owners are collected right after the play and before any time passes, because a
        // voice that ends gives up its owner (it goes back to -1).
        play();
        for (const SndVoiceOwner& o : g_SndVoices.owners)
            if (o.owner >= 0)
                owners->insert(o.owner);
        const Heard h = Listen(40);
        Drain();
        return h;
    };
    struct Case {
        const char* what;
        std::function<void()> trigger;
        int32_t event;
    };
    // The front of a rim is the side towards the centre of the court, so the sign turns with the
    // basket: b - 20 is in front at +z, and -b + 20 is in front at -z. A ball level with the rim
    // in z but 20 off in x counts as inside.
    const float b = kCourtBasketZ;
    const Case cases[] = {
        {"a dribble", [&] { ball.holder = &handler; Snd_PlayBallBounce(&ball); }, AUDIO_EVENT_DRIBBLE},
        {"a loose bounce", [&] { ball.holder = nullptr; Snd_PlayBallBounce(&ball); }, AUDIO_EVENT_DRIBBLE_NO_HANDLER},
        {"the front of the +z rim", [&] { BallAt(2.0f, b - 20.0f); Snd_PlayRimHit(); }, AUDIO_EVENT_BALL_RIM_FRONT},
        {"the back of the +z rim", [&] { BallAt(2.0f, b + 20.0f); Snd_PlayRimHit(); }, AUDIO_EVENT_BALL_RIM_BACK},
        {"the front of the -z rim", [&] { BallAt(2.0f, -b + 20.0f); Snd_PlayRimHit(); }, AUDIO_EVENT_BALL_RIM_FRONT},
        {"the back of the -z rim", [&] { BallAt(2.0f, -b - 20.0f); Snd_PlayRimHit(); }, AUDIO_EVENT_BALL_RIM_BACK},
        {"inside the -z rim", [&] { BallAt(20.0f, -b); Snd_PlayRimHit(); }, AUDIO_EVENT_BALL_RIM_INSIDE},
        {"the whistle", [] { Snd_PlayRefWhistle(); }, AUDIO_EVENT_REF_WHISTLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<int32_t> owners;
        const Heard h = Hear(c.trigger, &owners);
        // Comparing whole sets also catches a trigger that starts a second event besides the
        // expected one.
        EXPECT_EQ(owners, std::set<int32_t>{c.event});
        EXPECT_GT(h.peak, 500);
    }
    // Practice games have no referee's whistle.
    g_GameSettings.GameType = kGameTypePractice;
    std::set<int32_t> owners;
    EXPECT_EQ(Hear([] { Snd_PlayRefWhistle(); }, &owners).peak, 0);
    EXPECT_TRUE(owners.empty());
    // Must stay the last step: the local ball is gone once the test returns.
    g_SimBall = savedBall;
}

TEST_F(SoundEvents, TheArenaKindChoosesTheVenueBank)
{
    struct Case {
        uint32_t kind;
        // Kinds 1 and 5 share bank 2, so the kind is not simply a bank number.
        int bank;
    } cases[] = {{0, 3}, {1, 2}, {5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        LoadVenue(c.kind);
        EXPECT_EQ(SfxBank_GetVenue(), c.bank);
        EXPECT_EQ(g_SfxBanks[c.bank].state, kSfxBankLoaded);
        EXPECT_EQ(g_SoundEvents[AUDIO_EVENT_BALL_NET].present, 1u);
        // Each case unloads its bank again, which checks that the state and the events are
        // withdrawn and lets the next kind start without a venue.
        SfxBank_UnloadVenue();
        EXPECT_EQ(g_SfxBanks[c.bank].state, kSfxBankUnloaded);
        EXPECT_EQ(g_SoundEvents[AUDIO_EVENT_BALL_NET].present, 0u);
    }
}

TEST_F(SoundEvents, AnEventTakesTheVariantsThatExistWithoutAGap)
{
    LoadVenue(2); // the stadium's bank: ball_bounce 0, 1 and 3
    ASSERT_EQ(SfxBank_GetVenue(), 1);
    // Items are counted from 0 up to the first one missing: 0 and 1 are found, 2 is not, so item 3
    // is never taken and the count is 2.
    EXPECT_EQ(g_SoundEvents[AUDIO_EVENT_DRIBBLE].sampleCount, 2u);
    EXPECT_EQ(g_SoundEvents[AUDIO_EVENT_DRIBBLE_NO_HANDLER].sampleCount, 2u);
    EXPECT_EQ(g_SoundEvents[AUDIO_EVENT_REF_WHISTLE].present, 0u) << "an event without item 0";
    EXPECT_EQ(g_SoundEvents[AUDIO_EVENT_DRIBBLE].sampleKey, Snd_SampleKey("ball_bounce"));

    // Tracked plays take looped events only.
    SndTrackedSound tracked{};
    // Two refusals first: the dribble isn't looped, and the crowd loop has nowhere to record its
    // handle.
    EXPECT_EQ(Snd_PlayEventTracked(AUDIO_EVENT_DRIBBLE, &tracked, 1.0f), 0);
    EXPECT_EQ(Snd_PlayEventTracked(AUDIO_EVENT_CROWD_IDLE_LOOP_7, nullptr, 1.0f), 0);
    ASSERT_EQ(Snd_PlayEventTracked(AUDIO_EVENT_CROWD_IDLE_LOOP_7, &tracked, 1.0f), 1);
    EXPECT_EQ(tracked.active, 1);
    EXPECT_EQ(tracked.voiceCount, 1);
    EXPECT_GE(VoiceGroup_GetVoice(tracked.handle, 0), 0);
    EXPECT_EQ(tracked.chain, g_SoundEvents[AUDIO_EVENT_CROWD_IDLE_LOOP_7].chain.Get());
    EXPECT_EQ(g_SndVoices.busy, 1);
    Snd_StopHandle(tracked.handle);
    // The count falls at once, with no module step between the stop and this check.
    EXPECT_EQ(g_SndVoices.busy, 0);
}

TEST_F(SoundEvents, AnEventsLevelGoesThroughItsGainAndCategory)
{
    // Menu events hang on the menu gain (slot 0, 0.8) and then the effects
    // node (game effects gain, slot 22).
    g_AudioTuning[22] = 0.5f;
    ASSERT_EQ(Snd_PlayEvent(AUDIO_EVENT_MENU_SELECT, 1.0f), 1);
    // Playing an event returns only success, so the voice is found through the owner table.
    int voice = -1;
    for (int v = 0; v < kAudioNumVoices; ++v)
        if (g_SndVoices.owners[v].owner == AUDIO_EVENT_MENU_SELECT)
            voice = v;
    ASSERT_GE(voice, 0);
    EXPECT_EQ(g_AudioSpu.voices[voice].volume, int32_t(Volume_ToU16(0.8f * 0.5f)));
}

TEST_F(SoundEvents, AtFortyBusyVoicesAOneShotIsRefusedUntilOneEnds)
{
    SoundEventEntry* e = &g_SoundEvents[AUDIO_EVENT_MENU_MOVE_CURSOR];
    // No time passes in this loop, so no voice can end and the count climbs by one for every play
    // up to the budget.
    for (int i = 0; i < kSndVoiceBudget; ++i)
        ASSERT_NE(Snd_PlayOneShot(e, AUDIO_EVENT_MENU_MOVE_CURSOR, 30000), nullptr) << i;
    EXPECT_EQ(g_SndVoices.busy, kSndVoiceBudget);
    EXPECT_EQ(Snd_PlayOneShot(e, AUDIO_EVENT_MENU_MOVE_CURSOR, 30000), nullptr);
    // The refusal comes from the budget: this is the first request for the dribble in this test,
    // so the one-request-a-frame rule can't be the cause.
    EXPECT_EQ(Snd_PlaySpeedRelated(e, AUDIO_EVENT_DRIBBLE, 100.0f), nullptr) << "speed events too";
    EXPECT_EQ(g_SndVoices.busy, kSndVoiceBudget) << "nothing was stopped to make room";
    Drain();
    EXPECT_EQ(g_SndVoices.busy, 0) << "every end was counted off";
    // Checks the owner table as well as the counter, because the two are kept side by side and
    // could drift apart.
    for (const SndVoiceOwner& o : g_SndVoices.owners)
        EXPECT_EQ(o.owner, -1);
    EXPECT_NE(Snd_PlayOneShot(e, AUDIO_EVENT_MENU_MOVE_CURSOR, 30000), nullptr);

    // Only one voice is busy now, so these refusals come from fast forward and not from the
    // budget. The lower-level start obeys the flag too and returns the no-handle value.
    g_GameFastForward = 1;
    EXPECT_EQ(Snd_PlayOneShot(e, AUDIO_EVENT_MENU_MOVE_CURSOR, 30000), nullptr);
    EXPECT_EQ(Snd_StartVoice(e, 1, 30000, 0, 0, 0), kSndNoHandle);
}

// A sound of `channels` channels over the waveform of an existing sample.
AudioSound* MakeSound(uint8_t* at, const AudioSound* like, uint32_t channels)
{
    // Builds the sound in place: the header at `at`, its channel table directly behind it. The
    // caller must provide room for both and keep the memory while voices use it; the tests here
    // use a scratch block in EE memory.
    auto* sound = reinterpret_cast<AudioSound*>(at);
    auto* samples = reinterpret_cast<AudioSample*>(sound + 1);
    std::memset(sound, 0, sizeof *sound + channels * sizeof *samples);
    sound->channels = channels;
    sound->samples = samples;
    // Every channel copies channel 0 of the model, so `like` needs at least one channel. The
    // copies refer to waveform data already in sound memory; nothing is uploaded.
    for (uint32_t c = 0; c < channels; ++c)
        samples[c] = like->samples.Get()[0];
    return sound;
}

TEST_F(SoundEvents, AHandleIsCountedByItsVoicesAndStoppedOnlyForThoseStillPlaying)
{
    const AudioSound* menu = g_SoundEvents[AUDIO_EVENT_MENU_HIGHLIGHT].samples[0];
    ASSERT_NE(menu, nullptr);
    uint8_t* scratch = Ee_GetRamBase() + (22u << 20);
    SoundEventEntry entry{};
    entry.present = 1;
    entry.sampleCount = 1;
    entry.looped = 1;
    // Two channels make one handle that stands for two voices, which is the case the counting must
    // get right.
    entry.samples[0] = MakeSound(scratch, menu, 2);

    uint32_t h = Snd_StartVoice(&entry, 7, 20000, 0, 0, 0);
    EXPECT_EQ(g_SndVoices.busy, 2);
    Snd_StopHandle(h);
    EXPECT_EQ(g_SndVoices.busy, 0);

    h = Snd_StartVoice(&entry, 7, 20000, 0, 0, 0);
    // Reports the end of the second voice by hand, without mixing, so exactly one voice of the
    // group is over when the handle is stopped. Counting by channels would then take off two and
    // leave -1.
    Snd_OnVoiceDone(VoiceGroup_GetVoice(h, 1), nullptr);
    EXPECT_EQ(g_SndVoices.busy, 1);
    Snd_StopHandle(h);
    EXPECT_EQ(g_SndVoices.busy, 0) << "the ended voice is not counted off twice";
}

TEST_F(SoundEvents, VariationsPlayInTurn)
{
    const AudioSound* menu = g_SoundEvents[AUDIO_EVENT_MENU_SELECT].samples[0];
    uint8_t* scratch = Ee_GetRamBase() + (22u << 20);
    SoundEventEntry entry{};
    entry.present = 1;
    entry.sampleCount = 3;
    for (int i = 0; i < 3; ++i) {
        // The sounds are placed 256 bytes apart in the scratch block, room enough for a header and
        // a single channel.
        AudioSound* s = MakeSound(scratch + 256 * i, menu, 1);
        // SPU2 ADPCM comes in 16-byte blocks, so every shifted start is still the start of a
        // block.
        s->samples.Get()[0].startAddress += 16 * uint32_t(i); // tell them apart
        entry.samples[i] = s;
    }
    const uint32_t base = menu->samples.Get()[0].startAddress;
    // The fourth start returns to variation 0, which shows the turn wrapping at sampleCount and
    // not running on into empty slots.
    for (int expected : {0, 1, 2, 0}) {
        const uint32_t h = Snd_StartVoice(&entry, 3, 20000, 0, 0, 0);
        const int voice = VoiceGroup_GetVoice(h, 0);
        ASSERT_GE(voice, 0);
        EXPECT_EQ(g_AudioSpu.voices[voice].startAddress, base + 16 * uint32_t(expected));
        // Each voice is stopped before the next start, so the order depends on the entry's own
        // turn and not on how many voices are playing.
        Snd_StopHandle(h);
    }
}

TEST_F(SoundEvents, APlayIsRecordedOnlyForEventsTheReplayKeeps)
{
    struct Case {
        int32_t event;
        bool recorded;
    } cases[] = {{AUDIO_EVENT_SHOT_CLOCK, false},
                 {AUDIO_EVENT_CROWD_FT_SURGE, false},
                 {AUDIO_EVENT_REF_WHISTLE, true},
                 {AUDIO_EVENT_MENU_SELECT, true},
                 {AUDIO_EVENT_FIREWORK, true}};
    for (const Case& c : cases)
        EXPECT_EQ(SoundEvent_IsRecorded(c.event), c.recorded) << c.event;

    // The replay plays a record back with its own volume and pitch, and no
    // voice budget; skipping it plays nothing.
    const SndPlayRecord record{AUDIO_EVENT_MENU_SELECT, 12345, -300};
    // The counter is raised by hand without real voices. A normal one-shot would be refused in
    // this state, yet the replay below still starts its voice.
    g_SndVoices.busy = kSndVoiceBudget;
    Snd_ReplayRecordedEvent(nullptr, &record, 1);
    EXPECT_EQ(g_SndVoices.busy, kSndVoiceBudget);
    Snd_ReplayRecordedEvent(nullptr, &record, 0);
    EXPECT_EQ(g_SndVoices.busy, kSndVoiceBudget + 1);
    int voice = -1;
    for (int v = 0; v < kAudioNumVoices; ++v)
        if (g_SndVoices.owners[v].owner == AUDIO_EVENT_MENU_SELECT)
            voice = v;
    ASSERT_GE(voice, 0);
    EXPECT_EQ(g_AudioSpu.voices[voice].volume, 12345);
    EXPECT_EQ(g_AudioSpu.voices[voice].pitchOffset, -300);
    // Takes off only the part added by hand, so the one real voice is still counted when TearDown
    // stops it.
    g_SndVoices.busy -= kSndVoiceBudget;
}

// ---- speed ----

// A window frozen at [0, 100]: the percentage is the speed.
void FreezeWindow(int index)
{
    // The sum is already at the value where the window stops moving, so playing a case doesn't
    // shift the scale for the next one. A speed of 25 is then (25 - 0) / (100 - 0), or 25 percent.
    SpeedStats& s = g_SpeedStats[index];
    s.realMin = 0.0f;
    s.realMax = 100.0f;
    s.low = 0.0f;
    s.high = 100.0f;
    s.hits = 30000;
    s.sum = 3000000.0f;
}

constexpr int kDribble = 13; // SRE_DRIBBLE

TEST_F(SoundEvents, ASpeedSetsTheLevelAndPitchOnTheEventsCurve)
{
    LoadVenue(1);
    ASSERT_EQ(g_SpeedEvents[kDribble].event, AUDIO_EVENT_DRIBBLE);
    FreezeWindow(kDribble);
    // The expected levels are 0.8, 0.85, 0.95 and 1.0 times 127, and 150 percent gives the same as
    // 100. Pitches are offsets from 8192: 7846 becomes -346, and 8596 becomes +404.
    struct Case {
        float percent;
        float level; // 0..127
        int32_t pitch;
    } cases[] = {
        {0.0f, 127.0f * 0.8f, 7500 - 8192},
        {25.0f, 107.95f, 7846 - 8192},
        {50.0f, 120.65f, 8596 - 8192}, // the upper segment starts over at MedVolRatio
        {100.0f, 127.0f, 9000 - 8192},
        {150.0f, 127.0f, 9000 - 8192},
    };
    SoundEventEntry* e = &g_SoundEvents[AUDIO_EVENT_DRIBBLE];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // Every case needs a new frame, because a second request for the same event in one frame
        // is dropped.
        Snd_Tick(1.0f / 60.0f);
        const SndPlayRecord* r = Snd_PlaySpeedRelated(e, AUDIO_EVENT_DRIBBLE, c.percent);
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(g_SndLastSpeedVolume, c.level, 0.01f);
        // 516.0236 stretches the level's 0..127 to the voice's 16-bit range: 101.6 becomes about
        // 52428. The tolerance leaves room for truncation.
        EXPECT_NEAR(r->volume, c.level * 516.0236f, 2.0f);
        EXPECT_NEAR(r->pitch, c.pitch, 1);
        Snd_StopAllVoices();
    }
}

TEST_F(SoundEvents, AFasterContactIsLouderAndHigherInTheMix)
{
    LoadVenue(1);
    const int backboard = 4; // SRE_BALL_BACKBOARD, a single sample
    ASSERT_EQ(g_SpeedEvents[backboard].event, AUDIO_EVENT_BALL_BACKBOARD);
    // Freezing the window makes speeds 5 and 100 mean 5 and 100 percent, whatever was played
    // before.
    FreezeWindow(backboard);
    // The slow end of the curve is pulled down so that the difference is large enough to measure
    // in the mix.
    g_SpeedEvents[backboard].MinVolRatio = 0.3f;
    g_SpeedEvents[backboard].MedVolRatio = 0.5f;
    g_SpeedEvents[backboard].MinFreq = 4096.0f; // half its rate when slow
    Heard slow, fast;
    for (auto [speed, heard] : {std::pair{5.0f, &slow}, std::pair{100.0f, &fast}}) {
        Snd_Tick(1.0f / 60.0f);
        ASSERT_EQ(Snd_PlaySpeedEvent(AUDIO_EVENT_BALL_BACKBOARD, speed), 1);
        *heard = Listen(25);
        Drain();
    }
    // The integer form means at least half as loud again. The frequency check is looser than the
    // factor of two in the rate, since 5 percent lies a little above the curve's lowest point.
    EXPECT_GT(fast.peak, slow.peak * 3 / 2);
    EXPECT_GT(fast.frequency, slow.frequency * 1.4);
}

TEST_F(SoundEvents, ASecondRequestInOneFrameIsDroppedAndLearnsNothing)
{
    LoadVenue(1);
    SoundEventEntry* e = &g_SoundEvents[AUDIO_EVENT_DRIBBLE];
    ASSERT_NE(Snd_PlaySpeedRelated(e, AUDIO_EVENT_DRIBBLE, 200.0f), nullptr);
    // A copy, not a reference, so it keeps the state after the first play. The dropped request
    // asks for 900, which would raise the largest speed seen if it were learned.
    const SpeedStats before = g_SpeedStats[kDribble];
    EXPECT_EQ(Snd_PlaySpeedRelated(e, AUDIO_EVENT_DRIBBLE, 900.0f), nullptr);
    EXPECT_EQ(g_SpeedStats[kDribble].hits, before.hits);
    EXPECT_EQ(g_SpeedStats[kDribble].realMax, before.realMax);
    Snd_Tick(1.0f / 60.0f);
    EXPECT_NE(Snd_PlaySpeedRelated(e, AUDIO_EVENT_DRIBBLE, 900.0f), nullptr) << "the next frame plays";

    // A cut-off above every percentage silences the event; an event without
    // a speed record plays nothing.
    g_SpeedEvents[kDribble].CutOffSpeed = 101.0f;
    // Without the new frame the null below could come from the one-request rule and would say
    // nothing about the cut-off.
    Snd_Tick(1.0f / 60.0f);
    EXPECT_EQ(Snd_PlaySpeedRelated(e, AUDIO_EVENT_DRIBBLE, 900.0f), nullptr);
    EXPECT_EQ(Snd_PlaySpeedRelated(e, AUDIO_EVENT_HORN_PERIOD, 900.0f), nullptr);
}

// The numbers follow one step: a speed of 100 brings the hits to 2 and the sum to 200, the window
// becomes 20..180, and (100 - 20) / (180 - 20) gives 50 percent. The window is updated before the
// percentage is taken from it.
TEST(SpeedWindow, TheWindowFollowsTheSpeedsUntilTheSumIsFull)
{
    Snd_ResetSpeedStats();
    SpeedStats& s = g_SpeedStats[0];
    s.realMin = 0.0f;
    s.realMax = 200.0f;
    s.hits = 1;
    s.sum = 100.0f;
    EXPECT_FLOAT_EQ(Snd_SpeedToPercent(0, 100.0f), 50.0f);
    EXPECT_EQ(s.hits, 2);
    EXPECT_FLOAT_EQ(s.sum, 200.0f);
    EXPECT_FLOAT_EQ(s.low, 20.0f);
    EXPECT_FLOAT_EQ(s.high, 180.0f);
    // A speed above the window is held at 100 percent, yet it still becomes the new largest speed.
    EXPECT_FLOAT_EQ(Snd_SpeedToPercent(0, 500.0f), 100.0f);
    EXPECT_FLOAT_EQ(s.realMax, 500.0f);

    // Once the sum has reached this value, hits and window stay fixed; the copy is taken after it
    // is set so that only later changes show up.
    s.sum = 3000000.0f;
    const SpeedStats frozen = s;
    Snd_SpeedToPercent(0, 1000.0f);
    Snd_SpeedToPercent(0, -5.0f);
    EXPECT_EQ(s.hits, frozen.hits);
    EXPECT_EQ(s.low, frozen.low);
    EXPECT_EQ(s.high, frozen.high);
    EXPECT_FLOAT_EQ(s.realMax, 1000.0f) << "the extremes still follow";
    EXPECT_FLOAT_EQ(s.realMin, -5.0f);

}

// ---- helpers ----

TEST(SoundHelpers, SampleKeysAreTheCrcOfTheUpperCasePaddedName)
{
    Game_InitCrcTable();
    char buffer[32];
    // The key's text fills 31 characters and a closing zero: the name in upper case, "-0", then
    // '0' as padding. The CRC runs over all 32 bytes, terminator included, so padding with
    // anything else would change every key.
    std::memset(buffer, '0', sizeof buffer);
    std::memcpy(buffer, "AB-0", 4);
    buffer[31] = 0;
    EXPECT_EQ(Snd_SampleKey("ab"), Game_UpdateCrc(0, buffer, 32));
    EXPECT_EQ(Snd_SampleKey("ab"), Snd_SampleKey("AB"));
    // A name longer than 29 characters keys as its first 29 and writes
    // nothing past the key's buffer.
    const std::string longName = "crowd_reaction_after_a_long_three_pointer";
    // 29 characters, the two of "-0" and the terminator make exactly 32 bytes, which is where the
    // limit comes from.
    EXPECT_EQ(Snd_SampleKey(longName.c_str()), Snd_SampleKey(longName.substr(0, 29).c_str()));
    // Shows that character 29 still counts, so the name isn't cut shorter than the buffer
    // requires.
    EXPECT_NE(Snd_SampleKey(longName.substr(0, 29).c_str()), Snd_SampleKey(longName.substr(0, 28).c_str()));
}

TEST(SoundHelpers, PanVolumeAndPitchConversionsClampAndTruncate)
{
    // The pan is value * 65535 - 32768 truncated towards zero: 0.5 gives -0.5 and so 0, while the
    // ends give -32768 and 32767.
    EXPECT_EQ(Snd_PanValue(0.5f), 0) << "-0.5 truncates to 0";
    EXPECT_EQ(Snd_PanValue(0.0f), -32768);
    EXPECT_EQ(Snd_PanValue(1.0f), 32767);
    EXPECT_EQ(Snd_VolumeValue(-1.0f), 0);
    EXPECT_EQ(Snd_VolumeValue(127.0f), 65535);
    // 63.5 * 516.0236 is about 32767.5, and the conversion drops the fraction instead of rounding
    // it up.
    EXPECT_EQ(Snd_VolumeValue(63.5f), int32_t(63.5f * 516.0236f));
    EXPECT_EQ(Snd_PitchOffset(0.0f), -8192);
    EXPECT_EQ(Snd_PitchOffset(16383.0f), 8191);
    EXPECT_EQ(Snd_PitchOffset(7846.0f), -346);

    // With the listener at the origin, the point below is exactly 100 away, so only the two
    // distances given to each call change.
    g_SndListener = {0.0f, 0.0f, 0.0f, 0};
    const float at[3] = {0.0f, 0.0f, 100.0f};
    EXPECT_FLOAT_EQ(Snd_DistanceGain(at, 100.0f, 200.0f, 0.2f, 1.0f), 1.0f) << "at MinDistance, by the line";
    EXPECT_FLOAT_EQ(Snd_DistanceGain(at, 50.0f, 100.0f, 0.2f, 1.0f), 0.2f) << "at MaxDistance";
    // Halfway between 50 and 150, the gain is halfway between 1.0 and 0.2: 1.0 - 0.8 * 0.5 = 0.6.
    EXPECT_FLOAT_EQ(Snd_DistanceGain(at, 50.0f, 150.0f, 0.2f, 1.0f), 0.6f);
    float side = 0.0f, front = 0.0f;
    Snd_Direction(at, &side, &front);
    EXPECT_EQ(Snd_PanValue(side), 0);
    // Relative angles of plus and minus a quarter turn: hard to each side.
    const float plus[3] = {100.0f, 0.0f, 0.0f};
    // The front value is optional; these calls pass null for it and use the side alone.
    Snd_Direction(plus, &side, nullptr);
    EXPECT_GE(Snd_PanValue(side), 32700);
    const float minus[3] = {-100.0f, 0.0f, 0.0f};
    Snd_Direction(minus, &side, nullptr);
    EXPECT_LE(Snd_PanValue(side), -32700);
}

// ---- the sound-effect bank ----

class SfxBankLive : public SoundEvents {
protected:
    // Waits for the package before handing it to the bank loader, which reads it at once. A failed
    // ASSERT here only leaves this helper, so callers check the bank's own state afterwards.
    void LoadBank(const std::string& file)
    {
        ASSERT_EQ(ZkRes_LoadPackage("SFX_BANK", file.c_str(), &g_SfxBankPackage, nullptr, nullptr), 1);
        ZkRes_WaitForLoads();
        Snd_LoadSfxBank();
    }
};

TEST_F(SfxBankLive, TheDefaultBankStagesItsSamplesFromIopMemoryAndPlaysThem)
{
    // Taken before the load, so that the unload can be shown to give back every byte of the
    // staging buffers.
    const uint32_t soundBefore = Audio_GetSoundArena()->freeTotal;
    LoadBank("sfx_bnk.iff");
    ASSERT_NE(g_SfxBank.directory, nullptr);
    EXPECT_NE(g_SfxBank.iopAddress, 0u);
    EXPECT_EQ(g_SfxBankPackage.items, nullptr) << "the package goes once the bank is in IOP memory";
    ASSERT_NE(g_SfxBank.staging[0], nullptr);
    ASSERT_NE(g_SfxBank.staging[1], nullptr);
    EXPECT_LT(Audio_GetSoundArena()->freeTotal, soundBefore);

    SoundEventEntry entry{};
    entry.present = 1;
    entry.sampleCount = 1;
    entry.sampleKey = Snd_SampleKey("a_3");
    // Chooses the second buffer rather than the first, so the address checks below would notice a
    // sample that went to the wrong one.
    Snd_SetStagingBuffer(1);
    ASSERT_EQ(Snd_StageSample(&entry), 1);
    const AudioSound* sound = entry.samples[0];
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->baseAddress, g_SfxBank.staging[1]->start);
    EXPECT_EQ(sound->samples.Get()[0].startAddress, g_SfxBank.staging[1]->start);
    SynthSound a3;
    // Synthesises the default bank's a_3 again with the same kind, rate, length and seed, so the
    // bytes in sound memory can be compared one by one. A change to that sound in the default data
    // has to be repeated here.
    ASSERT_TRUE(Sound_Synthesise("cheer", 16000, 0.70, 103, &a3));
    const std::vector<uint8_t> adpcm = Adpcm_Encode(a3.pcm.data(), a3.pcm.size(), -1);
    // Fatal because the comparison below reads this many bytes from both sides.
    ASSERT_EQ(sound->waveformSize, adpcm.size());
    EXPECT_EQ(std::memcmp(Spu2_GetMemory() + sound->baseAddress, adpcm.data(), adpcm.size()), 0);

    Snd_StartVoice(&entry, AUDIO_EVENT_A_3, 40000, 0, 0, 0);
    EXPECT_GT(Listen(20).peak, 1000) << "the staged sample is heard";
    // The voice plays out of the staging buffer, so it must end before the bank, and that buffer
    // with it, is unloaded.
    Drain();

    // A key the bank doesn't have is refused while the bank is loaded; the last check repeats the
    // call with no bank at all.
    entry.sampleKey = Snd_SampleKey("a_11");
    EXPECT_EQ(Snd_StageSample(&entry), 0);
    Snd_UnloadSfxBank();
    EXPECT_EQ(Audio_GetSoundArena()->freeTotal, soundBefore);
    EXPECT_EQ(Snd_StageSample(&entry), 0);
}

TEST_F(SfxBankLive, ABankWhoseSizesLieIsRemovedWholeAndStagesNothing)
{
    const uint32_t soundBefore = Audio_GetSoundArena()->freeTotal;
    for (size_t i = 0; i < std::size(kBankDamages); ++i) {
        SCOPED_TRACE(kBankDamages[i].what);
        // Each damage is tried twice: on the image directly, where a reason must be given, and as
        // a file through the whole load, where nothing may be left behind.
        const std::vector<uint8_t> image = DamagedBank(kBankDamages[i]);
        const char* why = nullptr;
        EXPECT_EQ(SfxBank_Validate(image.data(), uint32_t(image.size()), &why), 0);
        EXPECT_NE(why, nullptr);
        LoadBank(DamagedBankFile(i));
        EXPECT_EQ(g_SfxBank.directory, nullptr);
        EXPECT_EQ(g_SfxBank.copy, nullptr);
        EXPECT_EQ(g_SfxBank.iopAddress, 0u);
        EXPECT_EQ(g_SfxBankPackage.items, nullptr) << "the bank's package is removed";
        EXPECT_EQ(Audio_GetSoundArena()->freeTotal, soundBefore);
        SoundEventEntry entry{};
        // a_1 is one of the bank's own names, so the refusal comes from the bank's removal and not
        // from an unknown key.
        entry.sampleKey = Snd_SampleKey("a_1");
        EXPECT_EQ(Snd_StageSample(&entry), 0);
        // Every round loads under the same package name, so the name is released before the next
        // one.
        ZkRes_UnloadPackage("SFX_BANK");
    }
    // The counterpart to the loop: the same bank without damage is accepted, so each refusal above
    // is due to its single edit.
    const std::vector<uint8_t> good = GoodBank();
    const char* why = nullptr;
    EXPECT_EQ(SfxBank_Validate(good.data(), uint32_t(good.size()), &why), 1) << why;
}

// ---- the crowd ----

// The arena's crowd against the live audio module: the venue bank's crowd
// loops and reactions, the random sounds staged from the default bank.
class CrowdLive : public SfxBankLive {
protected:
    // Adds a venue bank for the crowd's loops and reactions and puts every crowd switch at a known
    // value; tests then turn single ones off.
    void SetUp() override
    {
        SfxBankLive::SetUp();
        if (HasFatalFailure())
            return;
        LoadVenue(1);
        g_SndCrowdSwitches = {1, 1, 1, 1, 1, 0, 1, 2};
    }
    void TearDown() override
    {
        // The crowd goes first, since its loops play samples from the banks that the base class
        // unloads.
        Snd_StopCrowd();
        SfxBankLive::TearDown();
    }
    // The loudest sample of `frames` crowd frames.
    int Crowd(int frames)
    {
        // Each crowd update is followed by exactly one mixed field, so crowd frames and fields
        // keep step.
        int peak = 0;
        for (int f = 0; f < frames; ++f) {
            Snd_UpdateCrowd(kListener, 0);
            peak = std::max(peak, Listen(1).peak);
        }
        return peak;
    }
    static constexpr float kListener[3] = {0.0f, 0.0f, 0.0f};
};

TEST_F(CrowdLive, TheCrowdBedSwellsWithAPostAndKeepsPlayingSilentWithoutAmbience)
{
    // The same record is changed in all tables, so the test doesn't depend on which one the crowd
    // reads.
    for (auto& table : g_CrowdEventTables) {
        CrowdEventRecord& r = table[CE_2_PTR_SCORE];
        r.Relative = 0;
        r.Variation = 50;
        r.RampUTime = 10;
        r.HoldTime = 200;
        r.RampDTime = 10;
    }
    // Special reactions are turned off, so a louder mix can come only from the beds.
    g_SndCrowdSwitches.specialEvent = 0;
    // A quieter crowd, so that its swell stays below full scale.
    *Mixer_GetCategorySetting(kMixerCrowd) = 0.3f;
    Mixer_UpdateCategories();
    Snd_StartCrowd(g_SoundEvents, kListener, 0);
    EXPECT_EQ(g_SndVoices.busy, 4) << "the four loops count as busy";
    const int quiet = Crowd(60);
    EXPECT_GT(quiet, 300);
    Snd_PostCrowdEvent(CE_2_PTR_SCORE, kCrowdTeamHome);
    // The rise takes 10, so 12 frames put it behind us before the loud stretch is measured. All
    // later measurements, about 164 frames in total, still fall within the hold of 200.
    Crowd(12);
    const int loud = Crowd(60);
    EXPECT_GT(loud, quiet * 5 / 4) << "the swell is heard";

    g_SndCrowdSwitches.ambient = 0;
    // Two frames let the new volume reach the voices before silence is measured.
    Crowd(2);
    EXPECT_LT(Crowd(30), 50) << "the loops play on at volume 0";
    EXPECT_EQ(g_SndVoices.busy, 4);
    g_SndCrowdSwitches.ambient = 1;
    EXPECT_GT(Crowd(60), quiet * 5 / 4) << "and come back at their level";

    Snd_StopCrowd();
    EXPECT_EQ(g_SndVoices.busy, 0);
    for (const CrowdEmitter& e : g_CrowdEmitters)
        EXPECT_EQ(e.loopHandle, kSndNoHandle);
    // Remembered after the stop, so the next post would show up here if it were accepted.
    const int32_t posted = g_SndCrowd.lastPosted;
    Snd_PostCrowdEvent(CE_BLOCK, kCrowdTeamHome);
    EXPECT_EQ(g_SndCrowd.lastPosted, posted) << "a stopped crowd takes no post";
}

TEST_F(CrowdLive, APostPlaysItsSpecialReactionsFromTheStandsIntoTheMix)
{
    // The basket holds the beds where they are: only the cheers are heard.
    for (auto& table : g_CrowdEventTables) {
        CrowdEventRecord& r = table[CE_2_PTR_SCORE];
        r.Relative = 0;
        r.Variation = 0;
        r.SpecialMethod = 0;
        // An occurrence of 1 makes the reaction certain, so the test doesn't depend on chance.
        r.SpecialOccurance = 1.0f;
        r.SpecialEvents[0] = r.SpecialEvents[1] = 9; // SE_CHEER_1
    }
    g_SndCrowdSwitches.awayStudent1 = g_SndCrowdSwitches.awayStudent2 = 0;
    *Mixer_GetCategorySetting(kMixerCrowd) = 0.3f;
    Mixer_UpdateCategories();
    Snd_StartCrowd(g_SoundEvents, kListener, 0);
    ASSERT_EQ(g_SoundEvents[g_SpecialEvents[9].event].present, 1) << "the venue bank's cheer";
    const int quiet = Crowd(60);
    // Counts the voices that belong to the cheer's event. It is called before the post, after it
    // and once the cheer is over.
    const auto Cheering = [] {
        int n = 0;
        for (const SndVoiceOwner& o : g_SndVoices.owners)
            n += o.owner == g_SpecialEvents[9].event;
        return n;
    };
    EXPECT_EQ(Cheering(), 0);
    Snd_PostCrowdEvent(CE_2_PTR_SCORE, kCrowdTeamHome);
    // No crowd update lies between the post and this check: the post itself starts the cheer.
    EXPECT_GE(Cheering(), 1) << "a place of the stands cheers";
    int placed = 0;
    for (const SpecialLocation& l : g_SpecialLocations)
        placed += l.lastSpecialEvent == 9 && l.lastVolume > 0.0f;
    EXPECT_GE(placed, 1);
    EXPECT_GT(Crowd(30), quiet * 5 / 4) << "the cheer is heard over the beds";
    // The cheer plays out and its voices go back; the beds play on.
    Crowd(150);
    EXPECT_EQ(Cheering(), 0);
    // Only the four loops are left, so each cheer voice was counted off.
    EXPECT_EQ(g_SndVoices.busy, 4);
}

TEST_F(CrowdLive, ARandomSoundIsStagedPlayedAndFreesItsSlotWhenItEnds)
{
    LoadBank("sfx_bnk.iff");
    // A fixed time of 1 with no random part keeps the wait between sounds from varying.
    g_SndGeneral.StaticEventTime = 1;
    g_SndGeneral.RandomEventTime = 0;
    // Only one record can play: after its first play none can follow it.
    for (RandomEmitterRecord& r : g_RandomEmitters)
        r.index = -1;
    g_RandomEmitters[4].index = 4;
    Snd_StartCrowd(g_SoundEvents, kListener, 0);
    // Set after the start, so the first crowd frame is already due to play.
    g_RandomTiming.period = 1;
    Crowd(1);
    EXPECT_EQ(g_RandomTiming.lastPlayed, 4);
    EXPECT_EQ(g_RandomTiming.counter, 0);
    // A copy of the slot, so its voice number can still be used even if the slot changes.
    const SndEmitterSlot slot = g_SndVoices.emitters[0];
    ASSERT_EQ(slot.active, 1);
    EXPECT_EQ(g_SndVoices.owners[slot.voice].owner, AUDIO_EVENT_A_5);
    EXPECT_GT(g_RandomEmitterConfig.lastVolume, 0.0f);
    const int32_t busy = g_SndVoices.busy;
    // Four loops and the one random sound.
    EXPECT_EQ(busy, 5);
    Crowd(5);
    EXPECT_EQ(g_RandomTiming.lastPlayed, 4);
    // The counter went back to 0 with the play and has risen by one in each of the five frames
    // since; with no record to choose, nothing resets it.
    EXPECT_EQ(g_RandomTiming.counter, 5) << "no other record: tried every tick";
    EXPECT_EQ(g_SndVoices.emitters[1].active, 0);
    // The staged sample ends: its slot is free again.
    Crowd(120);
    EXPECT_EQ(g_SndVoices.emitters[0].active, 0);
    EXPECT_EQ(g_SndVoices.busy, 4);
}

// Covers the edges of the search: every key present, then one below, one above and one between,
// and finally a directory of a single entry.
TEST(SfxBankFind, TheDirectoryIsSearchedByKey)
{
    Game_InitCrcTable();
    const std::vector<uint8_t> three = Sound_BuildKaudBank(BankSounds({"a_1", "a_2", "a_3"}));
    std::vector<uint32_t> keys;
    for (int i = 0; i < 3; ++i)
        keys.push_back(Get32(three, 20 + 12 * size_t(i)));
    // Ascending order is what gives the misses below their meaning: keys[0] is the smallest and
    // keys[2] the largest.
    ASSERT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    for (uint32_t k : keys)
        EXPECT_NE(SfxBank_Find(three.data(), k), nullptr);
    EXPECT_EQ(SfxBank_Find(three.data(), keys[0] - 1), nullptr) << "below every key";
    EXPECT_EQ(SfxBank_Find(three.data(), keys[2] + 1), nullptr) << "above every key";
    EXPECT_EQ(SfxBank_Find(three.data(), keys[0] + 1), nullptr) << "between two keys";
    const std::vector<uint8_t> one = Sound_BuildKaudBank(BankSounds({"a_7"}));
    EXPECT_NE(SfxBank_Find(one.data(), Snd_SampleKey("a_7")), nullptr);
    EXPECT_EQ(SfxBank_Find(one.data(), Snd_SampleKey("a_8")), nullptr);
}

} // namespace
