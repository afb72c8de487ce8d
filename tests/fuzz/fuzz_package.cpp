// Packages through the resource manager, with the chunk handlers the game
// registers: chunk headers, item records and their self-relative offsets,
// "DATA"/"DATh" items, the roster, the colour tables, the playbooks, the play
// archive and the index of a streamed package.
//
// The input holds three files (length-prefixed, see fuzz::SplitParts): the
// package, the item file a streamed package's index names, and the play data
// ("PlimPB.iff", whose first item is the archive of plays). The package is
// loaded as the game loads the roster package and then used as the game
// uses a loaded roster, its colour tables looked up; then as both sides' playbooks, which are bound to the
// plays built from the play data, and as the playbook the playbook screens
// draw, whose plays are built and their diagrams run a few frames; then as a
// streamed package whose items are asked for frame after frame. Everything
// must go back to the main heap when the packages are unloaded.
#include "fuzz_support.h"

#include <vector>

#include "Game/core/GameLifecycle.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/data/PlayData.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterData.h"
#include "Game/data/TeamColors.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/host/host.h"

namespace {

// The chunk handlers of the game's packages, registered once as the game's
// start-up does; every chunk of the input is offered to all of them. A
// module that reads a chunk type of its own adds one line here.
using RegisterFn = void (*)();
const RegisterFn kHandlers[] = {
    [] { Data_RegisterChunkTypes(); },
    [] { ZkRes_InitCacheIndexHandler(); },
    [] { Roster_Init(); },
    [] { Playbook_RegisterChunkHandler(); },
    [] { TeamColors_RegisterChunkHandler(); },
    // The play archive is the first "DATA"/"DATh" item of its package: the
    // data handlers above read it.
};

// Names the streamed items are asked for by (the seeds' items carry them).
const char* const kStreamNames[] = {"item0", "item1", "item2", "item3", "item4"};
const uint32_t kStreamTypes[] = {ZkRes_FourCC("DATA"), ZkRes_FourCC("DATh")};

ZkResPackage s_streamed;
uint32_t s_heapBaseline = 0;

// Binding a side loads and unloads the play data inside the game's own call,
// with loading frames between: its kept items are noted at every frame.
void NoteKeptPlayData() { fuzz::Kept_NoteNamed("PLIMPLAYS"); }


// The diagrams of at most this many plays run, each this many frames.
constexpr int kDiagramPlays = 6;
constexpr int kDiagramFrames = 90;

bool Setup()
{
    fuzz::Res_Start();
    ZkLib_AddFrameCallback(NoteKeptPlayData);
    for (RegisterFn reg : kHandlers)
        reg();
    // The name tables live for the whole run, as in the game.
    Names_AllocTables();
    s_heapBaseline = fuzz::Heap_FreeBytes();
    return true;
}

// What the game does with a roster it has just loaded.
// Every colour of the first teams, in and out of range, and the entries of
// another table.
void UseColorTables()
{
    if (!TeamColors_LoadColorTable())
        return;
    for (int team = -1; team < 4; ++team)
        for (int type = -1; type <= kTeamColorTypes; ++type)
            for (int k = -1; k < 5; ++k)
                TeamColors_GetColor(team, type, k, k & 1);
    const auto* other = static_cast<const ColorTable*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("CTBL"), "profilecolors"));
    for (int i = -1; i < 70000; i += 97)
        TeamColors_GetTableColor(other, i);
}

void UseRoster()
{
    Roster_BuildAllLineups();
    Names_RelinkAllPlayers();
    Playbook_BuildList();
    const int teams = Roster_GetTeamCount();
    for (int i = 0; i < teams && i < 16; ++i) {
        TeamRecord* team = Roster_GetTeam(i);
        if (!team)
            continue;
        Roster_FindTeamById(team->id);
        Roster_GetNextSelectableTeam(team);
        Roster_PrevTeamInConference(team, team->conference);
        Team_UpdatePayroll(team);
        for (int r = 0; r < team->rosterCount && r < kRosterMaxRoster; ++r) {
            const PlayerRecord* p = team->roster[r];
            if (!p)
                continue;
            Player_GetJerseyText(p);
            Player_GetSalary(p);
            Player_GetInjuryName(p);
            Roster_FindPlayerById(p->id);
        }
    }
    Roster_ClearAllStats(1);
    Roster_ResetRosters(0);
}

ZkResPackage s_sidePackages[2];

void UsePlaybook(PlaybookChunk* chunk)
{
    if (!chunk)
        return;
    Playbook_GetPlayersForPlaybook(chunk);
    const PlayEntry* entries = Playbook_GetEntries(chunk);
    for (int i = 0; i < chunk->count; ++i)
        if (entries[i].name)
            Playbook_FindPlay(chunk, entries[i].name);
    Playbook_ClearPlayStats(chunk);
}

