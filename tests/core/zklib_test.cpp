#include <gtest/gtest.h>

#include "Game/audio/zkaudio.h"
#include "Game/core/zkarchive.h"
#include "Game/core/zkfile.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkmemcard.h"
#include "Game/core/zkpad.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zkvibration.h"
#include "Game/gfx/zkrender.h"
#include "Platform/host/host.h"
#include "Platform/iopload/iopload.h"

#include <dirent.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string g_trace;

void CbA() { g_trace += "A"; }
void CbB() { g_trace += "B"; }
void CbC() { g_trace += "C"; }
void CbAddsC() { g_trace += "+"; ZkLib_AddFrameCallback(CbC); }
void CbRemovesSelf() { g_trace += "r"; ZkLib_RemoveFrameCallback(CbRemovesSelf); }
void CbRemovesA() { g_trace += "-"; ZkLib_RemoveFrameCallback(CbA); }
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

TEST_F(FrameCallbacks, ACallbackRemovingAnEarlierOneDoesNotRunTheNextOneTwice)
{
    ZkLib_AddFrameCallback(CbA);
    ZkLib_AddFrameCallback(CbRemovesA);
    ZkLib_AddFrameCallback(CbB);
    ZkLib_AddFrameCallback(CbC);
    ZkLib_RunFrameCallbacks();
    EXPECT_EQ(g_trace, "A-BC");
    g_trace.clear();
    ZkLib_RunFrameCallbacks();
    EXPECT_EQ(g_trace, "-BC");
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

// The default data set as the disc, and the game's own packet buffers.
void UseDefaultDisc()
{
    const char* env = std::getenv("ZK_TEST_DISC");
    Host_GetOptions().discDir =
        env && *env ? std::string(env)
                    : (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "disc")
                          .string();
    char name[] = "test";
    char* argv[] = {name, nullptr};
    Host_ParseArgs(1, argv);
    ZkRender_SetListSize(kZkRenderListMain, 1048576);
    ZkRender_SetListSize(kZkRenderListOverlay, 524288);
}

// The threads of this process, as the kernel lists them.
int HostThreadCount()
{
    DIR* d = opendir("/proc/self/task");
    if (!d)
        return -1;
    int n = 0;
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.')
            ++n;
    closedir(d);
    return n;
}

// The thread count once it stops falling towards `want`: a joined thread
// can stay listed for a moment after its join returns, while the kernel
// finishes its exit, so the count is read again for up to two seconds.
int SettledThreadCount(int want)
{
    int n = HostThreadCount();
    for (int tries = 0; n != want && tries < 200; ++tries) {
        usleep(10000);
        n = HostThreadCount();
    }
    return n;
}

// A start-up and a shutdown with the IOP's file module at work in between:
// the package reads go through its RPC thread.
void StartAndStop()
{
    ASSERT_EQ(ZkLib_Init(), 1);
    ZkFile file{};
    static uint8_t buffer[4096];
    if (ZkFile_Open(&file, "CD:game.dat")) {
        ZkFile_Read(&file, buffer, sizeof buffer);
        ZkFile_Close(&file);
    }
    ASSERT_EQ(ZkLib_Shutdown(), 1);
}

// The library's start-up on the default data set: its services reach the
// frame-callback list in the order they run each frame, game.dat becomes the
// default device, and the main heap covers what the archive and the display
// left of free memory. Shutdown empties the list again.
TEST(ZkLibStartUp, ServicesRegisterInOrderAndTheHeapTakesWhatIsLeft)
{
    UseDefaultDisc();

    ASSERT_EQ(ZkLib_Init(), 1);
    const ZkFrameCallback expected[] = {ZkFile_Service,     ZkMemCard_Poll,  ZkArchive_Service,
                                        ZkPad_Update,       ZkVibration_Update, Audio_FrameUpdate,
                                        ZkRes_CountFrame};
    ASSERT_EQ(g_ZkFrameCallbacks.count, std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(g_ZkFrameCallbacks.slots[i], expected[i]) << i;

    EXPECT_EQ(g_ZkLibState.archiveMounted, 1u);
    EXPECT_EQ(ZkFile_GetDefaultDevice(), &g_ZkLibState.archiveDevice);

    const ZkHeap* heap = ZkLib_GetMainHeap();
    EXPECT_EQ(static_cast<const void*>(heap), static_cast<const void*>(&g_ZkLibState));
    EXPECT_EQ(heap->firstBlock, (g_ZkMemoryRange.start + 127u) & ~127u);
    EXPECT_EQ(heap->end, g_ZkMemoryRange.end);
    EXPECT_GT(g_ZkMemoryRange.start, Ee_AddrOf(Ee_GetRamBase())); // the archive's buffers
    // The two packet buffers sit at the top of RAM, above the heap: each a
    // main-list area of 1 MiB and an overlay-list area of 512 KiB.
    const uint32_t ramEnd = Ee_AddrOf(Ee_GetRamBase()) + Ee_GetRamSize();
    uint32_t top = ramEnd;
    for (const ZkPacketBuffer& b : g_ZkRenderContext.buffers)
        for (int list = 0; list < 2; ++list) {
            const uint32_t size = list == 0 ? 1048576u : 524288u;
            EXPECT_EQ(b.areas[list].base, top - size);
            EXPECT_EQ(b.areas[list].end, top);
            top -= size;
        }
    EXPECT_EQ(heap->end, ramEnd - 3u * 1048576u);
    // The six default palettes (three of 16 and three of 256 32-bit entries)
    // and the white texture's page are its only blocks, each with a header.
    const uint32_t graphics = 3 * (128 + 128) + 3 * (1024 + 128) + (8192 + 128);
    EXPECT_EQ(ZkHeap_GetFreeBytes(heap), heap->end - heap->firstBlock - graphics);

    ASSERT_EQ(ZkLib_Shutdown(), 1);
    EXPECT_EQ(g_ZkFrameCallbacks.count, 0u);
    ZkRender_SetListSize(kZkRenderListMain, 0);
    ZkRender_SetListSize(kZkRenderListOverlay, 0);
}

// Each step of the start-up above the core (and the movie step of the IOP
// boot) starts at its place between the core's own steps, which the frame
// callbacks registered so far and the main heap show, and shutdown stops
// them in reverse at the same places. An unset hook is skipped: without the
// program's table the core starts and stops alone.
struct StepCall {
    bool start;
    ZkLibStep step;
    uint32_t callbacks; // frame callbacks registered when it ran
    bool heap;          // whether the main heap existed
    bool operator==(const StepCall&) const = default;
};
std::vector<StepCall> g_steps;

template <ZkLibStep S, bool Start>
void RecordStep()
{
    g_steps.push_back({Start, S, g_ZkFrameCallbacks.count, ZkLib_GetMainHeap()->end != 0});
}

template <ZkLibStep... S>
ZkLib_Hooks RecordingHooks(std::integer_sequence<ZkLibStep, S...>)
{
    ZkLib_Hooks hooks{};
    ((hooks.steps[S] = {RecordStep<S, true>, RecordStep<S, false>}), ...);
    return hooks;
}

TEST(ZkLibStartUp, StepsAboveTheCoreRunAtTheirPlacesAndUnsetOnesAreSkipped)
{
    UseDefaultDisc();
    const ZkLib_Hooks game = g_ZkLibHooks;
    g_ZkLibHooks = RecordingHooks(
        std::integer_sequence<ZkLibStep, kZkLibStepMovie, kZkLibStepDisplay, kZkLibStepAudio, kZkLibStepGraphics,
                              kZkLibStepGraphicsChunks, kZkLibStepAudioChunks, kZkLibStepSceneChunks,
                              kZkLibStepNetwork, kZkLibStepViews, kZkLibStepAudioClient>{});
    g_steps.clear();
    ZkMem_Set(&g_ZkLibState, 0, sizeof g_ZkLibState); // no heap left from an earlier test

    // The callbacks so far: 1 the file system, 3 with the memory card and
    // the archive, 5 with the controllers and vibration, 6 with the
    // resource manager.
    ASSERT_EQ(ZkLib_Init(), 1);
    const std::vector<StepCall> started = {
        {true, kZkLibStepMovie, 1, false},         {true, kZkLibStepDisplay, 3, false},
        {true, kZkLibStepAudio, 5, false},         {true, kZkLibStepGraphics, 5, true},
        {true, kZkLibStepGraphicsChunks, 6, true}, {true, kZkLibStepAudioChunks, 6, true},
        {true, kZkLibStepSceneChunks, 6, true},    {true, kZkLibStepNetwork, 6, true},
        {true, kZkLibStepViews, 6, true}};
    EXPECT_EQ(g_steps, started);

    g_steps.clear();
    ASSERT_EQ(ZkLib_Shutdown(), 1);
    const std::vector<StepCall> stopped = {
        {false, kZkLibStepViews, 6, true},         {false, kZkLibStepNetwork, 6, true},
        {false, kZkLibStepSceneChunks, 6, true},   {false, kZkLibStepAudioChunks, 6, true},
        {false, kZkLibStepGraphicsChunks, 6, true}, {false, kZkLibStepGraphics, 5, true},
        {false, kZkLibStepAudio, 5, true},         {false, kZkLibStepDisplay, 3, true},
        {false, kZkLibStepMovie, 1, true}};
    EXPECT_EQ(g_steps, stopped);

    g_ZkLibHooks = ZkLib_Hooks{};
    ASSERT_EQ(ZkLib_Init(), 1);
    const ZkFrameCallback core[] = {ZkFile_Service, ZkMemCard_Poll,     ZkArchive_Service,
                                    ZkPad_Update,   ZkVibration_Update, ZkRes_CountFrame};
    ASSERT_EQ(g_ZkFrameCallbacks.count, std::size(core));
    for (size_t i = 0; i < std::size(core); ++i)
        EXPECT_EQ(g_ZkFrameCallbacks.slots[i], core[i]) << i;
    ZkProfiler shown{};
    shown.display = 1;
    shown.inUse = 1;
    ZkProfiler_Draw(&shown); // no drawing hooked in: nothing to call
    ASSERT_EQ(ZkLib_Shutdown(), 1);
    EXPECT_EQ(g_ZkFrameCallbacks.count, 0u);

    g_ZkLibHooks = game;
    ZkRender_SetListSize(kZkRenderListMain, 0);
    ZkRender_SetListSize(kZkRenderListOverlay, 0);
}

// Shutdown stops the host IOP: none of its threads (the modules' RPC threads,
// the kernel's service thread) is left once ZkLib_Shutdown returns, cycle
// after cycle.
TEST(ZkLibStartUp, NoHostThreadOutlivesShutdown)
{
    UseDefaultDisc();
    IopLoad_StopIop(); // whatever an earlier test left running
    const int before = HostThreadCount();
    ASSERT_GT(before, 0);
    for (int cycle = 0; cycle < 8; ++cycle) {
        StartAndStop();
        ASSERT_EQ(SettledThreadCount(before), before) << "threads left after shutdown " << cycle;
    }
    ZkRender_SetListSize(kZkRenderListMain, 0);
    ZkRender_SetListSize(kZkRenderListOverlay, 0);
}

// Many short runs, each ending the process right after ZkLib_Shutdown, on
// one processor so that any thread still running races the exit's
// destructors (under the sanitizers a touch of a destroyed global ends the
// run with an error).
TEST(ZkLibStartUp, ProcessesEndCleanlyRightAfterShutdown)
{
    constexpr int kRuns = 24;
    // A child inherits this process's memory but none of its threads: the
    // IOP must not be running here when the children start.
    IopLoad_StopIop();
    for (int run = 0; run < kRuns; ++run) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &one);
            sched_setaffinity(0, sizeof one, &one);
            UseDefaultDisc();
            ZkLib_Init();
            ZkLib_Shutdown();
            std::exit(HostThreadCount() == 1 ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "run " << run << " ended by signal " << WTERMSIG(status);
        ASSERT_EQ(WEXITSTATUS(status), 0) << "run " << run;
    }
}

} // namespace
