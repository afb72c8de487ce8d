/*
 * Runs modal message boxes in a frame loop of their own. Shell_RunMessageBoxOn prepares the
 * caller's record, then per frame pumps the program, measures time, steps input, updates the box
 * and presents it, until the state is CLOSED or the program has to quit. UpdateBox drives the
 * states OPENING, OPEN, CLOSING and CLOSED for both looks, and the two draw functions read the
 * frame sections and the open fraction it leaves behind. The loop reaches the program through the
 * s_services table, whose default entries share the frame time stamps, so service must run before
 * frameSeconds and present.
 */
#include "Game/shell/ShellMessageBox.h"

#include "Game/audio/Mixer.h"
#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zkview.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGlyphText.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellMenuDraw.h"
#include "Game/shell/ShellMnu.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/ee/ee_wait.h"

// An entry without a label ends a list and CountButtons knows no other bound, so a new list needs
// its {nullptr, 0}. The cursor starts on the first entry.
const DialogButton g_DialogButtonsOk[] = {{u"OK", DIALOG_RESULT_OK}, {nullptr, 0}};
const DialogButton g_DialogButtonsCancelOk[] = {
    {u"Cancel", DIALOG_RESULT_CANCEL}, {u"OK", DIALOG_RESULT_OK}, {nullptr, 0}};
const DialogButton g_DialogButtonsNoYes[] = {{u"No", DIALOG_RESULT_NO}, {u"Yes", DIALOG_RESULT_YES}, {nullptr, 0}};
const DialogButton g_DialogButtonsYesNo[] = {{u"Yes", DIALOG_RESULT_YES}, {u"No", DIALOG_RESULT_NO}, {nullptr, 0}};
const DialogButton g_DialogButtonsContinueNew[] = {
    {u"Continue", DIALOG_RESULT_CONTINUE}, {u"New", DIALOG_RESULT_NEW}, {nullptr, 0}};

// Also the layout that RunWithLayout uses when the caller gives none.
const ShellDialogLayout g_DialogLayoutWide = {320.0f, 240.0f, 440.0f, 260.0f, 0.2f};
const ShellDialogLayout g_DialogLayoutSmall = {320.0f, 240.0f, 320.0f, 240.0f, 0.2f};
const ShellDialogLayout g_DialogLayoutInGame = {320.0f, 240.0f, 320.0f, 240.0f, 0.2f};
const ShellDialogLayout g_DialogLayoutLong = {320.0f, 240.0f, 560.0f, 300.0f, 0.2f};

