/*
 * Runs the life of one displayed player in instance 0 of the shared model set: load, dress,
 * refresh after an edit, and free. Loading points the player and the instance at each other,
 * fetches the packages and blocks behind a message box until they and the head build are done, so
 * that dressing can then look up finished scenes and textures. A refresh rebinds the looks and
 * queues a fresh head build, judging the edit against a copy of the record kept since the last
 * load or refresh. Teardown goes the other way: the scenes first, then the number texture, the
 * build record and the packages. A loaded flag makes refresh and unload harmless without a load.
 */
#include "Game/anim/ModelPreview.h"

#include <cstring>
#include <initializer_list>

#include "Game/anim/GameModels.h"
#include "Game/anim/ModelBuild.h"
#include "Game/anim/PlayerLooks.h"
#include "Game/anim/PlayerModels.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/ShellServices.h"

namespace {

constexpr int kFaceOffset = 91;

ZkResPackage s_homeUniPackage;
bool s_loaded;

ModelInstance* PreviewInstance() { return &g_PlayerModels.instances[0]; }

// Polled by the message box: nonzero keeps it up, so it closes once both the packages and the head
// build are idle.
int KeepLoadingBox(ShellMessageBox*) { return Model_IsPreviewLoading(); }

uint8_t FaceByte(const PlayerRecord* p) { return p->appearance[PlayerAppearanceIndex(kFaceOffset)]; }

// Team 7 loads "h007.iff", and a negative team goes straight to the generic "h340.iff". Both
// attempts use the name "HOME", so later lookups need not know which file was found.
void LoadTeamPackage(const PlayerRecord* player)
{
    const int team = FrontEnd_GetPlacementTeam(player);
    char file[24];
    ZkString_PrintfMax(file, sizeof file, "h%03d.iff", team >= 0 ? team : kPreviewGenericTeam);
    // A failure ends here too when the file just tried was already the generic one, as a second
    // attempt would only repeat it.
    if (ZkRes_LoadPackage("HOME", file, &g_PlayerModels.previewPackage, nullptr, nullptr) || team < 0 ||
        team == kPreviewGenericTeam)
        return;
    // A team without a package of its own wears the generic team's.
    ZkString_PrintfMax(file, sizeof file, "h%03d.iff", kPreviewGenericTeam);
    ZkRes_LoadPackage("HOME", file, &g_PlayerModels.previewPackage, nullptr, nullptr);
}

} // namespace

bool Model_LoadPreviewPlayer(PlayerRecord* player)
{
    if (!player)
        return false;
    // A second load gives back what the first one holds.
    if (s_loaded) {
        // The models go first because the unload clears the instance through which their scenes
        // are reached.
        Model_FreePreviewModels();
        Model_UnloadPreviewPlayer(PreviewInstance()->player.Get());
    }
    PlayerModelSet& set = g_PlayerModels;
    Model_SetPreviewMode(1);
    s_loaded = true;
    set.skeleton = static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), "Skeleton"));
    set.instanceCount = 1;
    ModelInstance* instance = PreviewInstance();
    // Zeroing leaves showNumber and the pointers empty, so the teardown frees only what this load
    // sets up.
    std::memset(static_cast<void*>(instance), 0, sizeof *instance);
    instance->packageName = "HOME";
    instance->player = player;
    player->model = instance;
    player->side = 0;

    LoadTeamPackage(player);
    ZkRes_LoadPackage("HomeUni", "uni0.iff", &s_homeUniPackage, nullptr, nullptr);
    Model_SetupPlayer(instance);
    Shell_RunMessageBoxNoUpdate(&g_DialogLayoutWide, u"Loading please wait...", nullptr, KeepLoadingBox, 0, 0, -1,
                                0.0f);

    // Waits until the box has closed, when no package load is pending any more.
    Model_SetupJerseyNumber(instance);
    player->gameRecord = nullptr;
    // The baseline for the first refresh, which compares its face byte with the one stored here.
    set.previewRecordCopy = *player;
    instance->slot = -1;
    return true;
}

void Model_LoadPreviewModels()
{
    PlayerModelSet& set = g_PlayerModels;
    Model_ClearTeamHeadbands();
    Model_SetForceHighDetail(1);
    set.reflection = nullptr;
    set.shadowMesh = nullptr;
    Model_FindPlayerScenes(0);
    ModelInstance* instance = PreviewInstance();
    // Private materials only: the shape weights stay the scenes' own.
    Model_DressInstance(instance, set.homeUniform, kModelCopyMaterials);
    instance->reflection = nullptr;
    Model_InitFaceClips();
    set.homeUniformTexture = static_cast<ZkTexture*>(ZkRes_FindItem("HOME", ZkRes_FourCC("TXTR"), "unif"));
    // Both sizes name the same package texture, so the free step only clears the pointers.
    set.homeUniformTextureHalf = set.homeUniformTexture;
    set.awayUniformTexture = nullptr;
    set.awayUniformTextureHalf = nullptr;
    instance->slot = -1;
}

void Model_RefreshPreviewPlayer(PlayerRecord* player)
{
    ModelInstance* instance = Model_GetInstance(player);
    // Only the player bound to instance 0 is refreshed; a record with another instance, or none,
    // is left alone.
    if (!s_loaded || !instance || instance != PreviewInstance())
        return;
    PlayerModelSet& set = g_PlayerModels;
    // The switch applies to the next build queued, so it is set before the enqueue and before the
    // copy is overwritten. A face byte going from 12 to 15 gives 0; a changed hair with the face
    // still 12 gives 1.
    Model_BuildPlayerSetKeepMorphs(FaceByte(player) == FaceByte(&set.previewRecordCopy) ? 1 : 0);

    const char* package = instance->packageName.Get();
    ZkTexture* numbers = instance->showNumber ? &instance->numberTexture : nullptr;
    for (ModelLodParts& lod : instance->lods)
        for (ZkScene* part : {lod.headHands.Get(), lod.body.Get(), lod.uniform.Get()}) {
            Model_ApplyAccessories(nullptr, player, part);
            Model_BindPlayerTextures(part, 0, player, package, numbers, 0);
        }
    Model_BindPlayerTextures(instance->accessories.Get(), 0, player, package, nullptr, 1);
    Model_RedrawJerseyNumber(instance);

    Model_BuildPlayerReadLooks(&instance->build, player);
    Model_BuildPlayerSetAtOnce(&instance->build, 1);
    Model_BuildPlayerEnqueue(&instance->build);
    // Moves the baseline on, so the next edit is measured against this one and not against the
    // state at load.
    set.previewRecordCopy = *player;
}

int Model_IsPreviewLoading() { return !ZkRes_IsIdle() || !Model_IsPlayerBuildIdle() ? 1 : 0; }

void Model_FreePreviewModels()
{
    PlayerModelSet& set = g_PlayerModels;
    // A build still pending shapes the scenes about to go.
    Model_BuildPlayerWaitIdle();
    Model_FreeInstanceScenes(PreviewInstance());
    ZkClut_FreeData(&set.awayShirtClut);
    set.homeUniformTexture = nullptr;
    set.homeUniformTextureHalf = nullptr;
    set.awayUniformTexture = nullptr;
    set.awayUniformTextureHalf = nullptr;
    Model_ShutdownFaceClips();
    Model_SetForceHighDetail(0);
}

void Model_UnloadPreviewPlayer(PlayerRecord* player)
{
    Model_SetPreviewMode(0);
    if (!s_loaded)
        return;
    s_loaded = false;
    PlayerModelSet& set = g_PlayerModels;
    ModelInstance* instance = PreviewInstance();
    // showNumber also tells whether the number texture is held; clearing it keeps a second pass
    // from freeing it again.
    if (instance->showNumber) {
        ZkTexture_FreePixels(&instance->numberTexture);
        ZkTexture_Release(&instance->numberTexture);
        instance->showNumber = 0;
    }
    // Waits for the builder to go idle, so it has to come before the packages are unloaded and the
    // instance holding the record is zeroed.
    Model_BuildPlayerFreeRecord(&instance->build);
    set.instanceCount = 0;
    ZkRes_UnloadPackage("HomeUni");
    ZkRes_UnloadPackage("HOME");
    std::memset(static_cast<void*>(&set.previewPackage), 0, sizeof set.previewPackage);
    // No handle is left pointing at the cleared instance.
    if (PlayerRecord* shown = instance->player.Get(); shown && shown->model == instance)
        shown->model = nullptr;
    // The caller may pass a different record from the one the instance names, such as a copy
    // carrying the same handle, so both are checked.
    if (player && player->model == instance)
        player->model = nullptr;
    std::memset(static_cast<void*>(instance), 0, sizeof *instance);
}
