// Intrusive lists. A record links itself through fields of its own, and the
// operations below are the only code that writes those fields. A list is
// named by member pointers to the record's link fields; the record keeps its
// fields, their names, order and offsets:
//
//   ZkListLink<&T::next, &T::prev>  a line: none after the last node. Its head
//                                   is what the owner keeps: a first pointer,
//                                   or a first and last pointer pair.
//   ZkListLink<&T::next>            a singly linked line.
//   ZkRingLink<&T::next, &T::prev>  a ring closed by an anchor node of the same
//                                   type, whose links are the last and the first
//                                   node (itself when the ring is empty).
//   ZkTreeLink<&T::firstChild, &T::parent, &T::next, &T::prev>
//                                   a tree: a node's children are a line of
//                                   siblings that starts at its first child.
//
// A link field holds its neighbour as a 4-byte address (Ptr32<T>), as a host
// pointer (T*) in records that never leave host memory, or as a signed
// distance in records (int8_t) between nodes of one array. A cleared link is
// 0: no node for an address, the node itself for a distance (so a distance
// fits rings only).
//
// A ring may carry checks run before each operation (ZkListNoChecks shows
// their form); an operation a check refuses changes nothing and answers false.
//
// The operations are inlined where they are used: as calls they would cost
// the heap a tenth of a small allocation or free.
#pragma once

#include <cstdint>
#include <type_traits>

#include "Platform/ee/ee_memory.h"

// ---- How a link is stored ---------------------------------------------------------

template <class Field>
struct ZkLinkStore;

template <class T>
struct ZkLinkStore<Ptr32<T>> {
    static constexpr bool kHoldsNone = true;
    static T* Get(T*, const Ptr32<T>& field) { return field.Get(); }
    static void Set(T*, Ptr32<T>& field, T* to) { field = to; }
    static void Clear(Ptr32<T>& field) { field = nullptr; }
};

template <class T>
struct ZkLinkStore<T*> {
    static constexpr bool kHoldsNone = true;
    static T* Get(T*, T* field) { return field; }
    static void Set(T*, T*& field, T* to) { field = to; }
    static void Clear(T*& field) { field = nullptr; }
};

template <>
struct ZkLinkStore<int8_t> {
    static constexpr bool kHoldsNone = false;
    template <class T>
    static T* Get(T* node, int8_t field) { return node + field; }
    template <class T>
    static void Set(T* node, int8_t& field, T* to) { field = int8_t(to - node); }
    static void Clear(int8_t& field) { field = 0; }
};

template <class M>
struct ZkMemberOf;

template <class C, class F>
struct ZkMemberOf<F C::*> {
    using Class = C;
    using Field = F;
};

// One link field of a record.
template <auto Member>
struct ZkLinkField {
    using Node = typename ZkMemberOf<decltype(Member)>::Class;
    using Store = ZkLinkStore<typename ZkMemberOf<decltype(Member)>::Field>;
    static Node* Get(Node* n) { return Store::Get(n, n->*Member); }
    static void Set(Node* n, Node* to) { Store::Set(n, n->*Member, to); }
    static void Clear(Node* n) { Store::Clear(n->*Member); }
};

// ---- Lists ----------------------------------------------------------------------

// The checks of an unchecked ring, which also show the form of a checked
// one: each answers whether the operation may go on, after reporting what is
// wrong. CheckList runs first on the anchor of every operation, CheckNode on
// the node given, CheckUnlinked before a node is linked in and CheckLinked
// before one is taken out.
struct ZkListNoChecks {
    template <class L>
    static constexpr bool CheckList(typename L::Node*) { return true; }
    template <class L>
    static constexpr bool CheckNode(typename L::Node*) { return true; }
    template <class L>
    static constexpr bool CheckUnlinked(typename L::Node*) { return true; }
    template <class L>
    static constexpr bool CheckLinked(typename L::Node*, typename L::Node*) { return true; }
};

enum class ZkListShape { Line, Ring };

