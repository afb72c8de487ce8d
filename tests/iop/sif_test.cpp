// SIF between the EE thread and the host IOP: binding, synchronous and no-wait
// calls with their end functions, request sizes, an IOP that cannot answer,
// and DMA into EE memory.
#include "iop_fixture.h"

#include <chrono>
#include <thread>

using namespace iop;
using iop_test::IopTest;

namespace {

// ServerThread registers under this id and SetUp binds to it.
constexpr int kSid = 0x5151;

// The size of this buffer is given to sceSifRegisterRpc and limits a request: one of 65 bytes is
// refused.
alignas(16) uint8_t s_receive[64];
alignas(16) uint8_t s_reply[64];
SifRpcDataQueue s_queue;
SifRpcServerData s_server;
int s_calls;
int s_lastFunction;
int s_lastSize;
bool s_delayInHandler;

// Runs on the server thread for each call. A reply byte is the request byte plus one, so 41 comes
// back as 42, and bytes past the request are zero. The reply buffer is static because it is read
// after the function has returned.
void* Echo(int function, void* buffer, int size)
{
    s_calls++;
    s_lastFunction = function;
    s_lastSize = size;
    if (s_delayInHandler)
        DelayThread(1000);
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    for (int i = 0; i < 64; i++)
        s_reply[i] = uint8_t(i < size ? in[i] + 1 : 0);
    return s_reply;
}

// The order matters: the queue is tied to the calling thread, the server is added to that queue,
// and only then does the loop begin. It returns once the queue is removed, and -100 marks that.
void ServerThread(void*)
{
    sceSifInitRpc(0);
    sceSifSetRpcQueue(&s_queue, GetThreadId());
    sceSifRegisterRpc(&s_server, kSid, Echo, s_receive, nullptr, nullptr, &s_queue, sizeof s_receive);
    sceSifRpcLoop(&s_queue);
    s_calls = -100; // the loop ended
}

class Sif : public IopTest {
protected:
    void SetUp() override
    {
        IopTest::SetUp();
        s_calls = 0;
        s_delayInHandler = false;
        ThreadParam p{0x2000000, 0, ServerThread, 2048, 20};
        serverThread = CreateThread(&p);
        StartThread(serverThread, nullptr);
        // The server must be registered before the bind. Binding to an unknown id also returns 0
        // and just leaves the server link null, so the link is checked as well.
        Iop_WaitIdle();
        ASSERT_EQ(sceSifBindRpc(&client, kSid, 0), 0);
        ASSERT_TRUE(client.server);
    }

    uint8_t* Send() { return iop_test::EeScratch(0); }
    uint8_t* Receive() { return iop_test::EeScratch(256); }

