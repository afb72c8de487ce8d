// The host's settings file: any text is read line by line, what cannot be
// read is reported, and no value outside its range is ever taken.
#include "fuzz_support.h"

#include <string>
#include <vector>

#include "Platform/host/host.h"
#include "Platform/pad/pad.h"

// Applies the input as one settings text over default options and bindings, then checks the global
// state it left; reported faults alone do not fail a run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (64u << 10))
        return 0;
    // Both settings are global and outlive a call, so without these resets a value from an earlier
    // input could fail this one.
    Host_GetOptions() = HostOptions{};
    Pad_SetKeyBindings(Pad_DefaultKeyBindings());
    std::vector<std::string> faults;
    // The explicit length keeps NUL bytes inside the text.
    Host_ApplySettingsText(std::string(reinterpret_cast<const char*>(data), size), "settings.toml", &faults);
    const HostOptions& o = Host_GetOptions();
    if (o.windowWidth < 64 || o.windowWidth > 16384 || o.windowHeight < 64 || o.windowHeight > 16384 ||
        o.windowScale < 0 || o.windowScale > 16)
        fuzz::Fail("a window setting outside its range was taken");
    // Negating the in-range test also catches NaN, which compares false with both bounds and would
    // slip past a "< 0 or > 0.9" test.
    if (!(o.stickDeadZone >= 0.0f && o.stickDeadZone <= 0.9f) ||
        !(o.triggerDeadZone >= 0.0f && o.triggerDeadZone <= 0.9f))
        fuzz::Fail("a dead zone outside its range was taken");
    const PadKeyBindings& keys = Pad_GetKeyBindings();
    for (const auto& control : keys.keys)
        for (uint16_t key : control)
            if (key >= kPadKeyCount)
                fuzz::Fail("a key binding outside the key positions");
    // With position 0, rfind matches only at the start, so this is a prefix test.
    for (const std::string& f : faults)
        if (f.rfind("settings.toml:", 0) != 0)
            fuzz::Fail("a fault that does not name the file");
    return 0;
}
