/*
 * Lets each controller be moved between the home side, the away side and the centre, and lets its
 * user be picked. Four flow screens share one handler and differ in how they enter and advance. On
 * each update a controller's input changes its side, which goes to the game settings at once,
 * while its icon slides there over time in gs_state. Drawing packs the present controllers into
 * rows and gives each either arrows, at the centre, or a name tag, on a side. Sides are read back
 * from the settings whenever the controllers are placed.
 */
#include "Game/screens/ShCtrlAssign.h"

#include <cmath>

#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/UserRecords.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkuiquad.h"
#include "Game/screens/ShControllerSelect.h"
#include "Game/shell/ShellMenuDraw.h"
#include "Game/shell/ShellTypes.h"
#include "Game/teamai/TeamAiServices.h"

namespace {

constexpr int kFullSide = 5;
// From this many present controllers on, the screen changes from four large rows to eight small
// ones.
constexpr int kEightRowsFrom = 5;
constexpr float kIconDepth = 1.001f;
constexpr float kIconAspect = 0.64f;
constexpr float kFirstRowY = 48.0f, kRowStep = 24.0f;
constexpr uint32_t kEmptyIcon = 0x20ffffffu;
constexpr uint32_t kTagText = 0x80ffffffu, kTagPrompt = 0x805fbdd2u, kNickColour = 0x805fbdd2u;
constexpr float kTagDrop = 14.0f, kTagPad = 32.0f, kTagGap = 96.0f, kTagOffset = 64.0f;
// Alpha gained per unit of distance from the centre; 125 units give the full 255.
constexpr float kTagFade = 2.04f;
constexpr uint32_t kPadL2 = 1u << 8, kPadR2 = 1u << 9;
constexpr ZkWChar kTitle[] = u"Controller Assign";
// A single space, so the title drawn on the screen is blank although the screen records carry
// kTitle.
constexpr ZkWChar kFrameText[] = u" ";
constexpr ZkWChar kUserPrompt[] = u"User Name";

CtrlAssignState gs_state = {};

// Looked up on each call and not kept; callers skip their text when it is null.
ZkFont* HelpFont() { return static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help")); }

float XForSide(int side)
{
    return side == CTRLASSIGN_SIDE_HOME ? kCtrlAssignHomeX : side == CTRLASSIGN_SIDE_AWAY ? kCtrlAssignAwayX
                                                                                         : kCtrlAssignCentreX;
}

// Starts from where the icon is now, not from its side's place, so a slide that is cut short turns
// round without a jump.
void StartSlide(CtrlAssignController& c, float target)
{
    const float now = ZkTime_GetSeconds();
    c.slideStartX = c.x;
    c.slideTargetX = target;
    c.slideStartTime = now;
    c.slideEndTime = now + kCtrlAssignSlideSeconds;
    c.sliding = 1;
}

// Eased by a quarter turn of the sine table: fast away, slow into place.
void AdvanceSlide(CtrlAssignController& c)
{
    const float now = ZkTime_GetSeconds();
    if (now <= c.slideEndTime) {
        const float span = c.slideEndTime - c.slideStartTime;
        const float progress = span > 0.0f ? (now - c.slideStartTime) / span : 1.0f;
        // 16384 is a quarter of the 65536 units in a turn. Half way through the time the angle is
        // 8192, whose sine is about 0.71, so the icon has already covered 71% of the way.
        c.x = c.slideStartX + (c.slideTargetX - c.slideStartX) * ZkMath_Sin(int32_t(16384.0f * progress));
        return;
    }
    // Lands exactly on the target, whatever the last eased step left over. Clearing the flag lets
    // the controller take input again from the next update.
    c.x = c.slideTargetX;
    c.slideStartTime = c.slideEndTime = now;
    c.sliding = 0;
}

void Quad(ZkTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1, float z, const float uv[4],
          int depthWrite)
{
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetTexture(&material, texture);
    ZkMaterial_SetBlendMode(&material, 2);
    ZkMaterial_SetDepthWrite(&material, depthWrite);
    ZkPrim_Begin(&material);
    ZkPrim_SetColor(colour);
    const float a[3] = {x0, y0, z}, b[3] = {x1, y1, z};
    ZkPrim_QuadStrip(a, b, uv);
    ZkPrim_End();
}

// Draws the icon centred on the point, with its height taken as 0.64 of the scaled width. Only
// colours with an alpha of at least 0x80 write depth, so the faint empty icons do not.
void DrawIconAt(ZkTexture* texture, uint32_t colour, float x, float y, float scale)
{
    const float w = float(texture->width) * scale, h = w * kIconAspect;
    const float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Quad(texture, colour, x - w * 0.5f, y - h * 0.5f, x + w * 0.5f, y + h * 0.5f, kIconDepth, uv,
         (colour >> 24) >= 0x80 ? 1 : 0);
}

void DrawText(ZkFont* font, const ZkWChar* text, float x, float y, uint32_t colour, uint32_t shadow)
{
    ZkTextState s;
    ZkText_Init(&s);
    ZkText_SetFont(&s, font);
    ZkText_SetShadowMode(&s, shadow);
    ZkText_SetJustify(&s, kZkJustifyCentreOnPen);
    ZkText_SetPosition(&s, x, y, 1.0f);
    ZkText_SetColor(&s, colour);
    ZkText_DrawW(&s, text);
}

// The name tag between the icon and the screen's middle, fading in as the
// icon leaves the centre: a frame of the arrow art round a translucent bar.
void DrawTag(const CtrlAssignController& c, ZkTexture* arrows)
{
    // A chosen user shows by name. With no user, the prompt appears only after L2 or R2 has been
    // used on this controller; otherwise there is no tag.
    const ZkWChar* text = c.user ? User_GetName(c.user) : c.userChanged ? kUserPrompt : nullptr;
    ZkFont* font = HelpFont();
    if (!text || !font)
        return;
    int alpha = int(kTagFade * std::fabs(c.x - kCtrlAssignCentreX));
    if (alpha > 255)
        alpha = 255;
    ZkTextState s;
    ZkText_Init(&s);
    ZkText_SetFont(&s, font);
    const float width = float(ZkText_GetWidthW(&s, text)) + kTagPad;
    // The tag lies on the side of the icon that faces the centre: its right edge 96 units left of
    // an icon on the right, or its left edge 64 units right of an icon on the left.
    const float left = c.x > kCtrlAssignCentreX ? c.x - width - kTagGap : c.x + kTagOffset;
    const float top = c.y + kTagDrop, height = float(font->height) + 4.0f;
    // Halves the 0..255 alpha to 0..128, so a full fade becomes 0x80.
    const uint32_t a = uint32_t((alpha + 1) / 2) << 24;
    if (arrows) {
        const float capL[4] = {0.0f, 0.0f, 0.5f, 0.25f}, capR[4] = {0.5f, 0.0f, 0.9961f, 0.25f};
        Quad(arrows, a | 0xffffffu, left - 8.0f, top, left, top + height, 1.0f, capL, 0);
        Quad(arrows, a | 0xffffffu, left + width, top, left + width + 8.0f, top + height, 1.0f, capR, 0);
    }
    // The bar fades towards its far end.
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetBlendMode(&material, 2);
    ZkMaterial_SetDepthWrite(&material, 0);
    ZkPrim_Begin(&material);
    const uint32_t nearA = uint32_t(alpha / 4) << 24, farA = 0;
    const bool rightOfCentre = c.x > kCtrlAssignCentreX;
    const float xs[2] = {left, left + width};
    // The corners run top left, top right, bottom right, bottom left, so corners 1 and 2 form the
    // right end. The end nearer the screen's middle gets alpha 0, and the end by the icon at most
    // 63. The colour has to be set before each vertex.
    for (int corner = 0; corner < 4; ++corner) {
        const int end = corner == 1 || corner == 2;
        const bool far = rightOfCentre ? end == 0 : end == 1;
        ZkPrim_SetColor((far ? farA : nearA) | 0x202020u);
        ZkPrim_Vertex(xs[end], corner < 2 ? top : top + height, 1.0f);
    }
    ZkPrim_End();
    DrawText(font, text, left + width * 0.5f, top + 2.0f, (c.user ? kTagText : kTagPrompt & 0xffffffu) | a, 0);
}

bool NetworkLocked() { return Input_IsLockstepActive() != 0; }

// The reset or placement comes first: a reset returns the whole state to its defaults and would
// wipe the values set after it, and the count of sides needs the controllers placed.
void EnterWith(GameFlowStack* stack, bool reset, int active, int mode, bool clearFilter)
{
    if (reset)
        CtrlAssign_Reset();
    else
        CtrlAssign_Init();
    gs_state.assignActive = active;
    gs_state.mode = mode;
    if (clearFilter)
        stack->inputFilter = nullptr;
    gs_state.sidesAtEntry = CtrlAssign_CountOnSides();
}

void DrawScreen(GameFlowStack* stack)
{
    Game_FlowDrawGameLogo();
    Game_FlowDrawBars(0);
    Menu_DrawFramedBox(0x40200808u, 0x80604020u, 0x80302010u, 32.0f, 61.0f, 2.0f, 608.0f - 32.0f, 420.5f - 61.0f);
    Menu_DrawScreenTitle(kFrameText);
    if (ZkFont* font = HelpFont()) {
        const TeamRecord* home = Settings_GetHomeTeam();
        const TeamRecord* away = Settings_GetAwayTeam();
        if (home && home->name2)
            DrawText(font, home->name2.Get(), kCtrlAssignHomeX, 61.0f, kNickColour, 1);
        if (away && away->name2)
            DrawText(font, away->name2.Get(), kCtrlAssignAwayX, 61.0f, kNickColour, 1);
    }
    CtrlAssign_Draw(stack);
}

// The four screens differ in how they enter and what START does.
int Handle(GameFlowStack* stack, int event, int which)
{
    switch (event) {
    case kFlowEnter:
        // Screens 1 and 2 send all controllers back to the centre; 3 and 4 keep the sides in the
        // settings and set assignActive, which makes leaving apply the assignment. Only screen 2
        // uses mode 2, and only screen 4 clears the input filter.
        EnterWith(stack, which <= 2, which <= 2 ? 0 : 1, which == 2 ? 2 : 1, which == 4);
        Game_FlowInitScreen(stack);
        return 1;
    case kFlowLeave:
        if (gs_state.assignActive)
            Con_AssignControllers();
        return 1;
    case kFlowUpdate:
        CtrlAssign_Update(stack->frameTime);
        Game_FlowPollButtons(stack);
        return 1;
    case kFlowDraw3:
        DrawScreen(stack);
        return 1;
    case kFlowAdvance:
        if (which <= 2) {
            // While lockstep input is active the advance is swallowed: the event still counts as
            // handled, but the screen stays.
            if (!NetworkLocked())
                Game_FlowGoto(stack, &g_InGameScreen);
        } else {
            Game_FlowPop(stack);
        }
        return 1;
    default:
        return Game_FlowDefaultHandler(stack, event);
    }
}

// A screen record holds a plain handler without room for extra data, so each of these supplies its
// own screen number.
int Handle1(GameFlowStack* stack, int event) { return Handle(stack, event, 1); }
int Handle2(GameFlowStack* stack, int event) { return Handle(stack, event, 2); }
int Handle3(GameFlowStack* stack, int event) { return Handle(stack, event, 3); }
int Handle4(GameFlowStack* stack, int event) { return Handle(stack, event, 4); }

} // namespace

const GameFlowScreen g_CtrlAssignScreen1 = {kTitle, nullptr, Handle1, nullptr, nullptr, nullptr, 0, 0, 1, 0, 0};
const GameFlowScreen g_CtrlAssignScreen2 = {kTitle, nullptr, Handle2, nullptr, nullptr, nullptr, 0, 0, 1, 0, 0};
const GameFlowScreen g_CtrlAssignScreen3 = {kTitle, nullptr, Handle3, nullptr, nullptr, nullptr, 0, 0, 1, 0, 0};
const GameFlowScreen g_CtrlAssignScreen4 = {kTitle, nullptr, Handle4, nullptr, nullptr, nullptr, 0, 0, 1, 0, 0};

CtrlAssignState* CtrlAssign_GetState() { return &gs_state; }

// The most controllers a side accepts. It is 5, except in the one game type where the street mode
// option decides.
int CtrlAssign_PlayersPerSide()
{
    if (g_GameSettings.GameType != kGameTypeRidOva)
        return kFullSide;
    return FrontEnd_StreetPlayersPerSide(g_GameSettings.OptStreetMode);
}

// Finds the icon art and places the controllers by the sides stored in the settings, which it
// leaves unchanged. Without the texture the half width is 0 and no icons are drawn.
void CtrlAssign_Init()
{
    gs_state.texture = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "controller"));
    gs_state.halfWidth = gs_state.texture ? float(gs_state.texture->width) * 0.5f : 0.0f;
    for (int c = 0; c < kCtrlAssignControllers; ++c)
        CtrlAssign_PlaceController(c);
}

