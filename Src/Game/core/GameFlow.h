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

void Game_FlowDrawTexturedQuad(ZkTexture* texture, uint32_t color, const float corner1[3],
                               const float corner2[3], const float texel1[2], const float texel2[2]);
void Game_FlowDrawHeaderLine();
void Game_FlowDrawButtonBar(GameFlowStack* stack, int helpPlacement);

int Game_CopyWideToNarrow(char* dst, const ZkWChar* src);
int Game_CopyNarrowToWide(ZkWChar* dst, const char* src);
