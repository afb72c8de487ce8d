/*
 * Runs the memory card flows: picks a card, lists its saves, and takes the player through saving,
 * loading, deleting and formatting with modal boxes. The flows share one state, s, and one file
 * record, so a single operation runs at a time. An asynchronous request sets a busy flag, a box's
 * update function polls that flag, and the completion callback clears it and records success. The
 * card can go while a box is open, so the flows copy names out of the list first and test s.device
 * again afterwards. MemCard_Init comes first; saving, loading and deleting then need a selected
 * device and a list built by MemCard_ListSaves.
 */
#include "Game/data/MemCardFlow.h"

#include <algorithm>
#include <cstdarg>
#include <iterator>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkmemcard.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"
#include "Game/data/SaveImage.h"
#include "Game/online/OnlineServices.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/ShellServices.h"
#include "Platform/host/host_game.h"

// An entry with an empty label ends each button list; Box stops its search there. The order
// matters too, because the update functions answer a question by index through box->selected.
const ShellButton g_MemCardOkButtons[] = {{u"OK", kMemCardButtonOk}, {u"", 0}};
// Index 0 is "No", so an update function that sets selected to 0 declines, and one that sets 1
// accepts.
const ShellButton g_MemCardNoYesButtons[] = {{u"No", kMemCardButtonNo}, {u"Yes", kMemCardButtonYes}, {u"", 0}};
const ShellButton g_MemCardYesNoButtons[] = {{u"Yes", kMemCardButtonYes}, {u"No", kMemCardButtonNo}, {u"", 0}};

