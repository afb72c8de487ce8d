// Player body proportions: the bone angles taken from the skeleton mesh, a
// girth that scales a joint's cross-section and keeps its bone's length,
// the body morphs of created and roster players, and the size scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Game/anim/PlayerBody.h"
#include "Game/anim/PlayerModels.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"

namespace {

// Records with 4-byte addresses live in static memory.
ZkJoint s_joints[kPlayerJointCount];
// The tests share these records and fill them anew, so values from an earlier test can remain in
// fields that a test does not set.
ZkMesh s_skeleton;
ZkMeshShape s_shapes[2];
ZkMesh s_shapeMesh;
// Three parts for each detail level and one more for the accessories. The weights, nodes and
// scenes use the same index.
float s_weights[kModelDetailLevels * 3 + 1][2];
ZkSceneNode s_nodes[kModelDetailLevels * 3 + 1];
ZkScene s_scenes[kModelDetailLevels * 3 + 1];
ModelInstance s_instance;
PlayerRecord s_player;
PlayerBoneAngles s_angles;
// The matrices are aligned to 16 bytes for the code that works on them.
alignas(16) ZkMatrix s_in[kPlayerJointCount];
alignas(16) ZkMatrix s_out[kPlayerJointCount];

// The player skeleton as a mesh: its names, parents and bone offsets.
void MakeSkeleton(uint32_t count = kPlayerJointCount)
{
    std::memset(static_cast<void*>(s_joints), 0, sizeof s_joints);
    for (int j = 0; j < kPlayerJointCount; ++j) {
        s_joints[j].name = g_PlayerSkeletonNames[j];
        s_joints[j].parent = j == 0 ? -1 : g_PlayerSkeletonParents[j];
        for (int k = 0; k < 3; ++k)
            s_joints[j].pivot[k] = g_PlayerBoneOffsets[j][k];
    }
    std::memset(static_cast<void*>(&s_skeleton), 0, sizeof s_skeleton);
    // The count may be smaller than the filled array, which lets a test check that the mesh's
    // count is the limit and not the size of the array.
    s_skeleton.jointCount = count;
    s_skeleton.joints = s_joints;
}

// Callers use the result directly as an array index, so the name has to be one of the skeleton's.
// The -1 is for names it lacks.
int JointIndex(const char* name)
{
    for (int j = 0; j < kPlayerJointCount; ++j)
        if (std::strcmp(g_PlayerSkeletonNames[j], name) == 0)
            return j;
    return -1;
}

// v (a row vector) through the matrix's 3 x 3 part.
void Transform(const ZkMatrix& m, const float v[3], float out[3])
{
    // The vector multiplies the rows, and the translation in elements 12 to 14 is left out because
    // only directions and lengths matter.
    for (int c = 0; c < 3; ++c)
        out[c] = v[0] * m.m[c] + v[1] * m.m[4 + c] + v[2] * m.m[8 + c];
}

float Length(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

void Identities(ZkMatrix* m)
{
    // Elements 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix.
    for (int j = 0; j < kPlayerJointCount; ++j)
        for (int k = 0; k < 16; ++k)
            m[j].m[k] = k % 5 == 0 ? 1.0f : 0.0f;
}

// The bone of a joint as the angles see it: its only child's pivot, or the
// fixed vector of a chain's end.
void Bone(int joint, float d[3])
{
    static const struct {
        int joint;
        float d[3];
    } kFixed[] = {{0, {0, 1, 0}}, {4, {0.1267f, -0.887f, 5.3207f}}, {14, {0, 8.86777f, 0.253365f}},
                  {21, {7.60096f, -1.266823f, 0.633412f}}};
    // The fixed list goes first, so a joint named in it keeps its vector even if it has children.
    for (const auto& f : kFixed)
        if (f.joint == joint) {
            std::memcpy(d, f.d, sizeof f.d);
            return;
        }
    // The output is written only when a child is found, and a later child overwrites an earlier
    // one. A joint passed here therefore needs exactly one child or an entry in the fixed list.
    for (int k = 0; k < kPlayerJointCount; ++k)
        if (k != joint && g_PlayerSkeletonParents[k] == joint)
            std::memcpy(d, g_PlayerBoneOffsets[k], 3 * sizeof(float));
}

} // namespace

TEST(BodyGirth, AGirthWidensAcrossTheBoneAndKeepsItsLength)
{
    MakeSkeleton();
    Model_InitBoneAngles(&s_angles, &s_skeleton);
    EXPECT_EQ(s_angles.skeleton.Get(), &s_skeleton);
    // Chains' ends with fixed bones, joints with one child in every
    // direction of the skeleton (legs down, spine up, arms sideways).
    const char* const joints[] = {"root", "ltibia", "ltoes", "lowerback", "head", "rhumerus", "rradius", "rfingers",
                                  "lcollar", "rfoot"};
    for (const char* name : joints) {
        SCOPED_TRACE(name);
        const int j = JointIndex(name);
        float girth[kPlayerJointCount];
        for (float& g : girth)
            g = 1.0f;
        // Only the joint under test gets a girth other than 1, so a change in another matrix would
        // be an error.
        girth[j] = 2.0f;
        Identities(s_in);
        Model_ApplyJointScales(&s_angles, s_in, s_out, girth);
        float d[3], along[3];
        Bone(j, d);
        // The input is the identity, so what comes out is the effect of the girth alone.
        Transform(s_out[j], d, along);
        EXPECT_NEAR(Length(along), Length(d), 0.01f * Length(d)) << "the bone keeps its length";
        // Two directions square to the bone double.
        const float ref[3] = {std::fabs(d[2]) < 0.9f * Length(d) ? 0.0f : 1.0f, 0.0f,
                              std::fabs(d[2]) < 0.9f * Length(d) ? 1.0f : 0.0f};
        // The reference axis is z, or x when the bone lies mostly along z, so it is not parallel
        // to the bone. Taking away its share along the bone leaves a vector square to it. For a
        // bone (0, 1, 0) the reference (0, 0, 1) has no share and stays whole.
        const float dd = (d[0] * ref[0] + d[1] * ref[1] + d[2] * ref[2]) / (Length(d) * Length(d));
        float across[3] = {ref[0] - dd * d[0], ref[1] - dd * d[1], ref[2] - dd * d[2]};
        // The cross product gives the second direction, square to both. For the bone (0, 1, 0) it
        // is (1, 0, 0), so the whole cross-section is covered.
        const float cross[3] = {d[1] * across[2] - d[2] * across[1], d[2] * across[0] - d[0] * across[2],
                                d[0] * across[1] - d[1] * across[0]};
        for (const float* p : {static_cast<const float*>(across), cross}) {
            float out[3];
            Transform(s_out[j], p, out);
            EXPECT_NEAR(Length(out), 2.0f * Length(p), 0.02f * Length(p));
        }
        // The 16 bytes are the four floats of the last row, which holds the joint's position.
        EXPECT_EQ(std::memcmp(s_out[j].m + 12, s_in[j].m + 12, 16), 0) << "the joint stays where it is";
        for (int k = 0; k < kPlayerJointCount; ++k) {
            if (k == j)
                continue;
            EXPECT_EQ(std::memcmp(&s_out[k], &s_in[k], sizeof(ZkMatrix)), 0) << "joint " << k << " unchanged";
        }
    }
}

TEST(BodyGirth, AJointWithSeveralChildrenScalesItsXAndYRows)
{
    MakeSkeleton();
    Model_InitBoneAngles(&s_angles, &s_skeleton);
    const int thorax = JointIndex("thorax");
    // With several children there is no single bone direction to turn to, so the angles stay 0 and
    // the girth acts on the matrix's own axes.
    EXPECT_EQ(s_angles.angles[thorax][0], 0);
    EXPECT_EQ(s_angles.angles[thorax][1], 0);
    float girth[kPlayerJointCount];
    for (float& g : girth)
        g = 1.0f;
    girth[thorax] = 1.5f;
    // Sixteen different values make a swapped row or column show up, which an identity would hide.
    for (int j = 0; j < kPlayerJointCount; ++j)
        for (int k = 0; k < 16; ++k)
            s_in[j].m[k] = float(k + 1) * 0.25f;
    // Input and output are the same array here, so the function must read a matrix before it
    // overwrites it.
    Model_ApplyJointScales(&s_angles, s_in, s_in, girth);
    for (int k = 0; k < 16; ++k) {
        const int row = k / 4, col = k % 4;
        // Only the first three elements of rows 0 and 1 grow. Element 5 goes from 1.5 to 2.25,
        // while the z row, the fourth column and the position keep their values.
        const float scaled = row < 2 && col < 3 ? 1.5f : 1.0f;
        // Turned by zero angles through the sine table: near, not exact.
        EXPECT_NEAR(s_in[thorax].m[k], float(k + 1) * 0.25f * scaled, 2e-4f * float(k + 1)) << k;
    }
}

TEST(BodyGirth, AGirthOfOneCopiesTheMatricesBitForBitAndTheMeshBoundsTheJoints)
{
    // The mesh claims 10 joints while all are filled in, so work beyond its count would leave
    // traces.
    MakeSkeleton(10);
    Model_InitBoneAngles(&s_angles, &s_skeleton);
    // The angles are shared with the tests above, which fill them for the full skeleton, so
    // initialisation has to clear what lies beyond a shorter mesh.
    for (int j = 11; j < kPlayerJointCount; ++j)
        EXPECT_EQ(s_angles.angles[j][0] | s_angles.angles[j][1], 0) << "past the mesh's joints";
    float girth[kPlayerJointCount];
    for (float& g : girth)
        g = 1.0f;
    // Irregular fractions would show a rounding if the matrices went through a turn and back. A
    // girth of 1 has to skip that and copy.
    for (int j = 0; j < kPlayerJointCount; ++j)
        for (int k = 0; k < 16; ++k)
            s_in[j].m[k] = std::sin(float(j * 16 + k)) * 3.0f;
    // The pattern marks untouched output: the first ten matrices must lose it and the rest must
    // keep it.
    std::memset(static_cast<void*>(s_out), 0x7F, sizeof s_out);
    Model_ApplyJointScales(&s_angles, s_in, s_out, girth);
    EXPECT_EQ(std::memcmp(s_out, s_in, 10 * sizeof(ZkMatrix)), 0);
    for (int j = 10; j < kPlayerJointCount; ++j)
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(&s_out[j])[0], 0x7F) << "joint " << j << " not written";
}

