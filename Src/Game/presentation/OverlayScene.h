// An overlay panel's layout: a template scene and its node give the frame,
// whose Contents section is sized by its user and laid out on the screen.
#pragma once

#include <cstdint>

struct ZkScene;

struct OverlayStyle {
    const char* sceneName;   // the template scene, in any package
    const char* nodeName;
    ZkScene* scene;          // found by OverlayStyle_Load
};

struct OverlaySection {
    float width, height;
    float xScale;
    float left, top, right, bottom;   // laid out, in screen pixels
};

enum OverlaySectionId : int32_t {
    OVERLAY_SECTION_CONTENTS = 0,
    OVERLAY_SECTION_COUNT = 1,
};

struct OverlayScene {
    const OverlayStyle* style;
    int32_t anchor;          // 0: centred on the screen (320, 224)
    float offsetX, offsetY;
    int32_t dirty;
    OverlaySection sections[OVERLAY_SECTION_COUNT];
};

// Finds the style's scene; 0 when it is not loaded.
int OverlayStyle_Load(OverlayStyle* style);
void Overlay_InitScene(OverlayScene* scene, const OverlayStyle* style);
void OverlayScene_SetSectionSize(OverlayScene* scene, int section, float width, float height);
void OverlayScene_Layout(OverlayScene* scene);
