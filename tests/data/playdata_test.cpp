#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/data/PlayData.h"
#include "lib/package_writer.h"
#include "lib/playbook_writer.h"
#include "support/temp_disc_fixture.h"

namespace {

alignas(128) uint8_t s_heap[8u << 20];

void PutU32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(uint8_t(x >> (8 * i)));
}

// A raw member: name, NUL, the size field as given, then the data.
void AddMember(std::vector<uint8_t>& archive, const std::string& name, const std::vector<uint8_t>& data,
               uint32_t sizeField)
{
    archive.insert(archive.end(), name.begin(), name.end());
    archive.push_back(0);
    PutU32(archive, sizeField);
    archive.insert(archive.end(), data.begin(), data.end());
}

std::vector<uint8_t> Package(const std::vector<uint8_t>& archive)
{
    PackageWriter w;
    PackageWriter_AddData(&w, "plays", archive.data(), uint32_t(archive.size()));
    return w.bytes;
}

PlaySource Play(const std::string& name, std::vector<std::string> roles,
                std::vector<PlaySource::Branch> branches = {})
{
    PlaySource p;
    p.name = name;
    p.header[0] = 3;
    p.header[1] = 0x100;
    p.header[2] = 7;
    p.header[3] = 8;
    p.header[4] = 9;
    // Scripts are written here with spaces between their fields.
    for (std::string& r : roles) {
        std::string packed;
        for (char c : r)
            if (c != ' ')
                packed += c;
        p.roles.push_back(packed);
    }
    p.branches = std::move(branches);
    return p;
}

std::string Str(const char* s) { return s ? s : "<null>"; }

class PlayData : public ::testing::Test {
protected:
    void SetUp() override
    {
        disc.Start(s_heap, sizeof s_heap);
        g_PlaybookEditActive = 0;
        heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    }
    void TearDown() override
    {
        g_PlaybookEditActive = 0;
        Playbook_FreePlays();
        Playbook_UnloadPlayData();
        Play_SetBallHolderRoleQuery(nullptr);
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree) << "every play went back to the heap";
        disc.Stop();
    }

    void LoadPlays(const std::vector<PlaySource>& plays)
    {
        disc.Put("PlimPB.iff", PlayWriter_BuildPackage(plays));
        Playbook_LoadPlayData(0);
    }

    TempDisc disc;
    uint32_t heapFree = 0;
};

// ---------------------------------------------------------------------------
// Building

TEST_F(PlayData, BuildsADefinitionFromItsMember)
{
    LoadPlays({Play("Weave", {"0106000010000020 4"}),
               Play("Flex", {"01060100200000204", "ab", "", "01 04", "0204", "0304", "0404"})});
    uint32_t size = 0;
    ASSERT_NE(Playbook_GetPlayArchive(&size), nullptr);
    EXPECT_GT(size, 0u);

    // The member is found whatever the case of its name's letters.
    PlayDefinition* d = Playbook_BuildPlay("fLEX");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Str(d->name), "fLEX");
    EXPECT_EQ(d->header[0], 3u);
    EXPECT_EQ(d->header[1], 0x100u);
    EXPECT_EQ(d->header[4], 9u);
    EXPECT_EQ(d->uses16[0], 0u);
    EXPECT_EQ(d->uses32[1], 0u);
    // A script whose last character is the digit 4 stays as it is; any other
    // gets the token "04" added; strings past the fifth are not kept.
    EXPECT_EQ(Str(d->roles[0]), "01060100200000204");
    EXPECT_EQ(Str(d->roles[1]), "ab04");
    EXPECT_EQ(Str(d->roles[2]), "04");
    EXPECT_EQ(Str(d->roles[3]), "0104");
    EXPECT_EQ(Str(d->roles[4]), "0204");
    EXPECT_EQ(d->branchHead.Get(), nullptr);
    EXPECT_EQ(Playbook_GetBuiltPlayCount(), 1);
    EXPECT_EQ(Play_IsValid(d), d);

    // No member, or no play data: nothing built, nothing allocated.
    const uint32_t free = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    EXPECT_EQ(Playbook_BuildPlay("Fle"), nullptr);
    EXPECT_EQ(Playbook_BuildPlay("Flex.kpl"), nullptr);
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), free);
    Playbook_UnloadPlayData();
    EXPECT_EQ(Playbook_GetPlayArchive(nullptr), nullptr);
    EXPECT_EQ(Playbook_BuildPlay("Weave"), nullptr);
    EXPECT_EQ(Playbook_GetBuiltPlayCount(), 1);
}

