/*
 * Runs the fixed pool of player instances in g_PlayerModels from game load to unload.
 * Model_SetupTeamPlayers gives roster players their instances, then Model_LoadPlayerModels finds
 * the shared scenes and gives each instance its copies. In play, Model_SubmitPlayer stores a pose
 * and marks the instance; Model_RenderPlayers draws the reflections and the main-pass players, and
 * Model_FinishPlayerRender draws those still marked. At the end Model_FreePlayerModels must come
 * before Model_UnloadTeamPlayers, which zeroes the instance count that the former needs to find
 * number textures. The current detail, mirrored joints and face clip state are single statics, so
 * players are handled one at a time.
 */
#include "Game/anim/PlayerModels.h"

#include <cmath>
#include <cstring>

#include "Game/anim/GameModels.h"
#include "Game/anim/Model.h"
#include "Game/anim/PlayerBody.h"
#include "Game/anim/PlayerLooks.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zksprintf.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/gfx/zkvu1.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/SimDriver.h"

PlayerModelSet g_PlayerModels;

namespace {

constexpr uint32_t kTypeScene = ZkRes_FourCC("SCNE");
// Indexed by pose number. Pose 0 has no shape of its own, and "relax" at 7 is what SetHandWeights
// falls back on.
constexpr const char* kHandPoseNames[kModelHandPoses] = {
    nullptr, "hand_dunk", "hand_flat", "one_finger", "two_fingers", "hand_defend", "fist", "relax",
};
// The bit pattern of a quiet NaN. Model_ApplyFaceClip uses it to mark weights that a clip has not
// written.
constexpr uint32_t kQuietNaN = 0xFFC00000u;

ZkResPackage s_homeUniPackage;
ZkResPackage s_awayUniPackage;
// One copy of the reflection scene with its colour writes off, shared by all players to lay down
// depth before the visible reflection.
Ptr32<ZkScene> s_depthReflection;
int s_forceHighDetail;
int s_previewMode;
// The level last chosen by a render loop, -1 when that player is not to be drawn. Model_DrawPlayer
// relies on it being set for the same player just before.
int s_currentDetail = -1;
alignas(16) ZkMatrix s_mirrored[kPlayerJointCount];

// The shared head scene on which face clips are played. The weights belong to that scene and are
// only borrowed here; the active flag guards the pointers.
struct FaceClipState {
    int active;
    ZkScene* scene;
    uint32_t weightCount;
    float* weights;
};
FaceClipState s_face;

PlayerModelSet& Set() { return g_PlayerModels; }

ZkScene* FindScene(const char* package, const char* name)
{
    return static_cast<ZkScene*>(ZkRes_FindItem(package, kTypeScene, name));
}

// Null for an empty scene as well as for a missing one. The player pass draws just this first node
// of each part.
ZkSceneNode* FirstNode(ZkScene* scene)
{
    return scene && scene->nodeCount && scene->nodes ? scene->nodes.Get() : nullptr;
}

ZkMesh* FirstMesh(ZkScene* scene)
{
    return scene && scene->meshCount && scene->meshes ? scene->meshes.Get() : nullptr;
}

// The step must be a power of two. For example 130 rounded to 128 is (130 + 127) with the low
// seven bits cleared, 256.
uint32_t RoundUp(uint32_t value, uint32_t to) { return (value + to - 1) & ~(to - 1); }

// Bytes of one instance in a block: the instance, then (flag 0x40000) one
// weight per shape of each node's mesh.
uint32_t InstanceBytes(const ZkScene* scene, uint32_t flags)
{
    // This sum must match the layout that BuildInstance writes, or the weights run past the block.
    // An instance of 100 bytes with one mesh of 10 shapes needs 140.
    uint32_t size = ZkScene_GetInstanceSize(scene, flags);
    if (flags & kModelCopyOwnWeights) {
        size = RoundUp(size, 4);
        for (uint32_t i = 0; i < scene->nodeCount; ++i) {
            const ZkMesh* mesh = scene->nodes[i].mesh.Get();
            if (mesh)
                size += 4 * mesh->shapeCount;
        }
    }
    return size;
}

// Builds into memory the caller provides, which must hold InstanceBytes of the same scene and
// flags. The weights stand in the same block, so freeing the instance frees them too.
ZkScene* BuildInstance(ZkScene* scene, uint32_t flags, uint8_t* at)
{
    ZkScene* instance = ZkScene_CreateInstance(scene, flags, at);
    if (!instance || !(flags & kModelCopyOwnWeights))
        return instance;
    auto* weights = reinterpret_cast<float*>(at + RoundUp(ZkScene_GetInstanceSize(scene, flags), 4));
    for (uint32_t i = 0; i < instance->nodeCount; ++i) {
        ZkSceneNode& node = instance->nodes[i];
        const ZkMesh* mesh = node.mesh.Get();
        if (!mesh)
            continue;
        // Pointing the node at its own weights keeps one player's face and hand poses from showing
        // on the others.
        node.shapeWeights = weights;
        for (uint32_t k = 0; k < mesh->shapeCount; ++k)
            weights[k] = 0.0f;
        weights += mesh->shapeCount;
    }
    return instance;
}

// DrawNode hands orMask to the mesh draw. The bits are added to those present, so setting them
// twice does no harm.
void AddNodeOrFlags(ZkScene* scene, uint32_t flags)
{
    if (!scene)
        return;
    for (uint32_t i = 0; i < scene->nodeCount; ++i)
        scene->nodes[i].orMask |= flags;
}

void SetSceneWhite(ZkScene* scene)
{
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (scene)
        ZkScene_SetMaterialColors(scene, kWhite);
}

// A team's players in ascending id, each given the next free instance: at
// most kModelMaxPerSide of one team, kModelMaxInstances in all (a roster of
// up to 18 would otherwise run past the instances).
void SetupSide(const TeamRecord* team, const char* packageName)
{
    PlayerRecord* listed[kRosterMaxRoster];
    int count = 0;
    // The list is cut at kRosterMaxRoster, the size of the array.
    for (PlayerRecord* p = Team_GetFirstPlayer(team); p && count < kRosterMaxRoster;
         p = Team_GetNextPlayer(team, p)) {
        // With the link cleared, PlayerEnergy reports full energy until a new game record is set.
        p->gameRecord = nullptr;
        listed[count++] = p;
    }
    // An insertion sort on id; the strict comparison leaves equal ids in roster order.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && listed[j - 1]->id > listed[j]->id; --j) {
            PlayerRecord* t = listed[j];
            listed[j] = listed[j - 1];
            listed[j - 1] = t;
        }
    int given = 0;
    PlayerModelSet& set = Set();
    for (int i = 0; i < count; ++i) {
        PlayerRecord* p = listed[i];
        // A player who already has an instance keeps it and does not count towards this side's
        // limit.
        if (p->model)
            continue;
        if (given == kModelMaxPerSide || set.instanceCount == kModelMaxInstances)
            break;
        ModelInstance* instance = &set.instances[set.instanceCount++];
        // This wipes the instance's scene pointers without freeing them, so an earlier game's
        // scenes must be gone by now, and the new ones can only be made afterwards.
        std::memset(static_cast<void*>(instance), 0, sizeof *instance);
        instance->packageName = packageName;
        instance->player = p;
        p->model = instance;
        ++given;
        // Called last, since the set-up reads the player and package name, and finds the instance
        // through the player's link.
        Model_SetupPlayer(instance);
    }
}

