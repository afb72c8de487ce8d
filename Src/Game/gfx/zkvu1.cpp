/*
 * Keeps VU1 micro memory filled with the programs drawing needs. Initialisation builds the images,
 * indexes the switchable ones in a bit tree by feature mask and lays out micro memory, residents
 * first and slot areas behind them. The setters only change options; selecting a slot turns them
 * into a mask, looks it up and queues an upload when the list's record differs. The frame start
 * has to come before a frame's selections, because it carries those records over from the last
 * frame.
 */
#include "Game/gfx/zkvu1.h"

#include <initializer_list>

#include "Game/core/zkmem.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkvu1programs.h"
#include "Platform/ee/ee_console.h"
#include "Platform/gs/vif.h"
#include "Platform/gs/vu1.h"

namespace {

// The microcode images, one per program, each followed by a spare zero
// doubleword: a transfer of an odd doubleword count ends on a whole
// quadword, whose last half VIF1 reads as NOP codes.
constexpr uint32_t kImageDoublewords = 498;
// REF tags address whole quadwords; 498 is even, so each image in the array starts on one. The
// tags point here instead of copying, so an image must not change while a list may still read it.
alignas(16) uint64_t s_residentImages[kZkVu1ResidentCount][kImageDoublewords];
alignas(16) uint64_t s_switchableImages[kZkVu1SwitchableCount][kImageDoublewords];

ZkVu1State s_state = [] {
    ZkVu1State s{};
    s.lightingModel = 1;
    return s;
}();

// Host program ids: the residents' own, the switchables' masks.
constexpr uint32_t kResidentId = 0x10000;
// MPG's count field has 8 bits. An even limit also keeps the next chunk quadword aligned: 254 x 8
// = 2032 bytes, 127 quadwords.
constexpr uint32_t kMaxChunk = 254;

uint32_t ImageAddress(const uint64_t* image) { return Ee_AddrOf(image); }

bool ListOpen(uint32_t list) { return g_ZkDmaLists[list & 1u].writePointer != 0; }

uint32_t SizeOf(const ZkVu1Program* p) { return (p->end - p->start) / 8u; }

// Bit 0 of the mask picks the root and bit k the child at depth k; the node takes the first empty
// place on that path. With 0x6101 at root[1], 0x6105 can become its child[0], as bit 1 is clear. A
// node with an equal mask lands deeper, so the earlier one is found.
void Insert(ZkVu1Program* node)
{
    Ptr32<ZkVu1Program>* at = &s_state.root[node->mask & 1u];
    for (int k = 1; *at && k < 32; ++k)
        at = &(*at)->child[(node->mask >> k) & 1u];
    if (!*at)
        *at = node;
}

void RegisterPrograms()
{
    for (int i = 0; i < kZkVu1ResidentCount; ++i) {
        const ZkVu1ProgramDesc& d = g_ZkVu1Residents[i];
        Vu1_RegisterProgram(kResidentId + uint32_t(i), d.size, d.fn);
        Vu1_MakeProgramImage(kResidentId + uint32_t(i), d.size, s_residentImages[i]);
    }
    for (int i = 0; i < kZkVu1SwitchableCount; ++i) {
        const ZkVu1ProgramDesc& d = g_ZkVu1Switchable[i];
        Vu1_RegisterProgram(d.mask, d.size, d.fn);
        Vu1_MakeProgramImage(d.mask, d.size, s_switchableImages[i]);
    }
}

// Uploads the program into one area for one list when the list's record
// shows another one there.
void LoadInto(uint32_t mask, uint32_t address, Ptr32<ZkVu1Program>* loaded)
{
    const ZkVu1Program* p = ZkVu1_FindProgram(mask);
    // Address 0 stands for an area without programs, as ZkVu1_ReserveSlot leaves it.
    if (!p || !address || !ListOpen(g_ZkCurrentList) || loaded[g_ZkCurrentList].Get() == p)
        return;
    // A refused upload leaves the record as it was: the unit still holds it.
    if (ZkVu1_Upload(address, p->start, SizeOf(p)))
        loaded[g_ZkCurrentList] = const_cast<ZkVu1Program*>(p);
}

} // namespace

