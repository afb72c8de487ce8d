/*
 * Runs the evaluators over the players and keeps the team's message lists in step with the
 * results. Hur_Init hands out the records and must come first; Hur_Update then walks players and
 * slots, asks IsDue about the row's rate and lets UpdateSlot post or withdraw. A message names
 * just the player while the value stays in his record, so a reader needs both a due message in his
 * own list and the subject's current value. The withdrawn bit remembers that the lists were
 * already cleaned, which spares that work on later frames.
 */
#include "Game/teamai/Heuristics.h"

#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/zkmem.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

HurRecord g_HurRecordPool[kHurRecordPool];
int32_t g_HurPlayerCount = 0;

namespace {

// One marker with two uses: as a threshold it means nobody subscribed, as a value it means nothing
// to report. It lies below 0, so it never meets a threshold of 0 or more.
constexpr float kNone = -1.0f;
constexpr uint32_t D = kHurTaskDefence;
constexpr uint32_t O = kHurTaskOffence;
// The rows that carry both bits are on demand, so they never reach the side test in IsExcluded,
// which turns a player away for either bit he fails.
constexpr uint32_t kBoth = kHurTaskDefence | kHurTaskOffence;

int s_recordsGiven = 0;

bool IsSlot(int slot) { return slot >= 0 && slot < kHurSlots; }

int32_t ReportType(int slot) { return kHurReportTypeBase + slot; }

bool IsAbout(const PlayerMsgNode* node, const SimPlayer* subject)
{
    return node->Payload && Msg_GetPlayer(node->Payload) == subject;
}

// Whatever its delivery time.
bool HasQueuedReport(const SimPlayer* holder, const SimPlayer* subject, int slot)
{
    for (const PlayerMsgNode* n = Msg_GetList(holder->ent.messages, ReportType(slot)); n; n = n->Next)
        if (IsAbout(n, subject))
            return true;
    return false;
}

bool HasDueReport(const SimPlayer* reader, const SimPlayer* subject, int slot)
{
    for (const PlayerMsgNode* n = Msg_GetList(reader->ent.messages, ReportType(slot)); n; n = n->Next)
        if (n->DeliveryTime <= g_SimTime && IsAbout(n, subject))
            return true;
    return false;
}

// Every node of the reader's list about the subject.
void RemoveReports(SimPlayer* reader, const SimPlayer* subject, int slot)
{
    PlayerMsgBlock* block = reader->ent.messages;
    // The search starts again from the head after a withdrawal, since the node just found may no
    // longer be in the list.
    for (;;) {
        const PlayerMsgNode* found = nullptr;
        for (const PlayerMsgNode* n = Msg_GetList(block, ReportType(slot)); n && !found; n = n->Next)
            if (IsAbout(n, subject))
                found = n;
        if (!found)
            return;
        Msg_Withdraw(block, ReportType(slot), found->Payload.Get());
    }
}

// Leaves the state word alone: a slot reported before the reset still has its withdrawn bit clear,
// so its next due UpdateSlot cleans the lists.
void ResetSlots(HurRecord* h)
{
    for (int s = 0; s < kHurSlots; ++s) {
        h->thresholds[s] = kNone;
        h->values[s] = kNone;
        h->holdUntil[s] = 0.0f;
    }
}

bool HoldsBall(const SimPlayer* p) { return p->ent.attached != nullptr; }

bool IsExcluded(const HurTask& row, const SimPlayer* p)
{
    if ((row.flags & kHurTaskDefence) && p->team != g_DefenseTeam)
        return true;
    if ((row.flags & kHurTaskOffence) && p->team != g_OffenseTeam)
        return true;
    if ((row.flags & kHurTaskWithBall) && !HoldsBall(p))
        return true;
    return (row.flags & kHurTaskWithoutBall) && HoldsBall(p);
}

bool AiRunsThisFrame(const SimPlayer* p)
{
    const AiRecord* ai = p->ent.ai;
    return ai && ((ai->flags & kAiFlagRunNextFrame) || (ai->phaseMask & g_AiUpdateMask));
}

// The offsets keep the divided rates apart for one player: rate 4 runs on even c, rate 5 on c = 1,
// 5, 9, rate 6 on 3, 11, 19 and rate 7 on 7, 23. The stagger slot shifts c, so different players
// can fall on different frames.
bool IsStaggerDue(int32_t rate, const SimPlayer* p)
{
    const int32_t c = g_AiFrameCounter + (p->ent.ai ? p->ent.ai->staggerSlot : 0);
    switch (rate) {
    case kHurRateWithAi2: return (c & 1) == 0;
    case kHurRateWithAi4: return ((c + 3) & 3) == 0;
    case kHurRateWithAi8: return ((c + 5) & 7) == 0;
    case kHurRateWithAi16: return ((c + 9) & 15) == 0;
    default: return true;
    }
}

// The round robin hands the turn on whether or not the player evaluates.
bool IsRoundRobinDue(HurTask& row, const HurRecord* h, int slot, int32_t p)
{
    if (row.roundRobin != p || row.lastFrame == uint32_t(g_SimFrameNumber))
        return false;
    // A player with no subscriber and his report already withdrawn passes without using up the
    // frame: with the turn at 3 and player 3 passing, player 4 may still run in this walk. If the
    // withdrawn bit is clear he does not pass, because UpdateSlot has a report to take back.
    const bool passes = h->thresholds[slot] == kNone && (h->state[slot] & kHurStateWithdrawn);
    if (!passes)
        row.lastFrame = uint32_t(g_SimFrameNumber);
    if (++row.roundRobin >= g_HurPlayerCount)
        row.roundRobin = 0;
    return !passes;
}

bool IsDue(HurTask& row, const HurRecord* h, int slot, const SimPlayer* player, int32_t p)
{
    switch (row.rate) {
    case kHurRateEveryFrame: return true;
    case kHurRateRoundRobin: return IsRoundRobinDue(row, h, slot, p);
    case kHurRateWithAi:
    case kHurRateWithAi2:
    case kHurRateWithAi4:
    case kHurRateWithAi8:
    case kHurRateWithAi16: return AiRunsThisFrame(player) && IsStaggerDue(row.rate, player);
    default: return false;
    }
}

void Withdraw(SimPlayer* p, HurRecord* h, int slot)
{
    h->state[slot] |= kHurStateWithdrawn;
    Hur_WithdrawReport(p, slot);
}

void UpdateSlot(SimPlayer* p, HurRecord* h, int slot)
{
    const HurTask& row = g_HurTaskTable[slot];
    // Losing the subscriber, the side or the required ball state cleans up once; after that the
    // bit makes this a plain return.
    if (h->thresholds[slot] == kNone || IsExcluded(row, p)) {
        if (!(h->state[slot] & kHurStateWithdrawn)) {
            h->values[slot] = kNone;
            Withdraw(p, h, slot);
        }
        return;
    }
    const float v = row.evaluate ? row.evaluate(p) : kNone;
    h->values[slot] = v;
    // An equal value counts, so 0.0 against a threshold of 0 is reported. The bit is cleared so
    // that a later drop withdraws again.
    if (v >= h->thresholds[slot]) {
        h->state[slot] &= ~kHurStateWithdrawn;
        Hur_PostReport(p, slot, v);
    } else if (!(h->state[slot] & kHurStateWithdrawn)) {
        Withdraw(p, h, slot);
    }
}

} // namespace

