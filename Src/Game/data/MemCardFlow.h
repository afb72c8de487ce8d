// Memory-card load and save flows: the card check at start-up (with the
// automatic load of a settings save), the choice of card, the list of the
// game's saves on it, and the save, overwrite, load, delete and format flows
// with their questions, progress boxes and messages. Every question and
// message is a modal message box; each flow returns when its last box has
// closed.
#pragma once

#include <cstdint>

#include "Game/core/zkfile.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktypes.h"
#include "Game/shell/ShellTypes.h"
#include "Platform/ee/ee_memory.h"

struct ShellObject;

constexpr float kMemCardCheckSeconds = 2.0f;
constexpr float kMemCardProgressSeconds = 3.0f;
constexpr int kMemCardQuotedKB = 574;
constexpr int kMemCardMaxSaves = 251;
constexpr int kMemCardFreeShownKB = 50000;
constexpr int kMemCardMaxSaveName = 16;
constexpr int kMemCardTextLength = 256;

struct SaveListEntry {
    uint32_t directorySize;       // bytes
    uint32_t dataSize;            // bytes of the data file; tells the save type
    Ptr32<ZkWChar> name;
    Ptr32<const ZkWChar> typeText;
};
static_assert(sizeof(SaveListEntry) == 16);

// The Shell's message box: layout, text, buttons (or none), update callback
// (or none), two words (0), controller (-1 any), fade (0.0).
typedef int (*MemCardMessageBoxFn)(const ShellDialogLayout* layout, const ZkWChar* text,
                                   const ShellButton* buttons, ShellMessageBoxUpdate update,
                                   int word1, int word2, int controller, float value);

extern const ShellButton g_MemCardOkButtons[];
extern const ShellButton g_MemCardNoYesButtons[];
extern const ShellButton g_MemCardYesNoButtons[];
enum : int32_t { kMemCardButtonOk = 0, kMemCardButtonYes = 2, kMemCardButtonNo = 3 };

// ---------------------------------------------------------------------------
// Life cycle

void MemCard_Init();
void MemCard_Shutdown();
void MemCard_ReleaseDevice();
void MemCard_SetMessageBoxFunction(MemCardMessageBoxFn function);
void MemCard_CheckAtBoot();
// What overwrites that a kill or a pulled card interrupted left on the
// current (listed) card, settled: a new save written whole takes its old
// save's name (the old save, or what is left of it, goes); one not written
// whole goes, and the old save stays. Only the saves an overwrite names as
// its own are touched. The start-up check runs it on every formatted card.
void MemCard_TidyInterruptedOverwrites();

// ---------------------------------------------------------------------------
// Devices and the list

void MemCard_SelectFirstDevice();
void MemCard_ShowPrevDevice();
void MemCard_ShowNextDevice();
void MemCard_BuildDeviceTexts();
void MemCard_ListSaves();
int MemCard_GetSaveCount();
// Changes whenever the device or its list changes; 0 until a card state has
// been taken.
int MemCard_GetChangeCount();
// 1 for the 86 characters a save name may hold: letters, digits, the blank
// and ( ) & _ % \ / @ # [ ] $ ; : ' " ? ! - + = , .
int MemCard_IsSaveNameChar(ZkWChar c);
int MemCard_HasSaves();
const SaveListEntry* MemCard_GetSaveEntry(int index);
const ZkWChar* MemCard_GetTitleText();
const char* MemCard_GetDeviceName();
ZkFileDevice* MemCard_GetDevice();
const ZkWChar* MemCard_GetDisplayName();
const ZkWChar* MemCard_GetDescription();
// 1 when the user declined to format the listed card.
int MemCard_WasFormatDeclined();
// Cell texts of the list grid: with the create row, row 0 is
// "<create new save>" and row r shows entry r - 1.
const ZkWChar* MemCard_GetSizeText(int row, int withCreateRow);
const ZkWChar* MemCard_GetTypeText(int row, int withCreateRow);
const ZkWChar* MemCard_GetNameText(int row, int withCreateRow);
void MemCard_RefreshScreen();

// ---------------------------------------------------------------------------
// Flows

// Row 0 (or a row past the list) makes a new save; row r overwrites entry
// r - 1: the new save is written first and the old one removed only once it
// is safely on the card.
void MemCard_SaveGame(int row, int type);
void MemCard_LoadSave(int index);
void MemCard_DeleteSave(int index);
void MemCard_ConfirmLoad(ShellObject* screen);
int MemCard_OfferFormat();
void MemCard_ReportSaveFailure(const ZkFile* file);
// The smallest name "base<n>" (n from 1, the base shortened so that the
// number fits) that no listed save has.
void MemCard_MakeDefaultName(ZkWChar* buffer, const ZkWChar* base);

// ---------------------------------------------------------------------------
// Callbacks of the file requests and the boxes

void MemCard_OnDeleteDone(ZkFile* file, void* arg, uint32_t result, void* user);
void MemCard_OnOpenDone(ZkFile* file, void* arg, uint32_t result, void* user);
void MemCard_OnWriteDone(ZkFile* file, void* arg, uint32_t result, void* user);
void MemCard_OnReadDone(ZkFile* file, void* arg, uint32_t result, void* user);
void MemCard_OnFormatDone(ZkFile* file, void* arg, uint32_t result, void* user);
int MemCard_CardBoxUpdate(ShellMessageBox* box);
int MemCard_SpaceBoxUpdate(ShellMessageBox* box);
int MemCard_FormatBoxUpdate(ShellMessageBox* box);
