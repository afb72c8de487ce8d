/*
 * Turns a contact between a blocker's arm and the ball into a new ball velocity and the matching
 * game events. The contact bits choose a joint and a speed, the distance from that joint decides
 * how cleanly the ball is hit, and two random draws vary the direction around the blocker's
 * facing. A shot is then sorted into goaltending, a block or a plain deflection, and the velocity
 * is written and synced last. Contacts out of reach change nothing.
 */
#include "Game/physics/BlockedBall.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Game/anim/Anim.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/core/GameRandom.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/PhyVector.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

SimEntity* g_LastBlocker = nullptr;

namespace {

constexpr float kBasketZ = 1272.54f;
constexpr float kReach = 27.432f;          // cm: 0.9 ft from the hand to the ball's centre
constexpr float kSquare = 21.336f;         // cm: nearer than this the hand meets it squarely
constexpr float kGlancingSpan = 6.096f;
constexpr float kSwatSpeed = -304.8f;      // cm/s, down
constexpr float kStrongSpeed = 914.4f;
constexpr float kBasketHalfWidth = 28.956f;
constexpr int32_t kMaxTurnAway = 5461;     // 30 degrees
// 65536 angle units make a full turn, so one degree is 65536 / 360.
constexpr float kDegreesToAngle = 182.044449f;
// A falling shot inside this cylinder above the rim is the rules' business.
constexpr float kCylinderLow = 304.8f;
constexpr float kCylinderHigh = 329.184f;
constexpr float kCylinderRadius = 12.065f;
constexpr uint32_t kStrongBlockProperty = 1u << 19;

struct Hand {
    int joint;
    float speed;
};

// The order is a ranking: when several bits are set, 19 and 26 win over the slower 18 and 25. With
// none of the four set, joint 26 is used.
Hand HandOf(uint32_t bits)
{
    if (bits & (1u << 19))
        return {19, 609.6f};
    if (bits & (1u << 26))
        return {26, 609.6f};
    if (bits & (1u << 18))
        return {18, 396.24f};
    if (bits & (1u << 25))
        return {25, 396.24f};
    return {26, 609.6f};
}

bool IsDefender(const SimEntity* e)
{
    const SimTeam* team = Phy_GetEntityTeam(e);
    return team && team != g_OffenseTeam;
}

SimPlayer* AsPlayer(SimEntity* e) { return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr; }

} // namespace

void Phy_DeflectBlockedBall(SimEntity* blocker, SimBall* ball, uint32_t shapeBits)
{
    if (!blocker || !ball || !ball->physics || !blocker->joints)
        return;
    BallPhysics* p = ball->physics;
    Hand hand = HandOf(shapeBits);
    if (Mvs_IsBlockAnimFlagged(blocker) && blocker->anim && (blocker->anim->properties & kStrongBlockProperty))
        hand.speed = kStrongSpeed;
    // Elements 12 to 14 of the joint's matrix hold its position.
    const float* joint = &blocker->joints[hand.joint].m[12];
    float d3[3];
    PhyVec_Sub(d3, p->position, joint);
    const float d = PhyVec_Length(d3);
    if (!(d < kReach))
        return;
    g_LastBlocker = blocker;

    const int32_t D = Phy_GetAttackedDirection(blocker);
    const float bx = -p->position[0];
    const float bz = float(D) * kBasketZ - p->position[2];
    const int32_t toBasket = ZkMath_ATan2Angle(bx, bz);
    // Half the angle the basket's width fills as seen from the ball, so it grows as the ball comes
    // closer.
    const int32_t halfWidth = std::abs(ZkMath_ATan2Angle(kBasketHalfWidth, PhyVec_HorizontalLength(bx, bz)));
    const float u = ZkRandom_NextFloat(&g_GameRandom);
    const bool left = ZkRandom_NextFloat(&g_GameRandom) < 0.5f;
    // Between 10 and 30 degrees to either side of the facing.
    const int32_t turn = int32_t((10.0f + 20.0f * u) * kDegreesToAngle);
    int32_t a = int32_t(Anim_GetFacing(blocker)) + (left ? turn : -turn);
    // Never back at the basket.
    if (std::abs(ZkMath_Signed16(a - toBasket)) < halfWidth) {
        const int32_t push = std::min(halfWidth, kMaxTurnAway);
        a += p->position[0] * p->position[2] > 0.0f ? push : -push;
    }
    float speed = hand.speed;
    float vy = kSwatSpeed;
    if (d > kSquare) {
        // f runs from 0 at 21.336 to 1 at 27.432. Halfway, at 24.384, the vertical speed is 0 and
        // the horizontal speed is 0.625 of the hand's; at full reach the ball goes up at 304.8.
        const float f = (d - kSquare) / kGlancingSpan;
        vy = kSwatSpeed + 609.6f * f;
        speed *= 0.25f + 0.75f * f;
    }
    const float v[3] = {ZkMath_Sin(a) * speed, vy, ZkMath_Cos(a) * speed};

    SimPlayer* player = AsPlayer(blocker);
    if (ball->state == kBallStateShot && player) {
        if (IsDefender(blocker) && REF_IsGoaltending(ball)) {
            const float y = p->position[1];
            const float axis = PhyVec_HorizontalLength(p->position[0], p->position[2] - float(D) * kBasketZ);
            // Returns with the ball's motion untouched, though g_LastBlocker is already set.
            if (y >= kCylinderLow && y <= kCylinderHigh && axis <= kCylinderRadius && p->velocity[1] < 0.0f)
                return;
            EVT_Goaltending(player, g_Shooter);
            // The ball is knocked away here too, but it stays in the shot state and lastHolder is
            // not changed.
            PhyVec_Copy(p->velocity, v);
            Phy_SyncBallMotion(p);
            return;
        }
        EVT_ShotBlocked(player, g_Shooter, ball, v);
        Sim_SetBallState(ball, kBallStateOffRim);
    } else if (ball->state == kBallStateShot) {
        Sim_SetBallState(ball, kBallStateOffRim);
    }
    ball->lastHolder = blocker;
    PhyVec_Copy(p->velocity, v);
    Phy_SyncBallMotion(p);
}
