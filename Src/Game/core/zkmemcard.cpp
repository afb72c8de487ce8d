/*
 * Presents PlayStation 2 memory cards, plugged in directly or through a multitap, as devices of
 * the file layer, and creates and deletes saves on them as step-by-step jobs. ZkMemCard_Poll, a
 * frame callback, probes one position at a time; ZkMemCard_OnOperationDone collects the result,
 * which attaches or removes the device or moves that slot's job on. At most one command is
 * recorded as under way, in s_mc.pending, so card access first waits for that record to empty.
 * Lookups share two cached listings, one of the root and one of a single save. ZkMemCard_Init must
 * run before the device operations.
 */
#include "Game/core/zkmemcard.h"

#include <bit>
#include <climits>
#include <cstddef>
#include <initializer_list>

#include "Game/core/zkiop.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"
#include "Platform/mc/mc.h"
#include "Platform/pad/pad.h"

static_assert(std::endian::native == std::endian::little, "icon.sys is written as it lies in memory");
// The structure's bytes go to the card unchanged, so padding that shifted a field would spoil
// icon.sys. The sizes follow from the offsets: sixteen background words take 64 bytes from 16 to
// 80, and the three icon names lie 64 bytes apart at 260, 324 and 388.
static_assert(offsetof(ZkMemCardIconSys, secondLineOffset) == 6);
static_assert(offsetof(ZkMemCardIconSys, backgroundAlpha) == 12);
static_assert(offsetof(ZkMemCardIconSys, background) == 16);
static_assert(offsetof(ZkMemCardIconSys, lightDirection) == 80);
static_assert(offsetof(ZkMemCardIconSys, lightColour) == 128);
static_assert(offsetof(ZkMemCardIconSys, ambient) == 176);
static_assert(offsetof(ZkMemCardIconSys, title) == 192);
static_assert(offsetof(ZkMemCardIconSys, listIcon) == 260);
static_assert(offsetof(ZkMemCardIconSys, copyIcon) == 324);
static_assert(offsetof(ZkMemCardIconSys, deleteIcon) == 388);
static_assert(offsetof(ZkMemCardIconSys, reserved2) == 452);

