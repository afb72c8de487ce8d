/*
 * Simulates a net as point masses and damped springs. Net_Build makes the particles and links from
 * the mesh's joints, and Net_Step gathers forces, moves the free particles and writes their joint
 * matrices. The link table is shared by all nets, and each completed build rewrites it. Particles
 * start zeroed, so fixed and restPosition stay zero unless the owner fills them.
 */
#include "Game/anim/BasketNet.h"

#include <cmath>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkmesh.h"

namespace {

constexpr float kGravity[3] = {0.0f, -9.8f, 0.0f};
constexpr float kMass = 0.1f;
constexpr float kTimeStep = 0.05f;
constexpr float kVelocityDamping = 0.12f;
constexpr float kSpringStiffness = 10.0f;
constexpr float kSpringDamping = 0.04f;
constexpr float kSettleDistance = 1.5f;   // squared

NetLink s_links[kNetLinks];
int s_usedLinks = 0;

// Rings and columns count from 1, as in the joint names: ring 2, column 3 is particle 6 * 1 + 2 =
// 8.
int ParticleIndex(int ring, int column) { return kNetColumns * (ring - 1) + (column - 1); }

int FindJointIndex(const ZkMesh* mesh, const char* name)
{
    for (uint32_t j = 0; j < mesh->jointCount; ++j)
        if (mesh->joints[j].name && ZkString_CompareInsensitive(mesh->joints[j].name.Get(), name) == 0)
            return int(j);
    return -1;
}

float Distance(const float* a, const float* b)
{
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

void AddLink(int a, int b, const NetParticle* particles)
{
    if (s_usedLinks >= kNetLinks)
        return;
    // The rest length is the distance at build time, so the pose in the mesh is the one without
    // spring tension.
    s_links[s_usedLinks++] = {a, b, Distance(particles[a].position, particles[b].position)};
}

void FreeParticles(BasketNet* net)
{
    if (net->particles)
        ZkHeap_Free(net->particles.Get());
    // The particle count is left as it was, so code must test this pointer before looping over the
    // count.
    net->particles = nullptr;
}

// Every particle still: a free one loaded with its weight.
void SetAtRest(BasketNet* net)
{
    for (int p = 0; p < net->particleCount; ++p) {
        NetParticle& q = net->particles[p];
        ZkMem_Set(q.velocity, 0, sizeof q.velocity);
        if (q.fixed) {
            ZkMem_Set(q.force, 0, sizeof q.force);
            continue;
        }
        ZkMem_Copy(q.previousPosition, q.position, sizeof q.position);
        // The weight is -9.8 * 0.1 = -0.98 on y.
        for (int i = 0; i < 3; ++i)
            q.force[i] = kGravity[i] * kMass;
    }
}

} // namespace

void Net_Build(BasketNet* net, ZkSceneNode* node, void* user)
{
    if (!net || !node)
        return;
    const ZkMesh* mesh = node->mesh.Get();
    net->node = node;
    net->fixedCount = 0;
    net->linkCount = 0;
    net->freeCount = 0;
    // A rebuild starts afresh.
    FreeParticles(net);
    net->particleCount = 0;
    // The extra joint is the one that gets no particle: 31 joints give 30 particles.
    if (!mesh || !mesh->joints || mesh->jointCount < uint32_t(kNetJoints) + 1)
        return;
    const int count = int(mesh->jointCount) - 1;
    auto* particles = static_cast<NetParticle*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(count) * sizeof(NetParticle)));
    if (!particles)
        return;
    ZkMem_Set(particles, 0, uint32_t(count) * sizeof(NetParticle));
    // Zero is a valid joint index, so a missing joint needs -1. Particles beyond the thirty named
    // ones keep it and are passed over by Net_Step.
    for (int p = 0; p < count; ++p)
        particles[p].jointIndex = -1;
    net->particles = particles;
    net->particleCount = count;

    for (int ring = 1; ring <= kNetRings; ++ring)
        for (int column = 1; column <= kNetColumns; ++column) {
            char name[16];
            ZkString_PrintfMax(name, int(sizeof name), "joint%d%d", ring, column);
            NetParticle& q = particles[ParticleIndex(ring, column)];
            q.joint = ZkMesh_FindJoint(mesh, name);
            q.jointIndex = FindJointIndex(mesh, name);
            if (q.joint)
                ZkJoint_GetPosition(q.joint.Get(), q.position);
        }

    s_usedLinks = 0;
    // The modulo closes each ring: column 6 links to 6 % 6 + 1 = 1. These are links 0 to 29.
    for (int ring = 1; ring <= kNetRings; ++ring)
        for (int column = 1; column <= kNetColumns; ++column)
            AddLink(ParticleIndex(ring, column), ParticleIndex(ring, column % kNetColumns + 1), particles);
    // Links 30 to 53 run down one column after another, four to a column. firstLink picks a start
    // in this order, so changing the order changes which springs a net uses.
    for (int column = 1; column <= kNetColumns; ++column)
        for (int ring = 1; ring < kNetRings; ++ring)
            AddLink(ParticleIndex(ring, column), ParticleIndex(ring + 1, column), particles);
    net->linkCount = kNetLinks;
    // The build does not reset firstLink. A value of 30 gives a net only the 24 column links, and
    // one outside the table falls back to 0.
    if (net->firstLink < 0 || net->firstLink >= kNetLinks)
        net->firstLink = 0;
    net->links = &s_links[net->firstLink];
    // Links past the table's end would be read from beyond it.
    if (net->firstLink + net->linkCount > kNetLinks)
        net->linkCount = kNetLinks - net->firstLink;
    net->freeCount = net->particleCount - net->fixedCount;
    // Called last, with particles and links complete. It receives the whole table, not the part
    // that starts at firstLink.
    if (net->buildCallback)
        net->buildCallback(net, user, s_links);
}