template <ZkListShape Shape, auto NextMember, auto PrevMember, class ListChecks>
struct ZkLinkOf {
    using Node = typename ZkLinkField<NextMember>::Node;
    using Checks = ListChecks;
    static constexpr bool kRing = Shape == ZkListShape::Ring;
    static constexpr bool kDoubly = !std::is_null_pointer_v<decltype(PrevMember)>;
    static_assert(kRing || ZkLinkField<NextMember>::Store::kHoldsNone, "a line ends in a link to no node");

    static Node* Next(Node* n) { return ZkLinkField<NextMember>::Get(n); }
    static Node* Prev(Node* n)
    {
        if constexpr (kDoubly)
            return ZkLinkField<PrevMember>::Get(n);
        else
            return nullptr;
    }
    static void SetNext(Node* n, Node* to) { ZkLinkField<NextMember>::Set(n, to); }
    static void SetPrev(Node* n, Node* to)
    {
        if constexpr (kDoubly) {
            static_assert(std::is_same_v<typename ZkLinkField<PrevMember>::Node, Node>);
            ZkLinkField<PrevMember>::Set(n, to);
        }
    }
    static void Clear(Node* n)
    {
        ZkLinkField<NextMember>::Clear(n);
        if constexpr (kDoubly)
            ZkLinkField<PrevMember>::Clear(n);
    }
};

template <auto NextMember, auto PrevMember = nullptr>
using ZkListLink = ZkLinkOf<ZkListShape::Line, NextMember, PrevMember, ZkListNoChecks>;

template <auto NextMember, auto PrevMember = nullptr, class Checks = ZkListNoChecks>
using ZkRingLink = ZkLinkOf<ZkListShape::Ring, NextMember, PrevMember, Checks>;

template <class L>
using ZkListNode = typename L::Node;

// Both links cleared: none, or the node itself for a distance.
template <class L>
[[gnu::always_inline]] inline void ZkList_ClearLinks(ZkListNode<L>* node)
{
    L::Clear(node);
}

// Links the node in after pos (a line's last node, a ring's anchor or any
// node in between).
template <class L>
[[gnu::always_inline]] inline void ZkList_InsertAfter(ZkListNode<L>* pos, ZkListNode<L>* node)
{
    ZkListNode<L>* next = L::Next(pos);
    L::SetNext(node, next);
    if constexpr (L::kDoubly) {
        L::SetPrev(node, pos);
        if (next)
            L::SetPrev(next, node);
    }
    L::SetNext(pos, node);
}

// Splices the node out of its neighbours and leaves its own links as they
// were. No head is looked at: for rings, and lines that run on from another
// record.
template <class L>
    requires L::kDoubly
[[gnu::always_inline]] inline void ZkList_UnlinkNeighbours(ZkListNode<L>* node)
{
    ZkListNode<L>* prev = L::Prev(node);
    ZkListNode<L>* next = L::Next(node);
    if (prev)
        L::SetNext(prev, next);
    if (next)
        L::SetPrev(next, prev);
}

// Takes the node out where its neighbours still point at it: a previous node
// that has moved on keeps its link, and so does the next one unless the
// previous one let go. The node's links are cleared.
template <class L>
    requires L::kDoubly
[[gnu::always_inline]] inline void ZkList_RemoveFromNeighbours(ZkListNode<L>* node)
{
    ZkListNode<L>* prev = L::Prev(node);
    ZkListNode<L>* next = L::Next(node);
    if (prev && L::Next(prev) == node) {
        L::SetNext(prev, next);
        if (next && L::Prev(next) == node)
            L::SetPrev(next, prev);
    }
    L::Clear(node);
}

// ---- Lines with a first pointer (head: Ptr32<T> or T*) ----------------------------

template <class L, class H>
    requires(!L::kRing)
[[gnu::always_inline]] inline bool ZkList_Contains(const H& head, const ZkListNode<L>* node)
{
    for (ZkListNode<L>* n = head; n; n = L::Next(n))
        if (n == node)
            return true;
    return false;
}

template <class L, class H>
    requires(!L::kRing)
[[gnu::always_inline]] inline ZkListNode<L>* ZkList_GetLast(const H& head)
{
    ZkListNode<L>* last = head;
    if (last)
        while (ZkListNode<L>* next = L::Next(last))
            last = next;
    return last;
}

