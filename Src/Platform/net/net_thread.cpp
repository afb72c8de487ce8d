/*
 * Builds the links' threads and locks on the standard library behind opaque structs, and turns a
 * failed allocation or thread start into null. A waiter locks, checks its condition, and repeats
 * Net_WaitLinkChange until it holds; the lock has to outlive every thread that uses it.
 */
#include "Platform/net/net_thread.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

struct NetSocketThread {
    std::thread thread;
};

struct NetLinkLock {
    std::mutex mutex;
    std::condition_variable changed;
};

NetSocketThread* Net_StartSocketThread(void (*serve)(void* arg), void* arg)
{
    if (!serve)
        return nullptr;
    auto* t = new (std::nothrow) NetSocketThread;
    if (!t)
        return nullptr;
    try {
        t->thread = std::thread(serve, arg);
    } catch (const std::system_error&) {
        delete t;
        return nullptr;
    }
    return t;
}

void Net_JoinSocketThread(NetSocketThread* thread)
{
    if (!thread)
        return;
    if (thread->thread.joinable())
        thread->thread.join();
    delete thread;
}

NetLinkLock* Net_CreateLinkLock() { return new (std::nothrow) NetLinkLock; }

void Net_DestroyLinkLock(NetLinkLock* lock) { delete lock; }

void Net_LockLink(NetLinkLock* lock) { lock->mutex.lock(); }

void Net_UnlockLink(NetLinkLock* lock) { lock->mutex.unlock(); }

void Net_WaitLinkChange(NetLinkLock* lock)
{
    // Takes over the mutex the caller has already locked instead of locking it twice; release then
    // keeps the destructor from unlocking it.
    std::unique_lock<std::mutex> held(lock->mutex, std::adopt_lock);
    lock->changed.wait(held);
    held.release(); // the caller still holds the lock
}

void Net_SignalLinkChange(NetLinkLock* lock) { lock->changed.notify_all(); }
