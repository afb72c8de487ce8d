#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <vector>

#include "Game/camera/ReplayBuffer.h"

namespace {

// A buffer in a block of the test's stack (its addresses fit the buffer's
// 4-byte fields).
struct Block {
    alignas(16) uint8_t bytes[4096];
    ReplayBuffer* buffer = nullptr;
    explicit Block(uint32_t size) { buffer = Replay_BufferInit(bytes, size); }
};

// What the handlers saw.
struct Seen {
    std::vector<int> sounds;        // payload word, negated when skipped
    std::vector<float> events;      // fractions
    std::vector<int> objectA, objectB;
    std::vector<float> objectT;
};
Seen s_seen;

void SoundHandler(void*, const void* data, int skip)
{
    int v;
    std::memcpy(&v, data, sizeof v);
    s_seen.sounds.push_back(skip ? -v : v);
}

void EventHandler(ReplayBuffer*, ReplayRecordHeader* r, float fraction)
{
    ASSERT_EQ(r->kind, kReplayRecordEvent);
    s_seen.events.push_back(fraction);
}

void ObjectHandler(ReplayBuffer*, ReplayRecordHeader* a, ReplayRecordHeader* b, float t)
{
    int va, vb;
    std::memcpy(&va, Replay_GetRecordData(a), sizeof va);
    std::memcpy(&vb, Replay_GetRecordData(b), sizeof vb);
    s_seen.objectA.push_back(va);
    s_seen.objectB.push_back(vb);
    s_seen.objectT.push_back(t);
}

void OtherObjectHandler(ReplayBuffer*, ReplayRecordHeader*, ReplayRecordHeader*, float) {}

void* AddInt(ReplayBuffer* b, uint32_t key, uint32_t kind, int v)
{
    return Replay_BufferAddRecord(b, key, kind, &v, sizeof v);
}

// Closes `count` frames of `seconds` each, the first starting at `start`.
void Frames(ReplayBuffer* b, int count, float seconds, float start = 0.0f)
{
    for (int i = 0; i < count; ++i) {
        Replay_BufferBeginFrame(b, start + float(i) * seconds, seconds);
        Replay_BufferEndFrame(b);
    }
}

TEST(ReplayBuffer, InitRefusesNoMemoryAndBlocksBelow84Bytes)
{
    alignas(16) uint8_t bytes[128];
    EXPECT_EQ(Replay_BufferInit(nullptr, 128), nullptr);
    EXPECT_EQ(Replay_BufferInit(bytes, 83), nullptr);
    ReplayBuffer* b = Replay_BufferInit(bytes, 84);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->empty, 1u);
    // Reset leaves an end marker at the data start and the circle behind it.
    const ReplayRecordHeader* end = reinterpret_cast<const ReplayRecordHeader*>(b->dataStart.Get());
    EXPECT_EQ(end->kind, kReplayRecordEnd);
    EXPECT_EQ(end->length, 8);
    EXPECT_EQ(b->circularStart.Get(), b->dataStart.Get() + 8);
    EXPECT_EQ(b->endLimit.Get(), b->dataEnd.Get() - 8);
    EXPECT_EQ(Replay_BufferGetPlayFrame(b), nullptr);
}

TEST(ReplayBuffer, NullBufferIsToleratedEverywhere)
{
    EXPECT_EQ(Replay_BufferAddRecord(nullptr, 1, kReplayRecordSound, nullptr, 4), nullptr);
    Replay_BufferBeginFrame(nullptr, 0.0f, 1.0f);
    Replay_BufferEndFrame(nullptr);
    EXPECT_EQ(Replay_BufferGetDuration(nullptr), 0.0f);
    EXPECT_EQ(Replay_BufferGetPosition(nullptr), -1.0f);
    EXPECT_EQ(Replay_BufferTimeToOffset(nullptr, 0.0f), -1.0f);
    EXPECT_EQ(Replay_BufferSeek(nullptr, 0.0f), 0);
    EXPECT_EQ(Replay_BufferAdvance(nullptr, 0.1f), 0);
    Replay_BufferPlayFrame(nullptr);
}

