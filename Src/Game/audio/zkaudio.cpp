/*
 * Manages sound memory, voices and stream slots on the client side and turns volume, pan and pitch
 * into register commands for the IOP. g_AudioSpu holds the values wanted for cores and voices,
 * while g_AudioClient holds slot ownership, end callbacks and stream byte counts. A stream joins a
 * slot, an arena block with one ring per channel and a locked voice per channel; it is created,
 * started, fed with files, stopped and destroyed in that order, and needs the sound arena set up
 * first. Once the client is started, a frame callback reports ended voices, frees idle ones and
 * flushes the queued commands.
 */
#include "Game/audio/zkaudio.h"

#include "Game/audio/zkvoicegroup.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkiop.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"

AudioSpuState g_AudioSpu;

namespace {

ZkArena s_soundArena;
ZkArenaBlockPool s_soundPool;
ZkArenaBlock s_soundBlocks[kAudioArenaBlocks];
// Doubly linked through the streams' own prev and next; a stream is in it from Audio_StreamStart
// to Audio_StreamStop.
ZkAudioStream* s_startedStreams = nullptr;

constexpr uint32_t kStreamPriority = 65535;

bool ValidVoice(int voice) { return voice >= 0 && voice < kAudioNumVoices; }
// Each core has 24 voices, one bit each: voice 30 is bit 6 of core 1, mask 0x40.
uint32_t VoiceBit(int voice) { return 1u << (voice % 24); }
// The lowest bit of a register code selects the core, so for voice 30 the code gets bit 0 set.
uint16_t CoreReg(uint16_t reg, int voice) { return uint16_t(reg | (voice / 24)); }

void NoEnd(int, void*) {}

void ApplyVoiceVolume(int voice)
{
    AudioVoiceState& v = g_AudioSpu.voices[voice];
    // Mono only overrides the pan used for the output. The stored pan stays, so the stereo
    // position is back with the first volume or pan change after mono is switched off.
    const int64_t pan = g_AudioSpu.mono ? 0 : v.pan;
    // Scales the volume to 0..16383 and then shares it between the sides by pan. Volume 65535
    // gives level 16383: pan 0 puts 8191 on each side, pan -32768 puts 16383 left and 0 right.
    const int64_t level = int64_t(v.volume) * 16383 / 65535;
    v.volumeLeft = int16_t(level * (32768 - pan) / 65535);
    v.volumeRight = int16_t(level * (pan + 32768) / 65535);
    Audio_CmdSetParam(Audio_VoiceReg(kAudioRegVolumeLeft, voice), uint16_t(v.volumeLeft));
    Audio_CmdSetParam(Audio_VoiceReg(kAudioRegVolumeRight, voice), uint16_t(v.volumeRight));
}

uint16_t PitchRegister(int32_t pitchOffset, uint32_t rate)
{
    // 4096 is unchanged pitch for a 48000 Hz sample. A rate of 24000 with offset 0 gives 2048; an
    // offset of 4096 doubles that to 4096.
    return uint16_t(uint32_t(pitchOffset + 4096) * rate / 48000);
}

void LinkStarted(ZkAudioStream* stream)
{
    // Starting a stream twice is allowed; linking it a second time would overwrite its links and
    // lose its neighbours.
    for (ZkAudioStream* s = s_startedStreams; s; s = s->next)
        if (s == stream)
            return;
    stream->prev = nullptr;
    stream->next = s_startedStreams;
    if (s_startedStreams)
        s_startedStreams->prev = stream;
    s_startedStreams = stream;
}

bool IsStarted(const ZkAudioStream* stream)
{
    for (const ZkAudioStream* s = s_startedStreams; s; s = s->next)
        if (s == stream)
            return true;
    return false;
}

void UnlinkStarted(ZkAudioStream* stream)
{
    // Stopping also runs for streams that were never started. Their null prev would look like the
    // head's and would empty the whole list.
    if (!IsStarted(stream))
        return;
    if (stream->prev)
        stream->prev->next = stream->next;
    else
        s_startedStreams = stream->next;
    if (stream->next)
        stream->next->prev = stream->prev;
    stream->prev = stream->next = nullptr;
}

void PrepareStreamChannel(ZkAudioStream* stream, uint32_t c)
{
    const AudioSample& ch = stream->channel[c];
    // Loop sample 0 makes the voice run round its whole ring, at full volume and unchanged pitch.
    // The voice is only loaded here, not keyed on.
    Audio_PrepareVoice(stream->voice[c], &ch, 0, 65535, ch.pan, 0, NoEnd, stream);
    Audio_CmdStreamVoice(stream->slot, int(c), stream->voice[c], ch.startAddress, ch.size);
}

uint64_t QueueFile(ZkAudioStream* stream, const ZkAudioStreamFile* file, uint32_t flags)
{
    // Without a valid slot the result is 0. A null file queues nothing but still returns the
    // current total.
    if (!stream || stream->slot < 0 || stream->slot >= kAudioNumStreams)
        return 0;
    if (file)
        Audio_CmdStreamAddFile(stream->slot, flags, file->fileName, file->startOffset, file->endOffset);
    return Audio_GetStreamBytesQueued(stream->slot);
}

} // namespace

