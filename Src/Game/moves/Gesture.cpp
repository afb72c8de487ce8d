/*
 * Plays defender gestures one at a time for the whole court and finds the closest opponent a
 * player can see. A request stores its variant in file-wide state and starts the move; the start
 * function raises the running flag and picks the animation, and the end function drops the flag so
 * that the next request can pass.
 */
#include "Game/moves/Gesture.h"

#include "Game/anim/AnimServices.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimEntities.h"

namespace {

// Angles count 65536 to the turn, so this is about 140 degrees.
constexpr int32_t kViewCone = 25486;

struct GestureRow {
    int32_t animation;
    int32_t variant;
    int32_t uses;
};

GestureRow s_gestures[] = {{1984, 1, 0}, {1985, 0, 0}, {1330, 0, 0}, {1331, 1, 0},
                           {1750, 0, 0}, {1751, 1, 0}, {407, 0, 0},  {406, 1, 0}};

int32_t s_running = 0;
int32_t s_variant = 0;

} // namespace

const MoveDescriptor g_DefenderGestureMove = {0, Mvs_GestureStartFunction, nullptr, Mvs_GestureEndFunction};

void Mvs_ResetGestureCounts()
{
    for (GestureRow& r : s_gestures)
        r.uses = 0;
    s_running = 0;
}

int Mvs_StartGesture(SimEntity* entity, int32_t variant)
{
    if (s_running)
        return 0;
    // Stored before the move starts, because the start function receives only the entity and reads
    // the variant from here.
    s_variant = variant;
    return Mvs_StartMove(entity, &g_DefenderGestureMove, nullptr);
}

int Mvs_IsGestureRunning() { return s_running; }

// The least used row of the variant plays, and counts a use: the gestures of
// a variant take turns.
void Mvs_GestureStartFunction(SimEntity* entity)
{
    Mvs_SetLocked(entity->move, true);
    s_running = 1;
    // Any nonzero variant counts as 1, so some row always matches and pick is set below.
    const int32_t want = s_variant != 0 ? 1 : 0;
    GestureRow* pick = nullptr;
    // Ties keep the earlier row: from zero counts, variant 1 plays 1984, 1331, 1751, 406, then
    // 1984 again.
    for (GestureRow& r : s_gestures)
        if (r.variant == want && (!pick || r.uses < pick->uses))
            pick = &r;
    ++pick->uses;
    Anim_Start(entity, Anim_Ref(pick->animation), 1, 1, -1.0f, 0.0f, 1.0f);
}

void Mvs_GestureEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    // Cleared before the requested move starts; if that is another gesture, clearing afterwards
    // would wipe the flag its start function sets.
    s_running = 0;
    Anim_StartRequestedMove(entity, ref, first, second);
}

SimEntity* Mvs_FindNearestOpponentInView(const SimEntity* entity)
{
    const SimPlayer* p = Mvs_AsPlayer(entity);
    if (!p || !p->team || !p->team->opponent)
        return nullptr;
    SimEntity* best = nullptr;
    float bestDist = 0.0f;
    for (SimPlayer* o = p->team->opponent->firstPlayer; o; o = o->nextTeammate) {
        if (!Sim_IsWithinViewAngle(&o->ent, entity, kViewCone))
            continue;
        const float d = Sim_GetDistToEntity(entity, &o->ent);
        if (!best || d < bestDist) {
            best = &o->ent;
            bestDist = d;
        }
    }
    return best;
}
