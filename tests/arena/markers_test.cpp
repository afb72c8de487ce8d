// Stadium markers: the scan of a scene's named markers into flares,
// photographers and exits, the flash rate that follows the excitement,
// the flashes' life, and the flares' fade at the screen's edges.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Game/arena/Markers.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "lib/package_writer.h"
#include "lib/scene_writer.h"
#include "lib/texture_writer.h"
#include "arena/exhibition_package_fixture.h"

namespace {

// Builds small packages in memory, scans their scene with Markers_ScanScene and reads the result
// through Markers_GetState. The flash tests then step time with Markers_UpdateFlashes and raise
// excitement with Markers_OnCrowdEvent, watching the same state change. LoadScene must come before
// a scan, since it loads the package and calls Markers_Init. The flash interval and the flare
// alpha are plain calculations and are tested without a scene.
constexpr uint32_t kScne = ZkRes_FourCC("SCNE");

// The position goes into the marker's first three words; the scan reads it back as x, y, z.
SceneMarker Marker(const std::string& name, float x, float y, float z)
{
    SceneMarker m;
    m.name = name;
    m.typeName = "marker";
    m.words[0] = x, m.words[1] = y, m.words[2] = z;
    return m;
}

class Markers : public ExhibitionPackageFixture {
protected:
    void Finish() override { Markers_Shutdown(); }
    // A package of `flashes` flash textures, and a scene of the markers.
    ZkScene* LoadScene(const std::vector<SceneMarker>& markers, int flashes)
    {
        PackageWriter w;
        for (int i = 0; i < flashes; ++i) {
            // The textures are numbered from flash000 with three digits.
            char name[16];
            std::snprintf(name, sizeof name, "flash%03d", i);
            TextureImage t;
            t.name = name;
            t.width = t.height = 8;
            t.pixels.assign(8 * 8 * 4, 0x80);
            TextureWriter_AddTexture(&w, ZkRes_FourCC("TXTR"), t);
        }
        SceneDesc s;
        s.name = "lights";
        s.markers = markers;
        std::string error;
        EXPECT_TRUE(SceneWriter_AddScene(&w, kScne, s, &error)) << error;
        // The counter gives each load in a test its own package name: MARKERS0, MARKERS1 and so
        // on.
        EXPECT_EQ(Load("MARKERS" + std::to_string(loads++), w.bytes), "");
        // Markers_Init runs after the load and before the caller's scan, so the flash textures are
        // already there to be found.
        Markers_Init();
        return static_cast<ZkScene*>(ZkRes_FindItem(nullptr, kScne, "lights"));
    }
    int loads = 0;
};

} // namespace

TEST_F(Markers, NamesAreFoldedAndMatchedAnywhereInTheirOrder)
{
    // The first name contains both "rfl" and "lgt" and must count as a reflection, not an arena
    // light. Upper and mixed case must match as well, and "bench" must match nothing.
    ZkScene* scene = LoadScene({Marker("stand_rfl_lgt_03", 1, 2, 3), Marker("LGT7", 4, 5, 6), Marker("CamPos12", 7, 8, 9),
                                Marker("camh", 10, 0, 0), Marker("cama", 11, 0, 0), Marker("exith2", 12, 0, 0),
                                Marker("EXITA0", 13, 0, 0), Marker("bench", 0, 0, 0)},
                               2);
    ASSERT_NE(scene, nullptr);
    Markers_ScanScene(scene);
    const MarkerState* m = Markers_GetState();
    ASSERT_EQ(m->lightCount, 2);
    EXPECT_EQ(m->lights[0].kind, uint32_t(kMarkerLightReflection));
    EXPECT_EQ(m->lights[0].position[2], 3.0f);
    EXPECT_EQ(m->lights[1].kind, uint32_t(kMarkerLightArena));
    EXPECT_EQ(m->lights[1].scale, 1.0f);
    ASSERT_EQ(m->photographerCount, 1);
    EXPECT_EQ(m->photographers[0][1], 8.0f);
    EXPECT_EQ(m->homeCameraFound, 1u);
    EXPECT_EQ(m->awayCamera[0], 11.0f);
    // The first index is the team, 0 for "h" and 1 for "a"; the second is the number in the name.
    EXPECT_EQ(m->exitFound[0][2], 1u);
    EXPECT_EQ(m->exits[1][0][0], 13.0f);
    EXPECT_EQ(m->flashTextureCount, 2);
}

