#include "Game/teamai/Heuristics.h"

#include "Game/anim/AnimCurve.h"
#include "Game/core/zkmem.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"

namespace {
HurRecord s_hurRecords[kSimMaxPlayers];
} // namespace

void Hur_Init()
{
    ZkMem_Set(s_hurRecords, 0, sizeof s_hurRecords);
    int n = 0;
    for (SimPlayer* p = g_SimPlayerList; p && n < kSimMaxPlayers; p = p->nextPlayer) {
        HurRecord* h = &s_hurRecords[n++];
        h->player = p;
        p->heuristics = h;
    }
}

// Nothing is scheduled yet.
void Hur_Update() {}
void Hur_Shutdown() {}

float Hur_GetReportedValue(const SimPlayer*, const SimPlayer*, int) { return -1.0f; }

void Hur_PredictPosition(float* out, const SimEntity* entity, float seconds)
{
    const PhysBody* body = entity ? entity->body : nullptr;
    for (int i = 0; i < 3; ++i)
        out[i] = body ? body->position[i] + body->velocity[i] * seconds : 0.0f;
}

float Hur_EvalCurve2DRows(const Curve2DRow* rows, int rowCount, float key1, float key2)
{
    if (!rows || rowCount <= 0)
        return 0.0f;
    auto eval = [key2](const Curve2DRow& row) {
        const int count = row.count < kCurve2DMaxPoints ? row.count : kCurve2DMaxPoints;
        return Anim_EvalCurveClamped(&row.points[0][0], count, key2);
    };
    if (key1 <= rows[0].key)
        return eval(rows[0]);
    if (key1 >= rows[rowCount - 1].key)
        return eval(rows[rowCount - 1]);
    int k = 1;
    while (k < rowCount - 1 && rows[k].key < key1)
        ++k;
    const float t = (key1 - rows[k - 1].key) / (rows[k].key - rows[k - 1].key);
    return (1.0f - t) * eval(rows[k - 1]) + t * eval(rows[k]);
}
