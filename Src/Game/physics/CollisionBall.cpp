#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/physics/Ball.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CollisionInternal.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

using namespace col;

namespace {

constexpr float kRestitution = 1.15f;        // the normal part becomes -0.15 times itself
constexpr float kLargestUpSpeed = 500.0f;    // cm/s after a deflection
constexpr uint32_t kNeverDeflect = 0x0C180198u;   // the feet and the hands
constexpr uint32_t kAnimBlock = AnimBit(19);

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The time of impact (fraction of the span) of the ball's path on one
// sphere, or a negative value when the crossing is not found.
float ImpactTime(const float* w, const float* d, float r)
{
    float roots[2];
    const int n = Anim_SolveQuadratic(roots, Dot(d, d), 2.0f * Dot(w, d), Dot(w, w) - r * r);
    float t = -1.0f;
    if (n == 1)
        t = roots[0];
    else if (n == 2)
        t = roots[0] >= 0.0f && roots[1] >= 0.0f ? std::fmin(roots[0], roots[1])
                                                 : (roots[0] >= 0.0f ? roots[0] : roots[1]);
    return t >= 0.0f && t <= 1.0f ? t : -1.0f;
}

// The ball's frame as a path from start over the span still unspent, against
// the player's spheres moving by m over the same span: reflected off the
// first sphere it meets, again and again while it meets new joints.
void Deflect(SimEntity* player, SimBall* ball, uint32_t mask)
{
    BallPhysics* bp = ball->physics;
    Col_BuildDeferredShapes(player->collision);
    const ColShapeSet* set = player->collision ? player->collision->shapeSet.Get() : nullptr;
    if (!set || !set->spheres)
        return;
    float v[3], start[3], end[3], m[3] = {0.0f, 0.0f, 0.0f};
    float span = g_SimFrameDt;
    for (int k = 0; k < 3; ++k) {
        v[k] = bp->velocity[k];
        end[k] = bp->position[k];
        start[k] = end[k] - v[k] * span;
    }
    if (const PhysBody* b = player->body)
        for (int k = 0; k < 3; ++k)
            m[k] = b->position[k] - b->previous.position[k];
    uint32_t handled = kNeverDeflect;
    bool deflected = false;
    for (uint32_t pass = mask & ~handled; pass; pass = mask & ~handled) {
        handled |= pass;
        float best = 2.0f;
        const ColSphere* hit = nullptr;
        float d[3];
        for (int k = 0; k < 3; ++k)
            d[k] = v[k] * span - m[k];
        for (uint32_t i = 0; i < set->count && i < uint32_t(kColPlayerSpheres); ++i) {
            const ColSphere& s = set->spheres[i];
            if (s.joint >= uint32_t(kColJointCount) || !(pass & JointBit(int(s.joint))))
                continue;
            const float r = s.r + kBallRadius;
            const float centre[3] = {s.x, s.y, s.z};
            float w[3], e[3];
            for (int k = 0; k < 3; ++k) {
                w[k] = start[k] - (centre[k] - m[k]);
                e[k] = end[k] - centre[k];
            }
            // A ball already inside the sphere passes through it.
            if (Dot(w, w) <= r * r || Dot(e, e) > r * r)
                continue;
            const float t = ImpactTime(w, d, r);
            if (t >= 0.0f && t < best) {
                best = t;
                hit = &s;
            }
        }
        if (!hit)
            break;
        float at[3], n[3];
        for (int k = 0; k < 3; ++k) {
            at[k] = start[k] + best * v[k] * span;
            const float centre = (k == 0 ? hit->x : (k == 1 ? hit->y : hit->z)) - m[k] + best * m[k];
            n[k] = at[k] - centre;
        }
        const float len = std::sqrt(Dot(n, n));
        if (len > 0.0f)
            for (float& c : n)
                c /= len;
        const float vn = Dot(v, n);
        for (int k = 0; k < 3; ++k)
            v[k] -= kRestitution * vn * n[k];
        if (v[1] > kLargestUpSpeed)
            v[1] = kLargestUpSpeed;
        deflected = true;
        // The rest of the frame goes on from the contact with the new velocity.
        span *= 1.0f - best;
        for (int k = 0; k < 3; ++k) {
            m[k] *= 1.0f - best;
            start[k] = at[k];
            end[k] = at[k] + v[k] * span;
        }
        const float sphere[4] = {end[0], end[1], end[2], kBallRadius};
        mask = Anim_JointSpheresTouchSphere(set, sphere);
    }
    if (!deflected)
        return;
    for (int k = 0; k < 3; ++k)
        bp->velocity[k] = v[k];
    Phy_SyncBallMotion(bp);
}

} // namespace

void Col_BallContact(SimEntity* player, SimBall* ball, uint32_t jointMask, float*)
{
    if (!player || !ball || !ball->physics || g_SimGameState != kGameStateLive)
        return;
    SimPlayer* p = AsPlayer(player);
    if (p && Bhv_IsInboundPending() && Court_IsFootBehind(p, 0.0f))
        return;
    if (!(jointMask & ~kNeverDeflect))
        return;
    if (ball->state == kBallStateHeld || ball->state == kBallStateThroughNet || (p && ball->passReceiver == p))
        return;
    // A defender's touch frees the offence of the backcourt rule.
    if (p && OnDefence(player))
        g_BallInBackcourtPhase = 1;
    Deflect(player, ball, jointMask);

    SimEntity* last = ball->lastHolder && ball->lastHolder->type == kSimEntityPlayer ? ball->lastHolder : nullptr;
    if (last && HasAnim(last, kAnimBlock) && HasAnim(player, kAnimShot)) {
        Sim_SetBallState(ball, kBallStateLoose);
        return;
    }
    if (p && OnDefence(player) && last && ball->state == kBallStateShot && REF_IsGoaltending(ball)) {
        if (Calls().goaltending)
            Calls().goaltending(player, last);
        return;
    }
    ball->lastHolder = player;
    if (Calls().ballDeflected)
        Calls().ballDeflected(ball, player);
}
