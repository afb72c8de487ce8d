/*
 * Keeps a stack of menu screens and steers it by events. Each frame's update and draw become
 * events that Game_FlowDispatch sends to the top screen, first through the actions in its table
 * and then to its fallback; the default and family handlers here have the form of such a fallback.
 * Their update case calls Game_FlowPollButtons, which turns pad buttons into further events. Any
 * event may push, pop or replace screens, so the top is read again after dispatching.
 * Game_FlowCreate must come first, as it clears the stack and sets up the views and pictures used
 * for drawing.
 */
#include "Game/core/GameFlow.h"

#include "Game/core/Input.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkdraw.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktext.h"
#include "Game/screens/FlowFamilies.h"
#include "Game/shell/Shell.h"

GameFlowStack g_GameFlow;

namespace {

constexpr uint32_t kButtonStart = 0x0008;
constexpr uint32_t kButtonL2 = 0x0100;
constexpr uint32_t kButtonR2 = 0x0200;
constexpr uint32_t kButtonL1 = 0x0400;
constexpr uint32_t kButtonR1 = 0x0800;
constexpr uint32_t kButtonTriangle = 0x1000;
constexpr uint32_t kButtonCircle = 0x2000;
constexpr uint32_t kButtonCross = 0x4000;

const ZkWChar kLabelBack[] = u"back";
const ZkWChar kLabelAdvance[] = u"advance";
const ZkWChar kLabelHelp[] = u"help";
const ZkWChar kLabelOptions[] = u"options";

void* FindItemData(uint32_t type, const char* name)
{
    return ZkRes_FindItem(nullptr, type, name);
}

void AddMenuLights(ZkView* view)
{
    ZkSceneLight ambient{};
    ambient.type = 0;
    ambient.intensity = 1.0f;
    const float ambientColor[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    ZkMem_Copy(ambient.color, ambientColor, sizeof ambient.color);
    ZkSceneLight directional{};
    directional.type = 1;
    directional.intensity = 0.2f;
    const float directionalColor[4] = {2.0f, 2.0f, 1.0f, 2.0f};
    ZkMem_Copy(directional.color, directionalColor, sizeof directional.color);
    const float direction[3] = {-0.7f, -0.7f, -0.25f};
    ZkMem_Copy(ZkSceneLight_GetDirection(&directional), direction, sizeof direction);
    ZkView_AddLight(view, &ambient);
    ZkView_AddLight(view, &directional);
}

void PrepareBackground(ZkScene* scene)
{
    if (!scene)
        return;
    static const float kWhite[4] = {1, 1, 1, 1};
    scene->flags |= 1u;
    ZkScene_SetMaterialColors(scene, kWhite);
}

GameFlowOption* FindOption(GameFlowStack* stack, const ZkWChar* label)
{
    // Labels are compared exactly, case included, and options without a description are passed
    // over. The pointer returned leads into the stack itself, so the callers' writes change the
    // live option.
    int count = stack->optionCount;
    if (count > kGameFlowMaxOptions)
        count = kGameFlowMaxOptions;
    for (int i = 0; i < count; ++i) {
        const GameFlowOptionDesc* desc = stack->options[i].desc;
        if (desc && desc->label && ZkWString_CompareSensitive(desc->label, label) == 0)
            return &stack->options[i];
    }
    return nullptr;
}

void DrawBackgrounds(GameFlowStack* stack, const GameFlowScreen* top)
{
    // The scenes are drawn with the scene view, and the caller's view is put back at the end; the
    // title drawn afterwards needs the screen view that Game_FlowDraw has set.
    ZkView saved;
    ZkView_CopyCurrent(&saved);
    if (top->drawBackground && stack->background) {
        ZkView_Apply(&stack->sceneView);
        ZkScene_Draw(stack->background);
    }
    if (top->drawGreenBackground && stack->greenBackground) {
        ZkView_Apply(&stack->sceneView);
        ZkScene_Draw(stack->greenBackground);
    }
    ZkView_Apply(&saved);
}

void DefaultDraw(GameFlowStack* stack)
{
    const GameFlowScreen* top = Game_FlowGetTop(stack);
    if (!top)
        return;
    DrawBackgrounds(stack, top);
    if (stack->title)
        Menu_DrawScreenTitle(stack->title);
}

// The shared part of the three family handlers; answers true when it
// handled the event.
bool FamilyCommon(GameFlowStack* stack, int event, const GameFlowFamily& family)
{
    switch (event) {
    case kFlowEnter:
        if (family.enter)
            family.enter(stack);
        // Runs second, so it overwrites any title, label or font the family's enter has set; such
        // changes belong in the init event it sends last.
        Game_FlowInitScreen(stack);
        return true;
    case kFlowLeave:
        if (family.leave)
            family.leave(stack);
        return true;
    case kFlowUpdate:
        if (family.update)
            family.update(stack);
        Game_FlowPollButtons(stack);
        return true;
    case kFlowDraw2:
        DefaultDraw(stack);
        if (family.draw)
            family.draw(stack);
        return true;
    default:
        return false;
    }
}

void StripColored(float x0, float x1, float y0, float y1, float z, uint32_t left, uint32_t right)
{
    // Four vertices in the order top left, top right, bottom left, bottom right. The colour is set
    // before each one, so it blends from left to right across the strip.
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetTexture(&material, ZkMaterial_GetWhiteTexture());
    ZkMaterial_SetBlendMode(&material, 2);
    ZkPrim_Begin(&material);
    ZkPrim_SetColor(left);
    ZkPrim_Vertex(x0, y0, z);
    ZkPrim_SetColor(right);
    ZkPrim_Vertex(x1, y0, z);
    ZkPrim_SetColor(left);
    ZkPrim_Vertex(x0, y1, z);
    ZkPrim_SetColor(right);
    ZkPrim_LastVertex(x1, y1, z);
    ZkPrim_End();
}

void DrawIcon(GameFlowStack* stack, float u0, float v0, float x, float y)
{
    // The icon picture is used as a grid of four by four cells, each 0.25 wide and high. For
    // example u0 0.25 and v0 0 select the second cell of the first row.
    const float centre[3] = {x, y, 2.0f};
    const float rect[4] = {u0, v0, u0 + 0.25f, v0 + 0.25f};
    Shell_DrawTextureRegion(centre, stack->buttonIcons, 1, rect);
}

void DrawLabel(GameFlowStack* stack, const ZkWChar* label, float x, float y)
{
    ZkTextState text;
    ZkText_Init(&text);
    ZkText_SetFont(&text, stack->fonts[1]);
    ZkText_SetColor(&text, 0x80d2d2d2u);
    ZkText_SetJustify(&text, 0);
    ZkText_SetPosition(&text, x, y, 2.0f);
    ZkText_DrawW(&text, label);
}

} // namespace

const GameFlowScreen* Game_FlowGetTop(const GameFlowStack* stack)
{
    if (stack->topIndex < 0 || stack->topIndex >= kGameFlowMaxScreens)
        return nullptr;
    return stack->screens[stack->topIndex];
}

int Game_FlowCreate(GameFlowStack* stack, const GameFlowScreen* first)
{
    // The zeroing gives the optional pointers, such as the input filter and the option
    // descriptions, the null that later code tests for.
    ZkMem_Set(stack, 0, sizeof *stack);

    ZkView_InitOrthographic(&stack->sceneView);
    AddMenuLights(&stack->sceneView);
    ZkView_SetProjection(&stack->sceneView, 240.0f, -320.0f, 640.0f, 480.0f, 1.0f, 7000.0f);
    const float eye[3] = {0.0f, 0.0f, 6000.0f};
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    ZkView_LookAt(&stack->sceneView, eye, origin);

    // Screen coordinates run from (0, 0) at the top left to (640, 480).
    ZkView_InitScreen(&stack->screenView, 640.0f, 480.0f, 1.0f, 1000.0f);
    AddMenuLights(&stack->screenView);

    stack->background = static_cast<ZkScene*>(FindItemData(ZkRes_FourCC("SCNE"), "MenuBackground"));
    PrepareBackground(stack->background);
    stack->greenBackground =
        static_cast<ZkScene*>(FindItemData(ZkRes_FourCC("SCNE"), "MenuBackgroundGreen"));
    PrepareBackground(stack->greenBackground);
    stack->buttonIcons = static_cast<ZkTexture*>(FindItemData(ZkRes_FourCC("TXTR"), "buttonicons"));
    stack->yellowArrows = static_cast<ZkTexture*>(FindItemData(ZkRes_FourCC("TXTR"), "yellowarrows"));

    stack->flags[0] = stack->flags[1] = stack->flags[2] = 1;
    // The first screen is in place before the load event, since dispatch finds its target through
    // the top index. Enter follows if that screen is still on top; a load that moved to another
    // screen has already sent that one its own enter.
    stack->topIndex = 0;
    stack->screens[0] = first;
    Game_FlowDispatch(stack, nullptr, kFlowLoad);
    if (Game_FlowGetTop(stack) == first)
        Game_FlowDispatch(stack, nullptr, kFlowEnter);
    return 1;
}

int Game_FlowDispatch(GameFlowStack* stack, void* argument, int event)
{
    // Remembered for the whole dispatch. Each matching entry in the table runs, not just the
    // first, and the top is compared with this one after an action, because the remaining actions
    // belong to a screen that may have left.
    const GameFlowScreen* top = Game_FlowGetTop(stack);
    if (!top)
        return 0;
    if (top->events) {
        for (const GameFlowEventEntry* entry = top->events; entry->event != kFlowTableEnd; ++entry) {
            if (entry->event != event || !entry->actions)
                continue;
            for (const GameFlowAction* a = entry->actions; a->type != kFlowActionEnd; ++a) {
                switch (a->type) {
                case kFlowCallStack:
                    if (a->fnStack)
                        a->fnStack(stack);
                    break;
                case kFlowCallStackArg:
                    if (a->fnStackArg)
                        a->fnStackArg(stack, argument);
                    break;
                case kFlowCallVoid:
                    if (a->fnVoid)
                        a->fnVoid();
                    break;
                case kFlowCallValue:
                    if (a->fnValue)
                        a->fnValue(a->value);
                    break;
                case kFlowCallTime:
                    if (a->fnTime)
                        a->fnTime(stack->frameTime);
                    break;
                case kFlowCallVoid2:
                    if (a->fnVoid2)
                        a->fnVoid2();
                    break;
                // Pop, goto and push end the dispatch at once, skipping later actions and the
                // fallback. Insert and collapse normally leave the same screen on top, so the list
                // goes on after them.
                case kFlowPop:
                    Game_FlowPop(stack);
                    return 0;
                case kFlowInsertBelow:
                    Game_FlowInsertBelowTop(stack, a->screen);
                    break;
                case kFlowGoto:
                    Game_FlowGoto(stack, a->screen);
                    return 0;
                case kFlowPush:
                    Game_FlowPush(stack, a->screen);
                    return 0;
                case kFlowCollapse:
                    Game_FlowCollapse(stack);
                    break;
                default: // unknown action types are skipped
                    continue;
                }
                if (Game_FlowGetTop(stack) != top)
                    return 0;
            }
        }
    }
    // Runs after the table even when an entry has handled the event, so a screen gets both its own
    // actions and the common behaviour. It receives no argument, so an option passed to dispatch
    // reaches the kFlowCallStackArg actions alone.
    if (top->fallback)
        top->fallback(stack, event);
    return Game_FlowGetTop(stack) == top ? 1 : 0;
}

void Game_FlowUpdate(GameFlowStack* stack, float dt)
{
    // Stored before the dispatch, because kFlowCallTime actions and the background animation in
    // Game_FlowPollButtons read it from the stack.
    stack->frameTime = dt;
    Game_FlowDispatch(stack, nullptr, kFlowUpdate);
}

void Game_FlowDraw(GameFlowStack* stack)
{
    ZkView saved;
    ZkView_CopyCurrent(&saved);
    ZkView_Apply(&stack->screenView);
    Game_FlowDispatch(stack, nullptr, kFlowDraw1);
    Game_FlowDispatch(stack, nullptr, kFlowDraw2);
    Game_FlowDispatch(stack, nullptr, kFlowDraw3);
    ZkView_Apply(&saved);
}

void Game_FlowPush(GameFlowStack* stack, const GameFlowScreen* screen)
{
    // A full stack refuses the push before any event is sent, so the current screen does not get a
    // leave without being covered.
    if (stack->topIndex + 1 >= kGameFlowMaxScreens)
        return;
    Game_FlowDispatch(stack, nullptr, kFlowLeave);
    if (stack->topIndex + 1 >= kGameFlowMaxScreens)
        return; // the leave event filled the stack
    stack->screens[++stack->topIndex] = screen;
    Game_FlowDispatch(stack, nullptr, kFlowLoad);
    if (Game_FlowGetTop(stack) == screen)
        Game_FlowDispatch(stack, nullptr, kFlowEnter);
}

void Game_FlowPop(GameFlowStack* stack)
{
    const GameFlowScreen* popped = Game_FlowGetTop(stack);
    // The bottom screen stays. Popping it sends advance instead, if the screen allows that.
    if (stack->topIndex <= 0) {
        if (popped && popped->advanceAllowed)
            Game_FlowDispatch(stack, nullptr, kFlowAdvance);
        return;
    }
    Game_FlowDispatch(stack, nullptr, kFlowLeave);
    if (Game_FlowGetTop(stack) == popped)
        Game_FlowDispatch(stack, nullptr, kFlowUnload);
    if (stack->topIndex <= 0)
        return; // the leave or unload work already emptied the stack above the bottom
    // From A, B with B on top, B has had leave and unload; its slot is cleared, the index drops to
    // 0 and A gets enter without a new load.
    stack->screens[stack->topIndex] = nullptr;
    --stack->topIndex;
    Game_FlowDispatch(stack, nullptr, kFlowEnter);
}

void Game_FlowPopTo(GameFlowStack* stack, const GameFlowScreen* screen)
{
    // Goes by single pops, so a screen uncovered on the way gets enter and, if popped in turn,
    // leave and unload. When screen is not in the stack the loop ends at the bottom one.
    while (stack->topIndex > 0 && Game_FlowGetTop(stack) != screen)
        Game_FlowPop(stack);
}

void Game_FlowGoto(GameFlowStack* stack, const GameFlowScreen* screen)
{
    // Replaces the top in its own slot, so the depth stays the same and a later pop returns to the
    // screen below, not to the one replaced.
    Game_FlowDispatch(stack, nullptr, kFlowLeave);
    stack->screens[stack->topIndex] = screen;
    Game_FlowDispatch(stack, nullptr, kFlowLoad);
    if (Game_FlowGetTop(stack) == screen)
        Game_FlowDispatch(stack, nullptr, kFlowEnter);
}

int Game_FlowInsertBelowTop(GameFlowStack* stack, const GameFlowScreen* screen)
{
    if (stack->topIndex + 1 >= kGameFlowMaxScreens)
        return 0;
    // With A, B and a new C, the slots become A, C, B. The index points at C during its load and
    // is then raised to B, which stays on top without a leave or enter.
    int index = stack->topIndex;
    stack->screens[index + 1] = stack->screens[index];
    stack->screens[index] = screen;
    // The load goes to the new screen while the top index still names it.
    int result = Game_FlowDispatch(stack, nullptr, kFlowLoad);
    ++stack->topIndex;
    return result;
}

void Game_FlowCollapse(GameFlowStack* stack)
{
    if (stack->topIndex <= 0)
        return;
    // From A, B, C with C on top: slot 2 is emptied and B gets unload, then slot 1 is emptied and
    // A gets unload, and C moves to slot 0. C itself gets no event.
    const GameFlowScreen* kept = Game_FlowGetTop(stack);
    while (stack->topIndex > 0) {
        stack->screens[stack->topIndex] = nullptr;
        --stack->topIndex;
        Game_FlowDispatch(stack, nullptr, kFlowUnload);
    }
    stack->screens[0] = kept;
    stack->topIndex = 0;
}

void Game_FlowUnloadTop(GameFlowStack* stack) { Game_FlowDispatch(stack, nullptr, kFlowUnload); }

int Game_FlowHasEventActions(GameFlowStack* stack, int event)
{
    const GameFlowScreen* top = Game_FlowGetTop(stack);
    if (!top || !top->events)
        return 0;
    for (const GameFlowEventEntry* e = top->events; e->event != kFlowTableEnd; ++e)
        if (e->event == event && e->actions && e->actions->type != kFlowActionEnd)
            return 1;
    return 0;
}

void Game_FlowEnableOption(GameFlowStack* stack, const ZkWChar* label)
{
    if (GameFlowOption* option = FindOption(stack, label)) {
        // Changed before the event, so handlers see the new state; the option travels as the
        // dispatch argument. An unknown label is ignored.
        option->enabled = 1;
        Game_FlowDispatch(stack, option, kFlowOptionEnabled);
    }
}

void Game_FlowDisableOption(GameFlowStack* stack, const ZkWChar* label)
{
    if (GameFlowOption* option = FindOption(stack, label)) {
        option->enabled = 0;
        Game_FlowDispatch(stack, option, kFlowOptionDisabled);
    }
}

int Game_FlowSetOptionValue(GameFlowStack* stack, const ZkWChar* label, int32_t value)
{
    GameFlowOption* option = FindOption(stack, label);
    // An unknown label gives 124, which differs from the 0 or 1 of a dispatch. A value such as 3
    // sends the set event and 0 the cleared event.
    if (!option)
        return 124;
    option->value = value;
    return Game_FlowDispatch(stack, option, value != 0 ? kFlowOptionSet : kFlowOptionCleared);
}

void Game_FlowInitScreen(GameFlowStack* stack)
{
    for (ZkFont*& font : stack->fonts)
        font = static_cast<ZkFont*>(FindItemData(ZkRes_FourCC("FONT"), "help"));
    const GameFlowScreen* top = Game_FlowGetTop(stack);
    stack->title = top ? top->title : nullptr;
    static const float kLayout[3][3] = {{214, 444, 2}, {364, 444, 2}, {48, 440, 2}};
    ZkMem_Copy(stack->buttonBar, kLayout, sizeof kLayout);
    // The slots are fixed by use: Game_FlowDrawButtonBar reads 0 for back, 1 for advance, 2 for
    // help and 3 for options.
    stack->labels[0] = kLabelBack;
    stack->labels[1] = kLabelAdvance;
    stack->labels[2] = kLabelHelp;
    stack->labels[3] = kLabelOptions;
    // Sent last, so the screen's init actions can replace the defaults set above.
    Game_FlowDispatch(stack, nullptr, kFlowInit);
}

void Game_FlowPollButtons(GameFlowStack* stack)
{
    const GameFlowScreen* top = Game_FlowGetTop(stack);
    if (top && top->drawBackground && stack->background)
        ZkScene_AdvanceTime(stack->background, stack->frameTime);
    if (top && top->drawGreenBackground && stack->greenBackground)
        ZkScene_AdvanceTime(stack->greenBackground, stack->frameTime);

    static const struct {
        uint32_t button;
        int event;
    } kButtons[] = {{kButtonCross, kFlowCross}, {kButtonCircle, kFlowCircle}, {kButtonR1, kFlowR1},
                    {kButtonL1, kFlowL1},       {kButtonR2, kFlowR2},         {kButtonL2, kFlowL2}};

    for (int c = 0; c < kInputControllers; ++c) {
        if (!Input_IsPresent(c, 0))
            continue;
        if (stack->inputFilter && !stack->inputFilter(stack, 0, c))
            continue;
        // Every check reads the top afresh: an earlier event may have moved it.
        top = Game_FlowGetTop(stack);
        // The back event goes out while the screen is still on top, and the pop follows.
        // controller is stored first, so that handlers can tell who pressed.
        if (top && top->backAllowed && (Input_GetPressed(c, 0) & kButtonTriangle)) {
            stack->controller = c;
            Game_FlowDispatch(stack, nullptr, kFlowBack);
            Game_FlowPop(stack);
        }
        top = Game_FlowGetTop(stack);
        if (top && top->advanceAllowed && (Input_GetPressed(c, 0) & kButtonStart)) {
            stack->controller = c;
            Game_FlowDispatch(stack, nullptr, kFlowAdvance);
        }
        // Back and advance above need a fresh press; the buttons in this table also repeat while
        // held, and several may fire in one call, in table order.
        for (const auto& b : kButtons) {
            if (Input_GetPressedOrRepeat(c, 0) & b.button) {
                stack->controller = c;
                Game_FlowDispatch(stack, nullptr, b.event);
            }
        }
    }
}

int Game_FlowDefaultHandler(GameFlowStack* stack, int event)
{
    switch (event) {
    case kFlowEnter:
        Game_FlowInitScreen(stack);
        break;
    case kFlowUpdate:
        Game_FlowPollButtons(stack);
        break;
    case kFlowDraw2:
        DefaultDraw(stack);
        break;
    default:
        break;
    }
    return 1;
}

int Game_FlowGridMenuHandler(GameFlowStack* stack, int event)
{
    const GameFlowFamily& family = g_GridMenuFamily;
    if (FamilyCommon(stack, event, family))
        return 1;
    if (event == kFlowAdvance) {
        if (family.advance)
            family.advance(stack);
    } else if (event >= kFlowCross && event <= kFlowL2) {
        // The family's button array is indexed from cross, so kFlowCross to kFlowL2 must be
        // consecutive and match the order of that array.
        if (family.button[event - kFlowCross])
            family.button[event - kFlowCross](stack);
    }
    return 1;
}

static int OptionFamilyHandler(GameFlowStack* stack, int event, const GameFlowFamily& family)
{
    if (FamilyCommon(stack, event, family))
        return 1;
    if (event >= kFlowOptionEnabled && event <= kFlowOptionCleared && family.optionChanged)
        family.optionChanged(stack, event);
    return 1;
}

int Game_FlowRadialMenuHandler(GameFlowStack* stack, int event)
{
    return OptionFamilyHandler(stack, event, g_RadialMenuFamily);
}

int Game_FlowOptionListHandler(GameFlowStack* stack, int event)
{
    return OptionFamilyHandler(stack, event, g_OptionListFamily);
}

void Game_FlowDrawTexturedQuad(ZkTexture* texture, uint32_t color, const float corner1[3],
                               const float corner2[3], const float texel1[2], const float texel2[2])
{
    // The size test also keeps the divisions below from dividing by zero. Picture corners are
    // given in texels: 128 in a texture 256 wide becomes 0.5.
    if (!texture || texture->width <= 0 || texture->height <= 0)
        return;
    float u0 = texel1[0] / float(texture->width), v0 = texel1[1] / float(texture->height);
    float u1 = texel2[0] / float(texture->width), v1 = texel2[1] / float(texture->height);
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetTexture(&material, texture);
    ZkMaterial_SetBlendMode(&material, 2);
    ZkPrim_Begin(&material);
    ZkPrim_SetColor(color);
    const float uv[4] = {u0, v0, u1, v1};
    ZkPrim_QuadStrip(corner1, corner2, uv);
    ZkPrim_End();
}

void Game_FlowDrawBars(int topPlacement)
{
    auto* bars = static_cast<ZkTexture*>(FindItemData(ZkRes_FourCC("TXTR"), "bars"));
    if (!bars)
        return;
    // Moves just the fourth and fifth pieces. At the top they cover 54 to 94 and 54 to 74, at the
    // bottom 426 to 466 and 426 to 446.
    const float y = topPlacement ? 54.0f : 426.0f;
    const struct {
        float x0, y0, x1, y1, z, u0, v0, u1, v1;
    } kQuads[7] = {
        {384, 0, 640, 62, 31, 0, 0, 256, 53},          {128, 7, 384, 62, 31, 0, 54, 256, 100},
        {0, 7, 128, 62, 31, 129, 101, 256, 147},       {0, y, 256, y + 40, 30, 0, 148, 255, 188},
        {256, y, 640, y + 20, 30, 1, 101, 127, 121},   {384, 429, 640, 469, 30, 1, 188, 255, 228},
        {0, 449, 384, 468, 30, 0, 229, 255, 248},
    };
    for (const auto& q : kQuads) {
        const float c1[3] = {q.x0, q.y0, q.z}, c2[3] = {q.x1, q.y1, q.z};
        const float t1[2] = {q.u0, q.v0}, t2[2] = {q.u1, q.v1};
        Game_FlowDrawTexturedQuad(bars, 0x80ffffffu, c1, c2, t1, t2);
    }
}

void Game_FlowDrawHeaderLine()
{
    // The first piece takes one colour from top byte 0x00 to 0x80, a fade-in, and the second
    // starts at 184 with the colour the first ends in, so no seam shows.
    StripColored(0.0f, 184.0f, 56.0f, 58.0f, 2.1f, 0x0066cdebu, 0x8066cdebu);
    StripColored(184.0f, 639.0f, 56.0f, 58.0f, 2.1f, 0x8066cdebu, 0x8066cdebu);
}

void Game_FlowDrawButtonBar(GameFlowStack* stack, int helpPlacement)
{
    const GameFlowScreen* top = Game_FlowGetTop(stack);
    if (!top)
        return;
    // With an options button, back and advance move outward, from 214 to 184 and from 364 to 394,
    // to make room at 274. Each label starts 16 right of its icon's centre and 12 above it. The
    // positions are written out here; stack->buttonBar is not read.
    if (top->optionsButton) {
        if (top->backAllowed) {
            DrawIcon(stack, 0.25f, 0.0f, 184, 444);
            DrawLabel(stack, stack->labels[0], 200, 432);
        }
        if (top->advanceAllowed) {
            DrawIcon(stack, 0.0f, 0.25f, 394, 444);
            DrawLabel(stack, stack->labels[1], 410, 432);
        }
        DrawIcon(stack, 0.75f, 0.0f, 274, 444);
        DrawLabel(stack, stack->labels[3], 290, 432);
    } else {
        if (top->backAllowed) {
            DrawIcon(stack, 0.25f, 0.0f, 214, 444);
            DrawLabel(stack, stack->labels[0], 230, 432);
        }
        if (top->advanceAllowed) {
            DrawIcon(stack, 0.0f, 0.25f, 364, 444);
            DrawLabel(stack, stack->labels[1], 380, 432);
        }
    }
    if (top->helpText) {
        if (helpPlacement == 1) {
            DrawIcon(stack, 0.5f, 0.0f, 48, 440);
            DrawLabel(stack, stack->labels[2], 64, 428);
        } else {
            DrawIcon(stack, 0.5f, 0.0f, 48, 70);
            DrawLabel(stack, stack->labels[2], 64, 58);
        }
    }
}

void Game_FlowDrawGameLogo()
{
    auto* logo = static_cast<ZkTexture*>(FindItemData(ZkRes_FourCC("TXTR"), "gamelogo"));
    if (!logo)
        return;
    const float centre[3] = {80.0f, 40.0f, 0.0f};
    ZkDraw_SpriteQuad(centre, logo, 0x80ffffffu);
}

int Game_CopyWideToNarrow(char* dst, const ZkWChar* src)
{
    int i = 0;
    // Keeps the low byte of each character, so 0x0141 becomes 0x41. dst needs room for the length
    // and a terminator; the length returned leaves the terminator out.
    for (; src[i]; ++i)
        dst[i] = char(src[i] & 0xff);
    dst[i] = 0;
    return i;
}

int Game_CopyNarrowToWide(ZkWChar* dst, const char* src)
{
    int i = 0;
    // The cast through uint8_t keeps bytes above 0x7f positive: 0xe9 becomes 0x00e9 and not 0xffe9
    // where char is signed.
    for (; src[i]; ++i)
        dst[i] = ZkWChar(uint8_t(src[i]));
    dst[i] = 0;
    return i;
}
