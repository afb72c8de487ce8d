// The locomotion data: rows of records (a band's records in increasing turn
// angle, the first from -32768, the last to 32768), sets of bands built on
// them (sets share rows), and the class lists by height. Every player clip
// is authored at the reference pace of 541.79 cm/s; the rates make walks,
// jogs, runs and sprints of it.
#include <array>

#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"

namespace {

// Gives the address of a table entry, so a record refers to the entry and not to the clip number
// itself.
constexpr AnimRef A(int number) { return &g_AnimNumbers.numbers[number]; }

// Half a turn, with 65536 units to the full turn. It does not fit a signed 16-bit value, so the
// ranges need int32_t; -kFull to kFull takes in any 16-bit turn angle.
constexpr int32_t kFull = 32768;

// The arguments follow the field order of the LocomotionAnimRecord aggregate, and a change there
// must be carried over here. lo and hi bound the turn angle, turn is the angle the clip stands
// for, and r0 and r1 are the rates at the band's lower and upper speed. Being constexpr, it lets
// the tables be set up before any dynamic initialisation runs.
constexpr LocomotionAnimRecord Record(uint32_t kind, AnimRef anim, int32_t lo, int32_t hi, int32_t turn, float r0,
                                      float r1, const MoveDescriptor* move, LocomotionCallback start,
                                      LocomotionCallback update)
{
    return {kind, anim, lo, hi, turn, r0, r1, move, start, update};
}

// A standing clip at a fixed rate.
constexpr LocomotionAnimRecord Idle(int anim)
{
    // One record spans the whole circle, so the clip stays the same whatever the desired heading,
    // and the body does not turn. Mvs_FixedRateCallback also puts speedScale back to 1.
    return Record(kLocoIdle, A(anim), -kFull, kFull, 0, 1.0f, 1.0f, nullptr, Mvs_FixedRateCallback,
                  Mvs_NoTurnCallback);
}

// A steered run: paced by the Speed rating, turned at the player's rate.
constexpr LocomotionAnimRecord Steer(int anim, float r0, float r1)
{
    // One clip serves the whole circle because the update callback turns the body. r0 and r1 are
    // only the base: Mvs_RunStartCallback then applies ramp, size, rating and ball.
    return Record(kLocoSteered, A(anim), -kFull, kFull, 0, r0, r1, nullptr, Mvs_RunStartCallback,
                  Mvs_PlayerTurnCallback);
}

// A standing record that switches to a move (no clip of its own when anim < 0).
constexpr LocomotionAnimRecord Switch(int anim, const MoveDescriptor* move, int32_t lo = -kFull, int32_t hi = kFull,
                                      int32_t turn = 0)
{
    // The sign is tested before A is called, so -1 never indexes the table. A null clip leaves the
    // choice of animation to the move, as g_IdleFidgetMove shows. lo, hi and turn are given by the
    // pivot rows; the other records keep the defaults.
    return Record(kLocoMoveSwitch, anim >= 0 ? A(anim) : nullptr, lo, hi, turn, 1.0f, 1.0f, move,
                  Mvs_FixedRateCallback, Mvs_NoTurnCallback);
}

using Row9 = std::array<LocomotionAnimRecord, 9>;

// Eight directions (the back one twice, at both ends of the circle), each
// covering an eighth: the clips in the order 180, -135, -90, -45, 0, 45, 90, 135.
constexpr Row9 Eighths(uint32_t kind, const int (&clips)[8], float r0, float r1, LocomotionCallback start,
                       LocomotionCallback update)
{
    // Steps of 8192 are 45 degrees; the first and last slices are only 4096 wide because they
    // share the backward direction. A turn of 10000 lies in 4096..12288, slice 5, whose clip
    // stands for 8192. An angle exactly on an edge fits both neighbours, and Mvs_WalkRecords stays
    // with the one it reaches first.
    constexpr int32_t edges[10] = {-32768, -28672, -20480, -12288, -4096, 4096, 12288, 20480, 28672, 32768};
    constexpr int32_t turns[9] = {-32768, -24576, -16384, -8192, 0, 8192, 16384, 24576, 32768};
    Row9 row{};
    // i % 8 gives the ninth slice clip 0 again, so both halves of the backward direction play the
    // same animation.
    for (int i = 0; i < 9; ++i)
        row[size_t(i)] = Record(kind, A(clips[i % 8]), edges[i], edges[i + 1], turns[i], r0, r1, nullptr, start,
                                update);
    return row;
}

// A hold set's pivot band: eight pivot clips around a standing middle record.
constexpr Row9 PivotRow(int standing, const int (&clips)[8])
{
    // The middle record reaches 8374 on both sides while its neighbours begin at 8192, about one
    // degree earlier. The overlap prevents flicker: a standing holder starts a pivot past 8374,
    // and the selection returns to standing only below 8192.
    constexpr int32_t lo[9] = {-32768, -28672, -20480, -12288, -8374, 8192, 12288, 20480, 28672};
    constexpr int32_t hi[9] = {-28672, -20480, -12288, -8192, 8374, 12288, 20480, 28672, 32768};
    // There is no entry for 0, since the middle record does not pivot. Unlike in Eighths, the two
    // backward slices have clips of their own and turn opposite ways.
    constexpr int32_t turns[8] = {-32768, -24576, -16384, -8192, 8192, 16384, 24576, 32768};
    Row9 row{};
    for (int i = 0; i < 9; ++i) {
        // Skips the middle row when indexing the eight clips: a turn of 15000 lies in row 6,
        // 12288..20480, which takes entry 5 with turn 16384. The pivot move later scales the
        // clip's yaw to the turn really wanted.
        const int k = i < 4 ? i : i - 1;
        row[size_t(i)] = i == 4 ? Record(kLocoIdle, A(standing), lo[i], hi[i], 0, 1.0f, 1.0f, nullptr,
                                         Mvs_FixedRateCallback, Mvs_NoTurnCallback)
                                : Switch(clips[k], &g_PivotTurnDelayMove, lo[i], hi[i], turns[k]);
    }
    return row;
}

// Animations.
constexpr int kIdleTall = 373;
constexpr int kIdleShort = 142;
constexpr int kJog = 1019;
constexpr int kRun = 2042;
constexpr int kTiredJog = 2101;
constexpr int kSprint = 2102;
constexpr int kDribbleIdle[2] = {2106, 2110};
constexpr int kDribbleRun[2] = {2113, 2114};
constexpr int kDribbleSprint[2] = {2115, 2116};
constexpr int kProtectIdle[2] = {2117, 2119};
constexpr int kWalkWithBall = 2120;
// Six standing clips for four hold modes: mode 0 takes entry 0, mode 1 entries 1 and 2 by side,
// mode 2 entries 3 and 4 by side, mode 3 entry 5. g_LocoListHold makes that assignment.
constexpr int kHoldStand[6] = {1467, 1658, 1657, 791, 792, 114};
// In the order of PivotRow: -180, -135, -90, -45, 45, 90, 135, 180 degrees.
constexpr int kPivotA[8] = {2130, 2132, 2136, 2137, 2138, 2141, 2142, 2144};
constexpr int kPivotB[8] = {2145, 2146, 2147, 1412, 1413, 1414, 1415, 2158};
constexpr int kStandWithBall[2] = {1178, 1177};
constexpr int kBallProtect[2] = {1887, 1888};
constexpr int kJumpBallStance = 2159;
constexpr int kScreenStance = 2161;
constexpr int kDefensiveStance = 2275;
constexpr int kGuardStance = 1607;
constexpr int kReboundStance = 2283;
// In the order of Eighths, starting with the backward clip; the same holds for the two arrays
// below.
constexpr int kSlides[8] = {2162, 2163, 2165, 2168, 2169, 2172, 2176, 2177};
constexpr int kStrafes[8] = {2334, 362, 1398, 1023, 2033, 422, 1399, 363};
constexpr int kRefereeStrafes[8] = {2185, 2186, 2188, 2193, 2194, 2195, 2196, 2197};

// ---------------------------------------------------------------------------
// Rows

const LocomotionAnimRecord kRowIdleTall[] = {Idle(kIdleTall)};
const LocomotionAnimRecord kRowIdleShort[] = {Idle(kIdleShort)};
// Eight directions as in Eighths, but neighbours can overlap: the forward record ends at 5461 (30
// degrees) and the next begins at 3640 (20 degrees). While the angle wavers between those two
// values, the record in use stays. The backward clip stands at both ends of the row. The
// increasing order must be kept because Mvs_WalkRecords steps from neighbour to neighbour.
const LocomotionAnimRecord kRowStarts[] = {
    Record(kLocoDirectional, A(170), -32768, -27306, -32768, 0.3f, 0.55f, nullptr, Mvs_RunStartCallback,
           Mvs_NoTurnCallback),
    Record(kLocoDirectional, A(614), -29127, -20024, -24576, 0.3f, 0.55f, nullptr, Mvs_RunStartCallback,
           Mvs_NoTurnCallback),
    Record(kLocoDirectional, A(3), -21845, -10922, -16384, 0.3f, 0.55f, nullptr, Mvs_RunStartCallback,
           Mvs_NoTurnCallback),
    Record(kLocoDirectional, A(2001), -12743, -3640, -8192, 0.3f, 0.55f, nullptr, Mvs_RunStartCallback,
           Mvs_NoTurnCallback),
    Record(kLocoDirectional, A(1381), -5461, 5461, 0, 0.3f, 0.55f, nullptr, Mvs_RunStartCallback,
           Mvs_NoTurnCallback),
    Record(kLocoDirectional, A(2002), 3640, 12743, 8192, 0.3f, 0.55f, nullptr, Mvs_RunStartCallback,
           Mvs_NoTurnCallback),
    Record(kLocoDirectional, A(4), 10922, 21845, 16384, 0.3f, 0.55f, nullptr, Mvs_RunStartCallback,
           Mvs_NoTurnCallback),
    Record(kLocoDirectional, A(615), 20024, 29127, 24576, 0.3f, 0.55f, nullptr, Mvs_RunStartCallback,
           Mvs_NoTurnCallback),
    Record(kLocoDirectional, A(170), 29127, 32768, 32768, 0.3f, 0.55f, nullptr, Mvs_RunStartCallback,
           Mvs_NoTurnCallback),
};
// At the reference pace these rates mean about 325 to 461 cm/s, before size and rating are
// applied.
const LocomotionAnimRecord kRowJog[] = {Steer(kJog, 0.6f, 0.85f)};
// Starts at 0.8379, close to the 0.834 that the jog has reached at speed 0.68, where the run band
// begins, so the change of clip hardly changes the pace.
const LocomotionAnimRecord kRowRun[] = {Steer(kRun, 0.8379f, 1.1f)};
// Covers walk and jog with one clip, for the sets that have no band of directional starts.
const LocomotionAnimRecord kRowWalkJog[] = {Steer(kJog, 0.3f, 0.85f)};
const LocomotionAnimRecord kRowTiredJog[] = {Steer(kTiredJog, 0.6f, 0.9f)};
// Ends at 1.0 and not 1.1, as the sprint band takes over above it.
const LocomotionAnimRecord kRowSprintRun[] = {Steer(kRun, 0.8379f, 1.0f)};
const LocomotionAnimRecord kRowSprint[] = {Steer(kSprint, 0.95f, 1.25f)};
// Begins at 0.4 because the beaten-guard set goes straight from the stance to this run, with no
// jog between.
const LocomotionAnimRecord kRowChase[] = {Steer(kRun, 0.4f, 1.1f)};
const LocomotionAnimRecord kRowChaseToSprint[] = {Steer(kRun, 0.4f, 1.0f)};

const LocomotionAnimRecord kRowDribbleIdle[2][1] = {{Idle(kDribbleIdle[0])}, {Idle(kDribbleIdle[1])}};
const LocomotionAnimRecord kRowDribbleRun[2][1] = {{Steer(kDribbleRun[0], 0.45f, 1.0f)},
                                                   {Steer(kDribbleRun[1], 0.45f, 1.0f)}};
const LocomotionAnimRecord kRowDribbleToSprint[2][1] = {{Steer(kDribbleRun[0], 0.45f, 0.9f)},
                                                        {Steer(kDribbleRun[1], 0.45f, 0.9f)}};
const LocomotionAnimRecord kRowDribbleSprint[2][1] = {{Steer(kDribbleSprint[0], 0.9f, 1.15f)},
                                                      {Steer(kDribbleSprint[1], 0.9f, 1.15f)}};
// The clips of the fresh dribble with the top rate cut from 1.0 to 0.85, about 461 instead of 542
// cm/s.
const LocomotionAnimRecord kRowTiredDribble[2][1] = {{Steer(kDribbleRun[0], 0.45f, 0.85f)},
                                                     {Steer(kDribbleRun[1], 0.45f, 0.85f)}};
const LocomotionAnimRecord kRowFacingDribble[2][1] = {{Steer(kDribbleRun[0], 0.4f, 0.9f)},
                                                      {Steer(kDribbleRun[1], 0.4f, 0.9f)}};
const LocomotionAnimRecord kRowProtectIdle[2][1] = {{Idle(kProtectIdle[0])}, {Idle(kProtectIdle[1])}};
// Reuses the ordinary dribble clips at lower rates. kStateProtectedDribble lifts the cap in
// Mvs_RunRampRate, so with it these rates apply without a build-up.
const LocomotionAnimRecord kRowProtectRun[2][1] = {{Steer(kDribbleRun[0], 0.35f, 0.7f)},
                                                   {Steer(kDribbleRun[1], 0.35f, 0.7f)}};
const LocomotionAnimRecord kRowStandWithBall[2][1] = {{Switch(kStandWithBall[0], &g_StandMove)},
                                                      {Switch(kStandWithBall[1], &g_StandMove)}};
const LocomotionAnimRecord kRowBallProtect[2][1] = {{Switch(kBallProtect[0], &g_BallProtectMove)},
                                                    {Switch(kBallProtect[1], &g_BallProtectMove)}};

const LocomotionAnimRecord kRowHoldIdle[6][1] = {{Idle(kHoldStand[0])}, {Idle(kHoldStand[1])},
                                                 {Idle(kHoldStand[2])}, {Idle(kHoldStand[3])},
                                                 {Idle(kHoldStand[4])}, {Idle(kHoldStand[5])}};
// The first index is the standing clip, the second the pivot, 0 for A and 1 for B. The standing
// clip returns in the middle record, so a holder whose heading is near the facing looks the same
// as in the standing band.
constexpr Row9 kRowPivot[6][2] = {
    {PivotRow(kHoldStand[0], kPivotA), PivotRow(kHoldStand[0], kPivotB)},
    {PivotRow(kHoldStand[1], kPivotA), PivotRow(kHoldStand[1], kPivotB)},
    {PivotRow(kHoldStand[2], kPivotA), PivotRow(kHoldStand[2], kPivotB)},
    {PivotRow(kHoldStand[3], kPivotA), PivotRow(kHoldStand[3], kPivotB)},
    {PivotRow(kHoldStand[4], kPivotA), PivotRow(kHoldStand[4], kPivotB)},
    {PivotRow(kHoldStand[5], kPivotA), PivotRow(kHoldStand[5], kPivotB)},
};

const LocomotionAnimRecord kRowWalkWithBall[] = {Steer(kWalkWithBall, 0.3f, 0.7f)};
const LocomotionAnimRecord kRowHoldWithBall[] = {Idle(kHoldStand[0])};
const LocomotionAnimRecord kRowTurnInPlace[] = {Switch(-1, &g_TurnInPlaceMove)};
const LocomotionAnimRecord kRowJumpBallStance[] = {Idle(kJumpBallStance)};
const LocomotionAnimRecord kRowLaneA[] = {Switch(-1, &g_LaneStanceMoveA)};
const LocomotionAnimRecord kRowLaneB[] = {Switch(-1, &g_LaneStanceMoveB)};
// Mvs_IdleFidgetUpdateFunction compares the record's move with g_IdleFidgetMove by address, so the
// fidget lasts only while a record naming that very object is current.
const LocomotionAnimRecord kRowFidget[] = {Switch(-1, &g_IdleFidgetMove)};
const LocomotionAnimRecord kRowScreenStance[] = {Idle(kScreenStance)};
const LocomotionAnimRecord kRowDefensiveStance[] = {Switch(kDefensiveStance, &g_DefensiveStanceMove)};
const LocomotionAnimRecord kRowGuardStance[] = {Switch(kGuardStance, &g_GuardStanceMove)};
const LocomotionAnimRecord kRowReboundStance[] = {Switch(kReboundStance, &g_ReboundStanceMove)};
// Paced by the Defense rating with no ramp, so a slide has its full rate at once, unlike the
// strafes below, which build up like a run.
constexpr Row9 kRowSlides = Eighths(kLocoDirectional, kSlides, 0.3f, 0.7f, Mvs_DefenseRateCallback,
                                    Mvs_NoTurnCallback);
constexpr Row9 kRowStrafes = Eighths(kLocoDirectional, kStrafes, 0.3f, 0.8f, Mvs_RunStartCallback,
                                     Mvs_NoTurnCallback);
// The strafe clips again, but topping out at 0.55 because the celebration run takes over from
// speed 0.39.
constexpr Row9 kRowCelebrationWalk = Eighths(kLocoDirectional, kStrafes, 0.3f, 0.55f, Mvs_RunStartCallback,
                                             Mvs_NoTurnCallback);
const LocomotionAnimRecord kRowCelebrationRun[4][1] = {
    {Steer(2019, 0.6f, 1.0f)}, {Steer(1317, 0.6f, 1.0f)}, {Steer(483, 0.6f, 1.0f)}, {Steer(165, 0.6f, 1.0f)}};

// The other entity kinds.
const LocomotionAnimRecord kRowBenchReaction[] = {Idle(1104)};
// Unlike Idle, whose Mvs_FixedRateCallback writes speedScale, this record has callbacks that touch
// no entity state.
const LocomotionAnimRecord kRowCheerleader[] = {Record(kLocoIdle, A(1354), -kFull, kFull, 0, 1.0f, 1.0f, nullptr,
                                                       Mvs_CheerleaderRateCallback, Mvs_CheerleaderTurnCallback)};
const LocomotionAnimRecord kRowRefereeIdle[] = {Record(kLocoIdle, A(361), -kFull, kFull, 0, 1.0f, 1.0f, nullptr,
                                                       Mvs_RefereeRateCallback, Mvs_RefereeNoTurnCallback)};
const LocomotionAnimRecord kRowRefereeBall[] = {Record(kLocoIdle, A(1404), -kFull, kFull, 0, 1.0f, 1.0f, nullptr,
                                                       Mvs_RefereeRateCallback, Mvs_RefereeNoTurnCallback)};
// Reaches about 0.4447 at speed 0.79, where the run below begins at 0.4444, so the two clips meet
// at almost one pace.
const LocomotionAnimRecord kRowRefereeWalk[] = {Record(kLocoSteered, A(1905), -kFull, kFull, 0, 0.1064f, 0.4544f,
                                                       nullptr, Mvs_RefereeBandRateCallback,
                                                       Mvs_RefereeTurnCallback)};
const LocomotionAnimRecord kRowRefereeRun[] = {Record(kLocoSteered, A(2419), -kFull, kFull, 0, 0.4444f, 0.7f,
                                                      nullptr, Mvs_RefereeBandRateCallback,
                                                      Mvs_RefereeTurnCallback)};
// The signalling walks never turn: the clip chooses the direction.
constexpr Row9 kRowRefereeStrafes = Eighths(kLocoSteered, kRefereeStrafes, 0.0964f, 0.848f,
                                            Mvs_RefereeBandRateCallback, Mvs_RefereeNoTurnCallback);
const LocomotionAnimRecord kRowCoachStand[] = {Record(kLocoIdle, A(1122), -kFull, kFull, 0, 1.0f, 1.0f, nullptr,
                                                      Mvs_CoachRateCallback, Mvs_CoachStandTurnCallback)};
// Both rates are 1, so any speed in the band walks at the same pace; the body is steered at two
// turns a second.
const LocomotionAnimRecord kRowCoachWalk[] = {Record(kLocoSteered, A(2298), -kFull, kFull, 0, 1.0f, 1.0f, nullptr,
                                                     Mvs_CoachRateCallback, Mvs_CoachWalkTurnCallback)};
const LocomotionAnimRecord kRowCoachBall[] = {Record(kLocoIdle, A(2198), -kFull, kFull, 0, 1.0f, 1.0f, nullptr,
                                                     Mvs_CoachRateCallback, Mvs_CoachStandTurnCallback)};
const LocomotionAnimRecord kRowActor[3][1] = {
    {Record(kLocoIdle, A(1881), -kFull, kFull, 0, 1.0f, 1.0f, nullptr, Mvs_ActorRateCallback, Mvs_ActorTurnCallback)},
    {Record(kLocoIdle, A(2000), -kFull, kFull, 0, 1.0f, 1.0f, nullptr, Mvs_ActorRateCallback, Mvs_ActorTurnCallback)},
    {Record(kLocoIdle, A(309), -kFull, kFull, 0, 1.0f, 1.0f, nullptr, Mvs_ActorRateCallback, Mvs_ActorTurnCallback)},
};

// ---------------------------------------------------------------------------
// Sets

constexpr LocomotionSpeedBand Band(float lo, float hi, const LocomotionAnimRecord* first) { return {lo, hi, first}; }

// The default sets: idle, directional starts, jog, run (the two shortest
// classes top out at 0.97).
const LocomotionSet kSetDefault[4] = {
    {{Band(0.0f, 0.1f, kRowIdleShort), Band(0.09f, 0.4f, kRowStarts), Band(0.39f, 0.7f, kRowJog),
      Band(0.68f, 0.97f, kRowRun)}},
    {{Band(0.0f, 0.1f, kRowIdleShort), Band(0.09f, 0.4f, kRowStarts), Band(0.39f, 0.7f, kRowJog),
      Band(0.68f, 0.97f, kRowRun)}},
    {{Band(0.0f, 0.1f, kRowIdleTall), Band(0.09f, 0.4f, kRowStarts), Band(0.39f, 0.7f, kRowJog),
      Band(0.68f, 1.0f, kRowRun)}},
    {{Band(0.0f, 0.1f, kRowIdleTall), Band(0.09f, 0.4f, kRowStarts), Band(0.39f, 0.7f, kRowJog),
      Band(0.68f, 1.0f, kRowRun)}},
};
// Only three bands, the last one reaching to 1.0, so a tired player has no run. The remaining slot
// is left empty, and Mvs_WalkBands does not step into it.
const LocomotionSet kSetTired[3] = {
    {{Band(0.0f, 0.1f, kRowIdleShort), Band(0.09f, 0.4f, kRowStarts), Band(0.39f, 1.0f, kRowTiredJog)}},
    {{Band(0.0f, 0.1f, kRowIdleTall), Band(0.09f, 0.4f, kRowStarts), Band(0.39f, 1.0f, kRowTiredJog)}},
    {{Band(0.0f, 0.1f, kRowIdleTall), Band(0.09f, 0.4f, kRowStarts), Band(0.39f, 1.0f, kRowTiredJog)}},
};
// Neighbouring bands overlap, here by 0.01, so a speed that hovers at a border does not switch
// clips back and forth: the sprint starts above 0.8 and ends below 0.79. The first two sets differ
// from the last two only in the standing clip.
const LocomotionSet kSetSprint[4] = {
    {{Band(0.0f, 0.1f, kRowIdleShort), Band(0.09f, 0.4f, kRowStarts), Band(0.39f, 0.8f, kRowSprintRun),
      Band(0.79f, 1.0f, kRowSprint)}},
    {{Band(0.0f, 0.1f, kRowIdleShort), Band(0.09f, 0.4f, kRowStarts), Band(0.39f, 0.8f, kRowSprintRun),
      Band(0.79f, 1.0f, kRowSprint)}},
    {{Band(0.0f, 0.1f, kRowIdleTall), Band(0.09f, 0.4f, kRowStarts), Band(0.39f, 0.8f, kRowSprintRun),
      Band(0.79f, 1.0f, kRowSprint)}},
    {{Band(0.0f, 0.1f, kRowIdleTall), Band(0.09f, 0.4f, kRowStarts), Band(0.39f, 0.8f, kRowSprintRun),
      Band(0.79f, 1.0f, kRowSprint)}},
};

// Builds a two-entry initialiser indexed by hand; the macro passed as argument is expanded once
// for each hand.
#define HANDS(make) {make(0), make(1)}
#define DRIBBLE(h) {{Band(0.0f, 0.1f, kRowDribbleIdle[h]), Band(0.09f, 1.0f, kRowDribbleRun[h])}}
// The run row gives about 0.894 at speed 0.79, next to the 0.9 at which the sprint clip begins.
#define SPRINT_DRIBBLE(h)                                                                                          \
    {{Band(0.0f, 0.1f, kRowDribbleIdle[h]), Band(0.09f, 0.8f, kRowDribbleToSprint[h]),                             \
      Band(0.79f, 1.0f, kRowDribbleSprint[h])}}
#define TIRED_DRIBBLE(h) {{Band(0.0f, 0.1f, kRowDribbleIdle[h]), Band(0.09f, 1.0f, kRowTiredDribble[h])}}
#define TIRED_SPRINT_DRIBBLE(h)                                                                                    \
    {{Band(0.0f, 0.1f, kRowDribbleIdle[h]), Band(0.09f, 0.8f, kRowTiredDribble[h]),                                \
      Band(0.79f, 1.0f, kRowDribbleToSprint[h])}}
#define FACING_DRIBBLE(h) {{Band(0.0f, 0.1f, kRowDribbleIdle[h]), Band(0.09f, 1.0f, kRowFacingDribble[h])}}
#define PROTECTED_DRIBBLE(h) {{Band(0.0f, 0.1f, kRowProtectIdle[h]), Band(0.09f, 1.0f, kRowProtectRun[h])}}
// A single band from 0 to 1 takes any desired speed, so g_StandMove is entered whether or not the
// player wants to move.
#define STAND_WITH_BALL(h) {{Band(0.0f, 1.0f, kRowStandWithBall[h])}}
// Ends at 0.7; a higher desired speed still stays in this band, since Mvs_WalkBands goes no
// further than the last one in use.
#define BALL_PROTECT(h) {{Band(0.0f, 0.1f, kRowBallProtect[h]), Band(0.09f, 0.7f, kRowProtectRun[h])}}

const LocomotionSet kSetDribble[2] = HANDS(DRIBBLE);
const LocomotionSet kSetSprintDribble[2] = HANDS(SPRINT_DRIBBLE);
const LocomotionSet kSetTiredDribble[2] = HANDS(TIRED_DRIBBLE);
const LocomotionSet kSetTiredSprintDribble[2] = HANDS(TIRED_SPRINT_DRIBBLE);
const LocomotionSet kSetFacingDribble[2] = HANDS(FACING_DRIBBLE);
const LocomotionSet kSetProtectedDribble[2] = HANDS(PROTECTED_DRIBBLE);
const LocomotionSet kSetStandWithBall[2] = HANDS(STAND_WITH_BALL);
const LocomotionSet kSetBallProtect[2] = HANDS(BALL_PROTECT);

#undef HANDS
#undef DRIBBLE
#undef SPRINT_DRIBBLE
#undef TIRED_DRIBBLE
#undef TIRED_SPRINT_DRIBBLE
#undef FACING_DRIBBLE
#undef PROTECTED_DRIBBLE
#undef STAND_WITH_BALL
#undef BALL_PROTECT

const LocomotionSet kSetInbound = {{Band(0.0f, 0.1f, kRowHoldWithBall), Band(0.09f, 1.0f, kRowWalkWithBall)}};
// There is no walking band, so a desired speed cannot change the standing clip.
const LocomotionSet kSetInboundStopped = {{Band(0.0f, 1.0f, kRowHoldWithBall)}};

// The hold sets by standing clip: without a pivot one standing band; with a
// pivot the pivot band above 0.9.
#define HOLD(i) {{Band(0.0f, 1.0f, kRowHoldIdle[i])}}
// The pivot band opens above 0.95 and is left below 0.9, so a full push is needed to begin a
// pivot. data() is needed because std::array does not decay to a pointer.
#define PIVOT(i, foot) {{Band(0.0f, 0.95f, kRowHoldIdle[i]), Band(0.9f, 1.0f, kRowPivot[i][foot].data())}}
// The order none, A, B is the last index of g_LocoListHold.
#define HOLD_SETS(i) {HOLD(i), PIVOT(i, 0), PIVOT(i, 1)}
const LocomotionSet kSetHold[6][3] = {HOLD_SETS(0), HOLD_SETS(1), HOLD_SETS(2),
                                      HOLD_SETS(3), HOLD_SETS(4), HOLD_SETS(5)};
#undef HOLD
#undef PIVOT
#undef HOLD_SETS

const LocomotionSet kSetJumpBall = {{Band(0.0f, 0.1f, kRowJumpBallStance), Band(0.09f, 1.0f, kRowWalkJog)}};
// The stance holds up to 0.15, more than the usual 0.1, so a slight input does not break it.
const LocomotionSet kSetLaneA = {{Band(0.0f, 0.15f, kRowLaneA), Band(0.14f, 1.0f, kRowWalkJog)}};
const LocomotionSet kSetLaneB = {{Band(0.0f, 0.15f, kRowLaneB), Band(0.14f, 1.0f, kRowWalkJog)}};
// Above 0.15 the walk record becomes current; it names no move, and that ends the fidget in
// Mvs_IdleFidgetUpdateFunction.
const LocomotionSet kSetFidget = {{Band(0.0f, 0.15f, kRowFidget), Band(0.14f, 1.0f, kRowWalkJog)}};
const LocomotionSet kSetScreen = {{Band(0.0f, 0.1f, kRowScreenStance), Band(0.09f, 1.0f, kRowWalkJog)}};
const LocomotionSet kSetContact = {{Band(0.0f, 0.1f, kRowIdleTall), Band(0.09f, 1.0f, kRowWalkJog)}};
// The default bands with the idle replaced by a stance: once moving, the defender runs as in the
// default sets and does not slide.
const LocomotionSet kSetLiveDefence = {{Band(0.0f, 0.1f, kRowDefensiveStance), Band(0.09f, 0.4f, kRowStarts),
                                        Band(0.39f, 0.7f, kRowJog), Band(0.68f, 1.0f, kRowRun)}};
const LocomotionSet kSetSagging = {{Band(0.0f, 0.1f, kRowDefensiveStance), Band(0.09f, 1.0f, kRowSlides.data())}};
const LocomotionSet kSetGuard = {{Band(0.0f, 0.1f, kRowGuardStance), Band(0.09f, 1.0f, kRowSlides.data())}};
// Slides up to 0.7, then the steered run, which turns the body toward the heading: from there the
// facing is no longer held.
const LocomotionSet kSetGuardSprint = {{Band(0.0f, 0.1f, kRowGuardStance), Band(0.09f, 0.7f, kRowSlides.data()),
                                        Band(0.69f, 1.0f, kRowRun)}};
// kRowChase is steered, so the defender turns and runs from the first step instead of sliding.
const LocomotionSet kSetBeatenGuard = {{Band(0.0f, 0.1f, kRowGuardStance), Band(0.09f, 1.0f, kRowChase)}};
const LocomotionSet kSetBeatenGuardSprint = {{Band(0.0f, 0.1f, kRowGuardStance),
                                              Band(0.09f, 0.8f, kRowChaseToSprint), Band(0.79f, 1.0f, kRowSprint)}};
const LocomotionSet kSetReboundStance = {{Band(0.0f, 0.1f, kRowReboundStance),
                                          Band(0.09f, 1.0f, kRowSlides.data())}};
// Entry 0 serves the two shorter height classes and entry 1 the two taller ones; only the standing
// clip differs.
const LocomotionSet kSetOffBall[2] = {
    {{Band(0.0f, 0.1f, kRowIdleShort), Band(0.09f, 1.0f, kRowStrafes.data())}},
    {{Band(0.0f, 0.1f, kRowIdleTall), Band(0.09f, 1.0f, kRowStrafes.data())}},
};

// Celebrations: standing, the eight directional walks, a running style.
#define CELEBRATION(idle, run)                                                                                     \
    {{Band(0.0f, 0.1f, idle), Band(0.09f, 0.4f, kRowCelebrationWalk.data()),                                  \
      Band(0.39f, 1.0f, kRowCelebrationRun[run])}}
const LocomotionSet kSetCelebrationA = CELEBRATION(kRowIdleTall, 0);
const LocomotionSet kSetCelebrationB = CELEBRATION(kRowIdleTall, 1);
const LocomotionSet kSetCelebrationShortB = CELEBRATION(kRowIdleShort, 1);
const LocomotionSet kSetCelebrationF = CELEBRATION(kRowIdleTall, 2);
const LocomotionSet kSetCelebrationOverride = CELEBRATION(kRowIdleTall, 3);
#undef CELEBRATION

} // namespace