namespace {

// Not copied: the table must outlive the boxes that are run while it is set.
const ShellOnlineTimer* s_onlineTimer = nullptr;

constexpr int kControllers = 16;
// Caps one step after a long stall: with an opening time of 0.2 seconds a frame opens the box by
// half at most.
constexpr float kMaxBoxStep = 0.1f;
constexpr uint64_t kBoxFieldTicks = kEeTimerHz / 60;

// Button bits: the combined directions of the directional buttons and the
// left stick, and the face buttons.

constexpr uint32_t kTextColor = 0x80d2d2d2u;
// Alpha 0x60 of 0x80, so three quarters opaque.
constexpr uint32_t kPanelColor = 0x60000000u;
constexpr uint32_t kHighlightColor = 0x800d0d66u;
constexpr float kLineHeight = 25.0f;
constexpr float kTextInset = 15.0f;
constexpr float kButtonGap = 12.0f;
constexpr float kRowSpacing = 100.0f;
constexpr int kHighlightPadding = 20;
// The strip's y once a box is gone. Shell_DrawMessageBox subtracts the text and button heights
// from it to raise the strip.
constexpr float kInfoBarShown = 400.0f;
constexpr float kFrontEndTextLeft = 80.0f;
constexpr float kFrontEndTextRight = 480.0f;
// Lies below the 448 lines of the screen, so the clip rectangle does not cut the strip's text
// before the screen does.
constexpr float kFrontEndTextBottom = 480.0f;

// The panel's frame: the overlay template, found in any package.
// Its other fields zero.
OverlayStyle FrameStyle()
{
    OverlayStyle s{};
    s.sceneName = "OverlayFrame";
    s.nodeName = "GENERIC";
    return s;
}
OverlayStyle s_frameStyle = FrameStyle();

// ---- The program's services ---------------------------------------------------

uint64_t s_frameStart = 0;
// Zero until a first frame has been measured. It keeps its value from one box to the next.
uint64_t s_previousFrame = 0;

int ServicePump()
{
    // Stamped before the service work, so that the time this takes counts towards the frame that
    // PresentFrame fills up.
    s_frameStart = ZkTime_GetTicks();
    return ZkLib_Service();
}

// Measures from stamp to stamp, so it needs a ServicePump call before it in the same frame. The
// very first frame counts as 1/60 second. The first frame of a later box spans the whole time
// since the previous box, which the loop cuts to kMaxBoxStep.
float FrameSeconds()
{
    const float dt = s_previousFrame ? ZkTime_TicksToSeconds(s_frameStart - s_previousFrame) : 1.0f / 60.0f;
    s_previousFrame = s_frameStart;
    return dt;
}

uint32_t IsPresent(int c) { return Input_IsPresent(c, 0); }
uint32_t GetPressed(int c) { return Input_GetPressed(c, 0); }

void ConsumeAll(int c)
{
    Input_Consume(c, 0, ~0u);
    Input_Consume(c, 1, ~0u);
}

// A view of the screen's pixels for when there is no Shell to lend its own.
void InitFallbackView(ZkView* view)
{
    ZkView_InitOrthographic(view);
    ZkView_SetProjection(view, 240.0f, -320.0f, 640.0f, 448.0f, -1.0f, 1.0f);
    const float eye[3] = {320.0f, 224.0f, 0.0f};
    const float target[3] = {320.0f, 224.0f, 1.0f};
    // A point and not a direction: one pixel above the eye, as y runs down the screen.
    const float up[3] = {320.0f, 223.0f, 0.0f};
    ZkView_LookAtUpPoint(view, eye, target, up);
}

// Draws back to front: the shell's screen, the box, then the countdown, so the box covers the
// screen and the countdown stays visible on top. Without a shell the box is drawn alone in the
// fallback view.
void PresentFrame(ShellMessageBox* box, int frontEnd)
{
    const float dt = ZkTime_TicksToSeconds(s_frameStart - s_previousFrame);
    Audio_Update(dt);
    Menu_UpdateBackgrounds(dt);
    ShellObject* shell = Shell_GetShell();
    if (frontEnd && shell) {
        // The screen's widgets animate but take no input.
        const int input = Shell_IsWidgetInputEnabled();
        // Switched off just for this update and then put back as found, since the caller may have
        // had it off already.
        Shell_EnableWidgetInput(0);
        Shell_UpdateInput(shell);
        Shell_EnableWidgetInput(input);
    }
    ZkRender_BeginFrame();
    ZkView* saved = ZkView_GetCurrent();
    static ZkView s_fallback;
    if (shell) {
        ZkView_Apply(Shell_Get2DView(shell));
        Shell_Draw(shell);
    } else {
        InitFallbackView(&s_fallback);
        ZkView_Apply(&s_fallback);
    }
    if (frontEnd)
        Shell_DrawMessageBox(box);
    else
        Shell_DrawMessageBoxPanel(box);
    if (s_onlineTimer)
        s_onlineTimer->draw();
    // The code that started the box continues with the view it had.
    if (saved)
        ZkView_Apply(saved);
    ZkRender_EndFrame();
    // Each frame waits for its display field, so a box that waits for a
    // card, a request or the user sleeps.
    const uint64_t spent = ZkTime_GetTicks() - s_frameStart;
    // The test also keeps the unsigned subtraction from wrapping after a long frame. Multiplying
    // before dividing keeps the precision: with 10 ms spent of a 16.7 ms field, the wait is about
    // 6,700 microseconds.
    if (spent < kBoxFieldTicks)
        Ee_WaitMicroseconds(uint32_t((kBoxFieldTicks - spent) * 1000000u / kEeTimerHz));
}

// Never null: Shell_SetMessageBoxServices puts the default table in place of a null one.
const ShellMessageBoxServices* s_services = &g_ShellMessageBoxServices;

bool HasLabel(const DialogButton* b) { return b && b->label && b->label[0]; }

int CountButtons(const DialogButton* buttons)
{
    int n = 0;
    while (buttons && HasLabel(&buttons[n]))
        ++n;
    return n;
}

// ---- Update -----------------------------------------------------------------

void TakeInput(ShellMessageBox* box)
{
    // A controller outside 0..15 lets every present pad work the box. The pads are read in turn on
    // the same cursor, so two pads pressing down in one frame move it two entries, and the first
    // pad to confirm or cancel ends the reading.
    const bool any = box->controller < 0 || box->controller >= kControllers;
    const int first = any ? 0 : box->controller;
    const int last = any ? kControllers - 1 : box->controller;
    const uint32_t previous = box->sideBySide ? kShellButtonLeft : kShellButtonUp;
    const uint32_t next = box->sideBySide ? kShellButtonRight : kShellButtonDown;
    for (int c = first; c <= last; ++c) {
        if (!s_services->isPresent(c))
            continue;
        const uint32_t pressed = s_services->getPressed(c);
        if ((pressed & previous) && box->selected > 0) {
            Snd_PlayMenuSound(AUDIO_EVENT_MENU_MOVE_CURSOR);
            --box->selected;
        }
        // The current entry is tested before the next one, so the read does not go past the list's
        // end mark. The move comes before the confirm test below: Down and Cross in one frame
        // choose the new entry.
        if ((pressed & next) && box->buttons && HasLabel(&box->buttons[box->selected]) &&
            HasLabel(&box->buttons[box->selected + 1])) {
            Snd_PlayMenuSound(AUDIO_EVENT_MENU_MOVE_CURSOR);
            ++box->selected;
        }
        // Without buttons there is nothing to confirm, so such a box ends by cancel, poll,
        // countdown, quit or Shell_CloseMessageBox.
        if ((pressed & (kShellButtonCross | kShellButtonStart)) && box->buttons) {
            Snd_PlayMenuSound(AUDIO_EVENT_MENU_SELECT);
            box->state = SHELL_MESSAGEBOX_CLOSING;
            return;
        }
        if ((pressed & kShellButtonTriangle) && box->cancelAllowed) {
            box->cancelled = 1;
            box->state = SHELL_MESSAGEBOX_CLOSING;
            return;
        }
    }
}

void UpdateBox(ShellMessageBox* box, float dt, int frontEnd)
{
    if (!box)
        return;
    // Runs in every state, also while the box still opens, and before the switch, so a poll that
    // answers 0 starts the closing in this same update.
    if (box->poll && !box->poll(box))
        box->state = SHELL_MESSAGEBOX_CLOSING;
    // An expired countdown skips the closing animation and counts as a cancel. The panel look does
    // not obey it.
    if (frontEnd && s_onlineTimer && s_onlineTimer->isExpired()) {
        box->cancelled = 1;
        box->state = SHELL_MESSAGEBOX_CLOSED;
        box->selected = 0;
    }
    switch (box->state) {
    case SHELL_MESSAGEBOX_OPENING:
        // A fraction of the opening time per step: 0.05 seconds of 0.2 adds 0.25, so four such
        // steps open the box. The test for zero avoids the division.
        box->openFraction = box->openTime > 0.0f ? box->openFraction + dt / box->openTime : 1.0f;
        if (box->openFraction >= 1.0f) {
            box->openFraction = 1.0f;
            box->state = SHELL_MESSAGEBOX_OPEN;
            // Read at once, so a press in the frame that completes the opening is not lost.
            TakeInput(box);
        }
        break;
    case SHELL_MESSAGEBOX_OPEN: TakeInput(box); break;
    case SHELL_MESSAGEBOX_CLOSING:
        // SetUpBox leaves closeTime at 0, so the box closes in one update unless the record is
        // given a closing time afterwards.
        box->openFraction = box->closeTime > 0.0f ? box->openFraction - dt / box->closeTime : 0.0f;
        if (box->openFraction <= 0.0f) {
            box->openFraction = 0.0f;
            box->state = SHELL_MESSAGEBOX_CLOSED;
        }
        break;
    default: break;
    }
    // The panel grows and shrinks in height alone. The layout must follow the new size, because
    // Shell_DrawMessageBoxPanel takes its rectangle from the sections.
    OverlayScene_SetSectionSize(&box->frame, OVERLAY_SECTION_CONTENTS, box->width,
                                box->height * box->openFraction);
    OverlayScene_Layout(&box->frame);
    if (frontEnd)
        Shell_SlideInfoBar();
}

// ---- Drawing ------------------------------------------------------------------

void DrawHighlight(ZkTextState* ts, const ZkWChar* label, float x, float y)
{
    // The padding is shared by both sides: a label 61 pixels wide gives a bar of 81 that starts 40
    // pixels left of x.
    const int w = int(Shell_GetGlyphLineWidth(ts, label)) + kHighlightPadding;
    const float left = x - float(w / 2);
    const float h = ts->font ? float(ZkFont_GetHeight(ts->font)) : kLineHeight;
    const float tl[3] = {left, y, 0.0f};
    const float br[3] = {left + float(w), y + h, 0.0f};
    Shell_DrawGradientRect(tl, br, kHighlightColor, kHighlightColor, kHighlightColor, kHighlightColor);
}

void DrawLabel(ZkTextState* ts, const ZkWChar* label, float x, float y)
{
    ZkText_SetPosition(ts, x, y, 0.0f);
    Shell_DrawGlyphTextWrappedW(ts, label);
}

// Answers the height of the text drawn.
float DrawTextAndButtons(ShellMessageBox* box)
{
    ZkTextState ts;
    ZkText_Init(&ts);
    ZkText_SetFont(&ts, box->font);
    ZkText_SetShadowMode(&ts, 1);
    ZkText_SetColor(&ts, kTextColor);
    // The caller must have set the text rectangle in the record before this.
    ZkText_SetClipRect(&ts, int16_t(box->textLeft), int16_t(box->textRight), int16_t(box->textTop),
                       int16_t(box->textBottom));
    ZkText_SetLineHeight(&ts, kLineHeight);
    // A text that begins with '|' is set as a left-aligned list near the top; other texts are
    // centred between the edges.
    const bool legend = box->text[0] == u'|';
    const float x = legend ? box->textLeft : (box->textLeft + box->textRight) / 2.0f;
    float y = legend ? box->textTop + 8.0f : box->textTop + kLineHeight;
    ZkText_SetJustify(&ts, legend ? kZkJustifyLeft : kZkJustifyCentreOnPen);
    float textHeight = 0.0f;
    if (box->text[0]) {
        ZkText_SetPosition(&ts, x, y, box->textDepth);
        Shell_DrawGlyphTextWrappedW(&ts, box->text);
        textHeight = ZkText_GetWrappedHeightW(&ts, box->text);
        y += textHeight;
    }
    const int n = CountButtons(box->buttons);
    if (n > 0) {
        y += kButtonGap;
        // Spreads the row evenly about x: two buttons around 280 stand at 230 and 330.
        float bx = box->sideBySide ? x - float(n - 1) * (kRowSpacing / 2.0f) : x;
        for (int i = 0; i < n; ++i) {
            const ZkWChar* label = box->buttons[i].label;
            if (i == box->selected)
                DrawHighlight(&ts, label, bx, y);
            DrawLabel(&ts, label, bx, y);
            if (box->sideBySide)
                bx += kRowSpacing;
            else
                y += kLineHeight;
        }
    }
    return textHeight;
}

// Alpha blended, over whatever the screen below drew.
void FillPanel(const OverlaySection& s)
{
    const float tl[3] = {s.left, s.top, 0.0f};
    const float br[3] = {s.right, s.bottom, 0.0f};
    Shell_DrawGradientRect(tl, br, kPanelColor, kPanelColor, kPanelColor, kPanelColor);
}

// Resets what belongs to one run but leaves the position, size, button direction and controller to
// the caller. Text, buttons and poll are cleared here, so they have to be filled in afterwards.
void SetUpBox(ShellMessageBox* box, int cancelAllowed, float openTime)
{
    box->state = SHELL_MESSAGEBOX_OPENING;
    box->openFraction = 0.0f;
    box->text[0] = 0;
    box->buttons = nullptr;
    box->poll = nullptr;
    box->selected = 0;
    box->font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    box->openTime = openTime;
    box->cancelAllowed = cancelAllowed;
    box->cancelled = 0;
    box->closeTime = 0.0f;
    Snd_PlayMenuSound(AUDIO_EVENT_MENU_APPEAR);
    if (openTime == 0.0f) {
        box->state = SHELL_MESSAGEBOX_OPEN;
        box->openFraction = 1.0f;
    }
    OverlayStyle_Load(&s_frameStyle);
    Overlay_InitScene(&box->frame, &s_frameStyle);
    box->frame.anchor = 0;
    box->frame.offsetX = 0.0f;
    box->frame.offsetY = 0.0f;
    // The anchor and offsets were written directly, so the layout is marked stale before it is
    // worked out.
    box->frame.flags |= kOverlayLayoutDirty;
    OverlayScene_Layout(&box->frame);
}

} // namespace

