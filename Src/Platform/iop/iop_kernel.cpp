// The host IOP kernel: a baton scheduler over host threads. One lock guards all
// kernel state; the baton (Kernel::current) names the one IOP thread allowed to
// run, or the interrupt context of the service thread. A thread that blocks or
// is outranked hands the baton to the best ready thread and waits on its own
// condition variable until the baton comes back. The service thread turns timed
// events into ready threads and pending interrupts, and runs those interrupts
// whenever no thread holds the baton.
#include "Platform/iop/iop.h"
#include "Platform/iop/iop_internal.h"

#include "Platform/cdvd/cdvd.h"
#include "Platform/sif/sif.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

using namespace iop;

namespace {

using HostClock = std::chrono::steady_clock;
using Lock = std::unique_lock<std::mutex>;

// Thrown inside an IOP thread to unwind it to its host entry when it exits or
// is ended.
struct ThreadEnded {};

// Ready threads compete for the baton in BestReady, and HandOff makes the winner Running. Ending
// means the thread was told to unwind: it is no longer scheduled, but its slot stays taken until
// Finish makes it Dormant or Free.
enum class TState { Free, Dormant, Ready, Running, Waiting, Ending };
// Says where a Waiting thread is registered, so that Unwait can take it out of the right queue or
// cancel its timed event.
enum class Wait { None, Sleep, Delay, Sema, Flag };

// One thread slot. The slot's index also selects the stack, so a new thread in a slot must wait
// until the previous host thread there has been joined.
struct Tcb {
    int id = 0;
    TState state = TState::Free;
    ThreadParam param{};
    // The priority in force. ChangeThreadPriority alters it, and the one in param is restored when
    // the thread starts or ends.
    int priority = 0;
    void* arg = nullptr;
    Wait wait = Wait::None;
    // The id and not a pointer, so that Unwait can look the object up and find that it is gone.
    int waitId = 0;
    uint32_t flagBits = 0;
    int flagMode = 0;
    // The waiter's own result pointer. SetFlag writes through it on the waiter's behalf while that
    // thread is still blocked in WaitEventFlag.
    uint32_t* flagResult = nullptr;
    int wakeups = 0;
    // What Block returns; MakeReady sets it to the reason the wait ended.
    int result = 0;
    // Orders ready threads of equal priority, the smallest first. Values counted up from
    // Kernel::seq go to the back, values counted down from Kernel::frontSeq to the front.
    int64_t seq = 0;
    uint64_t delayEvent = 0;
    bool intrOff = false;
    // Seen by WaitBaton and Enter, which then unwind the thread. Finish clears it.
    bool kill = false;
    bool deleteOnExit = false;
    bool hostLive = false; // a host thread exists that has not been joined
    bool hostDone = false; // that host thread is through with the IOP
    pthread_t host{};
    // One per thread, so HandOff wakes just the thread it has chosen.
    std::condition_variable cv;
    // Called once by Finish, after the kernel lock is released.
    std::function<void()> onExit;
};

// Waiters are queued in arrival order, and only while count is 0, because a signal goes to a
// waiter before it is counted.
struct Sema {
    int count;
    int max;
    std::deque<Tcb*> waiters;
};

// What each waiter asks for is kept in its Tcb (flagBits, flagMode, flagResult), not here.
struct Flag {
    uint32_t pattern;
    std::deque<Tcb*> waiters;
};

// Either a thread whose delay ends, or a handler to queue as an interrupt when delayed is null.
struct TimedEvent {
    Tcb* delayed = nullptr;
    std::function<void()> handler;
};
using EventKey = std::pair<uint64_t, uint64_t>; // deadline, event id

// The event id is the alarm's identity while it is armed. Each re-arming gives it a new one, so an
// expiry for an older id finds no alarm.
struct Alarm {
    AlarmHandler handler;
    void* arg;
    uint64_t event;
    uint64_t deadline;
};

struct HardTimer {
    bool allocated = false;
    int source = 0, size = 0, prescale = 1, mode = 0;
    uint32_t compare = 0;
    TimerHandler handler = nullptr;
    void* arg = nullptr;
    bool running = false;
    uint64_t start = 0;
    uint64_t event = 0;
    uint64_t armed = 0; // counts the arming, so a stale expiry is recognised
    int line = 0;
};

constexpr int kTimerCount = 6;
// Timers 0-2 are 16 bits wide, 3-5 32 bits; each has its interrupt line.
constexpr int kTimerLine[kTimerCount] = {4, 5, 6, 14, 15, 16};
constexpr int kTimerBits[kTimerCount] = {16, 16, 16, 32, 32, 32};

struct Kernel {
    std::mutex m;
    Tcb threads[kIopMaxThreads];
    Tcb intrContext; // holds the baton while the service thread runs interrupts
    // Null while the processor is free; only then does the service thread choose who runs.
    Tcb* current = nullptr;
    bool booted = false;
    // Ids are not started over by a reset, so an id kept from before it does not name a new
    // thread.
    int nextThreadId = 1;
    int nextObjectId = 1;
    int64_t seq = 0;
    int64_t frontSeq = 0;
    std::map<int, Sema> semas;
    std::map<int, Flag> flags;
    // Sorted by deadline and then by id, so events due at the same tick fire in the order they
    // were scheduled.
    std::map<EventKey, TimedEvent> events;
    // Finds the deadline for an id, which is needed to build the key in events. The two maps must
    // change together.
    std::map<uint64_t, uint64_t> eventDeadline;
    uint64_t nextEvent = 1;
    std::vector<Alarm> alarms;
    HardTimer timers[kTimerCount];
    // One bit per interrupt line, set while the line is enabled.
    uint64_t lines = 0;
    // Interrupt handlers waiting to run, oldest first. They are called with the kernel lock
    // released.
    std::deque<std::function<void()>> pending;
    IopClock clock = IopClock::Real;
    HostClock::time_point realBase;
    // Added to the host clock's ticks so that system time does not jump when the clock is changed
    // to Real.
    int64_t realOffset = 0;
    uint64_t virtualNow = 0;
    // The fraction of a tick left over by Iop_AdvanceTime, in millionths of a tick, so below
    // 1000000.
    uint64_t stepRemainder = 0;
    std::condition_variable serviceCv, idleCv, exitCv;
    pthread_t service{};
    bool stopService = false; // the service thread ends at its next look
};

// Never destroyed: IOP threads may still wait on its condition variables
// while the process exits.
Kernel& K()
{
    static Kernel* k = new Kernel;
    return *k;
}

// Null on every host thread that is not an IOP thread, the service thread included.
thread_local Tcb* t_self = nullptr;
// True while this host thread runs an interrupt handler. That may be the service thread or an IOP
// thread that delivers interrupts during a kernel call, so t_self may be set at the same time.
thread_local bool t_inIntr = false;

// ---- time --------------------------------------------------------------------

uint64_t RealTicks()
{
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(HostClock::now() - K().realBase).count();
    // One millisecond is 1000000 ns and gives 36864 ticks. The product needs 128 bits: in 64 it
    // would overflow after about 500 seconds.
    return uint64_t((unsigned __int128)(ns < 0 ? 0 : ns) * kIopSysClockHz / 1000000000u);
}

uint64_t NowLocked()
{
    Kernel& k = K();
    if (k.clock == IopClock::Real)
        return uint64_t(int64_t(RealTicks()) + k.realOffset);
    return k.virtualNow;
}

// The inverse of RealTicks, for the service thread's timed wait. Both round down, so the wait may
// end just before the tick; the service loop then simply looks again.
HostClock::time_point HostTimeOf(uint64_t ticks)
{
    Kernel& k = K();
    int64_t t = int64_t(ticks) - k.realOffset;
    if (t < 0)
        t = 0;
    auto ns = (unsigned __int128)t * 1000000000u / kIopSysClockHz;
    return k.realBase + std::chrono::nanoseconds(int64_t(ns));
}

// ---- timed events ------------------------------------------------------------

uint64_t ScheduleLocked(uint64_t at, Tcb* delayed, std::function<void()> handler)
{
    Kernel& k = K();
    uint64_t id = k.nextEvent++;
    k.events[{at, id}] = TimedEvent{delayed, std::move(handler)};
    k.eventDeadline[id] = at;
    // The new event may be due before the one the service thread is waiting for, so it has to work
    // out its wait again.
    k.serviceCv.notify_one();
    return id;
}

// False when the event has already fired. A handler that has moved on to the pending queue is not
// recalled, which is why timer and alarm expiries check that they are still wanted.
bool CancelLocked(uint64_t id)
{
    Kernel& k = K();
    auto it = k.eventDeadline.find(id);
    if (it == k.eventDeadline.end())
        return false;
    k.events.erase({it->second, id});
    k.eventDeadline.erase(it);
    return true;
}

// ---- scheduling ----------------------------------------------------------------

Tcb* BestReady()
{
    // Lowest priority number first, then lowest seq. The caller holds the lock; null means that no
    // thread is ready.
    Tcb* best = nullptr;
    for (Tcb& t : K().threads) {
        if (t.state != TState::Ready)
            continue;
        if (!best || t.priority < best->priority || (t.priority == best->priority && t.seq < best->seq))
            best = &t;
    }
    return best;
}

// The caller must hold the baton, or know that it is free, and must already have given its own
// thread its new state. With nobody to run, the service thread is woken for pending interrupts and
// the idle waiters for another look.
void HandOff(Tcb* next)
{
    Kernel& k = K();
    if (next) {
        next->state = TState::Running;
        k.current = next;
        next->cv.notify_one();
    } else {
        k.current = nullptr;
        k.serviceCv.notify_one();
        k.idleCv.notify_all();
    }
}

// Wakes the service thread only when the baton is free. Otherwise the holder notices the new work
// itself at its next Point, Block or Finish.
void Kick()
{
    if (!K().current)
        K().serviceCv.notify_one();
}

// Takes a thread out of whatever it waits on, so that a later signal or event is not spent on it.
// Does nothing harmful for a thread that is not waiting.
void Unwait(Tcb* t)
{
    Kernel& k = K();
    auto drop = [t](std::deque<Tcb*>& q) {
        for (auto it = q.begin(); it != q.end(); ++it)
            if (*it == t) {
                // Erasing invalidates the deque's iterators, so the loop must stop here. A thread
                // is queued at most once.
                q.erase(it);
                break;
            }
    };
    switch (t->wait) {
    case Wait::Sema:
        if (auto it = k.semas.find(t->waitId); it != k.semas.end())
            drop(it->second.waiters);
        break;
    case Wait::Flag:
        if (auto it = k.flags.find(t->waitId); it != k.flags.end())
            drop(it->second.waiters);
        break;
    case Wait::Delay:
        CancelLocked(t->delayEvent);
        break;
    default:
        break;
    }
    t->wait = Wait::None;
    t->delayEvent = 0;
}

// Ends a wait with the given answer and puts the thread behind ready threads of its priority. It
// does not switch threads; that is left to the baton holder or the service thread.
void MakeReady(Tcb* t, int result)
{
    Unwait(t);
    t->state = TState::Ready;
    t->result = result;
    t->seq = ++K().seq;
    Kick();
}

// Entered and left with the lock held. Each handler is removed before it runs, and runs unlocked
// so that it can make kernel calls. Handlers that it posts in turn are run by the same loop.
void DeliverPending(Lock& lk)
{
    Kernel& k = K();
    while (!k.pending.empty()) {
        auto handler = std::move(k.pending.front());
        k.pending.pop_front();
        // Makes Point do nothing and CanBlock answer false within the handler, so a handler
        // neither nests another delivery nor blocks.
        t_inIntr = true;
        lk.unlock();
        handler();
        lk.lock();
        t_inIntr = false;
    }
}

// Run by the baton holder: pending interrupts first, then the best thread.
void Schedule(Tcb* self, Lock& lk)
{
    if (!self->intrOff)
        DeliverPending(lk);
    // Chosen after the interrupts, since a handler may have made a better thread ready.
    Tcb* best = BestReady();
    // A caller from Point is still Running and may keep the baton. One from Block has left that
    // state and must give it up, unless a handler has just made it Ready again, in which case
    // BestReady may choose it and hand it the baton straight back.
    if (self->state == TState::Running) {
        // With interrupts off the running thread keeps the processor.
        if (self->intrOff || !best || best->priority >= self->priority)
            return;
        self->state = TState::Ready;
        // The first outranked thread gets -1 and so precedes an equal whose seq is 7; being
        // interrupted does not cost it its turn.
        self->seq = --K().frontSeq; // an outranked thread goes first among its equals
    }
    HandOff(best);
}

// A thread that holds the baton keeps it while it unwinds; Finish passes it on.
[[noreturn]] void Unwind(Tcb*, Lock& lk)
{
    // Finish takes the same mutex on the way out, so it must be free before the exception leaves.
    // ThreadMain catches it.
    lk.unlock();
    throw ThreadEnded{};
}

void WaitBaton(Tcb* self, Lock& lk)
{
    // The loop absorbs spurious wake-ups. A killed thread stops waiting even though the baton was
    // never given to it.
    while (K().current != self && !self->kill)
        self->cv.wait(lk);
    if (self->kill)
        Unwind(self, lk);
}

// The caller first sets state, wait and any queue entry, all under the same lock, so a signal
// cannot slip in between. Returns once the thread has the baton again, with the answer that
// MakeReady stored.
int Block(Tcb* self, Lock& lk)
{
    Schedule(self, lk);
    WaitBaton(self, lk);
    return self->result;
}

// A kernel call of a running thread: interrupts may run, a better thread may take over.
void Point(Lock& lk)
{
    // Does nothing for callers outside the IOP, at interrupt level or without the baton, so shared
    // call bodies can use it freely.
    Tcb* self = t_self;
    if (!self || t_inIntr || K().current != self)
        return;
    Schedule(self, lk);
    WaitBaton(self, lk);
}

// Every kernel call of an IOP thread starts here: an ended thread unwinds.
Tcb* Enter(Lock& lk)
{
    // A thread killed while it runs a handler is not unwound here; it ends after the handler, at
    // its next check. Answers null for a caller outside the IOP, and the interrupted thread for a
    // handler that runs on an IOP thread.
    Tcb* self = t_self;
    if (self && !t_inIntr && self->kill)
        Unwind(self, lk);
    return self;
}

bool CanBlock(Tcb* self) { return self && !t_inIntr && K().current == self; }

Tcb* FindThread(int id)
{
    if (id <= 0)
        return nullptr;
    // Dormant and Ending threads are found too, so callers check the state themselves.
    for (Tcb& t : K().threads)
        if (t.state != TState::Free && t.id == id)
            return &t;
    return nullptr;
}

bool FireExpired(uint64_t now)
{
    Kernel& k = K();
    bool any = false;
    while (!k.events.empty() && k.events.begin()->first.first <= now) {
        // The event leaves both maps before it is acted on. Handlers are only queued here, since
        // the lock is held.
        auto node = k.events.extract(k.events.begin());
        k.eventDeadline.erase(node.key().second);
        TimedEvent& ev = node.mapped();
        if (ev.delayed) {
            Tcb* t = ev.delayed;
            // Wakes the thread only if it is still in the very delay that scheduled this event.
            if (t->state == TState::Waiting && t->wait == Wait::Delay && t->delayEvent == node.key().second) {
                // The event is already gone. Ids start at 1, so the cancel that Unwait attempts
                // with 0 finds nothing.
                t->delayEvent = 0;
                MakeReady(t, kIopOk);
            }
        } else {
            k.pending.push_back(std::move(ev.handler));
        }
        any = true;
    }
    return any;
}

bool IdleLocked()
{
    Kernel& k = K();
    // An event that is due but not yet fired also counts as work, as it is about to make something
    // run.
    if (k.current || !k.pending.empty() || BestReady())
        return false;
    return k.events.empty() || k.events.begin()->first.first > NowLocked();
}

// ---- host threads ----------------------------------------------------------------

void Finish(Tcb* t)
{
    std::function<void()> onExit;
    {
        Lock lk(K().m);
        // A terminated thread usually ends without the baton. Handing off in that case would set a
        // second thread running beside the real holder.
        bool held = K().current == t;
        Unwait(t);
        t->intrOff = false;
        t->wakeups = 0;
        t->kill = false;
        t->priority = t->param.priority;
        // A Free slot can be taken by a new thread at once, even before this host thread is gone;
        // StartThreadLocked joins it before the stack is used again.
        t->state = t->deleteOnExit ? TState::Free : TState::Dormant;
        t->hostDone = true;
        // Moved out so that it can be called after the lock is released; the slot may belong to
        // another thread by then.
        onExit = std::move(t->onExit);
        t->onExit = nullptr;
        // Wakes TerminateThread, JoinHost and Iop_Reset, which wait for threads to end.
        K().exitCv.notify_all();
        if (held)
            HandOff(BestReady());
    }
    if (onExit)
        onExit();
}

void* ThreadMain(void* p)
{
    Tcb* t = static_cast<Tcb*>(p);
    t_self = t;
    try {
        {
            Lock lk(K().m);
            // A new host thread runs no module code before it gets the baton. If it is killed
            // first, it unwinds from here and param.thread is never called.
            WaitBaton(t, lk);
        }
        t->param.thread(t->arg);
    } catch (const ThreadEnded&) {
    }
    Finish(t);
    t_self = nullptr;
    return nullptr;
}

void JoinHost(Tcb* t, Lock& lk)
{
    if (!t->hostLive)
        return;
    // The wait lets go of the lock, which the ending thread needs to get through Finish.
    K().exitCv.wait(lk, [t] { return t->hostDone; });
    // The finished thread takes the lock no more, so joining under it is safe.
    pthread_join(t->host, nullptr);
    t->hostLive = false;
}

// Only reserves a slot; the host thread is made by StartThreadLocked. Answers the new id, or a
// negative error.
int CreateThreadLocked(const ThreadParam* param, bool deleteOnExit)
{
    Kernel& k = K();
    if (!param || !param->thread)
        return kIopErrEntry;
    if (param->priority < 1 || param->priority > 127)
        return kIopErrPriority;
    for (Tcb& t : k.threads) {
        if (t.state != TState::Free)
            continue;
        // hostLive, hostDone and host are left alone on purpose: they may describe the slot's
        // previous host thread, which still has to be joined.
        t.id = k.nextThreadId++;
        t.state = TState::Dormant;
        t.param = *param;
        t.priority = param->priority;
        t.arg = nullptr;
        t.wait = Wait::None;
        t.wakeups = 0;
        t.result = 0;
        t.intrOff = false;
        t.kill = false;
        t.deleteOnExit = deleteOnExit;
        t.onExit = nullptr;
        return t.id;
    }
    return kIopErrNoMemory;
}

int StartThreadLocked(Tcb* t, void* arg, Lock& lk)
{
    if (t->state != TState::Dormant)
        return kIopErrNotDormant;
    // The previous host thread must be gone before its stack is given to a new one. The same
    // applies when a dormant thread is started again.
    JoinHost(t, lk);
    Kernel& k = K();
    const int slot = int(t - k.threads);
    t->arg = arg;
    t->priority = t->param.priority;
    t->kill = false;
    t->hostDone = false;
    // Ready before the host thread exists. That is harmless: if it is handed the baton early, it
    // finds itself as current when WaitBaton first looks.
    t->state = TState::Ready;
    t->seq = ++k.seq;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    int rc = pthread_attr_setstack(&attr, IopMem_GetStack(slot), IopMem_GetStackSize());
    if (rc == 0)
        rc = pthread_create(&t->host, &attr, ThreadMain, t);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        // The module sees only the kernel's error; whoever runs the game needs to know why.
        std::fprintf(stderr, "iop: the host cannot start IOP thread %d on its %u-byte stack: %s\n", t->id,
                     unsigned(IopMem_GetStackSize()), std::strerror(rc));
        t->state = TState::Dormant;
        return kIopErrNoMemory;
    }
    t->hostLive = true;
    // Lets the service thread run it when the processor is free. An IOP caller switches through
    // the Point in StartThread instead.
    Kick();
    return kIopOk;
}

