// Scene chunks: written by the scene writer, loaded through the resource
// manager, checked, made usable and released; node relocation; instances;
// cameras and lights; and the batch packets the writer makes, drawn by the
// VU1 programs through the host's graphics machine.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkvu1.h"
#include "lib/package_writer.h"
#include "lib/scene_sample.h"
#include "lib/scene_writer.h"
#include "lib/texture_writer.h"
#include "platform/gs_test_util.h"
#include "support/mesh_draw.h"
#include "support/package_fixture.h"

namespace {

// The two chunk types the tests load scenes under. Both carry the same scene data, but
// HighScenesAreFreeableAndTheTypeIsTheChunks shows that only a HiSn scene goes away when a
// package's freeable items are freed.
constexpr uint32_t kScne = ZkRes_FourCC("SCNE");
constexpr uint32_t kHisn = ZkRes_FourCC("HiSn");

// Goes through memcpy because a field's offset in the byte vector need not suit a uint32_t access.
// There is no bounds check, so the offset must leave four bytes inside the data, and the value is
// stored in the host's byte order.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
uint32_t GetU32(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
// A self-relative field of the data aimed at `target` (an offset in it).
void Aim(std::vector<uint8_t>& b, size_t field, size_t target) { PutU32(b, field, uint32_t(target - field + 1)); }

// Reports a failed build through EXPECT rather than ASSERT, since an ASSERT cannot leave a
// function that returns a value. The caller then goes on with whatever data there is. Pass a
// layout when a test has to find records in the data by offset.
std::vector<uint8_t> Build(const SceneDesc& scene, SceneLayout* layout = nullptr)
{
    std::vector<uint8_t> data;
    std::string error;
    EXPECT_TRUE(SceneWriter_BuildScene(scene, &data, layout, &error)) << error;
    return data;
}

// Hooks the scene chunk handlers into the package fixture, which supplies Load and the disc. Load
// hands back the text logged during the load, so comparing it with an empty string also demands
// that nothing was reported.
class SceneChunk : public PackageFixture {
protected:
    void Register() override { ASSERT_EQ(ZkScene_ChunkRegister(), 1); }
    void Unregister() override { ZkScene_ChunkUnregister(); }

    // The cast trusts the chunk type, because the resource manager returns untyped items. Ask only
    // for types whose items are scenes.
    static ZkScene* Find(const char* package, const char* name, uint32_t type = kScne)
    {
        return static_cast<ZkScene*>(ZkRes_FindItem(package, type, name));
    }
};

TEST_F(SceneChunk, ALoadedSceneIsUsable)
{
    PackageWriter w;
    SceneWriter_AddChunk(&w, kScne, "demo", Build(SceneSample_Demo()), 64, 40);   // transient and skipped parts
    SceneWriter_AddChunk(&w, kScne, "second", Build(SceneSample_Demo("second")));
    // An empty log matters here: the chunk has extra transient and skipped bytes after its
    // resident part, and the second scene behind it must still be found at the right place.
    ASSERT_EQ(Load("SCN", w.bytes), "");
    ZkScene* s = Find("SCN", "demo");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(Find("SCN", "second"), nullptr);
    EXPECT_STREQ(s->name.Get(), "demo");
    ASSERT_EQ(s->nodeCount, 5u);
    ASSERT_EQ(s->meshCount, 3u);
    ZkSceneNode* nodes = s->nodes.Get();
    ZkMesh* meshes = s->meshes.Get();
    EXPECT_STREQ(nodes[0].name.Get(), "root");
    EXPECT_EQ(nodes[0].mesh.Get(), &meshes[0]);           // bound by name
    EXPECT_EQ(nodes[1].mesh.Get(), &meshes[1]);           // stored pointer
    EXPECT_EQ(nodes[2].mesh.Get(), nullptr);              // a name that matches no mesh
    EXPECT_EQ(nodes[3].mesh.Get(), &meshes[2]);
    EXPECT_EQ(nodes[4].mesh.Get(), nullptr);
    EXPECT_EQ(nodes[0].materials.Get(), s->materials.Get());
    EXPECT_EQ(nodes[1].shapeWeights[0], 0.5f);
    EXPECT_STREQ(meshes[0].name.Get(), "body");
    EXPECT_STREQ(meshes[0].joints[1].name.Get(), "body_j1");
    EXPECT_EQ(meshes[0].joints[1].parent, 0);
    EXPECT_STREQ(meshes[1].shapes[0].name.Get(), "bulge");
    ASSERT_NE(meshes[0].batches[0].data.Get(), nullptr);
    // DMA takes its source in whole quadwords, so packet data off a 16-byte boundary could not be
    // sent as it lies.
    EXPECT_EQ(Ee_AddrOf(meshes[0].batches[0].data.Get()) % 16, 0u);

    ZkTexture* textures = s->textures.Get();
    EXPECT_STREQ(textures[0].name.Get(), "skin");
    EXPECT_TRUE(textures[0].flags & kZkTextureLoaded);
    ASSERT_NE(textures[0].clut.Get(), nullptr);
    EXPECT_STREQ(textures[0].clut->name.Get(), "skin_pal");
    EXPECT_EQ(textures[1].clut.Get(), s->palettes.Get());   // bound by name
    EXPECT_EQ(ZkTexture_GetPixel(&textures[0], 1, 0, 0, 0), 0x80101010u);
    ZkMaterial* materials = s->materials.Get();
    EXPECT_EQ(materials[0].texture.Get(), &textures[0]);
    EXPECT_TRUE(materials[0].flags & kZkMaterialTextured);
    EXPECT_EQ(materials[1].texture.Get(), nullptr);
    EXPECT_EQ(materials[2].texture.Get(), &textures[1]);
    EXPECT_STREQ(s->cameras[1].name.Get(), "side");
    EXPECT_STREQ(s->lights[1].name.Get(), "sun");
    EXPECT_STREQ(s->fontRecords[0].typeName.Get(), "spot");
    EXPECT_STREQ(s->curves[0].name.Get(), "c0");
    EXPECT_EQ(s->curves[0].keyTimes[1], 450);
    EXPECT_EQ(s->curves[0].coefficients[7], 300.0f);
    EXPECT_EQ(s->channelCurves[1].Get(), &s->curves[0]);
    // Channel 0 drives the transform record, whose own target is the root node's matrix. The
    // animated value therefore reaches the node in two steps: curve to transform, then transform
    // to matrix.
    EXPECT_EQ(s->channelTargets[0].Get(), &s->transforms[0].translation[0]);
    // Channel 1 writes straight into a joint matrix. Skipping 16 floats passes joint 0's matrix,
    // and 12 more reach the x translation of joint 1.
    EXPECT_EQ(s->channelTargets[1].Get(), nodes[0].jointMatrices.Get() + 16 + 12);
    EXPECT_EQ(s->transforms[0].target.Get(), nodes[0].matrix);
    EXPECT_EQ(s->colors[0].material.Get(), &materials[1]);
    // Loading sets the time to the first curve's start.
    EXPECT_EQ(s->time, 0.5f);
    EXPECT_EQ(s->instance, 0u);
    // No block of its own is recorded, since the scene lies in the package's memory. An instance
    // made without a caller's buffer is where this field becomes non-zero.
    EXPECT_EQ(s->ownBlock.Raw(), 0u);
}

TEST_F(SceneChunk, ASceneWithoutCurvesStartsAtTimeZero)
{
    SceneDesc d = SceneSample_Demo();
    // The channels must go together with the curves, because each channel points at the curve it
    // plays.
    d.curves.clear();
    d.channels.clear();
    PackageWriter w;
    SceneWriter_AddChunk(&w, kScne, "demo", Build(d));
    ASSERT_EQ(Load("SCN", w.bytes), "");
    ZkScene* s = Find("SCN", "demo");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->time, 0.0f);
    // The return value is 0 because no curve gives a range to stay in, yet the time still moves on
    // by the full step, as the next check shows.
    EXPECT_EQ(ZkScene_AdvanceTime(s, 0.25f), 0);   // past the end of no range
    EXPECT_EQ(s->time, 0.25f);
}

TEST_F(SceneChunk, ALoopingSceneWrapsIntoItsFirstCurve)
{
    PackageWriter w;
    SceneWriter_AddChunk(&w, kScne, "demo", Build(SceneSample_Demo()));
    ASSERT_EQ(Load("SCN", w.bytes), "");
    ZkScene* s = Find("SCN", "demo");
    ASSERT_NE(s, nullptr);
    // With the start at 0.5 from the first curve, 2.4 + 0.3 gives 2.7, which comes back as 0.7.
    // That is 2.0 lower and fits a range from 0.5 to 2.5, so the excess is carried over the wrap
    // instead of being lost.
    EXPECT_EQ(ZkScene_SetTime(s, 2.4f), 1);
    EXPECT_EQ(ZkScene_AdvanceTime(s, 0.3f), 1);
    EXPECT_FLOAT_EQ(s->time, 0.7f);
    EXPECT_TRUE(s->flags & kZkSceneWrapped);
    // The flag describes the latest step only. Going from 0.7 to 0.8 stays in the range, so the
    // flag must drop again without anyone clearing it.
    ZkScene_AdvanceTime(s, 0.1f);
    EXPECT_FALSE(s->flags & kZkSceneWrapped);
}

TEST_F(SceneChunk, HighScenesAreFreeableAndTheTypeIsTheChunks)
{
    PackageWriter w;
    SceneWriter_AddChunk(&w, kHisn, "hi", Build(SceneSample_Demo("hi")));
    // An item that says it is a texture is still a scene.
    std::vector<uint8_t> disguised = PackageWriter_BuildItemBody(ZkRes_FourCC("TXTR"), "fake", nullptr, 0);
    const std::vector<uint8_t> data = Build(SceneSample_Demo("fake"));
    // The body was built with a TXTR header and no payload, and the scene data is appended by
    // hand. The chunk itself is typed SCNE, so the two types disagree and the lookups below show
    // which one counts.
    disguised.insert(disguised.end(), data.begin(), data.end());
    PackageWriter_AddChunk(&w, kScne, disguised.data(), uint32_t(disguised.size()), uint32_t(disguised.size()), 0);
    ASSERT_EQ(Load("HI", w.bytes), "");
    ZkScene* s = Find("HI", "hi", kHisn);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(Find("HI", "fake", kScne), nullptr);
    EXPECT_EQ(ZkRes_FindItem("HI", ZkRes_FourCC("TXTR"), "fake"), nullptr);
    // Both scenes are in the same package, so this separates them by chunk type: the HiSn one is
    // freed and the SCNE one stays.
    ZkRes_FreeFreeableItems("HI");
    EXPECT_EQ(Find("HI", "hi", kHisn), nullptr);
    EXPECT_NE(Find("HI", "fake", kScne), nullptr);
}

// Checks that relocating and unrelocating are exact inverses, for a mesh bound by name as well as
// one stored as a pointer. A field that drifted on one round would show on the second.
TEST_F(SceneChunk, NodesRelocateByNameAgainAndAgain)
{
    SceneDesc d;
    d.name = "five";
    for (int i = 0; i < 5; ++i) {
        SceneMesh m = SceneSample_Mesh("m" + std::to_string(i), kZkMeshLit, 1);
        d.meshes.push_back(m);
    }
    SceneNode byName;
    byName.name = "third";
    byName.meshName = "m2";
    SceneNode byPointer;
    byPointer.name = "fourth";
    // An index into the scene's mesh list. The writer turns it into a self-relative pointer, while
    // meshName leaves a name to be matched at load.
    byPointer.mesh = 3;
    d.nodes = {byName, byPointer};
    PackageWriter w;
    SceneWriter_AddChunk(&w, kScne, "five", Build(d));
    ASSERT_EQ(Load("FIVE", w.bytes), "");
    ZkScene* s = Find("FIVE", "five");
    ASSERT_NE(s, nullptr);
    ZkSceneNode* n = s->nodes.Get();
    ZkMesh* meshes = s->meshes.Get();
    EXPECT_EQ(n[0].mesh.Get(), &meshes[2]);
    EXPECT_EQ(n[1].mesh.Get(), &meshes[3]);
    for (int round = 0; round < 2; ++round) {
        ZkScene_UnrelocateNode(&n[0]);
        ZkScene_UnrelocateNode(&n[1]);
        // The unrelocated form is the distance from the field to its target plus one. A field at
        // 100 aimed at 160 holds 61, and one aimed at itself would hold 1, which keeps it apart
        // from 0, the value for no target. Targets before the field wrap around in 32 bits.
        EXPECT_EQ(n[1].mesh.Raw(), Ee_AddrOf(&meshes[3]) - Ee_AddrOf(&n[1].mesh) + 1u);
        // The whole mesh table and its true count are passed, since the node bound by name finds
        // its mesh by searching them. Its stored field held a name, not a position.
        ZkScene_RelocateNode(&n[0], meshes, 5);
        ZkScene_RelocateNode(&n[1], meshes, 5);
        EXPECT_EQ(n[0].mesh.Get(), &meshes[2]);
        EXPECT_EQ(n[1].mesh.Get(), &meshes[3]);
        EXPECT_STREQ(n[0].name.Get(), "third");
    }
    // Without meshes to match, the stored field is taken as a pointer.
    ZkScene_UnrelocateNode(&n[1]);
    ZkScene_RelocateNode(&n[1], nullptr, 0);
    EXPECT_EQ(n[1].mesh.Get(), &meshes[3]);
}

TEST_F(SceneChunk, NodesOfOneSkeletonMayShareTheirJointMatrices)
{
    SceneDesc d;
    d.name = "shared";
    // Both meshes have two joints, so one block of two matrices is large enough for either node.
    d.meshes = {SceneSample_Mesh("body", kZkMeshLit, 2), SceneSample_Mesh("head", kZkMeshLit, 2)};
    SceneNode body, head;
    body.name = "body";
    body.meshName = "body";
    head.name = "head";
    head.meshName = "head";
    d.nodes = {body, head};
    SceneLayout layout;
    std::vector<uint8_t> data = Build(d, &layout);
    // Copied before the first edit so that each chunk differs from the written scene in a single
    // field, and a refusal can be put down to that field.
    std::vector<uint8_t> overlapping = data;
    // Adding one node's size moves to the second node's field, which is then aimed at the first
    // node's block. The overlap is accepted because both fields refer to joint matrices.
    Aim(data, layout.nodes + sizeof(ZkSceneNode) + offsetof(ZkSceneNode, jointMatrices), layout.nodeJointMatrices[0]);
    // Joint matrices over a record are refused.
    Aim(overlapping, layout.nodes + offsetof(ZkSceneNode, jointMatrices), layout.meshes);
    PackageWriter w;
    SceneWriter_AddChunk(&w, kScne, "shared", data);
    SceneWriter_AddChunk(&w, kScne, "overlapping", overlapping);
    const std::string log = Load("SHARED", w.bytes);
    ZkScene* s = Find("SHARED", "shared");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->nodes[1].jointMatrices.Get(), s->nodes[0].jointMatrices.Get());
    EXPECT_EQ(Find("SHARED", "overlapping"), nullptr);
    EXPECT_NE(log.find("overlap"), std::string::npos) << log;
}

