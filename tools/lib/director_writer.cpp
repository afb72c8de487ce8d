/*
 * Turns a description of the director's data set into four binary items and compiles the
 * line-based source text into that description. The builders append to a growing byte buffer,
 * reserve zero words for sizes and offsets, and fill them in once the target's position is known.
 * A rule, its script and its debug block share one index, which an Emit node carries, so these
 * lists must stay in step. DirectorWriter_Compile gathers conditions per rule first, then
 * CompileEvent makes one decision graph per event from them. Nodes refer to each other by index
 * until BuildTable turns the indices into relative offsets.
 */
#include "lib/director_writer.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/DirectorVariables.h"
#include "Game/sim/GameEvents.h"
#include "lib/package_writer.h"
#include "lib/text_table.h"

namespace {

constexpr uint32_t kContainerMagic = 0x09201942u;
constexpr uint32_t kTableMagic = 0x09291969u;
// A debug block is 196 bytes: the action fills the first 132, the name the remaining 64.
constexpr uint32_t kDebugBlockSize = 196;
constexpr uint32_t kDebugNameAt = 132;

// Values go in byte by byte, low byte first, so the result doesn't depend on the host's byte
// order.
struct Bytes {
    std::vector<uint8_t> b;

    uint32_t Size() const { return uint32_t(b.size()); }
    void U8(uint32_t v) { b.push_back(uint8_t(v)); }
    void U16(uint32_t v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v)
    {
        U16(v);
        U16(v >> 16);
    }
    // Overwrites four bytes that must already exist; it never grows the buffer. A zero word is
    // therefore appended first wherever a later patch is planned.
    void Put32(uint32_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + uint32_t(i)] = uint8_t(v >> (8 * i));
    }
    // A self-relative offset plus one at `field` to `target`.
    void Offset(uint32_t field, uint32_t target) { Put32(field, target - field + 1); }
    // Pads relative to the start of this buffer, so a block built apart keeps its alignment only
    // if it is inserted at a multiple of four.
    void Align4()
    {
        while (b.size() % 4)
            U8(0);
    }
    void Text(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        U8(0);
    }
};

// Size of a node in words, the kind included: an Equals node (kind 6) has 1 + 2 words + 2 branches
// = 5. It must agree with what the DirectorWriter_ helpers put into `words` and `branches`,
// because BuildTable places nodes by this number but writes whatever the lists hold. An unknown
// kind counts as its kind word alone.
uint32_t NodeWords(uint32_t kind)
{
    static const uint32_t kWords[8] = {3, 4, 4, 4, 2, 5, 5, 6};
    return kind < 8 ? kWords[kind] : 1;
}

// Builds one table whose offsets are all relative, so it can be inserted anywhere in the container
// without being patched. `nodeAt` receives the node positions counted from the start of the table.
std::vector<uint8_t> BuildTable(const DirectorTableDesc& t, std::vector<uint32_t>* nodeAt)
{
    Bytes o;
    const uint32_t n = uint32_t(t.variables.size());
    o.U32(kTableMagic);
    o.U16(3);
    o.U16(0);
    o.U32(0);   // size, below
    o.U32(0);   // root
    o.U32(n);
    o.U32(0);   // names
    o.U32(0);   // hints
    o.U32(0);   // binding
    o.U32(0);   // values
    // Three arrays of n words follow the 36-byte header. With n = 2, names are at 36, hints at 44,
    // values at 52, and the name texts begin at 60.
    const uint32_t namesAt = 36, hintsAt = 36 + 4 * n, valuesAt = 36 + 8 * n;
    for (uint32_t i = 0; i < 3 * n; ++i)
        o.U32(0);
    // Without variables the three fields stay 0, which means no target; a real offset to the field
    // itself would be stored as 1.
    if (n) {
        o.Offset(20, namesAt);
        o.Offset(24, hintsAt);
        o.Offset(32, valuesAt);
    }
    for (uint32_t i = 0; i < n; ++i)
        o.Put32(hintsAt + 4 * i, uint32_t(i < t.hints.size() ? t.hints[i] : -1));
    for (const std::string& v : t.variables)
        o.Text(v);
    // The texts can end at any byte, and the nodes after them are made of whole words.
    o.Align4();
    std::vector<uint32_t> at;
    uint32_t p = o.Size();
    // All positions are worked out before any node is written, since a branch may lead to a later
    // node.
    for (const DirectorNodeDesc& node : t.nodes) {
        at.push_back(p);
        p += 4 * NodeWords(node.kind);
    }
    for (const DirectorNodeDesc& node : t.nodes) {
        o.U32(node.kind);
        for (uint32_t w : node.words)
            o.U32(w);
        for (int br : node.branches) {
            const uint32_t field = o.Size();
            o.U32(0);
            // A branch of -1, or one past the last node, leaves the field 0 and so leads nowhere.
            if (br >= 0 && size_t(br) < at.size())
                o.Offset(field, at[size_t(br)]);
        }
    }
    if (t.root >= 0 && size_t(t.root) < at.size())
        o.Offset(12, at[size_t(t.root)]);
    // The size covers header, arrays, texts and nodes, so it can only be set at the end.
    o.Put32(8, o.Size());
    if (nodeAt)
        *nodeAt = at;
    return o.b;
}

} // namespace

