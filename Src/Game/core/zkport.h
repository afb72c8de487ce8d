// The device-port registry: one list of the attached port devices (pads,
// vibration, memory cards), found by a four-character type and a port number.
// Every driver owns its entries statically; the registry only links them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

// Device types, compared as numbers.
constexpr uint32_t kZkPortTypePad = 0x4354524C;       // "CTRL"
constexpr uint32_t kZkPortTypeVibration = 0x524D424C; // "RMBL"
constexpr uint32_t kZkPortTypeMemCard = 0x4D435244;   // "MCRD"

struct ZkPortDevice {
    int32_t attached;                 // 1 while in the registry
    Ptr32<ZkPortDevice> next;         // registry list
    Ptr32<ZkPortDevice> prev;
    Ptr32<ZkPortDevice> child;        // first child (a device) / next sibling (a child)
    Ptr32<ZkPortDevice> parent;       // parent (first child) / previous sibling (later child)
    uint32_t type;
    int32_t port;                     // pads and vibration: pad index 0-7 = port x 4 + position
};
static_assert(sizeof(ZkPortDevice) == 28);
static_assert(offsetof(ZkPortDevice, next) == 4 && offsetof(ZkPortDevice, prev) == 8);
static_assert(offsetof(ZkPortDevice, child) == 12 && offsetof(ZkPortDevice, parent) == 16);

struct ZkPortRegistry;

// Attach hook: after a device is linked, with the device, the previous list
// head and the registry. The detach hook has the same form and runs before a
// device is unlinked.
typedef void (*ZkPortHook)(ZkPortDevice* device, ZkPortDevice* previousHead, ZkPortRegistry* registry);

struct ZkPortRegistry {
    Ptr32<ZkPortDevice> head;
    ZkPortHook attachHook;
    ZkPortHook detachHook;
};
extern ZkPortRegistry g_ZkPortRegistry;

// Clear the registry: head and both hooks.
int ZkPort_Init();
int ZkPort_Shutdown();

// Links the device at the head of the list with no children, then calls the
// attach hook.
void ZkPort_Attach(ZkPortDevice* device);
// Calls the detach hook, then unlinks the device from the list and from its
// parent's child list. A device that is not attached is left alone.
void ZkPort_Detach(ZkPortDevice* device);
// Links child at the front of parent's child list.
void ZkPort_AddChild(ZkPortDevice* parent, ZkPortDevice* child);

// Attached devices of a type in list order; 0 when there is none (more).
ZkPortDevice* ZkPort_FindFirst(uint32_t type);
ZkPortDevice* ZkPort_FindNext(ZkPortDevice* device, uint32_t type);
// The device's child of the type, or 0.
ZkPortDevice* ZkPort_FindChild(ZkPortDevice* device, uint32_t type);

void ZkPort_SetType(ZkPortDevice* device, uint32_t type);
void ZkPort_SetPort(ZkPortDevice* device, int32_t port);
int32_t ZkPort_GetPort(const ZkPortDevice* device); // -1 without a device
int ZkPort_IsAttached(const ZkPortDevice* device);
void ZkPort_SetAttachHook(ZkPortHook hook);
