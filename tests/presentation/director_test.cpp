// The presentation director on data sets the tests write: loading and
// relocation, damaged data refused, the rule walk and the order in which
// candidates start, repeat intervals, runners and channels, the event gate,
// the control commands and the teardown.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/GameEvents.h"
#include "presentation/director_fixture.h"

using namespace director_test;

namespace {

// Event ids double as indices into the container's tables: firing event 2 walks tables[2].
constexpr uint32_t kMadeShot = 2;
constexpr uint32_t kMissedShot = 3;
constexpr uint32_t kShotInitiated = 4;

// Packs the four chunks of a data set under one name, so a test can damage any of them beforehand.
// Empty scripts or strings mean "build them from d"; an empty chunk can therefore not be asked for
// this way. The debug chunk is built from d in either case and stays intact.
std::vector<uint8_t> Bytes(const std::vector<uint8_t>& container, const DirectorDataDesc& d,
                           std::vector<uint8_t> scripts = {}, std::vector<uint8_t> strings = {})
{
    if (scripts.empty())
        scripts = DirectorWriter_BuildScripts(d);
    if (strings.empty())
        strings = DirectorWriter_BuildStrings(d);
    const std::vector<uint8_t> debug = DirectorWriter_BuildDebug(d);
    PackageWriter w;
    PackageWriter_AddItem(&w, ZkRes_FourCC("DRCT"), "DirectorDB", container.data(), uint32_t(container.size()));
    PackageWriter_AddItem(&w, ZkRes_FourCC("DRSC"), "DirectorDB", scripts.data(), uint32_t(scripts.size()));
    PackageWriter_AddItem(&w, ZkRes_FourCC("DRBG"), "DirectorDB", debug.data(), uint32_t(debug.size()));
    PackageWriter_AddItem(&w, ZkRes_FourCC("DRST"), "DirectorDB", strings.data(), uint32_t(strings.size()));
    return w.bytes;
}

// Overwrites four bytes in the machine's byte order. The copy needs no alignment, but at + 4 must
// not pass the end of the buffer.
void Put32(std::vector<uint8_t>* b, uint32_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }

// Three rules recording 0, 1 and 2, of falling priority, without channels.
DirectorDataDesc ThreeRules()
{
    // A rule is given as priority, tie value and repeat interval in seconds, where -1 means no
    // limit. Rule r starts script r, and script r records r, so the recorded numbers name the
    // rules in the order they started.
    return DataSet({{30, 0, -1.0f}, {20, 0, -1.0f}, {10, 0, -1.0f}},
                   {Script(0, {Record(0)}), Script(0, {Record(1)}), Script(0, {Record(2)})});
}

} // namespace

// ---------------------------------------------------------------------------
// Loading

TEST_F(DirectorFixture, TheContainerIsRelocatedOnceWithItsMagicRewritten)
{
    DirectorDataDesc d = ThreeRules();
    d.tables[kMadeShot] = EmitAll({0});
    EXPECT_EQ(Start(d), "");
    const DirectorRuleTables* tables = Director_GetRuleTables();
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->count, 100u);
    EXPECT_EQ(tables->ruleCount, 3u);
    EXPECT_STREQ(tables->names[kMadeShot].Get(), "MadeShot");
    EXPECT_STREQ(tables->names[0].Get(), "");
    // The tables struct lies 12 bytes into the container, so stepping back 12 reaches the
    // container's first word, its magic.
    auto* base = reinterpret_cast<uint8_t*>(const_cast<DirectorRuleTables*>(tables)) - 12;
    uint32_t magic;
    std::memcpy(&magic, base, 4);
    EXPECT_EQ(magic, 0xC154C00Cu);

    // Relocated memory taken again is left as it is.
    const size_t span = 36 + 8 * tables->count + 8 * tables->ruleCount;
    // The span covers the 36-byte header, 8 bytes for each entry and 8 for each rule: 36 + 800 +
    // 24 = 860 here. A second relocation would turn the resolved addresses into wrong ones, and
    // the byte comparison would show it.
    const std::vector<uint8_t> before(base, base + span);
    EXPECT_EQ(Director_RelocateRuleTables(base, uint32_t(span), "again"), tables);
    EXPECT_EQ(std::vector<uint8_t>(base, base + span), before);

    // Every binding adds 0-5 to each tie value and forgets the firings.
    const uint16_t tie = tables->rules[0].tie;
    // A firing first replaces the -1 that stands for "has not fired"; without it the check after
    // the new binding would prove nothing. The tie value read above already holds the first
    // binding's addition, so the bounds are relative: 3 may become 3 to 8.
    Fire(kMadeShot);
    EXPECT_NE(tables->lastFired[0], -1.0f);
    Director_BindDataSet("DirectorDB");
    EXPECT_GE(tables->rules[0].tie, tie);
    EXPECT_LE(tables->rules[0].tie, tie + 5);
    EXPECT_EQ(tables->lastFired[0], -1.0f);
}

