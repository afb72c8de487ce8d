/*
 * Defines the menu families and the idle screen of the game-flow stack as constant tables. Only
 * the radial family fills in a function, which passes the stack's frame time to the Shell; the
 * idle screen applies the stack's view on entry.
 */
#include "Game/screens/FlowFamilies.h"

#include "Game/core/GameTypes.h"
#include "Game/gfx/zkview.h"
#include "Game/shell/ShellServices.h"

const GameFlowFamily g_GridMenuFamily = {};
namespace {

// Keeps the Shell's in-game screens running under the game-flow screen.
void ShellHostUpdate(GameFlowStack* stack) { Shell_Update(g_Shell, stack->frameTime); }

} // namespace

const GameFlowFamily g_RadialMenuFamily = {nullptr, nullptr, ShellHostUpdate, nullptr, nullptr, {}, nullptr};
const GameFlowFamily g_OptionListFamily = {};

namespace {

void IdleEnter(GameFlowStack* stack) { ZkView_Apply(&stack->screenView); }

// The end row closes the list, so further actions belong above it.
const GameFlowAction kIdleEnter[] = {
    {kFlowCallStack, IdleEnter, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
    {kFlowActionEnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};

const GameFlowEventEntry kIdleEvents[] = {
    {kFlowEnter, kIdleEnter},
    {kFlowTableEnd, nullptr},
};

} // namespace

const GameFlowScreen g_IdleFlowScreen = {nullptr, kIdleEvents, nullptr, nullptr, nullptr, nullptr,
                                         0,       0,           0,       0,       0};
