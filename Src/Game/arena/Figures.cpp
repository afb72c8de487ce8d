// Sideline figures: the figure types and their pose graphs, the instances
// made from the stadium's markers, the group balancing that follows the
// crowd, and the replay record of every instance's animation time.
#include "Game/arena/Figures.h"

#include <cmath>

#include "Game/anim/PlayerModels.h"
#include "Game/arena/SidelineModel.h"
#include "Game/arena/StadiumParts.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"
#include "Game/sim/CrowdMood.h"

namespace {

constexpr uint32_t kScne = ZkRes_FourCC("SCNE");
constexpr uint32_t kTxtr = ZkRes_FourCC("TXTR");
// Bounds both the instances Figures_Load makes and s_replayTimes, so an instance index also fits
// that array. Matching markers past the first 512 get no figure.
constexpr int kMaxFigures = 512;

// One graph for every type: a down pose (state 0) that fidgets, an up pose
// (state 1) that cheers, and the rise and the fall between them.
constexpr FigurePoseState kPoseStates[] = {
    {0.0f, 2.0f, 6.0f, {0, -1, -1, -1}, {1, 0, 0, 0}, 1, -1, {0, 0}},
    {1.0f, 1.0f, 3.0f, {2, 3, -1, -1}, {1, 1, 0, 0}, 4, -1, {0, 0}},
};
// Each row is a start time, an end time and the state entered at the end; the pose states refer to
// rows by index. A start above the end plays backwards: row 4 runs from 1.0 down to 0.5, then
// enters state 0, whose pose starts at 0.0.
constexpr FigureTransition kTransitions[] = {
    {0.0f, 0.4f, 0},   // fidget
    {0.5f, 1.0f, 1},   // rise
    {1.0f, 1.5f, 1},   // cheer
    {1.5f, 1.0f, 1},   // cheer, played back
    {1.0f, 0.5f, 0},   // sit down, played back
};

// The node name fills both the node and the first level. The 2 and 5 are the lengths of
// kPoseStates and kTransitions; State and Transition check indices against them, so they must
// change with the arrays.
#define FIGURE(name, scene, copy, node, kind) \
    {name, scene, copy, node, kind, kPoseStates, 2, kTransitions, 5, "", {{node, 0.0f, 0}}, nullptr, nullptr, nullptr, {}, nullptr}

// The row without a name ends the table, and the loops over it stop there. Rows may share a scene,
// as media01 and its three lettered rows do, but names must stay unique, since TypeNamed returns
// the first match.
FigureType s_types[kFigureTypeCount + 1] = {
    FIGURE("media01", "media01", 0, "media01", kFigureGroupPeople),
    FIGURE("media01a", "media01", 1, "media01", kFigureGroupPeople),
    FIGURE("media01b", "media01", 1, "media01", kFigureGroupPeople),
    FIGURE("media01c", "media01", 1, "media01", kFigureGroupPeople),
    FIGURE("media02", "media02", 0, "statistician02", kFigureGroupPeople),
    FIGURE("media02a", "media02", 1, "statistician02", kFigureGroupPeople),
    FIGURE("media02b", "media02", 1, "statistician02", kFigureGroupPeople),
    FIGURE("media02c", "media02", 1, "statistician02", kFigureGroupPeople),
    FIGURE("cameraman01", "cameraman01", 0, "cameraman01", kFigureGroupPeople),
    FIGURE("cameraman02", "cameraman02", 0, "cameraman02", kFigureGroupPeople),
    FIGURE("cameraman03", "cameraman03", 0, "cameraman03", kFigureGroupPeople),
    FIGURE("cheerleader01", "cheerleader01", 1, "cheerleader_lod1", kFigureGroupCheerleaders),
    FIGURE("cheerleader02", "cheerleader02", 1, "cheerleader_lod1", kFigureGroupCheerleaders),
    FIGURE("cheerleader03", "cheerleader03", 1, "cheerleader_lod1", kFigureGroupCheerleaders),
    FIGURE("vip01", "vip01", 1, "vip01", kFigureGroupPeople),
    FIGURE("vip02", "vip02", 1, "vip02", kFigureGroupPeople),
    FIGURE("vip03", "vip03", 1, "vip03", kFigureGroupPeople),
    FIGURE("vip04", "vip04", 1, "vip04", kFigureGroupPeople),
    FIGURE("bboy01", "bboy01", 1, "bboy01", kFigureGroupPeople),
    FIGURE("bboy02", "bboy02", 1, "bboy02", kFigureGroupPeople),
    FIGURE("xtra01", "xtra01", 1, "xtra01", kFigureGroupPeople),
    FIGURE("xtra02", "xtra02", 1, "xtra02", kFigureGroupPeople),
    FIGURE("xtra03", "xtra03", 1, "xtra03", kFigureGroupPeople),
    FIGURE("xtra04", "xtra04", 1, "xtra04", kFigureGroupPeople),
    FIGURE("refbboy", "refbboy", 1, "refbboy", kFigureGroupPeople),
    FIGURE("refxtra01", "refxtra01", 1, "refxtra01", kFigureGroupPeople),
    FIGURE("refxtra02", "refxtra02", 1, "refxtra02", kFigureGroupPeople),
    FIGURE("refxtra03", "refxtra03", 1, "refxtra03", kFigureGroupPeople),
    FIGURE("refxtra04", "refxtra04", 1, "refxtra04", kFigureGroupPeople),
    FIGURE("refcam01", "refcam01", 0, "refcam01", kFigureGroupPeople),
    FIGURE("refcam02", "refcam02", 0, "refcam02", kFigureGroupPeople),
    FIGURE("refcam03", "refcam03", 0, "refcam03", kFigureGroupPeople),
    FIGURE("refvip01", "refvip01", 1, "refvip01", kFigureGroupPeople),
    FIGURE("refvip02", "refvip02", 1, "refvip02", kFigureGroupPeople),
    FIGURE("refvip03", "refvip03", 1, "refvip03", kFigureGroupPeople),
    FIGURE("refvip04", "refvip04", 1, "refvip04", kFigureGroupPeople),
    {},
};
#undef FIGURE

// A negative low takes the texture name as it stands; otherwise a random number from low to high
// is printed into it. A null texture hides the material, and a null package means "GAMEDATA".
// Choices are made per type, so all vip01 figures of one load share a face and a shirt.
const FigureVariant kVariants[] = {
    {"media01", "m_suit", "mediasuit%02d", nullptr, 1, 2},
    {"media01", "m_face", "genface%02d", nullptr, 0, 9},
    {"media01a", "m_suit", "mediasuit%02d", nullptr, 1, 2},
    {"media01a", "m_face", "genface%02d", nullptr, 0, 9},
    {"media01b", "m_suit", "mediasuit%02d", nullptr, 1, 2},
    {"media01b", "m_face", "genface%02d", nullptr, 0, 9},
    {"media01c", "m_suit", "mediasuit%02d", nullptr, 1, 2},
    {"media01c", "m_face", "genface%02d", nullptr, 0, 9},
    {"media02", "m_shirt", "genshirt%02d", nullptr, 1, 6},
    {"media02", "m_face", "genface%02d", nullptr, 0, 9},
    {"media02", "m_chair", "chair", nullptr, -1, -1},
    {"cameraman01", "m_shirt", "camshirt", nullptr, -1, -1},
    {"cameraman01", "m_pants", "campants", nullptr, -1, -1},
    {"cameraman02", "m_shirt", "camshirt", nullptr, -1, -1},
    {"cameraman02", "m_pants", "campants", nullptr, -1, -1},
    {"cameraman03", "m_shirt", "camshirt", nullptr, -1, -1},
    {"cameraman03", "m_pants", "campants", nullptr, -1, -1},
    {"cheerleader01", "m_cheerface", "cheerface01", nullptr, -1, -1},
    {"cheerleader01", "m_cheerhair01", "cheerhair", nullptr, -1, -1},
    {"cheerleader01", "m_cheerhair02", nullptr, nullptr, -1, -1},
    {"cheerleader01", "m_cheerteam", "cheerteam", "HOME", -1, -1},
    {"cheerleader02", "m_cheerface", "cheerface02", nullptr, -1, -1},
    {"cheerleader02", "m_cheerhair02", "cheerhair", nullptr, -1, -1},
    {"cheerleader02", "m_cheerhair03", nullptr, nullptr, -1, -1},
    {"cheerleader02", "m_cheerteam", "cheerteam", "HOME", -1, -1},
    {"cheerleader03", "m_cheerface", "cheerface03", nullptr, -1, -1},
    {"cheerleader03", "m_cheerhair03", "cheerhair", nullptr, -1, -1},
    {"cheerleader03", "m_cheerhair01", nullptr, nullptr, -1, -1},
    {"cheerleader03", "xp_cheerteam", "xp_cheerteam", "HOME", -1, -1},
    {"vip01", "g_face", "genface%02d", nullptr, 0, 9},
    {"vip01", "g_shirt", "genshirt%02d", nullptr, 1, 6},
    {"vip01", "g_pants", "genpants%02d", nullptr, 1, 3},
    {"vip02", "g_face", "genface%02d", nullptr, 0, 9},
    {"vip02", "g_shirt", "genshirt%02d", nullptr, 1, 6},
    {"vip03", "g_face", "genface%02d", nullptr, 0, 9},
    {"vip03", "g_misc", "genmisc00", nullptr, -1, -1},
    {"vip04", "g_face", "genface%02d", nullptr, 0, 9},
    {"vip04", "g_pants", "genpants01", nullptr, -1, -1},
    {"bboy01", "m_pants", "bboy", "HOME", -1, -1},
    {"bboy01", "m_face", "bboyface%02d", nullptr, 1, 4},
    {"bboy02", "m_pants", "bboy", "AWAY", -1, -1},
    {"bboy02", "m_face", "bboyface%02d", nullptr, 1, 4},
    {"xtra01", "g_face", "genface%02d", nullptr, 0, 9},
    {"xtra01", "g_shirt", "genshirt00", nullptr, -1, -1},
    {"xtra02", "g_face", "genface%02d", nullptr, 0, 9},
    {"xtra02", "g_shirt", "genshirt%02d", nullptr, 1, 6},
    {"xtra03", "g_face", "genface%02d", nullptr, 0, 9},
    {"xtra03", "g_pants", "genpants02", nullptr, -1, -1},
    {"xtra04", "g_face", "genface%02d", nullptr, 0, 9},
    {"xtra04", "g_pants", "genpants03", nullptr, -1, -1},
    {"refbboy", "xp_m_pants", "bboy", "HOME", -1, -1},
    {"refxtra01", "xp_g_shirt", "genshirt01", nullptr, -1, -1},
    {"refxtra02", "xp_g_shirt", "genshirt03", nullptr, -1, -1},
    {"refxtra03", "xp_g_pants", "genpants%02d", nullptr, 1, 3},
    {"refxtra04", "xp_g_misc", "genmisc00", nullptr, -1, -1},
    {"refcam01", "xp_m_pants", "campants", nullptr, -1, -1},
    {"refvip01", "xp_g_shirt", "genshirt04", nullptr, -1, -1},
    {"refvip02", "xp_g_shirt", "genshirt05", nullptr, -1, -1},
    {"refvip03", "xp_g_pants", "genpants%02d", nullptr, 1, 3},
    {"refvip04", "xp_g_misc", "genmisc00", nullptr, -1, -1},
};
constexpr int kVariantCount = int(sizeof kVariants / sizeof kVariants[0]);

FigureState s_figures;
// The recorded time of every instance while a replay shows (seconds).
float s_replayTimes[kMaxFigures];
// Set when a replay record is played and cleared by Figures_Free, so that Figures_Draw does not
// take poses from times that belong to no current figure.
int s_replayTimesValid;

float Random01() { return ZkRandom_NextFloat(&g_GameRandom); }
// n must not be 0; both callers check that first. These helpers draw from the game's shared
// generator, so an added or dropped draw shifts the numbers its later users get.
uint32_t RandomBelow(uint32_t n) { return uint32_t(ZkRandom_Next(&g_GameRandom) % n); }
// With holds of 2 and 6, a draw of 0.25 gives 3.
float RandomHold(const FigurePoseState& s) { return s.minHold + (s.maxHold - s.minHold) * Random01(); }

const FigurePoseState* State(const FigureType* t, int i)
{
    return t && i >= 0 && i < t->stateCount ? &t->states[i] : nullptr;
}
// The -1 of an empty transition slot comes out as null here, which Figures_StepPose relies on to
// keep holding a pose.
const FigureTransition* Transition(const FigureType* t, int i)
{
    return t && i >= 0 && i < t->transitionCount ? &t->transitions[i] : nullptr;
}

// The index names a state while inTransition is 0 and a transition while it is 1, so the two
// change together. The time jumps to the state's own start: after a fidget that ended at 0.4 it is
// 0.0 again.
void EnterState(FigureInstance* fi, int index)
{
    const FigurePoseState* s = State(fi->type, index);
    if (!s)
        return;   // a graph pointing nowhere keeps the state it has
    fi->inTransition = 0;
    fi->index = index;
    fi->time = s->startTime;
    fi->hold = RandomHold(*s);
}

// The time jumps to the transition's start, so a rise out of state 0 goes from 0.0 to 0.5 at once.
// The hold is not used until EnterState draws a new one.
void StartTransition(FigureInstance* fi, int index)
{
    const FigureTransition* tr = Transition(fi->type, index);
    if (!tr)
        return;
    fi->inTransition = 1;
    fi->index = index;
    fi->time = tr->startTime;
    fi->hold = 0.0f;
}

// The next transition by weight; -1 when the weights sum to 0 (the state
// then holds on).
int PickTransition(const FigurePoseState& s)
{
    uint32_t sum = 0;
    for (uint8_t w : s.weights)
        sum += w;
    if (!sum)
        return -1;
    // Drawing from 1 to the sum keeps entries of weight 0 out, as the running sum must reach at
    // least 1. With weights {1, 1, 0, 0}, a 1 picks the first transition and a 2 the second.
    const uint32_t r = RandomBelow(sum) + 1;
    uint32_t run = 0;
    for (int i = 0; i < 4; ++i) {
        run += s.weights[i];
        if (run >= r)
            return s.transitions[i];
    }
    return -1;
}

// Must match the order in which Figures_Load fills the groups and Figures_Update its fractions.
int GroupIndexOfKind(int kind) { return kind == kFigureGroupCheerleaders ? 0 : kind == kFigureGroupCalm ? 1 : 2; }

// ResolveType sets both fields last, so a type with missing resources is passed over by the
// lookups and its markers make no figure.
bool IsUsed(const FigureType& t) { return t.model && t.node; }

FigureType* TypeNamed(const char* name)
{
    if (!name)
        return nullptr;
    for (FigureType* t = s_types; t->name; ++t)
        if (IsUsed(*t) && !ZkString_CompareSensitive(t->name, name))
            return t;
    return nullptr;
}

ZkSceneNode* FindNode(ZkScene* scene, const char* name)
{
    if (!scene || !name || !scene->nodes)
        return nullptr;
    for (uint32_t i = 0; i < scene->nodeCount; ++i)
        if (scene->nodes[i].name && !ZkString_CompareSensitive(scene->nodes[i].name.Get(), name))
            return &scene->nodes[i];
    return nullptr;
}

// A node without a mesh counts as 0 joints; callers add 1 for the root matrix, so the instance
// still has that.
uint32_t JointCount(const FigureType& t) { return t.node->mesh ? t.node->mesh->jointCount : 0; }

// Leaving early at a missing scene, node, level or copy keeps model and node null, and the type
// unused. It expects a released type, because an instanceBlock still held would be overwritten;
// Figures_Load frees everything first.
void ResolveType(FigureType* t)
{
    auto* scene = static_cast<ZkScene*>(ZkRes_FindItem(nullptr, kScne, t->sceneName));
    if (!scene)
        return;
    if (t->textureName && t->textureName[0])
        t->texture = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, kTxtr, t->textureName));
    if (!FindNode(scene, t->nodeName))
        return;
    int levels = 0;
    for (int i = 0; i < kFigureMaxLevels; ++i) {
        t->levelNodes[i] = FindNode(scene, t->levels[i].nodeName);
        levels += t->levelNodes[i] ? 1 : 0;
    }
    if (!levels)
        return;
    ZkScene* model = scene;
    // With copy flags of 0 the type uses the resource's own scene. Otherwise it gets an instance
    // in a heap block sized for the same flags, and instanceBlock remembers that this memory is
    // the type's to free.
    if (t->copyFlags) {
        void* buffer = ZkHeap_Alloc(ZkLib_GetMainHeap(), ZkScene_GetInstanceSize(scene, t->copyFlags));
        model = buffer ? ZkScene_CreateInstance(scene, t->copyFlags, buffer) : nullptr;
        if (!model) {
            if (buffer)
                ZkHeap_Free(buffer);
            return;
        }
        t->instanceBlock = buffer;
    }
    t->model = model;
    // Looked up again in the model, so that a copied type takes its node from the copy's list and
    // not from the resource's.
    t->node = FindNode(model, t->nodeName);
}

