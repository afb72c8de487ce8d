/*
 * Writes a binary log of games through the host: a header when the trace opens, a record for each
 * game set up, then frame, shot, director, crowd and replay records. All state is in s_trace;
 * GameTrace_StartGame opens the trace, and the other writers do nothing while it is closed. Shots
 * are found by comparing each player's box-score counters with those of the frame before. Each
 * record is put together on the stack and sent whole. GameTrace_WriteFrame advances the frame
 * number last, so a frame's own record and its shots carry the same number.
 */
#include "Game/sim/GameTrace.h"

#include "Game/core/GameServices.h"
#include "Game/core/zkmath.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/TeamColors.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Platform/host/host_game.h"

namespace {

// The players whose box-score shooting the trace has seen: both rosters.
constexpr int kTracedShooters = 40;
// More shots of one kind in one frame than a game can count: a corrected box
// score, not shots.
constexpr int32_t kMostShotsAFrame = 3;

// A player's counters at the last look. Index k holds the shots worth k + 1 points, which
// NoteShots relies on.
struct ShootingSeen {
    const PlayerRecord* record;
    int32_t made[3];        // free throws, twos, threes
    int32_t attempted[3];
};

struct TraceState {
    bool tried;             // the host was asked to open the trace this run
    bool open;
    uint32_t frame;         // frames written over the whole trace
    // Entries of seen in use; setting it to 0 is enough to forget the players of the game before.
    int shooters;
    ShootingSeen seen[kTracedShooters];
};

TraceState s_trace;

void Send(const GameTraceRecord& r) { Host_WriteTrace(r.bytes, r.used); }

// The team colour as 0x00RRGGBB (the table packs 0xAABBGGRR).
uint32_t TraceColour(const TeamRecord* team, int alternate)
{
    const uint32_t c = TeamColors_GetColor(team ? team->id : -1, 3, 0, alternate);
    // Swaps red and blue and drops alpha: 0xFF112233 becomes 0x00332211.
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// A negative score is written as 0, since -1 cut to 16 bits would read as 65535.
uint32_t Score(int side) { return uint32_t(g_TeamGameStates[side].Score < 0 ? 0 : g_TeamGameStates[side].Score); }

int SideOf(const SimTeam* team) { return team == &g_HomeTeam ? 0 : 1; }

// The body's position, else the translation in the first joint's matrix, which starts at element
// 12. Null when the entity has neither, so callers must check.
const float* FloorPosition(const SimEntity& e)
{
    if (e.body)
        return e.body->position;
    return e.joints ? e.joints[0].m + 12 : nullptr;
}

// Where the shooter let go: the game's newest shoot event of his, else where
// he stands now.
void ReleasePosition(const PlayerRecord* record, const SimEntity& shooter, float* x, float* z)
{
    // The search runs from the newest serial backwards, so the first match is his latest shoot
    // event. It ends at the first serial that cannot be copied.
    const uint32_t newest = EvtLog_GetNewestSerial();
    for (uint32_t n = 0; n < uint32_t(kEvtLogSize); ++n) {
        GameEvent e;
        if (EvtLog_CopyEventBySerial(newest - n, &e) != 0)
            break;
        if (e.type == kEvtShoot && e.actor.Get() == record) {
            *x = e.position[0];
            *z = e.position[2];
            return;
        }
    }
    const float* at = FloorPosition(shooter);
    *x = at ? at[0] : 0.0f;
    *z = at ? at[2] : 0.0f;
}

// Finds the player's entry or adds one holding the current counters, with fresh set. Null when the
// table is full; that player's shots are then not traced.
ShootingSeen* SeenOf(const PlayerRecord* record, const GameStatShooting& now, bool* fresh)
{
    *fresh = false;
    for (int i = 0; i < s_trace.shooters; ++i)
        if (s_trace.seen[i].record == record)
            return &s_trace.seen[i];
    if (s_trace.shooters >= kTracedShooters)
        return nullptr;
    ShootingSeen* s = &s_trace.seen[s_trace.shooters++];
    *s = {record, {now.FreeThrowsMade, now.TwoPointMade, now.ThreePointMade},
          {now.FreeThrowsAttempted, now.TwoPointAttempted, now.ThreePointAttempted}};
    *fresh = true;
    return s;
}

void WriteShot(const SimTeam* team, const PlayerRecord* record, const SimEntity& shooter, int points, bool made)
{
    float x, z;
    ReleasePosition(record, shooter, &x, &z);
    GameTraceRecord r{};
    r.U8(kGameTraceShot);
    r.U32(s_trace.frame);
    r.F32(g_GameClock);
    r.U8(uint32_t(g_SimPeriod));
    r.U8(uint32_t(SideOf(team)));
    r.U8(record->jersey);
    r.U8(uint32_t(points));
    r.U8(made ? 1 : 0);
    const int direction = team && team->gameState && team->gameState->Direction < 0 ? -1 : 1;
    // The direction is a signed byte in the file: -1 is written as 0xFF.
    r.U8(uint32_t(direction) & 0xFFu);
    r.F32(x);
    r.F32(z);
    Send(r);
}

// The shots the box score counted for the player since the frame before:
// its made and attempted counters moved on.
void NoteShots(const SimTeam* team, const PlayerRecord* record, const SimEntity& entity)
{
    const PlayerGameStats* stats = record ? Sim_GetPlayerGameStats(record) : nullptr;
    if (!stats)
        return;
    const GameStatShooting& now = stats->Stats.Shooting[0];
    bool fresh = false;
    ShootingSeen* seen = SeenOf(record, now, &fresh);
    // A fresh entry already equals the box score, so shots counted before the player was first
    // seen are not written.
    if (!seen || fresh)
        return;
    const int32_t made[3] = {now.FreeThrowsMade, now.TwoPointMade, now.ThreePointMade};
    const int32_t attempted[3] = {now.FreeThrowsAttempted, now.TwoPointAttempted, now.ThreePointAttempted};
    for (int k = 0; k < 3; ++k) {
        const int32_t newMade = made[k] - seen->made[k];
        // If attempts go from 10 to 12 and makes from 4 to 5, newMade is 1 and newMissed is 2 - 1
        // = 1.
        const int32_t newMissed = (attempted[k] - seen->attempted[k]) - newMade;
        // A box score cleared or corrected starts the count again.
        if (newMade >= 0 && newMissed >= 0 && newMade + newMissed <= kMostShotsAFrame) {
            for (int32_t i = 0; i < newMade; ++i)
                WriteShot(team, record, entity, k + 1, true);
            for (int32_t i = 0; i < newMissed; ++i)
                WriteShot(team, record, entity, k + 1, false);
        }
        // Taken over even when the change was rejected; otherwise one correction would keep
        // blocking this kind of shot in later frames.
        seen->made[k] = made[k];
        seen->attempted[k] = attempted[k];
    }
}

void WriteFrameRecord(int32_t cameraState)
{
    GameTraceRecord r{};
    r.U8(kGameTraceFrame);
    r.U32(s_trace.frame);
    r.F32(g_GameClock);
    r.U8(uint32_t(g_SimPeriod));
    r.U8(uint32_t(g_SimGameState));
    r.U8(uint32_t(cameraState));
    r.U16(Score(0));
    r.U16(Score(1));
    const float* ball = g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : nullptr;
    r.U8(ball ? kGameTraceBallOnCourt : 0);
    // Zeros are written when there is no ball, so the fields after it keep their offsets.
    for (int k = 0; k < 3; ++k)
        r.F32(ball ? ball[k] : 0.0f);

    // Players without a position are skipped, so the count is known only after the loop. Its byte
    // is reserved here and filled in afterwards; the referees work the same way.
    const uint32_t playerCount = r.used;
    r.U8(0);
    uint32_t players = 0;
    // GameTraceRecord does not check its bounds. This limit and the one on referees keep the
    // record within kGameTraceLongestRecord.
    for (SimPlayer* p = g_SimPlayerList; p && players < kGameTraceMaxPlayers; p = p->nextPlayer) {
        const float* at = FloorPosition(p->ent);
        if (!at)
            continue;
        r.U8(uint32_t(SideOf(p->team)));
        r.U8(uint32_t(p->slot));
        r.U8(p->record ? p->record->jersey : 0);
        r.U8(p->heldBall ? kGameTracePlayerHoldsBall : 0);
        r.F32(at[0]);
        r.F32(at[2]);
        ++players;
    }
    r.bytes[playerCount] = uint8_t(players);

    const uint32_t refereeCount = r.used;
    r.U8(0);
    uint32_t referees = 0;
    for (SimReferee* ref = g_SimRefereeList; ref && referees < kGameTraceMaxReferees; ref = ref->nextReferee) {
        const float* at = FloorPosition(ref->ent);
        if (!at)
            continue;
        r.U8(uint32_t(ref->number));
        r.F32(at[0]);
        r.F32(at[2]);
        ++referees;
    }
    r.bytes[refereeCount] = uint8_t(referees);
    Send(r);
}

} // namespace

void GameTrace_StartGame()
{
    // A failed opening is not tried again for later games until GameTrace_Stop clears the state.
    if (!s_trace.tried) {
        s_trace.tried = true;
        s_trace.open = Host_OpenTrace();
        if (s_trace.open) {
            GameTraceRecord h{};
            for (char c : kGameTraceMagic)
                h.U8(uint8_t(c));
            h.U16(kGameTraceVersion);
            h.U16(0);
            Send(h);
        }
    }
    if (!s_trace.open)
        return;
    // The new game's box scores must not be compared with the old counters.
    s_trace.shooters = 0;
    const TeamRecord* home = Game_GetHomeTeam();
    const TeamRecord* away = Game_GetAwayTeam();
    GameTraceRecord r{};
    r.U8(kGameTraceGame);
    // 0xFFFF stands for a missing team.
    r.U16(home ? uint32_t(home->id) : 0xFFFFu);
    r.U16(away ? uint32_t(away->id) : 0xFFFFu);
    r.U32(TraceColour(home, 0));
    r.U32(TraceColour(home, 1));
    r.U32(TraceColour(away, 0));
    r.U32(TraceColour(away, 1));
    Send(r);
}

void GameTrace_WriteFrame(int32_t cameraState)
{
    if (!s_trace.open)
        return;
    // The frame record goes first, so the shots follow the frame they belong to.
    WriteFrameRecord(cameraState);
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        NoteShots(p->team, p->record, p->ent);
    // A player substituted in the frame of his shot is on the bench already.
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        NoteShots(b->team, b->record, b->ent);
    ++s_trace.frame;
}

void GameTrace_WriteDirectorStart(uint32_t eventId, uint32_t script)
{
    if (!s_trace.open)
        return;
    GameTraceRecord r{};
    r.U8(kGameTraceDirector);
    r.U32(s_trace.frame);
    r.U8(eventId);
    r.U16(script);
    Send(r);
}

void GameTrace_WriteReplay(float replayTime, uint32_t camera)
{
    if (!s_trace.open)
        return;
    GameTraceRecord r{};
    r.U8(kGameTraceReplay);
    r.U32(s_trace.frame);
    r.F32(replayTime);
    r.U8(camera);
    Send(r);
}

void GameTrace_WriteCrowd(float input, float stomp, float runExcitement, int32_t mode)
{
    if (!s_trace.open || s_trace.frame == 0)
        return;
    GameTraceRecord r{};
    r.U8(kGameTraceCrowd);
    // GameTrace_WriteFrame has already moved the number on: after frame 0 it is 1, and the crowd
    // record carries 0. The check above keeps this from wrapping before the first frame.
    r.U32(s_trace.frame - 1);
    r.F32(input);
    r.F32(stomp);
    r.F32(runExcitement);
    r.U8(uint32_t(mode));
    Send(r);
}

void GameTrace_Stop()
{
    if (s_trace.open)
        Host_CloseTrace();
    // Clears tried as well, so the next game asks the host again and frames count from 0.
    s_trace = TraceState{};
}