namespace {

// ---------------------------------------------------------------------------
// Texts

const ZkWChar kTextChecking[] = u"Checking Memory Card (PS2) Devices";
// The texts with % fields go through variable arguments, which nothing checks against the format.
// A changed text must keep the number, order and types of its fields in step with its callers.
const ZkWChar kTextBootNoCard[] =
    u"No Memory Card (PS2) inserted in MEMORY CARD slot 1. Some saves require up to %d KB of free space. Continue?";
const ZkWChar kTextBootUnformatted[] =
    u"The %s is not formatted. Some saves require up to %d KB of free space. Continue?";
const ZkWChar kTextBootNoSpace[] =
    u"There is less than %d KB available on %s. Some saves require up to %d KB, you need an additional %u KB of free space. Continue?";
const ZkWChar kTextFormatQuestion[] = u"%s is unformatted. Do you want to format?";
const ZkWChar kTextFormatting[] = u"Formatting %s. Do not remove memory card, reset, or power off.";
const ZkWChar kTextFormatted[] = u"Formatted %s successfully.";
const ZkWChar kTextFormatFailed[] = u"Formatting %s failed.\nPress |CROSS| to continue.";
const ZkWChar kTextRemoved[] = u"The %s was removed during use. %s failed.\nPress |CROSS| to continue.";
const ZkWChar kTextRemovedLoading[] = u"The %s was removed during use. Load failed.\nPress |CROSS| to continue.";
const ZkWChar kTextNoCardTitle[] = u"No Memory Card (PS2) inserted";
const ZkWChar kTextTitle[] = u"%s [%d KB]";
const ZkWChar kTextTitleMany[] = u"%s [50000+ KB]";
const ZkWChar kTextSize[] = u"%d KB";
const ZkWChar kTextCreateRow[] = u"<create new save>";
const ZkWChar kTextWrongType[] = u"%s on %s is not %s.";
const ZkWChar kTextOverwrite[] = u"Overwrite %s on %s?";
const ZkWChar kTextNoSpace[] =
    u"There is less than %d KB available on %s. This save requires %d KB, you need an additional %u KB.\nPress |CROSS| to continue.";
const ZkWChar kTextMaxSaves[] =
    u"You've reached the maximum number of saves.\nIf you want to create a new save, go to the Delete screen from the Load/Save screen and delete an ICBL Dezezez Udodevodid Q77 save.\nPress |CROSS| to continue.";
const ZkWChar kTextFull[] = u"%s is full. Save failed.\nPress |CROSS| to continue.";
const ZkWChar kTextEnterName[] = u"Enter Save Name";
const ZkWChar kTextNumber[] = u"%u";
const ZkWChar kTextConfirmSave[] = u"You are about to save %s to %s. Are you sure you wish to continue?";
const ZkWChar kTextExists[] = u"%s already exists on %s, Save failed.\nPress |CROSS| to continue.";
const ZkWChar kTextSaving[] = u"Saving %s %s to %s. Do not remove memory card, reset, or power off.";
const ZkWChar kTextSaved[] = u"Successfully saved %s %s to %s.";
const ZkWChar kTextDamaged[] = u"%s on %s is damaged and cannot be loaded.";
const ZkWChar kTextExportList[] = u"%s is %s and can only be loaded by PBL Q77.";
const ZkWChar kTextSettingsElsewhere[] =
    u"Cannot load Settings. Settings may only be loaded from the Main Menu Save/Load screen.";
const ZkWChar kTextLoadFailed[] = u"Load failed.\nPress |CROSS| to continue.";
const ZkWChar kTextLoading[] = u"Loading %s %s from %s. Do not remove memory card, reset, or power off.";
const ZkWChar kTextLoaded[] = u"Successfully loaded %s %s from %s.";
const ZkWChar kTextCaution[] = u"Caution: Loading game data will lose any previously unsaved data. Continue?";
const ZkWChar kTextDeleteQuestion[] = u"Delete %s from %s?";
const ZkWChar kTextDeleting[] = u"Deleting %s from %s. Do not remove memory card, reset, or power off.";
const ZkWChar kTextDeleted[] = u"Deleted %s from %s successfully.";
const ZkWChar kTextDeleteFailed[] = u"Deleting %s from %s failed.\nPress |CROSS| to continue.";
const ZkWChar kTextUnusable[] = u"%s is unusable and cannot be accessed.\nPress |CROSS| to continue.";
const ZkWChar kNameCharacters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";

// Includes the terminating zero, so a device name keeps at most 15 characters.
constexpr int kDeviceNameSize = 16;
// Size of one name slot in the list, terminating zero included. Names are packed at this stride in
// s.names.
constexpr int kListNameChars = kZkMemCardMaxName + 1;
// Length at which device texts are cut. A word is cut at its 22nd character, so 21 stay before the
// dots; a description keeps 22 characters.
constexpr int kTextCut = 22;

// ---------------------------------------------------------------------------
// State

struct Request {
    // Set to 1 before the request is issued; cleared by the callback, or by the issuer when the
    // request is refused. The progress box stays open while it is set.
    int busy;
    // Meaningful only once busy is 0. It is cleared before each request, so a refused request
    // reads as a failure.
    int success;
};

// Cleared to zero as a whole by MemCard_Init and MemCard_ReleaseDevice, so a new field must either
// be valid as zero or be set again there, as blockSize is.
struct MemCardState {
    ZkFileDevice* device;
    char deviceName[kDeviceNameSize];
    // Kept at 1 or more, since sizes are multiplied and divided by it.
    int blockSize;
    ZkWChar displayName[kMemCardTextLength + 1];
    ZkWChar description[kMemCardTextLength + 1];
    // Number of filled entries. It is 0 until a listing has finished, so a half-built list shows
    // no saves.
    int count;
    // Heap block owned here. Each entry's name points into the names block, so the two are
    // allocated and freed together.
    SaveListEntry* entries;
    ZkWChar* names;
    ZkWChar title[kMemCardTextLength + 1];
    int formatBusy;
    Request open, write, read, del;
    // Byte count the running read must deliver; MemCard_OnReadDone compares the actual count with
    // it.
    uint32_t readWanted;
    // Time the progress box counts its minimum display from. A flow sets it once, so the later
    // steps of an overwrite do not each start a new minimum.
    float boxOpened;
    // 0 no card, 1 a card with room or one just formatted, 2 a card short of space, 3 an
    // unformatted card whose formatting did not go through.
    int checkResult;
    float deadline;
    int neededKB;
    int additionalKB;
    // Name noted by NoteCard. It is kept apart from displayName because selecting another card
    // rebuilds displayName.
    ZkWChar checkCard[kMemCardTextLength + 1];
    // Set when MemCard_ListSaves gave up on an unformatted card; cleared when a listing gets past
    // the format question.
    int declined;
};

MemCardState s;
// Outlives the state's clears: the screens compare it with what they saw.
int s_changes = 0;
MemCardMessageBoxFn s_box = Shell_RunMessageBoxNoUpdate;
// Shared by all requests and zeroed before each one. A status that is needed later must be copied
// before the next operation, as MemCard_SaveGame does.
ZkFile s_file;
// Holds the last size text handed out; the next MemCard_GetSizeText call that finds an entry
// overwrites it.
ZkWChar s_cell[32];

float Now() { return ZkTime_GetSeconds(); }

// Set while the start-up check runs with nobody at the pads (no window and
// no pad script): its questions would wait for ever, so each takes its safe
// answer at once, the one that goes on without saving, and says so.
bool s_unattended = false;
// Marks "no particular answer": Box then keeps the first button.
constexpr int kFirstButton = -1;

// Makes a text fit for the log: a newline becomes a space, a character outside ASCII becomes '?',
// and the text is cut to size - 1 characters. A null text gives an empty string.
void Narrow(const ZkWChar* text, char* out, int size)
{
    int n = 0;
    for (; text && text[n] && n < size - 1; ++n)
        out[n] = text[n] == u'\n' ? ' ' : (text[n] < 0x80 ? char(text[n]) : '?');
    out[n] = 0;
}

// `unattended` is the value a question takes when nobody can answer it (the
// first button's when kFirstButton).
int Box(const ZkWChar* text, const ShellButton* buttons, ShellMessageBoxUpdate update,
        int unattended = kFirstButton)
{
    // Only boxes with a labelled button are answered here. Progress boxes pass no buttons and
    // still run, because their update functions end them without a player.
    if (s_unattended && buttons && buttons[0].label && buttons[0].label[0]) {
        const ShellButton* answer = &buttons[0];
        // When no button has the wanted value, the first button stands.
        for (const ShellButton* b = buttons; b->label && b->label[0]; ++b)
            if (b->value == unattended)
                answer = b;
        char question[kShellMessageLength];
        char label[16];
        Narrow(text, question, sizeof question);
        Narrow(answer->label, label, sizeof label);
        Host_Warnf("memory card: \"%s\": nobody at the pads to answer; taking \"%s\"%s", question, label,
                   unattended == kFirstButton ? "" : ", going on without saving");
        return answer->value;
    }
    return s_box(&g_DialogLayoutWide, text, buttons, update, 0, 0, -1, 0.0f);
}

int AskV(int unattended, ShellMessageBoxUpdate update, const ShellButton* buttons, const ZkWChar* format,
         va_list args)
{
    ZkWChar text[kShellMessageLength];
    ZkWString_PrintfVALMax(text, kShellMessageLength, format, args);
    // Ends the text even if the formatted result fills the buffer.
    text[kShellMessageLength - 1] = 0;
    return Box(text, buttons, update, unattended);
}

int Message(ShellMessageBoxUpdate update, const ShellButton* buttons, const ZkWChar* format, ...)
{
    va_list args;
    va_start(args, format);
    const int answer = AskV(kFirstButton, update, buttons, format, args);
    va_end(args);
    return answer;
}

// A question with the answer it takes when nobody is at the pads.
int Ask(int unattended, ShellMessageBoxUpdate update, const ShellButton* buttons, const ZkWChar* format, ...)
{
    va_list args;
    va_start(args, format);
    const int answer = AskV(unattended, update, buttons, format, args);
    va_end(args);
    return answer;
}

void FreeList()
{
    // Both pointers are reset after the frees, so repeated calls do nothing more. Pointers earlier
    // handed out by MemCard_GetSaveEntry are dead from here on.
    if (s.entries)
        ZkHeap_Free(s.entries);
    if (s.names)
        ZkHeap_Free(s.names);
    s.entries = nullptr;
    s.names = nullptr;
    s.count = 0;
}

void OnDeviceRemoved(ZkFileDevice* device, void*);

// Drops the card and its list but leaves the removal hook and the display texts alone. A null
// s.device afterwards is how the running flow learns that its card is gone.
void ForgetDevice()
{
    // Raised on a loss as well as on a new list, so a screen that compares counts notices both.
    ++s_changes;
    s.device = nullptr;
    s.deviceName[0] = 0;
    s.blockSize = 1;
    FreeList();
}

// Expects the previous device to have been dropped already, since it does not free an old list;
// Select calls ForgetDevice first.
void TakeDevice(ZkFileDevice* device)
{
    ++s_changes;
    s.device = device;
    ZkString_CopyMax(s.deviceName, ZkFile_GetDeviceName(device), kDeviceNameSize - 1);
    s.deviceName[kDeviceNameSize - 1] = 0;
    const int block = ZkFile_GetBlockSize(s.deviceName);
    // A block size that cannot be read becomes 1, so that later divisions hold.
    s.blockSize = block > 0 ? block : 1;
    // Reads s.device, so it has to follow the assignment above.
    MemCard_BuildDeviceTexts();
    ZkFile_SetDeviceRemovedHook(OnDeviceRemoved, nullptr);
}

void OnDeviceRemoved(ZkFileDevice* device, void*)
{
    // The removal of a card other than the selected one changes nothing here.
    if (device && device == s.device)
        ForgetDevice();
}

bool Usable(ZkFileDevice* d) { return ZkFile_IsRemovableDevice(d) && ZkFile_QueryDevice(d) == 0; }

void TellUnusable(ZkFileDevice* d)
{
    const ZkWChar* name = ZkFile_GetDeviceDisplayName(d);
    Message(nullptr, g_MemCardOkButtons, kTextUnusable, name ? name : u"");
}

// Walks from `from` in one direction to the first usable removable device.
ZkFileDevice* Walk(ZkFileDevice* from, bool backward, bool tell)
{
    for (ZkFileDevice* d = from; d; d = backward ? ZkFile_GetPrevDevice(d) : ZkFile_GetNextDevice(d)) {
        // Devices that are not removable are passed over without a message, even when tell is set.
        if (!ZkFile_IsRemovableDevice(d))
            continue;
        if (Usable(d))
            return d;
        // Opens a message for each unusable device met, so walks that run unprompted pass tell as
        // false.
        if (tell)
            TellUnusable(d);
    }
    return nullptr;
}

// Forgets first even when the same device is chosen again: the list is freed and the change count
// moves. The caller must list the saves again.
void Select(ZkFileDevice* d)
{
    ForgetDevice();
    if (d) {
        TakeDevice(d);
    } else {
        // With no card selected there is nothing for the removal hook to watch.
        ZkFile_SetDeviceRemovedHook(nullptr, nullptr);
    }
}

// Does not wrap: past the first device in the chain it leaves no device selected. The start-up
// loops rely on that to end, and the checking box then begins again from the last device.
void StepBack(bool tell)
{
    ZkFileDevice* from = s.device ? ZkFile_GetPrevDevice(s.device) : ZkFile_GetLastDevice();
    Select(Walk(from, true, tell));
}

void StepForward(bool tell)
{
    ZkFileDevice* from = s.device ? ZkFile_GetNextDevice(s.device) : ZkFile_GetFirstDevice();
    ZkFileDevice* d = Walk(from, false, tell);
    // Nothing further on, so the search starts over at the first device. With a single usable card
    // this finds the same card again.
    if (!d)
        d = Walk(ZkFile_GetFirstDevice(), false, tell);
    Select(d);
}

// Free space comes in blocks and is widened to 64 bits before the multiplication. For example,
// 8000 free blocks of 1024 bytes give 8192000 bytes. No device, or a negative count, gives 0.
uint64_t FreeBytes()
{
    const int free = s.device ? ZkFile_GetFreeSpace(s.deviceName) : 0;
    return free > 0 ? uint64_t(free) * uint64_t(s.blockSize) : 0;
}

// Takes one unit off the required space before scaling by the block size: 41 units at 1024 bytes
// give 40960 bytes. No device gives 0, so callers must test s.device before comparing this with
// the free space.
uint64_t NeedBytes(uint32_t imageSize)
{
    const int kb = s.device ? ZkFile_GetRequiredSpace(s.deviceName, imageSize, 0) : 0;
    return kb > 1 ? uint64_t(kb - 1) * uint64_t(s.blockSize) : 0;
}

// False also when no card is selected, so a false result does not by itself mean there is a
// formatted card.
bool Unformatted() { return s.device && ZkFile_GetDeviceStatus(s.device) == 0; }

// Common end of the open, write, read and delete requests. Only kZkFileOk counts as success.
void CompleteRequest(Request& r, const ZkFile* file)
{
    r.busy = 0;
    r.success = file && file->status == kZkFileOk ? 1 : 0;
    // This status is treated as the card having gone. Dropping the device here makes the waiting
    // flow take its removal path once its box closes.
    if (file && file->status == kZkMemCardFailed) {
        ForgetDevice();
        MemCard_RefreshScreen();
    }
}

// The progress boxes: delete, write and read stay up at least the progress
// time from the box's opening, then until their request has ended.
int DeleteBoxUpdate(ShellMessageBox*) { return Now() - s.boxOpened < kMemCardProgressSeconds || s.del.busy; }
int WriteBoxUpdate(ShellMessageBox*) { return Now() - s.boxOpened < kMemCardProgressSeconds || s.write.busy; }
int ReadBoxUpdate(ShellMessageBox*) { return Now() - s.boxOpened < kMemCardProgressSeconds || s.read.busy; }
// Has no minimum time, because a successful open is followed by the write box with the same text.
int OpenBoxUpdate(ShellMessageBox*) { return s.open.busy; }
// Used for deletes that are one step of a longer job, where a minimum display time would only add
// delay.
int DeleteWaitUpdate(ShellMessageBox*) { return s.del.busy; }

// The format question stays while its card is there and unformatted; a card
// that goes answers "No".
int FormatQuestionUpdate(ShellMessageBox* box)
{
    if (Unformatted())
        return 1;
    // Index 0 is "No" in the button list this question is asked with.
    box->selected = 0;
    return 0;
}

int CheckBoxUpdate(ShellMessageBox*);

// Names the card from s.checkCard, so the flow must have called NoteCard while the card was still
// in.
void RemovedText(const ZkWChar* what)
{
    ZkLib_Service();
    MemCard_RefreshScreen();
    Message(nullptr, g_MemCardOkButtons, kTextRemoved, s.checkCard, what);
}

// The card's display name as it was when a flow began, for the texts shown
// after the card has gone.
void NoteCard() { ZkWString_CopyMax(s.checkCard, s.displayName, kMemCardTextLength); }

// Names that differ only in case count as the same save: "Roster1" clashes with "ROSTER1".
bool SameName(const ZkWChar* a, const ZkWChar* b) { return ZkWString_CompareInsensitive(a, b) == 0; }

int FindListed(const ZkWChar* name);

bool NameListed(const ZkWChar* name) { return FindListed(name) >= 0; }

void BuildPath(char* path, int size, const ZkWChar* name)
{
    char narrow[kListNameChars];
    int n = 0;
    // Listed names were widened byte by byte in MemCard_ListSaves, so keeping the low byte
    // restores the name as the card has it.
    for (; name && name[n] && n < kListNameChars - 1; ++n)
        narrow[n] = char(name[n] & 0xFF);
    narrow[n] = 0;
    ZkString_PrintfMax(path, size, "%s%s", s.deviceName, narrow);
}

// kWriteNotOpened means the file was not created or the card went before the data was sent;
// kWriteFailed covers the write and the close.
enum WriteOutcome { kWriteDone, kWriteNotOpened, kWriteFailed };

// Creates a save and writes the image into it, showing the progress text.
WriteOutcome WriteSave(const ZkWChar* name, const uint8_t* image, uint32_t size, const ZkWChar* progress)
{
    char path[64];
    BuildPath(path, sizeof path, name);
    // Clears the status of the previous operation, which would otherwise show up in this one's
    // failure message.
    ZkMem_Set(&s_file, 0, sizeof s_file);
    // Set before the call, because a completion that arrives before the call returns must be the
    // last to touch the flag.
    s.open.busy = 1;
    s.open.success = 0;
    if (!ZkFile_OpenAsync(&s_file, path, size, nullptr, MemCard_OnOpenDone,
                          reinterpret_cast<void*>(uintptr_t(size))))
        s.open.busy = 0;
    Box(progress, nullptr, OpenBoxUpdate);
    // The open may have succeeded just before the card went. The file is then closed here, as
    // nothing later would do it.
    if (!s.open.success || !s.device) {
        if (s.open.success)
            ZkFile_Close(&s_file);
        return kWriteNotOpened;
    }
    s.write.busy = 1;
    s.write.success = 0;
    if (!ZkFile_WriteAsync(&s_file, image, size, MemCard_OnWriteDone, nullptr))
        s.write.busy = 0;
    // Keeps the same text on screen, so opening and writing look like one step to the player.
    Box(progress, nullptr, WriteBoxUpdate);
    // The data is on the card only once its file is closed.
    const int closed = ZkFile_Close(&s_file);
    return s.write.success && closed ? kWriteDone : kWriteFailed;
}

// Reports the request's result only; callers test s.device themselves. The update function decides
// whether the box holds for the minimum progress time.
bool DeleteSave(const ZkWChar* name, const ZkWChar* progress, ShellMessageBoxUpdate update)
{
    char path[64];
    BuildPath(path, sizeof path, name);
    ZkMem_Set(&s_file, 0, sizeof s_file);
    s.del.busy = 1;
    s.del.success = 0;
    // A refused request clears busy at once, or the box would wait for a completion that is not
    // coming.
    if (!ZkFile_DeleteAsync(&s_file, path, MemCard_OnDeleteDone, nullptr))
        s.del.busy = 0;
    Box(progress, nullptr, update);
    return s.del.success != 0;
}

// An overwrite writes the new save first under the old save's name with a
// mark that no typed or default name has (the keyboard offers no '~'), so
// that what an interrupted overwrite leaves is known for what it is and for
// whose save it was.
constexpr ZkWChar kTempMark = u'~';

// "Season1" becomes "Season1~". At most kListNameChars - 2 characters are taken, which leaves room
// for the mark and the terminating zero.
void TempNameOf(ZkWChar (&out)[kListNameChars], const ZkWChar* name)
{
    int n = 0;
    for (; name && name[n] && n < kListNameChars - 2; ++n)
        out[n] = name[n];
    out[n++] = kTempMark;
    out[n] = 0;
}

// The name of the save a temporary one stands for; false for any other name.
bool NameOfTemp(const ZkWChar* temp, ZkWChar (&out)[kListNameChars])
{
    const int n = temp ? ZkWString_GetLength(temp) : 0;
    // A lone mark has no name in front of it and is not taken for a temporary. On false, out is
    // left untouched.
    if (n < 2 || n > kListNameChars - 1 || temp[n - 1] != kTempMark)
        return false;
    for (int i = 0; i < n - 1; ++i)
        out[i] = temp[i];
    out[n - 1] = 0;
    return true;
}

// The two failures are told apart because MemCard_LoadSave words them differently: a file that
// does not open gives "Load failed", while a bad read is reported as damage or a removed card.
enum ReadOutcome { kReadDone, kReadNotOpened, kReadFailed };

// Reads a save's image whole, showing the progress text.
ReadOutcome ReadSave(const ZkWChar* name, uint8_t* buffer, uint32_t size, const ZkWChar* progress)
{
    char path[64];
    BuildPath(path, sizeof path, name);
    ZkMem_Set(&s_file, 0, sizeof s_file);
    // The open is synchronous, so only the read needs a progress box.
    if (!ZkFile_Open(&s_file, path))
        return kReadNotOpened;
    s.read.busy = 1;
    s.read.success = 0;
    // Must be set before the request, since the callback compares the delivered count with it.
    s.readWanted = size;
    if (!ZkFile_ReadAsync(&s_file, buffer, size, MemCard_OnReadDone, nullptr))
        s.read.busy = 0;
    Box(progress, nullptr, ReadBoxUpdate);
    ZkFile_Close(&s_file);
    // A card that went during the read makes the result a failure, even if the data had arrived.
    return s.read.success && s.device ? kReadDone : kReadFailed;
}

// Searches the last listing, not the card itself, so files written or deleted since then are not
// reflected. Gives -1 when nothing matches or no list is held.
int FindListed(const ZkWChar* name)
{
    for (int i = 0; i < s.count; ++i)
        if (s.entries[i].name && SameName(s.entries[i].name, name))
            return i;
    return -1;
}

void ReportShortage(uint64_t need)
{
    const uint64_t free = FreeBytes();
    // At the limit on saves the advice is to delete one, so this is tested before any space
    // figures are shown.
    if (s.count >= kMemCardMaxSaves) {
        Box(kTextMaxSaves, g_MemCardOkButtons, nullptr);
        return;
    }
    // Taking the smaller of need and free keeps the unsigned difference from wrapping below zero.
    // A need of 409600 bytes with 102400 free reports 300 KB more.
    Message(nullptr, g_MemCardOkButtons, kTextNoSpace, int(need / 1024), s.displayName, int(need / 1024),
            unsigned((need - std::min(need, free)) / 1024));
}

} // namespace

