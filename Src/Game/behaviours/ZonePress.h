// The full-court zone presses: where each defender of a pressing team stands,
// by the press set, the court region that holds the ball and his lineup slot.
#pragma once

#include <cstdint>

struct SimEntity;

// A band of the offence's backcourt, in the press frame (the offence attacks
// toward +z). y bounds are not tested.
struct ZoneRegion {
    int32_t index;               // -1 ends the table
    float min[3];
    float max[3];
};

struct ZoneSlotAssignment {
    int32_t recipe;
    float xOffset;               // feet
    float zOffset;
};

struct ZoneSetEntry {
    int32_t region;              // -1 ends the list
    ZoneSlotAssignment slots[5]; // lineup slots 1 to 5
};

typedef int (*ZoneSetPredicate)();

struct ZoneSet {
    char name[100];
    int32_t id;
    int32_t reserved;
    ZoneSetPredicate predicates[2];
    const ZoneSetEntry* entries;
};

// How one axis of a recipe point is found.
enum ZoneSpotKind : int32_t {
    kZoneSpotOwn = 0,            // the defender's own coordinate, not defining
    kZoneSpotCentreX = 4,        // 0 on the x axis, defining
    kZoneSpotCentreZ = 5,        // 0 on the z axis, defining
    kZoneSpotBall = 11,          // the predicted ball point's coordinate, defining
};

struct ZoneSpotPoint {
    int32_t xKind;
    int32_t zKind;
    float offset[3];             // feet; y not read
};

struct ZoneSpotRecipe {
    int32_t id;
    float unused[2];
    ZoneSpotPoint a;
    ZoneSpotPoint b;
    float blendX;
    float blendZ;
    float finalOffset[3];        // feet
    int32_t trailing[3];
};

// What Zone_GetPressSpot writes.
struct ZonePressSpot {
    int32_t recipe;
    float spot[3];               // world coordinates
};

constexpr int kZoneRegionCount = 25;
constexpr int kZoneSetSlots = 3;
constexpr int kZoneSpotRecipes = 16;

extern const ZoneRegion g_ZoneRegions[kZoneRegionCount + 1];
extern const ZoneSet g_ZoneSets[kZoneSetSlots];
extern const ZoneSpotRecipe g_ZoneSpotRecipes[kZoneSpotRecipes];
extern int32_t g_ZoneSetCount;
// The heading "Zone Press Secondary" turns the defender to while he walks
// (0: the defender's own heading).
extern int32_t g_ZonePressHeading;

void Zone_InitSets();
// The spot of the lineup slot (1 to 5; 0 counts as 1) for the press set:
// 1 and the spot written when a region of the set holds the ball point, else
// 0 and out untouched. The points are the caller's working copies.
int Zone_GetPressSpot(int32_t slot, float* own, float* ball, float* predicted, int32_t setId, ZonePressSpot* out);
// One recipe's spot (slot index 0 to 4), offsets in feet.
void Zone_ComputeSpot(int32_t slotIndex, int32_t recipe, const float* own, float* ball, const float* predicted,
                      ZonePressSpot* out, float xOffset, float zOffset);
void Bhv_ZonePressArrive(SimEntity* e, SimEntity* m);
void Bhv_ZonePressMove(SimEntity* e, SimEntity* m, float d);
