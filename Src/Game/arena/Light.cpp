/*
 * Picks the light set for the stadium, prepares and applies the players' sets, samples the court
 * lightmap and builds a highlight texture. s_light carries state between calls: Light_InitStadium
 * chooses the current set and the lightmap pointer, Light_PreparePlayerSets refreshes the working
 * copies for the frame, and Light_ApplyPlayerSet then tints and applies one of them.
 * Light_LoadLightmapPackage has to come before Light_InitStadium, which looks the lightmap up in
 * that package. The sphere map has separate state and is drawn once, from the specular set as it
 * stands when Light_CreateSphereMap runs.
 */
#include "Game/arena/Light.h"

#include <cmath>

#include "Game/anim/PlayerModels.h"
#include "Game/arena/GameArena.h"
#include "Game/arena/Lights.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"
#include "Game/sim/SimDriver.h"

namespace {

constexpr uint32_t kTypeLite = ZkRes_FourCC("LITE");
constexpr uint32_t kTypeData = ZkRes_FourCC("DATA");
constexpr const char* kLightmapPackage = "LIGHTMAP";
constexpr const char* kHostFile = "pc:LitData.dat";
// A host file longer than the table replaces only the first three sets.
constexpr uint32_t kHostFileShortRead = 3 * sizeof(LIGHT_GROUP);
constexpr int kStadiumLightingModel = 3;
// The court the lightmap spans, in centimetres from its near corner.
constexpr float kCourtHalfWidth = 762.0f;
constexpr float kCourtHalfLength = 1432.56f;
// One over the court's size times the cell count: 0.000656168 is 1/1524, so x = -762 gives u = 0,
// x = 0 gives 16 and x = 762 gives 32. The next scale does the same for z, with 0 to 64 over
// 2865.12 cm.
constexpr float kLightmapUScale = 0.000656168f * kLightmapRows;
constexpr float kLightmapVScale = 0.0003490255f * kLightmapColumns;
// Street courts have their "lightinfo" entries after the 31 arenas'.
constexpr uint32_t kArenaEntries = 31;
constexpr uint32_t kStreetFirst = 600;
constexpr uint32_t kStreetLast = 699;

constexpr LIGHT_GROUP_LIGHT Lit(float x, float y, float z, float intensity, float shininess = 0.0f,
                                float specular = 0.0f, float specularGrey = 0.0f)
{
    return {{1, 1, 1, 0}, {x, y, z}, intensity, shininess, specular, {specularGrey, specularGrey, specularGrey, 0}};
}

constexpr LIGHT_GROUP Set(float r, float g, float b, float intensity, LIGHT_GROUP_LIGHT l0, LIGHT_GROUP_LIGHT l1,
                          LIGHT_GROUP_LIGHT l2)
{
    return {{r, g, b, 0}, intensity, 3, {l0, l1, l2, LIGHT_GROUP_LIGHT{}}};
}

// current is never null: it points at arenaSet or at the table's first set, and both live as long
// as the program. lightmap is borrowed, either from the loaded package or from the caller of
// Light_SetLightmap.
struct LightState {
    const LIGHT_GROUP* current;                 // the set the stadium is lit with
    LIGHT_GROUP arenaSet;                       // the arena's "lightinfo" entry, when it has one
    const uint8_t* lightmap;                    // kLightmapBytes of cells, or null
    LIGHT_GROUP working[eLightSetIndex_end];    // the players' sets of this frame
};

LightState s_light = {&g_LightSets[0], {}, nullptr, {}};

struct SphereMap {
    int32_t created;
    ZkTexture texture;
    float* table;                               // kSphereMapEntries x {m, L}
};

SphereMap s_sphere{};

ZkResTypeHandler s_handler;
bool s_registered = false;

// d' = (R0.d, R1.d, R2.d) with the rows of the view's camera matrix.
void RotateToCamera(const ZkView* view, float direction[3])
{
    const float* m = view->camera;
    float out[3];
    for (int r = 0; r < 3; ++r)
        out[r] = m[r * 4 + 0] * direction[0] + m[r * 4 + 1] * direction[1] + m[r * 4 + 2] * direction[2];
    for (int k = 0; k < 3; ++k)
        direction[k] = out[k];
}

int ClampedCount(const LIGHT_GROUP& set)
{
    // A host-file set may carry any count, so it is limited to the four lights there is room for:
    // -1 becomes 0 and 9 becomes 4.
    return set.lightCount < 0 ? 0 : (set.lightCount > 4 ? 4 : set.lightCount);
}

// The arena's own set from "lightinfo", when the item holds a whole entry
// for it with a usable light count.
const LIGHT_GROUP* FindArenaSet()
{
    const ArenaRecord* arena = Settings_GetArena();
    if (!arena)
        return nullptr;
    const ZkResItem* item = ZkRes_FindItemRecord(nullptr, kTypeLite, "lightinfo");
    if (!item || !item->data)
        return nullptr;
    const uint32_t entry = uint32_t(Light_GetArenaEntryIndex(arena->id));
    const uint32_t size = Data_GetItemSize(item);
    // The division counts whole entries only: arena 600 uses entry 31 and so needs an item of at
    // least 32 * 248 = 7936 bytes.
    if (size / sizeof(LIGHT_GROUP) <= entry)
        return nullptr;
    ZkMem_Copy(&s_light.arenaSet, static_cast<const uint8_t*>(item->data.Get()) + entry * sizeof(LIGHT_GROUP),
               sizeof(LIGHT_GROUP));
    if (s_light.arenaSet.lightCount < 0 || s_light.arenaSet.lightCount > 4)
        return nullptr;
    return &s_light.arenaSet;
}

// Overwrites the front of g_LightSets in place. A file no longer than the table's 1736 bytes is
// read whole, and sets past its end keep their values; one of 2000 bytes is cut to 3 * 248 = 744.
// A missing or empty file changes nothing.
void ReadHostFile()
{
    const int32_t size = ZkFile_GetSize(kHostFile);
    ZkFile file;
    if (size < 0 || !ZkFile_Open(&file, kHostFile))
        return;
    uint32_t n = uint32_t(size);
    if (n > sizeof g_LightSets)
        n = kHostFileShortRead;
    if (n)
        ZkFile_Read(&file, g_LightSets, n);
    ZkFile_Close(&file);
}

int LoadItem(ZkResItem* item) { return item ? 1 : 0; }

const ZkResHeldItemKind s_kind = {LoadItem, ZkRes_FreeHeldItem};

int ReadChunk(ZkFile* file, const ZkResChunkHeader* header) { return ZkRes_ReadHeldItem(file, header, &s_kind); }

// Cells are stored row by row, three bytes each: u = 2, v = 5 is cell 133, at byte 399. Without a
// map each channel is 128, which the sampler turns into 128/127, about 1.008.
void Cell(int u, int v, const uint8_t* map, float out[3])
{
    if (!map) {
        out[0] = out[1] = out[2] = 128.0f;
        return;
    }
    int index = u * kLightmapColumns + v;
    if (u < 0 || u >= kLightmapRows || v < 0 || v >= kLightmapColumns)
        index = kLightmapOutsideCell;
    for (int k = 0; k < 3; ++k)
        out[k] = float(map[index * 3 + k]);
}

// fill(k, a, b) of the sphere map's table: bisects the vertical component
// until the entries between two filled ones are found.
void FillSphereTable(float* table, int k, float a, float b, int depth)
{
    // m is the vertical component of a unit direction and q its horizontal length. L equals sqrt(2
    // + 2m), and q / L is the distance from the map's centre: 0 for straight up, nearing 1 for
    // straight down.
    const float m = (a + b) * 0.5f;
    const float q = std::sqrt(1.0f - m * m);
    const float L = std::sqrt(q * q + (m + 1.0f) * (m + 1.0f));
    // For m = -0.5, q is 0.866 and L is 1, so the entry is int(110.85) = 110. Landing in the
    // parent's entry k ends the branch, as there is nothing finer to fill there.
    const int j = int(q / L * float(kSphereMapEntries));
    // The halving stops long before this depth; it only guards the stack.
    if (j == k || depth > 40 || j < 0 || j >= kSphereMapEntries)
        return;
    table[j * 2] = m;
    table[j * 2 + 1] = L;
    FillSphereTable(table, j, a, m, depth + 1);
    FillSphereTable(table, j, m, b, depth + 1);
}

// Treats each pixel as a direction, sums the highlights it receives and stores a grey level. The
// lights come from g_LightSets in world directions, not from the camera-turned working copies.
void RenderSphereMap()
{
    const LIGHT_GROUP& highlights = g_LightSets[eLightSetIndex_Specular];
    const int count = ClampedCount(highlights);
    uint8_t* pixels = s_sphere.texture.pixels.Get();
    for (int i = 0; i < kSphereMapSize; ++i)
        for (int j = 0; j < kSphereMapSize; ++j) {
            const float x = -1.0f + float(j) * 2.0f / float(kSphereMapSize);
            const float z = -1.0f + float(i) * 2.0f / float(kSphereMapSize);
            const int k = int(std::sqrt(x * x + z * z) * float(kSphereMapEntries));
            // Pixels outside the unit circle, such as the corners, have no table entry and keep
            // this straight-down direction.
            float d[3] = {0.0f, -1.0f, 0.0f};
            if (k < kSphereMapEntries) {
                const float m = s_sphere.table[k * 2], L = s_sphere.table[k * 2 + 1];
                d[0] = x * L, d[1] = m, d[2] = z * L;
            }
            float intensity = 0.0f;
            for (int l = 0; l < count; ++l) {
                const LIGHT_GROUP_LIGHT& light = highlights.lights[l];
                const float e = light.direction[0] * d[0] + light.direction[1] * d[1] + light.direction[2] * d[2];
                // Lights facing away add nothing; a negative base with a fractional exponent would
                // also make std::pow return NaN.
                if (e >= 0.0f)
                    intensity += std::pow(e, light.shininess) * light.specularIntensity;
            }
            const float grey = intensity * 255.0f;
            // Clamped before the cast so that bright sums do not wrap. With the built-in specular
            // set the centre pixel gets about 0.278 + 0.056 = 0.334 from the first two lights and
            // stores 85; the third points down and is skipped.
            pixels[i * kSphereMapSize + j] = uint8_t(grey >= 255.0f ? 255 : (grey <= 0.0f ? 0 : int(grey)));
        }
}

} // namespace

