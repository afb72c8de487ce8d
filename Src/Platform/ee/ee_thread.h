// The EE thread: the one host thread that runs the game, on a stack inside EE
// memory so that addresses of locals fit in 4-byte fields too.
#pragma once

#include <functional>

// Runs fn on the EE thread and waits for it; answers what fn answered.
int Ee_RunOnEeThread(const std::function<int()>& fn);

// True on the EE thread.
bool Ee_IsEeThread();

// Kernel thread calls the game makes. Threads other than the EE main thread
// do not exist on the host, so the priority is only recorded.
int GetThreadId();
int ChangeThreadPriority(int threadId, int priority);
int Ee_GetThreadPriority();
