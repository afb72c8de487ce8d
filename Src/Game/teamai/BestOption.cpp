#include "Game/teamai/BestOption.h"

#include <cmath>

#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/PostUp.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/OffenceTasks.h"
#include "Game/teamai/PassLanes.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr float kNoOption = -0.5f;
constexpr float kFreeTop = 3.9f;
constexpr float kSetTop = 1.2f;
constexpr float kValueWeight = 3.0f;
constexpr float kRiskFalloff = 0.6f;
constexpr float kKnee = 0.4f;
constexpr float kChainStep = 0.1f;
constexpr float kHolderNear = 1219.2f;
constexpr float kCandidateFar = 1066.8f;
constexpr float kTargetMargin = 45.72f;
constexpr float kFirstPassCap = 1.0f;
constexpr float kCacheSeconds = 0.01f;
constexpr float kPostBallSeconds = 4.0f;
constexpr uint64_t kStatePostStance = 1ull << 21;

constexpr float kRiskLength[5][2] = {{0, 0.8f}, {300, 0}, {500, 0}, {700, 0.8f}, {1000, 0.9f}};
constexpr float kRiskLengthWeight[3][2] = {{0, 0.1f}, {2, 0.5f}, {4, 1}};
constexpr float kRiskBearing[4][2] = {{0, 0}, {8192, 0}, {16384, 0}, {32768, 0}};
constexpr float kRiskBearingWeight[3][2] = {{0, 0.1f}, {3, 0.5f}, {6, 1}};
constexpr float kClockPart[3][2] = {{14, 0}, {18, 0.5f}, {24, 1}};
constexpr float kClockPartScale = -0.2f;
constexpr float kHolderState[3][2] = {{0.6f, 0.1f}, {1.4f, 0.3f}, {3, 0.5f}};
constexpr float kSetDistance[5][2] = {{-609.6f, -1}, {-304.8f, -0.3f}, {0, 0}, {304.8f, 0.1f}, {609.6f, 0.2f}};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

const float* Pos(const SimEntity* e) { return e && e->body ? e->body->position : nullptr; }

SimPlayer* Holder() { return g_SimBall && g_SimBall->holder ? Mvs_AsPlayer(g_SimBall->holder) : nullptr; }

uint32_t ColFlags(const SimPlayer* p) { return p && p->ent.collision ? p->ent.collision->flags : 0; }

bool InsideCourt(const float* t, float margin)
{
    return std::fabs(t[0]) <= 762.0f - margin && std::fabs(t[2]) <= 1432.56f - margin;
}

float Dist(const SimPlayer* p) { return Phy_GetDistToAttackedBasket(&p->ent); }

void Forget(const SimPlayer* p) { Hur_InvalidatePairCells(p); }

bool IsHolding(const MoveState* m)
{
    return m && (m->hold.word != 0 || g_SimTime - m->hold.start < m->hold.duration);
}

} // namespace

float Hur_GetTimeToShoot()
{
    float t = g_GameClock;
    if (g_GameSettings.RuleShotClock) {
        float s = g_ShotClock;
        const float length = REF_GetShotClockLength();
        s = s > length ? length : s;
        t = s < t ? s : t;
    }
    return t;
}

float Hur_IsOutletReady(const SimPlayer* p)
{
    const SimPlayer* h = Holder();
    if (!h || !p)
        return 0.0f;
    if (p->ent.move && (p->ent.move->stateFlags & kStatePostStance))
        return 1.0f;
    return (ColFlags(h) & kColFlagPostContact) && Bhv_GetPostBallTime(&h->ent) > kPostBallSeconds ? 1.0f : 0.0f;
}

float Hur_ScoreOption(float risk, float top, float value, float m)
{
    const float hi = 0.25f * m;
    const float lo = -top;
    const float knee = lo + kKnee * (hi - lo);
    const float x = kValueWeight * value - risk;
    const float f =
        risk < kRiskFalloff * top ? 1.0f : Clamp(1.0f - (risk - kRiskFalloff * top) / (top - kRiskFalloff * top), 0, 1);
    if (x <= lo)
        return 0.0f;
    if (x >= hi)
        return f;
    if (x < knee)
        return f * (0.5f * (x - lo) / (knee - lo));
    return f * (0.5f + 0.5f * (x - knee) / (hi - knee));
}

