// The computer coach's timeouts: the decision to call one for the team in
// possession (to substitute while the ball is brought up, to stop the
// opponent's scoring run, late in a close game, in overtime), and the coach's
// side of a granted timeout: a sequence of phases in which the teams walk to
// their benches, each team's substitutions are served in turn and play
// resumes. A face button pressed on any pad skips the waits.
#pragma once

#include <cstdint>

struct SimTeam;

// The phases of the timeout sequence (g_TimeoutKind). 4 and 7 are served by
// the substitutions, which move them on to 5 and 8.
enum : int32_t {
    kTimeoutPhaseBegin = 0,
    kTimeoutPhaseStoppage = 1,
    kTimeoutPhaseToSpots = 2,
    kTimeoutPhaseHuddle = 3,
    kTimeoutPhaseCallerSubs = 4,
    kTimeoutPhaseCallerDone = 5,
    kTimeoutPhaseLastWait = 6,
    kTimeoutPhaseOtherSubs = 7,
    kTimeoutPhaseOtherDone = 8,
    kTimeoutPhaseResume = 9,
};

// The pad buttons that skip a timeout's waits.
constexpr uint32_t kTimeoutSkipButtons = 0xF000;

// One scoring run as the run analysis finds it.
struct CchScoringRun {
    int32_t steps;               // pairs of possessions from the newest to the run's start
    int32_t opponentScores;      // of them, the opponent's scoring possessions
    int32_t points[2];           // points in the run: home, away
    float duration;              // s of game clock
    float ratio;                 // opponent's run points / the team's (or the opponent's alone)
};

// Per frame from the coach: may call a timeout for the offence.
void Cch_CheckComputerTimeout();
int Cch_ShouldCallTimeout(SimTeam* team);
int Cch_WantsRunTimeout(SimTeam* team);
int Cch_WantsLateGameTimeout(SimTeam* team);
int Cch_WantsOvertimeTimeout(SimTeam* team);
// Nobody holds the ball, or its holder drives.
int Cch_IsAttackInProgress();
// The defenders in the offence's frontcourt outnumber its attackers there,
// or match them at full strength.
int Cch_IsDefenceSet();
// The current scoring run against the home (isHome) or the away team.
void Cch_AnalyseRun(int isHome, CchScoringRun* out);
// The handler of game state 11.
void Cch_TimeoutUpdate();
// The phase deadline is earlier than the simulation time.
int Cch_IsPhaseDeadlinePassed();
