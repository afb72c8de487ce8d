// The director's data set ("DIRECTOR": the 'DRCT', 'DRSC', 'DRBG' and 'DRST'
// items, and 'PMDL') through the resource manager: loaded, checked and
// relocated, bound, and then used as a game uses it: every event id fired,
// the rule tables walked, the chosen scripts started and stepped tick by
// tick through the game's own commands (the modal ones stood in for), the
// strings and debug names read. Whatever the input holds, nothing may read
// or write outside it, no walk may run away, and everything must go back to
// the main heap when the package is unloaded.
//
// The input holds two files (length-prefixed, see fuzz::SplitParts): the
// package, and an item file nothing asks for.
#include "fuzz_support.h"

#include "Game/core/zkres.h"
#include "Game/presentation/Director.h"

namespace {

ZkResPackage s_package;
uint32_t s_heapBaseline = 0;

int32_t StartFinish(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*) { return 3; }

// The message box and the wait for a button would wait for a player; the
// game state and the music belong to a running game.
const DirectorCommand kModalStandIns[] = {
    {"MessageBox", 11, 0, StartFinish, nullptr, nullptr},
    {"PA_Stop_Music", 15, 0, StartFinish, nullptr, nullptr},
    {"WaitOnInput", 16, 0, StartFinish, nullptr, nullptr},
    {"SetGameStateRunning", 17, 0, StartFinish, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, nullptr},
};

// Names that start with a letter resolve (by their first letter), others
// do not; the values vary with the event and the variable.
const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

int Resolve(int32_t, const char* name, const DirectorVariable** entry)
{
    *entry = nullptr;
    for (const char* c = kLetters; *c; ++c)
        if (name && name[0] == *c)
            *entry = reinterpret_cast<const DirectorVariable*>(c);
    return *entry ? 1 : 0;
}

float Evaluate(const DirectorEvent* cue, const DirectorVariable* entry)
{
    const float values[] = {0.0f, 1.0f, 3.4028235e38f, -1.0f, 2.5f, 10.0f, 3.0f};
    const auto letter = uint32_t(reinterpret_cast<const char*>(entry) - kLetters);
    return values[(cue->id + letter) % 7];
}

const DirectorVariableBinding kBinding = {Resolve, Evaluate};

bool Setup()
{
    fuzz::Res_Start();
    Director_RegisterDataTypes();
    Pmdl_RegisterType();
    Director_RegisterCommands(kModalStandIns);
    Director_SetVariableBinding(&kBinding);
    s_heapBaseline = fuzz::Heap_FreeBytes();
    return true;
}

void UseDataSet()
{
    Director_Start();
    Director_RegisterCommands(g_DirectorGameCommands);
    Director_BindDataSet("DirectorDB");
    for (uint32_t id = 0; id <= kDirectorEventCount; ++id) {
        const DirectorEvent record = {id, -1.0f, -1, nullptr};
        Director_FireEventRecord(&record);
    }
    for (int tick = 0; tick < 8; ++tick)
        Director_Tick(0.75f);
    if (const DirectorScripts* scripts = Director_GetScripts())
        for (uint32_t i = 0; i < scripts->count && i < 64; ++i) {
            const char* debug = Director_FindDebugBlock(Director_GetScript(i));
            if (debug && !debug[0] && !debug[132])
                (void)debug;
        }
    for (uint32_t i = 0; i < 64; ++i)
        if (const ZkWChar* s = Director_GetString(i))
            for (int n = 0; s[n] && n < (1 << 20); ++n)
                (void)s[n];
    Director_EndAllScripts();
    Director_UnbindDataSet();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (!fuzz::Res_PutPackageInput(data, size, "DirectorDB.iff"))
        return 0;
    if (ZkRes_LoadPackage("DIRECTOR", "DirectorDB.iff", &s_package, nullptr, nullptr)) {
        ZkRes_WaitForLoads();
        UseDataSet();
        fuzz::Kept_Note(&s_package);
        ZkRes_UnloadPackage("DIRECTOR");
        fuzz::Kept_FreeAll();
    }
    if (Director_GetRuleTables() || Director_GetScripts())
        fuzz::Fail("the director kept a data set whose package is gone");
    fuzz::Res_EndInput(s_heapBaseline, "a director package");
    return 0;
}
