// The in-game pause menu (screen 900), the coaching menu (940), the quit
// menu (907) and the static page 933.
#pragma once

struct ShellObject;
struct SimTeam;

constexpr int kPauseMenuItems = 9;
enum PauseMenuItem : int {
    kPauseItemReplay = 0,
    kPauseItemControllers = 1,
    kPauseItemOptions = 2,
    kPauseItemTimeout = 3,
    kPauseItemSubstitutions = 4,
    kPauseItemCoaching = 5,
    kPauseItemStatistics = 6,
    kPauseItemCamera = 7,
    kPauseItemQuit = 8,
};
constexpr int kCoachItemPlayerLock = 6;

// The team of the controller that owns the menus, or null without an owner
// or for an owner on no side.
SimTeam* ShPauseMenu_GetOwnerTeam();
// The side the menus' owner edits: 1 (away) for a controller on side 2, else
// 0 (home). A pause without an owner (-1) reads as home and looks nothing up
// in the setup for it.
int ShPauseMenu_GetOwnerSideIndex();
// 1 for input of the menus' owner, or of any controller while nobody owns
// them.
int ShPauseMenu_IsOwnerInput(int controller);
// Which of the nine items the game offers now (applied at entry and every
// frame while the menu is up).
void ShPauseMenu_ApplyRules();
int ShPauseMenu_GetSelection();
int ShPauseMenu_IsItemEnabled(int item);
int ShPauseMenu_IsActive();
int ShCoachMenu_GetSelection();
int ShCoachMenu_IsItemEnabled(int item);
int ShQuitMenu_GetSelection();
// The quit menu's "quit": in a network game asks first (unless the network
// forced the pause), then ends the game: the menus close, the pause host is
// popped and the game unloads itself back to the front end.
void ShQuitMenu_QuitGame(ShellObject* shell);
