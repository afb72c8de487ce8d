// Crowd chants: five chants over four sample packages, played on the
// announcer's stream, which a chant borrows from speech for as long as it
// plays and hands back when it ends.
#include <cmath>

#include "Game/audio/Music.h"
#include "Game/audio/PaAnnouncer.h"
#include "Game/audio/Speech.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"

namespace {

constexpr uint32_t kTypeAusb = ZkRes_FourCC("AUSB");
constexpr float kChantFadeSeconds = 3.0f;
constexpr float kAirballQueuedSeconds = 5.0f;
// Whole seconds with a recorded count. The samples start at the lowest, so 2 seconds is sample 0
// and 10 seconds is sample 8.
constexpr int kCountLowest = 2;
constexpr int kCountHighest = 10;

enum ChantPackageIndex : int32_t {
    kPackageAirball = 0,
    kPackageDefense = 1,
    kPackageHereWeGo = 2,
    kPackageTime = 3,
};

// One package's fixed names, then its run state. The table is static, so a pointer to an entry can
// be handed to stream and fade callbacks and stays valid.
struct ChantPackage {
    const char* group;
    const char* file;
    const char* bank;
    ZkResPackage package;
    int32_t loaded;
    const void* samples; // the checked 'AUSB' record, null when missing
    // Set when a chant starts and left at 1 through a fade; Kill clears it, which is how
    // Chants_Update learns that the stream can go back.
    int32_t playing;
    // 1 from the start of a fade until Kill; a second stop request then leaves the running fade
    // alone.
    int32_t fading;
    float queued; // seconds queued (the airball chant)
    // 1 while Kill is at work on this package.
    int32_t killing;
    // Index of the last sample queued, -1 when nothing has been queued since the chant was
    // started.
    int32_t lastSample;
};

// The rows must keep the order of ChantPackageIndex, whose values index this table.
ChantPackage s_packages[kChantPackageCount] = {
    {"CHANT_AIRBALL", "cairball.iff", "cairball", {}, 0, nullptr, 0, 0, 0.0f, 0, -1},
    {"CHANT_DEFENSE", "cdefense.iff", "cdefense", {}, 0, nullptr, 0, 0, 0.0f, 0, -1},
    {"CHANT_HERE_WE_GO", "chwg.iff", "chwg", {}, 0, nullptr, 0, 0, 0.0f, 0, -1},
    {"CHANT_TIME", "ctime.iff", "ctime", {}, 0, nullptr, 0, 0, 0.0f, 0, -1},
};

// The running chant's number, not its package's; -1 for none. It stays set after the sound ends,
// until Chants_Update has seen that and returned the stream.
int32_t s_current = -1;

StreamPlayer* Stream()
{
    SpeechPlayer* pa = PaAnnouncer_GetPlayer();
    return pa ? SpeechPlayer_GetStream(pa) : nullptr;
}

// The count is copied out byte by byte, so the record needs no particular alignment. No bank
// counts as 0 samples.
uint32_t SampleCount(const ChantPackage& p)
{
    uint32_t count = 0;
    if (p.samples)
        ZkMem_Copy(&count, static_cast<const uint8_t*>(p.samples) + kZkStreamBankCount, 4);
    return count;
}

// Queues sample `index` on the announcer's stream, with `done` for its end;
// the seconds it lasts, or a negative value when nothing could be queued.
float Queue(ChantPackage& p, uint32_t index, int looped, SndDoneFn done)
{
    StreamPlayer* stream = Stream();
    if (!stream || !p.samples)
        return -1.0f;
    ZkStreamEntry entry;
    ZkStreamBank_GetEntry(p.samples, &entry, index);
    // An entry with an empty range has nothing to play and is refused before it reaches the
    // stream.
    if (entry.end <= entry.start)
        return -1.0f;
    const ZkAudioStreamFile file = {SpeechBank_GetStreamFile(p.samples), entry.start, entry.end};
    if (!StreamPlayer_QueueFile(stream, &file, looped))
        return -1.0f;
    // Noted only after the stream has taken the file, so a refused sample never shows up as the
    // last one.
    p.lastSample = int32_t(index);
    StreamPlayer_SetDoneCallback(stream, done, &p);
    return ZkStreamBank_GetDuration(&entry);
}

// The test for 0 avoids a modulo by zero. With no bank, the 0 returned here does no harm because
// Queue refuses to play without samples.
uint32_t RandomSample(const ChantPackage& p)
{
    const uint32_t count = SampleCount(p);
    return count ? uint32_t(ZkRandom_NextGlobal() % count) : 0;
}

// ---- kill ----

// Stops the chant's sound; a faded chant also ends its fade and gives the
// stream its level back (the count chants neither fade nor change it).
void Kill(ChantPackage& p, bool faded)
{
    // The stream calls below may lead back here through a callback; such a nested call returns at
    // once instead of stopping the stream twice.
    if (p.killing)
        return;
    p.killing = 1;
    // The flags are cleared before the stream is looked up, so the chant counts as ended even when
    // the announcer has no player.
    p.playing = 0;
    p.fading = 0;
    if (StreamPlayer* stream = Stream()) {
        SndTrackedSound* tracked = StreamPlayer_GetTracked(stream);
        if (faded && Snd_IsFading(tracked))
            Snd_CancelFade(tracked);
        // The end callback is removed before the stop, so that stopping cannot run it; for the
        // airball chant it would be AirballNext.
        StreamPlayer_SetDoneCallback(stream, nullptr, nullptr);
        StreamPlayer_Stop(stream);
        // A fade leaves the stream near silence and speech uses the same stream next. The level is
        // restored after the stop, so the end of the chant doesn't jump back to full volume.
        if (faded)
            StreamPlayer_SetVolume(stream, 1.0f);
    }
    p.killing = 0;
}

// Kill in the form that stream and fade callbacks take, with the package as the argument.
void KillFaded(void* argument) { Kill(*static_cast<ChantPackage*>(argument), true); }
void KillCount(void* argument) { Kill(*static_cast<ChantPackage*>(argument), false); }

// Starts the fade and returns; the chant goes on playing until the fade's end calls KillFaded.
// Without a stream there is nothing to fade, so the chant is killed at once.
void FadeOut(ChantPackage& p)
{
    if (p.fading)
        return;
    StreamPlayer* stream = Stream();
    if (!stream) {
        KillFaded(&p);
        return;
    }
    p.fading = 1;
    SndTrackedSound* tracked = StreamPlayer_GetTracked(stream);
    Snd_FadeTracked(tracked, KillFaded, &p, 0.0f, kChantFadeSeconds);
}

// ---- the five chants ----

void AirballNext(void* argument)
{
    // Runs once from StartAirball and then at each sample's end, which chains random samples. With
    // samples of 2 seconds, queued reads 0, 2, 4 and 6 on the first four calls; the fourth starts
    // the fade and still queues a sample, so that there is sound left to fade.
    ChantPackage& p = *static_cast<ChantPackage*>(argument);
    if (p.queued > kAirballQueuedSeconds)
        FadeOut(p);
    // Tested after FadeOut, which kills the chant itself when the stream is gone.
    if (!p.playing)
        return;
    const float seconds = Queue(p, RandomSample(p), 0, AirballNext);
    // A chant with nothing to say ends at once rather than hold the stream.
    if (seconds < 0.0f) {
        KillFaded(&p);
        return;
    }
    p.queued += seconds;
}

void StartAirball()
{
    ChantPackage& p = s_packages[kPackageAirball];
    p.playing = 1;
    // A total left from an earlier airball chant would start the fade on the first call.
    p.queued = 0.0f;
    AirballNext(&p);
}

// Plays one random sample once; its end, or a failure to queue it, kills the chant.
void StartDefense()
{
    ChantPackage& p = s_packages[kPackageDefense];
    p.playing = 1;
    if (Queue(p, RandomSample(p), 0, KillFaded) < 0.0f)
        KillFaded(&p);
}

// The sample of a home team's own chant, -1 for a team without one.
int HereWeGoSample(int team)
{
    // Team ids 7, 18, 19 and those from 30 up have no sample, and the samples are packed without
    // gaps: ids 0 to 6 keep their number, 8 to 17 become 7 to 16, and 20 to 29 become 17 to 26.
    if (team < 0 || team == 7 || team == 18 || team == 19 || team >= 30)
        return -1;
    return team < 7 ? team : team <= 17 ? team - 1 : team - 3;
}

void StartHereWeGo()
{
    ChantPackage& p = s_packages[kPackageHereWeGo];
    p.playing = 1;
    const TeamRecord* home = Settings_GetHomeTeam();
    const int sample = HereWeGoSample(home ? home->id : -1);
    // The sample is checked against the bank's count before Queue reads its entry. It is queued
    // looped, unlike the other chants.
    if (sample < 0 || uint32_t(sample) >= SampleCount(p) || Queue(p, uint32_t(sample), 1, KillFaded) < 0.0f)
        KillFaded(&p);
}

void StartCount(float seconds)
{
    ChantPackage& p = s_packages[kPackageTime];
    p.playing = 1;
    // Rounds to the nearest second, halves upwards: 9.5 gives 10 and sample 8, while 1.4 gives 1,
    // which has no sample, and the chant ends at once.
    const long n = std::lround(seconds);
    if (n < kCountLowest || n > kCountHighest || Queue(p, uint32_t(n - kCountLowest), 0, KillCount) < 0.0f)
        KillCount(&p);
}

// With the shot clock rule off, the fixed length stands in for the running clock.
void StartShotClock() { StartCount(g_GameSettings.RuleShotClock ? g_ShotClock : kRefShotClockLength); }
void StartGameClock() { StartCount(g_GameClock); }

void StopFading(int package) { FadeOut(s_packages[package]); }
void StopAirball() { StopFading(kPackageAirball); }
void StopDefense() { StopFading(kPackageDefense); }
void StopHereWeGo() { StopFading(kPackageHereWeGo); }
// A count is cut off at once, where the other chants fade.
void StopCount() { KillCount(&s_packages[kPackageTime]); }

void KillAirball() { KillFaded(&s_packages[kPackageAirball]); }
void KillDefense() { KillFaded(&s_packages[kPackageDefense]); }
void KillHereWeGo() { KillFaded(&s_packages[kPackageHereWeGo]); }
void KillTime() { KillCount(&s_packages[kPackageTime]); }

int AirballPlaying() { return s_packages[kPackageAirball].playing; }
int DefensePlaying() { return s_packages[kPackageDefense].playing; }
int HereWeGoPlaying() { return s_packages[kPackageHereWeGo].playing; }
int TimePlaying() { return s_packages[kPackageTime].playing; }

// What a chant can do: stop may take the length of a fade, kill silences it before returning.
struct Chant {
    void (*start)();
    void (*stop)();
    void (*kill)();
    int (*isPlaying)();
};

// Indexed by chant number, in step with kPackageOf. The two counts differ in the clock they read
// and share the rest.
const Chant kChants[kChantCount] = {
    {StartAirball, StopAirball, KillAirball, AirballPlaying},
    {StartDefense, StopDefense, KillDefense, DefensePlaying},
    {StartHereWeGo, StopHereWeGo, KillHereWeGo, HereWeGoPlaying},
    {StartShotClock, StopCount, KillTime, TimePlaying},
    {StartGameClock, StopCount, KillTime, TimePlaying},
};

// Five chants use four packages, so a chant number must go through this table before it indexes
// s_packages.
constexpr int kPackageOf[kChantCount] = {kPackageAirball, kPackageDefense, kPackageHereWeGo, kPackageTime,
                                         kPackageTime};

bool Ignored(int chant) { return chant == kChantAirball || chant == kChantHereWeGo || Music_IsOffInGame(); }

// Leaves loaded and samples to the caller.
void ResetFlags(ChantPackage& p)
{
    p.playing = p.fading = p.killing = 0;
    p.queued = 0.0f;
    p.lastSample = -1;
}

} // namespace

