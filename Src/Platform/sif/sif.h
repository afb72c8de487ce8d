// SIF, the link between the EE and the host IOP: remote procedure calls (the
// server side runs on IOP threads, the client side on the EE thread) and DMA
// from IOP memory into EE memory.
//
// A call copies its request when it is made, queues it for the server's thread
// and wakes that thread; the server's RPC loop copies the request into the
// server's buffer, runs the server function and keeps the reply it answers. A
// synchronous call waits for the reply and copies it into the caller's buffer. A
// no-wait call returns at once; its reply is copied and its end function run on
// the EE thread at the next safe point: sceSifCheckStatRpc, a synchronous call,
// or Sif_ServiceEe().
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

namespace iop {

typedef void* (*SifRpcFunc)(int function, void* buffer, int size);

struct SifRpcDataQueue;

struct SifRpcServerData {
    int sid;
    SifRpcFunc func;
    void* buffer;
    uint32_t bufferSize;
    SifRpcFunc cfunc;
    void* cbuffer;
    SifRpcDataQueue* queue;
    SifRpcServerData* next;
};

struct SifRpcDataQueue {
    int threadId;
    SifRpcServerData* servers;
    SifRpcDataQueue* next;
    int active;
};

void sceSifInitRpc(int mode);
// The queue's requests are served by the given thread's RPC loop.
void sceSifSetRpcQueue(SifRpcDataQueue* queue, int threadId);
// The host's one addition is the last argument, the size of the receive buffer:
// a call whose request is larger is refused instead of overrunning the buffer.
void sceSifRegisterRpc(SifRpcServerData* server, int sid, SifRpcFunc func, void* buffer, SifRpcFunc cfunc,
                       void* cbuffer, SifRpcDataQueue* queue, uint32_t bufferSize);
// Serves the queue until it is removed. Sleeps while no request is waiting.
void sceSifRpcLoop(SifRpcDataQueue* queue);
SifRpcServerData* sceSifRemoveRpc(SifRpcServerData* server, SifRpcDataQueue* queue);
SifRpcDataQueue* sceSifRemoveRpcQueue(SifRpcDataQueue* queue);

// DMA from the IOP into EE memory. Every destination range is checked against
// EE memory first (the program's code and read-only data are no destination);
// a list with a bad entry is refused whole (answer 0).
struct SifDmaTransfer {
    const void* src;
    uint32_t dest; // EE address
    int size;
    int attr;
};

uint32_t sceSifSetDma(const SifDmaTransfer* list, int count); // transfer id, 0 = not queued
int sceSifDmaStat(uint32_t id);                                // negative once done

// The address SIF DMA reaches for an EE address. The console drops the top
// four bits (the cached and uncached mirrors of main RAM); the host maps EE
// memory once and without mirrors, so an EE address is its own.
inline uint32_t Sif_EePhysicalAddress(uint32_t eeAddress) { return eeAddress; }

} // namespace iop

// ---- the EE's side ----

typedef void (*SifRpcEndFunc)(void* param);

struct SifRpcClientData {
    Ptr32<iop::SifRpcServerData> server; // the bound server; 0 while unbound
    uint32_t sid;
    uint32_t busy;                       // non-zero while a call is in flight
    uint32_t call;                       // the host's number of that call
};

enum : unsigned { kSifRpcNoWait = 1 };

void sceSifInitRpc(unsigned mode);
// Binds the client to a registered server. 0 with the server link set when the
// server is there, 0 with the link empty while it is not (yet), negative when
// the IOP is not running.
int sceSifBindRpc(SifRpcClientData* client, int sid, int mode);
// 0 when the call was made (and, when synchronous, answered); negative when it
// was refused: no server, a request larger than the server's buffer, or an IOP
// that can never answer.
int sceSifCallRpc(SifRpcClientData* client, int function, unsigned mode, const void* send, int sendSize,
                  void* receive, int receiveSize, SifRpcEndFunc end, void* endParam);
// Non-zero while the client's call is in flight. Runs finished calls' end functions.
int sceSifCheckStatRpc(SifRpcClientData* client);
// Copies the replies and runs the end functions of finished no-wait calls;
// answers how many. The EE's service pump calls it; on any other thread it
// does nothing.
int Sif_ServiceEe();

// The IOP's heap, from the EE: blocks of IOP memory by their IOP address (the
// host address of the block, which lies below 4 GiB). 0 when no free block
// is that large (or the size is 0 or more than IOP memory).
uint32_t sceSifAllocIopHeap(uint32_t size);
// 0, or -1 when the address is no block the heap gave out.
int sceSifFreeIopHeap(uint32_t iopAddress);

// The IOP rebooted: servers are gone; calls in flight fail (their clients stop
// being busy, their end functions do not run).
void Sif_OnIopReset();
