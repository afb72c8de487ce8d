// The CD sector reader of zkiopfile: reads of bytes at an offset of a file that
// starts at a disc sector, served from a 64 KB ring of 32 sectors that is
// refilled ahead of the reader while the drive streams.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

namespace iop {

constexpr uint32_t ZKCD_SECTOR_SIZE = 2048;
constexpr uint32_t ZKCD_RING_SECTORS = 32;
constexpr uint32_t ZKCD_RING_BYTES = ZKCD_SECTOR_SIZE * ZKCD_RING_SECTORS;
constexpr uint32_t ZKCD_MAX_WAIT_BYTES = 0x10000;
// Sectors kept behind the last byte handed out.
constexpr uint32_t ZKCD_KEEP_BEHIND = 4;
constexpr uint32_t ZKCD_MAX_LSN_DVD = 0x240000;
constexpr uint32_t ZKCD_MAX_LSN_CD = 0x50000;
// A disc that stays unreadable is given up on: after this many read errors in a
// row within one read, or when a read command is refused this many times.
constexpr uint32_t ZKCD_MAX_READ_ERRORS = 8;
constexpr uint32_t ZKCD_MAX_COMMAND_TRIES = 3;

struct ZKCDBUFFER {
    uint32_t IsUsed;
    uint32_t IsFillingInProgress;
    uint32_t DoNotUpdate;
    uint32_t IsEmpty;
    Ptr32<uint8_t> Data;
    uint32_t Head;
    uint32_t Tail;
    uint32_t HeadLsn;
    uint32_t SectorsRequested;
    uint32_t SectorsStolen;
    uint32_t AmountRedByTheMoment;
    Ptr32<ZKCDBUFFER> Next;
    Ptr32<ZKCDBUFFER> Prev;
};
static_assert(sizeof(ZKCDBUFFER) == 52);
static_assert(offsetof(ZKCDBUFFER, Next) == 44 && offsetof(ZKCDBUFFER, Prev) == 48);

struct ZKCDREADER {
    uint32_t MaxLSN;
    uint32_t IsDVD;
    uint32_t Breaking;
    Ptr32<ZKCDBUFFER> CurrentlyUpdating;
    Ptr32<ZKCDBUFFER> MainGoal;
    ZKCDBUFFER BufferList;
    ZKCDBUFFER Buffers[1];
    uint32_t CacheHit;
    int32_t AsyncCompleteNotification;
    // Failed reads in a row (errors and refused commands) since the last good one.
    uint32_t FailedReads;
    // Set once the disc was given up on during the current read.
    uint32_t GaveUp;
};

extern ZKCDREADER ZkCDReader;

struct ZKCDREADER_FILE_INFO {
    uint64_t Size;
    uint32_t Lsn;
};

void ZkCDReader_InitModule();
void ZkCDReader_DeinitModule();
bool ZkCDReader_SearchFile(ZKCDREADER_FILE_INFO* info, const char* path);
uint32_t ZkCDReader_Read(uint32_t lsn, uint64_t offset, uint32_t size, void* destination);

ZKCDBUFFER* ZkCDBuffer_GetBySector(uint32_t lsn);
ZKCDBUFFER* ZkCDBuffer_GetEmpty(uint32_t lsn);
bool ZkCDBuffer_HasEnoughData(ZKCDBUFFER* buffer, uint32_t lsn, uint32_t bytes);
void ZkCDBuffer_SkipHeadToLsn(ZKCDBUFFER* buffer, uint32_t lsn, bool keepBehind);
// True once the bytes are in the ring; false when they cannot come (a bad
// request, or a disc that stays unreadable).
bool ZkCDBuffer_WaitForData(ZKCDBUFFER* buffer, uint32_t lsn, uint32_t bytes);
uint32_t ZkCDBuffer_ExtractData(ZKCDBUFFER* buffer, uint32_t lsn, uint32_t offsetInSector, uint32_t bytes,
                                void* destination);
uint32_t ZkCDBuffer_GetNumberOfAvailableSectors(ZKCDBUFFER* buffer);

void ZkCDReader_Update(int flag);
bool ZkCDReader_ReadSectors(uint32_t lsn, uint32_t count, uint8_t* destination, ZKCDBUFFER* buffer);
void ZkCDReader_Break();
void ZkCDReader_SuspendBufferUpdate(ZKCDBUFFER* buffer, bool restart);
void ZkCDReader_ResumeBufferUpdate(ZKCDBUFFER* buffer);
void ZkCDReader_UpdateBuffer(ZKCDBUFFER* buffer);
void ZkCDReader_SetMainGoal(ZKCDBUFFER* buffer);
void ZkCDReader_Callback(int kind);

void ZkCDBuffer_ListInit();
void ZkCDBuffer_ListDeinit();
ZKCDBUFFER* ZkCDBuffer_ListGetHead();
ZKCDBUFFER* ZkCDBuffer_ListGetTail();
ZKCDBUFFER* ZkCDBuffer_ListGetNext(ZKCDBUFFER* buffer);
ZKCDBUFFER* ZkCDBuffer_ListGetPrev(ZKCDBUFFER* buffer);
void ZkCDBuffer_ListAddToHead(ZKCDBUFFER* buffer);
void ZkCDBuffer_ListAddToTail(ZKCDBUFFER* buffer);
void ZkCDBuffer_ListRemoveItem(ZKCDBUFFER* buffer);

} // namespace iop
