// Recruiting by state (screen 110), a map of the states whose chosen region
// then filters the list it was opened from, and the high-school all-star
// menu (screen 254) that leads to the scouting list, the map and the week's
// all-star game.
#pragma once

#include <cstdint>

struct ShellLayer;
struct ShellObject;

// One state of the map: its index among the prospects' home states, the
// code naming its layer, the name shown, and the states a push reaches
// (-1: stay).
struct RecruitMapState {
    int index;
    const char* code;
    const char* name;
    int left;
    int right;
    int up;
    int down;
};

enum RecruitMapDirection : int32_t {
    kRecruitMapLeft = 0,
    kRecruitMapRight = 1,
    kRecruitMapUp = 2,
    kRecruitMapDown = 3,
};

constexpr int kRecruitMapStates = 51;
constexpr int kRecruitMapFallbackState = 4;   // California

// The states layer colours: other layers, the current state, its neighbours
// and the rest of the map.
constexpr uint32_t kRecruitMapPlainColour = 0x80ffffffu;
constexpr uint32_t kRecruitMapCurrentColour = 0x803296c8u;
constexpr uint32_t kRecruitMapNeighbourColour = 0x800a6496u;
constexpr uint32_t kRecruitMapOtherColour = 0x64504040u;

// The map's 51 states and a closing record with a null code.
extern const RecruitMapState kRecruitMapStatesTable[kRecruitMapStates + 1];

// The state of `table` (ended by a null code) a push in `direction` reaches
// from `state`; `state` itself for a -1 entry, an unknown state or direction.
int ShRecruitMap_Step(const RecruitMapState* table, int state, int direction);
// The map index of a state code (the map's or the region options', so
// "KS" as well as "KA"), case-insensitively; California when no state has
// it.
int ShRecruitMap_FindState(const char* code);
// The colour the map draws the layer named `name` in while `current` is
// the chosen state.
uint32_t ShRecruitMap_GetLayerColour(const char* name, int current);

// The prospects of a state's region in the list the map was opened from
// (the recruit list or the scouting list); 0 in any other list mode.
int ShRecruitMap_CountProspects(int state);
void ShRecruitMap_Enter(ShellObject* shell);
void ShRecruitMap_HandleInput(ShellObject* shell);
void ShRecruitMap_DrawStateLayer(ShellLayer* layer);
int ShRecruitMap_GetState();
int ShRecruitMap_GetCount();

// ---------------------------------------------------------------------------
// Screen 254

constexpr int kHsAllStarItems = 3;
constexpr int kHsAllStarGameItem = 2;
constexpr int kHsAllStarRegions = 7;
constexpr int kHsAllStarFirstRegionTeam = 326;   // region r's teams: 326 + 2r at home, 327 + 2r away

// The region whose all-star game this week features (0 West .. 6 the two
// all-star teams' closing game), -1 outside the last seven weeks of the
// regular season.
int ShHsAllStars_GetFeaturedRegion();
void ShHsAllStars_Enter(ShellObject* shell);
void ShHsAllStars_BecameTop(ShellObject* shell);
void ShHsAllStars_DrawItem(ShellLayer* layer);
void ShHsAllStars_HandleInput(ShellObject* shell, int32_t controller);
// The third item's text: the featured region's name and "HS All Stars".
void ShHsAllStars_FormatGameItem(char* out, int size);
int ShHsAllStars_GetSelection();
int ShHsAllStars_IsItemEnabled(int item);
