/*
 * Rolls a random number against a chance taken from the attacker's better finishing rating and
 * keeps the result in a ring of eight entries. A question first passes the exemptions, then looks
 * for an unexpired answer for the pair, and only then rolls and overwrites the oldest entry. The
 * ring is shared by all callers and its expiry times are sim times, so it must be reset when that
 * clock restarts.
 */
#include "Game/teamai/FinishContact.h"

#include "Game/anim/AnimCurve.h"
#include "Game/core/GameMain.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Tactics.h"

namespace {

constexpr int32_t kFinishCone = 6371;   // 35 degrees
constexpr float kKeepAnswer = 2.0f;
constexpr int kKeptPairs = 8;

// The better finishing rating against the chance to go through the contact.
constexpr float kThroughCurve[5][2] = {{0.0f, 0.05f}, {50.0f, 0.15f}, {70.0f, 0.3f}, {85.0f, 0.45f}, {99.0f, 0.6f}};

struct KeptAnswer {
    const SimEntity* attacker;
    const SimEntity* defender;
    float until;
    int answer;
};
KeptAnswer s_kept[kKeptPairs];
int s_next = 0;

const SimPlayer* AsPlayer(const SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<const SimPlayer*>(e) : nullptr;
}


} // namespace

float Hur_GetFinishThroughChance(int32_t rating)
{
    return Anim_EvalCurveClamped(&kThroughCurve[0][0], 5, float(rating));
}

void Hur_ResetFinishThroughContact()
{
    for (KeptAnswer& k : s_kept)
        k = {};
    s_next = 0;
}

int Hur_RollFinishThroughContact(const SimEntity* attacker, const SimEntity* defender)
{
    const SimPlayer* a = AsPlayer(attacker);
    const SimPlayer* d = AsPlayer(defender);
    // These exempt cases draw no random number and take no entry in the ring.
    if (!a || !d || (a->team && a->team == d->team) || !Sim_IsNearBasketLine(defender, attacker, kFinishCone))
        return 1;
    for (const KeptAnswer& k : s_kept)
        if (k.attacker == attacker && k.defender == defender && g_SimTime < k.until)
            return k.answer;
    const int32_t layup = Tac_GetRating(a, kRstLayup);
    const int32_t dunk = Tac_GetRating(a, kRstDunk);
    const int32_t best = layup > dunk ? layup : dunk;
    // Layup 60 and dunk 85 give a best of 85 and a chance of 0.45, so a draw of 0.4 finishes and
    // 0.5 does not.
    const int answer = ZkRandom_NextFloat(&g_GameRandom) < Hur_GetFinishThroughChance(best) ? 1 : 0;
    s_kept[s_next] = {attacker, defender, g_SimTime + kKeepAnswer, answer};
    s_next = (s_next + 1) % kKeptPairs;
    return answer;
}
