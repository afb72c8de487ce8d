/*
 * Runs the pad motors through one device and one timed request per pad, both held in a static
 * block indexed by pad number. ZkVibration_Start only records a request; ZkVibration_Update, run
 * as a frame callback, is what writes to the motors. Each update first brings the device's
 * attachment in line with whether the pad reports motors, then moves the request of an attached
 * pad from new to running and at last to idle.
 */
#include "Game/core/zkvibration.h"

#include <cstdint>

#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkpad.h"
#include "Game/core/zktime.h"

namespace {

enum : int32_t { kRequestIdle = 0, kRequestNew = 1, kRequestRunning = 2 };

// All zeros is a valid idle request, so clearing the block is enough to set it up.
struct ZkVibrationRequest {
    int32_t state;
    uint64_t startTime; // ticks
    float duration;     // seconds
    uint8_t small;
    uint8_t large;
};

struct ZkVibrationDriver {
    ZkPortDevice devices[kZkPadCount];
    ZkVibrationRequest requests[kZkPadCount];
};

ZkVibrationDriver s_vibration;

// Turns a device pointer into its pad number. A null pointer, a foreign one or one into the middle
// of an entry gives -1.
int DeviceIndex(const ZkPortDevice* device)
{
    uintptr_t p = reinterpret_cast<uintptr_t>(device);
    uintptr_t base = reinterpret_cast<uintptr_t>(&s_vibration.devices[0]);
    if (p < base || p >= base + sizeof s_vibration.devices || (p - base) % sizeof(ZkPortDevice) != 0)
        return -1;
    return int((p - base) / sizeof(ZkPortDevice));
}

// A level 0..1 as a motor byte: x 255, truncated; out-of-range levels are
// held to the byte's range.
uint8_t LevelByte(float level)
{
    float x = level * 255.0f;
    // Written as a negated test so that NaN ends here too and does not reach the cast. A level of
    // 0.5 gives 127.5 and so 127.
    if (!(x > 0.0f))
        return 0;
    if (x >= 255.0f)
        return 255;
    return uint8_t(x);
}

void ApplyRequest(int pad)
{
    ZkVibrationRequest& r = s_vibration.requests[pad];
    if (r.state == kRequestNew) {
        // The small motor is only on or off: level 0.5 becomes 127 and leaves it off, 0.6 becomes
        // 153 and turns it on. The large motor gets the full byte.
        ZkPad_SetActuators(pad, r.small > 128 ? 1 : 0, r.large);
        r.state = kRequestRunning;
    } else if (r.state == kRequestRunning) {
        // Time counts from ZkVibration_Start, not from the first motor write. New and expired are
        // tested in separate updates, so even a duration of 0 reaches the motors for one update.
        if (ZkTime_TicksToSeconds(ZkTime_GetTicks() - r.startTime) >= r.duration) {
            r.state = kRequestIdle;
            ZkPad_SetActuators(pad, 0, 0);
        }
    }
}

} // namespace

int ZkVibration_Init()
{
    ZkMem_Set(&s_vibration, 0, sizeof s_vibration);
    ZkLib_AddFrameCallback(ZkVibration_Update);
    return 1;
}

int ZkVibration_Shutdown()
{
    // Removed first, since an update after the loop below would attach the devices again.
    ZkLib_RemoveFrameCallback(ZkVibration_Update);
    for (ZkPortDevice& device : s_vibration.devices)
        if (device.attached)
            ZkPort_Detach(&device);
    ZkMem_Set(&s_vibration, 0, sizeof s_vibration);
    return 1;
}

void ZkVibration_Update()
{
    for (int i = 0; i < kZkPadCount; ++i) {
        bool hasMotors = ZkPad_GetActuatorInfo(i) > 0;
        ZkPortDevice* device = &s_vibration.devices[i];
        if (device->attached) {
            if (!hasMotors) {
                ZkPort_Detach(device);
                continue;
            }
            // The pad's device loses its children when it is attached again
            // (a read error or a mode change while the motors stay aligned):
            // the vibration device goes back under it.
            ZkPortDevice* pad = ZkPad_GetPortDevice(i);
            if (pad && ZkPort_FindChild(pad, kZkPortTypeVibration) != device)
                ZkPort_AddChild(pad, device);
            ApplyRequest(i);
        } else if (hasMotors) {
            ZkPortDevice* pad = ZkPad_GetPortDevice(i);
            if (!pad)
                continue;
            ZkPort_SetType(device, kZkPortTypeVibration);
            ZkPort_SetPort(device, i);
            ZkPort_Attach(device);
            ZkPort_AddChild(pad, device);
            ApplyRequest(i);
        }
    }
}

void ZkVibration_Start(ZkPortDevice* device, float small, float large, float seconds)
{
    // Pointers that are not one of this driver's devices are dropped without effect.
    int pad = DeviceIndex(device);
    if (pad < 0)
        return;
    ZkVibrationRequest& r = s_vibration.requests[pad];
    r.small = LevelByte(small);
    r.large = LevelByte(large);
    r.startTime = ZkTime_GetTicks();
    r.duration = seconds >= 0.0f ? seconds : 0.0f; // NaN and negative: at once
    r.state = kRequestNew;
}
