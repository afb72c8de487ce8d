#include "Game/sim/PlayerContacts.h"

#include <cmath>
#include <cstdlib>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

namespace {

constexpr uint32_t kAnimContesting = 0x80000;

// The contest threshold by skill level 0, 1, 2 (others as 1).
float ContestThreshold()
{
    switch (g_GameSettings.SkillLevel) {
    case 0:
        return 0.0f;
    case 2:
        return 0.25f;
    default:
        return 0.15f;
    }
}

bool IsSlot(int slot) { return slot > 0 && slot < kContactSlots; }

// Contact per second by the closing speed of the two bodies (cm/s). Bodies
// that lean on each other, stand together or drift apart build none: players
// touch in a good part of all frames of live play, and any contact that adds
// up over a possession made nearly every possession end in a push.
constexpr float kSpeedCurve[] = {0.0f, 0.0f, 200.0f, 0.0f, 350.0f, 1.05f, 500.0f, 2.6f, 700.0f, 5.25f};
// A closing speed above this is a jump of position (a player put on his
// spot), not a run into each other.
constexpr float kJumpClosingSpeed = 2000.0f;
// Contact taken fades while the bodies stay together (per this many
// seconds), so that a hard hit, not a long lean, passes the limit.
constexpr float kContactFadeSeconds = 0.5f;
// Factor by the player's strength minus the other's (effective ratings,
// -99..99): the stronger player draws the contact, and the one outmatched
// (weaker, or worn out) is the one whistled for the push. The other way round
// the better teams committed the pushes: about 9 fouls a game for the weakest
// teams and 26 for the strongest. Kept narrow: a tired player's Low Post
// Defense falls by up to 99, and a steeper curve let one side of a game commit
// nearly all the pushes.
constexpr float kStrengthCurve[] = {-99.0f, 0.7f, -50.0f, 0.8f, -20.0f, 0.93f, 0.0f, 1.0f,
                                    20.0f,  1.07f, 50.0f, 1.2f, 99.0f,  1.4f};
// Factor by where the hit comes from, off the player's facing (0 in front,
// 32768 from behind).
constexpr float kAngleCurve[] = {0.0f, 0.8f, 10922.0f, 1.0f, 21845.0f, 1.4f, 32768.0f, 2.0f};

int32_t Strength(const SimPlayer* p)
{
    const PlayerRecord* record = p->record;
    const int32_t base = record ? record->ratings[kRatingLowPostDefense] : 0;
    return Sim_GetEffectiveRating(record ? Rst_GetGameRecord(record) : nullptr, kRstLowPostDef, base);
}

float ClosingSpeed(const SimPlayer* a, const SimPlayer* b)
{
    const PhysBody* pa = a->ent.body;
    const PhysBody* pb = b->ent.body;
    if (!pa || !pb)
        return 0.0f;
    const float dx = pb->position[0] - pa->position[0];
    const float dz = pb->position[2] - pa->position[2];
    const float len = std::sqrt(dx * dx + dz * dz);
    if (len <= 0.0f)
        return 0.0f;
    // Positive while they come together.
    const float vx = pa->velocity[0] - pb->velocity[0];
    const float vz = pa->velocity[2] - pb->velocity[2];
    const float closing = (vx * dx + vz * dz) / len;
    return closing > 0.0f ? closing : 0.0f;
}

// The angle of the hit from the player's facing, 0..32768.
int32_t HitAngle(const SimPlayer* player, const SimPlayer* from)
{
    const PhysBody* pp = player->ent.body;
    const PhysBody* pf = from->ent.body;
    if (!pp || !pf)
        return 0;
    const int32_t bearing = ZkMath_ATan2Angle(pf->position[0] - pp->position[0], pf->position[2] - pp->position[2]);
    const int32_t d = int32_t(int16_t(uint16_t(uint32_t(Anim_GetFacing(&player->ent) - bearing) & 0xFFFFu)));
    return std::abs(d);
}

// The player takes one frame of contact from the opponent; true when it
// passes the limit in this frame.
bool TakeContact(SimPlayer* player, SimPlayer* from, float closing, float dt, float fade)
{
    PlayerContactRecord* r = player->rules;
    if (!r || !IsSlot(from->slot))
        return false;
    const bool wasOver = r->ContactAmount[from->slot] > kContactLimit;
    const int32_t angle = HitAngle(player, from);
    // Bodies at rest against each other are most frames of contact: they
    // only fade, so the strengths are not worth working out.
    float amount = Anim_EvalCurveClamped(kSpeedCurve, 5, closing);
    if (amount > 0.0f)
        amount *= Anim_EvalCurveClamped(kStrengthCurve, 7, float(Strength(player) - Strength(from))) *
                  Anim_EvalCurveClamped(kAngleCurve, 4, float(angle)) * dt;
    r->ContactAmount[from->slot] = r->ContactAmount[from->slot] * fade + amount;
    r->CrossoverA[from->slot] += 1;
    r->CrossoverB[from->slot] = angle;
    return !wasOver && r->ContactAmount[from->slot] > kContactLimit;
}

// Too much contact from one opponent knocks the player into a reaction, and
// the referees may see a push.
void OnContactOverLimit(SimPlayer* victim, SimPlayer* pusher)
{
    Mvs_StartCollisionReaction(&victim->ent, HitAngle(victim, pusher), 0);
    if (REF_RollCallByRuleLevel(g_GameSettings.RuleShootingFoul))
        EVT_PushingFoul(pusher, victim, 1);
}

} // namespace

void Contact_UpdateContesters()
{
    if (!g_OffenseTeam || !g_DefenseTeam)
        return;
    const float threshold = ContestThreshold();
    for (SimPlayer* p = g_OffenseTeam->firstPlayer; p; p = p->nextTeammate) {
        PlayerContactRecord* r = p->rules;
        if (!r)
            continue;
        for (SimPlayer* d = g_DefenseTeam->firstPlayer; d; d = d->nextTeammate) {
            if (!IsSlot(d->slot))
                continue;
            r->ContactAmount[d->slot] = 0.0f;
            const bool contests = d->ent.anim && (d->ent.anim->properties & kAnimContesting) && d->ent.move &&
                                  d->ent.move->value >= threshold;
            r->Contesters[d->slot] = contests ? d : nullptr;
        }
    }
}

void Contact_ClearCrossoverSlots()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        if (!p->rules)
            continue;
        ZkMem_Set(p->rules->CrossoverA, 0, sizeof p->rules->CrossoverA);
        ZkMem_Set(p->rules->CrossoverB, 0, sizeof p->rules->CrossoverB);
    }
}

int Contact_IsOverLimit(const SimPlayer* player, const SimPlayer* other)
{
    if (!player || !other || !player->rules || !IsSlot(other->slot))
        return 0;
    return player->rules->ContactAmount[other->slot] > kContactLimit ? 1 : 0;
}

void Contact_OnPlayerCollision(SimPlayer* a, SimPlayer* b, float dt)
{
    // Only opponents count against each other, and only in live play: the
    // lane line-ups of free throws and the inbounds stand in contact.
    if (!a || !b || a == b || a->team == b->team || dt <= 0.0f || g_SimGameState != kGameStateLive)
        return;
    const float closing = ClosingSpeed(a, b);
    if (closing > kJumpClosingSpeed)
        return;
    const float fade = ZkMath_FastExp(-dt / kContactFadeSeconds);
    const bool aOver = TakeContact(a, b, closing, dt, fade);
    const bool bOver = TakeContact(b, a, closing, dt, fade);
    if (aOver)
        OnContactOverLimit(a, b);
    if (bOver)
        OnContactOverLimit(b, a);
}
