/*
 * Runs the menus' side of the shell: it boots the front end, moves the shell between menu, loading
 * and game states, and picks the screen a finished game returns to by its mode. Two hooks
 * registered at start drive the scrolling banner and the career user switch. The rest keeps the
 * store of created players who occupy roster slots: placing one saves the displaced record and
 * names, and undoing the placement writes them back. Store entries hold ids, which are turned into
 * records through the loaded roster block at the time of use. The game hands in its mode and
 * online callbacks through two setters, and the code here reaches those systems through them.
 */
#include "Game/screens/FrontEnd.h"

#include <cstring>

#include "Game/core/GameServices.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkstring.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterCreated.h"
#include "Game/data/TeamColors.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShTitle.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTransition.h"

// Holds team ids, not table indexes, and stays all zero until FrontEnd_SortTeamsByName has run.
int32_t g_TeamsByName[kFrontEndSortedTeams] = {};

namespace {
int s_bannerCounter = 0;

// Serves as both the counter's modulus and the distance between the two banner copies; the scroll
// is seamless because the two are equal.
constexpr int kBannerWidth = 750;
constexpr int kFrontEndControllers = 16;
// Counts the closing 0, so names are compared on their first 63 characters.
constexpr int kSortNameLength = 64;
// The teams a quit career leaves preset, as the title menu does.
constexpr int kTitleHomeTeam = 13;
constexpr int kTitleAwayTeam = 73;

// Does nothing; FrontEnd_Start installs it as the shell's enter hook.
void EnterHook(ShellObject*, int32_t) {}

// The screen a season or Legacy game returns to, by career phase.
int CareerScreenFor(int phase)
{
    switch (phase) {
    case 2:
    case 3:
        return SCREEN_TOURNEY_HUB;
    case 4:
        return SCREEN_POWER_RECRUIT;
    default:
        return SCREEN_SEASON_OPTIONS;
    }
}

// Borrowed from the caller and null until set; with null, ReenterNetworkGame takes the lobby path.
const FrontEndOnlineSession* s_onlineSession = nullptr;

// A network game ends at the main menu once its session has closed, else
// back in the lobby room over the region and lobby lists.
void ReenterNetworkGame()
{
    // Ending the session also clears its closed state, so it is asked first and ended once here.
    if (s_onlineSession && s_onlineSession->isEnded()) {
        s_onlineSession->end();
        ShellStack_EnableEvents(0);
        ShellStack_ClearCurrent(&g_Shell->stacks);
        ShellStack_EnableEvents(1);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        Shell_GotoScreenNow(g_Shell, SCREEN_GAME_MODES);
        return;
    }
    // The region and lobby screens are entered with events off, since they are only there to lie
    // under the room. Events come back on before the last step, so the lobby room is entered
    // normally.
    ShellStack_EnableEvents(0);
    Shell_ClearScreens(g_Shell);
    Shell_GotoScreenNow(g_Shell, SCREEN_ONLINE_REGIONS);
    Shell_GotoScreenNow(g_Shell, SCREEN_ONLINE_LOBBIES);
    ShellStack_EnableEvents(1);
    Shell_GotoScreenNow(g_Shell, SCREEN_ONLINE_LOBBY_ROOM);
}

// The school name narrowed to bytes and upper-cased, cut to fit.
void NarrowUpper(char* out, const ZkWChar* name)
{
    int i = 0;
    for (; name && i < kSortNameLength - 1 && name[i]; ++i) {
        const ZkWChar c = name[i];
        // Only a to z change case; other characters keep their low byte, so 0x0141 becomes 0x41. A
        // null name gives an empty string.
        out[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c & 0xff);
    }
    out[i] = 0;
}

// Entries 0 to s_placedCount - 1 are in use, without gaps and in the order of placement. Removal
// closes the gap and zeroes the freed last entry.
PlacedPlayerEntry s_placed[kPlacedPlayerCapacity];
int s_placedCount = 0;

// Block players are found by index: a player's id is his index, and the
// slots whose records are swapped here may hold another id for a moment.
PlayerRecord* BlockPlayer(int id)
{
    // The sign is tested before the cast, as a negative id would otherwise turn into a huge
    // unsigned one.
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
    // The whole buffer is written whatever the name's length, so dst needs room for
    // kRosterCreatedNameLength characters and its tail is filled with zeros.
    ZkMem_Copy(dst, copy, sizeof copy);
}

// The created player's record into a roster slot, which keeps its id and is
// named with the created player's names.
void PutCreatedInto(PlayerRecord* slot, const PlayerRecord* created)
{
    // The id is taken aside because the copy overwrites the entire record. The names are then set
    // under that id, so they belong to the slot and not to the created player; a missing name is
    // not set.
    const uint16_t id = slot->id;
    ZkMem_Copy(slot, created, sizeof(PlayerRecord));
    slot->id = id;
    if (created->firstName)
        Names_SetFirstName(created->firstName, id);
    if (created->lastName)
        Names_SetLastName(created->lastName, id);
}
} // namespace

