// Drawing a screen's layers and the primitives screens draw their own
// layers with: rectangles, textured rectangles, layer texts and textures,
// centred text, the scrolling background and the meter. Everything passes
// through the global draw offset, pivot and scale, in screen pixels.
#pragma once

#include <cstdint>

struct ShellLayer;
struct ShellObject;
struct ShellScreen;
struct ZkFont;
struct ZkScene;
struct ZkTexture;
struct ZkView;

// An entry of a screen's layer callback map; a null name or callback ends it.
struct ShellLayerCallBackEntry {
    const char* customName;
    void (*callback)(ShellLayer* layer);
};

void Shell_SetDrawOffset(float x, float y, float z);
void Shell_SetDrawPivot(float x, float y, float z);
void Shell_SetDrawScale(float x, float y, float z);
// A corner through the pivot, scale and offset.
void Shell_TransformCorner(const float in[3], float out[3]);

void Shell_DrawRect(const float topLeft[3], const float bottomRight[3], uint32_t color);
// The same from whole-pixel corners.
void Shell_DrawPixelRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color);
void Shell_DrawTexturedRect(const float topLeft[3], const float bottomRight[3], const float uv0[3],
                            const float uv1[3], uint32_t color, ZkTexture* texture);
// The whole texture stretched from (x0, y0) to (x1, y1).
void Shell_DrawWholeTexture(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color, ZkTexture* texture);
// A transform that scales by (sx, sy) and then moves by (x, y).
void Shell_SetScaleTranslate(float m[16], float sx, float sy, float x, float y);
void Shell_DrawTexturedRectAlpha(const float topLeft[3], const float bottomRight[3], const float uv0[3],
                                 const float uv1[3], uint32_t color, ZkTexture* texture, float alpha);

void Shell_DrawLayers(ShellObject* shell, ShellScreen* screen);
void Shell_DrawLayer(ShellObject* shell, ShellLayer* layer);
uint32_t Shell_GetLayerColor(const ShellLayer* layer);
void Shell_DrawLayerRect(ShellLayer* layer);
void Shell_DrawLayerRectColor(ShellLayer* layer, uint32_t color);
void Shell_DrawLayerTexture(ShellLayer* layer, const float* topLeft, const float* bottomRight, uint32_t color);
void Shell_DrawLayerTextureEx(ShellLayer* layer, const float* topLeft, const float* bottomRight, const float* uv0,
                              const float* uv1, uint32_t color, ZkTexture* texture);
void Shell_DrawLayerText(ShellLayer* layer, const char* text);
void Shell_DrawLayerTextColor(ShellLayer* layer, const char* text, uint32_t color);
void Shell_DrawLayerTextWrapped(ShellLayer* layer, const char* text);
void Shell_DrawTextCentered(const char* text, float x, float y, uint32_t color, ZkFont* font, float scale);
void Shell_DrawScene(ZkScene* scene, ZkView* view);

// "bg" and "bg2" of the current asset mode, null when missing.
void Shell_SetBackgroundTextures(ZkTexture* bg, ZkTexture* bg2);
void Shell_DrawBackground(const ShellScreen* screen);
void Shell_LoadMeterTextures();
// Moves the caller's corners.
void Shell_DrawMeter(float topLeft[3], float bottomRight[3], float fraction);

// A layer coordinate as whole pixels (truncated), held to +-2^24.
int Shell_ToPixel(float v);
int Shell_GetLayerWidth(const ShellLayer* layer);
int Shell_GetLayerHeight(const ShellLayer* layer);
const char* Shell_GetLayerText(const ShellLayer* layer);
void Shell_SetLayerText(ShellLayer* layer, const char* text);
ShellLayer* Shell_FindLayer(ShellScreen* screen, const char* name);
void Shell_SetLayerCallBack(ShellLayer* layer, void (*callback)(ShellLayer* layer));
void Shell_SetLayerCallBacks(ShellScreen* screen, const ShellLayerCallBackEntry* map);
