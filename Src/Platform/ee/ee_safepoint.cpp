/*
 * Pending interrupts are delivered before SIF completions are serviced.
 */
#include "Platform/ee/ee_safepoint.h"

#include "Platform/intc/intc.h"
#include "Platform/sif/sif.h"

void Ee_SafePoint()
{
    Intc_DeliverPending();
    Sif_ServiceEe();
}
