// The replay control screen: the game-flow screen on which a user watches
// and steers an instant replay at 30 frames a second, with the arena, the
// recorded people, a ball marker and the "REPLAY" overlay.
#include "Game/camera/ReplayControlScreen.h"

#include <cfloat>
#include <cstring>

#include "Game/anim/GameModels.h"
#include "Game/arena/ArenaServices.h"
#include "Game/arena/GameArena.h"
#include "Game/arena/Stadium.h"
#include "Game/camera/ReplayCapture.h"
#include "Game/camera/ReplayControl.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"

namespace {

constexpr uint32_t kCloseButton = 8;     // START
constexpr int kReplayFrameInterval = 2;  // 30 frames a second

// What the screen holds from enter to leave; ballNode is null when the marker's scene or node was
// not found.
struct ReplayScreenState {
    int savedInterval;
    int port;
    ZkSceneNode* ballNode;
};
ReplayScreenState s_screen = {1, 0, nullptr};
// Copied into s_screen.port on entering, so setting a new port while the screen is up does not
// change whose START closes it.
int s_startPort = 0;

const uint32_t kTypeScene = ZkRes_FourCC("SCNE");
const uint32_t kTypeTexture = ZkRes_FourCC("TXTR");

ZkScene* FindScene(const char* name) { return static_cast<ZkScene*>(ZkRes_FindItem(nullptr, kTypeScene, name)); }
ZkTexture* FindTexture(const char* name)
{
    return static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, kTypeTexture, name));
}

ZkSceneNode* FindNode(ZkScene* scene, const char* name)
{
    // A null scene is accepted, so a failed FindScene can be passed straight in. Names are case
    // sensitive, nameless nodes are skipped and the first match wins.
    if (!scene || !scene->nodes)
        return nullptr;
    for (uint32_t i = 0; i < scene->nodeCount; ++i) {
        ZkSceneNode* n = &scene->nodes[i];
        if (n->name && ZkString_CompareSensitive(n->name.Get(), name) == 0)
            return n;
    }
    return nullptr;
}

ZkMaterial* FindMaterial(ZkScene* scene, const char* name)
{
    // Null in, null out, as in FindNode; SetupOverlay relies on it when it nests the lookups.
    if (!scene || !scene->materials)
        return nullptr;
    for (uint32_t i = 0; i < scene->materialCount; ++i) {
        ZkMaterial* m = &scene->materials[i];
        if (m->name && ZkString_CompareSensitive(m->name.Get(), name) == 0)
            return m;
    }
    return nullptr;
}

// The node's matrix, which its mesh's one joint draws with.
void PlaceNode(ZkSceneNode* node, const ZkMatrix& m)
{
    std::memcpy(node->matrix, m.m, sizeof node->matrix);
    // The joint holds its own copy of the matrix; with only the node's changed, the mesh would
    // still draw at its old place.
    if (node->jointMatrices)
        std::memcpy(node->jointMatrices.Get(), m.m, sizeof m.m);
}

void SetTexture(ZkScene* scene, const char* material, ZkTexture* texture)
{
    // A missing material or texture leaves the scene as it was loaded.
    if (ZkMaterial* m = FindMaterial(scene, material))
        if (texture)
            ZkMaterial_SetTexture(m, texture);
}

void SetupOverlay()
{
    ZkScene* overlay = FindScene("ReplayControl");
    if (!overlay)
        return;
    if (ZkSceneNode* replay = FindNode(overlay, "REPLAY")) {
        ZkMatrix m;
        Replay_SetIdentity(m.m);
        // The overlay's y runs downwards from the top left, so the y scale is negative to keep the
        // lettering upright. The position is centred across 640 and 80 above the bottom of 480.
        m.m[0] = 1.5f;
        m.m[5] = -1.5f;
        m.m[12] = 320.0f;
        m.m[13] = 400.0f;
        PlaceNode(replay, m);
    }
    SetTexture(overlay, "m_buttonicons", FindTexture("buttonicons"));
    // The texture is borrowed from another scene's material. If that scene or material is absent,
    // the null makes SetTexture leave z_bars alone.
    ZkMaterial* bars = FindMaterial(FindScene("OverlayFrame"), "m_bars");
    SetTexture(overlay, "z_bars", bars ? bars->texture.Get() : nullptr);
    ZkTexture* icons = FindTexture("replayicons");
    SetTexture(overlay, "m_replayicons", icons);
    SetTexture(overlay, "c_stripe", icons);
    if (ZkMaterial* z = FindMaterial(overlay, "z_bars"))
        ZkMaterial_SetHidden(z, 1);
}

