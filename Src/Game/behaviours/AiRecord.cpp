/*
 * Hands out AI records from a fixed pool, sets their starting state for a game and runs the
 * players' face expressions. Start-up zeroes the pool, then gives records to the players, bench,
 * referees, coaches, cheerleaders and extras in that order, with one running index. An expression
 * passes through a single queue slot: a request fills it, and the per-frame update takes it up
 * once the current face has faded out. Times are kept as absolute simulation time, and face timing
 * draws on the shared game random generator.
 */
#include "Game/behaviours/AiRecord.h"

#include "Game/arena/Arena.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/FreeThrows.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Tactics.h"

namespace {

// Entry n of one array is paired with entry n of the other; GiveRecord links them.
AiRecord s_records[kAiRecordPool];
ControlSnapshot s_snapshots[kAiRecordPool];

constexpr float kFaceDefaultPeriod = 0.3f;
constexpr float kFaceFallChance = 0.4f;
constexpr int kFacePresets = 8;

// Seconds for a full rise or fall; a draw of 0.5 gives 0.17.
float DrawFacePeriod() { return 0.095f + 0.15f * ZkRandom_NextFloat(&g_GameRandom); }

// Record and snapshot n, or none beyond the pool.
AiRecord* GiveRecord(SimEntity* e, int n)
{
    // Past the pool the entity's link is cleared, so it holds no stale record. Callers have to
    // cope with null, and their index keeps counting.
    if (n >= kAiRecordPool) {
        e->ai = nullptr;
        return nullptr;
    }
    AiRecord* a = &s_records[n];
    a->snapshot = &s_snapshots[n];
    e->ai = a;
    Bhv_SaveControlSnapshot(e);
    return a;
}

// Phase 1 slot 0 for the first entity of a list; the bit doubles after each
// entity and wraps after 8 into the next slot.
struct PhaseRotation {
    uint32_t phase = 1;
    int32_t slot = 0;
    void Give(AiRecord* a)
    {
        if (a) {
            a->phaseMask = phase;
            a->staggerSlot = slot;
        }
        phase <<= 1;
        if (phase > 8) {
            phase = 1;
            ++slot;
        }
    }
};

void ResetMovementMeasure(AiRecord* a)
{
    ZkMem_Set(a->movement, 0, sizeof a->movement);
    a->movementIndex = 0;
    a->movementSum = 16.0f;
    a->movementMean = 1.0f;
    // The zeroing above left the ratios at 0, which would contradict the stored mean of 1.
    for (AiMovementSample& s : a->movement)
        s.achievedRatio = 1.0f;
}

} // namespace

// Sets only the targets, scaled by the entity's size; the current radius and offset stay as they
// are until other code moves them.
void Bhv_SetReachTarget(SimEntity* entity, float radius)
{
    AiRecord* a = entity ? entity->ai : nullptr;
    if (!a)
        return;
    const float s = entity->scale;
    a->bodyRadiusTarget = s * radius;
    a->bodyOffsetTarget[0] = 0.0f;
    a->bodyOffsetTarget[1] = 0.0f;
    a->bodyOffsetTarget[2] = s * radius - s * kAiBodyOffsetBack;
}

void Bhv_SaveControlSnapshot(SimEntity* entity)
{
    const ControlRecord* c = entity ? entity->control : nullptr;
    ControlSnapshot* s = entity && entity->ai ? entity->ai->snapshot.Get() : nullptr;
    if (c && s)
        Con_CopyInputWords(s, c);
}

void Bhv_RestoreControlSnapshot(SimEntity* entity)
{
    ControlRecord* c = entity ? entity->control : nullptr;
    const ControlSnapshot* s = entity && entity->ai ? entity->ai->snapshot.Get() : nullptr;
    if (c && s)
        Con_CopyInputWords(c, s);
}

