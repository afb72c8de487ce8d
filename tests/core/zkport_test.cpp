/*
 * Exercises a registry of port devices that links the records themselves into a list, newest
 * first. The fixture starts the registry afresh for each test, gives six static records a type and
 * a port number, and shuts it down afterwards. Tests attach, detach and nest those records, then
 * walk the links and compare the port numbers found with the expected order. Hook calls are logged
 * as text in a static vector, which captureless callbacks can reach.
 */
#include <gtest/gtest.h>

#include "Game/core/zkport.h"

#include <string>
#include <vector>

namespace {

constexpr uint32_t kOther = 0x4F544852; // "OTHR"

class PortRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZkPort_Init();
        for (int i = 0; i < 6; ++i) {
            // The records are static, so links and flags from the previous test would otherwise
            // survive into this one.
            devices[i] = ZkPortDevice{};
            // Even indices become pads and odd ones kOther, so the pads are 0, 2, 4 and the others
            // 1, 3, 5.
            ZkPort_SetType(&devices[i], i % 2 ? kOther : kZkPortTypePad);
            ZkPort_SetPort(&devices[i], i);
        }
        g_events.clear();
    }
    void TearDown() override { ZkPort_Shutdown(); }

    // Ports of the devices of a type, in list order.
    static std::vector<int> Ports(uint32_t type)
    {
        std::vector<int> out;
        for (ZkPortDevice* d = ZkPort_FindFirst(type); d; d = ZkPort_FindNext(d, type))
            out.push_back(ZkPort_GetPort(d));
        return out;
    }
    static std::vector<int> Children(ZkPortDevice* parent)
    {
        std::vector<int> out;
        // The cap ends the walk if the child chain ever loops; six devices cannot form a valid
        // chain of ten.
        for (ZkPortDevice* d = parent->child; d && out.size() < 10; d = d->child)
            out.push_back(d->port);
        return out;
    }

    // Static: the fixture itself lives on the host heap, above 4 GiB.
    static ZkPortDevice devices[6];
    static std::vector<std::string> g_events;
};

ZkPortDevice PortRegistry::devices[6];
std::vector<std::string> PortRegistry::g_events;

TEST_F(PortRegistry, AttachLinksAtTheHeadAndFindWalksOneType)
{
    for (int i = 0; i < 6; ++i)
        ZkPort_Attach(&devices[i]);
    EXPECT_EQ(Ports(kZkPortTypePad), (std::vector<int>{4, 2, 0}));
    EXPECT_EQ(Ports(kOther), (std::vector<int>{5, 3, 1}));
    EXPECT_EQ(ZkPort_FindFirst(kZkPortTypeMemCard), nullptr);
    EXPECT_EQ(ZkPort_IsAttached(&devices[3]), 1);
    EXPECT_EQ(ZkPort_FindNext(nullptr, kZkPortTypePad), nullptr);
}

TEST_F(PortRegistry, DetachAnywhereKeepsTheListWhole)
{
    for (int i = 0; i < 6; i += 2)
        ZkPort_Attach(&devices[i]); // list 4, 2, 0
    ZkPort_Detach(&devices[2]);     // middle
    EXPECT_EQ(Ports(kZkPortTypePad), (std::vector<int>{4, 0}));
    ZkPort_Detach(&devices[4]);     // head
    EXPECT_EQ(Ports(kZkPortTypePad), (std::vector<int>{0}));
    EXPECT_EQ(g_ZkPortRegistry.head.Get(), &devices[0]);
    ZkPort_Detach(&devices[0]);     // last
    EXPECT_EQ(g_ZkPortRegistry.head.Get(), nullptr);
    EXPECT_EQ(ZkPort_IsAttached(&devices[0]), 0);
    // Attaching again works from a clean record.
    ZkPort_Attach(&devices[2]);
    ZkPort_Attach(&devices[0]);
    EXPECT_EQ(Ports(kZkPortTypePad), (std::vector<int>{0, 2}));
}

TEST_F(PortRegistry, AttachingTwiceDoesNotLinkADeviceToItself)
{
    ZkPort_Attach(&devices[0]);
    ZkPort_Attach(&devices[2]);
    // Before this call the list is 2, 0. Attaching device 0 again moves it to the head, and it
    // still appears once.
    ZkPort_Attach(&devices[0]);
    EXPECT_EQ(Ports(kZkPortTypePad), (std::vector<int>{0, 2}));
    // Device 0 is already the head here, the case where linking it blindly would make it its own
    // successor.
    ZkPort_Attach(&devices[0]);
    EXPECT_EQ(Ports(kZkPortTypePad), (std::vector<int>{0, 2}));
}