// ---- the service thread ------------------------------------------------------------

void* ServiceMain(void*)
{
    Kernel& k = K();
    Lock lk(k.m);
    while (!k.stopService) {
        // Done on each pass, even while a thread holds the baton: expired events then sit in
        // pending or as ready threads for the holder's next kernel call.
        FireExpired(NowLocked());
        if (!k.current) {
            if (!k.pending.empty()) {
                // Holding the baton for the handlers keeps the IOP from looking idle, and keeps
                // anyone else from being scheduled, while the lock is released.
                k.current = &k.intrContext;
                DeliverPending(lk);
                // Either starts the thread that the handlers made ready or frees the baton again.
                HandOff(BestReady());
                continue;
            }
            if (Tcb* best = BestReady()) {
                HandOff(best);
                continue;
            }
            k.idleCv.notify_all();
            if (k.clock == IopClock::IdleSkip && !k.events.empty()) {
                // Reached only when nothing can run. Time jumps to the deadline, and the next pass
                // fires the event.
                uint64_t next = k.events.begin()->first.first;
                if (next > k.virtualNow)
                    k.virtualNow = next;
                continue;
            }
        }
        if (k.stopService)
            break;
        // Only the real clock moves by itself. With the others the thread sleeps until something
        // notifies it, such as a new event or a change of time.
        if (k.clock == IopClock::Real && !k.events.empty())
            k.serviceCv.wait_until(lk, HostTimeOf(k.events.begin()->first.first));
        else
            k.serviceCv.wait(lk);
    }
    return nullptr;
}

