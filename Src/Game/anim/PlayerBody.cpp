/*
 * Shapes a player's body from morph entries: girths thicken joints across their bones, and weights
 * blend mesh shapes. Model_InitBoneAngles first measures how each bone of the skeleton lies and
 * stores two angles per joint. Model_ApplyBodyMorphs then writes the girths into the player's
 * instance and the weights into his scenes. Model_BuildPlayerJoints combines the shared angles
 * with the instance's girths to scale a set of joint matrices, so both earlier steps must have run
 * for it to have an effect. The size scale is separate and depends on height alone.
 */
#include "Game/anim/PlayerBody.h"

#include "Game/anim/AnimServices.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"

namespace {

constexpr uint16_t kFirstCreatedId = 5500;
// A list from a head's morph data fills at most its 1,540 bytes.
constexpr int kMorphListMaxEntries = 1540 / int(sizeof(MorphEntry));

int JointCount(const ZkMesh* mesh)
{
    if (!mesh || !mesh->joints)
        return 0;
    // Compared unsigned, so a huge count is capped at kPlayerJointCount instead of turning
    // negative as an int.
    return mesh->jointCount < uint32_t(kPlayerJointCount) ? int(mesh->jointCount) : kPlayerJointCount;
}

// The bone of a joint: fixed for the ends of the chains whose bone is not
// the offset of a single child (the root, toes, head, fingers); else the
// pivot of its only child, none for a joint with no child or several.
bool BoneVector(const ZkMesh* mesh, int joint, float d[3])
{
    struct Fixed {
        int joint;
        float d[3];
    };
    static const Fixed kFixed[] = {
        {0, {0.0f, 1.0f, 0.0f}},
        {4, {0.1267f, -0.887f, 5.3207f}},
        {8, {0.126682f, -0.886772f, 5.32066f}},
        {14, {0.0f, 8.86777f, 0.253365f}},
        {21, {7.60096f, -1.266823f, 0.633412f}},
        {28, {7.601f, -1.2668f, 0.63341f}},
    };
    for (const Fixed& f : kFixed)
        if (f.joint == joint) {
            d[0] = f.d[0], d[1] = f.d[1], d[2] = f.d[2];
            return true;
        }
    // Children from the parent links: a damaged table's child and sibling
    // words could point anywhere, the parents are checked by index.
    int child = -1, children = 0;
    // The first child found is kept while the count runs on, so a joint with two children ends at
    // 2 and is refused below.
    for (uint32_t k = 0; k < mesh->jointCount; ++k)
        if (int(k) != joint && mesh->joints[k].parent == joint && children++ == 0)
            child = int(k);
    if (children != 1)
        return false;
    for (int i = 0; i < 3; ++i)
        d[i] = mesh->joints[child].pivot[i];
    // A pivot at zero gives no direction to measure, so it counts as no bone.
    return d[0] != 0.0f || d[1] != 0.0f || d[2] != 0.0f;
}

// Build bytes are signed steps around neutral: 0xFE reads as -2.
int8_t SignedByte(const PlayerRecord* p, int offset) { return int8_t(p->appearance[PlayerAppearanceIndex(offset)]); }

// The created player's girths, in the template's order.
struct TemplateGirth {
    const char* joint;
    int byte;          // record offset of the build byte
    float perStep;
    int byte2;         // a second byte, 0 for none
    float perStep2;
};
constexpr TemplateGirth kTemplate[kBodyMorphTemplateCount] = {
    {"root", 118, 0.01f, 119, 0.00625f},  {"lowerback", 118, 0.02f, 0, 0.0f},
    {"lfemur", 119, 0.025f, 0, 0.0f},     {"rfemur", 119, 0.025f, 0, 0.0f},
    {"ltibia", 120, 0.025f, 0, 0.0f},     {"rtibia", 120, 0.025f, 0, 0.0f},
    {"upperback", 118, 0.005f, 0, 0.0f},  {"lhumerus", 122, 0.025f, 0, 0.0f},
    {"rhumerus", 122, 0.025f, 0, 0.0f},   {"lradius", 123, 0.025f, 0, 0.0f},
    {"rradius", 123, 0.025f, 0, 0.0f},    {"lwrist", 123, 0.00625f, 0, 0.0f},
    {"rwrist", 123, 0.00625f, 0, 0.0f},   {"lhand", 99, 0.025f, 0, 0.0f},
    {"rhand", 99, 0.025f, 0, 0.0f},       {"lfingers", 99, 0.025f, 0, 0.0f},
    {"rfingers", 99, 0.025f, 0, 0.0f},    {"middleback", 118, 0.0075f, 0, 0.0f},
};

// The body-morph template list, its values set from the player's bytes.
const MorphEntry* CreatedPlayerGirths(const PlayerRecord* p)
{
    // One static list serves every call, so a returned pointer holds a player's values only until
    // the next call.
    static MorphEntry list[kBodyMorphTemplateCount + 1];
    for (int i = 0; i < kBodyMorphTemplateCount; ++i) {
        const TemplateGirth& t = kTemplate[i];
        // A byte of 0 leaves the girth at 1. For "lhumerus" a byte of 4 gives 1 + 4 x 0.025 = 1.1;
        // for "root", bytes of 2 and -4 give 1 + 0.02 - 0.025 = 0.995.
        float v = 1.0f + float(SignedByte(p, t.byte)) * t.perStep;
        if (t.byte2)
            v += float(SignedByte(p, t.byte2)) * t.perStep2;
        list[i] = {kMorphJointGirth, t.joint, v};
    }
    list[kBodyMorphTemplateCount] = {kMorphEnd, nullptr, 0.0f};
    return list;
}

// Weights are cleared before the list is applied, so shapes it does not name fall back to 0 and a
// null list clears them all. If a name occurs twice, the later entry wins.
void SetShapeWeights(ZkScene* scene, const MorphEntry* list)
{
    if (!scene || !scene->nodes)
        return;
    for (uint32_t n = 0; n < scene->nodeCount; ++n) {
        ZkSceneNode& node = scene->nodes[n];
        const ZkMesh* mesh = node.mesh.Get();
        float* weights = node.shapeWeights.Get();
        if (!mesh || !weights)
            continue;
        for (uint32_t k = 0; k < mesh->shapeCount; ++k)
            weights[k] = 0.0f;
        // The entry limit stops a list that lacks its end entry: 1540 / 12 allows 128 entries.
        for (const MorphEntry* e = list; e && e < list + kMorphListMaxEntries && e->kind != kMorphEnd; ++e) {
            if (e->kind != kMorphShapeWeight || !e->name)
                continue;
            const int shape = ZkMesh_FindShape(mesh, e->name.Get());
            if (shape >= 0)
                weights[shape] = e->value;
        }
    }
}

} // namespace