ZkArena* Audio_GetSoundArena() { return &s_soundArena; }

// ---- lifecycle ----

int Audio_Init()
{
    Audio_InitSoundMemory();
    Audio_StartClient();
    return 1;
}

int Audio_Shutdown()
{
    VoiceGroup_StopAll();
    Audio_StopClient();
    return 1;
}

int Audio_InitSoundMemory()
{
    // The arena's block records come from a static array, not from the sound memory that the arena
    // hands out.
    ZkArena_InitBlockPool(&s_soundPool, s_soundBlocks, kAudioArenaBlocks);
    ZkArena_Create(&s_soundArena, &s_soundPool);
    ZkArena_AddRange(&s_soundArena, kAudioSoundMemoryStart, kAudioSoundMemoryEnd - kAudioSoundMemoryStart);
    ZkRes_SetSoundMemoryArena(&s_soundArena);
    return 1;
}

int Audio_StartClient()
{
    ZkMem_Set(&g_AudioSpu, 0, sizeof g_AudioSpu);
    g_AudioSpu.lastUpdate = ZkTime_PeekSeconds();
    // Blocks until the module has loaded; the RPC binding below follows only then.
    while (!ZkIop_LoadModule("ZKAUDIO.IRX")) {
    }
    Audio_BindRpc();
    // Comes after the wipe of g_AudioSpu and before the core states are applied, since those send
    // the masterVolume stored here. On the 0..65535 scale 0x3FFF is about a quarter and gives 4095
    // in the register.
    Audio_SetMasterVolume(0x3FFF);
    g_AudioSpu.cores[0].mixSwitches = 0x0CC0;
    g_AudioSpu.cores[1].mixSwitches = 0x0C0C;
    for (AudioCoreState& core : g_AudioSpu.cores) {
        core.inputAVolume = 0x7FFF;
        core.inputBVolume = 0;
        core.effectReturnVolume = 0;
    }
    ZkMem_Set(g_AudioSpu.voices, 0, sizeof g_AudioSpu.voices);
    Audio_ApplyCoreState(0, &g_AudioSpu.cores[0]);
    Audio_ApplyCoreState(1, &g_AudioSpu.cores[1]);
    for (int v = 0; v < kAudioNumVoices; ++v)
        Audio_ApplyVoiceState(v, &g_AudioSpu.voices[v]);
    ZkLib_AddFrameCallback(Audio_FrameUpdate);
    return 1;
}

void Audio_StopClient()
{
    // Removed first, so that no periodic update works on the cleared state.
    ZkLib_RemoveFrameCallback(Audio_FrameUpdate);
    // Applying the zeroed records then sets the master volumes to 0 and keys every voice off.
    ZkMem_Set(&g_AudioSpu, 0, sizeof g_AudioSpu);
    Audio_ApplyCoreState(0, &g_AudioSpu.cores[0]);
    Audio_ApplyCoreState(1, &g_AudioSpu.cores[1]);
    for (int v = 0; v < kAudioNumVoices; ++v)
        Audio_ApplyVoiceState(v, &g_AudioSpu.voices[v]);
    // With the frame callback gone nothing else here would send the commands just queued.
    Audio_FlushCommands(0);
}