void FrontEnd_SetOnlineSession(const FrontEndOnlineSession* session) { s_onlineSession = session; }

namespace {

// The functions are matched to FrontEndModeServices by position, so a member added or moved there
// needs the same change here. The answers are neutral ones: no user is -1, no name is null, and
// the two checks that would hold up a game, records ready and the challenge check, answer 1.
constexpr FrontEndModeServices kNoModeServices = {
    [](int) {}, [] {}, [] { return 0; }, [](int) {}, [](int) {}, [] {}, [](int) {}, [](int) {}, [] { return 0; },
    [] { return 0; }, [] { return 1; }, [] { return 0; }, [](int) { return -1; }, [](int, int) {},
    [](int) -> const char* { return nullptr; }, [] { return 1; }, [] {}, [] {}, [] {},
    [](int) -> const ZkWChar* { return nullptr; }, [](int) -> const ZkWChar* { return nullptr; },
    [] { return 0; }, [] { return 0; }, [] { return 0; }, [](float) {}, [] {}, [] {}, [](int, int) {}, [] {}, [] {},
    [](int) {}, [](int, const ZkWChar*) {}, [](int, const ZkWChar*) {},
};
// Never null, so callers use the table without testing it. The setter keeps the caller's pointer,
// so a given table must stay alive while it is set, and its members are not checked for null.
const FrontEndModeServices* s_modeServices = &kNoModeServices;

} // namespace

void FrontEnd_SetModeServices(const FrontEndModeServices* services)
{
    s_modeServices = services ? services : &kNoModeServices;
}

const FrontEndModeServices& FrontEnd_GetModeServices() { return *s_modeServices; }

// Needs g_Shell to exist. The first screen is requested last, once the screen map, assets, session
// and hooks are all in place.
void FrontEnd_Start()
{
    TeamColors_LoadColorTable();
    Shell_SetLoadingScreen(SCREEN_LOADING);
    ShellStack_Init(&g_Shell->stacks);
    ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    Shell_SetScreenMap(g_FrontEndScreenMap);
    Shell_Init(g_Shell);
    Shell_LoadAssets(SHELL_ASSETS_SHELL);
    FrontEnd_ResetSession();
    g_Shell->enterHook = EnterHook;
    g_Shell->frameHook = FrontEnd_InputHook;
    g_Shell->layerDrawHook = FrontEnd_LayerDrawHook;
    Shell_SetLoadingFrameHook(Title_DrawLoadingFrame);
    Shell_GotoScreen(g_Shell, SCREEN_PRESS_START);
}

void FrontEnd_EnterGameLoading()
{
    ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_GAME_LOADING);
    Shell_ClearScreens(g_Shell);
    Shell_SetInGame(0);
    Shell_LoadAssets(SHELL_ASSETS_LOADING);
}

// Selects no stack and clears no screens; only the in-game flag and the assets change.
void FrontEnd_EnterGameScreens()
{
    Shell_SetInGame(1);
    Shell_LoadAssets(SHELL_ASSETS_GAME);
}