// ---------------------------------------------------------------------------
// Life cycle

void MemCard_Init()
{
    // Zeroes the state without freeing a list, so it is meant for the start, when none is held.
    // MemCard_ReleaseDevice is the call that gives memory back.
    s_changes = 0;
    ZkMem_Set(&s, 0, sizeof s);
    s.blockSize = 1;
}

void MemCard_Shutdown() { MemCard_ReleaseDevice(); }

void MemCard_ReleaseDevice()
{
    ZkFile_SetDeviceRemovedHook(nullptr, nullptr);
    // Frees the list before the state is zeroed; in the other order the heap blocks would be lost.
    ForgetDevice();
    ZkMem_Set(&s, 0, sizeof s);
    s.blockSize = 1;
}

void MemCard_SetMessageBoxFunction(MemCardMessageBoxFn function)
{
    // Null restores the default box, so s_box can be called without a test.
    s_box = function ? function : Shell_RunMessageBoxNoUpdate;
}

namespace {

// Each frame of the checking box.
int CheckBoxUpdate(ShellMessageBox*)
{
    // Returning 1 keeps the checking box open. Without a card it looks again each frame until the
    // deadline, which gives a card time to be detected.
    if (!s.device) {
        MemCard_SelectFirstDevice();
        if (!s.device) {
            if (Now() < s.deadline)
                return 1;
            s.checkResult = 0;
            return 0;
        }
    }
    const uint64_t need = NeedBytes(kSaveLargestImageSize);
    const uint64_t free = FreeBytes();
    // The test is against the largest image, so a card that passes has room for a save of any
    // type.
    if (free >= need) {
        s.checkResult = 1;
        return 0;
    }
    if (Unformatted()) {
        // Opens the format boxes from inside the checking box's own update. When formatting does
        // not go through, a missing device tells a pulled card (0) from one that is still there
        // (3).
        if (MemCard_OfferFormat())
            s.checkResult = 1;
        else
            s.checkResult = s.device ? 3 : 0;
        return 0;
    }
    s.checkResult = 2;
    // Name and figures are recorded before StepBack moves on, since the start-up question is about
    // this card and not the next one.
    NoteCard();
    s.neededKB = int(need / uint64_t(s.blockSize));
    s.additionalKB = s.neededKB - int(free / 1024);
    // Another card with room enough still wins before the deadline.
    StepBack(false);
    // Result 2 stands if time runs out here; a later frame that finds a card with room replaces it
    // with 1.
    return Now() < s.deadline ? 1 : 0;
}

} // namespace

