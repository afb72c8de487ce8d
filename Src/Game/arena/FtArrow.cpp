// The free-throw aiming arrows: two placements of the "arrow" scene on the
// floor that the free-throw aim sets every frame, with a texture that
// scrolls along them while they are shown.
#include "Game/arena/FtArrow.h"

#include "Game/arena/Arena.h"
#include "Game/arena/ArenaDraw.h"
#include "Game/arena/ArenaServices.h"
#include "Game/arena/GameArena.h"
#include "Game/arena/StadiumParts.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"

FtArrowState g_FtArrow;

namespace {

constexpr int32_t kHalfTurn = 32768;

// A full turn is 65536 units, so a heading of 16384 is stored as 49152. The sum is not wrapped
// here. A null point puts the arrow at the origin.
void Place(ArenaFloorArrow& arrow, const float* point, int32_t heading, float a, float b, float c, float d)
{
    for (int i = 0; i < 3; ++i)
        arrow.point[i] = point ? point[i] : 0.0f;
    // The scene's arrow points back along its own axis.
    arrow.angle = heading + kHalfTurn;
    arrow.scale[0] = a;
    arrow.scale[1] = b;
    arrow.scale[2] = c;
    arrow.scale[3] = d;
}

constexpr uint32_t kArrowJoints = 8;

// Both arrows go through the same node, so its matrix and joint matrices are rewritten on each
// call and hold the last arrow's placement afterwards.
void DrawOne(const ArenaFloorArrow& arrow, ZkSceneNode* node)
{
    // The joint limit keeps the loops below within the fixed local array; a mesh with more than
    // eight joints is not drawn.
    ZkMesh* mesh = node->mesh.Get();
    if (!mesh || !node->jointMatrices || mesh->jointCount == 0 || mesh->jointCount > kArrowJoints)
        return;
    // The node stands at the arrow's point; its joint turns it about the
    // vertical axis.
    float root[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    root[12] = arrow.point[0];
    root[13] = arrow.point[1];
    root[14] = arrow.point[2];
    for (int k = 0; k < 16; ++k)
        node->matrix[k] = root[k];
    float local[kArrowJoints * 16];
    for (uint32_t j = 0; j < mesh->jointCount; ++j)
        for (int k = 0; k < 16; ++k)
            local[j * 16 + k] = k % 5 == 0 ? 1.0f : 0.0f;
    // Only the first joint gets the turn; the others keep the identity set above (k % 5 == 0 picks
    // elements 0, 5, 10 and 15, the diagonal).
    ZkMath_MatrixSetRotateY(local, arrow.angle);
    ZkMesh_ComputeJointMatrices(mesh, node->jointMatrices, local, root);
    // Tested after the matrices are written, since until then the node still stands where the
    // previous arrow left it.
    if (ZkSceneNode_IsVisible(node, ZkView_GetCurrent()))
        Arena_DrawSceneNode(node);
}

} // namespace

// Looks the scene up once and keeps pointers into it. Without the scene the state is still valid:
// the draw returns early and the update leaves the material alone.
void FtArrow_Init()
{
    FtArrowState& s = g_FtArrow;
    ZkMem_Set(&s, 0, sizeof s);
    s.port = -1;
    s.scene = static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), "arrow"));
    if (!s.scene)
        return;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    ZkScene_SetMaterialColors(s.scene, white);
    if (s.scene->materials && s.scene->materialCount > 0)
        s.scrolling = &s.scene->materials[0];
}

// Zeroing the state also hides the arrows and restarts the scroll. The two pointers are saved
// around the wipe because nothing but FtArrow_Init looks them up.
void FtArrow_Clear()
{
    FtArrowState& s = g_FtArrow;
    ZkScene* scene = s.scene;
    ZkMaterial* scrolling = s.scrolling;
    ZkMem_Set(&s, 0, sizeof s);
    s.port = -1;
    // The scene stays found for the next free throw of this game.
    s.scene = scene;
    s.scrolling = scrolling;
}

int FtArrow_SetFirst(const float* position, int32_t heading, float a, float b, float c, float d)
{
    Place(g_FtArrow.arrows[0], position, heading, a, b, c, d);
    return 1;
}

int FtArrow_SetSecond(const float* position, int32_t heading, float a, float b, float c, float d)
{
    Place(g_FtArrow.arrows[1], position, heading, a, b, c, d);
    return 1;
}

void FtArrow_SetValue(uint32_t value) { g_FtArrow.callerWord = value; }

void FtArrow_Update(float seconds)
{
    FtArrowState& s = g_FtArrow;
    if (s.state != 1)
        return;
    // Two texture lengths a second. One subtraction is enough for steps of up to half a second:
    // 0.99 plus a step of 1/60 s gives about 1.023, which becomes 0.023.
    s.scroll += 2.0f * seconds;
    if (s.scroll > 1.0f)
        s.scroll -= 1.0f;
    if (s.scrolling)
        ZkMaterial_SetTexOffsetV(s.scrolling, s.scroll);
}

// Both arrows are drawn whenever the state is 1, so set both before showing them; one not set
// since the last clear stands at the origin.
void FtArrow_Draw()
{
    FtArrowState& s = g_FtArrow;
    if (s.state != 1 || !s.scene || !s.scene->nodes || s.scene->nodeCount == 0)
        return;
    for (const ArenaFloorArrow& arrow : s.arrows)
        DrawOne(arrow, &s.scene->nodes[0]);
}

// The free-throw move's names for the same arrows.
void Arena_SetArrowState(int state) { g_FtArrow.state = state; }
void Arena_InitArrows() { FtArrow_Init(); }
void Arena_ClearArrows() { FtArrow_Clear(); }
void Arena_SetArrowA(const float* point, int32_t angle, float a, float b, float c, float d)
{
    FtArrow_SetFirst(point, angle, a, b, c, d);
}
void Arena_SetArrowB(const float* point, int32_t angle, float a, float b, float c, float d)
{
    FtArrow_SetSecond(point, angle, a, b, c, d);
}
void Arena_SetArrowPort(int32_t port) { g_FtArrow.port = port; }
int Arena_GetArrowState() { return g_FtArrow.state; }
// The angle in the returned arrow already includes the half turn added by Place, so it is not the
// heading the caller passed in.
const ArenaFloorArrow* Arena_GetArrow(int which) { return which == 0 || which == 1 ? &g_FtArrow.arrows[which] : nullptr; }
void Arena_DrawArrow() { FtArrow_Draw(); }
