#include "lib/zklz_encode.h"

#include <algorithm>

namespace {

constexpr uint32_t kWindow = 1024;
constexpr int kMaxChain = 128;
// What a code costs the decoder beyond its bits, counted in bits: with it the
// parse takes fewer and longer codes for a slightly larger block (on the
// default data set's animations, against the parse of fewest bits, a twelfth
// fewer decoder instructions for 1.5 % more bytes).
constexpr uint64_t kCodeCharge = 12;
// A match this long is not looked past for a longer one.
constexpr size_t kLongEnough = 256;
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

    // Chains of earlier positions with the same two bytes.
    std::vector<int32_t> head(65536, -1);
    std::vector<int32_t> prev(size, -1);
    auto key = [p](size_t i) { return uint32_t(p[i]) | uint32_t(p[i + 1]) << 8; };
    for (size_t i = 0; i + 1 < size; ++i) {
        uint32_t k = key(i);
        prev[i] = head[k];
        head[k] = static_cast<int32_t>(i);
    }
    // Runs of one byte from each position on, so that a match over runs is
    // measured a run at a time: where two runs of the same byte differ in
    // length, the match ends with the shorter.
    std::vector<uint32_t> run(size + 1, 0);
    for (size_t i = size; i-- > 0;)
        run[i] = i + 1 < size && p[i + 1] == p[i] ? run[i + 1] + 1 : 1;
    auto extend = [&](size_t i, size_t from) {
        size_t n = 0;
        while (i + n < size && p[from + n] == p[i + n]) {
            const uint32_t a = run[i + n], b = run[from + n];
            if (a != b)
                return n + std::min(a, b);
            n += a;
        }
        return n;
    };
    auto codesFor = [](size_t len) { return len - 2 > kRunTailThreshold ? 2u : 1u; };

    // Cheapest way to write the bytes from each position on, in bits plus a
    // charge for each code (the decoder's cost beyond its bytes), in two
    // states: after a literal, a run or a match longer than two the decoder's
    // copy source is the last byte, so a run repeats it; after a match of two
    // (and at the start) it is not.
    enum Take : uint8_t { kLiteral, kRun, kMatch };
    struct Step {
        uint64_t cost = 0;
        uint32_t len = 0;
        uint16_t dist = 0;
        Take take = kLiteral;
    };
    std::vector<Step> repeat(size + 1), noRepeat(size + 1);
    auto after = [&](size_t at, size_t len) { return len == 2 ? noRepeat[at].cost : repeat[at].cost; };
    for (size_t i = size; i-- > 0;) {
        Step best;
        best.cost = kLiteralCost + repeat[i + 1].cost;
        auto consider = [&](uint32_t d, size_t len) {
            const uint64_t v = MatchCost(d, uint32_t(len)) + kCodeCharge * codesFor(len) + after(i + len, len);
            if (v < best.cost)
                best = {v, uint32_t(len), uint16_t(d), kMatch};
        };
        if (i + 1 < size) {
            int depth = 0;
            size_t longest = 1;
            // Nearer candidates first: a length one of them gives costs no
            // more there, so each candidate adds only the lengths past them.
            for (int32_t c = prev[i]; c >= 0 && i - c <= kWindow && depth < kMaxChain; c = prev[c], ++depth) {
                const size_t n = extend(i, c);
                if (n <= longest)
                    continue;
                const uint32_t d = uint32_t(i - c);
                const size_t shortTop = std::min<size_t>(n, kRunTailThreshold + 2);
                for (size_t len = longest + 1; len <= shortTop; ++len)
                    consider(d, len);
                if (n > shortTop)
                    consider(d, n);
                longest = n;
                if (longest >= kLongEnough)
                    break;
            }
        }
        noRepeat[i] = best;
        // A run of the byte before, as long as it goes, or short.
        const size_t r = i > 0 ? extend(i, i - 1) : 0;
        for (size_t len = 2; len <= r; len = len < kRunTailThreshold + 2 || len == r ? len + 1 : r) {
            const uint64_t v = RunCost(uint32_t(len)) + kCodeCharge + repeat[i + len].cost;
            if (v < best.cost)
                best = {v, uint32_t(len), 1, kRun};
        }
        repeat[i] = best;
    }

    bool canRepeat = false;
    for (size_t i = 0; i < size;) {
        const Step& s = canRepeat ? repeat[i] : noRepeat[i];
        const uint32_t len = s.len;
        if (s.take == kLiteral) {
            ZkLzWriter_Literal(&w, p[i]);
            ++i;
            canRepeat = true;
        } else if (s.take == kRun) {
            ZkLzWriter_Run(&w, len);
            i += len;
            canRepeat = true;
        } else if (len - 2 > kRunTailThreshold) {
            // A length-2 match leaves the source running on behind it.
            ZkLzWriter_Match(&w, s.dist, 2);
            ZkLzWriter_Run(&w, len - 2);
            i += len;
            canRepeat = true;
        } else {
            ZkLzWriter_Match(&w, s.dist, len);
            i += len;
            canRepeat = len != 2;
        }
    }
    ZkLzWriter_End(&w);
    return ZkLzWriter_Finish(&w);
}