TEST(ReplayBuffer, RecordHasItsHeaderRoundedLengthPayloadAndAnEndMarkerBehind)
{
    Block blk(1024);
    ReplayBuffer* b = blk.buffer;
    Replay_BufferBeginFrame(b, 2.5f, 0.25f);
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    uint8_t* p = static_cast<uint8_t*>(Replay_BufferAddRecord(b, 77, kReplayRecordSound, data, 5));
    ASSERT_NE(p, nullptr);
    const ReplayRecordHeader* h = reinterpret_cast<const ReplayRecordHeader*>(p) - 1;
    EXPECT_EQ(h->kind, kReplayRecordSound);
    EXPECT_EQ(h->length, 16);       // 8 + 5 rounded up to 8
    EXPECT_EQ(h->key, 77u);
    EXPECT_EQ(std::memcmp(p, data, 5), 0);
    EXPECT_EQ(p[5] | p[6] | p[7], 0);
    const ReplayRecordHeader* end = reinterpret_cast<const ReplayRecordHeader*>(p + 8);
    EXPECT_EQ(end->kind, kReplayRecordEnd);
    EXPECT_EQ(b->writePos.Get(), p + 16);
    // The frame marker before it keeps the start time's bits and the duration.
    const ReplayFrame* open = b->openFrame.Get();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->duration, 0.25f);
    EXPECT_EQ(Replay_BufferGetFrameTime(open), 2.5f);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(open) + 12, reinterpret_cast<const uint8_t*>(h));
}

TEST(ReplayBuffer, RefusesRecordsByTheirKindsRules)
{
    Block blk(1024);
    ReplayBuffer* b = blk.buffer;
    // Before any frame: only static records.
    EXPECT_EQ(AddInt(b, 1, kReplayRecordSound, 0), nullptr);
    EXPECT_EQ(AddInt(b, 1, kReplayRecordKeyframe, 0), nullptr);
    EXPECT_NE(AddInt(b, 9, kReplayRecordStatic, 0), nullptr);
    // A static record too big to leave 16 bytes free is refused.
    EXPECT_EQ(Replay_BufferAddRecord(b, 9, kReplayRecordStatic, nullptr, 1024), nullptr);

    Replay_BufferBeginFrame(b, 0.0f, 0.1f);
    EXPECT_EQ(AddInt(b, 9, kReplayRecordStatic, 0), nullptr);    // no longer empty
    EXPECT_NE(AddInt(b, 5, kReplayRecordSound, 0), nullptr);
    // A key already used by any record of the open frame.
    EXPECT_EQ(AddInt(b, 5, kReplayRecordKeyframe, 0), nullptr);
    EXPECT_NE(AddInt(b, 6, kReplayRecordKeyframe, 0), nullptr);
    EXPECT_EQ(Replay_BufferAddInBetween(b, 6), nullptr);
    EXPECT_EQ(AddInt(b, 6, kReplayRecordKeyframe, 0), nullptr);
    // Sounds and events may share keys.
    EXPECT_NE(AddInt(b, 6, kReplayRecordEvent, 0), nullptr);
    // A record that could never fit the circle.
    EXPECT_EQ(Replay_BufferAddRecord(b, 7, kReplayRecordEvent, nullptr, 1000), nullptr);
    Replay_BufferEndFrame(b);
    // No open frame.
    EXPECT_EQ(AddInt(b, 8, kReplayRecordSound, 0), nullptr);
    // The same key in the next frame.
    Replay_BufferBeginFrame(b, 0.1f, 0.1f);
    EXPECT_NE(AddInt(b, 6, kReplayRecordKeyframe, 0), nullptr);
    // Unknown kinds.
    EXPECT_EQ(AddInt(b, 1, kReplayRecordWrap, 0), nullptr);
    EXPECT_EQ(AddInt(b, 1, 40, 0), nullptr);
}

