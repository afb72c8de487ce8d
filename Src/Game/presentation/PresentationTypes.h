// RECORDS
// The presentation's records that others hold: the broadcast overlays'
// slots, panel classes and transitions, the layout of an overlay panel
// (its style, sections and grid), which the Shell's message boxes use too,
// and the statistics items with the targets and values they format.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"
#include "Platform/ee/ee_memory.h"

struct OverlayDesc;
struct OverlayInstance;
struct PlayerRecord;
struct ZkFont;
struct ZkMesh;
struct ZkScene;
struct ZkSceneNode;
struct ZkTexture;

// What the overlays' layout asks of the front end above it, given at
// start-up by the game: the teams' logos and the Shell's fonts.
struct OverlaySceneServices {
    ZkTexture* (*getTeamLogo)(int32_t teamId);
    void* (*findAsset)(int32_t mode, uint32_t type, const char* name);
    // The player's portrait, or "nophoto".
    ZkTexture* (*getPlayerPortrait)(const PlayerRecord* player);
};

enum OverlaySectionId : int32_t {
    OVERLAY_SECTION_CONTENTS = 0,
    OVERLAY_SECTION_TITLE = 1,
    OVERLAY_SECTION_FOOTNOTE = 2,
    OVERLAY_SECTION_COUNT = 3,
};

constexpr int kOverlayMaxJoints = 16;
constexpr int kOverlayMaxColumns = 8;
// A row, column or height that stands for "all" or "from the font".
constexpr uint32_t kOverlayWhole = 65535;

// The scene's flag bits.
constexpr uint32_t kOverlayLayoutDirty = 1u << 1;
constexpr uint32_t kOverlayGridDirty = 1u << 2;
constexpr uint32_t kOverlayHeaderRow = 1u << 3;
constexpr uint32_t kOverlayBaseMatrix = 1u << 4;
constexpr uint32_t kOverlayFrameLogoDrawn = 1u << 5;
constexpr uint32_t kOverlayTeamLogoMode = 1u << 6;
constexpr uint32_t kOverlayHomeTeam = 1u << 7;
constexpr uint32_t kOverlaySectionHidden = 1u << 16;   // shifted by the section
constexpr uint32_t kOverlayFixedColumn = 1u << 24;     // shifted by the column

struct OverlayColumn {
    uint16_t width;
    uint16_t x;          // from the Contents' left
    uint32_t justify;
};

struct OverlaySection {
    float width, height;
    float left, top, right, bottom;   // laid out, in screen pixels
    uint32_t justify;
};

// A section's anchor joint in the template and whether its outline has
// joints that stretch on each side.
struct OverlaySectionAnchor {
    int32_t joint;              // -1: none
    const char* letters;        // the four letters after the section's prefix
    uint8_t hasLeft, hasRight, hasLower, hasUpper;
};

struct OverlayStyle {
    const char* packageName;    // null: any package
    const char* sceneName;
    const char* nodeName;
    uint32_t colors[8];
    const char* fontNames[OVERLAY_SECTION_COUNT];
    float panelMarginX, panelMarginY;
    float sectionMargins[OVERLAY_SECTION_COUNT][2];
    float columnGap, rowGap;
    const ZkWChar* frameLogoName;
    const ZkWChar* introName;
    const ZkWChar* extroName;
    // Filled by OverlayStyle_Load.
    ZkScene* scene;
    ZkSceneNode* node;
    ZkFont* fonts[OVERLAY_SECTION_COUNT];
    OverlaySectionAnchor anchors[OVERLAY_SECTION_COUNT];
};

struct OverlayScene {
    float jointMatrices[kOverlayMaxJoints][16];
    float baseMatrix[16];
    float sectionMatrices[OVERLAY_SECTION_COUNT][16];
    float alpha;
    uint32_t rowCount;
    uint32_t columnCount;
    OverlayColumn columns[kOverlayMaxColumns];
    uint32_t headerRowHeight;
    uint32_t rowHeight;
    OverlaySection sections[OVERLAY_SECTION_COUNT];
    uint32_t anchor;            // bits 0-1: 0 centre, 1 left, 2 right; bits 2-3: 0 centre, 4 top, 8 bottom
    float offsetX, offsetY;
    float z;
    uint32_t flags;
    const ZkWChar* frameLogoName;
    ZkMesh* frameLogoMesh;
    OverlayStyle* style;
    float sectionXScales[OVERLAY_SECTION_COUNT];
    float sectionYScales[OVERLAY_SECTION_COUNT];
};