TEST(BodyGirth, ThePlayersJointsTakeHisInstancesGirthAndNoInstanceChangesNothing)
{
    MakeSkeleton();
    PlayerBoneAngles saved = g_PlayerModels.boneAngles;
    // The player's joints are built from the global angles and not from the test's own, so those
    // are set here and put back at the end.
    Model_InitBoneAngles(&g_PlayerModels.boneAngles, &s_skeleton);
    std::memset(static_cast<void*>(&s_player), 0, sizeof s_player);
    std::memset(static_cast<void*>(&s_instance), 0, sizeof s_instance);
    for (float& g : s_instance.girth)
        g = 1.0f;
    const int tibia = JointIndex("ltibia");
    s_instance.girth[tibia] = 1.25f;
    Identities(s_in);
    // The record was zeroed and has no instance yet, so there is no girth to read and the matrices
    // must stay as they are.
    Model_BuildPlayerJoints(&s_player, s_in);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(s_in[tibia].m[k], k % 5 == 0 ? 1.0f : 0.0f) << "no instance: " << k;
    s_player.model = &s_instance;
    Model_BuildPlayerJoints(&s_player, s_in);
    // The tibia's bone is not along both x and y, so at least one of these two diagonal elements
    // takes up most of the 1.25. The input is still the identity, because the first call changed
    // nothing.
    EXPECT_GT(std::fabs(s_in[tibia].m[0] - 1.0f) + std::fabs(s_in[tibia].m[5] - 1.0f), 0.1f);
    // The next joint has girth 1 and must not inherit the tibia's.
    EXPECT_EQ(s_in[tibia + 1].m[0], 1.0f);
    g_PlayerModels.boneAngles = saved;
}