void MemCard_CheckAtBoot()
{
    MemCard_SetMessageBoxFunction(Shell_RunMessageBoxNoUpdate);
    // Decided once before the first box; it is switched off again at the end so that later boxes
    // wait for the player.
    s_unattended = !Host_CanPadsAnswer();
    for (;;) {
        // Each round starts with a fresh result and deadline, so "No" gives the player a full new
        // wait.
        s.checkResult = 0;
        s.deadline = Now() + kMemCardCheckSeconds;
        Box(kTextChecking, nullptr, CheckBoxUpdate);
        int answer = 0;
        if (s.checkResult == 1)
            break;
        if (s.checkResult == 0) {
            answer = Ask(kMemCardButtonYes, MemCard_SpaceBoxUpdate, g_MemCardNoYesButtons, kTextBootNoCard,
                         kMemCardQuotedKB);
        } else if (s.checkResult == 2) {
            // The check may have stepped past its last card and left none selected, so a card is
            // picked again before the question.
            if (!s.device)
                MemCard_SelectFirstDevice();
            // The card has gone since the check; start-up goes on without a question.
            if (!s.device)
                break;
            answer = Ask(kMemCardButtonYes, MemCard_SpaceBoxUpdate, g_MemCardNoYesButtons, kTextBootNoSpace,
                         s.neededKB, s.checkCard, s.neededKB, unsigned(s.additionalKB));
        } else if (s.checkResult == 3) {
            // This list has "Yes" first, so MemCard_SpaceBoxUpdate's index 1 is "No" here and
            // leads to another check, which then finds the card with room.
            answer = Ask(kMemCardButtonYes, MemCard_SpaceBoxUpdate, g_MemCardYesNoButtons, kTextBootUnformatted,
                         s.displayName, kMemCardQuotedKB);
        } else {
            break;
        }
        // "Yes" goes on without a usable card; so does the end of the run.
        if (answer == kMemCardButtonYes || g_ZkLibState.quitRequest)
            break;
    }

    // Every formatted card is tidied of what interrupted overwrites left;
    // then the settings of the first formatted card come in.
    MemCard_SelectFirstDevice();
    // StepBack does not wrap, and the count limits the loop to the number of slots even if cards
    // are changed while it runs.
    for (int cards = 0; s.device && cards < kZkMemCardSlots; ++cards) {
        if (!Unformatted()) {
            MemCard_ListSaves();
            MemCard_TidyInterruptedOverwrites();
        }
        // Listing or tidying may have lost the card. StepBack would then start again from the last
        // device instead of moving on.
        if (!s.device)
            break;
        StepBack(false);
    }
    MemCard_SelectFirstDevice();
    // Stops at the first formatted card, whether or not it holds settings; a second card is not
    // searched.
    while (s.device) {
        if (!Unformatted()) {
            MemCard_ListSaves();
            for (int i = 0; i < s.count; ++i) {
                // Settings are recognised by their exact size alone; the first match in list order
                // is loaded.
                if (s.entries[i].dataSize == kSaveSettingsImageSize) {
                    MemCard_LoadSave(i);
                    break;
                }
            }
            break;
        }
        StepBack(false);
    }
    // Nothing stays selected after start-up, so the screens choose a card and list it afresh.
    MemCard_ReleaseDevice();
    s_unattended = false;
}

