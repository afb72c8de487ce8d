// The alley-oop pass: a lob toward the rim for a team-mate who catches it in
// the air and finishes. The pass asks the finish module where and when the
// receiver will catch, plays a lob animation and starts the receiver's finish
// alongside; the release throws through the lob launcher.
#include <algorithm>
#include <cstring>

#include "Game/anim/Anim.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/PassInternal.h"
#include "Game/moves/PassMoves.h"
#include "Game/moves/RimFinish.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/Heuristics.h"

using namespace pass_internal;

// Only the start is special; the pass then runs on the shared pass update and end.
const MoveDescriptor g_AlleyOopPassMove = {0, Mvs_AlleyOopPassMoveStart, Mvs_PassUpdateFunction, Mvs_PassEndFunction};

// Ratings fall from row to row and the last one is 0, so the first row at or below the passer's
// rating is the right one.
const AlleyOopChanceRow g_AlleyOopChanceTables[3][4] = {
    {{90, 0.5f}, {80, 0.4f}, {70, 0.25f}, {0, 0.15f}},   // skill 0
    {{90, 0.7f}, {80, 0.5f}, {70, 0.25f}, {0, 0.15f}},   // skill 1
    {{90, 0.9f}, {80, 0.7f}, {70, 0.5f}, {0, 0.2f}},     // skill 2
};

// The last roll for each pair, by passer slot and receiver slot. Both teams share the cells, which
// is why each one also stores the two entities.
AlleyOopMemory g_AlleyOopMemory[5][5];

namespace {

constexpr int32_t kAlleyOopMessage = 33;
// A third of a full turn of 65536, so 120 degrees to either side.
constexpr int32_t kAlleyOopWindow = 21845;
constexpr int32_t kPassCode = 5;
constexpr int32_t kFollowUpCode = 34;
constexpr float kMemorySeconds = 1.0f;
constexpr float kHalfCourtZ = 1298.575f;

bool AiControlled(const SimEntity* e) { return !e->control || e->control->port == -1; }

// Slots count from 1 and are clamped into the memory table's range; an entity that is not a player
// gets index 0.
int TeamIndex(const SimEntity* e)
{
    const SimPlayer* p = Mvs_AsPlayer(e);
    return p ? std::clamp(int(p->slot) - 1, 0, 4) : 0;
}

// The -1 for a player without heuristics lies below the -0.5 at which the passer's search begins,
// so such a sender is not chosen.
float SlotValue(SimPlayer* p) { return p && p->heuristics ? p->heuristics->values[kHurSlotAlleyOop] : -1.0f; }
float SlotThreshold(const SimPlayer* p)
{
    return p && p->heuristics ? p->heuristics->thresholds[kHurSlotAlleyOop] : 0.0f;
}

// The passer switches straight into a move: previous move saved, time 0.
void SwitchDirect(SimEntity* p, const MoveDescriptor* d, int32_t index)
{
    // This bypasses Mvs_StartMove, so no start function runs here and the caller must call it. The
    // old descriptor and time have to be saved before they are overwritten.
    MoveState* m = p->move;
    m->previousDescriptor = m->descriptor;
    m->previousMoveTime = m->moveTime;
    m->descriptor = d;
    m->stateIndex = index;
    m->moveTime = 0.0f;
}

} // namespace

float Mvs_GetAlleyOopReleaseLead() { return g_AlleyOopReleaseLead; }

void Mvs_ClearAlleyOopMemory()
{
    std::memset(g_AlleyOopMemory, 0, sizeof g_AlleyOopMemory);
    Mvs_ClearOneTouchPasser();
}

int Mvs_IsAlleyOopWindowOpen(SimEntity* passer, SimEntity* receiver)
{
    if (!passer || !receiver)
        return 0;
    float ahead[3];
    // Judged by where the receiver will be in half a second. If that is 90 degrees (16384) off the
    // passer's facing the window is open; straight behind him (32768) it is closed.
    Hur_PredictPosition(ahead, receiver, 0.5f);
    const int32_t d = ZkMath_Signed16(BearingXZ(PosOf(passer), ahead) - int32_t(Anim_GetFacing(passer)));
    return d <= kAlleyOopWindow && d >= -kAlleyOopWindow ? 1 : 0;
}

float Mvs_GetAlleyOopChance(int32_t passRating, int32_t skillLevel)
{
    // A skill level outside the three tables reads the nearest one.
    const AlleyOopChanceRow* rows = g_AlleyOopChanceTables[std::clamp(skillLevel, 0, 2)];
    // For example, rating 85 at skill 1 fails the 90 row and takes the 80 row, a chance of 0.5.
    for (int i = 0; i < 4; ++i)
        if (passRating >= rows[i].rating)
            return rows[i].chance;
    return rows[3].chance;
}

