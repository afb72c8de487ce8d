/*
 * Carries out the commands and settings of a set-play script for one player. A command first reads
 * its operands through the shared script cursor and returns 0 if one cannot be read; only then,
 * and only when told to execute, does it clear the player's activity, start a behaviour and, for
 * many commands, note the command and its spot on the player. Operands are read even without
 * execution, so a script can be walked without moving anybody. Settings go through a table of
 * handlers that write thresholds and flags to the player's play slot, to his live heuristics, or
 * to both. The step commands tie these together: a step begins by applying the slot's stored
 * thresholds, and the end of a script can stop the whole play.
 */
#include "Game/teamai/SetPlayCommands.h"

#include <cmath>

#include "Game/behaviours/Behaviours.h"
#include "Game/core/zkmath.h"
#include "Game/sim/Court.h"
#include "Game/teamai/TeamAiStandIns.h"

#include "Game/physics/Physics.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/Tactics.h"

namespace {

// The AI tasks of the stored thresholds, in their order, and the scale each
// gets when applied by its settings code.
constexpr int kThresholdTasks[kPlyThresholdCount] = {12, 21, 8, 6, 5};
// Entries line up with kThresholdTasks, so the two arrays must be changed together: task 8 is
// scaled by 0.65 and task 6 by 0.6.
constexpr float kThresholdScale[kPlyThresholdCount] = {1.0f, 1.0f, 0.65f, 0.6f, 1.0f};

// Settings 01: the stored values, the applied values (task 5 takes u).
constexpr float kAutoStored[kPlyThresholdCount - 1] = {0.6f, 0.5f, 0.4225f, 0.36f};
// The stored value is the applied one times its scale: 0.65 times 0.65 gives 0.4225, and 0.6 times
// 0.6 gives 0.36. The first two are equal because their scale is 1.
constexpr float kAutoApplied[kPlyThresholdCount - 1] = {0.6f, 0.5f, 0.65f, 0.6f};
constexpr float kAutoWithoutPlayer = 0.8f;
// Pairs of team urgency and the value for task 5, in rising order of urgency. The value falls as
// urgency grows, from 0.95 at 0.1 to 0.3 at 1.0.
constexpr float kAutoByUrgency[8][2] = {{0.1f, 0.95f}, {0.3f, 0.8f}, {0.4f, 0.7f}, {0.5f, 0.55f},
                                        {0.75f, 0.5f}, {0.8f, 0.45f}, {0.9f, 0.4f}, {1.0f, 0.3f}};

HurRecord* HeuristicsOf(SimPlayer* p) { return p ? p->heuristics : nullptr; }

void Apply(SimPlayer* player, int index, float value)
{
    Hur_SetThreshold(HeuristicsOf(player), kThresholdTasks[index], value);
}

// Codes 02-06: one N2 fraction for stored threshold `index`.
template <int Index>
int SetThreshold(SimPlayer* player, const char** cursor, int setStored, int applyNow)
{
    // The index is a template argument so that each code gets a plain function that fits the
    // handler table. A number that cannot be read leaves both the slot and the heuristics
    // untouched.
    int32_t n = 0;
    if (!Ply_ReadNumber2(cursor, &n))
        return 0;
    const float t = Ply_Fraction(n);
    PlaySlot* s = Ply_GetSlot(player);
    if (setStored && s)
        s->threshold[Index] = t;
    // The value -1 is a marker and must arrive unscaled; for index 2 scaling would turn it into
    // -0.65. An ordinary 0.5 at that index is stored as 0.5 and applied as 0.325.
    if (applyNow && player)
        Apply(player, Index, t == -1.0f ? -1.0f : t * kThresholdScale[Index]);
    return 1;
}

int SetAuto(SimPlayer* player, const char**, int setStored, int applyNow)
{
    PlyCmd_ApplyAutoThresholds(player, setStored, applyNow);
    return 1;
}

template <uint32_t Flag>
int SetRoleFlag(SimPlayer* player, const char**, int, int applyNow)
{
    // Flags are only added here, and only when applied now; a pass that merely stores settings
    // leaves them alone.
    if (PlaySlot* s = Ply_GetSlot(player); s && applyNow)
        s->flags |= Flag;
    return 1;
}

int MarkKeyRoleA(SimPlayer* player, const char**, int, int)
{
    // Ignores both mode arguments, so the mark is also noted when a script is only being scanned.
    // If several players carry it, the last one read stays.
    if (player)
        g_PlyScan.candidateA = player->slot;
    return 1;
}

int MarkKeyRoleB(SimPlayer* player, const char**, int, int)
{
    if (player)
        g_PlyScan.candidateB = player->slot;
    return 1;
}

bool InFirstStep(const SimPlayer* player)
{
    const PlayState* ps = player && player->team ? player->team->playState : nullptr;
    // Steps count from 1. Commands ask this to hurry only the opening movement of a play.
    return ps && ps->step == 1;
}

// The common start of a command that acts: the player's activity ends and
// the run-the-set-play base is under the behaviour the command starts.
bool Begin(SimPlayer* player, int execute)
{
    if (!execute || !player)
        return false;
    // Callers start their own behaviour only after this has returned true; one started earlier
    // would be ended by the clearing.
    Bhv_Clear(&player->ent);
    Bhv_EnsureRunSetPlay(player);
    return true;
}

void Record(SimPlayer* player, int32_t word, const float* spot, int second = 0)
{
    player->playCommand = word;
    // The targets lie in one flat array, four floats to a spot: x, a fixed 1, z and the radius.
    // Index 0 fills floats 0 to 3 and index 1 fills 4 to 7, so the array must hold eight.
    float* t = &player->playTarget[second * 4];
    t[0] = spot[0];
    t[1] = 1.0f;
    t[2] = spot[2];
    t[3] = spot[3];
}

// The player's floor position as a spot of radius r.
void CurrentSpot(const SimPlayer* player, float r, float* spot)
{
    const float* at = player->ent.body ? player->ent.body->position : nullptr;
    spot[0] = at ? at[0] : 0.0f;
    spot[1] = 0.0f;
    spot[2] = at ? at[2] : 0.0f;
    spot[3] = r;
}

// N1 then N3 (a role and a time window), as several commands open.
bool ReadRoleAndTime(const char** cursor, int32_t* role, float* window)
{
    // The order of the two reads is the order in the script, and a failed role stops before the
    // time is touched.
    return Ply_ReadRole(cursor, role) && Ply_ReadTime(cursor, window);
}

// Commands 09 and 24 (both recorded as 09): a role, the spot, a time not used.
int OpenForPass(SimPlayer* player, const char** cursor, int execute, float mirror, float direction, bool cut)
{
    int32_t role = 0;
    float spot[4], unused = 0.0f;
    // The time is read although nothing uses it, because the cursor has to end up behind it for
    // the next command.
    if (!Ply_ReadRole(cursor, &role) || !Ply_ReadPosition(cursor, direction, mirror, spot) ||
        !Ply_ReadTime(cursor, &unused))
        return 0;
    if (Begin(player, execute)) {
        // The first form screens for the role's player next to his
        // defender, the second at the script's spot.
        if (cut)
            Bhv_StartSetScreenAtSpot(&player->ent, role, spot);
        else
            Bhv_StartSetScreen(&player->ent, role, spot, 0);
        Record(player, 9, spot);
    }
    return 1;
}

// Commands 12 and 23: a role, a time window and the spot to go to.
int UseScreen(SimPlayer* player, const char** cursor, int execute, float mirror, float direction, int32_t word)
{
    int32_t role = 0;
    float window = 0.0f, spot[4];
    if (!ReadRoleAndTime(cursor, &role, &window) || !Ply_ReadPosition(cursor, direction, mirror, spot))
        return 0;
    if (Begin(player, execute)) {
        // Waits for the role's screen and cuts off it; without the ball he
        // first runs to the spot.
        Bhv_StartScreenCut(window, &player->ent, role, spot, word == 23 ? 1 : 0);
        Record(player, word, spot);
    }
    return 1;
}

// Commands 13 and 14: a role, a time window and a path run with that mate.
int MatePath(SimPlayer* player, const char** cursor, int execute, float mirror, float direction, int32_t word)
{
    int32_t role = 0;
    float window = 0.0f;
    PlyPath path;
    // Ply_ReadPath takes the mirror before the direction, while Ply_ReadPosition takes them the
    // other way round. Both are floats, so a swap would compile without complaint.
    if (!ReadRoleAndTime(cursor, &role, &window) || !Ply_ReadPath(cursor, mirror, direction, &path))
        return 0;
    if (Begin(player, execute)) {
        // The path off the role's screen; the window is not used.
        (void)window;
        // This local hides the script cursor of the same name, which is no longer needed since all
        // operands have been read.
        BhvPathCursor cursor;
        Bhv_CursorFromPath(&path, &cursor);
        if (word == 13)
            Bhv_StartUseScreen(&player->ent, role, &cursor);
        else
            Bhv_StartUseScreenPath(&player->ent, role, &cursor);
        // Only the command is noted; playTarget keeps whatever an earlier command left there.
        player->playCommand = word;
    }
    return 1;
}

// Five feet toward the basket and three feet to the side the mate is moving
// to (the player's own position stands in for a missing mate).
void ScreenSpot(const SimPlayer* player, const SimPlayer* mate, float direction, float* spot)
{
    const float basket[3] = {0.0f, 0.0f, direction * 1272.54f};
    const float* p = player->ent.body ? player->ent.body->position : basket;
    const float* m = mate && mate->ent.body ? mate->ent.body->position : p;
    const float* v = mate && mate->ent.body ? mate->ent.body->velocity : nullptr;
    // Where the mate will be in half a second. Comparing his bearing to the basket now and then
    // shows which way he is drifting.
    const float ahead[3] = {m[0] + (v ? 0.5f * v[0] : 0.0f), 0.0f, m[2] + (v ? 0.5f * v[2] : 0.0f)};
    float u[3] = {0.0f, 0.0f, 0.0f};
    if (player->ent.body)
        Sim_GetVecToOffenseBasket(&player->ent, u);
    const int32_t a = ZkMath_ATan2Angle(basket[0] - ahead[0], basket[2] - ahead[2]);
    const int32_t b = ZkMath_ATan2Angle(basket[0] - m[0], basket[2] - m[2]);
    float side[3] = {u[2], 0.0f, -u[0]};
    // Picks one of the two perpendiculars to the line to the basket. With the basket at positive
    // z, a mate moving from x 0 to x 100 gives a negative difference, so the side stays at
    // positive x. A mate who stands still, or is missing, also leaves the first choice in place.
    if (ZkMath_Signed16(a - b) > 0) {
        side[0] = -u[2];
        side[2] = u[0];
    }
    // A zero vector is left as it is, which avoids a division by zero when the player has no body
    // or stands exactly at the basket.
    auto normalise = [](float* w) {
        const float len = std::sqrt(w[0] * w[0] + w[2] * w[2]);
        if (len > 0.0f) {
            w[0] /= len;
            w[2] /= len;
        }
    };
    normalise(u);
    normalise(side);
    // For a player at the origin with the basket along positive z and the side toward positive x,
    // the spot is x 91.44 and z 152.4.
    spot[0] = p[0] + 152.4f * u[0] + 91.44f * side[0];
    spot[1] = 0.0f;
    spot[2] = p[2] + 152.4f * u[2] + 91.44f * side[2];
    spot[3] = 152.4f;
}

// The route commands walk the path with the route behaviours.
void StartRoute(SimPlayer* player, const PlyPath& path)
{
    BhvPathCursor cursor;
    Bhv_CursorFromPath(&path, &cursor);
    Bhv_StartRoute(&player->ent, &cursor);
}

} // namespace

