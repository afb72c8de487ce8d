/*
 * Builds a player's head texture, arm-and-leg palette and face morphs in the background, from
 * entries of two data files and items of one package. Model_BuildPlayerEnqueue splits a build into
 * small jobs on a ring, and Model_BuildPlayerStep takes them in order: a read job leaves and is
 * resumed by OnRead, a mask job runs on the spot, and the finish job advances through its morph,
 * compose and upload stages one call at a time. The jobs share a single set of work regions, so
 * builds run strictly one after another. Model_BuildPlayerInit must have given the work buffer,
 * and Model_BuildPlayerInitRecord the record its pixels and palette, before a build is queued.
 */
#include "Game/anim/ModelBuild.h"

#include <cstring>

#include "Game/anim/MorphEntry.h"
#include "Game/anim/PlayerBody.h"
#include "Game/anim/PlayerModels.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zklz.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkmeshvertex.h"
#include "Game/gfx/zkscene.h"

namespace {

// The four mask jobs must stay consecutive: Enqueue makes them as kJobMask1 + k, and Step turns
// the kind back into the group, so kind 7 adds mask[1] from group 1.
enum JobKind : int32_t {
    kJobStart = 0, kJobHead = 1, kJobArmLeg = 3, kJobHair = 5, kJobMask1 = 6, kJobMask4 = 9, kJobFinish = 10,
};
// Where the finish job stands. kJobStart sets it back to kStageMorph, and each stage moves it on
// when its work is complete.
enum Stage : int32_t { kStageMorph = 0, kStageCompose = 1, kStageUpload = 2, kStageDone = 3 };

constexpr uint32_t kTypeDir = ZkRes_FourCC("DIRh");
constexpr uint32_t kTypeData = ZkRes_FourCC("DATh");
constexpr int kFontRows = 32;
// One font row holds 36 glyphs of 16 pixels, A to Z and then 0 to 9, at a byte each: 36 * 16 =
// 576.
constexpr uint32_t kFontStride = 576;
// A record is a 16-bit hair number, low byte first, followed by four signed bytes, one for each
// mask group.
constexpr uint32_t kHeadInfoBytes = 6;
// Work done per step when a build is not made at once: 65536 / 2048 gives 32 steps of composing,
// and a 128-row level takes 32 steps of four rows.
constexpr int kSlicePixels = 2048;
constexpr int kSliceRows = 4;
constexpr uint32_t kPixels = 65536;

// The order is part of the data: name i goes with faceMorph[i] and with byte 112 + i of the player
// record.
constexpr const char* kFaceMorphNames[kHeadFaceMorphs] = {"ears_width", "nose_out",  "mouth_width",
                                                          "chin_out",   "roundness", "neck_width"};

struct Job {
    int32_t kind;
    Ptr32<HeadBuildRecord> build;
};

// A package item and its bytes.
struct Item {
    const uint8_t* data;
    uint32_t size;
};

// The state of the whole builder. The job at readIndex stays in the ring until it is finished, so
// count includes the one being worked on; inFlight keeps the frame callback from stepping again
// while a read is under way. The stage, cursor and level belong to the current finish job, and the
// Items point into the package's memory.
struct Builder {
    Job ring[kHeadJobRing];
    int32_t readIndex, writeIndex, count;
    int32_t inFlight;
    int32_t stage;
    int32_t cursor;
    int32_t level;
    int32_t keepMorphs;
    uint8_t* work;
    ZkFile players, hairs;
    bool playersOpen, hairsOpen;
    ZkResPackage package;
    Item playersDir, hairsDir, masksDir, masks, font, infos;
    bool started;
};
Builder s_b;

// Stands in until services are set, so s_services can be called without a test; the skin texture
// then stays empty.
void NoSharePalette(ZkTexture*, ZkTexture*, ZkClut*) {}
const HeadBuildServices kNoServices = {NoSharePalette};
const HeadBuildServices* s_services = &kNoServices;

uint32_t ReadU32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void WriteU32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Read as signed because a negative hair style or mask means none, and Enqueue makes no job for
// it.
int8_t RecordSigned(const PlayerRecord* p, size_t offset)
{
    int8_t v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(p) + offset, 1);
    return v;
}

uint8_t RecordByte(const PlayerRecord* p, size_t offset) { return reinterpret_cast<const uint8_t*>(p)[offset]; }

Item FindItem(uint32_t type, const char* name)
{
    ZkResItem* item = ZkRes_FindItemRecord("BuildPlayer", type, name);
    if (!item || !item->data)
        return {nullptr, 0};
    return {static_cast<const uint8_t*>(item->data.Get()), Data_GetItemSize(item)};
}

void LookUpItems()
{
    struct Wanted {
        Item* item;
        uint32_t type;
        const char* name;
    } wanted[] = {
        {&s_b.playersDir, kTypeDir, "Players"}, {&s_b.hairsDir, kTypeDir, "Hairs"},
        {&s_b.masksDir, kTypeDir, "Masks"},     {&s_b.masks, kTypeData, "Masks"},
        {&s_b.font, kTypeData, "HairFont_HiRes"}, {&s_b.infos, kTypeData, "Infos"},
    };
    // Items already found are kept, and a missing one is tried again at each call, so the lookup
    // works however late the package arrives.
    for (const Wanted& w : wanted)
        if (!w.item->data)
            *w.item = FindItem(w.type, w.name);
}

