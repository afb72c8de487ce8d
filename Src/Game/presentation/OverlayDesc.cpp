// Overlay descriptions: their targets and items, the values the items take
// (one per target, or one), the evaluation that has the statistics items'
// formatters write them, and the player and team roles the director's
// scripts name their targets by.
#include "Game/presentation/OverlayDesc.h"
#include "Game/presentation/StatItems.h"

#include <cstring>

#include "Game/presentation/Director.h"
#include "Game/presentation/SitVars.h"
#include "Game/sim/GameEvents.h"

namespace {

// With eight targets stored, indexes 0 to 7 are taken and a ninth is refused, so a full array is
// left untouched.
bool Full(uint32_t count, int limit) { return count >= uint32_t(limit); }

// The record is kept by pointer and not copied, so the player or team must stay alive as long as
// the description uses it.
int AddTarget(OverlayDesc* desc, uint32_t kind, const void* value)
{
    if (!desc || Full(desc->targetCount, kOverlayMaxTargets))
        return -1;
    desc->targets[desc->targetCount] = {kind, const_cast<void*>(value)};
    // Dropping the flag makes the next OverlayDesc_Evaluate a full one even when a refresh is
    // asked for; a per-target item needs one more value now, so the old shares no longer fit.
    desc->flags &= ~kOverlayDescEvaluated;
    return int(desc->targetCount++);
}

int AddItem(OverlayDesc* desc, const ZkWChar* caption, uint32_t kind, const void* data, int32_t targetIndex)
{
    if (!desc || Full(desc->itemCount, kOverlayMaxItems))
        return -1;
    // The item starts without values; they are given out by AssignValues at the next evaluation.
    desc->items[desc->itemCount] = {caption, kind, data, targetIndex, nullptr};
    desc->flags &= ~kOverlayDescEvaluated;
    return int(desc->itemCount++);
}

// Gives every item its values in item order; an item whose values would
// pass the 64 keeps none (and shows nothing) rather than run over.
void AssignValues(OverlayDesc* desc)
{
    desc->valueCount = 0;
    for (uint32_t i = 0; i < desc->itemCount; ++i) {
        const uint32_t n = OverlayDesc_GetItemValueCount(desc, int(i));
        OverlayItem& item = desc->items[i];
        item.values = nullptr;
        // With 5 targets, twelve per-target items take 60 values; a thirteenth would need 65 and
        // is passed over, yet a text item after it still gets index 60, because the count did not
        // move.
        if (n == 0 || desc->valueCount + n > uint32_t(kOverlayMaxValues))
            continue;
        // This points into the description's own array, so a plain byte copy of a description
        // would still refer to the values of the one it was copied from.
        item.values = &desc->values[desc->valueCount];
        desc->valueCount += n;
    }
}

// Gives the target the value loop starts from: null for an item without a target, the first one
// for a per-target item (index -1), else the fixed one. The index is not checked here; Evaluate
// calls it after skipping items without values.
const OverlayTarget* FirstTarget(const OverlayDesc* desc, int32_t index)
{
    if (index == kOverlayItemNoTarget)
        return nullptr;
    return &desc->targets[index < 0 ? 0 : index];
}

} // namespace

void OverlayDesc_Init(OverlayDesc* desc)
{
    // All zeros is a valid empty description: no targets, items or values, and no flags, so the
    // first evaluation is a full one.
    if (desc)
        std::memset(static_cast<void*>(desc), 0, sizeof *desc);
}

void OverlayDesc_Clear(OverlayDesc* desc) { OverlayDesc_Init(desc); }

void OverlayDesc_SetTitle(OverlayDesc* desc, const ZkWChar* text)
{
    if (!desc)
        return;
    desc->title = text;
    desc->flags &= ~kOverlayDescEvaluated;
}

void OverlayDesc_SetItemCaption(OverlayDesc* desc, int item, const ZkWChar* text)
{
    // The evaluated flag stays as it is, since no value depends on the caption.
    if (desc && item >= 0 && uint32_t(item) < desc->itemCount)
        desc->items[item].caption = text;
}