// The position in the table is the setting's code, so entries cannot be reordered or removed.
// Codes 00 and 11 have no handler, and a caller must check for null before calling.
const PlySettingHandler g_PlySettingHandlers[kPlySettingsCount] = {
    nullptr,            // 00: nothing (the play data opens its lists with it)
    SetAuto,            // 01
    SetThreshold<0>,    // 02: task 12
    SetThreshold<1>,    // 03: task 21
    SetThreshold<2>,    // 04: task 8
    SetThreshold<3>,    // 05: task 6
    SetThreshold<4>,    // 06: task 5
    SetRoleFlag<kPlaySlotMustFinish>,   // 07
    SetRoleFlag<kPlaySlotFlag8>,        // 08
    MarkKeyRoleA,       // 09
    MarkKeyRoleB,       // 10
    nullptr,            // 11: the end of the list
};

void PlyCmd_ApplyAutoThresholds(SimPlayer* player, int setStored, int applyNow)
{
    float u = kAutoWithoutPlayer;
    // Urgency is worked out only when a value will be used; it depends on the player's team, hence
    // the fixed fallback without a player.
    if (player && (setStored || applyNow))
        u = Hur_EvalCurve(kAutoByUrgency, Tac_GetTeamUrgency(player->team, nullptr));
    PlaySlot* s = Ply_GetSlot(player);
    for (int i = 0; i < kPlyThresholdCount; ++i) {
        const bool last = i == kPlyThresholdCount - 1;
        // Storing and applying are independent. PlyCmd_EndScript applies without storing, so the
        // slot's own thresholds survive it.
        if (setStored && s)
            s->threshold[i] = last ? u : kAutoStored[i];
        if (applyNow && player)
            Apply(player, i, last ? u : kAutoApplied[i]);
    }
}

