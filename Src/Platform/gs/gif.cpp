/*
 * Turns the quadwords fed to a path into GS register writes and image data. Gif_Send reads a tag
 * into the path's PathState, then handles the quadwords it governs by format: PACKED through
 * WritePacked or the A+D run, REGLIST straight to the registers, IMAGE to Gs_WriteImage. Since the
 * place in the packet lives in s_gif between calls, a feed may stop after any quadword and the
 * next call goes on from there. EndTag closes a tag and, with EOP, the packet.
 */
#include "Platform/gs/gif.h"

#include "Platform/gs/gs.h"

#include <algorithm>
#include <cstring>

namespace {

struct PathState {
    bool inTag = false;     // a tag's data is being read
    bool inPacket = false;
    bool eop = false;
    // loopsLeft counts register loops for PACKED but quadwords for REGLIST and IMAGE; valuesLeft
    // matters to REGLIST alone. regIndex picks the next 4-bit descriptor in regs and stays below
    // nreg.
    uint32_t flg = 0, nreg = 0, loopsLeft = 0, regIndex = 0, valuesLeft = 0;
    uint64_t regs = 0;
};

struct GifState {
    PathState path[3];
    float q = 1.0f; // the Q that PACKED ST leaves for the next PACKED RGBAQ
    bool path3Masked = false;
    uint32_t mode = 0;
};

GifState s_gif;

uint32_t FloatBits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

void WritePacked(uint32_t desc, uint64_t lo, uint64_t hi)
{
    switch (desc) {
    case kGifRegPrim: Gs_WriteRegister(kGsPrim, lo & 0x7FF); break;
    case kGifRegRgbaq: {
        // Each channel is the low byte of its own 32-bit word. Q is not in this quadword, so the
        // ST that supplies it has to come first.
        uint64_t rgba = (lo & 0xFF) | ((lo >> 32) & 0xFF) << 8 | (hi & 0xFF) << 16 | ((hi >> 32) & 0xFF) << 24;
        Gs_WriteRegister(kGsRgbaq, rgba | uint64_t(FloatBits(s_gif.q)) << 32);
        break;
    }
    case kGifRegSt: {
        uint32_t qb = uint32_t(hi);
        std::memcpy(&s_gif.q, &qb, 4);
        Gs_WriteRegister(kGsSt, lo);
        break;
    }
    case kGifRegUv: Gs_WriteRegister(kGsUv, (lo & 0x3FFF) | ((lo >> 32) & 0x3FFF) << 16); break;
    case kGifRegXyzf2:
    case kGifRegXyzf3: {
        uint64_t v = (lo & 0xFFFF) | ((lo >> 32) & 0xFFFF) << 16 | ((hi >> 4) & 0xFFFFFF) << 32 | ((hi >> 36) & 0xFF) << 56;
        // Bit 47 of hi turns a drawing vertex into one that only enters the vertex queue, by
        // choosing the register that does not draw.
        bool noKick = desc == kGifRegXyzf3 || ((hi >> 47) & 1);
        Gs_WriteRegister(noKick ? kGsXyzf3 : kGsXyzf2, v);
        break;
    }
    case kGifRegXyz2:
    case kGifRegXyz3: {
        uint64_t v = (lo & 0xFFFF) | ((lo >> 32) & 0xFFFF) << 16 | (hi & 0xFFFFFFFFull) << 32;
        bool noKick = desc == kGifRegXyz3 || ((hi >> 47) & 1);
        Gs_WriteRegister(noKick ? kGsXyz3 : kGsXyz2, v);
        break;
    }
    case kGifRegTex0_1: Gs_WriteRegister(kGsTex0_1, lo); break;
    case kGifRegTex0_2: Gs_WriteRegister(kGsTex0_2, lo); break;
    case kGifRegClamp_1: Gs_WriteRegister(kGsClamp_1, lo); break;
    case kGifRegClamp_2: Gs_WriteRegister(kGsClamp_2, lo); break;
    case kGifRegFog: Gs_WriteRegister(kGsFog, ((hi >> 36) & 0xFF) << 56); break;
    case kGifRegAd: Gs_WriteRegister(uint32_t(hi & 0xFF), lo); break;
    default: break; // NOP and the reserved descriptor
    }
}

void EndTag(PathState& p)
{
    p.inTag = false;
    if (p.eop)
        p.inPacket = false;
}

} // namespace

