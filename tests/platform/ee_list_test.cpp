// The intrusive lists: lines (singly and doubly linked, with a first pointer
// or a first and last pair), rings with an anchor and their checks, links
// kept as addresses, host pointers or distances, and the tree.
#include <gtest/gtest.h>

#include "Platform/ee/ee_list.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A record as the game keeps them: words around its two 4-byte links.
struct Rec {
    // Together with after, holds kGuard from SetUp on, so a link write that lands one word too low
    // or too high shows up in TearDown.
    uint32_t before;
    Ptr32<Rec> next;
    Ptr32<Rec> prev;
    uint32_t after;
    // Read by the predicates of the sorted inserts; it stays zero in the other tests.
    uint32_t key;
    // The record's index in s_recs. The expected orders in the tests are lists of these ids.
    int32_t id;
};
// Six 4-byte words without padding. The next assert puts the two links side by side between the
// guards, and the missing padding also lets a later test compare whole records with memcmp.
static_assert(sizeof(Rec) == 24);
static_assert(offsetof(Rec, next) == 4 && offsetof(Rec, prev) == 8 && offsetof(Rec, after) == 12);

using Doubly = ZkListLink<&Rec::next, &Rec::prev>;
using Singly = ZkListLink<&Rec::next>;
using Ring = ZkRingLink<&Rec::next, &Rec::prev>;

// Also the limit that stops Forward and Backward on a line that loops.
constexpr int kRecs = 8;
constexpr uint32_t kGuard = 0xA5A5A5A5u;

// Static: the fixture itself lives on the host heap, above 4 GiB.
Rec s_recs[kRecs];
// The head that Build, InsertAt and Checked work on. It is shared by the line tests, so a test
// that starts a new line calls SetUp first.
Ptr32<Rec> s_head;
Ptr32<Rec> s_tail;

// Gives the tests eight cleared records, helpers that build lines from them and read them back,
// and a check at the end that the words around the links are intact.
class List : public ::testing::Test {
protected:
    // Tests also call this by hand to start over. That rewrites the guards as well, so TearDown
    // sees the writes made since the latest call.
    void SetUp() override
    {
        for (int i = 0; i < kRecs; ++i) {
            // Has to come before the guards and the id are set, because it zeroes the whole
            // record.
            std::memset(&s_recs[i], 0, sizeof s_recs[i]);
            s_recs[i].before = kGuard;
            s_recs[i].after = kGuard;
            s_recs[i].id = i;
        }
        s_head = nullptr;
        s_tail = nullptr;
    }
    void TearDown() override
    {
        // No operation writes past a record's two link words.
        for (const Rec& r : s_recs) {
            EXPECT_EQ(r.before, kGuard);
            EXPECT_EQ(r.after, kGuard);
            EXPECT_EQ(r.id, &r - s_recs);
        }
    }

    static Rec* R(int i) { return &s_recs[i]; }
    // Gives up after nine ids, one more than there are records, so a line that loops back on
    // itself gives a wrong order instead of hanging the test.
    static std::vector<int> Forward(Rec* first)
    {
        std::vector<int> out;
        for (Rec* r = first; r && out.size() <= kRecs; r = r->next)
            out.push_back(r->id);
        return out;
    }
    // Follows prev but puts each id at the front, so the result is in head-to-tail order and
    // compares directly with Forward. The same limit of nine ids applies.
    static std::vector<int> Backward(Rec* last)
    {
        std::vector<int> out;
        for (Rec* r = last; r && out.size() <= kRecs; r = r->prev)
            out.insert(out.begin(), r->id);
        return out;
    }
    // A doubly linked line read both ways from its head.
    static std::vector<int> Checked(Rec* first)
    {
        const std::vector<int> order = Forward(first);
        EXPECT_TRUE(!first || !first->prev);
        // The last node is looked up from s_head and not from first, so callers have to pass the
        // value of s_head.
        EXPECT_EQ(Backward(ZkList_GetLast<Doubly>(s_head)), order);
        return order;
    }
    // Appends, so the ids end up in the order given. The records must be unlinked at this point,
    // and a line already in s_head is extended, not replaced.
    template <class L>
    static void Build(std::initializer_list<int> ids)
    {
        for (int i : ids)
            ZkList_PushBack<L>(s_head, R(i));
    }
};

// ---- Lines ------------------------------------------------------------------------