// ---------------------------------------------------------------------------
// Steps and settings

int PlyCmd_BeginStep(SimPlayer* player, const char** cursor, int execute, float, float)
{
    if (execute && player) {
        if (g_OffenseTeam && g_OffenseTeam->playState)
            g_OffenseTeam->playState->forcedNext = -1;
        if (PlaySlot* s = Ply_GetSlot(player)) {
            // The stored thresholds go in first, exactly as stored and without the scale, so that
            // settings read at the end of this function can override them.
            for (int i = 0; i < kPlyThresholdCount; ++i)
                Apply(player, i, s->threshold[i]);
            s->timer = 0.0f;
            s->startTime = g_SimTime;
        }
    }
    // The 0 means that settings given with the step are applied but not stored; the next step
    // starts again from the slot's values.
    return Ply_ReadSettings(player, cursor, 0, execute);
}

int PlyCmd_EndStep(SimPlayer* player, const char**, int execute, float, float)
{
    // kRoleDone is one of the states in which Tac_IsReadyForPass accepts a computer-driven player
    // without looking at his animation.
    if (PlaySlot* s = Ply_GetSlot(player); s && execute)
        s->state = kRoleDone;
    return 1;
}

int PlyCmd_Settings(SimPlayer* player, const char** cursor, int execute, float, float)
{
    // Unlike the settings at the start of a step, these are also stored, so they carry over into
    // later steps.
    return Ply_ReadSettings(player, cursor, execute, execute);
}

