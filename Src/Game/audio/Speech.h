// Speech: the five speech banks (a streamed-sample bank and a speech table
// each), the speech players that assemble phrases of samples, pauses and
// callbacks and stream them back to back, and the busy mask that keeps the
// players of both consoles of a network game in step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/audio/AudioServices.h"
#include "Game/audio/StreamPlayer.h"
#include "Game/gfx/zkstreambank.h"

// ---------------------------------------------------------------------------
// Speech tables ("SPCH")

// One entry: a line in a category, chained to the next entry of its bucket.
struct SpeechEntry {
    uint16_t line;
    uint16_t category;
    uint16_t next; // above 65534 ends the chain
};
static_assert(sizeof(SpeechEntry) == 6);

// The table as loaded: the offset fields are self-relative plus one (0 for
// none) in the file and absolute once relocated.
struct SpeechTable {
    uint32_t bucketsPerCategory; // N, at least 1
    uint32_t categoryRows;       // rows of N buckets in the bucket table
    uint32_t sampleCount;        // sizes the played-bit set
    Ptr32<uint16_t> buckets;     // entry index per (category, line mod N); 0xFFFF empty
    Ptr32<SpeechEntry> entries;
    Ptr32<Ptr32<uint16_t>> variants; // one list per entry, or none
    Ptr32<uint16_t> firstSample;     // per entry plus one, or none
};
static_assert(sizeof(SpeechTable) == 28);
static_assert(offsetof(SpeechTable, buckets) == 12 && offsetof(SpeechTable, firstSample) == 24);

constexpr uint16_t kSpeechNoEntry = 0xFFFF;

// What a checked table holds.
struct SpeechTableView {
    const SpeechTable* table;
    uint32_t entryCount;
};

// Checks a table of `bytes` bytes (relative offsets when `relocated` is 0,
// absolute ones otherwise): every table inside the body, whole and aligned,
// and every variant list inside it. 0 for a table that is not.
int SpeechTable_Check(const void* body, uint32_t bytes, int relocated, SpeechTableView* out);
// Checks a table in its file form and turns its offsets into addresses; 0
// (nothing changed) for a table that fails the check.
int SpeechTable_Relocate(void* body, uint32_t bytes);

// Chunk type 'SPCH'.
int Speech_RegisterTypeHandler();
int Speech_UnregisterTypeHandler();

// ---------------------------------------------------------------------------
// Speech banks

enum SpeechBankIndex : int32_t {
    kSpeechBankLines = 0,
    kSpeechBankPlayers = 1,
    kSpeechBankTeams = 2,
    kSpeechBankPaPlayers = 3,
    kSpeechBankChatter = 4,
    kSpeechBankCount = 5,
};

enum SpeechStatus : int32_t {
    kSpeechLoaded = 0,
    kSpeechMissing = 1,
    kSpeechPractice = 2,
};

struct SpeechBank {
    const void* samples;   // the 'AUSB' record, checked
    const char* name;
    SpeechTableView table; // table.table null when missing
    uint8_t* playedBits;   // main heap, or none
    uint32_t playedBytes;
};

// The played-bit set: mode 0 all clear, 1 all set, 2 random bytes of the
// game's generator.
void SpeechBank_InitPlayedBits(SpeechBank* bank, int mode);
void SpeechBank_FreePlayedBits(SpeechBank* bank);

// Index of the entry for (line, category), or -1.
int SpeechBank_FindEntry(const SpeechTableView* table, int line, int category);
// Count and variant list (null: variants 1, 2, 3 ...) of the entry; 0 when
// there is none.
int SpeechBank_GetVariants(const SpeechBank* bank, int line, int category, int* count, const uint16_t** list);
// The sample number of (line, category, variant), or -1 when it resolves to
// nothing.
int SpeechBank_ResolveSample(const SpeechBank* bank, int line, int category, int variant);
struct SpeechPhrase;
// A sample phrase of (line, category, variant) as asked; 0 when it resolves
// to nothing.
int SpeechBank_ResolvePhrase(const SpeechBank* bank, int line, int category, int variant, SpeechPhrase* out);
int SpeechBank_IsPlayed(const SpeechBank* bank, int line, int category, int variant);
void SpeechBank_MarkPlayed(SpeechBank* bank, int line, int category, int variant);
void SpeechBank_ClearPlayed(SpeechBank* bank, int line, int category, int variant);

