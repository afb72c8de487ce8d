// The rule evaluation: a fired batch of director events walks each event's
// rule table, the emitted rules are ordered by priority, repeat history and
// tie value, and the first whose channels are free start their scripts.
#include "Game/presentation/Director.h"

#include <cfloat>

#include "Game/sim/GameTrace.h"

namespace {

// A node is a run of 32-bit words: word 0 holds one of these kinds, the operands follow, and the
// links to the next nodes come last.
enum NodeKind : uint32_t {
    kNodeEmit = 0,
    kNodeEvaluate = 1,
    kNodeAtMost = 2,
    kNodeBelow = 3,
    kNodeJump = 4,
    kNodeCompare = 5,
    kNodeEquals = 6,
    kNodeRange = 7,
};

struct Candidate {
    uint32_t rule;
    const DirectorEvent* record;
};

// A max-heap on Director_RuleBefore in positions 1 to count.
struct CandidateHeap {
    Candidate entries[kDirectorCandidates + 1];
    int count;
};

// Opens a hole at the end and moves beaten parents down into it until the new rule fits. A full
// heap refuses the newcomer whatever its priority.
bool Push(CandidateHeap* h, uint32_t rule, const DirectorEvent* record)
{
    if (h->count >= kDirectorCandidates)
        return false;
    int at = ++h->count;
    while (at > 1 && Director_RuleBefore(rule, h->entries[at / 2].rule)) {
        h->entries[at] = h->entries[at / 2];
        at /= 2;
    }
    h->entries[at] = {rule, record};
    return true;
}

bool Pop(CandidateHeap* h, Candidate* out)
{
    if (h->count == 0)
        return false;
    *out = h->entries[1];
    // The last entry leaves the heap before the sift, so it is never compared with itself; it then
    // sinks from the top until no child goes before it.
    const Candidate last = h->entries[h->count--];
    int at = 1;
    while (2 * at <= h->count) {
        int child = 2 * at;
        if (child + 1 <= h->count && Director_RuleBefore(h->entries[child + 1].rule, h->entries[child].rule))
            child += 1;
        if (!Director_RuleBefore(h->entries[child].rule, last.rule))
            break;
        h->entries[at] = h->entries[child];
        at = child;
    }
    h->entries[at] = last;
    return true;
}

const DirectorRule* RuleOf(uint32_t rule)
{
    const DirectorRuleTables* t = Director_GetRuleTables();
    return t && rule < t->ruleCount ? &t->rules[rule] : nullptr;
}

// -1 stands for a rule that has not fired, and is also the answer when there is no history to
// read.
float LastFired(uint32_t rule)
{
    const DirectorRuleTables* t = Director_GetRuleTables();
    return t && t->lastFired && rule < t->ruleCount ? t->lastFired[rule] : -1.0f;
}

float Value(const DirectorRuleWalk* walk, uint32_t variable)
{
    const DirectorRuleTable* t = walk->table;
    if (variable >= uint32_t(t->varCount) || !t->binding || !t->binding->evaluate)
        return FLT_MAX;
    const DirectorVariable* entry = t->values[variable].Get();
    if (!entry)
        return FLT_MAX;
    return t->binding->evaluate(&walk->copy, entry);
}

float FloatAt(const uint32_t* node, int word)
{
    union {
        uint32_t u;
        float f;
    } v = {node[word]};
    return v.f;
}

const uint32_t* NodeAt(const uint32_t* node, int word) { return Ee_FromAddr<const uint32_t>(node[word]); }

} // namespace

int32_t Director_EvaluateEvents(const DirectorEvent* records, int count)
{
    if (!records)
        return -4;
    const DirectorRuleTables* container = Director_GetRuleTables();
    if (!Director_IsEnabled() || !container)
        return 0;
    CandidateHeap heap;
    heap.count = 0;
    for (int i = 0; i < count; ++i) {
        const DirectorEvent* record = &records[i];
        if (record->id != 0) {
            DirectorRuleWalk walk;
            Director_BeginRuleWalk(&walk, record, container);
            uint32_t rule;
            // A full heap ends this event's walk, but the later events are still noted below.
            while (Director_NextRule(&walk, &rule))
                if (!Push(&heap, rule, record))
                    break;
            Director_EndRuleWalk(&walk);
        }
        Director_NoteLastEvent(record);
    }
    Candidate c;
    // The firing check waits until here because an earlier start in this loop may have marked the
    // same rule, which two events can both emit.
    while (Pop(&heap, &c)) {
        if (!Director_CanRuleFire(c.rule))
            continue;
        // The data set's rules and scripts are counted apart: a rule past
        // the scripts has none to start.
        DirectorScript* script = Director_GetScript(c.rule);
        // Rule numbers mean something only within the tables they came from, so once the current
        // tables differ the remaining candidates are drained unstarted.
        if (!script || Director_GetRuleTables() != container)
            continue;
        if (Director_StartScript(script, c.record, 0) >= 0) {
            Director_MarkRuleFired(c.rule);
            GameTrace_WriteDirectorStart(c.record->id, c.rule);
        }
    }
    return 0;
}