// A reference, not a copy: bench players and on-court players of that height share one object, so
// a change to the default set reaches both.
const LocomotionSet& g_LocoSetBenchPlayer = kSetDefault[1];
const LocomotionSet g_LocoSetBenchReaction = {{Band(0.0f, 1.0f, kRowBenchReaction)}};
const LocomotionSet& g_LocoSetSprintMedium = kSetSprint[1];
const LocomotionSet g_LocoSetTurnInPlace = {{Band(0.0f, 1.0f, kRowTurnInPlace)}};
const LocomotionSet g_LocoSetRefereeWalk = {
    {Band(0.0f, 0.11f, kRowRefereeIdle), Band(0.09f, 0.81f, kRowRefereeWalk), Band(0.79f, 1.0f, kRowRefereeRun)}};
// Shares the standing row, but movement uses the eight directional walks, whose update rate is 0,
// so the facing stays while signalling.
const LocomotionSet g_LocoSetRefereeSignal = {
    {Band(0.0f, 0.11f, kRowRefereeIdle), Band(0.09f, 1.0f, kRowRefereeStrafes.data())}};
const LocomotionSet g_LocoSetRefereeBall = {{Band(0.0f, 1.0f, kRowRefereeBall)}};
// The bands meet at 0.5 without overlap. At exactly 0.5 the current band stays, since
// Mvs_WalkBands steps only when the speed lies outside it; the smallest change across 0.5 can
// switch clips.
const LocomotionSet g_LocoSetCoach = {{Band(0.0f, 0.5f, kRowCoachStand), Band(0.5f, 1.0f, kRowCoachWalk)}};
const LocomotionSet g_LocoSetCoachBall = {{Band(0.0f, 1.0f, kRowCoachBall)}};
const LocomotionSet g_LocoSetCheerleader = {{Band(0.0f, 1.0f, kRowCheerleader)}};

