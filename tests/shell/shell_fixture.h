// Screens that write down every event they receive, on a fresh shell object
// with the front-end stack current.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"

namespace shelltest {

inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

inline const char* EventName(int event)
{
    static const char* const names[] = {"enter", "leave", "update", "draw", "activate", "deactivate", "input", "layer"};
    return event >= 0 && event < 8 ? names[event] : "?";
}

// Screen N's callback: notes "N:event" (and the index of input and layer
// events), then does what the Shell's default callback does.
template <int N>
int32_t Note(ShellObject* shell, int32_t event, int32_t index)
{
    std::string line = std::to_string(N) + ":" + EventName(event);
    if (event == SHELL_EVENT_INPUT || event == SHELL_EVENT_DRAW_LAYER)
        line += "#" + std::to_string(index);
    Log().push_back(line);
    return Shell_DefaultScreenCallBack(shell, event, index);
}

inline ShellScreen g_Screens[] = {
    {nullptr, Note<0>, 100}, {nullptr, Note<1>, 101}, {nullptr, Note<2>, 102},
    {nullptr, Note<3>, 103}, {nullptr, Note<4>, 104},
};
inline ShellScreenMapEntry g_Map[] = {
    {100, &g_Screens[0], 7}, {101, &g_Screens[1], 0}, {102, &g_Screens[2], 0},
    {103, &g_Screens[3], 0}, {104, &g_Screens[4], 0}, {-1, nullptr, 0},
};

class ShellScreens : public testing::Test {
protected:
    void SetUp() override
    {
        Log().clear();
        for (ShellScreen& s : g_Screens) {
            s.events = nullptr;
            s.layers = nullptr;
            s.layerCount = 0;
            s.showsBackground = 0;
        }
        shell = g_Shell;
        Shell_SetShell(shell);
        Shell_InitViews(shell);
        shell->enterHook = nullptr;
        shell->frameHook = nullptr;
        shell->layerDrawHook = nullptr;
        shell->profileColors = nullptr;
        ShellStack_Init(&shell->stacks);
        ShellStack_SetCurrent(&shell->stacks, SHELL_STACK_FRONT_END);
        Shell_SetScreenMap(g_Map);
        Shell_SetInGame(0);
        Shell_SetTransitionState(SHELL_TRANSITION_IDLE);
        Shell_EnableWidgetInput(1);
        Shell_EnableControllerLock(0);
        // The strip rests: its target seen, so a new one waits a frame.
        Shell_SetInfoBarTargetY(Shell_GetInfoBarY());
        Shell_SlideInfoBar();
    }
    void TearDown() override
    {
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&shell->stacks, i));
        ShellStack_EnableEvents(1);
        Shell_SetScreenMap(nullptr);
        Shell_SetTransitionState(SHELL_TRANSITION_IDLE);
        Shell_SetShell(nullptr);
    }
    // Pushes screens (by index) with their events, then forgets the log.
    void Stack(std::initializer_list<int> screens)
    {
        for (int s : screens)
            ShellStack_Push(&shell->stacks, &g_Screens[s]);
        Log().clear();
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(Log());
        return out;
    }
    int Depth() { return ShellStack_GetCurrentStack(&shell->stacks)->top + 1; }
    ShellScreen* Top() { return ShellStack_GetTop(&shell->stacks); }

    ShellObject* shell = nullptr;
};

using Events = std::vector<std::string>;

} // namespace shelltest
