// The audio protocol of the IOP module zkaudio (ZKAUDIO.IRX): the 2048-byte
// command blocks the EE's audio client sends over SIF RPC, the commands in
// them, and the reply record the module answers with. Both sides build and
// read their blocks through these records. Every field is little-endian at a
// fixed offset; both processors are little-endian, so a record lies in memory
// as it travels.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the protocol's records are sent as they lie in memory");

constexpr int IOP_AUDIO_RPC_ID = 0x12345;
enum : int {
    IOP_AUDIO_COMMAND_SINGLE = 0, // answers the reply as it stands, with status 1
    IOP_AUDIO_COMMAND_BLOCK = 1,  // checks and runs one command block
};

constexpr uint32_t IOP_AUDIO_BLOCK_BYTES = 2048;
constexpr uint32_t IOP_AUDIO_BLOCK_WORDS = IOP_AUDIO_BLOCK_BYTES / 4;
// The EE's receive area for a reply; the record fills its start.
constexpr uint32_t IOP_AUDIO_REPLY_AREA_BYTES = 1024;

constexpr int IOP_AUDIO_NUM_VOICES = 48;
constexpr int IOP_AUDIO_NUM_STREAMS = 8;
constexpr int IOP_AUDIO_MAX_STREAM_SOUNDS = 2;

// Block: word 0 the command count, word 1 the CRC-32 of all 2048 bytes
// computed with word 1 at 0, then the commands.
struct IOP_CMD_HEADER {
    uint32_t Command_CRC; // CRC-32 of header and payload, computed with this word 0
    uint16_t Command;
    uint16_t NumWords; // payload length in 32-bit words
};
static_assert(sizeof(IOP_CMD_HEADER) == 8);

enum IOP_AUDIO_CMD : uint16_t {
    IOP_AUDIO_CMD_CLOSE_ALL_FILES = 0,
    IOP_AUDIO_CMD_SPU2_PARAM_SET = 1,
    IOP_AUDIO_CMD_SPU2_SWITCH_SET = 2,
    IOP_AUDIO_CMD_SPU2_ADDRESS_SET = 3,
    IOP_AUDIO_CMD_VOICE_FLAG_SET = 4,
    IOP_AUDIO_CMD_VOICE_FLAG_CLEAR = 5,
    IOP_AUDIO_CMD_VOICE_PAUSE = 6,
    IOP_AUDIO_CMD_VOICE_RESUME = 7,
    IOP_AUDIO_CMD_STREAM_BUFFER_CONFIG = 8,
    IOP_AUDIO_CMD_STREAM_BUFFER_RELEASE = 9,
    IOP_AUDIO_CMD_STREAM_VOICE_CONFIG = 10,
    IOP_AUDIO_CMD_STREAM_START = 11,
    IOP_AUDIO_CMD_STREAM_PAUSE = 12,
    IOP_AUDIO_CMD_STREAM_RESUME = 13,
    IOP_AUDIO_CMD_STREAM_SIGNAL = 14,
    IOP_AUDIO_CMD_STREAM_ADDBANKFILE = 15,
    IOP_AUDIO_CMD_STREAM_STOP = 16,
    IOP_AUDIO_CMD_COUNT = 17,
};

// Payloads. H and L are the high and low halves of one 32-bit value.
struct IOP_AUDIO_CMD_DUMMY {
    uint16_t Dummy;
};
struct IOP_AUDIO_CMD_SPU2_SET { // commands 1, 2, 3
    uint16_t CoreChannelBits;
    uint16_t ValueH;
    uint16_t ValueL;
};
struct IOP_AUDIO_CMD_VOICE_FLAGS { // commands 4, 5
    uint16_t iVoice;
    uint16_t Flags;
};
struct IOP_AUDIO_CMD_VOICE { // commands 6, 7
    uint16_t iVoice;
};
struct IOP_AUDIO_CMD_STREAM_BUFFER { // command 8
    uint16_t iStream;
    uint16_t SampleRate;
    uint16_t IOP_BufferSizeH;
    uint16_t IOP_BufferSizeL;
    uint16_t NumSounds;
};
struct IOP_AUDIO_CMD_STREAM { // commands 9, 11, 12, 13, 14, 16
    uint16_t iStream;
};
struct IOP_AUDIO_CMD_STREAM_VOICE { // command 10
    uint16_t iStream;
    uint8_t iSound;
    uint8_t Voice;
    uint16_t SPU2_BufferAddressH;
    uint16_t SPU2_BufferAddressL;
    uint16_t SPU2_BufferSizeH;
    uint16_t SPU2_BufferSizeL;
};
constexpr int IOP_AUDIO_FILE_NAME_CHARS = 32;
struct IOP_AUDIO_CMD_ADDBANKFILE { // command 15
    uint16_t iStream;
    uint16_t StreamFlags;
    char zFileName[IOP_AUDIO_FILE_NAME_CHARS];
    uint16_t OffsetStartH;
    uint16_t OffsetStartL;
    uint16_t OffsetEndH;
    uint16_t OffsetEndL;
};
static_assert(sizeof(IOP_AUDIO_CMD_SPU2_SET) == 6 && sizeof(IOP_AUDIO_CMD_VOICE_FLAGS) == 4);
static_assert(sizeof(IOP_AUDIO_CMD_STREAM_BUFFER) == 10 && sizeof(IOP_AUDIO_CMD_STREAM_VOICE) == 12);
static_assert(sizeof(IOP_AUDIO_CMD_ADDBANKFILE) == 44);