namespace {
const LocomotionSet kSetActor[3] = {{{Band(0.0f, 1.0f, kRowActor[0])}},
                                    {{Band(0.0f, 1.0f, kRowActor[1])}},
                                    {{Band(0.0f, 1.0f, kRowActor[2])}}};
} // namespace

// The posture kind must lie in 1..3, as there is no entry for other values.
const LocomotionSet* const g_ActorIdleSets[3] = {&kSetActor[0], &kSetActor[1], &kSetActor[2]};

// ---------------------------------------------------------------------------
// Class lists by height (cm)

#define ONE(set) {{&(set), 0.0f, kLocomotionTallest}}
#define DEFAULT_SHAPE(s0, s1, s2, s3)                                                                              \
    {{&(s0), 0.0f, 187.96f}, {&(s1), 190.5f, 198.12f}, {&(s2), 200.66f, 210.82f}, {&(s3), 213.36f, kLocomotionTallest}}
// All five classes name one set, so height makes no difference here; the split matters only once a
// class gets a set of its own.
#define DRIBBLE_SHAPE(s)                                                                                           \
    {{&(s), 0.0f, 182.88f},                                                                                        \
     {&(s), 185.42f, 193.04f},                                                                                     \
     {&(s), 195.58f, 203.2f},                                                                                      \
     {&(s), 205.74f, 213.36f},                                                                                     \
     {&(s), 215.9f, kLocomotionTallest}}
