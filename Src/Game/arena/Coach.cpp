/*
 * Dresses, scales and draws the two sideline coaches, who share one model. Coach_SelectLooks
 * chooses each face and suit and finds their textures; Coach_BuildMaterials then turns them into
 * palettes, looks and baked packets and sets the ready flag that Arena_DrawCoach waits for. The
 * steps pass their results on through s_sideline, which also remembers the model's own textures.
 * Coach_Free puts those back and releases the palettes and packets, so it has to run before
 * s_sideline is overwritten.
 */
#include "Game/arena/Coach.h"

#include "Game/anim/Model.h"
#include "Game/anim/PlayerModels.h"
#include "Game/arena/GameArena.h"
#include "Game/arena/SidelineModel.h"
#include "Game/arena/StadiumParts.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"

// Coach_PickFace walks kCoachUsers entries of the settings' user arrays, so the two counts must
// agree.
static_assert(kCoachUsers == kSettingsUserCount);

namespace {

CoachSideline s_sideline;
ZkResPackage s_facesPackage;
ZkResPackage s_skinsPackage;
ZkResPackage s_suitsPackage;
constexpr float kModelHeight = 72.0f;
constexpr const char* kSkinMaterial = "m_skin";
constexpr const char* kSuitMaterial = "m_suit";
constexpr const char* kArmLegMaterial = "m_armleg";
// The suit's sheen: a second layer of the suit, drawn over it blended.
constexpr const char* kSuitSheenMaterial = "m_suitsheen";

// 0 is home and 1 is away, the same index as in s_sideline.coaches. Other values give null, which
// Coach_HeightFactor turns into 1.0.
const TeamRecord* TeamOf(int team)
{
    return team == 0 ? Settings_GetHomeTeam() : team == 1 ? Settings_GetAwayTeam() : nullptr;
}

// Items are named by four digits: number 37 is looked up as "0037".
ZkTexture* FindNumbered(const char* package, int number)
{
    char name[8];
    ZkString_PrintfMax(name, sizeof name, "%04d", number);
    return static_cast<ZkTexture*>(ZkRes_FindItem(package, ZkRes_FourCC("TXTR"), name));
}

void ReadNumberedPalette(const char* package, int number, uint32_t* palette)
{
    char name[8];
    ZkString_PrintfMax(name, sizeof name, "%04d", number);
    const ZkResItem* item = ZkRes_FindItemRecord(package, ZkRes_FourCC("DATA"), name);
    // A palette may hold fewer colours than 256: the rest stay clear.
    ZkMem_Set(palette, 0, 256 * sizeof *palette);
    // Without the item the palette stays all zero.
    if (item && item->data)
        Sideline_ReadPaletteEntries(static_cast<const uint8_t*>(item->data.Get()), Data_GetItemSize(item), palette);
}

// Binds the coach's looks to the shared model.
void Dress(ZkSceneNode* node, SidelineCoach& c)
{
    Sideline_BindTexture(node, kSkinMaterial, &c.faceLook, s_sideline.ownSkin);
    Sideline_BindTexture(node, kSuitMaterial, &c.suitLook, s_sideline.ownSuit);
    // The sheen shares the suit's look, so both layers carry the same suit and differ only in the
    // material.
    Sideline_BindTexture(node, kSuitSheenMaterial, &c.suitLook, s_sideline.ownSheen);
    Sideline_BindTexture(node, kArmLegMaterial, &c.armLegLook, s_sideline.ownArmLeg);
}

} // namespace

const CoachSideline* Coach_GetSideline() { return &s_sideline; }

int Coach_AreShown()
{
    const int32_t type = g_GameSettings.GameType;
    return type != kGameTypePractice && type != kGameTypeRidOva;
}

// In a career game, if a user runs team 12 with coach 375, the face is 375 % 370 = 5; otherwise
// team 12 gets face 12. The first matching user wins, and entries with a negative team or coach
// are passed over.
int Coach_PickFace(int teamId, int career, const int* userTeams, const int* userCoaches)
{
    int id = teamId;
    if (career && userTeams && userCoaches)
        for (int u = 0; u < kCoachUsers; ++u)
            if (userTeams[u] >= 0 && userTeams[u] == teamId && userCoaches[u] >= 0) {
                id = userCoaches[u];
                break;
            }
    // The remainder of a negative id is negative in C++, so the count is added and the remainder
    // taken again: -1 becomes 369, a valid face.
    return ((id % kCoachFaceCount) + kCoachFaceCount) % kCoachFaceCount;
}