void Hur_BuildPassChains(HurPassChains* out, int32_t maxPlayers, int32_t holderIndex, int32_t targetIndex,
                         int homeTeam)
{
    if (!out)
        return;
    out->count = 0;
    if (holderIndex < 0 || holderIndex >= 5 || targetIndex < 0 || targetIndex >= 5)
        return;
    const PairGrid& grid = homeTeam ? g_HurHomePairGrid : g_HurAwayPairGrid;
    HurPassChain& first = out->paths[out->count++];
    first.count = 2;
    first.slots[0] = holderIndex;
    first.slots[1] = targetIndex;
    first.mask = (1u << holderIndex) | (1u << targetIndex);
    maxPlayers = maxPlayers > kHurChainMaxPlayers ? kHurChainMaxPlayers : maxPlayers;
    int begin = 0;
    for (int players = 3; players <= maxPlayers; ++players) {
        const int end = out->count;
        for (int i = begin; i < end; ++i)
            for (int32_t slot = 0; slot < 5; ++slot) {
                const HurPassChain& path = out->paths[i];
                if ((path.mask & (1u << slot)) || !grid.players[slot].Get() || out->count >= kHurChainMaxPaths)
                    continue;
                HurPassChain& next = out->paths[out->count++];
                next = path;
                next.slots[next.count - 1] = slot;
                next.slots[next.count] = path.slots[path.count - 1];
                ++next.count;
                next.mask |= 1u << slot;
            }
        begin = end;
    }
}

float Hur_EvalChainRisk(float* outTop, PairCell* const* cells, int n)
{
    if (outTop)
        *outTop = 1.0f;
    if (!cells || n <= 0)
        return 0.0f;
    const float t = Hur_GetTimeToShoot();
    float route = 1.0f;
    float length = 1.0f;
    float turn = 1.0f;
    for (int i = 0; i < n; ++i) {
        const PairCell* c = cells[i];
        route *= 1.0f - c->routeRisk;
        length *= 1.0f - Hur_EvalCurve(kRiskLength, c->passLength);
        const float b = std::fmax(std::fabs(c->passerBearing), std::fabs(c->receiverBearing));
        turn *= 1.0f - Hur_EvalCurve(kRiskBearing, float(int32_t(b)));
    }
    route = 1.0f - route;
    const float dist = (1.0f - length) * Hur_EvalCurve(kRiskLengthWeight, t);
    const float bend = (1.0f - turn) * Hur_EvalCurve(kRiskBearingWeight, t);
    float back = 0.0f;
    const PairCell* last = cells[n - 1];
    const SimPlayer* passer = last->chainPasser.Get();
    const SimPlayer* receiver = last->chainReceiver.Get();
    if (passer && receiver && passer->ent.ai && passer->ent.ai->lastPasser.Get() == &receiver->ent) {
        const float k = 1.0f - 0.25f * passer->ent.ai->lastPasserTimer;
        back = Clamp(1.0f - k * k, 0.0f, 0.99f);
    }
    return 1.0f - (1.0f - route) * (1.0f - dist) * (1.0f - bend) * (1.0f - back);
}