// The payload bytes each command needs (its NumWords must cover them).
constexpr uint32_t IOP_AUDIO_CMD_PAYLOAD_BYTES[IOP_AUDIO_CMD_COUNT] = {
    2, 6, 6, 6, 4, 4, 2, 2, 10, 2, 12, 2, 2, 2, 2, 44, 2,
};

// Flags of command 15 (the module adds 0x80: the stream closes the file).
enum : uint16_t {
    IOP_AUDIO_FILE_WAIT_SIGNAL = 0x20,
    IOP_AUDIO_FILE_LOOP = 0x40,
};

// The module's voice flag byte (commands 4 and 5).
enum : uint8_t {
    IOP_AUDIO_VOICE_KEYED = 0x01,
    IOP_AUDIO_VOICE_LOOPS = 0x02,  // its end is not reported
    IOP_AUDIO_VOICE_STREAM = 0x04, // bound to a stream
};

enum : uint32_t {
    IOP_REPLY_TO_EE_STATUS_SUCCESS = 0,
    IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND = 1,
};

struct IOP_REPLY_TO_EE {
    uint32_t Status;
    uint32_t OpenFiles;
    uint32_t Core_ENDX[2];
    uint32_t Voice_NAX[IOP_AUDIO_NUM_VOICES];
    uint32_t AudioStream_Flags[IOP_AUDIO_NUM_STREAMS];
    uint32_t FileStream_Flags[IOP_AUDIO_NUM_STREAMS];
    uint32_t FileStream_RemainingBytes[IOP_AUDIO_NUM_STREAMS];
    int32_t FileStream_File_DeltaBytes[IOP_AUDIO_NUM_STREAMS];
    int32_t FileStream_SPU2_DeltaBytes[IOP_AUDIO_NUM_STREAMS];
};
static_assert(sizeof(IOP_REPLY_TO_EE) == 368);
static_assert(offsetof(IOP_REPLY_TO_EE, Voice_NAX) == 16 && offsetof(IOP_REPLY_TO_EE, AudioStream_Flags) == 208);
static_assert(offsetof(IOP_REPLY_TO_EE, FileStream_Flags) == 240);
static_assert(offsetof(IOP_REPLY_TO_EE, FileStream_RemainingBytes) == 272);
static_assert(offsetof(IOP_REPLY_TO_EE, FileStream_File_DeltaBytes) == 304);
static_assert(offsetof(IOP_REPLY_TO_EE, FileStream_SPU2_DeltaBytes) == 336);

// Audio stream flags (AudioStream_Flags).
enum : uint32_t {
    IOP_AUDIOSTREAM_PLAYING = 1,
    IOP_AUDIOSTREAM_KEYED_ON = 2,
    IOP_AUDIOSTREAM_PAUSED = 4,
};

// File-stream flags (FileStream_Flags).
enum : uint32_t {
    IOP_STREAM_FLAG_STARTED = 0x01,
    IOP_STREAM_FLAG_OUT_OF_DATA = 0x02,
    IOP_STREAM_FLAG_STOPPED = 0x04, // reported once
    IOP_STREAM_FLAG_STOP_REQUESTED = 0x08,
    IOP_STREAM_FLAG_RESTART_REQUESTED = 0x10,
    IOP_STREAM_FLAG_LOOPING_FILE = 0x40,
};

// The header of a streamed audio file (the module reads the files as raw
// bytes between the offsets it is given; the EE reads this header). The
// data after it: blocks of InterleavingBlockSize bytes of ADPCM, one per
// sound in turn.
struct ZKAUDIOSTREAMFILE_HEADER {
    uint32_t NumSounds;
    uint32_t SampleRate;
    uint32_t InterleavingBlockSize;
    uint32_t Unused;
};
static_assert(sizeof(ZKAUDIOSTREAMFILE_HEADER) == 16);