namespace {

// Least time in seconds between two polls that do work; a frame that comes sooner returns at once.
constexpr float kPollInterval = 0.015f;
// The cursor is raised before it is used, so from -5 the first four polls reach -4 to -1 and
// return, and the fifth probes slot 0.
constexpr int kFirstCursor = -5;
constexpr int kPreSyncWait = 9999;
constexpr int kPathSize = 160;
// Room for the directory setting (at most kZkMemCardMaxName - 1 characters), a save name of up to
// kZkMemCardMaxName and the terminator, so a checked name always fits behind its prefix.
constexpr int kDirNameSize = 2 * kZkMemCardMaxName + 1;
constexpr int kRefused = -1;               // a command the platform did not take
constexpr int kOpenCreateReadWrite = kMcOpenCreate | kMcOpenReadWrite;  // 0x203

// The index in this table is the slot number used throughout. "P0:" and "P0A:" both mean port 0,
// position 0; the multitap flag tells them apart, and polling picks whichever matches what stands
// in the port. The last three values are port, position on the port and flags.
ZkMemCardSlot s_slotTable[kZkMemCardSlots] = {
    {"P0:", u"memory card (PS2) in MEMORY CARD slot 1", u"MEMORY CARD slot 1", 0, 0, 0},
    {"P1:", u"memory card (PS2) in MEMORY CARD slot 2", u"MEMORY CARD slot 2", 1, 0, 0},
    {"P0A:", u"memory card (PS2) in MEMORY CARD slot 1-A", u"MEMORY CARD slot 1-A", 0, 0, kZkMemCardOnMultitap},
    {"P0B:", u"memory card (PS2) in MEMORY CARD slot 1-B", u"MEMORY CARD slot 1-B", 0, 1, kZkMemCardOnMultitap},
    {"P0C:", u"memory card (PS2) in MEMORY CARD slot 1-C", u"MEMORY CARD slot 1-C", 0, 2, kZkMemCardOnMultitap},
    {"P0D:", u"memory card (PS2) in MEMORY CARD slot 1-D", u"MEMORY CARD slot 1-D", 0, 3, kZkMemCardOnMultitap},
    {"P1A:", u"memory card (PS2) in MEMORY CARD slot 2-A", u"MEMORY CARD slot 2-A", 1, 0, kZkMemCardOnMultitap},
    {"P1B:", u"memory card (PS2) in MEMORY CARD slot 2-B", u"MEMORY CARD slot 2-B", 1, 1, kZkMemCardOnMultitap},
    {"P1C:", u"memory card (PS2) in MEMORY CARD slot 2-C", u"MEMORY CARD slot 2-C", 1, 2, kZkMemCardOnMultitap},
    {"P1D:", u"memory card (PS2) in MEMORY CARD slot 2-D", u"MEMORY CARD slot 2-D", 1, 3, kZkMemCardOnMultitap},
};

// A window onto a card's root listing: entries[0] is root entry `start`, and `count` entries are
// valid. Port and slot say whose card it describes, so a lookup for another card reads afresh.
struct RootListing {
    int32_t port, slot;            // -1: empty
    uint32_t start, count;
    McDirEntry entries[kZkMemCardRootWindow];
};

// The same kind of window for the files inside one save. The directory name is part of its key,
// since one card holds many saves.
struct SaveListing {
    int32_t port, slot;            // -1: empty
    uint32_t start, count;
    McDirEntry entries[kZkMemCardSaveWindow];
    char dirName[kDirNameSize];
};

// The command given to the library whose result has not been collected yet. Its completion is
// routed by `slot` and `command`.
struct Pending {
    int32_t command;               // -1: none
    int32_t slot;
    ZkFile* file;
    // Set on the probe that follows a format, so that the end of this probe also completes the
    // file request.
    uint32_t completeOnDone;
    uint32_t count;                // the bytes asked of a read or write
    uint32_t fromRequest;          // a file-system request waits for this command
};

// ZkMemCard_Init clears this whole structure to zero, so a field whose idle value is not zero
// (cursor, pending, the listings' port and slot) has to be set again afterwards.
struct ZkMemCardState {
    ZkMemCardSlot* slots;
    ZkMemCardIconSys iconSys;
    uint32_t suspended;
    float lastPoll;
    ZkPortDevice portDevices[kZkMemCardSlots];
    ZkFileDevice devices[kZkMemCardSlots];
    int32_t cursor;
    Pending pending;
    RootListing root;
    SaveListing save;
    uint32_t running;              // the platform library started
};
ZkMemCardState s_mc;

// The settings live outside the state: the game writes them before start-up.
struct IconFile {
    char name[kZkMemCardIconNameSize];
    const void* data;
    uint32_t size;
};
// Icons 0, 1 and 2 are the list, copy and delete icons. The directory text is put in front of a
// save name to form its directory on the card.
struct {
    char title[kZkMemCardMaxTitle + 1];
    char directory[kZkMemCardMaxName];
    IconFile icons[3];
} s_settings;

// One table shared by the devices; an operation finds its card through the device's driverData.
ZkFileDeviceOps s_ops;

void SetPresent(int result, int slot, bool force);

// The volatile counter keeps the compiler from dropping a loop that has no other effect.
void BusyWait(int count)
{
    for (volatile int i = count; i > 0;)
        i = i - 1;
}

constexpr Pending kNoPending = {-1, -1, nullptr, 0, 0, 0};

// Turns a device back into its slot number. Null gives -1, and so does a device that is not the
// very element of s_mc.devices its driverData names; the range is tested first so that a foreign
// value never indexes the array.
int SlotOf(const ZkFileDevice* device)
{
    if (!device)
        return -1;
    auto index = reinterpret_cast<uintptr_t>(device->driverData);
    return index < uintptr_t(kZkMemCardSlots) && device == &s_mc.devices[index] ? int(index) : -1;
}

bool HasIconData(const IconFile& icon) { return icon.data && icon.size != 0; }

// Rounds up to whole kilobytes: 0 gives 0, 1 and 1024 give 1, 1025 gives 2. Adding the remainder
// separately avoids the overflow that bytes + 1023 would have near the top of the range.
uint32_t KiloBytes(uint32_t bytes) { return bytes / 1024u + (bytes % 1024u ? 1u : 0u); }

// Joins texts into out; false when they do not fit.
bool Join(char* out, int size, std::initializer_list<const char*> parts)
{
    int n = 0;
    for (const char* p : parts) {
        if (!p)
            return false;
        for (; *p; ++p) {
            // One byte is held back for the terminator: a size of 4 takes "abc" and refuses
            // "abcd". On failure `out` has no terminator, so callers must not read it.
            if (n + 1 >= size)
                return false;
            out[n++] = *p;
        }
    }
    out[n] = 0;
    return true;
}

// A listing entry's name as a terminated text (a 32-character name fills the
// entry's field without a terminator).
void EntryName(const McDirEntry& e, char (&out)[kZkMemCardMaxName + 1])
{
    // The length test comes before the read, so a name without a terminator stops the scan at the
    // field's end.
    int n = 0;
    while (n < kZkMemCardMaxName && e.name[n])
        ++n;
    ZkMem_Copy(out, e.name, n);
    out[n] = 0;
}

// Matches exactly "." and ".."; a name such as ".a" or "..a" is an ordinary entry.
bool IsDotEntry(const McDirEntry& e)
{
    return e.name[0] == '.' && (e.name[1] == 0 || (e.name[1] == '.' && e.name[2] == 0));
}

// Port and slot -1 match no table row, so the next lookup reads from the card. Needed whenever the
// card or the directory prefix may have changed.
void EmptyCaches()
{
    s_mc.root.port = s_mc.root.slot = -1;
    s_mc.root.start = s_mc.root.count = 0;
    s_mc.save.port = s_mc.save.slot = -1;
    s_mc.save.start = s_mc.save.count = 0;
    s_mc.save.dirName[0] = 0;
}

// ---- Commands ------------------------------------------------------------------------

void WaitChannel() { ZkMemCard_OnOperationDone(1); }

// The result of a command the caller waits for itself.
int Waited(int issued)
{
    // The command has already been issued when this function is entered, as it is the argument.
    // The caller must therefore empty the channel before that expression; otherwise the sync below
    // could collect the result of the recorded command instead.
    if (issued != 0)
        return kRefused;
    int command = 0;
    int result = kRefused;
    if (sceMcSync(kMcSyncWait, &command, &result) != kMcSyncDone)
        return kRefused;
    return result;
}

// Records a command that was just issued, so that ZkMemCard_OnOperationDone picks up its result
// later. It overwrites the record, which must be empty, and a refused command leaves it untouched.
// Buffers handed to the command have to stay valid until it completes.
bool Issue(int issued, int command, int slot, ZkFile* file, uint32_t count, bool fromRequest)
{
    if (issued != 0)
        return false;
    s_mc.pending = {command, slot, file, 0, count, fromRequest ? 1u : 0u};
    return true;
}

// Reads up to `max` entries and blocks until they are in. Mode 0 starts a listing from `pattern`;
// mode 1, with a null pattern, continues the listing that was started last.
int GetDirWaited(int slot, const char* pattern, int mode, int max, McDirEntry* table)
{
    WaitChannel();
    const ZkMemCardSlot& s = s_mc.slots[slot];
    return Waited(sceMcGetDir(s.port, s.slotOnPort, pattern, mode, max, table));
}

// ---- Directory listings -----------------------------------------------------------

void RefreshRoot(int slot)
{
    RootListing& c = s_mc.root;
    const ZkMemCardSlot& s = s_mc.slots[slot];
    char pattern[kPathSize];
    c.port = s.port;
    c.slot = s.slotOnPort;
    c.start = c.count = 0;
    // The prefix limits the listing to the game's own entries: with the directory set to "GAME"
    // the pattern is "GAME*".
    if (!Join(pattern, sizeof pattern, {s_settings.directory, "*"}))
        return;
    int n = GetDirWaited(slot, pattern, 0, kZkMemCardRootWindow, c.entries);
    // An error counts as an empty window, so the next lookup finds nothing cached and reads again.
    c.count = n > 0 ? uint32_t(n) : 0;
}

// Root entry `index` of a slot's card, reading the listing again from its
// start when the window does not hold it; null past the end.
const McDirEntry* RootEntry(int slot, uint32_t index)
{
    RootListing& c = s_mc.root;
    const ZkMemCardSlot& s = s_mc.slots[slot];
    bool same = c.port == s.port && c.slot == s.slotOnPort;
    // The library only lists forward, so an index before the window also means starting again from
    // the first entry.
    if (!same || index < c.start || index >= c.start + c.count) {
        RefreshRoot(slot);
        // A full window means that more entries may follow; a short one is the end. With a window
        // of 16, index 40 passes 0-15 and 16-31 and stops at 32-47, giving entries[8]. If the
        // entries end exactly with a full window, the next read returns none and ends the loop.
        while (index >= c.start + c.count && c.count == uint32_t(kZkMemCardRootWindow)) {
            c.start += c.count;
            int n = GetDirWaited(slot, nullptr, 1, kZkMemCardRootWindow, c.entries);
            c.count = n > 0 ? uint32_t(n) : 0;
        }
    }
    if (index < c.start || index >= c.start + c.count)
        return nullptr;
    // The pointer leads into the shared window and holds only until the next refill, so callers
    // take what they need from it before they touch the card again.
    return &c.entries[index - c.start];
}

// Starts the cached listing of one save over. The name is stored along with it because SaveEntry
// compares it to tell whether the window still belongs to the save asked for.
void RefreshSave(int slot, const char* dirName)
{
    SaveListing& c = s_mc.save;
    const ZkMemCardSlot& s = s_mc.slots[slot];
    char pattern[kPathSize];
    c.port = s.port;
    c.slot = s.slotOnPort;
    c.start = c.count = 0;
    if (!Join(c.dirName, sizeof c.dirName, {dirName}) ||
        !Join(pattern, sizeof pattern, {dirName, "/*"})) {
        // A name that does not fit leaves the listing marked as belonging to no card; SaveEntry
        // tests for this and returns null.
        c.port = c.slot = -1;
        return;
    }
    int n = GetDirWaited(slot, pattern, 0, kZkMemCardSaveWindow, c.entries);
    c.count = n > 0 ? uint32_t(n) : 0;
}

// Entry `index` of a save directory, "." and ".." included, or null past the end. Windows are
// advanced as in RootEntry, and the pointer has the same short life.
const McDirEntry* SaveEntry(int slot, const char* dirName, uint32_t index)
{
    SaveListing& c = s_mc.save;
    const ZkMemCardSlot& s = s_mc.slots[slot];
    bool same = c.port == s.port && c.slot == s.slotOnPort &&
                ZkString_CompareSensitive(c.dirName, dirName) == 0;
    if (!same || index < c.start || index >= c.start + c.count) {
        RefreshSave(slot, dirName);
        while (index >= c.start + c.count && c.count == uint32_t(kZkMemCardSaveWindow)) {
            c.start += c.count;
            int n = GetDirWaited(slot, nullptr, 1, kZkMemCardSaveWindow, c.entries);
            c.count = n > 0 ? uint32_t(n) : 0;
        }
    }
    if (c.port < 0 || index < c.start || index >= c.start + c.count)
        return nullptr;
    return &c.entries[index - c.start];
}

// The listing of a save after a change: read until more than "." and ".."
// were seen or the listing ends.
void RefreshSaveFiles(int slot, const char* dirName)
{
    RefreshSave(slot, dirName);
    SaveListing& c = s_mc.save;
    uint32_t seen = c.count;
    // Goes on only while a full window has brought no more than two entries in total. A window
    // larger than two that came back full has already passed that count, so one read is enough
    // then.
    while (c.port >= 0 && seen <= 2 && c.count == uint32_t(kZkMemCardSaveWindow)) {
        c.start += c.count;
        int n = GetDirWaited(slot, nullptr, 1, kZkMemCardSaveWindow, c.entries);
        c.count = n > 0 ? uint32_t(n) : 0;
        seen += c.count;
    }
}

// A typed save name is one card directory: a slash would reach into another
// save's folder and a wildcard would name several, so such a name is no save.
bool SaveDirName(const char* name, char (&out)[kDirNameSize])
{
    // A name that is too long is refused rather than cut, since a shortened name could stand for a
    // different save.
    if (!name || ZkString_GetLength(name) > kZkMemCardMaxName)
        return false;
    for (const char* c = name; *c; ++c)
        if (*c == '/' || *c == '*' || *c == '?')
            return false;
    // With the directory "GAME" and the name "SLOT1" the result is "GAMESLOT1": the setting is a
    // prefix of the name, not a parent folder.
    return Join(out, sizeof out, {s_settings.directory, name});
}

bool SaveExists(int slot, const char* dirName)
{
    // The comparison covers the whole directory name, prefix included, and minds upper and lower
    // case.
    char entry[kZkMemCardMaxName + 1];
    for (uint32_t i = 0;; ++i) {
        const McDirEntry* e = RootEntry(slot, i);
        if (!e)
            return false;
        EntryName(*e, entry);
        if (ZkString_CompareSensitive(entry, dirName) == 0)
            return true;
    }
}

// The first entry of a save directory other than "." and "..".
const McDirEntry* FirstFileOf(int slot, const char* dirName)
{
    // Works from the cached listing. After deleting a file the caller has to refresh the save, or
    // the same entry would be returned again.
    for (uint32_t i = 0;; ++i) {
        const McDirEntry* e = SaveEntry(slot, dirName, i);
        if (!e || !IsDotEntry(*e))
            return e;
    }
}

// ---- Jobs ---------------------------------------------------------------------------

void EndJob(int slot, uint32_t status, uint32_t result)
{
    ZkMemCardSlot& s = s_mc.slots[slot];
    // This is the descriptor of icon.sys or an icon file still open when a step failed. The save's
    // data file is never kept here: its descriptor goes to the caller's ZkFile and stays open when
    // the job succeeds.
    if (s.jobDescriptor >= 0) {
        WaitChannel();
        Waited(sceMcClose(s.jobDescriptor));
        s.jobDescriptor = -1;
    }
    // The slot is made idle before the request is completed, so the completion already finds it
    // without a job.
    s.jobStep = kZkMemCardJobIdle;
    s.jobFile = nullptr;
    ZkFile_CompleteRequest(&s_mc.devices[slot], status, result);
}

// Opens a file of the job's save (waited) and issues the write of its data.
// False when the job has ended.
bool StartJobWrite(int slot, const char* dirName, const char* fileName, const void* data, uint32_t size)
{
    ZkMemCardSlot& s = s_mc.slots[slot];
    char path[kPathSize];
    // The library takes the size as an int, so anything above INT_MAX is refused before a file is
    // opened.
    if (!Join(path, sizeof path, {dirName, "/", fileName}) || size > uint32_t(INT_MAX)) {
        EndJob(slot, kZkFileCreateFailed, 0);
        return false;
    }
    WaitChannel();
    int fd = Waited(sceMcOpen(s.port, s.slotOnPort, path, kOpenCreateReadWrite));
    if (fd < 0) {
        EndJob(slot, ZkMemCard_MapError(kMcCmdOpen, fd), 0);
        return false;
    }
    // From here on EndJob closes the file if the job fails. The size is kept so that the closing
    // step can tell a short write from a full one.
    s.jobDescriptor = fd;
    s.jobWriteSize = size;
    // Not marked as belonging to a request: the file request ends with the whole job, not with
    // this single write.
    if (!Issue(sceMcWrite(fd, data, int(size)), kMcCmdWrite, slot, s.jobFile, size, false)) {
        EndJob(slot, kZkFileTransferFailed, 0);
        return false;
    }
    return true;
}

// Maps 0..1 to 0..255, cutting the fraction: 0.5 gives 127. The negated test also sends a NaN to
// 0, where a plain v <= 0 would let it through to the conversion.
uint32_t ToByte(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v >= 1.0f ? 255u : uint32_t(v * 255.0f);
}

// The background is converted to whole numbers, while light and ambient values are copied as
// floats. The result stays in the shared iconSys, so a later save created without an appearance
// uses these values too.
void CopyAppearance(const ZkMemCardAppearance& a)
{
    ZkMemCardIconSys& t = s_mc.iconSys;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            t.background[i][k] = ToByte(a.background[i][k]);
    ZkMem_Copy(t.lightDirection, a.lightDirection, sizeof t.lightDirection);
    ZkMem_Copy(t.lightColour, a.lightColour, sizeof t.lightColour);
    ZkMem_Copy(t.ambient, a.ambient, sizeof t.ambient);
}

void FillTemplate()
{
    ZkMemCardIconSys& t = s_mc.iconSys;
    // The reserved fields are written to the card as well, so the structure is cleared before
    // anything is set.
    ZkMem_Set(&t, 0, sizeof t);
    // Four bytes exactly: the field that follows starts right after the letters, with no
    // terminator between.
    ZkMem_Copy(t.magic, "PS2D", 4);
    t.backgroundAlpha = 96;
    const uint32_t colours[4][4] = {{255, 255, 255, 0}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 0}};
    const float directions[3][4] = {{-1, 0, 0, 1}, {0, -1, 0, 1}, {0, 0, -1, 1}};
    const float lights[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    const float ambient[4] = {0.4f, 0.4f, 0.4f, 0};
    ZkMem_Copy(t.background, colours, sizeof colours);
    ZkMem_Copy(t.lightDirection, directions, sizeof directions);
    ZkMem_Copy(t.lightColour, lights, sizeof lights);
    ZkMem_Copy(t.ambient, ambient, sizeof ambient);
}

// Runs just before icon.sys is written, so the names are those set at that moment. Clearing the
// field and copying one character less than its size keeps a terminator in the last byte.
void SetIconNames()
{
    ZkMemCardIconSys& t = s_mc.iconSys;
    char* fields[3] = {t.listIcon, t.copyIcon, t.deleteIcon};
    for (int i = 0; i < 3; ++i) {
        ZkMem_Set(fields[i], 0, sizeof t.listIcon);
        ZkString_CopyMax(fields[i], s_settings.icons[i].name, int(sizeof t.listIcon) - 1);
    }
}

// ---- Trivial operations ------------------------------------------------------------------

int AnswerZeroSeek(ZkFileDevice*, ZkFile*, uint64_t, int) { return 0; }
int AnswerZero(ZkFileDevice*) { return 0; }
int AnswerRemovable(ZkFileDevice*) { return 1; }
// Agrees with the limit of 8 characters in ZkMemCard_IsValidName; the two have to change together.
int AnswerMaxNameLength(ZkFileDevice*) { return 8; }
int AnswerCapacity(ZkFileDevice*) { return 8000; }

// The table is cleared first, so an operation not named here stays unset.
void BuildOps()
{
    s_ops = {};
    s_ops.open = ZkMemCard_Open;
    s_ops.close = ZkMemCard_Close;
    s_ops.openAsync = ZkMemCard_CreateAsync;
    s_ops.read = ZkMemCard_ReadAsync;
    s_ops.write = ZkMemCard_WriteAsync;
    s_ops.seek = AnswerZeroSeek;
    s_ops.deleteDirectory = ZkMemCard_DeleteDirectory;
    s_ops.deleteAsync = ZkMemCard_DeleteAsync;
    s_ops.op11 = AnswerZero;
    s_ops.getSize = ZkMemCard_GetFileSize;
    s_ops.getDirectorySize = ZkMemCard_GetDirectorySize;
    s_ops.getRequiredSpace = ZkMemCard_GetRequiredSpace;
    s_ops.isRemovable = AnswerRemovable;
    s_ops.getStatus = ZkMemCard_GetStatus;
    s_ops.getMaxNameLength = AnswerMaxNameLength;
    s_ops.isValidName = ZkMemCard_IsValidName;
    s_ops.getCapacity = AnswerCapacity;
    s_ops.getFreeSpace = ZkMemCard_GetFreeKB;
    s_ops.getBlockSize = ZkMemCard_GetBlockSize;
    s_ops.findFirst = ZkMemCard_FindFirst;
    s_ops.findNext = ZkMemCard_FindNext;
    s_ops.format = ZkMemCard_Format;
    s_ops.unformat = ZkMemCard_Unformat;
    s_ops.op29 = AnswerZero;
}

// SetPresent attaches the port device and registers the file device together, so one test of the
// port device covers both.
void DetachAll()
{
    for (int i = 0; i < kZkMemCardSlots; ++i) {
        if (ZkPort_IsAttached(&s_mc.portDevices[i])) {
            ZkPort_Detach(&s_mc.portDevices[i]);
            ZkFile_RemoveDevice(&s_mc.devices[i]);
        }
    }
}

// Asks the library for a slot's card information. The answers are written straight into the slot's
// fields and are valid once the command completes. A refusal leaves no command pending, and the
// slot gets its next chance when the cursor returns.
void Probe(int slot)
{
    ZkMemCardSlot& s = s_mc.slots[slot];
    if (!Issue(sceMcGetInfo(s.port, s.slotOnPort, &s.cardType, &s.freeClusters, &s.formatWord),
               kMcCmdGetInfo, slot, nullptr, 0, false)) {
        ZkLib_DebugPrint("device %d reported error\n", slot);
        s_mc.pending = kNoPending;
    }
}

// The end of a command no job asked for.
void FinishCommand(const Pending& p, int result)
{
    ZkFileDevice* device = &s_mc.devices[p.slot];
    switch (p.command) {
    case kMcCmdGetInfo:
        ZkMemCard_SetCardPresent(result, p.slot);
        break;
    case kMcCmdRead:
    case kMcCmdWrite:
        if (result < 0) {
            ZkFile_CompleteRequest(device, ZkMemCard_MapError(p.command, result), 0);
        } else if (p.command == kMcCmdWrite && uint32_t(result) != p.count) {
            // Fewer bytes than asked are a failed write, not a saved file.
            ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        } else {
            // A read may return fewer bytes than asked and still succeeds with the true count.
            // Only a write can extend the file: at position 100 of 120 bytes, writing 50 moves
            // both position and size to 150.
            if (p.file) {
                p.file->position += uint32_t(result);
                if (p.command == kMcCmdWrite && p.file->position > p.file->size)
                    p.file->size = p.file->position;
            }
            ZkFile_CompleteRequest(device, kZkFileOk, uint32_t(result));
        }
        break;
    case kMcCmdFormat:
    case kMcCmdUnformat:
        if (result == 0) {
            // The request ends when the card's new information is in.
            Probe(p.slot);
            if (s_mc.pending.command == kMcCmdGetInfo && p.fromRequest) {
                // The new probe is a fresh record, so the marks of the format request are carried
                // over to it. ZkMemCard_OnOperationDone then completes the request when the probe
                // ends.
                s_mc.pending.completeOnDone = 1;
                s_mc.pending.fromRequest = 1;
            } else if (s_mc.pending.command != kMcCmdGetInfo && p.fromRequest) {
                // No probe is under way, so nothing later would end the request; it has to fail
                // here.
                ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
            }
        } else if (p.fromRequest) {
            ZkFile_CompleteRequest(device, ZkMemCard_MapError(p.command, result), 0);
        }
        break;
    // The mkdir and delete commands that get recorded come from ZkMemCard_RunJob, and their
    // results go back there.
    default:
        break;
    }
}

} // namespace

