#include "Game/teamai/SetPlayCommands.h"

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
constexpr float kThresholdScale[kPlyThresholdCount] = {1.0f, 1.0f, 0.65f, 0.6f, 1.0f};

// Settings 01: the stored values, the applied values (task 5 takes u).
constexpr float kAutoStored[kPlyThresholdCount - 1] = {0.6f, 0.5f, 0.4225f, 0.36f};
constexpr float kAutoApplied[kPlyThresholdCount - 1] = {0.6f, 0.5f, 0.65f, 0.6f};
constexpr float kAutoWithoutPlayer = 0.8f;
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
    int32_t n = 0;
    if (!Ply_ReadNumber2(cursor, &n))
        return 0;
    const float t = Ply_Fraction(n);
    PlaySlot* s = Ply_GetSlot(player);
    if (setStored && s)
        s->threshold[Index] = t;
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
    if (PlaySlot* s = Ply_GetSlot(player); s && applyNow)
        s->flags |= Flag;
    return 1;
}

int MarkKeyRoleA(SimPlayer* player, const char**, int, int)
{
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

// The command is done at once: what the behaviour it stands for reports
// when its part is played.
int Done(SimPlayer* player, int execute)
{
    if (execute && player)
        Ply_ContinueScript(player);
    return 1;
}

void Record(SimPlayer* player, int32_t word, const float* spot, int second = 0)
{
    player->playCommand = word;
    float* t = &player->playTarget[second * 4];
    t[0] = spot[0];
    t[1] = 1.0f;
    t[2] = spot[2];
    t[3] = spot[3];
}

// A command whose arguments are read, then recorded with the word and the
// spot (none: no target), and reported done.
int Recorded(SimPlayer* player, int execute, int32_t word, const float* spot)
{
    if (execute && player) {
        if (spot)
            Record(player, word, spot);
        else
            player->playCommand = word;
    }
    return Done(player, execute);
}

// N1 then N3 (a role and a time window), as several commands open.
bool ReadRoleAndTime(const char** cursor)
{
    int32_t role = 0;
    float window = 0.0f;
    return Ply_ReadRole(cursor, &role) && Ply_ReadTime(cursor, &window);
}

// Commands 09 and 24 (both recorded as 09): a role, the spot, a time not used.
int OpenForPass(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    int32_t role = 0;
    float spot[4], unused = 0.0f;
    if (!Ply_ReadRole(cursor, &role) || !Ply_ReadPosition(cursor, direction, mirror, spot) ||
        !Ply_ReadTime(cursor, &unused))
        return 0;
    return Recorded(player, execute, 9, spot);
}

// Commands 12 and 23: a role, a time window and the spot to go to.
int UseScreen(SimPlayer* player, const char** cursor, int execute, float mirror, float direction, int32_t word)
{
    float spot[4];
    if (!ReadRoleAndTime(cursor) || !Ply_ReadPosition(cursor, direction, mirror, spot))
        return 0;
    return Recorded(player, execute, word, spot);
}

// Commands 13 and 14: a role, a time window and a path run by that mate.
int MatePath(SimPlayer* player, const char** cursor, int execute, float mirror, float direction, int32_t word)
{
    PlyPath path;
    if (!ReadRoleAndTime(cursor) || !Ply_ReadPath(cursor, mirror, direction, &path))
        return 0;
    return Recorded(player, execute, word, nullptr);
}

} // namespace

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
    if (player && (setStored || applyNow))
        u = Hur_EvalCurve(kAutoByUrgency, Tac_GetTeamUrgency(player->team, nullptr));
    PlaySlot* s = Ply_GetSlot(player);
    for (int i = 0; i < kPlyThresholdCount; ++i) {
        const bool last = i == kPlyThresholdCount - 1;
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
            for (int i = 0; i < kPlyThresholdCount; ++i)
                Apply(player, i, s->threshold[i]);
            s->timer = 0.0f;
            s->startTime = g_SimTime;
        }
    }
    return Ply_ReadSettings(player, cursor, 0, execute);
}

int PlyCmd_EndStep(SimPlayer* player, const char**, int execute, float, float)
{
    if (PlaySlot* s = Ply_GetSlot(player); s && execute)
        s->state = kRoleDone;
    return 1;
}

int PlyCmd_Settings(SimPlayer* player, const char** cursor, int execute, float, float)
{
    return Ply_ReadSettings(player, cursor, execute, execute);
}