void CtrlAssign_Reset()
{
    gs_state = CtrlAssignState{};
    for (int c = 0; c < kCtrlAssignControllers; ++c) {
        // The side must be written before the controller is placed, because placing reads it back
        // from the settings.
        Settings_SetControllerSide(c, 0);
        CtrlAssign_PlaceController(c);
    }
    CtrlAssign_Init();
}

// Puts a controller at rest on its stored side, cancelling a running slide. A stored value that is
// neither home nor away counts as the centre.
void CtrlAssign_PlaceController(int controller)
{
    if (controller < 0 || controller >= kCtrlAssignControllers)
        return;
    CtrlAssignController& c = gs_state.controllers[controller];
    const float now = ZkTime_GetSeconds();
    c.slideStartTime = c.slideEndTime = now;
    const int32_t side = Settings_GetControllerSide(controller);
    c.side = side == CTRLASSIGN_SIDE_HOME || side == CTRLASSIGN_SIDE_AWAY ? side : CTRLASSIGN_SIDE_CENTRE;
    c.x = c.slideStartX = c.slideTargetX = XForSide(c.side);
    // Only a starting value, 96 for controller 2 for instance; drawing gives the controller the y
    // of its row.
    c.y = kFirstRowY + kRowStep * float(controller);
    c.scale = 1.0f;
    c.sliding = 0;
    c.user = Settings_GetControllerUser(controller);
    c.userChanged = 0;
}

