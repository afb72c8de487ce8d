// UDP sockets of the host: IPv4 datagrams on loopback or the host's own
// interfaces, the least the game's network layer needs. Every socket is its
// own handle, so two links in one process never share state.
//
// Addresses are IPv4 numbers with the first octet in the top byte
// (127.0.0.1 is 0x7F000001); ports are plain numbers.
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t kNetLoopback = 0x7F000001u;

// Results of Net_ReceiveFrom besides a length.
constexpr int kNetNothing = -1; // no datagram waiting
constexpr int kNetTooLong = -2; // a datagram longer than the buffer arrived and was dropped
constexpr int kNetFailed = -3;

// Opens a non-blocking UDP socket bound to addr:port (addr 0: every
// interface; port 0: any free port). The host's --net-local option, when
// given, replaces the port, so that two instances can share one host.
// Answers the socket, or -1 (the reason is printed once).
int Net_OpenUdp(uint32_t addr, uint16_t port);
void Net_Close(int sock);
// The port a socket is bound to, or 0.
uint16_t Net_GetLocalPort(int sock);

// Sends one datagram; answers the bytes sent or kNetFailed.
int Net_SendTo(int sock, const void* data, int len, uint32_t addr, uint16_t port);
// Takes one waiting datagram: answers its length (0 .. size) with its source,
// or kNetNothing, kNetTooLong or kNetFailed. Never writes past size bytes.
int Net_ReceiveFrom(int sock, void* buf, int size, uint32_t* addr, uint16_t* port);

// A waker lets another thread end a Net_Wait early.
struct NetWaker {
    int readFd = -1;
    int writeFd = -1;
};
bool Net_OpenWaker(NetWaker* w);
void Net_CloseWaker(NetWaker* w);
void Net_Wake(NetWaker* w);

constexpr int kNetReadable = 1;
constexpr int kNetWoken = 2;
// Waits up to timeoutMs for the socket to become readable (only when
// wantRead) or the waker to fire (its wake-ups are drained). Answers the bits
// of what happened, 0 on a timeout.
int Net_Wait(int sock, bool wantRead, NetWaker* w, int timeoutMs);

// A dotted IPv4 address or a host name, resolved to an IPv4 address.
bool Net_ParseAddress(const std::string& text, uint32_t* addr);
std::string Net_FormatAddress(uint32_t addr);
// The first IPv4 address of an interface that is up and not loopback, else
// the loopback address.
uint32_t Net_GetLocalAddress();