// A directory entry {offset, size}; an index outside the directory (or past
// the item's bytes) reads as 0, 0.
void DirEntry(const Item& dir, int64_t index, uint32_t* offset, uint32_t* size)
{
    *offset = *size = 0;
    if (!dir.data || dir.size < 4 || index < 0)
        return;
    // The directory is a count followed by eight-byte entries. Entry 3 has its offset at byte 28
    // and its size at byte 32, so the item must hold at least 36 bytes. Callers take size 0 as
    // nothing to load.
    const uint32_t count = ReadU32(dir.data);
    if (uint64_t(index) >= count || 4 + 8 * uint64_t(index) + 8 > dir.size)
        return;
    *offset = ReadU32(dir.data + 4 + 8 * index);
    *size = ReadU32(dir.data + 8 + 8 * index);
}

int32_t HeadInfoField(int32_t head, int field)
{
    if (!s_b.infos.data && s_b.work)
        LookUpItems();
    if (head <= 0 || !s_b.infos.data)
        return 0;
    // Heads count from 1. Head 3 has bytes 12 to 17: field 0 is the hair in bytes 12 and 13, field
    // 2 the signed byte 15. Head 0, a negative head or one past the table gives 0, which Enqueue
    // takes as a real hair or mask number and not as none.
    const uint64_t at = uint64_t(head - 1) * kHeadInfoBytes;
    if (at + kHeadInfoBytes > s_b.infos.size)
        return 0;
    const uint8_t* r = s_b.infos.data + at;
    if (field == 0)
        return int16_t(uint16_t(r[0] | r[1] << 8));
    return int8_t(r[1 + field]);
}

// Takes the current job off the ring. Clearing inFlight lets the next frame go on with the queue.
void JobDone()
{
    s_b.inFlight = 0;
    s_b.count -= 1;
    s_b.readIndex = (s_b.readIndex + 1) % kHeadJobRing;
}

// Does not test for a full ring: the caller must have made sure that all of its jobs fit.
void Push(int32_t kind, HeadBuildRecord* build)
{
    s_b.ring[s_b.writeIndex] = {kind, build};
    s_b.writeIndex = (s_b.writeIndex + 1) % kHeadJobRing;
    s_b.count += 1;
}

// ---- Morph data -----------------------------------------------------------

// A self-relative field made an address inside [base, base + size), with
// room for `need` bytes there; 0 when it points anywhere else.
uint32_t Resolve(uint8_t* base, uint32_t field, uint32_t need)
{
    const uint32_t v = ReadU32(base + field);
    if (v == 0)
        return 0;
    // The stored value is one more than the distance from the field itself, which leaves 0 free to
    // mean no pointer. A field at 32 holding 9 points to 32 + 9 - 1 = 40. The value is signed, so
    // it may point backwards, and the sum is made in 64 bits so that it cannot wrap before the
    // range test.
    const int64_t at = int64_t(field) + int64_t(int32_t(v)) - 1;
    if (at < 0 || at + int64_t(need) > int64_t(kHeadMorphDataBytes))
        return 0;
    return uint32_t(at);
}

// Tells whether the name's closing zero lies inside the buffer, so that comparing the string later
// cannot run past its end.
bool NameInBuffer(const uint8_t* base, uint32_t at)
{
    return std::memchr(base + at, 0, kHeadMorphDataBytes - at) != nullptr;
}

// The two pointers of the header made absolute; every name of the morph
// list up to its end entry too. A list that leaves the buffer before its end
// entry, or a name outside it, is no list: nothing walks off the buffer.
void RelocateMorphData(uint8_t* data)
{
    // Works in place and turns relative values into addresses, so it may run only once on each
    // fresh copy of the data; a second pass would take the addresses for offsets.
    const uint32_t first = Resolve(data, 32, 1);
    WriteU32(data + 32, first ? Ee_AddrOf(data + first) : 0);
    const uint32_t list = Resolve(data, 36, sizeof(MorphEntry));
    // Cleared first, so that every early way out leaves the record without a list. The address is
    // written only once the end entry has been reached and the names before it have passed.
    WriteU32(data + 36, 0);
    if (!list)
        return;
    for (uint32_t at = list; at + sizeof(MorphEntry) <= kHeadMorphDataBytes; at += sizeof(MorphEntry)) {
        if (int32_t(ReadU32(data + at)) == kMorphEnd) {
            WriteU32(data + 36, Ee_AddrOf(data + list));
            return;
        }
        const uint32_t name = Resolve(data, at + 4, 1);
        // An entry with no name at all is allowed, and MorphStage skips it. A name that is set but
        // does not resolve rejects the whole list.
        if (ReadU32(data + at + 4) != 0 && (!name || !NameInBuffer(data, name))) {
            Game_DebugPrintf("ModelBuild error: a head's morph name lies outside its data\n");
            return;
        }
        WriteU32(data + at + 4, name ? Ee_AddrOf(data + name) : 0);
    }
    Game_DebugPrintf("ModelBuild error: a head's morph list has no end\n");
}

// ---- Read jobs ------------------------------------------------------------

