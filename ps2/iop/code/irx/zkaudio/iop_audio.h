// zkaudio (ZKAUDIO.IRX): owns the sound processor's voices for the EE's audio
// client. The client's command blocks come by SIF RPC (server 0x12345); the
// module checks each block and each command, applies them to the sound
// library, and answers every call with the reply record. An update thread,
// woken by the timer 60 times a second, follows every voice and feeds the
// sound-memory rings of up to 8 audio streams from the stream layer.
#pragma once

#include <cstdint>

#include "iop_stream.h"
#include "iop_timer.h"

#include "Platform/sif/sif_zkaudio.h"

namespace iop {

struct IOP_AudioStreamVoice {
    uint32_t Voice;
    uint32_t SPU2_Pitch;
    uint32_t SPU2_BufferAddress;
    uint32_t SPU2_BufferSize;
    uint32_t SPU2_WriteOffset;
    uint32_t SPU2_PlayOffset;
    uint32_t LastDMA_SPU2_Address;
    uint32_t LastDMA_SPU2_Size;
    uint32_t SPU2_BytesRemaining;
    int32_t SPU2_DeltaBytes;
    uint32_t bSilenceWritten;
};

struct IOP_AudioStream {
    uint32_t bActive;
    uint32_t Flags; // IOP_AUDIOSTREAM_PLAYING, _KEYED_ON, _PAUSED
    uint32_t SampleRate;
    IOP_Stream FileStream;
    uint32_t NumSounds;
    IOP_AudioStreamVoice aSounds[IOP_AUDIO_MAX_STREAM_SOUNDS];
    int32_t BankFileAddSemaphore; // add-bank-file requests still in the module's queue
};

enum : uint32_t { DMA_STATUS_STARTED = 0, DMA_STATUS_COMPLETED = 1 };

struct IOP_DMA_Info {
    uint32_t Status;
    IOP_AudioStream* pAudioStream;
    uint32_t iSound;
    uint32_t bStreamTransferCompleted;
    const void* IOP_Address;
    uint32_t SPU2_Address;
    uint32_t TransferSize;
    uint32_t TotalBytes;
    uint32_t TotalUsec;
    uint32_t BytesPerUsec;
    uint32_t TimeStart;
    uint32_t TimeStop;
};

constexpr int IOP_AUDIO_ADDBANKFILE_QUEUE_SIZE = 48;

struct IOP_AUDIO_ADDBANKFILE_QUEUE {
    int32_t Num;
    int32_t iRead;
    int32_t iWrite;
    int32_t High;
    IOP_AUDIO_CMD_ADDBANKFILE aNodes[IOP_AUDIO_ADDBANKFILE_QUEUE_SIZE];
};

struct IOP_Audio_t {
    uint32_t EE_InBuffer[IOP_AUDIO_BLOCK_WORDS];
    union {
        IOP_REPLY_TO_EE EE_Reply;
        uint32_t Words[256];
    } EE_OutBuffer;
    uint8_t aVoiceFlags[IOP_AUDIO_NUM_VOICES];
    uint32_t StreamDataEnd[IOP_AUDIO_NUM_VOICES];
    int32_t UpdateSemaphore;
    uint32_t ENDX_Curr[2], ENDX_New[2], ENDX_Prev[2], ENDX_EE_Free[2];
    uint32_t NAX[IOP_AUDIO_NUM_VOICES];
    uint32_t LSAX[IOP_AUDIO_NUM_VOICES];
    uint32_t ENVX[IOP_AUDIO_NUM_VOICES];
    uint32_t Pitch[IOP_AUDIO_NUM_VOICES];
    uint8_t IsStarted[IOP_AUDIO_NUM_VOICES];
    uint8_t IsPaused[IOP_AUDIO_NUM_VOICES];
    uint32_t Pitch_Paused[IOP_AUDIO_NUM_VOICES];
    uint32_t NumStreams;
    IOP_AudioStream aAudioStreams[IOP_AUDIO_NUM_STREAMS];
    IOP_TimerCallback TimerCallback;
    IOP_DMA_Info DMA_Info;
    uint32_t SilenceThreshold;
    uint32_t SilenceSize;
    int32_t UpdateModule_ThreadID;
    int32_t BankFileQueueManager_ThreadID;
    int32_t BankFileQueueSemaphore;
    IOP_AUDIO_ADDBANKFILE_QUEUE BankFileQueue;
    uint32_t Largest_BytesPlayed;
    void* OldInterruptHandler;
    uint32_t IRQ_Count;
};
static_assert(sizeof(IOP_Audio_t::EE_OutBuffer) == IOP_AUDIO_REPLY_AREA_BYTES);

extern IOP_Audio_t IOP_Audio;

// The silent loop every quietly ending voice loops on, and its size.
constexpr uint32_t IOP_AUDIO_SILENT_LOOP_ADDRESS = 0x5010;
constexpr uint32_t IOP_AUDIO_SILENCE_BUFFER_BYTES = 8192;
// Room kept free between a stream's newest data and the voice.
constexpr uint32_t IOP_AUDIO_RING_GUARD_BYTES = 272;
// The shortest sound-memory transfer.
constexpr uint32_t IOP_AUDIO_MIN_TRANSFER_BYTES = 128;
// Rounds of one second that a buffer release waits for its stream to close.
constexpr int IOP_AUDIO_RELEASE_WAIT_ROUNDS = 5;

void IOP_Audio_RunModule(void* arg);
void IOP_Audio_InitModule();
void IOP_Audio_DeinitModule();
void* IOP_ProcessEECommands_Callback(int function, void* data, int size);
// True when the block passed its check and its commands ran.
bool IOP_ProcessEECommandBlock(uint32_t* block);
void IOP_Audio_GenerateEEReturnData();
void IOP_Audio_UpdateModule();
void UpdateModule_Wakeup(void* context);
void Voice_Pause(int voice);
void Voice_Resume(int voice);
int AudioStream_DataReady_Callback(IOP_Stream* fileStream, void* audioStream);
void AudioStream_StopVoicePlayback(IOP_AudioStream* stream);
void IOP_DMA_Completed_Callback();
void DelayOneSPU2Tick();

// The host's test hook: the next `count` command blocks are answered with
// status 1 (resend) without being looked at.
void IOP_Audio_InjectBadPacketReplies(int count);

namespace zkaudio {
int start(int argc, char** argv);
}

} // namespace iop