int PlyCmd_EndScript(SimPlayer* player, const char**, int execute, float, float)
{
    if (!player)
        return 1;
    // Noted even when the command is not executed, unlike the commands that start a behaviour.
    player->playCommand = kPlyOpEndScript;
    if (!execute)
        return 1;
    PlyCmd_ApplyAutoThresholds(player, 0, 1);
    PlaySlot* s = Ply_GetSlot(player);
    PlayState* ps = s ? player->team->playState : nullptr;
    if (!ps)
        return 1;
    // Must be set before the key roles are checked, since this player may be the last of them to
    // finish.
    s->state = kRoleEnded;
    // A role outside 1 to kPlyRoleCount never counts as ended, so a play with a key role of 0 is
    // not stopped here. The slots are indexed by the role itself, without subtracting 1.
    auto ended = [ps](int32_t role) { return role >= 1 && role <= kPlyRoleCount && ps->slots[role].state == kRoleEnded; };
    if (ps->play && ps->state == kPlayStateRunning && ended(ps->keyRoleA) && ended(ps->keyRoleB))
        ps->state = kPlayStateStopped;
    return 1;
}

// ---------------------------------------------------------------------------
// The commands that start behaviours

int PlyCmd_PostUpAtSpot(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    int32_t speed = 0;
    float spot[4];
    if (!Ply_ReadNumber2(cursor, &speed) || !Ply_ReadPosition(cursor, direction, mirror, spot))
        return 0;
    if (Begin(player, execute)) {
        float s = Ply_Speed(speed);
        // Urgency changes the speed only in the play's first step; later steps keep the speed
        // written in the script.
        if (InFirstStep(player))
            s = Tac_ScaleByUrgency(player, s);
        Bhv_StartPostUpAtSpot(player, 0, spot, s);
        Record(player, 5, spot);
    }
    return 1;
}