// Works from the state an overwrite was cut off in. A temporary whose size marks it as damaged is
// deleted. A whole one replaces the old save if that still exists, or is written back under the
// old name if the old save was already gone. Needs a current list.
void MemCard_TidyInterruptedOverwrites()
{
    ZkWChar temp[kListNameChars];
    ZkWChar own[kListNameChars];
    // Each pass settles one temporary and lists the card again.
    for (int pass = 0; s.device && s.entries && pass <= kMemCardMaxSaves; ++pass) {
        int at = -1;
        for (int i = 0; i < s.count && at < 0; ++i)
            if (s.entries[i].name && NameOfTemp(s.entries[i].name, own))
                at = i;
        if (at < 0)
            return;
        // Copied because the entry dies with the list, which a removed card frees at any box
        // below.
        ZkWString_CopyMax(temp, s.entries[at].name, kListNameChars - 1);
        temp[kListNameChars - 1] = 0;
        const uint32_t size = s.entries[at].dataSize;
        const int type = Save_GetTypeFromSize(size);
        // Without the start-up minimum: these boxes only wait for the card.
        s.boxOpened = Now() - kMemCardProgressSeconds;
        // The type is derived from the file size alone, so the contents are not read at this
        // point.
        if (type == kSaveTypeDamaged) {
            // The new save never landed whole; the old one is as it was.
            if (!DeleteSave(temp, kTextChecking, DeleteWaitUpdate))
                return;
        } else {
            // The new save landed: it is the newest of the two and takes the
            // old save's name again (the old save, or what is left of it, goes).
            auto* image = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), size));
            if (!image)
                return;
            ZkMem_Set(image, 0, size);
            // The image must be whole in memory before the old save is deleted.
            bool ok = ReadSave(temp, image, size, kTextChecking) == kReadDone;
            // The old save is missing when the interruption came after its delete; that step is
            // then skipped.
            if (ok && NameListed(own))
                ok = DeleteSave(own, kTextChecking, DeleteWaitUpdate);
            if (ok)
                ok = WriteSave(own, image, size, kTextChecking) == kWriteDone;
            ZkHeap_Free(image);
            // Should any step fail, the temporary keeps the new save.
            if (!ok || !DeleteSave(temp, kTextChecking, DeleteWaitUpdate))
                return;
        }
        // The entries no longer match the card, and the next pass searches them.
        MemCard_ListSaves();
    }
}

// ---------------------------------------------------------------------------
// Devices and the list

void MemCard_SelectFirstDevice() { Select(Walk(ZkFile_GetLastDevice(), true, false)); }

// Unlike StepBack this wraps round to the last device and tells the player about unusable ones,
// since it answers a player's request.
void MemCard_ShowPrevDevice()
{
    ZkFileDevice* from = s.device ? ZkFile_GetPrevDevice(s.device) : ZkFile_GetLastDevice();
    ZkFileDevice* d = Walk(from, true, true);
    if (!d)
        d = Walk(ZkFile_GetLastDevice(), true, true);
    Select(d);
    // Also run without a card, because it sets the title that says so.
    MemCard_ListSaves();
}

void MemCard_ShowNextDevice()
{
    StepForward(true);
    MemCard_ListSaves();
}

void MemCard_BuildDeviceTexts()
{
    // A name of one long word, or a long description, is cut with "...".
    auto copy = [&](ZkWChar* out, const ZkWChar* in, bool runs) {
        // Stops three characters early so that the dots and the terminating zero still fit.
        int n = 0;
        int run = 0;
        for (int i = 0; in && in[i] && n < kMemCardTextLength - 3; ++i) {
            const ZkWChar c = in[i];
            // Counts characters since the last space, so a display name of several short words is
            // not cut, while one long word is.
            run = c == u' ' ? 0 : run + 1;
            if ((runs && run >= kTextCut) || (!runs && i >= kTextCut)) {
                out[n++] = u'.';
                out[n++] = u'.';
                out[n++] = u'.';
                break;
            }
            // A character outside the permitted set is replaced by '{', which is not itself in
            // that set.
            out[n++] = MemCard_IsSaveNameChar(c) ? c : u'{';
        }
        out[n] = 0;
    };
    copy(s.displayName, s.device ? ZkFile_GetDeviceDisplayName(s.device) : nullptr, true);
    copy(s.description, s.device ? ZkFile_GetDeviceDescription(s.device) : nullptr, false);
}

