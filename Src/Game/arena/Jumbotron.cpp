// The jumbotron's dot display: one-bit animations of the "JMBO" chunks drawn
// as a board of amber bulbs into two palette textures that take turns on the
// screen material; while the game runs the screen shows the last rendered
// frame instead.
#include "Game/arena/Jumbotron.h"

#include "Game/arena/StadiumParts.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktexture.h"

// Shared by the chunk handler, which adds and removes sets, and the displays, which keep raw
// pointers into the first set's data.
JumboState g_Jumbo;

namespace {

constexpr uint32_t kTypeJmbo = ZkRes_FourCC("JMBO");
// The frame count, width and height are read at bytes 12, 16 and 20 of this header; the packed
// one-bit frames follow it directly.
constexpr uint32_t kAnimHeaderBytes = 24;

// Palette entries 0..8 (R, G, B; full alpha).
constexpr uint8_t kPalette[9][3] = {{0, 0, 0},    {255, 128, 0}, {192, 64, 0}, {160, 0, 0}, {128, 0, 0},
                                    {160, 32, 0}, {96, 0, 0},    {64, 0, 0},   {32, 0, 0}};
// Palette indices for the 3 x 3 dots of one bulb, by row then column. Lit bulbs use entries 1 to 4
// with the brightest in the centre, unlit ones the darker entries 5 to 8.
constexpr uint8_t kLit[3][3] = {{2, 2, 3}, {2, 1, 3}, {3, 3, 4}};
constexpr uint8_t kUnlit[3][3] = {{6, 6, 7}, {6, 5, 7}, {7, 7, 8}};

ZkResTypeHandler s_handler;
bool s_registered = false;

// Assembles little-endian bytes one at a time, so the address needs no alignment: 10 01 00 00 in
// hex gives 272.
uint32_t ReadU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// One animation's bytes from `at`, or 0 when it does not lie whole inside
// the set or its sizes make no board.
uint32_t AnimationBytes(const uint8_t* set, uint32_t size, uint32_t at)
{
    // Testing at > size first keeps the unsigned size - at from wrapping round.
    if (at > size || size - at < kAnimHeaderBytes)
        return 0;
    const uint8_t* a = set + at;
    const uint32_t frames = ReadU32(a + 12), width = ReadU32(a + 16), height = ReadU32(a + 20);
    // A width that is a multiple of 8 makes each row whole bytes, which the bit lookup in
    // Jumbo_RenderFrame relies on.
    if (frames == 0 || width == 0 || height == 0 || width % 8 != 0 || width > 4096 || height > 4096)
        return 0;
    // Computed in 64 bits because a large frame count could overflow 32. Ten frames of 64 x 32
    // take 24 + 10 * 8 * 32 = 2584 bytes.
    const uint64_t bytes = uint64_t(kAnimHeaderBytes) + uint64_t(frames) * (width / 8u) * height;
    return bytes <= size - at ? uint32_t(bytes) : 0;
}

void AddSet(ZkResItem* item, uint32_t count)
{
    JumboState& s = g_Jumbo;
    if (s.setCount >= kJumboMaxSets)
        return;
    const auto* data = static_cast<const uint8_t*>(item->data.Get());
    const uint32_t size = Data_GetItemSize(item);
    // Only the animations that lie whole inside the item count.
    uint32_t at = 0, valid = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t bytes = AnimationBytes(data, size, at);
        // An animation's size is the only way to find the next one, so the walk ends at the first
        // bad entry and later ones are dropped too.
        if (!bytes)
            break;
        at += bytes;
        ++valid;
    }
    if (valid == 0)
        return;
    JumboSet& set = s.sets[s.setCount++];
    set.item = item;
    set.data = data;
    set.count = valid;
}

void RemoveSet(ZkResItem* item)
{
    JumboState& s = g_Jumbo;
    for (int i = 0; i < s.setCount; ++i)
        if (s.sets[i].item == item) {
            // Moves the later sets down in order, because slot 0 is the one the displays play.
            for (int k = i; k + 1 < s.setCount; ++k)
                s.sets[k] = s.sets[k + 1];
            --s.setCount;
            s.sets[s.setCount] = JumboSet{};
            // The displays play the first set: without it they stop.
            if (i == 0)
                for (int d = 0; d < s.displayCount; ++d) {
                    s.displays[d].state = 0;
                    s.displays[d].frames = nullptr;
                }
            return;
        }
}

int LoadItem(ZkResItem* item)
{
    if (!item->data)
        return 0;
    const ZkResChunkHeader* header = ZkRes_GetHeldItemHeader(item);
    // The header's size fields serve as a selector and a count here: transientSize 0 marks an
    // animation set with residentSize entries, 1 the extra item, of which the first loaded is
    // kept.
    if (header->transientSize == 0)
        AddSet(item, header->residentSize);
    else if (header->transientSize == 1 && !g_Jumbo.extra)
        g_Jumbo.extra = item;
    return 1;
}

