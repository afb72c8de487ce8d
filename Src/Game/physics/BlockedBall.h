// A blocker's hand meeting the ball: the ball is knocked away from the
// basket, and a shot in flight is blocked, or goaltended when the rules say
// so. The block moves install it as the contact callback of the blocker's
// collision shapes.
#pragma once

#include <cstdint>

struct SimBall;
struct SimEntity;

// The last entity whose hand knocked the ball this way.
extern SimEntity* g_LastBlocker;

// Shape bits of the contact: 19 and 26 the wrists, 18 and 25 the forearms.
void Phy_DeflectBlockedBall(SimEntity* blocker, SimBall* ball, uint32_t shapeBits);