// Checks a streamed-sample bank of `bytes` bytes: its file name, entry
// count, offsets and rates. 0 for a bank that cannot be played from.
int SpeechBank_CheckSamples(const void* samples, uint32_t bytes);
// The stream-file name of a checked bank.
const char* SpeechBank_GetStreamFile(const void* samples);
// The stream's description (channels, rate, block) of a checked bank.
void SpeechBank_GetStreamDescription(const void* samples, ZkAudioStreamDescription* out);

// ---------------------------------------------------------------------------
// Speech players

enum SpeechPhraseKind : int32_t {
    kSpeechPhraseNone = 0,
    kSpeechPhraseSample = 1,
    kSpeechPhrasePause = 2,
    kSpeechPhraseCallback = 3,
};

enum SpeechPlayerState : int32_t {
    kSpeechIdle = 0,
    kSpeechStarted = 1,
    kSpeechSeenBusy = 2,
};

constexpr int kSpeechMaxPhrases = 10;
// A list never runs longer than this.
constexpr float kSpeechListLimit = 40.0f;
constexpr float kSpeechNoDeadline = -1.0f;

// Returns non-zero when it has done its work; phase 1 when run as a phrase.
typedef int (*SpeechCallbackFn)(int phase, void* argument);

struct SpeechPhrase {
    int32_t kind;
    ZkStreamEntry sample;
    int32_t line, category, variant; // as asked
    uint64_t handle;                 // the stream's queued bytes after the sample
    float pauseSeconds;
    SpeechCallbackFn callback;
    void* argument;
};

struct SpeechPhraseList {
    SpeechPhrase phrases[kSpeechMaxPhrases];
    int32_t count;
    float totalSeconds;
    float deadline; // kSpeechNoDeadline: none
    float age;
};

struct SpeechName {
    int32_t line; // -1 none
    int32_t bank;
};

struct SpeechPlayer;
typedef int (*SpeechChooseVariantFn)(int line, int category, int bankIndex);
typedef int (*SpeechChooseCategoryFn)(int line);
// The name's variant minus one.
typedef int (*SpeechNameVariantFn)(int nameBank, int line, int category);
// 0 refuses the line; may change line, category and variant.
typedef int (*SpeechFilterFn)(const SpeechBank* bank, int* line, int* category, int* variant);
typedef void (*SpeechCompletionFn)(SpeechPlayer* player);

struct SpeechPlayer {
    int32_t state; // SpeechPlayerState
    uint32_t id;   // its bit in the busy mask
    SpeechPlayer* next;
    int32_t registered;
    StreamPlayer stream;
    SpeechPhraseList pending;
    int32_t hasPending;
    SpeechPhraseList active;
    int32_t currentKind;
    int32_t index;
    float pauseLength, pauseTime;
    uint64_t currentHandle;
    SpeechCallbackFn callback;
    void* callbackArgument;
    float sinceStart;
    int32_t notify;
    SpeechCompletionFn completion;
    int32_t held;
    int32_t inUpdate;
    int32_t reported;
    SpeechPhraseList main, delayed;
    int32_t building;
    SpeechName pendingName, delayedName;
    SpeechBank* const* banks;
    SpeechChooseVariantFn chooseVariant;
    SpeechChooseCategoryFn chooseCategory;
    SpeechNameVariantFn nameVariant;
    SpeechFilterFn filter;
    int32_t lastVariant;
    float gain;
    float stepSeconds; // of the update in progress, taken by the first step
};

// mixerCategory: the MixerCategory of its stream's volume.
void SpeechPlayer_Init(SpeechPlayer* player, SpeechBank* const* banks, SpeechChooseVariantFn chooseVariant,
                       SpeechChooseCategoryFn chooseCategory, SpeechNameVariantFn nameVariant,
                       SpeechFilterFn filter, SpeechCompletionFn completion, void* reserved, int32_t mixerCategory);
