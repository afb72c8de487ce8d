// The player card's layers of the award screens, drawn for the card a screen
// answers.
#pragma once

#include "Game/career_screens/AwardScreens.h"

enum AwardCardLayer : int32_t {
    AWARD_LAYER_PORTRAIT = 0,
    AWARD_LAYER_NAME,
    AWARD_LAYER_POSITION,
    AWARD_LAYER_NUMBER,
    AWARD_LAYER_CLASS,
    AWARD_LAYER_HEIGHT,
    AWARD_LAYER_WEIGHT,
    AWARD_LAYER_SCHOOL,        // short name, upper case
    AWARD_LAYER_CONFERENCE,    // lower case
    AWARD_LAYER_LOGO,
    AWARD_LAYER_TEAM_COLOR,
    AWARD_LAYER_TEXT,          // + an AwardCardText
};

// Nothing for an empty card.
void AwardCard_DrawLayer(ShellLayer* layer, AwardCard card, int which);

template <AwardCard (*Shown)(), int Which>
void AwardCard_DrawShownLayer(ShellLayer* layer)
{
    AwardCard_DrawLayer(layer, Shown(), Which);
}

// The layer of one of the card's texts.
constexpr int AwardCard_TextLayer(int text) { return int(AWARD_LAYER_TEXT) + text; }