void ZkVu1_BuildProgramTable()
{
    s_state.nodeCount = 0;
    s_state.root[0] = s_state.root[1] = nullptr;
    for (int i = 0; i < kZkVu1SwitchableCount; ++i) {
        const ZkVu1ProgramDesc& d = g_ZkVu1Switchable[i];
        const uint32_t start = ImageAddress(s_switchableImages[i]);
        // Every combination of the don't-care bits: walk the subsets.
        uint32_t sub = 0;
        do {
            if (s_state.nodeCount < uint32_t(kZkVu1MaxNodes)) {
                ZkVu1Program* node = &s_state.nodes[s_state.nodeCount++];
                *node = {{nullptr, nullptr}, d.mask | sub, start, start + d.size * 8u};
                Insert(node);
            }
            // Steps to the next subset and wraps to 0 after the full set: don't-care bits 0x5 give
            // 0, 1, 4, 5. Without such bits the body runs once.
            sub = (sub - d.dontCare) & d.dontCare;
        } while (sub != 0);
    }
}

const ZkVu1Program* ZkVu1_FindProgram(uint32_t mask)
{
    const ZkVu1Program* p = s_state.root[mask & 1u].Get();
    for (int k = 1; p && p->mask != mask; ++k)
        p = k < 32 ? p->child[(mask >> k) & 1u].Get() : nullptr;
    return p;
}

// Sizes each area for the largest program of its class, so switching never overruns the neighbour.
// The class mask leaves out the option bits: 0x6101 and 0x6169 both reduce to 0x01.
void ZkVu1_ReserveSlot(int slot, uint32_t programClass, uint32_t* address)
{
    if (slot < 0 || slot >= kZkVu1Slots)
        return;
    ZkVu1Slot& s = s_state.slots[slot];
    auto largest = [](uint32_t cls) {
        uint32_t size = 0;
        for (const ZkVu1ProgramDesc& d : g_ZkVu1Switchable)
            if ((d.mask & kZkVu1ClassMask) == cls && d.size > size)
                size = d.size;
        return size;
    };
    s.primarySize = largest(programClass);
    s.primaryAddress = s.primarySize ? *address : 0;
    *address += s.primarySize;
    s.secondarySize = largest(programClass | 0x10);
    s.secondaryAddress = s.secondarySize ? *address : 0;
    *address += s.secondarySize;
}

int ZkVu1_Init()
{
    ZkMem_Set(&s_state, 0, sizeof s_state);
    s_state.lightingModel = 1;
    s_state.coloredLights = 0;
    ZkRender_AddFrameStartCallbackOnce(ZkVu1_FrameStart);
    RegisterPrograms();
    ZkVu1_BuildProgramTable();
    uint32_t address = 0;
    // Packed from address 0 in table order. Mesh packets start the unlit driver, resident 1, at
    // the fixed address 198, so resident 0 must stay 198 doublewords long.
    for (int i = 0; i < kZkVu1Residents; ++i) {
        s_state.residentAddress[i] = address;
        address += g_ZkVu1Residents[i].size;
    }
    ZkVu1_ReserveSlot(0, 0x01, &address);
    ZkVu1_ReserveSlot(1, 0x02, &address);
    ZkVu1_ReserveSlot(2, 0x82, &address);
    s_state.firstFree = address;
    const int bytes = int(kVu1MicroDoublewords - address) * 8;
    scePrintf("Free VU1 instruction RAM: %d bytes (%d percent)\n", bytes, bytes * 100 / 16384);
    return 1;
}

int ZkVu1_Shutdown() { return 1; }

// Lighting model and coloured lights affect slot 0 only: model 3 with coloured lights and option A
// gives 0x6109 | 0x20 | 0x40 = 0x6169.
uint32_t ZkVu1_GetSlotMask(int slot)
{
    uint32_t mask;
    switch (slot) {
    case 0:
        switch (s_state.lightingModel) {
        case 2: mask = 0x6105; break;
        case 3: mask = 0x6109; break;
        case 4: mask = 0x610D; break;
        default: mask = 0x6101; break;
        }
        if (s_state.coloredLights)
            mask |= 0x20;
        break;
    case 1: mask = 0x6102; break;
    case 2: mask = 0x6182; break;
    default: return 0;
    }
    if (s_state.optionA[slot])
        mask |= 0x40;
    if (s_state.optionB[slot])
        mask |= 0x800;
    return mask;
}

void ZkVu1_SelectProgram(int slot, int withSecondary, int forceOverlay)
{
    if (slot < 0 || slot >= kZkVu1Slots)
        return;
    ZkRender_SelectList(forceOverlay || ZkRender_IsOverlayList() ? 1u : 0u);
    ZkVu1Slot& s = s_state.slots[slot];
    const uint32_t mask = ZkVu1_GetSlotMask(slot);
    LoadInto(mask, s.primaryAddress, s.primaryLoaded);
    if (withSecondary)
        LoadInto(mask | 0x10, s.secondaryAddress, s.secondaryLoaded);
}

