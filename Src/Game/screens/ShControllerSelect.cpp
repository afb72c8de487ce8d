/*
 * Lets each present controller pick a side by sliding its icon between the centre, home and away
 * positions. Entering loads teams, sides and counts into gs_state, which the later steps rely on.
 * Each update then rebuilds the icon slots, handles every playing controller's buttons and moves
 * its icon, while the layer callbacks draw from the same state. The chosen side is written to the
 * settings at once, and the slide only shows it. Start or triangle assigns the controllers and
 * goes back, after which further buttons are ignored.
 */
#include "Game/screens/ShControllerSelect.h"

#include <cstdlib>

#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/PlayerLock.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTypes.h"
#include "Game/teamai/TeamAiServices.h"

namespace {

constexpr int kFullSide = 5;
constexpr int kFourIconLimit = 4;    // more present controllers use the eight-icon layout
constexpr int kTenIconFrom = 9;      // from this many on the ninth and tenth icons show
// Alpha values, shifted into the top byte over the slot's colour when an icon is drawn.
constexpr int kSlotAlphaEmpty = 0x32, kSlotAlphaTaken = 0x80;
constexpr uint32_t kLogoPlaying = 0x80ffffffu, kLogoIdle = 0x69ffffffu;

CtrlSelectState gs_state = {};

// Reports no network game, so with this default MayPlay depends only on the controller being
// present.
constexpr CtrlSelectOnline kEveryControllerOnline = {[] { return 0; }, [] { return 1; }};
// Never null: CtrlSelect_SetOnline puts the default back when given null, so MayPlay calls through
// it unchecked.
const CtrlSelectOnline* gs_online = &kEveryControllerOnline;

// Takes the settings' side numbers (1 home, 2 away, anything else centre). These differ from
// CtrlSelectTeamType, where 0 is away and 2 is none, so the two must not be mixed.
int TargetForSide(int side)
{
    return side == 1 ? kCtrlSelectHomeOffset : side == 2 ? kCtrlSelectAwayOffset : 0;
}

// The digits after "ctrl" name the slot, from 1.
int SlotOfLayer(const ShellLayer* layer, const char* prefix)
{
    const char* name = layer->customName;
    while (*prefix && *name == *prefix)
        ++name, ++prefix;
    // For "8ctrl10" the prefix is skipped and "10" gives slot 9. A name without digits gives -1,
    // which DrawSlot rejects.
    return std::atoi(name) - 1;
}

void DrawSlot(ShellLayer* layer, int slot)
{
    if (slot < 0 || slot >= kCtrlSelectControllers)
        return;
    // The map holds -1 for an empty slot, so it must be tested before it is used to index offset.
    const int controller = gs_state.slotMap[slot];
    FrontEnd_DrawControllerSlotIcon(layer, slot, controller >= 0,
                                    controller >= 0 ? float(gs_state.offset[controller]) : 0.0f);
}

// Draws for up to four controllers and EightIconDraw for more, so the two icon sets never show
// together.
void FourIconDraw(ShellLayer* layer)
{
    if (gs_state.presentCount <= kFourIconLimit)
        DrawSlot(layer, SlotOfLayer(layer, "ps2ctrl"));
}

void EightIconDraw(ShellLayer* layer)
{
    const int slot = SlotOfLayer(layer, "8ctrl");
    // With six controllers, slots 0 to 7 draw, the last two as empty, and slots 8 and 9 stay
    // hidden until a ninth controller is present.
    if (gs_state.presentCount <= kFourIconLimit || (slot >= 8 && gs_state.presentCount < kTenIconFrom))
        return;
    DrawSlot(layer, slot);
}

void NoDraw(ShellLayer*) {}

// Goes by where icons are headed, so a logo lights up as soon as a controller chooses that side,
// before its icon arrives.
bool SideHasPlayer(int teamType)
{
    for (int c = 0; c < kCtrlSelectControllers; ++c)
        if (CtrlSelect_GetTeamType(c) == teamType)
            return true;
    return false;
}

// Only the first letter counts: any name not starting with 'h' is taken as away, so this suits
// just the logo and logo box layers.
int LayerTeamType(const ShellLayer* layer)
{
    return layer->customName[0] == 'h' ? CTRLSELECT_TEAM_HOME : CTRLSELECT_TEAM_AWAY;
}

TeamRecord* LayerTeam(const ShellLayer* layer)
{
    return LayerTeamType(layer) == CTRLSELECT_TEAM_HOME ? gs_state.homeTeam : gs_state.awayTeam;
}

void LogoDraw(ShellLayer* layer)
{
    const TeamRecord* team = LayerTeam(layer);
    if (team)
        FrontEnd_SetLayerTeamLogoTinted(layer, team->id, SideHasPlayer(LayerTeamType(layer)) ? kLogoPlaying : kLogoIdle);
}

void LogoBoxDraw(ShellLayer* layer)
{
    const TeamRecord* team = LayerTeam(layer);
    if (team)
        FrontEnd_SetLayerTeamColor(layer, team->id);
}

const ShellLayerCallBackEntry kCtrlSelectLayers[] = {
    {"ps2ctrl1", FourIconDraw},   {"ps2ctrl2", FourIconDraw},   {"ps2ctrl3", FourIconDraw},
    {"ps2ctrl4", FourIconDraw},   {"8ctrl1", EightIconDraw},    {"8ctrl2", EightIconDraw},
    {"8ctrl3", EightIconDraw},    {"8ctrl4", EightIconDraw},    {"8ctrl5", EightIconDraw},
    {"8ctrl6", EightIconDraw},    {"8ctrl7", EightIconDraw},    {"8ctrl8", EightIconDraw},
    {"8ctrl9", EightIconDraw},    {"8ctrl10", EightIconDraw},   {"ctrl1", NoDraw},
    {"ctrl2", NoDraw},            {"ctrl3", NoDraw},            {"ctrl4", NoDraw},
    {"alogo", LogoDraw},          {"hlogo", LogoDraw},          {"ateamlogobox", LogoBoxDraw},
    {"hteamlogobox", LogoBoxDraw}, {nullptr, nullptr},
};

// Slides the icon one step; on reaching or passing its target it rests there.
void AdvanceIcon(int c)
{
    // The distance of 57 is not a multiple of the step of 11, so the icon has to be set onto its
    // target. MoveIcon lets a controller join a side only at an offset of exactly 0, so an icon
    // returning to the centre must land there.
    int32_t& offset = gs_state.offset[c];
    const int32_t target = gs_state.target[c];
    if (gs_state.direction[c] == CTRLSELECT_SLIDE_DOWN) {
        Shell_StepDown(&offset, target, kCtrlSelectStep, 0, 0);
        if (offset <= target) {
            offset = target;
            gs_state.direction[c] = CTRLSELECT_SLIDE_REST;
        }
    } else if (gs_state.direction[c] == CTRLSELECT_SLIDE_UP) {
        Shell_StepUp(&offset, target, kCtrlSelectStep, 0, 0);
        if (offset >= target) {
            offset = target;
            gs_state.direction[c] = CTRLSELECT_SLIDE_REST;
        }
    }
}

// Puts a controller that may not play back in the centre without a slide and clears its side. The
// counts are not touched here; Recount at the end of the update corrects them.
void Release(int c)
{
    gs_state.offset[c] = gs_state.target[c] = 0;
    gs_state.direction[c] = CTRLSELECT_SLIDE_REST;
    Settings_SetControllerSide(c, 0);
}

// Derives both counts from the settings' sides, adding 1 for each match.
void Recount()
{
    gs_state.homeCount = gs_state.awayCount = 0;
    for (int c = 0; c < kCtrlSelectControllers; ++c) {
        const int32_t side = Settings_GetControllerSide(c);
        gs_state.homeCount += side == 1;
        gs_state.awayCount += side == 2;
    }
}

// Left (toward the away side) or right (toward home). A side gives its
// controller back to the centre at once; the centre joins a side with room.
void MoveIcon(int c, bool left)
{
    int32_t& offset = gs_state.offset[c];
    int32_t& joined = left ? gs_state.awayCount : gs_state.homeCount;
    const CtrlSelectSlide way = left ? CTRLSELECT_SLIDE_DOWN : CTRLSELECT_SLIDE_UP;
    // Pressing away from the icon's current half sends it to the centre, even in mid-slide. Going
    // from home to away therefore takes two presses, the second once the icon is back at 0.
    if (left ? offset > 0 : offset < 0) {
        gs_state.target[c] = 0;
        gs_state.direction[c] = way;
        PlayerLock_Clear(c);
        Settings_SetControllerSide(c, 0);
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_MOVE_CURSOR);
        // The count drops right away so that a controller handled later in the same update can
        // take the free place.
        --(left ? gs_state.homeCount : gs_state.awayCount);
    } else if (offset == 0 && joined < gs_state.playersPerSide) {
        gs_state.target[c] = left ? kCtrlSelectAwayOffset : kCtrlSelectHomeOffset;
        gs_state.direction[c] = way;
        Settings_SetControllerSide(c, left ? 2 : 1);
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_MOVE_CURSOR);
        ++joined;
    }
}