TEST_F(DirectorFixture, ScriptsStringsAndDebugNamesAreBound)
{
    DirectorDataDesc d = ThreeRules();
    d.strings = {u"Tip-off", u"Half time"};
    d.scripts[1].name = "SecondScript";
    Start(d);
    // Scripts and strings are counted from 0, and an index past the last gives null: with three
    // scripts 2 is the last, with two strings 1 is.
    ASSERT_NE(Director_GetScript(2), nullptr);
    EXPECT_EQ(Director_GetScript(3), nullptr);
    EXPECT_EQ(Director_GetScript(2)->count, 1u);
    EXPECT_EQ(std::u16string(Director_GetString(1)), u"Half time");
    EXPECT_EQ(Director_GetString(2), nullptr);
    EXPECT_EQ(Director_GetString(0xFFFFu), nullptr);
    // The block is found by the script's address, not its index. It holds two texts at fixed
    // places, the script's name 132 bytes in.
    const char* debug = Director_FindDebugBlock(Director_GetScript(1));
    ASSERT_NE(debug, nullptr);
    EXPECT_STREQ(debug, "Test");
    EXPECT_STREQ(debug + 132, "SecondScript");
}

// Each damage is refused with a line that says what is wrong, and the event
// it touches starts nothing; the rest of the data set is unharmed.
TEST_F(DirectorFixture, DamagedDataIsRefusedWithALogLine)
{
    // One row per kind of damage. The damage functions capture nothing, so they fit a plain
    // function pointer; whatever they need to find their target comes in through the layout.
    struct Case {
        const char* what;
        void (*damage)(DirectorDataDesc* d, std::vector<uint8_t>* container, std::vector<uint8_t>* scripts,
                       std::vector<uint8_t>* strings, const DirectorLayout& layout);
        const char* said;
        bool containerLost;
        // MadeShot emits rules 0 and 1, MissedShot rule 2. {2} therefore means that just the
        // damaged table is lost, {0, 1, 2} that no rule is. A bad table size costs MissedShot as
        // well, although the container itself stays bound: that table comes after the damaged one.
        std::vector<uint16_t> started;   // firing MadeShot, then MissedShot
    };
    const Case cases[] = {
        {"a rule past the rule records",
         [](DirectorDataDesc*, std::vector<uint8_t>* c, std::vector<uint8_t>*, std::vector<uint8_t>*,
            const DirectorLayout& l) { Put32(c, l.nodeAt[kMadeShot][0] + 4, 3); },
         "the rule table of \"MadeShot\" names a rule past the rule records", false, {2}},
        {"a jump cycle",
         [](DirectorDataDesc*, std::vector<uint8_t>* c, std::vector<uint8_t>*, std::vector<uint8_t>*,
            const DirectorLayout& l) {
             // The emit's next goes back to the emit itself.
             const uint32_t field = l.nodeAt[kMadeShot][0] + 8;
             // References are self-relative: the stored value is target minus field plus one. The
             // field sits 8 bytes into its own node, so the value is -8 + 1 = -7, kept as unsigned
             // wraparound.
             Put32(c, field, l.nodeAt[kMadeShot][0] - field + 1);
         },
         "the rule table of \"MadeShot\" goes round in a cycle", false, {2}},
        {"a root outside the table",
         [](DirectorDataDesc*, std::vector<uint8_t>* c, std::vector<uint8_t>*, std::vector<uint8_t>*,
            const DirectorLayout& l) { Put32(c, l.tableAt[kMadeShot] + 12, 0x7FFF0000u); },
         "the rule table of \"MadeShot\" has its root outside its nodes", false, {2}},
        {"a branch into the middle of a node",
         [](DirectorDataDesc*, std::vector<uint8_t>* c, std::vector<uint8_t>*, std::vector<uint8_t>*,
            const DirectorLayout& l) {
             const uint32_t field = l.nodeAt[kMadeShot][0] + 8;
             // The target is 4 bytes into the second node: inside the table, so a plain range
             // check would let it pass, but not where a node begins.
             Put32(c, field, l.nodeAt[kMadeShot][1] + 4 - field + 1);
         },
         "the rule table of \"MadeShot\" has a branch that names no node", false, {2}},
        {"a variable the table does not list",
         [](DirectorDataDesc*, std::vector<uint8_t>* c, std::vector<uint8_t>*, std::vector<uint8_t>*,
            const DirectorLayout& l) {
             // The first node becomes "evaluate variable 0" of a table with none.
             Put32(c, l.nodeAt[kMadeShot][0], 1);
             // Variable 0 is already out of range, since a table made by EmitAll lists no
             // variables.
             Put32(c, l.nodeAt[kMadeShot][0] + 4, 0);
         },
         "the rule table of \"MadeShot\" names a variable it does not list", false, {2}},
        {"a table size past the chunk",
         [](DirectorDataDesc*, std::vector<uint8_t>* c, std::vector<uint8_t>*, std::vector<uint8_t>*,
            const DirectorLayout& l) { Put32(c, l.tableAt[kMadeShot] + 8, 0x00100000u); },
         "the rule table of \"MadeShot\" has a size outside its chunk", false, {}},
        {"entry and rule counts past the container",
         [](DirectorDataDesc*, std::vector<uint8_t>* c, std::vector<uint8_t>*, std::vector<uint8_t>*,
            const DirectorLayout&) { Put32(c, 24, 0x01000000u); },
         "its entry and rule counts run past its end", true, {}},
        {"a container that claims to be relocated",
         [](DirectorDataDesc*, std::vector<uint8_t>* c, std::vector<uint8_t>*, std::vector<uint8_t>*,
            const DirectorLayout&) { Put32(c, 0, 0xC154C00Cu); },
         "it claims to be relocated already", true, {}},
        {"a wrong container version",
         [](DirectorDataDesc*, std::vector<uint8_t>* c, std::vector<uint8_t>*, std::vector<uint8_t>*,
            const DirectorLayout&) {
             // And words where a loaded container keeps its addresses: a
             // refused one has none to give back.
             Put32(c, 4, 0x00020000u);
             Put32(c, 20, 0x00100010u);
             Put32(c, 32, 0x00200020u);
         },
         "its rule container has a wrong magic or version", true, {}},
        {"a script outside its chunk",
         [](DirectorDataDesc*, std::vector<uint8_t>*, std::vector<uint8_t>* s, std::vector<uint8_t>*,
            const DirectorLayout&) { Put32(s, 8, 0x00800000u); },
         "script 0 lies outside its chunk", false, {}},
        {"a string count past its chunk",
         [](DirectorDataDesc*, std::vector<uint8_t>*, std::vector<uint8_t>*, std::vector<uint8_t>* t,
            const DirectorLayout&) { Put32(t, 0, 5000); },
         "its string count runs past its end", false, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DirectorDataDesc d = ThreeRules();
        d.strings = {u"x"};
        d.tables[kMadeShot] = EmitAll({0, 1});
        d.tables[kMissedShot] = EmitAll({2});
        DirectorLayout layout;
        // Building the container also fills in the layout, the byte offsets of its tables and
        // nodes. The damage functions index with them, so this has to run before c.damage.
        std::vector<uint8_t> container = DirectorWriter_BuildContainer(d, &layout);
        std::vector<uint8_t> scripts = DirectorWriter_BuildScripts(d);
        std::vector<uint8_t> strings = DirectorWriter_BuildStrings(d);
        // The damage goes into the finished bytes, not the description, because the writer would
        // produce a well-formed data set from the latter.
        c.damage(&d, &container, &scripts, &strings, layout);
        // The log outlives the round; left uncleared, the rules recorded by the previous case
        // would be counted in this one.
        Log().clear();
        const std::string said = StartBytes(Bytes(container, d, scripts, strings));
        EXPECT_NE(said.find("director data: \"DirectorDB\" is refused: "), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // Damage to one table, the scripts or the strings leaves the container bound; damage to
        // its header or its counts leaves no tables.
        EXPECT_EQ(Director_GetRuleTables() == nullptr, c.containerLost);
        Fire(kMadeShot);
        Fire(kMissedShot);
        EXPECT_EQ(Recorded(), c.started);
        Stop();
    }
}

// An item whose data a damaged package puts off a word boundary is refused
// like an item without data: nothing of it is read in place.
TEST_F(DirectorFixture, ItemDataOffAWordBoundaryIsRefused)
{
    DirectorDataDesc d = ThreeRules();
    d.strings = {u"x"};
    d.tables[kMadeShot] = EmitAll({0, 1});
    const std::vector<uint8_t> container = DirectorWriter_BuildContainer(d, nullptr);
    const std::vector<uint8_t> scripts = DirectorWriter_BuildScripts(d);
    const std::vector<uint8_t> strings = DirectorWriter_BuildStrings(d);
    struct Case {
        uint32_t type;
        int64_t dataAt;     // -1: two bytes before its own
        const char* said;
    } const cases[] = {
        {ZkRes_FourCC("DRSC"), -1, "its scripts hold no data"},
        {ZkRes_FourCC("DRST"), -1, "its strings hold no data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.said << " at " << c.dataAt);
        PackageWriter w;
        PackageWriter_AddItem(&w, ZkRes_FourCC("DRCT"), "DirectorDB", container.data(), uint32_t(container.size()));
        const std::vector<uint8_t>& data = c.type == ZkRes_FourCC("DRSC") ? scripts : strings;
        // The item body is built on its own here, rather than through PackageWriter_AddItem, so
        // that its data reference can be changed before the body becomes a chunk.
        std::vector<uint8_t> body =
            PackageWriter_BuildItemBody(c.type, "DirectorDB", data.data(), uint32_t(data.size()));
        constexpr uint32_t kField = offsetof(ZkResItem, data);
        uint32_t stored;
        std::memcpy(&stored, body.data() + kField, 4);
        // Self-relative: the target's distance from the field, plus one.
        Put32(&body, kField, c.dataAt < 0 ? stored - 2 : uint32_t(c.dataAt - int64_t(kField) + 1));
        PackageWriter_AddChunk(&w, c.type, body.data(), uint32_t(body.size()));
        Log().clear();
        const std::string said = StartBytes(w.bytes);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // Both lookups give null in both rounds: the package holds the container and the one
        // damaged item, and the other kind was not added.
        EXPECT_EQ(Director_GetScript(0), nullptr);
        EXPECT_EQ(Director_GetString(0), nullptr);
        // There is no script for rules 0 and 1 to start. The firing is there to show that the
        // director gets through an event in that state.
        Fire(kMadeShot);
        Stop();
    }
}

TEST_F(DirectorFixture, ATableWithAWrongMagicTakesEveryLaterTableWithIt)
{
    DirectorDataDesc d = ThreeRules();
    d.tables[1] = EmitAll({2});
    d.tables[kMadeShot] = EmitAll({0});
    d.tables[kMissedShot] = EmitAll({1});
    DirectorLayout layout;
    std::vector<uint8_t> container = DirectorWriter_BuildContainer(d, &layout);
    // The first word of a table is its magic. Table 2 is the one hit, so table 1 lies before the
    // damage and table 3 behind it.
    Put32(&container, layout.tableAt[kMadeShot], 0x12345678u);
    const std::string said = StartBytes(Bytes(container, d));
    EXPECT_NE(said.find("the rule table of \"MadeShot\" has a wrong magic or version"), std::string::npos) << said;
    ASSERT_NE(Director_GetRuleTables(), nullptr);
    EXPECT_NE(Director_GetRuleTables()->tables[1].Get(), nullptr);
    EXPECT_EQ(Director_GetRuleTables()->tables[kMadeShot].Get(), nullptr);
    EXPECT_EQ(Director_GetRuleTables()->tables[kMissedShot].Get(), nullptr);
    Fire(1);
    Fire(kMadeShot);
    Fire(kMissedShot);
    // Table 1 emits rule 2, so a lone 2 shows that the first table still works while the other two
    // start nothing.
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{2}));
}

// ---------------------------------------------------------------------------
// The rule walk

TEST_F(DirectorFixture, NodesBranchOnTheVariablesOfTheCue)
{
    using N = DirectorNodeDesc;
    // Branches are given as node indices. The fixed emits take 0 to 2, so in a row 0, 1 and 2 end
    // in starting that rule, 4 is the row's own second node, and -1 ends the walk.
    struct Case {
        const char* what;
        std::vector<N> nodes;   // 0-2 emit rules 0-2 and end; the test's nodes from 3
        float alpha;            // FLT_MAX: no value
        std::vector<uint16_t> started;
    };
    const float none = FLT_MAX;
    // The rows sit on the boundaries: "at most" includes its limit, "below" does not, and a range
    // takes its low end but not its high end, so 3.0 falls outside 1.0 to 3.0. A missing value
    // compares as greater than 3.0 and takes the third branch. The emit chain names rule 2 before
    // rule 0, yet 0 is recorded first because its priority is 30 against 10.
    const Case cases[] = {
        {"evaluate, a value", {DirectorWriter_Evaluate(0, 0, 1)}, 1.0f, {0}},
        {"evaluate, no value", {DirectorWriter_Evaluate(0, 0, 1)}, none, {1}},
        {"at most, equal", {DirectorWriter_Evaluate(0, 4, 2), DirectorWriter_AtMost(5.0f, 0, 1)}, 5.0f, {0}},
        {"at most, above", {DirectorWriter_Evaluate(0, 4, 2), DirectorWriter_AtMost(5.0f, 0, 1)}, 5.5f, {1}},
        {"below, equal", {DirectorWriter_Evaluate(0, 4, 2), DirectorWriter_Below(5.0f, 0, 1)}, 5.0f, {1}},
        {"below, under", {DirectorWriter_Evaluate(0, 4, 2), DirectorWriter_Below(5.0f, 0, 1)}, 4.9f, {0}},
        {"compare, less", {DirectorWriter_Evaluate(0, 4, 4), DirectorWriter_Compare(3.0f, 0, 1, 2)}, 2.0f, {0}},
        {"compare, equal", {DirectorWriter_Evaluate(0, 4, 4), DirectorWriter_Compare(3.0f, 0, 1, 2)}, 3.0f, {1}},
        // An evaluate's undefined branch may go on to compare the no-value.
        {"compare, no value", {DirectorWriter_Evaluate(0, 4, 4), DirectorWriter_Compare(3.0f, 0, 1, 2)}, none, {2}},
        {"equals", {DirectorWriter_Equals(0, 7.0f, 0, 1)}, 7.0f, {0}},
        {"equals, other", {DirectorWriter_Equals(0, 7.0f, 0, 1)}, 7.5f, {1}},
        {"range, low end", {DirectorWriter_Range(0, 1.0f, 3.0f, 0, 1)}, 1.0f, {0}},
        {"range, high end", {DirectorWriter_Range(0, 1.0f, 3.0f, 0, 1)}, 3.0f, {1}},
        {"jump", {DirectorWriter_Jump(2)}, 0.0f, {2}},
        {"null branch ends", {DirectorWriter_Equals(0, 7.0f, 0, -1)}, 8.0f, {}},
        // Emits chained: both are candidates.
        {"emit chain", {DirectorWriter_Emit(2, 4), DirectorWriter_Emit(0, -1)}, 0.0f, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DirectorDataDesc d = ThreeRules();
        DirectorTableDesc t;
        t.variables = {"Alpha"};
        t.nodes = {DirectorWriter_Emit(0, -1), DirectorWriter_Emit(1, -1), DirectorWriter_Emit(2, -1)};
        // The row's nodes go behind the three emits, which puts its first one at index 3, the
        // root. Adding another fixed emit would shift the root and each 4 in the rows.
        t.nodes.insert(t.nodes.end(), c.nodes.begin(), c.nodes.end());
        t.root = 3;
        d.tables[kMadeShot] = t;
        Log().clear();
        Values().clear();
        // A row without a value leaves the name out of the map instead of storing FLT_MAX, so that
        // the evaluate node really meets an undefined variable. The exact comparison is sound, as
        // both sides come from the same constant.
        if (c.alpha != none)
            Values()["Alpha"] = c.alpha;
        ASSERT_EQ(Start(d), "");
        Fire(kMadeShot);
        EXPECT_EQ(Recorded(), c.started);
        Stop();
    }
}

TEST_F(DirectorFixture, AVariableWithoutAnEntryHasNoValue)
{
    DirectorDataDesc d = ThreeRules();
    DirectorTableDesc t;
    t.variables = {"Alpha", "NoSuchVariable"};
    // Evaluate tests variable 1, NoSuchVariable, and goes to emit 0 if it has a value, to emit 1
    // if not.
    t.nodes = {DirectorWriter_Emit(0, -1), DirectorWriter_Emit(1, -1), DirectorWriter_Evaluate(1, 0, 1)};
    t.root = 2;
    d.tables[kMadeShot] = t;
    // The map does hold a value under that name. Rule 1 starting regardless shows that a value
    // alone is not enough to define the variable.
    Values()["NoSuchVariable"] = 1.0f;
    Start(d);
    Fire(kMadeShot);
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{1}));
}

