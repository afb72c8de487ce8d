// The EE's interrupt controller (INTC), the DMA controller's interrupt side
// (DMAC) and the processor's interrupt enable, with the kernel calls that
// install and remove handlers.
//
// Handlers run on the EE thread only, one at a time, at safe points: a raised
// cause becomes pending, and pending causes are delivered when the game reads a
// device register (the mask and status reads below, timer 0's registers) and
// whenever a host device calls Intc_DeliverPending() while the game waits.
// A cause is delivered only while its mask bit and the processor's interrupt
// enable are on; until then it stays pending. Every raise is one delivery: the
// cause's handlers are called once per raise, in chain order.
#pragma once

#include <cstdint>

// A handler gets the controller's own cause number (INTC 0-14, DMAC 0-15).
// The kernel passes each delivery on to every handler of the chain, whatever
// a handler answers.
using IntcHandler = int (*)(int cause);

// INTC causes.
constexpr int kIntcGs = 0;
constexpr int kIntcSbus = 1;
constexpr int kIntcVblankStart = 2;
constexpr int kIntcVblankEnd = 3;
constexpr int kIntcVif0 = 4;
constexpr int kIntcVif1 = 5;
constexpr int kIntcVu0 = 6;
constexpr int kIntcVu1 = 7;
constexpr int kIntcIpu = 8;
constexpr int kIntcTimer0 = 9;
constexpr int kIntcTimer1 = 10;
constexpr int kIntcTimer2 = 11;
constexpr int kIntcTimer3 = 12;
constexpr int kIntcSfifo = 13;
constexpr int kIntcVu0Watchdog = 14;
constexpr int kIntcCauses = 15;

// DMAC causes: channels 0-9 and the status causes 13-15.
constexpr int kDmacVif0 = 0;
constexpr int kDmacVif1 = 1;
constexpr int kDmacGif = 2;
constexpr int kDmacFromIpu = 3;
constexpr int kDmacToIpu = 4;
constexpr int kDmacSif0 = 5;
constexpr int kDmacSif1 = 6;
constexpr int kDmacSif2 = 7;
constexpr int kDmacFromSpr = 8;
constexpr int kDmacToSpr = 9;
constexpr int kDmacStall = 13;
constexpr int kDmacMfifoEmpty = 14;
constexpr int kDmacBusError = 15;
constexpr int kDmacCauses = 16;

// Kernel calls. `next` places the handler: 0 at the head of the cause's chain,
// -1 at its end. Add answers the handler's id (above 0), or -1 for a bad cause,
// a null handler or a full chain. Remove answers 0, or -1 when the cause has no
// handler of that id.
int AddIntcHandler(int cause, IntcHandler handler, int next);
int RemoveIntcHandler(int cause, int handlerId);
int AddDmacHandler(int cause, IntcHandler handler, int next);
int RemoveDmacHandler(int cause, int handlerId);

// Mask bits. Answer 1 when the bit changed, 0 when it already was so, -1 for a
// bad cause.
int EnableIntc(int cause);
int DisableIntc(int cause);
int EnableDmac(int cause);
int DisableDmac(int cause);

// The processor's status register: IE (bit 0) and EIE (bit 16) both set means
// interrupts are taken. IE stays set on the host; ei and di switch EIE.
constexpr uint32_t kIntcStatusIe = 0x00000001u;
constexpr uint32_t kIntcStatusEie = 0x00010000u;
void Intc_EnableInterrupts();  // ei
void Intc_DisableInterrupts(); // di
uint32_t Intc_ReadStatus();

// Device registers (safe points): INTC_MASK, one bit per INTC cause; D_STAT,
// the DMAC causes' pending bits in the low half and their mask bits in the
// high half.
uint32_t Intc_ReadMask();
uint32_t Intc_ReadDmacStatus();

// Raised by the host's devices, from any thread; `times` deliveries.
void Intc_Raise(int cause, uint32_t times = 1);
void Intc_RaiseDmac(int cause, uint32_t times = 1);

// Delivers what is pending and deliverable. Does nothing off the EE thread
// and inside a handler (the outer delivery goes on with what the handler
// raised).
void Intc_DeliverPending();

// Deliveries still pending for a cause (for tests and diagnostics).
uint64_t Intc_GetPending(int cause);
uint64_t Intc_GetPendingDmac(int cause);
