/*
 * Keeps the game's events in a ring, groups them into possessions and passes each stored event on
 * to the registered listeners. A possession is an index range into the ring plus a summary of
 * score, runs and lead, which EvtLog_StartPossession derives from the possession before it.
 * EvtLog_Update watches the ball and the clocks once a frame and either stores events or fires
 * them straight at the director. A small stage machine, fed by its own listener and by the frame
 * update, follows inside plays from their start to how they end. EvtLog_Init has to run first: it
 * seeds the ring and opens possession 0, which the stamps, serials and searches build on.
 */
#include "Game/sim/EventLog.h"

#include <cmath>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/audio/AudioServices.h"
#include "Game/core/zkmem.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiServices.h"
#include "Platform/ee/ee_list.h"

EventLog g_EventLog = {};
PossessionRecord g_Possessions[kEvtLogPossessions] = {};
int32_t g_CurrentPossessionId = -1;
PossessionRecord* g_CurrentPossession = nullptr;
AnimTimer g_EventLogClock = {};
EventListener* g_EventListeners = nullptr;
EventWatch g_EventWatch = {};
int32_t g_DualStage = 0;
float g_DualStageTimer = 0.0f;
// Handed to the mode code in EvtLog_Init, so it can read events by serial number without touching
// the ring.
const EventLogAccess g_EventLogAccess = {
    EvtLog_GetOldestSerial,          EvtLog_GetNewestSerial,         EvtLog_CopyEventBySerial,
    EvtLog_GetPossessionFirstSerial, EvtLog_GetPossessionLastSerial,
};

