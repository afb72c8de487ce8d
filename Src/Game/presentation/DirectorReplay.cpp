/*
 * Runs the director's replay commands by changing the one shared ActionReplayViewer, so what one
 * command leaves there is what later commands read. Lasting commands have a start step that
 * answers running, done or end of script, and an update step that answers again as frame time
 * passes; instantaneous ones simply act. A replay timed to the commentary goes through a chain:
 * the sync event fixes the offset to aim for, the setup plans the rest of the script against the
 * speech still to come, sync begin seeks to the planned start, and the sync waits use up the
 * planned time.
 */
#include "Game/presentation/DirectorReplay.h"

#include "Game/audio/Commentary.h"
#include "Game/camera/ActionReplay.h"
#include "Game/camera/ReplayCapture.h"
#include "Game/camera/ReplayHooks.h"
#include "Game/camera/Telestrator.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/GameEvents.h"

namespace {

// Both special arguments are negative, so they match only after Argument has sign-extended the
// 16-bit value: 0xFFFF becomes -1 and 0xFFFE becomes -2. Only ReplayCmd_StartSyncEvent recognises
// the cue value; FindEvent passes it on like an ordinary event type.
constexpr int32_t kReplayEventArgument = -1;
constexpr int32_t kCueEventArgument = -2;
constexpr float kCircleRadius = 100.0f;
constexpr float kCrossSize = 75.0f;
constexpr int kMarkJoint = 13;
constexpr uint32_t kControlCategory = 0;
constexpr uint32_t kPauseId = 1;

// These are the ids that the code here compares with a command word, when it scans the script
// ahead or tells the sync waits apart. They must match the ids the scripts carry, or the scans
// skip the command silently.
enum ReplayCommandId : uint8_t {
    kIdStart = 16,
    kIdSetRate = 18,
    kIdEventSeek = 20,
    kIdBookmarkAtEvent = 28,
    kIdSyncBegin = 36,
    kIdSyncCommentary = 37,
    kIdSyncEnd = 38,
    kIdFlash = 45,
};

ActionReplayViewer& V() { return g_ActionReplay; }

// The casts keep the low 16 bits and read them as signed, so 0xFFF6 gives -10. Backward seeks and
// backward bookmark moves depend on this.
int32_t Argument(uint32_t parameter) { return int32_t(int16_t(uint16_t(parameter))); }

// The event an argument names: 1 when it exists (out filled).
int FindEvent(int32_t argument, GameEvent* out)
{
    if (argument == kReplayEventArgument) {
        if (V().replayEvent.type == kActionReplayNoEvent)
            return 0;
        *out = V().replayEvent;
        return 1;
    }
    return Replay_FindLastEvent(argument, out);
}

// Null covers two cases: the event was not found, or it has no player in that role. A nonzero
// second picks the event's other player instead of its actor.
const PlayerRecord* EventPlayer(uint32_t parameter, int second)
{
    GameEvent e;
    if (!FindEvent(Argument(parameter), &e))
        return nullptr;
    return second ? e.other.Get() : e.actor.Get();
}

// An event that can't be found leaves the focus as it was, while an event without the wanted
// player moves it to the ball and stores a null player.
void SetFocus(uint32_t parameter, int second)
{
    GameEvent e;
    if (!FindEvent(Argument(parameter), &e))
        return;
    const PlayerRecord* player = second ? e.other.Get() : e.actor.Get();
    V().focus = player ? kActionReplayFocusPlayer : kActionReplayFocusBall;
    V().focusPlayer = player;
}

void SetBackground(uint32_t parameter, int second)
{
    GameEvent e;
    if (!FindEvent(Argument(parameter), &e))
        return;
    // The type and the player are set together, and only once the event is found, so a failed
    // lookup keeps the previous background.
    V().backgroundType = kActionReplayBackgroundPlayer;
    V().backgroundPlayer = second ? e.other.Get() : e.actor.Get();
}

// Where the player's joint is at the playback position: 1 when found.
int MarkPoint(uint32_t parameter, int second, float* point)
{
    const PlayerRecord* player = EventPlayer(parameter, second);
    if (!player || !V().buffer)
        return 0;
    // The lookup also yields a velocity, which the marks don't need.
    float velocity[3];
    return Replay_GetPlayerJoint(V().buffer, Ptr32<const PlayerRecord>(player).Raw(), kMarkJoint, point, velocity);
}

// Draws nothing when the event, player or joint is missing; the script carries on either way.
void Circle(uint32_t parameter, int second)
{
    float point[3];
    if (MarkPoint(parameter, second, point))
        Tele_AddCircle(point, kCircleRadius);
}

void Cross(uint32_t parameter, int second)
{
    float point[3];
    if (MarkPoint(parameter, second, point))
        Tele_AddCross(point, kCrossSize);
}

bool HasBookmark() { return V().bookmark != kActionReplayNoBookmark; }

// The commands after the running one.
const DirectorCommandWord* RestOf(const DirectorScriptRunner* runner, uint32_t* count)
{
    *count = 0;
    if (!runner || !runner->script || runner->commandIndex < 0 ||
        uint32_t(runner->commandIndex) >= runner->script->count)
        return nullptr;
    *count = runner->script->count - uint32_t(runner->commandIndex) - 1;
    // With 5 commands and the runner at index 1, the caller gets 3 commands starting at index 2.
    // On the last command the count is 0 and the pointer must not be read.
    return Director_GetScriptCommands(runner->script) + runner->commandIndex + 1;
}

// Arms the line that the sync setup postponed, once the commentary is free. Clearing
// delayedPending makes this happen once per setup, however many update steps call it.
void PlayDelayedLine()
{
    ActionReplayViewer& v = V();
    if (v.delayedPending && Replay_IsCommentaryFree()) {
        Commentary_ArmDelayedStart(v.delay);
        v.delayedPending = 0;
    }
}

// The sync waits share plannedWait, so time used up by one is not waited again by the next. With
// 0.05 s left and a dt of 0.02 the countdown takes three steps: 0.03, 0.01, then below zero. In
// untilOffset mode the playback position decides instead and plannedWait is not touched.
int32_t SyncStep(float dt)
{
    ActionReplayViewer& v = V();
    if (!v.showing)
        return kDirectorStatusEndScript;
    if (v.sync.untilOffset)
        return v.replayTime >= v.sync.offset ? kDirectorStatusDone : kDirectorStatusRunning;
    v.sync.plannedWait -= dt;
    return v.sync.plannedWait <= 0.0f ? kDirectorStatusDone : kDirectorStatusRunning;
}

} // namespace