TEST(ReplayBuffer, RefusesRecordsWhoseLengthDoesNotFitItsField)
{
    // A record of more than 65535 bytes cannot be told in its 16-bit length.
    alignas(16) static uint8_t block[200000];
    ReplayBuffer* b = Replay_BufferInit(block, sizeof block);
    ASSERT_NE(b, nullptr);
    Replay_BufferBeginFrame(b, 0.0f, 0.1f);
    EXPECT_EQ(Replay_BufferAddRecord(b, 1, kReplayRecordEvent, nullptr, 65528), nullptr);   // 65536 in all
    EXPECT_EQ(Replay_BufferAddRecord(b, 1, kReplayRecordEvent, nullptr, 0xFFFFFFF0u), nullptr);
    void* p = Replay_BufferAddRecord(b, 1, kReplayRecordEvent, nullptr, 65524);              // 65532
    ASSERT_NE(p, nullptr);
    EXPECT_EQ((static_cast<ReplayRecordHeader*>(p) - 1)->length, 65532);
}

TEST(ReplayBuffer, DurationAndSeekNeedTwoClosedFrames)
{
    Block blk(1024);
    ReplayBuffer* b = blk.buffer;
    Frames(b, 1, 0.2f);
    EXPECT_EQ(Replay_BufferGetPlayFrame(b), nullptr);
    EXPECT_EQ(Replay_BufferGetDuration(b), 0.0f);
    EXPECT_EQ(Replay_BufferSeek(b, 0.0f), 0);
    Frames(b, 1, 0.3f, 0.2f);
    ReplayFrame* first = reinterpret_cast<ReplayFrame*>(b->frames.next.Get());
    EXPECT_EQ(Replay_BufferGetPlayFrame(b), first);
    EXPECT_FLOAT_EQ(Replay_BufferGetDuration(b), 0.2f);
    EXPECT_FLOAT_EQ(Replay_BufferGetPosition(b), 0.0f);
}

TEST(ReplayBuffer, SeekAdvanceAndPositionStayInsideThePlayableRange)
{
    Block blk(2048);
    ReplayBuffer* b = blk.buffer;
    Frames(b, 5, 0.1f, 10.0f);    // playable 0.4 s: the frames before the last
    EXPECT_FLOAT_EQ(Replay_BufferGetDuration(b), 0.4f);

    EXPECT_EQ(Replay_BufferSeek(b, 0.25f), 1);
    EXPECT_NEAR(Replay_BufferGetPosition(b), 0.25f, 1e-6);
    // Beyond the end: the start of the last frame, result 0.
    EXPECT_EQ(Replay_BufferSeek(b, FLT_MAX), 0);
    EXPECT_NEAR(Replay_BufferGetPosition(b), 0.4f, 1e-6);
    EXPECT_EQ(Replay_BufferSeek(b, -1.0f), 0);
    EXPECT_EQ(Replay_BufferGetPosition(b), 0.0f);

    EXPECT_EQ(Replay_BufferAdvance(b, 0.15f), 1);
    EXPECT_NEAR(Replay_BufferGetPosition(b), 0.15f, 1e-6);
    EXPECT_EQ(Replay_BufferAdvance(b, 1.0f), 0);
    EXPECT_NEAR(Replay_BufferGetPosition(b), 0.4f, 1e-6);
    EXPECT_EQ(Replay_BufferAdvance(b, -0.05f), 1);
    EXPECT_NEAR(Replay_BufferGetPosition(b), 0.35f, 1e-6);
    EXPECT_EQ(b->direction, 1u);
    EXPECT_EQ(Replay_BufferAdvance(b, -2.0f), 0);
    EXPECT_EQ(Replay_BufferGetPosition(b), 0.0f);
}

TEST(ReplayBuffer, EventTimeMapsToItsFrameStartOffset)
{
    Block blk(2048);
    ReplayBuffer* b = blk.buffer;
    Frames(b, 5, 0.1f, 10.0f);
    EXPECT_NEAR(Replay_BufferTimeToOffset(b, 10.25f), 0.2f, 1e-6);
    EXPECT_NEAR(Replay_BufferTimeToOffset(b, 10.0f), 0.0f, 1e-6);
    EXPECT_EQ(Replay_BufferTimeToOffset(b, 9.9f), -1.0f);
    EXPECT_EQ(Replay_BufferTimeToOffset(b, 11.0f), -1.0f);
}

