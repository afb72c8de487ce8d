// The front end's state that the game reads: its game mode, the career
// phase, the special game and the career users.
#pragma once

#include <cstdint>

#include "Game/screens/ScreenServices.h"
#include "Game/screens/ScreenTypes.h"

struct PlaybookHotkeys;

// A career user: names, team, coach, weekly actions, the ten strategy values
// (record A) and the hot keys (record B).
struct FrontEndUser {
    char firstName[kFrontEndUserNameLength];
    char lastName[kFrontEndUserNameLength];
    int32_t teamId;              // -1: no team
    int32_t coachId;
    int32_t actionsLeft;
    uint8_t recordA[kFrontEndUserRecordASize];
    uint8_t recordB[288];
};

static_assert(sizeof(FrontEndUser) == 376);