// ---------------------------------------------------------------------------
// Sessions

int32_t ReplayCmd_StartSession(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*)
{
    // Tested before the reset, so a refused session leaves the viewer's state alone.
    if (ActionReplay_GetDuration() < kActionReplayMinPlayable)
        return kDirectorStatusEndScript;
    ActionReplay_ResetSession();
    const DirectorEvent* cue = Director_GetCueRecord();
    ActionReplayCue& c = V().cue;
    // Cleared first, so that without a cue record the session holds an empty cue rather than stale
    // values.
    c = {};
    if (cue) {
        c.id = cue->id;
        c.time = cue->time;
        c.possession = cue->possession;
        c.event = cue->event;
    }
    Replay_StampStart();
    Replay_BeginSessionHook();
    return kDirectorStatusRunning;
}

int32_t ReplayCmd_UpdateSession(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*, float)
{
    return Replay_CanStartSession() > 0 ? kDirectorStatusDone : kDirectorStatusEndScript;
}

int32_t ReplayCmd_Start(DirectorScriptRunner* runner, const DirectorCommandWord*, const DirectorCommand*)
{
    // Tries each event seek and event bookmark still ahead in the script. If one names an event
    // that is absent or has a negative offset, the script ends here, before the wipe starts and
    // before the rate is held.
    uint32_t count = 0;
    const DirectorCommandWord* rest = RestOf(runner, &count);
    for (uint32_t i = 0; i < count; ++i) {
        const DirectorCommandWord& w = rest[i];
        if (w.category != kDirectorReplayCategory || (w.id != kIdEventSeek && w.id != kIdBookmarkAtEvent))
            continue;
        GameEvent e;
        if (!FindEvent(Argument(w.parameter), &e) || ActionReplay_EventOffset(&e) < 0.0f)
            return kDirectorStatusEndScript;
    }
    Settings_SetPendingAction(1);
    // The rate stays held while the wipe covers the picture; ReplayCmd_UpdateStart restores it
    // when the countdown runs out.
    ActionReplay_HoldRate();
    V().wipeCountdown = ActionReplay_WipeToCover(0);
    return kDirectorStatusRunning;
}