void Audio_ApplyCoreState(int core, const AudioCoreState* record)
{
    const uint16_t c = uint16_t(core & 1);
    Audio_CmdSetSwitch(kAudioRegPitchModMask | c, 0);
    Audio_CmdSetSwitch(kAudioRegNoiseMask | c, 0);
    // One bit for each of the core's 24 voices.
    Audio_CmdSetSwitch(kAudioRegDryLeftMask | c, 0xFFFFFF);
    Audio_CmdSetSwitch(kAudioRegDryRightMask | c, 0xFFFFFF);
    Audio_CmdSetSwitch(kAudioRegEffectLeftMask | c, 0xFFFFFF);
    Audio_CmdSetSwitch(kAudioRegEffectRightMask | c, 0xFFFFFF);
    Audio_CmdSetParam(kAudioRegMixSwitches | c, record->mixSwitches);
    Audio_CmdSetParam(kAudioRegInputALeft | c, uint16_t(record->inputAVolume));
    Audio_CmdSetParam(kAudioRegInputARight | c, uint16_t(record->inputAVolume));
    Audio_CmdSetParam(kAudioRegInputBLeft | c, uint16_t(record->inputBVolume));
    Audio_CmdSetParam(kAudioRegInputBRight | c, uint16_t(record->inputBVolume));
    Audio_CmdSetParam(kAudioRegEffectReturnLeft | c, uint16_t(record->effectReturnVolume));
    Audio_CmdSetParam(kAudioRegEffectReturnRight | c, uint16_t(record->effectReturnVolume));
    Audio_CmdSetParam(kAudioRegMasterLeft | c, uint16_t(record->masterVolume));
    Audio_CmdSetParam(kAudioRegMasterRight | c, uint16_t(record->masterVolume));
    // Copied back because the record passed in need not be the one in g_AudioSpu.
    g_AudioSpu.cores[c].masterVolume = record->masterVolume;
}

void Audio_ApplyVoiceState(int voice, const AudioVoiceState* v)
{
    if (!ValidVoice(voice))
        return;
    // The voice is keyed off before its registers change and keyed on last, if the record asks for
    // it, so that it starts with the new pitch, envelope and addresses.
    Audio_CmdSetSwitch(CoreReg(kAudioRegKeyOff, voice), VoiceBit(voice));
    Audio_CmdClearVoiceFlags(voice, IOP_AUDIO_VOICE_KEYED);
    Audio_CmdSetParam(Audio_VoiceReg(kAudioRegVolumeLeft, voice), uint16_t(v->volumeLeft));
    Audio_CmdSetParam(Audio_VoiceReg(kAudioRegVolumeRight, voice), uint16_t(v->volumeRight));
    Audio_CmdSetParam(Audio_VoiceReg(kAudioRegPitch, voice), v->pitch);
    Audio_CmdSetParam(Audio_VoiceReg(kAudioRegEnvelope1, voice), v->envelope1);
    Audio_CmdSetParam(Audio_VoiceReg(kAudioRegEnvelope2, voice), v->envelope2);
    Audio_CmdSetAddr(Audio_VoiceReg(kAudioRegStartAddress, voice), v->startAddress);
    Audio_CmdSetAddr(Audio_VoiceReg(kAudioRegLoopAddress, voice), v->loopAddress);
    if (v->keyed) {
        Audio_CmdSetSwitch(CoreReg(kAudioRegKeyOn, voice), VoiceBit(voice));
        Audio_CmdSetVoiceFlags(voice, IOP_AUDIO_VOICE_KEYED);
    }
}

void Audio_FrameUpdate()
{
    const float now = ZkTime_PeekSeconds();
    // Frames that come sooner than kAudioUpdateSeconds do nothing, not even a flush, so the
    // silence count below counts updates rather than frames.
    if (now - g_AudioSpu.lastUpdate < kAudioUpdateSeconds)
        return;
    g_AudioSpu.lastUpdate = now;
    Audio_UpdateVoices();
}