const LIGHT_GROUP kLightBuiltInSets[eLightSetIndex_end] = {
    Set(0.66f, 0.69f, 0.67f, 0.70f, Lit(-0.069f, -0.996f, -0.052f, 0.170f), Lit(-0.036f, 0.884f, 0.465f, 0.659f),
        Lit(0.428f, 0.872f, 0.236f, 0.839f)),
    Set(0.68f, 0.69f, 0.67f, 0.69f, Lit(-0.031f, -0.999f, 0.012f, 0.070f), Lit(-0.036f, 0.884f, 0.466f, 0.319f),
        Lit(0.418f, 0.879f, 0.232f, 0.608f)),
    Set(0.76f, 0.68f, 0.55f, 0.61f, Lit(0.042f, -0.999f, 0.011f, 0.200f), Lit(-0.047f, 0.881f, 0.470f, 0.439f),
        Lit(0.413f, 0.881f, 0.232f, 0.739f)),
    Set(0.66f, 0.66f, 0.67f, 0.70f, Lit(-0.055f, -0.998f, -0.042f, 0.148f), Lit(0.053f, 0.736f, 0.674f, 0.559f),
        Lit(0.429f, 0.877f, 0.218f, 0.816f)),
    Set(0.66f, 0.66f, 0.67f, 0.699f, Lit(-0.031f, -0.999f, 0.012f, 0.149f), Lit(0.067f, 0.738f, 0.671f, 0.559f),
        Lit(0.420f, 0.881f, 0.218f, 0.816f)),
    Set(0.77f, 0.69f, 0.56f, 0.61f, Lit(0.042f, -0.999f, 0.011f, 0.188f), Lit(-0.044f, 0.887f, 0.459f, 0.729f),
        Lit(0.429f, 0.875f, 0.224f, 0.669f)),
    Set(0.66f, 0.69f, 0.67f, 0.70f, Lit(-0.040f, 0.998f, 0.037f, 0.188f, 3.6f, 0.28f, 1.0f),
        Lit(-0.374f, 0.911f, -0.167f, 0.659f, 5.0f, 0.09f, 1.0f), Lit(0.013f, -0.997f, -0.070f, 0.839f, 2.5f, 0.029f, 1.0f)),
};