#define TIRED_DRIBBLE_SHAPE(s)                                                                                     \
    {{&(s), 0.0f, 182.88f}, {&(s), 185.42f, 198.12f}, {&(s), 200.66f, 210.82f}, {&(s), 213.36f, kLocomotionTallest}}
// Both classes include 203.2, which is 80 inches. Either match gives the same result, as both name
// one set.
#define TALL_SPLIT(s) {{&(s), 0.0f, 203.2f}, {&(s), 203.2f, kLocomotionTallest}}
#define CENTRE_SPLIT(s) {{&(s), 0.0f, 210.82f}, {&(s), 213.36f, kLocomotionTallest}}
#define GUARD_SHAPE(s) {{&(s), 0.0f, 193.04f}, {&(s), 195.58f, 208.28f}, {&(s), 210.82f, kLocomotionTallest}}

// A list carries no count; the last class of each one in this file ends at kLocomotionTallest.
const LocomotionHeightClass g_LocoListDefault[] = DEFAULT_SHAPE(kSetDefault[0], kSetDefault[1], kSetDefault[2],
                                                                kSetDefault[3]);
// The borders differ from the default list: a player of 193.04 cm, 76 inches, stands with the
// short clip when fresh, by kSetDefault[1], but with the tall clip when tired, by kSetTired[1].
const LocomotionHeightClass g_LocoListTired[] = {
    {&kSetTired[0], 0.0f, 190.5f}, {&kSetTired[1], 193.04f, 205.74f}, {&kSetTired[2], 208.28f, kLocomotionTallest}};
