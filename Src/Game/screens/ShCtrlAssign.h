// The controller assignment strip of the game-flow set-up screens: one icon
// per plugged-in controller in the centre (x 320), on the home side (480) or
// the away side (160), with a tag naming the user profile it plays as. Left
// and right slide an icon between the places, L2 and R2 step the profiles.
// Four "Controller Assign" game-flow screens show the strip on its own.
#pragma once

#include <cstdint>

struct GameFlowScreen;
struct GameFlowStack;
struct UserRecord;
struct ZkTexture;

constexpr int kCtrlAssignControllers = 16;
constexpr float kCtrlAssignCentreX = 320.0f;
constexpr float kCtrlAssignHomeX = 480.0f;
constexpr float kCtrlAssignAwayX = 160.0f;
constexpr float kCtrlAssignSlideSeconds = 0.25f;

enum CtrlAssignSide : int32_t {
    CTRLASSIGN_SIDE_CENTRE = 0,
    CTRLASSIGN_SIDE_HOME = 1,
    CTRLASSIGN_SIDE_AWAY = 2,
};

struct CtrlAssignController {
    int32_t side;   // CtrlAssignSide, mirrors the set-up's side
    float slideStartX;
    float slideTargetX;
    float slideStartTime;
    float slideEndTime;
    int32_t sliding;
    float x, y;
    float scale;
    UserRecord* user;
    int32_t userChanged;
};

struct CtrlAssignState {
    CtrlAssignController controllers[kCtrlAssignControllers];
    ZkTexture* texture;   // "controller", or null: no icons drawn
    float halfWidth;
    int32_t assignActive;
    int32_t mode;   // 1 or 2
    int32_t sidesAtEntry;
};

CtrlAssignState* CtrlAssign_GetState();

void CtrlAssign_Init();
void CtrlAssign_Reset();
void CtrlAssign_PlaceController(int controller);
void CtrlAssign_Update(float dt);
void CtrlAssign_UpdateController(int controller);
void CtrlAssign_Draw(GameFlowStack* stack);
void CtrlAssign_DrawController(int controller, ZkTexture* arrows, float y, float scale);
void CtrlAssign_DrawIcon(int controller, float scale);
int CtrlAssign_CountOnSides();
int CtrlAssign_CountPresent();
int CtrlAssign_CountPresentOnSide(int side);
// Five, or the street game's two to four.
int CtrlAssign_PlayersPerSide();

// The four "Controller Assign" screens: the first two start the game on
// START (the career opens the second before its games), the last two go back.
extern const GameFlowScreen g_CtrlAssignScreen1;
extern const GameFlowScreen g_CtrlAssignScreen2;
extern const GameFlowScreen g_CtrlAssignScreen3;
extern const GameFlowScreen g_CtrlAssignScreen4;