// Frees a copy's block; a model that is the resource's own scene is merely forgotten. Clearing
// model and node makes IsUsed false again.
void ReleaseType(FigureType* t)
{
    if (t->instanceBlock)
        ZkHeap_Free(t->instanceBlock);
    t->instanceBlock = nullptr;
    t->model = nullptr;
    t->node = nullptr;
    t->texture = nullptr;
    for (ZkSceneNode*& n : t->levelNodes)
        n = nullptr;
}

// Words 0 to 2 of the marker are the position and 3 to 5 the angles, cut to whole units. The
// random scale goes on the diagonal before the rotation, and the position is written last, so that
// neither of them alters it.
void MakeRoot(float* m, const ZkFontSceneRecord& marker)
{
    float words[6];
    ZkMem_Copy(words, marker.words, sizeof words);
    const float k = kFigureScaleMin + kFigureScaleSpread * Random01();
    ZkMem_Set(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = k;
    m[15] = 1.0f;
    ZkMath_MatrixRotateXYZ(m, int32_t(words[3]), int32_t(words[4]), int32_t(words[5]));
    m[12] = words[0];
    m[13] = words[1];
    m[14] = words[2];
}

void ApplyVariants()
{
    char name[64];
    for (const FigureVariant& v : kVariants) {
        if (!v.texture) {
            for (FigureType* t = s_types; t->name; ++t)
                if (IsUsed(*t) && !ZkString_CompareSensitive(t->name, v.typeName))
                    if (ZkMaterial* m = ZkScene_FindMaterial(t->model, v.materialName))
                        ZkMaterial_SetHidden(m, 1);
            continue;
        }
        const char* textureName = v.texture;
        if (v.low >= 0) {
            // The range is inclusive: 1 to 6 gives a span of 6, and "genshirt%02d" may become
            // "genshirt04". The number is drawn even if the type is not in use, so missing figures
            // do not change how far this loop advances the generator.
            const int span = v.high - v.low + 1;
            const int n = span > 0 ? v.low + int(ZkRandom_Next(&g_GameRandom) % uint64_t(span)) : v.low;
            ZkString_PrintfMax(name, int(sizeof name), v.texture, n);
            textureName = name;
        }
        auto* texture =
            static_cast<ZkTexture*>(ZkRes_FindItem(v.packageName ? v.packageName : "GAMEDATA", kTxtr, textureName));
        // A texture that is not found leaves the material with the one it has.
        if (texture)
            Figures_SetTexture(v.typeName, v.materialName, texture);
    }
    for (const FigureVariant& v : kVariants) {
        // Compares two characters and ignores case, so "xp_g_shirt" passes and "g_shirt" does not.
        // The pass does not depend on the texture having been found above.
        if (ZkString_CompareInsensitiveMax(v.materialName, "xp", 2))
            continue;
        for (FigureType* t = s_types; t->name; ++t)
            if (IsUsed(*t) && !ZkString_CompareSensitive(t->name, v.typeName))
                if (ZkMaterial* m = ZkScene_FindMaterial(t->model, v.materialName)) {
                    ZkMaterial_SetBlendMode(m, 3);
                    ZkMaterial_SetDepthWrite(m, 1);
                }
    }
}

// Needs f.count as it was when the packets were baked, so it has to run before the state is
// cleared or the count changes.
void FreePackets()
{
    FigureState& f = s_figures;
    if (f.packets) {
        Sideline_FreePackets(f.packets, f.count * kFigurePacketsPerInstance);
        ZkHeap_Free(f.packets);
    }
    f.packets = nullptr;
    f.baked = 0;
}

// Each instance's two draw packets (one per value of the frame toggle: the
// last frame's may still be read), baked with its type's looks once the
// variants are on; without room the figures are drawn live.
void BakePackets()
{
    FigureState& f = s_figures;
    const uint32_t bytes = uint32_t(f.count * kFigurePacketsPerInstance) * uint32_t(sizeof(ZkMeshCache));
    f.packets = static_cast<ZkMeshCache*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), bytes));
    if (!f.packets)
        return;
    // Zeroed because a bake that fails halfway hands the whole array to FreePackets, including
    // entries not yet baked.
    ZkMem_Set(f.packets, 0, bytes);
    // Packets lie by instance index: instance 3 owns packets 6 and 7. The instances must therefore
    // be in their final order by now. Baking is all or nothing, as one failure drops every packet.
    for (int i = 0; i < f.count; ++i)
        if (!Sideline_BakePackets(f.instances[i].type->node, &f.packets[i * kFigurePacketsPerInstance],
                                  kFigurePacketsPerInstance)) {
            FreePackets();
            return;
        }
    f.baked = 1;
}

