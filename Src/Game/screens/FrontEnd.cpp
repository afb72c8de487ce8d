#include "Game/screens/FrontEnd.h"

#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/data/NameGen.h"
#include "Game/data/TeamColors.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnuTypes.h"

namespace {
// The screens register here as their modules arrive.
ShellScreenMapEntry s_screenMap[] = {{-1, nullptr, 0}};
int s_loadingScreen = 0;
int s_started = 0;
ZkResPackage s_titlePackage;

PlacedPlayerEntry s_placed[kPlacedPlayerCapacity];
int s_placedCount = 0;

// Block players are found by index: a player's id is his index, and the
// slots whose records are swapped here may hold another id for a moment.
PlayerRecord* BlockPlayer(int id)
{
    if (!g_RosterData || !g_RosterData->players || id < 0 ||
        uint32_t(id) >= g_RosterData->playerCount)
        return nullptr;
    return &g_RosterData->players[id];
}

// At most 16 characters and the 0; an overlapping source is taken aside.
void CopyName(ZkWChar* dst, const ZkWChar* src)
{
    ZkWChar copy[kRosterCreatedNameLength] = {};
    for (int i = 0; src && i < kRosterCreatedNameLength - 1 && src[i]; ++i)
        copy[i] = src[i];
    ZkMem_Copy(dst, copy, sizeof copy);
}

// The created player's record into a roster slot, which keeps its id and is
// named with the created player's names.
void PutCreatedInto(PlayerRecord* slot, const PlayerRecord* created)
{
    const uint16_t id = slot->id;
    ZkMem_Copy(slot, created, sizeof(PlayerRecord));
    slot->id = id;
    if (created->firstName)
        Names_SetFirstName(created->firstName, id);
    if (created->lastName)
        Names_SetLastName(created->lastName, id);
}
} // namespace

void FrontEnd_Start()
{
    // The first start of the program opens screen 850, later starts the title.
    if (!s_started) {
        Shell_SetLoadingScreen(710);
        ShellStack_Init(&g_Shell->stacks);
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_FRONT_END);
        Shell_SetScreenMap(s_screenMap);
        Shell_Init(g_Shell);
        Shell_LoadAssets(SHELL_ASSETS_SHELL);
    }
    Shell_GotoScreen(g_Shell, s_started ? 0 : 850);
    s_started = 1;
    // The screens paint themselves in the teams' colours.
    TeamColors_LoadColorTable();
}

void FrontEnd_EnableLoadingScreen() { s_loadingScreen = 1; }
void FrontEnd_DisableLoadingScreen() { s_loadingScreen = 0; }
int FrontEnd_IsLoadingScreenEnabled() { return s_loadingScreen; }

void FrontEnd_LoadTitlePackage()
{
    // Answers 0 without a second load while the package is loaded.
    if (s_loadingScreen)
        ZkRes_LoadPackage("Title", "title.iff", &s_titlePackage, nullptr, nullptr);
}

void FrontEnd_WaitLoadWithLoadingScreen() { ZkRes_WaitForLoads(); }
void FrontEnd_SortTeamsByName() {}
int FrontEnd_IsDemoModeActive() { return 0; }

// ---------------------------------------------------------------------------
// Placed-player store

int FrontEnd_GetPlacedPlayerCount() { return s_placedCount; }

PlacedPlayerEntry* FrontEnd_FindPlacedPlayer(const PlayerRecord* created)
{
    if (!created)
        return nullptr;
    for (int i = 0; i < s_placedCount; ++i)
        if (s_placed[i].createdId == created->id)
            return &s_placed[i];
    return nullptr;
}

int FrontEnd_PlaceCreatedPlayer(int teamIndex, PlayerRecord* rosterPlayer, PlayerRecord* created)
{
    if (!rosterPlayer || !created || s_placedCount >= kPlacedPlayerCapacity)
        return 0;
    PlacedPlayerEntry& e = s_placed[s_placedCount++];
    e.teamIndex = teamIndex;
    e.rosterSlotId = rosterPlayer->id;
    e.createdId = created->id;
    ZkMem_Copy(&e.displaced, rosterPlayer, sizeof(PlayerRecord));
    CopyName(e.firstName, rosterPlayer->firstName);
    CopyName(e.lastName, rosterPlayer->lastName);
    PutCreatedInto(rosterPlayer, created);
    return 1;
}

void FrontEnd_ReleaseCreatedPlayerSlot(const PlayerRecord* slot)
{
    if (!slot)
        return;
    for (int i = 0; i < s_placedCount; ++i)
        if (s_placed[i].rosterSlotId == slot->id) {
            for (int k = i + 1; k < s_placedCount; ++k)
                ZkMem_Copy(&s_placed[k - 1], &s_placed[k], sizeof s_placed[k]);
            --s_placedCount;
            ZkMem_Set(&s_placed[s_placedCount], 0, sizeof s_placed[s_placedCount]);
            return;
        }
}

void FrontEnd_ApplyPlacedPlayers()
{
    for (int i = 0; i < s_placedCount; ++i) {
        PlayerRecord* slot = BlockPlayer(s_placed[i].rosterSlotId);
        const PlayerRecord* created = BlockPlayer(s_placed[i].createdId);
        if (!slot || !created || slot == created)
            continue;
        PutCreatedInto(slot, created);
        slot->id = uint16_t(s_placed[i].rosterSlotId);
    }
}

void FrontEnd_SyncPlacedPlayers()
{
    for (int i = 0; i < s_placedCount; ++i) {
        const PlayerRecord* slot = BlockPlayer(s_placed[i].rosterSlotId);
        PlayerRecord* created = BlockPlayer(s_placed[i].createdId);
        const int k = s_placed[i].createdId - kRosterCreatedFirstId;
        if (!slot || !created || slot == created || k < 0 || k >= kRosterCreatedCount)
            continue;
        const uint16_t id = created->id;
        const auto firstName = created->firstName;
        const auto lastName = created->lastName;
        ZkMem_Copy(created, slot, sizeof(PlayerRecord));
        created->id = id;
        created->firstName = firstName;
        created->lastName = lastName;
        if (slot->firstName)
            CopyName(g_RosterCreatedFirstNames[k], slot->firstName);
        if (slot->lastName)
            CopyName(g_RosterCreatedLastNames[k], slot->lastName);
    }
}

void FrontEnd_ClearCreatedPlayers(int discard)
{
    if (g_RosterData && g_RosterData->players) {
        for (uint32_t i = 0; i < g_RosterData->playerCount; ++i) {
            PlayerRecord* p = &g_RosterData->players[i];
            if (p->id < kRosterCreatedFirstId)
                continue;
            if (p->firstName)
                p->firstName.Get()[0] = 0;
            if (p->lastName)
                p->lastName.Get()[0] = 0;
            p->firstName = nullptr;
            p->lastName = nullptr;
        }
    }
    // Later placements may stand on earlier ones' slots: undo them last first.
    for (int i = discard ? s_placedCount - 1 : -1; i >= 0; --i) {
        const PlacedPlayerEntry& e = s_placed[i];
        PlayerRecord* slot = BlockPlayer(e.rosterSlotId);
        if (!slot)
            continue;
        ZkMem_Copy(slot, &e.displaced, sizeof(PlayerRecord));
        slot->id = uint16_t(e.rosterSlotId);
        Names_SetFirstName(e.firstName, e.rosterSlotId);
        Names_SetLastName(e.lastName, e.rosterSlotId);
    }
    ZkMem_Set(s_placed, 0, sizeof s_placed);
    s_placedCount = 0;
}
