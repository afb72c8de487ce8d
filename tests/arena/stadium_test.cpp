// The stadium manager: the arena loaded from the stadium package, classified
// by name, updated and drawn around the court in its fixed order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "Game/anim/PlayerModels.h"
#include "Game/arena/ArenaDraw.h"
#include "Game/arena/Frustum.h"
#include "Game/arena/Octree.h"
#include "Game/arena/Positions.h"
#include "Game/arena/Stadium.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimView.h"
#include "lib/package_writer.h"
#include "lib/scene_writer.h"
#include "lib/stadium_writer.h"
#include "support/disc_file.h"
#include "support/package_fixture.h"

namespace {

// The same tag is used to write scenes in Add and to look them up in MaterialOf, so both ends must
// agree on it.
constexpr uint32_t kScne = ZkRes_FourCC("SCNE");

// A mesh of one joint and no batches, its bounding sphere at `at`.
SceneMesh Mesh(const std::string& name, std::array<float, 3> at, float radius = 20.0f)
{
    SceneMesh m;
    m.name = name;
    m.kind = kZkMeshUnlit;
    for (int k = 0; k < 3; ++k)
        m.sphere[k] = at[k];
    m.sphere[3] = radius;
    // The single joint has parent -1, which makes it the root.
    m.joints.push_back({name + "_root", -1, {0, 0, 0}, {0, 0, 0}});
    return m;
}

// `node` names the scene node, and its mesh takes the same name with "_mesh" added. `at` becomes
// the centre of that mesh's bounding sphere.
struct Part {
    std::string node;
    std::array<float, 3> at;
};

// A scene of one node a part (each with its own mesh) and the materials.
SceneDesc Scene(const std::string& name, const std::vector<Part>& parts, const std::vector<std::string>& materials,
                std::vector<SceneMarker> markers = {})
{
    SceneDesc s;
    s.name = name;
    for (const Part& p : parts) {
        s.meshes.push_back(Mesh(p.node + "_mesh", p.at));
        // The node gets no place of its own here. `at` reaches the scene through the mesh's sphere
        // alone, so moving a part in a test means moving its sphere.
        SceneNode n;
        n.name = p.node;
        n.meshName = p.node + "_mesh";
        s.nodes.push_back(n);
    }
    for (const std::string& m : materials) {
        SceneMaterial mat;
        mat.name = m;
        s.materials.push_back(mat);
    }
    s.markers = std::move(markers);
    return s;
}

SceneMarker Marker(const std::string& name, float x, float y, float z)
{
    // A marker's position travels in its first three words, as x, y and z.
    SceneMarker m;
    m.name = name;
    m.typeName = "spot";
    m.words[0] = x, m.words[1] = y, m.words[2] = z;
    return m;
}

// A view from the broadcast side at centre court: everything near the court
// is in it, the far sides of the arena are not.
ZkView CourtView(float eyeZ = 0.0f)
{
    ZkView v;
    ZkView_InitPerspective(&v);
    // Eye and target share eyeZ, so changing it slides the camera along the court without turning
    // it. At -1400, for example, the camera stands beyond the home basket at z -1272.
    const float eye[3] = {-3000, 900, eyeZ}, target[3] = {0, 0, eyeZ};
    ZkView_LookAt(&v, eye, target);
    return v;
}

// Names in the order the arena drew them. Record appends and the fixture's Draw() clears, so the
// list holds the nodes of one draw.
std::vector<std::string> g_drawn;
// Stands in for the real node drawer, so nothing is rendered. A nameless node is still recorded,
// as "?", so it shows up in the expected lists.
void Record(ZkSceneNode* node) { g_drawn.push_back(node->name ? node->name.Get() : "?"); }

// Fixture for the stadium tests. A test first collects scenes and data in `w` with Add, then calls
// LoadStadium, then reads the state or calls Draw. Anything added after LoadStadium is not in the
// loaded package. Tests that must alter a loaded material before it is classified call Load and
// Stadium_Load themselves.
class Stadium : public PackageFixture {
public:
    void Add(const SceneDesc& scene)
    {
        std::string error;
        // A failed assertion leaves Add only, not the calling test, which runs on without this
        // scene.
        ASSERT_TRUE(SceneWriter_AddScene(&w, kScne, scene, &error)) << error;
    }

protected:
    // Chunk types are registered before a package is loaded, since loading depends on knowing
    // them. The rest puts the process-wide game settings and view into a known state, because
    // tests change them freely and the next test must not inherit that.
    void Register() override
    {
        ASSERT_EQ(ZkScene_ChunkRegister(), 1);
        ASSERT_EQ(Data_RegisterChunkTypes(), 1);
        Octree_RegisterChunks();
        Stadium_RegisterPositionChunks();
        // Saved before the next line overwrites the draw hook. Unregister puts the whole struct
        // back.
        saved = g_ArenaNodeDrawer;
        g_ArenaNodeDrawer.draw = Record;
        // An exhibition game draws the sideline and makes translucent arena materials cut-out.
        // Tests that want the other behaviour change the type themselves.
        g_GameSettings.GameType = kGameTypeExhibition;
        Settings_SetArena(nullptr);
        g_GameEndState = kSimModeNormal;
        g_SimPeriod = 1;
        g_SimGameState = kGameStateLive;
        *ZkView_GetCurrent() = CourtView();
    }
    void Unregister() override
    {
        // The stadium goes first, while its chunk types are still registered. The types then go in
        // the reverse of the order in which Register added them.
        Stadium_Unload();
        g_ArenaNodeDrawer = saved;
        Stadium_UnregisterPositionChunks();
        Octree_UnregisterChunks();
        Data_UnregisterChunkTypes();
        ZkScene_ChunkUnregister();
    }
    void TearDown() override
    {
        // The stadium state points at materials inside the loaded package (digitSlots, homeGlass),
        // so it is dropped before the base class's own teardown runs.
        Stadium_Unload();
        PackageFixture::TearDown();
    }