template <class L>
void InsertAt(const char* where, Rec* node)
{
    // Made a std::string so that the comparisons below are by text and not by address. The
    // positions count on a line of records 0, 1 and 2, with 2 as the last. A name that matches no
    // branch inserts nothing, and the order check then fails because 5 is absent.
    const std::string w = where;
    if (w == "push front")
        ZkList_PushFront<L>(s_head, node);
    else if (w == "push back")
        ZkList_PushBack<L>(s_head, node);
    else if (w == "after first")
        ZkList_InsertAfter<L>(s_head, &s_recs[0], node);
    else if (w == "after last")
        ZkList_InsertAfter<L>(s_head, &s_recs[2], node);
    else if (w == "after none")
        ZkList_InsertAfter<L>(s_head, nullptr, node);
    else if (w == "before first")
        ZkList_InsertBefore<L>(s_head, &s_recs[0], node);
    else if (w == "before middle")
        ZkList_InsertBefore<L>(s_head, &s_recs[1], node);
    else if (w == "before none")
        ZkList_InsertBefore<L>(s_head, nullptr, node);
}

TEST_F(List, InsertsAtEveryPositionOfALine)
{
    const struct {
        const char* where;
        std::vector<int> order;
    } cases[] = {
        {"push front", {5, 0, 1, 2}},    {"push back", {0, 1, 2, 5}},     {"after first", {0, 5, 1, 2}},
        {"after last", {0, 1, 2, 5}},    {"after none", {5, 0, 1, 2}},    {"before first", {5, 0, 1, 2}},
        {"before middle", {0, 5, 1, 2}}, {"before none", {0, 1, 2, 5}},
    };
    for (const auto& c : cases) {
        // The framework runs SetUp once per test, not per case, so without this call the links and
        // the head of the previous case would still be there.
        SetUp();
        Build<Doubly>({0, 1, 2});
        InsertAt<Doubly>(c.where, R(5));
        EXPECT_EQ(Checked(s_head), c.order) << "doubly, " << c.where;

        SetUp();
        Build<Singly>({0, 1, 2});
        InsertAt<Singly>(c.where, R(5));
        EXPECT_EQ(Forward(s_head), c.order) << "singly, " << c.where;
        // Singly names no prev member, so the word must still hold the zero from SetUp even though
        // the record has room for it.
        EXPECT_EQ(R(5)->prev.Raw(), 0u) << "a singly linked line has no previous links";
    }
    SetUp();
    ZkList_PushBack<Doubly>(s_head, R(3));   // into an empty line
    EXPECT_EQ(Checked(s_head), std::vector<int>{3});
}

TEST_F(List, RemovesFromEveryPositionAndClearsOrKeepsTheLinks)
{
    // 0 is the head, 1 and 2 have neighbours on both sides, and 3 is the last node.
    for (int gone = 0; gone < 4; ++gone) {
        SetUp();
        Build<Doubly>({0, 1, 2, 3});
        ZkList_Remove<Doubly>(s_head, R(gone));
        std::vector<int> rest = {0, 1, 2, 3};
        // Ids and positions agree in this line, so erasing by position drops the right id: with
        // gone at 2 the rest is 0, 1, 3. The singly linked half below uses the same list.
        rest.erase(rest.begin() + gone);
        EXPECT_EQ(Checked(s_head), rest) << "doubly, removed " << gone;
        EXPECT_EQ(R(gone)->next.Raw(), 0u);
        EXPECT_EQ(R(gone)->prev.Raw(), 0u);

        SetUp();
        Build<Singly>({0, 1, 2, 3});
        ZkList_Remove<Singly>(s_head, R(gone));
        EXPECT_EQ(Forward(s_head), rest) << "singly, removed " << gone;
        EXPECT_EQ(R(gone)->next.Raw(), 0u);
    }

    // Unlink leaves the node's own links as they were.
    SetUp();
    Build<Doubly>({0, 1, 2});
    ZkList_Unlink<Doubly>(s_head, R(1));
    EXPECT_EQ(Checked(s_head), (std::vector<int>{0, 2}));
    // The record is out of the line but still points at its old neighbours, so a walk that stands
    // on it can go on.
    EXPECT_EQ(R(1)->next.Get(), R(2));
    EXPECT_EQ(R(1)->prev.Get(), R(0));
    SetUp();
    Build<Singly>({0, 1, 2});
    // Taking out the head moves s_head on to record 1, while record 0 keeps its link to it.
    ZkList_Unlink<Singly>(s_head, R(0));
    EXPECT_EQ(Forward(s_head), (std::vector<int>{1, 2}));
    EXPECT_EQ(R(0)->next.Get(), R(1));

    // The only node: the line is empty again.
    SetUp();
    Build<Doubly>({4});
    ZkList_Remove<Doubly>(s_head, R(4));
    EXPECT_EQ(s_head.Get(), nullptr);
}