// Copies the bits without converting the number: 1.0f gives 0x3F800000.
uint32_t DirectorWriter_FloatBits(float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

// In each helper the first number is the node's kind, then come the plain words, then the
// branches, in the order they are stored. Swapping two branches swaps the outcomes.
DirectorNodeDesc DirectorWriter_Emit(uint32_t rule, int next) { return {0, {rule}, {next}}; }
DirectorNodeDesc DirectorWriter_Evaluate(uint32_t variable, int defined, int undefined)
{
    return {1, {variable}, {defined, undefined}};
}
DirectorNodeDesc DirectorWriter_AtMost(float limit, int yes, int no)
{
    return {2, {DirectorWriter_FloatBits(limit)}, {yes, no}};
}
DirectorNodeDesc DirectorWriter_Below(float limit, int yes, int no)
{
    return {3, {DirectorWriter_FloatBits(limit)}, {yes, no}};
}
// CompileEvent makes neither this kind nor Compare; they serve tables that are put together by
// hand.
DirectorNodeDesc DirectorWriter_Jump(int target) { return {4, {}, {target}}; }
DirectorNodeDesc DirectorWriter_Compare(float reference, int less, int equal, int greater)
{
    return {5, {DirectorWriter_FloatBits(reference)}, {less, equal, greater}};
}
DirectorNodeDesc DirectorWriter_Equals(uint32_t variable, float value, int yes, int no)
{
    return {6, {variable, DirectorWriter_FloatBits(value)}, {yes, no}};
}
DirectorNodeDesc DirectorWriter_Range(uint32_t variable, float low, float high, int in, int out)
{
    return {7, {variable, DirectorWriter_FloatBits(low), DirectorWriter_FloatBits(high)}, {in, out}};
}

// Layout: a 36-byte header, two zero words per entry, eight bytes per rule, the event names, then
// the tables. For 100 entries the rules begin at 36 + 800 = 836. Entry 0 has its two words but
// neither a name nor a table.
std::vector<uint8_t> DirectorWriter_BuildContainer(const DirectorDataDesc& d, DirectorLayout* layout)
{
    const uint32_t n = d.entryCount;
    const uint32_t m = uint32_t(d.rules.size());
    Bytes o;
    o.U32(kContainerMagic);
    o.U16(0);
    o.U16(1);
    o.U32(0);
    o.U32(n);
    o.U32(0);
    o.U32(0);
    o.U32(m);
    o.U32(0);
    o.U32(0);
    for (uint32_t i = 0; i < 2 * n; ++i)
        o.U32(0);
    for (const DirectorRuleDesc& r : d.rules) {
        o.U16(r.priority);
        o.U16(r.tie);
        o.U32(DirectorWriter_FloatBits(r.interval));
    }
    // A name not given in `eventNames` comes from the game's own event list.
    // DirectorWriter_Compile gives none, so its data sets carry the game's names throughout.
    for (uint32_t i = 1; i < n; ++i)
        o.Text(i < d.eventNames.size() ? d.eventNames[i] : std::string(Evt_GetTypeName(int32_t(i))));
    o.Align4();
    if (layout) {
        layout->tableAt.assign(n, 0);
        layout->nodeAt.assign(n, {});
    }
    // Every event from 1 on gets a table, in id order. One that is missing or not present becomes
    // a bare 36-byte header with a null root. Each table's length is a multiple of four, which
    // keeps the next one aligned.
    for (uint32_t i = 1; i < n; ++i) {
        DirectorTableDesc empty;
        empty.root = -1;
        const DirectorTableDesc& t = i < d.tables.size() && d.tables[i].present ? d.tables[i] : empty;
        std::vector<uint32_t> nodeAt;
        const std::vector<uint8_t> table = BuildTable(t, &nodeAt);
        if (layout) {
            layout->tableAt[i] = o.Size();
            // Shifts the positions from table-relative to container-relative; this has to happen
            // before the insert below changes o.Size().
            for (uint32_t& a : nodeAt)
                a += o.Size();
            layout->nodeAt[i] = nodeAt;
        }
        o.b.insert(o.b.end(), table.begin(), table.end());
    }
    return o.b;
}

// Word 0 stays 0, word 1 is the count, and the offsets start at byte 8. With two scripts the first
// lies at 16, so its field at 8 holds 16 - 8 + 1 = 9.
std::vector<uint8_t> DirectorWriter_BuildScripts(const DirectorDataDesc& d)
{
    Bytes o;
    const uint32_t s = uint32_t(d.scripts.size());
    o.U32(0);
    o.U32(s);
    for (uint32_t i = 0; i < s; ++i)
        o.U32(0);
    for (uint32_t i = 0; i < s; ++i) {
        o.Offset(8 + 4 * i, o.Size());
        const DirectorScriptDesc& script = d.scripts[i];
        o.U32(script.flags);
        o.U32(uint32_t(script.commands.size()));
        for (const DirectorCommandDesc& c : script.commands) {
            o.U8(c.category);
            o.U8(c.id);
            o.U16(c.parameter);
        }
    }
    return o.b;
}

// Blocks have a fixed size, so script i is found at i * 196 without offsets. The buffer starts
// zeroed and each copy stops one byte short of its area, so longer texts are cut to 131 and 63
// bytes and still end in a zero.
std::vector<uint8_t> DirectorWriter_BuildDebug(const DirectorDataDesc& d)
{
    std::vector<uint8_t> out(d.scripts.size() * kDebugBlockSize, 0);
    for (size_t i = 0; i < d.scripts.size(); ++i) {
        uint8_t* block = out.data() + i * kDebugBlockSize;
        std::strncpy(reinterpret_cast<char*>(block), d.scripts[i].action.c_str(), kDebugNameAt - 1);
        std::strncpy(reinterpret_cast<char*>(block + kDebugNameAt), d.scripts[i].name.c_str(),
                     kDebugBlockSize - kDebugNameAt - 1);
    }
    return out;
}

// The strings follow the offsets as zero-terminated 16-bit units without padding, so one may start
// at a position that is only a multiple of two.
std::vector<uint8_t> DirectorWriter_BuildStrings(const DirectorDataDesc& d)
{
    Bytes o;
    const uint32_t count = uint32_t(d.strings.size());
    o.U32(count);
    for (uint32_t i = 0; i < count; ++i)
        o.U32(0);
    for (uint32_t i = 0; i < count; ++i) {
        o.Offset(4 + 4 * i, o.Size());
        for (char16_t c : d.strings[i])
            o.U16(c);
        o.U16(0);
    }
    return o.b;
}

void DirectorWriter_AddItems(PackageWriter* w, const DirectorDataDesc& d, const std::string& name)
{
    // The order here must match `types` below: the index alone pairs data with its type code.
    const std::vector<uint8_t> parts[4] = {DirectorWriter_BuildContainer(d), DirectorWriter_BuildScripts(d),
                                           DirectorWriter_BuildDebug(d), DirectorWriter_BuildStrings(d)};
    const char* types[4] = {"DRCT", "DRSC", "DRBG", "DRST"};
    for (int i = 0; i < 4; ++i) {
        const char code[5] = {types[i][0], types[i][1], types[i][2], types[i][3], 0};
        PackageWriter_AddItem(w, ZkRes_FourCC(code), name, parts[i].data(), uint32_t(parts[i].size()));
    }
}

// ---------------------------------------------------------------------------
// The readable source

namespace {

// A rule's conditions as read. Its position in the list is also its index in the data set's rules
// and scripts. `high` matters for "in" only.
struct SourceRule {
    uint32_t event;
    struct Condition {
        std::string variable;
        std::string op;
        float value, high;
    };
    std::vector<Condition> conditions;
};

// The whole text must be a number: "1.5x" and an empty field both fail, and *out is then left
// alone.
bool ParseFloat(const std::string& s, float* out)
{
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || !end || *end)
        return false;
    *out = float(v);
    return true;
}

// Base 0 lets the prefix choose: "0x10" is 16 and "010" is 8. A number too big for a long is
// clamped by strtol to a limit of the type, which the ranges used here reject.
bool ParseInt(const std::string& s, long lo, long hi, long* out)
{
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 0);
    if (s.empty() || !end || *end || v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

// Decodes UTF-8 without checking that it is well formed. The lead byte gives the top bits and the
// number of bytes to follow: C3 A9 becomes (3 << 6) | 0x29 = 0xE9. A code point above 0xFFFF
// becomes one '?', so no surrogate pairs are written.
std::u16string Utf16(const std::string& s)
{
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t c = uint8_t(s[i]);
        uint32_t cp = c;
        int more = 0;
        if (c >= 0xF0) {
            cp = c & 0x07;
            more = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            more = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            more = 1;
        }
        ++i;
        for (int k = 0; k < more && i < s.size(); ++k, ++i)
            cp = (cp << 6) | (uint8_t(s[i]) & 0x3F);
        out.push_back(cp > 0xFFFF ? u'?' : char16_t(cp));
    }
    return out;
}

// Names must match exactly. The built-in table is searched first, so it wins if both hold the
// name; a row with a null name ends each table.
const DirectorCommand* FindCommandByName(const std::string& name)
{
    for (const DirectorCommand* table : {g_DirectorBuiltinCommands, g_DirectorGameCommands})
        for (const DirectorCommand* row = table; row->name; ++row)
            if (name == row->name)
                return row;
    return nullptr;
}

// The variable's index in the game's table (its hint), or -1.
int32_t FindVariable(const std::string& name)
{
    for (int32_t i = 0; i < kSitVarCount && g_DirectorVariables[i].name; ++i)
        if (ZkString_CompareInsensitive(g_DirectorVariables[i].name, name.c_str()) == 0)
            return i;
    return -1;
}

// 0 can mean "not found" because event 0 never has a table.
uint32_t FindEvent(const std::string& name)
{
    for (uint32_t i = 1; i < kDirectorEventCount; ++i)
        if (name == Evt_GetTypeName(int32_t(i)))
            return i;
    return 0;
}

// Chains the event's rules into one graph. A failed condition jumps to the start of the next rule,
// and so does Emit after a success, which is how several rules can be emitted in one walk. `rules`
// holds indices into `source`.
void CompileEvent(const std::vector<uint32_t>& rules, const std::vector<SourceRule>& source, DirectorTableDesc* t)
{
    // Stands for "the next rule", whose first node isn't known yet. It must differ from -1, which
    // already means no branch.
    constexpr int kNext = -2;
    // Gives each variable one slot per table, on first use. Conditions naming it again with the
    // same spelling share the slot.
    auto varIndex = [&](const std::string& name) {
        for (size_t i = 0; i < t->variables.size(); ++i)
            if (t->variables[i] == name)
                return uint32_t(i);
        t->variables.push_back(name);
        t->hints.push_back(FindVariable(name));
        return uint32_t(t->variables.size() - 1);
    };
    std::vector<size_t> starts;
    std::vector<std::pair<size_t, size_t>> spans;
    for (uint32_t rule : rules) {
        const size_t first = t->nodes.size();
        starts.push_back(first);
        for (const SourceRule::Condition& c : source[rule].conditions) {
            const uint32_t v = varIndex(c.variable);
            const int here = int(t->nodes.size());
            if (c.op == "defined") {
                t->nodes.push_back(DirectorWriter_Evaluate(v, here + 1, kNext));
            } else if (c.op == "=") {
                t->nodes.push_back(DirectorWriter_Equals(v, c.value, here + 1, kNext));
            } else if (c.op == "in") {
                t->nodes.push_back(DirectorWriter_Range(v, c.value, c.high, here + 1, kNext));
            } else {
                // The limit nodes carry no variable index, so an Evaluate must come first to
                // supply the value. That makes two nodes: with `here` = 5, Evaluate is 5, the
                // limit test is 6 and success goes on at 7.
                t->nodes.push_back(DirectorWriter_Evaluate(v, here + 1, kNext));
                if (c.op == "<=")
                    t->nodes.push_back(DirectorWriter_AtMost(c.value, here + 2, kNext));
                else if (c.op == "<")
                    t->nodes.push_back(DirectorWriter_Below(c.value, here + 2, kNext));
                else if (c.op == ">")
                    t->nodes.push_back(DirectorWriter_AtMost(c.value, kNext, here + 2));
                else
                    t->nodes.push_back(DirectorWriter_Below(c.value, kNext, here + 2));
            }
        }
        t->nodes.push_back(DirectorWriter_Emit(rule, kNext));
        spans.push_back({first, t->nodes.size()});
    }
    // If rule A takes nodes 0-2 and rule B 3-4, the open branches of A become 3 and those of B,
    // the last rule, become -1.
    for (size_t r = 0; r < spans.size(); ++r) {
        const int next = r + 1 < starts.size() ? int(starts[r + 1]) : -1;
        for (size_t k = spans[r].first; k < spans[r].second; ++k)
            for (int& br : t->nodes[k].branches)
                if (br == kNext)
                    br = next;
    }
    t->root = t->nodes.empty() ? -1 : 0;
}

} // namespace

