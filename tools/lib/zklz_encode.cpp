#include "lib/zklz_encode.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t kWindow = 1024;
constexpr int kMaxChain = 32;
// What a code costs the decoder beyond its bits, counted in bits: with it the
// parse takes fewer and longer codes for a slightly larger block (on the
// default data set's animations, against the parse of fewest bits, a twelfth
// fewer decoder instructions for 1.5 % more bytes).
constexpr uint32_t kCodeCharge = 12;
// A match this long is not looked past for a longer one.
constexpr size_t kLongEnough = 32;
// A run costs its 0 flag, one byte and four flags, so a length-2 match
// followed by a run beats extra-byte flags once the tail is longer than this.
constexpr uint32_t kRunTailThreshold = 13;

void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Bits a match of this length costs, in the form the encoder would write it.
uint32_t MatchCost(uint32_t distance, uint32_t length)
{
    uint32_t high = (distance - 1) >> 8;
    uint32_t head = 1 + 8 + high + 1;
    uint32_t tail = length - 2;
    if (tail > kRunTailThreshold)
        return head + 1 + 1 + 8 + 4 + (tail >= 255 ? 1 + (tail - 255) / 255 + 8 : 0);
    return head + tail + 1;
}

constexpr uint32_t kLiteralCost = 1 + 8;

uint32_t RunCost(uint32_t n) { return 1 + 8 + 4 + (n >= 255 ? 1 + (n - 255) / 255 + 8 : 0); }

} // namespace

void ZkLzWriter_Init(ZkLzWriter* w)
{
    w->flagWords.clear();
    w->flagBits = 32;
    w->bytes.clear();
}

void ZkLzWriter_Flag(ZkLzWriter* w, int bit)
{
    if (w->flagBits == 32) {
        w->flagWords.push_back(0);
        w->flagBits = 0;
    }
    if (bit)
        w->flagWords.back() |= 1u << w->flagBits;
    ++w->flagBits;
}

void ZkLzWriter_Byte(ZkLzWriter* w, uint8_t b) { w->bytes.push_back(b); }

void ZkLzWriter_Literal(ZkLzWriter* w, uint8_t b)
{
    ZkLzWriter_Flag(w, 1);
    ZkLzWriter_Byte(w, b);
}

void ZkLzWriter_Match(ZkLzWriter* w, uint32_t distance, uint32_t length)
{
    uint32_t code = distance - 1;
    ZkLzWriter_Flag(w, 0);
    ZkLzWriter_Byte(w, static_cast<uint8_t>(code & 0xFF));
    for (uint32_t i = 0; i < (code >> 8); ++i)
        ZkLzWriter_Flag(w, 1);
    ZkLzWriter_Flag(w, 0);
    for (uint32_t i = 2; i < length; ++i)
        ZkLzWriter_Flag(w, 1);
    ZkLzWriter_Flag(w, 0);
}

void ZkLzWriter_Run(ZkLzWriter* w, uint32_t n)
{
    ZkLzWriter_Flag(w, 0);
    ZkLzWriter_Byte(w, static_cast<uint8_t>(n < 255 ? n : 255));
    for (int i = 0; i < 4; ++i)
        ZkLzWriter_Flag(w, 1);
    if (n < 255)
        return;
    uint32_t rest = n - 255;
    for (uint32_t i = 0; i < rest / 255; ++i)
        ZkLzWriter_Flag(w, 1);
    ZkLzWriter_Flag(w, 0);
    ZkLzWriter_Byte(w, static_cast<uint8_t>(rest % 255));
}

void ZkLzWriter_End(ZkLzWriter* w)
{
    ZkLzWriter_Flag(w, 0);
    ZkLzWriter_Byte(w, 0);
    for (int i = 0; i < 4; ++i)
        ZkLzWriter_Flag(w, 1);
}

std::vector<uint8_t> ZkLzWriter_Finish(const ZkLzWriter* w)
{
    std::vector<uint8_t> out;
    size_t words = std::max<size_t>(w->flagWords.size(), 1);
    out.reserve(4 + 4 * words + w->bytes.size());
    PutLe32(out, static_cast<uint32_t>(4 + 4 * words));
    for (size_t i = 0; i < words; ++i)
        PutLe32(out, i < w->flagWords.size() ? w->flagWords[i] : 0);
    out.insert(out.end(), w->bytes.begin(), w->bytes.end());
    return out;
}