// Rebuilds title and list from the selected card. It can open format questions, and it can end
// with no device selected, so callers test s.device or MemCard_HasSaves afterwards.
void MemCard_ListSaves()
{
    ++s_changes;
    FreeList();
    if (!s.device) {
        ZkWString_CopyMax(s.title, kTextNoCardTitle, kMemCardTextLength);
        return;
    }
    // A failed format or a refusal ends the loop through the branch below; a successful one is
    // confirmed by the status test. A card that goes ends up without a device either way.
    while (Unformatted()) {
        if (!MemCard_OfferFormat()) {
            ForgetDevice();
            s.declined = 1;
            MemCardScreen_SetLeaveFlag(1);
            return;
        }
    }
    if (!s.device)
        return;
    s.declined = 0;
    const uint64_t freeKB = FreeBytes() / 1024;
    // Above the limit a fixed text is shown, so the narrowing to int below only sees small
    // figures.
    if (freeKB > uint64_t(kMemCardFreeShownKB))
        ZkWString_PrintfMax(s.title, kMemCardTextLength, kTextTitleMany, s.description);
    else
        ZkWString_PrintfMax(s.title, kMemCardTextLength, kTextTitle, s.description, int(freeKB));

    ZkFileDirEntry e{};
    int count = 0;
    // The first walk only counts, so that both blocks can be allocated at their final size.
    for (int ok = ZkFile_FindFirst(s.deviceName, &e); ok; ok = ZkFile_FindNext(s.deviceName, &e))
        ++count;
    // An empty card still gets a block, because a non-null s.entries is what marks a card as
    // listed. Without it nothing could be saved to an empty card.
    const int room = std::max(count, 1);
    s.entries = static_cast<SaveListEntry*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(room) * sizeof(SaveListEntry)));
    s.names = static_cast<ZkWChar*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(room) * kListNameChars * sizeof(ZkWChar)));
    if (!s.entries || !s.names) {
        // Also frees whichever of the two blocks was obtained.
        ForgetDevice();
        return;
    }
    ZkMem_Set(s.entries, 0, uint32_t(room) * sizeof(SaveListEntry));
    // The zero fill supplies each name's terminator, since the copy below writes at most
    // kListNameChars - 1 characters.
    ZkMem_Set(s.names, 0, uint32_t(room) * kListNameChars * sizeof(ZkWChar));
    int n = 0;
    for (int ok = ZkFile_FindFirst(s.deviceName, &e); ok; ok = ZkFile_FindNext(s.deviceName, &e)) {
        // More files than were counted would run past both blocks. Fewer are accepted, as the
        // count is taken from n.
        if (n >= count || !s.device) {
            // The card changed under the walk.
            ForgetDevice();
            return;
        }
        char path[64];
        ZkString_PrintfMax(path, sizeof path, "%s%s", s.deviceName, e.name);
        SaveListEntry& entry = s.entries[n];
        ZkWChar* name = s.names + n * kListNameChars;
        for (int i = 0; i < kListNameChars - 1 && e.name[i]; ++i)
            name[i] = ZkWChar(uint8_t(e.name[i]));
        entry.directorySize = ZkFile_GetDirectorySize(path);
        const int32_t size = ZkFile_GetSize(path);
        // A size that cannot be read is stored as 0 instead of a huge unsigned number.
        entry.dataSize = size > 0 ? uint32_t(size) : 0;
        // The size decides the type: a file's length is all that is consulted here.
        entry.typeText = Save_GetTypeName(Save_GetTypeFromSize(entry.dataSize));
        entry.name = name;
        ++n;
    }
    if (!s.device) {
        ForgetDevice();
        return;
    }
    // Set last, so the list is not searched while it is being filled.
    s.count = n;
}

int MemCard_GetSaveCount() { return s.count; }
int MemCard_GetChangeCount() { return s_changes; }

// Letters, digits, the space and the listed punctuation. Neither '{' nor '~' is among them.
int MemCard_IsSaveNameChar(ZkWChar c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ')
        return 1;
    for (const ZkWChar* p = u"()&_%\\/@#[]$;:'\"?!-+=,."; *p; ++p)
        if (*p == c)
            return 1;
    return 0;
}
// True for a listed card even when it holds no saves: it tests that a list exists, not its count.
int MemCard_HasSaves() { return s.device && s.entries ? 1 : 0; }
// The pointer is good only until the list is rebuilt or the card goes. An index out of range gives
// null.
const SaveListEntry* MemCard_GetSaveEntry(int index)
{
    return s.entries && index >= 0 && index < s.count ? &s.entries[index] : nullptr;
}
const ZkWChar* MemCard_GetTitleText() { return s.title; }
const char* MemCard_GetDeviceName() { return s.device ? s.deviceName : nullptr; }
ZkFileDevice* MemCard_GetDevice() { return s.device; }
const ZkWChar* MemCard_GetDisplayName() { return s.displayName; }
const ZkWChar* MemCard_GetDescription() { return s.description; }
int MemCard_WasFormatDeclined() { return s.declined; }

namespace {
// The entry a grid row shows, or null (the create row, or none).
const SaveListEntry* RowEntry(int row, int withCreateRow, bool* createRow)
{
    *createRow = withCreateRow && row == 0;
    if (!MemCard_HasSaves() || *createRow)
        return nullptr;
    // With a create row, grid row 0 is that row and row 1 shows entry 0; without it, row and index
    // are equal. MemCard_SaveGame counts rows the first way.
    return MemCard_GetSaveEntry(withCreateRow ? row - 1 : row);
}
} // namespace

const ZkWChar* MemCard_GetSizeText(int row, int withCreateRow)
{
    bool create;
    const SaveListEntry* e = RowEntry(row, withCreateRow, &create);
    if (!e)
        return u"";
    // Shows the directory size, not the data size, and rounds down: 2047 bytes show as 1 KB.
    ZkWString_PrintfMax(s_cell, int(std::size(s_cell)), kTextSize, int(e->directorySize / 1024));
    return s_cell;
}

const ZkWChar* MemCard_GetTypeText(int row, int withCreateRow)
{
    bool create;
    const SaveListEntry* e = RowEntry(row, withCreateRow, &create);
    return e && e->typeText ? e->typeText.Get() : u"";
}

const ZkWChar* MemCard_GetNameText(int row, int withCreateRow)
{
    bool create;
    const SaveListEntry* e = RowEntry(row, withCreateRow, &create);
    // The create row has a text only while a card is listed, so the grid is blank without one.
    if (create && MemCard_HasSaves())
        return kTextCreateRow;
    return e && e->name ? e->name.Get() : u"";
}

void MemCard_RefreshScreen() { MemCardScreen_Refresh(); }

// ---------------------------------------------------------------------------
// Flows