TEST_F(Markers, ATeamHasItsExitsOnlyWithAllFourAndStrayNumbersAreNoExits)
{
    // Team 0 lacks exit 2, and "exith7" and "exith-" must not fill the gap or write outside the
    // four slots. Team 1 has exits 0 to 3.
    ZkScene* scene = LoadScene({Marker("exith0", 1, 0, 0), Marker("exith1", 2, 0, 0), Marker("exith3", 4, 0, 0),
                                Marker("exith7", 9, 9, 9), Marker("exith-", 9, 9, 9), Marker("exita0", 5, 0, 0),
                                Marker("exita1", 6, 0, 0), Marker("exita2", 7, 0, 0), Marker("exita3", 8, 0, 0)},
                               0);
    Markers_ScanScene(scene);
    // The start value of -1 matches no marker, so a position that was written can be told from one
    // left alone.
    float at[3] = {-1, -1, -1};
    EXPECT_EQ(Arena_GetTeamExit(0, 1, at), 0);
    EXPECT_EQ(at[0], 2.0f);   // the exit found is still given
    EXPECT_EQ(Arena_GetTeamExit(0, 2, at), 0);
    // An exit that was not found is written as zero, replacing the 2 left by the call before.
    EXPECT_EQ(at[0], 0.0f);
    EXPECT_EQ(Arena_GetTeamExit(1, 3, at), 1);
    EXPECT_EQ(at[0], 8.0f);
    // Exit 4 and team 2 lie just past the valid ranges and are refused with 0.
    EXPECT_EQ(Arena_GetTeamExit(1, 4, at), 0);
    EXPECT_EQ(Arena_GetTeamExit(2, 0, at), 0);
}

TEST_F(Markers, NoFlashTexturesMeansNoPhotographersAndPracticeHasNone)
{
    for (int type : {int(kGameTypeExhibition), int(kGameTypePractice), int(kGameTypeRidOva)}) {
        g_GameSettings.GameType = type;
        // The game type with value 0 gets no flash textures. The others get three, so their count
        // of 0 must come from the game type and not from an empty package.
        ZkScene* scene = LoadScene({Marker("campos1", 0, 0, 0), Marker("campos2", 0, 0, 0)}, type == 0 ? 0 : 3);
        Markers_ScanScene(scene);
        EXPECT_EQ(Markers_GetState()->flashTextureCount, 0) << type;
        EXPECT_EQ(Markers_GetState()->photographerCount, 0) << type;
        // The next pass looks for the scene "lights" by name again, so this pass's package has to
        // be gone first.
        for (const std::string& name : loaded)
            ZkRes_UnloadPackage(name.c_str());
        // The list is emptied with the unloading, so it names only packages that are still loaded.
        loaded.clear();
    }
}

TEST_F(Markers, TheTablesKeepTheirSizes)
{
    std::vector<SceneMarker> many;
    // The counts of 210 lights, 260 photographers and 18 textures each exceed their table, so the
    // scan has to stop at the limits.
    for (int i = 0; i < 210; ++i)
        many.push_back(Marker("lgt" + std::to_string(i), float(i), 0, 0));
    for (int i = 0; i < 260; ++i)
        many.push_back(Marker("campos" + std::to_string(i), float(i), 0, 0));
    ZkScene* scene = LoadScene(many, 18);
    Markers_ScanScene(scene);
    const MarkerState* m = Markers_GetState();
    EXPECT_EQ(m->lightCount, kMarkerMaxLights);
    // Each light's x is its own number, so the last slot shows that the first markers are kept and
    // the surplus is dropped.
    EXPECT_EQ(m->lights[kMarkerMaxLights - 1].position[0], float(kMarkerMaxLights - 1));
    EXPECT_EQ(m->photographerCount, kMarkerMaxPhotographers);
    EXPECT_EQ(m->flashTextureCount, kMarkerMaxFlashTextures);
}

