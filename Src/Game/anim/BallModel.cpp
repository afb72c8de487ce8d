/*
 * Finds the ball's scenes once at load, keeps the nodes and mesh that drawing needs in
 * g_BallModels, and draws them all from one matrix. Model_LoadBall has to come before
 * Model_DrawBall, which skips the ball or its mirror image when that node is null. Each draw also
 * leaves state for later: the reflection's alpha, the nodes' matrix pointers and a shadow matrix
 * in the chosen slot.
 */
#include "Game/anim/BallModel.h"

#include <cstring>

#include "Game/anim/PlayerModels.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"

BallModels g_BallModels;

namespace {

constexpr uint32_t kTypeScene = ZkRes_FourCC("SCNE");

ZkScene* FindScene(const char* name) { return static_cast<ZkScene*>(ZkRes_FindItem(nullptr, kTypeScene, name)); }

ZkSceneNode* FirstNode(ZkScene* scene)
{
    return scene && scene->nodeCount && scene->nodes ? scene->nodes.Get() : nullptr;
}

void Prepare(ZkScene* scene, bool reflection)
{
    if (!scene)
        return;
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    ZkScene_SetMaterialColors(scene, kWhite);
    if (reflection) {
        for (uint32_t i = 0; i < scene->materialCount; ++i) {
            ZkMaterial* m = &scene->materials[i];
            ZkMaterial_SetBlendMode(m, kZkBlendAlpha);
            ZkMaterial_SetSortLayer(m, 0);
            // This 0.75 holds only until the first Model_DrawBall, which replaces it with the
            // height's alpha.
            ZkMaterial_SetAlpha(m, 0.75f);
        }
        if (ZkSceneNode* node = FirstNode(scene); node && node->mesh)
            node->mesh->kind = kZkMeshUnlit;
    }
    // The near-plane test of the ball is pushed out by twice its radius.
    if (ZkSceneNode* node = FirstNode(scene))
        node->orMask |= kZkDrawNearByRadius;
}

void DrawNode(ZkSceneNode* node, const ZkMatrix* matrix)
{
    // The node keeps a pointer to the caller's matrix, not a copy, so the matrix must stay alive
    // while anything reads the node.
    node->jointMatrices = const_cast<float*>(matrix->m);
    if (node->mesh && ZkSceneNode_IsVisible(node, ZkView_GetCurrent()))
        ZkMesh_Draw(node->mesh, node->jointMatrices, node->materials, node->shapeWeights, node->orMask, node->andMask);
}

} // namespace

void Model_LoadBall()
{
    // Cleared first, so a scene that is not found leaves null pointers and none from an earlier
    // load.
    g_BallModels = {};
    ZkScene* ball = FindScene("ball");
    ZkScene* reflection = FindScene("refball");
    Prepare(ball, false);
    Prepare(reflection, true);
    g_BallModels.reflectionScene = reflection;
    g_BallModels.ballNode = FirstNode(ball);
    g_BallModels.reflectionNode = FirstNode(reflection);
    if (ZkScene* shadow = FindScene("BallShadow"))
        for (uint32_t i = 0; i < shadow->nodeCount; ++i) {
            const ZkSceneNode& node = shadow->nodes[i];
            if (node.name && std::strcmp(node.name.Get(), "Ball") == 0) {
                g_BallModels.shadowMesh = node.mesh;
                break;
            }
        }
}

void Model_FreeBall() { g_BallModels = {}; }

float Model_GetBallReflectionAlpha(float height)
{
    // At height 50 the fade is 0.2 and the alpha 0.4; from 150 up the alpha is 0, and below the
    // floor it stays 0.6.
    float fade = height * 0.004f;
    fade = fade < 0.0f ? 0.0f : (fade > 0.6f ? 0.6f : fade);
    return 0.6f - fade;
}

void Model_DrawBall(const ZkMatrix* matrix, int shadowSlot)
{
    if (!matrix)
        return;
    BallModels& b = g_BallModels;
    if (ZkSceneNode* node = b.ballNode.Get())
        DrawNode(node, matrix);

    ZkVu1_SetSlotFeature(1, false);
    ZkVu1_SetSlotAltFeature(1, true);
    ZkVu1_SelectProgram(1, 0, 0);
    if (ZkSceneNode* node = b.reflectionNode.Get()) {
        // The mirror image in the floor plane: every row's y negated.
        alignas(16) static ZkMatrix s_mirrored;
        // Static, because DrawNode leaves the node pointing at it after this function returns.
        s_mirrored = *matrix;
        for (int row = 0; row < 4; ++row)
            s_mirrored.m[4 * row + 1] = -s_mirrored.m[4 * row + 1];
        DrawNode(node, &s_mirrored);
        // Set after this draw: the next draw fades by this frame's height.
        const float alpha = Model_GetBallReflectionAlpha(matrix->m[13]);
        if (ZkScene* scene = b.reflectionScene.Get())
            for (uint32_t i = 0; i < scene->materialCount; ++i)
                ZkMaterial_SetAlpha(&scene->materials[i], alpha);
    }
    ZkVu1_SetSlotFeature(1, true);
    ZkVu1_SetSlotAltFeature(1, false);
    ZkVu1_SelectProgram(1, 0, 0);

    // A slot outside the table shares the last one rather than writing past it.
    const int slot = shadowSlot < 0 ? 0 : (shadowSlot >= kBallShadowSlots ? kBallShadowSlots - 1 : shadowSlot);
    // Copied because the caster is handed a pointer into the table. Slot -1 lands in 0 and slot 12
    // in 9; two balls given one slot would overwrite each other's matrix.
    b.shadowMatrices[slot] = *matrix;
    Arena_AddShadowCaster(b.shadowMesh.Get(), &b.shadowMatrices[slot]);
}