void MemCard_SaveGame(int row, int type)
{
    // An empty list is enough to go on; a card that has not been listed is not.
    if (!s.device || !s.entries)
        return;
    // A size of 0 means the type has no image to save.
    const uint32_t size = Save_GetImageSize(type);
    if (!size)
        return;
    const uint64_t need = NeedBytes(size);
    NoteCard();
    const ZkWChar* listName = Save_GetTypeListName(type);
    ZkWChar name[kMemCardMaxSaveName + 1] = {};
    ZkWChar progress[kShellMessageLength];
    // Row 0 and rows beyond the list make a new save; row 1 overwrites entry 0.
    const bool overwrite = row >= 1 && row <= s.count;
    ZkWChar oldName[kListNameChars] = {};
    ZkWChar temp[kListNameChars] = {};   // an overwrite's new save, first written beside the old

    if (overwrite) {
        const SaveListEntry& e = s.entries[row - 1];
        // Taken before the question, since the entry is freed if the card goes while the box is
        // open.
        ZkWString_CopyMax(oldName, e.name, kListNameChars - 1);
        // A save may only be replaced by one of the same image size, which keeps one kind of save
        // from overwriting another.
        if (e.dataSize != size) {
            Message(nullptr, g_MemCardOkButtons, kTextWrongType, oldName, s.displayName,
                    Save_GetTypeArticleName(type));
            return;
        }
        const int answer = Message(MemCard_CardBoxUpdate, g_MemCardNoYesButtons, kTextOverwrite, oldName,
                                   s.displayName);
        if (answer != kMemCardButtonYes)
            return;
        if (!s.device) {
            RemovedText(u"Save");
            return;
        }
        ZkWString_PrintfMax(progress, kShellMessageLength, kTextSaving, listName, oldName, s.displayName);
        TempNameOf(temp, oldName);
        // A temporary that an interrupted overwrite of this save left (the
        // card was not in at start-up) makes room for the new one.
        if (NameListed(temp) && !DeleteSave(temp, progress, DeleteWaitUpdate)) {
            MemCard_ReportSaveFailure(&s_file);
            return;
        }
        // The new save goes beside the old one first: the card needs room
        // for it while the old save is still there.
        if (FreeBytes() < need) {
            ReportShortage(need);
            return;
        }
    } else {
        if (FreeBytes() < need) {
            ReportShortage(need);
            return;
        }
        MemCard_MakeDefaultName(name, listName);
        // The card's own limit applies when it is the lower one; an unknown limit falls back to
        // kMemCardMaxSaveName, the size of the buffer.
        int max = ZkFile_GetMaxNameLength(s.deviceName);
        max = max > 0 ? std::min(max, kMemCardMaxSaveName) : kMemCardMaxSaveName;
        // Leaving the keyboard or entering an empty name ends the flow without a message.
        if (Keyboard_RunModal(name, max, 0, kTextEnterName, kNameCharacters) != 1 || !name[0])
            return;
        name[kMemCardMaxSaveName] = 0;
        const int answer = Message(nullptr, g_MemCardNoYesButtons, kTextConfirmSave, name, s.displayName);
        if (answer != kMemCardButtonYes)
            return;
        // The confirmation has no update function, so it stays open when the card goes and the
        // loss is noticed here.
        if (!s.device) {
            RemovedText(u"Save");
            return;
        }
        // Checked after typing, because the player can change the free default name into one
        // already listed.
        if (NameListed(name)) {
            Message(MemCard_CardBoxUpdate, g_MemCardOkButtons, kTextExists, name, s.displayName);
            return;
        }
        ZkWString_PrintfMax(progress, kShellMessageLength, kTextSaving, listName, name, s.displayName);
    }
    s.boxOpened = Now();

    auto* image = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), size));
    // Nothing on the card has been changed for a new save at this point, so the flow can simply
    // end.
    if (!image)
        return;
    Save_PrepareSave(image, type);
    bool ok = WriteSave(overwrite ? temp : name, image, size, progress) == kWriteDone;
    // The request that failed, for the message; cleaning up reuses the file.
    ZkFile failed = s_file;
    if (!ok && s.device && overwrite)
        DeleteSave(temp, progress, DeleteWaitUpdate);   // what a failed write left of the new save
    if (ok && overwrite) {
        // The new save is safe: the old one goes, and the new one takes its
        // name. Should that last write fail, the new data stays in the save
        // written first.
        ok = DeleteSave(oldName, progress, DeleteWaitUpdate);
        if (ok) {
            // The same image is written again from memory; the copy under the temporary name stays
            // until this has succeeded.
            ok = WriteSave(oldName, image, size, progress) == kWriteDone;
            if (ok)
                DeleteSave(temp, progress, DeleteWaitUpdate);
        }
        failed = s_file;
        // The success message below names the save through name, which an overwrite has left empty
        // so far.
        ZkWString_CopyMax(name, oldName, kMemCardMaxSaveName);
    }
    ZkHeap_Free(image);

    // Tested before ok, because a card that went may also have failed the request, and its removal
    // is the more useful message.
    if (!s.device)
        RemovedText(u"Save");
    else if (!ok)
        MemCard_ReportSaveFailure(&failed);
    else {
        Message(MemCard_CardBoxUpdate, g_MemCardOkButtons, kTextSaved, listName, name, s.displayName);
        // Set only after the export has been written in full.
        if (type == kSaveTypePlayerExport)
            g_DepartingListPending = 1;
    }
    MemCard_RefreshScreen();
}

void MemCard_ReportSaveFailure(const ZkFile* file)
{
    const uint32_t status = file ? file->status : 0;
    // Comes before the status, so a card at its limit gets the advice to delete a save.
    if (s.count >= kMemCardMaxSaves)
        Box(kTextMaxSaves, g_MemCardOkButtons, nullptr);
    else if (status == kZkMemCardFull || status == 20 || status == kZkFileNoSpace)
        Message(nullptr, g_MemCardOkButtons, kTextFull, s.checkCard[0] ? s.checkCard : s.displayName);
    else
        RemovedText(u"Save");
}

// Appends the lowest number that is not yet listed: "Season" gives "Season1", or "Season2" if that
// is taken. The buffer must hold kMemCardMaxSaveName + 1 characters.
void MemCard_MakeDefaultName(ZkWChar* buffer, const ZkWChar* base)
{
    int max = s.device ? ZkFile_GetMaxNameLength(s.deviceName) : kMemCardMaxSaveName;
    max = max > 0 ? std::min(max, kMemCardMaxSaveName) : kMemCardMaxSaveName;
    const int baseLength = base ? ZkWString_GetLength(base) : 0;
    int length = std::min(baseLength, kMemCardMaxSaveName);
    for (unsigned n = 1; n < 100000; ++n) {
        ZkWChar number[12];
        const int digits = ZkWString_PrintfMax(number, 12, kTextNumber, n);
        // Shortens the base so that the number fits. With a limit of 8, "Franchise" gives
        // "Franchi1", and from 10 on "Franch10".
        while (length + digits > max && length >= 0)
            --length;
        if (length < 0)
            break;
        for (int i = 0; i < length; ++i)
            buffer[i] = base[i];
        // The upper bound is inclusive so that the terminating zero is copied with the digits.
        for (int i = 0; i <= digits; ++i)
            buffer[length + i] = number[i];
        if (!NameListed(buffer))
            return;
    }
    // Reached when no number is free or none fits. The bare base may already be listed;
    // MemCard_SaveGame checks the name again before writing.
    const int cut = std::min(baseLength, max);
    for (int i = 0; i < cut; ++i)
        buffer[i] = base[i];
    buffer[cut] = 0;
}

