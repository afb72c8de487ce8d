// The director's situation variables: the fixed table that maps each name the
// rule data test to its query function, the lookup that resolves a name once
// when a data set is bound, and the query that asks a variable about a cue.
#pragma once

#include <cfloat>
#include <cstdint>

#include "Game/presentation/Director.h"

// What an integer evaluator returns when it has no value, and what the rules
// see for it: the largest finite float.
constexpr int32_t kSitVarNoValue = 2147483647;
constexpr float kSitVarNoValueFloat = FLT_MAX;
// A value some evaluators give when what they need is missing; unlike
// FLT_MAX it counts as a value.
constexpr float kSitVarMissingFloat = 2147483648.0f;

constexpr int kSitVarCount = 407;

struct DirectorVariable {
    const char* name;                              // compared without regard to the case of a-z
    float (*query)(const DirectorEvent* cue);
};

// The 407 variables in index order, then an entry of nulls.
extern const DirectorVariable g_DirectorVariables[kSitVarCount + 1];

// Director_SetVariableTable, Director_RegisterVariables (the table above),
// Director_LookupVariable and Director_QueryVariable are declared with the
// director: a name resolves by its hint when the hint names it, else by a
// search (a hint past the table is never read), and the query of an entry
// that did not resolve is FLT_MAX.