int32_t ReplayCmd_UpdateStart(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*, float dt)
{
    ActionReplayViewer& v = V();
    if (v.replayEvent.type != kActionReplayNoEvent) {
        // Frames dropped from the old end of the buffer move every offset.
        const float offset = ActionReplay_EventOffset(&v.replayEvent);
        // A negative offset is no usable position, so the last good one stays. If the event slid
        // from 6.0 s to 5.9 s, moved is -0.1, and the sync start, the bookmark and the playback
        // position all shift by it, which keeps them on the same recorded moments.
        if (offset >= 0.0f && offset != v.sync.offset) {
            const float moved = offset - v.sync.offset;
            v.sync.offset = offset;
            v.sync.start += moved;
            if (HasBookmark())
                v.bookmark += moved;
            const float time = v.replayTime + moved;
            ActionReplay_SeekTo(time);
        }
    }
    // Comes before the wipe test, so the line can be armed while the wipe is still running.
    PlayDelayedLine();
    v.wipeCountdown -= dt;
    if (v.wipeCountdown > 0.0f)
        return kDirectorStatusRunning;
    ActionReplay_RestoreRate();
    return kDirectorStatusDone;
}

void ReplayCmd_End(uint32_t, const DirectorCommandWord*, const DirectorCommand*)
{
    if (V().state == kActionReplayPlaying)
        ActionReplay_StartWipeOut();
}

// ---------------------------------------------------------------------------
// Rate and seeking

void ReplayCmd_SetRate(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    V().rate = float(Argument(parameter)) * kActionReplayRateUnit;
    // Drops the hold so that the new rate counts; ReplayCmd_StartSyncSetup would otherwise plan
    // with savedRate.
    V().hold = 0;
}

void ReplayCmd_DeltaSeek(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    ActionReplay_SeekBy(float(Argument(parameter)) * kActionReplayTimeUnit);
}

void ReplayCmd_DeltaSeekCompensated(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    // Scaling by the rate turns seconds on screen into recorded seconds: at rate 0.5 an argument
    // worth 2 s moves playback by 1 s.
    ActionReplay_SeekBy(float(Argument(parameter)) * kActionReplayTimeUnit * V().rate);
}

void ReplayCmd_EventSeek(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    GameEvent e;
    if (FindEvent(Argument(parameter), &e))
        ActionReplay_SeekTo(ActionReplay_EventOffset(&e));
}

void ReplayCmd_BookmarkAtEvent(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    GameEvent e;
    // A missing event is given -1, so it takes the same branch as an event with no position, and
    // either one clears an older bookmark.
    const float offset = FindEvent(Argument(parameter), &e) ? ActionReplay_EventOffset(&e) : -1.0f;
    V().bookmark = offset >= 0.0f ? offset : kActionReplayNoBookmark;
}

void ReplayCmd_MoveBookmark(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    if (HasBookmark())
        V().bookmark += float(Argument(parameter)) * kActionReplayTimeUnit;
}

void ReplayCmd_SeekBookmark(uint32_t, const DirectorCommandWord*, const DirectorCommand*)
{
    if (HasBookmark())
        ActionReplay_SeekTo(V().bookmark);
}

int32_t ReplayCmd_StartWaitForBookmark(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*)
{
    // Without a bookmark there is nothing to wait for, so the script moves on at once.
    return HasBookmark() ? kDirectorStatusRunning : kDirectorStatusDone;
}

int32_t ReplayCmd_UpdateWaitForBookmark(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*,
                                        float)
{
    if (!V().showing)
        return kDirectorStatusEndScript;
    return V().replayTime < V().bookmark ? kDirectorStatusRunning : kDirectorStatusDone;
}

// ---------------------------------------------------------------------------
// Focus, camera and telestration

