// The host threads of the game's network links. A link's socket work runs on
// a thread of its own, so that the game's thread never blocks on the
// network; what the two threads share is guarded by the link's lock, with a
// signal that tells a waiting thread that something changed.
#pragma once

struct NetSocketThread;
struct NetLinkLock;

// Starts serve(arg) on a new host thread; null when none can be started.
NetSocketThread* Net_StartSocketThread(void (*serve)(void* arg), void* arg);
// Waits until serve has returned and frees the thread; nothing for null.
void Net_JoinSocketThread(NetSocketThread* thread);

NetLinkLock* Net_CreateLinkLock();
void Net_DestroyLinkLock(NetLinkLock* lock);
void Net_LockLink(NetLinkLock* lock);
void Net_UnlockLink(NetLinkLock* lock);
// With the lock held: lets it go until a signal (or a spurious wake-up) and
// takes it again, so the caller checks its condition anew.
void Net_WaitLinkChange(NetLinkLock* lock);
// Wakes every thread waiting on the lock.
void Net_SignalLinkChange(NetLinkLock* lock);
