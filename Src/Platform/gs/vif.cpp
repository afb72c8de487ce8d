#include "Platform/gs/vif.h"

#include "Platform/gs/gif.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/gs_log.h"
#include "Platform/gs/vu1.h"
#include "Platform/intc/intc.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct Vif {
    uint32_t stat = 0, err = 0, mark = 0, cycle = 0x0101, mode = 0, num = 0, mask = 0, code = 0;
    uint32_t itops = 0, base = 0, ofst = 0, tops = 0, itop = 0, top = 0;
    uint32_t row[4] = {}, col[4] = {};
    bool stalled = false, stopped = false;
    bool busy = false;     // a code is waiting for its data
    uint32_t need = 0;     // data words still to come (gathered commands)
    uint32_t have = 0;
    bool dropData = false; // the gathered words are not needed (UnpackStoresNothing)
    uint32_t unpackStart = 0, unpackLast = 0; // quadwords the UNPACK in progress writes
    uint32_t buf[1024];
    uint32_t directLeft = 0; // DIRECT quadwords still to pass on
    uint32_t qbuf[4];
    uint32_t qhave = 0;
    // The step in VU memory between the vectors of an UNPACK under the
    // cycle and mode set, when it writes each vector it reads or one of
    // every cl outside the difference mode; 0 otherwise. Kept with them.
    uint32_t unpackStep = 1;
    void (*resume)() = nullptr;
};

Vif s_vif;

uint32_t Num(uint32_t code, uint32_t zeroMeans)
{
    uint32_t n = (code >> 16) & 0xFF;
    return n ? n : zeroMeans;
}

void Stall()
{
    s_vif.stalled = true;
    s_vif.stat |= kVif1StatIntStall | kVif1StatInt;
    Intc_Raise(kIntcVif1);
}

void SwapBuffers()
{
    s_vif.top = s_vif.tops;
    s_vif.itop = s_vif.itops;
    s_vif.stat ^= kVif1StatDbf;
    s_vif.tops = s_vif.base + ((s_vif.stat & kVif1StatDbf) ? s_vif.ofst : 0);
}

// The data words an UNPACK takes, or 0 for a format that does not exist;
// the first and last quadwords it writes go to *start and *last.
uint32_t UnpackWords(uint32_t code, uint32_t* start, uint32_t* last)
{
    uint32_t cmd = (code >> 24) & 0x7F, imm = code & 0xFFFF;
    uint32_t vn = (cmd >> 2) & 3, vl = cmd & 3;
    if (vl == 3 && vn != 3)
        return 0;
    uint32_t num = Num(code, 256);
    uint32_t cl = s_vif.cycle & 0xFF, wl = (s_vif.cycle >> 8) & 0xFF;
    cl = cl ? cl : 256;
    wl = wl ? wl : 256;
    uint32_t inputs = num;
    *start = (imm & 0x3FF) + ((imm & kUnpackAddTops) ? s_vif.tops : 0);
    if (wl > cl) {
        // Of every wl vectors written the first cl come from the data.
        const uint32_t rest = num % wl;
        inputs = (num / wl) * cl + (rest < cl ? rest : cl);
        *last = *start + num - 1;
    } else {
        // Writing as many as it skips ends num - 1 further on; writing one
        // of every cl, (num - 1) x cl.
        *last = cl == wl ? *start + num - 1
              : wl == 1  ? *start + (num - 1) * cl
                         : *start + ((num - 1) / wl) * cl + (num - 1) % wl;
    }
    uint32_t bits = vl == 3 ? 16 : (vn + 1) * (32u >> vl);
    return (inputs * bits + 31) / 32;
}

// Without pictures the VU1 programs never read what an UNPACK writes; only
// the difference mode, whose row registers the EE can read, still unpacks.
bool UnpackStoresNothing(uint32_t code)
{
    return ((code >> 24) & 0x60) == 0x60 && s_vif.mode != 2 && !Gs_ArePicturesMade();
}

