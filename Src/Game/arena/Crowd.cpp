// The sprite crowd: its package's chunks, the palette file, the animators
// that copy sprite frames into the crowd texture's cells, their reactions
// to crowd events and the crowd scene's palettes and team colours.
#include "Game/arena/Crowd.h"

#include <cstring>

#include "Game/arena/Arena.h"
#include "Game/arena/CardStunt.h"
#include "Game/arena/CrowdTexture.h"
#include "Game/arena/Octree.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/ColorBlend.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"

// Animates a stadium crowd by stepping small sprite scripts and copying their frames into the
// cells of one shared texture. Sprites come from a loaded CTEX chunk: Crowd_BuildSpriteTextures
// makes a texture record per image, and Crowd_Init then looks them up once into a table, so it has
// to follow each build. Crowd_Load comes after Crowd_Init, which zeroes the state that
// Crowd_SetupMaterials fills with the target texture and palettes. From then on Crowd_Update
// advances the animators in g_Crowd, Crowd_OnCrowdEvent queues reactions for them, and Crowd_Draw
// draws the octree.
CrowdState g_Crowd;

namespace {

constexpr uint32_t kTypeCtex = ZkRes_FourCC("CTEX");
constexpr uint32_t kTypeCwds = ZkRes_FourCC("CWDS");
constexpr uint32_t kCtexHeaderBytes = 16;
constexpr uint32_t kCtexImageLead = 128;      // the images start this far past the data offset
constexpr uint32_t kCwdsPointers = 17;
constexpr uint32_t kPaletteBytes = kCrowdPaletteEntries * 4;
constexpr uint32_t kSeeThrough = 0x40000000u;  // fails the crowd's alpha test
constexpr int kKindUseLimit = 5;
constexpr int kKindWeightFull = 100;
constexpr int kKindWeightChosen = 10;
constexpr int kKindWeightGrowth = 33;
constexpr int kKindDrawLimit = 10000;
constexpr int kScriptRestarts = 2;             // a script that ends at once may end again, no more

// ---- The sequences -------------------------------------------------------------------
// Sprite frames of every figure: 1-2 seated, 3 and 4 seated looking to either
// side, 5 rising, 6 and 7 arms up, 8 clapping, 9 and 10 booing, 11 standing
// and watching, 12 waving.

constexpr uint16_t Hold(int n) { return uint16_t(kCrowdOpHold | uint32_t(n)); }
// Repeat and Loop carry different opcodes, but StepOnce runs them alike: the body is everything up
// to the next control word or the script's end. The count lives in the low byte, so n has to stay
// within 255 or it spills into the opcode.
constexpr uint16_t Repeat(int n) { return uint16_t(kCrowdOpRepeatAlt | uint32_t(n)); }
constexpr uint16_t Loop(int n) { return uint16_t(kCrowdOpRepeat | uint32_t(n)); }

// A hold draws its length at random below n, and the word after it shows for at least two steps.
// Hold(20) therefore keeps frame 1 up for 2 to 20 steps, at most a second at 20 steps a second.
constexpr uint16_t kIdleA[] = {Hold(20), 1, Hold(6), 2, Hold(12), 1, Hold(8), 3, Hold(16), 1, Hold(8), 4};
constexpr uint16_t kIdleB[] = {Hold(30), 2, Hold(10), 3, Hold(20), 1, Hold(6), 4, Hold(12), 2};
constexpr uint16_t kCheer[] = {5, Repeat(6), 6, 6, 7, 7, Hold(10), 6, 5};
// The loop's body is 8, 8, 5, since Hold(8) is the next control word: the clapping figure drops
// back to frame 5 on each pass.
constexpr uint16_t kInterest[] = {5, Loop(4), 8, 8, 5, Hold(8), 11, 5};
// No control word follows the repeat, so the closing 5 belongs to the body too and the script ends
// with the last pass.
constexpr uint16_t kFreeThrow[] = {5, Repeat(10), 12, 12, 6, 6, 7, 7, 5};
constexpr uint16_t kBigCheer[] = {5, Repeat(10), 7, 7, 6, 6, Hold(6), 7, 5};
constexpr uint16_t kProtest[] = {5, Repeat(6), 9, 9, 10, 10, Hold(10), 9, 5};
constexpr uint16_t kGasp[] = {5, Hold(20), 9, 5};

template <size_t N>
constexpr CrowdSequence Seq(const uint16_t (&script)[N], uint32_t mask)
{
    return {script, int32_t(N), mask};
}
// Fills an unused slot. Both SequenceOf and FirstSequenceWith pass over a null script.
constexpr CrowdSequence kNone = {nullptr, 0, 0};

} // namespace

// The script that plays a reaction mask: the first bit of note wins.
#define CROWD_SEQ(mask)                                                                                      \
    ((mask) == 1 ? Seq(kIdleA, 1)                                                                             \
     : (mask) & (kCrowdReactProtest | kCrowdReactAway) ? Seq(kProtest, (mask))                                \
     : (mask) & kCrowdReactFreeThrow ? Seq(kFreeThrow, (mask))                                                \
     : (mask) & kCrowdReactGasp ? Seq(kGasp, (mask))                                                          \
     : (mask) & kCrowdReactBigCheer ? Seq(kBigCheer, (mask))                                                  \
     : (mask) & kCrowdReactCheer ? Seq(kCheer, (mask))                                                        \
                                 : Seq(kInterest, (mask)))