TEST(BodySize, APlayersHeightScalesTheRootsRotationNotItsPosition)
{
    const struct {
        uint16_t inches;
        float scale;
    } cases[] = {{72, 1.0f}, {84, 1.1666667f}, {66, 0.9166667f}};
    // The scale is the height over 72 inches: 84 gives 1.1667 and 66 gives 0.9167.
    for (const auto& c : cases) {
        PlayerRecord p{};
        p.height = c.inches;
        EXPECT_FLOAT_EQ(Model_GetSizeScale(&p), c.scale) << c.inches;
        ZkMatrix m;
        for (int k = 0; k < 16; ++k)
            m.m[k] = float(k + 1);
        Model_ScaleMatrixBySize(&p, &m);
        for (int k = 0; k < 16; ++k) {
            // This picks the first three columns of the first three rows. Scaling the last row as
            // well would move the player across the floor.
            const bool rotation = k < 12 && k % 4 != 3;
            EXPECT_FLOAT_EQ(m.m[k], float(k + 1) * (rotation ? c.scale : 1.0f)) << c.inches << " " << k;
        }
    }
}

// ---------------------------------------------------------------------------
// Body morphs

class BodyMorphs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skeleton mesh has to be filled before the angles are taken from it.
        MakeSkeleton();
        saved = g_PlayerModels.boneAngles;
        Model_InitBoneAngles(&g_PlayerModels.boneAngles, &s_skeleton);
        std::memset(static_cast<void*>(&s_player), 0, sizeof s_player);
        std::memset(static_cast<void*>(&s_instance), 0, sizeof s_instance);
        s_player.model = &s_instance;
        s_player.id = 12;
        s_shapes[0] = {};
        s_shapes[1] = {};
        s_shapes[0].name = "smile";
        s_shapes[1].name = "chin_out";
        std::memset(static_cast<void*>(&s_shapeMesh), 0, sizeof s_shapeMesh);
        s_shapeMesh.shapeCount = 2;
        s_shapeMesh.shapes = s_shapes;
        // The nine detail parts and the accessories, each one node with the
        // two shapes.
        for (int i = 0; i < kModelDetailLevels * 3 + 1; ++i) {
            std::memset(static_cast<void*>(&s_nodes[i]), 0, sizeof s_nodes[i]);
            std::memset(static_cast<void*>(&s_scenes[i]), 0, sizeof s_scenes[i]);
            // The nodes share one mesh and its two shape names, but each has its own pair of
            // weights, so a part that was passed over can be told apart.
            s_nodes[i].mesh = &s_shapeMesh;
            s_nodes[i].shapeWeights = s_weights[i];
            s_scenes[i].nodeCount = 1;
            s_scenes[i].nodes = &s_nodes[i];
            // No test expects a weight of 9, so one that survives shows a part that was not
            // reached.
            s_weights[i][0] = s_weights[i][1] = 9.0f;
        }
        for (int level = 0; level < kModelDetailLevels; ++level) {
            // Level 0 uses scenes 0 to 2, level 1 uses 3 to 5, and so on; the accessories take the
            // one after the last level.
            s_instance.lods[level].headHands = &s_scenes[3 * level];
            s_instance.lods[level].body = &s_scenes[3 * level + 1];
            s_instance.lods[level].uniform = &s_scenes[3 * level + 2];
        }
        s_instance.accessories = &s_scenes[kModelDetailLevels * 3];
        // A girth of 7 likewise tells a joint that was left alone from one that was set back to 1.
        for (float& g : s_instance.girth)
            g = 7.0f;
    }
    void TearDown() override { g_PlayerModels.boneAngles = saved; }

    // The value is stored as a signed byte: -8 is kept as 248 and has to be read back as -8. The
    // offset is translated to an index of the appearance array.
    void Byte(int offset, int value) { s_player.appearance[PlayerAppearanceIndex(offset)] = uint8_t(int8_t(value)); }
    float Girth(const char* joint) { return s_instance.girth[JointIndex(joint)]; }

    PlayerBoneAngles saved;
};