void OnRead(ZkFile* file, void*, uint32_t bytes, void* expected);

// False means no read was started and no callback will come, so the caller must go on to the next
// job itself.
bool StartRead(ZkFile* file, bool open, uint32_t offset, uint8_t* into, uint32_t size)
{
    if (!open || !ZkFile_Seek(file, offset, 0))
        return false;
    // The expected size travels as the user value, which lets OnRead tell a short read from a
    // whole one.
    return ZkFile_ReadAsync(file, into, size, OnRead, reinterpret_cast<void*>(uintptr_t(size))) != 0;
}

// The head's four entries, each checked against the region it goes to.
bool StartHeadRead(const HeadBuildRecord* b)
{
    uint32_t offset[4], size[4];
    for (int k = 0; k < 4; ++k)
        DirEntry(s_b.playersDir, 4 * int64_t(b->texHead) + k, &offset[k], &size[k]);
    // Summed in 64 bits, since four 32-bit sizes from the file could wrap and pass the limit
    // below.
    const uint64_t sum = uint64_t(size[0]) + size[1] + size[2] + size[3];
    if (sum == 0)
        return false;
    if (size[0] > kHeadSkinBytes || size[1] > kHeadPaletteBytes || size[2] > kHeadMorphDataBytes ||
        size[3] > kHeadSpareBytes || sum > kHeadReadBytes) {
        Game_DebugPrintf("ModelBuild error: head %d's data does not fit its buffers\n", int(b->texHead));
        return false;
    }
    // One read fetches all four entries from the first one's offset, so they must lie back to back
    // in the file in directory order.
    return StartRead(&s_b.players, s_b.playersOpen, offset[0], s_b.work + kHeadReadBuffer, uint32_t(sum));
}

void FinishHeadRead(HeadBuildRecord* b)
{
    // The sizes are looked up again rather than kept from the start of the read, so texHead must
    // not change while the read is under way.
    uint32_t offset, size[4];
    for (int k = 0; k < 4; ++k)
        DirEntry(s_b.playersDir, 4 * int64_t(b->texHead) + k, &offset, &size[k]);
    const uint8_t* p = s_b.work + kHeadReadBuffer;
    std::memcpy(s_b.work + kHeadSkinPalette, p, size[0]);
    p += size[0];
    std::memcpy(s_b.work + kHeadArmLegPalette, p, size[1]);
    p += size[1];
    if (size[2] && b->morphData) {
        uint8_t* morph = b->morphData.Get();
        // Clears what a longer earlier head left behind. A head without morph data skips this and
        // keeps the list the record already had.
        std::memset(morph, 0, kHeadMorphDataBytes);
        std::memcpy(morph, p, size[2]);
        RelocateMorphData(morph);
    }
    p += size[2];
    if (size[3])
        std::memcpy(s_b.work + kHeadSpare, p, size[3]);
}

void OnRead(ZkFile* file, void*, uint32_t bytes, void* expected)
{
    // The queue may have been emptied or the buffer freed since the read began; there is then no
    // job to finish.
    if (s_b.count == 0 || !s_b.work)
        return;
    const Job job = s_b.ring[s_b.readIndex];
    HeadBuildRecord* b = job.build.Get();
    // A short or failed read leaves the regions as they were.
    const bool whole = bytes == uint32_t(uintptr_t(expected)) && file->status == kZkFileOk;
    // Head and hair data arrive in the shared read buffer and are unpacked from there. An
    // arm-and-leg palette needs no work, because it was read straight to its place.
    if (whole && job.kind == kJobHead) {
        FinishHeadRead(b);
    } else if (whole && job.kind == kJobHair) {
        const int32_t n = ZkLz_DecompressBounded(s_b.work + kHeadReadBuffer, bytes, s_b.work + kHeadHairPalette,
                                                 kHeadReadBytes);
        if (n != int32_t(kHeadReadBytes))
            Game_DebugPrintf("ModelBuild error: hair %d is damaged\n", int(b->hair));
    }
    // The order matters: the finished job must leave the ring first, or the step would start the
    // same read again. Stepping from the callback starts the next job without waiting for a frame.
    JobDone();
    Model_BuildPlayerStep();
}

void AddMask(int group, int32_t index)
{
    // An index past its group's 16 would take another group's mask.
    if (index >= 16)
        return;
    uint32_t offset, size;
    // Each group has 16 directory entries, so mask 5 of group 2 is entry 37.
    DirEntry(s_b.masksDir, int64_t(index) + 16 * group, &offset, &size);
    if (size == 0 || !s_b.masks.data || uint64_t(offset) + size > s_b.masks.size)
        return;
    // The read buffer serves as scratch space: jobs run one at a time, so no read is using it, and
    // earlier data has already been unpacked from it.
    uint8_t* mask = s_b.work + kHeadReadBuffer;
    if (ZkLz_DecompressBounded(s_b.masks.data + offset, size, mask, kHeadPlaneBytes) != int32_t(kHeadPlaneBytes)) {
        Game_DebugPrintf("ModelBuild error: mask %d of group %d is damaged\n", int(index), group);
        return;
    }
    uint8_t* sum = s_b.work + kHeadMaskSum;
    for (uint32_t i = 0; i < kHeadPlaneBytes; ++i) {
        // Masks add up and stop at full strength: 200 and 100 give 255, where a plain byte sum
        // would wrap to 44.
        const uint32_t v = uint32_t(sum[i]) + mask[i];
        sum[i] = uint8_t(v > 255 ? 255 : v);
    }
}

