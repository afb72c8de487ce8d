// Stat milestones: every player's last announced whole step of points,
// assists, rebounds, blocks, steals and double-figure categories; a player
// who crosses a step logs a "Milestone" event for each step crossed. And the
// made-shot hook: a listener that starts the crowd's made-shot effect, and
// the flag that tells the camera a director replay follows a made shot.
#include "Game/presentation/Director.h"

#include <initializer_list>

#include "Game/camera/CameraServices.h"
#include "Game/core/GameServices.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"

namespace {

// Turns running player statistics into milestone events. Milestone_Init fills s_records from the
// player list, and each Milestone_Check compares current statistics with the steps stored there
// and passes new ones to Milestone_Post, which writes to the event log. Until Milestone_Init has
// run, the list is empty and a check does nothing. The made-shot hook is independent and shares no
// state with the milestones.
constexpr int32_t kDoubleFigures = 10;

struct MilestoneRecord {
    Ptr32<PlayerRecord> player;     // null ends the list
    // Highest step already announced, one entry per row of kKinds, starting at 0.
    uint16_t last[kMilestoneKinds];
};
static_assert(sizeof(MilestoneRecord) == 16);

typedef int32_t (*MilestoneStat)(const PlayerGameStats* stats, int period);

int Block(int period) { return period < 0 ? 0 : period > 3 ? 3 : period; }

int32_t Points(const PlayerGameStats* s, int period)
{
    const GameStatShooting& b = s->Stats.Shooting[Block(period)];
    return REF_GetFreeThrowValue() * b.FreeThrowsMade + REF_GetTwoPointShotValue() * b.TwoPointMade +
           REF_GetThreePointShotValue() * b.ThreePointMade;
}

int32_t Assists(const PlayerGameStats* s, int period) { return s->Stats.Other[Block(period)].Assists; }
int32_t Blocks(const PlayerGameStats* s, int period) { return s->Stats.Other[Block(period)].Blocks; }
int32_t Steals(const PlayerGameStats* s, int period) { return s->Stats.Other[Block(period)].Steals; }

int32_t Rebounds(const PlayerGameStats* s, int period)
{
    const GameStatRebounds& r = s->Stats.Rebounds[Block(period)];
    return r.OffensiveRebounds + r.DefensiveRebounds;
}

// Counts the categories that have reached ten: 12 points, 10 rebounds and 3 assists give 2.
int32_t DoubleFigures(const PlayerGameStats* s, int period)
{
    int32_t n = 0;
    for (MilestoneStat f : {Points, Assists, Blocks, Steals, Rebounds})
        n += f(s, period) >= kDoubleFigures ? 1 : 0;
    return n;
}

struct MilestoneKind {
    uint32_t kind;
    uint16_t step;
    MilestoneStat stat;
};

// Row order must match last[], which is indexed by position. The step is used as a divisor, so it
// cannot be 0.
const MilestoneKind kKinds[kMilestoneKinds] = {
    {0, 10, Points}, {1, 10, Assists}, {2, 10, Rebounds}, {3, 10, Blocks}, {4, 1, DoubleFigures}, {5, 10, Steals},
};

MilestoneRecord s_records[kMilestonePlayers] = {};
EventListener s_madeShotListener = {};
int32_t s_replayFollows = 0;

void OnMadeShot(int32_t, const GameEvent* event)
{
    if (event && event->type == kEvtMadeShot)
        Camera_OnMadeShot();
}

} // namespace

// Clears first, so that the entries after the last player are null and end the list. Players
// beyond kMilestonePlayers are not tracked.
void Milestone_Init()
{
    Milestone_Deinit();
    int i = 0;
    for (PlayerRecord* p = Game_GetFirstPlayerRecord(); p && i < kMilestonePlayers; p = Game_GetNextPlayerRecord(p))
        s_records[i++].player = p;
}

void Milestone_Deinit()
{
    for (MilestoneRecord& r : s_records)
        r = {};
}

void Milestone_Check()
{
    for (MilestoneRecord& r : s_records) {
        PlayerRecord* player = r.player.Get();
        if (!player)
            break;
        const PlayerGameStats* stats = Sim_GetPlayerGameStats(player);
        if (!stats)
            continue;
        for (int k = 0; k < kMilestoneKinds; ++k) {
            const int32_t v = kKinds[k].stat(stats, 0);
            const uint16_t step = kKinds[k].step;
            // Rounds down to a whole step: 23 points give 20, so a player last announced at 10
            // gets one event with the value 20. If a statistic falls, the target is below last,
            // and nothing is posted or lowered.
            const uint16_t target = uint16_t(v - v % step);
            uint16_t last = r.last[k];
            while (last < target) {
                last = uint16_t(last + step);
                // Stored first: the event it logs checks again from inside.
                r.last[k] = last;
                Milestone_Post(player, kKinds[k].kind, last);
            }
            r.last[k] = last;
        }
    }
}

void Milestone_Post(PlayerRecord* player, uint32_t kind, uint32_t value)
{
    const PlayerGameRecord* game = Rst_GetGameRecord(player);
    const SimEntity* entity = game ? game->Entity.Get() : nullptr;
    // The kind takes the upper 16 bits and the value the lower: kind 2 with value 10 is
    // 0x0002000A. The mask keeps a large value out of the kind.
    const uint32_t flags = (kind << 16) | (value & 0xFFFFu);
    if (entity)
        EvtLog_AddEvent(kEvtMilestone, entity, nullptr, flags);
    else
        EvtLog_AddEventByRecord(kEvtMilestone, player, nullptr, flags);
}

void MadeShotHook_Init()
{
    s_madeShotListener = {};
    s_replayFollows = 0;
    s_madeShotListener.callback = OnMadeShot;
    // The listener is static because the log is given its address, and its callback is set before
    // that.
    EvtLog_AddListener(&s_madeShotListener);
}

void MadeShotHook_Deinit() {}
void MadeShotHook_SetReplayFollows(int flag) { s_replayFollows = flag; }
int MadeShotHook_GetReplayFollows() { return s_replayFollows; }
