/*
 * Sets up and draws the cheerleaders, who share one model per level of detail and differ by
 * palette and height. Cheer_LoadPackages picks a uniform set and loads the packages. Cheer_Init
 * then finds the assets, builds a palette, two looks and draw packets for each member, and marks
 * the squad ready. The draw puts her looks on the shared model, draws it and registers her shadow.
 * All of this works on s_squad, and the ready flag gates drawing and the height factors. The face
 * package is loaded separately and has to be in place before Cheer_Init looks up the faces.
 */
#include "Game/arena/Cheer.h"

#include "Game/anim/Model.h"
#include "Game/anim/PlayerModels.h"
#include "Game/arena/GameArena.h"
#include "Game/arena/SidelineModel.h"
#include "Game/arena/StadiumParts.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"

namespace {

CheerSquad s_squad;
ZkResPackage s_cheerPackage;
ZkResPackage s_unisPackage;
ZkResPackage s_skinsPackage;
ZkResPackage s_facesPackage;
CheerMarkerHook s_markerHook = nullptr;
constexpr const char* kFaceMaterial = "cface";
constexpr const char* kUniformMaterial = "cuniform_DOUBLESIDED";

// Her looks on the level's shared model.
void Dress(ZkSceneNode* node, int level, Cheerleader& c)
{
    Sideline_BindTexture(node, kFaceMaterial, &c.faceLook, s_squad.ownFace[level]);
    Sideline_BindTexture(node, kUniformMaterial, &c.uniformLook, s_squad.uniform);
}

} // namespace

const CheerSquad* Cheer_GetSquad() { return &s_squad; }

int Cheer_AreShown()
{
    const int32_t type = g_GameSettings.GameType;
    return type != kGameTypePractice && type != kGameTypeRidOva;
}

// A random value of 0.5, for example, gives 64.5 inches, so a factor of about 0.896.
float Cheer_DrawHeightFactor(ZkRandom* random) { return (ZkRandom_NextFloat(random) * 9.0f + 60.0f) / 72.0f; }

void Cheer_LoadPackages()
{
    // Stays -1 when the game type has no cheerleaders, since the return below comes before the
    // draw.
    s_squad.uniformSet = -1;
    if (!Cheer_AreShown())
        return;
    // One of the three uniform sets, drawn afresh for every game.
    s_squad.uniformSet = int32_t(ZkRandom_Next(&g_GameRandom) % 3);
    // The names run from Cheer00.iff to Cheer02.iff: 11 characters and the terminator, which fit
    // in 16.
    char file[16];
    ZkString_PrintfMax(file, sizeof file, "Cheer%02d.iff", int(s_squad.uniformSet));
    Sideline_LoadPackage("Cheerleader", "cheerleader.iff", &s_cheerPackage);
    Sideline_LoadPackage("CheerUnis", file, &s_unisPackage);
    Sideline_LoadPackage("CheerSkins", "CheerSkins.iff", &s_skinsPackage);
}