TEST_F(PlayData, BranchesAreReadAfterTheirCountAndFoundInListOrder)
{
    LoadPlays({Play("Motion", {"0104"}, {{1, 2, 1, 3}, {2, 4, 0, 0}, {1, 5, 1, 4}})});
    PlayDefinition* d = Playbook_BuildPlay("Motion");
    ASSERT_NE(d, nullptr);
    PlayBranch* b = Play_FindBranch(d, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->value, 2u);
    EXPECT_EQ(b->kind, 1u);
    EXPECT_EQ(b->argument, 3u);
    b = Play_FindNextBranch();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->value, 5u);
    EXPECT_EQ(b->argument, 4u);
    EXPECT_EQ(Play_FindNextBranch(), nullptr);
    EXPECT_EQ(Play_FindNextBranch(), nullptr) << "nothing remembered";
    b = Play_FindBranch(d, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->value, 4u);
    EXPECT_EQ(Play_FindBranch(d, -1), nullptr);
    EXPECT_EQ(Play_FindBranch(d, 9), nullptr);

    // Appending sets the kind and argument of the newest branch only.
    Play_AddBranch(d, 9, 10);
    Play_SetBranchKind(d, 1);
    Play_SetBranchValue(d, 11);
    b = Play_FindBranch(d, 9);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->argument, 11u);
    EXPECT_EQ(Play_FindBranch(d, 1)->argument, 3u);
    Play_ClearBranches(d);
    EXPECT_EQ(Play_FindBranch(d, 1), nullptr);
}

// A member that claims more than it holds builds nothing.
TEST_F(PlayData, DamagedMembersBuildNothing)
{
    const std::vector<uint8_t> good = PlayWriter_BuildMember(Play("Flex", {"0104", "0204"}));
    struct Case {
        const char* what;
        std::vector<uint8_t> archive;
    };
    std::vector<Case> cases;
    {
        Case c{"a size past the archive", {}};
        AddMember(c.archive, "Flex.kpl", good, uint32_t(good.size() + 1));
        cases.push_back(c);
    }
    {
        Case c{"a name without its end", {'F', 'l', 'e', 'x'}};
        cases.push_back(c);
    }
    {
        Case c{"a size field cut short", {'F', 'l', 'e', 'x', '.', 'k', 'p', 'l', 0, 9, 9}};
        cases.push_back(c);
    }
    {
        std::vector<uint8_t> data = good;
        // The second script's length runs past the member.
        const size_t secondLength = 56 + 4 + 4 + 5;
        data[secondLength] = 200;
        Case c{"a script past the member", {}};
        AddMember(c.archive, "Flex.kpl", data, uint32_t(data.size()));
        cases.push_back(c);
    }
    {
        std::vector<uint8_t> data = PlayWriter_BuildMember(Play("Flex", {"0104"}, {{1, 2, 0, 0}, {3, 4, 0, 0}}));
        // Five branches counted, room for two: the reader reads after the count.
        data[data.size() - 2 * 16 - 4] = 5;
        Case c{"more branches than records", {}};
        AddMember(c.archive, "Flex.kpl", data, uint32_t(data.size()));
        cases.push_back(c);
    }
    {
        std::vector<uint8_t> data(40, 0);
        Case c{"a header cut short", {}};
        AddMember(c.archive, "Flex.kpl", data, uint32_t(data.size()));
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disc.Put("PlimPB.iff", Package(c.archive));
        Playbook_LoadPlayData(0);
        const uint32_t free = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
        EXPECT_EQ(Playbook_BuildPlay("Flex"), nullptr);
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), free);
        Playbook_UnloadPlayData();
    }
    EXPECT_EQ(Playbook_GetBuiltPlayCount(), 0);
}