template <class L, class H>
    requires(!L::kRing)
[[gnu::always_inline]] inline void ZkList_PushFront(H& head, ZkListNode<L>* node)
{
    ZkListNode<L>* first = head;
    L::SetNext(node, first);
    if constexpr (L::kDoubly) {
        L::SetPrev(node, nullptr);
        if (first)
            L::SetPrev(first, node);
    }
    head = node;
}

// After pos; at the front when pos is none.
template <class L, class H>
    requires(!L::kRing)
[[gnu::always_inline]] inline void ZkList_InsertAfter(H& head, ZkListNode<L>* pos, ZkListNode<L>* node)
{
    if (pos)
        ZkList_InsertAfter<L>(pos, node);
    else
        ZkList_PushFront<L>(head, node);
}

// Before pos; at the back when pos is none.
template <class L, class H>
    requires(!L::kRing)
[[gnu::always_inline]] inline void ZkList_InsertBefore(H& head, ZkListNode<L>* pos, ZkListNode<L>* node)
{
    ZkListNode<L>* prev = nullptr;
    if constexpr (L::kDoubly) {
        prev = pos ? L::Prev(pos) : ZkList_GetLast<L>(head);
    } else {
        for (ZkListNode<L>* n = head; n && n != pos; n = L::Next(n))
            prev = n;
    }
    ZkList_InsertAfter<L>(head, prev, node);
}

// Walks to the last node (a line that keeps no last pointer).
template <class L, class H>
    requires(!L::kRing)
[[gnu::always_inline]] inline void ZkList_PushBack(H& head, ZkListNode<L>* node)
{
    ZkList_InsertAfter<L>(head, ZkList_GetLast<L>(head), node);
}

// Before the first node n for which goesBefore(n) holds, else at the back.
template <class L, class H, class Before>
    requires(!L::kRing)
[[gnu::always_inline]] inline void ZkList_InsertSorted(H& head, ZkListNode<L>* node, Before goesBefore)
{
    ZkListNode<L>* prev = nullptr;
    for (ZkListNode<L>* n = head; n && !goesBefore(n); n = L::Next(n))
        prev = n;
    ZkList_InsertAfter<L>(head, prev, node);
}

// Takes the node out and leaves its own links as they were. A doubly linked
// node without a previous one is the head only if the head names it; a singly
// linked line is walked for the node, which may be missing.
template <class L, class H>
    requires(!L::kRing)
[[gnu::always_inline]] inline void ZkList_Unlink(H& head, ZkListNode<L>* node)
{
    if constexpr (L::kDoubly) {
        ZkListNode<L>* prev = L::Prev(node);
        ZkListNode<L>* next = L::Next(node);
        if (prev)
            L::SetNext(prev, next);
        else if (head == node)
            head = next;
        if (next)
            L::SetPrev(next, prev);
    } else {
        ZkListNode<L>* prev = nullptr;
        for (ZkListNode<L>* n = head; n; prev = n, n = L::Next(n)) {
            if (n != node)
                continue;
            if (prev)
                L::SetNext(prev, L::Next(n));
            else
                head = L::Next(n);
            return;
        }
    }
}

// Takes the node out and clears its links.
template <class L, class H>
    requires(!L::kRing)
[[gnu::always_inline]] inline void ZkList_Remove(H& head, ZkListNode<L>* node)
{
    ZkList_Unlink<L>(head, node);
    L::Clear(node);
}

// ---- Lines with a first and a last pointer -------------------------------------------

template <class L, class First, class Last>
    requires(!L::kRing && L::kDoubly)
[[gnu::always_inline]] inline void ZkList_PushFront(First& first, Last& last, ZkListNode<L>* node)
{
    if (!first)
        last = node;
    ZkList_PushFront<L>(first, node);
}

template <class L, class First, class Last>
    requires(!L::kRing)
[[gnu::always_inline]] inline void ZkList_PushBack(First& first, Last& last, ZkListNode<L>* node)
{
    ZkListNode<L>* tail = last;
    L::SetNext(node, nullptr);
    L::SetPrev(node, tail);
    if (tail)
        L::SetNext(tail, node);
    else
        first = node;
    last = node;
}

