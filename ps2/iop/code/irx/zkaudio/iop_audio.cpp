/*
 * Drives the sound processor for a client that sends blocks of commands over SIF RPC and gets
 * voice and stream state back in each good reply. Streamed sound takes a second path: the file
 * stream layer hands its blocks to AudioStream_DataReady_Callback, which copies them into ring
 * buffers in sound memory and keys the voices on. A thread woken by a timer follows the play
 * positions, writes silence behind data that runs low and keys off streams that run dry. These
 * threads share IOP_Audio; where both are needed, UpdateSemaphore is taken before the DMA channel,
 * and that order must be kept to avoid a deadlock.
 */
#include "iop_audio.h"

#include "zkassert.h"
#include "zkchecksum.h"
#include "zkmem.h"
#include "iop_thread.h"
#include "zkstring.h"

#include "../zkioplib/zkioplib.h"
#include "Platform/iop/iop.h"
#include "Platform/sif/sif.h"
#include "Platform/spu2/spu2.h"

#include <atomic>

namespace iop {

IOP_Audio_t IOP_Audio;

namespace {

constexpr int kDmaChannel = 1;
constexpr uint32_t kTickUsec = 63;
// On the host's virtual clocks time stands still while a thread runs, so
// the pacing wait gives up after this many looks at the clock.
constexpr int kTickPolls = 64;
// A block with both flags sends the voice on to its loop address; with End alone the voice would
// fall silent there.
constexpr uint8_t kFlagEndRepeat = kSpu2FlagEnd | kSpu2FlagRepeat;

// The RPC layer keeps using the queue and the server record after registration, so both must
// outlive IOP_Audio_InitModule's setup.
SifRpcDataQueue s_queue;
SifRpcServerData s_server;
alignas(64) uint8_t s_silence[IOP_AUDIO_SILENCE_BUFFER_BYTES];
// Holds one padded short piece on its way to sound memory. The module has a single one, so it may
// be used only while the DMA channel is held.
alignas(64) uint8_t s_stage[IOP_AUDIO_MIN_TRANSFER_BYTES];
std::atomic<int> s_badPacketReplies{0};

// Packs a voice number as the register entries expect it: the core in bit 0, the voice within the
// core from bit 1 up. Voice 30 is voice 6 of core 1, so the result is 1 | 12 = 13.
uint16_t VoiceBits(uint32_t voice) { return uint16_t((voice / 24) | ((voice % 24) << 1)); }
uint32_t VoiceCore(uint32_t voice) { return voice / 24; }
// The voice's bit in its own core's switch registers: voice 30 gives 1 << 6 = 0x40, to be used
// with VoiceCore, which gives 1.
uint32_t VoiceMask(uint32_t voice) { return 1u << (voice % 24); }

// Spaces register writes by waiting a tick ahead of each one, as do SetSwitch and SetAddr. A loop
// over voices therefore pays that wait once per write.
void SetParam(uint16_t entry, uint16_t value)
{
    DelayOneSPU2Tick();
    sceSdSetParam(entry, value);
}

void SetSwitch(uint16_t entry, uint32_t value)
{
    DelayOneSPU2Tick();
    sceSdSetSwitch(entry, value);
}

void SetAddr(uint16_t entry, uint32_t value)
{
    DelayOneSPU2Tick();
    sceSdSetAddr(entry, value);
}

// Low half of the clock only. It is good for differences: unsigned subtraction stays right across
// one wrap, but two values must not be compared for order.
uint32_t Now()
{
    SysClock c;
    GetSystemTime(&c);
    return c.lo;
}

// ZK_IOP_CHECK yields true when its condition fails, so a bad index returns null here. The slot
// may still be unconfigured; commands that need a running one go through ActiveStreamOf.
IOP_AudioStream* StreamOf(uint32_t index, const char* what)
{
    if (ZK_IOP_CHECK(index < IOP_AUDIO_NUM_STREAMS, what))
        return nullptr;
    return &IOP_Audio.aAudioStreams[index];
}

IOP_AudioStream* ActiveStreamOf(uint32_t index)
{
    IOP_AudioStream* s = StreamOf(index, "stream index out of range, command skipped");
    if (s && ZK_IOP_CHECK(s->bActive, "stream slot not configured, command skipped"))
        return nullptr;
    return s;
}

bool VoiceOk(uint32_t voice) { return !ZK_IOP_CHECK(voice < IOP_AUDIO_NUM_VOICES, "voice out of range, command skipped"); }

// One piece into a stream's ring on channel 1 (the caller holds the channel).
// A piece shorter than the shortest transfer is sent as one, padded inside
// the ring: with silence ahead of it, or, at the ring's end, with the bytes
// sound memory holds before it.
void AudioStream_TransferVoiceData(IOP_AudioStream* stream, uint32_t iSound, const uint8_t* source,
                                   uint32_t spuAddress, uint32_t size, bool endsBlock)
{
    // The ring must hold at least IOP_AUDIO_MIN_TRANSFER_BYTES, or the padded start worked out
    // below would fall before it. The voice and start commands both check this.
    const IOP_AudioStreamVoice& snd = stream->aSounds[iSound];
    const uint32_t ringEnd = snd.SPU2_BufferAddress + snd.SPU2_BufferSize;
    if (size < IOP_AUDIO_MIN_TRANSFER_BYTES) {
        uint32_t at = spuAddress;
        if (spuAddress + IOP_AUDIO_MIN_TRANSFER_BYTES <= ringEnd) {
            ZkMem_CopyDebug(s_stage, s_silence, IOP_AUDIO_MIN_TRANSFER_BYTES);
        } else {
            // The transfer is moved back to end exactly at the ring's end. What lies around the
            // piece is read first, because the padded write covers those bytes too and they may be
            // sound not yet played.
            at = ringEnd - IOP_AUDIO_MIN_TRANSFER_BYTES;
            sceSdVoiceTransStatus(kDmaChannel, 1);
            sceSdVoiceTrans(kDmaChannel, kSdTransRead, s_stage, at, IOP_AUDIO_MIN_TRANSFER_BYTES);
        }
        // The offset is 0 when the piece kept its address. When the start was moved back, it is
        // the distance moved, so the data still lands at the address asked for.
        ZkMem_CopyDebug(s_stage + (spuAddress - at), source, size);
        source = s_stage;
        spuAddress = at;
        size = IOP_AUDIO_MIN_TRANSFER_BYTES;
    }
    // The completion below reads this record, so it is filled before the transfer starts. There is
    // one record for the module, another reason why the caller must hold the channel.
    IOP_DMA_Info& d = IOP_Audio.DMA_Info;
    d.Status = DMA_STATUS_STARTED;
    d.pAudioStream = stream;
    d.iSound = iSound;
    // Set only for the last piece of a file block. Setting it earlier would tell the file stream
    // that its buffer is free while part of it is still to be sent.
    d.bStreamTransferCompleted = endsBlock;
    d.IOP_Address = source;
    d.SPU2_Address = spuAddress;
    d.TransferSize = size;
    d.TimeStart = Now();
    sceSdVoiceTransStatus(kDmaChannel, 1);
    if (sceSdVoiceTrans(kDmaChannel, kSdTransWrite, const_cast<uint8_t*>(source), spuAddress, size) != int(size))
        printf("IOP->SPU2 Transfer failed\n");
    // Waits for the transfer to end before completing it, since the source buffer may be reused
    // from then on.
    sceSdVoiceTransStatus(kDmaChannel, 1);
    IOP_DMA_Completed_Callback();
}

// Free ring bytes ahead of the write offset.
uint32_t FreeBytes(const IOP_AudioStreamVoice& snd)
{
    // The first test keeps the unsigned subtraction from wrapping when the count has reached the
    // ring size. A ring of 0x4000 with 0x3000 left to play has 0x1000 free.
    return snd.SPU2_BytesRemaining >= snd.SPU2_BufferSize ? 0 : snd.SPU2_BufferSize - snd.SPU2_BytesRemaining;
}

// Silence behind a stream's data, so that a stream that runs dry plays
// silence. It never reaches data not yet played.
void WriteSilence(IOP_AudioStream* stream, uint32_t iSound)
{
    IOP_AudioStreamVoice& snd = stream->aSounds[iSound];
    uint32_t size = IOP_Audio.SilenceSize;
    if (ZK_IOP_CHECK(size <= IOP_AUDIO_SILENCE_BUFFER_BYTES, "Can't add more silence than we have in the static buffer"))
        size = IOP_AUDIO_SILENCE_BUFFER_BYTES;
    const uint32_t room = FreeBytes(snd);
    // One shortest transfer is kept back because a short last piece is padded up to that size, and
    // the padding must not reach unplayed data either. Rounding down to 16 keeps whole ADPCM
    // blocks.
    const uint32_t limit = room > IOP_AUDIO_MIN_TRANSFER_BYTES ? (room - IOP_AUDIO_MIN_TRANSFER_BYTES) & ~15u : 0;
    if (size > limit)
        size = limit;
    if (size == 0)
        return;
    const uint32_t ring = snd.SPU2_BufferSize;
    // The write offset is read but not moved, so the next file block overwrites this silence
    // instead of playing after it.
    const uint32_t w = snd.SPU2_WriteOffset;
    ZkIOPLib_DMAAccess_Get(kDmaChannel);
    // Silence that reaches the ring's end is split. With a ring of 0x4000, an offset of 0x3C00 and
    // 0x800 bytes, the first part is 0x400 and the other 0x400 go to the ring's start.
    if (w + size >= ring) {
        const uint32_t first = ring - w;
        // The ring's last block must carry the End and Repeat flags, or the voice would run on
        // past the ring. The shared silence buffer is patched for this one transfer and put back
        // after it, since in later calls that block may land mid-ring.
        s_silence[first - 16 + 1] = kFlagEndRepeat;
        AudioStream_TransferVoiceData(stream, iSound, s_silence, snd.SPU2_BufferAddress + w, first, false);
        s_silence[first - 16 + 1] = kSpu2FlagRepeat;
        if (size > first)
            AudioStream_TransferVoiceData(stream, iSound, s_silence, snd.SPU2_BufferAddress, size - first, false);
    } else {
        AudioStream_TransferVoiceData(stream, iSound, s_silence, snd.SPU2_BufferAddress + w, size, false);
    }
    ZkIOPLib_DMAAccess_Release(kDmaChannel);
}

// Collects the voices into one mask per core, so that a stream's voices on the same core start
// with a single write. Voices 4 and 5 give mask[0] = 0x30; a separate write for each would start
// them a tick apart.
void KeyOnStreamVoices(IOP_AudioStream* stream)
{
    uint32_t mask[2] = {};
    for (uint32_t i = 0; i < stream->NumSounds; i++)
        mask[VoiceCore(stream->aSounds[i].Voice)] |= VoiceMask(stream->aSounds[i].Voice);
    for (uint16_t core = 0; core < 2; core++)
        if (mask[core])
            SetSwitch(uint16_t(kSdKeyOn | core), mask[core]);
}

// Checks a request and posts it for BankFileQueue_Proc, so the RPC thread does not add the file
// itself. A refused request is reported by a print and goes no further.
void QueueBankFile(const IOP_AUDIO_CMD_ADDBANKFILE& cmd)
{
    IOP_AudioStream* stream = ActiveStreamOf(cmd.iStream);
    if (!stream)
        return;
    // The name must end inside the stream layer's 28 characters.
    int len = 0;
    while (len < IOP_STREAM_FILE_NAME_CHARS && cmd.zFileName[len])
        len++;
    if (len >= IOP_STREAM_FILE_NAME_CHARS) {
        printf("IOP AUDIO - DID NOT ADD bank file to queue, file name too long\n");
        return;
    }
    if (len < 5) {
        ZK_IOP_CHECK(false, "file name too short 'a.bin' is minimum");
        return;
    }
    if (!IOP_Stream_IsFileNameAllowed(cmd.zFileName)) {
        printf("IOP AUDIO - DID NOT ADD bank file to queue, bad file name\n");
        return;
    }
    // The offsets travel as 16-bit halves: high 0x0001 and low 0x8000 make 0x18000.
    const uint32_t start = uint32_t(cmd.OffsetStartH) << 16 | cmd.OffsetStartL;
    const uint32_t end = uint32_t(cmd.OffsetEndH) << 16 | cmd.OffsetEndL;
    // The worker passes end - start as a length, which would wrap to a huge value if the end came
    // first. Equal offsets pass and give a length of 0.
    if (end < start) {
        printf("IOP AUDIO - DID NOT ADD bank file to queue, its end is before its start\n");
        return;
    }
    Semaphore_Wait(IOP_Audio.BankFileQueueSemaphore);
    IOP_AUDIO_ADDBANKFILE_QUEUE& q = IOP_Audio.BankFileQueue;
    if (IOP_AUDIO_ADDBANKFILE_QUEUE_SIZE - q.Num <= 0) {
        Semaphore_Signal(IOP_Audio.BankFileQueueSemaphore);
        printf("IOP AUDIO - DID NOT ADD bank file to queue, queue was full\n");
        return;
    }
    q.aNodes[q.iWrite] = cmd;
    q.iWrite = (q.iWrite + 1) % IOP_AUDIO_ADDBANKFILE_QUEUE_SIZE;
    q.Num++;
    if (q.Num > q.High)
        q.High = q.Num;
    ZK_IOP_CHECK(stream->BankFileAddSemaphore >= 0, "bad semaphore value");
    // Despite its name this is a plain count of the stream's requests that are queued or still in
    // the worker's hands. StopStream waits on it, so it goes up before the worker can see the
    // request.
    stream->BankFileAddSemaphore++;
    Semaphore_Signal(IOP_Audio.BankFileQueueSemaphore);
    WakeupThread(IOP_Audio.BankFileQueueManager_ThreadID);
}

// Worker thread that moves bank file requests into their streams. It empties the queue before it
// sleeps, so several requests behind one wakeup are all handled.
void BankFileQueue_Proc(void* arg)
{
    (void)arg;
    for (;;) {
        for (;;) {
            Semaphore_Wait(IOP_Audio.BankFileQueueSemaphore);
            IOP_AUDIO_ADDBANKFILE_QUEUE& q = IOP_Audio.BankFileQueue;
            if (q.Num == 0) {
                Semaphore_Signal(IOP_Audio.BankFileQueueSemaphore);
                break;
            }
            // The request is copied out and the semaphore released before the file is added, so
            // new requests can be posted while IOP_Stream_AddFile runs.
            const IOP_AUDIO_CMD_ADDBANKFILE rq = q.aNodes[q.iRead];
            q.iRead = (q.iRead + 1) % IOP_AUDIO_ADDBANKFILE_QUEUE_SIZE;
            q.Num--;
            Semaphore_Signal(IOP_Audio.BankFileQueueSemaphore);
            IOP_AudioStream* stream = &IOP_Audio.aAudioStreams[rq.iStream % IOP_AUDIO_NUM_STREAMS];
            const uint32_t start = uint32_t(rq.OffsetStartH) << 16 | rq.OffsetStartL;
            const uint32_t end = uint32_t(rq.OffsetEndH) << 16 | rq.OffsetEndL;
            // The stream was active when the request was queued but may have been released since,
            // so it is checked again.
            if (!stream->bActive ||
                !IOP_Stream_AddFile(&stream->FileStream, uint32_t(rq.StreamFlags) | IOP_STREAMFILE_OWNED, rq.zFileName,
                                    start, end - start))
                printf("IOP AUDIO - DID NOT ADD bank file to stream queue, IOP_Stream_AddFile() returned FALSE\n");
            // Lowered after the file has been added or refused, not when the request leaves the
            // queue. That way StopStream also waits for a request in progress.
            stream->BankFileAddSemaphore--;
        }
        SleepThread();
    }
}

void StopStream(IOP_AudioStream* stream)
{
    // Drop this stream's queued requests; the others keep their order.
    Semaphore_Wait(IOP_Audio.BankFileQueueSemaphore);
    IOP_AUDIO_ADDBANKFILE_QUEUE& q = IOP_Audio.BankFileQueue;
    // The count is taken once, since Num changes inside the loop. Each entry is read out and
    // either dropped or written back at the tail. Reading frees a slot first, so even a full queue
    // has room. Stopping A with A1, B1, A2 queued leaves B1.
    const int n = q.Num;
    for (int i = 0; i < n; i++) {
        const IOP_AUDIO_CMD_ADDBANKFILE rq = q.aNodes[q.iRead];
        q.iRead = (q.iRead + 1) % IOP_AUDIO_ADDBANKFILE_QUEUE_SIZE;
        q.Num--;
        if (&IOP_Audio.aAudioStreams[rq.iStream % IOP_AUDIO_NUM_STREAMS] == stream) {
            stream->BankFileAddSemaphore--;
            continue;
        }
        q.aNodes[q.iWrite] = rq;
        q.iWrite = (q.iWrite + 1) % IOP_AUDIO_ADDBANKFILE_QUEUE_SIZE;
        q.Num++;
    }
    Semaphore_Signal(IOP_Audio.BankFileQueueSemaphore);
    int rounds = 0;
    // What is still counted here is a request the worker had already taken. The wait is bounded:
    // 99 rounds of 100000 microseconds, just under ten seconds, after which the stop goes ahead.
    while (stream->BankFileAddSemaphore > 0 && rounds < 99) {
        printf("ZKIOP_AUDIO, STREAM_STOP: Waiting for bank files to be opened\n");
        WakeupThread(IOP_Audio.BankFileQueueManager_ThreadID);
        DelayThread(100000);
        rounds++;
    }
    stream->BankFileAddSemaphore = 0;
    if (rounds > 10)
        printf("WaitCounter = %d\n", rounds);
    IOP_Stream_Stop(&stream->FileStream);
    AudioStream_StopVoicePlayback(stream);
    stream->Flags &= ~IOP_AUDIOSTREAM_PLAYING;
    // Clears the progress not yet reported, so that the next reply counts nothing from the stopped
    // sound. With no bytes remaining, the update also passes over these rings.
    stream->FileStream.DeltaBytes = 0;
    for (IOP_AudioStreamVoice& snd : stream->aSounds) {
        snd.SPU2_BytesRemaining = 0;
        snd.SPU2_DeltaBytes = 0;
    }
}

// Shuts down the file stream and frees the slot. It works on the caller's thread, one second a
// round, so the client's reply waits as long as the closing takes.
void ReleaseStream(IOP_AudioStream* stream, int index)
{
    ZK_IOP_CHECK(stream->BankFileAddSemaphore <= 0,
                 "[ZKIOP_AUDIO] Add bank file requests are pending on a dying audio stream. It is bad");
    IOP_Stream* fs = &stream->FileStream;
    IOP_Stream_Stop(fs);
    // Bounded: a stream that does not close keeps its slot, and the RPC goes on.
    for (int round = 0; fs->Status != IOP_STREAM_STATUS_CLOSED; round++) {
        if (round == IOP_AUDIO_RELEASE_WAIT_ROUNDS) {
            printf("ZKIOP_AUDIO, BUFFER_RELEASE: stream #%d did not close, release skipped\n", index);
            return;
        }
        printf("ZKIOP_AUDIO, BUFFER_RELEASE: Waiting for a stream to be closed\n");
        printf("stream #%d: status = %d flags = 0x%x\n", index, int(fs->Status), unsigned(fs->StreamFlags));
        DelayThread(1000000);
        IOP_Stream_Stop(fs);
    }
    IOP_Stream_Deinit(fs);
    // Cleared last: the slot can be configured again only after its file stream has been taken
    // down.
    stream->bActive = 0;
}

template <class T>
T Payload(const uint32_t* words)
{
    T t;
    ZkMem_CopyDebug(&t, words, sizeof t);
    return t;
}

// Carries out one command whose checksum, id and length have been checked. Values inside the
// payload have not, so each case that indexes by stream, sound or voice checks them here, and a
// bad one skips just that command.
void ApplyCommand(uint32_t id, const uint32_t* payload)
{
    switch (id) {
    case IOP_AUDIO_CMD_CLOSE_ALL_FILES:
        IOP_Stream_CloseAllOpenFiles();
        break;
    case IOP_AUDIO_CMD_SPU2_PARAM_SET: {
        const auto c = Payload<IOP_AUDIO_CMD_SPU2_SET>(payload);
        SetParam(c.CoreChannelBits, c.ValueL);
        break;
    }
    case IOP_AUDIO_CMD_SPU2_SWITCH_SET: {
        const auto c = Payload<IOP_AUDIO_CMD_SPU2_SET>(payload);
        const uint32_t value = uint32_t(c.ValueH) << 16 | c.ValueL;
        SetSwitch(c.CoreChannelBits, value);
        // A key-on from the client starts its voices afresh, so a saved pause is dropped.
        // Otherwise a later resume would write an old pitch over the new sound. For core 1 and
        // value 0x5 this covers voices 24 and 26.
        if ((c.CoreChannelBits >> 8) == (kSdKeyOn >> 8)) {
            const uint32_t core = c.CoreChannelBits & 1;
            for (uint32_t ch = 0; ch < 24; ch++) {
                if (!(value & (1u << ch)))
                    continue;
                const uint32_t v = core * 24 + ch;
                IOP_Audio.IsPaused[v] = 0;
                IOP_Audio.Pitch_Paused[v] = 0;
                IOP_Audio.IsStarted[v] = 1;
            }
        }
        break;
    }
    case IOP_AUDIO_CMD_SPU2_ADDRESS_SET: {
        const auto c = Payload<IOP_AUDIO_CMD_SPU2_SET>(payload);
        SetAddr(c.CoreChannelBits, uint32_t(c.ValueH) << 16 | c.ValueL);
        break;
    }
    case IOP_AUDIO_CMD_VOICE_FLAG_SET:
    case IOP_AUDIO_CMD_VOICE_FLAG_CLEAR: {
        const auto c = Payload<IOP_AUDIO_CMD_VOICE_FLAGS>(payload);
        if (!VoiceOk(c.iVoice))
            break;
        if (id == IOP_AUDIO_CMD_VOICE_FLAG_SET)
            IOP_Audio.aVoiceFlags[c.iVoice] |= uint8_t(c.Flags);
        else
            IOP_Audio.aVoiceFlags[c.iVoice] &= uint8_t(~c.Flags);
        break;
    }
    case IOP_AUDIO_CMD_VOICE_PAUSE:
    case IOP_AUDIO_CMD_VOICE_RESUME: {
        const auto c = Payload<IOP_AUDIO_CMD_VOICE>(payload);
        if (!VoiceOk(c.iVoice))
            break;
        if (id == IOP_AUDIO_CMD_VOICE_PAUSE)
            Voice_Pause(c.iVoice);
        else
            Voice_Resume(c.iVoice);
        break;
    }
    // First of the commands that set up a stream: this one clears the slot and makes its file
    // stream, then each sound gets its ring, and only then can the stream start. Reconfiguring a
    // live slot is refused, as clearing it would lose the open file stream.
    case IOP_AUDIO_CMD_STREAM_BUFFER_CONFIG: {
        const auto c = Payload<IOP_AUDIO_CMD_STREAM_BUFFER>(payload);
        IOP_AudioStream* s = StreamOf(c.iStream, "stream index out of range, command skipped");
        if (!s || ZK_IOP_CHECK(!s->bActive, "stream slot already configured, command skipped"))
            break;
        const uint32_t size = uint32_t(c.IOP_BufferSizeH) << 16 | c.IOP_BufferSizeL;
        // The size is for one sound. The upper bound keeps the product below from overflowing and
        // two sounds within half of kIopRamSize; the multiple of 16 keeps whole ADPCM blocks.
        if (ZK_IOP_CHECK(c.NumSounds >= 1 && c.NumSounds <= IOP_AUDIO_MAX_STREAM_SOUNDS,
                         "a stream has 1 or 2 sounds, command skipped") ||
            ZK_IOP_CHECK(size > 0 && size % 16 == 0 && size <= kIopRamSize / 4,
                         "bad IOP buffer size, command skipped"))
            break;
        ZkMem_SetDebug(s, 0, sizeof *s);
        s->SampleRate = c.SampleRate;
        s->NumSounds = c.NumSounds;
        const uint32_t block = c.NumSounds * size;
        // A slot whose file stream cannot be made stays inactive, so later commands skip it and
        // the client may configure it again.
        if (IOP_Stream_Init(&s->FileStream, c.iStream, block, block + 16, AudioStream_DataReady_Callback, s))
            s->bActive = 1;
        break;
    }
    case IOP_AUDIO_CMD_STREAM_BUFFER_RELEASE: {
        const auto c = Payload<IOP_AUDIO_CMD_STREAM>(payload);
        if (IOP_AudioStream* s = ActiveStreamOf(c.iStream))
            ReleaseStream(s, c.iStream);
        break;
    }
    case IOP_AUDIO_CMD_STREAM_VOICE_CONFIG: {
        const auto c = Payload<IOP_AUDIO_CMD_STREAM_VOICE>(payload);
        IOP_AudioStream* s = ActiveStreamOf(c.iStream);
        if (!s || ZK_IOP_CHECK(c.iSound < s->NumSounds, "sound out of range, command skipped") || !VoiceOk(c.Voice))
            break;
        const uint32_t address = uint32_t(c.SPU2_BufferAddressH) << 16 | c.SPU2_BufferAddressL;
        const uint32_t size = uint32_t(c.SPU2_BufferSizeH) << 16 | c.SPU2_BufferSizeL;
        // The address is tested against the memory size first, so the subtraction cannot wrap.
        // Testing address + size instead could overflow and let a bad ring through.
        if (ZK_IOP_CHECK(address % 16 == 0 && size % 16 == 0 && size >= IOP_AUDIO_MIN_TRANSFER_BYTES &&
                             address < kSpu2MemorySize && size <= kSpu2MemorySize - address,
                         "bad ring buffer, command skipped"))
            break;
        IOP_AudioStreamVoice& snd = s->aSounds[c.iSound];
        ZkMem_SetDebug(&snd, 0, sizeof snd);
        snd.Voice = c.Voice;
        snd.SPU2_BufferAddress = address;
        snd.SPU2_BufferSize = size;
        // Takes over the pitch the client has set and holds the voice at 0 until the first block
        // is in the ring. The client must therefore set the pitch before this command.
        snd.SPU2_Pitch = sceSdGetParam(uint16_t(kSdPitch | VoiceBits(c.Voice)));
        SetParam(uint16_t(kSdPitch | VoiceBits(c.Voice)), 0);
        IOP_Audio.aVoiceFlags[c.Voice] = IOP_AUDIO_VOICE_STREAM;
        break;
    }
    case IOP_AUDIO_CMD_STREAM_START: {
        const auto c = Payload<IOP_AUDIO_CMD_STREAM>(payload);
        IOP_AudioStream* s = ActiveStreamOf(c.iStream);
        if (!s)
            break;
        // Clearing the slot left ring sizes at 0, so this finds a sound that was never given a
        // ring. The block callback divides by that size.
        bool rings = true;
        for (uint32_t i = 0; i < s->NumSounds; i++)
            rings = rings && s->aSounds[i].SPU2_BufferSize >= IOP_AUDIO_MIN_TRANSFER_BYTES;
        if (ZK_IOP_CHECK(rings, "stream has a sound without a ring buffer, command skipped"))
            break;
        for (uint32_t i = 0; i < s->NumSounds; i++) {
            IOP_AudioStreamVoice& snd = s->aSounds[i];
            IOP_Audio.StreamDataEnd[snd.Voice] = 0xFFFFFFFFu;
            IOP_Audio.IsPaused[snd.Voice] = 0;
            IOP_Audio.Pitch_Paused[snd.Voice] = 0;
            snd.SPU2_WriteOffset = 0;
            snd.SPU2_PlayOffset = 0;
        }
        // Set before the file stream starts, because AudioStream_DataReady_Callback refuses blocks
        // for a stream that is not playing.
        s->Flags |= IOP_AUDIOSTREAM_PLAYING;
        IOP_Stream_Start(&s->FileStream);
        break;
    }
    case IOP_AUDIO_CMD_STREAM_PAUSE:
    case IOP_AUDIO_CMD_STREAM_RESUME: {
        const auto c = Payload<IOP_AUDIO_CMD_STREAM>(payload);
        IOP_AudioStream* s = ActiveStreamOf(c.iStream);
        if (!s)
            break;
        const bool pause = id == IOP_AUDIO_CMD_STREAM_PAUSE;
        if (pause)
            s->Flags |= IOP_AUDIOSTREAM_PAUSED;
        else
            s->Flags &= ~IOP_AUDIOSTREAM_PAUSED;
        for (uint32_t i = 0; i < s->NumSounds; i++)
            pause ? Voice_Pause(int(s->aSounds[i].Voice)) : Voice_Resume(int(s->aSounds[i].Voice));
        break;
    }
    case IOP_AUDIO_CMD_STREAM_SIGNAL: {
        const auto c = Payload<IOP_AUDIO_CMD_STREAM>(payload);
        if (IOP_AudioStream* s = ActiveStreamOf(c.iStream))
            IOP_Stream_Signal(&s->FileStream);
        break;
    }
    case IOP_AUDIO_CMD_STREAM_ADDBANKFILE:
        QueueBankFile(Payload<IOP_AUDIO_CMD_ADDBANKFILE>(payload));
        break;
    case IOP_AUDIO_CMD_STREAM_STOP: {
        const auto c = Payload<IOP_AUDIO_CMD_STREAM>(payload);
        if (IOP_AudioStream* s = ActiveStreamOf(c.iStream))
            StopStream(s);
        break;
    }
    default:
        ZK_IOP_CHECK(false, "unknown command, skipped");
        break;
    }
}

} // namespace

// Makes the next count command blocks get a request to resend without being run. A new call
// replaces what was left, and a negative count turns it off.
void IOP_Audio_InjectBadPacketReplies(int count) { s_badPacketReplies.store(count > 0 ? count : 0); }

// Waits until 63 microseconds have passed on the system clock, or until the looks run out. Both
// halves of the clock are joined, so a wrap of the low half during the wait does not matter.
void DelayOneSPU2Tick()
{
    SysClock c;
    GetSystemTime(&c);
    const uint64_t start = uint64_t(c.hi) << 32 | c.lo;
    const uint64_t ticks = uint64_t(kTickUsec) * kIopSysClockHz / 1000000u;
    for (int i = 0; i < kTickPolls; i++) {
        GetSystemTime(&c);
        if ((uint64_t(c.hi) << 32 | c.lo) - start >= ticks)
            return;
    }
}

// Pauses by setting the pitch to 0, so the voice keeps its place without being keyed off.
void Voice_Pause(int voice)
{
    // A second pause must not read the pitch again: it would save the 0 written by the first one,
    // and the voice would stay still after a resume.
    if (IOP_Audio.IsPaused[voice]) {
        IOP_Audio.IsStarted[voice] = 1;
        return;
    }
    const uint16_t entry = uint16_t(kSdPitch | VoiceBits(uint32_t(voice)));
    IOP_Audio.IsPaused[voice] = 1;
    IOP_Audio.Pitch_Paused[voice] = sceSdGetParam(entry);
    SetParam(entry, 0);
    IOP_Audio.IsStarted[voice] = 1;
}

// Puts back the pitch saved by Voice_Pause. A voice that is not paused keeps its current pitch, so
// a stray resume does no harm to it.
void Voice_Resume(int voice)
{
    if (IOP_Audio.IsPaused[voice]) {
        IOP_Audio.IsPaused[voice] = 0;
        SetParam(uint16_t(kSdPitch | VoiceBits(uint32_t(voice))), uint16_t(IOP_Audio.Pitch_Paused[voice]));
        IOP_Audio.Pitch_Paused[voice] = 0;
    }
    IOP_Audio.IsStarted[voice] = 1;
}

void AudioStream_StopVoicePlayback(IOP_AudioStream* stream)
{
    // With the flag cleared, the next file block is treated as a first one: it goes to the ring's
    // start and keys the voices on again.
    stream->Flags &= ~IOP_AUDIOSTREAM_KEYED_ON;
    uint32_t mask[2] = {};
    for (uint32_t i = 0; i < stream->NumSounds; i++) {
        const uint32_t v = stream->aSounds[i].Voice;
        IOP_Audio.aVoiceFlags[v] &= uint8_t(~(IOP_AUDIO_VOICE_KEYED | IOP_AUDIO_VOICE_LOOPS));
        SetParam(uint16_t(kSdPitch | VoiceBits(v)), 0);
        mask[VoiceCore(v)] |= VoiceMask(v);
    }
    SetSwitch(kSdKeyOff | 0, mask[0]);
    SetSwitch(kSdKeyOff | 1, mask[1]);
}

// Called straight from AudioStream_TransferVoiceData once the wait has ended, with the channel
// still held. It closes the books on the transfer and, for a block's last piece, tells the file
// stream that the block is done.
void IOP_DMA_Completed_Callback()
{
    IOP_DMA_Info& d = IOP_Audio.DMA_Info;
    d.Status = DMA_STATUS_COMPLETED;
    d.TimeStop = Now();
    d.TotalBytes += d.TransferSize;
    SysClock c{d.TimeStop - d.TimeStart, 0};
    uint32_t sec = 0, usec = 0;
    SysClock2USec(&c, &sec, &usec);
    d.TotalUsec += sec * 1000000u + usec;
    // Whole bytes per microsecond, rounded down: 65536 bytes in 3000 microseconds give 21. The
    // test covers a clock that did not move during the transfers.
    d.BytesPerUsec = d.TotalUsec ? d.TotalBytes / d.TotalUsec : 0;
    if (d.bStreamTransferCompleted && d.pAudioStream)
        IOP_Stream_SignalTransferCompleted(&d.pAudioStream->FileStream);
}

// Copies one file block into the stream's rings and returns 1, or returns 0 with nothing sent if
// the stream is not playing, is paused or has too little room. The block holds the sounds one
// after another in equal parts.
int AudioStream_DataReady_Callback(IOP_Stream* fileStream, void* audioStream)
{
    IOP_AudioStream* s = static_cast<IOP_AudioStream*>(audioStream);
    const uint32_t bytes = fileStream->NumBytesInBlockBuffer;
    if (ZK_IOP_CHECK(bytes <= fileStream->BlockSize, "Block size too big"))
        return 0;
    // Sounds are found by stride but sent by share. With 1000 bytes for two sounds the stride is
    // 500 and the share 496, and the second sound is read from byte 500.
    const uint32_t stride = bytes / s->NumSounds;
    // Whole ADPCM blocks only; a stray part block is not sound.
    const uint32_t share = stride & ~15u;
    Semaphore_Wait(IOP_Audio.UpdateSemaphore);
    if (!(s->Flags & IOP_AUDIOSTREAM_PLAYING) || (s->Flags & IOP_AUDIOSTREAM_PAUSED)) {
        Semaphore_Signal(IOP_Audio.UpdateSemaphore);
        return 0;
    }
    const bool keyed = s->Flags & IOP_AUDIOSTREAM_KEYED_ON;
    // Room is checked for all sounds before any is sent. A refusal after the first had gone out
    // would leave the sounds of a stream out of step.
    for (uint32_t i = 0; i < s->NumSounds; i++) {
        IOP_AudioStreamVoice& snd = s->aSounds[i];
        if (keyed) {
            // Distance from the write offset forward to the play offset. In a ring of 0x4000, play
            // 0x1000 and write 0x3000 give 0x2000. Equal offsets give 0 for a full ring and an
            // empty one alike, so the bytes remaining tell them apart.
            uint32_t free = (snd.SPU2_PlayOffset + snd.SPU2_BufferSize - snd.SPU2_WriteOffset) % snd.SPU2_BufferSize;
            if (free == 0 && snd.SPU2_BytesRemaining == 0)
                free = snd.SPU2_BufferSize;
            if (share + IOP_AUDIO_RING_GUARD_BYTES >= free) {
                Semaphore_Signal(IOP_Audio.UpdateSemaphore);
                return 0;
            }
        } else {
            snd.SPU2_WriteOffset = 0;
            snd.SPU2_PlayOffset = 0;
        }
    }
    // No transfer will follow to report the block as done, so it is reported here.
    if (share == 0)
        IOP_Stream_SignalTransferCompleted(fileStream);
    for (uint32_t i = 0; i < s->NumSounds && share > 0; i++) {
        IOP_AudioStreamVoice& snd = s->aSounds[i];
        const bool last = i + 1 == s->NumSounds;
        const uint32_t ring = snd.SPU2_BufferSize;
        uint8_t* src = fileStream->pBlockBuffer + i * stride;
        uint32_t piece = share;
        snd.LastDMA_SPU2_Address = snd.SPU2_BufferAddress + snd.SPU2_WriteOffset;
        snd.LastDMA_SPU2_Size = piece;
        ZkIOPLib_DMAAccess_Get(kDmaChannel);
        // A piece that reaches the ring's end is split there. With a ring of 0x4000, offset 0x3000
        // and share 0x2000, the first 0x1000 bytes fill the ring, the End and Repeat flags go in
        // at src[0xFF1], and the other 0x1000 start at offset 0. An exact fit takes this path too,
        // for the flags.
        if (snd.SPU2_WriteOffset + piece >= ring) {
            const uint32_t first = ring - snd.SPU2_WriteOffset;
            // The ring's last block ends and repeats: the voice goes on at its
            // loop address, the ring's start.
            src[first - 16 + 1] |= kFlagEndRepeat;
            const bool rest = piece > first;
            // The first part ends the file block only if nothing follows it; otherwise the second
            // part reports it.
            AudioStream_TransferVoiceData(s, i, src, snd.SPU2_BufferAddress + snd.SPU2_WriteOffset, first,
                                          last && !rest);
            snd.SPU2_WriteOffset = 0;
            src += first;
            piece -= first;
            if (piece > ring) {
                ZK_IOP_CHECK(false, "Block overflows the SPU2 buffer (bad block size)");
                piece = ring;
            }
        }
        if (piece > 0) {
            // A remainder as long as the ring writes the ring's last block again, so that block
            // needs its flags again.
            if (piece == ring)
                src[piece - 16 + 1] |= kFlagEndRepeat;
            AudioStream_TransferVoiceData(s, i, src, snd.SPU2_BufferAddress + snd.SPU2_WriteOffset, piece, last);
            snd.SPU2_WriteOffset = (snd.SPU2_WriteOffset + piece) % ring;
        }
        ZkIOPLib_DMAAccess_Release(kDmaChannel);
        IOP_Audio.StreamDataEnd[snd.Voice] = snd.SPU2_BufferAddress + snd.SPU2_WriteOffset;
    }
    // Only now, with data in the ring, are the voices set up: start and loop address at the ring's
    // start, then the pitch, then key-on. Keying on earlier would play what the ring held before.
    if (!keyed) {
        s->Flags |= IOP_AUDIOSTREAM_KEYED_ON;
        for (uint32_t i = 0; i < s->NumSounds; i++) {
            IOP_AudioStreamVoice& snd = s->aSounds[i];
            const uint16_t bits = VoiceBits(snd.Voice);
            IOP_Audio.aVoiceFlags[snd.Voice] |= 7;
            SetAddr(uint16_t(kSdStartAddress | bits), snd.SPU2_BufferAddress);
            snd.SPU2_PlayOffset = 0;
            SetAddr(uint16_t(kSdLoopAddress | bits), snd.SPU2_BufferAddress);
            // Pause commands set their flag without taking UpdateSemaphore, so one may arrive
            // while the block is being sent. Voice_Pause would then have saved the idle pitch of
            // 0; the stream's real pitch is stored instead, for the resume to find.
            if (s->Flags & IOP_AUDIOSTREAM_PAUSED) {
                SetParam(uint16_t(kSdPitch | bits), 0);
                IOP_Audio.IsPaused[snd.Voice] = 1;
                IOP_Audio.Pitch_Paused[snd.Voice] = snd.SPU2_Pitch;
            } else {
                SetParam(uint16_t(kSdPitch | bits), uint16_t(snd.SPU2_Pitch));
                IOP_Audio.IsStarted[snd.Voice] = 1;
            }
        }
        KeyOnStreamVoices(s);
    }
    for (uint32_t i = 0; i < s->NumSounds; i++) {
        // Counted after the data is in the ring. The new data has replaced any silence behind the
        // old, so silence may be written again.
        s->aSounds[i].SPU2_BytesRemaining += share;
        s->aSounds[i].bSilenceWritten = 0;
    }
    Semaphore_Signal(IOP_Audio.UpdateSemaphore);
    return 1;
}

// One pass of the update thread: takes a snapshot of the voice registers, works out how far each
// playing stream has got, and gathers ended voices for the next reply. It holds UpdateSemaphore,
// so no block is added while the counts change.
void IOP_Audio_UpdateModule()
{
    IOP_Audio_t& a = IOP_Audio;
    Semaphore_Wait(a.UpdateSemaphore);
    for (uint16_t core = 0; core < 2; core++) {
        a.ENDX_Curr[core] = sceSdGetSwitch(uint16_t(kSdEndFlags | core));
        // Keeps only flags that have come up since the last pass: 0x7 now and 0x3 before leave
        // 0x4. Without this a finished voice would be reported again on every pass.
        a.ENDX_New[core] = a.ENDX_Curr[core] & ~a.ENDX_Prev[core];
    }
    for (uint32_t v = 0; v < IOP_AUDIO_NUM_VOICES; v++) {
        const uint16_t bits = VoiceBits(v);
        a.ENVX[v] = sceSdGetParam(uint16_t(kSdEnvelopeLevel | bits));
        a.Pitch[v] = sceSdGetParam(uint16_t(kSdPitch | bits));
        a.LSAX[v] = sceSdGetAddr(uint16_t(kSdLoopAddress | bits));
        a.NAX[v] = sceSdGetAddr(uint16_t(kSdNextAddress | bits));
    }
    // A looping voice raises its end flag each time round, which does not mean it has finished.
    for (uint32_t v = 0; v < IOP_AUDIO_NUM_VOICES; v++)
        if (a.aVoiceFlags[v] & IOP_AUDIO_VOICE_LOOPS)
            a.ENDX_New[VoiceCore(v)] &= ~VoiceMask(v);
    for (IOP_AudioStream& s : a.aAudioStreams) {
        if (!s.bActive)
            continue;
        bool keyOff = false;
        bool skipped[IOP_AUDIO_MAX_STREAM_SOUNDS] = {};
        for (uint32_t i = 0; i < s.NumSounds; i++) {
            IOP_AudioStreamVoice& snd = s.aSounds[i];
            if (snd.SPU2_BytesRemaining == 0 || !(s.Flags & IOP_AUDIOSTREAM_PLAYING))
                continue;
            const uint32_t nax = a.NAX[snd.Voice];
            // A next address outside the ring tells nothing about progress, so the sound is left
            // as it was and its end flag is ignored further down.
            if (nax < snd.SPU2_BufferAddress || nax >= snd.SPU2_BufferAddress + snd.SPU2_BufferSize) {
                skipped[i] = true;
                continue;
            }
            const uint32_t offset = nax - snd.SPU2_BufferAddress;
            // Bytes passed since the last pass, across the ring's end if need be. From 0x3800 to
            // 0x0400 in a ring of 0x4000 is 0xC00. A full lap between two passes would count as 0,
            // so passes must come more often than that.
            const uint32_t played = (offset + snd.SPU2_BufferSize - snd.SPU2_PlayOffset) % snd.SPU2_BufferSize;
            snd.SPU2_PlayOffset = offset;
            if (played > a.Largest_BytesPlayed) {
                a.Largest_BytesPlayed = played;
                printf("largest BytesPlayed so far = %d\n", int(played));
            }
            if (played < snd.SPU2_BytesRemaining) {
                snd.SPU2_DeltaBytes += int32_t(played);
                snd.SPU2_BytesRemaining -= played;
                if (snd.SPU2_BytesRemaining < a.SilenceThreshold && !snd.bSilenceWritten) {
                    WriteSilence(&s, i);
                    snd.bSilenceWritten = 1;
                }
            } else {
                // Only the bytes that were really there are counted, not the silence played after
                // them. Reaching the end exactly also counts as run dry.
                snd.SPU2_DeltaBytes += int32_t(snd.SPU2_BytesRemaining);
                snd.SPU2_BytesRemaining = 0;
                keyOff = true;
            }
        }
        // Done after the loop because it stops all voices of the stream; the other sound should
        // have its progress counted first.
        if (keyOff)
            AudioStream_StopVoicePlayback(&s);
        if (s.FileStream.StreamFlags & IOP_STREAM_FLAG_STOP_REQUESTED)
            for (IOP_AudioStreamVoice& snd : s.aSounds)
                snd.SPU2_DeltaBytes = 0;
        for (uint32_t i = 0; i < s.NumSounds; i++) {
            const uint32_t v = s.aSounds[i].Voice;
            if (!skipped[i] && (a.ENDX_New[VoiceCore(v)] & VoiceMask(v)))
                s.Flags &= ~IOP_AUDIOSTREAM_KEYED_ON;
        }
    }
    for (int core = 0; core < 2; core++) {
        // Added to rather than replaced, since several passes may run before the client's next
        // block collects the bits.
        a.ENDX_EE_Free[core] |= a.ENDX_New[core];
        a.ENDX_Prev[core] = a.ENDX_Curr[core];
    }
    Semaphore_Signal(a.UpdateSemaphore);
    ZkMem_SetDebug(a.IsStarted, 0, sizeof a.IsStarted);
}

// Timer callback. It only wakes the thread, because the update itself waits on semaphores and
// register access. The id is 0 or less when no thread is there to wake.
void UpdateModule_Wakeup(void* context)
{
    (void)context;
    if (IOP_Audio.UpdateModule_ThreadID > 0)
        WakeupThread(IOP_Audio.UpdateModule_ThreadID);
}

// Fills the reply to a good block. What it reports as having happened since the last reply, ended
// voices and byte counts, is read and cleared under UpdateSemaphore, so an update in between
// cannot lose a count.
void IOP_Audio_GenerateEEReturnData()
{
    IOP_Audio_t& a = IOP_Audio;
    Semaphore_Wait(a.UpdateSemaphore);
    IOP_REPLY_TO_EE& r = a.EE_OutBuffer.EE_Reply;
    r.Status = IOP_REPLY_TO_EE_STATUS_SUCCESS;
    r.OpenFiles = IOP_Stream_GetOpenFiles();
    for (int core = 0; core < 2; core++) {
        r.Core_ENDX[core] = a.ENDX_EE_Free[core];
        a.ENDX_EE_Free[core] = 0;
    }
    for (int v = 0; v < IOP_AUDIO_NUM_VOICES; v++)
        r.Voice_NAX[v] = a.NAX[v];
    for (int i = 0; i < IOP_AUDIO_NUM_STREAMS; i++) {
        IOP_AudioStream& s = a.aAudioStreams[i];
        r.AudioStream_Flags[i] = s.Flags;
        r.FileStream_Flags[i] = s.FileStream.StreamFlags;
        // The flags were copied to the reply just above, so the client sees STOPPED once before it
        // is cleared.
        if (s.FileStream.StreamFlags & IOP_STREAM_FLAG_STOPPED) {
            s.FileStream.StreamFlags &= ~IOP_STREAM_FLAG_STOPPED;
            printf("IOP: Clearing STOPPED flag for stream %d\n", i);
        }
        r.FileStream_RemainingBytes[i] = s.FileStream.RemainingBytes;
        r.FileStream_File_DeltaBytes[i] = s.FileStream.DeltaBytes;
        s.FileStream.DeltaBytes = 0;
        // The sum over the stream's sounds: two sounds that each played 0x800 bytes report 0x1000.
        int32_t played = 0;
        for (IOP_AudioStreamVoice& snd : s.aSounds) {
            played += snd.SPU2_DeltaBytes;
            snd.SPU2_DeltaBytes = 0;
        }
        r.FileStream_SPU2_DeltaBytes[i] = played;
    }
    Semaphore_Signal(a.UpdateSemaphore);
}

// Checks a block and runs its commands. Word 0 is the command count and word 1 the checksum, taken
// with that word as 0. Each command is a checksum word, a word with the id below and the payload
// length in words above, then the payload. False means nothing was run; a count of 0 is a good
// block.
bool IOP_ProcessEECommandBlock(uint32_t* block)
{
    if (!block)
        return false;
    const uint32_t saved = block[1];
    block[1] = 0;
    const uint32_t crc = ZkChecksum_Memory(block, IOP_AUDIO_BLOCK_BYTES);
    block[1] = saved;
    if (crc != saved)
        return false;
    // Every counted command must lie inside the block, or none runs.
    const uint32_t count = block[0];
    uint32_t at = 2;
    for (uint32_t n = 0; n < count; n++) {
        // The header must fit before its length is read. It also keeps the subtraction below from
        // wrapping.
        if (at + 2 > IOP_AUDIO_BLOCK_WORDS) {
            ZK_IOP_CHECK(false, "command count walks past the block, block rejected");
            return false;
        }
        const uint32_t words = block[at + 1] >> 16;
        if (words > IOP_AUDIO_BLOCK_WORDS - at - 2) {
            ZK_IOP_CHECK(false, "command walks past the block, block rejected");
            return false;
        }
        // Two header words and the payload: a length of 3 at word 2 puts the next command at word
        // 7.
        at += 2 + words;
    }
    at = 2;
    for (uint32_t n = 0; n < count; n++) {
        uint32_t* cmd = block + at;
        const uint32_t id = cmd[1] & 0xFFFF;
        const uint32_t words = cmd[1] >> 16;
        at += 2 + words;
        const uint32_t savedCrc = cmd[0];
        cmd[0] = 0;
        // Covers the header's two words and the payload, so 3 payload words make 20 bytes.
        const uint32_t cmdCrc = ZkChecksum_Memory(cmd, 8 + 4 * words);
        cmd[0] = savedCrc;
        // A bad command is passed over by itself and the block still counts as received, so the
        // client is not asked to resend commands that have run.
        if (cmdCrc != savedCrc) {
            printf("IOP_ProcessEECommandBlock: CRC FAILED, skipping command\n");
            continue;
        }
        // The id indexes the table of payload sizes next, so it is checked first.
        if (id >= IOP_AUDIO_CMD_COUNT) {
            ZK_IOP_CHECK(false, "unknown command, skipped");
            continue;
        }
        if (ZK_IOP_CHECK(4 * words >= IOP_AUDIO_CMD_PAYLOAD_BYTES[id], "command payload too short, skipped"))
            continue;
        ApplyCommand(id, cmd + 2);
    }
    return true;
}

// Runs on the RPC thread and returns the module's one reply buffer, which the next call
// overwrites. A refused block changes only the status; ended voices and byte counts stay gathered
// until a good block collects them.
void* IOP_ProcessEECommands_Callback(int function, void* data, int size)
{
    IOP_REPLY_TO_EE& r = IOP_Audio.EE_OutBuffer.EE_Reply;
    const uint32_t* words = static_cast<const uint32_t*>(data);
    switch (function) {
    case IOP_AUDIO_COMMAND_SINGLE:
        r.Status = IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND;
        break;
    case IOP_AUDIO_COMMAND_BLOCK: {
        int pending = s_badPacketReplies.load();
        // Takes one from the count without going below 0, even if it is set anew meanwhile; a
        // failed exchange reloads pending. After a success pending still holds the old value,
        // above 0, so the test below refuses this block before any command runs.
        while (pending > 0 && !s_badPacketReplies.compare_exchange_weak(pending, pending - 1)) {
        }
        // A short block would be checked over what an earlier one left.
        if (pending <= 0 && size == int(IOP_AUDIO_BLOCK_BYTES) &&
            IOP_ProcessEECommandBlock(static_cast<uint32_t*>(data)))
            IOP_Audio_GenerateEEReturnData();
        else
            r.Status = IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND;
        break;
    }
    default:
        printf("iop_audio::IOP_ProcessEECommands() unknown command %d, data = %d \n", function,
               size >= 4 ? int(words[0]) : 0);
        r.Status = IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND;
        break;
    }
    return &IOP_Audio.EE_OutBuffer;
}

// Sets up the module and then serves the client on this thread. The semaphores come before the
// threads that wait on them, and the timer comes after the silence buffer and end flags, so the
// first update finds both ready.
void IOP_Audio_InitModule()
{
    IOP_Audio_t& a = IOP_Audio;
    ZkMem_SetDebug(&a, 0, sizeof a);
    // Signalled once after creation so that the first wait gets through; from then on it works as
    // a lock.
    a.UpdateSemaphore = Semaphore_Create();
    Semaphore_Signal(a.UpdateSemaphore);
    a.BankFileQueueSemaphore = Semaphore_Create();
    Semaphore_Signal(a.BankFileQueueSemaphore);
    a.SilenceThreshold = 0x4000;
    a.SilenceSize = IOP_AUDIO_SILENCE_BUFFER_BYTES;
    a.UpdateModule_ThreadID = IOP_Thread_Start(IOP_Thread_UpdateOnWakeup<IOP_Audio_UpdateModule>);
    a.BankFileQueueManager_ThreadID = IOP_Thread_Start(BankFileQueue_Proc);

    // The silent loop: one block that repeats itself. Only its 16 bytes are
    // written; the client's sound-memory arena starts right behind it and
    // survives an IOP reboot.
    alignas(64) static uint8_t loop[16];
    ZkMem_SetDebug(loop, 0, sizeof loop);
    loop[1] = kSpu2FlagEnd | kSpu2FlagRepeat | kSpu2FlagLoopStart;
    ZkIOPLib_DMAAccess_Get(kDmaChannel);
    sceSdVoiceTransStatus(kDmaChannel, 1);
    if (sceSdVoiceTrans(kDmaChannel, kSdTransWrite, loop, IOP_AUDIO_SILENT_LOOP_ADDRESS, sizeof loop) != int(sizeof loop))
        printf("IOP->SPU2 Transfer failed\n");
    sceSdVoiceTransStatus(kDmaChannel, 1);
    ZkIOPLib_DMAAccess_Release(kDmaChannel);

    ZkMem_SetDebug(s_silence, 0, sizeof s_silence);
    for (uint32_t i = 0; i < sizeof s_silence; i += 16)
        s_silence[i + 1] = kSpu2FlagRepeat;
    // Voices that had ended before this start count as seen, so the first pass does not report
    // them as new.
    for (uint16_t core = 0; core < 2; core++)
        a.ENDX_Curr[core] = a.ENDX_Prev[core] = sceSdGetSwitch(uint16_t(kSdEndFlags | core));
    IOP_TimerCallback_Init(&a.TimerCallback, UpdateModule_Wakeup, nullptr);
    printf("Free=%d, Largest=%d\n", QueryTotalFreeMemSize(), QueryMaxFreeMemSize());
    sceSifSetRpcQueue(&s_queue, GetThreadId());
    sceSifRegisterRpc(&s_server, IOP_AUDIO_RPC_ID, IOP_ProcessEECommands_Callback, a.EE_InBuffer, nullptr, nullptr,
                      &s_queue, sizeof a.EE_InBuffer);
    // Serves requests until the loop returns; only then does IOP_Audio_RunModule go on to its
    // shutdown calls.
    sceSifRpcLoop(&s_queue);
}

void IOP_Audio_DeinitModule()
{
    // The timer goes first, so that it no longer wakes an update that would wait on the semaphore
    // deleted next.
    IOP_TimerCallback_Deinit(&IOP_Audio.TimerCallback);
    Semaphore_Delete(IOP_Audio.UpdateSemaphore);
}

// Timers and file streams are started first because the audio setup registers a timer callback and
// its commands use streams. They are shut down in the reverse order.
void IOP_Audio_RunModule(void* arg)
{
    (void)arg;
    IOP_Timer_InitModule();
    IOP_Stream_InitModule();
    IOP_Audio_InitModule();
    IOP_Audio_DeinitModule();
    IOP_Stream_DeinitModule();
    IOP_Timer_DeinitModule();
}

// Module entry point. The work goes to a thread of its own because the RPC loop would otherwise
// keep the module's start from returning. It returns 0 once the thread runs and 1 if it could not
// be created or started.
int zkaudio::start(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    // A module's statics start cleared, as when its image is loaded.
    ZkMem_SetDebug(&IOP_Audio, 0, sizeof IOP_Audio);
    ZkMem_SetDebug(&IOP_StreamModule, 0, sizeof IOP_StreamModule);
    ZkMem_SetDebug(&IOP_Timer, 0, sizeof IOP_Timer);
    ZkMem_SetDebug(&s_queue, 0, sizeof s_queue);
    ZkMem_SetDebug(&s_server, 0, sizeof s_server);
    s_badPacketReplies.store(0);
    sceSifInitRpc(0);
    printf("\n\nIOP start()\n");
    ThreadParam p{0x2000000, 0, IOP_Audio_RunModule, 2048, 28};
    const int id = CreateThread(&p);
    if (id > 0 && StartThread(id, nullptr) == kIopOk) {
        printf("iop_api::start() Thread Started OK\n");
        return 0;
    }
    printf("iop_api::start() Thread FAILED\n");
    return 1;
}

} // namespace iop
