// The texture chunk types "TXTR", "HITX" (top of the heap, freeable early)
// and "TXTH" (the game's: exactly its resident size from the top), the
// streamed "TXTR" items, and the palette chunk type "CLUT".
//
// A chunk's bytes come from a package file: before a record is made usable
// every size, count and self-relative pointer in it is checked against the
// bytes that were read, and a chunk that fails is dropped with a log line.
#include <cstring>

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkchunk.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkrelocate.h"
#include "Game/gfx/zktexture.h"

namespace {

constexpr uint32_t kTypeTxtr = ZkRes_FourCC("TXTR");
constexpr uint32_t kTypeHitx = ZkRes_FourCC("HITX");
constexpr uint32_t kTypeTxth = ZkRes_FourCC("TXTH");
constexpr uint32_t kTypeClut = ZkRes_FourCC("CLUT");
constexpr uint32_t kChunkHeaderSize = sizeof(ZkResChunkHeader);
constexpr int kMaxLevels = 7;

// ---- Checking a body ------------------------------------------------------

struct Span {
    int64_t start;
    int64_t end;
};

// The bytes of a chunk body (item record first) and the records found in it
// so far. Records must not overlap one another, and nothing a program may
// write or a relocation may change (names, pixels, entries) may overlap a
// record.
struct BodyCheck {
    const uint8_t* body;
    uint32_t size;
    Span records[3];
    int recordCount;

    bool Overlaps(int64_t start, int64_t end) const
    {
        for (int i = 0; i < recordCount; ++i)
            if (start < records[i].end && records[i].start < end)
                return true;
        return false;
    }

    // The body offset a self-relative field means (-1 for none), when `need`
    // bytes from there lie in the body on an `align` boundary.
    bool Target(const void* field, uint32_t raw, uint64_t need, uint32_t align, int64_t* offset) const
    {
        *offset = -1;
        if (raw == 0)
            return true;
        const int64_t at = static_cast<const uint8_t*>(field) - body;
        const int64_t t = at + int64_t(int32_t(raw - 1u));
        if (t < 0 || uint64_t(t) + need > size || t % align != 0)
            return false;
        *offset = t;
        return true;
    }

    bool AddRecord(int64_t start, uint32_t length)
    {
        if (Overlaps(start, start + length))
            return false;
        records[recordCount++] = {start, start + int64_t(length)};
        return true;
    }

    // Free data: none, or inside the body and clear of every record.
    bool Data(const void* field, uint32_t raw, uint64_t length, int64_t* offset) const
    {
        return Target(field, raw, length, 1, offset) && (*offset < 0 || !Overlaps(*offset, *offset + int64_t(length)));
    }

    // A name ends inside the body, clear of every record.
    bool Name(const void* field, uint32_t raw) const
    {
        int64_t o;
        if (!Target(field, raw, 1, 1, &o))
            return false;
        if (o < 0)
            return true;
        const void* nul = std::memchr(body + o, 0, size_t(size - uint64_t(o)));
        return nul && !Overlaps(o, static_cast<const uint8_t*>(nul) - body + 1);
    }
};

// The item record at the start of the body; its data must be a record of
// `length` bytes on an `align` boundary. Answers its offset or -1.
int64_t ItemRecord(BodyCheck* c, uint32_t length, uint32_t align)
{
    const auto* item = reinterpret_cast<const ZkResItem*>(c->body);
    int64_t data;
    if (c->size < sizeof(ZkResItem) || !c->AddRecord(0, sizeof(ZkResItem)) ||
        !c->Target(&item->data, item->data.Raw(), length, align, &data) || data < 0 ||
        !c->AddRecord(data, length))
        return -1;
    return data;
}

const char* CheckPalette(BodyCheck* c, const ZkClut* clut, uint32_t minCount)
{
    if (const char* reason = ZkClut_CheckFields(clut, minCount))
        return reason;
    int64_t entries;
    if (!c->Name(&clut->name, clut->name.Raw()) || !c->Data(&clut->entries, clut->entries.Raw(), clut->entryBytes, &entries))
        return "its palette points outside the chunk";
    if (entries < 0)
        return "its palette has no entries";
    return nullptr;
}

} // namespace