void SpeechPlayer_Shutdown(SpeechPlayer* player);
void SpeechPlayer_BeginSequence(SpeechPlayer* player);
void SpeechPlayer_EndSequence(SpeechPlayer* player);
// category -1: the hook's; variant -1: the hook's, -2: the last one used;
// 1000 or more adds variant / 1000 to the line.
void SpeechPlayer_AddLine(SpeechPlayer* player, int bankIndex, int line, int category, int variant);
void SpeechPlayer_AddDelayedLine(SpeechPlayer* player, int bankIndex, int line, int category, int variant);
void SpeechPlayer_SetPendingName(SpeechPlayer* player, int bankIndex, int nameLine);
void SpeechPlayer_SetDelayedName(SpeechPlayer* player, int bankIndex, int nameLine);
SpeechName SpeechPlayer_GetPendingName(const SpeechPlayer* player);
void SpeechPlayer_AddPause(SpeechPlayer* player, float seconds);
void SpeechPlayer_AddCallback(SpeechPlayer* player, SpeechCallbackFn function, void* argument);
void SpeechPlayer_AddDelayedCallback(SpeechPlayer* player, SpeechCallbackFn function, void* argument);
void SpeechPlayer_SetDeadline(SpeechPlayer* player, float seconds);
void SpeechPlayer_ClearDelayed(SpeechPlayer* player);
void SpeechPlayer_StartDelayed(SpeechPlayer* player);
float SpeechPlayer_GetDelayedDuration(const SpeechPlayer* player);
void SpeechPlayer_Submit(SpeechPlayer* player, const SpeechPhraseList* list);
void SpeechPlayer_Update(SpeechPlayer* player, float seconds);
void SpeechPlayer_Stop(SpeechPlayer* player);
int SpeechPlayer_IsBusy(const SpeechPlayer* player);
int SpeechPlayer_IsBuilding(const SpeechPlayer* player);
float SpeechPlayer_GetRemainingTime(const SpeechPlayer* player);
void SpeechPlayer_RequestNotify(SpeechPlayer* player);
void SpeechPlayer_Hold(SpeechPlayer* player);
void SpeechPlayer_Release(SpeechPlayer* player);
float SpeechPlayer_GetPendingAge(const SpeechPlayer* player);
StreamPlayer* SpeechPlayer_GetStream(SpeechPlayer* player);

// The busy bits of every registered player, taken once a frame before the
// frame input is published.
uint8_t Speech_GetBusyMask();
// Empties the registry of players.
void Speech_ClearPlayers();

// ---------------------------------------------------------------------------
// The banks of a game

// Opens the five banks and starts the speech users (nothing in practice).
void Speech_LoadBanks();
void Speech_UnloadBanks();
// What the banks are opened from: each bank's streamed-sample record and its
// relocated table with their sizes (null for a missing one).
struct SpeechBankItems {
    const void* samples;
    uint32_t sampleBytes;
    const void* table;
    uint32_t tableBytes;
};
void Speech_OpenBanks(const SpeechBankItems* items);
void Speech_Update(float seconds);
int32_t Speech_GetStatus();
// The bank-pointer table the speech players receive.
SpeechBank* const* Speech_GetBanks();

void Speech_RegisterChunkType();
void Speech_UnregisterChunkType();

// ---------------------------------------------------------------------------
// The other speech users, as the banks start and stop them

// The commentator.
void Commentary_Init(SpeechBank* const* banks);
void Commentary_Shutdown();
void Commentary_Update(float seconds);
// Its player, or null while it has none.
SpeechPlayer* Commentary_GetPlayer();
// Player chatter: its voice also speaks every other line of the announcer's
// line queue.
void Chatter_Init(SpeechBank* const* banks);
void Chatter_Shutdown();
void Chatter_Update(float seconds);
SpeechPlayer* Chatter_GetPlayer();