// ---------------------------------------------------------------------------
// Candidates

TEST_F(DirectorFixture, CandidatesStartByPriorityHistoryAndTie)
{
    struct Case {
        const char* what;
        std::vector<DirectorRuleDesc> rules;
        std::vector<uint16_t> started;
    };
    // In the third row rule 1 goes first although rule 0 has a tie value of 90 against 0, so the
    // limit is compared before the tie. In the fourth row rule 0 has a limit and still leads, so
    // priority comes before both. In the tie row the values end up at 0-5, 100-105 and 50-55,
    // which cannot overlap.
    const Case cases[] = {
        {"priority", {{10, 0, -1.0f}, {30, 0, -1.0f}, {20, 0, -1.0f}}, {1, 2, 0}},
        // Tie values differ by more than the random 0-5 of the binding.
        {"tie", {{10, 0, 0.0f}, {10, 100, 0.0f}, {10, 50, 0.0f}}, {1, 2, 0}},
        {"no limit before a limit never reached", {{10, 90, 5.0f}, {10, 0, -1.0f}, {5, 0, -1.0f}}, {1, 0, 2}},
        {"priority before the limit", {{20, 0, 5.0f}, {10, 0, -1.0f}, {5, 0, -1.0f}}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DirectorDataDesc d = ThreeRules();
        d.rules = c.rules;
        // The emit order is the same in each case, so a different starting order can come only
        // from the rules' own numbers.
        d.tables[kMadeShot] = EmitAll({0, 1, 2});
        Log().clear();
        ASSERT_EQ(Start(d), "");
        Logged(kEvtMadeShot);
        EXPECT_EQ(Recorded(), c.started);
        Stop();
    }
}

// The rule that fired longer ago goes first; one that has never fired
// before all.
TEST_F(DirectorFixture, OfEqualPriorityTheRuleFiredLongestAgoGoesFirst)
{
    // Rule 0 has by far the higher tie value and would win on that alone. Rule 1 going first at
    // the second event therefore comes from the history. The interval of 0 lets rule 0 start again
    // there.
    DirectorDataDesc d = DataSet({{10, 100, 0.0f}, {10, 0, 0.0f}}, {Script(0, {Record(0)}), Script(0, {Record(1)})});
    d.tables[kMadeShot] = EmitAll({0});
    d.tables[kMissedShot] = EmitAll({0, 1});
    Start(d);
    Fire(kMadeShot);
    // Moves the clock on between the two firings, so that the second event has a later time than
    // the first.
    Director_Tick(1.0f);
    Fire(kMissedShot);
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{0, 1, 0}));
}

