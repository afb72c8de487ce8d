// RECORDS
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/core/zktypes.h"
#include "Platform/ee/ee_memory.h"

struct ShellDialogLayout {
    float centreX;
    float centreY;
    float width;
    float height;
    float fadeSeconds;
};

struct ShellButton {
    const ZkWChar* label;   // an empty label ends the list
    int32_t value;
};

constexpr int kShellMessageLength = 256;

struct ShellMessageBox {
    ZkWChar text[kShellMessageLength];   // the callback may rewrite it
    const ShellButton* buttons;
    int32_t selected;
    int32_t controller;
};

// Keeps the box open while it answers 1.
typedef int (*ShellMessageBoxUpdate)(ShellMessageBox* box);

struct Shell {
    int32_t topScreen;      // id of the top screen, -1 when none
    int32_t depth;
    int32_t screens[32];
    float frameTime;
    int32_t lockedController;
    int32_t widgetInput;
};
