// The table of animation numbers built into the program: each number's
// identifier in the allocation table and the part of a multi-part entry it
// names. The identifiers are placeholders for now: one single animation per
// number, identifiers ascending with the number.
#include "Game/anim/KAnim.h"

namespace {

constexpr uint32_t kPlaceholderIdBase = 0x00010000u;

constexpr AnimNumberTable MakeNumbers()
{
    AnimNumberTable t{};
    for (int i = 0; i < kAnimCount; ++i)
        t.numbers[i] = uint32_t(i);
    return t;
}

constexpr KAnimTableSource MakeSource()
{
    KAnimTableSource t{};
    for (int i = 0; i < kAnimCount; ++i)
        t.rows[i] = {kPlaceholderIdBase + uint32_t(i), 3};
    return t;
}

constexpr bool SortedById(const KAnimTableSource& t)
{
    for (int i = 1; i < kAnimCount; ++i)
        if (t.rows[i].id < t.rows[i - 1].id)
            return false;
    return true;
}

constexpr KAnimTableSource kSource = MakeSource();
static_assert(SortedById(kSource), "the allocation table is searched by halves of the ids");

} // namespace

const AnimNumberTable g_AnimNumbers = MakeNumbers();
const KAnimTableSource g_KAnimTableSource = kSource;
KAnimEntry g_KAnimTable[kAnimCount];
