/*
 * Runs registered C++ functions in place of VU1 microcode. Uploads put program images in micro
 * memory; a start address is resolved by searching that memory for an image header and looking its
 * id up in the program table. The function then works on the shared context and data memory, kicks
 * packets to PATH1, and answers where a later continue resumes. A program must therefore be
 * registered and its image uploaded before it is started or called.
 */
#include "Platform/gs/vu1.h"

#include "Platform/gs/gif.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/gs_log.h"

#include <cstring>

namespace {

struct Program {
    uint32_t id, size;
    Vu1ProgramFn fn;
};

struct Vu1 {
    alignas(16) uint8_t data[kVu1DataQwords * 16];
    alignas(16) uint8_t micro[kVu1MicroDoublewords * 8];
    Vu1Context ctx;
    uint32_t tpc = kVu1End;
    Program programs[64];
    int programCount = 0;
    int depth = 0;
};

Vu1 s_vu;

const Program* FindById(uint32_t id)
{
    for (int i = 0; i < s_vu.programCount; ++i)
        if (s_vu.programs[i].id == id)
            return &s_vu.programs[i];
    return nullptr;
}

// The program whose uploaded image covers the address: the nearest image
// start at or below it, when the address lies within that program's size.
const Program* FindAt(uint32_t address, uint32_t* entry)
{
    if (address >= kVu1MicroDoublewords)
        return nullptr;
    // Testing a before the decrement lets the search reach address 0 without unsigned wrap. The
    // nearest header decides: with an image of size 100 at 200, address 250 gives entry 50, while
    // 300 fails without trying lower images.
    for (uint32_t a = address + 1; a-- > 0;) {
        uint32_t lo, hi;
        std::memcpy(&lo, s_vu.micro + a * 8, 4);
        std::memcpy(&hi, s_vu.micro + a * 8 + 4, 4);
        if (lo != kVu1ProgramMagic)
            continue;
        const Program* p = FindById(hi);
        if (!p || address - a >= p->size)
            return nullptr;
        *entry = address - a;
        return p;
    }
    return nullptr;
}

bool Run(uint32_t address)
{
    uint32_t entry = 0;
    const Program* p = FindAt(address, &entry);
    if (!p) {
        GsLog_Fault("vu1", "no program at micro address %u", address);
        s_vu.tpc = kVu1End;
        return false;
    }
    if (!Gs_ArePicturesMade()) {
        // A program only makes pictures: it is not run, and MSCNT may go on
        // anywhere inside it.
        s_vu.tpc = address;
        return true;
    }
    uint32_t next = p->fn(s_vu.ctx, entry);
    // The answer is an offset into the image, but tpc holds a micro address. For an image at 200
    // entered at 205, entry is 5 and an answer of 12 gives 205 - 5 + 12 = 212.
    s_vu.tpc = next == kVu1End || next >= p->size ? kVu1End : address - entry + next;
    return true;
}

} // namespace

uint32_t* Vu1Context::Q(uint32_t qword)
{
    return reinterpret_cast<uint32_t*>(s_vu.data + (qword % kVu1DataQwords) * 16);
}

bool Vu1_RegisterProgram(uint32_t id, uint32_t sizeDoublewords, Vu1ProgramFn fn)
{
    if (!fn || sizeDoublewords == 0)
        return false;
    for (int i = 0; i < s_vu.programCount; ++i)
        if (s_vu.programs[i].id == id) {
            // Registering the same function again only updates its size; an id never changes its
            // function until the table is emptied.
            if (s_vu.programs[i].fn != fn)
                return false;
            s_vu.programs[i].size = sizeDoublewords;
            return true;
        }
    if (s_vu.programCount == 64)
        return false;
    s_vu.programs[s_vu.programCount++] = {id, sizeDoublewords, fn};
    return true;
}

void Vu1_UnregisterAll() { s_vu.programCount = 0; }

void Vu1_MakeProgramImage(uint32_t id, uint32_t sizeDoublewords, void* out)
{
    std::memset(out, 0, size_t(sizeDoublewords) * 8);
    if (sizeDoublewords == 0)
        return;
    uint32_t head[2] = {kVu1ProgramMagic, id};
    std::memcpy(out, head, 8);
}

bool Vu1_WriteMicro(uint32_t address, const void* data, uint32_t doublewords)
{
    // Comparing with the room left, not with address + doublewords, keeps a huge count from
    // wrapping past the check.
    if (address > kVu1MicroDoublewords || doublewords > kVu1MicroDoublewords - address)
        return false;
    std::memcpy(s_vu.micro + address * 8, data, size_t(doublewords) * 8);
    return true;
}

bool Vu1_Start(uint32_t address, uint32_t top, uint32_t itop)
{
    s_vu.ctx.top = top;
    s_vu.ctx.itop = itop;
    return Run(address);
}

bool Vu1_Continue(uint32_t top, uint32_t itop)
{
    s_vu.ctx.top = top;
    s_vu.ctx.itop = itop;
    if (s_vu.tpc == kVu1End) {
        GsLog_Fault("vu1", "MSCNT with no program to continue");
        return false;
    }
    return Run(s_vu.tpc);
}

bool Vu1_Call(Vu1Context& vu, uint32_t address)
{
    uint32_t entry = 0;
    const Program* p = FindAt(address, &entry);
    if (!p || s_vu.depth >= 8) {
        GsLog_Fault("vu1", "call to micro address %u: no program there", address);
        return false;
    }
    ++s_vu.depth;
    // The subroutine's answer is dropped, so tpc still comes from the program that Run started.
    p->fn(vu, entry);
    --s_vu.depth;
    return true;
}

void Vu1_Kick(uint32_t qword)
{
    uint32_t at = qword % kVu1DataQwords;
    uint32_t sent = 0;
    // A packet at 1000 is offered 24 quadwords first, then reading goes on from 0 with at most the
    // remaining 1000. It ends as soon as PATH1 is no longer inside a packet.
    do {
        size_t avail = kVu1DataQwords - at;
        if (avail > kVu1DataQwords - sent)
            avail = kVu1DataQwords - sent;
        size_t used = Gif_Send(kGifPath1, s_vu.data + at * 16, avail, true);
        sent += uint32_t(used);
        at = (at + uint32_t(used)) % kVu1DataQwords;
        if (!Gif_InPacket(kGifPath1))
            return;
    } while (sent < kVu1DataQwords);
    GsLog_Fault("vu1", "XGKICK packet at quadword %u runs past data memory", qword);
    Gif_ResetPath(kGifPath1);
}

uint8_t* Vu1_DataMemory() { return s_vu.data; }
Vu1Context& Vu1_GetContext() { return s_vu.ctx; }
uint32_t Vu1_GetTpc() { return s_vu.tpc; }

// Registered programs survive a reset, but their images are wiped, so they must be uploaded again
// before a start.
void Vu1_Reset()
{
    std::memset(s_vu.data, 0, sizeof s_vu.data);
    std::memset(s_vu.micro, 0, sizeof s_vu.micro);
    std::memset(&s_vu.ctx, 0, sizeof s_vu.ctx);
    s_vu.tpc = kVu1End;
    s_vu.depth = 0;
}