void ReplayCmd_FocusPrimary(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { SetFocus(p, 0); }
void ReplayCmd_FocusSecondary(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { SetFocus(p, 1); }

void ReplayCmd_FocusBall(uint32_t, const DirectorCommandWord*, const DirectorCommand*)
{
    V().focus = kActionReplayFocusBall;
    V().focusPlayer = nullptr;
}

void ReplayCmd_BackgroundPrimary(uint32_t p, const DirectorCommandWord*, const DirectorCommand*)
{
    SetBackground(p, 0);
}

void ReplayCmd_BackgroundSecondary(uint32_t p, const DirectorCommandWord*, const DirectorCommand*)
{
    SetBackground(p, 1);
}

void ReplayCmd_BackgroundType(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    // The argument is used directly as the type, and the player is cleared so that none is left
    // from an earlier player background.
    V().backgroundType = Argument(parameter);
    V().backgroundPlayer = nullptr;
}

void ReplayCmd_SetCamera(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { ActionReplay_PickCamera(); }

void ReplayCmd_StartTelestration(uint32_t, const DirectorCommandWord*, const DirectorCommand*)
{
    Tele_Start(ActionReplay_GetView());
    // Held until ReplayCmd_EndTelestration restores it, so the two commands belong in pairs.
    ActionReplay_HoldRate();
}

void ReplayCmd_EndTelestration(uint32_t, const DirectorCommandWord*, const DirectorCommand*)
{
    Tele_End();
    ActionReplay_RestoreRate();
}

void ReplayCmd_CirclePrimary(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { Circle(p, 0); }
void ReplayCmd_CircleSecondary(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { Circle(p, 1); }
void ReplayCmd_CrossPrimary(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { Cross(p, 0); }
void ReplayCmd_CrossSecondary(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { Cross(p, 1); }

// ---------------------------------------------------------------------------
// Keeping in time with the commentary

ReplaySyncPlan ReplayCmd_PlanSync(const DirectorCommandWord* from, uint32_t count, float rate, float start,
                                  float remaining, float wipeToCover)
{
    // The start moves back by what will play during the waits, so that playback reaches the given
    // start as the sync ends. Take rate 0.5, start 10, remaining 4 and a wipe of 0.5, with the
    // commands start, sync begin, a 1 s pause and sync end. The script takes 1.5 s and the start
    // becomes 9.5. The missing 2.5 s become the wait and move the start to 8.25; 3.5 s at half
    // speed then cover the 1.75 s up to 10.
    ReplaySyncPlan plan = {0.0f, start, 0.0f, 0.0f};
    bool begun = false, moveStart = true, rateFixed = false;
    // Time before sync begin lengthens the script but doesn't move the start, because the seek to
    // it has not happened yet.
    auto wait = [&](float seconds) {
        plan.scriptTime += seconds;
        if (begun && moveStart)
            plan.start -= rate * seconds;
    };
    for (uint32_t i = 0; from && i < count; ++i) {
        const DirectorCommandWord& w = from[i];
        if (w.category == kControlCategory && w.id == kPauseId) {
            wait(float(Argument(w.parameter)) * kActionReplayTimeUnit);
            continue;
        }
        if (w.category != kDirectorReplayCategory)
            continue;
        if (w.id == kIdSyncEnd)
            break;
        switch (w.id) {
        case kIdStart:
            plan.scriptTime += wipeToCover;
            break;
        case kIdSetRate:
            // A rate change affects the waits after it. From the commentary wait onwards the rate
            // is frozen, so the extra wait is priced at the rate in force there.
            if (!rateFixed)
                rate = float(Argument(w.parameter)) * kActionReplayRateUnit;
            break;
        case kIdSyncBegin:
            begun = true;
            break;
        case kIdSyncCommentary:
            rateFixed = true;
            // The extra wait can fall at this command. If sync begin comes later, the seek follows
            // that wait, so the start must stay put.
            if (!begun)
                moveStart = false;
            break;
        case kIdFlash:
            // Half the time, because ReplayCmd_UpdateFlash lets the script go on after the first
            // half.
            wait(kActionReplayFlashTime * 0.5f);
            break;
        default:
            break;
        }
    }
    if (plan.scriptTime < remaining) {
        plan.wait = remaining - plan.scriptTime;
        if (moveStart)
            plan.start -= rate * plan.wait;
    } else {
        plan.delay = plan.scriptTime - remaining;
    }
    return plan;
}

int32_t ReplayCmd_StartSyncEvent(DirectorScriptRunner*, const DirectorCommandWord* command, const DirectorCommand*)
{
    const int32_t argument = Argument(command->parameter);
    GameEvent e;
    const int found = argument == kCueEventArgument ? Replay_GetCueEvent(&e) : Replay_FindLastEvent(argument, &e);
    if (!found)
        return kDirectorStatusEndScript;
    // Stored for later commands whose argument is -1, and for ReplayCmd_UpdateStart, which
    // measures the event's offset again each step.
    V().replayEvent = e;
    V().sync.offset = ActionReplay_EventOffset(&e);
    return V().sync.offset >= kActionReplayMinPlayable ? kDirectorStatusDone : kDirectorStatusEndScript;
}

int32_t ReplayCmd_StartSyncSetup(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                 const DirectorCommand*)
{
    ActionReplayViewer& v = V();
    uint32_t count = 0;
    const DirectorCommandWord* rest = RestOf(runner, &count);
    // During a hold the rate the script asked for is in savedRate, and that is the one to plan
    // with.
    const float rate = v.hold ? v.savedRate : v.rate;
    const float start = HasBookmark() ? v.bookmark : v.sync.offset;
    const ReplaySyncPlan plan = ReplayCmd_PlanSync(rest, count, rate, start, Commentary_GetRemainingTime(),
                                                   ActionReplay_WipeToCover(0));
    v.sync.start = plan.start;
    v.sync.plannedWait = plan.wait;
    v.sync.untilOffset = command->parameter != 0 ? 1 : 0;
    v.sync.endReached = 0;
    // When the wait follows the playback position the planned delay is dropped, so no line is left
    // pending.
    v.delay = v.sync.untilOffset ? 0.0f : plan.delay;
    v.delayedPending = v.delay > 0.0f ? 1 : 0;
    return kDirectorStatusDone;
}

void ReplayCmd_SyncBegin(uint32_t, const DirectorCommandWord*, const DirectorCommand*)
{
    ActionReplay_SeekTo(V().sync.start);
}

int32_t ReplayCmd_StartSyncWait(DirectorScriptRunner*, const DirectorCommandWord* command, const DirectorCommand*)
{
    const ActionReplayViewer& v = V();
    const bool pending = v.sync.untilOffset ? v.replayTime < v.sync.offset : v.sync.plannedWait > 0.0f;
    if (pending)
        return kDirectorStatusRunning;
    // A wait with nothing pending finishes without an update step, so the end has to be marked
    // here as well as in ReplayCmd_UpdateSyncEnd.
    if (command->id == kIdSyncEnd)
        V().sync.endReached = 1;
    return kDirectorStatusDone;
}

int32_t ReplayCmd_UpdateSyncCommentary(DirectorScriptRunner*, const DirectorCommandWord*,
                                       const DirectorCommand*, float dt)
{
    return SyncStep(dt);
}

int32_t ReplayCmd_UpdateSyncEnd(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*,
                                float dt)
{
    const int32_t status = SyncStep(dt);
    if (status == kDirectorStatusDone)
        V().sync.endReached = 1;
    return status;
}

int32_t ReplayCmd_StartWaitForCommentary(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*)
{
    ActionReplay_HoldRate();
    return kDirectorStatusRunning;
}

int32_t ReplayCmd_UpdateWaitForCommentary(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*,
                                          float)
{
    if (!V().showing)
        return kDirectorStatusEndScript;
    if (!Replay_IsCommentaryFree())
        return kDirectorStatusRunning;
    PlayDelayedLine();
    // Free commentary alone is not enough: the rate stays held until the wipe countdown has run
    // out too.
    if (V().wipeCountdown > 0.0f)
        return kDirectorStatusRunning;
    ActionReplay_RestoreRate();
    return kDirectorStatusDone;
}

// ---------------------------------------------------------------------------
// The orbit and the flash

int32_t ReplayCmd_StartMatrix(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*)
{
    ActionReplay_StartMatrix();
    return kDirectorStatusRunning;
}

int32_t ReplayCmd_UpdateMatrix(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*, float dt)
{
    // The result goes to the director unchanged, so the stepper has to answer in the director's
    // status values.
    return ActionReplay_StepMatrix(dt);
}

int32_t ReplayCmd_StartFlash(DirectorScriptRunner*, const DirectorCommandWord* command, const DirectorCommand*)
{
    V().autoEnd = command->parameter ? 1 : 0;
    ActionReplay_StartFlash();
    return kDirectorStatusRunning;
}

int32_t ReplayCmd_UpdateFlash(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*, float)
{
    if (!V().showing)
        return kDirectorStatusEndScript;
    // The script continues once the first half is over, while the viewer is left to finish the
    // flash.
    return V().flash == kActionReplayFlashFirstHalf ? kDirectorStatusRunning : kDirectorStatusDone;
}
