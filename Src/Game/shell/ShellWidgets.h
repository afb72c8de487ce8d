// The layer widgets as the Shell core drives them: creation for a layer of
// a screen description, pad input, the per-frame update and drawing. Each
// per-frame call does nothing for a null widget.
#pragma once

#include <cstdint>

// Widgets pass through here only as pointers, so these declarations suffice; code that reads their
// fields needs ShellWidgetTypes.h.
struct ShellLayer;
struct ShellGrid;
struct ShellSlider;
struct ShellTextBox;
struct ShellEditBox;
struct ShellTextBar;
struct ZkFont;
struct ZkTexture;

// 1, or 0 when the widget's pool is empty.
int ShellGrid_CreateForLayer(ShellLayer* layer);
int ShellSlider_CreateForLayer(ShellLayer* layer);
int ShellTextBox_CreateForLayer(ShellLayer* layer);
int ShellEditBox_CreateForLayer(ShellLayer* layer);
int ShellTextBar_CreateForLayer(ShellLayer* layer);

// The grid keeps separate fonts for its cells and its headers, so each needs its own call.
void ShellGrid_SetCellFont(ShellGrid* grid, ZkFont* font);
void ShellGrid_SetHeaderFont(ShellGrid* grid, ZkFont* font);
void ShellSlider_SetTexture(ShellSlider* slider, ZkTexture* texture);
// A text box without a font draws nothing, and ShellTextBox_MeasureLines then reports 0 lines.
void ShellTextBox_SetFont(ShellTextBox* box, ZkFont* font);
// The colour is packed as 0xAABBGGRR, so opaque-looking red has its 0xFF in the lowest byte.
void ShellTextBox_SetColor(ShellTextBox* box, uint32_t color);
void ShellTextBox_SetShadow(ShellTextBox* box, int shadow);
void ShellTextBox_SetScale(ShellTextBox* box, float x, float y);
void ShellTextBox_SetJustify(ShellTextBox* box, int justification);
void ShellEditBox_SetFont(ShellEditBox* box, ZkFont* font);
void ShellEditBox_SetColor(ShellEditBox* box, uint32_t color);
void ShellEditBox_SetScale(ShellEditBox* box, float x, float y);
// 3 centres and 2 aligns right, while any other value aligns left.
void ShellEditBox_SetJustify(ShellEditBox* box, int justification);
void ShellTextBar_SetTexture(ShellTextBar* bar, ZkTexture* texture);
void ShellTextBar_SetFont(ShellTextBar* bar, ZkFont* font);

// The grid and the edit box each hold the one controller they take, with -1 for any; the slider,
// text box and text bar records have no such field.
void ShellGrid_HandleInput(ShellGrid* grid, int controller);
void ShellSlider_HandleInput(ShellSlider* slider, int controller);
void ShellTextBox_HandleInput(ShellTextBox* box, int controller);
void ShellEditBox_HandleInput(ShellEditBox* box, int controller);
void ShellTextBar_HandleInput(ShellTextBar* bar, int controller);

void ShellGrid_Update(ShellGrid* grid);
void ShellSlider_Update(ShellSlider* slider);
void ShellTextBox_Update(ShellTextBox* box);
void ShellEditBox_Update(ShellEditBox* box);
void ShellTextBar_Update(ShellTextBar* bar);

void ShellGrid_Draw(ShellGrid* grid);
void ShellSlider_Draw(ShellSlider* slider);
void ShellTextBox_Draw(ShellTextBox* box);
void ShellEditBox_Draw(ShellEditBox* box);
void ShellTextBar_Draw(ShellTextBar* bar);

