// zkiopfile (ZKFILE.IRX): the IOP file server through which the EE's file
// device opens, reads and closes files of the disc and of the development host.
// Requests come by SIF RPC; the aligned middle of a read goes by DMA straight
// into EE memory (or into sound memory), the unaligned ends travel in the reply.
// The protocol itself is Platform/sif/sif_zkiopfile.h, shared with the EE.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"
#include "Platform/sif/sif_zkiopfile.h"

namespace iop {

constexpr uint32_t ZKIOPFILE_MAX_HANDLES = 20;
constexpr uint32_t ZKIOPFILE_READ_BUFFER_SIZE = 16384;
constexpr uint32_t ZKIOPFILE_DMA_WAIT_RING = 8;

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
extern ZKIOPFILE_REQUEST ZkIOPFile_RequestBuffer;
extern ZKIOPFILE_REPLY ZkIOPFile_ReplyBuffer;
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
