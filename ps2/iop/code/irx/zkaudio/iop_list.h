// The checked intrusive list of the IOP modules: a ring of the list
// facility, doubly linked through the nodes' pPrev and pNext, with an anchor
// node of the same type; a node that is in no list has both links null. Every
// operation first checks the list and the node and reports what is wrong
// through ZkAssert; an operation that would crash or tear a list apart (a null
// node, inserting a linked node, removing the anchor or a node that is in no
// list or whose neighbours do not point to it) is refused after the report.
//
//   ZkList_InitAnchor<CheckedList<T>>(anchor)
//   ZkList_PushBack<CheckedList<T>>(anchor, node)     appends at the tail
//   ZkList_Remove<CheckedList<T>>(anchor, node)       unlinks, nulls both links
//   ZkList_GetFirst<CheckedList<T>>(anchor)           the oldest node, or null
//   ZkList_GetNext<CheckedList<T>>(anchor, node)      the successor, null at the anchor
#pragma once

#include "zkassert.h"

#include "Platform/ee/ee_list.h"

namespace iop {

// Longest walk before the list counts as broken (a ring that misses the anchor).
constexpr int kCheckedListMaxNodes = 100000;

struct CheckedListChecks {
    // A broken ring is reported and still used; only an anchor without
    // links refuses the operation.
    template <class L>
    static bool CheckList(typename L::Node* anchor)
    {
        if (ZK_IOP_CHECK(anchor && L::Prev(anchor) && L::Next(anchor), "Bad list"))
            return false;
        typename L::Node* n = anchor;
        for (int i = 0; i <= kCheckedListMaxNodes; i++) {
            typename L::Node* next = L::Next(n);
            if (!next || L::Prev(next) != n) {
                ZK_IOP_CHECK(false, "list is broken");
                return true;
            }
            n = next;
            if (n == anchor)
                return true;
        }
        ZK_IOP_CHECK(false, "list is broken");
        return true;
    }

    template <class L>
    static bool CheckNode(typename L::Node* node)
    {
        return !ZK_IOP_CHECK(ZkAssert_IsPointerValid(node), "INVALID POINTER");
    }

    template <class L>
    static bool CheckUnlinked(typename L::Node* node)
    {
        bool free = true;
        if (ZK_IOP_CHECK(!L::Prev(node), "node's prev-link MUST be NULL before node can be inserted into list"))
            free = false;
        if (ZK_IOP_CHECK(!L::Next(node), "node's next-link MUST be NULL before node can be inserted into list"))
            free = false;
        return free;
    }

    template <class L>
    static bool CheckLinked(typename L::Node* anchor, typename L::Node* node)
    {
        if (ZK_IOP_CHECK(node != anchor, "can't remove list anchor"))
            return false;
        typename L::Node* prev = L::Prev(node);
        typename L::Node* next = L::Next(node);
        if (ZK_IOP_CHECK(prev && next, "Node is not in a list"))
            return false;
        return !ZK_IOP_CHECK(L::Next(prev) == node && L::Prev(next) == node, "Node neighbors don't point to node");
    }
};

template <class T>
using CheckedList = ZkRingLink<&T::pNext, &T::pPrev, CheckedListChecks>;

} // namespace iop
