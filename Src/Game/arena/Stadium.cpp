/*
 * Loads the arena, floor and basket scenes, fixes up their materials by name, and updates and
 * draws the stadium each frame. Stadium_Load fills one shared state, which the other functions
 * read or change. Stadium_Update runs the moving parts, and Stadium_Draw stores the view, the
 * frustum and the visibility flags that the next update and draw use. The jumbotron shot is a
 * small state machine: Stadium_Update starts it once the game is over, and
 * Stadium_ApplyJumbotronShot puts its camera in place. Calls into the rest of the game go through
 * a service table that may be null.
 */
#include "Game/arena/Stadium.h"

#include <cmath>

#include "Game/anim/PlayerModels.h"
#include "Game/arena/ArenaDraw.h"
#include "Game/arena/ArenaTypes.h"
#include "Game/arena/CardStunt.h"
#include "Game/arena/Crowd.h"
#include "Game/arena/Frustum.h"
#include "Game/arena/Octree.h"
#include "Game/arena/Positions.h"
#include "Game/arena/Scoreboard.h"
#include "Game/arena/StadiumParts.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "Game/sim/Referees.h"

namespace {

constexpr uint32_t kTypeScene = ZkRes_FourCC("SCNE");
constexpr uint32_t kTypeData = ZkRes_FourCC("DATA");
constexpr uint32_t kTypeTexture = ZkRes_FourCC("TXTR");
constexpr const char* kPackage = "STADIUM";

// Spot 0 of each bench stands off its marker along the sideline.
constexpr float kHomeSpot0Shift = -250.0f;
constexpr float kAwaySpot0Shift = 750.0f;

// Alpha change per real second: the way from 1.0 down to 0.2 takes 0.8 / 2.5 = 0.32 seconds.
constexpr float kGlassFadeRate = 2.5f;
constexpr float kGlassAlphaLow = 0.2f;
// The eye counts as behind a basket once its z is beyond this distance on either side.
constexpr float kGlassEyeZ = 1350.0f;

// The scoreboard's digit materials, by the names their materials carry.
const char* const kDigitNames[kScoreboardDigitSlots] = {
    "scr_home_d1", "scr_home_d2", "scr_home_d3", "scr_guest_d1", "scr_guest_d2", "scr_guest_d3", "time_d1",
    "time_d2",     "time_d3",     "time_d4",     "time_d5",      "scr_under_1",  "scr_under_0",  "time_dot",
};

// Listed in drawing order, bottom layer first; SetupFloorOrder turns the names into object
// indices.
const char* const kFloorLayers[kStadiumFloorLayers] = {"floor", "paint", "lines", "centerlogo", "topline"};
// The basket boxes of "basketsbb", in the order of the data.
const char* const kBasketBoxNames[kStadiumBasketObjects] = {"basketh_reflected", "basketa_reflected", "basketh",
                                                            "basketa"};

// Arena ids whose jumbotron is never shown.
constexpr int kNoShotArenas[] = {69, 46};

StadiumState s_stadium;
const StadiumServices* s_services = nullptr;

ZkScene* FindScene(const char* package, const char* name)
{
    return static_cast<ZkScene*>(ZkRes_FindItem(package, kTypeScene, name));
}

// These helpers take a null name as no match, since nodes and materials may have no name.
bool Contains(const char* s, const char* part) { return s && ZkString_FindFirstString(s, part) != nullptr; }
bool StartsWith(const char* s, const char* prefix)
{
    return s && ZkString_CompareSensitiveMax(s, prefix, int(ZkString_GetLength(prefix))) == 0;
}
bool Equals(const char* a, const char* b) { return a && b && ZkString_CompareSensitive(a, b) == 0; }
bool EqualsNoCase(const char* a, const char* b) { return a && b && ZkString_CompareInsensitive(a, b) == 0; }

// A lower-case copy of a material name (cut to the buffer).
void LowerName(const ZkMaterial& m, char* out, int size)
{
    // The buffer is ended both before and after the copy, so a missing name gives an empty string
    // and a long one is cut to size - 1 characters.
    out[0] = 0;
    if (m.name)
        ZkString_CopyMax(out, m.name.Get(), size - 1);
    out[size - 1] = 0;
    ZkString_MakeLowercase(out);
}

int GameType() { return g_GameSettings.GameType; }

bool IsChampionshipType() { return GameType() == kGameTypePlayoff || GameType() == kGameTypeSeasonPlayoff; }

void SetColor(ZkMaterial* m, float r, float g, float b, float a)
{
    const float c[4] = {r, g, b, a};
    ZkMaterial_SetColor(m, c);
}

// ---- Load ------------------------------------------------------------------

void ArenaDigitRules(ZkMaterial* m, const char* lower, bool* done)
{
    *done = false;
    // The first slot whose name occurs anywhere in the material's name wins, so a prefix or suffix
    // on the material does not matter. A match sets done, and the caller then skips StandsRules,
    // which could replace the additive blend set here.
    for (int slot = 0; slot < kScoreboardDigitSlots; ++slot) {
        if (!Contains(lower, kDigitNames[slot]))
            continue;
        s_stadium.digitSlots[slot] = m;
        // Slots 11 and 12, the scr_under pair, get a dim yellow; the other slots get full yellow.
        if (slot == 11 || slot == 12)
            SetColor(m, 0.2f, 0.2f, 0.0f, 1.0f);
        else
            SetColor(m, 1.0f, 1.0f, 0.0f, 1.0f);
        if (slot == 12)
            Scoreboard_SetDigit(12, 8, 0);
        ZkMaterial_SetBlendMode(m, kZkBlendAdditive);
        ZkMaterial_SetAlphaRef(m, 0.0f);
        *done = true;
        return;
    }
    if (Contains(lower, "monitor"))
        s_stadium.monitor = m;
    if (Contains(lower, "message_scroll"))
        s_stadium.messageScroll = m;
}

void StandsRules(ZkMaterial* m, const char* lower)
{
    // The order of the tests matters: a name that starts with "xp" but contains "_reflected" is
    // treated as a reflection, and the prefixes are tried before the general rule for translucent
    // parts.
    if (Contains(lower, "_reflected")) {
        ZkMaterial_SetBlendMode(m, kZkBlendAlpha);
        ZkMaterial_SetAlpha(m, 0.2f);
        ZkMaterial_SetSortLayer(m, 0);
    } else if (StartsWith(lower, "xp")) {
        ZkMaterial_SetBlendMode(m, kZkBlendAdditive);
    } else if (StartsWith(lower, "trp")) {
        ZkMaterial_SetBlendMode(m, kZkBlendAlpha);
    } else if (StartsWith(lower, "shadow")) {
        // Shadows keep what the artist gave them.
    } else if (ZkMaterial_GetBlendMode(m) >= kZkBlendAlpha && GameType() != kGameTypeRidOva) {
        // Translucent arena parts become cut-outs that write depth.
        ZkMaterial_SetBlendMode(m, kZkBlendCutOut);
        ZkMaterial_SetDepthWrite(m, 1);
        ZkMaterial_SetAlphaTest(m, 6);
        ZkMaterial_SetAlphaRef(m, 128.0f);
    }
}

void FloorRules(ZkMaterial* m)
{
    // Both flags stay false outside the two playoff game types or without services, so the floor
    // then gets its ordinary look.
    const bool round = IsChampionshipType() && s_services && s_services->isPostseasonRound();
    const bool final = IsChampionshipType() && s_services && s_services->isPostseasonFinal();
    const char* name = m->name ? m->name.Get() : nullptr;
    if (Equals(name, "logo_DOUBLESIDED")) {
        if (round || final) {
            // When the round and the final are both reported, the final's texture is taken.
            auto* logo = static_cast<ZkTexture*>(ZkRes_FindItem("GAMEDATA", kTypeTexture, final ? "pblF" : "pblP"));
            ZkMaterial_SetTexture(m, logo);
        } else {
            // The logo and the ribbon trade places: outside the postseason rounds the logo is
            // hidden and the ribbon stays, and within them it is the other way round.
            ZkMaterial_SetHidden(m, 1);
        }
    } else if ((Equals(name, "ribbon") || Equals(name, "ribbon_DOUBLESIDED")) && (round || final)) {
        ZkMaterial_SetHidden(m, 1);
    }
    // The floor's parts leave no depth behind, so which layer ends up on top depends on the order
    // Stadium_Draw takes from SetupFloorOrder.
    ZkMaterial_SetDepthWrite(m, 0);
    ZkMaterial_SetMipBlend(m, 1);
}

// Chooses the material rules: the floor has its own, the arena tries the digit rules before the
// stands rules, and the baskets get the stands rules alone.
enum StadiumGroupKind { kGroupArena, kGroupFloor, kGroupBaskets };

void ApplyMaterialRules(ZkScene* scene, StadiumGroupKind kind)
{
    if (!scene->materials)
        return;
    // The white goes on before the loop, because afterwards it would wipe out the digits' yellow.
    if (kind == kGroupArena) {
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        ZkScene_SetMaterialColors(scene, white);
    }
    for (uint32_t i = 0; i < scene->materialCount; ++i) {
        ZkMaterial* m = &scene->materials[i];
        char lower[64];
        LowerName(*m, lower, int(sizeof lower));
        if (kind == kGroupFloor) {
            FloorRules(m);
            continue;
        }
        if (kind == kGroupArena) {
            bool digit = false;
            ArenaDigitRules(m, lower, &digit);
            if (digit)
                continue;
        }
        StandsRules(m, lower);
    }
}

// Fills a group's objects from its scene's first nodes and poses them at rest.
int32_t BuildGroup(const char* name, StadiumGroupKind kind, Ptr32<ZkScene>* sceneOut, StadiumObject* objects,
                   int capacity)
{
    ZkScene* scene = FindScene(kPackage, name);
    *sceneOut = scene;
    if (!scene)
        return 0;
    // Nodes past the capacity get no object, and a scene without nodes gives a count of 0. The
    // material rules below still cover the scene's whole material list.
    int count = scene->nodes ? int(scene->nodeCount < uint32_t(capacity) ? scene->nodeCount : uint32_t(capacity)) : 0;
    for (int i = 0; i < count; ++i) {
        ZkSceneNode* node = &scene->nodes[i];
        StadiumObject& o = objects[i];
        // The flags are worked out here once, so the draw passes test a bit rather than the node's
        // name.
        o.flags = kStadiumObjectVisible;
        if (Contains(node->name, "_reflected"))
            o.flags |= kStadiumObjectReflected;
        o.nodeIndex = i;
        o.node = node;
        Arena_PoseNodeAtRest(node);
    }
    ApplyMaterialRules(scene, kind);
    return count;
}

// The four boxes of "basketsbb"; a shorter item counts as none.
const float* FindBasketBoxes()
{
    // The first package named STADIUM decides: if its item is missing, shorter than 4 x 6 floats
    // (96 bytes) or not aligned for floats, the search ends with null and later packages are not
    // tried.
    for (ZkResPackage* p = ZkRes_GetFirstPackage(); p; p = p->next) {
        if (!p->name || ZkString_CompareSensitive(p->name, kPackage) != 0)
            continue;
        const ZkResItem* item = ZkRes_FindItemInPackage(p, kTypeData, "basketsbb");
        if (!item || Data_GetItemSize(item) < kStadiumBasketObjects * 6 * sizeof(float) ||
            reinterpret_cast<uintptr_t>(item->data.Get()) % 4 != 0)
            return nullptr;
        return static_cast<const float*>(item->data.Get());
    }
    return nullptr;
}

Ptr32<ZkMaterial>* AllocMaterialList(int count)
{
    if (count <= 0)
        return nullptr;
    // Four bytes for each entry, the size of a Ptr32. The block belongs to the stadium state and
    // is freed in Stadium_Unload.
    return static_cast<Ptr32<ZkMaterial>*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(count) * 4u));
}