// ---- Stages ---------------------------------------------------------------

void ShaveText(const char* text, int length, const int* xs, int row)
{
    if (!s_b.font.data || s_b.font.size < kFontRows * kFontStride)
        return;
    uint8_t* sum = s_b.work + kHeadMaskSum;
    for (int i = 0; i < length && text[i]; ++i) {
        const char c = text[i];
        int g;
        // 'C' is glyph 2 and '7' is glyph 33. Other characters, lower case included, draw nothing
        // but still use up their position in xs.
        if (c >= 'A' && c <= 'Z')
            g = c - 'A';
        else if (c >= '0' && c <= '9')
            g = 26 + (c - '0');
        else
            continue;
        for (int r = 0; r < kFontRows; ++r)
            for (int k = 0; k < 16; ++k) {
                uint8_t& a = sum[(2 * row + r) * 256 + 2 * xs[i] + k];
                // The glyph takes hair away. A solid font pixel of 255 leaves 0, so skin shows
                // there, while an empty one turns 200 into 200 * 255 >> 8 = 199.
                a = uint8_t(a * (255 - s_b.font.data[r * kFontStride + 16 * g + k]) >> 8);
            }
    }
}

// Runs in one step once the reads and masks are done, since it needs the morph list, the palette
// and the mask sum complete. It cuts the text into the mask sum before the compose stage uses it.
void MorphStage(HeadBuildRecord* b)
{
    PlayerRecord* player = b->player.Get();
    MorphEntry* list = Model_GetHeadMorphList(b);
    for (int i = 0; i < kHeadFaceMorphs; ++i) {
        MorphEntry* found = nullptr;
        for (MorphEntry* e = list; e && e->kind != kMorphEnd; ++e) {
            if (!e->name || ZkString_CompareInsensitive(e->name.Get(), kFaceMorphNames[i]) != 0)
                continue;
            // Record bytes and morph values differ by a factor of 20. With keepMorphs a byte of 5
            // sets every entry of that name to 0.25; without it the first entry's 0.25 is stored
            // in the player as 5, and a name that is not found stores 0.
            if (b->keepMorphs)
                e->value = b->faceMorph[i] * 0.05f;
            else if (!found)
                found = e;
        }
        if (!b->keepMorphs && player) {
            int v = found ? int(found->value * 20.0f) : 0;
            // Held to the range of a signed byte, which is how Model_BuildPlayerReadLooks reads it
            // back.
            v = v < -128 ? -128 : (v > 127 ? 127 : v);
            reinterpret_cast<uint8_t*>(player)[112 + i] = uint8_t(int8_t(v));
        }
    }
    Model_ApplyBodyMorphs(list, player);

    if (b->skinClut.entries) {
        const uint8_t* palette = s_b.work + kHeadArmLegPalette;
        // The colours come from the head's own palette, or from the other head's if an arm-and-leg
        // job replaced it. The 16-bit branch writes the entries itself and so must place each at
        // its swizzled index.
        for (uint32_t i = 0; i < 256 && i < b->skinClut.count; ++i) {
            const uint32_t c = ReadU32(palette + 4 * i);
            if (b->skinClut.entryBits == 16) {
                const uint16_t h = ZkClut_ColorTo16(c);
                uint8_t* at = b->skinClut.entries.Get() + 2 * ZkClut_SwizzleIndex(i);
                std::memcpy(at, &h, 2);
            } else {
                ZkClut_SetColor(&b->skinClut, i, c);
            }
        }
        ZkClut_EndUpdate();
    }

    if (!b->noHairText) {
        static const int kSecondX[2] = {22, 33};
        // The text runs over the side edge of the plane: the first two letters start at columns
        // 220 and 238, the last two at 2 and 20.
        static const int kTeamX[4] = {110, 119, 1, 10};
        ShaveText(b->secondText, 2, kSecondX, 16);
        ShaveText(b->teamText, 4, kTeamX, 23);
    }
    s_b.cursor = 0;
    s_b.stage = kStageCompose;
}

// The (w / 2) x (h / 2) image from 2 x 2 blocks, in place.
void Reduce(int w, int h)
{
    // Works in place because a result never lands on a pixel still to be read: block (x, y) starts
    // at 2 * y * w + 2 * x and its result goes to y * (w / 2) + x, which is never later.
    uint8_t* img = s_b.work + kHeadComposite;
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x) {
            uint32_t c[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint32_t p = ReadU32(img + 4 * ((2 * y + dy) * w + 2 * x + dx));
                    for (int k = 0; k < 3; ++k)
                        c[k] += (p >> (8 * k)) & 0xFFu;
                    const uint32_t a = p >> 24;
                    // Alpha runs to 128 and is averaged on a scale of 255. Four pixels at 128 sum
                    // to 1020 and come back as 128; two at 128 and two at 0 sum to 510 and give
                    // 64.
                    c[3] += a ? 2 * a - 1 : 0;
                }
            const uint32_t a = ((c[3] >> 2) + 1) >> 1;
            WriteU32(img + 4 * (y * (w / 2) + x), (c[0] >> 2) | (c[1] >> 2) << 8 | (c[2] >> 2) << 16 | a << 24);
        }
}