// In a network game a controller must be present and play must also be enabled; otherwise presence
// is enough.
bool MayPlay(int c)
{
    if (!Input_IsPresent(c, 0))
        return false;
    return !gs_online->isNetworkGame() || gs_online->isEnabled();
}

// There is no input event here: buttons are polled from the update handler.
const ShellEventEntry kCtrlSelectEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, CtrlSelect_OnEnter},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, CtrlSelect_OnUpdate},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShControllerSelectScreen = {kCtrlSelectEvents, Shell_DefaultScreenCallBack, SCREEN_CONTROLLER_SELECT};

// Keeps the pointer and not a copy, so the object must outlive its use by this screen.
void CtrlSelect_SetOnline(const CtrlSelectOnline* online) { gs_online = online ? online : &kEveryControllerOnline; }

CtrlSelectState* CtrlSelect_GetState() { return &gs_state; }

int FrontEnd_StreetPlayersPerSide(int streetMode)
{
    switch (streetMode) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 4;
    default: return kFullSide;
    }
}

int FrontEnd_GetPlayersPerSide()
{
    if (FrontEnd_GetGameMode() != kFrontEndModeGymRat)
        return kFullSide;
    return FrontEnd_StreetPlayersPerSide(g_GameSettings.OptStreetMode);
}