// ---- Settings ---------------------------------------------------------------------------

int ZkMemCard_SetGameTitle(const char* title)
{
    // A title that is too long is refused and the previous one stays in force.
    if (!title || ZkString_GetLength(title) > kZkMemCardMaxTitle)
        return 0;
    ZkString_Copy(s_settings.title, title);
    return 1;
}

void ZkMemCard_SetSaveDirectory(const char* directory)
{
    if (!directory)
        return;
    ZkMem_Set(s_settings.directory, 0, sizeof s_settings.directory);
    ZkString_CopyMax(s_settings.directory, directory, int(sizeof s_settings.directory) - 1);
    // The root listing was read with the old prefix as its pattern, so it does not fit the new
    // one.
    EmptyCaches();
}

void ZkMemCard_SetIconFile(int index, const char* name, const void* data, uint32_t size)
{
    if (index < 0 || index > 2)
        return;
    IconFile& icon = s_settings.icons[index];
    ZkMem_Set(icon.name, 0, sizeof icon.name);
    if (name)
        ZkString_CopyMax(icon.name, name, int(sizeof icon.name) - 1);
    // Only the pointer is kept. The data has to stay in place as long as saves may be created,
    // because each creation writes the icon from it. Null data or size 0 means that no file is
    // written for this icon.
    icon.data = data;
    icon.size = size;
}

