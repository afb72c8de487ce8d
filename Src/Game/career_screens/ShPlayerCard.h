// Screen 101: the recruit player card. One prospect in full, and what the
// user does with him: contacts from the recruit list, scouting from the
// scouting list, accepting his commitment from the board.
#pragma once

#include <cstdint>

struct Prospect;
struct ShellObject;

// The card's dialogs.
constexpr int kPlayerCardNoPointsDialog = 0;
constexpr int kPlayerCardNothingAllowedDialog = 1;
constexpr int kPlayerCardContactDialog = 2;
constexpr int kPlayerCardCommittedDialog = 5;
constexpr int kPlayerCardScoutDialog = 38;
constexpr int kPlayerCardNoActionsDialog = 39;
constexpr int kPlayerCardScoutedDialog = 40;
constexpr int kPlayerCardSignDialog = 43;
constexpr int kPlayerCardNoSlotDialog = 45;

constexpr int kPlayerCardContactKinds = 4;
constexpr int kPlayerCardCheapestContact = 5;

// One contact kind: the bit the week must allow and its price in points.
struct RecruitContactAction {
    int mask;
    int cost;
};
extern const RecruitContactAction kRecruitContactActions[kPlayerCardContactKinds];

void ShPlayerCard_Enter(ShellObject* shell);
void ShPlayerCard_BecameTop(ShellObject* shell);
void ShPlayerCard_StoppedBeingTop(ShellObject* shell);
void ShPlayerCard_Update(ShellObject* shell);
void ShPlayerCard_DrawOverlay(ShellObject* shell);
void ShPlayerCard_HandleInput(ShellObject* shell, int32_t controller);

void ShPlayerCard_OpenContactDialog();
void ShPlayerCard_OnContactItemChanged(int32_t item, int32_t count, const int32_t* states, void* data);
void ShPlayerCard_OnContactAnswer(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
void ShPlayerCard_OpenScoutDialog();
void ShPlayerCard_OnScoutItemChanged(int32_t item, int32_t count, const int32_t* states, void* data);
void ShPlayerCard_OnScoutAnswer(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
void ShPlayerCard_OpenSignDialog();
void ShPlayerCard_OnSignAnswer(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);

// The width of a meter layer covered in black for a standing: the part of
// the interest (truncated, held to 0..100) that is missing.
int ShPlayerCard_GetMeterCover(int width, float standing);
// The open slots of the current user team's next-season roster.
int ShPlayerCard_CountOpenSlots();

// Tests only: puts a prospect on the card (as L1/R1 would) without a list.
void ShPlayerCard_SetRecruitForTest(Prospect* prospect);
