/*
 * Scores how much a player wants to step in on the ball handler, gamble on a block or reach, or
 * finish an alley-oop. The two defensive evaluators start from the player's own last reported
 * value, let it fade with time, and raise it again when the handler's animation and the floor
 * geometry fit. The alley-oop evaluator instead climbs a ladder of checks measured against the
 * player's threshold. Results are returned for the heuristics to use; the state written here is a
 * flag that limits a random draw and the alley-oop's hold time.
 */
#include "Game/teamai/DefenceTasks.h"

#include <cmath>
#include <initializer_list>

#include "Game/anim/Anim.h"
#include "Game/anim/AnimSample.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/OffenseQueries.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/AiMoveQueries.h"
#include "Game/moves/Moves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"

namespace {

// Distances are in centimetres, so this converts feet to the unit used by positions.
constexpr float kFeet = 30.48f;
constexpr float kBasketZ = 1272.54f;
// The reported value that Decayed treats as no earlier report; it must stay outside the range of
// real scores.
constexpr float kNone = -1.0f;

// Slot 3.
constexpr float kStepInDecay = 1.5384616f;      // per second (1 / 0.65)
constexpr float kStepInRadius = 3.0f * kFeet;   // x the scale
// Angles are 16-bit fractions of a turn: 65536 is 360 degrees, so 0x4000 is 90.
constexpr int32_t kViewCone = 0x4000;           // 90 degrees
constexpr int32_t kHeadingCone = 7281;          // 40 degrees
constexpr float kStepInNear = 4.5f * kFeet;
constexpr float kStepInFar = 11.0f * kFeet;
constexpr float kDribbleRange = 15.0f * kFeet;
constexpr float kStepInWaiting = 0.7f;
// One foot short of the basket's z, so a defender level with the basket or behind it does not step
// in.
constexpr float kBehindBasketZ = 1242.06f;

// Slots 4 and 7.
constexpr float kGambleDecay = 1.0f / 0.8f;
// A full gamble score fades to 0 in 0.8 s. The handler may be slightly farther from the basket
// than the defender, 7 feet against 6.
constexpr float kBlockHandlerRange = 7.0f * kFeet;
constexpr float kBlockDefenderRange = 6.0f * kFeet;
constexpr float kBlockEventLead = 0.28f;
constexpr uint32_t kAnimEventBlock = 12;
constexpr float kReachDistance = 9.0f * kFeet;
constexpr int32_t kReachCone = 8192;            // 45 degrees
constexpr uint64_t kGambleDrawn = 1ull << 12;
constexpr uint64_t kStateHold = 1ull << 14;
constexpr uint64_t kStateBusy = 1ull << 0;

constexpr uint32_t kAnimCommitted = (1u << 13) | (1u << 14) | (1u << 15);
// Contains bits 12 to 15 and 29, which overlaps kAnimCommitted. The committed bits are tested
// first, so the reach branch is entered on bits 12 or 29 alone.
constexpr uint32_t kAnimReach = 0x2000F000u;
constexpr uint32_t kAnimDribbling = (1u << 8) | (1u << 9);
constexpr uint32_t kAnimBlockJump = 1u << 19;

// Block ratings, matched by index with each row of the windows below; the rows are for skill
// levels 0, 1 and 2.
constexpr float kReachBreaks[10] = {40, 50, 60, 70, 75, 80, 85, 90, 95, 100};
constexpr float kReachWindows[3][10] = {
    {0.01f, 0.01f, 0.01f, 0.01f, 0.02f, 0.02f, 0.03f, 0.03f, 0.04f, 0.05f},
    {0.06f, 0.06f, 0.07f, 0.07f, 0.07f, 0.075f, 0.08f, 0.085f, 0.09f, 0.1f},
    {0.07f, 0.07f, 0.07f, 0.09f, 0.1f, 0.11f, 0.11f, 0.12f, 0.13f, 0.14f},
};
constexpr float kReachWindowNoUser[3] = {0.09f, 0.11f, 0.14f};

// Slot 19.
constexpr float kOopSteps = 32.0f;
// Compared with the angle between the finisher's facing and the line to the basket.
constexpr int32_t kOopFacingLimit = 4551;       // 25 degrees
constexpr float kOopRunSlack = 121.92f;
constexpr float kOopRunSeconds = 1.0f;
constexpr float kOopLobSpeed = 914.4f;
constexpr float kOopLaneRiskLimit = 0.5f;
constexpr float kOopHoldSeconds = 0.0f;
constexpr float kUserLobRange = 1828.8f;
struct LobRangeRow {
    int32_t pass;
    float range;
};
// Must stay in descending order, because the first row whose rating is reached wins: a Pass rating
// of 75 gives 914.4 cm.
constexpr LobRangeRow kLobRanges[] = {{90, 1219.2f}, {80, 1066.8f}, {70, 914.4f}, {60, 762.0f}, {50, 609.6f}};

// Curve2D<6>: the size the lane's risk function reads.
const Curve2D<6> kOopLaneNear = {
    4,
    {
        {-150.0f, 1, {{0.0f, 0.0f}}},
        {-50.0f, 2, {{100.0f, 0.95f}, {200.0f, 0.0f}}},
        {200.0f, 2, {{100.0f, 0.95f}, {300.0f, 0.0f}}},
        {400.0f, 2, {{150.0f, 0.95f}, {400.0f, 0.0f}}},
    },
};
// The leading number counts the rows, and each row carries its own count of points; both have to
// be changed along with the data.
const Curve2D<6> kOopLaneFar = {
    2,
    {
        {-100.0f, 1, {{0.0f, 0.0f}}},
        {-10.0f, 2, {{100.0f, 0.95f}, {300.0f, 0.0f}}},
    },
};

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Null when the entity or its body is missing, so callers test this before reading a coordinate.
const float* Pos(const SimEntity* e) { return e && e->body ? e->body->position : nullptr; }

uint32_t AnimFlags(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }

SimPlayer* Holder()
{
    if (!g_SimBall || !g_SimBall->holder)
        return nullptr;
    return Mvs_AsPlayer(g_SimBall->holder);
}

void AttackedBasket(const SimEntity* e, float* out)
{
    // Lies on the floor at height 0, which suits the floor distances and bearings it is used for.
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = float(Phy_GetAttackedDirection(e)) * kBasketZ;
}

bool IsUserControlled(const SimPlayer* p) { return p && p->ent.control && p->ent.control->port != -1; }

// The player's own earlier report of the slot, decayed by this frame.
float Decayed(const SimPlayer* p, int slot, float rate)
{
    // The loss is scaled by the frame time, so fading does not depend on the frame rate: 1.0 at
    // the step-in rate with a 1/60 s frame gives about 0.974. The result can fall below 0, and
    // callers clamp it.
    const float prev = Hur_GetReportedValue(p, p, slot);
    if (prev == kNone)
        return 0.0f;
    return prev - rate * g_SimFrameDt;
}

int32_t Skill() { return g_GameSettings.SkillLevel; }

// Both feet beyond the three-point line of the attacked basket. The
// referees' test measures from the player's own team's basket, which for a
// defender is the other end.
bool FeetBeyondAttackedArc(const SimPlayer* p)
{
    // Without joints the answer is false, so the defender is treated as inside the arc.
    if (!p->ent.joints)
        return false;
    const float dir = float(Phy_GetAttackedDirection(&p->ent));
    // Elements 12 and 14 of a joint matrix are its x and z. Multiplying z by dir folds both ends
    // of the court onto +z, and one foot or toe joint on or inside the radius is enough to fail.
    for (int joint : {kSimJointFootB, kSimJointToeB, kSimJointFootA, kSimJointToeA}) {
        const float* m = p->ent.joints[joint].m;
        const float z = m[14] * dir + kRefThreePointArcOffset - kCourtBasketZ;
        if (!(std::sqrt(m[12] * m[12] + z * z) > kRefThreePointRadius))
            return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Slot 3

float Hur_EvalHelpDefence(SimPlayer* d)
{
    // The score is either the fading earlier value, a sudden 0, or a fresh value when the defender
    // stands in the handler's way. Most failed checks return prev, so a brief interruption does
    // not drop the help at once; only missing data or leaving the handler's view cone gives 0.
    if (!d || !Pos(&d->ent))
        return 0.0f;
    float prev = Decayed(d, kHurSlotHelpDefence, kStepInDecay);
    prev = prev < 0.0f ? 0.0f : prev;
    SimPlayer* h = Holder();
    const float dir = float(Phy_GetAttackedDirection(&d->ent));
    if (g_SimGameState != kGameStateLive || !h || !Pos(&h->ent) || Pos(&d->ent)[2] * dir > kBehindBasketZ)
        return prev;
    float p[3] = {Pos(&d->ent)[0], 0.0f, Pos(&d->ent)[2]};
    float r = kStepInRadius * d->ent.scale;
    // Two paired defenders are judged as one obstacle at their midpoint with their radii added: at
    // scale 1 each, 182.88 cm instead of 91.44.
    if (SimEntity* q = Bhv_GetDefenderPartner(&d->ent); q && Pos(q)) {
        p[0] = 0.5f * (p[0] + Pos(q)[0]);
        p[2] = 0.5f * (p[2] + Pos(q)[2]);
        r = kStepInRadius * (d->ent.scale + q->scale);
    }
    if (!Sim_IsPointInViewCone(&h->ent, p, kViewCone))
        return 0.0f;
    if (FeetBeyondAttackedArc(d))
        return prev;
    const uint32_t hf = AnimFlags(&h->ent);
    const bool committed = (hf & kAnimCommitted) || Mvs_IsJumpShotKind3(h->ent.move);
    const bool dribbling = (hf & kAnimDribbling) != 0;
    // A handler who is not committed must be dribbling within 15 feet of the basket to draw help.
    if (!committed && !(dribbling && Phy_GetDistToAttackedBasket(&h->ent) < kDribbleRange))
        return prev;
    // While dribbling, the heading he is steering towards is used if he has a control, since it
    // can differ from where his body faces. Otherwise the animation's facing is used.
    const int32_t heading = dribbling && h->ent.control ? int32_t(h->ent.control->desiredHeading & 0xFFFF)
                                                        : int32_t(Anim_GetFacing(&h->ent));
    float basket[3];
    AttackedBasket(&d->ent, basket);
    const float* hp = Pos(&h->ent);
    const float dist = Bhv_FloorDistance(p, hp);
    // The defender must be near the handler's route to the basket, within 40 degrees of his
    // heading, and 4.5 to 11 feet away. A committed handler scores 1; a dribbling one scores at
    // least 0.7, so an earlier 0.9 fades to 0.7 and rests there while this holds.
    if (Court_DistPointToLine(hp, p, basket) <= r && Bhv_AbsAngleDiff(Bhv_FloorBearing(hp, p) - heading, 0) <= kHeadingCone &&
        Sim_IsInFrontOf(&h->ent, &d->ent) && dist > kStepInNear && dist < kStepInFar)
        return committed ? 1.0f : (prev > kStepInWaiting ? prev : kStepInWaiting);
    return prev;
}

// ---------------------------------------------------------------------------
// Slots 4 and 7

float Hur_GetReachWindow(int32_t block, int32_t skill, bool anyUser)
{
    // A skill level other than 0 or 2 uses the middle row. With no user on either team the Block
    // rating is ignored and a fixed window per skill is returned.
    const int row = skill == 0 ? 0 : (skill == 2 ? 2 : 1);
    if (!anyUser)
        return kReachWindowNoUser[row];
    // Ratings and windows are paired into the point form Hur_EvalCurve takes; at skill 2 a Block
    // of 80 falls on the point 0.11.
    float points[10][2];
    for (int i = 0; i < 10; ++i) {
        points[i][0] = kReachBreaks[i];
        points[i][1] = kReachWindows[row][i];
    }
    return Hur_EvalCurve(points, float(block));
}

float Hur_GetReachChanceFactor(int32_t skill)
{
    switch (skill) {
    case 0: return 0.9f;
    case 1: return 0.1f;
    case 2: return 0.05f;
    default: return 0.0f;
    }
}

namespace {

float BlockBranch(const SimPlayer* d, const SimPlayer* h, float prev)
{
    // Returns 1 when this defender should go for the block now, and the fading value otherwise.
    // The handler must be in the hold state, and both must be close to the basket.
    if (!h->ent.move || !(h->ent.move->stateFlags & kStateHold))
        return prev;
    float basket[3];
    AttackedBasket(&d->ent, basket);
    if (Bhv_FloorDistance(Pos(&h->ent), basket) >= kBlockHandlerRange || Bhv_FloorDistance(Pos(&d->ent), basket) >= kBlockDefenderRange)
        return prev;
    // With bit 13 set, the defender waits while the block event lies more than 0.28 ahead on the
    // handler's animation clock. A non-finite event time skips the wait.
    if (AnimFlags(&h->ent) & (1u << 13)) {
        const AnimChannel& c = h->ent.anim->chanA;
        const float event = Anim_FindEventTime(c.anim.Get(), kAnimEventBlock, 0.0f);
        if (std::isfinite(event) && event - c.time > kBlockEventLead)
            return prev;
    }
    const int32_t block = Tac_GetRating(d, kRstBlock);
    // A teammate already in a block jump is enough to hold this defender back, wherever on the
    // floor he is.
    for (SimPlayer* m = d->team ? d->team->firstPlayer : nullptr; m; m = m->nextTeammate) {
        if (m == d || !Pos(&m->ent))
            continue;
        if (AnimFlags(&m->ent) & kAnimBlockJump)
            return prev;
    }
    // Gives way to an idle teammate near the basket with a higher Block rating. The comparison is
    // strict, so two equally rated defenders do not give way to each other.
    for (SimPlayer* m = d->team ? d->team->firstPlayer : nullptr; m; m = m->nextTeammate) {
        if (m == d || !Pos(&m->ent) || !m->ent.move)
            continue;
        if (Bhv_FloorDistance(Pos(&m->ent), basket) < kBlockDefenderRange && !(m->ent.move->stateFlags & kStateBusy) &&
            Tac_GetRating(m, kRstBlock) > block)
            return prev;
    }
    return 1.0f;
}

float ReachBranch(SimPlayer* d, const SimPlayer* h, float prev)
{
    if (Mvs_IsJumpShotStyledUnreleased(&h->ent))
        return prev;
    // A defender in one of these pivots scores 1 before distance and facing are looked at.
    if (Mvs_IsPostUpPivotKind(&d->ent, 0) || Mvs_IsPostUpPivotKind(&d->ent, 2) || Mvs_IsPostUpPivotKind(&d->ent, 1))
        return 1.0f;
    if (Bhv_FloorDistance(Pos(&h->ent), Pos(&d->ent)) >= kReachDistance || !Sim_IsNearBasketLine(&d->ent, &h->ent, kReachCone) ||
        !Sim_IsInFrontOf(&h->ent, &d->ent))
        return prev;
    MoveState* dm = d->ent.move;
    // For this shot kind one random draw settles the matter. The flag stops a new draw on each
    // frame, which would otherwise make success almost certain over time; after a won draw the 1
    // simply fades.
    if (Mvs_IsShotKind5OrAltShot(&h->ent)) {
        if (!dm || (dm->stateFlags & kGambleDrawn))
            return prev;
        // At least 1: a Defense of 0 would divide by nothing.
        int32_t defense = Tac_GetRating(d, kRstDefense);
        defense = defense < 1 ? 1 : defense;
        // The chance falls as Defense rises: at skill 0 a rating of 70 gives 0.9 and 90 gives 0.7,
        // while 50 gives 1.26, clamped to 1.
        const float p = Clamp01(Hur_GetReachChanceFactor(Skill()) * 70.0f / float(defense));
        dm->stateFlags |= kGambleDrawn;
        return ZkRandom_NextFloat(&g_GameRandom) < p ? 1.0f : prev;
    }
    const bool anyUser = (g_HomeTactics.userControlled != 0) || (g_AwayTactics.userControlled != 0);
    const float w = Hur_GetReachWindow(Tac_GetRating(d, kRstBlock), Skill(), anyUser);
    float s = 0.0f;
    float key = 0.0f;
    Mvs_GetMoveTiming(&h->ent, &s, &key);
    // The score follows the shot's timing: it rises to 1 at key - w, stays there until key + w,
    // then falls over the same length as the rise. With key 0.5 and w 0.1, an elapsed 0.2 gives
    // 0.5, 0.4 to 0.6 gives 1, and 0.8 gives 0.5 again. The earlier report is not used.
    const float e = g_SimTime - s;
    const float a = key - w;
    // If the window is at least as long as the key time there is no ramp to divide by, so the
    // score is 1 up to the window's end and 0 after it.
    if (e <= a)
        return a > 0.0f ? e / a : 1.0f;
    if (e <= key + w)
        return 1.0f;
    return a > 0.0f ? Clamp01(1.0f - (e - (key + w)) / a) : 0.0f;
}

} // namespace

float Hur_EvalDefensiveGamble(SimPlayer* d)
{
    if (!d || !Pos(&d->ent) || d->team != g_DefenseTeam)
        return 0.0f;
    const float prev = Clamp01(Decayed(d, kHurSlotGamble, kGambleDecay));
    SimPlayer* h = Holder();
    // With nobody holding the ball the draw flag is cleared, which allows a new draw against the
    // next handler.
    if (!h || !Pos(&h->ent)) {
        if (d->ent.move)
            d->ent.move->stateFlags &= ~kGambleDrawn;
        return prev;
    }
    const uint32_t hf = AnimFlags(&h->ent);
    // Committed is tested before reach because the two masks share bits; swapping the tests would
    // send blocks to the reach branch.
    if (hf & kAnimCommitted)
        return BlockBranch(d, h, prev);
    if (hf & kAnimReach)
        return ReachBranch(d, h, prev);
    return prev;
}

// ---------------------------------------------------------------------------
// Slot 19

float Hur_GetLobRange(const SimPlayer* passer)
{
    if (!passer)
        return 0.0f;
    // A user's passer gets the full 1828.8 cm whatever his Pass rating; a computer passer rated
    // below 50 gets 0.
    if (IsUserControlled(passer))
        return kUserLobRange;
    const int32_t pass = Tac_GetRating(passer, kRstPass);
    for (const LobRangeRow& row : kLobRanges)
        if (pass >= row.pass)
            return row.range;
    return 0.0f;
}

bool Hur_EvalAlleyOopFinisher(int32_t* outClass, const SimPlayer* r)
{
    int32_t cls = 0;
    int32_t dunkMin = 0;
    int32_t layupMin = 0;
    // The first matching situation sets the class, so an attacking ball handler is class 2 even if
    // he is also in early offence. Either rating, Dunk or Layup, is enough to qualify.
    if (r && Bhv_IsBallHandlerAttacking(&r->ent)) {
        cls = 2;
        dunkMin = layupMin = 70;
    } else if (r && Bhv_IsInEarlyOffense(&r->ent)) {
        cls = 1;
        dunkMin = layupMin = 70;
    } else if (r && Bhv_IsInFrontOfDefender(&r->ent)) {
        cls = 3;
        dunkMin = layupMin = 60;
    }
    // The class is written even when the answer is false, and 0 means none of the situations
    // applied. A null player ends here, before his ratings are read.
    if (outClass)
        *outClass = cls;
    if (cls == 0)
        return false;
    return Tac_GetRating(r, kRstDunk) >= dunkMin || Tac_GetRating(r, kRstLayup) >= layupMin;
}

float Hur_EvalLobLaneRisk(const SimPlayer* r)
{
    if (!r || !Pos(&r->ent))
        return 0.0f;
    HurLaneList everyone;
    everyone.count = 0;
    // Players of both teams go in as opponents, since a teammate under the basket obstructs the
    // finish too; the mates list stays empty. The finisher is left out, and the list stops at ten.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p != r && Pos(&p->ent) && everyone.count < 10)
            everyone.players[everyone.count++] = p;
    HurLaneList none;
    none.count = 0;
    HurPassLane lane{};
    lane.offset = Hur_LaneStandingOffset;
    lane.risk = Hur_EvalSegmentRisk;
    // The lane tables are one shape for both teams.
    lane.opponentTables = {&kOopLaneNear, &kOopLaneFar};
    lane.mateTables = {&kOopLaneNear, &kOopLaneFar};
    lane.opponents = &everyone;
    lane.mates = &none;
    lane.excluded[0] = &r->ent;
    float basket[3];
    AttackedBasket(&r->ent, basket);
    // The lane measured is the finisher's own way to the basket, not the path of the pass.
    return Hur_EvalLaneInterception(Pos(&r->ent), basket, &lane);
}

float Hur_EvalAlleyOop(SimPlayer* r)
{
    if (!r || !r->heuristics)
        return 0.0f;
    HurRecord* rec = r->heuristics;
    const float t = rec->thresholds[kHurSlotAlleyOop];
    // Results below the threshold show how many checks were passed, in steps of a 32nd of it. For
    // a threshold of 0.64 the step is 0.02, so failures give 0 to 0.08, while full success gives
    // 0.64, 0.66 or 1.
    const float step = t / kOopSteps;
    float v = 0.0f;
    if (t <= 0.0f) {
        rec->holdUntil[kHurSlotAlleyOop] = 0.0f;
    } else {
        // Each return leaves v at the last rung reached, so the checks must keep their order and
        // raise v only after passing.
        [&] {
            SimPlayer* h = Holder();
            if (!h || h == r || !Pos(&h->ent) || !Pos(&r->ent))
                return;
            float basket[3];
            AttackedBasket(&r->ent, basket);
            const float hd = Bhv_FloorDistance(Pos(&h->ent), basket);
            const float lob = Hur_GetLobRange(h);
            // The passer must be within his lob range of the basket; a range of 0 fails anywhere
            // but at the basket itself.
            if (hd * hd > lob * lob)
                return;
            v = step;
            int32_t cls = 0;
            if (!Hur_EvalAlleyOopFinisher(&cls, r))
                return;
            v = 2.0f * step;
            const int32_t a = Bhv_AbsAngleDiff(Bhv_FloorBearing(Pos(&r->ent), basket) - int32_t(Anim_GetFacing(&r->ent)), 0);
            // Class 3 skips the run-up, timing and lane checks and goes straight to the facing
            // test.
            if (cls != 3) {
                const float dist = Bhv_FloorDistance(Pos(&r->ent), basket);
                // The farther he is turned from the basket, the more room he needs: 90 degrees off
                // needs at least 62.5 cm, and 180 degrees needs 125 cm.
                if (dist / 500.0f < float(a) / 131072.0f)
                    return;
                v = 3.0f * step;
                const float s = Hur_GetGroundSpeed(&r->ent);
                if (s > 0.0f) {
                    // His time to reach the basket, plus one second, must exceed the lob's flight
                    // time. From 521.92 cm at 400 cm/s that is 2 s, against 1 s for a lob from
                    // 914.4 cm. A standing player skips this test.
                    const float run = (dist - kOopRunSlack > 0.0f ? dist - kOopRunSlack : 0.0f) / s + kOopRunSeconds;
                    if (!(run > hd / kOopLobSpeed))
                        return;
                }
                v = 4.0f * step;
                if (Hur_EvalLobLaneRisk(r) >= kOopLaneRiskLimit)
                    return;
            }
            // Already being in the run move excuses a poor facing. Otherwise, more than 25 degrees
            // off leaves the score exactly at the threshold.
            if (Mvs_IsAlleyOopRunMove(&r->ent) || a <= kOopFacingLimit) {
                v = t + step;
                if (Mvs_CanFinishAlleyOop(&r->ent)) {
                    v = 1.0f;
                    if (rec->holdUntil[kHurSlotAlleyOop] < g_SimTime)
                        rec->holdUntil[kHurSlotAlleyOop] = g_SimTime + kOopHoldSeconds;
                }
            } else {
                v = t;
            }
        }();
    }
    // Keeps the score at 1 until the hold time has passed. With a hold of 0 seconds this covers
    // only further evaluations at the same simulation time.
    if (v < 1.0f && g_SimTime <= rec->holdUntil[kHurSlotAlleyOop])
        v = 1.0f;
    return v;
}
