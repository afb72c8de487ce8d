// The heuristic task scheduler: a record per on-court player.
#pragma once

#include <cstdint>

constexpr int kHurSlots = 22;

struct SimPlayer;

struct HurRecord {
    float driveValue;             // how strongly the player drives the lane
    float thresholds[kHurSlots];
    SimPlayer* player;
};

void Hur_Init();
void Hur_Update();
void Hur_Shutdown();

struct SimEntity;

// The subject's value for the slot when the reader holds a report about him,
// else -1.0.
float Hur_GetReportedValue(const SimPlayer* reader, const SimPlayer* subject, int slot);
// The entity's position advanced by its velocity for that many seconds.
void Hur_PredictPosition(float* out, const SimEntity* entity, float seconds);

// A two-dimensional tuning table: rows sorted by their key, each a curve of
// at most 15 points, at a fixed 128-byte stride after the row count.
constexpr int kCurve2DMaxPoints = 15;
struct Curve2DRow {
    float key;
    int32_t count;
    float points[kCurve2DMaxPoints][2];
};
static_assert(sizeof(Curve2DRow) == 128);

template <int Rows>
struct Curve2D {
    int32_t rowCount;
    Curve2DRow rows[Rows];
};

// Linear between the rows around key1 and along the curve at key2, clamped at
// both ends.
float Hur_EvalCurve2DRows(const Curve2DRow* rows, int rowCount, float key1, float key2);

// 0 for a null table.
template <int Rows>
float Hur_EvalCurve2D(const Curve2D<Rows>* table, float key1, float key2)
{
    return table ? Hur_EvalCurve2DRows(table->rows, table->rowCount, key1, key2) : 0.0f;
}