TEST(MarkerFlashes, TheIntervalShortensWithTheExcitement)
{
    const struct {
        float excitement, seconds;
    } cases[] = {{0.2f, 1.39f}, {0.6f, 0.406f}, {1.0f, 0.03f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Markers_GetFlashInterval(c.excitement), c.seconds, 0.01f) << c.excitement;
}

TEST_F(Markers, AScoreExcitesThePhotographersUntilTheBoostRunsOut)
{
    ZkScene* scene = LoadScene({Marker("campos0", 0, 0, 0), Marker("campos1", 0, 0, 0)}, 4);
    Markers_ScanScene(scene);
    const MarkerState* m = Markers_GetState();
    // With no event yet, the excitement rests at 0.2, which makes the wait for the second flash
    // about 1.39 s.
    Markers_UpdateFlashes(1.0f / 60.0f);
    EXPECT_NEAR(m->excitement, 0.2f, 1e-6f);
    EXPECT_NEAR(m->nextFlash, 1.39f, 0.01f);   // the first flash went off at once
    Markers_OnCrowdEvent(5);   // a three-pointer made
    EXPECT_EQ(m->boost, 5.0f);
    Markers_UpdateFlashes(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(m->excitement, 1.0f);
    // The 1.39 s wait already running is cut short, so the photographers react to the score at
    // once.
    EXPECT_LE(m->nextFlash, 0.03f);
    // With 4.0 s left the rate holds; with 1.0 s left it has slowed.
    for (int i = 0; i < 59; ++i)
        Markers_UpdateFlashes(1.0f / 60.0f);
    // The update above plus these 59 make 60 steps, one second, which takes the boost from 5 to 4.
    EXPECT_FLOAT_EQ(m->excitement, 1.0f);
    // Another 180 steps take 3 s and leave a boost of 1.0. The excitement is then 0.6, halfway
    // between its rest value of 0.2 and 1.0.
    for (int i = 0; i < 180; ++i)
        Markers_UpdateFlashes(1.0f / 60.0f);
    EXPECT_NEAR(m->excitement, 0.6f, 0.02f);
    // An event of no interest changes nothing.
    Markers_OnCrowdEvent(3);
    EXPECT_NEAR(m->boost, 1.0f, 0.02f);
    Markers_OnCrowdEvent(2);
    // An event that counts sets the boost to its own value: 3.5, not 3.5 added to the second that
    // was left.
    EXPECT_EQ(m->boost, 3.5f);
}

TEST_F(Markers, AFlashLastsATenthOfASecondAndTakesAnIdlePhotographer)
{
    ZkScene* scene = LoadScene({Marker("campos0", 0, 0, 0)}, 4);
    Markers_ScanScene(scene);
    const MarkerState* m = Markers_GetState();
    // The event shortens the wait to at most 0.03 s, so the two updates that follow are enough to
    // start a flash.
    Markers_OnCrowdEvent(8);
    Markers_UpdateFlashes(0.01f);
    Markers_UpdateFlashes(0.03f);   // the first flash starts
    // A timer of zero or more is a running flash; a negative one marks an idle photographer.
    ASSERT_GE(m->flashTimers[0], 0.0f);
    // While it runs, the next due flash finds no idle photographer.
    float t = m->flashTimers[0];
    // The limit of 0.2 s ends the loop even if the timer never turns negative.
    while (m->flashTimers[0] >= 0.0f && t < 0.2f) {
        Markers_UpdateFlashes(0.01f);
        t += 0.01f;
    }
    // Time is counted in steps of 0.01 s, so the end can be seen up to one step late.
    EXPECT_NEAR(t, 0.1f, 0.011f);
    // The scene has one photographer, so no flash may start in the second slot.
    EXPECT_LT(m->flashTimers[1], 0.0f);
}

TEST(MarkerLights, TheFlaresFadeOverTheLastHundredPixelsPastTheEdge)
{
    // dx and dy are offsets from the screen's centre, with the edges at 320 and 224. The fade runs
    // from 50 pixels inside an edge to 50 outside: at dx = 345, 25 of the 100 pixels remain, so 64
    // * 0.25 = 16. There dy = 200 alone would give about 47, and the lower value is used.
    const struct {
        float dx, dy;
        int alpha;
    } cases[] = {
        {0, 0, 64},           // (128 + 1) / 2
        {269, 0, 64},         // inside the margin
        {320, 0, 32},         // exactly at the left or right edge: half strength
        {0, -224, 32},        // at the top edge
        {345, 200, 16},       // the stronger fade wins
        {369.9f, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Markers_GetLightAlpha(128, c.dx, c.dy), c.alpha) << c.dx << ", " << c.dy;
}