namespace {

constexpr float kBasketZ = 1272.54f;
constexpr float kFeetPerCm = 0.0328084f;
constexpr float kNetSoundHeight = 281.94f;
constexpr float kOpenClockLeft = 4.0f;
constexpr float kOpenThreshold = 0.9f;
// Any one of these three animation bits is enough for UpdateOpenPlayers.
constexpr uint32_t kAnimOpenLook = (1u << 4) | (1u << 5) | (1u << 6);
constexpr float kBringUpAfter = 22.0f;
constexpr float kLooseBallAfter = 1.5f;
constexpr float kLooseBallRepeat = 20.0f;
constexpr float kDualStageTimeout = 4.0f;
constexpr int32_t kBallStateRest = 2;
constexpr int32_t kBallStatePass = 5;

EventListener s_dualStageListener = {};

// Adds the size back because % keeps the sign in C++: -1 becomes the last slot, not -1. Callers
// rely on this when they step backwards.
int Wrap(int i) { return ((i % kEvtLogSize) + kEvtLogSize) % kEvtLogSize; }
int FloorMod4(int32_t n) { return ((n % kEvtLogPossessions) + kEvtLogPossessions) % kEvtLogPossessions; }

// The slot just behind the write position. EvtLog_Init leaves a zeroed event in slot 0, so there
// is something to return even before the first store.
const GameEvent& Newest() { return g_EventLog.events[Wrap(g_EventLog.nextIndex - 1)]; }

// The entity type decides which struct the pointer is cast to, which relies on the entity standing
// at its start. Any other type gives null, and the event is then stored without that person.
PlayerRecord* RecordOf(const SimEntity* e)
{
    if (!e)
        return nullptr;
    if (e->type == kSimEntityPlayer)
        return reinterpret_cast<const SimPlayer*>(e)->record;
    if (e->type == kSimEntityBench)
        return reinterpret_cast<const SimBench*>(e)->record;
    return nullptr;
}

SimPlayer* HolderPlayer()
{
    SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    return h && h->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(h) : nullptr;
}

// Multiplying a court Z by this gives a value that is positive in the half being attacked and
// negative in the backcourt. The fallback of 1 keeps the product usable while no team is on
// offence.
int32_t OffenseDirection()
{
    return g_OffenseTeam && g_OffenseTeam->gameState ? g_OffenseTeam->gameState->Direction : 1;
}

float BallZ() { return g_SimBall && g_SimBall->physics ? g_SimBall->physics->position[2] : 0.0f; }

// Events stay in time order even while the log clock is stopped.
float StampTime()
{
    // With the clock stopped at 50.0 and the newest event also at 50.0, the next stamps are about
    // 50.001 and 50.002, so order by time still matches order in the ring.
    const float t = g_EventLogClock.time;
    const float newest = Newest().time;
    if (t > newest)
        return t;
    return float(double(newest) + 0.001);
}

// Possessions share slots by id modulo the record count, so the stored id must match too. An old
// id whose slot has been reused gives null instead of the newer possession.
PossessionRecord* RecordOfId(int32_t id)
{
    if (id < 0)
        return nullptr;
    PossessionRecord* r = &g_Possessions[FloorMod4(id)];
    return r->id == id ? r : nullptr;
}

// The range is half open and may run over the end of the ring. With first 5 and end 2, indexes 6
// and 1 are inside while 2 and 3 are not. Equal ends mean empty, never full.
bool InRange(const PossessionRecord& r, int index)
{
    if (r.firstEventIndex == r.endEventIndex)
        return false;
    if (r.firstEventIndex < r.endEventIndex)
        return index >= r.firstEventIndex && index < r.endEventIndex;
    return index >= r.firstEventIndex || index < r.endEventIndex;
}

// Turns an event pointer back into its ring index. A pointer to a copy, or one not at the start of
// an entry, gives -1, so the possession queries only work on pointers into the ring itself.
int IndexOf(const GameEvent* event)
{
    if (!event)
        return -1;
    const uintptr_t at = reinterpret_cast<uintptr_t>(event);
    const uintptr_t first = reinterpret_cast<uintptr_t>(&g_EventLog.events[0]);
    if (at < first || at >= first + sizeof g_EventLog.events || (at - first) % sizeof(GameEvent))
        return -1;
    return int((at - first) / sizeof(GameEvent));
}

// A shown clock second: rounded up while positive.
int32_t ShownSecond(float v)
{
    // Only NaN differs from itself; it would slip past the range checks below and make the integer
    // cast undefined.
    if (!(v == v))
        return 0;
    const double d = double(v);
    // 3.2 shows as 4 and 0.1 as 1, so 0 appears only when the time is really up. Negative values
    // are cut towards zero: -0.5 gives 0 and -1.5 gives -1.
    const double s = d > 0.0 ? std::ceil(d) : std::trunc(d);
    if (s > 1.0e9)
        return 1000000000;
    if (s < -1.0e9)
        return -1000000000;
    return int32_t(s);
}

bool IsPractice() { return g_GameSettings.GameType == kGameTypePractice; }

// Reports how the play ended and closes the stage machine until UpdateDualStage arms it again.
// Called from the listener, Newest() is the event being delivered, because the ring moves on
// before the callbacks run.
void FireDualStage(int32_t id)
{
    Director_FireGameEvent(id, &Newest());
    g_DualStage = kDualStageEnded;
}

// Restarts the timer as well, so the timeout counts from the latest stage and not from the start
// of the play.
void StartDualStage(int32_t stage)
{
    g_DualStage = stage;
    g_DualStageTimer = 0.0f;
}

// The low three flag bits are compared as one number, so 3 or 5 does not count although bit 0 is
// set.
bool IsLanePass(const GameEvent* pass) { return (pass->flags & 7u) == 1u; }

// Lane distances in whole feet; -1 (nobody holds the ball) is nearer than
// every threshold.
bool FeetAtLeast(int32_t feet, int32_t limit) { return feet >= 0 && feet >= limit; }

// Decides what a pass means for the play under way. A lane pass starts a play when armed; in the
// pass-inside, move-inside and double-team stages another lane pass changes nothing, and the first
// other pass fires the matching passes-out event.
void OnDualStagePass(const GameEvent* pass)
{
    switch (g_DualStage) {
    case kDualStageArmed:
        if (IsLanePass(pass))
            StartDualStage(kDualStagePassInside);
        break;
    case kDualStagePassInside:
        if (!IsLanePass(pass))
            FireDualStage(kEvtDualStagePassInsidePassesOut);
        break;
    case kDualStageAskLowPost: {
        // Only a pass to the player who last asked for the ball in this possession completes the
        // stage. A pass to somebody else leaves it waiting for the timeout.
        const GameEvent* ask = EvtLog_FindLastOfTypeInCurrent(kEvtPlayerAskForBall);
        if (ask && ask->actor && pass->other.Raw() == ask->actor.Raw())
            FireDualStage(kEvtDualStageAskLowPostThrow);
        break;
    }
    case kDualStageMoveInside:
        if (!IsLanePass(pass))
            FireDualStage(kEvtDualStageMoveInsidePassesOut);
        break;
    case kDualStageDoubleTeam:
        if (!IsLanePass(pass))
            FireDualStage(kEvtDualStageDoubleTeamPassesOut);
        break;
    case kDualStageDrive:
        // On a drive the kind of pass does not matter, but once the handler has come near the
        // basket a pass ends the play with no event.
        FireDualStage(kEvtDualStageStartDrivePassesOut);
        break;
    case kDualStageDriveNear:
        g_DualStage = kDualStageEnded;
        break;
    default:
        break;
    }
}

// Runs inside EvtLog_StoreEvent for each stored event. New plays start only from the armed stage,
// so a double team during a drive, for example, does not replace the drive.
void DualStageListener(int32_t, const GameEvent* event)
{
    switch (event->type) {
    case kEvtShoot:
    case kEvtFoul:
    case kEvtSteal:
    case kEvtBallSlapped:
    case kEvtChangeOfPossession:
    case kEvtBallDead:
        g_DualStage = kDualStageEnded;
        break;
    case kEvtPass:
        OnDualStagePass(event);
        break;
    case kEvtBackDownStart:
        // FeetAtLeast is false for -1, so this also passes when no player holds the ball.
        if (g_DualStage == kDualStageArmed && !FeetAtLeast(EvtLog_GetHandlerFeetToBasket(), 12))
            StartDualStage(kDualStageMoveInside);
        break;
    case kEvtDoubleTeam:
        if (g_DualStage == kDualStageArmed)
            StartDualStage(kDualStageDoubleTeam);
        break;
    case kEvtCrossoverExplodeTypeDecided:
        if (g_DualStage == kDualStageArmed && Director_IsDriveEvent(event))
            StartDualStage(kDualStageDrive);
        break;
    case kEvtPlayerAskForBall:
        if (g_DualStage == kDualStageArmed)
            StartDualStage(kDualStageAskLowPost);
        break;
    default:
        break;
    }
}

// Handles what no event announces: the handler carrying the ball out again, the timeout and the
// re-arming.
void UpdateDualStage(float dt)
{
    const int32_t feet = EvtLog_GetHandlerFeetToBasket();
    // After a play has ended, the handler must be at least 18 feet from the basket before another
    // can start. A loose ball gives -1 and does not re-arm.
    if (g_DualStage == kDualStageEnded && FeetAtLeast(feet, 18))
        g_DualStage = kDualStageArmed;
    g_DualStageTimer += dt;
    // Depends on the order of the stage values: whatever lies below kDualStagePassInside has no
    // time limit and nothing to check here.
    if (g_DualStage < kDualStagePassInside)
        return;
    if (g_DualStageTimer > kDualStageTimeout) {
        // Of the stages that time out, only an unanswered call for the ball is worth an event; the
        // others close silently.
        if (g_DualStage == kDualStageAskLowPost)
            Director_FireGameEvent(kEvtDualStageAskLowPostNoThrow, &Newest());
        g_DualStage = kDualStageEnded;
        return;
    }
    switch (g_DualStage) {
    case kDualStagePassInside:
        if (FeetAtLeast(feet, 18))
            FireDualStage(kEvtDualStagePassInsideRunsOut);
        break;
    case kDualStageMoveInside:
        if (FeetAtLeast(feet, 16))
            FireDualStage(kEvtDualStageMoveInsideRunsOut);
        break;
    case kDualStageDrive:
        // Entering the near stage gives the drive a fresh four seconds. From there it takes 18
        // feet, not 11, to count as run out, so hovering around 11 feet fires nothing.
        if (!FeetAtLeast(feet, 11))
            StartDualStage(kDualStageDriveNear);
        break;
    case kDualStageDriveNear:
        if (FeetAtLeast(feet, 18))
            FireDualStage(kEvtDualStageStartDriveRunsOut);
        break;
    default:
        break;
    }
}

// Plays the net sound once for each ball through the net, at the moment it has dropped to the
// given height. Arming is kept apart from playing, so the sound still comes if the ball leaves the
// through-net state while it is above that height.
void UpdateNetSound()
{
    const int32_t state = g_SimBall ? g_SimBall->state : 0;
    if (state == kBallStateThroughNet)
        g_EventWatch.netArmed = 1;
    const float height = g_SimBall && g_SimBall->physics ? g_SimBall->physics->position[1] : 0.0f;
    if (g_EventWatch.netArmed && !g_EventWatch.netPlayed && height <= kNetSoundHeight) {
        Snd_PlayNet();
        g_EventWatch.netPlayed = 1;
    }
    // Waits for the ball to leave the through-net state; clearing the flags earlier would arm
    // again next frame and repeat the sound.
    if (state != kBallStateThroughNet && g_EventWatch.netPlayed) {
        g_EventWatch.netArmed = 0;
        g_EventWatch.netPlayed = 0;
    }
}

// Ticks when the shown second changes, not by counting frames. The ticks go to the director
// directly and take no room in the ring. A clock set back up, say from 5 to 24, also counts as a
// change.
void UpdateClockSeconds()
{
    const int32_t shot = ShownSecond(g_ShotClock);
    if (shot != g_EventWatch.lastShotClockSecond && shot >= 0 && g_GameSettings.RuleShotClock) {
        Director_FireEvent(kEvtShotclockTick);
        Snd_PlayShotClockTick(shot);
    }
    const int32_t game = ShownSecond(g_GameClock);
    if (game != g_EventWatch.lastGameClockSecond && game >= 0) {
        Director_FireEvent(kEvtGameclockTick);
        Snd_PlayShotClockTickAny(game);
    }
    // Asked for on each frame in the last two minutes on the clock, in whichever period, not just
    // when the second changes.
    if (game <= 120 && g_PregameSeqPhase == kPregamePhaseNone && g_SimUpdateMode == kSimModeNormal)
        Hud_ShowScoreBug();
    g_EventWatch.lastShotClockSecond = shot;
    g_EventWatch.lastGameClockSecond = game;
}

void UpdateOpenPlayers()
{
    SimPlayer* holder = HolderPlayer();
    if (!holder || !holder->team || !g_CurrentPossession)
        return;
    // Negative means the ball is still in the backcourt, where nobody is reported open.
    if (BallZ() * float(OffenseDirection()) < 0.0f)
        return;
    const uint32_t anim = holder->ent.anim ? holder->ent.anim->properties : 0;
    if (!(anim & kAnimOpenLook) || !(g_GameClock > kOpenClockLeft))
        return;
    for (SimPlayer* t = holder->team->firstPlayer; t; t = t->nextTeammate) {
        // Slots count from 1 and index openReported below, so a slot outside the range must be
        // dropped here or it would reach past the array.
        if (t == holder || t->slot < 1 || t->slot > kEvtLogOpenSlots)
            continue;
        // One report per teammate and possession; EvtLog_StartPossession clears the flags.
        int32_t& reported = g_CurrentPossession->play.openReported[t->slot - 1];
        if (reported || !Tac_IsOpenForPass(0, t, kOpenThreshold))
            continue;
        reported = 1;
        EvtLog_AddEvent(kEvtPlayerOpen, &t->ent, nullptr, 0);
    }
}

// Reports the ball being brought over the quarter line, once per trip. In stage 2 it waits for the
// ball to go deeper than the line, in stage 0 for it to come back over, in stage 1 for half court.
// Along values of -1000, -800 and 10 lead to stages 0, 1 and 2, with the report at -800; drifting
// back from -800 to -900 does not repeat it.
void UpdateBringUp()
{
    // Skips the opening of a period: with 720 seconds to play, nothing happens until the clock is
    // down to 698.
    if (g_PeriodLength - g_GameClock < kBringUpAfter || g_SimGameState != kGameStateLive)
        return;
    const float along = BallZ() * float(OffenseDirection());
    const float line = float(g_EventWatch.quarterLine);
    switch (g_EventWatch.quarterStage) {
    case 0:
        if (along > -line) {
            g_EventWatch.quarterStage = 1;
            const GameEvent* newest = &Newest();
            // Null while the newest event belongs to no possession, as with the seed event after
            // EvtLog_Init. withBall is then null and differs from either team.
            const PossessionPlay* play = EvtLog_GetPossession(EvtLog_GetPossessionOfEvent(newest));
            SimTeam* tipWinner = g_EventWatch.tipWinnerSide ? &g_AwayTeam : &g_HomeTeam;
            const SimTeam* withBall = play ? static_cast<SimTeam*>(play->teamWithPossession) : nullptr;
            // The order of the two tests matters. The one-time flag is used up only when somebody
            // other than the tip winner has the ball; tested first, it would be spent on a trip
            // that says nothing.
            if (withBall != tipWinner && EvtLog_TestAndSetTipoffLine() == 0)
                Director_FireGameEvent(kEvtPostTipoffBlabberTeam2, newest);
            const int32_t s = g_SimBall ? g_SimBall->state : 0;
            if (s == kBallStateHeld || s == kBallStatePass)
                Director_FireGameEvent(kEvtBallCrossQuarterCourtLine, newest);
        }
        break;
    case 1:
        if (along > 0.0f)
            g_EventWatch.quarterStage = 2;
        break;
    case 2:
        if (along < -line)
            g_EventWatch.quarterStage = 0;
        break;
    default:
        break;
    }
}

void UpdateLooseBall(float dt)
{
    g_EventWatch.looseTimer += dt;
    if (HolderPlayer() || g_SimGameState != kGameStateLive)
        return;
    const int32_t s = g_SimBall ? g_SimBall->state : 0;
    if (s != kBallStateRest && s != kBallStateLoose) {
        g_EventWatch.looseTimer = 0.0f;
        return;
    }
    if (g_EventWatch.looseTimer < kLooseBallAfter)
        return;
    // Looks only in the current possession, so the 20-second wait does not carry over into the
    // next one.
    const GameEvent* last = EvtLog_FindLastOfTypeInCurrent(kEvtLooseBall);
    if (last && EvtLog_GetTime() - last->time < kLooseBallRepeat)
        return;
    EvtLog_AddEventByRecord(kEvtLooseBall, nullptr, nullptr, 0);
}

int32_t SerialOfIndex(int index)
{
    // Counts the steps from the oldest kept event. With firstIndex 10 holding serial 41, index 13
    // is serial 44; Wrap covers an index that lies beyond the end of the ring.
    return int32_t(EvtLog_GetOldestSerial() + uint32_t(Wrap(index - g_EventLog.firstIndex)));
}

bool IsRetained(uint32_t serial)
{
    return serial < g_EventLog.nextSerial && serial >= EvtLog_GetOldestSerial();
}

// Valid only after IsRetained has accepted the serial; any other would wrap onto an unrelated
// event.
int IndexOfSerial(uint32_t serial)
{
    return Wrap(g_EventLog.firstIndex + int(serial - EvtLog_GetOldestSerial()));
}

const PossessionRecord* RecordHoldingIndex(int index)
{
    return RecordOfId(EvtLog_GetPossessionOfEvent(&g_EventLog.events[index]));
}

} // namespace