void SetupBasketMaterials()
{
    StadiumState& s = s_stadium;
    ZkScene* scene = s.baskets.scene;
    if (scene && scene->materials) {
        // The first pass only counts, to size the two lists. It must skip and sort materials
        // exactly as the second pass does, or the second would write past a list's end. The counts
        // start from 0 because Stadium_Load cleared the state.
        for (uint32_t i = 0; i < scene->materialCount; ++i) {
            const char* name = scene->materials[i].name;
            if (Contains(name, "_reflected"))
                continue;
            // A material without "_away" in its name counts as home, and so does one with no name.
            ++(Contains(name, "_away") ? s.awayMaterialCount : s.homeMaterialCount);
        }
        s.homeMaterials = AllocMaterialList(s.homeMaterialCount);
        s.awayMaterials = AllocMaterialList(s.awayMaterialCount);
        int home = 0, away = 0;
        for (uint32_t i = 0; i < scene->materialCount; ++i) {
            ZkMaterial* m = &scene->materials[i];
            const char* name = m->name;
            if (Contains(name, "_reflected"))
                continue;
            const bool isAway = Contains(name, "_away");
            ZkMaterial_SetBlendMode(m, kZkBlendAlpha);
            ZkMaterial_SetDepthWrite(m, 1);
            ZkMaterial_SetAlphaTest(m, 6);
            ZkMaterial_SetAlphaRef(m, 0.0f);
            if (Contains(name, "board_glass")) {
                // This undoes the depth write set just above, for the glass alone. If several
                // materials of one side match, the last one is kept as that side's glass.
                ZkMaterial_SetDepthWrite(m, 0);
                (isAway ? s.awayGlass : s.homeGlass) = m;
            }
            Ptr32<ZkMaterial>* list = isAway ? s.awayMaterials.Get() : s.homeMaterials.Get();
            // If a list could not be allocated, the material keeps its settings but is in no list,
            // and SetListAlpha passes over the null list.
            if (list)
                list[isAway ? away++ : home++] = m;
        }
    }

    const float* boxes = FindBasketBoxes();
    if (!boxes) {
        // Without boxes the baskets are still drawn, tested by their nodes' own visibility
        // instead.
        s.haveBasketBoxes = 0;
        return;
    }
    s.haveBasketBoxes = 1;
    for (int i = 0; i < s.baskets.count; ++i) {
        const ZkSceneNode* node = s.baskets.objects[i].node;
        // The boxes come in the data's order and the objects in the scene's, so they are matched
        // by name. The result is stored under the object's index, which is how Stadium_Draw looks
        // it up.
        for (int b = 0; b < kStadiumBasketObjects; ++b) {
            if (!EqualsNoCase(node->name, kBasketBoxNames[b]))
                continue;
            const float* lo = boxes + b * 6;
            const float* hi = lo + 3;
            // The bits of k choose the low or high side of each axis: bit 0 for x, bit 1 for z and
            // bit 2 for y. Corner 5, for example, is (hi x, hi y, lo z). Corners 0 to 3 are the
            // bottom face when lo is the lower point.
            for (int k = 0; k < 8; ++k) {
                float* c = s.basketBoxes[i][k];
                c[0] = k % 2 == 0 ? lo[0] : hi[0];
                c[1] = k < 4 ? lo[1] : hi[1];
                c[2] = (k % 4) < 2 ? lo[2] : hi[2];
            }
            break;
        }
    }
}

