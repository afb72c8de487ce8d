// SIF remote procedure calls between the EE thread and the host IOP.
#include "Platform/sif/sif.h"

#include "Platform/ee/ee_list.h"
#include "Platform/ee/ee_thread.h"
#include "Platform/host/host.h"
#include "Platform/iop/iop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Call {
    uint64_t id = 0;
    iop::SifRpcServerData* server = nullptr;
    int function = 0;
    std::vector<uint8_t> request;
    void* receive = nullptr;
    int receiveSize = 0;
    SifRpcEndFunc end = nullptr;
    void* endParam = nullptr;
    SifRpcClientData* client = nullptr;
    bool noWait = false;
    bool done = false;
    int status = 0;
    std::vector<uint8_t> reply;
};
using CallPtr = std::shared_ptr<Call>;

// A queue's servers in the order they registered.
using ServerList = ZkListLink<&iop::SifRpcServerData::next>;
using QueueList = ZkListLink<&iop::SifRpcDataQueue::next>;

std::mutex s_lock;
std::condition_variable s_done;
std::vector<iop::SifRpcServerData*> s_servers;
std::map<iop::SifRpcDataQueue*, std::deque<CallPtr>> s_queues;
std::set<CallPtr> s_serving;
std::deque<CallPtr> s_finished; // no-wait calls whose end is still to run on the EE
// s_finished's length, written under the lock: the EE's service polls it
// every frame and takes the lock only when there is something to deliver.
std::atomic<size_t> s_finishedCount{0};
uint64_t s_nextCall = 1;

bool IsRegistered(const iop::SifRpcServerData* sd)
{
    return std::find(s_servers.begin(), s_servers.end(), sd) != s_servers.end();
}

void FinishLocked(const CallPtr& c, int status)
{
    if (c->done)
        return;
    c->done = true;
    c->status = status;
    if (c->noWait) {
        s_finished.push_back(c);
        s_finishedCount.store(s_finished.size(), std::memory_order_release);
    }
    s_done.notify_all();
}

void FailQueued(iop::SifRpcDataQueue* q, const iop::SifRpcServerData* onlyServer)
{
    auto it = s_queues.find(q);
    if (it == s_queues.end())
        return;
    auto& calls = it->second;
    for (auto c = calls.begin(); c != calls.end();) {
        if (!onlyServer || (*c)->server == onlyServer) {
            FinishLocked(*c, -1);
            c = calls.erase(c);
        } else {
            ++c;
        }
    }
}

void Serve(const CallPtr& c)
{
    iop::SifRpcServerData* sd = c->server;
    {
        std::lock_guard<std::mutex> lock(s_lock);
        if (!IsRegistered(sd)) {
            FinishLocked(c, -1);
            return;
        }
        s_serving.insert(c);
    }
    const int size = int(c->request.size());
    if (size > 0)
        std::memcpy(sd->buffer, c->request.data(), size_t(size));
    void* reply = sd->func ? sd->func(c->function, sd->buffer, size) : nullptr;
    std::vector<uint8_t> copy;
    if (reply && c->receiveSize > 0) {
        const uint8_t* r = static_cast<const uint8_t*>(reply);
        size_t n = size_t(c->receiveSize);
        // A reply inside the receive buffer is not read past that buffer's end.
        const uint8_t* b = static_cast<const uint8_t*>(sd->buffer);
        if (b && r >= b && r < b + sd->bufferSize)
            n = std::min(n, size_t(b + sd->bufferSize - r));
        copy.assign(r, r + n);
    }
    if (sd->cfunc)
        sd->cfunc(c->function, sd->cbuffer, 0);
    std::lock_guard<std::mutex> lock(s_lock);
    s_serving.erase(c);
    c->reply = std::move(copy);
    FinishLocked(c, 0);
}

// On the EE thread: the reply goes into the caller's buffer.
void DeliverReply(const Call& c)
{
    if (c.status == 0 && c.receive && !c.reply.empty())
        std::memcpy(c.receive, c.reply.data(), std::min(c.reply.size(), size_t(c.receiveSize)));
    if (c.client && c.client->call == uint32_t(c.id))
        c.client->busy = 0;
}

} // namespace

// ==== the IOP's side ====

