// The animations the locomotion data names, written by the project's writer
// for tests and benchmarks: idles stand, runs and walks carry their root at
// the reference pace, directional starts and pivots turn their root, strafes
// travel sideways; also the fidgets, the one-animation move and the stand.
#pragma once

#include <cmath>
#include <set>
#include <vector>

#include "Game/anim/KAnim.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "lib/kanim_writer.h"
#include "kanim_fixture.h"

namespace locomotion_clips {

constexpr float kPace = 541.79f;
constexpr float kFps = 30.0f;

// Every class list of the data, for walks over all of it.
inline std::vector<const LocomotionHeightClass*> AllClassLists()
{
    std::vector<const LocomotionHeightClass*> v = {
        g_LocoListDefault, g_LocoListTired,      g_LocoListSprint,      g_LocoListInbound,
        g_LocoListInboundStopped, g_LocoListTurnInPlace, g_LocoListLaneA, g_LocoListLaneB,
        g_LocoListFidget,  g_LocoListScreen,     g_LocoListContact,     g_LocoListBit21,
        g_LocoListLiveDefence, g_LocoListReboundStance, g_LocoListOffBall, g_LocoListSaggingGuard,
        g_CelebrationListA, g_CelebrationListB,  g_CelebrationListC,    g_CelebrationListD,
        g_CelebrationListE, g_CelebrationListF,  g_CelebrationListG,    g_CelebrationListOverride,
    };
    for (int h = 0; h < 2; ++h)
        for (const auto* l : {g_LocoListDribble[h], g_LocoListSprintDribble[h], g_LocoListTiredDribble[h],
                              g_LocoListTiredSprintDribble[h], g_LocoListFacingDribble[h],
                              g_LocoListProtectedDribble[h], g_LocoListStandWithBall[h], g_LocoListBallProtect[h],
                              g_LocoListJumpBall[h], g_LocoListGuard[h], g_LocoListBeatenGuard[h]})
            v.push_back(l);
    for (const auto& mode : g_LocoListHold)
        for (const auto& side : mode)
            for (const auto* l : side)
                v.push_back(l);
    return v;
}

inline std::vector<const LocomotionSet*> OtherSets()
{
    return {&g_LocoSetBenchPlayer, &g_LocoSetBenchReaction, &g_LocoSetSprintMedium, &g_LocoSetTurnInPlace,
            &g_LocoSetRefereeWalk, &g_LocoSetRefereeSignal, &g_LocoSetRefereeBall, &g_LocoSetCoach,
            &g_LocoSetCoachBall,   &g_LocoSetCheerleader,   g_ActorIdleSets[0],    g_ActorIdleSets[1],
            g_ActorIdleSets[2]};
}

inline std::vector<const LocomotionSet*> SetsOf(const LocomotionHeightClass* list)
{
    std::vector<const LocomotionSet*> v;
    for (const LocomotionHeightClass* c = list;; ++c) {
        v.push_back(c->set);
        if (c->maxHeight >= kLocomotionTallest)
            break;
    }
    return v;
}

inline std::vector<const LocomotionSet*> AllSets()
{
    std::vector<const LocomotionSet*> v = OtherSets();
    for (const LocomotionHeightClass* l : AllClassLists())
        for (const LocomotionSet* s : SetsOf(l))
            v.push_back(s);
    return v;
}

inline int BandCount(const LocomotionSet* s)
{
    int n = 0;
    while (n < kLocomotionBands && s->bands[n].first)
        ++n;
    return n;
}

// The records of a band's row: to the one that ends the circle.
inline std::vector<const LocomotionAnimRecord*> RowOf(const LocomotionSpeedBand& band)
{
    std::vector<const LocomotionAnimRecord*> v;
    for (const LocomotionAnimRecord* r = band.first; r && v.size() < 64; ++r) {
        v.push_back(r);
        if (r->highestTurn >= 32768)
            break;
    }
    return v;
}

template <class F>
void ForEachRecord(F f)
{
    for (const LocomotionSet* s : AllSets())
        for (int b = 0; b < BandCount(s); ++b)
            for (const LocomotionAnimRecord* r : RowOf(s->bands[b]))
                f(s, &s->bands[b], r);
}

inline bool IsTurningStart(int n)
{
    for (int k : {170, 614, 3, 2001, 1381, 2002, 4, 615})
        if (n == k)
            return true;
    return false;
}

// A clip of `seconds`, its root at the pace along the local direction, the
// yaw going from 0 to `yaw` over the first half.
inline KAnimClip MotionClip(float seconds, float pace, int32_t direction, int32_t yaw, uint32_t flags,
                            uint32_t properties)
{
    KAnimClip c;
    c.framesPerSecond = kFps;
    c.flags = flags;
    c.properties = properties;
    const int frames = int(std::lround(seconds * kFps)) + 1;
    c.rotations.assign(size_t(frames) * kPlayerJointCount, AnimQuat{1.0f, 0.0f, 0.0f, 0.0f});
    const float rad = float(direction) * 3.14159265f / 32768.0f;
    float x = 0.0f, z = 0.0f;
    for (int i = 0; i < frames; ++i) {
        const float t = float(i) / kFps;
        const float u = t < seconds * 0.5f ? t / (seconds * 0.5f) : 1.0f;
        const int32_t yawNow = int32_t(float(yaw) * u);
        c.root.push_back({x, 0.0f, z, yawNow});
        // Travel along the clip's heading at this key (turning starts walk
        // out along their turn).
        const float heading = rad + float(yawNow) * 3.14159265f / 32768.0f;
        x += std::sin(heading) * pace / kFps;
        z += std::cos(heading) * pace / kFps;
    }
    return c;
}

inline KAnimClip ClipFor(int n, const LocomotionAnimRecord* r)
{
    constexpr uint32_t kStand = kAnimPropStanding;
    if (r->kind == kLocoIdle || (r->kind == kLocoMoveSwitch && r->move != &g_PivotTurnDelayMove))
        return MotionClip(1.0f, 0.0f, 0, 0, kKAnimLoops, kStand);
    if (r->kind == kLocoMoveSwitch)
        return MotionClip(0.5f, 0.0f, 0, r->turn, kKAnimCarriesYaw, kStand);
    if (r->kind == kLocoDirectional && IsTurningStart(n))
        return MotionClip(0.8f, kPace, 0, r->turn, kKAnimCarriesYaw, kAnimPropWalk);
    if (r->kind == kLocoDirectional || r->turn != 0)
        return MotionClip(1.0f, kPace, r->turn, 0, kKAnimLoops, kAnimPropWalk);
    return MotionClip(1.0f, n == 2298 ? 150.0f : kPace, 0, 0, kKAnimLoops, 1u << 8);
}

// The locomotion clips, the fidgets, the one-animation move and the stand.
inline void AddLocomotionClips(KAnimWriter* w)
{
    kanim_test::NumberedClips clips;
    auto add = [&](int n, const KAnimClip& c) {
        if (n >= 0 && !clips.clips.count(n))
            clips.Add(n, c);
    };
    ForEachRecord([&](const LocomotionSet*, const LocomotionSpeedBand*, const LocomotionAnimRecord* r) {
        if (r->animation)
            add(KAnim_GetNumber(r->animation), ClipFor(KAnim_GetNumber(r->animation), r));
    });
    for (int i = 0; i < kIdleFidgetAnims; ++i)
        add(g_IdleFidgetAnims[i],
            MotionClip(2.0f, 0.0f, 0, 0, 0, kAnimPropStanding | (i % 2 ? kAnimPropRandomStart : 0u)));
    add(1825, MotionClip(1.5f, 0.0f, 0, 0, 0, kAnimPropStanding));
    add(kAnimStand, kanim_test::StandClip());
    clips.Write(w);
}

} // namespace locomotion_clips