LIGHT_GROUP g_LightSets[eLightSetIndex_end] = {
    kLightBuiltInSets[0], kLightBuiltInSets[1], kLightBuiltInSets[2], kLightBuiltInSets[3],
    kLightBuiltInSets[4], kLightBuiltInSets[5], kLightBuiltInSets[6],
};

// Ids 0 to 30 map to themselves and 600 to 699 to entries 31 to 130, so 605 gives 36. Any other id
// shares entry 0.
int Light_GetArenaEntryIndex(uint32_t arenaId)
{
    if (arenaId < kArenaEntries)
        return int(arenaId);
    if (arenaId >= kStreetFirst && arenaId <= kStreetLast)
        return int(kArenaEntries + arenaId - kStreetFirst);
    return 0;
}

void Light_LoadLightmapPackage()
{
    // Cleared first, so a missing file leaves no pointer from the previous arena.
    s_light.lightmap = nullptr;
    const ArenaRecord* arena = Settings_GetArena();
    char name[16];
    ZkString_PrintfMax(name, sizeof name, "slit%03d.iff", arena ? int(arena->id) : 0);
    ZkFile file;
    // Opening the file just tests that it exists; the package loader is given the name, not this
    // handle.
    if (!ZkFile_Open(&file, name))
        return;
    ZkFile_Close(&file);
    static ZkResPackage s_package;
    ZkRes_LoadPackage(kLightmapPackage, name, &s_package, nullptr, nullptr);
}

