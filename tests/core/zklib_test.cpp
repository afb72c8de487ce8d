#include <gtest/gtest.h>

#include "Game/core/zklib.h"

#include <string>

namespace {

std::string g_trace;

void CbA() { g_trace += "A"; }
void CbB() { g_trace += "B"; }
void CbC() { g_trace += "C"; }
void CbAddsC() { g_trace += "+"; ZkLib_AddFrameCallback(CbC); }
void CbRemovesSelf() { g_trace += "r"; ZkLib_RemoveFrameCallback(CbRemovesSelf); }
void CbSeesService() { g_trace += g_ZkLibState.inService ? "s" : "-"; }

template <int N>
void Numbered() {}

class FrameCallbacks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZkLib_InitFrameCallbacks();
        g_trace.clear();
    }
    void TearDown() override { ZkLib_InitFrameCallbacks(); }
};

TEST_F(FrameCallbacks, DuplicatesAndAThirtyThirdAreRefused)
{
    EXPECT_EQ(ZkLib_AddFrameCallback(CbA), 1);
    EXPECT_EQ(ZkLib_AddFrameCallback(CbA), 0);
    EXPECT_EQ(g_ZkFrameCallbacks.count, 1u);

    ZkFrameCallback many[] = {
        Numbered<1>,  Numbered<2>,  Numbered<3>,  Numbered<4>,  Numbered<5>,  Numbered<6>,
        Numbered<7>,  Numbered<8>,  Numbered<9>,  Numbered<10>, Numbered<11>, Numbered<12>,
        Numbered<13>, Numbered<14>, Numbered<15>, Numbered<16>, Numbered<17>, Numbered<18>,
        Numbered<19>, Numbered<20>, Numbered<21>, Numbered<22>, Numbered<23>, Numbered<24>,
        Numbered<25>, Numbered<26>, Numbered<27>, Numbered<28>, Numbered<29>, Numbered<30>,
        Numbered<31>};
    for (ZkFrameCallback fn : many)
        EXPECT_EQ(ZkLib_AddFrameCallback(fn), 1);
    EXPECT_EQ(g_ZkFrameCallbacks.count, 32u);
    EXPECT_EQ(ZkLib_AddFrameCallback(CbB), 0);
    EXPECT_EQ(g_ZkFrameCallbacks.count, 32u);
}

TEST_F(FrameCallbacks, RemoveShiftsTheRestDown)
{
    ZkLib_AddFrameCallback(CbA);
    ZkLib_AddFrameCallback(CbB);
    ZkLib_AddFrameCallback(CbC);
    EXPECT_EQ(ZkLib_RemoveFrameCallback(CbB), 1);
    EXPECT_EQ(ZkLib_RemoveFrameCallback(CbB), 0);
    ZkLib_RunFrameCallbacks();
    EXPECT_EQ(g_trace, "AC");
}

TEST_F(FrameCallbacks, RunInOrderWithHooksAndCallbacksAddedDuringThePass)
{
    g_ZkFrameCallbacks.preHook = [] { g_trace += "<"; };
    g_ZkFrameCallbacks.postHook = [] { g_trace += ">"; };
    ZkLib_AddFrameCallback(CbA);
    ZkLib_AddFrameCallback(CbAddsC);
    ZkLib_AddFrameCallback(CbB);
    ZkLib_RunFrameCallbacks();
    EXPECT_EQ(g_trace, "<A+BC>");
}

TEST_F(FrameCallbacks, ACallbackRemovingItselfDoesNotSkipTheNextOne)
{
    ZkLib_AddFrameCallback(CbA);
    ZkLib_AddFrameCallback(CbRemovesSelf);
    ZkLib_AddFrameCallback(CbB);
    ZkLib_RunFrameCallbacks();
    EXPECT_EQ(g_trace, "ArB");
    g_trace.clear();
    ZkLib_RunFrameCallbacks();
    EXPECT_EQ(g_trace, "AB");
}

TEST_F(FrameCallbacks, ServiceRunsTheCallbacksAndReportsTheQuitRequest)
{
    ZkLib_AddFrameCallback(CbSeesService);
    g_ZkLibState.quitRequest = 0;
    EXPECT_EQ(ZkLib_Service(), 0);
    EXPECT_EQ(g_ZkLibState.inService, 0u);
    g_ZkLibState.quitRequest = 5;
    EXPECT_EQ(ZkLib_Service(), 1);
    g_ZkLibState.quitRequest = 0;
    EXPECT_EQ(g_trace, "ss");
}

} // namespace