void SetupFloorOrder()
{
    StadiumFloorGroup& f = s_stadium.floor;
    // For each layer the first object with its name is taken, without regard to case, and its
    // index is stored at the layer's place in the drawing order.
    for (int i = 0; i < kStadiumFloorLayers; ++i)
        for (int o = 0; o < f.count; ++o)
            if (EqualsNoCase(f.objects[o].node->name, kFloorLayers[i])) {
                f.order[i] = o;
                break;
            }
}

const ZkFontSceneRecord* FindMarker(const ZkScene* scene, const char* name)
{
    if (!scene || !scene->fontRecords)
        return nullptr;
    for (uint32_t i = 0; i < scene->fontRecordCount; ++i)
        if (Equals(scene->fontRecords[i].name, name))
            return &scene->fontRecords[i];
    return nullptr;
}

const float* MarkerPosition(const ZkFontSceneRecord* marker)
{
    // The marker's words are read as floats, with x, y and z first. The result points into the
    // scene itself, so it is good only as long as the scene is loaded.
    return marker ? reinterpret_cast<const float*>(marker->words) : nullptr;
}

void FindSpots()
{
    StadiumState& s = s_stadium;
    for (int i = 0; i < kStadiumBenchSpots; ++i) {
        char home[16], away[16];
        ZkString_PrintfMax(home, int(sizeof home), "homeShape%d", i);
        ZkString_PrintfMax(away, int(sizeof away), "awayShape%d", i);
        const float* h = MarkerPosition(FindMarker(s.arena.scene, home));
        const float* a = MarkerPosition(FindMarker(s.arena.scene, away));
        if (i > 0) {
            // Spots from 1 on point straight at the marker, and stay null when the marker is
            // missing.
            s.homeSpots[i] = h;
            s.awaySpots[i] = a;
            continue;
        }
        // A stadium without a spot-0 marker has no spot 0.
        if (h) {
            // Spot 0 needs a copy in the state, since its z differs from the marker's and the
            // scene's own data must not change. A marker at z = 100 gives -150 for the home bench,
            // and 850 for the away bench.
            s.homeSpot0 = {{h[0], h[1], h[2] + kHomeSpot0Shift}};
            s.homeSpots[0] = s.homeSpot0.position;
        }
        if (a) {
            s.awaySpot0 = {{a[0], a[1], a[2] + kAwaySpot0Shift}};
            s.awaySpots[0] = s.awaySpot0.position;
        }
    }
}