void LoadUniformPackage(const char* name, const TeamRecord* team, ZkResPackage* package)
{
    char file[16];
    // The remainder picks among three files: a uniform set of 4 loads "uni1.iff". Without a team
    // it is "uni0.iff".
    ZkString_PrintfMax(file, sizeof file, "uni%d.iff", team ? team->uniformSet % 3 : 0);
    ZkRes_LoadPackage(name, file, package, nullptr, nullptr);
}

// Acts on the shared scene before instances are copied from it. Without a sphere map only the
// white colours are set.
void PrepareLodScene(ZkScene* scene)
{
    SetSceneWhite(scene);
    ZkTexture* sphere = Light_GetSphereMapTexture();
    if (!scene || !sphere)
        return;
    // Skin materials draw the sphere-mapped shine as their second pass.
    for (uint32_t i = 0; i + 1 < scene->materialCount; ++i) {
        // A flagged material's shine layer is the material right after it, and the loop stops one
        // short of the end so that this neighbour exists. Model_DrawPlayer relies on the same
        // pairing when it sets the shine's alpha.
        ZkMaterial& m = scene->materials[i];
        if (m.flags & kZkMaterialSecondPass)
            ZkMaterial_SetTexture(&scene->materials[i + 1], sphere);
    }
}

// Sets the hand's seven shape weights: 1 for its pose, 0 for the others.
void SetHandWeights(float* weights, uint32_t count, const int32_t shapes[kModelHandPoses], int32_t pose)
{
    // Pose 0 and out-of-range values become 7, the relaxed hand, so one shape is chosen whatever
    // was submitted.
    if (pose <= 0 || pose >= kModelHandPoses)
        pose = 7;
    for (int k = 1; k < kModelHandPoses; ++k) {
        const int32_t shape = shapes[k];
        // Entries that were not looked up hold -1 and are skipped, and an index beyond the weight
        // array is never written.
        if (shape >= 0 && uint32_t(shape) < count)
            weights[shape] = k == pose ? 1.0f : 0.0f;
    }
}

// Stores the joint pointer in the node, where it remains after the call. The drawn result is false
// both for a missing mesh and for a node outside the view, and callers use it to skip the draws
// that depend on this one.
void DrawNode(ZkSceneNode* node, const ZkMatrix* joints, const ZkView* view, bool* drawn)
{
    if (drawn)
        *drawn = false;
    if (!node || !node->mesh)
        return;
    node->jointMatrices = const_cast<float*>(joints->m);
    if (!ZkSceneNode_IsVisible(node, view))
        return;
    ZkMesh_Draw(node->mesh, node->jointMatrices, node->materials, node->shapeWeights, node->orMask,
                node->andMask);
    if (drawn)
        *drawn = true;
}

