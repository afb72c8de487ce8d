// The game-flow screen stack: constant screen descriptors with event tables
// of actions, one stack of up to 32 screens, events sent to its top screen.
#pragma once

#include <cstdint>

#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkview.h"

struct GameFlowStack;
struct GameFlowScreen;
struct ZkFont;
struct ZkScene;
struct ZkTexture;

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

struct GameFlowGridEntry {
    const void* grid;
    float values[4];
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

void Game_FlowDrawTexturedQuad(ZkTexture* texture, uint32_t color, const float corner1[3],
                               const float corner2[3], const float texel1[2], const float texel2[2]);
void Game_FlowDrawBars(int topPlacement);
void Game_FlowDrawHeaderLine();
void Game_FlowDrawButtonBar(GameFlowStack* stack, int helpPlacement);
void Game_FlowDrawGameLogo();

int Game_CopyWideToNarrow(char* dst, const ZkWChar* src);
int Game_CopyNarrowToWide(ZkWChar* dst, const char* src);
