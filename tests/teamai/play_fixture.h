// Plays written in a test: a play definition with its scripts and branches
// in static storage (the definition keeps 4-byte addresses), and the set-play
// system's log captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Game/data/PlayData.h"
#include "Game/teamai/SetPlays.h"
#include "support/kanim_fixture.h"

namespace play_test {

struct Branch {
    uint32_t from, to, kind, argument;
};

struct Source {
    int steps = 1;
    uint32_t flags = 0;
    int32_t starter = 1;
    // Scripts are written with spaces between their fields; "-" is no script.
    std::vector<std::string> roles;
    std::vector<Branch> branches;
    const char* name = "Test Play";
};

constexpr int kTextSize = 1024;
constexpr int kBranches = 8;

struct Storage {
    PlayDefinition definition;
    char name[64];
    char texts[kPlayRoleCount][kTextSize];
    PlayBranch branches[kBranches];
};
inline Storage s_plays[2];

inline std::string Packed(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != ' ')
            out += c;
    return out;
}

// The play in storage slot `at` (0 or 1), built from the source.
inline PlayDefinition* Build(const Source& src, int at = 0)
{
    Storage& s = s_plays[at];
    s = Storage{};
    std::snprintf(s.name, sizeof s.name, "%s", src.name);
    s.definition.name = s.name;
    s.definition.header[0] = uint32_t(src.steps);
    s.definition.header[1] = src.flags;
    s.definition.header[4] = uint32_t(src.starter);
    for (size_t r = 0; r < src.roles.size() && r < size_t(kPlayRoleCount); ++r) {
        if (src.roles[r] == "-")
            continue;
        const std::string text = Packed(src.roles[r]);
        EXPECT_LT(text.size(), size_t(kTextSize));
        std::snprintf(s.texts[r], kTextSize, "%s", text.c_str());
        s.definition.roles[r] = s.texts[r];
    }
    for (size_t b = 0; b < src.branches.size() && b < size_t(kBranches); ++b) {
        const Branch& in = src.branches[b];
        s.branches[b] = {in.from, in.to, in.kind, in.argument, nullptr};
        if (b > 0)
            s.branches[b - 1].next = &s.branches[b];
        s.definition.branchTail = &s.branches[b];
    }
    if (!src.branches.empty())
        s.definition.branchHead = &s.branches[0];
    return &s.definition;
}

using kanim_test::Capture;
using kanim_test::CountLog;
using kanim_test::Log;

inline std::string Joined()
{
    std::string all;
    for (const std::string& l : Log())
        all += l;
    return all;
}

} // namespace play_test
