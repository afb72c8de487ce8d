// The team select screen of the one-off games (exhibition, gym rat,
// practice): every plugged-in controller slides its icon to a side, each
// side picks its conference and team, bars compare the two teams and START
// begins the game.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"
#include "Platform/ee/ee_memory.h"

struct ShellLayer;
struct ShellObject;
struct TeamRecord;

constexpr int kTeamSelectControllers = 16;
constexpr int kTeamSelectConferenceEntries = 33;   // 32 conferences, then every team
constexpr int kTeamSelectAllTeamsEntry = 32;
constexpr int kTeamSelectSortedTeams = 326;
constexpr int kTeamSelectRatedTeams = 340;
constexpr int kTeamSelectIconLeft = -57;
constexpr int kTeamSelectIconRight = 57;
constexpr int kTeamSelectIconStep = 11;
constexpr int kTeamSelectPulseLow = 100;
constexpr int kTeamSelectPulseHigh = 255;
constexpr int kTeamSelectPulseStep = 10;

// This screen's side numbers.
enum TeamSelectSide : int32_t {
    TEAMSELECT_SIDE_AWAY = 0,
    TEAMSELECT_SIDE_HOME = 1,
    TEAMSELECT_SIDE_NONE = 2,
};

// The rows a side's focus can be on.
enum TeamSelectRow : int32_t {
    TEAMSELECT_ROW_CONFERENCE = 0,
    TEAMSELECT_ROW_TEAM = 1,
};

// The rating bars' kinds.
enum TeamSelectRating : int32_t {
    TEAMSELECT_RATING_DEFENCE = 0,
    TEAMSELECT_RATING_OFFENCE = 1,
    TEAMSELECT_RATING_OVERALL = 2,
};

enum TeamSelectSlide : int32_t {
    TEAMSELECT_SLIDE_REST = 0,
    TEAMSELECT_SLIDE_LEFT = 1,    // toward smaller offsets
    TEAMSELECT_SLIDE_RIGHT = 2,   // toward larger offsets
};

struct TeamSelectState {
    Ptr32<TeamRecord> awayTeam;
    int32_t awayId;
    Ptr32<TeamRecord> homeTeam;
    int32_t homeId;
    int32_t awayConference;   // 0..31, or 32 for every team
    int32_t homeConference;
    int32_t rowFocus[2];      // TeamSelectRow; index 0 away, 1 home
    int32_t playersPerSide;
    int32_t homeCount;
    int32_t awayCount;
    int32_t conferenceMemory[2][kTeamSelectConferenceEntries];   // team ids, index 0 away, 1 home
    int32_t memoryFilled;
    float ratingCache[kTeamSelectRatedTeams][2];   // offence, defence
    int32_t cacheValid;
    float ratingTarget[2][3];   // side block 0 home, 1 away; TeamSelectRating
    float ratingShown[2][3];
    int32_t iconOffset[kTeamSelectControllers];
    int32_t iconTarget[kTeamSelectControllers];
    int32_t slide[kTeamSelectControllers];   // TeamSelectSlide
    int32_t present[kTeamSelectControllers];   // controller indices, -1 empty
    int32_t presentCount;
    int32_t pulse;
    int32_t pulseFalling;
};

// The screen's one record, for the screens that share its bars and the tests.
TeamSelectState* TeamSelect_GetState();

void TeamSelect_OnEnter(ShellObject* shell);
void TeamSelect_OnUpdate(ShellObject* shell);
void TeamSelect_OnDeactivate(ShellObject* shell);

// One controller's input. `team` is the team of the side the controller's
// icon rests on (null while it slides or stands in the centre) and receives
// the side's new team. 0 when the frame's input must stop (START was
// pressed), else 1.
int TeamSelect_HandleController(ShellObject* shell, int controller, TeamRecord** team);
int TeamSelect_GetControllerTeamSide(int controller);
int TeamSelect_IsRowHighlighted(int row, int side);

TeamRecord* TeamSelect_NextConference(int side);
TeamRecord* TeamSelect_PrevConference(int side);
TeamRecord* TeamSelect_NextTeam(TeamRecord* team, int side);
TeamRecord* TeamSelect_PrevTeam(TeamRecord* team, int side);
void TeamSelect_RandomMatchup();
void TeamSelect_RandomTeam(int side);

// The rating bars; the career's side select shares them.
void TeamSelect_PrepareRatings();
void TeamSelect_SetRatingTargets(int homeId, int awayId);
void TeamSelect_GlideRatings();
float TeamSelect_GetRating(int side, int kind);
void TeamSelect_InvalidateRatings();

void TeamSelect_ResetController(int controller);
void TeamSelect_DrawControllerSlot(ShellLayer* layer, int slot);
void TeamSelect_DrawChallengeUser(ShellLayer* layer, int controller);
void TeamSelect_DrawPulse(ShellLayer* layer);
void TeamSelect_DrawUpperWideText(ShellLayer* layer, const ZkWChar* text);

// The controllers' icons of a team select state (this screen's or the
// career's side select): a controller leaves a side for the centre or joins
// a side with room (TEAMSELECT_SLIDE_LEFT or _RIGHT), slides a step, and the
// sides' counts are taken from the set-up's controller sides.
void TeamSelect_MoveIcon(TeamSelectState* state, int controller, int direction);
void TeamSelect_AdvanceIcon(TeamSelectState* state, int controller);
void TeamSelect_RecountSides(TeamSelectState* state);
// An icon target's side; any other target than the two sides and the centre
// is logged and read as the centre.
int TeamSelect_SideOfTarget(int target);
// The conference's name, the two longest set against the screen's edge.
void TeamSelect_DrawConferenceName(ShellLayer* layer, int conference, int side);
// A rating bar layer, "defa" .. "ovrh", from the shared rating state.
void TeamSelect_DrawRatingBar(ShellLayer* layer);

// START: writes the game's set-up by the front end's game mode and starts
// the game where the mode plays one; always 0.
int TeamSelect_Confirm(ShellObject* shell);
// The settings START writes for the front end's game mode: 1 when the mode
// plays its game from here, 0 (nothing written) when it does not or the
// score challenge's check declined.
int TeamSelect_WriteGameSettings();

// The pressed-or-repeated mask that makes every team selectable.
extern const uint32_t kTeamSelectAllTeamsButtons;
