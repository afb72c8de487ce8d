// Offensive coaching: the offence's team mode (TeamTactics word 20) that
// leads each possession from the change of possession through a fast break,
// a press break or a transition and the bring-up into the half court, where
// the play caller calls plays; and, every frame, the computer players kept
// clear of the three-second and closely-guarded violations.
#pragma once

#include <cstdint>

// The offence's team modes.
enum : int32_t {
    kTeamModeChoose = 0,          // possession just changed
    kTeamModeFastBreak = 1,
    kTeamModeTransition = 2,
    kTeamModeBringUp = 3,
    kTeamModeHalfCourt = 4,
    kTeamModeCoachSetPlay = 5,    // protecting a late lead
    kTeamModePressBreak = 6,
};

// One frame of offensive coaching for g_OffenseTeam (live play).
void Cch_OffenseUpdate();
