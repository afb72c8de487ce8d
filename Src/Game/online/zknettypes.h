// The network records that the game's own records are built from: a UDP
// connection with its datagram queues.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ZkUdpWorker;

constexpr int kZkUdpMaxDatagram = 512;

constexpr int kZkUdpSendSlots = 4;

constexpr int kZkUdpReceiveSlots = 16;

struct ZkUdpDatagram {
    uint32_t addr;  // destination (send queue) or source (receive queue)
    uint16_t port;
    uint16_t length;
    uint8_t data[kZkUdpMaxDatagram];
};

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