TEST_F(SceneChunk, InstancesShareWhatTheyDoNotCopy)
{
    SceneDesc three;
    three.name = "three";
    three.meshes = {SceneSample_Mesh("m", kZkMeshLit, 2)};
    three.materials = {SceneSample_Material("a"), SceneSample_Material("b")};
    for (int i = 0; i < 3; ++i) {
        SceneNode n;
        n.name = "n" + std::to_string(i);
        n.meshName = "m";
        three.nodes.push_back(n);
    }
    PackageWriter w;
    SceneWriter_AddChunk(&w, kScne, "three", Build(three));
    SceneWriter_AddChunk(&w, kScne, "demo", Build(SceneSample_Demo()));
    ASSERT_EQ(Load("INST", w.bytes), "");
    ZkScene* s = Find("INST", "three");
    ASSERT_NE(s, nullptr);
    // The size with no copy flags covers what an instance needs for itself in any case, and the
    // sizes below are built on it. Changing the size of a record copied into an instance changes
    // this number.
    EXPECT_EQ(ZkScene_GetInstanceSize(s, 0), 544u);
    // Joint matrices: 3 x 2 x 64; materials 2 x 152 at an 8-byte boundary.
    EXPECT_EQ(ZkScene_GetInstanceSize(s, kZkSceneCopyJointMatrices), 544u + 384u);
    // After the joint matrices the size is 928, already a multiple of 8, so no padding comes
    // before the 304 bytes of materials and the total is 1232.
    EXPECT_EQ(ZkScene_GetInstanceSize(s, kZkSceneCopyJointMatrices | kZkSceneCopyMaterials), 544u + 384u + 304u);

    // Taken before the instance exists so that the check after ZkScene_Unrelocate can prove that
    // its whole block went back to the main heap.
    const uint32_t before = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    // A null buffer makes the instance take its memory from the heap and remember the block in
    // ownBlock. The flags pick what becomes private; the rest still points into the source scene,
    // which therefore has to outlive the instance.
    ZkScene* inst = ZkScene_CreateInstance(s, kZkSceneCopyMaterials | kZkSceneCopyJointMatrices, nullptr);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->instance, 1u);
    EXPECT_NE(inst->ownBlock.Raw(), 0u);
    EXPECT_NE(inst->nodes.Get(), s->nodes.Get());
    EXPECT_EQ(inst->nodes[1].mesh.Get(), s->nodes[1].mesh.Get());   // meshes shared
    EXPECT_NE(inst->materials.Get(), s->materials.Get());
    // Copying the materials is not enough: the instance's nodes must be pointed at the copy too,
    // or a colour set on the instance would have no effect on how its nodes are drawn.
    EXPECT_EQ(inst->nodes[2].materials.Get(), inst->materials.Get());
    EXPECT_NE(inst->nodes[0].jointMatrices.Get(), s->nodes[0].jointMatrices.Get());
    EXPECT_EQ(inst->nodes[0].jointMatrices[15], 1.0f);
    const float red[4] = {1, 0, 0, 1};
    // Red has a green of 0 while the source material has 1, so reading component 1 of the source
    // tells whether the write leaked through.
    ZkMaterial_SetColor(&inst->materials[1], red);
    EXPECT_EQ(s->materials[1].color[1], 1.0f);
    inst->nodes[0].jointMatrices[12] = 99;
    EXPECT_EQ(s->nodes[0].jointMatrices[12], 0.0f);
    // For an instance with a block of its own this also frees the block, so inst must not be
    // touched afterwards.
    ZkScene_Unrelocate(inst);
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), before);

    // Private batch data and shape weights of the demo's box (dynamic batch,
    // one shape) in a caller's buffer.
    ZkScene* demo = Find("INST", "demo");
    ASSERT_NE(demo, nullptr);
    const uint32_t flags = kZkMeshCopyDynamicBatches | kZkMeshCopyShapeWeights | kZkSceneCopyShapeWeights;
    // The size has to be asked for with the same flags that are passed to ZkScene_CreateInstance,
    // because the caller's buffer must hold everything those flags add.
    const uint32_t size = ZkScene_GetInstanceSize(demo, flags);
    // Aligned to 128 because the private batch data is expected on a 128-byte boundary further
    // down, and offsets within the buffer only give such addresses if the buffer starts on one.
    alignas(128) static uint8_t aligned[16384];
    ASSERT_LE(size, sizeof aligned);
    ZkScene* copy = ZkScene_CreateInstance(demo, flags, aligned);
    ASSERT_EQ(copy, reinterpret_cast<ZkScene*>(aligned));
    // Zero marks the memory as the caller's, so releasing this copy leaves the buffer alone.
    EXPECT_EQ(copy->ownBlock.Raw(), 0u);
    const ZkMesh* box = copy->nodes[1].mesh.Get();
    ASSERT_NE(box, &demo->meshes[1]);
    // Private batches need a private mesh record to point at them, so the mesh table is copied as
    // well and the node is moved over to the copied mesh.
    EXPECT_EQ(box, &copy->meshes[1]);
    EXPECT_NE(box->batches[0].data.Get(), demo->meshes[1].batches[0].data.Get());
    EXPECT_EQ(std::memcmp(box->batches[0].data.Get(), demo->meshes[1].batches[0].data.Get(),
                          box->batches[0].dataSize), 0);
    EXPECT_EQ(Ee_AddrOf(box->batches[0].data.Get()) % 128, 0u);
    // Shape weights exist both on the mesh and on the node, and each set has to be private.
    // Checking only one would miss an instance that still morphs along with its source.
    EXPECT_NE(box->shapeWeights.Get(), demo->meshes[1].shapeWeights.Get());
    EXPECT_NE(copy->nodes[1].shapeWeights.Get(), demo->nodes[1].shapeWeights.Get());
    EXPECT_EQ(copy->nodes[1].shapeWeights[0], 0.5f);
    // The body's batches are not dynamic: shared.
    EXPECT_EQ(copy->meshes[0].batches.Get(), demo->meshes[0].batches.Get());
    // The address just past the copied mesh table must lie within the size that was reported,
    // which ties ZkScene_GetInstanceSize to what ZkScene_CreateInstance really lays out.
    EXPECT_LE(reinterpret_cast<const uint8_t*>(&copy->meshes[copy->meshCount]), aligned + size);
    ZkScene_Unrelocate(copy);
}

