// The network layer's UDP link: one connection record per link, a thread
// per connection that does the socket work, a 4-slot send queue and up to 16
// received datagrams of at most 512 bytes.
#pragma once

#include <cstdint>

constexpr int kZkUdpMaxDatagram = 512;
constexpr int kZkUdpSendSlots = 4;
constexpr int kZkUdpReceiveSlots = 16;

struct ZkUdpDatagram {
    uint32_t addr;  // destination (send queue) or source (receive queue)
    uint16_t port;
    uint16_t length;
    uint8_t data[kZkUdpMaxDatagram];
};

struct ZkUdpWorker; // the connection's thread and its locks

// The caller owns the record; ZkUdp_Create fills it.
struct ZkUdpConnection {
    int32_t created;
    int32_t open; // the thread's socket is open
    uint32_t localAddr;
    uint16_t localPort;
    uint16_t remotePort;
    uint32_t remoteAddr;
    ZkUdpDatagram sendQueue[kZkUdpSendSlots];
    int32_t sendHead;
    int32_t sendCount;
    ZkUdpDatagram receiveQueue[kZkUdpReceiveSlots];
    int32_t receiveHead;
    int32_t receiveCount;
    ZkUdpWorker* worker;
};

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
