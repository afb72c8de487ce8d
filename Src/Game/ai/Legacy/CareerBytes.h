// Counters of the career's byte records (coach and team tournament
// records): little-endian u16 fields that wrap as the stored ones do.
#pragma once

#include <cstdint>

inline int Career_GetU16(const uint8_t* record, int at) { return record[at] | record[at + 1] << 8; }

inline void Career_AddU16(uint8_t* record, int at, int amount)
{
    const int v = Career_GetU16(record, at) + amount;
    record[at] = uint8_t(v);
    record[at + 1] = uint8_t(v >> 8);
}

// A player's award score for a game or a tournament, truncated.
inline int Career_AwardScore(int assists, int points, int blocks, int steals, int rebounds)
{
    float score = 1.5f * float(assists);
    score += 1.1f * float(points);
    score += float(blocks);
    score += float(steals);
    score += float(rebounds);
    return int(score);
}
