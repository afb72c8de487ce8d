/*
 * Reads the text table of animations, checks it and groups its rows into entries, from which the
 * source rows are built. AnimTable_Parse feeds each line to a Checker, then checks the references
 * between rows, then forms the entries; references wait until the end because a row may name one
 * listed further down. The rowOf index, from animation number to place in rows with -1 for
 * unlisted, ties the steps together. The first error stops the work and is reported with file and
 * line.
 */
#include "lib/anim_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The names accepted in the second field. "mirror" is absent because ParseLine handles it
// separately, with its number.
const std::vector<std::string> kArchetypes = {
    "idle",      "idle_ball", "fidget",    "pivot",    "walk",       "run",      "walk_turn", "turn",     "dribble",
    "protect",   "secure",    "stance",    "slide",      "sit",      "kneel",     "posture",  "jump_shot",
    "pump_land", "heave",     "ft_set",    "ft_shot",    "ft_routine", "layup",   "dunk",     "alley_oop",
    "putback",   "pass",      "catch",     "ball_reach", "rebound",  "tip",       "block",    "jump_ball",
    "toss",      "steal",     "reach",     "lunge",      "recover",  "crossover", "spin",     "hit",
    "air_hit",   "fall",      "stumble",   "getup",      "injured",  "scene",     "celebrate", "gesture",
    "ref_signal", "coach",    "cheer",     "bench",      "backdown", "drop_step", "post_def", "screen",
    "screen_pair", "push",    "pair",
};

// Marker kinds by name, index = kind; the hand shapes close the table.
const char* const kMarkerNames[66] = {
    "none",        "postup_rate", "postup_contact", "screen_release", "release",     "shot_release",
    "top",         "contact",     "ball_left",      "ball_right",     "ball_both",   "pass_window",
    "layup_release", "dunk_release", "hand",        "rim_grab",       "rim_release", "start",
    "end",         "takeoff",     "land",           "reach_contact",  "peak",        "steer",
    "exit_rate",   "k25",         "decide",         "sidestep",       "reset_motion", "apex",
    "set",         "active_start", "active_end",    "body_on",        "body_off",    "bounce",
    "bounce_b",    "bounce_c",    "tip_sound",      "tip_sound_b",    "tip_sound_c", "squeak_stop",
    "squeak_cut",  "squeak_spin", "grunt_b",        "grunt",          "grunt_a",     "fall",
    "fall_b",      "fall_c",      "window",         "k51",            "k52",         "arrive",
    "relax_r",     "relax_l",     "defend_r",       "defend_l",       "fist_r",      "fist_l",
    "finger_r",    "finger_l",    "two_fingers_r",  "two_fingers_l",  "dunk_hand_r", "dunk_hand_l",
};

// A name's place is its bit number, so reordering the table changes the meaning of existing rows.
const char* const kPropertyNames[32] = {
    "random", "bit1",       "hold",     "bit3",     "stand",     "bit5",     "walk",       "jog",
    "run",    "sprint",     "pass",     "catch",    "jumpshot",  "layup",    "dunk",       "alleyoop",
    "reach",  "rebound",    "toss",     "block",    "blockland", "jumpball", "reaction",   "dribblemove",
    "bit24",  "bit25",      "post",     "freethrow", "tip",      "putback",  "bit30",      "bit31",
};

// Also drops the carriage return that getline leaves on lines ending in CR LF, as the file is
// opened in binary. The casts are needed because isspace is undefined for negative char values.
std::string Trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

// Keeps empty parts: n separators give n + 1 parts, so a row with no options still has four
// fields. An empty string gives one empty part, which is why the marker and property parsers
// return early on it.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