// Keeps the pointer without copying, so the kLightmapBytes cells must stay alive until the pointer
// is replaced or the stadium is shut down.
void Light_SetLightmap(const uint8_t* cells) { s_light.lightmap = cells; }

void Light_InitStadium()
{
    Game_InitSceneLights();
    ReadHostFile();
    // A lightmap shorter than its grid would be read past its end: none.
    const ZkResItem* map = ZkRes_FindItemRecord(kLightmapPackage, kTypeData, "LightMap");
    s_light.lightmap = map && map->data && Data_GetItemSize(map) >= kLightmapBytes
                           ? static_cast<const uint8_t*>(map->data.Get())
                           : nullptr;
    const LIGHT_GROUP* arena = FindArenaSet();
    s_light.current = arena ? arena : &g_LightSets[0];
    Game_SetSceneLights(s_light.current);
    ZkVu1_SetLightingModel(kStadiumLightingModel);
    ZkVu1_SetColoredLights(true);
}

void Light_ShutdownStadium()
{
    ZkRes_UnloadPackage(kLightmapPackage);
    s_light.lightmap = nullptr;
    s_light.current = &g_LightSets[0];
    Game_DisableSceneLights();
}

void Light_ApplyStadiumLights(ZkView* view)
{
    const ArenaRecord* arena = Settings_GetArena();
    // Here the scene light set is applied as it was last set, with neither the camera turn nor the
    // replaced highlight values below.
    if (g_PregameSeqActive && arena && arena->venueFlag) {
        Game_ApplySceneLights(view);
        return;
    }
    const LIGHT_GROUP& from = *s_light.current;
    // Built in a local copy so that the current set keeps its world directions; turning it in
    // place would add up over calls.
    LIGHT_GROUP set{};
    for (int k = 0; k < 4; ++k)
        set.ambientColor[k] = from.ambientColor[k];
    set.ambientIntensity = from.ambientIntensity;
    set.lightCount = from.lightCount;
    const int count = ClampedCount(from);
    for (int i = 0; i < count; ++i) {
        const LIGHT_GROUP_LIGHT& l = from.lights[i];
        LIGHT_GROUP_LIGHT& out = set.lights[i];
        for (int k = 0; k < 4; ++k)
            out.color[k] = l.color[k];
        for (int k = 0; k < 3; ++k)
            out.direction[k] = l.direction[k];
        out.intensity = l.intensity;
        out.shininess = 0.1f;
        out.specularIntensity = 0.0f;
        out.specularColor[0] = out.specularColor[1] = out.specularColor[2] = out.specularColor[3] = 1.0f;
        // The key light stays in the world; the others follow the camera.
        if (i >= 1 && view)
            RotateToCamera(view, out.direction);
    }
    Game_SetSceneLights(&set);
    Game_ApplySceneLights(view);
}