// What a panel kind offers: whether it can show a description (0 no, 1 yes,
// 2 this kind was asked for) and its steps; any may be null.
struct OverlayPanelClass {
    int (*match)(OverlayDesc* owner);
    void (*enter)(OverlayInstance* instance);
    void (*update)(OverlayInstance* instance);
    void (*draw)(OverlayInstance* instance);
    void (*leave)(OverlayInstance* instance, OverlayPanelClass* next);
    OverlayPanelClass* next;
};

struct OverlayTransition {
    const ZkWChar* name;
    void (*fn)(OverlayInstance* instance, float t);
    OverlayTransition* next;
};

enum OverlayPhase : int32_t {
    OVERLAY_PHASE_HOLD = -1,
    OVERLAY_PHASE_INTRO = 0,
    OVERLAY_PHASE_EXTRO = 1,
};

constexpr int kOverlayPanelStateBytes = 460;

struct OverlayInstance {
    OverlayDesc* owner;
    float time;
    float endTime;              // open while endTime > time
    float fadeTime;
    OverlayScene scene;
    // Four words that the phase index addresses: the transition names of
    // the intro and the extro, the phase of the last update and the
    // transition in effect.
    const ZkWChar* transitionNames[2];
    int32_t phase;
    OverlayTransition* transition;
    OverlayPanelClass* panelClass;
    alignas(8) uint8_t panelState[kOverlayPanelStateBytes];
};
static_assert(sizeof(OverlayInstance::panelState) == kOverlayPanelStateBytes);
static_assert(sizeof(OverlayPanelClass) == 6 * sizeof(void*), "six words");

// ---------------------------------------------------------------------------
// What an overlay shows: its targets (a player or a team slot) and the
// values its items are formatted into.

enum OverlayTargetKind : uint32_t {
    OVERLAY_TARGET_NONE = 0,
    OVERLAY_TARGET_PLAYER = 1,    // value: a PlayerRecord
    OVERLAY_TARGET_TEAM = 2,      // value: one of the game's two team slots
};

struct OverlayTarget {
    uint32_t kind;
    Ptr32<void> value;
};
static_assert(sizeof(OverlayTarget) == 8);

enum OverlayValueKind : uint32_t {
    OVERLAY_VALUE_NARROW = 0,     // 63 characters and the terminator in place
    OVERLAY_VALUE_WIDE = 1,       // 31 wide characters and the terminator in place
    OVERLAY_VALUE_POINTER = 2,    // a wide text kept elsewhere
};

constexpr int kOverlayValueBytes = 64;
constexpr int kOverlayValueNarrowChars = kOverlayValueBytes;
constexpr int kOverlayValueWideChars = kOverlayValueBytes / 2;

struct OverlayValue {
    uint32_t kind;
    union {
        char narrow[kOverlayValueNarrowChars];
        ZkWChar wide[kOverlayValueWideChars];
        Ptr32<const ZkWChar> pointer;
        uint8_t bytes[kOverlayValueBytes];
    };
};
static_assert(sizeof(OverlayValue) == 68);

// One statistics item: its caption, whether it is shown once (0), once per
// player (1) or once per team (2), the live bit (formatted again on every
// refresh) and the formatter of one value (a null target for kind 0).
enum StatItemKind : int32_t {
    STAT_ITEM_NO_TARGET = 0,
    STAT_ITEM_PLAYER = 1,
    STAT_ITEM_TEAM = 2,
};
constexpr int32_t kStatItemLive = 1;

struct StatItem {
    const ZkWChar* label;         // never null; unlabelled items point to an empty text
    int32_t kind;
    int32_t flag;
    void (*format)(OverlayValue* out, const OverlayTarget* target);
};
