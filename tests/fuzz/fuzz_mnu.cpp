// The Shell's global asset mode as the game loads it, with one input as both
// of its packages (shellglobalassets.iff and ShellGlobal.mnu): its string
// tables ('STBL') read and bound-checked, its "screenids" followed, and each
// listed screen's description ('MNU!', terminated or not) read into layers.
// Every string a layer or table hands out must end inside its table, every
// screen's layers go back to the heap at the unload.
#include "fuzz_support.h"

#include <cstring>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zkres.h"
#include "Game/data/TeamColors.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/StringTable.h"

namespace {

constexpr uint32_t kStbl = ZkRes_FourCC("STBL");

uint32_t s_heapBaseline = 0;
ShellObject s_shell{};
ShellScreen s_screens[4];
const ShellScreenMapEntry kMap[] = {{700, &s_screens[0], 0}, {710, &s_screens[1], 0}, {52, &s_screens[2], 0},
                                    {0, &s_screens[3], 0},   {0, nullptr, 0}};

bool Setup()
{
    fuzz::Res_Start();
    StringTable_RegisterType();
    Shell_RegisterMnuType();
    TeamColors_RegisterChunkHandler();
    Shell_SetShell(&s_shell);
    Shell_SetScreenMap(kMap);
    s_heapBaseline = fuzz::Heap_FreeBytes();
    return true;
}

void Expect(bool ok, const char* what)
{
    if (!ok)
        fuzz::Fail(what);
}

// Reads every string of the table to its end.
void ReadTable(const StringTable* table)
{
    const int32_t count = StringTable_GetCount(table);
    for (int32_t i = -1; i <= count; ++i) {
        const char* s = StringTable_GetString(table, i);
        Expect((s != nullptr) == (i >= 0 && i < count), "a string is answered outside the table");
        if (s)
            (void)std::strlen(s);
    }
}

void ReadScreen(const ShellScreen& screen)
{
    Expect((screen.layers != nullptr) == (screen.layerCount > 0), "a layer count without layers");
    for (int32_t i = 0; i < screen.layerCount; ++i) {
        const ShellLayer& l = screen.layers[i];
        if (l.text)
            (void)std::strlen(l.text);
        if (l.customName)
            (void)std::strlen(l.customName);
        Expect(l.justification >= 1 && l.justification <= 3, "a layer's justification is out of range");
        Expect(l.ProfileType >= 0 && l.ProfileType <= 3, "a layer's profile type is out of range");
    }
}

// The description package is unloaded inside the Shell's load, where the
// target cannot note the items it keeps: its copy of the input keeps none
// (the keep flag of every chunk's item record cleared).
std::vector<uint8_t> WithoutKeptItems(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    constexpr size_t kHeader = 16, kFlags = 8;
    size_t at = 0;
    while (at + kHeader <= bytes.size()) {
        uint32_t chunk = 0;
        std::memcpy(&chunk, &bytes[at + 4], sizeof chunk);
        if (chunk >= sizeof(ZkResItem) && at + kHeader + kFlags < bytes.size())
            bytes[at + kHeader + kFlags] &= uint8_t(~kZkResItemKeep);
        if (chunk > bytes.size() - at - kHeader)
            break;
        at += kHeader + chunk;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (size > (2u << 20))
        return 0;
    fuzz::Mem_Clear();
    fuzz::Mem_Put("shellglobalassets.iff", data, size);
    const std::vector<uint8_t> descriptions = WithoutKeptItems(data, size);
    fuzz::Mem_Put("ShellGlobal.mnu", descriptions.data(), descriptions.size());
    for (ShellScreen& s : s_screens)
        s = ShellScreen{};
    Shell_LoadAssets(SHELL_ASSETS_GLOBAL);
    for (ZkResPackage* p = ZkRes_GetFirstPackage(); p; p = p->next)
        for (ZkResItem* item = p->items; item; item = item->next.Get())
            if (item->type == kStbl)
                ReadTable(static_cast<const StringTable*>(item->data.Get()));
    for (const ShellScreen& s : s_screens)
        ReadScreen(s);
    Shell_UnloadScreens(SHELL_ASSETS_GLOBAL,
                        static_cast<const StringTable*>(Shell_FindAsset(SHELL_ASSETS_GLOBAL, kStbl, "screenids")));
    // A screen listed twice, or one the table no longer names, keeps layers.
    for (ShellScreen& s : s_screens)
        if (s.layers) {
            ZkHeap_Free(s.layers);
            s.layers = nullptr;
        }
    s_shell.profileColors = nullptr;
    fuzz::Kept_NoteNamed("SHELL_GLOBAL");
    ZkRes_UnloadPackage("SHELL_GLOBAL");
    fuzz::Kept_FreeAll();
    fuzz::Res_EndInput(s_heapBaseline, "the shell's global mode");
    return 0;
}