const char* ZkMemCard_GetSaveDirectory() { return s_settings.directory; }
const char* ZkMemCard_GetGameTitle() { return s_settings.title; }

int ZkMemCard_IsMultitapConnected(int port)
{
    if (port < 0 || port > 1)
        return 0;
    return sceMtapGetConnection(port) == 1 ? 1 : 0;
}

// ---- Start-up and shutdown ------------------------------------------------------------------

int ZkMemCard_Init()
{
    // Each module is tried until it loads, so start-up does not go on without them. MCMAN comes
    // first because MCSERV builds on it.
    while (!ZkIop_LoadModule("MCMAN.IRX")) {
    }
    while (!ZkIop_LoadModule("MCSERV.IRX")) {
    }
    if (sceMcInit() < 0)
        return 1;

    // Starting again without a shutdown must not leave devices linked.
    ZkLib_RemoveFrameCallback(ZkMemCard_Poll);
    DetachAll();
    // Clearing comes after the detach, which still needs the port devices as they were.
    ZkMem_Set(&s_mc, 0, sizeof s_mc);
    s_mc.slots = s_slotTable;
    for (ZkMemCardSlot& s : s_slotTable) {
        // Keeps the flag that belongs to the table row and drops the state of an earlier run, such
        // as the card-changed flag.
        s.flags &= kZkMemCardOnMultitap;
        s.findCursor = 0;
        s.jobStep = kZkMemCardJobIdle;
        s.jobFile = nullptr;
        s.jobName[0] = 0;
        s.jobMode = 0;
        s.jobDescriptor = -1;
        s.jobWriteSize = 0;
        s.cardType = s.freeClusters = s.formatWord = 0;
    }
    s_mc.lastPoll = ZkTime_GetSeconds();
    // An icon without data gets a common name, so that its field in icon.sys is not left empty.
    // This also replaces a name that was set without data.
    for (IconFile& icon : s_settings.icons)
        if (!icon.data)
            ZkMemCard_SetIconFile(int(&icon - s_settings.icons), "MemCardIcon.ico", nullptr, 0);
    FillTemplate();
    // After the clearing above, the listings would claim port 0, position 0, which is a real card
    // position.
    EmptyCaches();

    BuildOps();
    for (int i = 0; i < kZkMemCardSlots; ++i) {
        ZkPort_SetType(&s_mc.portDevices[i], kZkPortTypeMemCard);
        ZkPort_SetPort(&s_mc.portDevices[i], i);
        ZkFileDevice& d = s_mc.devices[i];
        d.name = s_slotTable[i].deviceName;
        d.displayName = s_slotTable[i].displayName;
        d.description = s_slotTable[i].description;
        // The slot number travels with the device, and SlotOf reads it back.
        d.driverData = reinterpret_cast<void*>(uintptr_t(i));
        d.ops = &s_ops;
    }

    for (;;) {
        int command = 0;
        int result = 0;
        if (sceMcSync(kMcSyncWait, &command, &result) != 0)
            break;
        ZkLib_DebugPrint("Pre-Sync: Cmd=%d, Result=%d\n", command, result);
        BusyWait(kPreSyncWait);
    }
    // A zeroed record would pass for a command 0 on slot 0, since only -1 means none. It has to be
    // reset before the callback can look at it.
    s_mc.pending = kNoPending;
    s_mc.cursor = kFirstCursor;
    s_mc.running = 1;
    // Registered last, when slots, devices and the pending record are ready for the first poll.
    ZkLib_AddFrameCallback(ZkMemCard_Poll);
    return 1;
}

int ZkMemCard_Shutdown()
{
    // The callback goes first, so no later poll can attach a device again.
    ZkLib_RemoveFrameCallback(ZkMemCard_Poll);
    DetachAll();
    return 1;
}