#define CROWD_IDLE2 Seq(kIdleB, 1)

// Rows are kinds, and a kind's masks decide what it reacts to. Bit 4 appears only in rows 1, 4, 8
// and 10, so an event with that bit moves those figures and leaves the others in their current
// script. The last row has no scripts at all. Within a row the order matters, because the first
// slot that shares a bit is taken.
CrowdSequence g_CrowdSequences[kCrowdKinds][kCrowdSequencesPerKind] = {
    {CROWD_SEQ(1), CROWD_SEQ(64), CROWD_SEQ(2), CROWD_SEQ(8), CROWD_SEQ(16), CROWD_IDLE2},
    {CROWD_SEQ(1), CROWD_SEQ(64), CROWD_SEQ(6), CROWD_SEQ(8), CROWD_SEQ(16), CROWD_IDLE2},
    {CROWD_SEQ(1), CROWD_SEQ(192), CROWD_SEQ(2), CROWD_SEQ(8), CROWD_SEQ(16), CROWD_IDLE2},
    {CROWD_SEQ(1), CROWD_SEQ(192), CROWD_SEQ(2), CROWD_SEQ(8), CROWD_SEQ(256), CROWD_IDLE2},
    {CROWD_SEQ(1), CROWD_SEQ(192), CROWD_SEQ(2), CROWD_SEQ(8), CROWD_SEQ(4), kNone},
    {CROWD_SEQ(1), CROWD_SEQ(192), CROWD_SEQ(18), CROWD_SEQ(8), CROWD_SEQ(256), kNone},
    {CROWD_SEQ(1), CROWD_SEQ(192), CROWD_SEQ(2), CROWD_SEQ(8), CROWD_SEQ(16), kNone},
    {CROWD_SEQ(1), CROWD_SEQ(64), CROWD_SEQ(2), CROWD_SEQ(8), CROWD_SEQ(16), kNone},
    {CROWD_SEQ(1), CROWD_SEQ(192), CROWD_SEQ(18), CROWD_SEQ(8), CROWD_SEQ(4), kNone},
    {CROWD_SEQ(1), CROWD_SEQ(64), CROWD_SEQ(2), CROWD_SEQ(8), CROWD_SEQ(16), CROWD_IDLE2},
    {CROWD_SEQ(1), CROWD_SEQ(64), CROWD_SEQ(18), CROWD_SEQ(8), CROWD_SEQ(4), kNone},
    {CROWD_SEQ(1), CROWD_SEQ(64), CROWD_SEQ(18), CROWD_SEQ(8), CROWD_SEQ(256), kNone},
    {kNone, kNone, kNone, kNone, kNone, kNone},
};

#undef CROWD_SEQ
#undef CROWD_IDLE2

// By crowd event number (CE_NO_EVENT 0 .. CE_WIN 68).
const int32_t g_CrowdReactionBits[kCrowdReactionEvents] = {
    0,   4, 4,  0,  2, 16, 0, 4, 2, 0,   // 0-9: no event, 2 shoot/score/miss, 3 shoot/score/miss, dunk ...
    0,   4, 2,  0,  4, 2,  0, 0, 4, 128, // 10-19: alley-oop, rebounds, tip, loose ball
    128, 64, 256, 16, 64, 0, 16, 16, 128, 64,  // 20-29: penalty, fouls, hacked, flagrant, ... ref calls
    0,   0, 4,  2,  0, 0,  2, 0, 0, 4,   // 30-39: open man, steals, passes, block, swat, dribble
    2,   4, 2,  4,  2, 2,  2, 2, 2, 2,   // 40-49: halves, introductions
    8,   8, 0,  2,  0, 4,  2, 2, 16, 0,  // 50-59: free throws, fast break, tip-off, leads, timeout
    0,   0, 0,  0,  0, 4,  0, 4, 2,      // 60-68
};