// ---- event flags -------------------------------------------------------------------

bool FlagMatches(uint32_t pattern, uint32_t bits, int mode)
{
    // With pattern 5 and bits 3, the "or" mode matches on bit 0, while "and" does not because bit
    // 1 is missing.
    return (mode & kWaitEventOr) ? (pattern & bits) != 0 : (pattern & bits) == bits;
}

void FlagTake(Flag& f, uint32_t bits, int mode, uint32_t* result)
{
    // The waiter gets the pattern as it was before clearing. From pattern 7 with bits 3,
    // kWaitEventClear leaves 0 and kWaitEventClearBits leaves 4; if both are given, the full clear
    // wins.
    if (result)
        *result = f.pattern;
    if (mode & kWaitEventClear)
        f.pattern = 0;
    else if (mode & kWaitEventClearBits)
        f.pattern &= ~bits;
}

// ---- hardware timers ------------------------------------------------------------------

void ArmTimer(int index, uint64_t from);

void TimerExpired(int index, uint64_t armed, uint64_t at)
{
    Lock lk(K().m);
    HardTimer& h = K().timers[index];
    // The expiry may have waited in the pending queue while the timer was stopped or started
    // again; the arming number tells such a stale one apart.
    if (!h.running || h.armed != armed)
        return;
    h.event = 0;
    const bool enabled = (K().lines >> h.line) & 1;
    TimerHandler fn = h.handler;
    void* arg = h.arg;
    lk.unlock();
    // With the line disabled or no handler set, the period passes silently and the timer counts
    // on.
    unsigned again = (enabled && fn) ? fn(arg) : 1;
    lk.lock();
    if (!h.running || h.armed != armed)
        return; // stopped or restarted by the handler
    // The next period starts at the deadline and not at the present time, so late delivery does
    // not add up to drift.
    if (again)
        ArmTimer(index, at);
    else
        h.running = false;
}