// ---------------------------------------------------------------------------
// Lifecycle

void EvtLog_ClearListeners() { g_EventListeners = nullptr; }

// The listener is linked through its own next field, so it must stay alive as long as it is in the
// list. Adding one twice would tie the list into a loop, hence the check, which also lets
// EvtLog_Init run again. The latest added is called first.
void EvtLog_AddListener(EventListener* listener)
{
    using ListenerList = ZkListLink<&EventListener::next>;
    if (listener && !ZkList_Contains<ListenerList>(g_EventListeners, listener))
        ZkList_PushFront<ListenerList>(g_EventListeners, listener);
}

void EvtLog_Init()
{
    g_CurrentPossessionId = -1;
    g_CurrentPossession = nullptr;
    Anim_TimerInit(&g_EventLogClock);
    Anim_TimerLink(&g_EventLogClock, &g_GameClockNode);
    g_EventLogClock.direction = 1;
    Anim_TimerResume(&g_EventLogClock);
    g_EventLogClock.time = 0.0f;
    // Serial 1 belongs to the zeroed event in slot 0, so 2 is the next to hand out. Indexes and
    // serials must start in step, as EvtLog_GetOldestSerial works one out from the other.
    g_EventLog.nextSerial = 2;
    g_EventLog.nextIndex = 1;
    g_EventLog.firstIndex = 0;
    ZkMem_Set(&g_EventLog.events[0], 0, sizeof g_EventLog.events[0]);
    // No id is held until its possession opens.
    for (PossessionRecord& r : g_Possessions) {
        // Must come before EvtLog_StartPossession, which takes firstIndex from the slot's old end
        // index and looks up the previous possession by id.
        r.id = -1;
        r.firstEventIndex = 0;
        r.endEventIndex = 0;
    }
    ZkMem_Set(&g_EventWatch, 0, sizeof g_EventWatch);
    g_EventWatch.quarterLine = 853;
    // The ball first has to go behind the quarter line before a crossing is reported.
    g_EventWatch.quarterStage = 2;
    // Closed: nothing fires until the stage has been reset and then armed.
    g_EventWatch.commentaryStage = 2;
    Mode_RegisterListener(&g_EventLogAccess);
    EvtLog_StartPossession();
    g_DualStage = kDualStageArmed;
    g_DualStageTimer = 0.0f;
    s_dualStageListener.callback = DualStageListener;
    EvtLog_AddListener(&s_dualStageListener);
}