void FrontEnd_Reenter()
{
    ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    Shell_SetInGame(0);
    Shell_LoadAssets(SHELL_ASSETS_SHELL);
    // The mode is read after the stack and assets are back, and every branch clears the old
    // screens itself, because a network game has to do so with events off.
    switch (FrontEnd_GetGameMode()) {
    case kFrontEndModeSeason:
    case kFrontEndModeLegacy:
    case kFrontEndModeLegacyB:
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreen(g_Shell, CareerScreenFor(FrontEnd_GetCareerPhase()));
        break;
    case kFrontEndModeGymRat:
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreen(g_Shell, SCREEN_TITLE_MENU);
        // The mark of a return from a game is taken back here; the other branches leave it as it
        // is.
        g_ReturnFromGame = 0;
        break;
    case kFrontEndModeTournament:
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreen(g_Shell, SCREEN_TOURNEY_HUB);
        break;
    case kFrontEndModeNetwork:
        ReenterNetworkGame();
        break;
    default:
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreen(g_Shell, FrontEnd_IsLoadingScreenEnabled() ? SCREEN_PRESS_START : SCREEN_TITLE_MENU);
        break;
    }
}

// ---------------------------------------------------------------------------
// The Shell's hooks

void FrontEnd_InputHook(ShellObject*)
{
    // Advances ahead of the tests below, so the banner keeps moving while input is off or the user
    // switch is locked.
    s_bannerCounter = (s_bannerCounter + 1) % kBannerWidth;
    if (!Shell_IsWidgetInputEnabled() || FrontEnd_IsUserSwitchLocked())
        return;
    const int mode = FrontEnd_GetGameMode();
    if (mode != kFrontEndModeSeason && !FrontEnd_IsLegacyMode() && mode != kFrontEndModeTournament)
        return;
    const int count = FrontEnd_GetUserCount();
    if (count < 1)
        return;
    for (int c = 0; c < kFrontEndControllers; ++c) {
        if (!Input_IsPresent(c, 0))
            continue;
        const uint32_t pressed = Input_GetPressed(c, 0);
        // Read afresh for each controller, so two pads pressed in the same frame move the user two
        // steps. The user stays within 0 to count - 1 without wrapping, and left wins when both
        // directions are down.
        const int user = FrontEnd_GetCurrentUser();
        if (pressed & kMenuPadRightStickLeft) {
            if (user > 0)
                FrontEnd_SetCurrentUser(user - 1);
        } else if (pressed & kMenuPadRightStickRight) {
            if (user < count - 1)
                FrontEnd_SetCurrentUser(user + 1);
        }
    }
}

int32_t FrontEnd_LayerDrawHook(ShellLayer* layer)
{
    // Answering 0 tells the shell that the layer was not drawn here. The name is compared without
    // regard to case.
    if (!layer || !layer->customName || ZkString_CompareInsensitive(layer->customName, "scrollingmola") != 0)
        return 0;
    FrontEnd_DrawScrollingBanner(layer);
    return 1;
}

void FrontEnd_DrawScrollingBanner(ShellLayer* layer)
{
    // Two copies a banner's width apart scroll left together without a gap.
    const uint32_t color = Shell_GetLayerColor(layer);
    // At a counter of 100 the first copy lies 100 to the left and the second 650 to the right, 750
    // apart. When the counter goes from 749 to 0, the second copy is 1 to the right and the first
    // takes over its place at 0.
    const float shifts[2] = {float(s_bannerCounter), float(s_bannerCounter - kBannerWidth)};
    for (const float shift : shifts) {
        const float tl[3] = {layer->topLeft[0] - shift, layer->topLeft[1], layer->topLeft[2]};
        const float br[3] = {layer->bottomRight[0] - shift, layer->bottomRight[1], layer->bottomRight[2]};
        Shell_DrawLayerTexture(layer, tl, br, color);
    }
}

int FrontEnd_GetBannerCounter() { return s_bannerCounter; }

// ---------------------------------------------------------------------------
// Team colours