// Reads the rows in order; "if" and "do" belong to the latest "rule". *out is cleared at the start
// and filled along the way, so after a failure it holds only part of the data and must not be
// used.
bool DirectorWriter_Compile(const std::string& text, DirectorDataDesc* out, std::string* error)
{
    *out = DirectorDataDesc{};
    std::vector<SourceRule> source;
    // Maps each quoted text to its index in out->strings, so equal texts are stored once.
    std::map<std::u16string, uint16_t> strings;
    std::vector<TextTableRow> rows;
    TextTable_Parse(text, &rows);
    int number = 0;
    auto fail = [&](const std::string& what) {
        *error = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    for (const TextTableRow& row : rows) {
        number = row.line;
        const std::vector<std::string>& f = row.fields;
        if (f.empty())
            return fail("an empty row");
        if (f[0] == "rule") {
            if (f.size() < 6 || f.size() > 7)
                return fail("a rule is rule|EVENT|NAME|PRIORITY|INTERVAL|CHANNELS[|abortable]");
            const uint32_t event = FindEvent(f[1]);
            if (!event)
                return fail("no event is called \"" + f[1] + "\"");
            long priority;
            float interval;
            if (!ParseInt(f[3], 0, 65535, &priority) || !ParseFloat(f[4], &interval))
                return fail("a bad priority or interval");
            DirectorScriptDesc script;
            if (f[5] != "-") {
                std::stringstream cs(f[5]);
                std::string c;
                while (std::getline(cs, c, ',')) {
                    long channel;
                    if (!ParseInt(c, 1, 30, &channel))
                        return fail("channels are 1 to 30");
                    // Channel c sets bit c, so "1,3" gives 0x0A. The limit of 30 keeps bit 31 free
                    // for the abortable flag.
                    script.flags |= 1u << channel;
                }
            }
            if (f.size() == 7) {
                if (f[6] != "abortable")
                    return fail("the last field of a rule may only be \"abortable\"");
                script.flags |= kDirectorScriptAbortable;
            }
            script.action = f[1];
            script.name = f[2];
            // These three lists grow together, here and nowhere else; the checks for an empty
            // `source` further down therefore also cover out->scripts.back().
            out->scripts.push_back(script);
            out->rules.push_back({uint16_t(priority), 0, interval});
            source.push_back({event, {}});
        } else if (f[0] == "if") {
            if (source.empty())
                return fail("a condition before any rule");
            // "defined" needs a VALUE field too, though its content is never parsed.
            if (f.size() < 4)
                return fail("a condition is if|VARIABLE|OP|VALUE[|HIGH]");
            if (FindVariable(f[1]) < 0)
                return fail("no situation variable is called \"" + f[1] + "\"");
            SourceRule::Condition c{f[1], f[2], 0.0f, 0.0f};
            const bool range = c.op == "in";
            if (c.op != "defined" && c.op != "=" && c.op != "<" && c.op != "<=" && c.op != ">" && c.op != ">=" &&
                !range)
                return fail("no condition is \"" + c.op + "\"");
            if (c.op != "defined" && !ParseFloat(f[3], &c.value))
                return fail("a bad value");
            if (range && (f.size() < 5 || !ParseFloat(f[4], &c.high)))
                return fail("a range needs its high end");
            source.back().conditions.push_back(c);
        } else if (f[0] == "do") {
            if (source.empty())
                return fail("a command before any rule");
            if (f.size() < 2 || f.size() > 3)
                return fail("a command is do|COMMAND[|PARAMETER]");
            const DirectorCommand* row = FindCommandByName(f[1]);
            if (!row)
                return fail("no command is called \"" + f[1] + "\"");
            uint16_t parameter = 0;
            if (f.size() == 3) {
                const std::string& p = f[2];
                long v;
                // The length check keeps a lone quote from counting as both the opening and the
                // closing one.
                if (p.size() >= 2 && p.front() == '"' && p.back() == '"') {
                    const std::u16string s = Utf16(p.substr(1, p.size() - 2));
                    auto found = strings.find(s);
                    if (found == strings.end()) {
                        found = strings.emplace(s, uint16_t(out->strings.size())).first;
                        out->strings.push_back(s);
                    }
                    // Negative numbers are stored as their low 16 bits, so -1 and 65535 give the
                    // same parameter; the range admits both readings.
                    parameter = found->second;
                } else if (ParseInt(p, -32768, 65535, &v)) {
                    parameter = uint16_t(v);
                } else {
                    return fail("a bad parameter \"" + p + "\"");
                }
            }
            out->scripts.back().commands.push_back({uint8_t(row->category), uint8_t(row->id), parameter});
        } else {
            return fail("rows are rule, if or do, not \"" + f[0] + "\"");
        }
    }
    // Tables can only be made once all rows are read, since rules of one event may be scattered
    // over the source. An event without rules keeps root -1.
    out->tables.assign(out->entryCount, DirectorTableDesc{});
    for (uint32_t e = 1; e < out->entryCount; ++e) {
        std::vector<uint32_t> rules;
        for (uint32_t r = 0; r < source.size(); ++r)
            if (source[r].event == e)
                rules.push_back(r);
        out->tables[e].root = -1;
        CompileEvent(rules, source, &out->tables[e]);
    }
    return true;
}
