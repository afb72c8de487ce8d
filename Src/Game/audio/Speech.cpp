// The speech banks of a game: opened when the game's speech packages are in,
// handed to the three speech users, and closed with the game.
#include "Game/audio/Speech.h"

#include "Game/audio/PaAnnouncer.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"

namespace {

// Holds the five speech banks of a game and the status that says whether speech can run.
// Speech_LoadBanks finds each bank's records in the loaded packages and passes them to
// Speech_OpenBanks, which checks them, fills the banks and starts the commentary, the announcer
// and the chatter. One unusable bank keeps all three from starting. Speech_Update does nothing
// unless the status is kSpeechLoaded, and Speech_UnloadBanks shuts the users down before it clears
// the banks.
constexpr uint32_t kTypeSpch = ZkRes_FourCC("SPCH");
constexpr uint32_t kTypeAusb = ZkRes_FourCC("AUSB");

// The order must follow SpeechBankIndex, because a name's index is also its bank's index.
const char* const kBankNames[kSpeechBankCount] = {"lines", "players", "teams", "pa_plyrs", "chatter"};

SpeechBank s_banks[kSpeechBankCount];
SpeechBank* const s_bankTable[kSpeechBankCount] = {&s_banks[0], &s_banks[1], &s_banks[2], &s_banks[3],
                                                    &s_banks[4]};
int32_t s_status = kSpeechMissing;

ZkResItem* FindItemRecord(uint32_t type, const char* name)
{
    for (ZkResPackage* p = ZkRes_GetFirstPackage(); p; p = p->next)
        if (ZkResItem* item = ZkRes_FindItemInPackage(p, type, name))
            return item;
    return nullptr;
}

bool Practice() { return g_GameSettings.GameType == kGameTypePractice; }

} // namespace

void Speech_LoadBanks()
{
    if (Practice()) {
        s_status = kSpeechPractice;
        return;
    }
    SpeechBankItems items[kSpeechBankCount] = {};
    for (int i = 0; i < kSpeechBankCount; ++i) {
        // This assignment sets the whole item and clears its sample fields, so it has to come
        // before the samples are filled in below.
        if (ZkResItem* table = FindItemRecord(kTypeSpch, kBankNames[i]))
            items[i] = {nullptr, 0, table->data.Get(), table->data ? Data_GetItemSize(table) : 0};
        if (ZkResItem* samples = FindItemRecord(kTypeAusb, kBankNames[i])) {
            items[i].samples = samples->data.Get();
            items[i].sampleBytes = samples->data ? Data_GetItemSize(samples) : 0;
        }
    }
    Speech_OpenBanks(items);
}

void Speech_OpenBanks(const SpeechBankItems* items)
{
    if (Practice()) {
        s_status = kSpeechPractice;
        return;
    }
    // Freed before the loop below resets each bank, which would otherwise lose the pointers to the
    // bits.
    for (SpeechBank& b : s_banks)
        SpeechBank_FreePlayedBits(&b);
    bool missing = false;
    for (int i = 0; i < kSpeechBankCount; ++i) {
        SpeechBank& b = s_banks[i];
        b = SpeechBank{};
        b.name = kBankNames[i];
        // The table was checked when it loaded; it is measured again here.
        if (items[i].table && !SpeechTable_Check(items[i].table, items[i].tableBytes, 1, &b.table))
            b.table = SpeechTableView{};
        if (items[i].samples && SpeechBank_CheckSamples(items[i].samples, items[i].sampleBytes))
            b.samples = items[i].samples;
        // The loop carries on after a miss, so the log names every missing bank.
        if (!b.samples || !b.table.table) {
            Game_DebugPrintf("Speech warning: speech bank '%s' is missing\n", b.name);
            missing = true;
        }
    }
    // Done before the missing check, so the lines bank has its set whatever the status;
    // Speech_UnloadBanks frees it either way.
    SpeechBank_InitPlayedBits(&s_banks[kSpeechBankLines], 2);
    if (missing) {
        s_status = kSpeechMissing;
        return;
    }
    Speech_ClearPlayers();
    Commentary_Init(s_bankTable);
    PaAnnouncer_Init(s_bankTable);
    Chatter_Init(s_bankTable);
    s_status = kSpeechLoaded;
}

void Speech_UnloadBanks()
{
    if (Practice())
        return;
    for (SpeechBank& b : s_banks)
        SpeechBank_FreePlayedBits(&b);
    // The users run only if every bank opened. They stop in the reverse of their starting order,
    // while the banks are still filled.
    if (s_status == kSpeechLoaded) {
        Chatter_Shutdown();
        PaAnnouncer_Shutdown();
        Commentary_Shutdown();
    }
    Speech_ClearPlayers();
    for (SpeechBank& b : s_banks)
        b = SpeechBank{};
    s_status = kSpeechMissing;
}

void Speech_Update(float seconds)
{
    if (s_status != kSpeechLoaded)
        return;
    Commentary_Update(seconds);
    PaAnnouncer_Update(seconds);
    Chatter_Update(seconds);
}

int32_t Speech_GetStatus() { return s_status; }

SpeechBank* const* Speech_GetBanks() { return s_bankTable; }

void Speech_RegisterChunkType() { Speech_RegisterTypeHandler(); }
void Speech_UnregisterChunkType() { Speech_UnregisterTypeHandler(); }
