#include "Game/screens/ShVersus.h"

namespace {
constexpr int kVersusEndState = 8;
int s_state = kVersusEndState;
} // namespace

int ShVersus_IsFinished() { return s_state == kVersusEndState ? 1 : 0; }

void ShVersus_SetState(int state) { s_state = state; }
