// Lockstep datagrams as the input manager receives them from the other
// console (Input_OnDatagram, where its read of the link hands each one),
// between its own publishing and the agreed frames it takes.
//
// The input: a byte of set-up (bit 0 this console's bank, bits 1-5 the frame
// delay), a byte choosing the granted rate, then a script of steps. Each step
// is one byte; its low two bits say what it is:
//   0  a datagram: the next byte is its length (bits 2-3 of the step add 256
//      and 512; at most 512), then its bytes;
//   1  this console publishes a frame: the next two bytes are the buttons of
//      its pad (bits 2-4 of the step), the byte after the random byte;
//   2  the agreed frame is taken when it is there (Input_Update);
//   3  the barrier and the delay hold (bits 2-3 say which).
#include "fuzz_support.h"

#include <cstring>

#include "Game/core/Input.h"
#include "Game/core/zklib.h"
#include "Game/core/zkport.h"
#include "Game/core/zktime.h"

namespace {

constexpr int kMaxSteps = 4000;
constexpr uint32_t kLoopback = 0x7F000001u;

bool Setup()
{
    ZkLib_InitFrameCallbacks();
    ZkPort_Init();
    ZkTime_Init();
    Input_Init();
    return true;
}

struct Reader {
    const uint8_t* p;
    size_t size;
    size_t at;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? p[at++] : 0; }
};

void CheckStates()
{
    for (int c = 0; c < kInputControllers; ++c)
        for (int s = 0; s < 2; ++s) {
            Input_GetHeld(c, s);
            for (int a = 0; a < kInputAxes; ++a) {
                float v = Input_GetAnalog(c, s, a);
                if (!(v >= -1.1f && v <= 1.1f))
                    fuzz::Fail("an agreed analog value lies outside its range");
            }
        }
    if (Input_GetFrameDelay() > kLockstepMaxDelay)
        fuzz::Fail("the frame delay passed its limit");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (size < 2)
        return 0;
    Reader in{data, size, 0};
    const uint8_t setup = in.Byte();
    const uint32_t bank = setup & 1;
    const float delaySeconds = float((setup >> 1) & 31) / 60.0f;
    const float granted = 500.0f + 40.0f * float(in.Byte());

    Input_Init();
    // Port 0: a port of the system's choosing, so that no other program's
    // datagrams arrive; the peer is this machine.
    if (!Input_StartLockstep(bank, kLoopback, 0, granted, 60.0f, delaySeconds))
        return 0;
    for (int step = 0; step < kMaxSteps && in.More(); ++step) {
        const uint8_t op = in.Byte();
        switch (op & 3) {
        case 0: {
            size_t length = in.Byte() + 256u * ((op >> 2) & 3);
            if (length > size_t(kLockstepDatagramMax))
                length = kLockstepDatagramMax;
            if (length > in.size - in.at)
                length = in.size - in.at;
            // The datagram's own bytes, without anything after them.
            Input_OnDatagram(in.p + in.at, int(length));
            in.at += length;
            break;
        }
        case 1: {
            const int pad = int(bank) * kInputBankSize + ((op >> 2) & 7);
            const uint32_t buttons = uint32_t(in.Byte()) | uint32_t(in.Byte()) << 8;
            Input_SetLocalButtons(pad, 1, buttons);
            Input_PublishLocalFrame(op, in.Byte(), 0);
            break;
        }
        case 2:
            if (Input_IsRemoteFrameReady()) {
                Input_Update(1.0f / 60.0f);
                CheckStates();
            }
            break;
        default:
            switch ((op >> 2) & 3) {
            case 0:
                Input_IsLockstepBarrierReached();
                break;
            case 1:
                Input_HoldDelayChanges();
                break;
            case 2:
                Input_ReleaseDelayChanges();
                break;
            default:
                Input_IsOutOfSync();
                break;
            }
            break;
        }
    }
    Input_StopLockstep();
    return 0;
}
