/*
 * Plays the sideline coaches' animations through move descriptors, each holding a start, an
 * optional update and an end function. A starter hands its descriptor to Mvs_StartMove; the start
 * function plays an animation, and the update and end functions then decide whether to go on,
 * repeat or hand over through Anim_StartRequestedMove. The three stances share one set of helpers
 * and differ only in their Stance record. The four turns share one start function, which tells
 * them apart by descriptor address. g_CoachStanceSkipEntry is shared by all coaches, so it has to
 * be written just before the start function that reads it.
 */
#include "Game/moves/CoachMoves.h"

#include "Game/anim/AnimServices.h"
#include "Game/arena/ArenaServices.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/sim/SimEntities.h"

namespace {

constexpr float kHeldRepeat = 0.2f;   // the last part of a held reaction repeats
constexpr int32_t kCoachStand = 1122;

// A stance runs entry, middle, exit. For stance A the end of 194 cuts to 889, the update replaces
// 889 with 1713 when the arena wants the coach to leave, and the end of 1713 hands control back.
struct Stance {
    int32_t entry;
    int32_t middle;
    int32_t exit;
    bool blended;   // stance A blends its entry and exit in; B and C cut
};
constexpr Stance kStanceA = {194, 889, 1713, true};
constexpr Stance kStanceB = {1192, 259, 2028, false};
constexpr Stance kStanceC = {482, 1180, 2076, false};

// Null for a null entity or one of another type, so callers must test the result before touching
// coach fields.
SimCoach* AsCoach(SimEntity* e) { return e && e->type == kSimEntityCoach ? reinterpret_cast<SimCoach*>(e) : nullptr; }

void Play(SimEntity* e, AnimRef ref, float start, float blend) { Anim_Start(e, ref, 1, 1, start, blend, 1.0f); }

void PlayCut(SimEntity* e, int32_t anim) { Play(e, Anim_Ref(anim), -1.0f, 0.0f); }

void PlayPart(SimEntity* e, int32_t anim, bool blended)
{
    if (blended)
        Play(e, Anim_Ref(anim), 0.0f, kAnimBlendTime);
    else
        PlayCut(e, anim);
}

int StartCoachMove(SimEntity* coach, const MoveDescriptor* move, int skipEntry)
{
    // A negative value leaves the flag alone. The turns pass -1 because their start function
    // doesn't read it; the other starters write 0, and the two resume starters write 1.
    if (skipEntry >= 0)
        g_CoachStanceSkipEntry = skipEntry;
    return Mvs_StartMove(coach, move, nullptr);
}

void StanceStart(SimEntity* e, const Stance& s)
{
    Mvs_SetLocked(e->move, true);
    // Cleared on each start, otherwise an exit played in an earlier stance would stop StanceUpdate
    // from playing this one's.
    if (SimCoach* c = AsCoach(e))
        c->stanceExitStarted = 0;
    if (g_CoachStanceSkipEntry)
        PlayCut(e, s.middle);
    else
        PlayPart(e, s.entry, s.blended);
}

void StanceUpdate(SimEntity* e, const Stance& s)
{
    SimCoach* c = AsCoach(e);
    if (!c || !e->anim || !Arena_ShouldCoachLeaveStance(e))
        return;
    // The exit starts only from the middle animation, so a request to leave during the entry waits
    // until StanceEnd has cut to the middle. The flag keeps later updates from starting the exit
    // again.
    if (e->anim->chanA.anim.Get() != Anim_Ref(s.middle) || c->stanceExitStarted)
        return;
    PlayPart(e, s.exit, s.blended);
    c->stanceExitStarted = 1;
}

void StanceEnd(SimEntity* e, const Stance& s, AnimRef ref, int first, int second)
{
    // The end of the entry is not the end of the stance: it only leads into the middle, and the
    // arena is not told.
    if (ref == Anim_Ref(s.entry)) {
        PlayCut(e, s.middle);
        return;
    }
    // The hand-over comes first, so Arena_CoachEndStance runs with whatever move it left in place.
    Anim_StartRequestedMove(e, ref, first, second);
    Arena_CoachEndStance(e);
}

// Each turn needs a descriptor object of its own although the contents are equal, because the
// start function and Mvs_IsCoachTurnMove compare addresses.
constexpr MoveDescriptor Turn() { return {0, Mvs_CoachTurnStartFunction, nullptr, Anim_StartRequestedMove}; }

} // namespace

// Keeps its last value after a start. A resume leaves it at 1 and a turn doesn't change that, so a
// stance started without StartCoachMove would inherit the 1 and skip its entry.
int32_t g_CoachStanceSkipEntry = 0;

const MoveDescriptor g_CoachReactionMove = {0, Mvs_CoachReactionStartFunction, Mvs_CoachNoUpdate,
                                            Mvs_CoachReactionEndFunction};