    SifRpcClientData client{};
    int serverThread = 0;
};

TEST_F(Sif, ASynchronousCallCopiesTheRequestInAndTheReplyOut)
{
    for (int i = 0; i < 16; i++)
        Send()[i] = uint8_t(10 * i);
    std::memset(Receive(), 0, 64);
    ASSERT_EQ(sceSifCallRpc(&client, 7, 0, Send(), 16, Receive(), 20, nullptr, nullptr), 0);
    EXPECT_EQ(s_calls, 1);
    EXPECT_EQ(s_lastFunction, 7);
    EXPECT_EQ(s_lastSize, 16);
    EXPECT_EQ(Receive()[0], 1);
    EXPECT_EQ(Receive()[15], 151);
    // Only 16 bytes were sent, so reply bytes 16 to 19 are the zeros Echo fills in.
    EXPECT_EQ(Receive()[19], 0);
    EXPECT_EQ(Receive()[20], 0); // only the size asked for
    EXPECT_EQ(sceSifCheckStatRpc(&client), 0);
}

int s_ends;
void CountEnd(void* param) { s_ends += *static_cast<int*>(param); }

TEST_F(Sif, NoWaitCallsEndOnTheEeThreadAtItsNextSafePoint)
{
    static int one = 1;
    s_ends = 0;
    Send()[0] = 41;
    ASSERT_EQ(sceSifCallRpc(&client, 0, kSifRpcNoWait, Send(), 4, Receive(), 4, CountEnd, &one), 0);
    EXPECT_EQ(client.busy, 1u);
    Iop_WaitIdle();
    EXPECT_EQ(s_calls, 1);
    // The handler has run on the IOP, but the end function waits until the EE thread calls
    // Sif_ServiceEe.
    EXPECT_EQ(s_ends, 0);
    EXPECT_EQ(Sif_ServiceEe(), 1);
    EXPECT_EQ(s_ends, 1);
    EXPECT_EQ(Receive()[0], 42);
    EXPECT_EQ(sceSifCheckStatRpc(&client), 0);
    // Several queued calls are served in order.
    for (int i = 0; i < 3; i++)
        ASSERT_EQ(sceSifCallRpc(&client, i, kSifRpcNoWait, Send(), 4, Receive(), 4, CountEnd, &one), 0);
    // The loop makes no other call, so the status check itself lets the end functions run. With
    // the one from the first call they add up to 4.
    while (sceSifCheckStatRpc(&client))
        ;
    EXPECT_EQ(s_ends, 4);
    EXPECT_EQ(s_lastFunction, 2);
}

TEST_F(Sif, CallsThatCannotBeServedAreRefused)
{
    EXPECT_LT(sceSifCallRpc(&client, 0, 0, Send(), 65, Receive(), 4, nullptr, nullptr), 0); // too large
    EXPECT_LT(sceSifCallRpc(&client, 0, 0, nullptr, 4, Receive(), 4, nullptr, nullptr), 0);
    SifRpcClientData unbound{};
    EXPECT_LT(sceSifCallRpc(&unbound, 0, 0, Send(), 4, Receive(), 4, nullptr, nullptr), 0);
    EXPECT_EQ(s_calls, 0);
    // A server nobody registered: bound, but with no link.
    SifRpcClientData other{};
    EXPECT_EQ(sceSifBindRpc(&other, 0x999, 0), 0);
    EXPECT_FALSE(other.server);
}

TEST_F(Sif, AnIopThatWaitsForTimeThatNeverPassesFailsTheCall)
{
    Iop_SetClock(IopClock::Stepped);
    s_delayInHandler = true;
    // A marker that the reply would overwrite, so it shows whether a late answer still reaches the
    // EE buffer.
    Receive()[0] = 0xAB;
    // The handler sleeps in DelayThread while the stepped clock stands still; the call fails
    // instead of waiting for ever.
    EXPECT_LT(sceSifCallRpc(&client, 0, 0, Send(), 4, Receive(), 4, nullptr, nullptr), 0);
    EXPECT_EQ(client.busy, 0u);
    Iop_AdvanceTime(1000); // time passes: the handler finishes, its late reply is dropped
    EXPECT_EQ(s_calls, 1);
    EXPECT_EQ(Sif_ServiceEe(), 0);
    EXPECT_EQ(Receive()[0], 0xAB);
}

TEST_F(Sif, OnTheFieldClockTimeMovesToTheIopsWaitWhileTheEeWaitsOnIt)
{
    Iop_SetClock(IopClock::Fields);
    s_delayInHandler = true;
    const uint64_t before = Iop_GetTicks();
    EXPECT_EQ(sceSifCallRpc(&client, 3, 0, Send(), 4, Receive(), 4, nullptr, nullptr), 0);
    EXPECT_EQ(s_calls, 1);
    EXPECT_EQ(s_lastFunction, 3);
    // The handler's millisecond has passed on the IOP, and no more.
    EXPECT_EQ(Iop_GetTicks() - before, Iop_UsecToTicks(1000));
    // The EE moves it on too; the host's own time does not.
    Iop_AdvanceTime(16667);
    // The two steps are converted separately, as the clock was moved; converting their sum could
    // round to another tick.
    EXPECT_EQ(Iop_GetTicks() - before, Iop_UsecToTicks(1000) + Iop_UsecToTicks(16667));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Iop_GetTicks() - before, Iop_UsecToTicks(1000) + Iop_UsecToTicks(16667));
}

