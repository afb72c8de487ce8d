/*
 * Turns requests for the audio module into commands and collects them in one of two blocks while
 * the other may still be in transfer. A command that no longer fits, or an explicit flush, seals
 * the current block and sends it, after which filling goes on in the other. The reply to a block
 * is read just before the next one is sent, so the positions, end bits and stream counts in
 * g_AudioClient lag by one block. Audio_BindRpc must run first, because it clears that whole
 * shared record.
 */
#include "Game/audio/zkaudiocmd.h"

#include "Game/core/zkchecksum.h"
#include "Game/core/zkmem.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"

AudioClientState g_AudioClient;

namespace {

// Word 0 of a block counts its commands and word 1 holds its checksum, so the first command starts
// at word 2.
constexpr uint32_t kEmptyBlockPos = 2;
constexpr uint32_t kMaxStreamRange = 0x1400000; // 20 MiB
constexpr int kBindWaitTurns = 10000;

uint32_t* CurrentBlock() { return g_AudioClient.blocks[g_AudioClient.current]; }

// Only raises the flag; the reply itself is read later, by Audio_SendBlock, outside this callback.
void OnReplyArrived(void*) { g_AudioClient.replyArrived = 1; }

// The volatile sink keeps the compiler from removing the empty loop.
void BusyWait(int turns)
{
    volatile int sink = 0;
    for (int i = 0; i < turns; ++i)
        sink = i;
    (void)sink;
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kAudioNumStreams; }

// The payload must be filled before another command is allocated, since that allocation may seal
// and send the block.
template <class T>
T* AllocPayload(uint16_t id)
{
    return static_cast<T*>(Audio_AllocCommand(id, sizeof(T)));
}

// The 32-bit value travels as two halves: 0x12345 becomes ValueH 1 and ValueL 0x2345.
void SendSet(uint16_t id, uint16_t reg, uint32_t value)
{
    auto* p = AllocPayload<IOP_AUDIO_CMD_SPU2_SET>(id);
    p->CoreChannelBits = reg;
    p->ValueH = uint16_t(value >> 16);
    p->ValueL = uint16_t(value & 0xFFFF);
}

void SendStreamCommand(uint16_t id, int slot)
{
    AllocPayload<IOP_AUDIO_CMD_STREAM>(id)->iStream = uint16_t(slot);
}

void SendVoiceFlags(uint16_t id, int voice, uint32_t flags)
{
    auto* p = AllocPayload<IOP_AUDIO_CMD_VOICE_FLAGS>(id);
    p->iVoice = uint16_t(voice);
    p->Flags = uint16_t(flags & 0xFF);
}

const IOP_REPLY_TO_EE& Reply() { return *reinterpret_cast<const IOP_REPLY_TO_EE*>(g_AudioClient.reply); }

} // namespace

// Discards queued commands, voice flags and stream counts along with the rest of the state. A bind
// call that succeeds but leaves the server null means the module has not registered yet, so it is
// repeated after a short wait, without a limit.
int Audio_BindRpc()
{
    AudioClientState& c = g_AudioClient;
    ZkMem_Set(&c, 0, sizeof c);
    c.current = 0;
    c.writePos = kEmptyBlockPos;
    c.bindTime = ZkTime_PeekSeconds();
    c.sentLast = -1;
    sceSifInitRpc(0);
    for (;;) {
        if (sceSifBindRpc(&c.rpc, IOP_AUDIO_RPC_ID, 0) < 0) {
            // The IOP is not running: the channel stays unbound and every
            // block is dropped rather than sent.
            ZkLib_DebugPrint("error: sceSifBindRpc \n");
            return 0;
        }
        if (c.rpc.server)
            return 1;
        BusyWait(kBindWaitTurns);
    }
}

int Audio_IsBound() { return g_AudioClient.rpc.server ? 1 : 0; }

// A command is a checksum word, a word with the id in the low half and the payload's word count in
// the high half, then the payload. Six payload bytes round up to 2 words, so the command takes 4.
// The checksum word stays unset until the flush.
void* Audio_AllocCommand(uint16_t id, uint32_t payloadBytes)
{
    AudioClientState& c = g_AudioClient;
    const uint32_t words = (payloadBytes + 3) / 4;
    if (c.writePos + words + 1 >= kAudioBlockWords)
        Audio_FlushCommands(0);
    // Taken only after the possible flush, which switches to the other block.
    uint32_t* block = CurrentBlock();
    block[0]++;
    block[c.writePos + 1] = uint32_t(id) | words << 16;
    c.writePos += 2;
    void* payload = &block[c.writePos];
    // Padding bytes of the last word are covered by the checksum: zero them.
    if (words)
        block[c.writePos + words - 1] = 0;
    c.writePos += words;
    return payload;
}