// A player without a game record counts as fully rested, which means no sweat.
float PlayerEnergy(const ModelInstance* instance)
{
    const PlayerRecord* p = instance->player.Get();
    const PlayerGameRecord* g = p ? p->gameRecord.Get() : nullptr;
    return g ? g->Energy : 1.0f;
}

// Elements 12 to 14 of the first joint's matrix are its translation. The joints must be set;
// callers test them first.
const float* RootPosition(const ModelInstance* instance) { return instance->joints->m + 12; }

} // namespace

ModelInstance* Model_GetInstance(const PlayerRecord* player) { return player ? player->model.Get() : nullptr; }

// ---------------------------------------------------------------------------
// Scene instances

int Model_CreateSceneInstance(ZkScene* scene, Ptr32<ZkScene>* out, uint32_t flags)
{
    // The result is 1 on every path, even when nothing was made, so a caller has to test *out. The
    // old pointer is overwritten without being freed.
    if (!out)
        return 1;
    *out = nullptr;
    if (!scene)
        return 1;
    // Rounded up to a multiple of 128 bytes, with the instance and its weights in a single
    // allocation.
    const uint32_t size = RoundUp(InstanceBytes(scene, flags), 128);
    auto* block = static_cast<uint8_t*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), size));
    if (block)
        *out = BuildInstance(scene, flags, block);
    return 1;
}

// Makes several instances in one allocation. With includeOriginal at 0 the first entry is the
// shared scene itself and only count - 1 copies are made; any other value makes a copy for each
// entry.
int Model_CreateSceneInstances(ZkScene* scene, Ptr32<ZkScene>* out, int count, uint32_t flags,
                               int includeOriginal)
{
    if (!out || count <= 0)
        return 1;
    for (int i = 0; i < count; ++i)
        out[i] = nullptr;
    if (!scene)
        return 1;
    const int made = includeOriginal ? count : count - 1;
    if (!includeOriginal)
        out[0] = scene;
    if (made <= 0)
        return 1;
    const uint32_t each = RoundUp(InstanceBytes(scene, flags), 128);
    auto* block = static_cast<uint8_t*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), each * uint32_t(made)));
    // If the allocation fails the copies stay null, while a shared first entry remains usable.
    if (!block)
        return 1;
    // Filled from the last entry back, so the last one holds the block.
    for (int i = 0; i < made; ++i)
        out[count - 1 - i] = BuildInstance(scene, flags, block + each * uint32_t(i));
    return 1;
}

// Takes the same count as the creation, because the last entry is the start of the block and
// freeing it frees all the copies. The entries are then cleared, as they would point into freed
// memory.
void Model_FreeSceneInstances(Ptr32<ZkScene>* array, int count)
{
    if (!array || count <= 0)
        return;
    ZkScene* last = array[count - 1].Get();
    // The instance mark tells a copy from a shared scene. With a count of 1 the last entry can be
    // the original, which is not ours to free.
    if (last && last->instance)
        ZkHeap_Free(last);
    for (int i = 0; i < count; ++i)
        array[i] = nullptr;
}

// A shared scene passed here is left alone. The caller must clear its own pointer, as
// Model_FreeInstanceScenes does.
void Model_FreeSceneInstance(ZkScene* instance)
{
    if (instance && instance->instance)
        ZkHeap_Free(instance);
}

// ---------------------------------------------------------------------------
// Game load and unload

void Model_SetupTeamPlayers(const TeamRecord* home, const TeamRecord* away)
{
    // The count restarts at 0 and home is given instances first, so home players stand before away
    // players in the pool.
    PlayerModelSet& set = Set();
    Model_ClearTeamHeadbands();
    set.instanceCount = 0;
    LoadUniformPackage("HomeUni", home, &s_homeUniPackage);
    SetupSide(home, "HOME");
    LoadUniformPackage("AwayUni", away, &s_awayUniPackage);
    SetupSide(away, "AWAY");
}

// Clears each player's link to his instance. A link left behind would dangle, and SetupSide would
// also pass that player over in the next game, since it skips anyone who has a model.
void Model_UnloadTeamPlayers()
{
    PlayerModelSet& set = Set();
    for (int i = 0; i < set.instanceCount; ++i) {
        ModelInstance& instance = set.instances[i];
        Model_BuildPlayerFreeRecord(&instance.build);
        if (instance.player)
            instance.player->model = nullptr;
    }
    ZkRes_UnloadPackage("HomeUni");
    ZkRes_UnloadPackage("AwayUni");
    set.instanceCount = 0;
}