int OverlayDesc_AddPlayerTarget(OverlayDesc* desc, const PlayerRecord* player)
{
    return AddTarget(desc, OVERLAY_TARGET_PLAYER, player);
}

int OverlayDesc_AddTeamTarget(OverlayDesc* desc, const TeamRecord* team)
{
    return AddTarget(desc, OVERLAY_TARGET_TEAM, team);
}

int OverlayDesc_AddStatItem(OverlayDesc* desc, int number)
{
    if (number < 0 || number >= kStatItemCount)
        return -1;
    const StatItem& s = g_StatItems[number];
    // A nonzero kind gives one value per target, and kind 0 a single value whose formatter is
    // called with a null target. The item keeps the address of the table entry, which Evaluate
    // reads its flag and formatter from.
    return AddItem(desc, s.label, OVERLAY_ITEM_STAT, &s, s.kind != 0 ? kOverlayItemPerTarget : kOverlayItemNoTarget);
}

int OverlayDesc_AddTextItem(OverlayDesc* desc, const ZkWChar* text)
{
    // The text is not copied here or in Evaluate, which passes the same pointer on to the value;
    // the caller's buffer must outlive the description.
    return AddItem(desc, nullptr, OVERLAY_ITEM_TEXT, text, kOverlayItemNoTarget);
}

uint32_t OverlayDesc_GetItemValueCount(const OverlayDesc* desc, int item)
{
    if (!desc || item < 0 || uint32_t(item) >= desc->itemCount)
        return 0;
    const int32_t index = desc->items[item].targetIndex;
    // Without targets this is 0, so the item gets no values until a target is added and the
    // description is evaluated again.
    if (index == kOverlayItemPerTarget)
        return desc->targetCount;
    // A fixed target past the targets there are has nobody to show.
    if (index >= 0 && uint32_t(index) >= desc->targetCount)
        return 0;
    return 1;
}

int OverlayDesc_GetItemValueIndex(const OverlayDesc* desc, int item)
{
    if (!desc || item < 0 || uint32_t(item) >= desc->itemCount || !desc->items[item].values)
        return -1;
    // The difference counts values, not bytes: with 5 targets, the second per-target item starts
    // at index 5.
    return int(desc->items[item].values - desc->values);
}

void OverlayDesc_Evaluate(OverlayDesc* desc, int refresh)
{
    if (!desc)
        return;
    // A refresh counts as one only if the values were already written; otherwise it becomes a full
    // evaluation. A true refresh of a description with no live item has nothing to rewrite and
    // returns at once.
    const bool isRefresh = refresh && (desc->flags & kOverlayDescEvaluated);
    if (isRefresh && !(desc->flags & kOverlayDescLive))
        return;
    // Anything added since the values were given out takes its share now:
    // the whole description is given its values again.
    if (!isRefresh)
        AssignValues(desc);
    for (uint32_t i = 0; i < desc->itemCount; ++i) {
        OverlayItem& item = desc->items[i];
        if (!item.values)
            continue;
        const uint32_t n = OverlayDesc_GetItemValueCount(desc, int(i));
        const OverlayTarget* target = FirstTarget(desc, item.targetIndex);
        // Values and targets step together: value k of a per-target item belongs to target k. A
        // fixed target has one value, so the step after it is never read, and a null target stays
        // null.
        for (uint32_t k = 0; k < n; ++k, target = target ? target + 1 : nullptr) {
            OverlayValue* value = &item.values[k];
            if (item.kind == OVERLAY_ITEM_STAT) {
                const StatItem* s = static_cast<const StatItem*>(item.data);
                if (!s)
                    continue;
                // Bit 0 of the item's flag marks a live statistic. Finding one sets the
                // description's live flag, which lets later refreshes past the early return; on
                // those the other statistics keep the text they have.
                if (s->flag & 1)
                    desc->flags |= kOverlayDescLive;
                else if (isRefresh)
                    continue;
                if (s->format)
                    s->format(value, target);
            } else if (!isRefresh) {
                // A fixed text is set on the full pass alone, as its pointer cannot have changed
                // since without a new item.
                value->kind = OVERLAY_VALUE_POINTER;
                value->pointer = static_cast<const ZkWChar*>(item.data);
            }
        }
    }
    desc->flags |= kOverlayDescEvaluated;
}