// Steps through the commands by their stored word counts. Each checksum is computed with its own
// word set to zero, and the block's comes last because it also covers the commands' checksums. If
// the send is refused, the block stays current, can take more commands and is sealed afresh next
// time.
int Audio_FlushCommands(int noWait)
{
    AudioClientState& c = g_AudioClient;
    uint32_t* block = CurrentBlock();
    uint32_t pos = kEmptyBlockPos;
    for (uint32_t n = 0; n < block[0] && pos + 1 < kAudioBlockWords; ++n) {
        const uint32_t words = block[pos + 1] >> 16;
        block[pos] = 0;
        block[pos] = ZkChecksum_Memory(&block[pos], 8 + 4 * words);
        pos += 2 + words;
    }
    block[1] = 0;
    block[1] = ZkChecksum_Memory(block, IOP_AUDIO_BLOCK_BYTES);
    const int sent = Audio_SendBlock(noWait);
    if (sent) {
        // The send has already switched blocks, so this empties the one to be filled next; the
        // block just sent stays intact for a resend.
        CurrentBlock()[0] = 0;
        c.writePos = kEmptyBlockPos;
    }
    return sent;
}

// Finishes the previous call before starting a new one: waits for it, or returns 0 if noWait is
// set, then settles its reply, resending if asked, and only then sends the current block.
int Audio_SendBlock(int noWait)
{
    AudioClientState& c = g_AudioClient;
    if (!c.rpc.server) {
        // Unbound: the block is dropped, as if it had gone.
        c.current = (c.current + 1) % 2;
        return 1;
    }
    while (sceSifCheckStatRpc(&c.rpc)) {
        if (noWait)
            return 0;
    }
    if (c.replyArrived) {
        int resends = 0;
        // The block sent last is never the one being filled, so it can be repeated unchanged. With
        // 8 resends allowed, a block goes out at most nine times.
        while (Reply().Status == IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND) {
            if (resends == kAudioMaxResends) {
                // Given up: nothing of the reply is valid, and the block's
                // commands are lost.
                ++c.blocksGivenUp;
                ZkLib_DebugPrint("Audio_SendBlock: block refused %d times, dropped\n", resends);
                break;
            }
            ++resends;
            c.replyArrived = 0;
            if (sceSifCallRpc(&c.rpc, IOP_AUDIO_COMMAND_BLOCK, kSifRpcNoWait, c.blocks[c.sentLast],
                              IOP_AUDIO_BLOCK_BYTES, c.reply, IOP_AUDIO_REPLY_AREA_BYTES, OnReplyArrived,
                              nullptr) < 0)
                break;
            while (sceSifCheckStatRpc(&c.rpc)) {
            }
            if (!c.replyArrived)
                break; // the call failed (an IOP reset): no reply to read
        }
        // Giving up leaves the bad status and a failed call leaves no reply; neither may reach the
        // counters.
        if (c.replyArrived && Reply().Status != IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND)
            Audio_ProcessReply();
        c.replyArrived = 0;
    }
    sceSifCallRpc(&c.rpc, IOP_AUDIO_COMMAND_BLOCK, kSifRpcNoWait, CurrentBlock(), IOP_AUDIO_BLOCK_BYTES, c.reply,
                  IOP_AUDIO_REPLY_AREA_BYTES, OnReplyArrived, nullptr);
    c.sentLast = c.current;
    c.current = (c.current + 1) % 2;
    return 1;
}

// End bits are ORed in, so an end seen in one reply is not lost when the next arrives; voice
// positions are simply replaced.
void Audio_ProcessReply()
{
    AudioClientState& c = g_AudioClient;
    const IOP_REPLY_TO_EE& r = Reply();
    c.endBits[0] |= r.Core_ENDX[0];
    c.endBits[1] |= r.Core_ENDX[1];
    for (int v = 0; v < kAudioNumVoices; ++v)
        c.voiceNax[v] = r.Voice_NAX[v];
    for (int s = 0; s < kAudioNumStreams; ++s) {
        // Until the module reports the stop, its byte counts belong to the playback already reset
        // by Audio_CmdStreamStopVoice and are skipped.
        if (c.streamFlags[s] & kAudioSlotStopPending) {
            if (!(r.FileStream_Flags[s] & IOP_STREAM_FLAG_STOPPED))
                continue;
            c.streamFlags[s] &= uint8_t(~kAudioSlotStopPending);
        }
        c.streamBytesPlayed[s] += uint64_t(int64_t(r.FileStream_SPU2_DeltaBytes[s]));
        if (!(c.streamFlags[s] & kAudioSlotEndless)) {
            // Clamped to 0..INT32_MAX: 1000 bytes left and a delta of 1500 give 0.
            const int64_t left = int64_t(c.streamBytesLeft[s]) - r.FileStream_File_DeltaBytes[s];
            c.streamBytesLeft[s] = left < 0 ? 0 : int32_t(left > INT32_MAX ? INT32_MAX : left);
        }
    }
}