// Both sides' playbooks, as a game loads them: bound to the play data when
// the game's slots are set up, then their plays looked up.
void UseSidePlaybooks()
{
    const char* const names[2] = {"PLYBOOKHOME", "PLYBOOKAWAY"};
    bool loaded[2];
    for (int side = 0; side < 2; ++side)
        loaded[side] = ZkRes_LoadPackage(names[side], "roster.iff", &s_sidePackages[side], nullptr, nullptr) != 0;
    ZkRes_WaitForLoads();
    Playbook_SetupGameSlots();
    for (int side = 0; side < 2; ++side) {
        UsePlaybook(Playbook_GetSidePlays(side));
        for (int slot = 0; slot < kPlaybookHotkeySlots; ++slot) {
            Playbook_GetGameDefenseCode(side, slot);
            Playbook_GetOffensePlayName(Playbook_GetTeamPlaybookName(0), slot);
        }
    }
    Playbook_OnGameUnload();
    for (int side = 1; side >= 0; --side) {
        if (loaded[side]) {
            fuzz::Kept_Note(&s_sidePackages[side]);
            ZkRes_UnloadPackage(names[side]);
        }
    }
}

// The playbook screens: the team's playbook for its hot keys, every known
// play built from the play data and the diagrams of the first few run.
void UsePlaybookScreens()
{
    PlaybookChunk* chunk = Playbook_LoadTeamDiagrams(0);
    if (chunk) {
        const PlayEntry* entries = Playbook_GetEntries(chunk);
        for (int slot = 0; slot < kPlaybookHotkeySlots && slot < chunk->count; ++slot)
            Playbook_SetOffensePlayName(Playbook_GetTeamPlaybookName(0), slot, entries[slot].name);
        Playbook_InitTeamHotkeys(0, chunk);
        UsePlaybook(chunk);
    }
    fuzz::Kept_NoteNamed("PLAYBOOK");
    Playbook_UnloadDiagrams();

    Playbook_LoadPlayData(0);
    int built = 0;
    for (int i = 0; i < kPlaybookKnownPlayCount; ++i) {
        PlayDefinition* play = Playbook_BuildPlay(Playbook_GetKnownPlayName(i));
        if (!play || built >= kDiagramPlays)
            continue;
        ++built;
        for (uint32_t key = 0; key < 4; ++key)
            for (PlayBranch* b = Play_FindBranch(play, int32_t(key)); b; b = Play_FindNextBranch())
                Play_IsBranchConditionMet(b);
        PlayDiagram_SelectPlay(Playbook_GetKnownPlayName(i));
        for (int frame = 0; frame < kDiagramFrames; ++frame) {
            for (int slot = 0; slot < kPlayDiagramSlots; ++slot) {
                PlayDiagramPoint at;
                PlayDiagram_Update(slot, &at);
            }
            if (PlayDiagram_GetSelectedPlay() != play)
                break;
        }
    }
    NoteKeptPlayData();
    Playbook_UnloadPlayData();
    Playbook_FreePlays();
    if (Playbook_GetBuiltPlayCount() != 0)
        fuzz::Fail("built plays stay listed after they are freed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (size > (2u << 20))
        return 0;
    const auto parts = fuzz::SplitParts(data, size, 3);
    fuzz::Mem_Clear();
    fuzz::Mem_Put("roster.iff", parts[0].data(), parts[0].size());
    fuzz::Mem_Put(Playbook_GetFileName(0), parts[0].data(), parts[0].size());
    fuzz::Mem_Put("PlimPB.iff", parts[2].data(), parts[2].size());
    // The item file, whatever name the index gives it.
    fuzz::Mem_PutFallback(parts[1].data(), parts[1].size());

    Game_LoadRosterPackage(1);
    if (g_RosterData)
        UseRoster();
    UseColorTables();
    fuzz::Kept_Note(Roster_GetLoadState());
    Game_UnloadRosterPackage();
    Roster_Shutdown();
    fuzz::Kept_FreeAll();

    UseSidePlaybooks();
    UsePlaybookScreens();
    fuzz::Kept_FreeAll();

    if (ZkRes_LoadStreamedPackage("STREAMED", "roster.iff", &s_streamed, 3, 1)) {
        ZkRes_WaitForLoads();
        for (int frame = 0; frame < 6; ++frame) {
            for (const char* name : kStreamNames)
                for (uint32_t type : kStreamTypes)
                    ZkRes_FindItem("STREAMED", type, name);
            ZkRes_IsItemPresent(nullptr, kStreamTypes[0], kStreamNames[frame % 5]);
            ZkLib_Service();
        }
        fuzz::Kept_Note(&s_streamed);
        ZkRes_UnloadPackage("STREAMED");
        fuzz::Kept_FreeAll();
    }
    if (!ZkRes_IsIdle())
        fuzz::Fail("the resource manager stays busy after its packages are unloaded");
    // Roster_Shutdown took the roster handler away; it is back for the next input.
    Roster_Init();
    // The files go with the input, so that each input frees the host memory
    // it took.
    fuzz::Mem_Clear();
    fuzz::Heap_ExpectAllFreed(s_heapBaseline, "a package");
    return 0;
}
