// RECORDS
// What an overlay is to present: a title, a requested panel kind, a caption
// and a subtitle, up to eight players or teams and up to sixteen statistics
// items or fixed texts, and the ready texts of their values. Also the
// record of a numbered statistics item, whose formatter writes one value.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"
#include "Game/presentation/PresentationTypes.h"

struct PlayerRecord;
struct TeamRecord;

constexpr int kOverlayMaxTargets = 8;
constexpr int kOverlayMaxItems = 16;
constexpr int kOverlayMaxValues = 64;

enum OverlayItemKind : uint32_t {
    OVERLAY_ITEM_STAT = 0,
    OVERLAY_ITEM_TEXT = 1,
};

// An item's target index: one value per target, one without a target, or
// (0..7) one value for that target.
constexpr int32_t kOverlayItemPerTarget = -1;
constexpr int32_t kOverlayItemNoTarget = -2;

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