namespace iop {

void sceSifInitRpc(int mode) { (void)mode; }

void sceSifSetRpcQueue(SifRpcDataQueue* queue, int threadId)
{
    if (!queue)
        return;
    std::lock_guard<std::mutex> lock(s_lock);
    queue->threadId = threadId;
    queue->servers = nullptr;
    ZkList_ClearLinks<QueueList>(queue);
    queue->active = 1;
    s_queues[queue];
}

void sceSifRegisterRpc(SifRpcServerData* server, int sid, SifRpcFunc func, void* buffer, SifRpcFunc cfunc,
                       void* cbuffer, SifRpcDataQueue* queue, uint32_t bufferSize)
{
    if (!server || !queue)
        return;
    std::lock_guard<std::mutex> lock(s_lock);
    server->sid = sid;
    server->func = func;
    server->buffer = buffer;
    server->bufferSize = buffer ? bufferSize : 0;
    server->cfunc = cfunc;
    server->cbuffer = cbuffer;
    server->queue = queue;
    // Registered again, it ends its queue's list.
    ZkList_ClearLinks<ServerList>(server);
    if (!ZkList_Contains<ServerList>(queue->servers, server))
        ZkList_PushBack<ServerList>(queue->servers, server);
    if (!IsRegistered(server))
        s_servers.push_back(server);
}

void sceSifRpcLoop(SifRpcDataQueue* queue)
{
    for (;;) {
        CallPtr c;
        {
            std::lock_guard<std::mutex> lock(s_lock);
            auto it = s_queues.find(queue);
            if (it == s_queues.end() || !queue->active)
                return;
            if (!it->second.empty()) {
                c = it->second.front();
                it->second.pop_front();
            }
        }
        if (c)
            Serve(c);
        else if (SleepThread() == kIopErrContext)
            return;
    }
}

SifRpcServerData* sceSifRemoveRpc(SifRpcServerData* server, SifRpcDataQueue* queue)
{
    if (!server || !queue)
        return nullptr;
    std::lock_guard<std::mutex> lock(s_lock);
    if (!ZkList_Contains<ServerList>(queue->servers, server))
        return nullptr;
    ZkList_Remove<ServerList>(queue->servers, server);
    s_servers.erase(std::remove(s_servers.begin(), s_servers.end(), server), s_servers.end());
    FailQueued(queue, server);
    return server;
}

SifRpcDataQueue* sceSifRemoveRpcQueue(SifRpcDataQueue* queue)
{
    int thread = 0;
    {
        std::lock_guard<std::mutex> lock(s_lock);
        auto it = s_queues.find(queue);
        if (it == s_queues.end())
            return nullptr;
        FailQueued(queue, nullptr);
        s_queues.erase(it);
        for (SifRpcServerData* sd = queue->servers; sd; sd = sd->next)
            s_servers.erase(std::remove(s_servers.begin(), s_servers.end(), sd), s_servers.end());
        queue->active = 0;
        thread = queue->threadId;
    }
    // The loop sees the queue gone the next time it looks.
    if (thread > 0 && thread != GetThreadId())
        WakeupThread(thread);
    return queue;
}

} // namespace iop

// ==== the EE's side ====

void sceSifInitRpc(unsigned mode) { (void)mode; }

int sceSifBindRpc(SifRpcClientData* client, int sid, int mode)
{
    (void)mode;
    if (!client)
        return -1;
    client->server = nullptr;
    client->sid = uint32_t(sid);
    client->busy = 0;
    client->call = 0;
    if (!Iop_IsBooted())
        return -1;
    for (int attempt = 0; attempt < 2; attempt++) {
        {
            std::lock_guard<std::mutex> lock(s_lock);
            for (auto it = s_servers.rbegin(); it != s_servers.rend(); ++it) {
                if ((*it)->sid == sid) {
                    client->server = *it;
                    return 0;
                }
            }
        }
        Iop_WaitIdle(1000); // a module just started may not have registered yet
    }
    return 0;
}