    // Loads what was added as the stadium package and loads the stadium.
    void LoadStadium()
    {
        // Load answers with a message, and an empty one means success. This is an expectation, so
        // the stadium is loaded even after a bad package.
        EXPECT_EQ(Load("STADIUM", w.bytes), "");
        Stadium_Load();
    }
    std::vector<std::string> Draw()
    {
        // Without this a second Draw in the same test would return the first one's nodes as well.
        g_drawn.clear();
        Stadium_Draw();
        return g_drawn;
    }
    // Returns the first material of exactly this name, case included, or null when the scene or
    // the material is missing. The pointer goes into the loaded scene itself, so setting a blend
    // mode through it changes what Stadium_Load will see.
    static ZkMaterial* MaterialOf(const char* sceneName, const char* name)
    {
        auto* scene = static_cast<ZkScene*>(ZkRes_FindItem("STADIUM", kScne, sceneName));
        for (uint32_t i = 0; scene && i < scene->materialCount; ++i)
            if (std::strcmp(scene->materials[i].name.Get(), name) == 0)
                return &scene->materials[i];
        return nullptr;
    }

public:
    // Everything a test adds gathers here, so a test that builds several packages must start a new
    // writer for each one.
    PackageWriter w;
    ArenaNodeDrawer saved{};
};

int Blend(const ZkMaterial* m) { return ZkMaterial_GetBlendMode(m); }
bool Hidden(const ZkMaterial* m) { return (m->flags & kZkMaterialHidden) != 0; }
// The test mode is a field of three bits, giving 0 to 7. The reference below has eight, 0 to 255.
// Both come back as int so that they compare with the signed table values.
int AlphaTest(const ZkMaterial* m) { return int((m->flags >> kZkMaterialAlphaTestShift) & 7); }
int AlphaRef(const ZkMaterial* m) { return int((m->flags >> kZkMaterialAlphaRefShift) & 255); }

// The usual arena: floor layers stored out of order, the stands with a
// reflection, two baskets with a reflection, a sideline table.
void AddArena(Stadium* t, bool withSideline = true)
{
    // "FLOOR" is in capitals on purpose: the order test expects it in the floor's place, so layer
    // names must match whatever their case.
    t->Add(Scene("floor", {{"topline", {0, 0, 0}}, {"lines", {0, 0, 0}}, {"FLOOR", {0, 0, 0}},
                           {"centerlogo", {0, 0, 0}}, {"paint", {0, 0, 0}}},
                 {"floor_wood"}));
    t->Add(Scene("arena", {{"stands", {0, 100, 800}}, {"stands_reflected", {0, -100, 800}}}, {"walls"}));
    // Home is the negative z end and away the positive one. Only the away basket has a reflection,
    // so this group holds three nodes.
    t->Add(Scene("baskets", {{"basketh", {0, 300, -1272}}, {"basketa", {0, 300, 1272}},
                             {"basketa_reflected", {0, -300, 1272}}},
                 {"basket", "basket_away"}));
    // Without the table the draw ends with the baskets, which keeps the counts in the octree tests
    // simple.
    if (withSideline)
        t->Add(Scene("sideline", {{"table", {900, 40, 0}}}, {"table"}));
}

TEST_F(Stadium, TheArenaIsDrawnAroundTheCourtInItsFixedOrder)
{
    AddArena(this);
    LoadStadium();
    // Floor layers in their order, whatever their order in the scene; the
    // reflections before the rest of their group; the sideline last.
    EXPECT_EQ(Draw(), (std::vector<std::string>{"FLOOR", "paint", "lines", "centerlogo", "topline",
                                                 "stands_reflected", "stands", "basketa_reflected", "basketh",
                                                 "basketa", "table"}));
    const StadiumState* s = Stadium_GetState();
    EXPECT_EQ(s->viewCopy.Get(), &s->view);
    EXPECT_EQ(s->floor.count, 5);
    // The object list keeps the scene's order: stands is object 0 and its reflection object 1,
    // though the reflection was drawn first. The flag, not the position in the list, brings it
    // forward.
    EXPECT_EQ(s->arena.objects[1].flags, kStadiumObjectVisible | kStadiumObjectReflected);
    EXPECT_EQ(s->arena.objects[0].flags, kStadiumObjectVisible);

    // Practice and gym-rat games have no sideline.
    for (int type : {kGameTypePractice, kGameTypeRidOva}) {
        // The type changes after loading and nothing is reloaded, so the sideline must be decided
        // at each draw.
        g_GameSettings.GameType = type;
        const std::vector<std::string> drawn = Draw();
        EXPECT_EQ(drawn.back(), "basketa") << type;
    }
}

TEST_F(Stadium, AFloorOfFewerLayersDrawsTheFirstEntriesOfTheOrder)
{
    // Three objects: entries floor, paint, lines; "paint" is missing, so its
    // entry stays object 0 ("lines" here) and is drawn twice.
    Add(Scene("floor", {{"lines", {0, 0, 0}}, {"floor", {0, 0, 0}}, {"topline", {0, 0, 0}}}, {"floor_wood"}));
    LoadStadium();
    // The scene does hold "topline", but it is the fifth entry of the order and a count of three
    // stops after "lines", so it is not drawn.
    EXPECT_EQ(Draw(), (std::vector<std::string>{"floor", "lines", "lines"}));
}

TEST_F(Stadium, WithAnOctreeTheArenaDrawsWhatTheTreeKeeps)
{
    AddArena(this, false);
    // The tree over the arena scene: a root of no node round both, the stand
    // in view and its reflection far off behind the camera.
    std::vector<OctreeBoxDesc> d(3);
    // The origin is a box's low corner and the size runs up from it, so the root covers -10000 to
    // 10000 on each axis and encloses both children.
    d[0].origin[0] = d[0].origin[1] = d[0].origin[2] = -10000;
    d[0].size[0] = d[0].size[1] = d[0].size[2] = 20000;
    d[0].children = {1, 2};
    // This box spans z 700 to 900 and y 0 to 200, round the stand's sphere at (0, 100, 800).
    // sceneNode is an index into the arena scene's nodes: 0 is stands, 1 its reflection.
    d[1].origin[0] = -100, d[1].origin[1] = 0, d[1].origin[2] = 700;
    d[1].size[0] = d[1].size[1] = d[1].size[2] = 200;
    d[1].sceneNode = 0;
    // The camera stands at x -3000 looking towards positive x, so a box from x -9000 to -8800 is
    // behind it.
    d[2].origin[0] = -9000, d[2].origin[1] = 0, d[2].origin[2] = -300;
    d[2].size[0] = d[2].size[1] = d[2].size[2] = 200;
    d[2].sceneNode = 1;
    StadiumWriter_AddOctree(&w, "stadium", StadiumWriter_BuildOctree(d));
    LoadStadium();
    ASSERT_EQ(Stadium_GetState()->octree.loaded, 1u);
    const std::vector<std::string> drawn = Draw();
    // The first five names are the floor layers, so index 5 is the first arena node drawn.
    EXPECT_EQ(std::vector<std::string>(drawn.begin() + 5, drawn.begin() + 6), std::vector<std::string>{"stands"});
    // Five floor layers, one stand and three basket nodes make 9. The flat draw would give 10,
    // with the reflection as the extra one.
    EXPECT_EQ(drawn.size(), 9u);
}

TEST_F(Stadium, ADamagedOctreeLeavesTheArenaOnItsFlatDraw)
{
    AddArena(this, false);
    std::vector<OctreeBoxDesc> d(3);
    d[0].children = {1, 2};
    d[2].children = {1};   // node 1 has two parents
    StadiumWriter_AddOctree(&w, "stadium", StadiumWriter_BuildOctree(d));
    LoadStadium();
    // One bad link rejects the whole tree rather than a branch of it, and the stadium itself still
    // loads.
    EXPECT_EQ(Stadium_GetState()->octree.loaded, 0u);
    const std::vector<std::string> drawn = Draw();
    // Both arena nodes are back, reflection first, which is the flat order and not the tree's.
    EXPECT_EQ(std::vector<std::string>(drawn.begin() + 5, drawn.begin() + 7),
              (std::vector<std::string>{"stands_reflected", "stands"}));
}

TEST_F(Stadium, MaterialsAreClassifiedByTheirNames)
{
    Add(Scene("floor", {{"floor", {0, 0, 0}}}, {"logo_DOUBLESIDED", "ribbon", "floor_wood"}));
    Add(Scene("arena", {{"stands", {0, 0, 0}}},
              {"Scr_Home_D2", "scr_under_0", "Jumbo_Monitor", "seats_reflected", "xpGlow", "trpGlass",
               "shadow_blend", "banner_blend", "plain"}));
    Add(Scene("baskets", {{"basketh", {0, 0, 0}}},
              {"board_glass", "board_glass_away", "rim_away", "net", "net_reflected"}));
    // Load and Stadium_Load are called apart because the blend modes have to be set in between.
    // The classification looks at the name and at the blend the material already has: banner_blend
    // turns cut-out only because it was translucent.
    EXPECT_EQ(Load("STADIUM", w.bytes), "");
    // What the artist gave them: translucent but for the plain one.
    for (const char* name : {"shadow_blend", "banner_blend", "xpGlow", "trpGlass"})
        ZkMaterial_SetBlendMode(MaterialOf("arena", name), kZkBlendAlpha);
    Stadium_Load();
    const StadiumState* s = Stadium_GetState();

    // A -1 in alphaTest or alphaRef means the value is not checked. The two score digits, for
    // example, check the reference 0 but not the test mode.
    struct Case {
        const char* scene;
        const char* name;
        int blend;
        int alphaTest;
        int alphaRef;
    } cases[] = {
        {"arena", "Scr_Home_D2", kZkBlendAdditive, -1, 0},
        {"arena", "scr_under_0", kZkBlendAdditive, -1, 0},
        {"arena", "seats_reflected", kZkBlendAlpha, -1, -1},
        {"arena", "xpGlow", kZkBlendAdditive, -1, -1},
        {"arena", "trpGlass", kZkBlendAlpha, -1, -1},
        {"arena", "shadow_blend", kZkBlendAlpha, -1, -1},
        {"arena", "banner_blend", kZkBlendCutOut, 6, 128},
        {"arena", "plain", kZkBlendOpaque, -1, -1},
        {"baskets", "board_glass", kZkBlendAlpha, 6, 0},
        {"baskets", "rim_away", kZkBlendAlpha, 6, 0},
    };
    for (const Case& c : cases) {
        const ZkMaterial* m = MaterialOf(c.scene, c.name);
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(Blend(m), c.blend) << c.name;
        if (c.alphaTest >= 0) {
            EXPECT_EQ(AlphaTest(m), c.alphaTest) << c.name;
        }
        if (c.alphaRef >= 0) {
            EXPECT_EQ(AlphaRef(m), c.alphaRef) << c.name;
        }
    }
    // The digits take their slots and colours; the monitor is the jumbotron's.
    EXPECT_EQ(s->digitSlots[1].Get(), MaterialOf("arena", "Scr_Home_D2"));
    EXPECT_EQ(s->digitSlots[12].Get(), MaterialOf("arena", "scr_under_0"));
    EXPECT_FLOAT_EQ(MaterialOf("arena", "Scr_Home_D2")->color[2], 0.0f);
    EXPECT_FLOAT_EQ(MaterialOf("arena", "scr_under_0")->color[0], 0.2f);
    // The plain material is the control: its colour stays at full while the digits are recoloured.
    EXPECT_FLOAT_EQ(MaterialOf("arena", "plain")->color[0], 1.0f);
    EXPECT_EQ(s->monitor.Get(), MaterialOf("arena", "Jumbo_Monitor"));
    // The glass of each side, and the lists the glass fade walks.
    EXPECT_EQ(s->homeGlass.Get(), MaterialOf("baskets", "board_glass"));
    EXPECT_EQ(s->awayGlass.Get(), MaterialOf("baskets", "board_glass_away"));
    // Of the five basket materials two go to each side, and net_reflected goes to neither list.
    EXPECT_EQ(s->homeMaterialCount, 2);   // board_glass, net
    EXPECT_EQ(s->awayMaterialCount, 2);   // board_glass_away, rim_away
    EXPECT_EQ(Blend(MaterialOf("baskets", "net_reflected")), kZkBlendAlpha);
    // Outside a championship game the floor logo is hidden, the ribbon not.
    EXPECT_TRUE(Hidden(MaterialOf("floor", "logo_DOUBLESIDED")));
    EXPECT_FALSE(Hidden(MaterialOf("floor", "ribbon")));
}

TEST_F(Stadium, AGymRatGameKeepsTranslucentArenaMaterials)
{
    Add(Scene("arena", {{"stands", {0, 0, 0}}}, {"banner_blend"}));
    EXPECT_EQ(Load("STADIUM", w.bytes), "");
    ZkMaterial_SetBlendMode(MaterialOf("arena", "banner_blend"), kZkBlendAlpha);
    // Set before Stadium_Load because materials are classified there. The same material under an
    // exhibition game comes out cut-out in the test above.
    g_GameSettings.GameType = kGameTypeRidOva;
    Stadium_Load();
    EXPECT_EQ(Blend(MaterialOf("arena", "banner_blend")), kZkBlendAlpha);
}

TEST_F(Stadium, TheGlassBehindTheCameraFadesToItsFloor)
{
    Add(Scene("baskets", {{"basketh", {0, 0, -1272}}, {"basketa", {0, 0, 1272}}},
              {"board_glass", "rim", "board_glass_away"}));
    LoadStadium();
    // Before the first draw nothing is judged.
    Stadium_Update(0.1f, 1.0f);
    // The update above carries a full second in its second argument, so an unchanged alpha shows
    // that no fade began, not that it was too short to notice.
    EXPECT_EQ(Stadium_GetState()->homeGlassAlpha, 1.0f);

    *ZkView_GetCurrent() = CourtView(-1400.0f);
    // A draw has to come between moving the camera and updating, since the glass is judged only
    // once something has been drawn.
    Draw();
    // 120 steps of a sixtieth make two seconds, enough for the alpha to settle on its floor of
    // 0.2.
    for (int frame = 0; frame < 120; ++frame)
        Stadium_Update(1.0f / 60.0f, 1.0f / 60.0f);
    const StadiumState* s = Stadium_GetState();
    EXPECT_FLOAT_EQ(s->homeGlassAlpha, 0.2f);
    EXPECT_FLOAT_EQ(s->awayGlassAlpha, 1.0f);
    // The rim fades with the glass because it is in the home list, having no "_away" in its name.
    // The list's alpha is written to the fourth colour component.
    EXPECT_FLOAT_EQ(MaterialOf("baskets", "rim")->color[3], 0.2f);
    EXPECT_FLOAT_EQ(MaterialOf("baskets", "board_glass_away")->color[3], 0.3f);   // the glint's colour

    // Half a second after the camera comes back the glass is up again.
    *ZkView_GetCurrent() = CourtView(0.0f);
    Draw();
    Stadium_Update(0.1f, 0.1f);
    // One step of 0.1 lifts the alpha from 0.2 to 0.45, which is 2.5 a second. The next step of
    // 0.5 would add 1.25 at that rate, so the result is held at 1. `s` was fetched before these
    // updates and still shows them, so it is the live state and not a copy.
    EXPECT_NEAR(s->homeGlassAlpha, 0.45f, 1e-5f);
    Stadium_Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(s->homeGlassAlpha, 1.0f);
}

TEST_F(Stadium, SpotsComeFromTheArenaMarkers)
{
    std::vector<SceneMarker> markers = {Marker("homeShape0", 900, 0, -300), Marker("awayShape0", 900, 0, 300),
                                        Marker("homeShape3", 910, 1, -600), Marker("awayShape8", 920, 2, 1200)};
    Add(Scene("arena", {{"stands", {0, 0, 0}}}, {"walls"}, markers));
    LoadStadium();
    const float* home0 = Stadium_GetHomeSpot(0);
    const float* away0 = Stadium_GetAwaySpot(0);
    ASSERT_NE(home0, nullptr);
    ASSERT_NE(away0, nullptr);
    // Spot 0 does not stay on its marker: home goes from z -300 to -550 and away from 300 to 1050,
    // while x keeps its 900. Spots 3 and 8 below keep their marker positions.
    EXPECT_EQ(home0[2], -550.0f);
    EXPECT_EQ(away0[2], 1050.0f);
    EXPECT_EQ(home0[0], 900.0f);
    ASSERT_NE(Stadium_GetHomeSpot(3), nullptr);
    EXPECT_EQ(Stadium_GetHomeSpot(3)[2], -600.0f);
    ASSERT_NE(Stadium_GetAwaySpot(8), nullptr);
    EXPECT_EQ(Stadium_GetAwaySpot(8)[1], 2.0f);
    // Three ways to get null: index 1 is in range but has no marker, 9 is past the last spot, 8,
    // and -1 is below the first.
    EXPECT_EQ(Stadium_GetHomeSpot(1), nullptr);
    EXPECT_EQ(Stadium_GetHomeSpot(9), nullptr);
    EXPECT_EQ(Stadium_GetHomeSpot(-1), nullptr);
    // A missing spot copies out the seat along the sideline.
    float out[3];
    Stadium_CopyHomeSpot(2, out);
    // Unlike the getter, the copy fills its output even for a missing spot. Seat 2 is 365.76 +
    // 182.88 = 548.64 along the sideline, negative for home and positive for away.
    EXPECT_FLOAT_EQ(out[2], -(365.76f + 2 * 91.44f));
    Stadium_CopyAwaySpot(0, out);
    EXPECT_EQ(out[2], 1050.0f);
}

TEST_F(Stadium, AStadiumWithoutSpotZeroMarkersHasNoSpotZero)
{
    Add(Scene("arena", {{"stands", {0, 0, 0}}}, {"walls"}, {Marker("homeShape1", 1, 2, 3)}));
    LoadStadium();
    // The move that spot 0 receives must not turn an empty entry into a spot.
    EXPECT_EQ(Stadium_GetHomeSpot(0), nullptr);
    EXPECT_EQ(Stadium_GetAwaySpot(0), nullptr);
    ASSERT_NE(Stadium_GetHomeSpot(1), nullptr);
}

TEST_F(Stadium, BasketModelsAreFoundAmongTheLoadedEntriesOnly)
{
    Add(Scene("baskets", {{"basketh", {0, 0, -1272}}, {"BasketA", {0, 0, 1272}}}, {"rim"}));
    LoadStadium();
    EXPECT_STREQ(Stadium_FindBasketModel("BASKETH")->name.Get(), "basketh");
    // The search ignores case, but the name that comes back is spelled as in the scene.
    EXPECT_STREQ(Stadium_FindBasketModel("basketa")->name.Get(), "BasketA");
    // A name the scene does not hold gives null, even where the plain basket exists.
    EXPECT_EQ(Stadium_FindBasketModel("basketh_reflected"), nullptr);
    EXPECT_EQ(Stadium_FindBasketModel(nullptr), nullptr);
    EXPECT_EQ(Stadium_GetBasketScene(), static_cast<ZkScene*>(ZkRes_FindItem("STADIUM", kScne, "baskets")));
}

TEST_F(Stadium, BasketBoxesDecideTheBasketDraw)
{
    Add(Scene("baskets", {{"basketh", {0, 300, -1272}}, {"basketa", {0, 300, 1272}}}, {"rim"}));
    // The home box lies far off the view; the away box at the away basket.
    StadiumWriter_AddBasketBoxes(&w, {BasketBox{}, BasketBox{}, BasketBox{9000, 0, 9000, 9100, 100, 9100},
                                      BasketBox{-100, 250, 1200, 100, 400, 1350}});
    LoadStadium();
    const StadiumState* s = Stadium_GetState();
    ASSERT_EQ(s->haveBasketBoxes, 1);
    // Box 3 of the data is the away side, index 1 here, unfolded into eight corners. From {-100,
    // 250, 1200} to {100, 400, 1350}, corner 0 has the low x, corner 7 the high x, corner 3 the
    // high z and corner 4 the high y.
    EXPECT_EQ(s->basketBoxes[1][0][0], -100.0f);
    EXPECT_EQ(s->basketBoxes[1][7][0], 100.0f);
    EXPECT_EQ(s->basketBoxes[1][3][2], 1350.0f);
    EXPECT_EQ(s->basketBoxes[1][4][1], 400.0f);
    // The next test has the same baskets and view but no usable boxes, and draws both. Here the
    // far-off home box alone leaves basketh out.
    EXPECT_EQ(Draw(), std::vector<std::string>{"basketa"});
}

TEST_F(Stadium, BasketBoxesCutShortAreNoBoxes)
{
    Add(Scene("baskets", {{"basketh", {0, 300, -1272}}, {"basketa", {0, 300, 1272}}}, {"rim"}));
    // A box is six floats, so 18 make three boxes where the four boxes need 24.
    const float three[18] = {};
    PackageWriter_AddData(&w, "basketsbb", three, sizeof three);
    LoadStadium();
    EXPECT_EQ(Stadium_GetState()->haveBasketBoxes, 0);
    EXPECT_EQ(Draw(), (std::vector<std::string>{"basketh", "basketa"}));
}

TEST_F(Stadium, TheJumbotronShotIsSetUpFromPositionZero)
{
    // The unavailable rows leave position and eye empty because the loop does not compare them.
    // The "no position" row does store one position, at the origin, and that counts as none.
    struct Case {
        const char* what;
        std::array<float, 3> at;
        uint16_t arena;
        int available;
        std::array<float, 3> position, eye;
    } cases[] = {
        {"no position", {0, 0, 0}, 1, 0, {}, {}},
        {"arena 69", {0, 900, 0}, 69, 0, {}, {}},
        {"arena 46", {0, 900, 0}, 46, 0, {}, {}},
        {"over the court", {300, 900, -800}, 1, 1, {0, 900, 0}, {0, 900, 1000}},
        {"at an end", {0, 800, 3000}, 1, 1, {0, 800, 3000}, {0, 800, 1900}},
        {"in a corner", {-3000, 700, 4000}, 1, 1, {-3000, 700, 4000}, {-2340, 700, 3120}},
    };
    for (const Case& c : cases) {
        // A new writer for each case, or the earlier scenes and positions would pile up in the
        // package.
        w = PackageWriter{};
        Add(Scene("arena", {{"stands", {0, 0, 0}}}, {"walls"}));
        StadiumWriter_AddPositions(&w, "jumbo", {c.at});
        ArenaRecord arena{};
        arena.id = c.arena;
        // The arena must be set before LoadStadium, because the shot is set up during loading and
        // arenas 46 and 69 are refused one there.
        Settings_SetArena(&arena);
        LoadStadium();
        const StadiumJumbotronShot& shot = Stadium_GetState()->shot;
        EXPECT_EQ(shot.available, c.available) << c.what;
        for (int k = 0; k < 3 && c.available; ++k) {
            // Over the court the position snaps to the centre line and centre spot, with the eye
            // 1000 away along z. Elsewhere the eye is 1100 nearer the centre at the same height:
            // for (-3000, 4000), which is 5000 out, that takes off 3000 * 1100 / 5000 = 660 and
            // 4000 * 1100 / 5000 = 880, giving (-2340, 3120).
            EXPECT_NEAR(shot.position[k], c.position[k], 1e-3f) << c.what;
            EXPECT_NEAR(shot.eye[k], c.eye[k], 1e-2f) << c.what;
        }
        // The stadium lets go before its package is unloaded, since its state points into the
        // package. Resetting the arena keeps this pass's local record from being the current one
        // afterwards.
        Stadium_Unload();
        ZkRes_UnloadPackage("STADIUM");
        Settings_SetArena(nullptr);
    }
}

TEST_F(Stadium, TheJumbotronShotRunsWhileTheGameIsOver)
{
    Add(Scene("arena", {{"stands", {0, 0, 0}}}, {"walls"}));
    StadiumWriter_AddPositions(&w, "jumbo", {{0, 900, 0}});
    LoadStadium();
    // A reference into the live state, so each check below sees the effect of the update just
    // before it.
    const StadiumJumbotronShot& shot = Stadium_GetState()->shot;
    const float eye[3] = {1, 2, 3}, target[3] = {4, 5, 6};
    Stadium_SaveBroadcastCamera(eye, target);
    EXPECT_EQ(shot.savedEye[2], 3.0f);
    EXPECT_EQ(shot.savedTarget[0], 4.0f);
    Stadium_Update(0.1f, 0.1f);
    EXPECT_EQ(Stadium_ApplyJumbotronShot(), 0);
    // The break between periods is not the end of the game.
    g_GameEndState = kSimModePeriodBreak;
    g_SimGameState = kGameStatePeriodEnd;
    Stadium_Update(0.1f, 0.1f);
    EXPECT_EQ(shot.state, 0);
    // Only the game state changes here; the end state is still the period break from above. The
    // shot needs both a game that is over and an end state other than normal.
    g_SimGameState = kGameStateGameOver;
    Stadium_Update(0.1f, 0.1f);
    EXPECT_EQ(shot.state, 1);
    EXPECT_EQ(Stadium_ApplyJumbotronShot(), 1);
    // Back to normal stops the shot although the game state still says game over.
    g_GameEndState = kSimModeNormal;
    Stadium_Update(0.1f, 0.1f);
    EXPECT_EQ(shot.state, 0);
    // Starting by hand takes effect at once, with no update and with the end state normal.
    Stadium_StartJumbotronShot();
    EXPECT_EQ(shot.state, 1);
}

TEST_F(Stadium, AMissingPackageLeavesAnEmptyArena)
{
    Stadium_Load();
    const StadiumState* s = Stadium_GetState();
    EXPECT_EQ(s->arena.count, 0);
    EXPECT_EQ(s->floor.count, 0);
    EXPECT_EQ(s->octree.loaded, 0u);
    EXPECT_EQ(s->shot.available, 0);
    EXPECT_EQ(s->homeGlassAlpha, 1.0f);
    EXPECT_EQ(Draw(), std::vector<std::string>{});
    // Run after an empty draw, to show that updating copes with no materials and no glass.
    Stadium_Update(0.1f, 0.1f);
    EXPECT_EQ(Stadium_FindBasketModel("basketh"), nullptr);
}

// ---- The default data set ----

TEST_F(Stadium, TheDefaultStadiumLoadsWithItsTreeSpotsBoxesAndJumbotron)
{
    const std::vector<uint8_t> bytes = ReadDiscFile("s340.iff");
    ASSERT_FALSE(bytes.empty());
    // Its textures are not what this test looks at.
    EXPECT_EQ(Load("STADIUM", bytes).find("error"), std::string::npos);
    Stadium_Load();
    const StadiumState* s = Stadium_GetState();
    EXPECT_EQ(s->floor.count, 4);
    EXPECT_EQ(s->arena.count, 6);   // the four stands, the scoreboard and the jumbotron
    EXPECT_EQ(s->baskets.count, 2);
    EXPECT_EQ(s->octree.loaded, 1u);
    EXPECT_EQ(s->haveBasketBoxes, 1);
    EXPECT_NE(s->sideline.Get(), nullptr);
    EXPECT_NE(s->crowd.Get(), nullptr);
    EXPECT_NE(s->lights.Get(), nullptr);
    EXPECT_EQ(s->shot.available, 1);
    EXPECT_EQ(s->homeMaterialCount, 1);
    EXPECT_EQ(s->awayMaterialCount, 1);
    // The benches stand where the seats were before the stadium had markers.
    for (int i = 0; i < kStadiumBenchSpots; ++i) {
        ASSERT_NE(Stadium_GetHomeSpot(i), nullptr) << i;
        ASSERT_NE(Stadium_GetAwaySpot(i), nullptr) << i;
        // Spot 0 lies at 365.76 and spot 1 at 457.2, mirrored between the teams. The comparison is
        // exact, so the expected value is computed in float like the position itself.
        EXPECT_EQ(Stadium_GetHomeSpot(i)[2], -(365.76f + 91.44f * float(i))) << i;
        EXPECT_EQ(Stadium_GetAwaySpot(i)[2], 365.76f + 91.44f * float(i)) << i;
        EXPECT_EQ(Stadium_GetHomeSpot(i)[0], 975.36f) << i;
    }
    // Looking at one end the floor layers come first in their order, the
    // tree keeps the stands in view and leaves out the end behind the camera.
    ZkView v;
    ZkView_InitPerspective(&v);
    // The camera looks along positive z, dropping 300 over 2500, about 7 degrees. Centre court is
    // 500 ahead and 600 below, about 50 degrees down, so the logo there falls outside the view.
    const float eye[3] = {0, 600, -500}, target[3] = {0, 300, 2000};
    ZkView_LookAt(&v, eye, target);
    *ZkView_GetCurrent() = v;
    const std::vector<std::string> drawn = Draw();
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + 3),
              (std::vector<std::string>{"floor", "paint", "lines"}));
    // The centre logo lies under the camera's view.
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "centerlogo"), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "stand_pz"), drawn.end());
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "stand_nz"), drawn.end());
}