template <class L, class First, class Last>
    requires(!L::kRing && L::kDoubly)
[[gnu::always_inline]] inline void ZkList_Remove(First& first, Last& last, ZkListNode<L>* node)
{
    ZkListNode<L>* prev = L::Prev(node);
    ZkListNode<L>* next = L::Next(node);
    if (prev)
        L::SetNext(prev, next);
    else if (first == node)
        first = next;
    if (next)
        L::SetPrev(next, prev);
    else if (last == node)
        last = prev;
    L::Clear(node);
}

// ---- Rings (an anchor node closes them) -----------------------------------------------

template <class L>
    requires L::kRing
[[gnu::always_inline]] inline void ZkList_InitAnchor(ZkListNode<L>* anchor)
{
    L::SetPrev(anchor, anchor);
    L::SetNext(anchor, anchor);
}

// Before pos (the anchor: at the back).
template <class L>
    requires(L::kRing && L::kDoubly)
[[gnu::always_inline]] inline void ZkList_InsertBefore(ZkListNode<L>* pos, ZkListNode<L>* node)
{
    ZkListNode<L>* prev = L::Prev(pos);
    L::SetNext(node, pos);
    L::SetPrev(node, prev);
    if (prev)
        L::SetNext(prev, node);
    L::SetPrev(pos, node);
}

// The ring's checks before a node goes in, before one is taken out, and
// before a walk steps from one.
template <class L>
[[gnu::always_inline]] inline bool ZkList_MayLink(ZkListNode<L>* anchor, ZkListNode<L>* node)
{
    using C = typename L::Checks;
    return C::template CheckList<L>(anchor) && C::template CheckNode<L>(node) && C::template CheckUnlinked<L>(node);
}

template <class L>
[[gnu::always_inline]] inline bool ZkList_MayUnlink(ZkListNode<L>* anchor, ZkListNode<L>* node)
{
    using C = typename L::Checks;
    return C::template CheckList<L>(anchor) && C::template CheckNode<L>(node) &&
           C::template CheckLinked<L>(anchor, node) && node && L::Prev(node) && L::Next(node);
}

template <class L>
[[gnu::always_inline]] inline bool ZkList_MayStep(ZkListNode<L>* anchor, ZkListNode<L>* node)
{
    using C = typename L::Checks;
    return C::template CheckList<L>(anchor) && C::template CheckNode<L>(node) && node;
}

template <class L>
    requires L::kRing
[[gnu::always_inline]] inline bool ZkList_PushFront(ZkListNode<L>* anchor, ZkListNode<L>* node)
{
    if (!ZkList_MayLink<L>(anchor, node))
        return false;
    ZkList_InsertAfter<L>(anchor, node);
    return true;
}

template <class L>
    requires(L::kRing && L::kDoubly)
[[gnu::always_inline]] inline bool ZkList_PushBack(ZkListNode<L>* anchor, ZkListNode<L>* node)
{
    if (!ZkList_MayLink<L>(anchor, node))
        return false;
    ZkList_InsertBefore<L>(anchor, node);
    return true;
}

// Takes the node out and leaves its own links as they were; a node with a
// missing link is in no ring and stays as it is.
template <class L>
    requires(L::kRing && L::kDoubly)
[[gnu::always_inline]] inline bool ZkList_Unlink(ZkListNode<L>* anchor, ZkListNode<L>* node)
{
    if (!ZkList_MayUnlink<L>(anchor, node))
        return false;
    ZkList_UnlinkNeighbours<L>(node);
    return true;
}

// Takes the node out and clears its links.
template <class L>
    requires(L::kRing && L::kDoubly)
[[gnu::always_inline]] inline bool ZkList_Remove(ZkListNode<L>* anchor, ZkListNode<L>* node)
{
    if (!ZkList_MayUnlink<L>(anchor, node))
        return false;
    ZkList_UnlinkNeighbours<L>(node);
    L::Clear(node);
    return true;
}

// The first and the last node, none for an empty ring (or an anchor whose
// links are cleared).
template <class L>
    requires L::kRing