float Hur_EvalOptionValue(float* outTop, HurOptionCache* cache, SimPlayer* holder, SimPlayer* p)
{
    if (outTop)
        *outTop = kFreeTop;
    if (!holder || !p)
        return 0.0f;
    const bool passedToHolder = holder->ent.ai && holder->ent.ai->lastPasser.Get() == &p->ent;
    if (cache && cache->valid && g_SimTime - cache->time < kCacheSeconds && !passedToHolder)
        return cache->total;
    float shot = 0.0f;
    const HurRecord* hh = holder->heuristics;
    const HurRecord* ph = p->heuristics;
    if (hh && ph) {
        const float th = hh->thresholds[6];
        const float tp = ph->thresholds[6];
        const float vh = hh->values[6];
        const float vp = ph->values[6];
        if (th >= 0.0f && tp >= 0.0f && vh >= 0.0f && vp >= 0.0f) {
            const float d = vp - vh;
            shot = d < 0.1f ? 0.0f : 2.0f * d;
            if (vp >= tp && vh < th)
                shot += 0.5f;
        }
    }
    const float outlet = 0.4f * Hur_IsOutletReady(p);
    const TeamTactics* tac = p->team ? p->team->tactics : nullptr;
    const float goTo = tac && p->slot == tac->word38 ? 0.1f : 0.0f;
    float create = 0.0f;
    if (ph && ph->thresholds[8] >= 0.0f && ph->values[8] > ph->thresholds[8])
        create = 0.4f;
    float clock = 0.0f;
    if (ph && ph->plannedPass.kind == 0)
        clock = kClockPartScale * Hur_EvalCurve(kClockPart, Hur_GetTimeToShoot());
    float holderState = 0.0f;
    float backcourt = 0.0f;
    const uint32_t hf = ColFlags(holder);
    if (!(hf & kColFlagCutOff) || (hf & kColFlagPostContact)) {
        const float* hp = Pos(&holder->ent);
        if (hp && hp[2] * float(Phy_GetAttackedDirection(&holder->ent)) < 0.0f)
            backcourt = g_GameSettings.Rule10SecHalfCourt ? -0.02f * g_TenSecondClock.time : -0.2f;
    } else {
        const MoveState* m = holder->ent.move;
        if (IsHolding(m) && m->hold.value != 0.0f)
            holderState = Hur_EvalCurve(kHolderState, m->hold.value);
    }
    const float reaction = Mvs_IsInCollisionReaction(&p->ent) ? 1.0f : 0.0f;
    float total = shot + outlet + goTo + create + clock + backcourt + holderState + reaction;
    total = total > 0.0f ? total : 0.0f;
    if (cache) {
        cache->valid = 1;
        cache->time = g_SimTime;
        cache->total = total;
        cache->shotDesire = shot;
        cache->outlet = outlet;
        cache->goTo = goTo;
        cache->createShot = create;
        cache->clock = clock;
        cache->holderState = holderState;
        cache->backcourt = backcourt;
        cache->reaction = reaction;
    }
    return total;
}

float Hur_EvalBestOptionFree(SimPlayer* p)
{
    SimPlayer* h = Holder();
    if (!p || !h || h->team != p->team || h == p) {
        Forget(p);
        return kNoOption;
    }
    int32_t hi = -1;
    int32_t pi = -1;
    PairGrid* grid = Hur_GetPairGrid(h, &hi);
    Hur_GetPairGrid(p, &pi);
    PairCell* direct = Hur_GetPairCell(h, p);
    if (!grid || hi < 0 || pi < 0 || !direct) {
        Forget(p);
        return kNoOption;
    }
    HurPassChains chains;
    Hur_BuildPassChains(&chains, 2, hi, pi, grid == &g_HurHomePairGrid);
    direct->bestChainRisk = -1.0f;
    direct->optionValue = -1.0f;
    direct->chainScore = -1.0f;
    float best = kNoOption;
    bool survived = false;
    for (int c = 0; c < chains.count; ++c) {
        const HurPassChain& path = chains.paths[c];
        PairCell* cells[kHurChainMaxPlayers - 1];
        int n = 0;
        float start = 0.0f;
        float firstTime = 0.0f;
        bool alive = true;
        for (int k = 0; k + 1 < path.count && alive; ++k) {
            SimPlayer* passer = grid->players[path.slots[k]].Get();
            SimPlayer* receiver = grid->players[path.slots[k + 1]].Get();
            PairCell* cell = passer && receiver ? Hur_GetPairCell(passer, receiver) : nullptr;
            if (!cell || (Dist(passer) <= kHolderNear && Dist(receiver) > kCandidateFar)) {
                alive = false;
                break;
            }
            cell->chainPasser = passer;
            cell->chainReceiver = receiver;
            HurPassEval eval{};
            Hur_EvalPassToMe(start, passer, receiver, Hur_GetPassEvalMode(passer), &eval, nullptr, nullptr);
            float time = eval.flightTime;
            if (k == 0) {
                time = time > kFirstPassCap ? kFirstPassCap : time;
                firstTime = time;
                if (!InsideCourt(eval.target, kTargetMargin)) {
                    alive = false;
                    break;
                }
            } else {
                time = firstTime;
            }
            cell->passStart = start;
            cell->passTime = time;
            cells[n++] = cell;
            start = time + kChainStep;
        }
        if (!alive || n == 0)
            continue;
        survived = true;
        float top = 1.0f;
        const float risk = Hur_EvalChainRisk(&top, cells, n);
        float valueTop = kFreeTop;
        const float value = Hur_EvalOptionValue(&valueTop, &grid->rows[pi].options, h, p);
        const float score = Hur_ScoreOption(risk, 1.0f, value, kFreeTop);
        if (n == 1)
            cells[0]->directChainRisk = risk;
        if (score > best) {
            best = score;
            direct->bestChainRisk = risk;
            direct->optionValue = value;
            direct->chainScore = score;
        }
    }
    if (!survived)
        return kNoOption;
    return best < 0.0f ? 0.0f : (best > 1.0f ? 1.0f : best);
}