// ---- Positions ----

TEST_F(Stadium, APositionChunkKeepsAtMostEightAndNoMoreThanItHolds)
{
    std::vector<std::array<float, 3>> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back({float(i), float(10 * i), 0});
    StadiumWriter_AddPositions(&w, "p", twelve);
    EXPECT_EQ(Load("STADIUM", w.bytes), "");
    // Stadium_Load is not called in this test: loading the chunk fills the position list by
    // itself.
    EXPECT_EQ(Stadium_GetPositionCount(), 8);
    // The first eight of the twelve are kept, so the last is i = 7 with y 70, and index 8 gives
    // null.
    EXPECT_EQ(Stadium_GetPosition(7)[1], 70.0f);
    EXPECT_EQ(Stadium_GetPosition(8), nullptr);
    // Freeing the item clears the list.
    ZkRes_UnloadPackage("STADIUM");
    EXPECT_EQ(Stadium_GetPositionCount(), 0);

    // A count above the records is cut to them.
    PackageWriter short3;
    // The last argument is the count written in the chunk: it claims 7 while three records follow.
    StadiumWriter_AddPositions(&short3, "p", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 7);
    EXPECT_EQ(Load("STADIUM2", short3.bytes), "");
    EXPECT_EQ(Stadium_GetPositionCount(), 3);
    EXPECT_EQ(Stadium_GetPosition(2)[2], 9.0f);
}

} // namespace

// The players' lighting asks the arena whether a replay is showing; the
// instant replay's flag is the one the replay control keeps below the arena.
TEST(StadiumReplayView, ThePlayersAreLitForTheReplayWhileAnInstantReplayShows)
{
    // This test does not use the fixture, so it restores the global itself. The checks are
    // expectations rather than assertions so that a failure still reaches the restoring line.
    const int32_t saved = g_SimView.instantReplayShowing;
    g_SimView.instantReplayShowing = 0;
    EXPECT_EQ(Arena_IsReplayView(), 0);
    g_SimView.instantReplayShowing = 1;
    EXPECT_EQ(Arena_IsReplayView(), 1);
    g_SimView.instantReplayShowing = saved;
}
