// A director running on a data set the test writes: the package "DIRECTOR"
// loaded through the resource manager, bound, and the director started with
// its built-in and game commands and a recording command of the tests' own
// (category 13, which the game leaves empty). Situation variables are the
// test's: a name list, resolved by name, and their values by name.
#pragma once

#include <cfloat>
#include <map>
#include <string>
#include <vector>

#include "Game/presentation/Director.h"
#include "Game/sim/GameEvents.h"
#include "lib/director_writer.h"
#include "lib/package_writer.h"
#include "support/package_fixture.h"

namespace director_test {

// One started command of category 13: the rule's script and the event.
struct Recorded {
    uint16_t parameter;
    uint32_t event;
};

inline std::vector<Recorded>& Log()
{
    static std::vector<Recorded> log;
    return log;
}

// Status the "hold" command answers from its start (1 keeps it running).
inline int32_t& HoldStatus()
{
    static int32_t status = 1;
    return status;
}

inline int32_t StartRecord(DirectorScriptRunner* runner, const DirectorCommandWord* command, const DirectorCommand*)
{
    Log().push_back({command->parameter, runner->event.id});
    return kDirectorStatusDone;
}

inline int32_t StartHold(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*)
{
    return HoldStatus();
}

inline int32_t UpdateHold(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*, float)
{
    return kDirectorStatusRunning;
}

constexpr uint8_t kTestCategory = 13;
constexpr uint8_t kRecordId = 16;
constexpr uint8_t kHoldId = 17;

inline const DirectorCommand kTestCommands[] = {
    {"TestRecord", kRecordId, kTestCategory, StartRecord, nullptr, nullptr},
    {"TestHold", kHoldId, kTestCategory, StartHold, UpdateHold, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, nullptr},
};

inline DirectorCommandDesc Record(uint16_t parameter) { return {kTestCategory, kRecordId, parameter}; }
inline DirectorCommandDesc Hold() { return {kTestCategory, kHoldId, 0}; }

// The test's situation variables.
struct TestVariable {
    const char* name;
};

inline const TestVariable kVariables[] = {{"Alpha"}, {"Beta"}, {"Gamma"}};

inline std::map<std::string, float>& Values()
{
    static std::map<std::string, float> values;
    return values;
}

inline int ResolveTest(int32_t, const char* name, const DirectorVariable** entry)
{
    *entry = nullptr;
    for (const TestVariable& v : kVariables)
        if (std::string(v.name) == name) {
            *entry = reinterpret_cast<const DirectorVariable*>(&v);
            return 1;
        }
    return 0;
}

inline float EvaluateTest(const DirectorEvent*, const DirectorVariable* entry)
{
    const auto* v = reinterpret_cast<const TestVariable*>(entry);
    auto found = Values().find(v->name);
    return found == Values().end() ? FLT_MAX : found->second;
}

inline const DirectorVariableBinding kTestBinding = {ResolveTest, EvaluateTest};

// A data set of `rules` rules, script i for rule i; tables by event id.
inline DirectorDataDesc DataSet(const std::vector<DirectorRuleDesc>& rules,
                                const std::vector<DirectorScriptDesc>& scripts)
{
    DirectorDataDesc d;
    d.rules = rules;
    d.scripts = scripts;
    d.tables.assign(d.entryCount, DirectorTableDesc{});
    for (DirectorTableDesc& t : d.tables)
        t.root = -1;
    return d;
}

// A table that emits the rules in the order given.
inline DirectorTableDesc EmitAll(const std::vector<uint32_t>& rules)
{
    DirectorTableDesc t;
    for (size_t i = 0; i < rules.size(); ++i)
        t.nodes.push_back(DirectorWriter_Emit(rules[i], i + 1 < rules.size() ? int(i + 1) : -1));
    t.root = rules.empty() ? -1 : 0;
    return t;
}

inline DirectorScriptDesc Script(uint32_t channels, std::vector<DirectorCommandDesc> commands)
{
    DirectorScriptDesc s;
    s.flags = channels;
    s.commands = std::move(commands);
    s.action = "Test";
    s.name = "TestScript";
    return s;
}

inline uint32_t Channel(int c) { return 1u << c; }

} // namespace director_test

class DirectorFixture : public PackageFixture {
protected:
    void Register() override
    {
        Director_RegisterDataTypes();
        Director_ClearCommands();
        Director_SetVariableBinding(&director_test::kTestBinding);
        director_test::Log().clear();
        director_test::Values().clear();
        director_test::HoldStatus() = 1;
    }
    void Unregister() override
    {
        Director_EndAllScripts();
        Director_UnbindDataSet();
        Director_SetVariableBinding(nullptr);
        Director_UnregisterDataTypes();
        Director_ClearCommands();
    }

    // Loads the data set as the package "DIRECTOR", binds it and starts
    // the director; answers what the load said on stderr.
    std::string Start(const DirectorDataDesc& d)
    {
        PackageWriter w;
        DirectorWriter_AddItems(&w, d);
        return StartBytes(w.bytes);
    }

    std::string StartBytes(const std::vector<uint8_t>& package)
    {
        const std::string said = Load("DIRECTOR", package);
        Director_Start();
        Director_RegisterCommands(g_DirectorGameCommands);
        Director_RegisterCommands(director_test::kTestCommands);
        Director_BindDataSet("DirectorDB");
        return said;
    }

    // Ends the scripts and lets the data set go, for the next case.
    static void Stop()
    {
        Director_EndAllScripts();
        Director_UnbindDataSet();
        ZkRes_UnloadPackage("DIRECTOR");
    }

    // Fires an event without a logged game event behind it.
    static void Fire(uint32_t id)
    {
        const DirectorEvent record = {id, -1.0f, -1, nullptr};
        Director_FireEventRecord(&record);
    }

    // An event as the event log hands it to its listener.
    static void Logged(int32_t type)
    {
        static GameEvent events[kDirectorEventCount];
        GameEvent& e = events[uint32_t(type) % kDirectorEventCount];
        e = {};
        e.type = type;
        Director_OnGameEvent(-1, &e);
    }

    static std::vector<uint16_t> Recorded()
    {
        std::vector<uint16_t> v;
        for (const director_test::Recorded& r : director_test::Log())
            v.push_back(r.parameter);
        return v;
    }

    static int Running()
    {
        int n = 0;
        for (int i = 0; i < kDirectorRunnerCount; ++i)
            n += Director_GetRunner(i)->script ? 1 : 0;
        return n;
    }
};
