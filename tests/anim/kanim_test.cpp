/*
 * Checks how animation numbers resolve to headers and how the cache loads, evicts, relocates and
 * refuses their packed data. Most cases fill a writer with generated clips, bind the result
 * through the fixture, then compare decoded rotations, raw header values or logged lines with what
 * the writer was given. Peeking at a header leaves it unloaded, while getting it with a second
 * argument of 1 brings its data into a cache slot and turns the header's offsets into addresses.
 * Table edits and clips therefore have to be in place before the load. Later cases damage the
 * package bodies, run them through the resource manager and rebind new bodies over old ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "anim/anim_fixture.h"
#include "Game/core/zkres.h"
#include "support/temp_disc_fixture.h"

namespace {

using kanim_test::CountLog;
using kanim_test::RampClip;
using kanim_test::RotX;

class KAnimCache : public AnimFixture {
protected:
    // The rotation joint 0 of an animation decodes to at time 0.
    static AnimQuat Joint0(int number)
    {
        // The joint mask 1 asks for joint 0 alone, so no other element of the array may be read
        // afterwards. Sampling also loads the animation, which makes this helper change the order
        // of the cache slots.
        AnimQuat pose[kPlayerJointCount];
        Anim_SampleJoints(Anim_Ref(number), 1, nullptr, pose, 0.0f);
        return pose[0];
    }
    // What the writer stores for joint 0 of a ramp clip of that step.
    static AnimQuat Stored(int32_t step) { return Anim_DecodeRotation(KAnimWriter_PackRotation(RotX(step))); }

    static std::set<int32_t> Resident()
    {
        std::set<int32_t> s;
        // Slots without an animation stay in the list with a negative number, so they are skipped.
        // An empty set thus means a flushed cache, not an empty list.
        for (const KAnimCacheSlot* slot = KAnim_GetCacheHead(); slot; slot = slot->next)
            if (slot->animation >= 0)
                s.insert(slot->animation);
        return s;
    }

    // A table source the test edits, with rows of one id per group.
    KAnimTableSource table = g_KAnimTableSource;
    void Group(int first, std::initializer_list<int16_t> variants)
    {
        // The variants go to consecutive rows from the first, each with that row's original id.
        // Group(10, {3, 2}) gives rows 10 and 11 the id of row 10 and the variants 3 and 2. The
        // edit has no effect until the table is set as the source.
        int n = first;
        for (int16_t v : variants) {
            table.rows[n].id = g_KAnimTableSource.rows[first].id;
            table.rows[n].variant = v;
            ++n;
        }
    }
};

TEST_F(KAnimCache, EveryNumberResolvesAndAMissingOnePlaysTheStandingAnimation)
{
    Add(1, RampClip(3, 30.0f, 100));
    Add(2, RampClip(3, 30.0f, 300));
    Load();
    const KAnimHeader* stand = KAnim_PeekHeader(ANM_STAND);
    ASSERT_NE(stand, nullptr);
    // Even a number without data must give a header, since it is bound to the standing one.
    for (int n = 0; n < kAnimCount; ++n)
        ASSERT_NE(KAnim_PeekHeader(Anim_Ref(n)), nullptr) << n;
    EXPECT_NE(KAnim_PeekHeader(Anim_Ref(1)), stand);
    EXPECT_NE(KAnim_PeekHeader(Anim_Ref(2)), KAnim_PeekHeader(Anim_Ref(1)));
    EXPECT_EQ(KAnim_PeekHeader(Anim_Ref(5)), stand);
    // Three numbers have data here: 1, 2 and the standing animation. Every other number logs one
    // warning while the packages are bound.
    EXPECT_EQ(CountLog("Warning: couldn't find data for animation "), kAnimCount - 3);
    EXPECT_EQ(CountLog("Warning: couldn't find data for animation 5, will be defaulted to ANM_STAND\n"), 1);
    EXPECT_EQ(CountLog("Size of KAnim cache system: "), 1);
    ExpectQuatNear(Joint0(1), Stored(100));
    ExpectQuatNear(Joint0(2), Stored(300));
    EXPECT_EQ(KAnim_GetHeader(nullptr, 1), nullptr);
    // A null or foreign reference must give -1, not an index computed from an address outside the
    // table.
    EXPECT_EQ(KAnim_GetNumber(nullptr), -1);
    const uint32_t foreign = 7;
    EXPECT_EQ(KAnim_GetNumber(&foreign), -1);
}

TEST_F(KAnimCache, TheCacheSizeFollowsTheLargestAnimation)
{
    Add(1, RampClip(40, 30.0f));
    Load();
    // trunc(largest x 32 x 2.75) + 1024 bytes.
    const uint32_t largest = 40 * kPlayerJointCount * 4 + 40 * 8 + 4;
    // The largest block is 40 frames of 4 bytes per joint, 40 root samples of 8 bytes and 4 bytes
    // that end the marker list. The line is compared with its closing (32), so the slot count is
    // checked along with the size.
    const std::string line = "Size of KAnim cache system: " +
                             std::to_string(uint32_t(float(largest) * 32.0f * 2.75f) + 1024) + " (32)\n";
    EXPECT_EQ(CountLog(line), 1);
}

TEST_F(KAnimCache, The33rdAnimationEvictsTheLeastRecentlyUsed)
{
    // 33 entries of their own (numbers of one entry share its data).
    std::vector<int> numbers;
    // The standing number is passed over because the fixture supplies that clip itself. A number
    // sharing an entry would not take a slot of its own and would spoil the count.
    for (int n = 0; numbers.size() < 33; ++n)
        if (n != kAnimStand && SingleEntry(n))
            numbers.push_back(n);
    // The step depends on the number, 10 for animation 0 and 50 for animation 4, so a slot holding
    // the wrong clip shows up in the decoded rotation.
    for (int n : numbers)
        Add(n, RampClip(2, 30.0f, 10 * (n + 1)));
    // The 32 loads below fill the slots in order, leaving numbers[0] as the next to go. Touching
    // it moves it to the front, so the 33rd load has to push out numbers[1].
    Load();
    for (int i = 0; i < 32; ++i)
        ASSERT_NE(KAnim_GetHeader(Anim_Ref(numbers[size_t(i)]), 1), nullptr);
    // Touching the oldest keeps it; the next oldest goes instead.
    KAnim_GetHeader(Anim_Ref(numbers[0]), 1);
    KAnim_GetHeader(Anim_Ref(numbers[32]), 1);
    std::set<int32_t> resident = Resident();
    EXPECT_EQ(resident.size(), 32u);
    EXPECT_TRUE(resident.count(numbers[0]));
    EXPECT_FALSE(resident.count(numbers[1]));
    EXPECT_TRUE(resident.count(numbers[32]));
    // The head of the list is the most recently used slot, which other tests rely on to find the
    // block they just loaded.
    EXPECT_EQ(KAnim_GetCacheHead()->animation, numbers[32]);
    // The evicted one comes back with its own data, evicting the next oldest.
    ExpectQuatNear(Joint0(numbers[1]), Stored(10 * (numbers[1] + 1)));
    resident = Resident();
    EXPECT_TRUE(resident.count(numbers[1]));
    EXPECT_FALSE(resident.count(numbers[2]));
    // The early touch still protects numbers[0]: after two evictions it is resident with its own
    // data.
    ExpectQuatNear(Joint0(numbers[0]), Stored(10 * (numbers[0] + 1)));
}

TEST_F(KAnimCache, AClipEvictedAndAskedForAgainHoldsTheBytesItFirstDecompressedTo)
{
    std::vector<int> numbers;
    // With 32 slots, the 33rd distinct load evicts numbers[0] and the 34th evicts numbers[1].
    // Loading numbers[0] again then takes the place of numbers[2].
    for (int n = 0; numbers.size() < 34; ++n)
        if (n != kAnimStand && SingleEntry(n))
            numbers.push_back(n);
    for (int n : numbers)
        Add(n, RampClip(3, 30.0f, 10 * (n + 1), 2.0f));
    Load();
    // The lambda copies the rotations and root curve out of the cache, because the block is reused
    // after an eviction and a kept pointer would show another clip's data. It also loads the clip
    // and so puts it at the head.
    auto bytes = [](int n) {
        const KAnimHeader* h = KAnim_GetHeader(Anim_Ref(n), 1);
        const auto* at = reinterpret_cast<const uint8_t*>(h->rotations.Get());
        const auto* root = reinterpret_cast<const uint8_t*>(h->rootCurve.Get());
        std::vector<uint8_t> v(at, at + h->frameCount * h->jointCount * 4);
        v.insert(v.end(), root, root + h->frameCount * 8);
        return v;
    };
    const std::vector<uint8_t> first = bytes(numbers[0]);
    // Read straight after the load, while the head slot is still that of numbers[0].
    const uint32_t address = Ee_AddrOf(KAnim_GetCacheHead()->data.Get());
    for (size_t i = 1; i < numbers.size(); ++i)
        KAnim_GetHeader(Anim_Ref(numbers[i]), 1);
    ASSERT_FALSE(Resident().count(numbers[0]));
    EXPECT_EQ(bytes(numbers[0]), first);
    // A different address matters to the test: equal bytes then show that the contents do not
    // depend on where the block lands.
    EXPECT_NE(Ee_AddrOf(KAnim_GetCacheHead()->data.Get()), address);
    EXPECT_EQ(KAnim_GetCacheHead()->animation, numbers[0]);
}

TEST_F(KAnimCache, AFlushGivesTheHeadersTheirOffsetsBack)
{
    Add(3, RampClip(4, 30.0f));
    Load();
    std::vector<uint8_t> block;
    std::vector<KAnimHeader> written;
    std::string error;
    // Building the entry apart from the cache gives the header with its plain offsets, the
    // reference for both the relocated and the restored values. It only fits if entries[0] is
    // animation 3.
    ASSERT_TRUE(KAnimWriter_BuildBlock(w.entries[0], &block, &written, &error));
    const KAnimHeader* h = KAnim_PeekHeader(Anim_Ref(3));
    EXPECT_EQ(h->rotations.Raw(), written[0].rotations.Raw());
    // Loading relocates the bound header in place and returns that same header, so the pointer h
    // sees each change without being fetched again.
    ASSERT_EQ(KAnim_GetHeader(Anim_Ref(3), 1), h);
    const uint32_t block0 = Ee_AddrOf(KAnim_GetCacheHead()->data.Get());
    EXPECT_EQ(h->rotations.Raw(), block0 + written[0].rotations.Raw());
    EXPECT_EQ(h->rootCurve.Raw(), block0 + written[0].rootCurve.Raw());
    EXPECT_EQ(h->events.Raw(), block0 + written[0].events.Raw());
    // An offset of 0 means the track is absent and must stay 0. Adding the block address would
    // turn it into a pointer to the start of the block.
    EXPECT_EQ(h->extraTrack.Raw(), 0u);
    KAnim_ResetCache(1);
    EXPECT_EQ(h->rotations.Raw(), written[0].rotations.Raw());
    EXPECT_EQ(h->rootCurve.Raw(), written[0].rootCurve.Raw());
    EXPECT_EQ(h->events.Raw(), written[0].events.Raw());
    EXPECT_TRUE(Resident().empty());
    // Loading after the flush relocates the restored offsets anew. Offsets left as addresses would
    // get a block address added twice. 200 is the step a ramp clip has when none is passed.
    ExpectQuatNear(Joint0(3), Stored(200));
}

TEST_F(KAnimCache, MultiPartEntriesBindEveryVariantOfTheirGroup)
{
    // Each clip carries its own property word, so a header can be recognised by that word without
    // loading any data.
    auto tagged = [](uint32_t props) {
        KAnimClip c = RampClip(2, 30.0f);
        c.properties = props;
        return c;
    };
    Group(10, {3, 2});
    Group(12, {5, 3, 1});
    Group(15, {5, 4, 3, 2, 1, 0});
    KAnimWriter_AddDouble(&w, table.rows[10].id, tagged(0xA0), tagged(0xA1));
    KAnimWriter_AddPair(&w, table.rows[12].id, tagged(0xB0), tagged(0xB1));
    KAnimWriter_AddPairs(&w, table.rows[15].id, tagged(0xC0), tagged(0xC1), tagged(0xC2), tagged(0xC3));
    // The table has to be set before the load, since rows are matched to headers when the packages
    // are bound.
    KAnim_SetTableSource(&table);
    Load();
    // A missing header yields 0xDEAD, which no clip here uses, so a failed binding reads as a
    // mismatch and not as a null dereference.
    auto props = [](int n) {
        const KAnimHeader* h = KAnim_PeekHeader(Anim_Ref(n));
        return h ? h->properties : 0xDEADu;
    };
    EXPECT_EQ(props(10), 0xA0u);
    EXPECT_EQ(props(11), 0xA1u);
    // The two headers of a double entry lie next to each other, 68 bytes apart, in the order the
    // clips were added.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(KAnim_PeekHeader(Anim_Ref(11))) -
                  reinterpret_cast<const uint8_t*>(KAnim_PeekHeader(Anim_Ref(10))),
              68);
    // A pair's directory row and its members; the directory then names them.
    const KAnimPairDirectory* dir = KAnim_GetPairDirectory(Anim_Ref(12));
    ASSERT_NE(dir, nullptr);
    // A directory row has no header to peek at. Callers have to tell the two kinds of row apart by
    // the null result.
    EXPECT_EQ(KAnim_PeekHeader(Anim_Ref(12)), nullptr);
    EXPECT_EQ(props(13), 0xB0u);
    EXPECT_EQ(props(14), 0xB1u);
    EXPECT_EQ(dir->members[0].header.Raw(), Ee_AddrOf(Anim_Ref(13)));
    EXPECT_EQ(dir->members[1].header.Raw(), Ee_AddrOf(Anim_Ref(14)));
    // Two directories: variants 5 and 4, then 3, 2, 1, 0 take +4, +40, +20, +56.
    const KAnimPairDirectory* first = KAnim_GetPairDirectory(Anim_Ref(15));
    const KAnimPairDirectory* second = KAnim_GetPairDirectory(Anim_Ref(16));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first + 1);
    // A directory takes 36 bytes, with members at +4 and +20. The second directory's members are
    // therefore at +40 and +56 from the first. Variant 2 at +40 is the first member of the second
    // pair, which is why row 18 gets 0xC2 and row 19 gets 0xC1.
    EXPECT_EQ(props(17), 0xC0u);
    EXPECT_EQ(props(18), 0xC2u);
    EXPECT_EQ(props(19), 0xC1u);
    EXPECT_EQ(props(20), 0xC3u);
    EXPECT_EQ(second->members[1].header.Raw(), Ee_AddrOf(Anim_Ref(20)));
    // The members' data is theirs to sample; a directory has none to load.
    EXPECT_NE(KAnim_GetHeader(Anim_Ref(18), 1), nullptr);
    EXPECT_EQ(KAnim_GetHeader(Anim_Ref(15), 1), nullptr);
}

TEST_F(KAnimCache, ASharedHeaderIsRelocatedOnceWhicheverOfItsNumbersLoadsIt)
{
    // Rows 21-24 share one id (3, 3, 2, 2): two headers of two numbers each.
    Group(21, {3, 3, 2, 2});
    KAnimWriter_AddDouble(&w, table.rows[21].id, RampClip(3, 30.0f, 111), RampClip(3, 30.0f, 222));
    KAnim_SetTableSource(&table);
    Load();
    EXPECT_EQ(KAnim_PeekHeader(Anim_Ref(21)), KAnim_PeekHeader(Anim_Ref(22)));
    EXPECT_EQ(KAnim_PeekHeader(Anim_Ref(23)), KAnim_PeekHeader(Anim_Ref(24)));
    std::vector<uint8_t> block;
    std::vector<KAnimHeader> written;
    std::string error;
    ASSERT_TRUE(KAnimWriter_BuildBlock(w.entries[0], &block, &written, &error));
    // Rows 21 and 22 are asked for in turn, then 24 before 23, so neither number of a header is
    // special. The second round starts from flushed headers and would decode garbage if an offset
    // had been added or taken back twice.
    for (int round = 0; round < 2; ++round) {
        ExpectQuatNear(Joint0(21), Stored(111));
        ExpectQuatNear(Joint0(22), Stored(111));
        ExpectQuatNear(Joint0(24), Stored(222));
        ExpectQuatNear(Joint0(23), Stored(222));
        // One slot each: the two numbers of a header are one animation.
        EXPECT_EQ(Resident().size(), 2u);
        KAnim_ResetCache(1);
        EXPECT_EQ(KAnim_PeekHeader(Anim_Ref(22))->rotations.Raw(), written[0].rotations.Raw());
        EXPECT_EQ(KAnim_PeekHeader(Anim_Ref(24))->events.Raw(), written[1].events.Raw());
    }
}

TEST_F(KAnimCache, AFullSubHeapRefusesTheLoadAndPlaysTheStandingAnimation)
{
    Add(1, RampClip(100, 30.0f, 50));
    Load();
    KAnimBodies bodies;
    std::string error;
    ASSERT_TRUE(KAnimWriter_BuildBodies(w, &bodies, &error));
    // A table whose largest animation is much smaller than animation 1.
    KAnimFatHeader fh;
    // The header is copied out, changed and copied back, so the byte buffer is never accessed
    // through a struct pointer here. A largest size of 64 gives a cache of 64 x 32 x 2.75 + 1024 =
    // 6656 bytes, too little for 100 frames of every joint.
    std::memcpy(&fh, bodies.fat.data(), sizeof fh);
    fh.largestSize = 64;
    std::memcpy(bodies.fat.data(), &fh, sizeof fh);
    set.LoadBodies(bodies);
    const KAnimHeader* got = KAnim_GetHeader(Anim_Ref(1), 1);
    EXPECT_EQ(got, KAnim_PeekHeader(ANM_STAND));
    EXPECT_EQ(CountLog("no room in the anim cache for animation 1, will be defaulted to ANM_STAND"), 1);
    // The standing clip holds identity rotations, so this result shows the fallback was sampled
    // and not a half-loaded ramp of step 50.
    ExpectQuatNear(Joint0(1), AnimQuat{1.0f, 0.0f, 0.0f, 0.0f});
    // Nothing of animation 1 became an address.
    EXPECT_LT(KAnim_PeekHeader(Anim_Ref(1))->rotations.Raw(), 0x10000u);
    // Asked again it is not tried again (each try would evict another
    // animation), until the cache is flushed.
    const std::set<int32_t> before = Resident();
    for (int i = 0; i < 5; ++i)
        KAnim_GetHeader(Anim_Ref(1), 1);
    EXPECT_EQ(CountLog("no room in the anim cache"), 1);
    EXPECT_EQ(Resident(), before);
    // The flush also forgets the refusal, so the next request tries again and logs a second line.
    KAnim_ResetCache(1);
    KAnim_GetHeader(Anim_Ref(1), 1);
    EXPECT_EQ(CountLog("no room in the anim cache"), 2);
}

TEST_F(KAnimCache, TheLowMemoryWarningGoesOnWithTheLoad)
{
    // No amount of free memory exceeds the largest 32-bit value, so the threshold counts as
    // crossed whatever is free. The warning must not stop the animation from decoding.
    w.lowMemoryThreshold = 0xFFFFFFFFu;
    Add(1, RampClip(3, 30.0f, 70));
    Load();
    ExpectQuatNear(Joint0(1), Stored(70));
    EXPECT_GE(CountLog("WARNING: dangerous situation for anim cache\n"), 1);
}

// Damage to the packages: each case edits the bodies of the standing
// animation (entry 0), animation 100 (entry 1) and animation 101 (entry 2,
// whose packed data ends the DAT body) before they are bound.
struct Damage {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing. Each edits its
    // own copy of the bodies, so cases do not build on one another.
    void (*apply)(KAnimBodies* b);
    const char* log;     // what the cache says of animation 101; none: it plays
    bool both;           // animation 100 plays the standing animation too
};

// The table body is a 32-byte header followed by rows of 20 bytes, so entry 2 starts at byte 72.
// Nothing checks the index.
KAnimFatEntry* EntryOf(KAnimBodies* b, int entry)
{
    return reinterpret_cast<KAnimFatEntry*>(b->fat.data() + 32 + 20 * entry);
}

// The offset is read from the row on each call, so a case that has already changed headerOffset
// would be led to another place.
KAnimHeader* HeaderOf(KAnimBodies* b, int entry)
{
    return reinterpret_cast<KAnimHeader*>(b->hdr.data() + EntryOf(b, entry)->headerOffset);
}

// The two messages come from different moments. A row or header that cannot be bound is reported
// as missing during binding, while bad packed data or bad offsets inside a header show up when the
// animation is loaded.
constexpr const char* kDamaged = "damaged data for animation 101, will be defaulted to ANM_STAND";
constexpr const char* kMissing = "couldn't find data for animation 101,";

// Some limits, for clips of 6 frames: a row size of 100 is below 6 x 4 bytes per joint, and a
// header 8 bytes before the end of its body lacks room for its 68 bytes. Overlapping headers spoil
// both entries, so animation 100 falls back too. An oversized entry count alone must not cost any
// animation its data.
const Damage kDamages[] = {
    {"packed data cut short", [](KAnimBodies* b) { b->dat.resize(b->dat.size() - 40); }, kDamaged, false},
    {"a row size too small for the data", [](KAnimBodies* b) { EntryOf(b, 2)->size = 100; }, kDamaged, false},
    {"rotations beyond the block",
     [](KAnimBodies* b) { HeaderOf(b, 2)->rotations = Ptr32<const uint32_t>::FromRaw(60000); }, kDamaged, false},
    {"more frames than the block holds", [](KAnimBodies* b) { HeaderOf(b, 2)->frameCount = 5000; }, kDamaged,
     false},
    {"no frames", [](KAnimBodies* b) { HeaderOf(b, 2)->frameCount = 0; }, kDamaged, false},
    {"markers without their end",
     [](KAnimBodies* b) {
         KAnimHeader* h = HeaderOf(b, 2);
         // The ramp has no markers, so its list is just the 4-byte end mark. Moving the offset on
         // by 4 steps over it.
         h->events = Ptr32<const AnimEventMarker>::FromRaw(h->events.Raw() + 4);
     },
     kDamaged, false},
    {"ball track beyond the block",
     [](KAnimBodies* b) {
         // The count has to be raised along with the offset, as the clip has no extra track and
         // the offset alone would describe nothing.
         HeaderOf(b, 2)->extraTrackCount = 1;
         HeaderOf(b, 2)->extraTrack = Ptr32<const uint8_t>::FromRaw(0xFFF0);
     },
     kDamaged, false},
    {"misaligned rotations",
     [](KAnimBodies* b) { HeaderOf(b, 2)->rotations = Ptr32<const uint32_t>::FromRaw(2); }, kDamaged, false},
    {"data offset past the body", [](KAnimBodies* b) { EntryOf(b, 2)->dataOffset = 0x7FFFFFFF; }, kDamaged, false},
    {"header offset past the body",
     [](KAnimBodies* b) { EntryOf(b, 2)->headerOffset = uint32_t(b->hdr.size()) - 8; }, kMissing, false},
    {"headers overlapping", [](KAnimBodies* b) { EntryOf(b, 2)->headerOffset = EntryOf(b, 1)->headerOffset + 4; },
     kMissing, true},
    {"an unknown kind", [](KAnimBodies* b) { EntryOf(b, 2)->kind = 9; }, kMissing, false},
    {"an entry count past the table",
     [](KAnimBodies* b) { reinterpret_cast<KAnimFatHeader*>(b->fat.data())->count = 0x10000000; }, nullptr,
     false},
};

TEST_F(KAnimCache, DamagedPackagesAreRefusedAndTheStandingAnimationPlays)
{
    Add(100, RampClip(6, 30.0f, 40));
    Add(101, RampClip(6, 30.0f, 90));
    Load();
    KAnimBodies clean;
    std::string error;
    ASSERT_TRUE(KAnimWriter_BuildBodies(w, &clean, &error));
    const AnimQuat identity = {1.0f, 0.0f, 0.0f, 0.0f};
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        KAnimBodies b = clean;
        d.apply(&b);
        // Binding new bodies also starts the log afresh. Several cases expect the same message
        // exactly once, which would fail if counts ran on from the case before.
        set.LoadBodies(b);
        const KAnimHeader* got = KAnim_GetHeader(Anim_Ref(101), 1);
        if (d.log) {
            EXPECT_EQ(CountLog(d.log), 1);
            EXPECT_EQ(got, KAnim_PeekHeader(ANM_STAND));
            ExpectQuatNear(Joint0(101), identity);
        } else {
            EXPECT_NE(got, KAnim_PeekHeader(ANM_STAND));
            ExpectQuatNear(Joint0(101), Stored(90));
        }
        // The neighbour is checked in each case, so damage to entry 2 cannot quietly spread to
        // entry 1.
        ExpectQuatNear(Joint0(100), d.both ? identity : Stored(40));
        // The standing animation itself is sound.
        EXPECT_NE(KAnim_GetHeader(ANM_STAND, 1), nullptr);
        // The literal 80 has to stay equal to the standing animation's number for this line to
        // watch it.
        EXPECT_EQ(CountLog("damaged data for animation 80,"), 0);
    }
}

TEST_F(KAnimCache, WithoutPackagesNothingResolvesAndNothingBreaks)
{
    // With empty bodies there is no standing animation to fall back on. The header calls then give
    // null, every number logs a warning, and sampling still writes identity rotations and a root
    // height of 0.
    set.LoadBodies(KAnimBodies{});
    EXPECT_EQ(KAnim_PeekHeader(ANM_STAND), nullptr);
    EXPECT_EQ(KAnim_GetHeader(Anim_Ref(3), 1), nullptr);
    EXPECT_EQ(CountLog("Warning: couldn't find data for animation "), kAnimCount);
    AnimQuat pose[kPlayerJointCount];
    Anim_SampleJoints(Anim_Ref(3), kPlayerAllJoints, nullptr, pose, 1.0f);
    ExpectQuatNear(pose[7], AnimQuat{1.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Anim_SampleRootCurve(Anim_Ref(3), 1.0f), 0.0f);
}

// ---------------------------------------------------------------------------
// The packages through the resource manager

TEST(KAnimPackages, TheThreePackagesLoadAndTheTableIsLetGo)
{
    // The 8 MiB arena is static because it is far too large for a stack frame.
    alignas(128) static uint8_t heap[8u << 20];
    TempDisc disc;
    disc.Start(heap, sizeof heap);
    KAnimWriter w;
    KAnimWriter_AddSingle(&w, KAnimWriter_IdOf(kAnimStand), kanim_test::StandClip());
    KAnimWriter_AddSingle(&w, KAnimWriter_IdOf(7), RampClip(3, 30.0f, 500));
    KAnimPackages p;
    std::string error;
    ASSERT_TRUE(KAnimWriter_BuildPackages(w, &p, &error)) << error;
    disc.Put("KAnimFat.iff", p.fat);
    disc.Put("KAnimHdr.iff", p.hdr);
    disc.Put("KAnimDat.iff", p.dat);
    KAnim_LoadPackages();
    // The load has to finish before the cache is initialised, since the binding reads all three
    // packages.
    ZkRes_WaitForLoads();
    KAnim_Init();
    AnimQuat pose[kPlayerJointCount];
    Anim_SampleJoints(Anim_Ref(7), 1, nullptr, pose, 0.0f);
    // The key itself, up to the sine table of the slerp at fraction 0.
    ExpectQuatNear(pose[0], Anim_DecodeRotation(KAnimWriter_PackRotation(RotX(500))), 1e-4f);
    // The table is needed just for binding and is released by then. Headers are used in place and
    // packed data is read at each load, so those two packages stay until the shutdown.
    EXPECT_EQ(ZkRes_FindItem("KANIM_FAT", ZkRes_FourCC("DATA"), "KAnimFat"), nullptr);
    EXPECT_NE(ZkRes_FindItem("KANIM_HDR", ZkRes_FourCC("DATA"), "KAnimHdr"), nullptr);
    EXPECT_NE(ZkRes_FindItem("KANIM_DAT", ZkRes_FourCC("DATA"), "KAnimDat"), nullptr);
    KAnim_Shutdown();
    EXPECT_EQ(ZkRes_FindItem("KANIM_HDR", ZkRes_FourCC("DATA"), "KAnimHdr"), nullptr);
    disc.Stop();
}

} // namespace

namespace {

TEST_F(KAnimCache, NewBodiesForAnAnimationGiveItsNewDataThoughItsBlockLandsWhereTheOldOneWas)
{
    Add(1, RampClip(3, 30.0f, 100));
    Load();
    // The address of the rotations is kept to show that the rebound clip lands in the same place.
    // Sampling the old clip next makes sure its frames have really been read from there.
    const uint32_t frameBefore = KAnim_GetHeader(Anim_Ref(1), 1)->rotations.Raw();
    const AnimQuat before = Joint0(1);
    ExpectQuatNear(before, Stored(100));
    // The same animation with other rotations, bound again over bodies of
    // its own: the cache's memory and its first block come back where they
    // were.
    kanim_test::NumberedClips other;
    other.Add(1, RampClip(3, 30.0f, 300));
    // The standing clip is added by hand because these bodies do not go through the fixture's
    // load.
    other.Add(kAnimStand, kanim_test::StandClip());
    KAnimWriter w2;
    KAnimBodies b;
    std::string error;
    ASSERT_TRUE(other.Write(&w2, &error)) << error;
    ASSERT_TRUE(KAnimWriter_BuildBodies(w2, &b, &error)) << error;
    uint8_t* fat = kanim_test::Set::Copy(b.fat);
    uint8_t* hdr = kanim_test::Set::Copy(b.hdr);
    uint8_t* dat = kanim_test::Set::Copy(b.dat);
    KAnim_InitFromBodies(fat, uint32_t(b.fat.size()), hdr, uint32_t(b.hdr.size()), dat, uint32_t(b.dat.size()));
    EXPECT_EQ(KAnim_GetHeader(Anim_Ref(1), 1)->rotations.Raw(), frameBefore);
    // A result remembered under the block address alone would still decode to step 100 here.
    ExpectQuatNear(Joint0(1), Stored(300));
    // The shutdown comes before the frees because the cache keeps using the headers and packed
    // data inside these three buffers.
    KAnim_Shutdown();
    for (uint8_t* p : {fat, hdr, dat})
        ZkHeap_Free(p);
}

} // namespace