TEST_F(List, ANodeThatIsNotInTheLineLeavesTheHeadAlone)
{
    Build<Doubly>({0, 1});
    ZkList_Remove<Doubly>(s_head, R(6));   // unlinked: no previous node, not the head
    EXPECT_EQ(Checked(s_head), (std::vector<int>{0, 1}));
    EXPECT_FALSE(ZkList_Contains<Doubly>(s_head, R(6)));
    EXPECT_TRUE(ZkList_Contains<Doubly>(s_head, R(1)));

    SetUp();
    Build<Singly>({0, 1});
    // Gives the stray record a link that is not null, so the last check can tell that the unlink
    // left it as it was.
    R(6)->next = R(0);
    ZkList_Unlink<Singly>(s_head, R(6));   // missing: nothing is written
    EXPECT_EQ(Forward(s_head), (std::vector<int>{0, 1}));
    EXPECT_EQ(R(6)->next.Get(), R(0));
}

// The pair operations take both ends and keep them in step: the first node becomes both head and
// tail, and removing the final one sets both to null.
TEST_F(List, AFirstAndLastPairFollowsBothEnds)
{
    ZkList_PushBack<Doubly>(s_head, s_tail, R(1));
    EXPECT_EQ(s_head.Get(), R(1));
    EXPECT_EQ(s_tail.Get(), R(1));
    ZkList_PushFront<Doubly>(s_head, s_tail, R(0));
    ZkList_PushBack<Doubly>(s_head, s_tail, R(2));
    EXPECT_EQ(Checked(s_head), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s_tail.Get(), R(2));

    // The tail steps back to the removed node's predecessor, here from 2 to 1.
    ZkList_Remove<Doubly>(s_head, s_tail, R(2));   // the last
    EXPECT_EQ(s_tail.Get(), R(1));
    ZkList_Remove<Doubly>(s_head, s_tail, R(0));   // the first
    EXPECT_EQ(s_head.Get(), R(1));
    EXPECT_EQ(s_tail.Get(), R(1));
    ZkList_Remove<Doubly>(s_head, s_tail, R(1));   // the only one
    EXPECT_EQ(s_head.Get(), nullptr);
    EXPECT_EQ(s_tail.Get(), nullptr);
    EXPECT_EQ(R(1)->prev.Raw(), 0u);

    // A singly linked pair appends; a last pointer of the caller's own works as well.
    Rec* last = nullptr;
    // The removals above left s_head null, which matches the null in last, so this starts from an
    // empty pair.
    ZkList_PushBack<Singly>(s_head, last, R(3));
    ZkList_PushBack<Singly>(s_head, last, R(4));
    EXPECT_EQ(Forward(s_head), (std::vector<int>{3, 4}));
    EXPECT_EQ(last, R(4));
}

TEST_F(List, ASortedInsertGoesBeforeTheFirstNodeThatFollowsIt)
{
    // Ascending keys, the newest of equal keys first (as the heap's free lists).
    const uint32_t keys[] = {30, 10, 20, 10, 40};
    for (int i = 0; i < 5; ++i) {
        // The key has to be stored before the insert, because the predicate compares the nodes in
        // the line with it.
        R(i)->key = keys[i];
        // The node goes before the first one for which the predicate holds, or at the end if there
        // is none. With >= the second 10, record 3, stops at record 1 and lands ahead of it; 40
        // finds no match and is appended. The line grows as 0; 1 0; 1 2 0; 3 1 2 0; 3 1 2 0 4.
        ZkList_InsertSorted<Doubly>(s_head, R(i), [i](Rec* n) { return n->key >= R(i)->key; });
    }
    EXPECT_EQ(Checked(s_head), (std::vector<int>{3, 1, 2, 0, 4}));

    // Descending, singly linked (as the message lists).
    SetUp();
    for (int i = 0; i < 5; ++i) {
        R(i)->key = keys[i];
        // Holds at the first key that is not greater, which gives falling keys with the newer of
        // two equals first. Record 3 (10) passes 30 and 20 and goes before record 1, and 40 goes
        // to the front.
        ZkList_InsertSorted<Singly>(s_head, R(i), [i](Rec* n) { return !(n->key > R(i)->key); });
    }
    EXPECT_EQ(Forward(s_head), (std::vector<int>{4, 0, 2, 3, 1}));
}