uint32_t FrontEnd_GetTeamColorA(int team, int alpha)
{
    // Halves the 0 to 255 alpha with rounding up, so 255 becomes 128 and 0 stays 0. The colour's
    // own alpha is masked out first.
    return (TeamColors_GetColor(team, 0, 0, 0) & 0x00ffffffu) | uint32_t((alpha + 1) / 2) << 24;
}

uint32_t FrontEnd_GetTeamColorB(int team, int alpha) { return FrontEnd_GetTeamColorA(team, alpha); }

// ---------------------------------------------------------------------------
// Team order

void FrontEnd_SortTeamsByName()
{
    char names[kFrontEndSortedTeams][kSortNameLength];
    int32_t ids[kFrontEndSortedTeams];
    bool used[kFrontEndSortedTeams] = {};
    for (int t = 0; t < kFrontEndSortedTeams; ++t) {
        const TeamRecord* team = Roster_GetTeam(t);
        // A missing team keeps its index as id and gets an empty name, which sorts ahead of the
        // others.
        ids[t] = team ? team->id : t;
        NarrowUpper(names[t], team ? team->name.Get() : nullptr);
    }
    for (int k = 0; k < kFrontEndSortedTeams; ++k) {
        int best = -1;
        // Picks the smallest unused name for place k. The strict comparison leaves the earlier
        // index in front when names are equal, and there is always an unused team left, so best is
        // never -1 after the loop.
        for (int t = 0; t < kFrontEndSortedTeams; ++t)
            if (!used[t] && (best < 0 || std::strcmp(names[t], names[best]) < 0))
                best = t;
        used[best] = true;
        g_TeamsByName[k] = ids[best];
    }
}


// ---------------------------------------------------------------------------
// Leaving a career

void FrontEnd_QuitCareer(ShellObject* shell, int ask)
{
    // Any answer but Yes leaves the career untouched; with ask at 0 the question is skipped.
    if (ask && Shell_RunMessageBox(&g_DialogLayoutWide, u"Quitting will lose any unsaved data.  Continue?",
                                   g_DialogButtonsNoYes, nullptr, 0, 0, -1, 0.0f) != DIALOG_RESULT_YES)
        return;
    const FrontEndModeServices& modes = FrontEnd_GetModeServices();
    modes.recruitFreeData();
    modes.seasonReset();
    modes.tourneyFreeBracket();
    // The created players are backed up before the reload and put back after it, since the reload
    // replaces roster data.
    Roster_BackupCreatedPlayers();
    // Players who kept the roster data's names get them back; drawn names
    // are linked again.
    Game_ReloadRoster(FrontEnd_GetRosterState() == 2 ? 0 : 1, 0);
    Roster_RestoreCreatedPlayers();
    // Looked up after the reload, so the settings get teams of the reloaded roster.
    Settings_SetHomeTeam(Roster_GetTeam(kTitleHomeTeam));
    Settings_SetAwayTeam(Roster_GetTeam(kTitleAwayTeam));
    Shell_ClearScreens(shell);
    Shell_GotoScreen(shell, SCREEN_TITLE_MENU);
}

// ---------------------------------------------------------------------------
// Placed-player store

int FrontEnd_GetPlacedPlayerCount() { return s_placedCount; }

// Compares ids and not addresses, so it also answers for a copy of a record and needs no loaded
// roster block.
int FrontEnd_IsSlotReplaced(const PlayerRecord* player)
{
    if (!player)
        return 0;
    for (int i = 0; i < s_placedCount; ++i)
        if (s_placed[i].rosterSlotId == player->id)
            return 1;
    return 0;
}

