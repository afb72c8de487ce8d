// The sound processor: two cores of 24 voices over 2 MiB of sound memory
// (byte addresses), playing 4-bit ADPCM at a pitch with an envelope each, and
// the mix of the two cores, 48 kHz stereo 16-bit. The IOP modules reach it
// through the sound library's calls below (namespace iop); the host mixes it
// (Spu2_Mix) and sends the sound out (spu2_output.h).
//
// Register codes, as the sound library numbers them: the register's kind in
// the high byte, the core (0 or 1) in bit 0 and, for a voice's register, the
// voice of the core (0-23) in bits 1-5.
//
// Every register number, voice, address and size comes from the IOP modules,
// which carry package data: a value out of range is refused with a log line
// (once per distinct text) and changes nothing.
#pragma once

#include <cstdint>

constexpr uint32_t kSpu2MemorySize = 2u << 20;
constexpr int kSpu2Cores = 2;
constexpr int kSpu2VoicesPerCore = 24;
constexpr int kSpu2SampleRate = 48000;
// An ADPCM block: shift/filter byte, flag byte, 14 bytes of nibbles.
constexpr uint32_t kSpu2BlockBytes = 16;
constexpr int kSpu2BlockSamples = 28;

// Flag byte of a block.
enum : uint8_t {
    kSpu2FlagEnd = 0x01,       // the voice leaves the block for its loop address and raises its end bit
    kSpu2FlagRepeat = 0x02,    // with End: it goes on playing there; without: it falls silent
    kSpu2FlagLoopStart = 0x04, // entering the block sets the loop address to it (unless written, below)
};

uint8_t* Spu2_GetMemory();

// Every register, voice and core as at power-on (voices silent, masks and
// volumes 0); sound memory is kept.
void Spu2_Reset();

// Mixes `frames` stereo frames (left, right interleaved) at 48 kHz: every
// voice steps by its pitch, its envelope by one tick per frame.
void Spu2_Mix(int16_t* out, int frames);

// Decodes one block: 28 samples from the block and the two samples before it
// (hist[0] the last, hist[1] the one before), which it moves on.
void Spu2_DecodeBlock(const uint8_t block[16], int32_t hist[2], int16_t out[28]);

// The requests refused since the program began (bad register, voice, address
// or transfer); the first few are logged.
unsigned Spu2_GetRefusalCount();

namespace iop {

// ---- register codes -----------------------------------------------------------
enum : uint16_t {
    // Voice parameters (sceSdSetParam / GetParam), | core | voice << 1.
    kSdVolumeLeft = 0x0000,
    kSdVolumeRight = 0x0100,
    kSdPitch = 0x0200,   // 4096 plays 48 kHz; 0 freezes the voice; at most 0x3FFF
    kSdEnvelope1 = 0x0300, // attack, decay, sustain level
    kSdEnvelope2 = 0x0400, // sustain, release
    kSdEnvelopeLevel = 0x0500, // read only: the envelope now, 0..0x7FFF
    // Core parameters, | core. Only core 1's master volume is heard (core 0
    // feeds core 1 before its own); the effect-return volumes are kept for
    // reading back, with no effect unit to scale. Input B is the core's
    // sound-data input (sceSdBlockTrans).
    kSdMixSwitches = 0x0800,
    kSdMasterVolumeLeft = 0x0980,
    kSdMasterVolumeRight = 0x0A80,
    kSdEffectReturnLeft = 0x0B80,
    kSdEffectReturnRight = 0x0C80,
    kSdInputAVolumeLeft = 0x0D80,
    kSdInputAVolumeRight = 0x0E80,
    kSdInputBVolumeLeft = 0x0F80,
    kSdInputBVolumeRight = 0x1080,
    // Switches (sceSdSetSwitch / GetSwitch): 24 bits, one per voice of a core,
    // | core. Pitch modulation and noise are kept, not played (the game sets
    // neither).
    kSdPitchModulation = 0x1300,
    kSdNoise = 0x1400,
    kSdKeyOn = 0x1500,
    kSdKeyOff = 0x1600,
    kSdEndFlags = 0x1700, // read: voices that reached an end block; a write clears them
    kSdDryMixLeft = 0x1800,
    kSdEffectMixLeft = 0x1900,
    kSdDryMixRight = 0x1A00,
    kSdEffectMixRight = 0x1B00,
    // Voice addresses (sceSdSetAddr / GetAddr), byte addresses, | core | voice << 1.
    kSdStartAddress = 0x2040,
    kSdLoopAddress = 0x2140,
    kSdNextAddress = 0x2240, // read only: the block the voice plays now
};

// Mix switches of a core: where its voices and inputs go.
enum : uint16_t {
    kSdMixVoicesDryLeft = 0x0800,
    kSdMixVoicesDryRight = 0x0400,
    kSdMixVoicesEffectLeft = 0x0200,
    kSdMixVoicesEffectRight = 0x0100,
    kSdMixMemoryDryLeft = 0x0080, // the sound-data input (block transfer), at input B's volume
    kSdMixMemoryDryRight = 0x0040,
    kSdMixMemoryEffectLeft = 0x0020,
    kSdMixMemoryEffectRight = 0x0010,
    kSdMixCoreInputDryLeft = 0x0008, // core 1: core 0's output, at input A's volume
    kSdMixCoreInputDryRight = 0x0004,
    kSdMixCoreInputEffectLeft = 0x0002,
    kSdMixCoreInputEffectRight = 0x0001,
};

void sceSdSetParam(uint16_t entry, uint16_t value);
uint16_t sceSdGetParam(uint16_t entry);
void sceSdSetSwitch(uint16_t entry, uint32_t value);
uint32_t sceSdGetSwitch(uint16_t entry);
void sceSdSetAddr(uint16_t entry, uint32_t value);
uint32_t sceSdGetAddr(uint16_t entry);

enum : int { kSdTransWrite = 0, kSdTransRead = 1 };

// Copies size bytes between IOP memory and sound memory on a transfer channel
// (0 or 1). Answers the bytes moved, or -1 when refused (bad channel, a range
// outside sound memory, a null buffer). The transfer is done when it returns.
int sceSdVoiceTrans(int channel, int mode, void* iopAddress, uint32_t spuAddress, uint32_t size);
// 1 when the channel's last transfer is done (flag 0 asks, flag 1 waits).
int sceSdVoiceTransStatus(int channel, int flag);

// The sound-data input of a core (channel 0 or 1): 16-bit PCM at 48 kHz that
// the core reads from IOP memory as it mixes, in units of 1024 bytes, 256
// samples of the left channel then 256 of the right. The core hears it at
// input B's volume through its mix switches' sound-data bits.
enum : uint32_t {
    kSdBlockTransWrite = 0,   // once through the buffer, then silence
    kSdBlockTransStop = 2,    // stops the input
    kSdBlockTransLoop = 0x10, // | write: round the buffer until stopped
};
constexpr uint32_t kSdBlockTransUnitBytes = 1024;
// Starts (or stops) the input on a buffer of size bytes, a whole number of
// units. 0, or -1 when refused (bad channel or mode, a null buffer, a size
// that is no whole number of units).
int sceSdBlockTrans(int channel, uint32_t mode, const void* iopAddress, uint32_t size);
// Where the input reads now: the byte offset in its buffer of the unit it
// plays; -1 when no input runs on the channel.
int sceSdBlockTransStatus(int channel, int flag);

} // namespace iop