// ---- Rings --------------------------------------------------------------------------

TEST_F(List, ARingRunsFromItsAnchorBothWays)
{
    // The anchor is a record of the same type that marks where the ring starts and ends. It is not
    // one of the items, so its id is absent from the orders below.
    Rec* anchor = R(7);
    ZkList_InitAnchor<Ring>(anchor);
    EXPECT_EQ(ZkList_GetFirst<Ring>(anchor), nullptr);
    EXPECT_EQ(ZkList_GetLast<Ring>(anchor), nullptr);
    EXPECT_TRUE(ZkList_PushBack<Ring>(anchor, R(1)));
    EXPECT_TRUE(ZkList_PushBack<Ring>(anchor, R(2)));
    EXPECT_TRUE(ZkList_PushFront<Ring>(anchor, R(0)));
    // Inserting beside a node takes no anchor, since a ring has no head to update. The pushes gave
    // 0, 1, 2; this makes it 0, 1, 3, 2, and the next call puts 4 after 2.
    ZkList_InsertBefore<Ring>(R(2), R(3));
    ZkList_InsertAfter<Ring>(R(2), R(4));
    std::vector<int> forward, backward;
    // GetNext returns null where the ring comes back to the anchor, which ends the walk. The size
    // limit stops it if the links are wrong and the anchor is not met.
    for (Rec* r = ZkList_GetFirst<Ring>(anchor); r && forward.size() < 8; r = ZkList_GetNext<Ring>(anchor, r))
        forward.push_back(r->id);
    for (Rec* r = ZkList_GetLast<Ring>(anchor); r && backward.size() < 8; r = ZkList_GetPrev<Ring>(anchor, r))
        backward.insert(backward.begin(), r->id);
    EXPECT_EQ(forward, (std::vector<int>{0, 1, 3, 2, 4}));
    EXPECT_EQ(backward, forward);
    // The two ends close on the anchor: its prev is the last node, whose next is the anchor again.
    EXPECT_EQ(anchor->prev.Get(), R(4));
    EXPECT_EQ(R(4)->next.Get(), anchor);
    EXPECT_EQ(ZkList_GetNext<Ring>(anchor, nullptr), nullptr);

    EXPECT_TRUE(ZkList_Remove<Ring>(anchor, R(3)));
    EXPECT_EQ(R(3)->next.Raw(), 0u);
    EXPECT_EQ(R(3)->prev.Raw(), 0u);
    EXPECT_FALSE(ZkList_Remove<Ring>(anchor, R(3)));   // in no ring
    EXPECT_FALSE(ZkList_Remove<Ring>(anchor, nullptr));
    // Unlink joins the neighbours as Remove does but leaves the node's own links, as the next
    // check shows.
    EXPECT_TRUE(ZkList_Unlink<Ring>(anchor, R(0)));
    EXPECT_EQ(R(0)->next.Get(), R(1));                // kept
    EXPECT_EQ(ZkList_GetFirst<Ring>(anchor), R(1));
    EXPECT_EQ(R(1)->prev.Get(), anchor);

    // An anchor whose links are cleared holds nothing.
    ZkList_ClearLinks<Ring>(anchor);
    EXPECT_EQ(ZkList_GetFirst<Ring>(anchor), nullptr);
    EXPECT_EQ(ZkList_GetLast<Ring>(anchor), nullptr);
}