std::vector<uint8_t> ZkLzEncode_Pack(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    ZkLzWriter w;
    ZkLzWriter_Init(&w);

    // Chains of earlier positions with the same three bytes (by a hash, so a
    // chain can hold a stranger; the walk checks). Matches of two are never
    // worth their code on their own: two literals cost less. The buffers are
    // kept from block to block; the hash heads are put back to empty after.
    constexpr int kHashBits = 15;
    struct Link {
        int32_t prev;
        uint32_t key;
    };
    thread_local std::vector<int32_t> head(size_t(1) << kHashBits, -1);
    thread_local std::vector<Link> chain;
    chain.resize(size);
    auto hash = [](uint32_t k) { return (k * 2654435761u) >> (32 - kHashBits); };
    for (size_t i = 0; i + 2 < size; ++i) {
        const uint32_t k = uint32_t(p[i]) | uint32_t(p[i + 1]) << 8 | uint32_t(p[i + 2]) << 16;
        const uint32_t h = hash(k);
        chain[i] = {head[h], k};
        head[h] = static_cast<int32_t>(i);
    }
    for (size_t i = 0; i + 2 < size; ++i)
        head[hash(chain[i].key)] = -1;
    // The length of the run of one byte from each position on.
    thread_local std::vector<uint32_t> run;
    run.assign(size + 1, 0);
    for (size_t i = size; i-- > 0;)
        run[i] = i + 1 < size && p[i + 1] == p[i] ? run[i + 1] + 1 : 1;
    // Matches are measured eight bytes a step, and a run at a time where both
    // sides run on: where two runs of the same byte differ in length, the
    // match ends with the shorter.
    auto extend = [&](size_t i, size_t from) {
        size_t n = 0;
        while (i + n + 8 <= size) {
            if (p[i + n] != p[from + n])
                return n;
            const uint32_t a = run[i + n], b = run[from + n];
            if (a != b)
                return n + std::min(a, b);
            if (a >= 8) {
                n += a;
                continue;
            }
            uint64_t x, y;
            std::memcpy(&x, p + i + n, 8);
            std::memcpy(&y, p + from + n, 8);
            if (x != y)
                return n + std::countr_zero(x ^ y) / 8;
            n += 8;
        }
        while (i + n < size && p[from + n] == p[i + n])
            ++n;
        return n;
    };

    // Cheapest way to write the bytes from each position on, in bits plus a
    // charge for each code (the decoder's cost beyond its bytes). Every code
    // but a match of two leaves the decoder's copy source on the last byte,
    // so a run after any of them repeats it.
    enum Take : uint8_t { kLiteral, kRun, kMatch };
    struct Step {
        uint32_t cost;
        uint16_t len; // a longer match or run is taken in parts
        uint16_t dist;
        Take take;
    };
    thread_local std::vector<Step> steps;
    steps.resize(size + 1);
    steps[size] = {0, 0, 0, kLiteral};
    // The match length found at each distance, and at which position: the
    // pass runs backwards, so a match one byte on at the same distance is
    // this one less its first byte.
    struct Seen {
        size_t at = SIZE_MAX;
        size_t length = 0;
    };
    thread_local std::vector<Seen> seen;
    seen.assign(kWindow + 1, Seen{});
    uint32_t reachedNext = 0; // how far back the walk of position i + 1 saw everything
    constexpr size_t kShortest = 3, kLongestShort = kRunTailThreshold + 2;
    for (size_t i = size; i-- > 0;) {
        Step best{kLiteralCost + steps[i + 1].cost, 1, 0, kLiteral};
        uint32_t reached = 0;
        if (i + kShortest <= size) {
            const uint32_t k = chain[i].key;
            int depth = 0;
            size_t longest = kShortest - 1;
            // Nearer candidates first: a length one of them gives costs no
            // more there, so each candidate adds only the lengths past them.
            int32_t c = chain[i].prev;
            for (; c >= 0 && i - c <= kWindow && depth < kMaxChain; c = chain[c].prev, ++depth) {
                const uint32_t d = uint32_t(i - c);
                reached = d;
                if (chain[c].key != k)
                    continue;
                // One the next position's walk passed over without seeing
                // matches by three bytes only.
                Seen& at = seen[d];
                const size_t n = at.at == i + 1 ? at.length + 1 : d <= reachedNext ? kShortest : extend(i, c);
                at = {i, n};
                if (n <= longest)
                    continue;
                const uint32_t shortBase = kCodeCharge + MatchCost(d, 2); // a short one: a flag a byte past two
                const size_t shortTop = std::min(n, kLongestShort);
                for (size_t len = longest + 1; len <= shortTop; ++len) {
                    const uint32_t v = shortBase + uint32_t(len - 2) + steps[i + len].cost;
                    if (v < best.cost)
                        best = {v, uint16_t(len), uint16_t(d), kMatch};
                }
                if (n > shortTop) {
                    const size_t len = std::min<size_t>(n, UINT16_MAX);
                    const uint32_t v = 2 * kCodeCharge + MatchCost(d, uint32_t(len)) + steps[i + len].cost;
                    if (v < best.cost)
                        best = {v, uint16_t(len), uint16_t(d), kMatch};
                }
                longest = n;
                if (longest >= kLongEnough) {
                    c = chain[c].prev;
                    break;
                }
            }
            if (c < 0 || i - c > kWindow)
                reached = kWindow; // every candidate in the window
        }
        reachedNext = reached;
        // A run of the byte before, as long as it goes, or short.
        const size_t r = i > 0 && p[i - 1] == p[i] ? std::min<size_t>(run[i], UINT16_MAX) : 0;
        for (size_t len = 2; len <= r; len = len < kLongestShort || len == r ? len + 1 : r) {
            const uint32_t v = RunCost(uint32_t(len)) + kCodeCharge + steps[i + len].cost;
            if (v < best.cost)
                best = {v, uint16_t(len), 1, kRun};
        }
        steps[i] = best;
    }

    for (size_t i = 0; i < size;) {
        const Step& s = steps[i];
        const uint32_t len = s.len;
        if (s.take == kLiteral) {
            ZkLzWriter_Literal(&w, p[i]);
        } else if (s.take == kRun) {
            ZkLzWriter_Run(&w, len);
        } else if (len > kLongestShort) {
            // A length-2 match leaves the source running on behind it.
            ZkLzWriter_Match(&w, s.dist, 2);
            ZkLzWriter_Run(&w, len - 2);
        } else {
            ZkLzWriter_Match(&w, s.dist, len);
        }
        i += len;
    }
    ZkLzWriter_End(&w);
    return ZkLzWriter_Finish(&w);
}