// A 256-byte block: a circle of 184 bytes. Frame 0 (marker 20, event 108)
// and frame 1's marker leave 36 bytes before the end limit.
struct HalfFull {
    Block blk{256};
    ReplayBuffer* b = blk.buffer;
    uint8_t* start = nullptr;
    HalfFull()
    {
        const uint32_t event = Replay_GetEventKey(EventHandler);
        start = b->circularStart.Get();
        Replay_BufferBeginFrame(b, 0.0f, 0.1f);
        Replay_BufferAddRecord(b, event, kReplayRecordEvent, nullptr, 100);
        Replay_BufferEndFrame(b);
        Replay_BufferBeginFrame(b, 0.1f, 0.1f);
    }
};

TEST(ReplayBuffer, ARecordThatExactlyFitsDoesNotWrapOneByteMoreDoes)
{
    {
        HalfFull h;
        ASSERT_EQ(uint32_t(h.b->endLimit.Get() - (h.b->writePos.Get() - 8)), 36u);
        // 28 bytes and its end marker fill the room exactly.
        void* p = Replay_BufferAddRecord(h.b, 1, kReplayRecordEvent, nullptr, 20);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(static_cast<uint8_t*>(p), h.start + 148 + 8);
        EXPECT_EQ(h.b->writePos.Get(), h.b->endLimit.Get());
        EXPECT_EQ(h.b->oldest.Get(), h.start);
    }
    {
        HalfFull h;
        // 29 bytes (32 in all) do not: a wrap marker where the end marker
        // stood, the record at the circle's start over frame 0, dropped.
        void* p = Replay_BufferAddRecord(h.b, 1, kReplayRecordEvent, nullptr, 21);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<ReplayRecordHeader*>(h.start + 148)->kind, kReplayRecordWrap);
        EXPECT_EQ(static_cast<uint8_t*>(p), h.start + 8);
        EXPECT_EQ(reinterpret_cast<ReplayRecordHeader*>(h.start + 32)->kind, kReplayRecordEnd);
        EXPECT_EQ(h.b->oldest.Get(), h.start + 128);    // frame 1's marker
        EXPECT_NE(h.b->openFrame.Get(), nullptr);
        EXPECT_EQ(h.b->frames.next.Get(), &h.b->frames);
        // Frame 1 closes with its record after the wrap.
        Replay_BufferEndFrame(h.b);
        ASSERT_NE(h.b->frames.next.Get(), &h.b->frames);
        EXPECT_EQ(Replay_BufferGetFrameTime(reinterpret_cast<ReplayFrame*>(h.b->frames.next.Get())), 0.1f);
    }
}

// Frames of one object recorded as the capture does: a keyframe every
// `every` frames, in-between marks between.
void ObjectFrames(ReplayBuffer* b, int count, int every, int firstValue, float seconds, uint32_t key)
{
    for (int i = 0; i < count; ++i) {
        Replay_BufferBeginFrame(b, float(i) * seconds, seconds);
        if (i % every == 0)
            AddInt(b, key, kReplayRecordKeyframe, firstValue + i);
        else
            Replay_BufferAddInBetween(b, key);
        Replay_BufferEndFrame(b);
    }
}

TEST(ReplayBuffer, ObjectPairsSpanInBetweenFramesWithTheFractionBetweenKeyframes)
{
    Block blk(4096);
    ReplayBuffer* b = blk.buffer;
    const uint32_t key = Replay_GetObjectKey(ObjectHandler);
    ObjectFrames(b, 9, 4, 100, 0.1f, key);   // keyframes in frames 0, 4 and 8
    // The playable range: frame 0 to frame 8.
    EXPECT_NEAR(Replay_BufferGetDuration(b), 0.8f, 1e-5);
    s_seen = {};
    ASSERT_EQ(Replay_BufferSeek(b, 0.25f), 1);    // frame 2, 0.05 s in
    Replay_BufferPlayFrame(b);
    ASSERT_EQ(s_seen.objectA.size(), 1u);
    EXPECT_EQ(s_seen.objectA[0], 100);
    EXPECT_EQ(s_seen.objectB[0], 104);
    EXPECT_NEAR(s_seen.objectT[0], 0.25f / 0.4f, 1e-5);
    s_seen = {};
    ASSERT_EQ(Replay_BufferSeek(b, 0.3f), 1);     // the end of frame 2 or the start of 3: one fraction
    Replay_BufferPlayFrame(b);
    ASSERT_EQ(s_seen.objectT.size(), 1u);
    EXPECT_NEAR(s_seen.objectT[0], 0.75f, 1e-5);
    s_seen = {};
    ASSERT_EQ(Replay_BufferSeek(b, 0.45f), 1);    // frame 4, a keyframe itself
    Replay_BufferPlayFrame(b);
    ASSERT_EQ(s_seen.objectA.size(), 1u);
    EXPECT_EQ(s_seen.objectA[0], 104);
    EXPECT_EQ(s_seen.objectB[0], 108);
    EXPECT_NEAR(s_seen.objectT[0], 0.125f, 1e-5);
}

