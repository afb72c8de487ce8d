// The file protocol of the IOP module zkiopfile (ZKFILE.IRX): the requests the
// EE's file device sends over SIF RPC and the replies the server writes back.
// The EE client and the IOP module both build and read their blocks through
// these records, so the two sides cannot drift apart. Every field is a
// little-endian word at a fixed offset from the start of its block; both
// processors are little-endian, so a record lies in memory as it travels.
//
// Each IOP module's protocol has its own header beside this one, its names
// carrying the module's prefix.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the protocol's records are sent as they lie in memory");

constexpr int ZKIOPFILE_RPC_ID = 0x32322233;
// Every command goes to this function number; the server does not look at it.
constexpr int ZKIOPFILE_RPC_FUNCTION = 0;
// The EE always sends this sequence number; the server echoes what it gets.
constexpr uint32_t ZKIOPFILE_SEQUENCE = 204;
// The server's receive and reply buffers, and the EE's request and reply areas.
constexpr uint32_t ZKIOPFILE_BUFFER_SIZE = 2048;

enum ZKIOPFILE_COMMAND : uint32_t {
    ZKIOPFILE_COMMAND_OPEN = 'O',
    ZKIOPFILE_COMMAND_READ = 'R',
    ZKIOPFILE_COMMAND_CLOSE = 'C',
};

// A reply names its command's letter plus ZKIOPFILE_REPLY_OFFSET ('o', 'r',
// 'c'), or ZKIOPFILE_REPLY_UNKNOWN for a command the server does not know.
constexpr uint32_t ZKIOPFILE_REPLY_OFFSET = 0x20;
constexpr uint32_t ZKIOPFILE_REPLY_UNKNOWN = 'u';

// The status word of every reply.
enum ZKIOPFILE_ERROR : uint32_t {
    ZKIOPFILE_ERROR_NOERROR = 0,
    ZKIOPFILE_ERROR_NOTFOUND = 1,      // open: no such file
    ZKIOPFILE_ERROR_SEEKERROR = 2,
    ZKIOPFILE_ERROR_READERROR = 3,     // read: the file read failed or came short
    ZKIOPFILE_ERROR_INTERNALERROR = 4, // read: the IOP refused to queue a DMA transfer
    ZKIOPFILE_ERROR_SIZEERROR = 5,
    ZKIOPFILE_ERROR_NOHANDLES = 6,     // open: every handle is in use
    ZKIOPFILE_ERROR_BADHANDLE = 7,     // read or close: the handle is not open
    ZKIOPFILE_ERROR_ERROR = 8,         // a host file's close failed; an unknown command
};

// ---- Requests ----

// Arguments of a read, from offset 8 of the request.
struct ZKIOPFILE_READ_ARGS {
    uint32_t Handle;      // +8
    uint32_t Reserved;    // +12
    uint64_t Offset;      // +16 byte offset in the file
    uint32_t Size;        // +24 bytes to read
    uint32_t Destination; // +28 an EE address, or a sound-memory address with ZKIOPFILE_SPU2_MARK set
};

// Arguments of a close, from offset 8 of the request.
struct ZKIOPFILE_CLOSE_ARGS {
    uint32_t Handle;      // +8
    uint32_t Reserved;    // +12
};

struct ZKIOPFILE_REQUEST {
    uint32_t Command;     // +0 ZKIOPFILE_COMMAND
    uint32_t Sequence;    // +4
    union {               // +8
        char Path[ZKIOPFILE_BUFFER_SIZE - 8]; // open: the platform path, NUL-terminated
        ZKIOPFILE_READ_ARGS Read;
        ZKIOPFILE_CLOSE_ARGS Close;
    };
};

constexpr uint32_t ZKIOPFILE_REQUEST_HEADER_SIZE = 8;
constexpr int ZKIOPFILE_READ_REQUEST_SIZE = 32;
constexpr int ZKIOPFILE_CLOSE_REQUEST_SIZE = 16;
// The shortest requests the server takes: an open's header and the path's
// terminator, a close's handle.
constexpr int ZKIOPFILE_OPEN_REQUEST_MIN = int(ZKIOPFILE_REQUEST_HEADER_SIZE) + 1;
constexpr int ZKIOPFILE_CLOSE_REQUEST_MIN = int(ZKIOPFILE_REQUEST_HEADER_SIZE + sizeof(uint32_t));

