/*
 * Draws a picture assembled from an 8 by 8 grid of textures and runs two screens: the press-start
 * screen over that picture, and the loading screen. gs_titleEnabled and gs_titleLoaded gate the
 * picture: Title_InitScreen has to run before Title_LoadPackage, which does nothing while the
 * title is disabled. START on the press-start screen disables the title and moves to the title
 * menu, while a long idle spell starts the demo. The loading screen animates by rewriting a text
 * buffer that its layer was given on entry.
 */
#include "Game/screens/ShTitle.h"

#include <cstdio>

#include "Game/core/GameServices.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"
#include "Game/anim/ModelBuild.h"
#include "Game/data/NameGen.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShDemoMode.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellServices.h"

namespace {

// The top byte is the alpha, and 0x80 is full opacity on this hardware. The captions are therefore
// opaque black over the picture and opaque light grey without it.
constexpr uint32_t kOpaqueWhite = 0x80ffffffu;
constexpr uint32_t kCaptionOverPicture = 0x80000000u;
constexpr uint32_t kCaptionAlone = 0x80f0f0f0u;

int gs_titleEnabled = 0;
int gs_titleLoaded = 0;
// The blink advances in DrawCaption, by one step per captioned draw and not by the clock.
int gs_blinkVisible = 1;
int gs_blinkCountdown = kTitleBlinkFrames;
ZkView gs_titleView;
ZkResPackage gs_titlePackage;

// Tiles are named column first, with two digits for each number: column 3 of row 1 is "03-01".
ZkTexture* FindTile(int column, int row)
{
    char name[16];
    std::snprintf(name, sizeof name, "%02d-%02d", column, row);
    return static_cast<ZkTexture*>(ZkRes_FindItem("Title", ZkRes_FourCC("HITX"), name));
}

// The quad is a triangle strip, so its corners go top left, top right, bottom left, bottom right;
// another order would fold it. Its size is the texture's own, so the tile is not scaled.
void DrawTile(ZkTexture* tile, float x, float y)
{
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetTexture(&material, tile);
    // With repeat off, filtering at a tile's border does not mix in the opposite border, which
    // would show as seams in the picture.
    ZkMaterial_SetRepeatU(&material, 0);
    ZkMaterial_SetRepeatV(&material, 0);
    ZkMaterial_SetFilter(&material, 1);
    ZkMaterial_SetBlendMode(&material, 0);
    ZkMaterial_SetDepthTest(&material, 1);
    const float x1 = x + float(tile->width), y1 = y + float(tile->height);
    ZkPrim_Begin(&material);
    ZkPrim_SetType(kZkPrimTriangleStrip);
    ZkPrim_SetColor(kOpaqueWhite);
    ZkPrim_SetTexCoord(0.0f, 0.0f);
    ZkPrim_Vertex(x, y, 0.0f);
    ZkPrim_SetTexCoord(1.0f, 0.0f);
    ZkPrim_Vertex(x1, y, 0.0f);
    ZkPrim_SetTexCoord(0.0f, 1.0f);
    ZkPrim_Vertex(x, y1, 0.0f);
    ZkPrim_SetTexCoord(1.0f, 1.0f);
    ZkPrim_LastVertex(x1, y1, 0.0f);
    ZkPrim_End();
}

void DrawCaption(int tilesDrawn)
{
    ZkFont* font = static_cast<ZkFont*>(ZkRes_FindItem("GLOBAL", ZkRes_FourCC("FONT"), "help"));
    // Without the font the blink state stands still too.
    if (!font)
        return;
    // With no tile drawn the caption is the screen's only content, so it stays steady at
    // mid-height instead of blinking near the bottom.
    if (tilesDrawn == 0 || gs_blinkVisible) {
        ZkTextState text;
        ZkText_Init(&text);
        ZkText_SetFont(&text, font);
        ZkText_SetColor(&text, tilesDrawn ? kCaptionOverPicture : kCaptionAlone);
        ZkText_SetPosition(&text, 280.0f, tilesDrawn ? 400.0f : 216.0f, 0.0f);
        ZkText_Draw(&text, "Loading");
    }
    // The state steps after the drawing. From 30 the countdown reaches 0 in 30 calls and the 31st
    // flips the visibility and reloads it, so the caption is on for 31 draws, then off for 31.
    if (gs_blinkCountdown > 0) {
        --gs_blinkCountdown;
    } else {
        gs_blinkCountdown = kTitleBlinkFrames;
        gs_blinkVisible ^= 1;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The title picture

void Title_InitScreen()
{
    ZkView_InitScreen(&gs_titleView, 640.0f, 448.0f, -1.0f, 1.0f);
    gs_titleEnabled = 1;
    gs_blinkCountdown = kTitleBlinkFrames;
    gs_blinkVisible = 1;
}

// The package stays loaded; Title_UnloadPackage releases it whether or not the title is enabled.
void Title_Disable() { gs_titleEnabled = 0; }

void Title_LoadPackage()
{
    if (!gs_titleEnabled || gs_titleLoaded)
        return;
    ZkRes_LoadPackage("Title", "title.iff", &gs_titlePackage, nullptr, nullptr);
    // Set as soon as the load is requested, so a repeated call does not request it again. A caller
    // that needs the tiles waits with FrontEnd_WaitLoadWithLoadingScreen.
    gs_titleLoaded = 1;
}

void Title_UnloadPackage()
{
    if (!gs_titleLoaded)
        return;
    ZkRes_UnloadPackage("Title");
    gs_titleLoaded = 0;
}

int Title_Draw(int showLoadingText)
{
    ZkView_Apply(&gs_titleView);
    int drawn = 0;
    float y = 0.0f;
    for (int r = 0; r < kTitleTileRows; ++r) {
        float x = 0.0f, rowHeight = 0.0f;
        for (int c = 0; c < kTitleTileColumns; ++c) {
            ZkTexture* tile = FindTile(c, r);
            // A missing tile takes up no width: with tiles 80 wide and column 2 missing, column 3
            // lands at x 160. A row without tiles adds no height.
            if (!tile)
                continue;
            DrawTile(tile, x, y);
            x += float(tile->width);
            rowHeight = float(tile->height);
            ++drawn;
        }
        y += rowHeight;
    }
    if (showLoadingText)
        DrawCaption(drawn);
    return drawn;
}

void Title_DrawFrame(int showLoadingText)
{
    ZkRender_BeginFrame();
    Title_Draw(showLoadingText);
    ZkRender_EndFrame();
}

int Title_DrawLoadingFrame()
{
    if (!gs_titleLoaded || !gs_titleEnabled)
        return 0;
    Title_DrawFrame(1);
    return 1;
}

int Title_IsBlinkVisible() { return gs_blinkVisible; }
int FrontEnd_IsLoadingScreenEnabled() { return gs_titleEnabled; }
int FrontEnd_IsTitlePackageLoaded() { return gs_titleLoaded; }

// The loads finish without title frames in between: frames drawn at the
// pace of the clock would make the run's frames depend on the host's speed.
void FrontEnd_WaitLoadWithLoadingScreen() { ZkRes_WaitForLoads(); }

// ---------------------------------------------------------------------------
// The press-start screen: the prompt blinks over the picture until START;
// a minute untouched starts the demo.

namespace {

constexpr int kPromptPeriod = 60;
// Not reset on entry, so the prompt's blink carries on from the phase it had.
int gs_pressStartFrames = 0;
int gs_idleCountdown = kPressStartIdleFrames;

void StartTextDraw(ShellLayer* layer)
{
    // Counts 0 to 29 of every 60 show the prompt and 30 to 59 hide it. A message box hides it
    // throughout.
    if (gs_pressStartFrames % kPromptPeriod < kPromptPeriod / 2 && Shell_IsNoMessageBox())
        Shell_DrawLayerText(layer, "Press START button");
}

const ShellLayerCallBackEntry kPressStartLayers[] = {{"starttext", StartTextDraw}, {nullptr, nullptr}};

void PressStartEnter(ShellObject*)
{
    Shell_HideInfoBarNow();
    Shell_SetScreenShowsBackground(SCREEN_PRESS_START, 0);
    Shell_SetLayerCallBacks(&g_ShPressStartScreen, kPressStartLayers);
    gs_idleCountdown = kPressStartIdleFrames;
}

void PressStartUpdate(ShellObject* shell)
{
    ++gs_pressStartFrames;
    // Open help blocks the pads but not the countdown below.
    if (!Shell_IsHelpOpen())
        for (int c = 0; c < kMenuControllers; ++c)
            if (Input_IsPresent(c, 0) && ShPressStart_HandlePad(shell, c))
                gs_idleCountdown = kPressStartIdleFrames;
    // Input reloads the countdown before this step. From 3600, the 3601st update without input is
    // the first to go below zero and start the demo.
    if (--gs_idleCountdown < 0) {
        gs_idleCountdown = kPressStartIdleFrames;
        g_GameFrontEndActive = 0;
        FrontEnd_StartDemoMode(&g_GameFlow);
    }
}

void PressStartDraw(ShellObject* shell)
{
    // The picture goes first so that the prompt's layer lands on top of it.
    Title_Draw(0);
    Shell_DrawScreen(shell);
}

const ShellEventEntry kPressStartEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, PressStartEnter},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, PressStartUpdate},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, PressStartDraw},
    {SHELL_EVENT_END, 0},
};

} // namespace