void SetupJumbotronShot()
{
    StadiumJumbotronShot& shot = s_stadium.shot;
    const float* p = Stadium_GetPosition(0);
    shot.available = 0;
    // A position exactly at the origin is taken as no jumbotron at all, and the shot stays
    // unavailable.
    if (!p || (p[0] == 0.0f && p[1] == 0.0f && p[2] == 0.0f))
        return;
    const ArenaRecord* arena = Settings_GetArena();
    if (arena)
        for (int id : kNoShotArenas)
            if (arena->id == id)
                return;
    shot.available = 1;
    for (int k = 0; k < 3; ++k)
        shot.position[k] = p[k];
    const float x = p[0], y = p[1], z = p[2];
    // A display more than 1000 units off centre in x or z is seen from 1100 units nearer the
    // centre, at its own height. One at (3000, 500, 0) has the direction (-1, 0), which puts the
    // eye at (1900, 500, 0).
    if (x < -1000.0f || x > 1000.0f || z < -1000.0f || z > 1000.0f) {
        float dx = -x, dz = -z;
        const float length = std::sqrt(dx * dx + dz * dz);
        if (length != 0.0f) {
            dx /= length;
            dz /= length;
        }
        shot.eye[0] = x + 1100.0f * dx;
        shot.eye[1] = y;
        shot.eye[2] = z + 1100.0f * dz;
    } else {
        // A display near the middle is treated as hanging exactly over the centre, so the eye can
        // look straight down the z axis from 1000 units away.
        shot.position[0] = 0.0f;
        shot.position[2] = 0.0f;
        shot.eye[0] = 0.0f;
        shot.eye[1] = y;
        shot.eye[2] = 1000.0f;
    }
}