// An open sends its path length plus 24 bytes, rounded down to 16: the
// header and the terminator always go, padded to a multiple of 16.
constexpr int ZkIOPFile_GetOpenRequestSize(int pathLength) { return (pathLength + 24) & ~15; }

static_assert(sizeof(ZKIOPFILE_REQUEST) == ZKIOPFILE_BUFFER_SIZE);
static_assert(offsetof(ZKIOPFILE_REQUEST, Command) == 0 && offsetof(ZKIOPFILE_REQUEST, Sequence) == 4);
static_assert(offsetof(ZKIOPFILE_REQUEST, Path) == ZKIOPFILE_REQUEST_HEADER_SIZE);
static_assert(offsetof(ZKIOPFILE_REQUEST, Read) == 8 && offsetof(ZKIOPFILE_REQUEST, Close) == 8);
// Offsets of the arguments from the start of the request.
static_assert(8 + offsetof(ZKIOPFILE_READ_ARGS, Handle) == 8 && 8 + offsetof(ZKIOPFILE_READ_ARGS, Reserved) == 12);
static_assert(8 + offsetof(ZKIOPFILE_READ_ARGS, Offset) == 16 && 8 + offsetof(ZKIOPFILE_READ_ARGS, Size) == 24);
static_assert(8 + offsetof(ZKIOPFILE_READ_ARGS, Destination) == 28);
static_assert(ZKIOPFILE_REQUEST_HEADER_SIZE + sizeof(ZKIOPFILE_READ_ARGS) == ZKIOPFILE_READ_REQUEST_SIZE);
static_assert(8 + offsetof(ZKIOPFILE_CLOSE_ARGS, Handle) == 8);
static_assert(ZKIOPFILE_REQUEST_HEADER_SIZE + sizeof(ZKIOPFILE_CLOSE_ARGS) == ZKIOPFILE_CLOSE_REQUEST_SIZE);
static_assert(ZkIOPFile_GetOpenRequestSize(0) == 16 && ZkIOPFile_GetOpenRequestSize(8) == 32);

// ---- Replies ----

// Results of an open, from offset 16 of the reply.
struct ZKIOPFILE_OPEN_RESULT {
    uint32_t Handle;      // +16
    uint32_t Reserved;    // +20
    uint64_t Size;        // +24 the file's size; the server fills the low word
};

// Results of a close, from offset 16 of the reply.
struct ZKIOPFILE_CLOSE_RESULT {
    uint32_t Handle;      // +16 echoed from the request
};

// Results of a read, from offset 16 of the reply. The aligned middle of the
// data goes by DMA straight to the destination; the unaligned head and tail
// travel here, the tail right behind the head.
struct ZKIOPFILE_READ_RESULT {
    uint32_t Handle;      // +16 echoed from the request
    uint32_t Reserved;    // +20
    uint64_t Delivered;   // +24 bytes delivered; the server fills the low word
    uint32_t HeadSum;     // +32 sum of the head bytes
    uint32_t MiddleSum;   // +36 sum of the middle as 32-bit words (EE destinations)
    uint32_t TailSum;     // +40 sum of the tail bytes
    uint8_t Inline[ZKIOPFILE_BUFFER_SIZE - 44]; // +44 the head bytes, then the tail bytes
};

struct ZKIOPFILE_REPLY {
    uint32_t Reply;       // +0 the command's letter + ZKIOPFILE_REPLY_OFFSET, or ZKIOPFILE_REPLY_UNKNOWN
    uint32_t Sequence;    // +4 copied from the request
    uint32_t Status;      // +8 ZKIOPFILE_ERROR
    uint32_t Reserved;    // +12
    union {               // +16
        ZKIOPFILE_OPEN_RESULT Open;
        ZKIOPFILE_CLOSE_RESULT Close;
        ZKIOPFILE_READ_RESULT Read;
    };
};

constexpr uint32_t ZKIOPFILE_REPLY_RESULTS = 16;
constexpr int ZKIOPFILE_OPEN_REPLY_SIZE = 32;
constexpr int ZKIOPFILE_CLOSE_REPLY_SIZE = 32;
// Where a read's inline head and tail bytes begin.
constexpr uint32_t ZKIOPFILE_REPLY_INLINE = 44;