const ShellMessageBoxServices g_ShellMessageBoxServices = {
    ServicePump, FrameSeconds, Input_StepLockstepModal, IsPresent, GetPressed, ConsumeAll, PresentFrame,
};

void Shell_SetOnlineTimer(const ShellOnlineTimer* timer) { s_onlineTimer = timer; }

void Shell_SetMessageBoxServices(const ShellMessageBoxServices* services)
{
    s_services = services ? services : &g_ShellMessageBoxServices;
}

void Shell_OpenMessageBox(ShellMessageBox* box, int cancelAllowed, float openTime)
{
    if (box)
        SetUpBox(box, cancelAllowed, openTime);
}

// The zero fraction matters when a poll function calls this and then answers 0: UpdateBox sets the
// state back to CLOSING, and the fraction lets that same update close the box.
void Shell_CloseMessageBox(ShellMessageBox* box)
{
    if (!box)
        return;
    box->state = SHELL_MESSAGEBOX_CLOSED;
    box->openFraction = 0.0f;
    Snd_PlayMenuSound(AUDIO_EVENT_MENU_DISAPPEAR);
    Shell_SetNoMessageBox(1);
}

int Shell_RunMessageBoxOn(ShellMessageBox* box, int frontEnd, const ZkWChar* text, const DialogButton* buttons,
                          ShellMessageBoxUpdate poll, int cancelAllowed, int controller, float openTime)
{
    if (!box)
        return -1;
    Dialog_Close();
    Shell_ResetHelp();
    Shell_SetNoMessageBox(0);
    SetUpBox(box, cancelAllowed, openTime);
    if (text)
        ZkWString_CopyMax(box->text, text, kShellMessageLength - 1);
    // The copy is limited to the buffer less one, and this ends a text that fills it.
    box->text[kShellMessageLength - 1] = 0;
    // A list without entries cannot be confirmed, as no list cannot.
    box->buttons = CountButtons(buttons) > 0 ? buttons : nullptr;
    box->poll = poll;
    box->controller = controller;

    bool quit = false;
    while (box->state != SHELL_MESSAGEBOX_CLOSED) {
        // A quit request still lets this frame finish. The loop ends below, after the box has been
        // updated and presented.
        quit = s_services->service() != 0;
        float dt = s_services->frameSeconds();
        if (dt > kMaxBoxStep)
            dt = kMaxBoxStep;
        s_services->stepInput(dt);
        if (frontEnd)
            Music_UpdateFrontEnd();
        if (s_onlineTimer)
            s_onlineTimer->tick(dt);
        UpdateBox(box, dt, frontEnd);
        if (box->state != SHELL_MESSAGEBOX_CLOSED)
            s_services->present(box, frontEnd);
        if (quit)
            break;
    }
    // Repeated for the quit case, which leaves the loop with the box still open.
    box->state = SHELL_MESSAGEBOX_CLOSED;
    box->openFraction = 0.0f;
    Snd_PlayMenuSound(AUDIO_EVENT_MENU_DISAPPEAR);
    if (frontEnd)
        Shell_SetInfoBarTargetY(kInfoBarShown);
    Shell_SetNoMessageBox(1);
    // The press that closed the box does not reach the screen below.
    for (int c = 0; c < kControllers; ++c)
        if (s_services->isPresent(c))
            s_services->consume(c);
    // Nobody chose the highlighted button when the program was asked to quit.
    if (quit || !box->buttons || box->cancelled)
        return -1;
    // In range: a list that gets here has at least one entry, and TakeInput moves only onto
    // labelled ones.
    return box->buttons[box->selected].value;
}

