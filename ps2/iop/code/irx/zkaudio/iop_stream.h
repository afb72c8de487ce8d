// The stream layer of zkaudio: streams read queued stretches of files block
// by block and hand each full block to their consumer; a file thread opens
// and closes the files (on the disc, else on the development host), and a
// stream thread, woken by the timer 60 times a second, reads the blocks.
// Both work under the disc lock that zkiopfile takes too.
#pragma once

#include <cstdint>

#include "iop_timer.h"

#include "Platform/sif/sif_zkaudio.h"

namespace iop {

enum IOP_FILE_COMMAND : int32_t {
    IOP_FILE_COMMAND_NONE = 0,
    IOP_FILE_COMMAND_OPEN = 1,
    IOP_FILE_COMMAND_CLOSE = 2,
    IOP_FILE_COMMAND_SEEK = 3,
    IOP_FILE_COMMAND_READ = 4,
    IOP_FILE_COMMAND_WRITE = 5,
};

// A request to the file thread; the caller waits on Semaphore until it is done.
struct IOP_File {
    int32_t Semaphore;
    IOP_FILE_COMMAND Command;
    void* pUserBuffer; // the name for open, the buffer for read
    int32_t UserSize;  // the position for seek, the count for read
    int32_t Result;
    int32_t Handle;
    int32_t PosCurr;
    IOP_File* pPrev;
    IOP_File* pNext;
};

enum IOP_STREAM_STATUS : int32_t {
    IOP_STREAM_STATUS_CLOSED = 0,
    IOP_STREAM_STATUS_OPENING = 1,
    IOP_STREAM_STATUS_IDLE = 2,
    IOP_STREAM_STATUS_SEEKING = 3,
    IOP_STREAM_STATUS_READING = 4,
    IOP_STREAM_STATUS_DATA_READY = 5,
    IOP_STREAM_STATUS_TRANSFERRING = 6,
    IOP_STREAM_STATUS_ERRORS = 7,
    IOP_STREAM_STATUS_ERROR_COULD_NOT_ALLOCATE_MEMORY = 8,
    IOP_STREAM_STATUS_ERROR_COULD_NOT_OPEN_FILE = 9,
};

// File flags: the EE's (wait for a signal, loop) and the module's own.
enum : uint32_t {
    IOP_STREAMFILE_WAIT_SIGNAL = 0x20,
    IOP_STREAMFILE_LOOP = 0x40,
    IOP_STREAMFILE_OWNED = 0x80,     // the stream closes the descriptor when done
    IOP_STREAMFILE_ABANDONED = 0x100, // a stop gave it up
};

constexpr int IOP_STREAM_FILE_QUEUE_SIZE = 24;
// Names of at most 27 characters.
constexpr int IOP_STREAM_FILE_NAME_CHARS = 28;

struct IOP_StreamFile {
    int32_t FileHandle; // -1 until opened
    char zFileName[IOP_STREAM_FILE_NAME_CHARS];
    uint32_t PosCurr;
    uint32_t PosStart;
    uint32_t PosEnd;
    uint32_t FileFlags;
};

struct IOP_StreamFileQueue {
    int32_t Num;
    int32_t iRead;
    int32_t iWrite;
    int32_t High;
    IOP_StreamFile aNodes[IOP_STREAM_FILE_QUEUE_SIZE];
};

struct IOP_Stream;
// Offered a full block: 1 when it took it, 0 to be asked again later.
typedef int (*IOP_StreamDataReadyCallback)(IOP_Stream* stream, void* context);

struct IOP_Stream {
    int32_t ID;
    IOP_STREAM_STATUS Status;
    uint32_t StreamFlags;
    IOP_StreamDataReadyCallback pDataReadyCallback;
    void* pDataReadyContext;
    uint32_t BlockSize;
    uint8_t* pBlockBuffer;
    uint32_t NumBytesInBlockBuffer;
    IOP_StreamFileQueue FileQueue;
    int32_t DeltaBytes;
    uint32_t RemainingBytes; // -1 while a looping file is queued
    uint32_t NumTransfersCompleted;
    int32_t SignalSemaphore; // pending waits for a signal; negative when signals came early
    IOP_Stream* pPrev;
    IOP_Stream* pNext;
};

struct IOP_StreamModule_t {
    IOP_TimerCallback TimerCallback;
    int32_t semFileListAccess;
    IOP_File FileList;
    int32_t FileManager_ThreadID;
    int32_t UpdateModule_ThreadID;
    int32_t semStreamListAccess;
    IOP_Stream StreamList;
    uint32_t UpdateCounter;
    uint32_t NumTransfersCompletedTotal;
    uint32_t OpenFiles; // bit n: descriptor n is open through this layer
};

extern IOP_StreamModule_t IOP_StreamModule;

int IOP_Stream_InitModule();
int IOP_Stream_DeinitModule();

bool IOP_Stream_Init(IOP_Stream* stream, int id, uint32_t blockSize, uint32_t bufferSize,
                     IOP_StreamDataReadyCallback callback, void* context);
void IOP_Stream_Deinit(IOP_Stream* stream);
void IOP_Stream_Start(IOP_Stream* stream);
void IOP_Stream_StartNow(IOP_Stream* stream);
void IOP_Stream_Stop(IOP_Stream* stream);
void IOP_Stream_StopNow(IOP_Stream* stream);
void IOP_Stream_Signal(IOP_Stream* stream);
bool IOP_Stream_AddFile(IOP_Stream* stream, uint32_t fileFlags, const char* name, uint32_t start, uint32_t length);
IOP_StreamFile* IOP_Stream_GetCurrentFile(IOP_Stream* stream);
uint32_t IOP_Stream_GetOpenFiles();
void IOP_Stream_CloseAllOpenFiles();
void IOP_Stream_SignalTransferCompleted(IOP_Stream* stream);
void IOP_Stream_Update(IOP_Stream* stream);
void IOP_Stream_UpdateModule();
void IOP_Stream_UpdateModule_Wakeup(void* context);
// False for a file name that would leave the disc or host folder: empty,
// 28 characters or more, a device prefix, an absolute path or a ".." part.
bool IOP_Stream_IsFileNameAllowed(const char* name);

// File requests; each blocks the caller until the file thread has done it.
void IOP_File_Init(IOP_File* file);
void IOP_File_Deinit(IOP_File* file);
bool IOP_File_Open(IOP_File* file, char* name);
bool IOP_File_Close(IOP_File* file);
bool IOP_File_Seek(IOP_File* file, int position);
bool IOP_File_Read(IOP_File* file, void* buffer, int size);
bool IOP_File_Write(IOP_File* file, const void* buffer, int size);
void IOP_File_Update(IOP_File* file);

int FileOpen(const char* path, int flags);
int FileClose(int descriptor);

bool FileList_Insert(IOP_File* node);
bool FileList_Remove(IOP_File* node);
IOP_File* FileList_GetFirst();
IOP_File* FileList_GetNext(IOP_File* node);
bool StreamList_Insert(IOP_Stream* node);
bool StreamList_Remove(IOP_Stream* node);
IOP_Stream* StreamList_ReturnFirst();
IOP_Stream* StreamList_ReturnNext(IOP_Stream* node);
IOP_Stream* StreamList_GetFirst();
IOP_Stream* StreamList_GetNext(IOP_Stream* node);

} // namespace iop