namespace {

CrowdState& S() { return g_Crowd; }

// The sprite table: figure x frame, null where absent.
Ptr32<ZkTexture> s_sprites[kCrowdKinds][kCrowdFigureFrames];
// How many animators have each kind, and how readily it is drawn next, from 10 just after a pick
// up to 100. Crowd_Init resets both; in between the usage only grows.
int32_t s_kindUsage[kCrowdKinds];
int32_t s_kindWeight[kCrowdKinds];
// The palette file lives for the whole run: null until it has been read.
alignas(16) uint8_t s_paletteBuffer[kCrowdPaletteFileBytes];
uint8_t* s_paletteFile = nullptr;
StadiumOctree s_octree;

// The current sprite chunk: its item, the data, the texture records built
// from it and their count.
ZkResItem* s_ctexItem = nullptr;
uint8_t* s_ctexData = nullptr;
ZkTexture* s_spriteRecords = nullptr;
uint32_t s_spriteCount = 0;

// What each cell of the crowd texture last received, so that a step showing
// the same sprite again (most steps of an idle crowd) copies nothing. Any
// change of sprites, texture or materials forgets it.
struct CellCopy {
    const ZkTexture* from;
    const ZkTexture* to;
};
CellCopy s_cellCopies[kCrowdAnimators];

void ForgetCellCopies() { ZkMem_Set(s_cellCopies, 0, sizeof s_cellCopies); }

ZkResTypeHandler s_ctexHandler;
ZkResTypeHandler s_cwdsHandler;
bool s_ctexRegistered = false;
bool s_cwdsRegistered = false;

// Built byte by byte, so the value is read as little-endian and the pointer needs no alignment.
uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The numbers of the sprite chunk held against its body: the index and the
// images (at D + 128, moved down to a 128-byte boundary) must lie inside it
// and not over one another. 0 when they do not.
uint32_t CheckedImageCount(const uint8_t* data, uint32_t size, uint8_t** images)
{
    // The header has to be present before its four numbers (image count, data offset, width,
    // height) can be read.
    if (!data || size < kCtexHeaderBytes)
        return 0;
    // Held in 64 bits so that sums and products of file values cannot wrap. With the sides capped
    // at 1024, w * h * n stays below 2^52.
    const uint64_t n = ReadU32(data), d = ReadU32(data + 4), w = ReadU32(data + 8), h = ReadU32(data + 12);
    if (n == 0 || w == 0 || h == 0 || w > 1024 || h > 1024)
        return 0;
    const uint64_t indexEnd = kCtexHeaderBytes + 4 * n;
    const uint64_t imagesAt = d + kCtexImageLead;
    if (indexEnd > size || imagesAt > size || w * h * n > uint64_t(size) - imagesAt)
        return 0;
    const uintptr_t from = reinterpret_cast<uintptr_t>(data) + uintptr_t(imagesAt);
    // Example: data at 0x1010 with a data offset of 400 puts the images at 0x1220, which rounds
    // down to 0x1200, or 496 bytes into the chunk. With 100 images the index ends at byte 416, so
    // the move leaves it intact.
    const uintptr_t to = from & ~uintptr_t(127);
    if (to < reinterpret_cast<uintptr_t>(data) + uintptr_t(indexEnd))
        return 0;
    *images = reinterpret_cast<uint8_t*>(to);
    return uint32_t(n);
}

void ForgetSprites()
{
    // The table points into the records freed below, so it is emptied first, and the remembered
    // copies with it.
    ZkMem_Set(s_sprites, 0, sizeof s_sprites);
    ForgetCellCopies();
    if (s_spriteRecords)
        ZkHeap_Free(s_spriteRecords);
    s_spriteRecords = nullptr;
    s_spriteCount = 0;
}

int LoadCtex(ZkResItem* item)
{
    // A later sprite chunk replaces the current one.
    ForgetSprites();
    // Only notes the chunk. No sprite exists until Crowd_BuildSpriteTextures runs, and the table
    // stays empty until Crowd_Init.
    s_ctexItem = item;
    s_ctexData = static_cast<uint8_t*>(item->data.Get());
    return 1;
}

void FreeCtex(ZkResItem* item)
{
    // An older chunk that has already been replaced may be freed later; it must not take the
    // current chunk's sprites with it.
    if (item == s_ctexItem) {
        // Has to come before the item is freed, as the records' pixels lie inside the item's data.
        ForgetSprites();
        s_ctexItem = nullptr;
        s_ctexData = nullptr;
    }
    ZkRes_FreeHeldItem(item);
}

const ZkResHeldItemKind s_ctexKind = {LoadCtex, FreeCtex};

int ReadCtex(ZkFile* file, const ZkResChunkHeader* header) { return ZkRes_ReadHeldItem(file, header, &s_ctexKind); }

// The CWDS body: 17 self-relative pointers (target - field + 1, 0 none),
// turned absolute while the item is loaded and back when it goes. Only the
// fields that lie inside the item are touched.
uint32_t CwdsFields(const ZkResItem* item) { return Data_GetItemSize(item) / 4 < kCwdsPointers ? 0 : kCwdsPointers; }

// Converts all 17 fields or none: an item under 68 bytes is left as it is. Example: a field at
// 0x1000 holding 0x41 becomes 0x1000 + 0x41 - 1 = 0x1040, and turning it back gives 0x41 again.
// The two directions have to alternate, since a second turn the same way would shift the pointers
// once more.
void TurnCwds(ZkResItem* item, bool absolute)
{
    auto* base = static_cast<uint8_t*>(item->data.Get());
    for (uint32_t i = 0; base && i < CwdsFields(item); ++i) {
        uint8_t* field = base + 4 * i;
        uint32_t v;
        std::memcpy(&v, field, 4);
        // Zero means no target in both forms, so it is never shifted.
        if (v == 0)
            continue;
        const uint32_t address = Ee_AddrOf(field);
        v = absolute ? address + v - 1 : v - address + 1;
        std::memcpy(field, &v, 4);
    }
}

int LoadCwds(ZkResItem* item)
{
    if (!item->data)
        return 0;
    TurnCwds(item, true);
    return 1;
}

void FreeCwds(ZkResItem* item)
{
    // Undone while the data is still held, because each offset is measured from its field's own
    // address.
    TurnCwds(item, false);
    ZkRes_FreeHeldItem(item);
}

const ZkResHeldItemKind s_cwdsKind = {LoadCwds, FreeCwds};

int ReadCwds(ZkFile* file, const ZkResChunkHeader* header) { return ZkRes_ReadHeldItem(file, header, &s_cwdsKind); }

int GameType() { return g_GameSettings.GameType; }
// In these game types every animator gets the still kind, which plays no script and shows its
// first sprite.
bool StillCrowd() { return GameType() == kGameTypePractice || GameType() == kGameTypeRidOva; }

// A word with a non-empty high byte is an opcode with its count; otherwise it is a sprite frame
// number, counted from 1.
bool IsControl(uint16_t word) { return (word & 0xFF00u) != 0; }

// Null for a kind or sequence out of range and for an empty slot, which callers treat as nothing
// to play.
const CrowdSequence* SequenceOf(const CrowdAnimator* a)
{
    if (a->kind < 0 || a->kind >= kCrowdKinds || a->sequence < 0 || a->sequence >= kCrowdSequencesPerKind)
        return nullptr;
    const CrowdSequence* s = &g_CrowdSequences[a->kind][a->sequence];
    return s->script && s->length > 0 ? s : nullptr;
}

// The first sequence of the kind whose mask shares a bit with `bits`, or -1.
int FirstSequenceWith(int kind, uint32_t bits)
{
    if (kind < 0 || kind >= kCrowdKinds)
        return -1;
    for (int q = 0; q < kCrowdSequencesPerKind; ++q) {
        const CrowdSequence& s = g_CrowdSequences[kind][q];
        if (s.script && (s.reactionMask & bits))
            return q;
    }
    return -1;
}

// A request waits here until the running script ends, and further requests are turned away
// meanwhile. Asking for the reaction already running leaves the two equal, so it does not count as
// waiting and the figure still goes back to idle afterwards.
bool Pending(const CrowdAnimator* a) { return a->reaction != a->requestedReaction; }

// One script step at the position; 1 when it ended the script.
bool StepOnce(CrowdAnimator* a)
{
    const CrowdSequence* seq = SequenceOf(a);
    if (!seq)
        return false;
    const uint16_t* script = seq->script;
    const int length = seq->length;
    // The position is worked on in locals and stored at the end; the opcode read here is the one
    // left by the last control word.
    int p = a->position, c = a->counter, s = a->loopStart;
    const uint32_t op = a->opcode;
    bool advance = true;
    if (c != 0) {
        // Holding: the position stays on the held word until the counter runs out. A draw of 3
        // shows it on the control word's own step and on three more.
        if (op == kCrowdOpHold) {
            --c;
            advance = c <= 0;
        } else if (op == kCrowdOpRepeat || op == kCrowdOpRepeatAlt) {
            // Repeating: this branch moves the position itself, so the general advance below is
            // switched off.
            ++p;
            advance = false;
            if (p >= length || IsControl(script[p])) {
                // The end of the body closes one pass. With passes left the position returns to
                // the body's first word; at zero it stays on the control word, which the block
                // below then carries out in this same step.
                --c;
                if (c > 0)
                    p = s;
            }
        }
    }
    if (p >= 0 && p < length) {
        const uint16_t word = script[p];
        // A control word takes effect only once the counter is spent. It shows the word after it
        // at once, so reading an opcode costs no step without a frame.
        if (IsControl(word) && c == 0) {
            a->opcode = word & 0xFF00u;
            // A count of 0 would divide by zero: it counts as 1.
            const int n = (word & 0xFF) ? (word & 0xFF) : 1;
            ++p;
            if (a->opcode == kCrowdOpRepeat || a->opcode == kCrowdOpRepeatAlt) {
                // A draw of 0 still plays the body once, through the plain advance, with its first
                // word shown one step longer. A draw of 3 plays three passes.
                c = int(ZkRandom_NextGlobal() % uint64_t(n));
                s = p;
            } else if (a->opcode == kCrowdOpHold) {
                c = int(ZkRandom_NextGlobal() % uint64_t(n));
            }
            if (p < length)
                a->shownWord = script[p];
        } else {
            a->shownWord = word;
            if (advance)
                ++p;
        }
    }
    a->position = int16_t(p);
    a->counter = int16_t(c);
    a->loopStart = int16_t(s);
    // Tells Crowd_StepScript that the script is used up; the position then equals or passes the
    // length.
    return p >= length;
}

void CopySprite(int index)
{
    CrowdState& s = S();
    const CrowdAnimator& a = s.animators[index];
    // Script frames count from 1 and table columns from 0, so word 8 picks column 7. The still
    // kind ignores its word and uses column 0.
    const int sprite = a.kind == kCrowdStillKind ? 0 : (a.shownWord & 0xFF) - 1;
    if (a.kind < 0 || a.kind >= kCrowdKinds || sprite < 0 || sprite >= kCrowdFigureFrames)
        return;
    ZkTexture* from = s_sprites[a.kind][sprite].Get();
    ZkTexture* to = s.crowdTexture.Get();
    if (!from || !to)
        return;
    // Set before the early return below, so the sprite follows the crowd texture's palette even
    // when no pixels are copied.
    from->clut = to->clut;
    CellCopy& last = s_cellCopies[index];
    // The cell already holds this sprite in this texture. The destination is compared too, because
    // the upload descriptor is filled separately in Crowd_SetupMaterials.
    if (last.from == from && last.to == to && s.upload.dest == to)
        return;
    s.upload.source = from;
    s.upload.srcX = s.upload.srcY = 0;
    // Cells run 16 to a row: animator 37 writes to column 5 of row 2.
    s.upload.dstX = kCrowdCellWidth * (index % 16);
    s.upload.dstY = kCrowdCellHeight * (index / 16);
    ZkTexture_Blit(&s.upload);
    last = {from, s.upload.dest};
}

// The palette's entry a colour is stored at (16-bit ones packed).
void WriteEntry(ZkClut* palette, int index, uint32_t colour)
{
    // An index outside the palette is dropped silently, so a ramp may run past the end of a short
    // palette.
    if (!palette || !palette->entries || index < 0 || index >= palette->count)
        return;
    if (palette->entryBits == 32) {
        ZkClut_SetColor(palette, uint32_t(index), colour);
        return;
    }
    const uint16_t v = ZkClut_ColorTo16(colour);
    std::memcpy(palette->entries.Get() + 2 * index, &v, 2);
}

} // namespace

