// The name file of the random name generator ("NAMES.TXT"), read as the
// game reads it at start-up (Names_LoadAndGenerate), then drawn from: every
// entry the lists took may be drawn, for every name group.
#include "fuzz_support.h"

#include <cstring>

#include "Game/ai/Legacy/NameFile.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/data/NameGen.h"

namespace {

uint32_t s_heapBaseline = 0;
uint8_t s_used[kNamesUsageBytes];

bool Setup()
{
    ZkLib_InitFrameCallbacks();
    ZkFile_Init();
    fuzz::Mem_Install();
    fuzz::Heap_Init();
    Names_AllocTables();
    s_heapBaseline = fuzz::Heap_FreeBytes();
    return true;
}

void CheckList(const NameList& list)
{
    if (list.count < 0 || list.count > list.capacity)
        fuzz::Fail("a name list holds more entries than its capacity");
    uint32_t sum = 0;
    for (int i = 0; i < list.count; ++i) {
        const NameEntry& e = list.entries[i];
        if (e.weight == 0)
            fuzz::Fail("a name entry has no weight");
        bool terminated = false;
        for (ZkWChar c : e.name)
            terminated |= c == 0;
        if (!terminated)
            fuzz::Fail("a name is not terminated");
        sum += e.weight;
    }
    if (sum != list.weightSum)
        fuzz::Fail("a name list's weight sum differs from its entries'");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (size > (256u << 10))
        return 0;
    fuzz::Mem_Clear();
    fuzz::Mem_Put("NAMES.TXT", data, size);

    Names_LoadAndGenerate(0);
    CheckList(g_FirstNameList);
    CheckList(g_LastNameList);

    // Draws for every name group, from a fixed seed so that runs repeat.
    ZkRandom_Seed(&g_NameGenRng, 12345);
    std::memset(s_used, 0, sizeof s_used);
    for (int i = 0; i < 48; ++i) {
        int16_t first = -1, last = -1;
        if (Names_PickRandomPair(&first, &last, s_used, &g_FirstNameList, &g_LastNameList, i % 6)) {
            if (first < 0 || first >= g_FirstNameList.count || last < 0 || last >= g_LastNameList.count)
                fuzz::Fail("a drawn name lies outside its list");
        }
    }
    fuzz::Heap_ExpectAllFreed(s_heapBaseline, "the name file");
    return 0;
}
