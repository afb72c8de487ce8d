#include "lib/zklz_encode.h"

#include <algorithm>

namespace {

constexpr uint32_t kWindow = 1024;
constexpr int kMaxChain = 128;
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
    size_t hashed = 0;
    auto hashUpTo = [&](size_t end) {
        for (; hashed < end && hashed + 1 < size; ++hashed) {
            uint32_t k = key(hashed);
            prev[hashed] = head[k];
            head[k] = static_cast<int32_t>(hashed);
        }
    };
    auto extend = [&](size_t i, size_t from) {
        size_t n = 0;
        while (i + n < size && p[from + n] == p[i + n])
            ++n;
        return n;
    };

    // Distance of the decoder's copy source behind the output; 0 before
    // anything is written (no run possible then).
    uint32_t srcDist = 0;
    size_t i = 0;
    while (i < size) {
        hashUpTo(i);
        size_t bestLen = 0;
        uint32_t bestDist = 0;
        if (i + 1 < size) {
            int depth = 0;
            for (int32_t c = head[key(i)]; c >= 0 && i - c <= kWindow && depth < kMaxChain;
                 c = prev[c], ++depth) {
                size_t n = extend(i, c);
                if (n > bestLen) {
                    bestLen = n;
                    bestDist = static_cast<uint32_t>(i - c);
                }
            }
        }
        size_t runLen = srcDist ? extend(i, i - srcDist) : 0;

        bool useRun = runLen >= 2 && (runLen > bestLen ||
                                      (runLen == bestLen && RunCost(static_cast<uint32_t>(runLen)) <=
                                                                MatchCost(bestDist, static_cast<uint32_t>(bestLen))));
        if (useRun) {
            ZkLzWriter_Run(&w, static_cast<uint32_t>(runLen));
            i += runLen;
            srcDist = 1;
        } else if (bestLen >= 2) {
            uint32_t len = static_cast<uint32_t>(bestLen);
            if (len - 2 > kRunTailThreshold) {
                // A length-2 match leaves the source running on behind it.
                ZkLzWriter_Match(&w, bestDist, 2);
                ZkLzWriter_Run(&w, len - 2);
            } else {
                ZkLzWriter_Match(&w, bestDist, len);
            }
            i += len;
            srcDist = len == 2 ? bestDist : 1;
        } else {
            ZkLzWriter_Literal(&w, p[i]);
            ++i;
            srcDist = 1;
        }
    }
    ZkLzWriter_End(&w);
    return ZkLzWriter_Finish(&w);
}
