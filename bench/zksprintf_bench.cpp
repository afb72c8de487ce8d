// The library's formatted print against the host's snprintf, interleaved, one
// conversion at a time (with the peer's own slow cases: long strings, fixed
// and exponent floats of every size) and one mixed format.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "Game/core/zksprintf.h"
#include "bench_util.h"

namespace {

// Tells Print which fields of a Case to pass and as what type. The kind must agree with the
// format, since variadic arguments are not converted to what the format names.
enum ArgKind { kInt, kUnsigned, kString, kDouble, kChar, kMixed };

struct Case {
    const char* name;
    const char* format;     // the library's
    const char* peerFormat; // snprintf's for the same text (where the two differ)
    ArgKind kind;
    // Wide enough for signed and unsigned rows alike: 4000000000 does not fit an int, and Print
    // narrows it to unsigned unchanged.
    long long i;
    double d;
    // Null makes Print use LongText instead, which is how the "s long" row gets its 300
    // characters.
    const char* s;
};

const std::string& LongText()
{
    static const std::string text(300, 'x');
    return text;
}

const Case kCases[] = {
    {"d small", "%d", "%d", kInt, 42, 0, nullptr},
    {"d large negative", "%d", "%d", kInt, -2000000000, 0, nullptr},
    {"d width 8 zero", "%08d", "%08d", kInt, 1234, 0, nullptr},
    {"d grouped", "%,d", "%d", kInt, 1234567, 0, nullptr},
    {"u", "%u", "%u", kUnsigned, 4000000000u, 0, nullptr},
    {"x", "%x", "%x", kUnsigned, 0xDEADBEEFu, 0, nullptr},
    {"X", "%X", "%X", kUnsigned, 0x1F3Au, 0, nullptr},
    {"c", "%c", "%c", kChar, 'A', 0, nullptr},
    {"s short", "%s", "%s", kString, 0, 0, "Guard"},
    {"s long", "%s", "%s", kString, 0, 0, nullptr},
    {"s width 20", "%20s", "%20s", kString, 0, 0, "Forward"},
    {"s left 20", "%-20s|", "%-20s|", kString, 0, 0, "Center"},
    {"f small", "%f", "%f", kDouble, 0, 3.14159, nullptr},
    {"f .2", "%.2f", "%.2f", kDouble, 0, 1234.5678, nullptr},
    {"f tiny", "%f", "%f", kDouble, 0, 0.000123, nullptr},
    {"f large", "%f", "%f", kDouble, 0, 123456789.0, nullptr},
    {"f huge (exponent form)", "%f", "%e", kDouble, 0, 1e30, nullptr},
    {"f .0", "%.0f", "%.0f", kDouble, 0, 2.5, nullptr},
    {"f 4.2", "%4.2f", "%4.2f", kDouble, 0, 59.94, nullptr},
    {"e", "%e", "%e", kDouble, 0, 125.0, nullptr},
    {"e small", "%e", "%e", kDouble, 0, -1.5e-20, nullptr},
    {"E large", "%E", "%E", kDouble, 0, 6.02e23, nullptr},
    {"mixed", "Player %d: %s shot %x at %f", "Player %d: %s shot %x at %f", kMixed, 23, 3.14159, "Guard"},
};

// Formats one case with either printer and returns that printer's result. Both go through the same
// lambda and switch, so the cost of choosing falls on both sides alike.
int Print(char* out, int size, const Case& c, bool library)
{
    const char* f = library ? c.format : c.peerFormat;
    const char* s = c.s ? c.s : LongText().c_str();
    auto run = [&](auto... args) {
        return library ? ZkString_PrintfMax(out, size, f, args...)
                       : std::snprintf(out, size_t(size), f, args...);
    };
    switch (c.kind) {
    case kInt: return run(int(c.i));
    case kUnsigned: return run(unsigned(c.i));
    case kString: return run(s);
    case kDouble: return run(c.d);
    case kChar: return run(int(c.i));
    // The order follows the format's %d, %s, %x and %f. The hex value is fixed here because i
    // already carries the %d value.
    case kMixed: return run(int(c.i), s, unsigned(0x1F3Au), c.d);
    }
    return 0;
}

void BM_Printf_VsSnprintf(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    // The longest string argument has 300 characters, so it fits with its terminator.
    char a[512], b[512];
    bench::Interleave(
        state, 200,
        [&](int) {
            benchmark::DoNotOptimize(Print(a, sizeof a, c, true));
            benchmark::ClobberMemory();
        },
        [&](int) {
            benchmark::DoNotOptimize(Print(b, sizeof b, c, false));
            benchmark::ClobberMemory();
        });
    state.SetLabel(c.name);
}
// DenseRange includes both ends, hence the row count less one: 23 rows run as cases 0 to 22, and a
// row added to kCases joins without a change here.
BENCHMARK(BM_Printf_VsSnprintf)->ArgName("case")->DenseRange(0, int(std::size(kCases)) - 1);

} // namespace