void Audio_UpdateVoices()
{
    AudioClientState& c = g_AudioClient;
    for (int core = 0; core < 2; ++core) {
        for (int bit = 0; bit < 24; ++bit) {
            const int voice = 24 * core + bit;
            AudioVoiceSlot& slot = c.voices[voice];
            if (c.endBits[core] & (1u << bit)) {
                // Called while the slot is still allocated, and the flags are read afterwards: a
                // callback can lock the voice to keep it from being freed here.
                if (c.endCallbacks[voice])
                    c.endCallbacks[voice](voice, c.endArguments[voice]);
                if ((slot.flags & (kAudioVoiceAllocated | kAudioVoiceLocked)) == kAudioVoiceAllocated)
                    Audio_FreeVoice(voice);
                c.endBits[core] &= ~(1u << bit);
            }
            constexpr uint8_t playing = kAudioVoiceAllocated | kAudioVoiceKeyed;
            // Dropping the low four bits matches an address anywhere in the silent loop's 16-byte
            // block, where a voice without a loop of its own idles after its sample.
            if ((c.voiceNax[voice] & ~0xFu) == kAudioSilentLoop && (slot.flags & playing) == playing) {
                // The count is compared before it is raised: if kAudioSilentUpdates were 3, the
                // voice would be freed on the fourth sighting. A locked voice is counted but kept.
                if (slot.silentCount++ >= kAudioSilentUpdates && !(slot.flags & kAudioVoiceLocked))
                    Audio_FreeVoice(voice);
            }
        }
    }
    Audio_FlushCommands(1);
}

// ---- output-wide settings ----

void Audio_SetMono(int flag) { g_AudioSpu.mono = flag; }
int Audio_GetMono() { return g_AudioSpu.mono; }

void Audio_SetMasterVolume(uint32_t volume)
{
    // Clamped before scaling, so the product fits 32 bits and the result fits the signed 16-bit
    // value: 65535 becomes 16383.
    if (volume > 65535)
        volume = 65535;
    const auto master = int16_t(volume * 16383 / 65535);
    g_AudioSpu.masterVolume = master;
    for (uint16_t core = 0; core < 2; ++core) {
        g_AudioSpu.cores[core].masterVolume = master;
        Audio_CmdSetParam(kAudioRegMasterLeft | core, uint16_t(master));
        Audio_CmdSetParam(kAudioRegMasterRight | core, uint16_t(master));
    }
}

// Rounded up, so that a volume read back and set again (around an IOP reset)
// keeps its level instead of losing a step each time.
uint32_t Audio_GetMasterVolume() { return (uint32_t(g_AudioSpu.masterVolume) * 65535 + 16382) / 16383; }

// ---- voices ----

int Audio_AllocVoice(uint32_t priority, int first, int last)
{
    // Takes the lowest slot in the range that has no flags. priority is recorded but pushes nobody
    // out: a full or empty range gives -1.
    if (first < 0)
        first = 0;
    if (last >= kAudioNumVoices)
        last = kAudioNumVoices - 1;
    AudioClientState& c = g_AudioClient;
    for (int v = first; v <= last; ++v) {
        AudioVoiceSlot& s = c.voices[v];
        if (s.flags)
            continue;
        s.flags = kAudioVoiceAllocated;
        s.priority = uint16_t(priority);
        // The silence count and callback of the previous owner must not act on the new one.
        s.silentCount = 0;
        c.endCallbacks[v] = nullptr;
        c.endArguments[v] = nullptr;
        return v;
    }
    return -1;
}

int Audio_AllocAnyVoice(uint32_t priority) { return Audio_AllocVoice(priority, 0, kAudioNumVoices - 1); }

// Gives back the slot alone and sends no key-off, so a voice that may still sound has to be
// stopped first. A locked voice is refused until it is unlocked.
int Audio_FreeVoice(int voice)
{
    if (!ValidVoice(voice))
        return 0;
    AudioVoiceSlot& s = g_AudioClient.voices[voice];
    if ((s.flags & (kAudioVoiceAllocated | kAudioVoiceLocked)) != kAudioVoiceAllocated)
        return 0;
    s.flags = 0;
    s.silentCount = 0;
    return 1;
}

int Audio_TakeVoice(uint32_t priority) { return Audio_AllocAnyVoice(priority); }
int Audio_ReturnVoice(int voice) { return Audio_FreeVoice(voice); }

