// RECORDS
// What an overlay is to present: a title, a requested panel kind, a caption
// and a subtitle, up to eight players or teams and up to sixteen statistics
// items or fixed texts, and the ready texts of their values. Also the
// record of a numbered statistics item, whose formatter writes one value.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"

struct PlayerRecord;
struct TeamRecord;

constexpr int kOverlayMaxTargets = 8;
constexpr int kOverlayMaxItems = 16;
constexpr int kOverlayMaxValues = 64;
constexpr int kOverlayValueBytes = 64;
constexpr int kStatItemCount = 245;

enum OverlayTargetKind : uint32_t {
    OVERLAY_TARGET_NONE = 0,
    OVERLAY_TARGET_PLAYER = 1,
    OVERLAY_TARGET_TEAM = 2,
};

struct OverlayTarget {
    uint32_t kind;
    const void* value;   // the PlayerRecord or the TeamRecord
};

enum OverlayItemKind : uint32_t {
    OVERLAY_ITEM_STAT = 0,
    OVERLAY_ITEM_TEXT = 1,
};

// An item's target index: one value per target, one without a target, or
// (0..7) one value for that target.
constexpr int32_t kOverlayItemPerTarget = -1;
constexpr int32_t kOverlayItemNoTarget = -2;

enum OverlayValueKind : uint32_t {
    OVERLAY_VALUE_NARROW = 0,   // 63 characters and a terminator, in place
    OVERLAY_VALUE_WIDE = 1,     // 31 characters and a terminator, in place
    OVERLAY_VALUE_POINTER = 2,  // a wide text kept elsewhere
};

struct OverlayValue {
    uint32_t kind;
    union {
        char narrow[kOverlayValueBytes];
        ZkWChar wide[kOverlayValueBytes / 2];
        const ZkWChar* pointer;
    };
};
static_assert(sizeof(OverlayValue::narrow) == kOverlayValueBytes);

struct OverlayItem {
    const ZkWChar* caption;
    uint32_t kind;
    const void* data;        // the StatItem, or the wide text
    int32_t targetIndex;
    OverlayValue* values;    // the item's first value; null before assignment
                             // or when its values did not fit
};

constexpr uint32_t kOverlayDescEvaluated = 1u << 0;
constexpr uint32_t kOverlayDescLive = 1u << 1;

struct OverlayDesc {
    const ZkWChar* title;
    const ZkWChar* format;
    const ZkWChar* caption;
    const ZkWChar* subtitle;
    OverlayTarget targets[kOverlayMaxTargets];
    uint32_t targetCount;
    OverlayItem items[kOverlayMaxItems];
    uint32_t itemCount;
    OverlayValue values[kOverlayMaxValues];
    uint32_t valueCount;
    uint32_t flags;
};

// One numbered statistics item: its label, whether it has a value per
// target (kind 1 players, 2 teams) or one in all (0), the live bit 0 of its
// flag (formatted again every frame), and the formatter of one value; the
// target is null for a kind 0 item.
struct StatItem {
    const ZkWChar* label;
    int32_t kind;
    int32_t flag;
    void (*format)(OverlayValue* out, const OverlayTarget* target);
};
extern const StatItem g_StatItems[kStatItemCount];

// ---- Descriptions ---------------------------------------------------------

void OverlayDesc_Init(OverlayDesc* desc);
void OverlayDesc_Clear(OverlayDesc* desc);
void OverlayDesc_SetTitle(OverlayDesc* desc, const ZkWChar* text);
void OverlayDesc_SetItemCaption(OverlayDesc* desc, int item, const ZkWChar* text);
// The new target's or item's index; -1 when the description is full (8
// targets, 16 items) or the item number is not one of the 245.
int OverlayDesc_AddPlayerTarget(OverlayDesc* desc, const PlayerRecord* player);
int OverlayDesc_AddTeamTarget(OverlayDesc* desc, const TeamRecord* team);
int OverlayDesc_AddStatItem(OverlayDesc* desc, int number);
int OverlayDesc_AddTextItem(OverlayDesc* desc, const ZkWChar* text);
// The number of values the item takes (one per target, or one).
uint32_t OverlayDesc_GetItemValueCount(const OverlayDesc* desc, int item);
// The index of the item's first value among the 64, or -1 without values.
int OverlayDesc_GetItemValueIndex(const OverlayDesc* desc, int item);
void OverlayDesc_Evaluate(OverlayDesc* desc, int refresh);

// ---- Roles of the cue ---------------------------------------------------------

struct DirectorEvent;
struct GameEvent;
PlayerRecord* Overlay_ResolvePlayerRole(int32_t role, const GameEvent* event);
TeamRecord* Overlay_ResolveTeamRole(int32_t role, const GameEvent* event);
PlayerRecord* Overlay_GetRolePlayer(int32_t role, const DirectorEvent* cue, int32_t extra);
TeamRecord* Overlay_GetRoleTeam(int32_t role, const DirectorEvent* cue);