// ---- Update ----------------------------------------------------------------

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

void SetListAlpha(const Ptr32<ZkMaterial>* list, int count, float alpha)
{
    if (!list)
        return;
    for (int i = 0; i < count; ++i)
        ZkMaterial_SetAlpha(list[i], alpha);
}

// The glass of the basket behind the camera fades so that the view through
// it stays clear; both come back while the camera is between them.
void UpdateGlass(float realSeconds)
{
    StadiumState& s = s_stadium;
    // Before the first draw there is no view to judge by: the glass stays.
    if (!s.viewCopy)
        return;
    const ZkView& view = s.view;
    // The step uses real time, so the fade does not depend on how fast the simulation runs.
    const float step = kGlassFadeRate * realSeconds;
    const float eyeZ = view.eye[2];
    if (eyeZ < -kGlassEyeZ) {
        s.homeGlassAlpha -= step;
        s.awayGlassAlpha += step;
    } else if (eyeZ > kGlassEyeZ) {
        s.homeGlassAlpha += step;
        s.awayGlassAlpha -= step;
    } else {
        s.homeGlassAlpha += step;
        s.awayGlassAlpha += step;
    }
    // Clamping on each update stops the values from drifting past their limits, so a fade turns
    // round at once when the camera changes ends.
    s.homeGlassAlpha = Clamp(s.homeGlassAlpha, kGlassAlphaLow, 1.0f);
    s.awayGlassAlpha = Clamp(s.awayGlassAlpha, kGlassAlphaLow, 1.0f);
    SetListAlpha(s.homeMaterials, s.homeMaterialCount, s.homeGlassAlpha);
    SetListAlpha(s.awayMaterials, s.awayMaterialCount, s.awayGlassAlpha);

    // The glint: brightest when the camera looks 25 degrees off the court's
    // long axis, fading out 5 degrees either side.
    int32_t h = ZkMath_ATan2Angle(view.camera[8], view.camera[10]);
    // Angles count 65536 to a full turn. Dropping the sign and folding at a quarter turn (16384)
    // makes all four directions about the axis equal: 155 degrees is 28216, which folds to 4552,
    // about 25 degrees.
    h = h < 0 ? -h : h;
    if (h >= 16384)
        h = 32768 - h;
    constexpr int32_t kLo = (20 << 16) / 360, kMid = (25 << 16) / 360, kHi = (30 << 16) / 360,
                      kHalf = (5 << 16) / 360;
    float b = 0.5f;
    if (h > kLo && h < kHi) {
        const int32_t off = h > kMid ? h - kMid : kMid - h;
        // The brightness falls in a straight line from 1.0 at the middle to 0.5 at the edges. At
        // 27 degrees h is 4915, off is 364 and kHalf is 910, so b = 0.5 + 0.5 x 0.6 = 0.8.
        b = 0.5f + 0.5f * (1.0f - float(off) / float(kHalf));
    }
    for (ZkMaterial* glass : {s.homeGlass.Get(), s.awayGlass.Get()})
        if (glass)
            SetColor(glass, b, b, b, 0.3f);
}