TEST_F(DirectorFixture, AHigherPriorityScriptKeepsALowerOneOffItsChannel)
{
    // Both scripts claim channel 1. Rule 1 has the higher priority and starts first; its Hold
    // keeps it running, so the channel is still taken when rule 0 gets its turn.
    DirectorDataDesc d = DataSet({{10, 0, -1.0f}, {20, 0, 100.0f}},
                                 {Script(Channel(1), {Record(0)}), Script(Channel(1), {Record(1), Hold()})});
    d.tables[kMadeShot] = EmitAll({0, 1});
    Start(d);
    Fire(kMadeShot);
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{1}));
    EXPECT_TRUE(Director_IsChannelBusy(1));
    // The lower one kept no firing time: with the higher one ended and
    // waiting out its interval, it starts at the next event.
    Director_EndAllScripts();
    EXPECT_FALSE(Director_IsChannelBusy(1));
    // No time has passed since rule 1 fired, so its 100 s interval still shuts it out and rule 0
    // finds the channel free.
    Fire(kMadeShot);
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{1, 0}));
}

TEST_F(DirectorFixture, ARuleWaitsOutItsRepeatInterval)
{
    DirectorDataDesc d = DataSet({{10, 0, 10.0f}}, {Script(0, {Record(0)})});
    d.tables[kMadeShot] = EmitAll({0});
    Start(d);
    // The rule fires at 100 s. At 109.5 s only 9.5 s have passed and it is held back; at 110 s
    // exactly 10 have, and that is enough. These times are exact in binary floating point, so the
    // equality can be relied on.
    Director_Tick(100.0f);
    Logged(kEvtMadeShot);
    Director_Tick(9.5f);
    Logged(kEvtMadeShot);
    EXPECT_EQ(Recorded().size(), 1u);
    Director_Tick(0.5f);
    Logged(kEvtMadeShot);
    EXPECT_EQ(Recorded().size(), 2u);
}

