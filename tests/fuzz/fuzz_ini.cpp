// The INI reader over a text read from a file (ZkIni_OpenFile) and over a
// text held in memory, as one from a package (ZkIni_OpenBuffer). The lookups
// ask for the sections and keys the text itself names, and for some it does
// not, through every getter.
#include "fuzz_support.h"

#include <cstring>
#include <string>
#include <vector>

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkini.h"
#include "Game/core/zklib.h"

namespace {

constexpr size_t kMaxNames = 8;

uint32_t s_heapBaseline = 0;

bool Setup()
{
    ZkLib_InitFrameCallbacks();
    ZkFile_Init();
    fuzz::Mem_Install();
    s_heapBaseline = fuzz::Heap_Init();
    return true;
}

// Section headers ("[...]" lines as they stand) and key tokens of the text.
void Names(const uint8_t* data, size_t size, std::vector<std::string>* sections,
           std::vector<std::string>* keys)
{
    size_t at = 0;
    while (at < size) {
        size_t end = at;
        while (end < size && data[end] != '\n' && data[end] != '\r' && data[end] != 0)
            ++end;
        std::string line(reinterpret_cast<const char*>(data + at), end - at);
        size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos) {
            line.erase(0, first);
            if (line[0] == '[') {
                if (sections->size() < kMaxNames)
                    sections->push_back(line);
            } else if (keys->size() < kMaxNames) {
                std::string key = line.substr(0, line.find('='));
                key.erase(key.find_last_not_of(" \t") + 1);
                if (!key.empty())
                    keys->push_back(key);
            }
        }
        at = end + 1;
    }
    sections->push_back("[NoSuchSection]");
    keys->push_back("NoSuchKey");
}

void Lookups(int slot, const std::vector<std::string>& sections, const std::vector<std::string>& keys)
{
    // The value buffer lies in EE memory, like the game's.
    static char value[64];
    for (const std::string& s : sections) {
        for (const std::string& k : keys) {
            ZkIni_GetInt(slot, s.c_str(), k.c_str(), -9999);
            ZkIni_GetFloat(slot, s.c_str(), k.c_str(), -1.0f);
            ZkIni_GetString(slot, s.c_str(), k.c_str(), "default", value, sizeof value);
            if (std::memchr(value, 0, sizeof value) == nullptr)
                fuzz::Fail("a string value is not terminated inside its buffer");
            ZkIni_GetString(slot, s.c_str(), k.c_str(), "", value, 1);
        }
        ZkIni_FindSection(slot, s.c_str());
        ZkIni_FindKey(slot, keys.front().c_str());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (size > (64u << 10))
        return 0;
    std::vector<std::string> sections, keys;
    Names(data, size, &sections, &keys);

    fuzz::Mem_Clear();
    fuzz::Mem_Put("game.ini", data, size);
    const int fileSlot = ZkIni_OpenFile("game.ini");
    if (fileSlot >= 0)
        Lookups(fileSlot, sections, keys);

    // The same text in memory, terminated, as the game hands texts over.
    auto* text = static_cast<char*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(size) + 1));
    if (text) {
        std::memcpy(text, data, size);
        text[size] = 0;
        const int bufferSlot = ZkIni_OpenBuffer(text);
        if (bufferSlot >= 0) {
            Lookups(bufferSlot, sections, keys);
            ZkIni_Close(bufferSlot);
        }
        ZkHeap_Free(text);
    }
    if (fileSlot >= 0)
        ZkIni_Close(fileSlot);
    fuzz::Heap_ExpectAllFreed(s_heapBaseline, "an INI text");
    return 0;
}
