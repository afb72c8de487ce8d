// The small move queries the behaviours ask: whether a catch animation has
// passed its catch.
#include "Game/moves/MoveQueries.h"
#include "moves/small_moves_fixture.h"

namespace {

constexpr int kCatch = 920;   // 1 s, a catch-type animation with its catch at 0.3 s
constexpr int kOther = 921;   // the same marker in an animation of no catch type

class MoveQueries : public SmallMoves {
protected:
    void AddTestClips() override
    {
        Add(kCatch, Still(1.0f, {{0.3f, 7}}, 1u << 13));
        Add(kOther, Still(1.0f, {{0.3f, 7}}));
    }
};

TEST_F(MoveQueries, OnlyACatchAnimationPastItsCatchEventHasLetTheWindowPass)
{
    struct Case {
        int anim;
        float time;
        int past;
    } cases[] = {{kCatch, 0.2f, 0}, {kCatch, 0.3f, 1}, {kCatch, 0.6f, 1}, {kOther, 0.6f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anim << " at " << c.time);
        Play(e, c.anim, c.time);
        e->anim->properties = c.anim == kCatch ? 1u << 13 : 0u;
        EXPECT_EQ(Mvs_IsCatchWindowPast(e), c.past);
    }
    EXPECT_EQ(Mvs_IsCatchWindowPast(nullptr), 0);
}

} // namespace