void EvtLog_Shutdown() { Mode_UnregisterListener(); }

void EvtLog_Update(float dt)
{
    // Ahead of the practice check, so the net is heard in practice too while the rest is skipped.
    UpdateNetSound();
    if (IsPractice())
        return;
    UpdateClockSeconds();
    UpdateOpenPlayers();
    // Only the step from backcourt to front is stored. The flag starts at 0, so the first frame
    // never reports a crossing.
    const bool inBackcourt = BallZ() * float(OffenseDirection()) < 0.0f;
    if (g_EventWatch.ballInBackcourt && !inBackcourt)
        EvtLog_AddEventByRecord(kEvtBallCrossHalfCourtLine, nullptr, nullptr, 0);
    g_EventWatch.ballInBackcourt = inBackcourt ? 1 : 0;
    UpdateBringUp();
    UpdateLooseBall(dt);
    UpdateDualStage(dt);
}

// ---------------------------------------------------------------------------
// Storing

void EvtLog_StoreEvent(int32_t type, const float* position, PlayerRecord* actor, PlayerRecord* other,
                       uint32_t flags, float time)
{
    EventLog& log = g_EventLog;
    if (log.nextIndex == log.firstIndex) {
        // The ring caught up with the oldest possession kept: start over.
        for (PossessionRecord& r : g_Possessions) {
            r.firstEventIndex = 0;
            r.endEventIndex = 0;
        }
        // Reset before changing possession, because that stores an event through this same
        // function. The inner call then finds 1 and 0 and goes on instead of recursing again.
        // Serials are not reset, so readers see the dropped events as missing rather than
        // renumbered.
        log.nextIndex = 1;
        log.firstIndex = 0;
        EvtLog_ChangePossession(nullptr, g_OffenseTeam);
        // The change event has just taken a stamp, so the caller's time may now lie before it.
        time = StampTime();
    }
    GameEvent& e = log.events[log.nextIndex];
    // Slots are reused, and what the caller leaves out must read as zero or null, not as the last
    // event's data.
    ZkMem_Set(&e, 0, sizeof e);
    e.type = type;
    e.time = time;
    if (position)
        for (int i = 0; i < 3; ++i)
            e.position[i] = position[i];
    e.flags = flags;
    if (actor)
        e.actor = actor;
    if (other)
        e.other = other;
    // Ring, serial and possession are brought up to date before the callbacks, so a listener can
    // already find this event through Newest() and the possession searches.
    log.nextIndex = Wrap(log.nextIndex + 1);
    log.nextSerial += 1;
    int32_t id = -1;
    if (g_CurrentPossession) {
        g_CurrentPossession->endEventIndex = log.nextIndex;
        id = g_CurrentPossession->id;
    }
    for (EventListener* l = g_EventListeners; l; l = l->next)
        if (l->callback)
            l->callback(id, &e);
}