TEST_F(PlayData, BuiltPlaysLiveUntilFreedAndThroughTheEditScreen)
{
    LoadPlays({Play("Flex", {"0104"}, {{1, 2, 0, 0}}), Play("Weave", {"0104"})});
    PlayDefinition* a = Playbook_BuildPlay("Flex");
    PlayDefinition* b = Playbook_BuildPlay("Weave");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->next.Get(), b);
    Playbook_ResetPlayList();
    EXPECT_EQ(Play_IsValid(a), a) << "a fixed playbook does not orphan the built plays";

    g_PlaybookEditActive = 1;
    Playbook_FreePlays();
    EXPECT_EQ(Play_IsValid(b), b);
    EXPECT_EQ(Playbook_GetBuiltPlayCount(), 2);
    g_PlaybookEditActive = 0;
    Playbook_FreePlays();
    EXPECT_EQ(Play_IsValid(a), nullptr);
    EXPECT_EQ(Play_IsValid(b), nullptr);
    EXPECT_EQ(Playbook_GetBuiltPlayCount(), 0);
    EXPECT_EQ(Play_IsValid(nullptr), nullptr);
}

int s_holderRole = -1;
int HolderRole(uint32_t* role)
{
    if (s_holderRole < 0)
        return 0;
    *role = uint32_t(s_holderRole);
    return 1;
}

TEST_F(PlayData, ABranchOfKindOneIsTakenWhenTheBallHolderHasItsRole)
{
    PlayBranch branch{7, 0, 1, 3, nullptr};
    EXPECT_EQ(Play_IsBranchConditionMet(&branch), 0) << "no simulation to ask";
    Play_SetBallHolderRoleQuery(HolderRole);
    s_holderRole = 3;
    EXPECT_EQ(Play_IsBranchConditionMet(&branch), 1);
    s_holderRole = 4;
    EXPECT_EQ(Play_IsBranchConditionMet(&branch), 0);
    s_holderRole = -1;
    EXPECT_EQ(Play_IsBranchConditionMet(&branch), 0) << "no on-court holder";
    s_holderRole = 3;
    branch.kind = 0;
    EXPECT_EQ(Play_IsBranchConditionMet(&branch), 0);
    EXPECT_EQ(Play_IsBranchConditionMet(nullptr), 0);
}

// ---------------------------------------------------------------------------
// The diagram

struct Frame {
    PlayDiagramPoint at[kPlayDiagramSlots];
};

Frame Step()
{
    Frame f{};
    for (int slot = 0; slot < kPlayDiagramSlots; ++slot)
        PlayDiagram_Update(slot, &f.at[slot]);
    return f;
}

void ExpectAt(const PlayDiagramPoint& p, float x, float y)
{
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}

TEST_F(PlayData, DotsWalkTheirSegmentsInLockstepAndTheBallFollowsThePasses)
{
    LoadPlays({Play("Pass", {
        // Holder; a long second segment (10 frames at speed 200), then a short third.
        "01 00 09 11 06 000 010 000 02  01 06 000 020 000 02  01 06 000 021 000 02 04",
        // Takes the pass in its second segment (2 frames), then waits for the first dot.
        "01 06 010 010 000 02  01 00 09 11 06 010 012 000 02  01 06 011 012 000 02 04",
        "01 06 -10 010 000 02 04", "01 06 -12 030 000 02 04", "01 06 012 030 000 02 04"})});
    ASSERT_NE(Playbook_BuildPlay("Pass"), nullptr);
    PlayDiagram_SelectPlay("pa");
    ASSERT_NE(PlayDiagram_GetSelectedPlay(), nullptr);

    Frame f = Step();   // the first segments place the dots
    f = Step();
    ExpectAt(f.at[0], 0, 10);
    ExpectAt(f.at[1], 10, 10);
    ExpectAt(f.at[2], -10, 10);
    EXPECT_EQ(PlayDiagram_GetBallHolder(), 1) << "the second dot took the ball on its second segment";

    // Until the play is over (the same frame puts the shot in flight).
    std::vector<Frame> frames;
    while (PlayDiagram_GetEndState() == 0 && frames.size() < 100)
        frames.push_back(Step());
    ASSERT_EQ(PlayDiagram_GetEndState(), 2);
    ASSERT_GT(frames.size(), 12u);
    // Each frame draws a dot where it stood, then moves it: the first dot
    // walks at 1 a frame; the second finishes its 2-frame segment and then
    // waits until the first has read its third segment.
    ExpectAt(frames[3].at[0], 0, 13);
    ExpectAt(frames[2].at[1], 10, 12);
    for (int i = 3; i <= 10; ++i)
        ExpectAt(frames[size_t(i)].at[1], 10, 12);
    ExpectAt(frames[11].at[1], 11, 12);
    ExpectAt(frames.back().at[0], 0, 21);
    ExpectAt(frames.back().at[1], 11, 12);
    // The ball went to the receiver and is drawn over him until the shot.
    ExpectAt(frames[frames.size() - 2].at[kPlayDiagramBall], 11, 15);

    // The shot flies to the basket at 0.65 a frame, then the play starts over.
    int shotFrames = 0;
    while (PlayDiagram_GetEndState() != 0 && shotFrames < 200) {
        f = Step();
        ++shotFrames;
    }
    EXPECT_GT(shotFrames, 45) << "about 31 from the receiver to the basket";
    EXPECT_LT(shotFrames, 55);
    f = Step();
    f = Step();
    ExpectAt(f.at[0], 0, 10);
    EXPECT_EQ(PlayDiagram_GetBallHolder(), 1);
}

