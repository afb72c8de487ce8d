#include "Game/arena/Arena.h"

#include "Game/sim/SimDriver.h"

void Arena_PrepareFontTextures(ZkResPackage* package)
{
    (void)package;
}


// The sideline and its lights do not react to the game yet.
void Arena_CoachReact(int, int) {}
void Arena_SetLightFade(int, float, float, float) {}
void Arena_EndIntroLights() {}
void Arena_IntroHook1(float) {}
void Arena_IntroHook2(float) {}
void Arena_IntroHook3(float) {}

namespace {
int s_arrowState = 0;
} // namespace

void Arena_SetArrowState(int state) { s_arrowState = state; }

namespace {
ArenaFloorArrow s_arrows[2];
int32_t s_arrowPort = -1;
void PlaceArrow(ArenaFloorArrow& arrow, const float* point, int32_t angle, float a, float b, float c, float d)
{
    for (int i = 0; i < 3; ++i)
        arrow.point[i] = point ? point[i] : 0.0f;
    arrow.angle = angle;
    arrow.scale[0] = a;
    arrow.scale[1] = b;
    arrow.scale[2] = c;
    arrow.scale[3] = d;
}
} // namespace

void Arena_InitArrows()
{
    s_arrows[0] = ArenaFloorArrow{};
    s_arrows[1] = ArenaFloorArrow{};
    s_arrowPort = -1;
    s_arrowState = 0;
}
void Arena_ClearArrows() { Arena_InitArrows(); }
void Arena_SetArrowA(const float* point, int32_t angle, float a, float b, float c, float d)
{
    PlaceArrow(s_arrows[0], point, angle, a, b, c, d);
}
void Arena_SetArrowB(const float* point, int32_t angle, float a, float b, float c, float d)
{
    PlaceArrow(s_arrows[1], point, angle, a, b, c, d);
}
void Arena_SetArrowPort(int32_t port) { s_arrowPort = port; }
int Arena_GetArrowState() { return s_arrowState; }
const ArenaFloorArrow* Arena_GetArrow(int which) { return which == 0 || which == 1 ? &s_arrows[which] : nullptr; }
// No coach walks yet: a timeout walk is over at once.
int Arena_IsTimeoutWalkDone() { return 1; }
SimTeam* Arena_GetTimeoutRequestTeam() { return nullptr; }
void Arena_CoachesOnPlayEvent() {}

void Arena_InitCoachReactions()
{
    if (g_NoSidelineReactions)
        return;
    Arena_CoachReact(0, 2);
    Arena_CoachReact(1, 2);
}
void Arena_FreeThrowReaction(int) {}
// The sideline presentation has no huddle scene yet.
void Arena_OnTeamPlaced(int) {}
