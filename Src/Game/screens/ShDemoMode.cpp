/*
 * Runs the attract-mode game and draws the frame-buffer blend, two parts that share no state.
 * FrontEnd_StartDemoMode pushes the in-game screen and slips the demo-end screen underneath. A
 * button, a new device or a low clock then goes through StopDemoGame, which only marks the run as
 * over. Once the in-game screen is gone, the demo-end screen is entered, undoes the set-up through
 * FrontEnd_EndDemoMode and pops itself. The blend must be initialised before it draws, and its
 * level can change at any time after that.
 */
#include "Game/screens/ShDemoMode.h"

#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkport.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/screens/InGameScreens.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellStack.h"
#include "Game/sim/SimTimer.h"

// ---------------------------------------------------------------------------
// Demo mode

namespace {

constexpr uint32_t kAllButtons = 0xffffffffu;
constexpr int kRosterStateDemo = 2;

int gs_demoActive = 0;
float gs_blinkTimer = 0.0f;
ZkTextState gs_caption;
ZkView gs_captionView;

// A new card or controller stops the demo game; the clean-up comes when
// the demo-end screen surfaces.
void StopDemoGame()
{
    // Writes the same values however often it is called, which matters because gs_demoActive and
    // the hooks stay set until FrontEnd_EndDemoMode, so several frames or devices may ask for the
    // stop.
    FrontEnd_SetRosterState(g_DemoSavedRosterState);
    Game_SetRunState(kGameRunOver);
}

void DeviceAdded(ZkFileDevice*, void*) { StopDemoGame(); }
void ControllerAttached(ZkPortDevice*, ZkPortDevice*, ZkPortRegistry*) { StopDemoGame(); }

int DemoEndHandler(GameFlowStack* stack, int event)
{
    // Other events are left unhandled; the clean-up hangs on entry alone.
    if (event != kFlowEnter)
        return 0;
    FrontEnd_EndDemoMode();
    Game_FlowPop(stack);
    return 1;
}

} // namespace

int32_t g_DemoSavedRosterState = 0;

const GameFlowScreen g_DemoEndScreen = {nullptr, nullptr, DemoEndHandler, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0};