// Writes an UNPACK's gathered data (its range was found at its start).
bool Unpack(uint32_t code)
{
    const uint32_t start = s_vif.unpackStart, last = s_vif.unpackLast;
    if (last >= kVu1DataQwords) {
        GsLog_Fault("vif1", "UNPACK of %u vectors at quadword %u runs past VU1 memory (to %u)", Num(code, 256),
                    start, last);
        return false;
    }
    if (s_vif.dropData)
        return true;
    uint32_t cmd = (code >> 24) & 0x7F, imm = code & 0xFFFF;
    uint32_t vn = (cmd >> 2) & 3, vl = cmd & 3;
    bool masked = (cmd & 0x10) != 0, usn = (imm & kUnpackUnsigned) != 0;
    uint32_t num = Num(code, 256);
    uint32_t cl = s_vif.cycle & 0xFF, wl = (s_vif.cycle >> 8) & 0xFF;
    cl = cl ? cl : 256;
    wl = wl ? wl : 256;
    bool fill = wl > cl;
    const uint8_t* in = reinterpret_cast<const uint8_t*>(s_vif.buf);
    size_t at = 0; // bytes of input read
    uint32_t comps = vn + 1;
    uint32_t compBytes = 4u >> vl;
    Vu1Context& vu = Vu1_GetContext();
    if (!masked && s_vif.mode == 0 && !fill && vl != 3) {
        // Every vector is data written as it stands: no mask, row or column
        // to consult, and the whole range was checked above.
        uint32_t* base = vu.Q(0);
        uint32_t rowStart = start, pos = 0;
        for (uint32_t i = 0; i < num; ++i) {
            uint32_t* out = base + (rowStart + pos) * 4;
            if (++pos == wl) {
                pos = 0;
                rowStart += cl;
            }
            // Straight into VU memory: a whole vector copied, or its
            // components widened one by one (missing ones 0; a scalar fills
            // all four).
            if (compBytes == 4 && comps == 4) {
                std::memcpy(out, in + at, 16);
            } else {
                for (uint32_t c = 0; c < comps; ++c) {
                    uint32_t x;
                    if (compBytes == 4) {
                        std::memcpy(&x, in + at + c * 4, 4);
                    } else if (compBytes == 2) {
                        uint16_t h;
                        std::memcpy(&h, in + at + c * 2, 2);
                        x = usn ? h : uint32_t(int32_t(int16_t(h)));
                    } else {
                        const uint8_t b = in[at + c];
                        x = usn ? b : uint32_t(int32_t(int8_t(b)));
                    }
                    out[c] = x;
                }
                for (uint32_t c = comps; c < 4; ++c)
                    out[c] = comps == 1 ? out[0] : 0;
            }
            at += comps * compBytes;
        }
        return true;
    }
    uint32_t rowStart = start, pos = 0;
    for (uint32_t i = 0; i < num; ++i, ++pos) {
        if (pos == wl) {
            pos = 0;
            rowStart += cl;
        }
        uint32_t cycleRow = pos < 3 ? pos : 3;
        bool data = !fill || pos < cl;
        uint32_t v[4] = {0, 0, 0, 0};
        if (data) {
            if (vl == 3) {
                uint16_t h;
                std::memcpy(&h, in + at, 2);
                at += 2;
                v[0] = (h & 0x1F) << 3;
                v[1] = ((h >> 5) & 0x1F) << 3;
                v[2] = ((h >> 10) & 0x1F) << 3;
                v[3] = (h >> 15) << 7;
            } else {
                for (uint32_t c = 0; c < comps; ++c) {
                    uint32_t x = 0;
                    if (compBytes == 4) {
                        std::memcpy(&x, in + at, 4);
                    } else if (compBytes == 2) {
                        uint16_t h;
                        std::memcpy(&h, in + at, 2);
                        x = usn ? h : uint32_t(int32_t(int16_t(h)));
                    } else {
                        uint8_t b = in[at];
                        x = usn ? b : uint32_t(int32_t(int8_t(b)));
                    }
                    at += compBytes;
                    v[c] = x;
                }
                if (comps == 1)
                    v[1] = v[2] = v[3] = v[0];
            }
        }
        uint32_t addr = fill ? start + i : rowStart + pos;
        uint32_t* out = vu.Q(addr);
        for (uint32_t c = 0; c < 4; ++c) {
            uint32_t m = masked ? (s_vif.mask >> (cycleRow * 8 + c * 2)) & 3 : 0;
            if (m == 0 && !data)
                m = 1;
            switch (m) {
            case 0: {
                uint32_t value = v[c];
                if (s_vif.mode == 1) {
                    value += s_vif.row[c];
                } else if (s_vif.mode == 2) {
                    value += s_vif.row[c];
                    s_vif.row[c] = value;
                }
                out[c] = value;
                break;
            }
            case 1: out[c] = s_vif.row[c]; break;
            case 2: out[c] = s_vif.col[cycleRow]; break;
            default: break;
            }
        }
    }
    return true;
}