// Runs of blanks count as one separator, and a blank field gives an empty list.
std::vector<std::string> Words(const std::string& s)
{
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// A whole decimal number in [lo, hi].
bool ParseInt(const std::string& s, int lo, int hi, int* out)
{
    // Nine digits at most keep atoi within int. Signs, blanks and points are refused by the digit
    // test, and on failure *out is left as it was.
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    const int v = std::atoi(s.c_str());
    if (v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

bool ParseFloat(const std::string& s, float* out)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole string must be consumed, so "2.5s" fails. The range test is written as a negation
    // so that NaN, which fails both comparisons, is refused along with infinity and large values.
    if (end != s.c_str() + s.size() || !(v > -1e7 && v < 1e7))
        return false;
    *out = float(v);
    return true;
}

// Kind N written as "kN" or a plain index into a name table.
int NumberedName(const std::string& name, const char* prefix, int count)
{
    // With prefix "k" and count 66, "k25" gives 25, while "k", "k66" and "k2x" give -1. The bound
    // also keeps a property number within the 32 bits of the mask.
    const size_t n = std::char_traits<char>::length(prefix);
    int v = -1;
    if (name.size() > n && name.compare(0, n, prefix) == 0 && ParseInt(name.substr(n), 0, count - 1, &v))
        return v;
    return -1;
}

// Holds the state of one parse. The table and error string belong to the caller; Fail returns
// false so that a check can report and leave in one statement.
struct Checker {
    AnimTable* t;
    std::string* error;

    bool Fail(int line, const std::string& message)
    {
        *error = t->fileName + ":" + std::to_string(line) + ": " + message;
        return false;
    }
    bool Fail(const AnimTableRow& r, const std::string& message) { return Fail(r.line, message); }

    bool ParseLine(const std::string& raw, int line)
    {
        // A '|' inside the last field makes a fifth part, and the row is refused.
        const std::vector<std::string> fields = Split(raw, '|');
        if (fields.size() != 4)
            return Fail(line, "expected 'number | archetype | options | why'");
        AnimTableRow r;
        r.line = line;
        const std::string number = Trim(fields[0]);
        if (!ParseInt(number, 0, kAnimTableCount - 1, &r.number))
            return Fail(line, "'" + number + "' is not an animation number (0 to " +
                                  std::to_string(kAnimTableCount - 1) + ")");
        // Nothing is stored until every check on the line has passed, so a refused line leaves
        // neither a row nor an index behind.
        if (t->rowOf[size_t(r.number)] >= 0)
            return Fail(line, "animation " + number + " is listed twice (first on line " +
                                  std::to_string(t->rows[size_t(t->rowOf[size_t(r.number)])].line) + ")");
        const std::vector<std::string> arch = Words(fields[1]);
        if (arch.empty())
            return Fail(line, "no archetype");
        // Only the form and range of the number are checked here; whether the base row exists is
        // left to CheckReferences.
        if (arch[0] == "mirror") {
            if (arch.size() != 2 || !ParseInt(arch[1], 0, kAnimTableCount - 1, &r.mirrorOf))
                return Fail(line, "expected 'mirror NUMBER'");
            if (r.mirrorOf == r.number)
                return Fail(line, "an animation cannot mirror itself");
        } else if (arch.size() != 1 || !std::count(kArchetypes.begin(), kArchetypes.end(), arch[0])) {
            return Fail(line, "unknown archetype '" + Trim(fields[1]) + "'");
        }
        r.archetype = arch[0];
        for (const std::string& w : Words(fields[2])) {
            // The first '=' divides key from value, so a value may contain more of them. Neither
            // side may be empty, which lets AnimTable_OptionFloat take an empty string to mean a
            // missing option.
            const size_t eq = w.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == w.size())
                return Fail(line, "option '" + w + "' is not key=value");
            const std::string key = w.substr(0, eq);
            for (const auto& o : r.options)
                if (o.first == key)
                    return Fail(line, "option '" + key + "' given twice");
            r.options.emplace_back(key, w.substr(eq + 1));
        }
        if (r.archetype == "mirror" && !r.options.empty())
            return Fail(line, "a mirrored row takes its options from the row it mirrors");
        std::string bad;
        // Markers and properties are parsed here only to find errors while the line number is at
        // hand; the row keeps their text, and the parsed values are dropped.
        std::vector<std::pair<int, float>> markers;
        if (!AnimTable_ParseMarkers(AnimTable_Option(r, "markers"), &markers, &bad)) {
            // The parser returns the bare name when the kind is unknown and the whole item
            // otherwise. For "release@x" the name is known, so the message blames the form; for
            // "foo@1" it blames the name.
            const std::string name = bad.substr(0, bad.find('@'));
            if (AnimTable_MarkerKind(name) >= 0)
                return Fail(line, "marker '" + bad + "' is not name@seconds");
            return Fail(line, "unknown marker '" + bad + "'");
        }
        uint32_t props = 0;
        if (!AnimTable_ParseProperties(AnimTable_Option(r, "props"), &props, &bad))
            return Fail(line, "unknown property '" + bad + "'");
        r.why = Trim(fields[3]);
        // The size before the push is the index the new row will get, so this line must come
        // first.
        t->rowOf[size_t(r.number)] = int(t->rows.size());
        t->rows.push_back(r);
        return true;
    }

    // Gives null for numbers outside the table, so BuildEntries may ask for n + 1 at the last
    // number. The pointer goes into rows and holds only while no row is added.
    const AnimTableRow* Row(int n) const
    {
        return n >= 0 && n < kAnimTableCount && t->rowOf[size_t(n)] >= 0 ? &t->rows[size_t(t->rowOf[size_t(n)])]
                                                                          : nullptr;
    }

    bool IsPair(int n) const
    {
        const AnimTableRow* r = Row(n);
        return r && r->archetype == "pair";
    }

    bool CheckReferences()
    {
        for (const AnimTableRow& r : t->rows) {
            if (r.archetype == "mirror") {
                const AnimTableRow* base = Row(r.mirrorOf);
                if (!base)
                    return Fail(r, "mirrors animation " + std::to_string(r.mirrorOf) + ", which is not listed");
                // The base must have a clip of its own, so mirrors cannot be chained.
                if (base->archetype == "mirror" || base->archetype == "pair")
                    return Fail(r, "mirrors animation " + std::to_string(r.mirrorOf) + ", which is a " +
                                       base->archetype + " row");
            }
            if (r.archetype == "pair") {
                for (const char* key : {"a", "b"}) {
                    int m = -1;
                    if (!ParseInt(AnimTable_Option(r, key), 0, kAnimTableCount - 1, &m))
                        return Fail(r, std::string("a pair needs its member ") + key + "=NUMBER");
                    const AnimTableRow* member = Row(m);
                    if (!member)
                        return Fail(r, "member " + std::to_string(m) + " is not listed");
                    // A member may be a mirrored row, but not another pair.
                    if (member->archetype == "pair")
                        return Fail(r, "member " + std::to_string(m) + " is itself a pair");
                }
            }
        }
        return true;
    }

    // Gives -1 for a missing or bad number; for pair rows CheckReferences has already ruled that
    // out.
    int Member(const AnimTableRow& r, const char* key) const
    {
        int m = -1;
        ParseInt(AnimTable_Option(r, key), 0, kAnimTableCount - 1, &m);
        return m;
    }

    bool BuildEntries()
    {
        // Marks the numbers already covered by an entry, so the walk in rising order passes over a
        // pair's members and the second row of a double.
        std::vector<int> taken(kAnimTableCount, 0);
        auto take = [&](const AnimTableEntry& e) {
            // Stays within the table: a pair's last member has passed the range check in
            // CheckReferences, and a double is taken only when the row after it exists.
            for (int i = 0; i < e.count; ++i)
                taken[size_t(e.first + i)] = 1;
            t->entries.push_back(e);
        };
        for (int n = 0; n < kAnimTableCount; ++n) {
            const AnimTableRow* r = Row(n);
            if (!r || taken[size_t(n)])
                continue;
            if (r->archetype == "pair") {
                // Two pair rows in succession share one entry of six. Pairs 100 and 101 need a=102
                // and a=103, then b=104 and b=105: both a members come before both b members.
                if (IsPair(n + 1)) {
                    const AnimTableRow& s = *Row(n + 1);
                    if (Member(*r, "a") != n + 2 || Member(s, "a") != n + 3 || Member(*r, "b") != n + 4 ||
                        Member(s, "b") != n + 5)
                        return Fail(*r, "pairs " + std::to_string(n) + " and " + std::to_string(n + 1) +
                                            " share an entry: their members must be a=" + std::to_string(n + 2) +
                                            ", a=" + std::to_string(n + 3) + ", b=" + std::to_string(n + 4) +
                                            ", b=" + std::to_string(n + 5));
                    take({n, 6, kAnimTablePairs});
                } else {
                    if (Member(*r, "a") != n + 1 || Member(*r, "b") != n + 2)
                        return Fail(*r, "the members of pair " + std::to_string(n) + " must be a=" +
                                            std::to_string(n + 1) + " and b=" + std::to_string(n + 2));
                    take({n, 3, kAnimTablePair});
                }
                continue;
            }
            // Neighbours form a double when either mirrors the other. Row 40 with 41 as "mirror
            // 40" makes one entry; with the mirror at 45 instead, 40 and 45 stay in separate
            // entries.
            const AnimTableRow* next = Row(n + 1);
            if (next && !taken[size_t(n + 1)] && next->archetype != "pair" &&
                (next->mirrorOf == n || r->mirrorOf == n + 1))
                take({n, 2, kAnimTableDouble});
            else
                take({n, 1, kAnimTableSingle});
        }
        // A pair's members belong to its entry alone.
        for (const AnimTableEntry& e : t->entries) {
            if (e.kind != kAnimTablePair && e.kind != kAnimTablePairs)
                continue;
            // Starts after the pair rows themselves, of which there is one in a pair entry and two
            // in a pairs entry.
            for (int i = e.kind == kAnimTablePair ? 1 : 2; i < e.count; ++i) {
                const AnimTableRow* m = Row(e.first + i);
                if (!m)
                    return Fail(*Row(e.first), "member " + std::to_string(e.first + i) + " is not listed");
                if (m->archetype == "pair")
                    return Fail(*m, "a pair's member cannot be a pair");
            }
        }
        return true;
    }
};

// Indexed by the entry's kind, then by the row's place in the entry. The lengths 1, 2, 3 and 6
// match the counts BuildEntries gives, so the kinds' values must keep this order.
const int16_t kVariants[4][6] = {{3}, {3, 2}, {5, 3, 1}, {5, 4, 3, 2, 1, 0}};

} // namespace

