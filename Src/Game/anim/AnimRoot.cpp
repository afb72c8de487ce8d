/*
 * Moves an entity's physics body by one sampled root step and keeps the headings of body, move and
 * animation in agreement. Root motion is scaled by entity size, passed through the body's motion
 * modifier, then written to the body. The facing getter picks one heading as authoritative, and
 * the setter works from that choice, shifting the headings by a common difference.
 */
#include <limits>

#include "Game/anim/Anim.h"
#include "Game/anim/KAnim.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"

void Anim_ResetMotionModifier(AnimMotionModifier* m)
{
    m->yawScale = 1.0f;
    m->yawRate = 0.0f;
    m->xScale = 1.0f;
    m->xDrift = 0.0f;
    m->zScale = 1.0f;
    m->zDrift = 0.0f;
    m->heightOffset = 0.0f;
    m->heightScale = 1.0f;
    m->heightRate = 0.0f;
    // An inverted window: no clock value lies inside it, so the bump stays off until both ends are
    // set.
    m->bumpStart = std::numeric_limits<float>::infinity();
    m->bumpEnd = -std::numeric_limits<float>::infinity();
}

int32_t Anim_ApplyMotionModifier(AnimMotionModifier* m, AnimRootSample* r)
{
    const float dt = r->dt;
    r->x = r->x * m->xScale + dt * m->xDrift;
    r->z = r->z * m->zScale + dt * m->zDrift;
    m->heightOffset += m->heightRate * dt;
    m->clock += dt;
    if (m->bumpStart <= m->clock && m->clock <= m->bumpEnd) {
        // Up to the peak and down again; a side of no length is at its peak.
        float u = 1.0f;
        if (m->clock < m->bumpPeak) {
            u = (m->clock - m->bumpStart) / (m->bumpPeak - m->bumpStart);
        } else if (m->bumpEnd > m->bumpPeak) {
            u = (m->bumpEnd - m->clock) / (m->bumpEnd - m->bumpPeak);
        }
        u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
        // Smoothstep, so the bump starts and peaks with no slope: u = 0.25 gives 0.156 of
        // bumpHeight. It replaces heightOffset, discarding what heightRate added.
        m->heightOffset = u * u * (3.0f - 2.0f * u) * m->bumpHeight;
    }
    // Just the yaw beyond the sample's own: scale 1.5 on a yaw of 200 gives 100.
    const int32_t extra = ZkMath_RoundHalfAway((m->yawScale - 1.0f) * float(r->yaw) + m->yawRate * dt);
    r->y = r->y * m->heightScale + m->heightOffset;
    return extra;
}

void Anim_ApplyRootMotion(SimEntity* entity, AnimRootSample* r)
{
    if (!entity || !entity->body)
        return;
    const float scale = entity->scale;
    r->x *= scale;
    r->y *= scale;
    r->z *= scale;
    PhysBody* body = entity->body;
    // Runs after scaling, so drifts and height offsets do not depend on entity size.
    const int32_t extra = Anim_ApplyMotionModifier(&body->motion, r);
    body->position[0] += r->x;
    body->position[2] += r->z;
    // Height is absolute, while x and z accumulate.
    body->position[1] = r->y;
    body->facing = (body->facing + r->yaw + extra) & 0xFFFF;
    if (extra && entity->anim)
        Anim_SetHeading(entity->anim, int32_t(entity->anim->heading) + extra);
}

uint16_t Anim_GetFacing(const SimEntity* entity)
{
    if (!entity)
        return 0;
    if (entity->move && (entity->move->moveFlags & kMoveFlagHeadingHeld))
        return uint16_t(entity->move->heldHeading);
    const int32_t body = entity->body ? entity->body->facing : 0;
    if (!entity->anim)
        return uint16_t(body);
    const KAnimHeader* h = KAnim_PeekHeader(entity->anim->chanB.anim);
    if (h && (h->flags & kKAnimCarriesYaw))
        return uint16_t(body);
    return uint16_t(entity->anim->heading);
}

void Anim_SetFacing(SimEntity* entity, int32_t angle)
{
    if (!entity)
        return;
    // Measured before any write, because the writes below change what Anim_GetFacing answers.
    const int32_t d = angle - int32_t(Anim_GetFacing(entity));
    if (MoveState* m = entity->move) {
        m->heldHeading = (m->heldHeading + d) & 0xFFFF;
        m->heading = angle & 0xFFFF;
    }
    if (AnimState* s = entity->anim)
        Anim_SetHeading(s, int32_t(s->heading) + d);
    if (PhysBody* b = entity->body)
        b->facing = (b->facing + d) & 0xFFFF;
}

void Anim_SetEntityPosition(SimEntity* entity, float x, float z)
{
    if (!entity || !entity->body)
        return;
    entity->body->position[0] = x;
    entity->body->position[2] = z;
    entity->body->position[1] = (entity->anim ? entity->anim->rootHeight : 0.0f) * entity->scale;
}
