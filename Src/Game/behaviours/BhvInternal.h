// Small helpers the behaviour core's files share.
#pragma once

#include <cstdint>

#include "Game/core/zkmath.h"
#include "Game/sim/SimEntities.h"

// a - b as a signed 16-bit angle difference, -32768..32767.
inline int32_t Bhv_AngleDiff(int32_t a, int32_t b) { return int32_t(int16_t(uint16_t(uint32_t(a - b)))); }

inline int32_t Bhv_AbsAngleDiff(int32_t a, int32_t b)
{
    const int32_t d = Bhv_AngleDiff(a, b);
    return d < 0 ? -d : d;
}

// The translation of one of the entity's joint matrices.
inline const float* Bhv_JointPoint(const SimEntity* e, int joint) { return &e->joints[joint].m[12]; }

// Every entity off the court, list by list: bench players, referees, coaches,
// cheerleaders, extra actors.
template <class Fn>
void Bhv_ForEachOffCourt(Fn fn)
{
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        fn(&b->ent);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        fn(&r->ent);
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        fn(&c->ent);
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        fn(&c->ent);
    for (SimEntity* e = g_SimExtraList; e; e = Sim_NextExtraActor(e))
        fn(e);
}
