// What an offensive player is doing, read off the drive and screen
// behaviours on his stack (searched from the top; never changed): for the
// look-at code, the defence, the tactics, the heuristics and the message
// handling.
#pragma once

#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"

struct SimEntity;

// The data word of the screen behaviours that names the screened team-mate.
constexpr int kBhvScreenedTeammateWord = 17;

// In a post move, or holding the ball with a drive finish, spot-up or rim
// attack on his stack.
int Bhv_IsAttackingBasket(const SimEntity* entity);
int Bhv_IsInAnyDrive(const SimEntity* entity);
// In a shot move, or holding the ball with a drive finish on his stack.
int Bhv_IsShootingOrFinishingDrive(const SimEntity* entity);
int Bhv_IsInFrontOfDefender(const SimEntity* entity);
int Bhv_IsInScreenCut(const SimEntity* entity);
int Bhv_IsHoldingScreenOnTop(const SimEntity* entity);
// The offence-state reset's hooks: nothing to reset.
void Bhv_ResetDriveState();
void Bhv_ResetScreenState();