TEST_F(SceneChunk, CamerasAndLightsGoIntoAView)
{
    PackageWriter w;
    SceneWriter_AddChunk(&w, kScne, "demo", Build(SceneSample_Demo()));
    ASSERT_EQ(Load("CAM", w.bytes), "");
    ZkScene* s = Find("CAM", "demo");
    ASSERT_NE(s, nullptr);
    ZkView view;
    ZkView_InitPerspective(&view);
    EXPECT_EQ(ZkScene_ApplyCamera(nullptr, "main", &view), 0);
    EXPECT_EQ(ZkScene_ApplyCamera(s, "main", nullptr), 0);

    // A count the scene would not give by itself, so that both an untouched view and a replaced
    // light list can be recognised below.
    view.lightCount = 3;
    const ZkView before = view;
    EXPECT_EQ(ZkScene_ApplyCamera(s, "nobody", &view), 0);
    // The whole view is compared, not just the camera: a name that is not found must not change
    // the lights either.
    EXPECT_EQ(std::memcmp(&view, &before, sizeof view), 0);

    // Without a name: the camera stays, the lights are the scene's.
    EXPECT_EQ(ZkScene_ApplyCamera(s, nullptr, &view), 1);
    EXPECT_EQ(std::memcmp(view.camera, before.camera, sizeof view.camera), 0);
    // The scene's lights replace the three set above instead of being added to them.
    EXPECT_EQ(view.lightCount, 1);
    EXPECT_FLOAT_EQ(view.ambient[0], 0.25f);
    EXPECT_EQ(view.lights[0].intensity, 0.75f);

    EXPECT_EQ(ZkScene_ApplyCamera(s, "main", &view), 1);
    EXPECT_FLOAT_EQ(view.eye[2], 100.0f);
    // The camera matrix takes world positions into view space, so its translation is the eye
    // negated. The origin ends up at z -100, in front of a camera that looks down -z.
    EXPECT_FLOAT_EQ(view.camera[14], -100.0f);
}