// The position in the table is the slot number, which also fixes the message type, so moving a row
// changes both. IsDue refuses the on-demand rows; Hur_EvalSlot can still run them.
HurTask g_HurTaskTable[kHurSlots] = {
    {Hur_EvalPointGuardFree, 0, kHurRateWithAi, 0, 0},      // 0
    {Hur_EvalDriveToBasket, O, kHurRateWithAi4, 0, 0},      // 1
    {Hur_EvalOpenForShot, O, kHurRateWithAi4, 0, 0},        // 2
    {Hur_EvalHelpDefence, D, kHurRateEveryFrame, 0, 0},     // 3
    {Hur_EvalDefensiveGamble, D, kHurRateWithAi2, 0, 0},    // 4
    {Hur_EvalBestOption, O, kHurRateRoundRobin, 0, 0},      // 5
    {Hur_EvalShootNow, O, kHurRateWithAi4, 0, 0},           // 6
    {Hur_EvalDefensiveGamble, O, kHurRateOnDemand, 0, 0},   // 7
    {Hur_EvalCreateShot, O, kHurRateWithAi2, 0, 0},         // 8
    {Hur_EvalTipIn, O, kHurRateWithAi2, 0, 0},              // 9
    {Hur_EvalCrashBoards, 0, kHurRateWithAi2, 0, 0},        // 10
    {Hur_TaskEmpty, 0, kHurRateWithAi4, 0, 0},              // 11
    {Hur_EvalBlowBy, O, kHurRateWithAi2, 0, 0},             // 12
    {Hur_EvalPassToMeChest, kBoth, kHurRateOnDemand, 0, 0}, // 13
    {Hur_EvalPassToMeBounce, kBoth, kHurRateOnDemand, 0, 0}, // 14
    {Hur_EvalPassToMeLob, kBoth, kHurRateOnDemand, 0, 0},   // 15
    {Hur_EvalNothing, kBoth, kHurRateOnDemand, 0, 0},       // 16
    {Hur_EvalPassToMeAlleyOop, kBoth, kHurRateOnDemand, 0, 0}, // 17
    {Hur_EvalProtectBall, O, kHurRateWithAi8, 0, 0},        // 18
    {Hur_EvalAlleyOop, O, kHurRateWithAi2, 0, 0},           // 19
    {Hur_EvalIsolationTarget, O, kHurRateWithAi4, 0, 0},    // 20
    {Hur_EvalDribbleTrap, O, kHurRateWithAi2, 0, 0},        // 21
};

