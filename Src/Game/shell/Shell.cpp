/*
 * Runs the front end's screens: the screen on top of the stack gets the frame's update and draw
 * events, first through its callback and then through its event table. Shell_Update and Shell_Draw
 * do nothing until Shell_Init or Shell_SetShell has given them a Shell. Navigation finds screens
 * by id in the screen map and either changes the stack at once or stores a pending screen and
 * starts a fade. The settings are file-wide, so they hold for all screens alike.
 */
#include "Game/shell/Shell.h"

#include "Game/audio/Music.h"
#include "Game/core/zkres.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/ColorBlend.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellMnuTypes.h"

namespace {

ShellObject gs_shellObject;
// Doubles as the started flag: null until Shell_Init or Shell_SetShell. g_Shell, by contrast,
// points at the static object from the start, so code that uses g_Shell works even when no Shell
// was started.
ShellObject* gs_pShell = nullptr;
const ShellScreenMapEntry* gs_pScreenMap = nullptr;
int gs_inGame = 0;
int gs_noMessageBox = 1;
int gs_screenDrawing = 1;
int gs_alphaBlend = 0;
uint32_t gs_profileColor = 0;
uint32_t gs_backgroundColor = 0;
ShellScreen* gs_pendingScreen = nullptr;
int gs_loadingScreenId = -1;

constexpr float kScreenFadeSeconds = 5.0f;
// Full alpha is 0x80 here, not 0xff; the fade rectangle in Shell_DrawScreen uses the same scale.
constexpr uint32_t kOpaqueWhite = 0x80ffffffu;
// Far enough that no real map runs past it.
constexpr int kMaxScreenMapEntries = 4096;

} // namespace

void Shell_InitViews(ShellObject* shell)
{
    ZkView_InitScreen(&shell->view2D, 640.0f, 448.0f, -1.0f, 1.0f);
    ZkView_InitPerspective(&shell->sceneView);
    float top, left, width, height, nearDist, farDist;
    // Reads the projection back so that just the near distance changes, to 1; the other values
    // stay as ZkView_InitPerspective set them.
    ZkView_GetProjection(&shell->sceneView, &top, &left, &width, &height, &nearDist, &farDist);
    ZkView_SetProjection(&shell->sceneView, top, left, width, height, 1.0f, farDist);
    float vTop, vLeft, vWidth, vHeight, depthMin, depthMax;
    ZkView_GetViewport(&shell->sceneView, &vTop, &vLeft, &vWidth, &vHeight, &depthMin, &depthMax);
    // Limits the scene to depths 0 to 0.9 and keeps the viewport's rectangle as it was.
    ZkView_SetViewport(&shell->sceneView, vTop, vLeft, vWidth, vHeight, 0.0f, 0.9f);
}

namespace {

// The bottom strip takes the colours of a top screen that shows the
// scrolling background; never during a game.
void ApplyBackgroundOf(const ShellScreen* screen)
{
    if (!gs_inGame && screen && screen->showsBackground)
        Shell_ApplyScreenBackground(screen);
}

ShellStackSet* Stacks() { return &g_Shell->stacks; }

// The frame's update event, or the open dialog box's frame instead.
void UpdateTopOrDialog()
{
    // While a dialog box is open the top screen gets no update event at all, so neither its
    // callback nor its handlers run, and input read from there stops as well.
    if (Dialog_GetTopIndex() != -1)
        Dialog_Update();
    else
        Shell_SendEventToTop(SHELL_EVENT_UPDATE);
}

// Fading navigation: outside a game the change waits for the fade-out.
void StartFadeTo(int state, ShellScreen* target)
{
    Shell_SetTransitionState(state);
    // The target is null when the id was not in the screen map; Shell_Back relies on this, as it
    // passes -1.
    gs_pendingScreen = target;
}

} // namespace

ShellObject* g_Shell = &gs_shellObject;

// ---------------------------------------------------------------------------
// Settings and queries

ShellObject* Shell_GetShell() { return gs_pShell; }
void Shell_SetShell(ShellObject* shell) { gs_pShell = shell; }
void Shell_SetInGame(int flag) { gs_inGame = flag; }
int Shell_IsInGame() { return gs_inGame; }
void Shell_EnableScreenDrawing(int flag) { gs_screenDrawing = flag; }
int Shell_IsScreenDrawingEnabled() { return gs_screenDrawing; }
void Shell_SetNoMessageBox(int flag) { gs_noMessageBox = flag; }
int Shell_IsNoMessageBox() { return gs_noMessageBox; }
void Shell_SetProfileColor(uint32_t color) { gs_profileColor = color; }
uint32_t Shell_GetProfileColor() { return gs_profileColor; }
void Shell_SetBackgroundColor(uint32_t color) { gs_backgroundColor = color; }
uint32_t Shell_GetBackgroundColor() { return gs_backgroundColor; }
void Shell_EnableAlphaBlend(int flag) { gs_alphaBlend = flag; }
int Shell_IsAlphaBlendEnabled() { return gs_alphaBlend; }
void Shell_SetLoadingScreen(int id) { gs_loadingScreenId = id; }
int Shell_GetLoadingScreen() { return gs_loadingScreenId; }
ShellScreen* Shell_GetPendingScreen() { return gs_pendingScreen; }
void Shell_SetPendingScreen(ShellScreen* screen) { gs_pendingScreen = screen; }
int Shell_QueryControllerSlot(int, int, int) { return 0; }