// The second class reaches 200.66, one inch further than in the default list, so a player of 79
// inches changes standing clip when sprinting.
const LocomotionHeightClass g_LocoListSprint[] = {{&kSetSprint[0], 0.0f, 187.96f},
                                                  {&kSetSprint[1], 190.5f, 200.66f},
                                                  {&kSetSprint[2], 203.2f, 210.82f},
                                                  {&kSetSprint[3], 213.36f, kLocomotionTallest}};

namespace {
const LocomotionHeightClass kDribble[2][5] = {DRIBBLE_SHAPE(kSetDribble[0]), DRIBBLE_SHAPE(kSetDribble[1])};
const LocomotionHeightClass kSprintDribble[2][5] = {DRIBBLE_SHAPE(kSetSprintDribble[0]),
                                                    DRIBBLE_SHAPE(kSetSprintDribble[1])};
const LocomotionHeightClass kTiredDribble[2][4] = {TIRED_DRIBBLE_SHAPE(kSetTiredDribble[0]),
                                                   TIRED_DRIBBLE_SHAPE(kSetTiredDribble[1])};
const LocomotionHeightClass kTiredSprintDribble[2][4] = {TIRED_DRIBBLE_SHAPE(kSetTiredSprintDribble[0]),
                                                         TIRED_DRIBBLE_SHAPE(kSetTiredSprintDribble[1])};
const LocomotionHeightClass kFacingDribble[2][4] = {
    DEFAULT_SHAPE(kSetFacingDribble[0], kSetFacingDribble[0], kSetFacingDribble[0], kSetFacingDribble[0]),
    DEFAULT_SHAPE(kSetFacingDribble[1], kSetFacingDribble[1], kSetFacingDribble[1], kSetFacingDribble[1])};
const LocomotionHeightClass kProtectedDribble[2][4] = {
    DEFAULT_SHAPE(kSetProtectedDribble[0], kSetProtectedDribble[0], kSetProtectedDribble[0],
                  kSetProtectedDribble[0]),
    DEFAULT_SHAPE(kSetProtectedDribble[1], kSetProtectedDribble[1], kSetProtectedDribble[1],
                  kSetProtectedDribble[1])};
const LocomotionHeightClass kStandWithBallClasses[2][2] = {TALL_SPLIT(kSetStandWithBall[0]),
                                                    TALL_SPLIT(kSetStandWithBall[1])};
const LocomotionHeightClass kBallProtectClasses[2][1] = {ONE(kSetBallProtect[0]), ONE(kSetBallProtect[1])};
// Hold lists by standing clip and pivot (none, A, B).
const LocomotionHeightClass kHold[6][3][1] = {
    {ONE(kSetHold[0][0]), ONE(kSetHold[0][1]), ONE(kSetHold[0][2])},
    {ONE(kSetHold[1][0]), ONE(kSetHold[1][1]), ONE(kSetHold[1][2])},
    {ONE(kSetHold[2][0]), ONE(kSetHold[2][1]), ONE(kSetHold[2][2])},
    {ONE(kSetHold[3][0]), ONE(kSetHold[3][1]), ONE(kSetHold[3][2])},
    {ONE(kSetHold[4][0]), ONE(kSetHold[4][1]), ONE(kSetHold[4][2])},
    {ONE(kSetHold[5][0]), ONE(kSetHold[5][1]), ONE(kSetHold[5][2])},
};
// Entry 1, for input bit 1, names the turn-in-place set, so the jump-ball stance is not used while
// that entry is chosen.
const LocomotionHeightClass kJumpBall[2][2] = {CENTRE_SPLIT(kSetJumpBall), CENTRE_SPLIT(g_LocoSetTurnInPlace)};
// Index 1 is with sprint, both here and for the beaten guard.
const LocomotionHeightClass kGuard[2][3] = {GUARD_SHAPE(kSetGuard), GUARD_SHAPE(kSetGuardSprint)};
const LocomotionHeightClass kBeatenGuard[2][3] = {GUARD_SHAPE(kSetBeatenGuard), GUARD_SHAPE(kSetBeatenGuardSprint)};
} // namespace

