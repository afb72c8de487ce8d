// Writer of the director's data set "DirectorDB": the rule container
// ('DRCT') with one rule table per event, the scripts ('DRSC'), their debug
// names ('DRBG') and the strings ('DRST'), each as the game reads it, with
// self-relative offsets plus one. Tests build their fixtures with it; the
// data set's generator compiles the readable source into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PackageWriter;

// A node of a rule table. `words` are the fields after the kind that are no
// node offsets (rule index, variable index, limits as float bits), in node
// order; `branches` the node offsets after them: a node index of the same
// table, or -1 for none.
struct DirectorNodeDesc {
    uint32_t kind;
    std::vector<uint32_t> words;
    std::vector<int> branches;
};

struct DirectorTableDesc {
    bool present = true;            // false: an empty table (root null, no variables)
    std::vector<std::string> variables;
    std::vector<int32_t> hints;     // one a variable; missing ones are -1
    std::vector<DirectorNodeDesc> nodes;
    int root = 0;                   // -1 none
};

struct DirectorRuleDesc {
    uint16_t priority = 0;
    uint16_t tie = 0;
    float interval = -1.0f;
};

struct DirectorCommandDesc {
    uint8_t category;
    uint8_t id;
    uint16_t parameter;
};

struct DirectorScriptDesc {
    uint32_t flags = 0;             // bit 31 abortable, bits 1-30 channels
    std::vector<DirectorCommandDesc> commands;
    std::string action;             // debug names
    std::string name;
};

struct DirectorDataDesc {
    uint32_t entryCount = 100;      // N: tables for event ids 1 .. N - 1
    std::vector<std::string> eventNames;   // names 1 .. N - 1; missing ones ""
    std::vector<DirectorTableDesc> tables; // index = event id; missing ones empty
    std::vector<DirectorRuleDesc> rules;
    std::vector<DirectorScriptDesc> scripts;
    std::vector<std::u16string> strings;
};

// Where the container writer put things, for tests that damage them: byte
// positions from the start of the container data.
struct DirectorLayout {
    std::vector<uint32_t> tableAt;              // by event id; 0 for entry 0
    std::vector<std::vector<uint32_t>> nodeAt;  // by event id, node index
};

// Node helpers: the float fields as their bits.
uint32_t DirectorWriter_FloatBits(float f);
DirectorNodeDesc DirectorWriter_Emit(uint32_t rule, int next);
DirectorNodeDesc DirectorWriter_Evaluate(uint32_t variable, int defined, int undefined);
DirectorNodeDesc DirectorWriter_AtMost(float limit, int yes, int no);
DirectorNodeDesc DirectorWriter_Below(float limit, int yes, int no);
DirectorNodeDesc DirectorWriter_Jump(int target);
DirectorNodeDesc DirectorWriter_Compare(float reference, int less, int equal, int greater);
DirectorNodeDesc DirectorWriter_Equals(uint32_t variable, float value, int yes, int no);
DirectorNodeDesc DirectorWriter_Range(uint32_t variable, float low, float high, int in, int out);

std::vector<uint8_t> DirectorWriter_BuildContainer(const DirectorDataDesc& d, DirectorLayout* layout = nullptr);
std::vector<uint8_t> DirectorWriter_BuildScripts(const DirectorDataDesc& d);
std::vector<uint8_t> DirectorWriter_BuildDebug(const DirectorDataDesc& d);
std::vector<uint8_t> DirectorWriter_BuildStrings(const DirectorDataDesc& d);

// The four items, each named `name`, into a package.
void DirectorWriter_AddItems(PackageWriter* w, const DirectorDataDesc& d, const std::string& name = "DirectorDB");

// The readable source of a data set: one row a line, fields split at '|'.
//   rule|EVENT|NAME|PRIORITY|INTERVAL|CHANNELS[|abortable]
//   if|VARIABLE|OP|VALUE[|HIGH]     a condition of the rule above; all must hold
//   do|COMMAND[|PARAMETER]          a command of the rule's script
// OP is defined, =, <, <=, >, >= or in (VALUE <= v < HIGH); CHANNELS a comma
// list of channel numbers or '-'; a PARAMETER in double quotes is a string
// of the data set. Each event's rules are tried in source order: every rule
// whose conditions hold is a candidate. Commands are looked up by name in
// the game's command tables, variables by name in its variable table.
// False with "line N: what" in *error.
bool DirectorWriter_Compile(const std::string& text, DirectorDataDesc* out, std::string* error);
