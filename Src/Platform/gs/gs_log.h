// Faults in the graphics machine's input (packets built from package data):
// each is logged on stderr naming the device and the fault, and counted. The
// first 64 are printed, then every 1024th, so a stream of bad packets cannot
// flood the log.
#pragma once

#include <cstdint>

void GsLog_Fault(const char* device, const char* format, ...) __attribute__((format(printf, 2, 3)));
uint64_t GsLog_GetFaultCount();
// Quiet: count without printing (fuzzing).
void GsLog_SetQuiet(bool quiet);