TEST_F(SceneChunk, AlwaysVisibleNodesAreDrawnBehindTheCamera)
{
    SceneDesc d = SceneSample_Demo();
    d.nodes[0].matrix[14] = 500;   // behind a camera at z 100 looking down -z
    // The joint matrices are set to the node's own placement, one copy of 16 floats for each of
    // the body's two joints. Moving the node alone would leave its skinned mesh behind.
    d.nodes[0].jointMatrices.assign(d.nodes[0].matrix, d.nodes[0].matrix + 16);
    d.nodes[0].jointMatrices.insert(d.nodes[0].jointMatrices.end(), d.nodes[0].matrix, d.nodes[0].matrix + 16);
    PackageWriter w;
    SceneWriter_AddChunk(&w, kScne, "demo", Build(d));
    ASSERT_EQ(Load("VIS", w.bytes), "");
    ZkScene* s = Find("VIS", "demo");
    ASSERT_NE(s, nullptr);
    ZkView view;
    ZkView_InitPerspective(&view);
    ASSERT_EQ(ZkScene_ApplyCamera(s, "main", &view), 1);
    ZkSceneNode* root = &s->nodes[0];
    // The load evaluated the scene's animation, which places the node again.
    root->matrix[14] = 500;
    // Element 14 of each 16-float matrix is its z translation. The test of root->mesh keeps the
    // loop from running on a node without a mesh.
    for (uint32_t j = 0; root->mesh && j < root->mesh->jointCount; ++j)
        root->jointMatrices[16 * j + 14] = 500;
    EXPECT_EQ(ZkSceneNode_IsVisible(root, &view), 0);
    // Only the mask changes between the two checks, so the bit alone accounts for the different
    // answer; the node is still behind the camera.
    root->orMask |= kZkDrawAlwaysVisible;
    EXPECT_EQ(ZkSceneNode_IsVisible(root, &view), 1);
    EXPECT_EQ(ZkSceneNode_IsVisible(&s->nodes[1], &view), 1);   // at the origin, in view
    EXPECT_EQ(ZkSceneNode_IsVisible(&s->nodes[4], &view), 0);   // no mesh
    EXPECT_EQ(ZkScene_Draw(s), 1);
    EXPECT_EQ(ZkScene_Draw(nullptr), 0);
    const float half[4] = {1, 1, 1, 0.5f};
    // One call recolours the materials of the whole scene. An alpha of 0.5 has to show in the
    // blend mode as well, which is read from the last material.
    ZkScene_SetMaterialColors(s, half);
    EXPECT_EQ(ZkMaterial_GetBlendMode(&s->materials[2]), 2);
}