void ZkMemCard_SuspendPolling()
{
    s_mc.suspended = 1;
    // Before start-up s_mc.slots is null and SetPresent would read through it; only the suspended
    // mark is set then.
    if (!s_mc.running)
        return;
    // Reports each slot as empty with force, so that devices disappear at once, even with requests
    // still queued. They come back through ordinary probes after polling resumes.
    for (int i = 0; i < kZkMemCardSlots; ++i)
        SetPresent(kMcNoCard, i, true);
}

void ZkMemCard_ResumePolling() { s_mc.suspended = 0; }

// ---- Polling ----------------------------------------------------------------------------------

void ZkMemCard_Poll()
{
    if (s_mc.suspended)
        return;
    float now = ZkTime_GetSeconds();
    if (now - s_mc.lastPoll < kPollInterval)
        return;
    s_mc.lastPoll = now;
    // A command still running makes this poll do nothing more; the interval starts again from now.
    if (!ZkMemCard_OnOperationDone(0))
        return;
    for (;;) {
        // Steps through the slots in a circle, from the last one back to 0.
        s_mc.cursor = s_mc.cursor >= kZkMemCardSlots - 1 ? 0 : s_mc.cursor + 1;
        if (s_mc.cursor < 0)
            return;
        const ZkMemCardSlot& s = s_mc.slots[s_mc.cursor];
        bool tapped = (s.flags & kZkMemCardOnMultitap) != 0;
        // A direct slot is probed only without a multitap in its port, a multitap slot only with
        // one. With no multitap at all, slots 0 and 1 are probed in turn, and 2 to 9 are reported
        // empty within one poll on the way back to 0. For either port state some slot matches, so
        // the loop ends.
        if (ZkMemCard_IsMultitapConnected(s.port) == (tapped ? 1 : 0))
            break;
        ZkMemCard_SetCardPresent(kMcNoCard, s_mc.cursor);
    }
    Probe(s_mc.cursor);
}

namespace {

// Brings a slot's port device and file device into line with a probe result. Attaching and
// removing happen only on a change; a repeated result only updates the card-changed flag. `force`
// removes a device even while requests are queued on it.
void SetPresent(int result, int slot, bool force)
{
    if (slot < 0 || slot >= kZkMemCardSlots)
        return;
    ZkMemCardSlot& s = s_mc.slots[slot];
    // The library also reports other kinds of card; anything but a PS2 card is treated as an empty
    // slot.
    if (s.cardType != kMcTypeCard)
        result = kMcNoCard;
    bool present = result > kMcNoCard;
    // The flag describes the latest report only, and the next ordinary result clears it.
    if (result == kMcNewFormattedCard)
        s.flags |= kZkMemCardChanged;
    else
        s.flags &= ~kZkMemCardChanged;
    ZkPortDevice* port = &s_mc.portDevices[slot];
    if (present && !ZkPort_IsAttached(port)) {
        ZkPort_Attach(port);
        ZkFile_AddDevice(&s_mc.devices[slot]);
        // Whatever was cached may describe the card that was here before.
        EmptyCaches();
    } else if (!present && ZkPort_IsAttached(port)) {
        // A job starts at its slot's next probe; a slot no longer probed (a
        // multitap now stands in the port) would keep it waiting.
        if (s.jobStep == kZkMemCardJobCreateBegin || s.jobStep == kZkMemCardJobDeleteBegin)
            EndJob(slot, kZkMemCardFailed, 0);
        // The pump serves only registered devices: requests still in the ring
        // end first (failing on the missing card), then a later poll removes
        // the device. Only suspending removes it at once.
        if (!force && s_mc.devices[slot].queued != 0)
            return;
        ZkPort_Detach(port);
        ZkFile_RemoveDevice(&s_mc.devices[slot]);
        EmptyCaches();
    }
}

} // namespace

// The form for ordinary probe results: a device with queued requests stays registered until a
// later report finds its queue empty.
void ZkMemCard_SetCardPresent(int result, int slot) { SetPresent(result, slot, false); }

// Collects finished commands and dispatches their results. Returns 1 when the channel is empty and
// 0 when a command is still running. A job step may issue the next command, so with `wait` set the
// loop goes on through the following commands until none is left, which can carry a job to its
// end.
int ZkMemCard_OnOperationDone(int wait)
{
    while (s_mc.pending.command != -1) {
        int command = 0;
        int result = 0;
        int done = sceMcSync(wait ? kMcSyncWait : kMcSyncNoWait, &command, &result);
        if (done == kMcSyncRunning)
            return 0;
        // The record is copied and cleared before dispatch, because the handlers issue new
        // commands into it and wait for it to be empty.
        const Pending p = s_mc.pending;
        s_mc.pending = kNoPending;
        if (done != kMcSyncDone)
            break; // the library has no command: nothing is coming
        if (p.slot < 0 || p.slot >= kZkMemCardSlots)
            continue;
        // The probe after a format: its request ends here, and the result below still goes on to
        // update the slot.
        if (p.completeOnDone)
            ZkFile_CompleteRequest(&s_mc.devices[p.slot], kZkFileOk, uint32_t(result));
        // A busy slot hands its job the result of any recorded command, including the poll's
        // probe. That is how a job gets started: the operation that sets it up issues nothing, and
        // the slot's next probe result runs the first step.
        if (s_mc.slots[p.slot].jobStep != kZkMemCardJobIdle)
            ZkMemCard_RunJob(p.slot, p.command, result);
        else
            FinishCommand(p, result);
    }
    return 1;
}

uint32_t ZkMemCard_MapError(int command, int result)
{
    // Results of zero or more are successes, being descriptors or byte counts, except for mkdir,
    // where only 0 is.
    if (result >= 0 && !(command == kMcCmdMkdir && result != 0))
        return kZkFileOk;
    // A missing card is reported alike for each command, so it is settled before the tables.
    // Below, the meaning depends on the command: -3 is a full card for an open but a read fault
    // for a read.
    if (result <= kMcNoCard)
        return kZkMemCardFailed;
    // Every failure maps to a failure status: a result the table does not
    // name gets its command's general one.
    switch (command) {
    case kMcCmdOpen:
        switch (result) {
        case -2: return kZkMemCardUnformatted;
        case -3: return kZkMemCardFull;
        case -4: return kZkMemCardNotFound;
        case -5: return kZkMemCardDenied;
        case -7: return kZkMemCardTooManyOpen;
        default: return kZkFileCreateFailed;
        }
    case kMcCmdRead:
        switch (result) {
        case -2: return kZkMemCardUnformatted;
        case -3: return kZkMemCardReadFault;
        case -4: return kZkMemCardBadFile;
        case -5: return kZkMemCardDenied;
        default: return kZkFileTransferFailed;
        }
    case kMcCmdWrite:
        switch (result) {
        case -2: return kZkMemCardUnformatted;
        case -3: return kZkMemCardFull;
        case -4: return kZkMemCardBadFile;
        case -5: return kZkMemCardDenied;
        case -8: return kZkMemCardWriteFault;
        default: return kZkFileTransferFailed;
        }
    case kMcCmdMkdir:
        switch (result) {
        case -2: return kZkMemCardUnformatted;
        case -3: return kZkMemCardFull;
        case -4: return kZkMemCardExists;
        default: return kZkFileCreateFailed;
        }
    case kMcCmdFormat:
    case kMcCmdUnformat:
        return result == -1 ? uint32_t(kZkMemCardFailed) : uint32_t(kZkFileTransferFailed);
    default:
        return kZkFileTransferFailed;
    }
}

// ---- The job runner ------------------------------------------------------------------------------

namespace {

// The step n places after this one (the icon steps come in write and close pairs).
ZkMemCardJobStep StepAfter(ZkMemCardJobStep step, uint32_t n) { return ZkMemCardJobStep(uint32_t(step) + n); }

} // namespace