void ComposeStage(HeadBuildRecord* b)
{
    const int n = b->buildAtOnce ? int(kPixels) : kSlicePixels;
    const uint8_t* w = s_b.work;
    for (int i = s_b.cursor; i < s_b.cursor + n && i < int(kPixels); ++i) {
        const uint32_t A = ReadU32(w + kHeadSkinPalette + 4 * w[kHeadSkinTexels + i]);
        const uint32_t B = ReadU32(w + kHeadHairPalette + 4 * w[kHeadHairTexels + i]);
        // Hair shows only where both its own coverage and the mask sum allow it. With 200 and 128
        // the weight is 100, the alpha (256 - 100) >> 1 = 78, and a skin channel of 200 under a
        // hair channel of 50 becomes (50 * 100 + 200 * 155) >> 8 = 140. Alpha thus falls from 128
        // on bare skin to 1 at the greatest weight, 254.
        const uint32_t f = (uint32_t(w[kHeadHairCoverage + i]) * w[kHeadMaskSum + i]) >> 8;
        uint32_t out = ((256 - f) >> 1) << 24;
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = (A >> (8 * k)) & 0xFFu, bb = (B >> (8 * k)) & 0xFFu;
            out |= ((bb * f + a * (255 - f)) >> 8) << (8 * k);
        }
        WriteU32(s_b.work + kHeadComposite + 4 * uint32_t(i), out);
    }
    s_b.cursor += n;
    if (s_b.cursor >= int(kPixels)) {
        // The picture is composed at the source size and halved once, from 256 to 128, which makes
        // it the texture's top level.
        Reduce(b->srcWidth, b->srcHeight);
        s_b.cursor = 0;
        s_b.level = 0;
        s_b.stage = kStageUpload;
    }
}

// Copies the composite into one mip level, a few rows per step unless the build is made at once,
// which takes a whole level per step.
void UploadStage(HeadBuildRecord* b)
{
    ZkTexture* t = &b->headTexture;
    const int w = b->dstWidth >> s_b.level, h = b->dstHeight >> s_b.level;
    const int rows = b->buildAtOnce ? h : kSliceRows;
    for (int y = s_b.cursor; y < s_b.cursor + rows && y < h; ++y)
        for (int x = 0; x < w; ++x)
            ZkTexture_SetPixel(t, x, y, 0, s_b.level, ReadU32(s_b.work + kHeadComposite + 4 * uint32_t(y * w + x)));
    s_b.cursor += rows;
    if (s_b.cursor < h)
        return;
    // Overwrites the level just copied with the next smaller one, so it must wait until the last
    // row has been uploaded.
    Reduce(w, h);
    s_b.cursor = 0;
    s_b.level += 1;
    if (s_b.level >= t->levels || (w >> 1) == 0) {
        ZkTexture_EndUpdate();
        s_b.stage = kStageDone;
    }
}

// Matches by id and not by address, so a copy of a player's record finds the same model.
HeadBuildRecord* FindRecordOf(const PlayerRecord* player)
{
    if (!player)
        return nullptr;
    PlayerModelSet& set = g_PlayerModels;
    for (int i = 0; i < set.instanceCount && i < kModelMaxInstances; ++i) {
        const PlayerRecord* p = set.instances[i].player.Get();
        if (p && p->id == player->id)
            return &set.instances[i].build;
    }
    return nullptr;
}

// The target needs max + 1 bytes. Clearing it all first ends the text with a zero, and a null text
// leaves it empty.
void CopyText(char* to, int max, const char* text)
{
    std::memset(to, 0, size_t(max) + 1);
    for (int i = 0; text && i < max && text[i]; ++i)
        to[i] = text[i];
}

struct BakeState {
    const HeadBakeParams* params;
};

bool BakeVertex(float*, int, float* uv, int, float*, int, float* color, void* user)
{
    if (!color)
        return true;
    const HeadBakeParams* p = static_cast<BakeState*>(user)->params;
    const uint32_t s = ZkTexture_SampleTrilinear(p->texture.Get(), 1, 1, 0, uv[0], uv[1], 0, float(p->level));
    const int a8 = ZkClut_DoubleAlpha(s >> 24);
    // Only the vertex's alpha is replaced. A sample of 255 with scale 0.5 and bias 0.25 gives
    // 0.75, and results outside 0 to 1 are clamped.
    float a = float(a8) / 255.0f * p->scale + p->bias;
    color[3] = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
    return true;
}

} // namespace

void Model_SetHeadBuildServices(const HeadBuildServices* services)
{
    // The pointer is kept, so the services must outlive their use here. They must be set before
    // Model_BuildPlayerInitRecord, which is where sharePalette is called.
    s_services = services && services->sharePalette ? services : &kNoServices;
}

void Model_BuildPlayerStartModule()
{
    s_b.inFlight = 0;
    // The list takes each callback once.
    ZkLib_AddFrameCallback(Model_BuildPlayerFrame);
    s_b.started = true;
}

void Model_BuildPlayerStopModule()
{
    ZkLib_RemoveFrameCallback(Model_BuildPlayerFrame);
    s_b.started = false;
}