// These arrays expose lists whose names have internal linkage; an element points at the first
// height class of the list for that hand.
const LocomotionHeightClass* const g_LocoListDribble[2] = {kDribble[0], kDribble[1]};
const LocomotionHeightClass* const g_LocoListSprintDribble[2] = {kSprintDribble[0], kSprintDribble[1]};
const LocomotionHeightClass* const g_LocoListTiredDribble[2] = {kTiredDribble[0], kTiredDribble[1]};
const LocomotionHeightClass* const g_LocoListTiredSprintDribble[2] = {kTiredSprintDribble[0],
                                                                      kTiredSprintDribble[1]};
const LocomotionHeightClass* const g_LocoListFacingDribble[2] = {kFacingDribble[0], kFacingDribble[1]};
const LocomotionHeightClass* const g_LocoListProtectedDribble[2] = {kProtectedDribble[0], kProtectedDribble[1]};
const LocomotionHeightClass* const g_LocoListStandWithBall[2] = {kStandWithBallClasses[0], kStandWithBallClasses[1]};
const LocomotionHeightClass* const g_LocoListBallProtect[2] = {kBallProtectClasses[0], kBallProtectClasses[1]};
const LocomotionHeightClass g_LocoListInbound[] = ONE(kSetInbound);
const LocomotionHeightClass g_LocoListInboundStopped[] = ONE(kSetInboundStopped);
// Modes 0 and 3 have one side; modes 1 and 2 stand to the side of the
// nearest opponent's bearing (>= 0 the first standing clip).
const LocomotionHeightClass* const g_LocoListHold[4][2][3] = {
    {{kHold[0][0], kHold[0][1], kHold[0][2]}, {kHold[0][0], kHold[0][1], kHold[0][2]}},
    {{kHold[1][0], kHold[1][1], kHold[1][2]}, {kHold[2][0], kHold[2][1], kHold[2][2]}},
    {{kHold[3][0], kHold[3][1], kHold[3][2]}, {kHold[4][0], kHold[4][1], kHold[4][2]}},
    {{kHold[5][0], kHold[5][1], kHold[5][2]}, {kHold[5][0], kHold[5][1], kHold[5][2]}},
};
const LocomotionHeightClass g_LocoListTurnInPlace[] = ONE(g_LocoSetTurnInPlace);
const LocomotionHeightClass* const g_LocoListJumpBall[2] = {kJumpBall[0], kJumpBall[1]};
const LocomotionHeightClass g_LocoListLaneA[] = ONE(kSetLaneA);
const LocomotionHeightClass g_LocoListLaneB[] = ONE(kSetLaneB);
const LocomotionHeightClass g_LocoListFidget[] = ONE(kSetFidget);
const LocomotionHeightClass g_LocoListScreen[] = ONE(kSetScreen);
const LocomotionHeightClass g_LocoListContact[] = ONE(kSetContact);
// Shares its set with g_LocoListContact, so changing kSetContact alters both situations.
const LocomotionHeightClass g_LocoListBit21[] = ONE(kSetContact);
const LocomotionHeightClass g_LocoListLiveDefence[] = DEFAULT_SHAPE(kSetLiveDefence, kSetLiveDefence,
                                                                    kSetLiveDefence, kSetLiveDefence);