float Coach_HeightFactor(const TeamRecord* team)
{
    if (!team || !team->coachHeight)
        return 1.0f;
    // A height of 75 gives about 1.04. The cast keeps the division from being done in integers.
    return float(team->coachHeight) / kModelHeight;
}

void Coach_LoadPackages()
{
    Sideline_LoadPackage("CoachFaces", "CoachFaces.iff", &s_facesPackage);
    Sideline_LoadPackage("CoachSkins", "CoachSkins.iff", &s_skinsPackage);
    Sideline_LoadPackage("CoachSuits", "CoachSuits.iff", &s_suitsPackage);
}

void Coach_UnloadPackages()
{
    ZkRes_UnloadPackage("CoachSuits");
    ZkRes_UnloadPackage("CoachSkins");
    ZkRes_UnloadPackage("CoachFaces");
}

void Coach_SelectLooks()
{
    // Must come first: the assignment below would otherwise lose the palettes and packets of the
    // last game, and the own textures needed to restore the model.
    Coach_Free();
    s_sideline = CoachSideline{};
    if (!Coach_AreShown())
        return;
    const int32_t* userTeams = g_GameSettingsFlags.UserTeams;
    const int32_t* userCoaches = g_GameSettingsFlags.UserCoaches;
    // Users' coaches count in this one game type; in the others the face follows the team id.
    const int career = g_GameSettings.GameType == kGameTypeFranchise;
    for (int team = 0; team < 2; ++team) {
        SidelineCoach& c = s_sideline.coaches[team];
        const TeamRecord* record = TeamOf(team);
        c.face = Coach_PickFace(record ? int(record->id) : 0, career, userTeams, userCoaches);
        // Drawn separately for each team, so both coaches may get the same suit. The generator is
        // shared with the coach reactions, so an added or removed draw shifts what they get.
        c.suit = int32_t(ZkRandom_Next(&g_GameRandom) % kCoachSuitCount);
        c.faceTexture = FindNumbered("CoachFaces", c.face);
        // Skins go by the face number, which keeps the skin matched to the face.
        c.skinTexture = FindNumbered("CoachSkins", c.face);
        c.suitTexture = FindNumbered("CoachSuits", c.suit);
    }
}

void Coach_BuildMaterials()
{
    // Stays 0 until the last line, so Arena_DrawCoach draws nothing from a half-built or skipped
    // set-up.
    s_sideline.ready = 0;
    if (!Coach_AreShown())
        return;
    s_sideline.scene = static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), "coach"));
    ZkSceneNode* node = Sideline_FirstNode(s_sideline.scene);
    // Read before Dress binds anything. Taken later, these would be a coach's looks, and
    // Coach_Free would have no original textures to put back.
    s_sideline.ownSkin = Sideline_GetTexture(node, kSkinMaterial);
    s_sideline.ownSuit = Sideline_GetTexture(node, kSuitMaterial);
    s_sideline.ownArmLeg = Sideline_GetTexture(node, kArmLegMaterial);
    s_sideline.ownSheen = Sideline_GetTexture(node, kSuitSheenMaterial);
    if (ZkMaterial* sheen = Sideline_FindMaterial(node, kSuitSheenMaterial)) {
        ZkMaterial_SetBlendMode(sheen, kZkBlendAlpha);
        ZkMaterial_SetAlpha(sheen, kCoachSheenAlpha);
    }
    // The coach's floor reflection is the model set-up's to prepare.
    s_sideline.reflection = static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), "refcoach"));
    Model_PrepareReflection(s_sideline.reflection);
    s_sideline.armLegTexture = static_cast<ZkTexture*>(ZkRes_FindItem("GLOBAL", ZkRes_FourCC("TXTR"), "ArmLegTex"));
    for (SidelineCoach& c : s_sideline.coaches) {
        // Uses the face and suit numbers Coach_SelectLooks chose, so that has to run first.
        ReadNumberedPalette("CoachSkins", c.face, c.skinPalette);
        ReadNumberedPalette("CoachSuits", c.suit, c.suitPalette);
        Sideline_FillPalette(&c.skinClut, c.skinPalette);
        Sideline_FillPalette(&c.suitClut, c.suitPalette);
        Sideline_MakeLook(&c.faceLook, c.faceTexture, &c.skinClut);
        Sideline_MakeLook(&c.suitLook, c.suitTexture, &c.suitClut);
        // The shared arm and leg texture is shown through this coach's skin colours, so the limbs
        // match his face.
        Sideline_MakeLook(&c.armLegLook, s_sideline.armLegTexture, &c.skinClut);
        c.drawFrame = 0;
        // The packets are baked with the bound textures, so dressing comes first. The second pass
        // rebinds the shared model, while the first coach's looks stay in his packets.
        Dress(node, c);
        c.cached = Sideline_BakePackets(node, c.caches, 2);
    }
    s_sideline.ready = 1;
}

