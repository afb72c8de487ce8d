// Controller vibration: four levels of rising priority on the pad of the
// user who controls the player involved, and a short regular pulse for a
// player in a post move.
#include <limits>

#include "Game/core/GameServices.h"
#include "Game/core/zkport.h"
#include "Game/core/zkvibration.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveQueries.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Game/teamai/UserControl.h"

namespace {

ConRumbleRecord s_rumble[kConPorts];

struct RumbleLevel {
    uint32_t priority;
    float small;
    float large;
    float seconds;
};

constexpr RumbleLevel kSoft = {0, 0.135923f, 1.0f, 0.2f};
constexpr RumbleLevel kLight = {1, 0.1f, 0.1f, 0.1f};
constexpr RumbleLevel kStrong = {2, 1.0f, 1.0f, 0.2f};
constexpr RumbleLevel kHeavy = {3, 1.0f, 1.0f, 0.25f};

constexpr float kPulseSmall = 0.209656f;
constexpr float kPulseLarge = 1.0f;
constexpr float kPulseSeconds = 0.2f;
constexpr int32_t kPulseFrames = 18;


// A level plays when the running one has run out or is no stronger; the
// record takes it whether or not the pad could vibrate.
void Rumble(const ControlRecord* record, const RumbleLevel& level)
{
    if (!record || !Con_IsValidPort(record->port))
        return;
    ConRumbleRecord& r = s_rumble[record->port];
    if (r.secondsLeft > 0.0f && r.priority > level.priority)
        return;
    Con_Vibrate(record->port, level.small, level.large, level.seconds);
    r.priority = level.priority;
    r.secondsLeft = level.seconds;
}

} // namespace

int Con_Vibrate(int32_t port, float small, float large, float seconds)
{
    if (!g_GameSettings.OptVibration || !Con_IsValidPort(port))
        return 0;
    ZkPortDevice* device = Input_CanVibrate(port);
    if (!device)
        return 0;
    ZkVibration_Start(device, small, large, seconds);
    return 1;
}

void Con_RumbleSoft(ControlRecord* record) { Rumble(record, kSoft); }
void Con_RumbleLight(ControlRecord* record) { Rumble(record, kLight); }
void Con_RumbleStrong(ControlRecord* record) { Rumble(record, kStrong); }
void Con_RumbleHeavy(ControlRecord* record) { Rumble(record, kHeavy); }

void Con_InitRumble()
{
    for (ConRumbleRecord& r : s_rumble)
        r = {0, -std::numeric_limits<float>::infinity()};
}

void Con_ShutdownRumble() {}

void Con_UpdateRumble()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        const ControlRecord* c = p->ent.control;
        if (!c || !Con_IsValidPort(c->port))
            continue;
        ConRumbleRecord& r = s_rumble[c->port];
        r.secondsLeft -= g_SimFrameDt;
        if (r.secondsLeft <= 0.0f && Mvs_IsPostMove(&p->ent) && g_SimFrameNumber % kPulseFrames == 0)
            Con_Vibrate(c->port, kPulseSmall, kPulseLarge, kPulseSeconds);
    }
}

const ConRumbleRecord* Con_GetRumbleRecord(int32_t port) { return Con_IsValidPort(port) ? &s_rumble[port] : nullptr; }