// Gives records to the player list from index first and returns the next free index, which the
// start-up continues with for the bench. Phases are assigned afterwards for the players together,
// not through PhaseRotation.
int Bhv_InitPlayerAiRecords(int first)
{
    int n = first;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        AiRecord* a = GiveRecord(&p->ent, n++);
        if (!a)
            continue;
        a->stackDepth = 0;
        // Zero would count as an expression id, so an idle face needs kFaceNone written
        // explicitly.
        for (int32_t& id : a->face.ids)
            id = kFaceNone;
        a->face.phase = kFaceNone;
        a->face.level = 0.0f;
        Bhv_SetReachTarget(&p->ent, kAiBodyRadius);
        // Current values start equal to their targets, so a new record has no gap to close.
        a->bodyRadius = a->bodyRadiusTarget;
        ZkMem_Copy(a->bodyOffset, a->bodyOffsetTarget, sizeof a->bodyOffset);
        // The pool was zeroed for the game; these words start at 0 all the
        // same when a player's record is built again.
        a->steerResultKind = 0;
        ZkMem_Set(a->steerTarget, 0, sizeof a->steerTarget);
        a->blockingPlayer = nullptr;
        a->secondAvoidRadius = 0.0f;
        ZkMem_Set(a->probeOffset, 0, sizeof a->probeOffset);
        ZkMem_Set(a->headingHistory, 0, sizeof a->headingHistory);
        a->headingHistoryCount = 0;
        a->headingHistoryValid = 0;
        a->footHalfWidthTarget = a->footHalfWidth = 0.0f;
        a->footHalfLengthTarget = a->footHalfLength = 0.0f;
        ZkMem_Set(a->footCentreTarget, 0, sizeof a->footCentreTarget);
        ZkMem_Set(a->footCentre, 0, sizeof a->footCentre);
        ZkMem_Set(a->footCentreVelocity, 0, sizeof a->footCentreVelocity);
        ZkMem_Set(&a->capsule, 0, sizeof a->capsule);
        a->lastCrossoverTime = a->crossoverLockout = 0.0f;
        a->crossoverCount = a->crossoverStalled = a->crossoverBeaten = 0;
        a->postUpWindowStart = a->lastBackDownEnd = 0.0f;
        a->backDownCount = 0;
        a->screenStartTime = a->lastScreenContact = 0.0f;
        a->flags = kAiFlagLooseBallCatch;
        a->crossoverCooldown = 0.0f;
        a->offenceFlags = 0;
        a->lastPasser = nullptr;
        a->lastPasserTimer = 0.0f;
        a->chaseLockout = 0.0f;
        a->driveCooldown = 0.0f;
        Bhv_SaveControlSnapshot(&p->ent);
        Tac_ResetDefenderState(p);
        ResetMovementMeasure(a);
    }
    Bhv_AssignUpdatePhases();
    Bhv_ResetInboundState();
    return n;
}

void Bhv_InitAiRecords()
{
    Bhv_ResetAiScheduler();
    Bhv_ResetStoppageState();
    Bhv_ResetOffenseState();
    Zone_InitSets();
    // Zeroing has to come before any record is given out, since it would also wipe the snapshot
    // links and starting values.
    ZkMem_Set(s_records, 0, sizeof s_records);
    ZkMem_Set(s_snapshots, 0, sizeof s_snapshots);
    int n = Bhv_InitPlayerAiRecords(0);

    // Each list gets its own rotation, so its first entity starts again at phase 1, slot 0.
    PhaseRotation bench;
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench) {
        AiRecord* a = GiveRecord(&b->ent, n++);
        bench.Give(a);
        if (a) {
            a->flags = kAiFlagLooseBallCatch;
            a->offenceFlags = 0;
        }
    }
    Bhv_InitBenchReactions();
    g_BhvFreeThrowsAdministered = -100;

    PhaseRotation referees;
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        referees.Give(GiveRecord(&r->ent, n++));
    PhaseRotation coaches;
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        coaches.Give(GiveRecord(&c->ent, n++));
    Arena_InitCoachReactions();
    PhaseRotation cheerleaders;
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        cheerleaders.Give(GiveRecord(&c->ent, n++));
    PhaseRotation extras;
    for (SimEntity* e = g_SimExtraList; e; e = Sim_NextExtraActor(e)) {
        extras.Give(GiveRecord(e, n++));
        // The idle behaviour is started only for an extra that got a record, as the pool may have
        // run out.
        if (e->ai)
            Bhv_StartExtraActorIdle(e);
    }
    FT_LoadRoutines();
}

void Bhv_Shutdown() {}

int Bhv_GetAiFlagBit0(const AiRecord* ai) { return ai && (ai->flags & kAiFlagLooseBallCatch) ? 1 : 0; }

void Bhv_SetAiFlagBit0(AiRecord* ai, int on)
{
    if (!ai)
        return;
    if (on)
        ai->flags |= kAiFlagLooseBallCatch;
    else
        ai->flags &= ~kAiFlagLooseBallCatch;
}

void Bhv_SetChaseLockout(AiRecord* ai, float seconds)
{
    // Stored as the time the lockout ends: 2.5 seconds asked for at time 100 gives 102.5.
    if (ai)
        ai->chaseLockout = g_SimTime + seconds;
}

// Clears the pending action in the record and in the saved snapshot; the live control record is
// not touched here.
void Bhv_ClearAiActionState(SimEntity* entity)
{
    AiRecord* a = entity ? entity->ai : nullptr;
    if (!a)
        return;
    a->flags &= ~(kAiFlagLooseBallCatch | kAiFlagRunNextFrame | kAiFlagLeaveAlone);
    a->lastPasser = nullptr;
    a->lastPasserTimer = 0.0f;
    if (ControlSnapshot* s = a->snapshot.Get()) {
        s->inputFlags = 0;
        s->requestedState = kReqNone;
    }
}

