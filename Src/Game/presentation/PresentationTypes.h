// RECORDS
// The presentation's records that others hold: an overlay panel's layout,
// whose template scene and node give the frame and whose Contents section is
// sized by its user and laid out on the screen.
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