void EvtLog_AddEventAt(int32_t type, const float* position, const SimEntity* actor, const SimEntity* other,
                       uint32_t flags)
{
    EvtLog_StoreEvent(type, position, RecordOf(actor), RecordOf(other), flags, StampTime());
}

void EvtLog_AddEvent(int32_t type, const SimEntity* actor, const SimEntity* other, uint32_t flags)
{
    // Without an actor or a body the event keeps position zero.
    const float* position = actor && actor->body ? actor->body->position : nullptr;
    EvtLog_AddEventAt(type, position, actor, other, flags);
}

void EvtLog_AddEventByRecord(int32_t type, PlayerRecord* actor, PlayerRecord* other, uint32_t flags)
{
    EvtLog_StoreEvent(type, nullptr, actor, other, flags, StampTime());
}

void EvtLog_StartPossession()
{
    const int32_t id = g_CurrentPossessionId + 1;
    PossessionRecord& r = g_Possessions[FloorMod4(id)];
    // The slot being reused held the oldest possession, and its end is where the next oldest
    // begins. Moving firstIndex there lets go of the old events, and it has to be read before the
    // end index is overwritten below.
    g_EventLog.firstIndex = r.endEventIndex;
    r.firstEventIndex = g_EventLog.nextIndex;
    r.endEventIndex = g_EventLog.nextIndex;
    PossessionPlay& play = r.play;
    const PossessionRecord* previous = RecordOfId(id - 1);
    r.id = id;
    play.period = g_SimPeriod;
    play.gameClockAtStart = g_GameClock;
    play.homeScoreAtStart = g_TeamGameStates[0].Score;
    play.awayScoreAtStart = g_TeamGameStates[1].Score;
    play.attackDirection = OffenseDirection();
    for (int32_t& f : play.openReported)
        f = 0;
    g_CurrentPossessionId = id;
    g_CurrentPossession = &r;
    // With nothing to continue from, the figures start at zero and the offence is taken as it
    // stands.
    if (id == 0 || !previous) {
        play.teamWithPossession = g_OffenseTeam;
        play.homeRunPoints = play.awayRunPoints = 0;
        play.homeRunStartTime = play.awayRunStartTime = 0.0f;
        play.largestHomeLead = play.largestAwayLead = 0;
        play.homeBehindSince = play.awayBehindSince = 0.0f;
        play.leadChangeStreak = 0;
        play.leadChanges = 0;
        return;
    }
    const PossessionPlay& p = previous->play;
    // EvtLog_ChangePossession stored this event while the previous possession was still current,
    // so it is searched under id - 1.
    const GameEvent* c = EvtLog_FindLastOfType(id - 1, kEvtChangeOfPossession);
    if (!c) {
        // Without a change of possession the situation carries on from the
        // possession before, not from whatever the reused slot last held.
        play.teamWithPossession = p.teamWithPossession;
        play.homeRunPoints = p.homeRunPoints;
        play.homeRunStartTime = p.homeRunStartTime;
        play.largestHomeLead = p.largestHomeLead;
        play.homeBehindSince = p.homeBehindSince;
        play.awayRunPoints = p.awayRunPoints;
        play.awayRunStartTime = p.awayRunStartTime;
        play.largestAwayLead = p.largestAwayLead;
        play.awayBehindSince = p.awayBehindSince;
        play.leadChangeStreak = p.leadChangeStreak;
        play.leadChanges = p.leadChanges;
        return;
    }
    SimTeam* withBall = c->flags ? &g_AwayTeam : &g_HomeTeam;
    play.teamWithPossession = withBall;
    // Home margin at the start of this possession and of the one before. At 50 to 54, m is -4, and
    // the away side's largest lead becomes at least 4.
    const int32_t m = play.homeScoreAtStart - play.awayScoreAtStart;
    const int32_t pm = p.homeScoreAtStart - p.awayScoreAtStart;
    play.largestHomeLead = p.largestHomeLead > m ? p.largestHomeLead : m;
    play.largestAwayLead = p.largestAwayLead > -m ? p.largestAwayLead : -m;
    const GameEvent* made = EvtLog_FindLastOfType(id - 1, kEvtMadeShot);
    // Leaving a tie counts as a lead change: from 0-0 to 2-0, pm is 0 and m is 2, so leadChanges
    // goes to 1. Falling back to a tie counts as none and only clears the behind times.
    if (m > 0 && pm <= 0) {
        play.homeBehindSince = 0.0f;
        play.awayBehindSince = c->time;
        play.leadChanges = p.leadChanges + 1;
        play.leadChangeStreak = p.leadChangeStreak + 1;
    } else if (m < 0 && pm >= 0) {
        play.awayBehindSince = 0.0f;
        play.homeBehindSince = c->time;
        play.leadChanges = p.leadChanges + 1;
        play.leadChangeStreak = p.leadChangeStreak + 1;
    } else if (m == 0) {
        play.homeBehindSince = 0.0f;
        play.awayBehindSince = 0.0f;
        play.leadChanges = p.leadChanges;
        play.leadChangeStreak = p.leadChangeStreak;
    } else {
        play.homeBehindSince = p.homeBehindSince;
        play.awayBehindSince = p.awayBehindSince;
        play.leadChanges = p.leadChanges;
        // A basket that leaves the lead where it was ends the streak of lead changes.
        play.leadChangeStreak = made ? 0 : p.leadChangeStreak;
    }
    // No basket means no run was extended or broken. This also puts the streak back to its earlier
    // value, whichever branch above was taken, while leadChanges keeps its new count.
    if (!made) {
        play.homeRunPoints = p.homeRunPoints;
        play.homeRunStartTime = p.homeRunStartTime;
        play.awayRunPoints = p.awayRunPoints;
        play.awayRunStartTime = p.awayRunStartTime;
        play.leadChangeStreak = p.leadChangeStreak;
        return;
    }
    const int32_t madeIn = EvtLog_GetPossessionOfEvent(made);
    const PossessionPlay* scoredIn = EvtLog_GetPossession(madeIn);
    const GameEvent* shoot = EvtLog_FindLastOfType(madeIn, kEvtShoot);
    // The points sit in bits 20 and 21 of the shot's flags: 0x200000 gives 2. Without a shoot
    // event the basket adds 0.
    const int32_t points = shoot ? int32_t((shoot->flags >> 20) & 3u) : 0;
    const bool homeScored = scoredIn && scoredIn->teamWithPossession.Raw() == Ee_AddrOf(&g_HomeTeam);
    if (homeScored) {
        // Points add to the scorer's run and wipe out the other side's. A home run of 4 plus a
        // three becomes 7 and keeps its start time; a run that starts from 0 takes the time of the
        // change of possession.
        play.homeRunPoints = p.homeRunPoints + points;
        play.homeRunStartTime = p.homeRunPoints ? p.homeRunStartTime : c->time;
        play.awayRunPoints = 0;
        play.awayRunStartTime = 0.0f;
    } else {
        play.awayRunPoints = p.awayRunPoints + points;
        play.awayRunStartTime = p.awayRunPoints ? p.awayRunStartTime : c->time;
        play.homeRunPoints = 0;
        play.homeRunStartTime = 0.0f;
    }
}