void Bhv_QueueFaceExpression(AiRecord* ai, int32_t id1, int32_t id2, int32_t id3, int32_t animated,
                             float duration, float targetLevel, float weight1, float weight2, float weight3)
{
    if (!ai)
        return;
    AiFaceExpression& f = ai->face;
    // A visible face is cut at once, but its ids remain until the update clears them, and only
    // then is the queued expression taken up. There is one slot, so a later request replaces a
    // waiting one.
    if (f.level > 0.0f)
        Bhv_CutFaceExpression(ai);
    f.queued = 1;
    f.queuedAnimated = animated;
    f.queuedIds[0] = id1;
    f.queuedIds[1] = id2;
    f.queuedIds[2] = id3;
    f.queuedDuration = duration;
    f.queuedTargetLevel = targetLevel;
    f.queuedWeights[0] = weight1;
    f.queuedWeights[1] = weight2;
    f.queuedWeights[2] = weight3;
    f.queuedPeriod = DrawFacePeriod();
}

void Bhv_CutFaceExpression(AiRecord* ai)
{
    if (!ai)
        return;
    AiFaceExpression& f = ai->face;
    f.animated = 0;
    f.level = 0.0f;
    f.phase = 1;
    f.startTime = g_SimTime;
    // With the end only 0.3 seconds away and animation off, the update goes to its fade-out branch
    // almost immediately and frees the ids.
    f.endTime = g_SimTime + kFaceDefaultPeriod;
    f.period = DrawFacePeriod();
}

// Advances the face by one frame. Phase 1 raises the level to its target, 0 holds it and 2 lowers
// it to zero; the last period before the end time overrides all three with a fade-out.
void Bhv_UpdateFaceExpression(SimPlayer* player)
{
    AiRecord* a = player ? player->ent.ai : nullptr;
    if (!a)
        return;
    AiFaceExpression& f = a->face;
    const float now = g_SimTime;
    const float dt = g_SimFrameDt;
    // With no expression showing, this call only loads the queued one; its level starts to move on
    // a later call.
    if (f.ids[0] == kFaceNone) {
        if (!f.queued)
            return;
        f.phase = 1;
        f.animated = f.queuedAnimated;
        f.period = f.queuedPeriod;
        ZkMem_Copy(f.ids, f.queuedIds, sizeof f.ids);
        ZkMem_Copy(f.weights, f.queuedWeights, sizeof f.weights);
        f.targetLevel = f.queuedTargetLevel;
        f.startTime = now;
        f.endTime = now + f.queuedDuration;
        f.queued = 0;
        return;
    }
    const float period = f.animated ? f.period : kFaceDefaultPeriod;
    // An animated face changes its preset only at level zero, where the switch cannot be seen. The
    // queued ids and weights are therefore replaced as soon as a preset is found.
    if (f.level == 0.0f && f.animated) {
        const int r = int(ZkRandom_Next(&g_GameRandom) % uint64_t(kFacePresets));
        if (const EmoFacePreset* preset = Emo_GetFacePreset(r)) {
            f.ids[0] = preset->kind;
            f.ids[1] = preset->groupA;
            f.ids[2] = preset->groupB;
            f.weights[0] = preset->weight;
            f.weights[1] = preset->blend1;
            f.weights[2] = preset->blend2;
        }
    }
    // Fading starts one period before the end, so a full level of 1 reaches zero at about the end
    // time: with a period of 0.3 and 60 frames a second it loses about 0.056 a frame over 18
    // frames. An expression whose duration is shorter than its period fades before it can rise.
    if (f.endTime - period < now) {
        f.level -= dt / period;
        if (f.level <= 0.0f) {
            f.level = 0.0f;
            // Releasing the ids is what lets the next call accept a queued expression.
            for (int32_t& id : f.ids)
                id = kFaceNone;
        }
        return;
    }
    const float step = dt / period;
    switch (f.phase) {
    case 1:
        if (f.level < f.targetLevel) {
            // The last step is cut to the remaining room, so the level does not overshoot its
            // target.
            const float room = f.targetLevel - f.level;
            f.level += room < step ? room : step;
        }
        if (f.targetLevel <= f.level) {
            f.level = f.targetLevel;
            f.period = DrawFacePeriod();
            f.phase = 0;
        }
        break;
    case 2:
        if (f.level > 0.0f)
            f.level -= f.level < step ? f.level : step;
        if (f.level <= 0.0f) {
            f.level = 0.0f;
            f.period = DrawFacePeriod();
            f.phase = 1;
        }
        break;
    case 0:
        // The chance is rolled on each update, so a hold lasts 2.5 updates on average. A face that
        // is not animated draws nothing and holds until its fade-out.
        if (f.animated && ZkRandom_NextFloat(&g_GameRandom) < kFaceFallChance) {
            f.period = DrawFacePeriod();
            f.phase = 2;
        }
        break;
    default:
        break;
    }
}