void Chants_Init()
{
    s_current = -1;
    for (ChantPackage& p : s_packages) {
        ResetFlags(p);
        p.samples = nullptr;
        p.loaded = ZkRes_LoadPackage(p.group, p.file, &p.package, nullptr, nullptr) ? 1 : 0;
    }
    // The loads are all requested first and waited for once, before any package is searched.
    ZkRes_WaitForLoads();
    for (ChantPackage& p : s_packages) {
        if (!p.loaded)
            continue;
        ZkResItem* item = ZkRes_FindItemInPackage(&p.package, kTypeAusb, p.bank);
        if (item && item->data && SpeechBank_CheckSamples(item->data.Get(), Data_GetItemSize(item))) {
            p.samples = item->data.Get();
            continue;
        }
        // A package without a usable bank is given back now; clearing loaded keeps Chants_Shutdown
        // from unloading it a second time.
        ZkRes_UnloadPackage(p.group);
        p.loaded = 0;
    }
}

void Chants_Shutdown()
{
    // The running chant is stopped before the packages that hold its samples are unloaded.
    if (s_current >= 0)
        kChants[s_current].kill();
    s_current = -1;
    for (ChantPackage& p : s_packages) {
        if (p.loaded)
            ZkRes_UnloadPackage(p.group);
        p.loaded = 0;
        p.samples = nullptr;
        ResetFlags(p);
    }
}

