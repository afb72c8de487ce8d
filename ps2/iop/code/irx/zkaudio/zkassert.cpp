/*
 * Prints failed checks on the console and returns to the caller, with an empty string standing in
 * for any null text passed to printf.
 */
#include "zkassert.h"

#include "Platform/iop/iop.h"

namespace iop {

int ZkAssert(const char* file, int line, const char* function, const char* message)
{
    printf("Assertion failed in %s(%d)::%s()\n%s\n", file ? file : "", line, function ? function : "",
           message ? message : "");
    return 1;
}

bool ZkAssert_IsPointerValid(const void* pointer) { return pointer != nullptr; }

void ZkAssert_DisplayMessage(const char* message) { printf("%s\n", message ? message : ""); }

} // namespace iop
