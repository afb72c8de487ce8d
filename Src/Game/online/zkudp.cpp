/*
 * Runs each UDP link on its own thread and passes datagrams between that thread and the game
 * through two ring queues in the connection record. ZkUdp_Create starts RunWorker and waits until
 * it has tried to open the socket. ZkUdp_Send then fills the send ring, which the thread empties
 * into the socket, while ReceiveWaiting fills the receive ring, which ZkUdp_Receive empties. The
 * thread makes its socket calls with the lock released, so a caller never waits for one to finish
 * just to reach a queue. ZkUdp_Destroy asks the thread to stop, wakes it and joins it.
 */
#include "Game/online/zkudp.h"

#include "Platform/net/net.h"
#include "Platform/net/net_thread.h"

#include <cstring>

// The thread's side of a connection. The queues in the record are shared
// between the game's thread and this one and are touched only under `lock`,
// whose change signal says that the socket was opened or a send slot freed.
struct ZkUdpWorker {
    NetLinkLock* lock = nullptr;
    NetSocketThread* thread = nullptr;
    NetWaker waker;
    bool started = false;            // the thread has tried to open the socket
    // Set by ZkUdp_Destroy under the lock; the thread obeys it only once the send queue is empty.
    bool stop = false;
};

namespace {

constexpr int kWaitMs = 100;

// Holds a link's lock for the rest of the scope.
class Held {
public:
    explicit Held(NetLinkLock* lock) : m_lock(lock) { Net_LockLink(m_lock); }
    ~Held() { Net_UnlockLink(m_lock); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    NetLinkLock* m_lock;
};

void ReceiveWaiting(ZkUdpConnection* c, int sock)
{
    ZkUdpWorker* w = c->worker;
    uint8_t buf[kZkUdpMaxDatagram];
    for (;;) {
        {
            Held g(w->lock);
            // A full queue leaves further datagrams in the socket's own buffer
            // until the game takes some.
            if (c->receiveCount >= kZkUdpReceiveSlots)
                return;
        }
        uint32_t addr = 0;
        uint16_t port = 0;
        int n = Net_ReceiveFrom(sock, buf, sizeof buf, &addr, &port);
        if (n == kNetNothing || n == kNetFailed)
            return;
        if (n <= 0)
            continue; // empty or longer than any datagram of the link: dropped
        // The lock was released during the socket read, yet the slot found above is still free:
        // only this thread adds to the receive queue, and the game only removes.
        Held g(w->lock);
        ZkUdpDatagram& d = c->receiveQueue[(c->receiveHead + c->receiveCount) % kZkUdpReceiveSlots];
        d.addr = addr;
        d.port = port;
        d.length = uint16_t(n);
        std::memcpy(d.data, buf, size_t(n));
        ++c->receiveCount;
    }
}

void RunWorker(void* arg)
{
    auto* c = static_cast<ZkUdpConnection*>(arg);
    ZkUdpWorker* w = c->worker;
    int sock = Net_OpenUdp(c->localAddr, c->localPort);
    {
        Held g(w->lock);
        c->open = sock >= 0 ? 1 : 0;
        w->started = true;
    }
    Net_SignalLinkChange(w->lock);
    if (sock < 0)
        return;

    ZkUdpDatagram out;
    for (;;) {
        for (;;) {
            {
                Held g(w->lock);
                if (c->sendCount == 0)
                    break;
                // The datagram is copied out so that its slot can be reused at once and the send
                // can run without the lock. The signal below wakes a ZkUdp_Send that waits for a
                // slot.
                out = c->sendQueue[c->sendHead];
                c->sendHead = (c->sendHead + 1) % kZkUdpSendSlots;
                --c->sendCount;
            }
            Net_SignalLinkChange(w->lock);
            Net_SendTo(sock, out.data, out.length, out.addr, out.port);
        }
        bool stopping, room;
        {
            Held g(w->lock);
            // The count is read again because the game may have queued a datagram since the loop
            // above found none; in that case the outer loop goes round once more before stopping.
            stopping = w->stop && c->sendCount == 0;
            room = c->receiveCount < kZkUdpReceiveSlots;
        }
        if (stopping)
            break;
        if (Net_Wait(sock, room, &w->waker, kWaitMs) & kNetReadable)
            ReceiveWaiting(c, sock);
    }
    {
        Held g(w->lock);
        c->open = 0;
    }
    Net_Close(sock);
}

// The thread must already be ending when this is called, or the join would not return. The join
// comes first because the thread uses the waker and the lock until it ends.
void JoinAndFree(ZkUdpConnection* c)
{
    ZkUdpWorker* w = c->worker;
    Net_JoinSocketThread(w->thread);
    Net_CloseWaker(&w->waker);
    Net_DestroyLinkLock(w->lock);
    delete w;
    c->worker = nullptr;
    c->created = 0;
    c->open = 0;
}

} // namespace

int ZkUdp_Create(ZkUdpConnection* c, uint32_t localAddr, uint16_t localPort, uint32_t remoteAddr,
                 uint16_t remotePort)
{
    if (!c)
        return 0;
    // The flag is read before the record is cleared, so the caller must pass a zeroed record or
    // one that has been through here before.
    if (c->created)
        ZkUdp_Destroy(c); // a second create must not strand the first thread
    std::memset(static_cast<void*>(c), 0, sizeof *c);
    c->localAddr = localAddr;
    c->localPort = localPort;
    c->remoteAddr = remoteAddr;
    c->remotePort = remotePort;
    ZkUdpWorker* w = new ZkUdpWorker;
    w->lock = Net_CreateLinkLock();
    if (!w->lock || !Net_OpenWaker(&w->waker)) {
        Net_DestroyLinkLock(w->lock);
        delete w;
        return 0;
    }
    // Stored before the thread starts, because RunWorker reads it first thing.
    c->worker = w;
    c->created = 1;
    w->thread = Net_StartSocketThread(RunWorker, c);
    if (!w->thread) {
        JoinAndFree(c);
        return 0;
    }
    bool open;
    {
        Held g(w->lock);
        // The flag is tested before each wait, so a signal sent before this point is not missed
        // and an unrelated one does not end the wait.
        while (!w->started)
            Net_WaitLinkChange(w->lock);
        open = c->open != 0;
    }
    if (!open) {
        JoinAndFree(c);
        return 0;
    }
    return 1;
}

void ZkUdp_Destroy(ZkUdpConnection* c)
{
    if (!c || !c->created || !c->worker)
        return;
    {
        Held g(c->worker->lock);
        c->worker->stop = true;
    }
    Net_Wake(&c->worker->waker);
    JoinAndFree(c);
}

int ZkUdp_Send(ZkUdpConnection* c, const void* data, int length, uint32_t addr, uint16_t port)
{
    if (!c || !c->created || !c->worker || !data || length <= 0 || length > kZkUdpMaxDatagram)
        return 0;
    ZkUdpWorker* w = c->worker;
    {
        Held g(w->lock);
        while (c->open && c->sendCount >= kZkUdpSendSlots)
            Net_WaitLinkChange(w->lock);
        if (!c->open)
            return 0;
        // The free slot follows the newest entry: with head 3 and 2 queued it is (3 + 2) % 4 = 1.
        ZkUdpDatagram& d = c->sendQueue[(c->sendHead + c->sendCount) % kZkUdpSendSlots];
        d.addr = addr;
        d.port = port;
        d.length = uint16_t(length);
        std::memcpy(d.data, data, size_t(length));
        ++c->sendCount;
    }
    Net_Wake(&w->waker);
    return length;
}

int ZkUdp_Receive(ZkUdpConnection* c, void* buf, int size, uint32_t* addr, uint16_t* port)
{
    if (!c || !c->created || !c->worker || !buf || size <= 0)
        return 0;
    ZkUdpWorker* w = c->worker;
    bool wasFull;
    int n;
    {
        Held g(w->lock);
        if (!c->open || c->receiveCount == 0)
            return 0;
        wasFull = c->receiveCount == kZkUdpReceiveSlots;
        const ZkUdpDatagram& d = c->receiveQueue[c->receiveHead];
        // A datagram longer than the buffer is cut: 300 bytes read into 100 give 100, and the rest
        // is lost when the slot is released below.
        n = d.length < size ? d.length : size;
        std::memcpy(buf, d.data, size_t(n));
        if (addr)
            *addr = d.addr;
        if (port)
            *port = d.port;
        c->receiveHead = (c->receiveHead + 1) % kZkUdpReceiveSlots;
        --c->receiveCount;
    }
    if (wasFull)
        Net_Wake(&w->waker); // the thread stopped reading while the queue was full
    return n;
}