void Coach_Free()
{
    // The model outlives the game: it gets its own textures back.
    ZkSceneNode* node = Sideline_FirstNode(s_sideline.scene);
    // A null look with the own texture behind it restores the original binding.
    Sideline_BindTexture(node, kSkinMaterial, nullptr, s_sideline.ownSkin);
    Sideline_BindTexture(node, kSuitMaterial, nullptr, s_sideline.ownSuit);
    Sideline_BindTexture(node, kArmLegMaterial, nullptr, s_sideline.ownArmLeg);
    Sideline_BindTexture(node, kSuitSheenMaterial, nullptr, s_sideline.ownSheen);
    s_sideline.ready = 0;
    s_sideline.reflection = nullptr;
    s_sideline.armLegTexture = nullptr;
    s_sideline.scene = nullptr;
    for (SidelineCoach& c : s_sideline.coaches) {
        Sideline_FreePalette(&c.skinClut);
        Sideline_FreePalette(&c.suitClut);
        Sideline_MakeLook(&c.faceLook, nullptr, nullptr);
        Sideline_MakeLook(&c.suitLook, nullptr, nullptr);
        Sideline_MakeLook(&c.armLegLook, nullptr, nullptr);
        // The flag is cleared along with the packets, so no draw picks a freed one.
        Sideline_FreePackets(c.caches, 2);
        c.cached = 0;
    }
}

// The game's lifecycle names for the looks, the set-up and the release.
void Coach_Setup() { Coach_SelectLooks(); }
// Nothing is left to do here: Coach_Setup chooses the looks and Coach_InitSideline builds the
// materials.
void Coach_Init() {}
void Coach_InitSideline() { Coach_BuildMaterials(); }
void Coach_Shutdown() { Coach_Free(); }
void Coach_FreeFaces() {}

float Arena_GetCoachHeightFactor(int team) { return Coach_HeightFactor(TeamOf(team)); }

float Coach_GetModelScale(int team) { return Arena_GetCoachHeightFactor(team); }

void Arena_DrawCoach(int team, const ZkMatrix* joints)
{
    if (!s_sideline.ready || team < 0 || team > 1 || !joints)
        return;
    ZkSceneNode* node = Sideline_FirstNode(s_sideline.scene);
    if (!node)
        return;
    SidelineCoach& c = s_sideline.coaches[team];
    // Flips between 0 and 1 before the draw, so the packets used last time are left alone. The
    // first draw after a build uses caches[1].
    c.drawFrame ^= 1;
    // Each coach wears his own face and suit on the shared model: baked
    // into his packets, or bound for a live draw.
    Dress(node, c);
    // The shadow is added only when the figure was drawn, from the same joints.
    if (Sideline_DrawFigure(node, joints, c.cached ? &c.caches[c.drawFrame] : nullptr))
        Arena_AddShadowCaster(g_PlayerModels.shadowMesh.Get(), joints);
    if (ZkSceneNode* mirror = Sideline_FirstNode(s_sideline.reflection))
        Model_DrawFigure(mirror, Model_MirrorJoints(joints));
}

void Arena_ScaleCoachMatrix(int team, ZkMatrix* matrix) { Model_ScaleMatrix(matrix, Arena_GetCoachHeightFactor(team)); }

// The pose does not depend on the team; height is applied separately by Arena_ScaleCoachMatrix.
void Arena_SetCoachPose(int, const ZkMatrix* pose, ZkMatrix* joints) { Model_SetPlayerPose(pose, joints); }
