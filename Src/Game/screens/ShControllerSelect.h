// The in-game controller select: every plugged-in controller's icon stands
// in the centre (watching), on the right (home) or on the left (away) and
// moves between them with left and right; leaving hands the controllers to
// the players on the court.
#pragma once

#include <cstdint>

struct ShellLayer;
struct ShellObject;
struct ShellScreen;
struct TeamRecord;

constexpr int kCtrlSelectControllers = 16;
constexpr int kCtrlSelectHomeOffset = 57;
constexpr int kCtrlSelectAwayOffset = -57;
constexpr int kCtrlSelectStep = 11;

enum CtrlSelectSlide : int32_t {
    CTRLSELECT_SLIDE_REST = 0,
    CTRLSELECT_SLIDE_DOWN = 1,   // toward smaller offsets
    CTRLSELECT_SLIDE_UP = 2,     // toward larger offsets
};

// The team a controller's icon is headed for.
enum CtrlSelectTeamType : int32_t {
    CTRLSELECT_TEAM_AWAY = 0,
    CTRLSELECT_TEAM_HOME = 1,
    CTRLSELECT_TEAM_NONE = 2,
};

struct CtrlSelectState {
    int32_t offset[kCtrlSelectControllers];
    int32_t target[kCtrlSelectControllers];
    int32_t direction[kCtrlSelectControllers];   // CtrlSelectSlide
    int32_t slotMap[kCtrlSelectControllers];     // controller per icon slot, -1 empty
    int32_t presentCount;
    int32_t homeCount;
    int32_t awayCount;
    int32_t playersPerSide;
    TeamRecord* awayTeam;
    TeamRecord* homeTeam;
    int32_t closing;
};

// What the screen asks of network play, set by the game at start-up: whether
// a controller may play in a network game. The default lets every one.
struct CtrlSelectOnline {
    int (*isNetworkGame)();
    int (*isEnabled)();
};
void CtrlSelect_SetOnline(const CtrlSelectOnline* online);


CtrlSelectState* CtrlSelect_GetState();
void CtrlSelect_OnEnter(ShellObject* shell);
void CtrlSelect_OnUpdate(ShellObject* shell);
// One present controller's newly pressed buttons.
void CtrlSelect_HandleController(ShellObject* shell, int controller);
int CtrlSelect_GetTeamType(int controller);

// Players a side takes in the front end's game mode: five, or the street
// game's two to four.
int FrontEnd_GetPlayersPerSide();
// The street game's side for its mode option 0, 1, 2 (two to four), else five.
int FrontEnd_StreetPlayersPerSide(int streetMode);
// A controller icon slot of a layer whose texture's first texel row holds the
// slots' colours: opaque and shifted across when a controller holds the
// slot, faint at its place when it is empty.
void FrontEnd_DrawControllerSlotIcon(ShellLayer* layer, int slot, int occupied, float shift);