void Chants_SetBank(int package, const void* samples, uint32_t bytes)
{
    if (package < 0 || package >= kChantPackageCount)
        return;
    // Keeps the caller's pointer, so that memory must outlive its use here. Null samples or a
    // failed check leave the package without a bank. The loaded flag is untouched, since this
    // memory isn't the package's.
    s_packages[package].samples = samples && SpeechBank_CheckSamples(samples, bytes) ? samples : nullptr;
}

void Chants_Update()
{
    // The stream goes back here and not in Kill, so a chant that fails as it starts still holds
    // the stream until the next update.
    if (s_current < 0 || kChants[s_current].isPlaying())
        return;
    s_current = -1;
    PaStream_Handover(kPaStreamChant, kPaStreamSpeech);
}

int Chants_GetCurrent() { return s_current; }

int Chants_IsPlaying(int chant) { return chant >= 0 && chant < kChantCount ? kChants[chant].isPlaying() : 0; }

int Chants_GetLastSample(int chant)
{
    // The two counts share a package, so both report the same sample.
    return chant >= 0 && chant < kChantCount ? s_packages[kPackageOf[chant]].lastSample : -1;
}

void PA_Start_Chant(int parameter)
{
    // One chant at a time, and only while speech owns the stream.
    if (parameter < 0 || parameter >= kChantCount || Ignored(parameter) || s_current >= 0 ||
        PaStream_GetOwner() != kPaStreamSpeech)
        return;
    if (!PaStream_Handover(kPaStreamSpeech, kPaStreamChant))
        return;
    // Set before the start, which may end the chant at once; the next update then finds it
    // finished and returns the stream.
    s_current = parameter;
    s_packages[kPackageOf[parameter]].lastSample = -1;
    kChants[parameter].start();
}

void PA_Stop_Chant(int parameter)
{
    if (parameter < 0 || parameter >= kChantCount || Ignored(parameter) || s_current < 0)
        return;
    // A stop meant for another chant leaves the current one playing.
    if (kChants[s_current].isPlaying() && s_current == parameter)
        kChants[parameter].stop();
}

void PA_ResetSpeaker()
{
    // Takes the stream back for speech from whoever holds it, unless a chant is current.
    if (s_current < 0 && PaStream_GetOwner() != kPaStreamSpeech)
        PaStream_Handover(PaStream_GetOwner(), kPaStreamSpeech);
}