void Model_BuildPlayerInit()
{
    if (s_b.work)
        Model_BuildPlayerShutdown();
    s_b.playersDir = s_b.hairsDir = s_b.masksDir = s_b.masks = s_b.font = s_b.infos = {};
    s_b.readIndex = s_b.writeIndex = s_b.count = 0;
    s_b.inFlight = 0;
    // Without this buffer the builder stays off: Enqueue queues nothing and Step drops whatever is
    // in the ring.
    s_b.work = static_cast<uint8_t*>(ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), kHeadWorkBytes));
    if (!s_b.work) {
        Game_DebugPrintf("ModelBuild error: no room for the head builder\n");
        return;
    }
    std::memset(s_b.work, 0, kHeadWorkBytes);
    std::memset(&s_b.players, 0, sizeof s_b.players);
    std::memset(&s_b.hairs, 0, sizeof s_b.hairs);
    s_b.playersOpen = ZkFile_Open(&s_b.players, "Players.DAT") != 0;
    s_b.hairsOpen = ZkFile_Open(&s_b.hairs, "HairTest.DAT") != 0;
    ZkRes_LoadPackage("BuildPlayer", "Build.iff", &s_b.package, nullptr, nullptr);
}

void Model_BuildPlayerShutdown()
{
    // A read still in flight writes into the buffer: it lands first. Jobs
    // not started are dropped with the buffer.
    while (s_b.inFlight && s_b.count && s_b.work)
        if (ZkLib_Service())
            break;
    s_b.readIndex = s_b.writeIndex = s_b.count = 0;
    s_b.inFlight = 0;
    ZkRes_UnloadPackage("BuildPlayer");
    if (s_b.playersOpen)
        ZkFile_Close(&s_b.players);
    if (s_b.hairsOpen)
        ZkFile_Close(&s_b.hairs);
    s_b.playersOpen = s_b.hairsOpen = false;
    if (s_b.work)
        ZkHeap_Free(s_b.work);
    s_b.work = nullptr;
    // These pointed into the package just unloaded, and LookUpItems would keep any that were not
    // null.
    s_b.playersDir = s_b.hairsDir = s_b.masksDir = s_b.masks = s_b.font = s_b.infos = {};
}

int Model_IsPlayerBuildIdle() { return s_b.count == 0 ? 1 : 0; }

// Overwrites the record's pointers without freeing them, so a record used before must go through
// Model_BuildPlayerFreeRecord first. It does not choose a look; that is left to
// Model_BuildPlayerReadLooks or Model_BuildPlayerSetRosterHead.
void Model_BuildPlayerInitRecord(HeadBuildRecord* build)
{
    if (!build)
        return;
    build->built = 0;
    build->srcWidth = build->srcHeight = 256;
    build->dstWidth = build->dstHeight = 128;
    ZkTexture_InitEmpty(&build->headTexture, 128, 128, 32, 5);
    build->headTexture.flags |= kZkTextureTcc | kZkTextureLoaded;
    build->headTexture.ta1 = 128;
    // The levels one after another, in the pixels as in video memory; the
    // texture cache reserves up to where they end.
    build->headTexture.pixelBytes = 0;
    // With five levels the offsets are 0, 65536, 81920, 86016 and 87040, and the pixels end at
    // 87296.
    for (int level = 0; level < build->headTexture.levels; ++level) {
        build->headTexture.levelOffset[level] = build->headTexture.pixelBytes;
        build->headTexture.pixelBytes += uint32_t((128 >> level) * (128 >> level) * 4);
    }
    build->headTexture.clutOffset = build->headTexture.pixelBytes;
    if (ZkTexture_AllocPixels(&build->headTexture))
        std::memset(build->headTexture.pixels.Get(), 0, build->headTexture.pixelBytes);
    std::memset(&build->skinClut, 0, sizeof build->skinClut);
    build->skinClut.entryBits = 32;
    build->skinClut.count = 256;
    build->skinClut.entryBytes = 1024;
    build->skinClut.flags = kZkClutUsable;
    ZkClut_UpdateHeader(&build->skinClut);
    if (ZkClut_AllocData(&build->skinClut))
        std::memset(build->skinClut.entries.Get(), 0, build->skinClut.entryBytes);
    // Zeroed so that its pixels stay null when there is no arm-and-leg texture to share, which
    // Model_BuildPlayerGetSkinTexture tests.
    std::memset(&build->skinTexture, 0, sizeof build->skinTexture);
    if (auto* armLeg = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "ArmLegTex")))
        s_services->sharePalette(&build->skinTexture, armLeg, &build->skinClut);
    build->morphData = static_cast<uint8_t*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), kHeadMorphDataBytes));
    if (build->morphData)
        std::memset(build->morphData.Get(), 0, kHeadMorphDataBytes);
    std::memset(build->teamText, 0, sizeof build->teamText);
    std::memset(build->secondText, 0, sizeof build->secondText);
}