bool AnimTable_Parse(const std::string& text, const std::string& fileName, AnimTable* out, std::string* error)
{
    *out = AnimTable{};
    // The result is cleared first, so nothing from an earlier parse survives. After a failure it
    // holds the rows read up to the error and should not be used.
    out->fileName = fileName;
    out->rowOf.assign(kAnimTableCount, -1);
    Checker c{out, error};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and '#' lines are skipped, so that reported numbers match the
        // file.
        ++number;
        const std::string s = Trim(line);
        if (s.empty() || s[0] == '#')
            continue;
        if (!c.ParseLine(s, number))
            return false;
    }
    if (out->rows.empty()) {
        *error = fileName + ": the table lists no animation";
        return false;
    }
    // The order matters: BuildEntries takes the pair members' numbers as already checked.
    return c.CheckReferences() && c.BuildEntries();
}

bool AnimTable_Load(const std::string& path, AnimTable* out, std::string* error)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        *error = path + ": cannot read the table";
        return false;
    }
    std::ostringstream s;
    // An empty file gives empty text, which AnimTable_Parse reports as a table without animations.
    s << f.rdbuf();
    return AnimTable_Parse(s.str(), path, out, error);
}

const AnimTable& AnimTable_LoadOnce(const std::string& path, std::string* error)
{
    static AnimTable table;
    static std::string firstError;
    // Runs on the first call only. Later calls get the same table whatever path they pass, and a
    // failed load is not tried again.
    static const bool loaded = AnimTable_Load(path, &table, &firstError);
    (void)loaded;
    // Written on every call: the first load's message, or an empty string if it succeeded. The
    // table is returned even after a failure, so the message is the only sign of one.
    if (error)
        *error = firstError;
    return table;
}

