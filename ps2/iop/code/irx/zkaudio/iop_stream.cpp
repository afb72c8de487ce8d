/*
 * Reads queued stretches of files block by block into a buffer per stream and offers each block to
 * the stream's owner through a callback. The file thread carries out IOP_File commands while the
 * requester waits on that file's semaphore; the update thread, woken by the timer, takes each
 * stream from idle through reading and data ready to transferring. The owner's completion signal
 * makes the stream idle again, which lets the next block be read. Stopping a started stream is
 * only a request, carried out by an update. IOP_Stream_InitModule must run first, since it builds
 * the lists, locks and threads used here.
 */
#include "iop_stream.h"

#include "iop_list.h"
#include "iop_thread.h"
#include "zkassert.h"
#include "zkmem.h"
#include "zkstring.h"

#include "../zkioplib/zkioplib.h"
#include "Platform/iop/iop.h"

namespace iop {

// Shared by the callers, the file thread and the update thread. The two access semaphores guard
// the links of the two lists, not the fields of the files and streams in them.
IOP_StreamModule_t IOP_StreamModule;

namespace {

using FileLink = CheckedList<IOP_File>;
using StreamLink = CheckedList<IOP_Stream>;

// RemainingBytes takes this value once a looping file is queued, as the total then has no end.
// Adding files and reading blocks leave it alone; IOP_Stream_StopNow sets the count back to 0.
constexpr uint32_t kNoRemaining = 0xFFFFFFFFu;
// The descriptor of a file that opened nowhere: not -1, so that it is not
// tried again for every block of its stretch.
constexpr int32_t kOpenFailed = -2;
// Has to hold a device prefix, the name and the terminator. The disc form is the longest: 8
// characters of prefix and 2 of suffix leave 53 for the name.
constexpr int kPathChars = 64;

// Blocks until the file thread has run the command, so it must not be called on the file thread,
// which would wait for itself. A file carries one command at a time.
void Request(IOP_File* file, IOP_FILE_COMMAND command)
{
    // Set after the command's arguments: the file thread may already be walking the list and can
    // pick the command up before the wakeup below.
    file->Command = command;
    WakeupThread(IOP_StreamModule.FileManager_ThreadID);
    Semaphore_Wait(file->Semaphore);
}

// Closes a descriptor through the file thread.
void CloseThroughFileThread(int32_t handle)
{
    // Covers both -1 (not opened yet) and kOpenFailed.
    if (handle < 0)
        return;
    // A temporary file object carries the bare descriptor to the file thread. It is linked into
    // the file list by address, so it has to stay in place until IOP_File_Deinit has unlinked it.
    IOP_File f;
    IOP_File_Init(&f);
    f.Handle = handle;
    IOP_File_Close(&f);
    IOP_File_Deinit(&f);
}

// Takes back the entry added last, the opposite end from RetireCurrentFile. May block while the
// file thread closes the descriptor.
void DropNewestFile(IOP_Stream* stream)
{
    IOP_StreamFileQueue& q = stream->FileQueue;
    // Adding the queue size before the subtraction keeps the index from going negative: from
    // iWrite 0 it steps back to the last slot.
    q.iWrite = (q.iWrite + IOP_STREAM_FILE_QUEUE_SIZE - 1) % IOP_STREAM_FILE_QUEUE_SIZE;
    q.Num--;
    IOP_StreamFile& node = q.aNodes[q.iWrite];
    if ((node.FileFlags & IOP_STREAMFILE_OWNED) && node.FileHandle >= 0)
        CloseThroughFileThread(node.FileHandle);
    node.FileHandle = -1;
}

// The current file is done: closed when the stream owns it, and out of the queue.
void RetireCurrentFile(IOP_Stream* stream)
{
    IOP_StreamFileQueue& q = stream->FileQueue;
    IOP_StreamFile& node = q.aNodes[q.iRead];
    // The entry leaves the queue before the close, because the close waits for another thread and
    // the slot should no longer count as current by then.
    const int32_t handle = node.FileHandle;
    node.FileHandle = -1;
    q.iRead = (q.iRead + 1) % IOP_STREAM_FILE_QUEUE_SIZE;
    q.Num--;
    if ((node.FileFlags & IOP_STREAMFILE_OWNED) && handle >= 0)
        CloseThroughFileThread(handle);
}

// Reads the current file's next block into the block buffer; true when
// that used up the file's stretch.
bool ReadBlock(IOP_Stream* stream, IOP_StreamFile* file)
{
    // Files are opened at their first block, not when queued. The open must come before this
    // thread takes CD access below, because the file thread takes CD access itself to carry it
    // out.
    if (file->FileHandle == -1) {
        IOP_File f;
        IOP_File_Init(&f);
        IOP_File_Open(&f, file->zFileName);
        // IOP_File_Deinit does not close the descriptor, so it lives on in the queue entry after
        // the temporary object is gone.
        file->FileHandle = f.Handle >= 0 ? f.Handle : kOpenFailed;
        IOP_File_Deinit(&f);
    }
    // ZK_IOP_CHECK yields true when its condition fails. The buffer holds one block at a time, and
    // the next read would overwrite data not yet handed over.
    if (ZK_IOP_CHECK(stream->NumBytesInBlockBuffer == 0, "there should be no data in the block buffer at this time"))
        stream->NumBytesInBlockBuffer = 0;
    uint32_t size = stream->BlockSize;
    const uint32_t rest = file->PosEnd > file->PosCurr ? file->PosEnd - file->PosCurr : 0;
    // With a block size of 16384 and a stretch of 40000 bytes the reads are 16384, 16384 and 7232,
    // and the third reports the end. A rest of exactly one block also counts as the end, so no
    // empty read follows.
    const bool exhausted = rest <= size;
    if (exhausted)
        size = rest;
    int got = 0;
    if (size > 0) {
        ZkIOPLib_CDAccess_Get();
        got = -1;
        // Seeks before each read, so PosCurr alone decides where the block comes from. A loop's
        // jump back to PosStart or a newly opened descriptor therefore needs no extra step.
        if (file->FileHandle >= 0 && lseek(file->FileHandle, int(file->PosCurr), kIopSeekSet) >= 0)
            got = read(file->FileHandle, stream->pBlockBuffer, int(size));
        ZkIOPLib_CDAccess_Release();
        if (got < 0) {
            printf("error reading %d bytes from position %d from file handle %d queue entry %d\n", int(size),
                   int(file->PosCurr), int(file->FileHandle), int(stream->FileQueue.iRead));
            got = 0;
        }
        // A failed or short read is filled up with zeros and still counts as a whole block, so the
        // stream moves on instead of stalling. A file that could not be opened delivers zeros for
        // its whole stretch this way.
        if (uint32_t(got) < size) {
            ZK_IOP_CHECK(false, "read() error");
            ZkMem_SetDebug(stream->pBlockBuffer + got, 0, size - uint32_t(got));
        }
    }
    file->PosCurr += size;
    stream->NumBytesInBlockBuffer += size;
    // The read can block long enough for another thread to call IOP_Stream_Stop, which clears
    // DeltaBytes; adding the block now would undo that.
    if (stream->StreamFlags & IOP_STREAM_FLAG_STOP_REQUESTED)
        stream->DeltaBytes = 0;
    else
        stream->DeltaBytes += int32_t(size);
    if (stream->RemainingBytes != kNoRemaining)
        stream->RemainingBytes = stream->RemainingBytes > size ? stream->RemainingBytes - size : 0;
    return exhausted;
}

void IOP_File_Proc(void* arg)
{
    (void)arg;
    for (;;) {
        // Held for the whole walk. A requester whose command is done may go straight on to
        // IOP_File_Deinit, but its removal waits for this lock, so the node stays linked while the
        // loop still needs its successor.
        Semaphore_Wait(IOP_StreamModule.semFileListAccess);
        // Walks again until a pass finds no command, which catches commands set on files that the
        // pass had already gone by.
        for (bool any = true; any;) {
            any = false;
            for (IOP_File* f = FileList_GetFirst(); f; f = FileList_GetNext(f)) {
                if (f->Command == IOP_FILE_COMMAND_NONE)
                    continue;
                any = true;
                ZkIOPLib_CDAccess_Get();
                IOP_File_Update(f);
                ZkIOPLib_CDAccess_Release();
            }
        }
        Semaphore_Signal(IOP_StreamModule.semFileListAccess);
        SleepThread();
    }
}

} // namespace

// ---- lists ----

bool FileList_Insert(IOP_File* node)
{
    // The lock is released after a refused insertion too; the list reports and refuses a node that
    // is already linked.
    Semaphore_Wait(IOP_StreamModule.semFileListAccess);
    const bool ok = ZkList_PushBack<FileLink>(&IOP_StreamModule.FileList, node);
    Semaphore_Signal(IOP_StreamModule.semFileListAccess);
    return ok;
}

bool FileList_Remove(IOP_File* node)
{
    Semaphore_Wait(IOP_StreamModule.semFileListAccess);
    const bool ok = ZkList_Remove<FileLink>(&IOP_StreamModule.FileList, node);
    Semaphore_Signal(IOP_StreamModule.semFileListAccess);
    return ok;
}

// The file thread walks the list while it holds the lock.
IOP_File* FileList_GetFirst() { return ZkList_GetFirst<FileLink>(&IOP_StreamModule.FileList); }
IOP_File* FileList_GetNext(IOP_File* node) { return ZkList_GetNext<FileLink>(&IOP_StreamModule.FileList, node); }

bool StreamList_Insert(IOP_Stream* node)
{
    Semaphore_Wait(IOP_StreamModule.semStreamListAccess);
    const bool ok = ZkList_PushBack<StreamLink>(&IOP_StreamModule.StreamList, node);
    Semaphore_Signal(IOP_StreamModule.semStreamListAccess);
    return ok;
}

bool StreamList_Remove(IOP_Stream* node)
{
    Semaphore_Wait(IOP_StreamModule.semStreamListAccess);
    const bool ok = ZkList_Remove<StreamLink>(&IOP_StreamModule.StreamList, node);
    Semaphore_Signal(IOP_StreamModule.semStreamListAccess);
    return ok;
}

// The Return variants take no lock; the Get variants below wrap them in it. Code that already
// holds semStreamListAccess must use these, as a second wait would block on itself.
IOP_Stream* StreamList_ReturnFirst() { return ZkList_GetFirst<StreamLink>(&IOP_StreamModule.StreamList); }
IOP_Stream* StreamList_ReturnNext(IOP_Stream* node)
{
    return ZkList_GetNext<StreamLink>(&IOP_StreamModule.StreamList, node);
}

IOP_Stream* StreamList_GetFirst()
{
    Semaphore_Wait(IOP_StreamModule.semStreamListAccess);
    IOP_Stream* s = StreamList_ReturnFirst();
    Semaphore_Signal(IOP_StreamModule.semStreamListAccess);
    return s;
}

// The lock covers this one step, not a whole walk, so streams can be added while another one is
// being updated. The node passed in must still be linked, since its successor is read from it.
IOP_Stream* StreamList_GetNext(IOP_Stream* node)
{
    Semaphore_Wait(IOP_StreamModule.semStreamListAccess);
    IOP_Stream* s = StreamList_ReturnNext(node);
    Semaphore_Signal(IOP_StreamModule.semStreamListAccess);
    return s;
}

// ---- files ----

int FileOpen(const char* path, int flags)
{
    const int fd = open(path, flags);
    // OpenFiles has one bit for each descriptor from 0 to 31; higher ones work but are not
    // tracked, so IOP_Stream_CloseAllOpenFiles does not see them.
    if (fd >= 0 && fd < 32)
        IOP_StreamModule.OpenFiles |= 1u << fd;
    return fd;
}

int FileClose(int descriptor)
{
    const int r = close(descriptor);
    if (descriptor >= 0 && descriptor < 32)
        IOP_StreamModule.OpenFiles &= ~(1u << descriptor);
    return r;
}

// Accepts only relative names without a device, because a device prefix is put in front later. For
// example, "host:x" fails on the colon and "/x" on its first character.
bool IOP_Stream_IsFileNameAllowed(const char* name)
{
    if (!name || !*name || *name == '/' || *name == '\\' || *name == '~')
        return false;
    int len = 0;
    // The bound keeps the scan within the name field's length when no terminator turns up. A name
    // must be shorter than the field, so that the terminator fits as well.
    while (len < IOP_STREAM_FILE_NAME_CHARS && name[len])
        len++;
    if (len >= IOP_STREAM_FILE_NAME_CHARS)
        return false;
    if (ZkString_FindFirstChar(name, ':'))
        return false;
    return ZkString_IsConfinedPath(name);
}

// Runs on the file thread. Each case ends by leaving the switch, never by returning, because the
// requester sleeps until the signal at the end.
void IOP_File_Update(IOP_File* file)
{
    switch (file->Command) {
    case IOP_FILE_COMMAND_OPEN: {
        char* name = static_cast<char*>(file->pUserBuffer);
        file->Handle = -1;
        file->PosCurr = 0;
        // Checked before the name is changed or copied; this also turns away a null name. The
        // handle is already -1, so the requester sees a failed open.
        if (ZK_IOP_CHECK(IOP_Stream_IsFileNameAllowed(name), "file name leaves the data folders"))
            break;
        // Changes the caller's buffer in place, so the name must be writable.
        ZkString_MakeUppercase(name);
        char disc[kPathChars];
        char host[kPathChars];
        ZkString_Copy(disc, "cdrom0:\\");
        ZkString_Concatenate(disc, name);
        // Disc names carry a version suffix: "music\a.bnk" is tried as "cdrom0:\MUSIC\A.BNK;1",
        // then as "host:MUSIC/A.BNK".
        ZkString_Concatenate(disc, ";1");
        file->Handle = FileOpen(disc, kIopReadOnly);
        if (file->Handle < 0) {
            ZkString_Copy(host, "host:");
            ZkString_Concatenate(host, name);
            for (char* p = host; *p; p++)
                if (*p == '\\')
                    *p = '/';
            printf("Could not open file '%s', trying '%s' instead\n", disc, host);
            file->Handle = FileOpen(host, kIopReadOnly);
        }
        break;
    }
    case IOP_FILE_COMMAND_CLOSE:
        file->Result = FileClose(file->Handle);
        file->PosCurr = 0;
        break;
    case IOP_FILE_COMMAND_SEEK: {
        const int r = lseek(file->Handle, file->UserSize, kIopSeekSet);
        file->Result = r;
        if (r != file->UserSize) {
            ZK_IOP_CHECK(false, "seek failed");
            file->Result = file->UserSize;
        }
        file->PosCurr = file->Result;
        break;
    }
    case IOP_FILE_COMMAND_READ:
        file->Result = read(file->Handle, file->pUserBuffer, file->UserSize);
        // An error returns a negative count, which must not move the position back.
        if (file->Result > 0)
            file->PosCurr += file->Result;
        break;
    case IOP_FILE_COMMAND_WRITE:
        ZK_IOP_CHECK(false, "IOP_File does not support writing");
        file->Result = -1;
        break;
    default:
        ZK_IOP_CHECK(false, "Unknown file command");
        break;
    }
    // Cleared before the signal: once awake, the requester may set its next command, and a later
    // clear would wipe that out.
    file->Command = IOP_FILE_COMMAND_NONE;
    Semaphore_Signal(file->Semaphore);
}

void IOP_File_Init(IOP_File* file)
{
    ZkMem_SetDebug(file, 0, sizeof *file);
    file->Handle = -1;
    // Created without a signal, so the first wait in Request blocks until the file thread has
    // answered.
    file->Semaphore = Semaphore_Create();
    FileList_Insert(file);
}

void IOP_File_Deinit(IOP_File* file)
{
    FileList_Remove(file);
    Semaphore_Delete(file->Semaphore);
    ZkMem_SetDebug(file, 0, sizeof *file);
}

bool IOP_File_Open(IOP_File* file, char* name)
{
    file->pUserBuffer = name;
    Request(file, IOP_FILE_COMMAND_OPEN);
    return file->Handle >= 0;
}

bool IOP_File_Close(IOP_File* file)
{
    Request(file, IOP_FILE_COMMAND_CLOSE);
    return file->Result == 0;
}

bool IOP_File_Seek(IOP_File* file, int position)
{
    file->UserSize = position;
    Request(file, IOP_FILE_COMMAND_SEEK);
    return file->Result >= 0;
}

// A short read returns false, yet PosCurr has moved on by the bytes that did arrive.
bool IOP_File_Read(IOP_File* file, void* buffer, int size)
{
    file->pUserBuffer = buffer;
    file->UserSize = size;
    Request(file, IOP_FILE_COMMAND_READ);
    return file->Result == size;
}

// Always fails: the file thread reports the command and the data is not touched.
bool IOP_File_Write(IOP_File* file, const void* buffer, int size)
{
    file->pUserBuffer = const_cast<void*>(buffer);
    file->UserSize = size;
    Request(file, IOP_FILE_COMMAND_WRITE);
    return false;
}

// ---- the module ----

int IOP_Stream_InitModule()
{
    ZkMem_SetDebug(&IOP_StreamModule, 0, sizeof IOP_StreamModule);
    // Anchors and locks come before the threads, which use them as soon as they run.
    ZkList_InitAnchor<FileLink>(&IOP_StreamModule.FileList);
    ZkList_InitAnchor<StreamLink>(&IOP_StreamModule.StreamList);
    IOP_StreamModule.semFileListAccess = Semaphore_Create();
    // A new semaphore starts empty. This signal gives the lock its one token, without which the
    // first wait would never return.
    Semaphore_Signal(IOP_StreamModule.semFileListAccess);
    IOP_StreamModule.semStreamListAccess = Semaphore_Create();
    Semaphore_Signal(IOP_StreamModule.semStreamListAccess);
    IOP_StreamModule.FileManager_ThreadID = IOP_Thread_Start(IOP_File_Proc);
    IOP_StreamModule.UpdateModule_ThreadID = IOP_Thread_Start(IOP_Thread_UpdateOnWakeup<IOP_Stream_UpdateModule>);
    IOP_TimerCallback_Init(&IOP_StreamModule.TimerCallback, IOP_Stream_UpdateModule_Wakeup, nullptr);
    return 1;
}

int IOP_Stream_DeinitModule()
{
    ZK_IOP_CHECK(!StreamList_GetFirst(), "There are still streams in the stream-list...");
    Semaphore_Delete(IOP_StreamModule.semFileListAccess);
    Semaphore_Delete(IOP_StreamModule.semStreamListAccess);
    IOP_TimerCallback_Deinit(&IOP_StreamModule.TimerCallback);
    return 1;
}

// The timer callback does no more than wake the thread, because an update may wait on semaphores
// and disc reads. The ID is 0 until the thread has been started.
void IOP_Stream_UpdateModule_Wakeup(void* context)
{
    (void)context;
    if (IOP_StreamModule.UpdateModule_ThreadID > 0)
        WakeupThread(IOP_StreamModule.UpdateModule_ThreadID);
}

void IOP_Stream_UpdateModule()
{
    IOP_StreamModule.UpdateCounter++;
    for (IOP_Stream* s = StreamList_GetFirst(); s; s = StreamList_GetNext(s))
        IOP_Stream_Update(s);
}

// ---- streams ----

bool IOP_Stream_Init(IOP_Stream* stream, int id, uint32_t blockSize, uint32_t bufferSize,
                     IOP_StreamDataReadyCallback callback, void* context)
{
    if (!stream)
        return false;
    if (ZK_IOP_CHECK(blockSize >= 64 && blockSize % 64 == 0, "Bad block size, must be >= 64, and a multiple of 64"))
        return false;
    // The buffer must hold a whole block.
    if (ZK_IOP_CHECK(bufferSize >= blockSize && bufferSize <= kIopRamSize, "Bad block buffer size"))
        return false;
    // Zeroing also nulls the list links, which the insertion below requires.
    ZkMem_SetDebug(stream, 0, sizeof *stream);
    stream->ID = id;
    stream->pDataReadyCallback = callback;
    stream->pDataReadyContext = context;
    stream->BlockSize = blockSize;
    stream->pBlockBuffer = static_cast<uint8_t*>(AllocSysMemory(0, int(bufferSize), nullptr));
    // The stream is not linked in this case; IOP_Stream_Deinit copes with that, as it tests both
    // the link and the buffer before releasing them.
    if (!stream->pBlockBuffer) {
        stream->Status = IOP_STREAM_STATUS_ERROR_COULD_NOT_ALLOCATE_MEMORY;
        return false;
    }
    StreamList_Insert(stream);
    return true;
}

void IOP_Stream_Deinit(IOP_Stream* stream)
{
    if (!stream)
        return;
    ZK_IOP_CHECK(!(stream->StreamFlags & IOP_STREAM_FLAG_STARTED), "stream must not be started when trying to Deinit()");
    ZK_IOP_CHECK(stream->StreamFlags & IOP_STREAM_FLAG_STOPPED, "stream must be stopped when trying to Deinit()");
    // A linked node has a successor even when it is alone, because the list is a ring through its
    // anchor. Unlinking comes before freeing the buffer, so that a new update walk no longer finds
    // the stream.
    if (stream->pNext)
        StreamList_Remove(stream);
    if (stream->pBlockBuffer)
        FreeSysMemory(stream->pBlockBuffer);
    ZkMem_SetDebug(stream, 0, sizeof *stream);
}

void IOP_Stream_StartNow(IOP_Stream* stream)
{
    stream->StreamFlags = (stream->StreamFlags & ~IOP_STREAM_FLAG_OUT_OF_DATA) | IOP_STREAM_FLAG_STARTED;
    stream->Status = IOP_STREAM_STATUS_IDLE;
    stream->NumBytesInBlockBuffer = 0;
}

// While a stop is pending the start is only noted; IOP_Stream_Update carries it out after the
// stop. Starting at once would be undone by that stop.
void IOP_Stream_Start(IOP_Stream* stream)
{
    if (stream->StreamFlags & IOP_STREAM_FLAG_STOP_REQUESTED)
        stream->StreamFlags |= IOP_STREAM_FLAG_RESTART_REQUESTED;
    else
        IOP_Stream_StartNow(stream);
}

// Only an entry marked as abandoned is dropped. A file queued after IOP_Stream_Stop has no mark
// and stays for the next start.
void IOP_Stream_StopNow(IOP_Stream* stream)
{
    IOP_StreamFile* file = IOP_Stream_GetCurrentFile(stream);
    if (file && (file->FileFlags & IOP_STREAMFILE_ABANDONED))
        RetireCurrentFile(stream);
    stream->StreamFlags = (stream->StreamFlags & ~(IOP_STREAM_FLAG_STARTED | IOP_STREAM_FLAG_LOOPING_FILE)) |
                          IOP_STREAM_FLAG_STOPPED;
    stream->NumBytesInBlockBuffer = 0;
    stream->DeltaBytes = 0;
    stream->RemainingBytes = 0;
    stream->Status = IOP_STREAM_STATUS_CLOSED;
}

void IOP_Stream_Stop(IOP_Stream* stream)
{
    stream->StreamFlags &= ~IOP_STREAM_FLAG_RESTART_REQUESTED;
    stream->SignalSemaphore = 0;
    // The current entry is left in place because the update thread may be reading from it; it only
    // gets the mark that IOP_Stream_StopNow looks for.
    while (stream->FileQueue.Num > 1)
        DropNewestFile(stream);
    if (IOP_StreamFile* file = IOP_Stream_GetCurrentFile(stream))
        file->FileFlags |= IOP_STREAMFILE_ABANDONED;
    if (stream->StreamFlags & IOP_STREAM_FLAG_STARTED) {
        stream->StreamFlags |= IOP_STREAM_FLAG_STOP_REQUESTED;
        stream->DeltaBytes = 0;
    } else {
        ZK_IOP_CHECK(stream->DeltaBytes == 0, "stream was not stated, yet some bytes were read from a file?");
        IOP_Stream_StopNow(stream);
    }
}

// May come before the waiting file is reached: the count goes to -1, the file's own increment
// brings it to 0, and its data is handed over without a wait.
void IOP_Stream_Signal(IOP_Stream* stream) { stream->SignalSemaphore--; }

bool IOP_Stream_AddFile(IOP_Stream* stream, uint32_t fileFlags, const char* name, uint32_t start, uint32_t length)
{
    if (!stream) {
        printf("IOP STREAM - DID NOT ADD bank file to stream queue, stream was invalid\n");
        return false;
    }
    IOP_StreamFileQueue& q = stream->FileQueue;
    if (q.Num >= IOP_STREAM_FILE_QUEUE_SIZE) {
        printf("IOP STREAM - DID NOT ADD bank file to stream queue, queue was full\n");
        return false;
    }
    if (!IOP_Stream_IsFileNameAllowed(name)) {
        printf("IOP STREAM - DID NOT ADD bank file to stream queue, bad file name\n");
        return false;
    }
    // Catches 32-bit wraparound: a start of 0xFFFFFF00 with a length of 0x200 gives 0x100, which
    // is below the start.
    if (start + length < start) {
        printf("IOP STREAM - DID NOT ADD bank file to stream queue, bad file range\n");
        return false;
    }
    IOP_StreamFile& node = q.aNodes[q.iWrite];
    node.FileHandle = -1;
    ZkString_CopyMax(node.zFileName, name, IOP_STREAM_FILE_NAME_CHARS);
    node.PosCurr = node.PosStart = start;
    node.PosEnd = start + length;
    node.FileFlags = fileFlags;
    q.iWrite = (q.iWrite + 1) % IOP_STREAM_FILE_QUEUE_SIZE;
    // Raised after the entry is filled in, because IOP_Stream_GetCurrentFile takes the entry at
    // iRead as present once Num is above zero.
    q.Num++;
    if (q.Num > q.High)
        q.High = q.Num;
    if (fileFlags & IOP_STREAMFILE_LOOP) {
        stream->StreamFlags |= IOP_STREAM_FLAG_LOOPING_FILE;
        stream->RemainingBytes = kNoRemaining;
    } else if (stream->RemainingBytes != kNoRemaining) {
        stream->RemainingBytes += length;
    }
    return true;
}

IOP_StreamFile* IOP_Stream_GetCurrentFile(IOP_Stream* stream)
{
    return stream && stream->FileQueue.Num > 0 ? &stream->FileQueue.aNodes[stream->FileQueue.iRead] : nullptr;
}

uint32_t IOP_Stream_GetOpenFiles() { return IOP_StreamModule.OpenFiles; }

void IOP_Stream_CloseAllOpenFiles()
{
    for (int fd = 0; fd < 32; fd++) {
        if (!(IOP_StreamModule.OpenFiles & (1u << fd)))
            continue;
        // FileClose clears the descriptor's bit on the file thread, and that has happened by the
        // time this returns.
        CloseThroughFileThread(fd);
        // A stream that held it opens its file again for its next block.
        for (IOP_Stream* s = StreamList_GetFirst(); s; s = StreamList_GetNext(s))
            for (IOP_StreamFile& node : s->FileQueue.aNodes)
                if (node.FileHandle == fd)
                    node.FileHandle = -1;
    }
    ZK_IOP_CHECK(IOP_StreamModule.OpenFiles == 0, "all files should be closed now");
}

void IOP_Stream_SignalTransferCompleted(IOP_Stream* stream)
{
    // A stop can overtake a running transfer. The late signal is dropped here, so that it does not
    // set a closed stream back to idle.
    if (stream->Status == IOP_STREAM_STATUS_CLOSED) {
        printf("stream was closed in the middle of a DMA transfer\n");
        return;
    }
    // Data ready is accepted too, because a transfer can finish before IOP_Stream_Update has set
    // the transferring status.
    if (ZK_IOP_CHECK(stream->Status == IOP_STREAM_STATUS_DATA_READY || stream->Status == IOP_STREAM_STATUS_TRANSFERRING,
                     "the stream MUST be in the IOP_STREAM_STATUS_TRANSFERRING state for this signal to make any sense"))
        return;
    stream->NumTransfersCompleted++;
    IOP_StreamModule.NumTransfersCompletedTotal++;
    stream->NumBytesInBlockBuffer = 0;
    stream->Status = IOP_STREAM_STATUS_IDLE;
}

void IOP_Stream_Update(IOP_Stream* stream)
{
    if (!(stream->StreamFlags & IOP_STREAM_FLAG_STOP_REQUESTED)) {
        if (stream->Status == IOP_STREAM_STATUS_IDLE) {
            IOP_StreamFile* file = IOP_Stream_GetCurrentFile(stream);
            if (!file) {
                stream->StreamFlags |= IOP_STREAM_FLAG_OUT_OF_DATA;
            } else {
                stream->StreamFlags &= ~IOP_STREAM_FLAG_OUT_OF_DATA;
                // The flag is used up at the file's first block, so a looping file waits for its
                // signal once and not on each round.
                if (file->FileFlags & IOP_STREAMFILE_WAIT_SIGNAL) {
                    file->FileFlags &= ~IOP_STREAMFILE_WAIT_SIGNAL;
                    stream->SignalSemaphore++;
                }
                stream->Status = IOP_STREAM_STATUS_READING;
                const bool exhausted = ReadBlock(stream, file);
                // A stop during the read may have emptied the queue meanwhile.
                if (exhausted && IOP_Stream_GetCurrentFile(stream) == file) {
                    if (file->FileFlags & IOP_STREAMFILE_LOOP) {
                        file->PosCurr = file->PosStart;
                    } else {
                        RetireCurrentFile(stream);
                        if (stream->FileQueue.Num == 0)
                            stream->StreamFlags |= IOP_STREAM_FLAG_OUT_OF_DATA;
                    }
                }
                // An empty stretch leaves no bytes in the buffer; the stream stays idle and the
                // next update goes on with the following entry.
                stream->Status = stream->NumBytesInBlockBuffer ? IOP_STREAM_STATUS_DATA_READY : IOP_STREAM_STATUS_IDLE;
            }
        }
        if (stream->Status == IOP_STREAM_STATUS_DATA_READY && stream->SignalSemaphore <= 0 &&
            stream->pDataReadyCallback) {
            // Any result but 1 leaves the block ready, and it is offered again at the next update.
            // If the completion signal came during the callback, the status is already idle and
            // must stay so, or the stream would wait for a signal that has passed.
            if (stream->pDataReadyCallback(stream, stream->pDataReadyContext) == 1 &&
                stream->Status != IOP_STREAM_STATUS_IDLE)
                stream->Status = IOP_STREAM_STATUS_TRANSFERRING;
        }
    }
    // Tested anew instead of in an else branch, so that a stop requested during the read or the
    // callback takes effect in this same update.
    if (stream->StreamFlags & IOP_STREAM_FLAG_STOP_REQUESTED) {
        stream->DeltaBytes = 0;
        IOP_Stream_StopNow(stream);
        stream->StreamFlags &= ~IOP_STREAM_FLAG_STOP_REQUESTED;
        if (stream->StreamFlags & IOP_STREAM_FLAG_RESTART_REQUESTED) {
            // Follows IOP_Stream_StopNow because that sets the status to closed, and only the idle
            // status set here lets reading begin again.
            IOP_Stream_StartNow(stream);
            stream->StreamFlags &= ~IOP_STREAM_FLAG_RESTART_REQUESTED;
        }
    }
}

} // namespace iop