int ShPressStart_HandlePad(ShellObject* shell, int controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    if (pressed & kMenuPadStart) {
        Shell_ClearScreens(shell);
        Shell_GotoScreen(shell, SCREEN_TITLE_MENU);
        // From here Title_DrawLoadingFrame returns 0, so later loads draw no title frame.
        Title_Disable();
        // Roster state 0 means the question is still open. The answer stores 1 for generated names
        // or 2 for none, so a later START does not ask again while that state stands.
        if (FrontEnd_GetRosterState() == 0) {
            const int answer = Shell_RunMessageBox(&g_DialogLayoutWide, u"Generate random player names?",
                                                   g_DialogButtonsNoYes, nullptr, 0, 0, controller, 0.0f);
            const int generate = answer == DIALOG_RESULT_YES ? 1 : 0;
            Names_LoadAndGenerate(generate);
            FrontEnd_SetRosterState(generate ? 1 : 2);
        }
    }
    return (pressed | Input_GetPressedOrRepeat(controller, 0)) ? 1 : 0;
}

int ShPressStart_GetIdleCountdown() { return gs_idleCountdown; }
int ShPressStart_GetFrameCounter() { return gs_pressStartFrames; }

ShellScreen g_ShPressStartScreen = {kPressStartEvents, Shell_DefaultScreenCallBack, SCREEN_PRESS_START};