// Finds the shared scenes by name and level, such as "body1" in "LODs", and prepares each for
// copying. With withAway at 0 the away uniforms are left null.
void Model_FindPlayerScenes(int withAway)
{
    PlayerModelSet& set = Set();
    set.skeleton = FindScene(nullptr, "Skeleton");
    struct Group {
        const char* name;
        const char* package;
        Ptr32<ZkScene>* scenes;
    };
    const Group groups[] = {
        {"headhands", "LODs", set.headHands},
        {"body", "LODs", set.body},
        {"uni", "HomeUni", set.homeUniform},
        {"uni", "AwayUni", set.awayUniform},
    };
    for (const Group& g : groups)
        for (int level = 0; level < kModelDetailLevels; ++level) {
            g.scenes[level] = nullptr;
            // The entry was nulled just above, so no scene of an earlier load survives in a group
            // that is skipped.
            if (g.scenes == set.awayUniform && !withAway)
                continue;
            char name[32];
            ZkString_PrintfMax(name, sizeof name, "%s%c", g.name, '0' + level);
            g.scenes[level] = FindScene(g.package, name);
            PrepareLodScene(g.scenes[level].Get());
        }
    Model_LoadAccessories();

    for (int k = 0; k < kModelHandPoses; ++k) {
        // Set to -1 first, because 0 is a valid shape index and would make SetHandWeights write to
        // an unrelated shape.
        set.rightHandShape[k] = -1;
        set.leftHandShape[k] = -1;
    }
    Model_InitBoneAngles(&set.boneAngles, FirstMesh(set.skeleton.Get()));
    // The indexes come from the most detailed head, whose weights the render loop poses. Without
    // that mesh they stay at -1 and the hands are not posed. Pose 6 looks for "fist_right" and
    // "fist_left".
    if (ZkMesh* hands = FirstMesh(set.headHands[0].Get()))
        for (int k = 1; k < kModelHandPoses; ++k) {
            char name[32];
            ZkString_PrintfMax(name, sizeof name, "%s_right", kHandPoseNames[k]);
            set.rightHandShape[k] = ZkMesh_FindShape(hands, name);
            ZkString_PrintfMax(name, sizeof name, "%s_left", kHandPoseNames[k]);
            set.leftHandShape[k] = ZkMesh_FindShape(hands, name);
        }
}

// Gives the instance its own copies of the accessories and of each level's parts. Body and uniform
// copy just their materials, so textures and visibility can differ by player; heads and
// accessories follow headFlags. Old pointers are overwritten, so the instance must have no scenes
// when this is called.
void Model_DressInstance(ModelInstance* instance, Ptr32<ZkScene> const uniforms[kModelDetailLevels],
                         uint32_t headFlags)
{
    if (!instance)
        return;
    PlayerModelSet& set = Set();
    Model_CreateSceneInstance(set.accessories.Get(), &instance->accessories, headFlags);
    AddNodeOrFlags(instance->accessories.Get(), kModelSharedJoints);
    for (int level = 0; level < kModelDetailLevels; ++level) {
        ModelLodParts& lod = instance->lods[level];
        Model_CreateSceneInstance(set.headHands[level].Get(), &lod.headHands, headFlags);
        Model_CreateSceneInstance(set.body[level].Get(), &lod.body, kModelCopyMaterials);
        Model_CreateSceneInstance(uniforms[level].Get(), &lod.uniform, kModelCopyMaterials);
        AddNodeOrFlags(lod.headHands.Get(), kModelSharedJoints);
        AddNodeOrFlags(lod.body.Get(), kModelSharedJoints);
        AddNodeOrFlags(lod.uniform.Get(), kModelSharedJoints);
    }
}

// Undoes Model_DressInstance and clears the pointers, so a second call finds nothing to free. The
// reflection is not touched, because the instance merely borrows it from the shared array.
void Model_FreeInstanceScenes(ModelInstance* instance)
{
    if (!instance)
        return;
    for (ModelLodParts& lod : instance->lods) {
        Model_FreeSceneInstance(lod.headHands.Get());
        Model_FreeSceneInstance(lod.body.Get());
        Model_FreeSceneInstance(lod.uniform.Get());
        lod = {};
    }
    Model_FreeSceneInstance(instance->accessories.Get());
    instance->accessories = nullptr;
}

