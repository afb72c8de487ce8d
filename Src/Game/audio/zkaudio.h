// The audio client: the EE's model of the sound processor. It loads and binds
// the IOP audio module, keeps a shadow of both cores and all 48 voices, hands
// out voices and the eight stream slots, manages the sound-memory arena and
// runs the audio streams. Every hardware change becomes a command of the
// channel (zkaudiocmd.h); the voice update, a frame callback run at most every
// 15 ms, frees the voices that have finished and sends the collected commands.
#pragma once

#include <cstdint>

#include "Game/audio/zkaudiocmd.h"
#include "Game/core/zkfile.h"

struct ZkArena;
struct ZkArenaBlock;

// A sample in sound memory; the same 40-byte layout in sound banks and in the
// stream channels.
struct AudioSample {
    uint32_t size;       // bytes
    uint32_t sampleRate; // Hz
    uint32_t reserved0;
    int32_t pitchOffset; // 0 = the sample's own rate
    uint32_t volume;     // 0..65535
    int32_t pan;         // -32768 left .. 32767 right
    uint32_t priority;   // low 16 bits used
    uint32_t startAddress;
    uint32_t reserved1[2];
};
static_assert(sizeof(AudioSample) == 40);

struct AudioCoreState {
    uint16_t mixSwitches;
    int16_t masterVolume; // 0..16383
    int16_t inputAVolume;
    int16_t inputBVolume;
    int16_t effectReturnVolume;
};

struct AudioVoiceState {
    uint32_t keyed;
    uint32_t sampleRate;
    uint32_t sampleSize;
    int32_t volume;
    int32_t pan;
    int32_t pitchOffset;
    int16_t volumeLeft;
    int16_t volumeRight;
    uint16_t pitch;
    uint16_t envelope1;
    uint16_t envelope2;
    uint32_t startAddress;
    uint32_t loopAddress;
};

struct AudioSpuState {
    float lastUpdate;
    int32_t mono;
    int16_t masterVolume; // 0..16383
    AudioCoreState cores[2];
    AudioVoiceState voices[kAudioNumVoices];
};

extern AudioSpuState g_AudioSpu;

// Sound memory handed out by the client: above the hardware's and the module's
// area (the silent loop at 0x5010 included) up to the end of sound memory.
constexpr uint32_t kAudioSoundMemoryStart = 0x5020;
constexpr uint32_t kAudioSoundMemoryEnd = 0x200000;
constexpr uint32_t kAudioSilentLoop = 0x5010;
constexpr int kAudioArenaBlocks = 256;
constexpr float kAudioUpdateSeconds = 0.015f;
// Updates that find a one-shot voice on the silent loop before it is freed.
constexpr int kAudioSilentUpdates = 6;
// A destination ORed with this names a sound-memory address for the file layer.
constexpr uint32_t kAudioSoundMemoryFlag = 0xF0000000u;

ZkArena* Audio_GetSoundArena();

// ---- lifecycle ----
int Audio_Init();
int Audio_Shutdown();
int Audio_InitSoundMemory();
int Audio_StartClient();
void Audio_StopClient();
void Audio_FrameUpdate();
void Audio_UpdateVoices();
void Audio_ApplyCoreState(int core, const AudioCoreState* record);
void Audio_ApplyVoiceState(int voice, const AudioVoiceState* record);

// ---- output-wide settings ----
void Audio_SetMono(int flag);
int Audio_GetMono();
void Audio_SetMasterVolume(uint32_t volume);
uint32_t Audio_GetMasterVolume();

// ---- voices ----
int Audio_AllocVoice(uint32_t priority, int first, int last);
int Audio_AllocAnyVoice(uint32_t priority);
int Audio_FreeVoice(int voice);
int Audio_TakeVoice(uint32_t priority);
int Audio_ReturnVoice(int voice);
int Audio_LockVoice(int voice);
int Audio_UnlockVoice(int voice);
void Audio_PrepareVoice(int voice, const AudioSample* sample, int32_t pitchOffset, uint32_t volume, int32_t pan,
                        int32_t loopSample, AudioVoiceEndFn endCallback, void* endArgument);
