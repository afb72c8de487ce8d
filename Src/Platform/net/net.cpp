/*
 * Wraps the system's IPv4 UDP sockets, interface list and name lookup behind integer handles and
 * host-order numbers, converting to and from network order only where a system structure is filled
 * or read. A caller opens a socket, takes datagrams without blocking, and sleeps in Net_Wait until
 * one arrives or another thread writes to the waker's pipe. System failures come back as return
 * values, and the descriptors the caller holds are the only state that lasts between calls.
 */
#include "Platform/net/net.h"

#include "Platform/host/host.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Takes host-order values and stores them big-endian, as the socket calls need them. Address 0
// stays 0, which bind takes as every interface.
sockaddr_in MakeAddress(uint32_t addr, uint16_t port)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(addr);
    sa.sin_port = htons(port);
    return sa;
}

} // namespace

int Net_OpenUdp(uint32_t addr, uint16_t port)
{
    // A positive option wins even over port 0, so no free port is picked then; zero or less leaves
    // the caller's port in force.
    if (int local = Host_GetOptions().netLocalPort; local > 0)
        port = uint16_t(local);
    // Non-blocking mode is what lets Net_ReceiveFrom answer kNetNothing and Net_SendTo notice a
    // full buffer; close-on-exec keeps the socket out of programs this process starts.
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Host_WarnOnce(std::string("net: no UDP socket: ") + std::strerror(errno));
        return -1;
    }
    sockaddr_in sa = MakeAddress(addr, port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        Host_WarnOnce("net: cannot bind UDP " + Net_FormatAddress(addr) + ":" + std::to_string(port) +
                      ": " + std::strerror(errno));
        // Closed only after the warning is built, because close may overwrite the errno it
        // reports.
        close(fd);
        return -1;
    }
    return fd;
}

void Net_Close(int sock)
{
    if (sock >= 0)
        close(sock);
}

