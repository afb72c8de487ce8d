// The locomotion driver's side of the animation layer: the requested move's
// start at a move's end, the choice and playing of the locomotion records,
// the turn toward the desired heading, and the animation playlists.
#include "Game/anim/Anim.h"
#include "Game/anim/KAnim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/zkmath.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/UserControl.h"

namespace {

// An entity without a control record is treated as wanting heading 0.
int32_t DesiredHeading(const SimEntity* e) { return e->control ? e->control->desiredHeading : 0; }

// The heading held while a directional clip plays goes back to the animation.
void ReleaseHeldHeading(SimEntity* e, MoveState* m)
{
    // Does nothing unless a heading is held, so it can run on every update that is not
    // directional. The caller must have checked e->anim.
    if (!(m->moveFlags & kMoveFlagHeadingHeld))
        return;
    m->moveFlags &= ~kMoveFlagHeadingHeld;
    Anim_SetHeading(e->anim, m->heldHeading);
    m->heading = m->heldHeading & 0xFFFF;
}

float StartRate(SimEntity* e, const LocomotionSpeedBand* band, const LocomotionAnimRecord* r, AnimRef ref)
{
    // A record without a callback plays at its normal rate, 1.
    return r->startCallback ? r->startCallback(e, band, r, ref) : 1.0f;
}

int32_t CountOf(const AnimRef* list)
{
    // Lists end with a null entry, which is not counted; a null list counts as 0.
    int32_t n = 0;
    while (list && list[n])
        ++n;
    return n;
}

// While this holds, both advance functions refuse a step unless a queued list is waiting.
bool HeldByPlaylist(const MoveState* m) { return m->stateFlags & kStateScripted; }

} // namespace

void Anim_StartRequestedMove(SimEntity* entity, AnimRef, int channelA, int channelB)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    ControlRecord* c = entity->control;
    // Runs before the requested code is read below, so a request changed by the callback is the
    // one that starts.
    if (c && c->callback)
        c->callback(c);
    Anim_SwitchToRequestedMove(entity);
    // Only when both channels ended does locomotion choose afresh. If one ended, it is restarted
    // with no animation of its own, and the other keeps playing.
    if (channelA && channelB)
        Anim_UpdateLocomotion(entity);
    else
        Anim_Start(entity, nullptr, channelA, channelB, -1.0f, 0.0f, 0.0f);
}

void Anim_SwitchToRequestedMove(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    Mvs_SetLocked(m, false);
    const int32_t code = Mvs_GetRequestedCode(entity);
    // The descriptor is in place before its start function runs, while stateIndex still holds the
    // old code during that call. The code was read beforehand, so a new request made by the start
    // function does not alter the index stored.
    m->descriptor = Mvs_GetRequestedMove(code);
    if (m->descriptor->start)
        m->descriptor->start(entity);
    m->stateIndex = code;
}

void Anim_SelectLocomotionRecord(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || !m->locomotionSet)
        return;
    const LocomotionSpeedBand* band = Mvs_WalkBands(m->locomotionSet, m->locomotionBand, Mvs_GetDesiredSpeed(entity));
    // The search resumes from the current record while the band is unchanged; a new band, or no
    // record yet, starts from the band's first. This comparison must come before locomotionBand is
    // overwritten, or a band change would go unnoticed.
    const LocomotionAnimRecord* from = band != m->locomotionBand || !m->locomotionRecord ? band->first
                                                                                       : m->locomotionRecord;
    m->locomotionBand = band;
    m->locomotionRecord = Mvs_WalkRecords(from, Mvs_GetLocomotionTurn(entity));
}