int PlyCmd_DribbleToSpot(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    float spot[4];
    if (!Ply_ReadPosition(cursor, direction, mirror, spot))
        return 0;
    if (Begin(player, execute)) {
        Bhv_StartDribbleToSpot(player, spot);
        Record(player, 6, spot);
    }
    return 1;
}

int PlyCmd_ShootFromSpots(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    float first[4], second[4];
    int32_t threshold = 0;
    if (!Ply_ReadPosition(cursor, direction, mirror, first) || !Ply_ReadPosition(cursor, direction, mirror, second) ||
        !Ply_ReadNumber2(cursor, &threshold))
        return 0;
    if (Begin(player, execute)) {
        Bhv_StartSpotUp(&player->ent, Ply_Fraction(threshold), first, second, 0, 0);
        // The second spot goes into target 0 and the first into target 1, the reverse of the order
        // in which the behaviour receives them.
        Record(player, 7, second);
        Record(player, 7, first, 1);
    }
    return 1;
}

int PlyCmd_ShootFromSpot(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    float spot[4];
    int32_t threshold = 0;
    if (!Ply_ReadPosition(cursor, direction, mirror, spot) || !Ply_ReadNumber2(cursor, &threshold))
        return 0;
    if (Begin(player, execute)) {
        // Adds a small margin that the two-spot form does not have: a scripted 0.5 is passed on as
        // 0.52.
        Bhv_StartSpotUpAt(&player->ent, Ply_Fraction(threshold) + 0.02f, spot, 0);
        Record(player, 8, spot);
    }
    return 1;
}

int PlyCmd_GetOpenForPass(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    return OpenForPass(player, cursor, execute, mirror, direction, false);
}

int PlyCmd_SetScreen(SimPlayer* player, const char** cursor, int execute, float, float direction)
{
    int32_t role = 0;
    if (!Ply_ReadRole(cursor, &role))
        return 0;
    if (Begin(player, execute)) {
        // The mate may be null; ScreenSpot then works from the player's own position. The spot
        // comes from live positions, so the script's mirror plays no part, and neither the command
        // nor the spot is recorded.
        SimPlayer* mate = Sim_FindPlayerBySlot(player->team, role);
        float spot[4];
        ScreenSpot(player, mate, direction, spot);
        // The cut to the basket steps around a defender in his way to it.
        Bhv_StartBasketCut(1.0f, &player->ent, spot);
    }
    return 1;
}

int PlyCmd_RunToSpot(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    int32_t role = 0;
    float spot[4];
    const char* behind = nullptr;
    if (!Ply_ReadRole(cursor, &role) || !Ply_ReadPosition(cursor, direction, mirror, spot))
        return 0;
    // Taken after both reads so that the path's cursor points behind this command's operands. The
    // role is read only to get past it.
    behind = *cursor;
    if (Begin(player, execute)) {
        // Wraps the single spot as a path of one waypoint with nothing remaining, so that the
        // ordinary route behaviour can run it.
        PlyPath path = {};
        for (int k = 0; k < 4; ++k)
            path.position[k] = spot[k];
        path.speed = 1.0f;
        path.remaining = 0;
        path.total = 1;
        path.mirror = mirror;
        path.direction = direction;
        path.cursor = behind;
        StartRoute(player, path);
        Record(player, 11, spot);
    }
    return 1;
}

int PlyCmd_UseScreenWithBall(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    return UseScreen(player, cursor, execute, mirror, direction, 12);
}

int PlyCmd_MatePathA(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    return MatePath(player, cursor, execute, mirror, direction, 13);
}

