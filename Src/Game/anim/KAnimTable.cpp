// The table of animation numbers built into the program: each number's
// identifier in the allocation table and the part of a multi-part entry it
// names. The rows are generated at build time from the default animation
// set's source table (data/anims/anims.txt), which the animation packages are
// built from too; numbers the table does not list keep an identifier of their
// own that no package entry carries.
#include "Game/anim/KAnim.h"

namespace {

constexpr AnimNumberTable MakeNumbers()
{
    AnimNumberTable t{};
    for (int i = 0; i < kAnimCount; ++i)
        t.numbers[i] = uint32_t(i);
    return t;
}

constexpr KAnimTableSource kSource = {{
#include "KAnimTableSource.inc"
}};

constexpr bool SortedById(const KAnimTableSource& t)
{
    for (int i = 1; i < kAnimCount; ++i)
        if (t.rows[i].id < t.rows[i - 1].id)
            return false;
    return true;
}

static_assert(SortedById(kSource), "the allocation table is searched by halves of the ids");

} // namespace

const AnimNumberTable g_AnimNumbers = MakeNumbers();
const KAnimTableSource g_KAnimTableSource = kSource;
KAnimEntry g_KAnimTable[kAnimCount];