// Rolls once per pair and repeats that answer for kMemorySeconds, so asking every frame does not
// add up to a near-certain yes.
int Mvs_RollAlleyOopChance(SimEntity* passer, SimEntity* receiver)
{
    const SimPlayer* p = Mvs_AsPlayer(passer);
    const SimPlayer* r = Mvs_AsPlayer(receiver);
    if (!p || !r || p->team != r->team)
        return 0;
    AlleyOopMemory& m = g_AlleyOopMemory[TeamIndex(passer)][TeamIndex(receiver)];
    const float age = g_SimTime - m.time;
    // The entities are compared because the other team's players use the same cell. A negative age
    // means the clock has gone back, and the old roll no longer counts.
    if (m.passer.Get() == passer && m.receiver.Get() == receiver && age >= 0.0f && age < kMemorySeconds)
        return m.result;
    const float chance = Mvs_GetAlleyOopChance(Rating(passer, kRstPass, kRatingPass), g_GameSettings.SkillLevel);
    const int result = ZkRandom_NextFloat(&g_GameRandom) < chance ? 1 : 0;
    m.passer = passer;
    m.receiver = receiver;
    m.result = result;
    m.time = g_SimTime;
    return result;
}

// Chooses the receiver and hands over to Mvs_AlleyOopPassStartFunction. An AI passer answers the
// due calls of AI team-mates, while a user's passer rates each team-mate on the spot.
void Mvs_AlleyOopPassMoveStart(SimEntity* passer)
{
    if (!passer || !passer->move)
        return;
    SimPlayer* P = Mvs_AsPlayer(passer);
    SimEntity* receiver = nullptr;
    float best = -0.5f;
    if (AiControlled(passer)) {
        const PlayerMsgBlock* block = passer->messages;
        for (const PlayerMsgNode* n = block ? Msg_FindDue(block, kAlleyOopMessage) : nullptr; n; n = n->Next.Get()) {
            // Later nodes in the list may not be due yet, so each is checked again.
            if (n->DeliveryTime > g_SimTime)
                continue;
            SimPlayer* sender = n->Payload ? Msg_GetPlayer(n->Payload.Get()) : nullptr;
            if (!sender || &sender->ent == passer || !AiControlled(&sender->ent))
                continue;
            // Uses the value already stored in the sender's heuristics; the user's branch below
            // evaluates the slot afresh.
            const float v = SlotValue(sender);
            if (v > best) {
                best = v;
                receiver = &sender->ent;
            }
        }
        if (!receiver)
            return;
    } else {
        for (SimPlayer* t = P && P->team ? P->team->firstPlayer : nullptr; t; t = t->nextTeammate) {
            // Each successful search here overwrites the shared finish plan, so after the loop it
            // need not be the chosen receiver's. The start function plans again for him.
            if (t == P || !Mvs_PrepareAlleyOop(&t->ent))
                continue;
            const float v = Hur_EvalSlot(t, kHurSlotAlleyOop);
            // On equal values a team-mate already in the ball stance takes the place of the
            // earlier choice.
            if ((v == best && Mvs_IsInBallStance(&t->ent)) || v > best) {
                best = v;
                receiver = &t->ent;
            }
        }
        // Without a receiver whose value is above both zero and the passer's threshold, this
        // becomes an ordinary pass. The ball stances are dropped first, and the pass move's start
        // is called by hand because SwitchDirect does not do it.
        if (!receiver || best <= 0.0f || best <= SlotThreshold(P)) {
            for (SimPlayer* t = P && P->team ? P->team->firstPlayer : nullptr; t; t = t->nextTeammate)
                if (t != P)
                    Mvs_SetBallStance(&t->ent, 0);
            if (passer->control)
                passer->control->requestedState = kPassCode;
            SwitchDirect(passer, &g_PassMove, kPassCode);
            g_PassMove.start(passer);
            return;
        }
    }
    if (IsPlayer(passer))
        Mvs_SetDefaultReach(passer);
    Mvs_AlleyOopPassStartFunction(passer, receiver);
}