// ---- Chunk types and the palette file ------------------------------------------------------

namespace {

// Each handler is in the manager's list at most once.
void Register(ZkResTypeHandler* node, bool* registered, uint32_t type, ZkResTypeHandlerFn fn)
{
    if (*registered)
        return;
    ZkRes_RegisterTypeHandler(node, type, fn);
    *registered = true;
}

void Unregister(ZkResTypeHandler* node, bool* registered)
{
    if (!*registered)
        return;
    ZkRes_UnregisterTypeHandler(node);
    *registered = false;
}

} // namespace

void Crowd_RegisterCtex() { Register(&s_ctexHandler, &s_ctexRegistered, kTypeCtex, ReadCtex); }
void Crowd_UnregisterCtex() { Unregister(&s_ctexHandler, &s_ctexRegistered); }
void Crowd_RegisterCwds() { Register(&s_cwdsHandler, &s_cwdsRegistered, kTypeCwds, ReadCwds); }
void Crowd_UnregisterCwds() { Unregister(&s_cwdsHandler, &s_cwdsRegistered); }

void Crowd_RegisterChunkType() { Crowd_RegisterCwds(); }
void Crowd_UnregisterChunkType() { Crowd_UnregisterCwds(); }
void CrowdTexture_RegisterChunkType() { Crowd_RegisterCtex(); }
void CrowdTexture_UnregisterChunkType() { Crowd_UnregisterCtex(); }

