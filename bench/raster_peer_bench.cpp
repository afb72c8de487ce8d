// The rasteriser against Mesa's llvmpipe on the same workloads
// (raster_workloads.h): full-screen blended quads, and a game frame's
// small textured triangles, bilinear, nearest and blended. Both draw into a
// 640 x 448 colour buffer of the same depth (16 bits: the game's CT16S
// against llvmpipe's 5-6-5; 32 bits: CT32 against RGBA8) with a 24-bit depth
// buffer, on the same number of threads (the pool's count and
// LP_NUM_THREADS). The peer runs in its own process (zk_raster_peer: llvmpipe
// takes its thread count once a process); the two sides take turns, one
// batch of frames each per iteration, each frame finished before the next
// (Gs_Flush, glFinish). Counters: each side's pixels per second of wall
// time, its CPU time a frame (all its threads) and ratio = ours / llvmpipe
// (1 or more: the rasteriser fills at least as fast). Pixels are those the
// scissor lets through before the tests, counted by the GS, the same for
// both sides. With ZK_RASTER_PEER_PICTURES=DIR each case leaves both sides'
// last frames there (ours_*.png, llvmpipe_*.ppm) to look at side by side.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/ee/ee_memory.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/gs_display.h"
#include "Platform/gs/gs_mem.h"
#include "bench_util.h"
#include "raster_workloads.h"

extern char** environ;