TEST_F(SceneChunk, StreamedScenesArriveUsable)
{
    // The handler has to be up before a streamed package is loaded and is shut down only after
    // that package is unloaded.
    ASSERT_EQ(ZkRes_InitCacheIndexHandler(), 1);
    // Kept in a named vector because the shortened copy is made from a pair of iterators, which
    // must both come from the same object. Its first 200 bytes are too few for the tables the
    // scene describes.
    std::vector<uint8_t> broken = Build(SceneSample_Demo("broken"));
    const std::vector<PackageStreamItem> items = {
        {kScne, "demo", Build(SceneSample_Demo()), 0},
        {kScne, "broken", std::vector<uint8_t>(broken.begin(), broken.begin() + 200), 0},
    };
    PackageWriter index;
    std::vector<uint8_t> itemFile;
    std::string error;
    ASSERT_TRUE(PackageWriter_BuildStreamed(items, "scnitems.dat", 0, true, &index, &itemFile, &error)) << error;
    disc.Put("scnstream.iff", index.bytes);
    disc.Put("scnitems.dat", itemFile);
    packages.emplace_back();
    ASSERT_EQ(ZkRes_LoadStreamedPackage("STREAM", "scnstream.iff", &packages.back(), 2, 0), 1);
    ZkRes_WaitForLoads();
    ZkScene* s = nullptr;
    // Streamed items arrive over several service calls, so the lookup is repeated and the library
    // is given a turn after each one. Twenty rounds bound the wait, and the assertion after the
    // loop catches an item that never came.
    for (int frame = 0; frame < 20 && !s; ++frame) {
        s = Find("STREAM", "demo");
        ZkLib_Service();
    }
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->nodes[0].mesh.Get(), &s->meshes[0]);
    EXPECT_TRUE(s->textures[0].flags & kZkTextureLoaded);
    // The capture begins just before the first lookup of the broken item, so the report of its
    // refusal falls within it.
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_EQ(Find("STREAM", "broken"), nullptr);
        ZkLib_Service();
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is dropped"), std::string::npos);
    ZkRes_UnloadPackage("STREAM");
    ZkRes_ShutdownCacheIndexHandler();
}

// ---- Refused chunks --------------------------------------------------------

// The packet offset of the first VIF code of a kind in a batch's stream.
size_t FindCode(const std::vector<uint8_t>& b, size_t data, uint32_t cmd)
{
    // The low 16 bits of a DMA tag give the number of quadwords that follow it.
    const uint32_t qwc = GetU32(b, data) & 0xFFFF;
    // The search starts at the upper half of the tag, which holds VIF codes too, and ends after
    // the payload: with a count of 2 it covers bytes 8 to 47. Masking with 0x7F leaves out the
    // interrupt bit. Words are compared one by one, without stepping over unpacked data.
    for (size_t at = data + 8; at < data + 16 + qwc * 16; at += 4)
        if ((GetU32(b, at) >> 24 & 0x7F) == cmd)
            return at;
    // Zero can stand for no match, because a real hit lies at least 8 bytes into the data.
    return 0;
}

