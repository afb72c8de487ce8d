// Dialog definitions and the open dialog boxes.
#pragma once

#include <cstdint>

struct ZkTexture;

void Dialog_LoadContent();
void Dialog_Init();
// The index of the top open box, -1 when none is open.
int Dialog_GetTopIndex();
// Closes the top open box.
void Dialog_Close();
void Dialog_Update();
void Dialog_DrawAll();
void Dialog_SetCheckboxTextures(ZkTexture* on, ZkTexture* off);