void FrontEnd_InitDemoMode()
{
    gs_demoActive = 0;
    gs_blinkTimer = 0.0f;
    ZkText_Init(&gs_caption);
    ZkText_SetFont(&gs_caption, static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help")));
    ZkText_SetColor(&gs_caption, 0x80ffffffu);
    ZkText_SetJustify(&gs_caption, 3);
    ZkText_SetShadowMode(&gs_caption, 1);
    ZkView_InitScreen(&gs_captionView, 640.0f, 480.0f, 1.0f, 1000.0f);
}

// Call with no demo running: a second call would save the demo's own roster state as the one to
// put back.
void FrontEnd_StartDemoMode(GameFlowStack* flowStack)
{
    if (!g_NamesLoaded)
        Names_LoadAndGenerate(0);
    g_DemoSavedRosterState = FrontEnd_GetRosterState();
    FrontEnd_SetRosterState(kRosterStateDemo);
    gs_demoActive = 1;
    gs_blinkTimer = 0.0f;
    g_GameSettings.GameType = kGameTypeDemo;
    // Side 0 is the centre, so no controller belongs to the home or away team during the demo.
    for (int c = 0; c < kMenuControllers; ++c)
        Settings_SetControllerSide(c, 0);
    Game_StartDemoGame();
    Game_FlowPush(flowStack, &g_InGameScreen);
    // Has to follow the push, since it places the end screen under whatever is on top at that
    // moment.
    Game_FlowInsertBelowTop(flowStack, &g_DemoEndScreen);
    ZkFile_SetDeviceAddedHook(DeviceAdded, nullptr);
    ZkPort_SetAttachHook(ControllerAttached);
}

void FrontEnd_EndDemoMode()
{
    // The hooks go first; left in place, a card or pad plugged in during a later real game would
    // end that game.
    ZkFile_SetDeviceAddedHook(nullptr, nullptr);
    ZkPort_SetAttachHook(nullptr);
    g_GameSettings.GameType = kGameTypeExhibition;
    // StopDemoGame has usually done this already; repeating it covers a game that reached the end
    // screen another way.
    FrontEnd_SetRosterState(g_DemoSavedRosterState);
    Game_EndDemoGame();
    gs_demoActive = 0;
}

void FrontEnd_UpdateDemoMode(float frameTime)
{
    if (!gs_demoActive)
        return;
    gs_blinkTimer += frameTime;
    // Subtracting keeps the remainder: 1.98 plus a 0.05 frame gives 2.03, which becomes 0.03, so
    // the blink does not drift.
    if (gs_blinkTimer > kDemoBlinkPeriod)
        gs_blinkTimer -= kDemoBlinkPeriod;
    // Tested before the shell check below, so the clock ends the demo whichever shell stack is
    // current.
    if (g_GameClock < kDemoEndClock)
        StopDemoGame();
    ShellObject* shell = Shell_GetShell();
    if (!shell || ShellStack_GetCurrent(&shell->stacks) != SHELL_STACK_IN_GAME)
        return;
    for (int c = 0; c < kMenuControllers; ++c)
        if (Input_IsPresent(c, 0) && Input_GetPressed(c, 0)) {
            // Swallows the whole press, so the button that ends the demo is not read again as a
            // command elsewhere.
            Input_Consume(c, 0, kAllButtons);
            StopDemoGame();
            return;
        }
}

// The timer runs from 0 to 2, so the caption shows for the first second (int 0) and hides for the
// next (int 1).
int FrontEnd_IsDemoCaptionShown() { return gs_demoActive && int(gs_blinkTimer) % 2 == 0 ? 1 : 0; }

void FrontEnd_DrawDemoMode()
{
    if (!FrontEnd_IsDemoCaptionShown() || !gs_caption.font)
        return;
    ZkView kept;
    ZkView_CopyCurrent(&kept);
    ZkView_Apply(&gs_captionView);
    ZkText_SetPosition(&gs_caption, 320.0f, 18.0f, 1.0f);
    ZkText_Draw(&gs_caption, "Demo Mode");
    ZkView_Apply(&kept);
}

int FrontEnd_IsDemoModeActive() { return gs_demoActive; }
float FrontEnd_GetDemoBlinkTimer() { return gs_blinkTimer; }

// ---------------------------------------------------------------------------
// The full-screen blend

namespace {

constexpr float kEffectMaxLevel = 4.0f;
FullScreenEffectState gs_effect = {};
ZkView gs_effectView;
ZkMaterial gs_effectMaterial;

} // namespace

int FrontEnd_InitFullScreenEffect()
{
    ZkTexture* frame = ZkRender_GetFrameBufferTexture(0);
    if (!frame)
        return 0;
    ZkView_InitScreen(&gs_effectView, 640.0f, 448.0f, 1.0f, 1000.0f);
    ZkMaterial_Init(&gs_effectMaterial);
    ZkMaterial_SetTexture(&gs_effectMaterial, frame);
    ZkMaterial_SetBlendMode(&gs_effectMaterial, kZkBlendAlpha);
    ZkMaterial_SetDepthTest(&gs_effectMaterial, 1);
    ZkMaterial_SetDepthWrite(&gs_effectMaterial, 0);
    ZkMaterial_SetMipBlend(&gs_effectMaterial, 1);
    // The frame may fill only part of a power-of-two texture: 640 pixels in a 1024-wide one give u
    // = 0.625.
    gs_effect.u = float(frame->width) / float(1u << frame->log2Width);
    gs_effect.v = float(frame->height) / float(1u << frame->log2Height);
    FrontEnd_HideFullScreenEffect();
    FrontEnd_SetFullScreenEffectLevel(0.5f);
    gs_effect.initialised = 1;
    return 1;
}

// One level drives two stages. Up to 1 it is plain opacity; above that the blend stays opaque and
// the mip bias grows to at most 3. Level 2.5 gives alpha 1 and bias 1.5.
void FrontEnd_SetFullScreenEffectLevel(float level)
{
    level = level < 0.0f ? 0.0f : level > kEffectMaxLevel ? kEffectMaxLevel : level;
    gs_effect.alpha = level > 1.0f ? 1.0f : level;
    gs_effect.mipBias = level > 1.0f ? level - 1.0f : 0.0f;
}

void FrontEnd_DrawFullScreenEffect()
{
    if (!gs_effect.initialised || !FrontEnd_IsFullScreenEffectShown())
        return;
    ZkView kept;
    ZkView_CopyCurrent(&kept);
    ZkView_Apply(&gs_effectView);
    ZkMaterial_SetMipBias(&gs_effectMaterial, gs_effect.mipBias);
    ZkRender_SetOverlayList(true);
    float a = gs_effect.alpha * 128.0f;
    // Full opacity is 128 here, not 255: alpha 0.5 becomes 64, or 0x40 in the top byte.
    const uint32_t color = 0x00ffffffu | uint32_t(a) << 24;
    ZkPrim_Begin(&gs_effectMaterial);
    ZkPrim_SetType(kZkPrimTriangleStrip);
    ZkPrim_SetColor(color);
    // Corners run top left, top right, bottom left, bottom right, the zigzag a strip needs for two
    // triangles to cover the screen.
    ZkPrim_SetTexCoord(0.0f, 0.0f);
    ZkPrim_Vertex(0.0f, 0.0f, 1.0f);
    ZkPrim_SetTexCoord(gs_effect.u, 0.0f);
    ZkPrim_Vertex(640.0f, 0.0f, 1.0f);
    ZkPrim_SetTexCoord(0.0f, gs_effect.v);
    ZkPrim_Vertex(0.0f, 448.0f, 1.0f);
    ZkPrim_SetTexCoord(gs_effect.u, gs_effect.v);
    ZkPrim_LastVertex(640.0f, 448.0f, 1.0f);
    ZkPrim_End();
    ZkRender_SetOverlayList(false);
    ZkView_Apply(&kept);
}

void FrontEnd_ShutdownFullScreenEffect() { gs_effect.initialised = 0; }

const FullScreenEffectState* FrontEnd_GetFullScreenEffect() { return &gs_effect; }