TEST_F(DirectorFixture, ABatchConsidersOnlyItsFirst64Candidates)
{
    // Events 1-10 emit ten rules each, rule r of priority r: the candidates
    // are rules 0-63 whatever the later rules' priorities.
    std::vector<DirectorRuleDesc> rules;
    // Rule r needs a script r, as the two are paired by index.
    std::vector<DirectorScriptDesc> scripts;
    for (uint16_t r = 0; r < 100; ++r) {
        rules.push_back({r, 0, -1.0f});
        scripts.push_back(Script(0, {Record(r)}));
    }
    DirectorDataDesc d = DataSet(rules, scripts);
    std::vector<DirectorEvent> batch;
    for (uint32_t e = 1; e <= 10; ++e) {
        std::vector<uint32_t> emitted;
        // Event e emits rules 10(e - 1) to 10(e - 1) + 9. The limit of 64 is reached inside event
        // 7, after rule 63; rules 64 to 99 have the highest priorities but are not considered.
        for (uint32_t k = 0; k < 10; ++k)
            emitted.push_back(10 * (e - 1) + k);
        d.tables[e] = EmitAll(emitted);
        batch.push_back({e, -1.0f, -1, nullptr});
    }
    Start(d);
    Director_EvaluateEvents(batch.data(), int(batch.size()));
    // The 32 runners take the 32 best of them.
    std::vector<uint16_t> expected;
    // Best first, this is 63 down to 32. The scripts do nothing but record, yet no runner is used
    // twice within the batch; otherwise all 64 would have been recorded.
    for (uint16_t r = 63; r >= 32; --r)
        expected.push_back(r);
    EXPECT_EQ(Recorded(), expected);
    // A missing array is reported as an error even though the count says there is an event.
    EXPECT_EQ(Director_EvaluateEvents(nullptr, 1), -4);
}

