// Sideline figures loaded from a stadium's markers: one instance per marker
// of a known type, of one type together, placed and scaled from the marker,
// the variant textures bound and the reflection materials blended; the
// update records one time per instance.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

#include "Game/arena/Figures.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "lib/package_writer.h"
#include "lib/scene_writer.h"
#include "lib/texture_writer.h"
#include "support/disc_file.h"
#include "arena/exhibition_package_fixture.h"

namespace {

// Builds three packages in memory, figure models, variant textures and a stadium scene holding
// only markers, then runs Figures_Load over them and inspects the instances, the group counts and
// the bound materials. A marker yields an instance only if its type is known and its model has the
// node of that name. The random generator is seeded, but the checks accept the whole permitted
// range of scales, holds and variants. The last test reads a real data file from disc and looks up
// the textures named by the variant table.
constexpr uint32_t kScne = ZkRes_FourCC("SCNE");
constexpr uint32_t kTxtr = ZkRes_FourCC("TXTR");

// The materials are given no texture, so one found on them later was bound by Figures_Load. The
// node name is separate from the scene name to allow a model that lacks its figure node.
SceneDesc Model(const std::string& name, const std::string& node, const std::vector<std::string>& materials)
{
    SceneDesc s;
    s.name = name;
    SceneMesh m;
    m.name = node + "_mesh";
    m.kind = kZkMeshUnlit;
    m.joints.push_back({"root", -1, {0, 0, 0}, {0, 0, 0}});
    // The arm is straight above the root, so turning about y or scaling leaves its x equal to the
    // root's; the pose check relies on that.
    m.joints.push_back({"arm", 0, {0, 10, 0}, {0, 10, 0}});
    s.meshes.push_back(m);
    SceneNode n;
    n.name = node;
    n.meshName = m.name;
    s.nodes.push_back(n);
    for (const std::string& mat : materials) {
        SceneMaterial sm;
        sm.name = mat;
        s.materials.push_back(sm);
    }
    return s;
}

// Words 0 to 2 are the position and word 4 the turn about y, in units where 16384 is a quarter
// turn.
SceneMarker Marker(const std::string& type, float x, float y, float z, float angleY = 0.0f)
{
    SceneMarker m;
    m.name = "fig_" + type;
    m.typeName = type;
    m.words[0] = x, m.words[1] = y, m.words[2] = z;
    m.words[4] = angleY;
    return m;
}

TextureImage Texture(const std::string& name)
{
    TextureImage t;
    t.name = name;
    t.width = t.height = 8;
    // 8 x 8 pixels of 4 bytes each.
    t.pixels.assign(8 * 8 * 4, 0x80);
    return t;
}

// Fixture whose LoadAll supplies the packages; the test then calls Figures_Load itself, after
// everything it searches is in place.
class FiguresLoaded : public ExhibitionPackageFixture {
protected:
    void SetUp() override
    {
        ExhibitionPackageFixture::SetUp();
        ZkRandom_Seed(&g_GameRandom, 5);
    }
    // Frees the figures while the packages are still loaded. It also runs after tests that created
    // no instance, so freeing an empty state has to work.
    void Finish() override { Figures_Free(); }
    void LoadAll(const std::vector<SceneMarker>& markers)
    {
        std::string error;
        PackageWriter models;
        ASSERT_TRUE(SceneWriter_AddScene(&models, kScne, Model("media01", "media01", {"m_suit", "m_face"}), &error));
        ASSERT_TRUE(SceneWriter_AddScene(&models, kScne, Model("vip01", "vip01", {"g_face", "g_shirt"}), &error));
        ASSERT_TRUE(SceneWriter_AddScene(&models, kScne, Model("refxtra02", "refxtra02", {"xp_g_shirt"}), &error));
        // A model without its figure node gets no instances.
        ASSERT_TRUE(SceneWriter_AddScene(&models, kScne, Model("vip02", "someone", {"g_face"}), &error));
        EXPECT_EQ(Load("FIGMODELS", models.bytes), "");
        PackageWriter data;
        // Two suits leave a real choice to the variant pick, while a single shirt, number 03,
        // makes that result predictable.
        for (const char* t : {"mediasuit01", "mediasuit02", "genshirt03"})
            TextureWriter_AddTexture(&data, kTxtr, Texture(t));
        for (int i = 0; i <= 9; ++i)
            TextureWriter_AddTexture(&data, kTxtr, Texture("genface0" + std::to_string(i)));
        EXPECT_EQ(Load("GAMEDATA", data.bytes), "");
        PackageWriter stadium;
        SceneDesc s;
        s.name = "markers";
        s.markers = markers;
        ASSERT_TRUE(SceneWriter_AddScene(&stadium, kScne, s, &error)) << error;
        EXPECT_EQ(Load("STADIUM", stadium.bytes), "");
    }
};

// Returns null both for a missing material and for one without a texture, so a null alone does not
// tell which.
const char* MaterialTexture(const FigureType* t, const char* material)
{
    ZkMaterial* m = ZkScene_FindMaterial(t->model, material);
    return m && m->texture ? m->texture->name.Get() : nullptr;
}

TEST_F(FiguresLoaded, OneInstancePerKnownMarkerPlacedScaledAndSortedByType)
{
    // Of the six markers, "nobody" is an unknown type and vip02's model lacks its node, which
    // leaves four instances: two media01, one vip01 and one refxtra02.
    LoadAll({Marker("vip01", 100, 0, 50, 16384), Marker("media01", 10, 0, 20), Marker("nobody", 0, 0, 0),
             Marker("vip02", 0, 0, 0), Marker("media01", 30, 0, 40), Marker("refxtra02", 5, -1, 5)});
    ASSERT_EQ(Figures_Load(), 1);
    const FigureState* f = Figures_GetState();
    ASSERT_EQ(f->count, 4);
    EXPECT_EQ(f->groups[2].kind, kFigureGroupPeople);
    EXPECT_EQ(f->groups[2].total, 4);
    EXPECT_EQ(f->groups[0].total, 0);
    // The order is that of the type addresses, so instances of one type are adjacent; the two
    // media01 markers were given apart.
    for (int i = 1; i < f->count; ++i)
        EXPECT_LE(f->instances[i - 1].type.Raw(), f->instances[i].type.Raw());
    int media = 0;
    for (int i = 0; i < f->count; ++i) {
        const FigureInstance& fi = f->instances[i];
        EXPECT_EQ(fi.groupState, kFigureDown);
        EXPECT_EQ(fi.inTransition, 0);
        EXPECT_EQ(fi.index, 0);
        // A new instance starts in state 0, and its hold is drawn from that state's range.
        EXPECT_GE(fi.hold, fi.type->states[0].minHold);
        EXPECT_LE(fi.hold, fi.type->states[0].maxHold);
        const float* root = fi.matrices.Get();
        // Rotation keeps a row's length, so the length of the first row is the scale, here within
        // 5 percent of 1. The small tolerance covers rounding.
        const float k = std::sqrt(root[0] * root[0] + root[1] * root[1] + root[2] * root[2]);
        EXPECT_GE(k, 0.95f - 1e-4f);
        EXPECT_LT(k, 1.05f + 1e-4f);
        const std::string type = fi.type->name;
        if (type == "vip01") {
            EXPECT_FLOAT_EQ(root[12], 100.0f);
            EXPECT_FLOAT_EQ(root[14], 50.0f);
            EXPECT_NEAR(root[0], 0.0f, 1e-3f);   // a quarter turn about y
        } else if (type == "media01") {
            ++media;
            // Sorting by type promises no order between instances of the same type, so either
            // marker's x is accepted.
            EXPECT_TRUE(root[12] == 10.0f || root[12] == 30.0f);
        }
        // The pose was evaluated into the instance's own joints, from its root.
        EXPECT_EQ(fi.evaluatedTime, fi.time);
        // Each joint has 16 floats; joint 1 starts at 16 and its x translation is 12 further on.
        EXPECT_NEAR(fi.matrices.Get()[16 + 12], root[12], 1e-3f);
    }
    EXPECT_EQ(media, 2);

    const FigureType* types = Figures_GetTypeTable();
    const FigureType* media01 = &types[0];
    const FigureType* vip01 = nullptr;
    const FigureType* refxtra02 = nullptr;
    // The type table ends with an entry whose name is null.
    for (const FigureType* t = types; t->name; ++t) {
        if (std::string(t->name) == "vip01")
            vip01 = t;
        if (std::string(t->name) == "refxtra02")
            refxtra02 = t;
    }
    ASSERT_TRUE(vip01 && refxtra02);
    // A std::string must not be built from a null pointer, so a missing texture becomes an empty
    // string and fails the check below.
    const std::string suit = MaterialTexture(media01, "m_suit") ? MaterialTexture(media01, "m_suit") : "";
    EXPECT_TRUE(suit == "mediasuit01" || suit == "mediasuit02") << suit;
    ASSERT_NE(MaterialTexture(vip01, "g_face"), nullptr);
    EXPECT_EQ(std::string(MaterialTexture(vip01, "g_face")).rfind("genface0", 0), 0u);
    EXPECT_EQ(MaterialTexture(vip01, "g_shirt"), nullptr);   // no such texture: none bound
    // A private instance: the loaded scene's material is not the one bound.
    EXPECT_NE(vip01->model, static_cast<ZkScene*>(ZkRes_FindItem(nullptr, kScne, "vip01")));
    ZkMaterial* xp = ZkScene_FindMaterial(refxtra02->model, "xp_g_shirt");
    ASSERT_NE(xp, nullptr);
    EXPECT_EQ(ZkMaterial_GetBlendMode(xp), 3);
    EXPECT_STREQ(MaterialTexture(refxtra02, "xp_g_shirt"), "genshirt03");
    // The result tells whether the model has the material: vip01 has no "m_suit", so 0, but it
    // does have "g_shirt", so 1. That also shows the null texture above came from a material that
    // exists.
    EXPECT_EQ(Figures_SetTexture("vip01", "m_suit", nullptr), 0);
    EXPECT_EQ(Figures_SetTexture("vip01", "g_shirt", nullptr), 1);

    // The update runs the graphs; it never takes a group past its total.
    for (int frame = 0; frame < 600; ++frame)
        Figures_Update(1.0f / 60.0f);
    EXPECT_GE(f->groups[2].active, 0);
    EXPECT_LE(f->groups[2].active, f->groups[2].total);
}

// vip02 is refused for its missing node, so neither marker counts. The load returns 0 and leaves
// no block allocated.
TEST_F(FiguresLoaded, NoMarkerOfAKnownTypeLoadsNothing)
{
    LoadAll({Marker("nobody", 0, 0, 0), Marker("vip02", 0, 0, 0)});
    EXPECT_EQ(Figures_Load(), 0);
    EXPECT_EQ(Figures_GetState()->count, 0);
    EXPECT_EQ(Figures_GetState()->block, nullptr);
}

} // namespace

