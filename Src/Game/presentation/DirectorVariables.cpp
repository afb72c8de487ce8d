// The situation variable table, its lookup and its query.
#include "Game/presentation/DirectorVariables.h"

#include "Game/core/zkstring.h"
#include "Game/presentation/SitVars.h"

namespace {

// An integer evaluator's no-value mark becomes FLT_MAX; every other result
// is a value, -1 included.
float IntToValue(int32_t v) { return v == kSitVarNoValue ? kSitVarNoValueFloat : float(v); }

const GameEvent* CueEvent(const DirectorEvent* cue) { return cue ? cue->event : nullptr; }

const DirectorVariable* s_table = nullptr;
int32_t s_tableCount = 0;   // entries before the terminating one

} // namespace

// One query function per variable, named as the variable.
#define SITVAR_INT(n) \
    float SitVarQuery_##n(const DirectorEvent* cue) { return IntToValue(SitVar_##n(CueEvent(cue))); }
#define SITVAR_INT_NOARG(n) \
    float SitVarQuery_##n(const DirectorEvent*) { return IntToValue(SitVar_##n()); }
#define SITVAR_FLOAT(n) \
    float SitVarQuery_##n(const DirectorEvent* cue) { return SitVar_##n(CueEvent(cue)); }
#define SITVAR_FLOAT_NOARG(n) \
    float SitVarQuery_##n(const DirectorEvent*) { return SitVar_##n(); }
namespace {
#include "Game/presentation/SitVarList.h"
} // namespace
#undef SITVAR_INT
#undef SITVAR_INT_NOARG
#undef SITVAR_FLOAT
#undef SITVAR_FLOAT_NOARG

#define SITVAR_INT(n) {#n, SitVarQuery_##n},
#define SITVAR_INT_NOARG(n) {#n, SitVarQuery_##n},
#define SITVAR_FLOAT(n) {#n, SitVarQuery_##n},
#define SITVAR_FLOAT_NOARG(n) {#n, SitVarQuery_##n},
const DirectorVariable g_DirectorVariables[kSitVarCount + 1] = {
#include "Game/presentation/SitVarList.h"
    {nullptr, nullptr},
};
#undef SITVAR_INT
#undef SITVAR_INT_NOARG
#undef SITVAR_FLOAT
#undef SITVAR_FLOAT_NOARG

const DirectorVariableHooks g_DirectorVariableHooks = {Director_LookupVariable, Director_QueryVariable};

int Director_SetVariableTable(const DirectorVariable* table)
{
    if (!table)
        return -4;
    s_table = table;
    s_tableCount = 0;
    while (table[s_tableCount].name)
        ++s_tableCount;
    return 1;
}

int Director_RegisterVariables() { return Director_SetVariableTable(g_DirectorVariables); }

int Director_LookupVariable(int32_t hint, const char* name, const DirectorVariable** out)
{
    const DirectorVariable* found = nullptr;
    if (out)
        *out = nullptr;
    if (!s_table || !name)
        return 0;
    // A hint beyond the terminating entry comes from rule data made for
    // another table: it must not be read, so the name is searched instead.
    if (hint >= 0 && hint <= s_tableCount) {
        const DirectorVariable& e = s_table[hint];
        if (!e.name)
            return 0;
        if (ZkString_CompareInsensitive(e.name, name) == 0)
            found = &e;
    }
    for (const DirectorVariable* e = s_table; !found && e->name; ++e)
        if (ZkString_CompareInsensitive(e->name, name) == 0)
            found = e;
    if (out)
        *out = found;
    return found ? 1 : 0;
}

float Director_QueryVariable(const DirectorEvent* cue, const DirectorVariable* entry)
{
    if (!entry || !entry->query)
        return kSitVarNoValueFloat;
    return entry->query(cue);
}