TEST_F(BodyMorphs, ACreatedPlayersBuildBytesSetTheTemplatesGirths)
{
    // The tibia's 3.0 must have no effect, because a created player's girths come from his build
    // bytes; his tibia is expected at 1.05.
    const MorphEntry list[] = {{kMorphJointGirth, "ltibia", 3.0f}, {kMorphShapeWeight, "smile", 0.5f}, {kMorphEnd, nullptr, 0}};
    for (int byId = 0; byId < 2; ++byId) {
        SCOPED_TRACE(byId ? "id 5500" : "created flag");
        // Either sign is enough to count as created: the flag with a low id, or id 5500 without
        // the flag.
        s_player.created = byId ? 0 : 1;
        s_player.id = byId ? 5500 : 40;
        Byte(118, 4);     // torso
        Byte(119, -8);    // thighs
        Byte(120, 2);     // calves
        Byte(122, -4);    // upper arms
        Byte(123, 8);     // forearms
        Byte(99, 4);      // hands
        Model_ApplyBodyMorphs(list, &s_player);
        const struct {
            const char* joint;
            float girth;
        } expected[] = {
            {"root", 1.0f + 0.04f - 0.05f}, {"lowerback", 1.08f}, {"lfemur", 0.8f},     {"rfemur", 0.8f},
            {"ltibia", 1.05f},              {"rtibia", 1.05f},    {"upperback", 1.02f}, {"lhumerus", 0.9f},
            {"rhumerus", 0.9f},             {"lradius", 1.2f},    {"rradius", 1.2f},    {"lwrist", 1.05f},
            {"rwrist", 1.05f},              {"lhand", 1.1f},      {"rhand", 1.1f},      {"lfingers", 1.1f},
            {"rfingers", 1.1f},
            // The skeleton calls it "midback": the template's "middleback"
            // finds nothing.
            {"midback", 1.0f},              {"thorax", 1.0f},     {"head", 1.0f},
        };
        // A byte can reach several joints, and a joint can add up several bytes. Torso 4 brings
        // the lower back to 1.08, thighs -8 bring the femurs to 0.8, and the root takes a share of
        // both: 1 + 0.04 - 0.05 = 0.99.
        for (const auto& e : expected)
            EXPECT_FLOAT_EQ(Girth(e.joint), e.girth) << e.joint;
        // The shapes still come from the list given.
        EXPECT_EQ(s_weights[0][0], 0.5f);
        // The list does not name the second shape, so its weight is cleared instead of keeping the
        // 9 from the setup.
        EXPECT_EQ(s_weights[0][1], 0.0f);
    }
}