namespace {

// The default data set's GAMEDATA holds every texture the variant table
// takes from it, so every figure type finds its looks.
TEST_F(FiguresLoaded, TheDefaultDataSetHoldsEveryFigureTextureOfItsPackage)
{
    const std::vector<uint8_t> data = ReadDiscFile("gamedata.iff");
    ASSERT_FALSE(data.empty());
    // Messages other than errors are tolerated here, unlike in LoadAll, which expects an empty
    // string.
    EXPECT_EQ(Load("GAMEDATA", data).find("error"), std::string::npos);
    int count = 0, looked = 0;
    const FigureVariant* rows = Figures_GetVariants(&count);
    for (int i = 0; i < count; ++i) {
        const FigureVariant& v = rows[i];
        // A row without a package name is treated as belonging to GAMEDATA; rows naming another
        // package are skipped.
        if (!v.texture || (v.packageName && std::string(v.packageName) != "GAMEDATA"))
            continue;
        // A negative low marks a name without a number range: both bounds become 0, so the loop
        // runs once.
        const int low = v.low < 0 ? 0 : v.low, high = v.low < 0 ? 0 : v.high;
        for (int n = low; n <= high; ++n) {
            char name[64];
            // The table's texture name is the format itself. For a name with no number in it,
            // snprintf ignores the extra argument.
            std::snprintf(name, sizeof name, v.texture, n);
            EXPECT_NE(ZkRes_FindItem("GAMEDATA", kTxtr, name), nullptr) << name;
            ++looked;
        }
    }
    // Guards against the test passing because the filter skipped nearly every row.
    EXPECT_GT(looked, 30);
}

} // namespace