// Carries out a gathered code once its data is in. false on a fault.
bool Finish(uint32_t code)
{
    uint32_t cmd = (code >> 24) & 0x7F;
    switch (cmd) {
    case kVifStmask: s_vif.mask = s_vif.buf[0]; return true;
    case kVifStrow: std::memcpy(s_vif.row, s_vif.buf, 16); return true;
    case kVifStcol: std::memcpy(s_vif.col, s_vif.buf, 16); return true;
    case kVifMpg: {
        uint32_t addr = code & 0xFFFF, num = Num(code, 256);
        if (!Vu1_WriteMicro(addr, s_vif.buf, num)) {
            GsLog_Fault("vif1", "MPG of %u doublewords at %u runs past micro memory", num, addr);
            return false;
        }
        return true;
    }
    default:
        if ((cmd & 0x60) == 0x60)
            return Unpack(code);
        return true;
    }
}

void UpdateUnpackStep()
{
    const uint32_t cl = s_vif.cycle & 0xFF, wl = (s_vif.cycle >> 8) & 0xFF;
    s_vif.unpackStep = cl == 0 || (wl != cl && wl != 1) || s_vif.mode == 2 ? 0u : wl == 1 ? cl : 1u;
}

// Carries out a code that takes no data and cannot fail: false for any other.
[[gnu::always_inline]] inline bool RegisterCode(uint32_t cmd, uint32_t imm)
{
    switch (cmd) {
    case kVifNop: case kVifFlushe: case kVifFlush: case kVifFlusha: return true;
    case kVifStcycl:
        s_vif.cycle = imm;
        UpdateUnpackStep();
        return true;
    case kVifOffset:
        s_vif.ofst = imm & 0x3FF;
        s_vif.stat &= ~kVif1StatDbf;
        s_vif.tops = s_vif.base;
        return true;
    case kVifBase: s_vif.base = imm & 0x3FF; return true;
    case kVifItop: s_vif.itops = imm & 0x3FF; return true;
    case kVifStmod:
        s_vif.mode = imm & 3;
        UpdateUnpackStep();
        return true;
    case kVifMskpath3: {
        bool was = Gif_IsPath3Masked();
        Gif_SetPath3Masked((imm >> 15) & 1);
        if (was && !Gif_IsPath3Masked() && s_vif.resume)
            s_vif.resume();
        return true;
    }
    case kVifMark:
        s_vif.mark = imm;
        s_vif.stat |= kVif1StatMark;
        return true;
    case kVifMscal: case kVifMscalf:
        SwapBuffers();
        Vu1_Start(imm, s_vif.top, s_vif.itop);
        return true;
    case kVifMscnt:
        SwapBuffers();
        Vu1_Continue(s_vif.top, s_vif.itop);
        return true;
    default: return false;
    }
}

// Starts a code. false on a fault.
bool Begin(uint32_t code)
{
    uint32_t cmd = (code >> 24) & 0x7F, imm = code & 0xFFFF;
    s_vif.code = code;
    s_vif.need = 0;
    s_vif.have = 0;
    s_vif.dropData = false;
    if (RegisterCode(cmd, imm))
        return true;
    switch (cmd) {
    case kVifStmask: s_vif.need = 1; break;
    case kVifStrow: case kVifStcol: s_vif.need = 4; break;
    case kVifMpg: s_vif.need = Num(code, 256) * 2; break;
    case kVifDirect: case kVifDirecthl:
        s_vif.directLeft = imm ? imm : 65536;
        s_vif.qhave = 0;
        s_vif.busy = true;
        return true;
    default:
        if ((cmd & 0x60) == 0x60) {
            s_vif.need = UnpackWords(code, &s_vif.unpackStart, &s_vif.unpackLast);
            if (s_vif.need == 0) {
                GsLog_Fault("vif1", "UNPACK format 0x%02x does not exist", cmd & 0xF);
                return false;
            }
            s_vif.dropData = UnpackStoresNothing(code);
            break;
        }
        GsLog_Fault("vif1", "unknown VIF code 0x%08x", code);
        return false;
    }
    s_vif.busy = true;
    return true;
}