int Audio_LockVoice(int voice)
{
    if (!ValidVoice(voice) || !(g_AudioClient.voices[voice].flags & kAudioVoiceAllocated))
        return 0;
    g_AudioClient.voices[voice].flags |= kAudioVoiceLocked;
    return 1;
}

int Audio_UnlockVoice(int voice)
{
    if (!ValidVoice(voice) || !(g_AudioClient.voices[voice].flags & kAudioVoiceAllocated))
        return 0;
    g_AudioClient.voices[voice].flags &= uint8_t(~kAudioVoiceLocked);
    return 1;
}

// Loads a voice and leaves it keyed off, so that several can be prepared and then started together
// by Audio_KeyOnVoices. Only size, rate and address are taken from the sample; volume, pan and
// pitch offset come from the arguments, not from its fields of the same names.
void Audio_PrepareVoice(int voice, const AudioSample* sample, int32_t pitchOffset, uint32_t volume, int32_t pan,
                        int32_t loopSample, AudioVoiceEndFn endCallback, void* endArgument)
{
    if (!ValidVoice(voice) || !sample)
        return;
    AudioVoiceState& v = g_AudioSpu.voices[voice];
    v.sampleSize = sample->size;
    v.sampleRate = sample->sampleRate;
    v.startAddress = sample->startAddress;
    v.pitchOffset = pitchOffset;
    v.keyed = 0;
    v.pitch = PitchRegister(pitchOffset, v.sampleRate);
    Audio_CmdSetParam(Audio_VoiceReg(kAudioRegPitch, voice), v.pitch);
    v.volume = int32_t(volume > 65535 ? 65535 : volume);
    v.pan = pan;
    ApplyVoiceVolume(voice);
    v.envelope1 = 0x00FF;
    v.envelope2 = 0;
    // -1 means no loop: the loop address then points at the silent loop, where Audio_UpdateVoices
    // can recognise the voice and free it.
    if (loopSample == -1) {
        v.loopAddress = kAudioSilentLoop;
        Audio_CmdClearVoiceFlags(voice, IOP_AUDIO_VOICE_LOOPS);
    } else {
        // An ADPCM block holds 28 samples in 16 bytes. Loop sample 56 gives an offset of 32 bytes,
        // and so does 60, since a loop starts on a whole block.
        v.loopAddress = v.startAddress + uint32_t(loopSample / 28) * 16;
        Audio_CmdSetVoiceFlags(voice, IOP_AUDIO_VOICE_LOOPS);
    }
    Audio_ApplyVoiceState(voice, &v);
    Audio_SetVoiceEndCallback(voice, endCallback, endArgument);
}

void Audio_KeyOnVoices(uint32_t packed)
{
    // Collects the voices into one mask per core, so that the voices of a core start with a single
    // switch write.
    uint32_t masks[2] = {};
    int voices[4];
    int count = 0;
    for (int b = 3; b >= 0; --b) {
        // Read as signed, an unused byte 0xFF becomes -1 and is skipped. 0x051EFFFF holds voices 5
        // and 30 and gives the masks 0x20 and 0x40.
        const auto voice = int(int8_t(packed >> (8 * b)));
        if (!ValidVoice(voice))
            continue;
        voices[count++] = voice;
        masks[voice / 24] |= VoiceBit(voice);
    }
    Audio_CmdSetSwitch(kAudioRegKeyOn | 0, masks[0]);
    Audio_CmdSetSwitch(kAudioRegKeyOn | 1, masks[1]);
    for (int i = 0; i < count; ++i)
        Audio_CmdSetVoiceFlags(voices[i], IOP_AUDIO_VOICE_KEYED);
}

void Audio_StopVoice(int voice)
{
    if (!ValidVoice(voice))
        return;
    Audio_CmdSetSwitch(CoreReg(kAudioRegKeyOff, voice), VoiceBit(voice));
    Audio_CmdClearVoiceFlags(voice, IOP_AUDIO_VOICE_KEYED);
    // A voice stopped on purpose does not report an end. Its slot stays allocated.
    Audio_SetVoiceEndCallback(voice, nullptr, nullptr);
}