const LocomotionHeightClass g_LocoListReboundStance[] = ONE(kSetReboundStance);
// The standing clip changes between 198.12 and 200.66, as it does in the default sets.
const LocomotionHeightClass g_LocoListOffBall[] = DEFAULT_SHAPE(kSetOffBall[0], kSetOffBall[0], kSetOffBall[1],
                                                                kSetOffBall[1]);
const LocomotionHeightClass g_LocoListSaggingGuard[] = DEFAULT_SHAPE(kSetSagging, kSetSagging, kSetSagging,
                                                                     kSetSagging);
const LocomotionHeightClass* const g_LocoListGuard[2] = {kGuard[0], kGuard[1]};
const LocomotionHeightClass* const g_LocoListBeatenGuard[2] = {kBeatenGuard[0], kBeatenGuard[1]};

const LocomotionHeightClass g_CelebrationListA[] = ONE(kSetCelebrationA);
const LocomotionHeightClass g_CelebrationListB[] = ONE(kSetCelebrationB);
// Names the same set as list B; likewise E repeats A, and G repeats D.
const LocomotionHeightClass g_CelebrationListC[] = ONE(kSetCelebrationB);
// Up to 198.12 cm the short standing clip is used, from 200.66 the tall one; the running style is
// 1 in both.
const LocomotionHeightClass g_CelebrationListD[] = DEFAULT_SHAPE(kSetCelebrationShortB, kSetCelebrationShortB,
                                                                 kSetCelebrationB, kSetCelebrationB);
const LocomotionHeightClass g_CelebrationListE[] = ONE(kSetCelebrationA);
const LocomotionHeightClass g_CelebrationListF[] = ONE(kSetCelebrationF);
const LocomotionHeightClass g_CelebrationListG[] = DEFAULT_SHAPE(kSetCelebrationShortB, kSetCelebrationShortB,
                                                                 kSetCelebrationB, kSetCelebrationB);
// The only list here that uses running style 3.
const LocomotionHeightClass g_CelebrationListOverride[] = ONE(kSetCelebrationOverride);

#undef ONE
#undef DEFAULT_SHAPE
#undef DRIBBLE_SHAPE
#undef TIRED_DRIBBLE_SHAPE
#undef TALL_SPLIT
#undef CENTRE_SPLIT
#undef GUARD_SHAPE
