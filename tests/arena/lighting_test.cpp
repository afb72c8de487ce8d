// Arena lighting: the built-in light sets, the host file that replaces
// them, the arena's "lightinfo" entry, the lights that follow the camera,
// the player sets and the lightmap tint of the uniforms, and the sphere map.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Game/arena/Light.h"
#include "Game/core/GameFrames.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"
#include "Game/sim/SimDriver.h"
#include "Platform/host/host.h"
#include "lib/package_writer.h"
#include "support/package_fixture.h"

namespace {

// Exercises the lighting code through its global state: the light-set table, the current set, the
// player sets, the lightmap and the sphere map. Tests on the fixture start from the built-in table
// and a freshly cleared arena record. Many call Light_InitStadium first, since it settles the
// table and the current set, then apply lights to a ZkView and read them back. Replacement data
// comes either from a LitData.dat written to the test directory or from packages built in memory
// and loaded under a name.
constexpr uint32_t kLite = ZkRes_FourCC("LITE");
// The selected arena is held in a 4-byte address: static storage.
ArenaRecord arena{};

// Everything the tests change here is global and outlives a test, so the fixture saves the host
// directory and the arena pointer, and puts the light table back from kLightBuiltInSets at both
// ends.
class Lighting : public PackageFixture {
protected:
    void Register() override { Light_RegisterChunks(); }
    void Unregister() override { Light_UnregisterChunks(); }
    void SetUp() override
    {
        // The base set-up comes first because disc.dir is read a few lines further on.
        PackageFixture::SetUp();
        std::memcpy(g_LightSets, kLightBuiltInSets, sizeof g_LightSets);
        savedHost = Host_GetOptions().hostDir;
        // Host files are looked up under the fixture's own directory, so a test sees a LitData.dat
        // only if it wrote one there.
        Host_GetOptions().hostDir = disc.dir;
        savedArena = Settings_GetArena();
        arena = ArenaRecord{};
        // Id 340 falls outside the ranges that have their own entry and maps to entry 0. A test
        // that wants an arena entry changes the id before calling Light_InitStadium.
        arena.id = 340;
        Settings_SetArena(&arena);
    }
    void TearDown() override
    {
        Light_ShutdownStadium();
        Light_FreeSphereMap();
        // Tests pass in the data of local vectors, and those vectors are gone by the time this
        // runs, so the lightmap is dropped here.
        Light_SetLightmap(nullptr);
        std::memcpy(g_LightSets, kLightBuiltInSets, sizeof g_LightSets);
        Host_GetOptions().hostDir = savedHost;
        Settings_SetArena(savedArena);
        g_PregameSeqActive = 0;
        // The base tear-down goes last, mirroring SetUp, so the lighting is shut down while the
        // fixture's packages and directory are still in place.
        PackageFixture::TearDown();
    }
    void PutHostFile(const std::vector<uint8_t>& bytes)
    {
        // Opening the stream truncates an earlier file, so a loop can write shorter contents after
        // longer ones. The stream closes on return, which puts the whole file on disk before
        // Light_InitStadium reads it.
        std::ofstream out(disc.dir + "/LitData.dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The scene lights applied to a fresh view.
    ZkView Applied()
    {
        ZkView v;
        ZkView_InitPerspective(&v);
        Game_ApplySceneLights(&v);
        return v;
    }
    std::string savedHost;
    ArenaRecord* savedArena = nullptr;
};

// Returns the raw bytes of `count` copies of built-in set 0 that differ from it in
// ambientIntensity alone. That one value then tells a test which groups were taken from the data.
// The host file and the "lightinfo" item both use this layout of consecutive LIGHT_GROUP records.
std::vector<uint8_t> Sets(int count, float ambientIntensity)
{
    std::vector<LIGHT_GROUP> sets(size_t(count), kLightBuiltInSets[0]);
    for (LIGHT_GROUP& s : sets)
        s.ambientIntensity = ambientIntensity;
    std::vector<uint8_t> bytes(sets.size() * sizeof(LIGHT_GROUP));
    std::memcpy(bytes.data(), sets.data(), bytes.size());
    return bytes;
}

} // namespace

TEST(LightSets, TheBuiltInTableHoldsTheTunedValues)
{
    // l0y is the y of light 0's direction; l1i and l2i are the intensities of lights 1 and 2.
    struct Row {
        int set;
        float ambient[3], intensity;
        float l0y, l1i, l2i;
    };
    // Set 6 is the one whose light 0 has a positive y (0.998); in sets 0 to 5 it is close to -1.
    const Row rows[] = {
        {0, {0.66f, 0.69f, 0.67f}, 0.70f, -0.996f, 0.659f, 0.839f},
        {1, {0.68f, 0.69f, 0.67f}, 0.69f, -0.999f, 0.319f, 0.608f},
        {2, {0.76f, 0.68f, 0.55f}, 0.61f, -0.999f, 0.439f, 0.739f},
        {3, {0.66f, 0.66f, 0.67f}, 0.70f, -0.998f, 0.559f, 0.816f},
        {4, {0.66f, 0.66f, 0.67f}, 0.699f, -0.999f, 0.559f, 0.816f},
        {5, {0.77f, 0.69f, 0.56f}, 0.61f, -0.999f, 0.729f, 0.669f},
        {6, {0.66f, 0.69f, 0.67f}, 0.70f, 0.998f, 0.659f, 0.839f},
    };
    for (const Row& r : rows) {
        const LIGHT_GROUP& s = g_LightSets[r.set];
        SCOPED_TRACE(r.set);
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(s.ambientColor[k], r.ambient[k]);
        EXPECT_FLOAT_EQ(s.ambientColor[3], 0.0f);
        EXPECT_FLOAT_EQ(s.ambientIntensity, r.intensity);
        EXPECT_EQ(s.lightCount, 3);
        EXPECT_FLOAT_EQ(s.lights[0].direction[1], r.l0y);
        EXPECT_FLOAT_EQ(s.lights[1].intensity, r.l1i);
        EXPECT_FLOAT_EQ(s.lights[2].intensity, r.l2i);
        // White gives 1 + 1 + 1, which is exact in floating point, so the sum is compared without
        // a tolerance.
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(s.lights[l].color[0] + s.lights[l].color[1] + s.lights[l].color[2], 3.0f);
        // With lightCount at 3, the fourth slot is spare and must be zero in every byte.
        const LIGHT_GROUP_LIGHT none{};
        EXPECT_EQ(std::memcmp(&s.lights[3], &none, sizeof none), 0);
    }
    // Only the specular set shines.
    EXPECT_FLOAT_EQ(g_LightSets[6].lights[0].shininess, 3.6f);
    EXPECT_FLOAT_EQ(g_LightSets[6].lights[1].specularIntensity, 0.09f);
    EXPECT_FLOAT_EQ(g_LightSets[6].lights[2].specularColor[2], 1.0f);
    EXPECT_FLOAT_EQ(g_LightSets[2].lights[2].shininess, 0.0f);
}

TEST(LightSets, TheArenaEntryFollowsTheArenaId)
{
    // The cases sit on the edges of two ranges: ids 0 to 30 are their own entry, and 600 to 699
    // give id - 569, so 600 is 31 and 699 is 130. The ids tested outside them (31, 340, 599, 700)
    // fall back to entry 0.
    const struct {
        uint32_t id;
        int entry;
    } cases[] = {{0, 0}, {5, 5}, {30, 30}, {31, 0}, {340, 0}, {599, 0}, {600, 31}, {605, 36}, {699, 130}, {700, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Light_GetArenaEntryIndex(c.id), c.entry) << c.id;
}

TEST_F(Lighting, TheHostFileReplacesAsManySetsAsItHoldsAndAtMostThreeWhenTooLong)
{
    // Seven sets fill the table exactly. One byte more makes the file too long, and then just the
    // first three sets are taken, the same as for nine whole sets.
    const struct {
        int sets;
        int extraBytes;
        int replaced;
    } cases[] = {{1, 0, 1}, {7, 0, 7}, {7, 1, 3}, {9, 0, 3}};
    for (const auto& c : cases) {
        // Without this reset, the seven sets replaced by the second case would still read 0.25 in
        // the third, where sets 3 to 6 must show their built-in values.
        std::memcpy(g_LightSets, kLightBuiltInSets, sizeof g_LightSets);
        std::vector<uint8_t> bytes = Sets(c.sets, 0.25f);
        bytes.resize(bytes.size() + size_t(c.extraBytes), 0);
        PutHostFile(bytes);
        Light_InitStadium();
        for (int i = 0; i < eLightSetIndex_end; ++i)
            EXPECT_FLOAT_EQ(g_LightSets[i].ambientIntensity, i < c.replaced ? 0.25f : kLightBuiltInSets[i].ambientIntensity)
                << c.sets << " sets, set " << i;
    }
}

TEST_F(Lighting, WithoutAHostFileTheStadiumIsLitBySetZeroInModelThree)
{
    // Both settings start at values other than the expected ones, so the checks below prove that
    // Light_InitStadium changed them.
    ZkVu1_SetLightingModel(1);
    ZkVu1_SetColoredLights(false);
    Light_InitStadium();
    EXPECT_EQ(Light_GetCurrentSet(), &g_LightSets[0]);
    EXPECT_EQ(ZkVu1_GetLightingModel(), 3);
    EXPECT_TRUE(ZkVu1_GetColoredLights());
    const ZkView v = Applied();
    EXPECT_EQ(v.lightCount, 3);
    // The applied ambient is colour times intensity: 0.66 * 0.70 = 0.462 for red.
    EXPECT_NEAR(v.ambient[0], 0.66f * 0.70f, 1e-6f);
    Light_ShutdownStadium();
    // The fixture does not save these two renderer settings, so the test sets them itself before
    // it ends.
    ZkVu1_SetLightingModel(1);
    ZkVu1_SetColoredLights(false);
}

TEST_F(Lighting, TheArenasLightinfoEntryLightsItOnlyWhenTheItemHoldsItWhole)
{
    // Id 2 maps to entry 2, the third group, so an item must hold at least three groups to light
    // this arena.
    arena.id = 2;
    // Entries 0 and 1 only: arena 2 has none, so set 0 lights it.
    PackageWriter shortItem;
    std::vector<uint8_t> two = Sets(2, 0.4f);
    PackageWriter_AddItem(&shortItem, kLite, "lightinfo", two.data(), uint32_t(two.size()));
    EXPECT_EQ(Load("LITESHORT", shortItem.bytes), "");
    Light_InitStadium();
    EXPECT_EQ(Light_GetCurrentSet(), &g_LightSets[0]);
    // Each version of the item carries the same name, "lightinfo", so one package is unloaded
    // before the next is loaded and initialised.
    ZkRes_UnloadPackage("LITESHORT");

    std::vector<uint8_t> three = Sets(3, 0.4f);
    // Entry 2 gets an intensity of 0.9 and two lights, which sets it apart from its neighbours
    // (0.4) and from table set 0 (0.70 and three lights).
    LIGHT_GROUP entry = kLightBuiltInSets[0];
    entry.ambientIntensity = 0.9f;
    entry.lightCount = 2;
    std::memcpy(three.data() + 2 * sizeof(LIGHT_GROUP), &entry, sizeof entry);
    PackageWriter whole;
    PackageWriter_AddItem(&whole, kLite, "lightinfo", three.data(), uint32_t(three.size()));
    EXPECT_EQ(Load("LITEWHOLE", whole.bytes), "");
    Light_InitStadium();
    ASSERT_NE(Light_GetCurrentSet(), &g_LightSets[0]);
    EXPECT_FLOAT_EQ(Light_GetCurrentSet()->ambientIntensity, 0.9f);
    EXPECT_EQ(Applied().lightCount, 2);
    EXPECT_FLOAT_EQ(g_LightSets[0].ambientIntensity, 0.70f);   // the table itself is kept

    // An entry whose light count is out of range is not taken.
    entry.lightCount = 9;
    std::memcpy(three.data() + 2 * sizeof(LIGHT_GROUP), &entry, sizeof entry);
    PackageWriter bad;
    PackageWriter_AddItem(&bad, kLite, "lightinfo", three.data(), uint32_t(three.size()));
    ZkRes_UnloadPackage("LITEWHOLE");
    EXPECT_EQ(Load("LITEBAD", bad.bytes), "");
    Light_InitStadium();
    EXPECT_EQ(Light_GetCurrentSet(), &g_LightSets[0]);
}

TEST_F(Lighting, TheKeyLightStaysInTheWorldAndTheOthersFollowTheCamera)
{
    Light_InitStadium();
    ZkView view;
    ZkView_InitPerspective(&view);
    // A camera turned a quarter turn about y: its rows map x to -z.
    const float eye[3] = {0, 0, 0}, target[3] = {100, 0, 0};
    // The camera must be set before the lights are applied, because the turned directions are
    // computed from view.camera.
    ZkView_LookAt(&view, eye, target);
    Light_ApplyStadiumLights(&view);
    const float* m = view.camera;
    // The view's slot 0 holds the brightest light: set 0's light 2 (0.839).
    const LIGHT_GROUP_LIGHT& l2 = g_LightSets[0].lights[2];
    // The expected direction is the 3x3 rotation part of the camera matrix times the light's
    // direction. Rows are four floats apart, hence the step of r * 4.
    float expect[3];
    for (int r = 0; r < 3; ++r)
        expect[r] = m[r * 4] * l2.direction[0] + m[r * 4 + 1] * l2.direction[1] + m[r * 4 + 2] * l2.direction[2];
    ASSERT_EQ(view.lightCount, 3);
    bool foundKey = false, foundTurned = false;
    // Lights are recognised by intensity rather than by slot, because the view orders them
    // differently from the set. The intensity is carried over unchanged, so an exact comparison
    // finds it.
    for (int i = 0; i < view.lightCount; ++i) {
        const float* d = view.lights[i].direction;
        // The view's direction is compared with a unit vector, so the expected one is divided by
        // its length.
        const float len = std::sqrt(expect[0] * expect[0] + expect[1] * expect[1] + expect[2] * expect[2]);
        if (view.lights[i].intensity == l2.intensity) {
            foundTurned = true;
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(d[k], expect[k] / len, 1e-4f);
        }
        if (view.lights[i].intensity == g_LightSets[0].lights[0].intensity) {
            foundKey = true;
            EXPECT_NEAR(d[1], -0.996f, 1e-2f);
        }
    }
    // The checks inside the loop run only on a match. These flags make the test fail if either
    // light is absent from the view.
    EXPECT_TRUE(foundKey);
    EXPECT_TRUE(foundTurned);
}

TEST_F(Lighting, DuringTheIntroductionsOfAnArenaWithItsOwnLightingTheLastLightsStay)
{
    Light_InitStadium();
    // A group with a single light is installed as the scene's last lights, so the count tells it
    // apart from the three-light stadium set.
    LIGHT_GROUP dim = kLightBuiltInSets[0];
    dim.lightCount = 1;
    Game_SetSceneLights(&dim);
    // The arena's flag and the running pregame sequence are set together here, and the lights
    // already in the scene are then kept. Clearing the sequence alone, further down, brings the
    // stadium set back.
    arena.venueFlag = 1;
    g_PregameSeqActive = 1;
    ZkView view;
    ZkView_InitPerspective(&view);
    Light_ApplyStadiumLights(&view);
    EXPECT_EQ(view.lightCount, 1);
    g_PregameSeqActive = 0;
    Light_ApplyStadiumLights(&view);
    EXPECT_EQ(view.lightCount, 3);
}

TEST_F(Lighting, ThePlayerPartsPickTheirSetsAndOnlyUniformsTakeTheLightmap)
{
    // A byte of 127 stands for a factor of 1, so every cell but the one changed next leaves
    // colours as they are.
    std::vector<uint8_t> cells(kLightmapBytes, 127);
    // Cell (16, 32) lies under the point (0, 0, 0). Its red byte of 254 gives 254 / 127 = 2, while
    // green and blue at 64 give about 0.5.
    for (int k = 0; k < 3; ++k)
        cells[size_t((16 * 64 + 32) * 3 + k)] = uint8_t(k == 0 ? 254 : 64);
    Light_InitStadium();
    Light_SetLightmap(cells.data());
    ZkView view;
    ZkView_InitPerspective(&view);
    // This fills the working player sets that Light_ApplyPlayerSet then picks from and tints.
    Light_PreparePlayerSets(&view);
    const float centre[3] = {0, 0, 0};
    // Kinds 0 and 1 share set 0, and kinds 3 and 4 share set 3. Sets 2 and 5 are the ones tinted,
    // so their white light reads 1 * 2 = 2 in red.
    const struct {
        int kind;
        int set;
        float red;
    } cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 2, 2}, {3, 3, 1}, {4, 3, 1}, {5, 5, 2}, {6, 6, 1}};
    for (const auto& c : cases) {
        Light_ApplyPlayerSet(c.kind, &view, centre);
        // The applied ambient is the chosen set's.
        EXPECT_NEAR(view.ambient[0], g_LightSets[c.set].ambientColor[0] * g_LightSets[c.set].ambientIntensity, 1e-6f)
            << "kind " << c.kind;
        EXPECT_NEAR(Light_GetPlayerSet(c.set)->lights[0].color[0], c.red, 1e-5f) << "kind " << c.kind;
    }
    // The tint never reaches the table.
    EXPECT_EQ(g_LightSets[2].lights[0].color[0], 1.0f);
}

TEST_F(Lighting, ThePlayerSetsTurnTheirLastLightsWithTheCamera)
{
    ZkView view;
    ZkView_InitPerspective(&view);
    const float eye[3] = {0, 0, 0}, target[3] = {0, 0, 100};
    ZkView_LookAt(&view, eye, target);
    Light_PreparePlayerSets(&view);
    for (int s = 0; s < eLightSetIndex_end; ++s) {
        const LIGHT_GROUP* set = Light_GetPlayerSet(s);
        // Lights 0 and 1 must be copied bit for bit, so they are compared exactly; light 2 goes
        // through the camera matrix and needs a tolerance.
        for (int l = 0; l < 2; ++l)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(set->lights[l].direction[k], g_LightSets[s].lights[l].direction[k]);
        // Looking along +z turns x and z around.
        EXPECT_NEAR(set->lights[2].direction[0], -g_LightSets[s].lights[2].direction[0], 1e-5f);
        EXPECT_NEAR(set->lights[2].direction[2], -g_LightSets[s].lights[2].direction[2], 1e-5f);
    }
}

TEST_F(Lighting, TheLightmapBlendsFourCellsAndReadsTheOutsideCellOffTheGrid)
{
    std::vector<uint8_t> cells(kLightmapBytes, 0);
    // Writes one grey cell. Cells are three bytes each, with 64 steps of v to each step of u.
    auto put = [&](int u, int v, uint8_t value) {
        for (int k = 0; k < 3; ++k)
            cells[size_t((u * 64 + v) * 3 + k)] = value;
    };
    put(16, 32, 127);
    put(17, 32, 0);
    // These four cells surround the near corner and differ from one another, so a swapped u and v
    // or a wrong weight shows in the result.
    put(0, 0, 100);
    put(1, 0, 20);
    put(0, 1, 60);
    put(1, 1, 40);
    // kLightmapOutsideCell counts cells, so it is multiplied by 3 to reach the bytes.
    cells[kLightmapOutsideCell * 3] = 63;
    cells[kLightmapOutsideCell * 3 + 1] = 63;
    cells[kLightmapOutsideCell * 3 + 2] = 63;
    Light_SetLightmap(cells.data());
    // One cell is 47.625 units along x, with u = 0 at x = -762. The centre of the court is
    // therefore u = 762 / 47.625 = 16.
    const float cell = 1524.0f / 32.0f;
    // A quarter cell in from the corner gives 100 * 0.75 + 20 * 0.25 = 80, or 80 / 127. Half a
    // cell outside it, the weights are 1.5 and -0.5, which gives 150 - 10 = 140, or 140 / 127.
    const struct {
        float x, z;
        float expect;
    } cases[] = {
        {0, 0, 1.0f},                                    // centre court: cell (16, 32) alone
        {cell * 0.5f, 0, 0.5f},                          // half way to (17, 32)
        {-762.0f, -1432.56f, 100.0f / 127.0f},           // the near corner
        {-762.0f + cell * 0.25f, -1432.56f, (100 * 0.75f + 20 * 0.25f) / 127.0f},
        {5000.0f, 0, 63.0f / 127.0f},                    // far off the court
        {-1e30f, 1e30f, 63.0f / 127.0f},
        // Just off the near edge the edge cells blend with weights past 1.
        {-762.0f - cell * 0.5f, -1432.56f, (100 * 1.5f - 20 * 0.5f) / 127.0f},
    };
    for (const auto& c : cases) {
        const float p[3] = {c.x, 0, c.z};
        float out[3];
        Light_SampleLightmap(p, out);
        EXPECT_NEAR(out[0], c.expect, 2e-3f) << c.x << ", " << c.z;
    }
    // With no lightmap, the sample is a constant 128 / 127, slightly above 1, whatever the
    // position.
    Light_SetLightmap(nullptr);
    const float p[3] = {0, 0, 0};
    float out[3];
    Light_SampleLightmap(p, out);
    EXPECT_FLOAT_EQ(out[2], 128.0f / 127.0f);
}

TEST_F(Lighting, AShortLightmapItemCountsAsNone)
{
    PackageWriter w;
    // The item is one cell short. Its cells are zero, so a sample of 128 / 127 rather than 0 shows
    // that it was not used.
    std::vector<uint8_t> cells(kLightmapBytes - 3, 0);
    PackageWriter_AddData(&w, "LightMap", cells.data(), uint32_t(cells.size()));
    EXPECT_EQ(Load("LIGHTMAP", w.bytes), "");
    Light_InitStadium();
    const float p[3] = {0, 0, 0};
    float out[3];
    Light_SampleLightmap(p, out);
    EXPECT_FLOAT_EQ(out[0], 128.0f / 127.0f);
}

TEST_F(Lighting, TheSphereMapShinesWithTheSpecularSet)
{
    EXPECT_EQ(Light_GetSphereMap(), nullptr);
    Light_CreateSphereMap();
    ZkTexture* t = Light_GetSphereMap();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 64);
    EXPECT_EQ(t->bitsPerPixel, 8);
    // The table holds pairs: for entry k, m is at 2k and the scale L at 2k + 1.
    const float* table = Light_GetSphereMapTable();
    EXPECT_FLOAT_EQ(table[0], 1.0f);
    EXPECT_FLOAT_EQ(table[1], 0.5f);
    EXPECT_FLOAT_EQ(table[90 * 2], 0.0f);
    EXPECT_FLOAT_EQ(table[90 * 2 + 1], std::sqrt(2.0f));
    // Every filled entry is a unit direction once scaled: (m, q) with q = k/128 L.
    int filled = 0;
    // Entries with L at 0 are unfilled and are skipped, which also keeps L out of the division as
    // a zero. For k = 90, m is 0 and L is the square root of 2, so 1 / 1.4142 * 128 = 90.5, which
    // truncates back to 90.
    for (int k = 1; k < 128; ++k)
        if (table[k * 2 + 1] != 0.0f) {
            ++filled;
            const float m = table[k * 2], L = table[k * 2 + 1];
            EXPECT_NEAR(m * m + (1 - m * m), 1.0f, 1e-5f);
            EXPECT_EQ(int(std::sqrt(1 - m * m) / L * 128), k);
        }
    EXPECT_GT(filled, 60);
    const uint8_t* px = t->pixels.Get();
    // Outside the disc the direction is straight down: only light 2 lights it.
    const LIGHT_GROUP_LIGHT& l2 = g_LightSets[6].lights[2];
    // For a direction of (0, -1, 0) the dot product with the light is minus its y. That is raised
    // to the shininess and scaled by the specular intensity.
    const float down = std::pow(-l2.direction[1], l2.shininess) * l2.specularIntensity;
    EXPECT_EQ(px[0], uint8_t(down * 255.0f));
    // The centre looks straight up, into lights 0 and 1.
    float up = 0;
    for (int l = 0; l < 2; ++l)
        up += std::pow(g_LightSets[6].lights[l].direction[1], g_LightSets[6].lights[l].shininess) *
              g_LightSets[6].lights[l].specularIntensity;
    // Row 32, column 32 is the middle of the 64-pixel-wide map. The two lights' contributions add
    // up before the conversion to a byte, which drops the fraction.
    EXPECT_EQ(px[32 * 64 + 32], uint8_t(up * 255.0f));
    Light_FreeSphereMap();
    EXPECT_EQ(Light_GetSphereMap(), nullptr);
}
