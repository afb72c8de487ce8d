// The locomotion data: every row covers the whole circle in order, every set
// its speeds, every class list its heights; the telling set as it stands;
// the choice of height class, band and record.
#include "moves/moves_fixture.h"

namespace {

using namespace moves_test;

TEST(LocomotionData, EveryRowCoversTheCircleAndEverySetItsSpeeds)
{
    int records = 0;
    for (const LocomotionSet* s : AllSets()) {
        const int bands = BandCount(s);
        ASSERT_GT(bands, 0);
        EXPECT_EQ(s->bands[0].lower, 0.0f);
        const float top = s->bands[bands - 1].upper;
        // Only the two shortest default classes end early (and the
        // ball-protect sets, which are chosen up to 0.7).
        EXPECT_TRUE(top == 1.0f || top == 0.97f || top == 0.7f) << top;
        for (int b = 0; b < bands; ++b) {
            const LocomotionSpeedBand& band = s->bands[b];
            EXPECT_LT(band.lower, band.upper);
            if (b > 0) {
                EXPECT_LE(band.lower, s->bands[b - 1].upper) << "a gap between bands";
                EXPECT_GT(band.lower, s->bands[b - 1].lower);
            }
            const auto row = RowOf(band);
            ASSERT_FALSE(row.empty());
            EXPECT_EQ(row.front()->lowestTurn, -32768);
            EXPECT_EQ(row.back()->highestTurn, 32768);
            for (size_t i = 0; i < row.size(); ++i) {
                const LocomotionAnimRecord* r = row[i];
                ++records;
                EXPECT_LT(r->lowestTurn, r->highestTurn);
                if (i > 0) {
                    EXPECT_LE(r->lowestTurn, row[i - 1]->highestTurn) << "a gap between records";
                    EXPECT_GT(r->lowestTurn, row[i - 1]->lowestTurn);
                }
                EXPECT_GE(r->kind, 1u);
                EXPECT_LE(r->kind, 4u);
                EXPECT_NE(r->startCallback, nullptr);
                EXPECT_NE(r->updateCallback, nullptr);
                if (r->kind == kLocoMoveSwitch)
                    EXPECT_NE(r->move, nullptr);
                else
                    EXPECT_NE(r->animation, nullptr);
            }
        }
        for (int b = bands; b < kLocomotionBands; ++b)
            EXPECT_EQ(s->bands[b].upper, 0.0f) << "the slots after the last band are zero";
    }
    EXPECT_GT(records, 0);
    for (const LocomotionHeightClass* list : AllClassLists()) {
        float previous = -1.0f;
        for (const LocomotionHeightClass* c = list;; ++c) {
            EXPECT_GE(c->minHeight, previous);
            EXPECT_LE(c->minHeight, c->maxHeight);
            EXPECT_NE(c->set, nullptr);
            previous = c->maxHeight;
            if (c->maxHeight >= kLocomotionTallest)
                break;
        }
        EXPECT_EQ(previous, kLocomotionTallest);
    }
}

// The default set of players from 200.66 to 210.82 cm.
TEST(LocomotionData, TheTellingSetStandsAsGiven)
{
    const LocomotionSet* s = g_LocoListDefault[2].set;
    EXPECT_EQ(g_LocoListDefault[2].minHeight, 200.66f);
    EXPECT_EQ(g_LocoListDefault[2].maxHeight, 210.82f);
    ASSERT_EQ(BandCount(s), 4);
    const float bounds[4][2] = {{0.0f, 0.1f}, {0.09f, 0.4f}, {0.39f, 0.7f}, {0.68f, 1.0f}};
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(s->bands[b].lower, bounds[b][0]);
        EXPECT_EQ(s->bands[b].upper, bounds[b][1]);
    }
    const LocomotionAnimRecord& idle = *s->bands[0].first;
    EXPECT_EQ(idle.kind, kLocoIdle);
    EXPECT_EQ(KAnim_GetNumber(idle.animation), 373);
    struct Start {
        int anim;
        int32_t lo, hi, turn;
    } starts[] = {{170, -32768, -27306, -32768}, {614, -29127, -20024, -24576}, {3, -21845, -10922, -16384},
                  {2001, -12743, -3640, -8192},  {1381, -5461, 5461, 0},        {2002, 3640, 12743, 8192},
                  {4, 10922, 21845, 16384},      {615, 20024, 29127, 24576},   {170, 29127, 32768, 32768}};
    const auto row = RowOf(s->bands[1]);
    ASSERT_EQ(row.size(), std::size(starts));
    for (size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row[i]->kind, kLocoDirectional);
        EXPECT_EQ(KAnim_GetNumber(row[i]->animation), starts[i].anim);
        EXPECT_EQ(row[i]->lowestTurn, starts[i].lo);
        EXPECT_EQ(row[i]->highestTurn, starts[i].hi);
        EXPECT_EQ(row[i]->turn, starts[i].turn);
        EXPECT_EQ(row[i]->lowestRate, 0.3f);
        EXPECT_EQ(row[i]->highestRate, 0.55f);
    }
    const LocomotionAnimRecord& jog = *s->bands[2].first;
    EXPECT_EQ(KAnim_GetNumber(jog.animation), 1019);
    EXPECT_EQ(jog.kind, kLocoSteered);
    EXPECT_EQ(jog.lowestRate, 0.6f);
    EXPECT_EQ(jog.highestRate, 0.85f);
    const LocomotionAnimRecord& run = *s->bands[3].first;
    EXPECT_EQ(KAnim_GetNumber(run.animation), 2042);
    EXPECT_EQ(run.lowestRate, 0.8379f);
    EXPECT_EQ(run.highestRate, 1.1f);
    EXPECT_EQ(run.startCallback, Mvs_RunStartCallback);
    EXPECT_EQ(run.updateCallback, Mvs_PlayerTurnCallback);
}