int PlyCmd_EndScript(SimPlayer* player, const char**, int execute, float, float)
{
    if (!player)
        return 1;
    player->playCommand = kPlyOpEndScript;
    if (!execute)
        return 1;
    PlyCmd_ApplyAutoThresholds(player, 0, 1);
    PlaySlot* s = Ply_GetSlot(player);
    PlayState* ps = s ? player->team->playState : nullptr;
    if (!ps)
        return 1;
    s->state = kRoleEnded;
    auto ended = [ps](int32_t role) { return role >= 1 && role <= kPlyRoleCount && ps->slots[role].state == kRoleEnded; };
    if (ps->play && ps->state == kPlayStateRunning && ended(ps->keyRoleA) && ended(ps->keyRoleB))
        ps->state = kPlayStateStopped;
    return 1;
}

// ---------------------------------------------------------------------------
// The commands that start behaviours (stand-ins)

int PlyCmd_PostUpAtSpot(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    int32_t speed = 0;
    float spot[4];
    if (!Ply_ReadNumber2(cursor, &speed) || !Ply_ReadPosition(cursor, direction, mirror, spot))
        return 0;
    return Recorded(player, execute, 5, spot);
}

int PlyCmd_DribbleToSpot(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    float spot[4];
    if (!Ply_ReadPosition(cursor, direction, mirror, spot))
        return 0;
    return Recorded(player, execute, 6, spot);
}

int PlyCmd_ShootFromSpots(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    float first[4], second[4];
    int32_t threshold = 0;
    if (!Ply_ReadPosition(cursor, direction, mirror, first) || !Ply_ReadPosition(cursor, direction, mirror, second) ||
        !Ply_ReadNumber2(cursor, &threshold))
        return 0;
    if (execute && player) {
        Record(player, 7, second);
        Record(player, 7, first, 1);
    }
    return Done(player, execute);
}

int PlyCmd_ShootFromSpot(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    float spot[4];
    int32_t threshold = 0;
    if (!Ply_ReadPosition(cursor, direction, mirror, spot) || !Ply_ReadNumber2(cursor, &threshold))
        return 0;
    return Recorded(player, execute, 8, spot);
}

int PlyCmd_GetOpenForPass(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    return OpenForPass(player, cursor, execute, mirror, direction);
}

int PlyCmd_SetScreen(SimPlayer* player, const char** cursor, int execute, float, float)
{
    int32_t role = 0;
    if (!Ply_ReadRole(cursor, &role))
        return 0;
    return Done(player, execute);
}

int PlyCmd_RunToSpot(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    int32_t role = 0;
    float spot[4];
    if (!Ply_ReadRole(cursor, &role) || !Ply_ReadPosition(cursor, direction, mirror, spot))
        return 0;
    return Recorded(player, execute, 11, spot);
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
    return Recorded(player, execute, 15, nullptr);
}

int PlyCmd_ShootHere(SimPlayer* player, const char**, int execute, float, float) { return Done(player, execute); }

int PlyCmd_RunPath(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    PlyPath path;
    if (!Ply_ReadPath(cursor, mirror, direction, &path))
        return 0;
    // Without a waypoint (a count of 0) the path has no spot to record.
    return Recorded(player, execute, 17, path.total > 0 ? path.position : nullptr);
}

int PlyCmd_WaitTime(SimPlayer* player, const char** cursor, int execute, float, float)
{
    float seconds = 0.0f;
    if (!Ply_ReadTime(cursor, &seconds))
        return 0;
    return Done(player, execute);
}

int PlyCmd_WaitShotClock(SimPlayer* player, const char** cursor, int execute, float, float)
{
    float seconds = 0.0f;
    if (!Ply_ReadTime(cursor, &seconds))
        return 0;
    return Done(player, execute);
}

int PlyCmd_WaitForMateBall(SimPlayer* player, const char** cursor, int execute, float, float)
{
    if (!ReadRoleAndTime(cursor))
        return 0;
    return Done(player, execute);
}

int PlyCmd_WaitForBall(SimPlayer* player, const char**, int execute, float, float)
{
    return Recorded(player, execute, 21, nullptr);
}

int PlyCmd_PassToMate(SimPlayer* player, const char** cursor, int execute, float, float)
{
    int32_t role = 0;
    if (!Ply_ReadRole(cursor, &role))
        return 0;
    if (execute && player) {
        if (SimPlayer* mate = Sim_FindPlayerBySlot(player->team, role)) {
            player->playMate = mate;
            player->playCommand = 22;
        }
    }
    return Done(player, execute);
}

int PlyCmd_UseScreenWithoutBall(SimPlayer* player, const char** cursor, int execute, float mirror,
                                float direction)
{
    return UseScreen(player, cursor, execute, mirror, direction, 23);
}

int PlyCmd_CutForPass(SimPlayer* player, const char** cursor, int execute, float mirror, float direction)
{
    return OpenForPass(player, cursor, execute, mirror, direction);
}