// Checks that count their calls and refuse while told to.
struct CountingChecks {
    // Shared by the whole program and not reset by the fixture, so the test zeroes them before it
    // counts.
    static inline int lists, nodes, unlinked, linked;
    // CheckList alone obeys this; the other three checks count and then agree.
    static inline bool refuse;
    template <class L>
    static bool CheckList(typename L::Node*)
    {
        ++lists;
        return !refuse;
    }
    template <class L>
    static bool CheckNode(typename L::Node*)
    {
        ++nodes;
        return true;
    }
    template <class L>
    static bool CheckUnlinked(typename L::Node*)
    {
        ++unlinked;
        return true;
    }
    template <class L>
    static bool CheckLinked(typename L::Node*, typename L::Node*)
    {
        ++linked;
        return true;
    }
};
using CheckedRing = ZkRingLink<&Rec::next, &Rec::prev, CountingChecks>;

// The numbers pin down which checks an operation runs, and the second half shows that a refused
// list check leaves the records byte for byte as they were.
TEST_F(List, ARingsChecksRunBeforeEachOperationAndARefusalChangesNothing)
{
    CountingChecks::lists = CountingChecks::nodes = CountingChecks::unlinked = CountingChecks::linked = 0;
    CountingChecks::refuse = false;
    Rec* anchor = R(7);
    ZkList_InitAnchor<CheckedRing>(anchor);
    EXPECT_TRUE(ZkList_PushBack<CheckedRing>(anchor, R(0)));
    EXPECT_TRUE(ZkList_PushFront<CheckedRing>(anchor, R(1)));
    EXPECT_EQ(CountingChecks::unlinked, 2);
    EXPECT_EQ(ZkList_GetNext<CheckedRing>(anchor, ZkList_GetFirst<CheckedRing>(anchor)), R(0));
    EXPECT_TRUE(ZkList_Remove<CheckedRing>(anchor, R(1)));
    EXPECT_EQ(CountingChecks::linked, 1);
    // Five matches one list check for each of the two pushes, GetFirst, GetNext and the removal.
    // The four node checks match the same calls without GetFirst, which is given no node.
    EXPECT_EQ(CountingChecks::lists, 5);
    EXPECT_EQ(CountingChecks::nodes, 4);

    CountingChecks::refuse = true;
    // Whole records are copied, so the comparison below covers the guards and ids as well as the
    // links.
    const Rec before[2] = {*anchor, *R(0)};
    EXPECT_FALSE(ZkList_PushBack<CheckedRing>(anchor, R(2)));
    EXPECT_FALSE(ZkList_Remove<CheckedRing>(anchor, R(0)));
    // Record 0 is still linked, but a refused list reads as empty.
    EXPECT_EQ(ZkList_GetFirst<CheckedRing>(anchor), nullptr);
    EXPECT_EQ(std::memcmp(&before[0], anchor, sizeof(Rec)), 0);
    EXPECT_EQ(std::memcmp(&before[1], R(0), sizeof(Rec)), 0);
    EXPECT_EQ(R(2)->next.Raw(), 0u);
    // The flag is static and would still be refusing in whatever uses these checks next.
    CountingChecks::refuse = false;
}

// Nodes of one array linked by signed distances: a cleared link is the node
// itself, so zeroed nodes are empty rings.
struct Slot {
    // Distances count array elements from the node to its neighbour, so a signed byte reaches from
    // 128 slots back to 127 slots on.
    int8_t next, prev;
    uint16_t id;
};
static_assert(sizeof(Slot) == 4);
using SlotRing = ZkRingLink<&Slot::next, &Slot::prev>;

TEST_F(List, DistanceLinksRingNodesOfOneArray)
{
    // Cleared by hand because a static array keeps its links if the test is run again in the same
    // process.
    static Slot slots[6];
    std::memset(slots, 0, sizeof slots);
    for (int i = 0; i < 6; ++i)
        slots[i].id = uint16_t(i);
    Slot* anchor = &slots[0];
    EXPECT_EQ(ZkList_GetFirst<SlotRing>(anchor), nullptr);
    // The three pushes give 2, 5, 3 after the anchor. The distances follow from the slot numbers:
    // 0 to 2 is 2, 2 to 5 is 3, 5 to 3 is -2, and 3 back to the anchor is -3.
    ZkList_PushFront<SlotRing>(anchor, &slots[5]);
    ZkList_PushFront<SlotRing>(anchor, &slots[2]);
    ZkList_PushBack<SlotRing>(anchor, &slots[3]);
    EXPECT_EQ(slots[0].next, 2);
    EXPECT_EQ(slots[2].next, 3);
    EXPECT_EQ(slots[5].next, -2);
    EXPECT_EQ(slots[3].next, -3);
    EXPECT_EQ(slots[0].prev, 3);
    std::vector<int> order;
    for (Slot* s = ZkList_GetFirst<SlotRing>(anchor); s && order.size() < 6; s = ZkList_GetNext<SlotRing>(anchor, s))
        order.push_back(s->id);
    EXPECT_EQ(order, (std::vector<int>{2, 5, 3}));
    EXPECT_TRUE(ZkList_Remove<SlotRing>(anchor, &slots[5]));
    EXPECT_EQ(slots[5].next, 0);   // linked to itself
    EXPECT_EQ(slots[5].prev, 0);
    EXPECT_EQ(ZkList_GetNext<SlotRing>(anchor, &slots[2]), &slots[3]);
    // With slot 5 gone, slot 3 points back to slot 2, and 2 - 3 is -1.
    EXPECT_EQ(slots[3].prev, -1);
}