void Audio_CmdSetParam(uint16_t reg, uint32_t value) { SendSet(IOP_AUDIO_CMD_SPU2_PARAM_SET, reg, value); }

// Key-on also marks the voices in the client's table: register 0x1501 with mask 0x5 marks voices
// 24 and 26. Key-off leaves the mark alone.
void Audio_CmdSetSwitch(uint16_t reg, uint32_t mask)
{
    SendSet(IOP_AUDIO_CMD_SPU2_SWITCH_SET, reg, mask);
    if ((reg & 0xFF00) != kAudioRegKeyOn)
        return;
    for (int bit = 0; bit < 24; ++bit)
        if (mask & (1u << bit))
            g_AudioClient.voices[24 * (reg & 1) + bit].flags |= kAudioVoiceKeyed;
}

void Audio_CmdSetAddr(uint16_t reg, uint32_t address) { SendSet(IOP_AUDIO_CMD_SPU2_ADDRESS_SET, reg, address); }

void Audio_CmdSetVoiceFlags(int voice, uint32_t flags) { SendVoiceFlags(IOP_AUDIO_CMD_VOICE_FLAG_SET, voice, flags); }

void Audio_CmdClearVoiceFlags(int voice, uint32_t flags)
{
    SendVoiceFlags(IOP_AUDIO_CMD_VOICE_FLAG_CLEAR, voice, flags);
}

void Audio_PauseVoices()
{
    // Only allocated, keyed voices that are not yet paused match, so a second pause sends nothing.
    constexpr uint8_t mask = kAudioVoiceAllocated | kAudioVoiceKeyed | kAudioVoicePaused;
    for (int v = 0; v < kAudioNumVoices; ++v) {
        AudioVoiceSlot& s = g_AudioClient.voices[v];
        if ((s.flags & mask) == (kAudioVoiceAllocated | kAudioVoiceKeyed)) {
            AllocPayload<IOP_AUDIO_CMD_VOICE>(IOP_AUDIO_CMD_VOICE_PAUSE)->iVoice = uint16_t(v);
            s.flags |= kAudioVoicePaused;
        }
    }
}

void Audio_ResumeVoices()
{
    // All three flags must be set, so voices that Audio_PauseVoices did not pause are left alone.
    constexpr uint8_t mask = kAudioVoiceAllocated | kAudioVoiceKeyed | kAudioVoicePaused;
    for (int v = 0; v < kAudioNumVoices; ++v) {
        AudioVoiceSlot& s = g_AudioClient.voices[v];
        if ((s.flags & mask) == mask) {
            AllocPayload<IOP_AUDIO_CMD_VOICE>(IOP_AUDIO_CMD_VOICE_RESUME)->iVoice = uint16_t(v);
            s.flags &= uint8_t(~kAudioVoicePaused);
        }
    }
}

void Audio_CmdStreamInit(int slot, uint32_t sampleRate, uint32_t iopBufferSizePerChannel, uint32_t channels)
{
    auto* p = AllocPayload<IOP_AUDIO_CMD_STREAM_BUFFER>(IOP_AUDIO_CMD_STREAM_BUFFER_CONFIG);
    p->iStream = uint16_t(slot);
    p->SampleRate = uint16_t(sampleRate);
    p->IOP_BufferSizeH = uint16_t(iopBufferSizePerChannel >> 16);
    p->IOP_BufferSizeL = uint16_t(iopBufferSizePerChannel & 0xFFFF);
    p->NumSounds = uint16_t(channels);
}

void Audio_CmdStreamRelease(int slot) { SendStreamCommand(IOP_AUDIO_CMD_STREAM_BUFFER_RELEASE, slot); }

