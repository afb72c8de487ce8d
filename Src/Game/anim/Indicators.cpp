#include "Game/anim/Indicators.h"

IndicatorState g_IndicatorState = {};

void Ind_Clear() { g_IndicatorState = {}; }

void Ind_ShowFloorTarget(float x, float z)
{
    g_IndicatorState.floorTarget[0] = x;
    g_IndicatorState.floorTarget[1] = z;
    g_IndicatorState.floorTargetShown = 1;
}

void Ind_ShowPlayerTarget(float x, float z)
{
    g_IndicatorState.playerTarget[0] = x;
    g_IndicatorState.playerTarget[1] = z;
    g_IndicatorState.playerTargetShown = 1;
}
