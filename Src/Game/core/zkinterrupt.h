// The support library's layer over the EE kernel's interrupt services. One
// library-wide cause number covers the processor's interrupt enable, the
// interrupt controller's causes and the DMA controller's; the layer keeps up
// to five handlers per cause so that it can remove them again.
#pragma once

#include <cstdint>

// The kernel calls a handler with the controller's own cause number.
using ZkInterruptHandler = int (*)(int cause);

// Library cause numbers.
constexpr int kZkCauseAll = 0;          // the processor's interrupt enable
constexpr int kZkCauseIntcFirst = 2;    // INTC causes 0-14 are 2-16
constexpr int kZkCauseGs = 2;
constexpr int kZkCauseSbus = 3;
constexpr int kZkCauseVblankStart = 4;
constexpr int kZkCauseVblankEnd = 5;
constexpr int kZkCauseVif0 = 6;
constexpr int kZkCauseVif1 = 7;
constexpr int kZkCauseVu0 = 8;
constexpr int kZkCauseVu1 = 9;
constexpr int kZkCauseIpu = 10;
constexpr int kZkCauseTimer0 = 11;
constexpr int kZkCauseTimer1 = 12;
constexpr int kZkCauseTimer2 = 13;
constexpr int kZkCauseTimer3 = 14;
constexpr int kZkCauseSfifo = 15;
constexpr int kZkCauseVu0Watchdog = 16;
constexpr int kZkCauseIntcLast = 16;
constexpr int kZkCauseDmacFirst = 17;   // DMAC channels 0-9 are 17-26
constexpr int kZkCauseDmaVif0 = 17;
constexpr int kZkCauseDmaVif1 = 18;
constexpr int kZkCauseDmaGif = 19;
constexpr int kZkCauseDmaFromIpu = 20;
constexpr int kZkCauseDmaToIpu = 21;
constexpr int kZkCauseDmaSif0 = 22;
constexpr int kZkCauseDmaSif1 = 23;
constexpr int kZkCauseDmaSif2 = 24;
constexpr int kZkCauseDmaFromSpr = 25;
constexpr int kZkCauseDmaToSpr = 26;
constexpr int kZkCauseDmaStall = 27;    // DMAC status causes 13-15 are 27-29
constexpr int kZkCauseDmaMfifoEmpty = 28;
constexpr int kZkCauseDmaBusError = 29;
constexpr int kZkCauseDmacLast = 29;

constexpr int kZkInterruptHandlersPerCause = 5;

// 1 with *out = the INTC cause for causes 2-16, else 0.
int ZkInterrupt_MapIntcCause(int cause, int* out);

// 1, or 0 for an invalid cause (which changes nothing).
int ZkInterrupt_Enable(int cause);
int ZkInterrupt_Disable(int cause);
// Non-zero while the cause is enabled; 0 for an invalid cause.
int ZkInterrupt_IsEnabled(int cause);
// Non-zero when the library may manage the cause.
int ZkInterrupt_IsAvailable(int cause);

// first: the kernel puts the handler at the head of its chain instead of the
// end. 1, or 0 for an invalid cause, a cause that has five handlers already or
// a handler the kernel refuses.
int ZkInterrupt_AddHandler(int cause, int first, ZkInterruptHandler handler);
// 1, or 0 when the handler is not installed for the cause.
int ZkInterrupt_RemoveHandler(int cause, ZkInterruptHandler handler);

int ZkInterrupt_StartHook();
int ZkInterrupt_EndHook();