// Takes the first record alone, without blending towards the second. The times follow its header
// in instance order, so they fit as long as the instances are those that were recorded.
void PlayReplayTimes(ReplayBuffer*, ReplayRecordHeader* a, ReplayRecordHeader*, float)
{
    if (!a)
        return;
    const auto* times = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(a) + kReplayRecordHeaderBytes);
    const int n = s_figures.count < kMaxFigures ? s_figures.count : kMaxFigures;
    for (int i = 0; i < n; ++i)
        s_replayTimes[i] = float(times[i]) / kFigureReplayTicksPerSecond;
    s_replayTimesValid = 1;
}

void RecordReplayTimes()
{
    if (s_figures.count <= 0)
        return;
    auto* times = static_cast<uint16_t*>(
        Replay_RecordObject(PlayReplayTimes, nullptr, uint32_t(s_figures.count) * sizeof(uint16_t)));
    if (!times)
        return;
    for (int i = 0; i < s_figures.count; ++i) {
        // Clamped before narrowing to 16 bits: a negative time becomes 0 and one too large 65535,
        // where a bare cast could wrap round. Fractions of a tick are cut off.
        const float t = s_figures.instances[i].time * kFigureReplayTicksPerSecond;
        times[i] = uint16_t(t > 0.0f ? (t < 65535.0f ? int(t) : 65535) : 0);
    }
}

} // namespace