// Clears the walk first, so each early return leaves a null node and the first Director_NextRule
// gives 0. Usable ids run from 1 to count - 1.
void Director_BeginRuleWalk(DirectorRuleWalk* walk, const DirectorEvent* record, const DirectorRuleTables* container)
{
    *walk = {};
    walk->container = container;
    if (!record || !container || record->id == 0 || record->id >= container->count)
        return;
    const DirectorRuleTable* table = container->tables[record->id].Get();
    if (!table)
        return;
    walk->copy = *record;
    // This points into the walk itself, so a walk copied by value would still refer to the first
    // one's event.
    walk->event = &walk->copy;
    walk->table = table;
    walk->node = table->root.Get();
    walk->held = 0.0f;
}

// Follows links until an emit node, and steps past it before returning so the next call resumes
// from there.
int Director_NextRule(DirectorRuleWalk* walk, uint32_t* rule)
{
    while (walk->node) {
        // Loaded tables hold no cycles; the cap keeps a walk finite whatever
        // the memory holds.
        if (++walk->steps > kDirectorWalkStepCap) {
            walk->node = nullptr;
            return 0;
        }
        const uint32_t* n = walk->node;
        switch (n[0]) {
        case kNodeEmit:
            *rule = n[1];
            walk->node = NodeAt(n, 2);
            return 1;
        case kNodeEvaluate:
            walk->held = Value(walk, n[1]);
            walk->node = NodeAt(n, walk->held != FLT_MAX ? 2 : 3);
            break;
        case kNodeAtMost:
            walk->node = NodeAt(n, walk->held <= FloatAt(n, 1) ? 2 : 3);
            break;
        case kNodeBelow:
            walk->node = NodeAt(n, walk->held < FloatAt(n, 1) ? 2 : 3);
            break;
        case kNodeJump:
            walk->node = NodeAt(n, 1);
            break;
        case kNodeCompare: {
            const float d = walk->held - FloatAt(n, 1);
            // A NaN difference passes none of the three tests and ends the walk.
            walk->node = d < 0.0f ? NodeAt(n, 2) : d == 0.0f ? NodeAt(n, 3) : d > 0.0f ? NodeAt(n, 4) : nullptr;
            break;
        }
        case kNodeEquals:
            walk->node = NodeAt(n, Value(walk, n[1]) == FloatAt(n, 2) ? 3 : 4);
            break;
        case kNodeRange: {
            const float v = Value(walk, n[1]);
            // The range is half open: with bounds 10 and 20, a value of 10 takes link 4 and 20
            // takes link 5.
            walk->node = NodeAt(n, FloatAt(n, 2) <= v && v < FloatAt(n, 3) ? 4 : 5);
            break;
        }
        default:
            // No such kind is ever loaded.
            walk->node = nullptr;
            break;
        }
    }
    return 0;
}

void Director_EndRuleWalk(DirectorRuleWalk* walk) { walk->node = nullptr; }

// Gives 0 both ways for equal or unknown rules, so the heap treats them as level.
int Director_RuleBefore(uint32_t a, uint32_t b)
{
    const DirectorRule* ra = RuleOf(a);
    const DirectorRule* rb = RuleOf(b);
    if (!ra || !rb)
        return 0;
    if (ra->priority != rb->priority)
        return ra->priority > rb->priority ? 1 : 0;
    // At equal priority a negative interval, meaning no waiting time, goes first; two such rules
    // are level and their tie values are not compared.
    if (ra->interval < 0.0f)
        return rb->interval < 0.0f ? 0 : 1;
    if (rb->interval < 0.0f)
        return 0;
    const float fa = LastFired(a);
    const float fb = LastFired(b);
    // The rule fired longer ago goes first, and one that has not fired, at -1, precedes any time
    // from 0 up.
    if (fa != fb)
        return fa < fb ? 1 : 0;
    return ra->tie > rb->tie ? 1 : 0;
}

int Director_CanRuleFire(uint32_t rule)
{
    const DirectorRule* r = RuleOf(rule);
    if (!r)
        return 0;
    const float last = LastFired(rule);
    if (last == -1.0f || r->interval < 0.0f)
        return 1;
    // With an interval of 10 and a last firing at 50, clock 59 refuses and clock 60 allows.
    return Director_GetClock() - last < r->interval ? 0 : 1;
}

void Director_MarkRuleFired(uint32_t rule)
{
    const DirectorRuleTables* t = Director_GetRuleTables();
    if (t && t->lastFired && rule < t->ruleCount)
        t->lastFired[rule] = Director_GetClock();
}