namespace {

int RunWithLayout(const ShellDialogLayout* layout, int frontEnd, const ZkWChar* text, const ShellButton* buttons,
                  ShellMessageBoxUpdate update, int cancelAllowed, int inColumn, int controller, float openTime)
{
    const ShellDialogLayout& l = layout ? *layout : g_DialogLayoutWide;
    // Lives on this stack frame, so a poll function must not keep the pointer after the run.
    ShellMessageBox box{};
    box.x = l.centreX;
    box.y = l.centreY;
    box.width = l.width;
    box.height = l.height;
    box.sideBySide = inColumn ? 0 : 1;
    return Shell_RunMessageBoxOn(&box, frontEnd, text, buttons, update, cancelAllowed, controller, openTime);
}

} // namespace

int Shell_RunMessageBox(const ShellDialogLayout* layout, const ZkWChar* text, const ShellButton* buttons,
                        ShellMessageBoxUpdate update, int cancelAllowed, int inColumn, int controller, float openTime)
{
    return RunWithLayout(layout, 1, text, buttons, update, cancelAllowed, inColumn, controller, openTime);
}

// The panel look: the shell is still drawn below, but its widgets, the strip and the front-end
// music stand still. The `update` function is polled all the same.
int Shell_RunMessageBoxNoUpdate(const ShellDialogLayout* layout, const ZkWChar* text, const ShellButton* buttons,
                                ShellMessageBoxUpdate update, int cancelAllowed, int inColumn, int controller,
                                float openTime)
{
    return RunWithLayout(layout, 0, text, buttons, update, cancelAllowed, inColumn, controller, openTime);
}