const FigureState* Figures_GetState() { return &s_figures; }
const FigureType* Figures_GetTypeTable() { return s_types; }
const FigureVariant* Figures_GetVariants(int* count)
{
    if (count)
        *count = kVariantCount;
    return kVariants;
}

// The texture goes on the type's model, so it changes for all instances of that type. Returns 0
// when the type is not in use or lacks the material.
int Figures_SetTexture(const char* typeName, const char* materialName, ZkTexture* texture)
{
    for (FigureType* t = s_types; t->name; ++t) {
        if (!IsUsed(*t) || ZkString_CompareSensitive(t->name, typeName))
            continue;
        if (ZkMaterial* m = ZkScene_FindMaterial(t->model, materialName)) {
            ZkMaterial_SetTexture(m, texture);
            return 1;
        }
    }
    return 0;
}

// The group's active count covers figures that are up or rising, and each change made here moves
// it by one. Figures_StepPose later settles rising to up and lowering to down, which leaves the
// count right without touching it.
void Figures_BalanceGroup(FigureInstance* instances, int count, FigureGroup* group, float fraction)
{
    if (!instances || !group)
        return;
    // Rounds to the nearest figure: 0.37 of 10 gives 3.7 + 0.5, floored to 4. With 6 active, delta
    // is -2 and two are sent down.
    const int target = int(std::floor(fraction * float(group->total) + 0.5f));
    int delta = target - group->active;
    if (!delta)
        return;
    const bool raise = delta > 0;
    // Those already on their way back turn round first; then the rest are
    // picked at random so that exactly |delta| change when enough can.
    const int32_t turning = raise ? kFigureLowering : kFigureRising;
    const int32_t turned = raise ? kFigureUp : kFigureDown;
    const int32_t resting = raise ? kFigureDown : kFigureUp;
    const int32_t moving = raise ? kFigureRising : kFigureLowering;
    const int step = raise ? 1 : -1;
    int want = raise ? delta : -delta;
    int remaining = 0;
    for (int i = 0; i < count; ++i) {
        FigureInstance& fi = instances[i];
        if (fi.type->groupKind != group->kind)
            continue;
        // An order that Figures_StepPose has not yet carried out can simply be withdrawn, since
        // the change of pose has not begun.
        if (fi.groupState == turning && want > 0) {
            fi.groupState = turned;
            group->active += step;
            --want;
        }
    }
    // Counted after the first pass. Figures turned round there are not in the resting state, so
    // they are neither counted nor picked again.
    for (int i = 0; i < count; ++i)
        if (instances[i].type->groupKind == group->kind && instances[i].groupState == resting)
            ++remaining;
    for (int i = 0; i < count && want > 0 && remaining > 0; ++i) {
        FigureInstance& fi = instances[i];
        if (fi.type->groupKind != group->kind || fi.groupState != resting)
            continue;
        // The chance is want out of remaining. With 2 wanted of 3, the first goes with a chance of
        // 2/3; if it is passed over, 2 of 2 are left and both go. So remaining must fall for each
        // candidate, picked or not.
        if (int(RandomBelow(uint32_t(remaining))) < want) {
            fi.groupState = moving;
            group->active += step;
            --want;
        }
        --remaining;
    }
}

