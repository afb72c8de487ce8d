// The IOP timer of zkaudio: a hardware timer wakes the timer thread 60 times a
// second, and the thread calls every registered callback in order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

namespace iop {

typedef void (*IOP_TimerCallbackFunction)(void* context);

struct IOP_TimerCallback {
    IOP_TimerCallbackFunction pCallbackFunction;
    Ptr32<void> pCallbackContext;
    Ptr32<IOP_TimerCallback> pPrev;
    Ptr32<IOP_TimerCallback> pNext;
};
// The function pointer is the host's own; the links follow the context word.
static_assert(offsetof(IOP_TimerCallback, pPrev) == offsetof(IOP_TimerCallback, pCallbackContext) + 4);
static_assert(offsetof(IOP_TimerCallback, pNext) == offsetof(IOP_TimerCallback, pPrev) + 4);

struct IOP_Timer_t {
    struct {
        int32_t thread_id;
        int32_t timer_id;
        uint32_t count; // the period in system-clock ticks
    } Timer;
    int32_t ThreadID;
    int32_t Semaphore;
    uint32_t ThreadLoop_Count;
    uint32_t IRQ_Count;
    IOP_TimerCallback CallbackList;
};

extern IOP_Timer_t IOP_Timer;

constexpr uint32_t kIopTimerPeriodUsec = 16666;

int IOP_Timer_InitModule();
int IOP_Timer_DeinitModule();
int IOP_TimerCallback_Init(IOP_TimerCallback* callback, IOP_TimerCallbackFunction function, void* context);
void IOP_TimerCallback_Deinit(IOP_TimerCallback* callback);

int Timer_Init();
int Timer_CreateThread();
unsigned Timer_Callback(void* timer);
void Timer_ThreadLoop(void* arg);

bool CallbackList_Insert(IOP_TimerCallback* node);
bool CallbackList_Remove(IOP_TimerCallback* node);
IOP_TimerCallback* CallbackList_GetFirst();
IOP_TimerCallback* CallbackList_GetNext(IOP_TimerCallback* node);

} // namespace iop
