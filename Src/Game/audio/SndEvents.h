// The arena sound-event system: the one start of every sound-event voice, the
// budget of 40 such voices and who owns each, the per-frame clock, the
// positional helpers of the crowd emitters, the speed-related contact sounds,
// and the sound-effect bank ("KAUD") whose samples wait in IOP memory and are
// copied into one of two staging blocks of sound memory just before they play.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/audio/SoundEvents.h"

struct ZkArenaBlock;
struct SndTrackedSound;

constexpr int kSndVoiceBudget = 40;
constexpr uint32_t kSndNoHandle = 0xFFFFFFFFu;

struct SndVoiceOwner {
    int32_t owner; // the event that started the voice, -1 free
    float startTime;
};

struct SndEmitterSlot {
    int32_t voice; // -1 none
    int32_t active;
};

struct SndVoiceState {
    int32_t busy;
    uint32_t frame;
    float clock;
    SndVoiceOwner owners[kAudioNumVoices];
    SndEmitterSlot emitters[2];
};
extern SndVoiceState g_SndVoices;

// What a play started, kept for the instant replay.
struct SndPlayRecord {
    int32_t event;
    int32_t volume; // 0..65535
    int32_t pitch;  // pitch offset
};
static_assert(sizeof(SndPlayRecord) == 12);

struct SndListener {
    float x, y, z;
    int32_t heading; // 16-bit angle
};
extern SndListener g_SndListener;

// ---- the sound-effect bank ----
constexpr uint32_t kSfxBankMagic = 0x4455414Bu; // "KAUD"
constexpr uint32_t kSfxBankHeaderSize = 20;
// A key is made of at most this many characters of a name.
constexpr int kSndSampleNameMax = 29;

struct SfxBankHeader {
    uint32_t magic;
    int32_t count;
    uint32_t directorySize;
    uint32_t dataSize;
    uint32_t largestSample;
};
static_assert(sizeof(SfxBankHeader) == kSfxBankHeaderSize);

struct SfxBankDirEntry {
    uint32_t key;
    uint32_t recordOffset; // from the directory's start
    uint32_t dataOffset;   // within the sample data
};
static_assert(sizeof(SfxBankDirEntry) == 12);

struct SfxBankState {
    uint8_t* copy;            // header and directory, in the main heap
    SfxBankDirEntry* directory;
    ZkArenaBlock* staging[2];
    int32_t stagingIndex;
    uint32_t iopAddress;      // the sample data, 0 when not loaded
};
extern SfxBankState g_SfxBank;

// Checks a bank image of `size` bytes: the header's sizes against the image,
// every directory entry's record (its channel samples inside the directory)
// and every sample's bytes inside the data and no larger than a staging
// block. Answers 1 when the bank is sound, else 0 with the reason in `why`.
int SfxBank_Validate(const uint8_t* image, uint32_t size, const char** why);
// Turns the sample records' channel fields of a validated header-and-
// directory copy into pointers.
void SfxBank_Relocate(uint8_t* copy);
// The directory entry of a key in a relocated copy, null when not found.
const SfxBankDirEntry* SfxBank_Find(const uint8_t* copy, uint32_t key);

void Snd_LoadSfxBank();
void Snd_UnloadSfxBank();
void Snd_SetStagingBuffer(int index);
int Snd_StageSample(SoundEventEntry* entry);
uint32_t Snd_SampleKey(const char* name);

// ---- voices ----
uint32_t Snd_StartVoice(SoundEventEntry* entry, int32_t owner, int32_t volume, int32_t pan, int32_t front,
                        int32_t pitch);
SndPlayRecord* Snd_PlayOneShot(SoundEventEntry* entry, int32_t event, int32_t volume);
SndPlayRecord* Snd_PlayTracked(SoundEventEntry* entry, int32_t event, int32_t volume, SndTrackedSound* record);
uint32_t Snd_PlayRecorded(SoundEventEntry* entry, const SndPlayRecord* record);
void Snd_StopHandle(uint32_t handle);
void Snd_StopAllVoices();
void Snd_OnVoiceDone(int voice, void* user);
void Snd_Tick(float dt);
void Snd_InitEventSystem();

// ---- positional helpers ----
float Snd_DistanceGain(const float position[3], float minDistance, float maxDistance, float minPercentAtMax,
                       float maxPercentAtMin);
// Side and front factors 0..1 of a source seen from the listener.
void Snd_Direction(const float position[3], float* side, float* front);
int32_t Snd_PanValue(float factor);
int32_t Snd_VolumeValue(float level127);
int32_t Snd_PitchOffset(float frequency);

// ---- speed-related events ----
constexpr int kSpeedEventCount = 30;

struct SpeedEventRecord {
    char name[52];
    int32_t event;
    float MinFreq, MedFreq, MaxFreq;
    float SpeedForMedFreq, SpeedForMaxFreq;
    float MinVolRatio, MedVolRatio, MaxVolRatio;
    float SpeedForMedVol, SpeedForMaxVol;
    float CutOffSpeed;
    int32_t lastFrame;
};
static_assert(sizeof(SpeedEventRecord) == 104);

struct SpeedStats {
    int32_t index;
    float realMin, realMax, realAvg;
    float sum;
    float low, high;
    int32_t hits;
    int32_t method;
};

extern SpeedEventRecord g_SpeedEvents[kSpeedEventCount];
extern SpeedStats g_SpeedStats[kSpeedEventCount];
// The last speed event's level (0..127) and frequency, for the debug display.
extern float g_SndLastSpeedVolume;
extern float g_SndLastSpeedFreq;

void Snd_ResetSpeedEvents();
void Snd_ResetSpeedStats();
float Snd_SpeedToPercent(int index, float speed);
SndPlayRecord* Snd_PlaySpeedRelated(SoundEventEntry* entry, int32_t event, float speed);
