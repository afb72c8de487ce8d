// The EE's side of the audio protocol with the IOP module zkaudio: commands
// packed into 2048-byte blocks, each block sealed with its checksums and sent
// by one SIF call, the module's reply folded into the client's state when the
// next block goes out. The voice table and stream slots the commands and
// replies update live in the same record, for the audio client (zkaudio.h).
#pragma once

#include <cstdint>

#include "Platform/sif/sif.h"
#include "Platform/sif/sif_zkaudio.h"

constexpr int kAudioNumVoices = IOP_AUDIO_NUM_VOICES;
constexpr int kAudioNumStreams = IOP_AUDIO_NUM_STREAMS;
constexpr uint32_t kAudioBlockWords = IOP_AUDIO_BLOCK_WORDS;

// The client's flags of a voice.
enum : uint8_t {
    kAudioVoiceAllocated = 0x01,
    kAudioVoiceLocked = 0x02, // never freed by the voice update
    kAudioVoiceKeyed = 0x04,
    kAudioVoicePaused = 0x08,
};

// The client's flags of a stream slot.
enum : uint8_t {
    kAudioSlotInUse = 0x01,
    kAudioSlotEndless = 0x04,     // an endless file is queued
    kAudioSlotStopPending = 0x08, // stopped; the module has not yet confirmed it
};

// A bad-packet reply is answered by resending the block sent last; after this
// many resends in a row the block is given up, so that a link that corrupts
// every block cannot hold the game for ever.
constexpr int kAudioMaxResends = 8;

typedef void (*AudioVoiceEndFn)(int voice, void* argument);

struct AudioVoiceSlot {
    uint16_t priority;
    uint8_t flags;       // kAudioVoice...
    uint8_t silentCount; // voice updates that found the voice on the silent loop
};

struct AudioClientState {
    uint32_t blocks[2][kAudioBlockWords];
    uint32_t reply[IOP_AUDIO_REPLY_AREA_BYTES / 4];
    int32_t current;  // block being filled
    int32_t sentLast; // -1 before the first send
    volatile uint32_t replyArrived;
    uint32_t writePos; // in words; 2 when the block is empty
    SifRpcClientData rpc;
    float bindTime;
    uint32_t endBits[2]; // per core, accumulated from every reply
    uint32_t voiceNax[kAudioNumVoices];
    int32_t streamBytesLeft[kAudioNumStreams];
    uint64_t streamBytesQueued[kAudioNumStreams];
    uint64_t streamBytesPlayed[kAudioNumStreams];
    uint8_t streamFlags[kAudioNumStreams]; // kAudioSlot...
    AudioVoiceSlot voices[kAudioNumVoices];
    AudioVoiceEndFn endCallbacks[kAudioNumVoices];
    void* endArguments[kAudioNumVoices];
    uint32_t blocksGivenUp; // blocks dropped after kAudioMaxResends resends
};

extern AudioClientState g_AudioClient;

int Audio_BindRpc();
// True while the channel has a bound server to send to.
int Audio_IsBound();
void* Audio_AllocCommand(uint16_t id, uint32_t payloadBytes);
int Audio_FlushCommands(int noWait);
int Audio_SendBlock(int noWait);
void Audio_ProcessReply();

void Audio_CmdSetParam(uint16_t reg, uint32_t value);
void Audio_CmdSetSwitch(uint16_t reg, uint32_t mask);
void Audio_CmdSetAddr(uint16_t reg, uint32_t address);
void Audio_CmdSetVoiceFlags(int voice, uint32_t flags);
void Audio_CmdClearVoiceFlags(int voice, uint32_t flags);
void Audio_PauseVoices();
void Audio_ResumeVoices();
void Audio_CmdStreamInit(int slot, uint32_t sampleRate, uint32_t iopBufferSizePerChannel, uint32_t channels);
void Audio_CmdStreamRelease(int slot);
void Audio_CmdStreamVoice(int slot, int channel, int voice, uint32_t address, uint32_t size);
void Audio_CmdStreamStart(int slot);
void Audio_CmdStreamPause(int slot);
void Audio_CmdStreamResume(int slot);
void Audio_CmdStreamSignal(int slot);
void Audio_CmdStreamAddFile(int slot, uint32_t flags, const char* fileName, uint32_t startOffset, uint32_t endOffset);
void Audio_CmdStreamStopVoice(int slot);

int32_t Audio_GetStreamBytesLeft(int slot);
uint64_t Audio_GetStreamBytesQueued(int slot);
uint64_t Audio_GetStreamBytesPlayed(int slot);

// Sound-library register codes: the kind in the high byte, core in bit 0,
// voice of the core in bits 1-5.
enum : uint16_t {
    kAudioRegVolumeLeft = 0x0000,
    kAudioRegVolumeRight = 0x0100,
    kAudioRegPitch = 0x0200,
    kAudioRegEnvelope1 = 0x0300,
    kAudioRegEnvelope2 = 0x0400,
    kAudioRegMixSwitches = 0x0800,
    kAudioRegMasterLeft = 0x0980,
    kAudioRegMasterRight = 0x0A80,
    kAudioRegEffectReturnLeft = 0x0B80,
    kAudioRegEffectReturnRight = 0x0C80,
    kAudioRegInputALeft = 0x0D80,
    kAudioRegInputARight = 0x0E80,
    kAudioRegInputBLeft = 0x0F80,
    kAudioRegInputBRight = 0x1080,
    kAudioRegPitchModMask = 0x1300,
    kAudioRegNoiseMask = 0x1400,
    kAudioRegKeyOn = 0x1500,
    kAudioRegKeyOff = 0x1600,
    kAudioRegDryLeftMask = 0x1800,
    kAudioRegEffectLeftMask = 0x1900,
    kAudioRegDryRightMask = 0x1A00,
    kAudioRegEffectRightMask = 0x1B00,
    kAudioRegStartAddress = 0x2040,
    kAudioRegLoopAddress = 0x2140,
};

// The register code of a voice register for voice 0-47.
inline uint16_t Audio_VoiceReg(uint16_t reg, int voice)
{
    return uint16_t(reg | (voice / 24) | ((voice % 24) << 1));
}