void EvtLog_ChangePossession(SimTeam*, SimTeam* to)
{
    // Stored first, so it closes the old possession; the other way round, EvtLog_StartPossession
    // would not find it and would carry the old situation on. Anything but the home team, null
    // included, is written as 1.
    EvtLog_AddEventByRecord(kEvtChangeOfPossession, nullptr, nullptr, to != &g_HomeTeam ? 1u : 0u);
    EvtLog_StartPossession();
}

// ---------------------------------------------------------------------------
// Queries

float EvtLog_GetTime() { return g_EventLogClock.time; }

const GameEvent* EvtLog_GetNewestEvent() { return &Newest(); }

int32_t EvtLog_GetCurrentPossessionId() { return g_CurrentPossessionId; }

const PossessionPlay* EvtLog_GetPossession(int32_t id)
{
    const PossessionRecord* r = RecordOfId(id);
    return r ? &r->play : nullptr;
}

int32_t EvtLog_GetPossessionOfEvent(const GameEvent* event)
{
    const int index = IndexOf(event);
    const int32_t c = g_CurrentPossessionId;
    if (index < 0 || c < 0)
        return -1;
    const int s = FloorMod4(c);
    for (int k = 0; k < kEvtLogPossessions; ++k) {
        if (!InRange(g_Possessions[k], index))
            continue;
        // Works out the id from the slot. With four records and c = 9, s is 1: slots 0 and 1 hold
        // 8 and 9, slots 2 and 3 still hold 6 and 7 from the round before. Early in the game this
        // turns negative for slots not used yet.
        const int32_t id = k <= s ? c - s + k : c - s - kEvtLogPossessions + k;
        return id >= 0 ? id : -1;
    }
    return -1;
}