// Runs after Model_SetupTeamPlayers, which loads the uniform packages searched here and clears the
// instances that this function then fills.
void Model_LoadPlayerModels()
{
    PlayerModelSet& set = Set();
    Model_TintTeamUniforms();
    Model_TintPracticeUniforms();
    set.reflection = FindScene(nullptr, "refplay");
    // Prepared before any copy is made, so that the copied materials start out with its blend,
    // depth and layer settings.
    Model_PrepareReflection(set.reflection.Get());
    Model_FindPlayerScenes(1);

    Model_CreateSceneInstance(set.reflection.Get(), &s_depthReflection, kModelCopyMaterials);
    if (ZkScene* depth = s_depthReflection.Get())
        for (uint32_t i = 0; i < depth->materialCount; ++i) {
            ZkMaterial* m = &depth->materials[i];
            // Only depth is left to write. The materials are this copy's own, so the visible
            // reflections keep their colour writes.
            ZkMaterial_SetWriteRed(m, 0);
            ZkMaterial_SetWriteGreen(m, 0);
            ZkMaterial_SetWriteBlue(m, 0);
            ZkMaterial_SetWriteAlpha(m, 0);
        }
    // The trailing 0 makes the first instance use the shared reflection scene itself; the others
    // get copies.
    Model_CreateSceneInstances(set.reflection.Get(), set.reflectionInstances, kModelMaxInstances,
                               kModelCopyMaterials, 0);

    // The whole pool is dressed, including instances that no player was given.
    // Model_FreePlayerModels walks the whole pool for the same reason.
    for (int i = 0; i < kModelMaxInstances; ++i) {
        ModelInstance& instance = set.instances[i];
        Model_DressInstance(&instance, i < kModelMaxPerSide ? set.homeUniform : set.awayUniform, kModelCopyHeadHands);
        instance.reflection = set.reflectionInstances[i];
    }
    // Set on the shared mesh, so it holds for every copy that draws it. It is the radius that
    // Model_ChooseDetail uses for its own visibility test.
    if (ZkMesh* hands = FirstMesh(set.headHands[0].Get()))
        hands->sphere[3] = kModelCullRadius;

    set.shadowMesh = nullptr;
    if (ZkScene* shadow = FindScene(nullptr, "playshad"))
        for (uint32_t i = 0; i < shadow->nodeCount; ++i) {
            const ZkSceneNode& node = shadow->nodes[i];
            // Nodes may have no name, so that is tested before the comparison.
            if (node.name && std::strcmp(node.name.Get(), "player_shadow") == 0)
                set.shadowMesh = node.mesh;
        }

    for (int i = 0; i < set.instanceCount; ++i) {
        Model_SetupJerseyNumber(&set.instances[i]);
        // -1 marks looks that are still to be set up. The cleared instance holds 0 here, which
        // Model_RenderPlayers would take as already done.
        set.instances[i].slot = -1;
    }

    ZkRes_FreeFreeableItems("HOME");
    ZkRes_FreeFreeableItems("AWAY");
    Model_InitFaceClips();
    set.homeUniformTexture = static_cast<ZkTexture*>(ZkRes_FindItem("HOME", ZkRes_FourCC("TXTR"), "unif"));
    set.awayUniformTexture = static_cast<ZkTexture*>(ZkRes_FindItem("AWAY", ZkRes_FourCC("TXTR"), "unif"));
    // The half-size pointers stay null when the uniform is missing, and UniformTexture then falls
    // back on the package.
    set.homeUniformTextureHalf = nullptr;
    set.awayUniformTextureHalf = nullptr;
    if (set.homeUniformTexture) {
        Model_MakeHalfSizeTexture(set.homeUniformTexture, &set.homeHalfTexture);
        // The pointer leads to a record inside the set, so it is valid only while that record is;
        // Model_FreePlayerModels clears it.
        set.homeUniformTextureHalf = &set.homeHalfTexture;
    }
    if (set.awayUniformTexture) {
        Model_MakeHalfSizeTexture(set.awayUniformTexture, &set.awayHalfTexture);
        set.awayUniformTextureHalf = &set.awayHalfTexture;
    }
}

void Model_FreePlayerModels()
{
    PlayerModelSet& set = Set();
    for (int i = 0; i < kModelMaxInstances; ++i) {
        ModelInstance& instance = set.instances[i];
        // Only the first instanceCount entries were given numbers, so the count must still be
        // intact here.
        if (i < set.instanceCount && instance.showNumber) {
            // The pixels were allocated at run time: freed before the
            // release takes the record's addresses apart.
            ZkTexture_FreePixels(&instance.numberTexture);
            ZkTexture_Release(&instance.numberTexture);
        }
        Model_FreeInstanceScenes(&instance);
        // Borrowed from the array that is freed below, so it is only cleared here and not freed.
        instance.reflection = nullptr;
    }
    Model_FreeSceneInstances(set.reflectionInstances, kModelMaxInstances);
    Model_FreeSceneInstance(s_depthReflection.Get());
    s_depthReflection = nullptr;
    ZkClut_FreeData(&set.awayShirtClut);
    Model_ShutdownFaceClips();
    set.homeUniformTexture = nullptr;
    set.homeUniformTextureHalf = nullptr;
    set.awayUniformTexture = nullptr;
    set.awayUniformTextureHalf = nullptr;
}

// ---------------------------------------------------------------------------
// Submission and the player pass

