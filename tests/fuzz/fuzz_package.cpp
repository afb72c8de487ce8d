// Packages through the resource manager, with the chunk handlers the game
// registers: chunk headers, item records and their self-relative offsets,
// "DATA"/"DATh" items, the roster, and the index of a streamed package.
//
// The input holds two files (length-prefixed, see fuzz::SplitParts): the
// package, and the item file a streamed package's index names. The package is
// loaded as the game loads the roster package and then used as the game
// uses a loaded roster; then it is loaded again as a streamed package whose
// items are asked for frame after frame. Everything must go back to the
// main heap when the packages are unloaded.
#include "fuzz_support.h"

#include <vector>

#include "Game/core/GameLifecycle.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterData.h"

namespace {

// The chunk handlers of the game's packages, registered once as the game's
// start-up does; every chunk of the input is offered to all of them. A
// module that reads a chunk type of its own adds one line here.
using RegisterFn = void (*)();
const RegisterFn kHandlers[] = {
    [] { Data_RegisterChunkTypes(); },
    [] { ZkRes_InitCacheIndexHandler(); },
    [] { Roster_Init(); },
};

// Names the streamed items are asked for by (the seeds' items carry them).
const char* const kStreamNames[] = {"item0", "item1", "item2", "item3", "item4"};
const uint32_t kStreamTypes[] = {ZkRes_FourCC("DATA"), ZkRes_FourCC("DATh")};

ZkResPackage s_streamed;
uint32_t s_heapBaseline = 0;

// Items that carry the keep flag outlive their package's unload by design:
// whoever keeps them frees them. Here that is the target, once the package
// is gone, through the free callback each had (noted before the unload: a
// module may free its own items' memory at its shutdown, as the roster
// does, and its callback then does nothing).
struct KeptItem {
    ZkResItem* item;
    ZkResFreeCallback free;
};
std::vector<KeptItem> s_kept;

void NoteKeptItems(const ZkResPackage* package)
{
    for (ZkResItem* item = package->items; item; item = item->next)
        if ((item->flags & kZkResItemKeep) && item->freeCallback)
            s_kept.push_back({item, item->freeCallback.Get()});
}

void FreeKeptItems()
{
    for (const KeptItem& k : s_kept)
        k.free(k.item);
    s_kept.clear();
}

bool Setup()
{
    ZkLib_InitFrameCallbacks();
    ZkFile_Init();
    fuzz::Mem_Install();
    fuzz::Heap_Init();
    ZkRes_Init();
    for (RegisterFn reg : kHandlers)
        reg();
    // The name tables live for the whole run, as in the game.
    Names_AllocTables();
    s_heapBaseline = fuzz::Heap_FreeBytes();
    return true;
}

// What the game does with a roster it has just loaded.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (size > (2u << 20))
        return 0;
    const auto parts = fuzz::SplitParts(data, size, 2);
    fuzz::Mem_Clear();
    fuzz::Mem_Put("roster.iff", parts[0].data(), parts[0].size());
    // The item file, whatever name the index gives it.
    fuzz::Mem_PutFallback(parts[1].data(), parts[1].size());

    Game_LoadRosterPackage(1);
    if (g_RosterData)
        UseRoster();
    NoteKeptItems(Roster_GetLoadState());
    Game_UnloadRosterPackage();
    Roster_Shutdown();
    FreeKeptItems();

    if (ZkRes_LoadStreamedPackage("STREAMED", "roster.iff", &s_streamed, 3, 1)) {
        ZkRes_WaitForLoads();
        for (int frame = 0; frame < 6; ++frame) {
            for (const char* name : kStreamNames)
                for (uint32_t type : kStreamTypes)
                    ZkRes_FindItem("STREAMED", type, name);
            ZkRes_IsItemPresent(nullptr, kStreamTypes[0], kStreamNames[frame % 5]);
            ZkLib_Service();
        }
        NoteKeptItems(&s_streamed);
        ZkRes_UnloadPackage("STREAMED");
        FreeKeptItems();
    }
    if (!ZkRes_IsIdle())
        fuzz::Fail("the resource manager stays busy after its packages are unloaded");
    // Roster_Shutdown took the roster handler away; it is back for the next input.
    Roster_Init();
    fuzz::Heap_ExpectAllFreed(s_heapBaseline, "a package");
    return 0;
}
