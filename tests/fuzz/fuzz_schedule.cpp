// The season schedule file ("icbl_bb.sch"), read as a new season reads it
// (Season_LoadSchedule with a new seed), then filtered into rows. Whatever
// the file holds, every kept game names a team and a day of the week, no
// list holds more than its room, every row is a game of the block, the file
// block goes back to the heap and every file is closed again.
#include "fuzz_support.h"

#include "Game/ai/Legacy/Season.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"

namespace {

uint32_t s_heapBaseline = 0;

bool Setup()
{
    ZkLib_InitFrameCallbacks();
    ZkFile_Init();
    fuzz::Mem_Install();
    fuzz::Heap_Init();
    Season_AllocBuffers();
    s_heapBaseline = fuzz::Heap_FreeBytes();
    return true;
}

bool InBlock(const SeasonBlock* block, const SeasonGame* g)
{
    for (const TeamSchedule& t : block->teams)
        if (g >= t.games && g < t.games + t.gameCount)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (size > (64u << 10))
        return 0;
    fuzz::Mem_Clear();
    fuzz::Mem_Put("icbl_bb.sch", data, size);

    Season_Reset();
    Season_LoadSchedule(-1);
    const SeasonBlock* block = Season_GetBlock();
    if (size > 0 && !block)
        fuzz::Fail("a schedule file that opens built no season");
    if (block) {
        for (int t = 0; t < kSeasonTeamCount; ++t) {
            const TeamSchedule& s = block->teams[t];
            if (s.gameCount > kSeasonMaxGames)
                fuzz::Fail("a team's list holds more games than its room");
            for (int i = 0; i < s.gameCount; ++i) {
                const SeasonGame& g = s.games[i];
                if (g.team != t || g.opponent < 0 || g.opponent >= kSeasonTeamCount || g.opponent == t)
                    fuzz::Fail("a kept game names a team outside the schedule");
                if (g.day < 0 || g.day > 6)
                    fuzz::Fail("a kept game lies on no day of the week");
                if (g.homeScore != kSeasonUnplayedScore || g.awayScore != kSeasonUnplayedScore)
                    fuzz::Fail("a new game carries a score");
            }
        }
        for (int mask : {int(kSeasonRowAll), kSeasonRowWeek | kSeasonRowDay, kSeasonRowTeam | kSeasonRowAll}) {
            const int rows = Season_BuildGameRows(mask);
            if (rows < 0 || rows > kSeasonRowCapacity)
                fuzz::Fail("more rows than the list holds");
            for (int r = 0; r < rows; ++r)
                if (!InBlock(block, Season_GetRowGame(r)))
                    fuzz::Fail("a row is not a game of the schedule");
        }
    }
    if (fuzz::Mem_OpenCount() != 0)
        fuzz::Fail("the schedule file was left open");
    fuzz::Heap_ExpectAllFreed(s_heapBaseline, "the schedule file");
    Season_Reset();
    return 0;
}