void Model_SubmitPlayer(const PlayerRecord* model, const ZkMatrix* joints, int animateFace, int background,
                        int32_t, int32_t, int32_t leftHandPose, int32_t rightHandPose, int32_t faceClip,
                        int drawInMainPass, float faceClipTime)
{
    // A player without an instance, such as one left out by the limit per side, is ignored.
    ModelInstance* instance = Model_GetInstance(model);
    if (!instance || !joints)
        return;
    const int32_t type = g_GameSettings.GameType;
    // These two game types show no background players; their submissions are dropped before
    // anything is stored.
    if (background && (type == kGameTypePractice || type == kGameTypeRidOva))
        return;
    // Only the pointer is kept. The matrices must stay valid until the player has been drawn,
    // which may be as late as Model_FinishPlayerRender.
    instance->joints = joints;
    instance->animateFace = animateFace;
    instance->background = background;
    instance->leftHandPose = leftHandPose;
    instance->rightHandPose = rightHandPose;
    instance->faceClip = faceClip;
    instance->drawInMainPass = drawInMainPass;
    instance->submitted = 1;
    // Advances the clip and time stored in the instance, which the next Model_RenderPlayers reads.
    Model_AdvanceFaceClip(&instance->faceClip, &instance->faceClipTime, faceClipTime);
}

// Returns the level and stores it in the instance: 0 is the most detailed, 1 for players on the
// floor, 2 for background players, and -1 means not drawn. It also refreshes screenSize, which the
// sweat fade uses.
int Model_ChooseDetail(ModelInstance* instance)
{
    if (!instance)
        return -1;
    // The forced preview returns before the view and joints are looked at, so screenSize keeps its
    // old value on this path.
    if (s_previewMode && s_forceHighDetail)
        return instance->detail = 0;
    const ZkView* view = ZkView_GetCurrent();
    if (!view || !instance->joints)
        return instance->detail = -1;
    const float* root = RootPosition(instance);
    float screen[3];
    // Measured before the visibility test, so that it is current even for a player who is culled.
    instance->screenSize = 2.0f * ZkView_ProjectSphere(view, root, screen, kModelSizeSphereRadius);
    // The near limit lies 174 units beyond the view's own near distance, so a player very close to
    // the camera is dropped.
    if (!ZkView_IsSphereVisible(view, root, kModelCullRadius, view->nearDist + 174.0f, view->farDist))
        return instance->detail = -1;
    // A forced level and the two pregame phases show everyone at full detail, background players
    // included.
    if (s_forceHighDetail || g_PregameSeqPhase == kPregamePhaseIntroductions || g_PregameSeqPhase == kPregamePhaseWalkOut)
        return instance->detail = 0;
    return instance->detail = instance->background ? 2 : 1;
}

// The sort layer follows the preview mode at the moment of the call, so the mode must be set
// first.
void Model_PrepareReflection(ZkScene* scene)
{
    if (!scene)
        return;
    SetSceneWhite(scene);
    for (uint32_t i = 0; i < scene->materialCount; ++i) {
        ZkMaterial_SetBlendMode(&scene->materials[i], 3);
        ZkMaterial_SetDepthWrite(&scene->materials[i], 1);
        ZkMaterial_SetSortLayer(&scene->materials[i], s_previewMode ? 1 : 0);
    }
}

// Returns a static buffer that the next call overwrites. Joints are copied, so the caller's pose
// is left unchanged.
const ZkMatrix* Model_MirrorJoints(const ZkMatrix* joints)
{
    if (!joints)
        return nullptr;
    for (int j = 0; j < kPlayerJointCount; ++j) {
        s_mirrored[j] = joints[j];
        // Element 1 of each row is the y part, so negating it in all four rows flips the axes and
        // the translation together. A joint at height 100 lands at -100, less
        // kModelReflectionDepth.
        for (int row = 0; row < 4; ++row)
            s_mirrored[j].m[4 * row + 1] = -s_mirrored[j].m[4 * row + 1];
        s_mirrored[j].m[13] -= kModelReflectionDepth;
    }
    return s_mirrored;
}

// Clips are played on the shared "headhands0" scene and then copied to the players. If that scene
// has no mesh or weights the state stays cleared and face clips do nothing.
int Model_InitFaceClips()
{
    s_face = {};
    ZkScene* scene = FindScene("LODs", "headhands0");
    ZkSceneNode* node = FirstNode(scene);
    if (!node || !node->mesh || !node->shapeWeights)
        return 0;
    s_face.scene = scene;
    s_face.weightCount = node->mesh->shapeCount;
    s_face.weights = node->shapeWeights;
    s_face.active = 1;
    return 1;
}

void Model_ShutdownFaceClips() { s_face.active = 0; }