const AnimTableRow* AnimTable_Row(const AnimTable& t, int number)
{
    // Bounded by the size of rowOf rather than the constant, so a table with an empty index gives
    // null for every number.
    if (number < 0 || number >= int(t.rowOf.size()) || t.rowOf[size_t(number)] < 0)
        return nullptr;
    return &t.rows[size_t(t.rowOf[size_t(number)])];
}

std::string AnimTable_Option(const AnimTableRow& row, const std::string& key, const std::string& fallback)
{
    // The first match is the only one, since ParseLine refuses a repeated key.
    for (const auto& o : row.options)
        if (o.first == key)
            return o.second;
    return fallback;
}

float AnimTable_OptionFloat(const AnimTableRow& row, const std::string& key, float fallback)
{
    float v = fallback;
    const std::string s = AnimTable_Option(row, key);
    // Text that is not a number gives the fallback, just as a missing option does, and no error is
    // raised.
    if (!s.empty() && !ParseFloat(s, &v))
        return fallback;
    return v;
}

std::vector<AnimTableSourceRow> AnimTable_BuildSource(const AnimTable& t)
{
    // Covers every number, listed or not; an unlisted one keeps its own id and variant 3, the same
    // as a single.
    std::vector<AnimTableSourceRow> rows(kAnimTableCount);
    for (int n = 0; n < kAnimTableCount; ++n)
        rows[size_t(n)] = {kAnimTableIdBase + uint32_t(n), 3};
    // All rows of an entry share the id of its first number and differ by variant. A pair at 10
    // gives 10, 11 and 12 the id base + 10 with variants 5, 3 and 1.
    for (const AnimTableEntry& e : t.entries)
        for (int i = 0; i < e.count; ++i)
            rows[size_t(e.first + i)] = {kAnimTableIdBase + uint32_t(e.first), kVariants[e.kind][i]};
    return rows;
}