void Anim_UpdateLocomotion(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || !entity->anim || !m->locomotionSet)
        return;
    Anim_SelectLocomotionRecord(entity);
    const LocomotionAnimRecord* r = m->locomotionRecord;
    const LocomotionSpeedBand* band = m->locomotionBand;
    if (!r)
        return;
    if (r->kind == kLocoDirectional) {
        // The facing is saved only on entering a directional clip. Saving it on each update would
        // overwrite it with the heading this function sets at its end.
        if (!(m->moveFlags & kMoveFlagHeadingHeld)) {
            m->heldHeading = Anim_GetFacing(entity);
            m->moveFlags |= kMoveFlagHeadingHeld;
        }
    } else {
        ReleaseHeldHeading(entity, m);
    }
    // Such a record hands control to another move: the move time restarts, the move's start
    // function runs, and no locomotion clip is played in this update.
    if (r->kind == kLocoMoveSwitch) {
        if (!r->move)
            return;
        m->moveTime = 0.0f;
        m->descriptor = r->move;
        if (r->move && r->move->start)
            r->move->start(entity);
        return;
    }
    AnimRef ref = r->animation;
    // When idle, overrideAnim comes first, then idleOverrideAnim, which the playlist step fills,
    // then the record's own animation.
    if (r->kind == kLocoIdle) {
        if (m->overrideAnim)
            ref = m->overrideAnim;
        else if (m->idleOverrideAnim)
            ref = m->idleOverrideAnim;
    }
    // Without an update callback the rate is 0, which makes the turn step 0.
    if (r->kind == kLocoIdle || r->kind == kLocoSteered)
        Anim_TurnTowardsDesired(entity, r->updateCallback ? r->updateCallback(entity, band, r, ref) : 0.0f);
    // Choosing anything else drops the override, so it does not resume at the next idle.
    if (ref != m->overrideAnim)
        m->overrideAnim = nullptr;
    if (ref) {
        const float rate = StartRate(entity, band, r, ref);
        AnimState* s = entity->anim;
        // If the current move does not run under locomotion, channel A is left to it and only
        // channel B follows the record.
        const bool drivesA = m->descriptor && (m->descriptor->flags & kMoveDescLocomotion);
        // A channel held at the end of its clip plays it no more.
        const bool restartA = drivesA && (s->chanA.anim.Get() != ref || (s->flags & kAnimStateHeldA));
        const bool restartB = s->chanB.anim.Get() != ref || (s->flags & kAnimStateHeldB);
        if (restartA || restartB) {
            // With both channels under locomotion a channel that restarts
            // alone joins the other one.
            const AnimRef start = drivesA && restartA != restartB ? nullptr : ref;
            Anim_Start(entity, start, restartA, restartB, -1.0f, 0.0f, rate);
        }
        // The flags are read after Anim_Start, so a blend it has just begun also holds back the
        // rate. A channel restarted above already received its rate there.
        if (!(s->flags & (kAnimStateBlendingA | kAnimStateBlendingB))) {
            if (drivesA && !restartA)
                s->chanA.rate = rate;
            if (!restartB)
                s->chanB.rate = rate;
        }
    }
    // The record's own turn is taken off, so desired 0x4000 with a turn of 0x1000 sets 0x3000.
    if (r->kind == kLocoDirectional)
        Anim_SetHeading(entity->anim, DesiredHeading(entity) - r->turn);
}

// Starts the chosen record on both channels at once, whatever its kind; overrides, held headings
// and turning play no part.
void Anim_SnapLocomotion(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || !m->locomotionSet)
        return;
    Anim_SelectLocomotionRecord(entity);
    const LocomotionAnimRecord* r = m->locomotionRecord;
    if (!r || !r->animation)
        return;
    const float rate = StartRate(entity, m->locomotionBand, r, r->animation);
    Anim_StartDirect(entity, r->animation, 1, 1, 0.0f, rate);
}

void Anim_TurnTowardsDesired(SimEntity* entity, float rate)
{
    if (!entity || !(Mvs_GetDesiredSpeed(entity) > 0.0f))
        return;
    // The rate is in heading units per second and is expected to be zero or more: 10000 with a
    // frame time of 0.02 allows a step of 200.
    const int32_t step = ZkMath_RoundHalfAway(g_SimFrameDt * rate);
    MoveState* m = entity->move;
    const int32_t from = m ? m->heading : (entity->anim ? int32_t(entity->anim->heading) : 0);
    // The cast to 16 bits picks the shorter way round. From 0xFF00 to 0x0100 the raw difference is
    // -65024, which becomes 512, a small turn across zero.
    int32_t d = int16_t(DesiredHeading(entity) - from);
    if (d > step)
        d = step;
    if (d < -step)
        d = -step;
    // The same change is added to the move, the animation and the body, so any offset between
    // their headings is kept.
    if (m)
        m->heading = (m->heading + d) & 0xFFFF;
    if (entity->anim)
        Anim_SetHeading(entity->anim, int32_t(entity->anim->heading) + d);
    if (entity->body)
        entity->body->facing = (entity->body->facing + d) & 0xFFFF;
}

