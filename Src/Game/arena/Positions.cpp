#include "Game/arena/Positions.h"

void Positions_RegisterChunkType()
{
}

void Positions_UnregisterChunkType()
{
}


namespace {

// Until a stadium's position tables are read, the benches line the positive
// sideline, a yard apart, the home bench toward -z and the away bench toward +z.
void DefaultBenchSpot(int index, float zSign, float* out)
{
    if (index < 0 || index >= kStadiumBenchSpots)
        index = 0;
    out[0] = 975.36f;
    out[1] = 0.0f;
    out[2] = zSign * (365.76f + 91.44f * float(index));
}

} // namespace

void Stadium_GetHomeSpot(int index, float* out) { DefaultBenchSpot(index, -1.0f, out); }
void Stadium_GetAwaySpot(int index, float* out) { DefaultBenchSpot(index, 1.0f, out); }