void FrontEnd_DrawControllerSlotIcon(ShellLayer* layer, int slot, int occupied, float shift)
{
    if (!layer || !layer->texture || slot < 0)
        return;
    // The slot number picks the texel; only its colour bits are kept, since the alpha depends on
    // whether the slot is taken.
    const uint32_t rgb = ZkTexture_GetPixel(layer->texture, slot, 0, 0, 0) & 0x00ffffffu;
    if (!occupied) {
        Shell_DrawLayerTexture(layer, nullptr, nullptr, rgb | uint32_t(kSlotAlphaEmpty) << 24);
        return;
    }
    // Both corners move by the same amount across, so the icon keeps its size and height on
    // screen.
    const float tl[3] = {layer->topLeft[0] + shift, layer->topLeft[1], 0.0f};
    const float br[3] = {layer->bottomRight[0] + shift, layer->bottomRight[1], 0.0f};
    Shell_DrawLayerTexture(layer, tl, br, rgb | uint32_t(kSlotAlphaTaken) << 24);
}

int CtrlSelect_GetTeamType(int controller)
{
    if (controller < 0 || controller >= kCtrlSelectControllers)
        return CTRLSELECT_TEAM_NONE;
    // Reads the target and not the offset, so an icon still sliding already counts for its new
    // side.
    switch (gs_state.target[controller]) {
    case kCtrlSelectAwayOffset: return CTRLSELECT_TEAM_AWAY;
    case kCtrlSelectHomeOffset: return CTRLSELECT_TEAM_HOME;
    case 0: return CTRLSELECT_TEAM_NONE;
    default:
        Game_DebugPrintf("ControllerSelect warning: Unknown team type %d\n", gs_state.target[controller]);
        return CTRLSELECT_TEAM_NONE;
    }
}

// Icons start at rest on the side the settings hold, with no slide on entry.
void CtrlSelect_OnEnter(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShControllerSelectScreen, kCtrlSelectLayers);
    // Must be cleared on each entry, or the flag left by the previous visit would make every
    // button ignored.
    gs_state.closing = 0;
    gs_state.awayTeam = Settings_GetAwayTeam();
    gs_state.homeTeam = Settings_GetHomeTeam();
    for (int c = 0; c < kCtrlSelectControllers; ++c) {
        gs_state.direction[c] = CTRLSELECT_SLIDE_REST;
        gs_state.target[c] = TargetForSide(Settings_GetControllerSide(c));
        gs_state.offset[c] = gs_state.target[c];
    }
    gs_state.playersPerSide = FrontEnd_GetPlayersPerSide();
    // MoveIcon checks the counts during the first update, before that update's own Recount, so
    // they must be right already.
    Recount();
}

void CtrlSelect_OnUpdate(ShellObject* shell)
{
    for (int32_t& slot : gs_state.slotMap)
        slot = -1;
    gs_state.presentCount = 0;
    for (int c = 0; c < kCtrlSelectControllers; ++c) {
        if (!MayPlay(c)) {
            Release(c);
            continue;
        }
        // Present controllers fill the slots without gaps: with controllers 0, 2 and 5 playing,
        // slots 0, 1 and 2 hold them.
        gs_state.slotMap[gs_state.presentCount++] = c;
        Settings_SetControllerColor(c, Settings_GetDefaultControllerColor(c));
        // Buttons come before the slide, so a press starts moving the icon in the same update.
        CtrlSelect_HandleController(shell, c);
        AdvanceIcon(c);
    }
    Recount();
}

void CtrlSelect_HandleController(ShellObject* shell, int controller)
{
    // Once it has handed the controllers out, the screen is on its way back.
    if (gs_state.closing)
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    if (pressed & kShellButtonLeft) {
        MoveIcon(controller, true);
    } else if (pressed & kShellButtonRight) {
        MoveIcon(controller, false);
    } else if (pressed & (kShellButtonStart | kShellButtonTriangle)) {
        Con_AssignControllers();
        Shell_Back(shell);
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_SELECT);
        Shell_SetLockedController(controller);
        // The update loop goes on to the remaining controllers, so this stops a second one from
        // assigning and going back again.
        gs_state.closing = 1;
    }
}