void FreeItem(ZkResItem* item)
{
    // The set goes first, so that no display still points into the item's data when it is freed.
    RemoveSet(item);
    if (g_Jumbo.extra == item)
        g_Jumbo.extra = nullptr;
    ZkRes_FreeHeldItem(item);
}

const ZkResHeldItemKind s_kind = {LoadItem, FreeItem};

int ReadChunk(ZkFile* file, const ZkResChunkHeader* header) { return ZkRes_ReadHeldItem(file, header, &s_kind); }

void ClearTexture(ZkTexture* t)
{
    if (t->pixels)
        ZkMem_Set(t->pixels.Get(), 0, t->pixelBytes);
}

// The texture stores the palette's address, so the palette has to stay in place for as long as the
// texture is used. If the allocation fails, pixels stays null and Jumbo_RenderFrame skips the
// drawing.
void InitTexture(ZkTexture* t, ZkClut* palette)
{
    ZkTexture_InitEmpty(t, kJumboTextureSize, kJumboTextureSize, 8, 1);
    t->name = "Jumbotron_V2";
    t->flags = kZkTextureLoaded;
    t->pixelBytes = kJumboTextureSize * kJumboTextureSize;
    t->clut = palette;
    if (ZkTexture_AllocPixels(t))
        ClearTexture(t);
}

} // namespace

void Jumbotron_RegisterChunkType()
{
    if (s_registered)
        return;
    ZkRes_RegisterTypeHandler(&s_handler, kTypeJmbo, ReadChunk);
    s_registered = true;
}

void Jumbotron_UnregisterChunkType()
{
    if (!s_registered)
        return;
    ZkRes_UnregisterTypeHandler(&s_handler);
    s_registered = false;
}

// Rewinds the display and picks at random from the first set; the same animation may come up
// again. With no set it leaves frames null, which Jumbo_RenderFrame takes as nothing to draw.
void Jumbo_PickAnimation(JumboDisplay* d)
{
    const JumboSet& set = g_Jumbo.sets[0];
    d->frame = 0;
    d->clock = 0.0f;
    d->frames = nullptr;
    d->frameCount = 0;
    if (g_Jumbo.setCount == 0 || set.count == 0)
        return;
    // A set with a single animation does not draw from the global random sequence.
    const uint32_t pick = set.count < 2 ? 0u : ZkRandom_NextGlobal() % set.count;
    const uint32_t size = Data_GetItemSize(set.item);
    uint32_t at = 0;
    // Animations vary in size, so the start is found by adding up those before it: pick 2 skips
    // animations 0 and 1. AddSet has already checked each one counted.
    for (uint32_t i = 0; i < pick; ++i)
        at += AnimationBytes(set.data, size, at);
    const uint8_t* a = set.data + at;
    d->animWidth = int32_t(ReadU32(a + 16));
    d->animHeight = int32_t(ReadU32(a + 20));
    d->frameCount = int32_t(ReadU32(a + 12));
    d->frameBytes = d->animWidth / 8 * d->animHeight;
    d->frames = a + kAnimHeaderBytes;
}

void Jumbo_RenderFrame(JumboDisplay* d)
{
    // Shows the texture filled by the previous call, then flips and draws into the other, so the
    // one on screen is not being written. With current 0, texture 0 is bound and 1 is drawn; the
    // next call binds 1. The picture is therefore one step behind.
    if (d->screen)
        ZkMaterial_SetTexture(d->screen, &d->textures[d->current]);
    d->current ^= 1;
    ZkTexture* t = &d->textures[d->current];
    if (!t->pixels || !d->frames || d->frame < 0 || d->frame >= d->frameCount)
        return;
    const uint8_t* frame = d->frames + size_t(d->frame) * size_t(d->frameBytes);
    // The board's dots that the animation has, each a 4 x 4 cell of which
    // the last row and column stay the gap.
    const int width = d->width < d->animWidth ? d->width : d->animWidth;
    const int height = d->height < d->animHeight ? d->height : d->animHeight;
    const int cells = kJumboTextureSize / 4;
    for (int y = 0; y < height && y < cells; ++y)
        for (int x = 0; x < width && x < cells; ++x) {
            const int bit = y * d->animWidth + x;
            // The leftmost dot is the highest bit. In a 64-wide animation, x 10 and y 1 give bit
            // 74: byte 9, mask 0x20. Using x % 8 works because rows start on a byte.
            const bool lit = (frame[bit / 8] & (0x80 >> (x % 8))) != 0;
            const uint8_t(*pattern)[3] = lit ? kLit : kUnlit;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    ZkTexture_SetIndex(t, 4 * x + i, 4 * y + j, 0, 0, pattern[j][i]);
        }
}