// Without the file the earlier contents, or null, stay in place. A short file leaves the rest of
// the buffer zero, and a longer one is cut at the buffer's size.
void Crowd_LoadPaletteFile()
{
    ZkFile file;
    if (!ZkFile_Open(&file, "CrowdAnims.Pal"))
        return;
    s_paletteFile = s_paletteBuffer;
    ZkMem_Set(s_paletteFile, 0, kCrowdPaletteFileBytes);
    const uint32_t size = file.size < kCrowdPaletteFileBytes ? file.size : kCrowdPaletteFileBytes;
    if (size)
        ZkFile_Read(&file, s_paletteFile, size);
    ZkFile_Close(&file);
    // Entry 0 of each palette is overwritten after the read, so the background is cut away
    // whatever the file holds there.
    for (int k = 0; k < kCrowdPalettes; ++k)
        std::memcpy(s_paletteFile + k * kPaletteBytes, &kSeeThrough, 4);
}

int Crowd_LoadAnimPalette()
{
    Crowd_LoadPaletteFile();
    // Also 1 when an earlier call read the file and this one could not open it, since the buffer
    // is kept.
    return s_paletteFile ? 1 : 0;
}

const uint8_t* Crowd_GetPaletteFile() { return s_paletteFile; }

// ---- Sprite textures ------------------------------------------------------------------------

void Crowd_BuildSpriteTextures()
{
    // Goes first so that a repeated call does not leak the records, and so that a failure below
    // leaves no sprites instead of stale ones.
    ForgetSprites();
    uint8_t* images = nullptr;
    const uint32_t n = CheckedImageCount(s_ctexData, Data_GetItemSize(s_ctexItem), &images);
    if (!n)
        return;
    // One record per image, in index order. The records are owned here and released by
    // ForgetSprites.
    s_spriteRecords = static_cast<ZkTexture*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), n * sizeof(ZkTexture)));
    if (!s_spriteRecords)
        return;
    ZkMem_Set(s_spriteRecords, 0, n * sizeof(ZkTexture));
    s_spriteCount = n;
    const uint32_t w = ReadU32(s_ctexData + 8), h = ReadU32(s_ctexData + 12), bytes = w * h;
    // The move happens inside the chunk and its header keeps the old offset, so a chunk is built
    // once after loading; another pass would read from the old place, not from where the images
    // now lie.
    const uint8_t* from = s_ctexData + ReadU32(s_ctexData + 4) + kCtexImageLead;
    uint8_t* to = images;
    for (uint32_t i = 0; i < n; ++i) {
        // Down to the boundary: the copy never overtakes what it reads.
        std::memmove(to, from, bytes);
        ZkTexture* t = &s_spriteRecords[i];
        ZkTexture_InitEmpty(t, int(w), int(h), 8, 1);
        t->flags = 0x4004;
        // Points into the chunk's data, with no copy of its own, so the record is valid only while
        // the chunk is held.
        t->pixels = to;
        t->pixelBytes = bytes;
        t->clutOffset = bytes;
        Tex_Refresh(t);
        from += bytes;
        to += bytes;
        if ((i + 1) % 128 == 0)
            ZkLib_Service();
    }
}

