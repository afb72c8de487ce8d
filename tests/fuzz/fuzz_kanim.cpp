// The animation packages: the bodies of "KAnimFat.iff", "KAnimHdr.iff" and
// "KAnimDat.iff" (three length-prefixed parts, see fuzz::SplitParts) bound
// into the animation cache as the start-up binds them, then every animation
// that resolved is loaded, sampled (joints, root curve, markers, joint
// matrices, the ball) and played on an animation state for a few frames,
// through a flush of the cache and again. Each body sits in main-heap memory
// of exactly its size: a read past a body is a finding.
#include "fuzz_support.h"

#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define FUZZ_POISON 1
#endif
#endif

#include "Game/anim/Anim.h"
#include "Game/anim/AnimSample.h"
#include "Game/anim/KAnim.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"

namespace {

struct Body {
    uint8_t* block = nullptr;
    uint32_t size = 0;
    uint32_t room = 0;
};

// Copies a part into a heap block and marks the block's slack past it
// unreadable.
Body Place(const std::vector<uint8_t>& part)
{
    Body b;
    b.size = uint32_t(part.size());
    b.room = b.size ? (b.size + 127) & ~127u : 128;
    b.block = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), b.room));
    if (!b.block)
        return b;
    if (b.size)
        std::memcpy(b.block, part.data(), b.size);
#ifdef FUZZ_POISON
    ASAN_POISON_MEMORY_REGION(b.block + b.size, b.room - b.size);
#endif
    return b;
}

void Release(Body& b)
{
    if (!b.block)
        return;
#ifdef FUZZ_POISON
    ASAN_UNPOISON_MEMORY_REGION(b.block, b.room);
#endif
    ZkHeap_Free(b.block);
    b.block = nullptr;
}

void Exercise(SimEntity* e, AnimRef ref)
{
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    if (!h)
        return;
    AnimQuat pose[kPlayerJointCount];
    AnimEvent events[16];
    float ball[3] = {0.0f, 0.0f, 0.0f};
    ZkMatrix m;
    AnimRootSample r;
    AnimTrackSample track;
    const float times[] = {-1.0f, 0.0f, h->duration * 0.37f, h->duration, h->duration * 3.0f + 1.0f};
    for (float t : times) {
        Anim_SampleJoints(ref, kPlayerAllJoints, nullptr, pose, t);
        Anim_SampleRoot(ref, &r, t);
        Anim_GetRootOffset(ref, &r, 0.0f, t);
        Anim_SampleJoint(ref, 0, &track, t);
        Anim_GetJointMatrix(ref, kJointLeftFingers, &m, t);
        Anim_GetBallOffset(ref, ball, 1.0f, t, 9);
        Anim_CollectEvents(ref, events, 16, 0.0f, t);
        Anim_FindEventTime(ref, 17, t);
    }
    Anim_GetFirstHandEvent(ref);
    // Played: blended in, advanced a few frames, ended.
    Anim_StartBlended(e, ref, kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    for (int i = 0; i < 8; ++i)
        Anim_AdvanceState(e->anim, e, Anim_ApplyRootMotion, Anim_OnAnimEnd, i == 3 ? 0.0f : 0.4f);
    Anim_Start(e, ANM_STAND, 0, 1, -1.0f, 0.0f, 1.0f);
    Anim_AdvanceState(e->anim, e, Anim_ApplyRootMotion, Anim_OnAnimEnd, 0.05f);
}

void PlayAll(SimEntity* e)
{
    const KAnimHeader* stand = KAnim_PeekHeader(ANM_STAND);
    for (int n = 0; n < kAnimCount; ++n) {
        const AnimRef ref = Anim_Ref(n);
        KAnim_GetPairDirectory(ref);
        const KAnimHeader* h = KAnim_PeekHeader(ref);
        // The rows that defaulted to the standing animation are that one.
        if (h && (h != stand || n == kAnimStand))
            Exercise(e, ref);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const uint32_t before = fuzz::Heap_Init();
    const std::vector<std::vector<uint8_t>> parts = fuzz::SplitParts(data, size, 3);
    Body fat = Place(parts[0]);
    Body hdr = Place(parts[1]);
    Body dat = Place(parts[2]);
    KAnim_SetLogFunction(nullptr);
    KAnim_InitFromBodies(fat.block, fat.size, hdr.block, hdr.size, dat.block, dat.size);

    static SimEntity e;
    static PhysBody body;
    static MoveState move;
    e = SimEntity{};
    body = PhysBody{};
    move = MoveState{};
    e.body = &body;
    e.move = &move;
    e.scale = 1.0f;
    Anim_ResetMotionModifier(&body.motion);
    e.anim = Anim_InitState(0);
    PlayAll(&e);
    KAnim_ResetCache(1);
    PlayAll(&e);

    KAnim_Shutdown();
    Release(fat);
    Release(hdr);
    Release(dat);
    fuzz::Heap_ExpectAllFreed(before, "the animation cache");
    return 0;
}