// The end-state mode is also set for the break between periods; the game is
// over only once the referees have called it so.
bool GameIsOver() { return s_services && s_services->gameEndState() != 0 && g_SimGameState == kGameStateGameOver; }

// ---- Draw ------------------------------------------------------------------

void DrawIfVisible(ZkSceneNode* node, const ZkView* view)
{
    if (node && node->mesh && ZkSceneNode_IsVisible(node, view))
        Arena_DrawSceneNode(node);
}

} // namespace

void Stadium_Load()
{
    StadiumState& s = s_stadium;
    // The state must be zeroed before the groups are built: SetupBasketMaterials adds to the
    // material counts, and anything not found below has to read as null or 0.
    ZkMem_Set(&s, 0, sizeof s);
    // This comes before the groups, because the material rules set a digit of slot 12 while the
    // arena is built.
    Scoreboard_Clear();

    s.arena.count = BuildGroup("arena", kGroupArena, &s.arena.scene, s.arena.objects, kStadiumArenaObjects);
    s.floor.count = BuildGroup("floor", kGroupFloor, &s.floor.scene, s.floor.objects, kStadiumFloorObjects);
    s.baskets.count =
        BuildGroup("baskets", kGroupBaskets, &s.baskets.scene, s.baskets.objects, kStadiumBasketObjects);
    s.lights = FindScene(kPackage, "lights");
    // From here on the setup works on the scenes and objects that the three BuildGroup calls have
    // just stored, so it cannot move above them.
    SetupBasketMaterials();
    SetupFloorOrder();

    ZkMem_Set(&s.octree, 0, sizeof s.octree);
    // Without a loaded tree Stadium_Draw goes through the arena's objects one by one.
    if (s.arena.scene && Octree_Load(&s.octree, s.arena.scene, "stadium"))
        Octree_Bind(&s.octree, s.arena.scene);

    FindSpots();
    Basket_Load();
    Banner_Setup(s.arena.scene);
    Crowd_Init();
    s.crowd = FindScene(kPackage, "CrowdQuad");
    if (s.crowd)
        Crowd_Load(s.crowd);
    s.sideline = FindScene(nullptr, "sideline");
    Cards_Load();
    // The monitor was found by the arena's material rules; an arena without such a material gets
    // no display.
    if (s.monitor) {
        Jumbo_Clear();
        Jumbo_AddDisplay(32, 32, s.monitor, 0.066f);
    }
    StatBoards_Setup();
    SetupJumbotronShot();

    s.homeGlassAlpha = 1.0f;
    s.awayGlassAlpha = 1.0f;
    // The boards start as visible because the first draw reads this flag before any visibility
    // test has been made.
    s.statBoardsVisible = 1;
    s.jumbotronVisible = 0;
    if (s.lights)
        Markers_ScanScene(s.lights);
    if (s.crowd)
        Markers_ScanScene(s.crowd);
}