TEST_F(DirectorFixture, ARuleWithoutAScriptIsPassedOver)
{
    // There are two rules but one script, so rule 1 has nothing to start. It is emitted first and
    // must not stop rule 0 from getting its turn.
    DirectorDataDesc d = DataSet({{30, 0, -1.0f}, {10, 0, -1.0f}}, {Script(0, {Record(0)})});
    d.tables[kMadeShot] = EmitAll({1, 0});
    Start(d);
    Fire(kMadeShot);
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{0}));
    // A rule that started nothing gets no firing time, so it is not counted as having fired.
    EXPECT_EQ(Director_GetRuleTables()->lastFired[1], -1.0f);
}

// ---------------------------------------------------------------------------
// Runners and channels

TEST_F(DirectorFixture, RunnersAndChannelsBoundWhatRuns)
{
    DirectorDataDesc d = DataSet({{10, 0, -1.0f}, {10, 0, -1.0f}}, {Script(0, {Hold()}), Script(Channel(5), {Hold()})});
    Start(d);
    DirectorScript* free = Director_GetScript(0);
    DirectorScript* channelled = Director_GetScript(1);
    EXPECT_EQ(Director_StartScript(channelled, nullptr, 0), 1);
    // The refusal for the busy channel must not use up a runner, or the loop below would run out
    // one start early.
    EXPECT_EQ(Director_StartScript(channelled, nullptr, 0), -4);
    // Starts at 1 because the channelled script already has a runner. The free script claims no
    // channel, so it can run many times at once, and the start after the loop fails for want of a
    // runner (-3) rather than a channel (-4).
    for (int i = 1; i < kDirectorRunnerCount; ++i)
        ASSERT_EQ(Director_StartScript(free, nullptr, 0), 1);
    EXPECT_EQ(Director_StartScript(free, nullptr, 0), -3);
    Director_EndAllScripts();
    EXPECT_EQ(Running(), 0);
    EXPECT_FALSE(Director_IsChannelBusy(5));
}