int EvtLog_IsEventExpired(const GameEvent* event) { return EvtLog_GetPossessionOfEvent(event) == -1 ? 1 : 0; }

const GameEvent* EvtLog_FindFirstOfType(int32_t id, int32_t type)
{
    const PossessionRecord* r = RecordOfId(id);
    if (!r)
        return nullptr;
    for (int i = r->firstEventIndex; i != r->endEventIndex; i = Wrap(i + 1))
        if (g_EventLog.events[i].type == type)
            return &g_EventLog.events[i];
    return nullptr;
}

const GameEvent* EvtLog_FindLastOfType(int32_t id, int32_t type)
{
    const PossessionRecord* r = RecordOfId(id);
    // The backward walk looks at a slot before testing for the first one, so an empty range has to
    // be turned away here.
    if (!r || r->firstEventIndex == r->endEventIndex)
        return nullptr;
    for (int i = Wrap(r->endEventIndex - 1);; i = Wrap(i - 1)) {
        if (g_EventLog.events[i].type == type)
            return &g_EventLog.events[i];
        if (i == r->firstEventIndex)
            return nullptr;
    }
}

const GameEvent* EvtLog_FindLastOfTypeInCurrent(int32_t type)
{
    return EvtLog_FindLastOfType(g_CurrentPossessionId, type);
}

const GameEvent* EvtLog_FindNextOfType(int32_t id, int32_t type, const GameEvent* after)
{
    const PossessionRecord* r = RecordOfId(id);
    if (!r)
        return nullptr;
    // Null means start from the beginning, so a caller can loop by feeding back the last result.
    // EvtLog_FindPrevOfType has no such start and returns null for it.
    if (!after)
        return EvtLog_FindFirstOfType(id, type);
    const int from = IndexOf(after);
    if (from < 0 || !InRange(*r, from))
        return nullptr;
    for (int i = Wrap(from + 1); i != r->endEventIndex; i = Wrap(i + 1))
        if (g_EventLog.events[i].type == type)
            return &g_EventLog.events[i];
    return nullptr;
}