void Cheer_Init()
{
    // Has to come before the members are reset: the reset overwrites the palettes and packets of
    // an earlier set-up, which could then no longer be released.
    Cheer_Free();
    for (Cheerleader& c : s_squad.members)
        c = Cheerleader{};
    if (!Cheer_AreShown())
        return;
    s_squad.shadow = Sideline_FindSceneMesh("playshad", "player_shadow");
    for (int level = 0; level < kCheerLevels; ++level) {
        char name[8];
        ZkString_PrintfMax(name, sizeof name, "Cheer%d", level);
        s_squad.scenes[level] = static_cast<ZkScene*>(ZkRes_FindItem("Cheerleader", ZkRes_FourCC("SCNE"), name));
        // Read before the first Dress below, which binds a cheerleader's look to this material
        // instead.
        s_squad.ownFace[level] = Sideline_GetTexture(Sideline_FirstNode(s_squad.scenes[level]), kFaceMaterial);
    }
    // The uniform set's texture, else the one the model comes with.
    s_squad.uniform = static_cast<ZkTexture*>(ZkRes_FindItem("CheerUnis", ZkRes_FourCC("TXTR"), "cuniform"));
    if (!s_squad.uniform)
        s_squad.uniform = Sideline_GetTexture(Sideline_FirstNode(s_squad.scenes[0]), kUniformMaterial);
    const TeamRecord* home = Settings_GetHomeTeam();
    for (int i = 0; i < kCheerCount; ++i) {
        Cheerleader& c = s_squad.members[i];
        char name[4];
        ZkString_PrintfMax(name, sizeof name, "%02d", i + 1);
        c.face = static_cast<ZkTexture*>(ZkRes_FindItem("CheerFaces", ZkRes_FourCC("TXTR"), name));
        // The record is fetched rather than the bare data because the palette reader also needs
        // the size.
        const ZkResItem* skin = ZkRes_FindItemRecord("CheerSkins", ZkRes_FourCC("DATh"), name);
        Cheer_BuildPalette(c.face, skin ? static_cast<const uint8_t*>(skin->data.Get()) : nullptr,
                           skin ? Data_GetItemSize(skin) : 0, home, c.palette);
        c.heightFactor = Cheer_DrawHeightFactor(&g_GameRandom);
        // Face and uniform show through her one palette.
        c.dressed = Sideline_FillPalette(&c.clut, c.palette);
        Sideline_MakeLook(&c.faceLook, c.face, &c.clut);
        Sideline_MakeLook(&c.uniformLook, s_squad.uniform, &c.clut);
        c.baked = 1;
        for (int level = 0; level < kCheerLevels; ++level) {
            ZkSceneNode* node = Sideline_FirstNode(s_squad.scenes[level]);
            // The packets are built from the node as it is dressed at that moment, so her looks
            // must be bound before the bake.
            Dress(node, level, c);
            // The bake stands left of the && so that it still runs for the second level after the
            // first has failed.
            c.baked = Sideline_BakePackets(node, c.packets[level], 2) && c.baked;
        }
        // All or nothing: one failed level drops all four packets, and Cheer_DrawCheerleader then
        // passes null for her.
        if (!c.baked)
            Sideline_FreePackets(&c.packets[0][0], kCheerLevels * 2);
    }
    // The skins are copied into the palettes; the package is not needed on.
    ZkRes_UnloadPackage("CheerSkins");
    // Set last, so that drawing and the height lookup ignore the squad until every member is
    // filled in.
    s_squad.ready = 1;
}

void Cheer_Free()
{
    // Cleared first, the reverse of Cheer_Init, which sets it at the end.
    s_squad.ready = 0;
    s_squad.scenes[0] = s_squad.scenes[1] = nullptr;
    s_squad.shadow = nullptr;
    s_squad.uniform = nullptr;
    s_squad.ownFace[0] = s_squad.ownFace[1] = nullptr;
    for (Cheerleader& c : s_squad.members) {
        c.face = nullptr;
        c.dressed = 0;
        Sideline_FreePalette(&c.clut);
        Sideline_MakeLook(&c.faceLook, nullptr, nullptr);
        Sideline_MakeLook(&c.uniformLook, nullptr, nullptr);
        Sideline_FreePackets(&c.packets[0][0], kCheerLevels * 2);
        c.baked = 0;
    }
}

void Cheer_UnloadPackages()
{
    ZkRes_UnloadPackage("CheerSkins");
    ZkRes_UnloadPackage("CheerUnis");
    ZkRes_UnloadPackage("Cheerleader");
}

void Cheer_LoadFaces() { Sideline_LoadPackage("CheerFaces", "CheerFaces.iff", &s_facesPackage); }

void Cheer_UnloadFaces() { ZkRes_UnloadPackage("CheerFaces"); }

// The game's lifecycle names for the package load and unload.
void Cheer_Setup() { Cheer_LoadPackages(); }
// Drops the model, uniform and skin packages; the faces stay loaded until Cheer_UnloadFaces.
void Cheer_FreeFaces() { Cheer_UnloadPackages(); }

