// Shared set-up of the IOP tests: a freshly reset host IOP on a virtual clock,
// a disc folder and a host folder with known contents, and the file server's
// requests as the EE sends them.
#pragma once

#include <gtest/gtest.h>

#include "Platform/cdvd/cdvd.h"
#include "Platform/ee/ee_memory.h"
#include "Platform/host/host.h"
#include "Platform/iop/iop.h"
#include "Platform/sif/sif.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace iop_test {

// Deterministic file contents: byte i of the file with the given seed.
inline uint8_t PatternByte(uint32_t seed, uint64_t i)
{
    uint32_t x = uint32_t(i) * 2654435761u + seed * 40503u + uint32_t(i >> 13);
    return uint8_t(x >> 24 ^ x >> 11);
}

inline std::vector<uint8_t> Pattern(uint32_t seed, size_t size)
{
    std::vector<uint8_t> v(size);
    for (size_t i = 0; i < size; i++)
        v[i] = PatternByte(seed, i);
    return v;
}

// A folder under /tmp, removed with everything in it at the end.
class TempDir {
public:
    TempDir()
    {
        char tmpl[] = "/tmp/zk_iop_XXXXXX";
        const char* p = mkdtemp(tmpl);
        path_ = p ? p : "/tmp";
    }
    ~TempDir()
    {
        if (path_ != "/tmp") {
            std::string cmd = "rm -rf '" + path_ + "'";
            [[maybe_unused]] int rc = std::system(cmd.c_str());
        }
    }
    const std::string& Path() const { return path_; }

    void Write(const std::string& rel, const std::vector<uint8_t>& bytes) const
    {
        std::string full = path_ + "/" + rel;
        for (size_t s = full.find('/', path_.size() + 1); s != std::string::npos; s = full.find('/', s + 1))
            mkdir(full.substr(0, s).c_str(), 0755);
        FILE* f = std::fopen(full.c_str(), "wb");
        ASSERT_NE(f, nullptr) << full;
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    void Write(const std::string& rel, const std::string& text) const
    {
        Write(rel, std::vector<uint8_t>(text.begin(), text.end()));
    }

private:
    std::string path_;
};

// Every IOP test starts from a rebooted IOP whose clock is virtual and jumps
// over idle time, so waits cost no real time and runs repeat exactly.
class IopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Iop_Reset();
        Iop_SetClock(IopClock::IdleSkip);
        Cdvd_SetFaults(CdvdFaults{});
        Cdvd_SetDiscType(iop::kCdDiscDvd);
        Cdvd_ResetStats();
        Iop_TakeConsoleText();
    }
    void TearDown() override
    {
        Iop_Reset();
        Cdvd_SetFaults(CdvdFaults{});
    }

    static int CountOf(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size()))
            n++;
        return n;
    }
};

// EE memory the tests hand out as request slots and read destinations.
inline uint8_t* EeScratch(uint32_t offset) { return Ee_GetRamBase() + (16u << 20) + offset; }

inline uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
inline void PutLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = uint8_t(v >> (8 * i));
}

struct OpenReply {
    int call;
    uint32_t reply, sequence, status, handle;
    uint64_t size;
};

struct ReadReply {
    int call;
    uint32_t reply, sequence, status, handle;
    uint64_t delivered;
    uint32_t headSum, middleSum, tailSum;
    std::vector<uint8_t> inlineBytes; // head then tail
};

// The EE's side of the file protocol, sent synchronously through SIF.
class FileClient {
public:
    bool Bind()
    {
        std::memset(&client_, 0, sizeof client_);
        return sceSifBindRpc(&client_, 0x32322233, 0) == 0 && client_.server;
    }

    // Sends raw request bytes; answers the call's result.
    int Send(const void* request, int size, int replySize)
    {
        std::memcpy(Request(), request, size_t(size));
        std::memset(Reply(), 0xEE, 2048);
        return sceSifCallRpc(&client_, 0, 0, Request(), size, Reply(), replySize, nullptr, nullptr);
    }

    OpenReply Open(const std::string& path)
    {
        std::vector<uint8_t> rq(path.size() + 24, 0);
        PutLe32(rq.data(), 'O');
        PutLe32(rq.data() + 4, 204);
        std::memcpy(rq.data() + 8, path.c_str(), path.size() + 1);
        int size = int(path.size() + 24) & ~15;
        OpenReply r{};
        r.call = Send(rq.data(), size, 32);
        const uint8_t* p = Reply();
        r.reply = Le32(p);
        r.sequence = Le32(p + 4);
        r.status = Le32(p + 8);
        r.handle = Le32(p + 16);
        r.size = uint64_t(Le32(p + 24)) | uint64_t(Le32(p + 28)) << 32;
        return r;
    }

    uint32_t Close(uint32_t handle, uint32_t* echoed = nullptr)
    {
        uint8_t rq[16] = {};
        PutLe32(rq, 'C');
        PutLe32(rq + 4, 204);
        PutLe32(rq + 8, handle);
        Send(rq, 16, 32);
        if (echoed)
            *echoed = Le32(Reply() + 16);
        return Le32(Reply() + 8);
    }

    ReadReply Read(uint32_t handle, uint64_t offset, uint32_t count, uint32_t destination)
    {
        uint8_t rq[32] = {};
        PutLe32(rq, 'R');
        PutLe32(rq + 4, 204);
        PutLe32(rq + 8, handle);
        PutLe32(rq + 16, uint32_t(offset));
        PutLe32(rq + 20, uint32_t(offset >> 32));
        PutLe32(rq + 24, count);
        PutLe32(rq + 28, destination);
        const bool sound = (destination & 0xF0000000u) == 0xF0000000u;
        const uint32_t unit = sound ? 16 : 128;
        const uint32_t a = sound ? destination & 0x0FFFFFFF : destination;
        uint32_t head = (unit - a % unit) % unit;
        if (head > count)
            head = count;
        const uint32_t tail = count > head ? (a + count) % unit : 0;
        ReadReply r{};
        r.call = Send(rq, 32, int((44 + head + tail + 15) & ~15u));
        const uint8_t* p = Reply();
        r.reply = Le32(p);
        r.sequence = Le32(p + 4);
        r.status = Le32(p + 8);
        r.handle = Le32(p + 16);
        r.delivered = uint64_t(Le32(p + 24)) | uint64_t(Le32(p + 28)) << 32;
        r.headSum = Le32(p + 32);
        r.middleSum = Le32(p + 36);
        r.tailSum = Le32(p + 40);
        r.inlineBytes.assign(p + 44, p + 44 + head + tail);
        return r;
    }

    SifRpcClientData& Client() { return client_; }
    uint8_t* Request() { return EeScratch(0); }
    uint8_t* Reply() { return EeScratch(4096); }

private:
    SifRpcClientData client_;
};

} // namespace iop_test