uint32_t Shell_GetProfileTableColor(int index)
{
    return TeamColors_GetTableColor(g_Shell->profileColors, index);
}

uint32_t Shell_GetScreenProfileColor(const ShellScreen* screen)
{
    if (screen->ProfileType == SHELL_PROFILE_SHELL)
        return gs_backgroundColor;
    return Shell_GetProfileTableColor(screen->BGColorIndex);
}

void Shell_StartScreenFade(ShellScreen* screen)
{
    if (!screen)
        return;
    // Restarts the fade from the screen's own profile colour. Shell_BlendScreenColor then moves
    // the colour on, one call at a time.
    screen->fadeDuration = kScreenFadeSeconds;
    screen->fadeElapsed = 0.0f;
    screen->color = Shell_GetScreenProfileColor(screen);
}

void Shell_BlendScreenColor(ShellScreen* screen, uint32_t target)
{
    // A duration of 0 means no fade is running, and the test also keeps the division below from
    // dividing by zero.
    if (!screen || screen->fadeDuration == 0.0f)
        return;
    screen->fadeElapsed += g_Shell->frameTime;
    float t = screen->fadeElapsed / screen->fadeDuration;
    if (t > 1.0f)
        t = 1.0f;
    // The result is written back as the next call's start, so the steps compound. With a duration
    // of 5 and frames of 1 second, the first call covers 0.2 of the way and the second 0.4 of what
    // is left, 0.52 in all, ahead of a straight blend. The cap on t keeps later calls from
    // overshooting the target.
    screen->color = FrontEnd_LerpColor(screen->color, target, t);
}

void Shell_SetScreenFadeTime(ShellScreen* screen, float seconds)
{
    if (screen)
        screen->fadeElapsed = seconds;
}

void Shell_SetScreenFadeDuration(ShellScreen* screen, float seconds)
{
    if (screen)
        screen->fadeDuration = seconds;
}

void Shell_SetScreenColor(ShellScreen* screen, uint32_t color)
{
    if (screen)
        screen->color = color;
}

uint32_t Shell_GetScreenColor(const ShellScreen* screen) { return screen ? screen->color : kOpaqueWhite; }

ZkTexture* Shell_FindTexture(const char* package, const char* name)
{
    if (!name)
        return nullptr;
    const uint32_t type = ZkRes_FourCC("TXTR");
    // A name the package lacks falls back to its "generic" texture, whereas a null name answers
    // null without any lookup.
    if (ZkRes_IsItemPresent(package, type, name))
        return static_cast<ZkTexture*>(ZkRes_FindItem(package, type, name));
    return static_cast<ZkTexture*>(ZkRes_FindItem(package, type, "generic"));
}

// ---------------------------------------------------------------------------
// Frame and events

void Shell_Init(ShellObject* shell)
{
    gs_pShell = shell;
    Shell_InitViews(shell);
    gs_inGame = 0;
    Shell_LoadAssets(SHELL_ASSETS_GLOBAL);
    // The menus' backgrounds are among the global assets.
    Menu_Init();
    Shell_EnableWidgetInput(1);
    gs_alphaBlend = 1;
    Shell_EnableControllerLock(0);
    gs_pendingScreen = nullptr;
    Shell_SetTransitionState(SHELL_TRANSITION_FADE_IN);
    Shell_SetDrawOffset(0.0f, 0.0f, 0.0f);
    Shell_SetDrawPivot(0.0f, 0.0f, 0.0f);
    Shell_SetDrawScale(1.0f, 1.0f, 1.0f);
}

// A Shell that was never started (a game played straight from the command
// line) has no frame of its own.
void Shell_Update(ShellObject* shell, float seconds)
{
    if (!shell || !gs_pShell)
        return;
    // Stored before anything else runs, because Shell_BlendScreenColor takes its time step from
    // here.
    shell->frameTime = seconds;
    Shell_SlideInfoBar();
    Shell_UpdateHelp();
    // Comes before the update event, so if the transition changes the stack, the new top screen
    // gets this frame's update.
    if (Shell_GetTransitionState() != SHELL_TRANSITION_IDLE)
        Shell_UpdateTransition(shell);
    UpdateTopOrDialog();
}