static_assert(sizeof(ZKIOPFILE_REPLY) == ZKIOPFILE_BUFFER_SIZE);
static_assert(offsetof(ZKIOPFILE_REPLY, Reply) == 0 && offsetof(ZKIOPFILE_REPLY, Sequence) == 4);
static_assert(offsetof(ZKIOPFILE_REPLY, Status) == 8 && offsetof(ZKIOPFILE_REPLY, Reserved) == 12);
static_assert(offsetof(ZKIOPFILE_REPLY, Open) == ZKIOPFILE_REPLY_RESULTS);
static_assert(offsetof(ZKIOPFILE_REPLY, Close) == ZKIOPFILE_REPLY_RESULTS);
static_assert(offsetof(ZKIOPFILE_REPLY, Read) == ZKIOPFILE_REPLY_RESULTS);
// Offsets of the results from the start of the reply.
static_assert(16 + offsetof(ZKIOPFILE_OPEN_RESULT, Handle) == 16 && 16 + offsetof(ZKIOPFILE_OPEN_RESULT, Size) == 24);
static_assert(ZKIOPFILE_REPLY_RESULTS + sizeof(ZKIOPFILE_OPEN_RESULT) == ZKIOPFILE_OPEN_REPLY_SIZE);
static_assert(16 + offsetof(ZKIOPFILE_CLOSE_RESULT, Handle) == 16);
static_assert(16 + offsetof(ZKIOPFILE_READ_RESULT, Handle) == 16 && 16 + offsetof(ZKIOPFILE_READ_RESULT, Delivered) == 24);
static_assert(16 + offsetof(ZKIOPFILE_READ_RESULT, HeadSum) == 32 && 16 + offsetof(ZKIOPFILE_READ_RESULT, MiddleSum) == 36);
static_assert(16 + offsetof(ZKIOPFILE_READ_RESULT, TailSum) == 40);
static_assert(ZKIOPFILE_REPLY_RESULTS + offsetof(ZKIOPFILE_READ_RESULT, Inline) == ZKIOPFILE_REPLY_INLINE);

// ---- Destinations and the split of a read ----

// A destination whose top four bits are all set addresses sound memory at
// its low 28 bits; any other destination is EE memory.
constexpr uint32_t ZKIOPFILE_SPU2_MARK = 0xF0000000u;
// DMA places whole units: 128 bytes into EE memory, 16 into sound memory.
constexpr uint32_t ZKIOPFILE_EE_UNIT = 128;
constexpr uint32_t ZKIOPFILE_SPU2_UNIT = 16;

constexpr bool ZkIOPFile_IsSoundAddress(uint32_t destination)
{
    return (destination & ZKIOPFILE_SPU2_MARK) == ZKIOPFILE_SPU2_MARK;
}

constexpr uint32_t ZkIOPFile_GetUnit(uint32_t destination)
{
    return ZkIOPFile_IsSoundAddress(destination) ? ZKIOPFILE_SPU2_UNIT : ZKIOPFILE_EE_UNIT;
}

// The head, middle and tail of a read of count bytes to a destination, as
// both sides compute it: the head reaches the next whole unit, the middle
// is whole units, the tail is what passes the last unit boundary. The mark
// of a sound-memory destination is a whole number of units, so the split is
// the same with or without it.
struct ZkIOPFileSplit {
    uint32_t head;
    uint32_t middle;
    uint32_t tail;
};

constexpr ZkIOPFileSplit ZkIOPFile_Split(uint32_t destination, uint32_t count)
{
    const uint32_t unit = ZkIOPFile_GetUnit(destination);
    ZkIOPFileSplit s{};
    s.head = (unit - destination % unit) % unit;
    if (s.head > count)
        s.head = count;
    s.tail = count > s.head ? (destination + count) % unit : 0;
    s.middle = count - s.head - s.tail;
    return s;
}

// The reply size a read asks for: the results and the inline bytes, rounded
// up to 16.
constexpr int ZkIOPFile_GetReadReplySize(const ZkIOPFileSplit& split)
{
    return int((ZKIOPFILE_REPLY_INLINE + split.head + split.tail + 15) & ~15u);
}

static_assert(ZKIOPFILE_SPU2_MARK % ZKIOPFILE_SPU2_UNIT == 0);
// The longest inline ends still fit the reply.
static_assert(ZkIOPFile_GetReadReplySize({ZKIOPFILE_EE_UNIT - 1, 0, ZKIOPFILE_EE_UNIT - 1}) <=
              int(ZKIOPFILE_BUFFER_SIZE));