namespace {

using rasterwork::Scene;
using rasterwork::Vertex;

// ---- The peer's process --------------------------------------------------

struct PeerProcess {
    pid_t pid = -1;
    FILE* toPeer = nullptr;
    FILE* fromPeer = nullptr;
};

void Peer_Stop(PeerProcess* peer)
{
    if (peer->toPeer) {
        std::fputs("quit\n", peer->toPeer);
        std::fclose(peer->toPeer);
    }
    if (peer->fromPeer)
        std::fclose(peer->fromPeer);
    if (peer->pid > 0) {
        int status = 0;
        waitpid(peer->pid, &status, 0);
    }
    *peer = PeerProcess{};
}

// One request, one line back ("" when the peer has gone).
std::string Peer_Ask(PeerProcess* peer, const std::string& request)
{
    if (!request.empty()) {
        std::fputs((request + "\n").c_str(), peer->toPeer);
        std::fflush(peer->toPeer);
    }
    char line[512];
    if (!std::fgets(line, sizeof line, peer->fromPeer))
        return "";
    std::string answer = line;
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
        answer.pop_back();
    return answer;
}

// Starts zk_raster_peer beside zk_bench with llvmpipe on `threads` threads;
// false with the reason in *error.
bool Peer_Start(PeerProcess* peer, int threads, int frameBits, std::string* error)
{
    const std::string exe = bench::ExecutableDir() + "/zk_raster_peer";
    if (access(exe.c_str(), X_OK) != 0) {
        *error = "no " + exe;
        return false;
    }
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) {
        *error = "no pipe";
        return false;
    }
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        *error = "no pipe";
        return false;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LP_NUM_THREADS=", 15) != 0 && std::strncmp(*e, "GALLIUM_DRIVER=", 15) != 0)
            env.emplace_back(*e);
    env.push_back("LP_NUM_THREADS=" + std::to_string(threads));
    env.push_back("GALLIUM_DRIVER=llvmpipe");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string bits = std::to_string(frameBits);
    std::string exeArg = exe;
    char* argv[] = {exeArg.data(), bits.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    const int spawned = posix_spawn(&peer->pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (spawned != 0) {
        close(toChild[1]);
        close(fromChild[0]);
        peer->pid = -1;
        *error = "the peer did not start";
        return false;
    }
    // A peer that dies must not take the benchmark with it.
    signal(SIGPIPE, SIG_IGN);
    peer->toPeer = fdopen(toChild[1], "w");
    peer->fromPeer = fdopen(fromChild[0], "r");
    if (!peer->toPeer || !peer->fromPeer) {
        if (!peer->toPeer)
            close(toChild[1]);
        if (!peer->fromPeer)
            close(fromChild[0]);
        kill(peer->pid, SIGKILL);
        Peer_Stop(peer);
        *error = "no stream to the peer";
        return false;
    }
    const std::string ready = Peer_Ask(peer, "");
    int peerThreads = 0;
    char renderer[256] = {};
    if (std::sscanf(ready.c_str(), "ready %d %255[^\n]", &peerThreads, renderer) != 2) {
        *error = "the peer answered \"" + ready + "\"";
        Peer_Stop(peer);
        return false;
    }
    if (std::strncmp(renderer, "llvmpipe", 8) != 0) {
        *error = std::string("the peer's driver is ") + renderer + ", not llvmpipe";
        Peer_Stop(peer);
        return false;
    }
    if (peerThreads != threads) {
        *error = "llvmpipe runs " + std::to_string(peerThreads) + " threads, not " + std::to_string(threads);
        Peer_Stop(peer);
        return false;
    }
    return true;
}

// ---- The project's side ----------------------------------------------------

constexpr uint32_t kFramePage = 0, kDepthPage = 140, kTexturePage = 300;
constexpr int kOffset = 1024; // XYOFFSET: triangles may start left of and above the screen

uint64_t Xyz(float x, float y, uint32_t z)
{
    const auto fx = uint16_t(int((x + kOffset) * 16.0f)), fy = uint16_t(int((y + kOffset) * 16.0f));
    return uint64_t(fx) | uint64_t(fy) << 16 | uint64_t(z) << 32;
}

uint64_t FloatBits(float f) { return std::bit_cast<uint32_t>(f); }

// The register values of a scene's vertices, made once: the timed frames
// only write them, as the GIF hands a packet's registers over.
struct GsScene {
    uint64_t prim = 0;
    uint64_t test = 0;
    uint64_t zbuf = 0;
    std::vector<uint64_t> rgbaq, st, xyz;
};

uint64_t FrameRegister(int frameBits)
{
    return kFramePage | uint64_t(rasterwork::kWidth / 64) << 16 | uint64_t(frameBits == 16 ? kPsmCt16s : kPsmCt32) << 24;
}

// The usual 4 x 4 ordered dither of a 16-bit frame.
uint64_t DitherMatrix()
{
    const int m[4][4] = {{-4, 2, -3, 3}, {0, -2, 1, -1}, {-3, 3, -4, 2}, {1, -1, 0, -2}};
    uint64_t v = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            v |= uint64_t(m[i][j] & 7) << (16 * i + 4 * j);
    return v;
}

// Buffers, texture and state for the scene; colour and depth cleared.
GsScene SetUpGs(const Scene& scene, int frameBits)
{
    Gs_Reset();
    const uint64_t zbufBase = kDepthPage | uint64_t(kPsmZ24 & 15) << 24;
    Gs_WriteRegister(kGsFrame_1, FrameRegister(frameBits));
    Gs_WriteRegister(kGsScissor_1, uint64_t(rasterwork::kWidth - 1) << 16 | uint64_t(rasterwork::kHeight - 1) << 48);
    Gs_WriteRegister(kGsXyoffset_1, uint64_t(kOffset * 16) | uint64_t(kOffset * 16) << 32);
    Gs_WriteRegister(kGsColclamp, 1);
    Gs_WriteRegister(kGsPrmodecont, 1);
    Gs_WriteRegister(kGsDthe, frameBits == 16 ? 1 : 0);
    Gs_WriteRegister(kGsDimx, DitherMatrix());
    Gs_WriteRegister(kGsAlpha_1, 0 | 1 << 2 | 0 << 4 | 1 << 6); // (Cs - Cd) * As + Cd

    // Colour and depth to 0, as the peer's glClear.
    Gs_WriteRegister(kGsZbuf_1, zbufBase);
    Gs_WriteRegister(kGsTest_1, 1 << 16 | 1 << 17); // depth ALWAYS
    Gs_WriteRegister(kGsPrim, 6);
    Gs_WriteRegister(kGsRgbaq, 0);
    Gs_WriteRegister(kGsXyz2, Xyz(0, 0, 0));
    Gs_WriteRegister(kGsXyz2, Xyz(float(rasterwork::kWidth), float(rasterwork::kHeight), 0));

    GsScene gs;
    if (scene.textured) {
        const int side = 1 << scene.textureLog2;
        Gs_WriteRegister(kGsBitbltbuf, uint64_t(kTexturePage * 32) << 32 | uint64_t(side / 64) << 48 | uint64_t(kPsmCt32) << 56);
        Gs_WriteRegister(kGsTrxpos, 0);
        Gs_WriteRegister(kGsTrxreg, uint64_t(side) | uint64_t(side) << 32);
        Gs_WriteRegister(kGsTrxdir, 0);
        Gs_WriteImage(scene.texels.data(), scene.texels.size() * 4);
        Gs_WriteRegister(kGsTexflush, 0);
        Gs_WriteRegister(kGsTex0_1, uint64_t(kTexturePage * 32) | uint64_t(side / 64) << 14 | uint64_t(kPsmCt32) << 20 |
                                        uint64_t(scene.textureLog2) << 26 | uint64_t(scene.textureLog2) << 30 | 1ull << 34);
        const uint64_t filter = scene.bilinear ? 1 : 0;
        Gs_WriteRegister(kGsTex1_1, 1 | filter << 5 | filter << 6);
        Gs_WriteRegister(kGsClamp_1, 0); // repeat
    }
    gs.prim = 3 | 1 << 3 | (scene.textured ? 1 << 4 : 0) | (scene.blend ? 1 << 6 : 0);
    gs.test = scene.depthTest ? (1 << 16 | 2 << 17) : (1 << 16 | 1 << 17); // GEQUAL, or ALWAYS
    gs.zbuf = zbufBase | (scene.depthTest && scene.depthWrite ? 0 : 1ull << 32);
    for (const Vertex& v : scene.vertices) {
        gs.rgbaq.push_back(uint64_t(v.r) | uint64_t(v.g) << 8 | uint64_t(v.b) << 16 | uint64_t(v.a) << 24 | FloatBits(v.q) << 32);
        gs.st.push_back(FloatBits(v.s * v.q) | FloatBits(v.t * v.q) << 32);
        gs.xyz.push_back(Xyz(v.x, v.y, v.z));
    }
    return gs;
}

void DrawGsFrame(const GsScene& gs)
{
    Gs_WriteRegister(kGsTest_1, gs.test);
    Gs_WriteRegister(kGsZbuf_1, gs.zbuf);
    Gs_WriteRegister(kGsPrim, gs.prim);
    const bool textured = gs.prim & 1 << 4;
    for (size_t i = 0; i < gs.xyz.size(); ++i) {
        Gs_WriteRegister(kGsRgbaq, gs.rgbaq[i]);
        if (textured)
            Gs_WriteRegister(kGsSt, gs.st[i]);
        Gs_WriteRegister(kGsXyz2, gs.xyz[i]);
    }
    Gs_Flush();
}

// Our frame buffer as a picture (CT16S's 5 bits or CT32's 8 a channel).
bool SaveGsPicture(int frameBits, const std::string& path)
{
    Gs_Flush();
    GsPicture picture;
    picture.width = rasterwork::kWidth;
    picture.height = rasterwork::kHeight;
    picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
    const GsBuffer frame{kFramePage * 32, rasterwork::kWidth / 64, frameBits == 16 ? kPsmCt16s : kPsmCt32};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = GsMem_ReadPixel(frame, uint32_t(x), uint32_t(y));
            uint8_t* out = &picture.rgb[(size_t(y) * size_t(picture.width) + size_t(x)) * 3];
            if (frameBits == 16) {
                out[0] = uint8_t((p & 31) << 3);
                out[1] = uint8_t((p >> 5 & 31) << 3);
                out[2] = uint8_t((p >> 10 & 31) << 3);
            } else {
                out[0] = uint8_t(p);
                out[1] = uint8_t(p >> 8);
                out[2] = uint8_t(p >> 16);
            }
        }
    std::string error;
    return Gs_WritePng(picture, path, &error);
}

double WallNowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// Arguments: workload, threads of both sides, colour bits of the frame.
void BM_RasterVsLlvmpipe(benchmark::State& state)
{
    const int workload = int(state.range(0)), threads = int(state.range(1)), frameBits = int(state.range(2));
    const Scene scene = rasterwork::MakeScene(workload);
    PeerProcess peer;
    std::string error;
    if (!Peer_Start(&peer, threads, frameBits, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string loaded = Peer_Ask(&peer, "load " + std::to_string(workload));
    unsigned long long peerSum = 0;
    if (std::sscanf(loaded.c_str(), "ok %llu", &peerSum) != 1 || peerSum != rasterwork::SceneChecksum(scene)) {
        Peer_Stop(&peer);
        state.SkipWithError(("the peer's scene differs: \"" + loaded + "\"").c_str());
        return;
    }

    Ee_InitMemory();
    const bool pictures = Gs_ArePicturesMade();
    Gs_SetPicturesMade(true);
    Gs_SetThreads(threads);
    const GsScene gs = SetUpGs(scene, frameBits);
    // The first frame's one-off work out of the count, as the peer's.
    DrawGsFrame(gs);
    const GsStats before = Gs_GetStats();
    DrawGsFrame(gs);
    const double pixelsPerFrame = double(Gs_GetStats().pixels - before.pixels);

    // A batch of frames long enough that the peer's request costs nothing.
    const int batch = workload == rasterwork::kFullScreenBlended ? 4 : 2;
    const std::string drawRequest = "draw " + std::to_string(batch);
    double oursWall = 0, oursCpu = 0, peerWall = 0, peerCpu = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        // The order alternates, so neither side always follows the other.
        for (int half = 0; half < 2; ++half) {
            if ((half == 0) == oursFirst) {
                const double wall0 = WallNowNs(), cpu0 = bench::CpuNowNs(bench::CpuClock::kProcess);
                for (int i = 0; i < batch; ++i)
                    DrawGsFrame(gs);
                oursWall += WallNowNs() - wall0;
                oursCpu += bench::CpuNowNs(bench::CpuClock::kProcess) - cpu0;
            } else {
                double wall = 0, cpu = 0;
                const std::string answer = Peer_Ask(&peer, drawRequest);
                if (std::sscanf(answer.c_str(), "%lf %lf", &wall, &cpu) != 2) {
                    state.SkipWithError(("the peer answered \"" + answer + "\"").c_str());
                    break;
                }
                peerWall += wall;
                peerCpu += cpu;
            }
        }
        oursFirst = !oursFirst;
    }
    if (const char* dir = std::getenv("ZK_RASTER_PEER_PICTURES")) {
        const std::string name = std::string(rasterwork::WorkloadName(workload)) + "_" + std::to_string(frameBits);
        SaveGsPicture(frameBits, std::string(dir) + "/ours_" + name + ".png");
        Peer_Ask(&peer, std::string("save ") + dir + "/llvmpipe_" + name + ".ppm");
    }
    Peer_Stop(&peer);
    Gs_SetThreads(1);
    Gs_SetPicturesMade(pictures);
    const double frames = double(state.iterations()) * batch;
    if (frames <= 0 || oursWall <= 0 || peerWall <= 0)
        return;
    state.counters["pixels_per_frame"] = pixelsPerFrame;
    state.counters["ours_Mpix_per_s"] = pixelsPerFrame * frames / oursWall * 1e3;
    state.counters["llvmpipe_Mpix_per_s"] = pixelsPerFrame * frames / peerWall * 1e3;
    state.counters["ours_ms_per_frame"] = oursWall / frames / 1e6;
    state.counters["llvmpipe_ms_per_frame"] = peerWall / frames / 1e6;
    state.counters["ours_cpu_ms_per_frame"] = oursCpu / frames / 1e6;
    state.counters["llvmpipe_cpu_ms_per_frame"] = peerCpu / frames / 1e6;
    state.counters["ratio_ours_vs_llvmpipe"] = peerWall / oursWall;
    state.SetLabel(rasterwork::WorkloadName(workload));
}

void RasterPeerArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"workload", "threads", "frame_bits"});
    for (int bits : {16, 32})
        for (int threads : {1, 4})
            for (int w = 0; w < rasterwork::kWorkloadCount; ++w)
                b->Args({w, threads, bits});
}
BENCHMARK(BM_RasterVsLlvmpipe)->Apply(RasterPeerArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace
