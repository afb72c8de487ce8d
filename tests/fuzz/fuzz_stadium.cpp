// The stadium package through the resource manager: its "OCTR" trees and
// "POSI" positions beside the scenes and the "basketsbb" boxes, the crowd's
// sprites ("CTEX", "CWDS") and card rows ("CARD"), loaded as a
// game loads its arena: every tree set up over a scene of bare nodes and
// walked against views from round the court, the stadium loaded, updated
// and drawn (its node draws counted, not rendered) and unloaded. A tree the
// set-up lets through must be safe to walk; everything must go back to the
// main heap when the package is unloaded.
//
// The input holds two files (length-prefixed, see fuzz::SplitParts): the
// package, and an item file nothing asks for.
#include "fuzz_support.h"

#include <cstring>

#include "Game/arena/ArenaDraw.h"
#include "Game/arena/CardStunt.h"
#include "Game/arena/Crowd.h"
#include "Game/arena/Frustum.h"
#include "Game/arena/Octree.h"
#include "Game/arena/Positions.h"
#include "Game/arena/Stadium.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "Platform/gs/gs_log.h"

namespace {

constexpr uint32_t kOctr = ZkRes_FourCC("OCTR");
constexpr int kBareNodes = 24;

ZkResPackage s_package;
uint32_t s_heapBaseline = 0;
ZkSceneNode s_bareNodes[kBareNodes];
ZkScene s_bareScene;
int s_drawn = 0;

void CountDraw(ZkSceneNode* node)
{
    if (node)
        ++s_drawn;
}

bool Setup()
{
    fuzz::Res_Start();
    ZkClut_InitDefaults();
    ZkScene_ChunkRegister();
    Data_RegisterChunkTypes();
    Octree_RegisterChunks();
    Stadium_RegisterPositionChunks();
    Crowd_RegisterCtex();
    Crowd_RegisterCwds();
    Cards_RegisterCard();
    GsLog_SetQuiet(true);
    g_ArenaNodeDrawer.draw = CountDraw;
    s_bareScene.nodeCount = kBareNodes;
    s_bareScene.nodes = s_bareNodes;
    s_heapBaseline = fuzz::Heap_FreeBytes();
    return true;
}

// Views from the broadcast side, from behind a basket and from far off.
void SetView(int which)
{
    static const float kEyes[][3] = {{-1800, 900, 0}, {0, 400, -1900}, {30000, 20000, 30000}};
    ZkView v;
    ZkView_InitPerspective(&v);
    const float target[3] = {0, 0, 0};
    ZkView_LookAt(&v, kEyes[which % 3], target);
    *ZkView_GetCurrent() = v;
}

void Visit(ZkSceneNode* node, void*)
{
    if (node)
        ++s_drawn;
}

void UseTree(const char* name)
{
    StadiumOctree tree{};
    if (!Octree_Load(&tree, &s_bareScene, name))
        return;
    Octree_Bind(&tree, &s_bareScene);
    for (int i = 0; i < 3; ++i) {
        SetView(i);
        StadiumFrustum f;
        Frustum_Build(&f, ZkView_GetCurrent());
        Octree_Walk(&tree, &f, Visit, nullptr);
    }
    Octree_Free(&tree);
}

void UseStadium()
{
    for (ZkResItem* item = s_package.items; item; item = item->next)
        if (item->type == kOctr && item->name)
            UseTree(item->name);
    for (int i = -1; i <= Stadium_GetPositionCount(); ++i)
        if (const float* p = Stadium_GetPosition(i))
            s_drawn += p[0] > 0.0f ? 1 : 0;

    Crowd_BuildSpriteTextures();
    Stadium_Load();
    // The visitors' free throw, a stunt and a cheer.
    Crowd_OnCrowdEvent(kCrowdEventFreeThrowStand, 1);
    Cards_StartStunt();
    Crowd_OnCrowdEvent(5, 0);
    for (int frame = 0; frame < 4; ++frame) {
        SetView(frame);
        Stadium_Update(1.0f / 60.0f, 1.0f / 60.0f);
        Stadium_Draw();
    }
    for (int i = 0; i < 9; ++i) {
        Stadium_GetHomeSpot(i);
        Stadium_GetAwaySpot(i);
    }
    Stadium_FindBasketModel("basketh");
    Stadium_Unload();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (!fuzz::Res_PutPackageInput(data, size, "stadium.iff"))
        return 0;
    if (ZkRes_LoadPackage("STADIUM", "stadium.iff", &s_package, nullptr, nullptr)) {
        ZkRes_WaitForLoads();
        UseStadium();
        fuzz::Kept_Note(&s_package);
        ZkRes_UnloadPackage("STADIUM");
        fuzz::Kept_FreeAll();
    }
    if (Stadium_GetPositionCount() != 0)
        fuzz::Fail("the positions outlived their package");
    fuzz::Res_EndInput(s_heapBaseline, "a stadium package");
    return 0;
}
