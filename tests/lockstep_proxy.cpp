// A UDP relay on loopback between the two consoles of a lockstep game, that
// duplicates, delays, reorders, corrupts and drops their datagrams and sends
// garbage from each console's own address, all by a seeded random, so that
// a failing run can be played again.
//
//   lockstep_proxy A B PA PB [--seed N] [--dup P] [--late P] [--late-ms MS]
//                  [--reorder P] [--corrupt P] [--drop P] [--garbage P]
//                  [--idle S] [--limit S]
//
// Console A listens on port A and sends to PA; console B listens on B and
// sends to PB. What comes in on PA goes out from PB to B, so that B hears it
// from its peer's address, and the other way round. P values are chances per
// datagram (0-1). The relay ends after S idle seconds once traffic began
// (--idle, default 10), or after --limit seconds in all (default 900). It
// exits 3 when one of its own ports is taken, so that a caller can pick others.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Faults {
    double dup = 0;      // sent twice, the copy up to late-ms later
    double late = 0;     // held back up to late-ms
    double reorder = 0;  // held until the next datagram of its way has gone
    double corrupt = 0;  // one to three bits flipped
    double drop = 0;     // never sent
    double garbage = 0;  // a datagram of random bytes sent with it
    int lateMs = 80;
};

struct Pending {
    Clock::time_point due;
    int way;             // 0: toward B, 1: toward A
    std::vector<uint8_t> bytes;
    bool afterNext;      // goes once the next datagram of its way went
};

int Bind(uint16_t port)
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool ReadPort(const char* s, uint16_t* out)
{
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < 1 || v > 65535)
        return false;
    *out = uint16_t(v);
    return true;
}

bool ReadChance(const char* s, double* out)
{
    char* end = nullptr;
    double v = std::strtod(s, &end);
    if (!*s || *end || v < 0 || v > 1)
        return false;
    *out = v;
    return true;
}

int Usage(const char* why)
{
    std::fprintf(stderr, "lockstep_proxy: %s\n", why);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        return Usage("wants A B PA PB");
    uint16_t port[2], relay[2];
    if (!ReadPort(argv[1], &port[0]) || !ReadPort(argv[2], &port[1]) || !ReadPort(argv[3], &relay[0]) ||
        !ReadPort(argv[4], &relay[1]))
        return Usage("ports are 1-65535");
    Faults f;
    uint32_t seed = 1;
    double idle = 10, limit = 900;
    for (int i = 5; i < argc; ++i) {
        std::string k = argv[i];
        if (i + 1 >= argc)
            return Usage(("no value after " + k).c_str());
        const char* v = argv[++i];
        bool ok = true;
        if (k == "--seed")
            seed = uint32_t(std::strtoul(v, nullptr, 10));
        else if (k == "--dup")
            ok = ReadChance(v, &f.dup);
        else if (k == "--late")
            ok = ReadChance(v, &f.late);
        else if (k == "--reorder")
            ok = ReadChance(v, &f.reorder);
        else if (k == "--corrupt")
            ok = ReadChance(v, &f.corrupt);
        else if (k == "--drop")
            ok = ReadChance(v, &f.drop);
        else if (k == "--garbage")
            ok = ReadChance(v, &f.garbage);
        else if (k == "--late-ms")
            f.lateMs = std::atoi(v);
        else if (k == "--idle")
            idle = std::atof(v);
        else if (k == "--limit")
            limit = std::atof(v);
        else
            return Usage(("unknown option " + k).c_str());
        if (!ok)
            return Usage(("a chance is 0-1, not " + std::string(v)).c_str());
    }

    // sock[0] is where A sends (and whence B hears A), sock[1] the other way.
    int sock[2] = {Bind(relay[0]), Bind(relay[1])};
    if (sock[0] < 0 || sock[1] < 0) {
        std::fprintf(stderr, "lockstep_proxy: port %u or %u is taken\n", relay[0], relay[1]);
        return 3;
    }

    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    auto chance = [&](double p) { return p > 0 && roll(rng) < p; };
    auto delay = [&] { return std::chrono::milliseconds(f.lateMs > 0 ? int(rng() % uint32_t(f.lateMs + 1)) : 0); };

    // Way w: in on sock[w], out from sock[1 - w] to the other console.
    auto send = [&](int way, const std::vector<uint8_t>& d) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port[1 - way]);
        sendto(sock[1 - way], d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    };

    std::vector<Pending> pending;
    unsigned long counts[6] = {};
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    bool traffic = false;
    pollfd fds[2] = {{sock[0], POLLIN, 0}, {sock[1], POLLIN, 0}};
    uint8_t buf[2048];
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (std::chrono::duration<double>(now - start).count() > limit)
            break;
        if (traffic && std::chrono::duration<double>(now - last).count() > idle)
            break;
        for (size_t i = 0; i < pending.size();) {
            if (!pending[i].afterNext && pending[i].due <= now) {
                send(pending[i].way, pending[i].bytes);
                pending.erase(pending.begin() + long(i));
            } else {
                ++i;
            }
        }
        int wait = 20;
        for (const Pending& p : pending)
            if (!p.afterNext) {
                auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(p.due - now).count();
                wait = int(ms < 0 ? 0 : ms < wait ? ms : wait);
            }
        if (poll(fds, 2, wait) <= 0)
            continue;
        for (int way = 0; way < 2; ++way) {
            if (!(fds[way].revents & POLLIN))
                continue;
            const ssize_t n = recv(sock[way], buf, sizeof buf, MSG_DONTWAIT);
            if (n <= 0)
                continue;
            traffic = true;
            last = Clock::now();
            std::vector<uint8_t> d(buf, buf + n);
            // The consoles' greetings before the exchange pass untouched:
            // they only decide whether the game is played at all.
            const bool greeting = n == 2 && buf[0] == 0x5A;
            if (!greeting && chance(f.drop)) {
                ++counts[0];
                continue;
            }
            if (!greeting && chance(f.corrupt)) {
                ++counts[1];
                const int bits = 1 + int(rng() % 3);
                for (int b = 0; b < bits; ++b) {
                    const size_t bit = size_t(rng()) % (d.size() * 8);
                    d[bit / 8] ^= uint8_t(1u << (bit % 8));
                }
            }
            const Clock::time_point at = Clock::now();
            if (!greeting && chance(f.reorder)) {
                ++counts[2];
                pending.push_back({at, way, d, true});
            } else if (!greeting && chance(f.late)) {
                ++counts[3];
                pending.push_back({at + delay(), way, d, false});
            } else {
                send(way, d);
                // Those held for the next datagram of this way go after it.
                for (size_t i = 0; i < pending.size();) {
                    if (pending[i].afterNext && pending[i].way == way) {
                        send(way, pending[i].bytes);
                        pending.erase(pending.begin() + long(i));
                    } else {
                        ++i;
                    }
                }
            }
            if (!greeting && chance(f.dup)) {
                ++counts[4];
                pending.push_back({at + delay(), way, d, false});
            }
            if (!greeting && chance(f.garbage)) {
                ++counts[5];
                std::vector<uint8_t> g(1 + rng() % 64);
                for (uint8_t& b : g)
                    b = uint8_t(rng());
                send(way, g);
            }
        }
    }
    std::fprintf(stderr, "lockstep_proxy: dropped %lu, corrupted %lu, reordered %lu, delayed %lu, duplicated %lu, garbage %lu\n",
                 counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]);
    close(sock[0]);
    close(sock[1]);
    return 0;
}
