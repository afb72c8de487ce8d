// A game on the court without the lifecycle around it: the settings of the
// game type, then Sim_InitGame. The game's players are whatever the game
// block holds (nothing, unless a game was loaded before).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Game/anim/Anim.h"
#include "Game/core/GameMain.h"
#include "Game/core/Input.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/Moves.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/UserControl.h"

// These go to Start as its practiceKind and are stored unchanged in OptPracticeKind.
constexpr int kPracticeStandard = 0;
constexpr int kPracticeScrimmage = 1;
constexpr int kPracticeFreeThrow = 2;

// Replaces the whole mask in entry 0 of the controller's states, so buttons held together must be
// passed in one call.
inline void SetHeld(int controller, uint32_t buttons)
{
    g_Input.controllers[controller].states[0].held = buttons;
}

inline void ClearHeld()
{
    for (int c = 0; c < kInputControllers; ++c)
        SetHeld(c, 0);
}

// Collects a linked list in link order so that a test can count and index it. The vector holds
// pointers to the live entities, not copies, so it must not be used after the game is shut down.
template <class T, class Next>
std::vector<T*> Walk(T* head, Next next)
{
    std::vector<T*> out;
    // The cap of 64 ends the walk when a broken list loops back on itself, so the test fails on a
    // wrong count instead of hanging. A null head gives an empty vector.
    for (T* p = head; p && out.size() < 64; p = next(p))
        out.push_back(p);
    return out;
}

inline std::vector<SimPlayer*> Players() { return Walk(g_SimPlayerList, [](SimPlayer* p) { return p->nextPlayer; }); }
inline std::vector<SimPlayer*> Team(const SimTeam& t)
{
    return Walk(t.firstPlayer, [](SimPlayer* p) { return p->nextTeammate; });
}
inline std::vector<SimBench*> Bench() { return Walk(g_SimBenchList, [](SimBench* b) { return b->nextBench; }); }
inline std::vector<SimBench*> TeamBench(const SimTeam& t)
{
    return Walk(t.firstBench, [](SimBench* b) { return b->nextTeamBench; });
}
inline std::vector<SimReferee*> Referees()
{
    return Walk(g_SimRefereeList, [](SimReferee* r) { return r->nextReferee; });
}
inline std::vector<SimCoach*> Coaches() { return Walk(g_SimCoachList, [](SimCoach* c) { return c->nextCoach; }); }
inline std::vector<SimCheerleader*> Cheerleaders()
{
    return Walk(g_SimCheerleaderList, [](SimCheerleader* c) { return c->nextCheerleader; });
}
inline std::vector<SimBall*> Balls() { return Walk(g_SimBallList, [](SimBall* b) { return b->nextBall; }); }

inline const float* PosOf(const SimEntity& e) { return e.body->position; }

// A team's roster walk over a static array of records.
template <PlayerRecord* Roster, int Size>
PlayerRecord* RosterFirst() { return &Roster[0]; }

// The array is a template argument, so each roster gets its own plain function that a team can
// hold as a pointer. With a Size of 12, the record at index 11 gives i = 12 and ends the walk with
// null.
template <PlayerRecord* Roster, int Size>
PlayerRecord* RosterNext(const PlayerRecord* p)
{
    const int i = int(p - Roster) + 1;
    return i < Size ? &Roster[i] : nullptr;
}

// The teams walk the two rosters, their on-court players play the first
// records, and every record gets a fresh game record.
template <PlayerRecord* Home, PlayerRecord* Away, int Size>
void BindRosters()
{
    g_HomeTeam.firstPlayerOf = RosterFirst<Home, Size>;
    g_HomeTeam.nextPlayerOf = RosterNext<Home, Size>;
    g_AwayTeam.firstPlayerOf = RosterFirst<Away, Size>;
    g_AwayTeam.nextPlayerOf = RosterNext<Away, Size>;
    int i = 0;
    // Records are handed out in teammate order from index 0, so the array needs at least as many
    // records as the team has players on court.
    for (SimPlayer* p : Team(g_HomeTeam))
        p->record = &Home[i++];
    i = 0;
    for (SimPlayer* p : Team(g_AwayTeam))
        p->record = &Away[i++];
    // Runs last, once the walkers and the players' records point at the two arrays.
    Rst_Init();
}

template <PlayerRecord* Home, PlayerRecord* Away, int Size>
void UnbindRosters()
{
    for (SimPlayer* p : Players())
        p->record = nullptr;
    // The arrays are static and outlive the game, so their game record pointers are cleared here
    // rather than left for the next test to find.
    for (int i = 0; i < Size; ++i) {
        Home[i].gameRecord = nullptr;
        Away[i].gameRecord = nullptr;
    }
}

class SimGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZkTime_Init(); }
    static void TearDownTestSuite() { ZkTime_Shutdown(); }

    void SetUp() override
    {
        // The reset comes first because the assignments below override some of its defaults.
        Settings_ResetGameSettings();
        for (int c = 0; c < kSettingsControllerCount; ++c)
            Settings_SetControllerSide(c, 0);
        Settings_SetArena(nullptr);
        g_GameSettings.PlayersPerSide = 5;
        g_GameSettings.OptPlayerIntros = 0;
        g_GameFastForward = 0;
        Anim_SetSceneSequenceMode(0);
        ClearHeld();
    }

    // GoogleTest calls this after a failed ASSERT too, so held buttons and changed settings do not
    // leak into the next test.
    void TearDown() override
    {
        Sim_ShutdownGame(1);
        ClearHeld();
        Settings_ResetGameSettings();
    }

    // Both settings are written before Sim_InitGame runs. A test that needs other settings changes
    // them between SetUp and this call.
    static void Start(int type, int practiceKind = kPracticeStandard)
    {
        g_GameSettings.GameType = type;
        g_GameSettings.OptPracticeKind = practiceKind;
        Sim_InitGame(1);
    }

    static SimFrameResult Step(float dt = 1.0f / 60.0f, SimUpdateMode mode = kSimModeNormal)
    {
        return Sim_UpdateFrame(mode, dt);
    }

    // Moves a player and his skeleton at once.
    static void Place(SimPlayer* p, float x, float z)
    {
        Anim_SetEntityPosition(&p->ent, x, z);
        // Without the rebuild the joint matrices would still describe the pose at the old
        // position.
        Mvs_BuildJointMatrices();
    }

    // Puts the ball there at rest; a held ball is where its holder carries
    // it, so the holder goes there too.
    static void BallAt(float x, float z, float y = 100.0f)
    {
        if (g_SimBall->holder)
            Anim_SetEntityPosition(g_SimBall->holder, x, z);
        const float at[3] = {x, y, z};
        Phy_PlaceBall(g_SimBall->physics, at);
    }

    static void GiveBall(SimPlayer* p)
    {
        // The old holder has to let go first, so the ball never passes directly from one player to
        // another.
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        Sim_AttachBall(g_SimBall, p);
    }
};