// Host pointers: records that never leave host memory.
struct HostRec {
    HostRec* next;
    HostRec* prev;
    int id;
};
using HostLine = ZkListLink<&HostRec::next, &HostRec::prev>;

TEST_F(List, HostPointerLinksTakeTheSameOperations)
{
    static HostRec r[3] = {{nullptr, nullptr, 0}, {nullptr, nullptr, 1}, {nullptr, nullptr, 2}};
    HostRec* head = nullptr;
    // Pushing 0, 1, 2 to the front reverses them, so the head is r[2] and the last node is r[0].
    for (HostRec& x : r)
        ZkList_PushFront<HostLine>(head, &x);
    EXPECT_EQ(head, &r[2]);
    ZkList_Remove<HostLine>(head, &r[2]);
    EXPECT_EQ(head, &r[1]);
    EXPECT_EQ(r[1].prev, nullptr);
    EXPECT_EQ(r[2].next, nullptr);
    EXPECT_EQ(ZkList_GetLast<HostLine>(head), &r[0]);
}

// A neighbour is changed only if it still points at the node being removed. The two cases differ:
// when the next node has moved on, the previous one is still joined to it, but when the previous
// node has moved on, the next one keeps its link to the removed node.
TEST_F(List, RemovingFromNeighboursLeavesThoseThatMovedOnAlone)
{
    Build<Doubly>({0, 1, 2});
    R(2)->prev = R(5);                        // the next node has moved on
    ZkList_RemoveFromNeighbours<Doubly>(R(1));
    EXPECT_EQ(R(0)->next.Get(), R(2));
    EXPECT_EQ(R(2)->prev.Get(), R(5));
    EXPECT_EQ(R(1)->next.Raw(), 0u);
    EXPECT_EQ(R(1)->prev.Raw(), 0u);

    SetUp();
    Build<Doubly>({0, 1, 2});
    R(0)->next = R(5);                        // the previous node has moved on
    ZkList_RemoveFromNeighbours<Doubly>(R(1));
    EXPECT_EQ(R(0)->next.Get(), R(5));
    EXPECT_EQ(R(2)->prev.Get(), R(1));        // untouched too
    EXPECT_EQ(R(1)->prev.Raw(), 0u);

    // Splicing the neighbours alone needs no head: a line that runs on from
    // another record.
    SetUp();
    Build<Doubly>({0, 1, 2});
    // Record 1 has a node on each side, so s_head stays right without being passed in. The record
    // keeps its own links, as after Unlink.
    ZkList_UnlinkNeighbours<Doubly>(R(1));
    EXPECT_EQ(Checked(s_head), (std::vector<int>{0, 2}));
    EXPECT_EQ(R(1)->next.Get(), R(2));
}

// ---- The tree ------------------------------------------------------------------------

struct TreeNode {
    // Leads to one child; the others are reached through the next links of the siblings.
    Ptr32<TreeNode> firstChild;
    Ptr32<TreeNode> parent;
    Ptr32<TreeNode> next;
    Ptr32<TreeNode> prev;
    int32_t id;
    int32_t visits;
};
static_assert(sizeof(TreeNode) == 24 && offsetof(TreeNode, next) == 8);
using Tree = ZkTreeLink<&TreeNode::firstChild, &TreeNode::parent, &TreeNode::next, &TreeNode::prev>;

// Node 7 is left unlinked by SetUp, as a spare for tests that need a node outside the tree.
TreeNode s_tree[8];