void ZkMemCard_RunJob(int slot, int command, int result)
{
    if (slot < 0 || slot >= kZkMemCardSlots)
        return;
    ZkMemCardSlot& s = s_mc.slots[slot];
    char dirName[kDirNameSize];
    // Only the save's name is stored with the job; the directory name is built again on each call.
    // The directory setting must therefore stay the same while a job runs.
    if (!SaveDirName(s.jobName, dirName)) {
        EndJob(slot, kZkFileCreateFailed, 0);
        return;
    }
    // Each completion runs the steps up to the next command.
    for (;;) {
        switch (s.jobStep) {
        case kZkMemCardJobCreateBegin:
            // This is the result of the probe that started the job, so a card error ends it before
            // anything is written.
            if (result < 0) {
                EndJob(slot, ZkMemCard_MapError(command, result), 0);
                return;
            }
            s.jobStep = kZkMemCardJobMakeDirectory;
            break;
        case kZkMemCardJobMakeDirectory:
            WaitChannel();
            if (!Issue(sceMcMkdir(s.port, s.slotOnPort, dirName), kMcCmdMkdir, slot, s.jobFile, 0, false)) {
                EndJob(slot, kZkFileTransferFailed, 0);
                return;
            }
            // A step that issued a command names the step that will judge its result, then
            // returns. Steps that only `break` run on within the same call.
            s.jobStep = kZkMemCardJobDirectoryMade;
            return;
        case kZkMemCardJobDirectoryMade:
            // The listing is read again before the result is judged, so the cache is current
            // whether or not the directory was made.
            RefreshRoot(slot);
            // A directory that already exists is an error here, mapped to kZkMemCardExists; a save
            // is never created over another one.
            if (result != 0) {
                EndJob(slot, ZkMemCard_MapError(kMcCmdMkdir, result), 0);
                return;
            }
            s.jobStep = kZkMemCardJobWriteIconSys;
            break;
        case kZkMemCardJobWriteIconSys:
            SetIconNames();
            if (!StartJobWrite(slot, dirName, "icon.sys", &s_mc.iconSys, sizeof s_mc.iconSys))
                return;
            s.jobStep = kZkMemCardJobCloseIconSys;
            return;
        case kZkMemCardJobCloseIconSys:
        case kZkMemCardJobCloseIcon0:
        case kZkMemCardJobCloseIcon1:
        case kZkMemCardJobCloseIcon2: {
            RefreshSaveFiles(slot, dirName);
            WaitChannel();
            int closed = Waited(sceMcClose(s.jobDescriptor));
            // Cleared before any EndJob below, which would otherwise close the same descriptor a
            // second time. `result` is still that of the write, not of the close.
            s.jobDescriptor = -1;
            if (result < 0) {
                EndJob(slot, ZkMemCard_MapError(kMcCmdWrite, result), 0);
                return;
            }
            // A card that filled up may take only part of the data; the size stored by
            // StartJobWrite shows it.
            if (uint32_t(result) != s.jobWriteSize) {
                EndJob(slot, kZkFileTransferFailed, 0);
                return;
            }
            // The file is on the card only once its close succeeds.
            if (closed < 0) {
                EndJob(slot, ZkMemCard_MapError(kMcCmdClose, closed), 0);
                return;
            }
            // Relies on the order of the step values: each write is followed directly by its
            // close, and the close by the next icon's write. The close of icon 2 is followed by
            // the opening of the data file.
            s.jobStep = StepAfter(s.jobStep, 1); // the next icon's write, or the data file
            break;
        }
        case kZkMemCardJobWriteIcon0:
        case kZkMemCardJobWriteIcon1:
        case kZkMemCardJobWriteIcon2: {
            // Write steps are two apart, so differences of 0, 2 and 4 give icons 0, 1 and 2.
            const IconFile& icon = s_settings.icons[(s.jobStep - kZkMemCardJobWriteIcon0) / 2];
            if (!HasIconData(icon)) {
                s.jobStep = StepAfter(s.jobStep, 2); // past its close
                break;
            }
            if (!StartJobWrite(slot, dirName, icon.name, icon.data, icon.size))
                return;
            s.jobStep = StepAfter(s.jobStep, 1);
            return;
        }
        // The data file carries the same name as its directory, such as "GAMESLOT1/GAMESLOT1";
        // ZkMemCard_Open and ZkMemCard_GetFileSize count on this.
        case kZkMemCardJobOpenData: {
            char path[kPathSize];
            if (!Join(path, sizeof path, {dirName, "/", dirName})) {
                EndJob(slot, kZkFileCreateFailed, 0);
                return;
            }
            WaitChannel();
            int fd = Waited(sceMcOpen(s.port, s.slotOnPort, path, kOpenCreateReadWrite));
            if (fd < 0) {
                EndJob(slot, ZkMemCard_MapError(kMcCmdOpen, fd), 0);
                return;
            }
            if (s.jobFile) {
                // The descriptor passes to the requester's file, which stays open for the writes
                // that follow and is closed by ZkMemCard_Close.
                s.jobFile->driverData = uint32_t(fd);
                s.jobFile->size = 0;
                s.jobFile->position = 0;
            }
            s.jobStep = kZkMemCardJobListSave;
            break;
        }
        case kZkMemCardJobListSave:
            RefreshSaveFiles(slot, dirName);
            s.jobStep = kZkMemCardJobCreateDone;
            break;
        case kZkMemCardJobCreateDone:
            // The request's result is the data size given to ZkMemCard_CreateAsync, which it
            // stored in jobMode.
            EndJob(slot, kZkFileOk, s.jobMode);
            return;

        case kZkMemCardJobDeleteBegin:
            // The probe's result is not looked at here; the root listing decides whether there is
            // anything to delete.
            if (!SaveExists(slot, dirName)) {
                EndJob(slot, kZkMemCardNoSuchSave, 0);
                return;
            }
            RefreshSave(slot, dirName);
            s.jobStep = kZkMemCardJobDeleteNextFile;
            break;
        case kZkMemCardJobDeleteNextFile: {
            // Files go one at a time, one command for each completion, until only "." and ".." are
            // left.
            const McDirEntry* e = FirstFileOf(slot, dirName);
            if (!e) {
                s.jobStep = kZkMemCardJobDeleteDirectory;
                break;
            }
            char entry[kZkMemCardMaxName + 1];
            char path[kPathSize];
            EntryName(*e, entry);
            WaitChannel();
            if (!Join(path, sizeof path, {dirName, "/", entry}) ||
                !Issue(sceMcDelete(s.port, s.slotOnPort, path), kMcCmdDelete, slot, s.jobFile, 0, false)) {
                EndJob(slot, kZkMemCardDeleteFailed, 0);
                return;
            }
            s.jobStep = kZkMemCardJobFileDeleted;
            return;
        }
        case kZkMemCardJobFileDeleted:
            // Must come before the next step: from the old listing FirstFileOf would pick the
            // deleted file again.
            RefreshSave(slot, dirName);
            if (result < 0) {
                EndJob(slot, kZkMemCardDeleteFailed, 0);
                return;
            }
            s.jobStep = kZkMemCardJobDeleteNextFile;
            break;
        // Reached once the listing shows no more files, as the library deletes a directory only
        // when it is empty.
        case kZkMemCardJobDeleteDirectory:
            WaitChannel();
            if (!Issue(sceMcDelete(s.port, s.slotOnPort, dirName), kMcCmdDelete, slot, s.jobFile, 0, false)) {
                EndJob(slot, kZkMemCardDeleteFailed, 0);
                return;
            }
            s.jobStep = kZkMemCardJobDirectoryDeleted;
            return;
        case kZkMemCardJobDirectoryDeleted:
            RefreshRoot(slot);
            if (result < 0) {
                EndJob(slot, kZkMemCardDeleteFailed, 0);
                return;
            }
            s.jobStep = kZkMemCardJobDeleteDone;
            break;
        case kZkMemCardJobDeleteDone:
            EndJob(slot, kZkFileOk, 1);
            return;
        default:
            // A step without a case here only makes the slot idle; no request is completed.
            s.jobStep = kZkMemCardJobIdle;
            return;
        }
    }
}

// ---- The icon description ---------------------------------------------------------------------------