void Audio_KeyOnVoices(uint32_t packedVoices);
void Audio_StopVoice(int voice);
void Audio_StopVoiceSilent(int voice);
void Audio_SetVoicePitch(int voice, int32_t pitchOffset);
void Audio_SetVoiceVolume(int voice, uint32_t volume);
void Audio_SetVoicePan(int voice, int32_t pan);
void Audio_SetVoiceEndCallback(int voice, AudioVoiceEndFn function, void* argument);
void Audio_PauseAllVoices();
void Audio_ResumeAllVoices();

// ---- streams ----
struct ZkAudioStream {
    uint32_t flags; // kAudioStreamStarted
    int32_t slot;
    uint32_t channels;
    AudioSample channel[2];
    int32_t voice[2];
    ZkArenaBlock* block;
    uint32_t ringSizePerChannel;
    uint32_t ringSizeTotal;
    int32_t waitingSignals;
    ZkAudioStream* prev;
    ZkAudioStream* next;
};
enum : uint32_t { kAudioStreamStarted = 1 };

// A file of a stream: its name and the byte range to play.
struct ZkAudioStreamFile {
    const char* fileName;
    uint32_t startOffset;
    uint32_t endOffset;
};

// What a stream is created from: the header of its file.
struct ZkAudioStreamDescription {
    ZKAUDIOSTREAMFILE_HEADER header;
};

int Audio_AllocStreamSlot();
int Audio_FreeStreamSlot(int slot);
int Audio_StreamInitSystem();
int Audio_StreamShutdownSystem();
int Audio_StreamCreate(ZkAudioStream* stream, uint32_t channels, uint32_t sampleRate, uint32_t ringBufferSizePerChannel,
                       uint32_t iopBufferSizePerChannel);
int Audio_StreamCreateFromHeader(ZkAudioStream* stream, const ZkAudioStreamDescription* description);
void Audio_StreamStart(ZkAudioStream* stream);
void Audio_StreamStop(ZkAudioStream* stream);
int Audio_StreamDestroy(ZkAudioStream* stream);
void Audio_StreamPause(ZkAudioStream* stream);
void Audio_StreamResume(ZkAudioStream* stream);
uint64_t Audio_StreamQueueFile(ZkAudioStream* stream, const ZkAudioStreamFile* file);
uint64_t Audio_StreamQueueFileLooped(ZkAudioStream* stream, const ZkAudioStreamFile* file);
uint64_t Audio_StreamQueueFileWaitSignal(ZkAudioStream* stream, const ZkAudioStreamFile* file);
uint64_t Audio_StreamQueueFileLoopedWaitSignal(ZkAudioStream* stream, const ZkAudioStreamFile* file);
void Audio_StreamSignal(ZkAudioStream* stream);
int Audio_StreamHasPlayed(const ZkAudioStream* stream, uint64_t bytes);
int Audio_StreamGetVoice(const ZkAudioStream* stream, int channel, int* voice);
// The started streams, most recently started first.
ZkAudioStream* Audio_GetStartedStreams();

// ---- reads ----
// The destination of a read that lands straight in sound memory at address.
inline void* Audio_SoundMemoryDestination(uint32_t address)
{
    return reinterpret_cast<void*>(uintptr_t(address | kAudioSoundMemoryFlag));
}
// The support library's asynchronous read; a destination from
// Audio_SoundMemoryDestination is filled by the IOP file module directly,
// without passing through EE memory. Such a read must start on a 16-byte
// sound-memory boundary and move whole 16-byte units: 0 refuses any other.
int Audio_ReadAsync(ZkFile* file, void* destination, uint32_t size, ZkFileCallback callback, void* user);

inline uint32_t Audio_BytesToSamples(uint32_t bytes) { return uint32_t(uint64_t(bytes) * 28 / 16); }