// Also checks that each child points back at n, so a sibling line that strays under another parent
// fails here. The limit of eight stops a line that loops.
std::vector<int> Children(TreeNode* n)
{
    std::vector<int> out;
    for (TreeNode* c = n->firstChild; c && out.size() < 8; c = c->next) {
        EXPECT_EQ(c->parent.Get(), n);
        out.push_back(c->id);
    }
    return out;
}

bool Cleared(const TreeNode& n) { return !n.firstChild && !n.parent && !n.next && !n.prev; }

class TreeTest : public ::testing::Test {
protected:
    // 0 the root; 1, 2, 3 its children; 4, 5 under 2; 6 under 5.
    void SetUp() override
    {
        for (int i = 0; i < 8; ++i) {
            std::memset(&s_tree[i], 0, sizeof s_tree[i]);
            s_tree[i].id = i;
        }
        // Each node is linked ahead of the ones before it, so the children go in backwards to read
        // 1, 2, 3. The same holds for 5 and 4 below.
        for (int i : {3, 2, 1})
            ZkTree_LinkFirstChild<Tree>(&s_tree[0], &s_tree[i]);
        for (int i : {5, 4})
            ZkTree_LinkFirstChild<Tree>(&s_tree[2], &s_tree[i]);
        ZkTree_LinkFirstChild<Tree>(&s_tree[5], &s_tree[6]);
    }
};

TEST_F(TreeTest, ANodeLinksAsItsParentsFirstChild)
{
    EXPECT_EQ(Children(&s_tree[0]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Children(&s_tree[2]), (std::vector<int>{4, 5}));
    EXPECT_EQ(s_tree[1].prev.Get(), nullptr);
    EXPECT_EQ(s_tree[2].prev.Get(), &s_tree[1]);
    EXPECT_EQ(s_tree[6].parent.Get(), &s_tree[5]);
}

TEST_F(TreeTest, UnlinkTakesASubtreeOutWholeAndMendsItsSiblings)
{
    ZkTree_Unlink<Tree>(&s_tree[2]);                  // a middle child with a subtree
    EXPECT_EQ(Children(&s_tree[0]), (std::vector<int>{1, 3}));
    EXPECT_EQ(s_tree[3].prev.Get(), &s_tree[1]);
    // The link to the first child is left out on purpose: it stays set, and that is what keeps 4
    // and 5 under the node.
    EXPECT_TRUE(!s_tree[2].parent && !s_tree[2].next && !s_tree[2].prev);
    EXPECT_EQ(Children(&s_tree[2]), (std::vector<int>{4, 5}));   // still under it

    ZkTree_Unlink<Tree>(&s_tree[1]);                  // the first child
    EXPECT_EQ(Children(&s_tree[0]), (std::vector<int>{3}));
    EXPECT_EQ(s_tree[3].prev.Get(), nullptr);

    // A node without a parent only leaves its siblings.
    s_tree[1].next = &s_tree[7];
    s_tree[7].prev = &s_tree[1];
    ZkTree_Unlink<Tree>(&s_tree[1]);
    EXPECT_EQ(s_tree[7].prev.Get(), nullptr);
    EXPECT_TRUE(Cleared(s_tree[1]));
}

TEST_F(TreeTest, ClearingASubtreeVisitsEveryDescendantAfterItsOwnSubtree)
{
    std::vector<int> order;
    // A static pointer lets the lambda reach the vector without a capture. It points at a local,
    // so it is good only while this test runs.
    static std::vector<int>* s_order;
    s_order = &order;
    ZkTree_ClearSubtree<Tree>(&s_tree[0], [](TreeNode* n) {
        // The links are already cleared when the callback gets the node, so a callback cannot walk
        // on from it.
        EXPECT_TRUE(Cleared(*n));
        s_order->push_back(n->id);
    });
    // Node 6 comes before its parent 5, and 4, 6 and 5 come before 2. The root is not passed to
    // the callback, though the loop below shows that its links are cleared too.
    EXPECT_EQ(order, (std::vector<int>{1, 4, 6, 5, 2, 3}));
    for (const TreeNode& n : s_tree)
        EXPECT_TRUE(Cleared(n)) << n.id;

    SetUp();
    ZkTree_ClearLinks<Tree>(&s_tree[2]);
    EXPECT_TRUE(Cleared(s_tree[2]));
}

} // namespace
