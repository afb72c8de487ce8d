/*
 * Plays short reaction sequences and picks celebration lists. A start function draws a row from
 * its table, locks the move and plays the first slot; the end function advances the step and plays
 * the following slot until a zero slot ends the row, then starts the requested move. The update
 * functions cut a reaction short when its hold flag is cleared or, for two of the moves, when a
 * user-controlled player is back in play. The row and step live in the move's parameter words, and
 * the draws come from the shared game random stream.
 */
#include "Game/moves/ReactionMoves.h"

#include "Game/anim/Anim.h"
#include "Game/anim/AnimSample.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/UserControl.h"

namespace {

constexpr uint32_t kEndMarker = 18;
constexpr int kSpecialRosterId = 183;
constexpr int32_t kSpecialFirstAnim = 1090;
constexpr int kOverrideRosterId = 201;

// Set while a reaction leaves through the requested move, so that a request
// still asking for a reaction cannot start one inside the leaving.
int s_leaving = 0;

ReactionStepParams* Params(MoveState* m) { return reinterpret_cast<ReactionStepParams*>(m->params.words); }

bool UserControlled(const SimEntity* e) { return e->control && e->control->port != -1; }

// Gives -1 for anything that is not a player with a record, and that matches neither of the
// special ids.
int RosterId(const SimEntity* e)
{
    const SimPlayer* p = Mvs_AsPlayer(e);
    return p && p->record ? p->record->id : -1;
}

void Play(SimEntity* e, int32_t anim)
{
    Anim_StartBlended(e, Anim_Ref(anim), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
}

// Unlocked, the requested move, then the default move directly.
void Leave(SimEntity* e)
{
    MoveState* m = e->move;
    Mvs_SetLocked(m, false);
    // A counter rather than a flag, so a nested leave does not clear the guard of the outer one.
    // Begin returns early while it is above zero.
    ++s_leaving;
    Anim_StartRequestedMove(e, e->anim ? e->anim->chanA.anim.Get() : nullptr, 1, 1);
    --s_leaving;
    Mvs_SwitchToDefaultMove(e);
}

// The next slot of the row, or 0 past its end.
int32_t SlotAnim(const ReactionStepParams* p, int32_t step)
{
    // A step outside 0 to 4, a null row and a zero slot all read as the end of the row.
    return step >= 0 && step < kReactionSlots && p->row ? p->row->anims[step] : 0;
}

// The table's size is deduced from the array, so the draw covers every row and a table can grow
// without a count being passed along.
template <size_t N>
void Begin(SimEntity* e, const ReactionRow (&rows)[N], bool userLeaves, bool special)
{
    MoveState* m = e->move;
    if (s_leaving)
        return;
    // Only the starts that pass userLeaves take this exit, and not during a whistle, when the
    // reaction plays for users too.
    if (userLeaves && UserControlled(e) && g_SimGameState != kGameStateWhistle) {
        Leave(e);
        return;
    }
    Mvs_SetLocked(m, true);
    // The reaction runs on while this flag is set. Clearing it from elsewhere makes the next
    // update leave.
    m->stateFlags |= kStateReactionHold;
    // Drawn for a table of one row too: lockstep play makes the same draws.
    const uint32_t k = uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(N);
    const ReactionRow* row = &rows[k];
    // The special animation replaces the first slot alone; later slots still come from the drawn
    // row.
    Play(e, special && RosterId(e) == kSpecialRosterId ? kSpecialFirstAnim : row->anims[0]);
    ReactionStepParams* p = Params(m);
    p->step = 0;
    p->row = row;
    m->stateIndex = 0;
}

} // namespace

// Slots not listed are zero by aggregate initialisation, and that zero ends the row. The first six
// rows play two animations, the last three one, and each row is drawn one time in nine.
const ReactionRow g_FoulReactionRows[9] = {{{220, 724}}, {{220, 1482}}, {{220, 51}}, {{724, 217}}, {{1482, 217}},
                                           {{51, 217}},  {{724}},       {{1482}},    {{51}}};
const ReactionRow g_QuickReactionRows[2] = {{{724}}, {{51}}};
const ReactionRow g_SingleReactionRows[1] = {{{1902}}};
const ReactionRow g_BasketReactionRows[9] = {{{327}},        {{405}},        {{2210}},       {{2211}},
                                             {{2339}},       {{2210, 2207}}, {{2211, 2207}}, {{2339, 2210}},
                                             {{2339, 2211}}};

const MoveDescriptor g_FoulReactionMove = {0, Mvs_FoulReactionStartFunction, Mvs_ReactionUpdateFunction,
                                           Mvs_ReactionEndFunction};
const MoveDescriptor g_QuickReactionMove = {0, Mvs_QuickReactionStartFunction, Mvs_ReactionUpdateFunction,
                                            Mvs_ReactionEndFunction};
// This move and the basket one take the user update, matching the userLeaves argument of their
// starts: a user's player skips them at the start and can also drop out later.
const MoveDescriptor g_SingleReactionMove = {0, Mvs_SingleReactionStartFunction, Mvs_UserReactionUpdateFunction,
                                             Mvs_ReactionEndFunction};
const MoveDescriptor g_BasketReactionMove = {0, Mvs_BasketReactionStartFunction, Mvs_UserReactionUpdateFunction,
                                             Mvs_ReactionEndFunction};

void Mvs_FoulReactionStartFunction(SimEntity* entity) { Begin(entity, g_FoulReactionRows, false, false); }
void Mvs_QuickReactionStartFunction(SimEntity* entity) { Begin(entity, g_QuickReactionRows, false, false); }
void Mvs_SingleReactionStartFunction(SimEntity* entity) { Begin(entity, g_SingleReactionRows, true, true); }
void Mvs_BasketReactionStartFunction(SimEntity* entity) { Begin(entity, g_BasketReactionRows, true, true); }

void Mvs_ReactionUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity->move;
    if (!(m->stateFlags & kStateReactionHold)) {
        Leave(entity);
        return;
    }
    if (!entity->anim)
        return;
    const AnimChannel& a = entity->anim->chanA;
    const float t = Anim_FindEventTime(a.anim.Get(), kEndMarker, 0.0f);
    // Written as a negated test so that a marker missing or at zero keeps the update waiting; the
    // row then advances through the end function.
    if (!(t > 0.0f && a.time > t))
        return;
    const ReactionStepParams* p = Params(m);
    if (const int32_t anim = SlotAnim(p, p->step))
        Play(entity, anim);
    else
        Leave(entity);
}