TEST(ReplayBuffer, PlayableRangeSkipsFramesWhoseKeyframesAreMissing)
{
    Block blk(4096);
    ReplayBuffer* b = blk.buffer;
    const uint32_t key = Replay_GetObjectKey(ObjectHandler);
    // Starts between keyframes (the first keyframe is in frame 2) and ends
    // after the last one (frame 6).
    for (int i = 0; i < 9; ++i) {
        Replay_BufferBeginFrame(b, float(i), 1.0f);
        if (i == 2 || i == 6)
            AddInt(b, key, kReplayRecordKeyframe, i);
        else
            Replay_BufferAddInBetween(b, key);
        Replay_BufferEndFrame(b);
    }
    const ReplayFrame* first = Replay_BufferFirstPlayableFrame(b);
    const ReplayFrame* last = Replay_BufferLastPlayableFrame(b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Replay_BufferGetFrameTime(first), 2.0f);
    EXPECT_EQ(Replay_BufferGetFrameTime(last), 6.0f);
    EXPECT_FLOAT_EQ(Replay_BufferGetDuration(b), 4.0f);
    // Every position of the range pairs the two keyframes.
    for (float at : {0.0f, 1.5f, 3.99f}) {
        s_seen = {};
        Replay_BufferSeek(b, at);
        Replay_BufferPlayFrame(b);
        ASSERT_EQ(s_seen.objectA.size(), 1u) << at;
        EXPECT_EQ(s_seen.objectA[0], 2);
        EXPECT_EQ(s_seen.objectB[0], 6);
        EXPECT_NEAR(s_seen.objectT[0], at / 4.0f, 1e-5);
    }
}

TEST(ReplayBuffer, ARecordWithoutAPairIsSkippedAndTheOthersStillPlay)
{
    Block blk(4096);
    ReplayBuffer* b = blk.buffer;
    const uint32_t key = Replay_GetObjectKey(ObjectHandler);
    const uint32_t other = Replay_GetObjectKey(OtherObjectHandler);
    EXPECT_NE(key, other);
    EXPECT_EQ(Replay_GetObjectKey(ObjectHandler), key);
    for (int i = 0; i < 3; ++i) {
        Replay_BufferBeginFrame(b, float(i), 1.0f);
        if (i == 0)
            AddInt(b, other, kReplayRecordKeyframe, 0);   // never again: no pair
        AddInt(b, key, kReplayRecordKeyframe, 10 + i);
        Replay_BufferEndFrame(b);
    }
    s_seen = {};
    Replay_BufferSeek(b, 0.5f);
    Replay_BufferPlayFrame(b);
    ASSERT_EQ(s_seen.objectA.size(), 1u);
    EXPECT_EQ(s_seen.objectA[0], 10);
    EXPECT_EQ(s_seen.objectB[0], 11);
}

