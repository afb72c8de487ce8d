// The host I/O processor: the IOP kernel that the IOP modules run on, inside
// the game's process.
//
// IOP threads are host threads that take turns: exactly one of them runs at a
// time, the ready one of highest priority (lowest number), and it keeps running
// until it blocks (sleep, delay, semaphore, event flag, RPC wait) or makes a
// higher-priority thread ready. Interrupt-level handlers (disc completion,
// hardware timers, alarms, SIF) are queued by the devices and run by the same
// scheduler whenever no thread holds the processor or the running thread makes a
// kernel call with interrupts enabled; they run while no IOP thread runs.
//
// The IOP runs beside the EE thread and meets it only through SIF (sif.h).
//
// Everything the modules call is in namespace iop, so that IOP names that the EE
// or the C library also use (GetThreadId, printf, open, read) stay apart; the
// host's own controls are the Iop_ functions at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// IOP main memory, allocated by AllocSysMemory.
constexpr uint32_t kIopRamSize = 2u << 20;
// The system clock that system time, alarms and hardware timers count.
constexpr uint32_t kIopSysClockHz = 36864000;
// Threads that can exist at once.
constexpr int kIopMaxThreads = 64;

namespace iop {

// ---- results ---------------------------------------------------------------
enum : int {
    kIopOk = 0,
    kIopErrContext = -100,        // a blocking call at interrupt level or outside the IOP
    kIopErrIntrDisabled = -102,   // CpuSuspendIntr: interrupts were already off
    kIopErrIllegalIntr = -105,    // no such interrupt line
    kIopErrTimer = -150,          // no such hardware timer, or it is in the wrong state
    kIopErrNoTimer = -151,        // every hardware timer is allocated
    kIopErrNoMemory = -400,
    kIopErrAttribute = -401,
    kIopErrEntry = -402,
    kIopErrPriority = -403,
    kIopErrThread = -406,         // no such thread
    kIopErrSema = -408,           // no such semaphore
    kIopErrEventFlag = -409,      // no such event flag
    kIopErrAlarm = -410,          // no such alarm
    kIopErrDormant = -413,
    kIopErrNotDormant = -414,
    kIopErrNotWaiting = -417,
    kIopErrReleaseWait = -418,    // the wait was ended by ReleaseWaitThread
    kIopErrSemaZero = -419,
    kIopErrSemaOverflow = -420,
    kIopErrEventFlagCondition = -421,
    kIopErrWaitDeleted = -425,    // the semaphore or flag waited on was deleted
};

// ---- threads -----------------------------------------------------------------
struct ThreadParam {
    uint32_t attr;
    uint32_t option;
    void (*thread)(void* arg);
    int stacksize;   // recorded; host threads get a host-sized stack
    int priority;    // 1 (highest) .. 127
};

int CreateThread(const ThreadParam* param);   // thread id > 0, or an error
int DeleteThread(int threadId);               // only a dormant thread
int StartThread(int threadId, void* arg);
int ExitThread();                             // ends the calling thread (does not return)
int ExitDeleteThread();
int TerminateThread(int threadId);            // another thread
int ChangeThreadPriority(int threadId, int priority);  // 0 = the calling thread
int GetThreadId();

// Wake-up counting: a wake-up sent to a thread that is not sleeping is kept
// and ends its next SleepThread at once.
int SleepThread();
int WakeupThread(int threadId);
int iWakeupThread(int threadId);
int CancelWakeupThread(int threadId);          // answers the wake-ups it dropped
int iCancelWakeupThread(int threadId);
int DelayThread(int usec);
// Ends any wait of the thread; the wait answers kIopErrReleaseWait.
int ReleaseWaitThread(int threadId);
int iReleaseWaitThread(int threadId);

// ---- semaphores ----------------------------------------------------------------
struct SemaParam {
    uint32_t attr;
    uint32_t option;
    int initCount;
    int maxCount;
};

int CreateSema(const SemaParam* param);
int DeleteSema(int semaId);       // waiting threads are released with kIopErrWaitDeleted
int SignalSema(int semaId);       // wakes the longest waiter, else counts up to the maximum
int iSignalSema(int semaId);
int WaitSema(int semaId);
int PollSema(int semaId);         // kIopErrSemaZero instead of waiting
int iPollSema(int semaId);

// ---- event flags -----------------------------------------------------------------
struct EventFlagParam {
    uint32_t attr;
    uint32_t option;
    uint32_t initPattern;
};

// Wait modes: all bits (0) or any bit (kWaitEventOr); kWaitEventClear clears
// the whole pattern when the wait is satisfied, kWaitEventClearBits only the
// bits waited for.
enum : int { kWaitEventAnd = 0, kWaitEventOr = 1, kWaitEventClear = 0x10, kWaitEventClearBits = 0x20 };

int CreateEventFlag(const EventFlagParam* param);
int DeleteEventFlag(int flagId);
int SetEventFlag(int flagId, uint32_t bits);      // pattern |= bits
int iSetEventFlag(int flagId, uint32_t bits);
int ClearEventFlag(int flagId, uint32_t bits);    // pattern &= bits
int iClearEventFlag(int flagId, uint32_t bits);
int WaitEventFlag(int flagId, uint32_t bits, int mode, uint32_t* result);
int PollEventFlag(int flagId, uint32_t bits, int mode, uint32_t* result);

// ---- system time and alarms ---------------------------------------------------------
struct SysClock {
    uint32_t lo;
    uint32_t hi;
};

void GetSystemTime(SysClock* clock);
void SysClock2USec(const SysClock* clock, uint32_t* sec, uint32_t* usec);
void USec2SysClock(uint32_t usec, SysClock* clock);

// The handler runs at interrupt level after the given number of system-clock
// ticks; a non-zero answer sets the alarm again for that many ticks.
typedef unsigned (*AlarmHandler)(void* arg);
int SetAlarm(const SysClock* clock, AlarmHandler handler, void* arg);
int iSetAlarm(const SysClock* clock, AlarmHandler handler, void* arg);
int CancelAlarm(AlarmHandler handler, void* arg);
int iCancelAlarm(AlarmHandler handler, void* arg);

// ---- interrupts ----------------------------------------------------------------
int CpuSuspendIntr(int* oldState);  // interrupts off for the calling context
int CpuResumeIntr(int oldState);
int EnableIntr(int line);
int DisableIntr(int line, int* oldState);
int QueryIntrContext();              // non-zero inside an interrupt handler

// ---- hardware timers -------------------------------------------------------------
// A started timer counts system-clock ticks (divided by its prescale) from 0;
// when the count reaches the compare value its handler runs at interrupt level,
// if the timer's interrupt line is enabled. A non-zero answer lets the timer
// count on from 0 for another period; 0 stops it.
typedef unsigned (*TimerHandler)(void* arg);
int AllocHardTimer(int source, int size, int prescale);  // timer id > 0, or an error
int FreeHardTimer(int timerId);
int SetTimerHandler(int timerId, uint32_t compare, TimerHandler handler, void* arg);
int SetupHardTimer(int timerId, int source, int mode, int prescale);
int StartHardTimer(int timerId);
int StopHardTimer(int timerId);
int GetHardTimerIntrCode(int timerId);
uint32_t GetTimerCounter(int timerId);

// ---- system memory ---------------------------------------------------------------
// Blocks are 256-byte aligned. Types: 0 lowest free address, 1 highest, 2 at addr.
void* AllocSysMemory(int type, int size, void* addr);
int FreeSysMemory(void* block);
int QueryTotalFreeMemSize();
int QueryMaxFreeMemSize();

// ---- console ----------------------------------------------------------------------
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- file I/O service -------------------------------------------------------------
// Devices "host:" (the development-host folder) and "cdrom0:" / "cdrom:" (files of
// the disc, "\DIR\NAME.EXT;1"); both find names as the disc does (any case, ";1"
// dropped). Read-only. A path that would leave its device's folder ("..", an
// absolute path, a second device prefix, a link to outside) is refused.
// Descriptors are 0..31.
enum : int { kIopReadOnly = 1 };
enum : int { kIopSeekSet = 0, kIopSeekCur = 1, kIopSeekEnd = 2 };
int open(const char* path, int flags, int mode = 0);
int close(int fd);
int read(int fd, void* buffer, int size);
int lseek(int fd, int offset, int whence);

} // namespace iop