// Bits of data per vector of each UNPACK format (0: the format does not exist).
constexpr uint8_t kUnpackBits[16] = {32, 16, 8, 0, 64, 32, 16, 0, 96, 48, 24, 0, 128, 64, 32, 16};

// A mesh's packets are the same every frame, and walking them is a chain of
// loads, each code's place found from the one before. Without pictures a
// feed that the loop below took whole is remembered: where its codes lie,
// what they were, the VIF state it began and ended in and the programs it
// started. The same words fed again from the same state, with the same codes
// in the same places, end in the same state (the data between the codes is
// not read), so the walk is replaced by comparing the codes, which do not
// wait on one another, and starting the programs again (micro memory may
// have changed since, and a missing program is reported each time).
struct WalkState {
    uint32_t stat, cycle, mode, itops, base, ofst, tops, itop, top, code;
    bool operator==(const WalkState&) const = default;
};

struct VuStart {
    uint32_t address; // kVu1End: MSCNT
    uint32_t top, itop;
};

struct WalkMemo {
    const uint32_t* words = nullptr;
    size_t count = 0;
    bool valid = false;
    WalkState in{}, out{};
    std::vector<uint32_t> at, code; // every word the walk read, and its value
    std::vector<VuStart> starts;
};

constexpr size_t kMemoMinWords = 64; // shorter feeds are walked as quickly as compared
constexpr size_t kMemoSlots = 1024;
std::vector<WalkMemo> s_memo;

WalkState TakeWalkState()
{
    return {s_vif.stat, s_vif.cycle, s_vif.mode, s_vif.itops, s_vif.base, s_vif.ofst, s_vif.tops, s_vif.itop,
            s_vif.top, s_vif.code};
}

void PutWalkState(const WalkState& w)
{
    s_vif.stat = w.stat;
    s_vif.cycle = w.cycle;
    s_vif.mode = w.mode;
    s_vif.itops = w.itops;
    s_vif.base = w.base;
    s_vif.ofst = w.ofst;
    s_vif.tops = w.tops;
    s_vif.itop = w.itop;
    s_vif.top = w.top;
    s_vif.code = w.code;
    UpdateUnpackStep();
}

// The state a walk starts from, without the last code, which it does not read.
bool SameStart(const WalkState& a, const WalkState& b)
{
    WalkState x = a, y = b;
    x.code = y.code = 0;
    return x == y;
}

WalkMemo& MemoSlot(const uint32_t* words, size_t count)
{
    if (s_memo.empty())
        s_memo.resize(kMemoSlots);
    const uint64_t key = (uint64_t(uintptr_t(words)) >> 4) * 0x9E3779B97F4A7C15ull ^ count;
    return s_memo[(key >> 32) % kMemoSlots];
}

bool ReplayWalk(const WalkMemo& m, const uint32_t* words, size_t count)
{
    if (!m.valid || m.words != words || m.count != count || !SameStart(m.in, TakeWalkState()))
        return false;
    uint32_t differ = 0;
    const size_t n = m.at.size();
    const uint32_t* at = m.at.data();
    const uint32_t* code = m.code.data();
    for (size_t i = 0; i < n; ++i)
        differ |= words[at[i]] ^ code[i];
    if (differ)
        return false;
    PutWalkState(m.out);
    for (const VuStart& s : m.starts) {
        if (s.address == kVu1End)
            Vu1_Continue(s.top, s.itop);
        else
            Vu1_Start(s.address, s.top, s.itop);
    }
    return true;
}

void StartRecording(WalkMemo& m, const uint32_t* words, size_t count)
{
    m.words = words;
    m.count = count;
    m.valid = false;
    m.in = TakeWalkState();
    m.at.clear();
    m.code.clear();
    m.starts.clear();
}

inline void Record(WalkMemo& m, size_t at, uint32_t code)
{
    m.at.push_back(uint32_t(at));
    m.code.push_back(code);
}

WalkMemo* Forget(WalkMemo* m)
{
    if (m)
        m->valid = false;
    return nullptr;
}

