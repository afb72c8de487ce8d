// The coach data file ("coaches.dta"), read as a game start reads it
// (Cch_LoadCoachData for both sides). The first byte chooses the file: odd,
// the rest of the input as it stands (its size checked); even, the rest
// padded with zeros or cut to the file's size, so that the rows themselves
// are fuzzed. Bytes 1-2 name one more team to read. Whatever the rows hold,
// the tactics get sets and press values inside their tables and every file
// is closed again.
#include "fuzz_support.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Game/core/zkfile.h"
#include "Game/core/zklib.h"
#include "Game/teamai/CoachData.h"
#include "Game/teamai/Tactics.h"

namespace {

bool Setup()
{
    ZkLib_InitFrameCallbacks();
    ZkFile_Init();
    fuzz::Mem_Install();
    fuzz::Heap_Init();
    return true;
}

bool IsSet(int32_t set) { return set >= 0 && set < kCoachSetIndexCount; }

void Check(const TeamTactics& t)
{
    if (!IsSet(t.defensiveSet) || !IsSet(t.previousSet) || !IsSet(t.defaultSet) || !IsSet(t.furtherSets[0]) ||
        !IsSet(t.furtherSets[1]))
        fuzz::Fail("a defensive set lies outside the set table");
    const int32_t p = t.pressSet;
    if (p != kDefSetManToMan && p != kDefSetHalfCourtTrap && p != kDefSetFullCourtTrap &&
        p != kDefSetFullCourtManToMan && p != kDefSet221ZonePress)
        fuzz::Fail("the press set is not one of the press-set table");
    if (t.pressMode < 0 || t.pressMode >= kPressModeIndexCount)
        fuzz::Fail("the press mode lies outside the press-mode table");
    for (float f : {t.crashBoards, t.fastBreak, t.pressProbability, t.style.fromTempo[0], t.style.fromTempo[1],
                    t.style.fromPatience, t.style.substitutionMargin})
        if (!std::isfinite(f))
            fuzz::Fail("a coach value taken from the file is not a number");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (size < 1 || size > (64u << 10))
        return 0;
    std::vector<uint8_t> file(data + 1, data + size);
    if (!(data[0] & 1))
        file.resize(kCoachDataFileSize, 0);
    fuzz::Mem_Clear();
    fuzz::Mem_Put(kCoachDataFileName, file.data(), file.size());

    uint32_t extra = size >= 3 ? uint32_t(data[1] | data[2] << 8) % 400u : 0;
    Cch_ResetCoachStyles();
    for (uint32_t team : {0u, 1u, 325u, 326u, extra}) {
        for (int side : {0, 1}) {
            // As the coach AI leaves the tactics before it reads the row.
            TeamTactics t;
            std::memset(&t, 0x4E, sizeof t);
            t.crashBoards = 0.0f;
            t.pressSet = 0;
            t.defensiveSet = t.previousSet = t.defaultSet = 0;
            t.furtherSets[0] = t.furtherSets[1] = 0;
            Cch_LoadCoachData(&t, side, team);
            Check(t);
        }
    }
    if (fuzz::Mem_OpenCount() != 0)
        fuzz::Fail("the coach data file was left open");
    return 0;
}
