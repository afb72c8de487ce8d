// The pass fixture with the default set's crossover, spin, stance, reach,
// push and ball-protect clips bound too, and a few helpers to set a player's
// effective rating and burst meter.
#pragma once

#include <functional>

#include "Game/moves/DefenceMoves.h"
#include "Game/moves/DribbleMoves.h"
#include "Game/physics/Ball.h"
#include "Game/sim/Fatigue.h"
#include "moves/pass_fixture.h"

namespace dribble_test {

// Gathers the clip numbers from the move tables, so a row added to one of them is picked up by
// itself. A clip that no table here names has to join the literal list below. The set folds
// numbers that several rows share.
inline std::set<int> Numbers()
{
    std::set<int> n;
    for (const XOverStandRecord& r : g_XOverStandTable)
        n.insert({r.a.animation, r.b.animation, r.entry});
    for (const XOverRunRecord& r : g_XOverRunTable)
        n.insert(r.animation);
    for (const MoveAnimSpan& r : g_MoveAnimSpanTable)
        n.insert(r.animation);
    for (const auto& hand : g_SpinTable)
        for (const SpinClass& c : hand)
            n.insert({c.side1.animation, c.side0.animation});
    for (const ReachAnimRecord& r : g_ReachAnims)
        n.insert(r.animation);
    for (const GuardFidget& f : g_GuardFidgets)
        n.insert({f.animation, f.alternativeA, f.alternativeB});
    for (int a : g_StanceIdleAnims)
        n.insert(a);
    for (int a : {1306, 2126, 2127, 1157, 1516, 1765, 2512, 450, 1282, 1782, 1277, 943, 1059, 942, 2369, 2054, 2370,
                  2055, 1034, 1035, 1313, 1314, 1575, 1576})
        n.insert(a);
    return n;
}

// Built on the first call and then shared by every test in the process, so the tables must hold
// their animation numbers before that call.
inline const std::map<int, KAnimClip>& Clips()
{
    static const std::map<int, KAnimClip> clips = pass_clips::BuildClips(Numbers());
    return clips;
}

} // namespace dribble_test

class DribbleGame : public PassGame {
protected:
    // GoogleTest runs the constructor before SetUp, so the extra clips are registered by the time
    // any SetUp runs.
    DribbleGame()
    {
        for (const auto& [n, c] : dribble_test::Clips()) {
            extraClips[n] = c;
            extraNumbers.insert(n);
        }
    }

    // The roster byte that gives the effective rating (the nearest one).
    static void SetRating(SimPlayer* p, int32_t rst, int index, int32_t effective)
    {
        // The comparison is strict, so of two equally near bases the lower one stays.
        int best = 0, bestError = 1000;
        for (int base = 0; base <= 99; ++base) {
            p->record->ratings[index] = int8_t(base);
            const int32_t e = Sim_GetEffectiveRating(Rst_GetGameRecord(p->record), rst, base);
            if (std::abs(e - effective) < bestError) {
                best = base;
                bestError = std::abs(e - effective);
            }
        }
        // Each trial above overwrote the byte, which holds 99 after the loop; the best base has to
        // be written back.
        p->record->ratings[index] = int8_t(best);
    }

    static void SetHandle(SimPlayer* p, int32_t effective) { SetRating(p, kRstHandleBall, kRatingHandleBall, effective); }

    static int32_t Handle(const SimPlayer* p)
    {
        return Sim_GetEffectiveRating(Rst_GetGameRecord(p->record), kRstHandleBall,
                                      uint8_t(p->record->ratings[kRatingHandleBall]));
    }

    // Without a game record this does nothing, and Burst() then reads 0.
    static void SetBurst(SimPlayer* p, float value)
    {
        if (PlayerGameRecord* r = Rst_GetGameRecord(p->record))
            r->Breath = value;
    }

    static float Burst(const SimPlayer* p)
    {
        const PlayerGameRecord* r = Rst_GetGameRecord(p->record);
        return r ? r->Breath : 0.0f;
    }

    // Steps until the predicate holds (true) or the frames run out.
    static bool StepUntil(const std::function<bool()>& done, int frames = 240)
    {
        // The predicate is tested before each step, so a condition that already holds costs no
        // frame.
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Step();
        }
        // Catches a condition that only the last step made true.
        return done();
    }

    // Everybody else far away, so that only the players a test places count.
    static void ClearCourt(std::initializer_list<SimPlayer*> keep)
    {
        // Moved players stand 140 apart in a row, at -680, -540, -400 and so on; x advances only
        // for those moved, so a kept player leaves no gap.
        float x = -680.0f;
        for (SimPlayer* p : Players()) {
            bool kept = false;
            for (SimPlayer* k : keep)
                kept = kept || k == p;
            if (!kept) {
                Face(p, x, -1300.0f, 0);
                x += 140.0f;
            }
        }
    }
};
