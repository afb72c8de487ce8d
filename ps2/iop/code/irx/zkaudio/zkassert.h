// Assertions of the IOP modules: a failed check is printed on the IOP console
// and the module carries on (an IOP module never stops on one).
#pragma once

namespace iop {

// Prints "Assertion failed in <file>(<line>)::<function>()" and the message; answers 1.
int ZkAssert(const char* file, int line, const char* function, const char* message);
bool ZkAssert_IsPointerValid(const void* pointer);
void ZkAssert_DisplayMessage(const char* message);

} // namespace iop

// Reports the message when the condition fails; answers 1 then, else 0.
#define ZK_IOP_CHECK(condition, message) \
    ((condition) ? 0 : ::iop::ZkAssert(__FILE__, __LINE__, __func__, (message)))
