// Save images as the memory-card load flow takes them back from a card: the
// bytes read go to Save_LoadImage with the type their size tells, as
// MemCard_LoadSave hands them over.
//
// The input: one byte picking the type (its value modulo 5: settings, then
// the roster, season, tournament and legacy game-data images; with its top
// bit set the loaded image is also saved again), then the image. The image
// goes into a buffer of the type's size from the main heap, zeroed first as
// the flow's is; a short input leaves the rest 0 and a long one is cut at
// the size. Each input starts from the same state: the roster as it was
// loaded, settings and career state reset. A save of a loaded image must load too (a save
// loaded and saved again is never refused), and everything the load takes
// from the main heap must go back.
#include "fuzz_support.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Game/ai/Legacy/Awards.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/online/GameOnline.h"
#include "Game/screens/FrontEndState.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/host/host.h"
#include "lib/save_sample.h"

namespace {

const int kTypes[] = {kSaveTypeSettings, kSaveTypeRoster, kSaveTypeSeason, kSaveTypeTournament,
                      kSaveTypeLegacy};
constexpr int kTypeCount = sizeof kTypes / sizeof kTypes[0];

uint32_t s_heapBaseline = 0;
std::vector<uint8_t> s_roster;
std::string s_names;
// The roster chunk as loaded (its item, then the block with its pointers
// fixed): each input starts from a copy of it.
uint8_t* s_rosterChunk = nullptr;
std::vector<uint8_t> s_rosterCopy;

// The files of the disc; the roster is loaded once, at the start.
void PutFiles(bool withRoster)
{
    fuzz::Mem_Clear();
    if (withRoster)
        fuzz::Mem_Put("roster.iff", s_roster.data(), s_roster.size());
    fuzz::Mem_Put("NAMES.TXT", reinterpret_cast<const uint8_t*>(s_names.data()), s_names.size());
}

bool Setup()
{
    Host_GetOptions().paced = false;
    // The clock stands still: the names drawn at each load are the same.
    Ee_SetManualTimer(true);
    ZkTime_Init();
    ZkLib_InitFrameCallbacks();
    ZkFile_Init();
    fuzz::Mem_Install();
    fuzz::Heap_Init();
    ZkRes_Init();
    Data_RegisterChunkTypes();

    std::string error;
    s_roster = SaveSample_RosterPackage(&error);
    if (s_roster.empty()) {
        std::fprintf(stderr, "fuzz saveimage: roster: %s\n", error.c_str());
        fuzz::Fail("no roster to load images into");
    }
    s_names = SaveSample_NameList();
    PutFiles(true);

    // What lives for the whole run, as the game's start-up allocates it.
    Names_AllocTables();
    Season_AllocBuffers();
    Recruit_AllocBuffers();
    if (!Game_LoadRosterPackage(1) || !g_RosterData)
        fuzz::Fail("the sample roster does not load");
    ZkResItem* item = ZkRes_FindItemInPackage(Roster_GetLoadState(), ZkRes_FourCC("ROST"), "ROSTER");
    const auto* header = reinterpret_cast<const ZkResChunkHeader*>(s_roster.data());
    if (!item || header->size > s_roster.size())
        fuzz::Fail("the sample roster is not where it was loaded");
    s_rosterChunk = reinterpret_cast<uint8_t*>(item);
    s_rosterCopy.assign(s_rosterChunk, s_rosterChunk + header->size);
    // The hot keys only ever get names written: reset once.
    Playbook_ResetAllHotkeys();
    s_heapBaseline = fuzz::Heap_FreeBytes();
    return true;
}

// The state before a card is read: the roster as loaded, no career, no
// challenge users. (Both kinds of image read the name lists anew.)
void ResetState()
{
    PutFiles(false);
    std::memcpy(s_rosterChunk, s_rosterCopy.data(), s_rosterCopy.size());
    Settings_ResetGameSettings();
    Game_ResetSideStrategySettings();
    FrontEnd_SetRosterState(0);
    FrontEnd_SetGameMode(0);
    FrontEnd_SetCareerPhase(0);
    FrontEnd_SetUserCount(0);
    Season_Reset();
    Tourney_FreeBracket();
    Recruit_FreeData();
    Challenge_ResetUsers();
    ZkMem_Set(g_ChallengeUsers, 0, sizeof g_ChallengeUsers);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (size < 1 || size > kSaveLargestImageSize + 64)
        return 0;
    const int type = kTypes[data[0] % kTypeCount];
    const bool saveAgain = (data[0] & 0x80) != 0;
    const uint32_t imageSize = Save_GetImageSize(type);
    ResetState();

    auto* image = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), imageSize));
    if (!image)
        fuzz::Fail("no memory for an image");
    ZkMem_Set(image, 0, imageSize);
    const size_t given = size - 1 < imageSize ? size - 1 : imageSize;
    if (given)
        std::memcpy(image, data + 1, given);

    if (Save_LoadImage(image, type)) {
        Challenge_Disable();
        Save_PrepareLoad(type);
        // The next save of what was loaded, as the game writes it.
        if (saveAgain) {
            if (!Save_PrepareSave(image, type))
                fuzz::Fail("a loaded image cannot be saved again");
            if (!Save_ValidateImage(image, type))
                fuzz::Fail("the save of a loaded image is refused when it is read back");
        }
    }
    ZkHeap_Free(image);
    // The career's bracket, simulation queue and award tables live until
    // the career ends.
    Tourney_FreeBracket();
    Season_EndSimulation();
    Awards_Free();
    // What this input put and opened goes with it, so that each input frees
    // the host memory it took.
    fuzz::Mem_Clear();
    fuzz::Heap_ExpectAllFreed(s_heapBaseline, "a save image");
    return 0;
}