// Either sign is enough: with the flag at 0, id 5499 is not a created player and 5500 is.
bool Model_IsCreatedPlayer(const PlayerRecord* player)
{
    return player && (player->created != 0 || player->id >= kFirstCreatedId);
}

void Model_InitBoneAngles(PlayerBoneAngles* angles, ZkMesh* skeleton)
{
    if (!angles)
        return;
    angles->skeleton = skeleton;
    // Joints without a usable bone keep these zeros, so their girth acts on the joint's own x and
    // y axes.
    for (auto& a : angles->angles)
        a[0] = a[1] = 0;
    const int count = JointCount(skeleton);
    for (int j = 0; j < count; ++j) {
        float d[3];
        if (!BoneVector(skeleton, j, d))
            continue;
        // The first angle turns the bone about X until its y part is gone. With d[2] at 0 a
        // quarter turn is used: the root's (0, 1, 0) gives s = -1, c = 0 and z = -1.
        const int32_t a = d[2] == 0.0f ? -16384 : ZkMath_ATan2Angle(d[1], d[2]);
        const float s = ZkMath_Sin(a), c = ZkMath_Cos(a);
        // The bone's z after that first turn; the second angle, about Y, needs it to bring the
        // remaining x part onto the z axis.
        const float z = s * d[1] + c * d[2];
        const int32_t b = z == 0.0f ? -16384 : -ZkMath_ATan2Angle(d[0], z);
        // Stored sign-extended, as 16-bit angles.
        angles->angles[j][0] = int32_t(int16_t(a));
        angles->angles[j][1] = int32_t(int16_t(b));
    }
}