const MoveDescriptor g_CoachHeldReactionMove = {0, Mvs_CoachReactionStartFunction,
                                                Mvs_CoachHeldReactionUpdateFunction,
                                                Mvs_CoachHeldReactionEndFunction};
const MoveDescriptor g_CoachStanceMoveA = {0, Mvs_CoachStanceAStartFunction, Mvs_CoachStanceAUpdateFunction,
                                           Mvs_CoachStanceAEndFunction};
const MoveDescriptor g_CoachStanceMoveB = {0, Mvs_CoachStanceBStartFunction, Mvs_CoachStanceBUpdateFunction,
                                           Mvs_CoachStanceBEndFunction};
const MoveDescriptor g_CoachStanceMoveC = {0, Mvs_CoachStanceCStartFunction, Mvs_CoachStanceCUpdateFunction,
                                           Mvs_CoachStanceCEndFunction};
const MoveDescriptor g_CoachStandMove = {0, Mvs_CoachStandStartFunction, Mvs_CoachStandUpdateFunction,
                                         Mvs_CoachStandEndFunction};
const MoveDescriptor g_CoachQuarterTurnPosMove = Turn();
const MoveDescriptor g_CoachQuarterTurnNegMove = Turn();
const MoveDescriptor g_CoachHalfTurnNegMove = Turn();
const MoveDescriptor g_CoachHalfTurnPosMove = Turn();

int Mvs_StartCoachReaction(SimEntity* coach) { return StartCoachMove(coach, &g_CoachReactionMove, 0); }
int Mvs_StartCoachHeldReaction(SimEntity* coach) { return StartCoachMove(coach, &g_CoachHeldReactionMove, 0); }
int Mvs_StartCoachStanceA(SimEntity* coach) { return StartCoachMove(coach, &g_CoachStanceMoveA, 0); }
int Mvs_StartCoachStanceB(SimEntity* coach) { return StartCoachMove(coach, &g_CoachStanceMoveB, 0); }
int Mvs_StartCoachStanceC(SimEntity* coach) { return StartCoachMove(coach, &g_CoachStanceMoveC, 0); }
int Mvs_ResumeCoachStanceA(SimEntity* coach) { return StartCoachMove(coach, &g_CoachStanceMoveA, 1); }
int Mvs_ResumeCoachStanceC(SimEntity* coach) { return StartCoachMove(coach, &g_CoachStanceMoveC, 1); }
int Mvs_StartCoachQuarterTurnPos(SimEntity* coach) { return StartCoachMove(coach, &g_CoachQuarterTurnPosMove, -1); }
int Mvs_StartCoachQuarterTurnNeg(SimEntity* coach) { return StartCoachMove(coach, &g_CoachQuarterTurnNegMove, -1); }
int Mvs_StartCoachHalfTurnPos(SimEntity* coach) { return StartCoachMove(coach, &g_CoachHalfTurnPosMove, -1); }
int Mvs_StartCoachHalfTurnNeg(SimEntity* coach) { return StartCoachMove(coach, &g_CoachHalfTurnNegMove, -1); }

// Writes the move state directly instead of calling Mvs_StartMove, so a lock can't refuse it. It
// returns 1 also for a null coach or one without a move, where nothing changes.
int Mvs_ForceCoachStand(SimEntity* coach)
{
    MoveState* m = coach ? coach->move : nullptr;
    if (!m)
        return 1;
    g_CoachStanceSkipEntry = 0;
    // The previous move's fields are saved here by hand and must be read before the descriptor and
    // time are overwritten below.
    m->previousDescriptor = m->descriptor;
    m->previousMoveTime = m->moveTime;
    m->descriptor = &g_CoachStandMove;
    m->moveTime = 0.0f;
    m->stateIndex = 0;
    // The stand's start function doesn't touch the lock, so a lock left by the old move would
    // otherwise hold through the stand.
    Mvs_SetLocked(m, false);
    Mvs_CoachStandStartFunction(coach);
    return 1;
}

int Mvs_IsCoachTurnMove(const SimEntity* coach)
{
    // A null coach or move gives a null descriptor, which matches none of the four turns, so the
    // answer is 0.
    const MoveDescriptor* d = coach && coach->move ? coach->move->descriptor : nullptr;
    return d == &g_CoachQuarterTurnPosMove || d == &g_CoachQuarterTurnNegMove || d == &g_CoachHalfTurnNegMove ||
                   d == &g_CoachHalfTurnPosMove
               ? 1
               : 0;
}

void Mvs_UnlockCoachMove(SimEntity* coach)
{
    if (coach)
        Mvs_SetLocked(coach->move, false);
}

