// ZKIOPLIB.IRX: the semaphores of the program's IOP modules and the locks by
// which zkaudio and zkiopfile share the disc driver and the sound DMA channels.
#pragma once

namespace iop {

// A new semaphore is taken (count 0, at most 1). Answers its handle (> 0) or an error.
int Semaphore_Create();
int Semaphore_Delete(int handle);
int Semaphore_Wait(int handle);
int Semaphore_Signal(int handle);
// The same, at interrupt level.
int Semaphore_SignalIRQ(int handle);

// Exclusive use of the disc driver; Get blocks until the caller has it.
int ZkIOPLib_CDAccess_Get();
int ZkIOPLib_CDAccess_Release();
// Exclusive use of a sound DMA channel (0 or 1).
int ZkIOPLib_DMAAccess_Get(int channel);
int ZkIOPLib_DMAAccess_Release(int channel);

namespace zkioplib {
int start(int argc, char** argv);
}

} // namespace iop