// Needs the lock. A compare of 1000 with prescale 8 falls due 8000 ticks after from, about 217
// microseconds.
void ArmTimer(int index, uint64_t from)
{
    HardTimer& h = K().timers[index];
    h.start = from;
    const uint64_t armed = ++h.armed;
    const uint64_t at = from + uint64_t(h.compare) * uint64_t(h.prescale);
    h.event = ScheduleLocked(at, nullptr, [index, armed, at] { TimerExpired(index, armed, at); });
}

// Timer ids are the array index plus 1. A timer that is not allocated is treated as missing.
HardTimer* FindTimer(int id)
{
    if (id < 1 || id > kTimerCount || !K().timers[id - 1].allocated)
        return nullptr;
    return &K().timers[id - 1];
}

// ---- alarms --------------------------------------------------------------------------

void AlarmExpired(uint64_t event)
{
    Lock lk(K().m);
    auto& alarms = K().alarms;
    // Searches by event id, and again after the handler, because the handler may set or cancel
    // alarms and so shift the vector.
    auto find = [&] {
        for (size_t i = 0; i < alarms.size(); i++)
            if (alarms[i].event == event)
                return int(i);
        return -1;
    };
    int i = find();
    if (i < 0)
        return;
    // A copy, since the vector may be reallocated while the lock is released.
    Alarm a = alarms[size_t(i)];
    lk.unlock();
    unsigned again = a.handler(a.arg);
    lk.lock();
    i = find();
    if (i < 0)
        return; // cancelled by the handler
    if (again) {
        // Counted from the old deadline, so a repeating alarm keeps its pace even when its handler
        // runs late.
        const uint64_t at = a.deadline + again;
        uint64_t id = K().nextEvent; // the id the next schedule will give
        alarms[size_t(i)].event = id;
        alarms[size_t(i)].deadline = at;
        ScheduleLocked(at, nullptr, [id] { AlarmExpired(id); });
    } else {
        alarms.erase(alarms.begin() + i);
    }
}

int SetAlarmLocked(const SysClock* clock, AlarmHandler handler, void* arg)
{
    if (!clock || !handler)
        return kIopErrAttribute;
    const uint64_t ticks = uint64_t(clock->lo) | (uint64_t(clock->hi) << 32);
    const uint64_t at = NowLocked() + ticks;
    // The callback has to carry its own event id, so the id is read before scheduling. This holds
    // because the lock is kept until ScheduleLocked has used it.
    uint64_t id = K().nextEvent;
    K().alarms.push_back(Alarm{handler, arg, id, at});
    ScheduleLocked(at, nullptr, [id] { AlarmExpired(id); });
    return kIopOk;
}

// Cancels the oldest alarm with this handler and argument; further ones with the same pair stay
// set. If the expiry is already queued, it finds no entry and does nothing.
int CancelAlarmLocked(AlarmHandler handler, void* arg)
{
    auto& alarms = K().alarms;
    for (size_t i = 0; i < alarms.size(); i++) {
        if (alarms[i].handler == handler && alarms[i].arg == arg) {
            CancelLocked(alarms[i].event);
            alarms.erase(alarms.begin() + long(i));
            return kIopOk;
        }
    }
    return kIopErrAlarm;
}

} // namespace

// ==== host controls ======================================================================

void Iop_Boot()
{
    Kernel& k = K();
    Lock lk(k.m);
    if (k.booted)
        return;
    IopMem_MapOnce();
    // The time base is set before the service thread starts, since that thread reads the clock on
    // its first pass.
    k.realBase = HostClock::now();
    k.realOffset = 0;
    k.virtualNow = 0;
    k.intrContext.id = -1;
    k.intrContext.state = TState::Running;
    k.booted = true;
    k.stopService = false;
    if (pthread_create(&k.service, nullptr, ServiceMain, nullptr) != 0) {
        std::fprintf(stderr, "iop: cannot start the IOP service thread\n");
        std::abort();
    }
}

bool Iop_IsBooted()
{
    Lock lk(K().m);
    return K().booted;
}