std::string AnimTable_FormatSource(const std::vector<AnimTableSourceRow>& rows)
{
    std::string s;
    char line[48];
    for (const AnimTableSourceRow& r : rows) {
        // Eight hex digits and a one-digit variant from kVariants make 18 characters, well within
        // the buffer.
        std::snprintf(line, sizeof line, "{0x%08Xu, %d},\n", r.id, int(r.variant));
        s += line;
    }
    return s;
}

const std::vector<std::string>& AnimTable_Archetypes() { return kArchetypes; }

int AnimTable_MarkerKind(const std::string& name)
{
    // Names are tried first, then the numbered form, so "contact" and "k7" are the same kind. Kind
    // 0 is a valid result; only a negative one means unknown.
    for (int k = 0; k < 66; ++k)
        if (name == kMarkerNames[k])
            return k;
    return NumberedName(name, "k", 66);
}

int AnimTable_PropertyBit(const std::string& name)
{
    // "hold" and "bit2" both give 2.
    for (int b = 0; b < 32; ++b)
        if (name == kPropertyNames[b])
            return b;
    return NumberedName(name, "bit", 32);
}

bool AnimTable_ParseMarkers(const std::string& value, std::vector<std::pair<int, float>>* out, std::string* bad)
{
    out->clear();
    if (value.empty())
        return true;
    for (const std::string& item : Split(value, ',')) {
        const size_t at = item.find('@');
        const std::string name = item.substr(0, at);
        const int kind = AnimTable_MarkerKind(name);
        float time = 0.0f;
        // The test for a missing '@' must come before the substr, because npos + 1 wraps to 0 and
        // the whole item would be read as the time. Items accepted before a bad one remain in
        // *out.
        if (kind < 0 || at == std::string::npos || !ParseFloat(item.substr(at + 1), &time) || time < 0.0f) {
            *bad = kind < 0 ? name : item;
            return false;
        }
        out->emplace_back(kind, time);
    }
    return true;
}

bool AnimTable_ParseProperties(const std::string& value, uint32_t* out, std::string* bad)
{
    *out = 0;
    if (value.empty())
        return true;
    std::string v = value;
    // Both '+' and ',' separate names: "hold+stand" sets bits 2 and 4, giving 20. Naming a
    // property twice changes nothing.
    std::replace(v.begin(), v.end(), '+', ',');
    for (const std::string& name : Split(v, ',')) {
        const int bit = AnimTable_PropertyBit(name);
        if (bit < 0) {
            *bad = name;
            return false;
        }
        *out |= 1u << bit;
    }
    return true;
}