TEST(ReplayBuffer, SoundsPlayOncePerCrossedFrameAndEventsOnEveryCall)
{
    Block blk(4096);
    ReplayBuffer* b = blk.buffer;
    const uint32_t sound = Replay_GetSoundKey(SoundHandler);
    const uint32_t event = Replay_GetEventKey(EventHandler);
    for (int i = 0; i < 6; ++i) {
        Replay_BufferBeginFrame(b, float(i), 1.0f);
        AddInt(b, sound, kReplayRecordSound, i + 1);
        AddInt(b, event, kReplayRecordEvent, 0);
        Replay_BufferEndFrame(b);
    }
    s_seen = {};
    Replay_BufferSeek(b, 0.5f);
    Replay_BufferPlayFrame(b);     // no step yet: no sound
    EXPECT_TRUE(s_seen.sounds.empty());
    ASSERT_EQ(s_seen.events.size(), 1u);
    EXPECT_FLOAT_EQ(s_seen.events[0], 0.5f);

    s_seen = {};
    Replay_BufferAdvance(b, 0.2f);  // inside frame 0
    Replay_BufferPlayFrame(b);
    EXPECT_TRUE(s_seen.sounds.empty());
    ASSERT_EQ(s_seen.events.size(), 1u);
    EXPECT_FLOAT_EQ(s_seen.events[0], 0.7f);

    s_seen = {};
    Replay_BufferAdvance(b, 2.0f);  // into frame 2: frames 1 and 2 crossed
    Replay_BufferPlayFrame(b);
    Replay_BufferPlayFrame(b);      // drawn again: the sounds do not repeat
    EXPECT_EQ(s_seen.sounds, (std::vector<int>{2, 3}));
    EXPECT_EQ(s_seen.events.size(), 2u);

    s_seen = {};
    Replay_BufferAdvance(b, -2.0f); // back into frame 0: frames 2 and 1, skipped
    Replay_BufferPlayFrame(b);
    EXPECT_EQ(s_seen.sounds, (std::vector<int>{-3, -2}));
}

TEST(ReplayBuffer, DroppingThePlaybackFrameJumpsToTheStartOfWhatIsLeft)
{
    Block blk(512);
    ReplayBuffer* b = blk.buffer;
    const uint32_t event = Replay_GetEventKey(EventHandler);
    // Frames of 48 bytes each (marker 20, event 12, end 8 ...) until the
    // circle wraps and drops the oldest.
    int i = 0;
    for (; i < 4; ++i) {
        Replay_BufferBeginFrame(b, float(i), 1.0f);
        AddInt(b, event, kReplayRecordEvent, i);
        Replay_BufferEndFrame(b);
    }
    ASSERT_EQ(Replay_BufferSeek(b, 0.5f), 1);
    const ReplayFrame* playing = Replay_BufferGetPlayFrame(b);
    EXPECT_EQ(Replay_BufferGetFrameTime(playing), 0.0f);
    for (; i < 40 && Replay_BufferGetFrameTime(reinterpret_cast<ReplayFrame*>(b->frames.next.Get())) == 0.0f; ++i) {
        Replay_BufferBeginFrame(b, float(i), 1.0f);
        AddInt(b, event, kReplayRecordEvent, i);
        Replay_BufferEndFrame(b);
    }
    ASSERT_LT(i, 40);
    const ReplayFrame* now = Replay_BufferGetPlayFrame(b);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now, reinterpret_cast<ReplayFrame*>(b->frames.next.Get()));
    EXPECT_EQ(Replay_BufferGetPosition(b), 0.0f);
    // The list still runs oldest to newest, one second apart.
    float expect = Replay_BufferGetFrameTime(now);
    for (ReplayFrameLinks* f = b->frames.next.Get(); f != &b->frames; f = f->next.Get(), expect += 1.0f)
        EXPECT_EQ(Replay_BufferGetFrameTime(reinterpret_cast<ReplayFrame*>(f)), expect);
    EXPECT_EQ(expect, float(i));
}

TEST(ReplayBuffer, AStepsStartFrameDroppedLeavesTheSoundsOfTheFramesAfterIt)
{
    // Frames of 32 bytes (marker 20, sound 12) in a 512-byte block.
    Block blk(512);
    ReplayBuffer* b = blk.buffer;
    const uint32_t sound = Replay_GetSoundKey(SoundHandler);
    int i = 0;
    auto frame = [&] {
        Replay_BufferBeginFrame(b, float(i), 1.0f);
        AddInt(b, sound, kReplayRecordSound, 100 + i);
        Replay_BufferEndFrame(b);
        ++i;
    };
    for (int k = 0; k < 6; ++k)
        frame();
    ASSERT_EQ(Replay_BufferSeek(b, 1.5f), 1);     // frame 1
    ASSERT_EQ(Replay_BufferAdvance(b, 1.0f), 1);  // into frame 2: its sound is due
    // More frames until frames 0 and 1 (the step's start) are dropped.
    auto oldest = [&] { return Replay_BufferGetFrameTime(reinterpret_cast<ReplayFrame*>(b->frames.next.Get())); };
    while (oldest() < 2.0f && i < 100)
        frame();
    ASSERT_EQ(oldest(), 2.0f);
    ASSERT_EQ(Replay_BufferGetFrameTime(Replay_BufferGetPlayFrame(b)), 2.0f);
    s_seen = {};
    Replay_BufferPlayFrame(b);
    EXPECT_EQ(s_seen.sounds, (std::vector<int>{102}));
}

