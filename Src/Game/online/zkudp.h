// The network layer's UDP link: one connection record per link, a thread
// per connection that does the socket work, a 4-slot send queue and up to 16
// received datagrams of at most 512 bytes.
#pragma once

#include <cstdint>
#include "Game/online/zknettypes.h"

struct ZkUdpWorker; // the connection's thread and its locks

// Clears the record, stores the addresses and ports and starts the thread,
// which opens the socket on the local port (local address 0: this console's
// own). Answers 1 once the socket is open, 0 when it cannot be opened.
int ZkUdp_Create(ZkUdpConnection* c, uint32_t localAddr, uint16_t localPort, uint32_t remoteAddr,
                 uint16_t remotePort);
// Stops and joins the thread (datagrams still queued for sending go out
// first) and marks the connection not created; nothing for one not created.
void ZkUdp_Destroy(ZkUdpConnection* c);
// Queues one datagram (1 to 512 bytes) for sending, waiting while the queue
// is full. Answers the length, or 0 when the connection is not created, its
// socket is not open or the length is out of range.
int ZkUdp_Send(ZkUdpConnection* c, const void* data, int length, uint32_t addr, uint16_t port);
// Takes the oldest received datagram: copies at most size bytes of it into
// buf, gives its source and answers the bytes copied; 0 when the connection
// is not created or not open or nothing was received.
int ZkUdp_Receive(ZkUdpConnection* c, void* buf, int size, uint32_t* addr, uint16_t* port);
