// A safe point of the EE thread: the interrupts the host devices raised and
// the SIF completions that arrived meanwhile run here, on the EE thread.
#pragma once

void Ee_SafePoint();
