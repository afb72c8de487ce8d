// The player card's layers of the award screens, drawn for the card a screen
// answers.
#pragma once

#include "Game/career_screens/AwardScreens.h"
#include "Game/shell/ShellLayerDraw.h"

struct ShellGrid;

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

// The card layers of the individual and conference awards, for the card
// `Shown` answers.
template <AwardCard (*Shown)()>
inline const ShellLayerCallBackEntry kAwardCardLayers[] = {
    {"portrait", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_PORTRAIT>},
    {"playername", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_NAME>},
    {"position", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_POSITION>},
    {"playernumber", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_NUMBER>},
    {"year-seasons", AwardCard_DrawShownLayer<Shown, AwardCard_TextLayer(AWARD_CARD_YEAR_LABEL)>},
    {"val-year-seasons", AwardCard_DrawShownLayer<Shown, AwardCard_TextLayer(AWARD_CARD_YEAR_VALUE)>},
    {"weight-record", AwardCard_DrawShownLayer<Shown, AwardCard_TextLayer(AWARD_CARD_WEIGHT_LABEL)>},
    {"val-weight-record", AwardCard_DrawShownLayer<Shown, AwardCard_TextLayer(AWARD_CARD_WEIGHT_VALUE)>},
    {"height-winpercent", AwardCard_DrawShownLayer<Shown, AwardCard_TextLayer(AWARD_CARD_HEIGHT_LABEL)>},
    {"val-height-winpercent", AwardCard_DrawShownLayer<Shown, AwardCard_TextLayer(AWARD_CARD_HEIGHT_VALUE)>},
    {"school", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_SCHOOL>},
    {"playerconf", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_CONFERENCE>},
    {"recruitlogo", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_LOGO>},
    {"teamcolor", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_TEAM_COLOR>},
    {"teamcolor1", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_TEAM_COLOR>},
    {"teamcolor2", AwardCard_DrawShownLayer<Shown, AWARD_LAYER_TEAM_COLOR>},
    {nullptr, nullptr},
};

// The winner's season averages of screens 146 and 147: one row of five
// columns, neither rows nor columns highlighted.
void AwardCard_SetUpStatGrid(ShellGrid* grid, void (*cell)(ShellGrid*, int32_t, int32_t));
void AwardCard_DrawStatCell(ShellGrid* grid, int32_t row, int32_t column, int player);
// Shown for a player award, hidden for a coach award.
void AwardCard_ShowStatGrid(ShellGrid* grid, int coachAward);

// L1 and R1 (held or repeating) step the award with wrap-around, with the
// menu's previous and next sounds when `sound` is set; -1 for neither.
int AwardScreen_StepAward(int award, int count, uint32_t repeat, int sound);