TEST_F(Sif, AfterAResetTheServerIsGoneAndCallsFail)
{
    Iop_Reset();
    // client still holds the link from SetUp, so the call has to notice that its server no longer
    // exists.
    EXPECT_LT(sceSifCallRpc(&client, 0, 0, Send(), 4, Receive(), 4, nullptr, nullptr), 0);
    SifRpcClientData again{};
    EXPECT_EQ(sceSifBindRpc(&again, kSid, 0), 0);
    EXPECT_FALSE(again.server);
}

TEST_F(Sif, RemovingTheQueueEndsTheRpcLoop)
{
    Iop_RunInThread([] {
        sceSifRemoveRpc(&s_server, &s_queue);
        sceSifRemoveRpcQueue(&s_queue);
        return 0;
    });
    // Lets the server thread leave its loop and write the marker before it is read.
    Iop_WaitIdle();
    EXPECT_EQ(s_calls, -100);
    EXPECT_LT(sceSifCallRpc(&client, 0, 0, Send(), 4, Receive(), 4, nullptr, nullptr), 0);
}

TEST_F(Sif, DmaCopiesIntoEeMemoryOnlyWithinIt)
{
    alignas(16) static uint8_t src[256];
    for (int i = 0; i < 256; i++)
        src[i] = uint8_t(i);
    uint8_t* dst = iop_test::EeScratch(8192);
    std::memset(dst, 0, 512);
    // The second entry lands at dst + 256, so dst[128] to dst[255] must stay zero, while dst[256]
    // gets src[128].
    SifDmaTransfer two[2] = {{src, Ee_AddrOf(dst), 128, 0}, {src + 128, Ee_AddrOf(dst + 256), 128, 0}};
    uint32_t id = sceSifSetDma(two, 2);
    ASSERT_NE(id, 0u);
    // A negative status means the transfer is finished.
    EXPECT_LT(sceSifDmaStat(id), 0);
    EXPECT_EQ(dst[127], 127);
    EXPECT_EQ(dst[128], 0);
    EXPECT_EQ(dst[256], 128);
    // One bad entry refuses the whole list.
    std::memset(dst, 0, 512);
    const uint32_t end = Ee_AddrOf(Ee_GetRamBase() + Ee_GetRamSize());
    SifDmaTransfer bad[2] = {{src, Ee_AddrOf(dst), 16, 0}, {src, end - 8, 16, 0}};
    EXPECT_EQ(sceSifSetDma(bad, 2), 0u);
    // The second entry passes the end of memory by 8 bytes. dst[1] is the byte to look at, because
    // src[0] is 0 and would hide a copy.
    EXPECT_EQ(dst[1], 0);
    SifDmaTransfer outside{src, 0x1000, 16, 0};
    EXPECT_EQ(sceSifSetDma(&outside, 1), 0u);
    // The program's code and read-only data are no destination; its data are.
    static const uint8_t kConstant[16] = {1};
    SifDmaTransfer code{src, Ee_AddrOf(reinterpret_cast<const void*>(&Echo)), 16, 0};
    SifDmaTransfer constant{src, Ee_AddrOf(kConstant), 16, 0};
    EXPECT_EQ(sceSifSetDma(&code, 1), 0u);
    EXPECT_EQ(sceSifSetDma(&constant, 1), 0u);
    EXPECT_EQ(kConstant[1], 0);
    alignas(16) static uint8_t writable[16];
    // Starts at src[16] so that a copied first byte differs from the zeroed target.
    SifDmaTransfer data{src + 16, Ee_AddrOf(writable), 16, 0};
    EXPECT_NE(sceSifSetDma(&data, 1), 0u);
    EXPECT_EQ(writable[0], 16);
    // The size is signed; -1 is refused and not read as a huge length.
    SifDmaTransfer negative{src, Ee_AddrOf(dst), -1, 0};
    EXPECT_EQ(sceSifSetDma(&negative, 1), 0u);
    EXPECT_EQ(Sif_EePhysicalAddress(Ee_AddrOf(dst)), Ee_AddrOf(dst));
}

} // namespace
