// The checked intrusive list of the IOP modules: circular and doubly linked
// through the nodes' pPrev and pNext, with an anchor node of the same type; a
// node that is in no list has both links null. Every operation first checks
// the list and the node and reports what is wrong through ZkAssert; an
// operation that would crash or tear a list apart (a null node, inserting a
// linked node, removing the anchor or a node that is in no list or whose
// neighbours do not point to it) is refused after the report.
#pragma once

#include "zkassert.h"

namespace iop {

// Longest walk before the list counts as broken (a ring that misses the anchor).
constexpr int kCheckedListMaxNodes = 100000;

template <class T>
void CheckedList_InitAnchor(T* anchor)
{
    anchor->pPrev = anchor;
    anchor->pNext = anchor;
}

// The checks every operation runs. False when the list cannot be used.
template <class T>
bool CheckedList_CheckList(T* anchor)
{
    if (ZK_IOP_CHECK(anchor && anchor->pPrev && anchor->pNext, "Bad list"))
        return false;
    T* n = anchor;
    for (int i = 0; i <= kCheckedListMaxNodes; i++) {
        T* next = n->pNext;
        if (!next || next->pPrev != n) {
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

template <class T>
bool CheckedList_Insert(T* anchor, T* node)
{
    if (!CheckedList_CheckList(anchor))
        return false;
    if (ZK_IOP_CHECK(ZkAssert_IsPointerValid(node), "INVALID POINTER"))
        return false;
    bool free = true;
    if (ZK_IOP_CHECK(!node->pPrev, "node's prev-link MUST be NULL before node can be inserted into list"))
        free = false;
    if (ZK_IOP_CHECK(!node->pNext, "node's next-link MUST be NULL before node can be inserted into list"))
        free = false;
    if (!free)
        return false;
    T* last = anchor->pPrev;
    node->pPrev = last;
    node->pNext = anchor;
    last->pNext = node;
    anchor->pPrev = node;
    return true;
}

template <class T>
bool CheckedList_Remove(T* anchor, T* node)
{
    if (!CheckedList_CheckList(anchor))
        return false;
    if (ZK_IOP_CHECK(ZkAssert_IsPointerValid(node), "INVALID POINTER"))
        return false;
    if (ZK_IOP_CHECK(node != anchor, "can't remove list anchor"))
        return false;
    if (ZK_IOP_CHECK(node->pPrev && node->pNext, "Node is not in a list"))
        return false;
    T* prev = node->pPrev;
    T* next = node->pNext;
    if (ZK_IOP_CHECK(prev->pNext == node && next->pPrev == node, "Node neighbors don't point to node"))
        return false;
    prev->pNext = next;
    next->pPrev = prev;
    node->pPrev = nullptr;
    node->pNext = nullptr;
    return true;
}

// The oldest node, or null for an empty list.
template <class T>
T* CheckedList_GetFirst(T* anchor)
{
    if (!CheckedList_CheckList(anchor))
        return nullptr;
    T* first = anchor->pNext;
    return first == anchor ? nullptr : first;
}

// The node's successor, or null at the anchor.
template <class T>
T* CheckedList_GetNext(T* anchor, T* node)
{
    if (!CheckedList_CheckList(anchor))
        return nullptr;
    if (ZK_IOP_CHECK(ZkAssert_IsPointerValid(node), "INVALID POINTER"))
        return nullptr;
    T* next = node->pNext;
    return next == anchor ? nullptr : next;
}

} // namespace iop