// Copies one moment of a face clip into the given weights without disturbing those the clip does
// not drive. It marks every shared weight as unwritten, sets the scene's time, then takes over the
// ones that changed. The target must hold at least weightCount values.
void Model_ApplyFaceClip(int32_t clip, float* weights, float time)
{
    if (!s_face.active || !weights || !s_face.weights)
        return;
    // The preview's head shares the clip scene's weights: what the clip
    // leaves unset keeps the value it had (the face morphs, the hands).
    const bool shared = weights == s_face.weights;
    static float s_kept[kModelMaxSharedFaceWeights];
    // The kept copy has a fixed size, so a larger head is refused here rather than written past
    // the buffer.
    if (shared && s_face.weightCount > kModelMaxSharedFaceWeights)
        return;
    // Saved before the marks go in, because in the shared case both pointers name the same array.
    if (shared)
        std::memcpy(s_kept, weights, 4 * s_face.weightCount);
    float nan;
    // Copying the bits makes the float without reading an integer through a float pointer.
    std::memcpy(&nan, &kQuietNaN, sizeof nan);
    for (uint32_t i = 0; i < s_face.weightCount; ++i)
        s_face.weights[i] = nan;
    // All clips lie on the scene's one timeline: a clip that starts at 10 and has run for 0.5 is
    // sampled at 10.5.
    ZkScene_SetTime(s_face.scene, Model_GetFaceClip(clip).start + time);
    for (uint32_t i = 0; i < s_face.weightCount; ++i) {
        const float value = s_face.weights[i];
        // A NaN does not compare equal even to itself, so isnan is needed, and a compiler option
        // that assumes there are no NaNs would break this test.
        if (std::isnan(value)) {
            if (shared)
                weights[i] = s_kept[i];
            continue;
        }
        // Clip 0 is the neutral face: the weights it drives are set to zero and its sampled values
        // are not used.
        weights[i] = clip != 0 ? value : 0.0f;
    }
}

// Draws head, body and uniform at the detail chosen beforehand; both the static level and the
// instance's own must be 0 or more. The materials are changed for the draw and put back
// afterwards.
void Model_DrawPlayer(ModelInstance* instance, ZkView* view, const float position[3])
{
    if (!instance || s_currentDetail < 0 || instance->detail < 0 || !instance->joints)
        return;
    const int replay = Arena_IsReplayView();
    // Each part has its own light set, counted from 0 or from 3, so a replay lights the uniform
    // with set 5. An active light editor overrides the replay choice.
    const int base = g_LightEditorActive ? (Light_GetEditorChoice() >= 3 ? 3 : 0) : (replay ? 3 : 0);

    // The sweat layer: the shine over skin, stronger as the player tires,
    // faded in with his size on the screen.
    float s = 0.0f;
    if (!instance->background) {
        // At an energy of 0.8 the strength is 0.5; at 0.6 and below it is the full 1.
        s = (1.0f - PlayerEnergy(instance)) * 2.5f;
        if (s > 1.0f)
            s = 1.0f;
    }
    instance->sweatFade = 0.0f;
    if (s != 0.0f) {
        // A replay lets the sweat show from a smaller size on the screen.
        const float lo = replay ? 0.53f : 0.6f;
        const float hi = 0.8f;
        if (instance->screenSize < lo) {
            s = 0.0f;
        } else if (instance->screenSize < hi) {
            // With a size of 0.7 and limits of 0.6 and 0.8 the fade is 0.5, which turns a strength
            // of 0.5 into 0.25.
            instance->sweatFade = (instance->screenSize - lo) / (hi - lo);
            s *= instance->sweatFade;
        } else {
            instance->sweatFade = 1.0f;
        }
    }

    const ModelLodParts& lod = instance->lods[instance->detail];
    ZkScene* parts[3] = {lod.headHands.Get(), lod.body.Get(), lod.uniform.Get()};
    for (int part = 0; part < 3; ++part) {
        Light_SelectLightSet(base + part, view, position);
        ZkSceneNode* node = FirstNode(parts[part]);
        if (!node)
            continue;
        ZkMaterial* materials = node->materials.Get();
        const uint32_t count = parts[part]->materialCount;
        uint64_t flagged = 0;
        // The materials to restore are remembered in a 64-bit mask, so the loop stops at 64. A
        // part without materials leaves the mask empty.
        for (uint32_t i = 0; materials && i < count && i < 64; ++i) {
            if (!(materials[i].flags & kZkMaterialSecondPass))
                continue;
            flagged |= 1ull << i;
            // With no sweat the flag is removed for this draw, which drops the second pass.
            // Otherwise the strength goes to the shine material that follows.
            if (s == 0.0f)
                materials[i].flags &= ~kZkMaterialSecondPass;
            else if (i + 1 < count)
                ZkMaterial_SetAlpha(&materials[i + 1], s);
        }
        bool drawn = false;
        DrawNode(node, instance->joints.Get(), ZkView_GetCurrent(), &drawn);
        // Accessories are drawn right after the head, under its light set, and are skipped when
        // the head is out of view.
        if (part == 0 && drawn)
            DrawNode(FirstNode(instance->accessories.Get()), instance->joints.Get(), ZkView_GetCurrent(), nullptr);
        // Without this the flag would be lost after one dry draw, and the shine could never come
        // back.
        for (uint32_t i = 0; i < 64; ++i)
            if (flagged & (1ull << i))
                materials[i].flags |= kZkMaterialSecondPass;
    }
}