void Model_BuildPlayerReadLooks(HeadBuildRecord* build, const PlayerRecord* p)
{
    if (!build || !p)
        return;
    // Created heads come in groups of twelve. With bytes 90, 91 and 97 at 2, 7 and 3, the base is
    // kHeadCreatedBase + 24, texHead is base + 7, and paletteHead is base + 3 + 6, because face 7
    // lies outside 0 to 5.
    const int32_t base = kHeadCreatedBase + 12 * RecordByte(p, 90);
    build->texHead = base + RecordByte(p, 91);
    const int8_t face = RecordSigned(p, 91);
    if (p->created || p->id >= kHeadCreatedBase)
        build->paletteHead = base + RecordByte(p, 97) + (face < 0 || face > 5 ? 6 : 0);
    else
        build->paletteHead = Player_GetPortraitId(p);
    const int8_t style = RecordSigned(p, 81);
    build->noHairText = style == 2 ? 1 : 0;
    // Each value of byte 92 has 20 styles: 2 with style 4 is kHeadCreatedHairBase + 44. A negative
    // style is passed on as it is, and no hair is loaded.
    build->hair = style >= 0 ? kHeadCreatedHairBase + 20 * RecordByte(p, 92) + style : style;
    // Unlike the other three this one is unsigned, so it is never negative and gets a job each
    // time; AddMask ignores it from 16 up.
    build->mask[0] = RecordByte(p, 93);
    build->mask[1] = RecordSigned(p, 94);
    build->mask[2] = RecordSigned(p, 95);
    build->mask[3] = RecordSigned(p, 96);
    for (int i = 0; i < kHeadFaceMorphs; ++i)
        build->faceMorph[i] = float(RecordSigned(p, 112 + size_t(i)));
}

int32_t Model_GetHeadInfoHair(int32_t head) { return HeadInfoField(head, 0); }
int32_t Model_GetHeadInfoMask1(int32_t head) { return HeadInfoField(head, 1); }
int32_t Model_GetHeadInfoMask2(int32_t head) { return HeadInfoField(head, 2); }
int32_t Model_GetHeadInfoMask3(int32_t head) { return HeadInfoField(head, 3); }
int32_t Model_GetHeadInfoMask4(int32_t head) { return HeadInfoField(head, 4); }

void Model_BuildPlayerSetRosterHead(HeadBuildRecord* build, int head, int noHairText)
{
    if (!build)
        return;
    // With both heads the same, Enqueue adds no arm-and-leg job and the palette read with the head
    // is used.
    build->texHead = build->paletteHead = head;
    build->hair = Model_GetHeadInfoHair(head);
    build->mask[0] = Model_GetHeadInfoMask1(head);
    build->mask[1] = Model_GetHeadInfoMask2(head);
    build->mask[2] = Model_GetHeadInfoMask3(head);
    build->mask[3] = Model_GetHeadInfoMask4(head);
    build->noHairText = noHairText ? 1 : 0;
}

void Model_BuildPlayerSetAtOnce(HeadBuildRecord* build, int flag)
{
    if (build)
        build->buildAtOnce = flag ? 1 : 0;
}

void Model_BuildPlayerSetKeepMorphs(int flag) { s_b.keepMorphs = flag; }

void Model_BuildPlayerEnqueue(HeadBuildRecord* build)
{
    // The switch belongs to this build alone.
    const int keep = s_b.keepMorphs;
    // Used up even when the call below queues nothing, so a refused build cannot pass the switch
    // on to the next one.
    s_b.keepMorphs = 0;
    if (!build || !s_b.work)
        return;
    build->keepMorphs = keep ? 1 : 0;
    if (!build->player)
        for (ModelInstance& instance : g_PlayerModels.instances)
            if (&instance.build == build)
                build->player = instance.player;
    // Start, head and finish are always needed, and the palette, the hair and four masks can bring
    // it to nine. Either all the jobs go in or none, since a build without its finish job would
    // never be completed.
    int jobs = 3 + (build->paletteHead != build->texHead) + (build->hair >= 0);
    for (int32_t m : build->mask)
        jobs += m >= 0;
    if (s_b.count + jobs > kHeadJobRing) {
        Game_DebugPrintf("ModelBuild warning: the build queue is full\n");
        return;
    }
    // The order is required: start clears the mask sum before masks are added, the arm-and-leg
    // palette must land after the head's own because both use the same region, and finish needs
    // all of them. The ring keeps the record's address, so the record must stay in place until its
    // build is done.
    Push(kJobStart, build);
    Push(kJobHead, build);
    if (build->paletteHead != build->texHead)
        Push(kJobArmLeg, build);
    if (build->hair >= 0)
        Push(kJobHair, build);
    for (int k = 0; k < 4; ++k)
        if (build->mask[k] >= 0)
            Push(kJobMask1 + k, build);
    Push(kJobFinish, build);
}

void Model_BuildPlayerWaitIdle()
{
    while (!Model_IsPlayerBuildIdle()) {
        // Until the module is started no frame callback is registered, so the queue has to be
        // stepped from this loop.
        if (!s_b.started)
            Model_BuildPlayerFrame();
        // A nonzero result ends the wait with jobs possibly still in the queue.
        if (ZkLib_Service())
            break;
    }
}

void Model_BuildPlayerFreeRecord(HeadBuildRecord* build)
{
    if (!build)
        return;
    // Queued jobs hold the record's address and write into its buffers, so nothing is freed before
    // the wait.
    Model_BuildPlayerWaitIdle();
    if (build->morphData)
        ZkHeap_Free(build->morphData.Get());
    build->morphData = nullptr;
    ZkClut_FreeData(&build->skinClut);
    ZkTexture_FreePixels(&build->headTexture);
}