TEST_F(SceneChunk, DamagedScenesAreRefusedAndTheRestLoads)
{
    // Each case makes one kind of damage to a fresh demo scene and names a piece of the message it
    // must cause. The reason is matched as well, so a chunk refused by some other check does not
    // pass for the intended one.
    struct Case {
        const char* what;
        const char* reason;
        std::function<void(std::vector<uint8_t>&, const SceneLayout&)> damage;
    } cases[] = {
        {"node count", "a table lies outside", [](auto& b, auto&) { PutU32(b, offsetof(ZkScene, nodeCount), 100000); }},
        {"material table", "a table lies outside",
         [](auto& b, auto&) { PutU32(b, offsetof(ZkScene, materials), 0x7FFFFFF0u); }},
        {"scene name", "its name lies outside", [](auto& b, auto&) { PutU32(b, 0, uint32_t(b.size() + 5)); }},
        {"overlapping tables", "overlap",
         [](auto& b, auto& l) { Aim(b, offsetof(ZkScene, lights), l.cameras + 16); }},
        {"batch material", "material is not in the chunk",
         [](auto& b, auto& l) { PutU32(b, l.meshBatches[0] + offsetof(ZkMeshBatch, material), 3); }},
        {"batch size", "runs past its data",
         [](auto& b, auto& l) { PutU32(b, l.meshBatches[0] + offsetof(ZkMeshBatch, dataSize), 48); }},
        {"batch data", "packet lies outside",
         [](auto& b, auto& l) { PutU32(b, l.meshBatches[0] + offsetof(ZkMeshBatch, dataSize), 0x100000); }},
        {"tag kind", "other than CNT and RET",
         [](auto& b, auto& l) { PutU32(b, l.batchData[0][0], GetU32(b, l.batchData[0][0]) | 3u << 28); }},
        {"unpack address", "past VU1 memory",
         [](auto& b, auto& l) {
             // The low ten bits of an unpack code are its address in VU1 memory, counted in
             // quadwords. From 1000 only 24 quadwords remain before the end at 1024, while the
             // command and vertex count stay as written.
             const size_t at = FindCode(b, l.batchData[0][0], kVifUnpack | kUnpackV4_16);
             PutU32(b, at, (GetU32(b, at) & ~0x3FFu) | 1000);
         }},
        {"forbidden code", "does not use",
         [](auto& b, auto& l) { PutU32(b, FindCode(b, l.batchData[0][1], kVifFlushe), VifCode(kVifMpg, 1, 0)); }},
        {"stalling code", "stalls",
         [](auto& b, auto& l) {
             // Bit 31 of a VIF code is its interrupt bit, which makes the VIF stop after the code
             // until it is told to go on. The command itself stays a legal one.
             const size_t at = FindCode(b, l.batchData[0][1], kVifFlushe);
             PutU32(b, at, GetU32(b, at) | 0x80000000u);
         }},
        {"cycle left behind", "leaves a cycle",
         [](auto& b, auto& l) {
             const size_t data = l.batchData[0][1];
             const uint32_t qwc = GetU32(b, data) & 0xFFFF;
             // Walks back from the packet's last word, because the last STCYCL decides the state
             // that is left. The cycle setting outlives the packet: with 0x0103 the next unpack
             // would write one quadword in every three instead of filling memory without gaps.
             for (size_t at = data + 12 + qwc * 16; at >= data + 8; at -= 4)
                 if (GetU32(b, at) == VifCode(kVifStcycl, 0, 0x0101)) {
                     PutU32(b, at, VifCode(kVifStcycl, 0, 0x0103));
                     break;
                 }
         }},
        {"shape offset", "do not land on a batch's positions",
         [](auto& b, auto& l) { PutU32(b, l.meshShapeData[1], GetU32(b, l.meshShapeData[1]) + 4); }},
        {"shape batch", "do not land on a batch's positions",
         [](auto& b, auto& l) { PutU32(b, l.meshShapeData[1], GetU32(b, l.meshShapeData[1]) | 5u << 20); }},
        {"shape count", "do not add up",
         [](auto& b, auto& l) {
             // The offset moves back by 8 bytes, one vertex of four 16-bit values, so it still
             // lands on a position. Only then does the count written next to it become the thing
             // that is wrong.
             PutU32(b, l.meshShapeData[1], GetU32(b, l.meshShapeData[1]) - 8);   // from the vertex before
             PutU32(b, l.meshShapeData[1] + 4, 2u << 20);
         }},
        {"joint parent", "parent is not a joint",
         [](auto& b, auto& l) { PutU32(b, l.meshJoints[0] + 48 + offsetof(ZkJoint, parent), 2); }},
        {"joint count", "more joints",
         [](auto& b, auto& l) { PutU32(b, l.meshes + offsetof(ZkMesh, jointCount), 86); }},
        {"header packet", "header packet",
         [](auto& b, auto& l) { PutU32(b, l.meshHeader[0], VifCode(kVifDirect, 0, 2)); }},
        {"channel target", "not animated",
         [](auto& b, auto& l) { Aim(b, l.channelTargets, l.nodes + offsetof(ZkSceneNode, mesh)); }},
        {"channel curve", "curve is not a curve",
         [](auto& b, auto& l) { Aim(b, l.channelCurves + 4, l.curves + 4); }},
        {"transform target", "not a node or joint matrix",
         [](auto& b, auto& l) { Aim(b, l.transforms, l.nodes + 28); }},
        {"colour material", "not a material", [](auto& b, auto& l) { Aim(b, l.colors, l.materials + 8); }},
        {"no keys", "no keys", [](auto& b, auto& l) { PutU32(b, l.curves + offsetof(ZkCurve, keyCount), 0); }},
        {"material program", "no program",
         [](auto& b, auto& l) { b[l.materials + offsetof(ZkMaterial, flags) + 4] |= 3; }},
        {"textured without texture", "names no texture",
         [](auto& b, auto& l) {
             b[l.materials + sizeof(ZkMaterial) + offsetof(ZkMaterial, flags) + 7] |= 1;   // bit 56
         }},
        {"second pass off the end", "materials are not the chunk's",
         [](auto& b, auto& l) {
             // Byte 7 of the 64-bit flags holds bits 56 to 63, so 0x10 there is bit 60. Material 2
             // is the demo's last, as index 3 is refused in the batch material case, so a second
             // pass has no material to use.
             b[l.materials + 2 * sizeof(ZkMaterial) + offsetof(ZkMaterial, flags) + 7] |= 0x10;   // bit 60
         }},
        {"node materials", "materials are not the chunk's",
         [](auto& b, auto& l) { Aim(b, l.nodes + offsetof(ZkSceneNode, materials), l.materials + 8); }},
        {"node mesh pointer", "mesh is not a mesh",
         [](auto& b, auto& l) {
             // Four bytes into the first mesh is inside the mesh table but not at the start of a
             // record, so a plain range check would not be enough to refuse it.
             Aim(b, l.nodes + sizeof(ZkSceneNode) + offsetof(ZkSceneNode, mesh), l.meshes + 4);
         }},
        {"joint matrices", "joint matrices lie outside",
         [](auto& b, auto& l) { PutU32(b, l.nodes + offsetof(ZkSceneNode, jointMatrices), 0); }},
        {"small palette", "palette too small",
         [](auto& b, auto& l) {
             // The palette is cut to 16 colours and its data size to 64 bytes, 4 for each, so it
             // agrees with itself and is only too small for the texture that uses it.
             b[l.palettes + 14] = 16;
             b[l.palettes + 15] = 0;
             PutU32(b, l.palettes + 24, 64);
         }},
        {"embedded palette missing", "embedded but has none",
         [](auto& b, auto& l) { PutU32(b, l.textures + offsetof(ZkTexture, clut), 0); }},
        {"own texture", "texture of its own",
         [](auto& b, auto& l) { PutU32(b, l.materials + offsetof(ZkMaterial, texture), 77); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneLayout layout;
        std::vector<uint8_t> data = Build(SceneSample_Demo(), &layout);
        c.damage(data, layout);
        PackageWriter w;
        SceneWriter_AddChunk(&w, kScne, "bad", data);
        SceneWriter_AddChunk(&w, kScne, "good", Build(SceneSample_Demo("good")));   // loads after it
        // Each case gets its own package name, which keeps its lookups and its log message apart
        // from those of the others.
        const std::string name = "BAD" + std::to_string(n++);
        const std::string log = Load(name, w.bytes);
        EXPECT_EQ(Find(name.c_str(), "bad"), nullptr);
        EXPECT_NE(Find(name.c_str(), "good"), nullptr);
        EXPECT_NE(log.find("\"SCNE\" chunk of package '" + name + "' is dropped"), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        ZkRes_UnloadPackage(name.c_str());
    }
    // The loop has already unloaded each of these packages, so the fixture's record of them is
    // emptied.
    loaded.clear();
}

TEST_F(SceneChunk, ChunkSizesThatDoNotFitAreRefused)
{
    // An item header with no scene behind it is enough, because both chunks must be refused on
    // their sizes before any scene field is read.
    std::vector<uint8_t> body = PackageWriter_BuildItemBody(kScne, "demo", nullptr, 0);
    PackageWriter w;
    // Resident and transient sizes beyond the body.
    PackageWriter_AddChunk(&w, kScne, body.data(), uint32_t(body.size()), uint32_t(body.size()), 100);
    // A resident part too small for a scene.
    PackageWriter_AddChunk(&w, kScne, body.data(), uint32_t(body.size()), 40, 0);
    SceneWriter_AddChunk(&w, kScne, "good", Build(SceneSample_Demo("good")));
    const std::string log = Load("SIZES", w.bytes);
    EXPECT_NE(log.find("exceed its body"), std::string::npos) << log;
    EXPECT_NE(log.find("cannot hold a scene"), std::string::npos) << log;
    EXPECT_NE(Find("SIZES", "good"), nullptr);
}

// ---- Batch packets through the graphics machine --------------------------------

// Joint rows as the renderer sends them: (R_i, T_i) of a translation.
std::vector<float> Translations(std::initializer_list<std::array<float, 2>> at)
{
    std::vector<float> rows;
    for (const auto& t : at) {
        // Three rows of four floats per joint, with the translation in the last column: {100, 100}
        // becomes (1, 0, 0, 100), (0, 1, 0, 100), (0, 0, 1, 0). The rotation is the identity and z
        // stays 0.
        const float r[12] = {1, 0, 0, t[0], 0, 1, 0, t[1], 0, 0, 1, 0};
        rows.insert(rows.end(), r, r + 12);
    }
    return rows;
}

// The second word of a GIF tag: three registers per vertex, the bit that makes the tag set the
// primitive, and the primitive itself. 0xC is a triangle strip (4) with Gouraud shading (8); the
// texture bit, 0x10, is left out.
constexpr uint32_t kUntexturedStrip = 0x30000000u | 1u << 14 | 0xCu << 15;

// A scene of one mesh of the kind with the strips in one batch, drawn with
// an untextured material, on a node bound to it by name.
SceneDesc OneMesh(const std::string& name, uint32_t kind, int joints, const std::vector<SceneStrip>& strips)
{
    SceneDesc d;
    d.name = name;
    SceneMesh m = SceneSample_Mesh(name, kind, joints);
    SceneBatch b;
    b.strips = strips;
    // Replaces the batches the sample mesh came with, so that nothing but the given strips is
    // drawn.
    m.batches = {b};
    d.meshes = {m};
    SceneMaterial mat = SceneSample_Material("plain");
    mat.record.stripTag = kUntexturedStrip;
    // The same tag with 0xD, a triangle fan (5) with Gouraud shading. Both tags are replaced so
    // that neither kind of primitive asks for a texture the material does not have.
    mat.record.fanTag = 0x30000000u | 1u << 14 | 0xDu << 15;
    d.materials = {mat};
    SceneNode n;
    n.name = "n";
    n.meshName = name;
    d.nodes = {n};
    return d;
}

// Loads one scene and draws its mesh on the host's graphics machine. Tests call LoadOne, then
// Prepare, then MeshDraw_Run, and read pixels back last, since Prepare wipes what was drawn
// before.
class SceneDraw : public SceneChunk {
protected:
    static void Prepare()
    {
        gstest::Clean();
        // Capturing and discarding standard output keeps whatever ZkVu1_Init prints out of the
        // test log.
        testing::internal::CaptureStdout();
        ZkVu1_Init();
        testing::internal::GetCapturedStdout();
    }

    ZkScene* LoadOne(const SceneDesc& d)
    {
        PackageWriter w;
        SceneWriter_AddChunk(&w, kScne, d.name, Build(d));
        // The package name is fixed, so a test should load one scene this way. EXPECT is used
        // because the function returns a value; the caller checks the pointer.
        EXPECT_EQ(Load("DRAW", w.bytes), "");
        return Find("DRAW", d.name.c_str());
    }
};

TEST_F(SceneDraw, ASkinnedLitMeshIsDrawnWhereItsJointsPutIt)
{
    const SceneDesc d = OneMesh("quad", kZkMeshLit, 2, {SceneSample_Quad(-20, -20, 20, 20, 0, 1)});
    ZkScene* s = LoadOne(d);
    ASSERT_NE(s, nullptr);
    // Joint 0 at (100, 100), joint 1 60 further right: the quad spans 80..180.
    Prepare();
    // The last argument goes with the mesh kind in these tests: 0 for lit, 1 for unlit and 2 for
    // clipped.
    MeshDraw_Run(&s->meshes[0], &s->materials[0], Translations({{100, 100}, {160, 100}}), 0);
    EXPECT_EQ(gstest::Pixel(130, 100), 0x00404040u);   // ambient 0.5, the frame's alpha masked
    EXPECT_EQ(gstest::Pixel(82, 82), 0x00404040u);
    EXPECT_EQ(gstest::Pixel(178, 118), 0x00404040u);
    // The left edge is 100 - 20 = 80 and the right edge 160 + 20 = 180, so 75 and 185 are just
    // outside. Were both sides bound to one joint, the quad would be only 40 wide.
    EXPECT_EQ(gstest::Pixel(75, 100), 0u);
    EXPECT_EQ(gstest::Pixel(185, 100), 0u);
}

TEST_F(SceneDraw, QuantisedUnlitVerticesKeepTheirPlacesAndColours)
{
    std::vector<SceneStrip> strips = {SceneSample_Quad(10, 20, 50, 60), SceneSample_Quad(70, 20, 90, 60)};
    for (SceneStrip& strip : strips)
        for (SceneVertex& v : strip.vertices) {
            v.color[0] = 200;
            v.color[1] = 100;
            v.color[2] = 50;
            v.color[3] = 128;
        }
    SceneDesc d = OneMesh("tile", kZkMeshUnlit, 1, strips);
    d.meshes[0].shapes = {{"s", {{0, 0, 0, {5, 5, 0}}}}};   // quantised positions
    ZkScene* s = LoadOne(d);
    ASSERT_NE(s, nullptr);
    Prepare();
    MeshDraw_Run(&s->meshes[0], &s->materials[0], Translations({{0, 0}}), 1);
    // Red is in the lowest byte: 200, 100 and 50 are 0xC8, 0x64 and 0x32. The top byte reads 0
    // although the vertices have an alpha of 128, because the frame's alpha is masked.
    EXPECT_EQ(gstest::Pixel(30, 40), 0x003264C8u);
    EXPECT_EQ(gstest::Pixel(80, 40), 0x003264C8u);
    EXPECT_EQ(gstest::Pixel(60, 40), 0u);   // between the two strips: the restart drew nothing
    EXPECT_EQ(gstest::Pixel(30, 65), 0u);
}

TEST_F(SceneDraw, AClippedMeshIsCutAtTheEdgeOfTheView)
{
    SceneStrip wide = SceneSample_Quad(200, 50, 300, 90);   // reaches past x = 256, the edge of clip space
    for (SceneVertex& v : wide.vertices)
        v.color[0] = v.color[1] = v.color[2] = 255;
    const SceneDesc d = OneMesh("wide", kZkMeshClipped, 1, {wide});
    ZkScene* s = LoadOne(d);
    ASSERT_NE(s, nullptr);
    Prepare();
    MeshDraw_Run(&s->meshes[0], &s->materials[0], Translations({{0, 0}}), 2);
    EXPECT_EQ(gstest::Pixel(220, 70), 0x00FFFFFFu);
    // Close to the cut at 256, so it shows that clipping kept the part inside the view rather than
    // dropping triangles that cross the edge.
    EXPECT_EQ(gstest::Pixel(250, 60), 0x00FFFFFFu);
    // One pixel left of the quad's edge at 200: the clipped triangles must not spill over the
    // uncut side.
    EXPECT_EQ(gstest::Pixel(199, 70), 0u);
}

} // namespace