TEST(ReplayBuffer, RecordsAcrossManyWrapsKeepTheNewestFramesWhole)
{
    Block blk(1024);
    ReplayBuffer* b = blk.buffer;
    const uint32_t key = Replay_GetObjectKey(ObjectHandler);
    const uint32_t sound = Replay_GetSoundKey(SoundHandler);
    for (int i = 0; i < 500; ++i) {
        Replay_BufferBeginFrame(b, float(i), 0.5f);
        if (i % 3 == 0) {
            // Payloads of 4 to 28 bytes, the frame's number first.
            const int32_t payload[7] = {i};
            Replay_BufferAddRecord(b, key, kReplayRecordKeyframe, payload, 4 + uint32_t(i % 7) * 4);
        } else {
            Replay_BufferAddInBetween(b, key);
        }
        AddInt(b, sound, kReplayRecordSound, i);
        Replay_BufferEndFrame(b);
        if (i % 17 == 0)
            Replay_BufferAdvance(b, 0.3f);
    }
    // The closed frames run without a gap up to the newest.
    int count = 0;
    float expect = -1.0f;
    for (ReplayFrameLinks* f = b->frames.next.Get(); f != &b->frames; f = f->next.Get(), ++count) {
        const float t = Replay_BufferGetFrameTime(reinterpret_cast<ReplayFrame*>(f));
        if (expect >= 0.0f) {
            EXPECT_EQ(t, expect);
        }
        expect = t + 1.0f;
    }
    EXPECT_GT(count, 3);
    EXPECT_EQ(expect, 500.0f);
    EXPECT_GT(Replay_BufferGetDuration(b), 0.0f);
    // Every playable position plays one pair of keyframes 3 frames apart.
    const float total = Replay_BufferGetDuration(b);
    for (float at = 0.0f; at < total; at += 0.2f) {
        s_seen = {};
        Replay_BufferSeek(b, at);
        Replay_BufferPlayFrame(b);
        ASSERT_EQ(s_seen.objectA.size(), 1u) << at;
        EXPECT_EQ(s_seen.objectB[0] - s_seen.objectA[0], 3);
    }
}

// The plain walks the buffer's duration and position must always equal, bit
// for bit: the sums from the first playable frame, in order.
float WalkedDuration(const ReplayBuffer* b)
{
    const ReplayFrame* first = Replay_BufferFirstPlayableFrame(b);
    const ReplayFrame* last = Replay_BufferLastPlayableFrame(b);
    if (!first || !last || first == last)
        return 0.0f;
    float sum = 0.0f;
    for (const ReplayFrameLinks* f = &first->links; f != &last->links; f = f->next.Get()) {
        if (f == &b->frames)
            return 0.0f;
        sum += reinterpret_cast<const ReplayFrame*>(f)->duration;
    }
    return sum;
}

float WalkedPosition(const ReplayBuffer* b)
{
    const ReplayFrame* first = Replay_BufferFirstPlayableFrame(b);
    const ReplayFrame* last = Replay_BufferLastPlayableFrame(b);
    const ReplayFrameLinks* play = b->playFrame.Get();
    if (!first || !last || first == last || !play || play == &b->frames)
        return -1.0f;
    float sum = 0.0f;
    for (const ReplayFrameLinks* f = &first->links; f != &last->links && f != &b->frames; f = f->next.Get()) {
        if (f == play)
            return sum + b->playTime;
        sum += reinterpret_cast<const ReplayFrame*>(f)->duration;
    }
    return -1.0f;
}