void Iop_Reset()
{
    Iop_Boot();
    // A caller inside the IOP would wait for its own end.
    if (t_self || t_inIntr) {
        std::fprintf(stderr, "iop: Iop_Reset called from inside the IOP\n");
        std::abort();
    }
    Kernel& k = K();
    {
        Lock lk(k.m);
        // No interrupt is raised any more: timers, alarms and devices fall silent.
        k.events.clear();
        k.eventDeadline.clear();
        k.alarms.clear();
        for (HardTimer& h : k.timers)
            h = HardTimer{};
        k.pending.clear();
        // Dormant threads have nothing to unwind. The others leave their wait queues and, as
        // Ending, can no longer be chosen by BestReady.
        for (Tcb& t : k.threads) {
            if (t.state == TState::Free || t.state == TState::Dormant)
                continue;
            Unwait(&t);
            t.kill = true;
            t.state = TState::Ending;
            t.cv.notify_one();
        }
        // A thread that is running IOP code ends at its next kernel call.
        auto ended = [&] {
            // A handler is still running on the service thread, and it may still touch kernel
            // objects.
            if (k.current == &k.intrContext)
                return false;
            for (Tcb& t : k.threads)
                if (t.hostLive && !t.hostDone)
                    return false;
            return true;
        };
        const auto giveUp = HostClock::now() + std::chrono::seconds(20);
        // Polls every 5 ms because the service thread does not signal exitCv when it gives up the
        // baton.
        while (!ended() && HostClock::now() < giveUp)
            k.exitCv.wait_for(lk, std::chrono::milliseconds(5));
        if (!ended()) {
            std::fprintf(stderr, "iop: an IOP thread does not end; cannot reset the IOP\n");
            std::abort();
        }
        for (Tcb& t : k.threads) {
            // Joined before the slot is freed and before IOP memory is reset below, as the threads
            // run on stacks from that mapping.
            JoinHost(&t, lk);
            t.state = TState::Free;
            t.wait = Wait::None;
            t.onExit = nullptr;
        }
        k.current = nullptr;
        // Events, alarms, timers and interrupts are cleared a second time, because code that was
        // still ending may have created new ones. The clock and its time are kept through a reset.
        k.semas.clear();
        k.flags.clear();
        k.events.clear();
        k.eventDeadline.clear();
        k.alarms.clear();
        for (HardTimer& h : k.timers)
            h = HardTimer{};
        k.lines = 0;
        k.pending.clear();
    }
    IopMem_Reset();
    IopFile_Reset();
    Sif_OnIopReset();
    Cdvd_OnIopReset();
}

void Iop_Shutdown()
{
    if (t_self || t_inIntr) {
        std::fprintf(stderr, "iop: Iop_Shutdown called from inside the IOP\n");
        std::abort();
    }
    Kernel& k = K();
    {
        Lock lk(k.m);
        // Leaving here matters: Iop_Reset would otherwise boot an IOP that was never started.
        if (!k.booted)
            return;
    }
    // The IOP threads end first, while the service thread can still hand
    // them the baton to unwind; then the service thread itself.
    Iop_Reset();
    {
        Lock lk(k.m);
        k.stopService = true;
        k.serviceCv.notify_all();
    }
    // Joined without the lock, which the service thread needs in order to see stopService and
    // leave.
    pthread_join(k.service, nullptr);
    Lock lk(k.m);
    k.stopService = false;
    k.booted = false;
    k.service = pthread_t{};
}

void Iop_SetClock(IopClock clock)
{
    Iop_Boot();
    Kernel& k = K();
    Lock lk(k.m);
    // Read under the old clock before the change, so system time carries on from the same value.
    const uint64_t now = NowLocked();
    k.clock = clock;
    k.stepRemainder = 0;
    // If time stands at 1000 while the host clock counts 5000 ticks, the offset becomes -4000.
    if (clock == IopClock::Real)
        k.realOffset = int64_t(now) - int64_t(RealTicks());
    else
        k.virtualNow = now;
    // The service thread may be in a wait that suits the old clock, so it must choose again.
    k.serviceCv.notify_one();
}

IopClock Iop_GetClock()
{
    Lock lk(K().m);
    return K().clock;
}

uint64_t Iop_GetTicks()
{
    Lock lk(K().m);
    return NowLocked();
}

// Rounds down: 1 microsecond gives 36 ticks (36.864), 1000 give 36864.
uint64_t Iop_UsecToTicks(uint64_t usec) { return uint64_t((unsigned __int128)usec * kIopSysClockHz / 1000000u); }

bool Iop_WaitIdle(int timeoutMs)
{
    // An IOP caller would itself keep the IOP from being idle.
    if (t_self || t_inIntr)
        return false;
    Kernel& k = K();
    Lock lk(k.m);
    auto until = HostClock::now() + std::chrono::milliseconds(timeoutMs);
    while (!IdleLocked()) {
        if (HostClock::now() >= until)
            return false;
        // The short limit makes it look again every 2 ms, even if nothing signals the change.
        k.idleCv.wait_for(lk, std::chrono::milliseconds(2));
    }
    return true;
}

bool Iop_IsStuck()
{
    Kernel& k = K();
    Lock lk(k.m);
    // Only the stepped clock disregards pending events here; with the field clock a pending event
    // means not stuck.
    return IdleLocked() && (k.events.empty() || k.clock == IopClock::Stepped);
}

void Iop_AdvanceTime(uint64_t usec)
{
    if (t_self || t_inIntr)
        return;
    Kernel& k = K();
    {
        Lock lk(k.m);
        if (k.clock != IopClock::Stepped && k.clock != IopClock::Fields)
            return;
    }
    uint64_t target;
    {
        // Steps of whole microseconds add up exactly: the part of a tick left
        // over is carried to the next step.
        Lock lk(k.m);
        // Two steps of 1 microsecond show the carry: the first moves 36 ticks and leaves 864000
        // millionths, the second moves 37 and leaves 728000.
        const unsigned __int128 scaled = (unsigned __int128)usec * kIopSysClockHz + k.stepRemainder;
        target = k.virtualNow + uint64_t(scaled / 1000000u);
        k.stepRemainder = uint64_t(scaled % 1000000u);
    }
    // Goes from deadline to deadline instead of straight to the target, so each handler and woken
    // thread sees the time it was due at. Events they schedule before the target are run in the
    // same call.
    for (;;) {
        Iop_WaitIdle();
        Lock lk(k.m);
        if (!k.events.empty() && k.events.begin()->first.first <= target) {
            // An event that is already overdue must not turn time back.
            k.virtualNow = std::max(k.virtualNow, k.events.begin()->first.first);
            FireExpired(k.virtualNow);
            k.serviceCv.notify_one();
            continue;
        }
        k.virtualNow = std::max(k.virtualNow, target);
        break;
    }
    Iop_WaitIdle();
}

bool Iop_SkipToNextEvent()
{
    if (t_self || t_inIntr)
        return false;
    Kernel& k = K();
    {
        Lock lk(k.m);
        // Idle also means that the first event still lies in the future, so time moves forward
        // here.
        if (k.clock != IopClock::Fields || !IdleLocked() || k.events.empty())
            return false;
        k.virtualNow = std::max(k.virtualNow, k.events.begin()->first.first);
        FireExpired(k.virtualNow);
        k.serviceCv.notify_one();
    }
    Iop_WaitIdle();
    return true;
}

// May be called from any host thread. The handler runs on the service thread if the processor is
// free, otherwise at the running thread's next kernel call with interrupts on.
void Iop_PostInterrupt(std::function<void()> handler)
{
    Kernel& k = K();
    Lock lk(k.m);
    k.pending.push_back(std::move(handler));
    Kick();
}

