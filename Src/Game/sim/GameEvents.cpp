// The event types and the recorders that write them into the event log with
// their flag bits.
#include "Game/sim/GameEvents.h"

#include <cmath>
#include <initializer_list>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/sim/Court.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"

// Turns moments of play into log events, with details of position, move state and ball packed into
// one flags word per event. Most recorders return at once in practice mode; the rest build the
// word and hand it to one of the log's add calls. The log is also their memory: the latest events
// of the current possession decide whether a pass earns an assist, whether a miss is already
// logged and which free throw comes next. Call order therefore matters: the Shoot event has to be
// logged before its miss or defensive rebound, because the miss recorder gives up without one and
// the rebound recorder reads the shot's worth from its flags.
const char* const g_GameEventNames[kEvtTypeCount] = {
    "",
    "Shoot",
    "MadeShot",
    "MissedShot",
    "ShotInitiated",
    "Assist",
    "Block",
    "OffenseRebound",
    "DefenseRebound",
    "Foul",
    "Steal",
    "Pumpfake",
    "Injury",
    "SinglePlayerSubstitution",
    "SubstitutionDone",
    "Jumpball",
    "Inbound",
    "Pass",
    "FT1",
    "FT2",
    "FT3",
    "QuarterEnd",
    "BallSlapped",
    "BackDownStart",
    "CrossoverBite",
    "PlayerPickupBall",
    "ShotclockReset",
    "JumpBallOver",
    "SeasonAward",
    "BallCaught",
    "ChangeOfPossession",
    "FreeThrowStart",
    "NewPlaybookStarted",
    "DoubleTeam",
    "Crossover",
    "PickCollision",
    "Spin",
    "Drive",
    "BhBangedIntoDefender",
    "PlayCalled",
    "BallHitRim",
    "BallHitBackboard",
    "CrossoverExplodeTypeDecided",
    "PlayerAskForBall",
    "DefendingPlayerSwitch",
    "PlayerOpen",
    "PlayerStartBehavior",
    "Timeout",
    "ShotclockTick",
    "GameclockTick",
    "DropStep",
    "DropStepEnd",
    "BallDeflected",
    "QuarterStart",
    "LooseBall",
    "MissedShotCommentary",
    "DefenseReboundCommentary",
    "DefenderBeatenBySpinMove",
    "DribbleStumble",
    "JumpBlockStart",
    "ChatterGenericTrigger",
    "BallDead",
    "BallCrossHalfCourtLineEvent",
    "BallCrossQuarterCourtLineEvent",
    "ActionReplayTrigger",
    "AnimationEvent",
    "BetweenQuarters",
    "Milestone",
    "PlayerIntroduced",
    "DualStage_AskLowPost_NoThrow",
    "DualStage_AskLowPost_Throw",
    "DualStage_StartDrive_PassesOut",
    "DualStage_StartDrive_RunsOut",
    "DualStage_MoveInside_PassesOut",
    "DualStage_MoveInside_RunsOut",
    "DualStage_PassInside_PassesOut",
    "DualStage_PassInside_RunsOut",
    "DualStage_DoubleTeam_PassesOut",
    "DualStage_DoubleTeam_RunsOut",
    "FreeThrowInitiated",
    "MadeShotColorCommentary",
    "MissedShotColorCommentary",
    "StealColorCommentary",
    "FoulColorCommentary",
    "BlockColorCommentary",
    "OOBColorCommentary",
    "OffenseReboundColorCommentary",
    "DefenseReboundColorCommentary",
    "TeamAnalysisPart1",
    "TeamAnalysisPart2",
    "PlayerAnalysisPart2",
    "OverlayDisplay",
    "ReplayGeneric",
    "ReplayCommentary",
    "ReplayCommentaryOOB",
    "AnimationReplayCommentary",
    "PostTipoffBlabberTeam1",
    "PostTipoffBlabberTeam2",
    "TimeoutEnd",
    "TestPlimOverlay",
};

// The type is used directly as the index, so the name table has to keep the order of the event
// enum. Types outside the table give the same empty string as type 0.
const char* Evt_GetTypeName(int32_t type)
{
    return type >= 0 && type < kEvtTypeCount ? g_GameEventNames[type] : "";
}

int Evt_IsNeverLogged(int32_t type)
{
    switch (type) {
    case kEvtSeasonAward:
    case kEvtDrive:
    case kEvtPlayCalled:
    case kEvtShotclockTick:
    case kEvtGameclockTick:
    case kEvtMissedShotCommentary:
    case kEvtDefenseReboundCommentary:
    case kEvtChatterGenericTrigger:
    case kEvtBallCrossQuarterCourtLine:
    case kEvtActionReplayTrigger:
    case kEvtBetweenQuarters:
    case kEvtMilestone:
        return 1;
    default:
        // The closing test is a range over the enum, so a type inserted between these two ends is
        // taken in as well, and moving either end changes the answer for everything between them.
        return type >= kEvtDualStageAskLowPostNoThrow && type <= kEvtTestPlimOverlay ? 1 : 0;
    }
}