void Audio_StopVoiceSilent(int voice)
{
    if (!ValidVoice(voice))
        return;
    Audio_StopVoice(voice);
    // At pitch 0 the voice no longer advances through memory. It needs its pitch loaded again
    // before it can play, which Audio_StreamStart does by preparing the channels anew.
    g_AudioSpu.voices[voice].pitch = 0;
    Audio_CmdSetParam(Audio_VoiceReg(kAudioRegPitch, voice), 0);
}

void Audio_SetVoicePitch(int voice, int32_t pitchOffset)
{
    if (!ValidVoice(voice))
        return;
    AudioVoiceState& v = g_AudioSpu.voices[voice];
    v.pitchOffset = pitchOffset;
    // Uses the rate stored by the last Audio_PrepareVoice, so the voice must have been prepared
    // first.
    v.pitch = PitchRegister(pitchOffset, v.sampleRate);
    Audio_CmdSetParam(Audio_VoiceReg(kAudioRegPitch, voice), v.pitch);
}

void Audio_SetVoiceVolume(int voice, uint32_t volume)
{
    if (!ValidVoice(voice))
        return;
    g_AudioSpu.voices[voice].volume = int32_t(volume > 65535 ? 65535 : volume);
    ApplyVoiceVolume(voice);
}

void Audio_SetVoicePan(int voice, int32_t pan)
{
    if (!ValidVoice(voice))
        return;
    // Within this range neither side's factor in ApplyVoiceVolume can become negative.
    g_AudioSpu.voices[voice].pan = pan < -32768 ? -32768 : pan > 32767 ? 32767 : pan;
    ApplyVoiceVolume(voice);
}

void Audio_SetVoiceEndCallback(int voice, AudioVoiceEndFn function, void* argument)
{
    if (!ValidVoice(voice))
        return;
    g_AudioClient.endCallbacks[voice] = function;
    g_AudioClient.endArguments[voice] = argument;
}

void Audio_PauseAllVoices() { Audio_PauseVoices(); }
void Audio_ResumeAllVoices() { Audio_ResumeVoices(); }

// ---- streams ----

int Audio_AllocStreamSlot()
{
    AudioClientState& c = g_AudioClient;
    for (int s = 0; s < kAudioNumStreams; ++s) {
        if (c.streamFlags[s])
            continue;
        c.streamFlags[s] = kAudioSlotInUse;
        // Byte counts start from 0 for the new owner, as end positions are compared with them.
        c.streamBytesLeft[s] = 0;
        c.streamBytesQueued[s] = 0;
        c.streamBytesPlayed[s] = 0;
        return s;
    }
    return -1;
}

int Audio_FreeStreamSlot(int slot)
{
    if (slot < 0 || slot >= kAudioNumStreams || !(g_AudioClient.streamFlags[slot] & kAudioSlotInUse))
        return 0;
    g_AudioClient.streamFlags[slot] = 0;
    return 1;
}

int Audio_StreamInitSystem()
{
    // Only forgets the started streams; Audio_StreamShutdownSystem is what stops them.
    s_startedStreams = nullptr;
    return 1;
}

int Audio_StreamShutdownSystem()
{
    // Each stop unlinks the head, which is what ends this loop.
    while (s_startedStreams)
        Audio_StreamStop(s_startedStreams);
    return 1;
}

ZkAudioStream* Audio_GetStartedStreams() { return s_startedStreams; }