// Carries unused time from step to step, so one long frame can end a hold, play a transition and
// begin the next hold. The animation time moves during transitions and stands still while a state
// holds.
void Figures_StepPose(FigureInstance* fi, float dt)
{
    if (!fi || !fi->type)
        return;
    const FigureType* t = fi->type;
    // Each pass ends a step or takes no time; the bound keeps a graph of
    // zero-length transitions from spinning.
    for (int pass = 0; dt > 0.0f && pass < 32; ++pass) {
        if (fi->inTransition) {
            const FigureTransition* tr = Transition(t, fi->index);
            if (!tr) {
                // A transition the graph does not have is dropped in favour of state 0.
                fi->inTransition = 0;
                fi->index = 0;
                continue;
            }
            if (tr->endTime >= tr->startTime) {
                fi->time += dt;
                if (fi->time < tr->endTime)
                    return;
                // Time past the end is carried on: a rise at 0.9 with a dt of 0.25 reaches 1.15
                // and leaves 0.15 for state 1.
                dt = fi->time - tr->endTime;
            } else {
                fi->time -= dt;
                if (fi->time > tr->endTime)
                    return;
                // The same for backward play: sitting down from 0.6 with a dt of 0.25 reaches
                // 0.35, 0.15 past the end at 0.5.
                dt = tr->endTime - fi->time;
            }
            fi->time = tr->endTime;
            EnterState(fi, tr->endState);
            // EnterState returns without clearing the flag when the graph lacks the end state;
            // clearing it here keeps the finished transition from running again.
            fi->inTransition = 0;
            continue;
        }
        const FigurePoseState* s = State(t, fi->index);
        if (!s)
            return;
        // Checked before the hold, so an ordered figure does not wait its hold out, though a
        // transition already playing is finished first. From state 0 this starts transition 1,
        // from state 1 transition 4. No time is used up, so the whole dt goes to the change.
        if (fi->groupState == kFigureLowering || fi->groupState == kFigureRising) {
            if (s->changeState < 0)
                StartTransition(fi, s->changeTransition);
            else
                EnterState(fi, s->changeState);
            // Settled once the change is under way, so it is asked for once.
            fi->groupState = fi->groupState == kFigureLowering ? kFigureDown : kFigureUp;
            continue;
        }
        fi->hold -= dt;
        if (fi->hold > 0.0f)
            return;
        // A hold of 0.1 with a dt of 0.25 ends at -0.15, which leaves 0.15 for the transition.
        dt = -fi->hold;
        const int next = PickTransition(*s);
        if (!Transition(t, next)) {
            // Nothing to choose from: the pose holds on for another while.
            fi->hold = RandomHold(*s);
            return;
        }
        StartTransition(fi, next);
    }
}