// Without pictures a mesh's packets are mostly codes that only move registers
// on and UNPACKs whose data nobody reads: a run of them goes by in this one
// loop. An UNPACK is passed by when its data is all in this feed, its cycle
// writes every vector it reads or one of every cl, and its range lies inside
// VU1 memory. Stops before the first code that needs the full path, and after
// one that stalls.
void RunCodesWithoutPictures(const uint32_t* words, size_t* used, size_t count)
{
    if (Gs_ArePicturesMade())
        return;
    WalkMemo* memo = nullptr;
    if (*used == 0 && count >= kMemoMinWords) {
        memo = &MemoSlot(words, count);
        if (ReplayWalk(*memo, words, count)) {
            *used = count;
            return;
        }
        StartRecording(*memo, words, count);
    }
    size_t at = *used;
    // Each code's place follows from the one before, so the walk waits on
    // every cache line it lands in; lines a little ahead are asked for early.
    constexpr size_t kAheadWords = 256;
    size_t fetched = at;
    while (at < count) {
        for (const size_t ahead = std::min(count, at + kAheadWords); fetched < ahead; fetched += 16)
            __builtin_prefetch(words + fetched);
        const uint32_t code = words[at];
        const uint32_t cmd = (code >> 24) & 0x7F;
        if (memo)
            Record(*memo, at, code);
        if ((cmd & 0x60) == 0x60) {
            const uint32_t bits = kUnpackBits[cmd & 0xF];
            const uint32_t step = s_vif.unpackStep; // 0 leaves the UNPACK to the full path
            if (bits == 0 || step == 0)
                break;
            const uint32_t num = Num(code, 256);
            const uint32_t need = (num * bits + 31) / 32;
            const uint32_t last = (code & 0x3FF) + ((code & kUnpackAddTops) ? s_vif.tops : 0) + (num - 1) * step;
            if (need >= count - at || last >= kVu1DataQwords)
                break;
            s_vif.code = code;
            at += 1 + need;
        } else if (code == 0) {
            // A run of plain NOPs (the padding beside DMA tags and packets)
            // goes by at once.
            do
                ++at;
            while (at < count && words[at] == 0);
            if (memo)
                for (size_t z = memo->at.back() + 1; z < at; ++z)
                    Record(*memo, z, 0);
            s_vif.code = 0;
            continue;
        } else {
            if (!RegisterCode(cmd, code & 0xFFFF))
                break;
            s_vif.code = code;
            ++at;
            if (memo) {
                if (cmd == kVifMscal || cmd == kVifMscalf || cmd == kVifMscnt)
                    memo->starts.push_back({cmd == kVifMscnt ? kVu1End : (code & 0xFFFF), s_vif.top, s_vif.itop});
                else if (cmd == kVifMskpath3 || cmd == kVifMark)
                    memo = Forget(memo); // these reach past the VIF: walked each time
            }
            // Unmasking PATH3 runs its transfer, whose interrupt handlers
            // may stop the VIF.
            if (cmd == kVifMskpath3 && (s_vif.stalled || s_vif.stopped))
                break;
        }
        if (code >> 31) {
            Stall();
            break;
        }
    }
    if (memo && at == count) {
        memo->out = TakeWalkState();
        memo->valid = true;
    } else if (memo) {
        Forget(memo);
    }
    *used = at;
}

void Drop()
{
    s_vif.busy = false;
    s_vif.need = s_vif.have = 0;
    s_vif.directLeft = 0;
    s_vif.qhave = 0;
}

} // namespace

