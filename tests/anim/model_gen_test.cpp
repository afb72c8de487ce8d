// The generated look of the data set: player parts skinned to the player
// skeleton at three falling levels of detail, the uniform texture in the
// greys a team tints, the court's lines and baskets where the rules and the
// ball physics have them, and packages that come out the same every time.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Game/anim/PlayerLooks.h"
#include "Game/anim/PlayerModels.h"
#include "Game/anim/PlayerSkeleton.h"
#include "Game/physics/Basket.h"
#include "Game/sim/Court.h"
#include "lib/model_gen.h"

namespace {

// Counts vertices as the strips store them, so a point shared by two strips counts twice. The
// detail test uses this total to compare levels.
size_t Vertices(const SceneMesh& mesh)
{
    size_t n = 0;
    for (const SceneBatch& b : mesh.batches)
        for (const SceneStrip& s : b.strips)
            n += s.vertices.size();
    return n;
}

// Just the "lines" colour is filled in; the rest stays as a default-constructed ModelLooks has it,
// so the generators run here without a looks file on disk.
ModelLooks Looks()
{
    ModelLooks l;
    l.colors["lines"] = {255, 255, 255};
    return l;
}

TEST(ModelGen, PlayerPartsAreSkinnedToThePlayerSkeletonAtThreeFallingDetails)
{
    const ModelLooks looks = Looks();
    // The three generators share one signature, so a table of function pointers runs each part
    // through the same checks. A new skinned part joins the test by being added here.
    SceneDesc (*const parts[])(const ModelLooks&, int) = {ModelGen_HeadHands, ModelGen_Body, ModelGen_Uniform};
    for (auto part : parts) {
        // Starts at the largest size_t so that level 0 passes the "fewer than before" check, and
        // is reset for each part so that one part's counts are not held against another's.
        size_t previous = SIZE_MAX;
        for (int level = 0; level < kModelGenLevels; ++level) {
            const SceneDesc s = part(looks, level);
            SCOPED_TRACE(s.name);
            // The scene's name ends in its level as one digit, which holds for levels 0 to 9.
            EXPECT_EQ(s.name.back(), char('0' + level));
            ASSERT_EQ(s.meshes.size(), 1u);
            const SceneMesh& mesh = s.meshes[0];
            // This has to stop the test on a mismatch, because the loop below indexes the mesh's
            // joints by the skeleton's count.
            ASSERT_EQ(mesh.joints.size(), size_t(kPlayerJointCount));
            for (int j = 0; j < kPlayerJointCount; ++j) {
                const SceneJoint& joint = mesh.joints[size_t(j)];
                EXPECT_EQ(joint.name, g_PlayerSkeletonNames[j]);
                // Joint 0 is the root and must have parent -1, whatever the skeleton's own table
                // holds at index 0.
                EXPECT_EQ(joint.parent, j == 0 ? -1 : g_PlayerSkeletonParents[j]);
                // The bind position is the parent's plus the bone offset.
                for (int k = 0; k < 3; ++k) {
                    // The pivot is a plain copy of the bone offset and is compared exactly. The
                    // bind position is a sum carried down the chain of parents, so it is allowed a
                    // rounding error of 0.001.
                    EXPECT_EQ(joint.pivot[k], g_PlayerBoneOffsets[j][k]);
                    const float parent = j == 0 ? 0.0f : mesh.joints[size_t(joint.parent)].bind[k];
                    EXPECT_NEAR(joint.bind[k], parent + g_PlayerBoneOffsets[j][k], 1e-3f);
                }
            }
            // A set of the joint numbers in the vertices, each of which names one joint; its size
            // is how many joints the part really follows, not how many the mesh lists.
            std::set<int> used;
            for (const SceneBatch& b : mesh.batches)
                for (const SceneStrip& st : b.strips)
                    for (const SceneVertex& v : st.vertices)
                        used.insert(v.joint);
            EXPECT_GE(used.size(), 5u) << "a skinned part moves with several joints";
            const size_t n = Vertices(mesh);
            EXPECT_LT(n, previous) << "each level has fewer vertices than the one above";
            EXPECT_LT(n, 1500u);
            previous = n;
            std::vector<uint8_t> data;
            std::string error;
            // Serialising the scene shows that the writer accepts what the generator made. The
            // bytes themselves are not looked at here.
            EXPECT_TRUE(SceneWriter_BuildScene(s, &data, nullptr, &error)) << error;
        }
    }
}

// Every piece the looks show or hide from a record is in the data set: the
// body's at each detail, the head's in "Accessories", each over a texture of
// its scene; the textures the table names are there to bind.
TEST(ModelGen, ThePlayersPiecesCarryTheMaterialsTheLooksShowAndHide)
{
    const ModelLooks looks = Looks();
    const char* const body[] = {
        "legshdr", "shoe", "shouldershdr", "t1shdr_DOUBLESIDED", "t2shdr_DOUBLESIDED", "nckshdr_DOUBLESIDED",
        "anklesockshdr", "mediumsockshdr", "highsockshdr", "l_upperarmshdr", "r_upperarmshdr", "l_elbowshdr",
        "r_elbowshdr", "l_forearmuppershdr", "r_forearmuppershdr", "l_wristshdr", "r_wristshdr", "l_upperarmpadshdr",
        "r_upperarmpadshdr", "l_elbowpadshdr", "r_elbowpadshdr", "l_forearmpadshdr", "r_forearmpadshdr", "l_wristband",
        "r_wristband",
    };
    // Checks three things about one scene: each material's texture is in that same scene, each
    // material is used by some batch, and each listed name exists. Materials beyond the list are
    // allowed as long as they meet the first two. Reads mesh 0, so the scene must have one.
    auto check = [](const SceneDesc& s, const std::vector<const char*>& names) {
        SCOPED_TRACE(s.name);
        std::set<std::string> materials, textures;
        for (const TextureImage& t : s.textures)
            textures.insert(t.name);
        // A batch refers to its material by index into the scene's materials, so the loop below
        // looks up the position i and not the name.
        std::set<uint32_t> used;
        for (const SceneBatch& b : s.meshes[0].batches)
            used.insert(b.material);
        for (size_t i = 0; i < s.materials.size(); ++i) {
            materials.insert(s.materials[i].name);
            EXPECT_TRUE(textures.count(s.materials[i].textureName)) << s.materials[i].name;
            EXPECT_TRUE(used.count(uint32_t(i))) << s.materials[i].name << " draws something";
        }
        for (const char* n : names)
            EXPECT_TRUE(materials.count(n)) << n;
    };
    for (int level = 0; level < kModelGenLevels; ++level)
        check(ModelGen_Body(looks, level), std::vector<const char*>(std::begin(body), std::end(body)));
    check(ModelGen_Accessories(looks), {"headband_mat", "goggles", "face"});

    std::set<std::string> textures;
    for (const TextureImage& t : ModelGen_LookTextures(looks)) {
        textures.insert(t.name);
        // This check runs just when a "tshirt" texture turns up; the last loop of the test
        // requires one, so it cannot be skipped unnoticed.
        if (t.name == "tshirt") {
            EXPECT_TRUE(t.hasPalette && t.bitsPerPixel == 8) << "the away side tints its palette";
        }
    }
    // The looks table has no count; an entry with a null material ends it.
    for (const ModelLookMaterial* e = g_ModelLookMaterials; e->material; ++e) {
        const std::string m = e->material;
        // Worn pieces are picked out by a part of their material name: "highsockshdr" matches
        // "sock", "l_elbowpadshdr" matches "pad", and "l_wristband" matches "band". Of these, the
        // kLookNamed entries must find their texture among the look textures.
        const bool worn = m.find("sock") != std::string::npos || m.find("pad") != std::string::npos ||
                          m.find("band") != std::string::npos;
        if (e->kind == kLookNamed && worn) {
            EXPECT_TRUE(textures.count(e->texture)) << m;
        }
    }
    for (const char* t : {"tshirt", "goggles00", "goggles03"})
        EXPECT_TRUE(textures.count(t)) << t;
}

TEST(ModelGen, TheUniformTextureIsPaintedInTheGreysATeamTints)
{
    const TextureImage t = ModelGen_UniformTexture(Looks());
    ASSERT_EQ(t.bitsPerPixel, 32);
    // Four bytes per pixel with no row padding. The loop below relies on it when it reads pixels[i
    // + 3].
    ASSERT_EQ(t.pixels.size(), size_t(t.width) * t.height * 4);
    std::set<uint32_t> seen;
    // Packs each pixel into one number with its first byte lowest, so the bytes 80 80 80 ff (hex)
    // become 0xff808080. The entries of kModelUniformGreys are laid out the same way.
    for (size_t i = 0; i < t.pixels.size(); i += 4)
        seen.insert(uint32_t(t.pixels[i]) | uint32_t(t.pixels[i + 1]) << 8 | uint32_t(t.pixels[i + 2]) << 16 |
                    uint32_t(t.pixels[i + 3]) << 24);
    // Comparing whole sets works both ways: a blended shade between two greys fails, and so does a
    // listed grey that no pixel uses.
    EXPECT_EQ(seen, std::set<uint32_t>(std::begin(kModelUniformGreys), std::end(kModelUniformGreys)));
    // The uniforms take that texture by name in every level.
    for (int level = 0; level < kModelGenLevels; ++level) {
        const SceneDesc s = ModelGen_Uniform(Looks(), level);
        ASSERT_FALSE(s.materials.empty());
        EXPECT_EQ(s.materials[0].name, "uniform_DOUBLESIDED");
    }
}

TEST(ModelGen, TheThreePointArcsLieAtTheirDistanceInsideTheBaselines)
{
    const SceneDesc floor = ModelGen_Floor(Looks());
    // Found through the node called "lines" and the mesh that node names. The pointer refers into
    // floor, which has to outlive it.
    const SceneMesh* lines = nullptr;
    for (size_t i = 0; i < floor.nodes.size(); ++i)
        if (floor.nodes[i].name == "lines")
            for (const SceneMesh& m : floor.meshes)
                if (m.name == floor.nodes[i].meshName)
                    lines = &m;
    ASSERT_NE(lines, nullptr);
    // Line vertices (material 1) within 2 m of a basket and near 19 ft 9 in
    // from it are the arc: every one inside the court.
    int arc[2] = {0, 0};
    for (const SceneBatch& b : lines->batches) {
        if (b.material != 1)
            continue;
        for (const SceneStrip& s : b.strips)
            for (const SceneVertex& v : s.vertices) {
                for (int end = 0; end < 2; ++end) {
                    const float bz = end ? kCourtBasketZ : -kCourtBasketZ;
                    // Distance on the floor plane, leaving out the height in position[1]. The
                    // basket centres sit at x = 0, one at each sign of kCourtBasketZ.
                    const float d = std::hypot(v.position[0], v.position[2] - bz);
                    // 19 ft 9 in is 19.75 x 30.48 = 601.98 cm. Vertices up to 3 cm to either side
                    // are counted.
                    if (std::fabs(d - 601.98f) < 3.0f) {
                        ++arc[end];
                        EXPECT_LE(std::fabs(v.position[2]), kCourtHalfLength + 3.0f);
                    }
                }
                // Unlike the baseline check above, this one holds for each vertex of material 1,
                // on the arc or not.
                EXPECT_LE(std::fabs(v.position[0]), kCourtHalfWidth + 3.0f);
            }
    }
    // Without a minimum count the test would pass with no arc at all, since the baseline check
    // runs just for vertices found on it.
    EXPECT_GT(arc[0], 40);
    EXPECT_GT(arc[1], 40);
}

TEST(ModelGen, TheRimsStandWhereTheBallPhysicsHasThem)
{
    const SceneDesc baskets = ModelGen_Baskets(Looks());
    ASSERT_EQ(baskets.meshes.size(), 2u);
    // Vertices at the rim's height on its ring, at both ends.
    int ring[2] = {0, 0};
    for (const SceneMesh& mesh : baskets.meshes)
        for (const SceneBatch& b : mesh.batches)
            for (const SceneStrip& s : b.strips)
                for (const SceneVertex& v : s.vertices)
                    for (int end = 0; end < 2; ++end) {
                        // The physics gives one rim centre; the other basket is its mirror image
                        // in z. Both meshes are searched for both ends, so the order of the meshes
                        // does not matter.
                        const float bz = (end ? 1.0f : -1.0f) * g_BasketRim.centre[2];
                        const float d = std::hypot(v.position[0], v.position[2] - bz);
                        // A vertex counts when its height and its horizontal distance from the
                        // centre are both within 1.5 of the physics ring, which leaves room for
                        // the thickness of the modelled rim.
                        if (std::fabs(v.position[1] - g_BasketRim.centre[1]) < 1.5f &&
                            std::fabs(d - g_BasketRim.ringRadius) < 1.5f)
                            ++ring[end];
                    }
    EXPECT_GT(ring[0], 16);
    EXPECT_GT(ring[1], 16);
}

TEST(ModelGen, TheStadiumsBenchMarkersGiveTheBenchSeatsAlongTheSideline)
{
    // The stadium takes spot 0 of a bench 250 below its home marker and 750
    // above its away marker; the seats stand a yard apart from 12 ft out.
    const SceneDesc arena = ModelGen_Arena(Looks());
    int found = 0;
    for (const SceneMarker& m : arena.markers)
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 9; ++i) {
                if (m.name != std::string(side ? "awayShape" : "homeShape") + std::to_string(i))
                    continue;
                ++found;
                // Home seats run toward negative z and away seats toward positive z. Home seat 3
                // is at -(365.76 + 3 x 91.44) = -640.08.
                const float z = (side ? 1.0f : -1.0f) * (365.76f + 91.44f * float(i));
                // Markers 1 to 8 hold the seat itself, but marker 0 holds a point the stadium
                // shifts. A home marker at -115.76 gives -115.76 - 250 = -365.76, and an away
                // marker at -384.24 gives -384.24 + 750 = 365.76.
                const float spotZ = i > 0 ? m.words[2] : m.words[2] + (side ? 750.0f : -250.0f);
                EXPECT_EQ(spotZ, z) << m.name;
                EXPECT_EQ(m.words[0], 975.36f) << m.name;
            }
    // Nine names on each of two sides. A misspelt or absent marker matches nothing above and shows
    // up here as a lower count.
    EXPECT_EQ(found, 18);
}