// Skips the work while the time equals the one last evaluated, as it does for a figure holding its
// pose. Otherwise the joints in the instance's block are brought up to fi->time, using the
// instance's own channel cursors.
void Figures_EvaluatePose(FigureInstance* fi)
{
    if (!fi || !fi->type || fi->time == fi->evaluatedTime)
        return;
    FigureType* t = fi->type;
    fi->evaluatedTime = fi->time;
    ZkSceneNode* node = t->node;
    if (!t->model || !node || !node->mesh || !node->jointMatrices || !fi->matrices)
        return;
    // The shared node is posed from this instance's root, then its joints
    // are kept in the instance's own block.
    float saved[16];
    ZkMem_Copy(saved, node->matrix, sizeof saved);
    ZkMem_Copy(node->matrix, fi->matrices.Get(), sizeof saved);
    ZkScene_EvaluateAt(t->model, fi->time, fi->cursors.Get());
    // Matrix 0 of the block is the root, so the joints begin 16 floats in. They are copied out now
    // because the next instance of the type overwrites the node's.
    ZkMem_Copy(fi->matrices.Get() + 16, node->jointMatrices.Get(), node->mesh->jointCount * 16 * sizeof(float));
    ZkMem_Copy(node->matrix, saved, sizeof saved);
}

// Returning 0 leaves loaded at 0, so Figures_Update and Figures_Draw do nothing. Freeing first
// releases what an earlier load, complete or not, still holds.
int Figures_Load()
{
    Figures_Free();
    const int type = g_GameSettings.GameType;
    if (type == kGameTypePractice || type == kGameTypeRidOva)
        return 0;
    FigureState& f = s_figures;
    f.types = s_types;
    f.groups[0] = {kFigureGroupCheerleaders, 0, 0};
    f.groups[1] = {kFigureGroupCalm, 0, 0};
    f.groups[2] = {kFigureGroupPeople, 0, 0};
    f.markers = static_cast<ZkScene*>(ZkRes_FindItem("STADIUM", kScne, "markers"));
    if (!f.markers || !f.markers->fontRecords)
        return 0;
    // Must come before the markers are read, since TypeNamed finds resolved types only.
    for (FigureType* t = s_types; t->name; ++t)
        ResolveType(t);

    // This pass adds up the sizes and the later one hands the memory out without checking it, so
    // both must accept the same markers and count joints and channels alike.
    uint32_t count = 0, joints = 0, cursors = 0;
    for (uint32_t i = 0; i < f.markers->fontRecordCount && count < kMaxFigures; ++i) {
        const FigureType* t = TypeNamed(f.markers->fontRecords[i].typeName.Get());
        if (!t)
            continue;
        ++count;
        joints += JointCount(*t) + 1;
        cursors += t->model->channelCount;
        ++f.groups[GroupIndexOfKind(t->groupKind)].total;
    }
    if (!count)
        return 0;
    // One block holds the instances, then the matrices, then the 16-bit cursors. Two figures of 20
    // joints and 30 channels each need 42 matrices, 2688 bytes, and 120 bytes of cursors.
    const uint32_t matrixBytes = joints * 64, instanceBytes = count * uint32_t(sizeof(FigureInstance));
    const uint32_t size = instanceBytes + matrixBytes + cursors * 2;
    f.block = ZkHeap_Alloc(ZkLib_GetMainHeap(), size);
    if (!f.block) {
        Figures_Free();
        return 0;
    }
    ZkMem_Set(f.block, 0, size);
    auto* base = static_cast<uint8_t*>(f.block);
    f.instances = reinterpret_cast<FigureInstance*>(base);
    auto* matrices = reinterpret_cast<float*>(base + instanceBytes);
    auto* cursor = reinterpret_cast<uint16_t*>(base + instanceBytes + matrixBytes);
    int n = 0;
    for (uint32_t i = 0; i < f.markers->fontRecordCount && n < int(count); ++i) {
        const ZkFontSceneRecord& marker = f.markers->fontRecords[i];
        FigureType* t = TypeNamed(marker.typeName.Get());
        if (!t)
            continue;
        FigureInstance& fi = f.instances[n++];
        fi.type = t;
        fi.matrices = matrices;
        fi.cursors = cursor;
        // NaN is unequal to every time, so the first Figures_EvaluatePose is not skipped, even at
        // time 0.
        fi.evaluatedTime = std::nanf("");
        fi.groupState = kFigureDown;
        fi.inTransition = 0;
        fi.index = 0;
        fi.time = t->states[0].startTime;
        fi.hold = RandomHold(t->states[0]);
        MakeRoot(matrices, marker);
        // Identity matrices keep the joints usable if Figures_EvaluatePose returns early, for
        // instance because the node has no joint matrices.
        for (uint32_t j = 0; j < JointCount(*t); ++j) {
            float* m = matrices + 16 * (j + 1);
            m[0] = m[5] = m[10] = m[15] = 1.0f;
        }
        matrices += 16 * (JointCount(*t) + 1);
        cursor += t->model->channelCount;
        Figures_EvaluatePose(&fi);
    }
    f.count = n;
    // Instances of one type lie together.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (f.instances[j].type.Raw() < f.instances[i].type.Raw()) {
                // The matrix and cursor pointers move with the instance, so the block itself stays
                // as it is. Types compare by address, which is table order. Packets and replay
                // times go by index, so the order is settled before either is made.
                const FigureInstance swap = f.instances[i];
                f.instances[i] = f.instances[j];
                f.instances[j] = swap;
            }
    ApplyVariants();
    BakePackets();
    f.loaded = 1;
    return 1;
}

