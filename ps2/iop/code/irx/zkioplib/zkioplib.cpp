#include "zkioplib.h"

#include "Platform/iop/iop.h"

namespace iop {

namespace {

constexpr int kDmaChannels = 2;

// Kernel semaphore ids of the locks; 0 until made.
int s_cdLock;
int s_dmaLock[kDmaChannels];

int CreateLock()
{
    SemaParam p{0, 0, 1, 1};
    return CreateSema(&p);
}

// Takes a lock, making it first when it does not exist in this IOP session
// (the module was not started, or the IOP was rebooted since).
int Take(int& lock)
{
    for (int attempt = 0; attempt < 2; attempt++) {
        if (lock > 0) {
            int rc = WaitSema(lock);
            if (rc != kIopErrSema)
                return rc;
        }
        int state;
        CpuSuspendIntr(&state);
        const int rc = lock > 0 ? PollSema(lock) : kIopErrSema;
        if (rc == kIopErrSema)
            lock = CreateLock();
        else if (rc == kIopOk)
            SignalSema(lock); // it exists after all: give back what the poll took
        CpuResumeIntr(state);
    }
    return lock > 0 ? WaitSema(lock) : lock;
}

int Give(int lock) { return lock > 0 ? SignalSema(lock) : kIopErrSema; }

} // namespace

int Semaphore_Create()
{
    SemaParam p{0, 0, 0, 1};
    return CreateSema(&p);
}

int Semaphore_Delete(int handle) { return DeleteSema(handle); }
int Semaphore_Wait(int handle) { return WaitSema(handle); }
int Semaphore_Signal(int handle) { return SignalSema(handle); }
int Semaphore_SignalIRQ(int handle) { return iSignalSema(handle); }

int ZkIOPLib_CDAccess_Get() { return Take(s_cdLock); }
int ZkIOPLib_CDAccess_Release() { return Give(s_cdLock); }

int ZkIOPLib_DMAAccess_Get(int channel)
{
    if (channel < 0 || channel >= kDmaChannels)
        return kIopErrAttribute;
    return Take(s_dmaLock[channel]);
}

int ZkIOPLib_DMAAccess_Release(int channel)
{
    if (channel < 0 || channel >= kDmaChannels)
        return kIopErrAttribute;
    return Give(s_dmaLock[channel]);
}

int zkioplib::start(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    s_cdLock = CreateLock();
    for (int& l : s_dmaLock)
        l = CreateLock();
    return 0;
}

} // namespace iop