uint16_t Net_GetLocalPort(int sock)
{
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    // Asks the system for the bound port, so a socket opened with port 0 reports the one it was
    // really given.
    if (sock < 0 || getsockname(sock, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        return 0;
    return ntohs(sa.sin_port);
}

int Net_SendTo(int sock, const void* data, int len, uint32_t addr, uint16_t port)
{
    if (sock < 0 || len < 0 || (len > 0 && !data))
        return kNetFailed;
    sockaddr_in sa = MakeAddress(addr, port);
    // A buffer that stays full holds the caller for about a second (100 tries x 10 ms) before
    // kNetFailed. Interrupted calls use up tries too.
    for (int tries = 0; tries < 100; ++tries) {
        ssize_t n = sendto(sock, data, size_t(len), 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        // An empty datagram is legal and gives 0, so only a negative result is a failure.
        if (n >= 0)
            return int(n);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // The send buffer is full: wait for room rather than drop.
            pollfd p{sock, POLLOUT, 0};
            // The result is not needed: after a timeout or an interruption the next sendto finds
            // out whether there is room.
            poll(&p, 1, 10);
            continue;
        }
        return kNetFailed; // unreachable peers and the like: the datagram is lost, as on a network
    }
    return kNetFailed;
}

int Net_ReceiveFrom(int sock, void* buf, int size, uint32_t* addr, uint16_t* port)
{
    if (sock < 0 || size < 0 || (size > 0 && !buf))
        return kNetFailed;
    sockaddr_in sa{};
    socklen_t salen = sizeof sa;
    for (;;) {
        // MSG_TRUNC answers the datagram's real length, so an oversized one is
        // recognised instead of being taken cut short.
        ssize_t n = recvfrom(sock, buf, size_t(size), MSG_TRUNC, reinterpret_cast<sockaddr*>(&sa), &salen);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return kNetNothing;
            if (errno == ECONNREFUSED)
                continue; // an earlier datagram found no listener; nothing to take
            return kNetFailed;
        }
        // With size 1024 and a 1500-byte datagram n is 1500: buf already holds the first 1024
        // bytes, the rest is gone, and addr and port are left unset.
        if (n > size)
            return kNetTooLong;
        if (salen < sizeof sa || sa.sin_family != AF_INET)
            continue;
        if (addr)
            *addr = ntohl(sa.sin_addr.s_addr);
        if (port)
            *port = ntohs(sa.sin_port);
        // 0 means an empty datagram was taken; an empty queue is kNetNothing.
        return int(n);
    }
}

bool Net_OpenWaker(NetWaker* w)
{
    int fds[2];
    // Both ends are non-blocking: Net_Wake must not stall on a full pipe, and the draining loop in
    // Net_Wait ends when the pipe is empty.
    if (!w || pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    w->readFd = fds[0];
    w->writeFd = fds[1];
    return true;
}

void Net_CloseWaker(NetWaker* w)
{
    if (!w)
        return;
    if (w->readFd >= 0)
        close(w->readFd);
    if (w->writeFd >= 0)
        close(w->writeFd);
    // With -1 in both, a second close does nothing and Net_Wake and Net_Wait pass the waker over.
    w->readFd = w->writeFd = -1;
}

void Net_Wake(NetWaker* w)
{
    if (!w || w->writeFd < 0)
        return;
    // The byte stays in the pipe until it is read, so a wake-up sent before the other thread
    // starts waiting still ends that wait at once.
    char c = 1;
    // A full pipe already holds a wake-up; nothing is lost by failing here.
    ssize_t r = write(w->writeFd, &c, 1);
    (void)r;
}

int Net_Wait(int sock, bool wantRead, NetWaker* w, int timeoutMs)
{
    pollfd p[2];
    int n = 0;
    int sockIndex = -1, wakeIndex = -1;
    if (wantRead && sock >= 0) {
        p[n] = {sock, POLLIN, 0};
        sockIndex = n++;
    }
    if (w && w->readFd >= 0) {
        p[n] = {w->readFd, POLLIN, 0};
        wakeIndex = n++;
    }
    // With no entry filled, poll simply sleeps for the timeout; a negative timeout waits without
    // limit.
    int r = poll(p, nfds_t(n), timeoutMs);
    // An interrupted or failed poll also answers 0, so 0 does not prove that timeoutMs has passed.
    if (r <= 0)
        return 0;
    int result = 0;
    // A pending socket error counts as readable, so that the caller goes on to Net_ReceiveFrom,
    // which collects it.
    if (sockIndex >= 0 && (p[sockIndex].revents & (POLLIN | POLLERR)))
        result |= kNetReadable;
    if (wakeIndex >= 0 && (p[wakeIndex].revents & POLLIN)) {
        char drain[64];
        // Reads until the pipe is empty, so several wake-ups merge into one kNetWoken; a byte left
        // behind would end the next wait at once.
        while (read(w->readFd, drain, sizeof drain) > 0) {
        }
        result |= kNetWoken;
    }
    return result;
}

bool Net_ParseAddress(const std::string& text, uint32_t* addr)
{
    if (text.empty() || !addr)
        return false;
    in_addr a{};
    // Dotted text is settled here without the resolver, whose lookup of a name may block.
    if (inet_pton(AF_INET, text.c_str(), &a) == 1) {
        *addr = ntohl(a.s_addr);
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing each address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(text.c_str(), nullptr, &hints, &res) != 0 || !res)
        return false;
    bool ok = false;
    for (addrinfo* i = res; i; i = i->ai_next) {
        if (i->ai_family == AF_INET && i->ai_addrlen >= sizeof(sockaddr_in)) {
            *addr = ntohl(reinterpret_cast<sockaddr_in*>(i->ai_addr)->sin_addr.s_addr);
            ok = true;
            break;
        }
    }
    freeaddrinfo(res);
    return ok;
}

std::string Net_FormatAddress(uint32_t addr)
{
    // The top byte needs no mask: shifting a 32-bit value right by 24 leaves just 8 bits.
    return std::to_string(addr >> 24) + "." + std::to_string((addr >> 16) & 0xFF) + "." +
           std::to_string((addr >> 8) & 0xFF) + "." + std::to_string(addr & 0xFF);
}

uint32_t Net_GetLocalAddress()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return kNetLoopback;
    uint32_t found = kNetLoopback;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, so that is tested before the
        // family.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        found = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
        break;
    }
    freeifaddrs(list);
    return found;
}