[[gnu::always_inline]] inline ZkListNode<L>* ZkList_GetFirst(ZkListNode<L>* anchor)
{
    if (!L::Checks::template CheckList<L>(anchor))
        return nullptr;
    ZkListNode<L>* first = L::Next(anchor);
    return first == anchor ? nullptr : first;
}

template <class L>
    requires(L::kRing && L::kDoubly)
[[gnu::always_inline]] inline ZkListNode<L>* ZkList_GetLast(ZkListNode<L>* anchor)
{
    if (!L::Checks::template CheckList<L>(anchor))
        return nullptr;
    ZkListNode<L>* last = L::Prev(anchor);
    return last == anchor ? nullptr : last;
}

// The node's neighbours, none at the anchor.
template <class L>
    requires L::kRing
[[gnu::always_inline]] inline ZkListNode<L>* ZkList_GetNext(ZkListNode<L>* anchor, ZkListNode<L>* node)
{
    if (!ZkList_MayStep<L>(anchor, node))
        return nullptr;
    ZkListNode<L>* next = L::Next(node);
    return next == anchor ? nullptr : next;
}

template <class L>
    requires(L::kRing && L::kDoubly)
[[gnu::always_inline]] inline ZkListNode<L>* ZkList_GetPrev(ZkListNode<L>* anchor, ZkListNode<L>* node)
{
    if (!ZkList_MayStep<L>(anchor, node))
        return nullptr;
    ZkListNode<L>* prev = L::Prev(node);
    return prev == anchor ? nullptr : prev;
}

// ---- Trees ----------------------------------------------------------------------------

template <auto FirstChildMember, auto ParentMember, auto NextMember, auto PrevMember>
struct ZkTreeLink {
    using Siblings = ZkListLink<NextMember, PrevMember>;
    using Node = typename Siblings::Node;
    static_assert(std::is_same_v<typename ZkLinkField<FirstChildMember>::Node, Node> &&
                  std::is_same_v<typename ZkLinkField<ParentMember>::Node, Node>);
    static Node* FirstChild(Node* n) { return ZkLinkField<FirstChildMember>::Get(n); }
    static Node* Parent(Node* n) { return ZkLinkField<ParentMember>::Get(n); }
    static auto& FirstChildField(Node* n) { return n->*FirstChildMember; }
    static void SetParent(Node* n, Node* to) { ZkLinkField<ParentMember>::Set(n, to); }
    static void Clear(Node* n)
    {
        ZkLinkField<FirstChildMember>::Clear(n);
        ZkLinkField<ParentMember>::Clear(n);
        Siblings::Clear(n);
    }
};

// First child, parent and siblings cleared.
template <class T>
[[gnu::always_inline]] inline void ZkTree_ClearLinks(typename T::Node* node)
{
    T::Clear(node);
}

// Links the node as the parent's first child.
template <class T>
[[gnu::always_inline]] inline void ZkTree_LinkFirstChild(typename T::Node* parent, typename T::Node* node)
{
    ZkList_PushFront<typename T::Siblings>(T::FirstChildField(parent), node);
    T::SetParent(node, parent);
}

// Takes the node out of its parent's children (a node without a previous
// sibling is the first child only if the parent names it) and clears its
// parent and sibling links; its own children stay under it.
template <class T>
[[gnu::always_inline]] inline void ZkTree_Unlink(typename T::Node* node)
{
    typename T::Node* parent = T::Parent(node);
    std::remove_reference_t<decltype(T::FirstChildField(node))> none = nullptr;
    ZkList_Remove<typename T::Siblings>(parent ? T::FirstChildField(parent) : none, node);
    T::SetParent(node, nullptr);
}

// Every node below the node loses its links, each after its own subtree, and
// is then passed to visit; the node keeps no children.
template <class T, class Visit>
void ZkTree_ClearSubtree(typename T::Node* node, Visit visit)
{
    for (typename T::Node* child = T::FirstChild(node); child;) {
        typename T::Node* next = T::Siblings::Next(child);
        ZkTree_ClearSubtree<T>(child, visit);
        T::Clear(child);
        visit(child);
        child = next;
    }
    T::FirstChildField(node) = nullptr;
}