// The text is cut at four characters and used by the next build's morph stage; a head already
// built does not change until it is queued again.
void Model_SetHairTextForPlayer(const PlayerRecord* player, const char* text)
{
    if (HeadBuildRecord* b = FindRecordOf(player))
        CopyText(b->teamText, 4, text);
}

void Model_SetSecondHairText(const PlayerRecord* player, const char* text)
{
    if (HeadBuildRecord* b = FindRecordOf(player))
        CopyText(b->secondText, 2, text);
}

MorphEntry* Model_GetHeadMorphList(const HeadBuildRecord* build)
{
    // The list address stands at byte 36 of the morph data, where RelocateMorphData puts it;
    // before the first head is read that word is zero.
    if (!build || !build->morphData)
        return nullptr;
    return Ee_FromAddr<MorphEntry>(ReadU32(build->morphData.Get() + 36));
}

// Until it is built the model keeps its package's face.
ZkTexture* Model_BuildPlayerGetHeadTexture(HeadBuildRecord* build)
{
    return build && build->built && build->headTexture.pixels ? &build->headTexture : nullptr;
}

// The skin texture is only made when the arm-and-leg texture was there to
// share its pixels, and coloured once the head is built.
ZkTexture* Model_BuildPlayerGetSkinTexture(HeadBuildRecord* build)
{
    return build && build->built && build->skinTexture.pixels ? &build->skinTexture : nullptr;
}

const MorphEntry* Model_BuildPlayerGetMorphList(const HeadBuildRecord* build) { return Model_GetHeadMorphList(build); }

void Model_BuildPlayerFrame()
{
    // Waiting for the resource loader gives the builder's package time to arrive before its items
    // are looked up.
    if (ZkRes_IsIdle() && !s_b.inFlight && s_b.count)
        Model_BuildPlayerStep();
}

void Model_BuildPlayerStep()
{
    if (!s_b.work) {
        s_b.readIndex = s_b.writeIndex = s_b.count = 0;
        return;
    }
    LookUpItems();
    while (s_b.count) {
        const Job job = s_b.ring[s_b.readIndex];
        HeadBuildRecord* b = job.build.Get();
        // Set before the read is started, so that the callback is what clears it.
        s_b.inFlight = 1;
        uint32_t offset, size;
        switch (job.kind) {
        case kJobStart:
            s_b.stage = kStageMorph;
            std::memset(s_b.work + kHeadMaskSum, 0, kHeadPlaneBytes);
            break;
        case kJobHead:
            // Once a read has started the loop must leave, and OnRead goes on from there. If none
            // could start, the job is dropped and the build continues with what the regions
            // already hold.
            if (StartHeadRead(b))
                return;
            break;
        case kJobArmLeg:
            // Entry 1 of a head's four is its palette, the same one StartHeadRead fetches as its
            // second part.
            DirEntry(s_b.playersDir, 4 * int64_t(b->paletteHead) + 1, &offset, &size);
            if (size > kHeadPaletteBytes)
                Game_DebugPrintf("ModelBuild error: palette of head %d is too large\n", int(b->paletteHead));
            else if (size && StartRead(&s_b.players, s_b.playersOpen, offset, s_b.work + kHeadArmLegPalette, size))
                return;
            break;
        case kJobHair:
            DirEntry(s_b.hairsDir, b->hair, &offset, &size);
            if (size > kHeadReadBytes)
                Game_DebugPrintf("ModelBuild error: hair %d is too large\n", int(b->hair));
            else if (size && StartRead(&s_b.hairs, s_b.hairsOpen, offset, s_b.work + kHeadReadBuffer, size))
                return;
            break;
        case kJobFinish:
            // No read is pending during the stages. Clearing this lets the frame callback return
            // to the same job, which stays in the ring until kStageDone.
            s_b.inFlight = 0;
            if (s_b.stage == kStageMorph) {
                MorphStage(b);
                return;
            }
            if (s_b.stage == kStageCompose) {
                ComposeStage(b);
                return;
            }
            if (s_b.stage == kStageUpload) {
                UploadStage(b);
                return;
            }
            // Built: the next build starts on the next frame.
            if (b)
                b->built = 1;
            JobDone();
            return;
        default:
            if (job.kind >= kJobMask1 && job.kind <= kJobMask4)
                AddMask(job.kind - kJobMask1, b->mask[job.kind - kJobMask1]);
            break;
        }
        JobDone();
    }
}

void Model_BakeVertexAlpha(ZkScene* instance, ZkMaterial* material, const HeadBakeParams* params)
{
    if (!instance || !material || !params || !params->texture || !instance->materials)
        return;
    const ZkMaterial* first = instance->materials.Get();
    // The material must be an element of this instance's own array, since its index there is what
    // selects the vertices in each mesh.
    if (material < first || material >= first + instance->materialCount)
        return;
    const uint32_t index = uint32_t(material - first);
    BakeState state{params};
    for (uint32_t i = 0; instance->meshes && i < instance->meshCount; ++i)
        ZkMesh_ForEachVertex(&instance->meshes[i], index, BakeVertex, &state);
}
