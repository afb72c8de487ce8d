// A game whose two teams walk small rosters of their own, so that every
// player has a game record and a box score: the first five of each roster
// play, the rest sit on the bench.
#pragma once

#include "Game/data/RosterData.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/UserStats.h"
#include "sim/sim_fixture.h"

namespace records {

constexpr int kRosterSize = 8;
inline PlayerRecord s_home[kRosterSize] = {};
inline PlayerRecord s_away[kRosterSize] = {};

template <PlayerRecord* Roster>
PlayerRecord* First() { return &Roster[0]; }

template <PlayerRecord* Roster>
PlayerRecord* Next(const PlayerRecord* p)
{
    const int i = int(p - Roster) + 1;
    return i < kRosterSize ? &Roster[i] : nullptr;
}

} // namespace records

class RecordsGame : public SimGame {
protected:
    // A game of the type with the rosters bound, still before the tip.
    void StartWithRosters(int type, int practiceKind = kPracticeStandard)
    {
        using namespace records;
        for (int i = 0; i < kRosterSize; ++i) {
            s_home[i] = PlayerRecord{};
            s_away[i] = PlayerRecord{};
        }
        Start(type, practiceKind);
        g_HomeTeam.firstPlayerOf = First<s_home>;
        g_HomeTeam.nextPlayerOf = Next<s_home>;
        g_AwayTeam.firstPlayerOf = First<s_away>;
        g_AwayTeam.nextPlayerOf = Next<s_away>;
        int i = 0;
        for (SimPlayer* p : Team(g_HomeTeam))
            p->record = &s_home[i++];
        i = 0;
        for (SimPlayer* p : Team(g_AwayTeam))
            p->record = &s_away[i++];
        Rec_UnlinkTimers();
        Rst_Init();
        Rec_InitGameRecords();
    }

    // Live play after the opening tip, won by the home team's first player.
    void StartLive(int type = kGameTypeExhibition)
    {
        StartWithRosters(type);
        Step();
        home = Team(g_HomeTeam);
        away = Team(g_AwayTeam);
        for (size_t k = 0; k < home.size(); ++k) {
            Place(home[k], -300.0f + 150.0f * float(k), 300.0f);
            Place(away[k], -300.0f + 150.0f * float(k), -300.0f);
        }
        g_SimBall->physics->position[0] = -300.0f;
        g_SimBall->physics->position[2] = 300.0f;
        EVT_JumpBallSetup();
        GiveBall(home[0]);
        Anim_TimerResume(&g_GameClockNode);
    }

    void TearDown() override
    {
        using namespace records;
        for (SimPlayer* p : Players())
            p->record = nullptr;
        SimGame::TearDown();
        for (PlayerRecord& r : s_home)
            r.gameRecord = nullptr;
        for (PlayerRecord& r : s_away)
            r.gameRecord = nullptr;
    }

    // The shot moves' part: the referees' shot flags, the release.
    static void Shoot(SimPlayer* shooter, bool three = false, bool freeThrow = false)
    {
        if (g_SimBall->holder != &shooter->ent)
            GiveBall(shooter);
        g_ShotIsFreeThrow = freeThrow ? 1 : 0;
        g_ShotCounts = freeThrow ? (shooter == g_FreeThrowShooter) : (g_SimGameState == kGameStateLive);
        g_ShotIsThree = three ? 1 : 0;
        g_Shooter = shooter;
        EVT_ShotInitiated(nullptr, shooter);
        Sim_DetachBall(g_SimBall, kBallStateShot);
        EVT_ShotReleased(g_SimBall, shooter, 0.5f, 0.2f);
    }

    static int32_t Direction(const SimPlayer* p) { return p->team->gameState->Direction; }

    // The ball physics' part of a basket.
    static void Score(SimPlayer* shooter)
    {
        Sim_SetBallState(g_SimBall, kBallStateThroughNet);
        EVT_BasketMade(g_SimBall, Direction(shooter));
    }

    // Off the rim: the shot has ended without a basket.
    static void Miss() { Sim_SetBallState(g_SimBall, kBallStateOffRim); }

    static PlayerGameStats* Stats(const SimPlayer* p) { return Sim_GetPlayerGameStats(p->record); }
    static const GameStatShooting& Shooting(const SimPlayer* p, int block = 0)
    {
        return Stats(p)->Stats.Shooting[block];
    }
    static const GameStatOther& Other(const SimPlayer* p, int block = 0) { return Stats(p)->Stats.Other[block]; }
    static const GameStatRebounds& Rebounds(const SimPlayer* p, int block = 0)
    {
        return Stats(p)->Stats.Rebounds[block];
    }
    // The controller drives the player; its slot is bound to his side and
    // counts for that side's roster, from nothing.
    static void Drive(SimPlayer* p, int controller)
    {
        using namespace records;
        p->ent.control->port = controller;
        UserStatSlot& slot = g_UserStatSlots[controller];
        const bool home = p->team == &g_HomeTeam;
        const int32_t side = home ? kUserStatSideHome : kUserStatSideAway;
        if (slot.boundSide == side)
            return;
        slot.boundSide = side;
        for (int i = 0; i < kRosterSize; ++i) {
            slot.records[i] = UserStatRecord{};
            slot.records[i].player = home ? &s_home[i] : &s_away[i];
        }
    }

    static const UserStatRecord& UserLine(int controller, const SimPlayer* p)
    {
        for (const UserStatRecord& r : g_UserStatSlots[controller].records)
            if (r.player == p->record)
                return r;
        static const UserStatRecord none = {};
        ADD_FAILURE() << "no record of the player";
        return none;
    }

    static int32_t HomeScore() { return g_TeamGameStates[0].Score; }
    static int32_t AwayScore() { return g_TeamGameStates[1].Score; }

    std::vector<SimPlayer*> home;
    std::vector<SimPlayer*> away;
};