void ZkMemCard_BuildIconSys(const char* saveName)
{
    // Writes the title and the line break position into the shared iconSys. The title line is the
    // game title, the second line the save name; a null name leaves the title alone.
    ZkMemCardIconSys& t = s_mc.iconSys;
    // Title and name may together hold more characters than the field has
    // room for: convert into a buffer that takes all of them, then keep the
    // whole two-byte characters that fit before the field's terminator.
    char text[kZkMemCardMaxTitle + kZkMemCardMaxName + 1];
    ZkString_CopyMax(text, s_settings.title, kZkMemCardMaxTitle);
    // The copy is bounded, so a terminator is set at the last possible place before the length is
    // taken.
    text[kZkMemCardMaxTitle] = 0;
    int titleLength = ZkString_GetLength(text);
    if (saveName) {
        ZkString_CopyMax(text + titleLength, saveName, kZkMemCardMaxName);
        text[titleLength + kZkMemCardMaxName] = 0;
    }
    // Each character may become two bytes, plus one byte for the terminator.
    uint8_t converted[2 * sizeof text + 1];
    ZkString_AsciiToSjis(text, converted);
    uint8_t convertedTitle[2 * (kZkMemCardMaxTitle + 1) + 1];
    char titleOnly[kZkMemCardMaxTitle + 1];
    // The title is converted a second time by itself, because its length in converted bytes is
    // where the second line begins.
    ZkString_CopyMax(titleOnly, text, titleLength);
    titleOnly[titleLength] = 0;
    ZkString_AsciiToSjis(titleOnly, convertedTitle);

    // Rounds down to an even number so that no two-byte character is cut: a field of 68 bytes
    // gives 67, then 66, which is 33 characters and leaves room for the terminator.
    constexpr int kRoom = (int(sizeof t.title) - 1) & ~1;
    int length = ZkString_GetLength(reinterpret_cast<const char*>(converted));
    if (length > kRoom)
        length = kRoom;
    ZkMem_Set(t.title, 0, sizeof t.title);
    ZkMem_Copy(t.title, converted, length);
    int secondLine = ZkString_GetLength(reinterpret_cast<const char*>(convertedTitle));
    // A title of 10 two-byte characters puts the break at 20. When the text was cut, the offset is
    // held at its end, so it never points past the characters kept.
    t.secondLineOffset = uint16_t(secondLine < length ? secondLine : length);
}

const ZkMemCardIconSys* ZkMemCard_GetIconSys() { return &s_mc.iconSys; }

// Takes the static table itself, so it gives a slot even before ZkMemCard_Init has set s_mc.slots.
ZkMemCardSlot* ZkMemCard_GetSlot(int slot)
{
    return slot >= 0 && slot < kZkMemCardSlots ? &s_slotTable[slot] : nullptr;
}

ZkFileDevice* ZkMemCard_GetDevice(int slot)
{
    return slot >= 0 && slot < kZkMemCardSlots ? &s_mc.devices[slot] : nullptr;
}

ZkPortDevice* ZkMemCard_GetPortDevice(int slot)
{
    return slot >= 0 && slot < kZkMemCardSlots ? &s_mc.portDevices[slot] : nullptr;
}

// ---- Device operations ---------------------------------------------------------------------------------

int ZkMemCard_Open(ZkFileDevice* device, ZkFile* file, const char* name)
{
    int slot = SlotOf(device);
    char dirName[kDirNameSize];
    char path[kPathSize];
    // Size and descriptor get their failure values first, so each early return leaves the file
    // without a descriptor.
    file->size = 0;
    file->driverData = uint32_t(-1);
    if (slot < 0 || !SaveDirName(name, dirName) || !Join(path, sizeof path, {dirName, "/", dirName})) {
        file->status = kZkFileOpenFailed;
        return 0;
    }
    const ZkMemCardSlot& s = s_mc.slots[slot];
    WaitChannel();
    // Opened without the create flag, so a save that does not exist is an error rather than a new
    // file.
    int fd = Waited(sceMcOpen(s.port, s.slotOnPort, path, kMcOpenReadWrite));
    if (fd < 0) {
        file->status = uint32_t(fd);
        return 0;
    }
    // Seeking to the end returns the position there, which is the file's size; the second seek
    // goes back to the start for the first read. No further channel wait is needed, since these
    // commands are waited for on the spot.
    int size = Waited(sceMcSeek(fd, 0, 2));
    Waited(sceMcSeek(fd, 0, 0));
    file->driverData = uint32_t(fd);
    file->size = size > 0 ? uint64_t(size) : 0;
    file->position = 0;
    return 1;
}

int ZkMemCard_Close(ZkFileDevice* device, ZkFile* file)
{
    int slot = SlotOf(device);
    WaitChannel();
    int result = Waited(sceMcClose(int32_t(file->driverData)));
    // The descriptor is dropped even when the close failed, so it cannot be used again.
    file->driverData = uint32_t(-1);
    if (slot >= 0) {
        // Writes through this file may have changed what the listings say about sizes, so both are
        // read again after the close.
        RefreshRoot(slot);
        // The save's name is what follows the device prefix of the file's path.
        const char* colon = file->path ? ZkString_FindFirstChar(file->path, ':') : nullptr;
        char dirName[kDirNameSize];
        // For a path such as "P0:SLOT1" the name is "SLOT1", and the directory prefix is added as
        // for the other operations.
        if (colon && SaveDirName(colon + 1, dirName))
            RefreshSaveFiles(slot, dirName);
    }
    if (result >= 0)
        return 1;
    file->status = uint32_t(result);
    return 0;
}

int ZkMemCard_CreateAsync(ZkFileDevice* device, ZkFile* file, const char* name, uint32_t dataSize,
                          void* appearance)
{
    int slot = SlotOf(device);
    file->driverData = uint32_t(-1);
    file->status = kZkFileOk;
    file->size = 0;
    if (slot < 0)
        return 0;
    int needed = ZkMemCard_GetRequiredSpace(device, dataSize, 0);
    // Checked up front so that a save that cannot fit fails before its directory is made. The free
    // space is that of the slot's latest probe.
    if (ZkMemCard_GetFreeKB(device) < needed) {
        ZkFile_CompleteRequest(device, kZkFileNoSpace, 0);
        return 0;
    }
    // A name the job cannot hold whole would create some other save.
    if (!name || ZkString_GetLength(name) > kZkMemCardMaxName) {
        ZkFile_CompleteRequest(device, kZkFileCreateFailed, 0);
        return 0;
    }
    // The texts and the appearance are taken over now, so the caller's appearance need not outlive
    // this call; the file is written by a later job step.
    ZkMemCard_BuildIconSys(name);
    if (appearance)
        CopyAppearance(*static_cast<const ZkMemCardAppearance*>(appearance));
    ZkMemCardSlot& s = s_mc.slots[slot];
    // No command is issued here. The job waits for the slot's next probe result, and its outcome
    // reaches the caller through ZkFile_CompleteRequest.
    s.jobStep = kZkMemCardJobCreateBegin;
    s.jobFile = file;
    ZkString_Copy(s.jobName, name);
    s.jobMode = dataSize;
    s.jobDescriptor = -1;
    return 1;
}

int ZkMemCard_ReadAsync(ZkFileDevice* device, ZkFile* file, void* buffer, uint32_t count)
{
    int slot = SlotOf(device);
    if (slot < 0)
        return 0;
    WaitChannel();
    // The tests come before the command in the same condition, so a refused count or destination
    // issues nothing. Buffer and file have to stay valid until the read completes, when
    // FinishCommand moves the file position.
    if (count > uint32_t(INT_MAX) || ZkFile_IsSoundMemoryDestination(buffer) ||
        !Issue(sceMcRead(int32_t(file->driverData), buffer, int(count)), kMcCmdRead, slot, file, count, true)) {
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        return 0;
    }
    return 1;
}

int ZkMemCard_WriteAsync(ZkFileDevice* device, ZkFile* file, const void* buffer, uint32_t count)
{
    int slot = SlotOf(device);
    if (slot < 0)
        return 0;
    // Without the wait, the new record could replace that of a command still running. The data
    // must stay unchanged until the write has completed.
    WaitChannel();
    if (count > uint32_t(INT_MAX) ||
        !Issue(sceMcWrite(int32_t(file->driverData), buffer, int(count)), kMcCmdWrite, slot, file, count, true)) {
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        return 0;
    }
    return 1;
}

