/*
 * Exercises the UDP link over real loopback sockets, along with the address parser and formatter
 * beneath it. The fixture binds two links to each other's ports, so what goes out through one is
 * polled out of the other; cases that need an uncreated, single or re-created link build their
 * own. Arrival takes a while after a send, so receiving is polled against a deadline. The host's
 * port option is shared by the whole process and replaces the port a link asks for, so it has to
 * be zero whenever a link is to get its own port.
 */
#include <gtest/gtest.h>

#include "Game/online/zkudp.h"
#include "Platform/host/host.h"
#include "Platform/net/net.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Binding port 0 lets the system choose an unused port, whose number is read before the socket
// closes. Nothing reserves it afterwards, so another process or a second call may be given the
// same one.
uint16_t FreePort()
{
    int s = Net_OpenUdp(kNetLoopback, 0);
    uint16_t p = Net_GetLocalPort(s);
    Net_Close(s);
    return p;
}

struct Received {
    Bytes data;
    uint32_t addr;
    uint16_t port;
};

// Waits up to a second for `count` datagrams.
std::vector<Received> Take(ZkUdpConnection* c, size_t count, int waitMs = 1000)
{
    std::vector<Received> got;
    // When the time runs out the shorter list is returned without a failure, so callers have to
    // check its size.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    uint8_t buf[kZkUdpMaxDatagram];
    while (got.size() < count && std::chrono::steady_clock::now() < until) {
        uint32_t a = 0;
        uint16_t p = 0;
        int n = ZkUdp_Receive(c, buf, sizeof buf, &a, &p);
        if (n > 0)
            got.push_back({Bytes(buf, buf + n), a, p});
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
}

class UdpLink : public ::testing::Test {
protected:
    ZkUdpConnection a{}, b{};
    uint16_t portA = 0, portB = 0;

    void SetUp() override
    {
        // A leftover option would put both links on the same port, and the second bind would fail.
        Host_GetOptions().netLocalPort = 0;
        // A port another process binds between the look-up and our bind (the
        // tests run side by side) is given up for another pair.
        for (int tries = 0; tries < 8; ++tries) {
            portA = FreePort();
            portB = FreePort();
            if (portA == portB || ZkUdp_Create(&a, 0, portA, 0, portB) != 1)
                continue;
            if (ZkUdp_Create(&b, 0, portB, 0, portA) == 1)
                return;
            // The first link is already bound when the second one fails, so its port is given back
            // before another pair is tried.
            ZkUdp_Destroy(&a);
        }
        // FAIL is fatal: GoogleTest then skips the test body but still runs TearDown, where
        // destroying a link that was never created does nothing.
        FAIL() << "no pair of ports could be bound";
    }
    void TearDown() override
    {
        ZkUdp_Destroy(&a);
        ZkUdp_Destroy(&b);
    }
};

TEST_F(UdpLink, DatagramsArriveInOrderWithTheirSource)
{
    // Sizes run 1, 51, up to 451 bytes. The added 1 keeps the first datagram from being empty,
    // which the link would refuse, and the differing sizes and fill bytes show up any swap.
    for (uint8_t i = 0; i < 10; ++i) {
        Bytes d(size_t(i) * 50 + 1, i);
        ASSERT_EQ(ZkUdp_Send(&a, d.data(), int(d.size()), kNetLoopback, portB), int(d.size()));
    }
    std::vector<Received> got = Take(&b, 10);
    ASSERT_EQ(got.size(), 10u);
    for (uint8_t i = 0; i < 10; ++i) {
        EXPECT_EQ(got[i].data, Bytes(size_t(i) * 50 + 1, i));
        EXPECT_EQ(got[i].addr, kNetLoopback);
        EXPECT_EQ(got[i].port, portA);
    }
    // A smaller buffer takes only what fits.
    Bytes d(100, 7);
    ZkUdp_Send(&b, d.data(), 100, kNetLoopback, portA);
    uint8_t small[10];
    int n = 0;
    for (int i = 0; i < 1000 && n == 0; ++i) {
        n = ZkUdp_Receive(&a, small, sizeof small, nullptr, nullptr);
        if (!n)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(n, 10);
}

TEST_F(UdpLink, AFullReceiveQueueLeavesTheRestWaitingInsteadOfDroppingThem)
{
    for (int i = 0; i < 40; ++i) {
        uint8_t v = uint8_t(i);
        ASSERT_EQ(ZkUdp_Send(&a, &v, 1, kNetLoopback, portB), 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Nobody has received from this link yet, so it filled its slots by itself. The datagrams
    // beyond them must still follow in order once Take empties the queue.
    EXPECT_EQ(b.receiveCount, kZkUdpReceiveSlots);
    std::vector<Received> got = Take(&b, 40);
    ASSERT_EQ(got.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(got[i].data, Bytes{uint8_t(i)});
}

TEST_F(UdpLink, OversizedAndEmptyDatagramsAreDropped)
{
    // A plain socket sends these, because the link itself refuses such sizes.
    int raw = Net_OpenUdp(kNetLoopback, 0);
    ASSERT_GE(raw, 0);
    Bytes big(600, 1), max(512, 2), one{3};
    EXPECT_EQ(Net_SendTo(raw, big.data(), int(big.size()), kNetLoopback, portB), 600);
    EXPECT_EQ(Net_SendTo(raw, one.data(), 0, kNetLoopback, portB), 0);
    EXPECT_EQ(Net_SendTo(raw, max.data(), int(max.size()), kNetLoopback, portB), 512);
    EXPECT_EQ(Net_SendTo(raw, one.data(), 1, kNetLoopback, portB), 1);
    // Asks for three although two are due, so the full 300 ms pass and a wrongly delivered
    // datagram would be counted.
    std::vector<Received> got = Take(&b, 3, 300);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].data, max);
    EXPECT_EQ(got[1].data, one);
    EXPECT_EQ(got[0].port, Net_GetLocalPort(raw));
    Net_Close(raw);

    // Nor does the link send what no datagram of it may hold.
    EXPECT_EQ(ZkUdp_Send(&a, big.data(), 513, kNetLoopback, portB), 0);
    EXPECT_EQ(ZkUdp_Send(&a, big.data(), 0, kNetLoopback, portB), 0);
}

TEST(UdpConnection, CallsOnALinkNotCreatedAnswerZero)
{
    ZkUdpConnection c{};
    uint8_t buf[16] = {};
    EXPECT_EQ(ZkUdp_Send(&c, buf, 4, kNetLoopback, 1), 0);
    EXPECT_EQ(ZkUdp_Receive(&c, buf, sizeof buf, nullptr, nullptr), 0);
    ZkUdp_Destroy(&c); // nothing happens
    EXPECT_EQ(c.created, 0);
}

TEST(UdpConnection, APortInUseFailsTheCreateAndADestroyedLinkFreesItsPort)
{
    Host_GetOptions().netLocalPort = 0;
    uint16_t port = FreePort();
    ZkUdpConnection first{}, second{};
    ASSERT_EQ(ZkUdp_Create(&first, 0, port, 0, 0), 1);
    EXPECT_EQ(ZkUdp_Create(&second, 0, port, 0, 0), 0);
    EXPECT_EQ(second.created, 0);
    ZkUdp_Destroy(&first);
    EXPECT_EQ(first.created, 0);
    EXPECT_EQ(ZkUdp_Create(&second, 0, port, 0, 0), 1);
    // Creating again over a live link replaces it.
    EXPECT_EQ(ZkUdp_Create(&second, 0, port, 0, 0), 1);
    ZkUdp_Destroy(&second);
}

TEST(UdpConnection, TheHostPortOptionReplacesTheGamePort)
{
    uint16_t hostPort = FreePort();
    Host_GetOptions().netLocalPort = hostPort;
    ZkUdpConnection c{};
    bool created = ZkUdp_Create(&c, 0, 32006, 0, 0) == 1;
    // Reset before the assertion: a failed ASSERT leaves the test at once and would carry the
    // option into later tests. The peer below also needs it cleared to bind its own port.
    Host_GetOptions().netLocalPort = 0;
    ASSERT_TRUE(created);
    ZkUdpConnection peer{};
    ASSERT_EQ(ZkUdp_Create(&peer, 0, FreePort(), 0, 0), 1);
    uint8_t v = 9;
    ZkUdp_Send(&peer, &v, 1, kNetLoopback, hostPort);
    EXPECT_EQ(Take(&c, 1).size(), 1u);
    ZkUdp_Destroy(&peer);
    ZkUdp_Destroy(&c);
}

TEST(NetAddress, ParsesDottedAndNamedHosts)
{
    uint32_t a = 0;
    EXPECT_TRUE(Net_ParseAddress("127.0.0.1", &a));
    EXPECT_EQ(a, kNetLoopback);
    EXPECT_TRUE(Net_ParseAddress("10.1.2.3", &a));
    EXPECT_EQ(a, 0x0A010203u);
    EXPECT_EQ(Net_FormatAddress(0x0A010203u), "10.1.2.3");
    EXPECT_TRUE(Net_ParseAddress("localhost", &a));
    // The whole 127 block is loopback, so only the top byte, which holds the first dotted part, is
    // compared.
    EXPECT_EQ(a >> 24, 127u);
    EXPECT_FALSE(Net_ParseAddress("", &a));
}

} // namespace