void Light_ApplyCurrentSet() { Game_SetSceneLights(s_light.current); }

void Light_PreparePlayerSets(ZkView* view)
{
    // Copied afresh each time, so the turned directions of the previous frame do not accumulate.
    // Without a view the sets stay in world space.
    ZkMem_Copy(s_light.working, g_LightSets, sizeof s_light.working);
    if (!view)
        return;
    for (LIGHT_GROUP& set : s_light.working) {
        const int count = ClampedCount(set);
        // Lights 0 and 1 keep their world directions; unlike the stadium set, the turn starts at
        // light 2.
        for (int i = 2; i < count; ++i)
            RotateToCamera(view, set.lights[i].direction);
    }
}

void Light_ApplyPlayerSet(int kind, ZkView* view, const float position[3])
{
    // Kinds 0, 1 and anything out of range use Head, 3 and 4 use ReplayHead, and 2, 5 and 6 index
    // their own set.
    int index = kind == 1 ? eLightSetIndex_Head : (kind == 4 ? eLightSetIndex_ReplayHead : kind);
    if (index < 0 || index >= eLightSetIndex_end)
        index = eLightSetIndex_Head;
    LIGHT_GROUP& set = s_light.working[index];
    // The base colour comes from g_LightSets, not from the working copy, so several calls in one
    // frame each tint the original colour instead of an already tinted one.
    const LIGHT_GROUP_LIGHT& table = g_LightSets[index].lights[0];
    if (index == eLightSetIndex_Uniform || index == eLightSetIndex_ReplayUniform) {
        float sample[3] = {128.0f / 127.0f, 128.0f / 127.0f, 128.0f / 127.0f};
        if (position)
            Light_SampleLightmap(position, sample);
        for (int k = 0; k < 3; ++k)
            set.lights[0].color[k] = table.color[k] * sample[k];
    } else {
        for (int k = 0; k < 4; ++k)
            set.lights[0].color[k] = table.color[k];
    }
    Game_SetSceneLights(&set);
    Game_ApplySceneLights(view);
    if (view)
        ZkView_Apply(view);
}

void Light_SampleLightmap(const float position[3], float out[3])
{
    // Far off the court the truncation would overflow: such points are held
    // where they still read the outside cell.
    auto held = [](float x) { return x > 1000.0f ? 1000.0f : (x < -1000.0f || x != x ? -1000.0f : x); };
    // NaN fails both range comparisons and is caught by x != x, so it too ends at -1000, outside
    // the grid.
    const float u = held((position[0] + kCourtHalfWidth) * kLightmapUScale);
    const float v = held((position[2] + kCourtHalfLength) * kLightmapVScale);
    const int iu = int(u), iv = int(v);
    // At x = -750, u is 12 * 0.021 = 0.25, so row 0 weighs 0.75 and row 1 0.25. In the last row or
    // column the neighbour lies off the grid and Cell supplies the outside cell.
    const float fu = u - float(iu), fv = v - float(iv);
    float c00[3], c10[3], c01[3], c11[3];
    Cell(iu, iv, s_light.lightmap, c00);
    Cell(iu + 1, iv, s_light.lightmap, c10);
    Cell(iu, iv + 1, s_light.lightmap, c01);
    Cell(iu + 1, iv + 1, s_light.lightmap, c11);
    for (int k = 0; k < 3; ++k) {
        const float a = c00[k] * (1.0f - fu) + c10[k] * fu;
        const float b = c01[k] * (1.0f - fu) + c11[k] * fu;
        // Byte 127 becomes 1.0 and 255 about 2.0, so bright cells can raise a light above its own
        // colour.
        out[k] = (a * (1.0f - fv) + b * fv) * (1.0f / 127.0f);
    }
}