// The packets go first, as the clearing at the end wipes the count they are freed by. That
// clearing also resets loaded, which stops updates and draws until the next load.
void Figures_Free()
{
    FigureState& f = s_figures;
    FreePackets();
    for (FigureType* t = s_types; t->name; ++t)
        ReleaseType(t);
    if (f.block)
        ZkHeap_Free(f.block);
    ZkMem_Set(&f, 0, sizeof f);
    s_replayTimesValid = 0;
}

void Figures_Update(float dt)
{
    FigureState& f = s_figures;
    if (!f.loaded)
        return;
    ZkScene_AdvanceTime(f.markers, dt);
    const float level = CrowdMood_GetVisualLevel();
    // In the order of f.groups. At a level of 0.3 the cheerleaders get 0.3, the calm group 0.7 and
    // the people 0.7, the larger of the two; for the people the fraction is thus at least one
    // half.
    const float fractions[kFigureGroupCount] = {level, 1.0f - level, level > 1.0f - level ? level : 1.0f - level};
    // Balancing before stepping lets an order given now start in this same update. With a dt of 0
    // orders are still given and times recorded, but no pose moves.
    for (int g = 0; g < kFigureGroupCount; ++g)
        Figures_BalanceGroup(f.instances, f.count, &f.groups[g], fractions[g]);
    if (dt > 0.0f)
        for (int i = 0; i < f.count; ++i)
            Figures_StepPose(&f.instances[i], dt);
    RecordReplayTimes();
}