void Mvs_AlleyOopPassStartFunction(SimEntity* P, SimEntity* R)
{
    if (!P || !P->move || !R || !R->move || !HoldsGameBall(P))
        return;
    if (Mvs_IsLocked(R->move))
        Mvs_PostRequest(R, kFollowUpCode, Mvs_RunAlleyOopCall, 0);
    MoveState* m = P->move;
    PassParams* pp = Mvs_GetPassParams(m);
    pp->receiver = R;
    pp->badPass = 0;
    if (!Mvs_FindAlleyOopFinishForPass(R))
        return;
    float C[3], catchTime = 0.0f, runIn = 0.0f, flight = 0.0f;
    // Read before the finish is scheduled, so the times are durations: the catch counted from the
    // start of the finish clip, run-in and flight from now.
    Mvs_GetAlleyOopFinishInfo(nullptr, C, &catchTime, &runIn, &flight);
    for (int k = 0; k < 3; ++k)
        pp->target[k] = C[k];
    pp->kind = PASSKIND_ALLEYOOP;
    pp->arrivalTime = flight;
    const PassAnimRecord* row = Mvs_ChoosePassAnim(P, R, C, g_PassAnimsAlleyOop, 24, 0, 0);
    // With no matching lob animation, a fallback row is taken according to the hand that holds the
    // ball.
    if (!row)
        row = g_AlleyOopFallbackRows[(m->stateFlags & kStateBallLeft) ? 0 : 1];
    if (!row)
        return;
    for (int k = 0; k < 3; ++k)
        pp->releaseHand[k] = row->releaseHand[k];
    const AnimRef ref = Anim_Ref(row->animation);
    const int32_t oldFacing = Anim_GetFacing(P);
    // The passer is turned so that the clip's throw direction, not his chest, points at the catch
    // point: a bearing of 16384 with a throw angle of 4096 gives a facing of 12288.
    const int32_t facing = (BearingXZ(PosOf(P), C) - row->throwAngle) & 0xFFFF;
    const int32_t delta = ZkMath_Signed16(facing - oldFacing);
    // Where the ball leaves the hand, seen with the facing before the turn.
    float at[3] = {row->releaseOffset[0], row->releaseOffset[1], row->releaseOffset[2]};
    TurnXZ(at, oldFacing);
    // The release height is counted from the floor; only x and z start from the passer's position.
    for (int k = 0; k < 3; ++k)
        m->releasePoint[k] = (k == 1 ? 0.0f : PosOf(P)[k]) + at[k] * ScaleOf(P);
    Mvs_ResetDribbleState(P, "Mvs_AlleyOopPassStartFunction", 2613);
    m->stateFlags &= ~(kStatePivotA | kStatePivotB | (1ull << 25) | (1ull << 26));
    Mvs_SetDribbleLive(P, "Mvs_AlleyOopPassStartFunction", 2615);
    Mvs_SetLocked(m, true);
    m->stateFlags |= kStatePassing;
    Anim_SetFacing(P, facing);
    // The facing has just jumped by delta. Turning the root of the current pose back by the same
    // amount keeps the visible body where it was, and the blend then carries it round.
    if (P->anim && P->anim->pose)
        ZkMath_QuatRotateY(&P->anim->pose.Get()[0].w, -delta);
    Anim_StartBlended(P, ref, kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    // The finish clip starts early enough for its catch mark to meet the ball: a flight of 1.1
    // with the catch at 0.5 gives a delay of 0.6. The search made the flight at least run-in plus
    // catch time, so the jump does not come before the run-in is over.
    Mvs_StartAlleyOopFinish(R, flight - catchTime, runIn);
    if (R->ai) {
        // The release reads the meeting point back as floats, as the
        // receive behaviour stores it.
        static_assert(sizeof R->ai->passPlan == sizeof C);
        ZkMem_Copy(R->ai->passPlan, C, sizeof C);
        R->ai->pendingCatchTime = g_SimTime + flight;
    }
    pp->feetInBounds = FeetInBoundsRule(P) ? 1 : 0;
}

int Mvs_TryAiAlleyOop(SimEntity* P, SimEntity* R)
{
    if (!P || !R || !P->move || !R->move)
        return 0;
    float ahead[3];
    Hur_PredictPosition(ahead, P, 0.5f);
    const float d = float(Phy_GetTeamDirection(g_OffenseTeam));
    // The passer must be inside the court's length in half a second and at least 30.48 past the
    // centre line towards the attacked basket. With direction -1, z = -500 passes and z = 500 does
    // not.
    if (std::fabs(ahead[2]) > kHalfCourtZ || ahead[2] * d < 30.48f)
        return 0;
    if (Mvs_IsLocked(P->move) || Mvs_IsLocked(R->move))
        return 0;
    if (!Mvs_IsInBallStance(R) && !Mvs_IsAlleyOopWindowOpen(P, R))
        return 0;
    // The search comes first, so no chance is rolled or remembered for a pair without a possible
    // finish. It also leaves the plan in place.
    if (!Mvs_FindAlleyOopFinishForPass(R) || !Mvs_RollAlleyOopChance(P, R))
        return 0;
    // The direct switch brings no parameter block, so the previous move's words are wiped before
    // the start function writes the pass parameters over them.
    std::memset(P->move->params.words, kMoveParamFill, sizeof P->move->params.words);
    SwitchDirect(P, &g_AlleyOopPassMove, -1);
    Mvs_AlleyOopPassStartFunction(P, R);
    return 1;
}

// Runs later as a queued request for the receiver, so the ball holder is looked up now rather than
// remembered from when it was posted. It reports 1 whether or not a lob came of it.
int Mvs_RunAlleyOopCall(SimEntity* entity, int32_t, MoveRequestQueueEntry*)
{
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (holder && IsPlayer(holder))
        Mvs_TryAiAlleyOop(holder, entity);
    return 1;
}