void Stadium_Unload()
{
    StadiumState& s = s_stadium;
    // The parts are released while the state still holds their pointers, and the state is zeroed
    // last. The scenes themselves are not freed here; only the pointers to them are dropped.
    Octree_Free(&s.octree);
    Crowd_Unload();
    Basket_Free();
    Banner_Free();
    Jumbo_Free();
    if (s.homeMaterials)
        ZkHeap_Free(s.homeMaterials.Get());
    if (s.awayMaterials)
        ZkHeap_Free(s.awayMaterials.Get());
    // With the pointers cleared, a second unload has no material list left to free again.
    ZkMem_Set(&s, 0, sizeof s);
}

// The players are lit with the replay's light base while either replay shows.
int Arena_IsReplayView() { return Replay_IsShowing(); }

void Stadium_Update(float simSeconds, float realSeconds)
{
    StadiumState& s = s_stadium;
    Crowd_Update(simSeconds);
    // The cards stand still while a replay shows, and Stadium_Draw leaves them out too.
    if (!Replay_IsShowing())
        Cards_Update(simSeconds);
    Basket_Update(simSeconds);
    Banner_Update(simSeconds);
    FtArrow_Update(simSeconds);
    Scoreboard_Update();

    // The flag comes from the last Stadium_Draw, so a screen that was out of view then costs no
    // update now.
    if (s.jumbotronVisible && s.monitor) {
        if (!GameIsOver())
            Jumbo_ShowLiveVideo(s.monitor);
        else
            Jumbo_Update(simSeconds);
    }

    if (s.shot.available) {
        if (g_SimPeriod > 0 && GameIsOver()) {
            // Starting the shot sets the state to 1, which keeps the following updates from
            // starting it again. The state returns to 0 once the game no longer counts as over,
            // ready for the next one.
            if (s.shot.state == 0)
                Stadium_StartJumbotronShot();
        } else {
            s.shot.state = 0;
        }
    }
    UpdateGlass(realSeconds);
}

void Stadium_Draw()
{
    StadiumState& s = s_stadium;
    // The copy outlives the draw, so the next UpdateGlass can judge by it. Setting viewCopy is
    // what tells it that a view exists.
    ZkView_CopyCurrent(&s.view);
    s.viewCopy = &s.view;
    Frustum_Build(&s.frustum, &s.view);
    const ZkView* view = ZkView_GetCurrent();

    for (int i = 0; i < s.floor.count; ++i) {
        // The floor goes first and in layer order, not in the scene's order. The range check also
        // keeps an empty floor from reading an object.
        const int o = s.floor.order[i];
        if (o >= 0 && o < s.floor.count)
            DrawIfVisible(s.floor.objects[o].node, view);
    }

    if (s.octree.loaded) {
        Octree_Draw(&s.octree, &s.frustum);
    } else {
        // Reflections first, so that they lie under the opaque arena.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < s.arena.count; ++i) {
                const StadiumObject& o = s.arena.objects[i];
                if (((o.flags & kStadiumObjectReflected) != 0) == (pass == 0))
                    DrawIfVisible(o.node, view);
            }
    }

    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < s.baskets.count; ++i) {
            const StadiumObject& o = s.baskets.objects[i];
            // Reflected baskets are drawn in pass 0 and the real ones in pass 1, as with the
            // arena's objects.
            if (((o.flags & kStadiumObjectReflected) != 0) != (pass == 0))
                continue;
            if (s.haveBasketBoxes)
                Frustum_DrawNodeInBox(&s.frustum, o.node, s.basketBoxes[i]);
            else
                DrawIfVisible(o.node, view);
        }
    Basket_DrawNets();

    ZkScene* sideline = s.sideline;
    // Practice and kGameTypeRidOva games are drawn without the sideline scene.
    if (sideline && sideline->nodes && GameType() != kGameTypePractice && GameType() != kGameTypeRidOva)
        for (uint32_t i = 0; i < sideline->nodeCount; ++i)
            DrawIfVisible(&sideline->nodes[i], view);

    Crowd_Draw(&s.frustum);
    if (!Replay_IsShowing())
        Cards_Draw();
    if (s.statBoardsVisible)
        StatBoards_Draw();

    // Both flags are worked out after the drawing, from this frame's view, and take effect in the
    // next update and draw. One position whose 50-unit sphere touches the frustum is enough for
    // the jumbotron.
    s.jumbotronVisible = 0;
    for (int i = 0; i < Stadium_GetPositionCount(); ++i)
        if (Frustum_TestSphere(&s.frustum, Stadium_GetPosition(i), 50.0f))
            s.jumbotronVisible = 1;
    s.statBoardsVisible = StatBoards_TestVisible();
}