TEST_F(PlayData, APointListKeepsItsFirstTwelvePointsAndScriptsEndAtTheirTerminator)
{
    std::string list = "01 15 14";
    for (int i = 1; i <= 14; ++i) {
        char point[16];
        std::snprintf(point, sizeof point, " 00 %03d 000 000", i);
        list += point;
    }
    list += " 02 04";
    LoadPlays({Play("List", {"01 06 000 000 000 02 " + list, "01 06 005", "01 00 09", "01", "0"})});
    ASSERT_NE(Playbook_BuildPlay("List"), nullptr);
    PlayDiagram_SelectPlay("List");
    Frame f{};
    int frames = 0;
    for (; frames < 60 && PlayDiagram_GetEndState() == 0; ++frames)
        f = Step();
    // Two frames a point: the step and the arrival.
    EXPECT_EQ(frames, 26);
    ExpectAt(f.at[0], 12, 0);
    // A cut-off script gets its end token, which its last field then reads.
    ExpectAt(f.at[1], 5, 4);
}

TEST_F(PlayData, AStepLandsOnItsTargetWhenItWouldPassIt)
{
    PlayDiagramPoint at{0, 0};
    const PlayDiagramPoint target{1.5f, -1.0f};
    const PlayDiagramPoint v{1.0f, -1.0f};
    EXPECT_EQ(PlayDiagram_StepTowardTarget(&at, &target, &v), 1);
    ExpectAt(at, 1.0f, -1.0f);
    EXPECT_EQ(PlayDiagram_StepTowardTarget(&at, &target, &v), 1);
    ExpectAt(at, 1.5f, -1.0f);
    EXPECT_EQ(PlayDiagram_StepTowardTarget(&at, &target, &v), 0);
    // A step that cannot get there lands on the target rather than never.
    PlayDiagramPoint stuck{4, 4};
    const PlayDiagramPoint still{0, 0};
    EXPECT_EQ(PlayDiagram_StepTowardTarget(&stuck, &target, &still), 1);
    ExpectAt(stuck, 1.5f, -1.0f);
}

TEST_F(PlayData, ABallOverADotAtTheCentreIsNotDrawnAndAnUnknownPlaySelectsNone)
{
    LoadPlays({Play("Centre", {"01 00 09 11 06 000 000 000 02 04", "0104", "0104", "0104", "0104"})});
    ASSERT_NE(Playbook_BuildPlay("Centre"), nullptr);
    PlayDiagram_SelectPlay("centre");
    Frame f = Step();
    ExpectAt(f.at[kPlayDiagramBall], 10000, 10000);
    PlayDiagram_SelectPlay("Zone");
    EXPECT_EQ(PlayDiagram_GetSelectedPlay(), nullptr);
    PlayDiagram_SelectPlay(nullptr);
    f = Step();
    EXPECT_EQ(PlayDiagram_GetEndState(), 0);
    f = Step();
    EXPECT_EQ(PlayDiagram_GetEndState(), 2) << "no scripts: the play is over at once";
    // Freeing the plays drops a selection that pointed into them.
    PlayDiagram_SelectPlay("Centre");
    Playbook_FreePlays();
    EXPECT_EQ(PlayDiagram_GetSelectedPlay(), nullptr);
}

} // namespace
