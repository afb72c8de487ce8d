/*
 * Moves screens on and off a set of stacks and tells them what happened. In each stack, top is the
 * index of the last occupied slot, -1 when empty. Pushing and popping work on the current stack
 * and send their events to whichever screen is on top at that moment, so events and index changes
 * are interleaved on purpose. Clearing can work on a stack that is not current and therefore
 * addresses its screens directly. One switch, shared by the whole file, silences the events.
 */
#include "Game/shell/ShellStack.h"

#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/shell/Shell.h"

namespace {

int gs_bShellStackEvents = 1;

// The top screen hears of it through the Shell, which finds it in the
// current stack at the moment of sending: the order of the steps decides
// who receives each event.
void SendToTop(int event)
{
    if (gs_bShellStackEvents)
        Shell_SendEventToTop(event);
}

void PopTop(ShellStack* stack)
{
    // The leaving screen must hear both events while it is still on top; only after the index
    // drops can the uncovered one be reached. With A below B: B gets DEACTIVATE and LEAVE, then A
    // gets ACTIVATE. The stack passed in has to be the current one, since the events go there.
    SendToTop(SHELL_EVENT_DEACTIVATE);
    SendToTop(SHELL_EVENT_LEAVE);
    stack->screens[stack->top] = nullptr;
    --stack->top;
    if (stack->top >= 0)
        SendToTop(SHELL_EVENT_ACTIVATE);
}

} // namespace

void ShellStack_Init(ShellStackSet* set)
{
    gs_bShellStackEvents = 1;
    set->current = SHELL_STACK_NONE;
    for (ShellStack& stack : set->stacks)
        stack.top = -1;
}

void ShellStack_EnableEvents(int on) { gs_bShellStackEvents = on ? 1 : 0; }
int ShellStack_AreEventsEnabled() { return gs_bShellStackEvents; }
void ShellStack_SetCurrent(ShellStackSet* set, int index) { set->current = index; }
int ShellStack_GetCurrent(const ShellStackSet* set) { return set->current; }

ShellStack* ShellStack_GetStack(ShellStackSet* set, int index)
{
    if (!set || index < 0 || index >= kShellStackCount)
        return nullptr;
    return &set->stacks[index];
}

ShellStack* ShellStack_GetCurrentStack(ShellStackSet* set)
{
    // The stored index was not checked when set; GetStack does that here and answers null outside
    // the range.
    return set ? ShellStack_GetStack(set, set->current) : nullptr;
}

ShellScreen* ShellStack_GetScreenAt(const ShellStack* stack, int index)
{
    // The index is checked against the depth, not against top, so callers wanting an occupied slot
    // compare with top first.
    if (!stack || index < 0 || index >= kShellStackDepth)
        return nullptr;
    return stack->screens[index];
}

ShellScreen* ShellStack_GetTop(ShellStackSet* set)
{
    ShellStack* stack = ShellStack_GetCurrentStack(set);
    if (!stack || stack->top < 0)
        return nullptr;
    return ShellStack_GetScreenAt(stack, stack->top);
}

void ShellStack_Push(ShellStackSet* set, ShellScreen* screen)
{
    ShellStack* stack = ShellStack_GetCurrentStack(set);
    if (!stack || stack->top >= kShellStackDepth - 1)
        return;
    // The covered screen is told before the index moves, because afterwards the events reach the
    // new one.
    if (stack->top >= 0)
        SendToTop(SHELL_EVENT_DEACTIVATE);
    ++stack->top;
    stack->screens[stack->top] = screen;
    SendToTop(SHELL_EVENT_ENTER);
    SendToTop(SHELL_EVENT_ACTIVATE);
}

void ShellStack_Pop(ShellStackSet* set)
{
    ShellStack* stack = ShellStack_GetCurrentStack(set);
    if (!stack || stack->top < 0) {
        Game_DebugPrintf("Warning: No shell screen to pop!\n");
        return;
    }
    PopTop(stack);
}

void ShellStack_PopTo(ShellStackSet* set, ShellScreen* target)
{
    ShellStack* stack = ShellStack_GetCurrentStack(set);
    if (!stack || stack->top < 0) {
        Game_DebugPrintf("Warning: No shell screen to pop TO!\n");
        return;
    }
    // A target already on top is not popped or entered again; it just gets another ACTIVATE.
    if (stack->screens[stack->top] == target) {
        SendToTop(SHELL_EVENT_ACTIVATE);
        return;
    }
    // Screens in between are uncovered for a moment: going from C over B to A, B gets ACTIVATE
    // before its own DEACTIVATE and LEAVE. A target that is not in the stack empties it.
    while (stack->top >= 0 && stack->screens[stack->top] != target)
        PopTop(stack);
}

void ShellStack_ClearStack(ShellStack* stack)
{
    if (!stack)
        return;
    for (; stack->top >= 0; --stack->top) {
        if (stack->top >= kShellStackDepth)
            continue;   // a corrupt top index: nothing stored there
        ShellScreen* screen = stack->screens[stack->top];
        // Sent to the screen itself, since this stack need not be the current one. Screens
        // uncovered on the way down get no ACTIVATE, unlike with popping.
        if (gs_bShellStackEvents) {
            Shell_SendEvent(screen, SHELL_EVENT_DEACTIVATE);
            Shell_SendEvent(screen, SHELL_EVENT_LEAVE);
        }
        stack->screens[stack->top] = nullptr;
    }
    stack->top = -1;
}

void ShellStack_ClearCurrent(ShellStackSet* set) { ShellStack_ClearStack(ShellStack_GetCurrentStack(set)); }

void ShellStack_Copy(ShellStackSet* set, int from, int to)
{
    ShellStack* source = ShellStack_GetStack(set, from);
    ShellStack* dest = ShellStack_GetStack(set, to);
    // Copying a stack onto itself must stop here, as clearing the destination would empty the
    // source.
    if (!source || !dest || source == dest)
        return;
    gs_bShellStackEvents = 0;
    ShellStack_ClearStack(dest);
    gs_bShellStackEvents = 1;
    dest->top = source->top;
    for (int i = 0; i <= source->top && i < kShellStackDepth; ++i)
        dest->screens[i] = source->screens[i];
}

int ShellStack_PrintCurrent(const ShellStackSet* set, char* out, int size)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    int used = ZkString_PrintfMax(out, size, "screens");
    if (set && set->current >= 0 && set->current < kShellStackCount) {
        const ShellStack& stack = set->stacks[set->current];
        // An id takes at most 12 characters, the space and a number such as -2147483648, so the
        // loop goes on only while those and the closing zero fit.
        for (int i = 0; i <= stack.top && i < kShellStackDepth && used < size - 12; ++i)
            if (stack.screens[i])
                used += ZkString_PrintfMax(out + used, size - used, " %d", int(stack.screens[i]->id));
    }
    if (used < size - 1)
        used += ZkString_PrintfMax(out + used, size - used, "\n");
    return used;
}