void ReplayControl_DrawBallMarker()
{
    ZkSceneNode* node = s_screen.ballNode;
    if (!node)
        return;
    const ReplayCameraState* cam = Replay_GetCameraState();
    // The node's first joint is where the marker stands.
    ZkMatrix at;
    // Stands at the camera's target, not at a recorded ball, so it also shows where a hand-moved
    // camera is aimed. Height stays 0, which keeps it on the floor under a ball in the air. The
    // unsmoothed target is used, so the marker runs slightly ahead of the eased view.
    Replay_SetIdentity(at.m);
    at.m[12] = cam->target[0];
    at.m[14] = cam->target[2];
    PlaceNode(node, at);
    if (node->mesh && ZkSceneNode_IsVisible(node, ZkView_GetCurrent()))
        ZkMesh_Draw(node->mesh.Get(), at.m, node->materials.Get(), node->shapeWeights.Get(), node->orMask,
                    node->andMask);
}

} // namespace

void ReplayControl_SetPort(int port) { s_startPort = port; }
int ReplayControl_GetPort() { return s_screen.port; }
int ReplayControl_HasBallMarker() { return s_screen.ballNode != nullptr; }

void ReplayControl_Enter(GameFlowStack*)
{
    Basket_RequestNetReset();
    // Read before it is overwritten, since ReplayControl_Leave restores this value.
    s_screen.savedInterval = ZkRender_GetFrameInterval();
    ZkRender_SetFrameInterval(kReplayFrameInterval);
    // A time beyond any recorded one asks for the end of the recording, so the user starts at the
    // latest play and scrubs back.
    Replay_BufferSeek(Replay_GetBuffer(), FLT_MAX);
    Replay_StartInstant(s_startPort);
    s_screen.port = s_startPort;
    s_screen.ballNode = FindNode(FindScene("ballindi"), "ball");
    SetupOverlay();
}

void ReplayControl_Leave(GameFlowStack*)
{
    Replay_StopInstant();
    ZkRender_SetFrameInterval(s_screen.savedInterval);
    Basket_RequestNetReset();
}

void ReplayControl_Update(GameFlowStack* stack)
{
    // Without a stack no time passes and the close button is not looked at.
    const float dt = stack ? stack->frameTime : 0.0f;
    // Has to come first: it sets g_ReplayStepThisFrame, which Stadium_Update takes beside the real
    // frame time. While the replay is paused that step is 0 but dt still runs.
    Replay_UpdateInstant(dt);
    Model_UpdatePlayers(dt);
    Stadium_Update(g_ReplayStepThisFrame, dt);
    if (stack && (Input_GetPressed(s_screen.port, 0) & kCloseButton))
        Game_FlowPop(stack);
}

void ReplayControl_Draw(GameFlowStack*)
{
    Game_SetupWorldView(Replay_GetView());
    Game_DrawArena();
    // Playing the frame poses and draws the recorded people and balls, so the world view must
    // already be set and the arena drawn.
    Replay_PlayCurrentFrame();
    Model_SetForceHighDetail(1);
    Model_RenderPlayers();
    Model_FinishPlayerRender(Replay_GetView());
    ReplayControl_DrawBallMarker();
    Markers_DrawLightsOnly();
    Arena_DrawShadows();
}

namespace {

// Answers 1 for the four events it handles and 0 for the rest.
int ReplayControlHandler(GameFlowStack* stack, int event)
{
    switch (event) {
    case kFlowEnter:
        ReplayControl_Enter(stack);
        return 1;
    case kFlowLeave:
        ReplayControl_Leave(stack);
        return 1;
    case kFlowUpdate:
        ReplayControl_Update(stack);
        return 1;
    case kFlowDraw2:
        ReplayControl_Draw(stack);
        // Drawn after the whole world so that it lies on top; it returns at once unless Triangle
        // has switched it on.
        Replay_DrawOverlay();
        return 1;
    default:
        return 0;
    }
}

// Holds just the end entry, as the screen's events are answered in ReplayControlHandler.
const GameFlowEventEntry kReplayControlEvents[] = {
    {kFlowTableEnd, nullptr},
};

} // namespace

const GameFlowScreen g_ReplayControlFlowScreen = {nullptr, kReplayControlEvents, ReplayControlHandler,
                                                  nullptr, nullptr, nullptr, 0, 0, 0, 0, 0};