// The frame time is not needed, since the slides are timed by ZkTime_GetSeconds.
void CtrlAssign_Update(float)
{
    for (int c = 0; c < kCtrlAssignControllers; ++c)
        CtrlAssign_UpdateController(c);
}

void CtrlAssign_UpdateController(int controller)
{
    if (controller < 0 || controller >= kCtrlAssignControllers)
        return;
    CtrlAssignController& c = gs_state.controllers[controller];
    if (!Input_IsPresent(controller, 0)) {
        // True only until the way back has begun: StartSlide sets the centre as target, so a
        // missing controller does not restart its slide on each update.
        if (c.side != CTRLASSIGN_SIDE_CENTRE || c.slideTargetX != kCtrlAssignCentreX) {
            c.side = CTRLASSIGN_SIDE_CENTRE;
            StartSlide(c, kCtrlAssignCentreX);
        }
        Settings_SetControllerSide(controller, 0);
    }
    // A sliding icon takes no input, so one move has to finish before the next can start.
    if (c.sliding) {
        AdvanceSlide(c);
        return;
    }
    const uint32_t pressed = Input_GetPressed(controller, 0);
    if (pressed & kPadL2) {
        c.userChanged = 1;
        Settings_PrevControllerUser(controller);
    }
    if (pressed & kPadR2) {
        c.userChanged = 1;
        Settings_NextControllerUser(controller);
    }
    c.user = Settings_GetControllerUser(controller);
    const int perSide = CtrlAssign_PlayersPerSide();
    const int before = c.side;
    // Each press moves one step, so going from away to home takes two, with a stop at the centre.
    // The limit is checked only when leaving the centre, where the controller is not yet counted
    // on the side it wants.
    if (pressed & kShellButtonRight) {
        if (c.side == CTRLASSIGN_SIDE_CENTRE && CtrlAssign_CountPresentOnSide(CTRLASSIGN_SIDE_HOME) < perSide)
            c.side = CTRLASSIGN_SIDE_HOME;
        else if (c.side == CTRLASSIGN_SIDE_AWAY)
            c.side = CTRLASSIGN_SIDE_CENTRE;
    }
    // Left is looked at only if right did not move the controller, so pressing both cannot move it
    // twice in one update.
    if (c.side == before && (pressed & kShellButtonLeft)) {
        if (c.side == CTRLASSIGN_SIDE_CENTRE && CtrlAssign_CountPresentOnSide(CTRLASSIGN_SIDE_AWAY) < perSide)
            c.side = CTRLASSIGN_SIDE_AWAY;
        else if (c.side == CTRLASSIGN_SIDE_HOME)
            c.side = CTRLASSIGN_SIDE_CENTRE;
    }
    if (c.side != before) {
        StartSlide(c, XForSide(c.side));
        Settings_SetControllerSide(controller, c.side);
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_MOVE_CURSOR);
    } else if (c.side == CTRLASSIGN_SIDE_CENTRE) {
        Settings_SetControllerUser(controller, nullptr);
        c.user = nullptr;
    }
}

