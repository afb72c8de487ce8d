// zkiopfile (ZKFILE.IRX): the IOP file server through which the EE's file
// device opens, reads and closes files of the disc and of the development host.
// Requests come by SIF RPC; the aligned middle of a read goes by DMA straight
// into EE memory (or into sound memory), the unaligned ends travel in the reply.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

namespace iop {

constexpr int ZKIOPFILE_RPC_ID = 0x32322233;
constexpr uint32_t ZKIOPFILE_MAX_HANDLES = 20;
constexpr uint32_t ZKIOPFILE_BUFFER_SIZE = 2048;
constexpr uint32_t ZKIOPFILE_READ_BUFFER_SIZE = 16384;
constexpr uint32_t ZKIOPFILE_DMA_WAIT_RING = 8;
// Reply offsets: the inline head and tail bytes of a read start here.
constexpr uint32_t ZKIOPFILE_REPLY_INLINE = 44;
// A destination with its top four bits set addresses sound memory.
constexpr uint32_t ZKIOPFILE_SPU2_MARK = 0xF0000000u;

enum ZKIOPFILE_ERROR : uint32_t {
    ZKIOPFILE_ERROR_NOERROR = 0,
    ZKIOPFILE_ERROR_NOTFOUND = 1,
    ZKIOPFILE_ERROR_SEEKERROR = 2,
    ZKIOPFILE_ERROR_READERROR = 3,
    ZKIOPFILE_ERROR_INTERNALERROR = 4,
    ZKIOPFILE_ERROR_SIZEERROR = 5,
    ZKIOPFILE_ERROR_NOHANDLES = 6,
    ZKIOPFILE_ERROR_BADHANDLE = 7,
    ZKIOPFILE_ERROR_ERROR = 8,
};

struct ZKIOPFILE_HANDLE {
    uint32_t Index;
    uint32_t UseCD;
    union {
        struct {
            int32_t fd;
        } Host;
        struct {
            uint32_t Lsn;
        } CD;
    } Info;
};

struct DMA_WAIT_INFO {
    uint32_t Pre;
    uint32_t StartDelay;
    uint32_t Post;
    uint32_t Size;
    uint32_t Time;
};

struct ZKIOPFILE {
    uint32_t UsedHandles;
    ZKIOPFILE_HANDLE Handles[ZKIOPFILE_MAX_HANDLES];
    Ptr32<ZKIOPFILE_HANDLE> pHandles[ZKIOPFILE_MAX_HANDLES];
    DMA_WAIT_INFO DMAWaitInfo[ZKIOPFILE_DMA_WAIT_RING];
    uint32_t DMAWaitIndex;
    int32_t ThreadID;
};

extern ZKIOPFILE ZkIOPFile;
extern uint8_t ZkIOPFile_RequestBuffer[ZKIOPFILE_BUFFER_SIZE];
extern uint8_t ZkIOPFile_ReplyBuffer[ZKIOPFILE_BUFFER_SIZE];
extern uint8_t ZkIOPFile_ReadBuffer[ZKIOPFILE_READ_BUFFER_SIZE];

void ZkIOPFile_RunModule(void* arg);
void* ZkIOPFile_RpcHandler(int function, void* request, int size);
ZKIOPFILE_HANDLE* ZkIOPFile_GetPtrByHandleId(uint32_t id);
int ZkIOPFile_Read(ZKIOPFILE_HANDLE* handle, uint64_t offset, void* destination, uint32_t size);
// False for a name that would leave the disc or the host folder: a ".."
// component, an absolute path, a second device prefix, or no device at all.
bool ZkIOPFile_IsPathAllowed(const char* path);

namespace zkiopfile {
int start(int argc, char** argv);
}

} // namespace iop