void Jumbo_Clear()
{
    Jumbo_Free();
    g_Jumbo.displayCount = 0;
}

// Does nothing until a set is loaded, so the chunks must come before the displays.
void Jumbo_AddDisplay(int width, int height, ZkMaterial* screen, float frameSeconds)
{
    JumboState& s = g_Jumbo;
    if (s.setCount == 0 || s.displayCount >= kJumboMaxDisplays)
        return;
    JumboDisplay& d = s.displays[s.displayCount++];
    ZkMem_Set(&d, 0, sizeof d);
    d.width = width;
    d.height = height;
    // The fallback also keeps the division in Jumbo_Update away from zero.
    d.frameTime = frameSeconds > 0.0f ? frameSeconds : 0.066f;
    d.screen = screen;
    // One palette for both textures: the nine bulb colours, the rest black.
    ZkClut_InitGreyRamp(&d.palette, 256, kZkClutFormat32Csm1);
    for (uint32_t i = 0; i < 256; ++i) {
        const uint8_t* c = i < 9 ? kPalette[i] : kPalette[0];
        // Red sits in the lowest byte and 0x80 is full alpha, so entry 1 (255, 128, 0) becomes
        // 0x800080FF.
        ZkClut_SetColor(&d.palette, i, uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | 0x80000000u);
    }
    InitTexture(&d.textures[0], &d.palette);
    InitTexture(&d.textures[1], &d.palette);
    Jumbo_PickAnimation(&d);
    d.state = 1;
    // Matches no real frame number, so the first update draws frame 0.
    d.shown = -1;
}

// Releases the displays only; the sets stay, as they belong to the loaded chunks. A second call
// finds no displays and does nothing.
void Jumbo_Free()
{
    JumboState& s = g_Jumbo;
    for (int i = 0; i < s.displayCount; ++i) {
        JumboDisplay& d = s.displays[i];
        ZkTexture_FreePixels(&d.textures[0]);
        ZkTexture_FreePixels(&d.textures[1]);
        ZkClut_FreeData(&d.palette);
        ZkMem_Set(&d, 0, sizeof d);
    }
    s.displayCount = 0;
}

void Jumbo_Update(float seconds)
{
    JumboState& s = g_Jumbo;
    if (s.setCount == 0)
        return;
    for (int i = 0; i < s.displayCount; ++i) {
        JumboDisplay& d = s.displays[i];
        if (d.state != 1)
            continue;
        d.clock += seconds;
        // The frame follows from elapsed time, so a long step skips frames: 0.2 s at 0.066 s a
        // frame gives frame 3.
        int frame = int(d.clock / d.frameTime);
        if (frame == d.shown)
            continue;
        // Past the last frame a new pick starts from 0, and Jumbo_PickAnimation resets the clock
        // with it.
        if (frame >= d.frameCount) {
            Jumbo_PickAnimation(&d);
            frame = 0;
        }
        d.frame = frame;
        d.shown = frame;
        Jumbo_RenderFrame(&d);
    }
}

void Jumbo_ShowLiveVideo(ZkMaterial* screen)
{
    if (!screen)
        return;
    // The index flips between two buffers; the other one holds the frame finished before the
    // current one.
    const uint32_t last = g_ZkRenderContext.frameBufferIndex ^ 1u;
    ZkTexture* frame = ZkRender_GetFrameBufferTexture(int(last));
    if (!frame)
        return;
    ZkMaterial_SetTexture(screen, frame);
    // Scales both texture coordinates, so 1.0 on the screen becomes 0.625 in the frame texture.
    // Jumbo_RestoreDotMaterial puts the identity back, as the dot textures are used whole.
    const float scale[16] = {0.625f, 0, 0, 0, 0, 0.625f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ZkMaterial_SetTexMatrix(screen, scale);
    ZkMaterial_SetRepeatU(screen, 0);
    ZkMaterial_SetRepeatV(screen, 0);
}

// Rewinds the first display's current animation without picking a new one, and sets it running
// even if it was stopped. A null screen detaches it: frames are still drawn but bound to nothing.
void Jumbo_RestoreDotMaterial(ZkMaterial* screen)
{
    JumboState& s = g_Jumbo;
    if (s.displayCount == 0)
        return;
    JumboDisplay& d = s.displays[0];
    d.screen = screen;
    if (screen) {
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        ZkMaterial_SetTexMatrix(screen, identity);
    }
    // Both are blanked because the next render binds texture 0 before drawing into texture 1; old
    // dots would otherwise show for one step.
    ClearTexture(&d.textures[0]);
    ClearTexture(&d.textures[1]);
    d.frame = 0;
    d.clock = 0.0f;
    d.current = 0;
    d.shown = -1;
    d.state = 1;
}