// Counts by side alone, whether or not the controller is present, unlike
// CtrlAssign_CountPresentOnSide.
int CtrlAssign_CountOnSides()
{
    int n = 0;
    for (const CtrlAssignController& c : gs_state.controllers)
        n += c.side == CTRLASSIGN_SIDE_HOME || c.side == CTRLASSIGN_SIDE_AWAY;
    return n;
}

int CtrlAssign_CountPresent()
{
    int n = 0;
    for (int c = 0; c < kCtrlAssignControllers; ++c)
        n += Input_IsPresent(c, 0) != 0;
    return n;
}

// Used for the limit of a side, so a controller that has been unplugged does not take up a place.
int CtrlAssign_CountPresentOnSide(int side)
{
    int n = 0;
    for (int c = 0; c < kCtrlAssignControllers; ++c)
        n += Input_IsPresent(c, 0) != 0 && gs_state.controllers[c].side == side;
    return n;
}

// Both layouts cover the same height, 4 rows of 42 or 8 of 21, with the icon scale halved as well.
// Present controllers fill the rows from the top whatever their index. With two of them, they
// stand at 216 and 258, and empty icons follow at 300 and 342.
void CtrlAssign_Draw(GameFlowStack* stack)
{
    const bool eight = CtrlAssign_CountPresent() >= kEightRowsFrom;
    const int rows = eight ? 8 : 4;
    const float step = eight ? 21.0f : 42.0f, scale = eight ? 0.16665f : 0.3333f;
    float y = eight ? 200.0f : 216.0f;
    int used = 0;
    for (int c = 0; c < kCtrlAssignControllers; ++c) {
        if (!Input_IsPresent(c, 0))
            continue;
        CtrlAssign_DrawController(c, stack ? stack->yellowArrows : nullptr, y, scale);
        y += step;
        ++used;
    }
    for (; used < rows; ++used, y += step)
        if (gs_state.texture)
            DrawIconAt(gs_state.texture, kEmptyIcon, kCtrlAssignCentreX, y, scale);
}