// ---------------------------------------------------------------------------
// Roles

PlayerRecord* Overlay_ResolvePlayerRole(int32_t role, const GameEvent* event)
{
    // Both slots are fetched up front because several cases below pass them on or compare with
    // them.
    TeamRecord* home = SitVar_GetHomeTeamSlot();
    TeamRecord* away = SitVar_GetAwayTeamSlot();
    switch (role) {
    case 0: return SitVar_GetShooter(event);
    case 1: return SitVar_GetFouler(event);
    case 2: return SitVar_GetInjuredPlayer(event);
    case 3: return SitVar_GetRebounder(event);
    case 4: return SitVar_GetFreeThrowShooter(event);
    case 5: return SitVar_GetBlocker(event);
    case 6: return SitVar_GetStealer(event);
    case 7: return SitVar_GetPasser(event);
    case 8: return SitVar_GetCatcher(event);
    case 9: return SitVar_GetInbounder(event);
    // Each run of three roles maps to 0, 1 and 2 in the last argument: role 14 asks for the home
    // team with 1, role 18 for the away team with 2.
    case 10: case 11: case 12: return SitVar_GetTopScorer(event, nullptr, role - 10);
    case 13: case 14: case 15: return SitVar_GetTopScorer(event, home, role - 13);
    case 16: case 17: case 18: return SitVar_GetTopScorer(event, away, role - 16);
    case 19: return SitVar_GetTopRebounder(event, home, 0);
    case 20: return SitVar_GetTopRebounder(event, away, 0);
    case 21: return SitVar_GetAssister(event);
    case 22: return SitVar_GetBestHomePlayer();
    case 23: return SitVar_GetBestAwayPlayer();
    case 24: return Game_GetPlayerOfTheGame();
    case 25: case 26: {
        // A scoring slot that is not the home one, null included, selects the away team.
        TeamRecord* side = SitVar_GetScoringTeamSlot(event) == home ? home : away;
        return SitVar_GetTopScorer(event, side, role - 25);
    }
    // This case reads the event directly, so it needs its own null check; the others hand the
    // event on.
    case 27: return event ? event->actor.Get() : nullptr;
    default: return nullptr;
    }
}

TeamRecord* Overlay_ResolveTeamRole(int32_t role, const GameEvent* event)
{
    // Team roles start at 128 and player roles end at 27, so a role given to the wrong resolver
    // falls to its default and answers null.
    switch (role) {
    case 128: return SitVar_GetOffenseTeamSlot(event);
    case 129: return SitVar_GetDefenseTeamSlot(event);
    case 130: return SitVar_GetFoulingTeamSlot(event);
    case 131: return SitVar_GetSubstitutingTeamSlot(event);
    case 132: return SitVar_GetFreeThrowTeamSlot(event);
    case 133: return SitVar_GetScoringTeamSlot(event);
    case 134: return SitVar_GetReboundingTeamSlot(event);
    case 135: return SitVar_GetHomeTeamSlot();
    case 136: return SitVar_GetAwayTeamSlot();
    case 137: return SitVar_GetTimeoutTeamSlot(event);
    default: return nullptr;
    }
}

PlayerRecord* Overlay_GetRolePlayer(int32_t role, const DirectorEvent* cue, int32_t)
{
    // A missing cue is resolved as a null event, so roles that need no event, such as 22 to 24,
    // can still be answered. The third argument is not used.
    return Overlay_ResolvePlayerRole(role, cue ? cue->event.Get() : nullptr);
}

TeamRecord* Overlay_GetRoleTeam(int32_t role, const DirectorEvent* cue)
{
    return Overlay_ResolveTeamRole(role, cue ? cue->event.Get() : nullptr);
}
