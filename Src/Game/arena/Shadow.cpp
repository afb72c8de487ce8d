/*
 * Collects mesh and joint pairs in a fixed queue while figures are drawn, then draws them all as
 * flat dark shapes in one pass. Arena_InitShadows sets up the two shared materials and turns the
 * queue on. Arena_AddShadowCaster fills it, and Arena_DrawShadows empties it through a view whose
 * camera matrix first squashes the world onto y = 0.
 */
#include "Game/arena/Shadow.h"

#include <cmath>

#include "Game/anim/PlayerModels.h"
#include "Game/arena/GameArena.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkview.h"

ShadowCasters g_ShadowCasters;

namespace {

constexpr int kAlphaTestGreater = 6;
constexpr uint8_t kShadowFba = 128;
constexpr uint32_t kShadowDrawFlags = 0x800;

} // namespace

void Arena_InitShadows(float alpha)
{
    ShadowCasters& s = g_ShadowCasters;
    const float colour[4] = {0.0f, 0.0f, 0.0f, alpha};
    for (ZkMaterial& m : s.materials) {
        ZkMaterial_Init(&m);
        ZkMaterial_SetColor(&m, colour);
        ZkMaterial_SetBlendMode(&m, kZkBlendAlpha);
        ZkMaterial_SetAlphaTest(&m, kAlphaTestGreater);
        ZkMaterial_SetAlphaRef(&m, 0.0f);
        ZkMaterial_SetDestAlphaTest(&m, 1);
        ZkMaterial_SetFba(&m, kShadowFba);
        ZkMaterial_SetWriteAlpha(&m, 1);
    }
    s.alpha = alpha;
    s.count = 0;
    s.enabled = 1;
}

// The queue goes with the game: its joint matrices belong to the game's people.
void Arena_ShutdownShadows()
{
    g_ShadowCasters.enabled = 0;
    g_ShadowCasters.count = 0;
}

int Arena_AddShadowCaster(ZkMesh* mesh, const ZkMatrix* joints)
{
    ShadowCasters& s = g_ShadowCasters;
    if (!s.enabled || !mesh || !joints || s.count >= uint32_t(kShadowMaxCasters))
        return 0;
    // Only the two pointers are kept, so the mesh and the joint matrices must stay alive and in
    // place until Arena_DrawShadows has run.
    s.casters[s.count++] = {mesh, joints};
    return 1;
}

void Shadow_BuildProjection(const float light[3], float out[16], float* stretch)
{
    const float ax = light[1] != 0.0f ? light[0] / light[1] : 0.0f;
    const float az = light[1] != 0.0f ? light[2] / light[1] : 0.0f;
    // As a row vector, (x, y, z) becomes (x - ax*y, 0, z - az*y). With light (1, 2, 0), ax is 0.5
    // and the point (10, 4, 0) lands at (8, 0, 0). A light with no y part gives zero slopes, so
    // points drop straight down.
    const float p[16] = {1, 0, 0, 0, -ax, 0, -az, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ZkMem_Copy(out, p, sizeof p);
    const float s = std::sqrt(ax * ax + az * az);
    *stretch = s < 1.0f ? 1.0f : s;
}

void Arena_DrawShadows()
{
    ShadowCasters& s = g_ShadowCasters;
    if (!s.enabled || s.count == 0) {
        s.count = 0;
        return;
    }
    ZkView saved, view;
    ZkView_CopyCurrent(&saved);
    ZkView_CopyCurrent(&view);
    const float light[3] = {0.0f, 1.0f, 0.0f};
    float projection[16], stretch;
    Shadow_BuildProjection(light, projection, &stretch);
    float camera[16];
    ZkMath_MatrixMultiply(projection, view.camera, camera);
    ZkMem_Copy(view.camera, camera, sizeof camera);
    ZkView_Recompute(&view);
    ZkView_Apply(&view);
    for (uint32_t i = 0; i < s.count; ++i) {
        ZkMesh* mesh = s.casters[i].mesh;
        const float* m = s.casters[i].joints->m;
        const float* c = mesh->sphere;
        const float centre[3] = {c[0] * m[0] + c[1] * m[4] + c[2] * m[8] + m[12],
                                 c[0] * m[1] + c[1] * m[5] + c[2] * m[9] + m[13],
                                 c[0] * m[2] + c[1] * m[6] + c[2] * m[10] + m[14]};
        const float radius = mesh->sphere[3];
        if (!ZkView_IsSphereInFrustum(&view, centre, radius * stretch))
            continue;
        // The widened radius is lent to the mesh for this draw and put back after it; left in
        // place, it would grow again with each draw whose stretch is above 1.
        mesh->sphere[3] = radius * stretch;
        ZkMesh_Draw(mesh, m, s.materials, nullptr, kShadowDrawFlags, 0xFFFFFFFFu);
        mesh->sphere[3] = radius;
    }
    s.count = 0;
    ZkView_Apply(&saved);
}