void Crowd_UnloadAnimPackage() { ZkRes_UnloadPackage("CROWDANIM"); }

ZkTexture* Crowd_FindSprite(int figure, int frame)
{
    if (!s_ctexData || !s_spriteRecords)
        return nullptr;
    // Index entry i is a pair of 16-bit numbers, figure then frame, and describes image i. If a
    // pair occurs twice the first one is returned.
    for (uint32_t i = 0; i < s_spriteCount; ++i) {
        const uint8_t* e = s_ctexData + kCtexHeaderBytes + 4 * i;
        if (ReadU16(e) == figure && ReadU16(e + 2) == frame)
            return &s_spriteRecords[i];
    }
    return nullptr;
}

// ---- Animators ------------------------------------------------------------------------------

const int32_t* Crowd_GetKindUsage() { return s_kindUsage; }
const int32_t* Crowd_GetKindWeights() { return s_kindWeight; }

void Crowd_Init()
{
    CrowdState& s = S();
    // Clears the palettes and the crowd texture pointer as well, so Crowd_Unload has to release
    // them before this runs over a loaded crowd.
    ZkMem_Set(&s, 0, sizeof s);
    ForgetCellCopies();
    s.frameRate = 20.0f;
    for (int f = 0; f < kCrowdKinds; ++f)
        for (int r = 0; r < kCrowdFigureFrames; ++r)
            s_sprites[f][r] = Crowd_FindSprite(f + 1, r + 1);
    s.animatorCount = kCrowdAnimators;
    // Counts and weights have to be reset before the animators draw their kinds below.
    for (int k = 0; k < kCrowdKinds; ++k) {
        s_kindUsage[k] = 0;
        s_kindWeight[k] = kKindWeightFull;
    }
    for (int i = 0; i < kCrowdAnimators; ++i)
        Crowd_InitAnimator(i);
}

// Draws a kind at random, at most five times each, and makes a kind just picked unlikely to come
// up again soon. The usage is never given back here, so the picks since Crowd_Init must not exceed
// five per kind: with all of them full no draw can succeed and the loop would not end.
int Crowd_PickKind()
{
    if (StillCrowd())
        return kCrowdStillKind;
    for (int draw = 0;; ++draw) {
        // One number serves two choices: x / 100 is the kind and x % 100 is tested against its
        // weight. For x = 437, kind 4 is taken only if its weight is above 37.
        int x = int(ZkRandom_NextGlobal() % 1300u);
        // A generator that keeps giving one number (never seeded) would
        // never find a free kind: after enough draws the first free one.
        for (int k = 0; draw >= kKindDrawLimit && k < kCrowdKinds; ++k)
            if (s_kindUsage[k] < kKindUseLimit) {
                x = k * 100;
                break;
            }
        const int kind = x / 100;
        if (s_kindUsage[kind] >= kKindUseLimit || (draw < kKindDrawLimit && x % 100 >= s_kindWeight[kind]))
            continue;
        // Kinds passed over recover by 33 a pick, up to the full weight: one chosen now goes from
        // 10 to 43, 76 and then 100.
        for (int k = 0; k < kCrowdKinds; ++k)
            if (k != kind)
                s_kindWeight[k] = s_kindWeight[k] + kKindWeightGrowth > kKindWeightFull
                                      ? kKindWeightFull
                                      : s_kindWeight[k] + kKindWeightGrowth;
        s_kindWeight[kind] = kKindWeightChosen;
        ++s_kindUsage[kind];
        return kind;
    }
}

void Crowd_InitAnimator(int index)
{
    if (index < 0 || index >= kCrowdAnimators)
        return;
    CrowdAnimator& a = S().animators[index];
    a.kind = Crowd_PickKind();
    // Staggers the clocks by 15 steps per animator at 20 steps a second, so the loop does not wrap
    // for the whole crowd at once.
    a.time = float(index) * 0.75f;
    // The staggered steps are multiples of 15 and never 1, so the update at the end sees a new
    // step and runs the script. A 0 here would make animator 0 return early.
    a.frame = 1;
    a.previousFrame = 0;
    // Equal values mean nothing is waiting, which lets the idle request below through.
    a.reaction = a.requestedReaction = -1;
    a.counter = a.loopStart = a.position = 0;
    Crowd_RequestReaction(&a, kCrowdReactIdle);
    Crowd_StartNextSequence(&a);
    Crowd_UpdateAnimator(index, 0.0f);
}

