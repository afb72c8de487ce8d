// Steering and avoidance: how a moving entity bends its way to a target round
// the other on-court players and the court lines. Steering only reads the
// court and answers in the steering record of the entity's AI record; the
// caller keeps its own target and speed.
#pragma once

#include <cstdint>

struct SimEntity;

// What a steering call wrote (AiRecord::steerResultKind). Callers' switches
// also know 1 to 3, which steering never writes.
enum SteerResultKind : int32_t {
    kSteerNone = 0,
    kSteerVector = 4,      // bend the heading by the steering vector
    kSteerBlocked = 5,     // another player stands on the target
    kSteerBoxedIn = 6,     // the ball handler is caught between a line and players
};

// 1 repulsion steering (the game's), 0 heading search.
extern int32_t g_BhvSteerMode;

// 1 when the steering record holds a fresh result, 0 when the entity can
// head straight for the target (the record is then left as it was).
int Bhv_Steer(SimEntity* entity, const float* target);
int Bhv_SteerRepulsion(SimEntity* entity, const float* target);
int Bhv_SteerHeadingSearch(SimEntity* entity, const float* target);
// The heading of the heading's unit vector plus the steering vector (mode 1),
// or of the vector alone (mode 0).
int32_t Bhv_SteerHeading(int32_t heading, const float* vector);

// How much the other player counts for the entity, by the mode.
float Bhv_SteerWeight(const SimEntity* entity, const SimEntity* other);
float Bhv_SteerWeightRepulsion(const SimEntity* entity, const SimEntity* other);
float Bhv_SteerWeightHeadingSearch(const SimEntity* entity, const SimEntity* other);

// The push away from the other player (at most length 1) into out.
void Bhv_SteerRepelFromPlayer(const SimEntity* entity, const float* target, const SimEntity* other, float* out,
                              float weight);
// The court lines' pushes into out (cleared first): the ball handler's in
// live play, the half-court line's for a ball handler in the frontcourt, and
// everybody else's.
void Bhv_SteerBallHandlerBounds(const SimEntity* entity, float* out);
void Bhv_SteerHalfCourtLine(const SimEntity* entity, float* out);
void Bhv_SteerBounds(const SimEntity* entity, float* out);

// ---------------------------------------------------------------------------
// Heading search: blocked heading ranges kept as opening and closing markers.

constexpr int kSteerMaxMarkers = 64;

struct BhvSteerMarker {
    int32_t angle;     // -32768..32768
    int32_t opening;   // 1 opens a blocked range, 0 closes it
};

struct BhvSteerRangeList {
    int32_t count;
    BhvSteerMarker markers[kSteerMaxMarkers];
};

// Stores from..to (16-bit units, from <= to, either end possibly a turn
// beyond -32768 or 32768) unless it is narrower than 2 units; a range that
// does not fit the list any more is dropped whole.
void Bhv_SteerAddBlockedRange(BhvSteerRangeList* list, int32_t from, int32_t to);

// What one other player blocks. 1 when he stands on the target.
struct BhvSteerProbe {
    float point[3];      // the entity's probe point
    float velocity[3];   // the entity's own velocity
    float speed;
    int32_t slow;
    int32_t targetHeading;
};
int Bhv_SteerBlockPlayer(const SimEntity* entity, const SimEntity* other, float weight, const BhvSteerProbe* probe,
                         const float* target, BhvSteerRangeList* slowList, BhvSteerRangeList* fastList);
void Bhv_SteerBlockCourtLines(const BhvSteerProbe* probe, BhvSteerRangeList* slowList,
                              BhvSteerRangeList* fastList);
// Where a runner of the speed, choosing his heading, crosses the line of
// relative velocities n . (u - V) = 0 with n the unit vector of the normal
// heading and offset = n . V: the number of solutions (0, 1 or 2), the
// crossing headings low to high and whether the heading between them lies
// on the blocked side (n . (u - V) < 0).
int Bhv_SteerLineCrossing(float speed, int32_t normal, float offset, int32_t* headings, int32_t* middleBlocked);
// The free heading nearest the target heading, eased from the previous one.
int32_t Bhv_SteerChooseHeading(int slow, BhvSteerRangeList* slowList, BhvSteerRangeList* fastList, int32_t previous,
                               int32_t targetHeading);