TEST_F(DirectorFixture, AScriptEndedAtItsFirstStepHoldsItsChannelsUntilTheNextTick)
{
    DirectorDataDesc d = DataSet({{10, 0, -1.0f}}, {Script(Channel(2) | Channel(7), {Hold(), Record(9)})});
    Start(d);
    // Makes Hold end the script at its first step, so Record(9) behind it must not run. The start
    // still reports success.
    HoldStatus() = kDirectorStatusEndScript;
    EXPECT_EQ(Director_StartScript(Director_GetScript(0), nullptr, 0), 1);
    EXPECT_TRUE(Director_IsChannelBusy(2));
    EXPECT_TRUE(Director_IsChannelBusy(7));
    // A tick of no time is enough to release the channels and the runner, so the release does not
    // depend on time passing.
    Director_Tick(0.0f);
    EXPECT_FALSE(Director_IsChannelBusy(2));
    EXPECT_FALSE(Director_IsChannelBusy(7));
    EXPECT_EQ(Running(), 0);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(DirectorFixture, AnAbortedReplayFiresItsCompletionWhileItStillHoldsTheChannel)
{
    // Script 0 on the replay channel, abortable, completes with event 4,
    // whose script wants the replay channel too.
    DirectorDataDesc d = DataSet({{10, 0, -1.0f}, {10, 0, -1.0f}, {10, 0, -1.0f}},
                                 {Script(Channel(3) | kDirectorScriptAbortable,
                                         {{0, 3, kShotInitiated}, Record(0), Hold()}),
                                  Script(Channel(3), {Record(1)}), Script(0, {Hold()})});
    // The abort fires event 4 while script 0 still holds channel 3, so rule 1 is refused and no 1
    // is recorded. If the channel were released first, script 1 would start in the middle of the
    // abort.
    d.tables[kMadeShot] = EmitAll({0});
    d.tables[kShotInitiated] = EmitAll({1});
    Start(d);
    Fire(kMadeShot);
    // Claims no channel and is not abortable; it is the one script left running after the abort.
    EXPECT_EQ(Director_StartScript(Director_GetScript(2), nullptr, 0), 1);
    Director_AbortScripts(3);
    EXPECT_EQ(Recorded(), (std::vector<uint16_t>{0}));
    EXPECT_FALSE(Director_IsChannelBusy(3));
    // Only abortable scripts on that channel end.
    EXPECT_EQ(Running(), 1);
}

// ---------------------------------------------------------------------------
// Firing and the gate

TEST_F(DirectorFixture, AFreeThrowsMadeShotIsNotPresentedOutsideTheStreetGame)
{
    DirectorDataDesc d = DataSet({{10, 0, -1.0f}}, {Script(0, {Record(0)})});
    d.tables[kMadeShot] = EmitAll({0});
    Start(d);
    // The game type is global and outlives the test. An ASSERT placed before the restore at the
    // end would return early and leave the changed type to the tests that follow.
    const int32_t savedType = g_GameSettings.GameType;
    g_GameSettings.GameType = kGameTypeExhibition;
    GameEvent freeThrow = {};
    freeThrow.type = kEvtMadeShot;
    // Flag 1 marks the shot as a free throw. Both ways in, the direct call and the listener, have
    // to turn it away.
    freeThrow.flags = 1;
    Director_FireGameEvent(kEvtMadeShot, &freeThrow);
    Director_OnGameEvent(-1, &freeThrow);
    EXPECT_TRUE(Recorded().empty());
    g_GameSettings.GameType = kGameTypeRidOva;
    // The two recordings expected below are this free throw in the street game and, after it, an
    // ordinary made shot in the exhibition game.
    Director_OnGameEvent(-1, &freeThrow);
    g_GameSettings.GameType = kGameTypeExhibition;
    freeThrow.flags = 0;
    Director_OnGameEvent(-1, &freeThrow);
    EXPECT_EQ(Recorded().size(), 2u);
    // Ids of 100 and more are no events.
    GameEvent beyond = freeThrow;
    // The container has 100 entries, 0 to 99, so 100 is the first id without a table.
    beyond.type = 100;
    Director_OnGameEvent(-1, &beyond);
    Director_FireEvent(100);
    Director_FireEvent(-1);
    EXPECT_EQ(Recorded().size(), 2u);
    g_GameSettings.GameType = savedType;
}

TEST_F(DirectorFixture, ABatchFiresItsFirstTenEvents)
{
    DirectorDataDesc d = DataSet({{10, 0, -1.0f}}, {Script(0, {Record(0)})});
    d.tables[kMadeShot] = EmitAll({0});
    Start(d);
    GameEvent e = {};
    e.type = kEvtMadeShot;
    std::vector<int32_t> ids(12, kEvtMadeShot);
    // The bad id uses up one of the ten places instead of being skipped: 10 - 1 = 9 starts. The
    // nine equal events are not merged either; each starts rule 0 once, which an unlimited
    // interval and a script without channels allow.
    ids[3] = 150;   // an id past the events is an empty record
    std::vector<const GameEvent*> events(12, &e);
    Director_FireEvents(ids.data(), events.data(), 12);
    EXPECT_EQ(Recorded().size(), 9u);
    for (const director_test::Recorded& r : Log())
        EXPECT_EQ(r.event, kMadeShot);
}

TEST_F(DirectorFixture, NothingIsEvaluatedOnceTheDirectorIsTornDown)
{
    DirectorDataDesc d = DataSet({{10, 0, -1.0f}}, {Script(Channel(1), {Record(0), Hold()})});
    d.tables[kMadeShot] = EmitAll({0});
    Start(d);
    Fire(kMadeShot);
    ASSERT_EQ(Running(), 1);
    // The teardown comes before the package is unloaded. The director keeps pointers into the
    // package's memory, and in the other order they would point at memory already given back.
    Director_Deinit();
    EXPECT_EQ(Running(), 0);
    EXPECT_FALSE(Director_IsChannelBusy(1));
    EXPECT_EQ(Director_GetRuleTables(), nullptr);
    EXPECT_EQ(Director_GetScript(0), nullptr);
    // The package goes; the event log's listener still calls in.
    ZkRes_UnloadPackage("DIRECTOR");
    GameEvent e = {};
    e.type = kEvtMadeShot;
    Director_OnGameEvent(-1, &e);
    Fire(kMadeShot);
    // The one recording dates from before the teardown; neither the listener nor the direct firing
    // added to it.
    EXPECT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Running(), 0);
}

