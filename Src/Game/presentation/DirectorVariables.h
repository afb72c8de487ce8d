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

struct DirectorVariableHooks {
    int (*lookup)(int32_t hint, const char* name, const DirectorVariable** out);
    float (*query)(const DirectorEvent* cue, const DirectorVariable* entry);
};

// The pair the director hands to each rule table it binds.
extern const DirectorVariableHooks g_DirectorVariableHooks;

// Stores the table the lookup searches: 1, or -4 (keeping the earlier one)
// for a null table.
int Director_SetVariableTable(const DirectorVariable* table);
// Hands the program's table to the director.
int Director_RegisterVariables();
// Resolves a name: 1 with the entry, 0 with null. The hint is the index the
// rule data stored beside the name, or -1; a hint that does not name the
// variable falls back to a search by name.
int Director_LookupVariable(int32_t hint, const char* name, const DirectorVariable** out);
// The variable's value for the cue; FLT_MAX (no value) for a null entry.
float Director_QueryVariable(const DirectorEvent* cue, const DirectorVariable* entry);