void Shell_Draw(ShellObject* shell)
{
    if (!shell || !gs_pShell)
        return;
    // The view in use is kept and put back at the end, as is the overlay setting, so whatever is
    // drawn after the Shell finds both unchanged.
    ZkView kept;
    ZkView_CopyCurrent(&kept);
    ZkView_Apply(&shell->view2D);
    // One list for all Shell drawing, so that layers, texts and overlays
    // keep the order they are drawn in, over the picture below.
    const bool wasOverlay = ZkRender_IsOverlayList();
    ZkRender_SetOverlayList(true);
    Shell_SendEventToTop(SHELL_EVENT_DRAW);
    ZkRender_SetOverlayList(wasOverlay);
    ZkView_Apply(&kept);
}

void Shell_DrawScreen(ShellObject* shell)
{
    if (!gs_screenDrawing || !shell)
        return;
    // The order is the stacking: layers at the bottom, then info bar, help and dialog boxes. The
    // fade rectangle covers all of these, and the unplugged notice comes last so that a fade
    // cannot hide it.
    Shell_DrawLayers(shell, ShellStack_GetTop(&shell->stacks));
    Shell_DrawInfoBar(shell, ShellStack_GetTop(&shell->stacks));
    Shell_DrawHelp();
    Dialog_DrawAll();
    if (Shell_GetTransitionState() != SHELL_TRANSITION_IDLE) {
        const float tl[3] = {0.0f, 0.0f, 0.0f}, br[3] = {640.0f, 448.0f, 0.0f};
        // Turns the fade level into the 0x80 alpha scale: 255 gives 128, full black, and 0 gives
        // 0. The shift puts it in the top byte and leaves the colour bytes black.
        const uint32_t alpha = uint32_t(Shell_GetFadeLevel() + 1) / 2;
        Shell_DrawRect(tl, br, alpha << 24);
    }
    Shell_DrawUnpluggedNotice();
}

namespace {

// Walks the table's entries of one code; `withLayers` also runs kinds 3
// and 4. Answers whether the last entry of that code had a handler kind.
int RunHandlers(ShellScreen* screen, int event, int index, bool withLayers)
{
    ShellObject* shell = g_Shell;
    // The callback runs before the table, even for a screen that has no table, and its answer is
    // ignored. Without layers it is given index 0.
    if (screen->callback)
        screen->callback(shell, event, withLayers ? index : 0);
    if (!screen->events)
        return 0;
    // While the info bar slides, the table's update handlers are held back; the callback above has
    // already had the event.
    if (event == SHELL_EVENT_UPDATE && Shell_IsInfoBarMoving())
        return 0;
    int result = 0;
    // The table must close with SHELL_EVENT_END, as nothing else stops the walk. Several entries
    // may share a code, and they run in table order.
    for (const ShellEventEntry* e = screen->events; e->code != SHELL_EVENT_END; ++e) {
        if (e->code != event)
            continue;
        switch (e->kind) {
        case SHELL_HANDLER_VOID:
            if (e->handler)
                e->handler();
            break;
        case SHELL_HANDLER_SHELL:
            if (e->shellHandler)
                e->shellHandler(shell);
            break;
        case SHELL_HANDLER_LAYER:
            // The index comes from the caller, so it is checked against the screen's layer count
            // before it is used.
            if (withLayers && e->layerHandler && screen->layers && index >= 0 && index < screen->layerCount)
                e->layerHandler(&screen->layers[index]);
            break;
        case SHELL_HANDLER_SHELL_INDEX:
            if (withLayers && e->indexedHandler)
                e->indexedHandler(shell, index);
            break;
        default:
            break;
        }
        // Overwritten by each matching entry, so the last one decides. It tells of the kind alone:
        // an entry with a null handler, or a layer handler skipped for its index, still gives 1.
        result = e->kind >= SHELL_HANDLER_VOID && e->kind <= SHELL_HANDLER_SHELL_INDEX ? 1 : 0;
    }
    return result;
}

} // namespace

int Shell_SendEvent(ShellScreen* screen, int event)
{
    // The handlers' result is dropped; the answer is 0 even when handlers ran.
    // Shell_SendLayerEvent is the one that passes it on.
    if (screen)
        RunHandlers(screen, event, 0, false);
    return 0;
}

int Shell_SendLayerEvent(ShellScreen* screen, int event, int index)
{
    return screen ? RunHandlers(screen, event, index, true) : 0;
}

void Shell_SendEventToTop(int event) { Shell_SendEvent(ShellStack_GetTop(Stacks()), event); }