// The result points into the store; once an entry is removed, later ones move down and the pointer
// may show another placement.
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
    // The ids come from the card too: a slot must be a roster player of the
    // block and the created player one of the 22 created slots.
    const bool rosterLoaded = g_RosterData && g_RosterData->players;
    // Rejects before anything is written, so a 0 leaves store and roster unchanged. Without a
    // loaded roster block, only the created-id limits are checked.
    if (rosterPlayer->id >= kRosterCreatedFirstId || (rosterLoaded && rosterPlayer->id >= g_RosterData->playerCount) ||
        created->id < kRosterCreatedFirstId || created->id >= kRosterCreatedFirstId + kRosterCreatedCount)
        return 0;
    PlacedPlayerEntry& e = s_placed[s_placedCount++];
    e.teamIndex = teamIndex;
    e.rosterSlotId = rosterPlayer->id;
    e.createdId = created->id;
    // The displaced record and its name texts must be saved before PutCreatedInto overwrites the
    // slot. The names are kept as text of their own because the record only refers to them.
    ZkMem_Copy(&e.displaced, rosterPlayer, sizeof(PlayerRecord));
    CopyName(e.firstName, rosterPlayer->firstName);
    CopyName(e.lastName, rosterPlayer->lastName);
    PutCreatedInto(rosterPlayer, created);
    return 1;
}

// Only forgets the placement: the slot keeps the created player's record, and the saved original
// is dropped. UndoEntry is the path that puts the original back.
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

namespace {

// The entry whose slot (or created player) is the record, by address; -1.
int SlotEntry(const PlayerRecord* slot)
{
    for (int i = 0; slot && i < s_placedCount; ++i)
        if (BlockPlayer(s_placed[i].rosterSlotId) == slot)
            return i;
    return -1;
}

int CreatedEntry(const PlayerRecord* created)
{
    for (int i = 0; created && i < s_placedCount; ++i)
        if (BlockPlayer(s_placed[i].createdId) == created)
            return i;
    return -1;
}

// Entry i's slot gets its own record and names back, which are also its
// names' reset values when asked; the entry goes, the later ones move down.
void UndoEntry(int i, int namesAreOriginal)
{
    PlacedPlayerEntry& e = s_placed[i];
    // The slot is restored before the entries move, because e refers to s_placed[i] and the shift
    // below overwrites it. If the roster block has no such slot, the entry is still removed.
    if (PlayerRecord* slot = BlockPlayer(e.rosterSlotId)) {
        ZkMem_Copy(slot, &e.displaced, sizeof(PlayerRecord));
        slot->id = uint16_t(e.rosterSlotId);
        Names_SetFirstName(e.firstName, e.rosterSlotId);
        Names_SetLastName(e.lastName, e.rosterSlotId);
        if (namesAreOriginal) {
            // Reads the indexes back after the names were set, so the reset values are those of
            // the restored names.
            Names_SetGeneratedFirstIndex(e.rosterSlotId, Names_GetFirstIndex(e.rosterSlotId));
            Names_SetGeneratedLastIndex(e.rosterSlotId, Names_GetLastIndex(e.rosterSlotId));
        }
    }
    for (int k = i + 1; k < s_placedCount; ++k)
        ZkMem_Copy(&s_placed[k - 1], &s_placed[k], sizeof s_placed[k]);
    --s_placedCount;
    ZkMem_Set(&s_placed[s_placedCount], 0, sizeof s_placed[s_placedCount]);
}

} // namespace

int FrontEnd_GetPlacementCount() { return s_placedCount; }

PlayerRecord* FrontEnd_GetPlacementSlot(int index)
{
    return index >= 0 && index < s_placedCount ? BlockPlayer(s_placed[index].rosterSlotId) : nullptr;
}

PlayerRecord* FrontEnd_GetPlacementPlayer(int index)
{
    return index >= 0 && index < s_placedCount ? BlockPlayer(s_placed[index].createdId) : nullptr;
}

PlayerRecord* FrontEnd_GetCreatedPlayerInSlot(const PlayerRecord* slot)
{
    const int i = SlotEntry(slot);
    return i >= 0 ? BlockPlayer(s_placed[i].createdId) : nullptr;
}

// Points at the copy inside the store, so it holds only until the placements change.
const PlayerRecord* FrontEnd_GetReplacedPlayer(const PlayerRecord* slot)
{
    const int i = SlotEntry(slot);
    return i >= 0 ? &s_placed[i].displaced : nullptr;
}

int FrontEnd_IsCreatedPlayerPlaced(const PlayerRecord* created) { return CreatedEntry(created) >= 0 ? 1 : 0; }