void Anim_OnMoveAnimEnd(MoveState* move, SimEntity* entity, AnimRef ref, int channelA, int channelB)
{
    if (!move)
        return;
    if (ref && ref == move->overrideAnim) {
        // Cleared before the update, which would otherwise choose the finished override again. The
        // move's own end function is not called in this case.
        move->overrideAnim = nullptr;
        Anim_UpdateLocomotion(entity);
        return;
    }
    if (move->descriptor && move->descriptor->end)
        move->descriptor->end(entity, ref, channelA, channelB);
}

// ---------------------------------------------------------------------------
// Playlists

AnimRef Anim_PlaylistStart(SimEntity* entity, const BehaviorDescriptor* behaviour, const AnimRef* list, int32_t mode)
{
    if (!entity || !entity->move)
        return nullptr;
    const int32_t count = CountOf(list);
    // The behaviour is pushed only if it is not already present. The playlist fields are written
    // afterwards, so they win over anything the push does to them.
    if (!(entity->ai && Bhv_Find(entity->ai, behaviour)))
        Bhv_Push(entity, behaviour);
    MoveState* m = entity->move;
    // The list is kept by address, so it must outlive its use here.
    m->playlist = list;
    m->playlistCount = count;
    m->playlistMode = mode;
    m->playlistIndex = 0;
    m->playlistQueued = nullptr;
    return count ? list[0] : nullptr;
}

AnimRef Anim_PlaylistCurrent(const SimEntity* entity)
{
    const MoveState* m = entity ? entity->move : nullptr;
    if (!m || !m->playlist || m->playlistIndex < 0 || m->playlistIndex >= m->playlistCount)
        return nullptr;
    return m->playlist[m->playlistIndex];
}

// Follows the order Step uses: the next entry, then the first of a waiting queued list, then this
// list's first again. With three entries and index 2, it looks past the end.
AnimRef Anim_PlaylistPeekNext(const SimEntity* entity)
{
    const MoveState* m = entity ? entity->move : nullptr;
    if (!m || !m->playlist)
        return nullptr;
    if (m->playlistIndex + 1 < m->playlistCount)
        return m->playlist[m->playlistIndex + 1];
    if (m->playlistQueued && m->playlistQueued != m->playlist)
        return m->playlistQueued[0];
    return m->playlistCount ? m->playlist[0] : nullptr;
}

namespace {

// One step on; on a wrap the waiting queued list or the replacement takes over.
AnimRef Step(SimEntity* entity, const AnimRef* queueNext, const AnimRef* replacement)
{
    MoveState* m = entity->move;
    const bool waiting = m->playlistQueued && m->playlistQueued != m->playlist;
    // With three entries, index 2 becomes 3 and wraps to 0; a list change happens only here.
    if (++m->playlistIndex >= m->playlistCount) {
        m->playlistIndex = 0;
        if (waiting) {
            m->playlist = m->playlistQueued;
            m->playlistCount = CountOf(m->playlist);
            m->playlistQueued = queueNext;
        } else if (replacement) {
            m->playlist = replacement;
            m->playlistCount = CountOf(replacement);
            m->playlistQueued = nullptr;
        }
    }
    const AnimRef r = Anim_PlaylistCurrent(entity);
    // The entry after the one returned becomes the idle clip Anim_UpdateLocomotion falls back on.
    if (r)
        m->idleOverrideAnim = Anim_PlaylistPeekNext(entity);
    return r;
}

} // namespace

AnimRef Anim_PlaylistAdvance(SimEntity* entity, const AnimRef* expected, const AnimRef* queued)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || !m->playlist)
        return nullptr;
    const bool waiting = m->playlistQueued && m->playlistQueued != m->playlist;
    // A held playlist moves on only if it is the list the caller expects and another one is
    // waiting.
    if (HeldByPlaylist(m) && !(m->playlist == expected && waiting))
        return nullptr;
    return Step(entity, queued, nullptr);
}

AnimRef Anim_PlaylistAdvanceOrReplace(SimEntity* entity, int allow, const AnimRef* replacement)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || !m->playlist)
        return nullptr;
    const bool waiting = m->playlistQueued && m->playlistQueued != m->playlist;
    if (HeldByPlaylist(m) && !(allow == 1 && waiting))
        return nullptr;
    // With a list already waiting, the replacement is queued behind it at the wrap; otherwise it
    // takes over there directly.
    return Step(entity, replacement, waiting ? nullptr : replacement);
}