TEST_F(DirectorFixture, TheReloadHookLoadsAndBindsTheDataSetAgain)
{
    DirectorDataDesc d = DataSet({{10, 0, -1.0f}}, {Script(Channel(1), {Record(0), Hold()})});
    d.tables[kMadeShot] = EmitAll({0});
    PackageWriter w;
    DirectorWriter_AddItems(&w, d);
    // The reload reads the package from the disc, while StartBytes below works from the bytes it
    // is handed. Without this file there would be nothing to load again.
    disc.Put("DirectorDB.iff", w.bytes);
    StartBytes(w.bytes);
    Logged(kEvtMadeShot);
    ASSERT_EQ(Running(), 1);
    Director_RequestReload();
    Director_Tick(0.0f);
    // Every script ended, the package read again and bound.
    EXPECT_EQ(Running(), 0);
    EXPECT_FALSE(Director_IsChannelBusy(1));
    ASSERT_NE(Director_GetRuleTables(), nullptr);
    // Back at -1: the new binding has forgotten that the rule fired before the reload.
    EXPECT_EQ(Director_GetRuleTables()->lastFired[0], -1.0f);
    Logged(kEvtMadeShot);
    EXPECT_EQ(Recorded().size(), 2u);
    // The request is used up by the first reload. If it still stood, this tick would end the
    // script that was just started.
    Director_Tick(0.0f);
    EXPECT_EQ(Running(), 1);
}

TEST_F(DirectorFixture, ADisabledDirectorStartsNothing)
{
    DirectorDataDesc d = DataSet({{10, 0, -1.0f}}, {Script(0, {Record(0)})});
    d.tables[kMadeShot] = EmitAll({0});
    Start(d);
    Director_SetEnabled(0);
    // An event fired while the director is off is dropped, not kept for later: switching it on
    // again records nothing, and the next firing gives one recording, not two.
    Fire(kMadeShot);
    Director_SetEnabled(1);
    EXPECT_TRUE(Recorded().empty());
    Fire(kMadeShot);
    EXPECT_EQ(Recorded().size(), 1u);
}

// ---------------------------------------------------------------------------
// The default data set

TEST_F(DirectorFixture, TheDefaultDataSetLoadsAndNamesOnlyKnownVariablesAndCommands)
{
    std::ifstream in(DefaultDiscDir() + "/DirectorDB.iff", std::ios::binary);
    ASSERT_TRUE(in) << DefaultDiscDir();
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function instead of a vector.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Takes out the fixture's own variable lookup, so that names resolve against the variables
    // registered next. Both steps come before the load, because the names are resolved when the
    // data set is bound.
    Director_SetVariableBinding(nullptr);
    Director_RegisterVariables();
    EXPECT_EQ(StartBytes(bytes), "");
    const DirectorRuleTables* tables = Director_GetRuleTables();
    ASSERT_NE(tables, nullptr);
    ASSERT_NE(Director_GetScripts(), nullptr);
    // Rules and scripts are paired by index, so unequal counts would leave a rule without its
    // script, or a script no rule can start.
    EXPECT_EQ(Director_GetScripts()->count, tables->ruleCount);
    int variables = 0;
    // Entry 0 stands for no event and is left out.
    for (uint32_t e = 1; e < tables->count; ++e) {
        const DirectorRuleTable* t = tables->tables[e].Get();
        ASSERT_NE(t, nullptr) << e;
        // A null here would mean a name that nothing registered; its evaluate nodes would then
        // take the undefined branch at each event.
        for (int32_t v = 0; v < t->varCount; ++v, ++variables)
            EXPECT_NE(t->values[v].Get(), nullptr) << t->names[v].Get();
    }
    // Keeps the loop above from passing on a data set whose tables list no variables at all.
    EXPECT_GT(variables, 5);
    for (uint32_t s = 0; s < Director_GetScripts()->count; ++s) {
        const DirectorScript* script = Director_GetScript(s);
        for (uint32_t c = 0; c < script->count; ++c) {
            const DirectorCommandWord& w = Director_GetScriptCommands(script)[c];
            // A command is known by its category and id together, so an id that exists in another
            // category does not count as a match.
            EXPECT_NE(Director_FindCommand(w.id, w.category), nullptr) << "script " << s << " command " << c;
        }
    }
}