// Answers for either side of a placement, the slot's record or the created player's own; -1 when
// the player is in neither.
int FrontEnd_GetPlacementTeam(const PlayerRecord* player)
{
    for (int i = 0; player && i < s_placedCount; ++i)
        if (BlockPlayer(s_placed[i].rosterSlotId) == player || BlockPlayer(s_placed[i].createdId) == player)
            return s_placed[i].teamIndex;
    return -1;
}

// The created player keeps his names and record and can be placed again;
// FrontEnd_RemoveCreatedPlayer also wipes his names.
void FrontEnd_RestoreReplacedPlayer(PlayerRecord* slot)
{
    const int i = SlotEntry(slot);
    if (i >= 0)
        UndoEntry(i, 0);
}

void FrontEnd_RemoveCreatedPlayer(PlayerRecord* created)
{
    if (!created)
        return;
    if (created->id >= kRosterCreatedFirstId) {
        // The text is emptied before the reference is dropped, since it can't be reached through
        // the record afterwards. The entry is found by address further down, so the missing names
        // don't matter there.
        if (created->firstName)
            created->firstName.Get()[0] = 0;
        if (created->lastName)
            created->lastName.Get()[0] = 0;
        created->firstName = nullptr;
        created->lastName = nullptr;
    }
    const int i = CreatedEntry(created);
    if (i >= 0)
        UndoEntry(i, 1);
}

// Goes through the created player in the slot, so he loses his names as well; a slot without one
// is left alone.
void FrontEnd_ReleaseSlot(PlayerRecord* slot)
{
    if (PlayerRecord* created = FrontEnd_GetCreatedPlayerInSlot(slot))
        FrontEnd_RemoveCreatedPlayer(created);
}

void FrontEnd_CommitCreatedPlayer(PlayerRecord* created)
{
    if (!created)
        return;
    // Weight follows from height and is cut to a whole number: 72 gives 25.25 * 6.8 = 171.7,
    // stored as 171. It is set before the copy so that a placed player's slot gets it too.
    created->weight = uint16_t(int((float(created->height) - 46.75f) * 6.8f));
    const int i = CreatedEntry(created);
    if (i < 0)
        return;
    if (PlayerRecord* slot = BlockPlayer(s_placed[i].rosterSlotId))
        PutCreatedInto(slot, created);
}

// Writes the created players into their slots again, in placement order, without touching the
// saved originals, so a later undo still restores the players first displaced.
void FrontEnd_ApplyPlacedPlayers()
{
    for (int i = 0; i < s_placedCount; ++i) {
        PlayerRecord* slot = BlockPlayer(s_placed[i].rosterSlotId);
        const PlayerRecord* created = BlockPlayer(s_placed[i].createdId);
        if (!slot || !created || slot == created)
            continue;
        PutCreatedInto(slot, created);
        // PutCreatedInto keeps whatever id the record held; the slot's id is its index in the
        // block, so it is set from the entry.
        slot->id = uint16_t(s_placed[i].rosterSlotId);
    }
}

// The opposite direction to FrontEnd_ApplyPlacedPlayers: what changed in the slot's record is
// carried back to the created player.
void FrontEnd_SyncPlacedPlayers()
{
    for (int i = 0; i < s_placedCount; ++i) {
        const PlayerRecord* slot = BlockPlayer(s_placed[i].rosterSlotId);
        PlayerRecord* created = BlockPlayer(s_placed[i].createdId);
        // Index into the created-name tables: the first created id gives 0, and the valid range
        // ends at kRosterCreatedCount - 1.
        const int k = s_placed[i].createdId - kRosterCreatedFirstId;
        if (!slot || !created || slot == created || k < 0 || k >= kRosterCreatedCount)
            continue;
        // The id and name references belong to the created player and must survive the copy. Only
        // the name text is taken from the slot, into the table entries for k.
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
            // Tested by the record's id and not its position, so only created players lose their
            // names.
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
    // Cleared in one go after the loop, so no entries have to move down during the undoing.
    ZkMem_Set(s_placed, 0, sizeof s_placed);
    s_placedCount = 0;
}