int Audio_StreamCreate(ZkAudioStream* stream, uint32_t channels, uint32_t sampleRate, uint32_t ringBufferSizePerChannel,
                       uint32_t iopBufferSizePerChannel)
{
    // A started stream is refused because the wipe below would destroy its list links.
    if (!stream || IsStarted(stream) || channels < 1 || channels > 2 || ringBufferSizePerChannel == 0 ||
        ringBufferSizePerChannel > kAudioSoundMemoryEnd)
        return 0;
    ZkMem_Set(stream, 0, sizeof *stream);
    // 0 is a valid voice number, so the wipe alone would not mark the voices as missing.
    stream->voice[0] = stream->voice[1] = -1;
    stream->slot = Audio_AllocStreamSlot();
    if (stream->slot < 0)
        return 0;
    stream->channels = channels;
    stream->ringSizePerChannel = ringBufferSizePerChannel;
    stream->ringSizeTotal = channels * ringBufferSizePerChannel;
    // Adds 256 bytes to the rings and rounds up to a multiple of 64: one ring of 1552 bytes asks
    // for 1808 and gets 1856.
    stream->block = ZkArena_Alloc(&s_soundArena, (stream->ringSizeTotal + 256 + 63) & ~63u, 64, 0);
    if (!stream->block) {
        // The slot taken for it goes back.
        stream->channels = 0;
        Audio_FreeStreamSlot(stream->slot);
        stream->slot = -1;
        return 0;
    }
    for (uint32_t c = 0; c < channels; ++c) {
        AudioSample& ch = stream->channel[c];
        ch.size = ringBufferSizePerChannel;
        ch.sampleRate = sampleRate;
        ch.pitchOffset = 0;
        ch.volume = 65535;
        // Mono sits in the centre; stereo channels go hard left and hard right.
        ch.pan = channels == 1 ? 0 : c == 0 ? -32768 : 32767;
        ch.priority = kStreamPriority;
        // The rings lie back to back in the one block.
        ch.startAddress = stream->block->start + c * ringBufferSizePerChannel;
    }
    for (uint32_t c = 0; c < channels; ++c) {
        stream->voice[c] = Audio_AllocAnyVoice(kStreamPriority);
        if (stream->voice[c] < 0) {
            // Gives back all that was taken so far: voices, block and slot. The voices are not
            // locked yet, so Audio_FreeVoice accepts them.
            for (uint32_t t = 0; t < c; ++t) {
                Audio_FreeVoice(stream->voice[t]);
                stream->voice[t] = -1;
            }
            ZkArena_Free(stream->block);
            stream->block = nullptr;
            Audio_FreeStreamSlot(stream->slot);
            stream->slot = -1;
            stream->channels = 0;
            return 0;
        }
    }
    // The lock keeps Audio_UpdateVoices from freeing a stream's voice when its end bit is set or
    // while it idles.
    for (uint32_t c = 0; c < channels; ++c)
        Audio_LockVoice(stream->voice[c]);
    Audio_CmdStreamInit(stream->slot, sampleRate, iopBufferSizePerChannel, channels);
    for (uint32_t c = 0; c < channels; ++c)
        PrepareStreamChannel(stream, c);
    return 1;
}

int Audio_StreamCreateFromHeader(ZkAudioStream* stream, const ZkAudioStreamDescription* description)
{
    if (!description)
        return 0;
    const ZKAUDIOSTREAMFILE_HEADER& h = description->header;
    const uint32_t block = h.InterleavingBlockSize;
    // The header comes from a file: a rate the rate field cannot carry, or
    // blocks that are not whole ADPCM blocks or overflow sound memory with
    // their ring, make no stream.
    const uint64_t ring = uint64_t(block) * 3 / 2;
    // The ring is one and a half blocks and must itself be a multiple of 16, so only multiples of
    // 32 pass: 16 would need a ring of 24 and is refused, 32 gives 48. The 64-bit product cannot
    // wrap before the size check.
    if (h.SampleRate == 0 || h.SampleRate > 0xFFFF || block == 0 || (block & 15) || (ring & 15) ||
        ring > kAudioSoundMemoryEnd - kAudioSoundMemoryStart)
        return 0;
    return Audio_StreamCreate(stream, h.NumSounds, h.SampleRate, uint32_t(ring), block);
}

void Audio_StreamStart(ZkAudioStream* stream)
{
    if (!stream || stream->slot < 0)
        return;
    stream->flags |= kAudioStreamStarted;
    LinkStarted(stream);
    // Prepared again on each start because a stop leaves the voices at pitch 0 and without
    // callbacks.
    for (uint32_t c = 0; c < stream->channels; ++c)
        PrepareStreamChannel(stream, c);
    Audio_CmdStreamStart(stream->slot);
}

// Slot, voices and memory stay with the stream, so it can be started again.
void Audio_StreamStop(ZkAudioStream* stream)
{
    if (!stream)
        return;
    for (uint32_t c = 0; c < stream->channels; ++c)
        Audio_StopVoiceSilent(stream->voice[c]);
    if (stream->slot >= 0)
        Audio_CmdStreamStopVoice(stream->slot);
    stream->waitingSignals = 0;
    stream->flags &= ~kAudioStreamStarted;
    UnlinkStarted(stream);
}

