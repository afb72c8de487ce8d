/*
 * Runs registered callbacks 60 times a second on a thread paced by a hardware timer. The interrupt
 * handler does no more than count and signal a semaphore; the thread waiting on it rearms the
 * timer and walks the callback list, so callbacks run in thread context. Handler, thread and list
 * share IOP_Timer, which IOP_Timer_InitModule wipes, so callbacks must be registered after it has
 * run.
 */
#include "iop_timer.h"

#include "iop_list.h"
#include "zkassert.h"
#include "zkmem.h"

#include "../zkioplib/zkioplib.h"
#include "Platform/iop/iop.h"

namespace iop {

IOP_Timer_t IOP_Timer;

namespace {

constexpr int kTimerSourceSysClock = 1;
constexpr int kTimerMode = 3;
constexpr int kTimerPrescale = 1;

using CallbackLink = CheckedList<IOP_TimerCallback>;

} // namespace

bool CallbackList_Insert(IOP_TimerCallback* node) { return ZkList_PushBack<CallbackLink>(&IOP_Timer.CallbackList, node); }
bool CallbackList_Remove(IOP_TimerCallback* node) { return ZkList_Remove<CallbackLink>(&IOP_Timer.CallbackList, node); }
IOP_TimerCallback* CallbackList_GetFirst() { return ZkList_GetFirst<CallbackLink>(&IOP_Timer.CallbackList); }
IOP_TimerCallback* CallbackList_GetNext(IOP_TimerCallback* node)
{
    return ZkList_GetNext<CallbackLink>(&IOP_Timer.CallbackList, node);
}

unsigned Timer_Callback(void* timer)
{
    IOP_Timer_t* t = static_cast<IOP_Timer_t*>(timer);
    t->IRQ_Count++;
    Semaphore_SignalIRQ(t->Semaphore);
    return 1;
}

int Timer_Init()
{
    SysClock clock;
    USec2SysClock(kIopTimerPeriodUsec, &clock);
    // At the IOP's 36.864 MHz, 16666 microseconds come to about 614,375 ticks. That fits the low
    // word, but is beyond the 65,535 of a 16-bit counter, hence the 32-bit timer requested next.
    IOP_Timer.Timer.count = clock.lo;
    IOP_Timer.Timer.timer_id = AllocHardTimer(kTimerSourceSysClock, 32, kTimerPrescale);
    if (IOP_Timer.Timer.timer_id <= 0) {
        printf("Can NOT allocate hard timer ...\n");
        return 0;
    }
    const int id = IOP_Timer.Timer.timer_id;
    if (SetTimerHandler(id, IOP_Timer.Timer.count, Timer_Callback, &IOP_Timer) != kIopOk) {
        printf("Can NOT set timer handler ...\n");
        return 0;
    }
    const int code = GetHardTimerIntrCode(id);
    printf("Timer IRQ Code = %d\n", code);
    EnableIntr(code);
    if (SetupHardTimer(id, kTimerSourceSysClock, kTimerMode, kTimerPrescale) != kIopOk) {
        printf("Can NOT setup hard timer ...\n");
        return 0;
    }
    if (StartHardTimer(id) != kIopOk) {
        printf("Can NOT start hard timer ...\n");
        return 0;
    }
    return 1;
}

void Timer_ThreadLoop(void* arg)
{
    (void)arg;
    for (;;) {
        Semaphore_Wait(IOP_Timer.Semaphore);
        IOP_Timer.ThreadLoop_Count++;
        const int id = IOP_Timer.Timer.timer_id;
        if (StopHardTimer(id) != kIopOk) {
            printf("Can NOT stop hard timer ...\n");
            return;
        }
        if (SetupHardTimer(id, kTimerSourceSysClock, kTimerMode, kTimerPrescale) != kIopOk) {
            printf("Can NOT setup hard timer ...\n");
            return;
        }
        if (StartHardTimer(id) != kIopOk) {
            printf("Can NOT start hard timer ...\n");
            return;
        }
        // The timer is already running again here, so time spent in callbacks does not lengthen
        // the period. The successor is looked up after the callback returns, so the node must
        // still be linked then.
        for (IOP_TimerCallback* c = CallbackList_GetFirst(); c; c = CallbackList_GetNext(c))
            if (c->pCallbackFunction)
                c->pCallbackFunction(c->pCallbackContext);
    }
}

int Timer_CreateThread()
{
    // Lower numbers win on the IOP, so 16 puts this thread ahead of those started at 28.
    ThreadParam p{0x2000000, 0, Timer_ThreadLoop, 4096, 16};
    const int id = CreateThread(&p);
    if (id <= 0)
        return 0;
    IOP_Timer.ThreadID = id;
    IOP_Timer.Timer.thread_id = id;
    StartThread(id, nullptr);
    printf("Timer_CreateThread() started new thread for Timer_ThreadLoop()\n");
    return 1;
}

int IOP_Timer_InitModule()
{
    ZkMem_SetDebug(&IOP_Timer, 0, sizeof IOP_Timer);
    // The list and the semaphore must be ready before the thread and the timer start, because the
    // thread waits on one and walks the other.
    ZkList_InitAnchor<CallbackLink>(&IOP_Timer.CallbackList);
    if (IOP_Timer.Semaphore <= 0)
        IOP_Timer.Semaphore = Semaphore_Create();
    if (IOP_Timer.ThreadID <= 0)
        Timer_CreateThread();
    Timer_Init();
    printf("IOP_Timer() timer started...\n");
    EnableIntr(36);
    EnableIntr(40);
    EnableIntr(9);
    return 1;
}

int IOP_Timer_DeinitModule() { return 1; }

int IOP_TimerCallback_Init(IOP_TimerCallback* callback, IOP_TimerCallbackFunction function, void* context)
{
    if (!callback || !function)
        return 0;
    ZkMem_SetDebug(callback, 0, sizeof *callback);
    callback->pCallbackFunction = function;
    callback->pCallbackContext = context;
    // Linked last, since the timer thread may call the function as soon as the node is in the
    // list.
    CallbackList_Insert(callback);
    return 1;
}

void IOP_TimerCallback_Deinit(IOP_TimerCallback* callback)
{
    if (!callback)
        return;
    // Unlinking comes first because the wipe also clears the links.
    CallbackList_Remove(callback);
    ZkMem_SetDebug(callback, 0, sizeof *callback);
}

} // namespace iop