// Input and output may be the same array. Each joint is first copied, so a girth of exactly 1
// passes its matrix through unchanged.
void Model_ApplyJointScales(const PlayerBoneAngles* angles, const ZkMatrix* in, ZkMatrix* out,
                            const float girth[kPlayerJointCount])
{
    if (!angles || !in || !out || !girth)
        return;
    const int count = JointCount(angles->skeleton.Get());
    for (int j = 0; j < count; ++j) {
        if (&out[j] != &in[j])
            out[j] = in[j];
        if (girth[j] == 1.0f)
            continue;
        const int32_t a = angles->angles[j][0], b = angles->angles[j][1];
        float* m = out[j].m;
        // Turns the joint's axes so that z runs along the bone. The same turns are undone below in
        // reverse order; swapping them would leave the joint rotated.
        ZkMath_MatrixPreRotateX(m, -a);
        ZkMath_MatrixPreRotateY(m, -b);
        // Only the two axes across the bone are scaled. Row 2 keeps the bone's length and row 3
        // the joint's position, so a girth of 1.1 thickens by a tenth without lengthening.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                m[4 * row + col] *= girth[j];
        ZkMath_MatrixPreRotateY(m, b);
        ZkMath_MatrixPreRotateX(m, a);
    }
}

void Model_BuildPlayerJoints(const PlayerRecord* model, ZkMatrix* joints)
{
    const ModelInstance* instance = Model_GetInstance(model);
    if (!instance || !joints)
        return;
    // Works in place. The angles are shared by all players while the girths belong to this
    // instance, and a second call on the same matrices would apply the girths twice.
    Model_ApplyJointScales(&g_PlayerModels.boneAngles, joints, joints, instance->girth);
}

float Model_GetSizeScale(const PlayerRecord* record)
{
    // A height of 72 gives 1.0 and 81 gives 1.125; without a record the scale is neutral.
    return record ? float(record->height) / 72.0f : 1.0f;
}

void Model_ScaleMatrixBySize(const PlayerRecord* record, ZkMatrix* matrix)
{
    Model_ScaleMatrix(matrix, Model_GetSizeScale(record));
}

void Model_ApplyBodyMorphs(const MorphEntry* list, const PlayerRecord* player)
{
    ModelInstance* instance = Model_GetInstance(player);
    if (!instance)
        return;
    // A created player's girths come from his own bytes even when a list is given; the list still
    // supplies his shape weights below.
    const MorphEntry* girths = Model_IsCreatedPlayer(player) ? CreatedPlayerGirths(player) : list;
    if (girths) {
        // Reset first, so joints the new list leaves out do not keep an earlier girth. With no
        // girth list at all, the old values stay.
        for (float& g : instance->girth)
            g = 1.0f;
        const ZkMesh* skeleton = g_PlayerModels.boneAngles.skeleton.Get();
        for (const MorphEntry* e = girths; e < girths + kMorphListMaxEntries && e->kind != kMorphEnd; ++e) {
            if (e->kind != kMorphJointGirth || !e->name)
                continue;
            const ZkJoint* joint = ZkMesh_FindJoint(skeleton, e->name.Get());
            // The joint's position in the skeleton's table is its girth index; an unknown name
            // gives -1 and is skipped, as is an index past the girth array.
            const ptrdiff_t index = joint ? joint - skeleton->joints.Get() : -1;
            if (index >= 0 && index < kPlayerJointCount)
                instance->girth[index] = e->value;
        }
    }
    // Each detail level has scenes with weights of their own, so all of them are set, and the
    // accessories after them.
    for (ModelLodParts& lod : instance->lods) {
        SetShapeWeights(lod.headHands.Get(), list);
        SetShapeWeights(lod.body.Get(), list);
        SetShapeWeights(lod.uniform.Get(), list);
    }
    SetShapeWeights(instance->accessories.Get(), list);
}
