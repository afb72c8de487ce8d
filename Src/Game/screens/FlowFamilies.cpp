#include "Game/screens/FlowFamilies.h"

#include "Game/core/GameTypes.h"
#include "Game/gfx/zkview.h"

const GameFlowFamily g_GridMenuFamily = {};
const GameFlowFamily g_RadialMenuFamily = {};
const GameFlowFamily g_OptionListFamily = {};

namespace {

void IdleEnter(GameFlowStack* stack) { ZkView_Apply(&stack->screenView); }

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
