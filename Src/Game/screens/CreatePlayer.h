// The player creator's attribute table: four pages of rows, each naming one
// look or rating of the edited created player with the functions that step it
// down and up and give it for display. The create/edit player screen lists a
// page's rows and calls their functions; it knows nothing of the attributes.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"

struct PlayerRecord;

enum CreatePlayerKind : int32_t {
    CREATE_PLAYER_TEXT = 0,     // a choice shown as a label
    CREATE_PLAYER_NUMBER = 1,   // shown with "%d"
    CREATE_PLAYER_SLIDER = 2,   // shown as a fill bar
    CREATE_PLAYER_END = 3,      // ends the page's list
};

// What a row's get gives: the label of a text row, the value of a number
// row, the 0..1 fill of a slider row.
struct CreatePlayerValue {
    const ZkWChar* text;
    int32_t number;
    float fraction;
};

using CreatePlayerStepFn = void (*)();
using CreatePlayerGetFn = CreatePlayerValue (*)();

struct CreatePlayerAttribute {
    const char* name;             // the grid's first column
    int32_t kind;                 // CreatePlayerKind
    CreatePlayerStepFn previous;  // one step down (CIRCLE)
    CreatePlayerStepFn next;      // one step up (CROSS)
    CreatePlayerGetFn get;
    int32_t view;                 // the preview's framing while the row is current, 0..4
    int32_t minimum;              // lowest value the screen steps down to, -1 for none
    int32_t maximum;              // highest value the screen steps up to, -1 for none
};

constexpr int kCreatePlayerPageCount = 4;
constexpr int kCreatePlayerViewCount = 5;

// The pages, each ended by a row of CREATE_PLAYER_END, and their titles
// ("Edit", "Appearance", "Accessories", "Attributes", then null).
extern const CreatePlayerAttribute* const g_CreatePlayerPages[kCreatePlayerPageCount];
extern const char* const g_CreatePlayerPageTitles[kCreatePlayerPageCount + 1];

// What a label list lacks a label for (a look from elsewhere than the
// editor) shows as this.
extern const ZkWChar* const kCreatePlayerUnknownLabel;

// The record every row function works on; with none they change nothing and
// show the unknown label, 0 or an empty bar.
void CreatePlayer_SetPlayer(PlayerRecord* player);
PlayerRecord* CreatePlayer_GetPlayer();

// The page's rows before its end row (0 for null or a page out of range).
int CreatePlayer_CountRows(const CreatePlayerAttribute* page);
const CreatePlayerAttribute* CreatePlayer_GetPage(int page);

// A press on the row as the screen makes it: next (previous) unless the row
// has a maximum (minimum) that get has reached. 1 when the function ran.
int CreatePlayer_StepNext(const CreatePlayerAttribute* row);
int CreatePlayer_StepPrevious(const CreatePlayerAttribute* row);