int sceSifCallRpc(SifRpcClientData* client, int function, unsigned mode, const void* send, int sendSize,
                  void* receive, int receiveSize, SifRpcEndFunc end, void* endParam)
{
    if (!client || !client->server || sendSize < 0 || receiveSize < 0 || (sendSize > 0 && !send) ||
        (receiveSize > 0 && !receive))
        return -1;
    // A seeded run hands each call to a settled IOP, so that what it finds
    // there does not depend on how far the IOP's threads have got.
    const bool inStep = Host_GetOptions().seed >= 0;
    if (inStep)
        Iop_WaitIdle();
    CallPtr c = std::make_shared<Call>();
    int thread = 0;
    {
        std::lock_guard<std::mutex> lock(s_lock);
        iop::SifRpcServerData* sd = client->server.Get();
        if (!IsRegistered(sd) || !sd->queue || !s_queues.count(sd->queue))
            return -2;
        if (uint32_t(sendSize) > sd->bufferSize) {
            Host_WarnOnce("sif: a call's request is larger than its server's buffer; refused");
            return -3;
        }
        c->id = s_nextCall++;
        c->server = sd;
        c->function = function;
        c->request.assign(static_cast<const uint8_t*>(send), static_cast<const uint8_t*>(send) + sendSize);
        c->receive = receive;
        c->receiveSize = receiveSize;
        c->end = end;
        c->endParam = endParam;
        c->client = client;
        c->noWait = (mode & kSifRpcNoWait) != 0;
        s_queues[sd->queue].push_back(c);
        thread = sd->queue->threadId;
        client->busy = 1;
        client->call = uint32_t(c->id);
    }
    Iop_PostInterrupt([thread] { iop::iWakeupThread(thread); });
    // A seeded run answers every call before the EE goes on, so that the
    // EE sees each reply at the same point of every run; the reply of a
    // call without waiting is still delivered by the EE's next service.
    if (c->noWait && !inStep)
        return 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(s_lock);
            if (s_done.wait_for(lock, std::chrono::milliseconds(2), [&] { return c->done; }))
                break;
        }
        if (!c->noWait)
            Sif_ServiceEe();
        // On the field clock the IOP's waits for time end while the EE waits.
        if (Iop_SkipToNextEvent())
            continue;
        // An IOP that has nothing to run and nothing to wait for never answers.
        const bool stuck = Iop_IsStuck();
        std::lock_guard<std::mutex> lock(s_lock);
        if (c->done)
            break;
        if (stuck) {
            Host_WarnOnce("sif: the IOP cannot answer a call (it waits for time that does not pass, or for "
                          "nothing); the call fails");
            for (auto& [q, calls] : s_queues)
                calls.erase(std::remove(calls.begin(), calls.end(), c), calls.end());
            FinishLocked(c, -1);
            break;
        }
    }
    // ... and goes on once what the call set going on the IOP has settled.
    if (inStep)
        Iop_WaitIdle();
    if (c->noWait)
        return 0;
    DeliverReply(*c);
    return c->status == 0 ? 0 : -1;
}

int Sif_ServiceEe()
{
    if (!Ee_IsEeThread())
        return 0; // end functions belong to the EE thread
    int n = 0;
    // A call finished after this look is delivered by the next service, as
    // it would be had it finished after the lock below.
    while (s_finishedCount.load(std::memory_order_acquire) != 0) {
        CallPtr c;
        {
            std::lock_guard<std::mutex> lock(s_lock);
            if (s_finished.empty())
                break;
            c = s_finished.front();
            s_finished.pop_front();
            s_finishedCount.store(s_finished.size(), std::memory_order_release);
        }
        DeliverReply(*c);
        if (c->status == 0 && c->end)
            c->end(c->endParam);
        n++;
    }
    return n;
}

int sceSifCheckStatRpc(SifRpcClientData* client)
{
    Sif_ServiceEe();
    if (!client)
        return 0;
    if (client->busy)
        std::this_thread::yield(); // callers poll this in a loop: let the IOP run
    return client->busy ? 1 : 0;
}

void Sif_OnIopReset()
{
    std::lock_guard<std::mutex> lock(s_lock);
    for (auto& [q, calls] : s_queues)
        for (CallPtr& c : calls)
            FinishLocked(c, -1);
    for (const CallPtr& c : s_serving)
        FinishLocked(c, -1);
    s_serving.clear();
    s_queues.clear();
    s_servers.clear();
}