namespace {

constexpr float kBasketZ = 1272.54f;
constexpr float kRimHeight = 304.165f;
constexpr float kOpenDistance = 182.88f;
constexpr float kFacingDefenderDistance = 121.92f;
constexpr float kLongPass = 1432.56f;
constexpr float kCrossCourtPass = 1036.32f;
constexpr float kCrossoverNear = 609.6f;
constexpr float kReboundContest = 30.48f;
constexpr int kJointReachA = 27;
constexpr int kJointReachB = 20;
// Heading differences are wrapped to 16 bits, so a full turn is 65536 units and 5462 is about 30
// degrees to either side.
constexpr int32_t kBlockHeadingAngle = 5462;
// Stands for 1 / (2g) in the apex formula height + v * v / (2g). With g = 975.36 that is 1 /
// 1950.72 = 0.000512631, so a change of gravity in the ball physics would need a matching change
// here.
constexpr float kBlockPeakFactor = 0.000512631f;
constexpr uint64_t kMoveFlagShot = 1ull << 14;
constexpr uint64_t kMoveFlagBit21 = 1ull << 21;
constexpr float kAssistWindow = 2.0f;
constexpr float kDoubleTeamRepeat = 2.0f;
constexpr float kAskForBallRepeat = 4.0f;

bool IsPractice() { return g_GameSettings.GameType == kGameTypePractice; }
bool IsLive() { return g_SimGameState == kGameStateLive; }

// Never returns null, so callers can index the result without a test. An entity without a body
// reads as standing at the origin, which Evt_GetCourtZone puts in zone 0. The result otherwise
// points into the body itself and follows it as it moves.
const float* Pos(const SimEntity* e)
{
    static const float zero[3] = {0.0f, 0.0f, 0.0f};
    return e && e->body ? e->body->position : zero;
}

// A missing animation reads as no bits set, so tests on the result simply fail instead of needing
// their own null check. MoveFlags works the same way for a missing move.
uint32_t AnimFlags(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }
uint64_t MoveFlags(const SimEntity* e) { return e && e->move ? e->move->stateFlags : 0; }

float Dist(const SimEntity* a, const SimEntity* b, bool horizontal)
{
    const float* p = Pos(a);
    const float* q = Pos(b);
    const float dx = p[0] - q[0];
    const float dy = horizontal ? 0.0f : p[1] - q[1];
    const float dz = p[2] - q[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Squared distance of (|x|, |z|) to the near basket.
float BasketDist2(float ax, float az)
{
    // Callers pass absolute coordinates, which folds both halves of the court onto the one with
    // positive z; a single basket position then serves both ends. The result stays squared, so the
    // limits it is compared with are squares too.
    const float dz = az - kBasketZ;
    return ax * ax + dz * dz;
}

int32_t OffenseDirection()
{
    // Without an offense team or its game state the direction falls back to 1, so callers can
    // multiply by it without a check.
    return g_OffenseTeam && g_OffenseTeam->gameState ? g_OffenseTeam->gameState->Direction : 1;
}

// Null is older than anything: a missing first event is never newer, and a present one is newer
// than a missing second. The comparison is strict, so two events with the same time are not newer
// than each other.
bool IsNewer(const GameEvent* a, const GameEvent* b) { return a && (!b || a->time > b->time); }

const GameEvent* InCurrent(int32_t type) { return EvtLog_FindLastOfTypeInCurrent(type); }

bool NewestIsGoaltending()
{
    const GameEvent* e = EvtLog_GetNewestEvent();
    // The low five bits of a Foul event hold the call kind, as EvtLog_RecordRefCall packs them.
    // Only the newest event is looked at, so any event logged after the call ends its effect here.
    return e->type == kEvtFoul && (e->flags & 0x1Fu) == uint32_t(kRefCallGoaltending);
}

int32_t NextFreeThrowType()
{
    // The later throw has to be tested first, because FT1 is still in the possession once FT2 has
    // been logged. With both present the answer is FT3; with FT1 alone it is FT2.
    if (InCurrent(kEvtFT2))
        return kEvtFT3;
    if (InCurrent(kEvtFT1))
        return kEvtFT2;
    return kEvtFT1;
}

uint32_t FirstFlagIndex(uint32_t flags, int count, uint32_t none)
{
    // Looks at count bits starting from bit 11 and returns the lowest one set. Flags of 0x1800
    // give 0 and 0x1000 gives 1; the none value comes back when no bit in the span is set.
    for (int i = 0; i < count; ++i)
        if (flags & (0x800u << i))
            return uint32_t(i);
    return none;
}

uint32_t EventShotKind(const SimPlayer* shooter)
{
    const uint32_t anim = AnimFlags(&shooter->ent);
    uint32_t kind = 0;
    if (anim & (1u << 29))
        kind += 1;
    if (anim & (1u << 28))
        kind += 2;
    if (anim & (1u << 14))
        kind += 3;
    if (anim & (1u << 13))
        kind += 4;
    if (anim & (1u << 12))
        kind += 5;
    // The remaining tests replace the kind built from the animation bits, and the last match wins:
    // a finish tagged as a dunk ends as 7 even if it was also tagged for 6. The result goes into
    // the four low bits of the Shoot flags.
    const MoveState* move = shooter->ent.move;
    if (kind == 5 && move && move->shotVariant == 7)
        kind = 8;
    if (Mvs_IsRimFinishTagged(&shooter->ent))
        kind = 6;
    if (Mvs_IsRimFinishDunkTagged(&shooter->ent))
        kind = 7;
    return kind;
}

// The meaning of the style number depends on the kind, so the two have to be read together. For
// kinds 3 and 4 a value of 15 means no style bit was set, which differs from style 0, the first
// bit. Without a move the style is 0.
uint32_t ShotStyle(const SimPlayer* shooter, uint32_t kind)
{
    const MoveState* move = shooter->ent.move;
    if (!move)
        return 0;
    switch (kind) {
    case 0:
        return (move->shotStyleFlags & 0x800u) ? 1u : 0u;
    case 3:
        return FirstFlagIndex(move->shotStyleFlags, 9, 15u);
    case 4:
        return FirstFlagIndex(move->shotStyleFlags, 8, 15u);
    case 5: {
        // The second variant takes precedence; the table is consulted only when it is not 1. A
        // variant of 3 maps to style 4, for example, and one outside 0..7 gives 0.
        if (move->shotVariant2 == 1)
            return 8;
        static const uint32_t kVariantStyle[8] = {0, 2, 1, 4, 7, 6, 5, 3};
        return move->shotVariant >= 0 && move->shotVariant < 8 ? kVariantStyle[move->shotVariant] : 0u;
    }
    default:
        return 0;
    }
}

uint32_t PassTargetZone(const SimPlayer* passer, const SimPlayer* receiver)
{
    const float* r = Pos(&receiver->ent);
    const float ax = std::fabs(r[0]);
    const float az = std::fabs(r[2]);
    const float d2 = BasketDist2(ax, az);
    // A wide sideways pass is reported as 4 wherever the receiver stands, so this has to come
    // before the tests of his position.
    if (std::fabs(Pos(&passer->ent)[0] - r[0]) > kCrossCourtPass)
        return 4;
    // A negative product means the receiver is on the half away from the basket under attack. The
    // later tests use absolute z and could not tell the two halves apart.
    if (r[2] * float(OffenseDirection()) < 0.0f)
        return 6;
    if (az > 853.44f && ax < 243.84f)
        return 1;
    if (az > 541.02f && (ax > 670.56f || (d2 >= 459928.03f && d2 <= 592314.94f)))
        return 5;
    if (ax > 579.12f && ax < 670.56f && (az > 1005.84f || d2 <= 524031.16f))
        return 2;
    if (Evt_GetCourtZone(r) == 3)
        return 3;
    return 0;
}

} // namespace

// The zones overlap and the first match wins, so the order of the tests is part of the result.
// Both ends of the court give the same zone, because only absolute coordinates are used. A null
// point and a spot outside all the areas both give 0. EvtLog_RecordShoot packs the value from bit
// 6 up.
int32_t Evt_GetCourtZone(const float* point)
{
    if (!point)
        return 0;
    const float ax = std::fabs(point[0]);
    const float az = std::fabs(point[2]);
    const float d2 = BasketDist2(ax, az);
    // The small areas have to be tested before the wide one at the end that returns 1. A point at
    // x 200, z 870 lies in both; tested in this order it gives 4.
    if (ax > 182.88f && ax < 304.8f && az > 807.72f && az < 899.16f)
        return 4;
    if (ax > 182.88f && ax < 304.8f && az > 1158.24f && az < 1280.16f)
        return 5;
    if (az > 1280.16f && ax > 609.6f)
        return 6;
    // Covers the strip near the sideline, up to a distance of 723.9 from the basket (524031.16
    // squared) or anywhere deeper than z 1005.84. At x 600, z 900 the squared distance is 498786,
    // so the zone is 2; at x 660, z 900 it is 574386 and the point falls through to zone 10.
    if (ax > 579.12f && ax < 670.56f && (az > 1005.84f || d2 <= 524031.16f))
        return 2;
    if (ax < 182.88f && az > 822.96f && az < 883.92f)
        return 7;
    // A half circle around x 0, z 853.44 with radius 182.88 (33445.1 squared), on the side away
    // from the basket. The lower z limit of 670.56 is the centre less the radius.
    const float fz = az - 853.44f;
    if (az > 670.56f && az < 853.44f && ax * ax + fz * fz <= 33445.1f)
        return 3;
    if (ax > 152.4f && ax < 335.28f && az > 853.44f && az < 975.36f)
        return 8;
    if (ax > 243.84f && ax < 670.56f && az > 1249.68f)
        return 9;
    // The band runs 45.72 to either side of a distance of 723.9 from the basket: 678.18 squared is
    // 459928 and 769.62 squared is 592315. A point at x 0, z 548.64 is 723.9 away and gives 10.
    if (az > 541.02f && (ax > 670.56f || (d2 >= 459928.03f && d2 <= 592314.94f)))
        return 10;
    if (az > 853.44f && ax < 243.84f)
        return 1;
    return 0;
}

// ---------------------------------------------------------------------------
// Shots

int32_t EvtLog_GetBlockMatchup(SimPlayer* shooter)
{
    if (!shooter || !shooter->team || !shooter->team->opponent || !Mvs_HasJumpShotStyle(&shooter->ent))
        return 0;
    // The first opponent in list order with an armed block decides the result, and those after him
    // are not examined. Results run from 0 to 6 and take three bits of the Shoot flags.
    for (SimPlayer* d = shooter->team->opponent->firstPlayer; d; d = d->nextTeammate) {
        const MoveState* move = d->ent.move;
        if (!move || !Mvs_IsBlockArmed(move))
            continue;
        const SimEntity* s = &shooter->ent;
        // These two pairings of block group and shot turn take precedence over the tests below,
        // which could match the same block and would return a different code.
        if ((Mvs_IsBlockAnimGroupA(move) && Mvs_IsJumpShotTurnNeg(s)) ||
            (Mvs_IsBlockAnimGroupB(move) && Mvs_IsJumpShotTurnPos(s)))
            return 6;
        if (Mvs_IsBlockAnimOfId(move))
            return Mvs_IsJumpShotSquare(s) ? 3 : 4;
        if (Mvs_IsJumpShotSquare(s))
            return 5;
        if (Mvs_IsJumpShotTurnNeg(s))
            return 2;
        if (Mvs_IsJumpShotTurnPos(s))
            return 1;
        return 0;
    }
    return 0;
}

// Picks, among the opponents closer than kFacingDefenderDistance, the one whose bearing is nearest
// to the entity's facing. There is no limit on the angle, so someone directly behind is returned
// if nobody else is in range. Null means that nobody was near enough or that the entity is no
// player with a body and an opposing team.
SimEntity* Sim_FindFacedOpponent(const SimEntity* entity)
{
    if (!entity || entity->type != kSimEntityPlayer || !entity->body)
        return nullptr;
    // The cast relies on the entity being the first member of SimPlayer, and the type test above
    // is what makes it valid.
    const SimPlayer* self = reinterpret_cast<const SimPlayer*>(entity);
    if (!self->team || !self->team->opponent)
        return nullptr;
    const int32_t facing = Anim_GetFacing(entity);
    SimEntity* result = nullptr;
    int32_t best = 32768;
    for (SimPlayer* o = self->team->opponent->firstPlayer; o; o = o->nextTeammate) {
        if (!o->ent.body || !(Sim_GetDistToEntity(entity, &o->ent) < kFacingDefenderDistance))
            continue;
        float v[3] = {};
        Sim_GetVecToEntity(entity, &o->ent, v);
        // The cast to 16 bits wraps the difference onto the shorter way round. Facing 32000 and
        // bearing -32000 differ by 64000, which becomes -1536 and then an angle of 1536. The
        // widest result, 32768, equals the starting best and is still accepted by the <= below.
        int32_t angle = int32_t(int16_t(uint16_t(uint32_t(facing - ZkMath_ATan2Angle(v[0], v[2])))));
        angle = angle < 0 ? -angle : angle;
        // The later of equal angles wins.
        if (angle <= best) {
            result = &o->ent;
            best = angle;
        }
    }
    return result;
}

// Packs the shot into one word: kind in bits 0-3, defence 4-5, zone from 6, block matchup 11-13,
// style 14-17, chance 18-19, points 20-21, fancy band 22-23 and open in 24. Kind 1, defence band
// 2, zone 10 and a three with the rest zero give 1 + 32 + 640 + 3145728 = 3146401.
void EvtLog_RecordShoot(SimPlayer* shooter, float defenceValue, float chanceValue)
{
    if (IsPractice() || !shooter)
        return;
    const uint32_t kind = EventShotKind(shooter);
    // Exactly zero has a band of its own; 0.1 falls in band 1, 0.5 in band 2, and 0.7 or more in
    // band 3.
    const uint32_t defence = defenceValue == 0.0f ? 0u : (defenceValue < 0.2f ? 1u : (defenceValue < 0.7f ? 2u : 3u));
    // The limits are compared in double precision. A float 0.3 is slightly above the double 0.3
    // and so lands in band 1, not 0; comparing as floats would move such edge values.
    const double chance = double(chanceValue);
    const uint32_t chanceBand = chance <= 0.3 ? 0u : (chance <= 0.55 ? 1u : 2u);
    const float fancy = shooter->ent.move ? shooter->ent.move->shotFancyness : 0.0f;
    const uint32_t fancyBand = fancy < 70.0f ? 0u : (fancy < 90.0f ? 1u : (fancy < 95.0f ? 2u : 3u));
    // EvtLog_RecordRebound reads this value back from bits 20-21 to learn what the missed shot was
    // worth, so the position and meaning of the two bits have to stay in step with it. The free
    // throw test comes first and overrides the three.
    const uint32_t value = g_ShotIsFreeThrow ? 1u : (g_ShotIsThree ? 3u : 2u);
    const SimPlayer* nearest = Tac_FindNearestOpponent(shooter, nullptr);
    // Height is left out of the distance, so a jump does not make a shooter open. If no nearest
    // opponent is found the shot is not marked open.
    const bool open = nearest && Dist(&shooter->ent, &nearest->ent, true) >= kOpenDistance;
    const uint32_t flags = (kind & 0xFu) | (defence << 4) | (uint32_t(Evt_GetCourtZone(Pos(&shooter->ent))) << 6) |
                           (uint32_t(EvtLog_GetBlockMatchup(shooter)) << 11) |
                           ((ShotStyle(shooter, kind) & 0xFu) << 14) | (chanceBand << 18) | (value << 20) |
                           (fancyBand << 22) | ((open ? 1u : 0u) << 24);
    EvtLog_AddEvent(kEvtShoot, &shooter->ent, Sim_FindFacedOpponent(&shooter->ent), flags);
    EvtLog_ResetCommentaryStage();
}

void EvtLog_RecordShotInitiated(SimPlayer* shooter)
{
    if (IsPractice() || !shooter)
        return;
    EvtLog_AddEvent(kEvtShotInitiated, &shooter->ent, nullptr, uint32_t(Evt_GetCourtZone(Pos(&shooter->ent))));
}

// Field goals log an optional Assist and then MadeShot; free throws log their numbered event and
// then MadeShot with one point. In the kGameTypeRidOva mode every basket takes the field goal
// path, so a single point there is not treated as a free throw.
void EvtLog_RecordMadeShot(SimPlayer* scorer, int32_t points)
{
    if (IsPractice())
        return;
    const bool street = g_GameSettings.GameType == kGameTypeRidOva;
    if (points == 2 || points == 3 || street) {
        // The goaltending call stands for the basket.
        if (NewestIsGoaltending())
            return;
        const int32_t id = EvtLog_GetCurrentPossessionId();
        const GameEvent* c1 = InCurrent(kEvtBallCaught);
        const GameEvent* c0 = c1 ? EvtLog_FindPrevOfType(id, kEvtBallCaught, c1) : nullptr;
        const GameEvent* s = InCurrent(kEvtShoot);
        const GameEvent* p = InCurrent(kEvtPass);
        // Passes without an actor cannot be credited, so the search steps back through the
        // possession to the latest one that has an actor.
        while (p && !p->actor)
            p = EvtLog_FindPrevOfType(id, kEvtPass, p);
        // The catch before the last one must be older than the pass, and the shot must come within
        // 2 units of log time after the last catch. Catch at 10, pass at 11, catch at 11.6 and
        // shot at 13 give 1.4 and an assist; a shot at 14 gives 2.4 and none. A second catch after
        // the pass, as when the ball moves on, also rules it out.
        if (p && c1 && s && (!c0 || c0->time < p->time) && s->time - c1->time < kAssistWindow)
            EvtLog_AddEventByRecord(kEvtAssist, p->actor, nullptr, 0);
        EvtLog_AddEvent(kEvtMadeShot, scorer ? &scorer->ent : nullptr, nullptr, uint32_t(points));
        if (scorer)
            Replay_SetEventTeam(scorer->team);
        return;
    }
    // Flag 1 marks the throw as made; EvtLog_RecordMissedShot writes the same types with 0. This
    // event is also how that recorder knows the current throw has been dealt with.
    EvtLog_AddEventByRecord(NextFreeThrowType(), nullptr, nullptr, 1);
    EvtLog_AddEvent(kEvtMadeShot, scorer ? &scorer->ent : nullptr, nullptr, 1);
}

void EvtLog_RecordMissedShot(int32_t points)
{
    if (IsPractice())
        return;
    // Everything below is judged against the latest shot of the possession. With no Shoot event
    // there is nothing to miss, and the call leaves the log as it is.
    const GameEvent* shoot = InCurrent(kEvtShoot);
    if (!shoot)
        return;
    if (points == 2 || points == 3) {
        // A MissedShot newer than the shot means this miss is already in the log. That makes a
        // repeated call harmless, as when a defensive rebound reports a miss that was logged
        // before.
        if (IsNewer(InCurrent(kEvtMissedShot), shoot) || NewestIsGoaltending())
            return;
        EvtLog_AddEventByRecord(kEvtMissedShot, nullptr, nullptr, 0);
        EvtLog_ArmCommentaryStage();
        return;
    }
    if (points != 1 || InCurrent(kEvtFT3))
        return;
    // This shot's free throw is already logged.
    for (int32_t t : {kEvtFT1, kEvtFT2})
        if (IsNewer(InCurrent(t), shoot))
            return;
    // Reached when no FT1 or FT2 is newer than the shot. After a logged FT1 and a new Shoot, FT1
    // is the older of the two, so this throw is logged as FT2 with flag 0 for missed.
    EvtLog_AddEventByRecord(NextFreeThrowType(), nullptr, nullptr, 0);
}

// ---------------------------------------------------------------------------
// Ball

void EvtLog_RecordPass(SimPlayer* passer, SimPlayer* receiver)
{
    if (IsPractice() || !IsLive() || !passer || !receiver)
        return;
    const GameEvent* initiated = InCurrent(kEvtShotInitiated);
    // True while the latest shot start has been followed by neither a pump fake nor a release,
    // which means the passer gave up the ball in the middle of a shot. A missing pump fake or
    // Shoot counts as older.
    const bool outOfShot = initiated && IsNewer(initiated, InCurrent(kEvtPumpfake)) &&
                           IsNewer(initiated, InCurrent(kEvtShoot));
    // The zone takes bits 0-2 and the conditions below bits 3-6. Zone 5 passed out of a shot over
    // a long distance gives 5 + 16 + 32 = 53.
    uint32_t flags = PassTargetZone(passer, receiver);
    if (MoveFlags(&receiver->ent) & kMoveFlagBit21)
        flags |= 1u << 3;
    if (outOfShot)
        flags |= 1u << 4;
    // The distance includes height here, unlike the open-shot test.
    if (Dist(&passer->ent, &receiver->ent, false) >= kLongPass)
        flags |= 1u << 5;
    if (Mvs_IsAlleyOopFinish(&receiver->ent))
        flags |= 1u << 6;
    EvtLog_AddEvent(kEvtPass, &passer->ent, &receiver->ent, flags);
}

void EvtLog_RecordSteal(SimPlayer* stealer)
{
    if (IsPractice() || !stealer)
        return;
    uint32_t kind = 0;
    if (Mvs_IsStealAttempt(&stealer->ent) && stealer->ent.move) {
        // Bits 0-1 tell the kind of steal: 1 for variant 0, 2 for variant 1, and 0 for another
        // variant or a ball won without a steal attempt.
        const int32_t v = stealer->ent.move->stealVariant;
        kind = v == 0 ? 1u : (v == 1 ? 2u : 0u);
    }
    const float* at = Pos(&stealer->ent);
    const float ax = std::fabs(at[0]);
    const float az = std::fabs(at[2]);
    const float d2 = BasketDist2(ax, az);
    const bool lane = az > 853.44f && ax < 243.84f;
    // Unlike zone 10 of Evt_GetCourtZone, the part beyond the arc has no outer limit, so a steal
    // far from the basket still gets bit 3 as long as z is above 541.02.
    const bool arc = (ax > 579.12f && ax < 670.56f && (az > 1005.84f || d2 <= 524031.16f)) ||
                     (az > 541.02f && (ax > 670.56f || d2 >= 524031.16f));
    EvtLog_AddEvent(kEvtSteal, &stealer->ent, nullptr, kind | (lane ? 4u : 0u) | (arc ? 8u : 0u));
}

void EvtLog_RecordRebound(SimPlayer* rebounder)
{
    if (IsPractice() || !rebounder)
        return;
    bool contested = false;
    const float* ball = g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : nullptr;
    if (ball && rebounder->team && rebounder->team->opponent)
        for (SimPlayer* o = rebounder->team->opponent->firstPlayer; o && !contested; o = o->nextTeammate) {
            if (!o->ent.joints)
                continue;
            for (int joint : {kJointReachA, kJointReachB}) {
                // Elements 12 to 14 of the joint matrix are its translation, so this measures from
                // the joint itself and not from the player's position. One joint within 30.48 of
                // the ball is enough to make the rebound contested.
                const float* m = o->ent.joints[joint].m;
                const float dx = m[12] - ball[0];
                const float dy = m[13] - ball[1];
                const float dz = m[14] - ball[2];
                if (dx * dx + dy * dy + dz * dz < kReboundContest * kReboundContest)
                    contested = true;
            }
        }
    // A defensive rebound settles the shot, so the miss has to be logged before the rebound. A
    // rebounder who has no team or is not on defense falls through to the offensive case, which
    // logs no miss.
    if (rebounder->team && rebounder->team == g_DefenseTeam) {
        const GameEvent* shoot = InCurrent(kEvtShoot);
        // The points come from bits 20-21 of the Shoot flags, so a missed free throw passes 1 and
        // gets its numbered event. The 2 used without a Shoot has no effect, since
        // EvtLog_RecordMissedShot then returns at once.
        EvtLog_RecordMissedShot(shoot ? int32_t((shoot->flags >> 20) & 3u) : 2);
        EvtLog_AddEvent(kEvtDefenseRebound, &rebounder->ent, nullptr, contested ? 1u : 0u);
        // Has to follow the add call above, because it passes on the newest event, which is meant
        // to be this rebound.
        EvtLog_FireMissedShotCommentary(EvtLog_GetNewestEvent(), kEvtDefenseReboundCommentary);
        return;
    }
    EvtLog_AddEvent(kEvtOffenseRebound, &rebounder->ent, nullptr, contested ? 1u : 0u);
}

void EvtLog_RecordBlock(SimPlayer* blocker, SimPlayer* shooter, const float* ballVelocity)
{
    if (IsPractice() || !IsLive() || !blocker || !shooter)
        return;
    const float* ball = g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : nullptr;
    if (ball && ballVelocity) {
        // A ball still on its way up to the rim it was shot at is no block.
        const float rimZ = kBasketZ * float(OffenseDirection());
        const int32_t heading = ZkMath_ATan2Angle(ballVelocity[0], ballVelocity[2]);
        // The rim sits at x 0, so the vector from the ball to it is minus the ball's x and the
        // difference in z.
        const int32_t toRim = ZkMath_ATan2Angle(0.0f - ball[0], rimZ - ball[2]);
        int32_t diff = int32_t(int16_t(uint16_t(uint32_t(heading - toRim))));
        diff = diff < 0 ? -diff : diff;
        // Estimates the top of the ball's flight. From height 250 with an upward speed of 400 it
        // is 250 + 82 = 332, above the rim's 304.165, so a ball headed for the basket logs no
        // block. At a speed of 300 it is 296 and the block counts.
        const float peak = ball[1] + ballVelocity[1] * ballVelocity[1] * kBlockPeakFactor;
        if (diff < kBlockHeadingAngle && peak >= kRimHeight) {
            EvtLog_CloseCommentaryStage();
            return;
        }
    }
    uint32_t flags = Mvs_IsBlockAnimFlagged(&blocker->ent) ? 1u : 0u;
    if (Tac_FindAssignedDefender(shooter) == blocker)
        flags |= 2u;
    EvtLog_AddEvent(kEvtBlock, &blocker->ent, &shooter->ent, flags);
    Replay_SetEventTeam(blocker->team);
    EvtLog_CloseCommentaryStage();
}

void EvtLog_RecordRefCall(int32_t kind, SimPlayer* player, SimPlayer* other)
{
    if (IsPractice())
        return;
    // Missed-shot commentary still waiting is fired before the foul is logged, so it comes ahead
    // of the call in the order of events.
    EvtLog_FireMissedShotCommentary(nullptr, 0);
    const float* position = Pos(player ? &player->ent : nullptr);
    uint32_t flags = uint32_t(kind) & 0x1Fu;
    if (g_SimBall && g_SimBall->holder)
        flags |= 1u << 5;
    if (kind == kRefCallOutOfBounds) {
        const SimTeam* team = player ? player->team : g_OffenseTeam;
        if (team != &g_HomeTeam)
            flags |= 1u << 6;
        // The ball's position replaces the player's, because the call belongs to where the ball
        // is.
        if (g_SimBall && g_SimBall->physics)
            position = g_SimBall->physics->position;
    }
    if (kind == kRefCallCharging || kind == kRefCallBlocking || kind == kRefCallShootingFoul) {
        SimPlayer* o = nullptr;
        SimPlayer* d = nullptr;
        // Sorts the two players by team, so the caller may name them in either order. The action
        // bits are added only when one is on offense and the other on defense.
        for (SimPlayer* p : {player, other}) {
            if (p && p->team == g_OffenseTeam && !o)
                o = p;
            else if (p && p->team == g_DefenseTeam && !d)
                d = p;
        }
        if (o && d) {
            const bool bit4 = (AnimFlags(&d->ent) & (1u << 4)) != 0;
            // Odd values mean bit 4 of the defender's animation flags is clear. The pair 2 and 3
            // is for an offensive player in a shot, 4 and 5 for one whose move deadline has not
            // passed, 0 and 1 for the rest. A shot with the bit clear gives 3, stored from bit 7
            // as 384.
            uint32_t action = bit4 ? 0u : 1u;
            if (MoveFlags(&o->ent) & kMoveFlagShot)
                action = bit4 ? 2u : 3u;
            else if (o->ent.move && o->ent.move->deadline > g_SimTime)
                action = bit4 ? 4u : 5u;
            flags |= action << 7;
        }
    }
    Overlay_CloseAll();
    EvtLog_AddEventAt(kEvtFoul, position, player ? &player->ent : nullptr, other ? &other->ent : nullptr, flags);
}

// ---------------------------------------------------------------------------
// One-line recorders

void EvtLog_RecordBhBangedIntoDefender(SimPlayer* handler, SimPlayer* defender, int32_t extraFlag)
{
    if (IsPractice())
        return;
    uint32_t bits = 0;
    if (handler && (MoveFlags(&handler->ent) & kMoveFlagShot))
        bits |= 2u;
    if (defender && (MoveFlags(&defender->ent) & kMoveFlagShot))
        bits |= 1u;
    EvtLog_AddEvent(kEvtBhBangedIntoDefender, handler ? &handler->ent : nullptr,
                    defender ? &defender->ent : nullptr, bits | (extraFlag ? 4u : 0u));
}

void EvtLog_RecordBallDeflected(SimEntity* player) { EvtLog_AddEvent(kEvtBallDeflected, player, nullptr, 0); }

void EvtLog_RecordSubstitution(PlayerRecord* a, PlayerRecord* b)
{
    if (!IsPractice())
        EvtLog_AddEventByRecord(kEvtSinglePlayerSubstitution, a, b, 0);
}

void EvtLog_RecordSubstitutionDone(int32_t count)
{
    if (!IsPractice())
        EvtLog_AddEventByRecord(kEvtSubstitutionDone, nullptr, nullptr, uint32_t(count));
}

void EvtLog_RecordInjury(SimPlayer* player, uint32_t injuryWord)
{
    if (!IsPractice())
        EvtLog_AddEvent(kEvtInjury, player ? &player->ent : nullptr, nullptr, injuryWord);
}

void EvtLog_RecordTimeout(SimTeam* team, int32_t kind)
{
    if (IsPractice())
        return;
    // Bit 0 marks a team other than the home team and bits 1-3 hold the low three bits of the
    // kind. Kind 5 for the away team gives 1 + 10 = 11.
    const uint32_t flags = (team != &g_HomeTeam ? 1u : 0u) | ((uint32_t(kind) & 7u) << 1);
    EvtLog_AddEventByRecord(kEvtTimeout, nullptr, nullptr, flags);
}

void EvtLog_RecordJumpball()
{
    if (IsPractice())
        return;
    // The event is added before the new possession is started; EvtLog_RecordInbound keeps the same
    // order. EvtLog_RecordJumpBallOver later reads the winner from that possession.
    EvtLog_AddEventByRecord(kEvtJumpball, nullptr, nullptr, 0);
    EvtLog_StartPossession();
}

void EvtLog_RecordJumpBallOver()
{
    if (IsPractice())
        return;
    // The possession the jump ball opened belongs to its winner.
    const PossessionPlay* play = EvtLog_GetPossession(EvtLog_GetCurrentPossessionId());
    // Stored before the event is added, so the winner is already known to whatever reacts to
    // JumpBallOver. It is 0 if the possession is not found.
    g_EventWatch.jumpBallWonByAway = play && play->teamWithPossession.Get() == &g_AwayTeam ? 1 : 0;
    EvtLog_AddEventByRecord(kEvtJumpBallOver, nullptr, nullptr, 0);
}

void EvtLog_RecordInbound(SimEntity* inbounder)
{
    if (IsPractice())
        return;
    EvtLog_AddEvent(kEvtInbound, inbounder, nullptr, 0);
    EvtLog_StartPossession();
}

void EvtLog_RecordQuarterEnd(int32_t period)
{
    if (!IsPractice())
        EvtLog_AddEventByRecord(kEvtQuarterEnd, nullptr, nullptr, uint32_t(period));
}

// There is no event type for the half; it is logged as a QuarterEnd with 1 in the flags.
void EvtLog_RecordHalfEnd() { EvtLog_RecordQuarterEnd(1); }

void EvtLog_RecordQuarterStart(int32_t period)
{
    if (IsPractice())
        return;
    EvtLog_AddEventByRecord(kEvtQuarterStart, nullptr, nullptr, uint32_t(period));
    // The possession is given to the current offense, so g_OffenseTeam has to be set before this
    // call. The same holds for EvtLog_RecordFreeThrowStart, which also reads the shooter and the
    // throws left.
    EvtLog_ChangePossession(nullptr, g_OffenseTeam);
}

void EvtLog_RecordBallCaught(SimEntity* catcher)
{
    if (!IsPractice())
        EvtLog_AddEvent(kEvtBallCaught, catcher, nullptr, IsLive() ? 1u : 0u);
}

void EvtLog_RecordFreeThrowStart()
{
    if (IsPractice())
        return;
    EvtLog_AddEvent(kEvtFreeThrowStart, g_FreeThrowShooter ? &g_FreeThrowShooter->ent : nullptr, nullptr,
                    uint32_t(g_FreeThrowsLeft));
    EvtLog_ChangePossession(nullptr, g_OffenseTeam);
}

void EvtLog_RecordNewPlaybookStarted(int32_t playKind)
{
    if (IsPractice())
        return;
    // Renumbers the play kinds: 1 and 2 trade places, as do 3 and 4. Any other kind is logged as
    // 0.
    static const uint32_t kMapped[5] = {0, 2, 1, 4, 3};
    EvtLog_AddEventByRecord(kEvtNewPlaybookStarted, nullptr, nullptr,
                            playKind >= 1 && playKind <= 4 ? kMapped[playKind] : 0u);
}

void EvtLog_RecordDoubleTeam(SimPlayer* player)
{
    if (IsPractice())
        return;
    const GameEvent* last = InCurrent(kEvtDoubleTeam);
    // Drops a repeat within 2 units of log time, whichever player it names. A dropped call does
    // not restart the wait, and an event from an earlier possession does not count.
    if (last && EvtLog_GetTime() - last->time < kDoubleTeamRepeat)
        return;
    EvtLog_AddEvent(kEvtDoubleTeam, player ? &player->ent : nullptr, nullptr, 0);
}

void EvtLog_RecordCrossover(SimPlayer* player, int32_t direction, int32_t style)
{
    if (IsPractice() || !player)
        return;
    // Bit 0 is the direction, bits 1-2 the style and bit 3 a nearby opponent. Direction 1, style 8
    // and a defender within 609.6 give 1 + 4 + 8 = 13. If both style bits are set, 4 wins.
    uint32_t flags = uint32_t(direction) & 1u;
    if (style & 4)
        flags |= 1u << 1;
    else if (style & 8)
        flags |= 2u << 1;
    const SimPlayer* near = Tac_FindNearestOpponent(player, nullptr);
    if (near && Dist(&player->ent, &near->ent, true) <= kCrossoverNear)
        flags |= 1u << 3;
    EvtLog_AddEvent(kEvtCrossover, &player->ent, nullptr, flags);
}

void EvtLog_RecordAnimationEvent(SimEntity* a, SimEntity* b, uint32_t value)
{
    if (!IsPractice())
        EvtLog_AddEvent(kEvtAnimationEvent, a, b, value);
}

void EvtLog_RecordSpin()
{
    if (IsPractice())
        return;
    // The player is taken from the ball, since the caller names none. If the ball is not held, or
    // its holder is no player, the event is still logged, without an actor.
    SimEntity* holder = g_SimBall && g_SimBall->state == kBallStateHeld ? g_SimBall->holder : nullptr;
    if (holder && holder->type != kSimEntityPlayer)
        holder = nullptr;
    EvtLog_AddEvent(kEvtSpin, holder, nullptr, 0);
}

void EvtLog_RecordPickCollision(SimPlayer* a, SimPlayer* b, int32_t kind)
{
    if (IsPractice())
        return;
    // Kinds 1, 2 and 3 are stored in reverse as 2, 1 and 0. Any other kind sets all 32 bits, so it
    // cannot be confused with kind 3.
    const uint32_t flags = kind == 1 ? 2u : (kind == 2 ? 1u : (kind == 3 ? 0u : 0xFFFFFFFFu));
    EvtLog_AddEvent(kEvtPickCollision, a ? &a->ent : nullptr, b ? &b->ent : nullptr, flags);
}

namespace {

void RecordPair(int32_t type, SimPlayer* a, SimPlayer* b)
{
    if (!IsPractice())
        EvtLog_AddEvent(type, a ? &a->ent : nullptr, b ? &b->ent : nullptr, 0);
}

void RecordPoint(int32_t type, const float* point, float speed)
{
    if (IsPractice())
        return;
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    // The speed loses its fraction, so 7.9 is stored as 7. A null point is logged at the origin.
    EvtLog_AddEventAt(type, point ? point : zero, nullptr, nullptr, uint32_t(int32_t(speed)));
}

} // namespace

void EvtLog_RecordDefendingPlayerSwitch(SimPlayer* a, SimPlayer* b) { RecordPair(kEvtDefendingPlayerSwitch, a, b); }
void EvtLog_RecordDropStep(SimPlayer* player) { RecordPair(kEvtDropStep, player, nullptr); }
void EvtLog_RecordDropStepEnd(SimPlayer* player) { RecordPair(kEvtDropStepEnd, player, nullptr); }
void EvtLog_RecordBallHitRim(const float* point, float speed) { RecordPoint(kEvtBallHitRim, point, speed); }

void EvtLog_RecordBallHitBackboard(const float* point, float speed)
{
    RecordPoint(kEvtBallHitBackboard, point, speed);
}

void EvtLog_RecordCrossoverExplodeType(SimPlayer* player, int32_t a, int32_t b)
{
    if (!IsPractice())
        EvtLog_AddEvent(kEvtCrossoverExplodeTypeDecided, player ? &player->ent : nullptr, nullptr,
                        (uint32_t(a) & 3u) | ((uint32_t(b) & 3u) << 2));
}

void EvtLog_RecordPlayerAskForBall(SimPlayer* player)
{
    if (IsPractice())
        return;
    const GameEvent* last = InCurrent(kEvtPlayerAskForBall);
    // Works like the double team wait, with 4 units of log time. It is shared by all players, so
    // one player's request also holds back another's.
    if (last && EvtLog_GetTime() - last->time < kAskForBallRepeat)
        return;
    EvtLog_AddEvent(kEvtPlayerAskForBall, player ? &player->ent : nullptr, nullptr, 0);
}

void EvtLog_RecordBallSlapped(SimPlayer* a, SimPlayer* b) { RecordPair(kEvtBallSlapped, a, b); }
void EvtLog_RecordBackDownStart(SimPlayer* player) { RecordPair(kEvtBackDownStart, player, nullptr); }
// EvtLog_RecordPass compares the time of this event with the last ShotInitiated: a later pump fake
// means the pass no longer counts as coming out of a shot.
void EvtLog_RecordPumpfake(SimPlayer* player) { RecordPair(kEvtPumpfake, player, nullptr); }
void EvtLog_RecordCrossoverBite(SimPlayer* a, SimPlayer* b) { RecordPair(kEvtCrossoverBite, a, b); }

void EvtLog_RecordDefenderBeatenBySpinMove(SimPlayer* a, SimPlayer* b)
{
    RecordPair(kEvtDefenderBeatenBySpinMove, a, b);
}

void EvtLog_RecordDribbleStumble(SimPlayer* player) { RecordPair(kEvtDribbleStumble, player, nullptr); }

void EvtLog_RecordPlayerPickupBall(SimEntity* player)
{
    if (!IsPractice())
        EvtLog_AddEvent(kEvtPlayerPickupBall, player, nullptr, 0);
}

void EvtLog_RecordShotclockReset(int32_t value)
{
    // Only during a game, while the log clock hangs in the tree.
    if (IsPractice() || !(g_EventLogClock.flags & kAnimTimerValid))
        return;
    EvtLog_AddEventByRecord(kEvtShotclockReset, nullptr, nullptr, uint32_t(value));
}

void EvtLog_RecordPlayerStartBehavior(SimPlayer* player, uint32_t value)
{
    if (!IsPractice())
        EvtLog_AddEvent(kEvtPlayerStartBehavior, player ? &player->ent : nullptr, nullptr, value);
}

void EvtLog_RecordBallDead()
{
    // Only back-to-back repeats are dropped. Once another event has been logged in between, a new
    // BallDead goes in.
    if (EvtLog_GetNewestEvent()->type == kEvtBallDead)
        return;
    EvtLog_AddEventByRecord(kEvtBallDead, nullptr, nullptr, 0);
}

void EvtLog_RecordPlayerIntroduced(SimPlayer* player)
{
    EvtLog_AddEvent(kEvtPlayerIntroduced, player ? &player->ent : nullptr, nullptr, 0);
}

void EvtLog_RecordJumpBlockStart(SimPlayer* player)
{
    EvtLog_AddEvent(kEvtJumpBlockStart, player ? &player->ent : nullptr, nullptr, 0);
}

void EvtLog_RecordFreeThrowInitiated() { EvtLog_AddEventByRecord(kEvtFreeThrowInitiated, nullptr, nullptr, 0); }

void EvtLog_RecordPlayCalled() {}
void EvtLog_RecordGameEnd() {}

// Fires commentary that is still waiting without tying it to an event, as EvtLog_RecordRefCall
// does before it logs a foul.
void EvtLog_FlushMissedShotCommentary() { EvtLog_FireMissedShotCommentary(nullptr, 0); }
