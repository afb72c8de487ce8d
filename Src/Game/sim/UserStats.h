// Per-controller user statistics of a game.
#pragma once

void UserStats_Init();