TEST(ModelGen, TheArenasOctreeHoldsEveryStand)
{
    std::vector<OctreeBoxDesc> tree;
    const SceneDesc arena = ModelGen_Arena(Looks(), &tree);
    // One box for each node plus the root at index 0, whose children are as many as the nodes. Box
    // n therefore belongs to node n - 1.
    ASSERT_EQ(tree.size(), arena.nodes.size() + 1);
    EXPECT_EQ(tree[0].sceneNode, -1);
    EXPECT_EQ(tree[0].children.size(), arena.nodes.size());
    for (size_t n = 1; n < tree.size(); ++n) {
        const OctreeBoxDesc& box = tree[n];
        ASSERT_EQ(box.sceneNode, int(n) - 1);
        // The mesh is taken by the node's index, which needs nodes and meshes in the same order;
        // the name check on the next line confirms it.
        const SceneMesh& mesh = arena.meshes[size_t(box.sceneNode)];
        EXPECT_EQ(arena.nodes[size_t(box.sceneNode)].meshName, mesh.name);
        for (const SceneBatch& b : mesh.batches)
            for (const SceneStrip& s : b.strips)
                for (const SceneVertex& v : s.vertices)
                    for (int k = 0; k < 3; ++k) {
                        // The bounds are inclusive, so a vertex on a box face is inside. Positions
                        // are compared as stored, with no node transform applied, against the
                        // stand's own box and then the root's.
                        EXPECT_GE(v.position[k], box.origin[k]);
                        EXPECT_LE(v.position[k], box.origin[k] + box.size[k]);
                        EXPECT_GE(v.position[k], tree[0].origin[k]);
                        EXPECT_LE(v.position[k], tree[0].origin[k] + tree[0].size[k]);
                    }
    }
}