const char* ZkClut_CheckFields(const ZkClut* clut, uint32_t minCount)
{
    if ((clut->entryBits != 16 && clut->entryBits != 32) || (clut->count != 16 && clut->count != 256) ||
        clut->count < minCount)
        return "its palette has an unknown entry width or count";
    if (clut->entryBytes != uint32_t(clut->count) * clut->entryBits / 8u)
        return "its palette's entry bytes do not match its count";
    if (clut->flags & kZkClutOwnsEntries)
        return "its palette claims to own its entries";
    return nullptr;
}

// What the texture's own upload reads of its pixels (level by level, each
// 2^log2 wide and high) must lie in its pixel data, and so must every level.
const char* ZkTexture_CheckSizes(const ZkTexture* t)
{
    const int bits = t->bitsPerPixel;
    if (bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "its pixel depth is unknown";
    if (t->levels < 1 || t->levels > kMaxLevels || t->pagedLevels > t->levels || t->width == 0 ||
        t->height == 0 || t->log2Width > 16 || t->log2Height > 16 || (1u << t->log2Width) < t->width ||
        (1u << t->log2Height) < t->height || t->levels - 1 > t->log2Width || t->levels - 1 > t->log2Height)
        return "its sizes or level count do not fit together";
    uint64_t linear = 0;
    for (int level = 0; level < t->levels; ++level) {
        if (t->levelOffset[level] > t->pixelBytes)
            return "a level lies outside its pixel data";
        linear += (uint64_t(1) << (t->log2Width - level)) * (uint64_t(1) << (t->log2Height - level)) * uint32_t(bits) / 8u;
    }
    if (!(t->flags & kZkTexturePaged) && linear > t->pixelBytes)
        return "its levels need more bytes than its pixel data holds";
    return nullptr;
}

namespace {

const char* CheckTexture(const uint8_t* body, uint32_t size)
{
    BodyCheck c{body, size, {}, 0};
    const int64_t at = ItemRecord(&c, sizeof(ZkTexture), 4);
    if (at < 0)
        return "its texture record lies outside the chunk";
    const auto* t = reinterpret_cast<const ZkTexture*>(body + at);
    const auto* item = reinterpret_cast<const ZkResItem*>(body);
    if (t->flags & kZkTextureOwnsPixels)
        return "it claims to own its pixels";
    if (t->parent)
        return "it names a parent texture";
    // Releasing the texture would give back a palette it does not own (a
    // default one, or one found by name).
    if ((t->flags & kZkTextureEmbeddedClut) && !t->clut.Raw())
        return "it says its palette is embedded but has none";
    if (const char* reason = ZkTexture_CheckSizes(t))
        return reason;
    int64_t clutAt;
    if (!c.Target(&t->clut, t->clut.Raw(), sizeof(ZkClut), 8, &clutAt) || (clutAt >= 0 && !c.AddRecord(clutAt, sizeof(ZkClut))))
        return "its palette record lies outside the chunk";
    if (!c.Name(&item->name, item->name.Raw()) || !c.Name(&t->name, t->name.Raw()) ||
        !c.Name(&t->clutName, t->clutName.Raw()))
        return "a name lies outside the chunk";
    int64_t pixels;
    if (!c.Data(&t->pixels, t->pixels.Raw(), t->pixelBytes, &pixels))
        return "its pixel data lies outside the chunk";
    if (pixels < 0 && t->pixelBytes)
        return "it has pixel bytes but no pixels";
    // The palette's upload sends 16 entries for a 4-bit texture, 256 for any other.
    if (clutAt >= 0)
        return CheckPalette(&c, reinterpret_cast<const ZkClut*>(body + clutAt), t->bitsPerPixel == 4 ? 16u : 256u);
    return nullptr;
}

const char* CheckPaletteChunk(const uint8_t* body, uint32_t size)
{
    BodyCheck c{body, size, {}, 0};
    const int64_t at = ItemRecord(&c, sizeof(ZkClut), 8);
    if (at < 0)
        return "its palette record lies outside the chunk";
    const auto* item = reinterpret_cast<const ZkResItem*>(body);
    if (!c.Name(&item->name, item->name.Raw()))
        return "a name lies outside the chunk";
    return CheckPalette(&c, reinterpret_cast<const ZkClut*>(body + at), 0);
}

// Records of the texture types carry one of them; any other type is the
// chunk's own, so that the item is never found as another module's data.
void SetItemType(ZkResItem* item, uint32_t chunkType, bool textureTypes)
{
    if (textureTypes && (item->type == kTypeTxtr || item->type == kTypeHitx || item->type == kTypeTxth))
        return;
    item->type = chunkType;
}

// ---- Texture chunks ----------------------------------------------------------

// The one load in flight: the resource manager reads one chunk at a time.
struct TextureLoad {
    uint8_t* resident;
    uint32_t residentSize;
    uint8_t* transient;
    uint32_t transientSize;
    uint32_t type;
    bool txth;
    const char* package;
};
TextureLoad s_load;

ZkGfxChunkHandlers s_textureHandlers;
ZkResTypeHandler s_txthHandler;
ZkResTypeHandler s_clutHandler;

int ZkTexture_ChunkRelocateItem(ZkResItem* item)
{
    ZkTexture_CreateFromChunk(static_cast<ZkTexture*>(item->data.Get()), s_load.transient, nullptr, 0);
    return 1;
}

void ZkTexture_ChunkFreeItem(ZkResItem* item)
{
    if (item->data)
        ZkTexture_Release(static_cast<ZkTexture*>(item->data.Get()));
    ZkHeap_Free(item);
}

void ZkTexture_ChunkOnRead(ZkFile* file, void*, uint32_t bytes, void*)
{
    const TextureLoad load = s_load;
    const uint32_t wanted = load.transientSize ? load.transientSize : load.residentSize;
    if (!ZkGfx_ChunkReadOk(file, bytes, wanted)) {
        ZkGfx_FreeChunkBuffer(load.transient);
        ZkGfx_FreeChunkBuffer(load.resident);
        ZkGfx_EndPackageLoad(file);
        return;
    }
    auto* item = reinterpret_cast<ZkResItem*>(load.resident);
    if (const char* reason = CheckTexture(load.resident, load.residentSize)) {
        ZkGfx_LogRefusedChunk(load.type, load.package, reason);
        ZkGfx_FreeChunkBuffer(load.transient);
        ZkGfx_FreeChunkBuffer(load.resident);
        ZkRes_AddLoadedItem(nullptr, nullptr, nullptr);
        return;
    }
    SetItemType(item, load.type, true);
    // Adding the item may start the next chunk, which reuses the load state:
    // the transient buffer is this chunk's copy.
    if (load.txth || item->type == kTypeHitx)
        ZkRes_AddLoadedItemFreeable(item, ZkTexture_ChunkRelocateItem, ZkTexture_ChunkFreeItem);
    else
        ZkRes_AddLoadedItem(item, ZkTexture_ChunkRelocateItem, ZkTexture_ChunkFreeItem);
    ZkGfx_FreeChunkBuffer(load.transient);
}

void ZkTexture_ChunkReadTransient(ZkFile* file, void*, uint32_t bytes, void*)
{
    if (!ZkGfx_ChunkReadOk(file, bytes, s_load.residentSize) ||
        !ZkFile_ReadAsync(file, s_load.transient, s_load.transientSize, ZkTexture_ChunkOnRead, nullptr)) {
        ZkGfx_FreeChunkBuffer(s_load.transient);
        ZkGfx_FreeChunkBuffer(s_load.resident);
        ZkGfx_EndPackageLoad(file);
    }
}

bool ZkTexture_ChunkAllocBuffers(const ZkResChunkHeader* header, bool top, bool exact)
{
    const uint32_t r = ZkGfx_ChunkResidentSize(header), t = header->transientSize;
    if (exact) {
        s_load.resident = static_cast<uint8_t*>(ZkGfx_AllocChunkBuffer(r, top));
    } else {
        // Heap blocks are 128-aligned already: the rounding keeps the block
        // address, which the item's free hands back.
        s_load.resident = static_cast<uint8_t*>(ZkGfx_AllocChunkBuffer(r + 127u, top));
        if (s_load.resident)
            ZkMem_Set(s_load.resident, 0, r + 127u);
    }
    if (!s_load.resident)
        return false;
    s_load.transient = nullptr;
    if (t > 0) {
        s_load.transient = static_cast<uint8_t*>(ZkGfx_AllocChunkBuffer(t, top));
        if (!s_load.transient) {
            ZkGfx_FreeChunkBuffer(s_load.resident);
            s_load.resident = nullptr;
            return false;
        }
    }
    return true;
}

int LoadTextureChunk(ZkFile* file, const ZkResChunkHeader* header, bool top, bool txth)
{
    const ZkResPackage* package = ZkRes_GetCurrentPackage();
    const char* packageName = package ? package->name : nullptr;
    const uint32_t r = ZkGfx_ChunkResidentSize(header), t = header->transientSize;
    const char* reason = nullptr;
    if (uint64_t(r) + t != header->size)
        reason = "its resident and transient sizes do not add up to its body";
    else if (r < sizeof(ZkResItem) + sizeof(ZkTexture) || r > 0xFFFFFF00u)
        reason = "its resident part cannot hold a texture";
    if (reason) {
        ZkGfx_LogRefusedChunk(header->type, packageName, reason);
        return 0;
    }
    s_load = {nullptr, r, nullptr, t, header->type, txth, packageName};
    if (!ZkTexture_ChunkAllocBuffers(header, top, txth))
        return 0;
    if (!ZkFile_ReadAsync(file, s_load.resident, r, t ? ZkTexture_ChunkReadTransient : ZkTexture_ChunkOnRead, nullptr)) {
        ZkGfx_FreeChunkBuffer(s_load.transient);
        ZkGfx_FreeChunkBuffer(s_load.resident);
        return 0;
    }
    return 1;
}

int ZkTexture_ChunkLoad(ZkFile* file, const ZkResChunkHeader* header)
{
    return LoadTextureChunk(file, header, header->type == kTypeHitx, false);
}

int ZkTexture_TxthLoad(ZkFile* file, const ZkResChunkHeader* header) { return LoadTextureChunk(file, header, true, true); }

// A streamed item: the slot holds the chunk header, then the body.
ZkResItem* ZkTexture_ChunkRelocate(void* record)
{
    const auto* header = static_cast<const ZkResChunkHeader*>(record);
    auto* body = static_cast<uint8_t*>(record) + kChunkHeaderSize;
    const uint32_t r = ZkGfx_ChunkResidentSize(header), t = header->transientSize;
    const char* reason = uint64_t(r) + t > header->size ? "its resident and transient sizes exceed its body"
                                                        : CheckTexture(body, r);
    if (reason) {
        ZkGfx_LogRefusedChunk(header->type, "(streamed)", reason);
        return nullptr;
    }
    auto* item = reinterpret_cast<ZkResItem*>(body);
    ZkGfx_Relocate(item->name);
    ZkGfx_Relocate(item->data);
    SetItemType(item, header->type, true);
    ZkTexture_CreateFromChunk(static_cast<ZkTexture*>(item->data.Get()), t ? body + r : nullptr, nullptr, 0);
    return item;
}

// The slot belongs to the stream.
void ZkTexture_ChunkFree(ZkResItem* item)
{
    if (item->data)
        ZkTexture_Release(static_cast<ZkTexture*>(item->data.Get()));
}

// ---- Palette chunks ------------------------------------------------------------

int ZkClut_ChunkRelocate(ZkResItem* item)
{
    ZkClut_Relocate(static_cast<ZkClut*>(item->data.Get()), nullptr);
    return 1;
}

void ZkClut_ChunkFree(ZkResItem* item)
{
    if (item->data)
        ZkClut_Unrelocate(static_cast<ZkClut*>(item->data.Get()));
    ZkHeap_Free(item);
}

struct PaletteLoad {
    uint32_t size;
    const char* package;
};
PaletteLoad s_paletteLoad;

void ZkClut_ChunkOnRead(ZkFile* file, void* buffer, uint32_t bytes, void*)
{
    const PaletteLoad load = s_paletteLoad;
    auto* body = static_cast<uint8_t*>(buffer);
    if (!ZkGfx_ChunkReadOk(file, bytes, load.size)) {
        ZkHeap_Free(body);
        ZkGfx_EndPackageLoad(file);
        return;
    }
    if (const char* reason = CheckPaletteChunk(body, load.size)) {
        ZkGfx_LogRefusedChunk(kTypeClut, load.package, reason);
        ZkHeap_Free(body);
        ZkRes_AddLoadedItem(nullptr, nullptr, nullptr);
        return;
    }
    auto* item = reinterpret_cast<ZkResItem*>(body);
    SetItemType(item, kTypeClut, false);
    ZkRes_AddLoadedItem(item, ZkClut_ChunkRelocate, ZkClut_ChunkFree);
}

int ZkClut_ChunkLoad(ZkFile* file, const ZkResChunkHeader* header)
{
    const ZkResPackage* package = ZkRes_GetCurrentPackage();
    if (header->size < sizeof(ZkResItem) + sizeof(ZkClut)) {
        ZkGfx_LogRefusedChunk(header->type, package ? package->name : nullptr, "its body cannot hold a palette");
        return 0;
    }
    void* body = ZkGfx_AllocChunkBuffer(header->size, false);
    if (!body)
        return 0;
    s_paletteLoad = {header->size, package ? package->name : nullptr};
    if (!ZkFile_ReadAsync(file, body, header->size, ZkClut_ChunkOnRead, nullptr)) {
        ZkHeap_Free(body);
        return 0;
    }
    return 1;
}

} // namespace

const char* ZkTexture_CheckChunk(const uint8_t* body, uint32_t residentSize) { return CheckTexture(body, residentSize); }
const char* ZkClut_CheckChunk(const uint8_t* body, uint32_t size) { return CheckPaletteChunk(body, size); }

int ZkTexture_ChunkRegister()
{
    return ZkGfx_RegisterChunkHandlers(&s_textureHandlers, kTypeTxtr, kTypeHitx, ZkTexture_ChunkLoad,
                                       ZkTexture_ChunkRelocate, ZkTexture_ChunkFree);
}

int ZkTexture_ChunkUnregister() { return ZkGfx_UnregisterChunkHandlers(&s_textureHandlers); }

int ZkTexture_TxthRegister() { return ZkRes_RegisterTypeHandler(&s_txthHandler, kTypeTxth, ZkTexture_TxthLoad); }
int ZkTexture_TxthUnregister() { return ZkRes_UnregisterTypeHandler(&s_txthHandler); }
int ZkClut_ChunkRegister() { return ZkRes_RegisterTypeHandler(&s_clutHandler, kTypeClut, ZkClut_ChunkLoad); }
int ZkClut_ChunkUnregister() { return ZkRes_UnregisterTypeHandler(&s_clutHandler); }
