// What the sideline coach moves ask of the coach reaction logic: the side's
// reaction animation, the possession and stance tests, and the returns at
// the end of a reaction or a stance.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaServices.h"

struct SimEntity;


constexpr int kCoachSituationCount = 44;
// The situations whose flag holds until the stance they start ends.
enum CoachSituationFlag : int32_t {
    kCoachFlagCrouch = 0,   // situation 28
    kCoachFlagFold = 1,     // situation 34
    kCoachFlagHips = 2,     // situation 26 (and a shot, situation 6)
    kCoachFlagCount = 3,
};

struct ArenaCoachState {
    int32_t lastSituation[2];
    int32_t reacting[2];                      // a reaction move runs
    int32_t flags[2][kCoachFlagCount];
    int32_t disabled[2];                      // no reactions for the side
    int32_t running[2];                       // read by the play-event call
    float nextIdleTime[2];                    // seconds of the coaches' clock
    float spot[2][2];                         // sideline spot (x, z), cm
    int32_t chosenAnim[2];                    // animation number, or -1
    int32_t block[2][6];
    float distance[2];
    int32_t walking[2];                       // a walk of the reactions' own runs
    int32_t turnOwner;                        // 0 none, else side + 1
    float clock;                              // seconds the coaches have watched
};

extern ArenaCoachState g_ArenaCoachState;

// The reaction animations of a situation (first or second list); count 0
// when it has none.
struct CoachReactionList {
    const int32_t* anims;
    int32_t count;
};
CoachReactionList Arena_GetCoachReactionList(int situation, int second);

// Starts a new game's reactions: the state reset and situation 2 to both
// coaches; nothing without sideline reactions.
void ArenaCoachState_Reset();
// 1 once the coach who walked out stands more than 1524 cm from his bench.
int Arena_CheckCoachGone();
// The coaches' idle watch, every game frame.
void Arena_UpdateCoaches(float seconds);
