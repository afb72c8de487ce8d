#include "Game/shell/ShellEditBox.h"

#include <cstring>

#include "Game/core/GameServices.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktext.h"
#include "Game/shell/ShObjPool.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellTypes.h"
#include "Game/shell/ShellWidgets.h"

namespace {

constexpr uint32_t kDefaultColour = 0x80d2d2d2u;
constexpr uint32_t kFrameColour = 0x80d2d2d2u;
constexpr uint32_t kBoxColour = 0x80280a0au;
constexpr uint32_t kCursorColour = 0x80d2d2d2u;
constexpr int32_t kTextInset = 8;
constexpr int32_t kBlinkPeriod = 80;
constexpr int32_t kBlinkOn = 40;

int32_t gs_blink = 0;

bool IsLower(uint8_t c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

int32_t Length(const ShellEditBox* box) { return int32_t(strnlen(box->text, kShellEditBoxTextSize)); }

uint8_t UnderCursor(const ShellEditBox* box) { return ShellEditBox_GetChar(box, box->cursor); }

void FollowCase(ShellEditBox* box) { box->upperCase = IsUpper(UnderCursor(box)) ? 1 : 0; }

void DeleteUnderCursor(ShellEditBox* box)
{
    const int32_t len = Length(box);
    if (len < 2) {
        std::strcpy(box->text, "a");
        box->cursor = 0;
        return;
    }
    if (box->cursor < 0 || box->cursor >= len)
        return;
    std::memmove(box->text + box->cursor, box->text + box->cursor + 1, size_t(len - box->cursor));
    if (box->cursor == len - 1)
        --box->cursor;
}

void MoveRight(ShellEditBox* box)
{
    const int32_t len = Length(box);
    if (len < box->maxChars && len > 0 && box->cursor == len - 1)
        ShellEditBox_SetChar(box, len, box->upperCase ? 'A' : 'a');
    if (box->cursor < box->maxChars - 1)
        ++box->cursor;
}

int32_t Width(const ZkTextState* state, const char* text, float scale)
{
    return int32_t(float(ZkText_GetWidth(state, text)) * scale);
}

} // namespace

int ShellEditBox_CreateForLayer(ShellLayer* layer)
{
    ShellEditBox* box = ShObjPool_TakeEditBox();
    if (!box)
        return 0;
    layer->editBox = box;
    ShellEditBox_Init(box);
    box->x = Shell_ToPixel(layer->topLeft[0]);
    box->y = Shell_ToPixel(layer->topLeft[1]);
    box->width = Shell_GetLayerWidth(layer);
    box->height = Shell_GetLayerHeight(layer);
    return 1;
}

void ShellEditBox_Init(ShellEditBox* box)
{
    box->active = 0;
    box->controller = -1;
    box->font = nullptr;
    box->color = kDefaultColour;
    box->scaleX = box->scaleY = 1.0f;
    box->justification = 0;
    box->maxChars = 1;
    box->cursor = 0;
    box->upperCase = 0;
    std::memset(box->text, 0, sizeof box->text);
    box->text[0] = 'a';
}

void ShellEditBox_SetActive(ShellEditBox* box, int32_t flag) { box->active = flag; }
void ShellEditBox_SetController(ShellEditBox* box, int32_t controller) { box->controller = controller; }

void ShellEditBox_SetMaxChars(ShellEditBox* box, int32_t count)
{
    // The text buffer holds 255 characters and the terminator.
    box->maxChars = count < 1 ? 1 : count > kShellEditBoxMaxChars ? kShellEditBoxMaxChars : count;
    box->text[box->maxChars] = '\0';
    if (box->cursor >= box->maxChars)
        box->cursor = box->maxChars - 1;
    FollowCase(box);
}

void ShellEditBox_SetFont(ShellEditBox* box, ZkFont* font) { box->font = font; }
void ShellEditBox_SetColor(ShellEditBox* box, uint32_t color) { box->color = color; }
void ShellEditBox_SetScale(ShellEditBox* box, float x, float y)
{
    box->scaleX = x;
    box->scaleY = y;
}
void ShellEditBox_SetJustify(ShellEditBox* box, int justification) { box->justification = justification; }

int32_t ShellEditBox_IsActive(const ShellEditBox* box) { return box ? box->active : 0; }

uint8_t ShellEditBox_GetChar(const ShellEditBox* box, int32_t index)
{
    return index >= 0 && index < kShellEditBoxTextSize ? uint8_t(box->text[index]) : 0;
}

void ShellEditBox_SetChar(ShellEditBox* box, int32_t index, uint8_t c)
{
    if (index >= box->maxChars || index < 0) {
        ShObjPool_GetLogFunction()("ShellEditBox error: nIndex >= pEditBox->m_nMaxChars in ShellEditBox_SetChar()\n");
        return;
    }
    const int32_t len = Length(box);
    box->text[index] = char(c);
    if (index >= len)
        box->text[index + 1] = '\0';
}

uint8_t ShellEditBox_GetNextChar(ShellEditBox* box)
{
    const uint8_t c = UnderCursor(box);
    const uint8_t a = box->upperCase ? 'A' : 'a';
    if (c == '9')
        return '-';
    if (IsDigit(c))
        return uint8_t(c + 1);
    if (c == '-')
        return '\'';
    if (c == '\'')
        return ' ';
    if (c == ' ')
        return a;
    if (c >= a && c <= a + 25)
        return c == a + 25 ? '-' : uint8_t(c + 1);
    ShObjPool_GetLogFunction()("ShellEditBox warning: Character not found in ShellEditBox_GetNextChar()!\n");
    return c;
}

uint8_t ShellEditBox_GetPrevChar(ShellEditBox* box)
{
    const uint8_t c = UnderCursor(box);
    const uint8_t a = box->upperCase ? 'A' : 'a';
    if (c == '0')
        return uint8_t(a + 25);
    if (IsDigit(c))
        return uint8_t(c - 1);
    if (c == ' ')
        return '\'';
    if (c == '\'')
        return '-';
    if (c == '-')
        return uint8_t(a + 25);
    if (c >= a && c <= a + 25)
        return c == a ? ' ' : uint8_t(c - 1);
    ShObjPool_GetLogFunction()("ShellEditBox warning: Character not found in ShellEditBox_GetPrevChar()!\n");
    return c;
}

void ShellEditBox_ToggleCase(ShellEditBox* box)
{
    const uint8_t c = UnderCursor(box);
    if (IsLower(c)) {
        ShellEditBox_SetChar(box, box->cursor, uint8_t(c - 'a' + 'A'));
        box->upperCase = 1;
    } else if (IsUpper(c)) {
        ShellEditBox_SetChar(box, box->cursor, uint8_t(c - 'A' + 'a'));
        box->upperCase = 0;
    }
}

int32_t ShellEditBox_GetBlink() { return gs_blink; }
void ShellEditBox_ResetBlink() { gs_blink = 0; }

void ShellEditBox_HandleInput(ShellEditBox* box, int controller)
{
    if (!box || !box->active)
        return;
    if (box->controller != -1 && box->controller != controller)
        return;
    ++gs_blink;
    const uint32_t buttons = Input_GetPressedOrRepeat(controller, 0);
    if (buttons & kShellButtonLeft) {
        if (box->cursor > 0)
            --box->cursor;
        FollowCase(box);
    } else if (buttons & kShellButtonRight) {
        MoveRight(box);
        FollowCase(box);
    } else if (buttons & kShellButtonL1) {
        ShellEditBox_SetChar(box, box->cursor, ShellEditBox_GetPrevChar(box));
    } else if (buttons & kShellButtonR1) {
        ShellEditBox_SetChar(box, box->cursor, ShellEditBox_GetNextChar(box));
    } else if (buttons & kShellButtonCross) {
        // The screen takes Cross through its own pad event.
    } else if (buttons & kShellButtonCircle) {
        ShellEditBox_ToggleCase(box);
    } else if (buttons & kShellButtonTriangle) {
        DeleteUnderCursor(box);
        FollowCase(box);
    }
}

void ShellEditBox_Update(ShellEditBox*) {}

void ShellEditBox_Draw(ShellEditBox* box)
{
    if (!box || !box->font)
        return;
    const int32_t x = box->x, y = box->y;
    if (box->active)
        Shell_DrawPixelRect(x - 2, y - 2, x + box->width + 2, y + box->height + 2, kFrameColour);
    Shell_DrawPixelRect(x, y, x + box->width, y + box->height, kBoxColour);
    ZkTextState state;
    ZkText_Init(&state);
    ZkText_SetVerticalAlign(&state, 0);
    ZkText_SetShadowMode(&state, 0);
    ZkText_SetFont(&state, box->font);
    ZkText_SetColor(&state, box->color);
    uint32_t justify = kZkJustifyLeft;
    int32_t anchor = x + kTextInset;
    int32_t cellLeft = anchor, cellWidth = ZkFont_GetHeight(box->font);
    const int32_t len = Length(box);
    if (len > 0) {
        char head[kShellEditBoxTextSize] = {};
        const int32_t cursor = box->cursor < 0 ? 0 : box->cursor >= len ? len - 1 : box->cursor;
        std::memcpy(head, box->text, size_t(cursor + 1));
        const char under[2] = {box->text[cursor], '\0'};
        const int32_t w = Width(&state, box->text, box->scaleX);
        const int32_t p = Width(&state, head, box->scaleX);
        cellWidth = Width(&state, under, box->scaleX);
        if (box->justification == SHELL_JUSTIFY_CENTRE) {
            justify = kZkJustifyCentreOnPen;
            anchor = x + box->width / 2;
            cellLeft = anchor - w / 2 + p - cellWidth;
        } else if (box->justification == SHELL_JUSTIFY_RIGHT) {
            justify = kZkJustifyEndAtPen;
            anchor = x + box->width - kTextInset;
            cellLeft = anchor - w + p - cellWidth;
        } else {
            cellLeft = anchor + p - cellWidth;
        }
    }
    ZkText_SetJustify(&state, justify);
    const int32_t fontHeight = ZkFont_GetHeight(box->font);
    const int32_t baseline = y + (box->height - fontHeight) / 2 + ZkFont_GetAscent(box->font);
    if (box->active && gs_blink % kBlinkPeriod < kBlinkOn)
        Shell_DrawPixelRect(cellLeft, baseline, cellLeft + cellWidth, baseline + 2, kCursorColour);
    float m[16];
    Shell_SetScaleTranslate(m, box->scaleX, box->scaleY, float(anchor), float(baseline - fontHeight));
    ZkText_SetTransform(&state, m);
    ZkText_SetPosition(&state, 0.0f, 0.0f, 0.0f);
    ZkText_Draw(&state, box->text);
}