uint64_t Iop_ScheduleInterrupt(uint64_t atTicks, std::function<void()> handler)
{
    Lock lk(K().m);
    return ScheduleLocked(atTicks, nullptr, std::move(handler));
}

// False also when the event has fired, in which case its handler may still be waiting in the
// pending queue.
bool Iop_CancelScheduled(uint64_t eventId)
{
    Lock lk(K().m);
    return CancelLocked(eventId);
}

void Iop_InterruptPoint()
{
    Lock lk(K().m);
    Enter(lk);
    Point(lk);
}

int Iop_RunInThread(const std::function<int()>& fn, int priority)
{
    if (t_self || t_inIntr)
        return -1;
    Iop_Boot();
    // Lives on the caller's stack, which is sound because this function does not return before
    // onExit has run.
    struct Run {
        const std::function<int()>* fn;
        int result = -1;
        bool finished = false;
        std::mutex m;
        std::condition_variable cv;
    } run;
    run.fn = &fn;
    ThreadParam param{0x2000000, 0, [](void* a) {
                          auto* r = static_cast<Run*>(a);
                          r->result = (*r->fn)();
                      },
                      4096, priority};
    {
        Lock lk(K().m);
        int id = CreateThreadLocked(&param, true);
        if (id < 0)
            return -1;
        Tcb* t = FindThread(id);
        // Runs however the thread ends, so the caller is also released when fn was cut short;
        // result is then still -1. The notify stays under run.m because run is destroyed as soon
        // as the caller sees finished.
        t->onExit = [&run] {
            std::lock_guard<std::mutex> g(run.m);
            run.finished = true;
            run.cv.notify_all();
        };
        if (StartThreadLocked(t, &run, lk) != kIopOk) {
            t->onExit = nullptr;
            // No host thread was made, so Finish will never free the slot; it has to be done here.
            t->state = TState::Free;
            return -1;
        }
    }
    std::unique_lock<std::mutex> g(run.m);
    run.cv.wait(g, [&] { return run.finished; });
    return run.result;
}

// ==== the kernel calls =====================================================================

namespace iop {

int CreateThread(const ThreadParam* param)
{
    Lock lk(K().m);
    Enter(lk);
    return CreateThreadLocked(param, false);
}

int DeleteThread(int threadId)
{
    Lock lk(K().m);
    Enter(lk);
    Tcb* t = FindThread(threadId);
    if (!t)
        return kIopErrThread;
    if (t->state != TState::Dormant)
        return kIopErrNotDormant;
    // Only the slot is released. A host thread that has ended but is not yet joined is picked up
    // by the next start in this slot or by a reset.
    t->state = TState::Free;
    return kIopOk;
}

int StartThread(int threadId, void* arg)
{
    Lock lk(K().m);
    Enter(lk);
    Tcb* t = FindThread(threadId);
    if (!t)
        return kIopErrThread;
    int rc = StartThreadLocked(t, arg, lk);
    // A started thread of higher priority runs before this call returns.
    if (rc == kIopOk)
        Point(lk);
    return rc;
}

int ExitThread()
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    if (!CanBlock(self))
        return kIopErrContext;
    Unwind(self, lk);
}

int ExitDeleteThread()
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    if (!CanBlock(self))
        return kIopErrContext;
    // Makes Finish free the slot instead of leaving the thread dormant.
    self->deleteOnExit = true;
    Unwind(self, lk);
}

int TerminateThread(int threadId)
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    Tcb* t = FindThread(threadId);
    if (!t || t == self)
        return kIopErrThread;
    if (t->state == TState::Dormant || t->state == TState::Ending)
        return kIopErrDormant;
    // Out of the queue first, so that no later signal is spent on a thread that is ending.
    Unwait(t);
    t->kill = true;
    t->state = TState::Ending;
    t->cv.notify_one();
    // The thread unwinds on its own without the baton; it is dormant when this returns.
    if (!t_inIntr)
        K().exitCv.wait(lk, [t] { return t->state != TState::Ending; });
    return kIopOk;
}

int ChangeThreadPriority(int threadId, int priority)
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    Tcb* t = threadId == 0 ? self : FindThread(threadId);
    if (!t)
        return kIopErrThread;
    if (priority < 1 || priority > 127)
        return kIopErrPriority;
    if (t->state == TState::Dormant)
        return kIopErrDormant;
    t->priority = priority;
    // A ready thread goes behind those already waiting at its new priority.
    if (t->state == TState::Ready)
        t->seq = ++K().seq;
    Kick();
    // A caller that has lowered its own priority may lose the processor here.
    Point(lk);
    return kIopOk;
}

int GetThreadId()
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    if (!self || t_inIntr)
        return kIopErrContext;
    return self->id;
}

int SleepThread()
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    if (!CanBlock(self))
        return kIopErrContext;
    // Uses up one kept wake-up instead of blocking; the call is still a point where a better
    // thread takes over.
    if (self->wakeups > 0) {
        self->wakeups--;
        Point(lk);
        return kIopOk;
    }
    self->state = TState::Waiting;
    self->wait = Wait::Sleep;
    return Block(self, lk);
}

// The i-form passes point as false, so the woken thread waits for a later scheduling point. A
// thread blocked on anything other than SleepThread only has the wake-up counted.
static int Wakeup(int threadId, bool point)
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    Tcb* t = FindThread(threadId);
    if (!t)
        return kIopErrThread;
    if (t->state == TState::Dormant || t->state == TState::Ending)
        return kIopErrDormant;
    if (t->state == TState::Waiting && t->wait == Wait::Sleep)
        MakeReady(t, kIopOk);
    else
        t->wakeups++;
    (void)self;
    if (point)
        Point(lk);
    return kIopOk;
}

int WakeupThread(int threadId) { return Wakeup(threadId, true); }
int iWakeupThread(int threadId) { return Wakeup(threadId, false); }

static int CancelWakeup(int threadId)
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    Tcb* t = threadId == 0 ? self : FindThread(threadId);
    if (!t)
        return kIopErrThread;
    int n = t->wakeups;
    t->wakeups = 0;
    return n;
}

int CancelWakeupThread(int threadId) { return CancelWakeup(threadId); }
int iCancelWakeupThread(int threadId) { return CancelWakeup(threadId); }

int DelayThread(int usec)
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    if (!CanBlock(self))
        return kIopErrContext;
    // A negative delay counts as 0. Even then the thread blocks and gives others a turn until the
    // event fires.
    const uint64_t at = NowLocked() + Iop_UsecToTicks(uint64_t(usec < 0 ? 0 : usec));
    self->state = TState::Waiting;
    self->wait = Wait::Delay;
    self->delayEvent = ScheduleLocked(at, self, nullptr);
    return Block(self, lk);
}

static int ReleaseWait(int threadId, bool point)
{
    Lock lk(K().m);
    Enter(lk);
    Tcb* t = FindThread(threadId);
    if (!t)
        return kIopErrThread;
    // A release is not kept for later: a thread that is not waiting gives an error.
    if (t->state != TState::Waiting)
        return kIopErrNotWaiting;
    MakeReady(t, kIopErrReleaseWait);
    if (point)
        Point(lk);
    return kIopOk;
}