const LIGHT_GROUP* Light_GetCurrentSet() { return s_light.current; }

const LIGHT_GROUP* Light_GetPlayerSet(int index)
{
    return index >= 0 && index < eLightSetIndex_end ? &s_light.working[index] : nullptr;
}

void Light_CreateSphereMap()
{
    if (s_sphere.created)
        return;
    ZkTexture& t = s_sphere.texture;
    ZkTexture_InitEmpty(&t, kSphereMapSize, kSphereMapSize, 8, 1);
    t.name = "SphereMap";
    t.flags = kZkTextureLoaded;
    t.pixelBytes = kSphereMapSize * kSphereMapSize;
    t.clut = ZkClut_GetGrey256();
    // If either allocation fails, created stays 0, so the getters keep returning null and a later
    // call tries again.
    if (!ZkTexture_AllocPixels(&t))
        return;
    s_sphere.table = static_cast<float*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), kSphereMapEntries * 2 * sizeof(float)));
    if (!s_sphere.table) {
        ZkTexture_FreePixels(&t);
        return;
    }
    ZkMem_Set(s_sphere.table, 0, kSphereMapEntries * 2 * sizeof(float));
    s_sphere.table[0] = 1.0f;
    s_sphere.table[1] = 0.5f;
    // The horizon, m = 0, has q = 1 and L = sqrt(2), which puts it at int(90.5) = 90. It is seeded
    // by hand because the two fills start on either side of it with 90 as their parent entry.
    const int diagonal = int(0.70710678f * float(kSphereMapEntries));
    s_sphere.table[diagonal * 2] = 0.0f;
    s_sphere.table[diagonal * 2 + 1] = std::sqrt(2.0f);
    FillSphereTable(s_sphere.table, diagonal, -1.0f, 0.0f, 0);
    FillSphereTable(s_sphere.table, diagonal, 0.0f, 1.0f, 0);
    RenderSphereMap();
    s_sphere.created = 1;
}

void Light_FreeSphereMap()
{
    if (!s_sphere.created)
        return;
    ZkTexture_FreePixels(&s_sphere.texture);
    ZkHeap_Free(s_sphere.table);
    s_sphere = SphereMap{};
}

void Light_UpdateSphereMap() {}

ZkTexture* Light_GetSphereMap() { return s_sphere.created ? &s_sphere.texture : nullptr; }

const float* Light_GetSphereMapTable() { return s_sphere.created ? s_sphere.table : nullptr; }

void Light_RegisterChunks()
{
    // There is one handler object, so it is not registered again until it has been removed.
    if (s_registered)
        return;
    ZkRes_RegisterTypeHandler(&s_handler, kTypeLite, ReadChunk);
    s_registered = true;
}

void Light_UnregisterChunks()
{
    if (!s_registered)
        return;
    ZkRes_UnregisterTypeHandler(&s_handler);
    s_registered = false;
}

// The names the game lifecycle, the start-up and the player models call.
void Lights_RegisterChunkType() { Light_RegisterChunks(); }
void Lights_UnregisterChunkType() { Light_UnregisterChunks(); }
void Arena_SetupLighting() { Light_LoadLightmapPackage(); }
void Arena_LoadLightInfo() { Light_InitStadium(); }
void Arena_ShutdownLighting() { Light_ShutdownStadium(); }
ZkTexture* Light_GetSphereMapTexture() { return Light_GetSphereMap(); }
void Light_PrepareLightSets(ZkView* view) { Light_PreparePlayerSets(view); }
void Light_SelectLightSet(int set, ZkView* view, const float position[3]) { Light_ApplyPlayerSet(set, view, position); }