const GameEvent* EvtLog_FindPrevOfType(int32_t id, int32_t type, const GameEvent* before)
{
    const PossessionRecord* r = RecordOfId(id);
    const int from = IndexOf(before);
    // The first event of the possession has nothing before it; stepping back would leave the range
    // and walk round the ring.
    if (!r || from < 0 || !InRange(*r, from) || from == r->firstEventIndex)
        return nullptr;
    for (int i = Wrap(from - 1);; i = Wrap(i - 1)) {
        if (g_EventLog.events[i].type == type)
            return &g_EventLog.events[i];
        if (i == r->firstEventIndex)
            return nullptr;
    }
}

uint32_t EvtLog_GetOldestSerial()
{
    const EventLog& log = g_EventLog;
    // The next serial less the number of kept events. In a ring of 100 with first 95, next 5 and
    // next serial 1000, the sum gives 1090 and taking off the size gives 990, ten events back.
    // Unsigned wraparound makes the negative difference work.
    uint32_t oldest = log.nextSerial + uint32_t(log.firstIndex - log.nextIndex);
    if (log.firstIndex > log.nextIndex)
        oldest -= kEvtLogSize;
    return oldest;
}

uint32_t EvtLog_GetNewestSerial() { return g_EventLog.nextSerial - 1; }

int32_t EvtLog_CopyEventBySerial(uint32_t serial, GameEvent* out)
{
    // A caller that ignores the result still sees type 0 in its copy. With out null the call
    // merely tests whether the serial is kept.
    if (!IsRetained(serial)) {
        if (out)
            out->type = 0;
        return kEvtLogSerialMissing;
    }
    if (out)
        *out = g_EventLog.events[IndexOfSerial(serial)];
    return 0;
}

int32_t EvtLog_GetPossessionFirstSerial(uint32_t serial)
{
    if (!IsRetained(serial))
        return kEvtLogSerialMissing;
    const PossessionRecord* r = RecordHoldingIndex(IndexOfSerial(serial));
    return r ? SerialOfIndex(r->firstEventIndex) : kEvtLogSerialMissing;
}

int32_t EvtLog_GetPossessionLastSerial(uint32_t serial)
{
    if (!IsRetained(serial))
        return kEvtLogSerialMissing;
    const PossessionRecord* r = RecordHoldingIndex(IndexOfSerial(serial));
    // The end index is one past the last event. If it is 0, the -1 passed on is wrapped to the
    // last slot by SerialOfIndex.
    return r ? SerialOfIndex(r->endEventIndex - 1) : kEvtLogSerialMissing;
}

int32_t EvtLog_GetHandlerFeetToBasket()
{
    SimPlayer* holder = HolderPlayer();
    if (!holder || !holder->ent.body)
        return -1;
    const float* at = holder->ent.body->position;
    // Measured on the floor to the basket under attack, height left out. The result is cut to
    // whole feet: 500 units are 16.4 feet and give 16.
    const float dz = at[2] - float(OffenseDirection()) * kBasketZ;
    const float dist = std::sqrt(at[0] * at[0] + dz * dz);
    return int32_t(dist * kFeetPerCm);
}

// ---------------------------------------------------------------------------
// Presentation hooks

void EvtLog_FireMissedShotCommentary(const GameEvent* event, int32_t directorEventId)
{
    const GameEvent* missed = EvtLog_FindLastOfTypeInCurrent(kEvtMissedShot);
    // Fires only in the armed stage and closes it afterwards, so one arming gives at most one
    // comment.
    if (!missed || g_EventWatch.commentaryStage != 1)
        return;
    const int32_t ids[2] = {kEvtMissedShotCommentary, directorEventId};
    const GameEvent* events[2] = {missed, event};
    // Without an event of its own the caller's director id is dropped and the missed shot goes out
    // alone.
    Director_FireEvents(ids, events, event ? 2 : 1);
    g_EventWatch.commentaryStage = 2;
    ColorCommentary_AllowMissed();
}

void EvtLog_ResetCommentaryStage() { g_EventWatch.commentaryStage = 0; }

void EvtLog_ArmCommentaryStage()
{
    // Arms only from the reset stage. Once closed, it stays closed until
    // EvtLog_ResetCommentaryStage, however often this is called.
    if (g_EventWatch.commentaryStage == 0)
        g_EventWatch.commentaryStage = 1;
}

void EvtLog_CloseCommentaryStage() { g_EventWatch.commentaryStage = 2; }
void EvtLog_SetTipWinnerSide(int32_t side) { g_EventWatch.tipWinnerSide = side; }
int32_t EvtLog_GetTipWinnerSide() { return g_EventWatch.tipWinnerSide; }
int32_t EvtLog_GetJumpBallWonByAway() { return g_EventWatch.jumpBallWonByAway; }

int32_t EvtLog_TestAndSetTipoffLine()
{
    // Returns 0 the first time and 1 from then on, until EvtLog_Init clears the watch.
    const int32_t old = g_EventWatch.tipoffLineDone;
    g_EventWatch.tipoffLineDone = 1;
    return old;
}