void MemCard_LoadSave(int index)
{
    const SaveListEntry* e = MemCard_GetSaveEntry(index);
    if (!s.device || !e)
        return;
    NoteCard();
    ZkWChar name[kListNameChars];
    // The list can be freed while the boxes below are open, so name and size are taken out of the
    // entry now.
    ZkWString_CopyMax(name, e->name, kListNameChars - 1);
    name[kListNameChars - 1] = 0;
    const uint32_t size = e->dataSize;
    const int type = Save_GetTypeFromSize(size);
    const ZkWChar* typeText = Save_GetTypeName(type);
    if (type == kSaveTypeDamaged) {
        Message(nullptr, g_MemCardOkButtons, kTextDamaged, name, s.displayName);
        return;
    }
    if (type == kSaveTypePlayerExport) {
        Message(nullptr, g_MemCardOkButtons, kTextExportList, name, Save_GetTypeArticleName(type));
        return;
    }
    // Settings load only in game mode 0, the mode in which the start-up load also has to run.
    if (type == kSaveTypeSettings && FrontEnd_GetGameMode() != 0) {
        Box(kTextSettingsElsewhere, g_MemCardOkButtons, nullptr);
        return;
    }
    auto* buffer = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), size));
    if (!buffer)
        return;
    // Bytes that a short read does not deliver are then zero and not leftovers of the heap.
    ZkMem_Set(buffer, 0, size);
    ZkWChar progress[kShellMessageLength];
    ZkWString_PrintfMax(progress, kShellMessageLength, kTextLoading, typeText, name, s.displayName);
    s.boxOpened = Now();
    const ReadOutcome outcome = ReadSave(name, buffer, size, progress);
    if (outcome == kReadNotOpened) {
        ZkHeap_Free(buffer);
        Box(kTextLoadFailed, g_MemCardOkButtons, nullptr);
        return;
    }
    // A save that does not read whole, or whose contents the program cannot
    // hold, is damaged: nothing of it is taken.
    if (outcome != kReadDone || !Save_LoadImage(buffer, type)) {
        // A missing card explains the failure better than damage does, so it is tested first.
        if (!s.device)
            Message(nullptr, g_MemCardOkButtons, kTextRemovedLoading, s.checkCard);
        else
            Message(nullptr, g_MemCardOkButtons, kTextDamaged, name, s.displayName);
        ZkHeap_Free(buffer);
        return;
    }
    // Comes after the image has been accepted, so a failed load leaves the challenge as it was.
    Challenge_Disable();
    ZkHeap_Free(buffer);
    Message(nullptr, g_MemCardOkButtons, kTextLoaded, typeText, name, s.displayName);
    Save_PrepareLoad(type);
}

void MemCard_DeleteSave(int index)
{
    const SaveListEntry* e = MemCard_GetSaveEntry(index);
    if (!s.device || !e)
        return;
    NoteCard();
    ZkWChar name[kListNameChars];
    ZkWString_CopyMax(name, e->name, kListNameChars - 1);
    name[kListNameChars - 1] = 0;
    const int answer = Message(MemCard_CardBoxUpdate, g_MemCardNoYesButtons, kTextDeleteQuestion, name,
                               s.displayName);
    // A card that goes while the question is open answers "No", so both cases end here without a
    // further message.
    if (answer != kMemCardButtonYes || !s.device) {
        MemCard_RefreshScreen();
        return;
    }
    ZkWChar progress[kShellMessageLength];
    ZkWString_PrintfMax(progress, kShellMessageLength, kTextDeleting, name, s.displayName);
    s.boxOpened = Now();
    const bool ok = DeleteSave(name, progress, DeleteBoxUpdate);
    // Success is reported only while the card is still in; otherwise the removal is reported, even
    // if the delete had finished.
    if (ok && s.device)
        Message(nullptr, g_MemCardOkButtons, kTextDeleted, name, s.displayName);
    else if (!s.device)
        RemovedText(u"Delete");
    else
        Message(nullptr, g_MemCardOkButtons, kTextDeleteFailed, name, s.displayName);
    MemCard_RefreshScreen();
}

void MemCard_ConfirmLoad(ShellObject* screen)
{
    // Only a refusal acts: it leaves the screen. "Yes" simply returns and lets the screen carry
    // on.
    if (Box(kTextCaution, g_MemCardNoYesButtons, nullptr) != kMemCardButtonYes)
        Shell_Back(screen ? screen : Shell_GetShell());
}

// Gives 1 only when the card is still in and its status says it is formatted. A refusal, a removal
// and a failure all give 0, so callers look at s.device to tell them apart.
int MemCard_OfferFormat()
{
    if (!s.device)
        return 0;
    NoteCard();
    // "No" is the unattended answer, so a card is not formatted without a player's consent.
    if (Ask(kMemCardButtonNo, FormatQuestionUpdate, g_MemCardNoYesButtons, kTextFormatQuestion, s.displayName) !=
        kMemCardButtonYes)
        return 0;
    if (!s.device) {
        RemovedText(u"Format");
        return 0;
    }
    s.formatBusy = 1;
    if (!ZkFile_FormatAsync(s.deviceName, 1, 0x5A4B, 0, MemCard_OnFormatDone, nullptr))
        s.formatBusy = 0;
    Message(MemCard_FormatBoxUpdate, nullptr, kTextFormatting, s.displayName);
    if (!s.device) {
        RemovedText(u"Format");
        return 0;
    }
    // The card's status decides the outcome, because the completion callback only reports that the
    // request has ended.
    if (ZkFile_GetDeviceStatus(s.device) != 0) {
        Message(nullptr, g_MemCardOkButtons, kTextFormatted, s.displayName);
        return 1;
    }
    Message(nullptr, g_MemCardOkButtons, kTextFormatFailed, s.displayName);
    return 0;
}

// ---------------------------------------------------------------------------
// Callbacks

void MemCard_OnDeleteDone(ZkFile* file, void*, uint32_t, void*) { CompleteRequest(s.del, file); }
void MemCard_OnOpenDone(ZkFile* file, void*, uint32_t, void*) { CompleteRequest(s.open, file); }
void MemCard_OnWriteDone(ZkFile* file, void*, uint32_t, void*) { CompleteRequest(s.write, file); }

void MemCard_OnReadDone(ZkFile* file, void*, uint32_t result, void*)
{
    // Runs first because it sets success; the length test below can then only take it back.
    CompleteRequest(s.read, file);
    // A read cut short leaves part of the image unread.
    if (result != s.readWanted)
        s.read.success = 0;
}

// The request's result is ignored here; MemCard_OfferFormat asks the card instead.
void MemCard_OnFormatDone(ZkFile*, void*, uint32_t, void*) { s.formatBusy = 0; }

// Keeps a box open while its card is listed. When the card goes, index 0 is taken, which is "No"
// or "OK" in the lists it is used with.
int MemCard_CardBoxUpdate(ShellMessageBox* box)
{
    if (MemCard_HasSaves())
        return 1;
    box->selected = 0;
    return 0;
}

int MemCard_SpaceBoxUpdate(ShellMessageBox* box)
{
    // A card put in while the question is open is looked at at once.
    if (!s.device)
        MemCard_SelectFirstDevice();
    if (!s.device)
        return 1;
    if (FreeBytes() >= NeedBytes(kSaveLargestImageSize)) {
        // In the No/Yes list index 1 is "Yes", so start-up goes on as soon as a card with enough
        // room is found.
        box->selected = 1;
        return 0;
    }
    return 1;
}

// Ends on the first of three events: the card goes, its status turns to formatted, or the request
// completes.
int MemCard_FormatBoxUpdate(ShellMessageBox*) { return s.device && Unformatted() && s.formatBusy; }