int Audio_StreamDestroy(ZkAudioStream* stream)
{
    if (!stream)
        return 0;
    Audio_StreamStop(stream);
    // The stop has to be sent before the ring's memory returns to the arena, where another sound
    // may take it.
    Audio_FlushCommands(0);
    if (stream->block)
        ZkArena_Free(stream->block);
    stream->block = nullptr;
    for (uint32_t c = 0; c < stream->channels; ++c) {
        // A locked voice cannot be freed, so the unlock comes first.
        Audio_UnlockVoice(stream->voice[c]);
        Audio_FreeVoice(stream->voice[c]);
        stream->voice[c] = -1;
    }
    if (stream->slot >= 0) {
        Audio_CmdStreamRelease(stream->slot);
        Audio_FreeStreamSlot(stream->slot);
    }
    // With the slot and voices at -1 and no block, a second destroy finds nothing to give back.
    stream->slot = -1;
    return 1;
}

void Audio_StreamPause(ZkAudioStream* stream)
{
    if (stream && stream->slot >= 0)
        Audio_CmdStreamPause(stream->slot);
}

void Audio_StreamResume(ZkAudioStream* stream)
{
    if (stream && stream->slot >= 0)
        Audio_CmdStreamResume(stream->slot);
}

uint64_t Audio_StreamQueueFile(ZkAudioStream* stream, const ZkAudioStreamFile* file)
{
    return QueueFile(stream, file, 0);
}

uint64_t Audio_StreamQueueFileLooped(ZkAudioStream* stream, const ZkAudioStreamFile* file)
{
    return QueueFile(stream, file, IOP_AUDIO_FILE_LOOP);
}

uint64_t Audio_StreamQueueFileWaitSignal(ZkAudioStream* stream, const ZkAudioStreamFile* file)
{
    if (stream)
        ++stream->waitingSignals;
    return QueueFile(stream, file, IOP_AUDIO_FILE_WAIT_SIGNAL);
}

uint64_t Audio_StreamQueueFileLoopedWaitSignal(ZkAudioStream* stream, const ZkAudioStreamFile* file)
{
    if (stream)
        ++stream->waitingSignals;
    return QueueFile(stream, file, IOP_AUDIO_FILE_LOOP | IOP_AUDIO_FILE_WAIT_SIGNAL);
}

void Audio_StreamSignal(ZkAudioStream* stream)
{
    if (!stream || stream->slot < 0)
        return;
    Audio_CmdStreamSignal(stream->slot);
    // Balances the increment made when a waiting file was queued: one signal for one file.
    --stream->waitingSignals;
}

int Audio_StreamHasPlayed(const ZkAudioStream* stream, uint64_t bytes)
{
    return stream && stream->slot >= 0 && Audio_GetStreamBytesPlayed(stream->slot) >= bytes ? 1 : 0;
}

int Audio_StreamGetVoice(const ZkAudioStream* stream, int channel, int* voice)
{
    if (!stream || channel < 0 || channel > 1 || !voice)
        return 0;
    *voice = stream->voice[channel];
    // The voice is written even when it is -1, so the result tells whether it can be used.
    return *voice != -1 ? 1 : 0;
}

// ---- reads ----

int Audio_ReadAsync(ZkFile* file, void* destination, uint32_t size, ZkFileCallback callback, void* user)
{
    const auto at = uintptr_t(destination);
    // A destination with the flag set is a sound memory address, not a pointer. The upper bound
    // keeps a 64-bit pointer that happens to contain the flag from being taken for one.
    if ((at & kAudioSoundMemoryFlag) == kAudioSoundMemoryFlag && at <= 0xFFFFFFFFu) {
        const uint32_t address = uint32_t(at) & ~kAudioSoundMemoryFlag;
        // Address and size must be whole 16-byte units. The size is compared with the room left,
        // because address + size could wrap around.
        if ((address & 15) || (size & 15) || address >= kAudioSoundMemoryEnd || size > kAudioSoundMemoryEnd - address)
            return 0;
    }
    // The destination is passed on with its flag still set.
    return ZkFile_ReadAsync(file, destination, size, callback, user);
}