int ReleaseWaitThread(int threadId) { return ReleaseWait(threadId, true); }
int iReleaseWaitThread(int threadId) { return ReleaseWait(threadId, false); }

// ---- semaphores ----

int CreateSema(const SemaParam* param)
{
    Lock lk(K().m);
    Enter(lk);
    if (!param || param->maxCount < 1 || param->initCount < 0 || param->initCount > param->maxCount)
        return kIopErrAttribute;
    // Semaphores and event flags draw on one counter, so an id of one kind is never valid for the
    // other.
    int id = K().nextObjectId++;
    K().semas[id] = Sema{param->initCount, param->maxCount, {}};
    return id;
}

int DeleteSema(int semaId)
{
    Lock lk(K().m);
    Enter(lk);
    auto it = K().semas.find(semaId);
    if (it == K().semas.end())
        return kIopErrSema;
    // The queue is taken over before the entry is erased, and wait is cleared so that MakeReady
    // does not search for the deleted semaphore. Event flags are deleted in the same way.
    std::deque<Tcb*> waiters = std::move(it->second.waiters);
    K().semas.erase(it);
    for (Tcb* w : waiters) {
        w->wait = Wait::None;
        MakeReady(w, kIopErrWaitDeleted);
    }
    Point(lk);
    return kIopOk;
}

static int Signal(int semaId, bool point)
{
    Lock lk(K().m);
    Enter(lk);
    auto it = K().semas.find(semaId);
    if (it == K().semas.end())
        return kIopErrSema;
    Sema& s = it->second;
    if (!s.waiters.empty()) {
        // The count goes straight to the longest waiter without being raised, so no other thread
        // can take it first.
        Tcb* w = s.waiters.front();
        s.waiters.pop_front();
        w->wait = Wait::None;
        MakeReady(w, kIopOk);
    } else if (s.count < s.max) {
        s.count++;
    } else {
        return kIopErrSemaOverflow;
    }
    if (point)
        Point(lk);
    return kIopOk;
}

int SignalSema(int semaId) { return Signal(semaId, true); }
int iSignalSema(int semaId) { return Signal(semaId, false); }

int WaitSema(int semaId)
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    auto it = K().semas.find(semaId);
    if (it == K().semas.end())
        return kIopErrSema;
    Sema& s = it->second;
    // A free count is taken even where blocking is not allowed; the context only matters once the
    // call would wait.
    if (s.count > 0) {
        s.count--;
        Point(lk);
        return kIopOk;
    }
    if (!CanBlock(self))
        return kIopErrContext;
    s.waiters.push_back(self);
    self->state = TState::Waiting;
    self->wait = Wait::Sema;
    self->waitId = semaId;
    // The semaphore may be deleted during the wait, so it is not touched after this.
    return Block(self, lk);
}

static int Poll(int semaId)
{
    Lock lk(K().m);
    Enter(lk);
    auto it = K().semas.find(semaId);
    if (it == K().semas.end())
        return kIopErrSema;
    if (it->second.count <= 0)
        return kIopErrSemaZero;
    it->second.count--;
    return kIopOk;
}

int PollSema(int semaId) { return Poll(semaId); }
int iPollSema(int semaId) { return Poll(semaId); }

// ---- event flags ----

int CreateEventFlag(const EventFlagParam* param)
{
    Lock lk(K().m);
    Enter(lk);
    if (!param)
        return kIopErrAttribute;
    int id = K().nextObjectId++;
    K().flags[id] = Flag{param->initPattern, {}};
    return id;
}

int DeleteEventFlag(int flagId)
{
    Lock lk(K().m);
    Enter(lk);
    auto it = K().flags.find(flagId);
    if (it == K().flags.end())
        return kIopErrEventFlag;
    std::deque<Tcb*> waiters = std::move(it->second.waiters);
    K().flags.erase(it);
    for (Tcb* w : waiters) {
        w->wait = Wait::None;
        MakeReady(w, kIopErrWaitDeleted);
    }
    Point(lk);
    return kIopOk;
}

static int SetFlag(int flagId, uint32_t bits, bool point)
{
    Lock lk(K().m);
    Enter(lk);
    auto it = K().flags.find(flagId);
    if (it == K().flags.end())
        return kIopErrEventFlag;
    Flag& f = it->second;
    f.pattern |= bits;
    // Waiters are checked in arrival order against the pattern the earlier ones left. If two wait
    // for bit 0 with kWaitEventClear and it is set once, the first takes it and the second goes on
    // waiting.
    for (auto w = f.waiters.begin(); w != f.waiters.end();) {
        Tcb* t = *w;
        if (FlagMatches(f.pattern, t->flagBits, t->flagMode)) {
            FlagTake(f, t->flagBits, t->flagMode, t->flagResult);
            w = f.waiters.erase(w);
            t->wait = Wait::None;
            MakeReady(t, kIopOk);
        } else {
            ++w;
        }
    }
    if (point)
        Point(lk);
    return kIopOk;
}

int SetEventFlag(int flagId, uint32_t bits) { return SetFlag(flagId, bits, true); }
int iSetEventFlag(int flagId, uint32_t bits) { return SetFlag(flagId, bits, false); }

static int ClearFlag(int flagId, uint32_t bits)
{
    Lock lk(K().m);
    Enter(lk);
    auto it = K().flags.find(flagId);
    if (it == K().flags.end())
        return kIopErrEventFlag;
    // The argument is the mask of bits to keep: pattern 7 with 0xFFFFFFFD becomes 5.
    it->second.pattern &= bits;
    return kIopOk;
}

int ClearEventFlag(int flagId, uint32_t bits) { return ClearFlag(flagId, bits); }
int iClearEventFlag(int flagId, uint32_t bits) { return ClearFlag(flagId, bits); }

int WaitEventFlag(int flagId, uint32_t bits, int mode, uint32_t* result)
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    auto it = K().flags.find(flagId);
    if (it == K().flags.end())
        return kIopErrEventFlag;
    // Refused because "all of no bits" would match at once and "any of no bits" never.
    if (bits == 0)
        return kIopErrAttribute;
    Flag& f = it->second;
    if (FlagMatches(f.pattern, bits, mode)) {
        FlagTake(f, bits, mode, result);
        Point(lk);
        return kIopOk;
    }
    if (!CanBlock(self))
        return kIopErrContext;
    f.waiters.push_back(self);
    self->state = TState::Waiting;
    self->wait = Wait::Flag;
    self->waitId = flagId;
    self->flagBits = bits;
    self->flagMode = mode;
    self->flagResult = result;
    // From here SetFlag applies the match and the clearing for this thread and fills in result, so
    // nothing is checked again after the wake-up.
    return Block(self, lk);
}

int PollEventFlag(int flagId, uint32_t bits, int mode, uint32_t* result)
{
    Lock lk(K().m);
    Enter(lk);
    auto it = K().flags.find(flagId);
    if (it == K().flags.end())
        return kIopErrEventFlag;
    if (bits == 0)
        return kIopErrAttribute;
    if (!FlagMatches(it->second.pattern, bits, mode))
        return kIopErrEventFlagCondition;
    FlagTake(it->second, bits, mode, result);
    return kIopOk;
}