void Game_DrawArena() { Stadium_Draw(); }

const StadiumState* Stadium_GetState() { return &s_stadium; }

ZkSceneNode* Stadium_FindBasketModel(const char* name)
{
    const StadiumBasketGroup& b = s_stadium.baskets;
    // Only the entries the basket scene filled.
    for (int i = 0; i < b.count; ++i)
        if (b.objects[i].node && EqualsNoCase(b.objects[i].node->name, name))
            return b.objects[i].node;
    Game_DebugPrintf("StadiumNew error: Couldn't find basket model '%s'\n", name ? name : "");
    return nullptr;
}

ZkScene* Stadium_GetBasketScene() { return s_stadium.baskets.scene; }

const StadiumFrustum* Stadium_GetFrustum() { return &s_stadium.frustum; }

const float* Stadium_GetHomeSpot(int index)
{
    // Null comes back both for an index out of range and for a spot without a marker. The copying
    // functions below fill in a place instead.
    return index >= 0 && index < kStadiumBenchSpots ? s_stadium.homeSpots[index].Get() : nullptr;
}

const float* Stadium_GetAwaySpot(int index)
{
    return index >= 0 && index < kStadiumBenchSpots ? s_stadium.awaySpots[index].Get() : nullptr;
}

namespace {

// Without a stadium marker a bench seat lines the positive sideline, a yard
// from the next, the home bench toward -z and the away bench toward +z.
void CopySpot(const float* spot, int index, float zSign, float* out)
{
    if (spot) {
        for (int k = 0; k < 3; ++k)
            out[k] = spot[k];
        return;
    }
    // An index out of range has no marker either, and takes the place of seat 0.
    if (index < 0 || index >= kStadiumBenchSpots)
        index = 0;
    out[0] = 975.36f;
    out[1] = 0.0f;
    // Seat 2 lies at 365.76 + 2 x 91.44 = 548.64 from the middle, so z is -548.64 for the home
    // bench and 548.64 for the away bench.
    out[2] = zSign * (365.76f + 91.44f * float(index));
}

} // namespace

void Stadium_CopyHomeSpot(int index, float* out) { CopySpot(Stadium_GetHomeSpot(index), index, -1.0f, out); }
void Stadium_CopyAwaySpot(int index, float* out) { CopySpot(Stadium_GetAwaySpot(index), index, 1.0f, out); }

void Stadium_SaveBroadcastCamera(const float eye[3], const float target[3])
{
    // These values are only stored here; Stadium_StartJumbotronShot hands them on when the shot
    // begins, so they must be saved before that.
    for (int k = 0; k < 3; ++k) {
        s_stadium.shot.savedEye[k] = eye[k];
        s_stadium.shot.savedTarget[k] = target[k];
    }
}

int Stadium_ApplyJumbotronShot()
{
    StadiumJumbotronShot& shot = s_stadium.shot;
    if (!shot.available)
        return 0;
    // While the state is 1, each call sets the shot's eye and target again. The return value is 1
    // then even without services, and otherwise it is the state itself.
    if (shot.state == 1) {
        if (s_services)
            s_services->setArenaView(shot.eye, shot.position);
        return 1;
    }
    return shot.state;
}

void Stadium_StartJumbotronShot()
{
    StadiumJumbotronShot& shot = s_stadium.shot;
    if (!shot.available)
        return;
    // The state changes even when there is no monitor or no service table, so the shot counts as
    // started in those cases too.
    shot.state = 1;
    if (s_stadium.monitor)
        Jumbo_RestoreDotMaterial(s_stadium.monitor);
    if (s_services)
        s_services->setupArenaView(shot.savedEye, shot.savedTarget);
}

// Only the pointer is kept, so the table must outlive its use. It lies outside the stadium state,
// so loading and unloading leave it alone. FloorRules asks it about the postseason during
// Stadium_Load, so it has to be set before that for the floor to show the right logo.
void Stadium_SetServices(const StadiumServices* services) { s_services = services; }