int ZkMemCard_DeleteDirectory(ZkFileDevice* device, const char* name)
{
    // The blocking counterpart of the delete job: the same order of files first and directory
    // last, but each command is waited for, and errors are left in the device's status.
    int slot = SlotOf(device);
    char dirName[kDirNameSize];
    if (slot < 0 || !SaveDirName(name, dirName))
        return 0;
    if (!SaveExists(slot, dirName)) {
        device->status = kZkMemCardNoSuchSave;
        return 0;
    }
    const ZkMemCardSlot& s = s_mc.slots[slot];
    RefreshSave(slot, dirName);
    while (const McDirEntry* e = FirstFileOf(slot, dirName)) {
        char entry[kZkMemCardMaxName + 1];
        char path[kPathSize];
        EntryName(*e, entry);
        int result = kRefused;
        if (Join(path, sizeof path, {dirName, "/", entry})) {
            WaitChannel();
            result = Waited(sceMcDelete(s.port, s.slotOnPort, path));
        }
        // Refreshed before the result is tested, so the loop condition sees the listing without
        // the deleted file and the cache is right on failure too.
        RefreshSave(slot, dirName);
        if (result < 0) {
            device->status = kZkMemCardDeleteFailed;
            return 0;
        }
    }
    WaitChannel();
    int result = Waited(sceMcDelete(s.port, s.slotOnPort, dirName));
    RefreshRoot(slot);
    if (result < 0) {
        device->status = kZkMemCardDeleteFailed;
        return 0;
    }
    return 1;
}

int ZkMemCard_DeleteAsync(ZkFileDevice* device, ZkFile* file, const char* name)
{
    int slot = SlotOf(device);
    if (slot < 0)
        return 0;
    char dirName[kDirNameSize];
    if (!SaveDirName(name, dirName)) {
        ZkFile_CompleteRequest(device, kZkMemCardNoSuchSave, 0);
        return 0;
    }
    ZkMemCardSlot& s = s_mc.slots[slot];
    // As with creation, the slot's next probe result starts the job. A save that is missing from
    // the card is reported by the job, not here.
    s.jobStep = kZkMemCardJobDeleteBegin;
    s.jobFile = file;
    ZkString_Copy(s.jobName, name);
    s.jobDescriptor = -1;
    return 1;
}

uint32_t ZkMemCard_GetFileSize(ZkFileDevice* device, const char* name)
{
    // Looks for the file named like its directory, the save's data file. Icon files are not
    // counted, and a missing save gives 0.
    int slot = SlotOf(device);
    char dirName[kDirNameSize];
    if (slot < 0 || !SaveDirName(name, dirName))
        return 0;
    char entry[kZkMemCardMaxName + 1];
    for (uint32_t i = 0;; ++i) {
        const McDirEntry* e = SaveEntry(slot, dirName, i);
        if (!e)
            return 0;
        EntryName(*e, entry);
        if (ZkString_CompareSensitive(entry, dirName) == 0)
            return e->size;
    }
}

uint32_t ZkMemCard_GetDirectorySize(ZkFileDevice* device, const char* name)
{
    int slot = SlotOf(device);
    char dirName[kDirNameSize];
    if (slot < 0 || !SaveDirName(name, dirName))
        return 0;
    // Each file takes whole kilobytes, and the directory takes one for every two entries, "." and
    // ".." included. Files of 964, 30000 and 5000 bytes take 1 + 30 + 5 = 36; with two empty dot
    // entries there are 5 entries, adding 3, so the result is 39 * 1024 = 39936 bytes.
    uint32_t clusters = 0;
    uint32_t entries = 0;
    while (const McDirEntry* e = SaveEntry(slot, dirName, entries)) {
        clusters += KiloBytes(e->size);
        ++entries;
    }
    if (entries == 0)
        return 0;
    return 1024u * (clusters + (entries + 1) / 2);
}

int ZkMemCard_GetRequiredSpace(ZkFileDevice*, uint32_t dataSize, uint32_t)
{
    // Kilobytes a new save needs. With one icon of 30000 bytes and 5000 bytes of data: 1 for
    // icon.sys and 30 for the icon, then 5 for the data, (2 + 2) / 2 = 2 and a further 2, which
    // makes 40. An icon without data costs nothing, as the job skips it.
    uint32_t kb = 1; // icon.sys
    uint32_t files = 1;
    for (const IconFile& icon : s_settings.icons) {
        if (HasIconData(icon)) {
            kb += KiloBytes(icon.size);
            ++files;
        }
    }
    kb += KiloBytes(dataSize) + (files + 2) / 2 + 2;
    return int(kb);
}

uint32_t ZkMemCard_GetStatus(ZkFileDevice* device)
{
    int slot = SlotOf(device);
    // The format word of the slot's latest probe, passed on as it is; 0 for a device that is not
    // one of these.
    return slot < 0 ? 0 : uint32_t(s_mc.slots[slot].formatWord);
}

int ZkMemCard_IsValidName(ZkFileDevice*, const char* name)
{
    if (!name)
        return 0;
    int n = 0;
    // Takes printable ASCII of up to 8 characters, without the slash and the wildcards that
    // SaveDirName refuses as well. This limit is stricter than the length SaveDirName accepts.
    for (; name[n]; ++n) {
        unsigned char c = static_cast<unsigned char>(name[n]);
        if (n >= 8 || c < 32 || c > 126 || c == '?' || c == '*' || c == '/')
            return 0;
    }
    return 1;
}

int ZkMemCard_GetFreeKB(ZkFileDevice* device)
{
    int slot = SlotOf(device);
    if (slot < 0)
        return 0;
    int32_t free = s_mc.slots[slot].freeClusters;
    // Two clusters are held back: 3 free clusters are reported as 1, and 2 or fewer as 0. The
    // number is as old as the slot's last probe.
    return free >= 3 ? free - 2 : 0;
}

int ZkMemCard_GetBlockSize(ZkFileDevice*) { return 1024; }

int ZkMemCard_FindFirst(ZkFileDevice* device, ZkFileDirEntry* entry)
{
    int slot = SlotOf(device);
    if (slot < 0)
        return 0;
    s_mc.slots[slot].findCursor = 0;
    return ZkMemCard_FindNext(device, entry);
}

int ZkMemCard_FindNext(ZkFileDevice* device, ZkFileDirEntry* entry)
{
    int slot = SlotOf(device);
    if (slot < 0 || !entry)
        return 0;
    ZkMemCardSlot& s = s_mc.slots[slot];
    // The position is kept in the slot, so one search can be under way per card, and a new
    // ZkMemCard_FindFirst restarts it.
    const McDirEntry* e = RootEntry(slot, s.findCursor);
    if (!e)
        return 0;
    ++s.findCursor;
    char name[kZkMemCardMaxName + 1];
    EntryName(*e, name);
    int prefix = ZkString_GetLength(s_settings.directory);
    int length = ZkString_GetLength(name);
    // Takes the directory prefix off again, so "GAMESLOT1" is returned as "SLOT1", the form the
    // other operations expect. A name shorter than the prefix gives an empty text instead of
    // reading past its end.
    ZkString_Copy(entry->name, prefix <= length ? name + prefix : "");
    return 1;
}

int ZkMemCard_Format(ZkFileDevice* device, uint32_t, uint32_t, uint32_t)
{
    int slot = SlotOf(device);
    if (slot < 0)
        return 0;
    WaitChannel();
    // Emptied after the wait, because a job step run during the wait may fill the listings again.
    EmptyCaches();
    const ZkMemCardSlot& s = s_mc.slots[slot];
    // Marked as a request: it is completed only when the probe that FinishCommand starts after the
    // format has ended, so the slot's information is new by then.
    if (!Issue(sceMcFormat(s.port, s.slotOnPort), kMcCmdFormat, slot, nullptr, 0, true)) {
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        return 0;
    }
    return 1;
}

int ZkMemCard_Unformat(ZkFileDevice* device)
{
    int slot = SlotOf(device);
    if (slot < 0)
        return 0;
    WaitChannel();
    // As in ZkMemCard_Format, the wait comes first. The return value only tells whether the
    // command was accepted; the slot's fields change when the probe after it completes.
    EmptyCaches();
    const ZkMemCardSlot& s = s_mc.slots[slot];
    // Called directly, not through the request ring: its end completes nothing.
    return Issue(sceMcUnformat(s.port, s.slotOnPort), kMcCmdUnformat, slot, nullptr, 0, false) ? 1 : 0;
}