const MoveDescriptor* Mvs_PickCoachTurnMove(int32_t difference)
{
    // Wraps the difference to a signed 16-bit angle, where 65536 is a full turn. A difference of
    // 50000 becomes -15536, which is below -8192 but not below -16384, so the negative quarter
    // turn is chosen. The half turns are tested first because their ranges lie inside those of the
    // quarter turns; exactly 8192 still gives no turn.
    const int32_t d = int32_t(int16_t(uint16_t(uint32_t(difference) & 0xFFFFu)));
    if (d > 16384)
        return &g_CoachHalfTurnPosMove;
    if (d > 8192)
        return &g_CoachQuarterTurnPosMove;
    if (d < -16384)
        return &g_CoachHalfTurnNegMove;
    if (d < -8192)
        return &g_CoachQuarterTurnNegMove;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Reactions

void Mvs_CoachReactionStartFunction(SimEntity* coach)
{
    Mvs_SetLocked(coach->move, true);
    Play(coach, Arena_GetCoachReactionAnim(coach), 0.0f, kAnimBlendTime);
}

void Mvs_CoachNoUpdate(SimEntity*) {}

void Mvs_CoachReactionEndFunction(SimEntity* coach, AnimRef ref, int first, int second)
{
    // As with the stances, the hand-over precedes the notice to the arena.
    Anim_StartRequestedMove(coach, ref, first, second);
    Arena_CoachEndReaction(coach);
}

void Mvs_CoachHeldReactionUpdateFunction(SimEntity* coach)
{
    // Only the lock is lifted here; the animation goes on until another move is started. While the
    // coach's team is on offense the lock stays as it is.
    if (!Arena_IsCoachTeamOnOffense(coach))
        Mvs_SetLocked(coach->move, false);
}

void Mvs_CoachHeldReactionEndFunction(SimEntity* coach, AnimRef ref, int, int)
{
    const KAnimHeader* h = ref ? KAnim_GetHeader(ref, 0) : nullptr;
    // Replays only the tail: an animation of 3.0 seconds restarts at 2.8. One shorter than 0.2
    // seconds, or one without a header, would give a negative time and restarts at 0 instead.
    const float from = (h ? h->duration : 0.0f) - kHeldRepeat;
    Play(coach, ref, from > 0.0f ? from : 0.0f, kAnimBlendTime);
    // Each repeat locks the move again, so the way out is the next update that finds the team off
    // offense.
    Mvs_SetLocked(coach->move, true);
}

// ---------------------------------------------------------------------------
// Stances, stand and turns

void Mvs_CoachStanceAStartFunction(SimEntity* coach) { StanceStart(coach, kStanceA); }
void Mvs_CoachStanceAUpdateFunction(SimEntity* coach) { StanceUpdate(coach, kStanceA); }
void Mvs_CoachStanceAEndFunction(SimEntity* coach, AnimRef ref, int first, int second)
{
    StanceEnd(coach, kStanceA, ref, first, second);
}
void Mvs_CoachStanceBStartFunction(SimEntity* coach) { StanceStart(coach, kStanceB); }
void Mvs_CoachStanceBUpdateFunction(SimEntity* coach) { StanceUpdate(coach, kStanceB); }
void Mvs_CoachStanceBEndFunction(SimEntity* coach, AnimRef ref, int first, int second)
{
    StanceEnd(coach, kStanceB, ref, first, second);
}
void Mvs_CoachStanceCStartFunction(SimEntity* coach) { StanceStart(coach, kStanceC); }
void Mvs_CoachStanceCUpdateFunction(SimEntity* coach) { StanceUpdate(coach, kStanceC); }
void Mvs_CoachStanceCEndFunction(SimEntity* coach, AnimRef ref, int first, int second)
{
    StanceEnd(coach, kStanceC, ref, first, second);
}

void Mvs_CoachStandStartFunction(SimEntity* coach)
{
    PlayCut(coach, kCoachStand);
    // A release left over from an earlier stand would make the first update end this one at once.
    if (SimCoach* c = AsCoach(coach))
        c->releaseStand = 0;
}

void Mvs_CoachStandUpdateFunction(SimEntity* coach)
{
    const SimCoach* c = AsCoach(coach);
    if (c && c->releaseStand)
        Anim_StartRequestedMove(coach, Anim_Ref(kCoachStand), 1, 1);
}

void Mvs_CoachStandEndFunction(SimEntity* coach, AnimRef, int, int)
{
    // The stand has no end of its own: when its animation runs out it is cut in again, unlocked,
    // so another move can replace it.
    Mvs_SetLocked(coach->move, false);
    PlayCut(coach, kCoachStand);
}

void Mvs_CoachTurnStartFunction(SimEntity* coach)
{
    MoveState* m = coach->move;
    const MoveDescriptor* d = m->descriptor;
    // Relies on the move state already holding the new descriptor when the start function runs.
    // The last value, 935, serves the positive half turn and is also the fallback.
    const int32_t anim = d == &g_CoachQuarterTurnPosMove   ? 172
                         : d == &g_CoachQuarterTurnNegMove ? 171
                         : d == &g_CoachHalfTurnNegMove    ? 934
                                                           : 935;
    Mvs_SetLocked(m, true);
    PlayCut(coach, anim);
}
