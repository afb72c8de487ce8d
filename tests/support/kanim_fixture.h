// Animation packages built with the project's writer and bound into the
// animation cache from memory: a main heap over a static buffer, the three
// bodies copied into it, the cache's log captured.
#pragma once

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Game/anim/KAnim.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkprofiler.h"
#include "lib/kanim_writer.h"

namespace kanim_test {

inline std::vector<std::string>& Log()
{
    static std::vector<std::string> lines;
    return lines;
}

inline int Capture(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    Log().emplace_back(line);
    return n;
}

inline int CountLog(const std::string& part)
{
    int n = 0;
    for (const std::string& l : Log())
        n += l.find(part) != std::string::npos;
    return n;
}

// A quaternion about y (a 16-bit angle).
inline AnimQuat RotY(int32_t angle)
{
    const float half = float(angle) * 3.14159265f / 65536.0f;
    return {std::cos(half), 0.0f, std::sin(half), 0.0f};
}

inline AnimQuat RotX(int32_t angle)
{
    const float half = float(angle) * 3.14159265f / 65536.0f;
    return {std::cos(half), std::sin(half), 0.0f, 0.0f};
}

// A clip of F frames whose joint j in frame i turns about x by
// (i + 1) x (j + 1) x step; the root moves by dz a frame.
inline KAnimClip RampClip(int frames, float fps, int32_t step = 200, float dz = 0.0f)
{
    KAnimClip c;
    c.framesPerSecond = fps;
    for (int i = 0; i < frames; ++i) {
        for (int j = 0; j < kPlayerJointCount; ++j)
            c.rotations.push_back(RotX((i + 1) * (j + 1) * step));
        c.root.push_back({0.0f, 0.0f, dz * float(i), 0});
    }
    return c;
}

// A standing clip: every joint at the identity, two frames a second apart.
inline KAnimClip StandClip()
{
    KAnimClip c;
    c.framesPerSecond = 1.0f;
    c.flags = kKAnimLoops;
    c.rotations.assign(2 * kPlayerJointCount, AnimQuat{1.0f, 0.0f, 0.0f, 0.0f});
    c.root.assign(2, KAnimRootKey{0.0f, 0.0f, 0.0f, 0});
    return c;
}

// Clips by animation number, written as the entries the program's table puts
// the numbers in (a clip and its mirror share one entry, a pair's directory
// its members): a member not given a clip takes a copy of one that is.
struct NumberedClips {
    std::map<int, KAnimClip> clips;

    void Add(int number, const KAnimClip& clip) { clips[number] = clip; }

    // The numbers of the entry a number is in, ascending.
    static std::vector<int> EntryOf(int number)
    {
        const uint32_t id = g_KAnimTableSource.rows[number].id;
        int first = number, last = number;
        while (first > 0 && g_KAnimTableSource.rows[first - 1].id == id)
            --first;
        while (last + 1 < kAnimCount && g_KAnimTableSource.rows[last + 1].id == id)
            ++last;
        std::vector<int> numbers;
        for (int n = first; n <= last; ++n)
            numbers.push_back(n);
        return numbers;
    }
    // Whether the program's table keeps the number as an entry of its own.
    static bool SingleEntry(int number) { return EntryOf(number).size() == 1; }

    // Adds the entries to the writer and forgets the clips. Answers false,
    // naming the number, for a clip given to a pair directory's number.
    bool Write(KAnimWriter* w, std::string* error = nullptr)
    {
        bool ok = true;
        std::set<uint32_t> written;
        for (const auto& [number, given] : clips) {
            const uint32_t id = g_KAnimTableSource.rows[number].id;
            if (!written.insert(id).second)
                continue;
            const std::vector<int> entry = EntryOf(number);
            std::map<int, KAnimClip> byVariant;   // member variant -> clip
            for (int n : entry) {
                const int16_t v = g_KAnimTableSource.rows[n].variant;
                const auto it = clips.find(n);
                if (v >= 4 && it != clips.end()) {
                    if (error)
                        *error = "number " + std::to_string(n) + " names a pair directory, not a clip";
                    ok = false;
                }
                if (v < 4)
                    byVariant[v] = it != clips.end() ? it->second : given;
            }
            switch (entry.size()) {
            case 1: KAnimWriter_AddSingle(w, id, byVariant[3]); break;
            case 2: KAnimWriter_AddDouble(w, id, byVariant[3], byVariant[2]); break;
            case 3: KAnimWriter_AddPair(w, id, byVariant[3], byVariant[1]); break;
            default: KAnimWriter_AddPairs(w, id, byVariant[3], byVariant[1], byVariant[2], byVariant[0]); break;
            }
        }
        clips.clear();
        return ok;
    }
};

struct Set {
    uint8_t* fat = nullptr;
    uint8_t* hdr = nullptr;
    uint8_t* dat = nullptr;

    static uint8_t* Copy(const std::vector<uint8_t>& v)
    {
        auto* p = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(v.size() ? v.size() : 1)));
        if (p && !v.empty())
            std::memcpy(p, v.data(), v.size());
        return p;
    }

    void LoadBodies(const KAnimBodies& b)
    {
        Unload();
        fat = Copy(b.fat);
        hdr = Copy(b.hdr);
        dat = Copy(b.dat);
        Log().clear();
        KAnim_SetLogFunction(Capture);
        KAnim_InitFromBodies(fat, uint32_t(b.fat.size()), hdr, uint32_t(b.hdr.size()), dat, uint32_t(b.dat.size()));
    }

    // Answers false with the writer's reason in *error.
    bool Load(const KAnimWriter& w, std::string* error = nullptr)
    {
        KAnimBodies b;
        std::string why;
        if (!KAnimWriter_BuildBodies(w, &b, &why)) {
            if (error)
                *error = why;
            return false;
        }
        LoadBodies(b);
        return true;
    }

    void Unload()
    {
        KAnim_Shutdown();
        for (uint8_t** p : {&fat, &hdr, &dat})
            if (*p) {
                ZkHeap_Free(*p);
                *p = nullptr;
            }
    }

    ~Set()
    {
        Unload();
        KAnim_SetLogFunction(Game_DebugPrintf);
        KAnim_SetTableSource(nullptr);
    }
};

// A main heap over a static buffer for the cache and the bodies.
inline void CreateMainHeap()
{
    alignas(128) static uint8_t heap[8u << 20];
    ZkHeap_Create(ZkLib_GetMainHeap(), heap, sizeof heap);
}

} // namespace kanim_test