HurRecord* Hur_AllocRecord()
{
    // The pool holds one record per acting entity: a 38th would run past it.
    if (s_recordsGiven >= kHurRecordPool)
        return nullptr;
    HurRecord* h = &g_HurRecordPool[s_recordsGiven++];
    ZkMem_Set(h, 0, sizeof *h);
    ResetSlots(h);
    return h;
}

void Hur_Init()
{
    ZkMem_Set(g_HurRecordPool, 0, sizeof g_HurRecordPool);
    s_recordsGiven = 0;
    int32_t count = 0;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        p->heuristics = Hur_AllocRecord();
        if (p->heuristics)
            ++count;
    }
    // Hur_Update numbers the players with records in list order, so while the list is unchanged
    // its positions run from 0 to this count less 1.
    g_HurPlayerCount = count;
    for (HurTask& row : g_HurTaskTable) {
        row.roundRobin = 0;
        row.lastFrame = 0;
    }
    Hur_ResetPairGridPlayers();
    Hur_ClearPairGrids();
    Hur_ClearContactMemo();
    Hur_SyncPairGrids();
}

void Hur_Update()
{
    Hur_SyncPairGrids();
    int32_t p = 0;
    for (SimPlayer* player = g_SimPlayerList; player; player = player->nextPlayer) {
        HurRecord* h = player->heuristics;
        if (!h)
            continue;   // beyond the pool: nothing to keep for him
        h->plannedPass.kind = 0;
        if (h->countdown > 0.0f) {
            h->countdown -= g_SimFrameDt;
            if (h->countdown < 0.0f)
                h->countdown = 0.0f;
        }
        for (int s = 0; s < kHurSlots; ++s)
            if (IsDue(g_HurTaskTable[s], h, s, player, p))
                UpdateSlot(player, h, s);
        ++p;
    }
}

void Hur_Shutdown() {}

// Takes effect when the slot is next due: setting -1.0 leaves a standing report in the lists until
// UpdateSlot withdraws it.
void Hur_SetThreshold(HurRecord* record, int slot, float threshold)
{
    if (record && IsSlot(slot))
        record->thresholds[slot] = threshold;
}

void Hur_PostReport(SimPlayer* player, int slot, float value)
{
    if (!player || !player->heuristics || !IsSlot(slot))
        return;
    player->heuristics->values[slot] = value;
    // His own list stands for the whole team's. One queued message is enough, since readers fetch
    // the new value from the record written above.
    if (HasQueuedReport(player, player, slot))
        return;
    PlayerMsgPayload* payload = Msg_AllocPayload();
    if (!payload)
        return;
    Msg_SetPlayer(payload, player);
    Msg_Post(player->team, ReportType(slot), payload);
}

void Hur_WithdrawReport(SimPlayer* player, int slot)
{
    if (!player || !player->team || !IsSlot(slot))
        return;
    for (SimPlayer* mate = player->team->firstPlayer; mate; mate = mate->nextTeammate)
        RemoveReports(mate, player, slot);
}

// The thresholds are kept, so a slot that is still subscribed can report again at its next due
// evaluation.
void Hur_ClearTeamSlot(const SimTeam* team, int slot)
{
    if (!team || !IsSlot(slot))
        return;
    for (SimPlayer* p = team->firstPlayer; p; p = p->nextTeammate) {
        if (p->heuristics) {
            p->heuristics->values[slot] = 0.0f;
            p->heuristics->state[slot] |= kHurStateWithdrawn;
        }
        Hur_WithdrawReport(p, slot);
    }
}

float Hur_GetReportedValue(const SimPlayer* reader, const SimPlayer* subject, int slot)
{
    if (!reader || !subject || !subject->heuristics || !IsSlot(slot))
        return kNone;
    return HasDueReport(reader, subject, slot) ? subject->heuristics->values[slot] : kNone;
}

float Hur_EvalSlot(SimPlayer* player, int slot)
{
    if (!player || !IsSlot(slot))
        return kNone;
    const HurRecord* h = player->heuristics;
    // With a due report standing, the stored value is reused; otherwise the evaluator runs now and
    // its result is returned without being stored.
    if (h && h->values[slot] != kNone && HasDueReport(player, player, slot))
        return h->values[slot];
    const HurEvalFn evaluate = g_HurTaskTable[slot].evaluate;
    return evaluate ? evaluate(player) : kNone;
}

void Hur_ResetRecord(SimPlayer* player)
{
    if (player && player->heuristics)
        ResetSlots(player->heuristics);
}

float Hur_EvalNothing(SimPlayer*) { return kNone; }

