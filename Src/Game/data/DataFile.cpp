/*
 * Reads files in one blocking step on top of the asynchronous file driver. The load functions
 * check the size, allocate from the main heap and hand over to Data_ReadExactly, which services
 * the library until the read has ended and then compares the bytes moved with the bytes asked for.
 */
#include "Game/data/DataFile.h"

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"

namespace {

// Carries the driver's result from the callback back to the waiting reader.
struct ReadState {
    uint32_t done;
    uint32_t status;
    uint32_t bytes;
};

void OnReadDone(ZkFile* file, void* /*buffer*/, uint32_t result, void* user)
{
    auto* s = static_cast<ReadState*>(user);
    s->status = file->status;
    s->bytes = result;
    s->done = 1;
}

} // namespace

int32_t Data_LoadWholeFile(void** bufferOut, const char* path)
{
    return Data_LoadWholeFileUpTo(bufferOut, path, uint32_t(INT32_MAX));
}

int32_t Data_LoadWholeFileUpTo(void** bufferOut, const char* path, uint32_t maxBytes)
{
    if (!bufferOut)
        return 0;
    *bufferOut = nullptr;
    if (!path)
        return 0;

    ZkFile file;
    if (!ZkFile_Open(&file, path))
        return 0;
    // The answer is a signed size: larger files are refused, not truncated.
    if (file.size == 0 || file.size > uint64_t(INT32_MAX) || file.size > maxBytes) {
        // An empty file is refused here as well, because a size of 0 is the answer for failure.
        ZkFile_Close(&file);
        return 0;
    }
    const uint32_t size = uint32_t(file.size);
    void* buffer = ZkHeap_Alloc(ZkLib_GetMainHeap(), size);
    if (!buffer) {
        ZkFile_Close(&file);
        return 0;
    }

    const int read = Data_ReadExactly(&file, buffer, size);
    ZkFile_Close(&file);
    if (!read) {
        // The buffer belongs to the caller only after a full read, so a failed one is freed here.
        ZkHeap_Free(buffer);
        return 0;
    }
    *bufferOut = buffer;
    return int32_t(size);
}

int Data_ReadExactly(ZkFile* file, void* buffer, uint32_t size)
{
    if (!file || !buffer)
        return 0;
    // The driver's answer tells the bytes moved: a short read is a failure,
    // not a smaller file.
    ReadState state{};
    if (ZkFile_ReadAsync(file, buffer, size, OnReadDone, &state)) {
        // The wait must not be cut short: the callback writes into state, which lives on this
        // stack frame.
        while (file->busy)
            ZkLib_Service();
    }
    return state.done && state.status == kZkFileOk && state.bytes == size ? 1 : 0;
}