TEST_F(PortRegistry, HooksSeeTheDeviceLinkedAndStillLinked)
{
    g_ZkPortRegistry.detachHook = [](ZkPortDevice* d, ZkPortDevice*, ZkPortRegistry* r) {
        // The text records whether the device still counts as attached and still heads the list,
        // which shows that the hook runs before the unlinking.
        g_events.push_back("detach " + std::to_string(d->port) + (d->attached ? " in" : " out") +
                           (r->head.Get() == d ? " head" : ""));
    };
    ZkPort_SetAttachHook([](ZkPortDevice* d, ZkPortDevice* previous, ZkPortRegistry* r) {
        g_events.push_back("attach " + std::to_string(d->port) + " after " +
                           (previous ? std::to_string(previous->port) : "none") +
                           (r == &g_ZkPortRegistry && r->head.Get() == d ? " head" : ""));
    });
    ZkPort_Attach(&devices[0]);
    ZkPort_Attach(&devices[1]);
    ZkPort_Detach(&devices[1]);
    ZkPort_Detach(&devices[1]); // not attached: nothing
    EXPECT_EQ(g_events, (std::vector<std::string>{"attach 0 after none head", "attach 1 after 0 head",
                                                  "detach 1 in head"}));

    // Device 0 is still attached here, so Init has both a list and two hooks to drop.
    ZkPort_Init();
    EXPECT_EQ(g_ZkPortRegistry.head.Get(), nullptr);
    EXPECT_EQ(g_ZkPortRegistry.attachHook, nullptr);
    EXPECT_EQ(g_ZkPortRegistry.detachHook, nullptr);
}

TEST_F(PortRegistry, ChildrenAreFoundAndUnlinkedFromTheirParent)
{
    ZkPortDevice& parent = devices[0];
    ZkPort_Attach(&parent);
    for (int i : {1, 3, 5}) {
        ZkPort_Attach(&devices[i]);
        // A new child goes in front of the earlier ones, so adding 1, 3, 5 gives the chain 5, 3,
        // 1.
        ZkPort_AddChild(&parent, &devices[i]);
    }
    // The type changes after the linking; FindChild must go by the type the record has at the time
    // of the search.
    ZkPort_SetType(&devices[3], kZkPortTypeVibration);
    EXPECT_EQ(Children(&parent), (std::vector<int>{5, 3, 1}));
    EXPECT_EQ(ZkPort_FindChild(&parent, kZkPortTypeVibration), &devices[3]);
    EXPECT_EQ(ZkPort_FindChild(&parent, kZkPortTypeMemCard), nullptr);
    EXPECT_EQ(ZkPort_FindChild(nullptr, kOther), nullptr);

    ZkPort_Detach(&devices[3]); // a later child
    EXPECT_EQ(Children(&parent), (std::vector<int>{5, 1}));
    // Children hang from one another through the child link, so the parent field of a later child
    // names the child before it, not the real parent.
    EXPECT_EQ(devices[1].parent.Get(), &devices[5]);
    ZkPort_Detach(&devices[5]); // the first child
    EXPECT_EQ(Children(&parent), (std::vector<int>{1}));
    // With the first child gone, device 1 moves up and hangs directly from the parent.
    EXPECT_EQ(devices[1].parent.Get(), &parent);
    EXPECT_EQ(Ports(kOther), (std::vector<int>{1}));
}

TEST_F(PortRegistry, AParentAttachedAgainStartsWithoutChildren)
{
    ZkPortDevice& parent = devices[0];
    ZkPortDevice& oldChild = devices[1];
    ZkPortDevice& newChild = devices[3];
    ZkPort_Attach(&parent);
    ZkPort_Attach(&oldChild);
    ZkPort_AddChild(&parent, &oldChild);
    ZkPort_Detach(&parent);
    ZkPort_Attach(&parent);
    EXPECT_EQ(ZkPort_FindChild(&parent, kOther), nullptr);
    ZkPort_Attach(&newChild);
    ZkPort_AddChild(&parent, &newChild);
    // The old child still names the parent; unlinking it must leave the
    // parent's new child list alone.
    ZkPort_Detach(&oldChild);
    EXPECT_EQ(ZkPort_FindChild(&parent, kOther), &newChild);
    EXPECT_EQ(Ports(kOther), (std::vector<int>{3}));
}

} // namespace