TEST(ModelGen, ThePackagesComeOutTheSameEveryTime)
{
    std::map<std::string, std::vector<uint8_t>> a, b;
    std::string error;
    ASSERT_TRUE(ModelGen_BuildPackages(Looks(), &a, &error)) << error;
    ASSERT_TRUE(ModelGen_BuildPackages(Looks(), &b, &error)) << error;
    for (const char* name : {"lods", "uni0", "uni1", "uni2", "team", "stadium"}) {
        // Must come before a[name], which would add an empty entry for a package that is absent.
        // One absent from b alone reads as empty and then differs from a's, which is known not to
        // be.
        ASSERT_TRUE(a.count(name)) << name;
        EXPECT_FALSE(a[name].empty()) << name;
        EXPECT_EQ(a[name], b[name]) << name;
    }
}

TEST(ModelGen, TheLooksTableReadsColoursAndSizesAndRefusesOtherLines)
{
    const std::string dir = ::testing::TempDir();
    const std::string good = dir + "/looks_good.txt", bad = dir + "/looks_bad.txt";
    FILE* f = std::fopen(good.c_str(), "w");
    ASSERT_TRUE(f);
    // A comment, a colour with three numbers and a size with one: the three kinds of line the
    // reader has to accept.
    std::fputs("# comment\nfloor|214|160|98\napron_width|250\n", f);
    // Closing flushes the text to disk before the reader opens the same path.
    std::fclose(f);
    ModelLooks looks;
    std::string error;
    ASSERT_TRUE(ModelGen_ReadLooks(good, &looks, &error)) << error;
    EXPECT_EQ(looks.Color("floor"), (std::array<uint8_t, 3>{214, 160, 98}));
    EXPECT_EQ(looks.Size("apron_width", 1.0f), 250.0f);
    // A name the table lacks gives back the caller's default.
    EXPECT_EQ(looks.Size("missing", 7.0f), 7.0f);
    for (const char* line : {"floor|300|0|0\n", "floor|1|2\n", "size|abc\n"}) {
        f = std::fopen(bad.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(line, f);
        std::fclose(f);
        ModelLooks l;
        EXPECT_FALSE(ModelGen_ReadLooks(bad, &l, &error)) << line;
        EXPECT_NE(error.find(":1:"), std::string::npos) << error;
    }
    EXPECT_FALSE(ModelGen_ReadLooks(dir + "/no_such_file.txt", &looks, &error));
}

} // namespace