size_t Gif_Send(int path, const void* qwords, size_t count, bool untilPacketEnd)
{
    if (path < 0 || path > 2)
        return 0;
    PathState& p = s_gif.path[path];
    const uint8_t* q = static_cast<const uint8_t*>(qwords);
    size_t used = 0;
    while (used < count) {
        uint64_t lo, hi;
        std::memcpy(&lo, q + used * 16, 8);
        std::memcpy(&hi, q + used * 16 + 8, 8);
        if (!p.inTag) {
            ++used;
            uint32_t nloop = uint32_t(lo & 0x7FFF);
            p.eop = (lo >> 15) & 1;
            p.flg = uint32_t((lo >> 58) & 3);
            if (p.flg == 3)
                p.flg = kGifImage;
            p.nreg = uint32_t((lo >> 60) & 15);
            if (p.nreg == 0)
                p.nreg = 16;
            p.regs = hi;
            p.inPacket = true;
            if ((lo >> 46) & 1)
                Gs_WriteRegister(kGsPrim, (lo >> 47) & 0x7FF);
            p.regIndex = 0;
            p.loopsLeft = nloop;
            if (p.flg == kGifReglist) {
                // With NLOOP 3 and 3 registers there are 9 values, which take (9 + 1) / 2 = 5
                // quadwords.
                p.valuesLeft = nloop * p.nreg;
                p.loopsLeft = (p.valuesLeft + 1) / 2; // quadwords of 64-bit values
            }
            // A tag with NLOOP 0 has no data and ends here; otherwise the next tag would be read
            // as its data and loopsLeft would wrap below zero.
            p.inTag = p.loopsLeft != 0;
            if (!p.inTag) {
                EndTag(p);
                if (untilPacketEnd && !p.inPacket)
                    return used;
            }
            continue;
        }
        ++used;
        switch (p.flg) {
        case kGifPacked: {
            if (p.nreg == 1 && (p.regs & 15) == kGifRegAd) {
                // A run of A+D quadwords, the commonest packed form: those in
                // this feed at once.
                const size_t n = std::min<size_t>(p.loopsLeft, count - used + 1);
                // used already counts the current quadword, hence the + 1 above and the n - 1
                // below: with count 8, used 3 and 10 loops left, n is 6, used ends at 8 and 4
                // loops wait for the next feed.
                for (const uint8_t* at = q + (used - 1) * 16; at < q + (used - 1 + n) * 16; at += 16) {
                    std::memcpy(&lo, at, 8);
                    std::memcpy(&hi, at + 8, 8);
                    Gs_WriteRegister(uint32_t(hi & 0xFF), lo);
                }
                used += n - 1;
                p.loopsLeft -= uint32_t(n);
                break;
            }
            uint32_t desc = uint32_t((p.regs >> (p.regIndex * 4)) & 15);
            WritePacked(desc, lo, hi);
            if (++p.regIndex == p.nreg) {
                p.regIndex = 0;
                --p.loopsLeft;
            }
            break;
        }
        case kGifReglist: {
            // An odd last value leaves the quadword's upper half as padding.
            uint64_t halves[2] = {lo, hi};
            for (int h = 0; h < 2 && p.valuesLeft > 0; ++h, --p.valuesLeft) {
                uint32_t desc = uint32_t((p.regs >> (p.regIndex * 4)) & 15);
                // In this format the descriptor serves directly as the register address; values
                // for A+D and NOP are consumed without a write.
                if (desc < kGifRegAd)
                    Gs_WriteRegister(desc, halves[h]);
                if (++p.regIndex == p.nreg)
                    p.regIndex = 0;
            }
            --p.loopsLeft;
            break;
        }
        default:
            if (!Gs_ArePicturesMade()) {
                // Nothing is written: the rest of the image in this feed goes by at once.
                const size_t more = std::min<size_t>(p.loopsLeft - 1, count - used);
                // With 5 quadwords left and 2 more in the feed, more is 2 and loopsLeft becomes 5
                // - 3 = 2.
                used += more;
                p.loopsLeft -= uint32_t(more) + 1;
                break;
            }
            Gs_WriteImage(q + (used - 1) * 16, 16);
            --p.loopsLeft;
            break;
        }
        if (p.loopsLeft == 0) {
            EndTag(p);
            if (untilPacketEnd && !p.inPacket)
                return used;
        }
    }
    return used;
}

bool Gif_InPacket(int path) { return path >= 0 && path <= 2 && s_gif.path[path].inPacket; }

// Gif_Send does not consult this flag, so whoever feeds PATH3 has to ask before sending.
void Gif_SetPath3Masked(bool masked) { s_gif.path3Masked = masked; }
bool Gif_IsPath3Masked() { return s_gif.path3Masked; }

void Gif_WriteMode(uint32_t value) { s_gif.mode = value & 5; }
uint32_t Gif_ReadMode() { return s_gif.mode; }

void Gif_Reset() { s_gif = GifState{}; }

// The shared Q, the mask, the mode and the other paths stay as they are; the path's next quadword
// is read as a tag.
void Gif_ResetPath(int path)
{
    if (path >= 0 && path <= 2)
        s_gif.path[path] = PathState{};
}
