// The threads of the sound and stream modules: each starts at priority 28 with
// a 4 KiB stack, and an update thread sleeps until woken for each pass.
#pragma once

#include "Platform/iop/iop.h"

namespace iop {

// Creates and starts a thread; answers its id (> 0) or the creation error.
inline int IOP_Thread_Start(void (*entry)(void*))
{
    ThreadParam p{0x2000000, 0, entry, 4096, 28};
    const int id = CreateThread(&p);
    if (id > 0)
        StartThread(id, nullptr);
    return id;
}

// A thread body that runs Update once each time the thread is woken.
template <void (*Update)()>
void IOP_Thread_UpdateOnWakeup(void* arg)
{
    (void)arg;
    for (;;) {
        SleepThread();
        Update();
    }
}

} // namespace iop