// Queues a reaction and returns 1, or returns 0 when one is already waiting or the kind has no
// sequence for it. The running script is not cut short; Crowd_StartNextSequence switches over when
// it ends.
int Crowd_RequestReaction(CrowdAnimator* a, int32_t bit)
{
    if (Pending(a))
        return 0;
    const int q = FirstSequenceWith(a->kind, uint32_t(bit));
    if (q < 0)
        return 0;
    a->nextSequence = q;
    a->requestedReaction = bit;
    return 1;
}

void Crowd_StartNextSequence(CrowdAnimator* a)
{
    // With nothing queued, a finished reaction falls back to idle. An idle figure skips this and
    // simply starts its idle script again.
    if (!Pending(a) && a->reaction != kCrowdReactIdle) {
        const int q = FirstSequenceWith(a->kind, kCrowdReactIdle);
        if (q >= 0)
            a->nextSequence = q;
        a->requestedReaction = kCrowdReactIdle;
    }
    // Making the two equal clears the waiting state, so new requests are accepted from here on.
    a->reaction = a->requestedReaction;
    a->sequence = a->nextSequence;
    a->counter = a->loopStart = a->position = 0;
}

void Crowd_StepScript(CrowdAnimator* a)
{
    const CrowdSequence* seq = SequenceOf(a);
    bool ended = !seq || a->position >= seq->length;
    if (!ended)
        ended = StepOnce(a);
    // The step that ends one script also takes the first step of the next. If there is no next
    // script StepOnce returns false, which stops the loop.
    for (int i = 0; ended && i < kScriptRestarts; ++i) {
        Crowd_StartNextSequence(a);
        ended = StepOnce(a);
    }
}

void Crowd_UpdateAnimator(int index, float seconds)
{
    if (index < 0 || index >= kCrowdAnimators)
        return;
    CrowdState& s = S();
    CrowdAnimator& a = s.animators[index];
    a.time += seconds;
    // Keeps a negative time step from giving a negative step number.
    if (a.time < 0.0f)
        a.time = 0.0f;
    // The script moves only when this number changes: at 60 game frames a second and 20 steps,
    // every third frame. A long frame that skips several numbers still moves it by one step.
    int step = int(a.time * s.frameRate);
    if (step == a.frame)
        return;
    // Starts the clock over but leaves the script's position alone, so a reaction under way plays
    // on.
    if (step >= kCrowdStepsPerLoop) {
        a.time = 0.0f;
        step = 0;
    }
    if (a.kind != kCrowdStillKind)
        Crowd_StepScript(&a);
    a.previousFrame = a.frame;
    a.frame = step;
    CopySprite(index);
}

// ---- The stadium's calls ---------------------------------------------------------------------

void Crowd_Load(ZkScene* crowdScene)
{
    // Overwrites the octree without freeing it, so an earlier crowd goes through Crowd_Unload
    // first. If loading fails, the zeroed octree remains and the materials are not set up.
    ZkMem_Set(&s_octree, 0, sizeof s_octree);
    if (!crowdScene || !Octree_Load(&s_octree, crowdScene, "crowd"))
        return;
    Octree_Bind(&s_octree, crowdScene);
    Crowd_SetupMaterials(crowdScene);
}

void Crowd_Update(float seconds)
{
    for (int i = 0; i < kCrowdAnimators; ++i)
        Crowd_UpdateAnimator(i, seconds);
}

void Crowd_Draw(const StadiumFrustum* frustum) { Octree_Draw(&s_octree, frustum); }

void Crowd_Unload()
{
    CrowdState& s = S();
    for (ZkClut& p : s.palettes)
        ZkClut_FreeData(&p);
    Octree_Free(&s_octree);
    ZkMem_Set(&s_octree, 0, sizeof s_octree);
    // With no target texture CopySprite returns early, so updates after unloading write nothing.
    // The sprites are not touched here; they belong to the chunk.
    s.crowdTexture = nullptr;
    // A later texture could land at the same address and would otherwise pass for already filled.
    ForgetCellCopies();
}

void Crowd_OnCrowdEvent(int32_t crowdEvent, int32_t team)
{
    // The card stunt is handled before the range check and does not depend on any animator
    // reacting. The cards get the side opposite to the event's team.
    if (crowdEvent == kCrowdEventFreeThrowStand)
        Cards_StartFreeThrowDistraction(team == 0 ? 1 : 0);
    else if (crowdEvent == kCrowdEventFreeThrowScore || crowdEvent == kCrowdEventFreeThrowMiss)
        Cards_EndFreeThrowDistraction();
    if (crowdEvent < 0 || crowdEvent >= kCrowdReactionEvents)
        return;
    int32_t bit = g_CrowdReactionBits[crowdEvent];
    // No distraction from the sprites when team 0 shoots.
    if (bit == kCrowdReactFreeThrow && team == 0)
        return;
    CrowdState& s = S();
    const bool intro = crowdEvent >= kCrowdEventIntroFirst && crowdEvent <= kCrowdEventIntroCoach;
    // Introductions replace the table's bit, even a 0: team 0 is cheered and the other side gets
    // the away reaction.
    if (intro)
        bit = team == 0 ? kCrowdReactCheer : kCrowdReactAway;
    if (bit == 0)
        return;
    // Each figure decides alone: those with a reaction waiting keep it, and kinds without a
    // matching sequence stay as they are.
    for (CrowdAnimator& a : s.animators) {
        if (Pending(&a))
            continue;
        // An introduction asks for the exact bit; other events for any
        // sequence that shares one with it.
        const int q = FirstSequenceWith(a.kind, uint32_t(bit));
        if (q < 0)
            continue;
        a.nextSequence = q;
        a.requestedReaction = bit;
    }
}

