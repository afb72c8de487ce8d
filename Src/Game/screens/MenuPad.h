// The pad's button masks as the front end's menus read them: the Shell's
// names, and the direction pad's own up and down.
#pragma once

#include <cstdint>

#include "Game/shell/ShellTypes.h"

constexpr uint32_t kMenuPadStart = kShellButtonStart;
constexpr uint32_t kMenuPadUp = 1u << 4;
constexpr uint32_t kMenuPadDown = 1u << 6;
constexpr uint32_t kMenuPadL1 = kShellButtonL1;
constexpr uint32_t kMenuPadR1 = kShellButtonR1;
constexpr uint32_t kMenuPadL2 = 1u << 8;
constexpr uint32_t kMenuPadR2 = 1u << 9;
constexpr uint32_t kMenuPadTriangle = kShellButtonTriangle;
constexpr uint32_t kMenuPadCircle = kShellButtonCircle;
constexpr uint32_t kMenuPadCross = kShellButtonCross;
// Up and down from the direction buttons or the left stick.
constexpr uint32_t kMenuPadDirUp = kShellButtonUp;
constexpr uint32_t kMenuPadDirDown = kShellButtonDown;
constexpr uint32_t kMenuPadAnyUp = kMenuPadUp | kMenuPadDirUp;
constexpr uint32_t kMenuPadAnyDown = kMenuPadDown | kMenuPadDirDown;
// The right stick pushed right or left.
constexpr uint32_t kMenuPadRightStickRight = 0x20000u;
constexpr uint32_t kMenuPadRightStickLeft = 0x80000u;
constexpr uint32_t kMenuPadRightStickAcross = kMenuPadRightStickRight | kMenuPadRightStickLeft;
constexpr int kMenuControllers = 16;