void Mvs_UserReactionUpdateFunction(SimEntity* entity)
{
    // Checked before the common update, so a user gets his player back as soon as the ball is
    // inbounded or live, whatever slot is playing.
    if (UserControlled(entity) && (g_SimGameState == kGameStateInbound || g_SimGameState == kGameStateLive)) {
        Leave(entity);
        return;
    }
    Mvs_ReactionUpdateFunction(entity);
}

void Mvs_ReactionEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    ReactionStepParams* p = Params(entity->move);
    // The step moves on before the lookup. For the row 220, 724 the first end makes it 1 and plays
    // 724; the second makes it 2, finds zero and starts the requested move.
    p->step += 1;
    if (const int32_t anim = SlotAnim(p, p->step))
        Play(entity, anim);
    else
        Anim_StartRequestedMove(entity, ref, first, second);
}

int Mvs_IsInReactionMove(const SimEntity* entity)
{
    const MoveDescriptor* d = entity && entity->move ? entity->move->descriptor : nullptr;
    return d == &g_FoulReactionMove || d == &g_QuickReactionMove || d == &g_SingleReactionMove ||
                   d == &g_BasketReactionMove
               ? 1
               : 0;
}

int Mvs_IsInEmoteMove(const SimEntity* entity) { return Mvs_IsInReactionMove(entity); }

// ---------------------------------------------------------------------------
// Celebration pickers

namespace {

// Keeps the list the entity already uses if it is in the table, so repeated calls do not switch
// celebrations midway; otherwise one is drawn evenly.
template <size_t N>
const LocomotionHeightClass* PickCelebration(SimEntity* entity, const LocomotionHeightClass* const (&table)[N])
{
    // The id is tested first, so the random number is drawn for this one player alone and the
    // stream is untouched for the others.
    if (RosterId(entity) == kOverrideRosterId && ZkRandom_NextFloat(&g_GameRandom) < 1.0f)
        return g_CelebrationListOverride;
    const LocomotionHeightClass* current = entity && entity->move ? entity->move->locomotionClass : nullptr;
    for (const LocomotionHeightClass* list : table)
        if (list == current)
            return list;
    // The cast to unsigned keeps the index in range even when the generator returns a negative
    // number.
    return table[uint32_t(ZkRandom_Next(&g_GameRandom)) % uint32_t(N)];
}

// Lists A and C stand in both this table and the home one, so a class picked from one can be kept
// by the other.
const LocomotionHeightClass* const kAwayCelebrations[] = {g_CelebrationListC, g_CelebrationListA};
const LocomotionHeightClass* const kHomeCelebrations[] = {g_CelebrationListA, g_CelebrationListB, g_CelebrationListC,
                                                          g_CelebrationListD};
const LocomotionHeightClass* const kSharedCelebrations[] = {g_CelebrationListE, g_CelebrationListF,
                                                            g_CelebrationListG};

} // namespace

const LocomotionHeightClass* Mvs_PickAwayCelebrationList(SimEntity* entity)
{
    return PickCelebration(entity, kAwayCelebrations);
}

const LocomotionHeightClass* Mvs_PickHomeCelebrationList(SimEntity* entity)
{
    return PickCelebration(entity, kHomeCelebrations);
}

const LocomotionHeightClass* Mvs_PickSharedCelebrationList(SimEntity* entity)
{
    return PickCelebration(entity, kSharedCelebrations);
}