// A bad index or a squad that is not ready gives 1.0, which leaves the model at its own size.
float Cheer_GetHeightFactor(int index)
{
    if (index < 0 || index >= kCheerCount || !s_squad.ready)
        return 1.0f;
    return s_squad.members[index].heightFactor;
}

float Cheer_GetModelScale(int index) { return Cheer_GetHeightFactor(index); }

void Cheer_DrawCheerleader(int index, const ZkMatrix* joints)
{
    if (!s_squad.ready || index < 0 || index >= kCheerCount || !joints)
        return;
    // The lighter model while a replay shows.
    int level = Replay_IsShowing() ? 1 : 0;
    // Falls back to the full model when the lighter one has no node; if that is missing too,
    // nothing is drawn.
    if (!Sideline_FirstNode(s_squad.scenes[level]))
        level = 0;
    ZkSceneNode* node = Sideline_FirstNode(s_squad.scenes[level]);
    if (!node)
        return;
    // Her face and uniform through her palette on the shared model.
    Cheerleader& c = s_squad.members[index];
    // Switches between 0 and 1, so this draw uses the packet that her previous draw did not.
    c.drawFrame ^= 1;
    // Needed on every draw, because the node is shared and still carries the looks of whoever was
    // dressed last.
    Dress(node, level, c);
    // When the figure is not drawn, she gets no shadow and the marker hook is not run.
    if (!Sideline_DrawFigure(node, joints, c.baked ? &c.packets[level][c.drawFrame] : nullptr))
        return;
    Arena_AddShadowCaster(s_squad.shadow ? s_squad.shadow : g_PlayerModels.shadowMesh.Get(), joints);
    if (s_markerHook)
        s_markerHook(index, joints);
}

void Cheer_SetMarkerHook(CheerMarkerHook hook) { s_markerHook = hook; }

void Cheer_ScaleMatrix(int index, ZkMatrix* matrix) { Model_ScaleMatrix(matrix, Cheer_GetHeightFactor(index)); }

// The index is unused: the pose is handled alike for all, and height comes in through
// Cheer_ScaleMatrix.
void Cheer_SetPose(int, const ZkMatrix* pose, ZkMatrix* joints) { Model_SetPlayerPose(pose, joints); }

void Cheer_BuildPalette(const ZkTexture* face, const uint8_t* skin, uint32_t skinBytes, const TeamRecord* home,
                        uint32_t* palette)
{
    const ZkClut* clut = face ? face->clut.Get() : nullptr;
    // Entries past the end of the face's colour table become 0, so the whole palette is defined
    // even for a short table.
    for (int i = 0; i < kCheerPaletteSize; ++i)
        palette[i] = clut && uint32_t(i) < clut->count ? ZkClut_GetColor(clut, uint32_t(i)) : 0u;
    // A short or missing skin palette leaves the face's own colours.
    Sideline_ReadPalette(skin, skinBytes, palette, kCheerSkinFirst, kCheerSkinLast);
    if (!home)
        return;
    // Written after the face colours, which they replace in entries 0-143. The skin range starts
    // at 192, so the two never overlap.
    for (int k = 0; k < kCheerRamps; ++k) {
        const uint32_t from = TeamColors_GetColor(int(home->id), 2, k, 0);
        const uint32_t to = TeamColors_GetColor(int(home->id), 2, k, 1);
        for (int j = 0; j < kCheerRampLength; ++j)
            palette[k * kCheerRampLength + j] = Cheer_RampColor(from, to, j, kCheerRampLength);
    }
}

uint32_t Cheer_RampColor(uint32_t from, uint32_t to, int step, int steps)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int((from >> shift) & 0xff), b = int((to >> shift) & 0xff);
        // Step 0 gives from and the last step gives to exactly. From 0 to 255 in 48 steps, step 24
        // gives 255 * 24 / 47 = 130. Falling ramps work because the difference is signed: 200 to
        // 100 at step 10 gives 200 - 21 = 179. A single step returns from and avoids dividing by
        // zero.
        const int v = steps > 1 ? a + (b - a) * step / (steps - 1) : a;
        out |= uint32_t(v & 0xff) << shift;
    }
    return out;
}