// ---- time ----

void GetSystemTime(SysClock* clock)
{
    Lock lk(K().m);
    Enter(lk);
    if (!clock)
        return;
    const uint64_t now = NowLocked();
    clock->lo = uint32_t(now);
    clock->hi = uint32_t(now >> 32);
}

void SysClock2USec(const SysClock* clock, uint32_t* sec, uint32_t* usec)
{
    // A null clock counts as 0. For 55296000 ticks the answers are 1 second and 500000
    // microseconds.
    const uint64_t ticks = clock ? (uint64_t(clock->lo) | (uint64_t(clock->hi) << 32)) : 0;
    const uint64_t us = uint64_t((unsigned __int128)ticks * 1000000u / kIopSysClockHz);
    if (sec)
        *sec = uint32_t(us / 1000000u);
    if (usec)
        *usec = uint32_t(us % 1000000u);
}

void USec2SysClock(uint32_t usec, SysClock* clock)
{
    if (!clock)
        return;
    const uint64_t ticks = Iop_UsecToTicks(usec);
    clock->lo = uint32_t(ticks);
    clock->hi = uint32_t(ticks >> 32);
}

int SetAlarm(const SysClock* clock, AlarmHandler handler, void* arg)
{
    Lock lk(K().m);
    Enter(lk);
    return SetAlarmLocked(clock, handler, arg);
}

int iSetAlarm(const SysClock* clock, AlarmHandler handler, void* arg) { return SetAlarm(clock, handler, arg); }

int CancelAlarm(AlarmHandler handler, void* arg)
{
    Lock lk(K().m);
    Enter(lk);
    return CancelAlarmLocked(handler, arg);
}

int iCancelAlarm(AlarmHandler handler, void* arg) { return CancelAlarm(handler, arg); }

// ---- interrupts ----

int CpuSuspendIntr(int* oldState)
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    // Handlers already run with interrupts off, so they get the error and an old state of 1.
    // Callers outside the IOP have no state to change.
    if (t_inIntr || !self) {
        if (oldState)
            *oldState = t_inIntr ? 1 : 0;
        return t_inIntr ? kIopErrIntrDisabled : kIopOk;
    }
    // Written on the error path too, so pairs can nest: the outer call stores 0 and the inner 1,
    // resuming with 1 leaves interrupts off, and resuming with 0 turns them on.
    if (oldState)
        *oldState = self->intrOff ? 1 : 0;
    if (self->intrOff)
        return kIopErrIntrDisabled;
    self->intrOff = true;
    return kIopOk;
}

int CpuResumeIntr(int oldState)
{
    Lock lk(K().m);
    Tcb* self = Enter(lk);
    if (t_inIntr || !self)
        return kIopOk;
    self->intrOff = oldState != 0;
    // Interrupts and better threads held back in the meantime get their chance here.
    if (!self->intrOff)
        Point(lk);
    return kIopOk;
}

int EnableIntr(int line)
{
    if (line < 0 || line > 63)
        return kIopErrIllegalIntr;
    Lock lk(K().m);
    Enter(lk);
    K().lines |= uint64_t(1) << line;
    return kIopOk;
}

int DisableIntr(int line, int* oldState)
{
    if (line < 0 || line > 63)
        return kIopErrIllegalIntr;
    Lock lk(K().m);
    Enter(lk);
    if (oldState)
        *oldState = int((K().lines >> line) & 1);
    K().lines &= ~(uint64_t(1) << line);
    return kIopOk;
}

int QueryIntrContext() { return t_inIntr ? 1 : 0; }

// ---- hardware timers ----

int AllocHardTimer(int source, int size, int prescale)
{
    Lock lk(K().m);
    Enter(lk);
    if ((size != 16 && size != 32) || prescale < 1)
        return kIopErrTimer;
    // The size picks the group: 16 gives ids 1 to 3 and 32 gives ids 4 to 6, the lowest free one
    // first.
    for (int i = 0; i < kTimerCount; i++) {
        HardTimer& h = K().timers[i];
        if (h.allocated || kTimerBits[i] != size)
            continue;
        h = HardTimer{};
        h.allocated = true;
        h.source = source;
        h.size = size;
        h.prescale = prescale;
        h.line = kTimerLine[i];
        return i + 1;
    }
    return kIopErrNoTimer;
}

int FreeHardTimer(int timerId)
{
    Lock lk(K().m);
    Enter(lk);
    HardTimer* h = FindTimer(timerId);
    if (!h)
        return kIopErrTimer;
    if (h->running)
        CancelLocked(h->event);
    *h = HardTimer{};
    return kIopOk;
}

int SetTimerHandler(int timerId, uint32_t compare, TimerHandler handler, void* arg)
{
    Lock lk(K().m);
    Enter(lk);
    HardTimer* h = FindTimer(timerId);
    if (!h)
        return kIopErrTimer;
    // On a running timer the new handler counts from the next expiry, but the new compare only
    // from the next arming, as the deadline is already scheduled.
    h->compare = compare;
    h->handler = handler;
    h->arg = arg;
    return kIopOk;
}

int SetupHardTimer(int timerId, int source, int mode, int prescale)
{
    Lock lk(K().m);
    Enter(lk);
    HardTimer* h = FindTimer(timerId);
    if (!h || h->running || prescale < 1)
        return kIopErrTimer;
    h->source = source;
    h->mode = mode;
    h->prescale = prescale;
    return kIopOk;
}

int StartHardTimer(int timerId)
{
    Lock lk(K().m);
    Enter(lk);
    HardTimer* h = FindTimer(timerId);
    // A compare of 0 would fall due at its own start, and each repeat at the same tick again.
    if (!h || h->running || h->compare == 0)
        return kIopErrTimer;
    h->running = true;
    ArmTimer(int(h - K().timers), NowLocked());
    return kIopOk;
}

int StopHardTimer(int timerId)
{
    Lock lk(K().m);
    Enter(lk);
    HardTimer* h = FindTimer(timerId);
    if (!h || !h->running)
        return kIopErrTimer;
    CancelLocked(h->event);
    h->event = 0;
    // Makes an expiry that is already queued stale, so it stays without effect even if the timer
    // is started again before it runs.
    h->armed++;
    h->running = false;
    return kIopOk;
}

int GetHardTimerIntrCode(int timerId)
{
    Lock lk(K().m);
    HardTimer* h = FindTimer(timerId);
    return h ? h->line : kIopErrTimer;
}

uint32_t GetTimerCounter(int timerId)
{
    Lock lk(K().m);
    HardTimer* h = FindTimer(timerId);
    if (!h || !h->running)
        return 0;
    // Counts from the start of the present period: 8000 ticks at prescale 8 read as 1000. A 16-bit
    // timer shows only the low 16 bits.
    uint64_t n = (NowLocked() - h->start) / uint64_t(h->prescale);
    return h->size == 16 ? uint32_t(n & 0xFFFF) : uint32_t(n);
}

} // namespace iop