void Net_Reset(BasketNet* net, ZkSceneNode* node, void* user)
{
    Net_Build(net, node, user);
    // This follows the build callback, so particles it has fixed get no weight here.
    if (net && net->particles)
        SetAtRest(net);
}

void Net_ResetMotion(BasketNet* net)
{
    if (!net || !net->particles)
        return;
    // Rest positions go in without the rim's matrix; fixed particles get it applied in the next
    // Net_Step.
    for (int p = 0; p < net->particleCount; ++p)
        ZkMem_Copy(net->particles[p].position, net->particles[p].restPosition, sizeof(float) * 3);
    SetAtRest(net);
}

void Net_Step(BasketNet* net, const float* rim, void* user)
{
    if (!net || !net->particles || !rim)
        return;
    NetParticle* particles = net->particles.Get();
    // Every force is set afresh before a link adds to it. A fixed particle's velocity is not
    // updated, so a moving rim acts on the net through positions alone.
    for (int p = 0; p < net->particleCount; ++p) {
        NetParticle& q = particles[p];
        // A particle without its joint in the mesh takes no part.
        if (!q.joint)
            continue;
        if (q.fixed) {
            const float* r = q.restPosition;
            // The rest position times the rim's matrix as a row vector, with the translation in
            // elements 12 to 14.
            for (int i = 0; i < 3; ++i)
                q.position[i] = r[0] * rim[i] + r[1] * rim[4 + i] + r[2] * rim[8 + i] + rim[12 + i];
            ZkMem_Set(q.force, 0, sizeof q.force);
            continue;
        }
        ZkMem_Copy(q.previousPosition, q.position, sizeof q.position);
        ZkMem_Copy(q.previousVelocity, q.velocity, sizeof q.velocity);
        for (int i = 0; i < 3; ++i)
            q.force[i] = kGravity[i] * kMass - q.velocity[i] * kVelocityDamping;
    }
    const NetLink* links = net->links.Get();
    for (int l = 0; links && l < net->linkCount; ++l) {
        const NetLink& k = links[l];
        if (k.a < 0 || k.a >= net->particleCount || k.b < 0 || k.b >= net->particleCount)
            continue;
        NetParticle& a = particles[k.a];
        NetParticle& b = particles[k.b];
        if (!a.joint || !b.joint)
            continue;
        float d[3], v[3];
        for (int i = 0; i < 3; ++i) {
            d[i] = a.position[i] - b.position[i];
            v[i] = a.velocity[i] - b.velocity[i];
        }
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // Two particles on one point have no direction to pull along.
        if (len == 0.0f)
            continue;
        // Negative when the link is stretched, which pulls a towards b. With rest length 2, length
        // 3 and no motion, f is -10. The damping term uses only the relative speed along the link.
        const float f = -((len - k.restLength) * kSpringStiffness + (v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) *
                                                                      kSpringDamping / len);
        for (int i = 0; i < 3; ++i) {
            // The two ends get equal and opposite forces. A fixed end collects force too, but is
            // never moved by it.
            a.force[i] += f * d[i] / len;
            b.force[i] -= f * d[i] / len;
        }
    }
    ZkSceneNode* node = net->node.Get();
    const ZkMesh* mesh = node ? node->mesh.Get() : nullptr;
    float* matrices = node ? node->jointMatrices.Get() : nullptr;
    // Positions change only after all links are summed, so the result does not depend on
    // half-moved neighbours.
    for (int p = 0; p < net->particleCount; ++p) {
        NetParticle& q = particles[p];
        if (q.fixed || !q.joint)
            continue;
        for (int i = 0; i < 3; ++i) {
            // The new velocity, not the old, moves the position. A still particle under its weight
            // alone gets -0.98 * 0.5 = -0.49 on y and drops 0.0245 in the step.
            q.velocity[i] = q.previousVelocity[i] + q.force[i] * (kTimeStep / kMass);
            q.position[i] = q.previousPosition[i] + q.velocity[i] * kTimeStep;
        }
        if (!matrices || !mesh || q.jointIndex < 0 || uint32_t(q.jointIndex) >= mesh->jointCount)
            continue;
        float* m = matrices + 16 * q.jointIndex;
        ZkMem_Set(m, 0, 16 * sizeof(float));
        m[0] = m[5] = m[10] = m[15] = 1.0f;
        // The matrix is a pure shift from the joint's pivot, so a joint at its pivot gets the
        // identity.
        for (int i = 0; i < 3; ++i)
            m[12 + i] = q.position[i] - q.joint->pivot[i];
    }
    if (net->stepCallback)
        net->stepCallback(net, user);
}

int Net_IsSettled(const BasketNet* net)
{
    // A net without particles counts as settled, so a caller waiting on it does not wait forever.
    if (!net || !net->particles)
        return 1;
    for (int p = 0; p < net->particleCount; ++p) {
        const NetParticle& q = net->particles[p];
        if (q.fixed || !q.joint)
            continue;
        float d2 = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float d = q.position[i] - q.restPosition[i];
            d2 += d * d;
        }
        // Only distance counts, not speed. An offset of (1, 0.5, 0) gives 1.25 and passes; (1, 1,
        // 0) gives 2 and fails the whole net.
        if (d2 > kSettleDistance)
            return 0;
    }
    return 1;
}

void Net_Free(BasketNet* net)
{
    if (net)
        FreeParticles(net);
    // Resets the shared count for all nets; the others still step, as they use their own
    // linkCount.
    s_usedLinks = 0;
}

const NetLink* Net_GetLinkTable() { return s_links; }
int Net_GetUsedLinks() { return s_usedLinks; }
