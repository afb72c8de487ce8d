#include "Platform/intc/intc.h"

#include "Platform/ee/ee_thread.h"

#include <atomic>
#include <bit>

namespace {

constexpr int kChainMax = 16;

struct ChainEntry {
    int id;
    IntcHandler handler;
};

// One controller's causes: the handler chains and the mask belong to the EE
// thread; the pending counts are raised from any thread.
struct Controller {
    int causes;
    ChainEntry chain[16][kChainMax];
    int chainCount[16];
    uint32_t mask;
    std::atomic<uint64_t> pending[16];
    std::atomic<uint32_t> pendingBits; // a cause's bit is set while it may have pending deliveries
};

Controller s_intc{kIntcCauses, {}, {}, 0, {}, {0}};
Controller s_dmac{kDmacCauses, {}, {}, 0, {}, {0}};
bool s_eie = true;
bool s_delivering = false;
int s_nextId = 1;

bool ValidCause(const Controller& c, int cause) { return cause >= 0 && cause < c.causes; }

int AddHandler(Controller& c, int cause, IntcHandler handler, int next)
{
    if (!ValidCause(c, cause) || !handler || (next != 0 && next != -1))
        return -1;
    int& n = c.chainCount[cause];
    if (n >= kChainMax)
        return -1;
    ChainEntry* chain = c.chain[cause];
    int id = s_nextId++;
    if (next == 0) {
        for (int i = n; i > 0; --i)
            chain[i] = chain[i - 1];
        chain[0] = {id, handler};
    } else {
        chain[n] = {id, handler};
    }
    ++n;
    return id;
}

int RemoveHandler(Controller& c, int cause, int id)
{
    if (!ValidCause(c, cause))
        return -1;
    int& n = c.chainCount[cause];
    ChainEntry* chain = c.chain[cause];
    for (int i = 0; i < n; ++i) {
        if (chain[i].id != id)
            continue;
        for (int j = i + 1; j < n; ++j)
            chain[j - 1] = chain[j];
        --n;
        return 0;
    }
    return -1;
}

int SetMask(Controller& c, int cause, bool on)
{
    if (!ValidCause(c, cause))
        return -1;
    uint32_t bit = 1u << cause;
    bool was = (c.mask & bit) != 0;
    if (on)
        c.mask |= bit;
    else
        c.mask &= ~bit;
    return was != on ? 1 : 0;
}

void Raise(Controller& c, int cause, uint32_t times)
{
    if (!ValidCause(c, cause) || times == 0)
        return;
    c.pending[cause].fetch_add(times);
    c.pendingBits.fetch_or(1u << cause);
}

// Delivers the deliverable causes of one controller; true when it called or
// dropped anything.
bool DeliverController(Controller& c)
{
    bool any = false;
    // The causes pending when the delivery began, lowest first.
    for (uint32_t bits = c.pendingBits.load(); bits; bits &= bits - 1) {
        const int cause = std::countr_zero(bits);
        if (cause >= c.causes)
            break;
        const uint32_t bit = 1u << cause;
        while (s_eie && (c.mask & bit)) {
            // Only this thread takes from the count; other threads only add.
            if (c.pending[cause].load() == 0)
                break;
            c.pending[cause].fetch_sub(1);
            any = true;
            // A handler may change the chain (remove itself): call the chain
            // as it was when the delivery began.
            ChainEntry chain[kChainMax];
            int count = c.chainCount[cause];
            for (int i = 0; i < count; ++i)
                chain[i] = c.chain[cause][i];
            for (int i = 0; i < count; ++i)
                chain[i].handler(cause);
        }
        // Clear the bit, then set it again if a raise came in meanwhile.
        if (c.pending[cause].load() == 0) {
            c.pendingBits.fetch_and(~bit);
            if (c.pending[cause].load() != 0)
                c.pendingBits.fetch_or(bit);
        }
    }
    return any;
}

} // namespace

int AddIntcHandler(int cause, IntcHandler handler, int next) { return AddHandler(s_intc, cause, handler, next); }
int RemoveIntcHandler(int cause, int handlerId) { return RemoveHandler(s_intc, cause, handlerId); }
int AddDmacHandler(int cause, IntcHandler handler, int next) { return AddHandler(s_dmac, cause, handler, next); }
int RemoveDmacHandler(int cause, int handlerId) { return RemoveHandler(s_dmac, cause, handlerId); }

int EnableIntc(int cause) { return SetMask(s_intc, cause, true); }
int DisableIntc(int cause) { return SetMask(s_intc, cause, false); }
int EnableDmac(int cause) { return SetMask(s_dmac, cause, true); }
int DisableDmac(int cause) { return SetMask(s_dmac, cause, false); }

void Intc_EnableInterrupts() { s_eie = true; }
void Intc_DisableInterrupts() { s_eie = false; }
uint32_t Intc_ReadStatus() { return kIntcStatusIe | (s_eie ? kIntcStatusEie : 0u); }

uint32_t Intc_ReadMask()
{
    Intc_DeliverPending();
    return s_intc.mask;
}

uint32_t Intc_ReadDmacStatus()
{
    Intc_DeliverPending();
    return (s_dmac.mask << 16) | (s_dmac.pendingBits.load() & 0xffffu);
}

void Intc_Raise(int cause, uint32_t times) { Raise(s_intc, cause, times); }
void Intc_RaiseDmac(int cause, uint32_t times) { Raise(s_dmac, cause, times); }

void Intc_DeliverPending()
{
    if (s_delivering || !Ee_IsEeThread())
        return;
    if (!s_intc.pendingBits.load() && !s_dmac.pendingBits.load())
        return;
    s_delivering = true;
    // Handlers may raise further causes (timer 0's handler writes the timer,
    // which can overflow again): go on until a round delivers nothing.
    bool any;
    do {
        any = DeliverController(s_intc);
        any = DeliverController(s_dmac) || any;
    } while (any);
    s_delivering = false;
}

uint64_t Intc_GetPending(int cause)
{
    return ValidCause(s_intc, cause) ? s_intc.pending[cause].load() : 0;
}

uint64_t Intc_GetPendingDmac(int cause)
{
    return ValidCause(s_dmac, cause) ? s_dmac.pending[cause].load() : 0;
}