// The main player pass: sets up the looks of newly submitted players, sorts the submitted ones,
// then poses and draws each with his reflection and shadow. Players who are not flagged for the
// main pass stay submitted for Model_FinishPlayerRender.
void Model_RenderPlayers()
{
    PlayerModelSet& set = Set();
    ZkView* view = ZkView_GetCurrent();
    Light_PrepareLightSets(view);
    for (int i = 0; i < set.instanceCount; ++i) {
        ModelInstance& instance = set.instances[i];
        // A slot below 0 means that the looks are still to be set up, so this work is done once,
        // at the first submission.
        if (instance.submitted && instance.slot < 0) {
            instance.slot = i;
            Model_SetupPlayerLooks(&instance);
        }
    }

    ModelInstance* order[kModelMaxInstances];
    int count = 0;
    for (int i = 0; i < set.instanceCount; ++i) {
        ModelInstance& instance = set.instances[i];
        if (!instance.submitted || !instance.joints)
            continue;
        const float* root = RootPosition(&instance);
        float d = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float e = root[k] - (view ? view->eye[k] : 0.0f);
            d += e * e;
        }
        instance.sortSide = instance.player && instance.player->side != 0;
        // The squared distance orders the players just as the distance would, so no square root is
        // taken. Without a view it is measured from the origin.
        instance.sortDistance = int32_t(d);
        order[count++] = &instance;
    }
    // By side (instances of one uniform package together), nearest first.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            const ModelInstance* a = order[i];
            const ModelInstance* b = order[j];
            if (b->sortSide < a->sortSide || (b->sortSide == a->sortSide && b->sortDistance < a->sortDistance)) {
                order[i] = order[j];
                order[j] = const_cast<ModelInstance*>(a);
            }
        }

    // The slot features are switched for this pass and put back after the loop, so an early return
    // in between would leave them changed.
    ZkVu1_SetSlotFeature(1, false);
    ZkVu1_SetSlotAltFeature(1, true);
    ZkVu1_SelectProgram(1, 0, 0);
    for (int i = 0; i < count; ++i) {
        ModelInstance* instance = order[i];
        // Chosen afresh for each player right before his draws, because Model_DrawPlayer tests
        // this static.
        s_currentDetail = Model_ChooseDetail(instance);
        if (!instance->background) {
            ZkSceneNode* head = FirstNode(instance->lods[0].headHands.Get());
            float* weights = head ? head->shapeWeights.Get() : nullptr;
            const uint32_t weightCount = head && head->mesh ? head->mesh->shapeCount : 0;
            if (weights && instance->animateFace)
                Model_ApplyFaceClip(instance->faceClip, weights, instance->faceClipTime);
            if (weights) {
                // The hands come after the face clip, so the submitted pose wins if the clip also
                // moved a hand shape.
                SetHandWeights(weights, weightCount, set.rightHandShape, instance->rightHandPose);
                SetHandWeights(weights, weightCount, set.leftHandShape, instance->leftHandPose);
            }
        }
        if (instance->drawInMainPass & 1) {
            Model_DrawPlayer(instance, view, RootPosition(instance));
            // Clearing the mark keeps Model_FinishPlayerRender from drawing him a second time.
            instance->submitted = 0;
        }
        // Background players, and those culled for this view, get neither a reflection nor a
        // shadow.
        if (!instance->background && s_currentDetail >= 0) {
            ZkSceneNode* depth = FirstNode(s_depthReflection.Get());
            ZkSceneNode* own = FirstNode(instance->reflection.Get());
            if (depth && own) {
                const ZkMatrix* mirrored = Model_MirrorJoints(instance->joints.Get());
                bool drawn = false;
                // Depth goes first, so the blended draw that follows shows the nearest surface and
                // not the limbs behind it. If the depth copy is out of view the visible one is
                // skipped as well.
                DrawNode(depth, mirrored, view, &drawn);
                if (drawn)
                    DrawNode(own, mirrored, view, nullptr);
            }
            Arena_AddShadowCaster(set.shadowMesh.Get(), instance->joints.Get());
        }
    }
    ZkVu1_SetSlotFeature(1, true);
    ZkVu1_SetSlotAltFeature(1, false);
    ZkVu1_SelectProgram(1, 0, 0);
}

// Draws the players that the main pass left marked. The detail is chosen again, because the static
// still holds the level of the last player handled.
void Model_FinishPlayerRender(ZkView* view)
{
    PlayerModelSet& set = Set();
    for (int i = 0; i < set.instanceCount; ++i) {
        ModelInstance& instance = set.instances[i];
        if (!instance.submitted || !instance.joints)
            continue;
        s_currentDetail = Model_ChooseDetail(&instance);
        Model_DrawPlayer(&instance, view, RootPosition(&instance));
        instance.submitted = 0;
        // Main-pass drawing is the default again until the next submission stores its own value.
        instance.drawInMainPass = 1;
    }
}

void Model_SetForceHighDetail(int flag) { s_forceHighDetail = flag; }
// Model_PrepareReflection and Model_BindPlayerTextures read the mode when they run, so changing it
// later does not move materials that are already set up.
void Model_SetPreviewMode(int on) { s_previewMode = on; }
int Model_IsPreviewMode() { return s_previewMode; }
// The level of the last player handled by a render loop, or -1 before the first one.
int Model_GetCurrentDetail() { return s_currentDetail; }
void Model_UpdatePlayers(float) {}
int Model_GetHideIndicatorsFlag() { return 0; }
