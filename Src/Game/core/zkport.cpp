#include "Game/core/zkport.h"

#include "Game/core/zkmem.h"
#include "Platform/ee/ee_list.h"

ZkPortRegistry g_ZkPortRegistry;

int ZkPort_Init()
{
    ZkMem_Set(&g_ZkPortRegistry, 0, sizeof g_ZkPortRegistry);
    return 1;
}

int ZkPort_Shutdown() { return ZkPort_Init(); }

namespace {

using RegistryList = ZkListLink<&ZkPortDevice::next, &ZkPortDevice::prev>;
// The "parent" link of a child is its parent when it is the first child and
// its previous sibling otherwise; either way that record's "child" field
// points at it: the children are a line that runs on from their parent.
using ChildList = ZkListLink<&ZkPortDevice::child, &ZkPortDevice::parent>;

void UnlinkFromList(ZkPortDevice* device) { ZkList_Remove<RegistryList>(g_ZkPortRegistry.head, device); }

// The parent may have been attached again since (its children cleared):
// then it no longer points here and keeps what it has.
void UnlinkFromParent(ZkPortDevice* device) { ZkList_RemoveFromNeighbours<ChildList>(device); }

} // namespace

void ZkPort_Attach(ZkPortDevice* device)
{
    if (!device)
        return;
    // Attaching twice would link the device to itself.
    if (device->attached)
        UnlinkFromList(device);
    ZkPortDevice* previousHead = g_ZkPortRegistry.head;
    device->attached = 1;
    ZkList_PushFront<RegistryList>(g_ZkPortRegistry.head, device);
    ZkList_ClearLinks<ChildList>(device);
    if (g_ZkPortRegistry.attachHook)
        g_ZkPortRegistry.attachHook(device, previousHead, &g_ZkPortRegistry);
}

void ZkPort_Detach(ZkPortDevice* device)
{
    if (!device || !device->attached)
        return;
    if (g_ZkPortRegistry.detachHook)
        g_ZkPortRegistry.detachHook(device, g_ZkPortRegistry.head, &g_ZkPortRegistry);
    device->attached = 0;
    UnlinkFromList(device);
    if (device->parent)
        UnlinkFromParent(device);
}

void ZkPort_AddChild(ZkPortDevice* parent, ZkPortDevice* child)
{
    if (!parent || !child || parent == child)
        return;
    ZkList_InsertAfter<ChildList>(parent, child);
}

ZkPortDevice* ZkPort_FindFirst(uint32_t type)
{
    for (ZkPortDevice* d = g_ZkPortRegistry.head; d; d = d->next)
        if (d->type == type)
            return d;
    return nullptr;
}

ZkPortDevice* ZkPort_FindNext(ZkPortDevice* device, uint32_t type)
{
    if (!device)
        return nullptr;
    for (ZkPortDevice* d = device->next; d; d = d->next)
        if (d->type == type)
            return d;
    return nullptr;
}

ZkPortDevice* ZkPort_FindChild(ZkPortDevice* device, uint32_t type)
{
    if (!device)
        return nullptr;
    for (ZkPortDevice* d = device->child; d; d = d->child)
        if (d->type == type)
            return d;
    return nullptr;
}

void ZkPort_SetType(ZkPortDevice* device, uint32_t type)
{
    if (device)
        device->type = type;
}

void ZkPort_SetPort(ZkPortDevice* device, int32_t port)
{
    if (device)
        device->port = port;
}

int32_t ZkPort_GetPort(const ZkPortDevice* device) { return device ? device->port : -1; }

int ZkPort_IsAttached(const ZkPortDevice* device) { return device && device->attached ? 1 : 0; }

void ZkPort_SetAttachHook(ZkPortHook hook) { g_ZkPortRegistry.attachHook = hook; }