// In band 1 of the telling set, searched from its first record, 3700 picks
// the straight start (the lower of two overlapping records), 5462 the start
// that turns by 8192; a gap or an overlap never leaves the row.
TEST(LocomotionData, TheRecordWalkTakesTheLowerOfOverlappingRecords)
{
    const LocomotionSpeedBand& band = g_LocoListDefault[2].set->bands[1];
    struct Case {
        int32_t turn;
        int anim;
        int32_t clipTurn;
    } cases[] = {{3700, 1381, 0},        {5462, 2002, 8192},     {-32768, 170, -32768}, {32767, 170, 32768},
                 {-28000, 170, -32768}, {-27000, 614, -24576}, {0, 1381, 0},
                 {-5461, 2001, -8192},  {21845, 4, 16384}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        const LocomotionAnimRecord* r = Mvs_WalkRecords(band.first, c.turn);
        EXPECT_EQ(KAnim_GetNumber(r->animation), c.anim);
        EXPECT_EQ(r->turn, c.clipTurn);
    }
}

// The band walk with hysteresis: down while below the lower bound, up while
// above the upper one; a speed above a set's last band stays in it.
TEST(LocomotionData, TheBandWalkKeepsItsBandInTheOverlapAndStopsAtTheLastBand)
{
    const LocomotionSet* tall = g_LocoListDefault[2].set;
    const LocomotionSet* shortest = g_LocoListDefault[0].set;
    struct Case {
        const LocomotionSet* set;
        int from;
        float speed;
        int band;
    } cases[] = {
        {tall, 0, 0.095f, 0}, {tall, 1, 0.095f, 1}, {tall, 0, 0.1001f, 1}, {tall, 2, 0.395f, 2},
        {tall, 1, 0.395f, 1}, {tall, 3, 0.05f, 0},  {tall, 0, 1.0f, 3},    {tall, 0, 0.0f, 0},
        {tall, 0, -1.0f, 0},  {shortest, 0, 0.97f, 3},
        // Past the 0.97 at which the shortest players' set ends.
        {shortest, 0, 0.99f, 3}, {shortest, 3, 1.0f, 3}, {tall, 2, 5.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " at " << c.speed);
        const LocomotionSpeedBand* b = Mvs_WalkBands(c.set, &c.set->bands[c.from], c.speed);
        EXPECT_EQ(b - c.set->bands, c.band);
        ASSERT_NE(b->first, nullptr);
    }
}

} // namespace