TEST_F(BodyMorphs, ACreatedPlayerWithNoBuildBytesHasNoGirth)
{
    // The build bytes are still zero from the setup, which stands for an average build. The head's
    // 2.0 in the list is ignored, and the 7s must all become 1.
    s_player.created = 1;
    const MorphEntry list[] = {{kMorphJointGirth, "head", 2.0f}, {kMorphEnd, nullptr, 0}};
    Model_ApplyBodyMorphs(list, &s_player);
    for (int j = 0; j < kPlayerJointCount; ++j)
        EXPECT_EQ(s_instance.girth[j], 1.0f) << g_PlayerSkeletonNames[j];
}

TEST_F(BodyMorphs, ARosterPlayerTakesGirthsAndShapesFromTheList)
{
    // "tail" and "nose_out" match no joint or shape and must be skipped without stopping the walk,
    // since the head's entry after them still counts.
    const MorphEntry list[] = {
        {kMorphJointGirth, "ltibia", 1.3f}, {kMorphJointGirth, "tail", 2.0f},      {kMorphShapeWeight, "smile", 0.5f},
        {kMorphShapeWeight, "nose_out", 1.0f}, {kMorphJointGirth, "head", 0.9f}, {kMorphEnd, nullptr, 0},
        {kMorphJointGirth, "rtibia", 4.0f},   // after the end
    };
    Model_ApplyBodyMorphs(list, &s_player);
    for (int j = 0; j < kPlayerJointCount; ++j) {
        const char* name = g_PlayerSkeletonNames[j];
        // Joints the list does not name go to 1, not to the 7 they held before.
        const float want = std::strcmp(name, "ltibia") == 0 ? 1.3f : (std::strcmp(name, "head") == 0 ? 0.9f : 1.0f);
        EXPECT_EQ(s_instance.girth[j], want) << name;
    }
    // One entry reaches the shape in all parts of all detail levels and in the accessories, or the
    // face would change with the distance.
    for (int i = 0; i < kModelDetailLevels * 3 + 1; ++i) {
        EXPECT_EQ(s_weights[i][0], 0.5f) << "part " << i;
        EXPECT_EQ(s_weights[i][1], 0.0f) << "part " << i;
    }
}

TEST_F(BodyMorphs, WithoutAListTheGirthsStayAndTheShapesClear)
{
    // A missing list is not the same as an empty one: the girths are left alone, while the shape
    // weights are still cleared.
    Model_ApplyBodyMorphs(nullptr, &s_player);
    for (float g : s_instance.girth)
        EXPECT_EQ(g, 7.0f);
    for (auto& w : s_weights)
        EXPECT_EQ(w[0] + w[1], 0.0f);
    // Without an instance nothing is touched.
    s_player.model = nullptr;
    // The weight is 0 by now, so a new mark is needed. Clearing would give 0 and the list would
    // give 0.5, and the 3 rules out both.
    s_weights[0][0] = 3.0f;
    const MorphEntry list[] = {{kMorphShapeWeight, "smile", 0.5f}, {kMorphEnd, nullptr, 0}};
    Model_ApplyBodyMorphs(list, &s_player);
    EXPECT_EQ(s_weights[0][0], 3.0f);
}