// ---- Materials and palettes ------------------------------------------------------------------

void Crowd_WriteClutRamp(ZkClut* palette, int first, int count, uint32_t a, uint32_t b)
{
    // The fraction stops short of 1, so b itself is not written: with 16 entries the last one is
    // mixed at 15/16.
    for (int i = 0; i < count; ++i)
        WriteEntry(palette, first + i, FrontEnd_LerpColor(a, b, float(i) / float(count)));
}

void Crowd_SetupMaterials(ZkScene* scene)
{
    CrowdState& s = S();
    if (!scene || !scene->materials)
        return;
    // The target is the texture of the material named exactly "regular", ignoring case. It has to
    // be picked up before the second loop, which puts palette textures in the materials' place.
    for (uint32_t i = 0; i < scene->materialCount; ++i) {
        const ZkMaterial& m = scene->materials[i];
        if (m.name && ZkString_CompareInsensitive(m.name.Get(), "regular") == 0) {
            s.crowdTexture = m.texture.Get();
            break;
        }
    }
    ZkTexture* crowd = s.crowdTexture.Get();
    ForgetCellCopies();
    s.upload = ZkBlitDesc{};
    s.upload.dest = crowd;
    s.upload.srcWidth = s.upload.dstWidth = kCrowdCellWidth;
    s.upload.srcHeight = s.upload.dstHeight = kCrowdCellHeight;
    s.upload.mode = kZkBlitCopy;
    // Without a crowd texture of palette indices there is nothing to show
    // the palettes through.
    const bool paletted = crowd && crowd->bitsPerPixel == 8;
    for (int k = 0; paletted && k < kCrowdPalettes; ++k) {
        Clut_Fill(&s.palettes[k], nullptr, kCrowdPaletteEntries);
        Tex_ShareWithPalette(&s.paletteTextures[k], crowd, &s.palettes[k]);
        uint8_t* entries = s.palettes[k].entries.Get();
        // The palette file has to be read before this point. Without it only the see-through entry
        // is set here, and the team ramps fill just their own ranges.
        if (entries && s_paletteFile)
            std::memcpy(entries, s_paletteFile + k * kPaletteBytes, kPaletteBytes);
        else if (entries)
            std::memcpy(entries, &kSeeThrough, 4);
        ZkClut_EndUpdate();
    }
    static const char* const kNames[kCrowdPalettes] = {"regular", "home", "away", "band"};
    for (uint32_t i = 0; i < scene->materialCount; ++i) {
        ZkMaterial* m = &scene->materials[i];
        int which = -1;
        // Matches part of a name, and the last hit wins: a name with both "home" and "band" in it
        // gets the band palette.
        for (int k = 0; m->name && k < kCrowdPalettes; ++k)
            if (ZkString_FindFirstString(m->name.Get(), kNames[k]))
                which = k;
        if (which >= 0 && paletted)
            ZkMaterial_SetTexture(m, &s.paletteTextures[which]);
        ZkMaterial_SetAlphaTest(m, 6);
        ZkMaterial_SetAlphaRef(m, 127.0f);
        ZkMaterial_SetDepthWrite(m, 1);
        ZkMaterial_SetRepeatU(m, 1);
        ZkMaterial_SetBlendMode(m, kZkBlendCutOut);
    }
    // Goes last, since the ramps overwrite entries that were just copied from the palette file.
    if (paletted)
        Crowd_ApplyTeamColours();
}

void Crowd_ApplyTeamColours()
{
    CrowdState& s = S();
    const TeamRecord* home = Settings_GetHomeTeam();
    const int team = home ? home->id : -1;
    const uint32_t p = TeamColors_GetColor(team, 1, 0, 0), pAlt = TeamColors_GetColor(team, 1, 0, 1);
    // Entries 240 to 255 hold the accent ramp, running between the two shades of one of the team's
    // colours.
    auto accents = [&](int palette, int colour) {
        Crowd_WriteClutRamp(&s.palettes[palette], 240, 16, TeamColors_GetColor(team, 4, colour, 0),
                            TeamColors_GetColor(team, 4, colour, 1));
    };
    accents(0, 0);
    Crowd_WriteClutRamp(&s.palettes[0], 16, 16, p, pAlt);
    // Home and band get two ramps each, entries 16 to 31 and 32 to 47. Every ramp draws its own
    // start, so the figures do not all wear one shade. Palette 2, away, is left as the file has
    // it.
    for (const int palette : {1, 3}) {
        accents(palette, palette == 1 ? 1 : 2);
        for (const int first : {16, 32}) {
            const uint32_t start = FrontEnd_LerpColor(p, pAlt, ZkRandom_NextFloatGlobal() * 0.2f);
            Crowd_WriteClutRamp(&s.palettes[palette], first, 16, start, pAlt);
        }
    }
    ZkClut_EndUpdate();
}
