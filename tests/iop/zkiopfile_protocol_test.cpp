// The file protocol's records against the bytes that travel: each field at
// its offset, little-endian, and the sizes the two sides send and ask for.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/sif/sif_zkiopfile.h"

namespace {

// Copies the leading bytes of a record as they lie in memory. The size is the one sent, which can
// be smaller than the record's own, so a test sees just what travels.
std::vector<uint8_t> BytesOf(const void* record, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(record);
    return std::vector<uint8_t>(p, p + size);
}

TEST(FileProtocol, RequestsLieOnTheWireAtTheirOffsets)
{
    // Zeroed first, because the expected bytes have zeros in the reserved word after the handle.
    ZKIOPFILE_REQUEST read{};
    read.Command = ZKIOPFILE_COMMAND_READ;
    read.Sequence = ZKIOPFILE_SEQUENCE;
    read.Read.Handle = 0x11223344;
    // Eight different bytes, so a swapped half or a wrong byte order cannot go unnoticed.
    read.Read.Offset = 0x0102030405060708ull;
    read.Read.Size = 0xAABBCCDD;
    read.Read.Destination = 0xF0001230;
    const std::vector<uint8_t> readBytes = {
        'R', 0, 0, 0, 204, 0, 0, 0,                         // command, sequence
        0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0,                 // handle, reserved
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,     // file offset
        0xDD, 0xCC, 0xBB, 0xAA, 0x30, 0x12, 0x00, 0xF0,     // count, destination
    };
    // Comparing vectors compares their lengths too, which fixes the read request at 32 bytes and
    // the close request below at 16.
    EXPECT_EQ(BytesOf(&read, ZKIOPFILE_READ_REQUEST_SIZE), readBytes);

    ZKIOPFILE_REQUEST close{};
    close.Command = ZKIOPFILE_COMMAND_CLOSE;
    close.Sequence = ZKIOPFILE_SEQUENCE;
    close.Close.Handle = 19;
    const std::vector<uint8_t> closeBytes = {'C', 0, 0, 0, 204, 0, 0, 0, 19, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(BytesOf(&close, ZKIOPFILE_CLOSE_REQUEST_SIZE), closeBytes);

    ZKIOPFILE_REQUEST open{};
    open.Command = ZKIOPFILE_COMMAND_OPEN;
    open.Sequence = ZKIOPFILE_SEQUENCE;
    std::strcpy(open.Path, "host:a");
    const std::vector<uint8_t> openBytes = {'O', 0, 0, 0, 204, 0, 0, 0, 'h', 'o', 's', 't', ':', 'a', 0, 0};
    // Eight bytes of header, six of path and the terminator make 15, rounded up to 16; the last
    // byte is padding.
    ASSERT_EQ(ZkIOPFile_GetOpenRequestSize(6), 16);
    EXPECT_EQ(BytesOf(&open, 16), openBytes);
}

TEST(FileProtocol, RepliesAreReadFromTheirOffsets)
{
    std::vector<uint8_t> bytes(ZKIOPFILE_BUFFER_SIZE, 0);
    const uint8_t open[] = {
        'o', 0, 0, 0, 204, 0, 0, 0, 6, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE, // reply, sequence, status, reserved
        7, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE,                             // handle, reserved
        0x40, 0x30, 0x20, 0x10, 0x02, 0, 0, 0,                          // file size
    };
    std::memcpy(bytes.data(), open, sizeof open);
    ZKIOPFILE_REPLY reply;
    std::memcpy(&reply, bytes.data(), sizeof reply);
    // 'O' is 0x4F and the reply's 'o' is 0x6F, so the offset between a command and its reply is
    // 0x20.
    EXPECT_EQ(reply.Reply, ZKIOPFILE_COMMAND_OPEN + ZKIOPFILE_REPLY_OFFSET);
    EXPECT_EQ(reply.Sequence, ZKIOPFILE_SEQUENCE);
    EXPECT_EQ(reply.Status, ZKIOPFILE_ERROR_NOHANDLES);
    EXPECT_EQ(reply.Open.Handle, 7u);
    // The fifth size byte is 2, so the value needs more than 32 bits. The 0xEE bytes in the
    // reserved words must not show up in the handle or the size.
    EXPECT_EQ(reply.Open.Size, 0x210203040ull);

    const uint8_t read[] = {
        'r', 0, 0, 0, 204, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        3, 0, 0, 0, 0, 0, 0, 0,                 // handle
        0x2C, 0x01, 0, 0, 0, 0, 0, 0,           // 300 bytes delivered
        0x11, 0, 0, 0, 0x22, 0x22, 0, 0,        // head sum, middle sum
        0x33, 0x03, 0, 0,                       // tail sum
        0xA0, 0xA1, 0xA2,                       // inline bytes
    };
    // Lies over the open reply in the same buffer. The three sums stand at 32, 36 and 40, and the
    // inline bytes begin at 44.
    std::memcpy(bytes.data(), read, sizeof read);
    std::memcpy(&reply, bytes.data(), sizeof reply);
    EXPECT_EQ(reply.Reply, uint32_t('r'));
    EXPECT_EQ(reply.Status, ZKIOPFILE_ERROR_NOERROR);
    EXPECT_EQ(reply.Read.Handle, 3u);
    EXPECT_EQ(reply.Read.Delivered, 300u);
    EXPECT_EQ(reply.Read.HeadSum, 0x11u);
    EXPECT_EQ(reply.Read.MiddleSum, 0x2222u);
    EXPECT_EQ(reply.Read.TailSum, 0x333u);
    EXPECT_EQ(reply.Read.Inline[0], 0xA0);
    EXPECT_EQ(reply.Read.Inline[2], 0xA2);
}

TEST(FileProtocol, RequestAndReplySizesFollowTheirRounding)
{
    // An open sends the header and the path's terminator, padded to 16.
    const struct {
        int pathLength, size;
    } opens[] = {{0, 16}, {7, 16}, {8, 32}, {23, 32}, {24, 48}, {255, 272}};
    for (const auto& c : opens) {
        EXPECT_EQ(ZkIOPFile_GetOpenRequestSize(c.pathLength), c.size) << c.pathLength;
        EXPECT_GE(c.size, int(ZKIOPFILE_REQUEST_HEADER_SIZE) + c.pathLength + 1) << c.pathLength;
    }
    // A read asks for the results and its inline head and tail, rounded up to 16.
    const struct {
        uint32_t head, tail;
        int size;
    } reads[] = {{0, 0, 48}, {4, 0, 48}, {5, 0, 64}, {0, 20, 64}, {10, 10, 64}, {127, 127, 304}};
    for (const auto& c : reads)
        EXPECT_EQ(ZkIOPFile_GetReadReplySize({c.head, 0, c.tail}), c.size) << c.head << " " << c.tail;
}

} // namespace