void Audio_CmdStreamVoice(int slot, int channel, int voice, uint32_t address, uint32_t size)
{
    auto* p = AllocPayload<IOP_AUDIO_CMD_STREAM_VOICE>(IOP_AUDIO_CMD_STREAM_VOICE_CONFIG);
    p->iStream = uint16_t(slot);
    p->iSound = uint8_t(channel);
    p->Voice = uint8_t(voice);
    p->SPU2_BufferAddressH = uint16_t(address >> 16);
    p->SPU2_BufferAddressL = uint16_t(address & 0xFFFF);
    p->SPU2_BufferSizeH = uint16_t(size >> 16);
    p->SPU2_BufferSizeL = uint16_t(size & 0xFFFF);
}

void Audio_CmdStreamStart(int slot) { SendStreamCommand(IOP_AUDIO_CMD_STREAM_START, slot); }
void Audio_CmdStreamPause(int slot) { SendStreamCommand(IOP_AUDIO_CMD_STREAM_PAUSE, slot); }
void Audio_CmdStreamResume(int slot) { SendStreamCommand(IOP_AUDIO_CMD_STREAM_RESUME, slot); }
void Audio_CmdStreamSignal(int slot) { SendStreamCommand(IOP_AUDIO_CMD_STREAM_SIGNAL, slot); }

// Requests with a missing name, an invalid slot, a name outside 5 to 31 characters or an unusable
// range are dropped without a report.
void Audio_CmdStreamAddFile(int slot, uint32_t flags, const char* fileName, uint32_t startOffset, uint32_t endOffset)
{
    if (!fileName || !ValidSlot(slot))
        return;
    const int length = ZkString_GetLength(fileName);
    if (length < 5 || length > 31)
        return;
    // The subtraction is unsigned, so a reversed range is caught too: 0x1000 - 0x2000 gives
    // 0xFFFFF000, far above the limit. Zeroing both offsets makes the next test drop the request.
    if (endOffset - startOffset > kMaxStreamRange)
        startOffset = endOffset = 0;
    if (startOffset == 0 && endOffset == 0)
        return;
    AudioClientState& c = g_AudioClient;
    // Nothing can follow an endless file until a stop clears the flag.
    if (c.streamFlags[slot] & kAudioSlotEndless)
        return;
    auto* p = AllocPayload<IOP_AUDIO_CMD_ADDBANKFILE>(IOP_AUDIO_CMD_STREAM_ADDBANKFILE);
    p->iStream = uint16_t(slot);
    p->StreamFlags = uint16_t(flags);
    // Clears the bytes behind the name as well, since the checksum covers the whole field.
    ZkMem_Set(p->zFileName, 0, sizeof p->zFileName);
    ZkMem_Copy(p->zFileName, fileName, uint32_t(length));
    p->OffsetStartH = uint16_t(startOffset >> 16);
    p->OffsetStartL = uint16_t(startOffset & 0xFFFF);
    p->OffsetEndH = uint16_t(endOffset >> 16);
    p->OffsetEndL = uint16_t(endOffset & 0xFFFF);
    if (flags & IOP_AUDIO_FILE_LOOP) {
        c.streamFlags[slot] |= kAudioSlotEndless;
        // -1 left and all ones queued mark an endless stream; replies then leave the bytes left
        // untouched.
        c.streamBytesLeft[slot] = -1;
        c.streamBytesQueued[slot] = ~uint64_t(0);
    } else {
        const uint32_t bytes = endOffset - startOffset;
        c.streamBytesLeft[slot] += int32_t(bytes);
        c.streamBytesQueued[slot] += bytes;
    }
}

// The command is queued before the counts are reset, because queuing may flush the block and fold
// in a reply that would otherwise add old bytes to the fresh zeros.
void Audio_CmdStreamStopVoice(int slot)
{
    if (!ValidSlot(slot))
        return;
    SendStreamCommand(IOP_AUDIO_CMD_STREAM_STOP, slot);
    AudioClientState& c = g_AudioClient;
    c.streamFlags[slot] = uint8_t((c.streamFlags[slot] & ~kAudioSlotEndless) | kAudioSlotStopPending);
    c.streamBytesLeft[slot] = 0;
    c.streamBytesQueued[slot] = 0;
    c.streamBytesPlayed[slot] = 0;
}

// These return the counts as of the last reply processed, and 0 for an invalid slot.
int32_t Audio_GetStreamBytesLeft(int slot) { return ValidSlot(slot) ? g_AudioClient.streamBytesLeft[slot] : 0; }
uint64_t Audio_GetStreamBytesQueued(int slot) { return ValidSlot(slot) ? g_AudioClient.streamBytesQueued[slot] : 0; }
uint64_t Audio_GetStreamBytesPlayed(int slot) { return ValidSlot(slot) ? g_AudioClient.streamBytesPlayed[slot] : 0; }