void Figures_Draw()
{
    FigureState& f = s_figures;
    if (!f.loaded)
        return;
    const bool replay = Replay_IsShowing() && s_replayTimesValid;
    f.drawn = 0;
    // Flips between 0 and 1, so each draw uses the packet of the pair that the draw before it did
    // not.
    f.drawFrame ^= 1;
    for (int i = 0; i < f.count; ++i) {
        FigureInstance& fi = f.instances[i];
        if (replay && i < kMaxFigures) {
            // The recorded pose; the live time comes back after the replay.
            const float live = fi.time;
            fi.time = s_replayTimes[i];
            Figures_EvaluatePose(&fi);
            // evaluatedTime keeps the recorded time, so the first live draw after the replay sees
            // a difference and poses the figure afresh.
            fi.time = live;
        } else {
            Figures_EvaluatePose(&fi);
        }
        // The draw points the shared node at this instance's joints; the
        // node's own block, which the model's channels write, comes back
        // for the next evaluation.
        ZkSceneNode* node = fi.type->node;
        const Ptr32<float> own = node->jointMatrices;
        ZkMeshCache* packet = f.baked ? &f.packets[i * kFigurePacketsPerInstance + f.drawFrame] : nullptr;
        Sideline_DrawFigure(node, reinterpret_cast<const ZkMatrix*>(fi.matrices.Get() + 16), packet);
        node->jointMatrices = own;
        ++f.drawn;
    }
}