int Shell_DefaultScreenCallBack(ShellObject* shell, int event, int)
{
    switch (event) {
    case SHELL_EVENT_ENTER:
        if (shell && shell->enterHook)
            shell->enterHook(shell, event);
        break;
    case SHELL_EVENT_UPDATE:
        // Input is handled inside the update event, so a screen whose callback does not come here
        // has to call Shell_UpdateInput some other way.
        Shell_UpdateInput(shell);
        break;
    case SHELL_EVENT_DRAW:
        if (shell) {
            const ShellScreen* top = ShellStack_GetTop(&shell->stacks);
            if (top && top->ProfileType != SHELL_PROFILE_INVALID && top->showsBackground)
                Shell_DrawBackground(top);
        }
        break;
    default:
        break;
    }
    return 1;
}

void Shell_Shutdown() {}

// ---------------------------------------------------------------------------
// Screens and navigation

void Shell_SetScreenMap(const ShellScreenMapEntry* map)
{
    // Must be set before the loop, since Shell_SetScreenMapValue looks each id up through this
    // pointer. The map ends at its first entry without a screen.
    gs_pScreenMap = map;
    for (int i = 0; map && i < kMaxScreenMapEntries && map[i].screen; ++i)
        Shell_SetScreenMapValue(map[i].id, map[i].mapValue);
}

const ShellScreenMapEntry* Shell_GetScreenMap() { return gs_pScreenMap; }

ShellScreen* Shell_FindScreen(int id)
{
    // The first match wins, so of two entries with the same id the second is never found.
    for (int i = 0; gs_pScreenMap && i < kMaxScreenMapEntries && gs_pScreenMap[i].screen; ++i)
        if (gs_pScreenMap[i].id == id)
            return gs_pScreenMap[i].screen;
    return nullptr;
}

void Shell_SetScreenShowsBackground(int id, int flag)
{
    if (ShellScreen* screen = Shell_FindScreen(id))
        screen->showsBackground = flag;
}

void Shell_SetScreenMapValue(int id, int value)
{
    if (ShellScreen* screen = Shell_FindScreen(id))
        screen->mapValue = value;
}

void Shell_PushScreen(ShellObject* shell, ShellScreen* screen)
{
    if (!shell || !screen)
        return;
    // Each push restarts the fade, also for a screen that was shown before.
    Shell_StartScreenFade(screen);
    ShellStack_Push(&shell->stacks, screen);
    ApplyBackgroundOf(screen);
}

void Shell_PopScreen(ShellObject* shell, ShellScreen* screen)
{
    if (!shell)
        return;
    if (screen)
        ShellStack_PopTo(&shell->stacks, screen);
    else
        ShellStack_Pop(&shell->stacks);
    // Uses the screen that the pop has uncovered, so it must follow the pop. An empty stack gives
    // null, which is ignored.
    ApplyBackgroundOf(ShellStack_GetTop(&shell->stacks));
}

void Shell_GotoScreen(ShellObject* shell, int id)
{
    Snd_PlayMenuSound(4);
    Snd_PlayMenuSound(6);
    ShellScreen* screen = Shell_FindScreen(id);
    // In a game, or with no screen to fade out from, the push happens at once, and going idle
    // first drops any fade in progress. An unknown id makes the push do nothing, though the sounds
    // have played by then.
    if (gs_inGame || !shell || !ShellStack_GetTop(&shell->stacks)) {
        Shell_SetTransitionState(SHELL_TRANSITION_IDLE);
        Shell_PushScreen(shell, screen);
        return;
    }
    StartFadeTo(SHELL_TRANSITION_FADE_TO_PUSH, screen);
}

void Shell_GotoScreenNow(ShellObject* shell, int id) { Shell_PushScreen(shell, Shell_FindScreen(id)); }

void Shell_BackToScreen(ShellObject* shell, int id)
{
    Snd_PlayMenuSound(9);
    ShellScreen* screen = Shell_FindScreen(id);
    if (gs_inGame) {
        Shell_SetTransitionState(SHELL_TRANSITION_IDLE);
        // A null screen, from an id the map does not have, pops a single screen.
        Shell_PopScreen(shell, screen);
        return;
    }
    StartFadeTo(SHELL_TRANSITION_FADE_TO_POP, screen);
}

// An unknown id pops once, as a plain back does.
void Shell_Back(ShellObject* shell) { Shell_BackToScreen(shell, -1); }
void Shell_BackNow(ShellObject* shell) { Shell_PopScreen(shell, nullptr); }
void Shell_BackToScreenNow(ShellObject* shell, int id) { Shell_PopScreen(shell, Shell_FindScreen(id)); }

void Shell_ClearScreens(ShellObject* shell)
{
    if (shell)
        ShellStack_ClearCurrent(&shell->stacks);
}