void Shell_UpdateMessageBox(ShellMessageBox* box, float dt) { UpdateBox(box, dt, 1); }
void Shell_UpdateMessageBoxPanel(ShellMessageBox* box, float dt) { UpdateBox(box, dt, 0); }

void Shell_DrawMessageBoxPanel(ShellMessageBox* box)
{
    if (!box || box->openFraction == 0.0f)
        return;
    const OverlaySection& s = box->frame.sections[OVERLAY_SECTION_CONTENTS];
    box->textLeft = s.left + kTextInset;
    box->textRight = s.right - kTextInset;
    box->textTop = s.top;
    box->textBottom = s.bottom;
    box->textDepth = 0.0f;
    // Over everything the screen below drew.
    const bool overlay = ZkRender_IsOverlayList();
    // The previous setting is put back below, so boxes can be drawn while an overlay list is
    // already in use.
    ZkRender_SetOverlayList(true);
    FillPanel(s);
    // An exact comparison works because UpdateBox stores 1.0f itself once the opening is complete.
    if (box->openFraction == 1.0f)
        DrawTextAndButtons(box);
    ZkRender_SetOverlayList(overlay);
}

void Shell_DrawMessageBox(ShellMessageBox* box)
{
    if (!box || box->openFraction == 0.0f)
        return;
    box->textLeft = kFrontEndTextLeft;
    box->textRight = kFrontEndTextRight;
    // Follows the strip, so the text moves along while UpdateBox slides it.
    box->textTop = Shell_GetInfoBarY() - kTextInset;
    box->textBottom = kFrontEndTextBottom;
    box->textDepth = 0.0f;
    if (box->openFraction < 1.0f)
        return;
    const bool overlay = ZkRender_IsOverlayList();
    ZkRender_SetOverlayList(true);
    const float textHeight = DrawTextAndButtons(box);
    ZkRender_SetOverlayList(overlay);
    const int n = CountButtons(box->buttons);
    const float buttonsHeight = n == 0 ? 0.0f : box->sideBySide ? kLineHeight : kLineHeight * float(n);
    // Sets the goal for the next Shell_SlideInfoBar, in whole pixels: a text 50 high with two
    // buttons in a row gives 400 - 50 - 25 = 325, in a column 300.
    Shell_SetInfoBarTargetY(float(int(kInfoBarShown - textHeight - buttonsHeight)));
}
