// The pad's button masks as the front end's menus read them.
#pragma once

#include <cstdint>

constexpr uint32_t kMenuPadStart = 1u << 3;
constexpr uint32_t kMenuPadUp = 1u << 4;
constexpr uint32_t kMenuPadDown = 1u << 6;
constexpr uint32_t kMenuPadL1 = 1u << 10;
constexpr uint32_t kMenuPadR1 = 1u << 11;
constexpr uint32_t kMenuPadTriangle = 1u << 12;
constexpr uint32_t kMenuPadCircle = 1u << 13;
constexpr uint32_t kMenuPadCross = 1u << 14;
// Up and down from the direction buttons or the left stick.
constexpr uint32_t kMenuPadDirUp = 1u << 24;
constexpr uint32_t kMenuPadDirDown = 1u << 26;
constexpr uint32_t kMenuPadAnyUp = kMenuPadUp | kMenuPadDirUp;
constexpr uint32_t kMenuPadAnyDown = kMenuPadDown | kMenuPadDirDown;
constexpr int kMenuControllers = 16;
