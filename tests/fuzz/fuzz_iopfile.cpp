// The IOP file module's requests as it receives them: each request goes from
// the EE thread through SIF RPC to ZKFILE.IRX on the host IOP, which opens,
// reads and closes files of a small disc and development-host folder.
//
// The input is a list of requests, each a 2-byte little-endian length and
// the request's bytes as the EE sends them. A read's destination is an EE
// buffer the game owns, not outside data: it is moved into a scratch window
// of EE memory keeping its low bits (so its alignment) and a sound-memory
// mark, as the game's own buffers would lie.
#include "fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../ps2/iop/code/irx/zkfile/zkiopfile.h"
#include "Platform/cdvd/cdvd.h"
#include "Platform/ee/ee_memory.h"
#include "Platform/host/host.h"
#include "Platform/iop/iop.h"
#include "Platform/sif/sif.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kServerId = 0x32322233;
constexpr uint32_t kBufferSize = 2048;
constexpr uint32_t kWindowOffset = 16u << 20;
constexpr uint32_t kWindowSize = 8u << 20;
constexpr int kMaxRequests = 64;

SifRpcClientData s_client;
std::string s_root;

uint8_t* Request() { return Ee_GetRamBase(); }
uint8_t* Reply() { return Ee_GetRamBase() + 4096; }

uint32_t Rd32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Wr32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

void WriteFile(const std::string& rel, size_t size, uint32_t seed)
{
    fs::path p = fs::path(s_root) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    for (size_t i = 0; i < size; ++i)
        out.put(char(uint8_t((i * 2654435761u + seed) >> 13)));
}

void RemoveRoot()
{
    std::error_code ec;
    fs::remove_all(s_root, ec);
}

int Call(int size)
{
    std::memset(Reply(), 0xEE, kBufferSize);
    return sceSifCallRpc(&s_client, 0, 0, Request(), size, Reply(), int(kBufferSize), nullptr, nullptr);
}

void CloseAll()
{
    // Every handle the requests left open, by id, as the EE would close them.
    for (uint32_t id = 0; id < iop::ZKIOPFILE_MAX_HANDLES && iop::ZkIOPFile.UsedHandles; ++id) {
        std::memset(Request(), 0, 16);
        Wr32(Request(), 'C');
        Wr32(Request() + 4, 204);
        Wr32(Request() + 8, id);
        Call(16);
    }
    if (iop::ZkIOPFile.UsedHandles != 0)
        fuzz::Fail("the file module keeps handles that no close can free");
}

bool Setup()
{
    char tmpl[] = "/tmp/zk_fuzz_iopfile_XXXXXX";
    if (!mkdtemp(tmpl))
        fuzz::Fail("no temporary folder");
    s_root = tmpl;
    std::atexit(RemoveRoot);
    WriteFile("disc/DATA/FILE.BIN", 70000, 1);
    WriteFile("disc/DATA/SMALL.TXT", 5, 2);
    WriteFile("disc/EMPTY.DAT", 0, 3);
    WriteFile("host/h/host.bin", 9000, 4);

    Iop_Reset();
    Iop_SetClock(IopClock::IdleSkip);
    if (!Cdvd_OpenFolder(s_root + "/disc"))
        fuzz::Fail("the disc folder cannot be read");
    std::string hostArg = s_root + "/host/h";
    char prog[] = "fuzz", opt[] = "--host";
    char* argv[] = {prog, opt, hostArg.data(), nullptr};
    Host_ParseArgs(3, argv);
    int result = -1;
    if (Iop_StartModule("ZKIOPLIB.IRX", 0, nullptr, &result) < 0 ||
        Iop_StartModule("cdrom0:\\MODULES\\ZKFILE.IRX;1", 0, nullptr, &result) < 0 || result != 0)
        fuzz::Fail("the file module does not start");
    std::memset(&s_client, 0, sizeof s_client);
    if (sceSifBindRpc(&s_client, kServerId, 0) != 0 || !s_client.server)
        fuzz::Fail("the file module's server cannot be bound");
    Iop_TakeConsoleText();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    size_t at = 0;
    for (int n = 0; n < kMaxRequests && size - at >= 2; ++n) {
        size_t length = size_t(data[at]) | size_t(data[at + 1]) << 8;
        at += 2;
        if (length > size - at)
            length = size - at;
        if (length > kBufferSize)
            length = kBufferSize;
        std::memset(Request(), 0, kBufferSize);
        std::memcpy(Request(), data + at, length);
        at += length;
        if (length >= 32 && Rd32(Request()) == 'R') {
            uint32_t dest = Rd32(Request() + 28);
            if ((dest & ZKIOPFILE_SPU2_MARK) != ZKIOPFILE_SPU2_MARK)
                dest = Ee_AddrOf(Ee_GetRamBase() + kWindowOffset) + dest % kWindowSize;
            Wr32(Request() + 28, dest);
        }
        Call(int(length));
    }
    CloseAll();
    Iop_TakeConsoleText();
    return 0;
}
