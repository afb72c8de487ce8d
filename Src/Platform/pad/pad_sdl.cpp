// The keyboard and game controllers through SDL2, compiled only when the
// build found SDL2 (ZK_HAVE_SDL2). Without it the pad layer is headless: the
// script and the direct interface are its only sources.
#include "Platform/pad/pad.h"

#include "Platform/pad/pad_internal.h"

#if defined(ZK_HAVE_SDL2)

#include <SDL.h>

#include <atomic>
#include <cctype>

#include "Platform/host/host.h"
#include "Platform/host/host_sdl.h"

namespace {

// Pads an SDL controller can take, in the order they are handed out: the two
// console ports first, then the multitap positions.
constexpr int kSlotOrder[kPadSlots] = {0, 4, 1, 2, 3, 5, 6, 7};
constexpr Uint32 kRumbleMs = 250; // refreshed every frame while a motor runs

struct SdlPad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    bool rumbling = false;
};

struct SdlSource {
    const HostSdl* lib = nullptr; // while started
    bool started = false;
    bool controllers = false;     // the game-controller subsystem is up
    SdlPad pads[kPadSlots];       // by slot; the keyboard also drives slot 0
    bool driven[kPadSlots] = {};  // slots this source plugged in
};

SdlSource s_sdl;

// The keys held, by key position, as SDL's key events report them. Events
// may be pushed from any thread; the poll reads them on the presenting one.
std::atomic<bool> s_keysHeld[kPadKeyCount];

void ReleaseAllKeys()
{
    for (auto& k : s_keysHeld)
        k.store(false, std::memory_order_relaxed);
}

// Sees every event as SDL queues it, whoever pumps the queue.
int WatchKeys(void*, SDL_Event* e)
{
    if (e->type == SDL_KEYDOWN || e->type == SDL_KEYUP) {
        int key = int(e->key.keysym.scancode);
        if (key > 0 && key < kPadKeyCount)
            s_keysHeld[key].store(e->type == SDL_KEYDOWN, std::memory_order_relaxed);
    } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go elsewhere never report their release here.
        ReleaseAllKeys();
    }
    return 0;
}

bool SlotAvailable(int slot)
{
    if (PadScript_OwnsSlot(slot))
        return false;
    return slot % 4 == 0 || Pad_HasMultitap(slot / 4);
}

void CloseSlot(int slot)
{
    SdlPad& p = s_sdl.pads[slot];
    if (p.controller)
        s_sdl.lib->GameControllerClose(p.controller);
    p = SdlPad{};
}

bool IsOpen(SDL_JoystickID id)
{
    for (const SdlPad& p : s_sdl.pads)
        if (p.controller && p.id == id)
            return true;
    return false;
}

// Drops controllers that went away and opens new ones in free slots.
void Rescan()
{
    for (int slot = 0; slot < kPadSlots; ++slot) {
        SdlPad& p = s_sdl.pads[slot];
        if (p.controller && (!s_sdl.lib->GameControllerGetAttached(p.controller) || !SlotAvailable(slot)))
            CloseSlot(slot);
    }
    int count = s_sdl.lib->NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!s_sdl.lib->IsGameController(i) || IsOpen(s_sdl.lib->JoystickGetDeviceInstanceID(i)))
            continue;
        for (int slot : kSlotOrder) {
            if (s_sdl.pads[slot].controller || !SlotAvailable(slot))
                continue;
            SDL_GameController* gc = s_sdl.lib->GameControllerOpen(i);
            if (gc) {
                s_sdl.pads[slot].controller = gc;
                s_sdl.pads[slot].id = s_sdl.lib->JoystickInstanceID(s_sdl.lib->GameControllerGetJoystick(gc));
            }
            break;
        }
    }
}

void ReadController(SDL_GameController* gc, PadInput* in)
{
    const HostOptions& o = Host_GetOptions();
    static const struct {
        SDL_GameControllerButton button;
        uint16_t bit;
    } kButtons[] = {
        {SDL_CONTROLLER_BUTTON_A, kPadCross},           {SDL_CONTROLLER_BUTTON_B, kPadCircle},
        {SDL_CONTROLLER_BUTTON_X, kPadSquare},          {SDL_CONTROLLER_BUTTON_Y, kPadTriangle},
        {SDL_CONTROLLER_BUTTON_BACK, kPadSelect},       {SDL_CONTROLLER_BUTTON_START, kPadStart},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadL3},      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadR3},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadL1},   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadR1},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp},        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft},    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight},
    };
    for (const auto& b : kButtons)
        if (s_sdl.lib->GameControllerGetButton(gc, b.button))
            in->buttons |= b.bit;
    for (int i = 0; i < kPadPressureCount; ++i)
        if (in->buttons & kPadPressureButtons[i])
            in->pressure[i] = 255;
    // The triggers are L2 and R2, their travel the pressure.
    static const struct {
        SDL_GameControllerAxis axis;
        uint16_t bit;
        int pressure;
    } kTriggers[] = {{SDL_CONTROLLER_AXIS_TRIGGERLEFT, kPadL2, 10}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kPadR2, 11}};
    for (const auto& t : kTriggers) {
        bool pressed = false;
        in->pressure[t.pressure] =
            Pad_TriggerPressure(s_sdl.lib->GameControllerGetAxis(gc, t.axis), o.triggerDeadZone, &pressed);
        if (pressed)
            in->buttons |= t.bit;
    }
    Pad_StickBytes(s_sdl.lib->GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTX),
                   s_sdl.lib->GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTY), o.stickDeadZone, &in->lx, &in->ly);
    Pad_StickBytes(s_sdl.lib->GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTX),
                   s_sdl.lib->GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTY), o.stickDeadZone, &in->rx, &in->ry);
}

// The keyboard pad: the keys held through the bindings, merged into what a
// controller in slot 0 reports.
void ReadKeyboard(PadInput* in)
{
    bool held[kPadKeyCount];
    for (int k = 0; k < kPadKeyCount; ++k)
        held[k] = s_keysHeld[k].load(std::memory_order_relaxed);
    PadInput keys = Pad_KeyboardInput(Pad_GetKeyBindings(), held);
    in->buttons |= keys.buttons;
    for (int i = 0; i < kPadPressureCount; ++i)
        if (keys.pressure[i] > in->pressure[i])
            in->pressure[i] = keys.pressure[i];
    auto stick = [](uint8_t key, uint8_t* byte) {
        if (key != 128)
            *byte = key;
    };
    stick(keys.lx, &in->lx);
    stick(keys.ly, &in->ly);
    stick(keys.rx, &in->rx);
    stick(keys.ry, &in->ry);
}

void DriveRumble(int slot)
{
    SdlPad& p = s_sdl.pads[slot];
    if (!p.controller)
        return;
    PadMotors m = Pad_GetMotors(slot);
    bool on = Host_GetOptions().rumble && (m.small || m.large);
    if (on) {
        s_sdl.lib->GameControllerRumble(p.controller, Uint16(m.large * 257), m.small ? 0xFFFF : 0, kRumbleMs);
        p.rumbling = true;
    } else if (p.rumbling) {
        s_sdl.lib->GameControllerRumble(p.controller, 0, 0, 0);
        p.rumbling = false;
    }
}

} // namespace

namespace {

bool SameNameIgnoringCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// The letters, digits and the few named keys the default bindings use, by
// their USB usage numbers (which SDL's key positions are), so that reading the
// settings does not open SDL; other names are SDL's to answer.
int BuiltInKey(const std::string& name)
{
    if (name.size() == 1) {
        const char c = char(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z')
            return 4 + (c - 'A');
        if (c >= '1' && c <= '9')
            return 30 + (c - '1');
        if (c == '0')
            return 39;
        return 0;
    }
    static const struct {
        const char* name;
        int key;
    } kNamed[] = {{"Return", 40}, {"Escape", 41}, {"Backspace", 42}, {"Tab", 43}, {"Space", 44},
                  {"Right", 79},  {"Left", 80},   {"Down", 81},      {"Up", 82}};
    for (const auto& k : kNamed)
        if (SameNameIgnoringCase(name, k.name))
            return k.key;
    return 0;
}

} // namespace

bool Pad_IsSdlAvailable() { return HostSdl_Open() != nullptr; }

int Pad_KeyFromName(const std::string& name)
{
    if (name.empty())
        return 0;
    if (int key = BuiltInKey(name))
        return key;
    const HostSdl* lib = HostSdl_Open();
    int key = lib ? int(lib->GetScancodeFromName(name.c_str())) : 0;
    return key > 0 && key < kPadKeyCount ? key : 0;
}

bool Pad_StartSdlSource()
{
    if (s_sdl.started)
        return true;
    s_sdl.lib = HostSdl_Open();
    if (!s_sdl.lib)
        return false;
    // The keyboard needs only SDL's events; controllers are added when they
    // can be.
    if (s_sdl.lib->InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Host_WarnOnce(std::string("pad: no keyboard or game controllers: ") + s_sdl.lib->GetError());
        return false;
    }
    ReleaseAllKeys();
    s_sdl.lib->AddEventWatch(WatchKeys, nullptr);
    s_sdl.started = true;
    if (s_sdl.lib->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Host_WarnOnce(std::string("pad: no game controllers: ") + s_sdl.lib->GetError());
        return true;
    }
    s_sdl.controllers = true;
    const std::string& mappings = Host_GetOptions().controllerMappings;
    if (!mappings.empty() &&
        s_sdl.lib->GameControllerAddMappingsFromRW(s_sdl.lib->RWFromFile(mappings.c_str(), "rb"), 1) < 0)
        Host_WarnOnce("pad: controller mappings '" + mappings + "' not loaded: " + s_sdl.lib->GetError());
    return true;
}

void Pad_StopSdlSource()
{
    if (!s_sdl.started)
        return;
    for (int slot = 0; slot < kPadSlots; ++slot) {
        CloseSlot(slot);
        if (s_sdl.driven[slot] && !PadScript_OwnsSlot(slot))
            Pad_Unplug(slot);
    }
    s_sdl.lib->DelEventWatch(WatchKeys, nullptr);
    ReleaseAllKeys();
    if (s_sdl.controllers)
        s_sdl.lib->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s_sdl.lib->QuitSubSystem(SDL_INIT_EVENTS);
    s_sdl = SdlSource{};
}

void PadSdl_Poll()
{
    if (!s_sdl.started)
        return;
    if (s_sdl.controllers) {
        s_sdl.lib->GameControllerUpdate();
        Rescan();
    }
    for (int slot = 0; slot < kPadSlots; ++slot) {
        SdlPad& p = s_sdl.pads[slot];
        bool keyboard = slot == 0;
        if (!SlotAvailable(slot))
            continue;
        if (!p.controller && !keyboard) {
            // A controller that went away leaves its slot empty.
            if (s_sdl.driven[slot]) {
                Pad_Unplug(slot);
                s_sdl.driven[slot] = false;
            }
            continue;
        }
        PadInput in;
        if (p.controller)
            ReadController(p.controller, &in);
        if (keyboard)
            ReadKeyboard(&in);
        Pad_Plug(slot, PadKind::AnalogPressure);
        Pad_SetInput(slot, in);
        s_sdl.driven[slot] = true;
        DriveRumble(slot);
    }
}

#else // no SDL2: headless

bool Pad_IsSdlAvailable() { return false; }
int Pad_KeyFromName(const std::string&) { return 0; }
bool Pad_StartSdlSource() { return false; }
void Pad_StopSdlSource() {}
void PadSdl_Poll() {}

#endif