void ZkVu1_FrameStart()
{
    // The lists run in order, this frame's after the last one's: what the
    // unit holds when list 0 starts is what the last list left, and list 1
    // starts with whatever list 0 leaves.
    for (ZkVu1Slot& s : s_state.slots) {
        for (Ptr32<ZkVu1Program>* loaded : {s.primaryLoaded, s.secondaryLoaded}) {
            // Null means list 1 uploaded nothing here, so list 0's record still holds.
            if (loaded[1])
                loaded[0] = loaded[1];
            // Makes list 1 upload its program on first use, since what list 0 will leave is not
            // settled yet.
            loaded[1] = nullptr;
        }
    }
    ZkRender_SelectList(ZkRender_IsOverlayList() ? 1u : 0u);
    if (!s_state.residentsUploaded && ListOpen(g_ZkCurrentList)) {
        bool all = true;
        // The &= still calls the upload after a refusal; one refusal leaves the flag clear, and
        // the whole set is sent again on the next run.
        for (int i = 0; i < kZkVu1Residents; ++i)
            all &= ZkVu1_Upload(s_state.residentAddress[i], ImageAddress(s_residentImages[i]), g_ZkVu1Residents[i].size);
        s_state.residentsUploaded = all ? 1 : 0;
    }
    ZkVu1_SelectProgram(0, 0, 0);
    ZkVu1_SelectProgram(0, 1, 0);
    ZkVu1_SelectProgram(1, 0, 0);
    ZkVu1_SelectProgram(2, 0, 0);
}

bool ZkVu1_Upload(uint32_t vuAddress, uint32_t start, uint32_t doublewords)
{
    // Room for all tags is checked first, so a program is never queued in part. 498 doublewords
    // need two tags, of 254 and 244.
    const uint32_t tags = (doublewords + kMaxChunk - 1) / kMaxChunk;
    if (!ZkDma_HasRoom(tags * kZkDmaTagBytes))
        return false;
    while (doublewords > 0) {
        const uint32_t n = doublewords < kMaxChunk ? doublewords : kMaxChunk;
        // The quadword count rounds up: 131 doublewords travel as 66 quadwords, the last half
        // being the spare zero doubleword.
        ZkDma_InsertTag(ZkDma_Tag(kZkDmaRef, (n + 1) / 2, start), VifCode(kVifNop), VifCode(kVifMpg, n, vuAddress));
        vuAddress += n;
        start += n * 8u;
        doublewords -= n;
    }
    return true;
}

// Takes effect at the next selection of slot 0; values other than 2, 3 and 4 give the base mask
// 0x6101.
void ZkVu1_SetLightingModel(int model) { s_state.lightingModel = model; }
int ZkVu1_GetLightingModel() { return s_state.lightingModel; }
void ZkVu1_SetColoredLights(bool on) { s_state.coloredLights = on ? 1 : 0; }
bool ZkVu1_GetColoredLights() { return s_state.coloredLights != 0; }

void ZkVu1_SetSlotFeature(int slot, bool on)
{
    if (slot >= 0 && slot < kZkVu1Slots)
        s_state.optionA[slot] = on ? 1 : 0;
}

bool ZkVu1_GetSlotFeature(int slot) { return slot >= 0 && slot < kZkVu1Slots && s_state.optionA[slot] != 0; }

void ZkVu1_SetSlotAltFeature(int slot, bool on)
{
    if (slot >= 0 && slot < kZkVu1Slots)
        s_state.optionB[slot] = on ? 1 : 0;
}

// An index out of range gives 0, which is also resident 0's own address.
uint32_t ZkVu1_GetResidentAddress(int index)
{
    return index >= 0 && index < kZkVu1Residents ? s_state.residentAddress[index] : 0;
}

uint32_t ZkVu1_GetSlotAddress(int slot) { return slot >= 0 && slot < kZkVu1Slots ? s_state.slots[slot].primaryAddress : 0; }

uint32_t ZkVu1_GetSlotSecondaryAddress(int slot)
{
    return slot >= 0 && slot < kZkVu1Slots ? s_state.slots[slot].secondaryAddress : 0;
}

const ZkVu1State* ZkVu1_GetState() { return &s_state; }