int PlyCmd_MatePathB(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    return MatePath(player, cursor, execute, mirror, direction, 14);
}

int PlyCmd_FollowPath(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    PlyPath path;
    if (!Ply_ReadPath(cursor, mirror, direction, &path))
        return 0;
    if (Begin(player, execute)) {
        // Runs at the script's speed even in the first step and records no spot, in contrast to
        // PlyCmd_RunPath.
        StartRoute(player, path);
        player->playCommand = 15;
    }
    return 1;
}

int PlyCmd_ShootHere(SimPlayer* player, const char**, int execute, float, float)
{
    if (Begin(player, execute)) {
        float spot[4];
        // Begin has already made sure there is a player. The same spot, with a radius of three
        // feet, serves as both ends, so he shoots from where he stands.
        CurrentSpot(player, 91.44f, spot);
        Bhv_StartSpotUp(&player->ent, 0.0f, spot, spot, 0, 0);
    }
    return 1;
}

int PlyCmd_RunPath(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    PlyPath path;
    if (!Ply_ReadPath(cursor, mirror, direction, &path))
        return 0;
    if (Begin(player, execute)) {
        // The speed has to be changed before the route starts, because the route's cursor is built
        // from this path.
        if (InFirstStep(player))
            path.speed = Tac_ScaleByUrgency(player, path.speed);
        StartRoute(player, path);
        // Without a waypoint (a count of 0) the path has no spot to record.
        if (path.total > 0)
            Record(player, 17, path.position);
        else
            player->playCommand = 17;
    }
    return 1;
}

int PlyCmd_WaitTime(SimPlayer* player, const char** cursor, int execute, float, float)
{
    float seconds = 0.0f;
    if (!Ply_ReadTime(cursor, &seconds))
        return 0;
    // The result is 1 even when nothing was started: it reports that the operand was read, not
    // that the player is waiting.
    if (Begin(player, execute))
        Bhv_StartWaitTime(&player->ent, seconds, 1);
    return 1;
}

int PlyCmd_WaitShotClock(SimPlayer* player, const char** cursor, int execute, float, float)
{
    float seconds = 0.0f;
    if (!Ply_ReadTime(cursor, &seconds))
        return 0;
    if (Begin(player, execute))
        Bhv_StartWaitShotClock(&player->ent, seconds);
    return 1;
}

int PlyCmd_WaitForMateBall(SimPlayer* player, const char** cursor, int execute, float, float)
{
    int32_t role = 0;
    float seconds = 0.0f;
    if (!ReadRoleAndTime(cursor, &role, &seconds))
        return 0;
    // The script gives the role before the time, but the behaviour takes the time first.
    if (Begin(player, execute))
        Bhv_StartWaitBallAtSlot(&player->ent, seconds, role);
    return 1;
}

int PlyCmd_WaitForBall(SimPlayer* player, const char**, int execute, float, float)
{
    if (Begin(player, execute)) {
        // He waits where he stands.
        Bhv_StartWaitForBall(&player->ent);
        player->playCommand = 21;
    }
    return 1;
}

int PlyCmd_PassToMate(SimPlayer* player, const char** cursor, int execute, float, float)
{
    int32_t role = 0;
    if (!Ply_ReadRole(cursor, &role))
        return 0;
    if (Begin(player, execute)) {
        // By now the player's activity has been cleared. If no mate has that slot, he is left with
        // the set-play base alone, nothing is recorded, and the command still reports success.
        if (SimPlayer* mate = Sim_FindPlayerBySlot(player->team, role)) {
            Bhv_StartGiveAndGo(&player->ent, &mate->ent, 1);
            player->playMate = mate;
            player->playCommand = 22;
        }
    }
    return 1;
}

int PlyCmd_UseScreenWithoutBall(SimPlayer* player, const char** cursor, int execute, float mirror,
                                float direction)
{
    return UseScreen(player, cursor, execute, mirror, direction, 23);
}

int PlyCmd_CutForPass(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    // Because this form is recorded as 9 as well, playCommand cannot tell it from
    // PlyCmd_GetOpenForPass.
    return OpenForPass(player, cursor, execute, mirror, direction, true);
}
