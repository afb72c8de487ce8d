// Screen 155: the current career user's choice of team.
#pragma once

#include <cstdint>

struct TeamRecord;

enum TeamArenaSelectRow : int32_t {
    TEAMARENA_ROW_TEAM = 0,
    TEAMARENA_ROW_CONFERENCE = 1,
};

struct TeamArenaSelectState {
    int32_t teamIndex;    // the team shown, always of the conference shown
    int32_t conference;
    int32_t focusedRow;   // TeamArenaSelectRow
    int32_t pulse;        // the focused row's highlight, 100..255
    int32_t pulseFalling;
};

// The team's conference, 0 for none or a byte past the conferences.
int TeamArenaSelect_ConferenceOf(const TeamRecord* team);
TeamArenaSelectState* TeamArenaSelect_GetState();