// ---- the host's controls ------------------------------------------------------------

enum class IopClock {
    Real,      // system time is the host's monotonic clock
    Stepped,   // time stands still except in Iop_AdvanceTime
    IdleSkip,  // virtual time that jumps to the next timed event whenever no IOP thread can run
    Fields,    // virtual time that the EE moves on with the fields it shows (Iop_AdvanceTime), and
               // to the next timed event while the EE waits on an IOP that has nothing to run
};

// Starts the host IOP once (later calls do nothing).
void Iop_Boot();
// The IOP as after a reboot: every IOP thread ends, kernel objects, alarms,
// timers, memory, open files and RPC servers are gone. Called from outside the IOP.
void Iop_Reset();
// The IOP stops as the program ends: every IOP thread ends as at a reset and
// the kernel's own service thread too, so that no host thread of the IOP
// outlives the program's shutdown. Iop_Boot starts it again. Called from
// outside the IOP.
void Iop_Shutdown();
bool Iop_IsBooted();

void Iop_SetClock(IopClock clock);
IopClock Iop_GetClock();
// Stepped and field clocks: moves time forward, running every timed event that
// falls due and letting the IOP settle after each one. Other clocks: does nothing.
void Iop_AdvanceTime(uint64_t usec);
// Field clock, for the EE while it waits on the IOP: when no IOP thread can run
// and a timed event is pending, time moves to it and the IOP settles again;
// true when it did. Other clocks: false.
bool Iop_SkipToNextEvent();
uint64_t Iop_GetTicks();
uint64_t Iop_UsecToTicks(uint64_t usec);