size_t Vif1_Feed(const uint32_t* words, size_t count, bool* fault)
{
    *fault = false;
    size_t used = 0;
    while (used < count) {
        if (s_vif.stalled || s_vif.stopped)
            return used;
        if (!s_vif.busy) {
            RunCodesWithoutPictures(words, &used, count);
            if (used == count || s_vif.stalled || s_vif.stopped)
                return used;
            const uint32_t w = words[used++];
            if (!Begin(w)) {
                Drop();
                *fault = true;
                return used;
            }
            if (!s_vif.busy) {
                if (w >> 31)
                    Stall();
                continue;
            }
            // An UNPACK whose data is all here and not needed passes it by.
            if (s_vif.dropData && s_vif.need <= count - used) {
                used += s_vif.need;
                s_vif.busy = false;
                if (!Unpack(w)) {
                    Drop();
                    *fault = true;
                    return used;
                }
                if (w >> 31)
                    Stall();
                continue;
            }
            // A code that takes data goes on to it at once.
            if (used == count)
                return used;
        }
        const uint32_t code = s_vif.code;
        if (s_vif.directLeft) {
            // Whole quadwords in this feed go to the GIF in one call (it takes
            // them in turn, as one at a time); one split between feeds is
            // gathered word by word.
            if (s_vif.qhave == 0) {
                const size_t whole = std::min<size_t>(s_vif.directLeft, (count - used) / 4);
                if (whole != 0) {
                    Gif_Send(kGifPath2, words + used, whole);
                    used += whole * 4;
                    s_vif.directLeft -= uint32_t(whole);
                    if (s_vif.directLeft == 0) {
                        s_vif.busy = false;
                        if (code >> 31)
                            Stall();
                    }
                    continue;
                }
            }
            s_vif.qbuf[s_vif.qhave++] = words[used];
            ++used;
            if (s_vif.qhave == 4) {
                Gif_Send(kGifPath2, s_vif.qbuf, 1);
                s_vif.qhave = 0;
                if (--s_vif.directLeft == 0) {
                    s_vif.busy = false;
                    if (code >> 31)
                        Stall();
                }
            }
            continue;
        }
        // Gather the code's data, as much as this feed holds.
        size_t take = count - used;
        if (take > s_vif.need - s_vif.have)
            take = s_vif.need - s_vif.have;
        if (!s_vif.dropData)
            std::memcpy(s_vif.buf + s_vif.have, words + used, take * 4);
        s_vif.have += uint32_t(take);
        used += take;
        if (s_vif.have < s_vif.need)
            return used;
        s_vif.busy = false;
        if (!Finish(code)) {
            Drop();
            *fault = true;
            return used;
        }
        if (code >> 31)
            Stall();
    }
    return used;
}

bool Vif1_IsStalled() { return s_vif.stalled || s_vif.stopped; }

void Vif1_SetResumeHook(void (*hook)()) { s_vif.resume = hook; }

void Vif1_WriteRegister(uint32_t address, uint32_t value)
{
    switch (address) {
    case kVif1Fbrst:
        if (value & kVif1FbrstReset) {
            void (*hook)() = s_vif.resume;
            Vif1_Reset();
            s_vif.resume = hook;
        }
        if (value & kVif1FbrstStop) {
            s_vif.stopped = true;
            s_vif.stat |= kVif1StatStopped;
        }
        if (value & kVif1FbrstStallCancel) {
            bool was = s_vif.stalled || s_vif.stopped;
            s_vif.stalled = s_vif.stopped = false;
            s_vif.stat &= ~(kVif1StatIntStall | kVif1StatInt | kVif1StatStopped);
            if (was && s_vif.resume)
                s_vif.resume();
        }
        return;
    case kVif1Mark:
        s_vif.mark = value & 0xFFFF;
        s_vif.stat &= ~kVif1StatMark;
        return;
    case kVif1Err: s_vif.err = value & 7; return;
    default:
        if (address >= kVif1R0 && address < kVif1R0 + 0x40 && (address & 15) == 0)
            s_vif.row[(address - kVif1R0) / 16] = value;
        else if (address >= kVif1C0 && address < kVif1C0 + 0x40 && (address & 15) == 0)
            s_vif.col[(address - kVif1C0) / 16] = value;
        return;
    }
}

uint32_t Vif1_ReadRegister(uint32_t address)
{
    switch (address) {
    case kVif1Stat: return s_vif.stat;
    case kVif1Err: return s_vif.err;
    case kVif1Mark: return s_vif.mark;
    case kVif1Cycle: return s_vif.cycle;
    case kVif1Mode: return s_vif.mode;
    case kVif1Num: return s_vif.num;
    case kVif1Mask: return s_vif.mask;
    case kVif1Code: return s_vif.code;
    case kVif1Itops: return s_vif.itops;
    case kVif1Base: return s_vif.base;
    case kVif1Ofst: return s_vif.ofst;
    case kVif1Tops: return s_vif.tops;
    case kVif1Itop: return s_vif.itop;
    case kVif1Top: return s_vif.top;
    default:
        if (address >= kVif1R0 && address < kVif1R0 + 0x40 && (address & 15) == 0)
            return s_vif.row[(address - kVif1R0) / 16];
        if (address >= kVif1C0 && address < kVif1C0 + 0x40 && (address & 15) == 0)
            return s_vif.col[(address - kVif1C0) / 16];
        return 0;
    }
}

void Vif1_Reset()
{
    void (*hook)() = s_vif.resume;
    s_vif = Vif{};
    s_vif.resume = hook;
}