float WalkedOffset(const ReplayBuffer* b, float gameTime)
{
    const ReplayFrame* first = Replay_BufferFirstPlayableFrame(b);
    const ReplayFrame* last = Replay_BufferLastPlayableFrame(b);
    if (!first || !last || first == last)
        return -1.0f;
    float sum = 0.0f;
    for (const ReplayFrameLinks* f = &first->links; f != &b->frames; f = f->next.Get()) {
        const ReplayFrame* frame = reinterpret_cast<const ReplayFrame*>(f);
        const float start = Replay_BufferGetFrameTime(frame);
        if (start <= gameTime && gameTime < start + frame->duration)
            return sum;
        if (f == &last->links)
            return -1.0f;
        sum += frame->duration;
    }
    return -1.0f;
}

// Two buffers recorded, dropped by wraps, reset, seeked and stepped both ways
// in turn: the kept sums never go stale and match the plain walks exactly
// (duration, position and event offsets).
TEST(ReplayBuffer, DurationAndPositionAlwaysEqualTheWalksFromTheFirstFrame)
{
    Block one(2048), two(1024);
    ReplayBuffer* buffers[2] = {one.buffer, two.buffer};
    const uint32_t key = Replay_GetObjectKey(ObjectHandler);
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    float times[2] = {0.0f, 0.0f};
    int checked = 0, found = 0;
    for (int step = 0; step < 6000; ++step) {
        ReplayBuffer* b = buffers[next(2)];
        float& time = times[b == buffers[0] ? 0 : 1];
        switch (next(10)) {
        case 0:
        case 1:
        case 2: {
            // Odd durations so that a sum's order shows in its last bits.
            const float d = 0.0137f + float(next(100)) * 0.00731f;
            Replay_BufferBeginFrame(b, time, d);
            if (next(3) == 0)
                Replay_BufferAddInBetween(b, key);
            else
                AddInt(b, key, kReplayRecordKeyframe, step);
            Replay_BufferEndFrame(b);
            time += d;
            break;
        }
        case 3:
            Replay_BufferSeek(b, float(next(400)) * 0.01f);
            break;
        case 4:
            Replay_BufferAdvance(b, -float(next(50)) * 0.013f);
            break;
        case 5:
            if (next(40) == 0)
                Replay_BufferReset(b);
            break;
        default:
            Replay_BufferAdvance(b, float(next(30)) * 0.011f);
            break;
        }
        const float duration[2] = {Replay_BufferGetDuration(b), WalkedDuration(b)};
        const float position[2] = {Replay_BufferGetPosition(b), WalkedPosition(b)};
        ASSERT_EQ(std::memcmp(&duration[0], &duration[1], sizeof(float)), 0) << step;
        ASSERT_EQ(std::memcmp(&position[0], &position[1], sizeof(float)), 0) << step;
        // A few event times asked again and again, as a waiting replay does.
        const float at = float(next(8)) * 0.3f + (time > 2.0f ? time - 2.0f : 0.0f) * float(next(2));
        const float offset[2] = {Replay_BufferTimeToOffset(b, at), WalkedOffset(b, at)};
        ASSERT_EQ(std::memcmp(&offset[0], &offset[1], sizeof(float)), 0) << step;
        found += offset[0] > 0.0f;
        checked += position[0] > 0.0f;
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(found, 100);
}

// A buffer reset and recorded again in the same places with other durations
// tells the new sums.
TEST(ReplayBuffer, ARecordingAgainInTheSamePlacesTellsItsOwnDurationAndPosition)
{
    Block blk(1024);
    ReplayBuffer* b = blk.buffer;
    Frames(b, 5, 0.1f);
    Replay_BufferSeek(b, 0.25f);
    EXPECT_NEAR(Replay_BufferGetDuration(b), 0.4f, 1e-6);
    EXPECT_NEAR(Replay_BufferGetPosition(b), 0.25f, 1e-6);
    Replay_BufferReset(b);
    Frames(b, 5, 0.2f);
    Replay_BufferSeek(b, 0.5f);
    EXPECT_NEAR(Replay_BufferGetDuration(b), 0.8f, 1e-6);
    EXPECT_NEAR(Replay_BufferGetPosition(b), 0.5f, 1e-6);
}

} // namespace