// Waits until no IOP thread can run and no interrupt is pending; false on timeout.
bool Iop_WaitIdle(int timeoutMs = 10000);
// Idle, and nothing will ever make it run by itself: no timed event is pending
// (or the clock is stepped). Only the EE can move it then.
bool Iop_IsStuck();

// Runs fn in a new IOP thread of the given priority and waits for it; answers
// fn's answer (-1 when the thread was ended before fn returned).
int Iop_RunInThread(const std::function<int()>& fn, int priority = 8);

// Device services: interrupt-level work, queued now or at a system-clock tick.
void Iop_PostInterrupt(std::function<void()> handler);
uint64_t Iop_ScheduleInterrupt(uint64_t atTicks, std::function<void()> handler);
bool Iop_CancelScheduled(uint64_t eventId);
// A point where pending interrupts may run and a better thread may take over;
// devices call it when IOP code enters them.
void Iop_InterruptPoint();

uint8_t* Iop_GetRamBase();
bool Iop_IsInMemory(const void* p, size_t size);

// The IOP console: every line printed by the IOP is kept (the last 256 KiB) and,
// with the echo on (or ZK_IOP_CONSOLE=1 in the environment), written to stderr.
std::string Iop_TakeConsoleText();
void Iop_SetConsoleEcho(bool on);

// Built-in modules: the host's stand-ins for the IOP module files. A module is
// found by its file name ("ZKFILE.IRX"), with any folder, device prefix and ";1"
// of the path ignored and the case of the letters too.
typedef int (*IopModuleEntry)(int argc, char** argv);
struct IopBuiltinModule {
    const char* fileName;
    const char* moduleName;
    IopModuleEntry start;
};
const IopBuiltinModule* Iop_FindBuiltinModule(const char* path);
// Runs the module's start in an IOP thread, then lets the IOP settle. Answers
// a module id >= 0 (and the start's result in *startResult), or -1 when there
// is no such module.
int Iop_StartModule(const char* path, int argc, char** argv, int* startResult);