// Expects a valid index and a loaded texture; CtrlAssign_DrawController checks both before
// calling.
void CtrlAssign_DrawIcon(int controller, float scale)
{
    const CtrlAssignController& c = gs_state.controllers[controller];
    DrawIconAt(gs_state.texture, Settings_GetControllerIconColor(controller), c.x, c.y, scale);
}

void CtrlAssign_DrawController(int controller, ZkTexture* arrows, float y, float scale)
{
    if (controller < 0 || controller >= kCtrlAssignControllers)
        return;
    CtrlAssignController& c = gs_state.controllers[controller];
    // Stored before anything is drawn, because the icon and the tag take their height from the
    // state.
    c.y = y;
    if (gs_state.texture)
        CtrlAssign_DrawIcon(controller, scale);
    // The side changes as soon as a move starts, so an icon on its way back to the centre already
    // shows arrows in place of its tag, and they travel with it.
    if (c.side == CTRLASSIGN_SIDE_CENTRE) {
        if (!arrows)
            return;
        const float reach = gs_state.halfWidth * scale + 8.0f, up = 32.0f * scale;
        const float left[3] = {c.x - reach, y - up, 1.0f}, right[3] = {c.x + reach, y - up, 1.0f};
        const float uvL[4] = {0.0f, 0.0f, 0.5f, 0.25f}, uvR[4] = {0.5f, 0.0f, 0.9961f, 0.25f};
        Shell_DrawTextureRegion(left, arrows, 2, uvL);
        Shell_DrawTextureRegion(right, arrows, 2, uvR);
        return;
    }
    DrawTag(c, arrows);
}
