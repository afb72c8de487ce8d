/*
 * Runs a function on a new thread whose stack is the region reserved in EE memory, blocks the
 * caller until it returns, and hands back its result.
 */
#include "Platform/ee/ee_thread.h"

#include "Platform/ee/ee_memory.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct EeStart {
    const std::function<int()>* fn;
    int result;
};

thread_local bool t_isEe = false;
int s_priority = 0;

void* EeThreadMain(void* arg)
{
    auto* start = static_cast<EeStart*>(arg);
    t_isEe = true;
    start->result = (*start->fn)();
    t_isEe = false;
    return nullptr;
}

} // namespace

int Ee_RunOnEeThread(const std::function<int()>& fn)
{
    Ee_InitMemory();
    // Lives on the caller's stack; the new thread may use it because the join below comes before
    // this function returns.
    EeStart start{&fn, 0};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // Each call places its thread on the same region, so two calls must not overlap.
    if (pthread_attr_setstack(&attr, Ee_GetStackBase(), Ee_GetStackSize()) != 0) {
        std::fprintf(stderr, "ee: cannot place the EE thread's stack\n");
        std::abort();
    }
    pthread_t th;
    if (pthread_create(&th, &attr, EeThreadMain, &start) != 0) {
        std::fprintf(stderr, "ee: cannot start the EE thread\n");
        std::abort();
    }
    pthread_attr_destroy(&attr);
    pthread_join(th, nullptr);
    return start.result;
}

bool Ee_IsEeThread() { return t_isEe; }

int GetThreadId() { return 1; }

int ChangeThreadPriority(int threadId, int priority)
{
    (void)threadId;
    int old = s_priority;
    s_priority = priority;
    return old;
}

int Ee_GetThreadPriority() { return s_priority; }