// ---------------------------------------------------------------------------
// The loading screen: "LOADING" and zero to three dots, one more every 30
// frames.

namespace {

constexpr int kLoadingDots = 4;
ShellLayer* gs_loadingLayer = nullptr;
const char* gs_loadingKeptText = nullptr;
int gs_loadingFrames = 0;
int gs_loadingDotCount = 0;
// The longest text, "LOADING" with three dots, needs 11 bytes with its terminator.
char gs_loadingText[16] = "LOADING";

void BuildLoadingText()
{
    ZkString_Copy(gs_loadingText, "LOADING");
    for (int i = 0; i < gs_loadingDotCount; ++i)
        ZkString_Concatenate(gs_loadingText, ".");
}

void LoadingEnter(ShellObject*)
{
    Shell_SetScreenShowsBackground(SCREEN_LOADING, 0);
    gs_loadingLayer = Shell_FindLayer(&g_ShLoadingScreen, "Loading");
    // The layer's own text is kept for LoadingLeave to put back. The layer is handed
    // gs_loadingText once, and LoadingUpdate then changes just the buffer, so the buffer must
    // outlive the screen's stay.
    gs_loadingKeptText = Shell_GetLayerText(gs_loadingLayer);
    gs_loadingFrames = 0;
    BuildLoadingText();
    Shell_SetLayerText(gs_loadingLayer, gs_loadingText);
}

void LoadingUpdate(ShellObject*)
{
    // The text is built before the count steps, so a new dot shows one update later. After three
    // dots, (3 + 1) % 4 returns to none.
    BuildLoadingText();
    if (++gs_loadingFrames >= kLoadingDotFrames) {
        gs_loadingFrames = 0;
        gs_loadingDotCount = (gs_loadingDotCount + 1) % kLoadingDots;
    }
}

void LoadingLeave(ShellObject*)
{
    Shell_SetLayerText(gs_loadingLayer, gs_loadingKeptText);
    gs_loadingLayer = nullptr;
    gs_loadingKeptText = nullptr;
}

void LoadingDraw(ShellObject* shell) { Shell_DrawLayers(shell, &g_ShLoadingScreen); }

const ShellEventEntry kLoadingEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, LoadingEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, LoadingLeave},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, LoadingUpdate},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, LoadingDraw},
    {SHELL_EVENT_END, 0},
};

} // namespace

const char* ShLoading_GetText() { return gs_loadingText; }

ShellScreen g_ShLoadingScreen = {kLoadingEvents, Shell_DefaultScreenCallBack, SCREEN_LOADING};
