// The game-flow screen stack: constant screen descriptors with event tables
// of actions, one stack of up to 32 screens, events sent to its top screen.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"
#include "Game/gfx/zkview.h"

struct GameFlowStack;
struct GameFlowScreen;
struct ZkFont;
struct ZkScene;
struct ZkTexture;

enum GameFlowEvent : int32_t {
    kFlowEnter = 0,
    kFlowInit = 1,
    kFlowLeave = 2,
    kFlowUpdate = 3,
    kFlowDraw2 = 4,
    kFlowDraw3 = 5,
    kFlowDraw1 = 6,
    kFlowAdvance = 7,
    kFlowBack = 8,
    kFlowCross = 9,
    kFlowCircle = 10,
    kFlowR1 = 11,
    kFlowL1 = 12,
    kFlowR2 = 13,
    kFlowL2 = 14,
    kFlowOptionEnabled = 15,
    kFlowOptionDisabled = 16,
    kFlowOptionSet = 17,
    kFlowOptionCleared = 18,
    kFlowLoad = 23,
    kFlowUnload = 24,
    kFlowTableEnd = 25,
};

enum GameFlowActionType : int32_t {
    kFlowCallStack = 0,
    kFlowCallStackArg = 1,
    kFlowCallVoid = 2,
    kFlowCallValue = 3,
    kFlowCallTime = 4,
    kFlowCallVoid2 = 5,
    kFlowPop = 6,
    kFlowInsertBelow = 7,
    kFlowGoto = 8,
    kFlowPush = 9,
    kFlowCollapse = 10,
    kFlowActionEnd = 11,
};

struct GameFlowAction {
    int32_t type;
    void (*fnStack)(GameFlowStack* stack);
    void (*fnStackArg)(GameFlowStack* stack, void* argument);
    void (*fnVoid)();
    void (*fnValue)(int32_t value);
    void (*fnTime)(float seconds);
    void (*fnVoid2)();
    int32_t value;
    const GameFlowScreen* screen;
};

struct GameFlowEventEntry {
    int32_t event;
    const GameFlowAction* actions;
};

typedef int (*GameFlowHandler)(GameFlowStack* stack, int event);

struct GameFlowGridEntry {
    const void* grid;
    float values[4];
};

struct GameFlowScreen {
    const ZkWChar* title;
    const GameFlowEventEntry* events;
    GameFlowHandler fallback;
    const ZkWChar* helpText;
    const void* optionList;
    const GameFlowGridEntry* gridList;
    int32_t backAllowed;
    int32_t optionsButton;
    int32_t advanceAllowed;
    int32_t drawBackground;
    int32_t drawGreenBackground;
};

// The constant descriptor of an option; its second word is the label.
struct GameFlowOptionDesc {
    int32_t family;
    const ZkWChar* label;
};

struct GameFlowOption {
    int32_t family;
    const GameFlowOptionDesc* desc;
    int32_t enabled;
    int32_t value;
    int32_t familyWords[4];
};

constexpr int kGameFlowMaxScreens = 32;
constexpr int kGameFlowMaxOptions = 32;

struct GameFlowGrid {
    const void* source;
    float values[4];
    int32_t selected;
};

struct GameFlowStack {
    ZkFont* fonts[3];
    const ZkWChar* title;
    int32_t controller;
    int (*inputFilter)(GameFlowStack* stack, int zero, int controller);
    float buttonBar[3][3];          // back, advance, help: x, y, depth
    const ZkWChar* labels[4];       // back, advance, help, options
    int32_t flags[3];
    float frameTime;
    int32_t topIndex;
    int32_t optionCount;
    const GameFlowScreen* screens[kGameFlowMaxScreens];
    GameFlowOption options[kGameFlowMaxOptions];
    GameFlowGrid grids[2];
    // Words of the screen families (highlight, scroll position, current grid).
    int32_t familyWords[16];
    ZkView screenView;
    ZkView sceneView;
    ZkScene* background;
    ZkTexture* buttonIcons;
    ZkTexture* yellowArrows;
    ZkScene* greenBackground;
};

extern GameFlowStack g_GameFlow;

// The work of a screen family, called by its fallback handler.
struct GameFlowFamily {
    void (*enter)(GameFlowStack* stack);
    void (*leave)(GameFlowStack* stack);
    void (*update)(GameFlowStack* stack);
    void (*draw)(GameFlowStack* stack);
    void (*advance)(GameFlowStack* stack);
    void (*button[6])(GameFlowStack* stack);   // CROSS, CIRCLE, R1, L1, R2, L2
    void (*optionChanged)(GameFlowStack* stack, int event);
};

int Game_FlowCreate(GameFlowStack* stack, const GameFlowScreen* first);
int Game_FlowDispatch(GameFlowStack* stack, void* argument, int event);
void Game_FlowUpdate(GameFlowStack* stack, float dt);
void Game_FlowDraw(GameFlowStack* stack);
void Game_FlowPush(GameFlowStack* stack, const GameFlowScreen* screen);
void Game_FlowPop(GameFlowStack* stack);
void Game_FlowPopTo(GameFlowStack* stack, const GameFlowScreen* screen);
void Game_FlowGoto(GameFlowStack* stack, const GameFlowScreen* screen);
int Game_FlowInsertBelowTop(GameFlowStack* stack, const GameFlowScreen* screen);
void Game_FlowCollapse(GameFlowStack* stack);
void Game_FlowUnloadTop(GameFlowStack* stack);
int Game_FlowHasEventActions(GameFlowStack* stack, int event);
void Game_FlowEnableOption(GameFlowStack* stack, const ZkWChar* label);
void Game_FlowDisableOption(GameFlowStack* stack, const ZkWChar* label);
int Game_FlowSetOptionValue(GameFlowStack* stack, const ZkWChar* label, int32_t value);
const GameFlowScreen* Game_FlowGetTop(const GameFlowStack* stack);

void Game_FlowInitScreen(GameFlowStack* stack);
void Game_FlowPollButtons(GameFlowStack* stack);
int Game_FlowDefaultHandler(GameFlowStack* stack, int event);
int Game_FlowGridMenuHandler(GameFlowStack* stack, int event);
int Game_FlowRadialMenuHandler(GameFlowStack* stack, int event);
int Game_FlowOptionListHandler(GameFlowStack* stack, int event);

void Game_FlowDrawTexturedQuad(ZkTexture* texture, uint32_t color, const float corner1[3],
                               const float corner2[3], const float texel1[2], const float texel2[2]);
void Game_FlowDrawBars(int topPlacement);
void Game_FlowDrawHeaderLine();
void Game_FlowDrawButtonBar(GameFlowStack* stack, int helpPlacement);
void Game_FlowDrawGameLogo();

int Game_CopyWideToNarrow(char* dst, const ZkWChar* src);
int Game_CopyNarrowToWide(ZkWChar* dst, const char* src);