float Hur_EvalBestOptionSet(SimPlayer* p)
{
    Forget(p);
    SimPlayer* h = Holder();
    if (!p || !h || h == p || h->team != p->team)
        return kNoOption;
    if (Dist(h) <= kHolderNear && Dist(p) > kCandidateFar)
        return 0.0f;
    PairCell* cell = Hur_GetPairCell(h, p);
    HurPassEval eval{};
    Hur_EvalPassToMe(0.0f, h, p, Hur_GetPassEvalMode(h), &eval, nullptr, nullptr);
    float risk = 1.0f;
    if (cell) {
        cell->chainPasser = h;
        cell->chainReceiver = p;
        float top = 1.0f;
        PairCell* cells[1] = {cell};
        risk = Hur_EvalChainRisk(&top, cells, 1);
    }
    const HurPlannedPass* plan = p->heuristics ? &p->heuristics->plannedPass : nullptr;
    if (!plan || plan->kind == 0)
        return 0.0f;
    float value = 0.3f * Hur_EvalBeatenDefenders(p) + Hur_EvalCreateShot(p);
    if (!InsideCourt(plan->target, kTargetMargin))
        value -= 1.0f;
    switch (Bhv_GetBallHandlerState(&p->ent)) {
    case 3: value += 0.1f; break;
    case 5:
    case 7: value += 5.2f; break;
    case 9: value -= 0.5f; break;
    case 10: value -= 1.0f; break;
    default: break;
    }
    if (plan->catchMode == 0)
        value -= 0.5f;
    value += Hur_EvalCurve(kSetDistance, Dist(h) - Dist(p));
    if (ColFlags(h) & kColFlagCutOff)
        value += 0.5f;
    const float score = Hur_ScoreOption(risk, 1.0f, value, kSetTop);
    return score >= 0.0f ? (score > 1.0f ? 1.0f : score) : 0.0f;
}

float Hur_EvalBestOption(SimPlayer* p)
{
    if (!p)
        return kNoOption;
    if (g_SimGameState == kGameStateInbound) {
        Forget(p);
        return kNoOption;
    }
    if (g_SimGameState == kGameStateLive && p->team && p->team->tactics && p->team->tactics->teamMode == 1)
        return Hur_EvalBestOptionSet(p);
    return Hur_EvalBestOptionFree(p);
}

float Hur_EvalOptionRisk(SimPlayer* holder, SimPlayer* p)
{
    Hur_EvalBestOptionFree(p);
    const PairCell* cell = Hur_GetPairCell(holder, p);
    return cell && cell->valid && g_SimTime - cell->time < kCacheSeconds ? cell->routeRisk : 1.0f;
}
